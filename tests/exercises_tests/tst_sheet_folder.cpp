// The sheets folder on disk: the dates listed from its files' names, the
// folder made when missing (one level), the names of a sheet's files found
// in any case; symbolic links in it judged by the rule of every reader and
// writer: another user's link is listed for its name alone and never read
// through, a folder that is another user's link is neither listed nor made
// into.
#include "support/harness.h"
#include "support/act_at_step.h"
#include "support/other_user.h"
#include "support/special_files.h"
#include "exercises_tests/logic/sheet_files.h"
#include "exercises_tests/sheet_store.h"
#include "core/shared_state.h"
#include "platform/walk_steps.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <cstring>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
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

// Marks the folder at `path` as one that takes no new name, nor loses one,
// whoever asks (the system's unchangeable mark), or clears the mark; false
// when its file system or this user's rights do not allow it.
bool unchangeable(const QString& path, bool on)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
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
        QTest::newRow("the folder, the folder above made read-only as it is made")
            << "made read-only above" << true << 70
            << "Permission refusée : le répertoire <folder> n'a pas pu être créé";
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
        // Once the folder above was judged fit to take the folder, and just
        // before it is made there, that folder takes no new name: its mode
        // for an ordinary user, its mark of a folder that no one changes
        // for the administrator, whom its mode does not stop.
        const bool madeReadOnly = missing == QLatin1String("made read-only above");
        if (madeReadOnly && ::geteuid() == 0) {
            if (!unchangeable(above, true))
                QSKIP("the folder above cannot be marked unchangeable here (its file system, or no right to)");
            QVERIFY(unchangeable(above, false));
        }
        // Whatever the row comes to, the folder can be removed after it.
        const auto changeable = qScopeGuard([&] {
            if (madeReadOnly && ::geteuid() == 0)
                unchangeable(above, false);
        });
        const calvorin::test::ActAtStep readOnly(platform::WalkStep::FolderToMake, 1, [&] {
            if (!madeReadOnly)
                return;
            if (::geteuid() == 0)
                QVERIFY(unchangeable(above, true));
            else
                QVERIFY(QFile::setPermissions(above, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        });
        SheetRefusal refused;
        const int written = WriteSheet(folder + QStringLiteral("/FICHE05 03 2013.TXT"), {QStringLiteral("3 × 4 =")},
                                       folder + QStringLiteral("/SOL05 03 2013.TXT"), {QStringLiteral("12")}, &refused,
                                       ReadOnlySheet::Refused, make ? MissingFolder::Made : MissingFolder::Refused);
        if (madeReadOnly)
            QCOMPARE(readOnly.met(), 1);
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

    // A file, a pipe or a socket at the sheets folder's name (a colleague's,
    // or a folder the teacher chose in the options, gone and its name
    // taken): each road that uses the folder names it as no folder, never
    // as a path not found or a sheet not there, and leaves it as it is. So
    // does the save that makes the folder again, also where the name is
    // taken just as it makes it.
    void sheetsFolderThatIsNoFolderIsNamed_data()
    {
        using calvorin::test::NoFolder;
        QTest::addColumn<NoFolder>("kind");
        QTest::addColumn<QString>("road");
        QTest::addColumn<bool>("asItIsMade"); // put there as the missing folder is made
        for (const NoFolder kind : {NoFolder::File, NoFolder::Pipe, NoFolder::Socket}) {
            const char* what = calvorin::test::nameOf(kind);
            for (const char* road : {"save", "save making the folder again", "reading", "reading one file",
                                     "removal"})
                QTest::addRow("a %s at its name, %s", what, road) << kind << QString::fromLatin1(road) << false;
            QTest::addRow("a %s put at its name as the save makes it again", what)
                << kind << "save making the folder again" << true;
        }
    }
    void sheetsFolderThatIsNoFolderIsNamed()
    {
        QFETCH(calvorin::test::NoFolder, kind);
        QFETCH(QString, road);
        QFETCH(bool, asItIsMade);
        const auto putNoFolder = [kind](const QString& path) {
            QVERIFY2(calvorin::test::makeNoFolder(kind, path), std::strerror(errno));
        };
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("Fiches"));
        const QString exercises = folder + QStringLiteral("/FICHE05 03 2013.TXT");
        const QString solutions = folder + QStringLiteral("/SOL05 03 2013.TXT");
        if (!asItIsMade)
            putNoFolder(folder);
        const calvorin::test::ActAtStep race(platform::WalkStep::FolderToMake, 1, [&] {
            if (asItIsMade)
                putNoFolder(folder);
        });
        int error = 0;
        QString refused;
        if (road.startsWith(QLatin1String("save"))) {
            SheetRefusal refusal;
            error = WriteSheet(exercises, {QStringLiteral("3 × 4 =")}, solutions, {QStringLiteral("12")}, &refusal,
                               ReadOnlySheet::Refused,
                               road == QLatin1String("save") ? MissingFolder::Refused : MissingFolder::Made);
            QCOMPARE(SheetError(error, refusal).description(), folder + QStringLiteral(" n'est pas un dossier"));
        } else if (road == QLatin1String("reading")) {
            const SheetRead read = ReadSheet(exercises, solutions);
            for (const SheetFileRead* file : {&read.exercises, &read.solutions}) {
                QCOMPARE(int(file->outcome), int(ReadOutcome::Failed));
                QVERIFY(file->items.isEmpty());
            }
            QCOMPARE(read.solutions.error, read.exercises.error);
            QCOMPARE(read.solutions.refusedLink, read.exercises.refusedLink);
            error = read.exercises.error;
            refused = read.exercises.refusedLink;
        } else if (road == QLatin1String("reading one file")) {
            const SheetFileText file = ReadSheetText(exercises);
            QCOMPARE(int(file.outcome), int(ReadOutcome::Failed));
            error = file.error;
            refused = file.refusedLink;
        } else {
            error = RemoveSheetFile(exercises, &refused);
        }
        if (!road.startsWith(QLatin1String("save")))
            QCOMPARE(SheetError(error, refused).description(), folder + QStringLiteral(" n'est pas un dossier"));
        QCOMPARE(error, int(vb::ErrPathNotFound));
        QCOMPARE(race.met(), asItIsMade ? 1 : 0);
        QVERIFY(calvorin::test::isNoFolder(kind, folder));
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System),
                 QStringList{QStringLiteral("Fiches")});
    }

    // While a sheet is saved, another user of the class's folder puts a
    // pipe or a socket in the place of one of its two files, at one fixed
    // step of the save: as a file is judged, as a new file is made, written
    // or takes its name, as the mark is made, or as the sheet's own files
    // are replaced. The save names it with its file and never replaces it:
    // put before the first replacement, neither file is replaced and
    // nothing of the save is left; put as the solutions' file is replaced
    // (the exercises' new file in place already), the mark stays, and the
    // sheet reads as the save wrote it.
    void saveNamesWhatCameIntoAFilesPlace_data()
    {
        using calvorin::test::NoFile;
        QTest::addColumn<bool>("socket"); // else a pipe
        QTest::addColumn<bool>("solutions"); // else the exercises' file
        QTest::addColumn<int>("step");      // a platform::WalkStep
        QTest::addColumn<int>("occurrence");
        struct Step {
            platform::WalkStep step;
            int occurrence;
            const char* when;
        };
        // The save judges the sheet's two files, then writes each new file
        // (judged, made, written, named), makes its mark, then replaces the
        // sheet's two files in turn.
        const Step steps[] = {
            {platform::WalkStep::Judge, 1, "as the exercises' file is judged"},
            {platform::WalkStep::Judge, 2, "as the solutions' file is judged"},
            {platform::WalkStep::Judge, 3, "as the exercises' new file is judged"},
            {platform::WalkStep::FileToMake, 1, "as the exercises' new file is made"},
            {platform::WalkStep::Write, 1, "as the exercises' new file is written"},
            {platform::WalkStep::Rename, 1, "as the exercises' new file takes its name"},
            {platform::WalkStep::Judge, 4, "as the solutions' new file is judged"},
            {platform::WalkStep::FileToMake, 2, "as the solutions' new file is made"},
            {platform::WalkStep::Write, 2, "as the solutions' new file is written"},
            {platform::WalkStep::Rename, 2, "as the solutions' new file takes its name"},
            {platform::WalkStep::FileToMake, 3, "as the mark is made"},
            {platform::WalkStep::Rename, 3, "as the exercises' file is replaced"},
            {platform::WalkStep::Rename, 4, "as the solutions' file is replaced"},
        };
        for (const NoFile kind : {NoFile::Pipe, NoFile::Socket}) {
            for (const bool solutions : {false, true}) {
                for (const Step& step : steps) {
                    // The exercises' file replaced, a pipe put in its place
                    // is no longer the save's.
                    if (!solutions && step.step == platform::WalkStep::Rename && step.occurrence == 4)
                        continue;
                    QTest::addRow("a %s put at the %s' file %s", calvorin::test::nameOf(kind),
                                  solutions ? "solutions" : "exercises", step.when)
                        << (kind == NoFile::Socket) << solutions << int(step.step) << step.occurrence;
                }
            }
        }
    }
    void saveNamesWhatCameIntoAFilesPlace()
    {
        QFETCH(bool, socket);
        QFETCH(bool, solutions);
        QFETCH(int, step);
        QFETCH(int, occurrence);
        const calvorin::test::NoFile kind = socket ? calvorin::test::NoFile::Socket : calvorin::test::NoFile::Pipe;
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("Fiches"));
        QVERIFY(QDir().mkpath(folder));
        const QString exercises = folder + QStringLiteral("/FICHE05 03 2013.TXT");
        const QString answers = folder + QStringLiteral("/SOL05 03 2013.TXT");
        touchSheetFolderFile(exercises, "2 + 2 =\r\n");
        touchSheetFolderFile(answers, "4\r\n");
        const QString pipe = solutions ? answers : exercises;
        const calvorin::test::ActAtStep race(platform::WalkStep(step), occurrence, [&] {
            QVERIFY(QFile::remove(pipe));
            QVERIFY2(calvorin::test::makeNoFile(kind, pipe, 0666), std::strerror(errno));
        });
        SheetRefusal refused;
        const int error = WriteSheet(exercises, {QStringLiteral("3 × 4 =")}, answers, {QStringLiteral("12")}, &refused);
        QVERIFY2(race.met() >= occurrence, "the save came to the step");
        QCOMPARE(error, int(vb::ErrPathFileAccess));
        QCOMPARE(SheetError(error, refused).description(), pipe + QStringLiteral(" n'est pas un fichier ordinaire"));
        QVERIFY(calvorin::test::isNoFile(kind, pipe));
        const bool exercisesReplaced = solutions && step == int(platform::WalkStep::Rename) && occurrence >= 3;
        const QString other = solutions ? exercises : answers;
        QCOMPARE(calvorin::test::fileBytes(other),
                 exercisesReplaced ? QStringLiteral("3 × 4 =\r\n").toUtf8()
                 : solutions       ? QByteArray("2 + 2 =\r\n")
                                   : QByteArray("4\r\n"));
        QStringList left = QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System,
                                                  QDir::Name);
        if (!exercisesReplaced) {
            QCOMPARE(left, QStringList({QStringLiteral("FICHE05 03 2013.TXT"), QStringLiteral("SOL05 03 2013.TXT")}));
            return;
        }
        // The mark and the solutions' new file wait beside what stands in
        // the solutions' place: the sheet reads as the save wrote it.
        QCOMPARE(left, QStringList({QStringLiteral("FICHE05 03 2013.TXT"), QStringLiteral("FICHE05 03 2013.TXT.commit"),
                                    QStringLiteral("SOL05 03 2013.TXT"), QStringLiteral("SOL05 03 2013.TXT.new")}));
        const SheetRead read = ReadSheet(exercises, answers);
        QCOMPARE(read.exercises.items, QStringList{QStringLiteral("3 × 4 =")});
        QCOMPARE(read.solutions.items, QStringList{QStringLiteral("12")});
        QVERIFY(calvorin::test::isNoFile(kind, pipe));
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

    // A colleague makes his own folder at the sheets folder's name at the
    // very moment the program makes it (as the program judges that name to
    // make it there), or swaps the one just made for his own before it is
    // opened: the listing and the save name his folder, as everywhere else,
    // and nothing is read from or written in it. His folder is one its owner
    // may not write (the administrator's save is refused there too).
    void folderMadeThereAsTheProgramMakesItIsNamed_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<bool>("swapped"); // the folder just made swapped for his, else his made first
        // No owner kept yet (settings of an earlier version): whose the
        // folder is would then be taken from the folder found, his; only the
        // judgement of the folder just made refuses it.
        QTest::addColumn<bool>("ownerKept");
        QTest::newRow("listing, his folder made as the program makes it") << "listing" << false << true;
        QTest::newRow("save, his folder made as the program makes it") << "save" << false << true;
        QTest::newRow("save, the folder just made swapped for his") << "save" << true << true;
        QTest::newRow("save, the folder just made swapped for his, no owner kept yet") << "save" << true << false;
        QTest::newRow("listing, the folder just made swapped for his, no owner kept yet")
            << "listing" << true << false;
    }
    void folderMadeThereAsTheProgramMakesItIsNamed()
    {
        QFETCH(QString, road);
        QFETCH(bool, swapped);
        QFETCH(bool, ownerKept);
        if (::geteuid() != 0)
            QSKIP("folders of other users are made by the administrator");
        QTemporaryDir dir;
        const QString classe = dir.filePath(QStringLiteral("classe"));
        const QString folder = classe + QStringLiteral("/Fiches");
        QVERIFY(QDir().mkpath(classe));
        QCOMPARE(::chmod(QFile::encodeName(classe).constData(), 0777), 0);
        SharedState::TestDirectory = folder + QLatin1Char('/');
        SharedState::TestDirectoryOwner = ownerKept ? QString::number(::geteuid()) : QString();
        bool his = false;
        calvorin::test::ActAtStep colleague(swapped ? platform::WalkStep::FolderMade : platform::WalkStep::Judge, 1,
                                            [&] {
                                                if (swapped)
                                                    QVERIFY(QDir().rename(folder, folder + QStringLiteral("-ancien")));
                                                QVERIFY(!QFileInfo::exists(folder));
                                                calvorin::test::makeFolderOf(folder, kSheetLinkPlanter, 0555);
                                                his = true;
                                            });
        const QString named = folder + QStringLiteral(" est un dossier d'un autre utilisateur");
        if (road == QLatin1String("listing")) {
            const SheetListing listing = ListSheets(folder);
            QVERIFY(his);
            QVERIFY(!listing.ok);
            QCOMPARE(SheetListingFailureText(listing),
                     QStringLiteral("Impossible de charger la liste des fiches d'exercices.\r") + named);
        } else {
            SheetRefusal refused;
            const int written = WriteSheet(folder + QStringLiteral("/FICHE05 03 2013.TXT"), {QStringLiteral("5 x 5 =")},
                                           folder + QStringLiteral("/SOL05 03 2013.TXT"), {QStringLiteral("25")},
                                           &refused, ReadOnlySheet::Refused, MissingFolder::Made);
            QVERIFY(his);
            QCOMPARE(written, 70);
            QCOMPARE(SheetError(written, refused).description(), named);
        }
        // His folder as he made it, and not kept as the sheets folder.
        QCOMPARE(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), QStringList());
        QCOMPARE(QFileInfo(folder).ownerId(), kSheetLinkPlanter);
        QVERIFY(SharedState::TestDirectoryOwner != QString::number(kSheetLinkPlanter));
    }

    // A colleague makes his own folder at the sheets folder's name just as
    // the program makes it, and removes it before the program opened it: the
    // name is free again, and the folder is made again, the program's, for
    // the listing and the save alike. One removed each time it is made is
    // said so, in words that say what happened.
    void folderMadeAndRemovedAsTheProgramMakesIt_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<int>("classMode");
        QTest::addColumn<bool>("eachTime");
        QTest::newRow("listing, once, in a folder every user may write") << "listing" << 0777 << false;
        QTest::newRow("save, once, in a folder that keeps files to their owners") << "save" << 01777 << false;
        QTest::newRow("listing, each time it is made") << "listing" << 0777 << true;
        QTest::newRow("save, each time it is made") << "save" << 01777 << true;
    }
    void folderMadeAndRemovedAsTheProgramMakesIt()
    {
        QFETCH(QString, road);
        QFETCH(int, classMode);
        QFETCH(bool, eachTime);
        if (::geteuid() != 0)
            QSKIP("folders of other users are made by the administrator");
        QTemporaryDir dir;
        const QString classe = dir.filePath(QStringLiteral("classe"));
        const QString folder = classe + QStringLiteral("/Fiches");
        QVERIFY(QDir().mkpath(classe));
        QCOMPARE(::chmod(QFile::encodeName(classe).constData(), mode_t(classMode)), 0);
        SharedState::TestDirectory = folder + QLatin1Char('/');
        SharedState::TestDirectoryOwner = QString::number(::geteuid());
        // His folder made just before the program makes its own, and gone
        // just after, before the program opens what it made.
        int made = 0;
        int removed = 0;
        const platform::WalkStepHook previous =
            platform::setWalkStepHook([&](platform::WalkStep step) {
                if (step == platform::WalkStep::FolderToMake && (eachTime || made == 0)) {
                    calvorin::test::makeFolderOf(folder, kSheetLinkPlanter, 0755);
                    ++made;
                } else if (step == platform::WalkStep::FolderMade && (eachTime || removed == 0)) {
                    QVERIFY(QDir().rmdir(folder));
                    ++removed;
                }
            });
        const auto hookBack = qScopeGuard([&] { platform::setWalkStepHook(previous); });
        const QString gone = QDir::toNativeSeparators(folder) + QStringLiteral(" a été supprimé pendant sa création");
        if (road == QLatin1String("listing")) {
            const SheetListing listing = ListSheets(folder);
            QCOMPARE(listing.ok, !eachTime);
            if (eachTime)
                QCOMPARE(SheetListingFailureText(listing),
                         QStringLiteral("Impossible de charger la liste des fiches d'exercices.\r") + gone);
        } else {
            SheetRefusal refused;
            const int written = WriteSheet(folder + QStringLiteral("/FICHE05 03 2013.TXT"), {QStringLiteral("5 x 5 =")},
                                           folder + QStringLiteral("/SOL05 03 2013.TXT"), {QStringLiteral("25")},
                                           &refused, ReadOnlySheet::Refused, MissingFolder::Made);
            QCOMPARE(written, eachTime ? 76 : 0);
            if (eachTime)
                QCOMPARE(SheetError(written, refused).description(), gone);
        }
        QVERIFY(made >= 1);
        QCOMPARE(removed, made);
        if (eachTime) {
            QVERIFY(!QFileInfo::exists(folder));
            return;
        }
        // The folder is the program's, and holds the sheet saved.
        QCOMPARE(QFileInfo(folder).ownerId(), ::geteuid());
        QCOMPARE(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::Files),
                 road == QLatin1String("save")
                     ? QStringList({QStringLiteral("FICHE05 03 2013.TXT"), QStringLiteral("SOL05 03 2013.TXT")})
                     : QStringList());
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
                         + QStringLiteral(" est un lien symbolique d'un autre utilisateur"));
            return;
        }
        QVERIFY(listing.ok);
        QCOMPARE(datesOf(listing), nowhere ? QStringList() : QStringList{QStringLiteral("05 03 2013")});
        QVERIFY(QFileInfo(target).isDir());
        QVERIFY(QFileInfo(link).isSymLink());
    }
    // A colleague's folder put at the sheets folder's name just after the
    // program looked at it (the teacher's folder moved away from there
    // since, or missing at the look), or the teacher's folder swapped for
    // his, is never gone into: both files of a sheet are read from and
    // written to the folder the look held, and a folder the look did not
    // find is told missing, whatever stands at its name since. So with a
    // save that made the folder missing before it: the folder it made
    // and judged is the one written.
    void folderPutThereAfterTheLookIsNotGoneInto_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("colleague");
        for (const char* road : {"opening", "one file read", "save"}) {
            QTest::addRow("%s, the teacher's folder moved away after the look", road)
                << QString::fromLatin1(road) << QStringLiteral("moved away");
            QTest::addRow("%s, the teacher's folder swapped for his after the look", road)
                << QString::fromLatin1(road) << QStringLiteral("swapped");
            QTest::addRow("%s, the teacher's folder missing at the look", road)
                << QString::fromLatin1(road) << QStringLiteral("missing");
        }
        QTest::newRow("save making the folder, moved away after the look")
            << "save making the folder" << "moved away";
        QTest::newRow("save making the folder, swapped for his after the look")
            << "save making the folder" << "swapped";
    }
    void folderPutThereAfterTheLookIsNotGoneInto()
    {
        QFETCH(QString, road);
        QFETCH(QString, colleague);
        if (::geteuid() != 0)
            QSKIP("folders of other users are made by the administrator");
        const bool making = road == QLatin1String("save making the folder");
        // The teacher's folder is there after the look: it was there, or
        // the save made it.
        const bool teachersThere = colleague != QLatin1String("missing");
        const bool swapped = colleague == QLatin1String("swapped");
        QTemporaryDir dir;
        const QString classe = dir.filePath(QStringLiteral("classe"));
        const QString folder = classe + QStringLiteral("/Fiches");
        const QString movedAway = classe + QStringLiteral("/Fiches du maître");
        // A class folder every user may write: a colleague may move the
        // teacher's folder away (0777), or make his own where it is missing.
        QVERIFY(QDir().mkpath(classe));
        QVERIFY(::chmod(QFile::encodeName(classe).constData(), teachersThere ? 0777 : 01777) == 0);
        const QString exercises = QStringLiteral("/FICHE05 03 2013.TXT");
        const QString solutions = QStringLiteral("/SOL05 03 2013.TXT");
        if (teachersThere && !making) {
            QVERIFY(QDir().mkpath(folder));
            touchSheetFolderFile(folder + exercises, "3 x 4 =\r\n");
            touchSheetFolderFile(folder + solutions, "12\r\n");
        }
        SharedState::TestDirectory = folder + QLatin1Char('/');
        SharedState::TestDirectoryOwner = QString::number(::geteuid());
        // The colleague acts just after a look at the folder: the teacher's
        // folder there is moved away, and where none is, his own is made,
        // with his answer for the same date; or he swaps his for the
        // teacher's at once.
        bool moved = false;
        bool hisMade = false;
        const auto makeHis = [&] {
            calvorin::test::makeFolderOf(folder, kSheetLinkPlanter);
            for (const auto& [name, bytes] : {std::pair{exercises, QByteArray("99 x 99 =\r\n")},
                                              std::pair{solutions, QByteArray("13\r\n")}}) {
                touchSheetFolderFile(folder + name, bytes);
                QCOMPARE(::chown(QFile::encodeName(folder + name).constData(), kSheetLinkPlanter, kSheetLinkPlanter),
                         0);
            }
            hisMade = true;
        };
        const auto act = [&] {
            if (!moved && QFileInfo(folder).isDir()) {
                QVERIFY(QDir().rename(folder, movedAway));
                moved = true;
                if (swapped)
                    makeHis();
            } else if (!hisMade && !QFileInfo::exists(folder)) {
                makeHis();
            }
        };
        const platform::WalkStepHook previous = platform::setWalkStepHook([&](platform::WalkStep step) {
            if (step == platform::WalkStep::FolderJudged)
                act();
        });
        if (road == QLatin1String("opening")) {
            const SheetRead read = ReadSheet(folder + exercises, folder + solutions);
            platform::setWalkStepHook(previous);
            if (teachersThere) {
                QCOMPARE(read.exercises.items, QStringList{QStringLiteral("3 x 4 =")});
                QCOMPARE(read.solutions.items, QStringList{QStringLiteral("12")});
            } else {
                QCOMPARE(int(read.exercises.outcome), int(ReadOutcome::Missing));
                QCOMPARE(int(read.solutions.outcome), int(ReadOutcome::Missing));
            }
        } else if (road == QLatin1String("one file read")) {
            const SheetFileText read = ReadSheetText(folder + solutions);
            platform::setWalkStepHook(previous);
            if (teachersThere)
                QCOMPARE(read.text, QStringLiteral("12\r\n"));
            else
                QCOMPARE(int(read.outcome), int(ReadOutcome::Missing));
        } else {
            SheetRefusal refused;
            const int written = WriteSheet(folder + exercises, {QStringLiteral("5 x 5 =")}, folder + solutions,
                                           {QStringLiteral("25")}, &refused, ReadOnlySheet::Refused,
                                           making ? MissingFolder::Made : MissingFolder::Refused);
            platform::setWalkStepHook(previous);
            QCOMPARE(written, teachersThere ? 0 : 76);
            if (teachersThere) {
                QCOMPARE(calvorin::test::fileBytes(movedAway + exercises), QByteArray("5 x 5 =\r\n"));
                QCOMPARE(calvorin::test::fileBytes(movedAway + solutions), QByteArray("25\r\n"));
            }
        }
        QCOMPARE(moved, teachersThere);
        QCOMPARE(hisMade, !teachersThere || swapped);
        // Nothing of his was read, nothing written in his folder.
        if (hisMade) {
            QCOMPARE(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                     QStringList({exercises.mid(1), solutions.mid(1)}));
            QCOMPARE(calvorin::test::fileBytes(folder + exercises), QByteArray("99 x 99 =\r\n"));
            QCOMPARE(calvorin::test::fileBytes(folder + solutions), QByteArray("13\r\n"));
        }
    }
};

CALVORIN_TEST_MAIN(tst_SheetFolder)
#include "tst_sheet_folder.moc"
