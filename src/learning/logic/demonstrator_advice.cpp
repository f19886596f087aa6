/*
 * Supplies the demonstrator's thirteen numbered advice texts with their colours, a cycle that
 * hands them out in turn, and the rules for what an operand box accepts. AdviceNumber maps 1 to 13
 * to a text and three colour numbers and gives nothing for any other index. AdviceCycle::next
 * walks that list with a stored index that wraps back to the start. OperandKeyPasses filters typed
 * characters by operation, and OperandLengthLimit gives each operation's maximum operand length,
 * with the power's two boxes treated separately.
 */
#include "learning/logic/demonstrator_advice.h"

namespace calvorin::demonstrator {

// Each advice keeps the hue it was drawn in, darkened where needed so that
// it reads on the explanation's white at 4.5 : 1 at least, as the digits do
// (advice 6, 10 and 13: green, rose and magenta).
std::optional<Advice> AdviceNumber(int index)
{
    // Only advice 11 uses this, to put double quotes around the "0," it tells the pupil to write.
    const QString quote = QStringLiteral("\"");
    // Each case builds an Advice from its text and three colour numbers.
    switch (index) {
    case 1:
        return Advice{QStringLiteral("CONSEIL1: Les algorithmes (méthodes) utilisés dans les quatre premières "
                                     "opérations sont ceux appelés MÉTHODES FRANÇAISES."),
                      {0, 50, 50}};
    case 2:
        return Advice{QStringLiteral("CONSEIL2: Si vous avez de la difficulté à faire des opérations dans le "
                                     "Calculateur, vous pouvez les tester ici pour pouvoir les faire. Toutefois, le "
                                     "nombre de chiffres permis est limité."),
                      {150, 100, 0}};
    case 3:
        return Advice{QStringLiteral("CONSEIL3: Si vous voulez apprendre la division, il est préférable de commencer "
                                     "d'abord par l'addition, la soustraction et la multiplication. Cliquez encore sur "
                                     "la commande Conseiller pour d'autres conseils."),
                      {150, 0, 0}};
    case 4:
        return Advice{QStringLiteral("CONSEIL4: Si vous êtes de niveau primaire, vous pouvez vous arrêter à la "
                                     "division. Ce conseil ne vous empêche pas d'aller encore plus loin."),
                      {0, 100, 0}};
    case 5:
        return Advice{QStringLiteral("CONSEIL5: Pour l'addition et la soustraction les deux opérandes (nombres à "
                                     "additionner ou à soustraire) ne doivent pas dépasser 6 chiffres s'ils sont sans "
                                     "virgule et 5 chiffres s'ils contiennent une virgule."),
                      {0, 0, 100}};
    case 6:
        return Advice{QStringLiteral("CONSEIL6: L'addition et la soustraction se font ici sur des entiers et sur des "
                                     "nombres décimaux."),
                      {44, 133, 0}};
    case 7:
        // The non-breaking spaces (U+00A0) keep each worked example's operands, signs and result
        // on one line when the text wraps.
        return Advice{QStringLiteral("CONSEIL7: La multiplication se fait ici sur des nombres entiers seulement. Pour "
                                     "des nombres décimaux, la méthode reste la même, sauf que vous devez placer la "
                                     "virgule dans le résultat après un nombre de chiffres égal à la somme des nombres "
                                     "de chiffres après la virgule du premier et du deuxième nombre. Par exemple, pour "
                                     "calculer 12,3\u00A0x\u00A05,73, vous calculez d'abord 123\u00A0x\u00A0573\u00A0=\u00A070479. Comme le premier "
                                     "nombre décimal contient 1 chiffre après la virgule et le deuxième 2 chiffres "
                                     "après la virgule, alors leur produit doit contenir 3 chiffres après la virgule, "
                                     "autrement dit 12,3\u00A0x\u00A05,73\u00A0=\u00A070,479."),
                      {150, 0, 100}};
    case 8:
        return Advice{QStringLiteral("CONSEIL8: Pour la multiplication, un des deux nombres ne doit pas dépasser 4 "
                                     "chiffres et l'autre 3 chiffres; la méthode reste la même pour des nombres "
                                     "contenant un nombre plus grand de chiffres."),
                      {150, 0, 0}};
    case 9:
        return Advice{QStringLiteral("CONSEIL9: Pour la division les deux opérandes (le Dividende et le Diviseur) ne "
                                     "doivent pas dépasser 6 chiffres et ils doivent être des entiers naturels."),
                      {200, 0, 50}};
    case 10:
        return Advice{QStringLiteral("CONSEIL10: Le résultat de la division est donné à deux chiffres après la "
                                     "virgule. Si vous voulez avoir plus de chiffres après la virgule, vous continuez "
                                     "à diviser de la même façon jusqu'à l'obtention de la précision voulue."),
                      {182, 82, 136}};
    case 11:
        // This text is assembled from three literals so that the quoted "0," sits in the middle;
        // its example also uses non-breaking spaces.
        return Advice{QStringLiteral("CONSEIL11: La division d'un nombre naturel par un nombre naturel plus grand ne "
                                     "peut se faire dans l'Apprendre. Toutefois, ce cas peut se ramener au cas traité "
                                     "par l'Apprendre. Par exemple, pour diviser 2 par 5, vous mettez un ")
                          + quote + QStringLiteral("0,") + quote
                          + QStringLiteral(" sur la ligne du Quotient et vous ajoutez un 0 à droite de 2 de sorte que "
                                           "vous divisez 20 par 5, ce qui donne 4. Vous mettez 4 après la virgule. "
                                           "Donc: 2\u00A0÷\u00A05\u00A0=\u00A00,4."),
                      {100, 100, 50}};
    case 12:
        return Advice{QStringLiteral("CONSEIL12: La méthode utilisée pour effectuer la soustraction peut être "
                                     "différente de celle que vous connaissez. Cependant le principe de toutes les "
                                     "méthodes de la soustraction est le même."),
                      {100, 0, 200}};
    case 13:
        return Advice{QStringLiteral("CONSEIL13: Vous pouvez cliquer encore sur la commande Conseiller pour revoir la "
                                     "liste des conseils. Bon calcul!"),
                      {212, 0, 184}};
    // Index 0, negatives and anything above 13 give std::nullopt rather than an empty advice.
    default:
        return std::nullopt;
    }
}

Advice AdviceCycle::next()
{
    // The index is raised before the lookup, so a fresh cycle at 0 first gives advice 1.
    ++m_index;
    // An index with no advice yields a default-constructed Advice instead of throwing.
    const Advice advice = AdviceNumber(m_index).value_or(Advice{});
    // The wrap comes after the lookup. When the index reaches kAdviceCount, the advice of that
    // number is still returned, and the next call starts again from 1.
    m_index %= kAdviceCount;
    return advice;
}

bool OperandKeyPasses(Operation operation, QChar key)
{
    // Concatenation lets every character through, with no digit filter.
    if (operation == Operation::Concatenation)
        return true;
    // Digits, Backspace, and both comma and period as the decimal separator pass; every other key
    // is refused.
    return (key >= QLatin1Char('0') && key <= QLatin1Char('9')) || key == kBackspace || key == QLatin1Char(',')
           || key == QLatin1Char('.');
}

int OperandLengthLimit(Operation operation, int box)
{
    switch (operation) {
    // The additive operations, both divisions and modulo share a six-character limit per operand.
    case Operation::Addition:
    case Operation::Subtraction:
    case Operation::DecimalDivision:
    case Operation::IntegerDivision:
    case Operation::Modulo:
        return 6;
    case Operation::Multiplication:
        // Multiplication allows four characters in either box.
        return 4;
    case Operation::Power:
        // Box 1 of a power takes two characters and any other box takes one.
        return box == 1 ? 2 : 1;
    case Operation::Concatenation:
        // Concatenation allows ten characters per box.
        return 10;
    case Operation::None:
        break;
    }
    // Operation::None breaks out of the switch and gets 0, so no characters are allowed.
    return 0;
}

} // namespace calvorin::demonstrator
