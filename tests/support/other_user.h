// Another user of the machine, for the tests of shared folders: a test run
// by the administrator acts as that user in a copy of the test program, a
// process of its own that has nothing of the test's, which runs one act of
// the test file.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <concepts>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace calvorin::test {

// One value a test hands its copy: a text, a flag, a number or a list of
// texts (a row's values, paths), all carried as texts.
struct CopyValue {
    CopyValue(const QString& text) : texts{text} {}
    CopyValue(const char* text) : texts{QString::fromUtf8(text)} {}
    CopyValue(const QStringList& list) : texts(list) {}
    template <std::integral Number>
    CopyValue(Number number)
        : texts{std::same_as<Number, bool> ? QString::fromLatin1(number ? "1" : "0") : QString::number(number)}
    {
    }
    QStringList texts;
};

// What a test hands its copy, each value by its name.
class CopyArguments {
public:
    CopyArguments() = default;
    CopyArguments(std::initializer_list<std::pair<const char*, CopyValue>> values);
    CopyArguments& add(const QString& name, const CopyValue& value);
    QStringList texts(const QString& name) const;
    // "name=value", one a text, in order; and back.
    QList<QByteArray> encoded() const;
    static CopyArguments decoded(const QList<QByteArray>& lines);

private:
    QList<std::pair<QString, QString>> m_values;
};

// The copy as its act sees it: the test's values, and the way back to the
// test's own process.
class Copy {
public:
    Copy(CopyArguments arguments, std::function<void()> pause, std::function<void(const QByteArray&)> tell);

    QString text(const char* name) const;
    QStringList texts(const char* name) const;
    bool flag(const char* name) const;
    qint64 number(const char* name) const;
    // Stops here until the test's own process has done its `meanwhile`
    // step (changed the folders, as another user of the class would).
    void pause() const;
    // Hands bytes to the test's process, which gets them all at the end.
    void tell(const QByteArray& bytes) const;

private:
    CopyArguments m_arguments;
    std::function<void()> m_pause;
    std::function<void(const QByteArray&)> m_tell;
};

// An act: what a copy does, in the program's code, as the user it runs as.
using CopyAct = void (*)(const Copy& copy);

// Names an act so that a copy can be told to run it: a function of the test
// file at namespace scope, `void act(const calvorin::test::Copy&)`.
#define CALVORIN_COPY_ACT(act)                                                                                  \
    [[maybe_unused]] static const bool calvorin_copy_act_##act = calvorin::test::registerCopyAct(#act, &act)
bool registerCopyAct(const char* name, CopyAct act);

// Who a copy runs as: a user, his group and his other groups.
struct CopyUser {
    uid_t user = 0;
    gid_t group = 0;
    std::vector<gid_t> others;
};

// How a copy ended.
struct CopyEnd {
    enum Way {
        NotStarted, // no copy could be made
        Ended,      // it exited, with `code`
        NotInTime,  // it did not end within its time and was killed, with its process group
        Stopped,    // a signal (`code`) ended it
        Lost,       // the process that started it went away, and took it along
    };
    Way way = NotStarted;
    int code = 0;
    QByteArray told;   // what its act told the test
    QByteArray output; // its standard output: its test log
};
// The codes a copy ends with when its act could not run.
enum CopyExit : int {
    CopyCouldNotBecomeTheUser = 100,
    CopyHomeOutOfReach = 101, // the user may not go through the run's folder
    CopyTestGone = 102,       // the test's side went away before the copy was done
};

// A copy of this test program, made to run `act` as `as` (as this user when
// null) with the test's `arguments` and the test's environment of the
// moment. It is a process that has nothing of the test's: no thread, no
// lock, no window, no state. The test's process starts this program afresh
// once (fork, then exec of the program itself: the copies' starter, which
// never runs a second thread) and each copy is forked from that starter
// before the program's start; the starter and each copy die with the
// process that started them.
class CopyProcess {
public:
    CopyProcess(const CopyUser* as, const char* act, const CopyArguments& arguments);
    // Kills the copy, with its process group, if it still runs.
    ~CopyProcess();
    CopyProcess(const CopyProcess&) = delete;
    CopyProcess& operator=(const CopyProcess&) = delete;

    pid_t process() const { return m_process; }
    // What the act told so far.
    const QByteArray& told() const { return m_told; }
    // Gives the copy `ms` from now to end. A copy that does not end within
    // ten minutes of its start (a save of the program takes milliseconds,
    // under the sanitizers seconds) is stuck.
    void endsWithin(qint64 ms);
    // Runs `meanwhile` at each of the copy's pauses and lets it go on, until
    // it ends or its time is up: then it is killed with its process group.
    CopyEnd waitForEnd(const std::function<void()>& meanwhile = {});

private:
    void killGroup();
    // Waits for the starter's word on how the copy ended; false when none came.
    bool readEnd(int& status, int ms);
    pid_t m_process = -1;
    bool m_ended = false;
    int m_channel = -1; // the copy's pauses and what it tells; "go on"
    int m_output = -1;  // its standard output
    int m_end = -1;     // the starter's word on its end
    qint64 m_deadline = 0; // on the monotonic clock, in ms
    QByteArray m_told;
};

// Runs `act` as `user` in a copy of its own (the administrator's test
// switches to that user there, with that group and the `others` alone), or
// here when it runs as that user already; the act's failures fail the test,
// with the copy's lines. `act` may call copy.pause() where this test's own
// process is to change the folders meanwhile, as another user of the class
// would: `meanwhile` runs then, here, and `act` goes on once it has run.
// Returns what the act told.
QByteArray runAs(uid_t user, gid_t group, const std::vector<gid_t>& others, const char* act,
                 const CopyArguments& arguments, const std::function<void()>& meanwhile = {});
// Runs `act` in a copy of its own as this same user: another run of the
// program beside the test's.
QByteArray runInCopy(const char* act, const CopyArguments& arguments, const std::function<void()>& meanwhile = {});

// A symbolic link's owner and where it leads, as the system has them:
// what a test compares before and after the program met another user's link.
struct LinkState {
    bool link = false;
    uid_t owner = 0;
    QByteArray leadsTo;
    bool operator==(const LinkState&) const = default;
};
LinkState linkStateOf(const QString& path);
char* toString(const LinkState& state);

// A folder of another user's, as a colleague makes one in a class folder:
// made (with the folders above it) when missing, then given to `owner`
// with `mode`. Only the administrator may: a test checks for it first. Fails
// the current test when the system refuses.
void makeFolderOf(const QString& path, uid_t owner, mode_t mode = 0777);

} // namespace calvorin::test
