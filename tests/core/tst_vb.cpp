// The value rules: number texts, conversions, Val, 1-based strings, integer division.
#include "support/logic_harness.h"
#include "core/vb.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>

// Qt Test runs each private slot as a test; every name_data slot fills the table that the slot of
// the same name reads one row at a time with QFETCH.
class tst_Vb : public QObject {
    Q_OBJECT
private slots:
    void numberText_data();
    void numberText();
    void numberTextFollowsLocale();
    void numberTextWhateverTheCLibraryLocale();
    void textToDouble_data();
    void textToDouble();
    void textToInt16_data();
    void textToInt16();
    void textToInt32KeepsTargetOutOfRange();
    void val_data();
    void val();
    void valOverflow_data();
    void valOverflow();
    void numberTextReadsBack_data();
    void numberTextReadsBack();
    void inStr();
    void intDivAndMod_data();
    void intDivAndMod();
    void intDivFailures_data();
    void intDivFailures();
    void errorReport();
};

void tst_Vb::numberText_data()
{
    // The rows fix the format: at most 15 significant digits, no trailing zeros, no grouping, a
    // comma separator, plain form from 1e-4 up to below 1e15, and E form elsewhere with a signed
    // exponent of at least two digits.
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("minus zero is plain 0") << -0.0 << "0";
    QTest::newRow("integer") << 42.0 << "42";
    QTest::newRow("negative decimal") << -2.5 << "-2,5";
    // 0.1 + 0.2 is 0.30000000000000004 as a double; kept to 15 digits the tail drops and the text
    // is 0,3.
    QTest::newRow("0.1+0.2 shows 15 digits") << 0.1 + 0.2 << "0,3";
    QTest::newRow("one third") << 1.0 / 3.0 << "0,333333333333333";
    QTest::newRow("two thirds rounds the 15th digit") << 2.0 / 3.0 << "0,666666666666667";
    QTest::newRow("no trailing zeros") << 12.30 << "12,3";
    QTest::newRow("largest plain number") << 999999999999999.0 << "999999999999999";
    QTest::newRow("1e15 goes to E form") << 1e15 << "1E+15";
    // The plain limit is judged after rounding: 999999999999999.9 at 15 digits becomes
    // 1000000000000000, so it takes the E form.
    QTest::newRow("rounding to 1e15") << 999999999999999.9 << "1E+15";
    // 1,23456789012345|678 keeps 15 digits and the dropped 678 rounds the last 5 up to 6.
    QTest::newRow("long integer keeps 15 digits") << 123456789012345678.0 << "1,23456789012346E+17";
    QTest::newRow("0.0001 stays plain") << 0.0001 << "0,0001";
    QTest::newRow("1e-5 goes to E form") << 1e-5 << "1E-05";
    QTest::newRow("small with mantissa") << -1.25e-7 << "-1,25E-07";
    QTest::newRow("three-digit exponent") << 1e100 << "1E+100";
    QTest::newRow("large negative") << -1.5e20 << "-1,5E+20";
    QTest::newRow("no grouping") << 1234567.0 << "1234567";
}

void tst_Vb::numberText()
{
    QFETCH(double, x);
    QFETCH(QString, expected);
    QCOMPARE(vb::NumberText(x), expected);
}

void tst_Vb::numberTextFollowsLocale()
{
    // With US English as the default QLocale the point appears, which shows the separator comes
    // from QLocale's default.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString english = vb::NumberText(1234.5);
    const QString englishE = vb::NumberText(1.5e-6);
    // French is put back before any QCOMPARE, since a failing QCOMPARE returns from the slot and
    // would leave English for the later tests.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QCOMPARE(english, QStringLiteral("1234.5"));
    QCOMPARE(englishE, QStringLiteral("1.5E-06"));
    QCOMPARE(vb::NumberText(1234.5), QStringLiteral("1234,5"));
}

// On a French system the C library writes numbers with a comma (QApplication
// takes the system's locale for it): the program's numbers must not change.
void tst_Vb::numberTextWhateverTheCLibraryLocale()
{
    // The compiled locale lives in this directory, which is removed when the slot returns.
    QTemporaryDir locales;
    QVERIFY(locales.isValid());
    const QString localedef = QStandardPaths::findExecutable(QStringLiteral("localedef"));
    if (localedef.isEmpty())
        QSKIP("localedef is needed to make a locale of the C library");
    // A locale of the C library that writes its numbers with a comma, as
    // fr_FR does, made in a moment: the other categories are the POSIX ones.
    QFile source(locales.filePath(QStringLiteral("comma.src")));
    QVERIFY(source.open(QIODevice::WriteOnly));
    // Only LC_NUMERIC differs from POSIX: a comma as decimal point, with no thousands separator
    // and no grouping.
    source.write("LC_NUMERIC\ndecimal_point \"<U002C>\"\nthousands_sep \"\"\ngrouping -1\nEND LC_NUMERIC\n");
    for (const char* category : {"LC_CTYPE", "LC_TIME", "LC_COLLATE", "LC_MONETARY", "LC_MESSAGES"})
        source.write(QByteArray(category) + "\ncopy \"POSIX\"\nEND " + category + "\n");
    source.close();
    QProcess make;
    // -c makes localedef write its output even after warnings; the exit code is not checked,
    // because the setlocale call below shows whether the locale can be used.
    make.start(localedef, {QStringLiteral("-c"), QStringLiteral("-i"), source.fileName(), QStringLiteral("-f"),
                           QStringLiteral("ANSI_X3.4-1968"), locales.filePath(QStringLiteral("comma"))});
    QVERIFY(make.waitForFinished(60000));
    // isNull tells an unset LOCPATH from an empty one, so the restore below puts back exactly what
    // was there.
    const QByteArray previousPath = qgetenv("LOCPATH");
    // glibc searches the LOCPATH directories for locale names, so "comma" finds the locale just
    // built.
    qputenv("LOCPATH", QFile::encodeName(locales.path()));
    // Outcomes are stored and checked only after the C locale and LOCPATH are restored, so a
    // failed check cannot leave them changed for later tests.
    const bool comma = std::setlocale(LC_NUMERIC, "comma") != nullptr;
    char written[16];
    // This shows the C library itself now writes 1,5, so the NumberText results below are really
    // taken under a comma locale.
    std::snprintf(written, sizeof written, "%.1f", 1.5);
    const QString underComma[] = {vb::NumberText(1234.5), vb::NumberText(-1.25e-7), vb::NumberText(1.5e20),
                                vb::NumberText(0.001)};
    std::setlocale(LC_NUMERIC, "C");
    if (previousPath.isNull())
        qunsetenv("LOCPATH");
    else
        qputenv("LOCPATH", previousPath);
    QVERIFY2(comma, "the comma locale of the C library could not be made");
    QCOMPARE(QString::fromLatin1(written), QStringLiteral("1,5")); // the C library did write a comma
    QCOMPARE(underComma[0], QStringLiteral("1234,5"));
    QCOMPARE(underComma[1], QStringLiteral("-1,25E-07"));
    QCOMPARE(underComma[2], QStringLiteral("1,5E+20"));
    QCOMPARE(underComma[3], QStringLiteral("0,001"));
}

void tst_Vb::textToDouble_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("integer") << "12" << true << 12.0;
    // TextToDouble reads the French form: comma separator, blanks around, an optional sign and
    // exponent; a point, a second comma or an inner blank makes it fail.
    QTest::newRow("comma decimal") << "1,5" << true << 1.5;
    QTest::newRow("blanks around") << "  -3,25 " << true << -3.25;
    QTest::newRow("plus sign") << "+7" << true << 7.0;
    QTest::newRow("leading comma") << ",5" << true << 0.5;
    QTest::newRow("final comma") << "5," << true << 5.0;
    QTest::newRow("exponent") << "1,5E+3" << true << 1500.0;
    QTest::newRow("point is not the French separator") << "1.5" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("sign alone") << "-" << false << 0.0;
    QTest::newRow("letters") << "12a" << false << 0.0;
    QTest::newRow("two commas") << "1,2,3" << false << 0.0;
    QTest::newRow("blank inside") << "- 5" << false << 0.0;
    // 1E400 is beyond the range of a double, so it fails instead of giving infinity.
    QTest::newRow("overflowing exponent") << "1E400" << false << 0.0;
}

void tst_Vb::textToDouble()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    // The -99 sentinel shows that a failed read leaves the target unchanged.
    double x = -99;
    QCOMPARE(vb::TextToDouble(text, x), ok);
    QCOMPARE(x, ok ? value : -99.0);
    if (!ok) {
        // CDbl throws vb::Error on exactly the texts that TextToDouble refuses.
        QVERIFY_THROWS_EXCEPTION(vb::Error, vb::CDbl(text));
    }
}

void tst_Vb::textToInt16_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected"); // -99 means unchanged
    QTest::newRow("plain") << "7" << 7;
    QTest::newRow("blanks") << " 7 " << 7;
    // Halves round to even: 2,5 gives 2, 3,5 gives 4 and -2,5 gives -2.
    QTest::newRow("half to even down") << "2,5" << 2;
    QTest::newRow("half to even up") << "3,5" << 4;
    QTest::newRow("negative half to even") << "-2,5" << -2;
    QTest::newRow("fraction rounds") << "6,6" << 7;
    QTest::newRow("upper bound") << "32767" << 32767;
    QTest::newRow("lower bound") << "-32768" << -32768;
    QTest::newRow("above range leaves target") << "32768" << -99;
    // The range is checked after rounding: 32767,5 rounds to 32768, which is outside qint16.
    QTest::newRow("rounds above range") << "32767,5" << -99;
    QTest::newRow("letters leave target") << "abc" << -99;
    QTest::newRow("empty leaves target") << "" << -99;
}

void tst_Vb::textToInt16()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    qint16 target = -99;
    const bool ok = vb::TextToInt16(text, target);
    QCOMPARE(int(target), expected);
    // Success is inferred from the expected value, so no row may expect a real -99.
    QCOMPARE(ok, expected != -99);
}

void tst_Vb::textToInt32KeepsTargetOutOfRange()
{
    qint32 target = 5;
    QVERIFY(vb::TextToInt32(QStringLiteral("2147483647"), target));
    QCOMPARE(target, 2147483647);
    // 2147483648 is one above the qint32 maximum, so the call fails and the earlier 2147483647
    // stays.
    QVERIFY(!vb::TextToInt32(QStringLiteral("2147483648"), target));
    QCOMPARE(target, 2147483647);
    QVERIFY_THROWS_EXCEPTION(vb::Error, vb::CLng(3e9));
    // CInt rounds halves to even as well: -0.5 gives 0 and 1.5 gives 2.
    QCOMPARE(vb::CInt(-0.5), qint16(0));
    QCOMPARE(vb::CInt(1.5), qint16(2));
}

void tst_Vb::val_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("leading number") << "12abc" << 12.0;
    // Val reads a point separator, skips blanks anywhere, stops at the first character that cannot
    // continue a number and gives 0 when there is no number at all.
    QTest::newRow("blanks skipped inside") << " 1 2 3" << 123.0;
    QTest::newRow("point is the separator") << "1.5" << 1.5;
    QTest::newRow("comma stops") << "1,5" << 1.0;
    QTest::newRow("exponent") << "1.5E3" << 1500.0;
    QTest::newRow("negative") << "-7x" << -7.0;
    QTest::newRow("no number") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("exponent without digits ignored") << "2e" << 2.0;
    QTest::newRow("plus sign") << "+5" << 5.0;
    QTest::newRow("point first") << ".5" << 0.5;
    QTest::newRow("largest double") << "1.7976931348623157e308" << std::numeric_limits<double>::max();
    // Values too small for a double give 0 with no error, unlike the overflows in valOverflow.
    QTest::newRow("too small for a double is 0") << "1e-400" << 0.0;
    QTest::newRow("too small, many zeros") << ("0." + QString(400, '0') + "1") << 0.0;
    QTest::newRow("negative too small is 0") << "-2.5e-999" << 0.0;
}

void tst_Vb::valOverflow_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("1e309") << "1e309";
    QTest::newRow("1 and 309 zeros") << ("1" + QString(309, '0'));
    QTest::newRow("negative") << "-1e309";
    QTest::newRow("just above the largest double") << "1.8e308";
    // 0.001e312 equals 1e309: overflow depends on the value, not on the written exponent alone.
    QTest::newRow("zeros after the point then a huge exponent") << "0.001e312";
    // An exponent of thirty nines must still report overflow.
    QTest::newRow("exponent of thirty digits") << ("1e" + QString(30, '9'));
}

void tst_Vb::valOverflow()
{
    QFETCH(QString, text);
    try {
        vb::Val(text);
        // This is reached only when Val returns without throwing.
        QFAIL("no overflow");
    } catch (const vb::Error& e) {
        QCOMPARE(e.number(), int(vb::ErrOverflow));
        QCOMPARE(e.description(), QStringLiteral("Dépassement de capacité"));
    }
}

// Every number the program writes reads back as a number, the largest ones
// included.
void tst_Vb::numberTextReadsBack_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("text");
    const double max = std::numeric_limits<double>::max();
    // Rounding the maximum 1.7976931348623157e308 up would give 1,79769313486232E+308, which is
    // too large to read back; the expected text is rounded down instead.
    QTest::newRow("largest double") << max << "1,79769313486231E+308";
    QTest::newRow("most negative double") << -max << "-1,79769313486231E+308";
    QTest::newRow("just under the largest") << std::nextafter(max, 0.0) << "1,79769313486231E+308";
    QTest::newRow("largest that rounds down") << 1.79769313486231e308 << "1,79769313486231E+308";
    QTest::newRow("other 308 exponents round as ever") << 1.2345678901234567e308 << "1,23456789012346E+308";
    // 2.2250738585072014e-308 at 15 digits is 2,22507385850720, and its trailing zero is dropped.
    QTest::newRow("smallest normal") << std::numeric_limits<double>::min() << "2,2250738585072E-308";
    QTest::newRow("one third") << 1.0 / 3.0 << "0,333333333333333";
}

void tst_Vb::numberTextReadsBack()
{
    QFETCH(double, x);
    QFETCH(QString, text);
    QCOMPARE(vb::NumberText(x), text);
    double back = 0;
    QVERIFY(vb::TextToDouble(text, back));
    // Each text is checked to read back within a relative 1e-14; the maximum rounded down is about
    // 3e-15 away.
    QVERIFY(std::fabs(back - x) <= std::fabs(x) * 1e-14);
}

void tst_Vb::val()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(vb::Val(text), expected);
}

void tst_Vb::inStr()
{
    // InStr takes a 1-based start position and returns a 1-based position, or 0 when the text is
    // not found.
    QCOMPARE(vb::InStr(1, QStringLiteral("abcabc"), QStringLiteral("c")), 3);
    QCOMPARE(vb::InStr(4, QStringLiteral("abcabc"), QStringLiteral("c")), 6);
    QCOMPARE(vb::InStr(1, QStringLiteral("abc"), QStringLiteral("x")), 0);
    // An empty search text is found at the start position itself.
    QCOMPARE(vb::InStr(2, QStringLiteral("abc"), QString()), 2);
    // A start beyond the end of the text gives 0.
    QCOMPARE(vb::InStr(5, QStringLiteral("abc"), QStringLiteral("a")), 0);
}

void tst_Vb::intDivAndMod_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<qint64>("quotient");
    QTest::addColumn<qint64>("remainder");
    QTest::newRow("17 by 5") << 17.0 << 5.0 << qint64(3) << qint64(2);
    // The quotient truncates toward zero and the remainder takes the dividend's sign: -7 by 2
    // gives -3 and -1, 7 by -2 gives -3 and 1.
    QTest::newRow("negative dividend truncates") << -7.0 << 2.0 << qint64(-3) << qint64(-1);
    QTest::newRow("negative divisor") << 7.0 << -2.0 << qint64(-3) << qint64(1);
    // Operands are rounded half to even first: 5,5 becomes 6, so 6 by 2 gives 3 and 0.
    QTest::newRow("operands rounded half to even") << 5.5 << 2.0 << qint64(3) << qint64(0);
    QTest::newRow("4,5 rounds to 4") << 4.5 << 2.0 << qint64(2) << qint64(0);
    // Operands wider than 16 bits are accepted: 70000 = 1 × 35001 + 34999.
    QTest::newRow("beyond 16 bits") << 70000.0 << 35001.0 << qint64(1) << qint64(34999);
}

void tst_Vb::intDivAndMod()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(qint64, quotient);
    QFETCH(qint64, remainder);
    QCOMPARE(vb::IntDiv(a, b), quotient);
    QCOMPARE(vb::Mod(a, b), remainder);
}

void tst_Vb::intDivFailures_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<int>("number");
    QTest::newRow("zero divisor") << 5.0 << 0.0 << 11;
    // 0.4 rounds to a divisor of 0, so it fails with the same number 11 as a real zero.
    QTest::newRow("divisor rounds to zero") << 5.0 << 0.4 << 11;
    // 3e9 is outside the 32-bit range, which fails with number 6.
    QTest::newRow("dividend beyond 32 bits") << 3e9 << 2.0 << 6;
}

void tst_Vb::intDivFailures()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(int, number);
    // Each row is checked against both IntDiv and Mod.
    for (auto op : {&vb::IntDiv, &vb::Mod}) {
        try {
            op(a, b);
            QFAIL("no failure raised");
        } catch (const vb::Error& e) {
            QCOMPARE(e.number(), number);
            QVERIFY(!e.description().isEmpty());
        }
    }
}

void tst_Vb::errorReport()
{
    const vb::Error e(vb::ErrDivisionByZero);
    QCOMPARE(e.description(), QStringLiteral("Division par zéro"));
    // ErrorReport joins the message, the error number and the description with carriage returns.
    QCOMPARE(vb::ErrorReport(QStringLiteral("Impossible de calculer."), e),
             QStringLiteral("Impossible de calculer.\rErreur n°. 11\rDescription: Division par zéro"));
    QCOMPARE(vb::Error(vb::ErrOverflow).description(), QStringLiteral("Dépassement de capacité"));
}

CALVORIN_LOGIC_TEST_MAIN(tst_Vb)
#include "tst_vb.moc"
