// The one reading of number text: the forms the program writes, read back
// by every box that takes numbers.
#include "support/logic_harness.h"
#include "core/number_reading.h"

class tst_NumberReading : public QObject {
    Q_OBJECT
private slots:
    void readNumberText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("decimal comma") << "1079,152" << true << 1079.152;
        QTest::newRow("point read as the comma") << "1079.152" << true << 1079.152;
        QTest::newRow("point and a zero") << "1.0" << true << 1.0;
        QTest::newRow("groups apart with a no-break space") << QString::fromUtf8("1\u00A0079,152") << true << 1079.152;
        QTest::newRow("groups apart with a blank") << "1 079,152" << true << 1079.152;
        QTest::newRow("groups apart with a narrow no-break space") << QString::fromUtf8("4\u202F800") << true << 4800.0;
        QTest::newRow("three groups") << QString::fromUtf8("1\u00A0000\u00A0000") << true << 1e6;
        QTest::newRow("minus sign of the rules") << QString::fromUtf8("\u22123,5") << true << -3.5;
        QTest::newRow("hyphen minus") << "-3,5" << true << -3.5;
        QTest::newRow("exponent form") << "1,5E+20" << true << 1.5e20;
        QTest::newRow("blanks around") << "  42 " << true << 42.0;
        QTest::newRow("letters after digits") << "12abc" << false << 0.0;
        QTest::newRow("two commas") << "1,2,3" << false << 0.0;
        QTest::newRow("a point and a comma") << "1.234,5" << false << 0.0;
        QTest::newRow("blank before the comma") << "1 ,5" << false << 0.0;
        QTest::newRow("two blanks between groups") << "4  800" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("sign alone") << "-" << false << 0.0;
    }
    void readNumberText()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        double x = -7;
        QCOMPARE(ReadNumberText(text, x), ok);
        QCOMPARE(x, ok ? value : -7.0);
    }

    void numberTextAsTyped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("typed"); // "-" for no number
        QTest::newRow("no-break space") << QString::fromUtf8("4\u00A0800") << "4800";
        QTest::newRow("blank") << "4 800" << "4800";
        QTest::newRow("point") << "1.5" << "1,5";
        QTest::newRow("minus sign") << QString::fromUtf8("\u2212 2") << "-";
        QTest::newRow("minus sign before digits") << QString::fromUtf8("\u22122") << "-2";
        QTest::newRow("letters") << "12abc" << "-";
        QTest::newRow("exponent") << "1,5E+20" << "1,5E+20";
    }
    void numberTextAsTyped()
    {
        QFETCH(QString, text);
        QFETCH(QString, typed);
        const std::optional<QString> got = NumberTextAsTyped(text);
        QCOMPARE(got.value_or(QStringLiteral("-")), typed);
    }

    void digitGroupsJoinedKeepsTheRest()
    {
        QCOMPARE(DigitGroupsJoined(QString::fromUtf8("4\u00A0800*x \u2212 1.5")), QStringLiteral("4800*x - 1.5"));
        QCOMPARE(DigitGroupsJoined(QStringLiteral("2 x")), QStringLiteral("2 x"));
    }
};

CALVORIN_LOGIC_TEST_MAIN(tst_NumberReading)
#include "tst_number_reading.moc"
