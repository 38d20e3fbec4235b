#pragma once

#include "FolderLock.h"
#include "OpenFolder.h"

#include <QString>
#include <QStringList>

namespace generator
{

// The folder a run writes its court files into ("BIM012024" or "ORC_INICIAL" inside the
// folder the user chose), held for that run alone from its making to the run's end. Every
// file of the run is reached through the held folder, never by its path again: a folder
// renamed or moved under the run still receives the run's files, whole, where it went, and a
// folder made since under the same path receives none of them; a folder deleted under the
// run, or whose hold was broken (a marker removed where the file system keeps no locks),
// stops the run at the next file's start or end, before any success is told.
class RunFolder
{
public:
    // `chosen` is the folder the user chose, `name` the run's own folder inside it.
    RunFolder(const QString& chosen, const QString& name);

    // Makes the folder with the chosen folder's permissions, holds it, checks that it takes
    // files, settles what killed runs left in it and in the run folders beside it (their
    // files taken back or removed whole, their hidden files removed), and sets the earlier
    // remittance of the files `courtFiles` aside whole. The text of the refusal when the run
    // cannot go on, nothing of the earlier remittance removed; empty when the folder is ready.
    QString prepare(const QStringList& courtFiles);

    // The folder's path as the user chose it, with the run's folder and a closing
    // separator: what messages show.
    const QString& path() const { return m_path; }
    const platform::OpenFolder& folder() const { return m_folder; }
    // Raises AppError when the folder is no longer the run's: deleted, or its hold broken.
    void checkHeld() const;
    // The size of the folder's file of that name, letter case aside; -1 when there is none.
    qint64 fileSize(const QString& name) const;
    // Removes the folder's file of that name, letter case aside, where it can.
    void removeFile(const QString& name) const;
    // Whether the folder is no longer under its path (renamed or moved during the run), and
    // where it stands now (empty when the system cannot tell).
    bool moved() const;
    QString currentPath() const { return m_folder.currentPath(); }

private:
    // Holds the run folders beside this one that no live run holds, and settles what killed
    // runs left in them.
    void settleNeighbours() const;
    // The system's error number when no file can be made in the folder; 0 when one can.
    int refusesFiles() const;
    QString setAsideEarlier(const QStringList& courtFiles);
    // The refusal of a folder that takes no files, with its cause.
    QString naoGrava(const QString& causa, int error) const;
    QString naoGrava(int error) const;
    QString outraGeracao() const;

    QString m_chosen;
    QString m_name;
    QString m_path;
    platform::OpenFolder m_chosenFolder;
    platform::OpenFolder m_folder;
    platform::FolderLock m_hold;
};

} // namespace generator
