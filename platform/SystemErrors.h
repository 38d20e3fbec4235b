#pragma once

#include <QString>

namespace platform
{

// The cause of a failed file operation in the module's words ("não há espaço suficiente no
// disco"), from the system's error number, as a writer meets it: a name that is not there is
// a folder that is not there, since a writer makes its files.
QString systemErrorText(int error);

} // namespace platform
