#include "platform/window_procedures.h"
#include "platform/clock.h"
#include "platform/form.h"
#include "platform/media.h"
#include "platform/twips.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>

#include <utility>

void CenterForm(FormBase& form)
{
    QSize area;
    if (form.subWindow() && form.subWindow()->mdiArea())
        area = form.subWindow()->mdiArea()->viewport()->size();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry().size();
    else
        return;
    const int left = (toTwips(area.width()) - form.Width()) / 2;
    const int top = (toTwips(area.height()) - form.Height()) / 2;
    QPoint origin;
    if (!form.subWindow())
        if (QScreen* screen = QGuiApplication::primaryScreen())
            origin = screen->availableGeometry().topLeft();
    form.Move(left + toTwips(origin.x()), top + toTwips(origin.y()));
}

bool Pause(double seconds, const QObject* guard)
{
    return platform::clockHost().pause(seconds, guard);
}

namespace {

// The window a control belongs to as the user sees it: the form of its child
// window in the main window's area, or its own top-level window. The frame
// of a child window belongs to the main window, not to the form it holds.
QWidget* userWindowOf(QWidget* w)
{
    while (w && !w->isWindow()) {
        if (qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            return w;
        w = w->parentWidget();
    }
    return w;
}

// Selects the whole text of a text box or combo box; false for any other control.
bool selectWholeText(QWidget* box)
{
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->selectAll();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
        plain->selectAll();
    } else if (auto* rich = qobject_cast<QTextEdit*>(box)) {
        rich->selectAll();
    } else if (auto* combo = qobject_cast<QComboBox*>(box)) {
        if (combo->lineEdit())
            combo->lineEdit()->selectAll();
    } else {
        return false;
    }
    return true;
}

// Watches one box's focus for SelectAllOnArrival.
class ArrivalSelection : public QObject {
public:
    ArrivalSelection(QWidget* box, Arrival arrival) : QObject(box), m_box(box), m_arrival(arrival)
    {
        box->installEventFilter(this);
        // Where the focus goes once it has left the box: to another control
        // of the box's own window (coming back to the box is then an
        // arrival), or to another window.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (m_away && now && now != m_box)
                m_leftWithItsWindow = userWindowOf(now) != userWindowOf(m_box);
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_box)
            return false;
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // A menu over the box gives the focus back to it as it closes.
            if (reason == Qt::PopupFocusReason)
                return false;
            m_away = true;
            m_leftWithItsWindow = reason == Qt::ActiveWindowFocusReason;
        } else if (event->type() == QEvent::FocusIn) {
            const bool comingBack = m_away && m_leftWithItsWindow;
            m_away = false;
            m_leftWithItsWindow = false;
            arrive(static_cast<QFocusEvent*>(event)->reason(), comingBack);
        }
        return false;
    }

private:
    void arrive(Qt::FocusReason reason, bool comingBack)
    {
        const bool every = m_arrival == Arrival::Every;
        switch (reason) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
            selectWholeText(m_box);
            return;
        case Qt::OtherFocusReason:
        case Qt::ActiveWindowFocusReason:
            // The focus the box held, given back as its window is made active
            // again, is no arrival.
            if (every || !comingBack)
                selectWholeText(m_box);
            return;
        case Qt::MouseFocusReason:
            if (every) {
                // After the press that gave the focus, which places the caret.
                const QPointer<QWidget> box(m_box);
                QMetaObject::invokeMethod(
                    this,
                    [box] {
                        if (box && box->hasFocus())
                            selectWholeText(box);
                    },
                    Qt::QueuedConnection);
            }
            return;
        default:
            // A menu closing over the box, the menu bar giving the focus back.
            return;
        }
    }

    QWidget* m_box;
    Arrival m_arrival;
    bool m_away = false;               // the box lost the focus and has not had it back
    bool m_leftWithItsWindow = false;  // and the focus went out of its window since
};

} // namespace

void SelectAllText(QWidget* control)
{
    if (!control || !selectWholeText(control))
        return;
    if (control->isVisible() && control->isEnabled())
        control->setFocus();
}

void SelectAllOnArrival(QWidget* box, Arrival arrival)
{
    if (box)
        new ArrivalSelection(box, arrival);
}

void PlayMediaFile(const QString& path)
{
    QString local = path;
    local.replace(QLatin1Char('\\'), QLatin1Char('/'));
    platform::mediaHost().play(local);
}

void PlaceTwips(QWidget* control, int left, int top, int width, int height)
{
    control->setGeometry(twips(left), twips(top), twips(width), twips(height));
}
