// One demonstration of a written operation: posed from operands the checks
// accepted, then advanced one step of the written method per press. Every
// posing makes a new Demonstration, so nothing of an interrupted one carries
// over. Each call returns the whole figure as the page must draw it.
#pragma once

#include "learning/logic/demonstrator_check.h"
#include "learning/logic/demonstrator_figure.h"

#include <QString>
#include <QVector>

#include <array>

namespace calvorin::demonstrator {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};
// The figure's colours are read by the pupil digit by digit: every digit
// stands at least 4.5 : 1 against its ground (3 : 1 from 14 bold points).
inline constexpr Rgb kGreen{0, 128, 0};
inline constexpr Rgb kNavy{0, 0, 128};
inline constexpr Rgb kBlue{0, 0, 255};
// The ground of the column worked on: a light green, under which black digits
// read at 12 : 1 and the blue of a compensated digit at 5 : 1.
inline constexpr Rgb kColumnGreen{120, 220, 120};
// The "violet" of the digits a multiplication works on (the texts' word for
// magenta), dark enough for the operand rows' 13.5 points on white (5.2 : 1).
inline constexpr Rgb kViolet{192, 0, 192};

struct Cell {
    QString text;
    Rgb fore = kBlack;
    Rgb back = kWhite;
};

// A single label that moves: the carry of an addition, the 1 of a subtraction.
struct Mark {
    QString text;
    bool shown = false;
    double left = 0;
    double top = 0;
};

// A label the steps place at run time: the long division's product and
// remainder rows, the power's staircase.
struct PlacedCell {
    QString text;
    bool shown = false;
    Rgb fore = kBlack;
    Rgb back = kWhite;
    int column = 0; // division: the dividend column it stands under (-1, -2 past the units)
    figure::Rect place;
};

// A horizontal rule of the division, drawn from x1 to x2 at y.
struct RuleLine {
    bool shown = false;
    double x1 = 0;
    double x2 = 0;
    double y = 0;
};

// Background of the first partial dividend's digits (a light red, under which
// the black digits read at 6.5 : 1) and of each remainder row.
inline constexpr Rgb kPartialDividendBack{255, 80, 80};
Rgb RemainderRowColour(int row);
// The digits on a remainder row: black, white on the dark blue of the second.
Rgb RemainderRowInk(int row);

// Cells of the quotient row, which runs from left to right.
inline constexpr int kQuotientCells = 9;

// Which parts of the figure the operation shows.
struct Visibility {
    bool digit1 = false;
    bool digit2 = false;
    bool divisor = false;
    bool result = false;
    int partialLines = 0; // partial-product lines shown
    bool productSum = false;
    bool quotient = false;
    bool sign = false;
    bool equal = false;
    bool equalProduct = false;
    bool firstLabel = false; // the label left of the first operand
    bool tallLabel = false;  // the label left of the partial-product lines
    bool rule = false;       // under the operands
    bool productRule = false;
    bool bracket = false;    // the division's upright and the rule under the divisor
    bool powerRow = false;
    bool concatenation = false; // the three text boxes and the "&"
};

// The figure and texts after the posing or after a press.
struct Snapshot {
    Operation operation = Operation::None;
    QVector<Cell> top = QVector<Cell>(kOperandCells);    // element 0 = units
    QVector<Cell> bottom = QVector<Cell>(kOperandCells);
    QVector<Cell> result = QVector<Cell>(kOperandCells);
    Visibility shown;
    figure::ProductLayout productLayout; // a multiplication's lines and marks
    QString sign; // the multiplication's "´" is drawn in the Symbol font
    bool signInSymbolFont = false;
    QVector<Cell> divisor = QVector<Cell>(kOperandCells);
    // the three partial-product lines of a multiplication, element 0 = units
    QVector<QVector<Cell>> partial = QVector<QVector<Cell>>(3, QVector<Cell>(kOperandCells + 1));
    QVector<Cell> productSum = QVector<Cell>(kOperandCells + 1); // the sum of the lines
    bool productSumPhase = false; // the digit products are done
    QString divisionMode; // "DIVISION_DECIMALE", "DIVISION_ENTIERE", "MODULO"
    QVector<Cell> powerRow; // the first row of a power: b ´ b ´ … b
    QStringList concatenation = QStringList(3, QString()); // first text, second, result
    Mark carry;  // the addition's carry label
    Mark marker; // the subtraction's compensation marker
    QString explanation;
    Rgb explanationColour = kGreen;
    bool explanationColourKept = false; // the box keeps the colour it had
    QString remark;
    Rgb remarkColour = kGreen;
    bool remarkShown = false;
    QString notice; // shown once at the posing of a reversed subtraction
    bool finished = false;   // the demonstration has ended with this press
    bool emptyBoxes = false; // the operand boxes are emptied
    // The long division: the quotient (element 0 leftmost; a cell is shown
    // when it has a text), the product and remainder rows and their rules
    // (element i holds the digit of weight 10^i; element p of a remainder
    // row holds the digit the next cycle brings down beside it, p being that
    // digit's position in the dividend). They are hidden again at the
    // conclusion, when divisionFinished is set; the quotient stays.
    QVector<Cell> quotient = QVector<Cell>(kQuotientCells);
    QVector<QVector<PlacedCell>> productRows =
        QVector<QVector<PlacedCell>>(figure::kWorkRows, QVector<PlacedCell>(figure::kWorkCells));
    QVector<QVector<PlacedCell>> remainderRows =
        QVector<QVector<PlacedCell>>(figure::kWorkRows, QVector<PlacedCell>(figure::kWorkCells));
    QVector<RuleLine> divisionRules = QVector<RuleLine>(figure::kWorkRows);
    bool divisionFinished = false;
    // The power's staircase with its places: row 0 as posed, row k written by
    // press k; then the conclusion line and its raised exponent (empty: hidden).
    QVector<QVector<PlacedCell>> powerRows =
        QVector<QVector<PlacedCell>>(figure::kPowerRows, QVector<PlacedCell>(figure::kPowerCells));
    QString powerConclusion;
    QString powerExponent;
    // New operands are proposed at the end: kind 2 numbers, kind 3 strings.
    int proposalKind = 0;
    QString proposalSign;
};

// The places a demonstration leaves behind for the next one: the carry
// label moves from where the previous addition put it.
struct CarriedPlaces {
    double carryLeft = 4875;
};

class Demonstration {
public:
    // Poses an operation the checks accepted; each press works one step of
    // its written method.
    Demonstration(Operation operation, const LaidOperands& laid, CarriedPlaces places = {});

    const Snapshot& posed() const { return m_posed; }
    // One press of "Prochaine étape".
    Snapshot press();
    // The same press without copying the figure: the reference stays valid
    // until the next press (for callers that run many demonstrations).
    const Snapshot& advance();
    // The figure as the last press (or the posing) left it.
    const Snapshot& current() const { return m_snapshot; }
    bool finished() const { return m_snapshot.finished; }
    int columnCount() const { return m_columns; }
    CarriedPlaces placesLeft() const { return {m_snapshot.carry.left}; }

private:
    void poseAddSubtract(const CarriedPlaces& places);
    void poseOther();
    void concatenate();
    void multiplyDigits(int i, int j);
    void endMultiplication(int i, int j);
    void addPartialProducts(int k);
    void prepare();
    void addColumn(int c);
    void subtractColumn(int c);
    void finish(int c);
    bool isCommaColumn(int c) const;
    void divisionStep();
    void bringDown();
    void quotientDigit();
    void divisionMultiply();
    void divisionSubtract();
    void endOfCycle();
    void endDivision(const QString& text);
    void powerStep(int k);
    QString joinedResult(int from) const;

    Operation m_operation;
    LaidOperands m_laid;
    bool m_reversed = false;
    int m_columns = 0;
    int m_step = 0;
    int m_concatStep = 0;
    int m_multiplierIndex = 0;
    int m_multiplicandIndex = 0;
    std::array<std::array<int, 11>, 11> m_productCarries{};
    int m_sumColumn = 0;
    int m_sumCarry = 0;
    std::array<int, 11> m_carries{};
    // the long division's ring of phases, one per press
    enum class DivisionPhase { BringDown, QuotientDigit, Multiply, Subtract, EndOfCycle };
    DivisionPhase m_phase = DivisionPhase::BringDown;
    int m_divisionRow = 0;
    int m_dividendPosition = 0;
    QString m_partialDividend;
    QString m_quotientDigit;
    qint64 m_divisionProduct = 0;
    qint64 m_divisionRemainder = 0;
    int m_quotientColumn = 0;
    bool m_quotientCommaPending = false;
    int m_powerStep = 0;
    Snapshot m_snapshot;
    Snapshot m_posed;
};

// Whether the value of the first number text ("," as decimal mark, at most
// two decimals) is below that of the second.
bool LessThan(const QString& first, const QString& second);
// A written result made plain: "06,20" -> "6,2", "1,0" -> "1", "000" -> "0".
QString PlainNumber(const QString& digits);

// A press of "Prochaine étape" with no operation chosen.
inline const QString kChooseOperationFirst = QStringLiteral("Choisissez d'abord une opération!");
// What that press gives: the message (exclamation, the program's title), the
// end of the steps, and no proposal of new operands.
Snapshot NoOperationPress();

// What a refused or answered "Commencer" leaves on the tab: the operands the
// press laid, black on white in the two operand rows (hidden when none was
// laid), and nothing of any earlier figure: no sign, result, partial products,
// quotient, work rows, staircase, marks, rules or texts. The explanation box
// keeps its colour.
Snapshot RefusedFigure(const LaidOperands& laid);

} // namespace calvorin::demonstrator
