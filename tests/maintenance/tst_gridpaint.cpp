/*
 * Checks the colouring rules of the maintenance grids at three levels: the pure functions
 * cellColors, cellState and codeFilled, the painter that paintRows attaches to a grid over a
 * ClientDataSet, and the pixels of a grid actually shown on screen. Every colour is compared as
 * the six-hex-digit text produced by bgr. Row stripes depend on recNo parity, code columns on
 * whether their own field holds a value, and a highlight applies only for a plain selected or
 * focused state.
 */
#include "TestSupport.h"

#include "Application.h"
#include "ClientDataSet.h"
#include "DataSetTableModel.h"
#include "GridPaint.h"
#include "Widgets.h"

#include <QImage>
#include <QtTest>

using maintenance::CellState;
using maintenance::PaintScheme;
using platform::ClientDataSet;
using platform::FieldKind;

// Registers PaintScheme with the meta-type system so it can be used as a QTest data column.
Q_DECLARE_METATYPE(PaintScheme)

namespace
{

// Two upper-case hex digits per channel in blue, green, red order; for example QColor(255, 128,
// 128) gives "8080FF", the light red of an empty code cell, and QColor(192, 220, 192) gives
// "C0DCC0", the green of a filled one.
QString bgr(const QColor& c)
{
    return QStringLiteral("%1%2%3")
        .arg(c.blue(), 2, 16, QLatin1Char('0'))
        .arg(c.green(), 2, 16, QLatin1Char('0'))
        .arg(c.red(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

// A bank-account-like dataset: eight columns, the type at position 6 and the
// classification at position 7 are code columns judged each by its own field.
void fillAccounts(ClientDataSet& ds)
{
    // Six filler columns C0 to C5 come first so that TIPO ends up at index 6 and CLASSIF at index
    // 7.
    for (const char* name : { "C0", "C1", "C2", "C3", "C4", "C5" })
        ds.addField(QString::fromLatin1(name), FieldKind::String, 10);
    ds.addField(QStringLiteral("TIPO"), FieldKind::String, 2);
    ds.addField(QStringLiteral("CLASSIF"), FieldKind::String, 2);
    ds.createDataSet();
    // Three rows: type only, type with a classification of two blanks, and classification only; a
    // null QString leaves that field unset.
    const QList<QPair<QString, QString>> rows = { { QStringLiteral("01"), QString() },
        { QStringLiteral("02"), QStringLiteral("  ") }, { QString(), QStringLiteral("03") } };
    for (const auto& [tipo, classif] : rows) {
        ds.append();
        ds.fieldByName(QStringLiteral("C0")).setValue(QStringLiteral("x"));
        if (!tipo.isNull())
            ds.fieldByName(QStringLiteral("TIPO")).setValue(tipo);
        if (!classif.isNull())
            ds.fieldByName(QStringLiteral("CLASSIF")).setValue(classif);
        ds.post();
    }
    // Returns to the first record so tests start with row 0 current.
    ds.first();
}

// Adds the Enabled and Active flags, as a live window would, so cellState has to ignore them.
QStyleOptionViewItem option(QStyle::State state)
{
    QStyleOptionViewItem o;
    o.state = state | QStyle::State_Enabled | QStyle::State_Active;
    return o;
}

} // namespace

// How the maintenance windows paint the data cells of their grids.
class TestGridPaint : public QObject
{
    Q_OBJECT

private slots:
    // state: "" none, "s" selected, "f" focused, "sf" both, "+" another flag with them.
    void rules_data()
    {
        QTest::addColumn<PaintScheme>("scheme");
        QTest::addColumn<int>("recNo");
        QTest::addColumn<bool>("codeCell");
        QTest::addColumn<bool>("filled");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("background");

        // Plain and Code stripes are E6EFEF for odd recNo and EFF7F7 for even; Entity uses C5DADA
        // and F7F9F9. Plain highlights in 9CDEF7, the others in 6CB6FF. An empty code cell is
        // 8080FF, turning 0000FF when highlighted; a filled one is green under Code, keeps the
        // stripe under Entity, and goes 6CB6FF when highlighted. A '+' flag cancels the highlight.
        const auto P = PaintScheme::Plain, C = PaintScheme::Code, E = PaintScheme::Entity;
        QTest::newRow("plain first row odd") << P << 1 << false << false << ""
                                             << "E6EFEF";
        QTest::newRow("plain even") << P << 2 << false << false << ""
                                    << "EFF7F7";
        QTest::newRow("plain odd") << P << 7 << false << false << ""
                                   << "E6EFEF";
        QTest::newRow("plain selected") << P << 2 << false << false << "s"
                                        << "9CDEF7";
        QTest::newRow("plain focused") << P << 3 << false << false << "f"
                                       << "9CDEF7";
        QTest::newRow("plain selected focused") << P << 3 << false << false << "sf"
                                                << "9CDEF7";
        QTest::newRow("plain hot selected keeps stripe") << P << 2 << false << false << "s+"
                                                         << "EFF7F7";
        QTest::newRow("plain code cells mean nothing") << P << 1 << true << false << ""
                                                       << "E6EFEF";
        QTest::newRow("code odd") << C << 1 << false << false << ""
                                  << "E6EFEF";
        QTest::newRow("code even") << C << 2 << false << false << ""
                                   << "EFF7F7";
        QTest::newRow("code highlight") << C << 2 << false << false << "sf"
                                        << "6CB6FF";
        QTest::newRow("code filled") << C << 1 << true << true << ""
                                     << "C0DCC0";
        QTest::newRow("code empty") << C << 2 << true << false << ""
                                    << "8080FF";
        QTest::newRow("code filled current") << C << 1 << true << true << "s"
                                             << "6CB6FF";
        QTest::newRow("code empty current") << C << 1 << true << false << "s"
                                            << "0000FF";
        QTest::newRow("code empty focused") << C << 4 << true << false << "f"
                                            << "0000FF";
        QTest::newRow("code empty hot keeps light red") << C << 1 << true << false << "sf+"
                                                        << "8080FF";
        QTest::newRow("code filled pressed keeps green") << C << 1 << true << true << "s+"
                                                         << "C0DCC0";
        QTest::newRow("code hot plain cell keeps stripe") << C << 1 << false << false << "f+"
                                                          << "E6EFEF";
        QTest::newRow("entity odd") << E << 1 << false << false << ""
                                    << "C5DADA";
        QTest::newRow("entity even") << E << 2 << false << false << ""
                                     << "F7F9F9";
        QTest::newRow("entity highlight") << E << 2 << false << false << "s"
                                          << "6CB6FF";
        QTest::newRow("entity filled keeps stripe") << E << 2 << true << true << ""
                                                    << "F7F9F9";
        QTest::newRow("entity empty") << E << 1 << true << false << ""
                                      << "8080FF";
        QTest::newRow("entity filled current") << E << 1 << true << true << "sf"
                                               << "6CB6FF";
        QTest::newRow("entity empty current") << E << 2 << true << false << "sf"
                                              << "0000FF";
    }

    void rules()
    {
        QFETCH(PaintScheme, scheme);
        QFETCH(int, recNo);
        QFETCH(bool, codeCell);
        QFETCH(bool, filled);
        QFETCH(QString, state);
        QFETCH(QString, background);
        CellState s;
        // Maps each letter of the state string to one CellState flag; "sf+" sets all three.
        s.selected = state.contains(QLatin1Char('s'));
        s.focused = state.contains(QLatin1Char('f'));
        s.other = state.contains(QLatin1Char('+'));
        const maintenance::CellColors c = maintenance::cellColors(scheme, recNo, codeCell, filled, s);
        QCOMPARE(bgr(c.background), background);
        // The font colour is black in every case of the table.
        QCOMPARE(c.font, QColor(Qt::black));
    }

    void drawState_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("highlight");
        QTest::newRow("none") << int(QStyle::State_None) << false;
        QTest::newRow("selected") << int(QStyle::State_Selected) << true;
        QTest::newRow("focused") << int(QStyle::State_HasFocus) << true;
        QTest::newRow("both") << int(QStyle::State_Selected | QStyle::State_HasFocus) << true;
        // Mouse-over and sunken count as other flags and cancel a selection or focus highlight.
        QTest::newRow("hot") << int(QStyle::State_Selected | QStyle::State_MouseOver) << false;
        QTest::newRow("pressed") << int(QStyle::State_HasFocus | QStyle::State_Sunken) << false;
    }

    void drawState()
    {
        QFETCH(int, state);
        QFETCH(bool, highlight);
        // Enabled and active windows carry flags of their own that must not count.
        const CellState s = maintenance::cellState(
            QStyle::State(state) | QStyle::State_Enabled | QStyle::State_Active | QStyle::State_Window);
        // Plain, recNo 2: a highlight shows as 9CDEF7 against the even stripe EFF7F7, so colour
        // equality tells whether a highlight was applied.
        const auto c = maintenance::cellColors(PaintScheme::Plain, 2, false, false, s);
        QCOMPARE(bgr(c.background) == QLatin1String("9CDEF7"), highlight);
    }

    void filled_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("filled");
        // Null, empty and all-blank values count as unfilled; "0", padded digits and a number
        // count as filled.
        QTest::newRow("null") << QVariant() << false;
        QTest::newRow("empty") << QVariant(QString()) << false;
        QTest::newRow("blanks") << QVariant(QStringLiteral("   ")) << false;
        QTest::newRow("zero") << QVariant(QStringLiteral("0")) << true;
        QTest::newRow("padded") << QVariant(QStringLiteral(" 12 ")) << true;
        QTest::newRow("number") << QVariant(7) << true;
    }

    void filled()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, filled);
        QCOMPARE(maintenance::codeFilled(value), filled);
    }

    void codeColumnsAreJudgedByTheirOwnField()
    {
        ClientDataSet ds;
        fillAccounts(ds);
        platform::DBGrid grid;
        grid.setDataSet(&ds);
        // paintRows installs a painter on the grid for the given scheme, mapping grid columns 6
        // and 7 to the fields that decide their colour, and returns it so colorsFor can be queried
        // without drawing.
        auto* painter = maintenance::paintRows(
            &grid, PaintScheme::Code, { { 6, QStringLiteral("TIPO") }, { 7, QStringLiteral("CLASSIF") } });
        auto* model = grid.dataModel();
        auto colour = [&](int row, int column, QStyle::State state) {
            return bgr(painter->colorsFor(option(state), model->index(row, column)).background);
        };
        // A type and no classification: green type cell, light red classification cell.
        QCOMPARE(colour(0, 6, QStyle::State_None), QStringLiteral("C0DCC0"));
        QCOMPARE(colour(0, 7, QStyle::State_None), QStringLiteral("8080FF"));
        QCOMPARE(colour(0, 0, QStyle::State_None), QStringLiteral("E6EFEF"));
        // A classification of blanks is empty.
        QCOMPARE(colour(1, 7, QStyle::State_None), QStringLiteral("8080FF"));
        QCOMPARE(colour(1, 0, QStyle::State_None), QStringLiteral("EFF7F7"));
        // The third row has no type but does have classification "03", so the colours are the
        // reverse of those on the first row.
        QCOMPARE(colour(2, 6, QStyle::State_None), QStringLiteral("8080FF"));
        QCOMPARE(colour(2, 7, QStyle::State_None), QStringLiteral("C0DCC0"));
        // In the current row.
        QCOMPARE(colour(0, 6, QStyle::State_Selected), QStringLiteral("6CB6FF"));
        QCOMPARE(colour(0, 7, QStyle::State_Selected), QStringLiteral("0000FF"));
    }

    void stripesFollowTheDatasetOrder()
    {
        ClientDataSet ds;
        fillAccounts(ds);
        // Sorting by CLASSIF reorders the rows, and the stripe follows the position in this order
        // rather than the insertion order.
        ds.setIndexFieldNames(QStringLiteral("CLASSIF"));
        platform::DBGrid grid;
        grid.setDataSet(&ds);
        auto* painter
            = maintenance::paintRows(&grid, PaintScheme::Code, { { 7, QStringLiteral("CLASSIF") } });
        // The row with classification "03" is now last (third): odd stripe, green code.
        auto* model = grid.dataModel();
        QCOMPARE(model->index(2, 7).data().toString(), QStringLiteral("03"));
        QCOMPARE(bgr(painter->colorsFor(option(QStyle::State_None), model->index(2, 0)).background),
            QStringLiteral("E6EFEF"));
        QCOMPARE(bgr(painter->colorsFor(option(QStyle::State_None), model->index(2, 7)).background),
            QStringLiteral("C0DCC0"));
    }

    void paintedOnScreen()
    {
        ClientDataSet ds;
        fillAccounts(ds);
        platform::DBGrid grid;
        grid.setDataSet(&ds);
        maintenance::paintRows(&grid, PaintScheme::Code, { { 7, QStringLiteral("CLASSIF") } });
        // Gives the grid a fixed size before showing it, so the cells sampled below lie inside the
        // grabbed viewport.
        grid.resize(900, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // recNo 2 makes the second row (grid row 1) current, the row that the highlight checks
        // below expect.
        ds.setRecNo(2);
        const QImage image = grid.viewport()->grab().toImage();
        // A point of the cell clear of its text and grid lines.
        auto at = [&](int row, int column) {
            const QRect r = grid.visualRect(grid.dataModel()->index(row, column));
            // Samples four pixels in from the cell's right edge at mid-height, away from the text
            // and the grid lines.
            return bgr(image.pixelColor(r.right() - 4, r.center().y()));
        };
        QCOMPARE(at(0, 0), QStringLiteral("E6EFEF"));
        QCOMPARE(at(2, 0), QStringLiteral("E6EFEF"));
        QCOMPARE(at(0, 7), QStringLiteral("8080FF"));
        QCOMPARE(at(2, 7), QStringLiteral("C0DCC0"));
        // The current row (away from the focused cell, which the style marks as well).
        QCOMPARE(at(1, 3), QStringLiteral("6CB6FF"));
        QCOMPARE(at(1, 7), QStringLiteral("0000FF"));
    }
};

COLVANE_TEST_MAIN(TestGridPaint)
#include "tst_gridpaint.moc"
