// The results reports byte for byte, their line wrapping and mentions, and
// the marking rules they share with "Terminer".
#include "support/logic_harness.h"
#include "exercises_tests/logic/test_marking.h"
#include "exercises_tests/logic/test_reports.h"

namespace {
const QString CRLF = QStringLiteral("\r\n");
const QString DASHES = QString(55, QLatin1Char('-'));
const QString UNDERSCORES = QString(100, QLatin1Char('_'));
} // namespace

class tst_TestReports : public QObject {
    Q_OBJECT
private slots:
    void init() { calvorin::test::freshLogic(); }

    void wrapText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("wrapped");
        QTest::newRow("three words at 3") << "abc def ghi" << 3 << "abc \r\ndef \r\nghi";
        QTest::newRow("comma and period end lines, the blank begins the next")
            << "ab cd, ef. gh" << 3 << "ab cd,\r\n ef.\r\n gh";
        QTest::newRow("short text unchanged") << "abc" << 60 << "abc";
        QTest::newRow("empty text") << "" << 60 << "";
        QTest::newRow("70 characters without a break come back whole")
            << QString(70, QLatin1Char('x')) << 60 << QString(70, QLatin1Char('x'));
        QTest::newRow("a break as last character ends with CR LF") << "abcd." << 3 << "abcd.\r\n";
        QTest::newRow("exactly width characters then a blank") << "abc d" << 3 << "abc \r\nd";
        QTest::newRow("a line runs on to the next break") << "abcdefgh ij" << 3 << "abcdefgh \r\nij";
        QTest::newRow("no break before width") << "a b c" << 60 << "a b c";
        QTest::newRow("the no-break space keeps a thousands number whole")
            << QStringLiteral("produire 4\u00A0800 matelas") << 10
            << QStringLiteral("produire 4\u00A0800 \r\nmatelas");
        QTest::newRow("a decimal comma between digits is no break")
            << "de largeur 1,5 mètre" << 12 << "de largeur 1,5 \r\nmètre";
        QTest::newRow("a decimal point between digits is no break") << "vaut 2.75 ici" << 6 << "vaut 2.75 \r\nici";
        QTest::newRow("a comma before a blank still ends a line") << "12, 13" << 2 << "12,\r\n 13";
        QTest::newRow("an equation typed with blanks stays on its line")
            << "Combien font 12 + 5 = ? Bonne chance" << 14 << "Combien font 12 + 5 = ? \r\nBonne chance";
        QTest::newRow("a result after its equals sign stays with it")
            << "Le total 120 = 100 + 20 est juste" << 10 << "Le total 120 = 100 + 20 \r\nest juste";
    }
    void wrapText()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, wrapped);
        QCOMPARE(WrapText(text, width), wrapped);
    }

    void mention_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("mention");
        QTest::addColumn<QString>("teacher");
        QTest::newRow("100") << "100%" << "Excellent" << "Excellent (A+)";
        QTest::newRow("91") << "91%" << "Excellent" << "Excellent (A+)";
        QTest::newRow("90") << "90%" << "Très bien" << "Très bien (A)";
        QTest::newRow("81") << "81%" << "Très bien" << "Très bien (A)";
        QTest::newRow("80") << "80%" << "Bien" << "Bien (B+)";
        QTest::newRow("71") << "71%" << "Bien" << "Bien (B+)";
        QTest::newRow("70") << "70%" << "Moyen" << "Moyen (B)";
        QTest::newRow("61") << "61%" << "Moyen" << "Moyen (B)";
        QTest::newRow("60") << "60%" << "Passable" << "Passable (C)";
        QTest::newRow("51") << "51%" << "Passable" << "Passable (C)";
        QTest::newRow("50") << "50%" << "Faible" << "Faible (D)";
        QTest::newRow("0") << "0%" << "Faible" << "Faible (D)";
        QTest::newRow("percent sign alone") << "%" << "Faible" << "Faible (D)";
    }
    void mention()
    {
        QFETCH(QString, note);
        QFETCH(QString, mention);
        QFETCH(QString, teacher);
        QCOMPARE(Mention(note), mention);
        QCOMPARE(TeacherMention(note), teacher);
    }

    void normalReport()
    {
        NormalReportInput in;
        in.level = 6;
        in.entries = {{QStringLiteral("49 ÷ 5"), 9.8, QStringLiteral("9,8")},
                      {QStringLiteral("51 - 51"), 0.0, std::nullopt},
                      {QStringLiteral("8757 \\ 65"), 134.0, QStringLiteral("135")},
                      {QStringLiteral("2 ^ 10"), 1024.0, QStringLiteral("1024")}};
        in.note = QStringLiteral("50%");
        in.time = QStringLiteral("00:03:07");
        const ReportSteps report = NormalTestReport(in);
        const QString expected = QStringLiteral("Résultats du test normal:") + CRLF
            + QStringLiteral("Niveau: 6") + CRLF + DASHES + CRLF
            + QStringLiteral("Note:\t\tOpération:") + CRLF + DASHES + CRLF
            + QStringLiteral("5 points\t\t49 ÷ 5 = 9,8") + CRLF
            + QStringLiteral("0 points\t\t51 - 51 = ") + CRLF
            + QStringLiteral("0 points\t\t8757 \\ 65 = 135") + CRLF
            + QStringLiteral("5 points\t\t2 ^ 10 = 1024") + CRLF
            + DASHES + CRLF + QStringLiteral("Note finale: 50%") + CRLF
            + QStringLiteral("Temps écoulé (h:m:s): 00:03:07") + CRLF
            + QStringLiteral("Mention: Faible") + CRLF + DASHES + CRLF + CRLF;
        QCOMPARE(report.text(), expected);
        // The editor comes up once everything is written.
        QCOMPARE(report.showEditorAfter, report.steps.size());
        // One step per calculation line.
        QCOMPARE(report.steps.at(5), QStringLiteral("5 points\t\t49 ÷ 5 = 9,8\r\n"));
    }

    void normalPoints_data()
    {
        QTest::addColumn<QString>("answer"); // "<none>": unanswered
        QTest::addColumn<double>("expected");
        QTest::addColumn<int>("points");
        QTest::newRow("decimal comma") << "927,33" << 927.33 << 5;
        QTest::newRow("zero answers zero") << "0" << 0.0 << 5;
        QTest::newRow("unanswered zero") << "<none>" << 0.0 << 0;
        QTest::newRow("empty text") << "" << 0.0 << 0;
        QTest::newRow("decimal point refused in French") << "9.8" << 9.8 << 0;
        QTest::newRow("two commas") << "1,2,3" << 1.2 << 0;
        QTest::newRow("minus alone") << "-" << 0.0 << 0;
        QTest::newRow("negative right") << "-5" << -5.0 << 5;
        QTest::newRow("wrong by a digit") << "80184264,80377" << 80184264.80376 << 0;
        QTest::newRow("long decimal exact") << "80184264,80376" << 80184264.80376 << 5;
    }
    void normalPoints()
    {
        QFETCH(QString, answer);
        QFETCH(double, expected);
        QFETCH(int, points);
        NormalReportInput in;
        in.entries = {{QStringLiteral("x"), expected,
                       answer == QLatin1String("<none>") ? std::nullopt : std::optional<QString>(answer)}};
        const QString line = NormalTestReport(in).steps.at(5);
        QVERIFY2(line.startsWith(QString::number(points) + QStringLiteral(" points\t\t")), qPrintable(line));
    }

    void advancedReport()
    {
        AdvancedReportInput in;
        const QString question =
            QStringLiteral("Un producteur de lait produit 500 litres du lait par jour. Combien en produit-il en sept jours?");
        in.entries = {{question, QStringLiteral("3500"), QStringLiteral("3 500 litres"), QStringLiteral("3500")},
                      {QStringLiteral("Court."), QStringLiteral("0,4"), QStringLiteral("0.4"), QStringLiteral("04")},
                      {QStringLiteral("Rien."), QStringLiteral("3"), std::nullopt, std::nullopt}};
        in.note = QStringLiteral("%");
        in.time = QStringLiteral("01:00:00");
        const ReportSteps report = AdvancedTestReport(in);
        const QString expected = QStringLiteral("Résultats du test avancé:") + CRLF + DASHES + CRLF
            + QStringLiteral("Exercice (1): ") + CRLF
            // The period at 58 characters is no break: the line runs on to the blank after 60.
            + QStringLiteral("Un producteur de lait produit 500 litres du lait par jour. Combien ") + CRLF
            + QStringLiteral("en produit-il en sept jours?") + CRLF
            + QStringLiteral("2 points\tRéponse  (1):  3 500 litres") + CRLF + CRLF
            + QStringLiteral("Exercice (2): ") + CRLF + QStringLiteral("Court.") + CRLF
            + QStringLiteral("0 points\tRéponse  (2):  0.4") + CRLF + CRLF
            + QStringLiteral("Exercice (3): ") + CRLF + QStringLiteral("Rien.") + CRLF
            + QStringLiteral("0 points\tRéponse  (3):  ") + CRLF + CRLF
            + DASHES + CRLF + QStringLiteral("Note finale: %") + CRLF
            + QStringLiteral("Mention: Faible") + CRLF
            + QStringLiteral("Temps écoulé (h:m:s): 01:00:00") + CRLF + DASHES + CRLF + CRLF;
        QCOMPARE(report.text(), expected);
        // Heading and rule, then the editor shows while the problems go in.
        QCOMPARE(report.showEditorAfter, 2);
    }

    void advancedPoints_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("right");
        QTest::newRow("0,4 scores") << "0,4" << "0,4" << true;
        QTest::newRow("0.4 filters to 04") << "0.4" << "0,4" << false;
        QTest::newRow("1 900,8 scores") << "1 900,8" << "1900,8" << true;
        QTest::newRow("2.605 filters to 2605") << "2.605" << "2605" << true;
        QTest::newRow("units dropped") << "3500 litres" << "3500" << true;
        QTest::newRow("leading plus kept") << "+12" << "12" << true;
        QTest::newRow("minus dropped") << "-5" << "5" << true;
        QTest::newRow("lone comma is no number") << "," << "0" << false;
        QTest::newRow("lone plus is no number") << "+" << "0" << false;
        QTest::newRow("plus comma is no number") << "+," << "0" << false;
        QTest::newRow("two commas are no number") << "1,2,3" << "1,2" << false;
        QTest::newRow("letters only") << "abc" << "0" << false;
        QTest::newRow("3 to problem 50") << "3" << "3" << true;
        QTest::newRow("0 to problem 50") << "0" << "3" << false;
    }
    void advancedPoints()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(bool, right);
        QCOMPARE(AdvancedAnswerRight(KeepDigitsAndCommas(typed), expected), right);
        AdvancedReportInput in;
        in.entries = {{QStringLiteral("q"), expected, typed, KeepDigitsAndCommas(typed)}};
        QVERIFY(AdvancedTestReport(in).steps.at(3).startsWith(right ? QStringLiteral("2 points\t")
                                                                      : QStringLiteral("0 points\t")));
    }

    void advancedPointsInAPointLocale()
    {
        // The filter keeps commas only: the comma stays the decimal sign.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const bool right = AdvancedAnswerRight(QStringLiteral("1900,8"), QStringLiteral("1900,8"));
        const bool wrong = AdvancedAnswerRight(QStringLiteral("19008"), QStringLiteral("1900,8"));
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        QVERIFY(right);
        QVERIFY(!wrong);
    }

    void teacherReport()
    {
        TeacherReportInput in;
        in.exerciseCount = 3;
        in.exercises = {QStringLiteral("Calculez 12 + 7."), QStringLiteral("Combien font 3 x 4?")};
        in.answers = {QStringLiteral("19"), QString(), QStringLiteral("12 cm")};
        in.points = {33, 33};
        in.note = QStringLiteral("33%");
        in.time = QStringLiteral("00:00:42");
        const ReportSteps report = TeacherTestReport(in);
        const QString expected = QStringLiteral("Résultats du test du Prof. :") + CRLF + UNDERSCORES + CRLF
            + QStringLiteral("Exercice (1): ") + CRLF + QStringLiteral("Calculez 12 + 7.") + CRLF
            + QStringLiteral("33 points\t\tRéponse  (1):  19") + CRLF + CRLF
            + QStringLiteral("Exercice (2): ") + CRLF + QStringLiteral("Combien font 3 x 4?") + CRLF
            + QStringLiteral("33 points\t\tRéponse  (2):  ") + CRLF + CRLF
            // Exercise 3 has neither a text nor points: nothing of it is written.
            + UNDERSCORES + CRLF + QStringLiteral("Note finale: 33%") + CRLF
            + QStringLiteral("Mention: Faible (D)") + CRLF
            + QStringLiteral("Temps écoulé (h:m:s): 00:00:42") + CRLF + UNDERSCORES + CRLF + CRLF;
        QCOMPARE(report.text(), expected);
        QCOMPARE(report.showEditorAfter, 2);
    }

    void teacherReportWrapsAt80()
    {
        TeacherReportInput in;
        in.exerciseCount = 1;
        const QString longText = QString(80, QLatin1Char('a')) + QStringLiteral(" bbb");
        in.exercises = {longText};
        in.answers = {QStringLiteral("1")};
        in.points = {100};
        in.note = QStringLiteral("100%");
        const ReportSteps report = TeacherTestReport(in);
        QCOMPARE(report.steps.at(2), QStringLiteral("Exercice (1): \r\n") + QString(80, QLatin1Char('a'))
                                         + QStringLiteral(" \r\nbbb\r\n"));
        QVERIFY(report.text().contains(QStringLiteral("Mention: Excellent (A+)\r\n")));
    }

    // An exercise the teacher typed on two lines keeps them in the report,
    // each line ending with CR LF and wrapped on its own.
    void teacherReportKeepsAnExercisesLines()
    {
        TeacherReportInput in;
        in.exerciseCount = 1;
        in.exercises = {QStringLiteral("Une classe a 24 élèves.\nCombien de groupes de 4 ?")};
        in.answers = {QStringLiteral("6")};
        in.points = {100};
        in.note = QStringLiteral("100%");
        const ReportSteps report = TeacherTestReport(in);
        QCOMPARE(report.steps.at(2), QStringLiteral("Exercice (1): \r\nUne classe a 24 élèves.\r\nCombien de groupes de 4 "
                                                    "?\r\n"));
    }

    void teacherReportWithoutExercises()
    {
        TeacherReportInput in;
        in.exercises = {QStringLiteral("x")};
        QVERIFY(TeacherTestReport(in).steps.isEmpty());
        in.exerciseCount = -1;
        QVERIFY(TeacherTestReport(in).steps.isEmpty());
    }

    void keepDigitsAndCommas_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("blank inside") << "1 900,8" << "1900,8";
        QTest::newRow("point dropped") << "0.4" << "04";
        QTest::newRow("minus dropped") << "-5" << "5";
        QTest::newRow("leading plus") << "+12" << "+12";
        QTest::newRow("inner plus") << "12+3" << "123";
        QTest::newRow("letters") << "abc" << "";
        QTest::newRow("units") << "3 500 $" << "3500";
        QTest::newRow("blank then plus") << " +1" << "1";
    }
    void keepDigitsAndCommas()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(KeepDigitsAndCommas(typed), kept);
    }

    void removeBlanks()
    {
        QCOMPARE(RemoveBlanks(QStringLiteral(" 1 532 ")), QStringLiteral("1532"));
        QCOMPARE(RemoveBlanks(QString()), QString());
        QCOMPARE(RemoveBlanks(QStringLiteral("1\t2")), QStringLiteral("1\t2"));
        // a number copied from a sheet or typed with a no-break space
        QCOMPARE(RemoveBlanks(QStringLiteral("4\u00A0800")), QStringLiteral("4800"));
        QCOMPARE(RemoveBlanks(QStringLiteral("4\u202F800")), QStringLiteral("4800"));
    }

    void noteCaption_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("caption");
        QTest::newRow("none of 20") << 0 << 20 << "0%";
        QTest::newRow("17 of 20") << 17 << 20 << "85%";
        QTest::newRow("20 of 20") << 20 << 20 << "100%";
        QTest::newRow("37 of 50") << 37 << 50 << "74%";
        QTest::newRow("50 of 50") << 50 << 50 << "100%";
    }
    void noteCaption()
    {
        QFETCH(int, count);
        QFETCH(int, total);
        QFETCH(QString, caption);
        QCOMPARE(NoteCaption(count, total), caption);
        QCOMPARE(NoteNumber(caption), caption.chopped(1).toInt());
    }

    void clock_data()
    {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QString>("shown");
        QTest::newRow("first tick") << 1 << "00:00:01";
        QTest::newRow("59 ticks") << 59 << "00:00:59";
        QTest::newRow("60th tick") << 60 << "00:01:00";
        QTest::newRow("after 00:59:59") << 3600 << "01:00:00";
        QTest::newRow("one hour one minute one second") << 3661 << "01:01:01";
        QTest::newRow("100 hours") << 360000 << "100:00:00";
    }
    void clock()
    {
        QFETCH(int, ticks);
        QFETCH(QString, shown);
        ClockCounters c;
        for (int i = 0; i < ticks; ++i)
            c.tick();
        QCOMPARE(c.text(), shown);
        c.reset();
        c.tick();
        QCOMPARE(c.text(), QStringLiteral("00:00:01"));
    }
};

CALVORIN_LOGIC_TEST_MAIN(tst_TestReports)
#include "tst_test_reports.moc"
