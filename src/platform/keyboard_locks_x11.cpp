// The lock states from the XKB indicators, through the display Qt holds open.
// Apart from the rest: the X11 headers define names (KeyPress, None, Bool)
// that Qt's own use.
#include "platform/keyboard_locks.h"

#include <QGuiApplication>

#if CALVORIN_HAS_XKB
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#endif

namespace platform {

std::optional<KeyboardLocks> ReadX11Locks()
{
#if CALVORIN_HAS_XKB
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return std::nullopt;
    auto indicatorIndex = [display](const char* name) {
        int index = -1;
        const Atom atom = XInternAtom(display, name, True);
        if (atom == None || !XkbGetNamedIndicator(display, atom, &index, nullptr, nullptr, nullptr))
            return -1;
        return index;
    };
    // Which indicator is which is asked once per display: a key press then
    // costs one request.
    static Display* namedFor = nullptr;
    static int caps = -1, num = -1;
    if (namedFor != display) {
        namedFor = display;
        caps = indicatorIndex("Caps Lock");
        num = indicatorIndex("Num Lock");
    }
    unsigned int bits = 0;
    if (XkbGetIndicatorState(display, XkbUseCoreKbd, &bits) != Success)
        return std::nullopt;
    return LocksFromIndicators(bits, caps, num);
#else
    return std::nullopt;
#endif
}

} // namespace platform
