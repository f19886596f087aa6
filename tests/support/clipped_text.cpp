/*
 * Finds texts in a shown Qt window that the user cannot read whole. A text can be too wide or too
 * tall for its room, cut by a parent's rectangle, painted under a control drawn later, or painted
 * with a "…" it did not hold. A Sweep first walks the window's visible controls and records the
 * region each one paints over others. It then checks each control by its kind, appending
 * ClippedText findings and the ShownText rectangles of the texts that passed. The find functions
 * build one Sweep per call, and findOverlappingTexts then compares the passed texts pair by pair.
 * PaintedTextWatch replaces the platform's painted-text watcher for its lifetime: it collects the
 * texts as painted, their overlaps and those not drawn whole, and it puts the previous watcher
 * back when destroyed.
 */
#include "support/clipped_text.h"

#include "learning/training_controls.h"
#include "platform/line_widget.h"

#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPainterPathStroker>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegion>
#include <QScrollBar>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTableView>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextEdit>
#include <QTextItem>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

namespace calvorin::test {

namespace {

// The style options Qt's controls fill for themselves are protected; these
// reach them the lawful way, through a pointer to the inherited member.
struct PushButtonAccess : QPushButton { using QPushButton::initStyleOption; };
// Each struct is used only to name the protected member through a pointer to member, as in
// `(w->*(&CheckBoxAccess::initStyleOption))(&opt)`; no object of these types is made.
struct CheckBoxAccess : QCheckBox { using QCheckBox::initStyleOption; };
struct RadioButtonAccess : QRadioButton { using QRadioButton::initStyleOption; };
struct ComboBoxAccess : QComboBox { using QComboBox::initStyleOption; };
struct LineEditAccess : QLineEdit { using QLineEdit::initStyleOption; };
struct GroupBoxAccess : QGroupBox { using QGroupBox::initStyleOption; };
// tabSizeHint is exposed as well, so checkTabs can compare the size a tab asks for with the
// rectangle it got.
struct TabBarAccess : QTabBar { using QTabBar::tabSizeHint; using QTabBar::initStyleOption; };
// initViewItemOption fills the view's default item option once; readItems and checkItems copy it
// for each cell and set the cell's rectangle on the copy.
struct ItemViewAccess : QAbstractItemView { using QAbstractItemView::initViewItemOption; };

// A wrapped or one-line text's place in its box: the box its lines take
// (advance widths, line heights) and the rows its glyphs' ink reaches.
struct TextPlace {
    QRect box;
    // inkTop and inkBottom are inclusive rows, in the same coordinates as box.
    int inkTop = 0;
    int inkBottom = 0;
    // The ink rectangle keeps the box's horizontal extent but the glyph rows, both inclusive:
    // inkTop 10 and inkBottom 19 give a height of 10.
    QRect ink() const { return QRect(box.left(), inkTop, box.width(), inkBottom - inkTop + 1); }
};

// The text as drawn with mnemonics: "&&" shows one "&", "&x" shows "x".
QString withoutMnemonics(const QString& text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An '&' with a character after it is dropped and that character kept, so "&&" gives "&"
        // and "&File" gives "File"; an '&' at the very end has nothing after it and is kept.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

// The box comes from laying the text in the room with the given flags; the ink rows come from the
// glyphs' tight bounds measured against the first and last baselines of that box.
TextPlace placeText(const QFontMetrics& fm, const QRect& room, int flags, const QString& text)
{
    TextPlace place;
    place.box = fm.boundingRect(room, flags, text);
    QString glyphs = (flags & Qt::TextShowMnemonic) ? withoutMnemonics(text) : text;
    // Newlines become spaces so that tightBoundingRect measures every glyph on one line; its top
    // and bottom, relative to a baseline, then stand for the ink above the first line and below
    // the last.
    glyphs.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QRect tight = fm.tightBoundingRect(glyphs);
    // With a box top of 0, a height of 30, an ascent of 11 and a descent of 3, the baselines are
    // 11 and 27; a tight top of -9 and bottom of 2 give ink rows 2 to 29.
    const int firstBaseline = place.box.top() + fm.ascent();
    const int lastBaseline = place.box.top() + place.box.height() - fm.descent();
    place.inkTop = firstBaseline + tight.top();
    place.inkBottom = lastBaseline + tight.bottom();
    return place;
}

// Only strict ancestors count: the walk starts at w's parent, so a widget is not its own ancestor.
bool isAncestor(const QWidget* ancestor, const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (p == ancestor)
            return true;
    return false;
}

// Controls whose inside is one whole to the user: their children are parts
// of them, not controls of the window.
bool isWhole(const QWidget* w)
{
    // QScrollArea is itself a QAbstractScrollArea, so it is tested first: its children are the
    // window's controls and collect must descend into them.
    if (qobject_cast<const QScrollArea*>(w))
        return false;
    // Buttons count as wholes too, so widgets placed inside a button are neither collected nor
    // checked.
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
        || qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QTabBar*>(w)
        || qobject_cast<const QCalendarWidget*>(w) || qobject_cast<const QMenuBar*>(w)
        || qobject_cast<const QToolBar*>(w) || qobject_cast<const QMdiArea*>(w)
        || qobject_cast<const QAbstractButton*>(w);
}

// Whether the window paints `over` after `under` (so over them where they meet):
// siblings are painted in the order of their parent's children, and a control
// with all it holds.
bool paintedAfter(const QWidget* over, const QWidget* under)
{
    // Each chain runs from the top-level widget down to the control itself.
    QList<const QWidget*> overChain;
    for (const QWidget* p = over; p; p = p->parentWidget())
        overChain.prepend(p);
    QList<const QWidget*> underChain;
    for (const QWidget* p = under; p; p = p->parentWidget())
        underChain.prepend(p);
    qsizetype i = 0;
    // i ends at the first level where the chains part, or at the end of the shorter one.
    while (i < overChain.size() && i < underChain.size() && overChain[i] == underChain[i])
        ++i;
    // i of 0 means no common top widget; i past either chain means one control holds the other,
    // and a holder is painted before what it holds.
    if (i == 0 || i >= overChain.size() || i >= underChain.size())
        return false; // one holds the other
    // The common parent is overChain[i - 1], and overChain[i] and underChain[i] are its children
    // on each side. With a parent P whose children are [A, B], a widget inside B is painted after
    // A because B's index 1 is greater than A's index 0.
    const QObjectList& siblings = overChain[i - 1]->children();
    return siblings.indexOf(const_cast<QWidget*>(overChain[i]))
        > siblings.indexOf(const_cast<QWidget*>(underChain[i]));
}

// The rectangle the lines of a text area take in its viewport, as scrolled
// now; the viewport where the lines are not laid out by a QTextEdit.
QRect textAreaInk(QAbstractScrollArea* area)
{
    auto* edit = qobject_cast<QTextEdit*>(area);
    // A QPlainTextEdit, or any other scroll area, is given its whole viewport as the lines'
    // rectangle.
    if (!edit)
        return area->viewport()->rect();
    QRect ink;
    QTextDocument* document = edit->document();
    // The scroll bars' values are negated so that document coordinates move into viewport
    // coordinates.
    const QPoint scrolled(-edit->horizontalScrollBar()->value(), -edit->verticalScrollBar()->value());
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // blockBoundingRect places the block in the document, and each line's naturalTextRect is
        // relative to that block, so adding the two puts the line in the document.
        const QPointF blockAt = document->documentLayout()->blockBoundingRect(block).topLeft();
        const QTextLayout* layout = block.layout();
        for (int i = 0; layout && i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const QString lineText = block.text().mid(line.textStart(), line.textLength());
            // Lines holding only blanks are skipped, so empty paragraphs do not stretch the
            // rectangle.
            if (lineText.trimmed().isEmpty())
                continue;
            ink |= line.naturalTextRect().translated(blockAt).toAlignedRect().translated(scrolled);
        }
    }
    // Clipping to the viewport drops lines scrolled out of view; with no line holding text the
    // union stays empty and so does the result.
    return ink.intersected(edit->viewport()->rect());
}

// The region a frame paints itself, in its own coordinates: nothing for NoFrame, the whole
// rectangle for a line shape, otherwise the ring between its rectangle and its contents rectangle.
QRegion frameBorder(const QFrame* frame)
{
    if (frame->frameShape() == QFrame::NoFrame)
        return {};
    if (frame->frameShape() == QFrame::HLine || frame->frameShape() == QFrame::VLine)
        return QRegion(frame->rect());
    return QRegion(frame->rect()).subtracted(QRegion(frame->contentsRect()));
}

// A surface that keeps only the texts painted on it, as the painter gives
// them to the screen once laid out: a line a list, a tab or a header
// shortened to its room shows there with its "…".
class PaintedTextRecorder : public QPaintDevice {
public:
    // Size and DPI are copied from the control so the painter lays the text out at the same width
    // and resolution as on screen, and elides it at the same place.
    explicit PaintedTextRecorder(const QWidget* w) : m_size(w->size()), m_dpiX(w->logicalDpiX()), m_dpiY(w->logicalDpiY()) {}
    // The engine is mutable because this override is const and the painter records into it through
    // the returned pointer.
    QPaintEngine* paintEngine() const override { return &m_engine; }
    const QStringList& texts() const { return m_engine.texts; }

protected:
    // Answers the painter's questions about the surface from the copied size and DPI, so the
    // layout matches the control's.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        // Millimetres are derived in integers as pixels × 25.4 / dpi: 960 pixels at 96 dpi gives
        // 960 × 254 / 960 = 254 mm.
        case PdmWidthMM: return m_size.width() * 254 / (10 * m_dpiX);
        case PdmHeightMM: return m_size.height() * 254 / (10 * m_dpiY);
        case PdmNumColors: return 0x7fffffff;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmPhysicalDpiX: return m_dpiX;
        case PdmDpiY:
        case PdmPhysicalDpiY: return m_dpiY;
        case PdmDevicePixelRatio: return 1;
        // The scaled ratio is the ratio times devicePixelRatioFScale(), and with a ratio of 1 it
        // is that scale itself.
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    // An engine that draws nothing: every drawing call is ignored except text items, whose strings
    // it keeps in paint order.
    struct Engine : QPaintEngine {
        // Claiming every feature keeps QPainter from emulating features itself, so text arrives
        // here as text items.
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
        void drawRects(const QRectF*, int) override {}
        void drawRects(const QRect*, int) override {}
        void drawLines(const QLineF*, int) override {}
        void drawLines(const QLine*, int) override {}
        void drawEllipse(const QRectF&) override {}
        void drawPoints(const QPointF*, int) override {}
        // A line shortened to its room arrives as the shortened string, "…" included, which is
        // what checkElision searches for.
        void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
        Type type() const override { return QPaintEngine::User; }
        QStringList texts;
    };
    QSize m_size;
    int m_dpiX, m_dpiY;
    mutable Engine m_engine;
};

// The shortening mark Qt's elision paints.
constexpr QChar kEllipsis(0x2026);

// One look at one window: the constructor gathers every shown control and what it paints, then
// run() checks each one against that complete list.
class Sweep {
public:
    explicit Sweep(QWidget* window) : m_window(window)
    {
        // Collecting first means the cover checks in run() see the painters that come later in
        // child order as well.
        collect(window);
    }

    // With `painted`, each control's texts are also read as it paints them
    // (checkElision); a look for the shown texts alone leaves that out.
    QList<ClippedText> run(bool painted = true)
    {
        // The caption is checked first, so its finding comes before those of the controls.
        checkCaption();
        // Controls are visited in the order collect found them: each parent before its children,
        // siblings in child order.
        for (QWidget* w : std::as_const(m_shown)) {
            check(w);
            if (painted)
                checkElision(w);
        }
        // Findings gather in a member, so a second run() on the same Sweep appends its findings to
        // the first run's.
        return m_findings;
    }

    // The texts that passed, once run() has looked at them.
    const QList<ShownText>& texts() const { return m_texts; }
    // With them, the tabs' titles and the lines of lists and grids.
    QList<ShownText> readTexts() const { return m_texts + m_read; }

private:
    // A control and the region it paints over the controls beneath it.
    struct Painter {
        QWidget* widget;
        QRegion region; // in the window's coordinates
    };

    void collect(QWidget* parent)
    {
        for (QObject* child : parent->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            // Skipped are non-widget children, separate windows, hidden controls and controls with
            // no area; none of these is checked or counted as a painter.
            if (!w || w->isWindow() || !w->isVisible() || w->width() <= 0 || w->height() <= 0)
                continue;
            m_shown.append(w);
            const QRegion painted = paintedRegion(w);
            if (!painted.isEmpty())
                m_painters.append({w, painted.translated(w->mapTo(m_window, QPoint(0, 0)))});
            // The children of a whole control are not collected, so a combo box's inner line edit
            // is checked only through checkCombo and never on its own.
            if (!isWhole(w))
                collect(w);
        }
    }

    // What a control paints over the controls under it, in its own coordinates.
    QRegion paintedRegion(QWidget* w) const
    {
        // A control that fills its background, or claims to paint every pixel, covers its whole
        // rectangle.
        if (w->autoFillBackground() || w->testAttribute(Qt::WA_OpaquePaintEvent))
            return QRegion(w->rect());
        // A LineWidget covers only its stroke, at least one pixel wide, between from() and to().
        if (auto* line = qobject_cast<LineWidget*>(w)) {
            QPainterPath path;
            path.moveTo(line->from());
            path.lineTo(line->to());
            QPainterPathStroker stroker;
            stroker.setWidth(std::max(1, line->lineWidth()));
            const QPolygon stroke = stroker.createStroke(path).toFillPolygon().toPolygon();
            // The stroke is moved by minus the control's position, so from() and to() are taken in
            // the parent's coordinates, then clipped to the control.
            return QRegion(stroke).translated(-line->pos()).intersected(line->rect());
        }
        if (auto* label = qobject_cast<QLabel*>(w)) {
            QRegion region = frameBorder(label);
            // A label showing a pixmap covers its whole contents rectangle in addition to its
            // frame.
            if (!label->pixmap().isNull())
                return region + QRegion(label->contentsRect());
            // A blank label covers only its frame; otherwise its text's ink is added.
            if (!label->text().trimmed().isEmpty())
                region += labelText(label).ink.intersected(label->rect());
            return region;
        }
        // Check boxes and radio buttons cover only their indicator and their text's ink, not the
        // empty part of their box.
        if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            QStyleOptionButton opt;
            const bool check = qobject_cast<QCheckBox*>(w);
            if (check)
                (static_cast<const QCheckBox*>(w)->*(&CheckBoxAccess::initStyleOption))(&opt);
            else
                (static_cast<const QRadioButton*>(w)->*(&RadioButtonAccess::initStyleOption))(&opt);
            // The indicator's rectangle comes from the style, as it paints it.
            QRegion region(w->style()->subElementRect(
                check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &opt, w));
            const QRect contents = w->style()->subElementRect(
                check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt, w);
            if (!opt.text.isEmpty())
                region += placeText(w->fontMetrics(), contents, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                                    opt.text)
                              .ink()
                              .intersected(w->rect());
            return region;
        }
        if (auto* group = qobject_cast<QGroupBox*>(w)) {
            QStyleOptionGroupBox opt;
            (group->*(&GroupBoxAccess::initStyleOption))(&opt);
            // The group box covers a one-pixel ring along its frame and its title rectangle; its
            // inside is left to its children.
            const QRect frame = w->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxFrame, w);
            QRegion region = QRegion(frame).subtracted(QRegion(frame.adjusted(1, 1, -1, -1)));
            if (!group->title().isEmpty())
                region += w->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, w);
            return region;
        }
        // A scroll area covers only its border; what it shows are its own collected children.
        if (qobject_cast<QScrollArea*>(w))
            return frameBorder(static_cast<QFrame*>(w));
        // A TrainingBox in the Frame role with no valid back colour covers a one-pixel ring when
        // BorderStyle() is set, nothing otherwise; in any other role it covers its whole
        // rectangle.
        if (auto* training = qobject_cast<TrainingBox*>(w)) {
            if (training->role() == TrainingBox::Frame && !training->BackColor().isValid())
                return training->BorderStyle() ? QRegion(w->rect()).subtracted(QRegion(w->rect().adjusted(1, 1, -1, -1)))
                                               : QRegion();
            return QRegion(w->rect());
        }
        // Whole controls, line edits, sliders and progress bars paint their full rectangle.
        if (isWhole(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSlider*>(w)
            || qobject_cast<QProgressBar*>(w))
            return QRegion(w->rect());
        const QByteArray cls = w->metaObject()->className();
        // These classes are recognised by their class name alone and taken to paint their full
        // rectangle.
        if (cls == "DrawingBox" || cls == "GraphWidget" || cls == "PreviewPage" || cls == "ViewerLine")
            return QRegion(w->rect());
        if (auto* frame = qobject_cast<QFrame*>(w))
            return frameBorder(frame);
        // A plain widget with a style sheet and a styled background paints its full rectangle.
        if (w->testAttribute(Qt::WA_StyledBackground) && !w->styleSheet().isEmpty())
            return QRegion(w->rect());
        // Anything else, such as a bare container widget, covers nothing.
        return {};
    }

    struct LabelText {
        // The room is the contents rectangle after the margin and indent are taken off.
        QRect room;  // the contents rectangle the text is laid in
        // needed is the size of the laid-out text; for rich text it is the size the label itself
        // reports.
        QSize needed;
        bool wraps = false;
        bool rich = false;
        QRect ink;   // where its glyphs are, in the label's coordinates
        // Inclusive rows of the glyphs, in the label's coordinates.
        int inkTop = 0, inkBottom = 0;
    };

    // Lays the text out in the same room QLabel uses, so the size and ink found are those the
    // label paints.
    static LabelText labelText(const QLabel* label)
    {
        LabelText t;
        const QFontMetrics fm = label->fontMetrics();
        QRect cr = label->contentsRect();
        const int m = label->margin();
        // The margin is taken off every side of the contents rectangle.
        cr.adjust(m, m, -m, -m);
        const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
        int indent = label->indent();
        // A negative indent on a framed label becomes half the width of an 'x' less the margin:
        // with an 'x' 7 pixels wide and no margin, that is 3.
        if (indent < 0 && label->frameWidth())
            indent = fm.horizontalAdvance(QLatin1Char('x')) / 2 - m;
        // The indent is applied only on the sides the text is aligned to.
        if (indent > 0) {
            if (align & Qt::AlignLeft)
                cr.setLeft(cr.left() + indent);
            if (align & Qt::AlignRight)
                cr.setRight(cr.right() - indent);
            if (align & Qt::AlignTop)
                cr.setTop(cr.top() + indent);
            if (align & Qt::AlignBottom)
                cr.setBottom(cr.bottom() - indent);
        }
        t.room = cr;
        t.wraps = label->wordWrap();
        const Qt::TextFormat format = label->textFormat();
        // Rich means an explicit rich or Markdown format, or AutoText that Qt::mightBeRichText
        // judges rich.
        t.rich = format == Qt::RichText || format == Qt::MarkdownText
            || (format == Qt::AutoText && Qt::mightBeRichText(label->text()));
        if (t.rich) {
            // The label lays rich text out itself: ask it, for its own width.
            const QSize frameExtra = label->size() - cr.size();
            if (t.wraps)
                t.needed = QSize(cr.width(), label->heightForWidth(label->width()) - frameExtra.height());
            else
                t.needed = label->sizeHint() - frameExtra;
            // The needed size is placed in the room the way the label aligns its text.
            t.ink = QStyle::alignedRect(label->layoutDirection(), label->alignment(), t.needed, cr);
            t.inkTop = t.ink.top();
            // The ink's bottom row stays inside the aligned rectangle.
            t.inkBottom = t.ink.top() + std::min(t.needed.height(), t.ink.height()) - 1;
            return t;
        }
        int flags = int(align) | (t.wraps ? Qt::TextWordWrap : 0);
        // A mnemonic is only drawn when the label has a buddy; without one the '&' is painted as
        // it stands and is measured as such.
        if (label->buddy() && label->text().contains(QLatin1Char('&')))
            flags |= Qt::TextShowMnemonic;
        const TextPlace place = placeText(fm, cr, flags, label->text());
        t.needed = place.box.size();
        t.inkTop = place.inkTop;
        t.inkBottom = place.inkBottom;
        t.ink = place.ink();
        return t;
    }

    // by names what caused the fault: the cutting frame, the covering control, or the painted
    // text.
    void add(QWidget* w, const QString& text, ClippedText::Fault fault, QSize needed, QSize available,
             const QString& by = {})
    {
        ClippedText found;
        found.window = m_window->objectName();
        found.control = controlName(w);
        found.text = text;
        found.fault = fault;
        found.by = by;
        found.needed = needed;
        found.available = available;
        m_findings.append(found);
    }

    // Whether the glyphs' rows fit the room's: everything above the baseline
    // shows, and at most half the descent is cut ("p" still reads "p").
    static bool inkFits(int inkTop, int inkBottom, const QRect& room, const QFontMetrics& fm)
    {
        // The ink may reach one row above the room, and below it by half the descent, at least one
        // pixel: a descent of 4 allows 2 rows, a descent of 1 allows 1.
        return inkTop >= room.top() - 1 && inkBottom <= room.bottom() + std::max(1, fm.descent() / 2);
    }

    // One text of a control, laid in `room` (control coordinates): too wide,
    // too tall, cut by a frame around it, or covered.
    void checkText(QWidget* w, const QString& text, const QRect& room, int neededWidth, const TextPlace& place,
                   int slack = 0)
    {
        // Only the first fault is reported: width, then height, then frames and covers.
        const QFontMetrics fm = w->fontMetrics();
        // slack lets a caller accept that many pixels of extra width; it is 0 unless passed.
        if (neededWidth > room.width() + slack) {
            add(w, text, ClippedText::Fault::TooWide, QSize(neededWidth, place.box.height()), room.size());
            return;
        }
        if (!inkFits(place.inkTop, place.inkBottom, room, fm)) {
            add(w, text, ClippedText::Fault::TooTall, QSize(neededWidth, place.inkBottom - place.inkTop + 1),
                room.size());
            return;
        }
        // The glyphs' rectangle is clipped to the control before frames and covers are looked at.
        const QRect glyphs = QRect(place.box.left(), place.inkTop, place.box.width(), place.inkBottom - place.inkTop + 1)
                                 .intersected(w->rect());
        checkSurroundings(w, text, glyphs);
    }

    // The glyphs (control coordinates) against the frames the control lies in
    // and the controls painted over it.
    void checkSurroundings(QWidget* w, const QString& text, const QRect& glyphs)
    {
        // Empty glyphs are neither a finding nor a shown text.
        if (glyphs.isEmpty())
            return;
        // Frames: each parent shows only its own rectangle. A scrolling view
        // does not cut (the user scrolls); a control wholly outside is hidden.
        QRect shown = glyphs.translated(w->pos());
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
            // p is the viewport of a scroll area, whose contents the user can scroll into view.
            const bool scrolls = p->parentWidget() && qobject_cast<QAbstractScrollArea*>(p->parentWidget())
                && static_cast<QAbstractScrollArea*>(p->parentWidget())->viewport() == p;
            const QRect inside = shown.intersected(p->rect());
            // Partly outside a parent is CutByFrame, charged to that parent; wholly outside means
            // hidden, so it returns without a finding or a shown text.
            if (!scrolls && inside != shown) {
                if (!inside.isEmpty())
                    add(w, text, ClippedText::Fault::CutByFrame, glyphs.size(), inside.size(), controlName(p));
                return;
            }
            // Parents above the window do not clip it, so the walk stops at the window.
            if (p == m_window)
                break;
            // Moves the rectangle into the next parent's coordinates.
            shown.translate(p->pos());
        }
        const QRect inWindow = glyphs.translated(w->mapTo(m_window, QPoint(0, 0)));
        for (const Painter& painter : std::as_const(m_painters)) {
            // The control itself, its ancestors and its descendants are skipped because holder and
            // held are painted together; painters drawn before it cannot cover it.
            if (painter.widget == w || isAncestor(painter.widget, w) || isAncestor(w, painter.widget)
                || !paintedAfter(painter.widget, w))
                continue;
            const QRect covered = painter.region.intersected(inWindow).boundingRect();
            // A cover must be at least 2 × 2 pixels, so a one-pixel touch along an edge is
            // ignored.
            if (covered.width() >= 2 && covered.height() >= 2) {
                add(w, text, ClippedText::Fault::Covered, glyphs.size(), covered.size(), controlName(painter.widget));
                return;
            }
        }
        // A text that passed every test is recorded with its glyphs in window coordinates.
        m_texts.append({w, text, inWindow});
    }

    // Dispatches on the control's kind, one check each; kinds not listed here are left alone.
    void check(QWidget* w)
    {
        if (auto* label = qobject_cast<QLabel*>(w))
            checkLabel(label);
        else if (auto* button = qobject_cast<QPushButton*>(w))
            checkPushButton(button);
        else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
            checkOption(static_cast<QAbstractButton*>(w));
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            checkCombo(combo);
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            checkLineEdit(edit, edit);
        else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
            // A spin box's text is checked through its inner line edit, with findings charged to
            // the spin box.
            if (auto* inner = spin->findChild<QLineEdit*>())
                checkLineEdit(inner, spin);
        } else if (auto* group = qobject_cast<QGroupBox*>(w))
            checkGroup(group);
        else if (auto* tabs = qobject_cast<QTabBar*>(w))
            checkTabs(tabs);
        else if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            checkItems(view);
            // Lines are read only from list and table views, the same kinds checkItems measures.
            if (qobject_cast<QListView*>(view) || qobject_cast<QTableView*>(view))
                readItems(view);
        } else if (auto* area = qobject_cast<QPlainTextEdit*>(w))
            keepTextArea(area, area->toPlainText());
        else if (auto* area = qobject_cast<QTextEdit*>(w))
            keepTextArea(area, area->toPlainText());
        else if (auto* bar = qobject_cast<QMenuBar*>(w))
            readMenuBar(bar);
    }

    // Whether a control painted after `w` lies over the rectangle (window
    // coordinates): its text is then not on view.
    bool coveredOver(QWidget* w, const QRect& inWindow) const
    {
        for (const Painter& painter : std::as_const(m_painters)) {
            if (painter.widget == w || isAncestor(painter.widget, w) || isAncestor(w, painter.widget)
                || !paintedAfter(painter.widget, w))
                continue;
            const QRect covered = painter.region.intersected(inWindow).boundingRect();
            if (covered.width() >= 2 && covered.height() >= 2)
                return true;
        }
        return false;
    }

    // The texts the control means to show whole, for the elision check: a
    // painted "…" that none of them holds is a shortening.
    static QStringList meantTexts(QWidget* w)
    {
        // What each control means to show: a label's or button's text, every combo box item, every
        // tab title, or a view's cells and header titles.
        QStringList meant;
        if (auto* label = qobject_cast<QLabel*>(w))
            meant << label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            meant << button->text();
        else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < combo->count(); ++i)
                meant << combo->itemText(i);
        } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                meant << tabs->tabText(i);
        } else if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            if (QAbstractItemModel* model = view->model()) {
                // At most 2000 rows are looked at, the same cap used when checking and reading
                // items.
                const int rows = std::min(model->rowCount(view->rootIndex()), 2000);
                for (int row = 0; row < rows; ++row)
                    for (int column = 0; column < model->columnCount(view->rootIndex()); ++column)
                        meant << model->index(row, column, view->rootIndex()).data(Qt::DisplayRole).toString();
                // Header titles are included so that a shortened header is matched to its whole
                // text.
                for (int column = 0; column < model->columnCount(view->rootIndex()); ++column)
                    meant << model->headerData(column, Qt::Horizontal).toString();
                for (int row = 0; row < rows; ++row)
                    meant << model->headerData(row, Qt::Vertical).toString();
            }
        }
        return meant;
    }

    // A control that paints a text shortened to "…" (a list's line, a tab,
    // a header) shows the user a part as the whole, whatever its size hints
    // said: the control is painted onto a surface that keeps the texts as
    // the painter lays them out, and a "…" the text did not hold is a fault.
    void checkElision(QWidget* w)
    {
        // Only controls that can paint a shortened text are rendered.
        const bool shortens = qobject_cast<QAbstractItemView*>(w) || qobject_cast<QTabBar*>(w)
            || qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QLabel*>(w);
        if (!shortens)
            return;
        const QStringList meant = meantTexts(w);
        // A control with nothing to show is not rendered at all.
        if (meant.join(QString()).trimmed().isEmpty())
            return;
        PaintedTextRecorder recorder(w);
        // The control and its children are painted into the recorder with no background, only to
        // capture the strings they draw.
        w->render(&recorder, QPoint(), QRegion(), QWidget::DrawChildren);
        for (const QString& painted : recorder.texts()) {
            // Only the first "…" in a painted string is used to find where it was cut.
            const qsizetype mark = painted.indexOf(kEllipsis);
            if (mark < 0)
                continue;
            bool own = false;
            // A painted "…" that some meant text holds is part of the text itself, not a
            // shortening.
            for (const QString& text : meant)
                own = own || text.contains(painted.trimmed());
            if (own)
                continue;
            // The line it was cut from: the first meant text that starts so.
            const QString start = painted.left(mark);
            QString whole = painted;
            for (const QString& text : meant)
                if (!start.isEmpty() && text.startsWith(start)) {
                    whole = text;
                    break;
                }
            // a text already found too wide for its box is one fault, not two
            bool known = false;
            // A text already reported for this control, such as by checkItems as too wide, is not
            // reported again.
            for (const ClippedText& f : std::as_const(m_findings))
                known = known || (f.control == controlName(w) && f.text == whole);
            if (known)
                continue;
            ClippedText found;
            found.window = m_window->objectName();
            found.control = controlName(w);
            found.text = whole;
            found.fault = ClippedText::Fault::Elided;
            found.by = painted;
            const QFontMetrics fm = w->fontMetrics();
            // Both widths are measured in the control's font: the whole text against what was
            // painted.
            found.needed = QSize(fm.horizontalAdvance(whole), fm.height());
            found.available = QSize(fm.horizontalAdvance(painted), fm.height());
            m_findings.append(found);
        }
    }

    // A menu bar's titles, for the contrast check.
    void readMenuBar(QMenuBar* bar)
    {
        // Titles that are hidden, separators, empty, without geometry or disabled are not read.
        for (QAction* action : bar->actions()) {
            const QRect at = bar->actionGeometry(action);
            if (!action->isVisible() || action->isSeparator() || action->text().isEmpty() || at.isEmpty()
                || !action->isEnabled())
                continue;
            // The title's rectangle is clipped to the bar and moved into window coordinates.
            const QRect inWindow = at.intersected(bar->rect()).translated(bar->mapTo(m_window, QPoint(0, 0)));
            if (!coveredOver(bar, inWindow))
                m_read.append({bar, withoutMnemonics(action->text()), inWindow});
        }
    }

    // A line of a list or a grid on view, for the contrast check: the
    // rectangle its style lays its text in, in the window's coordinates.
    void readItems(QAbstractItemView* view)
    {
        QAbstractItemModel* model = view->model();
        if (!model)
            return;
        QStyleOptionViewItem opt;
        (view->*(&ItemViewAccess::initViewItemOption))(&opt);
        const QRect viewport = view->viewport()->rect();
        const QPoint at = view->viewport()->mapTo(m_window, QPoint(0, 0));
        const int rows = std::min(model->rowCount(view->rootIndex()), 2000);
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < model->columnCount(view->rootIndex()); ++column) {
                const QModelIndex index = model->index(row, column, view->rootIndex());
                const QString text = index.data(Qt::DisplayRole).toString();
                const QRect cell = view->visualRect(index);
                // Only cells lying wholly inside the viewport are read; blank cells are skipped.
                if (text.trimmed().isEmpty() || cell.isEmpty() || !viewport.contains(cell))
                    continue;
                QStyleOptionViewItem item = opt;
                item.rect = cell;
                item.index = index;
                item.text = text;
                // HasDisplay makes the style lay out a text area for the cell.
                item.features |= QStyleOptionViewItem::HasDisplay;
                const QRect room = view->style()->subElementRect(QStyle::SE_ItemViewItemText, &item, view);
                // Where the style gives no valid text rectangle the cell itself is used; either
                // way the result stays inside the cell.
                const QRect inWindow = (room.isValid() ? room : cell).intersected(cell).translated(at);
                if (!coveredOver(view, inWindow))
                    m_read.append({view, text, inWindow});
            }
    }

    // A text area scrolls to all its lines: never clipped, but read all the
    // same, and covered when a control painted over it hides its lines.
    void keepTextArea(QAbstractScrollArea* area, const QString& text)
    {
        // A blank text area has nothing to read or cover.
        if (text.trimmed().isEmpty())
            return;
        QWidget* viewport = area->viewport();
        // The lines' rectangle is moved from the viewport into window coordinates for the cover
        // test.
        const QRect lines = textAreaInk(area).translated(viewport->mapTo(m_window, QPoint(0, 0)));
        for (const Painter& painter : std::as_const(m_painters)) {
            if (painter.widget == area || isAncestor(painter.widget, area) || isAncestor(area, painter.widget)
                || !paintedAfter(painter.widget, area))
                continue;
            const QRect covered = painter.region.intersected(lines).boundingRect();
            if (covered.width() >= 2 && covered.height() >= 2) {
                add(area, text, ClippedText::Fault::Covered, lines.size(), covered.size(), controlName(painter.widget));
                return;
            }
        }
        // The stored rectangle is the whole viewport; findOverlappingTexts swaps it for the lines'
        // own rectangle.
        m_texts.append({area, text, viewport->rect().translated(viewport->mapTo(m_window, QPoint(0, 0)))});
    }

    void checkLabel(QLabel* label)
    {
        // Blank labels and labels showing a pixmap or movie have no text to check.
        if (label->text().trimmed().isEmpty() || !label->pixmap().isNull() || label->movie())
            return;
        const LabelText t = labelText(label);
        const QFontMetrics fm = label->fontMetrics();
        // Width is tested first for plain and rich text alike.
        if (t.needed.width() > t.room.width()) {
            add(label, label->text(), ClippedText::Fault::TooWide, t.needed, t.room.size());
            return;
        }
        if (t.rich) {
            // A rich text's last line keeps its descent within the room.
            if (t.needed.height() > t.room.height() + fm.descent())
                add(label, label->text(), ClippedText::Fault::TooTall, t.needed, t.room.size());
            else
                checkSurroundings(label, label->text(), t.ink.intersected(label->rect()));
            return;
        }
        // Plain text is tested by its ink rows rather than its box.
        if (!inkFits(t.inkTop, t.inkBottom, t.room, fm)) {
            add(label, label->text(), ClippedText::Fault::TooTall, t.needed, t.room.size());
            return;
        }
        checkSurroundings(label, label->text(), t.ink.intersected(label->rect()));
    }

    void checkPushButton(QPushButton* button)
    {
        // A button without text has nothing to check.
        if (button->text().isEmpty())
            return;
        QStyleOptionButton opt;
        (button->*(&PushButtonAccess::initStyleOption))(&opt);
        // The style's contents rectangle is the room; a menu arrow's width is taken off its right.
        QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, button);
        if (opt.features & QStyleOptionButton::HasMenu)
            room.setRight(room.right() - button->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &opt, button));
        const QFontMetrics fm = button->fontMetrics();
        const int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
        // An icon takes its width plus 4 pixels of spacing: a 16-pixel icon and 60 pixels of text
        // need 80 pixels.
        const int icon = opt.icon.isNull() ? 0 : opt.iconSize.width() + 4;
        // The text is laid in the room to the right of the icon, but its need is compared with the
        // whole room.
        const TextPlace place = placeText(fm, room.adjusted(icon, 0, 0, 0), flags, opt.text);
        checkText(button, opt.text, room, place.box.width() + icon, place);
    }

    void checkOption(QAbstractButton* button)
    {
        // A check box or radio button without text has nothing to check.
        if (button->text().isEmpty())
            return;
        QStyleOptionButton opt;
        const bool check = qobject_cast<QCheckBox*>(button);
        if (check)
            (static_cast<const QCheckBox*>(button)->*(&CheckBoxAccess::initStyleOption))(&opt);
        else
            (static_cast<const QRadioButton*>(button)->*(&RadioButtonAccess::initStyleOption))(&opt);
        // The room is the style's contents rectangle beside the indicator.
        const QRect room = button->style()->subElementRect(
            check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt, button);
        const int icon = opt.icon.isNull() ? 0 : opt.iconSize.width() + 4;
        const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
        // The text is left-aligned after the icon, as these buttons paint it.
        const TextPlace place = placeText(button->fontMetrics(), room.adjusted(icon, 0, 0, 0), flags, opt.text);
        checkText(button, opt.text, room, place.box.width() + icon, place);
    }

    // The field shows the current item, and any item the user picks: each
    // must fit the field (the list that opens is never narrower).
    void checkCombo(QComboBox* combo)
    {
        QStyleOptionComboBox opt;
        (combo->*(&ComboBoxAccess::initStyleOption))(&opt);
        // The room is the style's edit field, or the line edit's geometry when the box is
        // editable.
        QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
        if (combo->isEditable()) {
            if (QLineEdit* edit = combo->lineEdit())
                field = edit->geometry();
        }
        // One pixel is taken off each side of the field.
        field.adjust(1, 0, -1, 0);
        const QFontMetrics fm = combo->fontMetrics();
        for (int i = 0; i < combo->count(); ++i) {
            const QString text = combo->itemText(i);
            if (text.isEmpty())
                continue;
            // An item icon takes the combo box's icon width plus 4 pixels.
            const int icon = combo->itemIcon(i).isNull() ? 0 : combo->iconSize().width() + 4;
            const TextPlace place = placeText(fm, field.adjusted(icon, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
            // An editable box needs 4 more pixels for its line edit's insides.
            const int needed = place.box.width() + icon + (combo->isEditable() ? 4 : 0);
            // Every item is measured; one other than the current is marked " (when chosen)", and
            // only the current one also goes on to the height and surroundings checks.
            if (needed > field.width())
                add(combo, i == combo->currentIndex() ? text : text + QStringLiteral(" (when chosen)"),
                    ClippedText::Fault::TooWide, QSize(needed, place.box.height()), field.size());
            else if (i == combo->currentIndex())
                checkText(combo, text, field, needed, place);
        }
        // A typed text that matches no item is checked through the line edit, charged to the combo
        // box.
        if (combo->isEditable() && combo->findText(combo->currentText()) < 0 && !combo->currentText().isEmpty())
            if (QLineEdit* edit = combo->lineEdit())
                checkLineEdit(edit, combo);
    }

    // A line box scrolls its text as the user types; a text it was given
    // shows whole, or the user reads a part of it as the whole.
    void checkLineEdit(QLineEdit* edit, QWidget* control)
    {
        // Password and hidden modes, and empty boxes, are skipped: what they show is not the text.
        if (edit->echoMode() != QLineEdit::Normal || edit->displayText().isEmpty())
            return;
        QStyleOptionFrame opt;
        (edit->*(&LineEditAccess::initStyleOption))(&opt);
        QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &opt, edit);
        // The box draws within this rectangle; a text wider than its inner
        // margins slides over them rather than being cut.
        room = room.marginsRemoved(edit->textMargins());
        const QFontMetrics fm = edit->fontMetrics();
        const QString text = edit->displayText();
        // The text is laid out with the box's own alignment, centred vertically.
        const TextPlace place = placeText(fm, room, int(edit->alignment()) | Qt::AlignVCenter, text);
        const int needed = place.box.width();
        if (needed > room.width()) {
            add(control, text, ClippedText::Fault::TooWide, QSize(needed, place.box.height()), room.size());
            return;
        }
        // The room is grown by one row above and below before the ink test.
        if (!inkFits(place.inkTop, place.inkBottom, room.adjusted(0, -1, 0, 1), fm))
            add(control, text, ClippedText::Fault::TooTall, QSize(needed, place.inkBottom - place.inkTop + 1),
                room.size());
        else if (control == edit)
            checkSurroundings(edit, text, place.ink().intersected(edit->rect()));
    }

    void checkGroup(QGroupBox* group)
    {
        // A group box without a title has nothing to check.
        if (group->title().isEmpty())
            return;
        QStyleOptionGroupBox opt;
        (group->*(&GroupBoxAccess::initStyleOption))(&opt);
        QRect title = group->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, group);
        // A checkable box's check box counts as part of its title.
        if (group->isCheckable())
            title |= group->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxCheckBox, group);
        // A title beyond the right edge or left of 0 is too wide; its room runs from the title's
        // left, at least 0, to the group's right edge.
        if (title.right() > group->rect().right() || title.left() < 0)
            add(group, group->title(), ClippedText::Fault::TooWide, title.size(),
                QSize(group->width() - std::max(0, title.left()), title.height()));
        else
            checkSurroundings(group, group->title(), title);
    }

    void checkTabs(QTabBar* tabs)
    {
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabVisible(i) || tabs->tabText(i).isEmpty())
                continue;
            // tabSizeHint gives the size the tab asks for.
            const QSize needed = (tabs->*(&TabBarAccess::tabSizeHint))(i);
            const QRect shown = tabs->tabRect(i);
            // North and south tabs lie across, so their widths are compared; west and east tabs
            // are compared by height.
            const bool across = tabs->shape() == QTabBar::RoundedNorth || tabs->shape() == QTabBar::RoundedSouth
                || tabs->shape() == QTabBar::TriangularNorth || tabs->shape() == QTabBar::TriangularSouth;
            if ((across ? shown.width() < needed.width() : shown.height() < needed.height())) {
                add(tabs, tabs->tabText(i), ClippedText::Fault::TooWide, needed, shown.size());
                continue;
            }
            QStyleOptionTab opt;
            (tabs->*(&TabBarAccess::initStyleOption))(&opt, i);
            // The style's text rectangle within the tab, or the whole tab when that is empty, is
            // what gets read.
            const QRect text = tabs->style()->subElementRect(QStyle::SE_TabBarTabText, &opt, tabs).intersected(shown);
            const QRect inWindow = (text.isEmpty() ? shown : text).translated(tabs->mapTo(m_window, QPoint(0, 0)));
            // Tabs that fit are only read; they never join the shown texts, so they take no part
            // in overlap checks.
            if (!coveredOver(tabs, inWindow))
                m_read.append({tabs, tabs->tabText(i), inWindow});
        }
    }

    // A list shows each item whole, unless it scrolls sideways to it; a grid
    // shows each cell on screen whole.
    void checkItems(QAbstractItemView* view)
    {
        QAbstractItemModel* model = view->model();
        // Without a model or a delegate there is nothing to measure.
        if (!model || !view->itemDelegate())
            return;
        auto* list = qobject_cast<QListView*>(view);
        auto* table = qobject_cast<QTableView*>(view);
        if (!list && !table)
            return;
        // A table's two headers are checked before its cells.
        if (table) {
            checkHeader(table, table->horizontalHeader());
            checkHeader(table, table->verticalHeader());
        }
        QStyleOptionViewItem opt;
        (view->*(&ItemViewAccess::initViewItemOption))(&opt);
        const QRect viewport = view->viewport()->rect();
        // A list that may scroll sideways lets the user reach each item's end.
        const bool sideways = view->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
        const int rows = std::min(model->rowCount(view->rootIndex()), 2000);
        for (int row = 0; row < rows; ++row) {
            // A list shows only its model column; a table shows every column.
            const int firstColumn = list ? list->modelColumn() : 0;
            const int lastColumn = list ? firstColumn : model->columnCount(view->rootIndex()) - 1;
            for (int column = firstColumn; column <= lastColumn; ++column) {
                const QModelIndex index = model->index(row, column, view->rootIndex());
                const QString text = index.data(Qt::DisplayRole).toString();
                if (text.isEmpty() || (list && list->isRowHidden(row)) || (table && (table->isRowHidden(row)
                                                                                      || table->isColumnHidden(column))))
                    continue;
                const QRect cell = view->visualRect(index);
                // A table skips cells off its viewport; a list measures every row, scrolled out of
                // view or not.
                if (cell.isEmpty() || (table && !viewport.intersects(cell)))
                    continue;
                QStyleOptionViewItem itemOpt = opt;
                itemOpt.rect = cell;
                // The delegate's size hint is the width the item asks for.
                const QSize needed = view->itemDelegateForIndex(index)->sizeHint(itemOpt, index);
                // Without sideways scrolling, a list item's room ends at the viewport's right: a
                // cell at x 10 and 300 wide in a 200-wide viewport has 190 pixels.
                const int room = (list && !sideways) ? std::min(cell.width(), viewport.width() - cell.left())
                                                     : cell.width();
                if (needed.width() > room)
                    add(view, text, ClippedText::Fault::TooWide, needed, QSize(room, cell.height()));
            }
        }
    }

    // A grid's header shows each section's text whole within the section, as
    // the header paints it: in the section's own face, inside the header's
    // margins, on as many lines as the text holds.
    void checkHeader(QTableView* table, QHeaderView* header)
    {
        // A header hidden within the table, or one without a model, is skipped.
        if (!header || !header->isVisibleTo(table) || !header->model())
            return;
        const QAbstractItemModel* model = header->model();
        const Qt::Orientation orientation = header->orientation();
        // The header's margin is taken off every side of each section.
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        const QRect shown = header->viewport()->rect();
        const int sections = std::min(header->count(), 2000);
        for (int i = 0; i < sections; ++i) {
            const QString text = model->headerData(i, orientation, Qt::DisplayRole).toString();
            if (text.isEmpty() || header->isSectionHidden(i))
                continue;
            // Sections are placed as scrolled now, so those off the viewport are skipped.
            const int at = header->sectionViewportPosition(i);
            const QRect section = orientation == Qt::Horizontal ? QRect(at, 0, header->sectionSize(i), header->height())
                                                                : QRect(0, at, header->width(), header->sectionSize(i));
            if (!shown.intersects(section))
                continue;
            QFont font = header->font();
            // A section's own font from the FontRole replaces the header's font when one is given.
            const QVariant face = model->headerData(i, orientation, Qt::FontRole);
            if (face.canConvert<QFont>())
                font = qvariant_cast<QFont>(face);
            const QVariant aligned = model->headerData(i, orientation, Qt::TextAlignmentRole);
            // The alignment role, or the header's default, serves as the layout flags.
            const int flags = aligned.isValid() ? aligned.toInt() : int(header->defaultAlignment());
            const QFontMetrics fm(font);
            const QRect room = section.adjusted(margin, margin, -margin, -margin);
            const QSize needed = fm.boundingRect(room, flags, text).size();
            if (needed.width() > room.width())
                add(header, text, ClippedText::Fault::TooWide, needed, room.size());
            else if (needed.height() > room.height() + std::max(1, fm.descent() / 2))
                add(header, text, ClippedText::Fault::TooTall, needed, room.size());
            else
                m_read.append({header, text, room.intersected(shown).translated(
                                                 header->viewport()->mapTo(m_window, QPoint(0, 0)))});
        }
    }

    // A child window's caption against its title bar (the bar Qt draws in the
    // main window's area); a top-level window's bar belongs to the window
    // manager, which the tests do not see.
    void checkCaption()
    {
        // Only a visible QMdiSubWindow with a title, holding exactly this window, has a caption to
        // check.
        auto* sub = qobject_cast<QMdiSubWindow*>(m_window->parentWidget());
        if (!sub || sub->widget() != m_window || !sub->isVisible() || sub->windowTitle().isEmpty())
            return;
        QStyleOptionTitleBar opt;
        opt.initFrom(sub);
        opt.subControls = QStyle::SC_All;
        opt.titleBarFlags = sub->windowFlags();
        // A sub-window that does not customise its bar has every button the
        // area gives it.
        if (!(opt.titleBarFlags & Qt::CustomizeWindowHint))
            opt.titleBarFlags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                | Qt::WindowCloseButtonHint;
        opt.titleBarState = sub->windowState();
        // The bar is laid out as active when the sub-window is active or is its area's active
        // sub-window.
        if (sub->isActiveWindow() || (sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub)) {
            opt.state |= QStyle::State_Active;
            opt.titleBarState |= QStyle::State_Active;
        }
        // The bar is painted in the frame's own font once it is given one,
        // else in the application's font for title bars.
        const QFont font = sub->testAttribute(Qt::WA_SetFont) ? sub->font()
                                                              : QApplication::font("QMdiSubWindowTitleBar");
        // The frame border is taken as 4 pixels unless the window is frameless.
        const int border = (sub->windowFlags() & Qt::FramelessWindowHint) ? 0 : 4;
        const int height = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, sub);
        // The title bar's rectangle sits inside the border, one title-bar height tall less the
        // border.
        opt.rect = QRect(border, border, sub->width() - 2 * border, height - border);
        opt.text = sub->windowTitle();
        opt.fontMetrics = QFontMetrics(font);
        // The style places the caption's label among the title-bar buttons.
        const QRect label = sub->style()->subControlRect(QStyle::CC_TitleBar, &opt, QStyle::SC_TitleBarLabel, sub);
        int needed = opt.fontMetrics.horizontalAdvance(opt.text);
        int room = label.width();
        if (sub->style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0) {
            // Fusion draws the caption in bold and elides it 14 pixels short
            // of the label's rectangle.
            QFont bold = font;
            bold.setBold(true);
            needed = QFontMetrics(bold).horizontalAdvance(opt.text);
            room -= 14;
        }
        // The need is the caption's advance in the bar's font; the room is the label's width.
        if (needed > room) {
            ClippedText found;
            found.window = m_window->objectName();
            found.control = QStringLiteral("caption");
            found.text = opt.text;
            found.fault = ClippedText::Fault::Caption;
            found.needed = QSize(needed, opt.fontMetrics.height());
            found.available = QSize(room, label.height());
            m_findings.append(found);
        }
    }

    QWidget* m_window;
    // Every collected control, parents before children.
    QList<QWidget*> m_shown;
    // Only controls with a non-empty painted region.
    QList<Painter> m_painters;
    QList<ClippedText> m_findings;
    // Texts that passed the checks, with glyph rectangles in window coordinates.
    QList<ShownText> m_texts;
    // Texts only read, not checked for clipping: menu titles, tabs, list and grid lines, headers.
    QList<ShownText> m_read;
};

} // namespace

// An unnamed control is named by its class and its nearest named ancestor: an unnamed QLabel
// inside "settings" gives "QLabel in settings", or "QLabel in ?" when none is named.
QString controlName(const QWidget* w)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    const QWidget* named = w->parentWidget();
    while (named && named->objectName().isEmpty())
        named = named->parentWidget();
    return QStringLiteral("%1 in %2")
        .arg(QString::fromLatin1(w->metaObject()->className()), named ? named->objectName() : QStringLiteral("?"));
}

QString ClippedText::toString() const
{
    QString what;
    // Each fault is worded by its kind; by supplies the cause where one applies.
    switch (fault) {
    case Fault::TooWide: what = QStringLiteral("too wide"); break;
    case Fault::TooTall: what = QStringLiteral("too tall"); break;
    case Fault::CutByFrame: what = QStringLiteral("cut by %1").arg(by); break;
    case Fault::Covered: what = QStringLiteral("under %1").arg(by); break;
    case Fault::Caption: what = QStringLiteral("cut by the title bar"); break;
    case Fault::Overlaps: what = QStringLiteral("over %1").arg(by); break;
    case Fault::Elided: what = QStringLiteral("painted shortened as \"%1\"").arg(by); break;
    }
    QString shown = text;
    // Newlines are shown as a return sign so each finding stays on one line.
    shown.replace(QLatin1Char('\n'), QStringLiteral("⏎"));
    // A text longer than 70 characters is cut to 67 plus "...", 70 in all.
    if (shown.size() > 70)
        shown = shown.left(67) + QStringLiteral("...");
    // For covers and overlaps the second size is the covered area; otherwise it is the room the
    // text has.
    const QString room =
        fault == Fault::Covered || fault == Fault::Overlaps ? QStringLiteral("covered") : QStringLiteral("has");
    // The result reads as window › control "text" fault: needs W × H px, has w × h px.
    return QStringLiteral("%1 › %2 \"%3\" %4: needs %5 × %6 px, %7 %8 × %9 px")
        .arg(window, control, shown, what)
        .arg(needed.width())
        .arg(needed.height())
        .arg(room)
        .arg(available.width())
        .arg(available.height());
}

PaintedTextWatch::PaintedTextWatch()
{
    // The watcher it replaces is kept, so the destructor can put it back.
    m_previous = platform::setPaintedTextWatcher([this](const platform::PaintedText& t) { look(t); });
}

void PaintedTextWatch::look(const platform::PaintedText& t)
{
    // A cleared place forgets what it had on view, while the painted list keeps its texts.
    if (t.cleared) {
        m_onView.remove(t.where);
        return;
    }
    // Every painted text is kept for texts() and clipped(), layered or not.
    m_painted << t;
    // Only layered texts are tested for overlaps.
    if (!t.layered)
        return;
    // The place reads "window › control"; without the separator all of it is the window.
    const qsizetype cut = t.where.indexOf(QStringLiteral(" › "));
    auto add = [&](const QString& by, const QRectF& under) {
        // Each pair of text and cause is reported only once, however often it is repainted.
        for (const ClippedText& known : std::as_const(m_overlapping))
            if (known.text == t.text && known.by == by)
                return;
        ClippedText c;
        c.window = cut < 0 ? t.where : t.where.left(cut);
        c.control = cut < 0 ? QString() : t.where.mid(cut + 3);
        c.text = t.text;
        c.fault = ClippedText::Fault::Overlaps;
        c.by = by;
        c.needed = t.drawn.size().toSize();
        // The available size is the part of the text's rectangle lying over the other one.
        c.available = t.drawn.intersected(under).size().toSize();
        m_overlapping << c;
    };
    // A text drawn over the area it should keep clear is charged to the plot.
    if (t.overItsClearArea())
        add(QStringLiteral("the plot"), t.clearOf);
    QList<platform::PaintedText>& shown = m_onView[t.where];
    for (const platform::PaintedText& other : std::as_const(shown)) {
        // The same text drawn within half a pixel of the same position is a repaint, not an
        // overlap.
        const bool again = other.text == t.text && qAbs(other.drawn.left() - t.drawn.left()) < 0.5
                           && qAbs(other.drawn.top() - t.drawn.top()) < 0.5;
        if (!again && t.overlaps(other))
            add(QLatin1Char('"') + other.text + QLatin1Char('"'), other.drawn);
    }
    // The text joins its place only after the comparison, so it is never compared with itself.
    shown << t;
}

PaintedTextWatch::~PaintedTextWatch()
{
    // Restores the watcher that was in place when this one was built.
    platform::setPaintedTextWatcher(std::move(m_previous));
}

// Collects the texts on view in every place whose name starts with place, so a window's name
// covers all its controls.
QList<platform::PaintedText> PaintedTextWatch::onView(const QString& place) const
{
    QList<platform::PaintedText> out;
    for (auto it = m_onView.cbegin(); it != m_onView.cend(); ++it)
        if (it.key().startsWith(place))
            out += it.value();
    return out;
}

// Every text ever painted in matching places, in paint order, cleared ones included.
QStringList PaintedTextWatch::texts(const QString& place) const
{
    QStringList out;
    for (const platform::PaintedText& t : m_painted)
        if (t.where.startsWith(place))
            out << t.text;
    return out;
}

// Texts not painted whole, each place and text reported once, as too wide when wide() holds and as
// too tall otherwise.
QList<ClippedText> PaintedTextWatch::clipped() const
{
    QList<ClippedText> out;
    QStringList seen;
    for (const platform::PaintedText& t : m_painted) {
        if (t.whole())
            continue;
        // The key joins place and text with a newline so that each pair is counted once.
        const QString key = t.where + QLatin1Char('\n') + t.text;
        if (seen.contains(key))
            continue;
        seen << key;
        ClippedText c;
        const qsizetype cut = t.where.indexOf(QStringLiteral(" › "));
        c.window = cut < 0 ? t.where : t.where.left(cut);
        c.control = cut < 0 ? QString() : t.where.mid(cut + 3);
        c.text = t.text;
        c.fault = t.wide() ? ClippedText::Fault::TooWide : ClippedText::Fault::TooTall;
        c.needed = t.needed.toSize();
        c.available = t.box.size().toSize();
        out << c;
    }
    return out;
}

QList<ClippedText> findClippedText(QWidget* window)
{
    // A missing or hidden window has no findings.
    if (!window || !window->isVisible())
        return {};
    return Sweep(window).run();
}

QList<ShownText> findShownTexts(QWidget* window)
{
    if (!window || !window->isVisible())
        return {};
    // run(false) leaves out the painted elision check; only the shown texts are wanted.
    Sweep sweep(window);
    sweep.run(false);
    return sweep.texts();
}

QList<ShownText> findReadTexts(QWidget* window)
{
    if (!window || !window->isVisible())
        return {};
    // The read texts add tabs, menu titles, list and grid lines and header titles to the shown
    // ones.
    Sweep sweep(window);
    sweep.run(false);
    return sweep.readTexts();
}

QList<ClippedText> findOverlappingTexts(QWidget* window, QList<ClippedText>* clipped)
{
    if (!window || !window->isVisible())
        return {};
    Sweep sweep(window);
    const QList<ClippedText> cut = sweep.run();
    // The clipping findings of the same sweep are handed back when asked for.
    if (clipped)
        *clipped = cut;
    QList<ShownText> texts = sweep.texts();
    // A text area's stored viewport is replaced by the rectangle its lines take, so empty space in
    // it overlaps nothing.
    for (ShownText& shown : texts)
        if (auto* area = qobject_cast<QAbstractScrollArea*>(shown.control))
            shown.glyphs = textAreaInk(area).translated(area->viewport()->mapTo(window, QPoint(0, 0)));
    QList<ClippedText> findings;
    // Each unordered pair is compared once, and the finding is charged to the control that comes
    // first in collection order.
    for (qsizetype i = 0; i < texts.size(); ++i)
        for (qsizetype j = i + 1; j < texts.size(); ++j) {
            const ShownText& a = texts[i];
            const ShownText& b = texts[j];
            // A control and its own ancestors or descendants are never reported against each
            // other.
            if (a.control == b.control || isAncestor(a.control, b.control) || isAncestor(b.control, a.control))
                continue;
            const QRect both = a.glyphs.intersected(b.glyphs);
            // As with covers, the overlap must be at least 2 × 2 pixels.
            if (both.width() < 2 || both.height() < 2)
                continue;
            ClippedText found;
            found.window = window->objectName();
            found.control = controlName(a.control);
            found.text = a.text;
            found.fault = ClippedText::Fault::Overlaps;
            found.by = controlName(b.control) + QStringLiteral(" \"") + b.text + QLatin1Char('"');
            found.needed = a.glyphs.size();
            found.available = both.size();
            findings.append(found);
        }
    return findings;
}

// One line per finding, joined by newlines; no findings give an empty string.
QString describe(const QList<ClippedText>& findings)
{
    QStringList lines;
    for (const ClippedText& found : findings)
        lines << found.toString();
    return lines.join(QLatin1Char('\n'));
}

} // namespace calvorin::test
