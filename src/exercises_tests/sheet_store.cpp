#include "exercises_tests/sheet_store.h"

#include "core/vb.h"
#include "exercises_tests/logic/sheet_files.h"
#include "platform/save_file.h"
#include "platform/text_codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace sheets {

namespace {

// Beside a sheet's file "FICHE05 03 2013.TXT" its save writes
// "FICHE05 03 2013.TXT.new" (and the writing, its own temporary file
// "FICHE05 03 2013.TXT.new.XXXXXX"); the mark is "FICHE05 03 2013.TXT.commit".
// None of these names ends with ".TXT": no listing takes them for a sheet.
const QString kNewSuffix = QStringLiteral(".new");
const QString kMarkSuffix = QStringLiteral(".commit");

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
        QStringLiteral("^((FICHE|SOL)(.+)\\.TXT)(\\.new(\\..+)?|\\.commit)$"),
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
    // A file that grew since it was looked at is cut at the limit and refused.
    const QByteArray bytes = file.read(kMaxSheetFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return fail(vb::ErrDeviceIO);
    if (bytes.size() > kMaxSheetFileBytes) {
        read.outcome = ReadOutcome::TooLong;
        return read;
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
    read.items = SheetItems(file.text);
    if (!SheetItemsFit(read.items)) {
        read.outcome = ReadOutcome::TooLong;
        read.items.clear();
    }
    return read;
}

QString SheetTooLongText()
{
    return QStringLiteral("La fiche d'exercices dépasse 32\u00A0767 exercices ou 4\u00A0Mo, ou l'un de ses exercices dépasse "
                          "10\u00A0000 caractères.");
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
        if (bytes.size() > kMaxSheetFileBytes || !SheetItemsFit(SheetItems(platform::DecodeTextCutShort(bytes)))) {
            check.refusal = SaveCheck::TooLong;
            return check;
        }
    }
    return check;
}

int WriteSheet(const QString& exercisePath, const QStringList& exercises, const QString& solutionPath,
               const QStringList& answers)
{
    const QString folder = QFileInfo(exercisePath).absolutePath();
    const QString solutionFolder = QFileInfo(solutionPath).absolutePath();
    if (!QFileInfo(folder).isDir() || !QFileInfo(solutionFolder).isDir())
        return vb::ErrPathNotFound;
    RecoverSheetSaves(folder);
    if (solutionFolder != folder)
        RecoverSheetSaves(solutionFolder);
    // A file its owner may not write is refused by its permissions, whoever
    // runs the program, as the reading does.
    // Something else than a file in a target's place (a folder) would stop
    // the save between its two replacements: refused before anything.
    for (const QString& path : {exercisePath, solutionPath}) {
        const QFileInfo info(path);
        if (info.exists() && !info.isFile())
            return vb::ErrPathFileAccess;
        if (info.exists() && !(info.permissions() & QFileDevice::WriteOwner))
            return vb::ErrPermissionDenied;
    }
    const QString newExercises = exercisePath + kNewSuffix;
    const QString newSolutions = solutionPath + kNewSuffix;
    const QString mark = exercisePath + kMarkSuffix;
    const auto undo = [&](int error) {
        QFile::remove(mark);
        QFile::remove(newExercises);
        QFile::remove(newSolutions);
        return error;
    };
    const auto writeNew = [](const QString& target, const QString& path, const QStringList& items) -> int {
        const platform::SaveResult result = platform::SaveFile(path, SheetFileBytes(items));
        if (!result.saved())
            return result.outcome == platform::SaveOutcome::NotOpened ? vb::ErrPermissionDenied : vb::ErrDeviceIO;
        // The new file takes the permissions of the one it replaces.
        if (QFileInfo::exists(target))
            QFile::setPermissions(path, QFile::permissions(target));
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
    {
        QFile markFile(mark);
        if (!markFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return undo(vb::ErrPermissionDenied);
        markFile.close();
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
    const QDir dir(folder);
    if (!dir.exists())
        return;
    const QDir::Filters files = QDir::Files | QDir::Hidden | QDir::System;
    const QStringList entries = dir.entryList(files);
    // Saves stopped after their mark: their whole new files replace the old ones.
    QSet<QDate> unfinished;
    for (const QString& name : entries) {
        const std::optional<SaveLeftover> mark = saveLeftover(name);
        if (!mark || !mark->mark)
            continue;
        bool finished = true;
        for (const QString& entry : entries) {
            const std::optional<SaveLeftover> file = saveLeftover(entry);
            if (file && !file->mark && file->date == mark->date && !file->target.isEmpty())
                finished = replaceFile(dir.filePath(entry), dir.filePath(file->target)) && finished;
        }
        if (finished && QFile::remove(dir.filePath(name)))
            continue;
        unfinished.insert(mark->date);
    }
    // Saves stopped before their mark: what they wrote goes, the old sheet stays.
    for (const QString& name : dir.entryList(files)) {
        const std::optional<SaveLeftover> file = saveLeftover(name);
        if (file && !file->mark && !unfinished.contains(file->date))
            QFile::remove(dir.filePath(name));
    }
    syncFolder(folder);
}

SaveStepHook setSaveStepHook(SaveStepHook hook)
{
    SaveStepHook previous = std::move(stepHook());
    stepHook() = std::move(hook);
    return previous;
}

int RemoveSheetFile(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return vb::ErrFileNotFound;
    QFile file(path);
    file.setPermissions(file.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    if (!file.remove())
        return vb::ErrPermissionDenied;
    return 0;
}

} // namespace sheets
