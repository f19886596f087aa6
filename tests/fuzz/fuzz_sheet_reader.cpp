// A teacher's sheet read from any pair of files, saved as the preparation
// window saves it and opened again: every sheet that opens comes back with
// the same exercises and answers, or its save is refused with nothing
// written; a save leaves nothing else in the folder.
//
// The input is the two files: its first two bytes give the exercise file's
// length (little-endian, taken modulo what follows), the rest of the bytes
// after it is the solution file.
#include "fuzz_support.h"
#include "exercises_tests/logic/sheet_files.h"
#include "exercises_tests/sheet_store.h"

#include <QDir>
#include <QFile>
#include <cstdlib>

namespace {

QString folder;
QString exercisePath;
QString solutionPath;

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
}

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
    const sheets::SheetFileRead e = sheets::ReadSheetFile(exercisePath);
    const sheets::SheetFileRead a = sheets::ReadSheetFile(solutionPath);
    if (e.outcome != sheets::ReadOutcome::Read || a.outcome != sheets::ReadOutcome::Read)
        return false;
    if (e.items.size() != a.items.size())
        return false;
    exercises = e.items;
    answers = a.items;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    calvorin::fuzz::setUp();
    folder = QDir::fromNativeSeparators(qEnvironmentVariable("CALVORIN_HOME")) + QStringLiteral("/Fiches");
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
    const QByteArray exerciseBytes = rest.left(split);
    const QByteArray solutionBytes = rest.mid(split);
    write(exercisePath, exerciseBytes);
    write(solutionPath, solutionBytes);

    QStringList exercises;
    QStringList answers;
    if (!open(exercises, answers))
        return 0;
    const sheets::SaveCheck check = sheets::CheckSheetForSave(exercises, answers);
    if (check.refusal == sheets::SaveCheck::SeparatorLine)
        std::abort(); // an item read back never holds a separator line
    if (check.refusal == sheets::SaveCheck::TooLong)
        return 0; // refused with its message, nothing written
    if (sheets::WriteSheet(exercisePath, exercises, solutionPath, answers) != 0)
        std::abort();
    if (QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).size() != 2)
        std::abort();
    QStringList exercisesAgain;
    QStringList answersAgain;
    if (!open(exercisesAgain, answersAgain))
        std::abort();
    if (exercisesAgain.size() != exercises.size() || answersAgain.size() != answers.size())
        std::abort();
    if (exercisesAgain != exercises || answersAgain != answers)
        std::abort();
    // A second save writes the same bytes.
    const QByteArray saved = contents(exercisePath);
    if (sheets::SheetFileBytes(exercisesAgain) != saved)
        std::abort();
    return 0;
}
