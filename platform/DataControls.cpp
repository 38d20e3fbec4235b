/*
 * Binds Qt input widgets to fields of a ClientDataSet. FieldLink keeps a dataset and field name;
 * link() connects the dataset's cursorMoved and dataChanged to readField, which each control
 * implements to copy the field into itself with m_reading set, while write() stores a control's
 * value in the field and emits currentRowEdited unless a read is under way. readDataControls
 * refreshes every linked child of a window. Palette helpers, BitBtn sizing, SpeedButton and
 * DropDownList painting complete the controls.
 */
#include "DataControls.h"

#include <QApplication>
#include <QPalette>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <algorithm>

namespace platform
{

void setControlColor(QWidget* control, const QColor& color)
{
    QPalette pal = control->palette();
    // Base is set in all three groups so the colour holds whether the window is active, inactive
    // or the control is disabled.
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        pal.setColor(group, QPalette::Base, color);
    control->setPalette(pal);
}

QColor controlColor(const QWidget* control)
{
    return control->palette().color(QPalette::Active, QPalette::Base);
}

QColor systemWindowColor()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Base);
}

QColor systemButtonFaceColor()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Button);
}

BitBtn::BitBtn(const QString& caption, QWidget* parent)
    : QToolButton(parent)
{
    setText(caption);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setCursor(Qt::PointingHandCursor);
    // A raised face that lights up under the mouse: it looks and reacts like a button.
    setAutoRaise(false);
    setAttribute(Qt::WA_Hover);
}

QSize BitBtn::sizeFor(const QSize& designed) const
{
    // The face's edge and a little air on every side.
    const int edge = 3;
    const QFontMetrics fm(font());
    QString caption = text();
    // An ampersand marks the shortcut letter and takes no room when drawn.
    caption.remove(QLatin1Char('&'));
    const QSize textSize(fm.horizontalAdvance(caption), fm.height());
    const QSize picture = icon().isNull() ? QSize(0, 0) : iconSize();
    QSize needed;
    // Without an icon the caption alone is measured, whatever the style. A 32×32 icon over a
    // caption 60 wide and 16 high needs 60×50, so at least 66×56; the designed size only grows,
    // never shrinks.
    switch (icon().isNull() ? Qt::ToolButtonTextOnly : toolButtonStyle()) {
    case Qt::ToolButtonTextUnderIcon:
        needed = QSize(std::max(picture.width(), textSize.width()), picture.height() + 2 + textSize.height());
        break;
    case Qt::ToolButtonTextBesideIcon:
        needed = QSize(picture.width() + 4 + textSize.width(), std::max(picture.height(), textSize.height()));
        break;
    case Qt::ToolButtonIconOnly:
        needed = picture;
        break;
    default:
        needed = textSize;
        break;
    }
    return designed.expandedTo(needed + QSize(2 * edge, 2 * edge));
}

SpeedButton::SpeedButton(QWidget* parent)
    : QToolButton(parent)
{
    setAutoRaise(true);
    // Pressed with the mouse only: it is no tab stop, and Enter in the input beside it
    // moves on to the next input.
    setFocusPolicy(Qt::NoFocus);
}

void DropDownList::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style then draws the focus frame whenever the list has focus, not only after keyboard
    // navigation.
    if (hasFocus())
        option.state |= QStyle::State_KeyboardFocusChange;
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // With nothing chosen, the label shows the placeholder in the palette's placeholder colour.
    if (currentIndex() < 0 && !placeholderText().isEmpty()) {
        option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
        option.currentText = placeholderText();
    }
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

Field* FieldLink::field() const
{
    // No field while there is no dataset or it is inactive, so every control shows empty.
    if (!m_dataSet || !m_dataSet->active())
        return nullptr;
    return m_dataSet->findField(m_fieldName);
}

void FieldLink::link(QObject* control, ClientDataSet* dataSet, const QString& fieldName)
{
    // Drops every signal from the previous dataset to this control, so that dataset stops updating
    // it.
    if (m_dataSet)
        QObject::disconnect(m_dataSet, nullptr, control, nullptr);
    m_dataSet = dataSet;
    m_fieldName = fieldName;
    if (dataSet) {
        // The control is the context object, so these connections end when the control is
        // destroyed.
        QObject::connect(dataSet, &ClientDataSet::cursorMoved, control, [this] { readField(); });
        QObject::connect(dataSet, &ClientDataSet::dataChanged, control, [this] { readField(); });
    }
    readField();
}

void FieldLink::write(const QVariant& value)
{
    // Set while readField fills the control, so showing a value never writes it back into the
    // field.
    if (m_reading)
        return;
    if (Field* f = field()) {
        f->setValue(value);
        emit m_dataSet->currentRowEdited();
    }
}

void readDataControls(QWidget* window)
{
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (auto* link = dynamic_cast<FieldLink*>(w))
            link->readField();
    }
}

namespace
{
bool isText(const Field* f)
{
    return f->kind() == FieldKind::String || f->kind() == FieldKind::Memo;
}
QVariant textValue(const QString& text)
{
    // Empty text is stored as null.
    return text.isEmpty() ? QVariant() : QVariant(text);
}
} // namespace

DBEdit::DBEdit(QWidget* parent)
    : QLineEdit(parent)
{
    // Text fields take every keystroke; other kinds convert the text once it is complete.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (Field* f = field(); f && isText(f))
            write(textValue(text));
    });
    connect(this, &QLineEdit::editingFinished, this, [this] {
        Field* f = field();
        // editingFinished also fires when focus leaves without a change; isModified filters those
        // out.
        if (!f || isText(f) || !isModified() || m_reading)
            return;
        setModified(false);
        // Blank text clears the field to null; other text is converted by the field itself through
        // setAsString.
        if (text().trimmed().isEmpty())
            f->clear();
        else
            f->setAsString(text());
        emit dataSet()->currentRowEdited();
    });
}

void DBEdit::bind(ClientDataSet* dataSet, const QString& fieldName)
{
    link(this, dataSet, fieldName);
}

void DBEdit::readField()
{
    m_reading = true;
    Field* f = field();
    // A string field with a size limits the input to it; any other field gets 32767.
    setMaxLength(f && f->kind() == FieldKind::String && f->size() > 0 ? f->size() : 32767);
    setText(f ? f->asString() : QString());
    // An edit that only shows the field (the window in browse mode) shows the start of a
    // text longer than itself, not its end.
    if (!isEnabled() || isReadOnly())
        home(false);
    setModified(false);
    m_reading = false;
}

DBComboBox::DBComboBox(QWidget* parent)
    : DropDownList(parent)
{
    connect(this, &QComboBox::textActivated, this, [this](const QString& text) { write(textValue(text)); });
}

void DBComboBox::bind(ClientDataSet* dataSet, const QString& fieldName)
{
    link(this, dataSet, fieldName);
    if (isEditable())
        connect(lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& text) { write(textValue(text)); });
}

void DBComboBox::readField()
{
    m_reading = true;
    Field* f = field();
    const QString value = f ? f->asString() : QString();
    // A value absent from the items gives findText -1, so nothing is selected.
    setCurrentIndex(value.isEmpty() ? -1 : findText(value));
    if (isEditable())
        setEditText(value);
    m_reading = false;
}

DBDateEdit::DBDateEdit(QWidget* parent)
    : DateEditor(parent)
{
    connect(this, &QDateEdit::dateChanged, this,
        [this](const QDate& date) { write(date == minimumDate() ? QVariant() : QVariant(date)); });
}

void DBDateEdit::bind(ClientDataSet* dataSet, const QString& fieldName)
{
    link(this, dataSet, fieldName);
}

void DBDateEdit::readField()
{
    m_reading = true;
    Field* f = field();
    const QDate date = f && !f->isNull() ? f->asDate() : QDate();
    setDate(date.isValid() ? date : minimumDate());
    m_reading = false;
}

DBMemo::DBMemo(QWidget* parent)
    : QPlainTextEdit(parent)
{
    connect(this, &QPlainTextEdit::textChanged, this, [this] { write(textValue(toPlainText())); });
}

void DBMemo::bind(ClientDataSet* dataSet, const QString& fieldName)
{
    link(this, dataSet, fieldName);
}

void DBMemo::readField()
{
    m_reading = true;
    Field* f = field();
    const QString text = f ? f->asString() : QString();
    // Replacing the text only when it differs leaves the cursor in place and emits no textChanged
    // for an equal value.
    if (toPlainText() != text)
        setPlainText(text);
    m_reading = false;
}

} // namespace platform
