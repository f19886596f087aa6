// Pictures of the texts a pupil reads, for a look by eye (not a test): the
// number words, the demonstrator's explanations and answers, a power's long
// definition, the advanced test's problems and report, the rules. Give the
// folder to write into; with SHOT_SCREEN set it runs on the display and grabs
// the whole screen, the program's own message box included.
#include "support/harness.h"

#include "editor/editor_window.h"
#include "exercises_tests/advanced_test_window.h"
#include "learning/demonstrator_page.h"
#include "learning/learning_window.h"
#include "learning/logic/demonstrator_check.h"
#include "learning/numeration_page.h"
#include "shell/main_window.h"
#include "operation_calculator/operation_window.h"
#include "tables_rules/decimal_rules_window.h"
#include "tables_rules/rules_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstdlib>
#include <functional>

using namespace calvorin::test;

namespace {

QString g_out;
bool g_screen = false;
int g_shot = 0;

void shoot(QWidget& window, const char* name)
{
    QTest::qWait(g_screen ? 400 : 20);
    const QString path = QStringLiteral("%1/%2_%3").arg(g_out).arg(++g_shot, 2, 10, QLatin1Char('0')).arg(
        QLatin1String(name));
    window.grab().save(path + QStringLiteral(".png"));
    if (g_screen)
        std::system(qPrintable(QStringLiteral("import -window root '%1_screen.png'").arg(path)));
}

void fresh()
{
    freshProgram();
    if (g_screen)
        MainWindow::instance().Show();
}

DemonstratorPage& demonstrate(int option, const QString& first, const QString& second, int presses)
{
    LearningWindow& w = LearningWindow::instance();
    w.SSTabLevel->setCurrentIndex(1);
    auto* page = qobject_cast<DemonstratorPage*>(w.tabPage(1));
    page->OptGrpOperations[option]->click();
    page->PremierNombre->setText(first);
    page->DeuxiemeNombre->setText(second);
    page->cmdDemontrer->click();
    for (int press = 0; page->cmdEtape->isEnabled() && (presses < 0 || press < presses); ++press)
        page->cmdEtape->click();
    return *page;
}

} // namespace

int main(int argc, char** argv)
{
    prepareEnvironment();
    g_screen = qEnvironmentVariableIsSet("SHOT_SCREEN");
    if (g_screen)
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    installHosts();
    g_out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp");
    DemonstratorPage::setProposer([](int, int, QLineEdit* first, QLineEdit* second, const QString&) {
        first->setText(QStringLiteral("12"));
        second->setText(QStringLiteral("5"));
    });

    // Numbers 80 and 97 as the walk of level 1 shows them.
    for (const int number : {80, 97}) {
        fresh();
        LearningWindow& w = LearningWindow::instance();
        w.SSTabLevel->setCurrentIndex(0);
        NumerationPage& page = w.numeration();
        page.opLevel[1]->click();
        for (int n = 10; n <= number; ++n)
            page.cmdNextPrev[0]->click();
        shoot(w, number == 80 ? "number_80" : "number_97");
    }

    // The end of 15 - 12, the posing of 456 + 68, a power's long definition.
    fresh();
    demonstrate(1, QStringLiteral("15"), QStringLiteral("12"), -1);
    shoot(LearningWindow::instance(), "subtraction_15_12");
    fresh();
    demonstrate(0, QStringLiteral("456"), QStringLiteral("68"), 0);
    shoot(LearningWindow::instance(), "addition_posed");
    fresh();
    demonstrate(6, QStringLiteral("87"), QStringLiteral("6"), 0);
    shoot(LearningWindow::instance(), "power_87_6_posed");
    fresh();
    demonstrate(6, QStringLiteral("2"), QStringLiteral("3"), 0);
    shoot(LearningWindow::instance(), "power_2_3_posed");

    // The answer to 2 ^ 1 in the program's own kind of box, on the display.
    if (g_screen) {
        fresh();
        MainWindow& main = MainWindow::instance();
        using namespace calvorin::demonstrator;
        const QString text = CheckOperands(Operation::Power, QStringLiteral("2"), QStringLiteral("1")).message;
        QMessageBox box(QMessageBox::Information, QStringLiteral("Apprendre"), text, QMessageBox::Ok, &main);
        QTimer::singleShot(800, [&] {
            shoot(box, "answer_2_1");
            box.accept();
        });
        box.exec();
    }

    // The advanced test: problem 43 in its box, then its report in the editor.
    fresh();
    AdvancedTestWindow& test = AdvancedTestWindow::instance();
    test.Show();
    for (int k = 1; k < 43; ++k)
        test.cmdSuivant->click();
    shoot(test, "advanced_problem_43");
    test.cmdPremierDernier[1]->click();
    test.cmdTerminer->click();
    test.cmdEditerResultats->click();
    EditorWindow& editor = EditorWindow::instance();
    editor.Show();
    shoot(editor, "advanced_report");

    // The rules for decimal numbers: the tab of divisibility.
    fresh();
    DecimalRulesWindow& rules = DecimalRulesWindow::instance();
    rules.Show();
    rules.SSTab1->setCurrentIndex(8);
    shoot(rules, "divisibility");
    rules.SSTab1->setCurrentIndex(4);
    shoot(rules, "division_two_decimals");

    // The rules' worked examples whose "Donc:" lines keep their equation on one line.
    for (const auto& [button, name] : {std::pair{5, "rule_integer_division"}, std::pair{6, "rule_modulo"},
                                       std::pair{7, "rule_power"}, std::pair{8, "rule_concatenation"}}) {
        fresh();
        OperationWindow::instance().PressOperationButton(button);
        RulesWindow::unload();
        RulesWindow& rule = RulesWindow::instance();
        rule.Show();
        shoot(rule, name);
    }

    FormBase::unloadAll();
    return 0;
}
