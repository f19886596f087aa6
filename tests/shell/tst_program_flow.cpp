// The whole program as a user meets it, across its windows: the first run and
// the log-in, calculations logged in the editor, the session report, the
// viewer, the scratch pad and the preview, a test that locks the tools and
// gives them back, and quitting with an unsaved document.
#include "support/harness.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "shell/program_end.h"
#include "core/shared_state.h"
#include "shell/user_choice.h"
#include "editor/document_print.h"
#include "editor/print_support.h"
#include "editor/editor_text_box.h"
#include "editor/editor_window.h"
#include "editor/scratch_pad.h"
#include "exercises_tests/exercise_runner.h"
#include "exercises_tests/advanced_test_window.h"
#include "exercises_tests/normal_test_window.h"
#include "exercises_tests/teacher_test_window.h"
#include "exercises_tests/test_help_window.h"
#include "exercises_tests/test_preparation_window.h"
#include "scientific_calculator/calculator_window.h"
#include "scientific_calculator/graph_window.h"
#include "shell/options_window.h"
#include "tables_rules/tables_window.h"
#include "operation_calculator/operation_window.h"
#include "operation_calculator/viewer_window.h"
#include "operation_calculator/work_session_dialog.h"

#include "editor/find_dialog.h"
#include "platform/registry.h"
#include "shell/settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionTitleBar>
#include <QTemporaryDir>
#include <QTranslator>
#include <QWindow>

#include <algorithm>

namespace {
const QString kQuitQuestion =
    QStringLiteral("Voulez-vous enregistrer les modifications dans le fichier ouvert dans Éditeur avant de quitter?");

// The document as lines, whatever line ends the editor reports.
QString documentText()
{
    return EditorWindow::instance().TxtFichier->Text().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Clicks the title bar of a child window where no other child covers it, as
// the user brings a window back to the front.
void clickTitleBar(QMdiArea* area, QMdiSubWindow* child)
{
    QStyleOptionTitleBar option;
    option.initFrom(child);
    const int height = child->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, child);
    const QList<QMdiSubWindow*> stacked = area->subWindowList(QMdiArea::StackingOrder);
    const QList<QMdiSubWindow*> above = stacked.mid(stacked.indexOf(child) + 1);
    // Clear of the window's menu button on the left and its buttons on the right.
    for (int x = 2 * height; x < child->width() - 4 * height; x += 4) {
        const QPoint at(x, height / 2);
        const QPoint inArea = child->mapTo(area->viewport(), at);
        const bool covered = std::any_of(above.cbegin(), above.cend(), [&inArea](const QMdiSubWindow* other) {
            return other->isVisible() && other->geometry().contains(inArea);
        });
        if (!covered) {
            QTest::mouseClick(child, Qt::LeftButton, {}, at);
            return;
        }
    }
    QTest::qFail("the title bar is covered", __FILE__, __LINE__);
}
} // namespace

class tst_ProgramFlow : public QObject {
    Q_OBJECT
private:
    int m_ended = 0;

    // A first run: the name and the institution are asked, then the user choice
    // takes the role; the main window comes up with the operation calculator.
    MainWindow& start(int role, const QString& password = QString())
    {
        {
            ScriptedDialogs boxes;
            boxes.expectInput(QStringLiteral("Marie Curie"), false, QStringLiteral("Entrez votre nom:"));
            boxes.expectInput(QStringLiteral("École Jaurès"), false,
                              QStringLiteral("Entrez le nom de votre institution (compagnie):"));
            startCalvorin();
            if (!boxes.allShown())
                QTest::qFail("the first-run questions were not asked", __FILE__, __LINE__);
        }
        UserChoiceWindow& choice = UserChoiceWindow::instance();
        choice.optUtilisateur[1]->click();
        choice.OptProfEleve[role]->click();
        if (!password.isNull())
            choice.txtMotDePasse->setText(password);
        choice.cmdOK->click();
        return MainWindow::instance();
    }
    MainWindow& teacher() { return start(0, QStringLiteral("4627kw")); }

    static void calculate(const QString& a, const QString& b, const QString& answer)
    {
        OperationWindow& calc = OperationWindow::instance();
        calc.Texte1->setText(a);
        calc.Texte2->setText(b);
        // The answer typed, as the pupil types a new one over the last.
        calc.Texte3->selectAll();
        QTest::keyClick(calc.Texte3, Qt::Key_Backspace);
        QTest::keyClicks(calc.Texte3, answer);
        calc.Commande1->click();
    }

    // The scientific calculator's data table of y = 2x + 1 at x = 1 and 2,
    // typed as the user types it.
    static ScientificCalculatorWindow& dataOfTwoRows(MainWindow& main)
    {
        main.mnuItemCalculatrice->trigger();
        ScientificCalculatorWindow& calculator = ScientificCalculatorWindow::instance();
        QTest::mouseClick(calculator.cmdProgramFunction, Qt::LeftButton);
        calculator.txtCellEdit->clear();
        QTest::keyClicks(calculator.txtCellEdit, QStringLiteral("2*x+1"));
        QTest::keyClick(calculator.txtCellEdit, Qt::Key_Return);
        QTest::keyClicks(calculator.txtCellEdit, QStringLiteral("1"));
        QTest::mouseClick(calculator.cmdAddData, Qt::LeftButton);
        QTest::keyClicks(calculator.txtCellEdit, QStringLiteral("2"));
        return calculator;
    }
    // The teacher's main window shown and made active, a sheet of
    // 05 03 2013 ("7 + 5", 12) in the sheets folder.
    MainWindow& shownWithASheet()
    {
        calvorin::test::writeSheetFile(QStringLiteral("FICHE05 03 2013.TXT"), "7 + 5\r\n");
        calvorin::test::writeSheetFile(QStringLiteral("SOL05 03 2013.TXT"), "12\r\n");
        MainWindow& main = teacher();
        main.show();
        QApplication::setActiveWindow(&main);
        return main;
    }
    // Préparer un test with the sheet of 05 03 2013 opened.
    static TestPreparationWindow& sheetOpened(MainWindow& main)
    {
        main.mnuItemExamenPrepTest->trigger();
        TestPreparationWindow& preparation = TestPreparationWindow::instance();
        preparation.cboExFilesListe->setCurrentIndex(preparation.cboExFilesListe->findText(QStringLiteral("05 03 2013")));
        QTest::mouseClick(preparation.cmdOpenFiche, Qt::LeftButton);
        return preparation;
    }
    // A window writes into the editor, as the user makes it write: the
    // multiplication table, a test's results, an s'Exercer sheet, a logged
    // calculation (its "Éditer", or "Afficher automatiquement l'Éditeur"
    // ticked), the session header, the calculator's data, a teacher's sheet
    // or the read-me.
    static void writeIntoTheEditor(MainWindow& main, const QString& from)
    {
        if (from == "tables") {
            main.mnuItemMultiplication->trigger();
            QTest::mouseClick(TablesWindow::instance().cmdEditer, Qt::LeftButton);
        } else if (from == "normal test") {
            main.mnuItemTestNormal->trigger();
            NormalTestWindow& test = NormalTestWindow::instance();
            QTest::mouseClick(control<QPushButton>(test, QStringLiteral("optGroupeExercices(0)")), Qt::LeftButton);
            QTest::mouseClick(test.cmdPremierDernier[1], Qt::LeftButton);
            QTest::mouseClick(test.cmdTerminer, Qt::LeftButton);
            QTest::mouseClick(control<QPushButton>(test, QStringLiteral("cmdEditerResultats")), Qt::LeftButton);
        } else if (from == "advanced test") {
            main.mnuItemTestAvance->trigger();
            AdvancedTestWindow& test = AdvancedTestWindow::instance();
            QTest::mouseClick(test.cmdPremierDernier[1], Qt::LeftButton);
            QTest::mouseClick(test.cmdTerminer, Qt::LeftButton);
            QTest::mouseClick(control<QPushButton>(test, QStringLiteral("cmdEditerResultats")), Qt::LeftButton);
        } else if (from == "teacher's test") {
            main.mnuTestProf->trigger();
            TeacherTestWindow& test = TeacherTestWindow::instance();
            const int sheet = test.cboExFilesListe->findText(QStringLiteral("05 03 2013"));
            QVERIFY(sheet >= 0);
            test.cboExFilesListe->setCurrentIndex(sheet);
            emit test.cboExFilesListe->activated(sheet);
            test.txtReponse->setFocus();
            QTest::keyClicks(test.txtReponse, QStringLiteral("12"));
            QTest::mouseClick(test.cmdTerminer, Qt::LeftButton);
            QTest::mouseClick(control<QPushButton>(test, QStringLiteral("cmdEditerResultats")), Qt::LeftButton);
        } else if (from == "exercise runner") {
            main.mnuItemExerciceur->trigger();
            QTest::mouseClick(ExerciseRunnerWindow::instance().cmdOuvrirFichierExercice, Qt::LeftButton);
        } else if (from == "calculator") {
            calculate(QStringLiteral("12"), QStringLiteral("7"), QStringLiteral("19"));
            QTest::mouseClick(OperationWindow::instance().Commande2, Qt::LeftButton);
        } else if (from == "ticked") {
            OperationWindow::instance().chkDisplayEditor->setChecked(true);
            calculate(QStringLiteral("6"), QStringLiteral("3"), QStringLiteral("9"));
            QVERIFY(documentText().contains(QStringLiteral("\t6 + 3 = 9\n")));
        } else if (from == "session") {
            ModalScript session([](FormBase& form) {
                auto& dialog = static_cast<WorkSessionDialog&>(form);
                dialog.txtGrpCoordonnees[0]->setText(QStringLiteral("Curie"));
                dialog.cmdOK->click();
            });
            OperationWindow::instance().cmdSession->click();
            QCOMPARE(session.count(), 1);
            QVERIFY(documentText().contains(QStringLiteral("  Nom:  Curie\n")));
        } else if (from == "scientific calculator") {
            QTest::mouseClick(dataOfTwoRows(main).cmdEditData, Qt::LeftButton);
        } else if (from == "test preparation") {
            QTest::mouseClick(sheetOpened(main).cmdEditExFile[0], Qt::LeftButton);
        } else {
            main.mnuItemLisezMoi->trigger();
        }
    }

private slots:
    void init()
    {
        calvorin::test::freshProgram();
        m_ended = 0;
        setEndProgramHandler([this] { ++m_ended; });
    }
    void cleanup()
    {
        setEndProgramHandler({});
        platform::setPrinterSetup({});
    }

    // Qt's catalogues an earlier start of this run installed go first (the
    // translators die with the application, deleted they leave it): Qt then
    // speaks English as in a run nothing has started yet, and it is the start
    // that makes its dialogs French.
    void qtDialogsSpeakFrenchOnceStarted()
    {
        qDeleteAll(qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
        start(1);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
        // What an input box or a file dialog shows on its button.
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annuler"));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Voir dans :"));
    }

    void workFolderExistsAfterTheFirstStart()
    {
        start(1);
        QVERIFY(SharedState::WorkDirectory.endsWith(QStringLiteral("/Travaux/")));
        QVERIFY(QFileInfo(SharedState::WorkDirectory).isDir());
        // The editor's file dialogs open in it.
        MainWindow& main = MainWindow::instance();
        main.mnuFenetreEditeur->trigger();
        EditorWindow& editor = EditorWindow::instance();
        ScriptedDialogs boxes;
        boxes.expectOpenFile(QString());
        editor.mnuItemOuvrir->trigger();
        editor.NewFile();
        boxes.expectSaveFile(QString());
        editor.mnuItemEnregistrerSous->trigger();
        QVERIFY(boxes.allShown());
        QCOMPARE(boxes.fileRequests.size(), 2);
        QCOMPARE(boxes.fileRequests.at(0).folder, SharedState::WorkDirectory);
        QCOMPARE(boxes.fileRequests.at(1).folder, SharedState::WorkDirectory);
    }

    void workFolderThatCannotBeMadeIsToldOnce()
    {
        // A file stands where the work folder's parent should be.
        QFile blocker(calvorin::test::home() + QStringLiteral("/classe"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString folder = blocker.fileName() + QStringLiteral("/Travaux/");
        QVERIFY(SaveRegValue(HKEY_LOCAL_MACHINE, SettingKey, QStringLiteral("WorkDirectory"), REG_SZ, folder));
        {
            ScriptedDialogs boxes;
            boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible de créer le répertoire de travail ") + folder
                                                  + QStringLiteral(" : ") + blocker.fileName()
                                                  + QStringLiteral(" n'est pas un dossier")
                                                  + QStringLiteral("\rChoisissez un autre répertoire de travail dans "
                                                                   "les Options ou, si vous êtes élève, "
                                                                   "demandez à votre professeur de le faire."));
            boxes.expectInput(QStringLiteral("Marie Curie"), false, QStringLiteral("Entrez votre nom:"));
            boxes.expectInput(QStringLiteral("École Jaurès"), false,
                              QStringLiteral("Entrez le nom de votre institution (compagnie):"));
            startCalvorin();
            QVERIFY(boxes.allShown());
            QCOMPARE(boxes.messages().size(), 1);
        }
        UserChoiceWindow& choice = UserChoiceWindow::instance();
        choice.optUtilisateur[1]->click();
        choice.OptProfEleve[1]->click();
        choice.cmdOK->click();
        QVERIFY(OperationWindow::instance().Visible()); // the run goes on
        // The editor's dialogs say nothing more about it.
        MainWindow::instance().mnuFenetreEditeur->trigger();
        ScriptedDialogs boxes;
        boxes.expectOpenFile(QString());
        EditorWindow::instance().mnuItemOuvrir->trigger();
        QVERIFY(boxes.allShown());
        QCOMPARE(boxes.messages().size(), 0);
    }

    void openedFileStaysInFrontWithTheCaretAtItsStart_data()
    {
        QTest::addColumn<bool>("documentOpen");
        QTest::newRow("first file") << false;
        QTest::newRow("a document already open") << true;
    }
    void openedFileStaysInFrontWithTheCaretAtItsStart()
    {
        QFETCH(bool, documentOpen);
        MainWindow& main = teacher();
        main.show();
        QApplication::setActiveWindow(&main);
        QVERIFY(QTest::qWaitForWindowActive(&main));
        const QString path = SharedState::WorkDirectory + QStringLiteral("lecture.txt");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("Le chat dort.\r\nLe chien aboie.\r\nFin.\r\n");
        }
        main.mnuFenetreEditeur->trigger();
        EditorWindow& editor = EditorWindow::instance();
        if (documentOpen) {
            editor.NewFile();
            editor.TxtFichier->setFocus();
            QTest::keyClicks(editor.TxtFichier, QStringLiteral("brouillon"));
        }
        ScriptedDialogs boxes;
        if (documentOpen)
            boxes.expect(0, QStringLiteral("Voulez-vous enregistrer le nouveau fichier avant de le fermer ?"),
                         MsgBox::No);
        boxes.expectOpenFile(path);
        editor.mnuItemOuvrir->trigger();
        QVERIFY(boxes.allShown());
        QCoreApplication::processEvents();
        // The editor in front, the focus in its text, the caret at the start.
        QCOMPARE(main.mdiArea()->activeSubWindow(), editor.subWindow());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(editor.TxtFichier));
        QCOMPARE(editor.TxtFichier->SelStart(), 0);
        QCOMPARE(editor.TxtFichier->SelLength(), 0);
        // "Rechercher" from the caret finds a word of the text.
        editor.mnuItemRechercher->trigger();
        FindDialog& find = FindDialog::instance();
        control<QComboBox>(find, QStringLiteral("cboSearchexp"))->setEditText(QStringLiteral("chien"));
        QTest::mouseClick(control<QPushButton>(find, QStringLiteral("cmdOkCancel(1)")), Qt::LeftButton);
        QVERIFY(boxes.allShown()); // no "Recherche terminée."
        QCOMPARE(editor.TxtFichier->SelText(), QStringLiteral("chien"));
    }

    void logIn_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("reduced");
        QTest::newRow("teacher") << 0 << "CALVORIN-Mode Professeur" << false;
        QTest::newRow("pupil") << 1 << "CALVORIN-Mode élève" << true;
    }
    void logIn()
    {
        QFETCH(int, role);
        QFETCH(QString, caption);
        QFETCH(bool, reduced);
        MainWindow& main = start(role, role == 0 ? QStringLiteral("4627kw") : QString());
        QVERIFY(!UserChoiceWindow::isLoaded());
        QVERIFY(main.Visible());
        QCOMPARE(main.Caption(), caption);
        OperationWindow& calc = OperationWindow::instance();
        QVERIFY(calc.Visible());
        QVERIFY(calc.OpButtons[1]->isChecked());
        QCOMPARE(calc.lblOperator->text().trimmed(), QStringLiteral("+"));
        QVERIFY(!main.mnuFenetreCalculateur->isEnabled());
        QCOMPARE(main.mnuItemCalculatrice->isVisible(), !reduced);
        QCOMPARE(main.mnuItemOptions->isVisible(), !reduced);
        QCOMPARE(main.Button(8)->isEnabled(), !reduced);
        QCOMPARE(calc.Commande5->isVisibleTo(&calc), !reduced);

        // A test locks the tools and its end gives back the same tool set.
        main.mnuItemTestNormal->trigger();
        QVERIFY(NormalTestWindow::instance().Visible());
        QVERIFY(!calc.Commande1->isEnabled());
        QVERIFY(!main.Button(3)->isEnabled());
        NormalTestWindow::instance().Unload(FormBase::vbFormControlMenu);
        QVERIFY(!SharedState::TestNormalEnCours);
        QVERIFY(calc.Commande1->isEnabled());
        QVERIFY(main.Button(3)->isEnabled());
        QCOMPARE(main.Button(8)->isEnabled(), !reduced);
        QCOMPARE(calc.Commande5->isVisibleTo(&calc), !reduced);
        QCOMPARE(calc.Commande5->isEnabled(), !reduced);
    }

    void calculationsReachTheEditorAndTheViewer()
    {
        MainWindow& main = teacher();
        OperationWindow& calc = OperationWindow::instance();
        calculate(QStringLiteral("12"), QStringLiteral("7"), QStringLiteral("19"));
        calculate(QStringLiteral("8"), QStringLiteral("5"), QStringLiteral("12"));
        QCOMPARE(calc.Etiquette9->text(), QStringLiteral("13"));
        QCOMPARE(calc.Etiquette16->text(), QStringLiteral("50%"));
        QCOMPARE(SharedState::NbOperationsEffectuees, 2);
        QCOMPARE(SharedState::NbOperationsReussies, 1);
        // The log went into a new document of the hidden editor.
        QVERIFY(EditorWindow::isLoaded());
        QVERIFY(!EditorWindow::instance().Visible());
        const QString verdict = QString(29, QLatin1Char(' '));
        QCOMPARE(documentText(),
                 QStringLiteral("  Opération:     (1)   \t12 + 7 = 19\n  Votre réponse:      \t19\t") + verdict
                     + QStringLiteral("Correcte\n  Opération:     (2)   \t8 + 5 = 13\n  Votre réponse:      \t12\t")
                     + verdict + QStringLiteral("Fausse\n"));

        // "Éditer": the session report at the end, the editor shown.
        calc.Commande2->click();
        EditorWindow& editor = EditorWindow::instance();
        QVERIFY(editor.Visible());
        QCOMPARE(editor.Caption(), QStringLiteral("Éditeur- [Sans Titre]"));
        QVERIFY(!main.mnuFenetreEditeur->isEnabled());
        QVERIFY(documentText().endsWith(QStringLiteral(
            "Fausse\n\n\n  Vous avez effectué: \t2  opération(s).\n  Vous avez réussi: \t1  opération(s).\n"
            "  Votre note actuelle est: \t50%.\n  Vous vous êtes trompé dans l'(les) opération(s) suivante(s):\n"
            "  (2)\n\n")));

        // "Visualiser": the viewer on the calculated operation.
        calc.Commande4->click();
        ViewerWindow& viewer = ViewerWindow::instance();
        QVERIFY(viewer.Visible());
        QCOMPARE(viewer.Texte5->text(), QStringLiteral("8"));
        QCOMPARE(viewer.Texte7->text(), QStringLiteral("5"));
        QCOMPARE(viewer.Texte9->text(), QStringLiteral("12"));
        QCOMPARE(viewer.Texte10->text(), QStringLiteral("13"));
        QCOMPARE(viewer.Texte3->text(), QStringLiteral("2"));
        QCOMPARE(viewer.Texte4->text(), QStringLiteral("1"));

        // The scratch pad and the preview open beside the document, which stays.
        main.mnuBrouillon->trigger();
        QVERIFY(ScratchPadWindow::instance().Visible());
        editor.mnuView->trigger();
        QVERIFY(!editor.TxtFichier->isVisibleTo(&editor));
        editor.mnuShowText->trigger();
        // On paper each log line stays one printed line, verdict included.
        const DocumentLayout paper = LayOutDocument(editor.TxtFichier->Text(), editor.TextFont());
        QVERIFY(!paper.pages.isEmpty());
        const QStringList printed = paper.pages.first().lines;
        QCOMPARE(printed.value(1), QStringLiteral("  Votre réponse:      \t19\t") + verdict + QStringLiteral("Correcte"));
        QCOMPARE(printed.value(2), QStringLiteral("  Opération:     (2)   \t8 + 5 = 13"));
        QVERIFY(editor.TxtFichier->isVisibleTo(&editor));
        QVERIFY(documentText().startsWith(QStringLiteral("  Opération:     (1)")));
    }

    void ticksShowTheViewerAndTheEditor()
    {
        MainWindow& main = teacher();
        OperationWindow& calc = OperationWindow::instance();
        calc.chkDisplayView->setChecked(true);
        calc.chkDisplayEditor->setChecked(true);
        calculate(QStringLiteral("6"), QStringLiteral("3"), QStringLiteral("9"));
        ViewerWindow& viewer = ViewerWindow::instance();
        EditorWindow& editor = EditorWindow::instance();
        QVERIFY(viewer.Visible());
        QVERIFY(editor.Visible());
        QCOMPARE(viewer.Texte10->text(), QStringLiteral("9"));
        QVERIFY(documentText().contains(QStringLiteral("\t6 + 3 = 9\n")));
        // The editor sits below the viewer, inside the main window.
        QVERIFY(editor.Top() >= viewer.Top() + viewer.Height());
        QVERIFY(editor.Top() + editor.Height() <= main.Height());
        // The calculator keeps the focus for the next answer.
        calculate(QStringLiteral("6"), QStringLiteral("4"), QStringLiteral("10"));
        QCOMPARE(SharedState::NbOperationsReussies, 2);
        QCOMPARE(viewer.Texte3->text(), QStringLiteral("2"));
    }

    void logAfterTheReadMeIsAskedAbout()
    {
        // The read-me alone closes without a question; a calculation logged
        // after it is the pupil's work, and quitting asks before losing it.
        MainWindow& main = teacher();
        main.mnuItemLisezMoi->trigger();
        calculate(QStringLiteral("6"), QStringLiteral("3"), QStringLiteral("9"));
        QVERIFY(documentText().endsWith(QStringLiteral("\t6 + 3 = 9\n  Votre réponse:      \t9\t")
                                        + QString(29, QLatin1Char(' ')) + QStringLiteral("Correcte\n")));
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Question, kQuitQuestion, MsgBox::Cancel, QStringLiteral("Éditeur"));
        main.mnuFenetreQuitter->trigger();
        QVERIFY(boxes.allShown());
        QCOMPARE(m_ended, 0);
        QVERIFY(OperationWindow::instance().Visible());
    }

    void calculatorStaysLockedDuringATest_data()
    {
        QTest::addColumn<QString>("close");
        QTest::newRow("close box") << "closebox";
        QTest::newRow("Fermer") << "Fermer";
    }
    void calculatorStaysLockedDuringATest()
    {
        // Closed during a test, the calculator cannot be opened again until
        // the test ends; then it comes back whole.
        QFETCH(QString, close);
        MainWindow& main = teacher();
        main.mnuItemTestNormal->trigger();
        OperationWindow& calc = OperationWindow::instance();
        if (close == "closebox")
            calc.Unload(FormBase::vbFormControlMenu);
        else
            calc.Commande3->click();
        QVERIFY(!OperationWindow::isLoaded());
        QVERIFY(!main.mnuFenetreCalculateur->isEnabled());
        QVERIFY(!main.Button(3)->isEnabled());
        NormalTestWindow::instance().Unload(FormBase::vbFormControlMenu);
        QVERIFY(main.mnuFenetreCalculateur->isEnabled());
        main.mnuFenetreCalculateur->trigger();
        QVERIFY(OperationWindow::instance().Visible());
        QVERIFY(OperationWindow::instance().Commande1->isEnabled());
        QVERIFY(OperationWindow::instance().cmdTest->isEnabled());
    }

    // A window opened from another, then closed: the window used before it
    // comes back to the front, not the one made last nor the first one the
    // main window made; a test whose report was read stays in sight with the
    // tools it locked. In every row another window is made after the one the
    // user works in, and the user comes back to it (a click on its title bar,
    // or the "Fenêtres" menu) before opening the window that closes.
    void closedWindowGivesTheFrontBack_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("back");
        QTest::addColumn<QString>("opened");
        QTest::newRow("normal test, its report in the editor") << "normal test" << "click" << "editor";
        QTest::newRow("teacher's test, its report in the editor") << "teacher's test" << "Fenêtres" << "editor";
        QTest::newRow("advanced test, its report in the editor") << "advanced test" << "click" << "editor";
        QTest::newRow("normal test, its help") << "normal test" << "Fenêtres" << "help";
        QTest::newRow("tables, the table in the editor") << "tables" << "click" << "editor";
        QTest::newRow("calculator, its session report in the editor") << "calculator" << "Fenêtres" << "editor";
        QTest::newRow("calculator, the viewer") << "calculator" << "click" << "viewer";
        QTest::newRow("exercise runner, its sheet in the editor") << "exercise runner" << "Fenêtres" << "editor";
        QTest::newRow("test preparation, a sheet's file in the editor") << "test preparation" << "click" << "editor";
        QTest::newRow("scientific calculator, its data in the editor") << "scientific calculator" << "Fenêtres" << "editor";
        QTest::newRow("scientific calculator, the graph of its data") << "scientific calculator" << "click" << "graph";
        QTest::newRow("editor, the search") << "editor" << "Fenêtres" << "search";
        QTest::newRow("editor, the replacement") << "editor" << "click" << "replace";
        QTest::newRow("editor, go to line") << "editor" << "Fenêtres" << "go to line";
        QTest::newRow("editor, the font list") << "editor" << "click" << "fonts";
        QTest::newRow("editor, the print dialog") << "editor" << "Fenêtres" << "print";
    }
    void closedWindowGivesTheFrontBack()
    {
        QFETCH(QString, from);
        QFETCH(QString, back);
        QFETCH(QString, opened);
        MainWindow& main = shownWithASheet();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QMdiArea* area = main.mdiArea();
        // The tables come first, then the calculator again: the area made
        // other windows before the one the user comes back to.
        main.mnuItemMultiplication->trigger();
        OperationWindow::instance().Commande3->click();
        main.mnuFenetreCalculateur->trigger();
        ScriptedDialogs boxes;

        FormBase* source = nullptr;
        if (from == "normal test") {
            main.mnuItemTestNormal->trigger();
            NormalTestWindow& test = NormalTestWindow::instance();
            QTest::mouseClick(control<QPushButton>(test, QStringLiteral("optGroupeExercices(0)")), Qt::LeftButton);
            QTest::mouseClick(test.cmdPremierDernier[1], Qt::LeftButton);
            QTest::mouseClick(test.cmdTerminer, Qt::LeftButton);
            source = &test;
        } else if (from == "teacher's test") {
            main.mnuTestProf->trigger();
            TeacherTestWindow& test = TeacherTestWindow::instance();
            const int sheet = test.cboExFilesListe->findText(QStringLiteral("05 03 2013"));
            QVERIFY(sheet >= 0);
            test.cboExFilesListe->setCurrentIndex(sheet);
            emit test.cboExFilesListe->activated(sheet);
            test.txtReponse->setFocus();
            QTest::keyClicks(test.txtReponse, QStringLiteral("12"));
            QTest::mouseClick(test.cmdTerminer, Qt::LeftButton);
            source = &test;
        } else if (from == "advanced test") {
            main.mnuItemTestAvance->trigger();
            AdvancedTestWindow& test = AdvancedTestWindow::instance();
            QTest::mouseClick(test.cmdPremierDernier[1], Qt::LeftButton);
            QTest::mouseClick(test.cmdTerminer, Qt::LeftButton);
            source = &test;
        } else if (from == "tables") {
            TablesWindow::instance().SetFocus();
            source = &TablesWindow::instance();
        } else if (from == "calculator") {
            calculate(QStringLiteral("12"), QStringLiteral("7"), QStringLiteral("19"));
            source = &OperationWindow::instance();
        } else if (from == "exercise runner") {
            main.mnuItemExerciceur->trigger();
            source = &ExerciseRunnerWindow::instance();
        } else if (from == "test preparation") {
            source = &sheetOpened(main);
        } else if (from == "scientific calculator") {
            source = &dataOfTwoRows(main);
        } else {
            main.mnuFenetreEditeur->trigger();
            EditorWindow& editor = EditorWindow::instance();
            editor.mnuItemNouveau->trigger();
            editor.TxtFichier->setFocus();
            QTest::keyClicks(editor.TxtFichier, QStringLiteral("Le chat dort."));
            source = &editor;
        }
        QCOMPARE(area->activeSubWindow(), source->subWindow());
        // The scratch pad is made after it and comes to the front; then the
        // user comes back to the window of the row.
        main.mnuBrouillon->trigger();
        FormBase& madeLast = ScratchPadWindow::instance();
        QCOMPARE(area->activeSubWindow(), madeLast.subWindow());
        if (back == "click") {
            clickTitleBar(area, source->subWindow());
        } else {
            emit main.mnuWindows->aboutToShow();
            QAction* entry = nullptr;
            for (QAction* a : main.mnuWindows->actions())
                if (a->text() == source->Caption())
                    entry = a;
            QVERIFY(entry);
            entry->trigger();
        }
        QCOMPARE(area->activeSubWindow(), source->subWindow());
        const QList<QMdiSubWindow*> made = area->subWindowList(QMdiArea::CreationOrder);
        QVERIFY(made.indexOf(source->subWindow()) < made.indexOf(madeLast.subWindow()));

        QPointer<FormBase> shown;
        // The buttons are pressed with the mouse, which gives them the focus
        // (a button that disables itself keeps it in its window). A button
        // that shows the editor and stays enabled is double-clicked, as a
        // child does: its second click, on the button's window, must leave
        // the editor in front.
        if (opened == "editor") {
            QWidget* button = nullptr;
            if (from == "tables")
                button = TablesWindow::instance().cmdEditer;
            else if (from == "calculator")
                button = OperationWindow::instance().Commande2;
            else if (from == "exercise runner")
                button = ExerciseRunnerWindow::instance().cmdOuvrirFichierExercice;
            else if (from == "test preparation")
                button = TestPreparationWindow::instance().cmdEditExFile[0];
            else if (from == "scientific calculator")
                button = ScientificCalculatorWindow::instance().cmdEditData;
            else
                button = control<QPushButton>(*source, QStringLiteral("cmdEditerResultats"));
            if (from.endsWith(QLatin1String("test")))
                QTest::mouseClick(button, Qt::LeftButton);
            else
                doubleClick(button);
            shown = &EditorWindow::instance();
            // A sheet's file shown as it stands is closed without a question.
            if (from != "test preparation")
                boxes.expect(MsgBox::Question, kQuitQuestion, MsgBox::No);
        } else if (opened == "help") {
            QTest::mouseClick(control<QPushButton>(*source, QStringLiteral("cmdAide")), Qt::LeftButton);
            shown = &TestHelpWindow::instance();
        } else if (opened == "viewer") {
            QTest::mouseClick(OperationWindow::instance().Commande4, Qt::LeftButton);
            shown = &ViewerWindow::instance();
        } else if (opened == "graph") {
            QTest::mouseClick(ScientificCalculatorWindow::instance().cmdGraphData, Qt::LeftButton);
            shown = &GraphWindow::instance();
        } else if (opened == "print") {
            EditorWindow& editor = EditorWindow::instance();
            ModalScript script([&](FormBase& dialog) {
                QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&dialog));
                shown = &dialog;
                dialog.close();
            });
            editor.mnuItemImprimer->trigger();
            QCOMPARE(script.count(), 1);
        } else {
            EditorWindow& editor = EditorWindow::instance();
            QAction* entry = opened == "search"       ? editor.mnuItemRechercher
                             : opened == "replace"    ? editor.mnuItemRemplacer
                             : opened == "go to line" ? editor.mnuItemGoToLine
                                                      : editor.mnuItemChoisirUnePolice;
            entry->trigger();
            QTRY_VERIFY(QApplication::activeWindow() && QApplication::activeWindow() != &main);
            shown = qobject_cast<FormBase*>(QApplication::activeWindow());
            QVERIFY(shown);
        }
        if (shown && shown->isMdiChild()) {
            QCOMPARE(area->activeSubWindow(), shown->subWindow());
            shown->frame()->close(); // its close box
        } else if (shown && shown->Visible()) {
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(shown.data()));
            // It belongs to the main window, which the desktop keeps below it.
            QCOMPARE(shown->windowHandle()->transientParent(), main.windowHandle());
            shown->close(); // its close box
        }
        QVERIFY(boxes.allShown());
        QVERIFY(shown.isNull() || !shown->Visible());
        // At once and once the closed window is gone, the one it was opened
        // from is the active window, in front of the others.
        for (int turn = 0; turn < 2; ++turn) {
            QCOMPARE(area->activeSubWindow(), source->subWindow());
            QCOMPARE(area->subWindowList(QMdiArea::StackingOrder).constLast(), source->subWindow());
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&main));
            QVERIFY(source->isAncestorOf(QApplication::focusWidget()));
            calvorin::test::waitForEventLoopTurns();
        }
    }

    // What a window puts into the editor prints there, as it stands: the
    // overview's own road (Tables > Multiplication, "Éditer", the editor's
    // "&Imprimer") and every other writer's. The print entries stay offered
    // after "Enregistrer sous" and "Enregistrer".
    void textPutIntoTheEditorPrints_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("printed"); // what the window wrote (read back without its blanks)
        QTest::newRow("the multiplication table") << "tables" << "9 x 9 = 81";
        QTest::newRow("the normal test's results") << "normal test" << "Résultats du test normal:";
        QTest::newRow("the advanced test's results") << "advanced test" << "Résultats du test avancé:";
        QTest::newRow("the teacher's test's results") << "teacher's test" << "Résultats du test du Prof. :";
        QTest::newRow("a sheet of s'Exercer") << "exercise runner" << "Effectuez les additions suivantes:";
        QTest::newRow("the calculator's session report") << "calculator" << "12 + 7";
        QTest::newRow("the scientific calculator's data") << "scientific calculator" << "1\t3\r\n2\t5"; // x and y, row by row
        QTest::newRow("a teacher's sheet shown") << "test preparation" << "7 + 5";
        QTest::newRow("the read-me") << "read-me" << "Calvorin";
    }
    void textPutIntoTheEditorPrints()
    {
        QFETCH(QString, from);
        QFETCH(QString, printed);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString pdf = folder.filePath(QStringLiteral("page.pdf"));
        printtest::printToPdf(pdf);
        MainWindow& main = shownWithASheet();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        ScriptedDialogs boxes;
        writeIntoTheEditor(main, from);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(boxes.allShown());
        EditorWindow& editor = EditorWindow::instance();
        QVERIFY(editor.Visible());
        // pdftotext gives the blanks of a proportional font only roughly.
        const auto bare = [](QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); };
        QVERIFY2(bare(documentText()).contains(bare(printed)), qPrintable(documentText()));
        // The menu's entries; the toolbar's buttons where the writer's commands
        // show them (the read-me and the calculator's data show none: a
        // hidden button counts as disabled).
        const auto offered = [&editor](const char* when) {
            for (const char* entry : {"mnuItemImprimer", "mnuView", "Toolbar1(4)", "Toolbar1(5)"}) {
                QAction* a = action(editor, QLatin1String(entry));
                const bool button = QLatin1String(entry).startsWith(QLatin1String("Toolbar1"));
                if (!a->isEnabled() && (!button || a->isVisible()))
                    return QStringLiteral("%1 not offered %2").arg(QLatin1String(entry), QLatin1String(when));
            }
            return QString();
        };
        QVERIFY2(offered("").isEmpty(), qPrintable(offered("")));
        // "&Imprimer", and OK in the print dialog: the text is on the page.
        const auto print = [&editor, &pdf] {
            QFile::remove(pdf);
            ModalScript script([](FormBase& dialog) {
                QTest::mouseClick(control<QPushButton>(dialog, QStringLiteral("cmdOK")), Qt::LeftButton);
            });
            editor.mnuItemImprimer->trigger();
            QCOMPARE(script.count(), 1);
        };
        print();
        QVERIFY2(bare(printtest::pdfPages(pdf).join(QString())).contains(bare(printed)),
                 qPrintable(printtest::pdfPages(pdf).join(QString())));

        // Saved under a name, then again: the print entries stay, and the
        // page's header names the file.
        SharedState::WorkDirectory = calvorin::test::home() + QLatin1Char('/');
        const QString saved = calvorin::test::home() + QStringLiteral("/rapport.txt");
        boxes.expectSaveFile(saved);
        // Where the writer leaves "Enregistrer sous" as it was (the read-me,
        // the calculator's data), "Enregistrer" of the untitled text asks
        // for the name.
        (editor.mnuItemEnregistrerSous->isEnabled() ? editor.mnuItemEnregistrerSous : editor.mnuItemEnregistrer)
            ->trigger();
        QVERIFY(boxes.allShown());
        QVERIFY(QFileInfo::exists(saved));
        QVERIFY2(offered("after Enregistrer sous").isEmpty(), qPrintable(offered("after Enregistrer sous")));
        editor.TxtFichier->moveCursor(QTextCursor::End);
        editor.TxtFichier->setFocus();
        QTest::keyClicks(editor.TxtFichier, QStringLiteral("Vu."));
        editor.mnuItemEnregistrer->trigger();
        QVERIFY(boxes.allShown());
        QVERIFY(calvorin::test::fileBytes(saved).contains("Vu."));
        QVERIFY2(offered("after Enregistrer").isEmpty(), qPrintable(offered("after Enregistrer")));
        print();
        const QString page = printtest::pdfPages(pdf).value(0).simplified();
        QVERIFY2(page.startsWith(QStringLiteral("Fichier: ") + saved), qPrintable(page));
        QVERIFY(bare(page).contains(bare(printed)));
    }

    // Every window that writes into the editor brings it forward: the editor
    // the user minimised (its window's own minimise, through the area) comes
    // back on screen, maximised again when it was, in front and active.
    void minimisedEditorComesBackForEveryWriter_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("maximised"); // maximised before it was minimised
        QTest::newRow("the tables' Éditer") << "tables" << false;
        QTest::newRow("the tables' Éditer, the editor maximised before") << "tables" << true;
        QTest::newRow("the normal test's results") << "normal test" << false;
        QTest::newRow("the advanced test's results") << "advanced test" << false;
        QTest::newRow("the teacher's test's results") << "teacher's test" << true;
        QTest::newRow("a sheet of s'Exercer") << "exercise runner" << false;
        QTest::newRow("the calculator's Éditer") << "calculator" << false;
        QTest::newRow("the calculator's Éditer, the editor maximised before") << "calculator" << true;
        QTest::newRow("a calculation, Afficher automatiquement l'Éditeur ticked") << "ticked" << false;
        QTest::newRow("a work session's header") << "session" << false;
        QTest::newRow("the scientific calculator's data") << "scientific calculator" << false;
        QTest::newRow("a teacher's sheet shown") << "test preparation" << true;
        QTest::newRow("the read-me") << "read-me" << false;
    }
    void minimisedEditorComesBackForEveryWriter()
    {
        QFETCH(QString, from);
        QFETCH(bool, maximised);
        MainWindow& main = shownWithASheet();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QMdiArea* area = main.mdiArea();
        // The editor shown, then minimised by the user through its window.
        main.mnuFenetreEditeur->trigger();
        EditorWindow& editor = EditorWindow::instance();
        QMdiSubWindow* frame = editor.subWindow();
        QVERIFY(frame);
        if (maximised) {
            frame->showMaximized();
            QVERIFY(frame->isMaximized());
        }
        frame->showMinimized();
        QVERIFY(frame->isMinimized());
        OperationWindow& calc = OperationWindow::instance();
        ScriptedDialogs boxes;
        writeIntoTheEditor(main, from);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(boxes.allShown());
        QVERIFY(!documentText().isEmpty());
        QVERIFY(!frame->isMinimized());
        QVERIFY(editor.Visible());
        QCOMPARE(frame->isMaximized(), maximised);
        if (from == "ticked") {
            // The calculator keeps the focus for the next answer, the editor
            // shown below the viewer.
            QCOMPARE(area->activeSubWindow(), calc.subWindow());
            return;
        }
        QCOMPARE(area->activeSubWindow(), frame);
        QCOMPARE(area->subWindowList(QMdiArea::StackingOrder).constLast(), frame);
    }

    void viewerOpenedEmptyThenFilled()
    {
        // Opened from the main window, the viewer is empty; the calculator's
        // "Visualiser" then lays its operation out in the same window.
        MainWindow& main = teacher();
        OperationWindow& calc = OperationWindow::instance();
        calculate(QStringLiteral("25"), QStringLiteral("17"), QStringLiteral("42"));
        main.mnuItemVisualisateur->trigger();
        ViewerWindow& viewer = ViewerWindow::instance();
        QVERIFY(viewer.Visible());
        QVERIFY(!main.mnuItemVisualisateur->isEnabled());
        QVERIFY(!viewer.lblEgal->isVisibleTo(&viewer));
        auto shownCells = [&viewer] {
            int n = 0;
            for (QLabel* cell : viewer.txtCellule)
                n += cell->isVisibleTo(&viewer);
            return n;
        };
        QCOMPARE(shownCells(), 0);
        calc.Commande4->click();
        QVERIFY(viewer.lblEgal->isVisibleTo(&viewer));
        QVERIFY(shownCells() >= 6); // two operands and the result, two figures each
        QCOMPARE(viewer.Texte10->text(), QStringLiteral("42"));
        // Its "Fermer" gives the menu entry back.
        viewer.Commande1->click();
        QVERIFY(!ViewerWindow::isLoaded());
        QVERIFY(main.mnuItemVisualisateur->isEnabled());
    }

    void workSessionHeadsTheLog()
    {
        // A work session begun after two calculations: its header, then the
        // calculations counted from 1 again, and a report of the session only.
        teacher();
        OperationWindow& calc = OperationWindow::instance();
        calculate(QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("5"));
        calculate(QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("7"));
        ModalScript session([](FormBase& form) {
            auto& dialog = static_cast<WorkSessionDialog&>(form);
            dialog.optTravail[1]->click();
            dialog.txtGrpCoordonnees[0]->setText(QStringLiteral("Curie"));
            dialog.cmdOK->click();
        });
        calc.cmdSession->click();
        QCOMPARE(session.count(), 1);
        QVERIFY(EditorWindow::instance().Visible());
        calculate(QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("8"));
        calc.Commande2->click();
        const QString text = documentText();
        const int header = text.indexOf(QStringLiteral("  Travail: Quiz\n"));
        QVERIFY(header > 0);
        QVERIFY(text.indexOf(QStringLiteral("  Nom:  Curie\n")) > header);
        QVERIFY(text.indexOf(QStringLiteral("  Opération:     (1)   \t4 + 4 = 8\n")) > header);
        QVERIFY(text.endsWith(QStringLiteral("  Vous avez effectué: \t1  opération(s).\n  Vous avez réussi: \t1  "
                                             "opération(s).\n  Votre note actuelle est: \t100%.\n\n\n")));
    }

    void readMeAsksBeforeReplacingTheLog_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("Annuler: the log stays, no read-me") << int(MsgBox::Cancel);
        QTest::newRow("Non: the read-me takes its place") << int(MsgBox::No);
    }
    void readMeAsksBeforeReplacingTheLog()
    {
        // The calculator's log is the pupil's work: the read-me asks before it
        // takes the document.
        QFETCH(int, answer);
        MainWindow& main = teacher();
        calculate(QStringLiteral("6"), QStringLiteral("3"), QStringLiteral("9"));
        const QString log = documentText();
        ScriptedDialogs boxes;
        boxes.expect(0, QStringLiteral("Voulez-vous enregistrer le nouveau fichier avant de le fermer ?"), answer);
        main.mnuItemLisezMoi->trigger();
        QVERIFY(boxes.allShown());
        if (answer == MsgBox::Cancel) {
            QCOMPARE(documentText(), log);
            return;
        }
        QVERIFY(!documentText().contains(QStringLiteral("6 + 3 = 9")));
        QVERIFY(EditorWindow::instance().Visible());
        // The read-me alone needs no question.
        QVERIFY(!EditorWindow::instance().NeedsSaveQuestion());
    }

    void editorSwitchedOffIsNeverShown_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("the main menu's Éditeur") << "menu";
        QTest::newRow("the toolbar's Éditer") << "toolbar";
        QTest::newRow("the calculator's Éditer") << "Éditer";
        QTest::newRow("Afficher automatiquement l'Éditeur, ticked before") << "ticked";
        QTest::newRow("a work session's header") << "session";
        QTest::newRow("the tables' Éditer") << "tables";
        QTest::newRow("the exercise runner's Éditer") << "runner";
        QTest::newRow("the normal test's results") << "test";
        QTest::newRow("the read-me") << "read-me";
        QTest::newRow("the editor closed after a writer loaded it") << "closed";
        QTest::newRow("quitting, Annuler at the editor's question") << "quit";
    }
    void editorSwitchedOffIsNeverShown()
    {
        // The teacher switches the editor off in the work options: no path
        // shows it; what the windows write waits in the document, hidden.
        QFETCH(QString, path);
        MainWindow& main = teacher();
        OperationWindow& calc = OperationWindow::instance();
        calc.chkDisplayEditor->setChecked(true);
        ModalScript options([](FormBase& form) {
            auto& w = static_cast<OptionsWindow&>(form);
            w.chk[1]->setChecked(true);
            w.cmdOK->click();
        });
        main.mnuItemOptions->trigger();
        QCOMPARE(options.count(), 1);
        QVERIFY(!SharedState::User_Editor);
        QVERIFY(!calc.Commande2->isEnabled());
        QVERIFY(!calc.chkDisplayEditor->isEnabled());
        auto editorShown = [] { return EditorWindow::isLoaded() && EditorWindow::instance().Visible(); };

        if (path == QStringLiteral("menu")) {
            main.mnuFenetreEditeur->trigger();
        } else if (path == QStringLiteral("toolbar")) {
            main.Button(5)->trigger();
        } else if (path == QStringLiteral("Éditer")) {
            QTest::mouseClick(calc.Commande2, Qt::LeftButton);
        } else if (path == QStringLiteral("ticked")) {
            calculate(QStringLiteral("6"), QStringLiteral("3"), QStringLiteral("9"));
            QVERIFY(documentText().contains(QStringLiteral("\t6 + 3 = 9\n")));
        } else if (path == QStringLiteral("session")) {
            ModalScript session([](FormBase& form) {
                auto& dialog = static_cast<WorkSessionDialog&>(form);
                dialog.txtGrpCoordonnees[0]->setText(QStringLiteral("Curie"));
                dialog.cmdOK->click();
            });
            calc.cmdSession->click();
            QCOMPARE(session.count(), 1);
            QVERIFY(documentText().contains(QStringLiteral("  Nom:  Curie\n")));
        } else if (path == QStringLiteral("tables")) {
            main.Button(10)->trigger();
            QTest::mouseClick(TablesWindow::instance().cmdEditer, Qt::LeftButton);
            QVERIFY(documentText().contains(QStringLiteral("TABLE DE MULTIPLICATION")));
        } else if (path == QStringLiteral("runner")) {
            main.mnuItemExerciceur->trigger();
            QTest::mouseClick(ExerciseRunnerWindow::instance().cmdOuvrirFichierExercice, Qt::LeftButton);
            QVERIFY(!documentText().isEmpty());
        } else if (path == QStringLiteral("test")) {
            main.mnuItemTestNormal->trigger();
            NormalTestWindow& test = NormalTestWindow::instance();
            test.cmdTerminer_Click();
            QTest::mouseClick(test.cmdEditerResultats, Qt::LeftButton);
            QVERIFY(!documentText().isEmpty());
        } else if (path == QStringLiteral("read-me")) {
            main.mnuItemLisezMoi->trigger();
            QVERIFY(!documentText().isEmpty());
        } else if (path == QStringLiteral("closed")) {
            calculate(QStringLiteral("6"), QStringLiteral("3"), QStringLiteral("9"));
            QVERIFY(EditorWindow::isLoaded());
            ScriptedDialogs boxes;
            boxes.expect(MsgBox::Question, kQuitQuestion, MsgBox::No, QStringLiteral("Éditeur"));
            QVERIFY(EditorWindow::unload());
            QVERIFY(boxes.allShown());
        } else if (path == QStringLiteral("quit")) {
            calculate(QStringLiteral("6"), QStringLiteral("3"), QStringLiteral("9"));
            ScriptedDialogs boxes;
            boxes.expect(MsgBox::Question, kQuitQuestion, MsgBox::Cancel, QStringLiteral("Éditeur"));
            main.mnuFenetreQuitter->trigger();
            QVERIFY(boxes.allShown());
            QCOMPARE(m_ended, 0);
            QVERIFY(OperationWindow::instance().Visible());
        }
        QVERIFY(!editorShown());
        QVERIFY(!main.mnuFenetreEditeur->isEnabled());
        QVERIFY(!main.Button(5)->isEnabled());
        QVERIFY(!calc.Commande2->isEnabled());
        // The "&Fenêtres" list names no editor either.
        for (QMdiSubWindow* sub : main.findChild<QMdiArea*>()->subWindowList(QMdiArea::StackingOrder))
            QVERIFY(sub->objectName() != QStringLiteral("Feuille2_frame") || !sub->isVisible());
    }

    void quittingProtectsTheLog_data()
    {
        // The log shown with the session report, or left in the hidden editor;
        // the editor's own question kept the document (Cancel, or Yes and then
        // the file dialog cancelled).
        QTest::addColumn<bool>("report");
        QTest::addColumn<int>("answer");
        QTest::newRow("report shown, Cancel") << true << int(MsgBox::Cancel);
        QTest::newRow("report shown, Yes, no file chosen") << true << int(MsgBox::Yes);
        QTest::newRow("log in the hidden editor, Cancel") << false << int(MsgBox::Cancel);
    }
    void quittingProtectsTheLog()
    {
        QFETCH(bool, report);
        QFETCH(int, answer);
        MainWindow& main = teacher();
        OperationWindow& calc = OperationWindow::instance();
        calculate(QStringLiteral("12"), QStringLiteral("7"), QStringLiteral("19"));
        if (report)
            calc.Commande2->click();
        const QString before = documentText();
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Question, kQuitQuestion, answer, QStringLiteral("Éditeur"));
        if (answer == MsgBox::Yes)
            boxes.expectSaveFile(QString());
        main.mnuFenetreQuitter->trigger();
        QVERIFY(boxes.allShown());
        // Nothing closed: the program goes on where the user was.
        QCOMPARE(m_ended, 0);
        QVERIFY(MainWindow::isLoaded());
        QVERIFY(OperationWindow::isLoaded() && OperationWindow::instance().Visible());
        QVERIFY(!main.mnuFenetreCalculateur->isEnabled());
        QCOMPARE(documentText(), before);
        // The document to save is in sight, as if opened from the menu.
        QVERIFY(EditorWindow::instance().Visible());
        QVERIFY(!main.mnuFenetreEditeur->isEnabled());

        // Answering No ends the program.
        ScriptedDialogs again;
        again.expect(MsgBox::Question, kQuitQuestion, MsgBox::No, QStringLiteral("Éditeur"));
        main.mnuFenetreQuitter->trigger();
        QVERIFY(again.allShown());
        QCOMPARE(m_ended, 1);
    }

    void quitQuestionOfAnOpenFile_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("Cancel") << int(MsgBox::Cancel);
        QTest::newRow("No, then the editor's Cancel") << int(MsgBox::No);
    }
    void quitQuestionOfAnOpenFile()
    {
        // A document of the user's own, changed: the main window asks first,
        // then the editor; either refusal keeps the calculator and the text.
        QFETCH(int, answer);
        MainWindow& main = teacher();
        main.mnuFenetreEditeur->trigger();
        EditorWindow& editor = EditorWindow::instance();
        editor.TxtFichier->setText(QStringLiteral("Mes notes"));
        SharedState::FichierOuvert = true;
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Question, kQuitQuestion, answer, QStringLiteral("Calvorin"));
        if (answer == MsgBox::No)
            boxes.expect(MsgBox::Question, kQuitQuestion, MsgBox::Cancel, QStringLiteral("Éditeur"));
        main.mnuFenetreQuitter->trigger();
        QVERIFY(boxes.allShown());
        QCOMPARE(m_ended, 0);
        QVERIFY(OperationWindow::isLoaded() && OperationWindow::instance().Visible());
        QVERIFY(editor.Visible());
        QCOMPARE(editor.TxtFichier->Text(), QStringLiteral("Mes notes"));
    }

    void refusedInputLogsNothing()
    {
        teacher();
        OperationWindow& calc = OperationWindow::instance();
        // Letters typed in an operand never reach the box.
        calc.Texte1->clear();
        calc.Texte1->setFocus();
        QTest::keyClicks(calc.Texte1, QStringLiteral("a1b"));
        QCOMPARE(calc.Texte1->text(), QStringLiteral("1"));
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Information, QStringLiteral("Le premier nombre et le deuxième nombre doivent être des nombres."));
        calculate(QStringLiteral("1-2"), QStringLiteral("7"), QStringLiteral("5"));
        QVERIFY(boxes.allShown());
        QCOMPARE(SharedState::NbOperationsEffectuees, 0);
        QVERIFY(!EditorWindow::isLoaded() || documentText().isEmpty());
        QVERIFY(!calc.Commande4->isEnabled());
    }
};

CALVORIN_TEST_MAIN(tst_ProgramFlow)
#include "tst_program_flow.moc"
