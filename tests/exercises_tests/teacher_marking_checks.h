// What the teacher's test's reading of numbers and its marking promise of any
// text, checked in one place: by the fuzz target (fuzz_teacher_marking) on
// what libFuzzer makes, and by the ordinary suite (tst_teacher_marking_checks)
// on the seed corpus and on texts made from the same tokens. Every value read
// is a finite number or NaN (a number too long for a double); a text is right
// against itself, and a sheet answered by its own solutions scores 100; a
// solution of a number followed by a blank and words is read as the value its
// digits write and takes the number alone; a long text is read in time
// proportional to its length. A check gives back the rule broken and the text
// that broke it, nothing when every rule held.
#pragma once

#include "exercises_tests/logic/teacher_marking.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>

#include <cmath>

namespace calvorin::test {

// A rule of the marking that a text broke, and that text (the one read, which
// for the number followed by words is the solution made of the input).
struct BrokenMarkingRule {
    const char* rule = nullptr;
    QString text;
    explicit operator bool() const { return rule != nullptr; }
};

namespace marking_checks {

inline bool asciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The characters the reading takes for a sign before a digit: "-", "+", the
// minus sign and the dashes a word processor puts for a minus.
inline bool signCharacter(QChar c)
{
    switch (c.unicode()) {
    case u'-':
    case u'+':
    case 0x2212: // minus sign
    case 0x2012: // figure dash
    case 0x2013: // en dash
    case 0xFE63: // small hyphen-minus
    case 0xFF0D: // fullwidth hyphen-minus
        return true;
    default:
        return false;
    }
}

// A number as a teacher writes it, made from a shape byte and digits: a sign
// ("", "-", "−", "+"), up to 15 digits grouped by thousands with one of the
// three blanks (or not grouped), and decimals after "," or "." or none.
// `value` is what its digits write.
inline QString numberOf(quint8 shape, const QString& digitsFound, double& value)
{
    QString whole = digitsFound.left(15);
    if (whole.isEmpty())
        whole = QStringLiteral("7");
    QString decimals;
    if (shape & 0x10) {
        decimals = digitsFound.mid(15, 6);
        if (decimals.isEmpty())
            decimals = QStringLiteral("5");
    }
    value = (decimals.isEmpty() ? whole : whole + QLatin1Char('.') + decimals).toDouble();
    const char16_t blanks[] = {u' ', 0x00A0, 0x202F};
    const int blank = (shape >> 2) & 3; // 3: not grouped
    QString text;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (blank < 3 && i > 0 && (whole.size() - i) % 3 == 0)
            text += QChar(blanks[blank]);
        text += whole.at(i);
    }
    if (!decimals.isEmpty())
        text += (shape & 0x20 ? QLatin1Char('.') : QLatin1Char(',')) + decimals;
    switch (shape & 3) {
    case 1:
        value = -value;
        return QLatin1Char('-') + text;
    case 2:
        value = -value;
        return QChar(0x2212) + text;
    case 3:
        return QLatin1Char('+') + text;
    default:
        return text;
    }
}

} // namespace marking_checks

// A text of the input's own characters is stretched to this many, read in
// some 100 ms under the sanitizers (one number every two characters); a
// reading that went back over what it read would take tens of seconds.
constexpr qsizetype kStretchedMarkingChars = 64 * 1024;
constexpr qint64 kStretchedMarkingMostMs = 2000;

// The rules of the reading and the marking over one input: `shape` (a
// fuzzer's first byte) chooses how the text is marked, whole against itself
// (bit 0x40) or line by line as a sheet, and shapes the number put before
// the text's words.
inline BrokenMarkingRule CheckTeacherMarking(quint8 shape, const QString& text)
{
    using namespace marking_checks;
    // The input's digits, and its other characters but the signs: a number
    // and words made from them below.
    QString digitsFound;
    QString words;
    for (const QChar c : text) {
        if (asciiDigit(c))
            digitsFound += c;
        else if (!signCharacter(c))
            words += c;
    }

    const QList<double> numbers = sheets::ReadNumbers(text);
    if (numbers.size() > digitsFound.size())
        return {"every number read has a digit of its own", text};
    for (const double x : numbers) {
        if (!std::isfinite(x) && !std::isnan(x))
            return {"a value read is finite, or NaN when no double holds it", text};
    }
    if (shape & 0x40) {
        if (!text.trimmed().isEmpty() && !sheets::AnswerScores(text, text))
            return {"a text is right against itself", text};
    } else if (const QStringList items = text.split(QLatin1Char('\n')); items.size() <= 200) {
        const QList<double> points = sheets::ExercisePointsFor(int(items.size()));
        bool everyOneAnswered = true;
        for (const QString& item : items)
            everyOneAnswered = everyOneAnswered && !item.trimmed().isEmpty();
        const int score = sheets::SheetScore(items, items, points);
        if (everyOneAnswered && score != 100)
            return {"a sheet answered by its own solutions scores 100", text};
        if (score < 0 || score > 100)
            return {"a score is between 0 and 100", text};
    }

    // A number, a blank and words without digits or signs: read as the one
    // number, and the number alone is right against it. (Words as long as a
    // solution's: what the reading does past them is checked on the whole
    // text.)
    double value = 0;
    const QString number = numberOf(shape, digitsFound, value);
    const QString solution = number + QLatin1Char(' ') + words.left(80);
    const QList<double> read = sheets::ReadNumbers(solution);
    if (read.size() != 1 || read.first() != value)
        return {"a number followed by words is read as the value its digits write", solution};
    if (!sheets::AnswerScores(solution, number))
        return {"the number alone is right against the number followed by words", solution};
    return {};
}

// The text repeated to kStretchedMarkingChars characters is read within
// kStretchedMarkingMostMs. `elapsedMs`, when given, says how long it took.
inline BrokenMarkingRule CheckStretchedReading(const QString& text, qint64* elapsedMs = nullptr)
{
    if (text.isEmpty())
        return {};
    QString stretched;
    stretched.reserve(kStretchedMarkingChars + text.size());
    while (stretched.size() < kStretchedMarkingChars)
        stretched += text;
    QElapsedTimer timer;
    timer.start();
    sheets::ReadNumbers(stretched);
    const qint64 elapsed = timer.elapsed();
    if (elapsedMs)
        *elapsedMs = elapsed;
    if (elapsed > kStretchedMarkingMostMs)
        return {"a long text is read in time proportional to its length", text};
    return {};
}

} // namespace calvorin::test
