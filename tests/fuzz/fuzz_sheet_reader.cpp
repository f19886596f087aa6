// A teacher's sheet read from any pair of files, saved as the preparation
// window saves it and opened again: every sheet that opens comes back with
// the same exercises and answers, or its save is refused with nothing
// written; a save leaves nothing else in the folder, and what it reported
// saved is on disk.
//
// The input is the two files: its first two bytes give the exercise file's
// length (little-endian, taken modulo what follows), the rest of the bytes
// after it is the solution file. A file's bytes that start with NUL and "L"
// stand for a file past a limit (fuzz_support.h's standsForALimit), so the seeds
// reach the limits of a sheet (an exercise too long, a file too large). The
// sheets folder is on the disk in memory when there is one, where the syncs
// of a save cost nothing.
#include "fuzz_support.h"
#include "exercises_tests/logic/sheet_files.h"
#include "exercises_tests/sheet_store.h"
#include "platform/text_codec.h"

#include <QDir>
#include <QFile>
#include <QHashFunctions>
#include <QRegularExpression>
#include <cstdlib>

namespace {

QString folder;
QString exercisePath;
QString solutionPath;

QByteArray contents(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    return file.readAll();
}

// The sheet as the preparation window opens it: both files read and their
// counts equal; nothing when the window would refuse it.
bool open(QStringList& exercises, QStringList& answers)
{
    const sheets::SheetRead sheet = sheets::ReadSheet(exercisePath, solutionPath);
    const sheets::SheetFileRead& e = sheet.exercises;
    const sheets::SheetFileRead& a = sheet.solutions;
    if (e.outcome != sheets::ReadOutcome::Read || a.outcome != sheets::ReadOutcome::Read)
        return false;
    if (e.items.size() != a.items.size())
        return false;
    exercises = e.items;
    answers = a.items;
    return true;
}

// How many times a sheet file's text is repeated to pass a limit of a sheet:
// when it holds no separator line, until its one exercise is longer than one
// may be (the reading stops there); else none, and the file is past the
// bytes. Too many exercises, which takes a reading of some 100 KB, is left
// to the tests of the reading.
qint64 timesPastALimit(const QByteArray& unit)
{
    qsizetype characters = 0;
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    for (const QString& line : QString::fromLatin1(unit).split(lineEnd)) {
        if (sheets::IsSeparatorLine(line))
            return 0;
        if (!line.trimmed().isEmpty())
            characters += line.size() + 1;
    }
    return characters > 0 ? sheets::kMaxSheetItemChars / characters + 2 : 0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    calvorin::fuzz::setUp();
    folder = calvorin::fuzz::scratchFolder() + QStringLiteral("/Fiches");
    QDir().mkpath(folder);
    exercisePath = folder + QStringLiteral("/FICHE05 03 2013.TXT");
    solutionPath = folder + QStringLiteral("/SOL05 03 2013.TXT");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const QByteArray rest = calvorin::fuzz::bytes(data + 2, size - 2);
    const qsizetype split = rest.isEmpty() ? 0 : (data[0] | (data[1] << 8)) % (rest.size() + 1);
    const auto file = [](const QByteArray& input) {
        QByteArray unit;
        if (!calvorin::fuzz::standsForALimit(input, unit))
            return calvorin::fuzz::LimitFile{input, input.size()};
        return calvorin::fuzz::repeated(unit, timesPastALimit(unit), sheets::kMaxSheetFileBytes + 1);
    };
    const calvorin::fuzz::LimitFile exerciseFile = file(rest.left(split));
    const calvorin::fuzz::LimitFile solutionFile = file(rest.mid(split));
    // One input in 32 (chosen by its bytes, so that a run repeats), and
    // every file past the bytes, goes through the disk: the files written,
    // opened under the folder's lock, saved (a dozen files made, synced,
    // renamed and removed) and opened again. The others are read from their
    // bytes as the opening reads them once read, a thousand inputs a second.
    const bool onDisk = qHashBits(data, size) % 32 == 0 || exerciseFile.size != exerciseFile.bytes.size()
        || solutionFile.size != solutionFile.bytes.size();

    QStringList exercises;
    QStringList answers;
    if (onDisk) {
        if (!calvorin::fuzz::writeFile(exercisePath, exerciseFile) || !calvorin::fuzz::writeFile(solutionPath, solutionFile))
            std::abort();
        if (!open(exercises, answers))
            return 0;
    } else {
        const std::optional<QStringList> e = sheets::SheetItemsWithinLimits(platform::DecodeTextCutShort(exerciseFile.bytes));
        const std::optional<QStringList> a = sheets::SheetItemsWithinLimits(platform::DecodeTextCutShort(solutionFile.bytes));
        if (!e || !a || e->size() != a->size())
            return 0;
        exercises = *e;
        answers = *a;
    }
    const sheets::SaveCheck check = sheets::CheckSheetForSave(exercises, answers);
    if (check.refusal == sheets::SaveCheck::SeparatorLine)
        std::abort(); // an item read back never holds a separator line
    if (check.refusal == sheets::SaveCheck::TooLong)
        return 0; // refused with its message, nothing written
    // What a save writes opens as the same sheet (and so saves again to the
    // same bytes).
    const QByteArray exerciseBytes = sheets::SheetFileBytes(exercises);
    const QByteArray solutionBytes = sheets::SheetFileBytes(answers);
    const std::optional<QStringList> exercisesAgain =
        sheets::SheetItemsWithinLimits(platform::DecodeTextCutShort(exerciseBytes));
    const std::optional<QStringList> answersAgain =
        sheets::SheetItemsWithinLimits(platform::DecodeTextCutShort(solutionBytes));
    if (exercisesAgain != exercises || answersAgain != answers)
        std::abort();
    if (!onDisk)
        return 0;
    if (sheets::WriteSheet(exercisePath, exercises, solutionPath, answers) != 0)
        std::abort();
    if (QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).size() != 2)
        std::abort();
    QStringList exercisesOpened;
    QStringList answersOpened;
    if (!open(exercisesOpened, answersOpened) || exercisesOpened != exercises || answersOpened != answers)
        std::abort();
    if (contents(exercisePath) != exerciseBytes || contents(solutionPath) != solutionBytes)
        std::abort();
    return 0;
}
