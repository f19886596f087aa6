// Finds the texts a shown window lets the user read only in part: a label,
// button, check box, combo, list, line box, group title or tab whose text
// needs more room than its box gives (font metrics against the contents
// rectangle, wrapping taken into account), a text cut by the frame it lies in,
// a text under a control painted over it, and a child window's caption cut
// by its title bar. Window tests of figures and layouts use it, and the
// clipped-text sweep runs it over every window.
#pragma once

#include "platform/painted_text.h"

#include <QHash>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

namespace calvorin::test {

struct ClippedText {
    enum class Fault {
        TooWide,   // the text is wider than its box
        TooTall,   // the text (its wrapped lines) is taller than its box
        CutByFrame, // the box reaches beyond a frame it lies in, and the text with it
        Covered,   // a control painted over the text hides part of it
        Caption,   // a child window's caption is cut by its title bar
        Overlaps,  // two shown texts run into each other (findOverlappingTexts), or a painted text
                   // lies over another one on view, or over the plot it must leave clear
        Elided,    // the control paints its text shortened with "…" (a list's line, a tab); `by`
                   // holds what is painted
    };
    QString window;   // the window's objectName
    QString control;  // the control's objectName (or its class in its named parent)
    QString text;     // the text as the control shows it, or the item cut
    Fault fault = Fault::TooWide;
    QString by;       // the frame or control that cuts or covers it
    QSize needed;     // the room the text needs, in pixels
    QSize available;  // the room it has (for a covered text: the part covered)

    // One line: `Feuille1 › Label3 "Quotient :" too wide: needs 58 × 13 px, has 50 × 13 px`.
    QString toString() const;
};

// Every clipped or covered text in the shown window `window` (a form, or any
// widget: its visible descendants are looked at). Hidden controls, empty
// texts and pictures are left out; a text box that scrolls (a text area, a
// list that scrolls sideways) is not clipped.
QList<ClippedText> findClippedText(QWidget* window);

// How a finding names a control: its objectName, or its class in its nearest
// named parent ("QLabel in Feuille1").
QString controlName(const QWidget* w);

// The findings one a line, for a failed test's message.
QString describe(const QList<ClippedText>& findings);

// A text the window shows whole and uncovered: the control, the text, and
// the rectangle its glyphs take in the window's coordinates. A text area
// (several lines that scroll) gives its viewport.
struct ShownText {
    QWidget* control = nullptr;
    QString text;
    QRect glyphs;
};

// Every text of the shown window that the clipped-text check passes.
QList<ShownText> findShownTexts(QWidget* window);

// Every text of the shown window the user reads: those findShownTexts gives,
// with the tabs' titles, the menu bar's titles, the grids' headers and the
// lines of lists and grids on view, each with the rectangle its style lays
// its text in. The contrast check reads these.
QList<ShownText> findReadTexts(QWidget* window);

// Every two texts of the shown window whose glyphs run into each other (the
// lines of a text area taken as they are laid out), once per pair: `control`
// and `text` name one, `by` the other, `available` the part they share.
// With `clipped`, the findings of findClippedText from the same look go there.
QList<ClippedText> findOverlappingTexts(QWidget* window, QList<ClippedText>* clipped = nullptr);

// Watches, while it lives, every text the program paints itself through
// platform::DrawTextInBox (graph scales and titles, labels of the plotter
// and the histogram, printed lines, painted digits). The texts painted, and
// those that need more room than their box gives as findings of their own:
// the window is the first part of the place's name, the control the rest
// ("frmGraph" › "Graph › échelle des y").
class PaintedTextWatch {
public:
    PaintedTextWatch();
    ~PaintedTextWatch();
    PaintedTextWatch(const PaintedTextWatch&) = delete;
    PaintedTextWatch& operator=(const PaintedTextWatch&) = delete;

    const QList<platform::PaintedText>& painted() const { return m_painted; }
    // The texts painted at a place whose name starts so, in painting order.
    QStringList texts(const QString& place) const;
    // Every text painted wider or taller than its box, each once.
    QList<ClippedText> clipped() const;
    // Every text painted on a picture or a page over another text on view
    // there (painted since the surface was last cleared), or over the part
    // of the drawing it must leave clear (a graph's title over the plot),
    // each once. A text drawn again over itself is no fault.
    QList<ClippedText> overlapping() const { return m_overlapping; }
    // The texts on view on the pictures and pages whose place's name starts
    // so: painted there since the surface was last cleared, in painting order.
    QList<platform::PaintedText> onView(const QString& place) const;
    void clear()
    {
        m_painted.clear();
        m_onView.clear();
        m_overlapping.clear();
    }

private:
    void look(const platform::PaintedText& t);

    QList<platform::PaintedText> m_painted;
    QHash<QString, QList<platform::PaintedText>> m_onView;
    QList<ClippedText> m_overlapping;
    platform::PaintedTextWatcher m_previous;
};

} // namespace calvorin::test
