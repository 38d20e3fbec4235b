#pragma once

#include <QString>
#include <QVector>
#include <functional>

namespace generator
{

class TFrmGerador;

// Which runs write a court file.
enum class RunsIn {
    Every, // every run, with the relational files
    Budget, // the initial budget ("00")
    Period, // the bimesters and the rendering of accounts ("01" to "07")
    Last, // every run, after all others (the remittance header)
    OwnButton, // only through "Gerar Exigibilidade"
};

// One row of the fixed order in which a run writes the court's files.
struct FileStep {
    QString method; // the step's name
    QString fileName; // the file written
    QString rowCaption; // the file's caption in the list and in its findings
    QString dataset; // its layout dataset in TACP
    RunsIn runs = RunsIn::Every;
    // The court file's routine; empty while the file is not built (the run skips it).
    std::function<void(TFrmGerador&)> run;

    bool built() const { return static_cast<bool>(run); }
    bool runsFor(const QString& bim) const;
};

// The court's fixed order of the files of a run.
const QVector<FileStep>& fileSteps();
// Replaces the order (tests run their own files); nullptr restores the court's order.
void setFileSteps(const QVector<FileStep>* steps);
// The step run by its own button, when the order holds it.
const FileStep* ownButtonStep(const QString& method);

// How many files a run of the reference writes: the overall bar's total.
int filesInRun(const QString& bim);

} // namespace generator
