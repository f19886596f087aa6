// The base of every window. Each window kind has one shared instance, named
// like the window: `Feuille2::instance()` creates it and runs its Form_Load
// before the caller goes on, `Feuille2::isLoaded()` asks without loading, and
// `Unload` runs the closing handlers and releases it; the next use creates it
// anew. A child window lives in the main window's MDI area (naming it loads the
// main window first); the others are top-level windows or modal dialogs.
#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>

#include <QAbstractButton>
class QMdiArea;
class QMdiSubWindow;
class FormBase;

// Tells of every window loaded (after its load handler) and unloaded (after
// its closing handlers, when none cancelled). The tests' forced release
// (FormBase::unloadAll) tells nothing.
class FormEvents : public QObject {
    Q_OBJECT
signals:
    void formLoaded(FormBase* form);
    void formUnloaded(FormBase* form);
};

class FormBase : public QDialog {
    Q_OBJECT
public:
    enum class Kind { TopLevel, MdiChild };
    // Why a window is being closed, as its QueryUnload handler is told.
    enum UnloadMode { vbFormControlMenu = 0, vbFormCode = 1, vbAppWindows = 2, vbAppTaskManager = 3,
                      vbFormMDIForm = 4 };
    enum ShowMode { vbModeless = 0, vbModal = 1 };

    FormBase(const QString& name, Kind kind);
    ~FormBase() override;

    QString formName() const { return objectName(); }
    bool isMdiChild() const { return m_kind == Kind::MdiChild && m_subWindow; }
    // The window as the window system sees it: the sub-window of an MDI child,
    // the form itself otherwise.
    QWidget* frame() const;
    QMdiSubWindow* subWindow() const { return m_subWindow; }

    // Shows the window; vbModal waits until it is hidden or unloaded.
    void Show(int mode = vbModeless);
    void Hide();
    bool Visible() const;
    void SetFocus();
    QString Caption() const;
    void setCaption(const QString& caption);

    // Geometry of the frame, in twips (15 twips a pixel).
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void setLeft(int tw);
    void setTop(int tw);
    void setWidth(int tw);
    void setHeight(int tw);
    void Move(int left, int top, int width = -1, int height = -1);
    // Width and height of the inside of the window, in twips.
    int ScaleWidth() const;
    int ScaleHeight() const;

    // Runs Form_QueryUnload then Form_Unload and releases the window. False
    // (window kept) when a handler cancelled.
    bool Unload(int mode = vbFormCode);
    // Whether Unload completed: a handler that paused checks it before going on.
    bool isUnloaded() const { return m_unloaded; }

    // The button pressed by Escape (the window's Cancel button), if any.
    void setCancelButton(QAbstractButton* button) { m_cancelButton = button; }

    // The window's controls stand where its design puts them, for the size
    // its design (or its code) gives it: as a child window it has no maximise
    // button, is not resized by its edges, and a maximised neighbour does not
    // carry it along maximised. Set in the window's constructor.
    void setDesignedLayout() { m_designedLayout = true; }

    // The window comes back on screen whenever it is shown or given the focus
    // (the editor, which every window that writes into it brings forward): a
    // window the user minimised is restored, maximised again when it was
    // maximised before. Set in the window's constructor.
    void setBroughtBackWhenShown() { m_broughtBackWhenShown = true; }

    // Where every load and unload is told.
    static FormEvents& events();

    // Every window loaded now, oldest first.
    static QList<FormBase*> loadedForms();
    // Releases every loaded window without running its closing handlers (the
    // tests' clean-up between cases).
    static void unloadAll();

    // The MDI area child windows go into; the shell sets it to the main window's.
    static void setMdiAreaProvider(std::function<QMdiArea*()> provider);
    // The program's main window (the shell's frame), which owns the dialogs
    // opened while no other window of the program is active.
    static void setMainWindow(QWidget* window);
    // The window a dialog or box opened now belongs to, so that the desktop
    // keeps it above that window: the active window when it is a shown window
    // of the program, else the main window when it is shown, else the window
    // of the program shown last (the start-up window, the user choice); none
    // while no window is shown (the start-up window and the user choice
    // themselves, which then stand alone: plain windows with no owner).
    // Never `dialog` itself nor a window that it owns.
    static QWidget* dialogOwner(const QWidget* dialog = nullptr);
    // What a modal Show does instead of waiting, when set (tests script the
    // dialog's controls there). Returns the previous handler.
    using ModalHandler = std::function<void(FormBase&)>;
    static ModalHandler setModalHandler(ModalHandler handler);

signals:
    void hiddenOrUnloaded();

protected:
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    virtual void Form_QueryUnload(int& cancel, int unloadMode) { (void)cancel; (void)unloadMode; }
    virtual void Form_Unload(int& cancel) { (void)cancel; }
    // Whether the window may come into sight now. A window that may not
    // (a tool switched off in the work options) stays hidden when shown or
    // given the focus; it is still loaded and works for those who use it.
    virtual bool MayShow() const { return true; }

    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

    // Attaches to the MDI area (child windows) and runs Form_Load.
    void load();
    virtual void release() = 0;

    template <class T> friend class Form;

private:
    void attachToMdiArea();
    // A window of its own (a dialog) takes as owner the window it is opened
    // from, before it shows; with none to take, it stands alone.
    void takeOwner();
    // Makes the dialog a plain window with no owner, or a dialog again.
    void standAlone(bool alone);
    // The window going out of sight hands the front back: a child to the
    // child used before it, a dialog to its owner.
    void giveFrontBack();
    // Restores the window when it is minimised and comes back when shown.
    void bringBackFromIcon();
    Kind m_kind;
    QMdiSubWindow* m_subWindow = nullptr;
    QPointer<QWidget> m_owner;
    QPointer<QAbstractButton> m_cancelButton;
    bool m_unloading = false;
    bool m_unloaded = false;
    bool m_active = false;
    bool m_designedLayout = false;
    bool m_broughtBackWhenShown = false;
    // The window was maximised when the user minimised it.
    bool m_maximisedBeforeIcon = false;
    bool m_standsAlone = false;
    Qt::WindowFlags m_dialogFlags; // its flags as a dialog, while it stands alone
};

template <class T>
class Form : public FormBase {
public:
    // The shared instance, created and loaded on first use.
    static T& instance()
    {
        if (!s_instance) {
            T* form = new T();
            s_instance = form;
            form->load();
        }
        return *s_instance;
    }
    static bool isLoaded() { return !s_instance.isNull(); }
    static T* loaded() { return s_instance.data(); }
    // Unloads the shared instance when it is loaded; true when it is gone.
    static bool unload(int mode = vbFormCode) { return s_instance ? s_instance->Unload(mode) : true; }

protected:
    using FormBase::FormBase;

private:
    void release() override
    {
        if (s_instance == static_cast<T*>(this))
            s_instance = nullptr;
    }
    static inline QPointer<T> s_instance;
};

// Makes a dialog a plain window with the frame it has as a dialog, for one
// that has no owner (no window of the program is shown before it): the
// window system would give a dialog with no owner the program's hidden
// leader window as its owner. Returns its flags as a dialog.
Qt::WindowFlags MakeStandAlone(QWidget& dialog);

// Sets the hourglass over the program for its lifetime.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};
