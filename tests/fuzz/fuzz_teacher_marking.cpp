// The teacher's test's reading of numbers and its marking on any text:
// every value read is a finite number or NaN (a number too long for a
// double); a text is right against itself, and a sheet answered by its own
// solutions scores 100; a solution of a number followed by a blank and
// words is read as the value its digits write and takes the number alone;
// a long text is read in time proportional to its length.
#include "fuzz_sanitizer_options.h"
#include "exercises_tests/logic/teacher_marking.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void failMarking(const char* rule, const QString& text)
{
    std::fprintf(stderr, "%s\n%s\n", rule, text.toUtf8().constData());
    std::abort();
}

bool asciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The longest text read at every input: a sheet's answer or solution is far
// shorter, and a fuzzer learns from many small inputs.
constexpr size_t kMostBytes = 4096;

// What a text of the input's own characters is stretched to, one input in
// 1024: read in some 100 ms under the sanitizers, one number every two
// characters; a reading that went back over what it read would take tens
// of seconds.
constexpr qsizetype kStretchedChars = 64 * 1024;
constexpr qint64 kStretchedMostMs = 2000;

// A number as a teacher writes it, made from the input's first byte and
// digits: a sign ("", "-", "−", "+"), up to 15 digits grouped by thousands
// with one of the three blanks (or not grouped), and decimals after "," or
// "." or none. `value` is what its digits write.
QString numberOf(quint8 shape, const QString& digitsFound, double& value)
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

// FNV-1a over the input's bytes: 0 in 1024 of its values stretch the text.
bool stretchedInput(const uint8_t* data, size_t size)
{
    quint32 hash = 2166136261u;
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 16777619u;
    return hash % 1024 == 0;
}

void checkValuesRead(const QString& text, qsizetype digits)
{
    const QList<double> numbers = sheets::ReadNumbers(text);
    if (numbers.size() > digits)
        failMarking("every number read has a digit of its own", text);
    for (const double x : numbers) {
        if (!std::isfinite(x) && !std::isnan(x))
            failMarking("a value read is finite, or NaN when no double holds it", text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > kMostBytes)
        return 0;
    const quint8 shape = data[0];
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    // The input's digits, and its other characters but the signs: a number
    // and words made from them below.
    QString digitsFound;
    QString words;
    for (const QChar c : text) {
        if (asciiDigit(c))
            digitsFound += c;
        else if (c != QLatin1Char('-') && c != QLatin1Char('+') && c != QChar(0x2212))
            words += c;
    }

    checkValuesRead(text, digitsFound.size());
    // The first byte's bit 0x40: the whole text as one answer against itself,
    // or its lines as a sheet answered by its own solutions, each line an
    // answer against itself.
    if (shape & 0x40) {
        if (!text.trimmed().isEmpty() && !sheets::AnswerScores(text, text))
            failMarking("a text is right against itself", text);
    } else if (const QStringList items = text.split(QLatin1Char('\n')); items.size() <= 200) {
        const QList<double> points = sheets::ExercisePointsFor(int(items.size()));
        bool everyOneAnswered = true;
        for (const QString& item : items)
            everyOneAnswered = everyOneAnswered && !item.trimmed().isEmpty();
        const int score = sheets::SheetScore(items, items, points);
        if (everyOneAnswered && score != 100)
            failMarking("a sheet answered by its own solutions scores 100", text);
        if (score < 0 || score > 100)
            failMarking("a score is between 0 and 100", text);
    }

    // A number, a blank and words without digits or signs: read as the one
    // number, and the number alone is right against it.
    double value = 0;
    const QString number = numberOf(shape, digitsFound, value);
    // (Words as long as a solution's: what the reading does past them is
    // checked on the whole text.)
    const QString solution = number + QLatin1Char(' ') + words.left(80);
    const QList<double> read = sheets::ReadNumbers(solution);
    if (read.size() != 1 || read.first() != value)
        failMarking("a number followed by words is read as the value its digits write", solution);
    if (!sheets::AnswerScores(solution, number))
        failMarking("the number alone is right against the number followed by words", solution);

    // One input in 1024, by a hash of all its bytes (so that the fuzzer's
    // variations of one such input are not all stretched too): its text
    // repeated to a long one.
    if (stretchedInput(data, size) && !text.isEmpty()) {
        QString stretched;
        stretched.reserve(kStretchedChars + text.size());
        while (stretched.size() < kStretchedChars)
            stretched += text;
        QElapsedTimer timer;
        timer.start();
        sheets::ReadNumbers(stretched);
        if (timer.elapsed() > kStretchedMostMs)
            failMarking("a long text is read in time proportional to its length", text);
    }
    return 0;
}
