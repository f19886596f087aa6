#include "editor/tab_room.h"

#include "platform/tab_stops.h"

#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace {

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

TabRoom::TabRoom(QTextDocument* document)
    : QPlainTextDocumentLayout(document), m_metrics(document->defaultFont())
{
    // The text box lays a tab out from where the text before it ends, to the
    // next stop however close. Spacing the last character before the tab by
    // a blank makes the tab start a blank further on, so it goes to the first
    // stop beyond the text and a blank. Only the lone tabs that would move
    // their text on by less than a blank are spaced: every other line is laid
    // out as the box alone lays it out. The spacing lives in the line's
    // layout only: the text, what is copied and saved, the undo history and
    // the change mark never see it.
    m_spaced.setFontLetterSpacingType(QFont::AbsoluteSpacing);
}

void TabRoom::setFont(const QFont& font)
{
    if (m_generation > 0 && font == m_font)
        return;
    m_font = font;
    m_metrics = QFontMetricsF(font);
    // The box keeps its stop distance to a 64th of a pixel.
    m_stop = std::round(platform::TabStopDistance(m_metrics) * 64.0) / 64.0;
    m_blank = platform::MinimumTabAdvance(m_metrics);
    m_spaced.setFontLetterSpacing(m_blank);
    // Every line laid out so far holds the room of the old font. The box
    // lays every line out again after a change of font, and a line laid out
    // before it does is measured again as it is next asked for: a change of
    // font reads no line of the document here.
    ++m_generation;
}

QRectF TabRoom::blockBoundingRect(const QTextBlock& block) const
{
    // Qt lays a line out here the first time it is asked where the line
    // stands (to draw it, to place the caret on it, to scroll to it), and
    // again after each change of its text or of the font: the moment to
    // measure it, once.
    if (block.isValid() && (block.userState() != m_generation || block.layout()->lineCount() == 0))
        const_cast<TabRoom*>(this)->GiveRoom(block, true);
    return QPlainTextDocumentLayout::blockBoundingRect(block);
}

void TabRoom::documentChanged(int from, int removed, int added)
{
    if (m_settlingFrom >= 0 && from >= m_settlingFrom && from + added <= m_settlingTo) {
        // The document telling back the room just given (its lines are laid
        // out with it) and the change this layout has just taken in: nothing
        // to lay out again. A change reaching further is taken in below.
        return;
    }
    const bool outermost = !m_inChange;
    {
        QScopedValueRollback<bool> changing(m_inChange, true);
        // Qt lays a line changed alone out again at once, without asking
        // where it stands first: it is measured before.
        const QTextDocument* doc = document();
        const QTextBlock first = doc->findBlock(from);
        if (first.isValid() && first == doc->findBlock(std::max(0, from + removed + added - 1)))
            GiveRoom(first, false);
        QPlainTextDocumentLayout::documentChanged(from, removed, added);
    }
    if (outermost && m_givenFrom >= 0) {
        // The room given while Qt took the change in (the lines it laid out
        // to size the scroll bars) is told with the change itself.
        m_givenFrom = std::min(m_givenFrom, from);
        m_givenTo = std::max(m_givenTo, from + added);
        SettleRoomGiven();
    }
}

void TabRoom::GiveRoom(QTextBlock block, bool layOutAgain)
{
    block.setUserState(m_generation);
    QTextLayout* layout = block.layout();
    const QString line = block.text();
    const QList<QTextLayout::FormatRange> room =
        line.contains(QLatin1Char('\t')) ? RoomOf(line) : QList<QTextLayout::FormatRange>();
    if (room == layout->formats())
        return;
    // This also records in the document a change of the line, as if its
    // text had changed (SettleRoomGiven).
    layout->setFormats(room);
    // A line laid out with another room (the font changed) is laid out
    // again as Qt asks where it stands.
    if (layOutAgain && layout->lineCount() > 0)
        layout->clearLayout();
    const int start = block.position();
    const int end = start + block.length();
    m_givenFrom = m_givenFrom < 0 ? start : std::min(m_givenFrom, start);
    m_givenTo = std::max(m_givenTo, end);
    if (!m_inChange)
        SettleRoomGiven();
}

void TabRoom::SettleRoomGiven()
{
    // QTextLayout::setFormats records a change of its line in the document,
    // which the document's next change would take in with its own: every
    // line between the two would be laid out again, and the first key typed
    // at the top of a file drawn at its end would lay the whole file out
    // again. Telling the document now closes that record; the lines are laid
    // out with their room, so this layout lets the news pass
    // (documentChanged).
    QScopedValueRollback<int> from(m_settlingFrom, m_givenFrom);
    QScopedValueRollback<int> to(m_settlingTo, m_givenTo);
    m_givenFrom = m_givenTo = -1;
    document()->markContentsDirty(m_settlingFrom, m_settlingTo - m_settlingFrom);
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
