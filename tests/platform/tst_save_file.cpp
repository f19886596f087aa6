// Saving on a full disk: the platform's save helper and every writer that
// goes through it (the editor's document, "passe", the settings store) keep
// the old file whole and say that the save failed. A save writes a hidden
// file beside its target first; one killed part-way leaves it, and the next
// save into the folder removes it, though not the one another copy is still
// writing, here or on another machine sharing the folder.
#include "support/harness.h"
#include "support/other_user.h"
#include "shell/other_copy.h"

#include "editor/editor_text_box.h"
#include "editor/editor_window.h"
#include "platform/partial_files.h"
#include "platform/registry.h"
#include "platform/save_file.h"
#include "shell/password_dialogs.h"
#include "shell/password_file.h"
#include "shell/logic/password_hash.h"
#include "core/shared_state.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMap>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using calvorin::test::fileBytes;

namespace {

enum class FailAt { Write, Flush, Commit };

// A disk with `room` bytes left, over the real save file. A write that no
// longer fits fails (after writing what fits); with a failing flush, writes
// are buffered and accepted, and only `room` bytes reach the disk at the
// flush. commit() flushes again and then answers for the replacement alone,
// as QSaveFile does on Qt 6.4: a helper that overlooks the failed flush
// replaces the old file with a cut one.
class FullDisk : public platform::SaveDevice {
public:
    FullDisk(const QString& path, FailAt at, qint64 room, int& cancels)
        : m_real(platform::FileSaveDevice(path)), m_at(at), m_room(room), m_cancels(cancels)
    {
    }
    bool open() override { return m_real->open(); }
    qint64 write(const char* data, qint64 size) override
    {
        if (m_at != FailAt::Write) {
            m_buffer.append(data, size);
            return size;
        }
        const qint64 fits = std::min(size, m_room - m_onDisk);
        if (fits <= 0) {
            m_error = QStringLiteral("No space left on device");
            m_full = true;
            return -1;
        }
        m_real->write(data, fits);
        m_onDisk += fits;
        return fits;
    }
    bool flush() override
    {
        qint64 fits = m_buffer.size();
        if (m_at == FailAt::Flush)
            fits = std::min(fits, std::max<qint64>(0, m_room - m_onDisk));
        if (fits > 0)
            m_real->write(m_buffer.constData(), fits);
        m_onDisk += fits;
        const bool ok = fits == m_buffer.size();
        m_buffer.clear();
        if (!ok) {
            m_error = QStringLiteral("No space left on device");
            m_full = true;
        }
        return ok;
    }
    bool commit() override
    {
        flush();
        if (m_at == FailAt::Commit) {
            m_error = QStringLiteral("Input/output error");
            m_real->cancelWriting();
            return false;
        }
        return m_real->commit();
    }
    void cancelWriting() override
    {
        ++m_cancels;
        m_real->cancelWriting();
    }
    QString errorString() const override { return m_error; }
    bool diskFull() const override { return m_full; }

private:
    std::unique_ptr<platform::SaveDevice> m_real;
    FailAt m_at;
    qint64 m_room;
    qint64 m_onDisk = 0;
    QByteArray m_buffer;
    QString m_error;
    bool m_full = false;
    int& m_cancels;
};

// Puts the full disk in place of the real one for its lifetime.
class FullDiskScope {
public:
    FullDiskScope(FailAt at, qint64 room)
    {
        m_previous = platform::setSaveDeviceFactory([this, at, room](const QString& path) {
            return std::make_unique<FullDisk>(path, at, room, cancels);
        });
    }
    ~FullDiskScope() { platform::setSaveDeviceFactory(m_previous); }
    int cancels = 0;

private:
    platform::SaveDeviceFactory m_previous;
};

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Every file of the folder, hidden ones too, by name.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// The hidden files of saves and prints in the folder, by name.
QStringList partialFilesIn(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral(".*.partiel")}, QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

Q_DECLARE_METATYPE(FailAt)

class tst_SaveFile : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        calvorin::test::freshProgram();
        setPasswordIterations(1000);
    }

    void helperKeepsTheOldFile_data();
    void helperKeepsTheOldFile();
    void helperReplacesTheFileWhenAllWasWritten();
    void helperReportsAMissingFolder();
    void fileWithoutWritePermissionIsKept_data();
    void fileWithoutWritePermissionIsKept();
    void writersOnAFullDisk_data();
    void writersOnAFullDisk();
    void saveKeepsPermissionsAndLinks_data();
    void saveKeepsPermissionsAndLinks();
    void killedSaveLeavesWhatTheNextSaveRemoves();
    void nextSaveRemovesWhatNoCopyWrites_data();
    void nextSaveRemovesWhatNoCopyWrites();
    void anotherUsersFileWaitsADay_data();
    void anotherUsersFileWaitsADay();
    void sweepTakesOnlyItsOwnNames_data();
    void sweepTakesOnlyItsOwnNames();
};

void tst_SaveFile::helperKeepsTheOldFile_data()
{
    QTest::addColumn<FailAt>("at");
    QTest::addColumn<qint64>("room");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("cancelled"); // the writing was cancelled before any commit
    QTest::newRow("first write") << FailAt::Write << qint64(0) << 12 << true;
    QTest::newRow("write after 5 bytes") << FailAt::Write << qint64(5) << 12 << true;
    QTest::newRow("second chunk of a big file") << FailAt::Write << qint64(70000) << 200000 << true;
    QTest::newRow("flush, nothing fits") << FailAt::Flush << qint64(0) << 12 << true;
    QTest::newRow("flush after 5 bytes") << FailAt::Flush << qint64(5) << 12 << true;
    QTest::newRow("commit") << FailAt::Commit << qint64(1000) << 12 << false;
}

void tst_SaveFile::helperKeepsTheOldFile()
{
    QFETCH(FailAt, at);
    QFETCH(qint64, room);
    QFETCH(int, size);
    QFETCH(bool, cancelled);
    const QString path = calvorin::test::home() + QStringLiteral("/doc.txt");
    writeBytes(path, "ancien\r\n");
    FullDiskScope disk(at, room);
    const platform::SaveResult result = platform::SaveFile(path, QByteArray(size, 'x'));
    QCOMPARE(result.outcome, platform::SaveOutcome::NotWritten);
    QVERIFY(!result.reason.isEmpty());
    QCOMPARE(fileBytes(path), QByteArray("ancien\r\n"));
    QCOMPARE(disk.cancels, cancelled ? 1 : 0);
    QCOMPARE(filesIn(calvorin::test::home()), QStringList({QStringLiteral("doc.txt")})); // nothing hidden left
}

void tst_SaveFile::helperReplacesTheFileWhenAllWasWritten()
{
    const QString path = calvorin::test::home() + QStringLiteral("/doc.txt");
    writeBytes(path, "ancien\r\n");
    const QByteArray big(300000, 'y');
    {
        FullDiskScope disk(FailAt::Flush, 300000); // just enough room
        QVERIFY(platform::SaveFile(path, big).saved());
        QCOMPARE(disk.cancels, 0);
    }
    QCOMPARE(fileBytes(path), big);
    QVERIFY(platform::SaveFile(path, "neuf").saved()); // the real device
    QCOMPARE(fileBytes(path), QByteArray("neuf"));
}

void tst_SaveFile::helperReportsAMissingFolder()
{
    const QString path = calvorin::test::home() + QStringLiteral("/absent/doc.txt");
    const platform::SaveResult result = platform::SaveFile(path, "x");
    QCOMPARE(result.outcome, platform::SaveOutcome::NotOpened);
    QVERIFY(!QFile::exists(path));
}

void tst_SaveFile::fileWithoutWritePermissionIsKept_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("mode 0444") << 0444;
    QTest::newRow("mode 000") << 0;
}

// A file its owner may not write is not replaced, whoever runs the program
// (the system administrator included, who may write any file): the save is
// refused before anything is written.
void tst_SaveFile::fileWithoutWritePermissionIsKept()
{
    QFETCH(int, mode);
    const QString path = calvorin::test::home() + QStringLiteral("/b.txt");
    writeBytes(path, "ancien b");
    const auto permissions = [](int bits) {
        QFileDevice::Permissions p;
        if (bits & 0400)
            p |= QFileDevice::ReadOwner | QFileDevice::ReadUser;
        if (bits & 0200)
            p |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
        if (bits & 0004)
            p |= QFileDevice::ReadGroup | QFileDevice::ReadOther;
        return p;
    };
    QVERIFY(QFile::setPermissions(path, permissions(mode)));
    const platform::SaveResult result = platform::SaveFile(path, "nouveau b");
    QVERIFY(QFile::setPermissions(path, permissions(0600)));
    QCOMPARE(result.outcome, platform::SaveOutcome::NotOpened);
    QCOMPARE(fileBytes(path), QByteArray("ancien b"));
    QCOMPARE(QDir(calvorin::test::home()).entryList({QStringLiteral("*.txt*")}, QDir::Files | QDir::Hidden),
             QStringList({QStringLiteral("b.txt")}));
}

// Each writer, at each point where a full disk shows: the old file keeps its
// bytes, the failure is told in the writer's own words, and nothing counts as
// saved.
void tst_SaveFile::writersOnAFullDisk_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<FailAt>("at");
    for (const char* writer : {"document", "password file", "store"}) {
        QTest::addRow("%s, first write", writer) << QString::fromLatin1(writer) << FailAt::Write;
        QTest::addRow("%s, flush", writer) << QString::fromLatin1(writer) << FailAt::Flush;
        QTest::addRow("%s, commit", writer) << QString::fromLatin1(writer) << FailAt::Commit;
    }
}

void tst_SaveFile::writersOnAFullDisk()
{
    QFETCH(QString, writer);
    QFETCH(FailAt, at);
    const qint64 room = at == FailAt::Commit ? 1 << 20 : 0;
    // A disk with no room left says so; a failure of the disk itself is an input/output error.
    const bool full = at != FailAt::Commit;

    if (writer == QStringLiteral("document")) {
        const QString path = calvorin::test::home() + QStringLiteral("/doc.txt");
        writeBytes(path, "ancien\r\n");
        EditorWindow& w = EditorWindow::instance();
        {
            ScriptedDialogs boxes;
            boxes.expectOpenFile(path);
            action(w, QStringLiteral("mnuItemOuvrir"))->trigger();
            QVERIFY(boxes.allShown());
        }
        w.TxtFichier->AppendText(QStringLiteral("douze lettres"));
        SharedState::FichierEnregistre = false;
        const int lengthBefore = SharedState::LongueurTexteEditeur;
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("Une erreur d'enregistrement a été rencontrée dans le fichier ")
                         + QDir::toNativeSeparators(path) + QStringLiteral(": ")
                         + (full ? QStringLiteral("Disque plein") : QStringLiteral("Erreur d'entrée/sortie de périphérique")),
                     MsgBox::OK, QStringLiteral("Éditeur"));
        FullDiskScope disk(at, room);
        action(w, QStringLiteral("mnuItemEnregistrer"))->trigger();
        QVERIFY(boxes.allShown());
        QCOMPARE(fileBytes(path), QByteArray("ancien\r\n"));
        QVERIFY(w.TxtFichier->DataChanged());
        QVERIFY(!SharedState::FichierEnregistre);
        QCOMPARE(SharedState::LongueurTexteEditeur, lengthBefore);
        QVERIFY(w.TxtFichier->Text().endsWith(QStringLiteral("douze lettres")));
    } else if (writer == QStringLiteral("password file")) {
        QCOMPARE(AddPassword(QStringLiteral("prof1")).status, PasswordFileResult::Ok);
        const QByteArray before = fileBytes(PasswordFilePath());
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation, QString(), MsgBox::OK, QStringLiteral("Modification du mot de passe"));
        FullDiskScope disk(at, room);
        PasswordChangeDialog& dialog = PasswordChangeDialog::instance();
        control<QLineEdit>(dialog, "MotDePasse(0)")->setText(QStringLiteral("prof1"));
        control<QLineEdit>(dialog, "MotDePasse(1)")->setText(QStringLiteral("prof2"));
        control<QLineEdit>(dialog, "MotDePasse(2)")->setText(QStringLiteral("prof2"));
        dialog.cmdOK_Click();
        QVERIFY(boxes.allShown());
        QVERIFY(boxes.messages().constFirst().startsWith(QStringLiteral("Une erreur a été rencontrée : \r")));
        // The cause, then the file it befell.
        const QString file = QStringLiteral(" : ") + QDir::toNativeSeparators(PasswordFilePath());
        QVERIFY2(boxes.messages().constFirst().endsWith(file), qPrintable(boxes.messages().constFirst()));
        QCOMPARE(boxes.messages().constFirst().endsWith(QStringLiteral("\rDisque plein") + file), full);
        QCOMPARE(fileBytes(PasswordFilePath()), before);
        QVERIFY(PasswordExists(QStringLiteral("prof1")).found);
        QVERIFY(!PasswordExists(QStringLiteral("prof2")).found);
    } else {
        QVERIFY(SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), REG_SZ, QStringLiteral("OFF")));
        const QByteArray before = fileBytes(platform::RegistryFile());
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation,
                     full ? QStringLiteral("La clé de registre de la configuration n'a pas pu être écrite : disque plein.\r"
                                           "Libérez de la place sur le disque, puis recommencez.")
                          : QStringLiteral("La clé de registre de la configuration n'a pas pu être écrite."));
        FullDiskScope disk(at, room);
        QVERIFY(!SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), REG_SZ, QStringLiteral("ON")));
        QVERIFY(boxes.allShown());
        QCOMPARE(fileBytes(platform::RegistryFile()), before);
        platform::ResetRegistry(); // as the next run reads it
        QString son;
        GetRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), son, QStringLiteral("ON"));
        QCOMPARE(son, QStringLiteral("OFF"));
    }
}

void tst_SaveFile::saveKeepsPermissionsAndLinks_data()
{
    QTest::addColumn<int>("mode"); // the old file's, or -1 for a new file
    QTest::addColumn<bool>("throughALink");
    QTest::newRow("new file") << -1 << false;
    QTest::newRow("mode 0640") << 0640 << false;
    QTest::newRow("mode 0604") << 0604 << false;
    QTest::newRow("mode 0755") << 0755 << false;
    QTest::newRow("mode 0640, through a link") << 0640 << true;
}

// The new file takes the old one's permissions (a new file the rights any
// new file gets); a save through a symbolic link replaces the file it leads
// to and leaves the link; nothing is left beside either.
void tst_SaveFile::saveKeepsPermissionsAndLinks()
{
    QFETCH(int, mode);
    QFETCH(bool, throughALink);
    const QString folder = calvorin::test::home() + QStringLiteral("/Travaux");
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/ailleurs")));
    const QString file = folder + (throughALink ? QStringLiteral("/ailleurs/doc.txt") : QStringLiteral("/doc.txt"));
    const QString link = folder + QStringLiteral("/doc.txt");
    if (mode >= 0) {
        writeBytes(file, "ancien");
        QCOMPARE(::chmod(QFile::encodeName(file).constData(), mode_t(mode)), 0);
    }
    if (throughALink)
        QVERIFY(QFile::link(file, link));
    const mode_t mask = ::umask(0);
    ::umask(mask);
    QVERIFY(platform::SaveFile(link, "neuf").saved());
    QCOMPARE(fileBytes(file), QByteArray("neuf"));
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &st), 0);
    QCOMPARE(int(st.st_mode & 07777), mode >= 0 ? mode : int(0666 & ~mask));
    QCOMPARE(QFileInfo(link).isSymLink(), throughALink);
    QCOMPARE(filesIn(folder), QStringList({QStringLiteral("doc.txt")}));
    if (throughALink)
        QCOMPARE(filesIn(folder + QStringLiteral("/ailleurs")), QStringList({QStringLiteral("doc.txt")}));
}

// A copy killed as it saved leaves the old file whole and a hidden file
// beside it, named after the file and that copy; the next save into the
// folder removes it, and leaves the one a living copy is writing.
void tst_SaveFile::killedSaveLeavesWhatTheNextSaveRemoves()
{
    const QString folder = calvorin::test::home() + QStringLiteral("/Fiches");
    QVERIFY(QDir().mkpath(folder));
    const QString sheet = folder + QStringLiteral("/FICHE01 02 2027.TXT");
    writeBytes(sheet, "ancienne fiche");
    QString killedName;
    {
        OtherCopy killed({QStringLiteral("save"), sheet});
        QVERIFY2(killed.waitFor("saving"), qPrintable(killed.errors()));
        const QStringList writing = partialFilesIn(folder);
        QCOMPARE(writing.size(), 1);
        killedName = writing.first();
        killed.killHard();
    }
    QCOMPARE(fileBytes(sheet), QByteArray("ancienne fiche"));
    QCOMPARE(partialFilesIn(folder), QStringList({killedName}));
    QVERIFY2(killedName.startsWith(QStringLiteral(".FICHE01 02 2027.TXT.")), qPrintable(killedName));
    // The machine's mark, or none where the system tells none.
    if (!platform::ThisMachineMark().isEmpty())
        QVERIFY2(killedName.contains(QLatin1Char('@') + platform::ThisMachineMark() + QLatin1Char('.')),
                 qPrintable(killedName));
    else
        QVERIFY2(!killedName.contains(QLatin1Char('@')), qPrintable(killedName));
    QCOMPARE(QFileInfo(folder + QLatin1Char('/') + killedName).size(), qint64(64 * 1024)); // cut where it stopped
    // Another copy saving into the same folder meanwhile.
    OtherCopy saving({QStringLiteral("save"), folder + QStringLiteral("/SOL01 02 2027.TXT")});
    QVERIFY2(saving.waitFor("saving"), qPrintable(saving.errors()));
    QStringList livingNames = partialFilesIn(folder);
    livingNames.removeAll(killedName);
    QCOMPARE(livingNames.size(), 1);
    // A save set aside on purpose stays.
    writeBytes(sheet + QStringLiteral(".unfinished"), "mise de côté");
    QVERIFY(platform::SaveFile(folder + QStringLiteral("/FICHE03 04 2027.TXT"), "nouvelle fiche").saved());
    QCOMPARE(partialFilesIn(folder), livingNames);
    QVERIFY(QFile::exists(sheet + QStringLiteral(".unfinished")));
    QCOMPARE(fileBytes(folder + QStringLiteral("/FICHE03 04 2027.TXT")), QByteArray("nouvelle fiche"));
    QCOMPARE(fileBytes(sheet), QByteArray("ancienne fiche"));
}

void tst_SaveFile::nextSaveRemovesWhatNoCopyWrites_data()
{
    // "here", "gone" (here, its process ended), "elsewhere", "unmarked" (no
    // machine's mark), "unnumbered" (a name of no form the program writes)
    QTest::addColumn<QString>("writer");
    QTest::addColumn<qint64>("quietSeconds");
    QTest::addColumn<bool>("locked"); // a copy holds its lock
    QTest::addColumn<bool>("removed");
    const qint64 minutes2 = 2 * 60;
    const qint64 hours2 = 2 * 60 * 60;
    const qint64 days2 = 2 * 24 * 60 * 60;
    QTest::newRow("here, process gone, just written") << "gone" << qint64(0) << false << true;
    QTest::newRow("here, process gone, locked") << "gone" << qint64(0) << true << false;
    QTest::newRow("here, process runs, locked, two days quiet") << "here" << days2 << true << false;
    QTest::newRow("here, process runs, not locked, just written") << "here" << qint64(0) << false << false;
    QTest::newRow("here, process runs, not locked, two minutes quiet") << "here" << minutes2 << false << true;
    QTest::newRow("another machine, two minutes quiet") << "elsewhere" << minutes2 << false << false;
    QTest::newRow("another machine, two hours quiet") << "elsewhere" << hours2 << false << false;
    QTest::newRow("another machine, two days quiet") << "elsewhere" << days2 << false << true;
    QTest::newRow("another machine, two days quiet, locked") << "elsewhere" << days2 << true << false;
    QTest::newRow("no machine's mark, two minutes quiet") << "unmarked" << minutes2 << false << false;
    QTest::newRow("no machine's mark, two days quiet") << "unmarked" << days2 << false << true;
    QTest::newRow("no process either, two days quiet") << "unnumbered" << days2 << false << false;
    QTest::newRow("a save set aside") << "aside" << days2 << false << false;
    QTest::newRow("not hidden") << "shown" << days2 << false << false;
}

// Which file another copy left the next save removes: a file is left alone
// while a copy holds its lock, or while its process runs on this machine and
// it changed within the minute; one another machine may be writing (its
// lock may not reach here) waits a day unchanged.
void tst_SaveFile::nextSaveRemovesWhatNoCopyWrites()
{
    QFETCH(QString, writer);
    QFETCH(qint64, quietSeconds);
    QFETCH(bool, locked);
    QFETCH(bool, removed);
    const QString mine = platform::ThisMachineMark();
    if (mine.isEmpty() && (writer == QStringLiteral("here") || writer == QStringLiteral("gone")))
        QSKIP("the system tells no mark of this machine");
    QString other = mine.isEmpty() ? QStringLiteral("0badcafe") : mine;
    other[0] = other[0] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    const QString running = QString::number(QCoreApplication::applicationPid());
    const QString ended = QString::number(calvorin::test::goneProcess());
    const QString marked = QStringLiteral(".doc.txt.%1@%2.123456.partiel");
    const QMap<QString, QString> names{
        {QStringLiteral("here"), marked.arg(running, mine)},
        {QStringLiteral("gone"), marked.arg(ended, mine)},
        {QStringLiteral("elsewhere"), marked.arg(running, other)},
        {QStringLiteral("unmarked"), QStringLiteral(".doc.txt.%1.123456.partiel").arg(ended)},
        {QStringLiteral("unnumbered"), QStringLiteral(".doc.txt.123456.partiel")},
        {QStringLiteral("aside"), QStringLiteral("doc.txt.unfinished")},
        {QStringLiteral("shown"), QStringLiteral("doc.txt.123456.partiel")},
    };
    QVERIFY(names.contains(writer));
    const QString name = names.value(writer);
    const QString folder = calvorin::test::home() + QStringLiteral("/Fiches");
    QVERIFY(QDir().mkpath(folder));
    const QString left = folder + QLatin1Char('/') + name;
    writeBytes(left, "commencé");
    {
        QFile f(left);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-quietSeconds), QFileDevice::FileModificationTime));
    }
    // The writer's lock, on a file description of its own.
    const int lock = ::open(QFile::encodeName(left).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(lock >= 0);
    if (locked)
        QCOMPARE(::flock(lock, LOCK_EX | LOCK_NB), 0);
    const bool saved = platform::SaveFile(folder + QStringLiteral("/doc.txt"), "neuf").saved();
    ::close(lock);
    QVERIFY(saved);
    QCOMPARE(!QFile::exists(left), removed);
    QCOMPARE(fileBytes(folder + QStringLiteral("/doc.txt")), QByteArray("neuf"));
}

void tst_SaveFile::anotherUsersFileWaitsADay_data()
{
    QTest::addColumn<qint64>("quietSeconds");
    QTest::addColumn<bool>("removed");
    QTest::newRow("two minutes quiet") << qint64(2 * 60) << false;
    QTest::newRow("two days quiet") << qint64(2 * 24 * 60 * 60) << true;
}

namespace {

// A user of his own sweeping the folder a test names of what copies left:
// tells how many files went.
void sweepAsAUserOfItsOwn(const calvorin::test::Copy& copy)
{
    copy.tell(QByteArray::number(platform::RemoveLeftPartialFiles(copy.text("folder"))));
}
CALVORIN_COPY_ACT(sweepAsAUserOfItsOwn);

} // namespace

// A file of this machine that another user's copy left, which this user may
// not open (its lock cannot be looked at), goes only once a day unchanged,
// even when its process number runs nowhere here.
void tst_SaveFile::anotherUsersFileWaitsADay()
{
    QFETCH(qint64, quietSeconds);
    QFETCH(bool, removed);
    if (::geteuid() != 0)
        QSKIP("another user's file needs the right to act as another user (run the tests as root)");
    const QString mine = platform::ThisMachineMark();
    if (mine.isEmpty())
        QSKIP("the system tells no mark of this machine");
    const QString folder = calvorin::test::home() + QStringLiteral("/Fiches");
    QVERIFY(QDir().mkpath(folder));
    // The other user may go through the run's folder, and write in the sheets folder.
    const QByteArray home = QFile::encodeName(calvorin::test::home());
    struct stat homeMode {};
    QCOMPARE(::stat(home.constData(), &homeMode), 0);
    QCOMPARE(::chmod(home.constData(), (homeMode.st_mode & 07777) | 0011), 0);
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    const QString left = folder + QStringLiteral("/.doc.txt.%1@%2.123456.partiel").arg(calvorin::test::goneProcess()).arg(mine);
    writeBytes(left, "commencé");
    QCOMPARE(::chmod(QFile::encodeName(left).constData(), 0600), 0);
    {
        QFile f(left);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-quietSeconds), QFileDevice::FileModificationTime));
    }
    // This user's copy looks at the folder as a user of its own.
    const QByteArray count = calvorin::test::runAs(65534, 65534, {}, "sweepAsAUserOfItsOwn", {{"folder", folder}});
    ::chmod(home.constData(), homeMode.st_mode & 07777);
    QCOMPARE(count, QByteArray(removed ? "1" : "0"));
    QCOMPARE(!QFile::exists(left), removed);
}

void tst_SaveFile::sweepTakesOnlyItsOwnNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("quietSeconds");
    QTest::addColumn<bool>("removed");
    const qint64 day = 24 * 60 * 60;
    QTest::newRow("a teacher's exam, two days quiet") << ".examen.2024.partiel" << 2 * day << false;
    QTest::newRow("a teacher's lesson, three days quiet") << ".maths.1.partiel" << 3 * day << false;
    QTest::newRow("no process told, a year quiet") << ".doc.txt.123456.partiel" << 365 * day << false;
    QTest::newRow("five digits, a year quiet") << ".doc.txt.4242.12345.partiel" << 365 * day << false;
    QTest::newRow("seven digits, a year quiet") << ".doc.txt.4242.1234567.partiel" << 365 * day << false;
    QTest::newRow("a process number from 0, a year quiet") << ".doc.txt.042.123456.partiel" << 365 * day << false;
    QTest::newRow("five digits after a mark, a year quiet") << ".doc.txt.4242@0badcafe.12345.partiel" << 365 * day
                                                             << false;
    QTest::newRow("a mark in capitals, a year quiet") << ".doc.txt.4242@0BADCAFE.123456.partiel" << 365 * day << false;
    QTest::newRow("a mark of seven digits, a year quiet") << ".doc.txt.4242@badcafe.123456.partiel" << 365 * day
                                                           << false;
    QTest::newRow("no name before the number, a year quiet") << ".4242@0badcafe.123456.partiel" << 365 * day << false;
    QTest::newRow("no number at all, a year quiet") << ".notes.partiel" << 365 * day << false;
    QTest::newRow("a word ending in partiel, a year quiet") << ".doc.txt.4242.123456.examenpartiel" << 365 * day
                                                             << false;
    // What earlier versions' prints to a PDF file left: the process, then a
    // number as it came (up to six digits, no zero before it).
    QTest::newRow("an earlier print, five digits, two days quiet") << ".Graphe.pdf.4242.58213.partiel" << 2 * day
                                                                    << true;
    QTest::newRow("an earlier print, one digit, a year quiet") << ".Éditeur.pdf.4242.7.partiel" << 365 * day << true;
    QTest::newRow("an earlier print, the number 0, two days quiet") << ".Calculatrice (2).pdf.4242.0.partiel"
                                                                     << 2 * day << true;
    QTest::newRow("an earlier print named in capitals, two days quiet") << ".COPIE.PDF.31337.4096.partiel"
                                                                         << 2 * day << true;
    QTest::newRow("an earlier print, six digits, two days quiet") << ".Graphe.pdf.4242.582130.partiel" << 2 * day
                                                                   << true;
    QTest::newRow("an earlier print, an hour quiet") << ".Graphe.pdf.4242.58213.partiel" << qint64(60 * 60) << false;
    QTest::newRow("a print's name, a zero before five digits, a year quiet") << ".Graphe.pdf.4242.05821.partiel"
                                                                               << 365 * day << false;
    QTest::newRow("a print's name, seven digits, a year quiet") << ".Graphe.pdf.4242.1234567.partiel" << 365 * day
                                                                 << false;
    QTest::newRow("a print's name, no process, a year quiet") << ".Graphe.pdf.58213.partiel" << 365 * day << false;
    QTest::newRow("a print's name, no number, a year quiet") << ".Graphe.pdf.4242.partiel" << 365 * day << false;
    QTest::newRow("a print's name without its ending, a year quiet") << ".Graphe.pdf.4242.58213" << 365 * day
                                                                      << false;
}

// The sweep of left hidden files removes names of the forms saves and
// prints write (and earlier versions' prints wrote), and no other: a hidden
// file of the user's own (a French teacher may well name one
// ".examen.2024.partiel") stays, however old, while what a killed copy left
// beside it goes.
void tst_SaveFile::sweepTakesOnlyItsOwnNames()
{
    QFETCH(QString, name);
    QFETCH(qint64, quietSeconds);
    QFETCH(bool, removed);
    const QString folder = calvorin::test::home() + QStringLiteral("/Travaux");
    QVERIFY(QDir().mkpath(folder));
    const auto leave = [&folder](const QString& left, qint64 quiet) {
        const QString path = folder + QLatin1Char('/') + left;
        writeBytes(path, "à garder");
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-quiet), QFileDevice::FileModificationTime));
    };
    leave(name, quietSeconds);
    // What a killed copy of this machine left: its process is gone. Where the
    // system tells no mark, the name without one, past its day.
    const QString mine = platform::ThisMachineMark();
    const QString killed = mine.isEmpty()
        ? QStringLiteral(".doc.txt.%1.654321.partiel").arg(calvorin::test::goneProcess())
        : QStringLiteral(".doc.txt.%1@%2.654321.partiel").arg(calvorin::test::goneProcess()).arg(mine);
    leave(killed, mine.isEmpty() ? 2 * 24 * 60 * 60 : 0);
    QVERIFY(platform::SaveFile(folder + QStringLiteral("/doc.txt"), "neuf").saved());
    if (removed) {
        QCOMPARE(filesIn(folder), QStringList({QStringLiteral("doc.txt")}));
    } else {
        QCOMPARE(filesIn(folder), QStringList({name, QStringLiteral("doc.txt")}));
        QCOMPARE(fileBytes(folder + QLatin1Char('/') + name), QByteArray("à garder"));
    }
    QCOMPARE(fileBytes(folder + QStringLiteral("/doc.txt")), QByteArray("neuf"));
}

CALVORIN_TEST_MAIN(tst_SaveFile)
#include "tst_save_file.moc"
