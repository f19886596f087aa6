/*
 * Plays a written operation one press at a time on a Snapshot, the figure's whole state as the
 * page draws it. The constructor copies the laid operands and poses the figure; each advance then
 * makes one step and returns the same snapshot, unchanged once it is finished. Addition and
 * subtraction take one column per press. Multiplication takes one digit product per press, then
 * one column of the partial-product sum. The three divisions follow a ring of phases, a power
 * builds one staircase row per press, and the concatenation takes two presses. The step methods
 * share the snapshot, m_laid (whose counts the multiplication may swap) and the carry and position
 * counters the object holds.
 */
#include "learning/logic/demonstrator_engine.h"

#include "core/shared_procedures.h"
#include "learning/logic/demonstrator_figure.h"

namespace calvorin::demonstrator {

namespace {

using figure::Row;

// Shown when an addition or a subtraction is posed; the zero filling it speaks of is done at the
// first press, by prepare.
const QString kPoseAddSub = QStringLiteral(
    "Vous ajoutez, si nécessaire, des zéros aux positions vides du premier nombre ou du deuxième nombre, de sorte "
    "que les deux nombres aient le même nombre de chiffres. Cliquez maintenant sur la commande Prochaine étape.");
const QString kNextStep = QStringLiteral("Cliquez maintenant sur la commande Prochaine étape.");
const QString kWritten = QStringLiteral(". Vous l'écrivez sur la ligne du résultat.");
// Horizontal offset applied to a cell's left edge when the carry is moved away from its place
// above a digit.
constexpr double kCarryWidth = 285;

double digit1Left(int k)
{
    return figure::cell(Row::Digit1, k).left;
}

// Value scaled by 100 of a number text with at most two decimals.
qint64 hundredths(const QString& text)
{
    // Digits before the comma build the whole part and at most two after it build the fraction;
    // further decimals and other characters are skipped. "12,5" gives 1250, "3,25" gives 325 and
    // "7" gives 700, so numbers with different decimal counts compare on one scale.
    qint64 whole = 0;
    int decimals = -1;
    qint64 fraction = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char(',')) {
            decimals = 0;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            continue;
        const int digit = c.unicode() - '0';
        if (decimals < 0) {
            whole = whole * 10 + digit;
        } else if (decimals < 2) {
            fraction = fraction * 10 + digit;
            ++decimals;
        }
    }
    if (decimals <= 0)
        fraction = 0;
    else if (decimals == 1)
        fraction *= 10;
    return whole * 100 + fraction;
}

int integerDigitsOf(const QString& text, int commaColumn)
{
    // commaColumn is the decimal count, so "12,5" (size 4, one decimal) has 4 − 1 − 1 = 2 integer
    // digits; without a comma the whole size counts.
    return commaColumn > 0 ? int(text.size()) - commaColumn - 1 : int(text.size());
}

// Exchanges column k of the two operand rows, one character each.
void exchangeColumn(Snapshot& s, int k)
{
    // Only the first character of each cell takes part in the exchange.
    const QString top = s.top[k].text.left(1);
    s.top[k].text = s.bottom[k].text.left(1);
    s.bottom[k].text = top;
}

// Value of a text of digits ("01" is 1); other characters are skipped.
qint64 valueOf(const QString& digits)
{
    // An empty text is worth 0.
    qint64 v = 0;
    for (const QChar c : digits)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            v = v * 10 + (c.unicode() - '0');
    return v;
}

// Number of decimal digits of a whole number; 1 for anything below 10.
int countDigits(qint64 v)
{
    // Counts the divisions by 10 until one digit remains: 0 gives 1 and 72 gives 2; a negative
    // value also gives 1.
    int count = 0;
    while (v > 9) {
        ++count;
        v /= 10;
    }
    return count + 1;
}

const QString kDivisionClick = QStringLiteral(" Cliquez sur la commande Prochaine étape.");

} // namespace

Rgb RemainderRowColour(int row)
{
    // Each work row of a division has its own background; every row past the fifth gets the grey.
    switch (row) {
    case 0: return {0, 200, 0};
    case 1: return {0, 0, 200};
    case 2: return {200, 200, 0};
    case 3: return {224, 0, 224}; // light enough for black digits
    case 4: return {0, 200, 200};
    default: return {200, 200, 200};
    }
}

Rgb RemainderRowInk(int row)
{
    // White ink only on the second row's blue background, black on the others.
    return row == 1 ? kWhite : kBlack;
}

bool LessThan(const QString& first, const QString& second)
{
    // Compares hundredths, so "9" is less than "10,5" (900 against 1050); digits past the second
    // decimal play no part.
    return hundredths(first) < hundredths(second);
}

QString PlainNumber(const QString& digits)
{
    // The whole part loses its leading zeros but keeps at least one digit. The decimal part loses
    // its trailing zeros, and the comma goes when none remain. "007,50" gives "7,5", "03,00" gives
    // "3" and ",5" gives "0,5".
    QString whole = digits.section(QLatin1Char(','), 0, 0);
    QString fraction = digits.contains(QLatin1Char(',')) ? digits.section(QLatin1Char(','), 1) : QString();
    while (whole.size() > 1 && whole.front() == QLatin1Char('0'))
        whole.remove(0, 1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    return fraction.isEmpty() ? whole : whole + QLatin1Char(',') + fraction;
}

Snapshot NoOperationPress()
{
    // Marked finished at once, so no step follows; only the notice asks for an operation.
    Snapshot s;
    s.notice = kChooseOperationFirst;
    s.finished = true;
    s.proposalKind = 0;
    return s;
}

Snapshot RefusedFigure(const LaidOperands& laid)
{
    Snapshot s;
    // Copies both operand rows as the refused check laid them; a row is shown only when at least
    // one of its cells holds text.
    for (int k = 0; k < kOperandCells; ++k) {
        s.top[k].text = laid.top.value(k);
        s.bottom[k].text = laid.bottom.value(k);
        s.shown.digit1 = s.shown.digit1 || !s.top[k].text.isEmpty();
        s.shown.digit2 = s.shown.digit2 || !s.bottom[k].text.isEmpty();
    }
    s.explanationColourKept = true;
    return s;
}

Demonstration::Demonstration(Operation operation, const LaidOperands& laid, CarriedPlaces places)
    : m_operation(operation), m_laid(laid)
{
    Snapshot& s = m_snapshot;
    s.operation = operation;
    // value() yields an empty text for any cell the laid row lacks.
    for (int k = 0; k < kOperandCells; ++k) {
        s.top[k].text = laid.top.value(k);
        s.bottom[k].text = laid.bottom.value(k);
    }
    // The carry starts as a hidden "0" at the left given by the caller; the marker starts hidden,
    // above column 0.
    s.carry = {QStringLiteral("0"), false, places.carryLeft, 465};
    s.marker = {QString(), false, digit1Left(0), 720};
    // Posing may exchange the operand rows: a smaller first number in a subtraction, or a shorter
    // first factor in a multiplication. It therefore runs before the visibility is chosen.
    if (operation == Operation::Addition || operation == Operation::Subtraction)
        poseAddSubtract(places);
    else
        poseOther();
    Visibility& v = s.shown;
    switch (operation) {
    case Operation::Addition:
    case Operation::Subtraction:
        v.digit1 = v.digit2 = v.result = v.sign = v.equal = v.firstLabel = v.rule = true;
        break;
    case Operation::Multiplication:
        // -MaxOf(-a, -b) is the smaller digit count, which is the number of partial-product lines;
        // the exchange made while posing leaves it unchanged.
        s.productLayout = figure::MultiplicationLayout(int(-MaxOf(-m_laid.digit1Count, -m_laid.digit2Count)));
        v.digit1 = v.digit2 = v.sign = v.equalProduct = v.firstLabel = v.tallLabel = v.rule = true;
        v.partialLines = s.productLayout.lines;
        v.productSum = s.productLayout.sumShown;
        v.productRule = s.productLayout.ruleShown;
        break;
    case Operation::DecimalDivision:
    case Operation::IntegerDivision:
    case Operation::Modulo:
        v.digit1 = v.divisor = v.bracket = true;
        break;
    case Operation::Power:
        v.powerRow = true;
        break;
    case Operation::Concatenation:
        v.concatenation = true;
        break;
    case Operation::None:
        break;
    }
    // The remark line belongs to the column operations and the multiplication only.
    s.remarkShown = operation == Operation::Addition || operation == Operation::Subtraction
                    || operation == Operation::Multiplication;
    // m_posed keeps the figure as posed, notice included. The working snapshot then drops the
    // notice so the next steps do not show it again.
    m_posed = s;
    m_snapshot.notice.clear();
}

void Demonstration::poseAddSubtract(const CarriedPlaces&)
{
    Snapshot& s = m_snapshot;
    const LaidOperands& laid = m_laid;
    s.explanation = kPoseAddSub;
    s.remarkShown = true;
    if (m_operation == Operation::Addition) {
        s.sign = QStringLiteral("+");
        s.explanationColour = kGreen;
        return;
    }
    s.sign = QStringLiteral("-");
    s.explanationColour = kNavy;
    // A first number smaller in value is demonstrated the other way round: 267 − 503 is worked as
    // 503 − 267. The columns up to the longer operand are exchanged and m_reversed is set;
    // subtractColumn exchanges them back at the last column and writes the minus sign.
    if (LessThan(laid.firstText, laid.secondText)) {
        m_reversed = true;
        const QString& a = laid.firstText;
        const QString& b = laid.secondText;
        s.notice = QStringLiteral("Comme le premier nombre ") + a
                   + QStringLiteral(" est plus petit que le deuxième nombre ") + b
                   + QStringLiteral(", alors vous calculez: ") + b + QStringLiteral("\u00A0\u2212\u00A0") + a
                   + QStringLiteral(" et à la fin de cette soustraction vous mettez un signe - devant le résultat.");
        const int last = int(MaxOf(laid.digit1Count - 1, laid.digit2Count - 1));
        for (int k = 0; k <= last && k < kOperandCells; ++k)
            exchangeColumn(s, k);
    }
}

void Demonstration::poseOther()
{
    Snapshot& s = m_snapshot;
    const QString quote = QStringLiteral("\"");
    switch (m_operation) {
    case Operation::Multiplication:
        s.sign = QString(QChar(0x00B4));
        s.signInSymbolFont = true;
        s.remarkShown = true;
        // The factor with fewer digits goes to the bottom row. The columns are exchanged and the
        // two counts swapped, while firstText and secondText stay as typed.
        if (m_laid.digit1Count < m_laid.digit2Count) {
            const int last = int(MaxOf(m_laid.digit1Count - 1, m_laid.digit2Count - 1));
            for (int k = 0; k <= last && k < kOperandCells; ++k)
                exchangeColumn(s, k);
            std::swap(m_laid.digit1Count, m_laid.digit2Count);
        }
        s.explanation = QStringLiteral("Placez le nombre contenant le moins de chiffres à la deuxième ligne.")
                        + QStringLiteral(" Cliquez maintenant sur la commande Prochaine étape pour effectuer la "
                                         "multiplication.");
        s.explanationColour = kGreen;
        break;
    case Operation::DecimalDivision:
    case Operation::IntegerDivision:
    case Operation::Modulo:
        s.explanation = QStringLiteral(
            "Placez le Dividende et le Diviseur ainsi que les lignes de la division comme indiqué ci-haut.");
        s.explanationColourKept = true;
        // The divisor row copies only the non-empty cells of the bottom row.
        for (int i = 0; i < kOperandCells; ++i)
            if (!s.bottom[i].text.isEmpty())
                s.divisor[i].text = s.bottom[i].text;
        s.divisionMode = m_operation == Operation::DecimalDivision ? QStringLiteral("DIVISION_DECIMALE")
                         : m_operation == Operation::IntegerDivision ? QStringLiteral("DIVISION_ENTIERE")
                                                                      : QStringLiteral("MODULO");
        break;
    case Operation::Power: {
        const QString& b = m_laid.firstText;
        const int e = int(m_laid.secondText.toInt());
        // An exponent e gives 2e − 1 cells, the base in the even ones and the multiplication sign
        // in the odd ones. Base "5" with exponent 3 gives 5, sign, 5, sign, 5. powerRow keeps
        // every cell; only those that fit the staircase are placed in its first row.
        for (int i = 0; i <= 2 * e - 2; ++i) {
            Cell cell;
            cell.text = i % 2 == 0 ? b : QString(QChar(0x00B4));
            cell.fore = i % 2 == 0 ? kGreen : kBlack;
            s.powerRow.append(cell);
            if (i < figure::kPowerCells) {
                PlacedCell& placed = s.powerRows[0][i];
                placed.text = cell.text;
                placed.fore = cell.fore;
                placed.column = i;
                placed.place = figure::powerStairCell(0, i);
                placed.shown = true;
            }
        }
        // Up to six factors of two digits are longer than the box's line:
        // the power and its product each stay whole, and a line may end
        // before "=" only.
        s.explanation = QStringLiteral("Par définition, on écrit ") + b + QStringLiteral("\u00A0^\u00A0") + m_laid.secondText
                        + QStringLiteral(" =\u00A0") + RepeatText(b + QStringLiteral("x"), e - 1) + b
                        + QStringLiteral(". ") + QStringLiteral("Vous écrivez alors cette expression sur la première "
                                                                 "ligne.");
        s.explanationColourKept = true;
        break;
    }
    case Operation::Concatenation:
        // The first two rectangles show each box's raw text in quotes; the third, for the result,
        // stays empty until the first press.
        s.concatenation = {quote + m_laid.firstBox + quote, quote + m_laid.secondBox + quote, QString()};
        s.explanation = QStringLiteral("Vous écrivez la première chaîne de caractères ") + quote + m_laid.firstBox
                        + quote + QStringLiteral(" dans le premier rectangle (couleur bleue) et la deuxième ") + quote
                        + m_laid.secondBox + quote
                        + QStringLiteral(" dans le deuxième rectangle (couleur rouge). N'oubliez pas de prendre en "
                                         "considération les espaces et tout caractère de ponctuation. Les guillemets "
                                         "sont nécessaires pour déterminer exactement les éléments de chaque chaîne de "
                                         "caractères.");
        s.explanationColourKept = true;
        break;
    default:
        break;
    }
}

void Demonstration::multiplyDigits(int i, int j)
{
    Snapshot& s = m_snapshot;
    // c counts the top row's digits and d the bottom's, and after posing d is the smaller.
    // CheckOperands refuses counts summing to more than seven, so d is at most 3, which keeps i
    // within the three line names.
    const int c = m_laid.digit1Count;
    const int d = m_laid.digit2Count;
    s.remark = QStringLiteral("Les chiffres de couleur violet sont les chiffres qu'on multiplie présentement.");
    for (int k = 0; k < d; ++k)
        s.bottom[k].fore = k == i ? kViolet : kBlack;
    for (int k = 0; k < c; ++k)
        s.top[k].fore = k == j ? kViolet : kBlack;
    // While top digits remain, the carry waits above the next top column. After the last one it is
    // hidden and moved kCarryWidth from column 0's left edge.
    if (c > 1 && j < c - 1) {
        s.carry.left = digit1Left(j + 1);
    } else if (c > 1) {
        s.carry.shown = false;
        s.carry.left = digit1Left(0) + kCarryWidth;
    }

    const QString a = s.bottom[i].text;
    const QString b = s.top[j].text;
    const int q = a.toInt() * b.toInt();
    QVector<Cell>& line = s.partial[i];
    // Two one-digit factors: the units of the product go in column 0 and, from 10 up, its tens in
    // column 1, so 7 × 8 writes 6 and then 5. The demonstration then ends without a sum phase.
    if (c == 1 && d == 1) {
        s.carry.shown = false;
        line[j].text = QString::number(q).right(1);
        if (q >= 10)
            line[j + 1].text = QString::number(q).left(1);
        s.explanation = QStringLiteral("Vous multipliez ") + a + QStringLiteral(" par ") + b
                        + QStringLiteral(". Consultez la table de multiplication.");
        endMultiplication(0, 0);
        return;
    }

    static const QString names[] = {QStringLiteral(" sur la première ligne"), QStringLiteral(" sur la deuxième ligne"),
                                    QStringLiteral(" sur la troisième ligne")};
    const QString n = names[i];
    // Partial line i is shifted i columns left, so the product with top column j lands in column j
    // + i. carryIn is the carry kept from the product at j − 1 on the same line.
    const int e = j + i;
    const int carryIn = j > 0 ? m_productCarries[i][j] : 0;
    const int p = q + carryIn;
    const QString pt = QString::number(p);
    const QString cText = QString::number(carryIn);
    const QString plainHead = QStringLiteral("Vous multipliez ") + a + QStringLiteral(" par ") + b
                              + QStringLiteral(". Le résultat\u00A0=\u00A0") + pt + QStringLiteral(". ") + QStringLiteral("Vous écrivez ");
    const QString carryHead = QStringLiteral("Vous multipliez ") + a + QStringLiteral(" par ") + b
                              + QStringLiteral(" et vous ajoutez la retenue du produit précédent ") + cText
                              + QStringLiteral(". Le résultat\u00A0=\u00A0") + pt + QStringLiteral(". ") + QStringLiteral("Vous écrivez ");
    const QString click = QStringLiteral(" Cliquez sur la commande Prochaine étape.");
    const auto kept = [&](int k) {
        return QStringLiteral(". Vous retenez ") + QString::number(k) + QStringLiteral(" pour le prochain produit.") + click;
    };
    const QString passOn = QStringLiteral(". Vous passez maintenant à la prochaine étape.") + click;

    // Before the top row's last digit, only the units are written and the tens are kept. Example:
    // 7 × 8 with a kept 3 gives 59, writing 9 and keeping 5 for column j + 1.
    if (j < c - 1) {
        line[e].text = pt.right(1);
        const int keep = p >= 10 ? pt.left(1).toInt() : 0;
        m_productCarries[i][j + 1] = keep;
        s.carry.shown = p >= 10;
        s.carry.text = QString::number(keep);
        const QString w = line[e].text;
        if (p >= 10)
            s.explanation = (carryIn > 0 ? carryHead : plainHead) + w + n + kept(keep);
        else if (carryIn > 0)
            s.explanation = carryHead + w + n + QStringLiteral(".") + click;
        else
            s.explanation = plainHead + w + n + passOn;
    } else {
        // The last product of a line is written whole, its tens one column further left.
        s.carry.shown = false;
        line[e].text = pt.right(1);
        if (p >= 10)
            line[e + 1].text = pt.left(1);
        QString ending;
        if (i == 0 && d >= 2)
            ending = QStringLiteral(" sur la première ligne.") + click;
        else if (i == 0)
            ending = carryIn > 0
                         ? QStringLiteral(" sur la première ligne. Vous avez terminé la présente multiplication. Bravo!")
                         : QStringLiteral(" sur la première ligne. Vous avez terminé la présente multiplication. Bravo!");
        else if (i == 1)
            ending = QStringLiteral(" sur la deuxième ligne") + QStringLiteral(".") + click;
        else
            ending = QStringLiteral(" sur la troisième ligne.");
        if (carryIn > 0 && i != 1)
            s.explanation = QStringLiteral("Vous multipliez ") + a + QStringLiteral(" par ") + b
                            + QStringLiteral(" et vous ajoutez la retenue ") + cText
                            + QStringLiteral(" du produit précédent") + QStringLiteral(". Le résultat\u00A0=\u00A0") + pt
                            + QStringLiteral(". ") + QStringLiteral("Vous écrivez ") + pt + ending;
        else if (carryIn > 0)
            s.explanation = carryHead + pt + ending;
        else
            s.explanation = plainHead + pt + ending;
        // A one-line product ends here and never enters the sum phase.
        if (i == 0 && d == 1) {
            endMultiplication(0, 0);
            return;
        }
    }
    // After the last product of the last line, this opens the sum phase; advance sets the same
    // flag.
    if (i == d - 1 && j == c - 1)
        endMultiplication(i, j);
}

void Demonstration::endMultiplication(int i, int j)
{
    Snapshot& s = m_snapshot;
    s.emptyBoxes = true;
    s.carry.shown = false;
    s.carry.left = digit1Left(0) + kCarryWidth;
    // Any call other than (0, 0) only opens the sum of the partial products; (0, 0) stands for a
    // one-line product, which finishes here.
    if (i != 0 || j != 0) {
        s.productSumPhase = true;
        return;
    }
    s.finished = true;
    s.proposalKind = 2;
    s.proposalSign.clear();
    // The product is computed from the texts as typed, which the row exchange leaves untouched:
    // "123" and "4" give 492.
    const qint64 product = m_laid.firstText.toLongLong() * m_laid.secondText.toLongLong();
    s.remark = QStringLiteral("Donc:  \r\n") + m_laid.firstText + QStringLiteral("\u00A0x\u00A0") + m_laid.secondText
               + QStringLiteral("\u00A0=\u00A0") + QString::number(product);
}

void Demonstration::addPartialProducts(int k)
{
    Snapshot& s = m_snapshot;
    const int c = m_laid.digit1Count;
    const int d = m_laid.digit2Count;
    s.remark = QStringLiteral("Les chiffres de couleur violet sont les chiffres qu'on additionne présentement.");
    s.bottom[d - 1].fore = kBlack;
    s.top[c - 1].fore = kBlack;
    // incoming is the carry from column k − 1, read before m_sumCarry is overwritten below.
    const int incoming = m_sumCarry;
    const int lastProduct = s.bottom[d - 1].text.toInt() * s.top[c - 1].text.toInt() + s.carry.text.toInt();
    // n is the product's width: c + d − 1 columns, plus one when the last digit product plus the
    // carry text has two digits. m, the smaller count, is the number of partial lines.
    const int n = c + d - 1 + (QString::number(lastProduct).size() == 2 ? 1 : 0);
    const int m = int(-MaxOf(-c, -d));

    const QString l1 = s.partial[0].value(k).text;
    const QString l2 = s.partial[1].value(k).text;
    const QString l3 = s.partial[2].value(k).text;
    int sum = 0;
    // Only the first line has a digit in column 0, since line i starts i columns left; the third
    // line counts only from column 2.
    if (k == 0) {
        sum = l1.toInt();
        s.productSum[0].text = QString::number(sum);
    } else {
        sum = m_sumCarry + l2.toInt() + l1.toInt() + (k >= 2 ? l3.toInt() : 0);
        const QString st = QString::number(sum);
        s.productSum[k].text = st.right(1);
        // Only the last column writes a two-digit sum whole; elsewhere its tens become m_sumCarry.
        if (k == n - 1 && sum >= 10)
            s.productSum[k + 1].text = st.left(1);
    }
    m_sumCarry = sum >= 10 ? QString::number(sum).left(1).toInt() : 0;
    // Column k turns violet across the three lines and the sum row; every other column up to n
    // goes back to black.
    for (int i = 0; i < n; ++i) {
        const Rgb fore = i == k ? kViolet : kBlack;
        for (QVector<Cell>& line : s.partial)
            line[i].fore = fore;
        s.productSum[i].fore = fore;
    }

    const QString S = QString::number(sum);
    const QString R = s.productSum[k].text;
    const QString C = QString::number(m_sumCarry);
    const QString P = QString::number(incoming);
    const QString carryEnd = QStringLiteral(" sur la ligne du résultat. Vous retenez ") + C
                             + QStringLiteral(" pour la prochaine addition. Cliquez sur la commande Prochaine étape.");
    const QString nextEnd = QStringLiteral(" sur la ligne du résultat. Cliquez sur la commande Prochaine étape.");
    const QString lastEnd =
        QStringLiteral(" sur la ligne du résultat. Vous avez terminé la présente multiplication. Bravo!");
    const QString add = QStringLiteral("Vous additionnez ");
    const QString gives = QStringLiteral(". Le résultat\u00A0=\u00A0") + S + QStringLiteral(". ") + QStringLiteral("Vous écrivez ");
    const QString previous = QStringLiteral("la retenue précédente ") + P;
    const bool both = !l1.isEmpty() && !l2.isEmpty();
    const bool l2Only = l1.isEmpty() && !l2.isEmpty();
    const bool l3Only = l1.isEmpty() && l2.isEmpty();
    const bool big = sum >= 10;
    // A column no sentence covers (only the third line and a carry, 10 or more)
    // is told in the same words as its neighbours.
    QString text = add + l3 + QStringLiteral(" à la ") + QStringLiteral("retenue précédente ") + P + gives + R
                   + (k == n - 1 ? lastEnd : carryEnd);

    // Columns 0 and 1 have their own sentences. Middle columns depend on whether there are three
    // lines, on the incoming carry and on which lines hold a digit in column k. The last column, k
    // = n − 1, takes the closing words.
    if (k == 0) {
        text = QStringLiteral("Vous écrivez ") + S
               + QStringLiteral(" sur la ligne du résultat. Cliquez sur la commande Prochaine étape.");
    } else if (k == 1) {
        text = add + l1 + QStringLiteral(" à ") + l2 + gives + (big ? R + carryEnd : S + nextEnd);
    } else if (k < n - 1 && m == 3) {
        if (incoming == 0) {
            if (both)
                text = add + l1 + QStringLiteral(", ") + l2 + QStringLiteral(" et ") + l3 + gives
                       + (big ? R + carryEnd : S + nextEnd);
            else if (l2Only)
                text = add + l2 + QStringLiteral(" à ") + l3 + gives + (big ? R + carryEnd : S + nextEnd);
            else if (l3Only && !big)
                text = QStringLiteral("Vous écrivez ") + l3 + nextEnd;
        } else {
            if (both)
                text = add + l1 + QStringLiteral(", ") + l2 + QStringLiteral(", ") + l3 + QStringLiteral(" et ")
                       + previous + gives + (big ? R + carryEnd : S + nextEnd);
            else if (l2Only)
                text = add + l2 + QStringLiteral(", ") + l3 + QStringLiteral(" et ") + previous + gives
                       + (big ? R + carryEnd : S + nextEnd);
            else if (l3Only && !big)
                text = add + l3 + QStringLiteral(" à la ") + QStringLiteral("retenue précédente ") + P + gives + R
                       + nextEnd;
        }
    } else if (k < n - 1) {
        if (incoming == 0) {
            if (both)
                text = add + l1 + QStringLiteral(" et ") + l2 + gives + (big ? R + carryEnd : S + nextEnd);
            else if (l2Only && !big)
                text = QStringLiteral("Vous écrivez ") + l2 + nextEnd;
        } else {
            if (both)
                text = add + l1 + QStringLiteral(" et ") + l2 + QStringLiteral(" et ") + previous + gives
                       + (big ? R + carryEnd : S + nextEnd);
            else if (l2Only && big)
                text = add + l2 + QStringLiteral(" à la ") + QStringLiteral("retenue précédente ") + P + gives + R
                       + carryEnd;
            else if (l2Only)
                text = add + l2 + QStringLiteral(" et ") + previous + gives + S + nextEnd;
        }
    } else if (m == 3) {
        const bool l2l3 = !l2.isEmpty() && !l3.isEmpty();
        if (incoming == 0)
            text = l2l3 ? add + l2 + QStringLiteral(" à ") + l3 + gives + S + lastEnd
                        : QStringLiteral("Vous écrivez ") + l3 + lastEnd;
        else
            text = l2l3 ? add + l2 + QStringLiteral(", ") + l3 + QStringLiteral(" et la retenue de l'addition précédente ")
                              + P + QStringLiteral(". Le résultat\u00A0=\u00A0") + S + QStringLiteral(". Vous écrivez ") + S
                              + lastEnd
                        : add + l3 + QStringLiteral(" à la retenue de l'addition précédente ") + P
                              + QStringLiteral(". Le résultat\u00A0=\u00A0") + S + QStringLiteral(". Vous écrivez ") + S + lastEnd;
    } else {
        if (incoming == 0)
            text = both ? add + l1 + QStringLiteral(" à ") + l2 + gives + S + lastEnd
                        : QStringLiteral("Vous écrivez ") + l2 + lastEnd;
        else
            text = both ? add + l1 + QStringLiteral(", ") + l2 + QStringLiteral(" et la retenue précédente ") + P + gives
                              + S + QStringLiteral(" sur la ligne du résultat. Le résultat\u00A0=\u00A0") + S
                              + QStringLiteral(". Vous écrivez ") + R + lastEnd
                        : add + l2 + QStringLiteral(" et la retenue précédente ") + P
                              + QStringLiteral(". Le résultat\u00A0=\u00A0") + S + QStringLiteral(". Vous écrivez ") + S + lastEnd;
    }
    s.explanation = text;

    // At the last column the sum row is read from cell n down to 0, so empty cells add nothing.
    // m_sumColumn goes back to −1.
    if (k == n - 1) {
        QString t;
        for (int i = n; i >= 0; --i)
            t += s.productSum[i].text;
        s.remark = QStringLiteral("Donc:  \r\n") + m_laid.firstText + QStringLiteral("\u00A0x\u00A0") + m_laid.secondText
                   + QStringLiteral("\u00A0=\u00A0") + QString::number(t.toLongLong());
        s.finished = true;
        s.productSumPhase = false;
        s.proposalKind = 2;
        s.proposalSign.clear();
        m_sumColumn = -1;
    }
}

void Demonstration::concatenate()
{
    Snapshot& s = m_snapshot;
    const QString quote = QStringLiteral("\"");
    // The first press writes the first box's text, unquoted, into the result rectangle. The second
    // press appends the second box's text, wraps the whole in quotes, finishes and resets the step
    // for a new demonstration.
    if (m_concatStep == 0) {
        s.concatenation[2] = m_laid.firstBox;
        s.explanation = QStringLiteral("Vous écrivez la première chaîne de caractères ") + quote + m_laid.firstBox
                        + quote
                        + QStringLiteral(" dans le rectangle ci-dessus (couleur verte). N'oubliez pas de prendre en "
                                         "considération les espaces et tout caractère de ponctuation.");
        m_concatStep = 1;
        return;
    }
    s.concatenation[2] = quote + s.concatenation[2] + m_laid.secondBox + quote;
    s.explanation = QStringLiteral("Vous écrivez la deuxième chaîne de caractères ") + quote + m_laid.secondBox + quote
                    + QStringLiteral(" à droite de la première chaîne dans le rectangle ci-dessus (couleur verte). Vous "
                                     "obtenez alors la chaîne de caractères qui est la concaténation des deux chaînes. "
                                     "Bravo!");
    m_concatStep = 0;
    s.finished = true;
    s.emptyBoxes = true;
    s.proposalKind = 3;
    s.proposalSign.clear();
}

bool Demonstration::isCommaColumn(int c) const
{
    // After AlignOnCommas both commas share one column; the bound check lets callers ask about
    // column c + 1 at the last cell.
    return c < kOperandCells && m_snapshot.top[c].text == QLatin1String(",")
           && m_snapshot.bottom[c].text == QLatin1String(",");
}

QString Demonstration::joinedResult(int from) const
{
    QString r;
    // Reads the result row from cell from down to 0, that is left to right; a cell beyond the row
    // gives an empty text.
    for (int k = from; k >= 0; --k)
        r += m_snapshot.result.value(k).text;
    return r;
}

void Demonstration::prepare()
{
    // The width is the larger integer part plus the larger decimal part, comma included: "12,5"
    // and "3,25" give 2 + 3 = 5 columns. Empty cells within that width become zeros. Called at
    // every press, this changes nothing after the first.
    const int int1 = integerDigitsOf(m_laid.firstText, m_laid.commaColumn1);
    const int int2 = integerDigitsOf(m_laid.secondText, m_laid.commaColumn2);
    const int frac1 = int(m_laid.firstText.size()) - int1;
    const int frac2 = int(m_laid.secondText.size()) - int2;
    m_columns = int(MaxOf(int1, int2) + MaxOf(frac1, frac2));
    for (int i = 0; i < kOperandCells && i < m_columns; ++i) {
        if (m_snapshot.top[i].text.isEmpty())
            m_snapshot.top[i].text = QStringLiteral("0");
        if (m_snapshot.bottom[i].text.isEmpty())
            m_snapshot.bottom[i].text = QStringLiteral("0");
    }
    // No carry enters the units column.
    m_carries[0] = 0;
}

Snapshot Demonstration::press()
{
    // press returns a copy of the snapshot; advance returns a reference to the live one.
    return advance();
}

const Snapshot& Demonstration::advance()
{
    // A finished demonstration returns its last state at every further press.
    if (m_snapshot.finished)
        return m_snapshot;
    // every step writes the whole explanation anew
    m_snapshot.explanation.clear();
    if (m_operation == Operation::Concatenation) {
        concatenate();
        return m_snapshot;
    }
    if (m_operation == Operation::Multiplication && !m_snapshot.productSumPhase) {
        // one digit product per press, the multiplicand's digits fastest
        const int i = m_multiplierIndex;
        const int j = m_multiplicandIndex;
        const int c = m_laid.digit1Count;
        const int d = m_laid.digit2Count;
        multiplyDigits(i, j);
        // The top index runs fastest: 23 × 45 goes through (i, j) = (0, 0), (0, 1), (1, 0), (1,
        // 1), and then the sum phase begins.
        if (j < c - 1) {
            m_multiplicandIndex = j + 1;
        } else if (i < d - 1) {
            m_multiplicandIndex = 0;
            m_multiplierIndex = i + 1;
        } else {
            m_multiplierIndex = 0;
            m_multiplicandIndex = 0;
            m_snapshot.productSumPhase = true;
        }
        return m_snapshot;
    }
    if (m_operation == Operation::Multiplication) {
        // the sum of the partial products, one column per press
        m_snapshot.top[0].fore = kBlack;
        m_snapshot.bottom[0].fore = kBlack;
        if (m_laid.digit1Count > 1 || m_laid.digit2Count > 1) {
            addPartialProducts(m_sumColumn);
            ++m_sumColumn;
        }
        return m_snapshot;
    }
    if (m_operation == Operation::DecimalDivision || m_operation == Operation::IntegerDivision
        || m_operation == Operation::Modulo) {
        divisionStep();
        return m_snapshot;
    }
    if (m_operation == Operation::Power) {
        // The posed figure is row 0, so the first press builds row 1.
        powerStep(++m_powerStep);
        return m_snapshot;
    }
    if (m_operation != Operation::Addition && m_operation != Operation::Subtraction)
        return m_snapshot;
    // m_step is the column of this press, counted from 0 at the units.
    const int c = m_step;
    prepare();
    if (m_operation == Operation::Addition)
        addColumn(c);
    else
        subtractColumn(c);
    // Only the current column is painted green in the three rows; the others go back to white.
    for (int i = 0; i < m_columns && i < kOperandCells; ++i) {
        const Rgb back = i == c ? kColumnGreen : kWhite;
        m_snapshot.result[i].back = back;
        m_snapshot.top[i].back = back;
        m_snapshot.bottom[i].back = back;
    }
    // The last column ends the demonstration.
    if (c == m_columns - 1)
        finish(c);
    ++m_step;
    return m_snapshot;
}

void Demonstration::addColumn(int c)
{
    Snapshot& s = m_snapshot;
    const int last = m_columns - 1;
    s.remarkShown = true;
    s.remarkColour = kGreen;
    s.remark = QStringLiteral("La colonne courante est coloriée en vert.");

    const QString a = s.top[c].text;
    const QString b = s.bottom[c].text;
    const bool comma = isCommaColumn(c);
    int sum = 0;
    // A comma column writes a comma. The carry's text is left as it was, so the next digit column
    // still adds it.
    if (comma) {
        s.result[c].text = QStringLiteral(",");
        if (m_carries[c] == 0)
            s.carry.left = digit1Left(c) + kCarryWidth;
    } else {
        // The carry added is the text shown on the carry, not m_carries; the branches below keep
        // the two in step.
        sum = a.toInt() + b.toInt() + s.carry.text.toInt();
        const QString st = QString::number(sum);
        // Before the last column, a sum over 9 keeps its units and carries 1. At the last column a
        // two-digit sum is written whole, its tens in column c + 1, which is painted green too.
        // Example 58 + 67: column 0 writes 5 and carries 1; column 1 makes 5 + 6 + 1 = 12 and
        // writes 2 and 1, giving 125.
        if (sum > 9 && c < last) {
            s.result[c].text = st.right(1);
            m_carries[c + 1] = 1;
            const bool nextComma = isCommaColumn(c + 1);
            if (c > 0)
                s.carry.left = nextComma ? s.carry.left - 2 * figure::kDigitWidth : digit1Left(c + 1);
            else
                s.carry.left = nextComma ? digit1Left(0) + kCarryWidth : digit1Left(1);
            s.carry.text = QStringLiteral("1");
            s.carry.shown = true;
        } else if (c < last) {
            s.result[c].text = st;
            m_carries[c + 1] = 0;
            if (c > 0)
                s.carry.left = digit1Left(c + 1) - kCarryWidth;
            s.carry.text = QStringLiteral("0");
            s.carry.shown = false;
        } else if (sum > 9) {
            s.result[c].text = st.mid(1, 1);
            s.result[c + 1].text = st.left(1);
            s.result[c + 1].back = kColumnGreen;
            m_carries[c + 1] = 0;
            s.carry.text = QStringLiteral("0");
            s.carry.shown = false;
        } else {
            s.result[c].text = st.left(1);
            m_carries[c + 1] = 0;
            s.carry.text = QStringLiteral("0");
            s.carry.shown = false;
        }
    }

    // Every row that holds replaces the text: the last match is what the pupil reads.
    const QString sText = QString::number(sum);
    const QString r = s.result[c].text;
    const QString cin = QString::number(m_carries[c]);
    const bool middle = c > 0 && c < last;
    const QString head = QStringLiteral("Vous ajoutez ") + a + QStringLiteral(" à ") + b;
    const QString plain = head + QStringLiteral(". Le résultat\u00A0=\u00A0") + sText + QStringLiteral(". Vous écrivez ");
    const QString withCarry = head + QStringLiteral(" et la retenue de l'addition précédente ") + cin
                              + QStringLiteral(". Le résultat\u00A0=\u00A0") + sText + QStringLiteral(". Vous écrivez ");
    const auto keep = [this, c] {
        return QStringLiteral(" sur la ligne du résultat et vous retenez ") + QString::number(m_carries[c + 1])
               + QStringLiteral(" pour la prochaine addition.");
    };
    const QString onRow = QStringLiteral(" sur la ligne du résultat.");
    const auto cout = [this, c] { return m_carries[c + 1]; };
    if (c == 0 && cout() == 1)
        s.explanation = plain + r + keep();
    if (c == 0 && cout() == 0)
        s.explanation = plain + r + onRow;
    if (middle && m_carries[c] == 1 && cout() == 1)
        s.explanation = withCarry + r + keep();
    if (middle && m_carries[c] == 1 && cout() == 0)
        s.explanation = withCarry + r + onRow;
    if (middle && m_carries[c] == 0 && cout() == 0)
        s.explanation = plain + r + onRow;
    if (middle && m_carries[c] == 0 && cout() == 1)
        s.explanation = plain + r + QStringLiteral(" et vous retenez ") + QString::number(cout())
                        + QStringLiteral(" pour la prochaine addition.");
    if (comma && m_carries[c] == 1)
        s.explanation = QStringLiteral("Vous mettez une virgule sur la ligne du résultat. ")
                        + QStringLiteral("Vous gardez la retenue ") + cin + QStringLiteral(" pour la prochaine addition.");
    if (comma && m_carries[c] == 0)
        s.explanation = QStringLiteral("Vous mettez une virgule sur la ligne du résultat ")
                        + QStringLiteral("et vous passez à la prochaine addition.");
    // A comma column hands its incoming carry on to the next column and hides the carry.
    if (comma) {
        m_carries[c + 1] = m_carries[c];
        s.carry.shown = false;
    }
    // At the last column the sentence gives the whole sum, both digits included.
    if (c == last && m_carries[c] == 0)
        s.explanation = plain + sText + onRow;
    if (c == last && m_carries[c] == 1)
        s.explanation = withCarry + sText + onRow;

    // joinedResult(m_columns) also reads the cell a final carry may fill. PlainNumber strips
    // leading zeros and trailing decimal zeros, so "05,50" reads 5,5.
    if (c == last)
        s.remark = QStringLiteral("Donc:\r\n") + m_laid.firstText + QStringLiteral("\u00A0+\u00A0") + m_laid.secondText
                   + QStringLiteral("\u00A0=\u00A0") + PlainNumber(joinedResult(m_columns));
}

void Demonstration::subtractColumn(int c)
{
    Snapshot& s = m_snapshot;
    const int last = m_columns - 1;
    s.remarkShown = true;
    s.remarkColour = kNavy;
    // A borrow is taught by adding 1 to the next bottom digit, which is painted blue, while a 1 is
    // marked beside the top digit.
    s.remark = QStringLiteral("Vous ajoutez 1 aux chiffres coloriés en bleu.");

    // A comma column writes a comma and passes the borrow on to the next column.
    if (isCommaColumn(c)) {
        s.result[c].text = QStringLiteral(",");
        m_carries[c + 1] = m_carries[c];
        s.marker.shown = false;
        s.explanation = QStringLiteral("Vous mettez une virgule sur la ligne du résultat.")
                        + QStringLiteral(" ") + kNextStep;
    } else {
        const QString a = s.top[c].text;
        const QString b = s.bottom[c].text;
        const int av = a.toInt();
        const int bv = b.toInt();
        const int cin = m_carries[c];
        const bool middle = c > 0 && c < last;
        const QString b1 = QString::number(bv + 1);
        const bool nextComma = isCommaColumn(c + 1);
        // n is the bottom digit that receives the added 1: the next column's, or the one after it
        // when the next column holds the comma.
        const QString n = s.bottom.value(nextComma ? c + 2 : c + 1).text;
        const QString sentence1 = QStringLiteral("Vous ajoutez 1 à ") + n
                                  + (nextComma ? QStringLiteral(" après la prochaine étape. ")
                                               : QStringLiteral(" à la prochaine étape. "))
                                  + kNextStep;
        const QString sentence2 = nextComma ? sentence1
                                            : QStringLiteral("Vous ajoutez 1 à ") + n
                                                  + QStringLiteral(" à la prochaine étape. ") + kNextStep;
        // Each row that holds writes its digit, marker and text; the last one stays.
        const auto row = [&](int v, bool blue, int marker, int carryOut, const QString& text) {
            // marker 1 shows the marker, 0 hides it but still sets its text, and −1 only hides it.
            // carryOut −1 leaves the borrow untouched, and blue paints the bottom digit of column
            // c.
            const QString r = QString::number(v);
            s.result[c].text = r;
            if (marker >= 0) {
                s.marker.shown = marker == 1;
                s.marker.text = QString::number(marker);
            } else {
                s.marker.shown = false;
            }
            if (carryOut >= 0)
                m_carries[c + 1] = carryOut;
            if (blue)
                s.bottom[c].fore = kBlue;
            s.explanation = text;
        };
        const auto resulat = [](int v) { return QStringLiteral(". Le résultat\u00A0=\u00A0") + QString::number(v) + kWritten; };
        const QString tail = QStringLiteral(" ") + kNextStep;
        // Example 503 − 267: column 0 has 3 < 7, so it writes 13 − 7 = 6 and borrows. Column 1 has
        // 0 < 6 with a borrow, so it writes 10 − 7 = 3 and borrows again. Column 2 writes 5 − 3 =
        // 2, giving 236.
        if (c == 0 && av < bv) {
            const int v = 10 + av - bv;
            row(v, false, 1, 1,
                QStringLiteral("Comme ") + a + QStringLiteral(" est inférieur à ") + b
                    + QStringLiteral(", alors vous mettez un 1 à gauche de ") + a + QStringLiteral(". Vous soustrayez ")
                    + b + QStringLiteral(" de ") + QStringLiteral("1") + a + resulat(v) + QStringLiteral(" ") + sentence1);
        }
        if (c == 0 && av >= bv)
            row(av - bv, false, 0, 0,
                QStringLiteral("Vous soustrayez ") + b + QStringLiteral(" de ") + a + resulat(av - bv) + QStringLiteral(" ")
                    + kNextStep);
        if (middle && av < bv && cin == 0) {
            const int v = 10 + av - bv;
            row(v, false, 1, 1,
                QStringLiteral("Comme ") + a + QStringLiteral(" est inférieur à ") + b
                    + QStringLiteral(", alors vous mettez un 1 à gauche de ") + a
                    + QStringLiteral(" et vous soustrayez ") + b + QStringLiteral(" de ") + QStringLiteral("1") + a
                    + resulat(v) + QStringLiteral(" ") + sentence1);
        }
        if (middle && av < bv && cin == 1) {
            const int v = 10 + av - (bv + 1);
            row(v, true, 1, 1,
                QStringLiteral("Comme ") + a + QStringLiteral(" est inférieur à ") + b + QStringLiteral("\u00A0+\u00A01")
                    + QStringLiteral(", alors vous mettez un 1 à gauche de ") + a + QStringLiteral(". Vous soustrayez ")
                    + QStringLiteral("1\u00A0+\u00A0") + b + QStringLiteral("\u00A0=\u00A0") + b1 + QStringLiteral(" de ")
                    + QStringLiteral("1") + a + resulat(v) + QStringLiteral(" ") + sentence1);
        }
        if (middle && av > bv && cin == 1)
            row(av - (bv + 1), true, 0, 0,
                QStringLiteral("Vous soustrayez ") + QStringLiteral("1\u00A0+\u00A0") + b + QStringLiteral("\u00A0=\u00A0") + b1
                    + QStringLiteral(" de ") + a + resulat(av - (bv + 1)) + tail);
        if (middle && av > bv && cin == 0)
            row(av - bv, false, 0, 0,
                QStringLiteral("Vous soustrayez ") + b + QStringLiteral(" de ") + a + resulat(av - bv) + tail);
        if (middle && av == bv && cin == 1)
            row(9, true, 1, 1,
                QStringLiteral("Vous soustrayez ") + QStringLiteral("1\u00A0+\u00A0") + b + QStringLiteral("\u00A0=\u00A0") + b1
                    + QStringLiteral(" de 1") + a + resulat(9) + QStringLiteral(" ") + sentence2);
        if (middle && av == bv && cin == 0)
            row(0, false, 0, 0,
                QStringLiteral("Vous soustrayez ") + b + QStringLiteral(" de ") + a + resulat(0) + tail);
        if (c == last && av > bv && cin == 0)
            row(av - bv, false, -1, -1,
                QStringLiteral("Vous soustrayez ") + b + QStringLiteral(" de ") + a + resulat(av - bv)
                    + QStringLiteral(" Bravo!"));
        // The bottom digit is painted blue only when the difference is not 0.
        if (c == last && av > bv && cin == 1) {
            const int v = av - (bv + 1);
            row(v, v > 0, -1, -1,
                QStringLiteral("Vous soustrayez 1\u00A0+\u00A0") + b + QStringLiteral("\u00A0=\u00A0") + b1 + QStringLiteral(" de ") + a
                    + resulat(v) + QStringLiteral(" Bravo!"));
        }
        if (c == last && av == bv && cin == 0)
            row(0, false, -1, -1,
                QStringLiteral("Vous soustrayez ") + b + QStringLiteral(" de ") + a + QStringLiteral(". Le résultat\u00A0=\u00A0")
                    + QStringLiteral("0") + kWritten + QStringLiteral(" Bravo!"));
    }

    if (c == last) {
        // joinedResult(last) reads the operation's columns only, before any minus sign is written.
        const QString r = PlainNumber(joinedResult(last));
        s.remark = QStringLiteral("Donc:\r\n") + m_laid.firstText + QStringLiteral("\u00A0\u2212\u00A0") + m_laid.secondText
                   + QStringLiteral("\u00A0=\u00A0") + r;
        // A reversed subtraction exchanges the rows back to the order typed. It writes the minus
        // sign in the cell just past the result when that cell exists, and prints all three rows
        // black.
        if (m_reversed) {
            const int lastCell = int(MaxOf(m_laid.digit1Count - 1, m_laid.digit2Count - 1));
            for (int i = 0; i <= lastCell && i < kOperandCells; ++i)
                exchangeColumn(s, i);
            if (m_columns < kOperandCells)
                s.result[m_columns].text = QStringLiteral("-");
            s.remark = QStringLiteral("Donc:\r\n") + m_laid.firstText + QStringLiteral("\u00A0\u2212\u00A0") + m_laid.secondText
                       + QStringLiteral("\u00A0=\u00A0\u2212") + r; // the minus of the operation, "267 − 503 = −236"
            for (int i = 0; i < m_columns && i < kOperandCells; ++i) {
                s.result[i].fore = kBlack;
                s.top[i].fore = kBlack;
                s.bottom[i].fore = kBlack;
            }
        }
    }
    // From column 1 on, the marker moves above the top digit of column c and shows the borrow
    // passed to the next column; after the last column it is hidden.
    if (c > 0) {
        s.marker.left = digit1Left(c);
        s.marker.top = figure::cell(Row::Digit1, c).top;
        s.marker.text = QString::number(m_carries[c + 1]);
        if (c == last)
            s.marker.shown = false;
    }
}

void Demonstration::finish(int c)
{
    // Ends an addition or a subtraction. The boxes are emptied, and the proposed sign is "-" for a
    // subtraction only. The carry is parked beside the last column, and the marker is hidden back
    // at column 0.
    Q_UNUSED(c);
    Snapshot& s = m_snapshot;
    s.finished = true;
    s.emptyBoxes = true;
    s.proposalKind = 2;
    s.proposalSign = m_operation == Operation::Subtraction ? QStringLiteral("-") : QString();
    s.carry.left = digit1Left(m_columns - 1) + kCarryWidth;
    s.marker.shown = false;
    s.marker.left = digit1Left(0);
    s.marker.top = figure::cell(Row::Digit1, 0).top;
}

} // namespace calvorin::demonstrator

namespace calvorin::demonstrator {

// One press of a long division: the phase of the ring, which then moves on;
// the end of a cycle brings the next digit down itself.
void Demonstration::divisionStep()
{
    switch (m_phase) {
    case DivisionPhase::BringDown:
        bringDown();
        m_phase = DivisionPhase::QuotientDigit;
        break;
    case DivisionPhase::QuotientDigit:
        quotientDigit();
        m_phase = DivisionPhase::Multiply;
        break;
    case DivisionPhase::Multiply:
        divisionMultiply();
        m_phase = DivisionPhase::Subtract;
        break;
    case DivisionPhase::Subtract:
        divisionSubtract();
        m_phase = DivisionPhase::EndOfCycle;
        break;
    case DivisionPhase::EndOfCycle:
        // The end of a cycle brings down the next digit itself, so the ring returns to the
        // quotient digit. Once the division is finished, endDivision has reset the phase to
        // BringDown and this test leaves it there.
        endOfCycle();
        if (!m_snapshot.divisionFinished)
            m_phase = DivisionPhase::QuotientDigit;
        break;
    }
}

void Demonstration::bringDown()
{
    Snapshot& s = m_snapshot;
    const int n = m_laid.digit1Count;
    const QString& a = m_laid.firstText;
    const QString& b = m_laid.secondText;
    if (m_divisionRow == 0) {
        // the shortest leading part of the dividend that the divisor goes into
        m_dividendPosition = 1;
        m_partialDividend = s.top[n - 1].text;
        s.top[n - 1].back = kPartialDividendBack;
        // Digits are added while the part is smaller than the divisor and digits remain. For 756 ÷
        // 8 this takes 7, then 75, leaving m_dividendPosition at 2; each digit taken is marked by
        // its background.
        while (valueOf(m_partialDividend) < valueOf(b) && m_dividendPosition < n) {
            const int k = n - m_dividendPosition - 1;
            m_partialDividend += s.top[k].text;
            s.top[k].back = kPartialDividendBack;
            ++m_dividendPosition;
        }
        s.explanation = QStringLiteral("Vous commencez à diviser le chiffre le plus à gauche du Dividende ") + a
                        + QStringLiteral(", à savoir ") + s.top[n - 1].text
                        + QStringLiteral(". S'il n'est pas divisible par le Diviseur, vous lui ajoutez le prochain "
                                         "chiffre à sa droite jusqu'à ce que vous obteniez un nombre divisible par le "
                                         "Diviseur. En effet, la plus petite partie du Dividende ")
                        + a + QStringLiteral(" que l'on peut diviser par le Diviseur ") + b
                        + QStringLiteral(" est le nombre ") + m_partialDividend + QStringLiteral(".") + kDivisionClick;
        return;
    }
    // the next digit, or a 0, beside the remainder of the previous cycle
    const int p = m_dividendPosition;
    // Later cycles write the brought-down digit on the previous cycle's remainder row, in the
    // dividend column it came from. endOfCycle has already appended it to m_partialDividend, so it
    // is that text's last character.
    const int row = m_divisionRow - 1;
    const QString d = m_partialDividend.right(1);
    // Past the dividend's units, only the decimal division writes cells, and only inside the work
    // grid.
    if (row < figure::kWorkRows && p < figure::kWorkCells
        && (p <= n || m_operation == Operation::DecimalDivision)) {
        PlacedCell& cell = s.remainderRows[row][p];
        cell.column = n - p;
        cell.place = {figure::dividendColumnLeft(n - p), s.remainderRows[row][0].place.top, figure::kRemainderWidth,
                      figure::kRemainderHeight};
        cell.shown = true;
        cell.text = d;
        cell.back = RemainderRowColour(row);
        cell.fore = RemainderRowInk(row);
    }
    // value joins the remainder and the new digit: remainder 3 and digit 6 give 36, while a zero
    // remainder and a 0 give 0.
    const QString value = QString::number(valueOf(QString::number(m_divisionRemainder) + d));
    // Three wordings: a dividend digit; the first 0 past the units, which also brings the comma
    // into the quotient; and any later 0.
    if (p <= n)
        s.explanation = QStringLiteral("Vous descendez le chiffre suivant du Dividende ") + d
                        + QStringLiteral(". Vous le mettez à droite du Reste. Vous divisez alors ") + value
                        + QStringLiteral(" par le Diviseur ") + b + QStringLiteral(".") + kDivisionClick;
    else if (p == n + 1)
        s.explanation = QStringLiteral("Vous mettez un 0 à droite du Reste et une virgule à droite du Quotient "
                                       "actuel. Vous divisez alors ")
                        + value + QStringLiteral(" par le Diviseur ") + b + QStringLiteral(".") + kDivisionClick;
    else
        s.explanation = QStringLiteral("Vous mettez un 0 à droite du Reste. Vous divisez alors ") + value
                        + QStringLiteral(" par le Diviseur ") + b + QStringLiteral(".") + kDivisionClick;
}

void Demonstration::quotientDigit()
{
    Snapshot& s = m_snapshot;
    const int n = m_laid.digit1Count;
    const QString& b = m_laid.secondText;
    // A new division starts with no comma pending.
    if (m_divisionRow == 0)
        m_quotientCommaPending = false;
    // Once the comma has taken a cell, the next digit lands one cell past its cycle number;
    // otherwise the quotient column equals the cycle number.
    if (m_quotientCommaPending) {
        m_quotientColumn += 2;
        m_quotientCommaPending = false;
    } else {
        m_quotientColumn = m_divisionRow;
    }
    // Whole division of the partial dividend by the divisor: 75 ÷ 8 gives 9.
    m_quotientDigit = QString::number(valueOf(m_partialDividend) / valueOf(b));
    const auto write = [&s](int k, const QString& text) {
        if (k >= 0 && k < kQuotientCells)
            s.quotient[k].text = text;
    };
    // The first cycle past the units writes the comma and the digit in the next cell, then leaves
    // the comma pending for the following cycle.
    if (m_operation == Operation::DecimalDivision && m_dividendPosition == n + 1) {
        m_quotientCommaPending = true;
        write(m_quotientColumn, QStringLiteral(","));
        write(m_quotientColumn + 1, m_quotientDigit);
    } else {
        write(m_quotientColumn, m_quotientDigit);
    }
    const QString head = QStringLiteral("Vous divisez ") + QString::number(valueOf(m_partialDividend))
                         + QStringLiteral(" par le Diviseur ") + b + QStringLiteral(". Le résultat\u00A0=\u00A0")
                         + QString::number(valueOf(m_quotientDigit)) + QStringLiteral(". ");
    const QString previous = s.quotient.value(m_divisionRow - 1).text;
    if (m_divisionRow == 0)
        s.explanation = head + QStringLiteral("Vous l'écrivez sur la ligne du Quotient.") + kDivisionClick;
    else if (m_dividendPosition == n + 1)
        s.explanation = head + QStringLiteral("Vous l'écrivez à droite de ") + previous
                        + QStringLiteral(" sur la ligne du Quotient après la virgule.") + kDivisionClick;
    else if (m_dividendPosition == n + 2)
        s.explanation = head + QStringLiteral("Vous le mettez à droite de ") + s.quotient.value(m_divisionRow).text
                        + QStringLiteral(" sur la ligne du Quotient. On arrête à deux chiffres après la virgule.")
                        + kDivisionClick;
    else
        s.explanation = head + QStringLiteral("Vous le mettez à droite de ") + previous
                        + QStringLiteral(" sur la ligne du Quotient.") + kDivisionClick;
}

void Demonstration::divisionMultiply()
{
    Snapshot& s = m_snapshot;
    const qint64 product = valueOf(m_quotientDigit) * valueOf(m_laid.secondText);
    m_divisionProduct = product;
    const int d = countDigits(product);
    const QString t = QString::number(product);
    // c is the column, counted from the right, of the partial dividend's last digit, and product
    // digit i goes to column c + i. For 756 ÷ 8 the product 72 sits under 75: c = 3 − 2 = 1, so 2
    // goes to column 1 and 7 to column 2.
    const int c = m_laid.digit1Count - m_dividendPosition;
    const int k = m_divisionRow;
    if (k >= 0 && k < figure::kWorkRows) {
        for (int i = d - 1; i >= 0; --i) {
            if (i >= figure::kWorkCells)
                continue;
            PlacedCell& cell = s.productRows[k][i];
            cell.column = c + i;
            cell.place = {figure::dividendColumnLeft(c + i), figure::productRowTop(k), figure::kProductWidth,
                          figure::kProductHeight};
            cell.shown = true;
            cell.text = t.mid(d - 1 - i, 1);
        }
    }
    const QString head = QStringLiteral("Vous multipliez ") + QString::number(valueOf(m_quotientDigit))
                         + QStringLiteral(" par le Diviseur ") + m_laid.secondText + QStringLiteral(". Le résultat\u00A0=\u00A0")
                         + t + QStringLiteral(". ");
    const QString tail = QStringLiteral(", les unités sous les unités, les dizaines sous les dizaines etc.")
                         + kDivisionClick;
    if (k == 0)
        s.explanation = head + QStringLiteral("Vous le mettez sous le Dividende partiel ") + m_partialDividend + tail;
    else
        s.explanation = head + QStringLiteral("Vous l'écrivez sous le Reste précédent") + tail;
}

void Demonstration::divisionSubtract()
{
    Snapshot& s = m_snapshot;
    // The remainder is written right-aligned in the same columns (75 − 72 = 3 in column 1). A rule
    // r cells wide is set for the row, from the left edge of the remainder's leftmost digit.
    const qint64 remainder = valueOf(m_partialDividend) - m_divisionProduct;
    m_divisionRemainder = remainder;
    const int r = countDigits(remainder);
    const QString text = QString::number(remainder);
    const int c = m_laid.digit1Count - m_dividendPosition;
    const int k = m_divisionRow;
    const double x1 = figure::dividendColumnLeft(c + r - 1);
    if (k >= 0 && k < figure::kWorkRows) {
        for (int i = r - 1; i >= 0; --i) {
            if (i >= figure::kWorkCells)
                continue;
            PlacedCell& cell = s.remainderRows[k][i];
            cell.column = c + i;
            cell.place = {figure::dividendColumnLeft(c + i), figure::remainderRowTop(k), figure::kRemainderWidth,
                          figure::kRemainderHeight};
            cell.shown = true;
            cell.text = text.mid(r - 1 - i, 1);
            cell.back = RemainderRowColour(k);
            cell.fore = RemainderRowInk(k);
        }
        s.divisionRules[k] = {true, x1, x1 + r * figure::kRemainderWidth, figure::divisionRuleY(k)};
    }
    s.explanation = QStringLiteral("Vous soustrayez ") + QString::number(m_divisionProduct) + QStringLiteral(" de ")
                    + QString::number(valueOf(m_partialDividend)) + QStringLiteral(". Le résultat\u00A0=\u00A0") + text
                    + QStringLiteral(". Vous l'écrivez sur la ligne du Reste actuel.") + kDivisionClick;
}

void Demonstration::endOfCycle()
{
    Snapshot& s = m_snapshot;
    const int n = m_laid.digit1Count;
    const QString& a = m_laid.firstText;
    const QString& b = m_laid.secondText;
    QString q;
    // The quotient text joins the cells from the left, comma included, up to the current dividend
    // position.
    for (int k = 0; k <= m_dividendPosition && k < kQuotientCells; ++k)
        q += s.quotient[k].text;
    const QString r = QString::number(m_divisionRemainder);
    const bool decimal = m_operation == Operation::DecimalDivision;
    const QString lines = QStringLiteral("\r\n\r\n");
    // A decimal division stops after its second decimal, at dividend position n + 2; the other two
    // stop once the last dividend digit has been used.
    if (decimal && m_dividendPosition >= n + 2) {
        endDivision(QStringLiteral("Vous pouvez continuer de cette façon pour trouver les autres chiffres après la "
                                   "virgule dans le Quotient. Cependant, on arrête ici à deux chiffres après la "
                                   "virgule. ")
                    + lines + QStringLiteral("Donc:  \r\n") + a + QStringLiteral("\u00A0÷\u00A0") + b + QStringLiteral("\u00A0=\u00A0")
                    + q);
        return;
    }
    // Example: 756 ÷ 8 ends after two cycles with quotient 94 and remainder 4. The modulo states
    // the remainder, the integer division the quotient.
    if (!decimal && m_dividendPosition >= n) {
        const QString head = QStringLiteral("Comme il ne reste plus de chiffres du Dividende ") + a
                             + QStringLiteral(" à descendre, alors la division se termine ici avec un Quotient\u00A0=\u00A0") + q
                             + QStringLiteral(" et un Reste\u00A0=\u00A0") + r + QStringLiteral(".") + lines
                             + QStringLiteral(" Donc: \r\n");
        if (m_operation == Operation::Modulo)
            endDivision(head + a + QStringLiteral("\u00A0MOD\u00A0") + b + QStringLiteral("\u00A0=\u00A0") + r + QStringLiteral("."));
        else
            endDivision(head + a + QStringLiteral("\u00A0\\\u00A0") + b + QStringLiteral("\u00A0=\u00A0") + q + QStringLiteral("."));
        return;
    }
    // the next cycle: the next dividend digit, or a 0 past the units
    ++m_dividendPosition;
    const QString next = m_dividendPosition <= n ? s.top[n - m_dividendPosition].text : QStringLiteral("0");
    // The remainder and the next digit form the new partial dividend, "3" and "6" giving "36";
    // bringDown then writes that digit on the row just finished.
    m_partialDividend = QString::number(m_divisionRemainder) + next;
    ++m_divisionRow;
    bringDown();
}

void Demonstration::endDivision(const QString& text)
{
    Snapshot& s = m_snapshot;
    s.explanation = text;
    s.finished = true;
    s.divisionFinished = true;
    s.emptyBoxes = true;
    s.proposalKind = 2;
    // The proposed sign is "/" for both divisions and empty for the modulo.
    s.proposalSign = m_operation == Operation::Modulo ? QString() : QStringLiteral("/");
    // the work rows go; the dividend, the divisor, the quotient and the text stay
    for (auto& row : s.productRows)
        for (PlacedCell& cell : row)
            cell.shown = false;
    for (auto& row : s.remainderRows)
        for (PlacedCell& cell : row)
            cell.shown = false;
    for (RuleLine& line : s.divisionRules)
        line.shown = false;
    // and with them the marks of the steps: the first partial dividend's red
    for (Cell& cell : s.top)
        cell.back = kWhite;
    // The phase goes back to BringDown, ready for a new first cycle.
    m_phase = DivisionPhase::BringDown;
}

} // namespace calvorin::demonstrator

namespace calvorin::demonstrator {

namespace {

// Colour of the numbers of each row of the power's staircase.
Rgb powerRowColour(int row)
{
    switch (row) {
    case 0: return kGreen;
    case 1: return {0, 128, 128};
    case 2: return {128, 0, 0};
    case 3: return {128, 0, 128};
    case 4: return {128, 128, 0};
    default: return kNavy;
    }
}

qint64 power(qint64 base, int exponent)
{
    // Repeated multiplication, so an exponent of 0 or less gives 1. CheckOperands allows at most
    // base 99 and exponent 6, and 99^6 stays within qint64.
    qint64 v = 1;
    for (int i = 0; i < exponent; ++i)
        v *= base;
    return v;
}

} // namespace

// Step k of a power: the leftmost number of row k - 1 times the base, written
// at the left of row k before the factors left.
void Demonstration::powerStep(int k)
{
    Snapshot& s = m_snapshot;
    const QString& b = m_laid.firstText;
    const int n = int(valueOf(m_laid.secondText));
    const qint64 base = valueOf(b);
    const QString before = QString::number(power(base, k));
    const QString after = QString::number(power(base, k + 1));
    // Row k holds base^(k+1), then the factors still to multiply, in 2(n − k − 1) + 1 cells. Base
    // 5 with exponent 3 gives 25, sign, 5 at k = 1, and 125 alone at k = 2.
    if (k >= 1 && k < figure::kPowerRows) {
        for (int i = 0; i <= 2 * (n - k - 1) && i < figure::kPowerCells; ++i) {
            PlacedCell& cell = s.powerRows[k][i];
            cell.place = figure::powerStairCell(k, i);
            cell.column = i;
            cell.text = i == 0 ? after : i % 2 == 0 ? b : QString(QChar(0x00B4));
            cell.fore = i % 2 == 0 ? powerRowColour(k) : kBlack;
            cell.shown = true;
        }
    }
    const bool last = n == k + 1;
    s.explanation = QStringLiteral("Vous multipliez le nombre à l'extrême gauche de la ligne précédente ") + before
                    + QStringLiteral(" par la base ") + b + QStringLiteral(". Le résultat\u00A0=\u00A0") + after
                    + QStringLiteral(". ")
                    + (last ? QStringLiteral("Vous écrivez alors le résultat sur la présente ligne. Vous avez terminé "
                                             "la présente exponentiation. Bravo!")
                            : QStringLiteral("Vous écrivez alors ce résultat à l'extrême gauche de la présente ligne "
                                             "et vous recopiez les autres chiffres et signes de multiplication."));
    // The last row holds only the result; the conclusion and the exponent shown beside it are set
    // then.
    if (last) {
        s.powerConclusion = QStringLiteral("Donc: ") + b + QStringLiteral("  = ") + after + QStringLiteral(".");
        s.powerExponent = m_laid.secondText;
    }
    // The demonstration ends when k + 1 reaches the exponent. The check answers exponents 0 and 1
    // at once, so a power posed here has an exponent from 2 to 6.
    if (k + 1 >= n) {
        s.finished = true;
        s.emptyBoxes = true;
        s.proposalKind = 2;
        s.proposalSign.clear();
    }
}

} // namespace calvorin::demonstrator
