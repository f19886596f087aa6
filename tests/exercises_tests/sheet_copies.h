// What the tests of two copies of the program on one sheets folder share:
// the sheet's files as a copy writes them, the folder's entries, and another
// copy (sheet_copy, run as its own process on the same files) driven by its
// lines. tst_sheet_copies has two copies save at once, tst_sheet_copy_openings
// another copy list and open in the middle of a save, tst_sheet_copy_kills a
// copy killed or stopped in the middle of a save. Read once in a batch.
#pragma once

#include "support/harness.h"
#include "core/vb.h"
#include "exercises_tests/logic/sheet_files.h"
#include "exercises_tests/sheet_store.h"
#include "exercises_tests/test_preparation_window.h"
#include "platform/partial_files.h"
#include "platform/path_walk.h"
#include "platform/shared_files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QThread>

#include <algorithm>
#include <limits>
#include <tuple>

#include <sys/wait.h>
#include <unistd.h>

using namespace calvorin::test;

namespace {

const QString kCopiedExercises = QStringLiteral("FICHE05 03 2013.TXT");
const QString kCopiedSolutions = QStringLiteral("SOL05 03 2013.TXT");




QByteArray copiedBytesOf(const QString& name)
{
    QFile file(sheetPath(name));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<absent>");
    return file.readAll();
}

// What the sheet folder holds, hidden files too.
QStringList sheetsFolderEntries()
{
    return QDir(sheetsFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// The hidden files of saves in the sheet folder.
QStringList partialFiles()
{
    return QDir(sheetsFolder()).entryList({QStringLiteral(".*.partiel")}, QDir::Files | QDir::Hidden, QDir::Name);
}

// Sheet `name` as sheet_copy writes it: count exercises "name-e1"… and their
// answers "name-r1"….
QStringList itemsOf(const QString& name, int count, const QString& kind)
{
    QStringList items;
    for (int k = 1; k <= count; ++k)
        items.append(QStringLiteral("%1-%2%3").arg(name, kind).arg(k));
    return items;
}

// The sheet of 05 03 2013 written directly, as a save left it: `name` with
// `count` exercises.
void writeSheetFiles(const QString& name, int count)
{
    writeSheetFile(kCopiedExercises, sheets::SheetFileBytes(itemsOf(name, count, QStringLiteral("e"))));
    writeSheetFile(kCopiedSolutions, sheets::SheetFileBytes(itemsOf(name, count, QStringLiteral("r"))));
}

// The name of the sheet that an opening finds, when its answers belong to
// its exercises; "" when the two files do not make one sheet.
QString sheetName(const sheets::SheetRead& read)
{
    const QStringList& e = read.exercises.items;
    const QStringList& r = read.solutions.items;
    if (read.exercises.outcome != sheets::ReadOutcome::Read || read.solutions.outcome != sheets::ReadOutcome::Read
        || e.size() != r.size() || e.isEmpty())
        return QString();
    const QString name = e.first().section(QLatin1Char('-'), 0, 0);
    if (e != itemsOf(name, int(e.size()), QStringLiteral("e")) || r != itemsOf(name, int(r.size()), QStringLiteral("r")))
        return QString();
    return name;
}

sheets::SheetRead openSheet()
{
    return sheets::ReadSheet(sheetPath(kCopiedExercises), sheetPath(kCopiedSolutions));
}

// Another copy of the program on the same folder.
class Copy {
public:
    explicit Copy(const QStringList& arguments)
    {
        m_process.setProgram(QStringLiteral(SHEET_COPY));
        m_process.setArguments(QStringList{sheetsFolder()} + arguments);
        m_process.start();
    }
    ~Copy()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    // Waits for a line of the copy (at most 20 s).
    QString nextLine()
    {
        QElapsedTimer waited;
        waited.start();
        while (!m_process.canReadLine() && waited.elapsed() < 20000) {
            if (!m_process.waitForReadyRead(200) && m_process.state() == QProcess::NotRunning)
                break;
        }
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }
    void resume() { m_process.write("\n"); }
    // The copy's exit code once it ended, its remaining lines in `lines`.
    int finish(QStringList* lines = nullptr)
    {
        if (!m_process.waitForFinished(60000))
            return -1;
        const QString rest = QString::fromUtf8(m_process.readAllStandardOutput());
        if (lines)
            *lines = rest.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    // Kills the copy; the lines it wrote and no one read yet.
    QStringList killed()
    {
        kill();
        return QString::fromUtf8(m_process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QProcess m_process;
};

// The sheet of the last save a copy reported done.
QString lastDone(const QStringList& lines)
{
    QString last;
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("done ")))
            last = line.section(QLatin1Char(' '), 1, 1);
    }
    return last;
}

// When a copy's saves began and ended, in ms since the epoch.
QPair<qint64, qint64> spanOf(const QStringList& lines)
{
    QPair<qint64, qint64> span{std::numeric_limits<qint64>::max(), 0};
    for (const QString& line : lines) {
        span.first = qMin(span.first, line.section(QLatin1Char(' '), 2, 2).toLongLong());
        span.second = qMax(span.second, line.section(QLatin1Char(' '), 3, 3).toLongLong());
    }
    return span;
}

} // namespace
