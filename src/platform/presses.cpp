#include "platform/presses.h"

#include "platform/clock.h"

#include <QGuiApplication>
#include <QStyleHints>

namespace platform {

namespace {

// What a button remembers of its presses; a child of the button, so it goes
// with it.
class PressRecord : public QObject {
public:
    using QObject::QObject;
    bool pressed = false;  // a press came before
    bool handling = false; // its handler still runs
    qint64 lastMs = 0;     // when the last press came, or ended when handled
};

PressRecord* recordOf(QObject* button)
{
    if (!button)
        return nullptr;
    if (auto* found = button->findChild<PressRecord*>(QString(), Qt::FindDirectChildrenOnly))
        return found;
    return new PressRecord(button);
}

} // namespace

int DoubleClickTime()
{
    return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

Press::Press(QObject* button)
{
    PressRecord* record = recordOf(button);
    if (!record)
        return;
    const qint64 now = clockHost().nowMs();
    m_during = record->handling;
    m_within = !m_during && record->pressed && now - record->lastMs <= DoubleClickTime();
    record->pressed = true;
    record->lastMs = now;
    // A press that comes during another is that one's: the other ends it.
    if (!m_during) {
        record->handling = true;
        m_record = record;
    }
}

Press::~Press()
{
    if (auto* record = static_cast<PressRecord*>(m_record.data())) {
        record->handling = false;
        record->lastMs = clockHost().nowMs();
    }
}

} // namespace platform
