// Every message of the demonstrator's operand checks, word for word as the
// pupil reads them. A line break inside a message box is a lone CR.
#pragma once

#include <QString>

namespace calvorin::demonstrator::texts {

// Being inline variables, each text is a single object shared by all translation units that
// include this header.
inline const QString kTitle = QStringLiteral("Apprendre");

inline const QString kBothOperands = QStringLiteral(
    "Entrez d'abord les deux nombres ou les deux chaînes de caractères selon l'opération que vous voulez effectuer!");
inline const QString kMustBeNumbers = QStringLiteral("Le premier nombre et le deuxième nombre doivent être des nombres.");
// The first text line ends with "\r", the lone CR the header prescribes for a message box line
// break.
inline const QString kNoLeadingCommaOrMinus = QStringLiteral(
    "Entrez des nombres et non des caractères;\r"
    "le premier caractère entré ne doit pas être une virgule et les deux nombres doivent être positifs.");
inline const QString kDigitAtBothEnds = QStringLiteral(
    "Entrez des nombres et non des caractères;\r"
    "le dernier caractère entré ainsi que le premier caractère doivent être des chiffres.");
// "6 chiffres … 5 chiffres sinon" agrees with the 6-character rule where the comma counts:
// "12345,6" would not fit, but "1234,5" would.
inline const QString kTooManyCharacters = QStringLiteral(
    "Le premier nombre et le deuxième nombre ne doivent pas dépasser 6 chiffres chacun s'ils sont sans virgule et 5 "
    "chiffres sinon.");
// The same 4-before and 2-after limits that TypedOperandFault enforces for addition and
// subtraction.
inline const QString kTooManyDecimals = QStringLiteral(
    "Entrez seulement des nombres contenant au plus 2 chiffres après la virgule et au plus 4 chiffres avant la virgule.");
inline const QString kChooseOperation = QStringLiteral(
    "Choisissez d'abord une opération avant de cliquer sur la commande 'Commencer'.");
inline const QString kNoCommaInProduct = QStringLiteral(
    "Les deux nombres à multiplier ne doivent pas contenir de virgules.\r"
    "Ce cas est traité séparément.\r"
    "Ouvrez la fenêtre intitulée Règles plus! pour des explications supplémentaires.");
// One factor of 3 digits and one of 4 keep a product's operands to seven digits in all.
inline const QString kSmallerFactors = QStringLiteral(
    "Choisissez deux nombres plus petits! L'un des nombres doit avoir 3 chiffres ou moins et l'autre 4 chiffres ou moins.");
inline const QString kNoDivisionByZero = QStringLiteral("On ne peut pas diviser par 0.");
inline const QString kNoCommaInDivision = QStringLiteral(
    "Les deux nombres à diviser ne doivent pas contenir de virgules.\r"
    "Ce cas est traité séparément.\r"
    "Ouvrez la fenêtre intitulée Règles plus! pour des explications supplémentaires.");
// Refuses a dividend smaller than the divisor; the equal case is not named.
inline const QString kLargerDividend = QStringLiteral(
    "Entrez un Dividende plus grand que le Diviseur.\r"
    "Le cas où le Dividende est plus petit que le Diviseur est traité séparément.\r"
    "Ouvrez la fenêtre intitulée Règles plus! pour des explications supplémentaires.");
inline const QString kNoCommaInPower = QStringLiteral(
    "Les deux nombres ne doivent pas contenir de virgules.\r"
    "Vous pouvez utiliser la Calculatrice pour effectuer un tel calcul.");
// 99 is the largest two-digit base and 6 the largest exponent digit.
inline const QString kPowerLimits = QStringLiteral(
    "Le premier nombre ne doit pas dépasser 99 et le deuxième nombre ne doit pas dépasser le chiffre 6.");
// This and the next two texts end on "Donc: " with a trailing space, so appended text follows on
// the same line.
inline const QString kPowerOneHead = QStringLiteral(
    "Tout nombre élevé à la puissance 1 est égal à lui-même. Donc: ");
inline const QString kPowerZeroHead = QStringLiteral(
    "Tout nombre élevé à la puissance 0 est toujours égal à 1. Donc: ");
inline const QString kZeroBaseHead = QStringLiteral(
    "Le zéro (0) élevé à n'importe quelle puissance différente de 0, est toujours égal à 0. Donc: ");
// Ten characters is the same limit the concatenation boxes use.
inline const QString kStringsTooLong = QStringLiteral(
    "La longueur de chacune des chaînes de caractères ne doit pas dépasser 10 caractères.");

} // namespace calvorin::demonstrator::texts
