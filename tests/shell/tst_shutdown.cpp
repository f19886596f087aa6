// The program's shut-down: the save question, the editor's refusal that keeps
// everything open, the closing order and the end of the program.
#include "support/harness.h"
#include "shell/main_window.h"
#include "shell/neighbour_links.h"
#include "shell/program_end.h"
#include "shell/settings.h"
#include "shell/shared_state.h"
#include "shell/shell_rules.h"
#include "shell/startup_window.h"
#include "shell/user_choice.h"
#include "editor/editor_window.h"
#include "editor/print_dialog.h"
#include "editor/scratch_pad.h"
#include "editor/scratch_pad_options.h"
#include "exercises_tests/advanced_test_window.h"
#include "exercises_tests/exercise_runner.h"
#include "exercises_tests/normal_test_window.h"
#include "exercises_tests/test_help_window.h"
#include "learning/learning_window.h"
#include "operation_calculator/operation_window.h"
#include "operation_calculator/work_session_dialog.h"
#include "scientific_calculator/calculator_window.h"
#include "shell/options_window.h"
#include "tables_rules/decimal_rules_window.h"
#include "tables_rules/rules_window.h"
#include "tables_rules/tables_window.h"
#include "platform/registry.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextDocument>

class tst_Shutdown : public QObject {
    Q_OBJECT
private:
    int m_ended = 0;
    QStringList m_closed;
    QList<int> m_editorModes;

    void watch(FormBase& form)
    {
        connect(&form, &FormBase::hiddenOrUnloaded, this, [this, &form] {
            if (form.isUnloaded() && !m_closed.contains(form.objectName()))
                m_closed << form.objectName();
        });
    }
    // The whole program as a user has it: started, teacher chosen, main window up.
    Feuille7& running()
    {
        SaveRegValue(HKEY_LOCAL_MACHINE, SettingKey, QStringLiteral("DefUserName"), REG_SZ, QStringLiteral("Marie"));
        SaveRegValue(HKEY_LOCAL_MACHINE, SettingKey, QStringLiteral("DefCompanyName"), REG_SZ, QStringLiteral("École"));
        Feuille4::instance();
        Feuille18& choice = Feuille18::instance();
        choice.optUtilisateur[0]->click();
        choice.txtMotDePasse->setText(QStringLiteral("4627KW"));
        choice.cmdOK_Click();
        Q_ASSERT(!Feuille18::isLoaded());
        return Feuille7::instance();
    }
    // The editor's own closing, as the editor will answer it.
    void editorAnswers(bool closes)
    {
        setEditorCloser([this, closes](int mode) {
            m_editorModes << mode;
            return closes ? Feuille2::unload(mode) : false;
        });
    }

private slots:
    void init()
    {
        calvorin::test::freshProgram();
        m_ended = 0;
        m_closed.clear();
        m_editorModes.clear();
        setEndProgramHandler([this] { ++m_ended; });
    }
    void cleanup()
    {
        setEndProgramHandler({});
        setEditorCloser({});
    }

    void closesEveryWindowInOrder()
    {
        Feuille7& main = running();
        // Every window of the order that exists now, loaded (the editor's own
        // tool windows, the viewer and the test help close with their owners, so they are left out).
        Calculator::instance();
        Feuille9::instance();
        frmApprendre::instance();
        Feuille11::instance();
        Feuille12::instance();
        Feuille13::instance();
        Feuille15::instance();
        Feuille16::instance();
        Feuille17::instance();
        Feuille18::instance();
        Feuille19::instance();
        Feuille21::instance();
        Feuille8::instance();
        Feuille24::instance();
        Feuille2::instance();
        for (FormBase* f : FormBase::loadedForms())
            watch(*f);
        main.mnuFenetreQuitter->trigger();
        QCOMPARE(m_ended, 1);
        QVERIFY(!Feuille7::isLoaded());
        QStringList expected;
        for (const QString& name : ShutdownOrder())
            if (name != "Feuille3" && name != "Feuille5" && name != "Feuille6" && name != "Feuille20")
                expected << name;
        expected << "Feuille24" << "Feuille7";
        QCOMPARE(m_closed, expected);
    }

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
        Feuille7& main = running();
        main.mnuItemTestNormal->trigger();
        if (how == "menu")
            main.mnuFenetreQuitter->trigger();
        else if (how == "button")
            main.Button(1)->trigger();
        else
            main.close();
        QCOMPARE(m_ended, 1);
        QVERIFY(!Feuille7::isLoaded());
        QVERIFY(!Feuille19::isLoaded());
        QVERIFY(!Feuille4::isLoaded());
        QVERIFY(!SharedState::TestNormalEnCours);
    }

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
        Feuille7& main = running();
        Feuille2& editor = Feuille2::instance();
        editor.Show();
        editor.TxtFichier->setPlainText(QStringLiteral("Mes calculs"));
        editor.TxtFichier->document()->setModified(true);
        SharedState::FichierOuvert = true;
        editorAnswers(true);
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Question,
                     QStringLiteral("Voulez-vous enregistrer les modifications dans le fichier ouvert dans Editeur "
                                    "avant de quitter?"),
                     answer, QStringLiteral("Calvorin"));
        main.mnuFenetreQuitter->trigger();
        QVERIFY(boxes.allShown());
        QCOMPARE(boxes.shown().first().style, int(MsgBox::YesNoCancel | MsgBox::Question));
        QCOMPARE(m_ended, ends ? 1 : 0);
        QCOMPARE(Feuille7::isLoaded(), !ends);
        if (!ends) {
            QVERIFY(Feuille1::isLoaded());
            QCOMPARE(Feuille2::instance().TxtFichier->toPlainText(), QStringLiteral("Mes calculs"));
        }
    }

    void noQuestionAfterTheReadMe()
    {
        Feuille7& main = running();
        main.mnuItemLisezMoi->trigger();
        main.mnuFenetreQuitter->trigger(); // no box expected
        QCOMPARE(m_ended, 1);
    }

    void editorRefusesDuringTheClosing()
    {
        // The editor's own question cancelled (or its save failed): nothing
        // unsaved is lost and the program goes on.
        Feuille7& main = running();
        main.mnuItemTestNormal->trigger();
        Feuille2::instance().Show();
        editorAnswers(false);
        main.mnuFenetreQuitter->trigger();
        QCOMPARE(m_ended, 0);
        QVERIFY(Feuille7::isLoaded());
        QVERIFY(Feuille2::isLoaded());
        QVERIFY(Feuille19::isLoaded()); // after the editor in the order: still open
        QVERIFY(SharedState::TestNormalEnCours);
        QCOMPARE(m_editorModes, QList<int>{FormBase::vbFormCode});
    }

    void editorAsksFirstForAnUnflaggedDocument_data()
    {
        QTest::addColumn<bool>("editorCloses");
        QTest::newRow("the editor's Cancel keeps the main window") << false;
        QTest::newRow("the editor closes: everything closes") << true;
    }
    void editorAsksFirstForAnUnflaggedDocument()
    {
        QFETCH(bool, editorCloses);
        Feuille7& main = running();
        Feuille2& editor = Feuille2::instance();
        editor.Show();
        editor.TxtFichier->setPlainText(QStringLiteral("Un texte tapé"));
        editor.TxtFichier->document()->setModified(false);
        SharedState::FichierOuvert = true;
        SharedState::FichierEnregistre = false;
        SharedState::LongueurTexteEditeur = 3;
        editorAnswers(editorCloses);
        main.close(); // no question from the main window
        QCOMPARE(m_editorModes.first(), int(FormBase::vbFormMDIForm));
        QCOMPARE(m_ended, editorCloses ? 1 : 0);
        QCOMPARE(Feuille7::isLoaded(), !editorCloses);
        if (!editorCloses)
            QVERIFY(Feuille1::isLoaded()); // nothing else was closed
    }

    void editorNeverOpened()
    {
        Feuille7& main = running();
        QVERIFY(!Feuille2::isLoaded());
        main.mnuFenetreQuitter->trigger();
        QCOMPARE(m_ended, 1);
        QVERIFY(!Feuille2::isLoaded());
    }

    void sessionEndClosesLikeQuitter()
    {
        Feuille7& main = running();
        QVERIFY(main.Unload(FormBase::vbAppWindows));
        QCOMPARE(m_ended, 1);
    }
};

CALVORIN_TEST_MAIN(tst_Shutdown)
#include "tst_shutdown.moc"
