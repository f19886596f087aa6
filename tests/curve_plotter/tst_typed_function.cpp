// The typed function: reading it from the display, its samples, its gaps at
// poles and where it has no value, and its entry.
#include "curve_plotter/logic/curve_entry.h"
#include "curve_plotter/logic/typed_function.h"
#include "support/logic_harness.h"

#include <cmath>

namespace {

// Every stroke's vertices and every lone point of the list.
QList<QList<QPointF>> typedStrokes(const DisplayList& list)
{
    // Flattens the list so every vertex can be checked alike: a Point item holding n dots gives n
    // one-point strokes, and any other item gives one stroke of its points in their order.
    QList<QList<QPointF>> out;
    for (const DisplayItem& item : list.items) {
        if (item.kind == DisplayItem::Kind::Point) {
            for (const QPointF& dot : item.points)
                out << QList<QPointF>{dot};
        } else {
            out << item.points;
        }
    }
    return out;
}

} // namespace

class TestTypedFunction : public QObject {
    Q_OBJECT
private slots:
    // Each test starts from fresh logic state, so no row depends on what an earlier one left
    // behind.
    void init() { calvorin::test::freshLogic(); }

    void fromDisplay_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("function");
        // The rows expect everything up to and including the equals sign to be dropped, with the
        // blanks around it, whether or not a y comes first; a text with no equals sign comes back
        // whole.
        QTest::newRow("prompt") << "y = sin(x)+x^2" << "sin(x)+x^2";
        QTest::newRow("no blank") << "y=sin(x)" << "sin(x)";
        QTest::newRow("blanks") << "  y  =   x  " << "x";
        QTest::newRow("no y") << "x^2" << "x^2";
        QTest::newRow("only equals") << "= x^2" << "x^2";
    }
    void fromDisplay()
    {
        QFETCH(QString, display);
        QFETCH(QString, function);
        QCOMPARE(TypedFunctionFromDisplay(display), function);
    }

    // A second separator is refused in the number being typed only.
    void separatorPerNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("taken");
        // Here start is the caret and length the selection; taken tells whether the number under
        // the caret already has a separator. In "y =0,5*x+1" the caret at 10 follows the final 1,
        // and the comma belongs to 0,5, so a comma may still be typed.
        QTest::newRow("second number") << "y =0,5*x+1" << 10 << 0 << false;
        QTest::newRow("same number") << "y =0,5*x+1,5" << 12 << 0 << true;
        QTest::newRow("after an operator") << "y =0,5*" << 7 << 0 << false;
        QTest::newRow("in the number's middle") << "y =12,5" << 4 << 0 << true;
        QTest::newRow("before the number") << "y =x+,5" << 5 << 0 << true;
        // A point counts as a separator just as a comma does.
        QTest::newRow("point typed before") << "y =2.5" << 6 << 0 << true;
        QTest::newRow("prompt's mark selected") << "y =?" << 3 << 1 << false;
        // Start 4 and length 2 select ",5", so typing replaces the only comma and a new one is
        // allowed.
        QTest::newRow("selection holds the separator") << "y =1,5" << 4 << 2 << false;
        QTest::newRow("empty") << "" << 0 << 0 << false;
    }
    void separatorPerNumber()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(bool, taken);
        QCOMPARE(TypedNumberHasSeparator(text, start, length), taken);
    }

    void samplesOnTheFunction_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::newRow("square") << "x^2" << -5.0 << 5.0;
        QTest::newRow("logarithm") << "ln(x)" << 0.0 << 25.0;
        QTest::newRow("exponential") << "exp(x)" << -25.0 << 3.22;
        QTest::newRow("decimal comma") << "0,5*x" << -25.0 << 25.0;
    }
    void samplesOnTheFunction()
    {
        QFETCH(QString, function);
        QFETCH(double, from);
        QFETCH(double, to);
        // Every vertex must lie inside the window and within the row's x bounds.
        const PlotWindow w = PlotWindow::OfUnits(50);
        DisplayList list;
        // The call returns true when the function could be drawn.
        QVERIFY(DrawTypedFunction(list, w, function, 1, 1, kCurveColour));
        QVERIFY(!list.items.empty());
        double evaluated = 0;
        for (const QList<QPointF>& s : typedStrokes(list))
            for (const QPointF& p : s) {
                QVERIFY(p.x() >= from - 1e-9 && p.x() <= to + 1e-9);
                QVERIFY(w.contains(p.x(), p.y()));
                // The reference value is computed from the vertex's own x, so each y must be the
                // function's exact value there and not merely close to the curve; the
                // decimal-comma row is checked against 0.5 times x.
                if (function == "x^2")
                    evaluated = p.x() * p.x();
                else if (function == "ln(x)")
                    evaluated = std::log(p.x());
                else if (function == "exp(x)")
                    evaluated = std::exp(p.x());
                else
                    evaluated = 0.5 * p.x();
                QVERIFY(qAbs(p.y() - evaluated) < 1e-9);
            }
    }

    void gapsAtPoles_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<int>("units");
        QTest::addColumn<QList<double>>("poles");
        QTest::newRow("x/(x-2)") << "x/(x-2)" << 50 << QList<double>{2};
        QTest::newRow("1/(x-2)^2") << "1/(x-2)^2" << 50 << QList<double>{2};
        QTest::newRow("tan at 1000 units") << "tan(x)" << 1000 << QList<double>{};
    }
    void gapsAtPoles()
    {
        QFETCH(QString, function);
        QFETCH(int, units);
        QFETCH(QList<double>, poles);
        const PlotWindow w = PlotWindow::OfUnits(units);
        // The poles of tan are π/2 plus kπ, kept only when their size is under units/2. At 1000
        // units that bound is 500, and since 160π plus π/2 is about 504, k from -160 to 160
        // reaches every pole in range.
        if (function == "tan(x)")
            for (int k = -160; k <= 160; ++k)
                if (qAbs(M_PI / 2 + k * M_PI) < units / 2.0)
                    poles << M_PI / 2 + k * M_PI;
        DisplayList list;
        QVERIFY(DrawTypedFunction(list, w, function, 1, 1, kCurveColour));
        // A stroke crosses a pole when two consecutive vertices lie strictly on either side of it.
        for (const QList<QPointF>& s : typedStrokes(list))
            for (int i = 1; i < s.size(); ++i)
                for (double pole : poles)
                    // No stroke crosses a pole.
                    QVERIFY(!(s[i - 1].x() < pole && s[i].x() > pole));
        // A stroke on each side of every pole.
        QVERIFY(list.items.size() >= size_t(poles.size()) + 1);
    }

    void syntaxErrorDrawsNothing()
    {
        DisplayList list;
        // An unbalanced parenthesis makes the call return false and leaves the list empty.
        QVERIFY(!DrawTypedFunction(list, PlotWindow::OfUnits(50), "sin(x", 1, 1, kCurveColour));
        QVERIFY(list.items.empty());
        // The message breaks its lines with \r and repeats the typed text after "y = ".
        QCOMPARE(TypedFunctionSyntaxMessage("sin(x"),
                 QStringLiteral("Impossible de tracer la courbe de la fonction :\ry = sin(x\rVérifiez la syntaxe"));
    }
};

CALVORIN_LOGIC_TEST_MAIN(TestTypedFunction)
#include "tst_typed_function.moc"
