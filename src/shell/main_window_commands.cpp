// The main window's commands that open the activity windows, the tables, the
// rules, the read-me, the password, options and about windows, and start the
// tests with their tool lock.
#include "shell/main_window.h"
#include "core/builtin_texts.h"
#include "shell/activity_controller.h"
#include "shell/password_dialogs.h"
#include "core/shared_state.h"
#include "shell/startup_window.h"
#include "shell/web_addresses.h"
#include "editor/document.h"
#include "editor/editor_window.h"
#include "exercises_tests/advanced_test_window.h"
#include "exercises_tests/normal_test_window.h"
#include "exercises_tests/teacher_test_window.h"
#include "operation_calculator/operation_window.h"
#include "tables_rules/tables_window.h"
#include "platform/dialogs.h"
#include "platform/shell_open.h"

#include <QAction>
#include <QFile>

void MainWindow::mnuFenetreEditeur_Click() { ActivityController::instance().openActivity(Activity::Editor); }

void MainWindow::mnuFenetreCalculateur_Click()
{
    ActivityController::instance().openActivity(Activity::OperationCalculator);
}

void MainWindow::mnuItemVisualisateur_Click() { ActivityController::instance().openActivity(Activity::Viewer); }

void MainWindow::mnuItemExerciceur_Click() { ActivityController::instance().openActivity(Activity::ExerciseRunner); }

void MainWindow::mnuItemApprendre_Click() { ActivityController::instance().openActivity(Activity::Learning); }

void MainWindow::mnuItemCalculatrice_Click()
{
    ActivityController::instance().openActivity(Activity::ScientificCalculator);
}

// An empty typeDeTable leaves SharedState::TypeDeTable as it was; only the division tables set it.
void MainWindow::TablesCommand(int table, const QString& typeDeTable)
{
    if (!typeDeTable.isEmpty())
        SharedState::TypeDeTable = typeDeTable;
    BusyCursor busy;
    // Pressing the table's button loads the window and chooses the table shown.
    TablesWindow::instance().PressTableButton(TablesWindow::Table(table));
    ActivityController::instance().openActivity(Activity::Tables);
}

using Table = TablesWindow::Table;
void MainWindow::mnuItemAddition_Click() { TablesCommand(int(Table::Addition)); }
void MainWindow::mnuItemSoustraction_Click() { TablesCommand(int(Table::Subtraction)); }
void MainWindow::mnuItemMultiplication_Click() { TablesCommand(int(Table::Multiplication)); }
void MainWindow::mnuItemDivisionPar2_Click() { TablesCommand(int(Table::DivisionBy2), QStringLiteral("DIV2")); }
void MainWindow::mnuItemDivisionPar3_Click() { TablesCommand(int(Table::DivisionBy3), QStringLiteral("DIV3")); }
void MainWindow::mnuItemDivisionPar5_Click() { TablesCommand(int(Table::DivisionBy5), QStringLiteral("DIV5")); }
void MainWindow::mnuItemDivisionPar7_Click() { TablesCommand(int(Table::DivisionBy7), QStringLiteral("DIV7")); }
void MainWindow::mnuItemDivisionPar10_Click() { TablesCommand(int(Table::DivisionBy10), QStringLiteral("DIV10")); }
void MainWindow::mnuItemDivisionPar11_Click() { TablesCommand(int(Table::DivisionBy11), QStringLiteral("DIV11")); }

namespace {
// Marks the test entry as held, except for the teacher's test, locks the tools, then shows the
// test with result editing disabled. The running flag is set only after the window is shown, and
// focus comes last.
template <class W>
void startTest(Activity activity, bool& flag)
{
    BusyCursor busy;
    ActivityController& tools = ActivityController::instance();
    if (activity != Activity::TeacherTest)
        tools.holdEntry(activity);
    tools.LockToolsForTest();
    W& test = W::instance();
    test.Show();
    test.cmdEditerResultats->setEnabled(false);
    flag = true;
    test.SetFocus();
}
} // namespace

// The teacher's test leaves its own entry enabled: it may be started again.
void MainWindow::mnuItemTestNormal_Click() { startTest<NormalTestWindow>(Activity::NormalTest, SharedState::TestNormalEnCours); }
void MainWindow::mnuItemTestAvance_Click() { startTest<AdvancedTestWindow>(Activity::AdvancedTest, SharedState::TestAvanceEnCours); }
void MainWindow::mnuTestProf_Click() { startTest<TeacherTestWindow>(Activity::TeacherTest, SharedState::TestProfEnCours); }

void MainWindow::mnuItemExamenPrepTest_Click()
{
    ActivityController::instance().openActivity(Activity::TestPreparation);
}

void MainWindow::mnuRegle_Click(int index)
{
    BusyCursor busy;
    // Naming the operation calculator loads it, hidden, when it was closed.
    if (index >= 0 && index <= 7)
        OperationWindow::instance().PressOperationButton(index + 1);
    ActivityController::instance().openActivity(Activity::Rules);
}

void MainWindow::mnuReglePlus_Click() { ActivityController::instance().openActivity(Activity::RulesPlus); }

void MainWindow::mnuBrouillon_Click() { ActivityController::instance().openActivity(Activity::ScratchPad); }

void MainWindow::mnuItemMotDePasse_Click(int index)
{
    // Both dialogs open modally; an index other than 0 or 1 opens nothing.
    if (index == 0)
        PasswordCreationDialog::instance().Show(vbModal);
    else if (index == 1)
        PasswordChangeDialog::instance().Show(vbModal);
}

void MainWindow::mnuItemOptions_Click() { ActivityController::instance().openActivity(Activity::Options); }

void MainWindow::mnuDemo_Click()
{
    BusyCursor busy;
    // The callback runs only when the page cannot be opened in the browser.
    ShellOpen(DemoPageAddress, [] {
        MsgBox(QStringLiteral("Impossible de lancer la DEMO sur votre navigateur Internet."), MsgBox::Exclamation);
    });
}

QString MainWindow::ReadMeText()
{
    QString text;
    // A failed read throws, which mnuItemLisezMoi_Click reports as resources that cannot be
    // loaded.
    if (!ReadBuiltinText(QStringLiteral("lisezmoi.txt"), text))
        throw std::runtime_error("read-me");
    // Everything from the first NUL on is dropped: "abc", a NUL, then "xyz" gives "abc".
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text.truncate(nul);
    return text;
}

void MainWindow::mnuItemLisezMoi_Click()
{
    Document& doc = Document::instance();
    // While the Editor has a file open, the read-me is refused with this message.
    if (doc.refusesWhileFileOpen(QStringLiteral("Fermez d'abord le fichier ouvert dans l'Éditeur avant d'appeler "
                                                "le fichier lisezmoi.txt.")))
        return;
    // Work not saved yet (the calculator's log, a test's report) is asked
    // about before the read-me takes its place; kept, the read-me waits.
    if (EditorWindow::isLoaded() && EditorWindow::instance().NeedsSaveQuestion()
        && !EditorWindow::instance().CloseFile())
        return;
    BusyCursor busy;
    try {
        EditorWindow& editor = EditorWindow::instance();
        editor.PutReadMe(ReadMeText());
        editor.Show();
        editor.SetFocus();
    } catch (const std::bad_alloc&) {
        MsgBox(QStringLiteral("Mémoire insuffisante."), MsgBox::Exclamation);
        return;
    } catch (const std::exception&) {
        MsgBox(QStringLiteral("Impossible de charger les ressources."), MsgBox::Exclamation);
        return;
    }
    // Reached only when the read-me was put in the editor and shown.
    doc.readMeShown();
}

void MainWindow::mnuItemCopyRight_Click()
{
    StartupWindow::ShowAbout();
}
