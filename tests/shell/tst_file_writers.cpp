// The writers of the program's files when things go wrong. A copy stopped
// while it held (or made) the lock of the sheets folder, the settings store
// or "passe" blocks no later change. A full disk, on a small disk of its own
// (tmpfs) mounted over the run's data folder, is told by every writer in its
// own words, the file it would have replaced stays whole, and nothing empty
// or cut is left where the user would take it for the result. What a copy
// killed as it saved left on that disk goes at the next save.
// In a folder every user may write (a class's shared folder), a file this
// user may not write (a colleague's) is refused by every writer in its own
// words and stays as it was, its owner's; the user's own file is saved as
// ever; a file the administrator saves stays its owner's. Links and pipes
// where the writers save or the readers read are the tests of
// tst_link_writers, tst_link_sheet_writers, tst_link_settings_writers,
// tst_linked_folders, tst_pipe_writers, tst_file_readers,
// tst_sheet_pipe_readers and tst_sheet_link_readers.
#include "support/harness.h"
#include "support/other_user.h"
#include "support/act_at_step.h"
#include "support/special_files.h"
#include "other_copy.h"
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
#include "learning/learning_window.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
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

namespace {

const QString kFiller = QStringLiteral("remplissage");

// A small disk mounted over the run's data folder for its lifetime. Its
// old files are made first; fill() then takes every byte left (or every
// file left: the disk then takes no new file at all).
class SmallDisk {
public:
    explicit SmallDisk(const char* options)
        : m_folder(calvorin::test::home())
    {
        m_mounted = ::mount("tmpfs", QFile::encodeName(m_folder).constData(), "tmpfs", 0, options) == 0;
        platform::ResetRegistry();
        platform::ResetPaths();
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
        platform::ResetRegistry();
        platform::ResetPaths();
    }
    bool mounted() const { return m_mounted; }

    void fill()
    {
        QFile filler(m_folder + QLatin1Char('/') + kFiller);
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) > 0) {
        }
    }
    // Room again: what fill() or fillFiles() took is given back.
    void makeRoom()
    {
        QFile::remove(m_folder + QLatin1Char('/') + kFiller);
        QDir(m_folder + QLatin1Char('/') + kFiller).removeRecursively();
    }
    void fillFiles()
    {
        QDir().mkpath(m_folder + QLatin1Char('/') + kFiller);
        for (int i = 0;; ++i) {
            QFile made(QStringLiteral("%1/%2/%3").arg(m_folder, kFiller).arg(i));
            if (!made.open(QIODevice::WriteOnly))
                break;
        }
    }

private:
    QString m_folder;
    bool m_mounted = false;
};

} // namespace

#define NEEDS_A_DISK_OF_ITS_OWN()                                                                              \
    if (!m_ownDisks)                                                                                           \
        QSKIP("a disk of its own needs the right to mount one (run the tests as root)");

class tst_FileWriters : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The small disks are mounted where only this test sees them, and go
        // with it however it ends.
        m_ownDisks = ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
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

    void lockLeftByAStoppedCopy_data();
    void lockLeftByAStoppedCopy();
    void documentSaved();
    void documentSavedAs();
    void settingWritten();
    void optionsOnAFullDisk();
    void optionsStoredOnceTheDiskHasRoom_data();
    void optionsStoredOnceTheDiskHasRoom();
    void damagedSettingsBackedUpOnAnotherDisk();
    void passwordAdded();
    void sheetSaved_data();
    void sheetSaved();
    void tablesPageWritten();
    void pagesPrinted_data();
    void pagesPrinted();
    void savedAfterAKilledCopysSave();
    void replacesOnlyWhatTheUserMayWrite_data();
    void replacesOnlyWhatTheUserMayWrite();
    void removesOnlyASheetTheUserMayWrite_data();
    void removesOnlyASheetTheUserMayWrite();

private:
    bool m_ownDisks = false;
};

void tst_FileWriters::lockLeftByAStoppedCopy_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QByteArray>("contents");
    for (const char* writer : {"sheet", "setting", "password"}) {
        QTest::addRow("%s, stopped as it made the lock: empty", writer) << QString::fromLatin1(writer) << QByteArray();
        QTest::addRow("%s, stopped as it named itself: cut short", writer)
            << QString::fromLatin1(writer) << QByteArray("4242\ncalv");
    }
}

void tst_FileWriters::lockLeftByAStoppedCopy()
{
    // No copy holds the lock any more: the change is made, not refused after
    // a wait, and the lock goes with it.
    QFETCH(QString, writer);
    QFETCH(QByteArray, contents);
    const QString folder = calvorin::test::sheetsFolder();
    QVERIFY(QDir().mkpath(folder));
    const QString lock = writer == QStringLiteral("sheet")     ? folder + QStringLiteral("/.lock")
                         : writer == QStringLiteral("setting") ? platform::RegistryFile() + QStringLiteral(".lock")
                                                               : PasswordFilePath() + QStringLiteral(".lock");
    writeBytes(lock, contents);
    ScriptedDialogs boxes; // no box: nothing is refused
    if (writer == QStringLiteral("sheet")) {
        const QString exercises = folder + QStringLiteral("/FICHE01 02 2027.TXT");
        const QString solutions = folder + QStringLiteral("/SOL01 02 2027.TXT");
        QCOMPARE(sheets::WriteSheet(exercises, {QStringLiteral("2+2")}, solutions, {QStringLiteral("4")}), 0);
        QCOMPARE(fileBytes(solutions), sheets::SheetFileBytes({QStringLiteral("4")}));
    } else if (writer == QStringLiteral("setting")) {
        QVERIFY(SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), REG_SZ, QStringLiteral("OFF")));
        platform::ResetRegistry();
        QString son;
        GetRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), son, QStringLiteral("ON"));
        QCOMPARE(son, QStringLiteral("OFF"));
    } else {
        QCOMPARE(AddPassword(QStringLiteral("prof1")).status, PasswordFileResult::Ok);
        QVERIFY(PasswordExists(QStringLiteral("prof1")).found);
    }
    QVERIFY(boxes.allShown());
    QVERIFY(!QFile::exists(lock));
}

void tst_FileWriters::documentSaved()
{
    NEEDS_A_DISK_OF_ITS_OWN()
    SmallDisk disk("size=1m");
    QVERIFY(disk.mounted());
    const QString path = calvorin::test::home() + QStringLiteral("/doc.txt");
    writeBytes(path, "ancien\r\n");
    EditorWindow& w = EditorWindow::instance();
    {
        ScriptedDialogs boxes;
        boxes.expectOpenFile(path);
        action(w, QStringLiteral("mnuItemOuvrir"))->trigger();
        QVERIFY(boxes.allShown());
    }
    w.TxtFichier->setFocus();
    QTest::keyClicks(w.TxtFichier, QStringLiteral("douze lettres"));
    disk.fill();
    const QStringList left = filesIn(calvorin::test::home());
    ScriptedDialogs boxes;
    boxes.expect(MsgBox::Exclamation,
                 QStringLiteral("Une erreur d'enregistrement a été rencontrée dans le fichier ")
                     + QDir::toNativeSeparators(path) + QStringLiteral(": Disque plein"),
                 MsgBox::OK, QStringLiteral("Éditeur"));
    action(w, QStringLiteral("mnuItemEnregistrer"))->trigger();
    QVERIFY(boxes.allShown());
    QCOMPARE(fileBytes(path), QByteArray("ancien\r\n"));
    QCOMPARE(filesIn(calvorin::test::home()), left); // nothing more than before
    QVERIFY(w.TxtFichier->DataChanged()); // still to be saved
}

void tst_FileWriters::documentSavedAs()
{
    NEEDS_A_DISK_OF_ITS_OWN()
    SmallDisk disk("size=1m");
    QVERIFY(disk.mounted());
    const QString path = calvorin::test::home() + QStringLiteral("/nouveau.txt");
    EditorWindow& w = EditorWindow::instance();
    action(w, QStringLiteral("mnuItemNouveau"))->trigger();
    w.TxtFichier->setFocus();
    QTest::keyClicks(w.TxtFichier, QStringLiteral("un nouveau texte"));
    disk.fill();
    const QStringList left = filesIn(calvorin::test::home());
    ScriptedDialogs boxes;
    boxes.expectSaveFile(path);
    boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible d'enregistrer le fichier ")
                                          + QDir::toNativeSeparators(path)
                                          + QStringLiteral(".\rErreur n°. 61\rDescription: Disque plein"));
    action(w, QStringLiteral("mnuItemEnregistrerSous"))->trigger();
    QVERIFY(boxes.allShown());
    QCOMPARE(filesIn(calvorin::test::home()), left); // nothing more than before
    QVERIFY(w.TxtFichier->Text().contains(QStringLiteral("un nouveau texte")));
}

void tst_FileWriters::settingWritten()
{
    NEEDS_A_DISK_OF_ITS_OWN()
    SmallDisk disk("size=1m");
    QVERIFY(disk.mounted());
    QVERIFY(SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), REG_SZ, QStringLiteral("OFF")));
    const QByteArray before = fileBytes(platform::RegistryFile());
    disk.fill();
    const QStringList left = filesIn(calvorin::test::home());
    ScriptedDialogs boxes;
    boxes.expect(MsgBox::Exclamation, QStringLiteral("La clé de registre de la configuration n'a pas pu être écrite : "
                                                     "disque plein.\rLibérez de la place sur le disque, puis recommencez."));
    QVERIFY(!SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), REG_SZ, QStringLiteral("ON")));
    QVERIFY(boxes.allShown());
    QCOMPARE(fileBytes(platform::RegistryFile()), before);
    QCOMPARE(filesIn(calvorin::test::home()), left); // nothing more than before
    platform::ResetRegistry(); // as the next run reads it
    QString son;
    GetRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), son, QStringLiteral("ON"));
    QCOMPARE(son, QStringLiteral("OFF"));
}

// The user's own link in the place of the damaged store's backup leads to
// another disk, where no rename reaches: the old bytes are saved there, the
// link stays, and the new store takes the damaged one's place.
void tst_FileWriters::damagedSettingsBackedUpOnAnotherDisk()
{
    NEEDS_A_DISK_OF_ITS_OWN()
    SmallDisk disk("size=1m");
    QVERIFY(disk.mounted());
    const QString elsewhere = calvorin::test::userConfigFolder() + QStringLiteral("/copie de la configuration");
    QFile::remove(elsewhere);
    const QString backup = platform::RegistryFile() + QStringLiteral(".bak");
    QVERIFY(QFile::link(elsewhere, backup));
    const QByteArray letter("Bonjour,\nvoici mes réglages.\n");
    writeBytes(platform::RegistryFile(), letter);
    platform::ResetRegistry();
    {
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation, QStringLiteral("La base de registre de la configuration est endommagée."));
        QVERIFY(SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), REG_SZ, QStringLiteral("OFF")));
        QVERIFY(boxes.allShown());
    }
    QCOMPARE(fileBytes(elsewhere), letter);
    QCOMPARE(QFileInfo(backup).symLinkTarget(), elsewhere);
    QVERIFY(fileBytes(platform::RegistryFile()).contains("Son=OFF\n"));
    QVERIFY(QFile::remove(elsewhere));
}

// The work options' OK on a full disk: the options hold for this run, one
// message says that they will not be kept, the window closes, and the
// store's file stays whole.
void tst_FileWriters::optionsOnAFullDisk()
{
    NEEDS_A_DISK_OF_ITS_OWN()
    SmallDisk disk("size=1m");
    QVERIFY(disk.mounted());
    QVERIFY(SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), REG_SZ, QStringLiteral("ON")));
    LoadSettings(); // both keys made: the window's opening writes nothing
    const QByteArray before = fileBytes(platform::RegistryFile());
    MainWindow::instance().Show();
    OptionsWindow& w = OptionsWindow::instance();
    w.Show();
    disk.fill();
    QTest::mouseClick(w.chk[2], Qt::LeftButton); // "les Tables."
    ScriptedDialogs boxes;
    boxes.expect(MsgBox::Exclamation,
                 QStringLiteral("La configuration de Calvorin n'a pas pu être enregistrée : disque plein.\rLes options "
                                "choisies s'appliquent jusqu'à la fermeture de Calvorin, mais elles ne seront pas "
                                "conservées."));
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    QVERIFY(boxes.allShown());
    QVERIFY(boxes.messages().first().contains(QStringLiteral("disque plein")));
    QVERIFY(!OptionsWindow::isLoaded());
    QVERIFY(!SharedState::User_Tables);
    QVERIFY(!MainWindow::instance().mnuItemTable->isEnabled());
    QCOMPARE(fileBytes(platform::RegistryFile()), before);
}

// The options of an OK on a full disk hold for this run only; once the disk
// has room, the window's OK with nothing changed stores them, says nothing,
// and the next run has them.
void tst_FileWriters::optionsStoredOnceTheDiskHasRoom_data()
{
    QTest::addColumn<bool>("learning"); // the learning options, else the work options
    QTest::newRow("work options") << false;
    QTest::newRow("learning options") << true;
}

void tst_FileWriters::optionsStoredOnceTheDiskHasRoom()
{
    QFETCH(bool, learning);
    NEEDS_A_DISK_OF_ITS_OWN()
    SmallDisk disk("size=1m");
    QVERIFY(disk.mounted());
    QVERIFY(SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), REG_SZ, QStringLiteral("ON")));
    QVERIFY(SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("LongMaxNombres"), REG_SZ,
                         QStringLiteral("7")));
    LoadSettings(); // both keys made: the window's opening writes nothing
    const QByteArray before = fileBytes(platform::RegistryFile());
    MainWindow::instance().Show();
    const auto validate = [&] {
        if (learning) {
            QTest::mouseClick(control<QPushButton>(LearningWindow::instance(), "cmdValidate"), Qt::LeftButton);
            QVERIFY(control<QGroupBox>(LearningWindow::instance(), "frameOptions")->isHidden());
        } else {
            QTest::mouseClick(OptionsWindow::instance().cmdOK, Qt::LeftButton);
            QVERIFY(!OptionsWindow::isLoaded());
        }
    };
    const auto open = [&] {
        if (learning)
            QTest::mouseClick(control<QPushButton>(LearningWindow::instance(), "cmdOptions"), Qt::LeftButton);
        else
            OptionsWindow::instance().Show();
    };
    open();
    disk.fill();
    // The longest numbers: 4 digits.
    QLineEdit* digits = learning ? control<QLineEdit>(LearningWindow::instance(), "txtLongMaxNombres")
                                 : OptionsWindow::instance().txtLongMaxNombres;
    digits->setFocus();
    digits->selectAll();
    QTest::keyClicks(digits, QStringLiteral("4"));
    {
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("La configuration de Calvorin n'a pas pu être enregistrée : disque plein.\rLes "
                                    "options choisies s'appliquent jusqu'à la fermeture de Calvorin, mais elles ne "
                                    "seront pas conservées."));
        validate();
        QVERIFY(boxes.allShown());
    }
    QCOMPARE(fileBytes(platform::RegistryFile()), before);
    QCOMPARE(SharedState::LongMaxNombres, qint16(4));
    disk.makeRoom();
    {
        ScriptedDialogs boxes; // stored: nothing to say
        open();
        QCOMPARE(digits->text(), QStringLiteral("4"));
        validate();
        QVERIFY(boxes.allShown());
    }
    // The next run reads them from the store.
    platform::ForgetThisRunsSettings();
    platform::ResetRegistry();
    LoadSettings();
    QCOMPARE(SharedState::LongMaxNombres, qint16(4));
    QCOMPARE(SharedState::Son, QStringLiteral("ON"));
}

void tst_FileWriters::passwordAdded()
{
    NEEDS_A_DISK_OF_ITS_OWN()
    SmallDisk disk("size=1m");
    QVERIFY(disk.mounted());
    QCOMPARE(AddPassword(QStringLiteral("prof1")).status, PasswordFileResult::Ok);
    const QByteArray before = fileBytes(PasswordFilePath());
    disk.fill();
    const QStringList left = filesIn(calvorin::test::home());
    ScriptedDialogs boxes;
    boxes.expect(MsgBox::Information,
                 QStringLiteral("Impossible de créer un mot de passe.\rUne erreur a été rencontrée: Disque plein : ")
                     + QDir::toNativeSeparators(PasswordFilePath()),
                 MsgBox::OK, QStringLiteral("Mot de passe"));
    PasswordCreationDialog& dialog = PasswordCreationDialog::instance();
    for (const char* box : {"MotDePasse(0)", "MotDePasse(1)"}) {
        QLineEdit* field = control<QLineEdit>(dialog, box);
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("prof2"));
    }
    dialog.cmdOK_Click();
    QVERIFY(boxes.allShown());
    QCOMPARE(fileBytes(PasswordFilePath()), before);
    QCOMPARE(filesIn(calvorin::test::home()), left); // nothing more than before
    QVERIFY(PasswordExists(QStringLiteral("prof1")).found);
    QVERIFY(!PasswordExists(QStringLiteral("prof2")).found);
}

void tst_FileWriters::sheetSaved_data()
{
    QTest::addColumn<bool>("noFileLeft");
    QTest::newRow("no byte left") << false;
    QTest::newRow("no new file left, not even the lock") << true;
}

void tst_FileWriters::sheetSaved()
{
    NEEDS_A_DISK_OF_ITS_OWN()
    QFETCH(bool, noFileLeft);
    SmallDisk disk(noFileLeft ? "size=1m,nr_inodes=64" : "size=1m");
    QVERIFY(disk.mounted());
    const QString folder = calvorin::test::sheetsFolder();
    QVERIFY(QDir().mkpath(folder));
    const QString exercises = folder + QStringLiteral("/FICHE01 02 2027.TXT");
    const QString solutions = folder + QStringLiteral("/SOL01 02 2027.TXT");
    QCOMPARE(sheets::WriteSheet(exercises, {QStringLiteral("2+2")}, solutions, {QStringLiteral("4")}), 0);
    const QByteArray oldExercises = fileBytes(exercises);
    const QByteArray oldSolutions = fileBytes(solutions);
    if (noFileLeft)
        disk.fillFiles();
    else
        disk.fill();
    const QStringList left = filesIn(calvorin::test::home());
    QVERIFY(left.contains(QStringLiteral("Fiches/FICHE01 02 2027.TXT")));
    const QStringList many(2000, QStringLiteral("123456789+987654321"));
    QCOMPARE(sheets::WriteSheet(exercises, many, solutions, many), int(vb::ErrDiskFull));
    QCOMPARE(fileBytes(exercises), oldExercises);
    QCOMPARE(fileBytes(solutions), oldSolutions);
    QCOMPARE(filesIn(calvorin::test::home()), left); // nothing more than before
}

void tst_FileWriters::tablesPageWritten()
{
    NEEDS_A_DISK_OF_ITS_OWN()
    SmallDisk disk("size=1m");
    QVERIFY(disk.mounted());
    const QString path = platform::ProgramFolder() + QStringLiteral("/out.htm");
    writeBytes(path, "<html>ancienne page</html>");
    TablesWindow& w = TablesWindow::instance();
    control<PictureButton>(w, QStringLiteral("cmdMultip"))->click();
    disk.fill();
    const QStringList left = filesIn(calvorin::test::home());
    ScriptedDialogs boxes;
    boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible d'écrire la page ") + QDir::toNativeSeparators(path)
                                          + QStringLiteral(".\rErreur n°. 61\rDescription: Disque plein"));
    QTest::mouseClick(w.cmdReportToHTML, Qt::LeftButton);
    QVERIFY(boxes.allShown());
    QVERIFY(calvorin::test::shell().opened.isEmpty()); // no page shown that is not the one asked
    QCOMPARE(fileBytes(path), QByteArray("<html>ancienne page</html>"));
    QCOMPARE(filesIn(calvorin::test::home()), left); // nothing more than before
}

void tst_FileWriters::pagesPrinted_data()
{
    QTest::addColumn<QString>("through"); // "job" (the printer itself), or the window that prints
    QTest::addColumn<bool>("earlierFile");
    QTest::addColumn<bool>("noFileLeft"); // the disk takes no new file at all (else no byte)
    QTest::addColumn<QString>("message"); // the job's description, or the window's box; %1 the file
    // Every failure of the file names it once, with the system's cause.
    const QString named = QStringLiteral("Impossible d'imprimer dans le fichier %1 : Disque plein");
    QTest::newRow("a new PDF file") << "job" << false << false << named;
    QTest::newRow("over an earlier PDF file") << "job" << true << false << named;
    QTest::newRow("no file left for the job's own") << "job" << true << true << named;
    QTest::newRow("the calculator's text") << "calculator" << false << false
                                           << QStringLiteral("Erreur d'impression. Erreur: ") + named;
    QTest::newRow("the calculator's text, no file left") << "calculator" << true << true
                                                         << QStringLiteral("Erreur d'impression. Erreur: ") + named;
    QTest::newRow("the editor's pages")
        << "editor" << true << false
        << QStringLiteral("Impossible d'imprimer.\rErreur n°. 61\rDescription: ") + named;
    QTest::newRow("the editor's pages, no file left")
        << "editor" << false << true
        << QStringLiteral("Imprimante indisponible ou une autre erreur a été rencontrée: ") + named;
    QTest::newRow("the graph window's graph")
        << "graph" << false << false
        << QStringLiteral("Impossible d'imprimer le graphe.\rErreur n°. 61\rDescription : ") + named;
}

void tst_FileWriters::pagesPrinted()
{
    NEEDS_A_DISK_OF_ITS_OWN()
    QFETCH(QString, through);
    QFETCH(bool, earlierFile);
    QFETCH(bool, noFileLeft);
    QFETCH(QString, message);
    SmallDisk disk(noFileLeft ? "size=1m,nr_inodes=64" : "size=1m");
    QVERIFY(disk.mounted());
    const QString pdf = calvorin::test::home() + QStringLiteral("/Éditeur.pdf");
    if (earlierFile)
        writeBytes(pdf, "%PDF-1.4 ancien\n%%EOF\n");
    platform::setPrinterSetup([pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    });
    message.replace(QStringLiteral("%1"), pdf);
    // A few pages of text: more than the room left once the disk is nearly full.
    const QString lines = [] {
        QString text;
        for (int line = 0; line < 1600; ++line)
            text += QStringLiteral("Ligne %1, imprimée sur un disque plein\n").arg(line);
        return text;
    }();
    if (through == QStringLiteral("calculator")) {
        ScientificCalculatorWindow& w = ScientificCalculatorWindow::instance();
        w.Show();
        w.txtDisplay->setPlainText(lines);
    } else if (through == QStringLiteral("editor")) {
        EditorWindow& editor = EditorWindow::instance();
        editor.NewFile();
        editor.TxtFichier->setText(lines);
        (void)PrintDialog::instance();
    } else if (through == QStringLiteral("graph")) {
        GraphWindow::instance().Show();
    }
    if (noFileLeft)
        disk.fillFiles();
    else
        disk.fill();
    const QStringList left = filesIn(calvorin::test::home());
    if (through == QStringLiteral("job")) {
        int number = 0;
        QString description;
        try {
            platform::Printer printer;
            const QStringList each = lines.split(QLatin1Char('\n'));
            for (int page = 0; page < 40; ++page) {
                if (page > 0)
                    printer.NewPage();
                for (int line = 0; line < 40; ++line)
                    printer.Print(each.at(page * 40 + line));
            }
            printer.EndDoc();
        } catch (const vb::Error& e) {
            number = e.number();
            description = e.description();
        }
        QCOMPARE(number, int(vb::ErrDiskFull));
        QCOMPARE(description, message);
    } else {
        ScriptedDialogs shown;
        shown.expect(MsgBox::Exclamation, message);
        if (through == QStringLiteral("calculator"))
            ScientificCalculatorWindow::instance().mnuPrint_Click(1);
        else if (through == QStringLiteral("editor"))
            QTest::mouseClick(control<QPushButton>(PrintDialog::instance(), "cmdOK"), Qt::LeftButton);
        else
            QTest::mouseClick(GraphWindow::instance().cmdPrintGraph, Qt::LeftButton);
        QVERIFY(shown.allShown());
    }
    QCOMPARE(fileBytes(pdf), earlierFile ? QByteArray("%PDF-1.4 ancien\n%%EOF\n") : QByteArray("<absent>"));
    QCOMPARE(filesIn(calvorin::test::home()), left); // nothing more than before
}

// A copy killed as it saved the settings left its hidden file on a disk
// that is full since: the next save removes it, has room again, and is made.
void tst_FileWriters::savedAfterAKilledCopysSave()
{
    NEEDS_A_DISK_OF_ITS_OWN()
    SmallDisk disk("size=1m");
    QVERIFY(disk.mounted());
    QVERIFY(SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), REG_SZ, QStringLiteral("OFF")));
    const QStringList before = filesIn(calvorin::test::home());
    {
        OtherCopy killed({QStringLiteral("save"), platform::RegistryFile()});
        QVERIFY2(killed.waitFor("saving"), qPrintable(killed.errors()));
        killed.killHard();
    }
    const QStringList left = filesIn(calvorin::test::home());
    QCOMPARE(left.size(), before.size() + 1);
    disk.fill();
    ScriptedDialogs boxes; // nothing to say
    QVERIFY(SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), REG_SZ, QStringLiteral("ON")));
    QVERIFY(boxes.allShown());
    QStringList now = filesIn(calvorin::test::home());
    now.removeAll(kFiller);
    QCOMPARE(now, before);
    platform::ResetRegistry(); // as the next run reads it
    QString son;
    GetRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), son, QStringLiteral("OFF"));
    QCOMPARE(son, QStringLiteral("ON"));
}

namespace {

// A user of the class saving over a file of the shared folder through one
// writer, as replacesOnlyWhatTheUserMayWrite sets it up.
void saveOverASharedFile(const calvorin::test::Copy& copy)
{
    const QString writer = copy.text("writer");
    const bool saved = copy.flag("saved");
    const QStringList targets = copy.texts("targets");
    const QString page = copy.text("page");
    const QString pdf = copy.text("pdf");
    platform::ResetRegistry(); // the store as this user reads it
    if (writer == QStringLiteral("document")) {
        EditorWindow& w = EditorWindow::instance();
        {
            ScriptedDialogs boxes;
            boxes.expectOpenFile(targets.first());
            action(w, QStringLiteral("mnuItemOuvrir"))->trigger();
            QVERIFY(boxes.allShown());
        }
        w.TxtFichier->setFocus();
        QTest::keyClicks(w.TxtFichier, QStringLiteral("neuf "));
        ScriptedDialogs boxes;
        if (!saved)
            boxes.expect(MsgBox::Exclamation,
                         QStringLiteral("Une erreur d'enregistrement a été rencontrée dans le fichier ")
                             + QDir::toNativeSeparators(targets.first()) + QStringLiteral(": Permission refusée"),
                         MsgBox::OK, QStringLiteral("Éditeur"));
        action(w, QStringLiteral("mnuItemEnregistrer"))->trigger();
        QVERIFY(boxes.allShown());
        QCOMPARE(w.TxtFichier->DataChanged(), !saved); // still to be saved
    } else if (writer == QStringLiteral("sheet")) {
        TestPreparationWindow& w = TestPreparationWindow::instance();
        QTest::mouseClick(w.cmdOpenFiche, Qt::LeftButton);
        QCOMPARE(w.SheetExercises, QStringList{QStringLiteral("2+2")});
        w.txtExercise->setFocus();
        QTest::keyClicks(w.txtExercise, QStringLiteral("3+3"));
        w.txtResponse->setFocus();
        QTest::keyClicks(w.txtResponse, QStringLiteral("6"));
        QTest::mouseClick(w.cmdAddEx, Qt::LeftButton);
        ScriptedDialogs boxes;
        // The file this user may not replace is named.
        if (!saved)
            boxes.expect(MsgBox::Exclamation,
                         QStringLiteral("Impossible d'enregistrer la fiche.\rVérifiez qu'elle n'est pas éditée dans "
                                        "l'Éditeur.\rErreur n°. 70\rDescription: Permission refusée : le fichier ")
                             + targets.first() + QStringLiteral(" n'est pas accessible en écriture"));
        QTest::mouseClick(w.cmdSaveExFile, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QCOMPARE(w.SheetSaved, saved);
    } else if (writer == QStringLiteral("setting")) {
        ScriptedDialogs boxes;
        if (!saved)
            boxes.expect(MsgBox::Exclamation,
                         QStringLiteral("La clé de registre de la configuration n'a pas pu être écrite."));
        QCOMPARE(SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), REG_SZ, QStringLiteral("OFF")),
                 saved);
        QVERIFY(boxes.allShown());
    } else if (writer == QStringLiteral("password")) {
        PasswordCreationDialog& dialog = PasswordCreationDialog::instance();
        for (const char* box : {"MotDePasse(0)", "MotDePasse(1)"}) {
            QLineEdit* field = control<QLineEdit>(dialog, box);
            field->setFocus();
            QTest::keyClicks(field, QStringLiteral("prof2"));
        }
        ScriptedDialogs boxes;
        if (!saved)
            boxes.expect(MsgBox::Information,
                         QStringLiteral("Impossible de créer un mot de passe.\rUne erreur a été rencontrée: "
                                        "Permission refusée : ")
                             + QDir::toNativeSeparators(PasswordFilePath()),
                         MsgBox::OK, QStringLiteral("Mot de passe"));
        dialog.cmdOK_Click();
        QVERIFY(boxes.allShown());
        QCOMPARE(PasswordExists(QStringLiteral("prof2")).found, saved);
    } else if (writer == QStringLiteral("tables page")) {
        TablesWindow& w = TablesWindow::instance();
        control<PictureButton>(w, QStringLiteral("cmdMultip"))->click();
        ScriptedDialogs boxes;
        if (!saved)
            boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible d'écrire la page ")
                                                  + QDir::toNativeSeparators(page)
                                                  + QStringLiteral(".\rErreur n°. 70\rDescription: Permission refusée"));
        QTest::mouseClick(w.cmdReportToHTML, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        // A page refused is not shown: the browser would show the old one.
        // A page saved in a folder every user may write is shown as the
        // user's own copy of it.
        const QString shown = copy.text("shown");
        QCOMPARE(calvorin::test::shell().opened, saved ? QStringList{shown} : QStringList());
        if (saved)
            QCOMPARE(calvorin::test::fileBytes(shown), calvorin::test::fileBytes(page));
    } else {
        QCOMPARE(printedToPdf(pdf),
                 saved ? QString()
                       : QStringLiteral("Impossible d'imprimer dans le fichier %1 : Permission refusée").arg(pdf));
    }
}
CALVORIN_COPY_ACT(saveOverASharedFile);

} // namespace

void tst_FileWriters::replacesOnlyWhatTheUserMayWrite_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("file"); // whose file, and how it may be written
    QTest::addColumn<bool>("saved");
    const QStringList every{"document", "sheet", "setting", "password", "tables page", "printed file"};
    // What SaveFile, the sheets and the printer each do with owners and groups.
    const QStringList owners{"document", "sheet", "printed file"};
    for (const QString& writer : every) {
        const QByteArray w = writer.toUtf8();
        QTest::addRow("%s, a colleague's, readable by all", w.constData()) << writer << "colleague's" << false;
        QTest::addRow("%s, the user's own, read-only", w.constData()) << writer << "own, read-only" << false;
        QTest::addRow("%s, the user's own", w.constData()) << writer << "own" << true;
        if (!owners.contains(writer))
            continue;
        QTest::addRow("%s, a colleague's, writable by all in a folder keeping files to their owners", w.constData())
            << writer << "colleague's, sticky folder" << false;
        QTest::addRow("%s, a colleague's, writable by a group the user is in", w.constData())
            << writer << "colleague's, group" << true;
        QTest::addRow("%s, a pupil's, saved by the administrator", w.constData()) << writer << "administrator" << true;
    }
}

// A save as a user of the class over a file in the shared folder, through
// each writer as the user has it: a file this user may not write is refused
// in the writer's own words, stays as it was and its owner's, and nothing
// hidden is left; a file he may write is saved, its owner kept where the
// system lets the saver keep it.
void tst_FileWriters::replacesOnlyWhatTheUserMayWrite()
{
    QFETCH(QString, writer);
    QFETCH(QString, file);
    QFETCH(bool, saved);
    const bool root = ::geteuid() == 0;
    if (!root && file != QStringLiteral("own") && file != QStringLiteral("own, read-only"))
        QSKIP("another user's file needs the right to act as another user (run the tests as root)");
    // Who saves, and whose file it is.
    const uid_t user = !root ? ::geteuid() : file == QStringLiteral("administrator") ? 0 : kNobody;
    const gid_t group = !root ? ::getegid() : file == QStringLiteral("administrator") ? 0 : kNoGroup;
    const bool own = file.startsWith(QStringLiteral("own"));
    const Rights before{own ? user : kColleague,
                        own ? group : kTeachers,
                        file == QStringLiteral("own, read-only")               ? 0444
                            : file == QStringLiteral("colleague's, sticky folder") ? 0666
                            : file == QStringLiteral("colleague's, group")         ? 0664
                                                                                   : 0644};
    const int folderMode = file == QStringLiteral("colleague's, sticky folder") ? 01777 : 0777;

    // The shared folder: the run's data folder, with its "Travaux" and "Fiches".
    const QString home = calvorin::test::home();
    const QString work = home + QStringLiteral("/Travaux");
    const QString sheetFolder = calvorin::test::sheetsFolder();
    const QString exercises = sheetFolder + QStringLiteral("/FICHE05 03 2013.TXT");
    const QString solutions = sheetFolder + QStringLiteral("/SOL05 03 2013.TXT");
    const QString page = platform::ProgramFolder() + QStringLiteral("/out.htm");
    const QString pdf = work + QStringLiteral("/page.pdf");
    QVERIFY(QDir().mkpath(work) && QDir().mkpath(sheetFolder));
    LoadSettings(); // the store's keys made: the windows only read it
    QStringList targets;
    if (writer == QStringLiteral("document")) {
        writeBytes(work + QStringLiteral("/doc.txt"), "ancien\r\n");
        targets << work + QStringLiteral("/doc.txt");
    } else if (writer == QStringLiteral("sheet")) {
        writeBytes(exercises, sheets::SheetFileBytes({QStringLiteral("2+2")}));
        writeBytes(solutions, sheets::SheetFileBytes({QStringLiteral("4")}));
        targets << exercises << solutions;
    } else if (writer == QStringLiteral("setting")) {
        QVERIFY(SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), REG_SZ, QStringLiteral("ON")));
        targets << platform::RegistryFile();
    } else if (writer == QStringLiteral("password")) {
        QCOMPARE(AddPassword(QStringLiteral("prof1")).status, PasswordFileResult::Ok);
        targets << PasswordFilePath();
    } else if (writer == QStringLiteral("tables page")) {
        writeBytes(page, "<html>ancienne page</html>");
        targets << page;
    } else {
        writeBytes(pdf, "%PDF-1.4 ancien\n%%EOF\n");
        targets << pdf;
    }
    QMap<QString, QByteArray> oldBytes;
    for (const QString& target : targets) {
        oldBytes[target] = fileBytes(target);
        QCOMPARE(::chown(QFile::encodeName(target).constData(), before.owner, before.group), 0);
        QCOMPARE(::chmod(QFile::encodeName(target).constData(), mode_t(before.mode)), 0);
        QCOMPARE(rightsOf(target), before);
    }
    const QByteArray homeName = QFile::encodeName(home);
    struct stat homeWas {};
    QCOMPARE(::stat(homeName.constData(), &homeWas), 0);
    if (root) {
        for (const QString& folder : {home, work, sheetFolder})
            QCOMPARE(::chmod(QFile::encodeName(folder).constData(), mode_t(folderMode)), 0);
    }
    const QStringList entries = filesIn(home);

    // The user is in the teachers' group besides his own where the row says
    // so: the colleague's file keeps that group, not the user's own.
    const std::vector<gid_t> others = file == QStringLiteral("colleague's, group") ? std::vector<gid_t>{kTeachers}
                                                                                   : std::vector<gid_t>{};
    // The tables' page the browser is handed: in the class's folder (as the
    // run's data folder is when the test acts for its users), the user's
    // own copy.
    const QString shown =
        root ? calvorin::test::userCacheFolder(user, group) + QStringLiteral("/calvorin/out.htm") : page;
    runAs(user, group, others, "saveOverASharedFile",
          {{"writer", writer}, {"saved", saved}, {"targets", targets}, {"page", page}, {"pdf", pdf},
           {"shown", shown}});

    ::chmod(homeName.constData(), homeWas.st_mode & 07777);
    QCOMPARE(filesIn(home), entries); // nothing hidden left, nothing more
    const Rights after{file == QStringLiteral("colleague's, group") ? user : before.owner, before.group, before.mode};
    for (const QString& target : targets) {
        QCOMPARE(rightsOf(target), after);
        if (!saved)
            QCOMPARE(fileBytes(target), oldBytes.value(target));
        else
            QVERIFY2(fileBytes(target) != oldBytes.value(target), qPrintable(target));
    }
}

void tst_FileWriters::removesOnlyASheetTheUserMayWrite_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("removed");
    QTest::newRow("a colleague's, readable by all") << "colleague's" << false;
    QTest::newRow("a colleague's, writable by a group the user is in") << "colleague's, group" << true;
    QTest::newRow("the user's own, read-only") << "own, read-only" << true;
    QTest::newRow("a colleague's links to the user's own read-only sheet") << "colleague's links" << false;
    // The exercises refused, the solutions stay with them: the sheet, still
    // listed, still has its answers.
    QTest::newRow("a colleague's exercises, the user's own solutions") << "colleague's, own solutions" << false;
}

namespace {

// A user of the class removing a sheet of the shared folder, as
// removesOnlyASheetTheUserMayWrite sets it up.
void removeASharedSheet(const calvorin::test::Copy& copy)
{
    const bool removed = copy.flag("removed");
    const bool links = copy.flag("links");
    const QString exercises = copy.text("exercises");
    platform::ResetRegistry();
    TestPreparationWindow& w = TestPreparationWindow::instance();
    w.cboExFilesListe->setCurrentIndex(w.cboExFilesListe->findText(QStringLiteral("05 03 2013")));
    QVERIFY(w.cboExFilesListe->currentIndex() >= 0);
    ScriptedDialogs boxes;
    if (!removed)
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("Impossible de supprimer la fiche.\rErreur n°. 70\rDescription: ")
                         + (links ? QDir::toNativeSeparators(exercises)
                                        + QStringLiteral(" est un lien symbolique d'un autre utilisateur")
                                  : QStringLiteral("Permission refusée")));
    QTest::mouseClick(w.cmdDelFiche, Qt::LeftButton);
    QVERIFY(boxes.allShown());
    // The date stays listed while its sheet is there.
    QCOMPARE(w.cboExFilesListe->findText(QStringLiteral("05 03 2013")) >= 0, !removed);
}
CALVORIN_COPY_ACT(removeASharedSheet);

} // namespace

// "Supprimer la fiche d'exercices" in the shared sheets folder: a
// colleague's sheet this user may not write stays whole and his, with the
// refusal's words; what he may write (his own, its mark cleared first, or
// his group's) goes. A colleague's links in the sheet's place stay, and the
// user's own sheet they lead to keeps its read-only mark. A sheet whose
// exercises stay keeps its solutions, even the user's own.
void tst_FileWriters::removesOnlyASheetTheUserMayWrite()
{
    QFETCH(QString, file);
    QFETCH(bool, removed);
    const bool root = ::geteuid() == 0;
    if (!root && file != QStringLiteral("own, read-only"))
        QSKIP("another user's file needs the right to act as another user (run the tests as root)");
    const uid_t user = root ? kNobody : ::geteuid();
    const gid_t group = root ? kNoGroup : ::getegid();
    const bool links = file == QStringLiteral("colleague's links");
    const bool own = file.startsWith(QStringLiteral("own")) || links;
    const Rights before{own ? user : kColleague, own ? group : kTeachers,
                        file == QStringLiteral("own, read-only") || links ? 0444
                            : file == QStringLiteral("colleague's, group")  ? 0664
                                                                            : 0644};
    const QString home = calvorin::test::home();
    const QString sheetFolder = calvorin::test::sheetsFolder();
    const QString mine = home + QStringLiteral("/prive");
    QVERIFY(QDir().mkpath(sheetFolder) && QDir().mkpath(mine));
    LoadSettings();
    const QString exercises = sheetFolder + QStringLiteral("/FICHE05 03 2013.TXT");
    const QString solutions = sheetFolder + QStringLiteral("/SOL05 03 2013.TXT");
    // The sheet's files, or (links) the user's own elsewhere, where the colleague's links lead.
    const auto fileOf = [&](const QString& path) {
        return links ? mine + QLatin1Char('/') + QFileInfo(path).fileName() : path;
    };
    writeBytes(fileOf(exercises), sheets::SheetFileBytes({QStringLiteral("2+2")}));
    writeBytes(fileOf(solutions), sheets::SheetFileBytes({QStringLiteral("4")}));
    QMap<QString, QByteArray> oldBytes;
    QMap<QString, Rights> rightsBefore;
    for (const QString& target : {exercises, solutions}) {
        oldBytes[target] = fileBytes(fileOf(target));
        const bool ownSolutions = target == solutions && file == QStringLiteral("colleague's, own solutions");
        rightsBefore[target] = ownSolutions ? Rights{user, group, 0644} : before;
        const Rights& rights = rightsBefore[target];
        QCOMPARE(::chown(QFile::encodeName(fileOf(target)).constData(), rights.owner, rights.group), 0);
        QCOMPARE(::chmod(QFile::encodeName(fileOf(target)).constData(), mode_t(rights.mode)), 0);
        if (links) {
            QVERIFY(QFile::link(fileOf(target), target));
            QCOMPARE(::lchown(QFile::encodeName(target).constData(), kColleague, kColleague), 0);
        }
    }
    const QByteArray homeName = QFile::encodeName(home);
    struct stat homeWas {};
    QCOMPARE(::stat(homeName.constData(), &homeWas), 0);
    if (root) {
        for (const QString& folder : {home, sheetFolder})
            QCOMPARE(::chmod(QFile::encodeName(folder).constData(), mode_t(0777)), 0);
    }
    const std::vector<gid_t> others = file == QStringLiteral("colleague's, group") ? std::vector<gid_t>{kTeachers}
                                                                                   : std::vector<gid_t>{};
    runAs(user, group, others, "removeASharedSheet",
          {{"removed", removed}, {"links", links}, {"exercises", exercises}});
    ::chmod(homeName.constData(), homeWas.st_mode & 07777);
    for (const QString& target : {exercises, solutions}) {
        QCOMPARE(QFile::exists(target), !removed);
        if (links)
            QCOMPARE(linkStateOf(target), (LinkState{true, kColleague, QFile::encodeName(fileOf(target))}));
        if (!removed) {
            QCOMPARE(fileBytes(target), oldBytes.value(target));
            QCOMPARE(rightsOf(target), rightsBefore.value(target));
        }
    }
}

CALVORIN_TEST_MAIN(tst_FileWriters)
#include "tst_file_writers.moc"
