// What the editor's file work costs as a text grows: opening, saving,
// finding, replacing and laying out for the printer, each for N and 2N short
// lines, up to the largest file the editor accepts. Each row's time should be
// about twice the one before it.
#include "support/harness.h"

#include "core/shared_state.h"
#include "editor/document_print.h"
#include "editor/editor_text_box.h"
#include "editor/editor_window.h"
#include "editor/find_dialog.h"
#include "editor/replace_dialog.h"
#include "editor/text_document_file.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>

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

// A file of one line of `bytes` characters, words of ten letters.
QString writeOneLine(int bytes)
{
    const QString path = calvorin::test::home() + QStringLiteral("/une-ligne-%1.txt").arg(bytes);
    if (QFile::exists(path))
        return path;
    QByteArray line;
    line.reserve(bytes);
    while (line.size() < bytes)
        line += "abcdefghi ";
    line.truncate(bytes);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(line) != line.size())
        qFatal("the benchmark's file could not be written");
    return path;
}

void open(EditorWindow& w, const QString& path)
{
    ScriptedDialogs boxes;
    boxes.expectOpenFile(path);
    action(w, QStringLiteral("mnuItemOuvrir"))->trigger();
    if (!boxes.allShown() || !SharedState::FichierOuvert)
        qFatal("the file did not open");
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
        for (int bytes = 256 << 10; bytes <= 4 << 20; bytes *= 2)
            QTest::addRow("%d Kio", bytes >> 10) << bytes;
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

    void saveFile_data() { addRows(); }
    void saveFile()
    {
        QFETCH(int, lines);
        EditorWindow& w = EditorWindow::instance();
        open(w, writeLines(lines));
        QBENCHMARK {
            action(w, QStringLiteral("mnuItemEnregistrer"))->trigger();
        }
        QVERIFY(SharedState::FichierEnregistre);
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
