// The demonstrator's advice button and the filter of its operand boxes: the
// thirteen advice texts shown in turn, and which typed keys reach a box.
#pragma once

#include "learning/logic/demonstrator_check.h"
#include "learning/logic/demonstrator_engine.h"

#include <QString>

#include <optional>

namespace calvorin::demonstrator {

inline constexpr int kAdviceCount = 13;

struct Advice {
    QString text;
    Rgb colour;
};

// The advice numbered 1 to 13; nothing for another number.
std::optional<Advice> AdviceNumber(int index);

// The advice counter the page keeps for its whole life: each press shows the
// next advice, and the first again after the thirteenth.
class AdviceCycle {
public:
    Advice next();
    // Number of the advice shown last, 0 before the first press and after the thirteenth.
    int index() const { return m_index; }

private:
    int m_index = 0;
};

// A refused key sounds this many beeps and is discarded.
inline constexpr int kRefusedKeyBeeps = 2;
inline constexpr QChar kBackspace = QChar(8);

// Whether a key typed into an operand box reaches it: with the concatenation
// every key does; otherwise the digits, Backspace, "," and "." only (Enter
// and the minus sign are refused).
bool OperandKeyPasses(Operation operation, QChar key);

// Most characters a pupil may type into the first (box 1) or second (box 2)
// operand box for the operation; 0 for no limit (no operation chosen).
int OperandLengthLimit(Operation operation, int box);

} // namespace calvorin::demonstrator
