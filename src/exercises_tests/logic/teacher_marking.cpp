#include "exercises_tests/logic/teacher_marking.h"

#include "core/shared_procedures.h"
#include "exercises_tests/logic/written_answers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace sheets {

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// How many digits follow one another from `at`, counted up to 4: what a
// digit-group blank needs to know of the group after it.
int groupLength(const QString& text, qsizetype at)
{
    int length = 0;
    while (length < 4 && at + length < text.size() && isDigit(text.at(at + length)))
        ++length;
    return length;
}

// A blank inside an amount of money as it is written by hand or pasted: a
// space of any width (no-break ones too) or a tab, never a line end.
bool isAmountBlank(QChar c)
{
    return c.category() == QChar::Separator_Space || c == QLatin1Char('\t');
}

qsizetype pastAmountBlanks(const QString& text, qsizetype at)
{
    while (at < text.size() && isAmountBlank(text.at(at)))
        ++at;
    return at;
}

// Where the cents begin of an amount written as a French class writes it,
// its whole euros, the euro's name, then its cents ("3 € 50", "3€50",
// "14 euros 25", "2 EURO 05"): from `at`, just past a whole number, blanks
// or none, "€" or "euro" or "euros" in any case, blanks or none, then exactly
// two digits that the reading would otherwise take for a number of their own
// (no digit, no group of thousands, no decimals after them). -1 where the
// text goes on otherwise: "3 € 5", "3 €", "3 € 500", "3 € 50 000" and
// "3 € 50,5" keep their numbers as they stand.
qsizetype centsAfter(const QString& text, qsizetype at)
{
    static const QLatin1String euro("euro");
    qsizetype i = pastAmountBlanks(text, at);
    if (i < text.size() && text.at(i) == QChar(0x20AC)) {
        ++i;
    } else if (QStringView(text).sliced(i).startsWith(euro, Qt::CaseInsensitive)) {
        i += euro.size();
        if (i < text.size() && text.at(i).toLower() == QLatin1Char('s'))
            ++i;
    } else {
        return -1;
    }
    i = pastAmountBlanks(text, i);
    if (groupLength(text, i) != 2)
        return -1;
    const qsizetype after = i + 2;
    if (after < text.size() && IsDigitGroupBlank(text.at(after)) && groupLength(text, after + 1) == 3)
        return -1; // "3 € 50 000": fifty thousand
    if (after + 1 < text.size() && (text.at(after) == QLatin1Char(',') || text.at(after) == QLatin1Char('.'))
        && isDigit(text.at(after + 1)))
        return -1; // "3 € 50,5": a decimal number
    return i;
}

// The number's exact decimal text, from its digits ("0012.500" and a sign):
// no zero before its units nor after its last decimal, no sign on zero
// ("12.5", "-0.25", "0"). Two numbers are equal when their texts are.
QString exactText(const QString& digits, bool negative)
{
    const qsizetype dot = digits.indexOf(QLatin1Char('.'));
    QString whole = dot < 0 ? digits : digits.left(dot);
    QString decimals = dot < 0 ? QString() : digits.mid(dot + 1);
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    while (decimals.endsWith(QLatin1Char('0')))
        decimals.chop(1);
    QString text = decimals.isEmpty() ? whole : whole + QLatin1Char('.') + decimals;
    if (negative && text != QLatin1String("0"))
        text.prepend(QLatin1Char('-'));
    return text;
}

// One number of the text, searched from `from` on; `end` is where it ends,
// the text's size when there is none. `exact` (when given) receives its
// exact decimal text (exactText), which no double cuts.
std::optional<double> readNumberFrom(const QString& text, qsizetype from, qsizetype& end, QString* exact = nullptr)
{
    qsizetype first = from;
    while (first < text.size() && (!isDigit(text.at(first)) || IsUnitExponent(text, first)))
        ++first;
    end = first;
    if (first == text.size())
        return std::nullopt;
    // The sign just before the digit, past the blanks between them; the
    // previous number's sign stays its own.
    bool negative = false;
    for (qsizetype back = first - 1; back >= from; --back) {
        const QChar c = text.at(back);
        if (IsDigitGroupBlank(c))
            continue;
        negative = IsMinusSign(c);
        break;
    }
    QString digits;
    qsizetype i = first;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (isDigit(c)) {
            digits += c;
            ++i;
        } else if (IsDigitGroupBlank(c) && groupLength(text, i + 1) == 3) {
            ++i; // the blank between thousands: "1 000", "12 345 678"
        } else {
            break;
        }
    }
    if (i + 1 < text.size() && (text.at(i) == QLatin1Char(',') || text.at(i) == QLatin1Char('.'))
        && isDigit(text.at(i + 1))) {
        digits += QLatin1Char('.');
        for (++i; i < text.size() && isDigit(text.at(i)); ++i)
            digits += text.at(i);
    } else if (const qsizetype cents = centsAfter(text, i); cents >= 0) {
        // "3 € 50" is the amount "3,50 €" writes, read as that one number.
        digits += QLatin1Char('.') + text.sliced(cents, 2);
        i = cents + 2;
    }
    end = i;
    if (exact)
        *exact = exactText(digits, negative);
    bool ok = false;
    const double value = digits.toDouble(&ok);
    if (!ok)
        return std::numeric_limits<double>::quiet_NaN(); // too many digits for a double
    return negative ? -value : value;
}

// Words as they look, case aside: the case folded between two compositions
// of their letters, so that a capital and its accent typed apart meet the
// small letter written with its accent in one character ("W" and a ring are
// "ẘ", which has no capital of one character).
QString wordsAsTheyLook(const QString& shown)
{
    return TextAsItLooks(shown.toCaseFolded());
}

// The numbers of a text as ReadNumbers reads them, each with its exact
// decimal text.
struct NumbersRead {
    QList<double> values;
    QStringList exact;
};
NumbersRead readNumbers(const QString& shown)
{
    // A solution pasted from a word processor is read as the pupil sees it
    // and types it: "3 ½" as "3 1/2", "2\u00AD7" as "27".
    const QString text = NumbersAsTheyLook(shown);
    NumbersRead read;
    qsizetype from = 0;
    while (from < text.size()) {
        qsizetype end = from;
        QString exact;
        const std::optional<double> number = readNumberFrom(text, from, end, &exact);
        if (!number)
            break;
        read.values << *number;
        read.exact << exact;
        from = end;
    }
    return read;
}

} // namespace

QList<double> ReadNumbers(const QString& shown)
{
    return readNumbers(shown).values;
}

QList<double> ExercisePointsFor(int n)
{
    QList<double> points;
    if (n < 1)
        return points;
    if (n > kMaxWholePointsExercises) {
        points.fill(100.0 / n, n);
        return points;
    }
    if (n == 1)
        return {100};
    const int p = RoundToNearest(100.0 / n);
    const int last = 100 - p * (n - 1);
    if (last >= 1 && last <= 2 * p) {
        points.fill(p, n);
        points.last() = last;
        return points;
    }
    points.fill(100 / n, n);
    for (int i = n - 100 % n; i < n; ++i)
        ++points[i];
    return points;
}

QString PointsText(double points)
{
    if (points == std::floor(points))
        return QString::number(qint64(points));
    // Two significant digits: 0,99 and 0,50 keep two decimals, 0,0031 four.
    const int decimals = std::max(2, 1 - int(std::floor(std::log10(std::abs(points)))));
    return QString::number(points, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}

bool AnswerScores(const QString& solution, const QString& answer)
{
    const QString solutionShown = TextAsItLooks(solution);
    const QString answerShown = TextAsItLooks(answer);
    if (solutionShown.isEmpty() || answerShown.isEmpty())
        return false;
    const NumbersRead expected = readNumbers(solution);
    const bool unreadable =
        std::any_of(expected.values.cbegin(), expected.values.cend(), [](double x) { return std::isnan(x); });
    // Words pasted from a word processor are the words the pupil types:
    // compared as they look, whatever their case.
    if (expected.values.isEmpty() || unreadable)
        return wordsAsTheyLook(solutionShown) == wordsAsTheyLook(answerShown);
    // Exactly the solution's numbers: a second number is a second answer
    // ("7 ou 8"), or the rest of a duration the solution does not hold
    // ("10 h 30" for "10 h"). Each is compared by its exact decimal value,
    // never by the double that holds it: "0,1" is not "0,10000000000000001",
    // though one double holds both.
    return readNumbers(answer).exact == expected.exact;
}

int SheetScore(const QStringList& solutions, const QStringList& answers, const QList<double>& points)
{
    const qsizetype n = points.size();
    qint64 right = 0;
    double score = 0;
    for (qsizetype i = 0; i < n && i < solutions.size() && i < answers.size(); ++i) {
        if (AnswerScores(solutions.at(i), answers.at(i))) {
            ++right;
            score += points.at(i);
        }
    }
    if (n <= kMaxWholePointsExercises)
        return int(std::lround(score)); // whole points: an exact sum
    // 100 × right / n worked out in whole numbers, so that no sum of
    // fractions lands just beside a half.
    const qint64 whole = 100 * right / n;
    const qint64 rest = 100 * right % n;
    return int(whole + (2 * rest > n ? 1 : 0));
}

} // namespace sheets
