// The window-test harness itself: a run leaves nothing behind in the
// temporary folder, whatever its tests wrote in their home. A copy of the
// test program acting as another user starts afresh, with none of the
// test's threads or the locks they hold; one that hangs is killed with what
// it started, and one whose test is gone dies with it.
#include "support/harness.h"
#include "support/other_user.h"

#include "core/shared_state.h"
#include "platform/registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <cerrno>
#include <future>
#include <mutex>
#include <signal.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

class tst_Harness : public QObject {
    Q_OBJECT
private slots:
    void init() { calvorin::test::freshProgram(); }

    void testWritesInItsHome();
    void homeIsGoneAfterTheRun();
    void copyStartsAfresh_data();
    void copyStartsAfresh();
    void copysFailureIsTold();
    void questionAskedUntilAnsweredComesBack();
    void hangingCopyIsKilledWithWhatItStarted();
    void copyDiesWithItsTest_data();
    void copyDiesWithItsTest();
};

namespace {

// Held by a thread of the test's process while it starts a copy, as the
// allocator's lock or one of Qt's may be at that moment in any run.
std::mutex g_heldByTheTest;

// Tells whether the lock the test holds is free here, and who this copy
// runs as; then, after its pause, what the test wrote meanwhile. A copy
// forked from the test and going on in its code would find the lock held
// by a thread it does not have, and wait for it for ever.
void tellWhatTheCopyFinds(const calvorin::test::Copy& copy)
{
    const bool free = g_heldByTheTest.try_lock();
    if (free)
        g_heldByTheTest.unlock();
    copy.tell((free ? "lock free, user " : "lock held, user ") + QByteArray::number(::geteuid()));
    copy.pause();
    copy.tell(", " + calvorin::test::fileBytes(copy.text("note")));
}
CALVORIN_COPY_ACT(tellWhatTheCopyFinds);

void failAComparison(const calvorin::test::Copy& copy)
{
    QCOMPARE(copy.text("found"), QStringLiteral("attendu"));
}
CALVORIN_COPY_ACT(failAComparison);

// Asks for a name until one is given, as the first run asks for the user's,
// in a test that scripted no box; then tells how many times it asked, and
// checks the name against the one the test meant to type.
void askUntilAnswered(const calvorin::test::Copy& copy)
{
    int asked = 0;
    QString name;
    while (name.isEmpty() && asked < 1000) {
        ++asked;
        name = InputBox(QStringLiteral("Entrez votre nom:"), QString(), QStringLiteral("Nom de l'utilisateur"));
    }
    copy.tell(QByteArray::number(asked));
    QCOMPARE(name, copy.text("meant"));
}
CALVORIN_COPY_ACT(askUntilAnswered);

// Tells its process number (and, asked, that of a process it starts, in
// its group), writes it where it is asked, pauses, and then never ends.
void hangForEver(const calvorin::test::Copy& copy)
{
    QByteArray numbers = QByteArray::number(::getpid());
    if (copy.flag("withAChild")) {
        const pid_t child = ::fork();
        if (child == 0) {
            for (;;)
                ::pause();
        }
        numbers += ' ' + QByteArray::number(child);
    }
    copy.tell(numbers);
    const QString report = copy.text("report");
    if (!report.isEmpty()) {
        QFile file(report + QStringLiteral(".part"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(numbers);
        file.close();
        QVERIFY(QFile::rename(file.fileName(), report));
    }
    if (copy.flag("pauses"))
        copy.pause();
    for (;;)
        ::pause();
}
CALVORIN_COPY_ACT(hangForEver);

// Starts a copy of its own that hangs (as another user when asked), then
// pauses: the test kills this one there.
void startAHangingCopy(const calvorin::test::Copy& copy)
{
    const calvorin::test::CopyUser another{65534, 65534, {}};
    calvorin::test::CopyProcess hanging(copy.flag("asAnotherUser") ? &another : nullptr, "hangForEver",
                                        {{"report", copy.text("report")}});
    QVERIFY(hanging.process() > 0);
    copy.pause();
}
CALVORIN_COPY_ACT(startAHangingCopy);

// Whether a process has ended: it is no more, or only its exit status is
// left for its parent to take.
bool processEnded(pid_t process)
{
    if (::kill(process, 0) != 0)
        return errno == ESRCH;
    QFile status(QStringLiteral("/proc/%1/stat").arg(process));
    if (!status.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = status.readAll();
    // "pid (name) state ...": the state follows the name's last parenthesis.
    return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
}

} // namespace

// What a test may leave in its home: the settings store, a work folder with a
// file in it, a folder its owner may neither read nor write; and what Qt's
// file dialog keeps of its state, which goes under CALVORIN_HOME as the
// program's own files do, not in the configuration folder.
// When asked, it tells where its home was.
void tst_Harness::testWritesInItsHome()
{
    const QString home = calvorin::test::home();
    QVERIFY(QFileInfo(home).isDir());
    {
        QFileDialog dialog(nullptr, QString(), home);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.show();
    } // its state is written as it goes
    QVERIFY(QFileInfo::exists(home + QStringLiteral("/QtProject.conf")));
    QVERIFY(!QFileInfo::exists(calvorin::test::userConfigFolder() + QStringLiteral("/QtProject.conf")));
    QVERIFY(SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), REG_SZ, QStringLiteral("OFF")));
    QVERIFY(QDir(home).mkpath(QStringLiteral("Travaux/CM1")));
    QFile work(home + QStringLiteral("/Travaux/CM1/devoir.txt"));
    QVERIFY(work.open(QIODevice::WriteOnly));
    work.write("2 + 2 = 4\r\n");
    work.close();
    QVERIFY(QFile::setPermissions(work.fileName(), QFileDevice::ReadOwner));
    QVERIFY(QFile::setPermissions(home + QStringLiteral("/Travaux/CM1"), QFileDevice::Permissions()));
    const QString report = qEnvironmentVariable("CALVORIN_HARNESS_REPORT");
    if (!report.isEmpty()) {
        QFile where(report);
        QVERIFY(where.open(QIODevice::WriteOnly));
        where.write(home.toUtf8());
    }
}

// The harness run as a program of its own, its temporary folder watched: the
// home it made there is gone once the run ends.
void tst_Harness::homeIsGoneAfterTheRun()
{
    QTemporaryDir temporary;
    QTemporaryDir reports;
    QVERIFY(temporary.isValid() && reports.isValid());
    const QString report = reports.filePath(QStringLiteral("home.txt"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temporary.path());
    environment.insert(QStringLiteral("CALVORIN_HARNESS_REPORT"), report);
    // Qt's own runtime folder, made in the temporary folder when none is set,
    // is not the run's: it goes elsewhere.
    QVERIFY(QDir(reports.path()).mkdir(QStringLiteral("runtime")));
    QFile::setPermissions(reports.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), reports.filePath(QStringLiteral("runtime")));
    environment.remove(QStringLiteral("CALVORIN_HOME"));
    // The user's own folders, where Qt would write without the harness: left
    // as they were.
    QTemporaryDir user;
    QVERIFY(user.isValid());
    environment.insert(QStringLiteral("HOME"), user.path());
    for (const QString& folder : {QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("XDG_DATA_HOME"),
                                  QStringLiteral("XDG_CACHE_HOME"), QStringLiteral("XDG_STATE_HOME")})
        environment.remove(folder);
    QProcess run;
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("testWritesInItsHome")});
    QVERIFY(run.waitForFinished(120000));
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.exitCode(), 0);
    // The run made its home in the folder watched, and wrote there.
    QFile where(report);
    QVERIFY(where.open(QIODevice::ReadOnly));
    const QString home = QString::fromUtf8(where.readAll());
    QVERIFY2(QFileInfo(home).absolutePath() == QFileInfo(temporary.path()).absoluteFilePath()
                 || QFileInfo(QFileInfo(home).absolutePath()).canonicalFilePath()
                        == QFileInfo(temporary.path()).canonicalFilePath(),
             qPrintable(home));
    // Nothing of it is left, and nothing was written in the user's folders.
    QVERIFY(!QFileInfo::exists(home));
    QCOMPARE(QDir(user.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), QStringList());
    QCOMPARE(QDir(temporary.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             QStringList());
}

void tst_Harness::copyStartsAfresh_data()
{
    QTest::addColumn<bool>("asAnotherUser");
    QTest::newRow("as this user") << false;
    QTest::newRow("as another user") << true;
}

// A copy runs its act in a process started afresh: the lock a thread of the
// test holds meanwhile is free there, it runs as the user asked, and at its
// pause the test's own step runs before it goes on. The run's folder is
// left as it was.
void tst_Harness::copyStartsAfresh()
{
    QFETCH(bool, asAnotherUser);
    if (asAnotherUser && ::geteuid() != 0)
        QSKIP("acting as another user needs the right to (run the tests as root)");
    const QString home = calvorin::test::home();
    const QString note = home + QStringLiteral("/mot");
    // The other user goes through the run's folder to the note.
    const QFileDevice::Permissions homeWas = QFileInfo(home).permissions();
    const auto homeBack = qScopeGuard([&] { QFile::setPermissions(home, homeWas); });
    QVERIFY(QFile::setPermissions(home, homeWas | QFileDevice::ExeOther));
    std::promise<void> held;
    std::promise<void> release;
    std::thread holder([&held, released = release.get_future()] {
        const std::lock_guard<std::mutex> lock(g_heldByTheTest);
        held.set_value();
        released.wait();
    });
    const auto letGo = qScopeGuard([&] {
        release.set_value();
        holder.join();
    });
    held.get_future().wait();
    const auto writeNote = [&note] {
        QFile file(note);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("écrit entre-temps");
        file.close();
        QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadOther));
    };
    const uid_t user = asAnotherUser ? 65534 : ::geteuid();
    const QByteArray told = asAnotherUser
                              ? calvorin::test::runAs(user, user, {}, "tellWhatTheCopyFinds", {{"note", note}}, writeNote)
                              : calvorin::test::runInCopy("tellWhatTheCopyFinds", {{"note", note}}, writeNote);
    QCOMPARE(QString::fromUtf8(told),
             QStringLiteral("lock free, user %1, écrit entre-temps").arg(user));
    QCOMPARE(calvorin::test::fileBytes(note), QByteArray("écrit entre-temps"));
}

// A copy whose act fails ends so, with its lines: what was compared, where.
void tst_Harness::copysFailureIsTold()
{
    calvorin::test::CopyProcess copy(nullptr, "failAComparison", {{"found", "autre"}});
    const calvorin::test::CopyEnd end = copy.waitForEnd();
    QCOMPARE(end.way, calvorin::test::CopyEnd::Ended);
    QCOMPARE(end.code, 1);
    QVERIFY2(end.output.contains("\"autre\"") && end.output.contains("\"attendu\"")
                 && end.output.contains("tst_harness.cpp"),
             end.output.constData());
}

// A program that asks again and again until it is answered comes back to its
// test when no test scripted the box: the test fails on that box, alone, and
// goes on (the rows after it run), rather than the run being stopped.
void tst_Harness::questionAskedUntilAnsweredComesBack()
{
    calvorin::test::CopyProcess copy(nullptr, "askUntilAnswered", {{"meant", "Paul"}});
    const calvorin::test::CopyEnd end = copy.waitForEnd();
    QCOMPARE(end.way, calvorin::test::CopyEnd::Ended);
    QCOMPARE(end.code, 1); // the act failed, and it alone
    QVERIFY2(end.output.contains("unexpected input: «Entrez votre nom:»"), end.output.constData());
    QVERIFY2(!end.output.contains("QFATAL"), end.output.constData());
    // Answered with a text at the first asking; the act then failed on its
    // own check too.
    QCOMPARE(end.told, QByteArray("1"));
    QVERIFY2(end.output.contains("\"Paul\""), end.output.constData());
}

// A copy that does not end in its time is killed, with the process it
// started, and none is left running.
void tst_Harness::hangingCopyIsKilledWithWhatItStarted()
{
    calvorin::test::CopyProcess copy(nullptr, "hangForEver", {{"withAChild", true}, {"pauses", true}});
    const pid_t started = copy.process();
    QVERIFY(started > 0);
    // Started and hanging: its time is up soon.
    const calvorin::test::CopyEnd end = copy.waitForEnd([&copy] { copy.endsWithin(100); });
    QCOMPARE(end.way, calvorin::test::CopyEnd::NotInTime);
    const QList<QByteArray> numbers = end.told.split(' ');
    QCOMPARE(numbers.size(), 2);
    QCOMPARE(numbers.first().toInt(), started);
    const pid_t child = numbers.last().toInt();
    QVERIFY(child > 0);
    const auto noOrphan = qScopeGuard([child] { ::kill(child, SIGKILL); });
    QVERIFY(processEnded(started));
    QTRY_VERIFY(processEnded(child));
}

void tst_Harness::copyDiesWithItsTest_data()
{
    QTest::addColumn<bool>("asAnotherUser");
    QTest::newRow("as this user") << false;
    QTest::newRow("as another user") << true;
}

// The test's process killed while its copy runs (and that copy's own copy
// hangs): the copy dies with it, however it was busy, and whoever it runs as.
void tst_Harness::copyDiesWithItsTest()
{
    QFETCH(bool, asAnotherUser);
    if (asAnotherUser && ::geteuid() != 0)
        QSKIP("acting as another user needs the right to (run the tests as root)");
    // A folder the other user may write in, in a run's folder he may go through.
    const QString home = calvorin::test::home();
    const QString shared = home + QStringLiteral("/partage");
    QVERIFY(QDir().mkpath(shared));
    const QFileDevice::Permissions homeWas = QFileInfo(home).permissions();
    const auto homeBack = qScopeGuard([&] { QFile::setPermissions(home, homeWas); });
    QVERIFY(QFile::setPermissions(home, homeWas | QFileDevice::ExeOther));
    QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 0777), 0);
    const QString report = shared + QStringLiteral("/copie");
    calvorin::test::CopyProcess test(nullptr, "startAHangingCopy",
                                     {{"report", report}, {"asAnotherUser", asAnotherUser}});
    QVERIFY(test.process() > 0);
    pid_t hanging = 0;
    const calvorin::test::CopyEnd end = test.waitForEnd([&] {
        const auto killed = qScopeGuard([&test] { ::kill(test.process(), SIGKILL); });
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(report), 120000);
        hanging = calvorin::test::fileBytes(report).toInt();
    });
    const auto noOrphan = qScopeGuard([hanging] {
        if (hanging > 0)
            ::kill(hanging, SIGKILL);
    });
    QCOMPARE(end.way, calvorin::test::CopyEnd::Stopped);
    QVERIFY(hanging > 0);
    QTRY_VERIFY(processEnded(hanging));
}

CALVORIN_TEST_MAIN(tst_Harness)
#include "tst_harness.moc"
