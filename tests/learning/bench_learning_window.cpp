// What opening the learning window costs (its 101 number buttons and their
// pictures, the options frame), first and again with the pictures kept, and
// what showing 100 stars after 99 costs (99 stars removed, 100 made), and one
// step of the walk at level 1.
#include "support/harness.h"
#include "learning/learning_window.h"
#include "learning/numeration_page.h"

#include <QElapsedTimer>
#include <QToolButton>

class bench_LearningWindow : public QObject {
    Q_OBJECT
private slots:
    void init() { calvorin::test::freshProgram(); }

    void firstLoad()
    {
        // The first opening of a run also draws the pictures it shows (the
        // number pictures wait until their buttons show).
        QElapsedTimer timer;
        timer.start();
        LearningWindow::instance();
        qInfo("first load of the run: %.2f ms", timer.nsecsElapsed() / 1e6);
    }

    void load()
    {
        QBENCHMARK {
            LearningWindow::instance();
            FormBase::unloadAll();
        }
    }

    void hundredStarsAfterNinetyNine()
    {
        NumerationPage& page = LearningWindow::instance().numeration();
        QBENCHMARK {
            page.UpdateImages(99);
            page.UpdateImages(100);
        }
        QCOMPARE(int(page.imgStar.size()), 100);
    }

    void stepOfLevelOne()
    {
        // One press of Next at level 1: the 101 buttons hidden, one shown, the stars.
        NumerationPage& page = LearningWindow::instance().numeration();
        page.opLevel[1]->click();
        QBENCHMARK {
            if (page.CurrentStep >= 91)
                page.opLevel[1]->click();
            page.cmdNextPrev_Click(0);
        }
    }

    void hundredStarsAlone()
    {
        NumerationPage& page = LearningWindow::instance().numeration();
        page.UpdateImages(99);
        QElapsedTimer timer;
        qint64 total = 0;
        const int runs = 50;
        for (int i = 0; i < runs; ++i) {
            page.UpdateImages(99);
            timer.start();
            page.UpdateImages(100);
            total += timer.nsecsElapsed();
        }
        qInfo("UpdateImages(100) after UpdateImages(99): %.3f ms", total / 1e6 / runs);
    }
};

CALVORIN_TEST_MAIN(bench_LearningWindow)
#include "bench_learning_window.moc"
