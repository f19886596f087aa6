// The calculator's menus: "&Calculatrice", "&Affichage", "&Edition" and "&?",
// whose shortcut keys work anywhere in the window; the edit entries on the
// display or the tape's text copy, the digits after the comma, the about box.
#include "scientific_calculator/calculator_window.h"

#include "core/message_style.h"
#include "core/shared_procedures.h"
#include "core/shared_state.h"
#include "platform/dialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace {

// Creates an entry owned by owner and named for lookup. A shortcut is set only when keys is
// non-empty. The WidgetWithChildrenShortcut context makes the key fire only while focus is inside
// a widget the entry was added to. A menu alone does not reach the rest of the window, which is
// why addMenuShortcuts also adds these entries to the window.
QAction* makeAction(QObject* owner, const QString& name, const QString& caption, const QString& keys = QString())
{
    auto* a = new QAction(caption, owner);
    a->setObjectName(name);
    if (!keys.isEmpty()) {
        a->setShortcut(QKeySequence(keys));
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    return a;
}
// The entries of a menu and of its submenus that carry a shortcut key.
void collectShortcutActions(QMenu* menu, QList<QAction*>& found)
{
    // Walks depth first into submenus. A submenu's own entry is never collected, and entries
    // without a key are skipped, so found holds only the leaf entries that carry a shortcut.
    for (QAction* a : menu->actions()) {
        if (a->menu())
            collectShortcutActions(a->menu(), found);
        else if (!a->shortcut().isEmpty())
            found.append(a);
    }
}
} // namespace

// Builds the four top-level menus in bar order. addMenuShortcuts walks MenuBar's entries as they
// exist when it runs, so it finds nothing unless it runs after this.
void ScientificCalculatorWindow::buildMenus()
{
    QMenu* calc = MenuBar->addMenu(QStringLiteral("&Calculatrice"));
    calc->menuAction()->setObjectName(QStringLiteral("mnuCalculatrice"));
    mnuConfigurePrinter = makeAction(this, QStringLiteral("mnuConfigurePrinter"), QStringLiteral("Configurer l'imprimante"));
    calc->addAction(mnuConfigurePrinter);
    const QStringList prints{QStringLiteral("&Imprimer le graphe"), QStringLiteral("&Imprimer le texte"),
                             QStringLiteral("&Imprimer l'histogramme")};
    const QStringList printKeys{QStringLiteral("Ctrl+G"), QStringLiteral("Ctrl+T"), QStringLiteral("Ctrl+H")};
    // i is captured by value, so each print entry passes its own index 0, 1 or 2 to
    // mnuPrint_Click. mnuPrint is filled in the same order, so mnuPrint[i] is the entry for index
    // i.
    for (int i = 0; i < 3; ++i) {
        QAction* a = makeAction(this, QStringLiteral("mnuPrint(%1)").arg(i), prints[i], printKeys[i]);
        calc->addAction(a);
        connect(a, &QAction::triggered, this, [this, i] { mnuPrint_Click(i); });
        mnuPrint.push_back(a);
    }
    calc->addSeparator();
    mnuQuitter = makeAction(this, QStringLiteral("mnuQuitter"), QStringLiteral("&Quitter Calculatrice"));
    calc->addAction(mnuQuitter);
    connect(mnuQuitter, &QAction::triggered, this, [this] { mnuQuitter_Click(); });

    QMenu* view = MenuBar->addMenu(QStringLiteral("&Affichage"));
    view->menuAction()->setObjectName(QStringLiteral("mnuAffichage"));
    QMenu* numbers = view->addMenu(QStringLiteral("&Nombres seulement"));
    numbers->menuAction()->setObjectName(QStringLiteral("mnuNombres"));
    mnuStandard = makeAction(this, QStringLiteral("mnuStandard"), QStringLiteral("Standard"));
    mnuScientifique = makeAction(this, QStringLiteral("mnuScientifique"), QStringLiteral("Scientifique"));
    mnuStandard->setCheckable(true);
    mnuScientifique->setCheckable(true);
    numbers->addAction(mnuStandard);
    numbers->addAction(mnuScientifique);
    connect(mnuStandard, &QAction::triggered, this, [this] { mnuStandard_Click(); });
    connect(mnuScientifique, &QAction::triggered, this, [this] { mnuScientifique_Click(); });
    numbers->addSeparator();
    QMenu* options = numbers->addMenu(QStringLiteral("&Options"));
    options->menuAction()->setObjectName(QStringLiteral("mnuOptionsNombres"));
    QMenu* decimals = options->addMenu(QStringLiteral("Nombre de chiffres après la virgule"));
    decimals->menuAction()->setObjectName(QStringLiteral("mnuNbreChiffres"));
    // Fourteen entries captioned 1 to 14: entry k stands for k+1 digits. The one with k == 1,
    // captioned "2", starts checked.
    for (int k = 0; k < 14; ++k) {
        QAction* a = makeAction(this, QStringLiteral("mnuNChVirg(%1)").arg(k), QString::number(k + 1));
        a->setCheckable(true);
        a->setChecked(k == 1);
        decimals->addAction(a);
        connect(a, &QAction::triggered, this, [this, k] { mnuNChVirg_Click(k); });
        mnuNChVirg.push_back(a);
    }
    QMenu* letters = view->addMenu(QStringLiteral("&Alphabets seulement"));
    letters->menuAction()->setObjectName(QStringLiteral("mnuAlphabets"));
    const QStringList cases{QStringLiteral("&Majuscule"), QStringLiteral("m&inuscule")};
    for (int i = 0; i < 2; ++i) {
        QAction* a = makeAction(this, QStringLiteral("mnuOptionsApparance(%1)").arg(i), cases[i]);
        a->setCheckable(true);
        letters->addAction(a);
        connect(a, &QAction::triggered, this, [this, i] { mnuOptionsApparance_Click(i); });
        mnuOptionsApparance.push_back(a);
    }
    // The curve plotter's menu: its families and options come with the plotter.
    mnuGraphique = view->addMenu(QStringLiteral("Graphique"));
    mnuGraphique->setObjectName(QStringLiteral("mnuGraphiqueMenu"));
    mnuGraphique->menuAction()->setObjectName(QStringLiteral("mnuGraphique"));
    // Only the submenu's own entry becomes checkable, which lets the menu show a check mark beside
    // "Graphique".
    mnuGraphique->menuAction()->setCheckable(true);
    mnuShowHideGraph = makeAction(this, QStringLiteral("mnuShowHideGraph"), QStringLiteral("Montrer/Cacher Graphique"),
                                  QStringLiteral("Ctrl+M"));
    view->addAction(mnuShowHideGraph);
    connect(mnuShowHideGraph, &QAction::triggered, this, [this] { mnuShowHideGraph_Click(); });
    // Must come before the connect below, which uses mnuProgramFunction.
    buildCurvePlotterMenu();
    // The data table's entry, in the "Graphique" menu, presses its button.
    connect(mnuProgramFunction, &QAction::triggered, this, [this] {
        // The button is enabled first, because a disabled button ignores click() and the entry
        // would then do nothing.
        cmdProgramFunction->setEnabled(true);
        cmdProgramFunction->click();
    });

    mnuEdition = MenuBar->addMenu(QStringLiteral("&Edition"));
    mnuEdition->setObjectName(QStringLiteral("mnuEditionMenu"));
    mnuEdition->menuAction()->setObjectName(QStringLiteral("mnuEdition"));
    // Cut, copy and delete are enabled afresh each time the menu opens, from the selection as it
    // is at that moment.
    connect(mnuEdition, &QMenu::aboutToShow, this, [this] { mnuEdition_Click(); });
    mnuSelectionner = makeAction(this, QStringLiteral("mnuSelectionner"), QStringLiteral("&Sélectionner"));
    mnuEdition->addAction(mnuSelectionner);
    connect(mnuSelectionner, &QAction::triggered, this, [this] { mnuSelectionner_Click(); });
    mnuEdition->addSeparator();
    const QStringList edits{QStringLiteral("Co&uper"), QStringLiteral("&Copier"), QStringLiteral("Co&ller"),
                            QStringLiteral("&Effacer")};
    const QStringList editKeys{QStringLiteral("Ctrl+X"), QStringLiteral("Ctrl+C"), QStringLiteral("Ctrl+V"),
                               QStringLiteral("Del")};
    // The order Cut, Copy, Paste, Delete gives indexes 0 to 3, which mnuEdition_Click and the
    // switch in mnuEdit_Click both rely on.
    for (int i = 0; i < 4; ++i) {
        QAction* a = makeAction(this, QStringLiteral("mnuEdit(%1)").arg(i), edits[i], editKeys[i]);
        mnuEdition->addAction(a);
        connect(a, &QAction::triggered, this, [this, i] { mnuEdit_Click(i); });
        mnuEdit.push_back(a);
    }

    QMenu* help = MenuBar->addMenu(QStringLiteral("&?"));
    help->menuAction()->setObjectName(QStringLiteral("mnuAide"));
    mnuApropos = makeAction(this, QStringLiteral("mnuApropos"), QStringLiteral("À propos de la Calculatrice"));
    help->addAction(mnuApropos);
    connect(mnuApropos, &QAction::triggered, this, [this] { mnuApropos_Click(); });
}

void ScientificCalculatorWindow::addMenuShortcuts()
{
    // The menus' shortcut keys work while the focus is anywhere in the
    // window: the entries belong to the window as well as to their menus.
    QList<QAction*> shortcuts;
    // Only top-level entries that open a menu are searched. A plain entry on the bar itself is not
    // collected.
    for (QAction* top : MenuBar->actions())
        if (top->menu())
            collectShortcutActions(top->menu(), shortcuts);
    // The same QAction objects are shared with their menus, so checking or enabling one of them
    // shows in both places.
    addActions(shortcuts);
}

// The three lines are joined with CRLF and kept in the shared SharedState::MsgTexte before the box
// shows them.
void ScientificCalculatorWindow::mnuApropos_Click()
{
    // A rights line and two lines of thanks.
    SharedState::MsgTexte = QStringLiteral("Calculatrice de Calvorin - Tous droits réservés.") + QStringLiteral("\r\n")
                            + QStringLiteral("Merci aux élèves qui l'ont essayée jour après jour,") + QStringLiteral("\r\n")
                            + QStringLiteral("et aux enseignants dont les remarques l'ont améliorée.");
    MsgBox(SharedState::MsgTexte, MsgBox::OKOnly, QStringLiteral("Calculatrice"));
}
// Selection reflects whichever of the two text fields was last active. If it is neither, selection
// stays false, leaving only paste enabled.
void ScientificCalculatorWindow::mnuEdition_Click()
{
    bool selection = false;
    if (m_lastActive == ReadOut)
        selection = ReadOut->hasSelectedText();
    else if (m_lastActive == txtDisplay)
        selection = txtDisplay->textCursor().hasSelection();
    mnuEdit[0]->setEnabled(selection);
    mnuEdit[1]->setEnabled(selection);
    mnuEdit[3]->setEnabled(selection);
    mnuEdit[2]->setEnabled(true);
}

// Index 0 cuts, 1 copies, 2 pastes and 3 deletes, acting on the last active field. Any other
// field, or an index outside 0 to 3, does nothing. The clipboard is cleared before it receives the
// copied text.
void ScientificCalculatorWindow::mnuEdit_Click(int index)
{
    QClipboard* clipboard = QApplication::clipboard();
    if (m_lastActive == ReadOut) {
        const QString selected = ReadOut->selectedText();
        switch (index) {
        case 0:
            clipboard->clear();
            clipboard->setText(selected);
            // On a line edit, del() removes the selection. The text has already been placed on the
            // clipboard, so the cut keeps it.
            ReadOut->del();
            break;
        case 1:
            clipboard->clear();
            clipboard->setText(selected);
            break;
        // Clipboard text goes through pasteIntoReadOut rather than straight into the line edit.
        case 2: pasteIntoReadOut(clipboard->text()); break;
        case 3: ReadOut->del(); break;
        default: break;
        }
    } else if (m_lastActive == txtDisplay) {
        QTextCursor cursor = txtDisplay->textCursor();
        // QTextCursor reports line breaks in a selection as U+2029. They are turned into CRLF, so
        // a two-line selection "a", "b" reaches the clipboard as "a\r\nb".
        const QString selected = cursor.selectedText().replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
        switch (index) {
        case 0:
            clipboard->clear();
            clipboard->setText(selected);
            cursor.removeSelectedText();
            break;
        case 1:
            clipboard->clear();
            clipboard->setText(selected);
            break;
        case 2: cursor.insertText(clipboard->text()); break;
        case 3: cursor.removeSelectedText(); break;
        default: break;
        }
        // cursor is a copy of the edit's cursor. Setting it back makes the field show the caret
        // and selection where the edit left them.
        txtDisplay->setTextCursor(cursor);
    }
}

// The tape gets its whole text selected. In every other case focus goes to the display through
// FocusReadOut, which selects nothing here.
void ScientificCalculatorWindow::mnuSelectionner_Click()
{
    if (m_lastActive == txtDisplay) {
        txtDisplay->selectAll();
    } else {
        FocusReadOut();
    }
}

// index runs 0 to 13 and stores 1 to 14 digits. For example, index 4 stores 5 and leaves only the
// entry captioned "5" checked. The loop keeps exactly one entry checked, because the entries are
// checkable but not grouped. LastDigitsEntry remembers the chosen index.
void ScientificCalculatorWindow::mnuNChVirg_Click(int index)
{
    SharedState::NbreChiffresApVirg = qint16(index + 1);
    for (int k = 0; k < int(mnuNChVirg.size()); ++k)
        mnuNChVirg[k]->setChecked(k == index);
    LastDigitsEntry = index;
}
