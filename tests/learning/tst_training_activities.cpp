// The four activities with objects and balls: what each question lays out
// for its drawn numbers, and the drops on their targets, by real mouse events.
#include "learning/training_support.h"

#include "platform/operand_generation.h"

#include <QMap>
#include <QRegularExpression>
#include <QTimer>
#include <random>

using namespace training_test;

// The shared random source, seeded: the same draws on every run.
class SeededRandom : public RandomSource {
public:
    // The seed alone fixes every later draw, so the same seed always gives the same sequence of
    // questions.
    explicit SeededRandom(quint64 seed) : m_engine(seed) {}
    // Does nothing, so code that asks for a reseed cannot replace the fixed sequence with a fresh
    // one.
    void reseed() override {}
    // Each call draws a new value in [0, 1) and keeps it in m_last, which again() can return
    // later.
    double next() override { return m_last = std::uniform_real_distribution<double>(0.0, 1.0)(m_engine); }
    // Returns the last draw without moving the engine, so a caller can read the same value twice;
    // it is 0 before the first next().
    double again() override { return m_last; }

private:
    std::mt19937_64 m_engine;
    double m_last = 0;
};

// Each test slot gets a new page host from init() and gives it up in cleanup(), so no state
// carries over from one test to the next. The sounds folder is the only thing kept for the whole
// run.
class TestTrainingActivities : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> m_sounds;
    std::unique_ptr<PageHost> m_host;
    // The page of the current host; it is valid only between init() and cleanup().
    ManipulationPage* page() { return m_host->page; }

    // Counts the members of the array that are not hidden. Tests use this count because the arrays
    // keep hidden members: in nextAdditionRestoresEverything, a first operand of 0 still leaves
    // one member in imgBoolNum1.
    static int shown(const ControlArray<TrainingBox>& array)
    {
        int n = 0;
        for (int i : array.indexes())
            n += array(i)->isHidden() ? 0 : 1;
        return n;
    }

private slots:
    // The sounds folder is made once for the whole run and pointed to again before every test in
    // init().
    void initTestCase() { m_sounds = soundsFolder(); }
    // Runs before every test: a fresh program, the sounds folder, 7 digits as the default setting,
    // then a new host. The digit setting is set before the host is made, and tests that need
    // another setting overwrite it before they ask.
    void init()
    {
        calvorin::test::freshProgram();
        platform::SetSoundsFolderForTest(m_sounds->path());
        SharedState::LongMaxNombres = 7;
        m_host = std::make_unique<PageHost>();
    }
    // The host goes first, then the random source is cleared, so no later test draws from a
    // SeededRandom that has gone out of scope.
    void cleanup()
    {
        m_host.reset();
        setRandomSource(nullptr);
    }

    // -- Every activity with objects: questions that vary -----------------

    // Twenty questions in a row, drawn as the program draws them, whatever
    // the digit setting: many different ones at the 7 digits of the default
    // settings (which once asked 27 - 27 every time), none over and over at 1.
    void questionsVary_data()
    {
        // Every activity from 1 to 4 is run at 7 digits and at 1 digit, which makes eight rows.
        QTest::addColumn<int>("activity");
        QTest::addColumn<int>("digits");
        // Slot 0 is empty, so each activity number indexes its own name directly.
        const char* names[] = {"", "objects", "addition", "subtraction", "multiplication"};
        for (int k = 1; k <= 4; ++k)
            for (int digits : {7, 1})
                QTest::addRow("%s, %d digit%s", names[k], digits, digits > 1 ? "s" : "") << k << digits;
    }
    // With each of three seeds, asks 20 questions through the program's real draws (drawAtRandom)
    // and keys every question by its text, such as "13 - 6". At 7 digits a seed must give at least
    // 10 distinct questions. At 1 digit, where the range is small, no question may come up more
    // than 7 times. On failure, the message lists every question with its count.
    void questionsVary()
    {
        QFETCH(int, activity);
        QFETCH(int, digits);
        ManipulationPage* p = page();
        SharedState::LongMaxNombres = qint16(digits);
        // From here on, questions are drawn by the program itself, not taken from a scripted list.
        m_host->drawAtRandom();
        for (quint64 seed : {1u, 37u, 2026u}) {
            // The source is made inside the loop, so each seed starts again from its first draw.
            SeededRandom random(seed);
            setRandomSource(&random);
            QMap<QString, int> asked;
            for (int i = 0; i < 20; ++i) {
                m_host->ask(activity, {});
                // Activity 1 asks for a single number; the other three join both operands with
                // their sign, so "3 + 4" and "4 + 3" count as different questions.
                const QString question = activity == 1
                    ? p->txtNumber->text()
                    : p->txtNum1->text() + QLatin1String(activity == 2 ? " + " : activity == 3 ? " - " : " x ")
                        + p->txtNum2->text();
                ++asked[question];
                // What the frames show is what is asked.
                if (activity == 1)
                    QCOMPARE(shown(p->picObject), p->txtNumber->text().toInt());
                if (activity == 2)
                    QCOMPARE(shown(p->imgBoolNum1) + shown(p->imgBoolNum2), p->txtNumber->text().toInt());
            }
            setRandomSource(nullptr);
            // The largest count of any single question, used only for the 1-digit check.
            int most = 0;
            for (int n : std::as_const(asked))
                most = std::max(most, n);
            QStringList seen;
            for (auto it = asked.cbegin(); it != asked.cend(); ++it)
                seen << QStringLiteral("%1 (%2)").arg(it.key()).arg(it.value());
            const QString list = QStringLiteral("seed %1: %2").arg(seed).arg(seen.join(QStringLiteral(", ")));
            // At 7 digits this checks variety (at least 10 of 20 distinct). At 1 digit it checks
            // repeats instead, since a small range cannot give 10 distinct questions.
            if (digits == 7)
                QVERIFY2(asked.size() >= 10, qPrintable(list));
            else
                QVERIFY2(most <= 7, qPrintable(list));
        }
    }

    // -- Objects ------------------------------------------------------------

    void objects_data()
    {
        // One drawn number goes in, and the test expects how many objects are laid out and where
        // the last one sits, in twips. The count is the draw plus one, capped at 147: "20" gives
        // 21 and "999" gives 147. An empty draw gives 1, the same as "0". The points fit 21
        // objects to a row, 350 twips apart and 330 twips between rows. Object 146 is row 6,
        // column 20: x = 55 + 20 × 350 = 7055 and y = 120 + 6 × 330 = 2100.
        QTest::addColumn<QString>("drawn");
        QTest::addColumn<int>("objects");
        QTest::addColumn<QPoint>("last");
        QTest::newRow("0") << "0" << 1 << QPoint(45, 120);
        QTest::newRow("20") << "20" << 21 << QPoint(7045, 120);
        QTest::newRow("21") << "21" << 22 << QPoint(55, 450);
        QTest::newRow("146") << "146" << 147 << QPoint(7055, 2100);
        QTest::newRow("999") << "999" << 147 << QPoint(7055, 2100);
        QTest::newRow("no number") << "" << 1 << QPoint(45, 120);
    }
    // The shown count, the stored answer and the number of digit slots must all agree, so a
    // 147-object question has 3 slots. The answer box stays hidden.
    void objects()
    {
        QFETCH(QString, drawn);
        QFETCH(int, objects);
        QFETCH(QPoint, last);
        ManipulationPage* p = page();
        // Taken before asking so that only this question's pauses are measured.
        const double before = manualClock().totalPaused();
        m_host->ask(1, {drawn});
        // At the default 7 digits, the objects activity draws once, from the range 0..146.
        QCOMPARE(m_host->drawCalls, QStringList{"0..146"});
        QVERIFY(!p->Frame5->isHidden());
        QCOMPARE(p->picObject.count(), objects);
        QCOMPARE(shown(p->picObject), objects);
        // The last object shows where the layout ends, so it checks both the wrapping into rows
        // and the cap at 147.
        QCOMPARE(twipsPoint(p->picObject(objects - 1)), last);
        QCOMPARE(p->txtNumber->text(), QString::number(objects));
        QVERIFY(p->txtNumber->isHidden());
        QCOMPARE(p->picDigit.count(), QString::number(objects).size());
        // One 0.1-second pause for each object after the first: 21 objects give 2.0 seconds, and a
        // single object gives no pause.
        QVERIFY(qAbs(manualClock().totalPaused() - before - 0.1 * (objects - 1)) < 1e-6);
        // Whatever was drawn, the question ends with both buttons back.
        QVERIFY(p->cmdAskQuestion->isEnabled());
        QVERIFY(p->cmdValidateResponse->isEnabled());
        QVERIFY(!p->lblInfo[1]->isHidden());
        // Every object, whatever the count, uses the same bitmap, the same width of 300 twips, and
        // Frame5 as its parent.
        for (int i : p->picObject.indexes()) {
            QCOMPARE(p->picObject(i)->bitmapNumber(), 185);
            QCOMPARE(Width(p->picObject(i)), 300);
            QCOMPARE(p->picObject(i)->parentWidget(), p->Frame5);
        }
    }

    // At 2 digits the range becomes 0..99, where the default 7 digits gives 0..146 in objects().
    void objectsAskForAtMostThreeDigits()
    {
        SharedState::LongMaxNombres = 2;
        m_host->ask(1, {"5"});
        QCOMPARE(m_host->drawCalls, QStringList{"0..99"});
    }

    // Asks for 31 objects and then for 5. Frame5 must hold exactly 5 TrainingBox children
    // afterwards, so the extra objects are destroyed, not merely hidden. The second question shows
    // bitmap 184 and leaves the counter at 2.
    void aSecondQuestionLeavesNoCopy()
    {
        ManipulationPage* p = page();
        m_host->ask(1, {"30"});
        m_host->ask(1, {"4"});
        QCOMPARE(p->picObject.count(), 5);
        QCOMPARE(p->Frame5->findChildren<TrainingBox*>().size(), 5);
        QCOMPARE(p->picObject(0)->bitmapNumber(), 184);
        QCOMPARE(p->ObjectPictureCounter, qint16(2));
    }

    // ObjectPictureCounter is shared between the objects activity and the addition. At 82 the
    // objects show bitmap 103, which is 185 − 82. An addition in between shows bitmap 185 in both
    // frames, and the next objects question then shows 184 with the counter at 2, the same as a
    // second question in a fresh program.
    void picturesGoRoundSharedWithTheAddition()
    {
        ManipulationPage* p = page();
        p->ObjectPictureCounter = 82;
        m_host->ask(1, {"1"});
        QCOMPARE(p->picObject(0)->bitmapNumber(), 103);
        m_host->ask(2, {"1", "1"});
        QCOMPARE(p->imgBoolNum1(0)->bitmapNumber(), 185);
        QCOMPARE(p->imgBoolNum2(0)->bitmapNumber(), 185);
        m_host->ask(1, {"1"});
        QCOMPARE(p->picObject(0)->bitmapNumber(), 184);
        QCOMPARE(p->ObjectPictureCounter, qint16(2));
    }

    // -- Addition -----------------------------------------------------------

    void addition_data()
    {
        // Each drawn operand becomes its value plus one, capped at 24, while 0 and text that is
        // not a number both give 0: "1" + "7" becomes 2 + 8. The points fit eight balls to a row,
        // 340 twips apart and 330 twips between rows. The first frame starts at x = 20 and the
        // second at x = 30, so ball 23 of the first frame sits at 20 + 7 × 340 = 2400 and y = 120
        // + 2 × 330 = 780. A null point is never checked, because that frame has no balls.
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("sum");
        QTest::addColumn<QPoint>("lastFirst");
        QTest::addColumn<QPoint>("lastSecond");
        QTest::newRow("0 + 0") << "0" << "0" << "0+0=0" << QPoint() << QPoint();
        QTest::newRow("1 + 7") << "1" << "7" << "2+8=10" << QPoint(360, 120) << QPoint(2410, 120);
        QTest::newRow("8 + 0") << "8" << "0" << "9+0=9" << QPoint(20, 450) << QPoint();
        QTest::newRow("23 + 99") << "23" << "99" << "24+24=48" << QPoint(2400, 780) << QPoint(2410, 780);
        QTest::newRow("no number") << "x" << "3" << "0+4=4" << QPoint() << QPoint(1050, 120);
    }
    // Checks the drawn operands, their sum, the hidden answer boxes, the fixed frame places in
    // twips, the ball counts and the last ball of each frame. It also checks the pauses and the
    // digit slots for the sum.
    void addition()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, sum);
        QFETCH(QPoint, lastFirst);
        QFETCH(QPoint, lastSecond);
        ManipulationPage* p = page();
        const double before = manualClock().totalPaused();
        m_host->ask(2, {a, b});
        // At the default 7 digits, the addition draws twice, each time from 0..23.
        QCOMPARE(m_host->drawCalls, (QStringList{"0..23", "0..23"}));
        QCOMPARE(p->txtNum1->text() + "+" + p->txtNum2->text() + "=" + p->txtNumber->text(), sum);
        QVERIFY(p->txtNum1->isHidden());
        QVERIFY(p->txtNum2->isHidden());
        // Both frames start at fixed places in Frame6, whatever the operands.
        QCOMPARE(twipsPoint(p->Frame61), QPoint(645, 150));
        QCOMPARE(twipsPoint(p->Frame62), QPoint(4650, 150));
        const int first = p->txtNum1->text().toInt();
        const int second = p->txtNum2->text().toInt();
        QCOMPARE(shown(p->imgBoolNum1), first);
        QCOMPARE(shown(p->imgBoolNum2), second);
        // Only a frame with balls has a last ball to place; an operand of 0 leaves nothing shown.
        if (first > 0)
            QCOMPARE(twipsPoint(p->imgBoolNum1(first - 1)), lastFirst);
        if (second > 0)
            QCOMPARE(twipsPoint(p->imgBoolNum2(second - 1)), lastSecond);
        // One 0.15-second pause per ball made beyond the first ball of each frame. For 2 + 8, that
        // is 1 + 7 = 8 balls, or 1.2 seconds.
        const int created = std::max(first - 1, 0) + std::max(second - 1, 0);
        QVERIFY(qAbs(manualClock().totalPaused() - before - 0.15 * created) < 1e-6);
        QCOMPARE(p->picDigit.count(), p->txtNumber->text().size());
    }

    void additionDrops_data()
    {
        // What is dragged, where it lands (a point of Frame63 in pixels, or
        // another target), and what follows.
        QTest::addColumn<QString>("dragged");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("frame61");  // container:left,top
        QTest::addColumn<QString>("frame62");
        QTest::addColumn<bool>("box1Shown");
        QTest::addColumn<bool>("box2Shown");
        // Each row asks 4 + 2, which shows 5 and 3 balls. The Frame63 point (400, 60) is in
        // pixels; frames are held 2 pixels in from their corner. A frame that lands on the target
        // always sits at fixed twips in Frame63. Its answer box then appears in Frame6 at the
        // frame's old place, and its handle hides.
        QTest::newRow("first frame") << "Frame61" << "Frame63" << "Frame63:150,150" << "Frame6:4650,150" << true
                                     << false;
        QTest::newRow("second frame") << "Frame62" << "Frame63" << "Frame6:645,150" << "Frame63:3050,150" << false
                                      << true;
        QTest::newRow("first handle, right button") << "cmddrag0" << "Frame63" << "Frame63:150,150"
                                                    << "Frame6:4650,150" << true << false;
        // A frame dropped on the other frame, or a digit dropped on the target, must leave both
        // frames in Frame6 with no box shown.
        QTest::newRow("first frame elsewhere") << "Frame61" << "Frame62" << "Frame6:645,150" << "Frame6:4650,150"
                                               << false << false;
        QTest::newRow("digit") << "digit" << "Frame63" << "Frame6:645,150" << "Frame6:4650,150" << false << false;
    }
    // Drags one thing per row onto Frame63 or Frame62 by real mouse events, then checks each
    // frame's parent and place, and which answer boxes and handles are shown.
    void additionDrops()
    {
        QFETCH(QString, dragged);
        QFETCH(QString, target);
        QFETCH(QString, frame61);
        QFETCH(QString, frame62);
        QFETCH(bool, box1Shown);
        QFETCH(bool, box2Shown);
        ManipulationPage* p = page();
        m_host->ask(2, {"4", "2"});
        // The target is Frame63 unless the row names Frame62.
        QWidget* to = target == QLatin1String("Frame63") ? p->Frame63 : p->Frame62;
        // (400, 60) is inside Frame63; (100, 2) is near the top of Frame62.
        const QPoint at = to == p->Frame63 ? QPoint(400, 60) : QPoint(100, 2);
        if (dragged == QLatin1String("digit"))
            drag(p->picBasicDigit[1], to, at);
        else if (dragged == QLatin1String("cmddrag0"))
            drag(p->cmddrag[0], to, at, Qt::RightButton);
        else
            drag(dragged == QLatin1String("Frame61") ? p->Frame61 : p->Frame62, to, at, Qt::LeftButton, QPoint(2, 2));
        settle();
        // The widget's parent name and its place in twips, so both can be compared as a single
        // string.
        auto where = [](QWidget* w) {
            return QStringLiteral("%1:%2,%3").arg(w->parentWidget()->objectName()).arg(Left(w)).arg(Top(w));
        };
        QCOMPARE(where(p->Frame61), frame61);
        QCOMPARE(where(p->Frame62), frame62);
        QCOMPARE(!p->txtNum1->isHidden(), box1Shown);
        QCOMPARE(!p->txtNum2->isHidden(), box2Shown);
        // A handle hides exactly when its frame's answer box is shown.
        QCOMPARE(p->cmddrag[0]->isHidden(), box1Shown);
        QCOMPARE(p->cmddrag[1]->isHidden(), box2Shown);
        if (box1Shown) {
            QCOMPARE(where(p->txtNum1), QStringLiteral("Frame6:645,150"));
            // The box holds the first operand as laid out (4 drawn, 5 balls) and is 2850 twips
            // wide.
            QCOMPARE(p->txtNum1->text(), QStringLiteral("5"));
            QCOMPARE(Width(p->txtNum1), 2850);
        }
        if (box2Shown)
            QCOMPARE(where(p->txtNum2), QStringLiteral("Frame6:4650,150"));
        // The balls went with their frame.
        QCOMPARE(p->imgBoolNum1(4)->parentWidget(), p->Frame61);
    }

    // Drags Frame61 to Frame63, then drags it again to another point of the target. It must keep
    // its place of (150, 150), and its answer box must stay where it first appeared in Frame6.
    void frameDroppedAgainStaysPut()
    {
        ManipulationPage* p = page();
        m_host->ask(2, {"4", "2"});
        drag(p->Frame61, p->Frame63, QPoint(400, 60), Qt::LeftButton, QPoint(2, 2));
        settle();
        // Pressed where it now lies and dropped on the free part of the target.
        drag(p->Frame61, p->Frame63, QPoint(440, 80), Qt::LeftButton, QPoint(2, 2));
        settle();
        QCOMPARE(p->Frame61->parentWidget(), p->Frame63);
        QCOMPARE(twipsPoint(p->Frame61), QPoint(150, 150));
        QCOMPARE(twipsPoint(p->txtNum1), QPoint(645, 150));
        QCOMPARE(p->txtNum1->parentWidget(), p->Frame6);
    }

    // A ball dropped on the target moves into Frame63 at once, before settle(), and lies where it
    // was dropped: (200, 40) pixels is (3000, 600) twips.
    void ballDroppedInTheTarget()
    {
        ManipulationPage* p = page();
        m_host->ask(2, {"4", "2"});
        TrainingBox* ball = p->imgBoolNum1(3);
        QStringList borders;
        // Records every border style Frame63 takes while the drop plays out.
        connect(p->Frame63, &TrainingBox::borderStyleChanged, this, [&](int s) { borders << QString::number(s); });
        const double before = manualClock().totalPaused();
        drag(ball, p->Frame63, QPoint(200, 40));
        QCOMPARE(ball->parentWidget(), p->Frame63);
        QCOMPARE(twipsPoint(ball), QPoint(3000, 600));
        settle();
        // Eleven border changes, alternating and ending on 1, with 1.1 seconds of pause in all.
        QCOMPARE(borders.join(QString()), QStringLiteral("10101010101"));
        QVERIFY(qAbs(manualClock().totalPaused() - before - 1.1) < 1e-6);
        // The operands and the sum stay.
        QCOMPARE(p->txtNumber->text(), QStringLiteral("8"));
        // Dropped outside the target, a ball stays where it was.
        TrainingBox* other = p->imgBoolNum2(1);
        // The ball's place before the drop, compared afterwards to show the drop on Frame61 moved
        // nothing.
        const QPoint place = twipsPoint(other);
        drag(other, p->Frame61, QPoint(2, 2));
        settle();
        QCOMPARE(other->parentWidget(), p->Frame62);
        QCOMPARE(twipsPoint(other), place);
    }

    // A middle-button press on the second handle starts a drag whose source is Frame62, and the
    // release ends it. After settle(), Frame63 is back to white with border style 1, and 2.4
    // seconds of pause have gone by.
    void framePressFlashesTheTarget()
    {
        ManipulationPage* p = page();
        m_host->ask(2, {"1", "1"});
        const double before = manualClock().totalPaused();
        QTest::mousePress(p->cmddrag[1], Qt::MiddleButton);
        QVERIFY(p->drag().dragging());
        QCOMPARE(p->drag().source().name, QStringLiteral("Frame62"));
        QTest::mouseRelease(p->cmddrag[1], Qt::MiddleButton);
        settle();
        QVERIFY(!p->drag().dragging());
        QCOMPARE(p->Frame63->BackColor(), QColor(255, 255, 255));
        QCOMPARE(p->Frame63->BorderStyle(), 1);
        QVERIFY(qAbs(manualClock().totalPaused() - before - 2.4) < 1e-6);
    }

    // Moves a second-frame ball and both frames into the target, then asks 0 + 1. That question
    // must put both frames back in Frame6 with their handles shown and their boxes hidden. Every
    // ball must leave the target.
    void nextAdditionRestoresEverything()
    {
        ManipulationPage* p = page();
        m_host->ask(2, {"4", "5"});
        drag(p->imgBoolNum2(2), p->Frame63, QPoint(300, 60));
        drag(p->Frame61, p->Frame63, QPoint(400, 60), Qt::LeftButton, QPoint(2, 2));
        drag(p->Frame62, p->Frame63, QPoint(440, 10), Qt::LeftButton, QPoint(2, 2));
        settle();
        // This question shows 0 + 2 balls, so the sum to be found is 2.
        m_host->ask(2, {"0", "1"});
        QCOMPARE(p->Frame61->parentWidget(), p->Frame6);
        QCOMPARE(p->Frame62->parentWidget(), p->Frame6);
        QCOMPARE(twipsPoint(p->Frame61), QPoint(645, 150));
        QVERIFY(!p->cmddrag[0]->isHidden());
        QVERIFY(!p->cmddrag[1]->isHidden());
        QVERIFY(p->txtNum1->isHidden());
        QVERIFY(p->txtNum2->isHidden());
        // With no first-frame balls, one member stays in the array, hidden.
        QCOMPARE(p->imgBoolNum1.count(), 1);
        QVERIFY(p->imgBoolNum1(0)->isHidden());
        QCOMPARE(p->imgBoolNum2.count(), 2);
        // Matches every second-frame ball by name, such as imgBoolNum2(1); none may be left in the
        // target.
        QCOMPARE(p->Frame63->findChildren<TrainingBox*>(QRegularExpression(QStringLiteral("^imgBoolNum2\\(\\d+\\)$")))
                     .size(),
                 0);
        // Ball 1 belongs to Frame62 again, although a ball of that frame had been moved into the
        // target.
        QVERIFY(p->Frame62->findChild<TrainingBox*>(QStringLiteral("imgBoolNum2(1)")));
        QCOMPARE(p->txtNumber->text(), QStringLiteral("2"));
    }

    // -- Subtraction --------------------------------------------------------

    void subtraction_data()
    {
        // The larger operand goes first. Each operand is its value plus one, capped at 27, while 0
        // stays 0: "40" and "26" both give 27. The points fit nine balls to a row, 300 twips apart
        // and 280 twips between rows, starting at (45, 135). Ball 12 is row 1, column 3: x = 45 +
        // 3 × 300 = 945 and y = 135 + 280 = 415.
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("difference");
        QTest::addColumn<QPoint>("lastFirst");
        QTest::newRow("12 - 5") << "12" << "5" << "13-6=7" << QPoint(945, 415);
        QTest::newRow("5 - 12, larger put first") << "5" << "12" << "13-6=7" << QPoint(945, 415);
        QTest::newRow("0 - 0") << "0" << "0" << "0-0=0" << QPoint();
        QTest::newRow("8 - 0") << "8" << "0" << "9-0=9" << QPoint(2445, 135);
        QTest::newRow("26 - 26") << "40" << "26" << "27-27=0" << QPoint(2445, 695);
    }
    // Checks the single draw, the ordered operands and their difference, the frame places, and the
    // ball counts and last place. Every first-frame ball must start uncrossed (Tag "1", icon 122).
    // The take-away button must be enabled when the question ends, but not while its balls are
    // being laid out.
    void subtraction()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, difference);
        QFETCH(QPoint, lastFirst);
        ManipulationPage* p = page();
        // Stays true if the timer never fires, for example when there are no balls to build.
        bool takeAwayDuringBuild = true;
        // A zero-delay timer runs only when events are processed, so it fires while ask() lays out
        // the balls and records whether the take-away button was enabled then.
        QTimer::singleShot(0, p, [&] { takeAwayDuringBuild = p->cmdSubstract->isEnabled(); });
        m_host->ask(3, {a, b});
        // A single draw from 0..26; the trailing "-" is part of the range string the host records.
        QCOMPARE(m_host->drawCalls, QStringList{"0..26-"});
        QCOMPARE(p->txtNum1->text() + "-" + p->txtNum2->text() + "=" + p->txtNumber->text(), difference);
        QCOMPARE(twipsPoint(p->Frame71), QPoint(630, 150));
        QCOMPARE(twipsPoint(p->Frame72), QPoint(4440, 150));
        const int first = p->txtNum1->text().toInt();
        QCOMPARE(shown(p->imgSubtract1), first);
        QCOMPARE(shown(p->imgSubtract2), p->txtNum2->text().toInt());
        // The build-time check applies only when balls were built.
        if (first > 0) {
            QCOMPARE(twipsPoint(p->imgSubtract1(first - 1)), lastFirst);
            QVERIFY(!takeAwayDuringBuild);
        }
        // Tag "1" and icon 122 mark a ball that has not been taken away.
        for (int i : p->imgSubtract1.indexes()) {
            QCOMPARE(p->imgSubtract1(i)->Tag, QStringLiteral("1"));
            QCOMPARE(p->imgSubtract1(i)->iconNumber(), 122);
        }
        QVERIFY(p->cmdSubstract->isEnabled());
        QCOMPARE(p->cmdSubstract->iconNumber(), 123);
        QCOMPARE(p->picDigit.count(), p->txtNumber->text().size());
    }

    // Drops the take-away button on balls by real mouse events. A first-frame ball that has not
    // been crossed turns crossed (Tag "0", icon 123) and removes one second-frame ball. The first
    // removal drops a member from the array; the last one only hides it. Once the second frame is
    // empty, a left press shows an information box instead of starting a drag, and other buttons
    // start nothing.
    void takingAway()
    {
        ManipulationPage* p = page();
        // 3 and 1 are drawn, which shows 4 first-frame balls and 2 in the second frame.
        m_host->ask(3, {"3", "1"}); // 4 red balls, 2 to take away
        ScriptedDialogs boxes;
        // The second frame goes from 2 balls to 1.
        drag(p->cmdSubstract, p->imgSubtract1(3));
        QCOMPARE(p->imgSubtract1(3)->Tag, QStringLiteral("0"));
        QCOMPARE(p->imgSubtract1(3)->iconNumber(), 123);
        QCOMPARE(p->imgSubtract2.count(), 1);
        QVERIFY(!p->imgSubtract2(0)->isHidden());
        // A crossed ball takes nothing more.
        drag(p->cmdSubstract, p->imgSubtract1(3));
        QCOMPARE(p->imgSubtract2.count(), 1);
        QVERIFY(!p->imgSubtract2(0)->isHidden());
        // The button dropped on the second frame's ball or on the target: nothing.
        drag(p->cmdSubstract, p->imgSubtract2(0));
        drag(p->cmdSubstract, p->Frame73, QPoint(300, 40));
        QVERIFY(!p->imgSubtract2(0)->isHidden());
        // This takes the last second-frame ball, which is hidden rather than removed.
        drag(p->cmdSubstract, p->imgSubtract1(0));
        QCOMPARE(p->imgSubtract1(0)->Tag, QStringLiteral("0"));
        QVERIFY(p->imgSubtract2(0)->isHidden());
        // The second frame is empty: the button warns and drags nothing.
        boxes.expect(MsgBox::Information,
                     QStringLiteral("ATTENTION : Il ne reste plus de boules à soustraire, car le deuxième cadre est vide."),
                     MsgBox::OK, QStringLiteral("Calvorin"));
        // The press alone brings up the box; no drag starts.
        QTest::mousePress(p->cmdSubstract, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QVERIFY(!p->drag().dragging());
        QTest::mouseRelease(p->cmdSubstract, Qt::LeftButton);
        QCOMPARE(boxes.beeps(), 0);
        // Other buttons do nothing.
        QTest::mousePress(p->cmdSubstract, Qt::RightButton);
        // The right button starts no drag, even though the box was already shown for the left
        // button.
        QVERIFY(!p->drag().dragging());
        QTest::mouseRelease(p->cmdSubstract, Qt::RightButton);
    }

    // With 0 drawn for the second operand, the second frame starts empty, so the very first left
    // press already shows an information box.
    void takeAwayWarnsAtOnceWhenTheSecondIsZero()
    {
        ManipulationPage* p = page();
        m_host->ask(3, {"3", "0"});
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Information, QString(), MsgBox::OK);
        QTest::mousePress(p->cmdSubstract, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QTest::mouseRelease(p->cmdSubstract, Qt::LeftButton);
    }

    // Only the first frame or its handle can be dropped on Frame73. The second frame, the
    // take-away button and a digit change nothing.
    void subtractionTarget_data()
    {
        QTest::addColumn<QString>("dragged");
        QTest::addColumn<bool>("moved");
        QTest::newRow("first frame") << "Frame71" << true;
        QTest::newRow("first handle") << "cmddrag2" << true;
        QTest::newRow("second frame") << "Frame72" << false;
        QTest::newRow("take-away button") << "cmdSubstract" << false;
        QTest::newRow("digit") << "digit" << false;
    }
    // Asks 4 − 2, which shows 5 − 3, then drags the row's widget to the same point of Frame73. A
    // frame is held 2 pixels in from its corner, and anything else at the helper's default point.
    // A move puts Frame71 into the target, hides Frame72 and shows both answer boxes in Frame7 at
    // the frames' old places.
    void subtractionTarget()
    {
        QFETCH(QString, dragged);
        QFETCH(bool, moved);
        ManipulationPage* p = page();
        m_host->ask(3, {"4", "2"});
        // Picks the dragged widget by the row's name. Anything not named falls through to digit 2.
        QWidget* from = dragged == QLatin1String("Frame71")    ? static_cast<QWidget*>(p->Frame71)
                        : dragged == QLatin1String("cmddrag2") ? p->cmddrag[2]
                        : dragged == QLatin1String("Frame72")  ? p->Frame72
                        : dragged == QLatin1String("cmdSubstract") ? static_cast<QWidget*>(p->cmdSubstract)
                                                                   : p->picBasicDigit[2];
        // Only frames are held at the (2, 2) offset.
        const bool frame = dragged.startsWith(QLatin1String("Frame"));
        drag(from, p->Frame73, QPoint(400, 70), Qt::LeftButton, frame ? QPoint(2, 2) : QPoint());
        settle();
        // The move, the hidden second frame and both visible boxes all follow from the same drop,
        // so all four checks share one expected value.
        QCOMPARE(p->Frame71->parentWidget() == p->Frame73, moved);
        QCOMPARE(p->Frame72->isHidden(), moved);
        QCOMPARE(!p->txtNum1->isHidden(), moved);
        QCOMPARE(!p->txtNum2->isHidden(), moved);
        if (moved) {
            // The frame lands at fixed twips in the target, whatever the drop point.
            QCOMPARE(twipsPoint(p->Frame71), QPoint(150, 150));
            QCOMPARE(twipsPoint(p->txtNum1), QPoint(630, 150));
            QCOMPARE(twipsPoint(p->txtNum2), QPoint(4440, 150));
            QCOMPARE(p->txtNum1->parentWidget(), p->Frame7);
            // The boxes hold the operands as laid out: 5 and 3 for the drawn 4 and 2.
            QCOMPARE(p->txtNum1->text(), QStringLiteral("5"));
            QCOMPARE(p->txtNum2->text(), QStringLiteral("3"));
            QCOMPARE(p->Frame73->BackColor(), QColor(255, 255, 255));
        }
    }

    // After Frame71 moves into the target, a second drop there leaves it and its box in place.
    // Taking away still works even though Frame72 is hidden. The next question puts the frames,
    // boxes and balls back as they were at the start.
    void subtractionAfterTheFrameMoved()
    {
        ManipulationPage* p = page();
        m_host->ask(3, {"2", "1"});
        drag(p->Frame71, p->Frame73, QPoint(400, 70), Qt::LeftButton, QPoint(2, 2));
        settle();
        // Dropped again where it lies: nothing moves.
        drag(p->Frame71, p->Frame73, QPoint(420, 80), Qt::LeftButton, QPoint(2, 2));
        settle();
        // The answer box keeps the place it took at the first move.
        QCOMPARE(twipsPoint(p->txtNum1), QPoint(630, 150));
        QCOMPARE(twipsPoint(p->Frame71), QPoint(150, 150));
        // The balls of the hidden second frame still count.
        ScriptedDialogs boxes;
        // 3 and 2 balls; each crossed ball removes one from the hidden second frame, and no box is
        // shown.
        drag(p->cmdSubstract, p->imgSubtract1(2));
        QCOMPARE(p->imgSubtract2.count(), 1);
        drag(p->cmdSubstract, p->imgSubtract1(1));
        QVERIFY(p->imgSubtract2(0)->isHidden());
        QCOMPARE(boxes.shown().size(), 0);
        // The next question puts everything back.
        m_host->ask(3, {"1", "1"});
        QCOMPARE(p->Frame71->parentWidget(), p->Frame7);
        QVERIFY(!p->Frame72->isHidden());
        QVERIFY(p->txtNum1->isHidden());
        QVERIFY(p->txtNum2->isHidden());
        for (int i : p->imgSubtract1.indexes()) {
            QCOMPARE(p->imgSubtract1(i)->Tag, QStringLiteral("1"));
            QCOMPARE(p->imgSubtract1(i)->iconNumber(), 122);
        }
        // The next question, 1 − 1, lays out 2 fresh balls in the second frame.
        QCOMPARE(p->imgSubtract2.count(), 2);
    }

    // -- Multiplication -----------------------------------------------------

    void multiplication_data()
    {
        // At 1 digit, the first operand is capped at 12 and the second at 5: "11" × "9" becomes 12
        // × 5, and a 0 multiplier stays 0. The points fit four balls to a row, 260 twips apart
        // both ways, from (45, 135). Ball 11 is row 2, column 3: (45 + 3 × 260, 135 + 2 × 260) =
        // (825, 655).
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("product");
        QTest::addColumn<QPoint>("last");
        QTest::newRow("0 x 3") << "0" << "3" << "1x3=3" << QPoint(45, 135);
        QTest::newRow("1 x 4") << "1" << "4" << "0x4=0" << QPoint();
        QTest::newRow("2 x 2") << "2" << "2" << "3x2=6" << QPoint(565, 135);
        QTest::newRow("11 x 9") << "11" << "9" << "12x5=60" << QPoint(825, 655);
        QTest::newRow("40 x 0") << "40" << "0" << "12x0=0" << QPoint(825, 655);
    }
    // Only the balls of the first operand are laid out. The multiplier box stays shown and
    // editable in Frame8, so the pupil can change it, and no copy has been made yet.
    void multiplication()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, product);
        QFETCH(QPoint, last);
        ManipulationPage* p = page();
        // Set before asking, so the draws use the 1-digit ranges 0..11 and 0..5.
        SharedState::LongMaxNombres = 1;
        m_host->ask(4, {a, b});
        QCOMPARE(m_host->drawCalls, (QStringList{"0..11", "0..5"}));
        QCOMPARE(p->txtNum1->text() + "x" + p->txtNum2->text() + "=" + p->txtNumber->text(), product);
        // The count of balls laid out in Frame81(0).
        const int n = p->txtNum1->text().toInt();
        QCOMPARE(shown(p->imgMultiply), n);
        if (n > 0)
            QCOMPARE(twipsPoint(p->imgMultiply(n - 1)), last);
        QVERIFY(p->txtNum1->isHidden());
        QVERIFY(!p->txtNum2->isHidden());
        QVERIFY(!p->txtNum2->isReadOnly());
        QCOMPARE(p->txtNum2->parentWidget(), p->Frame8);
        QCOMPARE(twipsPoint(p->txtNum2), QPoint(2130, 235));
        QCOMPARE(Height(p->txtNum2), 975);
        QCOMPARE(p->FrameCopyCount, qint16(0));
    }

    void copies_data()
    {
        // Drops of the frame, one per letter: the copies then shown and
        // whether the limit message came (L).
        QTest::addColumn<QString>("multiplier");
        // With a multiplier of 3, drops 1 to 3 each add a copy and drop 4 shows the limit. Drops 5
        // to 7 then add nothing and show nothing, and drop 8 shows the limit again. The message
        // comes back every multiplier + 1 drops, as dropOnACopy shows the count back at 0 after
        // the limit. With a multiplier of 0, every drop meets the limit.
        QTest::addColumn<QStringList>("afterEachDrop");
        QTest::newRow("three") << "3" << QStringList{"1", "2", "3", "3L", "3", "3", "3", "3L"};
        QTest::newRow("none") << "0" << QStringList{"0L", "0L"};
    }
    // Drops the frame on Frame82 once per expected step, checking the copy count and any message
    // after each drop. It then checks each copy's place and parent, and the balls inside it.
    void copies()
    {
        QFETCH(QString, multiplier);
        QFETCH(QStringList, afterEachDrop);
        ManipulationPage* p = page();
        m_host->ask(4, {"3", multiplier}); // 4 balls
        ScriptedDialogs boxes;
        // The message is split by "\r", and the test expects exactly this text and title.
        const QString limit = QStringLiteral("Le nombre de fois que le cadre peut être reproduit est atteint.\r"
                                             "Vous ne pouvez plus en reproduire d'autres exemplaires.");
        for (const QString& expected : afterEachDrop) {
            const bool message = expected.endsWith(QLatin1Char('L'));
            if (message)
                boxes.expect(MsgBox::Information, limit, MsgBox::OK, QStringLiteral("Calvorin"));
            drag(p->Frame81(0), p->Frame82, QPoint(460, 80), Qt::LeftButton, QPoint(2, 2));
            QVERIFY(boxes.allShown());
            // Only the leading digit is compared; the "L" marks the expected message.
            QCOMPARE(p->Frame81.count() - 1, expected.left(1).toInt());
        }
        settle();
        const int copies = p->Frame81.count() - 1;
        // Copies sit 1160 twips apart at y = 100: the copy's width plus the 20-twip gap checked in
        // dropOnACopy.
        const int lefts[] = {50, 1210, 2370};
        for (int c = 1; c <= copies; ++c) {
            TrainingBox* copy = p->Frame81(c);
            QCOMPARE(copy->parentWidget(), p->Frame82);
            QCOMPARE(twipsPoint(copy), QPoint(lefts[c - 1], 100));
            QVERIFY(!copy->isHidden());
            for (int j = 0; j < 4; ++j) {
                // Copy c holds balls c × 4 to c × 4 + 3, after the original's 4 balls. Copy 2
                // holds balls 8 to 11.
                TrainingBox* ball = p->imgMultiply(c * 4 + j);
                QVERIFY(ball);
                QCOMPARE(ball->parentWidget(), copy);
                // Inside a copy, the balls keep the same places as in the original frame.
                QCOMPARE(twipsPoint(ball), QPoint(45 + j * 260, 135));
            }
        }
        QCOMPARE(p->imgMultiply.count(), 4 * (copies + 1));
        // After all the drops, the copy handle is not left pressed.
        QVERIFY(!p->cmddrag[3]->isDown());
    }

    // A right-button drag of the copy handle makes a copy, and a left drag of a copy makes another
    // one. A right-button drag on a frame and a digit dropped on the target do nothing. The frame
    // dropped on a digit slot is refused, and two beeps are counted by the end.
    void copyingFromACopyAndOtherDrops()
    {
        ManipulationPage* p = page();
        m_host->ask(4, {"2", "2"});
        ScriptedDialogs boxes;
        // The handle works with the right button here, and the copy shows up at once, before any
        // settle().
        drag(p->cmddrag[3], p->Frame82, QPoint(460, 80), Qt::RightButton);
        QCOMPARE(p->Frame81.count(), 2);
        // A press on a copy drags the frame itself.
        drag(p->Frame81(1), p->Frame82, QPoint(460, 80), Qt::LeftButton, QPoint(2, 2));
        QCOMPARE(p->Frame81.count(), 3);
        // The second copy follows the first at the usual 1160-twip step.
        QCOMPARE(twipsPoint(p->Frame81(2)), QPoint(1210, 100));
        // The right button on a frame starts nothing; a digit on the target changes nothing.
        drag(p->Frame81(0), p->Frame82, QPoint(460, 80), Qt::RightButton, QPoint(2, 2));
        // Neither the right-button frame drag nor the digit drop adds a copy, and the count of
        // drops stays at 2.
        drag(p->picBasicDigit[4], p->Frame82, QPoint(460, 80));
        settle();
        QCOMPARE(p->Frame81.count(), 3);
        QCOMPARE(p->FrameCopyCount, qint16(2));
        // A slot is not the target: it refuses the frame.
        drag(p->Frame81(0), p->picDigit(0), QPoint(), Qt::LeftButton, QPoint(2, 2));
        settle();
        // Two beeps in all, from the drops in this test that did nothing.
        QCOMPARE(boxes.beeps(), 2);
    }

    // The copies stand in the target: a frame dropped on one of them, or on
    // one of its balls, is a drop on the target like any other.
    void dropOnACopy_data()
    {
        // Whether the frame is dropped on the copy itself or on one of its balls.
        QTest::addColumn<QString>("on"); // "copy" or "ball"
        QTest::newRow("on a copy") << "copy";
        QTest::newRow("on a ball of a copy") << "ball";
    }
    // Each of three drops is aimed at the latest copy, or at its middle ball. Each must count as a
    // drop on Frame82, so the new copy lands 20 twips to the right of the one aimed at. The fourth
    // drop beyond the first copy, the fifth in all, meets the limit of 4 copies.
    void dropOnACopy()
    {
        QFETCH(QString, on);
        ManipulationPage* p = page();
        // 2 and 4 are drawn, which shows 3 balls and allows 4 copies.
        m_host->ask(4, {"2", "4"}); // 3 balls, 4 copies allowed
        ScriptedDialogs boxes;
        drag(p->Frame81(0), p->Frame82, QPoint(460, 80), Qt::LeftButton, QPoint(2, 2));
        QCOMPARE(p->Frame81.count(), 2);
        for (int c = 1; c <= 3; ++c) {
            TrainingBox* copy = p->Frame81(c);
            // Ball c × 3 + 1 is the middle ball of copy c.
            QWidget* target = on == QLatin1String("copy") ? static_cast<QWidget*>(copy) : p->imgMultiply(c * 3 + 1);
            QCOMPARE(target->window(), p->window());
            // what lies under the pointer there: the copy (a ball is part of it)
            QCOMPARE(p->window()->childAt(target->mapTo(p->window(), target->rect().center())), copy);
            // Dropped at the helper's default point on the copy or ball.
            drag(p->Frame81(0), target, QPoint(), Qt::LeftButton, QPoint(2, 2));
            // The count of drops goes up by one each time, in step with the copies.
            QCOMPARE(p->FrameCopyCount, qint16(c + 1));
            QCOMPARE(p->Frame81.count(), c + 2);
            TrainingBox* laid = p->Frame81(c + 1);
            QCOMPARE(laid->parentWidget(), p->Frame82);
            // Each new copy goes after the one it was dropped on, with a 20-twip gap.
            QCOMPARE(Left(laid), Left(copy) + Width(copy) + 20);
            QVERIFY(!laid->isHidden());
            QCOMPARE(laid->findChildren<TrainingBox*>().size(), 3);
        }
        // The fifth drop, on the last copy, meets the limit as anywhere in the target.
        boxes.expect(MsgBox::Information, QStringLiteral("Le nombre de fois que le cadre peut être reproduit est atteint.\r"
                                                         "Vous ne pouvez plus en reproduire d'autres exemplaires."),
                     MsgBox::OK, QStringLiteral("Calvorin"));
        // Aimed at the fourth copy; there is no new copy, the count returns to 0, and no beep is
        // counted.
        drag(p->Frame81(0), p->Frame81(4), QPoint(), Qt::LeftButton, QPoint(2, 2));
        QVERIFY(boxes.allShown());
        QCOMPARE(p->Frame81.count(), 5);
        QCOMPARE(p->FrameCopyCount, qint16(0));
        settle();
        QCOMPARE(boxes.beeps(), 0);
    }

    // The balls fill most of a frame: a press on one picks the frame up.
    void pressOnABallPicksTheFrameUp()
    {
        // A press at the centre of a ball picks up the frame that holds it. For both the original
        // frame and a copy, childAt() at that point must give the frame, and the drag from there
        // must make a copy.
        ManipulationPage* p = page();
        m_host->ask(4, {"11", "3"}); // 12 balls
        ScriptedDialogs boxes;
        TrainingBox* frame = p->Frame81(0);
        // Ball 5 of 12, in the middle row of the original.
        TrainingBox* ball = p->imgMultiply(5);
        // The press point is given in frame coordinates, because the drag starts from the frame.
        const QPoint onBall = ball->mapTo(frame, ball->rect().center());
        QWidget* window = p->window();
        QCOMPARE(window->childAt(frame->mapTo(window, onBall)), frame);
        drag(frame, p->Frame82, QPoint(460, 80), Qt::LeftButton, onBall);
        QCOMPARE(p->Frame81.count(), 2);
        // and a press on a ball of a copy, as on the copy
        TrainingBox* copy = p->Frame81(1);
        // The copy's balls come after the original's 12, so its ball 5 is number 17.
        TrainingBox* copied = p->imgMultiply(12 + 5);
        QCOMPARE(copied->parentWidget(), copy);
        const QPoint onCopied = copied->mapTo(copy, copied->rect().center());
        QCOMPARE(window->childAt(copy->mapTo(window, onCopied)), copy);
        drag(copy, p->Frame82, QPoint(460, 80), Qt::LeftButton, onCopied);
        QCOMPARE(p->Frame81.count(), 3);
    }

    // The typed multiplier replaces the drawn one. Empty text lets drops pass with no copy and no
    // message, and text that is not a number meets the limit at once. A multiplier above the
    // 1-digit range still gives that many copies, then the limit.
    void multiplierTypedByThePupil_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("empty: counted, no copy") << "" << "- - -";
        QTest::newRow("not a number: the limit") << "trois" << "L L";
        QTest::newRow("larger") << "6" << "C C C C C C L";
    }
    // Asks 0 and 2, which shows 1 ball, then types the row's text into the multiplier box. For
    // each step, "C" expects a copy, "L" expects an information box, and "-" expects neither. The
    // sum to be found stays 2 whatever is typed.
    void multiplierTypedByThePupil()
    {
        QFETCH(QString, typed);
        QFETCH(QString, outcome);
        ManipulationPage* p = page();
        m_host->ask(4, {"0", "2"}); // 1 ball
        // Set after the question, so it replaces the drawn multiplier of 2.
        p->txtNum2->setText(typed);
        ScriptedDialogs boxes;
        int copies = 0;
        // One drop per step, in the order written.
        for (const QString& step : outcome.split(QLatin1Char(' '))) {
            if (step == QLatin1String("L"))
                boxes.expect(MsgBox::Information, QString(), MsgBox::OK);
            else if (step == QLatin1String("C"))
                ++copies;
            // Every step drops the original frame at the same point of Frame82.
            drag(p->Frame81(0), p->Frame82, QPoint(465, 80), Qt::LeftButton, QPoint(2, 2));
            QVERIFY(boxes.allShown());
            QCOMPARE(p->Frame81.count() - 1, copies);
        }
        QCOMPARE(p->txtNumber->text(), QStringLiteral("2"));
        // The sixth copy sits at 50 + 5 × 1160 = 5850 twips.
        if (copies == 6)
            QCOMPARE(Left(p->Frame81(6)), 5850);
    }

    // A drop that arrives while the question is still laying out its balls must make no copy. The
    // same drop once the build has finished copies all 12 balls.
    void dropsWaitForTheFrameToBeBuilt()
    {
        ManipulationPage* p = page();
        // Picks the activity and scripts the two draws, so the click can be used in place of
        // ask().
        m_host->choose(4);
        m_host->draws = {"11", "3"};
        int copiesDuringBuild = -1;
        // The zero-delay timer runs only once the click processes events, which is while the 12
        // balls are being laid out.
        QTimer::singleShot(0, p, [&] {
            drag(p->Frame81(0), p->Frame82, QPoint(460, 80), Qt::LeftButton, QPoint(2, 2));
            copiesDuringBuild = p->Frame81.count() - 1;
        });
        p->cmdAskQuestion_Click();
        settle();
        // The drop during the build added no copy, and the count of drops stayed at 0.
        QCOMPARE(copiesDuringBuild, 0);
        QCOMPARE(p->FrameCopyCount, qint16(0));
        QCOMPARE(p->imgMultiply.count(), 12);
        // After the build, a copy brings 12 more balls.
        drag(p->Frame81(0), p->Frame82, QPoint(460, 80), Qt::LeftButton, QPoint(2, 2));
        QCOMPARE(p->imgMultiply.count(), 24);
    }

    // Asks 5 × 3 and makes two copies, then asks 1 × 2. That question must remove every copy and
    // ball from Frame82. The next copy must start again at the first place, with no balls.
    void nextMultiplicationRemovesTheCopies()
    {
        ManipulationPage* p = page();
        // 5 and 3 are drawn, which shows 6 balls.
        m_host->ask(4, {"5", "3"});
        ScriptedDialogs boxes;
        drag(p->Frame81(0), p->Frame82, QPoint(460, 80), Qt::LeftButton, QPoint(2, 2));
        drag(p->Frame81(0), p->Frame82, QPoint(460, 80), Qt::LeftButton, QPoint(2, 2));
        settle();
        // 1 drawn for the first operand shows no balls and a product of 0.
        m_host->ask(4, {"1", "2"});
        QCOMPARE(p->Frame81.count(), 1);
        // The original frame's array keeps one member even with no balls shown.
        QCOMPARE(p->imgMultiply.count(), 1);
        QCOMPARE(p->Frame82->findChildren<TrainingBox*>().size(), 0);
        QCOMPARE(p->txtNumber->text(), QStringLiteral("0"));
        drag(p->Frame81(0), p->Frame82, QPoint(460, 80), Qt::LeftButton, QPoint(2, 2));
        // The first copy after the reset goes back to (50, 100) twips and holds no balls.
        QCOMPARE(twipsPoint(p->Frame81(1)), QPoint(50, 100));
        QCOMPARE(p->Frame81(1)->findChildren<TrainingBox*>().size(), 0);
    }
};

CALVORIN_TEST_MAIN(TestTrainingActivities)
#include "tst_training_activities.moc"
