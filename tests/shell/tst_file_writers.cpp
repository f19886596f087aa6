// The writers of the program's files when things go wrong. A copy stopped
// while it held (or made) the lock of the sheets folder, the settings store
// or "passe" blocks no later change. A full disk, on a small disk of its own
// (tmpfs) mounted over the run's data folder, is told by every writer in its
// own words, the file it would have replaced stays whole, and nothing empty
// or cut is left where the user would take it for the result. What a copy
// killed as it saved left on that disk goes at the next save.
#include "support/harness.h"
#include "other_copy.h"

#include "core/shared_state.h"
#include "core/vb.h"
#include "editor/editor_text_box.h"
#include "editor/editor_window.h"
#include "exercises_tests/logic/sheet_files.h"
#include "exercises_tests/sheet_store.h"
#include "platform/paths.h"
#include "platform/printer.h"
#include "platform/registry.h"
#include "platform/settings_store.h"
#include "platform/shared_files.h"
#include "shell/main_window.h"
#include "shell/options_window.h"
#include "shell/settings.h"
#include "shell/password_dialogs.h"
#include "shell/password_file.h"
#include "tables_rules/tables_window.h"

#include <QDir>
#include <QFile>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QPrinter>

#include <cerrno>
#include <sched.h>
#include <sys/mount.h>

using calvorin::test::fileBytes;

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
    void passwordAdded();
    void sheetSaved_data();
    void sheetSaved();
    void tablesPageWritten();
    void pagesPrinted_data();
    void pagesPrinted();
    void savedAfterAKilledCopysSave();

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
    boxes.expect(MsgBox::Exclamation, QStringLiteral("Une erreur d'enregistrement a été rencontrée: Disque plein"),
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
    boxes.expect(MsgBox::Exclamation,
                 QStringLiteral("Impossible d'enregistrer le fichier.\rErreur n°. 61\rDescription: Disque plein"));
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
                 QStringLiteral("Impossible de créer un mot de passe.\rUne erreur a été rencontrée: Disque plein"),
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
    QTest::addColumn<bool>("earlierFile");
    QTest::newRow("a new PDF file") << false;
    QTest::newRow("over an earlier PDF file") << true;
}

void tst_FileWriters::pagesPrinted()
{
    NEEDS_A_DISK_OF_ITS_OWN()
    QFETCH(bool, earlierFile);
    SmallDisk disk("size=1m");
    QVERIFY(disk.mounted());
    const QString pdf = calvorin::test::home() + QStringLiteral("/Éditeur.pdf");
    if (earlierFile)
        writeBytes(pdf, "%PDF-1.4 ancien\n%%EOF\n");
    platform::setPrinterSetup([pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    });
    // A few pages of text: more than the room left once the disk is nearly full.
    disk.fill();
    const QStringList left = filesIn(calvorin::test::home());
    int number = 0;
    try {
        platform::Printer printer;
        for (int page = 0; page < 40; ++page) {
            if (page > 0)
                printer.NewPage();
            for (int line = 0; line < 40; ++line)
                printer.Print(QStringLiteral("Ligne %1 de la page %2, imprimée sur un disque plein").arg(line).arg(page));
        }
        printer.EndDoc();
    } catch (const vb::Error& e) {
        number = e.number();
    }
    QCOMPARE(number, int(vb::ErrDiskFull));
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

CALVORIN_TEST_MAIN(tst_FileWriters)
#include "tst_file_writers.moc"
