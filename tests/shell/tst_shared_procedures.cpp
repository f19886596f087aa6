// The shared procedures every window calls.
#include "support/harness.h"
#include "core/vb.h"
#include "core/shared_procedures.h"
#include "platform/window_procedures.h"
#include "core/shared_state.h"

#include <QLineEdit>

class tst_SharedProcedures : public QObject {
    Q_OBJECT
private slots:
    void init() { calvorin::test::freshProgram(); }
    void truncateDecimals_data();
    void truncateDecimals();
    void roundToNearest_data();
    void roundToNearest();
    void roundToNearestOverflowRaises();
    void isNumberText_data();
    void isNumberText();
    void isWhole_data();
    void isWhole();
    void containsText_data();
    void containsText();
    void maxOfTieReturnsFirst();
    void digitGroupBlanks_data();
    void digitGroupBlanks();
    void booleanText_data();
    void booleanText();
    void booleanTextRaisesForWords();
    void addBackslash_data();
    void addBackslash();
    void decimalSeparatorFollowsLocale();
    void pauseKeepsEventsRunning();
    void pauseTellsWhenItsWindowWasUnloaded();
    void selectAllTextSelectsWholeText();
    void playMediaFileHandsThePathOver();
};

void tst_SharedProcedures::truncateDecimals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");
    QTest::newRow("cut to two") << "3,14159" << 2 << "3,14";
    QTest::newRow("fewer decimals than count") << "-0,5" << 7 << "-0,5";
    QTest::newRow("exponent kept") << "1,23456789E+20" << 3 << "1,234E+20";
    QTest::newRow("small exponent untouched") << "1,2E-05" << 7 << "1,2E-05";
    QTest::newRow("no comma") << "42" << 2 << "42";
    QTest::newRow("zero decimals leaves no comma") << "12,5" << 0 << "12";
    QTest::newRow("zero decimals of a negative") << "-3,75" << 0 << "-3";
    QTest::newRow("zero decimals keeps the exponent") << "1,5E+20" << 0 << "1E+20";
    QTest::newRow("one decimal keeps the comma") << "12,5" << 1 << "12,5";
    QTest::newRow("point is not recognised") << "3.14159" << 2 << "3.14159";
    QTest::newRow("final comma does not count") << "12," << 2 << "12,";
    QTest::newRow("no rounding") << "0,999" << 2 << "0,99";
}

void tst_SharedProcedures::truncateDecimals()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(QString, expected);
    QCOMPARE(TruncateDecimals(text, count), expected);
}

void tst_SharedProcedures::roundToNearest_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("expected");
    QTest::newRow("half goes down") << 2.5 << 2;
    QTest::newRow("just above half goes up") << 2.51 << 3;
    QTest::newRow("negative half goes down") << -2.5 << -3;
    QTest::newRow("negative below half") << -2.4 << -2;
    QTest::newRow("zero point five") << 0.5 << 0;
    QTest::newRow("one point five") << 1.5 << 1;
    QTest::newRow("minus zero point five") << -0.5 << -1;
    QTest::newRow("a mark") << 16.67 << 17;
    QTest::newRow("twelve and a half") << 12.5 << 12;
}

void tst_SharedProcedures::roundToNearest()
{
    QFETCH(double, x);
    QFETCH(int, expected);
    QCOMPARE(RoundToNearest(x), expected);
}

void tst_SharedProcedures::roundToNearestOverflowRaises()
{
    try {
        RoundToNearest(3e9);
        QFAIL("no overflow raised");
    } catch (const vb::Error& e) {
        QCOMPARE(e.number(), 6);
    }
}

void tst_SharedProcedures::isNumberText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");
    for (const char* yes : {"12", "-12", "+3,5", ",5", "5,", "007"})
        QTest::newRow(yes) << QString::fromLatin1(yes) << true;
    for (const char* no : {"", "-", "+", ",", "1,2,3", "1-2", "12a", "1.5", "- 5", " 5"})
        QTest::newRow(qPrintable(QStringLiteral("not «%1»").arg(QString::fromLatin1(no)))) << QString::fromLatin1(no)
                                                                                           << false;
}

void tst_SharedProcedures::isNumberText()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(IsNumberText(text), expected);
}

void tst_SharedProcedures::isWhole_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<bool>("expected");
    QTest::newRow("three") << 3.0 << true;
    QTest::newRow("negative half") << -2.5 << false;
    QTest::newRow("negative whole") << -4.0 << true;
    QTest::newRow("single precision rounds 1+1e-9 to 1") << 1.000000001 << true;
}

void tst_SharedProcedures::isWhole()
{
    QFETCH(double, x);
    QFETCH(bool, expected);
    QCOMPARE(IsWhole(x), expected);
}

void tst_SharedProcedures::containsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("part");
    QTest::addColumn<bool>("expected");
    QTest::newRow("found") << "abcdef" << "cd" << true;
    QTest::newRow("case matters") << "abc" << "B" << false;
    QTest::newRow("empty part in text") << "abc" << "" << true;
    QTest::newRow("nothing in empty text") << "" << "" << false;
}

void tst_SharedProcedures::containsText()
{
    QFETCH(QString, text);
    QFETCH(QString, part);
    QFETCH(bool, expected);
    QCOMPARE(ContainsText(text, part), expected);
}

void tst_SharedProcedures::digitGroupBlanks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    QTest::newRow("a space between the thousands") << "1 250" << "1250";
    QTest::newRow("the no-break space the sheets write") << QStringLiteral("1\u00A0250") << "1250";
    QTest::newRow("a narrow no-break space") << QStringLiteral("1\u202F250") << "1250";
    QTest::newRow("a tab is no blank of a number") << "1\t250" << "1\t250";
    QTest::newRow("nothing else changes") << "-12,5" << "-12,5";
}

void tst_SharedProcedures::digitGroupBlanks()
{
    QFETCH(QString, text);
    QFETCH(QString, kept);
    QCOMPARE(WithoutDigitGroupBlanks(text), kept);
    QVERIFY(IsDigitGroupBlank(QChar(NoBreakSpace)));
    QVERIFY(!IsDigitGroupBlank(QLatin1Char('\t')));
}

void tst_SharedProcedures::maxOfTieReturnsFirst()
{
    QCOMPARE(MaxOf(2, 3), 3.0);
    QCOMPARE(MaxOf(-1, -5), -1.0);
    // -0.0 == 0.0: the first argument wins the tie.
    QVERIFY(std::signbit(MaxOf(-0.0, 0.0)));
}

void tst_SharedProcedures::booleanText_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("minus one") << QVariant(-1) << QVariant(QStringLiteral("Vrai"));
    QTest::newRow("zero") << QVariant(0) << QVariant(QStringLiteral("Faux"));
    QTest::newRow("three and a half") << QVariant(3.5) << QVariant(QStringLiteral("Vrai"));
    QTest::newRow("empty") << QVariant() << QVariant(QStringLiteral("Faux"));
    QTest::newRow("true") << QVariant(true) << QVariant(QStringLiteral("Vrai"));
    QTest::newRow("number text") << QVariant(QStringLiteral("2,5")) << QVariant(QStringLiteral("Vrai"));
    QTest::newRow("word Vrai") << QVariant(QStringLiteral("Vrai")) << QVariant(QStringLiteral("Vrai"));
}

void tst_SharedProcedures::booleanText()
{
    QFETCH(QVariant, value);
    QFETCH(QVariant, expected);
    QCOMPARE(BooleanText(value), expected);
}

void tst_SharedProcedures::booleanTextRaisesForWords()
{
    QVERIFY_THROWS_EXCEPTION(vb::Error, BooleanText(QVariant(QStringLiteral("bonjour"))));
}

void tst_SharedProcedures::addBackslash_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("already ends with backslash") << "C:\\" << "C:\\";
    QTest::newRow("already ends with slash") << "/home/eleve/" << "/home/eleve/";
    QTest::newRow("folder gets a separator") << "/home/eleve" << "/home/eleve/";
    QTest::newRow("empty gives the separator") << "" << "/";
}

void tst_SharedProcedures::addBackslash()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(AddBackslash(path), expected);
}

void tst_SharedProcedures::decimalSeparatorFollowsLocale()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const QString english = GetDecimalSeparator();
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QCOMPARE(english, QStringLiteral("."));
    QCOMPARE(GetDecimalSeparator(), QStringLiteral(","));
    QCOMPARE(SharedState::SeparateurDecimal, QStringLiteral(","));
}

void tst_SharedProcedures::pauseKeepsEventsRunning()
{
    bool ran = false;
    QMetaObject::invokeMethod(qApp, [&] { ran = true; }, Qt::QueuedConnection);
    const double before = calvorin::test::clock().totalPaused();
    QVERIFY(Pause(2.0));
    QVERIFY(ran);
    QCOMPARE(calvorin::test::clock().totalPaused() - before, 2.0);
}

namespace {
class PausingWindow : public Form<PausingWindow> {
public:
    PausingWindow() : Form<PausingWindow>(QStringLiteral("PausingWindow"), Kind::TopLevel) {}
};
} // namespace

void tst_SharedProcedures::pauseTellsWhenItsWindowWasUnloaded()
{
    PausingWindow& w = PausingWindow::instance();
    QVERIFY(Pause(1.0, &w));
    // The window closes while the caller waits: the caller is told to stop.
    QMetaObject::invokeMethod(qApp, [] { PausingWindow::unload(); }, Qt::QueuedConnection);
    QVERIFY(!Pause(1.0, &w));
    QVERIFY(!PausingWindow::isLoaded());
}

void tst_SharedProcedures::selectAllTextSelectsWholeText()
{
    QLineEdit box;
    box.setText(QStringLiteral("12,5"));
    SelectAllText(&box);
    QCOMPARE(box.selectedText(), QStringLiteral("12,5"));
    SelectAllText(nullptr); // ignored
}

void tst_SharedProcedures::playMediaFileHandsThePathOver()
{
    PlayMediaFile(QStringLiteral("/tmp/sons\\Snd10.mp3"));
    QCOMPARE(calvorin::test::media().played, QStringList{QStringLiteral("/tmp/sons/Snd10.mp3")});
}

CALVORIN_TEST_MAIN(tst_SharedProcedures)
#include "tst_shared_procedures.moc"
