// The results reports the three tests write into the document, as exact
// texts built from what "Terminer" kept: the normal test, the advanced test
// and the teacher's test. CR LF ends every line, TAB is one tab character.
//
// A report is a list of steps; the test window appends them one by one, so
// that a step the editor refuses is told and skipped and the next one still
// goes in. The heading starts right after whatever the document ends with.
// `showEditorAfter` is the number of steps after which the editor is shown.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// Cuts a text into lines, each ending at the first blank, "." or "," that
// stands after at least `width` characters of the line (the break character
// stays on the line, CR LF follows it); the rest goes out whole, without CR LF.
// Width 3: "abc def ghi" -> "abc " CR LF "def " CR LF "ghi"; a text of at
// most `width` characters, or without a break character, comes back whole;
// a text whose last break character is its last character ends with CR LF.
// A number is never cut: a "," or "." between two digits ("1,5") is no
// break, nor is the no-break space between its thousands ("4 800").
QString WrapText(const QString& text, int width);

// The mention of a note caption ("85%", or "%" alone: 0), normal and
// advanced tests: 91 and above "Excellent", 81 "Très bien", 71 "Bien",
// 61 "Moyen", 51 "Passable", 50 and below "Faible".
QString Mention(const QString& noteCaption);
// The teacher's test's scale: "Excellent (A+)" ... "Faible (D)".
QString TeacherMention(const QString& noteCaption);

struct ReportSteps {
    QStringList steps;
    int showEditorAfter = 0;
    // The whole report, as the document ends up holding it.
    QString text() const { return steps.join(QString()); }
};

// One calculation of the normal test as "Terminer" marked it.
struct NormalReportEntry {
    QString exercise;                // the calculation's text, "12 + 13"
    std::optional<double> expected;  // its expected value
    std::optional<QString> answer;   // the answer without blanks, or none
};

struct NormalReportInput {
    int level = 1;                      // 1 to 6
    QVector<NormalReportEntry> entries; // the twenty calculations
    QString note;                       // the note caption, "85%"
    QString time;                       // the clock's caption, "00:03:12"
};

// "Résultats du test normal:", "Niveau: " n, a rule of 55 "-", the column
// heads "Note:" TAB TAB "Opération:", a rule, then one line per calculation:
// 5 or 0, " points", TAB, TAB, the text, " = ", the answer; a rule, "Note
// finale: ", "Temps écoulé (h:m:s): ", "Mention: ", a rule and an empty line.
// The editor is shown after the last step.
ReportSteps NormalTestReport(const NormalReportInput& input);

// One problem of the advanced test as "Terminer" marked it.
struct AdvancedReportEntry {
    QString question;                // the problem's text
    QString expected;                // its expected answer, "0,4"
    std::optional<QString> answer;   // the answer as typed, or none
    std::optional<QString> filtered; // the same through KeepDigitsAndCommas
};

struct AdvancedReportInput {
    QVector<AdvancedReportEntry> entries; // the fifty problems
    QString note;
    QString time;
};

// "Résultats du test avancé:", a rule of 55 "-" (the editor is shown here),
// then per problem k: "Exercice (k): ", the question wrapped at 60, and
// 2 or 0, " points", TAB, "Réponse  (k):  ", the answer as typed, an empty
// line; then a rule, "Note finale: ", "Mention: ", "Temps écoulé (h:m:s): ",
// a rule and an empty line.
ReportSteps AdvancedTestReport(const AdvancedReportInput& input);

// The teacher's test as "Terminer" marked it. Index 0 holds exercise 1.
struct TeacherReportInput {
    int exerciseCount = 0;     // N, the number of exercises of the test
    QStringList exercises;     // the sheet's exercises as loaded
    QStringList answers;       // the answers as typed
    QList<double> points;      // the points "Terminer" gave each exercise
    QString note;
    QString time;
};

// "Résultats du test du Prof. :", a rule of 100 "_" (the editor is shown
// here), then for i = 1 to N: "Exercice (i): " and the exercise wrapped at
// 80 when there is an exercise i; the points (as PointsText writes them:
// "0,99" from 101 exercises on), " points", TAB, TAB,
// "Réponse  (i):  ", the answer and an empty line when there are points for
// i; then the closing lines of the advanced test with the "_" rule and the
// teacher's mentions. N of 0 or less gives no step at all.
ReportSteps TeacherTestReport(const TeacherReportInput& input);
