// Every activity window opened in the main window's area keeps the size it
// was designed with: the area gives a new child a small size of its own,
// which a window must replace when it loads.
#include "support/harness.h"

#include "core/shared_state.h"
#include "exercises_tests/advanced_test_window.h"
#include "exercises_tests/exercise_runner.h"
#include "exercises_tests/normal_test_window.h"
#include "exercises_tests/teacher_test_window.h"
#include "exercises_tests/test_preparation_window.h"
#include "learning/learning_window.h"
#include "operation_calculator/operation_window.h"
#include "scientific_calculator/calculator_window.h"
#include "shell/main_window.h"
#include "tables_rules/decimal_rules_window.h"
#include "tables_rules/rules_window.h"
#include "tables_rules/tables_window.h"

#include <functional>

using Opener = std::function<FormBase&()>;
Q_DECLARE_METATYPE(Opener)

class tst_WindowSizes : public QObject {
    Q_OBJECT
private slots:
    void init() { calvorin::test::freshProgram(); }

    void childKeepsItsSize_data()
    {
        QTest::addColumn<Opener>("open");
        QTest::newRow("Calculateur") << Opener([]() -> FormBase& { return OperationWindow::instance(); });
        QTest::newRow("Apprendre") << Opener([]() -> FormBase& { return LearningWindow::instance(); });
        QTest::newRow("Calculatrice") << Opener([]() -> FormBase& { return ScientificCalculatorWindow::instance(); });
        QTest::newRow("Tables") << Opener([]() -> FormBase& { return TablesWindow::instance(); });
        QTest::newRow("Règles") << Opener([]() -> FormBase& { return RulesWindow::instance(); });
        QTest::newRow("Règles Plus!") << Opener([]() -> FormBase& { return DecimalRulesWindow::instance(); });
        QTest::newRow("Test normal") << Opener([]() -> FormBase& { return NormalTestWindow::instance(); });
        QTest::newRow("Test avancé") << Opener([]() -> FormBase& { return AdvancedTestWindow::instance(); });
        QTest::newRow("Exercices") << Opener([]() -> FormBase& { return ExerciseRunnerWindow::instance(); });
        QTest::newRow("Test du Prof.") << Opener([]() -> FormBase& { return TeacherTestWindow::instance(); });
        QTest::newRow("Préparation") << Opener([]() -> FormBase& { return TestPreparationWindow::instance(); });
    }
    void childKeepsItsSize()
    {
        QFETCH(Opener, open);
        SharedState::TypeUtilisateur = QStringLiteral("PROF");
        MainWindow& main = MainWindow::instance();
        main.Show();
        ScriptedDialogs boxes;
        boxes.expect(-1, QString(), MsgBox::OK); // a window may tell of an empty sheet folder
        FormBase& w = open();
        w.Show();
        if (!w.isMdiChild())
            QSKIP("a top-level window");
        const QSize inside = w.frame()->size();
        QVERIFY2(inside.width() >= 300 && inside.height() >= 150,
                 qPrintable(QStringLiteral("%1 × %2").arg(inside.width()).arg(inside.height())));
    }
};

CALVORIN_TEST_MAIN(tst_WindowSizes)
#include "tst_window_sizes.moc"
