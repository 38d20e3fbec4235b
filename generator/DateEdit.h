#pragma once

#include "DateEditor.h"

namespace generator
{

// The period dates of a rendering of accounts: a date edit with a calendar drop-down
// that starts empty and shows no text until a date is chosen or typed.
class DateEdit : public platform::DateEditor
{
public:
    using platform::DateEditor::DateEditor;
};

} // namespace generator
