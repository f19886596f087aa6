// How the viewer lays the last operation out as a pupil writes it on paper:
// the column figure (addition, subtraction, multiplication), the division
// figure (division, integer division, modulo), the power figure, or, for the
// concatenation, the heading alone. Plain values: the viewer window copies
// them into its cells.
#pragma once

#include "operation_calculator/logic/operations.h"

#include <QString>
#include <array>

namespace written_sum {

// What the figure is made from: the operation of the accepted calculation,
// its two operand texts, the result text shown by the calculator (the
// concatenation's between double quotes), the remainder of the last division
// and the decimal separator the boxes use ("," or ".").
// The ink of a division cell: the figure asked for is red, the other black.
enum class Ink { Black, Red };

struct Input {
    int operation = 0;
    QString operande1;
    QString operande2;
    QString result;
    qint64 remainder = 0;
    QString separator = QStringLiteral(",");
};

// Design positions the figure moves relative to, in twips.
constexpr int kBarLeft = 4200;         // left end of the result bar `Ligne`
constexpr int kBarRight = 7140;
constexpr int kBarY = 2925;
constexpr int kEqualLeft = 3780;       // "=" left of the result row, `lblEgal`
constexpr int kEqualTop = 3000;

// The cells and labels of the viewer's figure. Element 0 of every row is its
// units cell, the rightmost one.
struct Layout {
    QString title;                              // `lblOperationTitle`
    QString configuration;                      // which column arrangement was used ("" when none)

    // Column figure: 0-3 first operand, 4-7 second operand, 8-14 result (red).
    std::array<QString, 15> cellule;
    std::array<bool, 15> celluleVisible{};
    QString sign;                               // `lblOperation`: "+", "-", "×"; "" for the others
    bool signVisible = false;
    bool barVisible = false;                    // `Ligne`
    int barLeft = kBarLeft;                     // twips; the right end stays at kBarRight
    bool equalVisible = false;                  // `lblEgal`
    int equalLeft = kEqualLeft;

    // Division figure: dividend, divisor, quotient, remainder.
    std::array<QString, 4> dividend;            // `txtCellule1`
    std::array<QString, 4> divisor;             // `txtCellule2`
    std::array<QString, 4> quotient;            // `txtCellule3`
    std::array<QString, 4> remainder;           // `txtCellule4`
    bool divisionVisible = false;               // the 16 cells, `Ligne1`, `Ligne2`
    Ink quotientColor = Ink::Red;
    Ink remainderColor = Ink::Black;

    // Power figure.
    bool powerVisible = false;                  // `lblBase`, `lblExposant`, `lblEgal1`, `lblExponentiation`
    QString base;
    QString exponent;
    QString power;

    // What the viewer's timer blinks.
    bool blinkActive = false;                   // `ClignotementActif`: a figure is shown
    bool blinkResult = false;                   // `ClignoterResultat`
    bool blinkOperands = false;                 // `ClignoterOperandes`
    bool blinkExponent = false;                 // `ClignoterExposant`
};

// The heading of the operation ("Addition:", ..., "Concaténation:"); "" when
// the operation is not one of the eight.
QString Title(int operation);

// The last separator of `text` (1-based), 0 when there is none.
int FindCommaBackward(const QString& text, const QString& separator);

// Lays the operation out. A figure is shown only when its texts fit its
// cells: the column figure when the operands are at most four columns wide
// (integer part plus separator and decimals), one of its arrangements holds
// and the result has at most seven characters; the division figure when
// result and operands have at most four characters; the power figure when
// the exponent has at most three and the base at most eight.
Layout LayOut(const Input& in);

// The cells the timer blinks, from the laid-out operation and the length of
// its result text.
struct BlinkPlan {
    int operation = 0;
    int resultCells = 0;    // result cells 8 .. 7 + resultCells of the column figure
    bool quotientRow = false;
    bool remainderRow = false;
    bool powerLabel = false;
};
BlinkPlan PlanBlink(int operation, int resultLength);

} // namespace written_sum
