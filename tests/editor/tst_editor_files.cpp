// The editor window's file commands and every save question, driven through
// its menu entries and toolbar buttons: what it opens and how, the rights of
// a file, every way to save, and a file or its folder changed under it.
#include "support/harness.h"
#include "editor_files.h"
#include "shell/settings.h"

#include <fcntl.h>

Q_DECLARE_METATYPE(calvorin::test::NoFile)

class tst_EditorFiles : public QObject {
    Q_OBJECT
private slots:
    void init();

    void openReadsTheFile();
    void openAsksOnlyForExistingFiles();
    void openOfAMissingFileKeepsTheDocument();
    void fileRights_data();
    void fileRights();
    void pupilCannotOpenTheSolutions_data();
    void pupilCannotOpenTheSolutions();
    void openCancelledAtTheQuestionDoesNothing();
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
    void captionNamesTheFileAsReached_data();
    void captionNamesTheFileAsReached();
    void closingAsksWhenTheLengthDiffersFromTheLastSave();
    void saveAsksBeforeReplacingAFileChangedOnDisk_data();
    void saveAsksBeforeReplacingAFileChangedOnDisk();
    void anotherSaveRightAfterOursIsAskedAbout();
};

void tst_EditorFiles::init()
{
    calvorin::test::freshProgram();
}

void tst_EditorFiles::openReadsTheFile()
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

void tst_EditorFiles::openAsksOnlyForExistingFiles()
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

void tst_EditorFiles::openOfAMissingFileKeepsTheDocument()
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

void tst_EditorFiles::fileRights_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("mode 000") << 0;
    QTest::newRow("mode 0444") << 0444;
}

// The file's permission bits hold whoever runs the program, the system
// administrator too: a file its owner may not read is not opened, and one
// he may not write is not replaced, by "Enregistrer" as by "Enregistrer Sous".
void tst_EditorFiles::fileRights()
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

void tst_EditorFiles::pupilCannotOpenTheSolutions_data()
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
void tst_EditorFiles::pupilCannotOpenTheSolutions()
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

void tst_EditorFiles::openCancelledAtTheQuestionDoesNothing()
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

void tst_EditorFiles::everySavePathRefusesPastTheLimit_data()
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
void tst_EditorFiles::everySavePathRefusesPastTheLimit()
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

void tst_EditorFiles::ctrlSSavesAnUntitledDocumentWithText_data()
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
void tst_EditorFiles::ctrlSSavesAnUntitledDocumentWithText()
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

void tst_EditorFiles::saveWritesTheTextThenALineEnd()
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

void tst_EditorFiles::savedBytesFollowTheRule_data()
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
void tst_EditorFiles::savedBytesFollowTheRule()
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

void tst_EditorFiles::saveOfAnUntitledDocumentAsksForAName()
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

void tst_EditorFiles::newDocumentIsNotSavedOverTheOldFile()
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
void tst_EditorFiles::fileQuestions_data()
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

void tst_EditorFiles::fileQuestions()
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

void tst_EditorFiles::readMeNeedsNoQuestion()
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

void tst_EditorFiles::closeOfADeletedFileAsksForANewFile()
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

// The document's file as the first pupil saved it, and as a save of the
// same name by another run of the program, or a program rewriting it in
// place with as many bytes, left it.
const QByteArray kFirstPupils = "devoir de Paul\r\n";
const QString kOtherPupilsText = QStringLiteral("devoir de Lise, plus long");
const QByteArray kOtherPupils = "devoir de Lise, plus long\r\n";
const QByteArray kRewrittenInPlace = "devoir de Lise\r\n";
// A pupil of the class, at another machine on the same folder.
constexpr uid_t kOtherPupil = 1001;

// Another run of the program (a second copy, or another pupil's) saves a
// new document under the file's name, as a user does: the text typed,
// "Enregistrer sous", the name, and Oui to "… existe déjà".
void saveOverInAnotherRun(const calvorin::test::Copy& copy)
{
    const QString path = copy.text("path");
    platform::ResetRegistry(); // the store as this run reads it
    EditorWindow& w = EditorWindow::instance();
    w.NewFile();
    w.TxtFichier->setFocus();
    QTest::keyClicks(w.TxtFichier, copy.text("text"));
    ScriptedDialogs boxes;
    boxes.expectSaveFile(path);
    boxes.expect(MsgBox::Exclamation,
                 QFileInfo(path).fileName() + QStringLiteral(" existe déjà.\rVoulez-vous le remplacer ?"),
                 MsgBox::Yes, QStringLiteral("Enregistrer sous"));
    action(w, QStringLiteral("mnuItemEnregistrerSous"))->trigger();
    QVERIFY(boxes.allShown());
    QVERIFY(!w.TxtFichier->DataChanged());
}
CALVORIN_COPY_ACT(saveOverInAnotherRun);

// The first pupil's file written at `file`, opened in the editor by `opened`
// (that file's name, or a way to it), and changed with the keys: "suite "
// typed before its text.
void openFirstPupilsFile(const QString& file, const QString& opened)
{
    QFile::remove(file);
    {
        QFile written(file);
        QVERIFY(written.open(QIODevice::WriteOnly));
        written.write(kFirstPupils);
    }
    EditorWindow& w = EditorWindow::instance();
    w.Show();
    openThroughMenu(w, opened);
    w.TxtFichier->setFocus();
    QTest::keyClicks(w.TxtFichier, QStringLiteral("suite "));
}

// The question asked before a file changed on disk is replaced.
QString changedFileQuestion(const QString& path)
{
    return QStringLiteral("Le fichier ") + QDir::toNativeSeparators(path)
         + QStringLiteral(" a été modifié sur le disque depuis que vous l'avez ouvert ou enregistré.\r"
                          "Voulez-vous le remplacer ?");
}

struct stat statOf(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

// Gives the file a time of change a second after the one it has: what a
// program that rewrites it in place leaves (the system's clock may give two
// writes close together the same time).
void secondLater(const QString& path)
{
    const struct stat was = statOf(path);
    const timespec times[2] = {was.st_atim, {was.st_mtim.tv_sec + 1, was.st_mtim.tv_nsec}};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

} // namespace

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

void tst_EditorFiles::saveAfterTheFileFolderChanged_data()
{
    QTest::addColumn<FolderSwap>("swap");
    QTest::addColumn<bool>("holdsTheFile"); // the folder the link leads to holds a "doc.txt"
    QTest::addColumn<QString>("command");   // "Ctrl+S", or "Fermer" answered "Oui"
    QTest::newRow("another user's link to an empty folder, Ctrl+S")
        << FolderSwap::OtherUsersLink << false << "Ctrl+S";
    QTest::newRow("another user's link to a folder holding doc.txt, Ctrl+S")
        << FolderSwap::OtherUsersLink << true << "Ctrl+S";
    QTest::newRow("another user's link to an empty folder, Fermer") << FolderSwap::OtherUsersLink << false << "Fermer";
    QTest::newRow("the user's own link to a folder holding doc.txt: saved there once asked")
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
// user's own link is followed as the save follows it, to a file that is not
// the one the editor opened, replaced once the user says so; a folder simply
// gone leaves a file no longer there, saved under a name asked for.
void tst_EditorFiles::saveAfterTheFileFolderChanged()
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
    else // the file there is not the one the editor opened
        boxes.expect(MsgBox::Exclamation, changedFileQuestion(path), MsgBox::Yes, QStringLiteral("Éditeur"));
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

void tst_EditorFiles::saveWhenAPipeTookTheFilesPlace_data()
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
void tst_EditorFiles::saveWhenAPipeTookTheFilesPlace()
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

void tst_EditorFiles::openOfAnEmptyFile()
{
    const QString path = writeFile(QStringLiteral("vide.txt"), QByteArray());
    EditorWindow& w = EditorWindow::instance();
    openThroughMenu(w, path);
    QCOMPARE(w.TxtFichier->Text(), QString());
    QCOMPARE(w.Caption(), QStringLiteral("Fichier- ") + path);
    QVERIFY(SharedState::FichierOuvert);
    QCOMPARE(SharedState::LongueurTexteEditeur, 0);
}

void tst_EditorFiles::closingAsksWhenTheLengthDiffersFromTheLastSave()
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


// "devoir.txt" is open in the editor, changed, when its file changes on
// disk: another copy of the program, or another pupil at his machine, saves
// that name (a new file takes the name), a program rewrites it in place
// with as many bytes, or it is only touched (a rewrite in place of as many
// bytes tells nothing else, so the time alone counts). Every save of the
// document over its file asks first, naming it, Oui and Non, Non the
// default: Non leaves the other's file as it is and the document open and
// unsaved (the closing it was asked for does not happen); Oui replaces it.
// A file unchanged since the editor opened or saved it is saved without a
// word, and so is one saved again after Oui.
void tst_EditorFiles::saveAsksBeforeReplacingAFileChangedOnDisk_data()
{
    QTest::addColumn<QString>("change");  // what happened to the file since the editor opened it
    QTest::addColumn<QString>("command"); // how the document is saved over its file
    QTest::addColumn<int>("answer");      // to the question about the changed file; 0: none asked
    const int Y = MsgBox::Yes, N = MsgBox::No;
    for (const char* command : {"Ctrl+S", "Fermer", "Quitter"}) {
        QTest::addRow("unchanged, %s: no question", command) << "none" << command << 0;
        QTest::addRow("another copy's save, %s, Non", command) << "another copy's save" << command << N;
        QTest::addRow("another copy's save, %s, Oui", command) << "another copy's save" << command << Y;
    }
    for (const char* command : {"Toolbar1(3)", "mnuItemEnregistrer", "Nouveau", "Ouvrir", "a window's block"})
        QTest::addRow("another copy's save, %s, Non", command) << "another copy's save" << command << N;
    QTest::newRow("another copy's save, a window's block, Oui") << "another copy's save" << "a window's block" << Y;
    QTest::newRow("another pupil's save, Ctrl+S, Non") << "another pupil's save" << "Ctrl+S" << N;
    QTest::newRow("another pupil's save, Ctrl+S, Oui") << "another pupil's save" << "Ctrl+S" << Y;
    QTest::newRow("rewritten in place with as many bytes, Ctrl+S, Non") << "rewritten in place" << "Ctrl+S" << N;
    QTest::newRow("rewritten in place with as many bytes, Ctrl+S, Oui") << "rewritten in place" << "Ctrl+S" << Y;
    QTest::newRow("touched, Ctrl+S, Non") << "touched" << "Ctrl+S" << N;
    QTest::newRow("saved by the editor, then unchanged, Ctrl+S: no question") << "saved" << "Ctrl+S" << 0;
    QTest::newRow("saved by the editor, then unchanged, Fermer: no question") << "saved" << "Fermer" << 0;
    QTest::newRow("saved by the editor, then another copy's save, Ctrl+S, Non")
        << "saved, then another copy's save" << "Ctrl+S" << N;
    QTest::newRow("saved by the editor, then another copy's save, Quitter, Oui")
        << "saved, then another copy's save" << "Quitter" << Y;
    QTest::newRow("saved under its name, then unchanged, Ctrl+S: no question") << "saved as" << "Ctrl+S" << 0;
    QTest::newRow("saved under its name, then another copy's save, Ctrl+S, Non")
        << "saved as, then another copy's save" << "Ctrl+S" << N;
}

void tst_EditorFiles::saveAsksBeforeReplacingAFileChangedOnDisk()
{
    QFETCH(QString, change);
    QFETCH(QString, command);
    QFETCH(int, answer);
    const bool otherPupil = change == QStringLiteral("another pupil's save");
    if (otherPupil && ::geteuid() != 0)
        QSKIP("another pupil's save is made as another user, which needs the administrator");
    const QString home = calvorin::test::home();
    const QString folder = home + QStringLiteral("/classe");
    const QString path = folder + QStringLiteral("/devoir.txt");
    QVERIFY(QDir().mkpath(folder));
    openFirstPupilsFile(path, path);
    EditorWindow& w = EditorWindow::instance();
    QString ours = QStringLiteral("suite devoir de Paul");
    if (change.startsWith(QStringLiteral("saved as"))) {
        // "Enregistrer sous" its own name, Oui to "… existe déjà".
        ScriptedDialogs saving;
        saving.expectSaveFile(path);
        saving.expect(MsgBox::Exclamation, QStringLiteral("devoir.txt existe déjà.\rVoulez-vous le remplacer ?"),
                      MsgBox::Yes, QStringLiteral("Enregistrer sous"));
        action(w, QStringLiteral("mnuItemEnregistrerSous"))->trigger();
        QVERIFY(saving.allShown());
        QCOMPARE(fileBytes(path), ours.toUtf8() + "\r\n");
        QTest::keyClicks(w.TxtFichier, QStringLiteral("encore "));
        ours = QStringLiteral("suite encore devoir de Paul");
    } else if (change.startsWith(QStringLiteral("saved"))) {
        ScriptedDialogs saving; // the file as the editor opened it: nothing to ask
        typeCtrlS(w);
        QVERIFY(saving.allShown());
        QCOMPARE(fileBytes(path), ours.toUtf8() + "\r\n");
        QTest::keyClicks(w.TxtFichier, QStringLiteral("encore "));
        ours = QStringLiteral("suite encore devoir de Paul");
    }
    QCOMPARE(w.TxtFichier->Text(), ours);

    const struct stat before = statOf(path);
    QByteArray onDisk = fileBytes(path);
    if (change.endsWith(QStringLiteral("another copy's save"))) {
        calvorin::test::runInCopy("saveOverInAnotherRun", {{"path", path}, {"text", kOtherPupilsText}});
        onDisk = kOtherPupils;
    } else if (otherPupil) {
        // A folder of the class every pupil may write, the first pupil's
        // file too; the run's folder one they may go through.
        LoadSettings(); // the store's keys made: the pupil's run only reads it
        const mode_t homeWas = statOf(home).st_mode & 07777;
        QCOMPARE(::chmod(QFile::encodeName(home).constData(), 0755), 0);
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0666), 0);
        calvorin::test::runAs(kOtherPupil, kOtherPupil, {}, "saveOverInAnotherRun",
                              {{"path", path}, {"text", kOtherPupilsText}});
        QCOMPARE(::chmod(QFile::encodeName(home).constData(), homeWas), 0);
        QCOMPARE(statOf(path).st_uid, kOtherPupil);
        onDisk = kOtherPupils;
    } else if (change == QStringLiteral("rewritten in place")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite)); // in place: the same file, as many bytes
        QCOMPARE(file.write(kRewrittenInPlace), qint64(kFirstPupils.size()));
        file.close();
        secondLater(path);
        onDisk = kRewrittenInPlace;
    } else if (change == QStringLiteral("touched")) {
        secondLater(path);
    }
    QCOMPARE(fileBytes(path), onDisk);
    const struct stat changed = statOf(path);
    // What the row says happened to the file on disk.
    const bool newFile = change.endsWith(QStringLiteral("save"));
    QCOMPARE(changed.st_ino != before.st_ino, newFile);
    QCOMPARE(changed.st_size != before.st_size, newFile);

    const bool savedBefore = SharedState::FichierEnregistre;
    ScriptedDialogs boxes;
    const QString closing = QStringLiteral("Voulez-vous enregistrer les changements effectués dans le fichier: \r")
                          + path + QStringLiteral("\ravant de le fermer ?");
    if (command == QStringLiteral("Fermer") || command == QStringLiteral("Ouvrir")
        || command == QStringLiteral("a window's block"))
        boxes.expect(MsgBox::Question, closing, MsgBox::Yes, QStringLiteral("Éditeur: Fichier non enregistré"));
    else if (command == QStringLiteral("Quitter"))
        boxes.expect(MsgBox::Question,
                     QStringLiteral("Voulez-vous enregistrer les modifications dans le fichier ouvert dans Éditeur "
                                    "avant de quitter?"),
                     MsgBox::Yes, QStringLiteral("Éditeur"));
    else if (command == QStringLiteral("Nouveau"))
        boxes.expect(MsgBox::Question,
                     QStringLiteral("Voulez-vous enregistrer les changements dans le présent fichier avant d'en "
                                    "ouvrir un nouveau ?"),
                     MsgBox::Yes, QStringLiteral("Fichier non sauvegardé"));
    if (answer)
        boxes.expect(MsgBox::Exclamation, changedFileQuestion(path), answer, QStringLiteral("Éditeur"));
    if (command == QStringLiteral("Ctrl+S"))
        typeCtrlS(w);
    else if (command == QStringLiteral("Fermer"))
        action(w, QStringLiteral("mnuItemFermer"))->trigger();
    else if (command == QStringLiteral("Quitter"))
        action(w, QStringLiteral("mnuItemQuitter"))->trigger();
    else if (command == QStringLiteral("Nouveau"))
        action(w, QStringLiteral("mnuItemNouveau"))->trigger();
    else if (command == QStringLiteral("Ouvrir"))
        action(w, QStringLiteral("mnuItemOuvrir"))->trigger(); // kept: no file asked for
    else if (command == QStringLiteral("a window's block"))
        QVERIFY(Document::instance().append(kLogLines, AppendPolicy::NewDocumentAfterSave));
    else
        action(w, command)->trigger();
    QVERIFY(boxes.allShown());
    // Oui and Non, Non the default: Entrée keeps the file.
    for (const ShownDialog& shown : boxes.shown())
        if (shown.text == changedFileQuestion(path))
            QCOMPARE(shown.style & (MsgBox::YesNo | MsgBox::YesNoCancel | MsgBox::DefaultButton2),
                     int(MsgBox::YesNo | MsgBox::DefaultButton2));

    if (answer == MsgBox::No) {
        // The other's file as it is, and nothing left beside it.
        QCOMPARE(fileBytes(path), onDisk);
        QCOMPARE(statOf(path).st_ino, changed.st_ino);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("devoir.txt")});
        // The document open, as it was (a window's block at its end), still to be saved.
        QVERIFY(EditorWindow::isLoaded());
        const QString kept = command == QStringLiteral("a window's block") ? ours + QStringLiteral("\r\n") + kLogLines
                                                                          : ours;
        QCOMPARE(w.TxtFichier->Text(), kept);
        QVERIFY(w.TxtFichier->DataChanged());
        QCOMPARE(SharedState::FichierEnregistre, savedBefore);
        QVERIFY(SharedState::FichierOuvert);
        QCOMPARE(SharedState::NomFichierEditeur, path);
        QCOMPARE(w.Caption(), QStringLiteral("Fichier- ") + path);
        return;
    }
    // Saved over the file: the document's text, then the end of its last line.
    QCOMPARE(fileBytes(path), ours.toUtf8() + "\r\n");
    if (command == QStringLiteral("Quitter")) {
        QVERIFY(!EditorWindow::isLoaded());
        return;
    }
    if (command == QStringLiteral("Fermer") || command == QStringLiteral("a window's block")) {
        // Closed: the editor empty, or holding the window's block alone.
        QCOMPARE(SharedState::NomFichierEditeur, QString());
        QCOMPARE(w.TxtFichier->Text(), command == QStringLiteral("Fermer") ? QString() : kLogLines);
        return;
    }
    QVERIFY(!w.TxtFichier->DataChanged());
    QVERIFY(SharedState::FichierEnregistre);
    // The file this save wrote is the one the next save finds: saved again
    // without a word.
    QTest::keyClicks(w.TxtFichier, QStringLiteral("fin "));
    const QString last = w.TxtFichier->Text();
    QCOMPARE(last.size(), ours.size() + 4);
    ScriptedDialogs again;
    typeCtrlS(w);
    QVERIFY(again.allShown());
    QCOMPARE(fileBytes(path), last.toUtf8() + "\r\n");
}

// Another copy saves the name the very moment after the editor's own save,
// while anything the save may still look at is looked at: the file the
// editor remembers is the one its save wrote, told by that save, never the
// one found at the name afterwards, so the next "Enregistrer" asks about the
// copy's file rather than replacing it without a word. The document's file
// is reached through the user's own link, so that every look at the name
// goes through a step the test can act at.
void tst_EditorFiles::anotherSaveRightAfterOursIsAskedAbout()
{
    const QString home = calvorin::test::home();
    const QString folder = home + QStringLiteral("/classe");
    const QString link = home + QStringLiteral("/lien");
    const QString path = link + QStringLiteral("/devoir.txt");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::link(folder, link));
    openFirstPupilsFile(folder + QStringLiteral("/devoir.txt"), path);
    EditorWindow& w = EditorWindow::instance();
    // Once the save's file took the name, the next look along the link is
    // the copy's moment; if the save looks at nothing more, the copy saves
    // right after it.
    bool renamed = false;
    bool copySaved = false;
    const auto copySaves = [&] {
        copySaved = true;
        calvorin::test::runInCopy("saveOverInAnotherRun", {{"path", path}, {"text", kOtherPupilsText}});
    };
    const platform::WalkStepHook previous = platform::setWalkStepHook([&](platform::WalkStep step) {
        if (step == platform::WalkStep::NameJudged)
            renamed = true;
        else if (step == platform::WalkStep::LinkToRead && renamed && !copySaved)
            copySaves();
    });
    {
        ScriptedDialogs saving;
        typeCtrlS(w);
        QVERIFY(saving.allShown());
    }
    platform::setWalkStepHook(previous);
    QVERIFY(renamed);
    if (!copySaved)
        copySaves();
    QCOMPARE(fileBytes(path), kOtherPupils);
    QVERIFY(!w.TxtFichier->DataChanged());

    QTest::keyClicks(w.TxtFichier, QStringLiteral("encore "));
    ScriptedDialogs boxes;
    boxes.expect(MsgBox::Exclamation, changedFileQuestion(path), MsgBox::No, QStringLiteral("Éditeur"));
    typeCtrlS(w);
    QVERIFY(boxes.allShown());
    QCOMPARE(fileBytes(path), kOtherPupils);
    QVERIFY(w.TxtFichier->DataChanged());
}

CALVORIN_TEST_MAIN(tst_EditorFiles)

// The file opened, or saved under a name given from the work folder
// ("../autre/d.txt"), is named by its path as the system went: in the
// caption, in the name "Enregistrer" writes again, in the question asked
// before it is closed. A ".." after a folder drops it; after the user's
// own link it goes up from where the link leads, and the file is named
// where it is.
void tst_EditorFiles::captionNamesTheFileAsReached_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("given");    // "<work>": the work folder, as the dialog names it
    QTest::addColumn<QString>("expected"); // "<base>": the folder that holds the work folder
    for (const char* command : {"mnuItemEnregistrerSous", "mnuItemOuvrir"}) {
        const QString name = QString::fromLatin1(command) == QLatin1String("mnuItemOuvrir")
                               ? QStringLiteral("Ouvrir")
                               : QStringLiteral("Enregistrer sous");
        QTest::addRow("%s, a folder beside the work folder", qPrintable(name))
            << QString::fromLatin1(command) << "<work>/../autre/d.txt" << "<base>/autre/d.txt";
        QTest::addRow("%s, a name with . and doubled separators", qPrintable(name))
            << QString::fromLatin1(command) << "<work>/.//./d.txt" << "<base>/Travaux/d.txt";
        QTest::addRow("%s, up from where the user's own link leads", qPrintable(name))
            << QString::fromLatin1(command) << "<base>/lien/../autre/d.txt" << "<base>/ailleurs/autre/d.txt";
    }
}

void tst_EditorFiles::captionNamesTheFileAsReached()
{
    QFETCH(QString, command);
    QFETCH(QString, given);
    QFETCH(QString, expected);
    const QString base = calvorin::test::home() + QStringLiteral("/classe");
    const QString work = base + QStringLiteral("/Travaux");
    for (const QString& folder : {work, base + QStringLiteral("/autre"), base + QStringLiteral("/ailleurs/dedans"),
                                  base + QStringLiteral("/ailleurs/autre")})
        QVERIFY(QDir().mkpath(folder));
    // The user's own link "lien" leads to a folder elsewhere: ".." after it
    // goes up from there, to "ailleurs".
    QVERIFY(QFile::link(base + QStringLiteral("/ailleurs/dedans"), base + QStringLiteral("/lien")));
    SharedState::WorkDirectory = work + QLatin1Char('/');
    given.replace(QStringLiteral("<work>"), work).replace(QStringLiteral("<base>"), base);
    expected.replace(QStringLiteral("<base>"), base);
    const bool save = command == QLatin1String("mnuItemEnregistrerSous");
    if (!save) {
        QFile file(expected);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Le devoir\r\n");
    }
    EditorWindow& w = EditorWindow::instance();
    w.NewFile();
    if (save)
        w.TxtFichier->setText(QStringLiteral("Le devoir"));
    ScriptedDialogs boxes;
    if (save)
        boxes.expectSaveFile(given);
    else
        boxes.expectOpenFile(given);
    action(w, command)->trigger();
    QVERIFY(boxes.allShown());
    QCOMPARE(fileBytes(expected), QByteArray("Le devoir\r\n"));
    QCOMPARE(w.Caption(), QStringLiteral("Fichier- ") + QDir::toNativeSeparators(expected));
    QCOMPARE(SharedState::NomFichierEditeur, expected);
    // "Enregistrer" writes the file named; "Fermer" asks about it by that name.
    w.TxtFichier->setText(QStringLiteral("Le devoir corrigé"));
    {
        ScriptedDialogs saving; // nothing to ask: the file named is there
        action(w, QStringLiteral("mnuItemEnregistrer"))->trigger();
        QVERIFY(saving.allShown());
    }
    QCOMPARE(fileBytes(expected), QStringLiteral("Le devoir corrigé\r\n").toUtf8());
    w.TxtFichier->setText(QStringLiteral("Encore"));
    ScriptedDialogs closing;
    closing.expect(MsgBox::Question,
                   QStringLiteral("Voulez-vous enregistrer les changements effectués dans le fichier: \r") + expected
                       + QStringLiteral("\ravant de le fermer ?"),
                   MsgBox::No);
    action(w, QStringLiteral("mnuItemFermer"))->trigger();
    QVERIFY(closing.allShown());
}

#include "tst_editor_files.moc"
