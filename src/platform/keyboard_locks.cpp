/*
 * Reads the Caps Lock and Num Lock states, through a reader set by SetLockReader when one is set,
 * otherwise through ReadX11Locks. KeyboardLockWatcher filters the whole application's events and
 * reads the states again at each key press or release and at each activation, handing the result
 * (possibly empty) to its callback.
 */
#include "platform/keyboard_locks.h"

#include <QCoreApplication>
#include <QEvent>

namespace platform {

namespace {

LockReader& lockReader()
{
    static LockReader reader;
    return reader;
}

} // namespace

KeyboardLocks LocksFromIndicators(quint32 bits, int capsIndex, int numIndex)
{
    // Indexes outside 0 to 31 read as unlit, which also keeps the shift within 32 bits: bits 0b10
    // with capsIndex 1 and numIndex -1 give caps on, num off.
    auto lit = [bits](int index) { return index >= 0 && index < 32 && (bits >> index) & 1U; };
    return {lit(capsIndex), lit(numIndex)};
}

std::optional<KeyboardLocks> ReadKeyboardLocks()
{
    // An empty reader falls through to the X11 read, so setting an empty one restores it.
    if (lockReader())
        return lockReader()();
    return ReadX11Locks();
}

void SetLockReader(LockReader reader) { lockReader() = std::move(reader); }

KeyboardLockWatcher::KeyboardLockWatcher(QObject* parent,
                                         std::function<void(const std::optional<KeyboardLocks>&)> onRead)
    : QObject(parent), m_onRead(std::move(onRead))
{
    // Installed on the application, the filter sees every object's events; the destructor removes
    // it again.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

KeyboardLockWatcher::~KeyboardLockWatcher()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

void KeyboardLockWatcher::refresh()
{
    if (m_onRead)
        m_onRead(ReadKeyboardLocks());
}

bool KeyboardLockWatcher::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // A key event passes the window, the focused widget and each parent
        // that ignores it; reading again at each is cheap.
        (void)watched;
        refresh();
        break;
    case QEvent::ApplicationActivate:
        refresh();
        break;
    default:
        break;
    }
    // False lets every event go on to its receiver unchanged.
    return false;
}

} // namespace platform
