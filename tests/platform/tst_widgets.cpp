#include "Application.h"
#include "ClientDataSet.h"
#include "DataControls.h"
#include "DataSetTableModel.h"
#include "DateEditor.h"
#include "Dialogs.h"
#include "GroupBar.h"
#include "MainWindow.h"
#include "Readability.h"
#include "TestSupport.h"
#include "Widgets.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

using platform::DateEditor;

// The platform's widgets as a user meets them: Portuguese in Qt's own dialogs, dates typed
// as the module writes them, calendars that open where the user expects, a status pane
// read whole, list columns that fit their texts, buttons with their whole caption.
class TstWidgets : public QObject
{
    Q_OBJECT

    // Types into a date edit that has the focus, as the keyboard does.
    static void typeInto(DateEditor& edit, const QString& keys)
    {
        for (const QChar c : keys)
            QTest::keyClick(&edit, c.toLatin1());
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
        QTest::newRow("no such day") << empty << "31/02/2024\t" << empty;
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
        QWidget window;
        auto* edit = new DateEditor(&window);
        auto* next = new QLineEdit(&window);
        next->move(0, 40);
        edit->setValue(before);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The user tabs into the edit and types the date from its start.
        edit->setFocus(Qt::TabFocusReason);
        for (const QChar c : keys) {
            if (c == QLatin1Char('\t'))
                QTest::keyClick(edit, Qt::Key_Tab);
            else if (c == QLatin1Char('\b'))
                QTest::keyClick(edit, Qt::Key_Backspace);
            else
                QTest::keyClick(edit, c.toLatin1());
        }
        QCOMPARE(edit->value(), after);
        QCOMPARE(edit->text().trimmed(),
            after.isValid() ? after.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    }

    void tabAfterATypedDateGoesOn()
    {
        QWidget window;
        auto* edit = new DateEditor(&window);
        auto* next = new QLineEdit(&window);
        next->move(0, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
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
