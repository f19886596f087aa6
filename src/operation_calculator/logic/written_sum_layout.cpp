#include "operation_calculator/logic/written_sum_layout.h"

#include "core/vb.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace written_sum {

QString Title(int operation)
{
    switch (operation) {
    case Addition: return QStringLiteral("Addition:");
    case Subtraction: return QStringLiteral("Soustraction:");
    case Multiplication: return QStringLiteral("Multiplication:");
    case Division: return QStringLiteral("Division:");
    case IntegerDivision: return QStringLiteral("Division entière:");
    case Modulo: return QStringLiteral("Modulo (reste de la division):");
    case Power: return QStringLiteral("Exponentiation:");
    case Concatenation: return QStringLiteral("Concaténation:");
    default: return QString();
    }
}

int FindCommaBackward(const QString& text, const QString& separator)
{
    if (separator.isEmpty())
        return 0;
    return text.lastIndexOf(separator) + 1;
}

namespace {

// Writes `text` right-aligned into the row of `cells` that runs from element
// `rowFirst` to `rowLast`, its last character at element `offset`. Characters
// that would leave the row are dropped: that only happens for texts too long
// for a figure that is then hidden anyway.
template <std::size_t N>
void place(std::array<QString, N>& cells, const QString& text, int offset, int rowFirst, int rowLast)
{
    for (int i = 0; i < text.size(); ++i) {
        const int element = offset + i;
        if (element >= rowFirst && element <= rowLast)
            cells[element] = text.at(text.size() - 1 - i);
    }
}

template <std::size_t N>
void placeRightAligned(std::array<QString, N>& cells, const QString& text)
{
    place(cells, text, 0, 0, int(N) - 1);
}

// A number text written with the boxes' separator, read in any locale.
bool readNumber(const QString& text, const QString& separator, double& x)
{
    QString plain = text.trimmed();
    if (!separator.isEmpty() && separator != QLatin1String("."))
        plain.replace(separator, QStringLiteral("."));
    bool ok = false;
    x = QLocale::c().toDouble(plain, &ok);
    return ok;
}

struct OperandShape {
    int length = 0;
    int comma = 0;      // 1-based position of the last separator, 0 without one
    bool hasComma = false;
    int integerLength = 0;
    int fractionLength = 0; // the separator and the digits after it
};

OperandShape shapeOf(const QString& text, const QString& separator)
{
    OperandShape s;
    s.length = int(text.size());
    s.comma = FindCommaBackward(text, separator);
    s.hasComma = s.comma > 0;
    s.integerLength = s.hasComma ? s.comma - 1 : s.length;
    s.fractionLength = s.length - s.integerLength;
    return s;
}

void layOutColumn(const Input& in, Layout& out)
{
    const OperandShape a = shapeOf(in.operande1, in.separator);
    const OperandShape b = shapeOf(in.operande2, in.separator);
    const int width = std::max(a.integerLength, b.integerLength) + std::max(a.fractionLength, b.fractionLength);
    const int resultLength = int(in.result.size());
    const bool r7 = resultLength <= 7;
    const bool product = in.operation == Multiplication && r7 && a.length <= 4 && b.length <= 4;

    // The arrangements the figure knows, in the order they are tried: each
    // puts the separators of both operands in one column (the product is
    // right-aligned whatever its separators).
    struct Arrangement { const char* name; bool holds; int offset1; int offset2; };
    const bool plainHolds = r7 && !a.hasComma && !b.hasComma && in.operation != Multiplication;
    int bsame1 = -1, bsame2 = -1;
    if (a.length == b.length) { bsame1 = 0; bsame2 = 4; }
    else if (a.length == 4 && b.length == 3) { bsame1 = 0; bsame2 = 5; }
    else if (a.length == 3 && b.length == 4) { bsame1 = 1; bsame2 = 4; }
    // A short operand above (or under) one with its separator in position 2: a
    // single character goes into the column of the other's units.
    const int a22 = a.length == 1 ? b.fractionLength : (a.length == 2 ? 2 : -1);
    const int b12 = b.length == 1 ? a.fractionLength + 4 : (b.length == 2 ? 6 : -1);
    const Arrangement arrangements[] = {
        {plainHolds ? "plain" : "product", plainHolds || product, 0, 4},
        {"A2-3", !a.hasComma && b.hasComma && b.comma == 3, 2, 4},
        {"A1-3", a.hasComma && !b.hasComma && a.comma == 3, 0, 6},
        {"A2-2", !a.hasComma && b.hasComma && b.comma == 2, a22, 4},
        {"A1-2", a.hasComma && !b.hasComma && a.comma == 2, 0, b12},
        {"B32", a.hasComma && b.hasComma && a.comma == 3 && b.comma == 2, 0, 4},
        {"B23", a.hasComma && b.hasComma && a.comma == 2 && b.comma == 3, 0, 4},
        {"Bsame", a.hasComma && b.hasComma && a.comma == b.comma, bsame1, bsame2},
    };

    bool any = false;
    for (const Arrangement& arrangement : arrangements) {
        if (!arrangement.holds)
            continue;
        any = true;
        out.configuration = QString::fromLatin1(arrangement.name);
        if (arrangement.offset1 >= 0)
            place(out.cellule, in.operande1, arrangement.offset1, 0, 3);
        if (arrangement.offset2 >= 0)
            place(out.cellule, in.operande2, arrangement.offset2, 4, 7);
        break;
    }

    // The result must fit its row as well: cut at the left, 0,056088 would
    // read ",056088", a number the calculation never gave.
    const bool fits = width <= 4 && any && r7;
    out.blinkActive = fits;
    out.celluleVisible.fill(fits);
    out.signVisible = fits;
    out.barVisible = fits;
    out.equalVisible = fits;

    // The result under the bar; a result longer than the row (in a hidden
    // figure) loses its left end.
    place(out.cellule, in.result, 8, 8, 14);

    // The result row, the bar and the "=" shrink to the result, never below four cells.
    const int shown = std::clamp(resultLength, 4, 7);
    for (int element = 8 + shown; element <= 14; ++element)
        out.celluleVisible[element] = false;
    const int dropped = 7 - shown;
    out.equalLeft = kEqualLeft + 420 * dropped;
    out.barLeft = kBarLeft + 435 * dropped;

    switch (in.operation) {
    case Addition: out.sign = QStringLiteral("+"); break;
    case Subtraction: out.sign = QStringLiteral("-"); break;
    default: out.sign = QStringLiteral("×"); break;
    }
}

// The whole quotient of the modulo, truncated toward zero so that it agrees
// with the remainder, which takes the dividend's sign (-17 mod 5: -3 and -2).
QString moduloQuotient(const Input& in)
{
    double a = 0, b = 0;
    if (!readNumber(in.operande1, in.separator, a) || !readNumber(in.operande2, in.separator, b) || b == 0)
        return QString();
    const float whole = float(std::trunc(a / b));
    return vb::NumberText(double(whole));
}

void layOutDivision(const Input& in, Layout& out)
{
    const bool isDivision = in.operation >= Division && in.operation <= Modulo;
    const bool short4 = in.result.size() <= 4 && in.operande1.size() <= 4 && in.operande2.size() <= 4;
    out.divisionVisible = isDivision && short4;
    if (out.divisionVisible)
        out.blinkActive = true;

    if (in.operation == Division || in.operation == IntegerDivision) {
        out.quotientColor = Ink::Red;
        out.remainderColor = Ink::Black;
    } else if (in.operation == Modulo) {
        out.quotientColor = Ink::Black;
        out.remainderColor = Ink::Red;
    }

    // Only a division fills these cells: another operation would leave its
    // numbers in hidden cells, where nobody sees them.
    if (!isDivision || !short4)
        return;
    placeRightAligned(out.dividend, in.operande1);
    placeRightAligned(out.divisor, in.operande2);
    if (in.operation == Division || in.operation == IntegerDivision)
        placeRightAligned(out.quotient, in.result);
    else if (in.operation == Modulo)
        placeRightAligned(out.quotient, moduloQuotient(in));
    placeRightAligned(out.remainder, QString::number(in.remainder));
}

} // namespace

Layout LayOut(const Input& in)
{
    Layout out;
    out.title = Title(in.operation);
    out.blinkResult = in.operation >= Addition && in.operation <= Multiplication;
    out.blinkOperands = in.operation >= Division && in.operation <= Modulo;
    out.blinkExponent = in.operation == Power;

    if (in.operation >= Addition && in.operation <= Multiplication)
        layOutColumn(in, out);

    layOutDivision(in, out);

    if (in.operation == Power && in.operande2.size() <= 3 && in.operande1.size() <= 8) {
        out.blinkActive = true;
        out.powerVisible = true;
        out.base = in.operande1;
        out.exponent = in.operande2;
        out.power = in.result;
    }

    if (in.operation == Concatenation)
        out.blinkActive = false;
    return out;
}

BlinkPlan PlanBlink(int operation, int resultLength)
{
    BlinkPlan plan;
    plan.operation = operation;
    if (operation == Addition || operation == Subtraction || (operation == Multiplication && resultLength <= 6))
        plan.resultCells = std::min(resultLength, 7);
    plan.quotientRow = operation == Division || operation == IntegerDivision;
    plan.remainderRow = operation == Modulo;
    plan.powerLabel = operation == Power;
    return plan;
}

} // namespace written_sum
