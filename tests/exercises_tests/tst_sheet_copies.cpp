// Two copies of the program on one sheets folder (a second start, a class
// sharing the folder between machines): saves of the same sheet land one
// after the other, never mixed; an opening or a listing in one copy never
// disturbs a save of the other; the lock of a killed copy is taken over; a
// stopped save whose new files are not whole leaves the old sheet. The other
// copy is sheet_copy, run as its own process on the same files.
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

class tst_SheetCopies : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        calvorin::test::freshProgram();
        QDir().mkpath(sheetsFolder());
    }
    void cleanup() { sheets::setSaveStepHook({}); }

    // Two copies save the same sheet again and again while a third opens
    // it: every save is reported done (or refused as busy), what is on disk
    // at the end is one copy's last save whole, and no opening ever finds
    // the exercises of one save beside the answers of another.
    void twoCopiesSaveTheSameSheet()
    {
        constexpr int kRounds = 40;
        int overlapping = 0;
        for (int round = 0; round < kRounds; ++round) {
            writeSheetFiles(QStringLiteral("O0"), 3);
            Copy first({QStringLiteral("save"), QStringLiteral("A"), QStringLiteral("4")});
            Copy second({QStringLiteral("save"), QStringLiteral("B"), QStringLiteral("4")});
            Copy reader({QStringLiteral("open"), QStringLiteral("20")});
            QStringList firstLines;
            QStringList secondLines;
            QStringList readLines;
            QCOMPARE(first.finish(&firstLines), 0);
            QCOMPARE(second.finish(&secondLines), 0);
            const int readerExit = reader.finish(&readLines);
            QVERIFY2(readerExit == 0, qPrintable(readLines.filter(QStringLiteral("mixed")).join(QLatin1Char('\n'))));
            const QString onDisk = sheetName(openSheet());
            QVERIFY2(!onDisk.isEmpty(), qPrintable(QStringLiteral("round %1: the files on disk are no one sheet").arg(round)));
            // What is on disk is the last save one of the copies reported done.
            QVERIFY2(onDisk == lastDone(firstLines) || onDisk == lastDone(secondLines),
                     qPrintable(QStringLiteral("round %1: %2 on disk, last saves %3 and %4")
                                    .arg(round)
                                    .arg(onDisk, lastDone(firstLines), lastDone(secondLines))));
            QCOMPARE(sheetsFolderEntries(), QStringList({kCopiedExercises, kCopiedSolutions}));
            QCOMPARE(firstLines.filter(QStringLiteral("done ")).size() + firstLines.filter(QStringLiteral("busy ")).size(), 4);
            QCOMPARE(secondLines.filter(QStringLiteral("done ")).size() + secondLines.filter(QStringLiteral("busy ")).size(), 4);
            const QPair<qint64, qint64> a = spanOf(firstLines);
            const QPair<qint64, qint64> b = spanOf(secondLines);
            if (a.first < b.second && b.first < a.second)
                ++overlapping;
        }
        // The copies saved at the same time, not one after the other.
        qInfo("%d rounds of %d with both copies saving at once", overlapping, kRounds);
        QVERIFY2(overlapping > 0, "the copies never saved at the same time");
    }

    // A listing or an opening in another copy while a save stands between
    // two of its steps: the save's files stay as they are, the opening
    // finds one sheet whole (the old one until the mark, the new one from
    // it), and the save, resumed, lands.
    void recoveryElsewhereInTheMiddleOfASave_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("newFromHere");
        QTest::newRow("new exercises written") << int(sheets::SaveStep::ExercisesWritten) << false;
        QTest::newRow("new solutions written") << int(sheets::SaveStep::SolutionsWritten) << false;
        QTest::newRow("both marked whole") << int(sheets::SaveStep::Marked) << true;
        QTest::newRow("exercises replaced") << int(sheets::SaveStep::ExercisesReplaced) << true;
        QTest::newRow("solutions replaced") << int(sheets::SaveStep::SolutionsReplaced) << true;
    }
    void recoveryElsewhereInTheMiddleOfASave()
    {
        QFETCH(int, step);
        QFETCH(bool, newFromHere);
        writeSheetFiles(QStringLiteral("O0"), 3);
        Copy saving({QStringLiteral("pause"), QStringLiteral("N1"), QString::number(step)});
        QCOMPARE(saving.nextLine(), QStringLiteral("paused"));
        const QStringList duringSave = sheetsFolderEntries();

        // A pupil's window loads its list in a third copy...
        Copy listing({QStringLiteral("list")});
        QStringList listed;
        QCOMPARE(listing.finish(&listed), 0);
        QCOMPARE(listed, QStringList{QStringLiteral("05 03 2013")});
        // ... and this copy lists and opens the sheet.
        sheets::RecoverSheetSaves(sheetsFolder());
        const sheets::SheetRead read = openSheet();
        QCOMPARE(sheetName(read), newFromHere ? QStringLiteral("N1") : QStringLiteral("O0"));
        QCOMPARE(sheetsFolderEntries(), duringSave);

        saving.resume();
        QStringList lines;
        QCOMPARE(saving.finish(&lines), 0);
        QCOMPARE(lastDone(lines), QStringLiteral("N1"));
        QCOMPARE(sheetName(openSheet()), QStringLiteral("N1"));
        QCOMPARE(sheetsFolderEntries(), QStringList({kCopiedExercises, kCopiedSolutions}));
    }

    // A copy killed in the middle of a save leaves its lock, and its hidden
    // file when it was writing a new file: the next opening (of the sheet,
    // or of a window, which lists the folder) takes the lock over at once
    // and finds the old sheet (stopped before the mark) or the new one (from
    // the mark on), with nothing left over; a save then lands.
    void lockOfAKilledCopyIsTakenOver_data()
    {
        QTest::addColumn<int>("step"); // a sheets::SaveStep, or -1, -2: writing the new exercises, solutions
        QTest::addColumn<bool>("newFromHere");
        QTest::addColumn<bool>("window"); // opened by the preparation window's listing, else by the sheet's opening
        const QList<std::tuple<const char*, int, bool>> stops{
            {"writing the new exercises", -1, false},
            {"new exercises written", int(sheets::SaveStep::ExercisesWritten), false},
            {"writing the new solutions", -2, false},
            {"new solutions written", int(sheets::SaveStep::SolutionsWritten), false},
            {"both marked whole", int(sheets::SaveStep::Marked), true},
            {"exercises replaced", int(sheets::SaveStep::ExercisesReplaced), true},
            {"solutions replaced", int(sheets::SaveStep::SolutionsReplaced), true},
        };
        for (const bool window : {false, true}) {
            for (const auto& [name, step, newFromHere] : stops)
                QTest::addRow("%s, %s", name, window ? "the window's listing" : "the sheet's opening")
                    << step << newFromHere << window;
        }
    }
    void lockOfAKilledCopyIsTakenOver()
    {
        QFETCH(int, step);
        QFETCH(bool, newFromHere);
        QFETCH(bool, window);
        writeSheetFiles(QStringLiteral("O0"), 3);
        Copy saving({QStringLiteral("pause"), QStringLiteral("N1"), QString::number(step)});
        QCOMPARE(saving.nextLine(), QStringLiteral("paused"));
        saving.kill();
        QVERIFY(sheetsFolderEntries().contains(QStringLiteral(".lock"))); // left by the killed copy
        // Killed as it wrote a new file: its hidden file is there, cut short.
        QCOMPARE(partialFiles().size(), step < 0 ? 1 : 0);

        // The lock went with the killed copy: it is taken at the first look,
        // with no wait at all. The file is put back as the copy left it.
        const QString lockPath = sheetPath(QStringLiteral(".lock"));
        const QByteArray leftBehind = copiedBytesOf(QStringLiteral(".lock"));
        {
            platform::SharedFileLock firstLook(lockPath);
            QVERIFY(firstLook.lock(0));
        }
        writeSheetFile(QStringLiteral(".lock"), leftBehind);

        // An opening that found the lock held would read without it, past its
        // wait, and leave the stopped save's files and the lock where they
        // are: the folder holding the pair alone says the opening took it.
        if (window) {
            TestPreparationWindow::instance();
            QCOMPARE(sheetsFolderEntries(), QStringList({kCopiedExercises, kCopiedSolutions}));
        }
        QCOMPARE(sheetName(openSheet()), newFromHere ? QStringLiteral("N1") : QStringLiteral("O0"));
        QCOMPARE(sheetsFolderEntries(), QStringList({kCopiedExercises, kCopiedSolutions}));

        QCOMPARE(sheets::WriteSheet(sheetPath(kCopiedExercises), itemsOf(QStringLiteral("T1"), 2, QStringLiteral("e")),
                                    sheetPath(kCopiedSolutions), itemsOf(QStringLiteral("T1"), 2, QStringLiteral("r"))),
                 0);
        QCOMPARE(sheetName(openSheet()), QStringLiteral("T1"));
    }

    // A save whose folder another copy keeps busy past the wait is refused
    // with its reason; the teacher's sheet stays unsaved in the window and
    // lands with the next save, after the other copy's.
    void saveRefusedWhileAnotherCopySaves()
    {
        writeSheetFiles(QStringLiteral("O0"), 3);
        TestPreparationWindow& w = TestPreparationWindow::instance();
        QTest::mouseClick(w.cmdOpenFiche, Qt::LeftButton);
        QCOMPARE(w.SheetExercises, itemsOf(QStringLiteral("O0"), 3, QStringLiteral("e")));
        w.txtExercise->setPlainText(QStringLiteral("O0-e4"));
        w.txtResponse->setText(QStringLiteral("O0-r4"));
        QTest::mouseClick(w.cmdAddEx, Qt::LeftButton);
        QVERIFY(!w.SheetSaved);

        Copy saving({QStringLiteral("pause"), QStringLiteral("N1"), QString::number(int(sheets::SaveStep::Marked))});
        QCOMPARE(saving.nextLine(), QStringLiteral("paused"));
        {
            ScriptedDialogs boxes;
            boxes.expect(MsgBox::Exclamation,
                         QStringLiteral("Impossible d'enregistrer la fiche.\rUn autre Calvorin, sur ce poste ou sur un "
                                        "autre poste du réseau, modifie en ce moment les fiches de ce répertoire.\r"
                                        "Réessayez dans quelques instants."));
            QElapsedTimer waited;
            waited.start();
            QTest::mouseClick(w.cmdSaveExFile, Qt::LeftButton);
            QVERIFY(boxes.allShown());
            QVERIFY2(waited.elapsed() >= 4000, qPrintable(QString::number(waited.elapsed())));
        }
        QVERIFY(!w.SheetSaved);
        QCOMPARE(w.Caption(), QStringLiteral("Préparer un test - ATTENTION : Fiche non encore enregistrée"));
        saving.resume();
        QCOMPARE(saving.finish(), 0);
        QCOMPARE(sheetName(openSheet()), QStringLiteral("N1"));

        QTest::mouseClick(w.cmdSaveExFile, Qt::LeftButton);
        QVERIFY(w.SheetSaved);
        QCOMPARE(sheetName(openSheet()), QStringLiteral("O0"));
        QCOMPARE(openSheet().exercises.items.size(), qsizetype(4));
        QCOMPARE(sheetsFolderEntries(), QStringList({kCopiedExercises, kCopiedSolutions}));
    }

    // A save stopped after its mark whose new files do not read back as
    // one whole sheet: the old sheet stays, and no file that is the only
    // copy of something is removed.
    void unwholeStoppedSaveLeavesTheOldSheet_data()
    {
        QTest::addColumn<int>("newExercises"); // -1: already installed
        QTest::addColumn<int>("newAnswers");
        QTest::addColumn<bool>("installed");
        QTest::newRow("a short new exercise file") << 496 << 1500 << false;
        QTest::newRow("a short new solution file") << 1500 << 496 << false;
        QTest::newRow("an empty new exercise file") << 0 << 1500 << false;
        QTest::newRow("a whole pair is installed") << 1500 << 1500 << true;
        QTest::newRow("exercises installed, a whole solution file") << -1 << 1500 << true;
    }
    void unwholeStoppedSaveLeavesTheOldSheet()
    {
        QFETCH(int, newExercises);
        QFETCH(int, newAnswers);
        QFETCH(bool, installed);
        writeSheetFiles(QStringLiteral("O0"), 3);
        const QByteArray oldExercises = copiedBytesOf(kCopiedExercises);
        const QByteArray oldSolutions = copiedBytesOf(kCopiedSolutions);
        const QByteArray exerciseBytes = sheets::SheetFileBytes(itemsOf(QStringLiteral("N1"), qMax(0, newExercises), "e"));
        const QByteArray solutionBytes = sheets::SheetFileBytes(itemsOf(QStringLiteral("N1"), newAnswers, "r"));
        if (newExercises < 0)
            writeSheetFile(kCopiedExercises, sheets::SheetFileBytes(itemsOf(QStringLiteral("N1"), 1500, "e")));
        else
            writeSheetFile(kCopiedExercises + QStringLiteral(".new"), exerciseBytes);
        writeSheetFile(kCopiedSolutions + QStringLiteral(".new"), solutionBytes);
        writeSheetFile(kCopiedExercises + QStringLiteral(".commit"), QByteArray());

        // The opening finishes or undoes the stopped save first.
        QCOMPARE(sheetName(sheets::ReadSheet(sheetPath(kCopiedExercises), sheetPath(kCopiedSolutions))),
                 installed ? QStringLiteral("N1") : QStringLiteral("O0"));
        if (installed) {
            QCOMPARE(sheetsFolderEntries(), QStringList({kCopiedExercises, kCopiedSolutions}));
            QCOMPARE(copiedBytesOf(kCopiedSolutions), solutionBytes);
            return;
        }
        QCOMPARE(copiedBytesOf(kCopiedExercises), oldExercises);
        QCOMPARE(copiedBytesOf(kCopiedSolutions), oldSolutions);
        QCOMPARE(sheetsFolderEntries(), QStringList({kCopiedExercises, kCopiedExercises + QStringLiteral(".unfinished"), kCopiedSolutions,
                                               kCopiedSolutions + QStringLiteral(".unfinished")}));
        QCOMPARE(copiedBytesOf(kCopiedExercises + QStringLiteral(".unfinished")), exerciseBytes);
        QCOMPARE(copiedBytesOf(kCopiedSolutions + QStringLiteral(".unfinished")), solutionBytes);
        // The next save lands whole beside what was kept aside.
        QCOMPARE(sheets::WriteSheet(sheetPath(kCopiedExercises), itemsOf(QStringLiteral("T1"), 2, "e"), sheetPath(kCopiedSolutions),
                                    itemsOf(QStringLiteral("T1"), 2, "r")),
                 0);
        QCOMPARE(sheetName(openSheet()), QStringLiteral("T1"));
        QCOMPARE(sheetsFolderEntries().size(), 4);
    }

    // One new file installed and the other not whole: neither the old sheet
    // nor the new one is whole. Nothing is removed or installed, the
    // opening refuses the files rather than pair them, and the next save
    // of the sheet keeps the leftover aside and lands whole.
    void halfInstalledSaveIsRefusedAndKept()
    {
        writeSheetFile(kCopiedExercises, sheets::SheetFileBytes(itemsOf(QStringLiteral("N1"), 1500, "e")));
        writeSheetFile(kCopiedSolutions, sheets::SheetFileBytes(itemsOf(QStringLiteral("O0"), 1500, "r")));
        const QByteArray cut = sheets::SheetFileBytes(itemsOf(QStringLiteral("N1"), 496, "r"));
        writeSheetFile(kCopiedSolutions + QStringLiteral(".new"), cut);
        writeSheetFile(kCopiedExercises + QStringLiteral(".commit"), QByteArray());
        const QStringList before = sheetsFolderEntries();

        const sheets::SheetRead read = openSheet();
        QCOMPARE(read.exercises.outcome, sheets::ReadOutcome::Failed);
        QCOMPARE(read.exercises.error, int(vb::ErrPathFileAccess));
        sheets::RecoverSheetSaves(sheetsFolder());
        QCOMPARE(sheetsFolderEntries(), before);
        QCOMPARE(copiedBytesOf(kCopiedSolutions + QStringLiteral(".new")), cut);

        QCOMPARE(sheets::WriteSheet(sheetPath(kCopiedExercises), itemsOf(QStringLiteral("T1"), 2, "e"), sheetPath(kCopiedSolutions),
                                    itemsOf(QStringLiteral("T1"), 2, "r")),
                 0);
        QCOMPARE(sheetName(openSheet()), QStringLiteral("T1"));
        QCOMPARE(sheetsFolderEntries(), QStringList({kCopiedExercises, kCopiedSolutions, kCopiedSolutions + QStringLiteral(".unfinished")}));
        QCOMPARE(copiedBytesOf(kCopiedSolutions + QStringLiteral(".unfinished")), cut);
    }

    // A copy killed at any moment of its saves, as a power cut or a crash
    // would stop it: the next opening (of the sheet, or of a window, which
    // lists the folder) finds one sheet whole (the stopped save's when its
    // mark was left, else the last one done), and nothing else is left in the
    // folder: no new file, no mark, no lock, no hidden file. Enough kills must
    // stop a save part-way for the recovery to be shown, not only clean runs.
    // The kill moments come from a seed drawn anew each run and printed:
    // CALVORIN_TEST_SEED=<seed> in the environment draws a run's moments again.
    void killedAtRandomMoments()
    {
        constexpr int kKills = 16;
        // The copy saves without a pause, so that most kills come mid-save
        // and leave something to recover: on a disk that syncs, 13 to 16 of
        // 16 left a hidden file (the lock, a new file's) and 11 to 15 the
        // save's own files; in a folder in memory, where a save takes no
        // time, 9 to 13 and 3 to 7.
        constexpr int kMidSaveAtLeast = kKills / 4;
        constexpr int kStoppedAtLeast = 1;
        quint32 seed = QRandomGenerator::global()->generate();
        if (const QByteArray given = qgetenv("CALVORIN_TEST_SEED"); !given.isEmpty()) {
            bool isNumber = false;
            seed = given.trimmed().toUInt(&isNumber);
            QVERIFY2(isNumber, "CALVORIN_TEST_SEED is not a number from 0 to 4294967295");
        }
        qInfo("kill moments drawn from seed %u (CALVORIN_TEST_SEED=%u draws them again)", seed, seed);
        QRandomGenerator draw(seed);
        writeSheetFiles(QStringLiteral("O0"), 3);
        int midSave = 0;  // a hidden file left (the lock, a new file's): the kill came mid-save
        int writing = 0;  // as it wrote a new file: that file's hidden file left
        int unmarked = 0; // its new files whole, not yet marked: the opening undoes the save
        int marked = 0;   // its mark left: the opening finishes the save
        for (int kill = 0; kill < kKills; ++kill) {
            const QString tag = QStringLiteral("K%1x").arg(kill);
            Copy saving({QStringLiteral("save"), tag, QStringLiteral("1000"), QStringLiteral("0")});
            const QString first = saving.nextLine();
            QVERIFY2(first.startsWith(QLatin1String("done ")), qPrintable(first));
            // Anywhere in its next two saves, each of about the length of its
            // first one on this disk.
            const qint64 saveMs =
                first.section(QLatin1Char(' '), 3, 3).toLongLong() - first.section(QLatin1Char(' '), 2, 2).toLongLong();
            QThread::usleep(draw.bounded(quint32(2 * (std::clamp<qint64>(saveMs, 0, 1000) + 1) * 1000)));
            QStringList lines{first};
            lines += saving.killed();
            const QString doneLast = lastDone(lines);
            const QString inProgress = tag + QString::number(doneLast.mid(tag.size()).toInt() + 1);

            const QStringList left = sheetsFolderEntries();
            const bool hiddenLeft = !partialFiles().isEmpty();
            const bool markLeft = left.contains(kCopiedExercises + QStringLiteral(".commit"));
            const bool newLeft = left.contains(kCopiedExercises + QStringLiteral(".new"))
                                 || left.contains(kCopiedSolutions + QStringLiteral(".new"));
            midSave += hiddenLeft || left.contains(QStringLiteral(".lock"));
            writing += hiddenLeft;
            unmarked += newLeft && !markLeft && !hiddenLeft;
            marked += markLeft;

            const bool window = kill % 2 == 1;
            if (window) {
                TestPreparationWindow::instance();
                FormBase::unloadAll();
            }
            const QString found = sheetName(openSheet());
            const QString where = QStringLiteral("kill %1 (%2), left %3: ")
                                      .arg(kill)
                                      .arg(window ? QStringLiteral("window") : QStringLiteral("opening"))
                                      .arg(left.join(QStringLiteral(", ")));
            QVERIFY2(!found.isEmpty(), qPrintable(where + QStringLiteral("no whole sheet")));
            if (markLeft) // the opening finished the stopped save
                QVERIFY2(found == inProgress, qPrintable(where + found + QStringLiteral(" instead of ") + inProgress));
            else if (hiddenLeft || newLeft) // and undid it
                QVERIFY2(found == doneLast, qPrintable(where + found + QStringLiteral(" instead of ") + doneLast));
            else // before its first file, or after its last step but before it said so
                QVERIFY2(found == doneLast || found == inProgress, qPrintable(where + found));
            QVERIFY2(sheetsFolderEntries() == QStringList({kCopiedExercises, kCopiedSolutions}),
                     qPrintable(where + QStringLiteral("then ") + sheetsFolderEntries().join(QStringLiteral(", "))));
        }
        const int stopped = writing + unmarked + marked;
        qInfo("%d kills of %d came mid-save (a hidden file left): %d as it wrote a new file, %d with its new files "
              "whole and unmarked (undone), %d after its mark (finished), %d between steps that leave the lock "
              "alone; %d between two saves",
              midSave, kKills, writing, unmarked, marked, midSave - stopped, kKills - midSave);
        QVERIFY2(midSave >= kMidSaveAtLeast,
                 qPrintable(QStringLiteral("only %1 kills of %2 came mid-save (seed %3)").arg(midSave).arg(kKills).arg(seed)));
        QVERIFY2(stopped >= kStoppedAtLeast,
                 qPrintable(QStringLiteral("only %1 kills of %2 left a save's files (seed %3)").arg(stopped).arg(kKills).arg(seed)));
    }

    // The recovery removes the names a save writes and no other: a file the
    // teacher named like a sheet's ("….TXT.new.copie") or hidden with the
    // word "partiel" stays, whatever its age; the temporary file of an
    // earlier version's save and what a killed copy left go; what a running
    // copy writes, and what another machine's wrote lately, stay.
    void recoveryTakesOnlyItsOwnNames()
    {
        writeSheetFiles(QStringLiteral("O0"), 3);
        const QString mine = platform::ThisMachineMark();
        if (mine.isEmpty())
            QSKIP("the system tells no mark of this machine");
        const QStringList kept{kCopiedExercises + QStringLiteral(".new.copie"), kCopiedExercises + QStringLiteral(".new.sauvegarde"),
                               QStringLiteral(".examen.2024.partiel"), QStringLiteral(".maths.1.partiel")};
        // The number of a process that ran and is gone.
        const pid_t ended = ::fork();
        if (ended == 0)
            ::_exit(0);
        ::waitpid(ended, nullptr, 0);
        const QStringList removed{
            kCopiedSolutions + QStringLiteral(".new.Ab3dE9"),
            QStringLiteral(".%1.new.%2@%3.123456.partiel").arg(kCopiedExercises).arg(ended).arg(mine)};
        const QDateTime longAgo = QDateTime::currentDateTime().addDays(-30);
        for (const QString& name : kept + removed) {
            writeSheetFile(name, "à voir");
            QFile f(sheetPath(name));
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(longAgo, QFileDevice::FileModificationTime));
        }
        // A copy writing a file of the folder now (the editor saving a sheet
        // it opened), and another machine's copy two hours ago: both stay.
        const platform::PartialFile writing = platform::MakePartialFile(
            platform::WalkToFolder(sheetsFolder()).folder, kCopiedSolutions, 0600);
        QVERIFY(writing.made());
        QString otherMark = mine;
        otherMark[0] = otherMark[0] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
        const QString elsewhere = QStringLiteral(".%1.new.4242@%2.123456.partiel").arg(kCopiedExercises, otherMark);
        writeSheetFile(elsewhere, "à voir");
        {
            QFile f(sheetPath(elsewhere));
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-2 * 60 * 60), QFileDevice::FileModificationTime));
        }
        sheets::RecoverSheetSaves(sheetsFolder());
        ::close(writing.fd);
        QStringList expected = kept + QStringList{kCopiedExercises, kCopiedSolutions, elsewhere, QFileInfo(writing.path).fileName()};
        expected.sort();
        QStringList left = sheetsFolderEntries();
        left.sort();
        QCOMPARE(left, expected);
        for (const QString& name : kept)
            QCOMPARE(copiedBytesOf(name), QByteArray("à voir"));
        QCOMPARE(sheetName(openSheet()), QStringLiteral("O0"));
    }
};

CALVORIN_TEST_MAIN(tst_SheetCopies)
#include "tst_sheet_copies.moc"
