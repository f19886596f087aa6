// The normal test's twenty fixed calculations at each of six levels: the
// text shown to the pupil, exactly as written, and the value the answer must
// equal. The values are the exact decimal results, written as literals: the
// double of an operation on the operands differs from them in the last place
// for nine rows (level 4 rows 3, 5, 7, 8, 10; level 5 rows 4, 5, 7; level 6
// row 1).
#pragma once

#include <QString>
#include <optional>

struct BankRow {
    const char* text; // UTF-8, as shown
    double expected;
};

constexpr int NormalTestLevels = 6;
constexpr int NormalTestCalculations = 20;

// The row of a level ("NIVEAU1" to "NIVEAU6") and an index (0 to 19); none
// for any other level text (the empty one before the first choice) or index.
std::optional<BankRow> NormalTestRow(const QString& niveau, int index);
// The same by level number 1 to 6.
std::optional<BankRow> NormalTestRow(int level, int index);
