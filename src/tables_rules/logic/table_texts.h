// The texts of the tables window, without widgets: the captions of its grids,
// the block it appends to the document and the page it writes in HTML. Table
// kinds are compared exactly, case included: "div7" is no table.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace table_texts {

// Every line of a grid caption ends with line feed then carriage return.
inline const QString GridLineEnd = QStringLiteral("\n\r");

// The grids' signs, as the grid captions hold them: 0xB4 is drawn as the
// multiplication sign, 0xB8 as the division sign, "-" as the minus sign.
inline constexpr QChar GridTimes = QChar(0xB4);
inline constexpr QChar GridDivide = QChar(0xB8);

// The three operation grids, in the order they are filled.
enum class GridOperation { Addition, Multiplication, Subtraction };

// The nine captions of an operation grid: element k - 1 holds the table of k,
// ten lines for j = 0 to 9, e.g. "2 - 3 = -1" then the line end; the
// multiplication line reads "2 ´ 3 = 6" (shown 2 × 3 = 6).
QStringList OperationGridCaptions(GridOperation operation);

// The divisor a division kind names ("DIV2" 2, "DIV3" 3, "DIV5" 5, "DIV7" 7,
// "DIV10" 10, "DIV11" 11); 0 for any other text.
int DivisorOfKind(const QString& kind);

// The nine captions of the division grid for a table kind: element k holds
// the quotients 10k + 1 to 10k + 10, e.g. "27 ¸  3  = 9" and the line end.
// The first ninety multiples only: "DIV7" stops at 630. Nine empty captions
// for a kind that names no divisor.
QStringList DivisionGridCaptions(const QString& kind);

// A grid caption as the window shows it: 0xB4 as "×", 0xB8 as "÷", each line
// end as a line break ("\n"), the last one dropped.
QString ShownCaption(const QString& caption);

// The block appended to the document (lines ended by CR LF): the title, a
// rule of 100 "-", three blocks of ten lines each followed by an empty line,
// the rule again; 36 lines. The cells of a line are separated by two tabs:
// "1 + 0 = 1\t\t4 + 0 = 4\t\t7 + 0 = 7", "2 ÷ 2  = 1\t\t62 ÷ 2  = 31\t\t...".
// A kind that is no table gives the title and the two rules only.
QString TablesTextExport(const QString& kind, const QString& title);

// The page "out.htm" as bytes (Windows-1252, which its head declares, so that
// a browser reading UTF-8 by default still shows "÷", the byte 0xF7; lines
// ended by CR LF, one CR LF after "</HTML>"): 190 lines for an operation, 220
// for a division, 10 for a kind that is no table. The heading is escaped for
// HTML; the window's titles have nothing to escape.
QByteArray TablesHtmlReport(const QString& kind, const QString& heading);

} // namespace table_texts
