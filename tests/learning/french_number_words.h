// The French words of the numbers 0 to 100 as a grammar writes them, with
// the program's conventions: every word takes a capital except "et", and the
// parts below one hundred are joined by hyphens except around "et".
// - 17 to 19, 70 to 79 and 90 to 99 are built on "Dix" and "Onze" to "Seize".
// - "et" joins "Un" to 20, 30, 40, 50 and 60, and "Onze" to 60 (21, 31, 41,
//   51, 61, 71); nowhere else: 81 and 91 take a hyphen.
// - "Vingt" multiplied and ending the number takes an s: 80 "Quatre-Vingts";
//   followed by another number it does not: 81 to 99 "Quatre-Vingt-...".
// - "Cent" alone takes no s.
#pragma once

#include <QString>
#include <QStringList>

namespace calvorin::test {

inline QStringList FrenchNumberWords()
{
    static const char* const table[101] = {
        "Zéro", "Un", "Deux", "Trois", "Quatre", "Cinq", "Six", "Sept", "Huit", "Neuf",
        "Dix", "Onze", "Douze", "Treize", "Quatorze", "Quinze", "Seize", "Dix-Sept", "Dix-Huit", "Dix-Neuf",
        "Vingt", "Vingt et Un", "Vingt-Deux", "Vingt-Trois", "Vingt-Quatre",
        "Vingt-Cinq", "Vingt-Six", "Vingt-Sept", "Vingt-Huit", "Vingt-Neuf",
        "Trente", "Trente et Un", "Trente-Deux", "Trente-Trois", "Trente-Quatre",
        "Trente-Cinq", "Trente-Six", "Trente-Sept", "Trente-Huit", "Trente-Neuf",
        "Quarante", "Quarante et Un", "Quarante-Deux", "Quarante-Trois", "Quarante-Quatre",
        "Quarante-Cinq", "Quarante-Six", "Quarante-Sept", "Quarante-Huit", "Quarante-Neuf",
        "Cinquante", "Cinquante et Un", "Cinquante-Deux", "Cinquante-Trois", "Cinquante-Quatre",
        "Cinquante-Cinq", "Cinquante-Six", "Cinquante-Sept", "Cinquante-Huit", "Cinquante-Neuf",
        "Soixante", "Soixante et Un", "Soixante-Deux", "Soixante-Trois", "Soixante-Quatre",
        "Soixante-Cinq", "Soixante-Six", "Soixante-Sept", "Soixante-Huit", "Soixante-Neuf",
        "Soixante-Dix", "Soixante et Onze", "Soixante-Douze", "Soixante-Treize", "Soixante-Quatorze",
        "Soixante-Quinze", "Soixante-Seize", "Soixante-Dix-Sept", "Soixante-Dix-Huit", "Soixante-Dix-Neuf",
        "Quatre-Vingts", "Quatre-Vingt-Un", "Quatre-Vingt-Deux", "Quatre-Vingt-Trois", "Quatre-Vingt-Quatre",
        "Quatre-Vingt-Cinq", "Quatre-Vingt-Six", "Quatre-Vingt-Sept", "Quatre-Vingt-Huit", "Quatre-Vingt-Neuf",
        "Quatre-Vingt-Dix", "Quatre-Vingt-Onze", "Quatre-Vingt-Douze", "Quatre-Vingt-Treize",
        "Quatre-Vingt-Quatorze", "Quatre-Vingt-Quinze", "Quatre-Vingt-Seize", "Quatre-Vingt-Dix-Sept",
        "Quatre-Vingt-Dix-Huit", "Quatre-Vingt-Dix-Neuf",
        "Cent",
    };
    QStringList words;
    for (const char* word : table)
        words << QString::fromUtf8(word);
    return words;
}

} // namespace calvorin::test
