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
inline constexpr Rgb kGreen{0, 128, 0};
inline constexpr Rgb kNavy{0, 0, 128};
inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kViolet{255, 0, 255};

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
    // Poses an operation the checks accepted. Presses work additions,
    // subtractions and concatenations.
    Demonstration(Operation operation, const LaidOperands& laid, CarriedPlaces places = {});

    const Snapshot& posed() const { return m_posed; }
    // One press of "Prochaine étape".
    Snapshot press();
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

} // namespace calvorin::demonstrator
