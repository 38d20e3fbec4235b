#pragma once

#include "Dialogs.h"

#include <QList>
#include <QQueue>

// Records every message box and answers it from a script; a box without a scripted
// answer gets its default button. Installed for the lifetime of the object.
class ScriptedDialogs : public platform::Dialogs
{
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;

    int message(const platform::MessageRequest& request) override;
    QString chooseFolder(const QString& title, const QString& start, QWidget* owner) override;

    void answer(int button) { m_answers.enqueue(button); }
    void answerFolder(const QString& folder) { m_folders.enqueue(folder); }

    QList<platform::MessageRequest> shown;
    QStringList folderTitles;
    // Texts of the boxes shown, in order.
    QStringList texts() const;
    void clear() { shown.clear(); }

private:
    QQueue<int> m_answers;
    QQueue<QString> m_folders;
};
