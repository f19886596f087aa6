// The sheets folder on disk: the dates listed from its files' names, the
// folder made when missing (one level), the names of a sheet's files found
// in any case; symbolic links in it judged by the rule of every reader and
// writer: another user's link is listed for its name alone and never read
// through, a folder that is another user's link is neither listed nor made
// into.
#include "support/harness.h"
#include "exercises_tests/logic/sheet_files.h"
#include "exercises_tests/sheet_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

using namespace sheets;

namespace {

// A user of the class besides the one running the test, who plants links.
constexpr uid_t kSheetLinkPlanter = 4242;

void touchSheetFolderFile(const QString& path, const QByteArray& bytes = QByteArray())
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A link at `path` to `target`, owned by `owner`.
void plantSheetLink(const QString& target, const QString& path, uid_t owner)
{
    QVERIFY(QFile::link(target, path));
    QCOMPARE(::lchown(QFile::encodeName(path).constData(), owner, owner), 0);
}

QStringList datesOf(const SheetListing& listing)
{
    QStringList dates;
    for (const QDate& date : listing.dates)
        dates << SheetDateText(date);
    return dates;
}

} // namespace

class tst_SheetFolder : public QObject {
    Q_OBJECT
private slots:
    void init() { calvorin::test::freshProgram(); }
    void cleanup() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

    // One entry per date, oldest first, whatever the locale's order of day and
    // month; stray names, solution files and folders are passed over.
    void listingOfAFolder_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("French") << QLocale(QLocale::French, QLocale::France);
        QTest::newRow("month first") << QLocale(QLocale::English, QLocale::UnitedStates);
    }
    void listingOfAFolder()
    {
        QFETCH(QLocale, locale);
        QLocale::setDefault(locale);
        QTemporaryDir dir;
        for (const char* name : {"FICHE05 03 2013.TXT", "fiche05 03 2013.TXT", "FICHE01 12 2012.TXT",
                                 "FICHE06 03 2013.txt", "SOL07 03 2013.TXT", "FICHE.TXT", "FICHEabc.TXT",
                                 ".FICHE09 03 2013.TXT"})
            touchSheetFolderFile(dir.filePath(QString::fromLatin1(name)));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("FICHE08 03 2013.TXT")));
        const SheetListing listing = ListSheets(dir.path());
        QVERIFY(listing.ok);
        QCOMPARE(datesOf(listing), QStringList({QStringLiteral("01 12 2012"), QStringLiteral("05 03 2013")}));
    }

    void listingMakesTheFolder()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + QStringLiteral("/Fiches");
        const SheetListing listing = ListSheets(folder);
        QVERIFY(listing.ok);
        QVERIFY(listing.dates.isEmpty());
        QVERIFY(QFileInfo(folder).isDir());
        QVERIFY(!ListSheets(dir.path() + QStringLiteral("/a/b")).ok); // one level only
        QVERIFY(!QFileInfo::exists(dir.path() + QStringLiteral("/a")));
    }

    // A folder whose owner may not write in it takes no sheets folder, even
    // from the administrator, whom the system would let make it.
    void listingMakesNoFolderWhereItMayNotWrite()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + QStringLiteral("/Fiches");
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        const SheetListing listing = ListSheets(folder);
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY(!listing.ok);
        QVERIFY(!QFileInfo::exists(folder));
    }

    // The save of a sheet open in the window makes its folder again when it
    // went meanwhile, one level, as the listing does, and writes both files
    // there; a save that is not asked to (a new sheet) finds no folder. A
    // folder that can't be made is named, with the system's cause.
    void saveMakesTheFolderAgainWhereAsked_data()
    {
        QTest::addColumn<QString>("missing"); // what is missing of the sheets folder's path
        QTest::addColumn<bool>("make");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("description"); // "<folder>": the sheets folder
        QTest::newRow("the folder, made again") << "folder" << true << 0 << "";
        QTest::newRow("the folder, not asked to make it") << "folder" << false << 76 << "Chemin d'accès introuvable";
        QTest::newRow("the folder above too") << "above" << true << 76
                                              << "Chemin d'accès introuvable : le répertoire <folder> n'a pas pu "
                                                 "être créé";
        QTest::newRow("the folder, the folder above read-only") << "read-only above" << true << 70
                                                                << "Permission refusée : le répertoire <folder> "
                                                                   "n'a pas pu être créé";
    }
    void saveMakesTheFolderAgainWhereAsked()
    {
        QFETCH(QString, missing);
        QFETCH(bool, make);
        QFETCH(int, error);
        QFETCH(QString, description);
        QTemporaryDir dir;
        const QString above = dir.filePath(QStringLiteral("classe"));
        const QString folder = above + QStringLiteral("/Fiches");
        if (missing != QLatin1String("above"))
            QVERIFY(QDir().mkpath(above));
        if (missing == QLatin1String("read-only above"))
            QVERIFY(QFile::setPermissions(above, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        SheetRefusal refused;
        const int written = WriteSheet(folder + QStringLiteral("/FICHE05 03 2013.TXT"), {QStringLiteral("3 × 4 =")},
                                       folder + QStringLiteral("/SOL05 03 2013.TXT"), {QStringLiteral("12")}, &refused,
                                       ReadOnlySheet::Refused, make ? MissingFolder::Made : MissingFolder::Refused);
        QFile::setPermissions(above, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(written, error);
        QCOMPARE(SheetError(written, refused).description(),
                 error ? QString(description).replace(QStringLiteral("<folder>"), folder) : QString());
        if (error) {
            QVERIFY(!QFileInfo::exists(folder));
            return;
        }
        QCOMPARE(calvorin::test::fileBytes(folder + QStringLiteral("/FICHE05 03 2013.TXT")),
                 QStringLiteral("3 × 4 =\r\n").toUtf8());
        QCOMPARE(calvorin::test::fileBytes(folder + QStringLiteral("/SOL05 03 2013.TXT")), QByteArray("12\r\n"));
    }

    void realNamesFoundInAnyCase()
    {
        QTemporaryDir dir;
        touchSheetFolderFile(dir.filePath(QStringLiteral("sol05 03 2013.txt")));
        QCOMPARE(SheetFilePath(dir.path(), QStringLiteral("SOL05 03 2013.TXT")),
                 dir.filePath(QStringLiteral("sol05 03 2013.txt")));
        QCOMPARE(SheetFilePath(dir.path(), QStringLiteral("FICHE05 03 2013.TXT")),
                 dir.filePath(QStringLiteral("FICHE05 03 2013.TXT")));
        touchSheetFolderFile(dir.filePath(QStringLiteral("SOL05 03 2013.TXT")));
        QCOMPARE(SheetFilePath(dir.path(), QStringLiteral("SOL05 03 2013.TXT")),
                 dir.filePath(QStringLiteral("SOL05 03 2013.TXT")));
    }

    // The names of a sheets folder that are links: the user's own counts when
    // it leads to a file; another user's is listed for its name alone (its
    // opening is refused, naming it), wherever it leads, nothing looked at there.
    void linksAmongTheSheets_data()
    {
        QTest::addColumn<uid_t>("owner"); // 0: the administrator, who runs the test
        QTest::addColumn<QString>("leadsTo");
        QTest::addColumn<bool>("listed");
        QTest::newRow("the user's own link to a file") << uid_t(0) << "a file" << true;
        QTest::newRow("the user's own link leading nowhere") << uid_t(0) << "nowhere" << false;
        QTest::newRow("the user's own link to a folder") << uid_t(0) << "a folder" << false;
        QTest::newRow("another user's link to a file") << kSheetLinkPlanter << "a file" << true;
        QTest::newRow("another user's link leading nowhere") << kSheetLinkPlanter << "nowhere" << true;
        QTest::newRow("another user's link to a folder") << kSheetLinkPlanter << "a folder" << true;
    }
    void linksAmongTheSheets()
    {
        if (::geteuid() != 0)
            QSKIP("links of other users are made by the administrator");
        QFETCH(uid_t, owner);
        QFETCH(QString, leadsTo);
        QFETCH(bool, listed);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("Fiches"));
        const QString mine = dir.filePath(QStringLiteral("prive"));
        QVERIFY(QDir().mkpath(folder) && QDir().mkpath(mine + QStringLiteral("/classeur")));
        touchSheetFolderFile(mine + QStringLiteral("/notes.txt"), "notes privées\r\n");
        const QString target = leadsTo == QStringLiteral("a file")     ? mine + QStringLiteral("/notes.txt")
                               : leadsTo == QStringLiteral("a folder") ? mine + QStringLiteral("/classeur")
                                                                       : mine + QStringLiteral("/absent");
        const QString link = folder + QStringLiteral("/FICHE05 03 2013.TXT");
        plantSheetLink(target, link, owner);
        touchSheetFolderFile(folder + QStringLiteral("/SOL05 03 2013.TXT"), "4\r\n");
        const SheetListing listing = ListSheets(folder);
        QVERIFY(listing.ok);
        QCOMPARE(datesOf(listing), listed ? QStringList{QStringLiteral("05 03 2013")} : QStringList());
        if (owner == 0 || !listed)
            return;
        // Listed, but not read through: the reading names the link.
        const SheetRead read = ReadSheet(link, folder + QStringLiteral("/SOL05 03 2013.TXT"));
        QCOMPARE(int(read.exercises.outcome), int(ReadOutcome::Failed));
        QCOMPARE(read.exercises.error, 70);
        QCOMPARE(read.exercises.refusedLink, link);
        QVERIFY(read.exercises.items.isEmpty());
        QCOMPARE(read.solutions.items, QStringList{QStringLiteral("4")});
        QVERIFY(QFileInfo(link).isSymLink());
        QVERIFY(!QFileInfo::exists(mine + QStringLiteral("/absent")));
    }

    // A sheets folder that is another user's link (to a folder of the user's,
    // or leading nowhere), or that lies through one, is not listed, and
    // nothing is made or swept where it leads; the user's own link is followed.
    void folderThroughALink_data()
    {
        QTest::addColumn<uid_t>("owner");
        QTest::addColumn<bool>("nowhere");
        QTest::addColumn<bool>("below"); // the link is the folder above the sheets folder
        QTest::newRow("another user's link to a folder") << kSheetLinkPlanter << false << false;
        QTest::newRow("another user's link leading nowhere") << kSheetLinkPlanter << true << false;
        QTest::newRow("another user's link on the way") << kSheetLinkPlanter << false << true;
        QTest::newRow("the user's own link to a folder") << uid_t(0) << false << false;
        QTest::newRow("the user's own link leading nowhere: made where it leads") << uid_t(0) << true << false;
    }
    void folderThroughALink()
    {
        if (::geteuid() != 0)
            QSKIP("links of other users are made by the administrator");
        QFETCH(uid_t, owner);
        QFETCH(bool, nowhere);
        QFETCH(bool, below);
        QTemporaryDir dir;
        const QString mine = dir.filePath(QStringLiteral("prive"));
        const QString binder = mine + QStringLiteral("/classeur");
        QVERIFY(QDir().mkpath(binder));
        if (!nowhere) {
            touchSheetFolderFile(binder + QStringLiteral("/FICHE05 03 2013.TXT"), "sujet secret\r\n");
            // What a killed save left there: only a sweep of that folder itself may take it.
            touchSheetFolderFile(binder + QStringLiteral("/FICHE05 03 2013.TXT.new"), "a\r\n");
        }
        const QString target = nowhere ? binder + QStringLiteral("/absent") : below ? mine : binder;
        const QString link = dir.filePath(QStringLiteral("partage"));
        plantSheetLink(target, link, owner);
        const QString folder = below ? link + QStringLiteral("/classeur") : link;
        QStringList before = QDir(binder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
        const SheetListing listing = ListSheets(folder);
        if (owner != 0) {
            QVERIFY(!listing.ok);
            QCOMPARE(listing.refusedLink, link);
            QVERIFY(listing.dates.isEmpty());
            QCOMPARE(QDir(binder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), before);
            QCOMPARE(SheetListingFailureText(listing.refusedLink),
                     QStringLiteral("Impossible de charger la liste des fiches d'exercices.\r") + link
                         + QStringLiteral(" est un lien symbolique d'un autre utilisateur."));
            return;
        }
        QVERIFY(listing.ok);
        QCOMPARE(datesOf(listing), nowhere ? QStringList() : QStringList{QStringLiteral("05 03 2013")});
        QVERIFY(QFileInfo(target).isDir());
        QVERIFY(QFileInfo(link).isSymLink());
    }
};

CALVORIN_TEST_MAIN(tst_SheetFolder)
#include "tst_sheet_folder.moc"
