// Saving on a full disk: the platform's save helper and every writer that
// goes through it (the editor's document, "passe", the settings store) keep
// the old file whole and say that the save failed.
#include "support/harness.h"

#include "editor/editor_text_box.h"
#include "editor/editor_window.h"
#include "platform/registry.h"
#include "platform/save_file.h"
#include "shell/password_dialogs.h"
#include "shell/password_file.h"
#include "shell/logic/password_hash.h"
#include "core/shared_state.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>

using calvorin::test::fileBytes;

namespace {

enum class FailAt { Nothing, Write, Flush, Commit };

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
    void setOfFilesIsReplacedTogether_data();
    void setOfFilesIsReplacedTogether();
    void fileWithoutWritePermissionIsKept_data();
    void fileWithoutWritePermissionIsKept();
    void writersOnAFullDisk_data();
    void writersOnAFullDisk();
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

void tst_SaveFile::setOfFilesIsReplacedTogether_data()
{
    QTest::addColumn<QString>("failing");   // the file whose disk is full ("" none)
    QTest::addColumn<bool>("secondFolderMissing");
    QTest::addColumn<bool>("saved");
    QTest::newRow("both written") << QString() << false << true;
    QTest::newRow("second full at its write") << QStringLiteral("b.txt") << false << false;
    QTest::newRow("first full at its write") << QStringLiteral("a.txt") << false << false;
    QTest::newRow("second's folder missing") << QString() << true << false;
}

// A set of files is replaced only once every file was written: a failure on
// any of them leaves all the old files whole.
void tst_SaveFile::setOfFilesIsReplacedTogether()
{
    QFETCH(QString, failing);
    QFETCH(bool, secondFolderMissing);
    QFETCH(bool, saved);
    const QString a = calvorin::test::home() + QStringLiteral("/a.txt");
    const QString b = calvorin::test::home() + (secondFolderMissing ? QStringLiteral("/absent/b.txt")
                                                                    : QStringLiteral("/b.txt"));
    writeBytes(a, "ancien a");
    if (!secondFolderMissing)
        writeBytes(b, "ancien b");
    int cancels = 0;
    const platform::SaveDeviceFactory previous = platform::setSaveDeviceFactory(
        [&](const QString& path) -> std::unique_ptr<platform::SaveDevice> {
            const bool full = !failing.isEmpty() && path.endsWith(failing);
            return std::make_unique<FullDisk>(path, full ? FailAt::Write : FailAt::Nothing, full ? 2 : 1 << 20,
                                              cancels);
        });
    const platform::SaveResult result = platform::SaveFiles({{a, "nouveau a"}, {b, "nouveau b"}});
    platform::setSaveDeviceFactory(previous);
    QCOMPARE(result.saved(), saved);
    QCOMPARE(fileBytes(a), saved ? QByteArray("nouveau a") : QByteArray("ancien a"));
    if (!secondFolderMissing)
        QCOMPARE(fileBytes(b), saved ? QByteArray("nouveau b") : QByteArray("ancien b"));
}

void tst_SaveFile::fileWithoutWritePermissionIsKept_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("inASet"); // the second of two files saved together, as a sheet's solutions
    QTest::newRow("mode 0444") << 0444 << false;
    QTest::newRow("mode 000") << 0 << false;
    QTest::newRow("mode 0444, second of a set") << 0444 << true;
    QTest::newRow("mode 000, second of a set") << 0 << true;
}

// A file its owner may not write is not replaced, whoever runs the program
// (the system administrator included, who may write any file): the save is
// refused before anything is written, and a set of files keeps all its old files.
void tst_SaveFile::fileWithoutWritePermissionIsKept()
{
    QFETCH(int, mode);
    QFETCH(bool, inASet);
    const QString a = calvorin::test::home() + QStringLiteral("/a.txt");
    const QString b = calvorin::test::home() + QStringLiteral("/b.txt");
    writeBytes(a, "ancien a");
    writeBytes(b, "ancien b");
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
    QVERIFY(QFile::setPermissions(b, permissions(mode)));
    const platform::SaveResult result = inASet ? platform::SaveFiles({{a, "nouveau a"}, {b, "nouveau b"}})
                                               : platform::SaveFile(b, "nouveau b");
    QVERIFY(QFile::setPermissions(b, permissions(0600)));
    QCOMPARE(result.outcome, platform::SaveOutcome::NotOpened);
    QCOMPARE(fileBytes(a), QByteArray("ancien a"));
    QCOMPARE(fileBytes(b), QByteArray("ancien b"));
    QCOMPARE(QDir(calvorin::test::home()).entryList({QStringLiteral("*.txt*")}, QDir::Files),
             QStringList({QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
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
                     QStringLiteral("Une erreur d'enregistrement a été rencontrée: ")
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
        QCOMPARE(boxes.messages().constFirst().endsWith(QStringLiteral("\rDisque plein")), full);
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

CALVORIN_TEST_MAIN(tst_SaveFile)
#include "tst_save_file.moc"
