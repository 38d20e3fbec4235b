#pragma once

class QWidget;

// Entry points of the shell that later pieces of the shell fill in.
namespace shell
{

// Imports the court's reference tables into the link tables (first use of a year).
void ImportaTabelasReferencia(QWidget* owner);

// Shows the findings report of the last run ("Log de Erros"): the saved findings file,
// read into a dataset of its own so that pressing it during a run never touches the run's
// findings in DM->CdsLog; when the last run's file could not be saved, that run's findings.
void MostraLogErros(QWidget* owner);

// Installs the application exception handler (created once, later calls re-assign it).
void InstalaTrataExcecao();

} // namespace shell
