// A formula laid on lines of a given width, broken between its terms.
#include "support/logic_harness.h"
#include "core/formula_lines.h"

namespace {

// Every character one unit wide: a room of n holds n characters.
double characters(const QString& text)
{
    // Width is the QString length, so each line's room in these rows is a plain count of
    // characters and the expected lines can be checked by counting.
    return double(text.size());
}

} // namespace

class tst_FormulaLines : public QObject {
    Q_OBJECT
private slots:
    void lines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("room");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("a formula that fits stays one line")
            << "x^3-2*x" << 7.0 << QStringList{"x^3-2*x"};
        QTest::newRow("no text, no line") << "" << 10.0 << QStringList{};
        // "x^3-2*x^2" is exactly 9 characters, so the first line ends there and the break falls
        // before the "+", which starts the second line.
        QTest::newRow("lines filled as far as they go, broken before an operator")
            << "x^3-2*x^2+5*x-7" << 9.0 << QStringList{"x^3-2*x^2", "+5*x-7"};
        QTest::newRow("the example of a long function")
            << "x^3-2*x^2+5*x-7+sin(x)*cos(x)+sqr(x*x+1)-abs(x-3)" << 22.0
            << QStringList{"x^3-2*x^2+5*x-7+sin(x)", "*cos(x)+sqr(x*x+1)", "-abs(x-3)"};
        // The whole text is 10 characters against a room of 9, and "+abs(x-3)" is exactly 9, so
        // the bracket moves whole to the second line instead of being cut.
        QTest::newRow("a bracket goes whole to the next line rather than broken")
            << "x+abs(x-3)" << 9.0 << QStringList{"x", "+abs(x-3)"};
        // Here "+abs(x-3)" is 9 characters against a room of 8, so moving it whole cannot work and
        // the break falls before the "-" inside the bracket.
        QTest::newRow("a bracket wider than a line breaks inside it")
            << "2*x+abs(x-3)" << 8.0 << QStringList{"2*x", "+abs(x", "-3)"};
        QTest::newRow("a number is never cut while a line can hold it")
            << "12345,678*x^2+98765,4321*x" << 14.0 << QStringList{"12345,678*x^2", "+98765,4321*x"};
        QTest::newRow("an exponent keeps its sign")
            << "1,5E-07*x+2,5E+12" << 10.0 << QStringList{"1,5E-07*x", "+2,5E+12"};
        QTest::newRow("a sign keeps its number") << "2*(-3)-x" << 6.0 << QStringList{"2*(-3)", "-x"};
        QTest::newRow("a leading minus stays with its term") << "-x^3+1" << 4.0 << QStringList{"-x^3", "+1"};
        // The room of 10 cannot hold all 18 characters; the line breaks at the blank, and the
        // blank belongs to neither line.
        QTest::newRow("after a blank, the blank dropped")
            << "y=(2x+1) Cos(3x+4)" << 10.0 << QStringList{"y=(2x+1)", "Cos(3x+4)"};
        QTest::newRow("a comparison is not split") << "x<=3" << 3.0 << QStringList{"x", "<=3"};
        // With no operator inside the first 5 characters, the twelve digits are cut every 5:
        // "12345", "67890", then "12*x", which is 4 long and fits.
        QTest::newRow("a term wider than a line is cut where the line is full")
            << "123456789012*x" << 5.0 << QStringList{"12345", "67890", "12*x"};
        // A room of 0 still gives one character per line, which is why lines() checks each line
        // against max(room, 1).
        QTest::newRow("a line holds at least one character")
            << "abc" << 0.0 << QStringList{"a", "b", "c"};
    }
    void lines()
    {
        QFETCH(QString, text);
        QFETCH(double, room);
        QFETCH(QStringList, expected);
        // The width function is passed in, so the breaking depends only on the measure it returns
        // and not on any font.
        const QStringList lines = FormulaLines(text, room, characters);
        QCOMPARE(lines, expected);
        // Besides matching the expected rows, each line must fit its room, or 1 when the room is
        // below 1.
        for (const QString& line : lines)
            QVERIFY2(line.size() <= std::max(room, 1.0), qPrintable(line));
    }

    // Whatever the room, the lines put together give back the text (less the
    // blanks at the breaks).
    void linesKeepEveryCharacter()
    {
        const QString text = QStringLiteral("x^3-12345,678*x^2+98765,4321*x-100000*sin(x)+55555*cos(x) - 7");
        // Every room from 1 up to the text's length is tried, so breaks inside numbers, brackets
        // and terms are all covered.
        for (double room = 1; room <= text.size(); ++room) {
            QString joined = FormulaLines(text, room, characters).join(QString());
            // Blanks are removed from both sides because a blank at a break is dropped, as the Cos
            // row in lines_data shows.
            QCOMPARE(joined.remove(QLatin1Char(' ')), QString(text).remove(QLatin1Char(' ')));
        }
    }
};

CALVORIN_LOGIC_TEST_MAIN(tst_FormulaLines)
#include "tst_formula_lines.moc"
