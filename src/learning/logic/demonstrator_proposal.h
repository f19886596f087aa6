// The operands the demonstrator proposes: what the shared generator drew,
// brought within the limits of the chosen operation, so that "Commencer"
// poses the proposal as it stands.
#pragma once

#include "learning/logic/demonstrator_check.h"

#include <QString>

namespace calvorin::demonstrator {

struct ProposedOperands {
    QString first;
    QString second;
    bool operator==(const ProposedOperands&) const = default;
};

// The drawn pair made posable for the operation, keeping as much of the draw
// as the operation allows. The generator draws whole numbers of up to
// LongMaxNombres digits (7 by default), or strings for the concatenation:
// - addition, subtraction: the first six digits of each ("2447552" -> "244755");
//   a subtraction drawn with the larger first keeps it first;
// - multiplication: the longer keeps four digits, the other three (M2 takes
//   seven digits in all): "2447552" x "1575925" -> "2447" x "157";
// - the divisions and the modulo: six digits each, the larger as dividend,
//   never a divisor of 0 ("0" -> "1");
// - power: a base of two digits other than 0 ("0" -> "10"), an exponent of 2 to
//   6 (a drawn digit outside becomes 2 + digit mod 5: 0 -> 2, 1 -> 3, 9 -> 6);
// - concatenation: ten characters each; an empty string stays empty (the
//   caller draws again).
// Characters other than digits are dropped from a number; nothing left reads 0.
ProposedOperands PosableProposal(Operation operation, const QString& first, const QString& second);

} // namespace calvorin::demonstrator
