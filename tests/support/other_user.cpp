#include "support/other_user.h"
#include "support/harness.h"

#include <QApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QIODevice>
#include <QObject>
#include <QtTest>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace calvorin::test {

namespace {

// The copies' starter is the test program run as
// "<program> -calvorin-copy-starter", its requests at descriptor 3. A copy
// finds its channel to the test at descriptor 3, its log at its standard
// output.
const char kStarterRun[] = "-calvorin-copy-starter";
constexpr int kRequestsDescriptor = 3;
constexpr int kChannelDescriptor = 3;

// What a copy sends the test: a pause ('p', answered 'g' once the test's
// `meanwhile` has run), or bytes it tells ('t', their count, the bytes).
constexpr char kPause = 'p';
constexpr char kGoOn = 'g';
constexpr char kTell = 't';

// A copy as the test asks the starter for it.
struct CopyRequest {
    QByteArray act;
    QByteArray home;
    bool asAnotherUser = false;
    quint32 user = 0;
    quint32 group = 0;
    QList<quint32> others;
    QList<QByteArray> environment;
    QList<QByteArray> values; // "name=value"
};

QByteArray encoded(const CopyRequest& request)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << request.act << request.home << request.asAnotherUser << request.user << request.group << request.others
        << request.environment << request.values;
    return bytes;
}

CopyRequest decoded(const QByteArray& bytes)
{
    CopyRequest request;
    QDataStream in(bytes);
    in >> request.act >> request.home >> request.asAnotherUser >> request.user >> request.group >> request.others
        >> request.environment >> request.values;
    return request;
}

QHash<QByteArray, CopyAct>& registeredActs()
{
    static QHash<QByteArray, CopyAct> acts;
    return acts;
}

// The starter's own name for the program, which its copies take.
char* g_programName = nullptr;

// Sends all of `bytes` on a socket, or false (a closed end is no signal).
bool sendWhole(int socket, const char* bytes, size_t size)
{
    while (size > 0) {
        const ssize_t sent = ::send(socket, bytes, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        bytes += sent;
        size -= size_t(sent);
    }
    return true;
}

// Appends what can be read now from a descriptor that does not block;
// false once the other end is closed.
bool readAvailable(int descriptor, QByteArray& into)
{
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got > 0)
            into.append(buffer, got);
        else if (got < 0 && errno == EINTR)
            continue;
        else
            return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

qint64 monotonicMs()
{
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void closeAll(std::initializer_list<int> descriptors)
{
    for (int descriptor : descriptors) {
        if (descriptor >= 0)
            ::close(descriptor);
    }
}

// The number of threads of this process, as the system counts them.
int threadsOfThisProcess()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("Threads:"))
            return line.mid(8).trimmed().toInt();
    }
    return -1;
}

// The program of this test, as a path it can be started again from.
QByteArray thisProgram()
{
    char path[4096];
    const ssize_t size = ::readlink("/proc/self/exe", path, sizeof path);
    return size > 0 && size < ssize_t(sizeof path) ? QByteArray(path, int(size)) : QByteArray();
}

// A list of C strings ended by a null pointer, into `texts`, which outlives it.
std::vector<char*> cStrings(QList<QByteArray>& texts)
{
    std::vector<char*> pointers;
    for (QByteArray& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// The copies' starter, from the test's side: started afresh the first time
// a copy is asked for, again if it went away.
class CopyStarter {
public:
    // Has a copy forked with the copy's ends of its channel, its log and the
    // word on its end; the copy's process number, or -1.
    pid_t start(const CopyRequest& request, int channel, int output, int end)
    {
        const QByteArray bytes = encoded(request);
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (!running() && !startAfresh())
                return -1;
            const pid_t copy = ask(bytes, channel, output, end);
            if (copy != 0)
                return copy;
            // It went away since: a new one takes over.
            stop();
        }
        return -1;
    }

private:
    bool running()
    {
        return m_process > 0 && ::waitpid(m_process, nullptr, WNOHANG) == 0;
    }

    void stop()
    {
        closeAll({m_requests});
        m_requests = -1;
        if (m_process > 0) {
            ::kill(m_process, SIGKILL);
            ::waitpid(m_process, nullptr, 0);
        }
        m_process = -1;
    }

    bool startAfresh()
    {
        stop();
        // Made here: after fork() the child may not allocate, nor take any
        // lock another thread of the test may hold, until exec.
        QList<QByteArray> arguments{thisProgram(), kStarterRun};
        if (arguments.first().isEmpty())
            return false;
        const std::vector<char*> argumentList = cStrings(arguments);
        QList<QByteArray> environmentTexts;
        for (char** variable = environ; *variable; ++variable)
            environmentTexts << QByteArray(*variable);
        // Every function the copies call is found once, here, not again in
        // each copy (they take the test's environment, without this).
        environmentTexts << QByteArrayLiteral("LD_BIND_NOW=1");
        const std::vector<char*> environmentList = cStrings(environmentTexts);
        int requests[2];
        if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, requests) != 0)
            return false;
        const pid_t test = ::getpid();
        const pid_t child = ::fork();
        if (child == 0) {
            // System calls alone from here to the program's start.
            if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != test
                || ::dup2(requests[1], kRequestsDescriptor) < 0)
                ::_exit(CopyTestGone);
            ::close_range(kRequestsDescriptor + 1, ~0U, 0);
            ::execve(argumentList[0], argumentList.data(), environmentList.data());
            ::_exit(127);
        }
        ::close(requests[1]);
        if (child < 0) {
            ::close(requests[0]);
            return false;
        }
        m_process = child;
        m_requests = requests[0];
        return true;
    }

    // The copy's number; 0 when the starter is gone, -1 when it made none.
    pid_t ask(const QByteArray& bytes, int channel, int output, int end)
    {
        const int passed[] = {channel, output, end};
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof passed)] = {};
        iovec data{const_cast<char*>(bytes.constData()), size_t(bytes.size())};
        msghdr message{};
        message.msg_iov = &data;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        cmsghdr* rights = CMSG_FIRSTHDR(&message);
        rights->cmsg_level = SOL_SOCKET;
        rights->cmsg_type = SCM_RIGHTS;
        rights->cmsg_len = CMSG_LEN(sizeof passed);
        std::memcpy(CMSG_DATA(rights), passed, sizeof passed);
        if (::sendmsg(m_requests, &message, MSG_NOSIGNAL) != ssize_t(bytes.size()))
            return 0;
        pid_t copy = 0;
        for (;;) {
            const ssize_t got = ::recv(m_requests, &copy, sizeof copy, 0);
            if (got < 0 && errno == EINTR)
                continue;
            return got == ssize_t(sizeof copy) ? copy : 0;
        }
    }

    pid_t m_process = -1;
    int m_requests = -1;
};

CopyStarter& copyStarter()
{
    static CopyStarter starter;
    return starter;
}

// The copy's failures told in the test's words, the copy's own lines first.
void failOnEnd(const CopyEnd& end)
{
    if (end.way == CopyEnd::Ended && end.code == 0)
        return;
    std::fwrite(end.output.constData(), 1, size_t(end.output.size()), stdout);
    std::fflush(stdout);
    QVERIFY2(end.way != CopyEnd::NotStarted, "the user's copy could not be started");
    QVERIFY2(end.way != CopyEnd::NotInTime, "the user's copy did not end");
    QVERIFY2(end.way != CopyEnd::Lost, "the user's copy went away with the process that started it");
    QVERIFY2(end.way != CopyEnd::Stopped,
             qPrintable(QStringLiteral("the user's copy was stopped by signal %1").arg(end.code)));
    QVERIFY2(end.code != CopyCouldNotBecomeTheUser, "the user's copy could not become that user");
    QVERIFY2(end.code != CopyHomeOutOfReach, "the run's folder is out of that user's reach: put the temporary folder "
                                             "(TMPDIR) where every user may go through");
    QVERIFY2(end.code != CopyTestGone, "the user's copy lost its test");
    QFAIL("the user's copy failed: see its lines above");
}

// The act run here, by the test's own process.
QByteArray runHere(const char* act, const CopyArguments& arguments, const std::function<void()>& meanwhile)
{
    const CopyAct found = registeredActs().value(QByteArray(act), nullptr);
    if (!found) {
        QTest::qFail(qPrintable(QStringLiteral("no act %1 in this test program").arg(QLatin1String(act))), __FILE__,
                     __LINE__);
        return {};
    }
    QByteArray told;
    found(Copy(
        arguments,
        [&meanwhile] {
            if (meanwhile)
                meanwhile();
        },
        [&told](const QByteArray& bytes) { told += bytes; }));
    return told;
}

QByteArray runInAFreshCopy(const CopyUser* as, const char* act, const CopyArguments& arguments,
                           const std::function<void()>& meanwhile)
{
    CopyProcess copy(as, act, arguments);
    const CopyEnd end = copy.waitForEnd(meanwhile);
    failOnEnd(end);
    return end.told;
}

} // namespace

CopyArguments::CopyArguments(std::initializer_list<std::pair<const char*, CopyValue>> values)
{
    for (const auto& [name, value] : values)
        add(QString::fromUtf8(name), value);
}

CopyArguments& CopyArguments::add(const QString& name, const CopyValue& value)
{
    for (const QString& text : value.texts)
        m_values.append({name, text});
    return *this;
}

QStringList CopyArguments::texts(const QString& name) const
{
    QStringList found;
    for (const auto& [named, text] : m_values) {
        if (named == name)
            found << text;
    }
    return found;
}

QList<QByteArray> CopyArguments::encoded() const
{
    QList<QByteArray> lines;
    for (const auto& [name, text] : m_values)
        lines << (name + QLatin1Char('=') + text).toUtf8();
    return lines;
}

CopyArguments CopyArguments::decoded(const QList<QByteArray>& lines)
{
    CopyArguments arguments;
    for (const QByteArray& line : lines) {
        const qsizetype equals = line.indexOf('=');
        arguments.m_values.append({QString::fromUtf8(line.left(equals)), QString::fromUtf8(line.mid(equals + 1))});
    }
    return arguments;
}

Copy::Copy(CopyArguments arguments, std::function<void()> pause, std::function<void(const QByteArray&)> tell)
    : m_arguments(std::move(arguments)), m_pause(std::move(pause)), m_tell(std::move(tell))
{
}

QString Copy::text(const char* name) const
{
    return m_arguments.texts(QString::fromUtf8(name)).value(0);
}

QStringList Copy::texts(const char* name) const
{
    return m_arguments.texts(QString::fromUtf8(name));
}

bool Copy::flag(const char* name) const
{
    return text(name) == QLatin1String("1");
}

qint64 Copy::number(const char* name) const
{
    return text(name).toLongLong();
}

void Copy::pause() const
{
    m_pause();
}

void Copy::tell(const QByteArray& bytes) const
{
    m_tell(bytes);
}

bool registerCopyAct(const char* name, CopyAct act)
{
    // Two acts of one name in one program: a copy could run the wrong one.
    if (registeredActs().contains(QByteArray(name))) {
        std::fprintf(stderr, "two acts of a copy are named %s\n", name);
        std::abort();
    }
    registeredActs().insert(QByteArray(name), act);
    return true;
}

CopyProcess::CopyProcess(const CopyUser* as, const char* act, const CopyArguments& arguments)
{
    m_deadline = monotonicMs() + 600000;
    CopyRequest request;
    request.act = act;
    request.home = QFile::encodeName(home());
    request.asAnotherUser = as != nullptr;
    if (as) {
        request.user = as->user;
        request.group = as->group;
        for (gid_t other : as->others)
            request.others << other;
    }
    for (char** variable = environ; *variable; ++variable)
        request.environment << QByteArray(*variable);
    // Another user has his own cache folder, as he would have at home: the
    // run's is not his to write (unless the test gave one of its own).
    const QByteArray runsCache = "XDG_CACHE_HOME=" + QFile::encodeName(userCacheFolder(::geteuid(), ::getegid()));
    if (as && as->user != ::geteuid() && request.environment.removeAll(runsCache) > 0)
        request.environment << "XDG_CACHE_HOME=" + QFile::encodeName(userCacheFolder(as->user, as->group));
    request.values = arguments.encoded();
    int channel[2] = {-1, -1};
    int output[2] = {-1, -1};
    int end[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, channel) == 0 && ::pipe2(output, O_CLOEXEC) == 0
        && ::pipe2(end, O_CLOEXEC) == 0)
        m_process = copyStarter().start(request, channel[1], output[1], end[1]);
    // The copy's ends are the copy's (and the starter's) alone: its end is
    // seen here once it is gone.
    closeAll({channel[1], output[1], end[1]});
    m_channel = channel[0];
    m_output = output[0];
    m_end = end[0];
    for (int mine : {m_channel, m_output, m_end}) {
        if (mine >= 0)
            ::fcntl(mine, F_SETFL, ::fcntl(mine, F_GETFL) | O_NONBLOCK);
    }
}

CopyProcess::~CopyProcess()
{
    if (m_process > 0 && !m_ended) {
        killGroup();
        int status = 0;
        readEnd(status, 30000);
    }
    closeAll({m_channel, m_output, m_end});
}

void CopyProcess::endsWithin(qint64 ms)
{
    m_deadline = monotonicMs() + ms;
}

void CopyProcess::killGroup()
{
    ::kill(-m_process, SIGKILL);
    ::kill(m_process, SIGKILL);
}

bool CopyProcess::readEnd(int& status, int ms)
{
    QByteArray word;
    const qint64 until = monotonicMs() + ms;
    for (;;) {
        const bool open = readAvailable(m_end, word);
        if (word.size() >= qsizetype(sizeof status)) {
            std::memcpy(&status, word.constData(), sizeof status);
            m_ended = true;
            return true;
        }
        const qint64 left = until - monotonicMs();
        if (!open || left <= 0)
            return false;
        pollfd asked{m_end, POLLIN, 0};
        ::poll(&asked, 1, int(qMin<qint64>(left, 100)));
    }
}

CopyEnd CopyProcess::waitForEnd(const std::function<void()>& meanwhile)
{
    CopyEnd end;
    if (m_process <= 0)
        return end;
    QByteArray heard; // from the copy, not yet understood
    // `running`: a pause is served; else the copy is gone, and a pause it
    // was left in is over.
    const auto understand = [&](bool running) {
        for (;;) {
            if (heard.startsWith(kPause)) {
                heard.remove(0, 1);
                if (running && meanwhile)
                    meanwhile();
                if (running)
                    sendWhole(m_channel, &kGoOn, 1);
                continue;
            }
            quint32 size = 0;
            const qsizetype header = 1 + sizeof size;
            if (!heard.startsWith(kTell) || heard.size() < header)
                return;
            std::memcpy(&size, heard.constData() + 1, sizeof size);
            if (heard.size() < header + qsizetype(size))
                return;
            m_told.append(heard.mid(header, size));
            heard.remove(0, header + size);
        }
    };
    int status = 0;
    bool ended = false;
    bool talking = true;
    bool writing = true;
    while (!(ended = readEnd(status, 0)) && monotonicMs() < m_deadline) {
        pollfd asked[3] = {{talking ? m_channel : -1, POLLIN, 0},
                           {writing ? m_output : -1, POLLIN, 0},
                           {m_end, POLLIN, 0}};
        ::poll(asked, 3, 10);
        talking = talking && readAvailable(m_channel, heard);
        writing = writing && readAvailable(m_output, end.output);
        understand(true);
        // No word will come: the starter went away, and its copies with it.
        if (asked[2].revents & (POLLHUP | POLLERR) && !(asked[2].revents & POLLIN))
            break;
    }
    if (ended) {
        end.way = WIFSIGNALED(status) ? CopyEnd::Stopped : CopyEnd::Ended;
        end.code = WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status);
    } else if (monotonicMs() >= m_deadline) {
        killGroup();
        readEnd(status, 30000);
        end.way = CopyEnd::NotInTime;
    } else {
        end.way = CopyEnd::Lost;
        m_ended = true;
    }
    // What it said last.
    readAvailable(m_channel, heard);
    readAvailable(m_output, end.output);
    understand(false);
    end.told = m_told;
    return end;
}

QByteArray runAs(uid_t user, gid_t group, const std::vector<gid_t>& others, const char* act,
                 const CopyArguments& arguments, const std::function<void()>& meanwhile)
{
    if (::geteuid() == user)
        return runHere(act, arguments, meanwhile);
    const CopyUser as{user, group, others};
    return runInAFreshCopy(&as, act, arguments, meanwhile);
}

QByteArray runInCopy(const char* act, const CopyArguments& arguments, const std::function<void()>& meanwhile)
{
    return runInAFreshCopy(nullptr, act, arguments, meanwhile);
}

namespace {

// The copy's one test function: its act, with the test's values and the
// channel at the descriptor it was given.
class CopyOfTheTest : public QObject {
    Q_OBJECT
public:
    CopyOfTheTest(QByteArray act, CopyArguments arguments)
        : m_act(std::move(act)), m_arguments(std::move(arguments))
    {
    }

private slots:
    void act()
    {
        const CopyAct found = registeredActs().value(m_act, nullptr);
        QVERIFY2(found, qPrintable(QStringLiteral("no act %1 in this test program").arg(QString::fromUtf8(m_act))));
        found(Copy(
            m_arguments,
            [] {
                char go = 0;
                // The test's side gone, nothing is left to do.
                if (!sendWhole(kChannelDescriptor, &kPause, 1) || ::read(kChannelDescriptor, &go, 1) != 1)
                    ::_exit(CopyTestGone);
            },
            [](const QByteArray& bytes) {
                const quint32 size = quint32(bytes.size());
                QByteArray message(1, kTell);
                message.append(reinterpret_cast<const char*>(&size), sizeof size);
                message.append(bytes);
                if (!sendWhole(kChannelDescriptor, message.constData(), size_t(message.size())))
                    ::_exit(CopyTestGone);
            }));
    }

private:
    QByteArray m_act;
    CopyArguments m_arguments;
};

// The copy, forked from the starter: it becomes the user asked, takes the
// test's environment and descriptors, then starts the program as a test
// does and runs its act. It ends as a run of the program ends.
[[noreturn]] void runTheCopy(const CopyRequest& request, int channel, int output, pid_t starter)
{
    // The starter's way of hearing of its copies' ends is not the program's.
    sigset_t childEnds;
    ::sigemptyset(&childEnds);
    ::sigaddset(&childEnds, SIGCHLD);
    ::sigprocmask(SIG_UNBLOCK, &childEnds, nullptr);
    // A group of its own, which a copy out of time is killed with.
    ::setpgid(0, 0);
    if (request.asAnotherUser) {
        const std::vector<gid_t> others(request.others.cbegin(), request.others.cend());
        if (::setgroups(others.size(), others.data()) != 0 || ::setgid(request.group) != 0
            || ::setuid(request.user) != 0)
            ::_exit(CopyCouldNotBecomeTheUser);
        // As a program the user started himself, which a change of user is not.
        ::prctl(PR_SET_DUMPABLE, 1);
    }
    // It dies with the starter, which dies with the test. A change of user
    // clears this, so it comes after; and the starter may have gone before.
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != starter)
        ::_exit(CopyTestGone);
    // The run's folder lies in the temporary folder, which every user may go through.
    if (request.asAnotherUser && ::access(request.home.constData(), X_OK) != 0)
        ::_exit(CopyHomeOutOfReach);
    // The channel at the descriptor the copy knows, its log to the test,
    // and nothing else of the starter's.
    if (::dup2(output, STDOUT_FILENO) < 0 || ::dup2(channel, kChannelDescriptor) < 0)
        ::_exit(CopyTestGone);
    ::close_range(kChannelDescriptor + 1, ~0U, 0);
    ::clearenv();
    for (const QByteArray& variable : request.environment) {
        const qsizetype equals = variable.indexOf('=');
        if (equals > 0)
            ::setenv(variable.left(equals).constData(), variable.constData() + equals + 1, 1);
    }

    // Qt's messages go to the copy's log, which the test shows when the copy
    // fails, as its act's own lines are.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
        std::fprintf(stdout, "%s\n", qFormatLogMessage(QtWarningMsg, context, text).toLocal8Bit().constData());
    });
    const QList<QByteArray> values = request.values;
    prepareCopyEnvironment(QFile::decodeName(request.home));
    int programOnly = 1;
    char* arguments[] = {g_programName, nullptr};
    int failed = 0;
    {
        QApplication app(programOnly, arguments);
        installHosts();
        resetProgramVariables();
        CopyOfTheTest copy(request.act, CopyArguments::decoded(values));
        failed = QTest::qExec(&copy, 1, arguments);
    }
    std::fflush(stdout);
    std::exit(failed == 0 ? 0 : 1);
}

// The starter: forks a copy for each request, tells its number, and tells
// how each ended once it has. It runs no second thread, so that each copy
// it forks holds no lock that another thread took.
int startCopies()
{
    if (threadsOfThisProcess() != 1) {
        std::fprintf(stderr, "the copies' starter runs %d threads: it forks none\n", threadsOfThisProcess());
        return 1;
    }
    sigset_t childEnds;
    ::sigemptyset(&childEnds);
    ::sigaddset(&childEnds, SIGCHLD);
    ::sigprocmask(SIG_BLOCK, &childEnds, nullptr);
    const int childEnded = ::signalfd(-1, &childEnds, SFD_CLOEXEC | SFD_NONBLOCK);
    QHash<pid_t, int> ends; // each copy's word on its end
    QByteArray bytes(1 << 20, '\0');
    for (;;) {
        int status = 0;
        for (pid_t ended; (ended = ::waitpid(-1, &status, WNOHANG)) > 0;) {
            const int end = ends.take(ended);
            if (end > 0) {
                (void)!::write(end, &status, sizeof status);
                ::close(end);
            }
        }
        pollfd asked[2] = {{kRequestsDescriptor, POLLIN, 0}, {childEnded, POLLIN, 0}};
        if (::poll(asked, 2, childEnded >= 0 ? -1 : 20) <= 0)
            continue;
        if (asked[1].revents & POLLIN) {
            signalfd_siginfo heard[16];
            while (::read(childEnded, heard, sizeof heard) > 0) {
            }
        }
        if (!(asked[0].revents & (POLLIN | POLLHUP)))
            continue;
        int passed[3] = {-1, -1, -1};
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof passed)] = {};
        iovec data{bytes.data(), size_t(bytes.size())};
        msghdr message{};
        message.msg_iov = &data;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        const ssize_t got = ::recvmsg(kRequestsDescriptor, &message, MSG_CMSG_CLOEXEC);
        if (got < 0 && errno == EINTR)
            continue;
        // The test is gone: so are its copies, which die with this process.
        if (got <= 0)
            ::_exit(0);
        const cmsghdr* rights = CMSG_FIRSTHDR(&message);
        if (rights && rights->cmsg_type == SCM_RIGHTS && rights->cmsg_len == CMSG_LEN(sizeof passed))
            std::memcpy(passed, CMSG_DATA(rights), sizeof passed);
        pid_t copy = -1;
        if (!(message.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) && passed[2] >= 0) {
            const CopyRequest request = decoded(bytes.left(got));
            const pid_t starter = ::getpid();
            copy = ::fork();
            if (copy == 0)
                runTheCopy(request, passed[0], passed[1], starter);
        }
        closeAll({passed[0], passed[1]});
        if (copy > 0) {
            // In its group from the start, whichever of the two runs first.
            ::setpgid(copy, copy);
            ends.insert(copy, passed[2]);
        } else {
            closeAll({passed[2]});
        }
        if (::send(kRequestsDescriptor, &copy, sizeof copy, MSG_NOSIGNAL) != ssize_t(sizeof copy))
            ::_exit(0);
    }
}

} // namespace

bool isCopyStarter(int argc, char** argv)
{
    return argc == 2 && std::strcmp(argv[1], kStarterRun) == 0;
}

int runCopyStarter(char** argv)
{
    g_programName = argv[0];
    return startCopies();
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

void makeFolderOf(const QString& path, uid_t owner, mode_t mode)
{
    QVERIFY(QDir().mkpath(path));
    const QByteArray name = QFile::encodeName(path);
    QCOMPARE(::chown(name.constData(), owner, owner), 0);
    QCOMPARE(::chmod(name.constData(), mode), 0);
}

} // namespace calvorin::test

#include "other_user.moc"
