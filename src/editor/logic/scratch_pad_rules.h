// The rules of the scratch pad's grid, apart from its window: where the focus
// goes on a key or after a typed character, what "Copier tout" copies, and
// which cells-per-row values the options accept. Cells are numbered from 0,
// row by row, n cells a row; the last cell is `last`.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The navigation keys of a cell.
enum class PadKey { Left, Backspace, Right, Enter, Up, Down, Home, End, PageDown, PageUp, Other };

// The cell the focus goes to from cell i on that key (i itself when it stays).
// With n = 17 and 40 cells (last 39): PageDown from 1 -> 35; Home in 17 -> 17
// (first of an earlier row), Home in 34 -> 0 (first of the last row); End in
// 35 -> 39 (the incomplete last row ends at the last cell).
int PadKeyTarget(PadKey key, int i, int last, int n);

// After a character is typed in cell i: the next cell left to right, the
// previous one right to left; at either end of the pad the focus stays.
int PadAdvanceTarget(int i, int last, bool leftToRight);

// The cells' texts in order, CR LF after the last cell of each row; an empty
// cell adds nothing and an incomplete last row gets no line break. n = 3 and
// {"1","2","","4","5"} -> "12\r\n45".
QString PadCopyText(const QStringList& cells, int n);

// Cells per row typed in the options: a whole number of at least 1, blanks
// around it allowed. "12" -> 12; " 3 " -> 3; "", "0", "12x", "0.4", "1,5",
// "-2" -> none (refused with "valeur non valide!").
std::optional<int> PadCellsPerRow(const QString& text);
