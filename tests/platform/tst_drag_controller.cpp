// Drag and drop inside a window: the control under the pointer hears enter,
// leave and the drop (never its parents), the follower picture, cancelling,
// and the end of the area during a drag.
#include "support/harness.h"

#include "platform/drag_controller.h"

#include <QLabel>
#include <memory>

using platform::DragController;
using platform::DragSource;

// Drag and drop inside one window is tested here. init builds a fixed tree of named child widgets
// under an area, gives a DragController that area as parent, and records each enter, leave and
// drop callback as one line of text in m_heard. Each test begins a drag with a name, an index, a
// source widget and a grab point, then presses, moves and releases the mouse on the source widget.
// It then compares the heard lines with the controller's over() and follower() state. cleanup
// destroys the window, and with it every child and the controller.
class TestDragController : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QWidget> m_window;
    QWidget* m_area = nullptr;
    QWidget* m_source = nullptr;
    QWidget* m_outer = nullptr;
    QWidget* m_inner = nullptr;
    QWidget* m_hidden = nullptr;
    DragController* m_drag = nullptr;
    QStringList m_heard;

    // Geometry is relative to the parent, so inner at (20, 20) inside outer at (100, 100) covers
    // area points 120 to 170 on both axes.
    QWidget* make(QWidget* parent, const QString& name, QRect geometry)
    {
        auto* w = new QWidget(parent);
        w->setObjectName(name);
        w->setGeometry(geometry);
        return w;
    }

private slots:
    void init()
    {
        calvorin::test::freshProgram();
        m_window = std::make_unique<QWidget>();
        m_window->resize(400, 300);
        m_area = make(m_window.get(), QStringLiteral("area"), {0, 0, 400, 300});
        m_source = make(m_area, QStringLiteral("source"), {10, 10, 40, 30});
        m_outer = make(m_area, QStringLiteral("outer"), {100, 100, 200, 150});
        m_inner = make(m_outer, QStringLiteral("inner"), {20, 20, 50, 50});
        // Hidden sits beside inner at area x 200 to 250; the "hidden is not a target" row drops
        // there and expects outer.
        m_hidden = make(m_outer, QStringLiteral("hidden"), {100, 20, 50, 50});
        m_hidden->hide();
        m_drag = new DragController(m_area);
        m_heard.clear();
        // Lines are text so that a whole sequence of events can be compared in one string.
        m_drag->onEnter = [this](QWidget* t, const DragSource&) { m_heard << "enter " + t->objectName(); };
        m_drag->onLeave = [this](QWidget* t, const DragSource&) { m_heard << "leave " + t->objectName(); };
        m_drag->onDrop = [this](QWidget* t, const DragSource& s, QPoint p) {
            m_heard << QStringLiteral("drop %1 on %2 at %3,%4").arg(s.name).arg(t->objectName()).arg(p.x()).arg(p.y());
        };
        m_window->show();
    }
    void cleanup() { m_window.reset(); }

    void dropsOnTheDeepestControl_data()
    {
        QTest::addColumn<QString>("over");
        QTest::addColumn<QPoint>("at"); // in the area
        QTest::addColumn<QString>("drop");
        // Drop positions are local to the target: (130, 135) minus inner's area origin (120, 120)
        // gives 10,15, and (280, 240) minus outer's (100, 100) gives 180,140.
        QTest::newRow("inner") << "inner" << QPoint(130, 135) << "drop digit on inner at 10,15";
        QTest::newRow("outer around inner") << "outer" << QPoint(280, 240) << "drop digit on outer at 180,140";
        QTest::newRow("hidden is not a target") << "outer" << QPoint(210, 130) << "drop digit on outer at 110,30";
        QTest::newRow("the area itself") << "area" << QPoint(350, 20) << "drop digit on area at 350,20";
    }
    void dropsOnTheDeepestControl()
    {
        QFETCH(QString, over);
        QFETCH(QPoint, at);
        QFETCH(QString, drop);
        // Events go to the source widget with source-local positions; subtracting the source's
        // position (10, 10) turns an area point into that local point, since the area fills the
        // window from (0, 0).
        QTest::mousePress(m_source, Qt::LeftButton, {}, QPoint(5, 5));
        m_drag->begin({QStringLiteral("digit"), 3, m_source}, QPoint(5, 5));
        QVERIFY(m_drag->dragging());
        QCOMPARE(m_drag->source().index, 3);
        QTest::mouseMove(m_source, at - m_source->pos());
        QCOMPARE(m_drag->over() ? m_drag->over()->objectName() : QString(), over);
        QTest::mouseRelease(m_source, Qt::LeftButton, {}, at - m_source->pos());
        QVERIFY(!m_drag->dragging());
        QCOMPARE(m_heard.last(), drop);
        QCOMPARE(m_heard.filter(QStringLiteral("drop")).size(), 1);
        QVERIFY(!m_drag->follower());
    }

    void entersAndLeavesOnTheWay()
    {
        m_drag->begin({QStringLiteral("slot"), 0, m_source}, QPoint(5, 5));
        QTest::mousePress(m_source, Qt::LeftButton, {}, QPoint(5, 5));
        m_heard.clear();
        // Moves that stay in the same control, (250, 200) in outer and (131, 131) in inner, must
        // add no lines; only a change of control gives a leave and an enter.
        for (QPoint p : {QPoint(180, 210), QPoint(250, 200), QPoint(130, 130), QPoint(131, 131), QPoint(390, 290)})
            QTest::mouseMove(m_source, p - m_source->pos());
        QCOMPARE(m_heard.join(QStringLiteral("; ")),
                 QStringLiteral("leave source; enter outer; leave outer; enter inner; leave inner; enter area"));
        QTest::mouseRelease(m_source, Qt::LeftButton, {}, QPoint(390, 290) - m_source->pos());
        QCOMPARE(m_heard.last(), QStringLiteral("drop slot on area at 390,290"));
    }

    void theFollowerLetsThePointerThrough()
    {
        QPixmap picture(20, 20);
        picture.fill(Qt::red);
        m_drag->begin({QStringLiteral("digit"), 1, m_source}, QPoint(5, 5), picture);
        QTest::mousePress(m_source, Qt::LeftButton, {}, QPoint(5, 5));
        QWidget* follower = m_drag->follower();
        QVERIFY(follower);
        // The follower must not catch the mouse, or the hit test would find it instead of inner.
        QVERIFY(follower->testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(follower->size(), QSize(20, 20));
        QTest::mouseMove(m_source, QPoint(130, 135) - m_source->pos());
        // Centred on the pointer, and the control under it is still found.
        QCOMPARE(follower->geometry().center(), QPoint(129, 134));
        QCOMPARE(m_drag->over(), m_inner);
        QTest::mouseRelease(m_source, Qt::LeftButton, {}, QPoint(130, 135) - m_source->pos());
        QVERIFY(m_heard.last().startsWith(QStringLiteral("drop digit on inner")));
    }

    void anOutlineWithoutPicture()
    {
        // Without a picture the follower takes the dragged control's size and position, so it
        // outlines that control.
        m_drag->begin({QStringLiteral("Frame61"), -1, m_outer}, QPoint(30, 40));
        QCOMPARE(m_drag->follower()->size(), m_outer->size());
        QCOMPARE(m_drag->follower()->pos(), m_outer->pos());
        m_drag->cancel();
    }

    void cancellingDropsNothing()
    {
        m_drag->begin({QStringLiteral("digit"), 1, m_source}, QPoint(5, 5));
        QTest::mousePress(m_source, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseMove(m_source, QPoint(130, 135) - m_source->pos());
        m_drag->cancel();
        // Cancelling while over inner sends inner's leave, and the release that follows must give
        // no drop.
        QCOMPARE(m_heard.last(), QStringLiteral("leave inner"));
        QVERIFY(!m_drag->follower());
        QTest::mouseRelease(m_source, Qt::LeftButton, {}, QPoint(130, 135) - m_source->pos());
        QCOMPARE(m_heard.filter(QStringLiteral("drop")).size(), 0);
    }

    void theAreaGoingAbandonsTheDrag()
    {
        QWidget other;
        other.resize(50, 50);
        other.show();
        int drops = 0;
        m_drag->onDrop = [&drops](QWidget*, const DragSource&, QPoint) { ++drops; };
        m_drag->begin({QStringLiteral("digit"), 1, m_source}, QPoint(5, 5));
        QTest::mousePress(&other, Qt::LeftButton, {}, QPoint(5, 5));
        // Destroying the window mid-drag also destroys the area and the controller, so the later
        // move and release must not reach onDrop.
        m_window.reset();
        QTest::mouseMove(&other, QPoint(10, 10));
        QTest::mouseRelease(&other, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(drops, 0);
    }
};

CALVORIN_TEST_MAIN(TestDragController)
#include "tst_drag_controller.moc"
