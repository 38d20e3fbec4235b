#pragma once

class QWidget;

namespace shell
{

// The browse/edit switches of the maintenance windows. Each visits every control the
// window owns and applies the rule of its class; tags 2, 55 and 99 turn a rule round
// or off. Controls of other classes, panels and labels are left as they are.

// Browse mode: inputs greyed and locked, the grid open for moving through the rows,
// action buttons enabled, "&Confirmar" and "Cancela&r" disabled.
void DesabilitaCampos(QWidget* form);
// Edit mode: the reverse.
void HabilitaCampos(QWidget* form);

} // namespace shell
