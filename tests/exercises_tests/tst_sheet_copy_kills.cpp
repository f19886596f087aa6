// A copy of the program killed or stopped in the middle of a save of a
// sheet: the lock it left is taken over, a stopped save whose new files are
// not whole leaves the old sheet, and the recovery removes only the names a
// save writes. The killed copy is sheet_copy, run as its own process on the
// same files (tests/exercises_tests/sheet_copies.h).
#include "support/harness.h"
#include "sheet_copies.h"

class tst_SheetCopyKills : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        calvorin::test::freshProgram();
        QDir().mkpath(sheetsFolder());
    }
    void cleanup() { sheets::setSaveStepHook({}); }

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

CALVORIN_TEST_MAIN(tst_SheetCopyKills)
#include "tst_sheet_copy_kills.moc"
