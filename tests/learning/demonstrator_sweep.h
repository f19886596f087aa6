// Runs demonstrations to their end and compares what they show with exact
// arithmetic done here on its own: the conclusion's value, the result's digits
// in the figure, the number of presses, and an explanation written by every
// press. Shared by the sweep test and its benchmark.
#pragma once

#include "learning/logic/demonstrator_check.h"
#include "learning/logic/demonstrator_engine.h"

#include <QString>
#include <QStringList>

#include <thread>
#include <vector>

namespace calvorin::test::sweep {

using namespace calvorin::demonstrator;

// Summed across threads by pairs(); mismatchCount counts every mismatch, while mismatches keeps at
// most 20 texts per tally.
struct Tally {
    qint64 pairs = 0;          // pairs the checks accepted and the sweep ran
    // Presses over all the pairs run, including demonstrations stopped at the 100-press limit.
    qint64 presses = 0;
    qint64 mismatchCount = 0;
    QStringList mismatches;    // the first few, to read
};

// A number text with "," as its decimal mark, scaled by 100; other characters
// (a minus sign, blanks, empty cells) are skipped.
inline qint64 hundredths(const QString& text)
{
    qint64 whole = 0;
    qint64 fraction = 0;
    // Stays -1 until a comma is seen, then counts the digits after it.
    int decimals = -1;
    for (const QChar c : text) {
        if (c == QLatin1Char(',')) {
            decimals = 0;
        } else if (c.isDigit()) {
            if (decimals < 0)
                whole = whole * 10 + c.digitValue();
            else
                fraction = fraction * 10 + c.digitValue(), ++decimals;
        }
    }
    // A single decimal is padded to hundredths: "3,5" gives fraction 5, then 50, so 3 * 100 + 50 =
    // 350. A text with no comma keeps decimals at -1 and is not padded, so "7" gives 700.
    while (decimals > 0 && decimals < 2)
        fraction *= 10, ++decimals;
    return whole * 100 + fraction;
}

// A value scaled by 100 as the pupil writes it: no useless zero.
inline QString plainHundredths(qint64 v)
{
    // The sign is kept apart and the rest is worked on the absolute value. For example, -1250
    // gives "-" and "12", cents 50, so "-12,5"; 307 gives "3,07"; 0 gives "0".
    const QString sign = v < 0 ? QStringLiteral("-") : QString();
    v = v < 0 ? -v : v;
    QString text = QString::number(v / 100);
    const qint64 cents = v % 100;
    if (cents % 10 != 0)
        text += QLatin1Char(',') + QString::number(cents / 10) + QString::number(cents % 10);
    else if (cents != 0)
        text += QLatin1Char(',') + QString::number(cents / 10);
    return sign + text;
}

// Length of the decimal text, so 0 counts one digit and a minus sign counts as one more.
inline int digitCount(qint64 v)
{
    return int(QString::number(v).size());
}

// Concatenates the cell texts, from the first index or from the last. Empty cells add nothing,
// unlike rowText's ".".
inline QString cells(const QVector<Cell>& row, bool leftFirst)
{
    QString text;
    if (leftFirst)
        for (const Cell& cell : row)
            text += cell.text;
    else
        for (int k = row.size() - 1; k >= 0; --k)
            text += row[k].text;
    return text;
}

// Every mismatch is counted, but only the first 20 are written out. The operation appears as its
// integer value.
inline void mismatch(Tally& tally, Operation operation, const QString& a, const QString& b, const QString& what)
{
    ++tally.mismatchCount;
    if (tally.mismatches.size() < 20)
        tally.mismatches << QStringLiteral("%1 [%2] [%3]: %4").arg(int(operation)).arg(a, b, what);
}

// Columns an addition or subtraction works: integer part and decimals of the
// longer operands, the comma a column of its own.
inline int addSubtractColumns(const QString& a, const QString& b)
{
    // The integer part's length is the comma's index, or the whole length when there is no comma.
    const auto integer = [](const QString& t) { return int(t.indexOf(QLatin1Char(',')) < 0 ? t.size() : t.indexOf(QLatin1Char(','))); };
    const auto decimals = [&](const QString& t) { return int(t.size()) - integer(t) - (t.contains(QLatin1Char(',')) ? 1 : 0); };
    const int d = qMax(decimals(a), decimals(b));
    // For example, "35,06" and "7,4" give integer parts 2 and 1 and decimals 2 and 1, so 2 + 2 + 1
    // = 5 columns.
    return qMax(integer(a), integer(b)) + (d > 0 ? d + 1 : 0);
}

// Runs the demonstration of a and b when the checks accept them and compares
// it with the exact result; refused pairs are skipped.
inline void check(Tally& tally, Operation operation, const QString& a, const QString& b)
{
    const CheckOutcome outcome = CheckOperands(operation, a, b);
    if (outcome.kind != CheckOutcome::Kind::Accepted)
        return;
    ++tally.pairs;
    Demonstration demo(operation, outcome.laid);
    // The reference is taken once and read after every advance(). The explanation check inside the
    // loop and all the checks after it see each press only through this same reference.
    const Snapshot& shot = demo.current();
    int presses = 0;
    // The 100-press limit ends a demonstration that never finishes; it is then reported as "no
    // end".
    while (!demo.finished() && presses < 100) {
        demo.advance();
        ++presses;
        // Checked after each press, so any press that leaves the explanation empty is a mismatch.
        if (shot.explanation.isEmpty())
            mismatch(tally, operation, a, b, QStringLiteral("press %1 wrote no explanation").arg(presses));
    }
    tally.presses += presses;
    if (!shot.finished) {
        mismatch(tally, operation, a, b, QStringLiteral("no end"));
        return;
    }
    int expectedPresses = 0;
    QString conclusion;
    QString shown;
    QString figure;
    QString expectedFigure;
    switch (operation) {
    case Operation::Addition:
    case Operation::Subtraction: {
        const bool add = operation == Operation::Addition;
        // Exact value in hundredths. For example, 52 - 17 gives 5200 - 1700 = 3500, so the
        // expected figure is "35", reached in 2 presses, one per column.
        const qint64 v = add ? hundredths(a) + hundredths(b) : hundredths(a) - hundredths(b);
        expectedPresses = addSubtractColumns(a, b);
        conclusion = QStringLiteral("Donc:\r\n") + a + (add ? QStringLiteral("\u00A0+\u00A0") : QStringLiteral("\u00A0\u2212\u00A0")) + b
                     + QStringLiteral("\u00A0=\u00A0")
                     + plainHundredths(v).replace(QLatin1Char('-'), QChar(0x2212)); // the equation's one minus
        shown = shot.remark;
        // The result row is read from its last index. hundredths() skips a minus sign, so the sign
        // is put back by hand before plainHundredths().
        const QString row = cells(shot.result, false);
        figure = (row.startsWith(QLatin1Char('-')) ? QStringLiteral("-") : QString())
                 + plainHundredths(hundredths(row));
        expectedFigure = plainHundredths(v);
        break;
    }
    case Operation::Multiplication: {
        const qint64 x = a.toLongLong();
        const qint64 y = b.toLongLong();
        // The longer operand goes on top, with a on top when the lengths are equal.
        const bool exchange = a.size() < b.size();
        const QString top = exchange ? b : a;
        const QString bottom = exchange ? a : b;
        const int c = int(top.size());
        const int d = int(bottom.size());
        const qint64 lead = bottom.left(1).toLongLong();
        // One press per digit pair. With several bottom digits there are d - 1 more presses plus
        // one per digit of the leading digit's product. For example, 608 × 257 gives c = 3, d = 3,
        // lead 2, 2 * 608 = 1216 (4 digits), so 9 + 2 + 4 = 15.
        expectedPresses = c * d + (d > 1 ? d - 1 + digitCount(lead * top.toLongLong()) : 0);
        conclusion = QStringLiteral("Donc:  \r\n") + a + QStringLiteral("\u00A0x\u00A0") + b + QStringLiteral("\u00A0=\u00A0")
                     + QString::number(x * y);
        shown = shot.remark;
        // With several bottom digits the product is read from the sum row, otherwise from the
        // single partial row. toLongLong() turns the cell text into the plain number.
        figure = QString::number(cells(d > 1 ? shot.productSum : shot.partial[0], false).toLongLong());
        expectedFigure = QString::number(x * y);
        break;
    }
    case Operation::DecimalDivision:
    case Operation::IntegerDivision:
    case Operation::Modulo: {
        const qint64 x = a.toLongLong();
        const qint64 y = b.toLongLong();
        int first = 1;
        // Counts the leading digits of a that form the first partial dividend not below y, at most
        // all of them. For example, 9876 ÷ 12 gives "9" < 12, so first = 2 ("98").
        while (a.left(first).toLongLong() < y && first < a.size())
            ++first;
        const bool decimal = operation == Operation::DecimalDivision;
        // One press to start, then four per dividend digit from the first partial one on, with two
        // more digits for a decimal division. For example, 9876 ÷ 12 gives 1 + 4 * 3 = 13, or 21
        // as a decimal division.
        expectedPresses = 1 + 4 * (int(a.size()) - first + 1 + (decimal ? 2 : 0));
        const QString q = QString::number(x / y);
        const QString r = QString::number(x % y);
        if (decimal) {
            // The quotient is truncated to hundredths and always written with two decimals. For
            // example, 10 ÷ 4 gives 250, so "2,50".
            const qint64 cents = x * 100 / y;
            expectedFigure = QString::number(cents / 100) + QLatin1Char(',') + QString::number(cents % 100 / 10)
                             + QString::number(cents % 10);
            conclusion = QStringLiteral("\r\nDonc:  \r\n") + a + QStringLiteral("\u00A0÷\u00A0") + b + QStringLiteral("\u00A0=\u00A0")
                         + expectedFigure;
        } else {
            expectedFigure = q;
            conclusion = QStringLiteral(" et un Reste\u00A0=\u00A0") + r + QStringLiteral(".\r\n\r\n Donc: \r\n") + a
                         + (operation == Operation::Modulo ? QStringLiteral("\u00A0MOD\u00A0") + b + QStringLiteral("\u00A0=\u00A0") + r
                                                           : QStringLiteral("\u00A0\\\u00A0") + b + QStringLiteral("\u00A0=\u00A0") + q)
                         + QStringLiteral(".");
        }
        // The explanation only has to end with the conclusion. When it does, the conclusion alone
        // is compared; otherwise the whole explanation is reported.
        shown = shot.explanation.endsWith(conclusion) ? conclusion : shot.explanation;
        figure = cells(shot.quotient, true);
        break;
    }
    case Operation::Power: {
        const qint64 base = a.toLongLong();
        const int n = b.toInt();
        // Repeated multiplication. For example, 47 to the power 3 gives 103823 in 2 presses, read
        // from the first cell of row 2.
        qint64 v = 1;
        for (int i = 0; i < n; ++i)
            v *= base;
        expectedPresses = n - 1;
        conclusion = QStringLiteral("Donc: ") + a + QStringLiteral("  = ") + QString::number(v) + QStringLiteral(".");
        shown = shot.powerConclusion;
        figure = shot.powerRows[n - 1][0].text;
        expectedFigure = QString::number(v);
        break;
    }
    default:
        // Other operations count as pairs run and for their presses, but nothing more is compared.
        return;
    }
    // Each of the three comparisons records its own mismatch, so one pair can add up to three.
    if (presses != expectedPresses)
        mismatch(tally, operation, a, b, QStringLiteral("%1 presses, %2 expected").arg(presses).arg(expectedPresses));
    if (shown != conclusion)
        mismatch(tally, operation, a, b, QStringLiteral("conclusion [%1], expected [%2]").arg(shown, conclusion));
    if (figure != expectedFigure)
        mismatch(tally, operation, a, b, QStringLiteral("figure [%1], expected [%2]").arg(figure, expectedFigure));
}

// Every text of the given lengths over the alphabet.
inline QStringList textsOver(const QString& alphabet, int shortest, int longest)
{
    // level holds every text of the current length, each one made by appending each alphabet
    // character to each text one shorter. For example, "01" from 1 to 2 gives "0", "1", "00",
    // "01", "10", "11".
    QStringList texts;
    QStringList level{QString()};
    for (int length = 1; length <= longest; ++length) {
        QStringList next;
        for (const QString& head : level)
            for (const QChar c : alphabet)
                next << head + c;
        level = next;
        if (length >= shortest)
            texts << level;
    }
    return texts;
}

// Bounds are inclusive when the step reaches them. For example, numbers(0, 10, 5) gives 0, 5 and
// 10.
inline QStringList numbers(int from, int to, int step = 1)
{
    QStringList texts;
    for (int v = from; v <= to; v += step)
        texts << QString::number(v);
    return texts;
}

// Every first with every second, the firsts shared out among a few threads
// (demonstrations share nothing); the tallies are added up at the end.
inline void pairs(Tally& tally, Operation operation, const QStringList& firsts, const QStringList& seconds)
{
    // hardware_concurrency() may return 0, so the thread count is held between 1 and 4.
    const int threads = int(qBound(1u, std::thread::hardware_concurrency(), 4u));
    // Each thread writes only its own Tally, so no lock is needed until the merge.
    std::vector<Tally> parts(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            // Thread t takes firsts t, t + threads, t + 2 * threads and so on, each with every
            // second.
            for (qsizetype i = t; i < firsts.size(); i += threads)
                for (const QString& b : seconds)
                    check(parts[t], operation, firsts[i], b);
        });
    }
    // Joined before merging, so every part is complete when it is read.
    for (std::thread& worker : workers)
        worker.join();
    for (const Tally& part : parts) {
        tally.pairs += part.pairs;
        tally.presses += part.presses;
        tally.mismatchCount += part.mismatchCount;
        // The lists are appended, so the merged tally can hold up to 20 mismatch texts per thread.
        tally.mismatches += part.mismatches;
    }
}

} // namespace calvorin::test::sweep
