/*
 * Holds the main toolbar's design as static data and converts between it and the saved layout
 * text. MainToolbarButtons is the fixed list whose commands ParseToolbarLayout accepts as known.
 * ToolbarDropDown builds the menus of the three drop-down buttons anew on each call, and
 * DropDownCommand maps a clicked item's key back to the menu entry to run. ToolbarLayoutText
 * writes the layout as text, and ParseToolbarLayout reads it back, filtering out anything unknown.
 */
#include "shell/logic/toolbar_layout.h"

#include <QSet>

const std::vector<ToolbarButtonDef>& MainToolbarButtons()
{
    using B = ToolbarButtonDef;
    // Built once, on the first call. Each separator has its own "sepN" command, so several
    // separators survive the duplicate filter in ParseToolbarLayout. Button 10 runs
    // mnuItemMultiplication and button 11 runs mnuItemTestNormal, the same commands as items in
    // their own menus.
    static const std::vector<ToolbarButtonDef> buttons = {
        {1, "mnuFenetreQuitter", "Quitter", "Quitter Calvorin", 1, B::Normal},
        {2, "sep2", "", "", 0, B::Separator},
        {3, "mnuFenetreCalculateur", "Calculer", "Lancer le Calculateur", 2, B::Normal},
        {4, "mnuItemVisualisateur", "Visualiser", "Lancer le Visualisateur", 3, B::Normal},
        {5, "mnuFenetreEditeur", "Éditer", "Lancer l'Éditeur", 4, B::Normal},
        {6, "mnuItemExerciceur", "s'Exercer", "Lancer l'Exerciseur", 5, B::Normal},
        {7, "mnuItemApprendre", "Apprendre", "Apprendre", 6, B::Normal},
        {8, "mnuItemCalculatrice", "Calculatrice", "Lancer la Calculatrice", 7, B::Normal},
        {9, "sep9", "", "", 0, B::Separator},
        {10, "mnuItemMultiplication", "Tables", "Afficher les tables d'opérations de base", 8, B::DropDown},
        {11, "mnuItemTestNormal", "Examen", "Passer un examen", 9, B::DropDown},
        {12, "mnuBrouillon", "Brouillon", "Afficher le brouillon", 10, B::Normal},
        {13, "mnuReglePlus", "Règles", "Afficher les règles", 11, B::DropDown},
        {14, "sep14", "", "", 0, B::Separator},
        {15, "mnuItemOptions", "Options", "Options de travail dans Calvorin", 12, B::Normal},
        {16, "mnuAide", "Aide", "Aide de Calvorin", 13, B::Normal},
        {17, "mnuHelpOnNavigator", "Aide Nav.", "Aide de Calvorin sur le navigateur par défaut", 14, B::Normal},
        {18, "mnuDemo", "DEMO", "Voir une DEMO", 15, B::Normal},
    };
    return buttons;
}

std::vector<DropDownItem> ToolbarDropDown(int buttonIndex)
{
    // The dividing line is an item with an empty key and command. DropDownCommand rejects an empty
    // key first, so the line never yields a command.
    const QString line = QStringLiteral("_____________");
    // The menus are keyed by the button's designed index from MainToolbarButtons; only 10, 11 and
    // 13 have items.
    switch (buttonIndex) {
    case 10:
        return {{"Addition", "add", "mnuItemAddition"},
                {"Soustraction", "sub", "mnuItemSoustraction"},
                {"Multiplication", "times", "mnuItemMultiplication"},
                {"Division par 2", "div2", "mnuItemDivisionPar2"},
                {"Division par 3", "div3", "mnuItemDivisionPar3"},
                {"Division par 5", "div5", "mnuItemDivisionPar5"},
                {"Division par 7", "div7", "mnuItemDivisionPar7"},
                {"Division par 10", "div10", "mnuItemDivisionPar10"},
                {"Division par 11", "div11", "mnuItemDivisionPar11"}};
    case 11:
        return {{"Test normal", "normaltest", "mnuItemTestNormal"},
                {"Test avancé", "advtest", "mnuItemTestAvance"},
                {"Test du Prof.", "proftest", "mnuTestProf"},
                {line, "", ""},
                {"Préparer un test", "PrepTest", "mnuItemExamenPrepTest"}};
    // Here the command carries the rule number, e.g. "mnuRegle(2)" for Multiplication. The keys
    // "add", "sub" and "times" repeat those of button 10, so only the parent index tells them
    // apart.
    case 13:
        return {{"Addition", "add", "mnuRegle(0)"},
                {"Soustraction", "sub", "mnuRegle(1)"},
                {"Multiplication", "times", "mnuRegle(2)"},
                {"Division", "div", "mnuRegle(3)"},
                {"Division entière", "divent", "mnuRegle(4)"},
                {"Modulo", "mod", "mnuRegle(5)"},
                {"Exponentiation", "exp", "mnuRegle(6)"},
                {"Concaténation", "concat", "mnuRegle(7)"},
                {line, "", ""},
                {"Règles plus!", "plus", "mnuReglePlus"}};
    default:
        return {};
    }
}

QString DropDownCommand(int parentIndex, const QString& key)
{
    if (key.isEmpty())
        return {};
    // The list is rebuilt on each call and searched linearly; the first item whose key matches
    // wins.
    for (const DropDownItem& item : ToolbarDropDown(parentIndex))
        if (item.key == key)
            return item.command;
    return {};
}

QString ToolbarLayoutText(const QStringList& commands)
{
    // Joining an empty list gives "", which ParseToolbarLayout reads back as an empty list.
    return commands.join(QLatin1Char(','));
}

QStringList ParseToolbarLayout(const QString& text)
{
    // Only toolbar button commands count as known, so drop-down commands such as "mnuRegle(0)" are
    // discarded. For example, " mnuAide ,foo,mnuAide,sep2" gives ["mnuAide", "sep2"].
    QSet<QString> known;
    for (const ToolbarButtonDef& b : MainToolbarButtons())
        known.insert(b.command);
    QStringList result;
    for (const QString& part : text.split(QLatin1Char(','))) {
        const QString command = part.trimmed();
        // The first occurrence of a command keeps its place; later repeats and unknown parts are
        // skipped.
        if (known.contains(command) && !result.contains(command))
            result << command;
    }
    return result;
}
