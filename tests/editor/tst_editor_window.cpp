// The editor window: its first state, its file commands and every save
// question, driven through its menu entries and toolbar buttons.
#include "support/harness.h"
#include "support/special_files.h"
#include "support/act_at_step.h"
#include "support/other_user.h"
#include "platform/keyboard_locks.h"

#include "editor/editor_text_box.h"
#include "editor/editor_window.h"
#include "editor/text_document_file.h"
#include "platform/registry.h"
#include "core/vb.h"
#include "core/shared_procedures.h"
#include "editor/editor_commands.h"
#include "editor/document.h"
#include "editor/find_dialog.h"
#include "editor/replace_dialog.h"
#include "core/shared_state.h"
#include "operation_calculator/operation_log.h"
#include "operation_calculator/logic/session_texts.h"
#include "exercises_tests/logic/test_reports.h"
#include "tables_rules/logic/table_texts.h"
#include "print_support.h"
#include "tabbed_documents.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QDir>
#include <QTemporaryDir>
#include <cmath>
#include <QFontMetricsF>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QSet>
#include <QTextLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <sys/stat.h>
#include <unistd.h>

using calvorin::test::fileBytes;

namespace {

QString writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = calvorin::test::home() + QLatin1Char('/') + name;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

QString panel(EditorWindow& w, int i)
{
    return control<QLabel>(w, QStringLiteral("stBar(%1)").arg(i))->text();
}

// Opens a file through "&Ouvrir" on a window with nothing to save.
void openThroughMenu(EditorWindow& w, const QString& path)
{
    ScriptedDialogs boxes;
    boxes.expectOpenFile(path);
    action(w, QStringLiteral("mnuItemOuvrir"))->trigger();
    QVERIFY(boxes.allShown());
}

} // namespace

Q_DECLARE_METATYPE(calvorin::test::NoFile)

class tst_EditorWindow : public QObject {
    Q_OBJECT
private slots:
    void init();

    void freshWindow();
    void unreadableSettingsToldOnce();
    void caretPanelFollowsTyping();
    void lockPanelsFollowTheKeyboard();
    void newDocumentShowsTheEditingCommands();
    void closeHidesTheEditingCommands();
    void followsTheDocumentsWriters_data();
    void followsTheDocumentsWriters();
    void openReadsTheFile();
    void openAsksOnlyForExistingFiles();
    void openOfAMissingFileKeepsTheDocument();
    void tooLargeFileIsRefusedWhole_data();
    void tooLargeFileIsRefusedWhole();
    void fileRights_data();
    void fileRights();
    void pupilCannotOpenTheSolutions_data();
    void pupilCannotOpenTheSolutions();
    void openCancelledAtTheQuestionDoesNothing();
    void saveRefusedPastWhatTheOpeningTakes_data();
    void saveRefusedPastWhatTheOpeningTakes();
    void openedFileSavesAgain_data();
    void openedFileSavesAgain();
    void everySavePathRefusesPastTheLimit_data();
    void everySavePathRefusesPastTheLimit();
    void ctrlSSavesAnUntitledDocumentWithText_data();
    void ctrlSSavesAnUntitledDocumentWithText();
    void saveWritesTheTextThenALineEnd();
    void savedBytesFollowTheRule_data();
    void savedBytesFollowTheRule();
    void saveOfAnUntitledDocumentAsksForAName();
    void newDocumentIsNotSavedOverTheOldFile();
    void fileQuestions_data();
    void fileQuestions();
    void readMeNeedsNoQuestion();
    void closeOfADeletedFileAsksForANewFile();
    void saveAfterTheFileFolderChanged_data();
    void saveAfterTheFileFolderChanged();
    void saveWhenAPipeTookTheFilesPlace_data();
    void saveWhenAPipeTookTheFilesPlace();
    void openOfAnEmptyFile();
    void closingClearsTheSessionCounters();
    void statusSummary();
    void printOpensThePrintDialogOnlyForText();
    void printOfferedWhileTheDocumentHoldsText_data();
    void printOfferedWhileTheDocumentHoldsText();
    void printOfferedAfterThePreviewOfAWritersBlock();
    void previewMenuSwapsWithTheEditorMenus();
    void closingAsksWhenTheLengthDiffersFromTheLastSave();

    void stylesFromTheMenu();
    void toolbarStyleButtons();
    void sizesAndFontNames();
    void caseChange();
    void editMenuFollowsTheSelection();
    void pasteMakesNoLineLongerThanShown_data();
    void pasteMakesNoLineLongerThanShown();
    void pasteExerciseNeedsAnOpenDocument();
    void editsMakeNoLineLongerThanShown_data();
    void editsMakeNoLineLongerThanShown();
    void keyHeldAtTheLimitSaysItOnce();
    void dropMakesNoLineLongerThanShown();
    void saveRefusesALineLongerThanShown();
    void shiftEnterBreaksTheLine();
    void tabbedDocumentsLineUp_data();
    void tabbedDocumentsLineUp();
    void tabbedDocumentsStopAlikeOnScreenAndPaper_data();
    void tabbedDocumentsStopAlikeOnScreenAndPaper();
    void loneTabLeavesABlankBeforeTheNextText_data();
    void loneTabLeavesABlankBeforeTheNextText();
    void roomBeforeATabFollowsEditsAndUndo();
    void roomBeforeATabLeavesTextHistoryAndFileAlone();
    void roomBeforeATabHoldsWhereverTheLineIsDrawn_data();
    void roomBeforeATabHoldsWhereverTheLineIsDrawn();
    void roomGivenFarAwayLeavesAKeyItsOwnLine();
    void coloursAreStoredAndReloaded_data();
    void coloursAreStoredAndReloaded();
    void cancelledColourChangesNothing();
    void storedColourShowsAtLoad();
};

void tst_EditorWindow::init()
{
    calvorin::test::freshProgram();
}

void tst_EditorWindow::freshWindow()
{
    EditorWindow& w = EditorWindow::instance();
    QCOMPARE(w.Caption(), QStringLiteral("Éditeur"));
    QVERIFY(w.TxtFichier->isEnabled());
    QCOMPARE(w.TxtFichier->Text(), QString());
    QCOMPARE(w.TxtFichier->FontName(), QStringLiteral("Arial"));
    QCOMPARE(w.TxtFichier->FontSize(), 10.0);
    QVERIFY(!w.TxtFichier->FontBold());
    QVERIFY(w.TxtFichier->lineWrapMode() == QPlainTextEdit::NoWrap);
    QVERIFY(action(w, QStringLiteral("mnuItemArial"))->isChecked());
    QVERIFY(!action(w, QStringLiteral("mnuItemTimes"))->isChecked());
    QVERIFY(action(w, QStringLiteral("mnuApparenceText(0)"))->isChecked());
    QVERIFY(action(w, QStringLiteral("mnuTaille(4)"))->isChecked());
    QCOMPARE(action(w, QStringLiteral("mnuTaille(4)"))->text(), QStringLiteral("10"));
    for (const char* menu : {"mnuItemFichier", "mnuAide"})
        QVERIFY2(action(w, QLatin1String(menu))->isVisible(), menu);
    for (const char* menu : {"mnuItemEdition", "mnuItemPolice", "mnuItemCouleur", "mnuViewFichier"})
        QVERIFY2(!action(w, QLatin1String(menu))->isVisible(), menu);
    for (const char* item : {"mnuItemFermer", "mnuItemEnregistrer", "mnuItemEnregistrerSous", "mnuView",
                             "mnuItemImprimer", "mnuItemBarreEtat"})
        QVERIFY2(!action(w, QLatin1String(item))->isEnabled(), item);
    QVERIFY(action(w, QStringLiteral("mnuItemNouveau"))->isEnabled());
    QVERIFY(action(w, QStringLiteral("mnuItemOuvrir"))->isEnabled());
    QVERIFY(!action(w, QStringLiteral("mnuItemRechercherSuivant"))->isEnabled());
    for (int i = 1; i <= 14; ++i)
        QCOMPARE(action(w, QStringLiteral("Toolbar1(%1)").arg(i))->isVisible(), i <= 2);
    QCOMPARE(action(w, QStringLiteral("Toolbar1(1)"))->toolTip(), QStringLiteral("Nouveau fichier"));
    QCOMPARE(action(w, QStringLiteral("Toolbar1(14)"))->toolTip(), QStringLiteral("Souligné"));
    QCOMPARE(control<QLabel>(w, QStringLiteral("stBar(6)"))->toolTip(), QStringLiteral("Ligne Colonne"));
    QCOMPARE(panel(w, 6), QStringLiteral("Ln:1 Col:1"));
    QVERIFY(!SharedState::FichierOuvert);
    QVERIFY(!w.TxtFichier->DataChanged());
    QCOMPARE(w.NbPages, 1);
}

// The editor reads its two colours as it opens: a settings file that cannot
// be read is told once, not once for each colour.
void tst_EditorWindow::unreadableSettingsToldOnce()
{
    QVERIFY(platform::WriteRegValues({{HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("TextColor"), QStringLiteral("0")}})
            == ERROR_SUCCESS);
    QFile store(platform::RegistryFile());
    QVERIFY(store.setPermissions(QFileDevice::WriteOwner)); // its owner may not read it
    platform::ResetRegistry();
    ScriptedDialogs boxes;
    boxes.expect(MsgBox::Exclamation, QStringLiteral("Accès refusé à la base de registre ")
                                          + QDir::toNativeSeparators(platform::RegistryFile())
                                          + QStringLiteral(". \rVérifiez avec votre administrateur.\rCalvorin "
                                                           "continue avec les options par défaut."));
    EditorWindow& w = EditorWindow::instance();
    QVERIFY(boxes.allShown());
    QCOMPARE(w.TxtFichier->palette().color(QPalette::Base), QColor(255, 255, 255));
    QVERIFY(store.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
}

void tst_EditorWindow::caretPanelFollowsTyping()
{
    EditorWindow& w = EditorWindow::instance();
    w.Show();
    QTest::keyClicks(w.TxtFichier, QStringLiteral("ab"));
    QCOMPARE(panel(w, 6), QStringLiteral("Ln:1 Col:3"));
    QTest::keyClick(w.TxtFichier, Qt::Key_Return);
    QTest::keyClicks(w.TxtFichier, QStringLiteral("c"));
    QCOMPARE(panel(w, 6), QStringLiteral("Ln:2 Col:2"));
    QCOMPARE(w.TxtFichier->Text(), QStringLiteral("ab\r\nc"));
    QCOMPARE(w.TxtFichier->SelStart(), 5);
    QVERIFY(w.TxtFichier->DataChanged());
}

void tst_EditorWindow::lockPanelsFollowTheKeyboard()
{
    std::optional<platform::KeyboardLocks> states; // not known, as offscreen
    platform::SetLockReader([&states] { return states; });
    struct Restore {
        ~Restore() { platform::SetLockReader({}); }
    } restore;
    EditorWindow& w = EditorWindow::instance();
    w.Show();
    QLabel* caps = control<QLabel>(w, QStringLiteral("stBar(7)"));
    QLabel* num = control<QLabel>(w, QStringLiteral("stBar(8)"));
    QCOMPARE(caps->text(), QStringLiteral("MAJ"));
    QCOMPARE(num->text(), QStringLiteral("NUM"));
    QVERIFY(!caps->isEnabled());
    QVERIFY(!num->isEnabled());

    // Caps Lock pressed while typing: the key press reads the states again.
    states = platform::KeyboardLocks{true, false};
    QTest::keyClick(w.TxtFichier, Qt::Key_CapsLock);
    QVERIFY(caps->isEnabled());
    QVERIFY(!num->isEnabled());

    // Both changed in another program: read when the program gets the focus.
    states = platform::KeyboardLocks{false, true};
    QVERIFY(caps->isEnabled());
    QEvent activate(QEvent::ApplicationActivate);
    QCoreApplication::sendEvent(qApp, &activate);
    QVERIFY(!caps->isEnabled());
    QVERIFY(num->isEnabled());

    // No longer known: both greyed again at the next key.
    states.reset();
    QTest::keyClicks(w.TxtFichier, QStringLiteral("a"));
    QVERIFY(!caps->isEnabled());
    QVERIFY(!num->isEnabled());
}

void tst_EditorWindow::newDocumentShowsTheEditingCommands()
{
    EditorWindow& w = EditorWindow::instance();
    action(w, QStringLiteral("Toolbar1(1)"))->trigger();
    QCOMPARE(w.Caption(), QStringLiteral("Éditeur [Sans Titre]"));
    QVERIFY(SharedState::FichierOuvert);
    QVERIFY(!SharedState::FichierEnregistre);
    for (const char* menu : {"mnuItemEdition", "mnuItemPolice", "mnuItemCouleur"})
        QVERIFY2(action(w, QLatin1String(menu))->isVisible(), menu);
    for (int i = 1; i <= 14; ++i)
        QVERIFY(action(w, QStringLiteral("Toolbar1(%1)").arg(i))->isVisible());
    for (int i = 3; i <= 5; ++i)
        QVERIFY(action(w, QStringLiteral("Toolbar1(%1)").arg(i))->isEnabled());
    QVERIFY(action(w, QStringLiteral("mnuItemEnregistrerSous"))->isEnabled());
    QVERIFY(!action(w, QStringLiteral("mnuItemEnregistrer"))->isEnabled());
    QVERIFY(action(w, QStringLiteral("mnuItemFermer"))->isEnabled());
    QVERIFY(action(w, QStringLiteral("mnuItemImprimer"))->isEnabled());
    QVERIFY(action(w, QStringLiteral("mnuView"))->isEnabled());
    QVERIFY(action(w, QStringLiteral("mnuItemBarreEtat"))->isEnabled());
    // The edit shortcuts live only while their menu shows.
    QCOMPARE(action(w, QStringLiteral("mnuItemRechercher"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));
}

void tst_EditorWindow::closeHidesTheEditingCommands()
{
    EditorWindow& w = EditorWindow::instance();
    w.NewFile();
    action(w, QStringLiteral("mnuItemFermer"))->trigger();
    QCOMPARE(w.Caption(), QStringLiteral("Éditeur"));
    QVERIFY(!w.TxtFichier->isEnabled());
    QVERIFY(!SharedState::FichierOuvert);
    QVERIFY(!action(w, QStringLiteral("mnuItemEdition"))->isVisible());
    QVERIFY(!action(w, QStringLiteral("Toolbar1(7)"))->isVisible());
    QVERIFY(action(w, QStringLiteral("mnuItemRechercher"))->shortcut().isEmpty());
    for (const char* item : {"mnuItemFermer", "mnuItemEnregistrer", "mnuItemEnregistrerSous", "mnuView",
                             "mnuItemImprimer", "mnuItemBarreEtat"})
        QVERIFY2(!action(w, QLatin1String(item))->isEnabled(), item);
    // A writer enables the box again and asks for the commands.
    w.TxtFichier->setEnabled(true);
    ShowEditorCommands();
    QVERIFY(action(w, QStringLiteral("mnuItemPolice"))->isVisible());
    QVERIFY(action(w, QStringLiteral("Toolbar1(14)"))->isVisible());
}

void tst_EditorWindow::followsTheDocumentsWriters_data()
{
    QTest::addColumn<bool>("fileOpen");
    QTest::newRow("untitled: a new file only") << false;
    QTest::newRow("a file open: saved into it") << true;
}

// A window writes after "Fermer": the editor, not the writer, makes the text
// readable and sets the commands the writer offers.
void tst_EditorWindow::followsTheDocumentsWriters()
{
    QFETCH(bool, fileOpen);
    EditorWindow& w = EditorWindow::instance();
    w.NewFile();
    action(w, QStringLiteral("mnuItemFermer"))->trigger();
    QVERIFY(!w.TxtFichier->isEnabled());
    if (fileOpen)
        openThroughMenu(w, writeFile(QStringLiteral("classe.txt"), "CM1\r\n"));
    Document& doc = Document::instance();
    QVERIFY(doc.append(QStringLiteral("  Travail: Examen\r\n")));
    QVERIFY(w.TxtFichier->isEnabled());
    QVERIFY(action(w, QStringLiteral("mnuItemEnregistrerSous"))->isEnabled());
    QVERIFY(action(w, QStringLiteral("mnuItemEdition"))->isVisible());
    QVERIFY(!SharedState::FichierEnregistre);
    doc.offerCommands({.save = doc.isOpen(), .close = false, .open = false});
    // The document holds text: "Enregistrer" is offered (on the untitled
    // document it asks where).
    QVERIFY(action(w, QStringLiteral("mnuItemEnregistrer"))->isEnabled());
    QVERIFY(!action(w, QStringLiteral("mnuItemFermer"))->isEnabled());
    QVERIFY(!action(w, QStringLiteral("mnuItemOuvrir"))->isEnabled());
    doc.becomeUntitledReport();
    QCOMPARE(w.Caption(), QStringLiteral("Éditeur- [Sans Titre]"));
}

void tst_EditorWindow::openReadsTheFile()
{
    const QString path = writeFile(QStringLiteral("abc.txt"), "a\r\nb\r\nc");
    SharedState::WorkDirectory = calvorin::test::home() + QLatin1Char('/');
    EditorWindow& w = EditorWindow::instance();
    ScriptedDialogs boxes;
    boxes.expectOpenFile(path);
    action(w, QStringLiteral("Toolbar1(2)"))->trigger();
    QVERIFY(boxes.allShown());
    QCOMPARE(boxes.fileRequests.constFirst().folder, SharedState::WorkDirectory);
    QCOMPARE(boxes.fileRequests.constFirst().filter,
             QStringLiteral("Fichiers Texte (*.TXT)|*.TXT|Tous les fichiers (*.*)|*.*"));
    QCOMPARE(w.TxtFichier->Text(), QStringLiteral("a\r\nb\r\nc")); // the file's last line end is not text
    QCOMPARE(SharedState::LongueurTexteEditeur, 7);
    QCOMPARE(SharedState::NomFichierEditeur, path);
    QVERIFY(SharedState::FichierOuvert);
    QVERIFY(!SharedState::FichierEnregistre);
    QVERIFY(!w.TxtFichier->DataChanged());
    QVERIFY(!w.TxtFichier->document().CanUndo());
    QCOMPARE(w.Caption(), QStringLiteral("Fichier- ") + path);
    for (const char* item : {"mnuItemFermer", "mnuItemEnregistrer", "mnuItemEnregistrerSous", "mnuView",
                             "mnuItemImprimer", "mnuItemBarreEtat"})
        QVERIFY2(action(w, QLatin1String(item))->isEnabled(), item);
    // As the first command: buttons 3 to 14 appear; a file that holds text
    // prints and previews from the toolbar as from the menu (an empty file
    // leaves buttons 4 and 5 as they were: printOfferedWhileTheDocumentHoldsText).
    QVERIFY(action(w, QStringLiteral("Toolbar1(3)"))->isEnabled());
    QVERIFY(action(w, QStringLiteral("Toolbar1(3)"))->isVisible());
    QVERIFY(action(w, QStringLiteral("Toolbar1(4)"))->isEnabled());
    QVERIFY(action(w, QStringLiteral("Toolbar1(5)"))->isEnabled());
}

void tst_EditorWindow::openAsksOnlyForExistingFiles()
{
    EditorWindow& w = EditorWindow::instance();
    ScriptedDialogs boxes;
    boxes.expectOpenFile(QString());
    action(w, QStringLiteral("mnuItemOuvrir"))->trigger();
    QVERIFY(boxes.fileRequests.constFirst().mustExist);
    // Cancelling the dialog leaves the window as it was.
    QVERIFY(w.TxtFichier->isEnabled());
    QCOMPARE(w.Caption(), QStringLiteral("Éditeur"));
}

void tst_EditorWindow::openOfAMissingFileKeepsTheDocument()
{
    EditorWindow& w = EditorWindow::instance();
    w.NewFile();
    w.TxtFichier->AppendText(QStringLiteral("à garder\r\n"));
    ScriptedDialogs boxes;
    boxes.expect(0, QStringLiteral("Voulez-vous enregistrer le nouveau fichier avant de le fermer ?"),
                 MsgBox::No);
    boxes.expectOpenFile(calvorin::test::home() + QStringLiteral("/absent.txt"));
    boxes.expect(0, QStringLiteral("Erreur: Fichier introuvable"));
    action(w, QStringLiteral("mnuItemOuvrir"))->trigger();
    QVERIFY(boxes.allShown());
    QCOMPARE(w.TxtFichier->Text(), QStringLiteral("à garder\r\n"));
    QVERIFY(w.TxtFichier->isEnabled());
    QVERIFY(w.TxtFichier->DataChanged());
    QCOMPARE(w.Caption(), QStringLiteral("Éditeur [Sans Titre]"));
}

void tst_EditorWindow::tooLargeFileIsRefusedWhole_data()
{
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<qint64>("size"); // the file's size, zeros after `start`
    const QByteArray lines = QByteArray(kMaxTextFileLines, '\n') + "x";
    QTest::newRow("one line more than the editor takes") << lines << qint64(lines.size());
    QTest::newRow("one byte more than the editor takes") << QByteArray("a\r\n") << kMaxTextFileBytes + 1;
}

// A file too large for the text box is refused before it is read whole,
// with the name of the file; the document in the editor stays as it was.
void tst_EditorWindow::tooLargeFileIsRefusedWhole()
{
    QFETCH(QByteArray, start);
    QFETCH(qint64, size);
    const QString path = writeFile(QStringLiteral("grand.txt"), start);
    QVERIFY(QFile::resize(path, size));
    EditorWindow& w = EditorWindow::instance();
    w.Show();
    w.NewFile();
    QTest::keyClicks(w.TxtFichier, QStringLiteral("a garder"));
    ScriptedDialogs boxes;
    boxes.expect(0, QStringLiteral("Voulez-vous enregistrer le nouveau fichier avant de le fermer ?"), MsgBox::No);
    boxes.expectOpenFile(path);
    boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible d'ouvrir le fichier : \rgrand.txt\r"
                                                     "Le fichier dépasse 500\u00A0000 lignes ou 4\u00A0Mo."));
    action(w, QStringLiteral("mnuItemOuvrir"))->trigger();
    QVERIFY(boxes.allShown());
    QCOMPARE(w.TxtFichier->Text(), QStringLiteral("a garder"));
    QVERIFY(w.TxtFichier->isEnabled());
    QVERIFY(w.TxtFichier->DataChanged());
    QCOMPARE(w.Caption(), QStringLiteral("Éditeur [Sans Titre]"));
    QVERIFY(SharedState::NomFichierEditeur.isEmpty());
}

void tst_EditorWindow::fileRights_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("mode 000") << 0;
    QTest::newRow("mode 0444") << 0444;
}

// The file's permission bits hold whoever runs the program, the system
// administrator too: a file its owner may not read is not opened, and one
// he may not write is not replaced, by "Enregistrer" as by "Enregistrer Sous".
void tst_EditorWindow::fileRights()
{
    QFETCH(int, mode);
    const QString path = writeFile(QStringLiteral("droits.txt"), "avant\r\n");
    const QFileDevice::Permissions readOnly =
        QFileDevice::ReadOwner | QFileDevice::ReadUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QVERIFY(QFile::setPermissions(path, mode ? readOnly : QFileDevice::Permissions()));
    EditorWindow& w = EditorWindow::instance();
    w.Show();
    if (mode) {
        openThroughMenu(w, path);
        QCOMPARE(w.TxtFichier->Text(), QStringLiteral("avant"));
        QTest::keyClicks(w.TxtFichier, QStringLiteral("x"));
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("Une erreur d'enregistrement a été rencontrée dans le fichier ")
                         + QDir::toNativeSeparators(path) + QStringLiteral(": Permission refusée"),
                     MsgBox::OK, QStringLiteral("Éditeur"));
        action(w, QStringLiteral("mnuItemEnregistrer"))->trigger();
        QVERIFY(boxes.allShown());
        QVERIFY(w.TxtFichier->DataChanged());
        QVERIFY(!SharedState::FichierEnregistre);
    } else {
        {
            ScriptedDialogs boxes;
            boxes.expectOpenFile(path);
            boxes.expect(0, QStringLiteral("Erreur: Permission refusée"));
            action(w, QStringLiteral("mnuItemOuvrir"))->trigger();
            QVERIFY(boxes.allShown());
        }
        QCOMPARE(w.TxtFichier->Text(), QString());
        QVERIFY(!SharedState::FichierOuvert);
        w.NewFile();
        QTest::keyClicks(w.TxtFichier, QStringLiteral("nouveau"));
        ScriptedDialogs boxes;
        boxes.expectSaveFile(path);
        // The dialog asks about the file there first.
        boxes.expect(MsgBox::Exclamation, QStringLiteral("droits.txt existe déjà.\rVoulez-vous le remplacer ?"),
                     MsgBox::Yes, QStringLiteral("Enregistrer sous"));
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible d'enregistrer le fichier ")
                                              + QDir::toNativeSeparators(path)
                                              + QStringLiteral(".\rErreur n°. 70\rDescription: Permission refusée"));
        action(w, QStringLiteral("mnuItemEnregistrerSous"))->trigger();
        QVERIFY(boxes.allShown());
        QCOMPARE(w.Caption(), QStringLiteral("Éditeur [Sans Titre]"));
    }
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QCOMPARE(fileBytes(path), QByteArray("avant\r\n"));
}

void tst_EditorWindow::pupilCannotOpenTheSolutions_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("folder"); // inside the data folder
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refused");
    QTest::newRow("pupil, solutions in the sheet folder") << "ELEVE" << "Fiches" << "SOL05 03 2013.TXT" << true;
    QTest::newRow("pupil, solutions in lower case") << "ELEVE" << "Fiches" << "sol05 03 2013.txt" << true;
    QTest::newRow("pupil, the exercises") << "ELEVE" << "Fiches" << "FICHE05 03 2013.TXT" << false;
    QTest::newRow("pupil, SOL file elsewhere") << "ELEVE" << "Travaux" << "SOLEIL.TXT" << false;
    QTest::newRow("teacher, solutions") << "NONE" << "Fiches" << "SOL05 03 2013.TXT" << false;
}

// A pupil never reads the teacher's solutions through the editor.
void tst_EditorWindow::pupilCannotOpenTheSolutions()
{
    QFETCH(QString, user);
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(bool, refused);
    SharedState::TypeUtilisateur = user;
    QVERIFY(QDir(calvorin::test::home()).mkpath(folder));
    const QString path = writeFile(folder + QLatin1Char('/') + name, "12\r\nZZ\r\n-4\r\n");
    EditorWindow& w = EditorWindow::instance();
    ScriptedDialogs boxes;
    boxes.expectOpenFile(path);
    if (refused)
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Ce fichier est réservé au professeur."));
    action(w, QStringLiteral("mnuItemOuvrir"))->trigger();
    QVERIFY(boxes.allShown());
    QCOMPARE(w.TxtFichier->Text(), refused ? QString() : QStringLiteral("12\r\nZZ\r\n-4"));
    QCOMPARE(SharedState::FichierOuvert, !refused);
}

void tst_EditorWindow::openCancelledAtTheQuestionDoesNothing()
{
    EditorWindow& w = EditorWindow::instance();
    w.NewFile();
    w.TxtFichier->AppendText(QStringLiteral("journal\r\n"));
    ScriptedDialogs boxes;
    boxes.expect(0, QStringLiteral("Voulez-vous enregistrer le nouveau fichier avant de le fermer ?"),
                 MsgBox::Cancel);
    action(w, QStringLiteral("mnuItemOuvrir"))->trigger(); // no open dialog follows
    QVERIFY(boxes.allShown());
    QCOMPARE(w.TxtFichier->Text(), QStringLiteral("journal\r\n"));
    QVERIFY(SharedState::FichierOuvert);
}

namespace {

const QString kTooLargeToSave =
    QStringLiteral("Impossible d'enregistrer le fichier.\rLe fichier dépasse 500\u00A0000 lignes ou 4\u00A0Mo.");

// As many lines as the editor opens, each "x", the last one without its end.
QByteArray fullFileOfLines()
{
    return QByteArray("x\n").repeated(kMaxTextFileLines - 1) + "x";
}

// Ctrl+S typed in the document, the editor in front in the active window.
void typeCtrlS(EditorWindow& w)
{
    QWidget* top = w.frame()->window();
    top->show();
    w.SetFocus();
    top->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(top));
    w.TxtFichier->setFocus();
    QTest::keyClick(w.TxtFichier, Qt::Key_S, Qt::ControlModifier);
}

// What the calculator's log writes for one calculation.
const QString kLogLines = QStringLiteral("  Opération:     (1)   \t2 + 2 = 4\r\n  Votre réponse:      \t4\t"
                                         "                             Correcte\r\n");

} // namespace

void tst_EditorWindow::saveRefusedPastWhatTheOpeningTakes_data()
{
    QTest::addColumn<QByteArray>("file");  // the file opened
    QTest::addColumn<QString>("grown");    // "" / "typed line" / "appended results"
    QTest::addColumn<bool>("saved");
    // 262 144 lines of 14 characters and CR LF: 4 Mo.
    QTest::newRow("a character typed past 4 Mo: refused")
        << QByteArray("12345678901234\r\n").repeated(kMaxTextFileBytes / 16) << "typed character" << false;
    QTest::newRow("a line typed past 500 000 lines: refused") << fullFileOfLines() << "typed line" << false;
    QTest::newRow("results appended past 500 000 lines: refused")
        << fullFileOfLines() << "appended results" << false;
    QTest::newRow("just as many lines as the opening takes: saved") << fullFileOfLines() << QString() << true;
}

// A save never writes a file the opening would refuse: the refusal says why,
// the file on disk stays as it was, the document stays as it is and unsaved.
void tst_EditorWindow::saveRefusedPastWhatTheOpeningTakes()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, grown);
    QFETCH(bool, saved);
    const QString path = writeFile(QStringLiteral("grand.txt"), file);
    EditorWindow& w = EditorWindow::instance();
    w.Show();
    openThroughMenu(w, path);
    QVERIFY(SharedState::FichierOuvert); // it opened
    if (grown == QStringLiteral("typed line")) {
        w.TxtFichier->setFocus();
        QTest::keyClick(w.TxtFichier, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(w.TxtFichier, Qt::Key_Return);
    } else if (grown == QStringLiteral("typed character")) {
        w.TxtFichier->setFocus();
        QTest::keyClick(w.TxtFichier, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(w.TxtFichier, Qt::Key_A);
    } else if (grown == QStringLiteral("appended results")) {
        QVERIFY(Document::instance().append(QStringLiteral("\r\n") + kLogLines));
    }
    const QString text = w.TxtFichier->Text();
    const bool changed = w.TxtFichier->DataChanged();
    ScriptedDialogs boxes;
    if (!saved)
        boxes.expect(MsgBox::Exclamation, kTooLargeToSave);
    typeCtrlS(w);
    QVERIFY(boxes.allShown());
    if (saved) {
        QCOMPARE(fileBytes(path), QByteArray("x\r\n").repeated(kMaxTextFileLines));
        QVERIFY(SharedState::FichierEnregistre);
        return;
    }
    QCOMPARE(fileBytes(path), file);
    QCOMPARE(w.TxtFichier->Text(), text);
    QCOMPARE(w.TxtFichier->DataChanged(), changed);
    QVERIFY(!SharedState::FichierEnregistre);
    QCOMPARE(SharedState::NomFichierEditeur, path);
    QCOMPARE(QDir(calvorin::test::home()).entryList({QStringLiteral("*.txt")}, QDir::Files),
             QStringList{QStringLiteral("grand.txt")});
}

namespace {
// What the opening says of a file that only its save would take past the
// limits, by what the save changes.
const QString kRefusedForItsLineEnds =
    QStringLiteral("Enregistré par l'Éditeur (chaque fin de ligne en CR LF), le fichier dépasserait 500\u00A0000 "
                   "lignes ou 4\u00A0Mo : il ne pourrait pas être enregistré.");
const QString kRefusedForItsConversion = QStringLiteral(
    "Enregistré par l'Éditeur (converti en UTF-8), le fichier dépasserait 4\u00A0Mo : il ne pourrait pas être "
    "enregistré.");
const QString kRefusedForBoth =
    QStringLiteral("Enregistré par l'Éditeur (converti en UTF-8, chaque fin de ligne en CR LF), le fichier "
                   "dépasserait 4\u00A0Mo : il ne pourrait pas être enregistré.");

// A text's bytes in UTF-16 behind its byte-order mark.
QByteArray utf16(const QString& text, bool bigEndian)
{
    QByteArray bytes(bigEndian ? "\xFE\xFF" : "\xFF\xFE");
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        bytes.append(bigEndian ? high : low).append(bigEndian ? low : high);
    }
    return bytes;
}
} // namespace

void tst_EditorWindow::openedFileSavesAgain_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("saved"); // what Ctrl+S writes; empty: the opening refuses the file
    QTest::addColumn<QString>("why");      // the refusal's last line
    const QByteArray line(254, 'x');
    const QByteArray lf = (line + "\n").repeated(kMaxTextFileBytes / 256);
    const QByteArray crlf = (line + "\r\n").repeated(kMaxTextFileBytes / 256);
    // 16 384 lines of LF: 4 177 920 bytes, 4 Mo once saved with CR LF.
    QTest::newRow("LF, 4 Mo once saved: opens, saves") << lf << crlf << QString();
    QTest::newRow("LF, a byte more once saved: refused")
        << QByteArray(lf).append('5') << QByteArray() << kRefusedForItsLineEnds;
    // 499 999 lines of 7 characters and LF: 3 999 992 bytes; with CR LF 4 499 991.
    QTest::newRow("LF, 3 999 992 bytes that save as 4 499 991: refused")
        << QByteArray("1234567\n").repeated(kMaxTextFileLines - 1) << QByteArray() << kRefusedForItsLineEnds;
    QTest::newRow("CR LF, 4 Mo: opens, saves") << crlf << crlf << QString();
    QTest::newRow("CR LF, a byte more: refused")
        << QByteArray(crlf).append('5') << QByteArray()
        << QStringLiteral("Le fichier dépasse 500\u00A0000 lignes ou 4\u00A0Mo.");
    // Windows-1252 accents: a byte each on disk, two once saved in UTF-8.
    QTest::newRow("Windows-1252, 2,4 Mo that save as 4,4 Mo: refused")
        << (QByteArray(10, '\xE9') + "\r\n").repeated(200000) << QByteArray() << kRefusedForItsConversion;
    // 195 000 lines of 10 accents and LF: 2,1 Mo; 4,1 Mo in UTF-8, 4,3 Mo
    // once the line ends are CR LF too.
    QTest::newRow("Windows-1252 and LF, 2,1 Mo that save as 4,3 Mo: refused")
        << (QByteArray(10, '\xE9') + "\n").repeated(195000) << QByteArray()
        << kRefusedForBoth;
    // Ideographs: two bytes each in UTF-16, three in UTF-8.
    const QString ideographs = QString(100, QChar(0x6F22)) + QStringLiteral("\r\n");
    QTest::newRow("UTF-16, 3 Mo of ideographs that save as 4,5 Mo: refused")
        << utf16(ideographs.repeated(15000), false) << QByteArray() << kRefusedForItsConversion;
    // Encodings: every file opens as its characters, saves in UTF-8, and
    // opens again as the same text.
    const QString pupil = QStringLiteral("Élève €\r\nNote : 15½");
    const QByteArray pupilSaved = pupil.toUtf8() + "\r\n";
    QTest::newRow("UTF-8 with its byte-order mark") << "\xEF\xBB\xBF" + pupil.toUtf8() << pupilSaved << QString();
    QTest::newRow("UTF-16 LE with its byte-order mark") << utf16(pupil, false) << pupilSaved << QString();
    QTest::newRow("UTF-16 BE with its byte-order mark") << utf16(pupil, true) << pupilSaved << QString();
    QTest::newRow("UTF-16 LE, its last line ended") << utf16(pupil + "\r\n", false) << pupilSaved << QString();
    QTest::newRow("UTF-16 LE cut in its last character: the half dropped")
        << utf16(pupil, false) + "A" << pupilSaved << QString();
    QTest::newRow("UTF-16 BE cut between the halves of a pair: the first half dropped")
        << utf16(pupil, true) + "\xD8\x3D" << pupilSaved << QString();
    QTest::newRow("UTF-8 cut in its last character: the broken tail dropped")
        << pupil.toUtf8() + "\xE2\x82" << pupilSaved << QString();
    QTest::newRow("Windows-1252") << QByteArray("\xC9l\xE8ve \x80\r\nNote : 15\xBD") << pupilSaved << QString();
    QTest::newRow("UTF-16 with a character U+FEFF first: kept behind a mark")
        << utf16(QChar(0xFEFF) + pupil, false) << "\xEF\xBB\xBF\xEF\xBB\xBF" + pupilSaved << QString();
    // 600 000 letters Ċ, whose UTF-16 bytes hold 0A: no line ends.
    const QString dotted = QString(60, QChar(0x010A)) + QStringLiteral("\r\n");
    QTest::newRow("UTF-16 LE, 10 000 lines whose letters hold the byte of LF: opens")
        << utf16(dotted.repeated(10000), false) << dotted.repeated(10000).toUtf8() << QString();
    // The longest lines the text box shows open and save again (as many as
    // 4 Mo holds take seconds: the bench measures them); a line one character
    // longer, or a whole file on one line, is refused with the line's number
    // and length.
    const QByteArray longest = QByteArray("abcdefghi ").repeated(kMaxShownLineLength / 10);
    QTest::newRow("8 lines of 100 000 characters: opens, saves")
        << (longest + "\r\n").repeated(8) << (longest + "\r\n").repeated(8) << QString();
    QTest::newRow("a line of 100 000 characters without its line end: opens, saves")
        << longest << longest + "\r\n" << QString();
    QTest::newRow("a line of 100 001 characters after a short one: refused")
        << "court\n" + longest + "x\n" << QByteArray()
        << QStringLiteral("Sa ligne 2 compte 100\u00A0001 caractères ; l'Éditeur n'affiche pas de ligne de plus de "
                          "100\u00A0000 caractères.");
    QTest::newRow("3,9 Mo on one line: refused")
        << QByteArray("abcdefghi ").repeated(390000) << QByteArray()
        << QStringLiteral("Sa ligne 1 compte 3\u00A0900\u00A0000 caractères ; l'Éditeur n'affiche pas de ligne de "
                          "plus de 100\u00A0000 caractères.");
    QTest::newRow("4,1 Mo of accented UTF-8 on one line: refused")
        << QByteArray("\xC3\xA9l\xC3\xA8ve ").repeated(520000) << QByteArray()
        << QStringLiteral("Sa ligne 1 compte 3\u00A0120\u00A0000 caractères ; l'Éditeur n'affiche pas de ligne de "
                          "plus de 100\u00A0000 caractères.");
    // A paragraph separator is a line end in the text box: as many of them
    // as the box would make lines past the limit.
    QTest::newRow("UTF-8, a line a paragraph separator, 500 001 lines: refused")
        << QByteArray("\xE2\x80\xA9").repeated(kMaxTextFileLines) + "x" << QByteArray() << kRefusedForItsLineEnds;
}

// Every file the editor opens it can save again, unchanged: the opening
// measures the file as its save would write it (CR LF line ends, UTF-8),
// and refuses, saying why, a file whose save would be refused; the document
// in the editor then stays as it was.
void tst_EditorWindow::openedFileSavesAgain()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, saved);
    QFETCH(QString, why);
    const QString path = writeFile(QStringLiteral("limite.txt"), file);
    EditorWindow& w = EditorWindow::instance();
    w.Show();
    if (saved.isEmpty()) {
        w.NewFile();
        QTest::keyClicks(w.TxtFichier, QStringLiteral("a garder"));
        ScriptedDialogs boxes;
        boxes.expect(0, QStringLiteral("Voulez-vous enregistrer le nouveau fichier avant de le fermer ?"), MsgBox::No);
        boxes.expectOpenFile(path);
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible d'ouvrir le fichier : \rlimite.txt\r") + why);
        action(w, QStringLiteral("mnuItemOuvrir"))->trigger();
        QVERIFY(boxes.allShown());
        QCOMPARE(w.TxtFichier->Text(), QStringLiteral("a garder"));
        QVERIFY(w.TxtFichier->DataChanged());
        QVERIFY(SharedState::NomFichierEditeur.isEmpty());
        QCOMPARE(fileBytes(path), file);
        return;
    }
    openThroughMenu(w, path);
    QCOMPARE(SharedState::NomFichierEditeur, path);
    {
        ScriptedDialogs boxes; // no refusal
        typeCtrlS(w);
        QVERIFY(boxes.allShown());
    }
    QVERIFY(SharedState::FichierEnregistre);
    QVERIFY(fileBytes(path) == saved);
    // And what was saved opens again as the same text.
    QString again;
    QCOMPARE(ReadTextDocumentFile(path, again), 0);
    QVERIFY(again == w.TxtFichier->Text());
}

void tst_EditorWindow::everySavePathRefusesPastTheLimit_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("question"); // "" when the command asks none
    QTest::addColumn<QString>("title");
    const QString closing = QStringLiteral("Voulez-vous enregistrer le nouveau fichier avant de le fermer ?");
    QTest::newRow("Enregistrer") << "mnuItemEnregistrer" << QString() << QString();
    QTest::newRow("Enregistrer Sous") << "mnuItemEnregistrerSous" << QString() << QString();
    QTest::newRow("toolbar button") << "Toolbar1(3)" << QString() << QString();
    QTest::newRow("Nouveau, Oui")
        << "mnuItemNouveau"
        << "Voulez-vous enregistrer les changements dans le présent fichier avant d'en ouvrir un nouveau ?"
        << "Fichier non sauvegardé";
    QTest::newRow("Ouvrir, Oui") << "mnuItemOuvrir" << closing << QString();
    QTest::newRow("Fermer, Oui") << "mnuItemFermer" << closing << QString();
    QTest::newRow("Quitter Éditeur, Oui")
        << "mnuItemQuitter"
        << "Voulez-vous enregistrer les modifications dans le fichier ouvert dans Éditeur avant de quitter?"
        << "Éditeur";
}

// Results appended past the limit to a new document: "Oui" to every save
// question ends in the refusal and keeps the document, nothing written.
void tst_EditorWindow::everySavePathRefusesPastTheLimit()
{
    QFETCH(QString, path);
    QFETCH(QString, question);
    QFETCH(QString, title);
    EditorWindow& w = EditorWindow::instance();
    w.Show();
    w.NewFile();
    // One short result a line, one line more than the opening takes.
    const QString results = QStringLiteral("4\r\n").repeated(kMaxTextFileLines + 1);
    QVERIFY(Document::instance().append(results));
    ScriptedDialogs boxes;
    if (!question.isEmpty())
        boxes.expect(-1, question, MsgBox::Yes, title);
    boxes.expect(MsgBox::Exclamation, kTooLargeToSave);
    action(w, path)->trigger();
    QVERIFY(boxes.allShown());
    QVERIFY(EditorWindow::isLoaded());
    QCOMPARE(qsizetype(w.TxtFichier->TextLength()), results.size());
    QVERIFY(w.TxtFichier->DataChanged());
    QVERIFY(w.TxtFichier->isEnabled());
    QCOMPARE(w.Caption(), QStringLiteral("Éditeur [Sans Titre]"));
    QVERIFY(!SharedState::FichierEnregistre);
    QVERIFY(SharedState::NomFichierEditeur.isEmpty());
    QCOMPARE(QDir(calvorin::test::home()).entryList({QStringLiteral("*.txt")}, QDir::Files), QStringList());
}

void tst_EditorWindow::ctrlSSavesAnUntitledDocumentWithText_data()
{
    QTest::addColumn<QString>("document");
    QTest::newRow("typed in the window as it loads") << "fresh";
    QTest::newRow("typed after Nouveau") << "new";
    QTest::newRow("the calculator's log") << "log";
    QTest::newRow("a report written after a file was open") << "report";
}

// Wherever the document holds text, "Enregistrer" is offered (menu, toolbar
// button, Ctrl+S); on an untitled document it asks where to save, never over
// a file that was open before.
void tst_EditorWindow::ctrlSSavesAnUntitledDocumentWithText()
{
    QFETCH(QString, document);
    SharedState::WorkDirectory = calvorin::test::home() + QLatin1Char('/');
    const QString old = writeFile(QStringLiteral("ancien.txt"), "ancien\r\n");
    EditorWindow& w = EditorWindow::instance();
    w.Show();
    Document& doc = Document::instance();
    QString expected;
    if (document == QStringLiteral("fresh") || document == QStringLiteral("new")) {
        if (document == QStringLiteral("new"))
            action(w, QStringLiteral("mnuItemNouveau"))->trigger();
        w.TxtFichier->setFocus();
        QTest::keyClicks(w.TxtFichier, QStringLiteral("notes"));
        expected = QStringLiteral("notes");
    } else if (document == QStringLiteral("log")) {
        openThroughMenu(w, old);
        // The log's own rule: an unchanged file gives way to a new document.
        operation_log::AppendLogLines(kLogLines);
        expected = kLogLines;
    } else {
        openThroughMenu(w, old);
        // What "Éditer" of the calculator does.
        QVERIFY(doc.append(kLogLines));
        doc.becomeUntitledReport();
        doc.offerCommands({.save = false, .close = false, .open = std::nullopt});
        // On a line of its own after the file's last line.
        expected = QStringLiteral("ancien\r\n") + kLogLines;
    }
    QVERIFY(action(w, QStringLiteral("mnuItemEnregistrer"))->isEnabled());
    // The toolbar button, wherever the window shows it (as it loads, before
    // any command, only buttons 1 and 2 show).
    QAction* button = action(w, QStringLiteral("Toolbar1(3)"));
    QCOMPARE(button->isVisible(), document != QStringLiteral("fresh"));
    QVERIFY(!button->isVisible() || button->isEnabled());
    const QString path = calvorin::test::home() + QStringLiteral("/session.txt");
    ScriptedDialogs boxes;
    boxes.expectSaveFile(path);
    typeCtrlS(w);
    QVERIFY(boxes.allShown());
    QCOMPARE(fileBytes(path), (expected + QStringLiteral("\r\n")).toUtf8());
    QCOMPARE(fileBytes(old), QByteArray("ancien\r\n"));
    QCOMPARE(w.Caption(), QStringLiteral("Fichier- ") + path);
    QVERIFY(!w.TxtFichier->DataChanged());
    QVERIFY(SharedState::FichierEnregistre);
}

void tst_EditorWindow::saveWritesTheTextThenALineEnd()
{
    const QString path = writeFile(QStringLiteral("abc.txt"), "a\nb\nc");
    EditorWindow& w = EditorWindow::instance();
    openThroughMenu(w, path);
    action(w, QStringLiteral("mnuItemEnregistrer"))->trigger();
    QCOMPARE(fileBytes(path), QByteArray("a\r\nb\r\nc\r\n"));
    QVERIFY(SharedState::FichierEnregistre);
    QCOMPARE(SharedState::LongueurTexteEditeur, 7);
    // Open and save again: the file does not grow.
    openThroughMenu(w, path);
    action(w, QStringLiteral("Toolbar1(3)"))->trigger();
    QCOMPARE(fileBytes(path), QByteArray("a\r\nb\r\nc\r\n"));
}

void tst_EditorWindow::savedBytesFollowTheRule_data()
{
    // What the user puts into the box (pasted, then typed keys: "\n" a
    // Return, "\v" a Shift+Return), and the bytes "Enregistrer" writes: each
    // character in UTF-8 (a surrogate without its other half as "?"), every
    // line break CR LF, then one CR LF; a first character U+FEFF behind a
    // byte-order mark of its own.
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("saved");
    const QChar high(0xD83D);
    const QChar low(0xDE00);
    QTest::newRow("an empty document") << QString() << QString() << QByteArray("\r\n");
    QTest::newRow("a first character U+FEFF")
        << QString(QChar(0xFEFF)) + QStringLiteral("abc") << QString() << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "abc\r\n");
    QTest::newRow("U+FEFF inside a line: no mark")
        << QStringLiteral("a") + QChar(0xFEFF) << QString() << QByteArray("a\xEF\xBB\xBF\r\n");
    QTest::newRow("a lone CR, CR LF and LF pasted: each one line break")
        << QStringLiteral("x\ry\r\nz\nw") << QString() << QByteArray("x\r\ny\r\nz\r\nw\r\n");
    QTest::newRow("two CR pasted: two line breaks") << QStringLiteral("x\r\ry") << QString()
                                                   << QByteArray("x\r\n\r\ny\r\n");
    QTest::newRow("a line separator and a paragraph separator pasted")
        << QStringLiteral("a") + QChar(0x2028) + QStringLiteral("b") + QChar(0x2029) + QStringLiteral("c") << QString()
        << QByteArray("a\r\nb\r\nc\r\n");
    QTest::newRow("Return and Shift+Return typed")
        << QString() << QStringLiteral("ab\ncd\vef\n") << QByteArray("ab\r\ncd\r\nef\r\n\r\n");
    QTest::newRow("accents, a no-break space and the euro")
        << QStringLiteral("élève\u00A04\u00A0800 €") << QString()
        << QByteArray("\xC3\xA9l\xC3\xA8ve\xC2\xA0" "4\xC2\xA0" "800 \xE2\x82\xAC\r\n");
    QTest::newRow("a pair of surrogates") << QStringLiteral("a") + high + low + QStringLiteral("b") << QString()
                                          << QByteArray("a\xF0\x9F\x98\x80" "b\r\n");
    QTest::newRow("a first half alone before a line break and at the end")
        << QStringLiteral("a") + high + QStringLiteral("\nb") + high << QString() << QByteArray("a?\r\nb?\r\n");
    QTest::newRow("a second half alone at a line's start") << QString(low) + QStringLiteral("c") << QString()
                                                           << QByteArray("?c\r\n");
    QTest::newRow("the last line ended") << QStringLiteral("fin\r\n") << QString() << QByteArray("fin\r\n\r\n");
}

// What "Enregistrer" writes is the text as the box holds it, by the rule of
// the editor's files, whatever the user put in it and however.
void tst_EditorWindow::savedBytesFollowTheRule()
{
    QFETCH(QString, pasted);
    QFETCH(QString, typed);
    QFETCH(QByteArray, saved);
    const QString path = writeFile(QStringLiteral("regle.txt"), QByteArray());
    EditorWindow& w = EditorWindow::instance();
    w.Show();
    openThroughMenu(w, path);
    w.TxtFichier->setFocus();
    if (!pasted.isEmpty()) {
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(w.TxtFichier, Qt::Key_V, Qt::ControlModifier);
    }
    for (const QChar c : typed) {
        if (c == QLatin1Char('\n'))
            QTest::keyClick(w.TxtFichier, Qt::Key_Return);
        else if (c == QLatin1Char('\v'))
            QTest::keyClick(w.TxtFichier, Qt::Key_Return, Qt::ShiftModifier);
        else
            QTest::keyClicks(w.TxtFichier, QString(c));
    }
    ScriptedDialogs boxes; // nothing refused
    typeCtrlS(w);
    QVERIFY(boxes.allShown());
    QCOMPARE(fileBytes(path), saved);
    QVERIFY(!w.TxtFichier->DataChanged());
}

void tst_EditorWindow::saveOfAnUntitledDocumentAsksForAName()
{
    SharedState::WorkDirectory = calvorin::test::home() + QLatin1Char('/');
    EditorWindow& w = EditorWindow::instance();
    w.NewFile();
    w.TxtFichier->AppendText(QStringLiteral("élève\r\n"));
    const QString path = calvorin::test::home() + QStringLiteral("/nouveau");
    ScriptedDialogs boxes;
    boxes.expectSaveFile(path);
    action(w, QStringLiteral("mnuItemEnregistrer"))->setEnabled(true);
    action(w, QStringLiteral("mnuItemEnregistrer"))->trigger();
    QVERIFY(boxes.allShown());
    QCOMPARE(boxes.fileRequests.constFirst().filter, QStringLiteral("Fichiers Texte (*.TXT)|*.TXT"));
    QVERIFY(!boxes.fileRequests.constFirst().mustExist);
    // The text, then the end of its last line.
    QCOMPARE(fileBytes(path + QStringLiteral(".txt")), QByteArray("\xc3\xa9l\xc3\xa8ve\r\n\r\n"));
    QCOMPARE(SharedState::NomFichierEditeur, path + QStringLiteral(".txt"));
    QCOMPARE(w.Caption(), QStringLiteral("Fichier- ") + path + QStringLiteral(".txt"));
    QVERIFY(SharedState::FichierEnregistre);
    QVERIFY(SharedState::FichierOuvert);
    QVERIFY(!w.TxtFichier->DataChanged());
}

void tst_EditorWindow::newDocumentIsNotSavedOverTheOldFile()
{
    const QString path = writeFile(QStringLiteral("ancien.txt"), "ancien\r\n");
    EditorWindow& w = EditorWindow::instance();
    openThroughMenu(w, path);
    action(w, QStringLiteral("mnuItemNouveau"))->trigger();
    w.TxtFichier->AppendText(QStringLiteral("neuf\r\n"));
    ScriptedDialogs boxes;
    boxes.expectSaveFile(QString()); // the untitled document asks for a name
    action(w, QStringLiteral("Toolbar1(3)"))->trigger();
    QVERIFY(boxes.allShown());
    QCOMPARE(fileBytes(path), QByteArray("ancien\r\n"));
    QVERIFY(w.TxtFichier->DataChanged()); // the cancelled save left it unsaved
}

// Every save question: "Nouveau", "Fermer" and closing the window, on a
// titled or untitled document, changed or not, and every answer, with a
// save that works, is cancelled or fails.
void tst_EditorWindow::fileQuestions_data()
{
    QTest::addColumn<QString>("command");  // "Nouveau", "Fermer", "closing"
    QTest::addColumn<bool>("titled");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("answer");       // 0: no question expected
    QTest::addColumn<QString>("save");     // "-", "ok", "cancel", "fail"
    QTest::addColumn<bool>("proceeds");

    const int Y = MsgBox::Yes, N = MsgBox::No, C = MsgBox::Cancel;
    for (const QString command : {QStringLiteral("Nouveau"), QStringLiteral("Fermer"), QStringLiteral("closing")}) {
        for (const bool titled : {true, false}) {
            const QString t = titled ? QStringLiteral("titled") : QStringLiteral("untitled");
            const QByteArray base = (command + QLatin1Char(' ') + t).toUtf8();
            QTest::newRow(base + " unchanged: no question") << command << titled << false << 0 << "-" << true;
            QTest::newRow(base + " changed, No") << command << titled << true << N << "-" << true;
            QTest::newRow(base + " changed, Cancel") << command << titled << true << C << "-" << false;
            QTest::newRow(base + " changed, Yes and saved") << command << titled << true << Y << "ok" << true;
            if (!titled) {
                QTest::newRow(base + " changed, Yes, save cancelled") << command << titled << true << Y << "cancel" << false;
                QTest::newRow(base + " changed, Yes, save failed") << command << titled << true << Y << "fail" << false;
            }
        }
    }
}

void tst_EditorWindow::fileQuestions()
{
    QFETCH(QString, command);
    QFETCH(bool, titled);
    QFETCH(bool, changed);
    QFETCH(int, answer);
    QFETCH(QString, save);
    QFETCH(bool, proceeds);

    EditorWindow& w = EditorWindow::instance();
    const QString path = writeFile(QStringLiteral("doc.txt"), "original\r\n");
    if (titled) {
        openThroughMenu(w, path);
    } else {
        // What a window's log leaves: a new document it writes into, not "open".
        w.NewFile();
        SharedState::FichierOuvert = false;
    }
    if (changed)
        w.TxtFichier->AppendText(QStringLiteral("12 + 3 = 15 Correcte\r\n"));
    const QString textBefore = w.TxtFichier->Text();
    const QString captionBefore = w.Caption();
    const bool openBefore = SharedState::FichierOuvert;
    SharedState::NbOperationsEffectuees = 7;

    const QString savePath = calvorin::test::home() + QStringLiteral("/sauve.txt");
    ScriptedDialogs boxes;
    if (answer) {
        QString question;
        QString title;
        if (command == QStringLiteral("Nouveau")) {
            question = QStringLiteral("Voulez-vous enregistrer les changements dans le présent fichier avant "
                                      "d'en ouvrir un nouveau ?");
            title = QStringLiteral("Fichier non sauvegardé");
        } else if (command == QStringLiteral("Fermer") && titled) {
            question = QStringLiteral("Voulez-vous enregistrer les changements effectués dans le fichier: \r") + path
                     + QStringLiteral("\ravant de le fermer ?");
            title = QStringLiteral("Éditeur: Fichier non enregistré");
        } else if (command == QStringLiteral("Fermer")) {
            question = QStringLiteral("Voulez-vous enregistrer le nouveau fichier avant de le fermer ?");
        } else {
            question = QStringLiteral("Voulez-vous enregistrer les modifications dans le fichier ouvert dans Éditeur "
                                      "avant de quitter?");
            title = QStringLiteral("Éditeur");
        }
        const int icon = (command == QStringLiteral("Fermer") && !titled) ? 0 : int(MsgBox::Question);
        boxes.expect(icon, question, answer, title);
        if (save == QStringLiteral("ok") && !titled)
            boxes.expectSaveFile(savePath);
        else if (save == QStringLiteral("cancel"))
            boxes.expectSaveFile(QString());
        else if (save == QStringLiteral("fail")) {
            boxes.expectSaveFile(calvorin::test::home() + QStringLiteral("/absent/x.txt"));
            boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible d'enregistrer le fichier ")
                                                  + calvorin::test::home()
                                                  + QStringLiteral("/absent/x.txt.\rErreur n°. 76\r"
                                                                   "Description: Chemin d'accès introuvable"));
        }
    }

    bool done = false;
    if (command == QStringLiteral("Nouveau"))
        done = w.NewFile();
    else if (command == QStringLiteral("Fermer"))
        done = w.CloseFile();
    else
        done = w.Unload(FormBase::vbFormControlMenu);
    QVERIFY(boxes.allShown());
    QCOMPARE(done, proceeds);

    if (save == QStringLiteral("ok"))
        QCOMPARE(fileBytes(titled ? path : savePath), textBefore.toUtf8() + "\r\n");
    else
        QCOMPARE(fileBytes(path), QByteArray("original\r\n"));

    if (!proceeds) {
        // Kept exactly as it was.
        QVERIFY(EditorWindow::isLoaded());
        QCOMPARE(w.TxtFichier->Text(), textBefore);
        QVERIFY(w.TxtFichier->DataChanged());
        QCOMPARE(w.Caption(), captionBefore);
        QCOMPARE(SharedState::FichierOuvert, openBefore);
        QCOMPARE(SharedState::NomFichierEditeur, titled ? path : QString());
        QCOMPARE(SharedState::NbOperationsEffectuees, 7);
        return;
    }
    if (command == QStringLiteral("closing")) {
        QVERIFY(!EditorWindow::isLoaded());
        QVERIFY(!SharedState::FichierOuvert);
        QVERIFY(!SharedState::FichierEnregistre);
        QCOMPARE(SharedState::NomFichierEditeur, QString());
        QCOMPARE(SharedState::NbOperationsEffectuees, 0);
        return;
    }
    QCOMPARE(w.TxtFichier->Text(), QString());
    QVERIFY(!w.TxtFichier->DataChanged());
    if (command == QStringLiteral("Nouveau")) {
        QCOMPARE(w.Caption(), QStringLiteral("Éditeur [Sans Titre]"));
        QVERIFY(SharedState::FichierOuvert);
        QVERIFY(w.TxtFichier->isEnabled());
    } else {
        QCOMPARE(w.Caption(), QStringLiteral("Éditeur"));
        QVERIFY(!SharedState::FichierOuvert);
        QVERIFY(!w.TxtFichier->isEnabled());
        QCOMPARE(SharedState::NomFichierEditeur, QString());
    }
}

void tst_EditorWindow::readMeNeedsNoQuestion()
{
    EditorWindow& w = EditorWindow::instance();
    // What the read-me command leaves.
    w.TxtFichier->setText(QString());
    w.TxtFichier->setText(QStringLiteral("Lisez-moi\r\n"));
    w.TxtFichier->setEnabled(true);
    SharedState::FichierEnregistre = true;
    SharedState::FichierOuvert = false;
    QVERIFY(!w.NeedsSaveQuestion());
    QVERIFY(w.NewFile()); // no box expected
    QCOMPARE(w.TxtFichier->Text(), QString());
}

void tst_EditorWindow::closeOfADeletedFileAsksForANewFile()
{
    const QString path = writeFile(QStringLiteral("efface.txt"), "texte\r\n");
    EditorWindow& w = EditorWindow::instance();
    openThroughMenu(w, path);
    w.TxtFichier->AppendText(QStringLiteral("\r\nsuite"));
    QVERIFY(QFile::remove(path));
    ScriptedDialogs boxes;
    boxes.expect(0, QStringLiteral("Voulez-vous enregistrer le nouveau fichier avant de le fermer ?"), MsgBox::Yes);
    boxes.expectSaveFile(path);
    QVERIFY(w.CloseFile());
    QVERIFY(boxes.allShown());
    QCOMPARE(fileBytes(path), QByteArray("texte\r\nsuite\r\n"));
}

namespace {

// What takes the place of the open document's folder before the user saves.
enum class FolderSwap {
    OtherUsersLink, // another user's link to a folder elsewhere
    OwnLink,        // a link of the user's own to a folder elsewhere
    Gone,           // the folder removed
};

// A colleague of a shared folder, who owns the links he puts there.
constexpr uid_t kColleagueOfTheClass = 4242;

} // namespace

Q_DECLARE_METATYPE(FolderSwap)

void tst_EditorWindow::saveAfterTheFileFolderChanged_data()
{
    QTest::addColumn<FolderSwap>("swap");
    QTest::addColumn<bool>("holdsTheFile"); // the folder the link leads to holds a "doc.txt"
    QTest::addColumn<QString>("command");   // "Ctrl+S", or "Fermer" answered "Oui"
    QTest::newRow("another user's link to an empty folder, Ctrl+S")
        << FolderSwap::OtherUsersLink << false << "Ctrl+S";
    QTest::newRow("another user's link to a folder holding doc.txt, Ctrl+S")
        << FolderSwap::OtherUsersLink << true << "Ctrl+S";
    QTest::newRow("another user's link to an empty folder, Fermer") << FolderSwap::OtherUsersLink << false << "Fermer";
    QTest::newRow("the user's own link to a folder holding doc.txt: saved there")
        << FolderSwap::OwnLink << true << "Ctrl+S";
    QTest::newRow("the user's own link to an empty folder: the file is gone")
        << FolderSwap::OwnLink << false << "Ctrl+S";
    QTest::newRow("the folder gone: the file is gone") << FolderSwap::Gone << false << "Ctrl+S";
    QTest::newRow("the folder gone, Fermer") << FolderSwap::Gone << false << "Fermer";
}

// The document "dossier/sous/doc.txt" is open, in a folder every user may
// write, when another user swaps "sous" for a link to a folder elsewhere:
// whether the file is still there is asked through the walk the save takes,
// so the save names that link (whatever the folder it leads to holds), asks
// for no name, writes nothing anywhere and leaves the document unsaved. The
// user's own link is followed as the save follows it; a folder simply gone
// leaves a file no longer there, saved under a name asked for.
void tst_EditorWindow::saveAfterTheFileFolderChanged()
{
    QFETCH(FolderSwap, swap);
    QFETCH(bool, holdsTheFile);
    QFETCH(QString, command);
    if (swap == FolderSwap::OtherUsersLink && ::geteuid() != 0)
        QSKIP("another user's link is made by the administrator");
    const QString home = calvorin::test::home();
    const QString shared = home + QStringLiteral("/dossier");
    const QString folder = shared + QStringLiteral("/sous");
    const QString elsewhere = home + QStringLiteral("/ailleurs");
    const QString path = folder + QStringLiteral("/doc.txt");
    QVERIFY(QDir().mkpath(folder) && QDir().mkpath(elsewhere));
    QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 0777), 0);
    QFile(path).remove();
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("ancien\r\n");
    }
    const QString beyond = elsewhere + QStringLiteral("/doc.txt");
    if (holdsTheFile) {
        QFile file(beyond);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("autre\r\n");
    }
    EditorWindow& w = EditorWindow::instance();
    w.Show();
    openThroughMenu(w, path);
    w.TxtFichier->setFocus();
    QTest::keyClicks(w.TxtFichier, QStringLiteral("neuf "));
    QVERIFY(w.TxtFichier->DataChanged());

    QVERIFY(QDir(folder).removeRecursively());
    if (swap != FolderSwap::Gone) {
        QVERIFY(QFile::link(elsewhere, folder));
        if (swap == FolderSwap::OtherUsersLink)
            QCOMPARE(::lchown(QFile::encodeName(folder).constData(), kColleagueOfTheClass, kColleagueOfTheClass), 0);
    }
    const calvorin::test::LinkState linkWas = calvorin::test::linkStateOf(folder);
    const QByteArray beyondWas = fileBytes(beyond);
    const QDir::Filters everything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    const QStringList elsewhereWas = QDir(elsewhere).entryList(everything, QDir::Name);
    const QStringList sharedWas = QDir(shared).entryList(everything, QDir::Name);

    const bool refused = swap == FolderSwap::OtherUsersLink;
    const bool savedThere = swap == FolderSwap::OwnLink && holdsTheFile;
    ScriptedDialogs boxes;
    if (command == QStringLiteral("Fermer")) {
        // A file out of reach behind the link is still the document's file.
        const QString question = refused
            ? QStringLiteral("Voulez-vous enregistrer les changements effectués dans le fichier: \r") + path
                  + QStringLiteral("\ravant de le fermer ?")
            : QStringLiteral("Voulez-vous enregistrer le nouveau fichier avant de le fermer ?");
        boxes.expect(refused ? int(MsgBox::Question) : 0, question, MsgBox::Yes,
                     refused ? QStringLiteral("Éditeur: Fichier non enregistré") : QString());
    }
    if (refused)
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("Une erreur d'enregistrement a été rencontrée dans le fichier ")
                         + QDir::toNativeSeparators(path) + QStringLiteral(": ") + QDir::toNativeSeparators(folder)
                         + QStringLiteral(" est un lien symbolique d'un autre utilisateur\rEnregistrez le document "
                                          "sous un autre nom."),
                     MsgBox::OK, QStringLiteral("Éditeur"));
    else if (!savedThere)
        boxes.expectSaveFile(QString()); // "Enregistrer sous", cancelled
    if (command == QStringLiteral("Fermer"))
        QCOMPARE(w.CloseFile(), false);
    else
        typeCtrlS(w);
    QVERIFY(boxes.allShown());

    QCOMPARE(calvorin::test::linkStateOf(folder), linkWas);
    QCOMPARE(QDir(shared).entryList(everything, QDir::Name), sharedWas);
    if (savedThere) {
        QCOMPARE(fileBytes(beyond), QByteArray("neuf ancien\r\n"));
        QVERIFY(!w.TxtFichier->DataChanged());
        QVERIFY(SharedState::FichierEnregistre);
        return;
    }
    // Nothing written where the link leads, nor beside it.
    QCOMPARE(fileBytes(beyond), beyondWas);
    QCOMPARE(QDir(elsewhere).entryList(everything, QDir::Name), elsewhereWas);
    // The document as it was, still to be saved.
    QCOMPARE(w.TxtFichier->Text(), QStringLiteral("neuf ancien"));
    QVERIFY(w.TxtFichier->DataChanged());
    QVERIFY(!SharedState::FichierEnregistre);
    QCOMPARE(SharedState::NomFichierEditeur, path);
}

void tst_EditorWindow::saveWhenAPipeTookTheFilesPlace_data()
{
    QTest::addColumn<calvorin::test::NoFile>("kind");
    QTest::addColumn<bool>("throughOwnLink"); // the name is the user's link to a pipe elsewhere
    QTest::addColumn<QString>("command");     // "Ctrl+S", or "Fermer" answered "Oui"
    QTest::addColumn<int>("asItIsSaved");     // -1, or the step of the save at which the pipe is put there
    constexpr int before = -1;
    const int judged = int(platform::WalkStep::Judge);  // as the save judges the name it found a file at
    const int renamed = int(platform::WalkStep::Rename); // as the written file takes the name
    for (const calvorin::test::NoFile kind : {calvorin::test::NoFile::Pipe, calvorin::test::NoFile::Socket}) {
        const char* what = calvorin::test::nameOf(kind);
        QTest::addRow("a %s at the name, Ctrl+S", what) << kind << false << "Ctrl+S" << before;
        QTest::addRow("a %s at the name, Fermer", what) << kind << false << "Fermer" << before;
        QTest::addRow("the user's own link to a %s, Ctrl+S", what) << kind << true << "Ctrl+S" << before;
        QTest::addRow("a %s put at the name as the file is saved, Ctrl+S", what) << kind << false << "Ctrl+S" << renamed;
        QTest::addRow("a %s put at the name as the save judges it, Ctrl+S", what) << kind << false << "Ctrl+S" << judged;
    }
}

// The open document's file replaced by a pipe or a socket (or by the user's
// own link to one): "Enregistrer" names it as no ordinary file, asks for no
// new name and replaces nothing; the document stays unsaved. "Fermer" asks
// about the document's file, and its "Oui" says the same. Put there while
// the save runs, it is named all the same, never "Permission refusée".
void tst_EditorWindow::saveWhenAPipeTookTheFilesPlace()
{
    QFETCH(calvorin::test::NoFile, kind);
    QFETCH(bool, throughOwnLink);
    QFETCH(QString, command);
    QFETCH(int, asItIsSaved);
    const QString home = calvorin::test::home();
    const QString path = home + QStringLiteral("/doc.txt");
    const QString pipe = throughOwnLink ? home + QStringLiteral("/tube") : path;
    QFile(path).remove();
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("ancien\r\n");
    }
    EditorWindow& w = EditorWindow::instance();
    w.Show();
    openThroughMenu(w, path);
    w.TxtFichier->setFocus();
    QTest::keyClicks(w.TxtFichier, QStringLiteral("neuf "));
    const auto putThePipe = [&] {
        QVERIFY(QFile::remove(path));
        QVERIFY2(calvorin::test::makeNoFile(kind, pipe, 0666), std::strerror(errno));
        if (throughOwnLink)
            QVERIFY(QFile::link(pipe, path));
    };
    if (asItIsSaved < 0)
        putThePipe();
    calvorin::test::ActAtStep asSaved(platform::WalkStep(qMax(asItIsSaved, 0)), 1, [&] {
        if (asItIsSaved >= 0)
            putThePipe();
    });

    ScriptedDialogs boxes;
    if (command == QStringLiteral("Fermer"))
        boxes.expect(MsgBox::Question,
                     QStringLiteral("Voulez-vous enregistrer les changements effectués dans le fichier: \r") + path
                         + QStringLiteral("\ravant de le fermer ?"),
                     MsgBox::Yes, QStringLiteral("Éditeur: Fichier non enregistré"));
    boxes.expect(MsgBox::Exclamation,
                 QStringLiteral("Une erreur d'enregistrement a été rencontrée dans le fichier ")
                     + QDir::toNativeSeparators(path)
                     + QStringLiteral(": ce n'est pas un fichier ordinaire\rEnregistrez le document sous un autre nom."),
                 MsgBox::OK, QStringLiteral("Éditeur"));
    if (command == QStringLiteral("Fermer"))
        QCOMPARE(w.CloseFile(), false);
    else
        typeCtrlS(w);
    QVERIFY(boxes.allShown());

    // The pipe stays a pipe (the socket a socket), and nothing was left beside it.
    QVERIFY(calvorin::test::isNoFile(kind, pipe));
    QStringList left = QDir(home).entryList(QDir::Files | QDir::Hidden | QDir::System);
    QVERIFY2(left.filter(QStringLiteral(".partiel")).isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
    QCOMPARE(w.TxtFichier->Text(), QStringLiteral("neuf ancien"));
    QVERIFY(w.TxtFichier->DataChanged());
    QVERIFY(!SharedState::FichierEnregistre);
    QCOMPARE(SharedState::NomFichierEditeur, path);
}

void tst_EditorWindow::openOfAnEmptyFile()
{
    const QString path = writeFile(QStringLiteral("vide.txt"), QByteArray());
    EditorWindow& w = EditorWindow::instance();
    openThroughMenu(w, path);
    QCOMPARE(w.TxtFichier->Text(), QString());
    QCOMPARE(w.Caption(), QStringLiteral("Fichier- ") + path);
    QVERIFY(SharedState::FichierOuvert);
    QCOMPARE(SharedState::LongueurTexteEditeur, 0);
}

void tst_EditorWindow::closingClearsTheSessionCounters()
{
    EditorWindow& w = EditorWindow::instance();
    SharedState::NbOperationsEffectuees = 4;
    SharedState::NbOperationsReussies = 3;
    action(w, QStringLiteral("mnuItemQuitter"))->trigger();
    QVERIFY(!EditorWindow::isLoaded());
    QCOMPARE(SharedState::NbOperationsEffectuees, 0);
    QCOMPARE(SharedState::NbOperationsReussies, 0);
}

void tst_EditorWindow::statusSummary()
{
    const QString path = writeFile(QStringLiteral("dix.txt"), "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10");
    EditorWindow& w = EditorWindow::instance();
    // Nothing happens on an empty text.
    w.mnuItemBarreEtat_Click();
    QCOMPARE(panel(w, 2), QString());
    openThroughMenu(w, path);
    EditorWindow::PageCounter = [](EditorWindow& editor) {
        return PageCountInfo{1, qint16(editor.TxtFichier->document().LineCount())};
    };
    action(w, QStringLiteral("mnuItemBarreEtat"))->trigger();
    EditorWindow::PageCounter = nullptr;
    QCOMPARE(panel(w, 1), QString());
    QCOMPARE(panel(w, 2), QStringLiteral("Arial"));
    QCOMPARE(panel(w, 3), QStringLiteral("10 points"));
    QCOMPARE(panel(w, 4), QStringLiteral("10 lignes  1 pages "));
    QCOMPARE(panel(w, 5), QStringLiteral("Taille : 29 octets "));
    // An untitled text keeps the file size panel.
    w.NewFile();
    w.TxtFichier->AppendText(QStringLiteral("x"));
    w.UpdateStatusSummary();
    QCOMPARE(panel(w, 5), QStringLiteral("Taille : 29 octets "));
    w.setPageCountStatus(3, 2);
    QCOMPARE(panel(w, 4), QStringLiteral("3 lignes  2 pages "));
}

void tst_EditorWindow::printOpensThePrintDialogOnlyForText()
{
    EditorWindow& w = EditorWindow::instance();
    w.NewFile();
    ModalScript script([](FormBase& dialog) {
        QCOMPARE(dialog.objectName(), QStringLiteral("Feuille8"));
        dialog.Unload();
    });
    action(w, QStringLiteral("Toolbar1(4)"))->trigger(); // empty text: nothing
    QCOMPARE(script.count(), 0);
    w.TxtFichier->AppendText(QStringLiteral("à imprimer\r\n"));
    action(w, QStringLiteral("mnuItemImprimer"))->trigger();
    QCOMPARE(script.count(), 1);
}

// "Imprimer", "Aperçu avant impression" and their toolbar buttons 4 and 5 are
// offered whenever the document holds text, however it came: a table or a
// test's report written by another window prints as it stands. An empty
// document keeps what "Nouveau" and "Fermer" left.
void tst_EditorWindow::printOfferedWhileTheDocumentHoldsText_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("menus");   // "&Imprimer", "Aperçu avant impression"
    QTest::addColumn<bool>("buttons"); // Toolbar1(4), Toolbar1(5)
    // A writer's block goes in after its commands (the tables, the tests'
    // reports) or before them (the exercise runner).
    QTest::newRow("a writer's commands and block into a new editor") << "block" << true << true;
    QTest::newRow("a writer's block and commands into a new editor") << "append, commands" << true << true;
    QTest::newRow("a writer's block after Fermer") << "Nouveau, Fermer, append" << true << true;
    QTest::newRow("a writer's commands and block after Fermer") << "Nouveau, Fermer, block" << true << true;
    QTest::newRow("a writer's block after Nouveau") << "Nouveau, append" << true << true;
    QTest::newRow("a block, then Enregistrer sous") << "block, Enregistrer sous" << true << true;
    QTest::newRow("a block, then Enregistrer sous and Enregistrer")
        << "block, Enregistrer sous, Enregistrer" << true << true;
    QTest::newRow("a block, then the text emptied") << "block, emptied" << true << true;
    QTest::newRow("typed into the untitled document") << "typed" << true << true;
    QTest::newRow("the read-me") << "read-me" << true << true;
    QTest::newRow("the read-me after Fermer") << "Nouveau, Fermer, read-me" << true << true;
    QTest::newRow("a sheet's file shown") << "file text" << true << true;
    QTest::newRow("a file opened") << "Ouvrir" << true << true;
    // The empty document as the file commands leave it.
    QTest::newRow("an empty file opened") << "Ouvrir empty" << true << false;
    QTest::newRow("an empty block into a new editor") << "empty block" << false << false;
    // "Fermer" hides buttons 4 and 5 with the others and leaves them enabled
    // as "Nouveau" made them: they show so again, and print nothing.
    QTest::newRow("an empty block after Fermer") << "Nouveau, Fermer, empty block" << false << true;
    QTest::newRow("Nouveau") << "Nouveau" << true << true;
    QTest::newRow("Fermer after a block") << "Nouveau, append, Fermer" << false << false;
    QTest::newRow("a new editor") << "" << false << false;
}

void tst_EditorWindow::printOfferedWhileTheDocumentHoldsText()
{
    QFETCH(QString, way);
    QFETCH(bool, menus);
    QFETCH(bool, buttons);
    SharedState::WorkDirectory = calvorin::test::home() + QLatin1Char('/');
    EditorWindow& w = EditorWindow::instance();
    Document& doc = Document::instance();
    const QString table = QStringLiteral("TABLE DE MULTIPLICATION\r\n9 x 9 = 81\r\n");
    for (const QString& step : way.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
        ScriptedDialogs boxes;
        if (step == QLatin1String("block")) {
            doc.offerCommands({});
            QVERIFY(doc.append(table));
        } else if (step == QLatin1String("append")) {
            QVERIFY(doc.append(table));
        } else if (step == QLatin1String("empty block")) {
            QVERIFY(doc.append(QString()));
        } else if (step == QLatin1String("commands")) {
            doc.offerCommands({});
        } else if (step == QLatin1String("Fermer")) {
            QVERIFY(action(w, QStringLiteral("mnuItemFermer"))->isEnabled());
            if (w.NeedsSaveQuestion())
                boxes.expect(0, QStringLiteral("Voulez-vous enregistrer le nouveau fichier avant de le fermer ?"),
                             MsgBox::No);
            action(w, QStringLiteral("mnuItemFermer"))->trigger();
        } else if (step == QLatin1String("Nouveau")) {
            action(w, QStringLiteral("mnuItemNouveau"))->trigger();
        } else if (step == QLatin1String("Enregistrer sous")) {
            boxes.expectSaveFile(calvorin::test::home() + QStringLiteral("/table.txt"));
            action(w, QStringLiteral("mnuItemEnregistrerSous"))->trigger();
            QCOMPARE(fileBytes(calvorin::test::home() + QStringLiteral("/table.txt")), table.toUtf8() + "\r\n");
        } else if (step == QLatin1String("Enregistrer")) {
            w.TxtFichier->AppendText(QStringLiteral("7 x 8 = 56\r\n"));
            action(w, QStringLiteral("mnuItemEnregistrer"))->trigger();
            QVERIFY(fileBytes(calvorin::test::home() + QStringLiteral("/table.txt")).contains("7 x 8 = 56"));
        } else if (step == QLatin1String("emptied")) {
            w.TxtFichier->setFocus();
            QTest::keyClick(w.TxtFichier, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(w.TxtFichier, Qt::Key_Delete);
            QCOMPARE(w.TxtFichier->Text(), QString());
        } else if (step == QLatin1String("typed")) {
            w.TxtFichier->setFocus();
            QTest::keyClicks(w.TxtFichier, QStringLiteral("Le chat dort."));
        } else if (step == QLatin1String("read-me")) {
            w.PutReadMe(QStringLiteral("Lisez-moi\r\n"));
        } else if (step == QLatin1String("file text")) {
            QVERIFY(doc.showFileText(QStringLiteral("7 + 5\r\n"), QStringLiteral("FICHE05 03 2013.TXT")));
        } else if (step == QLatin1String("Ouvrir")) {
            openThroughMenu(w, writeFile(QStringLiteral("classe.txt"), "CM1\r\n"));
        } else if (step == QLatin1String("Ouvrir empty")) {
            openThroughMenu(w, writeFile(QStringLiteral("vide.txt"), ""));
        } else {
            QFAIL(qPrintable(step));
        }
        QVERIFY2(boxes.allShown(), qPrintable(step));
    }
    // The toolbar's buttons 3 to 14 show as every writer and command shows
    // them (a hidden button counts as disabled).
    ShowEditorCommands();
    for (const char* entry : {"mnuItemImprimer", "mnuView"})
        QVERIFY2(action(w, QLatin1String(entry))->isEnabled() == menus, entry);
    for (const char* button : {"Toolbar1(4)", "Toolbar1(5)"})
        QVERIFY2(action(w, QLatin1String(button))->isEnabled() == buttons, button);
    // Nothing else of the file menu's table moved: "Fermer" offers only what
    // its commands gave, and the status summary keeps its own state.
    if (way == QLatin1String("block")) {
        QVERIFY(!action(w, QStringLiteral("mnuItemFermer"))->isEnabled());
        QVERIFY(!action(w, QStringLiteral("mnuItemBarreEtat"))->isEnabled());
    }
    if (!buttons)
        return;
    QVERIFY(action(w, QStringLiteral("Toolbar1(4)"))->isVisible());
    QVERIFY(action(w, QStringLiteral("Toolbar1(5)"))->isVisible());
    // The print button opens the print dialog on the text; on an empty text
    // it does nothing.
    ModalScript script([](FormBase& dialog) {
        QCOMPARE(dialog.objectName(), QStringLiteral("Feuille8"));
        dialog.Unload();
    });
    action(w, QStringLiteral("Toolbar1(4)"))->trigger();
    QCOMPARE(script.count(), w.TxtFichier->TextLength() > 0 ? 1 : 0);
}

// A block written while the pages are previewed leaves the preview's entry
// and button to the preview; back to the text, the whole document prints and
// previews.
void tst_EditorWindow::printOfferedAfterThePreviewOfAWritersBlock()
{
    EditorWindow& w = EditorWindow::instance();
    Document& doc = Document::instance();
    doc.offerCommands({});
    QVERIFY(doc.append(QStringLiteral("TABLE DE MULTIPLICATION\r\n")));
    action(w, QStringLiteral("Toolbar1(5)"))->trigger();
    QVERIFY(action(w, QStringLiteral("mnuViewFichier"))->isVisible());
    QVERIFY(!action(w, QStringLiteral("mnuView"))->isEnabled());
    QVERIFY(!action(w, QStringLiteral("Toolbar1(5)"))->isEnabled());
    QVERIFY(action(w, QStringLiteral("Toolbar1(4)"))->isEnabled());
    QVERIFY(doc.append(QStringLiteral("9 x 9 = 81\r\n")));
    QVERIFY(!action(w, QStringLiteral("mnuView"))->isEnabled());
    QVERIFY(!action(w, QStringLiteral("Toolbar1(5)"))->isEnabled());
    QVERIFY(action(w, QStringLiteral("Toolbar1(4)"))->isEnabled());
    action(w, QStringLiteral("mnuShowText"))->trigger();
    for (const char* entry : {"mnuItemImprimer", "mnuView", "Toolbar1(4)", "Toolbar1(5)"})
        QVERIFY2(action(w, QLatin1String(entry))->isEnabled(), entry);
}

void tst_EditorWindow::previewMenuSwapsWithTheEditorMenus()
{
    EditorWindow& w = EditorWindow::instance();
    w.NewFile();
    w.HideShowMenu();
    QVERIFY(action(w, QStringLiteral("mnuViewFichier"))->isVisible());
    for (const char* menu : {"mnuItemFichier", "mnuItemEdition", "mnuItemPolice", "mnuItemCouleur", "mnuAide"})
        QVERIFY2(!action(w, QLatin1String(menu))->isVisible(), menu);
    QVERIFY(w.VScroll1->isVisibleTo(&w));
    w.EnableToolbarButtons(false);
    for (int i = 1; i <= 14; ++i)
        QCOMPARE(action(w, QStringLiteral("Toolbar1(%1)").arg(i))->isEnabled(), i == 4);
    w.HideShowMenu();
    w.EnableToolbarButtons(true);
    QVERIFY(!action(w, QStringLiteral("mnuViewFichier"))->isVisible());
    QVERIFY(action(w, QStringLiteral("mnuItemEdition"))->isVisible());
    QVERIFY(!w.VScroll1->isVisibleTo(&w));
}

void tst_EditorWindow::closingAsksWhenTheLengthDiffersFromTheLastSave()
{
    const QString path = writeFile(QStringLiteral("cent.txt"), QByteArray(100, 'x') + "\r\n");
    EditorWindow& w = EditorWindow::instance();
    openThroughMenu(w, path);
    QCOMPARE(SharedState::LongueurTexteEditeur, 100);
    w.NewFile(); // unchanged: no question, and an empty text
    ScriptedDialogs boxes;
    boxes.expect(MsgBox::Question, QStringLiteral("Voulez-vous enregistrer les modifications dans le fichier ouvert "
                                                  "dans Éditeur avant de quitter?"),
                 MsgBox::No);
    QVERIFY(w.Unload(FormBase::vbFormControlMenu));
    QVERIFY(boxes.allShown());
}

void tst_EditorWindow::stylesFromTheMenu()
{
    EditorWindow& w = EditorWindow::instance();
    w.NewFile();
    QAction* gras = action(w, QStringLiteral("mnuApparenceText(1)"));
    gras->trigger();
    QVERIFY(w.TxtFichier->FontBold());
    QVERIFY(gras->isChecked());
    QVERIFY(!action(w, QStringLiteral("mnuApparenceText(0)"))->isChecked());
    gras->trigger();
    QVERIFY(!w.TxtFichier->FontBold());
    QVERIFY(!gras->isChecked());
    QVERIFY(action(w, QStringLiteral("mnuApparenceText(0)"))->isChecked());
    QVERIFY(!action(w, QStringLiteral("Toolbar1(12)"))->isChecked()); // the button never moved

    action(w, QStringLiteral("mnuApparenceText(2)"))->trigger();
    action(w, QStringLiteral("mnuApparenceText(3)"))->trigger();
    QVERIFY(w.TxtFichier->FontItalic());
    QVERIFY(w.TxtFichier->FontUnderline());
    action(w, QStringLiteral("mnuApparenceText(0)"))->trigger();
    QVERIFY(!w.TxtFichier->FontItalic());
    QVERIFY(!w.TxtFichier->FontUnderline());
    QVERIFY(action(w, QStringLiteral("mnuApparenceText(0)"))->isChecked());
    for (int i = 1; i <= 3; ++i)
        QVERIFY(!action(w, QStringLiteral("mnuApparenceText(%1)").arg(i))->isChecked());
    // Fonts do not mark the document as changed.
    QVERIFY(!w.TxtFichier->DataChanged());
}

void tst_EditorWindow::toolbarStyleButtons()
{
    EditorWindow& w = EditorWindow::instance();
    w.NewFile();
    action(w, QStringLiteral("Toolbar1(12)"))->trigger();
    action(w, QStringLiteral("Toolbar1(13)"))->trigger();
    QVERIFY(w.TxtFichier->FontBold());
    QVERIFY(w.TxtFichier->FontItalic());
    QVERIFY(action(w, QStringLiteral("Toolbar1(12)"))->isChecked());
    QVERIFY(action(w, QStringLiteral("mnuApparenceText(1)"))->isChecked());
    action(w, QStringLiteral("mnuApparenceText(0)"))->trigger();
    for (int i = 12; i <= 14; ++i)
        QVERIFY(!action(w, QStringLiteral("Toolbar1(%1)").arg(i))->isChecked());
    QVERIFY(!w.TxtFichier->FontBold());
}

void tst_EditorWindow::sizesAndFontNames()
{
    EditorWindow& w = EditorWindow::instance();
    action(w, QStringLiteral("mnuTaille(14)"))->trigger();
    QCOMPARE(w.TxtFichier->FontSize(), 48.0);
    for (int i = 0; i <= 14; ++i)
        QCOMPARE(action(w, QStringLiteral("mnuTaille(%1)").arg(i))->isChecked(), i == 14);
    action(w, QStringLiteral("mnuItemTimes"))->trigger();
    QCOMPARE(w.TxtFichier->FontName(), QStringLiteral("Times New Roman"));
    QVERIFY(action(w, QStringLiteral("mnuItemTimes"))->isChecked());
    QVERIFY(!action(w, QStringLiteral("mnuItemArial"))->isChecked());
    action(w, QStringLiteral("mnuItemArial"))->trigger();
    QCOMPARE(w.TxtFichier->FontName(), QStringLiteral("Arial"));
    QVERIFY(!action(w, QStringLiteral("mnuItemTimes"))->isChecked());
    QVERIFY(action(w, QStringLiteral("mnuItemArial"))->isChecked());
    QCOMPARE(w.TextFont().family(), QStringLiteral("Arial"));
}

void tst_EditorWindow::caseChange()
{
    EditorWindow& w = EditorWindow::instance();
    w.NewFile();
    w.TxtFichier->setText(QStringLiteral("un élève\r\nsage"));
    w.TxtFichier->Select(3, 5);
    action(w, QStringLiteral("mnuItemMajuscule"))->trigger();
    QCOMPARE(w.TxtFichier->Text(), QStringLiteral("un ÉLÈVE\r\nsage"));
    QCOMPARE(w.TxtFichier->SelStart(), 3);
    QCOMPARE(w.TxtFichier->SelLength(), 5);
    w.TxtFichier->Select(0, w.TxtFichier->TextLength());
    action(w, QStringLiteral("mnuItemMiniscule"))->trigger();
    QCOMPARE(w.TxtFichier->Text(), QStringLiteral("un élève\r\nsage"));
    QCOMPARE(w.TxtFichier->SelLength(), 14);
    // An empty selection changes nothing.
    w.TxtFichier->setSelStart(2);
    action(w, QStringLiteral("mnuItemMajuscule"))->trigger();
    QCOMPARE(w.TxtFichier->Text(), QStringLiteral("un élève\r\nsage"));
    action(w, QStringLiteral("mnuItemSelectionner"))->trigger();
    QCOMPARE(w.TxtFichier->SelLength(), 14);
}

void tst_EditorWindow::editMenuFollowsTheSelection()
{
    EditorWindow& w = EditorWindow::instance();
    w.NewFile();
    w.TxtFichier->setText(QStringLiteral("copie"));
    w.TxtFichier->setSelStart(0);
    QApplication::clipboard()->setText(QStringLiteral("presse-papiers"));
    w.EditMenuToggle();
    QVERIFY(!action(w, QStringLiteral("mnuItemCouper"))->isEnabled());
    QVERIFY(!action(w, QStringLiteral("mnuItemCopier"))->isEnabled());
    QVERIFY(!action(w, QStringLiteral("mnuItemEffacer"))->isEnabled());
    QVERIFY(action(w, QStringLiteral("mnuItemColler"))->isEnabled());
    QVERIFY(action(w, QStringLiteral("mnuItemAnnuler"))->isEnabled());
    w.TxtFichier->Select(0, 5);
    w.EditMenuToggle();
    QVERIFY(action(w, QStringLiteral("mnuItemCopier"))->isEnabled());
    QVERIFY(action(w, QStringLiteral("Toolbar1(9)"))->isEnabled());
    action(w, QStringLiteral("mnuItemCopier"))->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("copie"));
    QApplication::clipboard()->setText(QStringLiteral("a\r\nb"));
    w.TxtFichier->setSelStart(5);
    action(w, QStringLiteral("mnuItemColler"))->trigger();
    QCOMPARE(w.TxtFichier->Text(), QStringLiteral("copiea\r\nb"));
    action(w, QStringLiteral("mnuItemAnnuler"))->trigger();
    QCOMPARE(w.TxtFichier->Text(), QStringLiteral("copie"));
}

void tst_EditorWindow::pasteMakesNoLineLongerThanShown_data()
{
    QTest::addColumn<QString>("text");   // the document before the paste
    QTest::addColumn<int>("start");      // the selection, system offsets
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("pasted"); // the clipboard's text
    QTest::addColumn<bool>("taken");
    const QString longest(kMaxShownLineLength, QLatin1Char('x'));
    QTest::newRow("the longest line, alone: taken") << QString() << 0 << 0 << longest << true;
    QTest::newRow("a character more: refused") << QString() << 0 << 0 << longest + QLatin1Char('x') << false;
    QTest::newRow("joined to the text before the caret: refused")
        << QStringLiteral("ab\r\ncd") << 6 << 0 << longest.left(kMaxShownLineLength - 1) << false;
    QTest::newRow("its last line joined to the text after the caret: refused")
        << QStringLiteral("ab\r\ncd") << 0 << 0 << QStringLiteral("y\r\n") + longest.left(kMaxShownLineLength - 1)
        << false;
    QTest::newRow("its middle line alone too long: refused")
        << QString() << 0 << 0 << QStringLiteral("a\n") + longest + QStringLiteral("x\nb") << false;
    QTest::newRow("in place of a selection that leaves room: taken")
        << QStringLiteral("abc\r\nd") << 0 << 3 << longest << true;
    QTest::newRow("3,9 Mo on one line: refused")
        << QStringLiteral("texte") << 5 << 0 << QStringLiteral("abcdefghi ").repeated(390000) << false;
}

// A paste that would leave a line longer than the text box shows is refused
// whole, saying why; the text stays as it was, and undo still works on it.
void tst_EditorWindow::pasteMakesNoLineLongerThanShown()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, pasted);
    QFETCH(bool, taken);
    EditorWindow& w = EditorWindow::instance();
    w.Show();
    w.NewFile();
    QTest::keyClicks(w.TxtFichier, QStringLiteral("a"));
    w.TxtFichier->setText(text);
    w.TxtFichier->Select(start, length);
    w.TxtFichier->setFocus();
    QApplication::clipboard()->setText(pasted);
    ScriptedDialogs boxes;
    if (!taken)
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("Le texte collé ferait une ligne de plus de 100\u00A0000 caractères : l'Éditeur ne "
                                    "pourrait pas l'afficher. Coupez-le en lignes plus courtes avant de le coller."));
    QTest::keyClick(w.TxtFichier, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(boxes.allShown());
    QCOMPARE(boxes.beeps(), taken ? 0 : 2); // the two beeps of a refused edit
    const QString expected = taken ? text.left(start) + WithCrLf(pasted) + text.mid(start + length) : text;
    QVERIFY(w.TxtFichier->Text() == expected);
}

void tst_EditorWindow::pasteExerciseNeedsAnOpenDocument()
{
    EditorWindow& w = EditorWindow::instance();
    w.CloseFile();
    ScriptedDialogs boxes;
    boxes.expect(MsgBox::Exclamation, QStringLiteral("Aucun fichier n'est ouvert pour coller du texte!"));
    w.CollerExercice();
    QVERIFY(boxes.allShown());
    w.NewFile();
    QApplication::clipboard()->setText(QStringLiteral("Exercice 1"));
    w.CollerExercice();
    QCOMPARE(w.TxtFichier->Text(), QStringLiteral("Exercice 1"));
}

namespace {

// The words of each edit refused for making a line longer than the editor shows.
const QString kTypedTooLong = QStringLiteral(
    "Le texte tapé ferait une ligne de plus de 100\u00A0000 caractères : l'Éditeur ne pourrait pas l'afficher. "
    "Passez à la ligne (touche Entrée) pour continuer.");
const QString kJoinedTooLong = QStringLiteral(
    "Joindre ces deux lignes en ferait une de plus de 100\u00A0000 caractères : l'Éditeur ne pourrait pas "
    "l'afficher. Rien n'a été effacé.");
const QString kCutTooLong = QStringLiteral(
    "Couper ce texte joindrait deux lignes en une de plus de 100\u00A0000 caractères : l'Éditeur ne pourrait "
    "pas l'afficher. Rien n'a été coupé.");
const QString kCaseTooLong = QStringLiteral(
    "Le changement de casse ferait une ligne de plus de 100\u00A0000 caractères : l'Éditeur ne pourrait pas "
    "l'afficher. Rien n'a été changé.");

// Does to the document what the user does: a key, an entry of the editor's
// menus or of the box's own menu, the text of an input method.
void doEdit(EditorWindow& w, const QString& edit)
{
    EditorTextBox* box = w.TxtFichier;
    if (edit == QLatin1String("Tab"))
        QTest::keyClick(box, Qt::Key_Tab);
    else if (edit == QLatin1String("Delete"))
        QTest::keyClick(box, Qt::Key_Delete);
    else if (edit == QLatin1String("Backspace"))
        QTest::keyClick(box, Qt::Key_Backspace);
    else if (edit == QLatin1String("Ctrl+Delete"))
        QTest::keyClick(box, Qt::Key_Delete, Qt::ControlModifier);
    else if (edit == QLatin1String("Ctrl+Backspace"))
        QTest::keyClick(box, Qt::Key_Backspace, Qt::ControlModifier);
    else if (edit == QLatin1String("Ctrl+X"))
        QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
    else if (edit.startsWith(QLatin1String("mnu")))
        action(w, edit)->trigger();
    else if (edit == QLatin1String("own Couper"))
        QVERIFY(chooseFromBoxMenu(box->viewport(), entryOfKey(QKeySequence::Cut)));
    else if (edit == QLatin1String("own Supprimer"))
        QVERIFY(chooseFromBoxMenu(box->viewport(),
                                  [](const QAction* a) { return a->objectName() == QLatin1String("edit-delete"); }));
    else if (edit == QLatin1String("input method")) {
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("y"));
        QApplication::sendEvent(box, &commit);
    } else
        QTest::keyClicks(box, edit);
}

} // namespace

void tst_EditorWindow::editsMakeNoLineLongerThanShown_data()
{
    QTest::addColumn<QByteArray>("file"); // opened from disk
    QTest::addColumn<int>("start");       // the selection, system offsets
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("edit");    // what the user does (doEdit)
    QTest::addColumn<QString>("refusal"); // the words; none: taken
    QTest::addColumn<QString>("after");   // the text once taken
    const int limit = kMaxShownLineLength;
    const QByteArray full(limit, 'a');               // as long as the editor shows
    // Two lines of 60 000 characters, in words (the word keys stop at each).
    const QByteArray words = QByteArray("abcdefghi ").repeated(6000);
    const QByteArray two = words + "\r\n" + words;
    const QByteArray halves = QByteArray(limit / 2, 'b') + "\r\n" + QByteArray(limit / 2, 'c');
    const QString a = QString(limit, QLatin1Char('a'));
    const QString fin = QStringLiteral("\r\nfin");
    // At the end of a line as long as the editor shows, nothing more goes in.
    QTest::newRow("a key at the end of a full line: refused") << full + fin.toLatin1() << limit << 0 << "y"
                                                              << kTypedTooLong << QString();
    QTest::newRow("Tab there: refused") << full + fin.toLatin1() << limit << 0 << "Tab" << kTypedTooLong << QString();
    QTest::newRow("an input method's text there: refused")
        << full + fin.toLatin1() << limit << 0 << "input method" << kTypedTooLong << QString();
    QTest::newRow("a key one character short of the limit: taken")
        << full.left(limit - 1) + fin.toLatin1() << limit - 1 << 0 << "y" << QString()
        << a.left(limit - 1) + QStringLiteral("y") + fin;
    QTest::newRow("a key over a character of a full line: taken")
        << full + fin.toLatin1() << 5 << 1 << "y" << QString() << a.left(5) + QStringLiteral("y") + a.mid(6) + fin;
    QTest::newRow("a key over a line end joins two lines of 60 000: refused")
        << two << 59999 << 3 << "y" << kTypedTooLong << QString();
    // Two lines joined into one longer than the editor shows, however.
    QTest::newRow("Delete at the end of a line of 60 000 before another: refused")
        << two << 60000 << 0 << "Delete" << kJoinedTooLong << QString();
    QTest::newRow("Backspace at the start of the second: refused")
        << two << 60002 << 0 << "Backspace" << kJoinedTooLong << QString();
    QTest::newRow("Ctrl+Delete at the end of the first: refused")
        << two << 60000 << 0 << "Ctrl+Delete" << kJoinedTooLong << QString();
    QTest::newRow("Ctrl+Backspace at the start of the second: refused")
        << two << 60002 << 0 << "Ctrl+Backspace" << kJoinedTooLong << QString();
    QTest::newRow("Delete of a selection over the line end: refused")
        << two << 59000 << 2000 << "Delete" << kJoinedTooLong << QString();
    QTest::newRow("Effacer of that selection: refused")
        << two << 59000 << 2000 << "mnuItemEffacer" << kJoinedTooLong << QString();
    QTest::newRow("the box's own Supprimer: refused")
        << two << 59000 << 2000 << "own Supprimer" << kJoinedTooLong << QString();
    QTest::newRow("Couper of that selection: refused")
        << two << 59000 << 2000 << "mnuItemCouper" << kCutTooLong << QString();
    QTest::newRow("Ctrl+X: refused") << two << 59000 << 2000 << "Ctrl+X" << kCutTooLong << QString();
    QTest::newRow("the box's own Couper: refused")
        << two << 59000 << 2000 << "own Couper" << kCutTooLong << QString();
    QTest::newRow("Majuscule of a ß at the end of a full line: refused")
        << full.left(limit - 1) + "\xC3\x9F" + fin.toLatin1() << limit - 1 << 1 << "mnuItemMajuscule"
        << kCaseTooLong << QString();
    // Up to the limit, the join goes through, and the file saves and opens.
    QTest::newRow("Delete joining two lines of 50 000: taken")
        << halves << limit / 2 << 0 << "Delete" << QString()
        << QString(limit / 2, QLatin1Char('b')) + QString(limit / 2, QLatin1Char('c'));
    QTest::newRow("Backspace joining them: taken")
        << halves << limit / 2 + 2 << 0 << "Backspace" << QString()
        << QString(limit / 2, QLatin1Char('b')) + QString(limit / 2, QLatin1Char('c'));
    QTest::newRow("Delete joining a full line and an empty one: taken")
        << full + "\r\n" + fin.toLatin1() << limit << 0 << "Delete" << QString() << a + fin;
}

// No edit makes a line the editor cannot open again: a key, a join, a cut, a
// change of case that would pass the limit is refused whole, with the two
// beeps and its words; one up to the limit goes in, and the file saved with
// Ctrl+S opens again.
void tst_EditorWindow::editsMakeNoLineLongerThanShown()
{
    QFETCH(QByteArray, file);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, edit);
    QFETCH(QString, refusal);
    QFETCH(QString, after);
    const QString path = writeFile(QStringLiteral("longue.txt"), file);
    EditorWindow& w = EditorWindow::instance();
    w.Show();
    openThroughMenu(w, path);
    QVERIFY(SharedState::FichierOuvert);
    const QString before = w.TxtFichier->Text();
    w.TxtFichier->setFocus();
    w.TxtFichier->Select(start, length);
    const QString clipboard = QStringLiteral("presse-papiers");
    QApplication::clipboard()->setText(clipboard);
    {
        ScriptedDialogs boxes;
        if (!refusal.isEmpty())
            boxes.expect(MsgBox::Exclamation, refusal);
        doEdit(w, edit);
        QVERIFY(boxes.allShown());
        if (!refusal.isEmpty()) {
            QCOMPARE(boxes.beeps(), 2);
            QVERIFY(w.TxtFichier->Text() == before);
            QVERIFY(!w.TxtFichier->DataChanged());
            QCOMPARE(QApplication::clipboard()->text(), clipboard); // nothing cut
            return;
        }
        QCOMPARE(boxes.beeps(), 0);
    }
    QVERIFY(w.TxtFichier->Text() == after);
    {
        ScriptedDialogs boxes; // saved without a word
        typeCtrlS(w);
        QVERIFY(boxes.allShown());
    }
    QVERIFY(SharedState::FichierEnregistre);
    // And it opens again, as it was saved.
    QVERIFY(w.CloseFile());
    openThroughMenu(w, path);
    QCOMPARE(SharedState::NomFichierEditeur, path);
    QVERIFY(w.TxtFichier->Text() == after);
}

// A key held down at the limit beeps at each repeat; its words come once.
void tst_EditorWindow::keyHeldAtTheLimitSaysItOnce()
{
    const QString path = writeFile(QStringLiteral("pleine.txt"), QByteArray(kMaxShownLineLength, 'a'));
    EditorWindow& w = EditorWindow::instance();
    w.Show();
    openThroughMenu(w, path);
    w.TxtFichier->setFocus();
    w.TxtFichier->setSelStart(kMaxShownLineLength);
    ScriptedDialogs boxes;
    boxes.expect(MsgBox::Exclamation, kTypedTooLong);
    QTest::keyPress(w.TxtFichier, Qt::Key_Y);
    for (int repeat = 0; repeat < 3; ++repeat) {
        QKeyEvent again(QEvent::KeyPress, Qt::Key_Y, Qt::NoModifier, QStringLiteral("y"), true);
        QApplication::sendEvent(w.TxtFichier, &again);
    }
    QTest::keyRelease(w.TxtFichier, Qt::Key_Y);
    QVERIFY(boxes.allShown());
    QCOMPARE(boxes.messages().size(), 1);
    QCOMPARE(boxes.beeps(), 8);
    QCOMPARE(w.TxtFichier->TextLength(), kMaxShownLineLength);
}

// Text dropped into the document is measured as a paste is: dropped into a
// line it would take past the limit, it is refused, and the text stays as it
// was; dropped where it fits, it goes in.
void tst_EditorWindow::dropMakesNoLineLongerThanShown()
{
    const QString path =
        writeFile(QStringLiteral("presque.txt"), QByteArray(kMaxShownLineLength - 10, 'a') + "\r\nfin");
    EditorWindow& w = EditorWindow::instance();
    w.frame()->window()->show();
    w.Show();
    openThroughMenu(w, path);
    EditorTextBox* box = w.TxtFichier;
    const QString before = box->Text();
    auto dropAt = [box](int offset, const QString& text) {
        QTextCursor at(box->document().textDocument());
        at.setPosition(box->document().PositionOfOffset(offset));
        box->setTextCursor(at); // the place shown, so that it can be pointed at
        const QPoint point = box->cursorRect(at).center();
        QMimeData data;
        data.setText(text);
        // Into the box as the window system brings a drag: it enters, then drops.
        QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box->viewport(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box->viewport(), &drop);
        QCoreApplication::processEvents();
    };
    {
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("Le texte déposé ferait une ligne de plus de 100\u00A0000 caractères : l'Éditeur "
                                    "ne pourrait pas l'afficher. Le texte est resté où il était."));
        dropAt(5, QStringLiteral("0123456789A"));
        QVERIFY(boxes.allShown());
        QCOMPARE(boxes.beeps(), 2);
        QVERIFY(box->Text() == before);
    }
    {
        ScriptedDialogs boxes; // taken without a word
        dropAt(kMaxShownLineLength - 10 + 3, QStringLiteral("0123456789A")); // into "fin"
        QVERIFY(boxes.allShown());
        QVERIFY(box->Text() == before.left(kMaxShownLineLength - 10 + 3) + QStringLiteral("0123456789Ain"));
    }
}

// Should a line longer than the editor shows be in the document all the
// same, no save writes it: the editor would refuse to open the file.
void tst_EditorWindow::saveRefusesALineLongerThanShown()
{
    const QString path = writeFile(QStringLiteral("gardee.txt"), "ancien\r\n");
    EditorWindow& w = EditorWindow::instance();
    w.Show();
    openThroughMenu(w, path);
    // Put there by code, as no edit of the user's can.
    w.TxtFichier->document().LoadText(QStringLiteral("court\r\n") + QString(kMaxShownLineLength + 2, QLatin1Char('z')));
    w.TxtFichier->setDataChanged(true);
    const QString refusal = QStringLiteral("Impossible d'enregistrer le fichier.\rSa ligne 2 compte 100\u00A0002 "
                                           "caractères ; l'Éditeur n'affiche pas de ligne de plus de 100\u00A0000 "
                                           "caractères.\rCoupez-la en lignes plus courtes avant d'enregistrer.");
    for (const QString& command : {QStringLiteral("mnuItemEnregistrer"), QStringLiteral("mnuItemEnregistrerSous")}) {
        ScriptedDialogs boxes; // refused before a name is asked
        boxes.expect(MsgBox::Exclamation, refusal);
        action(w, command)->trigger();
        QVERIFY2(boxes.allShown(), qPrintable(command));
        QCOMPARE(fileBytes(path), QByteArray("ancien\r\n"));
        QVERIFY(!SharedState::FichierEnregistre);
        QVERIFY(w.TxtFichier->DataChanged());
    }
}

// Shift+Enter breaks the line as Enter does: the text, its length and its
// lines agree, so the offsets the find dialogs select by fall on the text
// they found.
void tst_EditorWindow::shiftEnterBreaksTheLine()
{
    EditorWindow& w = EditorWindow::instance();
    w.Show();
    w.NewFile();
    w.TxtFichier->setFocus();
    QTest::keyClicks(w.TxtFichier, QStringLiteral("ab"));
    QTest::keyClick(w.TxtFichier, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(w.TxtFichier, QStringLiteral("cd"));
    QCOMPARE(w.TxtFichier->Text(), QStringLiteral("ab\r\ncd"));
    QCOMPARE(w.TxtFichier->TextLength(), 6);
    QCOMPARE(w.TxtFichier->document().LineCount(), 2);
    w.TxtFichier->Select(4, 2);
    QCOMPARE(w.TxtFichier->SelText(), QStringLiteral("cd"));
}

namespace {

// Where each column of each line holding tabs starts, read from the text the
// box laid out: the left of the caret before the first character after each
// run of tabs, in the box's pixels.
QList<QList<int>> columnStarts(EditorTextBox* box)
{
    QList<QList<int>> lines;
    for (QTextBlock b = box->document().textDocument()->begin(); b.isValid(); b = b.next()) {
        const QString text = b.text();
        if (!text.contains(QLatin1Char('\t')))
            continue;
        QList<int> starts;
        for (int i = 1; i < text.size(); ++i) {
            if (text.at(i - 1) != QLatin1Char('\t') || text.at(i) == QLatin1Char('\t'))
                continue;
            QTextCursor at(b);
            at.setPosition(b.position() + i);
            starts << box->cursorRect(at).left();
        }
        lines << starts;
    }
    return lines;
}

} // namespace

void tst_EditorWindow::tabbedDocumentsLineUp_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("size");
    // Each document, at the editor's own size, at the size "Éditer" sets and
    // at others the "Taille" menu offers.
    for (const double size : tabbedtest::CheckedSizes())
        for (const auto& [what, text] : tabbedtest::TabbedDocuments())
            QTest::addRow("%s, %g points", qPrintable(what), size) << text << size;
}

// The documents the program writes line their columns up only through tabs:
// the editor's tab stops, every eight average characters of its font, and the
// blank a lone tab keeps after the text before it, put each column of such a
// document at one place, at the sizes the program sets and the user picks.
void tst_EditorWindow::tabbedDocumentsLineUp()
{
    QFETCH(QString, text);
    QFETCH(double, size);
    EditorWindow& w = EditorWindow::instance();
    w.Show();
    QVERIFY(Document::instance().append(text));
    for (QAction* entry : w.mnuTaille)
        if (entry->text() == QString::number(size))
            entry->trigger();
    QCOMPARE(w.TxtFichier->FontSize(), size);
    const QList<QList<int>> lines = columnStarts(w.TxtFichier);
    QVERIFY(lines.size() >= 2);
    // Every line starts its columns where the longest-columned one does.
    QList<int> columns;
    for (const QList<int>& line : lines)
        if (line.size() > columns.size())
            columns = line;
    for (int i = 0; i < lines.size(); ++i)
        for (int c = 0; c < lines[i].size(); ++c)
            QVERIFY2(lines[i][c] == columns[c], qPrintable(QStringLiteral("line %1, column %2 at %3 px, not %4")
                                                               .arg(i + 1).arg(c + 2).arg(lines[i][c]).arg(columns[c])));
}

namespace {

// Types the text key by key into the box, a tab by the Tab key.
void typeKeys(QWidget* box, const QString& text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char('\t'))
            QTest::keyClick(box, Qt::Key_Tab);
        else if (c.unicode() < 128)
            QTest::keyClick(box, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// The stop (1 the first) each text after a run of tabs starts at, on the
// box's line `line`, as the box lays it out; -1 for a text off every stop.
QList<int> stopsOfLine(EditorTextBox* box, int line)
{
    const QTextBlock b = box->document().textDocument()->findBlockByNumber(line);
    const QString text = b.text();
    QTextCursor at(b);
    const int lineStart = box->cursorRect(at).left();
    const double stop = box->tabStopDistance();
    QList<int> stops;
    for (int i = 1; i < text.size(); ++i) {
        if (text.at(i - 1) != QLatin1Char('\t') || text.at(i) == QLatin1Char('\t'))
            continue;
        at.setPosition(b.position() + i);
        const double stopsIn = (box->cursorRect(at).left() - lineStart) / stop;
        stops << (qAbs(stopsIn - std::round(stopsIn)) * stop <= 1.0 ? int(std::round(stopsIn)) : -1);
    }
    return stops;
}

} // namespace

void tst_EditorWindow::tabbedDocumentsStopAlikeOnScreenAndPaper_data()
{
    tabbedDocumentsLineUp_data();
}

// The editor and its printed pages follow one rule, each in its own font
// measures: every text after a tab starts at the same stop on paper as on
// screen, so a table lines up alike in both.
void tst_EditorWindow::tabbedDocumentsStopAlikeOnScreenAndPaper()
{
    QFETCH(QString, text);
    QFETCH(double, size);
    QTemporaryDir folder;
    printtest::printToPdf(folder.filePath(QStringLiteral("pages.pdf")));
    EditorWindow& w = EditorWindow::instance();
    w.Show();
    QVERIFY(Document::instance().append(text));
    for (QAction* entry : w.mnuTaille)
        if (entry->text() == QString::number(size))
            entry->trigger();
    QCOMPARE(w.TxtFichier->FontSize(), size);
    const tabbedtest::PrintedColumns printed = tabbedtest::PrintColumns(text, w.TextFont());
    platform::setPrinterSetup({});
    // At 20 points a division table is wider than the page, which cuts
    // every one of its lines; every other document has lines printed whole.
    QVERIFY(!printed.lines.isEmpty() || size >= 20);
    // Each printed line is a line of the box: the first one of its text.
    const QStringList lines = w.TxtFichier->Lines();
    for (const tabbedtest::PrintedLine& line : printed.lines) {
        QList<int> onPaper;
        for (const double start : line.starts)
            onPaper << int(std::round(start / printed.stop));
        QCOMPARE(stopsOfLine(w.TxtFichier, int(lines.indexOf(line.text))), onPaper);
    }
}

void tst_EditorWindow::loneTabLeavesABlankBeforeTheNextText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("shortOfAStop"); // the text before the first tab ends within a blank of a stop
    QTest::addColumn<QList<int>>("stops");  // where each text after a run of tabs starts
    QTest::newRow("a text just short of a stop: its lone tab goes on to the next")
        << QStringLiteral("0 points\tRéponse") << true << QList<int>{2};
    QTest::newRow("a text well short of a stop: its lone tab goes to it")
        << QStringLiteral("Note:\tRéponse") << false << QList<int>{1};
    QTest::newRow("two tabs after a text just short of a stop keep their stops")
        << QStringLiteral("0 points\t\tRéponse") << true << QList<int>{2};
    QTest::newRow("two tabs after a short text keep their stops")
        << QStringLiteral("Note:\t\tOpération:") << false << QList<int>{2};
    QTest::newRow("a tab that starts the line goes to the first stop")
        << QStringLiteral("\tRéponse") << false << QList<int>{1};
    QTest::newRow("each lone tab of a line keeps its blank")
        << QStringLiteral("0 points\t0 points\tRéponse") << true << QList<int>{2, 4};
}

// The editor's own rule, as the user types: a lone tab between two texts goes
// to the first stop a blank at least beyond the text before it; a run of tabs
// and a tab that starts the line go where the stops send them.
void tst_EditorWindow::loneTabLeavesABlankBeforeTheNextText()
{
    QFETCH(QString, typed);
    QFETCH(bool, shortOfAStop);
    QFETCH(QList<int>, stops);
    EditorWindow& w = EditorWindow::instance();
    w.Show();
    w.NewFile();
    w.TxtFichier->setFocus();
    typeKeys(w.TxtFichier, typed);
    QCOMPARE(w.TxtFichier->Text(), typed);
    // What the row is about: where the text before the first tab ends.
    const QFontMetricsF metrics(w.TxtFichier->font());
    const double end = metrics.horizontalAdvance(typed.section(QLatin1Char('\t'), 0, 0));
    const double stop = w.TxtFichier->tabStopDistance();
    const double toTheStop = (std::floor(end / stop) + 1) * stop - end;
    QCOMPARE(!typed.startsWith(QLatin1Char('\t')) && toTheStop < metrics.horizontalAdvance(QLatin1Char(' ')),
             shortOfAStop);
    QCOMPARE(stopsOfLine(w.TxtFichier, 0), stops);
}

// The room before a lone tab follows every change of the line: typed,
// undone and done again.
void tst_EditorWindow::roomBeforeATabFollowsEditsAndUndo()
{
    EditorWindow& w = EditorWindow::instance();
    w.Show();
    w.NewFile();
    EditorTextBox* box = w.TxtFichier;
    box->setFocus();
    typeKeys(box, QStringLiteral("0 points\tRéponse"));
    QCOMPARE(stopsOfLine(box, 0), QList<int>{2});
    // "0 " taken away: "points" ends well short of the first stop.
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClick(box, Qt::Key_Delete);
    QCOMPARE(box->Text(), QStringLiteral("points\tRéponse"));
    QCOMPARE(stopsOfLine(box, 0), QList<int>{1});
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box->Text(), QStringLiteral("0 points\tRéponse"));
    QCOMPARE(stopsOfLine(box, 0), QList<int>{2});
    QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(box->Text(), QStringLiteral("points\tRéponse"));
    QCOMPARE(stopsOfLine(box, 0), QList<int>{1});
    // A line cut in two: its first half keeps no room, for no tab is left
    // on it, and the new line takes the room its own tab needs.
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Return);
    typeKeys(box, QStringLiteral("0 points\tRéponse"));
    QTest::keyClick(box, Qt::Key_Up);
    QTest::keyClick(box, Qt::Key_End);
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(box, Qt::Key_Left);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(box->Text(), QStringLiteral("0 points\r\n\tRéponse\r\n0 points\tRéponse"));
    QCOMPARE(stopsOfLine(box, 1), QList<int>{1});
    QCOMPARE(stopsOfLine(box, 2), QList<int>{2});
    // Joined again by Backspace: the room comes back with the tab.
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(stopsOfLine(box, 0), QList<int>{2});
    // Lines that needed room, pasted over by lines without a tab, and back:
    // no line keeps a room its text no longer needs.
    const QString spaced = QStringLiteral("0 points\tRéponse\r\n").repeated(3) + QStringLiteral("0 points\tRéponse");
    QCOMPARE(box->Text(), QStringLiteral("0 points\tRéponse\r\n0 points\tRéponse"));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QApplication::clipboard()->setText(QStringLiteral("0 points Réponse\n").repeated(3) + QStringLiteral("0 points Réponse"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    const QFontMetricsF metrics(box->font());
    auto spacedAfterPoints = [&](int line) {
        const QTextBlock b = box->document().textDocument()->findBlockByNumber(line);
        QTextCursor at(b);
        const int start = box->cursorRect(at).left();
        at.setPosition(b.position() + 9);
        return box->cursorRect(at).left() - start - metrics.horizontalAdvance(QStringLiteral("0 points "));
    };
    for (int line = 0; line < 4; ++line)
        QVERIFY2(qAbs(spacedAfterPoints(line)) <= 1.0, qPrintable(QString::number(spacedAfterPoints(line))));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QApplication::clipboard()->setText(QString(spaced).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    for (int line = 0; line < 4; ++line)
        QCOMPARE(stopsOfLine(box, line), QList<int>{2});
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box->Text(), QStringLiteral("0 points Réponse\r\n").repeated(3) + QStringLiteral("0 points Réponse"));
    for (int line = 0; line < 4; ++line)
        QVERIFY2(qAbs(spacedAfterPoints(line)) <= 1.0, qPrintable(QString::number(spacedAfterPoints(line))));
}

// The room lives in how the box lays the line out, not in the document: a
// file opened and shown at another size is neither changed nor given an
// undo step, and what is copied and saved is its text as it was.
void tst_EditorWindow::roomBeforeATabLeavesTextHistoryAndFileAlone()
{
    const QByteArray bytes = "0 points\tRéponse  (1):  \r\n2 points\tRéponse  (2):  3500\r\n";
    const QString path = writeFile(QStringLiteral("rapport.txt"), bytes);
    EditorWindow& w = EditorWindow::instance();
    w.Show();
    openThroughMenu(w, path);
    EditorTextBox* box = w.TxtFichier;
    QCOMPARE(stopsOfLine(box, 0), QList<int>{2});
    action(w, QStringLiteral("mnuTaille(7)"))->trigger();
    QCOMPARE(box->FontSize(), 14.0);
    QCOMPARE(stopsOfLine(box, 0), QList<int>{2});
    QCOMPARE(stopsOfLine(box, 1), QList<int>{2});
    QVERIFY(!box->DataChanged());
    QVERIFY(!box->document().CanUndo());
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QString::fromUtf8(bytes).chopped(2).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    action(w, QStringLiteral("mnuItemEnregistrer"))->trigger();
    QCOMPARE(fileBytes(path), bytes);
}

namespace {

// The stop (1 the first) each text after a run of tabs starts at on a line,
// read from the layout the box last drew it with (nothing laid out again):
// -1 for a text off every stop.
QList<int> stopsAsDrawn(const QTextBlock& b, double stop)
{
    const QString text = b.text();
    const QTextLine line = b.layout()->lineAt(0);
    QList<int> stops;
    for (int i = 1; i < text.size(); ++i) {
        if (text.at(i - 1) != QLatin1Char('\t') || text.at(i) == QLatin1Char('\t'))
            continue;
        const double stopsIn = (line.cursorToX(i) - line.cursorToX(0)) / stop;
        stops << (qAbs(stopsIn - std::round(stopsIn)) * stop <= 1.0 ? int(std::round(stopsIn)) : -1);
    }
    return stops;
}

} // namespace

void tst_EditorWindow::roomBeforeATabHoldsWhereverTheLineIsDrawn_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("scrolled to with Ctrl+End") << QStringList{"fin"};
    QTest::newRow("scrolled to with the scroll bar") << QStringList{"barre"};
    QTest::newRow("scrolled to after a change of size") << QStringList{"taille", "fin"};
    QTest::newRow("drawn, then the size changed") << QStringList{"fin", "taille"};
    QTest::newRow("found by the find dialog") << QStringList{"rechercher"};
    QTest::newRow("drawn, then changed by Tout remplacer") << QStringList{"fin", "remplacer"};
    QTest::newRow("drawn, then Tout remplacer undone") << QStringList{"fin", "remplacer", "annuler", "fin"};
    QTest::newRow("drawn, then a window appends after it") << QStringList{"fin", "ajout", "fin"};
}

// A line far down a document is given its room as it is first laid out, when
// the box draws it: every line of the advanced test's report, written after
// 2 000 lines of other text, reads apart as the box draws it, however the
// user brings it into sight and whatever changed it or its font since.
void tst_EditorWindow::roomBeforeATabHoldsWhereverTheLineIsDrawn()
{
    QFETCH(QStringList, steps);
    EditorWindow& w = EditorWindow::instance();
    w.frame()->window()->show(); // the main window holding the editor
    w.Show();
    QVERIFY(QTest::qWaitForWindowExposed(w.frame()->window()));
    EditorTextBox* box = w.TxtFichier;
    QString before;
    for (int i = 1; i <= 2000; ++i)
        before += QStringLiteral("Opération %1 : 12 + %1\r\n").arg(i);
    QVERIFY(Document::instance().append(before));
    QVERIFY(Document::instance().append(tabbedtest::AdvancedReportOfOneRightAnswer()));
    box->setFocus();
    box->viewport()->repaint(); // the document's first lines drawn
    for (const QString& step : steps) {
        if (step == QLatin1String("fin")) {
            QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        } else if (step == QLatin1String("barre")) {
            box->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
        } else if (step == QLatin1String("taille")) {
            action(w, QStringLiteral("mnuTaille(7)"))->trigger();
            QCOMPARE(box->FontSize(), 14.0);
        } else if (step == QLatin1String("rechercher")) {
            action(w, QStringLiteral("mnuItemRechercher"))->trigger();
            FindDialog& find = FindDialog::instance();
            QTest::keyClicks(find.cboSearchexp->lineEdit(), QStringLiteral("(25):"));
            find.chkOptions[2]->click(); // from the start
            QTest::mouseClick(find.cmdOkCancel[1], Qt::LeftButton);
            QVERIFY(box->SelText() == QStringLiteral("(25):"));
        } else if (step == QLatin1String("remplacer")) {
            action(w, QStringLiteral("mnuItemRemplacer"))->trigger();
            ReplaceDialog& replace = ReplaceDialog::instance();
            // "Réponse" becomes "Résultat".
            QTest::keyClicks(replace.cboSearchexp->lineEdit(), QStringLiteral("ponse"));
            QTest::keyClicks(replace.cboExpToReplace->lineEdit(), QStringLiteral("sultat"));
            replace.chkOptions[2]->click(); // from the start
            QTest::mouseClick(replace.cmdFindNext[1], Qt::LeftButton);
            QCOMPARE(box->Text().count(QStringLiteral("Réponse")), 0);
            QVERIFY(box->Text().contains(QStringLiteral("0 points\tRésultat  (50):  ")));
        } else if (step == QLatin1String("ajout")) {
            QVERIFY(Document::instance().append(tabbedtest::AdvancedReportOfOneRightAnswer()));
            QCOMPARE(box->Text().count(QStringLiteral("Réponse")), 100);
        } else if (step == QLatin1String("annuler")) {
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(box->Text().count(QStringLiteral("Réponse")), 50);
        }
        box->viewport()->repaint();
    }
    // Every line of the report the box laid out, to draw it or to size its
    // scroll bars, holds its room.
    const QTextDocument* doc = box->document().textDocument();
    const double stop = box->tabStopDistance();
    QSet<int> drawn;
    for (QTextBlock b = doc->findBlockByNumber(2000); b.isValid(); b = b.next()) {
        if (!b.text().contains(QLatin1Char('\t')) || b.layout()->lineCount() == 0)
            continue;
        drawn << b.blockNumber();
        QVERIFY2(stopsAsDrawn(b, stop) == QList<int>{2}, qPrintable(QStringLiteral("line %1: \"%2\" drawn at stops %3")
                                                                   .arg(b.blockNumber() + 1).arg(b.text())
                                                                   .arg(QString::number(stopsAsDrawn(b, stop).value(0)))));
    }
    // ...and the lines on the screen are among them.
    const int top = box->cursorForPosition(QPoint(0, 0)).blockNumber();
    const int bottom = box->cursorForPosition(QPoint(0, box->viewport()->height() - 1)).blockNumber();
    QVERIFY2(bottom >= 2000, qPrintable(QStringLiteral("the screen shows lines %1 to %2").arg(top + 1).arg(bottom + 1)));
    int shown = 0;
    for (int n = std::max(top, 2000); n <= bottom; ++n) {
        if (!doc->findBlockByNumber(n).text().contains(QLatin1Char('\t')))
            continue;
        QVERIFY2(drawn.contains(n), qPrintable(QStringLiteral("line %1 on the screen was not drawn").arg(n + 1)));
        ++shown;
    }
    QVERIFY(shown >= 5);
}

// Giving a line its room as it is drawn changes how it is laid out, never
// the text: a key typed afterwards at the other end of the document lays out
// its own line again, not every line from there to the lines given room.
void tst_EditorWindow::roomGivenFarAwayLeavesAKeyItsOwnLine()
{
    EditorWindow& w = EditorWindow::instance();
    w.frame()->window()->show(); // the main window holding the editor
    w.Show();
    QVERIFY(QTest::qWaitForWindowExposed(w.frame()->window()));
    EditorTextBox* box = w.TxtFichier;
    QString before;
    for (int i = 1; i <= 2000; ++i)
        before += QStringLiteral("Opération %1 : 12 + %1\r\n").arg(i);
    QVERIFY(Document::instance().append(before + tabbedtest::AdvancedReportOfOneRightAnswer()));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    box->viewport()->repaint();
    const QTextDocument* doc = box->document().textDocument();
    QList<QTextBlock> drawn;
    for (QTextBlock b = doc->findBlockByNumber(2000); b.isValid(); b = b.next())
        if (b.text().contains(QLatin1Char('\t')) && b.layout()->lineCount() > 0)
            drawn << b;
    QVERIFY(drawn.size() >= 5);
    QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
    box->viewport()->repaint();
    QTest::keyClick(box, Qt::Key_X);
    QVERIFY(box->Text().startsWith(QStringLiteral("xOpération 1 : 12 + 1")));
    for (const QTextBlock& b : drawn)
        QVERIFY2(b.layout()->lineCount() > 0, qPrintable(QStringLiteral("line %1 laid out again").arg(b.blockNumber() + 1)));
}

void tst_EditorWindow::coloursAreStoredAndReloaded_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("stored");
    QTest::newRow("pure red text") << "mnuItemCoulTexte" << "TextColor" << QColor(255, 0, 0) << "255";
    QTest::newRow("blue background") << "mnuItemCoulDeFond" << "BackColor" << QColor(0, 0, 255) << "16711680";
}

void tst_EditorWindow::coloursAreStoredAndReloaded()
{
    QFETCH(QString, menu);
    QFETCH(QString, value);
    QFETCH(QColor, colour);
    QFETCH(QString, stored);
    EditorWindow& w = EditorWindow::instance();
    ScriptedDialogs boxes;
    boxes.expectColor(colour);
    action(w, menu)->trigger();
    QVERIFY(boxes.allShown());
    const bool text = value == QStringLiteral("TextColor");
    QCOMPARE(text ? w.TxtFichier->ForeColor() : w.TxtFichier->BackColor(), colour);
    QCOMPARE((text ? SharedState::CouleurTexteEditeur : SharedState::CouleurFondEditeur).toLongLong(), stored.toLongLong());
    QString read;
    GetRegValue(HKEY_LOCAL_MACHINE, OptionsKey, value, read, QString());
    QCOMPARE(read, stored);
    QVERIFY(EditorWindow::unload());
    EditorWindow& again = EditorWindow::instance();
    QCOMPARE(text ? again.TxtFichier->ForeColor() : again.TxtFichier->BackColor(), colour);
}

void tst_EditorWindow::cancelledColourChangesNothing()
{
    EditorWindow& w = EditorWindow::instance();
    const QColor before = w.TxtFichier->ForeColor();
    ScriptedDialogs boxes;
    boxes.expectColor(QColor());
    action(w, QStringLiteral("mnuItemCoulTexte"))->trigger();
    QCOMPARE(w.TxtFichier->ForeColor(), before);
    QVERIFY(!platform::RegistryValueNames(HKEY_LOCAL_MACHINE, OptionsKey).contains(QStringLiteral("TextColor"),
                                                                                     Qt::CaseInsensitive));
}

void tst_EditorWindow::storedColourShowsAtLoad()
{
    SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("TextColor"), REG_SZ, QStringLiteral("255"));
    SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("BackColor"), REG_SZ, QStringLiteral("pas un nombre"));
    EditorWindow& w = EditorWindow::instance();
    QCOMPARE(w.TxtFichier->ForeColor(), QColor(255, 0, 0));
    QCOMPARE(w.TxtFichier->BackColor(), QColor(255, 255, 255));
}

CALVORIN_TEST_MAIN(tst_EditorWindow)
#include "tst_editor_window.moc"
