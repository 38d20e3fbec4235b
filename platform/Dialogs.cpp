/*
 * Routes every message box and folder choice through one replaceable Dialogs object. dialogs()
 * returns the one installed by setDialogs, or else a QtDialogs built on first use. messageBox
 * picks the box's parent with boxParent and hands a MessageRequest to that object.
 * QtDialogs::message maps MsgIcon and the MsgButton bits onto a QMessageBox and maps the pressed
 * button back. chooseFolder shows Qt's widget-based folder dialog through a proxy model that
 * writes the date column in the default QLocale and widens that column to fit.
 */
#include "Dialogs.h"

#include "Widgets.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QTreeView>
#include <algorithm>

namespace platform
{

namespace
{
QtDialogs& qtDialogs()
{
    // A function-local static, built at its first use, so no QtDialogs is made while a test's own
    // implementation stays installed.
    static QtDialogs instance;
    return instance;
}
// Not owned here; null means the Qt implementation.
Dialogs* g_installed = nullptr;

// The file list of Qt's file dialog writes its dates as the desktop's locale does; this
// one writes them as the program's locale (Portuguese), "13/12/2024 10:05".
class DatesOfTheModule : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // The column's index in QFileSystemModel's order.
    static constexpr int kDateColumn = 3; // name, size, type, date

    // The default QLocale, which the program may set apart from the desktop's, in its short
    // format.
    static QString dateText(const QDateTime& date) { return QLocale().toString(date, QLocale::ShortFormat); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // When the source is not a QFileSystemModel the cast gives null and every cell passes
        // through unchanged.
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (files && role == Qt::DisplayRole && index.column() == kDateColumn)
            return dateText(files->lastModified(mapToSource(index)));
        return QIdentityProxyModel::data(index, role);
    }

    // The dialog sizes the date column for its own, shorter dates: the column is widened to
    // show a whole date and its title.
    static void fitDates(QFileDialog& dialog)
    {
        // The detail view of Qt's widget-based dialog, found by its object name; without it the
        // sizes are left as they are.
        auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        if (!list)
            return;
        // A sample whose day, month, hour and minute all have two digits, to measure the widest
        // date text.
        const QString widest = dateText(QDateTime(QDate(2000, 12, 28), QTime(23, 59)));
        QHeaderView* header = list->header();
        // Takes the largest of the current width, the section's size hint (which covers the title)
        // and the sample's cell width plus one pixel, so the column only ever grows.
        header->resizeSection(kDateColumn,
            std::max({ header->sectionSize(kDateColumn), header->sectionSizeHint(kDateColumn),
                cellWidthFor(list, widest) + 1 }));
    }
};

// Takes one MsgButton value; anything else, including 0 or several bits together, maps to Ok.
QMessageBox::StandardButton toQt(int button)
{
    switch (button) {
    case BtnYes:
        return QMessageBox::Yes;
    case BtnNo:
        return QMessageBox::No;
    case BtnCancel:
        return QMessageBox::Cancel;
    default:
        return QMessageBox::Ok;
    }
}
} // namespace

Dialogs& dialogs()
{
    // Read at every call, so setDialogs takes effect from the next box on.
    return g_installed ? *g_installed : qtDialogs();
}

void setDialogs(Dialogs* implementation)
{
    g_installed = implementation;
}

QWidget* boxParent(QWidget* owner)
{
    // Without a QApplication there are no widget windows to ask about, so the owner asked for is
    // used.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return owner;
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return owner;
}

int messageBox(
    const QString& text, const QString& caption, MsgIcon icon, int buttons, int defaultButton, QWidget* owner)
{
    return dialogs().message({ text, caption, icon, buttons, defaultButton, boxParent(owner) });
}

QString QtDialogs::screenText(const QString& text)
{
    QString result = text;
    // CR LF is replaced first so that each pair gives one line break and not two: "a\r\nb" becomes
    // "a\nb", and only then does a lone CR, as in "a\rb", become "\n".
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

int QtDialogs::message(const MessageRequest& request)
{
    QMessageBox box(request.owner);
    box.setWindowTitle(request.caption);
    box.setText(screenText(request.text));
    switch (request.icon) {
    case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MsgIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MsgIcon::None:
        break;
    }
    // The same list serves both ways: bits into Qt buttons and the pressed Qt button back into a
    // bit.
    const int all[] = { BtnOk, BtnYes, BtnNo, BtnCancel };
    QMessageBox::StandardButtons qtButtons;
    for (int b : all) {
        // Each bit set in the request adds its button; for example BtnYes | BtnNo (0xC) gives Yes
        // and No.
        if (request.buttons & b)
            qtButtons |= toQt(b);
    }
    box.setStandardButtons(qtButtons);
    box.setDefaultButton(toQt(request.defaultButton));
    // exec returns the QMessageBox::StandardButton value of the button pressed, which the loop
    // below compares with each mapped button.
    const int answer = box.exec();
    for (int b : all) {
        if (answer == toQt(b))
            return b;
    }
    // Reached when the answer matches no offered button: Cancel if it was offered, else No, else
    // Ok. A Yes/No box closed that way answers BtnNo.
    return request.buttons & BtnCancel ? BtnCancel : (request.buttons & BtnNo ? BtnNo : BtnOk);
}

QString QtDialogs::chooseFolder(const QString& title, const QString& start, QWidget* owner)
{
    // Qt's own dialog, in the program's language whatever the desktop's.
    QFileDialog dialog(owner, title, start);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    // Parented to the dialog, so it is deleted with it; it is set before fitDates so that the view
    // already shows the proxy's columns.
    dialog.setProxyModel(new DatesOfTheModule(&dialog));
    DatesOfTheModule::fitDates(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // value(0) gives an empty QUrl when nothing was selected, and that converts to an empty path.
    return dialog.selectedUrls().value(0).toLocalFile();
}

} // namespace platform
