/*
 * Stands in for platform::Dialogs and installs itself while the object lives. Each message box and
 * folder request is recorded and answered from first-in-first-out queues. An empty queue gives the
 * box's default button or an empty folder.
 */
#include "ScriptedDialogs.h"

ScriptedDialogs::ScriptedDialogs()
{
    platform::setDialogs(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    platform::setDialogs(nullptr);
}

int ScriptedDialogs::message(const platform::MessageRequest& request)
{
    shown.append(request);
    return m_answers.isEmpty() ? request.defaultButton : m_answers.dequeue();
}

QString ScriptedDialogs::chooseFolder(const QString& title, const QString&, QWidget*)
{
    folderTitles << title;
    return m_folders.isEmpty() ? QString() : m_folders.dequeue();
}

QStringList ScriptedDialogs::texts() const
{
    QStringList result;
    for (const auto& r : shown)
        result << r.text;
    return result;
}
