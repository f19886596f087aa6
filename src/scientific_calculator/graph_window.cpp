#include "scientific_calculator/graph_window.h"

#include "core/shared_procedures.h"
#include "core/shared_state.h"
#include "core/vb.h"
#include "platform/dialogs.h"
#include "platform/font_fit.h"
#include "platform/printer.h"
#include "platform/twips.h"
#include "platform/window_procedures.h"
#include "scientific_calculator/calculator_window.h"
#include "scientific_calculator/data_grid.h"
#include "scientific_calculator/graph_options_window.h"
#include "scientific_calculator/logic/graph_plot.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace {

constexpr int kButtonHeight = 375;
constexpr qint32 kRed = 255;

// The controls stand in one row from the right edge (300 twips), 60 twips
// apart: "Fermer" 1005, "Imprimer le graphe" 1500, "Copier dans le
// presse-papiers" 2355, "Options" 1140, the mouse-action frame 1950 and the
// coordinate label 2220, with 60 twips left of the label. Below that width the
// frame and the label would be pushed off the left edge.
constexpr int kMinimumWidth = 300 + 1005 + 60 + 1500 + 60 + 2355 + 60 + 1140 + 60 + 1950 + 60 + 2220 + 60;
// The row of buttons 600 twips above the bottom edge, with room left for a
// graph that can still be read.
constexpr int kMinimumHeight = 600 + kButtonHeight + 50 + 2000;

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, int width)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->resize(twips(width), twips(kButtonHeight));
    // The caption shows whole in the designed width: the type is made
    // smaller where this system's font is wider than the designed one.
    b->setFont(platform::FitTextsToWidth(parent->font(), {caption}, b->width() - 10));
    return b;
}

// The list shows every item whole in its designed width: the type is made
// smaller where this system's font is wider than the designed one.
void FitItemsInBox(QComboBox* box)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.rect = box->rect();
    option.frame = true;
    option.editable = false;
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    // The style draws the item a few pixels in from the field's edges.
    const int room = field.width() - 4;
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    box->setFont(platform::FitTextsToWidth(box->font(), items, room));
}

// A coordinate as the label shows it: nine decimals, the locale's separator.
QString CoordinateText(double v)
{
    return QString::number(v, 'f', 9).replace(QLatin1Char('.'), vb::DecimalSeparator());
}

constexpr qint32 Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

} // namespace

GraphWindow::GraphWindow() : Form<GraphWindow>(QStringLiteral("frmGraph"), Kind::MdiChild)
{
    setCaption(QStringLiteral("Graphe"));
    // The designed captions fit the designed sizes in the small dialog font.
    QFont small = font();
    small.setPointSizeF(8.25);
    setFont(small);
    Graph = new GraphWidget(this);
    Graph->setObjectName(QStringLiteral("Graph"));

    Frame1 = new QGroupBox(QStringLiteral("Action de la souris :"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->resize(twips(1950), twips(530));
    cboTrackAction = new QComboBox(Frame1);
    cboTrackAction->setObjectName(QStringLiteral("cboTrackAction"));
    cboTrackAction->addItems({QStringLiteral("Aucune"), QStringLiteral("Position courante"),
                              QStringLiteral("Position du curseur"), QStringLiteral("Zoom"),
                              QStringLiteral("Translation libre"), QStringLiteral("Translation en X"),
                              QStringLiteral("Translation en Y")});
    cboTrackAction->setCurrentIndex(-1);
    PlaceTwips(cboTrackAction, 75, 195, 1800, 315);
    FitItemsInBox(cboTrackAction);

    lblCurCoord = new QLabel(this);
    lblCurCoord->setObjectName(QStringLiteral("lblCurCoord"));
    lblCurCoord->resize(twips(2220), twips(465));
    lblCurCoord->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Two coordinates of nine decimals fit the designed width in a smaller type.
    QFont coordinates = small;
    coordinates.setPointSizeF(7);
    lblCurCoord->setFont(coordinates);
    QPalette blue = lblCurCoord->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    lblCurCoord->setPalette(blue);

    cmdOptions = button(this, QStringLiteral("cmdOptions"), QStringLiteral("Options"), 1140);
    cmdCopyToClipboard =
        button(this, QStringLiteral("cmdCopyToClipboard"), QStringLiteral("Copier dans le presse-papiers"), 2355);
    cmdPrintGraph = button(this, QStringLiteral("cmdPrintGraph"), QStringLiteral("Imprimer le graphe"), 1500);
    cmdClose = button(this, QStringLiteral("cmdClose"), QStringLiteral("Fermer"), 1005);

    connect(cboTrackAction, &QComboBox::currentIndexChanged, this, [this] { cboTrackAction_Click(); });
    connect(Graph, &GraphWidget::CursorPosition, this, [this] { Graph_CursorPosition(); });
    connect(Graph, &GraphWidget::TrackModeChanged, this, [this](int mode) { Graph_TrackModeChanged(mode); });
    connect(cmdOptions, &QPushButton::clicked, this, [this] { cmdOptions_Click(); });
    connect(cmdCopyToClipboard, &QPushButton::clicked, this, [this] { cmdCopyToClipboard_Click(); });
    connect(cmdPrintGraph, &QPushButton::clicked, this, [this] { cmdPrintGraph_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

void GraphWindow::Form_Load()
{
    // The designed inside of 12195 x 6090 twips, with the frame around it.
    Move(0, 0, 12195 + 120, 6090 + 435);
    // No smaller than the size at which every control shows, the frame's
    // decorations taken off as Move does.
    QWidget* f = frame();
    const QSize decorations = f->frameGeometry().size() - f->geometry().size();
    f->setMinimumSize(twips(kMinimumWidth) - decorations.width(), twips(kMinimumHeight) - decorations.height());
    CenterForm(*this);
    cboTrackAction->setCurrentIndex(0);
    Form_Resize();
}

void GraphWindow::cboTrackAction_Click()
{
    const int index = cboTrackAction->currentIndex();
    if (index >= 0)
        Graph->setTrackMode(index);
}

void GraphWindow::Graph_CursorPosition()
{
    lblCurCoord->setText(QStringLiteral("(") + CoordinateText(Graph->CursorX()) + QStringLiteral("; ")
                         + CoordinateText(Graph->CursorY()) + QStringLiteral(")"));
}

void GraphWindow::Graph_TrackModeChanged(int mode)
{
    qint32 colour = 0;
    bool shown = false;
    switch (mode) {
    case GraphWidget::TrackNone: colour = SharedState::GraphBackColor; break;
    case GraphWidget::TrackCurrentPosition: colour = Rgb(200, 0, 0); shown = true; break;
    case GraphWidget::TrackCursorPosition: colour = Rgb(0, 150, 0); shown = true; break;
    case GraphWidget::TrackZoom: colour = Rgb(0, 0, 200); break;
    case GraphWidget::TrackPanXY: colour = Rgb(255, 255, 0); break;
    case GraphWidget::TrackPanX: colour = Rgb(0, 255, 255); break;
    case GraphWidget::TrackPanY: colour = Rgb(255, 0, 255); break;
    default: return;
    }
    Graph->setCursorColor(colour);
    lblCurCoord->setVisible(shown);
}

void GraphWindow::resizeEvent(QResizeEvent* event)
{
    Form<GraphWindow>::resizeEvent(event);
    Form_Resize();
}

void GraphWindow::Form_Resize()
{
    if (!cmdClose)
        return;
    // Sizes stay as designed; only places change, from the window's outer
    // size, each step from the places the steps before it gave.
    const int W = Width();
    const int H = Height();
    auto place = [](QWidget* control, int left, int top) { control->move(twips(left), twips(top)); };
    auto left = [](QWidget* control) { return toTwips(control->x()); };
    auto top = [](QWidget* control) { return toTwips(control->y()); };
    auto width = [](QWidget* control) { return toTwips(control->width()); };
    place(cmdClose, W - width(cmdClose) - 300, H - toTwips(cmdClose->height()) - 600);
    place(cmdPrintGraph, left(cmdClose) - width(cmdPrintGraph) - 60, top(cmdClose));
    place(cmdCopyToClipboard, left(cmdPrintGraph) - width(cmdCopyToClipboard) - 60, top(cmdClose));
    place(cmdOptions, left(cmdCopyToClipboard) - width(cmdOptions) - 60, top(cmdClose));
    place(Frame1, left(cmdOptions) - width(Frame1) - 60, top(cmdClose) - 50);
    place(lblCurCoord, left(Frame1) - width(lblCurCoord) - 60, top(cmdClose) + 50);
    // A window too small for the graph keeps the graph as it was.
    const int graphWidth = W - 10;
    const int graphHeight = top(cmdClose) - 50;
    if (graphWidth >= 0 && graphHeight >= 0)
        PlaceTwips(Graph, 0, 0, graphWidth, graphHeight);
}

void GraphWindow::cmdOptions_Click()
{
    GraphOptionsWindow::instance().Show(FormBase::vbModal);
}

void GraphWindow::cmdCopyToClipboard_Click()
{
    try {
        Graph->CopyToClipboard();
    } catch (...) {
        // A copy that fails leaves the clipboard as it was, without a word.
    }
}

void GraphWindow::cmdPrintGraph_Click()
{
    // A print that fails says so: the user would otherwise wait for a page
    // (or a PDF file) that never comes.
    try {
        // The job carries the window's own name, as its PDF file does.
        Graph->PrintGraph(Caption());
    } catch (const vb::Error& e) {
        // Without any printer, the calculator's set-up prints to a PDF file,
        // and this window's prints go there too.
        MsgBox(platform::WithPrintToPdfAdvice(QStringLiteral("Impossible d'imprimer le graphe.\rErreur n°. ")
                                                  + QString::number(e.number()) + QStringLiteral("\rDescription : ")
                                                  + e.description(),
                                              e, QStringLiteral("« Configurer l'imprimante » de la calculatrice")),
               MsgBox::Exclamation);
    } catch (...) {
        MsgBox(QStringLiteral("Impossible d'imprimer le graphe."), MsgBox::Exclamation);
    }
}

void GraphWindow::cmdClose_Click()
{
    Unload();
}

void GraphWindow::Form_Unload(int& cancel)
{
    (void)cancel;
    // The scientific calculator that opened the graph comes back to the
    // front, even when another window was used since the graph opened.
    if (ScientificCalculatorWindow* calculator = ScientificCalculatorWindow::loaded())
        if (calculator->Visible())
            calculator->SetFocus();
}

void GraphWindow::Sort(std::vector<double>& x, std::vector<double>& y)
{
    graph_plot::Sort(x, y);
}

bool GraphWindow::PlotTheGraph(const QString& title, const QString& xTitle, const QString& yTitle, bool clear)
{
    try {
        // The table's rows, read from its cells; the grid's current cell ends
        // on the last cell read, as when each cell is made current to read it.
        graph_plot::RowTexts texts;
        DataGrid* grid = nullptr;
        if (ScientificCalculatorWindow* calculator = ScientificCalculatorWindow::loaded())
            grid = calculator->hFlexGrid;
        const int rows = grid ? grid->Rows() : 0;
        if (rows > 2) {
            texts.reserve(size_t(rows - 1));
            for (int i = 1; i < rows; ++i)
                texts.emplace_back(grid->TextMatrix(i, 0), grid->TextMatrix(i, 1));
        }
        graph_plot::Rows read = graph_plot::ReadRows(texts);
        if (read.refusedRow > 0) {
            grid->setCurrent(read.refusedRow, 0);
            MsgBox(graph_plot::RefusedRowMessage(read.refusedRow, read.refusedEmpty), MsgBox::Exclamation);
            unsetCursor();
            return true;
        }
        if (grid && !texts.empty())
            grid->setCurrent(rows - 1, 1);

        const graph_plot::Frame f = graph_plot::FrameOf(read.x, read.y);
        Sort(read.x, read.y);

        if (clear)
            Graph->ClearGraph();
        Graph->setShowGrid(SharedState::GraphGridVisible);
        Graph->SetRange(f.xmin, f.xmax, f.ymin, f.ymax);
        Graph->setXLabel(xTitle);
        Graph->setYLabel(yTitle);
        Graph->setCaption(title);
        Graph->setXGridNumber(f.xDivisions);
        Graph->setYGridNumber(f.yDivisions);

        // Element 0 the y axis, 1 the x axis, 2 the data.
        Graph->AddElement();
        int element = 0;
        Graph->setElement(element);
        Graph->setElementWidth(1);
        Graph->setElementLineColor(kRed);
        for (double t : graph_plot::AxisSamples(f.B, f.ny, f.yStep))
            Graph->PlotXY(0, t, element);

        Graph->AddElement();
        ++element;
        Graph->setElement(element);
        Graph->setElementWidth(2);
        Graph->setElementLineColor(kRed);
        for (double t : graph_plot::AxisSamples(f.A, f.nx, f.xStep))
            Graph->PlotXY(t, 0, element);

        Graph->AddElement();
        ++element;
        Graph->setElement(element);
        Graph->setElementWidth(SharedState::GraphLineWidth);
        Graph->setElementLinetype(SharedState::GraphLineType);
        Graph->setElementPointSymbol(SharedState::GraphDotsType);
        Graph->setElementPointColor(SharedState::GraphDotsColor);
        Graph->setElementLineColor(SharedState::GraphLinesColor);
        Graph->setElementSolidPoint(SharedState::GraphIsSolid);
        Graph->setShowGrid(SharedState::GraphGridVisible);
        for (size_t i = 0; i < read.x.size(); ++i)
            Graph->PlotXY(read.x[i], read.y[i], element);
        return true;
    } catch (const vb::Error& e) {
        if (e.number() == vb::ErrSubscript) {
            MsgBox(QStringLiteral("Aucune donnée n'est disponible !"), MsgBox::Exclamation);
        } else {
            MsgBox(QStringLiteral("Une erreur a été rencontrée pendant le traçage du graphe.\rErreur n°. ")
                       + QString::number(e.number()) + QStringLiteral("\rDescription : ") + e.description(),
                   MsgBox::Exclamation);
        }
        return false;
    }
}
