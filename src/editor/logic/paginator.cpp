/*
 * Splits a document into lines, wraps each line to a width using a caller-supplied measure, and
 * fills pages of a fixed line count. Paginate chains DocumentLines and WrapLine, and CountPages
 * reuses Paginate for its page count. LinesPerPage supplies the page capacity, and ClampRange fits
 * a typed range to the result; neither keeps any state between calls.
 */
#include "editor/logic/paginator.h"

#include <algorithm>
#include <cmath>

QStringList DocumentLines(const QString& text)
{
    QStringList lines;
    QString current;
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines << current;
            current.clear();
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            current += c;
        }
    }
    if (!current.isEmpty())
        lines << current;
    return lines;
}

int LinesPerPage(double pageHeight, double lineHeight)
{
    // The negated tests also catch NaN, which fails every comparison, so a bad height still gives
    // one line per page.
    if (!(lineHeight > 0.0) || !(pageHeight > 0.0))
        return 1;
    const double fit = std::floor(pageHeight / lineHeight);
    // Capping before the cast keeps a huge quotient from overflowing int; (27.7, 0.5) gives
    // floor(55.4) = 55, less 6 = 49.
    if (fit > 1.0e6)
        return 1000000;
    return std::max(1, static_cast<int>(fit) - 6);
}

namespace {

// How many characters from `start` fit in `width`: at least one, never
// splitting a surrogate pair.
int fittingLength(const QString& line, int start, double width, const TextMeasure& measure)
{
    const int remaining = line.size() - start;
    auto fits = [&](int n) { return measure(line.mid(start, n)) <= width; };
    // Gallop to a length that does not fit, then halve the gap.
    int good = 0;
    int bad = -1;
    // Lengths 16, 32, 64… are tried until one fails or the rest of the line fits; with room for 20
    // characters, 16 fits and 32 fails, and halving 16..32 settles on 20.
    for (int n = 16;; n *= 2) {
        const int tried = std::min(n, remaining);
        if (fits(tried)) {
            good = tried;
            if (tried == remaining)
                return remaining;
        } else {
            bad = tried;
            break;
        }
    }
    while (bad - good > 1) {
        const int mid = good + (bad - good) / 2;
        if (fits(mid))
            good = mid;
        else
            bad = mid;
    }
    int n = std::max(good, 1);
    // A cut just before a low surrogate would split a pair, so it steps back one character, or
    // forward one when the piece is a single character.
    if (start + n < line.size() && line.at(start + n).isLowSurrogate() && n > 1)
        --n;
    else if (start + n < line.size() && line.at(start + n).isLowSurrogate())
        ++n;
    return n;
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

} // namespace

QStringList WrapLine(const QString& line, double width, const TextMeasure& measure)
{
    // With no measure, or a line that already fits, the line is returned whole without any further
    // measuring.
    if (line.isEmpty() || !measure || measure(line) <= width)
        return {line};
    QStringList pieces;
    int start = 0;
    while (start < line.size()) {
        int n = fittingLength(line, start, width, measure);
        if (start + n < line.size()) {
            // Break after the last blank that fits, unless the piece would be
            // nothing but blanks.
            int end = start + n; // first character that did not fit
            // When the first character that does not fit is a blank, the break is already at a
            // word end; otherwise the scan looks back for the last blank that fits.
            if (!isBlank(line.at(end))) {
                int k = end - 1;
                while (k > start && !isBlank(line.at(k)))
                    --k;
                int wordsEnd = k;
                while (wordsEnd > start && isBlank(line.at(wordsEnd - 1)))
                    --wordsEnd;
                // "ab cd" where four characters fit: end lands on "d", k on the blank, so end
                // becomes 3, the piece trims to "ab" and the next starts at "cd".
                if (k > start && wordsEnd > start)
                    end = k + 1;
            }
            int pieceEnd = end;
            while (pieceEnd > start && isBlank(line.at(pieceEnd - 1)))
                --pieceEnd;
            if (pieceEnd == start)
                pieceEnd = end; // a run of blanks wider than the line
            pieces << line.mid(start, pieceEnd - start);
            start = end;
            // Blanks at the break are skipped, so each later piece starts on a non-blank.
            while (start < line.size() && isBlank(line.at(start)))
                ++start;
        } else {
            pieces << line.mid(start);
            start = line.size();
        }
    }
    if (pieces.isEmpty())
        pieces << QString();
    return pieces;
}

QList<PrintedPage> Paginate(const QString& text, const PageLayout& layout)
{
    const int perPage = std::max(1, layout.linesPerPage);
    QList<PrintedPage> pages;
    for (const QString& line : DocumentLines(text)) {
        for (const QString& piece : WrapLine(line, layout.width, layout.measure)) {
            // A page opens when there is none or the last one is full; its number is the page
            // count plus one.
            if (pages.isEmpty() || pages.last().lines.size() >= perPage)
                pages.append(PrintedPage{static_cast<int>(pages.size()) + 1, {}});
            pages.last().lines << piece;
        }
    }
    return pages;
}

DocumentPageCount CountPages(const QString& text, const PageLayout& layout)
{
    DocumentPageCount info;
    info.pages = static_cast<int>(Paginate(text, layout).size());
    // The text box's line count: every line end opens a line.
    info.lines = 1;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // CR LF counts once, on its LF, and a lone CR counts alone: "a\r\nb\r" has three lines.
        if (c == QLatin1Char('\n') || (c == QLatin1Char('\r') && !(i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))))
            ++info.lines;
    }
    return info;
}

PageRange ClampRange(int from, int to, int pageCount)
{
    PageRange range;
    // No check of first against last: (4, 5, 3) gives first 4, last 3, which isEmpty reports.
    range.first = std::max(from, 1);
    range.last = std::min(to, pageCount);
    return range;
}
