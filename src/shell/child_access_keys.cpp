#include "shell/child_access_keys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTimer>

#include <memory>

// Qt gives every access key of a window one shortcut of the whole window: the
// main window's menu letters and a child window's (its menu bar, its tabs, its
// buttons, the labels of its boxes) are then the same shortcut twice, which Qt
// hands to whichever comes first. So an access key pressed in a child window
// is first offered with the main window's menu letters set aside: a control
// of the child that has the letter takes it as Qt would give it (the menu
// opens, the tab shows, the button is pressed); when none has it, the main
// window's menu bar takes the key as its own letter, and a letter that no
// menu has either is not typed into the box with the focus.

ChildAccessKeys::ChildAccessKeys(QMenuBar* mainMenus, QMdiArea* area, QObject* parent)
    : QObject(parent), m_mainMenus(mainMenus), m_area(area)
{
    qApp->installEventFilter(this);
}

ChildAccessKeys::~ChildAccessKeys()
{
    releaseMainMenus();
    if (qApp)
        qApp->removeEventFilter(this);
}

bool ChildAccessKeys::isAccessKey(const QKeyEvent& key) const
{
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::AltModifier)
        return false;
    const int k = key.key();
    return (k >= Qt::Key_0 && k <= Qt::Key_9) || (k >= Qt::Key_A && k <= Qt::Key_Z)
        || (k >= Qt::Key_Agrave && k <= Qt::Key_ydiaeresis && k != Qt::Key_multiply && k != Qt::Key_division);
}

bool ChildAccessKeys::mainMenusHave(const QKeyEvent& key) const
{
    const QKeySequence pressed(key.keyCombination());
    for (QAction* entry : m_mainMenus->actions())
        if (entry->isVisible() && QKeySequence::mnemonic(entry->text()) == pressed)
            return true;
    return false;
}

bool ChildAccessKeys::focusInActiveChild() const
{
    if (!m_area || !m_mainMenus || QApplication::activePopupWidget())
        return false;
    if (QApplication::activeWindow() != m_area->window())
        return false;
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
            return sub->mdiArea() == m_area;
    return false;
}

void ChildAccessKeys::holdMainMenus()
{
    // The attribute alone, not setEnabled: nothing is repainted or told, and
    // the bar is given back before the key's handling ends.
    if (m_held || !m_mainMenus || !m_mainMenus->isEnabled())
        return;
    m_mainMenus->setAttribute(Qt::WA_Disabled, true);
    m_held = true;
    // Should the key's handling end in a way not foreseen, the bar is back
    // at the next turn of the event loop.
    QTimer::singleShot(0, this, [this] {
        releaseMainMenus();
        m_offerToMainMenus = false;
    });
}

void ChildAccessKeys::releaseMainMenus()
{
    if (m_held && m_mainMenus)
        m_mainMenus->setAttribute(Qt::WA_Disabled, false);
    m_held = false;
}

void ChildAccessKeys::offerToMainMenus(const QKeyEvent& key)
{
    // A letter no window has is no key of the program: the box with the
    // focus does not type it either.
    if (!mainMenusHave(key))
        return;
    // The key is sent again to the main menu bar, where Qt finds it as the
    // bar's own letter.
    m_offering = true;
    QKeyEvent again(QEvent::KeyPress, key.key(), key.modifiers(), key.text());
    QCoreApplication::sendEvent(m_mainMenus, &again);
    m_offering = false;
}

bool ChildAccessKeys::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        if (m_held || m_offering)
            return false; // the same key passing on to the focus widget's parents, or sent again
        const auto* key = static_cast<QKeyEvent*>(event);
        if (isAccessKey(*key) && focusInActiveChild()) {
            holdMainMenus();
            m_offerToMainMenus = m_held;
            if (m_held)
                m_pending = std::make_unique<QKeyEvent>(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
        }
        return false;
    }
    case QEvent::Shortcut: {
        if (!m_held)
            return false;
        releaseMainMenus();
        m_offerToMainMenus = false;
        // Qt keeps the letter of a hidden or disabled entry of a menu bar
        // with its bar, where it opens nothing: that letter is none of the
        // child window's, and the main window's menus take it.
        auto* bar = qobject_cast<QMenuBar*>(watched);
        if (!bar || bar == m_mainMenus || !m_pending)
            return false;
        const QKeySequence pressed(m_pending->keyCombination());
        for (QAction* entry : bar->actions())
            if (entry->isVisible() && entry->isEnabled() && QKeySequence::mnemonic(entry->text()) == pressed)
                return false;
        offerToMainMenus(*m_pending);
        return true;
    }
    case QEvent::KeyPress: {
        releaseMainMenus();
        if (!m_offerToMainMenus)
            return false;
        m_offerToMainMenus = false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!isAccessKey(*key))
            return false;
        // No control of the child has the letter: the main window's menus
        // take it, before the box with the focus would type it.
        offerToMainMenus(*key);
        return true;
    }
    default:
        return false;
    }
}
