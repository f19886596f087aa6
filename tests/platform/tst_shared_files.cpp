// The lock that guards files two copies may change at once, and the reader
// that takes a file's bytes without allocating its limit.
#include "support/harness.h"

#include "platform/shared_files.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

class tst_SharedFiles : public QObject {
    Q_OBJECT
private slots:
    void readsWhatTheFileHolds_data();
    void readsWhatTheFileHolds();
    void readsAPipeUpToItsLimit();
    void secondHolderWaitsThenGivesUp();
    void lockOfAGoneCopyIsTakenOver();
    void lockOfAnotherMachine_data();
    void lockOfAnotherMachine();
    void lockOfAKilledCopy_data();
    void lockOfAKilledCopy();
};

void tst_SharedFiles::readsWhatTheFileHolds_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("tooLarge");
    QTest::newRow("empty file") << 0 << 100 << false;
    QTest::newRow("small file under a large limit") << 10 << 16 * 1024 * 1024 << false;
    QTest::newRow("exactly the limit") << 100 << 100 << false;
    QTest::newRow("one byte past the limit") << 101 << 100 << true;
    QTest::newRow("several chunks") << 300000 << 1000000 << false;
}

void tst_SharedFiles::readsWhatTheFileHolds()
{
    QFETCH(int, size);
    QFETCH(int, limit);
    QFETCH(bool, tooLarge);
    QTemporaryDir dir;
    QFile file(dir.filePath("f"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QByteArray content(size, '\0');
    for (int i = 0; i < size; ++i)
        content[i] = char('a' + i % 26);
    file.write(content);
    file.close();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes;
    const platform::BoundedRead outcome = platform::ReadAtMost(file, limit, bytes);
    QCOMPARE(outcome, tooLarge ? platform::BoundedRead::TooLarge : platform::BoundedRead::Read);
    if (!tooLarge) {
        QCOMPARE(bytes, content);
        // the buffer follows the file, not the limit
        QVERIFY2(bytes.capacity() <= size + 64 * 1024 + 1, qPrintable(QString::number(bytes.capacity())));
    }
}

void tst_SharedFiles::readsAPipeUpToItsLimit()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("pipe");
    QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    QProcess writer;
    writer.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("head -c 200000 /dev/zero > '%1'").arg(path)});
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes;
    QCOMPARE(platform::ReadAtMost(file, 150000, bytes), platform::BoundedRead::TooLarge);
    file.close();
    writer.kill();
    writer.waitForFinished();
}

void tst_SharedFiles::secondHolderWaitsThenGivesUp()
{
    QTemporaryDir dir;
    platform::SharedFileLock first(dir.filePath(".lock"));
    QVERIFY(first.lock(0));
    platform::SharedFileLock second(dir.filePath(".lock"));
    QVERIFY(!second.lock(200));
    QVERIFY(second.heldByAnotherCopy());
    first.unlock();
    QVERIFY(second.lock(200));
}

void tst_SharedFiles::lockOfAGoneCopyIsTakenOver()
{
    // A copy killed while holding the lock leaves its file behind: its
    // process is gone, so the next copy takes the lock over at once.
    QTemporaryDir dir;
    QProcess gone;
    gone.start(QStringLiteral("true"));
    QVERIFY(gone.waitForStarted());
    const qint64 deadPid = gone.processId();
    QVERIFY(gone.waitForFinished());
    QFile stale(dir.filePath(".lock"));
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write(QByteArray::number(deadPid) + '\n' + QCoreApplication::applicationName().toUtf8() + '\n'
                + QSysInfo::machineHostName().toUtf8() + '\n');
    stale.close();
    platform::SharedFileLock next(dir.filePath(".lock"));
    QVERIFY(next.lock(500));
}

void tst_SharedFiles::lockOfAnotherMachine_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<int>("ageSeconds");
    QTest::addColumn<bool>("takenOver");
    const QByteArray elsewhere("4242\ncalvorin\nposte-du-professeur\n");
    QTest::newRow("made just now: its copy may be saving") << elsewhere << 0 << false;
    QTest::newRow("made 50 s ago: its copy may be saving") << elsewhere << 50 << false;
    QTest::newRow("made 2 min ago: its copy is gone") << elsewhere << 120 << true;
    // An empty file names no machine: the system's lock on it, free, says
    // that no copy holds it.
    QTest::newRow("left empty as it was made, just now") << QByteArray() << 0 << true;
    QTest::newRow("cut short as it was written, just now") << QByteArray("4242\ncalv") << 0 << true;
    QTest::newRow("cut short as it was made, 2 min ago") << QByteArray() << 120 << true;
}

void tst_SharedFiles::lockOfAnotherMachine()
{
    // Another machine sharing the folder cannot be asked whether its copy
    // still runs: its lock is judged by its age on the folder's own disk.
    QFETCH(QByteArray, contents);
    QFETCH(int, ageSeconds);
    QFETCH(bool, takenOver);
    QTemporaryDir dir;
    QFile held(dir.filePath(".lock"));
    QVERIFY(held.open(QIODevice::WriteOnly));
    held.write(contents);
    QVERIFY(held.flush());
    QVERIFY(held.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime));
    held.close();
    platform::SharedFileLock lock(dir.filePath(".lock"));
    QCOMPARE(lock.lock(300), takenOver);
    QCOMPARE(lock.heldByAnotherCopy(), !takenOver);
    // Whatever was decided, nothing is left beside the lock.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral(".lock")});
}

void tst_SharedFiles::lockOfAKilledCopy_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::newRow("killed as it made the file: empty") << QByteArray();
    QTest::newRow("killed as it wrote its name: cut short") << QByteArray("31");
    QTest::newRow("killed while holding it: named whole, its number now a live process's")
        << QByteArray::number(QCoreApplication::applicationPid()) + "\ncalvorin\n" + QSysInfo::machineHostName().toUtf8()
               + '\n';
}

void tst_SharedFiles::lockOfAKilledCopy()
{
    // Whatever the lock file holds, its system lock tells whether a copy on
    // this machine holds it: while the holder runs no other copy takes it,
    // and once the holder is killed the next copy takes it at once.
    QFETCH(QByteArray, contents);
    QTemporaryDir dir;
    const QString path = dir.filePath(".lock");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
    file.close();
    QProcess holder;
    holder.start(QStringLiteral("sh"),
                 {QStringLiteral("-c"), QStringLiteral("exec 9<>\"$0\"; flock -x 9 && echo held && exec sleep 300"), path});
    QVERIFY(holder.waitForReadyRead(10000));
    QCOMPARE(holder.readLine().trimmed(), QByteArray("held"));
    platform::SharedFileLock waiting(path);
    QVERIFY(!waiting.lock(0));
    QVERIFY(waiting.heldByAnotherCopy());
    holder.kill();
    QVERIFY(holder.waitForFinished());
    QVERIFY(QFile::exists(path)); // left behind by the killed copy
    platform::SharedFileLock next(path);
    QVERIFY(next.lock(0));
    QVERIFY(next.isLocked());
    // The file names its new holder, for the others.
    QFile named(path);
    QVERIFY(named.open(QIODevice::ReadOnly));
    QCOMPARE(named.readLine().trimmed(), QByteArray::number(QCoreApplication::applicationPid()));
    next.unlock();
    QVERIFY(!QFile::exists(path));
}

CALVORIN_TEST_MAIN(tst_SharedFiles)
#include "tst_shared_files.moc"
