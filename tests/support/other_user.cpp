#include "support/other_user.h"
#include "support/harness.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThreadPool>
#include <QtTest>

#include <cstdio>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace calvorin::test {

void runAs(uid_t user, gid_t group, const std::vector<gid_t>& others,
           const std::function<void(const std::function<void()>& pause)>& act,
           const std::function<void()>& meanwhile)
{
    if (::geteuid() == user) {
        act([&meanwhile] {
            if (meanwhile)
                meanwhile();
        });
        return;
    }
    int toTest[2];
    int toCopy[2];
    QVERIFY(::pipe(toTest) == 0 && ::pipe(toCopy) == 0);
    // Only this thread goes on in the copy: the pool's threads (which
    // convert the main window's pictures) end first, or the copy would hand
    // its work to threads it does not have and wait for them for ever.
    QThreadPool::globalInstance()->waitForDone();
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        ::close(toTest[0]);
        ::close(toCopy[1]);
        if (::setgroups(others.size(), others.data()) != 0 || ::setgid(group) != 0 || ::setuid(user) != 0)
            ::_exit(100);
        // The run's folder lies in the temporary folder, which every user may go through.
        if (::access(QFile::encodeName(home()).constData(), X_OK) != 0)
            ::_exit(101);
        act([&] {
            char go = 0;
            if (::write(toTest[1], "p", 1) != 1 || ::read(toCopy[0], &go, 1) != 1)
                ::_exit(102);
        });
        std::fflush(stdout);
        ::_exit(QTest::currentTestFailed() ? 1 : 0);
    }
    ::close(toTest[1]);
    ::close(toCopy[0]);
    // A copy that does not end within ten minutes (a save of the program
    // takes milliseconds, under the sanitizers seconds) is stuck.
    QElapsedTimer waited;
    waited.start();
    int status = 0;
    pid_t ended = 0;
    while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 && waited.elapsed() < 600000) {
        pollfd asked{toTest[0], POLLIN, 0};
        char step = 0;
        if (::poll(&asked, 1, 10) == 1 && (asked.revents & POLLIN) && ::read(toTest[0], &step, 1) == 1) {
            if (meanwhile)
                meanwhile();
            if (::write(toCopy[1], "g", 1) != 1)
                break;
        }
    }
    ::close(toTest[0]);
    ::close(toCopy[1]);
    if (ended == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        QFAIL("the user's copy did not end");
    }
    QVERIFY2(WIFEXITED(status), "the user's copy was stopped");
    QVERIFY2(WEXITSTATUS(status) != 100, "the user's copy could not become that user");
    QVERIFY2(WEXITSTATUS(status) != 101, "the run's folder is out of that user's reach: put the temporary folder "
                                         "(TMPDIR) where every user may go through");
    QVERIFY2(WEXITSTATUS(status) == 0, "the user's copy failed: see its lines above");
}
void runAs(uid_t user, gid_t group, const std::vector<gid_t>& others, const std::function<void()>& act)
{
    runAs(user, group, others, [&act](const std::function<void()>&) { act(); });
}

LinkState linkStateOf(const QString& path)
{
    struct stat st {};
    const QByteArray name = QFile::encodeName(path);
    if (::lstat(name.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
        return {};
    char target[4096];
    const ssize_t size = ::readlink(name.constData(), target, sizeof target);
    return {true, st.st_uid, QByteArray(target, int(qMax<ssize_t>(size, 0)))};
}

char* toString(const LinkState& state)
{
    return QTest::toString(state.link
                               ? QStringLiteral("a link of %1 to %2").arg(state.owner).arg(QString::fromUtf8(state.leadsTo))
                               : QStringLiteral("no link"));
}

} // namespace calvorin::test
