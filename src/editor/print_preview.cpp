#include "editor/print_preview.h"

#include "platform/printer.h"

#include <QPainter>
#include <QResizeEvent>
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
    return m_layout && m_index >= 0 && m_index < m_layout->pages.size() ? m_layout->pages.at(m_index).number : 0;
}

void PreviewPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    if (!m_layout || m_index < 0 || m_index >= m_layout->pages.size())
        return;
    const QSizeF paper = m_layout->paper;
    if (paper.width() <= 0 || paper.height() <= 0)
        return;

    // The whole sheet, as large as the picture allows.
    const double margin = 8.0;
    const double pxPerCm = std::max(0.01, std::min((width() - 2 * margin) / paper.width(),
                                                   (height() - 2 * margin) / paper.height()));
    const QSizeF sheet(paper.width() * pxPerCm, paper.height() * pxPerCm);
    const QPointF origin((width() - sheet.width()) / 2.0, (height() - sheet.height()) / 2.0);
    painter.fillRect(QRectF(origin + QPointF(3, 3), sheet), QColor(0, 0, 0, 90));
    painter.fillRect(QRectF(origin, sheet), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // Draw in the picture's own units (fonts in points at its resolution),
    // scaled so that a centimetre of paper is pxPerCm pixels.
    const double unitsPerCm = logicalDpiX() / 2.54;
    painter.translate(origin + QPointF(m_layout->area.x() * pxPerCm, m_layout->area.y() * pxPerCm));
    painter.scale(pxPerCm / unitsPerCm, pxPerCm / unitsPerCm);
    platform::PainterSurface surface(&painter, unitsPerCm, m_layout->area.size());
    surface.setFont(m_layout->font);
    DrawPage(surface, m_layout->pages.at(m_index), m_date);
}

PrintPreview::PrintPreview(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PrintPreview"));
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setRange(0, 0);
    VScroll1->setPageStep(1);
    auto* first = new PreviewPage(this);
    first->setObjectName(pictureName(0));
    first->hide();
    picView.push_back(first);
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
    connect(VScroll1, &QScrollBar::sliderMoved, this, [this] { VScroll1_Scroll(); });
}

QString PrintPreview::pageStatus(int k) const
{
    return QStringLiteral("Page: %1  sur  %2").arg(k + 1).arg(NbPages);
}

PageCountInfo PrintPreview::BuildPreviewPages(const QString& text, const QFont& font)
{
    EndPreview();
    m_date = QDate::currentDate();
    auto layout = std::make_shared<DocumentLayout>(LayOutDocument(text, font));
    m_layout = layout;
    NbPages = static_cast<int>(layout->pages.size());
    for (int n = 1; n <= NbPages; ++n)
        StartPreviewPage(n);
    VScroll1->setRange(0, std::max(0, NbPages - 1));
    VScroll1->setValue(0);
    VScroll1_Change();
    PageCountInfo info = CountPages(text, PageLayout{});
    info.pages = NbPages;
    return info;
}

void PrintPreview::StartPreviewPage(int pageNumber)
{
    PreviewPage* page = nullptr;
    if (pageNumber == 1) {
        page = picView.front();
    } else {
        page = new PreviewPage(this);
        page->setObjectName(pictureName(pageNumber - 1));
        page->hide();
        picView.push_back(page);
    }
    page->setPage(m_layout, pageNumber - 1, m_date);
}

void PrintPreview::placePage(PreviewPage* page)
{
    const int barWidth = VScroll1->sizeHint().width();
    VScroll1->setGeometry(width() - barWidth, 0, barWidth, height());
    page->setGeometry(0, 0, std::max(0, width() - barWidth), std::max(0, height()));
}

void PrintPreview::VScroll1_Change()
{
    if (NbPages <= 0)
        return;
    const int shown = VScroll1->value();
    for (int k = 0; k < static_cast<int>(picView.size()); ++k) {
        if (k == shown) {
            placePage(picView[k]);
            picView[k]->show();
            if (showStatus)
                showStatus(pageStatus(k));
        } else {
            picView[k]->hide();
        }
    }
}

void PrintPreview::VScroll1_Scroll()
{
    const int shown = VScroll1->sliderPosition();
    for (int k = 0; k < static_cast<int>(picView.size()); ++k) {
        picView[k]->setVisible(k == shown);
        if (k == shown && showStatus)
            showStatus(pageStatus(k));
    }
}

void PrintPreview::EndPreview()
{
    VScroll1->setValue(0);
    picView.front()->hide();
    picView.front()->setPage(nullptr, -1, QDate());
    while (picView.size() > 1) {
        delete picView.back();
        picView.pop_back();
    }
    m_layout.reset();
}

void PrintPreview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int shown = VScroll1->value();
    if (shown >= 0 && shown < static_cast<int>(picView.size()))
        placePage(picView[shown]);
    else
        placePage(picView.front());
}

void PrintPreview::wheelEvent(QWheelEvent* event)
{
    // The wheel turns the pages as the scroll bar does.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        VScroll1->setValue(VScroll1->value() - steps);
    event->accept();
}
