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

void Feuille7::mnuFenetreEditeur_Click() { ActivityController::instance().openActivity(Activity::Editor); }

void Feuille7::mnuFenetreCalculateur_Click()
{
    ActivityController::instance().openActivity(Activity::OperationCalculator);
}

void Feuille7::mnuItemVisualisateur_Click() { ActivityController::instance().openActivity(Activity::Viewer); }

void Feuille7::mnuItemExerciceur_Click() { ActivityController::instance().openActivity(Activity::ExerciseRunner); }

void Feuille7::mnuItemApprendre_Click() { ActivityController::instance().openActivity(Activity::Learning); }

void Feuille7::mnuItemCalculatrice_Click()
{
    ActivityController::instance().openActivity(Activity::ScientificCalculator);
}

void Feuille7::TablesCommand(int table, const QString& typeDeTable)
{
    if (!typeDeTable.isEmpty())
        SharedState::TypeDeTable = typeDeTable;
    BusyCursor busy;
    // Pressing the table's button loads the window and chooses the table shown.
    Feuille11::instance().PressTableButton(Feuille11::Table(table));
    ActivityController::instance().openActivity(Activity::Tables);
}

using Table = Feuille11::Table;
void Feuille7::mnuItemAddition_Click() { TablesCommand(int(Table::Addition)); }
void Feuille7::mnuItemSoustraction_Click() { TablesCommand(int(Table::Subtraction)); }
void Feuille7::mnuItemMultiplication_Click() { TablesCommand(int(Table::Multiplication)); }
void Feuille7::mnuItemDivisionPar2_Click() { TablesCommand(int(Table::DivisionBy2), QStringLiteral("DIV2")); }
void Feuille7::mnuItemDivisionPar3_Click() { TablesCommand(int(Table::DivisionBy3), QStringLiteral("DIV3")); }
void Feuille7::mnuItemDivisionPar5_Click() { TablesCommand(int(Table::DivisionBy5), QStringLiteral("DIV5")); }
void Feuille7::mnuItemDivisionPar7_Click() { TablesCommand(int(Table::DivisionBy7), QStringLiteral("DIV7")); }
void Feuille7::mnuItemDivisionPar10_Click() { TablesCommand(int(Table::DivisionBy10), QStringLiteral("DIV10")); }
void Feuille7::mnuItemDivisionPar11_Click() { TablesCommand(int(Table::DivisionBy11), QStringLiteral("DIV11")); }

void Feuille7::LockToolsForTest() { ActivityController::instance().LockToolsForTest(); }

namespace {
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
void Feuille7::mnuItemTestNormal_Click() { startTest<Feuille19>(Activity::NormalTest, SharedState::TestNormalEnCours); }
void Feuille7::mnuItemTestAvance_Click() { startTest<Feuille21>(Activity::AdvancedTest, SharedState::TestAvanceEnCours); }
void Feuille7::mnuTestProf_Click() { startTest<frmTestProf>(Activity::TeacherTest, SharedState::TestProfEnCours); }

void Feuille7::mnuItemExamenPrepTest_Click()
{
    ActivityController::instance().openActivity(Activity::TestPreparation);
}

void Feuille7::mnuRegle_Click(int index)
{
    BusyCursor busy;
    // Naming the operation calculator loads it, hidden, when it was closed.
    if (index >= 0 && index <= 7)
        Feuille1::instance().PressOperationButton(index + 1);
    ActivityController::instance().openActivity(Activity::Rules);
}

void Feuille7::mnuReglePlus_Click() { ActivityController::instance().openActivity(Activity::RulesPlus); }

void Feuille7::mnuBrouillon_Click() { ActivityController::instance().openActivity(Activity::ScratchPad); }

void Feuille7::mnuItemMotDePasse_Click(int index)
{
    if (index == 0)
        Feuille23::instance().Show(vbModal);
    else if (index == 1)
        Feuille22::instance().Show(vbModal);
}

void Feuille7::mnuItemOptions_Click() { ActivityController::instance().openActivity(Activity::Options); }

void Feuille7::mnuDemo_Click()
{
    BusyCursor busy;
    if (!ShellOpen(DemoPageAddress))
        MsgBox(QStringLiteral("Impossible de lancer la DEMO sur votre navigateur Internet."), MsgBox::Exclamation);
}

QString Feuille7::ReadMeText()
{
    QString text;
    if (!ReadBuiltinText(QStringLiteral("lisezmoi.txt"), text))
        throw std::runtime_error("read-me");
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text.truncate(nul);
    return text;
}

void Feuille7::mnuItemLisezMoi_Click()
{
    Document& doc = Document::instance();
    if (doc.refusesWhileFileOpen(QStringLiteral("Fermer d'abord le fichier ouvert dans l'Editeur avant d'appeler "
                                                "le fichier lisezmois.txt.")))
        return;
    BusyCursor busy;
    try {
        Feuille2& editor = Feuille2::instance();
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
    doc.readMeShown();
}

void Feuille7::mnuItemCopyRight_Click()
{
    Feuille4::ShowAbout();
}
