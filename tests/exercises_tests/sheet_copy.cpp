// A second copy of the program working on the same sheets folder, run as its
// own process by the tests of two copies at once. It saves, opens or lists the
// sheet of 05 03 2013 in the folder given, and tells each outcome on a line:
//
//   sheet_copy FOLDER save TAG TIMES [MS] saves TIMES sheets one after the other, MS
//                                          ms apart (3 unless given; 0: the next at once)
//                                          ("done TAGi START END" or "busy TAGi START
//                                          END" each, in ms since the epoch)
//   sheet_copy FOLDER open TIMES          opens the sheet TIMES times ("read TAGi",
//                                          "mixed …", "failed …" or "missing")
//   sheet_copy FOLDER list                lists the folder as a window's loading does
//   sheet_copy FOLDER pause TAG STEP      saves one sheet, stopping after STEP
//                                          (a sheets::SaveStep; -1 and -2: as it writes
//                                          the new exercises or the new solutions, its
//                                          hidden file written whole but not yet synced
//                                          nor named) with "paused" until a line comes
//                                          on its input, then "done TAG …"
//
// Sheet TAGi holds 40 + 17 × (i mod 5) exercises "TAGi-e1"… and as many answers
// "TAGi-r1"…: two saves differ in their texts and in their counts.
#include "exercises_tests/logic/sheet_files.h"
#include "exercises_tests/sheet_store.h"
#include "platform/save_file.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QThread>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

namespace {

QString exercisePath;
QString solutionPath;

void say(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// The sheet a save of this copy writes.
void sheetOf(const QString& name, int number, QStringList& exercises, QStringList& answers)
{
    const int count = 40 + 17 * (number % 5);
    for (int k = 1; k <= count; ++k) {
        exercises.append(QStringLiteral("%1-e%2").arg(name).arg(k));
        answers.append(QStringLiteral("%1-r%2").arg(name).arg(k));
    }
}

int save(const QString& name, int number)
{
    QStringList exercises;
    QStringList answers;
    sheetOf(name, number, exercises, answers);
    const qint64 start = QDateTime::currentMSecsSinceEpoch();
    const int error = sheets::WriteSheet(exercisePath, exercises, solutionPath, answers);
    const QString span = QStringLiteral(" %1 %2").arg(start).arg(QDateTime::currentMSecsSinceEpoch());
    if (error == 0)
        say(QStringLiteral("done ") + name + span);
    else if (error == sheets::kSheetFolderBusy)
        say(QStringLiteral("busy ") + name + span);
    else
        say(QStringLiteral("error %1 %2").arg(error).arg(name));
    return error;
}

// Whether every exercise has the answer of the same save beside it.
QString sheetName(const sheets::SheetRead& read)
{
    const QStringList& e = read.exercises.items;
    const QStringList& r = read.solutions.items;
    if (e.size() != r.size() || e.isEmpty())
        return QString();
    const QString name = e.first().section(QLatin1Char('-'), 0, 0);
    for (qsizetype k = 0; k < e.size(); ++k) {
        const QString number = QString::number(k + 1);
        if (e.at(k) != name + QStringLiteral("-e") + number || r.at(k) != name + QStringLiteral("-r") + number)
            return QString();
    }
    return name;
}

int open(int times)
{
    int mixed = 0;
    for (int i = 0; i < times; ++i) {
        const sheets::SheetRead read = sheets::ReadSheet(exercisePath, solutionPath);
        if (read.exercises.outcome == sheets::ReadOutcome::Missing
            && read.solutions.outcome == sheets::ReadOutcome::Missing) {
            say(QStringLiteral("missing"));
        } else if (read.exercises.outcome != sheets::ReadOutcome::Read
                   || read.solutions.outcome != sheets::ReadOutcome::Read) {
            say(QStringLiteral("failed %1 %2").arg(int(read.exercises.outcome)).arg(int(read.solutions.outcome)));
        } else if (const QString name = sheetName(read); !name.isEmpty()) {
            say(QStringLiteral("read ") + name);
        } else {
            ++mixed;
            say(QStringLiteral("mixed %1 exercises from %2, %3 answers from %4")
                    .arg(read.exercises.items.size())
                    .arg(read.exercises.items.value(0))
                    .arg(read.solutions.items.size())
                    .arg(read.solutions.items.value(0)));
        }
        QThread::msleep(2);
    }
    return mixed == 0 ? 0 : 1;
}

// Waits for a line on the input, after saying so.
void pauseHere()
{
    say(QStringLiteral("paused"));
    std::string line;
    std::getline(std::cin, line);
}

// The real save device, which pauses before its flush when it is the save's
// `which`th file: the hidden file holds every byte, not yet synced nor named.
class PausingDevice : public platform::SaveDevice {
public:
    PausingDevice(const QString& path, bool pauses) : m_real(platform::FileSaveDevice(path)), m_pauses(pauses) {}
    bool open() override { return m_real->open(); }
    qint64 write(const char* data, qint64 size) override { return m_real->write(data, size); }
    bool flush() override
    {
        if (m_pauses) {
            m_pauses = false;
            pauseHere();
        }
        return m_real->flush();
    }
    bool commit() override { return m_real->commit(); }
    void cancelWriting() override { m_real->cancelWriting(); }
    QString errorString() const override { return m_real->errorString(); }

private:
    std::unique_ptr<platform::SaveDevice> m_real;
    bool m_pauses;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 64;
    const QString folder = args.at(1);
    const QString command = args.at(2);
    const QDate date(2013, 3, 5);
    exercisePath = sheets::SheetFilePath(folder, sheets::ExerciseFileName(date));
    solutionPath = sheets::SheetFilePath(folder, sheets::SolutionFileName(date));

    if (command == QLatin1String("save") && (args.size() == 5 || args.size() == 6)) {
        const int times = args.at(4).toInt();
        // A teacher saves now and then, not without a pause.
        const int pauseMs = args.size() == 6 ? args.at(5).toInt() : 3;
        for (int i = 1; i <= times; ++i) {
            const int error = save(args.at(3) + QString::number(i), i);
            if (error != 0 && error != sheets::kSheetFolderBusy)
                return 2;
            if (pauseMs > 0)
                QThread::msleep(pauseMs);
        }
        return 0;
    }
    if (command == QLatin1String("open") && args.size() == 4)
        return open(args.at(3).toInt());
    if (command == QLatin1String("list")) {
        sheets::RecoverSheetSaves(folder);
        for (const QDate& listed : sheets::ListSheets(folder).dates)
            say(sheets::SheetDateText(listed));
        return 0;
    }
    if (command == QLatin1String("pause") && args.size() == 5) {
        const int step = args.at(4).toInt();
        if (step < 0) {
            platform::setSaveDeviceFactory([which = -step, opened = 0](const QString& path) mutable {
                return std::make_unique<PausingDevice>(path, ++opened == which);
            });
        }
        sheets::setSaveStepHook([step](sheets::SaveStep done) {
            if (int(done) == step)
                pauseHere();
            return true;
        });
        const int error = save(args.at(3), 1);
        return error == 0 ? 0 : 2;
    }
    return 64;
}
