// Drag and drop between the controls of one window, done by the window itself
// rather than by the window system's drag: a press begins a drag with a typed
// source, a picture (or the control's outline) follows the pointer without
// catching it, moves tell the control under the pointer that the drag enters,
// passes over or leaves it, and the release drops on the deepest control under
// the pointer, with the point in that control's coordinates. Only that
// control is told: a drop is never passed on to its parents.
#pragma once

#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <functional>

class QWidget;

namespace platform {

// What is being dragged: the control's name as the targets recognise it
// ("picBasicDigit", "Frame61", ...), its index in its array (-1 for none) and
// the control itself.
struct DragSource {
    QString name;
    int index = -1;
    QPointer<QWidget> control;
};

class DragController : public QObject {
    Q_OBJECT
public:
    // Drags happen among the controls of `area`'s window; the controller lives
    // as long as `area` and abandons a drag that is going on when it goes.
    explicit DragController(QWidget* area);
    ~DragController() override;

    // Begins a drag from `source.control`, pressed at `pressPoint` (in its own
    // coordinates). A null `picture` shows the control's outline instead.
    void begin(const DragSource& source, QPoint pressPoint, const QPixmap& picture = QPixmap());
    // Ends the drag without a drop.
    void cancel();
    bool dragging() const { return m_dragging; }
    const DragSource& source() const { return m_source; }
    // The control the drag passes over now (null when none or not dragging).
    QWidget* over() const { return m_over; }
    // The widget that follows the pointer (null when not dragging).
    QWidget* follower() const { return m_follower; }

    // What the targets hear; each gets the control concerned.
    std::function<void(QWidget* target, const DragSource& source)> onEnter;
    std::function<void(QWidget* target, const DragSource& source)> onLeave;
    std::function<void(QWidget* target, const DragSource& source, QPoint point)> onDrop;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* targetAt(QPoint global) const;
    void moveTo(QPoint global);
    void finish(QPoint global);
    void removeFollower();

    QPointer<QWidget> m_area;
    QPointer<QWidget> m_follower;
    QPointer<QWidget> m_over;
    DragSource m_source;
    QPoint m_hotSpot;
    bool m_dragging = false;
};

} // namespace platform
