// Shared window instances: load on first use, unload, refusal to close, MDI children.
#include "support/harness.h"
#include "shell/main_window.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>
#include <optional>
#include <utility>

namespace {
int g_loads = 0;
int g_unloads = 0;
bool g_refuseClose = false;
int g_lastMode = -1;

class Fenetre : public Form<Fenetre> {
public:
    Fenetre() : Form<Fenetre>(QStringLiteral("Fenetre"), Kind::MdiChild)
    {
        cmdAnnuler = new QPushButton(QStringLiteral("Annuler"), this);
        cmdAnnuler->setObjectName(QStringLiteral("cmdAnnuler"));
    }
    QPushButton* cmdAnnuler;
protected:
    void Form_Load() override
    {
        ++g_loads;
        // A load handler may name its own window: it is already the shared instance.
        QCOMPARE(&Fenetre::instance(), this);
    }
    void Form_QueryUnload(int& cancel, int mode) override
    {
        g_lastMode = mode;
        cancel = g_refuseClose ? 1 : 0;
    }
    void Form_Unload(int&) override { ++g_unloads; }
};

class Boite : public Form<Boite> {
public:
    Boite() : Form<Boite>(QStringLiteral("Boite"), Kind::TopLevel)
    {
        cmdAnnuler = new QPushButton(QStringLiteral("Annuler"), this);
        setCancelButton(cmdAnnuler);
        connect(cmdAnnuler, &QPushButton::clicked, this, [this] { Unload(); });
    }
    QPushButton* cmdAnnuler;
};
// Child windows of their own kinds, and a second dialog.
template <int N>
class Enfant : public Form<Enfant<N>> {
public:
    Enfant() : Form<Enfant<N>>(QStringLiteral("Enfant%1").arg(N), FormBase::Kind::MdiChild)
    {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Texte1"));
    }
};

class Question : public Form<Question> {
public:
    Question() : Form<Question>(QStringLiteral("Question"), Kind::TopLevel) { new QLineEdit(this); }
};

// The window the dialog belongs to, as the desktop is told.
QWindow* ownerOf(QWidget& dialog)
{
    return dialog.windowHandle() ? dialog.windowHandle()->transientParent() : nullptr;
}
} // namespace

class tst_Form : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        calvorin::test::freshProgram();
        g_loads = g_unloads = 0;
        g_refuseClose = false;
        g_lastMode = -1;
    }
    void firstUseLoadsOnce();
    void unloadReleasesAndNextUseReloads();
    void refusedCloseKeepsWindow();
    void childWindowLoadsMainWindowFirst();
    void closeBoxRunsTheClosingHandlers();
    void geometryIsInTwips();
    void modalShowRunsTheScript();
    void escapePressesCancelButton();
    void closedChildGivesTheFrontToTheOneUsedBefore_data();
    void closedChildGivesTheFrontToTheOneUsedBefore();
    void dialogBelongsToTheWindowItIsOpenedFrom_data();
    void dialogBelongsToTheWindowItIsOpenedFrom();
};

void tst_Form::firstUseLoadsOnce()
{
    QVERIFY(!Fenetre::isLoaded());
    Fenetre& a = Fenetre::instance();
    Fenetre& b = Fenetre::instance();
    QCOMPARE(&a, &b);
    QCOMPARE(g_loads, 1);
    QVERIFY(Fenetre::isLoaded());
    QCOMPARE(a.objectName(), QStringLiteral("Fenetre"));
}

void tst_Form::unloadReleasesAndNextUseReloads()
{
    QPointer<Fenetre> first = &Fenetre::instance();
    QVERIFY(Fenetre::unload());
    QCOMPARE(g_lastMode, int(FormBase::vbFormCode));
    QVERIFY(!Fenetre::isLoaded());
    QCOMPARE(g_unloads, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());
    Fenetre::instance();
    QCOMPARE(g_loads, 2);
}

void tst_Form::refusedCloseKeepsWindow()
{
    Fenetre::instance();
    g_refuseClose = true;
    QVERIFY(!Fenetre::unload());
    QVERIFY(Fenetre::isLoaded());
    QCOMPARE(g_unloads, 0);
    g_refuseClose = false;
}

void tst_Form::childWindowLoadsMainWindowFirst()
{
    QVERIFY(!MainWindow::isLoaded());
    Fenetre& f = Fenetre::instance();
    QVERIFY(MainWindow::isLoaded());
    QVERIFY(f.isMdiChild());
    QCOMPARE(f.subWindow()->mdiArea(), MainWindow::instance().mdiArea());
    f.Show();
    QVERIFY(f.Visible());
    f.Hide();
    QVERIFY(!f.Visible());
}

void tst_Form::closeBoxRunsTheClosingHandlers()
{
    Fenetre& f = Fenetre::instance();
    f.Show();
    g_refuseClose = true;
    f.subWindow()->close();
    QVERIFY(Fenetre::isLoaded());
    QCOMPARE(g_lastMode, int(FormBase::vbFormControlMenu));
    g_refuseClose = false;
    f.subWindow()->close();
    QVERIFY(!Fenetre::isLoaded());
    QCOMPARE(g_unloads, 1);
}

void tst_Form::geometryIsInTwips()
{
    Fenetre& f = Fenetre::instance();
    f.Show();
    f.Move(1500, 300, 6000, 4500);
    QCOMPARE(f.Left(), 1500);
    QCOMPARE(f.Top(), 300);
    QCOMPARE(f.Width(), 6000);
    QCOMPARE(f.Height(), 4500);
    QCOMPARE(f.frame()->x(), 100);
}

void tst_Form::modalShowRunsTheScript()
{
    ModalScript script([](FormBase& form) {
        QCOMPARE(form.objectName(), QStringLiteral("Boite"));
        control<QPushButton>(form, QString())->click();
    });
    Boite::instance().Show(FormBase::vbModal);
    QCOMPARE(script.count(), 1);
    QVERIFY(!Boite::isLoaded());
}

void tst_Form::escapePressesCancelButton()
{
    Boite& b = Boite::instance();
    b.Show();
    QTest::keyClick(&b, Qt::Key_Escape);
    QVERIFY(!Boite::isLoaded());
}

void tst_Form::closedChildGivesTheFrontToTheOneUsedBefore_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("its close box") << "close box";
    QTest::newRow("unloaded from code") << "unload";
    QTest::newRow("hidden") << "hide";
}

// The children made 1, 2, 3, 4 and used 1, 3, 2, 4: each one closed gives the
// front to the one used before it, not to the first one made nor to its
// neighbour in the list.
void tst_Form::closedChildGivesTheFrontToTheOneUsedBefore()
{
    QFETCH(QString, how);
    MainWindow& main = MainWindow::instance();
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QMdiArea* area = main.mdiArea();
    const QList<FormBase*> children{&Enfant<1>::instance(), &Enfant<2>::instance(), &Enfant<3>::instance(),
                                    &Enfant<4>::instance()};
    for (FormBase* child : children)
        child->Show();
    for (int i : {0, 2, 1, 3})
        children[i]->SetFocus();
    QCOMPARE(area->activeSubWindow(), children[3]->subWindow());
    auto close = [&](FormBase* child) {
        if (how == "close box")
            child->subWindow()->close();
        else if (how == "unload")
            child->Unload();
        else
            child->Hide();
        QVERIFY(!child->Visible());
    };
    for (auto [closed, next] : std::initializer_list<std::pair<int, int>>{{3, 1}, {1, 2}, {2, 0}}) {
        close(children[closed]);
        QCOMPARE(area->activeSubWindow(), children[next]->subWindow());
        QVERIFY(children[next]->isAncestorOf(QApplication::focusWidget()));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QCOMPARE(area->activeSubWindow(), children[next]->subWindow());
    }
}

void tst_Form::dialogBelongsToTheWindowItIsOpenedFrom_data()
{
    QTest::addColumn<bool>("modal");
    QTest::newRow("modeless") << false;
    QTest::newRow("modal") << true;
}

// A dialog belongs to the window it is opened from (the main window, or a
// dialog opened from it), so that the desktop keeps it above that window;
// closed, it gives that window the front back.
void tst_Form::dialogBelongsToTheWindowItIsOpenedFrom()
{
    QFETCH(bool, modal);
    MainWindow& main = MainWindow::instance();
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    Boite& boite = Boite::instance();
    boite.Show();
    // (A window owned by the active one counts as active for Qt: the test
    // waits for the desktop to activate the dialog itself.)
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&boite));
    QCOMPARE(ownerOf(boite), main.windowHandle());
    // A dialog opened from that dialog belongs to it.
    std::optional<ModalScript> script;
    if (modal)
        script.emplace([&](FormBase& question) {
            QCOMPARE(ownerOf(question), boite.windowHandle());
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&question));
            question.close();
        });
    Question::instance().Show(modal ? FormBase::vbModal : FormBase::vbModeless);
    if (modal) {
        QCOMPARE(script->count(), 1);
    } else {
        QCOMPARE(ownerOf(Question::instance()), boite.windowHandle());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&Question::instance()));
        Question::instance().close();
    }
    QVERIFY(!Question::isLoaded());
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&boite));
    QCOMPARE(boite.windowType(), Qt::Dialog);
    // Closed, the first one gives the main window the front back. Unloaded,
    // it is released: `boite` names nothing from here on.
    boite.cmdAnnuler->click();
    QVERIFY(!Boite::isLoaded());
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&main));
    // With no window of the program on the screen, a dialog belongs to none:
    // it stands alone, a plain window (as a dialog with no owner, the window
    // system would keep it above the program's hidden leader window).
    main.hide();
    QTRY_VERIFY(!QApplication::activeWindow());
    Boite::instance().Show();
    QVERIFY(!ownerOf(Boite::instance()));
    QCOMPARE(Boite::instance().windowType(), Qt::Window);
    // No window active and the main window out of sight: the window of the
    // program shown last (as the start-up window or the user choice is).
    QApplication::setActiveWindow(nullptr);
    QTRY_VERIFY(!QApplication::activeWindow());
    Question::instance().Show();
    QCOMPARE(ownerOf(Question::instance()), Boite::instance().windowHandle());
    QCOMPARE(Question::instance().windowType(), Qt::Dialog);
    // The window that stood alone, hidden and shown again from the main
    // window (as the about box is), is its dialog again.
    Question::instance().close();
    Boite::instance().Hide();
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    Boite::instance().Show();
    QCOMPARE(Boite::instance().windowType(), Qt::Dialog);
    QCOMPARE(ownerOf(Boite::instance()), main.windowHandle());
}

CALVORIN_TEST_MAIN(tst_Form)
#include "tst_form.moc"
