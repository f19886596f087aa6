/*
 * Lays a text out once for the printer and shows each page as its own picture. BuildPreviewPages
 * first clears any earlier preview, then makes or reuses one PreviewPage per page and inserts it
 * into the editor's page layout. All pictures share one DocumentLayout and one date, and each
 * paints its own page through DrawPage. Scroll bar moves, slider drags and the wheel over a
 * picture all end in show(), which leaves only the picture at that index visible. EndPreview
 * deletes every picture but the first, which it hides and empties.
 */
#include "editor/print_preview.h"

#include "platform/printer.h"

#include <QPainter>
#include <QBoxLayout>
#include <QScrollBar>
#include <QWheelEvent>

namespace {
QString pictureName(int k)
{
    return QStringLiteral("picView(%1)").arg(k);
}
} // namespace

PreviewPage::PreviewPage(QWidget* parent) : QWidget(parent)
{
    // paintEvent fills the whole rectangle itself, so no automatic background is needed.
    setAutoFillBackground(false);
    // The picture's design font; the page itself is drawn in the document's.
    setFont(QFont(QStringLiteral("Times New Roman"), 8));
}

void PreviewPage::setPage(std::shared_ptr<const DocumentLayout> layout, int index, const QDate& date)
{
    m_layout = std::move(layout);
    m_index = index;
    m_date = date;
    update();
}

int PreviewPage::pageNumber() const
{
    // Returns the number stored in the page, not index + 1, and 0 when there is no layout or the
    // index is outside it.
    return m_layout && m_index >= 0 && m_index < m_layout->pages.size() ? m_layout->pages.at(m_index).number : 0;
}

void PreviewPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    // A picture with no page shows only the dark background.
    if (!m_layout || m_index < 0 || m_index >= m_layout->pages.size())
        return;
    const QSizeF paper = m_layout->paper;
    // A zero or negative paper size would divide by zero in the scale below.
    if (paper.width() <= 0 || paper.height() <= 0)
        return;

    // The whole sheet, as large as the picture allows.
    const double margin = 8.0;
    // Example: a 400 x 600 picture and 21 x 29.7 cm paper give min(384/21, 584/29.7) = 18.29
    // px/cm, so the sheet is 384 x 543 px. The 0.01 floor keeps the scale positive when the
    // picture is smaller than its margins.
    const double pxPerCm = std::max(0.01, std::min((width() - 2 * margin) / paper.width(),
                                                   (height() - 2 * margin) / paper.height()));
    const QSizeF sheet(paper.width() * pxPerCm, paper.height() * pxPerCm);
    const QPointF origin((width() - sheet.width()) / 2.0, (height() - sheet.height()) / 2.0);
    // The shadow is drawn before the white sheet, so only its 3-pixel offset edge stays visible.
    painter.fillRect(QRectF(origin + QPointF(3, 3), sheet), QColor(0, 0, 0, 90));
    painter.fillRect(QRectF(origin, sheet), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // Draw in the picture's own units (fonts in points at its resolution),
    // scaled so that a centimetre of paper is pxPerCm pixels.
    const double unitsPerCm = logicalDpiX() / 2.54;
    // The printable area is given in centimetres, so its offset is scaled by pxPerCm.
    painter.translate(origin + QPointF(m_layout->area.x() * pxPerCm, m_layout->area.y() * pxPerCm));
    // At 96 dpi unitsPerCm is 37.8, so with 18.29 px/cm one unit becomes about 0.48 pixel.
    painter.scale(pxPerCm / unitsPerCm, pxPerCm / unitsPerCm);
    platform::PainterSurface surface(&painter, unitsPerCm, m_layout->area.size());
    surface.setFont(m_layout->font);
    DrawPage(surface, m_layout->pages.at(m_index), m_date);
}

PrintPreview::PrintPreview(QScrollBar* scroll, QBoxLayout* pages, std::vector<QWidget*>& pictures, QObject* parent)
    : QObject(parent), VScroll1(scroll), picView(pictures), m_pages(pages)
{
    setObjectName(QStringLiteral("PrintPreview"));
    // One page click moves exactly one page.
    VScroll1->setPageStep(1);
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
    // sliderMoved gives the position while the box is dragged.
    connect(VScroll1, &QScrollBar::sliderMoved, this, [this] { VScroll1_Scroll(); });
}

QString PrintPreview::pageStatus(int k) const
{
    return QStringLiteral("Page: %1  sur  %2").arg(k + 1).arg(NbPages);
}

PreviewPage* PrintPreview::page(int k) const
{
    // Null for an index outside the list, an empty slot, or a widget that is not a PreviewPage.
    return k >= 0 && k < static_cast<int>(picView.size()) ? qobject_cast<PreviewPage*>(picView[k]) : nullptr;
}

DocumentPageCount PrintPreview::BuildPreviewPages(const QString& text, const QFont& font)
{
    // Removes pictures left from a longer earlier document; element 0 is kept and reused.
    EndPreview();
    // Taken once, so every page of this preview carries the same date.
    m_date = QDate::currentDate();
    auto layout = std::make_shared<DocumentLayout>(LayOutDocument(text, font));
    m_layout = layout;
    NbPages = static_cast<int>(layout->pages.size());
    for (int n = 1; n <= NbPages; ++n)
        StartPreviewPage(n);
    {
        // Keeps VScroll1_Change from running while the range and value are reset.
        const QSignalBlocker quiet(VScroll1);
        VScroll1->setRange(0, std::max(0, NbPages - 1));
        VScroll1->setValue(0);
    }
    if (NbPages > 0)
        show(0);
    // The line count comes from CountPages, but the page count is overwritten with the count of
    // this layout, the one the pictures show.
    DocumentPageCount info = CountPages(text, PageLayout{});
    info.pages = NbPages;
    return info;
}

void PrintPreview::StartPreviewPage(int pageNumber)
{
    // Element 0, kept by EndPreview, is reused here.
    PreviewPage* picture = page(pageNumber - 1);
    if (!picture) {
        picture = new PreviewPage(m_pages->parentWidget());
        picture->setObjectName(pictureName(pageNumber - 1));
        picture->hide();
        picture->installEventFilter(this);
        // Every picture fills the place of the text box; one is shown at a time.
        m_pages->insertWidget(0, picture, 1);
        // Example: asking for page 3 while the list has one element grows it to 3, with slot 1
        // still null until page 2 fills it.
        if (static_cast<int>(picView.size()) < pageNumber)
            picView.resize(pageNumber, nullptr);
        picView[pageNumber - 1] = picture;
    }
    picture->setPage(m_layout, pageNumber - 1, m_date);
}

void PrintPreview::show(int k)
{
    // An index outside the list hides every picture.
    for (int i = 0; i < static_cast<int>(picView.size()); ++i)
        if (picView[i])
            picView[i]->setVisible(i == k);
}

void PrintPreview::VScroll1_Change()
{
    if (NbPages <= 0 || !m_layout)
        return;
    const int shown = VScroll1->value();
    show(shown);
    if (showStatus && shown < NbPages)
        showStatus(pageStatus(shown));
}

void PrintPreview::VScroll1_Scroll()
{
    if (NbPages <= 0 || !m_layout)
        return;
    const int shown = VScroll1->sliderPosition();
    show(shown);
    if (showStatus && shown < NbPages)
        showStatus(pageStatus(shown));
}

void PrintPreview::EndPreview()
{
    // This runs VScroll1_Change while the old layout is still set.
    VScroll1->setValue(0);
    while (picView.size() > 1) {
        delete picView.back();
        picView.pop_back();
    }
    if (PreviewPage* first = page(0)) {
        first->hide();
        // Drops the picture's reference, so the layout can be freed with m_layout.
        first->setPage(nullptr, -1, QDate());
    }
    m_layout.reset();
}

bool PrintPreview::eventFilter(QObject* watched, QEvent* event)
{
    // The wheel over a page turns the pages as the scroll bar does.
    if (event->type() == QEvent::Wheel && qobject_cast<PreviewPage*>(watched)) {
        // One notch is 120 units. Rolling up (+120) moves to the previous page, and the scroll bar
        // clamps the value to its range. Smaller deltas give 0 and are ignored.
        const int steps = static_cast<QWheelEvent*>(event)->angleDelta().y() / 120;
        if (steps != 0)
            VScroll1->setValue(VScroll1->value() - steps);
        // Every wheel event over a page is consumed, even one that turns no page.
        return true;
    }
    return QObject::eventFilter(watched, event);
}
