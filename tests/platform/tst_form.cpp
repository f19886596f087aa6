// Shared window instances: load on first use, unload, refusal to close, MDI children.
#include "support/harness.h"
#include "shell/main_window.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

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

CALVORIN_TEST_MAIN(tst_Form)
#include "tst_form.moc"
