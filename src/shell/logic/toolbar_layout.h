// The main toolbar's buttons and drop-down menus, and the text its layout is
// saved as. Each button carries the command it runs (the name of the menu
// entry whose handler it runs), so a button runs its own command wherever the
// user moves it, and the layout is saved as these command names.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

struct ToolbarButtonDef {
    enum Style { Normal, Separator, DropDown };
    int index = 0;     // 1-based position in the designed bar
    QString command;   // the menu entry whose handler runs, or "sep…" for a separator
    QString caption;
    QString tooltip;
    int picture = 0;   // 1..15, 0 for a separator
    Style style = Normal;
};

// The 18 buttons in their designed order.
const std::vector<ToolbarButtonDef>& MainToolbarButtons();

struct DropDownItem {
    QString text;
    QString key;      // "" for the dividing line
    QString command;  // the menu entry whose handler runs
};

// The drop-down items of button 10 ("Tables"), 11 ("Examen") or 13 ("Règles");
// empty for any other button.
std::vector<DropDownItem> ToolbarDropDown(int buttonIndex);

// The command of a drop-down item: its key compared exactly (case-sensitive)
// with the keys of its parent button's menu; "" when nothing matches.
QString DropDownCommand(int parentIndex, const QString& key);

// The saved layout: the commands of the buttons shown, in order, joined by ",".
QString ToolbarLayoutText(const QStringList& commands);
// Reads a saved layout back: known commands only, each once. A text that
// holds none of them gives an empty list (the bar is then left as it is).
QStringList ParseToolbarLayout(const QString& text);
