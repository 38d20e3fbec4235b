#include "Application.h"
#include "ClientDataSet.h"
#include "DataControls.h"
#include "DataSetTableModel.h"
#include "DateEditor.h"
#include "Dialogs.h"
#include "GroupBar.h"
#include "MainWindow.h"
#include "Readability.h"
#include "ScriptedDialogs.h"
#include "TestSupport.h"
#include "Widgets.h"

#include <QAbstractProxyModel>
#include <QCalendarWidget>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <memory>
#include <utime.h>

using platform::DateEditor;

namespace
{

// A window with a date edit and a field after it, shown and active, as a user meets them.
struct DateEditorWindow : QWidget {
    explicit DateEditorWindow(const QDate& before = {})
        : edit(new DateEditor(this))
        , next(new QLineEdit(this))
    {
        next->move(0, 40);
        edit->setValue(before);
        show();
    }
    bool shown() { return QTest::qWaitForWindowActive(this); }
    // Places a button of the window whose presses record the date the edit then holds.
    void addAction(QAbstractButton* action)
    {
        action->move(0, 80);
        action->show();
        QObject::connect(action, &QAbstractButton::clicked, [this] { runs << edit->value(); });
    }
    DateEditor* edit;
    QLineEdit* next;
    QList<QDate> runs; // the date held at each press of an action
};

} // namespace

// The platform's widgets as a user meets them: Portuguese in Qt's own dialogs, dates typed
// as the module writes them, calendars that open where the user expects, a status pane
// read whole, list columns that fit their texts, buttons with their whole caption.
class TstWidgets : public QObject
{
    Q_OBJECT

    // Types into a date edit that has the focus, as the keyboard does: "\t" is Tab, "\b"
    // Backspace, "\x1b" Esc and "\x7f" Delete.
    static void typeInto(DateEditor& edit, const QString& keys)
    {
        for (const QChar c : keys) {
            switch (c.unicode()) {
            case '\t':
                QTest::keyClick(&edit, Qt::Key_Tab);
                break;
            case '\b':
                QTest::keyClick(&edit, Qt::Key_Backspace);
                break;
            case '\x1b':
                QTest::keyClick(&edit, Qt::Key_Escape);
                break;
            case '\x7f':
                QTest::keyClick(&edit, Qt::Key_Delete);
                break;
            default:
                QTest::keyClick(&edit, c.toLatin1());
            }
        }
    }

    // Opens the calendar with the edit's drop-down arrow.
    static QCalendarWidget* openCalendar(DateEditor& edit)
    {
        QTest::mouseClick(&edit, Qt::LeftButton, {}, QPoint(edit.width() - 6, edit.height() / 2));
        QCalendarWidget* calendar = edit.calendarWidget();
        return calendar && calendar->isVisible() ? calendar : nullptr;
    }

private slots:
    void standardBoxesSpeakPortuguese()
    {
        // The box the module shows for a Yes/No question, read while it is open.
        QStringList buttons;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            for (QAbstractButton* b : box->buttons())
                buttons << b->text().remove(QLatin1Char('&'));
            box->button(QMessageBox::No)->click();
        });
        platform::QtDialogs dialogs;
        const int answer = dialogs.message(
            { QStringLiteral("Deseja Finalizar o Módulo RAR/IZ?"), QStringLiteral("Atenção"),
                platform::MsgIcon::None, platform::BtnYes | platform::BtnNo, platform::BtnNo, nullptr });
        QCOMPARE(answer, int(platform::BtnNo));
        buttons.sort();
        QCOMPARE(buttons, QStringList({ QStringLiteral("Não"), QStringLiteral("Sim") }));
        // Month and day names of the calendars.
        QCOMPARE(QLocale().monthName(3), QStringLiteral("março"));
        QCOMPARE(QLocale().dayName(1, QLocale::ShortFormat), QStringLiteral("seg."));
    }

    // The folder chooser is Portuguese on a desktop that is not: the kind of a folder in
    // its list, and the dates, as the program writes them (this suite runs in the C locale).
    void folderChooserSpeaksPortuguese()
    {
        QVERIFY2(QLocale::system().language() != QLocale::Portuguese, "the desktop speaks another language");
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("BIM012024"));
        QVERIFY(QDir().mkpath(folder));
        const QDateTime changed(QDate(2024, 12, 13), QTime(10, 5));
        const utimbuf times { time_t(changed.toSecsSinceEpoch()), time_t(changed.toSecsSinceEpoch()) };
        QVERIFY(::utime(QFile::encodeName(folder).constData(), &times) == 0);

        // The chooser's list, read while it is open.
        QString title, kind, date;
        QTimer::singleShot(0, [&] {
            auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!chooser)
                return;
            title = chooser->windowTitle();
            auto* list = chooser->findChild<QTreeView*>(QStringLiteral("treeView"));
            auto* files = chooser->findChild<QFileSystemModel*>();
            QDeadlineTimer deadline(5000);
            while (list && files && kind.isEmpty() && !deadline.hasExpired()) {
                QTest::qWait(20);
                QModelIndex row = files->index(folder);
                if (const QAbstractProxyModel* shown = chooser->proxyModel())
                    row = shown->mapFromSource(row);
                kind = row.siblingAtColumn(2).data().toString();
                date = row.siblingAtColumn(3).data().toString();
            }
            chooser->reject();
        });
        platform::QtDialogs dialogs;
        QCOMPARE(
            dialogs.chooseFolder(QStringLiteral("Selecione onde o Arquivo será Gerado"), dir.path(), nullptr),
            QString());
        QCOMPARE(title, QStringLiteral("Selecione onde o Arquivo será Gerado"));
        QCOMPARE(kind, QStringLiteral("Pasta"));
        QCOMPARE(date, QStringLiteral("13/12/2024 10:05"));
    }

    void captionsCarryNothingButTheirText()
    {
        // The application's title is its name: the window system appends a display name,
        // never a name, to the captions.
        shell::prepareApplication(*qApp);
        QCOMPARE(QGuiApplication::applicationName(), QStringLiteral("RAR-IZ"));
        QGuiApplication::setApplicationName(QStringLiteral("outro"));
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("outro"));
        shell::prepareApplication(*qApp);
    }

    void datesAreTyped_data()
    {
        QTest::addColumn<QDate>("before");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QDate>("after");
        const QDate empty;
        const QDate today = QDate::currentDate();
        QTest::newRow("slashes") << empty << "15/03/2024" << QDate(2024, 3, 15);
        QTest::newRow("digits only") << empty << "15032024" << QDate(2024, 3, 15);
        QTest::newRow("one-digit parts") << empty << "1/3/2024" << QDate(2024, 3, 1);
        QTest::newRow("leap day") << empty << "29/02/2024" << QDate(2024, 2, 29);
        // A date that does not exist is given up with Esc (impossibleDateIsTold shows the rest).
        QTest::newRow("no such day") << empty << "31/02/2024\x1b\t" << empty;
        QTest::newRow("over a date") << QDate(2023, 7, 9) << "31/12/2024" << QDate(2024, 12, 31);
        QTest::newRow("day only over a date") << QDate(2023, 7, 9) << "20\t" << QDate(2023, 7, 20);
        QTest::newRow("day and month, empty") << empty << "05/06\t" << QDate(today.year(), 6, 5);
        QTest::newRow("two-digit year") << empty << "05/06/24\t" << QDate(2024, 6, 5);
        QTest::newRow("erased") << QDate(2023, 7, 9) << "1\b\t" << empty;
        // Two Backspaces take back both digits of the month; four, the slash and the day too.
        QTest::newRow("two erased") << empty << "1503\b\b/04/2024" << QDate(2024, 4, 15);
        QTest::newRow("two erased, typed again") << empty << "15/0\b\b\b\b10/03/2024" << QDate(2024, 3, 10);
        QTest::newRow("too many digits") << empty << "150320245" << QDate(2024, 3, 15);
    }

    void datesAreTyped()
    {
        QFETCH(QDate, before);
        QFETCH(QString, keys);
        QFETCH(QDate, after);
        DateEditorWindow window(before);
        QVERIFY(window.shown());
        DateEditor* edit = window.edit;
        // The user tabs into the edit and types the date from its start.
        edit->setFocus(Qt::TabFocusReason);
        typeInto(*edit, keys);
        QCOMPARE(edit->value(), after);
        QCOMPARE(edit->text().trimmed(),
            after.isValid() ? after.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    }

    // A typed date that does not exist is told in Portuguese when the user leaves the edit,
    // by Tab or by a click on another input; the edit keeps the focus and the typed text
    // until it holds a date, or until Esc gives it back its date.
    void impossibleDateIsTold_data()
    {
        QTest::addColumn<QDate>("before");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("click"); // leaves by a click, not by Tab
        QTest::addColumn<QString>("shown");
        const QDate empty;
        QTest::newRow("31 February") << empty << "31/02/2024" << false << "31/02/2024";
        QTest::newRow("nines") << empty << "99999999" << false << "99/99/9999";
        QTest::newRow("over a date") << QDate(2023, 7, 9) << "31/02/2024" << false << "31/02/2024";
        QTest::newRow("day only over a date") << QDate(2023, 2, 9) << "30" << false << "30";
        QTest::newRow("left by a click") << QDate(2023, 7, 9) << "31/02/2024" << true << "31/02/2024";
    }

    void impossibleDateIsTold()
    {
        QFETCH(QDate, before);
        QFETCH(QString, keys);
        QFETCH(bool, click);
        QFETCH(QString, shown);
        ScriptedDialogs boxes;
        DateEditorWindow window(before);
        QVERIFY(window.shown());
        DateEditor* edit = window.edit;
        QLineEdit* next = window.next;
        edit->setFocus(Qt::TabFocusReason);
        typeInto(*edit, keys);
        QVERIFY(boxes.shown.isEmpty()); // nothing is said while the user types

        const auto leave = [&] {
            if (click)
                QTest::mouseClick(next, Qt::LeftButton);
            else
                QTest::keyClick(edit, Qt::Key_Tab);
        };
        leave();
        QCOMPARE(boxes.texts(), QStringList { QStringLiteral("Data inválida, favor redigitá-la.") });
        QCOMPARE(boxes.shown.first().caption, QStringLiteral("Atenção"));
        QVERIFY(edit->hasFocus());
        QCOMPARE(edit->text(), shown);
        QCOMPARE(edit->value(), before);
        // Leaving again says it again.
        leave();
        QCOMPARE(boxes.shown.size(), 2);
        QVERIFY(edit->hasFocus());

        // Esc gives the edit back its date, and the user goes on.
        QTest::keyClick(edit, Qt::Key_Escape);
        QCOMPARE(edit->value(), before);
        QCOMPARE(edit->text().trimmed(),
            before.isValid() ? before.toString(QStringLiteral("dd/MM/yyyy")) : QString());
        QTest::keyClick(edit, Qt::Key_Tab);
        QVERIFY(next->hasFocus());
        QCOMPARE(boxes.shown.size(), 2);
    }

    // The impossible date corrected in place is taken, and the user leaves without a word.
    void impossibleDateCorrected()
    {
        ScriptedDialogs boxes;
        DateEditorWindow window;
        QVERIFY(window.shown());
        DateEditor* edit = window.edit;
        QLineEdit* next = window.next;
        edit->setFocus(Qt::TabFocusReason);
        typeInto(*edit, QStringLiteral("31/02/2024"));
        QTest::keyClick(edit, Qt::Key_Tab);
        QCOMPARE(boxes.shown.size(), 1);
        for (int i = 0; i < 7; ++i)
            QTest::keyClick(edit, Qt::Key_Backspace);
        typeInto(*edit, QStringLiteral("03/2024"));
        QTest::keyClick(edit, Qt::Key_Tab);
        QVERIFY(next->hasFocus());
        QCOMPARE(edit->value(), QDate(2024, 3, 31));
        QCOMPARE(boxes.shown.size(), 1);
    }

    // An edit put away while it holds an impossible date (its window back in browse mode, or
    // its panel hidden as the generator hides the period's dates) gives the text up without a
    // word and lets the focus go.
    void impossibleDateGivenUpWhenPutAway_data()
    {
        QTest::addColumn<bool>("hidden"); // hidden rather than disabled
        QTest::newRow("disabled") << false;
        QTest::newRow("hidden") << true;
    }
    void impossibleDateGivenUpWhenPutAway()
    {
        QFETCH(bool, hidden);
        ScriptedDialogs boxes;
        DateEditorWindow window(QDate(2023, 7, 9));
        QVERIFY(window.shown());
        DateEditor* edit = window.edit;
        edit->setFocus(Qt::TabFocusReason);
        typeInto(*edit, QStringLiteral("31/02/2024"));
        if (hidden)
            edit->hide();
        else
            edit->setEnabled(false);
        QVERIFY(boxes.shown.isEmpty());
        QVERIFY(!edit->hasFocus());
        QCOMPARE(edit->value(), QDate(2023, 7, 9));
        QCOMPARE(edit->text(), QStringLiteral("09/07/2023"));
    }

    // A whole date typed into a filled edit is taken whole wherever the cursor or the
    // selection stands (or told, when it names no date): never mixed with the date shown. An
    // erase is taken as the text shows it.
    void wholeDateTypedAnywhere_data()
    {
        QTest::addColumn<QString>("start"); // how the user came to the edit
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("told"); // told, the date shown before kept
        QTest::addColumn<QDate>("after");
        const QDate empty;
        QTest::newRow("shift+tab, year selected") << "backtab"
                                                  << "15012024" << false << QDate(2024, 1, 15);
        QTest::newRow("click inside the day") << "day"
                                              << "01072024" << false << QDate(2024, 7, 1);
        QTest::newRow("click inside the month") << "month"
                                                << "01072024" << false << QDate(2024, 7, 1);
        QTest::newRow("cursor at the end") << "end"
                                           << "15/01/2024" << false << QDate(2024, 1, 15);
        QTest::newRow("day only, year selected") << "backtab"
                                                 << "20\t" << false << QDate(2023, 7, 20);
        QTest::newRow("impossible, year selected") << "backtab"
                                                   << "31042024\t" << true << empty;
        QTest::newRow("impossible, inside the day") << "day"
                                                    << "31042024\t" << true << empty;
        QTest::newRow("last digit erased and typed") << "end"
                                                     << "\b4\t" << false << QDate(2024, 7, 9);
        QTest::newRow("last digit erased") << "end"
                                           << "\b\t" << true << empty;
        QTest::newRow("erased inside the day") << "day"
                                               << "\b\t" << false << empty;
        QTest::newRow("deleted, year selected") << "backtab"
                                                << "\x7f\t" << false << empty;
        QTest::newRow("deleted, then a day") << "backtab"
                                             << "\x7f"
                                                "12\t"
                                             << false << QDate(2023, 7, 12);
    }
    void wholeDateTypedAnywhere()
    {
        QFETCH(QString, start);
        QFETCH(QString, keys);
        QFETCH(bool, told);
        QFETCH(QDate, after);
        const QDate before(2023, 7, 9);
        ScriptedDialogs boxes;
        DateEditorWindow window(before);
        QVERIFY(window.shown());
        DateEditor* edit = window.edit;
        auto* line = edit->findChild<QLineEdit*>();
        QVERIFY(line);
        if (start == QLatin1String("backtab")) {
            window.next->setFocus(Qt::TabFocusReason);
            QTest::keyClick(window.next, Qt::Key_Backtab);
            QVERIFY(edit->hasFocus());
            QCOMPARE(line->selectedText(), QStringLiteral("2023"));
        } else if (start == QLatin1String("end")) {
            edit->setFocus(Qt::TabFocusReason);
            QTest::keyClick(edit, Qt::Key_End);
        } else {
            // A click between the two digits of the day ("09") or of the month ("07").
            const int at = start == QLatin1String("day") ? 1 : 4;
            line->setCursorPosition(at);
            const QPoint point = line->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
            line->setCursorPosition(0);
            QTest::mouseClick(line, Qt::LeftButton, {}, point);
            QVERIFY(edit->hasFocus());
            QCOMPARE(line->cursorPosition(), at);
        }
        typeInto(*edit, keys);
        if (!told) {
            QCOMPARE(edit->value(), after);
            QCOMPARE(edit->text().trimmed(),
                after.isValid() ? after.toString(QStringLiteral("dd/MM/yyyy")) : QString());
            QCOMPARE(boxes.texts(), QStringList());
        } else {
            QCOMPARE(boxes.texts(), QStringList { QStringLiteral("Data inválida, favor redigitá-la.") });
            QCOMPARE(edit->value(), before);
            QVERIFY(edit->hasFocus());
        }
    }

    // Whatever starts an action of the window finishes the typing first: a button pressed
    // with the mouse, whether it takes the focus or not, or by its mnemonic, in the active
    // window or in one that another window has put behind. The action reads the date shown;
    // an impossible one is told once, and nothing runs.
    void actionsFinishTheTyping_data()
    {
        QTest::addColumn<QString>("button"); // "bitbtn", "speed" (no focus) or "push"
        QTest::addColumn<QString>("how"); // "click", "mnemonic" or "behind" (click, window inactive)
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QDate>("read"); // null: told, and nothing ran
        const QDate part(2023, 4, 15), whole(2024, 4, 15);
        for (const char* button : { "bitbtn", "speed", "push" }) {
            for (const char* how : { "click", "mnemonic", "behind" }) {
                if (QByteArray(button) == "speed" && QByteArray(how) == "mnemonic")
                    continue; // a picture button has no mnemonic
                const QByteArray row = QByteArray(button) + ", " + how;
                QTest::newRow(row + ", day and month") << button << how << "1504" << part;
                QTest::newRow(row + ", whole") << button << how << "15042024" << whole;
                QTest::newRow(row + ", impossible") << button << how << "31042024" << QDate();
            }
        }
    }
    void actionsFinishTheTyping()
    {
        QFETCH(QString, button);
        QFETCH(QString, how);
        QFETCH(QString, keys);
        QFETCH(QDate, read);
        const QDate before(2023, 7, 9);
        ScriptedDialogs boxes;
        DateEditorWindow window(before);
        QAbstractButton* action = nullptr;
        if (button == QLatin1String("bitbtn"))
            action = new platform::BitBtn(QStringLiteral("&Confirmar"), &window);
        else if (button == QLatin1String("speed"))
            action = new platform::SpeedButton(&window);
        else
            action = new QPushButton(QStringLiteral("&Confirmar"), &window);
        window.addAction(action);
        QVERIFY(window.shown());
        DateEditor* edit = window.edit;
        edit->setFocus(Qt::TabFocusReason);
        typeInto(*edit, keys);

        QWidget other;
        if (how == QLatin1String("behind")) {
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            QVERIFY(!window.isActiveWindow());
        }
        if (how == QLatin1String("mnemonic"))
            QTest::keyClick(edit, Qt::Key_C, Qt::AltModifier);
        else
            QTest::mouseClick(action, Qt::LeftButton);
        // A mnemonic presses its button a moment later.
        QTest::qWait(how == QLatin1String("mnemonic") ? 300 : 0);

        if (read.isValid()) {
            QCOMPARE(window.runs, QList<QDate> { read });
            QCOMPARE(boxes.texts(), QStringList());
        } else {
            QCOMPARE(window.runs, QList<QDate>());
            QCOMPARE(boxes.texts(), QStringList { QStringLiteral("Data inválida, favor redigitá-la.") });
            QCOMPARE(edit->value(), before);
            QCOMPARE(window.focusWidget(), edit);
            QCOMPARE(edit->text(), QStringLiteral("31/04/2024"));
        }
    }

    // A cancel (a button marked to give the typing up) never waits for the date to name a
    // day: typing still pending is given up, the date shown before comes back, and the cancel
    // runs. A whole date was taken as it was typed.
    void cancelGivesUpTheTyping_data()
    {
        QTest::addColumn<QString>("how"); // "click", "mnemonic"
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QDate>("shown");
        const QDate before(2023, 7, 9);
        for (const char* how : { "click", "mnemonic" }) {
            QTest::newRow(QByteArray(how) + ", day and month") << how << "1504" << before;
            QTest::newRow(QByteArray(how) + ", impossible") << how << "31042024" << before;
            QTest::newRow(QByteArray(how) + ", whole") << how << "15042024" << QDate(2024, 4, 15);
        }
    }
    void cancelGivesUpTheTyping()
    {
        QFETCH(QString, how);
        QFETCH(QString, keys);
        QFETCH(QDate, shown);
        const QDate before(2023, 7, 9);
        ScriptedDialogs boxes;
        DateEditorWindow window(before);
        auto* cancel = new platform::BitBtn(QStringLiteral("Cancela&r"), &window);
        cancel->setCancel(true);
        window.addAction(cancel);
        QVERIFY(window.shown());
        DateEditor* edit = window.edit;
        edit->setFocus(Qt::TabFocusReason);
        typeInto(*edit, keys);
        if (how == QLatin1String("mnemonic")) {
            QTest::keyClick(edit, Qt::Key_R, Qt::AltModifier);
            QTest::qWait(300); // a mnemonic presses its button a moment later
        } else {
            QTest::mouseClick(cancel, Qt::LeftButton);
        }
        QCOMPARE(window.runs, QList<QDate> { shown });
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(edit->text(), shown.toString(QStringLiteral("dd/MM/yyyy")));
    }

    void tabAfterATypedDateGoesOn()
    {
        DateEditorWindow window;
        QVERIFY(window.shown());
        DateEditor* edit = window.edit;
        QLineEdit* next = window.next;
        edit->setFocus(Qt::TabFocusReason);
        typeInto(*edit, QStringLiteral("01/03/2024"));
        QTest::keyClick(edit, Qt::Key_Tab);
        QVERIFY(next->hasFocus());
        QCOMPARE(edit->value(), QDate(2024, 3, 1));
    }

    // Tab leaves the edit at once, with or without a date, never stopping at its parts.
    void tabStopsOncePerDate_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::newRow("empty") << QDate();
        QTest::newRow("with a date") << QDate(2024, 3, 15);
    }

    void tabStopsOncePerDate()
    {
        QFETCH(QDate, date);
        QWidget window;
        auto* before = new QLineEdit(&window);
        auto* edit = new DateEditor(&window);
        auto* next = new QLineEdit(&window);
        edit->move(0, 40);
        next->move(0, 80);
        edit->setValue(date);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        before->setFocus(Qt::TabFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
        QVERIFY(edit->hasFocus());
        QTest::keyClick(edit, Qt::Key_Tab);
        QVERIFY(next->hasFocus());
        QTest::keyClick(next, Qt::Key_Backtab);
        QVERIFY(edit->hasFocus());
        QTest::keyClick(edit, Qt::Key_Backtab);
        QVERIFY(before->hasFocus());
        QCOMPARE(edit->value(), date);
    }

    // An edit of the fiscal year opens its calendar, and completes a date typed without its
    // year, in that year.
    void workingYearGivesTheEmptyEditsYear()
    {
        const QDate today = QDate::currentDate();
        const int year = today.year() - 2;
        QWidget window;
        auto* edit = new DateEditor(&window);
        auto* next = new QLineEdit(&window);
        next->move(0, 40);
        edit->resize(120, edit->sizeHint().height());
        edit->setWorkingYear(year);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCalendarWidget* calendar = openCalendar(*edit);
        QVERIFY(calendar);
        QCOMPARE(calendar->yearShown(), year);
        QCOMPARE(calendar->monthShown(), today.month());
        calendar->window()->hide();
        QVERIFY(edit->isEmpty());

        edit->setFocus(Qt::TabFocusReason);
        typeInto(*edit, QStringLiteral("05/06"));
        QTest::keyClick(edit, Qt::Key_Tab);
        QCOMPARE(edit->value(), QDate(year, 6, 5));
    }

    void typedDateReachesTheField()
    {
        platform::ClientDataSet ds;
        ds.addField(QStringLiteral("DATA"), platform::FieldKind::Date);
        ds.createDataSet();
        ds.append();
        QWidget window;
        auto* edit = new platform::DBDateEdit(&window);
        edit->bind(&ds, QStringLiteral("DATA"));
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setFocus(Qt::TabFocusReason);
        typeInto(*edit, QStringLiteral("15/03/2024"));
        QCOMPARE(ds.fieldByName(QStringLiteral("DATA")).asDate(), QDate(2024, 3, 15));
    }

    void calendarOpensOnTheDateOrToday()
    {
        QWidget window;
        auto* edit = new DateEditor(&window);
        edit->resize(120, edit->sizeHint().height());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QCalendarWidget* calendar = openCalendar(*edit);
        QVERIFY(calendar);
        QCOMPARE(calendar->yearShown(), QDate::currentDate().year());
        QCOMPARE(calendar->monthShown(), QDate::currentDate().month());
        calendar->window()->hide();
        QVERIFY(edit->isEmpty()); // opening the calendar chose nothing

        edit->setValue(QDate(2024, 3, 15));
        calendar = openCalendar(*edit);
        QVERIFY(calendar);
        QCOMPARE(calendar->yearShown(), 2024);
        QCOMPARE(calendar->monthShown(), 3);
        calendar->window()->hide();
    }

    // The editor of a grid's integer cell takes a sign and as many digits as the field's
    // largest value has, 10 for an integer field and 19 for a large one, and nothing else.
    void integerCellsTakeTheirDigits_data()
    {
        QTest::addColumn<bool>("large");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("taken");
        QTest::newRow("integer: ten digits") << false << "2147483647"
                                             << "2147483647";
        QTest::newRow("integer: an eleventh digit") << false << "21474836470"
                                                    << "2147483647";
        QTest::newRow("integer: negative, ten digits") << false << "-2147483648"
                                                       << "-2147483648";
        QTest::newRow("integer: letters and signs") << false << "1a2-3+"
                                                    << "123";
        QTest::newRow("large: nineteen digits") << true << "9223372036854775807"
                                                << "9223372036854775807";
        QTest::newRow("large: a twentieth digit") << true << "92233720368547758070"
                                                  << "9223372036854775807";
    }
    void integerCellsTakeTheirDigits()
    {
        QFETCH(bool, large);
        QFETCH(QString, typed);
        QFETCH(QString, taken);
        platform::ClientDataSet ds;
        ds.addField("N", large ? platform::FieldKind::LargeInt : platform::FieldKind::Integer);
        ds.createDataSet();
        ds.append();
        ds.post();
        platform::DataSetTableModel model(&ds);
        model.setEditableFields({ "N" });
        QWidget parent;
        platform::FieldEditorDelegate delegate;
        std::unique_ptr<QWidget> editor(
            delegate.createEditor(&parent, QStyleOptionViewItem(), model.index(0, 0)));
        auto* line = qobject_cast<QLineEdit*>(editor.get());
        QVERIFY(line);
        QTest::keyClicks(line, typed);
        QCOMPARE(line->text(), taken);
    }

    void statusPaneShowsItsWholeText()
    {
        const QString text = QStringLiteral("Tribunal de Contas do Estado de Alagoas");
        QWidget bar;
        auto* pane = new platform::MarqueeLabel(text, 50, 159, &bar);
        QFont verdana(QStringLiteral("Verdana"));
        verdana.setPointSize(8);
        pane->setFont(verdana);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        const int textWidth = QFontMetrics(pane->font()).horizontalAdvance(text);
        QVERIFY(pane->width() >= 159);
        // Wherever the text is on its way, all of it is inside the pane.
        QSet<int> places;
        for (int step = 0; step < 4 * pane->width(); ++step) {
            const QRect r = pane->textRect();
            QVERIFY2(r.width() >= textWidth && r.left() >= 0 && r.left() + textWidth <= pane->width(),
                qPrintable(QStringLiteral("step %1 at %2").arg(step).arg(r.left())));
            places.insert(r.left());
            pane->advance();
        }
        QVERIFY(places.size() > 1); // it still scrolls
    }

    void listColumnsFollowTheirTexts()
    {
        QTreeWidget list;
        list.setColumnCount(2);
        list.setHeaderLabels({ QStringLiteral("Arquivo"), QStringLiteral("Status") });
        platform::keepColumnsFitted(&list, { 80, 60 });
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QCOMPARE(list.columnWidth(0), 80); // the given width where the texts need less
        auto* item = new QTreeWidgetItem(&list, { QStringLiteral("a.xml"), QString() });
        const QString longest = QStringLiteral("Arquivo com Erros Impeditivos");
        item->setText(1, longest);
        QVERIFY(readability::fitsCell(&list, list.columnWidth(1), longest));
        QVERIFY(list.columnWidth(1) >= platform::cellWidthFor(&list, longest));
        new QTreeWidgetItem(
            &list, { QStringLiteral("DeclaracaoPublicacaoRREO.XML e mais um nome longo"), QString() });
        QVERIFY(readability::fitsCell(&list, list.columnWidth(0) - list.iconSize().width(),
            QStringLiteral("DeclaracaoPublicacaoRREO.XML e mais um nome longo")));
    }

    void buttonsHoldTheirWholeCaption_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("style");
        QTest::addColumn<QSize>("designed");
        QTest::newRow("short caption keeps its size")
            << "&Inserir" << int(Qt::ToolButtonTextUnderIcon) << QSize(62, 54);
        QTest::newRow("long caption widens")
            << "&Localizar registros antigos" << int(Qt::ToolButtonTextUnderIcon) << QSize(62, 54);
        QTest::newRow("beside the picture")
            << "Cancela&r" << int(Qt::ToolButtonTextBesideIcon) << QSize(86, 33);
    }

    void buttonsHoldTheirWholeCaption()
    {
        QFETCH(QString, caption);
        QFETCH(int, style);
        QFETCH(QSize, designed);
        platform::BitBtn button(caption);
        button.setToolButtonStyle(Qt::ToolButtonStyle(style));
        button.setIconSize(QSize(20, 20));
        button.setIcon(platform::picture(QStringLiteral("process-stop")));
        QVERIFY2(!button.icon().isNull(), "the icon theme's pictures are installed");
        button.setFixedSize(button.sizeFor(designed));
        QVERIFY(button.width() >= designed.width() && button.height() >= designed.height());
        const int textWidth = QFontMetrics(button.font()).horizontalAdvance(QString(caption).remove('&'));
        const int besideWidth = style == Qt::ToolButtonTextBesideIcon ? button.iconSize().width() + 4 : 0;
        QVERIFY(textWidth + besideWidth + 6 <= button.width());
        // A designed size that already holds it stays.
        if (textWidth + besideWidth + 6 <= designed.width() && style == Qt::ToolButtonTextBesideIcon)
            QCOMPARE(button.size(), designed);
        // It looks like a button: a raised face, not a bare label.
        QVERIFY(!button.autoRaise());
    }
};

COLVANE_TEST_MAIN(TstWidgets)
#include "tst_widgets.moc"
