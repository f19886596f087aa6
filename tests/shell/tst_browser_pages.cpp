// The pages handed to the browser ("Aide sur le navigateur", the tables'
// "out.htm") are the program's own, in files of the user's that no other
// user wrote or may change before the browser reads them: whoever made the
// data folder's "Docs", however the data folder is shared with a class.
#include "support/harness.h"
#include "support/other_user.h"
#include "writers_files.h"

#include "core/shared_state.h"
#include "tables_rules/logic/table_texts.h"

#include <QDirIterator>
#include <QMap>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whose a folder or a page of a row is.
enum class Whose {
    User,          // the user who asks for the page
    Colleague,     // another user of the class: a pupil, a colleague, the teacher whose folder it is
    Administrator, // root
};

// What stands at the data folder's "Docs" before the user asks for the help.
enum class DocsThere {
    None,
    OwnIntact,          // the user's, with the program's pages
    OwnChanged,         // the user's, its contents page changed by him
    OwnPageWritable,    // the user's, its contents page every user may write
    OwnLinkAtPage,      // the user's, his own link at its contents page, to a page of his elsewhere
    ColleaguesChanged,  // another user's, its contents page changed by him
    ColleaguesPageInOwn // the user's, but its contents page another user's
};

// Where the browser is to be handed the contents page.
enum class Handed {
    Docs,           // the data folder's "Docs"
    OwnFolder,      // the user's own folder for the pages, in his cache folder
    TemporaryFolder // a folder of the run's own in the temporary folder
};

} // namespace

Q_DECLARE_METATYPE(Whose)
Q_DECLARE_METATYPE(DocsThere)
Q_DECLARE_METATYPE(Handed)

namespace {

// The help's built-in pages, each by its name.
QMap<QString, QByteArray> browserPagesBuiltIn()
{
    QMap<QString, QByteArray> pages;
    QDirIterator it(QStringLiteral(":/help"), QDir::Files);
    while (it.hasNext()) {
        QFile page(it.next());
        if (page.open(QIODevice::ReadOnly))
            pages.insert(QFileInfo(page.fileName()).fileName(), page.readAll());
    }
    return pages;
}

uid_t browserPagesUid(Whose whose, uid_t user)
{
    return whose == Whose::User ? user : whose == Whose::Colleague ? kColleague : 0;
}

gid_t browserPagesGid(Whose whose, gid_t group)
{
    return whose == Whose::User ? group : whose == Whose::Colleague ? kTeachers : 0;
}

void browserPagesOwn(const QString& path, uid_t owner, gid_t group, mode_t mode)
{
    QCOMPARE(::lchown(QFile::encodeName(path).constData(), owner, group), 0);
    if (!QFileInfo(path).isSymLink())
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// The user asks for the browser help: no box, and one page handed, told back.
void askForTheBrowserHelp(const calvorin::test::Copy& copy)
{
    ScriptedDialogs boxes;
    MainWindow::instance().mnuHelpOnNavigator->trigger();
    QVERIFY(boxes.allShown());
    QCOMPARE(calvorin::test::shell().opened.size(), 1);
    copy.tell(calvorin::test::shell().opened.first().toUtf8());
}
CALVORIN_COPY_ACT(askForTheBrowserHelp);

// The user shows the table of 7 in the browser: no box, one page handed,
// told back; that page is the table's.
void showTheTableInTheBrowser(const calvorin::test::Copy& copy)
{
    TablesWindow& w = TablesWindow::instance();
    control<PictureButton>(w, QStringLiteral("cmdMultip"))->click();
    ScriptedDialogs boxes;
    QTest::mouseClick(w.cmdReportToHTML, Qt::LeftButton);
    QVERIFY(boxes.allShown());
    QCOMPARE(calvorin::test::shell().opened.size(), 1);
    const QString shown = calvorin::test::shell().opened.first();
    QCOMPARE(fileBytes(shown), table_texts::TablesHtmlReport(SharedState::TypeDeTable, w.Etiquette1->text()));
    copy.tell(shown.toUtf8());
}
CALVORIN_COPY_ACT(showTheTableInTheBrowser);

// Another user tries to change the page handed: to write it, to put a file
// of his in its place, to move it or a folder above it away. Tells each
// path where he could (and puts it back).
void changeThePageHanded(const calvorin::test::Copy& copy)
{
    const QString page = copy.text("page");
    QStringList changed;
    const QByteArray pageName = QFile::encodeName(page);
    const int written = ::open(pageName.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (written >= 0) {
        ::close(written);
        changed << page;
    }
    const QByteArray his = QFile::encodeName(QFileInfo(page).absolutePath() + QStringLiteral("/.sa-page"));
    const int made = ::open(his.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (made >= 0) {
        ::close(made);
        if (::rename(his.constData(), pageName.constData()) == 0)
            changed << page + QStringLiteral(" (replaced)");
        ::unlink(his.constData());
    }
    for (QString path = page; path != QStringLiteral("/"); path = QFileInfo(path).absolutePath()) {
        const QByteArray name = QFile::encodeName(path);
        const QByteArray away = name + ".pris";
        if (::rename(name.constData(), away.constData()) == 0) {
            ::rename(away.constData(), name.constData());
            changed << path + QStringLiteral(" (moved)");
        }
    }
    copy.tell(changed.join(QLatin1Char('\n')).toUtf8());
}
CALVORIN_COPY_ACT(changeThePageHanded);

// What another user could change of the page handed ("" when nothing): only
// the administrator's test can act as him.
QString whatOthersMayChange(const QString& page)
{
    return QString::fromUtf8(runAs(kColleague, kTeachers, {}, "changeThePageHanded", {{"page", page}}));
}

} // namespace

class tst_BrowserPages : public QObject {
    Q_OBJECT
private slots:
    void init() { calvorin::test::freshProgram(); }
    void cleanup() { calvorin::test::freshProgram(); }

    void helpPagesAreTheProgramsOwn_data();
    void helpPagesAreTheProgramsOwn();
    void tablesPageIsTheUsersOwn_data();
    void tablesPageIsTheUsersOwn();
};

void tst_BrowserPages::helpPagesAreTheProgramsOwn_data()
{
    QTest::addColumn<Whose>("dataOwner");
    QTest::addColumn<int>("dataMode");
    QTest::addColumn<DocsThere>("docs");
    QTest::addColumn<int>("docsMode");
    QTest::addColumn<bool>("asAdministrator");
    // The user's cache folder lies in a folder every user may write.
    QTest::addColumn<bool>("cacheShared");
    QTest::addColumn<Handed>("handed");
    const auto row = [](const char* name, Whose dataOwner, int dataMode, DocsThere docs, int docsMode,
                        Handed handed, bool asAdministrator = false, bool cacheShared = false) {
        QTest::newRow(name) << dataOwner << dataMode << docs << docsMode << asAdministrator << cacheShared << handed;
    };
    row("no Docs yet in the user's own data folder: made there", Whose::User, 0755, DocsThere::None, 0, Handed::Docs);
    row("the user's own Docs with the program's pages: used as they are", Whose::User, 0755, DocsThere::OwnIntact, 0755,
        Handed::Docs);
    row("a page of the user's own Docs he changed: written again", Whose::User, 0755, DocsThere::OwnChanged, 0755,
        Handed::Docs);
    row("a page of the user's own Docs every user may write: written again, his alone", Whose::User, 0755,
        DocsThere::OwnPageWritable, 0755, Handed::Docs);
    row("the user's own Docs in a data folder every user may write: his own copy", Whose::User, 0777,
        DocsThere::OwnIntact, 0755, Handed::OwnFolder);
    row("the user's own Docs every user may write: his own copy", Whose::User, 0755, DocsThere::OwnIntact, 0777,
        Handed::OwnFolder);
    row("the user's own Docs his group may write: his own copy", Whose::User, 0755, DocsThere::OwnIntact, 0775,
        Handed::OwnFolder);
    row("the user's own link at a page of his Docs: his own copy, nothing written through it", Whose::User, 0755,
        DocsThere::OwnLinkAtPage, 0755, Handed::OwnFolder);
    row("the user's own data folder keeping files to their owners, no Docs: none made, his own copy", Whose::User,
        01777, DocsThere::None, 0, Handed::OwnFolder);
    row("a colleague's Docs made before the first start in a data folder keeping files to their owners",
        Whose::Administrator, 01777, DocsThere::ColleaguesChanged, 0777, Handed::OwnFolder);
    row("a colleague's Docs, his alone, made before the first start in a data folder keeping files to their owners",
        Whose::Administrator, 01777, DocsThere::ColleaguesChanged, 0755, Handed::OwnFolder);
    row("a pupil's Docs in the teacher's data folder every user may write, the teacher asks", Whose::User, 0777,
        DocsThere::ColleaguesChanged, 0755, Handed::OwnFolder);
    row("a pupil's Docs in the teacher's data folder keeping files to their owners, the teacher asks", Whose::User,
        01777, DocsThere::ColleaguesChanged, 0755, Handed::OwnFolder);
    row("a colleague's page in the user's own Docs", Whose::User, 0755, DocsThere::ColleaguesPageInOwn, 0755,
        Handed::OwnFolder);
    row("a pupil asks in the teacher's data folder every user may write: no Docs made there", Whose::Colleague, 0777,
        DocsThere::None, 0, Handed::OwnFolder);
    row("a pupil asks in the teacher's data folder keeping files to their owners: no Docs made there",
        Whose::Colleague, 01777, DocsThere::None, 0, Handed::OwnFolder);
    row("the administrator asks where a colleague's Docs is", Whose::Administrator, 01777,
        DocsThere::ColleaguesChanged, 0777, Handed::OwnFolder, true);
    row("the user's cache folder in a folder every user may write: a folder of his own in the temporary folder",
        Whose::User, 0777, DocsThere::None, 0, Handed::TemporaryFolder, false, true);
}

// The user asks for the browser help: the browser is handed the contents
// page of the program's own pages, each of them the built-in one, his (or
// the administrator's) and no other user's to write, in a folder no other
// user may change; the data folder's "Docs" when it is his alone, else his
// own copy. Another user's "Docs" stays as he left it, and nothing is made
// in a data folder shared with the class.
void tst_BrowserPages::helpPagesAreTheProgramsOwn()
{
    QFETCH(Whose, dataOwner);
    QFETCH(int, dataMode);
    QFETCH(DocsThere, docs);
    QFETCH(int, docsMode);
    QFETCH(bool, asAdministrator);
    QFETCH(bool, cacheShared);
    QFETCH(Handed, handed);
    const bool root = ::geteuid() == 0;
    const bool others = dataOwner != Whose::User || docs == DocsThere::ColleaguesChanged
                     || docs == DocsThere::ColleaguesPageInOwn;
    if (!root && (others || asAdministrator))
        QSKIP("folders of other users are made by the administrator");
    const uid_t user = !root ? ::geteuid() : asAdministrator ? 0 : kNobody;
    const gid_t group = !root ? ::getegid() : asAdministrator ? 0 : kNoGroup;
    const QMap<QString, QByteArray> builtIn = browserPagesBuiltIn();
    QVERIFY(builtIn.contains(QStringLiteral("contents.htm")) && builtIn.size() > 1);

    const QString home = calvorin::test::home();
    const QString docsFolder = home + QStringLiteral("/Docs");
    const QString contents = docsFolder + QStringLiteral("/contents.htm");
    const QByteArray changed = "<html><body>Ma page à moi</body></html>";
    // A page of the user's elsewhere, where his own link leads.
    QTemporaryDir elsewhere;
    const QString hisPage = elsewhere.filePath(QStringLiteral("contents.htm"));
    if (docs != DocsThere::None) {
        QVERIFY(QDir().mkpath(docsFolder));
        for (auto page = builtIn.cbegin(); page != builtIn.cend(); ++page)
            writeBytes(docsFolder + QLatin1Char('/') + page.key(), page.value());
        const Whose docsOwner = docs == DocsThere::ColleaguesChanged ? Whose::Colleague : Whose::User;
        const uid_t owner = browserPagesUid(docsOwner, user);
        const gid_t ownerGroup = browserPagesGid(docsOwner, group);
        for (const QString& page : builtIn.keys())
            browserPagesOwn(docsFolder + QLatin1Char('/') + page, owner, ownerGroup, 0644);
        browserPagesOwn(docsFolder, owner, ownerGroup, mode_t(docsMode));
        if (docs == DocsThere::OwnChanged || docs == DocsThere::ColleaguesChanged
            || docs == DocsThere::ColleaguesPageInOwn)
            writeBytes(contents, changed);
        if (docs == DocsThere::OwnPageWritable)
            QCOMPARE(::chmod(QFile::encodeName(contents).constData(), 0666), 0);
        if (docs == DocsThere::ColleaguesPageInOwn)
            browserPagesOwn(contents, kColleague, kTeachers, 0644);
        if (docs == DocsThere::OwnLinkAtPage) {
            writeBytes(hisPage, changed);
            QVERIFY(QFile::remove(contents));
            QVERIFY(QFile::link(hisPage, contents));
            QVERIFY(QFile::setPermissions(elsewhere.path(), QFileInfo(elsewhere.path()).permissions()
                                                                | QFileDevice::ExeOther | QFileDevice::ReadOther));
            browserPagesOwn(contents, user, group, 0);
            browserPagesOwn(hisPage, user, group, 0644);
        }
    }
    // What another user's "Docs" holds, and the user's own pages as they are.
    const QMap<QString, QByteArray> docsWas = bytesIn(docsFolder);
    const Rights docsRightsWas = rightsOf(docsFolder);
    struct stat contentsWas {};
    ::lstat(QFile::encodeName(contents).constData(), &contentsWas);

    // The user's own cache folder (or one in a folder every user may
    // write), and a temporary folder of the test's.
    QTemporaryDir temporary;
    QTemporaryDir sharedCache;
    QVERIFY(temporary.isValid() && sharedCache.isValid());
    QCOMPARE(::chmod(QFile::encodeName(temporary.path()).constData(), 01777), 0);
    QCOMPARE(::chmod(QFile::encodeName(sharedCache.path()).constData(), 0777), 0);
    const QString cache = cacheShared ? sharedCache.path() : calvorin::test::userCacheFolder(user, group);
    const QByteArray cacheWas = qgetenv("XDG_CACHE_HOME");
    const QByteArray temporaryWas = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    if (cacheShared)
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));
    const QByteArray homeName = QFile::encodeName(home);
    struct stat homeWas {};
    QCOMPARE(::stat(homeName.constData(), &homeWas), 0);
    const auto back = qScopeGuard([&] {
        qputenv("XDG_CACHE_HOME", cacheWas);
        if (temporaryWas.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", temporaryWas);
        ::chown(homeName.constData(), homeWas.st_uid, homeWas.st_gid);
        ::chmod(homeName.constData(), homeWas.st_mode & 07777);
    });
    browserPagesOwn(home, browserPagesUid(dataOwner, user), browserPagesGid(dataOwner, group), mode_t(dataMode));

    const QString page = QString::fromUtf8(runAs(user, group, {}, "askForTheBrowserHelp", {}));

    // The page handed, where the row says.
    if (handed == Handed::Docs)
        QCOMPARE(page, contents);
    else if (handed == Handed::OwnFolder)
        QCOMPARE(page, cache + QStringLiteral("/calvorin/Docs/contents.htm"));
    else
        QVERIFY2(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(temporary.path())
                                    + QStringLiteral("/calvorin-[^/]{6}/Docs/contents.htm$"))
                     .match(page)
                     .hasMatch(),
                 qPrintable(page));
    // Every page there the program's own, the user's and his alone.
    const QString folder = QFileInfo(page).absolutePath();
    for (auto built = builtIn.cbegin(); built != builtIn.cend(); ++built) {
        const QString path = folder + QLatin1Char('/') + built.key();
        QCOMPARE(fileBytes(path), built.value());
        struct stat st {};
        QCOMPARE(::lstat(QFile::encodeName(path).constData(), &st), 0);
        QVERIFY2(S_ISREG(st.st_mode), qPrintable(path));
        QCOMPARE(st.st_uid, user);
        QCOMPARE(st.st_mode & (S_IWGRP | S_IWOTH), 0u);
    }
    if (docs == DocsThere::OwnIntact && handed == Handed::Docs) {
        // Used as it was, not written again.
        struct stat now {};
        QCOMPARE(::lstat(QFile::encodeName(contents).constData(), &now), 0);
        QCOMPARE(now.st_ino, contentsWas.st_ino);
    }
    // Another user's "Docs", or the user's own not handed, as it was: nothing
    // written in it, nor through a link there.
    if (handed != Handed::Docs) {
        QCOMPARE(bytesIn(docsFolder), docsWas);
        QCOMPARE(rightsOf(docsFolder), docsRightsWas);
        if (docs == DocsThere::None)
            QVERIFY(!QFileInfo::exists(docsFolder));
        if (docs == DocsThere::OwnLinkAtPage) {
            QVERIFY(QFileInfo(contents).isSymLink());
            QCOMPARE(fileBytes(hisPage), changed);
        }
    }
    if (cacheShared)
        QCOMPARE(QDir(cache).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    if (!root)
        QSKIP("whether another user may change the page handed needs the right to act as another user (run the "
              "tests as root)");
    QCOMPARE(whatOthersMayChange(page), QString());
}

void tst_BrowserPages::tablesPageIsTheUsersOwn_data()
{
    QTest::addColumn<Whose>("dataOwner");
    QTest::addColumn<int>("dataMode");
    // The older page there every user may write (else there is none).
    QTest::addColumn<bool>("olderWritable");
    QTest::addColumn<bool>("inOwnFolder");
    QTest::newRow("the user's own data folder: the page shown there") << Whose::User << 0755 << false << false;
    QTest::newRow("the user's own data folder keeping files to their owners: the page shown there")
        << Whose::User << 01777 << false << false;
    QTest::newRow("an older page every user may write: shown there, his alone")
        << Whose::User << 0755 << true << false;
    QTest::newRow("the user's data folder every user may write: his own copy shown")
        << Whose::User << 0777 << false << true;
    QTest::newRow("a class's data folder keeping files to their owners: the page shown there")
        << Whose::Administrator << 01777 << false << false;
    QTest::newRow("the teacher's data folder every user may write, a pupil's page: his own copy shown")
        << Whose::Colleague << 0777 << false << true;
}

// The user shows a table in the browser: the page is written in the data
// folder, and the browser is handed it there when no other user may change
// it; else it is handed the user's own copy, the same page.
void tst_BrowserPages::tablesPageIsTheUsersOwn()
{
    QFETCH(Whose, dataOwner);
    QFETCH(int, dataMode);
    QFETCH(bool, olderWritable);
    QFETCH(bool, inOwnFolder);
    const bool root = ::geteuid() == 0;
    if (!root && dataOwner != Whose::User)
        QSKIP("folders of other users are made by the administrator");
    const uid_t user = !root ? ::geteuid() : kNobody;
    const gid_t group = !root ? ::getegid() : kNoGroup;
    const QString home = calvorin::test::home();
    const QString written = home + QStringLiteral("/out.htm");
    if (olderWritable) {
        writeBytes(written, "<html>une page plus ancienne</html>");
        browserPagesOwn(written, user, group, 0666);
    }
    const QByteArray homeName = QFile::encodeName(home);
    struct stat homeWas {};
    QCOMPARE(::stat(homeName.constData(), &homeWas), 0);
    const auto back = qScopeGuard([&] {
        ::chown(homeName.constData(), homeWas.st_uid, homeWas.st_gid);
        ::chmod(homeName.constData(), homeWas.st_mode & 07777);
    });
    browserPagesOwn(home, browserPagesUid(dataOwner, user), browserPagesGid(dataOwner, group), mode_t(dataMode));

    const QString page = QString::fromUtf8(runAs(user, group, {}, "showTheTableInTheBrowser", {}));

    QCOMPARE(page, inOwnFolder ? calvorin::test::userCacheFolder(user, group) + QStringLiteral("/calvorin/out.htm")
                               : written);
    // Written in the data folder all the same, the same page.
    QCOMPARE(fileBytes(written), fileBytes(page));
    struct stat st {};
    QCOMPARE(::lstat(QFile::encodeName(page).constData(), &st), 0);
    QVERIFY(S_ISREG(st.st_mode));
    QCOMPARE(st.st_uid, user);
    QCOMPARE(st.st_mode & (S_IWGRP | S_IWOTH), 0u);
    if (!root)
        QSKIP("whether another user may change the page handed needs the right to act as another user (run the "
              "tests as root)");
    QCOMPARE(whatOthersMayChange(page), QString());
}

CALVORIN_TEST_MAIN(tst_BrowserPages)
#include "tst_browser_pages.moc"
