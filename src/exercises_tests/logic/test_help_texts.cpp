/*
 * Gives each of the three tests, named "TEST_NORMAL", "TEST_AVANCE" or "TEST_PROF", the caption
 * and the numbered steps of its help window. The steps are UTF-8 literals, one per screen line,
 * which joined turns into one text with CR LF between the lines. Both functions compare the type
 * exactly and return an empty text for any other value, so they agree on which tests have help.
 */
#include "exercises_tests/logic/test_help_texts.h"

#include <QStringList>

namespace {

// Turns the literals into text with CR LF between them and nothing after the last; an empty
// literal makes an empty line, as before "Note:".
QString joined(std::initializer_list<const char*> lines)
{
    QStringList texts;
    // fromUtf8 reads each literal as UTF-8, so the accented letters of "réponse" and "à" come out
    // as written.
    for (const char* line : lines)
        texts << QString::fromUtf8(line);
    return texts.join(QStringLiteral("\r\n"));
}

} // namespace

QString TestHelpCaption(const QString& typeDeTest)
{
    // The comparison is exact and case-sensitive: "test_normal" or " TEST_NORMAL" get no caption.
    if (typeDeTest == QLatin1String("TEST_NORMAL"))
        return QStringLiteral("Aide (Test normal)");
    if (typeDeTest == QLatin1String("TEST_AVANCE"))
        return QStringLiteral("Aide (Test avancé)");
    if (typeDeTest == QLatin1String("TEST_PROF"))
        return QStringLiteral("Aide (Test du Prof.)");
    // Any other type, the empty one included, gets an empty caption.
    return QString();
}

// The lines keep their leading blanks and their wording as the pupils know it.
QString TestHelpText(const QString& typeDeTest)
{
    // Seven steps beginning with the choice of a level, then a blank line and the note; a line
    // beginning with six blanks continues the step above it.
    if (typeDeTest == QLatin1String("TEST_NORMAL"))
        return joined({
        "  1. Choisissez un niveau parmi les 6 niveaux possibles.",
        "  2. Entrez la réponse au premier exercice dans la case intitulée \"Réponse No. 1\".",
        "  3. Cliquez sur la commande Suivant pour aller à l'exercice suivant.",
        "  4. Continuez à cliquer sur la commande Suivant pour aller à l'exercice suivant ou sur la commande",
        "      Précédent pour retourner à l'exercice précédent. Cliquez sur >> ou sur << pour aller au dernier ou",
        "      au premier exercice respectivement.",
        "  5. Une fois arrivé au dernier exercice, en vous assurant que vous avez répondu",
        "      à tous les exercices, cliquez sur la commande Terminer pour afficher la note finale.",
        "  6. Vous pouvez réviser vos réponses en utilisant les commandes Précédent et Suivant.",
        "  7. Vous pouvez utiliser le brouillon en cliquant sur la commande Brouillon dans le Calculateur.",
        "",
        "  Note: Chaque Niveau contient 20 exercices.",
        });
    // There is no level to choose, so each step moves up one number, and a seventh step covers the
    // operators and the units.
    if (typeDeTest == QLatin1String("TEST_AVANCE"))
        return joined({
        "  1. Entrez la réponse au premier exercice dans la case intitulée \"Réponse No. 1\".",
        "  2. Cliquez sur la commande Suivant pour aller à l'exercice suivant.",
        "  3. Continuez à cliquer sur la commande Suivant pour aller à l'exercice suivant ou sur la commande",
        "      Précédent pour retourner à l'exercice précédent. Cliquez sur >> ou sur << pour aller au dernier ou",
        "      au premier exercice respectivement.",
        "  4. Une fois arrivé au dernier exercice, en vous assurant que vous avez répondu",
        "      à tous les exercices, cliquez sur la commande Terminer pour afficher la note finale.",
        "  5. Vous pouvez réviser vos réponses en utilisant les commandes Précédent et Suivant.",
        "  6. Vous pouvez utiliser le brouillon en cliquant sur la commande Brouillon dans le Calculateur.",
        "  7. Dans chaque exercice essayez d'appliquer l'(les) opérateur(s) parmi les 7 premiers opérateurs",
        "      du Calculateur. Vous pouvez ajouter des unités à vos réponses s'il y a lieu.",
        "",
        "  Note: Ce test contient 50 exercices au total.",
        });
    // Eight steps beginning with the choice of a sheet, and no closing note, so the text ends on
    // the second line of step 8.
    if (typeDeTest == QLatin1String("TEST_PROF"))
        return joined({
        "  1. Sélectionnez dans la liste des fiches d'exercices celle qui correspond à la date indiquée par",
        "      votre enseignant.",
        "  2. Entrez la réponse au premier exercice dans la case intitulée \"Réponse No. 1\".",
        "  3. Cliquez sur la commande Suivant pour aller à l'exercice suivant.",
        "  4. Continuez à cliquer sur la commande Suivant pour aller à l'exercice suivant ou sur la commande",
        "      Précédent pour retourner à l'exercice précédent. Cliquez sur >> ou sur << pour aller au dernier ou",
        "      au premier exercice respectivement.",
        "  5. Une fois arrivé au dernier exercice, en vous assurant que vous avez répondu",
        "      à tous les exercices, cliquez sur la commande Terminer pour afficher la note finale.",
        "  6. Vous pouvez réviser vos réponses en utilisant les commandes Précédent et Suivant.",
        "  7. Vous pouvez utiliser le brouillon en cliquant sur la commande Brouillon dans le Calculateur.",
        "  8. Dans chaque exercice essayez d'appliquer l'(les) opérateur(s) parmi les 7 premiers opérateurs",
        "      du Calculateur. Vous pouvez ajouter des unités à vos réponses s'il y a lieu.",
        });
    // Same rule as TestHelpCaption: an unknown type has no help text.
    return QString();
}
