// The demonstrator's thirteen pieces of advice, shown one per press of
// "Conseiller", and the rule of the keys the two operand boxes take.
#pragma once

#include "learning/logic/demonstrator_engine.h"

#include <QString>

namespace calvorin::demonstrator {

inline constexpr int kAdviceCount = 13;

struct Advice {
    QString text;
    Rgb colour;
};

// Advice 1 to 13; anything else gives an empty text.
Advice AdviceText(int index);
// The advice index after a press: 1 to 13, then 1 again.
int NextAdviceIndex(int shownLast);

// Whether a typed character code reaches an operand box: every code while the
// concatenation is chosen, else the digits, Backspace (8), "," and ".".
bool OperandKeyPasses(int code, bool concatenation);

} // namespace calvorin::demonstrator
