// Pictures of the demonstrator's tab in the learning window for a look by eye
// (not a test): powers with the largest operands, and each kind of operation
// at its end or at a chosen press. Give the folder to write into; with
// SHOT_SCREEN set it runs on the display and also grabs the whole screen.
#include "support/harness.h"

#include "learning/demonstrator_page.h"
#include "learning/learning_window.h"
#include "shell/main_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <cstdlib>

using namespace calvorin::test;

namespace {

// One picture. The option is an index into OptGrpOperations, as the scenario names pair them.
struct Scenario {
    const char* name;
    int option;
    QString first;
    QString second;
    // 0 poses the operation without a press.
    int presses; // -1: to the end
};

} // namespace

int main(int argc, char** argv)
{
    prepareEnvironment();
    const bool screen = qEnvironmentVariableIsSet("SHOT_SCREEN");
    // Set before QApplication is built, which is when Qt reads the platform to use.
    if (screen)
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    installHosts();
    // The output folder is the first argument, or /tmp when none is given.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp");
    const QList<Scenario> scenarios{
        {"power_47_3", 6, "47", "3", -1},
        {"power_99_6", 6, "99", "6", -1},
        {"power_98_5", 6, "98", "5", -1},
        {"power_99_6_press2", 6, "99", "6", 2},
        {"addition_999999", 0, "999999", "999999", -1},
        {"addition_35,06_7,4_posed", 0, "35,06", "7,4", 0},
        {"subtraction_52_17_press1", 1, "52", "17", 1},
        {"subtraction_840_658_press2", 1, "840", "658", 2},
        {"addition_999999_press3", 0, "999999", "999999", 3},
        {"multiplication_608_257_press4", 2, "608", "257", 4},
        {"division_9876_12_press2", 3, "9876", "12", 2},
        {"subtraction_1000_999_press2", 1, "1000", "999", 2},
        {"multiplication_608_257_posed", 2, "608", "257", 0},
        {"multiplication_9999_999", 2, "9999", "999", -1},
        {"division_999999_7", 3, "999999", "7", -1},
        {"modulo_98765_43", 5, "98765", "43", -1},
        {"concatenation_wide", 7, "WWWWWWWWWW", QStringLiteral("ÀÉÈÇÔÖÜ¾½¼"), -1},
    };
    // Any numbers the page proposes become 12 and 5, so the pictures do not vary from run to run.
    DemonstratorPage::setProposer([](int, int, QLineEdit* first, QLineEdit* second, const QString&) {
        first->setText(QStringLiteral("12"));
        second->setText(QStringLiteral("5"));
    });
    int shot = 0;
    for (const Scenario& s : scenarios) {
        // Each picture starts from a fresh program, so no scenario inherits the last one's state.
        freshProgram();
        if (screen)
            MainWindow::instance().Show();
        LearningWindow& w = LearningWindow::instance();
        // Tab 1 is selected before the page is taken from it. The cast result is used unchecked.
        w.SSTabLevel->setCurrentIndex(1);
        auto* page = qobject_cast<DemonstratorPage*>(w.tabPage(1));
        page->OptGrpOperations[s.option]->click();
        page->PremierNombre->setText(s.first);
        page->DeuxiemeNombre->setText(s.second);
        page->cmdDemontrer->click();
        // Stops when the step button is disabled or the press count is reached; with -1 only the
        // button stops it.
        for (int press = 0; page->cmdEtape->isEnabled() && (s.presses < 0 || press < s.presses); ++press)
            page->cmdEtape->click();
        // Lets pending painting happen before the grab, for longer on a real display.
        QTest::qWait(screen ? 300 : 20);
        // The shot number is padded to two digits, for example "/tmp/01_power_47_3".
        const QString name = QStringLiteral("%1/%2_%3").arg(out).arg(++shot, 2, 10, QLatin1Char('0')).arg(
            QLatin1String(s.name));
        w.grab().save(name + QStringLiteral(".png"));
        if (screen)
            std::system(qPrintable(QStringLiteral("import -window root '%1_screen.png'").arg(name)));
    }
    {
        // a refused posing after a finished addition: emptied remark, new rows
        freshProgram();
        if (screen)
            MainWindow::instance().Show();
        LearningWindow& w = LearningWindow::instance();
        w.SSTabLevel->setCurrentIndex(1);
        auto* page = qobject_cast<DemonstratorPage*>(w.tabPage(1));
        page->OptGrpOperations[0]->click();
        page->PremierNombre->setText(QStringLiteral("999999"));
        page->DeuxiemeNombre->setText(QStringLiteral("999999"));
        page->cmdDemontrer->click();
        while (page->cmdEtape->isEnabled())
            page->cmdEtape->click();
        page->OptGrpOperations[2]->click();
        page->PremierNombre->setText(QStringLiteral("12,5"));
        page->DeuxiemeNombre->setText(QStringLiteral("3"));
        // The scripted dialogs stay alive across the posing click, where the refused product
        // operands meet the checks.
        ScriptedDialogs boxes;
        boxes.expect(-1, QString());
        page->cmdDemontrer->click();
        QTest::qWait(screen ? 300 : 20);
        const QString name = QStringLiteral("%1/%2_refused_product").arg(out).arg(++shot, 2, 10, QLatin1Char('0'));
        w.grab().save(name + QStringLiteral(".png"));
        if (screen)
            std::system(qPrintable(QStringLiteral("import -window root '%1_screen.png'").arg(name)));
    }
    {
        // operands typed key by key, then the operation chosen: kept when they
        // fit, and a word under the figure when one gives way
        struct Choice {
            const char* name;
            // When it is not -1, that option is demonstrated to its end before the typing.
            int before; // a demonstration of this option first (-1: none)
            QString first;
            QString second;
            int option;
        };
        const QList<Choice> choices{
            {"typed_503_267_subtraction", -1, "503", "267", 1},
            {"typed_503_267_power", -1, "503", "267", 6},
            {"typed_after_a_power_exponent_7", 6, "9", "7", 6},
            {"typed_after_a_concatenation_division", 7, "503", "0", 3},
            {"typed_after_a_concatenation_addition", 7, "1234567", "99,999", 0},
            {"typed_after_an_addition_9999,99", 0, "9999,99", "1.5.", 0},
        };
        for (const Choice& c : choices) {
            freshProgram();
            if (screen)
                MainWindow::instance().Show();
            LearningWindow& w = LearningWindow::instance();
            w.SSTabLevel->setCurrentIndex(1);
            auto* page = qobject_cast<DemonstratorPage*>(w.tabPage(1));
            if (c.before >= 0) {
                page->OptGrpOperations[c.before]->click();
                // A power is first posed with 99 and 6; any other earlier option is posed with the
                // boxes as they stand.
                if (c.before == 6) {
                    page->PremierNombre->setText(QStringLiteral("99"));
                    page->DeuxiemeNombre->setText(QStringLiteral("6"));
                }
                page->cmdDemontrer->click();
                while (page->cmdEtape->isEnabled())
                    page->cmdEtape->click();
            }
            // Each box is cleared, focused and typed into key by key, so the page's key handling
            // sees every character, unlike setText().
            for (auto [box, text] : {std::pair{page->PremierNombre, c.first}, std::pair{page->DeuxiemeNombre, c.second}}) {
                box->clear();
                box->setFocus();
                QTest::keyClicks(box, text);
            }
            // The operation is chosen by a mouse click only after both operands are typed.
            QTest::mouseClick(page->OptGrpOperations[c.option], Qt::LeftButton);
            QTest::qWait(screen ? 300 : 20);
            const QString name = QStringLiteral("%1/%2_%3").arg(out).arg(++shot, 2, 10, QLatin1Char('0')).arg(
                QLatin1String(c.name));
            w.grab().save(name + QStringLiteral(".png"));
            if (screen)
                std::system(qPrintable(QStringLiteral("import -window root '%1_screen.png'").arg(name)));
        }
    }
    {
        // a number typed while a subtraction runs, which the subtraction cannot take
        freshProgram();
        if (screen)
            MainWindow::instance().Show();
        LearningWindow& w = LearningWindow::instance();
        w.SSTabLevel->setCurrentIndex(1);
        auto* page = qobject_cast<DemonstratorPage*>(w.tabPage(1));
        page->OptGrpOperations[1]->click();
        page->PremierNombre->setText(QStringLiteral("840"));
        page->DeuxiemeNombre->setText(QStringLiteral("658"));
        page->cmdDemontrer->click();
        // Only one press before the first operand is retyped, so the new text arrives while the
        // subtraction is still running.
        page->cmdEtape->click();
        page->PremierNombre->clear();
        page->PremierNombre->setFocus();
        QTest::keyClicks(page->PremierNombre, QStringLiteral("1.5"));
        while (page->cmdEtape->isEnabled())
            page->cmdEtape->click();
        QTest::qWait(screen ? 300 : 20);
        const QString name = QStringLiteral("%1/%2_typed_during_a_subtraction").arg(out).arg(++shot, 2, 10, QLatin1Char('0'));
        w.grab().save(name + QStringLiteral(".png"));
        if (screen)
            std::system(qPrintable(QStringLiteral("import -window root '%1_screen.png'").arg(name)));
    }
    {
        // the pupil's next numbers and the words of the remark: the concatenation
        // after an addition, a refused key, 5000 - 200 typed after a power, and
        // a reversed subtraction at its end
        struct After {
            const char* name;
            int before;
            int option;
            QString first;
            QString second;
            // Shows which operation or scenario this picture is meant to capture.
            int presses; // -1: to the end; -2: the first operand typed with a refused key, not posed
        };
        const QList<After> afters{
            {"concatenation_after_an_addition", 0, 7, "Bon", "jour.", 1},
            {"refused_key_in_the_base", -1, 6, "123", "2", -2},
            {"refused_key_4498,36_to_add", -1, 0, "4498,36", "2", -2},
            {"subtraction_5000_200_after_a_power", 6, 1, "5000", "200", -1},
            {"subtraction_267_503_reversed", -1, 1, "267", "503", -1},
        };
        for (const After& a : afters) {
            freshProgram();
            if (screen)
                MainWindow::instance().Show();
            LearningWindow& w = LearningWindow::instance();
            w.SSTabLevel->setCurrentIndex(1);
            auto* page = qobject_cast<DemonstratorPage*>(w.tabPage(1));
            // The earlier demonstration is posed with whatever the boxes hold.
            if (a.before >= 0) {
                page->OptGrpOperations[a.before]->click();
                page->cmdDemontrer->click();
                while (page->cmdEtape->isEnabled())
                    page->cmdEtape->click();
            }
            // the power's limits before its base is typed; the concatenation before its letters
            if (a.presses == -2 || a.option == 7)
                page->OptGrpOperations[a.option]->click();
            for (auto [box, text] : {std::pair{page->PremierNombre, a.first}, std::pair{page->DeuxiemeNombre, a.second}}) {
                box->setFocus();
                // Ctrl+A selects the box's text, so the typed text replaces it.
                QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(box, text);
            }
            // The -2 cases stop after typing and are never posed.
            if (a.presses != -2) {
                QTest::mouseClick(page->OptGrpOperations[a.option], Qt::LeftButton);
                // Alive across the posing click, so any box the posing raises meets the script.
                ScriptedDialogs boxes;
                boxes.expect(-1, QString()); // the reversed subtraction's notice
                page->cmdDemontrer->click();
                for (int press = 0; page->cmdEtape->isEnabled() && (a.presses < 0 || press < a.presses); ++press)
                    page->cmdEtape->click();
            }
            QTest::qWait(screen ? 300 : 20);
            const QString name = QStringLiteral("%1/%2_%3").arg(out).arg(++shot, 2, 10, QLatin1Char('0')).arg(
                QLatin1String(a.name));
            w.grab().save(name + QStringLiteral(".png"));
            if (screen)
                std::system(qPrintable(QStringLiteral("import -window root '%1_screen.png'").arg(name)));
        }
    }
    // The forms are unloaded while the QApplication still exists.
    FormBase::unloadAll();
    return 0;
}
