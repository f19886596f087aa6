#include "editor/tab_room.h"

#include "platform/tab_stops.h"

#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace {

// A line whose layout carries the room before one of its tabs. Only such a
// line can have room to lose, and it holds a tab as long as its text stays
// as it is.
constexpr int kHoldsRoom = 1;
constexpr int kHoldsNone = -1; // what every new line holds

// Where the last character before position `tab` of a line starts: a letter
// with its accent, or a character made of two halves, takes the room whole.
qsizetype CharacterBefore(QStringView line, qsizetype tab)
{
    const QChar before = line[tab - 1];
    if (!before.isLowSurrogate() && !before.isMark() && before.category() != QChar::Other_Format)
        return tab - 1;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, line.data(), tab);
    graphemes.setPosition(tab);
    const qsizetype start = graphemes.toPreviousBoundary();
    return start < 0 ? tab - 1 : start;
}

} // namespace

TabRoom::TabRoom(QTextDocument* document, QObject* parent)
    : QObject(parent), m_document(document), m_metrics(document->defaultFont())
{
    // The text box lays a tab out from where the text before it ends, to the
    // next stop however close. Spacing the last character before the tab by
    // a blank makes the tab start a blank further on, so it goes to the first
    // stop beyond the text and a blank. Only the lone tabs that would move
    // their text on by less than a blank are spaced: every other line is laid
    // out as the box alone lays it out, and costs nothing more to hold. The
    // spacing lives in the line's layout only: the text, what is copied and
    // saved, the undo history and the change mark never see it.
    m_spaced.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    // Each change, also an undo or a window's writing, is told before the
    // box lays its lines out again, so they are laid out once, with their room.
    connect(document, &QTextDocument::contentsChange, this,
            [this](int from, int, int added) { giveRoom(from, from + added); });
}

void TabRoom::setFont(const QFont& font)
{
    m_metrics = QFontMetricsF(font);
    // The box keeps its stop distance to a 64th of a pixel.
    m_stop = std::round(platform::TabStopDistance(m_metrics) * 64.0) / 64.0;
    m_blank = platform::MinimumTabAdvance(m_metrics);
    m_spaced.setFontLetterSpacing(m_blank);
    giveRoom(0, m_document->characterCount() - 1);
}

QList<QTextLayout::FormatRange> TabRoom::RoomOf(QStringView line) const
{
    QList<QTextLayout::FormatRange> ranges;
    if (m_stop <= 0 || m_blank <= 0)
        return ranges;
    // Where the line's texts start and end as the box lays them out.
    double x = 0.0;
    qsizetype pieceStart = 0;
    for (qsizetype i = line.indexOf(QLatin1Char('\t')); i >= 0; i = line.indexOf(QLatin1Char('\t'), i + 1)) {
        const QStringView piece = line.mid(pieceStart, i - pieceStart);
        if (!piece.isEmpty())
            x += m_metrics.horizontalAdvance(piece.toString());
        double next = platform::NextTabStop(x, m_stop, 0.0);
        // Only a lone tab between two texts: a run of tabs spans a whole
        // stop's distance already, and a tab that ends the line has nothing
        // after it to keep apart.
        const bool lone = !piece.isEmpty() && i + 1 < line.size() && line[i + 1] != QLatin1Char('\t');
        if (lone && next - x <= m_blank) {
            const qsizetype start = CharacterBefore(line, i);
            ranges.append({int(start), int(i - start), m_spaced});
            next = platform::NextTabStop(x, m_stop, m_blank);
        }
        x = next;
        pieceStart = i + 1;
    }
    return ranges;
}

void TabRoom::giveRoom(int from, int to)
{
    const int end = m_document->characterCount() - 1;
    const QTextBlock first = m_document->findBlock(std::clamp(from, 0, end));
    const QTextBlock last = m_document->findBlock(std::clamp(to, from, end));
    if (!first.isValid() || !last.isValid())
        return;
    // The lines' characters read at once: a file just opened is one change
    // of hundreds of thousands of lines.
    const int base = first.position();
    QTextCursor span(m_document);
    span.setPosition(base);
    span.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
    const QString text = span.selectedText();
    int dirtyFrom = -1;
    int dirtyTo = -1;
    auto give = [&](QTextBlock block) {
        const int position = block.position();
        const QStringView line = QStringView(text).mid(position - base, block.length() - 1);
        const QList<QTextLayout::FormatRange> ranges =
            line.contains(QLatin1Char('\t')) ? RoomOf(line) : QList<QTextLayout::FormatRange>();
        if (ranges.isEmpty() && block.userState() != kHoldsRoom)
            return;
        block.layout()->setFormats(ranges);
        block.setUserState(ranges.isEmpty() ? kHoldsNone : kHoldsRoom);
        if (dirtyFrom < 0)
            dirtyFrom = position;
        dirtyTo = position + block.length();
    };
    // Only a line holding a tab can need room, and only a line whose text
    // changed can have room to lose: the lines at the two ends of a change.
    // A line within it is new to the document, as the text put there.
    give(first);
    QTextBlock block = first;
    for (qsizetype tab = text.indexOf(QLatin1Char('\t')); tab >= 0; tab = text.indexOf(QLatin1Char('\t'), tab + 1)) {
        if (base + tab < block.position() + block.length())
            continue;
        block = m_document->findBlock(base + int(tab));
        if (block != last)
            give(block);
    }
    if (last != first)
        give(last);
    // Lays the lines out again: within a change of the text they are laid
    // out with it; after a change of font, now.
    if (dirtyFrom >= 0)
        m_document->markContentsDirty(dirtyFrom, dirtyTo - dirtyFrom);
}
