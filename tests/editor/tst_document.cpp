// The one document's owner without the editor's window: its append policies,
// a failed append, and the state and signals the editor's commands leave.
#include "support/harness.h"

#include "core/shared_state.h"
#include "core/vb.h"
#include "editor/document.h"

#include <QSignalSpy>
#include <memory>

namespace {

// A window of its own kind for the view below.
class ViewWindow : public Form<ViewWindow> {
public:
    // Registers under the name "ViewWindow" as a top-level form, and RecordingView hands out
    // ViewWindow::instance() as the window of its view.
    ViewWindow() : Form<ViewWindow>(QStringLiteral("ViewWindow"), Kind::TopLevel) {}
};

// Stands for the editor: a text, its change flag, and the answers its save
// questions would get.
class RecordingView : public DocumentView {
public:
    QString text;
    bool changed = false;
    bool newDocumentAnswer = true;  // "Nouveau" goes through
    bool closeAnswer = true;        // "Fermer" goes through
    // These count how often Document asks for a new document or a closing, whatever the answer, so
    // the tests can tell which question an append put to the editor.
    int newDocuments = 0;
    int closings = 0;

    QString documentText() const override { return text; }
    // Like the user's typing, an append marks the text changed, so a later append sees work not
    // yet saved.
    void appendToDocument(const QString& block) override
    {
        text += block;
        changed = true;
    }
    bool documentChanged() const override { return changed; }
    // A no returns false and leaves the text, its flag and Document's state as they were. A yes
    // empties the text and tells Document a new document started, as the editor would after its
    // question.
    bool startNewDocument() override
    {
        ++newDocuments;
        if (!newDocumentAnswer)
            return false;
        text.clear();
        changed = false;
        Document::instance().newDocumentStarted();
        return true;
    }
    // Follows the same pattern as startNewDocument for the closing question: a refusal leaves
    // everything, and an acceptance empties the text and reports the file closed to Document.
    bool closeDocumentFile() override
    {
        ++closings;
        if (!closeAnswer)
            return false;
        text.clear();
        changed = false;
        Document::instance().fileClosed();
        return true;
    }
    void moveCaretToEnd() override {}
    // Replacing the whole text counts as unchanged, so the flag is false once a file's text is
    // shown.
    void replaceDocument(const QString& block) override
    {
        text = block;
        changed = false;
    }
    FormBase& viewWindow() override { return ViewWindow::instance(); }
};

} // namespace

// Each slot with a _data twin runs once per row the twin adds. init and cleanup run around every
// row, so each row starts from a fresh program and a fresh view.
class tst_Document : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void refusesWhileAFileIsOpen_data();
    void refusesWhileAFileIsOpen();
    void newDocumentAfterSave_data();
    void newDocumentAfterSave();
    void failedAppendLeavesTheDocument_data();
    void failedAppendLeavesTheDocument();
    void commandsLeaveTheState();
    void editorClosingStartsANewSession();
    void fileTextReplacesTheDocumentOnlyWhenClosed_data();
    void fileTextReplacesTheDocumentOnlyWhenClosed();
    void blockStartsOnALineOfItsOwn_data();
    void blockStartsOnALineOfItsOwn();

private:
    // Owned here and rebuilt by every init. The provider set in init hands out this raw pointer,
    // so the pointer must outlive every call into Document.
    std::unique_ptr<RecordingView> m_view;
};

void tst_Document::init()
{
    calvorin::test::freshProgram();
    m_view = std::make_unique<RecordingView>();
    // Every request Document makes for a view gets the recording one, whatever the bool asks.
    Document::setViewProvider([this](bool) -> DocumentView* { return m_view.get(); });
    // No check is installed by default, so the failures a row sees come from its own check or from
    // Document itself, as the 100 001-character rows show.
    Document::setAppendCheck({});
    Document::instance().viewLoaded();
}

void tst_Document::cleanup()
{
    // The check and the provider are cleared before the view is freed, so Document keeps no lambda
    // that points at a deleted view.
    Document::setAppendCheck({});
    Document::setViewProvider({});
    m_view.reset();
}

void tst_Document::fileTextReplacesTheDocumentOnlyWhenClosed_data()
{
    QTest::addColumn<bool>("closed"); // the editor's question let the document go
    QTest::newRow("document let go: the file's text shown") << true;
    QTest::newRow("document kept: nothing replaced") << false;
}

// A file shown in the editor replaces the document only after the editor's
// own closing (with its save question) went through.
void tst_Document::fileTextReplacesTheDocumentOnlyWhenClosed()
{
    QFETCH(bool, closed);
    Document& doc = Document::instance();
    m_view->text = QStringLiteral("travail\r\n");
    m_view->changed = true;
    // The single closing question gets `closed` as its answer, and a refusal keeps both the text
    // and its change flag.
    m_view->closeAnswer = closed;
    QSignalSpy offered(&doc, &Document::commandsOffered);
    // showFileText returns whether the text was shown, and either way it asks the closing question
    // once.
    QCOMPARE(doc.showFileText(QStringLiteral("1 + 1 =\r\n"), QStringLiteral("FICHE05 03 2013.TXT")), closed);
    QCOMPARE(m_view->closings, 1);
    QCOMPARE(m_view->text, closed ? QStringLiteral("1 + 1 =\r\n") : QStringLiteral("travail\r\n"));
    QCOMPARE(m_view->changed, !closed);
    // Accepted, the title names the file shown, "Fichier- FICHE05 03 2013.TXT"; refused, it stays
    // "Éditeur".
    QCOMPARE(doc.title(), closed ? QStringLiteral("Fichier- FICHE05 03 2013.TXT") : QStringLiteral("Éditeur"));
    QCOMPARE(offered.count(), closed ? 1 : 0);
    // Even after the file's text is shown, Document has no open file and no name to save over.
    QVERIFY(!doc.isOpen());
    QVERIFY(doc.fileName().isEmpty());
}

void tst_Document::blockStartsOnALineOfItsOwn_data()
{
    QTest::addColumn<int>("policy");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("after");
    // The blocks are a log line ended by CR LF, a line without its end, and a report whose text
    // starts with two line ends of its own.
    const QString log = QStringLiteral("  Opération:     (1)   \t7 + 0 = 7\r\n");
    const QString line = QStringLiteral("Commentaire: bon travail");
    const QString report = QStringLiteral("\r\n\r\n  Vous avez effectué: \t0  opération(s).");
    const struct {
        const char* name;
        AppendPolicy policy;
    } policies[] = {
        {"at the end", AppendPolicy::AtEnd},
        {"refused while a file is open", AppendPolicy::RefuseWhileFileOpen},
        {"new document after a save", AppendPolicy::NewDocumentAfterSave},
        {"heading its document", AppendPolicy::NewDocumentUnlessKept},
    };
    for (const auto& p : policies) {
        const int policy = int(p.policy);
        // Worked case: before is the 24-character line with no end, so the expected text puts CR
        // LF between it and the log. The following rows keep before as it is.
        QTest::addRow("%s, a line without its end: a line end first", p.name) << policy << line << log
                                                                               << line + "\r\n" + log;
        QTest::addRow("%s, the last line ended: as it is", p.name) << policy << line + "\r\n" << log
                                                                   << line + "\r\n" + log;
        QTest::addRow("%s, an empty line last: as it is", p.name) << policy << line + "\r\n\r\n" << log
                                                                  << line + "\r\n\r\n" + log;
        QTest::addRow("%s, an empty document: as it is", p.name) << policy << QString() << log << log;
        QTest::addRow("%s, a block that starts with its own line ends: kept whole", p.name)
            << policy << line << report << line + "\r\n" + report;
        // Its own line, not the one before it, is measured against the
        // longest line the editor shows.
        const QString longest(100000, QLatin1Char('7'));
        // Glued to the unended line, the block would make a line of 24 + 100 000 characters, over
        // the limit failedAppendLeavesTheDocument checks. Taking it shows the block is measured
        // from its own line start.
        QTest::addRow("%s, a line as long as the editor shows after an unended one: taken", p.name)
            << policy << line << longest << line + "\r\n" + longest;
    }
}

// Whatever the document ends with, every writer's block starts on a line of
// its own: a teacher's last line is never glued to a log.
void tst_Document::blockStartsOnALineOfItsOwn()
{
    QFETCH(int, policy);
    QFETCH(QString, before);
    QFETCH(QString, block);
    QFETCH(QString, after);
    Document& doc = Document::instance();
    m_view->text = before;
    m_view->changed = true; // typed by the user, in no file: nothing to close
    // With no file open every policy must succeed, RefuseWhileFileOpen included.
    QVERIFY(doc.append(block, AppendPolicy(policy), QStringLiteral("Fermez d'abord le fichier.")));
    // None of the four policies asks the editor anything in this state.
    QCOMPARE(m_view->newDocuments + m_view->closings, 0);
    QCOMPARE(doc.text(), after);
}

void tst_Document::refusesWhileAFileIsOpen_data()
{
    QTest::addColumn<bool>("fileOpen");
    QTest::newRow("a file is open: the caller's message, nothing written") << true;
    QTest::newRow("no file open: the block goes in") << false;
}

void tst_Document::refusesWhileAFileIsOpen()
{
    QFETCH(bool, fileOpen);
    Document& doc = Document::instance();
    m_view->text = QStringLiteral("notes\r\n");
    // 7 is the length of "notes\r\n", given as the file's saved length.
    if (fileOpen)
        doc.fileOpened(QStringLiteral("notes.txt"), 7);
    const QString refusal = QStringLiteral("Fermer d'abord le fichier ouvert dans l'Éditeur.");
    QSignalSpy appended(&doc, &Document::appended);
    ScriptedDialogs boxes;
    // The refusal shows as an exclamation box carrying the caller's own message.
    if (fileOpen)
        boxes.expect(MsgBox::Exclamation, refusal);
    const bool written = doc.append(QStringLiteral("table\r\n"), AppendPolicy::RefuseWhileFileOpen, refusal);
    QVERIFY(boxes.allShown());
    QCOMPARE(written, !fileOpen);
    QCOMPARE(doc.text(), fileOpen ? QStringLiteral("notes\r\n") : QStringLiteral("notes\r\ntable\r\n"));
    // appended fires once for a written block and stays silent on a refusal.
    QCOMPARE(appended.count(), fileOpen ? 0 : 1);
    QCOMPARE(doc.isOpen(), fileOpen);
    QCOMPARE(doc.fileName(), fileOpen ? QStringLiteral("notes.txt") : QString());
    QCOMPARE(m_view->newDocuments + m_view->closings, 0); // no question of its own
}

void tst_Document::newDocumentAfterSave_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("fileOpen");
    QTest::addColumn<bool>("answer"); // what the editor's question gets: go on, or keep
    QTest::addColumn<int>("newDocuments");
    QTest::addColumn<int>("closings");
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<bool>("openAfter");
    // The columns are: text changed, file open, the answer to both questions, the count of
    // new-document and closing questions, whether the block replaced the text, and whether a file
    // is open after.
    QTest::newRow("unchanged: a new document of its own") << false << true << true << 1 << 0 << true << false;
    QTest::newRow("unchanged, the new document kept back: appended") << false << true << false << 1 << 0 << false
                                                                     << true;
    // With no file open, a changed text is appended to with no question.
    QTest::newRow("changed and untitled: appended") << true << false << true << 0 << 0 << false << false;
    QTest::newRow("changed file: closed first") << true << true << true << 0 << 1 << true << false;
    // On Cancel at the closing the file stays open and the block goes after its text.
    QTest::newRow("changed file kept (Cancel): appended at its end") << true << true << false << 0 << 1 << false
                                                                      << true;
}

void tst_Document::newDocumentAfterSave()
{
    QFETCH(bool, changed);
    QFETCH(bool, fileOpen);
    QFETCH(bool, answer);
    QFETCH(int, newDocuments);
    QFETCH(int, closings);
    QFETCH(bool, replaced);
    QFETCH(bool, openAfter);
    Document& doc = Document::instance();
    m_view->text = QStringLiteral("avant\r\n");
    // 7 is the length of "avant\r\n".
    if (fileOpen)
        doc.fileOpened(QStringLiteral("avant.txt"), 7);
    m_view->changed = changed;
    m_view->newDocumentAnswer = answer;
    // Both answers get the same value, and each row expects only one of the two questions to be
    // counted.
    m_view->closeAnswer = answer;
    SharedState::FichierEnregistre = true;
    QVERIFY(doc.append(QStringLiteral("1 + 1 = 2\r\n"), AppendPolicy::NewDocumentAfterSave));
    QCOMPARE(m_view->newDocuments, newDocuments);
    QCOMPARE(m_view->closings, closings);
    QCOMPARE(doc.text(), replaced ? QStringLiteral("1 + 1 = 2\r\n") : QStringLiteral("avant\r\n1 + 1 = 2\r\n"));
    QCOMPARE(doc.isOpen(), openAfter);
    // A replaced document is untitled: a later save can't write over the old file.
    if (replaced)
        QVERIFY(doc.fileName().isEmpty());
    QVERIFY(!doc.isSaved()); // the block is work to be asked about
}

void tst_Document::failedAppendLeavesTheDocument_data()
{
    QTest::addColumn<int>("policy");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("block"); // null: the editor fails (error 7)
    QTest::newRow("at the end") << int(AppendPolicy::AtEnd) << true << QString();
    QTest::newRow("unchanged: no new document either") << int(AppendPolicy::NewDocumentAfterSave) << false
                                                        << QString();
    QTest::newRow("changed file: no closing either") << int(AppendPolicy::NewDocumentAfterSave) << true << QString();
    QTest::newRow("refused only while a file is open") << int(AppendPolicy::RefuseWhileFileOpen) << true
                                                        << QString();
    // A block with a line longer than the editor shows: no save could write
    // it, nor the opening read it again.
    const QString tooLong = QStringLiteral("titre\r\n") + QString(100001, QLatin1Char('7')) + QStringLiteral("\r\n");
    // 100 001 is one character over the editor's limit, so the whole block is refused with error
    // 5.
    QTest::newRow("a line of 100 001 characters, at the end") << int(AppendPolicy::AtEnd) << true << tooLong;
    QTest::newRow("a line of 100 001 characters, unchanged: no new document")
        << int(AppendPolicy::NewDocumentAfterSave) << false << tooLong;
    QTest::newRow("a line of 100 001 characters heading a session")
        << int(AppendPolicy::NewDocumentUnlessKept) << true << tooLong;
    // The long line is the block's last, with no end after it, and it is still measured.
    QTest::newRow("a line of 100 001 characters, last and unended")
        << int(AppendPolicy::AtEnd) << true << QStringLiteral("titre\r\n") + QString(100001, QLatin1Char('7'));
}

void tst_Document::failedAppendLeavesTheDocument()
{
    QFETCH(int, policy);
    QFETCH(bool, changed);
    QFETCH(QString, block);
    Document& doc = Document::instance();
    m_view->text = QStringLiteral("gardé\r\n");
    const bool refusing = AppendPolicy(policy) == AppendPolicy::RefuseWhileFileOpen;
    // For the refusing policy no file is set up, so the append gets past the refusal and reaches
    // the failing step.
    if (!refusing)
        doc.fileSavedAs(QStringLiteral("garde.txt"), 9);
    m_view->changed = changed;
    const bool savedBefore = doc.isSaved();
    const bool openBefore = doc.isOpen();
    const QString titleBefore = doc.title();
    QSignalSpy appended(&doc, &Document::appended);
    QSignalSpy titles(&doc, &Document::titleChanged);
    // A null block stands for the editor failing: the check throws error 7, and a short block is
    // sent in its place.
    if (block.isNull())
        Document::setAppendCheck([](const QString&) { throw vb::Error(7); });
    bool raised = false;
    try {
        doc.append(block.isNull() ? QStringLiteral("perdu\r\n") : block, AppendPolicy(policy),
                   QStringLiteral("refusé"));
    } catch (const vb::Error& e) {
        // Only the expected error counts: 7 from the check, or 5 with its text for the long line.
        // Any other vb::Error leaves raised false, and the test fails.
        raised = block.isNull()
            ? e.number() == 7
            : e.number() == 5
                  && e.description()
                         == QStringLiteral("Le texte ferait une ligne de plus de 100\u00A0000 caractères : "
                                           "l'Éditeur ne pourrait pas l'afficher.");
    }
    QVERIFY(raised);
    QCOMPARE(doc.text(), QStringLiteral("gardé\r\n"));
    QCOMPARE(m_view->changed, changed);
    // The failure comes before any question. Even the unchanged NewDocumentAfterSave row, which
    // otherwise asks for a new document, asks nothing.
    QCOMPARE(m_view->newDocuments + m_view->closings, 0);
    QCOMPARE(doc.isSaved(), savedBefore);
    QCOMPARE(doc.isOpen(), openBefore);
    QCOMPARE(doc.fileName(), refusing ? QString() : QStringLiteral("garde.txt"));
    QCOMPARE(doc.title(), titleBefore);
    QCOMPARE(appended.count(), 0);
    // Neither signal fires, so nothing listening sees a half-done append.
    QCOMPARE(titles.count(), 0);
}

void tst_Document::commandsLeaveTheState()
{
    Document& doc = Document::instance();
    QSignalSpy titles(&doc, &Document::titleChanged);
    doc.fileOpened(QStringLiteral("a.txt"), 12);
    // An opened file counts as open and named but not saved, and its length, 12, is kept as the
    // saved length.
    QVERIFY(doc.isOpen() && !doc.isSaved() && doc.namesFile());
    QCOMPARE(doc.savedLength(), 12);
    QCOMPARE(SharedState::NomFichierEditeur, QStringLiteral("a.txt")); // the system's name follows
    // A save marks the document saved and copies 15 into the shared length.
    doc.fileSaved(15);
    QVERIFY(doc.isSaved());
    QCOMPARE(SharedState::LongueurTexteEditeur, 15);
    // A new document is open but unnamed and unsaved, and its name is emptied.
    doc.newDocumentStarted();
    QVERIFY(doc.isOpen() && !doc.isSaved() && !doc.namesFile());
    QVERIFY(doc.fileName().isEmpty());
    doc.fileSavedAs(QStringLiteral("b.txt"), 3);
    QVERIFY(SharedState::FichierOuvert && SharedState::FichierEnregistre);
    // Keeps the text but drops the file's name.
    doc.becomeUntitledReport();
    QVERIFY(!doc.namesFile());
    doc.fileClosed();
    QVERIFY(!doc.isOpen() && doc.fileName().isEmpty());
    // Showing the read-me leaves nothing open, yet it counts as saved.
    doc.readMeShown();
    QVERIFY(doc.isSaved() && !doc.isOpen());
    // Seven commands give five titles, because the save and the read-me add none. The new document
    // and the untitled report differ only by the hyphen after "Éditeur".
    const QStringList expected{QStringLiteral("Fichier- a.txt"), QStringLiteral("Éditeur [Sans Titre]"),
                               QStringLiteral("Fichier- b.txt"), QStringLiteral("Éditeur- [Sans Titre]"),
                               QStringLiteral("Éditeur")};
    QStringList shown;
    for (const QList<QVariant>& args : titles)
        shown << args.first().toString();
    QCOMPARE(shown, expected);
}

void tst_Document::editorClosingStartsANewSession()
{
    Document& doc = Document::instance();
    doc.fileOpened(QStringLiteral("a.txt"), 4);
    QSignalSpy closed(&doc, &Document::closedByEditor);
    // The editor's own closing is relayed once through closedByEditor and leaves the document
    // closed, unsaved and unnamed.
    doc.viewClosing();
    QCOMPARE(closed.count(), 1);
    QVERIFY(!doc.isOpen() && !doc.isSaved() && doc.fileName().isEmpty());
}

CALVORIN_TEST_MAIN(tst_Document)
#include "tst_document.moc"
