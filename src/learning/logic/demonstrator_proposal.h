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

// Whether the text of box 1 (the first operand) or box 2 (the second) keeps
// within what the operation allows that box, as "Commencer" checks it beside
// any operand that fits the other box: addition and subtraction take a
// positive number of at most 6 characters, its comma counted (at most 4 digits
// before the comma and 2 after); multiplication a whole number of at most 4 digits; the
// divisions and the modulo a whole number of at most 6 digits other than 0;
// power a base of at most 2 digits and an exponent of one digit from 0 to 6
// (0 and 1 are answered at once); concatenation at most 10 characters. An
// empty box does not fit. What depends on both boxes (a divisor greater
// than the dividend, seven digits in a product) is left to "Commencer".
bool OperandFits(Operation operation, int box, const QString& text);

// The two boxes once an operation is chosen, or a demonstration has ended:
// a box whose text fits the operation keeps it as it stands; the others take
// the draw, made posable as PosableProposal does and posable beside the text
// that stays: a multiplication's proposal has 3 digits beside a kept four-digit
// number; a divisor is at most the kept dividend (1 + draw mod dividend) and a
// dividend at least the kept divisor; beside a kept number with a comma an
// addition's or subtraction's proposal has at most 4 digits. With
// `largerFirst` (positive results only), a subtraction's proposal beside a
// kept number leaves the larger first.
ProposedOperands ProposalBeside(Operation operation, const ProposedOperands& boxes, bool keepFirst,
                                bool keepSecond, const ProposedOperands& drawn, bool largerFirst);

// The remark that tells the pupil why a text typed into box 1 or 2 gave way to
// a proposal: "Votre 1er nombre, 503, ne convient pas à l'exponentiation : il
// faut un nombre entier d'au plus 2 chiffres. Un autre nombre vous est
// proposé." A text longer than 12 characters is shown by its first 10 and "…".
QString UnfitOperandRemark(Operation operation, int box, const QString& text);
// The same for both boxes at once: one sentence when the operation asks the
// same of both ("Vos nombres, 1234567 et 99,999, ne conviennent pas à
// l'addition : il faut …. D'autres nombres vous sont proposés."), so that the
// words read whole in the remark box; one line for each box otherwise (power).
QString UnfitOperandsRemark(Operation operation, const QString& first, const QString& second);

// Why the text a key would leave in box 1 or 2 can become no operand the
// operation takes, whatever is typed after it (None: it can). The number
// operations take digits alone, the addition and the subtraction also one
// comma; then each box its length: 6 characters, comma counted, with at most
// 4 digits before a comma and 2 after (addition, subtraction, and Operation::None:
// a number typed before the operation is chosen); 4 digits (multiplication);
// 6 digits, not six zeros (the divisions, the modulo); 2 digits for a base, one
// digit from 0 to 6 for an exponent (power); 10 characters (concatenation).
// A comma first or last still leaves a number to make ("1234," -> "1234,5").
enum class OperandFault {
    None,
    NotADigit,        // a letter, a sign, a blank
    Comma,            // the operation takes whole numbers
    SecondComma,      // "1,5," or "1.5,2"
    IntegerDigits,    // more than 4 digits before a comma
    Decimals,         // more than 2 digits after a comma
    TooLong,          // more characters than the box takes
    ExponentAboveSix, // an exponent of 7 to 9
    Zero,             // a dividend or divisor of six zeros
};
OperandFault TypedOperandFault(Operation operation, int box, const QString& text);

// Why a key typed into box 1 or 2, which held `boxText`, was refused for the
// fault, then the operation's limits, in words that allow exactly what its
// checks take: "Le 1er nombre a déjà 6 caractères : pour l'addition, il faut
// un nombre positif de 6 caractères au plus, virgule comprise, …". With no
// operation (none chosen yet for the next demonstration), what any number
// takes, or, for a letter, that a string needs the concatenation first.
// An edit that came by no key (the box menu's "Annuler") gives the text it
// would have left, so that a remark on length counts what that text holds.
QString RefusedTextRemark(Operation operation, int box, OperandFault fault, const QString& boxText, QChar key,
                          const QString& refusedText = QString());
// A paste refused by a number box: the paste is the cause, not its text.
QString RefusedPasteRemark(int box);
// A paste refused whole: the string box would hold more than its 10 characters.
QString TooLongPasteRemark(int box);
// Enter typed into a number box.
QString EnterKeyRemark();

} // namespace calvorin::demonstrator
