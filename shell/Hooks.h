#pragma once

class QWidget;

// Entry points of the shell that later pieces of the shell fill in.
namespace shell {

// Imports the court's reference tables into the link tables (first use of a year).
void ImportaTabelasReferencia(QWidget* owner);

// Shows the findings report of the last run ("Log de Erros").
void MostraLogErros(QWidget* owner);

// Installs the application exception handler (created once, later calls re-assign it).
void InstalaTrataExcecao();

} // namespace shell
