/*
 * Qt Test suite for the maintenance-window base form TFormBase, the
 * HabilitaCampos/DesabilitaCampos edit/browse switches, the data-aware controls and DBGrid bound
 * to a ClientDataSet. Each test builds its own form, window or dataset, so no state is shared
 * between tests. fill gives the data tests one known two-row dataset, derived gives a form with
 * the "Sair (Esc)" button shown, and escLater queues an Esc for a modal exec loop. Data-driven
 * tests pair a *_data table of rows with a test that fetches each row's columns and checks one
 * case.
 */
#include "TestSupport.h"

#include "Application.h"
#include "CamposModo.h"
#include "ClientDataSet.h"
#include "DataControls.h"
#include "DataSetTableModel.h"
#include "FormBase.h"
#include "GroupBar.h"
#include "Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

using platform::ClientDataSet;
using platform::FieldKind;
using shell::TFormBase;

namespace
{

// Formats a colour as six uppercase hex digits in blue, green, red order, so expected colours in
// the tests are written that way; for example red 0x12, green 0x34 and blue 0x56 give "563412".
QString bgr(const QColor& c)
{
    // Field width 2 with '0' fill keeps every channel two digits, so blue 5 becomes "05" and the
    // string is always six characters long.
    return QStringLiteral("%1%2%3")
        .arg(c.blue(), 2, 16, QLatin1Char('0'))
        .arg(c.green(), 2, 16, QLatin1Char('0'))
        .arg(c.red(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

// A dataset of two rows for the data-aware controls.
void fill(ClientDataSet& ds)
{
    // NOME has length 10; dataControlsFollowTheCursor expects that as the edit's maxLength, and
    // dataControlsWriteBack relies on it to cut typed text to ten characters.
    ds.addField(QStringLiteral("NOME"), FieldKind::String, 10);
    ds.addField(QStringLiteral("DATA"), FieldKind::Date);
    ds.addField(QStringLiteral("TIPO"), FieldKind::String, 1);
    ds.addField(QStringLiteral("OBS"), FieldKind::Memo);
    // All fields are declared before createDataSet; the rows are appended only after it.
    ds.createDataSet();
    ds.append();
    ds.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("abc"));
    ds.fieldByName(QStringLiteral("DATA")).setValue(QDate(2014, 3, 5));
    ds.fieldByName(QStringLiteral("TIPO")).setValue(QStringLiteral("B"));
    ds.fieldByName(QStringLiteral("OBS")).setValue(QStringLiteral("linha"));
    ds.post();
    // The second row sets only NOME and TIPO, so DATA and OBS stay empty there, which the cursor
    // tests check when moving to it.
    ds.append();
    ds.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("segundo"));
    ds.fieldByName(QStringLiteral("TIPO")).setValue(QStringLiteral("C"));
    ds.post();
    // Leaves the cursor on row 1 in browse state, the starting point the switches test checks is
    // unchanged afterwards.
    ds.first();
}

// Pressing Esc on a shown window, from its event loop.
void escLater(QWidget* target)
{
    // A zero-delay timer runs the key press once the event loop is running, so it reaches a dialog
    // that is blocked in exec(); sent directly, the press would happen before exec() started and
    // exec() would never return.
    QTimer::singleShot(0, target, [target] { QTest::keyClick(target, Qt::Key_Escape); });
}

} // namespace

// The base form of the maintenance windows and the browse/edit switches.
class TestBaseForm : public QObject
{
    Q_OBJECT

    // A window derived as the maintenance windows derive: "Sair (Esc)" shown.
    static std::unique_ptr<TFormBase> derived()
    {
        // The caller owns the form; showing pnlBtnSair matters because the bare base form keeps
        // that panel hidden (the "sair" row of buttons_data expects it not visible).
        auto form = std::make_unique<TFormBase>();
        form->pnlBtnSair->show();
        return form;
    }

private slots:
    // Sizes and the font are checked before show, positions only after the window is exposed, once
    // the layout has placed the panels.
    void layout()
    {
        TFormBase form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Contas"));
        QCOMPARE(form.size(), QSize(519, 390));
        QCOMPARE(bgr(form.palette().color(QPalette::Window)), QStringLiteral("D8E9EC"));
        QCOMPARE(form.font().family(), QStringLiteral("Tahoma"));
        QCOMPARE(form.font().pixelSize(), 11);
        QCOMPARE(form.PnTitulo->height(), 29);
        QCOMPARE(form.PnInc->height(), 60);
        QCOMPARE(form.PnConf->height(), 43);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Title at the top, toolbar below it, the confirm bar at the bottom.
        QCOMPARE(form.PnTitulo->y(), 0);
        // The toolbar's y equals the title panel's height of 29, so the two panels touch with no
        // gap.
        QCOMPARE(form.PnInc->y(), 29);
        // QRect::bottom() is y + height - 1, so this holds only when the confirm bar reaches the
        // last pixel row of the window.
        QCOMPARE(form.PnConf->geometry().bottom(), form.height() - 1);
        // Toolbar buttons left to right in this order; the bottom buttons on the right.
        QVERIFY(form.pnlBtnIncluir->x() < form.pnlBtnAlterar->x());
        QVERIFY(form.pnlBtnAlterar->x() < form.pnlBtnExcluir->x());
        QVERIFY(form.pnlBtnExcluir->x() < form.pnlBtnLocalizar->x());
        QVERIFY(form.pnlBtnLocalizar->x() < form.pnlBtnImprimir->x());
        // The first toolbar button starts within 10 pixels of the left edge, and the bottom button
        // panel ends within 10 pixels of the right edge.
        QVERIFY(form.pnlBtnIncluir->x() < 10);
        QVERIFY(form.pnButton->geometry().right() > form.width() - 10);
        QVERIFY(form.pnlBtnOk->x() < form.pnlBtnCancel->x());
    }

    // Reads pixels from a grab of the title panel: column 3 at mid-height lies inside the
    // gradient, columns 0 and 1 on the frame, and row 0 at column 3 must differ from the middle,
    // so the frame also runs along the top.
    void titleHasItsBorder()
    {
        TFormBase form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QImage title = form.PnTitulo->grab().toImage();
        const int middle = title.height() / 2;
        // Inside, the gradient starts at 808040; its edge is the frame's, not the gradient's.
        QCOMPARE(bgr(title.pixelColor(3, middle)), QStringLiteral("808040"));
        QVERIFY(bgr(title.pixelColor(0, middle)) != QStringLiteral("808040"));
        QVERIFY(bgr(title.pixelColor(1, middle)) != QStringLiteral("808040"));
        QVERIFY(title.pixelColor(3, 0) != title.pixelColor(3, middle));
    }

    // One row per standard button: object name, caption with '&' before the mnemonic letter, fixed
    // size, and whether the bare base form shows it.
    void buttons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("shown");
        QTest::newRow("inserir") << "BtnIncluir"
                                 << "&Inserir" << QSize(62, 54) << true;
        QTest::newRow("alterar") << "BtnAlterar"
                                 << "&Alterar" << QSize(62, 54) << true;
        QTest::newRow("excluir") << "BtnExcluir"
                                 << "&Excluir" << QSize(62, 54) << true;
        QTest::newRow("localizar") << "BtnLocalizar"
                                   << "&Localizar" << QSize(62, 54) << true;
        QTest::newRow("imprimir") << "BtnImprimir"
                                  << "Im&primir" << QSize(62, 54) << true;
        QTest::newRow("confirmar") << "BtnOk"
                                   << "&Confirmar" << QSize(86, 33) << true;
        QTest::newRow("cancelar") << "BtnCancel"
                                  << "Cancela&r" << QSize(86, 33) << true;
        QTest::newRow("sair") << "BtnSair"
                              << "Sair (Esc)" << QSize(86, 33) << false;
    }

    // Runs once per buttons_data row on a fresh, shown base form.
    void buttons()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QSize, size);
        QFETCH(bool, shown);
        TFormBase form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* b = form.findChild<platform::BitBtn*>(name);
        // Stops the row before the null pointer would be dereferenced when no button has that
        // object name.
        QVERIFY(b);
        QCOMPARE(b->text(), caption);
        QCOMPARE(b->size(), size);
        QCOMPARE(b->isVisible(), shown);
        QCOMPARE(b->cursor().shape(), Qt::PointingHandCursor);
        // Each button sits on a panel of its own, which a derived window hides to drop it.
        QWidget* panel = b->parentWidget();
        QCOMPARE(panel->objectName(), QStringLiteral("pnl") + name);
        // Hiding only the parent panel must hide the button, since isVisible() is false when any
        // ancestor is hidden.
        panel->hide();
        QVERIFY(!b->isVisible());
    }

    // Each key is the letter after '&' in the matching caption of buttons_data; for example
    // "Im&primir" makes Alt+P click BtnImprimir, and "Cancela&r" makes Alt+R click BtnCancel.
    void mnemonics_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("name");
        QTest::newRow("I") << int(Qt::Key_I) << "BtnIncluir";
        QTest::newRow("A") << int(Qt::Key_A) << "BtnAlterar";
        QTest::newRow("E") << int(Qt::Key_E) << "BtnExcluir";
        QTest::newRow("L") << int(Qt::Key_L) << "BtnLocalizar";
        QTest::newRow("P") << int(Qt::Key_P) << "BtnImprimir";
        QTest::newRow("C") << int(Qt::Key_C) << "BtnOk";
        QTest::newRow("R") << int(Qt::Key_R) << "BtnCancel";
    }

    // Uses a derived form so the window matches what maintenance windows show; the window must be
    // active, not only exposed, for the Alt shortcut to reach it.
    void mnemonics()
    {
        QFETCH(int, key);
        QFETCH(QString, name);
        auto form = derived();
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // The spy is created before the key press so that the click is counted.
        QSignalSpy clicked(form->findChild<platform::BitBtn*>(name), &QAbstractButton::clicked);
        QTest::keyClick(form.get(), Qt::Key(key), Qt::AltModifier);
        // QTRY_COMPARE keeps processing events until the count reaches 1 or the timeout passes, in
        // case the click is delivered through the event loop.
        QTRY_COMPARE(clicked.count(), 1);
    }

    // Browse mode enables BtnSair (see modes), and clicking it must end exec() with Rejected; the
    // click is queued because exec() blocks until the dialog closes.
    void sairClosesWithCancel()
    {
        auto form = derived();
        shell::DesabilitaCampos(form.get());
        QTimer::singleShot(0, form.get(), [&form] { QTest::mouseClick(form->BtnSair, Qt::LeftButton); });
        QCOMPARE(form->exec(), int(QDialog::Rejected));
    }

    // In browse mode Esc closes the dialog with Rejected without clicking BtnCancel, which is
    // disabled there.
    void escInBrowseModeLeaves()
    {
        auto form = derived();
        shell::DesabilitaCampos(form.get());
        QSignalSpy cancel(form->BtnCancel, &QAbstractButton::clicked);
        escLater(form.get());
        QCOMPARE(form->exec(), int(QDialog::Rejected));
        QCOMPARE(cancel.count(), 0);
    }

    // In edit mode the first Esc clicks BtnCancel and keeps the window open; the connected handler
    // returns it to browse mode, so the second Esc closes it instead of cancelling again.
    void escInEditModeCancels()
    {
        auto form = derived();
        // The DBEdit is created without binding; it only gives the keyboard focus a child control,
        // so the Esc is sent from inside the client area.
        auto* edit = new platform::DBEdit(form->clientArea());
        shell::HabilitaCampos(form.get());
        QSignalSpy cancel(form->BtnCancel, &QAbstractButton::clicked);
        // Cancel returns the window to browse mode, as a derived window does.
        connect(form->BtnCancel, &QAbstractButton::clicked, form.get(),
            [&form] { shell::DesabilitaCampos(form.get()); });
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Escape);
        // Exactly one click after the first Esc; the window is still visible because only the
        // cancel handler ran.
        QCOMPARE(cancel.count(), 1);
        QVERIFY(form->isVisible());
        // Now in browse mode: the next Esc leaves.
        QTest::keyClick(edit, Qt::Key_Escape);
        // The count stays at 1: the second Esc closed the window without clicking BtnCancel again.
        QCOMPARE(cancel.count(), 1);
        QVERIFY(!form->isVisible());
        QCOMPARE(form->result(), int(QDialog::Rejected));
    }

    // With Cancel disabled and Sair hidden, Esc has no button to act on, so the window stays open.
    void escWithNoCancelButtonDoesNothing()
    {
        // The bare base window in browse mode: "Cancela&r" disabled, "Sair (Esc)" hidden.
        TFormBase form;
        shell::DesabilitaCampos(&form);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::keyClick(&form, Qt::Key_Escape);
        QVERIFY(form.isVisible());
    }

    // HabilitaCampos disables the five toolbar actions and Sair and enables Ok and Cancel;
    // DesabilitaCampos does the reverse.
    void modes()
    {
        auto form = derived();
        const QList<platform::BitBtn*> actions = { form->BtnIncluir, form->BtnAlterar, form->BtnExcluir,
            form->BtnLocalizar, form->BtnImprimir, form->BtnSair };
        shell::HabilitaCampos(form.get());
        for (auto* b : actions)
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        QVERIFY(form->BtnOk->isEnabled());
        QVERIFY(form->BtnCancel->isEnabled());
        shell::DesabilitaCampos(form.get());
        for (auto* b : actions)
            QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
        QVERIFY(!form->BtnOk->isEnabled());
        QVERIFY(!form->BtnCancel->isEnabled());
        // Panels are never touched.
        QVERIFY(form->pnlBtnOk->isEnabled());
        QVERIFY(form->PnInc->isEnabled());
    }

    // One control of each kind, each tag, in each mode. "initial" is the control's
    // enabling before the switch; colours are BGR, "window" and "face" the desktop's,
    // "-" not checked, "same" unchanged. "content" is the text (or combo selection)
    // afterwards.
    void switches_data()
    {
        // "edit" picks HabilitaCampos (true) or DesabilitaCampos (false); "name" is the object
        // name, where empty means the test's default "control".
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("initial");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("content");

        // Browse mode paints inputs grey; edit mode gives them the desktop window colour.
        const QString grey = QStringLiteral("E8E8E8"), win = QStringLiteral("window");
        // Data-aware inputs keep the current row's value in both modes.
        for (const QString kind : { "DBEdit", "DBDateEdit", "DBComboBox", "DBMemo" }) {
            QTest::addRow("%s browse", qPrintable(kind))
                << kind << 0 << "" << false << true << false << grey << "row";
            QTest::addRow("%s edit", qPrintable(kind))
                << kind << 0 << "" << true << false << true << win << "row";
            QTest::addRow("%s tag 99 browse", qPrintable(kind))
                << kind << 99 << "" << false << true << false << grey << "row";
        }
        // Tags 2 and 55 mean nothing to inputs.
        QTest::newRow("DBEdit tag 2 browse")
            << "DBEdit" << 2 << "" << false << true << false << grey << "row";
        // A plain line edit is cleared in both modes, so its expected content is empty even though
        // it is created with "abc".
        QTest::newRow("edit tag 55 edit") << "Edit" << 55 << "" << true << false << true << win << "";
        QTest::newRow("check tag 2 browse") << "CheckBox" << 2 << "" << false << true << false << "-"
                                            << "-";
        QTest::newRow("speed tag 2 edit") << "SpeedButton" << 2 << "" << true << false << true << "-"
                                          << "-";
        QTest::newRow("picker browse") << "DateTimeEdit" << 0 << "" << false << true << false << grey << "-";
        QTest::newRow("picker edit") << "DateTimeEdit" << 0 << "" << true << false << true << win << "-";
        QTest::newRow("memo browse") << "Memo" << 0 << "" << false << true << false << grey << "";
        QTest::newRow("memo edit") << "Memo" << 0 << "" << true << false << true << win << "";
        // A plain memo with tag 99 is left alone: enabling, the red colour and the text "abc"
        // stay, so the row expects the initial enabling and "same".
        QTest::newRow("memo 99 browse") << "Memo" << 99 << "" << false << true << true << "same"
                                        << "abc";
        QTest::newRow("memo 99 edit") << "Memo" << 99 << "" << true << false << false << "same"
                                      << "abc";
        QTest::newRow("edit browse") << "Edit" << 0 << "" << false << true << false << grey << "";
        QTest::newRow("edit edit") << "Edit" << 0 << "" << true << false << true << win << "";
        // Tag 99 does not exempt a plain line edit: it is still disabled, painted grey and
        // cleared.
        QTest::newRow("edit 99 browse") << "Edit" << 99 << "" << false << true << false << grey << "";
        // A plain combo loses its selection in browse mode (-1) but keeps index 1 in edit mode.
        QTest::newRow("combo browse") << "ComboBox" << 0 << "" << false << true << false << grey << "-1";
        QTest::newRow("combo edit") << "ComboBox" << 0 << "" << true << false << true << win << "1";
        QTest::newRow("check browse") << "CheckBox" << 0 << "" << false << true << false << "-"
                                      << "-";
        QTest::newRow("check edit") << "CheckBox" << 0 << "" << true << false << true << "-"
                                    << "-";
        QTest::newRow("speed browse") << "SpeedButton" << 0 << "" << false << true << false << "-"
                                      << "-";
        QTest::newRow("speed edit") << "SpeedButton" << 0 << "" << true << false << true << "-"
                                    << "-";
        // Grids with tag 0 or 66 are enabled in browse mode with E6EFEF and disabled in edit mode
        // with the button face colour.
        QTest::newRow("grid browse") << "DBGrid" << 66 << "" << false << false << true << "E6EFEF"
                                     << "-";
        QTest::newRow("grid edit") << "DBGrid" << 66 << "" << true << true << false << "face"
                                   << "-";
        QTest::newRow("grid 0 browse") << "DBGrid" << 0 << "" << false << false << true << "E6EFEF"
                                       << "-";
        // Tag 2 inverts a grid's enabling and colours; tag 55 keeps the default enabling but takes
        // tag 2's colours, face in browse mode and E6EFEF in edit mode.
        QTest::newRow("grid 2 browse") << "DBGrid" << 2 << "" << false << true << false << "face"
                                       << "-";
        QTest::newRow("grid 2 edit") << "DBGrid" << 2 << "" << true << false << true << "E6EFEF"
                                     << "-";
        QTest::newRow("grid 55 browse") << "DBGrid" << 55 << "" << false << false << true << "face"
                                        << "-";
        QTest::newRow("grid 55 edit") << "DBGrid" << 55 << "" << true << true << false << "E6EFEF"
                                      << "-";
        // Buttons named BtnOk, btnOK or BTNCANCEL are confirm buttons, enabled only in edit mode,
        // so the name match ignores case; tag 2 inverts them.
        QTest::newRow("ok browse") << "BitBtn" << 0 << "BtnOk" << false << true << false << "-"
                                   << "-";
        QTest::newRow("ok edit") << "BitBtn" << 0 << "BtnOk" << true << false << true << "-"
                                 << "-";
        QTest::newRow("ok 2 browse") << "BitBtn" << 2 << "BtnOk" << false << false << true << "-"
                                     << "-";
        QTest::newRow("ok 2 edit") << "BitBtn" << 2 << "BtnOk" << true << true << false << "-"
                                   << "-";
        QTest::newRow("btnOK browse") << "BitBtn" << 0 << "btnOK" << false << true << false << "-"
                                      << "-";
        QTest::newRow("btnOK edit") << "BitBtn" << 0 << "btnOK" << true << false << true << "-"
                                    << "-";
        QTest::newRow("cancel browse") << "BitBtn" << 0 << "BTNCANCEL" << false << true << false << "-"
                                       << "-";
        QTest::newRow("cancel 2 edit") << "BitBtn" << 2 << "BtnCancel" << true << true << false << "-"
                                       << "-";
        // BtnOkay is not a confirm name and behaves as an action button: enabled in browse mode.
        QTest::newRow("BtnOkay browse") << "BitBtn" << 0 << "BtnOkay" << false << false << true << "-"
                                        << "-";
        // Any other BitBtn is an action button, enabled in browse mode and disabled in edit mode;
        // tag 2 inverts it too.
        QTest::newRow("action browse") << "BitBtn" << 0 << "BtnGravar" << false << false << true << "-"
                                       << "-";
        QTest::newRow("action edit") << "BitBtn" << 0 << "BtnGravar" << true << true << false << "-"
                                     << "-";
        QTest::newRow("action 2 browse") << "BitBtn" << 2 << "BtnGravar" << false << true << false << "-"
                                         << "-";
        QTest::newRow("action 2 edit") << "BitBtn" << 2 << "BtnGravar" << true << false << true << "-"
                                       << "-";
        // Labels, plain push buttons and frames keep their initial enabling in either mode, so
        // these rows expect it unchanged.
        QTest::newRow("label browse") << "Label" << 0 << "" << false << true << true << "-"
                                      << "-";
        QTest::newRow("push button edit") << "PushButton" << 0 << "" << true << false << false << "-"
                                          << "-";
        QTest::newRow("panel browse") << "Panel" << 0 << "" << false << false << false << "-"
                                      << "-";
    }

    // Builds one control of the row's kind inside a frame on a fresh base form, applies the mode
    // switch to the whole form and checks enabling, colour, content and the dataset.
    void switches()
    {
        QFETCH(QString, kind);
        QFETCH(int, tag);
        QFETCH(QString, name);
        QFETCH(bool, edit);
        QFETCH(bool, initial);
        QFETCH(bool, enabled);
        QFETCH(QString, colour);
        QFETCH(QString, content);

        ClientDataSet ds;
        fill(ds);
        TFormBase form;
        // Inside a frame, as inputs sit on panels in the windows.
        auto* panel = new QFrame(form.clientArea());
        // read stays empty for kinds whose rows use "-" as content; calling an empty std::function
        // throws, so a new row for those kinds must keep "-".
        QWidget* w = nullptr;
        std::function<QString()> read;
        if (kind == QLatin1String("DBEdit")) {
            auto* e = new platform::DBEdit(panel);
            e->bind(&ds, QStringLiteral("NOME"));
            // The read lambdas map the current row's value to "row"; for example the DBDateEdit
            // shows QDate(2014, 3, 5) as "05/03/2014", which reads as "row", while any other text
            // is returned as it is.
            read = [e] { return e->text() == QLatin1String("abc") ? QStringLiteral("row") : e->text(); };
            w = e;
        } else if (kind == QLatin1String("DBDateEdit")) {
            auto* e = new platform::DBDateEdit(panel);
            e->bind(&ds, QStringLiteral("DATA"));
            read = [e] {
                return e->text() == QLatin1String("05/03/2014") ? QStringLiteral("row") : e->text();
            };
            w = e;
        } else if (kind == QLatin1String("DBComboBox")) {
            auto* e = new platform::DBComboBox(panel);
            e->addItems({ QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") });
            e->bind(&ds, QStringLiteral("TIPO"));
            read = [e] {
                return e->currentText() == QLatin1String("B") ? QStringLiteral("row") : e->currentText();
            };
            w = e;
        } else if (kind == QLatin1String("DBMemo")) {
            auto* e = new platform::DBMemo(panel);
            e->bind(&ds, QStringLiteral("OBS"));
            read = [e] {
                return e->toPlainText() == QLatin1String("linha") ? QStringLiteral("row") : e->toPlainText();
            };
            w = e;
        } else if (kind == QLatin1String("DateTimeEdit")) {
            w = new QDateTimeEdit(panel);
        } else if (kind == QLatin1String("Memo")) {
            auto* e = new QPlainTextEdit(QStringLiteral("abc"), panel);
            read = [e] { return e->toPlainText(); };
            w = e;
        } else if (kind == QLatin1String("Edit")) {
            auto* e = new QLineEdit(QStringLiteral("abc"), panel);
            read = [e] { return e->text(); };
            w = e;
        } else if (kind == QLatin1String("ComboBox")) {
            auto* e = new QComboBox(panel);
            e->addItems({ QStringLiteral("a"), QStringLiteral("b") });
            e->setCurrentIndex(1);
            read = [e] { return QString::number(e->currentIndex()); };
            w = e;
        } else if (kind == QLatin1String("CheckBox")) {
            w = new QCheckBox(panel);
        } else if (kind == QLatin1String("SpeedButton")) {
            w = new platform::SpeedButton(panel);
        } else if (kind == QLatin1String("DBGrid")) {
            auto* g = new platform::DBGrid(panel);
            g->setDataSet(&ds);
            w = g;
        } else if (kind == QLatin1String("BitBtn")) {
            w = new platform::BitBtn(QStringLiteral("x"), panel);
        } else if (kind == QLatin1String("Label")) {
            w = new QLabel(QStringLiteral("abc"), panel);
        } else if (kind == QLatin1String("PushButton")) {
            w = new QPushButton(QStringLiteral("abc"), panel);
        } else {
            w = new QFrame(panel);
        }
        // Only BitBtn rows give names; every other control gets "control", which matches no
        // confirm-button name.
        w->setObjectName(name.isEmpty() ? QStringLiteral("control") : name);
        platform::setTag(w, tag);
        // Most rows start from the opposite of the expected enabling, so a switch that left the
        // control alone would fail the check.
        w->setEnabled(initial);
        const QColor before(Qt::red);
        // Red is set first so "same" can prove the colour was not touched and any repaint shows as
        // a change.
        platform::setControlColor(w, before);

        if (edit)
            shell::HabilitaCampos(&form);
        else
            shell::DesabilitaCampos(&form);

        QCOMPARE(w->isEnabled(), enabled);
        const QColor now = platform::controlColor(w);
        if (colour == QLatin1String("window"))
            QCOMPARE(now, platform::systemWindowColor());
        else if (colour == QLatin1String("face"))
            QCOMPARE(now, platform::systemButtonFaceColor());
        else if (colour == QLatin1String("same"))
            QCOMPARE(now, before);
        else if (colour != QLatin1String("-")) {
            // Colour rows are compared through bgr, so table values are blue-green-red hex.
            QCOMPARE(bgr(now), colour);
            // A disabled control shows the colour too.
            QCOMPARE(bgr(w->palette().color(QPalette::Disabled, QPalette::Base)), colour);
        }
        if (content != QLatin1String("-"))
            QCOMPARE(read(), content);
        // The switches never move the dataset.
        QCOMPARE(ds.recNo(), 1);
        QCOMPARE(ds.state(), ClientDataSet::State::Browse);
    }

    // Each call clears again: text typed after the first HabilitaCampos is cleared by the second,
    // and a combo selection made after the first DesabilitaCampos is reset to -1 by the second.
    void switchingAgainClearsAgain()
    {
        TFormBase form;
        auto* edit = new QLineEdit(form.clientArea());
        auto* memo = new QPlainTextEdit(form.clientArea());
        auto* kept = new QPlainTextEdit(form.clientArea());
        // Tag 99 exempts the memo, so its text "fica" and its enabling survive all four switches.
        platform::setTag(kept, 99);
        kept->setPlainText(QStringLiteral("fica"));
        auto* combo = new QComboBox(form.clientArea());
        combo->addItems({ QStringLiteral("a"), QStringLiteral("b") });
        shell::HabilitaCampos(&form);
        edit->setText(QStringLiteral("digitado"));
        memo->setPlainText(QStringLiteral("digitado"));
        combo->setCurrentIndex(1);
        shell::HabilitaCampos(&form);
        QCOMPARE(edit->text(), QString());
        QCOMPARE(memo->toPlainText(), QString());
        // Edit mode clears the line edit and memo but keeps the combo's index 1.
        QCOMPARE(combo->currentIndex(), 1);
        QVERIFY(edit->isEnabled());
        shell::DesabilitaCampos(&form);
        combo->setCurrentIndex(0);
        shell::DesabilitaCampos(&form);
        QCOMPARE(combo->currentIndex(), -1);
        QCOMPARE(kept->toPlainText(), QStringLiteral("fica"));
        QVERIFY(kept->isEnabled());
    }

    // Composite controls contain their own line edits; switching several times must not clear
    // those inner edits, so the bound date, the picker's date and the editable combo's text
    // survive.
    void partsOfOtherControlsAreLeftAlone()
    {
        ClientDataSet ds;
        fill(ds);
        TFormBase form;
        auto* date = new platform::DBDateEdit(form.clientArea());
        date->bind(&ds, QStringLiteral("DATA"));
        auto* picker = new QDateEdit(QDate(2014, 1, 2), form.clientArea());
        picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        auto* combo = new QComboBox(form.clientArea());
        combo->setEditable(true);
        combo->addItems({ QStringLiteral("a"), QStringLiteral("b") });
        auto* grid = new platform::DBGrid(form.clientArea());
        grid->setDataSet(&ds);
        shell::DesabilitaCampos(&form);
        shell::HabilitaCampos(&form);
        combo->setCurrentIndex(1);
        // HabilitaCampos runs again after the combo index changes, so the check at the end shows
        // that an edit-mode switch keeps the editable combo's choice.
        shell::HabilitaCampos(&form);
        // Their text lines are theirs, not plain edits of the window.
        QCOMPARE(date->text(), QStringLiteral("05/03/2014"));
        QCOMPARE(picker->text(), QStringLiteral("02/01/2014"));
        QCOMPARE(combo->currentText(), QStringLiteral("b"));
        // The grid, tag 0, is disabled after the last HabilitaCampos, as in the "grid edit" row of
        // switches_data.
        QVERIFY(!grid->isEnabled());
    }

    // The switches also work on a plain QDialog with no confirm buttons: the unnamed "Sair" BitBtn
    // counts as an action button, and the grid and line edit follow the same rules as on
    // TFormBase.
    void windowWithoutConfirmButtons()
    {
        QDialog window;
        auto* edit = new QLineEdit(QStringLiteral("x"), &window);
        auto* grid = new platform::DBGrid(&window);
        auto* other = new platform::BitBtn(QStringLiteral("Sair"), &window);
        shell::HabilitaCampos(&window);
        QVERIFY(edit->isEnabled());
        QVERIFY(!grid->isEnabled());
        QVERIFY(!other->isEnabled());
        shell::DesabilitaCampos(&window);
        QVERIFY(!edit->isEnabled());
        QVERIFY(grid->isEnabled());
        QVERIFY(other->isEnabled());
    }

    // Bound controls show the current row as soon as they are bound and refresh when the cursor
    // moves; row 2 has no DATA or OBS, so those controls show empty.
    void dataControlsFollowTheCursor()
    {
        ClientDataSet ds;
        fill(ds);
        QWidget window;
        auto* nome = new platform::DBEdit(&window);
        auto* data = new platform::DBDateEdit(&window);
        auto* tipo = new platform::DBComboBox(&window);
        tipo->addItems({ QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") });
        auto* obs = new platform::DBMemo(&window);
        nome->bind(&ds, QStringLiteral("NOME"));
        data->bind(&ds, QStringLiteral("DATA"));
        tipo->bind(&ds, QStringLiteral("TIPO"));
        obs->bind(&ds, QStringLiteral("OBS"));
        QCOMPARE(nome->text(), QStringLiteral("abc"));
        // bind takes the edit's maximum length from the field size 10 declared in fill.
        QCOMPARE(nome->maxLength(), 10);
        QCOMPARE(data->date(), QDate(2014, 3, 5));
        QVERIFY(data->calendarPopup());
        QCOMPARE(tipo->currentText(), QStringLiteral("B"));
        QCOMPARE(obs->toPlainText(), QStringLiteral("linha"));
        ds.next();
        QCOMPARE(nome->text(), QStringLiteral("segundo"));
        QCOMPARE(data->text().trimmed(), QString()); // no date in this row
        QCOMPARE(tipo->currentText(), QStringLiteral("C"));
        QCOMPARE(obs->toPlainText(), QString());
        // Following the cursor writes nothing back.
        QCOMPARE(ds.state(), ClientDataSet::State::Browse);
        // The count stays at 2, the two rows posted by fill, and the state stays browse, so
        // refreshing the controls wrote nothing back.
        QCOMPARE(ds.changeCount(), 2);
        ds.close();
        // Closing the dataset empties the bound edit.
        QCOMPARE(nome->text(), QString());
    }

    // Typing into bound controls puts the dataset into edit state and writes each change to the
    // field at once; post keeps the values, and moving away and back reads them again.
    void dataControlsWriteBack()
    {
        ClientDataSet ds;
        fill(ds);
        QWidget window;
        auto* nome = new platform::DBEdit(&window);
        auto* data = new platform::DBDateEdit(&window);
        auto* tipo = new platform::DBComboBox(&window);
        tipo->addItems({ QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") });
        auto* obs = new platform::DBMemo(&window);
        nome->bind(&ds, QStringLiteral("NOME"));
        data->bind(&ds, QStringLiteral("DATA"));
        tipo->bind(&ds, QStringLiteral("TIPO"));
        obs->bind(&ds, QStringLiteral("OBS"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        nome->selectAll();
        // The 15-character text is cut at the field's 10 characters, leaving "novo nome " with its
        // trailing space.
        QTest::keyClicks(nome, QStringLiteral("novo nome longo"));
        QCOMPARE(ds.state(), ClientDataSet::State::Edit);
        QCOMPARE(ds.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("novo nome "));
        // Down in the combo moves from B to the next item, C, and writes it to TIPO.
        QTest::keyClick(tipo, Qt::Key_Down);
        QCOMPARE(ds.fieldByName(QStringLiteral("TIPO")).asString(), QStringLiteral("C"));
        data->setDate(QDate(2014, 12, 31));
        QCOMPARE(ds.fieldByName(QStringLiteral("DATA")).asDate(), QDate(2014, 12, 31));
        obs->selectAll();
        QTest::keyClicks(obs, QStringLiteral("outra"));
        QCOMPARE(ds.fieldByName(QStringLiteral("OBS")).asString(), QStringLiteral("outra"));
        ds.post();
        ds.next();
        ds.first();
        QCOMPARE(nome->text(), QStringLiteral("novo nome "));
        QCOMPARE(ds.fieldByName(QStringLiteral("TIPO")).asString(), QStringLiteral("C"));
        QCOMPARE(ds.fieldByName(QStringLiteral("DATA")).asDate(), QDate(2014, 12, 31));

        // Emptying an edit or the date leaves the field null.
        nome->selectAll();
        QTest::keyClick(nome, Qt::Key_Delete);
        // The date edit's minimum date stands for an empty date, so it writes a null field, as an
        // emptied line edit does.
        data->setDate(data->minimumDate());
        QVERIFY(ds.fieldByName(QStringLiteral("NOME")).isNull());
        QVERIFY(ds.fieldByName(QStringLiteral("DATA")).isNull());
        // Cancel drops the unposted nulls and restores the posted "novo nome ".
        ds.cancel();
        QCOMPARE(ds.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("novo nome "));
    }

    void dataControlsShowAnAppendedRow()
    {
        ClientDataSet ds;
        fill(ds);
        QWidget window;
        auto* nome = new platform::DBEdit(&window);
        nome->bind(&ds, QStringLiteral("NOME"));
        ds.append();
        ds.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("padrão"));
        // The new row's value is set on the field, and readDataControls is called on the window to
        // load it into the bound edit before the check.
        platform::readDataControls(&window);
        QCOMPARE(nome->text(), QStringLiteral("padrão"));
    }

    void gridShowsTheRows()
    {
        ClientDataSet ds;
        fill(ds);
        platform::DBGrid grid;
        // Columns follow the list order, TIPO, NOME, DATA; an empty caption falls back to the
        // field name, so column 1's header is "NOME".
        grid.setDataSet(&ds,
            { { QStringLiteral("TIPO"), QStringLiteral("Tipo") }, { QStringLiteral("NOME"), {} },
                { QStringLiteral("DATA"), QStringLiteral("Data") } });
        auto* model = grid.dataModel();
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->columnCount(), 3);
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Tipo"));
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("NOME"));
        // Column 2 is DATA, shown as dd/MM/yyyy; model->value reads fields such as OBS that are
        // not grid columns.
        QCOMPARE(model->index(0, 2).data().toString(), QStringLiteral("05/03/2014"));
        QCOMPARE(model->index(1, 1).data().toString(), QStringLiteral("segundo"));
        QCOMPARE(model->value(0, QStringLiteral("OBS")).toString(), QStringLiteral("linha"));

        // Reading the rows neither moves the cursor nor looks like a move.
        int scrolls = 0;
        // afterScroll counts real cursor moves; next() counts 1, and the later edit and post of
        // row 2 must not add to it or emit cursorMoved.
        ds.afterScroll = [&scrolls](ClientDataSet&) { ++scrolls; };
        ds.next();
        QCOMPARE(scrolls, 1);
        QSignalSpy moved(&ds, &ClientDataSet::cursorMoved);
        ds.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("trocado"));
        ds.post();
        QCOMPARE(model->index(1, 1).data().toString(), QStringLiteral("trocado"));
        QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("abc"));
        QCOMPARE(ds.recNo(), 2);
        QCOMPARE(scrolls, 1);
        QCOMPARE(moved.count(), 0);

        // A loop over the rows finds its ends where it left them.
        ds.first();
        // dataChanged is emitted by hand; the model refreshes, and the cursor stays at bof on row
        // 1.
        emit ds.dataChanged(); // as after the rows were read again
        QCOMPARE(model->index(1, 1).data().toString(), QStringLiteral("trocado"));
        QVERIFY(ds.bof());
        QVERIFY(!ds.eof());
        ds.last();
        // next() past the last row sets eof while recNo stays 2; a refresh must keep that so a
        // loop over the rows still stops.
        ds.next();
        emit ds.dataChanged(); // as after the rows were read again
        QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("abc"));
        QVERIFY(ds.eof());
        QCOMPARE(ds.recNo(), 2);

        // While a row is edited the grid shows the edit in that row only.
        ds.first();
        ds.edit();
        ds.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("editando"));
        // The unposted edit shows in row 0 only; row 1 keeps its posted value and the dataset
        // stays in edit state.
        QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("editando"));
        QCOMPARE(model->index(1, 1).data().toString(), QStringLiteral("trocado"));
        QCOMPARE(ds.state(), ClientDataSet::State::Edit);
    }

    // Grid rows are 0-based and recNo is 1-based, so grid row 1 matches recNo 2; the grid follows
    // the dataset, and clicks and arrow keys move the dataset.
    void gridFollowsAndMovesTheCursor()
    {
        ClientDataSet ds;
        fill(ds);
        platform::DBGrid grid;
        grid.setDataSet(&ds);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QCOMPARE(grid.currentIndex().row(), 0);
        ds.next();
        QCOMPARE(grid.currentIndex().row(), 1);
        ds.first();
        QCOMPARE(grid.currentIndex().row(), 0);
        // The user picks the second row: the dataset follows.
        const QRect cell = grid.visualRect(grid.dataModel()->index(1, 0));
        // Clicking at the centre of the cell at row 1, column 0 selects that row, which moves the
        // dataset to recNo 2.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(ds.recNo(), 2);
        QCOMPARE(ds.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("segundo"));
        QTest::keyClick(&grid, Qt::Key_Up);
        QCOMPARE(ds.recNo(), 1);
        // After the rows change, the grid stays on the dataset's row.
        ds.last();
        ds.edit();
        ds.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("x"));
        ds.post();
        // After editing and posting the last row, the grid's current row stays 1, the dataset's
        // row.
        QCOMPARE(grid.currentIndex().row(), 1);
    }
};

// The moc file included below supplies the meta-object code that Q_OBJECT needs for a class
// declared in a .cpp file; the private slots are run as test functions.
COLVANE_TEST_MAIN(TestBaseForm)
#include "tst_baseform.moc"
