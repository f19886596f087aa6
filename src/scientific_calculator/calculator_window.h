// The scientific and statistics calculator ("Calculatrice"): the keypad with
// its display and tape, the function keys, the memory and statistics, the
// letter keypad, and the room of the curve plotter and the data table. The
// keys' arithmetic is the engine's (logic/calculator_engine.h); the window
// wires its controls to it and owns the modes, menus and toolbar. Its closing
// sets the main window's "Ca&lculatrice" entry back by the tool switch (the
// activity controller hears it).
#pragma once

#include "platform/display_renderer.h"
#include "platform/form.h"
#include "curve_plotter/logic/curve_entry.h"
#include "curve_plotter/logic/plot_axes.h"
#include "scientific_calculator/logic/calculator_engine.h"
#include "scientific_calculator/logic/calculator_evaluator.h"

#include <QFont>
#include <array>
#include <QString>
#include <memory>
#include <vector>

class QAction;
class DataGrid;
class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolBar;
class QWidget;

// The system's window Calculator.
class ScientificCalculatorWindow : public Form<ScientificCalculatorWindow>, private CalculatorHost {
    Q_OBJECT
public:
    ScientificCalculatorWindow();
    ~ScientificCalculatorWindow() override;

    // The keypad engine and its fields (Accumulator, LastKeyKind, ...).
    CalculatorEngine& engine() { return *m_engine; }

    // Controls, by the system's names.
    QMenuBar* MenuBar = nullptr;
    QToolBar* Toolbar1 = nullptr;
    std::vector<QAction*> Toolbar1Buttons; // Toolbar1(1) .. Toolbar1(14), index 0 unused
    QLineEdit* ReadOut = nullptr;
    std::vector<QPushButton*> Number;      // Number(0..9)
    QPushButton* TheDecimal = nullptr;
    std::vector<QPushButton*> Operator;    // Operator(0..8)
    QPushButton* cmdBackSpace = nullptr;
    QPushButton* AniPushButton1 = nullptr; // "Graphe"
    QPushButton* AniPushButton2 = nullptr; // "Histogramme"
    QPushButton* Percent = nullptr;
    QPushButton* cmdPlusMoins = nullptr;
    QPushButton* Cancel = nullptr;         // "C"
    QPushButton* CancelEntry = nullptr;    // "CE"
    std::vector<QPushButton*> cmdMemory;   // 0 "MS", 1 "MR", 2 "MC"
    QLineEdit* txtMemory = nullptr;
    QCheckBox* chkHyp = nullptr;
    std::vector<QRadioButton*> optAngle;   // "Deg", "Rad", "Grad"
    std::vector<QPushButton*> cmdFonction; // cmdFonction(0..19)
    std::vector<QLineEdit*> Text1;         // the small "3", "2", "3" over their keys
    QPushButton* cmdStat = nullptr;
    QPushButton* cmdData = nullptr;
    QPushButton* cmdEffacerDernier = nullptr;
    QPushButton* cmdClearAll = nullptr;
    QPushButton* cmdSum = nullptr;
    QPushButton* cmdSumSquare = nullptr;
    QPushButton* cmdSumCub = nullptr;
    QPushButton* cmdAvg = nullptr;
    QPushButton* cmdVar = nullptr;
    QPushButton* cmdEcart = nullptr;
    QPushButton* cmdMax = nullptr;
    QPushButton* cmdMIN = nullptr;
    QLabel* lbln = nullptr;
    QListWidget* lstData = nullptr;
    QPlainTextEdit* txtDisplay = nullptr;
    QWidget* picFlexGrid = nullptr;
    platform::DrawingBox* picGraph = nullptr;
    std::vector<QPushButton*> lettre;      // lettre(0..58)
    // The data table's panel (picFlexGrid).
    DataGrid* hFlexGrid = nullptr;
    QLineEdit* txtCellEdit = nullptr;
    QLabel* lblRecord = nullptr;
    QPushButton* cmdProgramFunction = nullptr;
    QPushButton* cmdAddData = nullptr;
    QPushButton* DelCell = nullptr;
    std::vector<QPushButton*> cmdUpDown;   // 0 "Faire monter", 1 "Faire descendre"
    QPushButton* cmdAddToStat = nullptr;
    QPushButton* cmdEditData = nullptr;
    QPushButton* cmdGraphData = nullptr;
    QPushButton* cmdGenerateSeries = nullptr;
    QPushButton* cmdFinish = nullptr;
    QPushButton* cmdMajMin = nullptr;

    // Menus.
    QAction* mnuConfigurePrinter = nullptr;
    std::vector<QAction*> mnuPrint;        // 0 graph, 1 text, 2 histogram
    QAction* mnuQuitter = nullptr;
    QAction* mnuStandard = nullptr;
    QAction* mnuScientifique = nullptr;
    std::vector<QAction*> mnuNChVirg;      // "1" .. "14"
    std::vector<QAction*> mnuOptionsApparance; // 0 "&Majuscule", 1 "m&inuscule"
    QMenu* mnuGraphique = nullptr;
    QAction* mnuShowHideGraph = nullptr;
    QMenu* mnuEdition = nullptr;
    QAction* mnuSelectionner = nullptr;
    std::vector<QAction*> mnuEdit;         // 0 cut, 1 copy, 2 paste, 3 delete
    QAction* mnuApropos = nullptr;

    // The curve plotter's and the data table's fields.
    int LastGraphKind = 0;   // 1 the data table's graph, 2 a plotted curve
    int CurveShape = 0;
    int AxisUnits = 0;
    int DrawMode = 0;
    QString DrawTarget;
    float PrinterReduction = 0;
    int PrecisionLevel = 0;
    float XMin = 0, XMax = 0, YMax = 0;
    double YMin = 0;
    double CellX = 0, CellFx = 0;
    QString FunctionText;
    bool CellEvalFailed = false;
    int CurrentGridRow = 0;
    int lCsssyf = 0;         // how the data series is drawn: 0, 1 or 2
    int LastDigitsEntry = 0;

    // Window procedures.
    void ApplyCalculatorMode(const QString& mode);
    void UpdateModeMenuChecks(int code);
    void EnableNumericKeys();
    void ShowGraph(bool show);
    void ResetDataGrid();
    // The data table's procedures.
    bool ValidateCell();
    void HookDataGrid();
    bool GenerateSeries(double start, double end, double step);
    // The edit box back over the function's header, for the user to correct it.
    void ReviseFunction();
    void cmdProgramFunction_Click();
    void cmdAddData_Click();
    void DelCell_Click();
    void cmdUpDown_Click(int index);
    void cmdAddToStat_Click();
    void cmdEditData_Click();
    void cmdGraphData_Click();
    void cmdGenerateSeries_Click();
    void cmdFinish_Click();
    void txtCellEdit_Change();
    // The typed character as the box takes it (a separator made the locale's);
    // Enter is consumed and confirms the box.
    QChar txtCellEdit_KeyPress(QChar key);
    void txtCellEdit_KeyDown(int keyCode);
    void hFlexGrid_EnterCell();
    void hFlexGrid_LeaveCell();
    void hFlexGrid_Scroll();
    void FocusReadOut();
    void KeepFocusOnReadOut(QPushButton* key);

    // Handlers.
    void mnuStandard_Click();
    void mnuScientifique_Click();
    void mnuOptionsApparance_Click(int index);
    void Toolbar1_ButtonClick(int index);
    void Cancel_Click();
    void mnuQuitter_Click();
    void mnuApropos_Click();
    void mnuPrint_Click(int index);
    // The print entry the toolbar's "Imprimer" runs: the one the menu offers
    // in the window's mode. 2 the histogram in the statistics sub-mode (its
    // only print entry); 0 the graph in the graphic mode (a curve chosen, or
    // "Calculatrice Graphique" pressed); 1 the text otherwise (the standard,
    // scientific and alphabet modes).
    int ToolbarPrintEntry() const;
    void mnuConfigurePrinter_Click();
    void mnuPrinterZoomIn_Click(int index);
    // The data table's series drawn on the printer, or on picGraph when
    // printer is null; false when a failure stopped it.
    bool DrawDataGraph(platform::Printer* printer);
    void mnuEdition_Click();
    void mnuSelectionner_Click();
    void mnuEdit_Click(int index);
    void mnuNChVirg_Click(int index);
    void lettre_Click(int index);
    void cmdMajMin_Click();
    void optAngle_Click(int index);
    void chkHyp_Click();
    void Text1_Click(int index);
    void cmdStat_Click();
    void cmdEffacerDernier_Click();
    void cmdClearAll_Click();
    // The "Histogramme" key: the statistics list as a bar chart on picGraph.
    void AniPushButton2_Click();
    // The mean key, as the histogram reads it back from the display.
    void cmdAvg_Click() { m_engine->cmdAvg_Click(); }
    // The height of Toolbar1 in twips (the taller modes take it off 6615).
    int toolbarHeightTwips() const;

    // The curve plotter: its menu, settings, the Graphe key and the drawing
    // of axes, title and curve on picGraph.
    QMenu* mnuOptions = nullptr;
    std::vector<QAction*> mnuPrecision;     // "Niveau 1" .. "Niveau 10"
    std::vector<QAction*> mnuNbreUnites;    // "10" .. "1000"
    std::vector<QAction*> mnuMode;          // "Normal", "Accéléré"
    std::vector<QAction*> mnuModeTrait;     // "1", "2", "3"
    std::vector<QAction*> mnuPrinterZoomIn; // "Réduction de 0%" .. "80%"
    std::vector<QAction*> mnuPicBackColor;  // "Noir", "Blanc", "Gris"
    std::vector<QAction*> mnuShape;         // mnuShape(0..24), 23 a separator
    QAction* mnuProgramFunction = nullptr;
    int GraphLineWidth = 1;                 // picGraph's line width in dots
    CurveEntry& curveEntry() { return *m_curveEntry; }
    // The world of the axes last drawn on picGraph, and what is drawn there.
    const PlotWindow& screenPlotWindow() const { return m_screenWindow; }
    const DisplayList& screenDrawing() const { return m_screenDrawing; }
    void mnuGraphique_Click();
    void mnuShape_Click(int index);
    void mnuShowHideGraph_Click();
    void mnuPrecision_Click(int index);
    void mnuNbreUnites_Click(int index);
    void mnuMode_Click(int index);
    void mnuModeTrait_Click(int index);
    void mnuPicBackColor_Click(int index);
    void AniPushButton1_Click();
    void DrawAxes();
    // The axes on picGraph in this scale of the screen's plot window.
    void drawAxesIn(QPointF topLeft, QPointF bottomRight);
    // Makes the picture's scale leave a title starting at x its room above
    // the plot window (the axes drawn again when it grows) and gives how far
    // above the plot window the title stands, in the scale's units.
    double makeRoomForScreenTitle(const QString& title, double x);
    void DrawEquationTitle(const QString& title);
    // A text over the plot window, green from XMin, without touching the caption.
    void DrawCaption(const QString& text);
    PlotWindow currentPlotWindow() const;
    // Draws the list on picGraph and keeps it with what is drawn there.
    void keepOnScreen(const DisplayList& list);
    // Empties lstData; with resetCount the statistics count says 0 with it.
    void emptyTape(bool resetCount);
    // A curve on picGraph: in "Normal" a long list is revealed in chunks by a
    // timer, in "Accéléré" at once. Clearing, re-scaling, "Initialiser tous"
    // and closing first finish or cancel what is still to come.
    void revealOnScreen(const DisplayList& list);
    bool drawingInProgress() const;
    void finishDrawing();
    void cancelDrawing();
    // "Initialiser tous": the marks of precision, units, mode and reduction
    // go back with their values.
    void resetPlotMenuMarks();

    // The frame's title font: the area's, or smaller while the caption would
    // not fit the title bar of a narrow layout.
    void fitCaption();

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_sizedInArea = false; // the first load has set the window's size
    // The print entries (graph, text, histogram) the current mode shows
    // outside the statistics sub-mode.
    std::array<bool, 3> m_modePrints{};
    QFont m_titleFont;          // the title font the area gives the frame
    bool m_titleFontKnown = false;
    // CalculatorHost
    QString readOut() const override;
    void setReadOut(const QString& text) override;
    void focusReadOut() override { FocusReadOut(); }
    void caretToEnd() override;
    bool typingReplacesReadOut() const override;
    void addTapeLine(const QString& line) override;
    int tapeCount() const override;
    QString tapeLine(int index) const override;
    void scrollTapeToEnd() override;
    void appendToTextCopy(const QString& text) override;
    int message(const QString& text, int style, const QString& title) override;
    void beep() override;
    void hypUnticked() override;
    void setMemoryIndicator(const QString& text) override;
    void statCountChanged(int count) override;
    // lbln: "n=" and the count, whole.
    void showStatCount(int count);
    QFont m_statCountFont;
    // In the typed function y=f(x) the rule holds per number.
    bool graphSeparatorTaken(const QString& sep) const override;

    void buildMenus();
    // The menus' shortcut keys work while the focus is anywhere in the
    // window: the entries belong to the window as well as to their menus.
    void addMenuShortcuts();
    bool readOutKeyPress(QKeyEvent* event);
    // What the display's key filter made of a key: the Graphe key pressed,
    // the character typed at the display's caret (over its selection), the
    // character before the caret taken back, or nothing.
    void applyTypedKey(const CalculatorEngine::KeyResult& result);
    // While the display asks for a curve's parameter, a keypad key enters it
    // as its key on the keyboard does (a digit over the "?", "=" as Enter):
    // true when it did so, false when the key works the calculator.
    bool keyIntoPrompt(const QString& keys);
    // "+/-" and "CE" on a parameter: the sign of the value behind the
    // prompt's label changed, or the value taken back to the "?".
    bool signIntoPrompt();
    bool clearPromptValue();
    bool typeIntoReadOut(QChar c);
    // The clipboard's (or a drop's) text into the display, read as typed keys.
    void pasteIntoReadOut(const QString& text);
    bool readOutTextArrives(QEvent* event);
    // The display's face: its own, or smaller while its text would not fit.
    void fitReadOut();
    QFont m_readOutFont;
    void buildDataTable();
    // Writes the edit box's text; its change handler runs at once when the
    // text really changes.
    void setCellEditText(const QString& text);
    // Makes the box's cell the grid's current cell again when a command that
    // read the table left it elsewhere.
    void followCellEdit();
    // The box hidden or shown: the keyboard stays with the grid meanwhile and
    // comes back to the box.
    void cellEditVisibilityChanged(bool shown);
    // Whether the box holds a number at which the function has no value.
    bool cellEditUndefined();
    // The confirmation of a value without f(x): two beeps, and the row goes
    // (the only row stays, emptied, the box over it). False when the value is kept.
    bool refuseUndefinedEntry();
    void placeCellEdit();
    // Over the function's header the box takes a smaller face while the
    // function would not show whole in it; over a cell it keeps its own.
    void fitCellEdit();
    QFont m_cellEditFont;
    // The box back over its cell, shown with the keyboard, after the panel
    // showed again without a new function (row: the grid's row before).
    void resumeCellEdit(int row);
    void placeCellEditOver(int row, int col);
    void showRecord();
    // While a series fills the table the user sees nothing of it until the
    // end (or a message box), so the box's placing and showing and the row
    // label are kept and done once, then, with the last values asked for.
    void hideCellEdit();
    void showCellEdit();
    void setRecordText(const QString& text);
    void flushTableLook();
    bool dataTableKey(QKeyEvent* event);
    // A key typed while the grid has the keyboard (the box's row scrolled
    // away, or a click beside the cells): one that types or edits goes to
    // the box, its row brought back into view, or is refused with two beeps
    // when the box stands over no cell. `override` is the shortcut check
    // before the key: such a key is the table's, not a menu's.
    bool dataGridKey(QKeyEvent* event, bool override);
    const ParsedExpression& parsedFunction();
    void buildToolbar();
    void buildKeys();
    void setLetterKeysEnabled(int first, int last, bool enabled);
    void setStatisticKeysEnabled(bool enabled);
    // The statistics sub-mode off, as its switch turns it off, under this caption.
    void leaveStatistics(const QString& caption);
    // The print menu as the mode and the statistics sub-mode have it: the
    // sub-mode's histogram alone while it is on (the scientific keypad's
    // entries and "C" keep it on; the standard and letter keypads, which
    // have no statistics key, and a curve end it); the mode's own entries
    // otherwise.
    void showPrintEntries();
    QPushButton* key(const QString& name, const QString& caption, int left, int top, int width, int height,
                     const QString& tip = QString());

    void buildCurvePlotterMenu();
    // The histogram key's focus and the print menu's entries.
    void buildHistogramAndPrinting();
    void printGraph(platform::Printer& printer);
    void printText(platform::Printer& printer);
    void printHistogram(platform::Printer& printer);
    void moveMark(std::vector<QAction*>& entries, int& remembered, int chosen);
    double userWidthOfText(const QString& text) const;
    // The axes' labels as picGraph draws them, in the units of a drawing scaled so.
    LabelMeasure pictureLabelMeasure(const DisplayList& scaled) const;
    std::unique_ptr<CurveEntryPort> m_curvePort;
    std::unique_ptr<CurveEntry> m_curveEntry;
    PlotWindow m_screenWindow;
    DisplayList m_screenDrawing;
    DisplayList m_pendingDrawing;   // what the drawing job has still to reveal
    DisplayList::Position m_pendingAt;
    QTimer* m_drawJob = nullptr;
    void revealNextChunk();
    int m_precisionMark = 0, m_modeMark = 0, m_traitMark = 0, m_zoomMark = 0, m_backMark = 0;

    std::unique_ptr<CalculatorEngine> m_engine;
    QWidget* m_panel = nullptr;
    // The control that had the focus last among the display and the tape copy.
    QWidget* m_lastActive = nullptr;
    QString m_cellEditText;        // the edit box's text as its change handler last saw it
    bool m_writingCellEdit = false; // the program, not the user, writes the box's text
    bool m_cellEditHadFocus = false; // the box had the keyboard when it last hid
    struct HiddenEdit {
        QString text;
        int selectionStart = -1;
        int selectionLength = 0;
        int cursor = 0;
    };
    HiddenEdit m_hiddenEdit;         // the box's text and selection when it last hid
    QString m_parsedText;          // the function text read into m_parsedFunction
    ParsedExpression m_parsedFunction;
    bool m_filling = false;        // a series is being generated
    bool m_placePending = false;   // the box's place over (m_placeRow, m_placeCol) waits
    int m_placeRow = 0;
    int m_placeCol = 0;
    bool m_boxShown = false;       // whether the box shows once the fill's look is done
    bool m_recordPending = false;  // lblRecord waits for m_recordText
    QString m_recordText;
};
