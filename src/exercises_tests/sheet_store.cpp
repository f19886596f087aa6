#include "exercises_tests/sheet_store.h"

#include "core/vb.h"
#include "exercises_tests/logic/sheet_files.h"
#include "platform/file_rights.h"
#include "platform/partial_files.h"
#include "platform/save_file.h"
#include "platform/shared_files.h"
#include "platform/text_codec.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QThread>

#include <array>
#include <cstdio>
#include <optional>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace sheets {

namespace {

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
QString lockPathOf(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral(".lock"));
}

// How long a listing or an opening waits for a save of another copy: a save
// ends well within it; past it, the reading goes on without the lock.
constexpr int kReadLockWaitMs = 1000;
// How long a reading without the lock reads again while another copy's save
// keeps changing the files under it.
constexpr int kSteadyReadMs = 2000;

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

// Makes the folder's names (new, replaced, removed) last through a power cut.
void syncFolder(const QString& folder)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    (void)folder;
#endif
}

// Puts `from` in place of `to` in one step: the name shows the old file or
// the new one, never none.
bool replaceFile(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

const QDir::Filters kEveryFile = QDir::Files | QDir::Hidden | QDir::System;

// Keeps a stopped save's new file under a name of its own beside its target
// ("FICHE05 03 2013.TXT.unfinished"): never removed, never installed.
bool keepAside(const QDir& dir, const QString& name, const QString& target)
{
    for (int n = 1; n < 1000; ++n) {
        const QString aside = target + kAsideSuffix + (n > 1 ? QString::number(n) : QString());
        if (!QFileInfo::exists(dir.filePath(aside)))
            return replaceFile(dir.filePath(name), dir.filePath(aside));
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

SheetRead readBoth(const QString& exercisePath, const QString& solutionPath)
{
    return SheetRead{ReadSheetFile(exercisePath), ReadSheetFile(solutionPath)};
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
void settleMarkedSave(const QDir& dir, const QDate& date, const StoppedSave& save)
{
    const QString markPath = dir.filePath(save.mark);
    if (save.exerciseNew.isEmpty() && save.solutionNew.isEmpty()) {
        QFile::remove(markPath); // both installed: only the mark was left
        return;
    }
    const QString solutionTarget = save.solutionTarget.isEmpty()
        ? QFileInfo(SheetFilePath(dir.path(), SolutionFileName(date))).fileName()
        : save.solutionTarget;
    const QString exerciseFile = save.exerciseNew.isEmpty() ? save.exerciseTarget : save.exerciseNew;
    const QString solutionFile = save.solutionNew.isEmpty() ? solutionTarget : save.solutionNew;
    if (inStep(readBoth(dir.filePath(exerciseFile), dir.filePath(solutionFile)))) {
        bool installed = true;
        if (!save.exerciseNew.isEmpty())
            installed = replaceFile(dir.filePath(save.exerciseNew), dir.filePath(save.exerciseTarget)) && installed;
        if (!save.solutionNew.isEmpty())
            installed = replaceFile(dir.filePath(save.solutionNew), dir.filePath(solutionTarget)) && installed;
        syncFolder(dir.path());
        if (installed)
            QFile::remove(markPath);
        return;
    }
    if (save.exerciseNew.isEmpty() || save.solutionNew.isEmpty())
        return;
    // Nothing installed yet: the old sheet stays. The mark goes first, so
    // that no later recovery takes one new file kept aside as installed.
    if (!QFile::remove(markPath))
        return;
    syncFolder(dir.path());
    keepAside(dir, save.exerciseNew, save.exerciseTarget);
    keepAside(dir, save.solutionNew, solutionTarget);
}

// Finishes or undoes the stopped saves of a folder. Only under the folder's
// lock: every save holds it to its end, so what a save left there belongs to
// a copy that is gone.
void recoverLocked(const QString& folder)
{
    const QDir dir(folder);
    if (!dir.exists())
        return;
    // A save stopped as it wrote a new file leaves its hidden file: it goes
    // here, where the folder is opened, not at the next save into it. One
    // another copy is writing, here or on another machine, stays.
    platform::RemoveLeftPartialFiles(folder);
    QMap<QDate, StoppedSave> saves;
    bool any = false;
    for (const QString& name : dir.entryList(kEveryFile, QDir::Unsorted)) {
        // A class's folder holds hundreds of sheets: only the names a save
        // makes are read closely.
        if (!name.contains(kNewSuffix, Qt::CaseInsensitive) && !name.endsWith(kMarkSuffix, Qt::CaseInsensitive))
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
        StoppedSave save = it.value();
        // The writing's own temporary files are never whole.
        for (const QString& name : save.others)
            QFile::remove(dir.filePath(name));
        if (!save.mark.isEmpty()) {
            settleMarkedSave(dir, it.key(), save);
            continue;
        }
        // Stopped before its mark, never reported done: the old sheet is whole.
        QFile::remove(dir.filePath(save.exerciseNew));
        QFile::remove(dir.filePath(save.solutionNew));
    }
    syncFolder(folder);
}

// The sheet as recovery leaves it, read without changing the folder.
SheetRead readAsRecoveryLeavesIt(const QString& exercisePath, const QString& solutionPath)
{
    if (!QFileInfo::exists(exercisePath + kMarkSuffix))
        return readBoth(exercisePath, solutionPath);
    const bool exercisesWaiting = QFileInfo(exercisePath + kNewSuffix).isFile();
    const bool solutionsWaiting = QFileInfo(solutionPath + kNewSuffix).isFile();
    SheetRead read = readBoth(exercisesWaiting ? exercisePath + kNewSuffix : exercisePath,
                              solutionsWaiting ? solutionPath + kNewSuffix : solutionPath);
    if (inStep(read))
        return read;
    if (exercisesWaiting && solutionsWaiting)
        return readBoth(exercisePath, solutionPath);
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

FileStamp stampOf(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {true,
            qint64(st.st_size),
            qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec,
            quint64(st.st_ino),
            quint64(st.st_dev)};
#else
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return {true, info.size(), info.lastModified().toMSecsSinceEpoch(),
            info.metadataChangeTime().toMSecsSinceEpoch(), 0, 0};
#endif
}

// Without the folder's lock another copy may be saving this very sheet: the
// reading counts only when none of the sheet's files changed while it ran.
SheetRead readWithoutLock(const QString& exercisePath, const QString& solutionPath)
{
    const std::array<QString, 5> paths{exercisePath, solutionPath, exercisePath + kNewSuffix,
                                       solutionPath + kNewSuffix, exercisePath + kMarkSuffix};
    const auto stamps = [&paths] {
        std::array<FileStamp, 5> all;
        for (size_t i = 0; i < paths.size(); ++i)
            all[i] = stampOf(paths[i]);
        return all;
    };
    const QDeadlineTimer deadline(kSteadyReadMs);
    for (;;) {
        const std::array<FileStamp, 5> before = stamps();
        SheetRead read = readAsRecoveryLeavesIt(exercisePath, solutionPath);
        if (stamps() == before)
            return read;
        if (deadline.hasExpired())
            return notInStep();
        QThread::msleep(20);
    }
}

} // namespace

SheetFileText ReadSheetText(const QString& path)
{
    SheetFileText read;
    const QFileInfo info(path);
    if (!info.isFile()) {
        read.outcome = ReadOutcome::Missing;
        return read;
    }
    const auto fail = [&read](int error) {
        read.outcome = ReadOutcome::Failed;
        read.error = error;
        return read;
    };
    // As the settings store does: a file whose owner may not read it is
    // refused by its permissions, whoever runs the program.
    if (!(info.permissions() & QFileDevice::ReadOwner))
        return fail(vb::ErrPermissionDenied);
    if (info.size() > kMaxSheetFileBytes) {
        read.outcome = ReadOutcome::TooLong;
        return read;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        const bool refused = file.error() == QFileDevice::PermissionsError || !info.isReadable();
        return fail(refused ? vb::ErrPermissionDenied : vb::ErrDeviceIO);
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
    read.text = platform::DecodeTextCutShort(bytes);
    return read;
}

SheetFileRead ReadSheetFile(const QString& path)
{
    const SheetFileText file = ReadSheetText(path);
    SheetFileRead read;
    read.outcome = file.outcome;
    read.error = file.error;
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

SheetRead ReadSheet(const QString& exercisePath, const QString& solutionPath)
{
    const QString folder = QFileInfo(exercisePath).absolutePath();
    platform::SharedFileLock lock(lockPathOf(folder));
    if (!lock.lock(kReadLockWaitMs))
        return readWithoutLock(exercisePath, solutionPath);
    // The folder is gone through only when this sheet's save was stopped:
    // an opening looks at its own files, not at the class's hundreds. A save
    // stopped as it wrote a new file leaves only a hidden file, which goes
    // all the same (only the folder's names are read for it).
    bool stopped = false;
    for (const QString& left : {exercisePath + kMarkSuffix, exercisePath + kNewSuffix, solutionPath + kNewSuffix})
        stopped = stopped || QFileInfo::exists(left);
    if (stopped)
        recoverLocked(folder);
    else
        platform::RemoveLeftPartialFiles(folder);
    return readAsRecoveryLeavesIt(exercisePath, solutionPath);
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

QString LinkNotFollowedIn(const QString& exercisePath, const QString& solutionPath)
{
    for (const QString& path : {exercisePath, solutionPath}) {
        if (const platform::FileToWrite written = platform::FileWrittenFor(path); written.refused())
            return written.refusedLink;
    }
    return QString();
}

vb::Error SheetError(int error, const QString& refusedLink)
{
    if (refusedLink.isEmpty())
        return vb::Error(error);
    return vb::Error(error, platform::LinkOfAnotherUserText(refusedLink));
}

int WriteSheet(const QString& exercisesNamed, const QStringList& exercises, const QString& solutionsNamed,
               const QStringList& answers, QString* refusedLink)
{
    const auto linkRefused = [refusedLink](const QString& link) {
        if (refusedLink)
            *refusedLink = link;
        return int(vb::ErrPermissionDenied);
    };
    // Another user's link in a file's place, or on its way, is refused
    // before anything; a link the rule follows (the user's own) is written
    // through, as every save writes through it: the sheet's files are those
    // it leads to, and the save's own files go beside them.
    const platform::FileToWrite exercisesWritten = platform::FileWrittenFor(exercisesNamed);
    const platform::FileToWrite solutionsWritten = platform::FileWrittenFor(solutionsNamed);
    for (const platform::FileToWrite* written : {&exercisesWritten, &solutionsWritten}) {
        if (written->refused())
            return linkRefused(written->refusedLink);
    }
    const QString& exercisePath = exercisesWritten.file;
    const QString& solutionPath = solutionsWritten.file;
    const QString folder = QFileInfo(exercisePath).absolutePath();
    const QString solutionFolder = QFileInfo(solutionPath).absolutePath();
    if (!QFileInfo(folder).isDir() || !QFileInfo(solutionFolder).isDir())
        return vb::ErrPathNotFound;
    // The lock is held to the save's end: another copy's save of the same
    // sheet waits for it, and no recovery touches this save's files.
    platform::SharedFileLock lock(lockPathOf(folder));
    std::optional<platform::SharedFileLock> solutionLock;
    if (solutionFolder != folder)
        solutionLock.emplace(lockPathOf(solutionFolder));
    for (platform::SharedFileLock* held : {&lock, solutionLock ? &*solutionLock : nullptr}) {
        if (held && !held->lock()) {
            if (!held->refusedLink().isEmpty())
                return linkRefused(held->refusedLink());
            return held->heldByAnotherCopy() ? kSheetFolderBusy
                   : held->diskFull()         ? vb::ErrDiskFull
                                              : vb::ErrPermissionDenied;
        }
    }
    recoverLocked(folder);
    if (solutionFolder != folder)
        recoverLocked(solutionFolder);
    // A file its owner may not write is refused by its permissions, whoever
    // runs the program, as the reading does, and so is a file this user may
    // not write (a colleague's sheet in a shared folder), which the renames
    // below would otherwise replace.
    // Something else than a file in a target's place (a folder) would stop
    // the save between its two replacements: refused before anything. So is
    // another user's link put on the way meanwhile.
    if (const QString link = LinkNotFollowedIn(exercisePath, solutionPath); !link.isEmpty())
        return linkRefused(link);
    for (const QString& path : {exercisePath, solutionPath}) {
        const QFileInfo info(path);
        if (info.exists() && !info.isFile())
            return vb::ErrPathFileAccess;
        if (!platform::MayReplace(path))
            return vb::ErrPermissionDenied;
    }
    const QString newExercises = exercisePath + kNewSuffix;
    const QString newSolutions = solutionPath + kNewSuffix;
    const QString mark = exercisePath + kMarkSuffix;
    // What a stopped save of this sheet left and recovery could not settle
    // (one new file installed, the other not whole) is kept aside, its mark
    // first: this save's own files take those names.
    if (QFileInfo::exists(mark) || QFileInfo::exists(newExercises) || QFileInfo::exists(newSolutions)) {
        if (QFileInfo::exists(mark) && !QFile::remove(mark))
            return vb::ErrPermissionDenied;
        syncFolder(folder);
        for (const QString& target : {exercisePath, solutionPath}) {
            const QFileInfo waiting(target + kNewSuffix);
            if (waiting.exists() && !keepAside(waiting.dir(), waiting.fileName(), QFileInfo(target).fileName()))
                return vb::ErrPermissionDenied;
        }
    }
    const auto undo = [&](int error) {
        QFile::remove(mark);
        QFile::remove(newExercises);
        QFile::remove(newSolutions);
        return error;
    };
    const auto writeNew = [&linkRefused](const QString& target, const QString& path,
                                         const QStringList& items) -> int {
        const platform::SaveResult result = platform::SaveFile(path, SheetFileBytes(items));
        if (result.outcome == platform::SaveOutcome::LinkNotFollowed)
            return linkRefused(result.refusedLink);
        if (!result.saved())
            return result.diskFull                                  ? vb::ErrDiskFull
                   : result.outcome == platform::SaveOutcome::NotOpened ? vb::ErrPermissionDenied
                                                                       : vb::ErrDeviceIO;
        // The new file takes the permissions (and, where this user may give
        // it, the owner) of the one it replaces.
        struct stat old {};
        if (::stat(QFile::encodeName(target).constData(), &old) == 0)
            platform::TakeRightsOf(old, path);
        return 0;
    };
    if (const int error = writeNew(exercisePath, newExercises, exercises))
        return undo(error);
    if (!goOn(SaveStep::ExercisesWritten))
        return vb::ErrDeviceIO;
    if (const int error = writeNew(solutionPath, newSolutions, answers))
        return undo(error);
    if (!goOn(SaveStep::SolutionsWritten))
        return vb::ErrDeviceIO;
    // From the mark on, both new files are whole: a save stopped later is
    // finished at the next listing or opening.
    // Made new (a link put in its place meanwhile is not followed).
    {
        const int markFile = ::open(QFile::encodeName(mark).constData(),
                                    O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (markFile < 0)
            return undo(platform::IsDiskFullError(errno) ? vb::ErrDiskFull : vb::ErrPermissionDenied);
        ::close(markFile);
        syncFolder(folder);
    }
    if (!goOn(SaveStep::Marked))
        return vb::ErrDeviceIO;
    if (!replaceFile(newExercises, exercisePath))
        return undo(vb::ErrDeviceIO); // nothing replaced yet: the old sheet stays
    if (!goOn(SaveStep::ExercisesReplaced))
        return vb::ErrDeviceIO;
    if (!replaceFile(newSolutions, solutionPath))
        return vb::ErrDeviceIO; // the mark stays: the next opening finishes the save
    syncFolder(solutionFolder);
    if (!goOn(SaveStep::SolutionsReplaced))
        return vb::ErrDeviceIO;
    QFile::remove(mark);
    syncFolder(folder);
    if (!goOn(SaveStep::Unmarked))
        return vb::ErrDeviceIO;
    return 0;
}

void RecoverSheetSaves(const QString& folder)
{
    platform::SharedFileLock lock(lockPathOf(folder));
    if (lock.lock(kReadLockWaitMs))
        recoverLocked(folder);
}

SaveStepHook setSaveStepHook(SaveStepHook hook)
{
    SaveStepHook previous = std::move(stepHook());
    stepHook() = std::move(hook);
    return previous;
}

int RemoveSheetFile(const QString& path, QString* refusedLink)
{
    if (!QFileInfo(path).isFile())
        return vb::ErrFileNotFound;
    const auto linkRefused = [refusedLink](const QString& link) {
        if (refusedLink)
            *refusedLink = link;
        return int(vb::ErrPermissionDenied);
    };
    platform::SharedFileLock lock(lockPathOf(QFileInfo(path).absolutePath()));
    if (!lock.lock()) {
        if (!lock.refusedLink().isEmpty())
            return linkRefused(lock.refusedLink());
        return lock.heldByAnotherCopy() ? kSheetFolderBusy
               : lock.diskFull()        ? vb::ErrDiskFull
                                        : vb::ErrPermissionDenied;
    }
    // Its read-only mark is cleared on the file a link leads to, never through another user's link.
    if (const platform::FileToWrite written = platform::FileWrittenFor(path); written.refused())
        return linkRefused(written.refusedLink);
    QFile file(path);
    file.setPermissions(file.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    // A colleague's sheet in a shared folder, which this user may not write
    // (its mark stays: it is not his to clear), stays too: the system would
    // let anyone who may write the folder remove it.
    if (!platform::MayReplace(path))
        return vb::ErrPermissionDenied;
    if (!file.remove())
        return vb::ErrPermissionDenied;
    return 0;
}

} // namespace sheets
