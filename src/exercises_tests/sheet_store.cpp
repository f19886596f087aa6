#include "exercises_tests/sheet_store.h"

#include "core/vb.h"
#include "exercises_tests/logic/sheet_files.h"
#include "platform/file_rights.h"
#include "platform/partial_files.h"
#include "platform/path_walk.h"
#include "platform/kept_folders.h"
#include "platform/save_file.h"
#include "platform/shared_files.h"
#include "platform/text_codec.h"
#include "platform/walk_steps.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QThread>

#include <array>
#include <optional>
#include <tuple>
#include <utility>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sheets {

namespace {

using platform::FileWalk;
using platform::FolderWalk;
using platform::HeldFolder;

// Beside a sheet's file "FICHE05 03 2013.TXT" its save writes
// "FICHE05 03 2013.TXT.new" (and the writing, its own hidden file
// ".FICHE05 03 2013.TXT.new.<process>@<machine>.<number>.partiel", which
// the recovery removes by the rules of every save, platform/partial_files.h);
// the mark is "FICHE05 03 2013.TXT.commit". Saves of earlier versions wrote
// "FICHE05 03 2013.TXT.new" through a temporary "….TXT.new.<six letters or
// digits>". None of these names ends with ".TXT": no listing takes them for
// a sheet; a name of any other form ("….TXT.new.copie") is the user's.
const QString kNewSuffix = QStringLiteral(".new");
const QString kMarkSuffix = QStringLiteral(".commit");
// A stopped save's new files that could not be installed are kept under
// this name ("FICHE05 03 2013.TXT.unfinished", then "….unfinished2"…),
// which no listing, recovery or save takes for its own.
const QString kAsideSuffix = QStringLiteral(".unfinished");

// The lock of a sheets folder, beside its sheets.
const QString kLockName = QStringLiteral(".lock");

// How long a listing or an opening waits for a save of another copy: a save
// ends well within it; past it, the reading goes on without the lock.
constexpr int kReadLockWaitMs = 1000;
// How long a reading without the lock reads again while another copy's save
// keeps changing the files under it.
constexpr int kSteadyReadMs = 2000;
// How often the sheets folder is made again when it is gone each time, at
// once, before it was opened (another user removing it as it is made), as
// the walk of every writer looks again at a name that changed.
constexpr int kMostFolderMakings = 8;

SaveStepHook& stepHook()
{
    static SaveStepHook hook;
    return hook;
}

// False when a test stops the save after this step.
bool goOn(SaveStep step)
{
    return !stepHook() || stepHook()(step);
}

// What a save leaves in a folder: the date of its sheet, whether it is the
// mark, and the name of the sheet's file it belongs to.
struct SaveLeftover {
    QDate date;
    bool mark = false;
    QString target;
};
std::optional<SaveLeftover> saveLeftover(const QString& name)
{
    static const QRegularExpression pattern(
        QStringLiteral("^((FICHE|SOL)(.+)\\.TXT)(\\.new(\\.[A-Z0-9]{6})?|\\.commit)$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(name);
    if (!match.hasMatch())
        return std::nullopt;
    const std::optional<QDate> date = ReadSheetDate(match.captured(3));
    if (!date)
        return std::nullopt;
    const bool mark = match.captured(4).compare(kMarkSuffix, Qt::CaseInsensitive) == 0;
    if (mark && match.captured(2).compare(QStringLiteral("FICHE"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    SaveLeftover leftover{*date, mark, match.captured(1)};
    // Only a whole new file replaces its target; a temporary one is dropped.
    if (!mark && match.captured(4).compare(kNewSuffix, Qt::CaseInsensitive) != 0)
        leftover.target.clear();
    return leftover;
}

// Everything below is done by name in a folder held open (platform/path_walk.h),
// never by a path again: the folder a sheet's path led to when it was gone
// through is the folder read, written, locked and swept, whatever another
// user puts in the place of a folder on that path meanwhile.

QByteArray encoded(const QString& name)
{
    return QFile::encodeName(name);
}


// Whether the folder holds something of that name: the name itself, a link
// included, never what a link leads to.
bool holds(const HeldFolder& folder, const QString& name, struct stat* st = nullptr)
{
    struct stat local {};
    return ::fstatat(folder.fd(), encoded(name).constData(), st ? st : &local, AT_SYMLINK_NOFOLLOW) == 0;
}

// Whether that name is a file, not a link, a folder or anything else.
bool holdsFile(const HeldFolder& folder, const QString& name)
{
    struct stat st {};
    return holds(folder, name, &st) && S_ISREG(st.st_mode);
}

// Whether what `st` describes in the folder is a link the rule of every
// writer does not follow: another user's.
bool isLinkNotFollowed(const struct stat& st)
{
    return S_ISLNK(st.st_mode) && !platform::MayFollowLink(st.st_uid);
}

// Why a rename failed: the system's error number, or what stands at the name
// it was to take and is named (`named`: what is no ordinary file, a pipe, a
// device, a socket; another user's link the system refused to replace),
// which stays as it is.
struct RenameFailure {
    int error = 0;
    platform::NamedRefusal named;
};

// Puts `from` in place of `to` in one step: the name shows the old file or
// the new one, never none. What is no ordinary file at `to`, also one put
// there since the save last looked (another user's pipe, in a shared
// folder), is not replaced, whoever may write it: it is named in `failure`,
// as is one the system refused to replace, or another user's link it refused.
bool renameIn(const HeldFolder& folder, const QString& from, const QString& to, RenameFailure* failure = nullptr)
{
    platform::AtWalkStep(platform::WalkStep::Rename);
    RenameFailure why;
    why.named.notOrdinaryFile = platform::NoOrdinaryFileIn(folder, to);
    if (!why.named.found()) {
        platform::AtWalkStep(platform::WalkStep::NameJudged);
        if (::renameat(folder.fd(), encoded(from).constData(), folder.fd(), encoded(to).constData()) == 0)
            return true;
        why.error = errno;
        why.named = platform::NamedRefusalIn(folder, to);
    }
    if (failure)
        *failure = why;
    return false;
}

// Removes a name of the folder; another user's link there stays as it is.
bool removeIn(const HeldFolder& folder, const QString& name)
{
    struct stat st {};
    if (!holds(folder, name, &st))
        return true;
    if (isLinkNotFollowed(st))
        return false;
    platform::AtWalkStep(platform::WalkStep::Remove);
    return ::unlinkat(folder.fd(), encoded(name).constData(), 0) == 0;
}

// Makes the folder's names (new, replaced, removed) last through a power cut.
void syncFolder(const HeldFolder& folder)
{
    const int fd = folder.openForReading();
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// One name of a folder, as its listing gives it.
struct FolderEntry {
    QString name;
    bool file = false; // a file, not a link
    bool link = false;
};

// The names of the folder held, read through its own descriptor; nothing
// when it cannot be read.
std::optional<QList<FolderEntry>> entriesOf(const HeldFolder& folder)
{
    const int fd = folder.openForReading();
    if (fd < 0)
        return std::nullopt;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return std::nullopt;
    }
    QList<FolderEntry> entries;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (!entry)
            break;
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        unsigned char type = entry->d_type;
        if (type == DT_UNKNOWN) {
            struct stat st {};
            if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0)
                type = S_ISREG(st.st_mode) ? DT_REG : S_ISLNK(st.st_mode) ? DT_LNK : DT_DIR;
        }
        entries.append(FolderEntry{QFile::decodeName(name), type == DT_REG, type == DT_LNK});
    }
    const bool failed = errno != 0;
    ::closedir(dir);
    if (failed)
        return std::nullopt;
    return entries;
}

// The name under which the folder holds the file `name`: that one, else
// one in another case, else `name` (a file to make).
QString nameIn(const HeldFolder& folder, const QString& name)
{
    if (holds(folder, name))
        return name;
    const std::optional<QList<FolderEntry>> entries = entriesOf(folder);
    if (!entries)
        return name;
    QStringList names;
    for (const FolderEntry& entry : *entries) {
        if (entry.file || entry.link)
            names.append(entry.name);
    }
    return NameInAnyCase(names, name);
}

// The folder `name` (or what a link the rule follows there leads to) in a
// folder held: held in turn, or why not. With `missing` Make, a folder not
// there is made (that one level alone) where the name leads, and then opened
// without following a link put in its place meanwhile (another user's is
// named); a folder found there made by another user (in a folder every user
// may write, he may make his own first, or put it in the place of the one
// made) is named too, never written in: what the program keeps there (a
// sheet's solutions) he could change. Its owner is judged on the handle
// opened, which is the folder then written.
FolderWalk folderIn(const HeldFolder& above, const QString& name, platform::MissingFolders missing)
{
    FolderWalk walk;
    const FileWalk to = platform::WalkToFileIn(above, name);
    walk.refusedLink = to.refusedLink;
    walk.error = to.error;
    if (!to.reached())
        return walk;
    const QByteArray last = encoded(to.name);
    for (int round = 0;; ++round) {
        const int fd = ::openat(to.folder.fd(), last.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) {
            struct stat st {};
            if (round > 0 && (::fstat(fd, &st) != 0 || !platform::MayTakeFolderMade(st.st_uid))) {
                ::close(fd);
                walk.othersFolder = to.path();
                return walk;
            }
            walk.folder = HeldFolder(fd, to.path());
            walk.error = 0;
            walk.made = round > 0;
            return walk;
        }
        walk.error = errno;
        // A file, a pipe, a socket or a device at the folder's name (also one
        // put there as the folder was made) is named; a link there is judged
        // by the rule of links: another user's, put there once the folder
        // was made, is named.
        struct stat st {};
        const bool there = holds(to.folder, to.name, &st);
        if (walk.error == ENOTDIR && there && !S_ISDIR(st.st_mode) && !S_ISLNK(st.st_mode))
            walk.notFolder = to.path();
        if (round > 0) {
            if (there && isLinkNotFollowed(st)) {
                walk.refusedLink = to.path();
                return walk;
            }
            // Made (or found made by another user) and gone before it was
            // opened: someone removed it at once. The name is free again,
            // and the folder is made again; one removed each time is said so.
            if (walk.error != ENOENT || there)
                return walk;
            if (round >= kMostFolderMakings) {
                walk.notMade = true;
                walk.cause = platform::FolderRemovedWhileMadeText(to.path());
                return walk;
            }
        }
        if (walk.error != ENOENT || missing != platform::MissingFolders::Make)
            return walk;
        // A folder whose owner may not write in it takes no new folder,
        // whoever runs the program, as it takes no file. What was put at the
        // name since the look (a colleague's folder made there first, which
        // this user may not replace, his link, a file) is no folder refused
        // to this user: it is opened and judged as one found made there, and
        // named for what it is.
        if (!platform::MayReplaceIn(to.folder, to.name)) {
            if (holds(to.folder, to.name))
                continue;
            walk.error = EACCES;
            walk.notMade = true;
            walk.refusedLink = platform::NamedRefusalIn(to.folder, to.name).refusedLink;
            return walk;
        }
        platform::AtWalkStep(platform::WalkStep::FolderToMake);
        if (::mkdirat(to.folder.fd(), last.constData(), 0777) != 0 && errno != EEXIST) {
            walk.error = errno;
            walk.notMade = true;
            return walk;
        }
        platform::AtWalkStep(platform::WalkStep::FolderMade);
    }
}

// The sheets folder gone into, made first when it is missing: one level,
// in the folder held above it (or where the user's own link there leads),
// and then gone into by the rule as any other, so that a link put in its
// place meanwhile is judged. The folder above must be there.
FolderWalk folderMadeWhenMissing(const QString& folder)
{
    // A folder kept as another user's is not made here: only his run makes it.
    FolderWalk walk = platform::WalkToFolderAsKept(platform::KeptFolder::Sheets, folder);
    if (walk.reached() || walk.refused() || walk.error != ENOENT || walk.keptMissing)
        return walk;
    const QFileInfo named(folder);
    const FolderWalk above = platform::WalkToFolder(named.absolutePath());
    if (!above.reached())
        return above;
    return folderIn(above.folder, named.fileName(), platform::MissingFolders::Make);
}

// The sheets folder `folder` gone into (made first when missing, with
// `missing` Make), and judged as the one chosen: another user's folder put
// at its name is not gone into, and is named in `othersFolder`.
FolderWalk sheetsFolderAt(const QString& folder, platform::MissingFolders missing)
{
    return platform::JudgedAsKept(platform::KeptFolder::Sheets,
                                  missing == platform::MissingFolders::Make
                                      ? folderMadeWhenMissing(folder)
                                      : platform::WalkToFolderAsKept(platform::KeptFolder::Sheets, folder),
                                  folder);
}

// The folders of a sheet's two files, judged as the sheets folder (made
// first when missing, with `missing` Make): one look when they are one
// folder, as they are for every sheet the windows name, so that both files
// are read from and written to the one folder judged.
std::pair<FolderWalk, FolderWalk> sheetFoldersOf(const QString& first, const QString& second,
                                                 platform::MissingFolders missing)
{
    const QString firstFolder = QDir::cleanPath(QFileInfo(first).absolutePath());
    const QString secondFolder = QDir::cleanPath(QFileInfo(second).absolutePath());
    FolderWalk firstWalk = sheetsFolderAt(firstFolder, missing);
    if (firstFolder == secondFolder)
        return {firstWalk, firstWalk};
    FolderWalk secondWalk = sheetsFolderAt(secondFolder, missing);
    return {std::move(firstWalk), std::move(secondWalk)};
}

// The walk to a file of a sheet: its folder gone into once as the sheets
// folder, then its name there. Another user's folder at the folder's name
// is named in `othersFolder`, and nothing is reached.
FileWalk walkToSheetFile(const QString& path, QString* othersFolder)
{
    const QFileInfo named(path);
    const FolderWalk folder = sheetsFolderAt(named.absolutePath(), platform::MissingFolders::Stop);
    if (!folder.othersFolder.isEmpty()) {
        *othersFolder = folder.othersFolder;
        FileWalk none;
        none.error = EACCES;
        return none;
    }
    return platform::WalkToFileIn(folder, named.fileName());
}

// Whether this user may make files in the folder held, by its owner's write
// permission and by the system's own check (as platform/file_rights.h
// judges every writer's folder).
bool mayWriteIn(const HeldFolder& folder)
{
    struct stat st {};
    if (::fstat(folder.fd(), &st) != 0)
        return false;
    return (st.st_mode & S_IWUSR) && ::faccessat(folder.fd(), ".", W_OK | X_OK, AT_EACCESS) == 0;
}

// What reading a file that the walk opened (or could not open) gives.
SheetFileText readOpened(const platform::FileOpened& opened)
{
    SheetFileText read;
    const auto fail = [&read](int error) {
        read.outcome = ReadOutcome::Failed;
        read.error = error;
        return read;
    };
    const auto missing = [&read] {
        read.outcome = ReadOutcome::Missing;
        return read;
    };
    if (!opened.refusedLink.isEmpty()) {
        // Another user's link is not read through: what it leads to (a
        // file of the teacher's, say) never shows as a sheet.
        read.refusedLink = opened.refusedLink;
        return fail(vb::ErrPermissionDenied);
    }
    // A pipe, a device or a socket in a file's place is no sheet file, nor a
    // sheet gone: it is named (75, as the saves name it: SheetError).
    if (!opened.notOrdinaryFile.isEmpty()) {
        read.refusedLink = opened.notOrdinaryFile;
        return fail(vb::ErrPathFileAccess);
    }
    if (opened.fd < 0) {
        switch (opened.error) {
        case EACCES:
        case EPERM:
            return fail(vb::ErrPermissionDenied);
        case ENOENT:
        case ENOTDIR:
        case EISDIR:
        case ELOOP:
            return missing(); // no file there (a folder, a link leading nowhere)
        default:
            return fail(vb::ErrDeviceIO);
        }
    }
    QFile file;
    if (!file.open(opened.fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(opened.fd);
        return fail(vb::ErrDeviceIO);
    }
    struct stat st {};
    if (::fstat(file.handle(), &st) != 0)
        return fail(vb::ErrDeviceIO);
    if (!S_ISREG(st.st_mode))
        return missing();
    // As the settings store does: a file whose owner may not read it is
    // refused by its permissions, whoever runs the program.
    if (!(st.st_mode & S_IRUSR))
        return fail(vb::ErrPermissionDenied);
    if (st.st_size > kMaxSheetFileBytes) {
        read.outcome = ReadOutcome::TooLong;
        return read;
    }
    // A file that grew since it was looked at is refused at the limit.
    QByteArray bytes;
    switch (platform::ReadAtMost(file, kMaxSheetFileBytes, bytes)) {
    case platform::BoundedRead::Read:
        break;
    case platform::BoundedRead::TooLarge:
        read.outcome = ReadOutcome::TooLong;
        return read;
    case platform::BoundedRead::Failed:
        return fail(vb::ErrDeviceIO);
    }
    read.size = bytes.size();
    read.text = platform::DecodeTextCutShort(bytes);
    return read;
}

// The text of the file where a walk ended. What stands on the way where a
// folder is needed (the sheets folder's name taken by a file, a pipe, a
// socket) is no sheet gone: it is named (76, as the saves name it).
SheetFileText readWalked(const FileWalk& walk)
{
    if (walk.reached())
        return readOpened(platform::OpenToReadIn(walk.folder, walk.name));
    if (!walk.notFolder.isEmpty()) {
        SheetFileText read;
        read.outcome = ReadOutcome::Failed;
        read.error = vb::ErrPathNotFound;
        read.refusedLink = walk.notFolder;
        return read;
    }
    platform::FileOpened notOpened;
    notOpened.refusedLink = walk.refusedLink;
    notOpened.error = walk.error;
    return readOpened(notOpened);
}

// A file of a sheet in another user's folder put at the sheets folder's
// name: not read, and the folder named (70).
SheetFileText inOthersFolder(const QString& folder)
{
    SheetFileText read;
    read.outcome = ReadOutcome::Failed;
    read.error = vb::ErrPermissionDenied;
    read.othersFolder = folder;
    return read;
}

SheetFileRead itemsOf(const SheetFileText& file)
{
    SheetFileRead read;
    read.outcome = file.outcome;
    read.error = file.error;
    read.refusedLink = file.refusedLink;
    read.othersFolder = file.othersFolder;
    if (file.outcome != ReadOutcome::Read)
        return read;
    std::optional<QStringList> items = SheetItemsWithinLimits(file.text);
    if (!items) {
        read.outcome = ReadOutcome::TooLong;
        return read;
    }
    read.items = std::move(*items);
    return read;
}

SheetFileRead readFileIn(const HeldFolder& folder, const QString& name)
{
    return itemsOf(readOpened(platform::OpenToReadIn(folder, name)));
}

// Keeps a stopped save's new file under a name of its own beside its target
// ("FICHE05 03 2013.TXT.unfinished"): never removed, never installed.
bool keepAside(const HeldFolder& folder, const QString& name, const QString& target)
{
    for (int n = 1; n < 1000; ++n) {
        const QString aside = target + kAsideSuffix + (n > 1 ? QString::number(n) : QString());
        if (!holds(folder, aside))
            return renameIn(folder, name, aside);
    }
    return false;
}

// Whether two files read as one whole sheet: both read, as many answers as
// exercises (an empty sheet too).
bool inStep(const SheetRead& read)
{
    return read.exercises.outcome == ReadOutcome::Read && read.solutions.outcome == ReadOutcome::Read
        && read.exercises.items.size() == read.solutions.items.size();
}

SheetRead readBoth(const HeldFolder& exerciseFolder, const QString& exerciseName, const HeldFolder& solutionFolder,
                   const QString& solutionName)
{
    return SheetRead{readFileIn(exerciseFolder, exerciseName), readFileIn(solutionFolder, solutionName)};
}

// Two files that cannot be told in step: no sheet is read from them.
SheetRead notInStep()
{
    SheetRead read;
    for (SheetFileRead* file : {&read.exercises, &read.solutions}) {
        file->outcome = ReadOutcome::Failed;
        file->error = vb::ErrPathFileAccess;
    }
    return read;
}

// What one stopped save left for a date.
struct StoppedSave {
    QString mark;           // its mark's name; empty: stopped before the mark
    QString exerciseTarget; // the names of the files it replaces
    QString solutionTarget;
    QString exerciseNew;    // its whole new files, not yet installed
    QString solutionNew;
    QStringList others;     // temporary files and further new files, never installed
};

// Finishes or undoes a save stopped after its mark. Its new files are
// installed only when, with what it already installed, they read back as a
// whole sheet; else the old sheet stays (both new files kept aside), or,
// when one of them is already installed and the other is not whole, all
// stays as it is: nothing that is the only copy of a sheet is removed.
void settleMarkedSave(const HeldFolder& folder, const QDate& date, const StoppedSave& save)
{
    if (save.exerciseNew.isEmpty() && save.solutionNew.isEmpty()) {
        removeIn(folder, save.mark); // both installed: only the mark was left
        return;
    }
    const QString solutionTarget =
        save.solutionTarget.isEmpty() ? nameIn(folder, SolutionFileName(date)) : save.solutionTarget;
    const QString exerciseFile = save.exerciseNew.isEmpty() ? save.exerciseTarget : save.exerciseNew;
    const QString solutionFile = save.solutionNew.isEmpty() ? solutionTarget : save.solutionNew;
    if (inStep(readBoth(folder, exerciseFile, folder, solutionFile))) {
        bool installed = true;
        if (!save.exerciseNew.isEmpty())
            installed = renameIn(folder, save.exerciseNew, save.exerciseTarget) && installed;
        if (!save.solutionNew.isEmpty())
            installed = renameIn(folder, save.solutionNew, solutionTarget) && installed;
        syncFolder(folder);
        if (installed)
            removeIn(folder, save.mark);
        return;
    }
    if (save.exerciseNew.isEmpty() || save.solutionNew.isEmpty())
        return;
    // Nothing installed yet: the old sheet stays. The mark goes first, so
    // that no later recovery takes one new file kept aside as installed.
    if (!removeIn(folder, save.mark))
        return;
    syncFolder(folder);
    keepAside(folder, save.exerciseNew, save.exerciseTarget);
    keepAside(folder, save.solutionNew, solutionTarget);
}

// Finishes or undoes the stopped saves of a folder. Only under the folder's
// lock: every save holds it to its end, so what a save left there belongs to
// a copy that is gone. Only files count: a save makes no link, so a link
// under a save's name (another user's, in a shared folder) is no save's
// leftover, and stays as it is.
void recoverLocked(const HeldFolder& folder)
{
    // A save stopped as it wrote a new file leaves its hidden file: it goes
    // here, where the folder is opened, not at the next save into it. One
    // another copy is writing, here or on another machine, stays.
    platform::RemoveLeftPartialFiles(folder);
    const std::optional<QList<FolderEntry>> entries = entriesOf(folder);
    if (!entries)
        return;
    QMap<QDate, StoppedSave> saves;
    bool any = false;
    for (const FolderEntry& entry : *entries) {
        const QString& name = entry.name;
        // A class's folder holds hundreds of sheets: only the names a save
        // makes are read closely.
        if (!entry.file
            || (!name.contains(kNewSuffix, Qt::CaseInsensitive) && !name.endsWith(kMarkSuffix, Qt::CaseInsensitive)))
            continue;
        const std::optional<SaveLeftover> left = saveLeftover(name);
        if (!left)
            continue;
        any = true;
        StoppedSave& save = saves[left->date];
        if (left->mark) {
            save.mark = name;
            save.exerciseTarget = left->target;
        } else if (left->target.isEmpty()) {
            save.others.append(name);
        } else if (IsSolutionFileName(left->target) && save.solutionNew.isEmpty()) {
            save.solutionNew = name;
            save.solutionTarget = left->target;
        } else if (!IsSolutionFileName(left->target) && save.exerciseNew.isEmpty()) {
            save.exerciseNew = name;
            if (save.exerciseTarget.isEmpty())
                save.exerciseTarget = left->target;
        } else {
            save.others.append(name);
        }
    }
    if (!any)
        return;
    for (auto it = saves.cbegin(); it != saves.cend(); ++it) {
        const StoppedSave& save = it.value();
        // The writing's own temporary files are never whole.
        for (const QString& name : save.others)
            removeIn(folder, name);
        if (!save.mark.isEmpty()) {
            settleMarkedSave(folder, it.key(), save);
            continue;
        }
        // Stopped before its mark, never reported done: the old sheet is whole.
        if (!save.exerciseNew.isEmpty())
            removeIn(folder, save.exerciseNew);
        if (!save.solutionNew.isEmpty())
            removeIn(folder, save.solutionNew);
    }
    syncFolder(folder);
}

// The sheet as recovery leaves it, read without changing the folder.
SheetRead readAsRecoveryLeavesIt(const FileWalk& exercises, const FileWalk& solutions)
{
    if (!holdsFile(exercises.folder, exercises.name + kMarkSuffix))
        return readBoth(exercises.folder, exercises.name, solutions.folder, solutions.name);
    const bool exercisesWaiting = holdsFile(exercises.folder, exercises.name + kNewSuffix);
    const bool solutionsWaiting = holdsFile(solutions.folder, solutions.name + kNewSuffix);
    SheetRead read = readBoth(exercises.folder, exercisesWaiting ? exercises.name + kNewSuffix : exercises.name,
                              solutions.folder, solutionsWaiting ? solutions.name + kNewSuffix : solutions.name);
    if (inStep(read))
        return read;
    if (exercisesWaiting && solutionsWaiting)
        return readBoth(exercises.folder, exercises.name, solutions.folder, solutions.name);
    return exercisesWaiting || solutionsWaiting ? notInStep() : read;
}

// What tells that a file changed: its presence, size, times and inode (a
// file replaced by a rename is another inode).
struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    qint64 modified = 0;
    qint64 changed = 0;
    quint64 node = 0;
    quint64 device = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const HeldFolder& folder, const QString& name)
{
    struct stat st {};
    if (!holds(folder, name, &st))
        return {};
    return {true,
            qint64(st.st_size),
            qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec,
            quint64(st.st_ino),
            quint64(st.st_dev)};
}

// Without the folder's lock another copy may be saving this very sheet: the
// reading counts only when none of the sheet's files changed while it ran.
SheetRead readWithoutLock(const FileWalk& exercises, const FileWalk& solutions)
{
    const std::array<std::pair<const HeldFolder*, QString>, 5> files{
        std::pair{&exercises.folder, exercises.name}, std::pair{&solutions.folder, solutions.name},
        std::pair{&exercises.folder, exercises.name + kNewSuffix},
        std::pair{&solutions.folder, solutions.name + kNewSuffix},
        std::pair{&exercises.folder, exercises.name + kMarkSuffix}};
    const auto stamps = [&files] {
        std::array<FileStamp, 5> all;
        for (size_t i = 0; i < files.size(); ++i)
            all[i] = stampOf(*files[i].first, files[i].second);
        return all;
    };
    const QDeadlineTimer deadline(kSteadyReadMs);
    for (;;) {
        const std::array<FileStamp, 5> before = stamps();
        SheetRead read = readAsRecoveryLeavesIt(exercises, solutions);
        if (stamps() == before)
            return read;
        if (deadline.hasExpired())
            return notInStep();
        QThread::msleep(20);
    }
}

// The error a save or a removal returns when the folder's lock is not taken.
int lockRefusal(const platform::SharedFileLock& lock, const std::function<int(const QString&)>& linkRefused,
                const std::function<int(const QString&)>& notOrdinary)
{
    if (!lock.refusedLink().isEmpty())
        return linkRefused(lock.refusedLink());
    if (!lock.notOrdinaryFile().isEmpty())
        return notOrdinary(lock.notOrdinaryFile());
    return lock.heldByAnotherCopy() ? kSheetFolderBusy : lock.diskFull() ? vb::ErrDiskFull : vb::ErrPermissionDenied;
}

} // namespace

SheetFileText ReadSheetText(const QString& path)
{
    QString others;
    const FileWalk walk = walkToSheetFile(path, &others);
    return others.isEmpty() ? readWalked(walk) : inOthersFolder(others);
}

QString SheetFolderInUse(const QString& testDirectory, const QString& programFolder)
{
    const QString folder = SheetFolder(testDirectory, programFolder);
    QString chosen = QDir::fromNativeSeparators(testDirectory.trimmed());
    while (chosen.size() > 1 && chosen.endsWith(QLatin1Char('/')))
        chosen.chop(1);
    if (chosen.isEmpty() || folder == chosen)
        return folder;
    const FolderWalk walk = platform::WalkToFolderAsKept(platform::KeptFolder::Sheets, chosen);
    if (!walk.reached() && walk.error == ENOENT && !walk.keptMissing && !walk.refused())
        return folder;
    return chosen;
}

FolderWalk WalkToSheetsFolder(const QString& folder)
{
    return sheetsFolderAt(folder, platform::MissingFolders::Stop);
}

platform::FileFound FindSheetFile(const QString& path, QString* othersFolder)
{
    const QFileInfo named(path);
    const FolderWalk folder = sheetsFolderAt(named.absolutePath(), platform::MissingFolders::Stop);
    platform::FileFound found;
    if (!folder.othersFolder.isEmpty())
        *othersFolder = folder.othersFolder;
    else if (folder.refused())
        found.refusedLink = folder.refusedLink;
    else if (folder.reached())
        found = platform::FindFileIn(folder.folder, named.fileName());
    return found;
}



QString SheetTooLongText()
{
    return QStringLiteral("La fiche d'exercices dépasse 32\u00A0767 exercices ou 4\u00A0Mo, ou l'un de ses exercices dépasse "
                          "10\u00A0000 caractères.");
}

QString SheetFolderBusyText()
{
    return QStringLiteral("Un autre Calvorin, sur ce poste ou sur un autre poste du réseau, modifie en ce moment "
                          "les fiches de ce répertoire.\rRéessayez dans quelques instants.");
}

SheetListing ListSheets(const QString& folder)
{
    SheetListing listing;
    const auto failed = [&listing](const QString& link = QString(), const QString& others = QString()) {
        listing.ok = false;
        listing.refusedLink = link;
        listing.othersFolder = others;
        return listing;
    };
    // Made when missing, one level: the folder above it must be there.
    const FolderWalk walk = sheetsFolderAt(folder, platform::MissingFolders::Make);
    if (walk.refused())
        return failed(walk.refusedLink, walk.othersFolder);
    if (!walk.reached()) {
        listing.notFolder = walk.notFolder;
        listing.cause = walk.cause;
        return failed();
    }
    // What saves stopped part-way left is settled before the dates are read.
    {
        platform::SharedFileLock lock(walk.folder, kLockName);
        if (lock.lock(kReadLockWaitMs))
            recoverLocked(walk.folder);
    }
    const std::optional<QList<FolderEntry>> entries = entriesOf(walk.folder);
    if (!entries)
        return failed();
    QStringList names;
    for (const FolderEntry& entry : *entries) {
        if (entry.file) {
            names.append(entry.name);
        } else if (entry.link && DateOfExerciseFileName(entry.name)) {
            // A link the rule follows counts when it leads to a file.
            // Another user's is listed for its name alone, nothing looked
            // at where it leads: its opening is refused in words that name it.
            const FileWalk to = platform::WalkToFileIn(walk.folder, entry.name);
            if (to.refused() || (to.reached() && holdsFile(to.folder, to.name)))
                names.append(entry.name);
        }
    }
    listing.dates = SheetDatesOf(names);
    return listing;
}

QString SheetListingFailureText(const QString& refusedLink, const QString& othersFolder)
{
    const QString failure = QStringLiteral("Impossible de charger la liste des fiches d'exercices.");
    if (!othersFolder.isEmpty())
        return failure + QLatin1Char('\r') + platform::FolderOfAnotherUserText(othersFolder);
    if (refusedLink.isEmpty())
        return failure;
    return failure + QLatin1Char('\r') + platform::LinkOfAnotherUserText(refusedLink);
}

QString SheetListingFailureText(const SheetListing& listing)
{
    if (listing.notFolder.isEmpty() && !listing.cause.isEmpty())
        return SheetListingFailureText(QString()) + QLatin1Char('\r') + listing.cause;
    if (listing.notFolder.isEmpty())
        return SheetListingFailureText(listing.refusedLink, listing.othersFolder);
    return SheetListingFailureText(QString()) + QLatin1Char('\r') + platform::NotFolderText(listing.notFolder);
}

QString SheetFilePath(const QString& folder, const QString& name)
{
    const QString path = QDir(folder).filePath(name);
    const FolderWalk walk = sheetsFolderAt(folder, platform::MissingFolders::Stop);
    if (!walk.reached())
        return path;
    return QDir(folder).filePath(nameIn(walk.folder, name));
}

SheetRead ReadSheet(const QString& exercisePath, const QString& solutionPath)
{
    // Their folder is judged once; both files are read, the lock taken and
    // the folder swept in the folder that look holds.
    const auto [exerciseFolder, solutionFolder] =
        sheetFoldersOf(exercisePath, solutionPath, platform::MissingFolders::Stop);
    for (const FolderWalk* folder : {&exerciseFolder, &solutionFolder}) {
        if (!folder->othersFolder.isEmpty())
            return SheetRead{itemsOf(inOthersFolder(folder->othersFolder)),
                             itemsOf(inOthersFolder(folder->othersFolder))};
    }
    const FileWalk exercises = platform::WalkToFileIn(exerciseFolder, QFileInfo(exercisePath).fileName());
    const FileWalk solutions = platform::WalkToFileIn(solutionFolder, QFileInfo(solutionPath).fileName());
    if (!exercises.reached() || !solutions.reached())
        return SheetRead{itemsOf(readWalked(exercises)), itemsOf(readWalked(solutions))};
    platform::SharedFileLock lock(exercises.folder, kLockName);
    if (!lock.lock(kReadLockWaitMs))
        return readWithoutLock(exercises, solutions);
    // The folder is gone through only when this sheet's save was stopped:
    // an opening looks at its own files, not at the class's hundreds. A save
    // stopped as it wrote a new file leaves only a hidden file, which goes
    // all the same (only the folder's names are read for it).
    const bool stopped = holdsFile(exercises.folder, exercises.name + kMarkSuffix)
                      || holdsFile(exercises.folder, exercises.name + kNewSuffix)
                      || holdsFile(solutions.folder, solutions.name + kNewSuffix);
    if (stopped)
        recoverLocked(exercises.folder);
    else
        platform::RemoveLeftPartialFiles(exercises.folder);
    return readAsRecoveryLeavesIt(exercises, solutions);
}

SaveCheck CheckSheetForSave(const QStringList& exercises, const QStringList& answers)
{
    SaveCheck check;
    for (const bool inAnswer : {false, true}) {
        const QStringList& items = inAnswer ? answers : exercises;
        const qsizetype at = FirstItemWithSeparatorLine(items);
        if (at >= 0) {
            check.refusal = SaveCheck::SeparatorLine;
            check.item = int(at + 1);
            check.inAnswer = inAnswer;
            check.line = SeparatorLineOf(items.at(at));
            return check;
        }
    }
    // What the opening reads back from the bytes the save would write.
    for (const QStringList* items : {&exercises, &answers}) {
        const QByteArray bytes = SheetFileBytes(*items);
        if (bytes.size() > kMaxSheetFileBytes || !SheetItemsWithinLimits(platform::DecodeTextCutShort(bytes))) {
            check.refusal = SaveCheck::TooLong;
            return check;
        }
    }
    return check;
}

vb::Error SheetError(int error, const QString& refused, const QString& othersFolder)
{
    if (!othersFolder.isEmpty())
        return vb::Error(error, platform::FolderOfAnotherUserText(othersFolder));
    if (refused.isEmpty())
        return vb::Error(error);
    if (error == vb::ErrPathFileAccess)
        return vb::Error(error, platform::NotOrdinaryFileText(refused));
    if (error == vb::ErrPathNotFound)
        return vb::Error(error, platform::NotFolderText(refused));
    return vb::Error(error, platform::LinkOfAnotherUserText(refused));
}

vb::Error SheetError(int error, const SheetRefusal& refused)
{
    const QString path = QDir::toNativeSeparators(refused.path);
    const QString cause = vb::ErrorDescription(error);
    switch (refused.cause) {
    case SheetRefusal::None:
        break;
    case SheetRefusal::LinkOfAnotherUser:
        return vb::Error(error, platform::LinkOfAnotherUserText(refused.path));
    case SheetRefusal::FolderOfAnotherUser:
        return vb::Error(error, platform::FolderOfAnotherUserText(refused.path));
    case SheetRefusal::NotOrdinaryFile:
        return vb::Error(error, platform::NotOrdinaryFileText(refused.path));
    case SheetRefusal::NotAFolder:
        return vb::Error(error, platform::NotFolderText(refused.path));
    case SheetRefusal::Worded:
        return vb::Error(error, refused.path);
    case SheetRefusal::FolderNotMade:
        return vb::Error(error, cause + QStringLiteral(" : le répertoire ") + path
                                    + QStringLiteral(" n'a pas pu être créé"));
    case SheetRefusal::FolderOutOfReach:
        return vb::Error(error, cause + QStringLiteral(" : le répertoire ") + path
                                    + QStringLiteral(" est inaccessible"));
    case SheetRefusal::FolderNotWritable:
        return vb::Error(error, cause + QStringLiteral(" : le répertoire ") + path
                                    + QStringLiteral(" n'est pas accessible en écriture"));
    case SheetRefusal::FileNotWritable:
        return vb::Error(error, cause + QStringLiteral(" : le fichier ") + path
                                    + QStringLiteral(" n'est pas accessible en écriture"));
    }
    return vb::Error(error);
}

int WriteSheet(const QString& exercisesNamed, const QStringList& exercises, const QString& solutionsNamed,
               const QStringList& answers, SheetRefusal* refused, ReadOnlySheet readOnly,
               MissingFolder missingFolder)
{
    const auto refusal = [refused](SheetRefusal::Cause cause, const QString& path, int error) {
        if (refused)
            *refused = SheetRefusal{cause, path};
        return error;
    };
    const std::function<int(const QString&)> linkRefused = [&refusal](const QString& link) {
        return refusal(SheetRefusal::LinkOfAnotherUser, link, vb::ErrPermissionDenied);
    };
    // A pipe or a device in the place of a file of the sheet, or of its
    // lock, is no sheet to replace, whoever may write it: named, and left.
    const std::function<int(const QString&)> notOrdinary = [&refusal](const QString& path) {
        return refusal(SheetRefusal::NotOrdinaryFile, path, vb::ErrPathFileAccess);
    };
    // Another user's link or pipe found at a name the save was refused
    // (platform/file_rights.h, NamedRefusalIn): named as at the look.
    const auto named = [&linkRefused, &notOrdinary](const platform::NamedRefusal& found) {
        return found.refusedLink.isEmpty() ? notOrdinary(found.notOrdinaryFile) : linkRefused(found.refusedLink);
    };
    // What this user may not write is named: the folder when it takes no
    // new file from him, else the file he may not replace there.
    const auto notWritable = [&refusal](const HeldFolder& folder, const QString& name) {
        return mayWriteIn(folder)
                   ? refusal(SheetRefusal::FileNotWritable, folder.filePath(name), vb::ErrPermissionDenied)
                   : refusal(SheetRefusal::FolderNotWritable, folder.path(), vb::ErrPermissionDenied);
    };
    // Each file's path is gone through once, by handles. Another user's link
    // in a file's place, or on its way, is refused before anything; a link
    // the rule follows (the user's own) is written through, as every save
    // writes through it: the sheet's files are those it leads to, and the
    // save's own files go beside them. Everything after (the lock, the
    // recovery, the new files, the mark, the renames) is done in the folders
    // reached: a folder on the way swapped for a link meanwhile changes
    // nothing. A sheets folder gone meanwhile is made again where asked,
    // and the file's name is then gone into from the folder made.
    // The folder is judged as the sheets folder first, once for both files:
    // another user's folder put at its name (made there, or swapped for it)
    // takes nothing, and a folder the look did not reach is told by the
    // look's own cause, its path never walked again.
    const auto [exerciseFolderMade, solutionFolderMade] =
        sheetFoldersOf(exercisesNamed, solutionsNamed,
                       missingFolder == MissingFolder::Made ? platform::MissingFolders::Make
                                                            : platform::MissingFolders::Stop);
    const FileWalk exercisesAt = platform::WalkToFileIn(exerciseFolderMade, QFileInfo(exercisesNamed).fileName());
    const FileWalk solutionsAt = platform::WalkToFileIn(solutionFolderMade, QFileInfo(solutionsNamed).fileName());
    for (const FolderWalk* made : {&exerciseFolderMade, &solutionFolderMade}) {
        if (!made->othersFolder.isEmpty())
            return refusal(SheetRefusal::FolderOfAnotherUser, made->othersFolder, vb::ErrPermissionDenied);
        if (made->refused())
            return linkRefused(made->refusedLink);
    }
    for (const FileWalk* walk : {&exercisesAt, &solutionsAt}) {
        if (walk->refused())
            return linkRefused(walk->refusedLink);
    }
    const std::array<std::tuple<const FileWalk*, const FolderWalk*, const QString*>, 2> walks{
        std::tuple{&exercisesAt, &exerciseFolderMade, &exercisesNamed},
        std::tuple{&solutionsAt, &solutionFolderMade, &solutionsNamed}};
    for (const auto& [walk, made, named] : walks) {
        if (walk->reached())
            continue;
        // A file, a pipe or a socket at the sheets folder's name (or at a
        // folder's above it), also one put there as the folder was made
        // again, is named as what it is not.
        if (const QString notFolder = made->notFolder.isEmpty() ? walk->notFolder : made->notFolder;
            !notFolder.isEmpty())
            return refusal(SheetRefusal::NotAFolder, notFolder, vb::ErrPathNotFound);
        const QString folderPath = QFileInfo(*named).absolutePath();
        if (missingFolder != MissingFolder::Made)
            return vb::ErrPathNotFound;
        // The folder kept as another user's missing (only his run makes it),
        // a loop of links, a folder removed each time it was made: said so.
        if (!made->cause.isEmpty())
            return refusal(SheetRefusal::Worded, made->cause, platform::ErrorNumberOfSystemError(made->error));
        // The folder named is the sheets folder, gone or out of reach.
        if (walk->error == ENOENT || made->notMade)
            return refusal(SheetRefusal::FolderNotMade, folderPath,
                           platform::ErrorNumberOfSystemError(made->error ? made->error : ENOENT));
        return refusal(SheetRefusal::FolderOutOfReach, folderPath, platform::ErrorNumberOfSystemError(walk->error));
    }
    const HeldFolder& folder = exercisesAt.folder;
    const HeldFolder& solutionFolder = solutionsAt.folder;
    const QString& exerciseName = exercisesAt.name;
    const QString& solutionName = solutionsAt.name;
    const bool oneFolder = folder.sameAs(solutionFolder);
    // The lock is held to the save's end: another copy's save of the same
    // sheet waits for it, and no recovery touches this save's files.
    platform::SharedFileLock lock(folder, kLockName);
    std::optional<platform::SharedFileLock> solutionLock;
    if (!oneFolder)
        solutionLock.emplace(solutionFolder, kLockName);
    for (platform::SharedFileLock* held : {&lock, solutionLock ? &*solutionLock : nullptr}) {
        if (held && !held->lock()) {
            const int error = lockRefusal(*held, linkRefused, notOrdinary);
            if (error == vb::ErrPermissionDenied && held->refusedLink().isEmpty())
                return notWritable(held == &lock ? folder : solutionFolder, kLockName);
            return error;
        }
    }
    recoverLocked(folder);
    if (!oneFolder)
        recoverLocked(solutionFolder);

    struct Target {
        const HeldFolder* folder;
        QString name;
    };
    const std::array<Target, 2> targets{Target{&folder, exerciseName}, Target{&solutionFolder, solutionName}};
    // The read-only marks cleared for a replacement, put back when it fails.
    QList<std::pair<const Target*, mode_t>> cleared;
    const auto putMarksBack = [&cleared] {
        for (const auto& [target, mode] : cleared)
            ::fchmodat(target->folder->fd(), encoded(target->name).constData(), mode, AT_SYMLINK_NOFOLLOW);
    };
    // Something else than a file in a target's place (a folder) would stop
    // the save between its two replacements: refused before anything, a
    // pipe or a device named. So is another user's link put there since the
    // way was gone through; it is judged, never replaced. A mark already
    // cleared comes back.
    for (const Target& target : targets) {
        struct stat st {};
        if (!holds(*target.folder, target.name, &st))
            continue;
        if (S_ISLNK(st.st_mode)) {
            putMarksBack();
            const FileWalk again = platform::WalkToFileIn(*target.folder, target.name);
            if (again.refused())
                return linkRefused(again.refusedLink);
            if (again.reached())
                if (const QString other = platform::NoOrdinaryFileIn(again.folder, again.name); !other.isEmpty())
                    return notOrdinary(other);
            return vb::ErrPathFileAccess;
        }
        if (platform::IsNoOrdinaryFile(st.st_mode)) {
            putMarksBack();
            return notOrdinary(target.folder->filePath(target.name));
        }
        if (!S_ISREG(st.st_mode)) {
            putMarksBack();
            return vb::ErrPathFileAccess;
        }
        // A sheet replaced by a new one loses its read-only mark first, as
        // a deletion would; the mark comes back if the save fails.
        if (readOnly == ReadOnlySheet::Replaced && !(st.st_mode & S_IWUSR)
            && ::fchmodat(target.folder->fd(), encoded(target.name).constData(), (st.st_mode & 07777) | S_IWUSR,
                          AT_SYMLINK_NOFOLLOW)
                   == 0)
            cleared.append({&target, mode_t(st.st_mode & 07777)});
    }

    const auto save = [&]() -> int {
        // A file its owner may not write is refused by its permissions,
        // whoever runs the program, as the reading does, and so is a file
        // this user may not write (a colleague's sheet in a shared folder),
        // which the renames below would otherwise replace.
        for (const Target& target : targets) {
            if (!platform::MayReplaceIn(*target.folder, target.name)) {
                // Another user's link, or a pipe, a device or a socket, put
                // there since the look above is named, as there.
                if (const platform::NamedRefusal found = platform::NamedRefusalIn(*target.folder, target.name);
                    found.found())
                    return named(found);
                return notWritable(*target.folder, target.name);
            }
        }
        const QString newExercises = exerciseName + kNewSuffix;
        const QString newSolutions = solutionName + kNewSuffix;
        const QString mark = exerciseName + kMarkSuffix;
        // What a stopped save of this sheet left and recovery could not
        // settle (one new file installed, the other not whole) is kept
        // aside, its mark first: this save's own files take those names.
        // Another user's link under one of them is neither followed nor
        // removed: the save is refused, naming it.
        const std::array<Target, 3> leftovers{Target{&folder, mark}, Target{&folder, newExercises},
                                              Target{&solutionFolder, newSolutions}};
        bool anyLeft = false;
        for (const Target& left : leftovers) {
            struct stat st {};
            if (!holds(*left.folder, left.name, &st))
                continue;
            if (isLinkNotFollowed(st))
                return linkRefused(left.folder->filePath(left.name));
            anyLeft = true;
        }
        if (anyLeft) {
            if (!removeIn(folder, mark))
                return notWritable(folder, mark);
            syncFolder(folder);
            for (const Target& target : targets) {
                const QString waiting = target.name + kNewSuffix;
                if (holds(*target.folder, waiting) && !keepAside(*target.folder, waiting, target.name))
                    return notWritable(*target.folder, waiting);
            }
        }
        const auto undo = [&](int error) {
            removeIn(folder, mark);
            removeIn(folder, newExercises);
            removeIn(solutionFolder, newSolutions);
            return error;
        };
        const auto writeNew = [&linkRefused, &notOrdinary, &notWritable](const Target& target, const QString& name,
                                                                         const QStringList& items) -> int {
            const platform::SaveResult result = platform::SaveFileIn(*target.folder, name, SheetFileBytes(items));
            if (result.outcome == platform::SaveOutcome::LinkNotFollowed)
                return linkRefused(result.refusedLink);
            if (!result.notOrdinaryFile.isEmpty())
                return notOrdinary(result.notOrdinaryFile);
            // Else the system's cause, read as every save reads it; a refusal
            // names what this user may not write.
            if (!result.saved()) {
                const int error = platform::SaveErrorNumber(result);
                return result.outcome == platform::SaveOutcome::NotOpened && error == vb::ErrPermissionDenied
                           ? notWritable(*target.folder, target.name)
                           : error;
            }
            // The new file takes the permissions (and, where this user may
            // give it, the owner) of the one it replaces.
            struct stat old {};
            if (holds(*target.folder, target.name, &old) && S_ISREG(old.st_mode)) {
                const int made = ::openat(target.folder->fd(), encoded(name).constData(),
                                          O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
                if (made >= 0) {
                    platform::TakeRightsOf(old, made);
                    ::close(made);
                }
            }
            return 0;
        };
        if (const int error = writeNew(targets[0], newExercises, exercises))
            return undo(error);
        if (!goOn(SaveStep::ExercisesWritten))
            return vb::ErrDeviceIO;
        if (const int error = writeNew(targets[1], newSolutions, answers))
            return undo(error);
        if (!goOn(SaveStep::SolutionsWritten))
            return vb::ErrDeviceIO;
        // From the mark on, both new files are whole: a save stopped later
        // is finished at the next listing or opening. Made new, in the
        // folder held (a link put in its place meanwhile is not followed).
        {
            platform::AtWalkStep(platform::WalkStep::FileToMake);
            const int markFile = ::openat(folder.fd(), encoded(mark).constData(),
                                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (markFile < 0) {
                const int error = errno;
                if (const platform::NamedRefusal found = platform::NamedRefusalIn(folder, mark); found.found())
                    return undo(named(found));
                const int number = platform::ErrorNumberOfSystemError(error);
                return undo(number == vb::ErrPermissionDenied || error == EEXIST ? notWritable(folder, mark) : number);
            }
            ::close(markFile);
            syncFolder(folder);
        }
        if (!goOn(SaveStep::Marked))
            return vb::ErrDeviceIO;
        // A pipe, a device or a socket put in the place of a file of the
        // sheet while the new ones were written is no sheet to replace: the
        // save stops before either file is replaced, naming it.
        for (const Target& target : targets) {
            if (const QString other = platform::NoOrdinaryFileIn(*target.folder, target.name); !other.isEmpty())
                return undo(notOrdinary(other));
        }
        const auto notInstalled = [&named](const RenameFailure& failure) {
            return failure.named.found() ? named(failure.named) : platform::ErrorNumberOfSystemError(failure.error);
        };
        RenameFailure failure;
        if (!renameIn(folder, newExercises, exerciseName, &failure))
            return undo(notInstalled(failure)); // nothing replaced yet: the old sheet stays
        if (!goOn(SaveStep::ExercisesReplaced))
            return vb::ErrDeviceIO;
        if (!renameIn(solutionFolder, newSolutions, solutionName, &failure))
            return notInstalled(failure); // the mark stays: the next opening finishes the save
        syncFolder(solutionFolder);
        if (!goOn(SaveStep::SolutionsReplaced))
            return vb::ErrDeviceIO;
        removeIn(folder, mark);
        syncFolder(folder);
        if (!goOn(SaveStep::Unmarked))
            return vb::ErrDeviceIO;
        return 0;
    };
    const int error = save();
    if (error != 0)
        putMarksBack();
    return error;
}

void RecoverSheetSaves(const QString& folder)
{
    const FolderWalk walk = sheetsFolderAt(folder, platform::MissingFolders::Stop);
    if (!walk.reached())
        return;
    platform::SharedFileLock lock(walk.folder, kLockName);
    if (lock.lock(kReadLockWaitMs))
        recoverLocked(walk.folder);
}

SaveStepHook setSaveStepHook(SaveStepHook hook)
{
    SaveStepHook previous = std::move(stepHook());
    stepHook() = std::move(hook);
    return previous;
}

int RemoveSheetFile(const QString& path, QString* refusedLink, QString* othersFolder)
{
    const std::function<int(const QString&)> linkRefused = [refusedLink](const QString& link) {
        if (refusedLink)
            *refusedLink = link;
        return int(vb::ErrPermissionDenied);
    };
    const std::function<int(const QString&)> notOrdinary = [refusedLink](const QString& path) {
        if (refusedLink)
            *refusedLink = path;
        return int(vb::ErrPathFileAccess);
    };
    // The sheet's folder is gone through once; the file is looked at,
    // cleared of its mark and removed by its name in the folder held.
    const QFileInfo named(path);
    const QString name = named.fileName();
    const FolderWalk walk = sheetsFolderAt(named.absolutePath(), platform::MissingFolders::Stop);
    if (!walk.othersFolder.isEmpty()) {
        if (othersFolder)
            *othersFolder = walk.othersFolder;
        return vb::ErrPermissionDenied;
    }
    if (walk.refused())
        return linkRefused(walk.refusedLink);
    // A file, a pipe or a socket at the folder's name holds no sheet: named.
    if (!walk.notFolder.isEmpty()) {
        if (refusedLink)
            *refusedLink = walk.notFolder;
        return vb::ErrPathNotFound;
    }
    if (!walk.reached())
        return vb::ErrFileNotFound;
    const HeldFolder& folder = walk.folder;
    // A file, or a link the rule follows that leads to one; another user's
    // link is refused, whether it leads anywhere or not. A pipe, a device or
    // a socket there is no sheet gone: it stays, and is named.
    const auto looked = [&]() -> int {
        struct stat st {};
        if (!holds(folder, name, &st))
            return vb::ErrFileNotFound;
        if (S_ISLNK(st.st_mode)) {
            const FileWalk to = platform::WalkToFileIn(folder, name);
            if (to.refused())
                return linkRefused(to.refusedLink);
            if (to.reached())
                if (const QString other = platform::NoOrdinaryFileIn(to.folder, to.name); !other.isEmpty())
                    return notOrdinary(other);
            return to.reached() && holdsFile(to.folder, to.name) ? 0 : int(vb::ErrFileNotFound);
        }
        if (platform::IsNoOrdinaryFile(st.st_mode))
            return notOrdinary(folder.filePath(name));
        return S_ISREG(st.st_mode) ? 0 : int(vb::ErrFileNotFound);
    };
    if (const int error = looked())
        return error;
    platform::SharedFileLock lock(folder, kLockName);
    if (!lock.lock())
        return lockRefusal(lock, linkRefused, notOrdinary);
    // Looked at again under the lock, where it is.
    if (const int error = looked())
        return error;
    struct stat st {};
    if (!holds(folder, name, &st))
        return vb::ErrFileNotFound;
    if (S_ISLNK(st.st_mode)) {
        // The user's own link is the sheet's name in the folder: it goes,
        // and what it leads to stays as it is.
        platform::AtWalkStep(platform::WalkStep::Remove);
        return ::unlinkat(folder.fd(), encoded(name).constData(), 0) == 0 ? 0 : int(vb::ErrPermissionDenied);
    }
    // Its read-only mark is cleared on the file itself, in the folder held;
    // a sheet that stays gets it back.
    const QByteArray file = encoded(name);
    const mode_t mode = st.st_mode & 07777;
    const bool cleared = !(mode & S_IWUSR)
                      && ::fchmodat(folder.fd(), file.constData(), mode | S_IWUSR, AT_SYMLINK_NOFOLLOW) == 0;
    // A colleague's sheet in a shared folder, which this user may not write
    // (its mark stays: it is not his to clear), stays too: the system would
    // let anyone who may write the folder remove it.
    platform::AtWalkStep(platform::WalkStep::Remove);
    if (!platform::MayReplaceIn(folder, name) || ::unlinkat(folder.fd(), file.constData(), 0) != 0) {
        if (cleared)
            ::fchmodat(folder.fd(), file.constData(), mode, AT_SYMLINK_NOFOLLOW);
        // Another user's link or pipe put there since the look: named.
        if (const platform::NamedRefusal found = platform::NamedRefusalIn(folder, name); found.found())
            return found.refusedLink.isEmpty() ? notOrdinary(found.notOrdinaryFile) : linkRefused(found.refusedLink);
        return vb::ErrPermissionDenied;
    }
    return 0;
}

} // namespace sheets
