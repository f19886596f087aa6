// What the editor's file work costs as a text grows: opening, saving,
// finding, replacing and laying out for the printer, each for N and 2N short
// lines, up to the largest file the editor accepts. Each row's time should be
// about twice the one before it. A save is measured beside the plain write of
// its bytes.
#include "support/harness.h"

#include "core/shared_state.h"
#include "editor/document_print.h"
#include "editor/editor_text_box.h"
#include "editor/editor_window.h"
#include "editor/find_dialog.h"
#include "editor/go_to_line_dialog.h"
#include "editor/replace_dialog.h"
#include "editor/text_document_file.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QScrollBar>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A file of `lines` short lines, about 30 bytes each, LF line ends.
QString writeLines(int lines)
{
    const QString path = calvorin::test::home() + QStringLiteral("/lignes-%1.txt").arg(lines);
    if (QFile::exists(path))
        return path;
    QByteArray bytes;
    bytes.reserve(qsizetype(lines) * 32);
    for (int i = 0; i < lines; ++i)
        bytes += "Ligne " + QByteArray::number(i) + " : un texte court.\n";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("the benchmark's file could not be written");
    return path;
}

// A file of `lines` lines of about `bytes` / `lines` characters each, made of
// the word `word` over and over, LF line ends; `bytes` counts the line ends.
QString writeLongLines(int lines, int bytes, const QByteArray& word)
{
    const QString path = calvorin::test::home()
        + QStringLiteral("/longues-%1-%2-%3.txt").arg(lines).arg(bytes).arg(QString::fromLatin1(word.toHex()));
    if (QFile::exists(path))
        return path;
    const int perLine = bytes / lines - (lines > 1 ? 1 : 0);
    QByteArray line;
    line.reserve(perLine + word.size());
    while (line.size() < perLine)
        line += word;
    // A word cut in its middle would leave a UTF-8 character cut short.
    while (line.size() > perLine)
        line.chop(1);
    while (!line.isEmpty() && (uchar(line.back()) & 0xC0) == 0x80)
        line.chop(1);
    if (!line.isEmpty() && uchar(line.back()) >= 0xC0)
        line.chop(1);
    QByteArray file;
    file.reserve(bytes);
    for (int i = 0; i < lines; ++i) {
        file += line;
        if (lines > 1)
            file += '\n';
    }
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size())
        qFatal("the benchmark's file could not be written");
    return path;
}

// A file of `lines` short lines in two columns, written as the program
// writes its tables: every other line the advanced test's "0 points", which
// ends just short of a tab stop and so takes a blank of room before the text
// after its tab, the others a short text that needs none. With `tabbed`
// false, its twin with a blank for each tab: the same lines, the same bytes,
// so that the two rows' difference is what the tabs cost. A common letter
// ("p") on every line lets "Tout remplacer" change each one.
QString writeColumns(int lines, bool tabbed)
{
    const QString path = calvorin::test::home()
        + QStringLiteral("/colonnes-%1-%2.txt").arg(lines).arg(tabbed ? QStringLiteral("tab") : QStringLiteral("blanc"));
    if (QFile::exists(path))
        return path;
    const char gap = tabbed ? '\t' : ' ';
    QByteArray bytes;
    bytes.reserve(qsizetype(lines) * 9);
    for (int i = 0; i < lines; ++i) {
        if (i % 2 == 0)
            bytes += QByteArray("0 points") + gap + "R\n";
        else
            bytes += QByteArray("pt") + gap + "ab\n";
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("the benchmark's file could not be written");
    return path;
}

// A file of one line of `bytes` characters, words of ten letters.
QString writeOneLine(int bytes)
{
    return writeLongLines(1, bytes, "abcdefghi ");
}

void open(EditorWindow& w, const QString& path)
{
    ScriptedDialogs boxes;
    boxes.expectOpenFile(path);
    action(w, QStringLiteral("mnuItemOuvrir"))->trigger();
    if (!boxes.allShown() || !SharedState::FichierOuvert)
        qFatal("the file did not open");
}

// A file the editor refuses at the opening, with its message.
void openRefused(EditorWindow& w, const QString& path)
{
    ScriptedDialogs boxes;
    boxes.expectOpenFile(path);
    boxes.expect(MsgBox::Exclamation, QString());
    action(w, QStringLiteral("mnuItemOuvrir"))->trigger();
    if (!boxes.allShown())
        qFatal("the file was not refused");
}

// What a save costs at the least: the bytes written into a new file, synced
// to the disk, and the file renamed over the target.
void writePlainly(const QByteArray& partial, const QByteArray& target, const QByteArray& bytes)
{
    const int fd = ::open(partial.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        qFatal("the plain file could not be made");
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0)
            qFatal("the plain file could not be written");
        done += n;
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(partial.constData(), target.constData()) != 0)
        qFatal("the plain file could not be replaced");
}

void addRows()
{
    QTest::addColumn<int>("lines");
    // 125 000 lines of this kind take nearly the 4 MiB a file may hold.
    for (int lines = 15625; lines <= 125000; lines *= 2)
        QTest::addRow("%d lignes", lines) << lines;
}

} // namespace

class bench_EditorFile : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        calvorin::test::freshProgram();
        EditorWindow::instance().Show();
    }

    void openFile_data() { addRows(); }
    void openFile()
    {
        QFETCH(int, lines);
        const QString path = writeLines(lines);
        EditorWindow& w = EditorWindow::instance();
        QBENCHMARK {
            open(w, path);
        }
        QCOMPARE(w.TxtFichier->document().LineCount(), lines);
    }

    // The other shape of a large file: one line, as long as the file.
    void openOneLine_data()
    {
        QTest::addColumn<int>("bytes");
        // Up to the longest line the editor shows.
        for (int bytes = 12500; bytes <= kMaxShownLineLength; bytes *= 2)
            QTest::addRow("%d caractères", bytes) << bytes;
    }
    void openOneLine()
    {
        QFETCH(int, bytes);
        const QString path = writeOneLine(bytes);
        EditorWindow& w = EditorWindow::instance();
        QBENCHMARK {
            open(w, path);
        }
        QCOMPARE(w.TxtFichier->TextLength(), bytes);
    }

    // The largest files in the shapes a user meets that are not short lines:
    // one line (a text pasted from a page, a file of numbers without line
    // ends), a few long lines, with and without spaces, plain or accented.
    void openLongLines_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QByteArray>("word");
        QTest::addColumn<bool>("opens");
        // Past the longest line shown: refused at the opening, at once.
        QTest::newRow("une ligne de 3,9 Mo") << 1 << 3900000 << QByteArray("abcdefghi ") << false;
        QTest::newRow("une ligne de 3,9 Mo sans espace") << 1 << 3900000 << QByteArray("abcdefghij") << false;
        QTest::newRow("8 lignes de 490 Ko") << 8 << 3900000 << QByteArray("abcdefghi ") << false;
        // At the limits: the longest lines, as many as 4 Mo holds.
        QTest::newRow("une ligne de 100 000 caractères") << 1 << 100000 << QByteArray("abcdefghi ") << true;
        QTest::newRow("39 lignes de 100 000 caractères") << 39 << 39 * 100001 << QByteArray("abcdefghi ") << true;
        QTest::newRow("39 lignes de 100 000 chiffres") << 39 << 39 * 100001 << QByteArray("0123456789") << true;
        QTest::newRow("39 lignes de 100 000 caractères accentués")
            << 39 << 39 * 100001 << QByteArray("\xc3\xa9l\xc3\xa8ve \xc3\xa0 ") << true;
        QTest::newRow("100 lignes de 39 Ko") << 100 << 3900000 << QByteArray("abcdefghi ") << true;
        QTest::newRow("4 000 lignes de 975 octets") << 4000 << 3900000 << QByteArray("abcdefghi ") << true;
        QTest::newRow("500 000 lignes de 6 octets") << 500000 << 3500000 << QByteArray("abcdefghi ") << true;
        // A table of two columns on every line: each line's tab keeps its room.
        QTest::newRow("500 000 lignes de 6 octets à tabulation") << 500000 << 3500000 << QByteArray("ab\tcd ") << true;
    }
    void openLongLines()
    {
        QFETCH(int, lines);
        QFETCH(int, bytes);
        QFETCH(QByteArray, word);
        QFETCH(bool, opens);
        const QString path = writeLongLines(lines, bytes, word);
        EditorWindow& w = EditorWindow::instance();
        w.frame()->window()->show(); // the main window holding the editor
        QVERIFY(QTest::qWaitForWindowExposed(w.frame()->window()));
        QBENCHMARK {
            if (!opens) {
                openRefused(w, path);
                continue;
            }
            open(w, path);
            // What the user waits for: the text drawn in the window.
            w.TxtFichier->viewport()->repaint();
        }
        if (opens)
            QCOMPARE(w.TxtFichier->document().LineCount(), lines);
    }

    // What the user meets once such a file is open: a key typed at its end
    // (over its last character, the line being as long as the editor shows),
    // the measure of the line that each key makes first, each dialog opened
    // and closed over it, the window drawn again.
    void overLongLine_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QByteArray>("word");
        for (const char* what : {"touche", "mesure", "rechercher", "remplacer", "atteindre", "police", "dessin"}) {
            for (int lines : {1, 39})
                QTest::addRow("%s, %d lignes de 100 000 caractères", what, lines)
                    << QString::fromLatin1(what) << lines
                    << (lines == 1 ? kMaxShownLineLength : lines * (kMaxShownLineLength + 1))
                    << QByteArray("abcdefghi ");
            QTest::addRow("%s, 500 000 lignes de 6 caractères", what)
                << QString::fromLatin1(what) << 500000 << 3500000 << QByteArray("abcdefghi ");
            QTest::addRow("%s, 500 000 lignes de 6 caractères à tabulation", what)
                << QString::fromLatin1(what) << 500000 << 3500000 << QByteArray("ab\tcd ");
        }
    }
    void overLongLine()
    {
        QFETCH(QString, what);
        QFETCH(int, lines);
        QFETCH(int, bytes);
        QFETCH(QByteArray, word);
        EditorWindow& w = EditorWindow::instance();
        w.frame()->window()->show(); // the main window holding the editor
        QVERIFY(QTest::qWaitForWindowExposed(w.frame()->window()));
        open(w, writeLongLines(lines, bytes, word));
        QVERIFY(w.TxtFichier->isVisible());
        w.TxtFichier->setFocus();
        QTest::keyClick(w.TxtFichier, Qt::Key_End, Qt::ControlModifier);
        QApplication::processEvents();
        QBENCHMARK {
            if (what == QLatin1String("touche")) {
                QTest::keyClick(w.TxtFichier, Qt::Key_Left, Qt::ShiftModifier);
                QTest::keyClick(w.TxtFichier, Qt::Key_A);
                w.TxtFichier->viewport()->repaint();
            } else if (what == QLatin1String("mesure")) {
                // What a key adds: the measure of the line it would change.
                const int caret = w.TxtFichier->textCursor().position();
                if (!w.TxtFichier->KeepsLinesShown(caret - 1, caret, u"a"))
                    qFatal("a key over the last character was refused");
            } else if (what == QLatin1String("rechercher")) {
                action(w, QStringLiteral("mnuItemRechercher"))->trigger();
                QApplication::processEvents();
                FindDialog::instance().cmdOkCancel[3]->click();
                w.repaint();
            } else if (what == QLatin1String("remplacer")) {
                action(w, QStringLiteral("mnuItemRemplacer"))->trigger();
                QApplication::processEvents();
                ReplaceDialog::instance().cmdAnnulerRemplacer->click();
                w.repaint();
            } else if (what == QLatin1String("atteindre")) {
                action(w, QStringLiteral("mnuItemGoToLine"))->trigger();
                QApplication::processEvents();
                GoToLineDialog::instance().cmdClose->click();
                w.repaint();
            } else if (what == QLatin1String("police")) {
                action(w, QStringLiteral("mnuTaille(6)"))->trigger();
                w.TxtFichier->viewport()->repaint();
                action(w, QStringLiteral("mnuTaille(4)"))->trigger();
                w.TxtFichier->viewport()->repaint();
            } else {
                w.TxtFichier->viewport()->repaint();
            }
        }
    }

    // Each row of a document in tabbed columns beside its twin without tabs,
    // in one run: opening it (the text drawn), two changes of font size, a
    // key typed at its end, a scroll from its end to lines not drawn yet and
    // back (each drawn), and "Tout remplacer" on every line of a shorter one. A tab's room is given
    // to the lines drawn, so each tabbed row should cost about what its twin
    // does.
    void tabbedBesidePlain_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("tabbed");
        // 400 000 lines of this kind take nearly the 4 MiB a file may hold.
        for (const char* what : {"ouverture", "police", "touche", "défilement", "remplacer"}) {
            const int lines = QByteArray(what) == "remplacer" ? 10000 : 400000;
            for (const bool tabbed : {true, false})
                QTest::addRow("%s, %d lignes %s", what, lines, tabbed ? "à tabulation" : "sans tabulation")
                    << QString::fromUtf8(what) << lines << tabbed;
        }
    }
    void tabbedBesidePlain()
    {
        QFETCH(QString, what);
        QFETCH(int, lines);
        QFETCH(bool, tabbed);
        const QString path = writeColumns(lines, tabbed);
        EditorWindow& w = EditorWindow::instance();
        w.frame()->window()->show(); // the main window holding the editor
        QVERIFY(QTest::qWaitForWindowExposed(w.frame()->window()));
        EditorTextBox* box = w.TxtFichier;
        if (what == QLatin1String("ouverture")) {
            QBENCHMARK {
                open(w, path);
                box->viewport()->repaint();
            }
            QCOMPARE(box->document().LineCount(), lines);
            return;
        }
        open(w, path);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        box->viewport()->repaint();
        // Each size drawn once, so that neither row pays for the first use
        // of a font.
        auto changeSizes = [&] {
            action(w, QStringLiteral("mnuTaille(6)"))->trigger();
            box->viewport()->repaint();
            action(w, QStringLiteral("mnuTaille(4)"))->trigger();
            box->viewport()->repaint();
        };
        changeSizes();
        QApplication::processEvents();
        QScrollBar* bar = box->verticalScrollBar();
        bool shorter = true;
        int place = 0;
        QBENCHMARK {
            if (what == QLatin1String("police")) {
                changeSizes();
            } else if (what == QLatin1String("touche")) {
                QTest::keyClick(box, Qt::Key_A);
                box->viewport()->repaint();
            } else if (what == QStringLiteral("défilement")) {
                // Each time to lines not drawn yet, then back to the end.
                place = (place + 7919) % bar->maximum();
                bar->setValue(place);
                box->viewport()->repaint();
                bar->setValue(bar->maximum());
                box->viewport()->repaint();
            } else if (what == QLatin1String("remplacer")) {
                ReplaceDialog& replace = ReplaceDialog::instance();
                replace.cboSearchexp->setEditText(shorter ? QStringLiteral("p") : QStringLiteral("q"));
                replace.cboExpToReplace->setEditText(shorter ? QStringLiteral("q") : QStringLiteral("p"));
                replace.chkOptions[2]->setChecked(true);
                replace.cmdFindNext[1]->click();
                box->viewport()->repaint();
                shorter = !shorter;
            } else {
                qFatal("no such benchmark row");
            }
        }
        QCOMPARE(box->document().LineCount(), lines);
    }

    // "Enregistrer" of a document opened from a file, each row beside the
    // plain write of the same bytes (open, write, sync to the disk, rename,
    // in the same folder): what the disk itself costs, the rest being the
    // editor's own work. The largest documents in every shape (short lines,
    // as many lines as the editor takes, the longest lines, accented text),
    // and a document of a few lines, which must stay as quick as the disk.
    void saveFile_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("bytes");     // 0: short lines (writeLines)
        QTest::addColumn<QByteArray>("word");
        QTest::addColumn<bool>("plain");    // the plain write of the bytes saved
        struct Shape {
            QByteArray name;
            int lines;
            int bytes;
            QByteArray word;
        };
        QList<Shape> shapes;
        // 125 000 lines of this kind take nearly the 4 MiB a file may hold.
        for (int lines = 15625; lines <= 125000; lines *= 2)
            shapes.append({QByteArray::number(lines) + " lignes", lines, 0, QByteArray()});
        shapes.append({"500 000 lignes de 6 octets", 500000, 3500000, "abcdefghi "});
        shapes.append({"39 lignes de 100 000 caractères", 39, 39 * 100001, "abcdefghi "});
        shapes.append({"39 lignes de 100 000 caractères accentués", 39, 39 * 100001,
                       "\xc3\xa9l\xc3\xa8ve \xc3\xa0 "});
        shapes.append({"200 octets", 5, 200, "abcdefghi "});
        for (const Shape& s : shapes) {
            QTest::addRow("%s, Enregistrer", s.name.constData()) << s.lines << s.bytes << s.word << false;
            QTest::addRow("%s, écriture simple", s.name.constData()) << s.lines << s.bytes << s.word << true;
        }
    }
    void saveFile()
    {
        QFETCH(int, lines);
        QFETCH(int, bytes);
        QFETCH(QByteArray, word);
        QFETCH(bool, plain);
        EditorWindow& w = EditorWindow::instance();
        const QString path = bytes == 0 ? writeLines(lines) : writeLongLines(lines, bytes, word);
        open(w, path);
        if (!plain) {
            QBENCHMARK {
                action(w, QStringLiteral("mnuItemEnregistrer"))->trigger();
            }
            QVERIFY(SharedState::FichierEnregistre);
            return;
        }
        // The bytes "Enregistrer" writes, written plainly beside the file.
        action(w, QStringLiteral("mnuItemEnregistrer"))->trigger();
        QVERIFY(SharedState::FichierEnregistre);
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray written = saved.readAll();
        const QByteArray partial = QFile::encodeName(calvorin::test::home() + QStringLiteral("/.simple.partiel"));
        const QByteArray target = QFile::encodeName(calvorin::test::home() + QStringLiteral("/simple.txt"));
        QBENCHMARK {
            writePlainly(partial, target, written);
        }
    }

    // "Rechercher suivant" (F3) for a word the text does not hold: the whole
    // text is searched.
    void findNext_data() { addRows(); }
    void findNext()
    {
        QFETCH(int, lines);
        EditorWindow& w = EditorWindow::instance();
        open(w, writeLines(lines));
        FindDialog::instance().cboSearchexp->setEditText(QStringLiteral("absent"));
        QBENCHMARK {
            ScriptedDialogs boxes;
            boxes.expect(-1, QStringLiteral("Recherche avant terminée."));
            w.mnuItemRechercherSuivant_Click();
        }
    }

    // "Suivant" of the find dialog for a whole word where every line holds the
    // text inside a longer word: each occurrence is looked at and passed over.
    void findWholeWord_data() { addRows(); }
    void findWholeWord()
    {
        QFETCH(int, lines);
        EditorWindow& w = EditorWindow::instance();
        open(w, writeLines(lines));
        FindDialog& find = FindDialog::instance();
        find.cboSearchexp->setEditText(QStringLiteral("ext"));
        find.chkOptions[1]->setChecked(true);
        QBENCHMARK {
            find.chkOptions[2]->setChecked(true); // from the start
            ScriptedDialogs boxes;
            boxes.expect(-1, QStringLiteral("Recherche terminée."));
            find.cmdOkCancel[1]->click();
        }
    }

    // "Tout remplacer" of a word on every line, by a shorter one and back.
    void replaceAll_data() { addRows(); }
    void replaceAll()
    {
        QFETCH(int, lines);
        EditorWindow& w = EditorWindow::instance();
        open(w, writeLines(lines));
        ReplaceDialog& replace = ReplaceDialog::instance();
        bool shorter = true;
        QBENCHMARK {
            replace.cboSearchexp->setEditText(shorter ? QStringLiteral("court.") : QStringLiteral("bref."));
            replace.cboExpToReplace->setEditText(shorter ? QStringLiteral("bref.") : QStringLiteral("court."));
            replace.chkOptions[2]->setChecked(true);
            replace.cmdFindNext[1]->click();
            shorter = !shorter;
        }
        QVERIFY(w.TxtFichier->document().Line(lines - 1).endsWith(shorter ? QStringLiteral("court.")
                                                                          : QStringLiteral("bref.")));
    }

    // The pages of the document on the default printer, as printing and the
    // preview lay them out.
    void layOutForPrinting_data() { addRows(); }
    void layOutForPrinting()
    {
        QFETCH(int, lines);
        EditorWindow& w = EditorWindow::instance();
        open(w, writeLines(lines));
        qsizetype pages = 0;
        QBENCHMARK {
            pages = LayOutDocument(w.TxtFichier->Text(), w.TxtFichier->font()).pages.size();
        }
        QVERIFY(pages > lines / 100);
    }
};

CALVORIN_TEST_MAIN(bench_EditorFile)
#include "bench_editor_file.moc"
