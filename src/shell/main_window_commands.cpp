// The main window's commands that open the activity windows, the tables, the
// rules, the read-me, the password, options and about windows, and start the
// tests with their tool lock.
#include "shell/main_window.h"
#include "core/builtin_texts.h"
#include "shell/neighbour_links.h"
#include "shell/options_window.h"
#include "shell/password_dialogs.h"
#include "core/shared_state.h"
#include "shell/startup_window.h"
#include "shell/web_addresses.h"
#include "editor/editor_window.h"
#include "editor/scratch_pad.h"
#include "exercises_tests/advanced_test_window.h"
#include "exercises_tests/exercise_runner.h"
#include "exercises_tests/normal_test_window.h"
#include "exercises_tests/teacher_test_window.h"
#include "exercises_tests/test_preparation_window.h"
#include "learning/learning_window.h"
#include "operation_calculator/operation_window.h"
#include "operation_calculator/viewer_window.h"
#include "scientific_calculator/calculator_window.h"
#include "tables_rules/decimal_rules_window.h"
#include "tables_rules/rules_window.h"
#include "tables_rules/tables_window.h"
#include "platform/dialogs.h"
#include "platform/shell_open.h"

#include <QAction>
#include <QFile>
#include <QPushButton>

void Feuille7::mnuFenetreEditeur_Click()
{
    BusyCursor busy;
    Feuille2& editor = Feuille2::instance();
    editor.Show();
    editor.SetFocus();
    mnuFenetreEditeur->setEnabled(false);
}

void Feuille7::mnuFenetreCalculateur_Click()
{
    BusyCursor busy;
    Feuille1& calc = Feuille1::instance();
    calc.Show();
    mnuFenetreCalculateur->setEnabled(false);
    calc.SetFocus();
}

void Feuille7::mnuItemVisualisateur_Click()
{
    BusyCursor busy;
    Feuille6& viewer = Feuille6::instance();
    // The viewer opens empty; the operation calculator fills it after a calculation.
    ViewerHideResultElements();
    mnuItemVisualisateur->setEnabled(false);
    viewer.Show();
    viewer.SetFocus();
    mnuItemVisualisateur->setEnabled(false);
}

void Feuille7::mnuItemExerciceur_Click()
{
    BusyCursor busy;
    Feuille9& runner = Feuille9::instance();
    runner.Show();
    runner.SetFocus();
    mnuItemExerciceur->setEnabled(false);
}

void Feuille7::mnuItemApprendre_Click()
{
    BusyCursor busy;
    frmApprendre& learning = frmApprendre::instance();
    learning.Show();
    learning.SetFocus();
    mnuItemApprendre->setEnabled(false);
}

void Feuille7::mnuItemCalculatrice_Click()
{
    BusyCursor busy;
    Calculator& calc = Calculator::instance();
    calc.Show();
    calc.SetFocus();
    mnuItemCalculatrice->setEnabled(false);
}

void Feuille7::TablesCommand(const QString& button, const QString& typeDeTable)
{
    if (!typeDeTable.isEmpty())
        SharedState::TypeDeTable = typeDeTable;
    BusyCursor busy;
    Feuille11& tables = Feuille11::instance();
    if (auto* b = tables.findChild<QPushButton*>(button))
        b->click();
    tables.Show();
    tables.SetFocus();
}

void Feuille7::mnuItemAddition_Click() { TablesCommand(QStringLiteral("cmdAdd")); }
void Feuille7::mnuItemSoustraction_Click() { TablesCommand(QStringLiteral("cmdSoustraction")); }
void Feuille7::mnuItemMultiplication_Click() { TablesCommand(QStringLiteral("cmdMultip")); }
void Feuille7::mnuItemDivisionPar2_Click() { TablesCommand(QStringLiteral("cmdDivPar2"), QStringLiteral("DIV2")); }
void Feuille7::mnuItemDivisionPar3_Click() { TablesCommand(QStringLiteral("cmdDivPar3"), QStringLiteral("DIV3")); }
void Feuille7::mnuItemDivisionPar5_Click() { TablesCommand(QStringLiteral("cmdDivPar5"), QStringLiteral("DIV5")); }
void Feuille7::mnuItemDivisionPar7_Click() { TablesCommand(QStringLiteral("cmdDivPar7"), QStringLiteral("DIV7")); }
void Feuille7::mnuItemDivisionPar10_Click() { TablesCommand(QStringLiteral("cmdDivPar10"), QStringLiteral("DIV10")); }
void Feuille7::mnuItemDivisionPar11_Click() { TablesCommand(QStringLiteral("cmdDivPar11"), QStringLiteral("DIV11")); }

void Feuille7::LockToolsForTest()
{
    Feuille1& calc = Feuille1::instance();
    if (calc.Visible()) {
        calc.Commande5->setEnabled(false);
        calc.cmdApprendre->setEnabled(false);
        calc.Commande1->setEnabled(false);
        calc.cmdTest->setEnabled(false);
    }
    Calculator::unload();
    frmApprendre::unload();
    mnuFenetreCalculateur->setEnabled(false);
    mnuItemApprendre->setEnabled(false);
    mnuItemCalculatrice->setEnabled(false);
    mnuItemOptions->setEnabled(false);
    Button(3)->setEnabled(false);
    Button(7)->setEnabled(false);
    Button(8)->setEnabled(false);
}

namespace {
template <class W>
void startTest(Feuille7& main, QAction* entry, bool& flag)
{
    BusyCursor busy;
    entry->setEnabled(false);
    main.LockToolsForTest();
    W& test = W::instance();
    test.Show();
    test.cmdEditerResultats->setEnabled(false);
    flag = true;
    test.SetFocus();
}
} // namespace

void Feuille7::mnuItemTestNormal_Click()
{
    startTest<Feuille19>(*this, mnuItemTestNormal, SharedState::TestNormalEnCours);
}

void Feuille7::mnuItemTestAvance_Click()
{
    startTest<Feuille21>(*this, mnuItemTestAvance, SharedState::TestAvanceEnCours);
}

void Feuille7::mnuTestProf_Click()
{
    startTest<frmTestProf>(*this, mnuTestProf, SharedState::TestProfEnCours);
    mnuTestProf->setEnabled(true);
}

void Feuille7::mnuItemExamenPrepTest_Click()
{
    frmTestPrep& prep = frmTestPrep::instance();
    prep.Show();
    prep.SetFocus();
}

void Feuille7::mnuRegle_Click(int index)
{
    BusyCursor busy;
    if (index >= 0 && index <= 7)
        PressOperationButton(index + 1);
    // A shown rules window is loaded anew: its load reads the pressed operation.
    if (Feuille13::instance().Visible())
        Feuille13::unload();
    Feuille13& rules = Feuille13::instance();
    rules.Show();
    rules.SetFocus();
}

void Feuille7::mnuReglePlus_Click()
{
    BusyCursor busy;
    Feuille24& rules = Feuille24::instance();
    rules.Show();
    rules.SetFocus();
}

void Feuille7::mnuBrouillon_Click()
{
    BusyCursor busy;
    Feuille15& pad = Feuille15::instance();
    pad.Show();
    pad.SetFocus();
}

void Feuille7::mnuItemMotDePasse_Click(int index)
{
    if (index == 0)
        Feuille23::instance().Show(vbModal);
    else if (index == 1)
        Feuille22::instance().Show(vbModal);
}

void Feuille7::mnuItemOptions_Click()
{
    // The window reads the settings anew at each opening.
    Feuille17::unload();
    Feuille17::instance().Show(vbModal);
}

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
    using S = SharedState;
    if (S::FichierOuvert) {
        MsgBox(QStringLiteral("Fermer d'abord le fichier ouvert dans l'Editeur avant d'appeler le fichier "
                              "lisezmois.txt."),
               MsgBox::Exclamation);
        return;
    }
    BusyCursor busy;
    try {
        Feuille2& editor = Feuille2::instance();
        EditorPutReadMe(ReadMeText());
        editor.Show();
        editor.SetFocus();
    } catch (const std::bad_alloc&) {
        MsgBox(QStringLiteral("Mémoire insuffisante."), MsgBox::Exclamation);
        return;
    } catch (const std::exception&) {
        MsgBox(QStringLiteral("Impossible de charger les ressources."), MsgBox::Exclamation);
        return;
    }
    S::FichierEnregistre = true;
    S::FichierOuvert = false;
}

void Feuille7::mnuItemCopyRight_Click()
{
    Feuille4::ShowAbout();
}
