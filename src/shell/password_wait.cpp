#include "shell/password_wait.h"
#include "platform/form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QWindow>

PasswordCheckWait::PasswordCheckWait(FormBase& window, QAbstractButton* wayOut, QLabel* progress)
    : m_window(&window), m_wayOut(wayOut), m_progress(progress)
{
}

PasswordCheckWait::~PasswordCheckWait()
{
    if (m_progress) {
        m_progress->hide();
        m_progress->clear();
    }
}

OlderSaltsWait PasswordCheckWait::between()
{
    return [this](qsizetype hashed, qsizetype count) { return answer(hashed, count); };
}

QString PasswordCheckWait::ProgressText(qsizetype hashed, qsizetype count)
{
    const QLocale locale;
    return QStringLiteral("Vérification du mot de passe en cours... (%1 anciennes entrées sur %2)")
               .arg(locale.toString(qlonglong(hashed)), locale.toString(qlonglong(count)))
        + QLatin1Char('\n') + QStringLiteral("Appuyez sur Échap pour l'arrêter.");
}

bool PasswordCheckWait::answer(qsizetype hashed, qsizetype count)
{
    if (m_stop != Stop::None)
        return false;
    if (m_progress) {
        m_progress->setText(ProgressText(hashed, count));
        m_progress->show();
    }
    {
        // Only while the window's events run: a message after the check takes
        // the user's keys and clicks as usual. The way out's own command runs
        // after the check, not inside it.
        const QSignalBlocker silent(m_wayOut.data());
        qApp->installEventFilter(this);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        qApp->removeEventFilter(this);
    }
    if (m_wayOut && m_stop != Stop::None)
        m_wayOut->setDown(false);
    return m_stop == Stop::None;
}

void PasswordCheckWait::stop(Stop how)
{
    if (m_stop == Stop::None)
        m_stop = how;
}

bool PasswordCheckWait::eventFilter(QObject* watched, QEvent* event)
{
    // The window system's windows pass everything on to their widgets, which
    // are judged here one by one.
    if (watched->isWindowType() && event->type() != QEvent::Close)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            stop(Stop::Escape);
        return true;
    case QEvent::ShortcutOverride:
        // Taken by the widget: no shortcut runs, and the key comes as a key press.
        event->accept();
        return true;
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
        // The way out shows its press; nothing else takes a click.
        return watched != m_wayOut.data();
    case QEvent::MouseButtonRelease: {
        if (watched != m_wayOut.data())
            return true;
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && m_wayOut->isDown()
            && m_wayOut->rect().contains(mouse->position().toPoint()))
            stop(Stop::WayOut);
        return false;
    }
    case QEvent::Close:
        // The close box: the window stays until the check has returned,
        // and the caller then closes it as the close box would have.
        if (m_window && (watched == m_window.data() || watched == static_cast<QObject*>(m_window->windowHandle())
                         || watched == m_window->frame())) {
            stop(Stop::CloseBox);
            event->ignore();
            return true;
        }
        // Another window's close box waits too: no window closes under the check.
        if (event->spontaneous()) {
            event->ignore();
            return true;
        }
        return false;
    default:
        return false;
    }
}
