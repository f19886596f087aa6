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
// ever; a file the administrator saves stays its owner's. A pipe or a
// socket where a writer saves or a reader reads is refused by every writer
// and every reader, named, whoever may write or read it, also when another
// user puts it in the settings' place while they are saved.
#include "support/harness.h"
#include "support/other_user.h"
#include "support/act_at_step.h"
#include "support/special_files.h"
#include "other_copy.h"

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

namespace {

const QString kFiller = QStringLiteral("remplissage");

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Every file in the folder and below, hidden ones too, by their path in it.
QStringList filesIn(const QString& folder)
{
    QStringList found;
    const QDir dir(folder);
    for (const QFileInfo& entry : dir.entryInfoList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden, QDir::Name)) {
        if (entry.isDir()) {
            for (const QString& inner : filesIn(entry.absoluteFilePath()))
                found << entry.fileName() + QLatin1Char('/') + inner;
        } else {
            found << entry.fileName();
        }
    }
    return found;
}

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

// Users of the shared folder besides the one running the test: a
// colleague (a user of no other use here), in the teachers' group, and the
// unprivileged user a teacher's copy runs as when the test runs as the
// administrator (in the teachers' group too when a row says so).
constexpr uid_t kColleague = 4242;
constexpr gid_t kTeachers = 4242;
constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

// A file's owner, group and permission bits.
struct Rights {
    uid_t owner = 0;
    gid_t group = 0;
    int mode = 0;
    bool operator==(const Rights&) const = default;
};
Rights rightsOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {st.st_uid, st.st_gid, int(st.st_mode & 07777)};
}
char* toString(const Rights& r)
{
    return QTest::toString(QStringLiteral("owner %1, group %2, mode %3").arg(r.owner).arg(r.group).arg(r.mode, 4, 8, QLatin1Char('0')));
}

// Prints a page to the PDF file `pdf` as chosen in the printer set-up;
// returns the printer's refusal, or "" when the page was printed.
QString printedToPdf(const QString& pdf)
{
    platform::setPrinterSetup([pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    });
    try {
        platform::Printer printer;
        printer.Print(QStringLiteral("Une page imprimée par-dessus"));
        printer.EndDoc();
    } catch (const vb::Error& e) {
        return e.description();
    }
    return QString();
}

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
    void followsOnlyLinksItMay_data();
    void followsOnlyLinksItMay();
    void replacesNoPipe_data();
    void replacesNoPipe();
    void makesFoldersOnlyThroughLinksItMay_data();
    void makesFoldersOnlyThroughLinksItMay();
    void settingsGoOnlyThroughLinksTheyMay_data();
    void settingsGoOnlyThroughLinksTheyMay();
    void readsSheetsOnlyThroughLinksItMay_data();
    void readsSheetsOnlyThroughLinksItMay();
    void readsNoPipe_data();
    void readsNoPipe();
    void settingsSaveNamesWhatRacedIntoItsPlace_data();
    void settingsSaveNamesWhatRacedIntoItsPlace();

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
        QCOMPARE(calvorin::test::shell().opened, saved ? QStringList{page} : QStringList());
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
    runAs(user, group, others, "saveOverASharedFile",
          {{"writer", writer}, {"saved", saved}, {"targets", targets}, {"page", page}, {"pdf", pdf}});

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

namespace {

// Whose the symbolic link in a shared folder is, as a row sets it up.
enum class LinkOwner {
    Another,       // another user of the class (a pupil who put it there)
    Own,           // the user who saves
    FolderOwner,   // the owner of the folder that holds it
    Administrator, // root
    AnotherFolder, // another user's link in the place of the folder itself
};


} // namespace

Q_DECLARE_METATYPE(LinkOwner)

void tst_FileWriters::followsOnlyLinksItMay_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<LinkOwner>("owner");
    QTest::addColumn<bool>("nowhere"); // the link leads to no file
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<bool>("asAdministrator"); // who saves: root, or an unprivileged user
    struct Case {
        const char* name;
        LinkOwner owner;
        bool nowhere;
        int folderMode;
    };
    const Case another[] = {
        {"another user's link to a file of the saver's, in a folder keeping files to their owners", LinkOwner::Another,
         false, 01777},
        {"another user's link to a file of the saver's, in a folder every user may write", LinkOwner::Another, false,
         0777},
        {"another user's link leading nowhere, in a folder keeping files to their owners", LinkOwner::Another, true,
         01777},
        {"another user's link leading nowhere, in a folder every user may write", LinkOwner::Another, true, 0777},
    };
    const Case followed[] = {
        {"the saver's own link", LinkOwner::Own, false, 01777},
        {"the saver's own link leading nowhere", LinkOwner::Own, true, 01777},
        {"the folder owner's link", LinkOwner::FolderOwner, false, 0777},
        {"the administrator's link", LinkOwner::Administrator, false, 0777},
    };
    // The writers, each as the user has it, and the lock files of those that
    // change a file two copies may share.
    const QStringList writers{"document",    "document saved as", "sheet",        "new sheet",
                              "setting",     "options",           "password",     "tables page",
                              "printed file", "settings' lock",   "password's lock", "sheets' lock"};
    // The rows saved by a user of the class come first: each runs in a copy
    // of its own, which the administrator's rows (run here, printing
    // included) would otherwise start from a process with more threads.
    for (const bool asAdministrator : {false, true}) {
        const char* saver = asAdministrator ? "the administrator" : "a user";
        for (const QString& writer : writers) {
            const QByteArray w = writer.toUtf8();
            const bool lock = writer.endsWith(QStringLiteral("lock"));
            // A document is opened before it is saved, a sheet too: their
            // links lead to a file. A new sheet is made where nothing is.
            // The options window reads keys that the store has.
            const bool opened = writer == QStringLiteral("document") || writer == QStringLiteral("sheet")
                             || writer == QStringLiteral("options");
            // The open sheet's file swapped for another user's link leading
            // nowhere is refused as the one leading to a file.
            const bool swappedSheet = writer == QStringLiteral("sheet");
            const auto add = [&](const Case& c) {
                if ((opened && c.nowhere && !(swappedSheet && c.owner == LinkOwner::Another))
                    || (writer == QStringLiteral("new sheet") && !c.nowhere))
                    return;
                QTest::addRow("%s, %s, saved by %s", w.constData(), c.name, saver)
                    << writer << c.owner << c.nowhere << c.folderMode << asAdministrator;
            };
            for (const Case& c : another)
                add(c);
            if (lock)
                continue;
            // The administrator's links are his own: he writes through them as
            // any user through his, which the user's rows show case by case.
            for (const Case& c : followed) {
                if (!asAdministrator || c.owner == LinkOwner::Own)
                    add(c);
            }
        }
        QTest::addRow("document saved as, another user's link in the place of its folder, saved by %s", saver)
            << QStringLiteral("document saved as") << LinkOwner::AnotherFolder << false << 0777 << asAdministrator;
        QTest::addRow("new sheet, another user's link in the place of the sheets folder, saved by %s", saver)
            << QStringLiteral("new sheet") << LinkOwner::AnotherFolder << false << 0777 << asAdministrator;
    }
}

namespace {

// A user of the class saving where a link was put, as followsOnlyLinksItMay
// sets it up; the link takes the file's place at the pause when the file is
// open in its window.
void saveWhereALinkIs(const calvorin::test::Copy& copy)
{
    const QString writer = copy.text("writer");
    const auto owner = LinkOwner(copy.number("owner"));
    const bool refused = copy.flag("refused");
    const QString linkPath = copy.text("linkPath");
    const QString cause = copy.text("cause");
    const QString page = copy.text("page");
    const QString pdf = copy.text("pdf");
    const bool nowhere = copy.flag("nowhere");
    // The writers whose message names the file say it of that file when the
    // link is at its very name.
    const QString causeOfTheFile =
        owner == LinkOwner::AnotherFolder ? cause : QStringLiteral("c'est un lien symbolique d'un autre utilisateur");
    const auto linkPut = [&copy] { copy.pause(); };
    platform::ResetRegistry(); // the store as this user reads it
    ScriptedDialogs boxes;
    if (writer == QStringLiteral("document")) {
        EditorWindow& w = EditorWindow::instance();
        {
            ScriptedDialogs opening;
            opening.expectOpenFile(linkPath);
            action(w, QStringLiteral("mnuItemOuvrir"))->trigger();
            QVERIFY(opening.allShown());
        }
        QCOMPARE(w.TxtFichier->Text(), QStringLiteral("ancien devoir"));
        linkPut();
        w.TxtFichier->setFocus();
        QTest::keyClicks(w.TxtFichier, QStringLiteral("neuf "));
        if (refused)
            boxes.expect(MsgBox::Exclamation,
                         QStringLiteral("Une erreur d'enregistrement a été rencontrée dans le fichier ")
                             + QDir::toNativeSeparators(linkPath) + QStringLiteral(": ") + causeOfTheFile
                             + QStringLiteral("\rEnregistrez le document sous un autre nom."),
                         MsgBox::OK, QStringLiteral("Éditeur"));
        action(w, QStringLiteral("mnuItemEnregistrer"))->trigger();
        QVERIFY(boxes.allShown());
        QCOMPARE(w.TxtFichier->DataChanged(), refused); // still to be saved
    } else if (writer == QStringLiteral("document saved as")) {
        EditorWindow& w = EditorWindow::instance();
        action(w, QStringLiteral("mnuItemNouveau"))->trigger();
        w.TxtFichier->setFocus();
        QTest::keyClicks(w.TxtFichier, QStringLiteral("un nouveau devoir"));
        boxes.expectSaveFile(linkPath);
        // A link that leads to a file is a file there for the dialog, which asks first.
        if (!nowhere)
            boxes.expect(MsgBox::Exclamation,
                         QStringLiteral("devoir.txt existe déjà.\rVoulez-vous le remplacer ?"), MsgBox::Yes);
        if (refused)
            boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible d'enregistrer le fichier ")
                                                  + QDir::toNativeSeparators(linkPath)
                                                  + QStringLiteral(".\rErreur n°. 70\rDescription: ") + causeOfTheFile
                                                  + QStringLiteral("\rEnregistrez le document sous un autre nom."));
        action(w, QStringLiteral("mnuItemEnregistrerSous"))->trigger();
        QVERIFY(boxes.allShown());
        QCOMPARE(w.TxtFichier->DataChanged(), refused);
    } else if (writer == QStringLiteral("sheet") || writer == QStringLiteral("sheets' lock")) {
        TestPreparationWindow& w = TestPreparationWindow::instance();
        QTest::mouseClick(w.cmdOpenFiche, Qt::LeftButton);
        QCOMPARE(w.SheetExercises, QStringList{QStringLiteral("2+2")});
        linkPut();
        w.txtExercise->setFocus();
        QTest::keyClicks(w.txtExercise, QStringLiteral("3+3"));
        w.txtResponse->setFocus();
        QTest::keyClicks(w.txtResponse, QStringLiteral("6"));
        QTest::mouseClick(w.cmdAddEx, Qt::LeftButton);
        if (refused)
            boxes.expect(MsgBox::Exclamation,
                         QStringLiteral("Impossible d'enregistrer la fiche.\rVérifiez qu'elle n'est pas éditée dans "
                                        "l'Éditeur.\rErreur n°. 70\rDescription: ")
                             + cause);
        QTest::mouseClick(w.cmdSaveExFile, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QCOMPARE(w.SheetSaved, !refused);
    } else if (writer == QStringLiteral("new sheet")) {
        // A sheets folder that is another user's link is not listed.
        if (owner == LinkOwner::AnotherFolder)
            boxes.expect(MsgBox::Exclamation,
                         QStringLiteral("Impossible de charger la liste des fiches d'exercices.\r") + cause
                             + QLatin1Char('.'));
        TestPreparationWindow& w = TestPreparationWindow::instance();
        QVERIFY(boxes.allShown());
        // Another user's link in the sheet's place is listed for its name
        // alone; a link leading nowhere that may be followed is no sheet.
        QCOMPARE(w.cboExFilesListe->count(), owner == LinkOwner::Another ? 1 : 0);
        w.txtExFileDate->setFocus();
        QTest::keyClicks(w.txtExFileDate, QStringLiteral("05 03 2013"));
        // Refused before anything is asked; made through a link that may be followed.
        if (refused)
            boxes.expect(MsgBox::Exclamation,
                         QStringLiteral("Impossible de créer une nouvelle fiche.\rErreur n°. 70\rDescription: ")
                             + cause);
        else
            boxes.expect(MsgBox::Question,
                         QStringLiteral("Une fiche d'exercices de la même date existe déjà.\rVoulez-vous la "
                                        "remplacer ?"),
                         MsgBox::Yes);
        QTest::mouseClick(w.cmdNewExFile, Qt::LeftButton);
        QVERIFY(boxes.allShown());
    } else if (writer == QStringLiteral("setting") || writer == QStringLiteral("settings' lock")) {
        if (refused)
            boxes.expect(MsgBox::Exclamation,
                         QStringLiteral("La clé de registre de la configuration n'a pas pu être écrite : ") + cause
                             + QStringLiteral(".\rVérifiez avec votre administrateur."));
        QCOMPARE(SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), REG_SZ, QStringLiteral("OFF")),
                 !refused);
        QVERIFY(boxes.allShown());
    } else if (writer == QStringLiteral("options")) {
        MainWindow::instance().Show();
        OptionsWindow& w = OptionsWindow::instance();
        w.Show();
        linkPut();
        QTest::mouseClick(w.chk[2], Qt::LeftButton); // "les Tables."
        if (refused)
            boxes.expect(MsgBox::Exclamation,
                         QStringLiteral("La configuration de Calvorin n'a pas pu être enregistrée : ") + cause
                             + QStringLiteral(".\rLes options choisies s'appliquent jusqu'à la fermeture de "
                                              "Calvorin, mais elles ne seront pas conservées."));
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QVERIFY(!OptionsWindow::isLoaded());
    } else if (writer == QStringLiteral("password") || writer == QStringLiteral("password's lock")) {
        PasswordCreationDialog& dialog = PasswordCreationDialog::instance();
        for (const char* box : {"MotDePasse(0)", "MotDePasse(1)"}) {
            QLineEdit* field = control<QLineEdit>(dialog, box);
            field->setFocus();
            QTest::keyClicks(field, QStringLiteral("prof2"));
        }
        if (refused)
            boxes.expect(MsgBox::Information,
                         QStringLiteral("Impossible de créer un mot de passe.\rUne erreur a été rencontrée: ")
                             + cause,
                         MsgBox::OK, QStringLiteral("Mot de passe"));
        dialog.cmdOK_Click();
        QVERIFY(boxes.allShown());
        QCOMPARE(PasswordExists(QStringLiteral("prof2")).found, !refused);
    } else if (writer == QStringLiteral("tables page")) {
        TablesWindow& w = TablesWindow::instance();
        control<PictureButton>(w, QStringLiteral("cmdMultip"))->click();
        if (refused)
            boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible d'écrire la page ")
                                                  + QDir::toNativeSeparators(page)
                                                  + QStringLiteral(".\rErreur n°. 70\rDescription: ")
                                                  + causeOfTheFile);
        QTest::mouseClick(w.cmdReportToHTML, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        // A page refused is not shown: the browser would show another.
        QCOMPARE(calvorin::test::shell().opened, refused ? QStringList() : QStringList{page});
    } else {
        QCOMPARE(printedToPdf(pdf), refused ? QStringLiteral("Impossible d'imprimer dans le fichier %1 : ").arg(pdf)
                                                  + copy.text("printCause")
                                            : QString());
    }
}
CALVORIN_COPY_ACT(saveWhereALinkIs);

} // namespace

namespace {

// The files every writer of a row works with, in the test's own folder:
// the work folder, the sheet of 05 03 2013, the tables' page, a PDF file and
// the saver's own folder outside the shared ones (where his links lead); the
// settings store has its keys and "passe" a password, and the sheet is there.
struct WritersFiles {
    QString home = calvorin::test::home();
    QString work = home + QStringLiteral("/Travaux");
    QString sheetFolder = calvorin::test::sheetsFolder();
    QString exercises = sheetFolder + QStringLiteral("/FICHE05 03 2013.TXT");
    QString solutions = sheetFolder + QStringLiteral("/SOL05 03 2013.TXT");
    QString page = platform::ProgramFolder() + QStringLiteral("/out.htm");
    QString pdf = work + QStringLiteral("/page.pdf");
    QString mine = home + QStringLiteral("/prive");
};
void makeWritersFiles(const WritersFiles& files)
{
    QVERIFY(QDir().mkpath(files.work) && QDir().mkpath(files.sheetFolder) && QDir().mkpath(files.mine));
    LoadSettings(); // the store's keys made: the windows only read it
    QVERIFY(SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), REG_SZ, QStringLiteral("ON")));
    QCOMPARE(AddPassword(QStringLiteral("prof1")).status, PasswordFileResult::Ok);
    writeBytes(files.exercises, sheets::SheetFileBytes({QStringLiteral("2+2")}));
    writeBytes(files.solutions, sheets::SheetFileBytes({QStringLiteral("4")}));
}

} // namespace

// In a folder every user may write, a user puts a symbolic link in the
// place of a file another is about to save (or of its folder, or of a lock
// file), leading to a file of the saver's elsewhere or to none: no writer
// follows it. The save is refused in the writer's words, which name the
// link; the link stays as it was, the file it leads to keeps its bytes (or
// is not made), and nothing is left in the folders. A link of the user's
// own, of the folder's owner or of the administrator is written through.
void tst_FileWriters::followsOnlyLinksItMay()
{
    QFETCH(QString, writer);
    QFETCH(LinkOwner, owner);
    QFETCH(bool, nowhere);
    QFETCH(int, folderMode);
    QFETCH(bool, asAdministrator);
    const bool root = ::geteuid() == 0;
    if (!root && (asAdministrator || owner != LinkOwner::Own))
        QSKIP("another user's link needs the right to act as another user (run the tests as root)");
    const uid_t user = !root ? ::geteuid() : asAdministrator ? 0 : kNobody;
    const gid_t group = !root ? ::getegid() : asAdministrator ? 0 : kNoGroup;
    const uid_t linkOwner = owner == LinkOwner::Own             ? user
                            : owner == LinkOwner::Administrator ? 0
                                                                : kColleague;
    const bool refused = owner == LinkOwner::Another || owner == LinkOwner::AnotherFolder;

    WritersFiles files;
    makeWritersFiles(files);
    if (QTest::currentTestFailed())
        return;
    const QString& home = files.home;
    const QString& work = files.work;
    const QString& sheetFolder = files.sheetFolder;
    const QString& exercises = files.exercises;
    const QString& solutions = files.solutions;
    const QString& page = files.page;
    const QString& pdf = files.pdf;
    const QString& mine = files.mine;

    // Where the link is put, and what a file in its place held.
    QString linkPath;
    QByteArray oldBytes;
    if (writer == QStringLiteral("document") || writer == QStringLiteral("document saved as")) {
        linkPath = work + QStringLiteral("/devoir.txt");
        oldBytes = "ancien devoir\r\n";
    } else if (writer == QStringLiteral("sheet") || writer == QStringLiteral("new sheet")) {
        linkPath = exercises;
        oldBytes = fileBytes(exercises);
    } else if (writer == QStringLiteral("setting") || writer == QStringLiteral("options")) {
        linkPath = platform::RegistryFile();
        oldBytes = fileBytes(linkPath);
    } else if (writer == QStringLiteral("password")) {
        linkPath = PasswordFilePath();
        oldBytes = fileBytes(linkPath);
    } else if (writer == QStringLiteral("tables page")) {
        linkPath = page;
        oldBytes = "<html>ancienne page</html>";
    } else if (writer == QStringLiteral("printed file")) {
        linkPath = pdf;
        oldBytes = "%PDF-1.4 ancien\n%%EOF\n";
    } else {
        linkPath = writer == QStringLiteral("settings' lock")    ? platform::RegistryFile() + QStringLiteral(".lock")
                   : writer == QStringLiteral("password's lock") ? PasswordFilePath() + QStringLiteral(".lock")
                                                                 : sheetFolder + QStringLiteral("/.lock");
        oldBytes = "à garder";
    }
    // The saver's own file elsewhere, where the link leads (or would).
    const QString target = mine + QLatin1Char('/') + QFileInfo(linkPath).fileName();
    if (!nowhere)
        writeBytes(target, oldBytes);
    QFile::remove(linkPath);
    // The files the saver works with are his, as they would be.
    for (const QString& file : {exercises, solutions, platform::RegistryFile(), PasswordFilePath(), target}) {
        if (QFileInfo::exists(file))
            QCOMPARE(::chown(QFile::encodeName(file).constData(), user, group), 0);
    }
    QCOMPARE(::chown(QFile::encodeName(mine).constData(), user, group), 0);
    QCOMPARE(::chmod(QFile::encodeName(mine).constData(), 0755), 0);
    // The folder another user swaps for a link: the sheets', or the documents'.
    const QString swapped = writer.contains(QStringLiteral("sheet")) ? sheetFolder : work;
    const QString refusedLink = owner == LinkOwner::AnotherFolder ? swapped : linkPath;
    const QString linkFolder = QFileInfo(refusedLink).absolutePath();
    // A document, a sheet or the settings are open in their window when the
    // link takes the file's place; the other writers find it there.
    const bool opened = writer == QStringLiteral("document") || writer == QStringLiteral("sheet")
                     || writer == QStringLiteral("options");
    LinkState linkWas;
    const auto putTheLink = [&] {
        if (owner == LinkOwner::AnotherFolder) {
            // The folder itself is the link, to the saver's own folder.
            QVERIFY(QDir(swapped).removeRecursively());
            QVERIFY(QFile::link(mine, swapped));
            QCOMPARE(::lchown(QFile::encodeName(swapped).constData(), kColleague, kColleague), 0);
        } else {
            QFile::remove(linkPath);
            QVERIFY(QFile::link(target, linkPath));
            QCOMPARE(::lchown(QFile::encodeName(linkPath).constData(), linkOwner, linkOwner), 0);
        }
        linkWas = linkStateOf(refusedLink);
        QVERIFY(linkWas.link);
    };
    if (opened) {
        writeBytes(linkPath, oldBytes);
        QCOMPARE(::chown(QFile::encodeName(linkPath).constData(), user, group), 0);
    } else {
        putTheLink();
    }

    const QByteArray homeName = QFile::encodeName(home);
    struct stat homeWas {};
    QCOMPARE(::stat(homeName.constData(), &homeWas), 0);
    if (root) {
        for (const QString& folder : {home, work, sheetFolder}) {
            if (!QFileInfo(folder).isSymLink())
                QCOMPARE(::chmod(QFile::encodeName(folder).constData(), mode_t(folderMode)), 0);
        }
        if (owner == LinkOwner::FolderOwner)
            QCOMPARE(::chown(QFile::encodeName(linkFolder).constData(), kColleague, kColleague), 0);
    }
    const QStringList entries = filesIn(home);
    const QString link = QDir::toNativeSeparators(refusedLink);
    const QString cause = link + QStringLiteral(" est un lien symbolique d'un autre utilisateur");
    // A print names its file once: the link at its very name is "c'".
    const QString printCause = refusedLink == pdf ? QStringLiteral("c'est un lien symbolique d'un autre utilisateur")
                                                  : cause;

    runAs(user, group, {}, "saveWhereALinkIs",
          {{"writer", writer}, {"owner", int(owner)}, {"refused", refused}, {"linkPath", linkPath}, {"cause", cause},
           {"printCause", printCause}, {"page", page}, {"pdf", pdf}, {"nowhere", nowhere}},
          putTheLink);

    if (root) {
        ::chown(QFile::encodeName(linkFolder).constData(), 0, 0);
        ::chmod(homeName.constData(), homeWas.st_mode & 07777);
    }
    // The link as it was, whoever saved.
    QCOMPARE(linkStateOf(refusedLink), linkWas);
    const bool lock = writer.endsWith(QStringLiteral("lock"));
    if (refused || lock) {
        // Nothing written where the link leads, nothing left anywhere (a
        // file swapped for a link leading nowhere is no file any more).
        QCOMPARE(fileBytes(target), nowhere ? QByteArray("<absent>") : oldBytes);
        QStringList expected = entries;
        if (opened && nowhere)
            expected.removeOne(QDir(home).relativeFilePath(linkPath));
        QCOMPARE(filesIn(home), expected);
    } else {
        // Written where the link leads; nothing else changed or left.
        QVERIFY(QFileInfo::exists(target));
        QVERIFY2(fileBytes(target) != oldBytes, qPrintable(target));
        QStringList expected = entries;
        if (nowhere) {
            // The file made, and the link that now leads to one.
            expected << QDir(home).relativeFilePath(target) << QDir(home).relativeFilePath(linkPath);
            expected.sort();
        }
        QStringList now = filesIn(home);
        now.sort();
        QCOMPARE(now, expected);
    }
}

namespace {

// How a row of replacesNoPipe puts a pipe (or a socket) where the writer saves.
enum class PipePlace {
    AtTheName,  // a pipe at the file's own name
    OwnLinkTo,  // the saver's own link there, to a pipe of his elsewhere
};

} // namespace

Q_DECLARE_METATYPE(PipePlace)
Q_DECLARE_METATYPE(calvorin::test::NoFile)
Q_DECLARE_METATYPE(platform::WalkStep)

void tst_FileWriters::replacesNoPipe_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<NoFile>("kind");
    QTest::addColumn<PipePlace>("place");
    QTest::addColumn<bool>("asAdministrator");
    // A new sheet in place of one whose solutions' file is a pipe: the old
    // sheet's read-only exercises keep their mark.
    const QStringList writers{"document saved as", "sheet",           "new sheet",    "new sheet's solutions",
                              "setting",           "options",         "password",     "tables page",
                              "printed file",      "settings' lock",  "password's lock", "sheets' lock",
                              "help page"};
    for (const NoFile kind : {NoFile::Pipe, NoFile::Socket}) {
        const char* what = nameOf(kind);
        for (const bool asAdministrator : {false, true}) {
            const char* saver = asAdministrator ? "the administrator" : "a user";
            for (const QString& writer : writers) {
                const QByteArray w = writer.toUtf8();
                QTest::addRow("%s, a %s of the saver's at its name, saved by %s", w.constData(), what, saver)
                    << writer << kind << PipePlace::AtTheName << asAdministrator;
                QTest::addRow("%s, the saver's own link to a %s of his, saved by %s", w.constData(), what, saver)
                    << writer << kind << PipePlace::OwnLinkTo << asAdministrator;
            }
        }
    }
}

namespace {

// A user saving where a pipe is, as replacesNoPipe sets it up; the pipe
// takes the file's place at the pause when the file is open in its window.
void saveWhereAPipeIs(const calvorin::test::Copy& copy)
{
    const QString writer = copy.text("writer");
    const QString name = copy.text("name");
    const QString cause = copy.text("cause");
    const QString page = copy.text("page");
    const QString pdf = copy.text("pdf");
    // The writers whose message names the file say it of that file when the
    // pipe is at its very name.
    const QString causeOfTheFile =
        copy.flag("atTheName") ? QStringLiteral("ce n'est pas un fichier ordinaire") : cause;
    const auto pipePut = [&copy] { copy.pause(); };
    platform::ResetRegistry(); // the store as this user reads it
    ScriptedDialogs boxes;
    if (writer == QStringLiteral("document saved as")) {
        EditorWindow& w = EditorWindow::instance();
        action(w, QStringLiteral("mnuItemNouveau"))->trigger();
        w.TxtFichier->setFocus();
        QTest::keyClicks(w.TxtFichier, QStringLiteral("un nouveau devoir"));
        boxes.expectSaveFile(name);
        // The pipe is a file there for the dialog, which asks first.
        boxes.expect(MsgBox::Exclamation,
                     QFileInfo(name).fileName() + QStringLiteral(" existe déjà.\rVoulez-vous le remplacer ?"),
                     MsgBox::Yes);
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible d'enregistrer le fichier ")
                                              + QDir::toNativeSeparators(name)
                                              + QStringLiteral(".\rErreur n°. 75\rDescription: ") + causeOfTheFile
                                              + QStringLiteral("\rEnregistrez le document sous un autre nom."));
        action(w, QStringLiteral("mnuItemEnregistrerSous"))->trigger();
        QVERIFY(boxes.allShown());
        QVERIFY(w.TxtFichier->DataChanged()); // still to be saved
    } else if (writer == QStringLiteral("sheet") || writer == QStringLiteral("sheets' lock")) {
        TestPreparationWindow& w = TestPreparationWindow::instance();
        QTest::mouseClick(w.cmdOpenFiche, Qt::LeftButton);
        QCOMPARE(w.SheetExercises, QStringList{QStringLiteral("2+2")});
        pipePut();
        w.txtExercise->setFocus();
        QTest::keyClicks(w.txtExercise, QStringLiteral("3+3"));
        w.txtResponse->setFocus();
        QTest::keyClicks(w.txtResponse, QStringLiteral("6"));
        QTest::mouseClick(w.cmdAddEx, Qt::LeftButton);
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("Impossible d'enregistrer la fiche.\rVérifiez qu'elle n'est pas éditée dans "
                                    "l'Éditeur.\rErreur n°. 75\rDescription: ")
                         + cause);
        QTest::mouseClick(w.cmdSaveExFile, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QVERIFY(!w.SheetSaved);
    } else if (writer.startsWith(QStringLiteral("new sheet"))) {
        TestPreparationWindow& w = TestPreparationWindow::instance();
        w.txtExFileDate->setFocus();
        QTest::keyClicks(w.txtExFileDate, QStringLiteral("05 03 2013"));
        // Refused before anything is asked: no sheet stands there to replace.
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("Impossible de créer une nouvelle fiche.\rErreur n°. 75\rDescription: ") + cause);
        QTest::mouseClick(w.cmdNewExFile, Qt::LeftButton);
        QVERIFY(boxes.allShown());
    } else if (writer == QStringLiteral("setting") || writer == QStringLiteral("settings' lock")) {
        boxes.expect(MsgBox::Exclamation, QStringLiteral("La clé de registre de la configuration n'a pas pu être "
                                                         "écrite : ")
                                              + cause + QStringLiteral(".\rVérifiez avec votre administrateur."));
        QVERIFY(!SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), REG_SZ, QStringLiteral("OFF")));
        QVERIFY(boxes.allShown());
    } else if (writer == QStringLiteral("options")) {
        MainWindow::instance().Show();
        OptionsWindow& w = OptionsWindow::instance();
        w.Show();
        pipePut();
        QTest::mouseClick(w.chk[2], Qt::LeftButton); // "les Tables."
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("La configuration de Calvorin n'a pas pu être enregistrée : ") + cause
                         + QStringLiteral(".\rLes options choisies s'appliquent jusqu'à la fermeture de "
                                          "Calvorin, mais elles ne seront pas conservées."));
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QVERIFY(!OptionsWindow::isLoaded());
    } else if (writer == QStringLiteral("password") || writer == QStringLiteral("password's lock")) {
        PasswordCreationDialog& dialog = PasswordCreationDialog::instance();
        for (const char* box : {"MotDePasse(0)", "MotDePasse(1)"}) {
            QLineEdit* field = control<QLineEdit>(dialog, box);
            field->setFocus();
            QTest::keyClicks(field, QStringLiteral("prof2"));
        }
        boxes.expect(MsgBox::Information,
                     QStringLiteral("Impossible de créer un mot de passe.\rUne erreur a été rencontrée: ") + cause,
                     MsgBox::OK, QStringLiteral("Mot de passe"));
        dialog.cmdOK_Click();
        QVERIFY(boxes.allShown());
    } else if (writer == QStringLiteral("tables page")) {
        TablesWindow& w = TablesWindow::instance();
        control<PictureButton>(w, QStringLiteral("cmdMultip"))->click();
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible d'écrire la page ")
                                              + QDir::toNativeSeparators(page)
                                              + QStringLiteral(".\rErreur n°. 75\rDescription: ") + causeOfTheFile);
        QTest::mouseClick(w.cmdReportToHTML, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        // A page refused is not shown.
        QCOMPARE(calvorin::test::shell().opened, QStringList());
    } else if (writer == QStringLiteral("help page")) {
        // The contents page is not written over the pipe, nor handed to the browser.
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible d'ouvrir le fichier d'aide 'Contents.htm' : ")
                                              + cause + QStringLiteral(".\rRecherchez la page d'aide par vous-même."));
        boxes.expect(MsgBox::Question,
                     QStringLiteral("Impossible de trouver le fichier : \r") + name
                         + QStringLiteral("\r\rVoulez-vous le rechercher par vous-même ?"),
                     MsgBox::No);
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible de lancer votre navigateur par défaut"));
        MainWindow::instance().mnuHelpOnNavigator->trigger();
        QVERIFY(boxes.allShown());
        QCOMPARE(calvorin::test::shell().opened, QStringList());
    } else {
        QCOMPARE(printedToPdf(pdf),
                 QStringLiteral("Impossible d'imprimer dans le fichier %1 : ").arg(pdf) + copy.text("printCause"));
    }
}
CALVORIN_COPY_ACT(saveWhereAPipeIs);

// Everything in the folder and below, by its path in it: files, pipes,
// links (also those that lead nowhere) and what the folders hold.
QStringList everythingIn(const QString& folder)
{
    QStringList found;
    const QDir dir(folder);
    for (const QFileInfo& entry :
         dir.entryInfoList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Name)) {
        if (entry.isDir() && !entry.isSymLink()) {
            for (const QString& inner : everythingIn(entry.absoluteFilePath()))
                found << entry.fileName() + QLatin1Char('/') + inner;
        } else {
            found << entry.fileName();
        }
    }
    return found;
}

// What stands at a path, the name itself: a pipe's or a socket's device and
// number, or nothing.
struct PipeState {
    bool pipe = false;   // a pipe or a socket
    bool socket = false; // a socket
    dev_t device = 0;
    ino_t inode = 0;
    int mode = 0;
    bool operator==(const PipeState&) const = default;
};
PipeState pipeStateOf(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !(S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)))
        return {};
    return {true, S_ISSOCK(st.st_mode), st.st_dev, st.st_ino, int(st.st_mode & 07777)};
}
char* toString(const PipeState& state)
{
    return QTest::toString(state.pipe ? QStringLiteral("a %1, number %2, mode %3")
                                            .arg(state.socket ? QStringLiteral("socket") : QStringLiteral("pipe"))
                                            .arg(state.inode)
                                            .arg(state.mode, 4, 8, QLatin1Char('0'))
                                      : QStringLiteral("no pipe"));
}

} // namespace

// A pipe or a socket (or the saver's own link to one) where a writer saves:
// whoever may write it, the administrator too, the save is refused in the
// writer's words, which name it as no ordinary file; it stays as it was, in
// its place, and nothing is left in the folders. A save would otherwise
// rename its file over it (or, for a lock file, lock it, write it and
// remove it). A socket, unlike a pipe, cannot even be opened: a writer that
// reads the file first (the settings, "passe") must not take that for a
// refusal of the system's ("Accès refusé", "Permission refusée").
void tst_FileWriters::replacesNoPipe()
{
    QFETCH(QString, writer);
    QFETCH(NoFile, kind);
    QFETCH(PipePlace, place);
    QFETCH(bool, asAdministrator);
    const bool root = ::geteuid() == 0;
    if (!root && asAdministrator)
        QSKIP("the administrator's save needs the tests run as root");
    const uid_t user = !root ? ::geteuid() : asAdministrator ? 0 : kNobody;
    const gid_t group = !root ? ::getegid() : asAdministrator ? 0 : kNoGroup;

    WritersFiles files;
    makeWritersFiles(files);
    if (QTest::currentTestFailed())
        return;
    const QString& home = files.home;
    const QString& work = files.work;
    const QString& sheetFolder = files.sheetFolder;
    const QString& exercises = files.exercises;
    const QString& solutions = files.solutions;
    const QString& page = files.page;
    const QString& pdf = files.pdf;
    const QString& mine = files.mine;

    // The name the writer saves to.
    QString name;
    if (writer == QStringLiteral("document saved as"))
        name = work + QStringLiteral("/devoir.txt");
    else if (writer == QStringLiteral("sheet") || writer == QStringLiteral("new sheet"))
        name = exercises;
    else if (writer == QStringLiteral("new sheet's solutions"))
        name = solutions;
    else if (writer == QStringLiteral("setting") || writer == QStringLiteral("options"))
        name = platform::RegistryFile();
    else if (writer == QStringLiteral("password"))
        name = PasswordFilePath();
    else if (writer == QStringLiteral("tables page"))
        name = page;
    else if (writer == QStringLiteral("printed file"))
        name = pdf;
    else if (writer == QStringLiteral("settings' lock"))
        name = platform::RegistryFile() + QStringLiteral(".lock");
    else if (writer == QStringLiteral("password's lock"))
        name = PasswordFilePath() + QStringLiteral(".lock");
    else if (writer == QStringLiteral("help page"))
        name = platform::ProgramFolder() + QStringLiteral("/Docs/contents.htm");
    else
        name = sheetFolder + QStringLiteral("/.lock");
    QVERIFY(QDir().mkpath(QFileInfo(name).absolutePath()));
    // The pipe, and the link to it when the row has one.
    const QString pipe = place == PipePlace::AtTheName ? name
                                                       : mine + QLatin1Char('/') + QFileInfo(name).fileName();
    const QByteArray pipeName = QFile::encodeName(pipe);
    // The files the saver works with are his, as they would be.
    for (const QString& file : {exercises, solutions, platform::RegistryFile(), PasswordFilePath()})
        QCOMPARE(::chown(QFile::encodeName(file).constData(), user, group), 0);
    QCOMPARE(::chown(QFile::encodeName(mine).constData(), user, group), 0);
    const bool readOnlyExercises = writer == QStringLiteral("new sheet's solutions");
    if (readOnlyExercises)
        QCOMPARE(::chmod(QFile::encodeName(exercises).constData(), 0444), 0);
    // A sheet or the settings are open in their window when the pipe takes
    // the file's place; the other writers find it there.
    const bool opened = writer == QStringLiteral("sheet") || writer == QStringLiteral("options");
    PipeState pipeWas;
    LinkState linkWas;
    const auto putThePipe = [&] {
        if (pipeWas.pipe) // put before the window opened
            return;
        QFile::remove(name);
        QVERIFY2(calvorin::test::makeNoFile(kind, pipe, 0666), std::strerror(errno));
        QCOMPARE(::chown(pipeName.constData(), user, group), 0);
        if (place == PipePlace::OwnLinkTo) {
            QVERIFY(QFile::link(pipe, name));
            QCOMPARE(::lchown(QFile::encodeName(name).constData(), user, group), 0);
        }
        pipeWas = pipeStateOf(pipe);
        linkWas = linkStateOf(name);
        QVERIFY(pipeWas.pipe);
    };
    if (!opened)
        putThePipe();

    const QByteArray homeName = QFile::encodeName(home);
    struct stat homeWas {};
    QCOMPARE(::stat(homeName.constData(), &homeWas), 0);
    if (root) {
        for (const QString& folder : {home, work, sheetFolder})
            QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    }
    QStringList entries = everythingIn(home);
    if (opened) {
        // The pipe takes the file's name; the link, when there is one, the
        // pipe's elsewhere.
        if (place == PipePlace::OwnLinkTo)
            entries << QDir(home).relativeFilePath(pipe);
        entries.sort();
    }
    const QString cause = QDir::toNativeSeparators(pipe) + QStringLiteral(" n'est pas un fichier ordinaire");
    // A print names its file once: the pipe at its very name is "ce".
    const QString printCause = pipe == name ? QStringLiteral("ce n'est pas un fichier ordinaire") : cause;

    runAs(user, group, {}, "saveWhereAPipeIs",
          {{"writer", writer}, {"name", name}, {"cause", cause}, {"printCause", printCause}, {"page", page},
           {"pdf", pdf}, {"atTheName", place == PipePlace::AtTheName}},
          putThePipe);

    if (root)
        ::chmod(homeName.constData(), homeWas.st_mode & 07777);
    // The pipe as it was, in its place, and the link to it; nothing left
    // anywhere.
    QCOMPARE(pipeStateOf(pipe), pipeWas);
    QCOMPARE(linkStateOf(name), linkWas);
    QStringList now = everythingIn(home);
    now.sort();
    QCOMPARE(now, entries);
    if (readOnlyExercises)
        QCOMPARE(rightsOf(exercises), (Rights{user, group, 0444}));
}

namespace {

// Every file in the folder and below with its bytes, as the user would find them.
QMap<QString, QByteArray> bytesIn(const QString& folder)
{
    QMap<QString, QByteArray> found;
    for (const QString& name : filesIn(folder))
        found.insert(name, fileBytes(folder + QLatin1Char('/') + name));
    return found;
}

} // namespace

void tst_FileWriters::readsNoPipe_data()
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
void tst_FileWriters::readsNoPipe()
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

void tst_FileWriters::settingsSaveNamesWhatRacedIntoItsPlace_data()
{
    QTest::addColumn<QString>("writer"); // "setting", or "options" (the options window's OK)
    QTest::addColumn<NoFile>("kind");
    QTest::addColumn<platform::WalkStep>("step");
    struct Race {
        const char* writer;
        platform::WalkStep step;
        const char* when;
    };
    // A setting stored first reads the store, then locks it; the options,
    // read as their window opened, lock it at their OK.
    const Race races[] = {
        {"setting", platform::WalkStep::FileToRead, "as the store is opened to be read"},
        {"setting", platform::WalkStep::Judge, "as the store read is judged before its lock"},
        {"setting", platform::WalkStep::LockFile, "as the store is locked"},
        {"setting", platform::WalkStep::Rename, "as the written store takes the name"},
        {"options", platform::WalkStep::Judge, "as the store read is judged before its lock"},
        {"options", platform::WalkStep::LockFile, "as the store is locked"},
        {"options", platform::WalkStep::Rename, "as the written store takes the name"},
    };
    for (const NoFile kind : {NoFile::Pipe, NoFile::Socket}) {
        for (const Race& race : races)
            QTest::addRow("%s, another user's %s put at the store's name %s", race.writer, nameOf(kind), race.when)
                << race.writer << kind << race.step;
    }
}

namespace {

// A user storing his settings in a settings folder every user may write,
// while another user puts his pipe (or socket) in the store's place at one
// fixed step of the save, as settingsSaveNamesWhatRacedIntoItsPlace sets it up.
void storeWhileAPipeIsPut(const calvorin::test::Copy& copy)
{
    const QString writer = copy.text("writer");
    const QString cause = copy.text("cause");
    const auto step = platform::WalkStep(copy.number("step"));
    platform::ResetRegistry(); // the store as this user reads it
    ScriptedDialogs boxes;
    if (writer == QStringLiteral("setting")) {
        boxes.expect(MsgBox::Exclamation, QStringLiteral("La clé de registre de la configuration n'a pas pu être "
                                                         "écrite : ")
                                              + cause + QStringLiteral(".\rVérifiez avec votre administrateur."));
        const calvorin::test::ActAtStep race(step, 1, [&copy] { copy.pause(); });
        QVERIFY(!SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), REG_SZ, QStringLiteral("OFF")));
        QVERIFY(boxes.allShown());
        QCOMPARE(race.met(), 1);
        return;
    }
    MainWindow::instance().Show();
    OptionsWindow& w = OptionsWindow::instance();
    w.Show();
    QTest::mouseClick(w.chk[2], Qt::LeftButton); // "les Tables."
    boxes.expect(MsgBox::Exclamation,
                 QStringLiteral("La configuration de Calvorin n'a pas pu être enregistrée : ") + cause
                     + QStringLiteral(".\rLes options choisies s'appliquent jusqu'à la fermeture de Calvorin, mais "
                                      "elles ne seront pas conservées."));
    const calvorin::test::ActAtStep race(step, 1, [&copy] { copy.pause(); });
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    QVERIFY(boxes.allShown());
    QCOMPARE(race.met(), 1);
    QVERIFY(!OptionsWindow::isLoaded());
}
CALVORIN_COPY_ACT(storeWhileAPipeIsPut);

} // namespace

// In a settings folder every user may write (shared by a class), another
// user puts his pipe or his socket, which the saver may not even open, in
// the place of the settings' file at one fixed step of a save: as the store
// is read, as the store read a moment before is judged, as it is locked, or
// as the written store takes the name. The save
// judges what stands there at each of these steps as every writer does: it
// is refused, and the box names it as no ordinary file; never "Accès
// refusé", "lecture seule" or a file that could not be written. What was
// put there stays, and nothing is left beside it.
void tst_FileWriters::settingsSaveNamesWhatRacedIntoItsPlace()
{
    QFETCH(QString, writer);
    QFETCH(NoFile, kind);
    QFETCH(platform::WalkStep, step);
    if (::geteuid() != 0)
        QSKIP("another user's pipe or socket needs the right to act as two users (run the tests as root)");
    const QString home = calvorin::test::home();
    const QString store = platform::RegistryFile();
    LoadSettings(); // the store's keys made
    QVERIFY(SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), REG_SZ, QStringLiteral("ON")));
    QCOMPARE(::chown(QFile::encodeName(store).constData(), kNobody, kNoGroup), 0);
    const QByteArray homeName = QFile::encodeName(home);
    struct stat homeWas {};
    QCOMPARE(::stat(homeName.constData(), &homeWas), 0);
    QCOMPARE(::chmod(homeName.constData(), 0777), 0);
    PipeState put;
    const auto putThePipe = [&] {
        QVERIFY(QFile::remove(store));
        QVERIFY2(calvorin::test::makeNoFile(kind, store, 0600), std::strerror(errno));
        QCOMPARE(::chown(QFile::encodeName(store).constData(), kColleague, kTeachers), 0);
        put = pipeStateOf(store);
        QVERIFY(put.pipe);
    };
    QStringList entries = everythingIn(home);
    entries.sort();
    const QString cause = QDir::toNativeSeparators(store) + QStringLiteral(" n'est pas un fichier ordinaire");

    runAs(kNobody, kNoGroup, {}, "storeWhileAPipeIsPut",
          {{"writer", writer}, {"cause", cause}, {"step", int(step)}}, putThePipe);

    ::chmod(homeName.constData(), homeWas.st_mode & 07777);
    QVERIFY(put.pipe);
    QCOMPARE(pipeStateOf(store), put);
    QStringList now = everythingIn(home);
    now.sort();
    QCOMPARE(now, entries);
}

void tst_FileWriters::settingsGoOnlyThroughLinksTheyMay_data()
{
    QTest::addColumn<QString>("place");   // where the link is: "store", "backup" (of a damaged store), "settings folder"
    QTest::addColumn<QString>("leadsTo"); // "store", "letter", "nowhere", "folder" (of the user's)
    QTest::addColumn<LinkOwner>("owner");
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<bool>("asAdministrator");
    // The link is put there as the damaged store's backup is made, its
    // name found free a moment before; else it is there from the start.
    QTest::addColumn<bool>("putAsMade");
    struct Case {
        const char* name;
        const char* place;
        const char* leadsTo;
        LinkOwner owner;
        int folderMode;
        bool putAsMade = false;
    };
    const Case cases[] = {
        {"another user's link as the store, to a store of the user's", "store", "store", LinkOwner::Another, 01777},
        {"another user's link as the store, to a letter of the user's", "store", "letter", LinkOwner::Another, 0777},
        {"another user's link as the store, leading nowhere", "store", "nowhere", LinkOwner::Another, 01777},
        {"another user's link as the store, to a folder of the user's", "store", "folder", LinkOwner::Another, 01777},
        {"the user's own link as the store, to a store of his", "store", "store", LinkOwner::Own, 01777},
        {"the user's own link as the store, leading nowhere", "store", "nowhere", LinkOwner::Own, 01777},
        {"another user's link as the damaged store's backup, to a file of the user's, in a folder keeping files to "
         "their owners",
         "backup", "letter", LinkOwner::Another, 01777},
        {"another user's link as the damaged store's backup, to a file of the user's, in a folder every user may "
         "write",
         "backup", "letter", LinkOwner::Another, 0777},
        {"another user's link as the damaged store's backup, leading nowhere, in a folder keeping files to their "
         "owners",
         "backup", "nowhere", LinkOwner::Another, 01777},
        {"another user's link as the damaged store's backup, leading nowhere, in a folder every user may write",
         "backup", "nowhere", LinkOwner::Another, 0777},
        {"another user's link as the damaged store's backup, to a folder of the user's", "backup", "folder",
         LinkOwner::Another, 01777},
        {"the user's own link as the damaged store's backup, to a file of his", "backup", "letter", LinkOwner::Own,
         01777},
        {"the user's own link as the damaged store's backup, leading nowhere", "backup", "nowhere", LinkOwner::Own,
         01777},
        {"another user's link put as the damaged store's backup as it is made, to a file of the user's, in a folder "
         "every user may write",
         "backup", "letter", LinkOwner::Another, 0777, true},
        {"another user's link put as the damaged store's backup as it is made, leading nowhere, in a folder keeping "
         "files to their owners",
         "backup", "nowhere", LinkOwner::Another, 01777, true},
        {"another user's link put as the damaged store's backup as it is made, to a folder of the user's", "backup",
         "folder", LinkOwner::Another, 01777, true},
        {"another user's link as the settings folder, to a folder of the user's", "settings folder", "folder",
         LinkOwner::Another, 01777},
        {"the user's own link as the settings folder", "settings folder", "folder", LinkOwner::Own, 01777},
    };
    for (const bool asAdministrator : {false, true}) {
        for (const Case& c : cases)
            QTest::addRow("%s, started by %s", c.name, asAdministrator ? "the administrator" : "a user")
                << QString::fromLatin1(c.place) << QString::fromLatin1(c.leadsTo) << c.owner << c.folderMode
                << asAdministrator << c.putAsMade;
    }
}

namespace {

// A user of the class starting the program and storing the options where
// a link was put, as settingsGoOnlyThroughLinksTheyMay sets it up.
void startWhereSettingsAreLinked(const calvorin::test::Copy& copy)
{
    const QString place = copy.text("place");
    const QString linkPath = copy.text("linkPath");
    const bool refused = copy.flag("refused");
    const bool usersStoreRead = copy.flag("usersStoreRead");
    const bool firstRun = !usersStoreRead;
    const QString cause = copy.text("cause");
    const QString notRead = copy.text("notRead");
    const QString notWritten = copy.text("notWritten");
    const QString notKept = copy.text("notKept");
    const QByteArray settingsHome = qgetenv("CALVORIN_HOME");
    if (place == QStringLiteral("settings folder"))
        qputenv("CALVORIN_HOME", QFile::encodeName(linkPath));
    platform::ResetRegistry(); // the store as this user reads it
    // The backup is the first file this user's start moves or renames.
    const bool putAsMade = copy.flag("putAsMade");
    calvorin::test::ActAtStep asMade(platform::WalkStep::Rename, 1, [&] {
        if (putAsMade)
            copy.pause();
    });
    {
        ScriptedDialogs boxes;
        if (place == QStringLiteral("backup")) {
            boxes.expect(MsgBox::Exclamation, QStringLiteral("La base de registre de la configuration est endommagée."));
            if (refused)
                boxes.expect(MsgBox::Exclamation, notWritten);
        } else if (refused) {
            boxes.expect(MsgBox::Exclamation, notRead);
        }
        // The work folder, in the settings folder, is not made through the link either.
        if (refused && place == QStringLiteral("settings folder"))
            boxes.expect(MsgBox::Exclamation,
                         QStringLiteral("Impossible de créer le répertoire de travail ")
                             + QDir::toNativeSeparators(linkPath) + QStringLiteral("/Travaux/ : ") + cause
                             + QStringLiteral(".\rChoisissez un autre répertoire de travail dans les Options."));
        if (firstRun) {
            boxes.expectInput(QStringLiteral("Paul"), false, QStringLiteral("Entrez votre nom:"));
            boxes.expectInput(QStringLiteral("Collège Hugo"), false,
                              QStringLiteral("Entrez le nom de votre institution (compagnie):"));
            if (refused)
                boxes.expect(MsgBox::Exclamation, notWritten);
        }
        StartupWindow::instance();
        QVERIFY(boxes.allShown());
        QVERIFY(UserChoiceWindow::isLoaded());
        QCOMPARE(SharedState::DefUserName, usersStoreRead ? QStringLiteral("Marie") : QStringLiteral("Paul"));
        QCOMPARE(SharedState::Son, usersStoreRead ? QStringLiteral("OFF") : QStringLiteral("ON"));
    }
    {
        ScriptedDialogs boxes;
        // The options window reads the store as it opens.
        if (refused)
            boxes.expect(MsgBox::Exclamation, place == QStringLiteral("backup") ? notWritten : notRead);
        MainWindow::instance().Show();
        OptionsWindow& w = OptionsWindow::instance();
        w.Show();
        QVERIFY(boxes.allShown());
        QTest::mouseClick(w.chk[2], Qt::LeftButton); // "les Tables."
        if (refused)
            boxes.expect(MsgBox::Exclamation, notKept);
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QVERIFY(!OptionsWindow::isLoaded());
        QVERIFY(!SharedState::User_Tables); // in force for this run either way
    }
    qputenv("CALVORIN_HOME", settingsHome);
    platform::ResetRegistry();
}
CALVORIN_COPY_ACT(startWhereSettingsAreLinked);

} // namespace

// In the shared folder that holds the settings, another user puts a
// symbolic link in the place of the store, of the backup of a store that
// is not one, or of the settings folder itself. The program starts (the
// first-run questions answered) and the options are stored: nothing is
// read through the link (the user's own store there gives nothing, a letter
// there is not called damaged), nothing is written, moved or made where it
// leads, the link stays, and each message the user meets names it. A
// damaged store whose backup is refused stays whole, the link being put
// there even after the backup's name was found free. The user's own link
// is read and written through.
void tst_FileWriters::settingsGoOnlyThroughLinksTheyMay()
{
    QFETCH(QString, place);
    QFETCH(QString, leadsTo);
    QFETCH(LinkOwner, owner);
    QFETCH(int, folderMode);
    QFETCH(bool, asAdministrator);
    QFETCH(bool, putAsMade);
    const bool root = ::geteuid() == 0;
    if (!root && (asAdministrator || owner != LinkOwner::Own))
        QSKIP("another user's link needs the right to act as another user (run the tests as root)");
    const uid_t user = !root ? ::geteuid() : asAdministrator ? 0 : kNobody;
    const gid_t group = !root ? ::getegid() : asAdministrator ? 0 : kNoGroup;
    const bool refused = owner == LinkOwner::Another;

    const QString home = calvorin::test::home();
    const QString mine = home + QStringLiteral("/prive"); // the user's own folder, outside the shared one
    const QString store = home + QStringLiteral("/registry.ini");
    // The user's own store: his names, the sound off.
    const QByteArray usersStore("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Calvorin\\Setting]\nDefUserName=Marie\n"
                                "DefCompanyName=École Jaurès\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Calvorin\\Options]\n"
                                "Son=OFF\n");
    const QByteArray letter("Bonjour,\nvoici mes réglages.\n");
    QVERIFY(QDir().mkpath(home + QStringLiteral("/Travaux")) && QDir().mkpath(mine));
    QStringList usersFolders{mine};
    QString linkPath;
    QString target;
    QString storeReached = store; // the store the program reads when it may
    if (place == QStringLiteral("store")) {
        linkPath = store;
        target = mine + QStringLiteral("/registry.ini");
        storeReached = target;
    } else if (place == QStringLiteral("backup")) {
        linkPath = store + QStringLiteral(".bak");
        target = mine + QStringLiteral("/registry.ini.bak");
        writeBytes(store, letter); // a store that is not one: to be set aside at the first write
    } else {
        linkPath = home + QStringLiteral("/classe");
        target = mine;
        storeReached = mine + QStringLiteral("/registry.ini");
        writeBytes(storeReached, usersStore);
        QVERIFY(QDir().mkpath(mine + QStringLiteral("/Travaux")));
        usersFolders << mine + QStringLiteral("/Travaux");
    }
    if (place != QStringLiteral("settings folder")) {
        if (leadsTo == QStringLiteral("store")) {
            writeBytes(target, usersStore);
        } else if (leadsTo == QStringLiteral("letter")) {
            writeBytes(target, letter);
        } else if (leadsTo == QStringLiteral("folder")) {
            QVERIFY(QDir().mkpath(target));
            usersFolders << target;
            writeBytes(target + QStringLiteral("/dedans"), letter);
        }
    }
    // What the user works with is his.
    for (const QString& name : filesIn(mine))
        QCOMPARE(::chown(QFile::encodeName(mine + QLatin1Char('/') + name).constData(), user, group), 0);
    for (const QString& folder : usersFolders) {
        QCOMPARE(::chown(QFile::encodeName(folder).constData(), user, group), 0);
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    }
    if (QFileInfo::exists(store))
        QCOMPARE(::chown(QFile::encodeName(store).constData(), user, group), 0);
    const uid_t linkOwner = refused ? kColleague : user;
    LinkState linkWas;
    const auto putTheLink = [&] {
        QVERIFY(QFile::link(target, linkPath));
        QCOMPARE(::lchown(QFile::encodeName(linkPath).constData(), linkOwner, linkOwner), 0);
        linkWas = linkStateOf(linkPath);
        QVERIFY(linkWas.link);
    };
    if (!putAsMade)
        putTheLink();
    const QByteArray homeName = QFile::encodeName(home);
    struct stat homeWas {};
    QCOMPARE(::stat(homeName.constData(), &homeWas), 0);
    if (root)
        QCOMPARE(::chmod(homeName.constData(), mode_t(folderMode)), 0);
    QMap<QString, QByteArray> before = bytesIn(home);
    // As the damaged store's backup is made, the store's lock held: the link
    // put there, and everything as the user had it then.
    const auto putAsTheBackupIsMade = [&] {
        if (!putAsMade)
            return;
        putTheLink();
        before = bytesIn(home);
        before.remove(QStringLiteral("registry.ini.lock"));
    };

    const QString cause = QDir::toNativeSeparators(linkPath) + QStringLiteral(" est un lien symbolique d'un autre utilisateur");
    const QString notRead = QStringLiteral("La base de registre de la configuration n'a pas pu être lue : ") + cause
                          + QStringLiteral(".\rVérifiez avec votre administrateur.\r"
                                           "Calvorin continue avec les options par défaut.");
    const QString notWritten = QStringLiteral("La clé de registre de la configuration n'a pas pu être écrite : ") + cause
                             + (place == QStringLiteral("backup")
                                    ? QStringLiteral(".\rLa base de registre endommagée est gardée telle quelle. "
                                                     "Vérifiez avec votre administrateur.")
                                    : QStringLiteral(".\rVérifiez avec votre administrateur."));
    const QString notKept = QStringLiteral("La configuration de Calvorin n'a pas pu être enregistrée : ") + cause
                          + QStringLiteral(".\rLes options choisies s'appliquent jusqu'à la fermeture de Calvorin, "
                                           "mais elles ne seront pas conservées.");
    // The user's store is read when the program may go where it is.
    const bool usersStoreRead = !refused && (leadsTo == QStringLiteral("store") || place == QStringLiteral("settings folder"));
    const bool firstRun = !usersStoreRead;

    runAs(user, group, {}, "startWhereSettingsAreLinked",
          {{"place", place}, {"linkPath", linkPath}, {"refused", refused}, {"usersStoreRead", usersStoreRead},
           {"cause", cause}, {"notRead", notRead}, {"notWritten", notWritten}, {"notKept", notKept}, {"putAsMade", putAsMade}},
          putAsTheBackupIsMade);

    ::chmod(homeName.constData(), homeWas.st_mode & 07777);
    // The link as it was, whoever started.
    QVERIFY(linkWas.link);
    QCOMPARE(linkStateOf(linkPath), linkWas);
    const QMap<QString, QByteArray> after = bytesIn(home);
    for (const QString& name : after.keys()) {
        QVERIFY2(!name.endsWith(QStringLiteral(".partiel")) && !name.endsWith(QStringLiteral(".lock")),
                 qPrintable(name));
    }
    if (refused) {
        // Nothing read, written, moved or made anywhere: every file as it was.
        QCOMPARE(after, before);
        return;
    }
    // Read and written through the user's own link.
    QVERIFY2(fileBytes(storeReached).contains("User_Tables=" + StoredTruth(false).toUtf8()),
             fileBytes(storeReached).constData());
    if (place == QStringLiteral("backup")) {
        // The store that was not one went, whole, where the link leads.
        QCOMPARE(fileBytes(target), letter);
        QVERIFY(fileBytes(store).contains("DefUserName=Paul"));
    } else if (firstRun) {
        QVERIFY(fileBytes(storeReached).contains("DefUserName=Paul"));
    }
}

void tst_FileWriters::readsSheetsOnlyThroughLinksItMay_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("place"); // what the link stands for: "exercises", "solutions" or "folder"
    QTest::addColumn<QString>("leadsTo"); // "a file", "nowhere", "a folder"
    QTest::addColumn<bool>("own");        // the reader's own link, else another user's
    QTest::addColumn<bool>("asAdministrator");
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
                    << p.reader << p.place << leadsTo << false << asAdministrator;
            }
            QTest::addRow("%s, the reader's own link in the place of the %s, read by %s", p.reader, p.place, who)
                << p.reader << p.place << (folder ? "a folder" : "a file") << true << asAdministrator;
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
// made anywhere. A link of the reader's own is read through as ever.
void tst_FileWriters::readsSheetsOnlyThroughLinksItMay()
{
    QFETCH(QString, reader);
    QFETCH(QString, place);
    QFETCH(QString, leadsTo);
    QFETCH(bool, own);
    QFETCH(bool, asAdministrator);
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
                QCOMPARE(::chmod(QFile::encodeName(folder).constData(), mode_t(01777)), 0);
        }
    }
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

    if (root)
        ::chmod(homeName.constData(), homeWas.st_mode & 07777);
    // The link as it was, what it leads to as it was, nothing made anywhere.
    QCOMPARE(linkStateOf(linkPath), linkWas);
    for (auto it = targetBytes.cbegin(); it != targetBytes.cend(); ++it)
        QCOMPARE(fileBytes(it.key()), it.value());
    QVERIFY(!QFileInfo::exists(mine + QStringLiteral("/absent")));
    QCOMPARE(filesIn(home), entries);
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

void tst_FileWriters::makesFoldersOnlyThroughLinksItMay_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("leadsTo"); // "folder", "file" or "nowhere": what is where the link leads
    QTest::addColumn<LinkOwner>("owner");
    QTest::addColumn<bool>("asAdministrator");
    // Where the program makes a folder (or writes the help's pages) by
    // itself, and a link put in the place of that folder, of one above it,
    // or of a page.
    const QStringList places{"help pages' folder",     "help page",
                             "work folder at start-up", "work folder's parent at start-up",
                             "work folder chosen",      "sheets folder chosen",
                             "print's folder",          "print's folder's parent"};
    for (const bool asAdministrator : {false, true}) {
        const char* who = asAdministrator ? "the administrator" : "a user";
        for (const QString& place : places) {
            const QByteArray p = place.toUtf8();
            const std::pair<const char*, const char*> kinds[] = {
                {"folder", "a folder"}, {"file", "a file"}, {"nowhere", "nowhere"}};
            for (const auto& [leadsTo, what] : kinds) {
                QTest::addRow("%s, another user's link to %s, for %s", p.constData(), what, who)
                    << place << QString::fromLatin1(leadsTo) << LinkOwner::Another << asAdministrator;
            }
            // One's own link is followed: to what is there (a page kept, a
            // folder used), or to nothing yet (made where it leads).
            const char* ownThere = place == QStringLiteral("help page") ? "file" : "folder";
            QTest::addRow("%s, own link to a %s, for %s", p.constData(), ownThere, who)
                << place << QString::fromLatin1(ownThere) << LinkOwner::Own << asAdministrator;
            QTest::addRow("%s, own link leading nowhere, for %s", p.constData(), who)
                << place << QStringLiteral("nowhere") << LinkOwner::Own << asAdministrator;
        }
    }
}

namespace {

// A user of the class having the program make a folder (or write a help
// page) where a link was put, as makesFoldersOnlyThroughLinksItMay sets it up.
void makeWhereALinkIs(const calvorin::test::Copy& copy)
{
    const QString place = copy.text("place");
    const bool refused = copy.flag("refused");
    const QString cause = copy.text("cause");
    const QString docs = copy.text("docs");
    const QString work = copy.text("work");
    const QString classe = copy.text("classe");
    const QString linkPath = copy.text("linkPath");
    const bool helpFolder = place == QStringLiteral("help pages' folder");
    const bool helpPage = place == QStringLiteral("help page");
    const bool startUp = place.endsWith(QStringLiteral("at start-up"));
    const bool print = place.startsWith(QStringLiteral("print's folder"));
    const bool chosen = place.endsWith(QStringLiteral("chosen"));
    platform::ResetRegistry(); // the store as this user reads it
    ScriptedDialogs boxes;
    if (helpFolder || helpPage) {
        MainWindow& main = MainWindow::instance();
        if (refused) {
            boxes.expect(MsgBox::Exclamation,
                         QStringLiteral("Impossible d'ouvrir le fichier d'aide 'Contents.htm' : ") + cause
                             + QStringLiteral(".\rRecherchez la page d'aide par vous-même."));
            boxes.expect(MsgBox::Question,
                         QStringLiteral("Impossible de trouver le fichier : \r") + docs
                             + QStringLiteral("/contents.htm\r\rVoulez-vous le rechercher par vous-même ?"),
                         MsgBox::No);
            boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible de lancer votre navigateur par défaut"));
        }
        main.mnuHelpOnNavigator->trigger();
        QVERIFY(boxes.allShown());
        // No page is handed to the browser through another user's link.
        QCOMPARE(calvorin::test::shell().opened,
                 refused ? QStringList() : QStringList{docs + QStringLiteral("/contents.htm")});
    } else if (startUp) {
        if (refused)
            boxes.expect(MsgBox::Exclamation,
                         QStringLiteral("Impossible de créer le répertoire de travail ") + work
                             + QStringLiteral(" : ") + cause
                             + QStringLiteral(".\rChoisissez un autre répertoire de travail dans les Options."));
        startCalvorin();
        QVERIFY(boxes.allShown());
        QVERIFY(UserChoiceWindow::isLoaded()); // the run goes on
    } else if (chosen) {
        const int index = place == QStringLiteral("work folder chosen") ? 0 : 1;
        OptionsWindow& w = OptionsWindow::instance();
        QLineEdit* box = index == 0 ? w.txtRepTravail : w.txtRepFichesTests;
        const QString before = box->text();
        boxes.expectFolder(classe);
        const QString what = index == 0 ? QStringLiteral(" des travaux") : QStringLiteral(" des tests");
        if (refused)
            boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible de créer le répertoire") + what
                                                  + QStringLiteral(" : ") + cause
                                                  + QStringLiteral(".\r\rChoisissez un autre chemin."));
        QTest::mouseClick(w.cmdBrowse[index], Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QCOMPARE(box->text(), refused ? before : linkPath + QLatin1Char('/'));
    } else {
        QVERIFY(print);
        LoadSettings();
        EditorWindow& editor = EditorWindow::instance();
        editor.Show();
        action(editor, QStringLiteral("mnuItemNouveau"))->trigger();
        editor.TxtFichier->setFocus();
        QTest::keyClicks(editor.TxtFichier, QStringLiteral("une ligne"));
        QString proposed;
        ModalScript script([&](FormBase& dialog) {
            ScriptedDialogs setUp;
            if (refused)
                setUp.expect(MsgBox::Exclamation, QStringLiteral("Impossible de créer le répertoire de travail ")
                                                      + work + QStringLiteral(" : ") + cause
                                                      + QStringLiteral(".\rChoisissez un autre répertoire de "
                                                                       "travail dans les Options."));
            setUp.expectPrinter(false);
            QTest::mouseClick(control<QPushButton>(dialog, "cmdConfiguration"), Qt::LeftButton);
            QVERIFY(setUp.allShown());
            proposed = setUp.printerRequests.value(0).pdfFileName;
            QTest::mouseClick(control<QPushButton>(dialog, "cmdAnnuler"), Qt::LeftButton);
        });
        action(editor, QStringLiteral("mnuItemImprimer"))->trigger();
        QCOMPARE(script.count(), 1);
        // Refused, the file is proposed in the user's home folder instead.
        QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("Éditeur.pdf"));
        QCOMPARE(QFileInfo(proposed).absolutePath(), refused ? QDir::homePath() : QDir::cleanPath(work));
    }
}
CALVORIN_COPY_ACT(makeWhereALinkIs);

} // namespace

// In a folder every user of the class may write, another user puts a
// symbolic link where the program is about to make a folder of its own (or
// write a help page), leading to a folder or a file of the user's elsewhere,
// or to nothing. Nothing is made, written or read where it leads: the user
// is told, where he acts, in words that name the link; the link stays as it
// was. A link of the user's own is followed as ever.
void tst_FileWriters::makesFoldersOnlyThroughLinksItMay()
{
    QFETCH(QString, place);
    QFETCH(QString, leadsTo);
    QFETCH(LinkOwner, owner);
    QFETCH(bool, asAdministrator);
    const bool root = ::geteuid() == 0;
    if (!root && (asAdministrator || owner != LinkOwner::Own))
        QSKIP("another user's link needs the right to act as another user (run the tests as root)");
    const uid_t user = !root ? ::geteuid() : asAdministrator ? 0 : kNobody;
    const gid_t group = !root ? ::getegid() : asAdministrator ? 0 : kNoGroup;
    const uid_t linkOwner = owner == LinkOwner::Own ? user : kColleague;
    const bool refused = owner == LinkOwner::Another;

    const QString home = calvorin::test::home();
    const QString classe = home + QStringLiteral("/classe"); // a folder every user of the class may write
    const QString mine = home + QStringLiteral("/prive");    // the user's own, where the link leads
    const QString docs = home + QStringLiteral("/Docs");
    const bool helpFolder = place == QStringLiteral("help pages' folder");
    const bool helpPage = place == QStringLiteral("help page");
    const bool belowTheLink = place.contains(QStringLiteral("parent"));
    // The work folder, below a folder of the year when the link is put in that one's place.
    const QString year = classe + QStringLiteral("/2026");
    const QString work = (belowTheLink ? year : classe) + QStringLiteral("/Travaux/");
    QVERIFY(QDir().mkpath(classe) && QDir().mkpath(mine));
    LoadSettings(); // the store's keys made: the start only reads it
    QVERIFY(SaveRegValue(HKEY_LOCAL_MACHINE, SettingKey, QStringLiteral("DefUserName"), REG_SZ,
                         QStringLiteral("Marie Curie")));
    QVERIFY(SaveRegValue(HKEY_LOCAL_MACHINE, SettingKey, QStringLiteral("DefCompanyName"), REG_SZ,
                         QStringLiteral("École Jaurès")));
    QVERIFY(SaveRegValue(HKEY_LOCAL_MACHINE, SettingKey, QStringLiteral("WorkDirectory"), REG_SZ, work));

    QString linkPath;
    if (helpFolder)
        linkPath = docs;
    else if (helpPage)
        linkPath = docs + QStringLiteral("/contents.htm");
    else if (belowTheLink)
        linkPath = year;
    else if (place == QStringLiteral("sheets folder chosen"))
        linkPath = classe + QStringLiteral("/Tests");
    else
        linkPath = classe + QStringLiteral("/Travaux");
    if (helpPage)
        QVERIFY(QDir().mkpath(docs));
    // What is where the link leads, the user's own.
    const QString target = mine + QLatin1Char('/') + QFileInfo(linkPath).fileName();
    const QByteArray kept = "<html><body>à garder</body></html>";
    if (leadsTo == QStringLiteral("folder"))
        QVERIFY(QDir().mkpath(target));
    else if (leadsTo == QStringLiteral("file"))
        writeBytes(target, kept);
    QVERIFY(QFile::link(target, linkPath));
    QCOMPARE(::lchown(QFile::encodeName(linkPath).constData(), linkOwner, linkOwner), 0);
    for (const QString& own : {mine, target}) {
        if (QFileInfo::exists(own))
            QCOMPARE(::chown(QFile::encodeName(own).constData(), user, group), 0);
    }
    QCOMPARE(::chmod(QFile::encodeName(mine).constData(), 0755), 0);
    const QByteArray homeName = QFile::encodeName(home);
    struct stat homeWas {};
    QCOMPARE(::stat(homeName.constData(), &homeWas), 0);
    if (root) {
        // The run's folder is the user's to go through, as his data folder is;
        // the folders that hold the link are the class's, every user's to write.
        QCOMPARE(::chmod(homeName.constData(), 0755), 0);
        for (const QString& shared : {classe, docs}) {
            if (QFileInfo(shared).isDir() && !QFileInfo(shared).isSymLink())
                QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 0777), 0);
        }
    }
    const LinkState linkWas = linkStateOf(linkPath);
    QVERIFY(linkWas.link);
    const QStringList mineWas = filesIn(mine);
    const QString cause =
        QDir::toNativeSeparators(linkPath) + QStringLiteral(" est un lien symbolique d'un autre utilisateur");

    runAs(user, group, {}, "makeWhereALinkIs",
          {{"place", place}, {"refused", refused}, {"cause", cause}, {"docs", docs}, {"work", work},
           {"classe", classe}, {"linkPath", linkPath}});
    if (root)
        ::chmod(homeName.constData(), homeWas.st_mode & 07777);

    // The link as it was.
    QCOMPARE(linkStateOf(linkPath), linkWas);
    if (refused) {
        // Nothing made, written or changed where it leads.
        QCOMPARE(filesIn(mine), mineWas);
        if (leadsTo == QStringLiteral("file"))
            QCOMPARE(fileBytes(target), kept);
        return;
    }
    if (helpPage) {
        // A page already there is kept; a page missing is written where the link leads.
        if (leadsTo == QStringLiteral("file"))
            QCOMPARE(fileBytes(target), kept);
        else
            QVERIFY(fileBytes(target).contains("<html"));
        return;
    }
    QVERIFY(QFileInfo(target).isDir());
    if (helpFolder)
        QVERIFY(QFileInfo::exists(target + QStringLiteral("/contents.htm")));
    else if (belowTheLink)
        QVERIFY(QFileInfo(target + QStringLiteral("/Travaux")).isDir());
}

CALVORIN_TEST_MAIN(tst_FileWriters)
#include "tst_file_writers.moc"
