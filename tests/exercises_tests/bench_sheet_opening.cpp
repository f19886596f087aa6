// What opening a teacher's sheet costs in either window, up to the box laid
// out on screen, for the slowest shapes the reading accepts: the longest
// exercise on one line without a blank, the same in short lines, and 32 767
// exercises filling the 4 MiB. And the layout alone of one line of a growing
// length, which is what let a sheet of one line of a million characters
// freeze a window for a minute and a half before exercises were limited.
#include "support/harness.h"
#include "exercises_tests/logic/sheet_files.h"
#include "exercises_tests/teacher_test_window.h"
#include "exercises_tests/test_preparation_window.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>

namespace {



QByteArray joined(const QList<QByteArray>& items)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < items.size(); ++i)
        bytes += (i > 0 ? "ZZ\r\n" : "") + items.at(i) + "\r\n";
    return bytes;
}

} // namespace

class bench_SheetOpening : public QObject {
    Q_OBJECT
private slots:
    void init() { calvorin::test::freshProgram(); }

    void opening_data()
    {
        QTest::addColumn<bool>("pupil");
        QTest::addColumn<QByteArray>("exercises");
        QTest::addColumn<QByteArray>("solutions");
        const int longest = sheets::kMaxSheetItemChars;
        QByteArray lines;
        while (lines.size() + 4 <= longest)
            lines += lines.isEmpty() ? "ab" : "\r\nab";
        QList<QByteArray> many;
        QList<QByteArray> answers;
        const QByteArray filler(110, 'x');
        for (int i = 1; i <= sheets::kMaxSheetItems; ++i) {
            many << QByteArray::number(i) + " + " + filler;
            answers << QByteArray::number(i);
        }
        const QByteArray full = joined(many);
        QVERIFY(full.size() <= sheets::kMaxSheetFileBytes);
        for (const bool pupil : {false, true}) {
            const char* window = pupil ? "pupil" : "teacher";
            QTest::addRow("%s: one line of %d characters", window, longest)
                << pupil << QByteArray(longest, 'x') + "\r\n" << QByteArray("1\r\n");
            QTest::addRow("%s: one line of %d digits", window, longest)
                << pupil << QByteArray(longest, '7') + "\r\n" << QByteArray("1\r\n");
            QTest::addRow("%s: an exercise of short lines", window) << pupil << lines + "\r\n" << QByteArray("1\r\n");
            QTest::addRow("%s: 32 767 exercises, %lld bytes", window, qint64(full.size()))
                << pupil << full << joined(answers);
        }
    }
    void opening()
    {
        QFETCH(bool, pupil);
        QFETCH(QByteArray, exercises);
        QFETCH(QByteArray, solutions);
        calvorin::test::writeSheetFile(QStringLiteral("FICHE05 03 2013.TXT"), exercises);
        calvorin::test::writeSheetFile(QStringLiteral("SOL05 03 2013.TXT"), solutions);
        if (pupil) {
            TeacherTestWindow& w = TeacherTestWindow::instance();
            w.Show();
            w.frame()->window()->show();
            QBENCHMARK {
                w.cboExFilesListe->setCurrentIndex(0);
                emit w.cboExFilesListe->activated(0);
                w.txtExercice->grab();
            }
            QVERIFY(w.ExerciseCount >= 1);
        } else {
            TestPreparationWindow& w = TestPreparationWindow::instance();
            w.Show();
            w.frame()->window()->show();
            QBENCHMARK {
                w.cmdOpenFiche_Click();
                w.txtExercise->grab();
            }
            QVERIFY(w.SheetCount >= 1);
        }
    }

    // The exercise box's layout of one line without a blank: it grows faster
    // than the line, which is why exercises are limited.
    void layoutOfOneLine_data()
    {
        QTest::addColumn<int>("length");
        for (const int length : {5000, 10000, 20000, 50000, 100000})
            QTest::addRow("%d characters", length) << length;
    }
    void layoutOfOneLine()
    {
        QFETCH(int, length);
        TestPreparationWindow& w = TestPreparationWindow::instance();
        w.Show();
        w.frame()->window()->show();
        const QString text(length, QLatin1Char('x'));
        QBENCHMARK {
            w.txtExercise->setPlainText(text);
            w.txtExercise->grab();
        }
    }
};

CALVORIN_TEST_MAIN(bench_SheetOpening)
#include "bench_sheet_opening.moc"
