// The demonstrator's figure as pure geometry, in twips within the tab page:
// the designed places of its rows and marks, the columns of a row, and where
// the explanation box and the remark go for each operation. No other code of
// the demonstrator knows twips.
#pragma once

#include "learning/logic/demonstrator_check.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace calvorin::demonstrator::figure {

struct Rect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool operator==(const Rect&) const = default;
};

// Columns of every digit row lie this far apart; a digit label is wider.
inline constexpr double kColumnStep = 315;
inline constexpr double kDigitWidth = 330;
inline constexpr double kDigitHeight = 435;

// The rows whose element 0 is the units column and whose elements run leftwards.
enum class Row {
    Digit1,          // first operand
    Digit2,          // second operand
    Result,          // result of an addition or subtraction
    Partial1,        // first partial-product line
    Partial2,
    Partial3,
    ProductSum,      // sum of the partial products
    Divisor,
};

// Designed place of element k of a leftward row.
Rect cell(Row row, int k);
// Designed place of element k of the quotient row, which runs rightwards.
Rect quotientCell(int k);

// Designed places of the single marks the explanation box and remark follow.
Rect explanationBoxDesigned(); // 6750, 1350, 3765 × 5520
Rect remarkDesigned();         // 2295, 3855, 2955 × 1005
Rect concatenationBox(int k);  // the first text, the second, the result
Rect tallLabel();              // the label left of the partial-product lines

// Where the explanation box goes for the operation; nothing for no operation.
struct ExplanationPlace {
    double left = 0;
    double top = 0;
    int fontSize = 12;
};
std::optional<ExplanationPlace> PlaceExplanationBox(Operation operation);

// What becomes of the remark: moved and shown, hidden, or left as it is.
struct RemarkPlace {
    enum class Kind { Moved, Hidden, Unchanged } kind = Kind::Unchanged;
    double left = 0;
    double top = 0; // may hold a fraction: 1.1 label heights under a row
};
RemarkPlace PlaceRemark(Operation operation, double resultTop = cell(Row::Result, 0).top,
                        double productSumTop = cell(Row::ProductSum, 0).top);

// Where a posed multiplication puts its partial-product lines (1 to 3) and the
// marks around them, for a multiplier of n digits (1 to 3).
struct ProductLayout {
    int lines = 1;               // partial-product lines shown
    bool sumShown = false;       // the row of the sum of the partial products
    double sumTop = 0;           // its top, when this layout moves it
    bool sumMoved = false;
    double tallLabelTop = 0;     // the label left of the lines
    double tallLabelHeight = 0;
    double ruleY = 0;            // the rule above the sum
    bool ruleShown = false;
    double equalTop = 0;         // the "=" before the sum
    double equalHeight = 0;
};
ProductLayout MultiplicationLayout(int n);
// Place of element k of partial-product line (1 to 3) once a product is posed.
Rect partialCell(int line, int k);
// The power's cells stand side by side and are wider than a digit column:
// each holds a two-digit base, and element 0 of row k holds the 2(k + 1)
// digits of its power in k + 1 cells, so a cell must hold two bold digits of
// the staircase's 15 points.
inline constexpr double kPowerCellWidth = 450;
inline constexpr double kPowerCellHeight = 390;
// Place of element i of the first row of a power.
Rect powerCell(int i);
// The conclusion line of a power, under the staircase and as wide as its
// longest first row (exponent 6: eleven cells).
Rect powerConclusion();

// The long division's work under the dividend. Column j of the dividend is
// element j of the first operand row; the columns right of the units (j < 0,
// the zeros a decimal division appends) go on one label width each.
inline constexpr double kProductWidth = 330;
inline constexpr double kProductHeight = 330;
inline constexpr double kRemainderWidth = 330;
inline constexpr double kRemainderHeight = 390;
inline constexpr int kWorkRows = 8;  // product rows and remainder rows
inline constexpr int kWorkCells = 9; // elements of each
double dividendColumnLeft(int j);
// Tops of product row k, of the rule under it and of remainder row k: each
// product row stands right under the remainder row above it.
double productRowTop(int k);
double divisionRuleY(int k);
double remainderRowTop(int k);

// The power's staircase: row 0 is b ´ b ´ … b, row k (1 to 5) lies 1.5 label
// heights under row k - 1, its element 0 (the power) spans k + 1 widths from
// column k, its other elements stand under element 2k + i of row 0.
inline constexpr int kPowerRows = 6;
inline constexpr int kPowerCells = 12;
Rect powerStairCell(int row, int i);

} // namespace calvorin::demonstrator::figure
