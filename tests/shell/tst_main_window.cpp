// The main window: menus, toolbar, tool switches, view commands, saved
// layout, help commands and the commands that open the activity windows.
#include "support/harness.h"
#include "shell/help_files.h"
#include "shell/main_window.h"
#include "shell/settings.h"
#include "core/shared_state.h"
#include "shell/toolbar_customize.h"
#include "shell/logic/available_tools.h"
#include "shell/logic/toolbar_layout.h"
#include "editor/editor_text_box.h"
#include "editor/editor_window.h"
#include "exercises_tests/exercise_runner.h"
#include "learning/learning_window.h"
#include "operation_calculator/operation_window.h"
#include "scientific_calculator/calculator_window.h"
#include "tables_rules/decimal_rules_window.h"
#include "tables_rules/rules_window.h"
#include "tables_rules/tables_window.h"
#include "platform/registry.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolBar>
#include <functional>

#include <unistd.h>

namespace {
// Settings are loaded before the window is shown. A row that writes a setting first, as
// toolSwitches does, therefore has it in place when the window appears; every row gets the window
// through this call.
MainWindow& mainWindow()
{
    LoadSettings();
    MainWindow& main = MainWindow::instance();
    main.Show();
    return main;
}
// What a box shows, to see that a key typed nothing into it.
QString plainText(QWidget* w)
{
    if (auto* edit = qobject_cast<QPlainTextEdit*>(w))
        return edit->toPlainText();
    if (auto* line = qobject_cast<QLineEdit*>(w))
        return line->text();
    // Any other kind of widget gives an empty string, so the before-and-after comparison only
    // catches text typed into a plain text box or a one-line box.
    return QString();
}
// Looks only at the forms in FormBase::loadedForms() at the moment of the call and compares object
// names exactly, so a form that has been unloaded is not found.
bool loaded(const QString& name)
{
    for (FormBase* f : FormBase::loadedForms())
        if (f->objectName() == name)
            return true;
    return false;
}
// Returns the first loaded form with that object name, or nullptr when none is loaded; callers
// either QVERIFY the result or have already checked it with loaded().
FormBase* form(const QString& name)
{
    for (FormBase* f : FormBase::loadedForms())
        if (f->objectName() == name)
            return f;
    return nullptr;
}
} // namespace

// Each row starts from a fresh program and reaches the window through mainWindow(), so nothing a
// row opens, writes or changes carries over to the next one.
class tst_MainWindow : public QObject {
    Q_OBJECT
private slots:
    // Besides resetting the program through the harness, this clears any help folder a previous
    // row set. helpBook points it at a temporary folder that no longer exists once that row ends.
    void init()
    {
        calvorin::test::freshProgram();
        setHelpBookFolder(QString());
    }
    // A row that fails with a menu open leaves it to no one: the next row's
    // keys would go to it.
    void cleanup() { closeOpenMenus(); }

    void menuTree_data()
    {
        // Each menu of the bar, its entries in order: "name caption" ("-" a
        // separator line; a submenu's entries follow its name, indented by ">").
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("entries");
        // Row names are the bar titles without their access letters; the first column is the
        // object name of the bar entry whose submenu is walked.
        QTest::newRow("Activité") << "mnuFenetre"
            << QStringList{"mnuFenetreEditeur &Editeur", "mnuFenetreCalculateur &Calculateur",
                           "mnuItemVisualisateur &Visualisateur", "mnuItemExerciceur E&xerciseur",
                           "mnuItemApprendre &Apprendre", "mnuItemCalculatrice Ca&lculatrice", "-",
                           "mnuFenetreQuitter &Quitter Calvorin"};
        QTest::newRow("Affichage") << "mnuView"
            << QStringList{"mnuViewToolbar Barre de menu", "mnuViewTextLabel Étiquettes texte", "-",
                           "mnuViewPersonalize Personnaliser la barre de menu",
                           "mnuViewRestore Restaurer la barre de menu"};
        QTest::newRow("Tables") << "mnuItemTable"
            << QStringList{"mnuItemAddition &Addition", "mnuItemSoustraction &Soustraction",
                           "mnuItemMultiplication &Multiplication", "mnuItemDivision &Division",
                           ">mnuItemDivisionPar2 par &2", ">mnuItemDivisionPar3 par &3", ">mnuItemDivisionPar5 par &5",
                           ">mnuItemDivisionPar7 par &7", ">mnuItemDivisionPar10 par 10",
                           ">mnuItemDivisionPar11 par 11"};
        QTest::newRow("Examen") << "mnuItemExamen"
            << QStringList{"mnuItemTestNormal &Test normal", "mnuItemTestAvance Test &avancé",
                           "mnuTestProf Test du &Prof.", "-", "mnuItemExamenPrepTest Préparer un test"};
        QTest::newRow("Outils") << "mnuItemOutils"
            << QStringList{"mnuRegles &Règles", ">mnuRegle(0) &Addition", ">mnuRegle(1) &Soustraction",
                           ">mnuRegle(2) &Multiplication", ">mnuRegle(3) &Division", ">mnuRegle(4) Division &entière",
                           ">mnuRegle(5) M&odulo", ">mnuRegle(6) E&xponentiation", ">mnuRegle(7) &Concaténation",
                           "mnuReglePlus Règles &plus!", "mnuBrouillon &Brouillon", "-",
                           "mnuItemPasse &Mot de passe", ">mnuItemMotDePasse(0) &Créer",
                           ">mnuItemMotDePasse(1) &Modifier", "-", "mnuItemOptions &Options"};
        QTest::newRow("Aide") << "mnuItemAide"
            << QStringList{"mnuAide Aide de Calvorin", "mnuHelpIndex Index",
                           "mnuHelpOnNavigator Aide sur le navigateur", "mnuDemo DEMO",
                           "mnuItemLisezMoi &Lisez-moi", "-", "mnuItemCopyRight À &propos de Calvorin"};
    }
    // Compares the whole tree of one bar menu, separators and submenus included, against the row's
    // flat list.
    void menuTree()
    {
        QFETCH(QString, menu);
        QFETCH(QStringList, entries);
        MainWindow& main = mainWindow();
        // The entry is looked up by object name, and its submenu must exist before the walk can
        // start.
        QMenu* shown = action(main, menu)->menu();
        QVERIFY(shown);
        QStringList actual;
        // Recursive, so each submenu level adds one more ">" to the prefix. For example, the
        // Division entry's submenu item "par &2" comes out as ">mnuItemDivisionPar2 par &2".
        std::function<void(QMenu*, const QString&)> walk = [&](QMenu* m, const QString& indent) {
            for (QAction* a : m->actions()) {
                if (a->isSeparator()) {
                    actual << indent + QStringLiteral("-");
                    continue;
                }
                // The text keeps its "&", so the access letter of every entry is checked along
                // with its name and order.
                actual << indent + a->objectName() + QLatin1Char(' ') + a->text();
                if (a->menu())
                    walk(a->menu(), indent + QStringLiteral(">"));
            }
        };
        walk(shown, QString());
        QCOMPARE(actual, entries);
        // "&Fenêtres" is the list of the open child windows.
        QCOMPARE(action(main, QStringLiteral("mnuWindows"))->text(), QStringLiteral("&Fenêtres"));
    }

    // Checks the order of the bar titles and their access letters, the two help shortcuts (F1 and
    // Ctrl+F1), and the window caption.
    void menuBarOrderAndShortcuts()
    {
        MainWindow& main = mainWindow();
        QStringList titles;
        for (QAction* a : main.MenuBar->actions())
            titles << a->text();
        QCOMPARE(titles, (QStringList{"A&ctivité", "&Affichage", "&Tables", "&Examen", "&Outils", "&Fenêtres", "A&ide"}));
        QCOMPARE(main.mnuAide->shortcut(), QKeySequence(Qt::Key_F1));
        QCOMPARE(main.mnuItemLisezMoi->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F1));
        QCOMPARE(main.Caption(), QStringLiteral("CALVORIN"));
    }

    void toolbarButtons_data()
    {
        // index, caption, tooltip, style, the menu entry whose command it runs
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("command");
        // Indexes start at 1. The separators at 2, 9 and 14 have no caption, tooltip or command.
        QTest::newRow("1") << 1 << "Quitter" << "Quitter Calvorin" << "normal" << "mnuFenetreQuitter";
        QTest::newRow("2") << 2 << "" << "" << "separator" << "";
        QTest::newRow("3") << 3 << "Calculer" << "Lancer le Calculateur" << "normal" << "mnuFenetreCalculateur";
        QTest::newRow("4") << 4 << "Visualiser" << "Lancer le Visualisateur" << "normal" << "mnuItemVisualisateur";
        QTest::newRow("5") << 5 << "Éditer" << "Lancer l'Éditeur" << "normal" << "mnuFenetreEditeur";
        QTest::newRow("6") << 6 << "s'Exercer" << "Lancer l'Exerciseur" << "normal" << "mnuItemExerciceur";
        QTest::newRow("7") << 7 << "Apprendre" << "Apprendre" << "normal" << "mnuItemApprendre";
        QTest::newRow("8") << 8 << "Calculatrice" << "Lancer la Calculatrice" << "normal" << "mnuItemCalculatrice";
        QTest::newRow("9") << 9 << "" << "" << "separator" << "";
        QTest::newRow("10") << 10 << "Tables" << "Afficher les tables d'opérations de base" << "drop-down"
                            << "mnuItemMultiplication";
        QTest::newRow("11") << 11 << "Examen" << "Passer un examen" << "drop-down" << "mnuItemTestNormal";
        QTest::newRow("12") << 12 << "Brouillon" << "Afficher le brouillon" << "normal" << "mnuBrouillon";
        QTest::newRow("13") << 13 << "Règles" << "Afficher les règles" << "drop-down" << "mnuReglePlus";
        QTest::newRow("14") << 14 << "" << "" << "separator" << "";
        QTest::newRow("15") << 15 << "Options" << "Options de travail dans Calvorin" << "normal" << "mnuItemOptions";
        QTest::newRow("16") << 16 << "Aide" << "Aide de Calvorin" << "normal" << "mnuAide";
        QTest::newRow("17") << 17 << "Aide Nav." << "Aide de Calvorin sur le navigateur par défaut" << "normal"
                            << "mnuHelpOnNavigator";
        QTest::newRow("18") << 18 << "DEMO" << "Voir une DEMO" << "normal" << "mnuDemo";
    }
    // For each toolbar position, checks that the action has the right kind (separator, drop-down
    // or normal), tooltip and icon, the name of the menu entry whose command it runs, and its
    // caption once labels are on.
    void toolbarButtons()
    {
        QFETCH(int, index);
        QFETCH(QString, caption);
        QFETCH(QString, tooltip);
        QFETCH(QString, style);
        QFETCH(QString, command);
        MainWindow& main = mainWindow();
        // The action found by the name "MainToolBar(n)" must be the very object Button(n) returns.
        QAction* b = action(main, QStringLiteral("MainToolBar(%1)").arg(index));
        QCOMPARE(b, main.Button(index));
        // Both comparisons work in both directions: a separator row must be a separator, and a
        // normal row must not have a menu.
        QCOMPARE(b->isSeparator(), style == QStringLiteral("separator"));
        QCOMPARE(b->menu() != nullptr, style == QStringLiteral("drop-down"));
        if (style == QStringLiteral("separator"))
            return;
        QCOMPARE(b->toolTip(), tooltip);
        QVERIFY(!b->icon().isNull());
        // The button's data holds the object name of the menu entry whose command it runs, such as
        // "mnuItemMultiplication" for the Tables body.
        QCOMPARE(b->data().toString(), command);
        // The captions are put aside at load and come back with the labels.
        QCOMPARE(b->text(), QString());
        // Labels start off, so the first trigger turns them on and gives back the caption that was
        // put aside.
        main.mnuViewTextLabel->trigger();
        QCOMPARE(b->text(), caption);
    }

    void toolbarDropDowns_data()
    {
        // The items of a drop-down button: "text|key" in order.
        QTest::addColumn<int>("button");
        QTest::addColumn<QStringList>("items");
        // A dividing line in a drop-down list has this text and an empty key, so it reads as
        // underscores followed by a bare "|".
        const QString line = QStringLiteral("_____________|");
        QTest::newRow("Tables") << 10
            << QStringList{"Addition|add", "Soustraction|sub", "Multiplication|times", "Division par 2|div2",
                           "Division par 3|div3", "Division par 5|div5", "Division par 7|div7",
                           "Division par 10|div10", "Division par 11|div11"};
        QTest::newRow("Examen") << 11
            << QStringList{"Test normal|normaltest", "Test avancé|advtest", "Test du Prof.|proftest", line,
                           "Préparer un test|PrepTest"};
        QTest::newRow("Règles") << 13
            << QStringList{"Addition|add", "Soustraction|sub", "Multiplication|times", "Division|div",
                           "Division entière|divent", "Modulo|mod", "Exponentiation|exp", "Concaténation|concat", line,
                           "Règles plus!|plus"};
    }
    void toolbarDropDowns()
    {
        QFETCH(int, button);
        QFETCH(QStringList, items);
        MainWindow& main = mainWindow();
        QStringList actual;
        // Each item's data is the key that buttonsAndDropDowns looks for when it picks an item.
        for (QAction* item : main.Button(button)->menu()->actions())
            actual << item->text() + QLatin1Char('|') + item->data().toString();
        QCOMPARE(actual, items);
        QVERIFY(main.picCopyRight);
    }

    // The toolbar is shown and its labels are off at start, so button 1 has no text until
    // Étiquettes texte is triggered.
    void labelsStartOffAndComeBack()
    {
        MainWindow& main = mainWindow();
        QVERIFY(!main.mnuViewTextLabel->isChecked());
        QVERIFY(main.mnuViewToolbar->isChecked());
        QCOMPARE(main.Button(1)->text(), QString());
        main.mnuViewTextLabel->trigger();
        QVERIFY(main.mnuViewTextLabel->isChecked());
        // Once labels are turned on, every defined button shows its defined caption again.
        for (const ToolbarButtonDef& def : MainToolbarButtons())
            QCOMPARE(main.Button(def.index)->text(), def.caption);
        // Labels off again keep the captions as they are now.
        main.Button(12)->setText(QStringLiteral("Feuille"));
        main.mnuViewTextLabel->trigger();
        QCOMPARE(main.Button(12)->text(), QString());
        main.mnuViewTextLabel->trigger();
        QCOMPARE(main.Button(12)->text(), QStringLiteral("Feuille"));
    }

    // Width 2400 leaves room, so the picture sits within 30 pixels of the bar's right end. At 700
    // it is hidden, and widening the window again brings it back.
    void pictureStepsAsideWhenTheBarIsFull()
    {
        MainWindow& main = mainWindow();
        // Any maximized or full-screen state is left first, so the sizes given to resize are the
        // ones the bar actually gets.
        main.setWindowState(Qt::WindowNoState);
        main.resize(2400, 600);
        // Lets the resize and layout events run before the picture's place and visibility are
        // read.
        QApplication::processEvents();
        QVERIFY(main.picCopyRight->isVisible());
        QVERIFY(main.picCopyRight->x() + main.picCopyRight->width() >= main.MainToolBar->width() - 30);
        main.resize(700, 600);
        QApplication::processEvents();
        QVERIFY(!main.picCopyRight->isVisible());
        main.resize(2400, 600);
        QApplication::processEvents();
        QVERIFY(main.picCopyRight->isVisible());
    }

    // Each trigger toggles both the bar's visibility and the entry's check mark; two triggers
    // return to the starting state.
    void toolbarShownAndHidden()
    {
        MainWindow& main = mainWindow();
        main.mnuViewToolbar->trigger();
        QVERIFY(main.MainToolBar->isHidden());
        QVERIFY(!main.mnuViewToolbar->isChecked());
        main.mnuViewToolbar->trigger();
        QVERIFY(!main.MainToolBar->isHidden());
        QVERIFY(main.mnuViewToolbar->isChecked());
    }

    // The activity table names the main window's own entries and buttons, so
    // a renamed entry cannot silently escape the tool rules.
    void activityTableNamesTheMainWindowsTools()
    {
        MainWindow& main = mainWindow();
        for (const ActivityRow& row : ActivityTable()) {
            // Every activity in the table must map to an entry whose object name is the table's
            // name for it, and a lookup by that name must give the same action.
            QAction* entry = main.ActivityEntry(row.activity);
            QVERIFY2(entry, row.entry);
            QCOMPARE(entry->objectName(), QString::fromLatin1(row.entry));
            QCOMPARE(action(main, QString::fromLatin1(row.entry)), entry);
            // A button number of 0 means the activity has no toolbar button.
            if (row.button)
                QVERIFY(main.Button(row.button));
        }
    }

    // Each row turns off one switch, using the setting's name as written in the registry, and
    // names the entry and button that switch must disable.
    void toolSwitches_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("button");
        QTest::newRow("calculator") << "Use_Calculator" << "mnuItemCalculatrice" << 8;
        QTest::newRow("editor") << "User_Editor" << "mnuFenetreEditeur" << 5;
        QTest::newRow("viewer") << "User_Visual" << "mnuItemVisualisateur" << 4;
        QTest::newRow("exercises") << "User_Exercises" << "mnuItemExerciceur" << 6;
        QTest::newRow("learning") << "User_Learn" << "mnuItemApprendre" << 7;
        QTest::newRow("tables") << "User_Tables" << "mnuItemTable" << 10;
        QTest::newRow("rules") << "User_Rules" << "mnuRegles" << 13;
    }
    // The switch is written as "Faux" before mainWindow() loads the settings. Only the switched
    // entry and button are disabled; the other six pairs, the normal test entry and the Options
    // button (15) all stay enabled.
    void toolSwitches()
    {
        QFETCH(QString, setting);
        QFETCH(QString, entry);
        QFETCH(int, button);
        SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, setting, REG_SZ, QStringLiteral("Faux"));
        MainWindow& main = mainWindow();
        QVERIFY(!action(main, entry)->isEnabled());
        QVERIFY(!main.Button(button)->isEnabled());
        // Every other switched entry and button stays enabled.
        const QList<QPair<QString, int>> all = {{"mnuItemCalculatrice", 8}, {"mnuFenetreEditeur", 5},
                                                {"mnuItemVisualisateur", 4}, {"mnuItemExerciceur", 6},
                                                {"mnuItemApprendre", 7}, {"mnuItemTable", 10}, {"mnuRegles", 13}};
        for (const auto& other : all) {
            if (other.first == entry)
                continue;
            QVERIFY2(action(main, other.first)->isEnabled(), qPrintable(other.first));
            QVERIFY(main.Button(other.second)->isEnabled());
        }
        QVERIFY(main.mnuItemTestNormal->isEnabled());
        QVERIFY(main.Button(15)->isEnabled());
    }

    void buttonsAndDropDowns_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("key"); // "" for the button's body
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("table");
        // The table column is the SharedState::TypeDeTable value the row expects; it stays empty
        // where the opened window has no table kind.
        QTest::newRow("Tables body: multiplication") << 10 << "" << "Feuille11" << "MULTIPLICATION";
        QTest::newRow("Tables add") << 10 << "add" << "Feuille11" << "ADDITION";
        QTest::newRow("Tables sub") << 10 << "sub" << "Feuille11" << "SOUSTRACTION";
        QTest::newRow("Tables div7") << 10 << "div7" << "Feuille11" << "DIV7";
        QTest::newRow("Tables div11") << 10 << "div11" << "Feuille11" << "DIV11";
        QTest::newRow("Examen body: normal test") << 11 << "" << "Feuille19" << "";
        QTest::newRow("Examen advanced") << 11 << "advtest" << "Feuille21" << "";
        QTest::newRow("Examen prof") << 11 << "proftest" << "frmTestProf" << "";
        QTest::newRow("Examen preparation") << 11 << "PrepTest" << "frmTestPrep" << "";
        QTest::newRow("Règles body: Règles Plus!") << 13 << "" << "Feuille24" << "";
        QTest::newRow("Règles plus") << 13 << "plus" << "Feuille24" << "";
        QTest::newRow("Règles div") << 13 << "div" << "Feuille13" << "";
        QTest::newRow("Brouillon") << 12 << "" << "Feuille15" << "";
        QTest::newRow("Calculer") << 3 << "" << "Feuille1" << "";
        QTest::newRow("Éditer") << 5 << "" << "Feuille2" << "";
        QTest::newRow("Calculatrice") << 8 << "" << "Calculator" << "";
        QTest::newRow("Aide") << 16 << "" << "frmAide" << "";
    }
    void buttonsAndDropDowns()
    {
        QFETCH(int, button);
        QFETCH(QString, key);
        QFETCH(QString, window);
        QFETCH(QString, table);
        MainWindow& main = mainWindow();
        // An empty key presses the button's body; otherwise the drop-down item with that key is
        // triggered.
        if (key.isEmpty()) {
            main.Button(button)->trigger();
        } else {
            QAction* item = nullptr;
            // ButtonMenu items are numbered from 1 and the loop stops at the first index that
            // returns null. If two items shared a key, the last one would be picked.
            for (int i = 1; main.ButtonMenu(button, i); ++i)
                if (main.ButtonMenu(button, i)->data().toString() == key)
                    item = main.ButtonMenu(button, i);
            QVERIFY(item);
            item->trigger();
        }
        // The window is identified by its object name, so the row fails with that name when the
        // expected form never loaded.
        QVERIFY2(loaded(window), qPrintable(window));
        QVERIFY(form(window)->Visible());
        if (!table.isEmpty())
            QCOMPARE(SharedState::TypeDeTable, table);
    }

    // Triggering a dividing line, pressing a separator, or sending a key that no item of that
    // button has must load no window.
    void dividingLinesAndSeparatorsDoNothing()
    {
        MainWindow& main = mainWindow();
        const int before = FormBase::loadedForms().size();
        // Item 4 of the Examen list and item 9 of the Règles list are their dividing lines, as
        // counted in toolbarDropDowns_data.
        main.ButtonMenu(11, 4)->trigger();
        main.ButtonMenu(13, 9)->trigger();
        main.MainToolBar_ButtonClick(main.Button(2));
        // "preptest" differs from the list's "PrepTest" only by case, and "plus" is a Règles key
        // sent to the Tables button; neither may open anything.
        main.MainToolBar_ButtonMenuClick(11, QStringLiteral("preptest"));
        main.MainToolBar_ButtonMenuClick(10, QStringLiteral("plus"));
        // An unchanged count of loaded forms is what proves that nothing opened.
        QCOMPARE(FormBase::loadedForms().size(), before);
    }

    void customisedButtonsKeepTheirCommands()
    {
        MainWindow& main = mainWindow();
        // The script runs when the customize dialog is shown modally. It edits the list the way a
        // user would, then confirms with OK.
        ModalScript script([](FormBase& f) {
            auto& dialog = static_cast<ToolbarCustomizeDialog&>(f);
            QListWidget* list = dialog.lstBoutons;
            // "Calculatrice" to the top, "Quitter" left out.
            for (int i = 0; i < list->count(); ++i) {
                if (list->item(i)->text() == QStringLiteral("Calculatrice")) {
                    list->setCurrentRow(i);
                    // Each click on cmdMonter moves the current row up by one, so the loop ends
                    // with "Calculatrice" in row 0.
                    while (list->currentRow() > 0)
                        dialog.cmdMonter->click();
                }
            }
            for (int i = 0; i < list->count(); ++i)
                if (list->item(i)->text() == QStringLiteral("Quitter"))
                    list->item(i)->setCheckState(Qt::Unchecked);
            dialog.cmdOK->click();
        });
        main.mnuViewPersonalize->trigger();
        // The script ran exactly once, and OK unloaded the dialog.
        QCOMPARE(script.count(), 1);
        QVERIFY(!ToolbarCustomizeDialog::isLoaded());
        QCOMPARE(main.ToolbarLayout().first(), QStringLiteral("mnuItemCalculatrice"));
        QVERIFY(!main.ToolbarLayout().contains(QStringLiteral("mnuFenetreQuitter")));
        QVERIFY(!main.Button(1)->isVisible());
        // The first button runs its own command, not the first position's.
        main.MainToolBar->actions().first()->trigger();
        // The main window is still loaded, so the first action did not run Quitter, the command
        // that held the first position before.
        QVERIFY(ScientificCalculatorWindow::isLoaded());
        QVERIFY(MainWindow::isLoaded());
        // The layout is saved as command names.
        QString saved;
        // GetRegValue returns whether the value was found and fills saved; the empty default is
        // only used when it is absent.
        QVERIFY(GetRegValue(HKEY_CURRENT_USER, QStringLiteral("Calvorin\\MainToolBar"), QStringLiteral("CUSTOM"),
                            saved, QString()));
        // The saved string must parse back to exactly the layout in use, in the same order.
        QCOMPARE(ParseToolbarLayout(saved), main.ToolbarLayout());
    }

    // Options (15) is withdrawn before a layout naming every command is applied. It stays hidden,
    // the customize dialog does not list it, and checking every item there does not bring it back.
    void withdrawnButtonStaysWithdrawn()
    {
        MainWindow& main = mainWindow();
        main.WithdrawButton(15);
        QStringList all;
        for (const ToolbarButtonDef& def : MainToolbarButtons())
            all << def.command;
        main.ApplyToolbarLayout(all);
        QVERIFY(!main.Button(15)->isVisible());
        ModalScript script([](FormBase& f) {
            auto& dialog = static_cast<ToolbarCustomizeDialog&>(f);
            for (int i = 0; i < dialog.lstBoutons->count(); ++i) {
                QVERIFY(dialog.lstBoutons->item(i)->text() != QStringLiteral("Options"));
                dialog.lstBoutons->item(i)->setCheckState(Qt::Checked);
            }
            dialog.cmdOK->click();
        });
        main.mnuViewPersonalize->trigger();
        QVERIFY(!main.Button(15)->isVisible());
    }

    void restoreLayout_data()
    {
        // Only a null string skips the write; an empty one would still be written.
        QTest::addColumn<QString>("saved"); // null: nothing saved
        QTest::addColumn<QString>("first");
        // With nothing saved, or with names that match no command, the first button after a
        // restore is Quitter; a valid saved list is restored in its own order.
        QTest::newRow("nothing saved") << QString() << "mnuFenetreQuitter";
        QTest::newRow("garbage") << "xx,yy" << "mnuFenetreQuitter";
        QTest::newRow("help first") << "mnuAide,mnuFenetreQuitter" << "mnuAide";
    }
    void restoreLayout()
    {
        QFETCH(QString, saved);
        QFETCH(QString, first);
        if (!saved.isNull()) {
            int type = REG_SZ;
            WriteRegValue(HKEY_CURRENT_USER, QStringLiteral("Calvorin\\MainToolBar"), QStringLiteral("CUSTOM"), saved,
                          type);
        }
        MainWindow& main = mainWindow();
        main.mnuViewRestore->trigger();
        QCOMPARE(main.ToolbarLayout().first(), first);
    }

    void helpBook_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("page");
        QTest::newRow("Aide de Calvorin") << "mnuAide" << "aide.htm";
        QTest::newRow("Index") << "mnuHelpIndex" << "index.htm";
    }
    // Each help entry opens frmAide on its own page with text in it. With the help folder pointed
    // at an empty directory, the same entry shows the not-found message instead.
    void helpBook()
    {
        QFETCH(QString, entry);
        QFETCH(QString, page);
        MainWindow& main = mainWindow();
        action(main, entry)->trigger();
        FormBase* viewer = form(QStringLiteral("frmAide"));
        QVERIFY(viewer && viewer->Visible());
        auto* browser = control<QTextBrowser>(*viewer, "txtAide");
        QVERIFY(browser->source().toString().endsWith(page));
        QVERIFY(!browser->toPlainText().isEmpty());
        // A missing help book: the message, for both entries.
        QTemporaryDir empty;
        setHelpBookFolder(empty.path());
        // allShown() checks that every expected box appeared, so a silent failure does not pass.
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Le fichier Calvorin.chm est introuvable"));
        action(main, entry)->trigger();
        QVERIFY(boxes.allShown());
    }

    // The harness shell records the paths it is asked to open in `opened`. One call must open an
    // existing contents.htm under Docs, and the window keeps that path in NavigatorHelpPath.
    void browserHelpOpensTheShippedPage()
    {
        MainWindow& main = mainWindow();
        main.mnuHelpOnNavigator->trigger();
        QCOMPARE(calvorin::test::shell().opened.size(), 1);
        const QString page = calvorin::test::shell().opened.first();
        QVERIFY(page.endsWith(QStringLiteral("Docs/contents.htm")));
        QVERIFY(QFile::exists(page));
        QCOMPARE(main.NavigatorHelpPath, page);
    }

    void browserHelpWhenThePageIsMissing_data()
    {
        // What the user picks in turn ("no" answers the question with No; a
        // file name answers Yes then picks it; "cancel" answers Yes then cancels).
        QTest::addColumn<QStringList>("steps");
        // opened: a page ends up handed to the shell. browserMessage: the final "cannot launch"
        // box is expected.
        QTest::addColumn<bool>("opened");
        QTest::addColumn<bool>("browserMessage");
        QTest::newRow("No") << QStringList{"no"} << false << true;
        QTest::newRow("Yes, then cancel") << QStringList{"cancel"} << false << false;
        QTest::newRow("Yes, a page") << QStringList{"aide.htm"} << true << false;
        // A non-HTML pick leads to the question again, and No then ends with the browser message.
        // In the next row the picked absent.htm does not exist, so the question returns and
        // page.HTML, with its upper-case extension, is accepted.
        QTest::newRow("Yes, another kind of file, then No") << QStringList{"notes.txt", "no"} << false << true;
        QTest::newRow("Yes, a missing page, then a page") << QStringList{"absent.htm", "page.HTML"} << true << false;
    }
    void browserHelpWhenThePageIsMissing()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, opened);
        QFETCH(bool, browserMessage);
        QTemporaryDir picked;
        // Three pickable files are written; absent.htm is deliberately never created.
        for (const QString& name : {"aide.htm", "notes.txt", "page.HTML"}) {
            QFile f(picked.path() + QLatin1Char('/') + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("<html><body>aide</body></html>");
        }
        // A file in the way of the "Docs" folder, and of the user's own
        // folder for the pages in his cache, and no temporary folder to
        // make one in: the page can't be provided.
        const QString ownPages = calvorin::test::userCacheFolder(::geteuid(), ::getegid()) + QStringLiteral("/calvorin");
        // Removes any earlier folder so that a plain file can take its path.
        QDir(ownPages).removeRecursively();
        for (const QString& blocked : {calvorin::test::home() + QStringLiteral("/Docs"), ownPages}) {
            // Opening for writing creates an empty file at each path, so no folder of that name
            // can be made there.
            QFile blocker(blocked);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        // A plain file used as TMPDIR, so no temporary folder can be created beneath it.
        const QString noFolder = calvorin::test::home() + QStringLiteral("/fichier");
        QVERIFY(QFile(noFolder).open(QIODevice::WriteOnly));
        const QByteArray temporaryWas = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(noFolder));
        // Restores TMPDIR and removes the file in the cache even when a check returns early, so
        // later rows can use both again.
        const auto back = qScopeGuard([&] {
            QFile::remove(ownPages);
            if (temporaryWas.isNull())
                qunsetenv("TMPDIR");
            else
                qputenv("TMPDIR", temporaryWas);
        });
        MainWindow& main = mainWindow();
        // The question names the expected page under home's Docs folder and uses "\r" as its line
        // breaks.
        const QString question = QStringLiteral("Impossible de trouver le fichier : \r") + calvorin::test::home()
            + QStringLiteral("/Docs/contents.htm\r\rVoulez-vous le rechercher par vous-même ?");
        ScriptedDialogs boxes;
        // The page could not be written: said first.
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible d'ouvrir le fichier d'aide 'Contents.htm'"));
        // Each step expects the question once. A Yes is followed by one file dialog answer, and an
        // empty name stands for cancel.
        for (const QString& step : steps) {
            if (step == "no") {
                boxes.expect(MsgBox::Question, question, MsgBox::No);
            } else {
                boxes.expect(MsgBox::Question, question, MsgBox::Yes);
                boxes.expectOpenFile(step == "cancel" ? QString() : picked.path() + QLatin1Char('/') + step);
            }
        }
        if (browserMessage)
            boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible de lancer votre navigateur par défaut"));
        // The slot is called directly rather than through the menu action.
        main.mnuHelpOnNavigator_Click();
        QVERIFY(boxes.allShown());
        QCOMPARE(!calvorin::test::shell().opened.isEmpty(), opened);
        if (opened) {
            // The last file dialog offered the HTML filter and suggested contents.htm as the name.
            QCOMPARE(boxes.fileRequests.last().filter, QStringLiteral("Fichier HTML|*.HTM"));
            QCOMPARE(boxes.fileRequests.last().fileName, QStringLiteral("contents.htm"));
            // The page picked is kept: the next time it opens directly.
            main.mnuHelpOnNavigator_Click();
            QCOMPARE(calvorin::test::shell().opened.size(), 2);
            // Both calls opened the same path, the page picked in the first one.
            QCOMPARE(calvorin::test::shell().opened.at(0), calvorin::test::shell().opened.at(1));
        }
    }

    // Opening the editor must put its frame at the top-left of the MDI viewport and wholly inside
    // it.
    void editorFitsTheWorkArea()
    {
        MainWindow& main = mainWindow();
        // Lets pending events run first, so the work area has its final size before the editor is
        // placed.
        QCoreApplication::processEvents();
        main.mnuFenetreEditeur->trigger();
        EditorWindow& editor = EditorWindow::instance();
        QVERIFY(editor.Visible());
        const QRect room = main.mdiArea()->viewport()->rect();
        const QRect frame = editor.subWindow()->geometry();
        // On failure the message gives the frame's position and size and the room's size.
        QVERIFY2(room.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4 outside %5x%6")
                                                      .arg(frame.x()).arg(frame.y()).arg(frame.width())
                                                      .arg(frame.height()).arg(room.width()).arg(room.height())));
        QCOMPARE(frame.topLeft(), QPoint(0, 0));
    }

    void openers_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("ownEntryDisabled");
        QTest::addColumn<int>("button");
        // ownEntryDisabled: the entry is disabled while its window is open. A button of 0 means
        // the window has no toolbar button, as for test preparation.
        QTest::newRow("editor") << "mnuFenetreEditeur" << "Feuille2" << true << 5;
        QTest::newRow("operation calculator") << "mnuFenetreCalculateur" << "Feuille1" << true << 3;
        QTest::newRow("viewer") << "mnuItemVisualisateur" << "Feuille6" << true << 4;
        QTest::newRow("exercise runner") << "mnuItemExerciceur" << "Feuille9" << true << 6;
        QTest::newRow("learning") << "mnuItemApprendre" << "frmApprendre" << true << 7;
        QTest::newRow("scientific calculator") << "mnuItemCalculatrice" << "Calculator" << true << 8;
        QTest::newRow("rules plus") << "mnuReglePlus" << "Feuille24" << false << 13;
        QTest::newRow("scratch pad") << "mnuBrouillon" << "Feuille15" << false << 12;
        QTest::newRow("test preparation") << "mnuItemExamenPrepTest" << "frmTestPrep" << false << 0;
    }
    void openers()
    {
        QFETCH(QString, entry);
        QFETCH(QString, window);
        QFETCH(bool, ownEntryDisabled);
        QFETCH(int, button);
        MainWindow& main = mainWindow();
        // Every opener must give a visible MDI child of the main window, found by object name.
        action(main, entry)->trigger();
        FormBase* w = form(window);
        QVERIFY(w);
        QVERIFY(w->Visible());
        QVERIFY(w->isMdiChild());
        QCOMPARE(action(main, entry)->isEnabled(), !ownEntryDisabled);
        if (button) {
            // The button stays enabled and shows the same window again.
            QVERIFY(main.Button(button)->isEnabled());
            // After hiding the window, the toolbar button must show the same instance again rather
            // than load a new one.
            w->Hide();
            main.Button(button)->trigger();
            QCOMPARE(form(window), w);
            QVERIFY(w->Visible());
        }
    }

    // Closing the exercise runner or the calculator re-enables its entry. The learning entry stays
    // disabled, but its toolbar button (7) still opens the window.
    void childWindowsGiveTheirEntryBack()
    {
        MainWindow& main = mainWindow();
        main.mnuItemExerciceur->trigger();
        main.mnuItemApprendre->trigger();
        main.mnuItemCalculatrice->trigger();
        ExerciseRunnerWindow::instance().close();
        LearningWindow::instance().close();
        ScientificCalculatorWindow::instance().close();
        QVERIFY(main.mnuItemExerciceur->isEnabled());
        QVERIFY(!main.mnuItemApprendre->isEnabled()); // the learning window does not give it back
        QVERIFY(main.mnuItemCalculatrice->isEnabled());
        main.Button(7)->trigger();
        QVERIFY(LearningWindow::isLoaded());
    }

    // Picking a division table before the tables window exists sets TypeDeTable to "DIV7" and
    // opens the window. Closing it sets the value back to "NONE" and leaves the Tables entry
    // enabled.
    void divisionTableBeforeTheWindowLoads()
    {
        MainWindow& main = mainWindow();
        QVERIFY(!TablesWindow::isLoaded());
        main.mnuItemDivisionPar7->trigger();
        QCOMPARE(SharedState::TypeDeTable, QStringLiteral("DIV7"));
        QVERIFY(TablesWindow::instance().Visible());
        TablesWindow::instance().close();
        QCOMPARE(SharedState::TypeDeTable, QStringLiteral("NONE"));
        QVERIFY(main.mnuItemTable->isEnabled());
    }

    // Menu entries are numbered from 0 and rules from 1: mnuRegle[7] shows rule 8 and checks
    // OpButtons[8], while drop-down item 2 shows rule 2. The operation window is loaded only to
    // hold the checked button.
    void rules()
    {
        MainWindow& main = mainWindow();
        main.mnuRegle[7]->trigger();
        QVERIFY(OperationWindow::isLoaded());
        QVERIFY(!OperationWindow::instance().Visible()); // loaded, not shown
        QVERIFY(OperationWindow::instance().OpButtons[8]->isChecked());
        RulesWindow* first = &RulesWindow::instance();
        QCOMPARE(first->RegleAffichee, 8);
        QVERIFY(first->Visible());
        // A shown rules window is loaded anew on the new rule.
        main.ButtonMenu(13, 2)->trigger();
        QCOMPARE(RulesWindow::instance().RegleAffichee, 2);
        // Switching to rule 2 unchecks the operator button of rule 8.
        QVERIFY(!OperationWindow::instance().OpButtons[8]->isChecked());
        // A hidden one is only shown again.
        RulesWindow* current = &RulesWindow::instance();
        current->Hide();
        main.mnuRegle[0]->trigger();
        // The same instance is returned, so a hidden rules window is not reloaded.
        QCOMPARE(&RulesWindow::instance(), current);
    }

    // While FichierOuvert is set, the read-me entry only warns, and the editor is left unloaded or
    // empty. Once it is cleared, the read-me opens in the editor with its menus shown and no save
    // question pending.
    void readMe()
    {
        MainWindow& main = mainWindow();
        SharedState::FichierOuvert = true;
        {
            ScriptedDialogs boxes;
            boxes.expect(MsgBox::Exclamation,
                         QStringLiteral("Fermez d'abord le fichier ouvert dans l'Éditeur avant d'appeler le fichier "
                                        "lisezmoi.txt."));
            main.mnuItemLisezMoi->trigger();
            QVERIFY(boxes.allShown());
        }
        QVERIFY(!EditorWindow::isLoaded() || EditorWindow::instance().TxtFichier->toPlainText().isEmpty());
        SharedState::FichierOuvert = false;
        main.mnuItemLisezMoi->trigger();
        EditorWindow& editor = EditorWindow::instance();
        QVERIFY(editor.Visible());
        QVERIFY(editor.TxtFichier->isEnabled());
        QVERIFY(editor.mnuItemEdition->isVisible());
        QVERIFY(editor.mnuItemPolice->isVisible());
        QVERIFY(editor.mnuItemCouleur->isVisible());
        QVERIFY(!editor.NeedsSaveQuestion());
        const QString text = editor.TxtFichier->toPlainText();
        QVERIFY(text.startsWith(QStringLiteral("CALVORIN - Version 1.1")));
        // The editor must show exactly MainWindow::ReadMeText(), with no NUL characters left in
        // it.
        QCOMPARE(text, MainWindow::ReadMeText());
        QVERIFY(!text.contains(QChar(0)));
        QVERIFY(!text.contains(QStringLiteral("4627")));
        // Once loaded, the read-me counts as saved and not as an open file, which is why no save
        // question is asked.
        QVERIFY(SharedState::FichierEnregistre);
        QVERIFY(!SharedState::FichierOuvert);
    }

    // Button 18 hands the demo to the shell once. When the shell is made to fail, the Demo entry
    // shows the failure box.
    void demo()
    {
        MainWindow& main = mainWindow();
        main.Button(18)->trigger();
        QCOMPARE(calvorin::test::shell().opened.size(), 1);
        calvorin::test::shell().succeed = false;
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible de lancer la DEMO sur votre navigateur Internet."));
        main.mnuDemo->trigger();
        QVERIFY(boxes.allShown());
    }

    void modalWindows_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("window");
        QTest::newRow("create a password") << "mnuItemMotDePasse(0)" << "Feuille23";
        QTest::newRow("change a password") << "mnuItemMotDePasse(1)" << "Feuille22";
        QTest::newRow("options") << "mnuItemOptions" << "Feuille17";
        // The Options toolbar button, named by its action name, must show the same modal form as
        // the menu entry.
        QTest::newRow("options button") << "MainToolBar(15)" << "Feuille17";
    }
    void modalWindows()
    {
        QFETCH(QString, entry);
        QFETCH(QString, window);
        MainWindow& main = mainWindow();
        QString shown;
        // The script records which modal form appeared and unloads it, so the trigger returns and
        // the row can check the name.
        ModalScript script([&](FormBase& f) {
            shown = f.objectName();
            f.Unload();
        });
        action(main, entry)->trigger();
        QCOMPARE(script.count(), 1);
        QCOMPARE(shown, window);
    }

    // Alt and a letter in the active window: its own menus, tabs and buttons
    // first, the main window's menus for the letters none of them has.
    void accessKeys_data()
    {
        QTest::addColumn<QString>("opener");  // the main window's entry that opens the window; none for the frame alone
        QTest::addColumn<QString>("window");  // where the focus is
        QTest::addColumn<QString>("then");    // an entry of that window's own, chosen before the key
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("owner");   // the window of the menu or tabs that must answer
        QTest::addColumn<QString>("target");  // a menu's entry in its bar, or the tabs; none for nothing
        QTest::addColumn<int>("tab");         // the tab that must show; -1 for a menu that must open
        // Owner "Feuille7" is the main window's own form, the one focused in the frame-alone rows.
        QTest::newRow("editor: Alt+E its Edition") << "mnuItemLisezMoi" << "Feuille2" << "" << "E" << "Feuille2"
                                                    << "mnuItemEdition" << -1;
        QTest::newRow("editor: Alt+F its Fichier") << "mnuItemLisezMoi" << "Feuille2" << "" << "F" << "Feuille2"
                                                    << "mnuItemFichier" << -1;
        QTest::newRow("editor: Alt+O its Couleur") << "mnuItemLisezMoi" << "Feuille2" << "" << "O" << "Feuille2"
                                                    << "mnuItemCouleur" << -1;
        QTest::newRow("editor: Alt+P its Polices") << "mnuItemLisezMoi" << "Feuille2" << "" << "P" << "Feuille2"
                                                    << "mnuItemPolice" << -1;
        QTest::newRow("editor: Alt+T the main Tables") << "mnuItemLisezMoi" << "Feuille2" << "" << "T" << "Feuille7"
                                                        << "mnuItemTable" << -1;
        QTest::newRow("editor: Alt+C the main Activité") << "mnuItemLisezMoi" << "Feuille2" << "" << "C" << "Feuille7"
                                                          << "mnuFenetre" << -1;
        QTest::newRow("editor: Alt+S no window's letter, typed nowhere") << "mnuFenetreEditeur" << "Feuille2" << "" << "S"
                                                                          << "" << "" << -1;
        // Closing the editor's document with mnuItemFermer first makes Alt+E go to the main Examen
        // menu instead of the editor's Edition menu.
        QTest::newRow("editor, no document: Alt+E the main Examen") << "mnuFenetreEditeur" << "Feuille2"
                                                                     << "mnuItemFermer" << "E" << "Feuille7"
                                                                     << "mnuItemExamen" << -1;
        QTest::newRow("calculator: Alt+E its Edition") << "mnuItemCalculatrice" << "Calculator" << "" << "E"
                                                        << "Calculator" << "mnuEdition" << -1;
        QTest::newRow("calculator: Alt+C its Calculatrice") << "mnuItemCalculatrice" << "Calculator" << "" << "C"
                                                             << "Calculator" << "mnuCalculatrice" << -1;
        QTest::newRow("calculator: Alt+A its Affichage") << "mnuItemCalculatrice" << "Calculator" << "" << "A"
                                                          << "Calculator" << "mnuAffichage" << -1;
        QTest::newRow("calculator: Alt+O the main Outils") << "mnuItemCalculatrice" << "Calculator" << "" << "O"
                                                            << "Feuille7" << "mnuItemOutils" << -1;
        QTest::newRow("calculator: Alt+T the main Tables") << "mnuItemCalculatrice" << "Calculator" << "" << "T"
                                                            << "Feuille7" << "mnuItemTable" << -1;
        QTest::newRow("rules plus: Alt+A its Addition tab") << "mnuReglePlus" << "Feuille24" << "" << "A" << "Feuille24"
                                                             << "SSTab1" << 0;
        QTest::newRow("rules plus: Alt+S its Soustraction tab") << "mnuReglePlus" << "Feuille24" << "" << "S"
                                                                 << "Feuille24" << "SSTab1" << 1;
        // Alt+3 must show tab 5, not tab 3, so the letter is matched on the tabs' captions rather
        // than on their positions.
        QTest::newRow("rules plus: Alt+3 its third division tab") << "mnuReglePlus" << "Feuille24" << "" << "3"
                                                                   << "Feuille24" << "SSTab1" << 5;
        QTest::newRow("rules plus: Alt+E the main Examen") << "mnuReglePlus" << "Feuille24" << "" << "E" << "Feuille7"
                                                            << "mnuItemExamen" << -1;
        QTest::newRow("rules plus: Alt+O the main Outils") << "mnuReglePlus" << "Feuille24" << "" << "O" << "Feuille7"
                                                            << "mnuItemOutils" << -1;
        QTest::newRow("scratch pad: Alt+E the main Examen") << "mnuBrouillon" << "Feuille15" << "" << "E" << "Feuille7"
                                                             << "mnuItemExamen" << -1;
        QTest::newRow("scratch pad: Alt+F the main Fenêtres") << "mnuBrouillon" << "Feuille15" << "" << "F"
                                                               << "Feuille7" << "mnuWindows" << -1;
        QTest::newRow("scratch pad: Alt+A the main Affichage") << "mnuBrouillon" << "Feuille15" << "" << "A"
                                                                << "Feuille7" << "mnuView" << -1;
        QTest::newRow("frame alone: Alt+E the main Examen") << "" << "Feuille7" << "" << "E" << "Feuille7"
                                                             << "mnuItemExamen" << -1;
        QTest::newRow("frame alone: Alt+I the main Aide") << "" << "Feuille7" << "" << "I" << "Feuille7"
                                                           << "mnuItemAide" << -1;
    }
    void accessKeys()
    {
        QFETCH(QString, opener);
        QFETCH(QString, window);
        QFETCH(QString, then);
        QFETCH(QString, letter);
        QFETCH(QString, owner);
        QFETCH(QString, target);
        QFETCH(int, tab);
        MainWindow& main = mainWindow();
        // The main window must be active, or the key events would not reach its children.
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        if (!opener.isEmpty())
            action(main, opener)->trigger();
        FormBase* focused = form(window);
        QVERIFY(focused);
        if (!then.isEmpty())
            action(*focused, then)->trigger();
        // A child window is made the active MDI subwindow and given the focus; for the frame
        // alone, the toolbar takes the focus.
        if (focused != &main) {
            main.mdiArea()->setActiveSubWindow(focused->subWindow());
            focused->SetFocus();
        } else {
            main.MainToolBar->setFocus();
        }
        QWidget* typedInto = QApplication::focusWidget();
        QVERIFY(typedInto);
        // Every window in these rows is an MDI child, so the focused widget must belong to the
        // main window.
        QCOMPARE(typedInto->window(), static_cast<QWidget*>(&main));
        const QString typedBefore = plainText(typedInto);
        // The tabs are first moved to a tab other than the expected one, 3 when 2 is expected and
        // 2 otherwise, so a tab that answers the key is seen to change.
        QTabWidget* tabs = tab >= 0 ? control<QTabWidget>(form(owner), target) : nullptr;
        if (tabs)
            tabs->setCurrentIndex(tab == 2 ? 3 : 2);

        // The letter is sent as its Latin-1 key code with Alt held down.
        QTest::keyClick(typedInto, letter.at(0).toLatin1(), Qt::AltModifier);

        // Any menu the key opened is the active popup. Tab rows and rows without a target must
        // leave none open.
        QWidget* popup = QApplication::activePopupWidget();
        if (tabs) {
            QCOMPARE(tabs->currentIndex(), tab);
            QVERIFY2(!popup, qPrintable(popup ? popup->objectName() + QLatin1Char(' ') + popup->windowTitle() : QString()));
        } else if (target.isEmpty()) {
            QVERIFY2(!popup, qPrintable(popup ? qobject_cast<QMenu*>(popup)->title() : QString()));
        } else {
            QMenu* expected = action(*form(owner), target)->menu();
            QVERIFY(expected);
            // Climbs the parents up to the FormBase, so the failure message can name the window
            // whose menu opened.
            auto windowOf = [](QObject* o) {
                while (o && !qobject_cast<FormBase*>(o))
                    o = o->parent();
                return o ? o->objectName() : QString();
            };
            QVERIFY2(popup == expected,
                     qPrintable(QStringLiteral("%1 of %2 open instead of %3 of %4")
                                    .arg(popup ? qobject_cast<QMenu*>(popup)->title() : QStringLiteral("nothing"),
                                         windowOf(popup), expected->title(), owner)));
        }
        // The letter is a key, not typed text.
        QCOMPARE(plainText(typedInto), typedBefore);
    }

    // Alt and a button's letter presses the button of the active window, a
    // child window's or a box of its own, before any menu of the main window.
    void accessKeysPressButtons_data()
    {
        // Each row names the button that must be clicked exactly once, without any menu popping
        // up.
        QTest::addColumn<QString>("opener");  // the main window's entry that opens the child window
        QTest::addColumn<QString>("dialog");  // the child window's entry that opens a box of its own, if any
        QTest::addColumn<QString>("window");  // where the focus is
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("button");
        QTest::newRow("rules plus: Alt+F its Fermer") << "mnuReglePlus" << "" << "Feuille24" << "F" << "cmdClose";
        QTest::newRow("find box over the editor: Alt+F its Fermer")
            << "mnuFenetreEditeur" << "mnuItemRechercher" << "frmFind" << "F" << "cmdOkCancel(3)";
    }
    void accessKeysPressButtons()
    {
        QFETCH(QString, opener);
        QFETCH(QString, dialog);
        QFETCH(QString, window);
        QFETCH(QString, letter);
        QFETCH(QString, button);
        MainWindow& main = mainWindow();
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        action(main, opener)->trigger();
        if (!dialog.isEmpty()) {
            // The most recently loaded form is taken as the child window the opener just loaded.
            FormBase* child = FormBase::loadedForms().constLast();
            action(*child, dialog)->trigger();
        }
        FormBase* focused = form(window);
        QVERIFY(focused);
        // An MDI child is activated through the area. A box of its own is a separate top-level
        // window and must itself become the active window before any key is sent.
        if (focused->isMdiChild()) {
            main.mdiArea()->setActiveSubWindow(focused->subWindow());
        } else {
            focused->activateWindow();
            focused->windowHandle()->requestActivate();
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(focused));
        }
        focused->SetFocus();
        // If SetFocus left the focus outside the window, tab focus puts it on the window's first
        // control.
        if (!QApplication::focusWidget() || !focused->isAncestorOf(QApplication::focusWidget()))
            focused->setFocus(Qt::TabFocusReason);   // its first control
        QWidget* typedInto = QApplication::focusWidget();
        QVERIFY(typedInto);
        QVERIFY(focused->isAncestorOf(typedInto));
        auto* pressed = control<QAbstractButton>(focused, button);
        // The spy counts clicked signals, so it catches the press whether it comes from a mnemonic
        // or from an accelerator.
        QSignalSpy clicks(pressed, &QAbstractButton::clicked);

        QTest::keyClick(typedInto, letter.at(0).toLatin1(), Qt::AltModifier);

        QWidget* popup = QApplication::activePopupWidget();
        QVERIFY2(!popup, qPrintable(popup ? qobject_cast<QMenu*>(popup)->title() : QString()));
        // Waits for the click, then requires exactly one.
        QTRY_COMPARE(clicks.count(), 1);
    }

    // Emitting aboutToShow fills the Fenêtres list as if the menu were opened. With the calculator
    // and scratch pad open, it has two entries, one of them "Calculateur".
    void windowList()
    {
        MainWindow& main = mainWindow();
        main.mnuFenetreCalculateur->trigger();
        main.mnuBrouillon->trigger();
        emit main.mnuWindows->aboutToShow();
        QStringList titles;
        for (QAction* a : main.mnuWindows->actions())
            titles << a->text();
        QVERIFY(titles.contains(QStringLiteral("Calculateur")));
        QCOMPARE(titles.size(), 2);
    }
};

CALVORIN_TEST_MAIN(tst_MainWindow)
#include "tst_main_window.moc"
