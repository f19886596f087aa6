// Every activity window opened in the main window's area keeps the size it
// was designed with: the area gives a new child a small size of its own,
// which a window must replace when it loads.
#include "support/harness.h"

#include "core/shared_state.h"
#include "exercises_tests/advanced_test_window.h"
#include "exercises_tests/exercise_runner.h"
#include "exercises_tests/normal_test_window.h"
#include "exercises_tests/teacher_test_window.h"
#include "exercises_tests/test_help_window.h"
#include "exercises_tests/test_preparation_window.h"
#include "editor/editor_window.h"
#include "learning/learning_window.h"
#include "operation_calculator/operation_window.h"
#include "operation_calculator/viewer_window.h"
#include "scientific_calculator/calculator_window.h"
#include "scientific_calculator/graph_window.h"
#include "shell/main_window.h"
#include "tables_rules/decimal_rules_window.h"
#include "tables_rules/rules_window.h"
#include "tables_rules/tables_window.h"

#include <QMdiSubWindow>
#include <QMenu>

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

    // A window whose controls stand where its design puts them is never
    // maximised (it would be a large empty frame with its controls in a
    // corner): no maximise button or menu entry, no resizing by its edges,
    // and a maximised neighbour does not carry it along.
    void designedWindowIsNeverMaximised_data()
    {
        QTest::addColumn<Opener>("open");
        QTest::newRow("Calculateur") << Opener([]() -> FormBase& { return OperationWindow::instance(); });
        QTest::newRow("Visualisateur") << Opener([]() -> FormBase& { return ViewerWindow::instance(); });
        QTest::newRow("Apprendre") << Opener([]() -> FormBase& { return LearningWindow::instance(); });
        QTest::newRow("Tables") << Opener([]() -> FormBase& { return TablesWindow::instance(); });
        QTest::newRow("Règles") << Opener([]() -> FormBase& { return RulesWindow::instance(); });
        QTest::newRow("Règles Plus!") << Opener([]() -> FormBase& { return DecimalRulesWindow::instance(); });
        QTest::newRow("Test normal") << Opener([]() -> FormBase& { return NormalTestWindow::instance(); });
        QTest::newRow("Test avancé") << Opener([]() -> FormBase& { return AdvancedTestWindow::instance(); });
        QTest::newRow("Aide (Test)") << Opener([]() -> FormBase& { return TestHelpWindow::instance(); });
        QTest::newRow("Exercices") << Opener([]() -> FormBase& { return ExerciseRunnerWindow::instance(); });
        QTest::newRow("Calculatrice") << Opener([]() -> FormBase& { return ScientificCalculatorWindow::instance(); });
    }
    void designedWindowIsNeverMaximised()
    {
        QFETCH(Opener, open);
        SharedState::TypeUtilisateur = QStringLiteral("PROF");
        MainWindow& main = MainWindow::instance();
        main.Show();
        ScriptedDialogs boxes;
        boxes.expect(-1, QString(), MsgBox::OK); // a window may tell of an empty sheet folder
        FormBase& w = open();
        w.Show();
        QCoreApplication::processEvents();
        QMdiSubWindow* frame = w.subWindow();
        QVERIFY(frame);
        const QSize designed = frame->size();
        QVERIFY(!(frame->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(frame->windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
        for (QAction* entry : frame->systemMenu()->actions())
            QVERIFY2(!entry->isVisible() || !entry->isEnabled() || entry->text().remove(QLatin1Char('&')) != "Agrandir",
                     qPrintable(entry->text()));
        // Asked to maximise (a double click on its bar, the window list): it stays as designed.
        frame->showMaximized();
        QCoreApplication::processEvents();
        QVERIFY(!frame->isMaximized());
        QCOMPARE(frame->size(), designed);
        // The editor maximised, then this window activated: the area would
        // maximise it in the editor's place.
        EditorWindow& editor = EditorWindow::instance();
        editor.Show();
        editor.subWindow()->showMaximized();
        QCoreApplication::processEvents();
        w.Show();
        w.SetFocus();
        QCoreApplication::processEvents();
        QVERIFY(!frame->isMaximized());
        QCOMPARE(frame->size(), designed);
    }

    // A window that lays its controls out over the room it is given may be
    // maximised: its controls then spread over the whole area.
    void laidOutWindowFillsTheAreaMaximised_data()
    {
        QTest::addColumn<Opener>("open");
        QTest::newRow("Éditeur") << Opener([]() -> FormBase& { return EditorWindow::instance(); });
        QTest::newRow("Test du Prof.") << Opener([]() -> FormBase& { return TeacherTestWindow::instance(); });
        QTest::newRow("Préparation") << Opener([]() -> FormBase& { return TestPreparationWindow::instance(); });
        QTest::newRow("Graphe") << Opener([]() -> FormBase& { return GraphWindow::instance(); });
    }
    void laidOutWindowFillsTheAreaMaximised()
    {
        QFETCH(Opener, open);
        SharedState::TypeUtilisateur = QStringLiteral("PROF");
        MainWindow& main = MainWindow::instance();
        main.Show();
        ScriptedDialogs boxes;
        boxes.expect(-1, QString(), MsgBox::OK);
        FormBase& w = open();
        w.Show();
        QMdiSubWindow* frame = w.subWindow();
        QVERIFY(frame);
        QVERIFY(frame->windowFlags() & Qt::WindowMaximizeButtonHint || !(frame->windowFlags() & Qt::CustomizeWindowHint));
        frame->showMaximized();
        QCoreApplication::processEvents();
        QVERIFY(frame->isMaximized());
        // The window's contents take the frame's whole inside.
        const QRect inside = frame->contentsRect();
        QVERIFY2(w.width() >= inside.width() - 2 && w.height() >= inside.height() - 2,
                 qPrintable(QStringLiteral("%1 × %2 in %3 × %4").arg(w.width()).arg(w.height())
                                .arg(inside.width()).arg(inside.height())));
    }
};

CALVORIN_TEST_MAIN(tst_WindowSizes)
#include "tst_window_sizes.moc"
