// The program's shut-down: the save question, the editor's refusal that keeps
// everything open, the closing order and the end of the program.
#include "support/harness.h"
#include "support/other_user.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "shell/neighbour_links.h"
#include "shell/program_end.h"
#include "shell/settings.h"
#include "core/shared_state.h"
#include "shell/logic/shell_rules.h"
#include "shell/startup_window.h"
#include "shell/user_choice.h"
#include "editor/editor_text_box.h"
#include "editor/editor_window.h"
#include "editor/print_dialog.h"
#include "editor/scratch_pad.h"
#include "editor/scratch_pad_options.h"
#include "exercises_tests/advanced_test_window.h"
#include "exercises_tests/exercise_runner.h"
#include "exercises_tests/normal_test_window.h"
#include "exercises_tests/test_help_window.h"
#include "exercises_tests/test_preparation_window.h"
#include "exercises_tests/sheet_store.h"
#include "learning/learning_window.h"
#include "operation_calculator/operation_window.h"
#include "operation_calculator/work_session_dialog.h"
#include "scientific_calculator/calculator_window.h"
#include "shell/options_window.h"
#include "tables_rules/decimal_rules_window.h"
#include "tables_rules/rules_window.h"
#include "tables_rules/tables_window.h"
#include "platform/registry.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSessionManager>
#include <QTextCursor>
#include <QTextDocument>

#include <sys/stat.h>
#include <unistd.h>

// Qt Test class for the program's shut-down. Each slot starts from a fresh program set up by init,
// drives one way of quitting, then reads m_ended and m_closed to check whether the program ended
// and which forms unloaded, in what order. Slots ending in _data supply rows to the slot of the
// same name without the suffix.
class tst_Shutdown : public QObject {
    Q_OBJECT
private:
    // Counts calls to the end-program handler installed in init. Tests expect exactly 1 when the
    // program ends and 0 when something kept it open, so a second end call would show up as 2.
    int m_ended = 0;
    // Object names of forms in the order they were seen unloaded. A name is added once only, so a
    // form that signals several times still appears once.
    QStringList m_closed;

    // On each hiddenOrUnloaded signal, the name is recorded only if the form is really unloaded,
    // so a form that was merely hidden is ignored. The connection's context is this test object,
    // and the lambda holds the form by reference.
    void watch(FormBase& form)
    {
        connect(&form, &FormBase::hiddenOrUnloaded, this, [this, &form] {
            if (form.isUnloaded() && !m_closed.contains(form.objectName()))
                m_closed << form.objectName();
        });
    }
    // The whole program as a user has it: started, teacher chosen, main window up.
    MainWindow& running()
    {
        // Both values go under SettingKey in the local-machine hive, as REG_SZ strings, before the
        // program is started rather than after.
        SaveRegValue(HKEY_LOCAL_MACHINE, SettingKey, QStringLiteral("DefUserName"), REG_SZ, QStringLiteral("Marie"));
        SaveRegValue(HKEY_LOCAL_MACHINE, SettingKey, QStringLiteral("DefCompanyName"), REG_SZ, QStringLiteral("École"));
        startCalvorin();
        // Picks the first user option, types the password and confirms. The assertion checks that
        // the choice window has unloaded before the main window is handed back; Q_ASSERT is active
        // only in debug builds.
        UserChoiceWindow& choice = UserChoiceWindow::instance();
        choice.optUtilisateur[0]->click();
        choice.txtMotDePasse->setText(QStringLiteral("4627KW"));
        choice.cmdOK_Click();
        Q_ASSERT(!UserChoiceWindow::isLoaded());
        return MainWindow::instance();
    }
    // The exact text the scripted boxes compare against. The main window's question and the
    // editor's own question both use it and differ only in their caption.
    static QString editorQuestion()
    {
        return QStringLiteral("Voulez-vous enregistrer les modifications dans le fichier ouvert dans Éditeur avant "
                              "de quitter?");
    }
    // The end of the desktop session as the program receives it: the
    // application's commit request, with the session manager Qt made for it.
    static void endTheSession()
    {
        // The session manager is looked up among qApp's children, not constructed. If none is
        // found, QVERIFY2 marks the test failed and returns from this helper only.
        auto* manager = qApp->findChild<QSessionManager*>();
        QVERIFY2(manager, "no session manager");
        // Emitting commitDataRequest directly runs the program's session-end handler
        // synchronously, before this helper returns.
        emit qApp->commitDataRequest(*manager);
    }
    // Text typed in the editor, not saved.
    static EditorWindow& editorWithText(const QString& text)
    {
        // The text is set without a save. Tests that also need the open-file flag set
        // SharedState::FichierOuvert themselves.
        EditorWindow& editor = EditorWindow::instance();
        editor.Show();
        editor.TxtFichier->setText(text);
        return editor;
    }

private slots:
    // Qt Test calls this before each test function and each data row. It resets the program and
    // both records, then replaces the end-of-program step with a counter, which is what m_ended
    // reads.
    void init()
    {
        calvorin::test::freshProgram();
        m_ended = 0;
        m_closed.clear();
        setEndProgramHandler([this] { ++m_ended; });
    }
    // Clears the handler after each test, so a later end call cannot reach the lambda holding this
    // object.
    void cleanup()
    {
        setEndProgramHandler({});
    }

    // Quits from the menu with every window of the order loaded, then checks that each unloaded
    // form appears in m_closed in the expected order.
    void closesEveryWindowInOrder()
    {
        MainWindow& main = running();
        // Every window of the order that exists now, loaded (the editor's own
        // tool windows, the viewer and the test help close with their owners, so they are left out).
        ScientificCalculatorWindow::instance();
        // A form that was never loaded cannot signal its unloading. So every name expected below
        // must be loaded here, or it would be missing from m_closed.
        ExerciseRunnerWindow::instance();
        LearningWindow::instance();
        TablesWindow::instance();
        WorkSessionDialog::instance();
        RulesWindow::instance();
        ScratchPadWindow::instance();
        ScratchPadOptionsDialog::instance();
        OptionsWindow::instance();
        UserChoiceWindow::instance();
        NormalTestWindow::instance();
        AdvancedTestWindow::instance();
        PrintDialog::instance();
        DecimalRulesWindow::instance();
        EditorWindow::instance();
        // Connections are made only after every form is loaded, so loadedForms() covers all of
        // them.
        for (FormBase* f : FormBase::loadedForms())
            watch(*f);
        main.mnuFenetreQuitter->trigger();
        // One end call for the whole shut-down, not one per closed window.
        QCOMPARE(m_ended, 1);
        QVERIFY(!MainWindow::isLoaded());
        // The expected list is ShutdownOrder minus four names, with two names appended. For
        // example, an order "A, Feuille3, B" gives "A, B, Feuille24, Feuille7".
        QStringList expected;
        for (const QString& name : ShutdownOrder())
            if (name != "Feuille3" && name != "Feuille5" && name != "Feuille6" && name != "Feuille20")
                expected << name;
        expected << "Feuille24" << "Feuille7";
        QCOMPARE(m_closed, expected);
    }

    // One row per way of quitting. The row name is only a label; the test branches on the how
    // column.
    void waysOfQuitting_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("menu") << "menu";
        QTest::newRow("toolbar Quitter") << "button";
        QTest::newRow("close box") << "closebox";
    }
    void waysOfQuitting()
    {
        QFETCH(QString, how);
        MainWindow& main = running();
        // A normal test is started first. Quitting must then also unload its window and clear
        // SharedState::TestNormalEnCours.
        main.mnuItemTestNormal->trigger();
        if (how == "menu")
            main.mnuFenetreQuitter->trigger();
        else if (how == "button")
            main.Button(1)->trigger();
        else
            main.close();
        QCOMPARE(m_ended, 1);
        QVERIFY(!MainWindow::isLoaded());
        QVERIFY(!NormalTestWindow::isLoaded());
        QVERIFY(!StartupWindow::isLoaded());
        QVERIFY(!SharedState::TestNormalEnCours);
    }

    // Rows give the answer to the main window's question. Yes and Cancel both keep the program;
    // only No lets the quit go on.
    void saveQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("ends");
        QTest::newRow("Yes keeps everything open") << int(MsgBox::Yes) << false;
        QTest::newRow("Cancel keeps everything open") << int(MsgBox::Cancel) << false;
        QTest::newRow("No goes on") << int(MsgBox::No) << true;
    }
    void saveQuestion()
    {
        QFETCH(int, answer);
        QFETCH(bool, ends);
        MainWindow& main = running();
        editorWithText(QStringLiteral("Mes calculs"));
        // With the editor's file flagged open, the test expects the first question under the
        // program's own caption rather than the editor's.
        SharedState::FichierOuvert = true;
        ScriptedDialogs boxes;
        // Expectations are matched in the order they are registered.
        boxes.expect(MsgBox::Question, editorQuestion(), answer, QStringLiteral("Calvorin"));
        if (ends) // the editor still asks its own question while it closes
            boxes.expect(MsgBox::Question, editorQuestion(), MsgBox::No, QStringLiteral("Éditeur"));
        main.mnuFenetreQuitter->trigger();
        QVERIFY(boxes.allShown());
        // The first box must be a Yes/No/Cancel question; style holds the combined flags.
        QCOMPARE(boxes.shown().first().style, int(MsgBox::YesNoCancel | MsgBox::Question));
        QCOMPARE(m_ended, ends ? 1 : 0);
        QCOMPARE(MainWindow::isLoaded(), !ends);
        // When the program stays, the operation window is still loaded and the editor's text is
        // untouched, showing that closing had not begun.
        if (!ends) {
            QVERIFY(OperationWindow::isLoaded());
            QCOMPARE(EditorWindow::instance().TxtFichier->Text(), QStringLiteral("Mes calculs"));
        }
    }

    // No ScriptedDialogs is set up, so the quit must go through without any box after the read-me
    // was opened; m_ended of 1 confirms the program ended.
    void noQuestionAfterTheReadMe()
    {
        MainWindow& main = running();
        main.mnuItemLisezMoi->trigger();
        main.mnuFenetreQuitter->trigger(); // no box expected
        QCOMPARE(m_ended, 1);
    }

    // Both rows end with the editor keeping its text: Cancel directly, or Yes followed by the save
    // dialog answered with an empty name.
    void editorRefusesDuringTheClosing_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("the editor's question cancelled") << int(MsgBox::Cancel);
        QTest::newRow("Yes, then the save dialog cancelled") << int(MsgBox::Yes);
    }
    void editorRefusesDuringTheClosing()
    {
        // Nothing unsaved is lost: the main window and every window after the
        // editor in the order stay open.
        QFETCH(int, answer);
        MainWindow& main = running();
        main.mnuItemTestNormal->trigger();
        editorWithText(QStringLiteral("Un texte sans nom"));
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Question, editorQuestion(), answer, QStringLiteral("Éditeur"));
        // The row label calls this case the save dialog cancelled.
        if (answer == MsgBox::Yes)
            boxes.expectSaveFile(QString());
        main.mnuFenetreQuitter->trigger();
        QVERIFY(boxes.allShown());
        QCOMPARE(m_ended, 0);
        QVERIFY(MainWindow::isLoaded());
        QVERIFY(EditorWindow::isLoaded());
        QCOMPARE(EditorWindow::instance().TxtFichier->Text(), QStringLiteral("Un texte sans nom"));
        QVERIFY(NormalTestWindow::isLoaded());
        QVERIFY(SharedState::TestNormalEnCours);
        // Quitting again once the user answers No goes to the end.
        ScriptedDialogs again;
        again.expect(MsgBox::Question, editorQuestion(), MsgBox::No, QStringLiteral("Éditeur"));
        // The second attempt uses close(). The editor's question answered No lets it finish with
        // exactly one end call.
        main.close();
        QVERIFY(again.allShown());
        QCOMPARE(m_ended, 1);
    }

    // The editor's text box is marked unchanged, while the shared state says a file is open and
    // unsaved. The editor alone asks, before anything else closes.
    void editorAsksFirstForAnUnflaggedDocument_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("the editor's Cancel keeps the main window") << int(MsgBox::Cancel);
        QTest::newRow("the editor's No: everything closes") << int(MsgBox::No);
    }
    void editorAsksFirstForAnUnflaggedDocument()
    {
        QFETCH(int, answer);
        MainWindow& main = running();
        EditorWindow& editor = editorWithText(QStringLiteral("Un texte ouvert"));
        // The box's own changed flag is cleared, so the question can only follow from the
        // SharedState values set below.
        editor.TxtFichier->setDataChanged(false);
        SharedState::FichierOuvert = true;
        SharedState::FichierEnregistre = false;
        SharedState::LongueurTexteEditeur = 3;
        ScriptedDialogs boxes; // only the editor's own question, before anything else closes
        boxes.expect(MsgBox::Question, editorQuestion(), answer, QStringLiteral("Éditeur"));
        main.close();
        QVERIFY(boxes.allShown());
        // Only No ends the program. After Cancel the main window and the operation window are
        // still loaded.
        const bool ends = answer == MsgBox::No;
        QCOMPARE(m_ended, ends ? 1 : 0);
        QCOMPARE(MainWindow::isLoaded(), !ends);
        if (!ends)
            QVERIFY(OperationWindow::isLoaded()); // nothing else was closed
    }

    // The editor was never loaded, and it must still be unloaded after the quit, so quitting did
    // not load it just to ask about it.
    void editorNeverOpened()
    {
        MainWindow& main = running();
        QVERIFY(!EditorWindow::isLoaded());
        main.mnuFenetreQuitter->trigger();
        QCOMPARE(m_ended, 1);
        QVERIFY(!EditorWindow::isLoaded());
    }

    // A teacher's sheet with an edit typed and not saved: every way of
    // quitting asks the question of the window's "Fermer", with Annuler.
    void unsavedSheetIsAskedAbout_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saveFails");
        QTest::newRow("Quitter, Oui saves") << "menu" << int(MsgBox::Yes) << false;
        QTest::newRow("Quitter, Non lets it go") << "menu" << int(MsgBox::No) << false;
        QTest::newRow("Quitter, Annuler keeps the program") << "menu" << int(MsgBox::Cancel) << false;
        QTest::newRow("close box, Annuler") << "closebox" << int(MsgBox::Cancel) << false;
        QTest::newRow("close box, Oui") << "closebox" << int(MsgBox::Yes) << false;
        QTest::newRow("end of the session, Oui") << "session" << int(MsgBox::Yes) << false;
        QTest::newRow("end of the session, Annuler") << "session" << int(MsgBox::Cancel) << false;
        QTest::newRow("Oui and the save fails: the program stays") << "menu" << int(MsgBox::Yes) << true;
    }
    void unsavedSheetIsAskedAbout()
    {
        QFETCH(QString, how);
        QFETCH(int, answer);
        QFETCH(bool, saveFails);
        MainWindow& main = running();
        // One exercise, "7 + 5 =", with its answer "12"; each line ends in CRLF.
        calvorin::test::writeSheetFile(QStringLiteral("FICHE05 03 2013.TXT"), "7 + 5 =\r\n");
        calvorin::test::writeSheetFile(QStringLiteral("SOL05 03 2013.TXT"), "12\r\n");
        TestPreparationWindow& sheet = TestPreparationWindow::instance();
        // Opening reads the file into SheetExercises, one entry per exercise without its CRLF.
        QTest::mouseClick(sheet.cmdOpenFiche, Qt::LeftButton);
        QCOMPARE(sheet.SheetExercises, QStringList{"7 + 5 ="});
        sheet.txtExercise->setFocus();
        sheet.txtExercise->moveCursor(QTextCursor::End);
        // Appending " ?" at the end changes the sheet, so SheetSaved turns false.
        QTest::keyClicks(sheet.txtExercise, QStringLiteral(" ?"));
        QVERIFY(!sheet.SheetSaved);
        if (saveFails)
            sheets::setSaveStepHook([](sheets::SaveStep) { return false; });
        ScriptedDialogs boxes;
        // Boxes expected in turn: the choice about exercise 1, then the save question, then an
        // exclamation box if the save fails.
        boxes.expectChoice(QString(), QStringLiteral("&Remplacer l'exercice 1"), QStringLiteral("Préparer un test"));
        boxes.expect(MsgBox::Question, QStringLiteral("Voulez-vous enregistrer d'abord la fiche courante ?"), answer);
        if (saveFails)
            boxes.expect(MsgBox::Exclamation, QString());
        if (how == "menu")
            main.mnuFenetreQuitter->trigger();
        else if (how == "closebox")
            main.close();
        else
            endTheSession();
        // The hook is cleared before any check, because a failing QCOMPARE returns at once and
        // would leave it set for the next row.
        sheets::setSaveStepHook({});
        QVERIFY(boxes.allShown());
        // Index 1, because the choice box comes first.
        QCOMPARE(boxes.shown().at(1).style, int(MsgBox::YesNoCancel | MsgBox::Question));
        // The program ends unless the answer is Annuler or the save fails. For example, Oui with a
        // failing save gives false: m_ended stays 0 and the main window stays loaded.
        const bool ends = answer != MsgBox::Cancel && !saveFails;
        QCOMPARE(m_ended, ends ? 1 : 0);
        QCOMPARE(MainWindow::isLoaded(), !ends);
        QFile saved(calvorin::test::sheetPath(QStringLiteral("FICHE05 03 2013.TXT")));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The file holds "7 + 5 = ?" only after Oui with a working save; every other row leaves
        // the original bytes.
        QCOMPARE(saved.readAll(), QByteArray(answer == MsgBox::Yes && !saveFails ? "7 + 5 = ?\r\n" : "7 + 5 =\r\n"));
        if (!ends) {
            // Nothing closed: the sheet and its edit are still there.
            QVERIFY(TestPreparationWindow::isLoaded());
            QVERIFY(OperationWindow::isLoaded());
            QCOMPARE(sheet.txtExercise->toPlainText(), QStringLiteral("7 + 5 = ?"));
            QVERIFY(!sheet.SheetSaved);
        }
    }

    // A sheet whose files a colleague deleted, or whose folder he renamed or
    // removed, or whose file he wrote over, while the teacher typed, or once
    // the sheet was saved and left unchanged: quitting by any way asks the
    // save question (for the unchanged sheet, after the line that says why
    // it is no longer on disk); Oui writes it again at its names and the
    // program ends, Non lets it go, Annuler keeps the program. Where it can't
    // be written (a sheets folder that may not be written), the message
    // names the folder and the program stays, with the sheet on screen.
    void sheetWhoseFilesWentOnQuitting_data()
    {
        // Selects what the test removes, renames or writes over on disk after the sheet is opened.
        QTest::addColumn<QString>("gone");
        QTest::addColumn<bool>("readOnly"); // the sheets folder may not be written
        QTest::addColumn<bool>("edited");   // an edit typed, else the sheet unchanged since it was opened
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("why"); // the line before the question for an unchanged sheet; "<x>": the folder
        // Short name so the rows below fit.
        const int yes = MsgBox::Yes;
        QTest::newRow("solution file deleted") << "solution file" << false << true << "menu" << yes << QString();
        QTest::newRow("exercise file deleted") << "exercise file" << false << true << "menu" << yes << QString();
        QTest::newRow("folder renamed") << "folder" << false << true << "menu" << yes << QString();
        QTest::newRow("solution file deleted, the folder read-only")
            << "solution file" << true << true << "menu" << yes << QString();
        // Each Way pairs an action on disk and a row label with the expected reason line, where
        // <x> stands for the sheets folder. Every Way is run with all four ways of quitting.
        struct Way {
            const char* gone;
            const char* row;
            QString why;
        };
        const QList<Way> ways = {
            {"solution file", "solution file deleted", QStringLiteral("Le fichier <x>/SOL05 03 2013.TXT n'existe plus.")},
            {"exercise file", "exercise file deleted",
             QStringLiteral("Le fichier <x>/FICHE05 03 2013.TXT n'existe plus.")},
            {"both files", "both files deleted",
             QStringLiteral("Le fichier <x>/FICHE05 03 2013.TXT n'existe plus.\r"
                            "Le fichier <x>/SOL05 03 2013.TXT n'existe plus.")},
            {"folder", "folder renamed", QStringLiteral("Le répertoire <x> n'existe plus.")},
            {"folder removed", "folder removed", QStringLiteral("Le répertoire <x> n'existe plus.")},
            {"exercise file changed", "exercise file written over",
             QStringLiteral("Le fichier <x>/FICHE05 03 2013.TXT ne contient plus la fiche affichée.")},
        };
        // Six ways times four ways of quitting gives 24 unchanged rows, all answered Oui.
        for (const Way& way : ways)
            for (const char* how : {"menu", "toolbar", "closebox", "session"})
                QTest::addRow("unchanged, %s, %s, Oui", way.row, how)
                    << QString::fromLatin1(way.gone) << false << false << QString::fromLatin1(how) << yes << way.why;
        // The first Way is the deleted solution file, so this is its reason line.
        const QString solutionGone = ways.first().why;
        QTest::newRow("unchanged, solution file deleted, menu, Non lets it go")
            << "solution file" << false << false << "menu" << int(MsgBox::No) << solutionGone;
        QTest::newRow("unchanged, solution file deleted, menu, Annuler keeps the program")
            << "solution file" << false << false << "menu" << int(MsgBox::Cancel) << solutionGone;
        QTest::newRow("unchanged, solution file deleted, the folder read-only")
            << "solution file" << true << false << "menu" << yes << solutionGone;
        // The teacher's folder removed; while the question is open, a
        // colleague makes his own at its name: Oui writes nothing there.
        for (const char* how : {"menu", "toolbar", "closebox", "session"})
            QTest::addRow("unchanged, folder removed, a colleague's made while the question is open, %s, Oui", how)
                << "folder removed, a colleague's made" << false << false << QString::fromLatin1(how) << yes
                << QStringLiteral("Le répertoire <x> n'existe plus.");
        // An edited sheet gets no reason line: why is empty and the question stands alone.
        QTest::newRow("edited, folder removed, a colleague's made while the question is open, menu, Oui")
            << "folder removed, a colleague's made" << false << true << "menu" << yes << QString();
    }
    void sheetWhoseFilesWentOnQuitting()
    {
        QFETCH(QString, gone);
        QFETCH(bool, readOnly);
        QFETCH(bool, edited);
        QFETCH(QString, how);
        QFETCH(int, answer);
        QFETCH(QString, why);
        // Making a folder owned by another user needs an effective uid of 0, so these rows are
        // skipped for any other user.
        const bool hisFolder = gone == QLatin1String("folder removed, a colleague's made");
        if (hisFolder && ::geteuid() != 0)
            QSKIP("folders of other users are made by the administrator");
        MainWindow& main = running();
        const QString exercises = calvorin::test::sheetPath(QStringLiteral("FICHE05 03 2013.TXT"));
        const QString solutions = calvorin::test::sheetPath(QStringLiteral("SOL05 03 2013.TXT"));
        calvorin::test::writeSheetFile(QStringLiteral("FICHE05 03 2013.TXT"), "7 + 5 =\r\n");
        calvorin::test::writeSheetFile(QStringLiteral("SOL05 03 2013.TXT"), "12\r\n");
        TestPreparationWindow& sheet = TestPreparationWindow::instance();
        QTest::mouseClick(sheet.cmdOpenFiche, Qt::LeftButton);
        // The text the sheet should still show if the program stays.
        const QString shown = edited ? QStringLiteral("7 + 5 = ?") : QStringLiteral("7 + 5 =");
        if (edited) {
            sheet.txtExercise->setFocus();
            sheet.txtExercise->moveCursor(QTextCursor::End);
            QTest::keyClicks(sheet.txtExercise, QStringLiteral(" ?"));
        }
        // An unchanged sheet counts as saved right after opening; an edit clears that.
        QCOMPARE(sheet.SheetSaved, !edited);
        const QString folder = calvorin::test::sheetsFolder();
        if (gone == "solution file" || gone == "both files")
            QVERIFY(QFile::remove(solutions));
        if (gone == "exercise file" || gone == "both files")
            QVERIFY(QFile::remove(exercises));
        if (gone == "folder")
            QVERIFY(QDir().rename(folder, calvorin::test::home() + QStringLiteral("/Ancien")));
        if (gone == "folder removed" || hisFolder)
            QVERIFY(QDir(folder).removeRecursively());
        if (gone == "exercise file changed")
            calvorin::test::writeSheetFile(QStringLiteral("FICHE05 03 2013.TXT"), "7 + 5 = 13\r\n");
        // The rights of the folder as the test found it, given back after;
        // only where it made it read-only (a folder renamed away has none here).
        const QFileDevice::Permissions was = readOnly ? QFile::permissions(folder) : QFileDevice::Permissions();
        if (readOnly)
            QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        ScriptedDialogs boxes;
        if (edited)
            boxes.expectChoice(QString(), QStringLiteral("&Remplacer l'exercice 1"),
                               QStringLiteral("Préparer un test"));
        // For an unchanged sheet, the reason line with <x> replaced by the folder path, plus \r,
        // comes before the question. For example, "Le répertoire /h/f n'existe plus.\rVoulez-vous
        // enregistrer d'abord la fiche courante ?".
        boxes.expect(MsgBox::Question,
                     (edited ? QString() : QString(why).replace(QStringLiteral("<x>"), folder) + QLatin1Char('\r'))
                         + QStringLiteral("Voulez-vous enregistrer d'abord la fiche courante ?"),
                     answer);
        if (hisFolder) {
            // Runs while the question box is open, so the folder reappears under another owner
            // between the question and the save.
            boxes.whileShown([&folder] { calvorin::test::makeFolderOf(folder, 4242); });
            boxes.expect(MsgBox::Exclamation,
                         QStringLiteral("Impossible d'enregistrer la fiche.\rVérifiez qu'elle n'est pas éditée dans "
                                        "l'Éditeur.\rErreur n°. 70\rDescription: ")
                             + folder + QStringLiteral(" est un dossier d'un autre utilisateur"));
        }
        if (readOnly)
            boxes.expect(MsgBox::Exclamation,
                         QStringLiteral("Impossible d'enregistrer la fiche.\rVérifiez qu'elle n'est pas éditée dans "
                                        "l'Éditeur.\rErreur n°. 70\rDescription: Permission refusée : le répertoire ")
                             + folder + QStringLiteral(" n'est pas accessible en écriture"));
        if (how == "menu")
            main.mnuFenetreQuitter->trigger();
        else if (how == "toolbar")
            main.Button(1)->trigger();
        else if (how == "closebox")
            main.close();
        else
            endTheSession();
        // Rights are given back before any check, since a failing check returns at once and would
        // leave the folder unwritable.
        if (readOnly)
            QVERIFY(QFile::setPermissions(folder, was));
        QVERIFY(boxes.allShown());
        // Index 1 when an edited sheet's choice box came first, otherwise 0.
        QCOMPARE(boxes.shown().at(edited ? 1 : 0).style, int(MsgBox::YesNoCancel | MsgBox::Question));
        // The program stays when the write cannot happen (read-only folder or another user's
        // folder) or on Annuler; any other answer ends it.
        const bool stays = readOnly || hisFolder || answer == MsgBox::Cancel;
        QCOMPARE(m_ended, stays ? 0 : 1);
        QCOMPARE(MainWindow::isLoaded(), stays);
        if (stays) {
            // Nothing closed: the sheet is still on screen.
            QVERIFY(TestPreparationWindow::isLoaded());
            QVERIFY(OperationWindow::isLoaded());
            QCOMPARE(sheet.txtExercise->toPlainText(), shown);
            QCOMPARE(sheet.SheetExercises, QStringList{shown});
            // In every row that stays, the solution file is gone, either removed directly or
            // inside a removed folder, and it was not written again.
            QVERIFY(!QFile::exists(solutions));
            if (readOnly || hisFolder)
                QVERIFY(!sheet.SheetSaved);
            // Nothing of the teacher's went into the colleague's folder.
            if (hisFolder)
                QVERIFY(QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
            return;
        }
        // Non writes nothing again, so the solution file is still missing.
        if (answer == MsgBox::No) {
            QVERIFY(!QFile::exists(solutions));
            return;
        }
        // Oui wrote both files again at their old names: the shown exercise, and the original
        // answer "12", each with CRLF.
        QCOMPARE(calvorin::test::fileBytes(exercises), (shown + QStringLiteral("\r\n")).toUtf8());
        QCOMPARE(calvorin::test::fileBytes(solutions), QByteArray("12\r\n"));
    }

    // The next exercise typed over the last one of a saved sheet, then the
    // program quit by any way: the teacher is asked what becomes of it
    // before anything closes; Annuler keeps the program as it was.
    void typedExerciseIsAskedAboutOnQuitting_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("exercises"); // the file afterwards
        for (const char* how : {"menu", "closebox", "session"}) {
            // Remplacer turns the second exercise into "2 + 2 = ?". Ajouter appends a ZZ line and
            // the typed text as a third exercise. The other two buttons leave the file as written.
            QTest::addRow("%s, Remplacer then Oui", how)
                << how << "&Remplacer l'exercice 2" << QByteArray("7 + 5 =\r\nZZ\r\n2 + 2 = ?\r\n");
            QTest::addRow("%s, Ajouter then Oui", how)
                << how << "&Ajouter comme exercice 3" << QByteArray("7 + 5 =\r\nZZ\r\n3 + 3 = ?\r\nZZ\r\n2 + 2 = ?\r\n");
            QTest::addRow("%s, Ne pas le garder", how)
                << how << "&Ne pas le garder" << QByteArray("7 + 5 =\r\nZZ\r\n3 + 3 = ?\r\n");
            QTest::addRow("%s, Annuler", how) << how << "Annuler" << QByteArray("7 + 5 =\r\nZZ\r\n3 + 3 = ?\r\n");
        }
    }
    void typedExerciseIsAskedAboutOnQuitting()
    {
        QFETCH(QString, how);
        QFETCH(QString, button);
        QFETCH(QByteArray, exercises);
        MainWindow& main = running();
        // Two exercises separated by a ZZ line, in both the exercise file and the solution file.
        calvorin::test::writeSheetFile(QStringLiteral("FICHE05 03 2013.TXT"), "7 + 5 =\r\nZZ\r\n3 + 3 = ?\r\n");
        calvorin::test::writeSheetFile(QStringLiteral("SOL05 03 2013.TXT"), "12\r\nZZ\r\n6\r\n");
        TestPreparationWindow& sheet = TestPreparationWindow::instance();
        sheet.Show();
        QTest::mouseClick(sheet.cmdOpenFiche, Qt::LeftButton);
        // A click on cmdMove[3] followed by a save leaves the sheet saved, so only the text typed
        // next is pending.
        QTest::mouseClick(sheet.cmdMove[3], Qt::LeftButton);
        QTest::mouseClick(sheet.cmdSaveExFile, Qt::LeftButton);
        QVERIFY(sheet.SheetSaved);
        sheet.txtExercise->setFocus();
        // selectAll makes the typing replace the whole box rather than append to it.
        sheet.txtExercise->selectAll();
        QTest::keyClicks(sheet.txtExercise, QStringLiteral("2 + 2 = ?"));
        sheet.txtResponse->setFocus();
        sheet.txtResponse->selectAll();
        QTest::keyClicks(sheet.txtResponse, QStringLiteral("4"));
        ScriptedDialogs boxes;
        boxes.expectChoice(QString(), button, QStringLiteral("Préparer un test"));
        // Only Remplacer and Ajouter change the sheet, so only they are followed by the save
        // question, which is answered Oui.
        const bool changes = button.startsWith(QLatin1String("&Remplacer")) || button.startsWith(QLatin1String("&Ajouter"));
        if (changes)
            boxes.expect(MsgBox::Question, QStringLiteral("Voulez-vous enregistrer d'abord la fiche courante ?"),
                         MsgBox::Yes);
        if (how == "menu")
            main.mnuFenetreQuitter->trigger();
        else if (how == "closebox")
            main.close();
        else
            endTheSession();
        QVERIFY(boxes.allShown());
        QFile saved(calvorin::test::sheetPath(QStringLiteral("FICHE05 03 2013.TXT")));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), exercises);
        // Only Annuler keeps the program; Ne pas le garder drops the typed text and quits.
        const bool ends = button != QLatin1String("Annuler");
        QCOMPARE(m_ended, ends ? 1 : 0);
        QCOMPARE(MainWindow::isLoaded(), !ends);
        if (!ends) {
            // Nothing closed; the typed exercise is still in the boxes.
            QVERIFY(TestPreparationWindow::isLoaded());
            QVERIFY(OperationWindow::isLoaded());
            QCOMPARE(sheet.txtExercise->toPlainText(), QStringLiteral("2 + 2 = ?"));
            QCOMPARE(sheet.txtResponse->text(), QStringLiteral("4"));
        }
    }

    // A new sheet, no exercise in it yet, with an exercise typed in its boxes
    // and not added; then the program quit by any way: the teacher is asked
    // what becomes of the typed text before anything closes, and Annuler
    // (of either question) keeps the program, the sheet and the text.
    void typedTextInANewSheetIsAskedAbout_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("save"); // the answer to the save question that follows; 0: none is asked
        QTest::addColumn<QByteArray>("exercises"); // the file afterwards
        // A sheet with no exercises offers to add the typed text as exercise 1.
        const QString add = QStringLiteral("&Ajouter comme exercice 1");
        for (const char* how : {"menu", "closebox", "session"}) {
            QTest::addRow("%s, Ajouter then Oui", how) << how << add << int(MsgBox::Yes) << QByteArray("5 x 5 =\r\n");
            QTest::addRow("%s, Ajouter then Non", how) << how << add << int(MsgBox::No) << QByteArray();
            QTest::addRow("%s, Ajouter then Annuler", how) << how << add << int(MsgBox::Cancel) << QByteArray();
            QTest::addRow("%s, Ne pas le garder", how) << how << "&Ne pas le garder" << 0 << QByteArray();
            QTest::addRow("%s, Annuler", how) << how << "Annuler" << 0 << QByteArray();
        }
    }
    void typedTextInANewSheetIsAskedAbout()
    {
        QFETCH(QString, how);
        QFETCH(QString, button);
        QFETCH(int, save);
        QFETCH(QByteArray, exercises);
        MainWindow& main = running();
        TestPreparationWindow& sheet = TestPreparationWindow::instance();
        sheet.Show();
        // The date typed here matches the file name read at the end. The new sheet starts with
        // SheetCount 0.
        sheet.txtExFileDate->setText(QStringLiteral("05 03 2013"));
        QTest::mouseClick(sheet.cmdNewExFile, Qt::LeftButton);
        QCOMPARE(int(sheet.SheetCount), 0);
        sheet.txtExercise->setFocus();
        QTest::keyClicks(sheet.txtExercise, QStringLiteral("5 x 5 ="));
        sheet.txtResponse->setFocus();
        QTest::keyClicks(sheet.txtResponse, QStringLiteral("25"));
        QVERIFY(sheet.SheetSaved); // nothing in the sheet changed: only the boxes hold the text
        ScriptedDialogs boxes;
        // The choice box quotes both boxes, with lines joined by \r.
        boxes.expectChoice(QStringLiteral("L'exercice tapé dans les cases n'a pas été ajouté à la fiche :\r"
                                          "Énoncé : 5 x 5 =\rRéponse : 25\rQue voulez-vous faire de ce texte ?"),
                           button, QStringLiteral("Préparer un test"));
        if (save)
            boxes.expect(MsgBox::Question, QStringLiteral("Voulez-vous enregistrer d'abord la fiche courante ?"), save);
        if (how == "menu")
            main.mnuFenetreQuitter->trigger();
        else if (how == "closebox")
            main.close();
        else
            endTheSession();
        QVERIFY(boxes.allShown());
        // Exactly three buttons, in this order.
        QCOMPARE(boxes.shown().first().buttons,
                 QStringList({"&Ajouter comme exercice 1", "&Ne pas le garder", "Annuler"}));
        if (save)
            QCOMPARE(boxes.shown().at(1).style, int(MsgBox::YesNoCancel | MsgBox::Question));
        // The file must open in every row, so it exists after the new sheet even when nothing was
        // saved. It is empty unless Ajouter followed by Oui saved "5 x 5 =".
        QFile saved(calvorin::test::sheetPath(QStringLiteral("FICHE05 03 2013.TXT")));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), exercises);
        // Either Annuler keeps the program: the choice box's own, or Cancel on the save question
        // after Ajouter.
        const bool ends = button != QLatin1String("Annuler") && save != MsgBox::Cancel;
        QCOMPARE(m_ended, ends ? 1 : 0);
        QCOMPARE(MainWindow::isLoaded(), !ends);
        if (ends)
            return;
        // Nothing closed; the typed text is in the boxes, or in the sheet
        // still to be saved.
        QVERIFY(TestPreparationWindow::isLoaded());
        QVERIFY(OperationWindow::isLoaded());
        QCOMPARE(sheet.txtExercise->toPlainText(), QStringLiteral("5 x 5 ="));
        QCOMPARE(sheet.txtResponse->text(), QStringLiteral("25"));
        // After Ajouter then Cancel, the exercise is in the sheet but unsaved. After the choice
        // box's Annuler, the sheet still has no exercise.
        if (save == MsgBox::Cancel) {
            QCOMPARE(sheet.SheetExercises, QStringList{"5 x 5 ="});
            QVERIFY(!sheet.SheetSaved);
        } else {
            QCOMPARE(int(sheet.SheetCount), 0);
        }
    }

    // The end of the desktop session, as the session manager asks for it,
    // closes like "Quitter"; a document the editor keeps keeps the program.
    void sessionEndClosesLikeQuitter()
    {
        // With nothing open, the session end gives one end call and the main window unloads, the
        // same result as the menu.
        running();
        endTheSession();
        QCOMPARE(m_ended, 1);
        QVERIFY(!MainWindow::isLoaded());
    }
    void sessionEndKeepsAKeptDocument()
    {
        running();
        // No open-file flag is set, yet the editor's own question is expected under its caption,
        // and Cancel keeps everything open.
        editorWithText(QStringLiteral("brouillon"));
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Question, editorQuestion(), MsgBox::Cancel, QStringLiteral("Éditeur"));
        endTheSession();
        QVERIFY(boxes.allShown());
        QCOMPARE(m_ended, 0);
        QVERIFY(MainWindow::isLoaded());
        QCOMPARE(EditorWindow::instance().TxtFichier->Text(), QStringLiteral("brouillon"));
    }
};

CALVORIN_TEST_MAIN(tst_Shutdown)
#include "tst_shutdown.moc"
