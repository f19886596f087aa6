/*
 * Builds the times-table texts: captions for the window's grid with its marker characters, a
 * plain-text export in three tab-separated columns, and an HTML report in Windows-1252 bytes.
 * Operation kinds map to a sign and a result function, and division kinds map to a divisor through
 * DivisorOfKind. An unknown kind gives nine empty captions, or a block or page with only its
 * frame.
 */
#include "tables_rules/logic/table_texts.h"

namespace table_texts {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Pairs the sign written between the operands with the function that computes the result shown
// after "=".
struct OperationKind {
    QString sign; // with its blanks
    int (*result)(int a, int j);
};

OperationKind gridOperation(GridOperation operation)
{
    switch (operation) {
    case GridOperation::Addition:
        return {QStringLiteral(" + "), [](int a, int j) { return a + j; }};
    case GridOperation::Multiplication:
        return {QStringLiteral(" ") + GridTimes + QStringLiteral(" "), [](int a, int j) { return a * j; }};
    case GridOperation::Subtraction:
        break;
    }
    // Subtraction and any value outside the enum both end here with the minus sign.
    return {QStringLiteral(" - "), [](int a, int j) { return a - j; }};
}

// The operation kinds of the document and the page: the letter x for the
// multiplication, the hyphen-minus for the subtraction. False for any other kind.
bool plainOperation(const QString& kind, OperationKind& op)
{
    if (kind == QLatin1String("ADDITION"))
        op = {QStringLiteral(" + "), [](int a, int j) { return a + j; }};
    else if (kind == QLatin1String("SOUSTRACTION"))
        op = {QStringLiteral(" - "), [](int a, int j) { return a - j; }};
    else if (kind == QLatin1String("MULTIPLICATION"))
        op = {QStringLiteral(" x "), [](int a, int j) { return a * j; }};
    else
        return false;
    return true;
}

// For addition with a = 3 and j = 4 this gives "3 + 4 = 7", because the sign carries its own
// blanks.
QString operationCell(const OperationKind& op, int a, int j)
{
    return QString::number(a) + op.sign + QString::number(j) + QStringLiteral(" = ") +
           QString::number(op.result(a, j));
}

// "62 ÷ 2  = 31": the divisor stands between two blanks of its own.
QString documentDivisionCell(int a, int n)
{
    return QString::number(a) + QStringLiteral(" ") + QChar(0xF7) + QStringLiteral(" ") + QString::number(n) +
           QStringLiteral("  = ") + QString::number(a / n);
}

// "93 ÷ 3 = 31".
QString pageDivisionCell(int a, int n)
{
    return QString::number(a) + QStringLiteral(" ") + QChar(0xF7) + QStringLiteral(" ") + QString::number(n) +
           QStringLiteral(" = ") + QString::number(a / n);
}

const char* const kColours[] = {"Gold", "LemonChiffon", "YellowGreen"};

} // namespace

QStringList OperationGridCaptions(GridOperation operation)
{
    const OperationKind op = gridOperation(operation);
    QStringList captions;
    // Caption k-1 holds table k: ten lines for j from 0 to 9. Each line, the last included, ends
    // with GridLineEnd.
    for (int k = 1; k <= 9; ++k) {
        QString caption;
        for (int j = 0; j <= 9; ++j)
            caption += operationCell(op, k, j) + GridLineEnd;
        captions << caption;
    }
    return captions;
}

int DivisorOfKind(const QString& kind)
{
    static const struct {
        const char* kind;
        int divisor;
    } kinds[] = {{"DIV2", 2}, {"DIV3", 3}, {"DIV5", 5}, {"DIV7", 7}, {"DIV10", 10}, {"DIV11", 11}};
    // Only the six listed kinds match, and only in exactly that case. Anything else gives 0, which
    // the callers here treat as no division.
    for (const auto& k : kinds)
        if (kind == QLatin1String(k.kind))
            return k.divisor;
    return 0;
}

QStringList DivisionGridCaptions(const QString& kind)
{
    // The list always has nine entries, even when the kind is unknown.
    QStringList captions(9);
    const int n = DivisorOfKind(kind);
    if (n == 0)
        return captions;
    const QString divisor = QStringLiteral(" %1 ").arg(n);
    for (int quotient = 1; quotient <= 90; ++quotient) {
        // Quotients 1 to 10 fill caption 0, 11 to 20 fill caption 1, and so on. For DIV3, quotient
        // 14 lands in caption 1 as "42", the divide marker, " 3 " between further blanks, then "=
        // 14".
        captions[(quotient - 1) / 10] += QString::number(quotient * n) + QStringLiteral(" ") + GridDivide +
                                         QStringLiteral(" ") + divisor + QStringLiteral(" = ") +
                                         QString::number(quotient) + GridLineEnd;
    }
    return captions;
}

QString ShownCaption(const QString& caption)
{
    QString shown = caption;
    shown.replace(GridTimes, QChar(0xD7));
    shown.replace(GridDivide, QChar(0xF7));
    // The final line end is dropped before the others become newlines, so the shown text has no
    // trailing empty line.
    if (shown.endsWith(GridLineEnd))
        shown.chop(GridLineEnd.size());
    shown.replace(GridLineEnd, QStringLiteral("\n"));
    return shown;
}

QString TablesTextExport(const QString& kind, const QString& title)
{
    // A row of 100 hyphens, ended by CR LF, opens the block under the title and closes it.
    const QString rule = QString(100, QLatin1Char('-')) + kCrLf;
    const QString tabs = QStringLiteral("\t\t");
    QString block = title + kCrLf + rule;
    OperationKind op;
    if (plainOperation(kind, op)) {
        // Block b sets tables b, b+3 and b+6 side by side for j from 0 to 9, so the first block
        // pairs 1, 4 and 7. A blank line follows each block.
        for (int b = 1; b <= 3; ++b) {
            for (int j = 0; j <= 9; ++j)
                block += operationCell(op, b, j) + tabs + operationCell(op, b + 3, j) + tabs +
                         operationCell(op, b + 6, j) + kCrLf;
            block += kCrLf;
        }
    } else if (const int n = DivisorOfKind(kind)) {
        // Row k holds the multiples k, k+30 and k+60 of n. For n = 5 and k = 1 these are 5 ÷ 5,
        // 155 ÷ 5 and 305 ÷ 5, and a blank line follows every tenth row.
        for (int k = 1; k <= 30; ++k) {
            block += documentDivisionCell(n * k, n) + tabs + documentDivisionCell(n * (k + 30), n) + tabs +
                     documentDivisionCell(n * (k + 60), n) + kCrLf;
            if (k % 10 == 0)
                block += kCrLf;
        }
    }
    return block + rule;
}

namespace {

// The page's text in the encoding it declares: Latin-1 characters as their
// byte ("÷" 0xF7), any other (a heading's "œ" or "€") as a character
// reference, so that nothing the page shows is lost.
QByteArray windows1252(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    // Working by code point turns a character beyond 0xFFFF into one reference rather than two
    // surrogate halves. Code points 0x80 to 0x9F also become references, so "€" (U+20AC) becomes
    // "&#8364;".
    for (const char32_t u : text.toUcs4()) {
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
            bytes += char(u);
        else
            bytes += "&#" + QByteArray::number(quint32(u)) + ';';
    }
    return bytes;
}

} // namespace

QByteArray TablesHtmlReport(const QString& kind, const QString& heading)
{
    // The heading is HTML-escaped, so a "<" or "&" in it shows as text inside the caption.
    QStringList lines{QStringLiteral("<HTML>"), QStringLiteral("<Head><meta charset=windows-1252><Title>Les tables</Title></Head>"),
                      QStringLiteral("<Body>"),
                      QStringLiteral("<Table border=0 cellspacing=1 cellpadding=2 width=350px>"),
                      QStringLiteral("<caption><h2>") + heading.toHtmlEscaped() + QStringLiteral("</h2></caption>"),
                      QStringLiteral("<TBody>")};
    auto open = [](const char* colour) { return QStringLiteral("<td bgcolor=%1>").arg(QLatin1String(colour)); };
    const QString close = QStringLiteral("</td>");
    OperationKind op;
    if (plainOperation(kind, op)) {
        // Band r holds tables r, r+3 and r+6 over ten rows, all of them in colour kColours[r-1].
        for (int r = 1; r <= 3; ++r) {
            const char* colour = kColours[r - 1];
            for (int j = 0; j <= 9; ++j) {
                lines << QStringLiteral("<tr>") << open(colour) + operationCell(op, r, j) + close << open(colour)
                      << operationCell(op, r + 3, j) + close << open(colour) + operationCell(op, r + 6, j) + close
                      << QStringLiteral("</tr>");
            }
        }
    } else if (const int n = DivisorOfKind(kind)) {
        // Pages of 2 and 10 take the three colours in turn, the others two.
        const int q = (n == 2 || n == 10) ? 3 : 2;
        for (int m = n; m <= 30 * n; m += n) {
            // m runs over n, 2n and so on up to 30n. For n = 3, q is 2: 3 takes LemonChiffon and 6
            // takes Gold, alternating. For n = 2, q is 3: 2, 4 and 6 take YellowGreen,
            // LemonChiffon and Gold.
            const char* colour = kColours[m % q];
            lines << QStringLiteral("<tr>") << open(colour) + pageDivisionCell(m, n) + close << open(colour)
                  << pageDivisionCell(m + 30 * n, n) + close << open(colour)
                  << pageDivisionCell(m + 60 * n, n) + close << QStringLiteral("</tr>");
        }
    }
    lines << QStringLiteral("</TBody>") << QStringLiteral("</Table>") << QStringLiteral("</Body>")
          << QStringLiteral("</HTML>");
    // Every line, the last included, ends with CR LF before the text is encoded.
    return windows1252(lines.join(kCrLf) + kCrLf);
}

} // namespace table_texts
