// The document model, text files, colours and searching, without windows.
#include "support/harness.h"
#include "support/special_files.h"

#include "editor/editor_colours.h"
#include "editor/editor_document.h"
#include "editor/tab_room.h"
#include "editor/text_document_file.h"
#include "editor/logic/text_search.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include "platform/tab_stops.h"

#include <sys/stat.h>

// Checks the editor's document model, its text files, its colour settings and its searching
// without opening a window, with each test function starting from the program state that
// freshProgram sets up. EditorDocument holds text whose line breaks read back as CR LF, and each
// break counts as two offsets. The tests change it through setText, LoadText, AppendText, Replace
// and ReplaceRanges, then check its counts, its change mark and its undo history. The file tests
// write bytes under calvorin::test::home(), read them with ReadTextDocumentFile, and write the
// bytes TextFileOf makes with WriteTextFile, expecting 0 on success and a given number for each
// refusal. The opening and the saving share the limits kMaxTextFileBytes and kMaxTextFileLines,
// counted on the file as the save would write it. The last groups call the colour, whole-word,
// search and replace-all functions directly on strings.
class tst_EditorDocument : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function, so no test sees settings or files that an earlier one left
    // behind.
    void init() { calvorin::test::freshProgram(); }

    void countsLikeTheSystem_data();
    void countsLikeTheSystem();
    void offsetsAndPositionsRoundTrip();
    void changesSetDataChanged_data();
    void changesSetDataChanged();
    void appendingKeepsUndo();
    void assigningLongerTextAppends();
    void keepsNoBreakSpaces();
    void replaceRangesIsOneUndoStep();
    void roomBeforeATabTakesTheFontAsTheLineIsLaidOut();

    void readsFiles_data();
    void readsFiles();
    void savingEndsTheLastLine_data();
    void savingEndsTheLastLine();
    void openSaveCyclesDoNotGrow_data();
    void openSaveCyclesDoNotGrow();
    void failedWriteKeepsTheOldFile();
    void missingFileIsReported();
    void onlyAFileItsOwnerMayReadIsRead_data();
    void onlyAFileItsOwnerMayReadIsRead();
    void sizeLimits_data();
    void sizeLimits();
    void writeRefusesWhatTheOpeningRefuses_data();
    void writeRefusesWhatTheOpeningRefuses();

    void colourNumbers_data();
    void colourNumbers();

    void wholeWord_data();
    void wholeWord();
    void search_data();
    void search();
    void replaceAll_data();
    void replaceAll();
};

void tst_EditorDocument::countsLikeTheSystem_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("offset");     // a system offset
    QTest::addColumn<int>("line");       // the line holding it
    QTest::addColumn<int>("lineIndex");  // first offset of that line
    QTest::addColumn<int>("lineLength"); // its length without the break
    QTest::newRow("empty text has one line") << "" << 0 << 1 << 0 << 0 << 0 << 0;
    QTest::newRow("one line") << "abc" << 3 << 1 << 2 << 0 << 0 << 3;
    QTest::newRow("CR LF counts two") << "ab\r\ncd" << 6 << 2 << 4 << 1 << 4 << 2;
    QTest::newRow("offset on the CR stays on its line") << "ab\r\ncd" << 6 << 2 << 2 << 0 << 0 << 2;
    // The text ends with a break, so offset 9, the very end, lies on a fourth, empty line that
    // starts at 9.
    QTest::newRow("final CR LF opens an empty line") << "a\r\nb\r\nc\r\n" << 9 << 4 << 9 << 3 << 9 << 0;
    QTest::newRow("empty lines") << "\r\n\r\nx" << 5 << 3 << 4 << 2 << 4 << 1;
    QTest::newRow("LF alone is a break too") << "ab\ncd" << 6 << 2 << 5 << 1 << 4 << 2;
    QTest::newRow("CR alone is a break too") << "ab\rcd" << 6 << 2 << 5 << 1 << 4 << 2;
    QTest::newRow("accents are one character") << "été\r\nÉ" << 6 << 2 << 5 << 1 << 5 << 1;
}

void tst_EditorDocument::countsLikeTheSystem()
{
    QFETCH(QString, text);
    QFETCH(int, length);
    QFETCH(int, lines);
    QFETCH(int, offset);
    QFETCH(int, line);
    QFETCH(int, lineIndex);
    QFETCH(int, lineLength);
    EditorDocument doc;
    doc.setText(text);
    QCOMPARE(doc.Length(), length);
    // Whatever breaks the row holds, Text() gives them back as CR LF.
    QCOMPARE(doc.Text(), WithCrLf(text));
    // Length() must be the size of that CR LF text, not of the text as assigned.
    QCOMPARE(doc.Text().size(), qsizetype(length));
    QCOMPARE(doc.LineCount(), lines);
    QCOMPARE(doc.LineFromChar(offset), line);
    QCOMPARE(doc.LineIndex(line), lineIndex);
    QCOMPARE(doc.LineLength(offset), lineLength);
    // Asking for the line just past the last one gives -1, not an offset.
    QCOMPARE(doc.LineIndex(lines), -1);
    QCOMPARE(doc.Lines().size(), lines);
}

void tst_EditorDocument::offsetsAndPositionsRoundTrip()
{
    EditorDocument doc;
    doc.setText(QStringLiteral("ab\r\n\r\ncde\r\nf"));
    const QString text = doc.Text();
    // The loop runs up to text.size() inclusive, because the end of the text is a position too.
    for (int offset = 0; offset <= text.size(); ++offset) {
        const bool insideBreak = offset > 0 && text.at(offset - 1) == QLatin1Char('\r');
        if (insideBreak)
            continue; // between CR and LF: no position of its own
        QCOMPARE(doc.OffsetOfPosition(doc.PositionOfOffset(offset)), offset);
    }
    QCOMPARE(doc.Mid(6, 3), QStringLiteral("cde"));
    QCOMPARE(doc.Line(2), QStringLiteral("cde"));
}

// Each row changes the text in a different way after the mark is cleared. The "assignSame" row
// assigns the text the document already holds.
void tst_EditorDocument::changesSetDataChanged_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("appended by a window") << "append";
    QTest::newRow("assigned old text plus a block") << "assignAppend";
    QTest::newRow("assigned a new text") << "assignNew";
    QTest::newRow("assigned the same text") << "assignSame";
    QTest::newRow("emptied") << "empty";
    QTest::newRow("a range replaced") << "replace";
}

void tst_EditorDocument::changesSetDataChanged()
{
    QFETCH(QString, how);
    EditorDocument doc;
    doc.LoadText(QStringLiteral("Ligne 1\r\n"));
    // The mark is cleared after LoadText, so only the row's change can set it again.
    doc.setDataChanged(false);
    if (how == QStringLiteral("append"))
        doc.AppendText(QStringLiteral("12 + 3 = 15\r\n"));
    else if (how == QStringLiteral("assignAppend"))
        doc.setText(doc.Text() + QStringLiteral("Correcte\r\n"));
    else if (how == QStringLiteral("assignNew"))
        doc.setText(QStringLiteral("Autre"));
    else if (how == QStringLiteral("assignSame"))
        doc.setText(doc.Text());
    else if (how == QStringLiteral("empty"))
        doc.setText(QString());
    else
        doc.Replace(0, 5, QStringLiteral("Rangée"));
    // The test expects the mark to be set on every path, including the assignment of an identical
    // text.
    QVERIFY(doc.DataChanged());
}

void tst_EditorDocument::appendingKeepsUndo()
{
    EditorDocument doc;
    doc.LoadText(QStringLiteral("tapé\r\n"));
    // LoadText leaves nothing to undo; only the later append becomes an undo step.
    QVERIFY(!doc.CanUndo());
    doc.AppendText(QStringLiteral("ajouté\r\n"));
    QVERIFY(doc.CanUndo());
    // A single undo is enough to remove the whole appended text.
    doc.textDocument()->undo();
    QCOMPARE(doc.Text(), QStringLiteral("tapé\r\n"));
}

void tst_EditorDocument::assigningLongerTextAppends()
{
    EditorDocument doc;
    doc.setText(QStringLiteral("a\r\n"));
    // The new text starts with the whole old text. The undo below checks that only the added block
    // went in as a change.
    doc.setText(doc.Text() + QStringLiteral("b\r\n"));
    QCOMPARE(doc.Text(), QStringLiteral("a\r\nb\r\n"));
    doc.textDocument()->undo();
    QCOMPARE(doc.Text(), QStringLiteral("a\r\n")); // only the block went back
}

// The no-break spaces of "4 800" and "2 ^ 1 = 2" come back from the text box
// as they went in, so that the saved and printed document keeps them; a
// text that goes on with a block is still appended, not put in again.
void tst_EditorDocument::keepsNoBreakSpaces()
{
    EditorDocument doc;
    const QString report = QStringLiteral("produire 4\u00A0800 matelas\r\nDonc: 2\u00A0^\u00A01\u00A0=\u00A02.\r\n");
    doc.AppendText(report);
    QCOMPARE(doc.Text(), report);
    // The new text starts with the report, no-break spaces included, so it must still count as an
    // append.
    doc.setText(doc.Text() + QStringLiteral("b\r\n"));
    QCOMPARE(doc.Text(), report + QStringLiteral("b\r\n"));
    doc.textDocument()->undo();
    QCOMPARE(doc.Text(), report); // only the block went back
}

void tst_EditorDocument::replaceRangesIsOneUndoStep()
{
    EditorDocument doc;
    doc.LoadText(QStringLiteral("aaa"));
    // The offsets 0, 2 and 4 only fall on the three a's if each one is counted in the text as
    // already replaced: "aaa" becomes "bcaa", then "bcbca", then "bcbcbc".
    doc.ReplaceRanges({{0, 1}, {2, 1}, {4, 1}}, QStringLiteral("bc"));
    QCOMPARE(doc.Text(), QStringLiteral("bcbcbc"));
    // All three replacements go back with one undo.
    doc.textDocument()->undo();
    QCOMPARE(doc.Text(), QStringLiteral("aaa"));
}

// A change of font measures no line: a line laid out before it takes the
// room of the new font when it is next asked where it stands, whether or not
// the text box lays every line out again meanwhile. The text, its change
// mark and its undo history never see the room.
void tst_EditorDocument::roomBeforeATabTakesTheFontAsTheLineIsLaidOut()
{
    EditorDocument doc;
    // The first line has one tab, and the s of "points", at index 7, is the last character before
    // it. The second line has no tab.
    doc.LoadText(QStringLiteral("0 points\tRéponse  (1):  \r\nsans tabulation"));
    // The mark is cleared here so that the check at the end shows that setting the font and laying
    // out lines never set it.
    doc.setDataChanged(false); // as a file just opened
    TabRoom* room = doc.tabRoom();
    // The room must be the document's own layout, or its setFont would not reach the lines checked
    // here.
    QVERIFY(room && doc.textDocument()->documentLayout() == room);
    const QTextBlock line = doc.textDocument()->firstBlock();
    // The blank the line's last character before its tab is spaced by.
    auto spacing = [&line] {
        // Gives -1 unless the line carries exactly one format range, starting at 7 with length 1,
        // so a range placed elsewhere fails the comparison.
        const QList<QTextLayout::FormatRange> formats = line.layout()->formats();
        return formats.size() == 1 && formats[0].start == 7 && formats[0].length == 1
            ? formats[0].format.fontLetterSpacing() : -1.0;
    };
    QFont font(QStringLiteral("Arial"));
    // The three sizes differ from each other, so every pass sees the spacing change.
    for (const double points : {10.0, 14.0, 8.0}) {
        font.setPointSizeF(points);
        const double before = spacing();
        room->setFont(font);
        // setFont alone must leave the format the earlier layout set, or its initial absence,
        // untouched.
        QCOMPARE(spacing(), before); // nothing measured yet
        // Asking for the block's rectangle lays the line out, and only then does the spacing take
        // the new font's minimum tab advance.
        QVERIFY(room->blockBoundingRect(line).isValid());
        QCOMPARE(spacing(), platform::MinimumTabAdvance(QFontMetricsF(font)));
        QVERIFY(room->blockBoundingRect(line.next()).isValid());
        // A line without a tab gets no format range at all.
        QVERIFY(line.next().layout()->formats().isEmpty());
    }
    // The font changes and layouts above must leave the mark, the undo history and the text as
    // LoadText left them.
    QVERIFY(!doc.DataChanged());
    QVERIFY(!doc.CanUndo());
    QCOMPARE(doc.Text(), QStringLiteral("0 points\tRéponse  (1):  \r\nsans tabulation"));
}

// Reading turns each CR, LF or CR LF into CR LF and drops the single break that ends the file, so
// one empty line at the end is kept.
void tst_EditorDocument::readsFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("CR LF, last line without end") << QByteArray("a\r\nb\r\nc") << "a\r\nb\r\nc";
    QTest::newRow("CR LF throughout: the last end is dropped") << QByteArray("a\r\nb\r\n") << "a\r\nb";
    QTest::newRow("an empty last line stays") << QByteArray("a\r\n\r\n") << "a\r\n";
    QTest::newRow("LF from Linux") << QByteArray("a\nb\n") << "a\r\nb";
    QTest::newRow("CR alone") << QByteArray("a\rb\r") << "a\r\nb";
    // LF, CR LF and CR are three breaks in a row, which gives three CR LF before b. Nothing is
    // dropped here because the last line has no end.
    QTest::newRow("mixed ends and empty lines") << QByteArray("a\n\r\n\rb") << "a\r\n\r\n\r\nb";
    QTest::newRow("empty file") << QByteArray() << "";
    // The one break is the file's final end, and it is dropped, so the text is empty.
    QTest::newRow("one line end only") << QByteArray("\r\n") << "";
    QTest::newRow("UTF-8") << QByteArray("\xc3\xa9l\xc3\xa8ve \xe2\x82\xac\n") << QStringLiteral("élève €");
    QTest::newRow("UTF-8 with its mark") << QByteArray("\xef\xbb\xbf\xc3\xa0\n") << QStringLiteral("à");
    // These bytes are not UTF-8, and they are read as Windows-1252, where 0x80 gives € and 0x92
    // gives ’.
    QTest::newRow("Windows-1252") << QByteArray("\xe9l\xe8ve \x80 \x92\r\n") << QStringLiteral("élève € ’");
}

void tst_EditorDocument::readsFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    const QString path = calvorin::test::home() + QStringLiteral("/lu.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QString read;
    // 0 means the file was read and the text replaced.
    QCOMPARE(ReadTextDocumentFile(path, read), 0);
    QCOMPARE(read, text);
}

// Saving is the mirror of reading: after the last line it always writes one CR LF. So a text that
// already ends with a break gets an empty line written, and an empty document becomes a single CR
// LF.
void tst_EditorDocument::savingEndsTheLastLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("three lines") << "a\r\nb\r\nc" << QByteArray("a\r\nb\r\nc\r\n");
    QTest::newRow("a log ending with its line end") << "12 + 3 = 15\r\n" << QByteArray("12 + 3 = 15\r\n\r\n");
    QTest::newRow("LF made CR LF, UTF-8") << QStringLiteral("é\nx") << QByteArray("\xc3\xa9\r\nx\r\n");
    QTest::newRow("empty document") << "" << QByteArray("\r\n");
    // CR, CR CR, CR LF and LF each end one line, so the two CRs in a row make an empty line.
    QTest::newRow("a lone CR, two CR, CR LF, LF: each a line end")
        << "a\rb\r\rc\r\nd\ne" << QByteArray("a\r\nb\r\n\r\nc\r\nd\r\ne\r\n");
    // The leading U+FEFF is a character of the text. It is written after a mark of its own, giving
    // two EF BB BF sequences.
    QTest::newRow("a first character U+FEFF: behind a mark of its own")
        << QStringLiteral("\uFEFFx") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx\r\n");
    QTest::newRow("a pair of surrogates") << QStringLiteral("\U0001F600") << QByteArray("\xF0\x9F\x98\x80\r\n");
    // The most bytes a character takes: two for a CR alone, three past U+07FF.
    QTest::newRow("twenty CR alone") << QString(20, QLatin1Char('\r')) << QByteArray("\r\n").repeated(21);
    // Each ideograph takes three bytes in UTF-8, the most any character below the surrogates
    // takes.
    QTest::newRow("twenty ideographs")
        << QString(20, QChar(0x6F22)) << QByteArray("\xE6\xBC\xA2").repeated(20) + "\r\n";
    // The lone high half becomes "?". After the break, a low half followed by a high half are two
    // halves out of order, so each becomes "?".
    QTest::newRow("a half of a pair alone, before a line end and at the end")
        << QString(QChar(0xD83D)) + QStringLiteral("\r\n") + QChar(0xDE00) + QChar(0xD83D)
        << QByteArray("?\r\n??\r\n");
}

void tst_EditorDocument::savingEndsTheLastLine()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    const QString path = calvorin::test::home() + QStringLiteral("/ecrit.txt");
    // TextFileOf makes the bytes, and WriteTextFile returns 0 once they are on disk.
    QCOMPARE(WriteTextFile(path, TextFileOf(text)), 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
    // Opened again, the document is the text that was saved (a half of a
    // pair alone was saved as "?").
    QString read;
    QCOMPARE(ReadTextDocumentFile(path, read), 0);
    if (QStringView(text).isValidUtf16())
        QCOMPARE(read, WithCrLf(text));
}

void tst_EditorDocument::openSaveCyclesDoNotGrow_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("saved"); // the file after every cycle
    // After the first save the file is fixed: reading drops the final CR LF that the save adds
    // back.
    QTest::newRow("Linux file without last end") << QByteArray("un\ndeux\ntrois")
                                               << QByteArray("un\r\ndeux\r\ntrois\r\n");
    QTest::newRow("Windows file") << QByteArray("un\r\ndeux\r\n") << QByteArray("un\r\ndeux\r\n");
    QTest::newRow("file ending with an empty line") << QByteArray("un\r\n\r\n") << QByteArray("un\r\n\r\n");
    // An empty file reads as "", saves as one CR LF, and that reads as "" again, so the file never
    // gets past one CR LF.
    QTest::newRow("empty file") << QByteArray() << QByteArray("\r\n");
}

void tst_EditorDocument::openSaveCyclesDoNotGrow()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, saved);
    const QString path = calvorin::test::home() + QStringLiteral("/cycle.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QString text;
    // Three rounds of reading and saving must give the same bytes each time, so nothing builds up
    // from one cycle to the next.
    for (int cycle = 0; cycle < 3; ++cycle) {
        QCOMPARE(ReadTextDocumentFile(path, text), 0);
        QCOMPARE(WriteTextFile(path, TextFileOf(text)), 0);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), saved);
        file.close();
    }
}

void tst_EditorDocument::failedWriteKeepsTheOldFile()
{
    // A target that can't be replaced (a folder of that name) stays as it was.
    const QString dir = calvorin::test::home() + QStringLiteral("/dossier.txt");
    // A folder stands where the file would go, so WriteTextFile cannot replace it.
    QVERIFY(QDir().mkpath(dir));
    QVERIFY(WriteTextFile(dir, TextFileOf(QStringLiteral("nouveau\r\n"))) != 0);
    QVERIFY(QFileInfo(dir).isDir());
    const QString absent = calvorin::test::home() + QStringLiteral("/absent/x.txt");
    // When the parent folder is missing the write returns 76 and creates nothing.
    QCOMPARE(WriteTextFile(absent, TextFileOf(QStringLiteral("x"))), 76);
    QVERIFY(!QFileInfo::exists(absent));
}

void tst_EditorDocument::missingFileIsReported()
{
    QString text = QStringLiteral("inchangé");
    // A missing file returns 53 and leaves the given text as it was.
    QCOMPARE(ReadTextDocumentFile(calvorin::test::home() + QStringLiteral("/absent.txt"), text), 53);
    QCOMPARE(text, QStringLiteral("inchangé"));
}

void tst_EditorDocument::onlyAFileItsOwnerMayReadIsRead_data()
{
    QTest::addColumn<QString>("what"); // what is at the path
    QTest::addColumn<int>("error");
    QTest::newRow("a folder: no such file") << "folder" << 53;
    // No ordinary file is named for what it is, never taken for no file or
    // for a refusal (a socket cannot even be opened), and not waited on.
    QTest::newRow("a pipe: no ordinary file, and no wait for a writer") << "pipe" << 75;
    QTest::newRow("a socket: no ordinary file") << "socket" << 75;
    QTest::newRow("a link leading nowhere: no such file") << "nowhere" << 53;
    // Its permissions are set to 0 below; whoever runs the test, the expected result is 70.
    QTest::newRow("a file its owner may not read, whoever reads it") << "unreadable" << 70;
}

// What the reading looks at is the file it opened: anything else than a
// file, or a file its owner may not read, is refused, and the text asked for
// stays as it was.
void tst_EditorDocument::onlyAFileItsOwnerMayReadIsRead()
{
    QFETCH(QString, what);
    QFETCH(int, error);
    const QString path = calvorin::test::home() + QStringLiteral("/lu.txt");
    // The POSIX calls below take the path in the encoding the file system uses.
    const QByteArray name = QFile::encodeName(path);
    if (what == QStringLiteral("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else if (what == QStringLiteral("pipe")) {
        // A pipe that nobody writes to: the read is expected to return 75 at once, without
        // blocking.
        QCOMPARE(::mkfifo(name.constData(), 0644), 0);
    } else if (what == QStringLiteral("socket")) {
        QVERIFY2(calvorin::test::makeSocket(path), std::strerror(errno));
    } else if (what == QStringLiteral("nowhere")) {
        // The link's target, absent.txt, is never created, so the link leads nowhere.
        QVERIFY(QFile::link(calvorin::test::home() + QStringLiteral("/absent.txt"), path));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("secret\r\n");
        file.close();
        // With permissions 0, the owner has no read right.
        QCOMPARE(::chmod(name.constData(), 0), 0);
    }
    QString text = QStringLiteral("inchangé");
    QString refusal;
    // The refusal text is passed in so the test can check when the reader fills it.
    QCOMPARE(ReadTextDocumentFile(path, text, &refusal), error);
    QCOMPARE(text, QStringLiteral("inchangé"));
    // Only the "not an ordinary file" result, 75, gives a message: the native path followed by the
    // French phrase. Every other result leaves the message empty.
    QCOMPARE(refusal, error == 75 ? QDir::toNativeSeparators(path) + QStringLiteral(" n'est pas un fichier ordinaire")
                                  : QString());
}

// Each row sits at one limit or just past it. Lines are counted after the final break is dropped,
// and bytes as the save would write them.
void tst_EditorDocument::sizeLimits_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("lines"); // the lines of the text read, 0 when the file is refused
    QTest::addColumn<int>("refusal");
    const int onceSaved = kTextFileTooLargeOnceSaved;
    // kMaxTextFileLines - 1 LFs, so a final "x" makes exactly kMaxTextFileLines lines.
    const QByteArray ends(kMaxTextFileLines - 1, '\n');
    QTest::newRow("as many lines as the editor takes") << ends + "x" << kMaxTextFileLines << 0;
    // The final CR LF is dropped on reading, so this is still exactly the limit.
    QTest::newRow("as many, the last one ended") << ends + "x\r\n" << kMaxTextFileLines << 0;
    QTest::newRow("as many, CR line ends") << QByteArray(kMaxTextFileLines - 1, '\r') + "x\r" << kMaxTextFileLines << 0;
    // The extra LF adds an empty line, one more than the limit.
    QTest::newRow("one line more") << ends + "\nx" << 0 << kTextFileTooLarge;
    // kMaxTextFileLines CRs, each turned into CR LF, plus "x" make one line more than the limit.
    QTest::newRow("one line more, CR LF line ends")
        << QByteArray(kMaxTextFileLines, '\r').replace("\r", "\r\n") + "x" << 0 << kTextFileTooLarge;
    // The save ends the last line: 4 MiB with its CR LF.
    QTest::newRow("as many bytes as the editor saves") << QByteArray(kMaxTextFileBytes - 2, 'a') << 1 << 0;
    QTest::newRow("as many, the last line ended") << QByteArray(kMaxTextFileBytes - 2, 'a') + "\r\n" << 1 << 0;
    // The file itself is within the limit, but saving adds 2 bytes, so the refusal is
    // kTextFileTooLargeOnceSaved, not kTextFileTooLarge.
    QTest::newRow("4 MiB on disk, the last line not ended: its save passes 4 MiB")
        << QByteArray(kMaxTextFileBytes, 'a') << 0 << onceSaved;
    QTest::newRow("one byte more") << QByteArray(kMaxTextFileBytes + 1, 'a') << 0 << kTextFileTooLarge;
    // A UTF-8 byte-order mark is not saved again.
    QTest::newRow("a byte-order mark past 4 MiB, dropped by the save")
        << QByteArray("\xEF\xBB\xBF") + QByteArray(kMaxTextFileBytes - 2, 'a') << 1 << 0;
}

// A file is refused whole when the text box would need more than a few
// seconds for it, or when the editor could not save its text again (counted
// as the save writes it); the text asked for stays as it was.
void tst_EditorDocument::sizeLimits()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, lines);
    QFETCH(int, refusal);
    const QString path = calvorin::test::home() + QStringLiteral("/grand.txt");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    QString text = QStringLiteral("inchangé");
    QCOMPARE(ReadTextDocumentFile(path, text), refusal);
    if (lines) {
        // The text read has one CR LF fewer than it has lines.
        QCOMPARE(text.count(QStringLiteral("\r\n")) + 1, lines);
        // Any text the opening takes must also pass the saving's own check.
        QVERIFY(TextFitsTextFile(text));
    } else {
        QCOMPARE(text, QStringLiteral("inchangé"));
    }
}

// The rows mirror sizeLimits_data, but start from a text as it would be saved.
void tst_EditorDocument::writeRefusesWhatTheOpeningRefuses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("written");
    // kMaxTextFileLines - 1 lines of "x", each with its CR LF; one more "x" makes exactly the
    // limit.
    const QString lines = QStringLiteral("x\r\n").repeated(kMaxTextFileLines - 1);
    QTest::newRow("as many lines as the opening takes") << lines + QStringLiteral("x") << true;
    QTest::newRow("one line more") << lines + QStringLiteral("x\r\nx") << false;
    // The save writes one more CR LF after the final one, so the text reads back with an empty
    // last line beyond the limit.
    QTest::newRow("the last line ended: one line more") << lines + QStringLiteral("x\r\n") << false;
    // The text and its last CR LF, 4 MiB in all.
    QTest::newRow("as many bytes as the opening takes") << QString(kMaxTextFileBytes - 2, QLatin1Char('a')) << true;
    // kMaxTextFileBytes - 1 a's plus the final CR LF come to one byte over.
    QTest::newRow("one byte more") << QString(kMaxTextFileBytes - 1, QLatin1Char('a')) << false;
    // (kMaxTextFileBytes / 2 - 1) é's at 2 bytes each make kMaxTextFileBytes - 2 bytes. Adding a
    // and the final CR LF gives one byte over.
    QTest::newRow("one byte more, counted in UTF-8")
        << QString(kMaxTextFileBytes / 2 - 1, QChar(0xe9)) + QStringLiteral("a") << false;
    // Each line of seven digits takes 9 bytes once LF becomes CR LF. At 4 MiB and 500 000 lines
    // that is 499 999 × 9 + 2 = 4 499 993 bytes, past the limit, while the same lines with LF
    // alone would fit.
    QTest::newRow("LF line ends written as CR LF past 4 MiB")
        << QStringLiteral("1234567\n").repeated(kMaxTextFileLines - 1) << false;
}

// Nothing is written that the opening would refuse: the old file stays whole.
void tst_EditorDocument::writeRefusesWhatTheOpeningRefuses()
{
    QFETCH(QString, text);
    QFETCH(bool, written);
    const QString path = calvorin::test::home() + QStringLiteral("/doc.txt");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("ancien\r\n");
    }
    // TextFitsTextFile and the write must agree on every row.
    QCOMPARE(TextFitsTextFile(text), written);
    QCOMPARE(WriteTextFile(path, TextFileOf(text)), written ? 0 : kTextFileTooLarge);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    if (!written) {
        // A refused write leaves the old content byte for byte.
        QCOMPARE(file.readAll(), QByteArray("ancien\r\n"));
        return;
    }
    // What was written opens again.
    file.close();
    QString read;
    QCOMPARE(ReadTextDocumentFile(path, read), 0);
    // The text read equals the text written, because a text that fits is written as CR LF text
    // that reads back the same.
    QCOMPARE(read, text);
}

// The stored number holds red in its low byte and blue in its high byte. So 255 is pure red, and
// 16711680, which is 0xFF0000, is pure blue.
void tst_EditorDocument::colourNumbers_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("pure red is 255") << "255" << true << QColor(255, 0, 0);
    QTest::newRow("pure blue is 16711680") << "16711680" << true << QColor(0, 0, 255);
    QTest::newRow("white") << "16777215" << true << QColor(255, 255, 255);
    QTest::newRow("black") << "0" << true << QColor(0, 0, 0);
    QTest::newRow("not a number keeps the default") << "rouge" << false << QColor();
    // 16777216 is 0x1000000, the first number that needs more than three bytes.
    QTest::newRow("out of range keeps the default") << "16777216" << false << QColor();
}

void tst_EditorDocument::colourNumbers()
{
    QFETCH(QString, stored);
    QFETCH(bool, valid);
    QFETCH(QColor, colour);
    QColor read;
    QCOMPARE(ColourOfSettingText(stored, read), valid);
    if (valid) {
        QCOMPARE(read, colour);
        // The colour turned back into a number must give the same decimal text that was stored.
        QCOMPARE(QString::number(ColourNumber(read)), stored);
    }
}

// p is the position of "cat", counted from 1, and it is checked with a length of 3. In "cat,
// catalog cat", catalog starts at 6 and the last cat at 14.
void tst_EditorDocument::wholeWord_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("p");
    QTest::addColumn<bool>("whole");
    QTest::newRow("start of text") << "cat, catalog cat" << 1 << true;
    QTest::newRow("inside catalog") << "cat, catalog cat" << 6 << false;
    QTest::newRow("end of text") << "cat, catalog cat" << 14 << true;
    // By these rows, only the ASCII letter before "cat" joins it to a word. An accented letter, a
    // digit or an underscore before it leave it a whole word.
    QTest::newRow("after an accented letter") << "écat" << 2 << true;
    QTest::newRow("after a digit") << "2cat" << 2 << true;
    QTest::newRow("after a letter") << "xcat" << 2 << false;
    QTest::newRow("after an underscore") << "_cat" << 2 << true;
}

void tst_EditorDocument::wholeWord()
{
    QFETCH(QString, text);
    QFETCH(int, p);
    QFETCH(bool, whole);
    QCOMPARE(IsWholeWord(text, p, 3), whole);
}

// begin and found are positions counted from 1, and 0 means no occurrence.
void tst_EditorDocument::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expr");
    QTest::addColumn<int>("begin");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<int>("found");
    QTest::newRow("case ignored") << "cat" << "Cat" << 1 << false << false << 1;
    QTest::newRow("case respected") << "cat" << "Cat" << 1 << true << false << 0;
    QTest::newRow("accents ignore case") << "ÉTÉ" << "été" << 1 << false << false << 1;
    // The last "ab" starts at 3, before begin, and the search does not go back to the start.
    QTest::newRow("no wrap-around") << "abab" << "ab" << 4 << false << false << 0;
    QTest::newRow("second occurrence") << "abab" << "ab" << 2 << false << false << 3;
    // Starting at 2, the search skips the cat at the start of catalog, at 6, because it is not a
    // whole word, and finds the one at 14.
    QTest::newRow("whole word skips catalog") << "cat, catalog cat" << "cat" << 2 << false << true << 14;
    QTest::newRow("begin past the end") << "abc" << "a" << 10 << false << false << 0;
    // The CR LF takes positions 2 and 3, so b is at 4.
    QTest::newRow("across a line break") << "a\r\nb" << "b" << 1 << false << false << 4;
    // The expression uses a plain blank, the text a no-break space, and "4" sits at 10, after the
    // nine characters of "produire ".
    QTest::newRow("a typed blank finds the no-break space of a number")
        << QStringLiteral("produire 4\u00A0800 matelas") << "4 800" << 1 << true << false << 10;
    // The "5" of "12 + 5 = 17" sits at 6.
    QTest::newRow("a pasted no-break space finds a blank")
        << "12 + 5 = 17" << QStringLiteral("5\u00A0=\u00A017") << 1 << false << false << 6;
}

void tst_EditorDocument::search()
{
    QFETCH(QString, text);
    QFETCH(QString, expr);
    QFETCH(int, begin);
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWord);
    QFETCH(int, found);
    QCOMPARE(SearchOccurrence(text, expr, begin, matchCase, wholeWord), found);
}

void tst_EditorDocument::replaceAll_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expr");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<QString>("result");
    QTest::newRow("a by b") << "aaa" << "a" << "b" << false << false << "bbb";
    QTest::newRow("a by nothing") << "aaa" << "a" << "" << false << false << "";
    QTest::newRow("case ignored for every occurrence") << "aA" << "a" << "x" << false << false << "xx";
    QTest::newRow("case respected") << "aA" << "a" << "x" << true << false << "xA";
    QTest::newRow("whole word for every occurrence") << "cat catalog cat" << "cat" << "dog" << false << true
                                                     << "dog catalog dog";
    // The replacement is not searched again, so "aa" in place of "a" does not loop.
    QTest::newRow("replacement holding the expression") << "ab" << "a" << "aa" << false << false << "aab";
    QTest::newRow("no occurrence") << "xyz" << "a" << "b" << false << false << "xyz";
    // The whole-word test sees the text as replaced so far.
    QTest::newRow("whole word right after a replacement ending in a letter")
        << "--" << "-" << "x" << false << true << "x-";
    // The first "-" follows the letter a and stays. The second follows a "-", so it is a whole
    // word and goes, which leaves "a-".
    QTest::newRow("whole word right after a replacement by nothing") << "a--" << "-" << "" << false << true << "a-";
    // Only the no-break space inside the match is replaced; the others in the text stay as they
    // are.
    QTest::newRow("the replaced text keeps the other no-break spaces")
        << QStringLiteral("4\u00A0800 et 2\u00A0^\u00A01") << "4 800" << "4800" << false << false
        << QStringLiteral("4800 et 2\u00A0^\u00A01");
    // "chats" is not a whole word for "chat", so the last line is left alone.
    QTest::newRow("whole word, case ignored, every line") << "Un chat\r\nun CHAT\r\nchats" << "chat" << "chien"
                                                          << false << true << "Un chien\r\nun chien\r\nchats";
}

void tst_EditorDocument::replaceAll()
{
    QFETCH(QString, text);
    QFETCH(QString, expr);
    QFETCH(QString, replacement);
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWord);
    QFETCH(QString, result);
    QString after;
    // The search starts at position 1, and the new text comes back through the last argument.
    ReplaceAllOccurrences(text, expr, replacement, 1, matchCase, wholeWord, &after);
    QCOMPARE(after, result);
}

CALVORIN_TEST_MAIN(tst_EditorDocument)
#include "tst_editor_document.moc"
