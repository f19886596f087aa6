/*
 * Builds the rules window: a rule text box and title on the left, and on the right the controls of
 * five worked examples, all made at once and told apart by object name. The constructor makes the
 * first title and text box, the two buttons and, through buildFigures, every example control.
 * Form_Load, which needs these, adds eight hidden boxes and titles, picks the rule and calls
 * txtGrpRegle_Change, which writes that rule's example and hides the others through the Cacher
 * methods. hide, show and setText find controls by name and throw on an unknown one; a failure
 * ends in loadFailed, and Form_Load then hides the window.
 */
#include "tables_rules/rules_window.h"
#include "core/shared_state.h"
#include "core/vb.h"
#include "platform/activities.h"
#include "platform/dialogs.h"
#include "platform/line_widget.h"
#include "platform/twips.h"
#include "platform/window_procedures.h"
#include "tables_rules/figure_controls.h"
#include "tables_rules/logic/rule_texts.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>

using figure::Cell;
using figure::Label;
using figure::Line;
using figure::Look;

namespace {

// The callback shared by every rules window, kept in a function-local static so it exists before
// first use. It stays empty until setExampleCheck gives one, and txtGrpRegle_Change calls it with
// the rule index before it draws the example.
std::function<void(int)>& exampleCheck()
{
    static std::function<void(int)> check;
    return check;
}

// Titles of rules 0 to 7, indexed by the rule number that lblGrpNomRegle_Change receives; index 5,
// the longest, is set in a smaller font there.
const QString kTitles[] = {QStringLiteral("Règle de l'addition"),
                           QStringLiteral("Règle de la soustraction"),
                           QStringLiteral("Règle de la multiplication"),
                           QStringLiteral("Règle de la division"),
                           QStringLiteral("Règle de la division entière"),
                           QStringLiteral("Règle du modulo (reste de la division)"),
                           QStringLiteral("Règle de l'exponentiation"),
                           QStringLiteral("Règle de la concaténation")};

// Builds control names from stem and each number from first to last, e.g. ("Line", 1, 3) gives
// Line1, Line2, Line3 and ("lblExp", 0, 1, true) gives lblExp(0), lblExp(1); the list is empty
// when first exceeds last.
QStringList numbered(const QString& stem, int first, int last, bool array = false)
{
    QStringList names;
    for (int i = first; i <= last; ++i)
        names << (array ? QStringLiteral("%1(%2)").arg(stem).arg(i) : stem + QString::number(i));
    return names;
}

// kBrightRed draws the pointer lines, kBlue the captions and the multiplication digits, kRuleBrown
// the rules under sums and the power's brackets.
const QColor kBrightRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kRuleBrown(128, 0, 0);
// The texts of the worked examples keep the hues they were drawn in, dark
// enough to read on the window's grey at 4.5 : 1 at least, as the rule text
// does: red, olive, teal, green and ochre (the lines keep their bright red).
const QColor kRedText(210, 0, 0);
// Deep enough that the thin letters of "Opérateur:", whose anti-aliased
// stems never reach the full colour, read at 4.5 : 1 on the window's grey.
const QColor kOlive(96, 96, 0);
const QColor kTealText(0, 120, 120);
const QColor kGreen(0, 120, 0);
const QColor kOchreText(139, 101, 0);

// The eighteen cells of the long division's dividend side.
const QStringList kDividendCells{
    QStringLiteral("lblDividende11"), QStringLiteral("lblDividende12"), QStringLiteral("lblDividende13"),
    QStringLiteral("lblDividende14"), QStringLiteral("lblDividende21"), QStringLiteral("lblDividende22"),
    QStringLiteral("lblDividende31"), QStringLiteral("lblDividende32"), QStringLiteral("lblDividende33"),
    QStringLiteral("lblDividende41"), QStringLiteral("lblDividende42"), QStringLiteral("lblDividende51"),
    QStringLiteral("lblDividende52"), QStringLiteral("lblDividende53"), QStringLiteral("lblDividende61"),
    QStringLiteral("lblDividende62"), QStringLiteral("lblDividende71"), QStringLiteral("lblDividende72")};

} // namespace

// A read-only box whose text can still be selected with mouse or keyboard; it wraps at its width,
// always keeps a vertical scroll bar, and sits on a white base whatever the inherited palette, in
// 8.25-point Liberation Sans.
RuleTextBox::RuleTextBox(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, Qt::white);
    setPalette(palette);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(8.25);
    setFont(font);
}

// Clearing the rule number and the load error means the next Form_Load shows rule 0 unless a
// toolbar operation is pressed, and lblGrpNomRegle_Change works again.
void RulesWindow::ResetWindowVariables()
{
    NumeroRegle = 0;
    ErreurChargement = false;
}

// Replaces the callback for all rules windows at once, as it lives in one static; an empty
// function turns the call off.
void RulesWindow::setExampleCheck(std::function<void(int)> check) { exampleCheck() = std::move(check); }

// Builds index 0 of the title and text box arrays, the two buttons and every example control;
// Form_Load must follow, as it copies the geometry of text box 0 and appends indices 1 to 8.
RulesWindow::RulesWindow() : Form<RulesWindow>(QStringLiteral("Feuille13"), Kind::MdiChild)
{
    setDesignedLayout();
    setCaption(QStringLiteral("Règles"));
    // The controls keep their places: the window never gets smaller than its design.
    setMinimumSize(twips(9360), twips(6750));
    // The window starts at its minimum size; Form_Load then fits the MDI frame to the frame's own
    // minimum size hint.
    resize(minimumSize());

    // Title 0 stays on one line and paints its own background; Form_Load gives titles 1 to 8 the
    // same look and place.
    auto* title = Label(this, QStringLiteral("lblGrpNomRegle(0)"), 75, 165, 5775, 390, QString(),
                        Look{QColor(), 13.5, true, false, false, true});
    title->setWordWrap(false);
    title->setAutoFillBackground(true);
    lblGrpNomRegle.push_back(title);
    auto* text = new RuleTextBox(this);
    text->setObjectName(QStringLiteral("txtGrpRegle(0)"));
    text->setGeometry(twips(105), twips(600), twips(5940), twips(6090));
    txtGrpRegle.push_back(text);

    cmdReglesPLus = new QPushButton(QStringLiteral("Règles plus!"), this);
    cmdReglesPLus->setObjectName(QStringLiteral("cmdReglesPLus"));
    cmdReglesPLus->setGeometry(twips(6240), twips(6300), twips(1335), twips(375));
    cmdFermer = new QPushButton(QStringLiteral("Fermer"), this);
    cmdFermer->setObjectName(QStringLiteral("cmdFermer"));
    cmdFermer->setGeometry(twips(7770), twips(6300), twips(1170), twips(390));
    // busy is a local of the lambda, so it lives only while OpenActivity runs.
    connect(cmdReglesPLus, &QPushButton::clicked, this, [] {
        BusyCursor busy;
        OpenActivity(Activity::RulesPlus);
    });
    // Resetting NumeroRegle after Unload makes the next opening start from rule 0, not the rule
    // shown last, unless a toolbar operation is pressed.
    connect(cmdFermer, &QPushButton::clicked, this, [this] {
        Unload();
        NumeroRegle = 0;
    });

    buildFigures();
}

QWidget* RulesWindow::figureControl(const QString& name) const { return findChild<QWidget*>(name); }

// Every example's controls are made here, overlapping in the same right-hand area; only the
// current rule's stay in sight because txtGrpRegle_Change hides the others by name, so each name
// later passed to hide, show or setText must be created here or those calls throw.
void RulesWindow::buildFigures()
{
    Label13 = Label(this, QStringLiteral("Label13"), 5985, 165, 1275, 390, QStringLiteral("Exemple:"),
                    Look{QColor(0, 0, 128), 12, true, true, false, true});

    // Addition and subtraction: three rows of three cells.
    const int columns[] = {8085, 7770, 7455}; // units, tens, hundreds
    // Colours go by column, not by row: in lblDigit{r}{c}, c = 1 is units at 8085, 2 tens, 3
    // hundreds; r = 1 and 2 are the two numbers and 3 the result.
    const QColor digitColours[] = {kOlive, kTealText, QColor(192, 0, 192)};
    const int rows[] = {1350, 1725, 2250};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            Cell(this, QStringLiteral("lblDigit%1%2").arg(r + 1).arg(c + 1), columns[c], rows[r], QString(),
                 digitColours[c]);
    Label(this, QStringLiteral("lblSigneOperation"), 7140, 1575, 225, 315, QString(), Look{{}, 13.5, true, true});
    Label(this, QStringLiteral("Label8"), 7140, 2250, 225, 240, QStringLiteral("="), Look{{}, 13.5, true, true});
    // The carry 1 starts hidden; only the addition example shows it.
    Label(this, QStringLiteral("lblRetenu"), 7560, 1125, 225, 240, QStringLiteral("1"),
          Look{{}, 8.25, true, true, true})
        ->hide();
    // The borrowed 1 of the subtraction, shown only by that example; its place and width are reset
    // just below, once the tens cell exists.
    QLabel* borrowed = Label(this, QStringLiteral("lblRetenuSoustraction"), 7770, 1500, 150, 195,
                             QStringLiteral("1"), Look{kTealText, 8.25, true});
    borrowed->setWordWrap(false);
    // The small borrowed 1 stands inside the tens cell of the first number, at
    // the left of its frame, and no wider than itself: the cell's frame and
    // the 4 beside it stay in sight, and the cell reads 14.
    {
        // lblDigit12 is the first number's tens cell; the 1 starts where that cell's contents
        // begin and is one pixel wider than the advance of "1", e.g. 7 pixels for an advance of 6.
        QWidget* tens = findChild<QWidget*>(QStringLiteral("lblDigit12"));
        const int inside = tens->x() + tens->contentsRect().left();
        borrowed->setGeometry(inside, borrowed->y(), QFontMetrics(borrowed->font()).horizontalAdvance(QStringLiteral("1")) + 1,
                              borrowed->height());
    }
    Label(this, QStringLiteral("lblResultat"), 6090, 3600, 2430, 390, QString(), Look{kRedText, 9.75, true, false, true});
    Label(this, QStringLiteral("Label1"), 6195, 1350, 1275, 240, QStringLiteral("Premier nombre:"),
          Look{kGreen});
    Label(this, QStringLiteral("Label2"), 6090, 1875, 1380, 240, QStringLiteral("Deuxième nombre:"),
          Look{kGreen});
    Label(this, QStringLiteral("Label3"), 6300, 1650, 855, 240, QStringLiteral("Opérateur:"),
          Look{kOlive});
    Label(this, QStringLiteral("Label4"), 6405, 2325, 645, 240, QStringLiteral("Résultat:"), Look{kGreen});
    Label(this, QStringLiteral("Label5"), 6615, 600, 540, 165, QStringLiteral("Unités"), Look{kBlue, 6.75});
    Label(this, QStringLiteral("Label6"), 6615, 825, 645, 165, QStringLiteral("Dizaines"), Look{kBlue, 6.75});
    Label(this, QStringLiteral("Label7"), 6615, 1050, 750, 165, QStringLiteral("Centaines"), Look{kBlue, 6.75});
    Label(this, QStringLiteral("Label9"), 6090, 2775, 2325, 390,
          QStringLiteral("Ajoutez 1 à 1 avant de faire la soustraction des centaines"), Look{QColor(192, 0, 192)});
    Label(this, QStringLiteral("Label10"), 7350, 375, 705, 165, QStringLiteral("Retenue"), Look{kBlue, 6.75});
    Line(this, QStringLiteral("Line1"), 8400, 2175, 7455, 2175, kRuleBrown, 2);
    Line(this, QStringLiteral("Line6"), 8190, 1350, 8190, 675, kBrightRed);
    Line(this, QStringLiteral("Line7"), 8190, 675, 7140, 675, kBrightRed);
    Line(this, QStringLiteral("Line4"), 7875, 1350, 7875, 900, kBrightRed);
    Line(this, QStringLiteral("Line5"), 7875, 900, 7245, 900, kBrightRed);
    Line(this, QStringLiteral("Line2"), 7455, 1350, 7455, 1125, kBrightRed);
    Line(this, QStringLiteral("Line3"), 7455, 1125, 7245, 1125, kBrightRed);
    Line(this, QStringLiteral("Line8"), 7665, 1125, 7665, 600, kBrightRed);
    Line(this, QStringLiteral("Line9"), 7455, 2100, 6195, 2100, kBrightRed);
    Line(this, QStringLiteral("Line10"), 6195, 2100, 6195, 2775, kBrightRed);

    // Multiplication: fifteen cells.
    const struct {
        // n is the lbltxtN suffix: 1 to 3 the first factor from units to hundreds, 4 and 5 the
        // second, 6 to 8 the first partial product, 9 to 11 the second one shifted a column left,
        // 12 to 15 the total; case 2 of txtGrpRegle_Change fills them in number order.
        int n, left, top;
    } products[] = {{3, 7455, 1350},  {2, 7770, 1350},  {1, 8085, 1350},  {5, 7770, 1725},  {4, 8085, 1725},
                    {8, 7455, 2250},  {7, 7770, 2250},  {6, 8085, 2250},  {11, 7140, 2625}, {10, 7455, 2625},
                    {9, 7770, 2625},  {15, 7140, 3150}, {14, 7455, 3150}, {13, 7770, 3150}, {12, 8085, 3150}};
    for (const auto& p : products)
        Cell(this, QStringLiteral("lbltxt%1").arg(p.n), p.left, p.top, QString(), kBlue);
    Label(this, QStringLiteral("lblSigneProduit"), 7140, 1575, 225, 240, QString(), Look{{}, 12, true, true});
    Label(this, QStringLiteral("lblRetenuMultiplication"), 7560, 1125, 225, 240, QStringLiteral("1"),
          Look{{}, 8.25, true, true, true});
    Label(this, QStringLiteral("Label12"), 6825, 2475, 330, 390, QStringLiteral("+"), Look{{}, 13.5, true, true});
    Label(this, QStringLiteral("Label11"), 6825, 3150, 330, 390, QStringLiteral("="), Look{{}, 13.5, true, true});
    Label(this, QStringLiteral("lblResultat1"), 6090, 4125, 2430, 390, QString(), Look{kRedText, 9.75, true, false, true});
    Line(this, QStringLiteral("Line11"), 8400, 2175, 7140, 2175, kRuleBrown, 2);
    Line(this, QStringLiteral("Line12"), 8400, 3075, 6825, 3075, QColor(128, 128, 0), 2);

    // Long division: 4212 ÷ 18 = 234, remainder 0.
    const QColor violet(128, 0, 128);
    // Dividend cells are named lblDividende{step}{place}, place 1 being the rightmost, as for
    // lblDiviseur and lblQuotient; they hold 4212, 18, 234 and the steps 36, 61, 54, 72, 72 and 0,
    // which cases 4 and 5 of txtGrpRegle_Change partly rewrite into 4210 divided by 18.
    const struct {
        const char* name;
        int left, top;
        const char* text;
    } division[] = {{"lblDividende14", 6405, 900, "4"}, {"lblDividende13", 6720, 900, "2"},
                    {"lblDividende12", 7035, 900, "1"},  {"lblDividende11", 7350, 900, "2"},
                    {"lblDiviseur2", 7875, 900, "1"},    {"lblDiviseur1", 8190, 900, "8"},
                    {"lblDividende22", 6405, 1275, "3"}, {"lblDividende21", 6720, 1275, "6"},
                    {"lblQuotient3", 7875, 1425, "2"},   {"lblQuotient2", 8190, 1425, "3"},
                    {"lblQuotient1", 8505, 1425, "4"},   {"lblDividende33", 6405, 1800, "0"},
                    {"lblDividende32", 6720, 1800, "6"}, {"lblDividende31", 7035, 1800, "1"},
                    {"lblDividende42", 6720, 2175, "5"}, {"lblDividende41", 7035, 2175, "4"},
                    {"lblDividende53", 6720, 2700, "0"}, {"lblDividende52", 7035, 2700, "7"},
                    {"lblDividende51", 7350, 2700, "2"}, {"lblDividende62", 7035, 3075, "7"},
                    {"lblDividende61", 7350, 3075, "2"}, {"lblDividende72", 7035, 3600, "0"},
                    {"lblDividende71", 7350, 3600, "0"}};
    for (const auto& d : division)
        Cell(this, QString::fromLatin1(d.name), d.left, d.top, QString::fromLatin1(d.text), violet);
    Label(this, QStringLiteral("lblSignemoin1"), 6090, 1200, 330, 390, QStringLiteral("-"), Look{{}, 16.5, true, true});
    Label(this, QStringLiteral("lblSignemoin2"), 6300, 2250, 330, 390, QStringLiteral("-"), Look{{}, 16.5, true, true});
    Label(this, QStringLiteral("lblSignemoin3"), 6615, 3150, 330, 390, QStringLiteral("-"), Look{{}, 16.5, true, true});
    Label(this, QStringLiteral("Label23"), 6615, 525, 855, 240, QStringLiteral("Dividende"), Look{kBlue});
    Label(this, QStringLiteral("Label24"), 7875, 525, 645, 240, QStringLiteral("Diviseur"), Look{kBlue});
    Label(this, QStringLiteral("Label25"), 8085, 1950, 645, 240, QStringLiteral("Quotient"), Look{kBlue});
    Label(this, QStringLiteral("Label26"), 6930, 4125, 750, 390, QStringLiteral("Reste de la division"), Look{kBlue});
    Label(this, QStringLiteral("lblResultat2"), 6090, 4800, 2850, 690,
          QStringLiteral("Donc: 4212\u00A0÷\u00A018\u00A0=\u00A0234 avec un reste\u00A0=\u00A00."), Look{kRedText, 12, true});
    Line(this, QStringLiteral("Line13"), 7770, 900, 7770, 4575, QColor(192, 192, 0), 2);
    Line(this, QStringLiteral("Line14"), 7770, 1350, 8820, 1350, QColor(192, 192, 0), 2);
    Line(this, QStringLiteral("Line23"), 7035, 1725, 6405, 1725, kRuleBrown, 2);
    Line(this, QStringLiteral("Line24"), 7350, 2625, 6720, 2625, kRuleBrown, 2);
    Line(this, QStringLiteral("Line25"), 7665, 3525, 7035, 3525, kRuleBrown, 2);
    Line(this, QStringLiteral("Line26"), 7245, 1275, 7245, 1800);
    Line(this, QStringLiteral("Line27"), 7455, 1275, 7455, 2700);
    Line(this, QStringLiteral("Line15"), 7665, 825, 6405, 825, kBrightRed);
    Line(this, QStringLiteral("Line19"), 7035, 825, 7035, 675, kBrightRed);
    Line(this, QStringLiteral("Line16"), 8505, 825, 7875, 825, kBrightRed);
    Line(this, QStringLiteral("Line20"), 8190, 825, 8190, 675, kBrightRed);
    Line(this, QStringLiteral("Line17"), 8820, 1875, 7875, 1875, kBrightRed);
    Line(this, QStringLiteral("Line18"), 8400, 1875, 8400, 2025, kBrightRed);
    Line(this, QStringLiteral("Line21"), 7665, 4050, 7035, 4050, kBrightRed);
    Line(this, QStringLiteral("Line22"), 7350, 4050, 7350, 4125, kBrightRed);

    // Power: 2 × 2 × 2 × 2 × 2 multiplied from the left. The digits' olive,
    // ochre, red, magenta and green are the darker ones that read on the page.
    const QColor olive = kOlive, yellow = kOchreText;
    // The fifteen terms of the power, row by row: five 2s, then 4 and three 2s, 8 and two 2s, 16
    // and one 2, and finally 32; lblExp(12) and lblExp(14), holding the two-digit 16 and 32, get
    // the wider 540.
    const struct {
        int left, top;
        const char* text;
        QColor colour;
    } powers[] = {{6090, 900, "2", olive},     {6720, 900, "2", olive},     {7350, 900, "2", olive},
                  {7980, 900, "2", olive},     {8610, 900, "2", olive},     {6405, 1500, "4", kRedText},
                  {7350, 1500, "2", yellow},   {7980, 1500, "2", yellow},   {8610, 1500, "2", yellow},
                  {6930, 2100, "8", QColor(192, 0, 192)}, {7980, 2100, "2", yellow}, {8610, 2100, "2", yellow},
                  {7350, 2700, "16", kBlue},   {8610, 2700, "2", yellow},   {7980, 3300, "32", kGreen}};
    for (int i = 0; i < 15; ++i)
        Label(this, QStringLiteral("lblExp(%1)").arg(i), powers[i].left, powers[i].top, (i == 12 || i == 14) ? 540 : 330,
              390, QString::fromLatin1(powers[i].text), Look{powers[i].colour, 13.5, true, true});
    // The ten × signs between the terms: four in the first row, then three, two and one; lbl1(4),
    // between the 4 and the next 2, is wider.
    const QPoint signs[] = {{6405, 975},  {7035, 975},  {7665, 975}, {8295, 975}, {6825, 1575},
                            {7665, 1575}, {8295, 1575}, {7455, 2175}, {8295, 2175}, {8085, 2775}};
    // The Symbol font's 0xB4 is the multiplication sign: we draw × itself.
    for (int i = 0; i < 10; ++i)
        Label(this, QStringLiteral("lbl1(%1)").arg(i), signs[i].x(), signs[i].y(), i == 4 ? 435 : 330, 315,
              QStringLiteral("×"), Look{{}, 12, true, true});
    Label(this, QStringLiteral("Label16"), 7035, 600, 855, 315, QStringLiteral("5 fois"), Look{kRuleBrown, 13.5, true, true});
    // no-break blanks: the equation stays on its line in this tall label
    Label(this, QStringLiteral("Label14"), 6615, 4425, 2325, 465, QStringLiteral("Donc: 2\u00A0\u00A0\u00A0=\u00A032."),
          Look{kRedText, 13.5, true});
    QLabel* exponent =
        Label(this, QStringLiteral("Label15"), 7770, 4350, 225, 240, QStringLiteral("5"), Look{kRedText, 9.75, true, true});
    // The raised 5 stands right after the 2 of "Donc: 2", before the blanks
    // that keep the "=" clear of it, whatever the width of the face.
    {
        // afterTwo is the pixel where "Donc: 2" ends; taking off half the room the label leaves
        // beside the 5 puts a 5 centred in its label one pixel after the 2, e.g. x 300, margin 2
        // and advance 60 give 362, and a 15-pixel label holding a 7-pixel 5 moves to 363 − 4 =
        // 359.
        QWidget* result = findChild<QWidget*>(QStringLiteral("Label14"));
        const int afterTwo = result->x() + result->contentsRect().left() +
                             QFontMetrics(result->font()).horizontalAdvance(QStringLiteral("Donc: 2"));
        const int five = QFontMetrics(exponent->font()).horizontalAdvance(QStringLiteral("5"));
        exponent->move(afterTwo + 1 - (exponent->width() - five) / 2, exponent->y());
    }
    // n is the LineN suffix: 40 to 45 draw the two arrows of the "5 fois" span over the top row,
    // 28 to 39 the three-sided brackets under each partial product, so that CacherExponentiation
    // can hide them all as Line28 to Line45.
    const struct {
        int n, x1, y1, x2, y2;
    } powerLines[] = {{40, 6090, 825, 7035, 825},   {41, 6090, 825, 6195, 750},   {42, 6090, 825, 6195, 900},
                      {43, 8925, 825, 7875, 825},   {44, 8925, 825, 8820, 900},   {45, 8925, 825, 8820, 750},
                      {28, 6090, 1275, 6090, 1425}, {29, 6090, 1425, 7035, 1425}, {30, 7035, 1425, 7035, 1275},
                      {31, 6405, 1875, 6405, 2025}, {32, 6405, 2025, 7665, 2025}, {33, 7665, 2025, 7665, 1800},
                      {34, 6930, 2475, 6930, 2625}, {35, 6930, 2625, 8295, 2625}, {36, 8295, 2625, 8295, 2400},
                      {37, 7350, 3075, 7350, 3225}, {38, 7350, 3225, 8925, 3225}, {39, 8925, 3225, 8925, 3075}};
    for (const auto& l : powerLines)
        Line(this, QStringLiteral("Line%1").arg(l.n), l.x1, l.y1, l.x2, l.y2, kRuleBrown);

    // Concatenation.
    Label(this, QStringLiteral("Label17"), 6090, 1200, 765, 240, QStringLiteral("\"Octave \" "), Look{kBlue});
    Label(this, QStringLiteral("Label18"), 6840, 1200, 225, 240, QStringLiteral("&"),
          Look{QColor(0, 0, 0), 8.25, true, true});
    Label(this, QStringLiteral("Label19"), 7080, 1200, 735, 240, QStringLiteral("\"Varandin.\""), Look{kBlue});
    Label(this, QStringLiteral("Label20"), 7800, 1200, 225, 240, QStringLiteral("="), Look{{}, 12, true, true});
    Label(this, QStringLiteral("Label21"), 8040, 1200, 1350, 240, QStringLiteral("\"Octave Varandin.\""), Look{kBlue});
    Label(this, QStringLiteral("Label22"), 6360, 1800, 855, 240, QStringLiteral("1  espace"),
          Look{kRedText, 8.25, false, true});
    // The three lines make an arrow rising from the "1  espace" note, its head at the top, toward
    // the end of "Octave ".
    Line(this, QStringLiteral("Line46"), 6720, 1350, 6720, 1800, kRuleBrown);
    Line(this, QStringLiteral("Line47"), 6720, 1350, 6825, 1500, kRuleBrown);
    Line(this, QStringLiteral("Line48"), 6705, 1350, 6600, 1500, kRuleBrown);
}

// Names are handled in order, so on an unknown name the ones before it are already hidden and the
// rest are not reached; the vb::Error goes up to the caller.
void RulesWindow::hide(const QStringList& names)
{
    for (const QString& name : names)
        if (QWidget* w = figureControl(name))
            w->hide();
        else
            throw vb::Error(vb::ErrInvalidCall);
}

// Same order and same error on an unknown name as hide.
void RulesWindow::show(const QStringList& names)
{
    for (const QString& name : names)
        if (QWidget* w = figureControl(name))
            w->show();
        else
            throw vb::Error(vb::ErrInvalidCall);
}

// Only a QLabel takes text: an unknown name and any control that is not a QLabel, such as a text
// box or a button, throw alike.
void RulesWindow::setText(const QString& name, const QString& text)
{
    auto* label = qobject_cast<QLabel*>(figureControl(name));
    if (!label)
        throw vb::Error(vb::ErrInvalidCall);
    label->setText(text);
}

// By number range this also hides Line11 and Line12 and lblResultat1 of the multiplication
// example, besides Label1 to Label10 and Line1 to Line10.
void RulesWindow::CacherAdditionSoustraction()
{
    hide(QStringList{QStringLiteral("lblResultat"), QStringLiteral("lblResultat1")} +
         QStringList{QStringLiteral("lblDigit11"), QStringLiteral("lblDigit12"), QStringLiteral("lblDigit13"),
                     QStringLiteral("lblDigit21"), QStringLiteral("lblDigit22"), QStringLiteral("lblDigit23"),
                     QStringLiteral("lblDigit31"), QStringLiteral("lblDigit32"), QStringLiteral("lblDigit33")} +
         QStringList{QStringLiteral("lblSigneOperation"), QStringLiteral("lblRetenu")} + numbered("Label", 1, 10) +
         numbered("Line", 1, 12) + QStringList{QStringLiteral("lblRetenuSoustraction")});
}

void RulesWindow::CacherMultiplication()
{
    hide(QStringList{QStringLiteral("lblResultat1"), QStringLiteral("lblRetenuMultiplication"),
                     QStringLiteral("lblSigneProduit")} +
         numbered("lbltxt", 1, 15) +
         QStringList{QStringLiteral("Label12"), QStringLiteral("Label11"), QStringLiteral("Line11"),
                     QStringLiteral("Line12")});
}

// Line13 to Line27 covers all fifteen division lines, and kDividendCells all eighteen dividend
// cells.
void RulesWindow::CacherDivision()
{
    hide(numbered("Label", 23, 26) + numbered("Line", 13, 27) + numbered("lblSignemoin", 1, 3) + kDividendCells +
         QStringList{QStringLiteral("lblDiviseur1"), QStringLiteral("lblDiviseur2")} + numbered("lblQuotient", 1, 3) +
         QStringList{QStringLiteral("lblResultat2")});
}

// lblExp and lbl1 controls carry array names such as lblExp(0), hence numbered's array form.
void RulesWindow::CacherExponentiation()
{
    hide(numbered("lblExp", 0, 14, true) + numbered("lbl1", 0, 9, true) + numbered("Line", 28, 45) +
         QStringList{QStringLiteral("Label14"), QStringLiteral("Label15"), QStringLiteral("Label16")});
}

void RulesWindow::CacherConcatenation() { hide(numbered("Label", 17, 22) + numbered("Line", 46, 48)); }

// Hides only the addition, subtraction and multiplication controls, leaving the division, power
// and concatenation ones as they are.
void RulesWindow::Les_Trois_Divisions()
{
    CacherAdditionSoustraction();
    CacherMultiplication();
}

// An index outside 0 to 7 is ignored. Each case sets its own example's texts and visibility, then
// hides the other examples; cases 3 to 5 leave the division controls as they stand. Anything
// thrown that derives from std::exception goes to loadFailed instead of leaving the method.
void RulesWindow::txtGrpRegle_Change(int index)
{
    if (index < 0 || index > 7)
        return;
    try {
        // The callback sees the index before any control changes.
        if (exampleCheck())
            exampleCheck()(index);
        switch (index) {
        case 0:
        case 1: {
            const bool addition = index == 0;
            // The nine digits fill lblDigit11 to lblDigit33 in order, units first: 5, 4, 3 make
            // 345 and 3, 6, 1 make 163, then 8, 0, 5 make 508 for addition or 2, 8, 1 make 182 for
            // subtraction.
            const QString digits = addition ? QStringLiteral("543361805") : QStringLiteral("543361281");
            const QStringList cells{QStringLiteral("lblDigit11"), QStringLiteral("lblDigit12"),
                                    QStringLiteral("lblDigit13"), QStringLiteral("lblDigit21"),
                                    QStringLiteral("lblDigit22"), QStringLiteral("lblDigit23"),
                                    QStringLiteral("lblDigit31"), QStringLiteral("lblDigit32"),
                                    QStringLiteral("lblDigit33")};
            for (int i = 0; i < 9; ++i)
                setText(cells[i], digits.mid(i, 1));
            if (addition) {
                show({QStringLiteral("lblResultat")});
                setText(QStringLiteral("lblResultat"), QStringLiteral("Donc: 345\u00A0+\u00A0163\u00A0=\u00A0508."));
                setText(QStringLiteral("lblSigneOperation"), QStringLiteral("+"));
                show({QStringLiteral("lblRetenu")});
                hide({QStringLiteral("lblRetenuSoustraction"), QStringLiteral("Label9"), QStringLiteral("Line9"),
                      QStringLiteral("Line10")});
            } else {
                setText(QStringLiteral("lblSigneOperation"), QStringLiteral("-"));
                hide({QStringLiteral("lblRetenu")});
                show({QStringLiteral("Label9")});
                hide({QStringLiteral("Label10"), QStringLiteral("Line8")});
                show({QStringLiteral("Line9"), QStringLiteral("Line10"), QStringLiteral("lblRetenuSoustraction")});
                // The 4 stands right, beside the small borrowed 1: the cell reads 14.
                // (a pixel from the frame, not the framed label's usual half
                // "x", leaves room for the 1 before it)
                auto* tens = qobject_cast<QLabel*>(figureControl(QStringLiteral("lblDigit12")));
                // Right alignment with a one-pixel indent keeps the 4 clear of the borrowed 1 laid
                // at the cell's left.
                tens->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                tens->setIndent(1);
                show({QStringLiteral("lblResultat")});
                setText(QStringLiteral("lblResultat"), QStringLiteral("Donc: 345\u00A0\u2212\u00A0163\u00A0=\u00A0182."));
            }
            CacherMultiplication();
            CacherDivision();
            CacherExponentiation();
            CacherConcatenation();
            break;
        }
        case 2: {
            setText(QStringLiteral("lblSigneProduit"), QStringLiteral("×"));
            // Digit i goes to lbltxt(i + 1): 2, 6, 1 make 162 and 2, 3 make 32; 4, 2, 3 make 324;
            // 6, 8, 4 make 486, shifted a column to read 4860; and 4, 8, 1, 5 make 5184 = 324 +
            // 4860.
            const QString digits = QStringLiteral("261234236844815");
            for (int i = 0; i < 15; ++i)
                setText(QStringLiteral("lbltxt%1").arg(i + 1), digits.mid(i, 1));
            CacherAdditionSoustraction();
            CacherDivision();
            show({QStringLiteral("Line11"), QStringLiteral("Line12"), QStringLiteral("lblResultat1")});
            setText(QStringLiteral("lblResultat1"), QStringLiteral("Donc: 162\u00A0x\u00A032\u00A0=\u00A05184."));
            show({QStringLiteral("Label11")});
            CacherExponentiation();
            CacherConcatenation();
            break;
        }
        // Case 3 hides the other examples and writes nothing, so the division cells show whatever
        // texts they last held.
        case 3:
            CacherAdditionSoustraction();
            CacherMultiplication();
            CacherExponentiation();
            CacherConcatenation();
            break;
        case 4:
        case 5:
            // 4210 divided by 18: 233, remainder 16.
            setText(QStringLiteral("lblDividende11"), QStringLiteral("0"));
            setText(QStringLiteral("lblQuotient1"), QStringLiteral("3"));
            setText(QStringLiteral("lblDividende51"), QStringLiteral("0"));
            setText(QStringLiteral("lblDividende61"), QStringLiteral("4"));
            setText(QStringLiteral("lblDividende62"), QStringLiteral("5"));
            setText(QStringLiteral("lblDividende71"), QStringLiteral("6"));
            setText(QStringLiteral("lblDividende72"), QStringLiteral("1"));
            // Case 4 shows integer division with "\" as the operator and the remainder aside; case
            // 5 shows the remainder alone with MOD.
            setText(QStringLiteral("lblResultat2"), index == 4
                                                        ? QStringLiteral("Donc: 4210\u00A0\\\u00A018\u00A0=\u00A0233 avec un reste\u00A0=\u00A016.")
                                                        : QStringLiteral("Donc: 4210\u00A0MOD\u00A018\u00A0=\u00A016."));
            CacherAdditionSoustraction();
            CacherMultiplication();
            CacherExponentiation();
            CacherConcatenation();
            break;
        case 6:
            CacherAdditionSoustraction();
            CacherMultiplication();
            CacherDivision();
            CacherConcatenation();
            break;
        case 7:
            CacherAdditionSoustraction();
            CacherMultiplication();
            CacherDivision();
            CacherExponentiation();
            break;
        }
    } catch (const std::exception&) {
        loadFailed();
    }
}

// Also sets the program-wide RessourcesPerdues; ErreurChargement makes lblGrpNomRegle_Change do
// nothing and makes Form_Load hide the window.
void RulesWindow::loadFailed()
{
    MsgBox(QStringLiteral("Impossible de charger les ressources."), MsgBox::Exclamation, QStringLiteral("Calculateur"));
    ErreurChargement = true;
    SharedState::RessourcesPerdues = true;
}

// Once loading has failed the title is left as it is. Index 5, the longest title, gets 12 points
// and the rest 14; index must lie within kTitles' 0 to 7.
void RulesWindow::lblGrpNomRegle_Change(int index)
{
    if (ErreurChargement)
        return;
    QFont font = lblGrpNomRegle[index]->font();
    font.setPointSize(index == 5 ? 12 : 14);
    lblGrpNomRegle[index]->setFont(font);
    lblGrpNomRegle[index]->setText(kTitles[index]);
}

// Relies on the constructor's index 0 controls: it hides them, appends indices 1 to 8, then shows
// only the chosen rule's box and title.
void RulesWindow::Form_Load()
{
    // The frame is resized only when the window sits in an MDI subwindow.
    if (QMdiSubWindow* frame = subWindow())
        frame->resize(frame->minimumSizeHint());
    CenterForm(*this);
    txtGrpRegle[0]->hide();
    lblGrpNomRegle[0]->hide();
    // Boxes and titles 1 to 8 copy the place of index 0 and all start hidden.
    for (int i = 1; i <= 8; ++i) {
        auto* text = new RuleTextBox(this);
        text->setObjectName(QStringLiteral("txtGrpRegle(%1)").arg(i));
        text->setGeometry(txtGrpRegle[0]->geometry());
        text->hide();
        txtGrpRegle.push_back(text);
        auto* title = Label(this, QStringLiteral("lblGrpNomRegle(%1)").arg(i), 75, 165, 5775, 390, QString(),
                            Look{QColor(), 13.5, true, false, false, true});
        title->setWordWrap(false);
        title->setAutoFillBackground(true);
        title->hide();
        lblGrpNomRegle.push_back(title);
    }
    // The rule of the first operation pressed on the calculator's toolbar;
    // none pressed: the rule shown last.
    RegleAffichee = PressedOperationButton();
    if (RegleAffichee > 0)
        NumeroRegle = RegleAffichee - 1;
    const int n = NumeroRegle;
    txtGrpRegle[n]->show();
    lblGrpNomRegle[n]->show();
    QString text;
    // A vb::Error from reading leaves text empty and sets the error through loadFailed; the steps
    // below still run.
    try {
        text = rule_texts::ReadRuleText(rule_texts::RuleFile(n));
    } catch (const vb::Error&) {
        // A rule text that can't be read is a lost resource, as a failed example.
        loadFailed();
    }
    // The text in the box brings its worked example.
    txtGrpRegle[n]->setPlainText(text);
    // Draws the example and hides the other examples' controls; it may itself call loadFailed.
    txtGrpRegle_Change(n);
    QPalette palette = txtGrpRegle[n]->palette();
    // The rule text turns dark blue on the white base set by RuleTextBox.
    palette.setColor(QPalette::Text, QColor(0, 0, 150));
    txtGrpRegle[n]->setPalette(palette);
    lblGrpNomRegle_Change(n);
    // Hiding comes after all steps, so a failure in reading the text or in drawing the example
    // leaves the window out of sight.
    if (ErreurChargement)
        Hide();
}
