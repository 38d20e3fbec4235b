#include "CamposModo.h"

#include "DataControls.h"
#include "DataSetTableModel.h"
#include "Widgets.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace shell
{

namespace
{

const quint32 kDesabilitado = 0xE8E8E8;
const quint32 kGrade = 0xE6EFEF;

// Only the window's own controls count: the parts that make up another control (the
// text line of a combo box or a date edit, a grid's cell editor, a calendar drop-down)
// are that control's business.
bool pertenceAJanela(const QWidget* w, const QWidget* form)
{
    for (const QWidget* p = w->parentWidget(); p && p != form; p = p->parentWidget()) {
        if (p->isWindow() || qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p)
            || qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QCalendarWidget*>(p)
            || qobject_cast<const QPlainTextEdit*>(p) || qobject_cast<const QTextEdit*>(p))
            return false;
    }
    return true;
}

void entrada(QWidget* w, bool edicao)
{
    w->setEnabled(edicao);
    platform::setControlColor(
        w, edicao ? platform::systemWindowColor() : platform::colorFromBgr(kDesabilitado));
}

bool confirmaOuCancela(const QWidget* w)
{
    const QString nome = w->objectName().toUpper();
    return nome == QLatin1String("BTNOK") || nome == QLatin1String("BTNCANCEL");
}

void aplica(QWidget* w, bool edicao)
{
    const int tag = platform::tag(w);
    if (qobject_cast<platform::DBEdit*>(w) || qobject_cast<platform::DBDateEdit*>(w)
        || qobject_cast<platform::DBComboBox*>(w) || qobject_cast<platform::DBMemo*>(w)) {
        entrada(w, edicao); // their content is the current row: never cleared
    } else if (qobject_cast<QDateTimeEdit*>(w)) {
        entrada(w, edicao);
    } else if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w)) {
        if (tag == 99)
            return;
        entrada(w, edicao);
        if (auto* m = qobject_cast<QPlainTextEdit*>(w))
            m->clear();
        else
            static_cast<QTextEdit*>(w)->clear();
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        entrada(w, edicao);
        e->clear();
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        entrada(w, edicao);
        if (!edicao)
            c->setCurrentIndex(-1);
    } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<platform::SpeedButton*>(w)) {
        w->setEnabled(edicao);
    } else if (qobject_cast<platform::DBGrid*>(w)) {
        // The grid is open in browse mode; tag 2 turns its enabling round, tag 55 its colour.
        const bool aberta = tag == 2 ? edicao : !edicao;
        const bool cinza = tag == 2 || tag == 55 ? !edicao : edicao;
        w->setEnabled(aberta);
        platform::setControlColor(
            w, cinza ? platform::systemButtonFaceColor() : platform::colorFromBgr(kGrade));
    } else if (qobject_cast<platform::BitBtn*>(w)) {
        // "&Confirmar" and "Cancela&r" work in edit mode, every other button in browse mode.
        const bool comEdicao = confirmaOuCancela(w) != (tag == 2);
        w->setEnabled(comEdicao == edicao);
    }
}

void aplicaATodos(QWidget* form, bool edicao)
{
    if (!form)
        return;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (pertenceAJanela(w, form))
            aplica(w, edicao);
    }
}

} // namespace

void DesabilitaCampos(QWidget* form)
{
    aplicaATodos(form, false);
}

void HabilitaCampos(QWidget* form)
{
    aplicaATodos(form, true);
}

} // namespace shell
