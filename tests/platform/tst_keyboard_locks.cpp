// The Caps Lock and Num Lock states: read from the XKB indicators by the
// names the server gives them, unknown where there is no X11 display, read
// again on key presses and when the program gets the focus.
#include "support/harness.h"
#include "platform/keyboard_locks.h"

#include <QWidget>

using platform::KeyboardLocks;

Q_DECLARE_METATYPE(KeyboardLocks)

class tst_KeyboardLocks : public QObject {
    Q_OBJECT
private slots:
    void init() { calvorin::test::freshProgram(); }
    void cleanup() { platform::SetLockReader({}); }

    void locksFromIndicators_data()
    {
        QTest::addColumn<quint32>("bits");
        QTest::addColumn<int>("capsIndex");
        QTest::addColumn<int>("numIndex");
        QTest::addColumn<KeyboardLocks>("locks");
        QTest::newRow("none lit") << quint32(0) << 0 << 1 << KeyboardLocks{false, false};
        QTest::newRow("caps alone") << quint32(0b1) << 0 << 1 << KeyboardLocks{true, false};
        QTest::newRow("num alone") << quint32(0b10) << 0 << 1 << KeyboardLocks{false, true};
        QTest::newRow("both, scroll lock too") << quint32(0b111) << 0 << 1 << KeyboardLocks{true, true};
        QTest::newRow("scroll lock is neither") << quint32(0b100) << 0 << 1 << KeyboardLocks{false, false};
        QTest::newRow("indicators numbered otherwise") << quint32(1u << 5) << 5 << 2 << KeyboardLocks{true, false};
        QTest::newRow("num on a high indicator") << quint32(1u << 31) << 0 << 31 << KeyboardLocks{false, true};
        QTest::newRow("no indicator named num lock") << quint32(0xFFFFFFFF) << 0 << -1 << KeyboardLocks{true, false};
        QTest::newRow("an index beyond the 32 bits") << quint32(0xFFFFFFFF) << 32 << 1 << KeyboardLocks{false, true};
    }
    void locksFromIndicators()
    {
        QFETCH(quint32, bits);
        QFETCH(int, capsIndex);
        QFETCH(int, numIndex);
        QFETCH(KeyboardLocks, locks);
        const KeyboardLocks read = platform::LocksFromIndicators(bits, capsIndex, numIndex);
        QCOMPARE(read.capsLock, locks.capsLock);
        QCOMPARE(read.numLock, locks.numLock);
    }

    void unknownWithoutADisplayServerThatTells()
    {
        // The tests run offscreen: no X11 display to ask.
        QVERIFY(!platform::ReadKeyboardLocks().has_value());
    }

    void readAgainOnKeysAndOnFocus()
    {
        std::optional<KeyboardLocks> states;
        platform::SetLockReader([&states] { return states; });
        std::vector<std::optional<KeyboardLocks>> told;
        QWidget box;
        platform::KeyboardLockWatcher watcher(&box, [&told](const std::optional<KeyboardLocks>& s) { told.push_back(s); });
        QVERIFY(told.empty());

        states = KeyboardLocks{true, false};
        QTest::keyClick(&box, Qt::Key_CapsLock);
        QVERIFY(!told.empty());
        QCOMPARE(told.back(), states);

        // Num Lock pressed in another program: read when the focus comes back.
        states = KeyboardLocks{true, true};
        told.clear();
        QEvent activate(QEvent::ApplicationActivate);
        QCoreApplication::sendEvent(qApp, &activate);
        QCOMPARE(int(told.size()), 1);
        QCOMPARE(told.back(), states);

        // Other events read nothing.
        told.clear();
        QEvent paint(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(&box, &paint);
        QVERIFY(told.empty());
    }
};

CALVORIN_TEST_MAIN(tst_KeyboardLocks)
#include "tst_keyboard_locks.moc"
