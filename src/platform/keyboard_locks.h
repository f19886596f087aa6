// The Caps Lock and Num Lock states, where the display server tells them (the
// XKB indicators of an X11 display); elsewhere (offscreen, Wayland) they cannot
// be known. The editor's status bar follows them.
#pragma once

#include <QObject>
#include <functional>
#include <optional>

namespace platform {

struct KeyboardLocks {
    bool capsLock = false;
    bool numLock = false;
    bool operator==(const KeyboardLocks&) const = default;
};

// The lock states from the XKB indicator state: bit i of `bits` is lit when
// indicator i is; `capsIndex` and `numIndex` are the indicators the server
// names "Caps Lock" and "Num Lock" (-1 when it names none, so that lock reads
// off). With the usual numbering (0 and 1), bits 0b10 give Num Lock alone.
KeyboardLocks LocksFromIndicators(quint32 bits, int capsIndex, int numIndex);

// The states the X11 display's core keyboard shows; nothing under another
// platform than xcb, or in a build without XKB (keyboard_locks_x11.cpp).
std::optional<KeyboardLocks> ReadX11Locks();

// Reads the lock states now; nothing where they cannot be known.
using LockReader = std::function<std::optional<KeyboardLocks>()>;
std::optional<KeyboardLocks> ReadKeyboardLocks();
// Tests put their own reader; an empty one gives back the display server's.
void SetLockReader(LockReader reader);

// Reads the lock states again after every key pressed or released in the
// program and whenever the program gets the focus back (the keys may have
// been pressed in another program meanwhile), and tells `onRead`.
class KeyboardLockWatcher : public QObject {
public:
    KeyboardLockWatcher(QObject* parent, std::function<void(const std::optional<KeyboardLocks>&)> onRead);
    ~KeyboardLockWatcher() override;
    // Reads now and tells.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const std::optional<KeyboardLocks>&)> m_onRead;
};

} // namespace platform
