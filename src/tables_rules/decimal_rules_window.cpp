/*
 * Builds the "Règles plus!" MDI child window with nine tabs. The first seven tabs each hold a rule
 * text box on the left and a worked example on the right: addition, subtraction, multiplication
 * and four divisions. The eighth tab shows division by 10, 100 and 1000, and the ninth the
 * divisibility criteria. Each example is a table entry of digit rows, signs and strokes that
 * buildExamples turns into cell labels, sign labels and lines, all placed in twips from the tab
 * control's corner. The rule boxes hold no text of their own: Form_Load fills them from the rule
 * files, and any edit brings the file's text straight back.
 */
#include "tables_rules/decimal_rules_window.h"
#include "core/vb.h"
#include "platform/dialogs.h"
#include "platform/plain_text.h"
#include "platform/line_widget.h"
#include "platform/twips.h"
#include "platform/window_procedures.h"
#include "tables_rules/figure_controls.h"
#include "tables_rules/logic/rule_texts.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <cstdlib>
#include <utility>

using figure::Cell;
using figure::Label;
using figure::Line;
using figure::Look;

namespace {

// Controls on a tab are given from the tab control's corner; the pages start
// under the row of tabs.
constexpr int kTabsHeight = 360;

// Places a label on a tab page from design coordinates taken at the tab control's corner. The top
// loses kTabsHeight, so a designed top of 1260 lands at 900 on the page.
QLabel* PageLabel(QWidget* page, const QString& name, int left, int top, int width, int height, const QString& text,
                  const Look& look = {})
{
    return Label(page, name, left, top - kTabsHeight, width, height, text, look);
}

// Applies the same upward shift as PageLabel to both end points. The x coordinates are used as
// given.
LineWidget* PageLine(QWidget* page, const QString& name, int x1, int y1, int x2, int y2, const QColor& colour,
                     int width = 1)
{
    return Line(page, name, x1, y1 - kTabsHeight, x2, y2 - kTabsHeight, colour, width);
}

// Creates a group box on a page, with its rectangle passed through twips() after the same vertical
// shift. The title may be empty, as for the divisibility definition frame.
QGroupBox* PageFrame(QWidget* page, const QString& name, int left, int top, int width, int height,
                     const QString& title = QString())
{
    auto* frame = new QGroupBox(title, page);
    frame->setObjectName(name);
    frame->setGeometry(twips(left), twips(top - kTabsHeight), twips(width), twips(height));
    return frame;
}

// A thin frame used as a rule between blocks.
void Rule(QWidget* parent, const QString& name, int left, int top, int width)
{
    // Unlike the page helpers, this uses the top as given. Callers on a tab page must subtract
    // kTabsHeight themselves, while callers inside a frame pass frame coordinates. The height is a
    // fixed 2 pixels rather than twips.
    auto* rule = new QFrame(parent);
    rule->setObjectName(name);
    rule->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    rule->setGeometry(twips(left), twips(top), twips(width), 2);
}

// One row of cells: texts split by blanks ("2," is one cell), from `left` by `step`.
struct Row {
    // top and left are in design twips, and step is the distance between cell lefts. Example: the
    // row {1740, 5760, 360, "6 4 7 , 6 5"} gives six cells at lefts 5760, 6120 … 7560, all at a
    // page top of 1740 − 360 = 1380.
    int top;
    int left;
    int step;
    const char* cells;
    QColor colour;
};

// Holds a sign label's designed top-left corner in twips, its text and its point size. Its width
// is later narrowed by keepClearOfItsRow.
struct Sign {
    int left, top;
    const char* text;
    double points;
};

// Describes a line from (x1, y1) to (x2, y2) in design twips with its pen width. The colour is the
// example's strokeColour.
struct Stroke {
    int x1, y1, x2, y2;
    int width;
};

// Holds everything one example tab draws. cellArray prefixes the names of its cells, cellSize is
// each cell's width and height, and cellPoints is their font size. calcul and donc are the
// question and answer texts, placed at calculAt and doncAt in textPoints.
struct Example {
    const char* cellArray;
    int cellSize;
    double cellPoints;
    QColor cellBackground; // invalid: transparent
    const char* calcul;
    QPoint calculAt;
    const char* donc;
    QPoint doncAt;
    double textPoints;
    std::vector<Row> rows;
    std::vector<Sign> signs;
    std::vector<Stroke> strokes;
    QColor strokeColour;
};

// The examples' texts keep the hues they were drawn in, dark enough to read
// at 4.5 : 1 at least on the page (teal, red, magenta) and on the grey
// cells of the division to two decimals (dark red); the rules' lines keep
// their yellow and brown.
const QColor kTeal(0, 120, 120), kRed(210, 0, 0), kNavy(0, 0, 128), kMagenta(190, 0, 190), kYellow(255, 255, 0),
    kBrown(128, 0, 0);
// Digits that read on the page where yellow would not, and on the grey cells
// of the division to two decimals where red and light purple would not.
const QColor kOchre(139, 101, 0), kDarkRed(150, 0, 0), kPurple(128, 0, 128);

std::vector<Example> examples()
{
    const QColor text = QColor(); // the window-text colour
    // The entries follow the tabs in order, addition to the last division. buildExamples reads
    // them by tab index 0 to 6, so the order and the count of seven must match the pages.
    return {
        {"lblAddition", 375, 13.5, {}, "Calculez 647,65\u00A0+\u00A054,8", {5160, 1260}, "Donc: 647,65\u00A0+\u00A054,8\u00A0=\u00A0702,45",
         {5160, 3480}, 9.75,
         {{1740, 5760, 360, "6 4 7 , 6 5", kTeal}, {2100, 5760, 360, "0 5 4 , 8 0", kTeal},
          {2580, 5760, 360, "7 0 2 , 4 5", kRed}},
         {{5280, 2040, "+", 18}, {5280, 2580, "=", 18}},
         {{5760, 2520, 7920, 2520, 1}},
         kBrown},
        {"lblSoustraction", 375, 13.5, {}, "Calculez 327,3\u00A0\u2212\u00A0186,91", {5160, 1230}, "Donc: 327,30\u00A0\u2212\u00A0186,91\u00A0=\u00A0140,39",
         {5220, 3390}, 9.75,
         {{1710, 5700, 360, "3 2 7 , 3 0", kNavy}, {2070, 5700, 360, "1 8 6 , 9 1", kNavy},
          {2550, 5700, 360, "1 4 0 , 3 9", kRed}},
         {{5280, 1950, "−", 24}, {5220, 2550, "=", 18}},
         {{5700, 2490, 7860, 2490, 1}},
         kBrown},
        {"lblMultiplication", 375, 13.5, {}, "Calculez 263,78\u00A0x\u00A045,2", {5160, 1500}, "Donc: 263,78\u00A0x\u00A045,2\u00A0=\u00A011922,856",
         {5160, 4680}, 9.75,
         {{1860, 5340 + 2 * 360, 360, "2 6 3 , 7 8", kMagenta}, {2220, 5340 + 4 * 360, 360, "4 5 , 2", kMagenta},
          {2700, 5340 + 3 * 360, 360, "5 2 7 5 6", kOchre}, {3060, 5340 + 360, 360, "1 3 1 8 9 0", kOchre},
          {3420, 5340, 360, "1 0 5 5 1 2", kOchre}, {3900, 5340, 360, "1 1 9 2 2, 8 5 6", kRed}},
         {{5220, 2280, "X", 13.5}, {5190, 3060, "+", 13.5}, {5190, 3420, "+", 13.5}, {5100, 3900, "=", 13.5}},
         {{8220, 2640, 5340, 2640, 1}, {8220, 3840, 5340, 3840, 1}},
         kBrown},
        {"lblDivision", 375, 13.5, {}, "Calculez 45,26\u00A0÷\u00A03,65", {5160, 1365}, "Donc: 45,26\u00A0÷\u00A03,65\u00A0=\u00A012,4",
         {5220, 4965}, 9.75,
         {{1725, 5280, 360, "4 5 2 6", kMagenta}, {1725, 6900, 360, "3 6 5", kMagenta},
          {2205, 6900, 360, "1 2, 4", kRed}, {2100, 5280, 360, "3 6 5", kTeal}, {2565, 5640, 360, "8 7 6", kTeal},
          {2925, 5640, 360, "7 3 0", kTeal}, {3405, 5640, 360, "1 4 6 0", kTeal},
          {3765, 5640, 360, "1 4 6 0", kTeal}, {4245, 6720, 360, "0", kTeal}},
         {{5145, 2025, "-", 13.5}, {5400, 2865, "-", 13.5}, {5400, 3705, "-", 13.5}},
         {{6780, 1725, 6780, 2145, 2}, {6780, 2145, 7980, 2145, 2}, {5280, 2505, 6360, 2505, 1},
          {5640, 3345, 6720, 3345, 1}, {5640, 4185, 7080, 4185, 1}},
         kBrown},
        {"Label19", 315, 12, QColor(192, 192, 192), "Calculez 6789\u00A0÷\u00A072 à deux chiffres après la virgule.",
         {5160, 1275}, "Donc, à deux chiffres après la virgule, on a 6789\u00A0÷\u00A072\u00A0=\u00A094,29", {5160, 5115}, 8.25,
         {{1755, 5220, 300, "6 7 8 9", QColor(0, 0, 255)}, {1755, 6540, 300, "7 2", QColor(0, 0, 255)},
          {2175, 6540, 300, "9 4, 2 9", kDarkRed}, {2055, 5220, 300, "6 4 8", kPurple},
          {2475, 5520, 300, "3 0 9", kPurple}, {2775, 5520, 300, "2 8 8", kPurple},
          {3195, 5820, 300, "2 1 0", kPurple}, {3495, 5820, 300, "1 4 4", kPurple},
          {3915, 6120, 300, "6 6 0", kPurple}, {4215, 6120, 300, "6 4 8", kPurple},
          {4635, 6420, 300, "1 2", kPurple}},
         {{5130, 1995, "-", 13.5}, {5340, 2655, "-", 13.5}, {5640, 3375, "-", 13.5}, {5940, 4095, "-", 13.5}},
         {{6480, 1755, 6480, 2115, 2}, {6480, 2115, 7740, 2115, 2}, {5220, 2415, 6120, 2415, 1},
          {5520, 3135, 6420, 3135, 1}, {5820, 3855, 6720, 3855, 1}, {6120, 4575, 7020, 4575, 1}},
         kBrown},
        // 7260 - 6188 leaves 1072, and the quotient cut at two decimals is 0,24.
        {"Label23", 375, 13.5, {}, "Calculez 382\u00A0÷\u00A01547 à deux chiffres après la virgule.", {5160, 1380},
         "Donc, à deux chiffres après la virgule, on a 382\u00A0÷\u00A01547\u00A0=\u00A00,24", {5160, 4320}, 8.25,
         {{1980, 5220, 300, "3", text}, {1980, 5520, 360, "8 2", text}, {1980, 6240, 360, "0", QColor(0, 0, 0)},
          {1980, 6720, 360, "1 5 4 7", text}, {2460, 7080, 360, "0, 2 4", kRed},
          {2340, 5220, 300, "3", kOchre}, {2340, 5520, 360, "0 9 4", kOchre},
          {2820, 5520, 360, "7 2 6 0", kOchre}, {3180, 5520, 360, "6 1 8 8", kOchre},
          {3660, 5520, 360, "1 0 7 2", kOchre}},
         {{5145, 2220, "-", 18}, {5400, 3060, "-", 18}},
         {{6660, 1980, 6660, 2400, 2}, {6660, 2400, 8160, 2400, 2}, {5340, 2760, 6540, 2760, 1},
          {5640, 3600, 6840, 3600, 1}},
         kBrown},
        {"Label27", 315, 12, {}, "Calculez 3,45\u00A0÷\u00A01,2 à deux chiffres après la virgule.", {5160, 1455},
         "Donc, à deux chiffres après la virgule, on a 3,45\u00A0÷\u00A01,2\u00A0=\u00A02,87", {5160, 4815}, 8.25,
         {{2115, 5760, 300, "3 4 5", QColor(128, 0, 128)}, {2115, 6840, 300, "1 2 0", QColor(128, 0, 128)},
          {2535, 6840, 300, "2, 8 7", kRed}, {2415, 5760, 300, "2 4 0", QColor(128, 64, 0)},
          {2835, 5760, 300, "1 0 5 0", QColor(128, 64, 0)}, {3135, 6060, 300, "9 6 0", QColor(128, 64, 0)},
          {3555, 6360, 300, "9 0 0", QColor(128, 64, 0)}, {3855, 6360, 300, "8 4 0", QColor(128, 64, 0)},
          {4275, 6660, 300, "6 0", QColor(128, 64, 0)}},
         {{5580, 2355, "-", 13.5}, {5640, 3015, "-", 13.5}, {6180, 3675, "-", 13.5}},
         {{6720, 2175, 6720, 2475, 2}, {6720, 2475, 7680, 2475, 2}, {5820, 2775, 6600, 2775, 1},
          {5880, 3495, 6900, 3495, 1}, {6420, 4215, 7200, 4215, 1}},
         kYellow},
    };
}

// Where the ink of a centred one-line label's text lies across, in the
// page's pixels: its advance, centred in the label.
std::pair<int, int> textSpan(const QLabel* label)
{
    // The span uses the text's full advance rather than its tight glyph box. Example: a label at x
    // 100 with a contents rect starting at 0, 50 pixels wide, and a 20-pixel advance spans 115 to
    // 135.
    const int advance = QFontMetrics(label->font()).horizontalAdvance(label->text());
    const int left = label->x() + label->contentsRect().left() + (label->contentsRect().width() - advance) / 2;
    return {left, left + advance};
}

// A sign stands before the row of digits beside it (the row whose middle is
// nearest its own): drawn centred in its designed box, a "-" or "+" would
// touch that row's first digit, and "-648" would read as a negative number.
// The sign keeps a box of its own width over its drawn place, moved left
// where needed so that a blank's width parts it from the digit, but never
// onto the rule text on its left (`leftmost`): there the gap is what is left.
void keepClearOfItsRow(QLabel* sign, const std::vector<QLabel*>& cells, int leftmost)
{
    // kGap is the pixel distance kept between the sign's ink and the digit's ink.
    constexpr int kGap = 6;
    const int middle = sign->geometry().center().y();
    const QLabel* first = nullptr;
    int nearest = 0;
    // A cell is a candidate only if it overlaps the sign vertically and reaches past the sign's
    // left edge. Of those, the cell whose middle is vertically nearest wins, and a tie goes to the
    // leftmost.
    for (const QLabel* cell : cells) {
        if (cell->x() + cell->width() <= sign->x() || cell->y() >= sign->y() + sign->height() ||
            cell->y() + cell->height() <= sign->y())
            continue;
        const int distance = std::abs(cell->geometry().center().y() - middle);
        if (!first || distance < nearest || (distance == nearest && cell->x() < first->x())) {
            first = cell;
            nearest = distance;
        }
    }
    // A sign with no candidate cell keeps its designed box untouched.
    if (!first)
        return;
    const int digitLeft = textSpan(first).first;
    const auto [inkLeft, inkRight] = textSpan(sign);
    const int advance = inkRight - inkLeft;
    // The ink's right end is pulled left to kGap before the digit, but never so far that the ink
    // starts left of leftmost. Example: ink 200 to 210, digit at 212, leftmost 150: min(210, 206)
    // = 206 and max(206, 160) = 206. If leftmost were 205, the result would be 215 instead.
    const int right = std::max(std::min(inkRight, digitLeft - kGap), leftmost + advance);
    // The new box is the advance plus one pixel on each side, ending one pixel after the computed
    // right; the sign's top and height are unchanged. With the numbers above, this gives x 195 and
    // width 12.
    sign->setGeometry(right - advance - 1, sign->y(), advance + 2, sign->height());
}

} // namespace

// Builds every control at once. The rule boxes stay empty until Form_Load reads their files.
DecimalRulesWindow::DecimalRulesWindow() : Form<DecimalRulesWindow>(QStringLiteral("Feuille24"), Kind::MdiChild)
{
    setDesignedLayout();
    setCaption(QStringLiteral("Règles plus!"));
    // The controls keep their places: the window never gets smaller than its design.
    setMinimumSize(twips(10275), twips(6465));
    // The window starts at exactly the minimum size that setMinimumSize just fixed.
    resize(minimumSize());

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // The tab control starts 30 twips left of the window's edge. Its height of 6075 twips leaves
    // the strip below free for the close button at 6120.
    SSTab1->setGeometry(twips(-30), 0, twips(10260), twips(6075));
    // Nine tabs in one row.
    SSTab1->setUsesScrollButtons(false);
    QFont tabFont(QStringLiteral("Liberation Sans"));
    tabFont.setPointSizeF(8.25);
    SSTab1->tabBar()->setFont(tabFont);
    // Small padding and no minimum tab width, together with the 8.25-point font, let all nine
    // captions share the single row that disabling the scroll buttons asks for.
    SSTab1->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 5px; min-width: 0; }"));
    const QString captions[] = {QStringLiteral("&Addition"),         QStringLiteral("&Soustraction"),
                                QStringLiteral("&Multipl."),         QStringLiteral("Division (&1)  "),
                                QStringLiteral("Division (&2)  "),   QStringLiteral("Division (&3)  "),
                                QStringLiteral("Division (&4) "),    QStringLiteral("Division (&5)"),
                                QStringLiteral("Divisibilité")};
    std::vector<QWidget*> pages;
    for (int t = 0; t < 9; ++t) {
        // The page is created without a parent, and addTab makes the tab widget its owner.
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("SSTab1_page%1").arg(t + 1));
        SSTab1->addTab(page, captions[t]);
        pages.push_back(page);
    }
    // Only the first seven pages, the example tabs, get a rule box, so txtRegle[k] sits on page k.
    for (int k = 0; k < 7; ++k) {
        auto* box = new QPlainTextEdit(pages[k]);
        box->setObjectName(QStringLiteral("txtRegle(%1)").arg(k));
        // A top of 360 − kTabsHeight puts the box at the page's top edge.
        box->setGeometry(twips(60), twips(360 - kTabsHeight), twips(5040), twips(5655));
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSizeF(8.25);
        box->setFont(font);
        QPalette palette = box->palette();
        // The box's background takes the window colour, so the rule text reads as part of the page
        // rather than as an edit field.
        palette.setColor(QPalette::Base, palette.color(QPalette::Window));
        box->setPalette(palette);
        txtRegle.push_back(box);
        // An edit brings the stored text straight back.
        connect(box, &QPlainTextEdit::textChanged, this, [this, k] { txtRegle_Change(k); });
    }
    // This order matters: buildExamples uses each rule box's right edge as the left limit for the
    // signs, so txtRegle must already be filled.
    buildExamples(pages);
    buildDivisionByTens(pages[7]);
    buildDivisibility(pages[8]);

    cmdClose = new QPushButton(QStringLiteral("&Fermer"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(twips(8730), twips(6120), twips(1500), twips(330));
    connect(cmdClose, &QPushButton::clicked, this, [this] { Unload(); });
}

void DecimalRulesWindow::buildExamples(const std::vector<QWidget*>& pages)
{
    // Maps each tab index to the number used in its example frame's names. Tabs 4, 5 and 6 carry
    // Frame1(7), Frame1(6) and Frame1(5).
    const int frameIndices[] = {0, 1, 2, 3, 7, 6, 5};
    // The sign counter runs across all tabs, so every lblSigne name is unique in the window. Cell
    // numbers restart with each example instead, because each example's cells carry their own
    // array name.
    int sign = 0;
    const std::vector<Example> all = examples();
    for (int t = 0; t < 7; ++t) {
        QWidget* page = pages[t];
        const Example& e = all[t];
        QGroupBox* frame =
            PageFrame(page, QStringLiteral("Frame1(%1)").arg(frameIndices[t]), 5160, 360, 1395, 555);
        Label(frame, QStringLiteral("Label17(%1)").arg(frameIndices[t]), 60, 120, 1275, 375, QStringLiteral("Exemple"),
              Look{kRed, 13.5, true});
        PageLabel(page, QStringLiteral("lblCalculez(%1)").arg(t), e.calculAt.x(), e.calculAt.y(), 4980, 480,
                  QString::fromUtf8(e.calcul), Look{{}, e.textPoints});
        PageLabel(page, QStringLiteral("lblDonc(%1)").arg(t), e.doncAt.x(), e.doncAt.y(), 4980, 480,
                  QString::fromUtf8(e.donc), Look{{}, e.textPoints});
        int cell = 0;
        std::vector<QLabel*> cells;
        for (const Row& row : e.rows) {
            // A row's text is split on single blanks, so "2," stays one cell. Example: "1 1 9 2 2,
            // 8 5 6" gives eight cells, the fifth one reading "2,".
            const QStringList texts = QString::fromLatin1(row.cells).split(QLatin1Char(' '));
            for (int i = 0; i < texts.size(); ++i) {
                // Each cell is named cellArray(n), with n running through all rows of this
                // example. Its top loses kTabsHeight, as in the page helpers.
                QLabel* c = Cell(page, QStringLiteral("%1(%2)").arg(QLatin1String(e.cellArray)).arg(cell++),
                                 row.left + i * row.step, row.top - kTabsHeight, texts[i], row.colour, e.cellSize,
                                 e.cellSize, e.cellPoints);
                c->setFrameStyle(QFrame::NoFrame);
                cells.push_back(c);
                // Only the Label19 example sets a valid background, grey. Every other example's
                // cells stay transparent over the page.
                if (e.cellBackground.isValid()) {
                    c->setAutoFillBackground(true);
                    QPalette palette = c->palette();
                    palette.setColor(QPalette::Window, e.cellBackground);
                    c->setPalette(palette);
                }
            }
        }
        // Each sign is narrowed against all the cells of its own example. Its left limit is two
        // pixels past the right edge of that tab's rule box.
        for (const Sign& s : e.signs)
            keepClearOfItsRow(PageLabel(page, QStringLiteral("lblSigne(%1)").arg(sign++), s.left, s.top, 375, 375,
                                        QString::fromUtf8(s.text), Look{{}, s.points, true, true}),
                              cells, txtRegle[size_t(t)]->geometry().right() + 2);
        int stroke = 0;
        // Lines are named Line<tab+1>_<n>, with n restarting on each tab.
        for (const Stroke& l : e.strokes)
            PageLine(page, QStringLiteral("Line%1_%2").arg(t + 1).arg(stroke++), l.x1, l.y1, l.x2, l.y2,
                     e.strokeColour, l.width);
    }
}

// Lays out three blocks, for 10, 100 and 1000. Each has a bold black title at x 120 and three red
// examples at x 2340, each at its own top.
void DecimalRulesWindow::buildDivisionByTens(QWidget* page)
{
    const Look heading{QColor(0, 0, 0), 12, true};
    const Look example{kRed, 12, true};
    const struct {
        const char* title;
        int top;
        const char* examples[3];
        int exampleTops[3];
    } blocks[] = {{"Division par 10:", 540, {"87564\u00A0÷\u00A010\u00A0=\u00A08756,4", "37,42\u00A0÷\u00A010\u00A0=\u00A03,742", "5,4\u00A0÷\u00A010\u00A0=\u00A00,54"},
                   {540, 840, 1140}},
                  {"Division par 100:", 2400,
                   {"87564\u00A0÷\u00A0100\u00A0=\u00A0875,64", "37,42\u00A0÷\u00A0100\u00A0=\u00A00,3742", "3,742\u00A0÷\u00A0100\u00A0=\u00A00,03742"}, {2400, 2760, 3120}},
                  {"Division par 1000:", 4500,
                   {"87564\u00A0÷\u00A01000\u00A0=\u00A087,564", "76300\u00A0÷\u00A01000\u00A0=\u00A076,300\u00A0=\u00A076,3", "14,532\u00A0÷\u00A01000\u00A0=\u00A00,014532"},
                   {4500, 4860, 5280}}};
    // e numbers the example labels across all three blocks, from 0 to 8.
    int e = 0;
    for (int b = 0; b < 3; ++b) {
        PageLabel(page, QStringLiteral("Label30(%1)").arg(b), 120, blocks[b].top, 2160, 330,
                  QString::fromUtf8(blocks[b].title), heading);
        for (int i = 0; i < 3; ++i)
            PageLabel(page, QStringLiteral("Label31(%1)").arg(e++), 2340, blocks[b].exampleTops[i], 6000, 330,
                      QString::fromUtf8(blocks[b].examples[i]), example);
    }
    // Only division by 10 and by 100 get an explanation, each placed in the gap below its block.
    PageLabel(page, QStringLiteral("Label32(0)"), 120, 1500, 9735, 735,
              QStringLiteral("Quand vous divisez un nombre par 10, vous mettez une virgule après le chiffre à "
                             "l'extrême droite du nombre s'il est entier et vous déplacez la virgule d'une position "
                             "vers la gauche s'il est décimal. S'il n'y a aucun nombre à gauche de la virgule, vous "
                             "ajoutez un 0 comme dans le troisième exemple ci-dessus."));
    PageLabel(page, QStringLiteral("Label32(1)"), 120, 3600, 9915, 675,
              QStringLiteral("Quand vous divisez un nombre par 100, vous mettez une virgule après les deux chiffres "
                             "à l'extrême droite du nombre s'il est entier et vous déplacez la virgule de deux "
                             "positions vers la gauche s'il est décimal. S'il n'y a aucun nombre à gauche de la "
                             "virgule, vous ajoutez des 0 comme dans les deuxième et troisième exemples ci-dessus."));
    // Rule does not shift its top, so kTabsHeight is subtracted here. The two rules separate the
    // three blocks.
    Rule(page, QStringLiteral("Frame2(0)"), 120, 2280 - kTabsHeight, 9855);
    Rule(page, QStringLiteral("Frame2(1)"), 120, 4380 - kTabsHeight, 9855);
}

void DecimalRulesWindow::buildDivisibility(QWidget* page)
{
    // This is the definition frame. The label inside it takes coordinates from the frame's corner,
    // so it uses Label rather than PageLabel.
    QGroupBox* definition = PageFrame(page, QStringLiteral("Frame3"), 60, 360, 10035, 1170);
    Label(definition, QStringLiteral("Label33"), 15, 270, 9870, 975,
          QStringLiteral("On dit qu'un nombre entier x est divisible par un nombre naturel a si la division de x "
                         "par a est sans reste, c'est-à-dire que la division de x par a donne un reste\u00A0=\u00A00. Par "
                         "exemple, 32 est divisible par 4, car 32\u00A0÷\u00A04\u00A0=\u00A08 avec un reste\u00A0=\u00A00. Autrement dit, "
                         "32\u00A0mod\u00A04\u00A0=\u00A00."),
          Look{QColor(0, 128, 0), 9.75, true, true});
    // The criteria frame's title is set to bold 12 points through its font and drawn in purple
    // through the style sheet.
    QGroupBox* criteria = PageFrame(page, QStringLiteral("Frame4"), 60, 1590, 10035, 4380,
                                    QStringLiteral("Critères de divisibilité"));
    QFont titleFont(QStringLiteral("Liberation Sans"));
    titleFont.setPointSizeF(12);
    titleFont.setBold(true);
    criteria->setFont(titleFont);
    criteria->setStyleSheet(QStringLiteral("QGroupBox { color: rgb(128, 0, 128); }"));
    const struct {
        int top;
        const char* heading;
        const char* text;
    } rows[] = {
        {480, "Divisibilité par 2:",
         "Un entier est divisible par 2 s'il se termine par un chiffre multiple de 2, c'est-à-dire 0, 2, 4, 6 ou 8. "
         "Par exemple 7\u00A0934 est divisible par 2, car il se termine par le chiffre 4, 6\u00A0587 n'est pas divisible par "
         "2, car il se termine par 7."},
        {1200, "Divisibilité par 3:",
         "Un entier est divisible par 3 si la somme de ses chiffres est un multiple de 3. Par exemple 2\u00A0934 est "
         "divisible par 3, car 2\u00A0+\u00A09\u00A0+\u00A03\u00A0+\u00A04\u00A0=\u00A018 est un multiple de 3, tandis que 574 n'est pas divisible "
         "par 3, car 5\u00A0+\u00A07\u00A0+\u00A04\u00A0=\u00A016 n'est pas un multiple de 3."},
        {2190, "Divisibilité par 5:",
         "Un entier est divisible par 5 s'il se termine par un chiffre multiple de 5, c'est-à-dire 0 ou 5. Par exemple "
         "2\u00A0935 est divisible par 5, car il se termine par 5, 6\u00A0354 n'est pas divisible par 5, car il ne se termine "
         "pas par un 5."},
        {2955, "Divisibilité par 6:",
         "Un entier est divisible par 6, s'il est divisible à la fois par 2 et 3. Par exemple, 3\u00A0618 est divisible "
         "par 6, car il est divisible à la fois par 2 et 3, 4\u00A0563 n'est pas divisible par 6, car il n'est pas "
         "divisible par 2."},
        {3765, "Divisibilité par 10:",
         "Un entier est divisible par 10, s'il se termine par 0. Par exemple, 3\u00A0610 est divisible par 10, car il se "
         "termine par 0, tandis que 756 n'est pas divisible par 10, car il ne se termine pas par un 0."},
    };
    // Each criterion gets a purple heading at x 60 and its text at x 1440, both relative to the
    // criteria frame and at the row's top.
    for (int k = 0; k < 5; ++k) {
        Label(criteria, QStringLiteral("Label34(%1)").arg(k), 60, rows[k].top, 1380, 300,
              QString::fromUtf8(rows[k].heading), Look{QColor(128, 0, 128), 8, true});
        Label(criteria, QStringLiteral("Label35(%1)").arg(k), 1440, rows[k].top, 8500, 720,
              QString::fromUtf8(rows[k].text));
    }
    // Each rule lies between two rows' tops. Example: 1020 falls between the rows at 480 and 1200.
    const int ruleTops[] = {1020, 1965, 2775, 3585};
    for (int k = 0; k < 4; ++k)
        Rule(criteria, QStringLiteral("Frame5(%1)").arg(k), 60, ruleTops[k], 9915);
}

void DecimalRulesWindow::txtRegle_Change(int index)
{
    // Only indices 0 to 6 have a box, and any other index returns at once without reading a file.
    if (index < 0 || index >= 7)
        return;
    try {
        // The stored rule is read again on every call, so the file, not the box, holds the text. A
        // failed read throws a vb::Error, which is handled below.
        QString text = rule_texts::ReadRuleText(rule_texts::RulePlusFile(index));
        // Comparing after this replacement lets a file with \r\n line ends match the box's text.
        // When setPlainText does run, it emits textChanged, which re-enters this method; that
        // second call finds the texts equal and goes no further.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); // as the box holds its lines
        // Putting the same text again raises nothing: an edit is undone once.
        if (platform::PlainTextOf(*txtRegle[index]->document()) != text)
            txtRegle[index]->setPlainText(text);
    } catch (const vb::Error& error) {
        // Error 76 gets the short "Chemin introuvable." message. Any other error shows its number
        // and description on lines separated by carriage returns. In either case the box keeps
        // whatever it held.
        if (error.number() == 76)
            MsgBox(QStringLiteral("Chemin introuvable."), MsgBox::Exclamation);
        else
            MsgBox(QStringLiteral("Impossible d'ouvrir la règle.") + QChar(13) + QStringLiteral("Erreur N° ") +
                       QString::number(error.number()) + QChar(13) + QStringLiteral("Description: ") +
                       error.description(),
                   MsgBox::Exclamation);
    }
}

void DecimalRulesWindow::Form_Load()
{
    // The busy cursor stays up for the whole of the resizing and the reading of the rule files.
    BusyCursor busy;
    // When the window is shown as an MDI child, its frame is shrunk to its minimum size hint
    // before centring.
    if (QMdiSubWindow* frame = subWindow())
        frame->resize(frame->minimumSizeHint());
    CenterForm(*this);
    // Fills each rule box from its file. A failing file does not stop the loop, since
    // txtRegle_Change shows its own message and returns.
    for (int k = 0; k <= 7; ++k)
        txtRegle_Change(k);
}
