#include "../generator/GeneratorFixture.h"

#include "Application.h"
#include "CodeLookups.h"
#include "CodeWindows.h"
#include "DataControls.h"
#include "DataSetTableModel.h"
#include "DateEditor.h"
#include "Funcoes.h"
#include "GroupBar.h"
#include "ImageModule.h"
#include "LinkWindows.h"
#include "MainWindow.h"
#include "Publicacao.h"
#include "Readability.h"
#include "SagreEntidade.h"
#include "Widgets.h"

#include <QCalendarWidget>
#include <QDirIterator>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QScrollBar>
#include <QSqlQuery>
#include <QStatusBar>
#include <QToolButton>
#include <memory>

// Every window on the demo year read as a user reads it: no text of the demo's rows cut in
// its column, no title cut, the columns that take input in view when the window opens,
// captions as the module writes them, whole captions on the buttons, the generator's
// statuses and selected row readable, the main window's header and status panes readable.
class TstWindowsDemo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<GeneratorScope> m_g;
    std::unique_ptr<shell::TDMImg> m_images;

    static QString version(const QString& prefix)
    {
        return prefix + shell::VersaoExe() + QStringLiteral(")");
    }

    // A window by its key, not yet shown, with the caption it must show.
    static std::unique_ptr<QWidget> create(const QString& key, QString* caption)
    {
        using namespace maintenance;
        *caption = version(QStringLiteral("RAR/IZ (Vrs. "));
        if (key == QLatin1String("unidorc"))
            return std::make_unique<TFrmUnidOrc>();
        if (key == QLatin1String("conta"))
            return std::make_unique<TFrmContaBancaria>();
        if (key == QLatin1String("extra"))
            return std::make_unique<TFrmExtra>();
        if (key == QLatin1String("vinculo"))
            return std::make_unique<TFrmVinculo>();
        if (key == QLatin1String("publicacao"))
            return std::make_unique<TFrmPublicacao>();
        if (key.startsWith(QLatin1String("identificador"))) {
            auto w = std::make_unique<TFrmLocIdentificador>();
            platform::setTag(w.get(), key.right(1).toInt());
            return w;
        }
        if (key == QLatin1String("vinculos"))
            return std::make_unique<TFrmListaVinculo>();
        if (key == QLatin1String("grupos"))
            return std::make_unique<TFrmLocGrupo>();
        if (key == QLatin1String("subgrupos"))
            return std::make_unique<TFrmLocSubGrupo>();
        *caption = version(QStringLiteral("RAR-IZ (Vrs. "));
        if (key == QLatin1String("receitaded"))
            return std::make_unique<TFrmReceitaDed>();
        if (key == QLatin1String("deducoes"))
            return std::make_unique<TFrmListaReceitaDeducao>();
        *caption = QStringLiteral("Relacionamento das Entidades Contábeis (KOVA - SICAP)");
        return std::make_unique<TFSagreEntidade>();
    }

    // Every cell of the grid shows its text whole, and every title.
    static void everyTextWhole(const platform::DBGrid* grid)
    {
        const QAbstractItemModel* model = grid->model();
        for (int c = 0; c < model->columnCount(); ++c) {
            const QString title = model->headerData(c, Qt::Horizontal).toString();
            QVERIFY2(readability::fitsTitle(grid->horizontalHeader(), c, title), qPrintable(title));
            for (int r = 0; r < model->rowCount(); ++r) {
                const QString text = model->data(model->index(r, c)).toString();
                QVERIFY2(readability::fitsCell(grid, grid->columnWidth(c), text),
                    qPrintable(
                        QStringLiteral("%1: '%2' in %3 px").arg(title, text).arg(grid->columnWidth(c))));
            }
        }
    }

    // The columns that take input lie inside the grid's visible part.
    static bool inputColumnsInView(const platform::DBGrid* grid)
    {
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            if (!grid->dataModel()->isEditableColumn(c))
                continue;
            const int left = grid->columnViewportPosition(c);
            if (left < 0 || left + grid->columnWidth(c) > grid->viewport()->width())
                return false;
        }
        return true;
    }

    // Every button shows its whole caption and, where the window has them, the pictures of
    // the toolbar and the bottom bar.
    static void buttonsReadWhole(QWidget* window, bool withPictures)
    {
        static const QStringList pictured = { "BtnIncluir", "BtnAlterar", "BtnExcluir", "BtnLocalizar",
            "BtnImprimir", "BtnOk", "BtnCancel", "BtnSair", "BtnNovo" };
        for (platform::BitBtn* b : window->findChildren<platform::BitBtn*>()) {
            QVERIFY2(b->sizeFor(QSize()).width() <= b->width(), qPrintable(b->text()));
            QVERIFY2(b->sizeFor(QSize()).height() <= b->height(), qPrintable(b->text()));
            if (withPictures && pictured.contains(b->objectName()))
                QVERIFY2(!b->icon().isNull(), qPrintable(b->text()));
        }
    }

    // Opens the cell's editor as a key does and gives it; null when none opened.
    static QLineEdit* openCell(platform::DBGrid* grid, int row, int column)
    {
        grid->setFocus();
        const QModelIndex index = grid->model()->index(row, column);
        grid->setCurrentIndex(index);
        grid->edit(index);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!editor || !grid->viewport()->isAncestorOf(editor))
            return nullptr;
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        return editor;
    }

    // The first value of a query on the year's database, as text ("<null>" for null).
    static QString stored(const QString& sql)
    {
        QSqlQuery q = shell::DM->Conexao.query(sql);
        if (!q.next())
            return QStringLiteral("<none>");
        return q.isNull(0) ? QStringLiteral("<null>") : q.value(0).toString().trimmed();
    }

    // A maintenance window shown modally, as the main window shows it.
    // The window's grid, a code window put in edit mode first.
    static platform::DBGrid* editingGrid(QWidget* window)
    {
        if (auto* codes = qobject_cast<maintenance::GridCodeWindow*>(window))
            codes->BtnAlterarClick();
        return window->findChild<platform::DBGrid*>(QStringLiteral("DBGrid1"));
    }

    static std::unique_ptr<QWidget> modal(const QString& key)
    {
        QString caption;
        std::unique_ptr<QWidget> window = key == QLatin1String("cadvinculo")
            ? std::make_unique<maintenance::TFrmCadVinculo>()
            : create(key, &caption);
        window->setWindowModality(Qt::ApplicationModal);
        window->show();
        if (!QTest::qWaitForWindowActive(window.get()))
            return nullptr;
        return window;
    }

    // A picture of a button on what lies under it, as the screen shows it.
    static QImage onScreen(QWidget* button)
    {
        return button->parentWidget()->grab(button->geometry()).toImage();
    }

    // The same after the mouse came onto it.
    static QImage hovered(QWidget* button)
    {
        QTest::mouseMove(button, button->rect().center());
        for (int i = 0; i < 50 && !button->underMouse(); ++i)
            QTest::qWait(10);
        return button->underMouse() ? onScreen(button) : QImage();
    }

private slots:
    void initTestCase()
    {
        m_g = courtfiles::startOnDemo(m_dir);
        m_images = std::make_unique<shell::TDMImg>();
    }
    void cleanupTestCase()
    {
        m_images.reset();
        courtfiles::stopDemo(m_g);
    }

    void gridsShowEveryTextWhole_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("inputs");
        QTest::addColumn<bool>("pictures");
        for (const char* key : { "unidorc", "conta", "extra", "vinculo" })
            QTest::newRow(key) << key << true << true;
        QTest::newRow("receitaded") << "receitaded" << false << true; // the demo has no deductions
        QTest::newRow("entidade") << "entidade" << true << false;
        QTest::newRow("publicacao") << "publicacao" << false << true;
        for (const char* key : { "identificador0", "identificador1", "identificador2", "identificador3",
                 "deducoes", "vinculos", "grupos", "subgrupos" })
            QTest::newRow(key) << key << false << true;
    }

    void gridsShowEveryTextWhole()
    {
        QFETCH(QString, key);
        QFETCH(bool, inputs);
        QFETCH(bool, pictures);
        QString caption;
        std::unique_ptr<QWidget> window = create(key, &caption);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto* grid = window->findChild<platform::DBGrid*>(QStringLiteral("DBGrid1"));
        QVERIFY(grid);
        QCOMPARE(window->windowTitle(), caption);
        everyTextWhole(grid);
        if (inputs) {
            QVERIFY(grid->model()->rowCount() > 0); // the demo has rows to classify
            QTRY_VERIFY(inputColumnsInView(grid));
        }
        buttonsReadWhole(window.get(), pictures);
        // "Sair (Esc)" reads as well under the mouse as elsewhere.
        auto* sair = window->findChild<platform::BitBtn*>(QStringLiteral("BtnSair"));
        if (sair && sair->isVisible() && sair->isEnabled()) {
            const int textLeft = sair->iconSize().width() + 6;
            const QRect caption(textLeft, 4, sair->width() - textLeft - 4, sair->height() - 8);
            QVERIFY(readability::textContrast(hovered(sair), caption) >= 4.5);
        }

        // In edit mode the code columns take longer titles.
        if (auto* codes = qobject_cast<maintenance::GridCodeWindow*>(window.get())) {
            codes->BtnAlterarClick();
            everyTextWhole(grid);
            QTRY_VERIFY(inputColumnsInView(grid));
            codes->BtnCancelClick();
        }
    }

    void generatorListReadsWhole()
    {
        QTemporaryDir out;
        m_g->openWindow(out.path());
        generator::TFrmGerador* window = m_g->window;
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->windowTitle(), version(QStringLiteral("RAR-IZ (")));
        QTreeWidget* list = window->lstArqs;
        // The longest status reads whole before any run.
        for (int image : { generator::Run::ImgSucesso, generator::Run::ImgIndicativo,
                 generator::Run::ImgImpeditivo, generator::Run::ImgSemRegistros })
            QVERIFY(readability::fitsCell(list, list->columnWidth(1), generator::Run::statusText(image)));

        m_g->choose(1, 1);
        m_g->pressGenerate();
        QVERIFY(list->topLevelItemCount() > 20);
        QStringList statuses;
        for (int r = 0; r < list->topLevelItemCount(); ++r) {
            const QTreeWidgetItem* item = list->topLevelItem(r);
            statuses << item->text(1);
            for (int c = 1; c < list->columnCount(); ++c)
                QVERIFY2(readability::fitsCell(list, list->columnWidth(c), item->text(c)),
                    qPrintable(item->text(0) + ": " + item->text(c)));
        }
        QVERIFY(statuses.contains(QStringLiteral("Arquivo com Erros Impeditivos")));
        for (int c = 0; c < list->columnCount(); ++c)
            QVERIFY2(readability::fitsTitle(list->header(), c, list->headerItem()->text(c)),
                qPrintable(list->headerItem()->text(c)));
        // The designed widths stay where the texts need less.
        QCOMPARE(list->columnWidth(0), 300);

        // The selected row reads as well as the others.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTreeWidgetItem* chosen = list->topLevelItem(3);
        list->setFocus();
        list->setCurrentItem(chosen);
        QVERIFY(chosen->isSelected());
        QRect cell = list->visualItemRect(chosen);
        cell.setLeft(list->header()->sectionViewportPosition(1));
        cell.setWidth(list->columnWidth(1) - 2);
        const QImage picture = list->viewport()->grab().toImage();
        QVERIFY2(readability::textContrast(picture, cell.adjusted(1, 1, -1, -1)) >= 3.0,
            qPrintable(QString::number(readability::textContrast(picture, cell))));

        // The period's dates are typed as the module writes them.
        window->CbRef->setCurrentIndex(8);
        window->EvDataIni->setFocus(Qt::TabFocusReason);
        for (const QChar c : QStringLiteral("15/03/2024"))
            QTest::keyClick(window->EvDataIni, c.toLatin1());
        QCOMPARE(window->EvDataIni->value(), QDate(2024, 3, 15));
        delete window;
    }

    void mainWindowReadsWhole()
    {
        shell::TFrmPrincipalColvane window({ QStringLiteral("Colvane") });
        window.resize(1024, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.Exerc->text(), QStringLiteral("Ex: 2024"));

        // The first status pane holds its whole text.
        platform::MarqueeLabel* pane = window.RzMarqueeStatus1;
        const int textWidth = QFontMetrics(pane->font()).horizontalAdvance(pane->text());
        QVERIFY(pane->width() >= textWidth);
        QVERIFY(pane->geometry().right() < window.VRS->geometry().left());
        QVERIFY(window.statusBar()->rect().contains(pane->geometry()));

        // "Sair" keeps its white caption readable on the black header, hovered and focused.
        QToolButton* sair = window.button(QStringLiteral("SpeedButton1"));
        QVERIFY(!sair->icon().isNull());
        const int captionTop = sair->height() - sair->fontMetrics().height() - 4;
        const QRect caption(3, captionTop, sair->width() - 6, sair->height() - captionTop - 3);
        QVERIFY(readability::textContrast(hovered(sair), caption) >= 4.5);
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        sair->setFocus(Qt::TabFocusReason);
        QVERIFY(sair->hasFocus());
        QVERIFY(readability::textContrast(onScreen(sair), caption) >= 4.5);

        // Each button of the group bar has its picture and a readable caption when hovered.
        for (const char* name : { "SpeedButton3", "SpeedButton7", "SpeedButton11", "SpeedButton2",
                 "SpeedButton4", "SpeedButton8", "SpeedButton6", "SpeedButton5", "SpeedButton9" }) {
            QToolButton* b = window.button(QString::fromLatin1(name));
            QVERIFY2(!b->icon().isNull(), name);
            const int textLeft = b->iconSize().width() + 8;
            const QRect text(textLeft, 4, b->width() - textLeft - 4, b->height() - 8);
            QVERIFY2(readability::textContrast(hovered(b), text) >= 3.0, name);
        }
    }

    // "Cancela&r" of an idle generator closes it with its frame: nothing is left in the main
    // window, and "Sair" then asks whether to end the module.
    void cancelLeavesNoFrame()
    {
        shell::TFrmPrincipalColvane main({ QStringLiteral("Colvane") });
        main.setGeneratorFactory([] { return new generator::TFrmGerador; });
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        m_g->dialogs.clear();
        for (int time = 0; time < 2; ++time) {
            main.SpeedButton3Click(); // "Gerador XML"
            QCOMPARE(main.mdiArea()->subWindowList().size(), 1);
            auto* gerador = qobject_cast<generator::TFrmGerador*>(main.FrmGerador.data());
            QVERIFY(gerador);
            QVERIFY(!gerador->windowIcon().isNull());
            QCOMPARE(gerador->parentWidget()->windowIcon().cacheKey(), gerador->windowIcon().cacheKey());
            QTest::mouseClick(gerador->RzBitBtn2, Qt::LeftButton);
            QTRY_VERIFY(main.mdiArea()->subWindowList().isEmpty());
            QVERIFY(!main.FrmGerador);
            // The background panel comes back with the main window's next paint.
            QTRY_VERIFY(main.PCenter->isVisible());
        }
        QVERIFY(m_g->dialogs.shown.isEmpty());
        m_g->dialogs.answer(platform::BtnNo);
        main.SpeedButton1Click(); // "Sair"
        QCOMPARE(m_g->dialogs.texts(), QStringList { QStringLiteral("Deseja Finalizar o Módulo RAR/IZ?") });
    }

    // A box raised in a modal window stands over that window, so that the window manager
    // keeps the window it speaks of in view under it.
    void boxesStandOverTheirWindow_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("box");
        QTest::newRow("Unidade Gestora") << "entidade"
                                         << "Data ou Número Inválido.";
        QTest::newRow("Tipo Unid.Orçam.") << "unidorc"
                                          << "Data ou Número Inválido.";
        QTest::newRow("Cad. Vinculo") << "cadvinculo"
                                      << "Campo \"Grupo\" não pode ser vazio!!!";
    }

    void boxesStandOverTheirWindow()
    {
        QFETCH(QString, key);
        QFETCH(QString, box);
        QMainWindow main;
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        std::unique_ptr<QWidget> window = modal(key);
        QVERIFY(window);
        m_g->dialogs.clear();
        if (auto* links = qobject_cast<maintenance::TFrmCadVinculo*>(window.get())) {
            QTest::mouseClick(links->BtnIncluir, Qt::LeftButton);
            QTest::mouseClick(links->BtnOk, Qt::LeftButton);
            QTest::mouseClick(links->BtnCancel, Qt::LeftButton);
        } else {
            platform::DBGrid* grid = editingGrid(window.get());
            QLineEdit* editor = openCell(grid, 0, 2);
            QVERIFY(editor);
            QTest::keyClicks(editor, "9999999999");
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents(); // the cell is written once the key is through
            QTest::keyClick(editor, Qt::Key_Escape);
            if (auto* codes = qobject_cast<maintenance::GridCodeWindow*>(window.get()))
                codes->BtnCancelClick();
        }
        QCOMPARE(m_g->dialogs.shown.size(), 1);
        QVERIFY2(m_g->dialogs.shown[0].text.startsWith(box), qPrintable(m_g->dialogs.shown[0].text));
        QCOMPARE(m_g->dialogs.shown[0].owner, window.get());
    }

    // A code the field cannot hold is refused when it is written: the box says why, the code
    // stays in its cell for correction, the window stays in edit mode and nothing is saved,
    // not even the other rows edited before it. Letters are refused as they are typed.
    void refusedCodeStaysForCorrection_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("table");
        QTest::newRow("Unidade Gestora") << "entidade"
                                         << "TABEMPRESA";
        QTest::newRow("Tipo Unid.Orçam.") << "unidorc"
                                          << "TABUNIDADE";
    }

    void refusedCodeStaysForCorrection()
    {
        QFETCH(QString, key);
        QFETCH(QString, table);
        const QString codes = QStringLiteral("SELECT LIST(COALESCE(CODAUDESP, -1), ',') FROM ") + table;
        const QString before = stored(codes);
        std::unique_ptr<QWidget> window = modal(key);
        QVERIFY(window);
        auto* codeWindow = qobject_cast<maintenance::GridCodeWindow*>(window.get());
        platform::DBGrid* grid = editingGrid(window.get());
        QVERIFY(grid->model()->rowCount() >= 2);
        m_g->dialogs.clear();

        // Another row holds a code that could be saved.
        QLineEdit* editor = openCell(grid, 1, 2);
        QVERIFY(editor);
        QTest::keyClicks(editor, "x1");
        QCOMPARE(editor->text(), QStringLiteral("1"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the cell is written once the key is through

        editor = openCell(grid, 0, 2);
        QVERIFY(editor);
        QTest::keyClicks(editor, "9999999999");
        QPointer<QLineEdit> open = editor;
        if (codeWindow)
            QTest::mouseClick(codeWindow->BtnOk, Qt::LeftButton);
        else
            QTest::mouseClick(
                static_cast<maintenance::TFSagreEntidade*>(window.get())->btnOK, Qt::LeftButton);

        QCOMPARE(m_g->dialogs.shown.size(), 1);
        QVERIFY(m_g->dialogs.texts()[0].startsWith(QStringLiteral("Data ou Número Inválido.")));
        QVERIFY(open && open->isVisible());
        QCOMPARE(open->text(), QStringLiteral("9999999999"));
        QCOMPARE(grid->currentIndex().row(), 0);
        if (codeWindow)
            QVERIFY(!codeWindow->BtnAlterar->isEnabled()); // still in edit mode
        QCOMPARE(stored(codes), before);
        QVERIFY(!shell::DM->Conexao.inTransaction());

        // Leaving the cell for another row is refused too: the grid stays on the code.
        QTest::keyClick(open, Qt::Key_Down);
        QVERIFY(open && open->isVisible());
        QCOMPARE(grid->currentIndex().row(), 0);

        // Esc drops the code; the window is left without saving.
        QTest::keyClick(open, Qt::Key_Escape);
        QTRY_VERIFY(!open || !open->isVisible());
        if (codeWindow)
            codeWindow->BtnCancelClick();
        QCOMPARE(stored(codes), before);
    }

    // "&Voltar" leaves the entity window with a code still open in its cell: the code is
    // dropped with the window, without a box.
    void voltarDropsAnOpenCode()
    {
        std::unique_ptr<QWidget> window = modal(QStringLiteral("entidade"));
        QVERIFY(window);
        auto* w = static_cast<maintenance::TFSagreEntidade*>(window.get());
        const QString codes = QStringLiteral("SELECT LIST(COALESCE(CODAUDESP, -1), ',') FROM TABEMPRESA");
        const QString before = stored(codes);
        m_g->dialogs.clear();
        QLineEdit* editor = openCell(w->DBGrid1, 0, 2);
        QVERIFY(editor);
        QTest::keyClicks(editor, "9999999999");
        QTest::mouseClick(w->btncancelar, Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QVERIFY(m_g->dialogs.shown.isEmpty());
        QCOMPARE(stored(codes), before);
    }

    // Each cell takes only what its field holds: nothing typed is cut later without a word.
    void editorsTakeWhatTheFieldHolds_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("taken");
        QTest::newRow("Tipo SICAP, one character") << "conta" << 6 << "X7"
                                                   << "X";
        QTest::newRow("Vinculo TCE, fifteen")
            << "vinculo" << 3 << QString(300, QLatin1Char('7')) << QString(15, QLatin1Char('7'));
        QTest::newRow("Tipo SICAP of an extra, digits") << "extra" << 4 << "a4b"
                                                        << "4";
        QTest::newRow("Identificador, digits") << "unidorc" << 2 << "x12"
                                               << "12";
        QTest::newRow("Código SICAP, digits") << "entidade" << 2 << "1a2"
                                              << "12";
    }

    void editorsTakeWhatTheFieldHolds()
    {
        QFETCH(QString, key);
        QFETCH(int, column);
        QFETCH(QString, keys);
        QFETCH(QString, taken);
        std::unique_ptr<QWidget> window = modal(key);
        QVERIFY(window);
        auto* codeWindow = qobject_cast<maintenance::GridCodeWindow*>(window.get());
        platform::DBGrid* grid = editingGrid(window.get());
        m_g->dialogs.clear();
        QLineEdit* editor = openCell(grid, 0, column);
        QVERIFY(editor);
        QTest::keyClicks(editor, keys);
        QCOMPARE(editor->text(), taken);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the cell is written once the key is through
        // The row holds what the cell showed.
        QCOMPARE(grid->model()->data(grid->model()->index(0, column)).toString(), taken);
        QVERIFY(m_g->dialogs.shown.isEmpty());
        if (codeWindow)
            codeWindow->BtnCancelClick();
    }

    // The publication's bimester takes one digit, as its field holds.
    void bimesterTakesOneCharacter()
    {
        std::unique_ptr<QWidget> window = modal(QStringLiteral("publicacao"));
        QVERIFY(window);
        auto* w = static_cast<maintenance::TFrmPublicacao*>(window.get());
        QTest::mouseClick(w->BtnIncluir, Qt::LeftButton);
        w->DBEdit1->setFocus();
        QTest::keyClicks(w->DBEdit1, "23");
        QCOMPARE(w->DBEdit1->text(), QStringLiteral("2"));
        QCOMPARE(w->CdsPubl.fieldByName(QStringLiteral("BIMESTRE")).asString(), QStringLiteral("2"));
        QTest::mouseClick(w->BtnCancel, Qt::LeftButton);
    }

    // The calendars of the period's dates and of the publication date open in the fiscal
    // year being worked (the demo's 2024), on today's month.
    void calendarsOpenInTheFiscalYear()
    {
        auto opened = [](platform::DateEditor* edit) {
            QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 6, edit->height() / 2));
            QCalendarWidget* calendar = edit->calendarWidget();
            if (!calendar || !calendar->isVisible())
                return QString();
            const QString page
                = QStringLiteral("%1/%2").arg(calendar->monthShown()).arg(calendar->yearShown());
            calendar->window()->hide();
            return page;
        };
        const QString expected = QStringLiteral("%1/2024").arg(QDate::currentDate().month());

        std::unique_ptr<QWidget> window = modal(QStringLiteral("publicacao"));
        QVERIFY(window);
        auto* w = static_cast<maintenance::TFrmPublicacao*>(window.get());
        QTest::mouseClick(w->BtnIncluir, Qt::LeftButton);
        QCOMPARE(opened(w->DBDateEdit1), expected);
        QTest::mouseClick(w->BtnCancel, Qt::LeftButton);
        window.reset();

        QTemporaryDir out;
        m_g->openWindow(out.path());
        QVERIFY(QTest::qWaitForWindowExposed(m_g->window));
        m_g->window->CbRef->setCurrentIndex(8);
        QCOMPARE(opened(m_g->window->EvDataIni), expected);
        QCOMPARE(opened(m_g->window->EvDataFim), expected);
        delete m_g->window.data();
    }

    // While a declaration is inserted, the rows already there keep their places and the
    // new one shows below them; cancelling takes it away again.
    void insertKeepsEveryRowInView()
    {
        std::unique_ptr<QWidget> window = modal(QStringLiteral("publicacao"));
        QVERIFY(window);
        auto* w = static_cast<maintenance::TFrmPublicacao*>(window.get());
        const QAbstractItemModel* model = w->DBGrid1->model();
        auto rows = [model] {
            QStringList texts;
            for (int r = 0; r < model->rowCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < model->columnCount(); ++c)
                    cells << model->data(model->index(r, c)).toString();
                texts << cells.join(QLatin1Char('|'));
            }
            return texts;
        };
        const QStringList before = rows();
        QVERIFY(!before.isEmpty()); // the demo declares its publications

        QTest::mouseClick(w->BtnIncluir, Qt::LeftButton);
        const QStringList during = rows();
        QCOMPARE(during.size(), before.size() + 1);
        QCOMPARE(during.mid(0, before.size()), before);
        QCOMPARE(during.last(), QStringLiteral("||||"));
        QCOMPARE(w->DBGrid1->currentIndex().row(), before.size());
        w->DBComboBox1->setCurrentIndex(1);
        emit w->DBComboBox1->textActivated(w->DBComboBox1->currentText());
        QCOMPARE(rows().last().section(QLatin1Char('|'), 0, 0), QStringLiteral("RREO"));
        QCOMPARE(rows().mid(0, before.size()), before);

        QTest::mouseClick(w->BtnCancel, Qt::LeftButton);
        QCOMPARE(rows(), before);
    }

    void programEndsWhenAsked()
    {
        // A demo of its own: the embedded engine lets one process at a time open a database.
        QTemporaryDir other;
        const QString demo = other.filePath(QStringLiteral("demo"));
        QString builder = qEnvironmentVariable("COLVANE_DEMO_PROGRAM");
        if (builder.isEmpty())
            builder = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/colvane-demo");
        QProcess build;
        build.start(builder, { demo });
        QVERIFY(build.waitForFinished(120000) && build.exitCode() == 0);

        // The program runs without a display; once it holds the year's database, the system
        // asks it to end, as Ctrl+C in its terminal does.
        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.setWorkingDirectory(demo + QStringLiteral("/bin"));
        program.start(demo + QStringLiteral("/bin/Colvane"), {});
        QVERIFY(program.waitForStarted());
        const QString year
            = QFileInfo(demo + QStringLiteral("/KOVA_8/ARQ2024/KOVA2024.FDB")).canonicalFilePath();
        QVERIFY(!year.isEmpty());
        auto holdsTheYear = [&] {
            QDirIterator fds(QStringLiteral("/proc/%1/fd").arg(program.processId()));
            while (fds.hasNext())
                if (QFileInfo(fds.next()).symLinkTarget() == year)
                    return true;
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(holdsTheYear(), 20000);
        program.terminate();
        const bool ended = program.waitForFinished(15000);
        if (!ended)
            program.kill();
        QVERIFY(ended);
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }
};

COLVANE_TEST_MAIN(TstWindowsDemo)
#include "tst_windows_demo.moc"
