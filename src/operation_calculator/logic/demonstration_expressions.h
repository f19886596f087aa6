// The demonstration expressions the expression pane proposes one after the
// other: 104 built-in texts, three of them faulty on purpose (a missing
// parenthesis, a "/" followed by "^", the logarithm of a negative number).
#pragma once

#include <QStringList>

// How many demonstration expressions the program holds.
inline constexpr int DemonstrationExpressionCount = 104;

// Reads the demonstration expressions, in their order, from the program's
// resources into entries (replacing entries 0 onward, keeping any beyond).
// False when the list can't be read whole; the entries read before the
// failure are kept.
bool LoadDemonstrationExpressions(QStringList& entries);
