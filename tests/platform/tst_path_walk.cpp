// A path gone through once by handles. A symbolic link is followed only when
// it is the user's, the administrator's or the owner of the folder holding
// it; and what a save makes, writes, locks, sweeps and renames lands in the
// folder the walk judged, even while another user of a shared folder swaps
// the saver's sub-folder for a link to a folder of the saver's elsewhere,
// and back, over and over.
#include "support/harness.h"

#include "core/shared_state.h"
#include "core/vb.h"
#include "exercises_tests/logic/sheet_files.h"
#include "exercises_tests/sheet_store.h"
#include "platform/file_rights.h"
#include "platform/partial_files.h"
#include "platform/paths.h"
#include "platform/path_walk.h"
#include "platform/printer.h"
#include "platform/registry.h"
#include "platform/save_file.h"
#include "platform/shared_files.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QScopeGuard>
#include <QThreadPool>

#include <cerrno>
#include <cstdio>
#include <grp.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using calvorin::test::fileBytes;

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
        std::fflush(stdout);
        std::fflush(stderr);
        m_child = ::fork();
        QVERIFY(m_child >= 0);
        if (m_child == 0) {
            ::close(stop[1]);
            ::close(count[0]);
            if (::setgroups(0, nullptr) != 0 || ::setgid(user) != 0 || ::setuid(user) != 0)
                ::_exit(100);
            const QByteArray place = encodedPath(folder);
            const QByteArray away = place + ".ailleurs";
            const QByteArray target = encodedPath(elsewhere);
            long swaps = 0;
            for (unsigned int round = 1;; ++round) {
                pollfd asked{stop[0], POLLIN, 0};
                if (::poll(&asked, 1, 0) != 0)
                    break;
                // The folder stays in its place a moment of varying length,
                // so that the swaps fall anywhere in a save, not only at its
                // start.
                ::usleep((round * 2654435761u) % 400);
                if (::rename(place.constData(), away.constData()) != 0)
                    ::_exit(101);
                if (::symlink(target.constData(), place.constData()) == 0) {
                    ::usleep((round * 40503u) % 300);
                    ::unlink(place.constData());
                }
                if (::rename(away.constData(), place.constData()) != 0)
                    ::_exit(102);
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

// Runs `attempts` attempts of a writer as `user` (in a process of its own
// when the test runs as another), each telling its outcome.
QByteArray attemptsBy(uid_t user, int attempts, const std::function<WriteOutcome(int)>& attempt)
{
    QByteArray outcomes;
    if (::geteuid() == user) {
        for (int i = 0; i < attempts; ++i)
            outcomes += char(attempt(i));
        return outcomes;
    }
    int told[2];
    if (::pipe(told) != 0)
        return outcomes;
    // The pool's threads (pictures being converted) end first: the copy
    // would otherwise wait for threads it does not have.
    QThreadPool::globalInstance()->waitForDone();
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child < 0)
        return outcomes;
    if (child == 0) {
        ::close(told[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(user) != 0 || ::setuid(user) != 0)
            ::_exit(100);
        for (int i = 0; i < attempts; ++i) {
            const char outcome = char(attempt(i));
            if (::write(told[1], &outcome, 1) != 1)
                ::_exit(101);
        }
        ::_exit(0);
    }
    ::close(told[1]);
    char buffer[256];
    for (ssize_t got; (got = ::read(told[0], buffer, sizeof buffer)) > 0;)
        outcomes.append(buffer, got);
    ::close(told[0]);
    ::waitpid(child, nullptr, 0);
    return outcomes;
}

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
    void pdfFileIsProposedByTheRule_data();
    void pdfFileIsProposedByTheRule();
    void freeNameIsLookedForByTheRule_data();
    void freeNameIsLookedForByTheRule();
    void readerOpensNoOtherUsersLink_data();
    void readerOpensNoOtherUsersLink();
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
    QTest::newRow("the folder owner's link")
        << kLinkPlanter << "classe/devoir.txt" << kLinkPlanter << abs + "dehors/devoir.txt" << "classe/devoir.txt"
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
    QString refusedLink = QStringLiteral("avant");
    const QString proposed = platform::ProposedPdfFileIn(work, QStringLiteral("Graphe"), &refusedLink);
    QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("Graphe.pdf"));
    if (refused) {
        QCOMPARE(refusedLink, place);
        QCOMPARE(QFileInfo(proposed).absolutePath(), QDir::homePath());
        QVERIFY(namesUnder(base + QStringLiteral("/dehors")).isEmpty());
        return;
    }
    QCOMPARE(refusedLink, QString());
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
    QTest::addColumn<uid_t>("linkOwner");
    QTest::addColumn<bool>("read");
    QTest::newRow("a colleague's link to the teacher's notes") << kLinkPlanter << false;
    QTest::newRow("the administrator's own link") << uid_t(0) << true;
}

void tst_PathWalk::readerOpensNoOtherUsersLink()
{
    if (::geteuid() != 0)
        QSKIP("links of other users are made by the administrator");
    QFETCH(uid_t, linkOwner);
    QFETCH(bool, read);
    const QString base = QDir(calvorin::test::home()).filePath(QStringLiteral("walk"));
    QVERIFY(QDir().mkpath(base + QStringLiteral("/partage")));
    QVERIFY(QDir().mkpath(base + QStringLiteral("/prive")));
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
    // folder itself may take it.
    const QString mine = platform::ThisMachineMark();
    const QString leftOutside = QStringLiteral(".devoir.txt.%1@%2.000001.partiel").arg(calvorin::test::goneProcess()).arg(mine);
    if (!mine.isEmpty()) {
        writeWalkFile(elsewhere + QLatin1Char('/') + leftOutside, "laissé");
        QCOMPARE(::chown(encodedPath(elsewhere + QLatin1Char('/') + leftOutside).constData(), saver, saver), 0);
    }

    // A sheet of the teacher's per attempt, named by its date.
    const auto sheetDate = [](int i) { return sheets::SheetDateText(QDate(2026, 1, 1).addDays(i)); };
    const auto exercisesOf = [&](int i) { return QStringLiteral("FICHE") + sheetDate(i) + QStringLiteral(".TXT"); };
    const auto solutionsOf = [&](int i) { return QStringLiteral("SOL") + sheetDate(i) + QStringLiteral(".TXT"); };
    QStringList outside = mine.isEmpty() ? QStringList() : QStringList{leftOutside};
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

    FolderSwapper swapper(folder, elsewhere, kLinkPlanter);
    const QByteArray outcomes = attemptsBy(saver, attempts, attempt);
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

CALVORIN_TEST_MAIN(tst_PathWalk)
#include "tst_path_walk.moc"
