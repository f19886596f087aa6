// The "Histogramme" key: the numbers of the statistics tape as bars on
// picGraph, with the chart's own scale, its mean line and legend. Tabbing
// onto the key draws the chart as well.
#include "scientific_calculator/calculator_window.h"

#include "core/message_style.h"
#include "core/shared_state.h"
#include "core/vb.h"
#include "curve_plotter/logic/histogram.h"
#include "platform/dialogs.h"
#include "platform/form.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <cmath>
#include <functional>

namespace {

// Draws the chart when the key gets the focus from the keyboard; a mouse
// press gives the focus and clicks, and draws once.
class HistogramKeyFocus : public QObject {
public:
    HistogramKeyFocus(QObject* parent, std::function<void()> draw) : QObject(parent), m_draw(std::move(draw)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
                m_draw();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_draw;
};

// The legend stands in the bottom margin; on a short picture its text is
// raised just enough to stay whole above the picture's lower edge, the
// descent of its "y" and its "___" included. The text is measured as the
// picture draws it: in its image's resolution, which may not be the
// screen's, with a pixel to spare for the rounding of its place.
void keepLegendOnPicture(DisplayList& chart, int pictureHeight)
{
    if (chart.items.empty() || pictureHeight <= 0)
        return;
    DisplayItem& legend = chart.items.back();
    if (legend.kind != DisplayItem::Kind::Label || legend.text != HistogramLegend())
        return;
    QImage picture(1, 1, QImage::Format_RGB32);
    QFont font;
    font.setPointSizeF(legend.fontSize);
    const double pixels = QFontMetricsF(font, &picture).height() + 1;
    const double height = pixels * std::abs(chart.topLeft.y() - chart.bottomRight.y()) / pictureHeight;
    const double lowest = chart.bottomRight.y() + height;
    if (legend.points[0].y() < lowest)
        legend.points[0].setY(lowest);
}

QStringList tapeValues(const QListWidget& tape)
{
    QStringList values;
    for (int k = 0; k < tape.count(); ++k)
        values << tape.item(k)->text();
    return values;
}

} // namespace

void ScientificCalculatorWindow::AniPushButton2_Click()
{
    BusyCursor busy;
    cancelDrawing();
    picGraph->Cls();
    const QStringList values = tapeValues(*lstData);
    DisplayList scaled;
    ScaleForHistogram(scaled, currentPlotWindow());
    const Histogram chart = BuildHistogram(currentPlotWindow(), values,
                                           SharedState::TypeAxes == QLatin1String("QUADRILLE"),
                                           pictureLabelMeasure(scaled));
    m_screenDrawing = chart.drawing;
    m_screenDrawing.clearFirst = true;
    keepLegendOnPicture(m_screenDrawing, picGraph->height());
    picGraph->Draw(m_screenDrawing);
    if (values.isEmpty()) {
        MsgBox(HistogramEmptyMessage(), MsgBox::Exclamation);
    } else if (!chart.complete) {
        MsgBox(HistogramFailureMessage(), MsgBox::Exclamation);
    } else {
        vb::Number last;
        if (vb::Number::fromText(values.last().trimmed(), last))
            ReadOut->setText(vb::NumberText(last));
    }
    // The chart is shown whatever happened, with its axes at least.
    ShowGraph(true);
}

void ScientificCalculatorWindow::buildHistogramAndPrinting()
{
    AniPushButton2->installEventFilter(new HistogramKeyFocus(AniPushButton2, [this] { AniPushButton2_Click(); }));
    connect(mnuConfigurePrinter, &QAction::triggered, this, [this] { mnuConfigurePrinter_Click(); });
    for (int i = 0; i < int(mnuPrinterZoomIn.size()); ++i)
        connect(mnuPrinterZoomIn[size_t(i)], &QAction::triggered, this, [this, i] { mnuPrinterZoomIn_Click(i); });
}
