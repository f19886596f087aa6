#include "platform/form.h"
#include "platform/twips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWindow>

namespace {
std::function<QMdiArea*()> g_mdiAreaProvider;
QPointer<QWidget> g_mainWindow;
FormBase::ModalHandler g_modalHandler;
QList<QPointer<FormBase>>& liveForms()
{
    static QList<QPointer<FormBase>> forms;
    return forms;
}
// Whether `window` belongs to `dialog`: is it, lies in it, or is owned by it
// (or by a window it owns).
bool belongsTo(const QWidget* window, const QWidget* dialog)
{
    if (!window || !dialog)
        return false;
    for (const QWidget* w = window; w; w = w->parentWidget())
        if (w == dialog)
            return true;
    const QWindow* handle = dialog->windowHandle();
    if (!handle)
        return false;
    for (const QWindow* w = window->windowHandle(); w; w = w->transientParent())
        if (w == handle)
            return true;
    return false;
}

// A window of the program on the screen that a dialog may belong to: not a
// menu, a tip or a splash, nor the dialog or a window of its own.
bool mayOwn(const QWidget* window, const QWidget* dialog)
{
    if (!window || !window->isWindow() || !window->isVisible())
        return false;
    switch (window->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
        return false;
    default:
        break;
    }
    return !belongsTo(window, dialog);
}

// Gives a child window the front with the keyboard in it. The area gives the
// focus back to the control the child had last; when that one was disabled
// since (a button that disables itself when pressed), or the main window is
// not active yet (a question box just closed), the main window would give the
// focus to its first control when it is active again, in the child made
// first, which would take the front.
void bringForward(QMdiArea* area, QMdiSubWindow* child)
{
    area->setActiveSubWindow(child);
    const QWidget* focus = area->window()->focusWidget();
    if (focus && child->isAncestorOf(focus) && focus->isVisible() && focus->isEnabled())
        return;
    QWidget* form = child->widget();
    QWidget* control = nullptr;
    if (form)
        for (QWidget* w = form->nextInFocusChain(); w && w != form && !control; w = w->nextInFocusChain())
            if (form->isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(form) && (w->focusPolicy() & Qt::TabFocus))
                control = w;
    (control ? control : static_cast<QWidget*>(child))->setFocus(Qt::OtherFocusReason);
}

} // namespace

FormBase::FormBase(const QString& name, Kind kind) : QDialog(nullptr), m_kind(kind)
{
    setObjectName(name);
    liveForms().append(this);
}

FormBase::~FormBase()
{
    liveForms().removeAll(this);
}

QWidget* FormBase::frame() const
{
    if (m_subWindow)
        return m_subWindow;
    return const_cast<FormBase*>(this);
}

void FormBase::load()
{
    if (m_kind == Kind::MdiChild)
        attachToMdiArea();
    Form_Load();
    emit events().formLoaded(this);
}

FormEvents& FormBase::events()
{
    static FormEvents* events = new FormEvents;
    return *events;
}

void FormBase::attachToMdiArea()
{
    if (!g_mdiAreaProvider)
        return; // no main window (a window tested alone): it stays top-level
    QMdiArea* area = g_mdiAreaProvider();
    if (!area)
        return;
    setWindowFlags(Qt::Widget);
    m_subWindow = area->addSubWindow(this);
    m_subWindow->setObjectName(objectName() + QStringLiteral("_frame"));
    // The bar's buttons are the ones named (customised): no maximise button.
    if (m_designedLayout)
        m_subWindow->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                    Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                    Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    m_subWindow->setAttribute(Qt::WA_DeleteOnClose, false);
    m_subWindow->setWindowTitle(windowTitle());
    m_subWindow->installEventFilter(this);
    m_subWindow->hide();
    connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) {
        if (m_unloaded)
            return;
        const bool nowActive = (w == m_subWindow);
        if (nowActive && !m_active) {
            m_active = true;
            Form_Activate();
        } else if (!nowActive && m_active) {
            m_active = false;
            Form_Deactivate();
        }
    });
}

void FormBase::Show(int mode)
{
    if (m_unloaded)
        return;
    // A window that may not come into sight stays hidden, whoever asks;
    // one already shown comes to the front as usual.
    if (!Visible() && !MayShow())
        return;
    if (m_subWindow) {
        m_subWindow->show();
        bringBackFromIcon();
        m_subWindow->raise();
        if (m_subWindow->mdiArea())
            bringForward(m_subWindow->mdiArea(), m_subWindow);
    } else {
        takeOwner();
        // Modal before it shows, so that the desktop keeps it as a modal
        // window of its owner.
        if (mode == vbModal && !g_modalHandler && !isVisible())
            setWindowModality(Qt::ApplicationModal);
        show();
        bringBackFromIcon();
        raise();
        activateWindow();
    }
    if (mode != vbModal)
        return;
    if (g_modalHandler) {
        g_modalHandler(*this);
        return;
    }
    setWindowModality(Qt::ApplicationModal);
    QPointer<FormBase> self(this);
    QEventLoop loop;
    connect(this, &FormBase::hiddenOrUnloaded, &loop, &QEventLoop::quit);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    if (isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (self)
        setWindowModality(Qt::NonModal);
}

void FormBase::Hide()
{
    giveFrontBack();
    if (m_subWindow)
        m_subWindow->hide();
    else
        hide();
    emit hiddenOrUnloaded();
}

bool FormBase::Visible() const
{
    if (m_unloaded)
        return false;
    if (m_subWindow)
        return m_subWindow->isVisibleTo(m_subWindow->parentWidget());
    return isVisible();
}

void FormBase::SetFocus()
{
    if (!Visible() && !MayShow())
        return;
    if (m_subWindow && m_subWindow->mdiArea()) {
        bringBackFromIcon();
        bringForward(m_subWindow->mdiArea(), m_subWindow);
    } else {
        bringBackFromIcon();
        raise();
        activateWindow();
    }
}

void FormBase::bringBackFromIcon()
{
    QWidget* window = frame();
    if (!m_broughtBackWhenShown || !window->isMinimized())
        return;
    // Back to the state it had before (a child window's icon keeps none).
    if (m_maximisedBeforeIcon)
        window->showMaximized();
    else
        window->showNormal();
}

QString FormBase::Caption() const
{
    return windowTitle();
}

void FormBase::setCaption(const QString& caption)
{
    setWindowTitle(caption);
    if (m_subWindow)
        m_subWindow->setWindowTitle(caption);
}

int FormBase::Left() const { return toTwips(frame()->x()); }
int FormBase::Top() const { return toTwips(frame()->y()); }
int FormBase::Width() const { return toTwips(frame()->frameGeometry().width()); }
int FormBase::Height() const { return toTwips(frame()->frameGeometry().height()); }

void FormBase::setLeft(int tw) { Move(tw, Top()); }
void FormBase::setTop(int tw) { Move(Left(), tw); }
void FormBase::setWidth(int tw) { Move(Left(), Top(), tw, Height()); }
void FormBase::setHeight(int tw) { Move(Left(), Top(), Width(), tw); }

void FormBase::Move(int left, int top, int width, int height)
{
    QWidget* f = frame();
    f->move(twips(left), twips(top));
    if (width >= 0 || height >= 0) {
        // Sizes given are of the whole window: take the frame's decorations off.
        const QSize decorations = f->frameGeometry().size() - f->geometry().size();
        const int w = width >= 0 ? twips(width) - decorations.width() : f->width();
        const int h = height >= 0 ? twips(height) - decorations.height() : f->height();
        f->resize(std::max(w, 1), std::max(h, 1));
    }
}

int FormBase::ScaleWidth() const { return toTwips(width()); }
int FormBase::ScaleHeight() const { return toTwips(height()); }

bool FormBase::Unload(int mode)
{
    if (m_unloaded)
        return true;
    if (m_unloading)
        return false;
    m_unloading = true;
    QPointer<FormBase> self(this);
    int cancel = 0;
    Form_QueryUnload(cancel, mode);
    if (!self)
        return true;
    if (cancel) {
        m_unloading = false;
        return false;
    }
    Form_Unload(cancel);
    if (!self)
        return true;
    if (cancel) {
        m_unloading = false;
        return false;
    }
    m_unloaded = true;
    m_unloading = false;
    release();
    emit hiddenOrUnloaded();
    giveFrontBack();
    if (m_subWindow) {
        m_subWindow->removeEventFilter(this);
        m_subWindow->hide();
        m_subWindow->deleteLater(); // takes the form with it
    } else {
        hide();
        deleteLater();
    }
    emit events().formUnloaded(this);
    return true;
}

QList<FormBase*> FormBase::loadedForms()
{
    QList<FormBase*> result;
    for (const auto& f : liveForms())
        if (f && !f->m_unloaded)
            result.append(f.data());
    return result;
}

void FormBase::unloadAll()
{
    // The tests' clean-up: every window goes without its closing handlers
    // (no save question, no message), as at the end of a run.
    const auto forms = loadedForms();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
        QPointer<FormBase> f(*it);
        if (!f || f->m_unloaded)
            continue;
        f->m_unloaded = true;
        f->release();
        emit f->hiddenOrUnloaded();
        f->frame()->hide();
        f->frame()->deleteLater();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void FormBase::setMdiAreaProvider(std::function<QMdiArea*()> provider)
{
    g_mdiAreaProvider = std::move(provider);
}

void FormBase::setMainWindow(QWidget* window)
{
    g_mainWindow = window;
}

QWidget* FormBase::dialogOwner(const QWidget* dialog)
{
    if (QWidget* active = QApplication::activeWindow(); mayOwn(active, dialog))
        return active;
    if (mayOwn(g_mainWindow, dialog))
        return g_mainWindow;
    const QList<FormBase*> forms = loadedForms();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it)
        if (mayOwn((*it)->frame(), dialog))
            return (*it)->frame();
    return nullptr;
}

void FormBase::takeOwner()
{
    // The main window and the child windows have no owner; a dialog shown
    // already keeps the one it has.
    if (m_subWindow || isVisible() || (windowType() != Qt::Dialog && !m_standsAlone))
        return;
    // A dialog placed in a window (the editor's search dialogs) belongs to
    // that window's; the others to the window they are opened from.
    QWidget* owner = parentWidget() ? parentWidget()->window() : dialogOwner(this);
    m_owner = owner;
    if (!owner || !owner->windowHandle()) {
        standAlone(true);
        if (windowHandle())
            windowHandle()->setTransientParent(nullptr);
        return;
    }
    standAlone(false);
    create();
    windowHandle()->setTransientParent(owner->windowHandle());
}

void FormBase::standAlone(bool alone)
{
    if (alone == m_standsAlone)
        return;
    // With no window of the program shown before it (the start-up window,
    // the user choice), a window stands alone: a plain window, with the
    // frame it has as a dialog. The window system would give a dialog with
    // no owner one all the same, the program's hidden leader window, and
    // keep it above that unmapped window rather than on its own.
    if (alone) {
        m_dialogFlags = MakeStandAlone(*this);
    } else {
        setWindowFlags(m_dialogFlags);
    }
    m_standsAlone = alone;
}

void FormBase::giveFrontBack()
{
    if (m_subWindow) {
        // The child used before this one comes to the front, as on every
        // desktop, not the one the area made first.
        QMdiArea* area = m_subWindow->mdiArea();
        if (!area || area->activeSubWindow() != m_subWindow || m_subWindow->isHidden())
            return;
        const QList<QMdiSubWindow*> used = area->subWindowList(QMdiArea::ActivationHistoryOrder);
        for (auto it = used.rbegin(); it != used.rend(); ++it)
            if (*it != m_subWindow && !(*it)->isHidden()) {
                bringForward(area, *it);
                return;
            }
        return;
    }
    if (isHidden())
        return;
    // The owner takes the front back unless another window of the program
    // has it (the desktop tells the activation later than the box that
    // closed before: no window may be active yet).
    QWidget* owner = m_owner ? m_owner.data() : (parentWidget() ? parentWidget()->window() : nullptr);
    if (!owner || owner->isHidden() || belongsTo(owner, this))
        return;
    QWidget* active = QApplication::activeWindow();
    if (active && !belongsTo(active, this))
        return;
    hide();
    owner->raise();
    owner->activateWindow();
}

FormBase::ModalHandler FormBase::setModalHandler(ModalHandler handler)
{
    auto previous = std::move(g_modalHandler);
    g_modalHandler = std::move(handler);
    return previous;
}

void FormBase::closeEvent(QCloseEvent* event)
{
    if (m_unloaded) {
        event->accept();
        return;
    }
    if (Unload(vbFormControlMenu))
        event->accept();
    else
        event->ignore();
}

void FormBase::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (!m_subWindow)
        emit hiddenOrUnloaded();
}

void FormBase::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !m_subWindow && !m_unloaded) {
        if (isActiveWindow() && !m_active) {
            m_active = true;
            Form_Activate();
        } else if (!isActiveWindow() && m_active) {
            m_active = false;
            Form_Deactivate();
        }
    }
}

bool FormBase::eventFilter(QObject* watched, QEvent* event)
{
    // What the window was when the user minimised it, to come back as it.
    if (watched == m_subWindow && event->type() == QEvent::WindowStateChange && m_subWindow->isMinimized()) {
        const Qt::WindowStates before = static_cast<QWindowStateChangeEvent*>(event)->oldState();
        if (!(before & Qt::WindowMinimized))
            m_maximisedBeforeIcon = before & Qt::WindowMaximized;
    }
    // The area maximises the window it activates after a maximised one: a
    // window of designed layout comes back to its own size at once.
    if (watched == m_subWindow && event->type() == QEvent::WindowStateChange && m_designedLayout &&
        m_subWindow->isMaximized()) {
        QMetaObject::invokeMethod(
            m_subWindow,
            [sub = QPointer<QMdiSubWindow>(m_subWindow)] {
                if (sub && sub->isMaximized())
                    sub->showNormal();
            },
            Qt::QueuedConnection);
    }
    if (watched == m_subWindow && event->type() == QEvent::Close) {
        if (m_unloaded)
            return false;
        if (!Unload(vbFormControlMenu)) {
            event->ignore();
            return true;
        }
        event->ignore(); // Unload already hid and released the sub-window
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void FormBase::reject()
{
    if (m_cancelButton && m_cancelButton->isEnabled() && m_cancelButton->isVisible())
        m_cancelButton->click();
}

Qt::WindowFlags MakeStandAlone(QWidget& dialog)
{
    const Qt::WindowFlags asDialog = dialog.windowFlags();
    Qt::WindowFlags flags = (asDialog & ~Qt::WindowType_Mask) | Qt::Window;
    // A dialog's frame: a title, its menu and a close box (a plain window
    // would add the buttons that minimise and maximise it).
    if (!(flags & Qt::CustomizeWindowHint))
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (flags != asDialog)
        dialog.setWindowFlags(flags);
    return asDialog;
}

BusyCursor::BusyCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor()
{
    QApplication::restoreOverrideCursor();
}
