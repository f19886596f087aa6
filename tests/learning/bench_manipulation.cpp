// How long the manipulation page takes, waits left out (the manual clock):
// a question of 147 objects, an addition of 24 + 24 balls, and 100 drops of
// the multiplication frame on its target.
#include "learning/training_support.h"

using namespace training_test;

class BenchManipulation : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> m_sounds;

private slots:
    void initTestCase() { m_sounds = soundsFolder(); }
    void init()
    {
        calvorin::test::freshProgram();
        platform::SetSoundsFolderForTest(m_sounds->path());
        SharedState::LongMaxNombres = 7;
    }

    void objects147()
    {
        PageHost host;
        QBENCHMARK {
            host.ask(1, {"146"});
        }
        QCOMPARE(host.page->picObject.count(), 147);
    }

    void addition24and24()
    {
        PageHost host;
        QBENCHMARK {
            host.ask(2, {"23", "23"});
        }
        QCOMPARE(host.page->txtNumber->text(), QStringLiteral("48"));
    }

    void hundredCopyDrops()
    {
        PageHost host;
        host.ask(4, {"3", "5"});
        host.page->txtNum2->setText(QStringLiteral("100"));
        ManipulationPage* p = host.page;
        QBENCHMARK_ONCE {
            for (int i = 0; i < 100; ++i)
                drag(p->Frame81(0), p->Frame82, QPoint(460, 80), Qt::LeftButton, QPoint(2, 2));
            settle();
        }
        QCOMPARE(p->Frame81.count(), 101);
        QCOMPARE(p->imgMultiply.count(), 404);
    }
};

CALVORIN_TEST_MAIN(BenchManipulation)
#include "bench_manipulation.moc"
