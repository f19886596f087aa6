#include "core/formula_lines.h"

namespace {

bool isOperator(QChar c)
{
    switch (c.unicode()) {
    case '+':
    case '-':
    case '*':
    case '/':
    case '^':
    case '=':
    case '<':
    case '>': return true;
    default: return false;
    }
}

// Whether a line may break just before position i (0 < i < size).
bool breaksBefore(const QString& text, qsizetype i)
{
    const QChar c = text.at(i);
    if (text.at(i - 1) == QLatin1Char(' '))
        return c != QLatin1Char(' ');
    if (!isOperator(c))
        return false;
    // The operator joins two terms only when a term stands before it: not
    // the sign of "(-x)", "2*-3" or a leading "-", nor the second half of "<=".
    qsizetype p = i - 1;
    while (p >= 0 && text.at(p) == QLatin1Char(' '))
        --p;
    if (p < 0)
        return false;
    const QChar before = text.at(p);
    if (isOperator(before) || before == QLatin1Char('(') || before == QLatin1Char(','))
        return false;
    // Nor the sign of an exponent: "1,5E-07".
    if ((c == QLatin1Char('+') || c == QLatin1Char('-')) && (before == QLatin1Char('E') || before == QLatin1Char('e'))
        && p >= 1 && text.at(p - 1).isDigit())
        return false;
    return true;
}

QString withoutTrailingBlanks(QString s)
{
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

QString withoutLeadingBlanks(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i) == QLatin1Char(' '))
        ++i;
    return s.mid(i);
}

} // namespace

namespace {

// The places where a line may break, in order: first only those outside any
// bracket, then every one.
QStringList piecesOf(const QString& text, bool outsideBrackets)
{
    QStringList pieces;
    qsizetype start = 0;
    int depth = text.isEmpty() || text.at(0) != QLatin1Char('(') ? 0 : 1;
    for (qsizetype i = 1; i < text.size(); ++i) {
        if ((depth == 0 || !outsideBrackets) && breaksBefore(text, i)) {
            pieces << text.mid(start, i - start);
            start = i;
        }
        if (text.at(i) == QLatin1Char('('))
            ++depth;
        else if (text.at(i) == QLatin1Char(')') && depth > 0)
            --depth;
    }
    pieces << text.mid(start);
    return pieces;
}

// Fills lines as far as they go with the pieces of a text; a piece too wide
// for a line of its own is laid by its smaller pieces, then cut.
class LineFiller {
public:
    LineFiller(double room, const std::function<double(const QString&)>& width) : m_room(room), m_width(width) {}

    void add(const QString& piece, int level)
    {
        if (fits(m_line + piece)) {
            m_line += piece;
            return;
        }
        flush();
        const QString alone = m_lines.isEmpty() ? piece : withoutLeadingBlanks(piece);
        if (fits(alone)) {
            m_line = alone;
            return;
        }
        if (level == 0) {
            const QStringList inner = piecesOf(alone, false);
            if (inner.size() > 1) {
                for (const QString& p : inner)
                    add(p, 1);
                return;
            }
        }
        // A term wider than a line on its own: cut where the line is full.
        m_line = alone;
        while (!fits(m_line) && m_line.size() > 1) {
            qsizetype lo = 1, hi = m_line.size() - 1;
            while (lo < hi) {
                const qsizetype mid = (lo + hi + 1) / 2;
                if (fits(m_line.left(mid)))
                    lo = mid;
                else
                    hi = mid - 1;
            }
            m_lines << withoutTrailingBlanks(m_line.left(lo));
            m_line = withoutLeadingBlanks(m_line.mid(lo));
        }
    }

    QStringList lines()
    {
        flush();
        return m_lines;
    }

private:
    bool fits(const QString& s) const { return m_width(withoutTrailingBlanks(s)) <= m_room; }
    void flush()
    {
        if (!withoutTrailingBlanks(m_line).isEmpty())
            m_lines << withoutTrailingBlanks(m_line);
        m_line.clear();
    }

    double m_room;
    const std::function<double(const QString&)>& m_width;
    QString m_line;
    QStringList m_lines;
};

} // namespace

QStringList FormulaLines(const QString& text, double room, const std::function<double(const QString&)>& width)
{
    if (text.isEmpty())
        return {};
    if (width(text) <= room)
        return {text};
    LineFiller filler(room, width);
    for (const QString& piece : piecesOf(text, true))
        filler.add(piece, 0);
    return filler.lines();
}
