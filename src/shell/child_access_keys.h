// The access keys (Alt+letter) of the active child window come before the main
// window's: its own menus, tabs, buttons and labels take their letters first,
// and the main window's menus keep the letters no child control claims.
#pragma once

#include <QKeyEvent>
#include <QObject>
#include <QPointer>

#include <memory>

class QMdiArea;
class QMenuBar;

class ChildAccessKeys : public QObject {
public:
    // Watches the keys of the whole program for the main window's menu bar
    // and the area its child windows live in.
    ChildAccessKeys(QMenuBar* mainMenus, QMdiArea* area, QObject* parent);
    ~ChildAccessKeys() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isAccessKey(const QKeyEvent& key) const;
    bool mainMenusHave(const QKeyEvent& key) const;
    bool focusInActiveChild() const;
    void holdMainMenus();
    void releaseMainMenus();
    void offerToMainMenus(const QKeyEvent& key);

    QPointer<QMenuBar> m_mainMenus;
    QPointer<QMdiArea> m_area;
    // While an access key is offered to the child window alone, the main
    // menus' letters are out of the shortcuts' reach.
    bool m_held = false;
    // The key press that follows, when no control of the child took the key.
    bool m_offerToMainMenus = false;
    // While the key is sent again to the main menus.
    bool m_offering = false;
    // The access key being offered to the child window.
    std::unique_ptr<QKeyEvent> m_pending;
};
