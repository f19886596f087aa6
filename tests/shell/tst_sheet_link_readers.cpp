// A sheet's file is read through no link of another user's: in a folder
// every user may write, his link in the place of a sheet's file or of the
// sheets folder is refused by every window that reads the sheets, named, and
// what it leads to stays as it was.
#include "support/harness.h"
#include "support/other_user.h"
#include "support/act_at_step.h"
#include "support/special_files.h"
#include "writers_files.h"

#include "core/shared_state.h"
#include "core/vb.h"
#include "editor/document.h"
#include "editor/editor_text_box.h"
#include "editor/editor_window.h"
#include "exercises_tests/logic/sheet_files.h"
#include "exercises_tests/sheet_store.h"
#include "exercises_tests/teacher_test_window.h"
#include "exercises_tests/test_preparation_window.h"
#include "editor/print_dialog.h"
#include "scientific_calculator/calculator_window.h"
#include "scientific_calculator/graph_window.h"
#include "platform/paths.h"
#include "platform/printer.h"
#include "platform/registry.h"
#include "platform/settings_store.h"
#include "platform/shared_files.h"
#include "platform/walk_steps.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "shell/options_window.h"
#include "shell/startup_window.h"
#include "shell/user_choice.h"
#include "shell/settings.h"
#include "shell/password_dialogs.h"
#include "shell/password_file.h"
#include "shell/user_choice.h"
#include "tables_rules/tables_window.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QPrinter>

#include <cerrno>
#include <cstdio>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

using calvorin::test::fileBytes;
using calvorin::test::runAs;
using calvorin::test::LinkState;
using calvorin::test::linkStateOf;
using calvorin::test::NoFile;
using calvorin::test::nameOf;

class tst_SheetLinkReaders : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The fonts are known before a copy of another user starts, as the
        // program knows them before it saves.
        QFontDatabase::families();
    }
    void init() { calvorin::test::freshProgram(); }
    void cleanup()
    {
        platform::setPrinterSetup({});
        calvorin::test::freshProgram();
    }

    void readsSheetsOnlyThroughLinksItMay_data();
    void readsSheetsOnlyThroughLinksItMay();
};

void tst_SheetLinkReaders::readsSheetsOnlyThroughLinksItMay_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("place"); // what the link stands for: "exercises", "solutions" or "folder"
    QTest::addColumn<QString>("leadsTo"); // "a file", "nowhere", "a folder"
    QTest::addColumn<bool>("own");        // the reader's own link, else another user's
    QTest::addColumn<bool>("asAdministrator");
    // The folder that holds the link (the sheets folder, or the one above it
    // for the folder's link) is the colleague's own, every user writing in it.
    QTest::addColumn<bool>("hisFolder");
    struct Place {
        const char* reader;
        const char* place;
    };
    const Place places[] = {
        {"teacher's test", "exercises"},      {"teacher's test", "solutions"},      {"teacher's test", "folder"},
        {"test preparation", "exercises"},    {"test preparation", "solutions"},    {"test preparation", "folder"},
        {"editing the exercises", "exercises"}, {"editing the solutions", "solutions"},
    };
    for (const bool asAdministrator : {false, true}) {
        const char* who = asAdministrator ? "the administrator" : "a user";
        for (const Place& p : places) {
            const bool folder = QByteArray(p.place) == "folder";
            // A file's link leads to the teacher's private notes, nowhere or
            // to a folder of his; the folder's, to a folder of his holding a
            // sheet, or nowhere.
            for (const char* leadsTo : {"a file", "nowhere", "a folder"}) {
                if (folder && QByteArray(leadsTo) == "a file")
                    continue;
                QTest::addRow("%s, another user's link to %s in the place of the %s, read by %s", p.reader, leadsTo,
                              p.place, who)
                    << p.reader << p.place << leadsTo << false << asAdministrator << false;
            }
            QTest::addRow("%s, a colleague's link to %s in the place of the %s, in his own folder, read by %s",
                          p.reader, folder ? "a folder" : "a file", p.place, who)
                << p.reader << p.place << (folder ? "a folder" : "a file") << false << asAdministrator << true;
            QTest::addRow("%s, the reader's own link in the place of the %s, read by %s", p.reader, p.place, who)
                << p.reader << p.place << (folder ? "a folder" : "a file") << true << asAdministrator << false;
        }
    }
}

namespace {

// A user of the class reading a sheet where a link was put, as
// readsSheetsOnlyThroughLinksItMay sets it up; the link takes the file's
// place at the pause when the sheet is open for editing.
void readWhereASheetIsLinked(const calvorin::test::Copy& copy)
{
    const QString reader = copy.text("reader");
    const QString place = copy.text("place");
    const bool own = copy.flag("own");
    const bool folderLink = place == QStringLiteral("folder");
    const bool editing = reader.startsWith(QStringLiteral("editing"));
    const QString linkPath = copy.text("linkPath");
    const QString cause = copy.text("cause");
    const QString shownThrough = copy.text("shownThrough");
    const auto linkPut = [&copy] { copy.pause(); };
    platform::ResetRegistry();
    // The colleague's own folder is the sheets folder the teacher chose:
    // the settings keep it as his.
    if (copy.flag("hisFolder"))
        SharedState::TestDirectoryOwner = QString::number(kColleague);
    ScriptedDialogs boxes;
    if (!own && folderLink)
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible de charger la liste des fiches d'exercices.\r")
                                              + cause);
    if (reader == QStringLiteral("teacher's test")) {
        TeacherTestWindow& w = TeacherTestWindow::instance();
        QVERIFY(boxes.allShown());
        if (!own && folderLink) {
            // Nothing listed from where the link leads.
            QCOMPARE(w.cboExFilesListe->count(), 0);
            return;
        }
        QCOMPARE(w.cboExFilesListe->count(), 1);
        if (!own)
            boxes.expect(MsgBox::Exclamation,
                         QStringLiteral("Impossible d'ouvrir la fiche d'exercices.\rErreur n°. 70\rDescription: ")
                             + cause);
        // The pupil picks the date with the keyboard.
        w.cboExFilesListe->setFocus();
        QTest::keyClick(w.cboExFilesListe, Qt::Key_Down);
        QVERIFY(boxes.allShown());
        if (!own) {
            QCOMPARE(w.txtExercice->toPlainText(), QString());
            QCOMPARE(w.ExerciseCount, qint16(0));
            QVERIFY(w.Exercises.isEmpty() && w.Solutions.isEmpty());
            QVERIFY(!w.Timer1->isEnabled());
            return;
        }
        QCOMPARE(w.txtExercice->toPlainText(),
                 place == QStringLiteral("exercises") ? shownThrough
                 : folderLink                          ? QStringLiteral("sujet secret")
                                                       : QStringLiteral("2+2"));
        QCOMPARE(w.Solutions, QStringList{place == QStringLiteral("solutions") ? shownThrough
                                          : folderLink                         ? QStringLiteral("42")
                                                                               : QStringLiteral("4")});
        return;
    }
    TestPreparationWindow& w = TestPreparationWindow::instance();
    QVERIFY(boxes.allShown());
    if (!own && folderLink) {
        QCOMPARE(w.cboExFilesListe->count(), 0);
        return;
    }
    QCOMPARE(w.cboExFilesListe->count(), 1);
    if (!editing) {
        if (!own)
            boxes.expect(MsgBox::Exclamation,
                         QStringLiteral("Impossible d'ouvrir la fiche.\rErreur n°. 70\rDescription: ") + cause);
        QTest::mouseClick(w.cmdOpenFiche, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        if (!own) {
            QVERIFY(w.SheetExercises.isEmpty() && w.SheetAnswers.isEmpty());
            QCOMPARE(w.txtExercise->toPlainText(), QString());
            QCOMPARE(w.txtResponse->text(), QString());
            QVERIFY(w.OpenExercisePath.isEmpty());
            return;
        }
        QCOMPARE(w.SheetExercises, QStringList{place == QStringLiteral("exercises") ? shownThrough
                                               : folderLink                         ? QStringLiteral("sujet secret")
                                                                                    : QStringLiteral("2+2")});
        QCOMPARE(w.SheetAnswers, QStringList{place == QStringLiteral("solutions") ? shownThrough
                                             : folderLink                         ? QStringLiteral("42")
                                                                                  : QStringLiteral("4")});
        return;
    }
    // "Éditer la fiche …" of the sheet open, its file swapped meanwhile.
    QTest::mouseClick(w.cmdOpenFiche, Qt::LeftButton);
    QCOMPARE(w.SheetExercises, QStringList{QStringLiteral("2+2")});
    linkPut();
    const int index = place == QStringLiteral("exercises") ? 0 : 1;
    if (!own)
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible d'éditer le fichier : \r")
                                              + QFileInfo(linkPath).fileName()
                                              + QStringLiteral("\rErreur n°. 70\rDescription: ") + cause);
    QTest::mouseClick(w.cmdEditExFile[index], Qt::LeftButton);
    QVERIFY(boxes.allShown());
    if (!own) {
        QVERIFY(!Document::instance().text().contains(shownThrough));
        QVERIFY(!EditorWindow::isLoaded() || !EditorWindow::instance().TxtFichier->Text().contains(shownThrough));
        return;
    }
    QCOMPARE(EditorWindow::instance().TxtFichier->Text(), shownThrough + QStringLiteral("\r\n"));
}
CALVORIN_COPY_ACT(readWhereASheetIsLinked);

} // namespace

// In a folder every user may write, another user puts a symbolic link in
// the place of a sheet's file (or of the sheets folder itself), leading to
// the teacher's private notes, to a folder of his or nowhere. The program
// opens these files by itself: no window reads through such a link. The
// pupil picking the date, the teacher opening the sheet or showing its file
// in the editor is told why, in words that name the link; nothing of what it
// leads to shows; the link and its target stay as they are, and nothing is
// made anywhere; so for a colleague's link in a folder of his own. A link of
// the reader's own is read through as ever.
void tst_SheetLinkReaders::readsSheetsOnlyThroughLinksItMay()
{
    QFETCH(QString, reader);
    QFETCH(QString, place);
    QFETCH(QString, leadsTo);
    QFETCH(bool, own);
    QFETCH(bool, asAdministrator);
    QFETCH(bool, hisFolder);
    const bool root = ::geteuid() == 0;
    if (!root && (asAdministrator || !own))
        QSKIP("another user's link needs the right to act as another user (run the tests as root)");
    const uid_t user = !root ? ::geteuid() : asAdministrator ? 0 : kNobody;
    const gid_t group = !root ? ::getegid() : asAdministrator ? 0 : kNoGroup;
    const uid_t linkOwner = own ? user : kColleague;
    const bool folderLink = place == QStringLiteral("folder");
    const bool editing = reader.startsWith(QStringLiteral("editing"));

    const QString home = calvorin::test::home();
    const QString sheetFolder = calvorin::test::sheetsFolder();
    const QString exercises = sheetFolder + QStringLiteral("/FICHE05 03 2013.TXT");
    const QString solutions = sheetFolder + QStringLiteral("/SOL05 03 2013.TXT");
    const QString mine = home + QStringLiteral("/prive"); // the teacher's own, outside the shared folders
    const QString notes = mine + QStringLiteral("/notes.txt");
    const QString binder = mine + QStringLiteral("/classeur");
    QVERIFY(QDir().mkpath(sheetFolder) && QDir().mkpath(binder));
    LoadSettings();
    writeBytes(exercises, sheets::SheetFileBytes({QStringLiteral("2+2")}));
    writeBytes(solutions, sheets::SheetFileBytes({QStringLiteral("4")}));
    writeBytes(notes, "notes privées du professeur\r\n");
    writeBytes(binder + QStringLiteral("/FICHE05 03 2013.TXT"), "sujet secret\r\n");
    writeBytes(binder + QStringLiteral("/SOL05 03 2013.TXT"), "42\r\n");
    for (const QString& path : {exercises, solutions, notes, binder + QStringLiteral("/FICHE05 03 2013.TXT"),
                                binder + QStringLiteral("/SOL05 03 2013.TXT"), mine, binder})
        QCOMPARE(::chown(QFile::encodeName(path).constData(), user, group), 0);
    // Private: only the teacher may read his notes.
    QCOMPARE(::chmod(QFile::encodeName(notes).constData(), 0600), 0);
    QCOMPARE(::chmod(QFile::encodeName(mine).constData(), 0755), 0);

    const QString linkPath = folderLink ? sheetFolder : place == QStringLiteral("exercises") ? exercises : solutions;
    const QString target = leadsTo == QStringLiteral("a file")     ? notes
                           : leadsTo == QStringLiteral("a folder") ? binder
                                                                   : mine + QStringLiteral("/absent");
    LinkState linkWas;
    QStringList entries; // every file of the run's folder once the link is there
    const auto putTheLink = [&] {
        if (folderLink)
            QVERIFY(QDir(sheetFolder).removeRecursively());
        else
            QVERIFY(QFile::remove(linkPath));
        QVERIFY(QFile::link(target, linkPath));
        QCOMPARE(::lchown(QFile::encodeName(linkPath).constData(), linkOwner, linkOwner), 0);
        linkWas = linkStateOf(linkPath);
        QVERIFY(linkWas.link);
        entries = filesIn(home);
    };
    // The sheet is open in the preparation window when its file is swapped
    // for the link; the other readers find the link there.
    if (!editing)
        putTheLink();
    const QByteArray homeName = QFile::encodeName(home);
    struct stat homeWas {};
    QCOMPARE(::stat(homeName.constData(), &homeWas), 0);
    if (root) {
        for (const QString& folder : {home, sheetFolder}) {
            if (!QFileInfo(folder).isSymLink())
                QCOMPARE(::chmod(QFile::encodeName(folder).constData(), mode_t(hisFolder ? 0777 : 01777)), 0);
        }
    }
    // The colleague's own folder, which holds his link.
    const QByteArray linkFolder = QFile::encodeName(QFileInfo(linkPath).absolutePath());
    struct stat linkFolderWas {};
    QCOMPARE(::stat(linkFolder.constData(), &linkFolderWas), 0);
    if (hisFolder)
        QCOMPARE(::chown(linkFolder.constData(), kColleague, kColleague), 0);
    const QMap<QString, QByteArray> targetBytes{{notes, fileBytes(notes)},
                                                {binder + QStringLiteral("/FICHE05 03 2013.TXT"),
                                                 fileBytes(binder + QStringLiteral("/FICHE05 03 2013.TXT"))}};
    const QString cause = QDir::toNativeSeparators(linkPath) + QStringLiteral(" est un lien symbolique d'un autre utilisateur");
    // What reading through the link would show: the notes, or the sheet in the teacher's folder.
    const QString shownThrough = leadsTo == QStringLiteral("a file") ? QStringLiteral("notes privées du professeur")
                                                                     : QStringLiteral("sujet secret");

    runAs(user, group, {}, "readWhereASheetIsLinked",
          {{"reader", reader}, {"place", place}, {"own", own}, {"hisFolder", hisFolder}, {"linkPath", linkPath},
           {"cause", cause}, {"shownThrough", shownThrough}},
          putTheLink);

    if (hisFolder)
        ::chown(linkFolder.constData(), linkFolderWas.st_uid, linkFolderWas.st_gid);
    if (root)
        ::chmod(homeName.constData(), homeWas.st_mode & 07777);
    // The link as it was, what it leads to as it was, nothing made anywhere.
    QCOMPARE(linkStateOf(linkPath), linkWas);
    for (auto it = targetBytes.cbegin(); it != targetBytes.cend(); ++it)
        QCOMPARE(fileBytes(it.key()), it.value());
    QVERIFY(!QFileInfo::exists(mine + QStringLiteral("/absent")));
    QCOMPARE(filesIn(home), entries);
}

CALVORIN_TEST_MAIN(tst_SheetLinkReaders)
#include "tst_sheet_link_readers.moc"
