// The files as large as the editor window takes (500 000 lines or 4 Mo, as
// its save writes them): one past it refused whole at its opening, one that
// opens saved again unchanged, and a save that would take one past it
// refused, the document kept.
#include "support/harness.h"
#include "editor_files.h"

namespace {

// As many lines as the editor opens, each "x", the last one without its end.
QByteArray fullFileOfLines()
{
    return QByteArray("x\n").repeated(kMaxTextFileLines - 1) + "x";
}

} // namespace

class tst_EditorFileLimits : public QObject {
    Q_OBJECT
private slots:
    void init();

    void tooLargeFileIsRefusedWhole_data();
    void tooLargeFileIsRefusedWhole();
    void saveRefusedPastWhatTheOpeningTakes_data();
    void saveRefusedPastWhatTheOpeningTakes();
    void openedFileSavesAgain_data();
    void openedFileSavesAgain();
};

void tst_EditorFileLimits::init()
{
    calvorin::test::freshProgram();
}

void tst_EditorFileLimits::tooLargeFileIsRefusedWhole_data()
{
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<qint64>("size"); // the file's size, zeros after `start`
    const QByteArray lines = QByteArray(kMaxTextFileLines, '\n') + "x";
    QTest::newRow("one line more than the editor takes") << lines << qint64(lines.size());
    QTest::newRow("one byte more than the editor takes") << QByteArray("a\r\n") << kMaxTextFileBytes + 1;
}

// A file too large for the text box is refused before it is read whole,
// with the name of the file; the document in the editor stays as it was.
void tst_EditorFileLimits::tooLargeFileIsRefusedWhole()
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

void tst_EditorFileLimits::saveRefusedPastWhatTheOpeningTakes_data()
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
void tst_EditorFileLimits::saveRefusedPastWhatTheOpeningTakes()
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

void tst_EditorFileLimits::openedFileSavesAgain_data()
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
void tst_EditorFileLimits::openedFileSavesAgain()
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

CALVORIN_TEST_MAIN(tst_EditorFileLimits)
#include "tst_editor_file_limits.moc"
