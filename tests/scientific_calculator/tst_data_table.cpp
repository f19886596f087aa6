// The data table's arithmetic: the generator's count and its rounding, the
// refusals at OK in their order, the live count, the texts of generated values
// and the sort of a series by x.
#include "support/logic_harness.h"

#include "scientific_calculator/logic/data_table.h"

#include <limits>

class TestDataTable : public QObject {
    Q_OBJECT
private slots:
    void init() { calvorin::test::freshLogic(); }

    // The count is (end - start) / step, rounded half to even. For example 10 / 4 = 2.5 gives 2, 3
    // / 2 = 1.5 gives 2 and 10 / 6 = 1.67 gives 2. A negative step still counts, giving -10.
    void seriesCountRoundsHalfToEven_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        QTest::addColumn<double>("step");
        QTest::addColumn<bool>("formed");
        QTest::addColumn<int>("count");
        QTest::newRow("whole") << 0.0 << 10.0 << 1.0 << true << 10;
        QTest::newRow("by three") << 0.0 << 10.0 << 3.0 << true << 3;
        QTest::newRow("half down to even") << 0.0 << 10.0 << 4.0 << true << 2;
        QTest::newRow("half up to even") << 0.0 << 3.0 << 2.0 << true << 2;
        QTest::newRow("1.67 to 2") << 0.0 << 10.0 << 6.0 << true << 2;
        QTest::newRow("tenths") << 0.0 << 1.0 << 0.1 << true << 10;
        QTest::newRow("negative step") << 0.0 << 10.0 << -1.0 << true << -10;
        // A zero step, or a count that doesn't fit in 32 bits, fails. 2147483647 is the largest
        // count that still succeeds.
        QTest::newRow("zero step") << 0.0 << 10.0 << 0.0 << false << 0;
        QTest::newRow("zero over zero") << 5.0 << 5.0 << 0.0 << false << 0;
        QTest::newRow("beyond 32 bits") << 0.0 << 3e9 << 1.0 << false << 0;
        QTest::newRow("last 32-bit count") << 0.0 << 2147483647.0 << 1.0 << true << 2147483647;
    }
    void seriesCountRoundsHalfToEven()
    {
        QFETCH(double, start);
        QFETCH(double, end);
        QFETCH(double, step);
        QFETCH(bool, formed);
        QFETCH(int, count);
        // This sentinel shows that a failed count leaves n untouched.
        qint32 n = -12345;
        QCOMPARE(SeriesCount(start, end, step, n), formed);
        QCOMPARE(n, formed ? count : -12345);
    }

    void countLabelWhileTyping_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("label");
        // The label reads "N valeurs" with the decimal comma. Any fault, such as an empty field, a
        // point, a reversed order, a zero or negative step, or a count too wide, gives an empty
        // label instead of a message.
        QTest::newRow("ten") << "0" << "10" << "1" << "10 valeurs";
        QTest::newRow("comma step") << "0" << "1" << "0,1" << "10 valeurs";
        QTest::newRow("equal ends") << "5" << "5" << "1" << "0 valeurs";
        QTest::newRow("empty step") << "0" << "10" << "" << "";
        QTest::newRow("point is no number in French") << "0" << "1" << "0.1" << "";
        QTest::newRow("end below start") << "10" << "0" << "1" << "";
        QTest::newRow("zero step") << "0" << "10" << "0" << "";
        QTest::newRow("negative step") << "0" << "10" << "-1" << "";
        QTest::newRow("minus inside") << "0" << "1-0" << "1" << "";
        QTest::newRow("count too wide") << "0" << "30000000000" << "1" << "";
    }
    void countLabelWhileTyping()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, step);
        QFETCH(QString, label);
        QCOMPARE(SeriesCountLabel(start, end, step), label);
    }

    void checksAtOkInOrder_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("count");
        const QString three = QStringLiteral("Vous devez saisir les trois valeurs.");
        const QString numbers = QStringLiteral("Vous devez saisir seulement des nombres.");
        const QString order = QStringLiteral("La valeur de départ doit être inférieure à la valeur finale.");
        const QString positive = QStringLiteral("L'incrémentation doit être positive.");
        const QString many = QStringLiteral("Le nombre de valeurs à générer ne doit pas dépasser 16000.");
        // The checks run in a fixed order: missing fields, then non-numbers, then the order of the
        // ends, then the sign of the step, then the count.
        QTest::newRow("ok") << "0" << "10" << "1" << "" << 10;
        // "a" is also not a number, but the empty end field is reported first.
        QTest::newRow("empty before not a number") << "a" << "" << "1" << three << 0;
        QTest::newRow("not a number") << "0" << "1-" << "1" << numbers << 0;
        QTest::newRow("equal ends") << "5" << "5" << "1" << order << 0;
        // Both the order and the step are wrong here, and the order is reported because it is
        // checked first.
        QTest::newRow("order before the step") << "10" << "0" << "0" << order << 0;
        QTest::newRow("zero step") << "0" << "10" << "0" << positive << 0;
        QTest::newRow("negative step") << "0" << "10" << "-1" << positive << 0;
        // A count of 16000 is accepted and 16001 is refused.
        QTest::newRow("16000 steps") << "0" << "16000" << "1" << "" << 16000;
        QTest::newRow("16001 steps") << "0" << "16001" << "1" << many << 0;
        // Counts too wide for 32 bits, whether from a huge end or a tiny step, get the same 16000
        // message.
        QTest::newRow("beyond 32 bits") << "0" << "1E+300" << "1" << many << 0;
        QTest::newRow("tiny step") << "0" << "1" << "1E-300" << many << 0;
    }
    void checksAtOkInOrder()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, step);
        QFETCH(QString, message);
        QFETCH(int, count);
        // These sentinels let the failing rows show that n was left untouched.
        double a = -1, b = -1, s = -1;
        qint32 n = -1;
        QCOMPARE(CheckSeries(start, end, step, a, b, s, n), message);
        if (message.isEmpty()) {
            QCOMPARE(n, count);
            QCOMPARE(a, start.toDouble());
            QCOMPARE(b, end.toDouble());
            QCOMPARE(s, step.toDouble());
        } else {
            QCOMPARE(n, -1);
        }
    }

    void generatedValueTexts_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // Texts use the decimal comma, whole values end in a bare comma, and values are rounded to
        // nine decimals. Noise such as 0.1 * 3 disappears, and -1e-12 becomes "0," without a sign.
        QTest::newRow("whole") << 1.0 << "1,";
        QTest::newRow("zero") << 0.0 << "0,";
        QTest::newRow("noise of 0.1 * 3") << 0.1 * 3 << "0,3";
        QTest::newRow("below one") << 0.25 << "0,25";
        QTest::newRow("negative") << -2.5 << "-2,5";
        QTest::newRow("negative whole") << -2.0 << "-2,";
        QTest::newRow("nine digits") << 1.123456789 << "1,123456789";
        QTest::newRow("rounded at nine") << 1.1234567896 << "1,12345679";
        QTest::newRow("rounds up to whole") << 2.9999999999 << "3,";
        QTest::newRow("tiny negative") << -1e-12 << "0,";
        QTest::newRow("large") << 16000.0 << "16000,";
    }
    void generatedValueTexts()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(SeriesValueText(value), text);
    }

    void sortKeepsPairsAndOrderOfEqualX()
    {
        std::vector<double> x{3, 1, 2, 1, -5, 2};
        std::vector<double> y{30, 10, 20, 11, -50, 21};
        // The sort keeps each y with its x and keeps equal x in their order: 1 stays with 10
        // before 11, and 2 stays with 20 before 21.
        SortPoints(x, y);
        QCOMPARE(x, (std::vector<double>{-5, 1, 1, 2, 2, 3}));
        QCOMPARE(y, (std::vector<double>{-50, 10, 11, 20, 21, 30}));
    }

    void sortOfEmptyAndLongSeries()
    {
        std::vector<double> x, y;
        SortPoints(x, y);
        QVERIFY(x.empty());
        const int count = 16001;
        // The x values run down from 16001 to 1 while y counts up. After sorting, x[i] is i + 1
        // and y[i] is 16000 - i.
        for (int i = 0; i < count; ++i) {
            x.push_back(double(count - i));
            y.push_back(double(i));
        }
        SortPoints(x, y);
        for (int i = 0; i < count; ++i) {
            QCOMPARE(x[i], double(i + 1));
            QCOMPARE(y[i], double(count - 1 - i));
        }
    }
};

CALVORIN_LOGIC_TEST_MAIN(TestDataTable)
#include "tst_data_table.moc"
