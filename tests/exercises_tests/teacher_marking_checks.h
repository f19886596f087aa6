// What the teacher's test's reading of numbers and its marking promise of any
// text, checked in one place: by the fuzz target (fuzz_teacher_marking) on
// what libFuzzer makes, and by the ordinary suite (tst_teacher_marking_checks)
// on the seed corpus and on texts made from the same tokens. Every value read
// is a finite number or NaN (a number too long for a double); a text that
// shows something is right against itself and against its own other spelling
// (the same text with its case, its minus signs, its apostrophes, hyphens and
// blanks written otherwise, characters that show nothing put in, a fraction
// character written with digits and "/", as another keyboard or a word
// processor writes them), and wrong against the same text with another number; a sheet
// answered by its own solutions, or by their other spellings, scores 100; a
// solution of a number (any minus), a unit in any case and words is read as
// the value its digits write and takes the number alone; a long text is read
// in time proportional to its length; a text as it looks stays as it is when
// read so again. A check gives back the rule broken and the text that broke
// it, nothing when every rule held.
#pragma once

#include "exercises_tests/logic/teacher_marking.h"
#include "exercises_tests/logic/written_answers.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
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
// minus sign and the dashes and hyphens a word processor puts for a minus.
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
    case 0x2010: // hyphen
    case 0x2011: // non-breaking hyphen
        return true;
    default:
        return false;
    }
}

// Every way the reading takes a minus: "-", the minus sign and the dashes and
// hyphens a word processor puts for one.
inline const QList<QChar>& minusForms()
{
    static const QList<QChar> forms{QLatin1Char('-'), QChar(0x2212), QChar(0x2013), QChar(0x2012), QChar(0xFE63),
                                    QChar(0xFF0D), QChar(0x2010), QChar(0x2011)};
    return forms;
}

// Whether the character is a fraction character (½, ¾, ⅞, ↉…), which the
// reading takes for its numerator and denominator.
inline bool fractionCharacter(QChar c)
{
    return c.decompositionTag() == QChar::Fraction;
}

// The characters that show nothing, which the reading drops wherever they
// stand, inside a number too.
inline const QList<QChar>& unseenCharacters()
{
    static const QList<QChar> unseen{QChar(0x00AD), QChar(0x200B), QChar(0x2060), QChar(0xFEFF)};
    return unseen;
}

// A number as a teacher writes it, made from a shape byte and digits: a sign
// (none, a minus in one of its forms, or "+"), up to 15 digits grouped by
// thousands with one of the four blanks (or not grouped), and decimals after
// "," or "." or none; with the shape's last bit, a character that shows
// nothing after its first digit, as a word processor leaves one. `spelling`
// picks the minus's form, the blank and the unseen character. `value` is
// what its digits write.
inline QString numberOf(quint8 shape, const QString& digitsFound, quint32 spelling, double& value)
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
    const char16_t blanks[] = {u' ', 0x00A0, 0x202F, 0x2009};
    const bool grouped = ((shape >> 2) & 3) != 3;
    const QChar blank(blanks[(((shape >> 2) & 3) + (spelling >> 12)) % 4]);
    QString text;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (grouped && i > 0 && (whole.size() - i) % 3 == 0)
            text += blank;
        text += whole.at(i);
        if (i == 0 && (shape & 0x80))
            text += unseenCharacters().at(int((spelling >> 16) % quint32(unseenCharacters().size())));
    }
    if (!decimals.isEmpty())
        text += (shape & 0x20 ? QLatin1Char('.') : QLatin1Char(',')) + decimals;
    switch (shape & 3) {
    case 1:
    case 2:
        value = -value;
        return minusForms().at(int(spelling % quint32(minusForms().size()))) + text;
    case 3:
        return QLatin1Char('+') + text;
    default:
        return text;
    }
}

// A unit of length after a number, in any mix of small and capital letters,
// with or without its square or cube: "KM2", "Cm3", "dAm", "mm²".
inline QString unitOf(quint32 spelling)
{
    static const char* const units[] = {"m", "cm", "mm", "dm", "dam", "hm", "km"};
    static const char16_t exponents[] = {0, u'2', u'3', 0x00B2, 0x00B3};
    QString unit = QString::fromLatin1(units[spelling % 7]);
    for (qsizetype i = 0; i < unit.size(); ++i) {
        if ((spelling >> (3 + i)) & 1)
            unit[i] = unit.at(i).toUpper();
    }
    if (const char16_t exponent = exponents[(spelling >> 6) % 5])
        unit += QChar(exponent);
    return unit;
}

// A small generator of the choices of one other spelling, the same for the
// same seed (xorshift).
struct SpellingChoices {
    quint32 state;
    explicit SpellingChoices(quint32 seed) : state(seed ? seed : 0x9E3779B9u) {}
    quint32 next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    template<typename T>
    T pick(const QList<T>& from) { return from.at(int(next() % quint32(from.size()))); }
};

// A number made of the text and its shape, for the choices of spellings.
inline quint32 spellingSeed(quint8 shape, const QString& text)
{
    quint32 hash = 2166136261u ^ shape;
    for (const QChar c : text)
        hash = (hash ^ c.unicode()) * 16777619u;
    return hash;
}

// Whether a text shows anything at all: a character that is not a blank nor
// one of those that show nothing (the soft hyphen, the zero-width space, the
// word joiner, the byte-order mark).
inline bool showsSomething(const QString& text)
{
    for (const QChar c : text) {
        switch (c.unicode()) {
        case 0x00AD:
        case 0x200B:
        case 0x2060:
        case 0xFEFF:
            continue;
        default:
            if (!c.isSpace())
                return true;
        }
    }
    return false;
}

// The same text as another keyboard or a word processor writes it, so that it
// looks the same: each letter may change its case; each minus may take
// another of its forms ("-", "–" and "‑" are the same minus); the apostrophes
// "'", "’", "‘" and "ʼ" stand for one another, and so do the hyphens "‐" and
// "‑"; a blank between the groups of a number may be another such blank (a
// thin space too); a character that shows nothing may stand after a digit;
// a fraction character may be written with digits and "/" ("3½" as
// "3 1/2"), where no digit or decimal sign follows it and the text holds no
// number too long to read (which makes it compared as words). A text
// without a digit or a fraction, compared as words, may also have its
// hyphens written as minus signs and back, each blank written as any blank
// or a run of them, blanks added at its ends, a Latin letter written as its
// base and its combining accent, and characters that show nothing put after
// a letter. Line ends stay, so that a sheet's items stay where they are.
inline QString otherSpelling(const QString& text, quint32 seed)
{
    static const QList<QChar> apostrophes{QLatin1Char('\''), QChar(0x2019), QChar(0x2018), QChar(0x02BC)};
    static const QList<QChar> groupBlanks{QLatin1Char(' '), QChar(0x00A0), QChar(0x202F), QChar(0x2009)};
    static const QList<QString> wordBlanks{QStringLiteral(" "),      QStringLiteral("\u00A0"), QStringLiteral("\u202F"),
                                           QStringLiteral("\u2007"), QStringLiteral("\t"),     QStringLiteral("  "),
                                           QStringLiteral(" \u00A0")};
    static const QList<QChar> unseen{QChar(0x00AD), QChar(0x200B), QChar(0x2060)};
    const QList<QChar>& dashes = minusForms();
    bool words = true;
    for (const QChar c : text)
        words = words && !asciiDigit(c) && !fractionCharacter(c);
    const QList<double> numbers = sheets::ReadNumbers(text);
    const bool readable = std::none_of(numbers.cbegin(), numbers.cend(), [](double x) { return std::isnan(x); });
    // Whether a digit put right after the text so far would go on its last
    // number, past what shows nothing.
    auto goesOnANumber = [](const QString& so) {
        qsizetype last = so.size() - 1;
        while (last >= 0 && unseenCharacters().contains(so.at(last)))
            --last;
        return last >= 0 && (asciiDigit(so.at(last)) || so.at(last) == QLatin1Char(',') || so.at(last) == QLatin1Char('.'));
    };
    SpellingChoices choose(seed);
    QString other;
    if (words && choose.next() % 4 == 0)
        other += choose.pick(wordBlanks);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const QChar next = i + 1 < text.size() ? text.at(i + 1) : QChar();
        if (c.isSurrogate() || c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            other += c;
        } else if (fractionCharacter(c) && readable && !asciiDigit(next) && next != QLatin1Char(',')
                   && next != QLatin1Char('.') && !unseenCharacters().contains(next) && choose.next() % 2) {
            if (goesOnANumber(other))
                other += QLatin1Char(' ');
            for (const QChar part : c.decomposition())
                other += part == QChar(0x2044) ? QChar(QLatin1Char('/')) : part;
        } else if (asciiDigit(c)) {
            other += c;
            if (choose.next() % 8 == 0)
                other += choose.pick(unseenCharacters());
        } else if (apostrophes.contains(c)) {
            other += choose.pick(apostrophes);
        } else if (dashes.contains(c)) {
            other += choose.pick(dashes);
        } else if (words && c.isSpace()) {
            other += choose.pick(wordBlanks);
        } else if (groupBlanks.contains(c)) {
            other += choose.pick(groupBlanks);
        } else if (c.isLetter()) {
            // another case where it is the same letter to the case's folding
            const QChar flipped = c.isUpper() ? c.toLower() : c.toUpper();
            const bool sameLetter = flipped != c && QString(flipped).toCaseFolded() == QString(c).toCaseFolded();
            const QChar letter = sameLetter && choose.next() % 2 ? flipped : c;
            if (words && letter.script() == QChar::Script_Latin && letter.decompositionTag() == QChar::Canonical
                && choose.next() % 2)
                other += letter.decomposition();
            else
                other += letter;
            if (words && choose.next() % 8 == 0)
                other += choose.pick(unseen);
        } else {
            other += c;
        }
    }
    if (words && choose.next() % 4 == 0)
        other += choose.pick(wordBlanks);
    return other;
}

// The text with its first number's first digit written otherwise: a 7, or an
// 8 for a 7 (never a 2 or a 3, which a unit could take for its square or
// cube). Its first number is then another, and the other numbers stay. The
// text itself when it holds no number.
inline QString withAnotherNumber(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (asciiDigit(text.at(i)) && !IsUnitExponent(text, i)) {
            QString other = text;
            other[i] = text.at(i) == QLatin1Char('7') ? QLatin1Char('8') : QLatin1Char('7');
            return other;
        }
    }
    return text;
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
    // The input's digits, and its other characters but the signs and the
    // fraction characters: a number and words made from them below. A
    // fraction character writes two digits, its numerator and denominator.
    QString digitsFound;
    QString words;
    qsizetype fractionDigits = 0;
    for (const QChar c : text) {
        if (asciiDigit(c))
            digitsFound += c;
        else if (fractionCharacter(c))
            fractionDigits += 2;
        else if (!signCharacter(c))
            words += c;
    }

    const QList<double> numbers = sheets::ReadNumbers(text);
    if (numbers.size() > digitsFound.size() + fractionDigits)
        return {"every number read has a digit of its own", text};
    for (const double x : numbers) {
        if (!std::isfinite(x) && !std::isnan(x))
            return {"a value read is finite, or NaN when no double holds it", text};
    }
    // A text as it looks is already as it looks: read again, it stays (an
    // answer and a solution are compared through it, whichever was read how
    // often).
    if (const QString looks = TextAsItLooks(text); TextAsItLooks(looks) != looks)
        return {"a text as it looks stays as it is when read again", text};
    const quint32 seed = spellingSeed(shape, text);
    if (shape & 0x40) {
        if (showsSomething(text)) {
            if (!sheets::AnswerScores(text, text))
                return {"a text is right against itself", text};
            const QString other = otherSpelling(text, seed);
            if (!sheets::AnswerScores(text, other))
                return {"a solution is right against its own other spelling", text + QLatin1Char('\n') + other};
            if (!sheets::AnswerScores(other, text))
                return {"a solution's other spelling is right against it", text + QLatin1Char('\n') + other};
            const QString another = withAnotherNumber(text);
            if (another != text) {
                if (sheets::AnswerScores(text, another))
                    return {"the same text with another number is wrong", text + QLatin1Char('\n') + another};
                const QString anotherSpelled = otherSpelling(another, seed);
                if (sheets::AnswerScores(text, anotherSpelled))
                    return {"the same text with another number, spelt otherwise, is wrong",
                            text + QLatin1Char('\n') + anotherSpelled};
            }
        }
    } else if (const QStringList items = text.split(QLatin1Char('\n')); items.size() <= 200) {
        const QList<double> points = sheets::ExercisePointsFor(int(items.size()));
        bool everyOneAnswered = true;
        for (const QString& item : items)
            everyOneAnswered = everyOneAnswered && showsSomething(item);
        const int score = sheets::SheetScore(items, items, points);
        if (everyOneAnswered && score != 100)
            return {"a sheet answered by its own solutions scores 100", text};
        if (score < 0 || score > 100)
            return {"a score is between 0 and 100", text};
        const QString other = otherSpelling(text, seed);
        const QStringList otherItems = other.split(QLatin1Char('\n'));
        if (otherItems.size() != items.size())
            return {"an other spelling keeps the sheet's lines", text + QLatin1Char('\n') + other};
        if (everyOneAnswered && sheets::SheetScore(items, otherItems, points) != 100)
            return {"a sheet answered by its solutions' other spellings scores 100", text + QLatin1Char('\n') + other};
    }

    // A number, a blank, a unit and words without digits or signs: read as
    // the one number, and the number alone, or written otherwise, is right
    // against it; another number is wrong. (Words as long as a solution's:
    // what the reading does past them is checked on the whole text.)
    double value = 0;
    const QString number = numberOf(shape, digitsFound, seed, value);
    const QString solution = number + QLatin1Char(' ') + unitOf(seed >> 8) + QLatin1Char(' ') + words.left(80);
    const QList<double> read = sheets::ReadNumbers(solution);
    if (read.size() != 1 || read.first() != value)
        return {"a number followed by a unit and words is read as the value its digits write", solution};
    if (!sheets::AnswerScores(solution, number))
        return {"the number alone is right against the number followed by a unit and words", solution};
    const QString other = otherSpelling(solution, seed >> 4);
    if (!sheets::AnswerScores(solution, other))
        return {"a solution is right against its own other spelling", solution + QLatin1Char('\n') + other};
    const QString another = withAnotherNumber(solution);
    if (sheets::AnswerScores(solution, another))
        return {"the same text with another number is wrong", solution + QLatin1Char('\n') + another};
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
