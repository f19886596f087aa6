/*
 * Builds the reports of the three tests as lists of text pieces (steps), each ending with CR LF: a
 * heading, a rule, one entry per exercise, then the note, the mention and the time.
 * NormalTestReport marks each answer with NormalAnswerRight at 5 points. AdvancedTestReport marks
 * with AdvancedAnswerRight at 2 points and wraps each question at 60 characters. TeacherTestReport
 * writes the points it is given through PointsText and wraps each exercise at 80. WrapText breaks
 * lines only where isBreak allows, so numbers and equations such as "12 + 5 = 17" stay on one
 * line. The mention comes from the note caption's number through mentionRank, which both name
 * tables share.
 */
#include "exercises_tests/logic/test_reports.h"

#include "exercises_tests/logic/teacher_marking.h"
#include "exercises_tests/logic/test_marking.h"

#include <QRegularExpression>

namespace {

// Every step and every wrapped line of a report ends with this CR LF pair.
const QString CrLf = QStringLiteral("\r\n");
const QChar Tab = QLatin1Char('\t');

// The normal and advanced reports use a rule of 55 dashes; the teacher's report uses 100
// underscores.
QString dashRule() { return QString(55, QLatin1Char('-')); }
QString underscoreRule() { return QString(100, QLatin1Char('_')); }

// The word of `text` that ends just before `end` or starts at `start`.
QString wordBefore(const QString& text, qsizetype end)
{
    // Walks back to the last plain space before end, or to the start of the text: in "12 + 5", end
    // 2 gives "12".
    qsizetype start = end;
    while (start > 0 && text.at(start - 1) != QLatin1Char(' '))
        --start;
    return text.mid(start, end - start);
}
// Reads forward from start to the next plain space or to the end; a space at start itself gives
// "".
QString wordAfter(const QString& text, qsizetype start)
{
    qsizetype end = start;
    while (end < text.size() && text.at(end) != QLatin1Char(' '))
        ++end;
    return text.mid(start, end - start);
}

// Only these exact words count as signs: "x" and "X" as multiplication, and "mod" in three
// casings.
bool isSign(const QString& word)
{
    static const QStringList signs{QStringLiteral("="), QStringLiteral("+"), QStringLiteral("-"),
                                   QStringLiteral("x"), QStringLiteral("X"), QStringLiteral("*"),
                                   QStringLiteral("/"), QStringLiteral("\\"), QStringLiteral("^"),
                                   QStringLiteral("&"), QStringLiteral("÷"), QStringLiteral("×"),
                                   QStringLiteral("mod"), QStringLiteral("MOD"), QStringLiteral("Mod")};
    return signs.contains(word);
}

// A word with any digit, such as "17" or "5cm", or a word opening or closing a bracket, is a term.
bool isTerm(const QString& word)
{
    for (const QChar c : word)
        if (c.isDigit())
            return true;
    return word.startsWith(QLatin1Char('(')) || word.endsWith(QLatin1Char(')'));
}

// A line may end after a blank, "." or "," of the text at `i`, but never inside
// a number or an equation: the comma or point of "1,5" stands between two
// digits, and the blanks of "12 + 5 = 17" hold a sign beside a term or an
// "=" (the no-break spaces of "4 800" and "2 ^ 1 = 2" are no blanks here).
bool isBreak(const QString& text, qsizetype i)
{
    const QChar c = text.at(i);
    if (c == QLatin1Char(' ')) {
        const QString before = wordBefore(text, i);
        const QString after = wordAfter(text, i + 1);
        // A blank beside "=" never breaks, so "x = y" stays together even without digits.
        if (before == QLatin1String("=") || after == QLatin1String("="))
            return false;
        // In "12 + 5", the blank after "12" has a term before it and the sign "+" after it, so
        // there is no break; in "le + grand" neither word is a term, so it may break.
        return !((isSign(before) && isTerm(after)) || (isSign(after) && isTerm(before)));
    }
    if (c != QLatin1Char('.') && c != QLatin1Char(','))
        return false;
    const bool digitBefore = i > 0 && text.at(i - 1).isDigit();
    const bool digitAfter = i + 1 < text.size() && text.at(i + 1).isDigit();
    // Only a "." or "," with a digit on both sides holds the line: "1,5" stays whole, while "fin."
    // or "a, b" may break there.
    return !(digitBefore && digitAfter);
}

// Ranks by the caption's number: 91 and up is rank 0, and each lower ten adds one rank. 50 and
// under, and an unreadable caption (read as 0), are rank 5; "85%" is rank 1.
int mentionRank(const QString& noteCaption)
{
    const int n = NoteNumber(noteCaption);
    if (n >= 91)
        return 0;
    if (n >= 81)
        return 1;
    if (n >= 71)
        return 2;
    if (n >= 61)
        return 3;
    if (n >= 51)
        return 4;
    return 5;
}

// "Exercice (k): " and the text wrapped at `width`; a text of several lines
// (a teacher's exercise typed on two lines) keeps its lines, each wrapped.
QString exerciseBlock(int k, const QString& text, int width)
{
    // CR LF is tried before CR or LF, so a Windows line end gives one break, not an empty line.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineEnd);
    for (QString& line : lines)
        line = WrapText(line, width);
    // The heading stands on its own line, then the wrapped lines, closed by one CR LF.
    return QStringLiteral("Exercice (%1): ").arg(k) + CrLf + lines.join(CrLf) + CrLf;
}

// The points line of the advanced and teacher's reports.
QString answerLine(const QString& points, const QString& tabs, int k, const QString& answer)
{
    // Two CR LF end the answer line, leaving a blank line before the next exercise.
    return points + QStringLiteral(" points") + tabs + QStringLiteral("Réponse  (%1):  ").arg(k)
           + answer + CrLf + CrLf;
}

// Rule, note, mention and time, rule: the end of the advanced and teacher's reports.
void closingSteps(QStringList& steps, const QString& rule, const QString& note, const QString& mention,
                  const QString& time)
{
    // The rule opens the same step as the note, so the note sits right under it.
    steps << rule + CrLf + QStringLiteral("Note finale: ") + note + CrLf;
    steps << QStringLiteral("Mention: ") + mention + CrLf;
    steps << QStringLiteral("Temps écoulé (h:m:s): ") + time + CrLf;
    steps << rule + CrLf + CrLf;
}

} // namespace

// A line closes at the first allowed break once it holds at least width characters, and the break
// character stays at its end. With width 5, "abcdef ghi" breaks at the blank at i = 6, giving
// "abcdef " CR LF "ghi". A line with no allowed break runs past width; an empty text gives "".
QString WrapText(const QString& text, int width)
{
    QString result;
    const int length = text.size();
    int start = 0;
    for (int i = 1; i <= length; ++i) {
        // i counts from 1; the character after position i is text[i].
        if (i - start >= width && i < length && isBreak(text, i)) {
            // Takes text[start..i] inclusive, so the blank, point or comma ends this line.
            result += text.mid(start, i + 1 - start) + CrLf;
            start = i + 1;
        } else if (i == length) {
            result += text.mid(start);
            start = i + 1;
        }
    }
    return result;
}

QString Mention(const QString& noteCaption)
{
    // Indexed by mentionRank from 0 to 5, so the names run from best to worst.
    static const char* const names[] = {"Excellent", "Très bien", "Bien", "Moyen", "Passable", "Faible"};
    return QString::fromUtf8(names[mentionRank(noteCaption)]);
}

// Same ranks as Mention, with a letter grade added to each name.
QString TeacherMention(const QString& noteCaption)
{
    static const char* const names[] = {"Excellent (A+)", "Très bien (A)", "Bien (B+)",
                                        "Moyen (B)",      "Passable (C)",  "Faible (D)"};
    return QString::fromUtf8(names[mentionRank(noteCaption)]);
}

ReportSteps NormalTestReport(const NormalReportInput& input)
{
    ReportSteps report;
    QStringList& steps = report.steps;
    steps << QStringLiteral("Résultats du test normal:") + CrLf;
    steps << QStringLiteral("Niveau: ") + QString::number(input.level) + CrLf;
    steps << dashRule() + CrLf;
    steps << QStringLiteral("Note:") + Tab + Tab + QStringLiteral("Opération:") + CrLf;
    steps << dashRule() + CrLf;
    for (const NormalReportEntry& entry : input.entries) {
        // A right answer is worth 5 points and any other 0; the line shows the exercise, " = " and
        // the answer as typed, or nothing when it is missing.
        const int points = NormalAnswerRight(entry.answer, entry.expected) ? 5 : 0;
        steps << QString::number(points) + QStringLiteral(" points") + Tab + Tab + entry.exercise
                     + QStringLiteral(" = ") + entry.answer.value_or(QString()) + CrLf;
    }
    // Here the time comes before the mention, the reverse of closingSteps.
    steps << dashRule() + CrLf + QStringLiteral("Note finale: ") + input.note + CrLf;
    steps << QStringLiteral("Temps écoulé (h:m:s): ") + input.time + CrLf;
    steps << QStringLiteral("Mention: ") + Mention(input.note) + CrLf;
    steps << dashRule() + CrLf + CrLf;
    // Set to the count of every step, the closing ones included.
    report.showEditorAfter = int(steps.size());
    return report;
}

ReportSteps AdvancedTestReport(const AdvancedReportInput& input)
{
    ReportSteps report;
    QStringList& steps = report.steps;
    steps << QStringLiteral("Résultats du test avancé:") + CrLf;
    steps << dashRule() + CrLf;
    // Here the count covers just the heading and the rule: 2.
    report.showEditorAfter = int(steps.size());
    for (int i = 0; i < input.entries.size(); ++i) {
        const AdvancedReportEntry& entry = input.entries.at(i);
        const int k = i + 1;
        // A right answer is worth 2 points and any other 0.
        const int points = AdvancedAnswerRight(entry.filtered, entry.expected) ? 2 : 0;
        steps << exerciseBlock(k, entry.question, 60);
        steps << answerLine(QString::number(points), QString(Tab), k, entry.answer.value_or(QString()));
    }
    closingSteps(steps, dashRule(), input.note, Mention(input.note), input.time);
    return report;
}

ReportSteps TeacherTestReport(const TeacherReportInput& input)
{
    ReportSteps report;
    // An exercise count of 0 or below gives no steps at all.
    if (input.exerciseCount <= 0)
        return report;
    QStringList& steps = report.steps;
    steps << QStringLiteral("Résultats du test du Prof. :") + CrLf;
    steps << underscoreRule() + CrLf;
    report.showEditorAfter = int(steps.size());
    for (int i = 1; i <= input.exerciseCount; ++i) {
        // exercises and points may be shorter than exerciseCount: a missing one leaves out its
        // block or its answer line. answers.value gives "" past the end of its list.
        if (i <= input.exercises.size())
            steps << exerciseBlock(i, input.exercises.at(i - 1), 80);
        if (i <= input.points.size())
            steps << answerLine(sheets::PointsText(input.points.at(i - 1)), QString(2, Tab), i, input.answers.value(i - 1));
    }
    // Same closing as the advanced report, but with the underscore rule and the lettered mention.
    closingSteps(steps, underscoreRule(), input.note, TeacherMention(input.note), input.time);
    return report;
}
