/*
 * Runs a drag inside one window. begin() puts up a label that follows the pointer and installs the
 * controller as an application-wide event filter. Mouse moves reposition the label and, when the
 * widget under the pointer changes, call onLeave for the old widget and onEnter for the new one. A
 * release ends the drag and calls onDrop; cancel() and the destructor end it with no drop.
 */
#include "platform/drag_controller.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

namespace platform {

DragController::DragController(QWidget* area) : QObject(area), m_area(area) {}

DragController::~DragController()
{
    if (m_dragging)
        qApp->removeEventFilter(this);
    removeFollower();
}

void DragController::begin(const DragSource& source, QPoint pressPoint, const QPixmap& picture)
{
    if (!m_area || !source.control)
        return;
    // A drag already going is cancelled, so its target hears onLeave and its follower goes away.
    if (m_dragging)
        cancel();
    m_source = source;
    m_dragging = true;
    QWidget* window = m_area->window();
    auto* follower = new QLabel(window);
    follower->setObjectName(QStringLiteral("dragFollower"));
    // This keeps the label from taking the pointer's events away from the controls under it.
    follower->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (!picture.isNull()) {
        follower->setPixmap(picture);
        follower->resize(picture.size() / picture.devicePixelRatio());
        // A picture is held by its centre, while an outline is held where the control was pressed.
        m_hotSpot = QPoint(follower->width() / 2, follower->height() / 2);
    } else {
        follower->setStyleSheet(QStringLiteral("border: 2px dashed #404040; background: transparent;"));
        follower->resize(source.control->size());
        m_hotSpot = pressPoint;
    }
    m_follower = follower;
    qApp->installEventFilter(this);
    moveTo(source.control->mapToGlobal(pressPoint));
    follower->show();
    follower->raise();
}

void DragController::cancel()
{
    if (!m_dragging)
        return;
    m_dragging = false;
    qApp->removeEventFilter(this);
    if (m_over && onLeave)
        onLeave(m_over, m_source);
    m_over = nullptr;
    removeFollower();
}

void DragController::removeFollower()
{
    if (m_follower)
        delete m_follower.data();
    m_follower = nullptr;
}

QWidget* DragController::targetAt(QPoint global) const
{
    if (!m_area)
        return nullptr;
    QWidget* window = m_area->window();
    return window->childAt(window->mapFromGlobal(global));
}

void DragController::moveTo(QPoint global)
{
    if (m_follower && m_area)
        m_follower->move(m_area->window()->mapFromGlobal(global) - m_hotSpot);
    QWidget* target = targetAt(global);
    // When the widget under the pointer is unchanged, no callback runs, so onEnter fires once on
    // each entry.
    if (target == m_over)
        return;
    QPointer<QWidget> left = m_over;
    m_over = target;
    if (left && onLeave)
        onLeave(left, m_source);
    if (m_over && m_dragging && onEnter)
        onEnter(m_over, m_source);
}

void DragController::finish(QPoint global)
{
    const DragSource source = m_source;
    QWidget* target = targetAt(global);
    QPointer<QWidget> over = m_over;
    // The drag's state is cleared before any callback runs, so a callback that begins another drag
    // finds none going. The source and the widget under the pointer were copied first for this
    // reason.
    m_dragging = false;
    m_over = nullptr;
    qApp->removeEventFilter(this);
    removeFollower();
    if (over && onLeave)
        onLeave(over, source);
    if (target && onDrop)
        onDrop(target, source, target->mapFromGlobal(global));
}

bool DragController::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_dragging || !watched->isWidgetType())
        return false;
    if (event->type() == QEvent::MouseMove) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        moveTo(mouse->globalPosition().toPoint());
    } else if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        finish(mouse->globalPosition().toPoint());
    }
    // The filter only watches and never consumes, so every event still reaches its receiver.
    return false;
}

} // namespace platform
