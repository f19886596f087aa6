// The editor window: its first state, its panels, menus and toolbar, what it
// offers to print, its styles, the lines it shows and its tab stops, and its
// colours, driven through its menu entries and toolbar buttons. Its file
// commands and save questions are tst_editor_files, the files as large as it
// takes tst_editor_file_limits.
#include "support/harness.h"
#include "editor_files.h"

namespace {

QString panel(EditorWindow& w, int i)
{
    return control<QLabel>(w, QStringLiteral("stBar(%1)").arg(i))->text();
}

} // namespace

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
    void closingClearsTheSessionCounters();
    void statusSummary();
    void printOpensThePrintDialogOnlyForText();
    void printOfferedWhileTheDocumentHoldsText_data();
    void printOfferedWhileTheDocumentHoldsText();
    void printOfferedAfterThePreviewOfAWritersBlock();
    void previewMenuSwapsWithTheEditorMenus();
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
