// A pipe or a socket where a reader reads is refused by every reader, named,
// whoever may read it; a sheet's file is read through no link of another
// user's. What the reader would have read stays as it was.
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

class tst_FileReaders : public QObject {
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

    void readsNoPipe_data();
    void readsNoPipe();
    void readsSheetsOnlyThroughLinksItMay_data();
    void readsSheetsOnlyThroughLinksItMay();
};

void tst_FileReaders::readsNoPipe_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<NoFile>("kind");
    QTest::addColumn<QString>("owner"); // "reader": his own, at the name; "own link": his link to his own
                                        // elsewhere; "colleague": another user's, that he may not read, at the name
    QTest::addColumn<bool>("asAdministrator");
    const QStringList readers{"options window",  "password check",        "teacher's test exercises",
                              "teacher's test solutions", "test preparation exercises",
                              "test preparation solutions", "editing the exercises", "document opened"};
    for (const NoFile kind : {NoFile::Pipe, NoFile::Socket}) {
        const char* what = nameOf(kind);
        for (const bool asAdministrator : {false, true}) {
            const char* who = asAdministrator ? "the administrator" : "a user";
            for (const QString& reader : readers) {
                const QByteArray r = reader.toUtf8();
                QTest::addRow("%s, a %s of the reader's at its name, read by %s", r.constData(), what, who)
                    << reader << kind << "reader" << asAdministrator;
                QTest::addRow("%s, the reader's own link to a %s of his, read by %s", r.constData(), what, who)
                    << reader << kind << "own link" << asAdministrator;
                QTest::addRow("%s, another user's %s he may not read at its name, read by %s", r.constData(), what,
                              who)
                    << reader << kind << "colleague" << asAdministrator;
            }
        }
    }
}

namespace {

// A user reading a file of the program's where a pipe or a socket stands,
// as readsNoPipe sets it up.
void readWhereAPipeIs(const calvorin::test::Copy& copy)
{
    const QString reader = copy.text("reader");
    const QString name = copy.text("name");
    const QString cause = copy.text("cause");
    platform::ResetRegistry(); // the store as this user reads it
    ScriptedDialogs boxes;
    if (reader == QStringLiteral("options window")) {
        // The options show the defaults, and the program goes on.
        MainWindow::instance().Show();
        boxes.expect(MsgBox::Exclamation, QStringLiteral("La base de registre de la configuration n'a pas pu être "
                                                         "lue : ")
                                              + cause
                                              + QStringLiteral(".\rVérifiez avec votre administrateur.\rCalvorin "
                                                               "continue avec les options par défaut."));
        OptionsWindow& w = OptionsWindow::instance();
        w.Show();
        QVERIFY(boxes.allShown());
        QCOMPARE(boxes.shown().size(), 1);
        QVERIFY(w.Visible());
        QCOMPARE(SharedState::LongMaxNombres, qint16(7));
    } else if (reader == QStringLiteral("password check")) {
        // Nothing is being changed at a log-in: the reading failed, the
        // password counts as refused, and the choice stays open.
        LoadSettings();
        SharedState::TypeUtilisateur = QStringLiteral("NONE");
        UserChoiceWindow& w = UserChoiceWindow::instance();
        w.Show();
        QTest::mouseClick(control<QRadioButton>(w, QStringLiteral("optUtilisateur(1)")), Qt::LeftButton, {},
                          QPoint(5, 5));
        QTest::mouseClick(control<QRadioButton>(w, QStringLiteral("OptProfEleve(0)")), Qt::LeftButton, {},
                          QPoint(5, 5));
        QTest::keyClicks(w.txtMotDePasse, QStringLiteral("prof1"));
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("Impossible de lire le fichier des mots de passe.\rUne erreur a été rencontrée: ")
                         + cause);
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("Le mot de passe que vous avez tapé est erroné.\rRépétez une autre fois."),
                     MsgBox::OK, QStringLiteral("Mot de passe"));
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QVERIFY(UserChoiceWindow::isLoaded());
        QVERIFY(!MainWindow::isLoaded());
    } else if (reader.startsWith(QStringLiteral("teacher's test"))) {
        // The sheet was listed; its file is swapped before it is picked.
        TeacherTestWindow& w = TeacherTestWindow::instance();
        QCOMPARE(w.cboExFilesListe->count(), 1);
        copy.pause();
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("Impossible d'ouvrir la fiche d'exercices.\rErreur n°. 75\rDescription: ") + cause);
        // The pupil picks the date with the keyboard.
        w.cboExFilesListe->setFocus();
        QTest::keyClick(w.cboExFilesListe, Qt::Key_Down);
        QVERIFY(boxes.allShown());
        QCOMPARE(w.txtExercice->toPlainText(), QString());
        QVERIFY(w.Exercises.isEmpty() && w.Solutions.isEmpty());
        QVERIFY(!w.Timer1->isEnabled());
    } else if (reader.startsWith(QStringLiteral("test preparation"))) {
        TestPreparationWindow& w = TestPreparationWindow::instance();
        QCOMPARE(w.cboExFilesListe->count(), 1);
        copy.pause();
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("Impossible d'ouvrir la fiche.\rErreur n°. 75\rDescription: ") + cause);
        QTest::mouseClick(w.cmdOpenFiche, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QVERIFY(w.SheetExercises.isEmpty() && w.SheetAnswers.isEmpty());
        QVERIFY(w.OpenExercisePath.isEmpty());
    } else if (reader == QStringLiteral("editing the exercises")) {
        // "Éditer la fiche…" of a sheet open, its file swapped meanwhile.
        TestPreparationWindow& w = TestPreparationWindow::instance();
        QTest::mouseClick(w.cmdOpenFiche, Qt::LeftButton);
        QCOMPARE(w.SheetExercises, QStringList{QStringLiteral("2+2")});
        copy.pause();
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible d'éditer le fichier : \r")
                                              + QFileInfo(name).fileName()
                                              + QStringLiteral("\rErreur n°. 75\rDescription: ") + cause);
        QTest::mouseClick(w.cmdEditExFile[0], Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QVERIFY(!EditorWindow::isLoaded() || EditorWindow::instance().TxtFichier->Text().isEmpty());
    } else {
        // The editor's "Ouvrir": the document stays as it was.
        EditorWindow& w = EditorWindow::instance();
        w.Show();
        boxes.expectOpenFile(name);
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible d'ouvrir le fichier : \r") + cause
                                              + QLatin1Char('.'));
        action(w, QStringLiteral("mnuItemOuvrir"))->trigger();
        QVERIFY(boxes.allShown());
        QCOMPARE(w.TxtFichier->Text(), QString());
        QVERIFY(!SharedState::FichierOuvert);
        QVERIFY(!Document::instance().namesFile());
    }
}
CALVORIN_COPY_ACT(readWhereAPipeIs);

} // namespace

// A pipe or a socket where the program reads one of its files (the
// settings, "passe", a sheet's files) or where the editor opens a document:
// whoever reads, the administrator too, the reading is refused in the
// reader's words, which name it as no ordinary file. It is never taken for
// the system's refusal ("Accès refusé", "Permission refusée"), nor for no
// file at all; a socket, which the system refuses to open, and another
// user's pipe this user may not open included. It is not even opened (a
// device may act on its opening), and stays as it was.
void tst_FileReaders::readsNoPipe()
{
    QFETCH(QString, reader);
    QFETCH(NoFile, kind);
    QFETCH(QString, owner);
    QFETCH(bool, asAdministrator);
    const bool root = ::geteuid() == 0;
    if (!root && asAdministrator)
        QSKIP("the administrator's reading needs the tests run as root");
    if (!root && owner == QStringLiteral("colleague"))
        QSKIP("another user's pipe or socket needs the right to give it to another user (run the tests as root)");
    const uid_t user = !root ? ::geteuid() : asAdministrator ? 0 : kNobody;
    const gid_t group = !root ? ::getegid() : asAdministrator ? 0 : kNoGroup;

    WritersFiles files;
    makeWritersFiles(files);
    if (QTest::currentTestFailed())
        return;
    const QString& home = files.home;

    // The name the reader reads.
    QString name;
    if (reader == QStringLiteral("options window"))
        name = platform::RegistryFile();
    else if (reader == QStringLiteral("password check"))
        name = PasswordFilePath();
    else if (reader.endsWith(QStringLiteral("exercises")))
        name = files.exercises;
    else if (reader.endsWith(QStringLiteral("solutions")))
        name = files.solutions;
    else
        name = files.work + QStringLiteral("/devoir.txt");
    const bool ownLink = owner == QStringLiteral("own link");
    const QString pipe = ownLink ? files.mine + QLatin1Char('/') + QFileInfo(name).fileName() : name;
    const QByteArray pipeName = QFile::encodeName(pipe);
    for (const QString& file : {files.exercises, files.solutions, platform::RegistryFile(), PasswordFilePath()})
        QCOMPARE(::chown(QFile::encodeName(file).constData(), user, group), 0);
    QCOMPARE(::chown(QFile::encodeName(files.mine).constData(), user, group), 0);
    // Another user's is his alone; the reader's own, anyone's to read.
    const bool colleague = owner == QStringLiteral("colleague");
    PipeState pipeWas;
    LinkState linkWas;
    const auto putThePipe = [&] {
        QFile::remove(name);
        QVERIFY2(calvorin::test::makeNoFile(kind, pipe, colleague ? 0600 : 0666), std::strerror(errno));
        QCOMPARE(::chown(pipeName.constData(), colleague ? kColleague : user, colleague ? kTeachers : group), 0);
        if (ownLink) {
            QVERIFY(QFile::link(pipe, name));
            QCOMPARE(::lchown(QFile::encodeName(name).constData(), user, group), 0);
        }
        pipeWas = pipeStateOf(pipe);
        linkWas = linkStateOf(name);
        QVERIFY(pipeWas.pipe);
    };
    // A sheet is listed (and, to be edited, open) in its window when its
    // file is swapped, as a colleague would swap it; the other readers find
    // it there.
    const bool opened = reader.contains(QStringLiteral("exercises")) || reader.contains(QStringLiteral("solutions"));
    if (!opened)
        putThePipe();
    const QByteArray homeName = QFile::encodeName(home);
    struct stat homeWas {};
    QCOMPARE(::stat(homeName.constData(), &homeWas), 0);
    if (root) {
        for (const QString& folder : {home, files.work, files.sheetFolder})
            QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    }
    const QString cause = QDir::toNativeSeparators(pipe) + QStringLiteral(" n'est pas un fichier ordinaire");

    runAs(user, group, {}, "readWhereAPipeIs", {{"reader", reader}, {"name", name}, {"cause", cause}}, putThePipe);

    if (root)
        ::chmod(homeName.constData(), homeWas.st_mode & 07777);
    // As it was, in its place, and the link to it.
    QCOMPARE(pipeStateOf(pipe), pipeWas);
    QCOMPARE(linkStateOf(name), linkWas);
}

void tst_FileReaders::readsSheetsOnlyThroughLinksItMay_data()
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
    ScriptedDialogs boxes;
    if (!own && folderLink)
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible de charger la liste des fiches d'exercices.\r")
                                              + cause + QLatin1Char('.'));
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
void tst_FileReaders::readsSheetsOnlyThroughLinksItMay()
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
          {{"reader", reader}, {"place", place}, {"own", own}, {"linkPath", linkPath}, {"cause", cause},
           {"shownThrough", shownThrough}},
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

CALVORIN_TEST_MAIN(tst_FileReaders)
#include "tst_file_readers.moc"
