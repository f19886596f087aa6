/*
 * Pure rules over cell indices 0..last, n cells a row; nothing is kept between calls.
 */
#include "editor/logic/scratch_pad_rules.h"

#include <QRegularExpression>
#include <algorithm>

int PadKeyTarget(PadKey key, int i, int last, int n)
{
    // Forcing n to at least 1 keeps the modulo and the row steps from dividing by zero or looping
    // forever.
    n = std::max(1, n);
    switch (key) {
    case PadKey::Left:
    case PadKey::Backspace:
        return i - 1 >= 0 ? i - 1 : i;
    case PadKey::Right:
        return i + 1 <= last ? i + 1 : i;
    case PadKey::Enter:
        // Same column, next row, when that cell exists.
        return i + 1 <= last && i + n <= last ? i + n : i;
    case PadKey::Up:
        return i - n >= 0 ? i - n : i;
    case PadKey::Down:
        return i + n <= last ? i + n : i;
    case PadKey::Home:
        if (i % n != 0)
            return i - i % n;
        if (last - i < n)
            return 0;
        return i;
    case PadKey::End: {
        // Last cell of i's row: i = 20, n = 17 gives 20 - 3 + 16 = 33, capped to last.
        const int rowEnd = i - i % n + n - 1;
        return rowEnd <= last ? rowEnd : last;
    }
    case PadKey::PageDown: {
        int target = i;
        // Steps whole rows, so the focus stays in its column on the lowest row that has that
        // column.
        while (target + n <= last)
            target += n;
        return target;
    }
    case PadKey::PageUp: {
        int target = i;
        while (target - n >= 0)
            target -= n;
        return target;
    }
    case PadKey::Other:
        break;
    }
    return i;
}

int PadAdvanceTarget(int i, int last, bool leftToRight)
{
    const int next = leftToRight ? i + 1 : i - 1;
    return next >= 0 && next <= last ? next : i;
}

QString PadCopyText(const QStringList& cells, int n)
{
    n = std::max(1, n);
    QString text;
    const int count = static_cast<int>(cells.size());
    for (int i = 0; i < count; ++i) {
        text += cells.at(i);
        // Every n-th cell is followed by CR LF, so a full last row does end with a line break.
        if ((i + 1) % n == 0)
            text += QStringLiteral("\r\n");
    }
    return text;
}

std::optional<int> PadCellsPerRow(const QString& text)
{
    // At most four digits, so toInt cannot overflow; the static pattern is compiled once.
    static const QRegularExpression whole(QStringLiteral("^\\s*([0-9]{1,4})\\s*$"));
    const QRegularExpressionMatch m = whole.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int n = m.captured(1).toInt();
    // Catches "0" and "0000", which the pattern lets through.
    if (n < 1)
        return std::nullopt;
    return n;
}
