/*
 * Builds and runs the graph options dialog: four frames holding the titles, the colours, the line
 * and point look, and the frame style, each control placed in twips. Most controls write their
 * SharedState variable as soon as they change and enable Appliquer. Form_Load centres the dialog
 * and calls LoadOptions, which copies the visible plot's settings into the controls and variables
 * and then greys Appliquer. cmdApply_Click pushes every variable onto the visible plot; OK applies
 * and then unloads, while Fermer only unloads. The line width reaches its variable only through
 * the slider, and keys typed into its box are filtered to backspace and the digits 1 to 9.
 */
#include "scientific_calculator/graph_options_window.h"
#include "platform/colour_number.h"

#include "core/shared_state.h"
#include "platform/color_picker.h"
#include "platform/font_fit.h"
#include "platform/graph_widget.h"
#include "platform/number_box.h"
#include "platform/twips.h"
#include "platform/window_procedures.h"
#include "scientific_calculator/graph_window.h"

#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace {

// The dialog's fixed size in twips; twips() turns it into pixels in the constructor.
constexpr int kDesignWidth = 3885;
constexpr int kDesignHeight = 6825;

// Rows inside the frames, 345 twips apart below the frame's caption.
constexpr int kFirstRow = 240;
constexpr int kRowPitch = 345;
// Controls are 315 twips tall on a 345 pitch, which leaves 30 twips between rows.
constexpr int kRowHeight = 315;
// For example, row 2 starts at 240 + 2 * 345 = 930 twips inside its frame.
int rowTop(int row) { return kFirstRow + row * kRowPitch; }

// Sets the object name and hands back the same pointer with its own type, so a widget can be
// created, named and stored in one expression.
template <class W>
W* named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

// The label is owned by the frame and not kept. It sits 30 twips below the row top and is 255
// tall, so it ends 30 twips above the bottom of the row's 315-twip control.
QLabel* rowLabel(QWidget* frame, const QString& caption, int row, int width)
{
    auto* label = new QLabel(caption, frame);
    PlaceTwips(label, 90, rowTop(row) + 30, width, 255);
    return label;
}

// The graph window's plot while that window is loaded, else none.
GraphWidget* loadedGraph()
{
    // Used by listChosen, which needs only a loaded window. LoadOptions and Apply use shownGraph,
    // which also requires the window to be visible.
    GraphWindow* window = GraphWindow::loaded();
    return window ? window->Graph : nullptr;
}

// The plot when the graph window is loaded and visible, else none.
GraphWidget* shownGraph()
{
    GraphWindow* window = GraphWindow::loaded();
    return window && window->Visible() ? window->Graph : nullptr;
}

// Sets a list's choice when the list has that item; a value it cannot show
// leaves the choice as it was.
bool choose(QComboBox* list, int index)
{
    // For example, a plot frame style of 5 against the three styles leaves the list as it was and
    // returns false, so the caller leaves its variable untouched.
    if (index < 0 || index >= list->count())
        return false;
    list->setCurrentIndex(index);
    return true;
}

} // namespace

GraphOptionsWindow::GraphOptionsWindow() : Form<GraphOptionsWindow>(QStringLiteral("GraphOptions"), Kind::TopLevel)
{
    setCaption(QStringLiteral("Options du graphe"));
    // Fixed, so the twips layout below never has to stretch.
    setFixedSize(twips(kDesignWidth), twips(kDesignHeight));
    // The captions are laid out for a small font, as the dialog was designed.
    QFont small = font();
    small.setPointSize(8);
    setFont(small);

    // The titles.
    Frame1 = named(new QGroupBox(QStringLiteral("Titres :"), this), QStringLiteral("Frame1"));
    // The frame's height is 240 + 3 * 345 + 45 = 1320, so it ends at 1365, exactly where Frame2
    // begins. Frames 2, 3 and 4 chain the same way (to 3720, 5385 and 6360), and the buttons
    // follow at 6405.
    PlaceTwips(Frame1, 60, 45, 3765, kFirstRow + 3 * kRowPitch + 45);
    const QStringList titleCaptions{QStringLiteral("Titre de l'axe des x :"), QStringLiteral("Titre de l'axe des y :"),
                                    QStringLiteral("Titre du graphe :")};
    const QStringList titleNames{QStringLiteral("xTitle"), QStringLiteral("yTitle"), QStringLiteral("GraphCaption")};
    // Pointers to the class's fields, kept parallel to the captions and names, so the loop can
    // fill xTitle, yTitle and GraphCaption in turn.
    QLineEdit** titleBoxes[] = {&xTitle, &yTitle, &GraphCaption};
    QString* titleVariables[] = {&SharedState::GraphXTitle, &SharedState::GraphYTitle, &SharedState::GraphTitle};
    for (int i = 0; i < 3; ++i) {
        rowLabel(Frame1, titleCaptions[i], i, 1695);
        QLineEdit* box = named(new QLineEdit(Frame1), titleNames[i]);
        PlaceTwips(box, 1845, rowTop(i), 1860, kRowHeight);
        *titleBoxes[i] = box;
        QString* variable = titleVariables[i];
        // A title (the function, for the graph's) takes a smaller face while
        // it would not show whole in its box; a longer one scrolls as it is
        // typed, and shows whole on the graph.
        const QFont face = box->font();
        // textChanged also fires when LoadOptions sets the text, so loading writes the variable
        // and enables Appliquer too; LoadOptions greys it again at its end.
        connect(box, &QLineEdit::textChanged, this, [this, box, face, variable](const QString& text) {
            box->setFont(platform::FitLineBox(box, face));
            *variable = text;
            edited();
        });
    }

    // The colours.
    Frame2 = named(new QGroupBox(QStringLiteral("Couleurs :"), this), QStringLiteral("Frame2"));
    PlaceTwips(Frame2, 60, 1365, 3765, kFirstRow + 6 * kRowPitch + 45);
    const QStringList colourCaptions{QStringLiteral("Couleur des titres :"),
                                     QStringLiteral("Couleur de l'arrière-plan :"),
                                     QStringLiteral("Couleur du graphe :"),
                                     QStringLiteral("Couleur des points :"),
                                     QStringLiteral("Couleur de la grille :"),
                                     QStringLiteral("Couleur du cadre :")};
    const QStringList colourNames{QStringLiteral("ColorPickerTitles"), QStringLiteral("ColorPickerBackground"),
                                  QStringLiteral("ColorPickerLines"),  QStringLiteral("ColorPickerDOTS"),
                                  QStringLiteral("ColorPickerGrid"),   QStringLiteral("ColorPickerFrame")};
    ColorPicker** pickers[] = {&ColorPickerTitles, &ColorPickerBackground, &ColorPickerLines,
                               &ColorPickerDOTS,   &ColorPickerGrid,       &ColorPickerFrame};
    qint32* colourVariables[] = {&SharedState::GraphTitlesColor, &SharedState::GraphBackColor,
                                 &SharedState::GraphLinesColor,  &SharedState::GraphDotsColor,
                                 &SharedState::GraphGridColor,   &SharedState::GraphFrameColor};
    for (int i = 0; i < 6; ++i) {
        rowLabel(Frame2, colourCaptions[i], i, 2235);
        ColorPicker* picker = named(new ColorPicker(Frame2), colourNames[i]);
        picker->setMinimumSize(40, 18);
        PlaceTwips(picker, 2430, rowTop(i), 1275, kRowHeight);
        *pickers[i] = picker;
        qint32* variable = colourVariables[i];
        // The colour is stored as a number through ColourNumber, the same conversion LoadOptions
        // uses, so a loaded colour and a picked colour are held alike.
        connect(picker, &ColorPicker::Change, this, [this, picker, variable] {
            *variable = qint32(ColourNumber(picker->Color()));
            edited();
        });
    }

    // The data line and its points.
    Frame3 = named(new QGroupBox(QStringLiteral("Caractéristiques des lignes et des points :"), this),
                   QStringLiteral("Frame3"));
    PlaceTwips(Frame3, 60, 3720, 3765, kFirstRow + 4 * kRowPitch + 45);
    rowLabel(Frame3, QStringLiteral("Type des lignes :"), 0, 1470);
    cboLineType = named(new QComboBox(Frame3), QStringLiteral("cboLineType"));
    cboLineType->addItems({QStringLiteral("Solide"), QStringLiteral("En pointillé"), QStringLiteral("En points"),
                           QStringLiteral("En point-pointillé"), QStringLiteral("En pointillé-point-point"),
                           QStringLiteral("Aucun"), QStringLiteral("En escalier XY"), QStringLiteral("En escalier YX"),
                           QStringLiteral("En bars"), QStringLiteral("En piques")});
    PlaceTwips(cboLineType, 1575, rowTop(0), 2130, kRowHeight);
    rowLabel(Frame3, QStringLiteral("Type des points :"), 1, 1470);
    cboDotsType = named(new QComboBox(Frame3), QStringLiteral("cboDotsType"));
    cboDotsType->addItems({QStringLiteral("Aucun"), QStringLiteral("Ronds"), QStringLiteral("Rectangles"),
                           QStringLiteral("Losanges"), QStringLiteral("Astérisques"),
                           QStringLiteral("Triangles vers le bas"), QStringLiteral("Triangles vers le haut"),
                           QStringLiteral("Triangles vers la gauche"), QStringLiteral("Triangles vers la droite")});
    PlaceTwips(cboDotsType, 1575, rowTop(1), 2130, kRowHeight);
    rowLabel(Frame3, QStringLiteral("Largeur :"), 2, 765);
    txtLineWidth = named(new QLineEdit(QStringLiteral("2"), Frame3), QStringLiteral("txtLineWidth"));
    PlaceTwips(txtLineWidth, 885, rowTop(2), 435, kRowHeight);
    // Key presses reach eventFilter below before the box sees them; that is where
    // txtLineWidth_KeyPress is applied.
    txtLineWidth->installEventFilter(this);
    // What is pasted or dropped in obeys the keys' rule, the digits 1 to 9,
    // read whole; anything else is refused whole with the beep.
    platform::ReadCountInsertions(txtLineWidth, 0);
    Slider1 = named(new QSlider(Qt::Horizontal, Frame3), QStringLiteral("Slider1"));
    // A range of 1 to 5 with a page step of 1, so page keys also move by one width.
    Slider1->setRange(1, 5);
    Slider1->setPageStep(1);
    Slider1->setTickPosition(QSlider::TicksBelow);
    Slider1->setTickInterval(1);
    // Set before the valueChanged connection further down, so it runs no Slider1_Change, which
    // would touch cmdApply before that button exists.
    Slider1->setValue(2);
    PlaceTwips(Slider1, 1575, rowTop(2), 2130, kRowHeight);
    chkIsSolide = named(new QCheckBox(QStringLiteral("Points pleins ? :"), Frame3), QStringLiteral("chkIsSolide"));
    PlaceTwips(chkIsSolide, 90, rowTop(3), 2500, kRowHeight);

    // The frame and the grid.
    Frame4 = named(new QGroupBox(QStringLiteral("Autres :"), this), QStringLiteral("Frame4"));
    PlaceTwips(Frame4, 60, 5385, 3765, kFirstRow + 2 * kRowPitch + 45);
    rowLabel(Frame4, QStringLiteral("Style du conteneur du graphe :"), 0, 2595);
    cboGraphStyle = named(new QComboBox(Frame4), QStringLiteral("cboGraphStyle"));
    cboGraphStyle->addItems({QStringLiteral("Plat"), QStringLiteral("2D"), QStringLiteral("3D")});
    PlaceTwips(cboGraphStyle, 2700, rowTop(0), 1005, kRowHeight);
    chkGridVisible = named(new QCheckBox(QStringLiteral("Grille visible ? :"), Frame4), QStringLiteral("chkGridVisible"));
    PlaceTwips(chkGridVisible, 90, rowTop(1), 2500, kRowHeight);

    // A list shows no choice until the plot's settings are read. The longest
    // items are drawn a little smaller so that they fit the designed width;
    // the open list is as wide as its items.
    QFont listFont = small;
    listFont.setPointSizeF(7);
    for (QComboBox* list : {cboLineType, cboDotsType, cboGraphStyle}) {
        // Cleared before the lists are connected; listChosen also ignores index -1, so an empty
        // choice never reaches a variable.
        list->setCurrentIndex(-1);
        list->setFont(listFont);
        // The popup is at least as wide as its widest item plus 8 pixels, even though the closed
        // list keeps its designed width.
        list->view()->setMinimumWidth(list->view()->sizeHintForColumn(0) + 8);
    }

    cmdOK = named(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("cmdOK"));
    cmdApply = named(new QPushButton(QStringLiteral("Appliquer"), this), QStringLiteral("cmdApply"));
    cmdClose = named(new QPushButton(QStringLiteral("Fermer"), this), QStringLiteral("cmdClose"));
    int left = 120;
    for (QPushButton* b : {cmdOK, cmdApply, cmdClose}) {
        // Off, so no button becomes the default that Enter presses when it takes focus.
        b->setAutoDefault(false);
        PlaceTwips(b, left, 6405, 1155, 375);
        // The three buttons are 1155 twips wide with 90 between them, starting at 120, 1365 and
        // 2610; the last ends at 3765.
        left += 1155 + 90;
    }

    connect(chkIsSolide, &QCheckBox::toggled, this, [this](bool ticked) {
        SharedState::GraphIsSolid = ticked;
        edited();
    });
    connect(chkGridVisible, &QCheckBox::toggled, this, [this](bool ticked) {
        SharedState::GraphGridVisible = ticked;
        edited();
    });
    // The variable is passed by reference, so listChosen writes the shared value itself.
    connect(cboLineType, &QComboBox::currentIndexChanged, this,
            [this] { listChosen(cboLineType, SharedState::GraphLineType); });
    connect(cboDotsType, &QComboBox::currentIndexChanged, this,
            [this] { listChosen(cboDotsType, SharedState::GraphDotsType); });
    connect(cboGraphStyle, &QComboBox::currentIndexChanged, this,
            [this] { listChosen(cboGraphStyle, SharedState::GraphStyle); });
    connect(Slider1, &QSlider::valueChanged, this, &GraphOptionsWindow::Slider1_Change);
    connect(cmdOK, &QPushButton::clicked, this, &GraphOptionsWindow::cmdOK_Click);
    connect(cmdApply, &QPushButton::clicked, this, &GraphOptionsWindow::cmdApply_Click);
    connect(cmdClose, &QPushButton::clicked, this, &GraphOptionsWindow::cmdClose_Click);
}

void GraphOptionsWindow::Form_Load()
{
    // The dialog is centred before its controls are filled.
    CenterForm(*this);
    LoadOptions();
}

void GraphOptionsWindow::LoadOptions()
{
    // Each control set here tells its change like an edit would: the variables
    // follow, and "Appliquer" is greyed again at the end.
    if (GraphWidget* graph = shownGraph()) {
        xTitle->setText(graph->XLabel());
        // Assigned here as well, because a setText that leaves the text unchanged need not raise
        // textChanged.
        SharedState::GraphXTitle = xTitle->text();
        yTitle->setText(graph->YLabel());
        SharedState::GraphYTitle = yTitle->text();
        GraphCaption->setText(graph->Caption());
        SharedState::GraphTitle = GraphCaption->text();
        // A title longer than its box reads from its start.
        for (QLineEdit* box : {xTitle, yTitle, GraphCaption})
            box->setCursorPosition(0);

        const std::pair<ColorPicker*, qint32*> colours[] = {
            {ColorPickerTitles, &SharedState::GraphTitlesColor}, {ColorPickerBackground, &SharedState::GraphBackColor},
            {ColorPickerLines, &SharedState::GraphLinesColor},   {ColorPickerDOTS, &SharedState::GraphDotsColor},
            {ColorPickerGrid, &SharedState::GraphGridColor},     {ColorPickerFrame, &SharedState::GraphFrameColor}};
        const qint32 shown[] = {graph->LabelColor(),        graph->PlotAreaColor(), graph->ElementLineColor(),
                                graph->ElementPointColor(), graph->GridColor(),     graph->FrameColor()};
        for (int i = 0; i < 6; ++i) {
            // The variable is read back from the picker, so it holds the colour the picker
            // actually shows.
            colours[i].first->setColor(ColourOfNumber(shown[i]));
            *colours[i].second = qint32(ColourNumber(colours[i].first->Color()));
        }

        // When the plot's line type has no item in the list, both the list and the variable stay
        // as they were.
        if (choose(cboLineType, graph->ElementLinetype()))
            SharedState::GraphLineType = cboLineType->currentIndex();
        if (choose(cboDotsType, graph->ElementPointSymbol()))
            SharedState::GraphDotsType = cboDotsType->currentIndex();

        // The width itself reaches its variable only through the slider's change.
        const int width = graph->ElementWidth() >= 1 ? graph->ElementWidth() : 1;
        if (width >= Slider1->minimum() && width <= Slider1->maximum())
            Slider1->setValue(width);

        chkIsSolide->setChecked(graph->ElementSolidPoint());
        SharedState::GraphIsSolid = graph->ElementSolidPoint();

        if (choose(cboGraphStyle, graph->FrameStyle()))
            SharedState::GraphStyle = cboGraphStyle->currentIndex();

        chkGridVisible->setChecked(graph->ShowGrid());
        SharedState::GraphGridVisible = graph->ShowGrid();
    }
    // Greyed last, because the controls set above enabled it as they changed.
    cmdApply->setEnabled(false);
}

void GraphOptionsWindow::edited()
{
    cmdApply->setEnabled(true);
}

void GraphOptionsWindow::listChosen(QComboBox* list, qint32& variable)
{
    const GraphWidget* graph = loadedGraph();
    // Nothing is recorded while no graph window is loaded or its plot has no element: the list
    // shows the choice, but the variable stays and Appliquer stays as it was.
    if (list->currentIndex() < 0 || !graph || graph->ElementCount() < 1)
        return;
    variable = list->currentIndex();
    edited();
}

void GraphOptionsWindow::Slider1_Change()
{
    // An empty box is filled with 1, whatever the slider shows; otherwise the box takes the
    // slider's value.
    if (txtLineWidth->text().isEmpty())
        txtLineWidth->setText(QStringLiteral("1"));
    else if (Slider1->value() >= 1 && Slider1->value() <= 5)
        txtLineWidth->setText(QString::number(Slider1->value()));
    // The variable follows the box's text, so the two always agree after a slider change.
    SharedState::GraphLineWidth = qint16(txtLineWidth->text().toInt());
    edited();
}

QChar GraphOptionsWindow::txtLineWidth_KeyPress(QChar key)
{
    if (key == QChar(8) || (key >= QLatin1Char('1') && key <= QLatin1Char('9')))
        return key;
    return QChar();
}

bool GraphOptionsWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A key is turned into the character it types, and a null result from txtLineWidth_KeyPress
    // makes the filter return true, which swallows the key before the box sees it.
    if (watched == txtLineWidth && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        QChar typed;
        if (key->key() == Qt::Key_Backspace)
            typed = QChar(8);
        else if (key->text().size() == 1 && key->text().at(0).isPrint())
            typed = key->text().at(0);
        else
            return false;   // moves, Enter and Escape are the box's and the dialog's
        return txtLineWidth_KeyPress(typed).isNull();
    }
    return Form<GraphOptionsWindow>::eventFilter(watched, event);
}

void GraphOptionsWindow::cmdApply_Click()
{
    // Nothing is applied while the graph window is hidden, but Appliquer is greyed either way.
    if (GraphWidget* graph = shownGraph()) {
        // Selects element 2 first, so the element setters that follow act on it.
        graph->setElement(2);
        graph->setXLabel(SharedState::GraphXTitle);
        graph->setYLabel(SharedState::GraphYTitle);
        graph->setCaption(SharedState::GraphTitle);
        graph->setLabelColor(SharedState::GraphTitlesColor);
        graph->setPlotAreaColor(SharedState::GraphBackColor);
        graph->setElementLineColor(SharedState::GraphLinesColor);
        graph->setElementPointColor(SharedState::GraphDotsColor);
        graph->setGridColor(SharedState::GraphGridColor);
        graph->setFrameColor(SharedState::GraphFrameColor);
        graph->setElementLinetype(SharedState::GraphLineType);
        graph->setElementPointSymbol(SharedState::GraphDotsType);
        graph->setElementWidth(SharedState::GraphLineWidth);
        graph->setElementSolidPoint(SharedState::GraphIsSolid);
        graph->setFrameStyle(SharedState::GraphStyle);
        graph->setShowGrid(SharedState::GraphGridVisible);
    }
    cmdApply->setEnabled(false);
}

void GraphOptionsWindow::cmdOK_Click()
{
    // Apply runs first, so the dialog closes only after the visible plot has taken the settings.
    cmdApply_Click();
    Unload();
}

void GraphOptionsWindow::cmdClose_Click()
{
    Unload();
}
