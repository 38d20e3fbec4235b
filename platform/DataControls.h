#pragma once

#include "ClientDataSet.h"
#include "DateEditor.h"

#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QToolButton>

namespace platform
{

// The background colour of an input control or a grid, in every colour group, so that
// a disabled control shows it too.
void setControlColor(QWidget* control, const QColor& color);
QColor controlColor(const QWidget* control);
// The desktop's colours for input backgrounds and button faces.
QColor systemWindowColor();
QColor systemButtonFaceColor();

// A button with a picture above its caption, a raised face, a hand cursor and hot
// tracking. A cancel button is pressed by Esc when the window lets it (see TFormBase).
class BitBtn : public QToolButton
{
    Q_OBJECT
public:
    explicit BitBtn(const QString& caption = {}, QWidget* parent = nullptr);
    // A cancel button also gives up what was typed in the window (setGivesUpTyping).
    void setCancel(bool cancel)
    {
        m_cancel = cancel;
        setGivesUpTyping(this, cancel);
    }
    bool cancel() const { return m_cancel; }
    // The designed size, grown where the picture and the whole caption need more room on
    // this desktop's font.
    QSize sizeFor(const QSize& designed) const;

private:
    bool m_cancel = false;
};

// A flat picture button, as placed beside an input to open a lookup.
class SpeedButton : public QToolButton
{
    Q_OBJECT
public:
    explicit SpeedButton(QWidget* parent = nullptr);
};

// A drop-down list that shows its focus however it got it. The style draws a list's focus
// only once the keyboard has moved the focus in the window; the program puts the focus on
// a list when it asks the user to choose there, and the user must see it.
class DropDownList : public QComboBox
{
    Q_OBJECT
public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// What every data-aware control shares: the dataset and the field it shows. The
// control reads the field whenever the dataset's cursor moves or its rows change; the
// dataset says nothing when a row is appended or put into edit, so a window that does
// so calls readField() on its controls (or readDataControls on the window).
class FieldLink
{
public:
    virtual ~FieldLink() = default;
    ClientDataSet* dataSet() const { return m_dataSet; }
    const QString& fieldName() const { return m_fieldName; }
    // The bound field, or nullptr when the dataset is closed or lacks it.
    Field* field() const;
    virtual void readField() = 0;

protected:
    void link(QObject* control, ClientDataSet* dataSet, const QString& fieldName);
    // Writes a value into the field (the dataset goes into edit as needed).
    void write(const QVariant& value);
    bool m_reading = false;

private:
    QPointer<ClientDataSet> m_dataSet;
    QString m_fieldName;
};

// Re-reads every data-aware control of a window from its field.
void readDataControls(QWidget* window);

class DBEdit : public QLineEdit, public FieldLink
{
    Q_OBJECT
public:
    explicit DBEdit(QWidget* parent = nullptr);
    // Binds the edit; a text field also limits the length of what can be typed.
    void bind(ClientDataSet* dataSet, const QString& fieldName);
    void readField() override;
};

// The field holds the chosen item's text.
class DBComboBox : public DropDownList, public FieldLink
{
    Q_OBJECT
public:
    explicit DBComboBox(QWidget* parent = nullptr);
    void bind(ClientDataSet* dataSet, const QString& fieldName);
    void readField() override;
};

// A date edit with a calendar drop-down; a null date shows as a blank edit.
class DBDateEdit : public DateEditor, public FieldLink
{
    Q_OBJECT
public:
    explicit DBDateEdit(QWidget* parent = nullptr);
    void bind(ClientDataSet* dataSet, const QString& fieldName);
    void readField() override;
};

class DBMemo : public QPlainTextEdit, public FieldLink
{
    Q_OBJECT
public:
    explicit DBMemo(QWidget* parent = nullptr);
    void bind(ClientDataSet* dataSet, const QString& fieldName);
    void readField() override;
};

} // namespace platform
