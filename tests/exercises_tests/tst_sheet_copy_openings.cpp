// Two copies of the program on one sheets folder: an opening or a listing in
// one copy never disturbs a save of the other, stopped between two of its
// steps. The other copy is sheet_copy, run as its own process on the same
// files (tests/exercises_tests/sheet_copies.h).
#include "support/harness.h"
#include "sheet_copies.h"

class tst_SheetCopyOpenings : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        calvorin::test::freshProgram();
        QDir().mkpath(sheetsFolder());
    }
    void cleanup() { sheets::setSaveStepHook({}); }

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
};

CALVORIN_TEST_MAIN(tst_SheetCopyOpenings)
#include "tst_sheet_copy_openings.moc"
