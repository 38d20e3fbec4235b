#pragma once

#include <QString>
#include <QStringList>

namespace platform
{

class OpenFolder;

// What is done to the files of a whole folder: the leftovers of killed programs, an earlier
// set of files removed whole or not at all, a folder made for everyone who shares its parent.

// Whether a folder is held for the caller alone (FolderLock): only its holder writes there,
// so a hidden file whose lock cannot be taken (a file system without locks, a file of
// another user that cannot be opened) is then a killed program's too.
enum class FolderUse { Shared, Held };

// Removes the hidden files that durable writes of killed programs left in a folder
// (".name.<process>.tmp"): those whose lock no live program holds. The number removed.
int removeTemporaries(const OpenFolder& folder, FolderUse use);
int removeTemporaries(const QString& folder, FolderUse use = FolderUse::Shared);

// Removes the files `names` of a folder the caller holds, every one or none. Each is first
// set aside under a hidden name (".name.<process>.old", locked meanwhile); when one cannot
// be (a file in use, protected, on a read-only entry) those already set aside take their
// names again and AppError names the file that stays and why. Once all are aside, a record
// of the decision (".colvane.<process>.removing") is made before the first removal, so that
// a program killed on the way leaves files that are either put back whole or removed whole
// (recoverSetAside). Names that are not there are no failure.
void removeFilesWhole(const OpenFolder& folder, const QStringList& names);

// In a folder the caller holds, the files a killed program was removing whole: without the
// record of the decision they take their names again, all of them; with it, they are
// removed, all of them. Files of a live program (locked) are left to it. The number of
// files put back or removed.
int recoverSetAside(const OpenFolder& folder);

// Makes the folder `name` inside `parent`, with the permissions of the parent: whoever may
// write into the parent may write into this one too, whichever user made it. True when the
// folder is there; false with errno set otherwise.
bool makeSharedFolder(const OpenFolder& parent, const QString& name);

// Removes a file; a file that does not exist is no failure. Raises AppError with a
// Portuguese text when the file stays.
void removeFile(const QString& path);
void removeFile(const OpenFolder& folder, const QString& name);

} // namespace platform
