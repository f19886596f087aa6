// The results reports byte for byte, their line wrapping and mentions, and
// the marking rules they share with "Terminer".
#include "support/logic_harness.h"
#include "exercises_tests/logic/test_marking.h"
#include "exercises_tests/logic/test_reports.h"

namespace {
// Each report line ends with CR LF, and the expected reports below are built from these pieces, so
// a plain LF anywhere makes the byte comparison fail.
const QString CRLF = QStringLiteral("\r\n");
// The rule of 55 hyphens frames the normal and the advanced reports; the teacher report uses the
// 100 underscores below instead.
const QString DASHES = QString(55, QLatin1Char('-'));
const QString UNDERSCORES = QString(100, QLatin1Char('_'));
} // namespace

// Each private slot is a Qt Test function; a slot ending in _data fills a table whose rows the
// slot of the same name runs once each, reading the columns with QFETCH in the order they were
// added.
class tst_TestReports : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before every test function, so each one starts from what freshLogic sets
    // up rather than from what the previous test left.
    void init() { calvorin::test::freshLogic(); }

    void wrapText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("wrapped");
        // Width 3 is reached at the end of "abc"; the next blank ends that line and stays on it,
        // so the line is "abc " then CR LF, and the same happens after "def".
        QTest::newRow("three words at 3") << "abc def ghi" << 3 << "abc \r\ndef \r\nghi";
        // A comma or period followed by a blank ends the line right after the sign, and the blank
        // moves to the start of the next line, as in " ef.".
        QTest::newRow("comma and period end lines, the blank begins the next")
            << "ab cd, ef. gh" << 3 << "ab cd,\r\n ef.\r\n gh";
        QTest::newRow("short text unchanged") << "abc" << 60 << "abc";
        QTest::newRow("empty text") << "" << 60 << "";
        // A line is only broken at a blank or a comma or period, so 70 characters with none of
        // these come back whole even past width 60.
        QTest::newRow("70 characters without a break come back whole")
            << QString(70, QLatin1Char('x')) << 60 << QString(70, QLatin1Char('x'));
        // When the break sign is the last character, the CR LF still follows it, so the result
        // ends with a line break and no empty line after.
        QTest::newRow("a break as last character ends with CR LF") << "abcd." << 3 << "abcd.\r\n";
        QTest::newRow("exactly width characters then a blank") << "abc d" << 3 << "abc \r\nd";
        // The width is a minimum, not a limit: "abcdefgh" passes 3 without a break, so the line
        // runs on to the first blank after it.
        QTest::newRow("a line runs on to the next break") << "abcdefgh ij" << 3 << "abcdefgh \r\nij";
        QTest::newRow("no break before width") << "a b c" << 60 << "a b c";
        QTest::newRow("the no-break space keeps a thousands number whole")
            << QStringLiteral("produire 4\u00A0800 matelas") << 10
            << QStringLiteral("produire 4\u00A0800 \r\nmatelas");
        // "de largeur" is 10 characters; the comma in "1,5" has digits on both sides, so it is
        // skipped and the line ends at the blank after "1,5".
        QTest::newRow("a decimal comma between digits is no break")
            << "de largeur 1,5 mètre" << 12 << "de largeur 1,5 \r\nmètre";
        QTest::newRow("a decimal point between digits is no break") << "vaut 2.75 ici" << 6 << "vaut 2.75 \r\nici";
        QTest::newRow("a comma before a blank still ends a line") << "12, 13" << 2 << "12,\r\n 13";
        // Width 14 falls inside "12"; the blanks around "+" and "=" in "12 + 5 = ?" are not taken
        // as breaks, so the first break used is the blank after the question mark.
        QTest::newRow("an equation typed with blanks stays on its line")
            << "Combien font 12 + 5 = ? Bonne chance" << 14 << "Combien font 12 + 5 = ? \r\nBonne chance";
        // Likewise the blanks inside "120 = 100 + 20" are skipped, and the line ends only at the
        // blank after "20".
        QTest::newRow("a result after its equals sign stays with it")
            << "Le total 120 = 100 + 20 est juste" << 10 << "Le total 120 = 100 + 20 \r\nest juste";
    }
    void wrapText()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, wrapped);
        // The comparison is exact, so the CR LF pairs and the blanks left at the end of lines are
        // checked too.
        QCOMPARE(WrapText(text, width), wrapped);
    }

    void mention_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("mention");
        QTest::addColumn<QString>("teacher");
        // The rows come in pairs at both ends of each band: 91 is Excellent but 90 is Très bien,
        // so each band starts just above a multiple of ten, down to 50 and below, which are
        // Faible.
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
        // A note holding only the percent sign reads as the lowest band, the same as 0%.
        QTest::newRow("percent sign alone") << "%" << "Faible" << "Faible (D)";
    }
    void mention()
    {
        QFETCH(QString, note);
        QFETCH(QString, mention);
        QFETCH(QString, teacher);
        // Both functions give the same band; the teacher's form adds the letter grade in
        // parentheses after it.
        QCOMPARE(Mention(note), mention);
        QCOMPARE(TeacherMention(note), teacher);
    }

    void normalReport()
    {
        NormalReportInput in;
        in.level = 6;
        // Each entry holds the operation, the right value and the typed answer, with nullopt for
        // an unanswered one; "9,8" matches 9.8, "135" misses 134 and so scores 0.
        in.entries = {{QStringLiteral("49 ÷ 5"), 9.8, QStringLiteral("9,8")},
                      {QStringLiteral("51 - 51"), 0.0, std::nullopt},
                      {QStringLiteral("8757 \\ 65"), 134.0, QStringLiteral("135")},
                      {QStringLiteral("2 ^ 10"), 1024.0, QStringLiteral("1024")}};
        in.note = QStringLiteral("50%");
        in.time = QStringLiteral("00:03:07");
        // A 50% note falls in the lowest band, so the mention line reads Faible, as in the mention
        // table.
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
        // In this report the elapsed time comes before the mention; the advanced report puts them
        // the other way round.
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
        // Only the decimal comma is read: "9.8" gives 0 points although it names the right value.
        QTest::newRow("decimal point refused in French") << "9.8" << 9.8 << 0;
        QTest::newRow("two commas") << "1,2,3" << 1.2 << 0;
        QTest::newRow("minus alone") << "-" << 0.0 << 0;
        QTest::newRow("negative right") << "-5" << -5.0 << 5;
        // A single wrong last decimal already costs the 5 points, so the value is not compared
        // loosely.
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
        // With one entry, its calculation line is step 5, the same place as in the full normal
        // report; only the points prefix is checked.
        const QString line = NormalTestReport(in).steps.at(5);
        QVERIFY2(line.startsWith(QString::number(points) + QStringLiteral(" points\t\t")), qPrintable(line));
    }

    void advancedReport()
    {
        AdvancedReportInput in;
        const QString question =
            QStringLiteral("Un producteur de lait produit 500 litres du lait par jour. Combien en produit-il en sept jours?");
        // Each entry holds the problem, the right answer, the text as typed and the
        // digits-and-commas form that is marked; the report shows the typed text but marks the
        // fourth field.
        in.entries = {{question, QStringLiteral("3500"), QStringLiteral("3 500 litres"), QStringLiteral("3500")},
                      {QStringLiteral("Court."), QStringLiteral("0,4"), QStringLiteral("0.4"), QStringLiteral("04")},
                      {QStringLiteral("Rien."), QStringLiteral("3"), std::nullopt, std::nullopt}};
        in.note = QStringLiteral("%");
        in.time = QStringLiteral("01:00:00");
        // A note of "%" alone gives the lowest mention here too, and in this report the mention
        // comes before the elapsed time.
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
        // Each row is checked twice below: once through AdvancedAnswerRight on the filtered text,
        // and once through the points of the report.
        QTest::newRow("0,4 scores") << "0,4" << "0,4" << true;
        QTest::newRow("0.4 is 0,4") << "0.4" << "0,4" << true;
        // "6.4" is filtered to "6,4", a decimal, so it does not match 64.
        QTest::newRow("6.4 is not 64") << "6.4" << "64" << false;
        QTest::newRow("1 900,8 scores") << "1 900,8" << "1900,8" << true;
        // A point followed by exactly three digits sets thousands apart, so "2.605" is 2605 and
        // not a decimal.
        QTest::newRow("2.605 sets its thousands apart") << "2.605" << "2605" << true;
        QTest::newRow("units dropped") << "3500 litres" << "3500" << true;
        QTest::newRow("leading plus changes nothing") << "+12" << "12" << true;
        // The sign is kept by the filter, so -5 and 5 are different answers.
        QTest::newRow("-5 is not 5") << "-5" << "5" << false;
        QTest::newRow("- 3 is not 3") << "- 3" << "3" << false;
        // A comma, a plus or both with no digit leave no number, so even "0" is not matched.
        QTest::newRow("lone comma is no number") << "," << "0" << false;
        QTest::newRow("lone plus is no number") << "+" << "0" << false;
        QTest::newRow("plus comma is no number") << "+," << "0" << false;
        QTest::newRow("two commas are no number") << "1,2,3" << "1,2" << false;
        QTest::newRow("letters only") << "abc" << "0" << false;
        QTest::newRow("3 to problem 50") << "3" << "3" << true;
        QTest::newRow("0 to problem 50") << "0" << "3" << false;
        // The 2 right after "cm" is the square of the unit and is dropped, in any letter case;
        // with a blank before it, the 2 stays a digit of the number.
        QTest::newRow("256 cm2 to problem 10") << "256 cm2" << "256" << true;
        QTest::newRow("256 CM2 to problem 10") << "256 CM2" << "256" << true;
        QTest::newRow("256 cm 2 is not 256") << "256 cm 2" << "256" << false;
        QTest::newRow("3750 m2 to problem 3") << "3750 m2" << "3750" << true;
        // An en dash is read as a minus, while an em dash is dropped, so only the em dash row
        // matches 5.
        QTest::newRow("en dash 5 is not 5") << QStringLiteral("\u20135") << "5" << false;
        QTest::newRow("em dash 5 is 5") << QStringLiteral("\u20145") << "5" << true;
        // A number pasted from a word processor counts as it looks.
        QTest::newRow("non-breaking hyphen 5 is not 5") << QStringLiteral("\u20115") << "5" << false;
        QTest::newRow("non-breaking hyphen 5 is -5") << QStringLiteral("\u20115") << "-5" << true;
        QTest::newRow("hyphen 5 is -5") << QStringLiteral("\u20105") << "-5" << true;
        // A fraction sign keeps the answer from reading as 3, whether or not a blank comes before
        // it.
        QTest::newRow("3 and a half is not 3") << QStringLiteral("3\u00BD") << "3" << false;
        QTest::newRow("3 and a half is not 3, a blank between") << QStringLiteral("3 \u00BD") << "3" << false;
        QTest::newRow("three quarters is no 0") << QStringLiteral("\u00BE") << "0" << false;
        // Soft hyphens, word joiners and thin spaces inside the number are dropped, leaving its
        // digits together.
        QTest::newRow("a soft hyphen inside 27") << QStringLiteral("2\u00AD7") << "27" << true;
        QTest::newRow("a word joiner inside 10000") << QStringLiteral("1\u20600000") << "10000" << true;
        QTest::newRow("1 900,8 with a thin space") << QStringLiteral("1\u2009900,8") << "1900,8" << true;
    }
    void advancedPoints()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(bool, right);
        QCOMPARE(AdvancedAnswerRight(KeepDigitsAndCommas(typed), expected), right);
        AdvancedReportInput in;
        in.entries = {{QStringLiteral("q"), expected, typed, KeepDigitsAndCommas(typed)}};
        // Step 3 comes after the heading, the rule and the exercise, so it is this entry's answer
        // line with its points.
        QVERIFY(AdvancedTestReport(in).steps.at(3).startsWith(right ? QStringLiteral("2 points\t")
                                                                      : QStringLiteral("0 points\t")));
    }

    void advancedPointsInAPointLocale()
    {
        // The reading is the same in every locale: the comma stays the
        // decimal sign, a point is one too unless it sets thousands apart.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Every result is read while the English locale is set, before anything is checked.
        const bool right = AdvancedAnswerRight(QStringLiteral("1900,8"), QStringLiteral("1900,8"));
        const bool wrong = AdvancedAnswerRight(QStringLiteral("19008"), QStringLiteral("1900,8"));
        const bool pointRight = AdvancedAnswerRight(KeepDigitsAndCommas(QStringLiteral("0.4")), QStringLiteral("0,4"));
        const bool pointWrong = AdvancedAnswerRight(KeepDigitsAndCommas(QStringLiteral("6.4")), QStringLiteral("64"));
        const bool thousands = AdvancedAnswerRight(KeepDigitsAndCommas(QStringLiteral("3.500")), QStringLiteral("3500"));
        // The French default is put back before any QVERIFY, because a failing QVERIFY leaves the
        // test function at once and would otherwise leave the English locale to the tests that
        // follow.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        QVERIFY(right);
        QVERIFY(!wrong);
        QVERIFY(pointRight);
        QVERIFY(!pointWrong);
        QVERIFY(thousands);
    }

    void teacherReport()
    {
        TeacherReportInput in;
        // The count is 3 but only two exercises and two point values are given, while three
        // answers are.
        in.exerciseCount = 3;
        in.exercises = {QStringLiteral("Calculez 12 + 7."), QStringLiteral("Combien font 3 x 4?")};
        // An empty QString answer leaves nothing after "Réponse  (2):  ", as the expected text
        // shows.
        in.answers = {QStringLiteral("19"), QString(), QStringLiteral("12 cm")};
        in.points = {33, 33};
        in.note = QStringLiteral("33%");
        in.time = QStringLiteral("00:00:42");
        const ReportSteps report = TeacherTestReport(in);
        // The points are written as given, followed by two tabs, and the mention is the teacher's
        // form, with the letter grade in parentheses.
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
        // As in the advanced report, the editor shows after the heading and the underscore rule.
        QCOMPARE(report.showEditorAfter, 2);
    }

    void teacherReportWrapsAt80()
    {
        TeacherReportInput in;
        in.exerciseCount = 1;
        // The 80th 'a' reaches the width, so the blank after it ends the line and "bbb" goes on
        // the next one.
        const QString longText = QString(80, QLatin1Char('a')) + QStringLiteral(" bbb");
        in.exercises = {longText};
        in.answers = {QStringLiteral("1")};
        in.points = {100};
        in.note = QStringLiteral("100%");
        const ReportSteps report = TeacherTestReport(in);
        QCOMPARE(report.steps.at(2), QStringLiteral("Exercice (1): \r\n") + QString(80, QLatin1Char('a'))
                                         + QStringLiteral(" \r\nbbb\r\n"));
        // 100% gives the top band in its teacher form.
        QVERIFY(report.text().contains(QStringLiteral("Mention: Excellent (A+)\r\n")));
    }

    // An exercise the teacher typed on two lines keeps them in the report,
    // each line ending with CR LF and wrapped on its own.
    void teacherReportKeepsAnExercisesLines()
    {
        TeacherReportInput in;
        in.exerciseCount = 1;
        // The LF typed inside the exercise becomes CR LF in the report.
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
        // The exercise list alone is not enough: with the count left as constructed, the report
        // has no step at all, not even the heading.
        in.exercises = {QStringLiteral("x")};
        QVERIFY(TeacherTestReport(in).steps.isEmpty());
        // A negative count gives no steps either.
        in.exerciseCount = -1;
        QVERIFY(TeacherTestReport(in).steps.isEmpty());
    }

    void keepDigitsAndCommas_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("blank inside") << "1 900,8" << "1900,8";
        // A single point becomes the decimal comma.
        QTest::newRow("decimal point to comma") << "0.4" << "0,4";
        QTest::newRow("minus kept") << "-5" << "-5";
        // The minus sign U+2212 becomes a plain minus, and the blank after it is dropped.
        QTest::newRow("minus sign kept as minus") << "\u2212 5" << "-5";
        QTest::newRow("leading plus dropped") << "+12" << "12";
        // A plus or minus between digits is dropped, so "12+3" and "12-3" both keep "123".
        QTest::newRow("inner plus") << "12+3" << "123";
        QTest::newRow("inner minus") << "12-3" << "123";
        QTest::newRow("letters") << "abc" << "";
        QTest::newRow("units") << "3 500 $" << "3500";
        QTest::newRow("blank then plus") << " +1" << "1";
        // Points that all set three-digit groups apart are dropped; when they do not, as in
        // "1.2.3", each becomes a comma and the result no longer reads as a number.
        QTest::newRow("thousands points dropped") << "2.366.000" << "2366000";
        QTest::newRow("thousands points and decimal comma") << "1.900,8" << "1900,8";
        QTest::newRow("points not all thousands") << "1.2.3" << "1,2,3";
        QTest::newRow("full stop dropped") << "-64 cm." << "-64";
        // A lone comma is kept as it is; reading it as no number is left to the marking.
        QTest::newRow("lone comma") << "," << ",";
        // A unit's square or cube written with a plain digit is no digit of
        // the number, whatever the case of its letters.
        QTest::newRow("square centimetres") << "256 cm2" << "256";
        QTest::newRow("square centimetres in capitals") << "256 CM2" << "256";
        // Only the digit right after the unit letters is dropped: with a blank between, as in "256
        // cm 2", it stays and gives 2562.
        QTest::newRow("square centimetres glued") << "256cm2" << "256";
        QTest::newRow("square metres, a full stop after") << "3750 m2." << "3750";
        QTest::newRow("cubic metres") << "27 m3" << "27";
        QTest::newRow("square centimetres with their sign") << QStringLiteral("256 cm\u00B2") << "256";
        QTest::newRow("a blank between the unit and the 2") << "256 cm 2" << "2562";
        // After "mm" only the 2 is dropped, so "3 mm23" keeps 3 and 3.
        QTest::newRow("two digits after the unit") << "3 mm23" << "323";
        // After "m" the 5 is no square or cube, so it is kept.
        QTest::newRow("metres and centimetres") << "3m50" << "350";
        // The M in "XM2" is part of a word, so its 2 is kept.
        QTest::newRow("a unit inside a word") << "XM2" << "2";
        // The unit and its square come before the number here, and the minus is still kept.
        QTest::newRow("a square unit before the number") << "m2 : -5" << "-5";
        // A word processor's dashes are minus signs; its em dash is not.
        QTest::newRow("en dash") << QStringLiteral("\u20135") << "-5";
        QTest::newRow("figure dash") << QStringLiteral("\u2012 5") << "-5";
        QTest::newRow("small hyphen-minus") << QStringLiteral("\uFE635") << "-5";
        QTest::newRow("full-width hyphen-minus") << QStringLiteral("\uFF0D5") << "-5";
        QTest::newRow("inner en dash") << QStringLiteral("12\u20133") << "123";
        // Unlike the other dashes, the em dash is dropped, not turned into a minus.
        QTest::newRow("em dash") << QStringLiteral("\u20145") << "5";
    }
    void keepDigitsAndCommas()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(KeepDigitsAndCommas(typed), kept);
    }

    // The number an advanced-test answer holds, or none.
    void readAdvancedAnswer_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("number");
        // The value is compared only in the rows where a number is read.
        QTest::addColumn<double>("value");
        // What the digits-and-commas filter kept right stays right.
        QTest::newRow("blanks between thousands") << "1 900,8" << true << 1900.8;
        QTest::newRow("no-break blanks between thousands") << "1\u00A0900,8" << true << 1900.8;
        QTest::newRow("unit after") << "64 cm" << true << 64.0;
        QTest::newRow("words around") << "il y a 3500 litres" << true << 3500.0;
        QTest::newRow("equation") << "x = 64" << true << 64.0;
        // Digits apart from each other still read as one number, as the filter does.
        QTest::newRow("digits apart are one number") << "12 et 3" << true << 123.0;
        QTest::newRow("plus after a digit dropped") << "12+3" << true << 123.0;
        QTest::newRow("minus after a digit dropped") << "12-3" << true << 123.0;
        // A minus after the number is dropped, the same as one between digits.
        QTest::newRow("minus after the number dropped") << "3-" << true << 3.0;
        QTest::newRow("trailing comma") << "64," << true << 64.0;
        // A minus before the number.
        QTest::newRow("minus") << "-3" << true << -3.0;
        QTest::newRow("minus then blank") << "- 3" << true << -3.0;
        QTest::newRow("minus sign") << "\u22123" << true << -3.0;
        QTest::newRow("minus sign then no-break blank") << "\u2212\u00A03" << true << -3.0;
        QTest::newRow("minus after an equals sign") << "x = -3" << true << -3.0;
        QTest::newRow("minus before a decimal point") << "-.5" << true << -0.5;
        QTest::newRow("minus before a decimal comma") << "- ,5" << true << -0.5;
        // A plus or minus before the digits is kept as the sign, in either order, so both rows
        // read -3.
        QTest::newRow("plus then minus") << "+-3" << true << -3.0;
        QTest::newRow("minus then plus") << "-+3" << true << -3.0;
        QTest::newRow("plus changes nothing") << "+3" << true << 3.0;
        QTest::newRow("plus then blank") << "+ 3" << true << 3.0;
        // A minus followed by a letter or a word is no sign, so the number stays positive.
        QTest::newRow("minus before a letter is no sign") << "-x3" << true << 3.0;
        QTest::newRow("minus before words is no sign") << "- environ 3" << true << 3.0;
        QTest::newRow("negative decimal") << "-6.4" << true << -6.4;
        // A point is the decimal sign...
        QTest::newRow("6.4") << "6.4" << true << 6.4;
        QTest::newRow("8.8") << "8.8" << true << 8.8;
        QTest::newRow("27.5") << "27.5" << true << 27.5;
        QTest::newRow("0.4") << "0.4" << true << 0.4;
        QTest::newRow("1900.8") << "1900.8" << true << 1900.8;
        QTest::newRow("819.2") << "819.2" << true << 819.2;
        QTest::newRow("blank thousands then a point") << "1 900.8" << true << 1900.8;
        QTest::newRow("point before the first digit") << ".4" << true << 0.4;
        // "0.400" is a decimal: a first group of 0 does not open thousands.
        QTest::newRow("0.400 begins with the group 0") << "0.400" << true << 0.4;
        // A first group of four digits, or one beginning with 0, also makes the point a decimal.
        QTest::newRow("first group of four digits") << "12345.678" << true << 12345.678;
        QTest::newRow("first group beginning with 0") << "012.500" << true << 12.5;
        // Two or four digits after the point make it a decimal; only exactly three digits after
        // each point set thousands apart.
        QTest::newRow("two decimals") << "3.50" << true << 3.5;
        QTest::newRow("four decimals") << "3.5000" << true << 3.5;
        // ...unless the points set the thousands apart.
        QTest::newRow("2.366.000") << "2.366.000" << true << 2366000.0;
        QTest::newRow("3.500") << "3.500" << true << 3500.0;
        QTest::newRow("2.605") << "2.605" << true << 2605.0;
        QTest::newRow("1.900,8") << "1.900,8" << true << 1900.8;
        QTest::newRow("thousands with a unit") << "3.500 litres" << true << 3500.0;
        QTest::newRow("negative thousands") << "-2.366.000" << true << -2366000.0;
        // A full stop at the end.
        QTest::newRow("64.") << "64." << true << 64.0;
        QTest::newRow("full stop after a unit") << "64 cm." << true << 64.0;
        QTest::newRow("full stop after thousands") << "3.500 litres." << true << 3500.0;
        QTest::newRow("full stop after decimals") << "6.4." << true << 6.4;
        // A point before the digits, as in "env.", is dropped too and does not make the number a
        // decimal.
        QTest::newRow("abbreviation before") << "env. 64" << true << 64.0;
        QTest::newRow("abbreviation before a minus") << "env. -3" << true << -3.0;
        // Blanks around the point are dropped first, so "6 . 4" reads like "6.4".
        QTest::newRow("point apart from the digits") << "6 . 4" << true << 6.4;
        QTest::newRow("abbreviation before a point") << "env. .4" << true << 0.4;
        // No number.
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("blanks") << "   " << false << 0.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        QTest::newRow("lone comma") << "," << false << 0.0;
        QTest::newRow("lone point") << "." << false << 0.0;
        QTest::newRow("lone plus") << "+" << false << 0.0;
        QTest::newRow("lone minus") << "-" << false << 0.0;
        QTest::newRow("two commas") << "1,2,3" << false << 0.0;
        QTest::newRow("points not all thousands") << "1.2.3" << false << 0.0;
        // Every group after the first point must have three digits; "56" breaks the rule, and the
        // answer reads as no number at all.
        QTest::newRow("a last group of two digits") << "1.234.56" << false << 0.0;
        // A comma before a point, or a point after the decimal comma, leaves no number.
        QTest::newRow("comma then point") << "1,900.8" << false << 0.0;
        QTest::newRow("comma then a group of three") << "1,900.800" << false << 0.0;
        QTest::newRow("point after the decimal comma") << "1.234,5.6" << false << 0.0;
        QTest::newRow("point then comma") << "6.,4" << false << 0.0;
    }
    void readAdvancedAnswer()
    {
        QFETCH(QString, typed);
        QFETCH(bool, number);
        QFETCH(double, value);
        // The answer is read twice: as typed, and as KeepDigitsAndCommas leaves it.
        const std::optional<double> read = ReadAdvancedAnswer(typed);
        QCOMPARE(read.has_value(), number);
        // Exactly, as the marking compares (QCOMPARE would allow a near value).
        if (number)
            QVERIFY2(*read == value, qPrintable(QString::number(*read, 'g', 17)));
        // What "Terminer" keeps of the answer reads the same.
        const std::optional<double> readAgain = ReadAdvancedAnswer(KeepDigitsAndCommas(typed));
        QCOMPARE(readAgain.has_value(), number);
        if (number)
            QVERIFY(*readAgain == value);
    }

    void removeBlanks()
    {
        // Ordinary blanks, inside or at either end, are removed.
        QCOMPARE(RemoveBlanks(QStringLiteral(" 1 532 ")), QStringLiteral("1532"));
        QCOMPARE(RemoveBlanks(QString()), QString());
        // A tab is not a blank here and stays.
        QCOMPARE(RemoveBlanks(QStringLiteral("1\t2")), QStringLiteral("1\t2"));
        // a number copied from a sheet or typed with a no-break space
        QCOMPARE(RemoveBlanks(QStringLiteral("4\u00A0800")), QStringLiteral("4800"));
        // The narrow no-break space is removed like the no-break space.
        QCOMPARE(RemoveBlanks(QStringLiteral("4\u202F800")), QStringLiteral("4800"));
    }

    void noteCaption_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("caption");
        QTest::newRow("none of 20") << 0 << 20 << "0%";
        // The caption is count over total as a whole percent: 17 of 20 gives 85%.
        QTest::newRow("17 of 20") << 17 << 20 << "85%";
        QTest::newRow("20 of 20") << 20 << 20 << "100%";
        QTest::newRow("37 of 50") << 37 << 50 << "74%";
        QTest::newRow("50 of 50") << 50 << 50 << "100%";
        // 11 of 40 is 27.5% and becomes 27%, and 1 of 8 is 12.5% and becomes 12%, so an exact half
        // goes down.
        QTest::newRow("11 of 40 is an exact half, going down") << 11 << 40 << "27%";
        QTest::newRow("1 of 8 is an exact half, going down") << 1 << 8 << "12%";
        // 2 of 3 is about 66.7% and becomes 67%, so above a half it goes up.
        QTest::newRow("2 of 3 goes up") << 2 << 3 << "67%";
    }
    void noteCaption()
    {
        QFETCH(int, count);
        QFETCH(int, total);
        QFETCH(QString, caption);
        QCOMPARE(NoteCaption(count, total), caption);
        // NoteNumber reads the caption back: chopped(1) takes off the percent sign, so "85%" gives
        // 85.
        QCOMPARE(NoteNumber(caption), caption.chopped(1).toInt());
    }

    void clock_data()
    {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QString>("shown");
        // Each tick adds one second to the shown time.
        QTest::newRow("first tick") << 1 << "00:00:01";
        QTest::newRow("59 ticks") << 59 << "00:00:59";
        // At the 60th tick the seconds go back to 00 and the minutes go up.
        QTest::newRow("60th tick") << 60 << "00:01:00";
        QTest::newRow("after 00:59:59") << 3600 << "01:00:00";
        QTest::newRow("one hour one minute one second") << 3661 << "01:01:01";
        // Hours keep growing past two digits: 360000 ticks show 100:00:00.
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
        // After reset, one tick shows 00:00:01 again, so reset starts the count over from zero.
        c.reset();
        c.tick();
        QCOMPARE(c.text(), QStringLiteral("00:00:01"));
    }
};

CALVORIN_LOGIC_TEST_MAIN(tst_TestReports)
#include "tst_test_reports.moc"
