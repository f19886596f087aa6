// Two copies of the program on one sheets folder (a second start, a class
// sharing the folder between machines) save at once: saves of the same sheet
// land one after the other, never mixed, and a save that waits too long for
// the other's is refused and kept. The other copy is sheet_copy, run as its
// own process on the same files (tests/exercises_tests/sheet_copies.h).
#include "support/harness.h"
#include "sheet_copies.h"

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
};

CALVORIN_TEST_MAIN(tst_SheetCopies)
#include "tst_sheet_copies.moc"
