// What the graph window computes from the data table: the rows read and
// refused, the ranges and extents, the sampling of the axes (also of very
// short and very long ones), the grid divisions and the sort by x.
#include "support/logic_harness.h"

#include "core/vb.h"
#include "scientific_calculator/logic/graph_plot.h"

#include <cmath>
#include <limits>

using graph_plot::RowTexts;

Q_DECLARE_METATYPE(RowTexts)
Q_DECLARE_METATYPE(std::vector<double>)

class TestGraphPlot : public QObject {
    Q_OBJECT
private slots:
    // Qt runs init before every test function and every data row, so each case starts from the
    // state freshLogic sets up rather than from what an earlier case left behind.
    void init() { calvorin::test::freshLogic(); }

    // Rows are numbered from 1. A refusedRow of 0 means nothing was refused. refusedEmpty tells an
    // empty x cell from one that is not a number. Reading stops at the refused row, so no row
    // after it is judged.
    void readsRows_data()
    {
        QTest::addColumn<RowTexts>("rows");
        QTest::addColumn<int>("refusedRow");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<std::vector<double>>("x");
        QTest::addColumn<std::vector<double>>("y");
        const auto row = [](const char* x, const char* y) {
            return std::pair<QString, QString>(QString::fromUtf8(x), QString::fromUtf8(y));
        };
        // Neither no row nor a single row gives any point, and neither is refused: the expected
        // vectors stay empty with refusedRow 0.
        QTest::newRow("none read from no row") << RowTexts{} << 0 << false << std::vector<double>{}
                                               << std::vector<double>{};
        QTest::newRow("none read from one row") << RowTexts{row("1", "2")} << 0 << false << std::vector<double>{}
                                                << std::vector<double>{};
        // Numbers are read with the comma as the decimal separator, so "1,5" becomes 1.5 and
        // "2,25" becomes 2.25.
        QTest::newRow("locale's comma") << RowTexts{row("1,5", "2,25"), row("-3", "9")} << 0 << false
                                        << std::vector<double>{1.5, -3} << std::vector<double>{2.25, 9};
        // The third pair is row 3. Its empty x refuses it with refusedEmpty true, and the rows
        // before it are kept. The "x","y" row after it is never looked at, since the reading has
        // stopped.
        QTest::newRow("empty x in row 3") << RowTexts{row("1", "1"), row("2", "4"), row("", ""), row("x", "y")} << 3
                                          << true << std::vector<double>{1, 2} << std::vector<double>{1, 4};
        // Letters in x refuse row 2 as not numeric. Only row 1 survives, and the empty row 3 is
        // never reached.
        QTest::newRow("letters in row 2") << RowTexts{row("1", "1"), row("abc", "4"), row("", "")} << 2 << false
                                          << std::vector<double>{1} << std::vector<double>{1};
        // "2.5" is refused as not numeric in the same way as letters, because the point is not
        // taken as the decimal separator.
        QTest::newRow("a point is not the separator") << RowTexts{row("1", "1"), row("2.5", "4")} << 2 << false
                                                      << std::vector<double>{1} << std::vector<double>{1};
    }

    void readsRows()
    {
        QFETCH(RowTexts, rows);
        QFETCH(int, refusedRow);
        QFETCH(bool, empty);
        QFETCH(std::vector<double>, x);
        QFETCH(std::vector<double>, y);
        const graph_plot::Rows read = graph_plot::ReadRows(rows);
        QCOMPARE(read.refusedRow, refusedRow);
        QCOMPARE(read.refusedEmpty, empty);
        QCOMPARE(read.x, x);
        QCOMPARE(read.y, y);
    }

    // A bad f(x) cell raises vb::Error 13 instead of giving a refusedRow as a bad x does.
    void fxNotANumberRaisesTypeMismatch()
    {
        // The f(x) cell is not checked: its failure stops the reading before
        // the next row's x is looked at.
        const RowTexts rows{{QStringLiteral("1"), QStringLiteral("1")},
                            {QStringLiteral("2"), QStringLiteral("#")},
                            {QStringLiteral(""), QStringLiteral("")}};
        try {
            graph_plot::ReadRows(rows);
            QFAIL("no error");
        } catch (const vb::Error& e) {
            QCOMPARE(e.number(), 13);
            QCOMPARE(e.description(), QStringLiteral("Type incompatible"));
        }
    }

    void tooManyRowsOverflow()
    {
        // MaxRows + 1 identical rows raise vb::Error 6. After pop_back, exactly MaxRows rows are
        // all read, so the limit itself is allowed.
        RowTexts rows(size_t(graph_plot::MaxRows) + 1, {QStringLiteral("1"), QStringLiteral("1")});
        try {
            graph_plot::ReadRows(rows);
            QFAIL("no error");
        } catch (const vb::Error& e) {
            QCOMPARE(e.number(), 6);
        }
        rows.pop_back();
        QCOMPARE(graph_plot::ReadRows(rows).x.size(), size_t(graph_plot::MaxRows));
    }

    void refusalMessages()
    {
        // The row number goes into the message. The flag picks "non déterminée" for an empty cell
        // and "non numérique" otherwise, and a carriage return separates the two sentences.
        QCOMPARE(graph_plot::RefusedRowMessage(3, true),
                 QStringLiteral("La valeur d'ordre : 3 est non déterminée.\rVous devez la supprimer."));
        QCOMPARE(graph_plot::RefusedRowMessage(12, false),
                 QStringLiteral("La valeur d'ordre : 12 est non numérique.\rVous devez la supprimer."));
    }

    // A and B are the largest absolute x and y: -10..10 gives A = 10. For "all f(x) equal 2", the
    // zero-height y range is widened to 2..2.1, so B = 2.1. With ny = 4, yStep = 2.1 / 4 = 0.525.
    // In the first row ny is 50, although 2B is 200.
    void framesTheData_data()
    {
        QTest::addColumn<std::vector<double>>("x");
        QTest::addColumn<std::vector<double>>("y");
        QTest::addColumn<std::vector<double>>("ranges");   // xmin xmax ymin ymax
        QTest::addColumn<double>("A");
        QTest::addColumn<double>("B");
        QTest::addColumn<int>("nx");
        QTest::addColumn<int>("ny");
        QTest::addColumn<double>("xStep");
        QTest::addColumn<double>("yStep");
        QTest::addColumn<double>("xDivisions");
        QTest::addColumn<double>("yDivisions");
        QTest::newRow("-10..10 squared") << std::vector<double>{-10, 0, 10} << std::vector<double>{100, 0, 100}
                                         << std::vector<double>{-10, 10, 0, 100} << 10.0 << 100.0 << 20 << 50 << 0.5
                                         << 2.0 << 14.0 << 14.0;
        QTest::newRow("all f(x) equal 2") << std::vector<double>{1, 3} << std::vector<double>{2, 2}
                                          << std::vector<double>{1, 3, 2, 2.1} << 3.0 << 2.1 << 6 << 4 << 0.5 << 0.525
                                          << 6.0 << 4.2;
        // Equal x values are widened by 0.1, from -4 to -3.9. A is still 4, so nx = 8 and xStep =
        // 4 / 8 = 0.5.
        QTest::newRow("equal x widened") << std::vector<double>{-4, -4} << std::vector<double>{1, -1}
                                         << std::vector<double>{-4, -3.9, -1, 1} << 4.0 << 1.0 << 8 << 2 << 0.5
                                         << 0.5 << 8.0 << 2.0;
        // Here 2A = 2.5, which rounds half to even and gives nx = 2. The step is then A / nx =
        // 1.25 / 2 = 0.625, while xDivisions keeps the unrounded 2.5.
        QTest::newRow("2A = 2.5 rounds to even 2") << std::vector<double>{0, 1.25} << std::vector<double>{0, 1}
                                                   << std::vector<double>{0, 1.25, 0, 1} << 1.25 << 1.0 << 2 << 2
                                                   << 0.625 << 0.5 << 2.5 << 2.0;
        // With A = 0.25, 2A = 0.5 rounds to 0, so both counts and both steps are 0. The divisions
        // stay at 2A = 0.5 and 2B = 0.4.
        QTest::newRow("short axes have no step") << std::vector<double>{0, 0.25} << std::vector<double>{-0.1, 0.2}
                                                 << std::vector<double>{0, 0.25, -0.1, 0.2} << 0.25 << 0.2 << 0 << 0
                                                 << 0.0 << 0.0 << 0.5 << 0.4;
    }

    void framesTheData()
    {
        QFETCH(std::vector<double>, x);
        QFETCH(std::vector<double>, y);
        QFETCH(std::vector<double>, ranges);
        const graph_plot::Frame f = graph_plot::FrameOf(x, y);
        QCOMPARE(f.xmin, ranges[0]);
        QCOMPARE(f.xmax, ranges[1]);
        QCOMPARE(f.ymin, ranges[2]);
        QCOMPARE(f.ymax, ranges[3]);
        QTEST(f.A, "A");
        QTEST(f.B, "B");
        QTEST(f.nx, "nx");
        QTEST(f.ny, "ny");
        QTEST(f.xStep, "xStep");
        QTEST(f.yStep, "yStep");
        QTEST(f.xDivisions, "xDivisions");
        QTEST(f.yDivisions, "yDivisions");
    }

    // Each row gives the first, second and last samples and the count. Extent 10 gives nx = 20 and
    // step 0.5, so -10, -9.5, …, 10 makes 2·20 + 1 = 41 samples. Extent 100 takes step 2 and 101
    // samples, the same as the y axis of 0..100 in framesTheData. A zero count still gives the two
    // ends, -extent and +extent.
    void samplesTheAxes_data()
    {
        QTest::addColumn<double>("extent");
        QTest::addColumn<std::vector<double>>("first");   // first, second and last samples, count
        QTest::addColumn<int>("count");
        QTest::newRow("x of -10..10") << 10.0 << std::vector<double>{-10, -9.5, 10} << 41;
        QTest::newRow("y of 0..100") << 100.0 << std::vector<double>{-100, -98, 100} << 101;
        QTest::newRow("extent 0.25 in one step") << 0.25 << std::vector<double>{-0.25, 0.25, 0.25} << 2;
        QTest::newRow("extent 0.1 in one step") << 0.1 << std::vector<double>{-0.1, 0.1, 0.1} << 2;
    }

    void samplesTheAxes()
    {
        QFETCH(double, extent);
        QFETCH(std::vector<double>, first);
        QFETCH(int, count);
        // The same extent is used on both axes, but only the x axis is sampled.
        const graph_plot::Frame f = graph_plot::FrameOf({-extent, extent}, {-extent, extent});
        const std::vector<double> samples = graph_plot::AxisSamples(f.A, f.nx, f.xStep);
        QCOMPARE(int(samples.size()), count);
        QCOMPARE(samples[0], first[0]);
        QCOMPARE(samples[1], first[1]);
        QCOMPARE(samples.back(), first[2]);
    }

    // These extents push the step arithmetic to its limits: beyond single precision, the largest
    // double, a tiny value, and a step that does not divide the extent evenly.
    void samplingAlwaysEnds_data()
    {
        QTest::addColumn<double>("extent");
        QTest::newRow("beyond single precision") << 1e300;
        QTest::newRow("largest double") << std::numeric_limits<double>::max();
        QTest::newRow("tiny") << 1e-300;
        QTest::newRow("odd step") << 3.7;
    }

    void samplingAlwaysEnds()
    {
        QFETCH(double, extent);
        const graph_plot::Frame f = graph_plot::FrameOf({-extent, extent}, {0, 1});
        const std::vector<double> samples = graph_plot::AxisSamples(f.A, f.nx, f.xStep);
        QVERIFY(samples.size() >= 2);
        // The bound uses max(nx, 1) because nx can be 0 while the two end samples are still
        // produced.
        QVERIFY(int(samples.size()) <= 2 * std::max(f.nx, 1) + 1);
        for (double t : samples) {
            QVERIFY(std::isfinite(t));
            // The 1.0000001 factor lets the last sample overshoot the extent by the rounding that
            // adding up the steps builds.
            QVERIFY(std::abs(t) <= extent * 1.0000001);
        }
        QVERIFY(samples.front() < 0);
    }

    void sortsByXKeepingEqualXInOrder()
    {
        // The two rows with x = 1 carry y = 10 and then y = 11. The expected result keeps that
        // order, so equal keys must not be swapped.
        std::vector<double> x{3, 1, 2, 1, -5};
        std::vector<double> y{30, 10, 20, 11, -50};
        graph_plot::Sort(x, y);
        QCOMPARE(x, (std::vector<double>{-5, 1, 1, 2, 3}));
        QCOMPARE(y, (std::vector<double>{-50, 10, 11, 20, 30}));
    }

    // Sorting empty vectors raises vb::Error 9 rather than returning.
    void sortingNothingIsAnIndexError()
    {
        std::vector<double> x, y;
        try {
            graph_plot::Sort(x, y);
            QFAIL("no error");
        } catch (const vb::Error& e) {
            QCOMPARE(e.number(), 9);
        }
    }

    void sortsSixteenThousandRowsAtOnce()
    {
        // Reversed order is the worst case of an exchange sort.
        std::vector<double> x, y;
        // The values run from 16000 down to 0, which makes 16001 rows with y = x². After the sort,
        // index i must hold i and i², which shows that each y moved together with its x.
        for (int i = 16000; i >= 0; --i) {
            x.push_back(i);
            y.push_back(double(i) * i);
        }
        graph_plot::Sort(x, y);
        for (size_t i = 0; i < x.size(); ++i) {
            QCOMPARE(x[i], double(i));
            QCOMPARE(y[i], double(i) * double(i));
        }
    }
};

CALVORIN_LOGIC_TEST_MAIN(TestGraphPlot)
#include "tst_graph_plot.moc"
