// The layout of the editor's document, Qt's plain-text layout that keeps a
// room before a lone tab between two texts: the text after the tab starts a
// blank at least after the text before it, as on the printed and previewed
// pages (platform/tab_stops.h), so that "0 points" and "Réponse" in the
// advanced test's report read apart though "0 points" ends just short of a
// stop. A line is given its room as it is laid out, so only the lines drawn
// or measured cost anything, whatever the length of the document.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QPlainTextDocumentLayout>
#include <QTextCharFormat>
#include <QTextLayout>

class QTextBlock;
class QTextDocument;

class TabRoom : public QPlainTextDocumentLayout {
    Q_OBJECT
public:
    explicit TabRoom(QTextDocument* document);

    // The box's font, whose stops and blank (platform/tab_stops.h) the
    // document is laid out with. No line is measured here: each one takes
    // the room of this font when it is next laid out or drawn.
    void setFont(const QFont& font);

    // Where a line stands and how far it reaches: first laid out, with its
    // room, when it was not laid out yet, its text changed or the font did.
    QRectF blockBoundingRect(const QTextBlock& block) const override;

protected:
    // A change of the text: a line changed alone is laid out at once, with
    // the room its new text needs; the lines of a larger change wait until
    // they are next laid out.
    void documentChanged(int from, int removed, int added) override;

private:
    // Measures a line with the current font and gives its layout the room
    // its text needs; `layOutAgain`: a line already laid out with another
    // room is laid out again at its next measure.
    void GiveRoom(QTextBlock block, bool layOutAgain);
    // The characters of a line to space by a blank: the last one before each
    // lone tab that would otherwise move the text after it on by less.
    QList<QTextLayout::FormatRange> RoomOf(QStringView line) const;
    // Tells the document the lines whose room changed, as Qt asks of a
    // change of a layout's formats, without laying them out again.
    void SettleRoomGiven();

    QFont m_font;
    QFontMetricsF m_metrics;
    double m_stop = 0.0;
    double m_blank = 0.0;
    QTextCharFormat m_spaced;
    // Each font the room is measured with: a line's state holds the one its
    // room was measured with.
    int m_generation = 0;
    // The positions of the lines given another room since the document was
    // last told, and while it is told, what it may be told of.
    int m_givenFrom = -1;
    int m_givenTo = -1;
    int m_settlingFrom = -1;
    int m_settlingTo = -1;
    bool m_inChange = false;
};
