// A path gone through once by handles. A symbolic link is followed only when
// it is the user's or the administrator's, whoever owns the folder holding
// it; a folder the program makes and finds made by another user is not gone
// into; the probe of a folder the system refuses makes no name; and what a
// save makes, writes, locks, sweeps and renames lands in the
// folder the walk judged, even while another user of a shared folder swaps
// the saver's sub-folder for a link to a folder of the saver's elsewhere,
// and back, over and over.
#include "support/harness.h"
#include "support/act_at_step.h"
#include "support/other_user.h"
#include "support/special_files.h"

#include "core/shared_state.h"
#include "core/vb.h"
#include "exercises_tests/logic/sheet_files.h"
#include "exercises_tests/sheet_store.h"
#include "platform/file_rights.h"
#include "platform/partial_files.h"
#include "platform/paths.h"
#include "platform/path_walk.h"
#include "platform/print_to_file.h"
#include "platform/printer.h"
#include "platform/registry.h"
#include "platform/save_file.h"
#include "platform/shared_files.h"
#include "platform/walk_steps.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QScopeGuard>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

using calvorin::test::ActAtStep;
using calvorin::test::fileBytes;
using calvorin::test::LinkState;
using calvorin::test::linkStateOf;
using platform::WalkStep;

Q_DECLARE_METATYPE(platform::WalkStep)
Q_DECLARE_METATYPE(calvorin::test::NoFile)

namespace {

// Users of the shared folder besides the administrator: a colleague, who
// plants the links, and the unprivileged user a teacher's copy runs as.
constexpr uid_t kLinkPlanter = 4242;
constexpr uid_t kTeacher = 65534;

QByteArray encodedPath(const QString& path)
{
    return QFile::encodeName(path);
}

void writeWalkFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Every name in the folder and below, hidden ones too.
QStringList namesUnder(const QString& folder)
{
    QStringList found;
    const QDir dir(folder);
    for (const QFileInfo& entry : dir.entryInfoList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System,
                                                    QDir::Name)) {
        found << entry.fileName();
        if (entry.isDir() && !entry.isSymLink()) {
            for (const QString& inner : namesUnder(entry.absoluteFilePath()))
                found << entry.fileName() + QLatin1Char('/') + inner;
        }
    }
    return found;
}

// What one attempt of a writer gave, as the saver's process tells it.
enum WriteOutcome : char { WrittenThere = 'd', NotWritten = 'r', WrittenOutside = 'x' };

// Another user of the class, in a process of his own, swapping the folder
// for a link to `elsewhere` and back as fast as he can, until told to stop.
// The folder is back in its place once stop() returns.
class FolderSwapper {
public:
    FolderSwapper(const QString& folder, const QString& elsewhere, uid_t user)
    {
        int stop[2];
        int count[2];
        QVERIFY(::pipe(stop) == 0 && ::pipe(count) == 0);
        // Made here: the swapper makes system calls alone, as the test's
        // other threads may hold the allocator's locks when it is forked.
        const QByteArray place = encodedPath(folder);
        const QByteArray away = place + ".ailleurs";
        const QByteArray target = encodedPath(elsewhere);
        const QByteArray link = place + ".lien";
        std::fflush(stdout);
        std::fflush(stderr);
        m_child = ::fork();
        QVERIFY(m_child >= 0);
        if (m_child == 0) {
            ::close(stop[1]);
            ::close(count[0]);
            if (::setgroups(0, nullptr) != 0 || ::setgid(user) != 0 || ::setuid(user) != 0)
                ::_exit(100);
            long swaps = 0;
            for (unsigned int round = 1;; ++round) {
                pollfd asked{stop[0], POLLIN, 0};
                if (::poll(&asked, 1, 0) != 0)
                    break;
                // The folder stays in its place a moment of varying length,
                // so that the swaps fall anywhere in a save, not only at its
                // start.
                ::usleep((round * 2654435761u) % 400);
                // The folder and his link change places in one step, and
                // back: the name is never free, or the writer, which makes
                // its own folder again at a name it finds free (the data
                // folder), would take it from him meanwhile.
                if (::symlink(target.constData(), link.constData()) != 0)
                    ::_exit(105);
                if (::renameat2(AT_FDCWD, place.constData(), AT_FDCWD, link.constData(), RENAME_EXCHANGE) == 0) {
                    ::usleep((round * 40503u) % 300);
                    if (::renameat2(AT_FDCWD, place.constData(), AT_FDCWD, link.constData(), RENAME_EXCHANGE) != 0)
                        ::_exit(102);
                    ::unlink(link.constData());
                } else {
                    // A file system that cannot exchange two names: the
                    // folder moved away, his link put in its place, then back.
                    ::unlink(link.constData());
                    if (::rename(place.constData(), away.constData()) != 0)
                        ::_exit(101);
                    if (::symlink(target.constData(), place.constData()) == 0) {
                        ::usleep((round * 40503u) % 300);
                        ::unlink(place.constData());
                    }
                    if (::rename(away.constData(), place.constData()) != 0)
                        ::_exit(102);
                }
                // The writer starts once the first swap is made: on a busy
                // machine it could otherwise be done before the swapper runs.
                if (++swaps == 1 && ::write(count[1], &swaps, sizeof swaps) != ssize_t(sizeof swaps))
                    ::_exit(104);
                sched_yield();
            }
            if (::write(count[1], &swaps, sizeof swaps) != ssize_t(sizeof swaps))
                ::_exit(103);
            ::_exit(0);
        }
        ::close(stop[0]);
        ::close(count[1]);
        m_stop = stop[1];
        m_count = count[0];
        long first = 0;
        QVERIFY2(::read(m_count, &first, sizeof first) == ssize_t(sizeof first) && first == 1,
                 "the colleague made a first swap");
    }
    ~FolderSwapper() { stop(); }

    // Stops the swapping; the number of swaps made (-1 when the swapper failed).
    long stop()
    {
        if (m_child <= 0)
            return m_swaps;
        if (::write(m_stop, "s", 1) != 1) {
            // the swapper ended already: its exit status tells why
        }
        long swaps = -1;
        if (::read(m_count, &swaps, sizeof swaps) != ssize_t(sizeof swaps))
            swaps = -1;
        int status = 0;
        ::waitpid(m_child, &status, 0);
        ::close(m_stop);
        ::close(m_count);
        m_child = 0;
        m_swaps = WIFEXITED(status) && WEXITSTATUS(status) == 0 ? swaps : -1;
        return m_swaps;
    }

private:
    pid_t m_child = 0;
    int m_stop = -1;
    int m_count = -1;
    long m_swaps = -1;
};

// A link of `owner`'s in the place of "classe/Travaux" under `base`, leading
// to `leadsTo` (under "dehors", which is made; the link may lead nowhere).
void plantWorkFolderLink(const QString& base, const QString& leadsTo, uid_t owner)
{
    QVERIFY(QDir().mkpath(base + QStringLiteral("/classe")));
    QVERIFY(QDir().mkpath(base + QStringLiteral("/dehors")));
    const QString place = base + QStringLiteral("/classe/Travaux");
    QCOMPARE(::symlink(encodedPath(leadsTo).constData(), encodedPath(place).constData()), 0);
    QCOMPARE(::lchown(encodedPath(place).constData(), owner, owner), 0);
}


// A user of the shared folder who owns neither the folder nor the link the
// saver may follow there: his link is one no writer follows.
constexpr uid_t kIntruder = 4343;

// Everything a folder holds (each name's kind, bytes, target and time) and
// when its names last changed: a step that went through a link into it
// shows here, even a file made there and removed again.
QStringList folderStateOf(const QString& folder)
{
    QStringList state;
    const auto stamp = [](const struct stat& st) {
        return QString::number(qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec);
    };
    struct stat top {};
    if (::lstat(encodedPath(folder).constData(), &top) != 0)
        return {QStringLiteral("<absent>")};
    state << QStringLiteral(". names changed at ") + stamp(top);
    for (const QString& name : namesUnder(folder)) {
        const QString path = folder + QLatin1Char('/') + name;
        struct stat st {};
        if (::lstat(encodedPath(path).constData(), &st) != 0)
            continue;
        if (S_ISLNK(st.st_mode))
            state << name + QStringLiteral(" link to ") + QFile::symLinkTarget(path);
        else if (S_ISDIR(st.st_mode))
            state << name + QStringLiteral(" folder, names changed at ") + stamp(st);
        else
            state << name + QStringLiteral(" file at ") + stamp(st) + QStringLiteral(": ") + QString::fromUtf8(fileBytes(path));
    }
    return state;
}

// Sets a file's or a folder's times a day back: what changes it later
// changes them, however close in time.
void ageWalkEntry(const QString& path)
{
    const timespec dayBack{::time(nullptr) - 24 * 60 * 60, 0};
    const timespec times[2] = {dayBack, dayBack};
    QCOMPARE(::utimensat(AT_FDCWD, encodedPath(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// Another user puts his link to `leadsTo` in the place of `place`, which
// goes aside as `aside` (or is removed when `aside` is empty), as one may
// in a folder every user may write.
void swapForLinkOf(uid_t owner, const QString& place, const QString& aside, const QString& leadsTo)
{
    const QByteArray name = encodedPath(place);
    if (aside.isEmpty())
        QCOMPARE(::unlink(name.constData()), 0);
    else
        QCOMPARE(::rename(name.constData(), encodedPath(aside).constData()), 0);
    QCOMPARE(::symlink(encodedPath(leadsTo).constData(), name.constData()), 0);
    QCOMPARE(::lchown(name.constData(), owner, owner), 0);
}

// A file left by a save killed part-way, a day unchanged: the next sweep of
// the folder that holds it removes it, whichever machine's it is.
QString leftPartialName()
{
    static const QString name = [] {
        const QString mark = platform::ThisMachineMark();
        const QString process = QString::number(calvorin::test::goneProcess());
        return QStringLiteral(".devoir.txt.") + process + (mark.isEmpty() ? QString() : QLatin1Char('@') + mark)
             + QStringLiteral(".000001.partiel");
    }();
    return name;
}


// The settings store in `folder` for as long as it lives (none: the run's
// own), and the run's own store back after.
class SettingsHomeIn {
public:
    explicit SettingsHomeIn(const QString& folder)
        : m_was(qgetenv("CALVORIN_HOME"))
        , m_moved(!folder.isEmpty())
    {
        if (!m_moved)
            return;
        qputenv("CALVORIN_HOME", encodedPath(folder));
        platform::ResetRegistry();
    }
    ~SettingsHomeIn()
    {
        if (!m_moved)
            return;
        qputenv("CALVORIN_HOME", m_was);
        platform::ResetRegistry();
    }
    SettingsHomeIn(const SettingsHomeIn&) = delete;
    SettingsHomeIn& operator=(const SettingsHomeIn&) = delete;

private:
    QByteArray m_was;
    bool m_moved;
};

} // namespace

class tst_PathWalk : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        calvorin::test::freshProgram();
        platform::ForgetKeptPrinterSetup();
    }
    void walkFollowsOnlyLinksItMay_data();
    void walkFollowsOnlyLinksItMay();
    void foldersAreMadeByTheRule_data();
    void foldersAreMadeByTheRule();
    void dataFoldersAreMadeByTheRule_data();
    void dataFoldersAreMadeByTheRule();
    void folderRemovedAsItIsMadeIsMadeAgain_data();
    void folderRemovedAsItIsMadeIsMadeAgain();
    void madeFolderFoundAnothersIsRefused_data();
    void madeFolderFoundAnothersIsRefused();
    void probeOfANewFileTakesNoName();
    void pdfFileIsProposedByTheRule_data();
    void pdfFileIsProposedByTheRule();
    void freeNameIsLookedForByTheRule_data();
    void freeNameIsLookedForByTheRule();
    void readerOpensNoOtherUsersLink_data();
    void readerOpensNoOtherUsersLink();
    void readerOpensNoPipe_data();
    void readerOpensNoPipe();
    void writersNameWhatCameIntoTheirPlace_data();
    void writersNameWhatCameIntoTheirPlace();
    void stepsLandInTheFolderHeld_data();
    void stepsLandInTheFolderHeld();
    void linkIsFollowedWhereItWasJudgedToLead_data();
    void linkIsFollowedWhereItWasJudgedToLead();
    void writesLandInTheFolderJudged_data();
    void writesLandInTheFolderJudged();
};

void tst_PathWalk::walkFollowsOnlyLinksItMay_data()
{
    // In a folder "classe" of `folderOwner`, the link `link` (a path in the
    // run's folder) owned by `linkOwner` leads to `target`. The walk to
    // `walked` either reaches `reached` or refuses the link, or stops with
    // `error`. The run's folder holds "dehors/devoir.txt" and "dehors/sous/".
    QTest::addColumn<uid_t>("folderOwner");
    QTest::addColumn<QString>("link");
    QTest::addColumn<uid_t>("linkOwner");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("walked");
    QTest::addColumn<QString>("reached");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<int>("error");

    const QString abs = QStringLiteral("@/"); // stands for the run's folder in a target
    QTest::newRow("the administrator's own link to a file")
        << uid_t(0) << "classe/devoir.txt" << uid_t(0) << abs + "dehors/devoir.txt" << "classe/devoir.txt"
        << "dehors/devoir.txt" << false << 0;
    QTest::newRow("a colleague's link to a file")
        << uid_t(0) << "classe/devoir.txt" << kLinkPlanter << abs + "dehors/devoir.txt" << "classe/devoir.txt"
        << QString() << true << 0;
    QTest::newRow("a colleague's link leading nowhere")
        << uid_t(0) << "classe/devoir.txt" << kLinkPlanter << abs + "dehors/nouveau.txt" << "classe/devoir.txt"
        << QString() << true << 0;
    QTest::newRow("a colleague's link in his own folder")
        << kLinkPlanter << "classe/devoir.txt" << kLinkPlanter << abs + "dehors/devoir.txt" << "classe/devoir.txt"
        << QString() << true << 0;
    QTest::newRow("a colleague's link leading nowhere in his own folder")
        << kLinkPlanter << "classe/devoir.txt" << kLinkPlanter << abs + "dehors/nouveau.txt" << "classe/devoir.txt"
        << QString() << true << 0;
    QTest::newRow("a colleague's link to a folder on the way, in his own folder")
        << kLinkPlanter << "classe/sous" << kLinkPlanter << abs + "dehors/sous" << "classe/sous/devoir.txt"
        << QString() << true << 0;
    QTest::newRow("the administrator's link in a colleague's folder")
        << kLinkPlanter << "classe/devoir.txt" << uid_t(0) << abs + "dehors/devoir.txt" << "classe/devoir.txt"
        << "dehors/devoir.txt" << false << 0;
    QTest::newRow("a colleague's link in the place of a folder on the way")
        << uid_t(0) << "classe/sous" << kLinkPlanter << abs + "dehors/sous" << "classe/sous/devoir.txt" << QString()
        << true << 0;
    QTest::newRow("the administrator's link to a folder on the way")
        << uid_t(0) << "classe/sous" << uid_t(0) << abs + "dehors/sous" << "classe/sous/devoir.txt"
        << "dehors/sous/devoir.txt" << false << 0;
    QTest::newRow("a relative link goes up from where it lies")
        << uid_t(0) << "classe/sous" << uid_t(0) << "../dehors/sous" << "classe/sous/../devoir.txt"
        << "dehors/devoir.txt" << false << 0;
    QTest::newRow("a colleague's link met after one of the administrator's")
        << uid_t(0) << "classe/sous" << uid_t(0) << abs + "partage/piege" << "classe/sous/devoir.txt" << QString()
        << true << 0;
    QTest::newRow("a link to itself") << uid_t(0) << "classe/boucle" << uid_t(0) << "boucle"
                                      << "classe/boucle/devoir.txt" << QString() << false << int(ELOOP);
    QTest::newRow("a file on the way") << uid_t(0) << "classe/lien" << uid_t(0) << abs + "dehors/devoir.txt"
                                       << "classe/lien/devoir.txt" << QString() << false << int(ENOTDIR);
    QTest::newRow("a folder missing on the way") << uid_t(0) << "classe/lien" << uid_t(0) << abs + "dehors/sous"
                                                 << "classe/absent/devoir.txt" << QString() << false << int(ENOENT);
}

void tst_PathWalk::walkFollowsOnlyLinksItMay()
{
    if (::geteuid() != 0)
        QSKIP("links of other users are made by the administrator");
    QFETCH(uid_t, folderOwner);
    QFETCH(QString, link);
    QFETCH(uid_t, linkOwner);
    QFETCH(QString, target);
    QFETCH(QString, walked);
    QFETCH(QString, reached);
    QFETCH(bool, refused);
    QFETCH(int, error);

    const QString base = QDir(calvorin::test::home()).filePath(QStringLiteral("walk"));
    const auto at = [&base](const QString& relative) { return base + QLatin1Char('/') + relative; };
    for (const char* folder : {"classe", "dehors/sous", "partage"})
        QVERIFY(QDir().mkpath(at(QLatin1String(folder))));
    QCOMPARE(::chown(encodedPath(at(QStringLiteral("classe"))).constData(), folderOwner, folderOwner), 0);
    writeWalkFile(at(QStringLiteral("dehors/devoir.txt")), "dehors");
    // A colleague's link further on, for the row that reaches it.
    QCOMPARE(::symlink(encodedPath(at(QStringLiteral("dehors/sous"))).constData(),
                       encodedPath(at(QStringLiteral("partage/piege"))).constData()),
             0);
    QCOMPARE(::lchown(encodedPath(at(QStringLiteral("partage/piege"))).constData(), kLinkPlanter, kLinkPlanter), 0);
    const QString leadsTo = target.startsWith(QLatin1Char('@')) ? base + target.mid(1) : target;
    QCOMPARE(::symlink(encodedPath(leadsTo).constData(), encodedPath(at(link)).constData()), 0);
    QCOMPARE(::lchown(encodedPath(at(link)).constData(), linkOwner, linkOwner), 0);

    const platform::FileWalk walk = platform::WalkToFile(at(walked));
    if (refused) {
        QVERIFY(walk.refused());
        QVERIFY(!walk.reached());
        // The link named is the first one the rule refuses, where it lies.
        const QString named = link.endsWith(QLatin1String("sous")) && linkOwner == 0
                                ? at(QStringLiteral("partage/piege"))
                                : at(link);
        QCOMPARE(walk.refusedLink, named);
        QCOMPARE(platform::FileWrittenFor(at(walked)).refusedLink, named);
        QVERIFY(!platform::MayReplace(at(walked)));
        // Whether a file is there is not known through the link: the link is told.
        const platform::FileFound found = platform::FindFile(at(walked));
        QCOMPARE(found.refusedLink, named);
        QCOMPARE(found.kind, platform::FileFound::Missing);
        return;
    }
    QVERIFY(!walk.refused());
    QCOMPARE(walk.error, error);
    const platform::FileFound found = platform::FindFile(at(walked));
    QVERIFY(!found.refused());
    if (error != 0) {
        QCOMPARE(found.kind, platform::FileFound::Missing);
        return;
    }
    QVERIFY(walk.reached());
    QCOMPARE(walk.path(), at(reached));
    QCOMPARE(platform::FileWrittenFor(at(walked)).file, at(reached));
    // The file the walk reaches, where the run's folder holds one.
    const bool there = reached == QStringLiteral("dehors/devoir.txt");
    QCOMPARE(found.kind, there ? platform::FileFound::File : platform::FileFound::Missing);
    QCOMPARE(found.size, there ? qint64(6) : qint64(0));
}

void tst_PathWalk::foldersAreMadeByTheRule_data()
{
    // A folder the program makes for itself ("Travaux", "Fiches", "Docs")
    // under "classe", where a colleague may have put a link in the place of
    // the first folder to make.
    QTest::addColumn<uid_t>("linkOwner"); // 0: no link there
    QTest::addColumn<bool>("made");
    QTest::addColumn<bool>("refused");
    QTest::newRow("nothing there: made") << uid_t(-1) << true << false;
    QTest::newRow("a colleague's link: refused, nothing made where it leads") << kLinkPlanter << false << true;
    QTest::newRow("the administrator's own link: followed") << uid_t(0) << false << false;
}

void tst_PathWalk::foldersAreMadeByTheRule()
{
    if (::geteuid() != 0)
        QSKIP("links of other users are made by the administrator");
    QFETCH(uid_t, linkOwner);
    QFETCH(bool, made);
    QFETCH(bool, refused);
    const QString base = QDir(calvorin::test::home()).filePath(QStringLiteral("walk"));
    QVERIFY(QDir().mkpath(base + QStringLiteral("/classe")));
    QVERIFY(QDir().mkpath(base + QStringLiteral("/dehors")));
    const QString place = base + QStringLiteral("/classe/Travaux");
    if (linkOwner != uid_t(-1)) {
        QCOMPARE(::symlink(encodedPath(base + QStringLiteral("/dehors")).constData(), encodedPath(place).constData()), 0);
        QCOMPARE(::lchown(encodedPath(place).constData(), linkOwner, linkOwner), 0);
    }
    const platform::FolderWalk walk =
        platform::WalkToFolder(place + QStringLiteral("/Fiches/2026"), platform::MissingFolders::Make);
    QCOMPARE(walk.refused(), refused);
    if (refused) {
        QCOMPARE(walk.refusedLink, place);
        QVERIFY(namesUnder(base + QStringLiteral("/dehors")).isEmpty());
        return;
    }
    QVERIFY(walk.reached());
    QVERIFY(walk.made);
    const QString expected =
        (made ? place : base + QStringLiteral("/dehors")) + QStringLiteral("/Fiches/2026");
    QCOMPARE(walk.folder.path(), expected);
    QVERIFY(QFileInfo(expected).isDir());
    // Gone through again, the folders are there: none is made.
    QVERIFY(!platform::WalkToFolder(place + QStringLiteral("/Fiches/2026"), platform::MissingFolders::Make).made);
}

void tst_PathWalk::dataFoldersAreMadeByTheRule_data()
{
    // The data and settings folders, made at their first use without the
    // user asking, below "classe/Travaux", where a colleague may have put a
    // link to a folder of the user's (or to none).
    QTest::addColumn<bool>("settings"); // the settings folder, else the program's data folder
    QTest::addColumn<uid_t>("linkOwner");
    QTest::addColumn<bool>("toAFolder");
    for (const bool settings : {false, true}) {
        const char* which = settings ? "settings folder" : "data folder";
        QTest::addRow("%s, a colleague's link to a folder: nothing made there", which)
            << settings << kLinkPlanter << true;
        QTest::addRow("%s, a colleague's link leading nowhere: nothing made", which)
            << settings << kLinkPlanter << false;
        QTest::addRow("%s, the administrator's own link leading nowhere: made where it leads", which)
            << settings << uid_t(0) << false;
    }
}

void tst_PathWalk::dataFoldersAreMadeByTheRule()
{
    if (::geteuid() != 0)
        QSKIP("links of other users are made by the administrator");
    QFETCH(bool, settings);
    QFETCH(uid_t, linkOwner);
    QFETCH(bool, toAFolder);
    const bool refused = linkOwner != 0;
    const QString base = QDir(calvorin::test::home()).filePath(QStringLiteral("walk"));
    const QString place = base + QStringLiteral("/classe/Travaux");
    const QString leadsTo = base + (toAFolder ? QStringLiteral("/dehors") : QStringLiteral("/dehors/absent"));
    plantWorkFolderLink(base, leadsTo, linkOwner);
    const QString data = place + QStringLiteral("/donnees/calvorin");
    const QByteArray home = qgetenv("CALVORIN_HOME");
    const auto back = qScopeGuard([&home] { qputenv("CALVORIN_HOME", home); });
    qputenv("CALVORIN_HOME", encodedPath(data));
    // The folder's path is given all the same, made or not.
    QCOMPARE(settings ? platform::SettingsFolder() : platform::ProgramFolder(), data);
    if (!refused) {
        QVERIFY(QFileInfo(leadsTo + QStringLiteral("/donnees/calvorin")).isDir());
        return;
    }
    QVERIFY(namesUnder(base + QStringLiteral("/dehors")).isEmpty());
    // A writer of a file in it then refuses in its own words, naming the link.
    const platform::SaveResult saved = platform::SaveFile(data + QStringLiteral("/out.htm"), "<html></html>");
    QCOMPARE(saved.outcome, platform::SaveOutcome::LinkNotFollowed);
    QCOMPARE(saved.refusedLink, place);
    QVERIFY(namesUnder(base + QStringLiteral("/dehors")).isEmpty());
}

void tst_PathWalk::madeFolderFoundAnothersIsRefused_data()
{
    // The sheets folder "classe/Fiches" (or a folder the program makes for
    // itself) is missing, in "classe", a folder every user may write. A
    // colleague puts his own folder, or his link to "prive" (a folder of
    // the teacher's), at its name just before the program makes it (his was
    // first) or just after (in place of the one made), before the program
    // opens it. With `before`, his folder was there before the program
    // looked: a folder the teacher chose, taken whoever owns it.
    QTest::addColumn<QString>("writer");
    QTest::addColumn<bool>("link");
    QTest::addColumn<WalkStep>("step");
    QTest::addColumn<bool>("before");
    for (const char* writer : {"folder made", "sheets listing", "sheet save"}) {
        for (const bool link : {false, true}) {
            const char* what = link ? "a colleague's link" : "a colleague's folder";
            QTest::addRow("%s, %s made first", writer, what) << QString::fromLatin1(writer) << link
                                                              << WalkStep::FolderToMake << false;
            QTest::addRow("%s, %s put in place of the one made", writer, what)
                << QString::fromLatin1(writer) << link << WalkStep::FolderMade << false;
        }
        QTest::addRow("%s, a colleague's folder there before: taken", writer)
            << QString::fromLatin1(writer) << false << WalkStep::FolderToMake << true;
    }
}

void tst_PathWalk::madeFolderFoundAnothersIsRefused()
{
    if (::geteuid() != 0)
        QSKIP("folders and links of other users are made by the administrator");
    QFETCH(QString, writer);
    QFETCH(bool, link);
    QFETCH(WalkStep, step);
    QFETCH(bool, before);

    const QString base = QFileInfo(calvorin::test::home()).canonicalFilePath() + QStringLiteral("/fait");
    const QString classe = base + QStringLiteral("/classe");
    const QString mine = base + QStringLiteral("/prive");
    for (const QString& made : {classe, mine})
        QVERIFY(QDir().mkpath(made));
    QCOMPARE(::chmod(encodedPath(classe).constData(), 0777), 0);
    writeWalkFile(mine + QStringLiteral("/notes.txt"), "notes privées");
    ageWalkEntry(mine);
    const QStringList mineWas = folderStateOf(mine);
    const QString place = classe + QStringLiteral("/Fiches");
    const auto plant = [&] {
        const QByteArray name = encodedPath(place);
        if (link) {
            QCOMPARE(::symlink(encodedPath(mine).constData(), name.constData()), 0);
            QCOMPARE(::lchown(name.constData(), kIntruder, kIntruder), 0);
        } else {
            QCOMPARE(::mkdir(name.constData(), 0777), 0);
            QCOMPARE(::chown(name.constData(), kIntruder, kIntruder), 0);
        }
    };
    if (before) {
        // The sheets folder the teacher chose, in a settings store that
        // does not say whose it was yet: taken as it is found at its first use.
        SharedState::TestDirectory = place;
        plant();
    }
    bool planted = false;
    ActAtStep at(step, 1, [&] {
        if (before)
            return;
        if (step == WalkStep::FolderMade)
            QCOMPARE(::rmdir(encodedPath(place).constData()), 0);
        plant();
        planted = true;
    });
    const LinkState linkWas{true, kIntruder, encodedPath(mine)};

    bool done = false;
    QString said;
    QString shouldSay = link ? platform::LinkOfAnotherUserText(place) : platform::FolderOfAnotherUserText(place);
    const QString date = sheets::SheetDateText(QDate(2026, 1, 1));
    const QString exercises = place + QStringLiteral("/FICHE") + date + QStringLiteral(".TXT");
    const QString solutions = place + QStringLiteral("/SOL") + date + QStringLiteral(".TXT");
    if (writer == QLatin1String("folder made")) {
        const platform::FolderWalk walk =
            platform::WalkToFolder(place + QStringLiteral("/2026"), platform::MissingFolders::Make);
        done = walk.reached();
        if (walk.refused())
            said = walk.refusalText();
    } else if (writer == QLatin1String("sheets listing")) {
        const sheets::SheetListing listing = sheets::ListSheets(place);
        done = listing.ok;
        said = sheets::SheetListingFailureText(listing.refusedLink, listing.othersFolder);
        shouldSay = QStringLiteral("Impossible de charger la liste des fiches d'exercices.\r") + shouldSay;
    } else {
        sheets::SheetRefusal refusal;
        const int error = sheets::WriteSheet(exercises, {QStringLiteral("3 + 4")}, solutions, {QStringLiteral("7")},
                                             &refusal, sheets::ReadOnlySheet::Refused, sheets::MissingFolder::Made);
        done = error == 0;
        if (!done) {
            QCOMPARE(error, int(vb::ErrPermissionDenied));
            said = sheets::SheetError(error, refusal).description();
        }
    }
    if (before) {
        // Taken as it is: the teacher may keep the sheets in a colleague's
        // folder, which is kept as the one chosen.
        QVERIFY(done);
        if (writer != QLatin1String("folder made"))
            QCOMPARE(SharedState::TestDirectoryOwner, QString::number(kIntruder));
        if (writer == QLatin1String("sheet save"))
            QCOMPARE(fileBytes(solutions), sheets::SheetFileBytes({QStringLiteral("7")}));
        QCOMPARE(folderStateOf(mine), mineWas);
        return;
    }
    QVERIFY2(planted, "the colleague acted at the step");
    QVERIFY(!done);
    QCOMPARE(said, shouldSay);
    // Nothing reached the teacher's folder, nor the colleague's.
    QCOMPARE(folderStateOf(mine), mineWas);
    if (link)
        QCOMPARE(linkStateOf(place), linkWas);
    else
        QCOMPARE(namesUnder(place), QStringList());
}

// Where the system's access check refuses a new file's folder, the save asks
// the system why by making a file: no name of the folder is ever that file's,
// so none of a colleague's, renamed to it meanwhile, is removed with it. At
// every step of the save, the colleague gives his file every name the save
// made there; and the system tells every name made or removed in the folder
// while the save runs, also one made and removed again between two steps.
void tst_PathWalk::probeOfANewFileTakesNoName()
{
    const QString folder = QDir(calvorin::test::home()).filePath(QStringLiteral("sonde"));
    QVERIFY(QDir().mkpath(folder));
    const QString his = QStringLiteral("travail.txt");
    writeWalkFile(folder + QLatin1Char('/') + his, "travail du collègue");
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY2(watch >= 0, std::strerror(errno));
    const auto unwatched = qScopeGuard([watch] { ::close(watch); });
    // The colleague's renames are moves, which are not asked for.
    QVERIFY2(::inotify_add_watch(watch, encodedPath(folder).constData(), IN_CREATE | IN_DELETE) >= 0,
             std::strerror(errno));
    QStringList madeNames;
    QString hisName = his;
    int probes = 0; // the step just before the file is made to ask why
    const platform::WalkStepHook previous = platform::setWalkStepHook([&](WalkStep step) {
        if (step == WalkStep::FileToMake)
            ++probes;
        for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
            if (name == hisName)
                continue;
            madeNames << name;
            QCOMPARE(::rename(encodedPath(folder + QLatin1Char('/') + hisName).constData(),
                              encodedPath(folder + QLatin1Char('/') + name).constData()),
                     0);
            hisName = name;
        }
    });
    platform::RefuseFolderAccessForTest(EACCES);
    const auto back = qScopeGuard([&previous] {
        platform::RefuseFolderAccessForTest(0);
        platform::setWalkStepHook(previous);
    });
    const platform::SaveResult saved = platform::SaveFile(folder + QStringLiteral("/devoir.txt"), "nouveau");
    QVERIFY(!saved.saved());
    QCOMPARE(probes, 1);
    QCOMPARE(madeNames, QStringList());
    QStringList namesMadeOrRemoved;
    alignas(inotify_event) char events[4096];
    for (ssize_t got; (got = ::read(watch, events, sizeof events)) > 0;) {
        for (const char* at = events; at < events + got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            if (event->len > 0)
                namesMadeOrRemoved << QFile::decodeName(event->name)
                                          + ((event->mask & IN_CREATE) ? QStringLiteral(" made")
                                                                       : QStringLiteral(" removed"));
            at += sizeof(inotify_event) + event->len;
        }
    }
    QCOMPARE(namesMadeOrRemoved.join(QStringLiteral(", ")), QString());
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{hisName});
    QCOMPARE(fileBytes(folder + QLatin1Char('/') + hisName), QByteArray("travail du collègue"));
}

void tst_PathWalk::pdfFileIsProposedByTheRule_data()
{
    // The work folder, where a print to a file is proposed, below a link a
    // colleague may have put in the place of "Travaux".
    QTest::addColumn<uid_t>("linkOwner");
    QTest::addColumn<bool>("toAFolder");
    QTest::newRow("a colleague's link to a folder: proposed at home, nothing made there") << kLinkPlanter << true;
    QTest::newRow("a colleague's link leading nowhere: proposed at home, nothing made") << kLinkPlanter << false;
    QTest::newRow("the administrator's own link leading nowhere: made where it leads") << uid_t(0) << false;
}

void tst_PathWalk::pdfFileIsProposedByTheRule()
{
    if (::geteuid() != 0)
        QSKIP("links of other users are made by the administrator");
    QFETCH(uid_t, linkOwner);
    QFETCH(bool, toAFolder);
    const bool refused = linkOwner != 0;
    const QString base = QDir(calvorin::test::home()).filePath(QStringLiteral("walk"));
    const QString place = base + QStringLiteral("/classe/Travaux");
    const QString leadsTo = base + (toAFolder ? QStringLiteral("/dehors") : QStringLiteral("/dehors/absent"));
    plantWorkFolderLink(base, leadsTo, linkOwner);
    const QString work = place + QStringLiteral("/2026/");
    QString refusal = QStringLiteral("avant");
    const QString proposed = platform::ProposedPdfFileIn(work, QStringLiteral("Graphe"), &refusal);
    QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("Graphe.pdf"));
    if (refused) {
        QCOMPARE(refusal, platform::LinkOfAnotherUserText(place));
        QCOMPARE(QFileInfo(proposed).absolutePath(), QDir::homePath());
        QVERIFY(namesUnder(base + QStringLiteral("/dehors")).isEmpty());
        return;
    }
    QCOMPARE(refusal, QString());
    QCOMPARE(QFileInfo(proposed).absolutePath(), QDir::cleanPath(work));
    QVERIFY(QFileInfo(leadsTo + QStringLiteral("/2026")).isDir());
}

void tst_PathWalk::freeNameIsLookedForByTheRule_data()
{
    // The folder a print to a file goes to, "classe/Travaux", is a link to
    // "dehors", which holds "Graphe.pdf" already.
    QTest::addColumn<uid_t>("linkOwner");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("a colleague's link: the name kept, for the print to refuse it") << kLinkPlanter << "Graphe.pdf";
    QTest::newRow("the administrator's own link: the next free name where it leads")
        << uid_t(0) << "Graphe (2).pdf";
}

// The next free name of a print to a file is looked for in the folder the
// print goes to, by its walk: never in a folder another user's link leads to.
void tst_PathWalk::freeNameIsLookedForByTheRule()
{
    if (::geteuid() != 0)
        QSKIP("links of other users are made by the administrator");
    QFETCH(uid_t, linkOwner);
    QFETCH(QString, proposed);
    const QString base = QDir(calvorin::test::home()).filePath(QStringLiteral("walk"));
    plantWorkFolderLink(base, base + QStringLiteral("/dehors"), linkOwner);
    writeWalkFile(base + QStringLiteral("/dehors/Graphe.pdf"), "%PDF");
    const QString work = base + QStringLiteral("/classe/Travaux");
    QCOMPARE(platform::FreeFileName(work + QStringLiteral("/Graphe.pdf")), work + QLatin1Char('/') + proposed);
}

void tst_PathWalk::readerOpensNoOtherUsersLink_data()
{
    // The link lies in "partage", of `folderOwner`'s.
    QTest::addColumn<uid_t>("folderOwner");
    QTest::addColumn<uid_t>("linkOwner");
    QTest::addColumn<bool>("read");
    QTest::newRow("a colleague's link to the teacher's notes") << uid_t(0) << kLinkPlanter << false;
    QTest::newRow("a colleague's link to the teacher's notes, in his own folder")
        << kLinkPlanter << kLinkPlanter << false;
    QTest::newRow("the administrator's own link") << uid_t(0) << uid_t(0) << true;
    QTest::newRow("the administrator's own link, in a colleague's folder") << kLinkPlanter << uid_t(0) << true;
}

void tst_PathWalk::readerOpensNoOtherUsersLink()
{
    if (::geteuid() != 0)
        QSKIP("links of other users are made by the administrator");
    QFETCH(uid_t, folderOwner);
    QFETCH(uid_t, linkOwner);
    QFETCH(bool, read);
    const QString base = QDir(calvorin::test::home()).filePath(QStringLiteral("walk"));
    QVERIFY(QDir().mkpath(base + QStringLiteral("/partage")));
    QVERIFY(QDir().mkpath(base + QStringLiteral("/prive")));
    QCOMPARE(::chown(encodedPath(base + QStringLiteral("/partage")).constData(), folderOwner, folderOwner), 0);
    const QString notes = base + QStringLiteral("/prive/notes.txt");
    writeWalkFile(notes, "notes privées");
    const QString link = base + QStringLiteral("/partage/FICHE16 12 2026.TXT");
    QCOMPARE(::symlink(encodedPath(notes).constData(), encodedPath(link).constData()), 0);
    QCOMPARE(::lchown(encodedPath(link).constData(), linkOwner, linkOwner), 0);
    const platform::FileOpened opened = platform::OpenToRead(link);
    if (!read) {
        QCOMPARE(opened.fd, -1);
        QCOMPARE(opened.refusedLink, link);
        return;
    }
    QVERIFY(opened.fd >= 0);
    char bytes[64] = {};
    const ssize_t got = ::read(opened.fd, bytes, sizeof bytes);
    ::close(opened.fd);
    QCOMPARE(QByteArray(bytes, int(got)), QByteArray("notes privées"));
    QCOMPARE(opened.path, notes);
}

void tst_PathWalk::readerOpensNoPipe_data()
{
    QTest::addColumn<calvorin::test::NoFile>("kind");
    QTest::addColumn<bool>("asItIsOpened"); // put at the name after its look, as it is opened; else there before
    QTest::addColumn<bool>("throughOwnLink"); // the name is the reader's own link to it, elsewhere
    for (const calvorin::test::NoFile kind : {calvorin::test::NoFile::Pipe, calvorin::test::NoFile::Socket}) {
        const char* what = calvorin::test::nameOf(kind);
        QTest::addRow("a %s at the name", what) << kind << false << false;
        QTest::addRow("the reader's own link to a %s", what) << kind << false << true;
        QTest::addRow("a %s put at the name as it is opened", what) << kind << true << false;
    }
}

// What is no ordinary file where a reader opens a file of the program's is
// named (the path it stands at, the reader's own link followed), and not
// even opened when it was there at the look: a device may act on its
// opening, and a socket cannot be opened at all (the system says "no such
// device"), which a reader would otherwise tell as a refusal. One put there
// after the look is named all the same.
void tst_PathWalk::readerOpensNoPipe()
{
    QFETCH(calvorin::test::NoFile, kind);
    QFETCH(bool, asItIsOpened);
    QFETCH(bool, throughOwnLink);
    const QString base = QDir(calvorin::test::home()).filePath(QStringLiteral("walk"));
    QVERIFY(QDir().mkpath(base + QStringLiteral("/partage")));
    QVERIFY(QDir().mkpath(base + QStringLiteral("/prive")));
    const QString name = base + QStringLiteral("/partage/passe");
    const QString pipe = throughOwnLink ? base + QStringLiteral("/prive/tube") : name;
    writeWalkFile(name, "pbkdf2-sha256$1$c2Vs$Y2xl\r\n");
    const auto putThePipe = [&] {
        QVERIFY(QFile::remove(name));
        QVERIFY2(calvorin::test::makeNoFile(kind, pipe, 0666), std::strerror(errno));
        if (throughOwnLink)
            QCOMPARE(::symlink(encodedPath(pipe).constData(), encodedPath(name).constData()), 0);
    };
    if (!asItIsOpened)
        putThePipe();
    const ActAtStep race(WalkStep::FileToRead, 1, [&] {
        if (asItIsOpened)
            putThePipe();
    });
    const platform::FileOpened opened = platform::OpenToRead(name);
    if (opened.fd >= 0)
        ::close(opened.fd);
    QCOMPARE(opened.fd, -1);
    QCOMPARE(opened.notOrdinaryFile, pipe);
    QCOMPARE(opened.refusedLink, QString());
    QCOMPARE(opened.error, ENXIO);
    // There at the look: not opened at all.
    QCOMPARE(race.met(), asItIsOpened ? 1 : 0);
    QVERIFY(calvorin::test::isNoFile(kind, pipe));
}

void tst_PathWalk::writersNameWhatCameIntoTheirPlace_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<calvorin::test::NoFile>("kind");
    // The step at which it is put at the name, and which time the writer
    // comes to it; no step: there before the writer starts.
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("occurrence");
    constexpr int before = -1;
    const int judged = int(WalkStep::Judge);
    const int locked = int(WalkStep::LockFile);
    for (const calvorin::test::NoFile kind : {calvorin::test::NoFile::Pipe, calvorin::test::NoFile::Socket}) {
        const char* what = calvorin::test::nameOf(kind);
        QTest::addRow("save, a %s put at the name as it is judged", what) << "save" << kind << judged << 1;
        QTest::addRow("sheet, a %s put at the exercises' name as it is judged", what) << "sheet" << kind << judged << 1;
        QTest::addRow("print set-up, a %s put at the name as it is judged", what) << "print set-up" << kind << judged << 1;
        // The store's file is judged twice (before its lock and under it), then the backup's name.
        QTest::addRow("settings' backup, a %s put at its name as it is judged", what)
            << "settings' backup" << kind << judged << 3;
        QTest::addRow("lock, a %s put at its name as it is opened", what) << "lock" << kind << locked << 1;
        QTest::addRow("sheet removal, a %s at the sheet's name", what) << "sheet removal" << kind << before << 0;
        // Put there once judged: while the written file is made, written or
        // takes the name.
        const int made = int(WalkStep::FileToMake);
        const int renamed = int(WalkStep::Rename);
        QTest::addRow("save, a %s put at the name as the hidden file is made", what) << "save" << kind << made << 1;
        QTest::addRow("save, a %s put at the name as it is written", what)
            << "save" << kind << int(WalkStep::Write) << 1;
        QTest::addRow("save, a %s put at the name as the written file takes it", what)
            << "save" << kind << renamed << 1;
        QTest::addRow("print, a %s put at the name as it is judged", what) << "print" << kind << judged << 1;
        QTest::addRow("print, a %s put at the name as the hidden file is made", what) << "print" << kind << made << 1;
        QTest::addRow("print, a %s put at the name as the printed file takes it", what)
            << "print" << kind << renamed << 1;
        // The old backup taken away as the store takes the backup's name.
        QTest::addRow("settings' backup over an old one, a %s put at its name as the store takes it", what)
            << "settings' old backup" << kind << renamed << 1;
    }
}

// A writer that finds a pipe or a socket at its name, also one put there
// between its look and its judgement of the name (another user of a shared
// folder may put it there at any time): it is refused, named as no ordinary
// file (never "Permission refusée", a backup not made, a lock that could
// not be made, or a sheet not found), and stays as it was.
void tst_PathWalk::writersNameWhatCameIntoTheirPlace()
{
    QFETCH(QString, writer);
    QFETCH(calvorin::test::NoFile, kind);
    QFETCH(int, step);
    QFETCH(int, occurrence);
    const QString folder = QDir(calvorin::test::home()).filePath(QStringLiteral("classe"));
    QVERIFY(QDir().mkpath(folder));
    const QString exercises = folder + QStringLiteral("/FICHE16 12 2026.TXT");
    const QString solutions = folder + QStringLiteral("/SOL16 12 2026.TXT");
    QString name;
    if (writer == QLatin1String("save") || writer == QLatin1String("print set-up")) {
        name = folder + QStringLiteral("/devoir.txt");
        writeWalkFile(name, "ancien");
    } else if (writer == QLatin1String("print")) {
        name = folder + QStringLiteral("/devoir.pdf");
        writeWalkFile(name, "%PDF-1.4 ancien\n%%EOF\n");
    } else if (writer.startsWith(QLatin1String("sheet"))) {
        name = exercises;
        writeWalkFile(exercises, "2 + 2\r\n");
        writeWalkFile(solutions, "4\r\n");
    } else if (writer.startsWith(QLatin1String("settings'"))) {
        name = platform::RegistryFile() + QStringLiteral(".bak");
        writeWalkFile(platform::RegistryFile(), "Bonjour,\nvoici mes réglages.\n");
        if (writer == QLatin1String("settings' old backup"))
            writeWalkFile(name, "Une lettre d'avant.\n");
        platform::ResetRegistry();
    } else {
        name = folder + QStringLiteral("/passe.lock");
    }
    const auto putIt = [&] {
        QFile::remove(name);
        QVERIFY2(calvorin::test::makeNoFile(kind, name, 0666), std::strerror(errno));
    };
    if (step < 0)
        putIt();
    const ActAtStep race(WalkStep(qMax(step, 0)), qMax(occurrence, 1), [&] {
        if (step >= 0)
            putIt();
    });
    const QString named = QDir::toNativeSeparators(name) + QStringLiteral(" n'est pas un fichier ordinaire");
    if (writer == QLatin1String("save")) {
        const platform::SaveResult saved = platform::SaveFile(name, "nouveau");
        QVERIFY(!saved.saved());
        QCOMPARE(saved.notOrdinaryFile, name);
    } else if (writer == QLatin1String("sheet")) {
        sheets::SheetRefusal refused;
        QCOMPARE(sheets::WriteSheet(exercises, {QStringLiteral("3 + 4")}, solutions, {QStringLiteral("7")}, &refused),
                 int(vb::ErrPathFileAccess));
        QCOMPARE(sheets::SheetError(vb::ErrPathFileAccess, refused).description(), named);
        QCOMPARE(fileBytes(solutions), QByteArray("4\r\n"));
    } else if (writer == QLatin1String("sheet removal")) {
        QString refused;
        QCOMPARE(sheets::RemoveSheetFile(exercises, &refused), int(vb::ErrPathFileAccess));
        QCOMPARE(sheets::SheetError(vb::ErrPathFileAccess, refused).description(), named);
    } else if (writer == QLatin1String("print set-up")) {
        // The file printed into is named by the print's own message: its
        // cause names it no second time.
        QCOMPARE(platform::WhyNoPrintToFile(platform::WalkToFile(name), name),
                 QStringLiteral("ce n'est pas un fichier ordinaire"));
    } else if (writer == QLatin1String("print")) {
        platform::Printer printer;
        printer.device().setOutputFormat(QPrinter::PdfFormat);
        printer.device().setOutputFileName(name);
        QString failure;
        try {
            printer.Print(QStringLiteral("nouveau"));
            printer.EndDoc();
        } catch (const vb::Error& error) {
            failure = error.description();
            printer.KillDoc();
        }
        // Named once, by the print's own message.
        QCOMPARE(failure, QStringLiteral("Impossible d'imprimer dans le fichier ") + QDir::toNativeSeparators(name)
                              + QStringLiteral(" : ce n'est pas un fichier ordinaire"));
    } else if (writer.startsWith(QLatin1String("settings'"))) {
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation, QStringLiteral("La base de registre de la configuration est endommagée."));
        QCOMPARE(platform::WriteRegValues({{HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), QStringLiteral("OFF")}}),
                 ERROR_CANT_ACCESS_FILE);
        QVERIFY(boxes.allShown());
        QCOMPARE(platform::RegistryErrorMessage(ERROR_CANT_ACCESS_FILE),
                 QStringLiteral("La clé de registre de la configuration n'a pas pu être écrite : ") + named
                     + QStringLiteral("\rLa base de registre endommagée est gardée telle quelle. Vérifiez avec "
                                      "votre administrateur."));
        QCOMPARE(fileBytes(platform::RegistryFile()), QByteArray("Bonjour,\nvoici mes réglages.\n"));
    } else {
        platform::SharedFileLock lock(name);
        QVERIFY(!lock.lock(0));
        QCOMPARE(lock.notOrdinaryFile(), name);
    }
    QCOMPARE(race.met(), step < 0 ? 0 : occurrence);
    QVERIFY(calvorin::test::isNoFile(kind, name));
    const QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System).filter(
        QStringLiteral(".partiel"));
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
}

void tst_PathWalk::stepsLandInTheFolderHeld_data()
{
    // The writer, the step at which another user swaps its folder for his
    // link, which time the writer comes to that step, and whether the
    // writer then reports done.
    QTest::addColumn<QString>("writer");
    QTest::addColumn<WalkStep>("step");
    QTest::addColumn<int>("occurrence");
    QTest::addColumn<bool>("done");
    QTest::newRow("a save's sweep") << "save" << WalkStep::Sweep << 1 << true;
    QTest::newRow("a save's hidden file") << "save" << WalkStep::FileToMake << 1 << true;
    QTest::newRow("a save's write") << "save" << WalkStep::Write << 1 << true;
    QTest::newRow("a save's rename") << "save" << WalkStep::Rename << 1 << true;
    QTest::newRow("a lock file") << "lock" << WalkStep::LockFile << 1 << true;
    QTest::newRow("a lock file given back") << "lock" << WalkStep::Remove << 1 << true;
    QTest::newRow("a print's sweep") << "print" << WalkStep::Sweep << 1 << true;
    QTest::newRow("a print's hidden file") << "print" << WalkStep::FileToMake << 1 << true;
    QTest::newRow("a print's rename") << "print" << WalkStep::Rename << 1 << true;
    QTest::newRow("the damaged settings' backup") << "damaged settings" << WalkStep::Rename << 1 << true;
    QTest::newRow("the settings' rename") << "settings" << WalkStep::Rename << 1 << true;
    // The store is gone through again under its lock: it then meets the link.
    QTest::newRow("the settings' lock file, the store then refused") << "settings" << WalkStep::LockFile << 1 << false;
    QTest::newRow("a sheet's lock file") << "sheet" << WalkStep::LockFile << 1 << true;
    QTest::newRow("a sheet's sweep") << "sheet" << WalkStep::Sweep << 1 << true;
    // Its two new files are made first, then the mark.
    QTest::newRow("a sheet's mark") << "sheet" << WalkStep::FileToMake << 3 << true;
    // Its two new files take their names first, then the sheet's.
    QTest::newRow("a sheet's exercises renamed") << "sheet" << WalkStep::Rename << 3 << true;
    QTest::newRow("a sheet's solutions renamed") << "sheet" << WalkStep::Rename << 4 << true;
    QTest::newRow("a sheet's mark removed") << "sheet" << WalkStep::Remove << 1 << true;
    QTest::newRow("a sheet removed") << "sheet removal" << WalkStep::Remove << 1 << true;
    QTest::newRow("the sheets' folder made") << "sheets folder" << WalkStep::FolderToMake << 1 << true;
    QTest::newRow("a folder made on the way") << "folder" << WalkStep::FolderToMake << 1 << true;
}

// In a folder every user may write, a colleague swaps the saver's folder
// "classe" for his link to "dehors", a folder of the saver's, at one fixed
// step of a writer: after its walk reached the folder, before that step.
// The step lands in the folder the walk held (now "classe.tenu"), the writer
// reports done, nothing at all is made, written, renamed or removed in
// "dehors", and the colleague's link stays as he made it.
void tst_PathWalk::stepsLandInTheFolderHeld()
{
    if (::geteuid() != 0)
        QSKIP("the other users of the shared folder are played by the administrator's test");
    QFETCH(QString, writer);
    QFETCH(WalkStep, step);
    QFETCH(int, occurrence);
    QFETCH(bool, done);

    const QString base = QFileInfo(calvorin::test::home()).canonicalFilePath() + QStringLiteral("/partage");
    const QString folder = base + QStringLiteral("/classe");
    const QString held = base + QStringLiteral("/classe.tenu");
    const QString elsewhere = base + QStringLiteral("/dehors");
    for (const QString& made : {folder, elsewhere})
        QVERIFY(QDir().mkpath(made));
    QCOMPARE(::chmod(encodedPath(base).constData(), 0777), 0);
    ScriptedDialogs boxes;

    // The settings store lives in the folder; the saver's own store
    // elsewhere holds a value of its own.
    const bool settings = writer.endsWith(QLatin1String("settings"));
    const QByteArray letter("Bonjour,\nvoici mes réglages.\n");
    SettingsHomeIn settingsHome(settings ? folder : QString());
    if (writer == QLatin1String("settings")) {
        QCOMPARE(platform::WriteRegValues({{HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), QStringLiteral("ON")}}),
                 ERROR_SUCCESS);
        QCOMPARE(platform::RegistryFile(), folder + QStringLiteral("/registry.ini"));
    } else if (settings) {
        writeWalkFile(folder + QStringLiteral("/registry.ini"), letter);
    }
    const QByteArray storeWas = fileBytes(folder + QStringLiteral("/registry.ini"));
    writeWalkFile(elsewhere + QStringLiteral("/registry.ini"), "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Calvorin\\Options]\nIntrus=1\n");
    // The same names in both folders: the file replaced, and what a killed
    // save left, which only a sweep of its own folder may take.
    writeWalkFile(folder + QStringLiteral("/devoir.txt"), "ancien");
    writeWalkFile(elsewhere + QStringLiteral("/devoir.txt"), "dehors");
    const QString exercises = QStringLiteral("FICHE") + sheets::SheetDateText(QDate(2026, 3, 5)) + QStringLiteral(".TXT");
    const QString solutions = QStringLiteral("SOL") + sheets::SheetDateText(QDate(2026, 3, 5)) + QStringLiteral(".TXT");
    if (writer == QLatin1String("sheet removal")) {
        writeWalkFile(folder + QLatin1Char('/') + exercises, "3 + 4");
        writeWalkFile(elsewhere + QLatin1Char('/') + exercises, "3 + 4");
    }
    for (const QString& in : {folder, elsewhere}) {
        writeWalkFile(in + QLatin1Char('/') + leftPartialName(), "laissé");
        ageWalkEntry(in + QLatin1Char('/') + leftPartialName());
    }
    ageWalkEntry(elsewhere);
    const QStringList outsideWas = folderStateOf(elsewhere);

    LinkState planted;
    ActAtStep at(step, occurrence, [&] {
        swapForLinkOf(kLinkPlanter, folder, held, elsewhere);
        planted = linkStateOf(folder);
    });
    QStringList expected{QStringLiteral("devoir.txt")};
    bool reported = false;
    if (writer == QLatin1String("save")) {
        reported = platform::SaveFile(folder + QStringLiteral("/devoir.txt"), "nouveau").saved();
    } else if (writer == QLatin1String("lock")) {
        platform::SharedFileLock lock(folder + QStringLiteral("/passe.lock"));
        reported = lock.lock(0);
        QVERIFY2(QFileInfo::exists((planted.link ? held : folder) + QStringLiteral("/passe.lock")),
                 "the lock file is made in the folder held");
        expected << leftPartialName();
    } else if (writer == QLatin1String("print")) {
        platform::Printer printer;
        printer.device().setOutputFormat(QPrinter::PdfFormat);
        printer.device().setOutputFileName(folder + QStringLiteral("/devoir.pdf"));
        try {
            printer.Print(QStringLiteral("nouveau"));
            printer.EndDoc();
            reported = true;
        } catch (const vb::Error&) {
            printer.KillDoc();
        }
        expected << QStringLiteral("devoir.pdf");
    } else if (settings) {
        if (writer != QLatin1String("settings"))
            boxes.expect(MsgBox::Exclamation, QStringLiteral("La base de registre de la configuration est endommagée."));
        const qint32 code =
            platform::WriteRegValues({{HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), QStringLiteral("OFF")}});
        QVERIFY(boxes.allShown());
        reported = code == ERROR_SUCCESS;
        expected << QStringLiteral("registry.ini");
        if (writer != QLatin1String("settings")) {
            expected << QStringLiteral("registry.ini.bak");
            QCOMPARE(fileBytes(held + QStringLiteral("/registry.ini.bak")), letter);
        }
        if (reported) {
            QVERIFY(fileBytes(held + QStringLiteral("/registry.ini")).contains("Son=OFF\n"));
        } else {
            // Refused, naming the link; the store as it was, where it was.
            QCOMPARE(code, ERROR_CANT_ACCESS_FILE);
            QCOMPARE(platform::RegistryRefusedLink(), folder);
            QCOMPARE(fileBytes(held + QStringLiteral("/registry.ini")), storeWas);
            expected << leftPartialName();
        }
    } else if (writer == QLatin1String("sheet")) {
        reported = sheets::WriteSheet(folder + QLatin1Char('/') + exercises, {QStringLiteral("3 + 4")},
                                      folder + QLatin1Char('/') + solutions, {QStringLiteral("7")})
                == 0;
        expected << exercises << solutions;
        QCOMPARE(fileBytes(held + QLatin1Char('/') + exercises), sheets::SheetFileBytes({QStringLiteral("3 + 4")}));
        QCOMPARE(fileBytes(held + QLatin1Char('/') + solutions), sheets::SheetFileBytes({QStringLiteral("7")}));
    } else if (writer == QLatin1String("sheet removal")) {
        reported = sheets::RemoveSheetFile(folder + QLatin1Char('/') + exercises) == 0;
        expected << leftPartialName();
    } else if (writer == QLatin1String("sheets folder")) {
        reported = sheets::ListSheets(folder + QStringLiteral("/Fiches")).ok;
        expected << leftPartialName() << QStringLiteral("Fiches");
    } else {
        const platform::FolderWalk walk =
            platform::WalkToFolder(folder + QStringLiteral("/Travaux/Fiches"), platform::MissingFolders::Make);
        reported = walk.reached() && walk.made;
        expected << leftPartialName() << QStringLiteral("Travaux") << QStringLiteral("Travaux/Fiches");
    }

    QVERIFY2(planted.link, "the folder was swapped at the step");
    QCOMPARE(reported, done);
    // Nothing reached the folder the link leads to, and the link is his still.
    QCOMPARE(folderStateOf(elsewhere), outsideWas);
    QCOMPARE(linkStateOf(folder), planted);
    // The step landed in the folder held, and left nothing else there.
    QStringList there = namesUnder(held);
    there.sort();
    expected.sort();
    QCOMPARE(there, expected);
    if (writer == QLatin1String("save"))
        QCOMPARE(fileBytes(held + QStringLiteral("/devoir.txt")), QByteArray("nouveau"));
    else
        QCOMPARE(fileBytes(held + QStringLiteral("/devoir.txt")), QByteArray("ancien"));
    if (writer == QLatin1String("print"))
        QVERIFY(fileBytes(held + QStringLiteral("/devoir.pdf")).startsWith("%PDF"));
}

void tst_PathWalk::linkIsFollowedWhereItWasJudgedToLead_data()
{
    // In "classe", owned by `folderOwner`, a link of `linkOwner`'s the rule
    // follows stands for the file itself or for the folder "Travaux" on its
    // way, leading to the same name in "prive", a folder of the user's.
    QTest::addColumn<QString>("writer");
    QTest::addColumn<bool>("folderLink");
    QTest::addColumn<uid_t>("linkOwner");
    QTest::addColumn<uid_t>("folderOwner");
    // Which of the writer's walks meets the swap: the one whose folder it writes in.
    QTest::addColumn<int>("occurrence");
    struct Case {
        const char* name;
        const char* writer;
        bool folderLink;
        int occurrence;
    };
    const Case cases[] = {
        {"a save through %1 link to the file", "save", false, 1},
        {"a save through %1 link to a folder on the way", "save", true, 1},
        {"a lock file through %1 link to a folder on the way", "lock", true, 1},
        {"a print through %1 link to the file", "print", false, 1},
        {"a reading through %1 link to the file", "read", false, 1},
        {"a folder made through %1 link to a folder on the way", "folder", true, 1},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        QTest::newRow(qPrintable(name.arg(QStringLiteral("the administrator's"))))
            << QString::fromLatin1(c.writer) << c.folderLink << uid_t(0) << uid_t(0) << c.occurrence;
        QTest::newRow(qPrintable(name.arg(QStringLiteral("the administrator's")) + QStringLiteral(", in a colleague's folder")))
            << QString::fromLatin1(c.writer) << c.folderLink << uid_t(0) << kLinkPlanter << c.occurrence;
    }
}

// Between the moment the walk opened a link the rule follows, and judged
// it, and the moment it reads where it leads, another user replaces it
// with his own link to "dehors". The writer goes where the link it judged
// led, never where the new one leads: nothing reaches "dehors", and the
// new link stays as he made it.
void tst_PathWalk::linkIsFollowedWhereItWasJudgedToLead()
{
    if (::geteuid() != 0)
        QSKIP("links of other users are made by the administrator");
    QFETCH(QString, writer);
    QFETCH(bool, folderLink);
    QFETCH(uid_t, linkOwner);
    QFETCH(uid_t, folderOwner);
    QFETCH(int, occurrence);

    const QString base = QFileInfo(calvorin::test::home()).canonicalFilePath() + QStringLiteral("/marche");
    const QString folder = base + QStringLiteral("/classe");
    const QString mine = base + QStringLiteral("/prive");
    const QString elsewhere = base + QStringLiteral("/dehors");
    for (const QString& made : {folder, mine, elsewhere})
        QVERIFY(QDir().mkpath(made));
    QCOMPARE(::chown(encodedPath(folder).constData(), folderOwner, folderOwner), 0);
    QCOMPARE(::chmod(encodedPath(folder).constData(), 0777), 0);
    const QString name = writer == QLatin1String("lock")    ? QStringLiteral("passe.lock")
                       : writer == QLatin1String("print")  ? QStringLiteral("devoir.pdf")
                       : writer == QLatin1String("folder") ? QStringLiteral("Fiches")
                                                           : QStringLiteral("devoir.txt");
    for (const QString& in : {mine, elsewhere})
        writeWalkFile(in + QStringLiteral("/devoir.txt"), in == mine ? "privé" : "dehors");
    const QString link = folder + (folderLink ? QStringLiteral("/Travaux") : QLatin1Char('/') + name);
    const QString path = folderLink ? link + QLatin1Char('/') + name : link;
    const QString judged = folderLink ? mine : mine + QLatin1Char('/') + name;
    QCOMPARE(::symlink(encodedPath(judged).constData(), encodedPath(link).constData()), 0);
    QCOMPARE(::lchown(encodedPath(link).constData(), linkOwner, linkOwner), 0);
    ageWalkEntry(elsewhere);
    const QStringList outsideWas = folderStateOf(elsewhere);

    LinkState planted;
    ActAtStep at(WalkStep::LinkToRead, occurrence, [&] {
        swapForLinkOf(kIntruder, link, QString(), folderLink ? elsewhere : elsewhere + QLatin1Char('/') + name);
        planted = linkStateOf(link);
    });
    const QString landed = mine + QLatin1Char('/') + name;
    if (writer == QLatin1String("save")) {
        QVERIFY(platform::SaveFile(path, "nouveau").saved());
        QCOMPARE(fileBytes(landed), QByteArray("nouveau"));
    } else if (writer == QLatin1String("lock")) {
        platform::SharedFileLock lock(path);
        QVERIFY(lock.lock(0));
        QVERIFY(QFileInfo::exists(landed));
    } else if (writer == QLatin1String("print")) {
        platform::Printer printer;
        printer.device().setOutputFormat(QPrinter::PdfFormat);
        printer.device().setOutputFileName(path);
        printer.Print(QStringLiteral("nouveau"));
        printer.EndDoc();
        QVERIFY(fileBytes(landed).startsWith("%PDF"));
    } else if (writer == QLatin1String("read")) {
        const platform::FileOpened opened = platform::OpenToRead(path);
        QVERIFY(opened.fd >= 0);
        char bytes[64] = {};
        const ssize_t got = ::read(opened.fd, bytes, sizeof bytes);
        ::close(opened.fd);
        QCOMPARE(QByteArray(bytes, int(got)), QByteArray("privé"));
        QCOMPARE(opened.path, landed);
    } else {
        const platform::FolderWalk walk = platform::WalkToFolder(path, platform::MissingFolders::Make);
        QVERIFY(walk.reached() && walk.made);
        QCOMPARE(walk.folder.path(), landed);
        QVERIFY(QFileInfo(landed).isDir());
    }
    QVERIFY2(planted.link, "the link was replaced as it was read");
    QCOMPARE(folderStateOf(elsewhere), outsideWas);
    QCOMPARE(linkStateOf(link), planted);
}

namespace {

// A sheet of the teacher's per attempt, named by its date.
QString sheetDate(int i)
{
    return sheets::SheetDateText(QDate(2026, 1, 1).addDays(i));
}
QString exercisesOf(int i)
{
    return QStringLiteral("FICHE") + sheetDate(i) + QStringLiteral(".TXT");
}
QString solutionsOf(int i)
{
    return QStringLiteral("SOL") + sheetDate(i) + QStringLiteral(".TXT");
}

// A user of the shared folder trying a writer `attempts` times in his
// folder while a colleague swaps it for a link to his folder elsewhere, as
// writesLandInTheFolderJudged sets it up: tells each attempt's outcome.
void attemptWritesInASwappedFolder(const calvorin::test::Copy& copy)
{
    const QString writer = copy.text("writer");
    const QString folder = copy.text("folder");
    const QString elsewhere = copy.text("elsewhere");
    const QStringList outside = copy.texts("outside");
    const int attempts = int(copy.number("attempts"));
    const bool settings = writer == QLatin1String("settings");
    const auto outsideIsUntouched = [&] {
        QStringList there = namesUnder(elsewhere);
        there.sort();
        return there == outside;
    };
    const auto attempt = [&](int i) -> WriteOutcome {
        const QString name = QStringLiteral("devoir-%1").arg(i);
        if (writer == QLatin1String("save")) {
            const platform::SaveResult saved =
                platform::SaveFile(folder + QLatin1Char('/') + name + QStringLiteral(".txt"), QByteArray::number(i));
            return saved.saved() ? WrittenThere : NotWritten;
        }
        if (writer == QLatin1String("lock")) {
            platform::SharedFileLock lock(folder + QLatin1Char('/') + name + QStringLiteral(".lock"));
            if (!lock.lock(0))
                return NotWritten;
            return outsideIsUntouched() ? WrittenThere : WrittenOutside;
        }
        if (writer == QLatin1String("sweep")) {
            platform::RemoveLeftPartialFiles(folder);
            return outsideIsUntouched() ? WrittenThere : WrittenOutside;
        }
        if (settings) {
            const qint32 code =
                platform::WriteRegValues({{HKEY_LOCAL_MACHINE, OptionsKey, name, QString::number(i)}});
            // What the store holds now never comes from the store outside.
            if (platform::RegistryValueNames(HKEY_LOCAL_MACHINE, OptionsKey).contains(QStringLiteral("Intrus")))
                return WrittenOutside;
            return code == ERROR_SUCCESS ? WrittenThere : NotWritten;
        }
        if (writer == QLatin1String("sheet")) {
            const int error = sheets::WriteSheet(folder + QLatin1Char('/') + exercisesOf(i), {QString::number(i)},
                                                 folder + QLatin1Char('/') + solutionsOf(i), {QString::number(2 * i)});
            return error == 0 ? WrittenThere : NotWritten;
        }
        if (writer == QLatin1String("sheet removal")) {
            const int error = sheets::RemoveSheetFile(folder + QLatin1Char('/') + exercisesOf(i));
            if (!outsideIsUntouched())
                return WrittenOutside;
            return error == 0 ? WrittenThere : NotWritten;
        }
        if (writer == QLatin1String("sheets listing")) {
            const sheets::SheetListing listing = sheets::ListSheets(folder + QStringLiteral("/Fiches-%1").arg(i));
            if (!outsideIsUntouched())
                return WrittenOutside;
            return listing.ok ? WrittenThere : NotWritten;
        }
        platform::Printer printer;
        printer.device().setOutputFormat(QPrinter::PdfFormat);
        printer.device().setOutputFileName(folder + QLatin1Char('/') + name + QStringLiteral(".pdf"));
        try {
            printer.Print(QString::number(i));
            printer.EndDoc();
        } catch (const vb::Error&) {
            printer.KillDoc();
            return NotWritten;
        }
        return WrittenThere;
    };

    for (int i = 0; i < attempts; ++i) {
        const WriteOutcome outcome = attempt(i);
        copy.tell(QByteArray(1, char(outcome)));
        // A refusal takes microseconds: on a busy machine every attempt
        // could otherwise be refused while the colleague, put aside by the
        // system, holds the folder away. Spread over his swaps, some meet
        // the folder in its place.
        if (outcome == NotWritten)
            ::usleep(500);
    }
}
CALVORIN_COPY_ACT(attemptWritesInASwappedFolder);

} // namespace

void tst_PathWalk::writesLandInTheFolderJudged_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<uid_t>("saver");
    QTest::addColumn<int>("attempts");
    for (const uid_t saver : {uid_t(0), kTeacher}) {
        const char* who = saver == 0 ? "the administrator" : "a teacher";
        QTest::addRow("a save by %s", who) << QStringLiteral("save") << saver << 300;
        QTest::addRow("a lock file taken by %s", who) << QStringLiteral("lock") << saver << 300;
        QTest::addRow("the sweep of a save by %s", who) << QStringLiteral("sweep") << saver << 300;
        QTest::addRow("a print to a PDF file by %s", who) << QStringLiteral("print") << saver << 60;
        QTest::addRow("a change of the settings by %s", who) << QStringLiteral("settings") << saver << 300;
        QTest::addRow("a teacher's sheet saved by %s", who) << QStringLiteral("sheet") << saver << 300;
        QTest::addRow("a teacher's sheet removed by %s", who) << QStringLiteral("sheet removal") << saver << 300;
        QTest::addRow("the sheets listed by %s", who) << QStringLiteral("sheets listing") << saver << 300;
    }
}

void tst_PathWalk::writesLandInTheFolderJudged()
{
    if (::geteuid() != 0)
        QSKIP("the other users of the shared folder are played by the administrator's test");
    QFETCH(QString, writer);
    QFETCH(uid_t, saver);
    QFETCH(int, attempts);

    // A shared folder every user may write, without the sticky bit; the
    // saver's own folder in it, and a folder of the saver's elsewhere.
    const QString shared = QDir(calvorin::test::home()).filePath(QStringLiteral("partage"));
    const QString folder = shared + QStringLiteral("/classe");
    const QString elsewhere = QDir(calvorin::test::home()).filePath(QStringLiteral("dehors"));
    for (const QString& made : {folder, elsewhere})
        QVERIFY(QDir().mkpath(made));
    QCOMPARE(::chmod(encodedPath(calvorin::test::home()).constData(), 0755), 0);
    QCOMPARE(::chmod(encodedPath(shared).constData(), 0777), 0);
    for (const QString& owned : {folder, elsewhere}) {
        QCOMPARE(::chown(encodedPath(owned).constData(), saver, saver), 0);
        QCOMPARE(::chmod(encodedPath(owned).constData(), 0755), 0);
    }
    // What a killed save of this machine left outside: only a sweep of that
    // folder itself may take it. Where the system tells no mark of this
    // machine, the name without one, two days unchanged: a sweep would take
    // that too.
    const QString mine = platform::ThisMachineMark();
    const QString process = QString::number(calvorin::test::goneProcess());
    const QString leftOutside = mine.isEmpty() ? QStringLiteral(".devoir.txt.%1.000001.partiel").arg(process)
                                               : QStringLiteral(".devoir.txt.%1@%2.000001.partiel").arg(process, mine);
    writeWalkFile(elsewhere + QLatin1Char('/') + leftOutside, "laissé");
    QCOMPARE(::chown(encodedPath(elsewhere + QLatin1Char('/') + leftOutside).constData(), saver, saver), 0);
    if (mine.isEmpty()) {
        const timespec daysBack{::time(nullptr) - 2 * 24 * 60 * 60, 0};
        const timespec times[2] = {daysBack, daysBack};
        QCOMPARE(::utimensat(AT_FDCWD, encodedPath(elsewhere + QLatin1Char('/') + leftOutside).constData(), times,
                             AT_SYMLINK_NOFOLLOW),
                 0);
    }

    QStringList outside{leftOutside};
    // The settings store lives in the folder: the saver's own store
    // elsewhere holds a value of its own, which a read through the link would bring.
    const bool settings = writer == QLatin1String("settings");
    const QByteArray settingsHome = qgetenv("CALVORIN_HOME");
    const QByteArray storeOutside("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Calvorin\\Options]\nIntrus=1\n");
    // The run's own settings folder comes back however the row ends.
    struct SettingsHomeBack {
        QByteArray was;
        bool moved = false;
        ~SettingsHomeBack()
        {
            if (!moved)
                return;
            qputenv("CALVORIN_HOME", was);
            platform::ResetRegistry();
        }
    } settingsHomeBack{settingsHome};
    if (settings) {
        settingsHomeBack.moved = true;
        writeWalkFile(elsewhere + QStringLiteral("/registry.ini"), storeOutside);
        QCOMPARE(::chown(encodedPath(elsewhere + QStringLiteral("/registry.ini")).constData(), saver, saver), 0);
        outside << QStringLiteral("registry.ini");
        outside.sort();
        qputenv("CALVORIN_HOME", encodedPath(folder));
        platform::ResetRegistry();
        // The store made, with its key, before the colleague starts.
        QCOMPARE(platform::WriteRegValues({{HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), QStringLiteral("ON")}}),
                 ERROR_SUCCESS);
        QCOMPARE(platform::RegistryFile(), folder + QStringLiteral("/registry.ini"));
        QCOMPARE(::chown(encodedPath(platform::RegistryFile()).constData(), saver, saver), 0);
    }
    if (writer == QLatin1String("sheet removal")) {
        // The sheets to remove, and the teacher's own files of the same
        // names elsewhere, which no removal may take.
        for (int i = 0; i < attempts; ++i) {
            for (const QString& in : {folder, elsewhere}) {
                const QString path = in + QLatin1Char('/') + exercisesOf(i);
                writeWalkFile(path, QByteArray::number(i));
                QCOMPARE(::chown(encodedPath(path).constData(), saver, saver), 0);
            }
            outside << exercisesOf(i);
        }
        outside.sort();
    }
    FolderSwapper swapper(folder, elsewhere, kLinkPlanter);
    // The saver (this process when he is the administrator) tells each attempt's outcome.
    const QByteArray outcomes = calvorin::test::runAs(
        saver, saver, {}, "attemptWritesInASwappedFolder",
        {{"writer", writer}, {"folder", folder}, {"elsewhere", elsewhere}, {"outside", outside}, {"attempts", attempts}});
    const long swaps = swapper.stop();
    QVERIFY2(swaps > 0, "the colleague swapped the folder");
    QCOMPARE(outcomes.size(), qsizetype(attempts));
    QVERIFY2(!outcomes.contains(char(WrittenOutside)), outcomes.constData());
    // Nothing was written, made or removed outside.
    QStringList outsideNow = namesUnder(elsewhere);
    outsideNow.sort();
    QCOMPARE(outsideNow, outside);
    if (settings) {
        QCOMPARE(fileBytes(elsewhere + QStringLiteral("/registry.ini")), storeOutside);
        // Every change reported done is in the store, in the folder; nothing else is left there.
        const QByteArray stored = fileBytes(folder + QStringLiteral("/registry.ini"));
        for (int i = 0; i < attempts; ++i) {
            if (outcomes.at(i) == WrittenThere)
                QVERIFY2(stored.contains(QStringLiteral("devoir-%1=%1\n").arg(i).toUtf8()), qPrintable(QString::number(i)));
        }
        QCOMPARE(namesUnder(folder), QStringList{QStringLiteral("registry.ini")});
        QVERIFY2(outcomes.count(char(WrittenThere)) > 0, outcomes.constData());
        return;
    }
    // Every save reported done is in the folder, whole; nothing else is left
    // there. A sheet removed is gone from it, one not removed stays whole.
    QStringList expected;
    for (int i = 0; i < attempts; ++i) {
        if (writer == QLatin1String("sheet removal")) {
            if (outcomes.at(i) != WrittenThere) {
                expected << exercisesOf(i);
                QCOMPARE(fileBytes(folder + QLatin1Char('/') + exercisesOf(i)), QByteArray::number(i));
            }
            continue;
        }
        if (outcomes.at(i) != WrittenThere)
            continue;
        if (writer == QLatin1String("sheet")) {
            expected << exercisesOf(i) << solutionsOf(i);
            QCOMPARE(fileBytes(folder + QLatin1Char('/') + exercisesOf(i)), sheets::SheetFileBytes({QString::number(i)}));
            QCOMPARE(fileBytes(folder + QLatin1Char('/') + solutionsOf(i)),
                     sheets::SheetFileBytes({QString::number(2 * i)}));
            continue;
        }
        if (writer == QLatin1String("sheets listing")) {
            expected << QStringLiteral("Fiches-%1").arg(i);
            continue;
        }
        if (writer != QLatin1String("save") && writer != QLatin1String("print"))
            continue;
        const QString name = QStringLiteral("devoir-%1").arg(i);
        if (writer == QLatin1String("save")) {
            expected << name + QStringLiteral(".txt");
            QCOMPARE(fileBytes(folder + QLatin1Char('/') + expected.last()), QByteArray::number(i));
        } else {
            expected << name + QStringLiteral(".pdf");
            QVERIFY(QFileInfo(folder + QLatin1Char('/') + expected.last()).size() > 0);
        }
    }
    expected.sort();
    QStringList there = namesUnder(folder);
    there.sort();
    QCOMPARE(there, expected);
    // Some attempts met the folder in its place: the race was run, not dodged.
    QVERIFY2(outcomes.count(char(WrittenThere)) > 0, outcomes.constData());
}

void tst_PathWalk::folderRemovedAsItIsMadeIsMadeAgain_data()
{
    QTest::addColumn<bool>("eachTime");
    QTest::newRow("removed once: made again") << false;
    QTest::newRow("removed each time: said so") << true;
}

// A folder the walk makes (the work folder, "Docs") is removed by someone
// else in a folder every user may write just after it was made, before the
// walk opened it: the name is free again, and the folder is made again. One
// removed each time it is made is told in words that say what happened.
void tst_PathWalk::folderRemovedAsItIsMadeIsMadeAgain()
{
    QFETCH(bool, eachTime);
    const QString classe = QFileInfo(calvorin::test::home()).canonicalFilePath() + QStringLiteral("/classe");
    QVERIFY(QDir().mkpath(classe));
    const QString place = classe + QStringLiteral("/Travaux");
    int removed = 0;
    const platform::WalkStepHook previous = platform::setWalkStepHook([&](WalkStep step) {
        if (step == WalkStep::FolderMade && (eachTime || removed == 0)) {
            QCOMPARE(::rmdir(encodedPath(place).constData()), 0);
            ++removed;
        }
    });
    const auto hookBack = qScopeGuard([&] { platform::setWalkStepHook(previous); });
    const platform::FolderWalk walk = platform::WalkToFolder(place, platform::MissingFolders::Make);
    QCOMPARE(walk.reached(), !eachTime);
    if (eachTime) {
        QVERIFY(removed > 1);
        QCOMPARE(walk.causeText(), place + QStringLiteral(" a été supprimé pendant sa création"));
        QVERIFY(!QFileInfo::exists(place));
    } else {
        QCOMPARE(removed, 1);
        QVERIFY(walk.made);
        QCOMPARE(walk.folder.path(), place);
    }
}

CALVORIN_TEST_MAIN(tst_PathWalk)
#include "tst_path_walk.moc"
