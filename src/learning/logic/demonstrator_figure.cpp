/*
 * Computes every place of the demonstrator figure in twips from a few fixed anchors. Leftward rows
 * step kColumnStep per column from their units anchor, while the quotient and power rows step
 * rightwards. The long division's rows chain downward, each product row under the remainder row
 * above it. Explanation-box and remark places are derived from these cells per operation, and
 * MultiplicationLayout grows its marks from one line to three.
 */
#include "learning/logic/demonstrator_figure.h"

namespace calvorin::demonstrator::figure {

namespace {

struct RowAnchor {
    double left;
    double top;
};

// Each row's units cell, top-left; the {0, 0} fallback is reached only by a value outside the
// enum.
RowAnchor anchor(Row row)
{
    switch (row) {
    case Row::Digit1: return {4920, 720};
    case Row::Digit2: return {4920, 1140};
    case Row::Result: return {4920, 1770};
    case Row::Partial1: return {5235, 1770};
    case Row::Partial2: return {5235, 2190};
    case Row::Partial3: return {5235, 2610};
    case Row::ProductSum: return {4920, 3330};
    case Row::Divisor: return {7860, 720};
    }
    return {0, 0};
}

} // namespace

// Labels are 330 wide but columns step 315, so neighbours overlap by 15; Digit1 with k = 2 gives
// left 4920 - 630 = 4290.
Rect cell(Row row, int k)
{
    const RowAnchor a = anchor(row);
    return {a.left - kColumnStep * k, a.top, kDigitWidth, kDigitHeight};
}

// Runs rightwards from 5655: k = 1 gives left 5970.
Rect quotientCell(int k)
{
    return {5655 + kColumnStep * k, 1350, kDigitWidth, kDigitHeight};
}

Rect explanationBoxDesigned()
{
    return {6750, 1350, 3765, 5520};
}

Rect remarkDesigned()
{
    return {2295, 3855, 2955, 1005};
}

Rect concatenationBox(int k)
{
    switch (k) {
    case 0: return {2295, 480, 2325, 390};
    case 1: return {5130, 480, 2325, 390};
    default: return {2295, 930, 5160, 390};
    }
}

Rect tallLabel()
{
    return {2295, 1770, 435, 1275};
}

std::optional<ExplanationPlace> PlaceExplanationBox(Operation operation)
{
    switch (operation) {
    case Operation::Addition:
    case Operation::Subtraction:
    case Operation::Multiplication: {
        const Rect first = cell(Row::Digit1, 0);
        // Beside the first operand's units: left 4920 + 330 + 100 = 5350, top 720.
        return ExplanationPlace{first.left + first.width + 100, first.top, 12};
    }
    case Operation::DecimalDivision:
    case Operation::IntegerDivision:
    case Operation::Modulo: {
        const Rect q = quotientCell(0);
        // Under the first quotient cell: left 5655 + 330 = 5985, top 1350 + 435 + 30 = 1815.
        return ExplanationPlace{q.left + q.width, q.top + q.height + 30, 12};
    }
    case Operation::Power: {
        // right of the widest staircase, so that no digit of it is covered
        const Rect last = powerCell(10);
        // Cell 10 starts at 2295 + 4500 = 6795, so the box goes at 6795 + 450 + 100 = 7345, level
        // with the divisor at 720.
        return ExplanationPlace{last.left + last.width + 100, cell(Row::Divisor, 0).top, 12};
    }
    case Operation::Concatenation: {
        const Rect result = concatenationBox(2);
        return ExplanationPlace{concatenationBox(0).left, result.top + result.height + 200, 12};
    }
    case Operation::None:
        break;
    }
    return std::nullopt;
}

RemarkPlace PlaceRemark(Operation operation, double resultTop, double productSumTop)
{
    switch (operation) {
    case Operation::Addition:
    case Operation::Subtraction:
        return {RemarkPlace::Kind::Moved, tallLabel().left, resultTop + 1.1 * kDigitHeight};
    case Operation::Multiplication:
        return {RemarkPlace::Kind::Moved, tallLabel().left, productSumTop + 1.1 * kDigitHeight};
    case Operation::DecimalDivision:
    case Operation::IntegerDivision:
    case Operation::Modulo:
    case Operation::Power:
        return {RemarkPlace::Kind::Hidden, 0, 0};
    case Operation::Concatenation:
    case Operation::None:
        break;
    }
    // Concatenation and None get the default, Kind::Unchanged.
    return {};
}

Rect partialCell(int line, int k)
{
    const Rect place = cell(Row::Result, k);
    return {place.left, place.top + (line - 1) * place.height, place.width, place.height};
}

Rect powerCell(int i)
{
    // the row starts at the label left of the first operand, one cell width apart
    return {2295 + kPowerCellWidth * i, 720, kPowerCellWidth, kPowerCellHeight};
}

Rect powerConclusion()
{
    const Rect first = powerCell(0);
    const Rect last = powerCell(10);
    // Spans cells 0 to 10: width 6795 + 450 - 2295 = 4950.
    return {first.left, 4380, last.left + last.width - first.left, 465};
}

double dividendColumnLeft(int j)
{
    const Rect units = cell(Row::Digit1, 0);
    // Right of the units each column adds one label width: j = -1 gives 4920 + 330 = 5250.
    return j >= 0 ? cell(Row::Digit1, j).left : units.left - j * units.width;
}

double productRowTop(int k)
{
    // Recurses through remainderRowTop: row 0 has top 720 + 435 = 1155, remainder row 0 has 1155 +
    // 396 = 1551, and product row 1 has 1551 + 390 = 1941.
    if (k <= 0) {
        const Rect units = cell(Row::Digit1, 0);
        return units.top + units.height;
    }
    return remainderRowTop(k - 1) + kRemainderHeight;
}

double divisionRuleY(int k)
{
    return productRowTop(k) + 1.1 * kProductHeight;
}

double remainderRowTop(int k)
{
    return productRowTop(k) + 1.2 * kProductHeight;
}

Rect powerStairCell(int row, int i)
{
    const Rect first = powerCell(0);
    const double w = first.width;
    double top = first.top;
    // Row 2 has top 720 + 2 × 585 = 1890.
    for (int k = 1; k <= row; ++k)
        top += 1.5 * first.height;
    if (row == 0)
        return {first.left + i * w, top, w, first.height};
    if (i == 0)
        return {first.left + row * w, top, (row + 1) * w, first.height};
    // Row 2, element 1 stands under column 5: left 2295 + 2250 = 4545.
    return {first.left + (2 * row + i) * w, top, w, first.height};
}

// Fills the one-line layout, then overwrites it for n ≥ 2 and again for n ≥ 3. Any n above 3 gets
// three lines, and n ≤ 1 keeps the sum and rule hidden. For n = 2, sumTop is 1770 + 957 = 2727.
ProductLayout MultiplicationLayout(int n)
{
    const double h0 = cell(Row::Result, 0).height;
    const double t = cell(Row::Result, 0).top;
    ProductLayout layout;
    layout.tallLabelTop = partialCell(1, 7).top;
    // layout 1
    layout.lines = 1;
    layout.tallLabelHeight = 0;
    layout.ruleY = partialCell(1, 0).top + 1.05 * h0;
    layout.ruleShown = false;
    layout.equalTop = partialCell(1, 0).top;
    layout.equalHeight = h0;
    if (n >= 2) {
        layout.lines = 2;
        layout.sumShown = true;
        layout.sumMoved = true;
        layout.sumTop = t + 2.2 * h0;
        layout.tallLabelHeight = h0 + h0 - 5;
        layout.ruleY = partialCell(2, 0).top + 1.05 * h0;
        layout.ruleShown = true;
        layout.equalTop = layout.sumTop;
        layout.equalHeight = h0;
    }
    if (n >= 3) {
        layout.lines = 3;
        layout.sumTop = t + 3.2 * h0;
        layout.tallLabelHeight = 3 * h0;
        layout.ruleY = partialCell(3, 0).top + 1.05 * h0;
        layout.equalTop = layout.sumTop;
        layout.equalHeight = h0 - 5;
    }
    return layout;
}

} // namespace calvorin::demonstrator::figure
