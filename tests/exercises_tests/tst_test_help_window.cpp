// The test help window: its placement above the test, its caption and text
// by TypeDeTest, and "Fermer" bringing the test back.
#include "support/harness.h"
#include "core/shared_state.h"
#include "exercises_tests/advanced_test_window.h"
#include "exercises_tests/logic/test_help_texts.h"
#include "exercises_tests/normal_test_window.h"
#include "exercises_tests/teacher_test_window.h"
#include "exercises_tests/test_help_window.h"
#include "platform/twips.h"
#include "shell/main_window.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {

FormBase& openTest(const QString& type)
{
    // Any type other than the two named here falls through to the teacher's window, so an unknown
    // string opens it too.
    if (type == QLatin1String("TEST_NORMAL"))
        return NormalTestWindow::instance();
    if (type == QLatin1String("TEST_AVANCE"))
        return AdvancedTestWindow::instance();
    return TeacherTestWindow::instance();
}

// The screen width is converted to twips, the unit that Left, Width and the other form geometry
// calls use.
int screenWidth() { return toTwips(QGuiApplication::primaryScreen()->geometry().width()); }

// The help window's caption for each test, as the pupil reads it.
QString captionFor(const QString& type)
{
    if (type == QStringLiteral("TEST_NORMAL"))
        return QStringLiteral("Aide (Test normal)");
    if (type == QStringLiteral("TEST_AVANCE"))
        return QStringLiteral("Aide (Test avancé)");
    return QStringLiteral("Aide (Test du Prof.)");
}

} // namespace

class tst_TestHelpWindow : public QObject {
    Q_OBJECT
private slots:
    void init() { calvorin::test::freshProgram(); }

    void placementAndText_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("testTop");
        QTest::addColumn<int>("testHeight");
        QTest::addColumn<bool>("byHelpHeight"); // above the test by the help's height, else the test's
        // byHelpHeight is true for the normal and advanced tests: the help is placed above the
        // test by its own height. For the teacher's test it is placed by the test's height. The
        // top is then clamped at 0. For example, "teacher moved down" gives 4005 - 3000 = 1005,
        // and "teacher at the top" gives 0 - 3000, which is clamped to 0.
        QTest::newRow("normal, room above") << "TEST_NORMAL" << 5010 << 3600 << true;
        QTest::newRow("normal at the top") << "TEST_NORMAL" << 0 << 3600 << true;
        QTest::newRow("advanced, room above") << "TEST_AVANCE" << 5010 << 3600 << true;
        QTest::newRow("teacher moved down") << "TEST_PROF" << 4005 << 3000 << false;
        QTest::newRow("teacher at the top") << "TEST_PROF" << 0 << 3000 << false;
    }
    void placementAndText()
    {
        QFETCH(QString, type);
        QFETCH(int, testTop);
        QFETCH(int, testHeight);
        QFETCH(bool, byHelpHeight);
        FormBase& test = openTest(type);
        test.Show();
        test.Move(0, testTop, 9000, testHeight);
        SharedState::TypeDeTest = type;
        TestHelpWindow& help = TestHelpWindow::instance();
        // The help is shown first so its width and height are read before ShowTestHelp. That call
        // may move the window but must leave its size unchanged.
        help.Show();
        const int width = help.Width();
        const int height = help.Height();
        ShowTestHelp();
        const int above = testTop - (byHelpHeight ? height : test.Height());
        QCOMPARE(help.Top(), std::max(0, above));
        // The window is centred on the screen. The 15-twip slack allows for rounding between
        // pixels and twips.
        QVERIFY(std::abs(help.Left() - (screenWidth() - width) / 2) <= 15);
        QCOMPARE(help.Width(), width);
        QCOMPARE(help.Height(), height);
        QCOMPARE(help.Caption(), captionFor(type));
        // The box holds LF where the help text holds CR LF, so the expected text is converted the
        // same way before comparing.
        QCOMPARE(help.txtHelp->toPlainText(), TestHelpText(type).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        QCOMPARE(help.Frame1->title(), QStringLiteral("ÉTAPES À SUIVRE:"));
    }

    // Each test's "Aide" shows the help window with that test's steps, all
    // of them whole.
    void aideShowsItsTestsHelp_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("normal") << "TEST_NORMAL";
        QTest::newRow("advanced") << "TEST_AVANCE";
        QTest::newRow("teacher") << "TEST_PROF";
    }
    void aideShowsItsTestsHelp()
    {
        QFETCH(QString, type);
        FormBase& test = openTest(type);
        test.Show();
        // The "Aide" button sets TypeDeTest to its own test's type and loads the help window. No
        // call to ShowTestHelp is needed here.
        control<QPushButton>(test, QStringLiteral("cmdAide"))->click();
        QCOMPARE(SharedState::TypeDeTest, type);
        QVERIFY(TestHelpWindow::isLoaded());
        TestHelpWindow& help = TestHelpWindow::instance();
        QCOMPARE(help.Caption(), captionFor(type));
        QCOMPARE(help.txtHelp->toPlainText(), TestHelpText(type).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        // Every step keeps its own line and shows whole: no line broken
        // again, none past the box's right edge, none below it; "Fermer"
        // under the text.
        help.frame()->window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(help.frame()->window()));
        QCoreApplication::processEvents();
        QPlainTextEdit* box = help.txtHelp;
        // Each CR LF line of the help becomes one block of the document.
        QCOMPARE(box->document()->blockCount(), TestHelpText(type).split(QStringLiteral("\r\n")).size());
        const QFontMetrics metrics(box->font());
        // The usable width is the viewport minus the document margin on both sides. Every block
        // must fit strictly inside it.
        const int room = box->viewport()->width() - 2 * int(box->document()->documentMargin());
        for (QTextBlock block = box->document()->firstBlock(); block.isValid(); block = block.next())
            QVERIFY2(metrics.horizontalAdvance(block.text()) < room, qPrintable(block.text()));
        // Both scroll bars having a maximum of 0 means no part of the text is hidden.
        QCOMPARE(box->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(box->verticalScrollBar()->maximum(), 0);
        const QRect text(box->mapTo(&help, QPoint(0, 0)), box->size());
        const QRect fermer(help.cmdFermer->mapTo(&help, QPoint(0, 0)), help.cmdFermer->size());
        QVERIFY(help.rect().contains(text) && help.rect().contains(fermer));
        QVERIFY(fermer.top() > text.bottom());
        // Never smaller than designed.
        QVERIFY(help.ScaleWidth() >= 7485 - 15 && help.ScaleHeight() >= 3345 - 15);
    }

    // The window stays within the main window's work area: a small one
    // makes the text scroll rather than the window spill past it.
    void staysWithinTheMainWindowsArea()
    {
        QMdiArea area;
        area.resize(420, 200);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        // FormBase now places its MDI children in this small 420×200 area instead of the main
        // window's.
        FormBase::setMdiAreaProvider([&area] { return &area; });
        // Whatever happens below, the window goes before its area does.
        const auto restore = qScopeGuard([] {
            FormBase::unloadAll();
            FormBase::setMdiAreaProvider([] { return MainWindow::instance().mdiArea(); });
        });
        OpenTestHelp(QStringLiteral("TEST_PROF"));
        TestHelpWindow& help = TestHelpWindow::instance();
        QCoreApplication::processEvents();
        QVERIFY(help.isMdiChild());
        QVERIFY2(help.frame()->width() <= area.viewport()->width(), qPrintable(QString::number(help.frame()->width())));
        QVERIFY2(help.frame()->height() <= area.viewport()->height(), qPrintable(QString::number(help.frame()->height())));
        // A positive vertical maximum shows the text scrolls inside the box because it cannot fit.
        QVERIFY(help.txtHelp->verticalScrollBar()->maximum() > 0);
    }

    void otherTypeEmptiesTheTextOnly()
    {
        TestHelpWindow& help = TestHelpWindow::instance();
        help.Show();
        help.txtHelp->setPlainText(QStringLiteral("ancien"));
        help.Move(300, 450);
        SharedState::TypeDeTest = QStringLiteral("AUTRE");
        // An unknown TypeDeTest empties the text and gives the plain caption "Aide (Test)". It
        // leaves the position set by Move untouched, here 300, 450.
        ShowTestHelp();
        QVERIFY(help.txtHelp->toPlainText().isEmpty());
        QCOMPARE(help.Caption(), QStringLiteral("Aide (Test)"));
        QCOMPARE(help.Left(), 300);
        QCOMPARE(help.Top(), 450);
    }

    void fermerBringsTheTestBack()
    {
        NormalTestWindow& normal = NormalTestWindow::instance();
        normal.Show();
        AdvancedTestWindow& advanced = AdvancedTestWindow::instance();
        advanced.Show();
        // The help is opened from the advanced test. The normal test is hidden afterwards, so only
        // the type stored by the last "Aide" can decide which test "Fermer" brings back.
        advanced.cmdAide->click();
        normal.Hide();
        // The help shown last names the advanced test.
        TestHelpWindow::instance().cmdFermer->click();
        QVERIFY(!TestHelpWindow::isLoaded());
        QVERIFY(advanced.Visible());
        QVERIFY(!normal.Visible());
    }

    void fermerNeverOpensAClosedTest()
    {
        // TypeDeTest names a test that was never loaded. "Fermer" must unload the help without
        // loading that test.
        SharedState::TypeDeTest = QStringLiteral("TEST_NORMAL");
        TestHelpWindow::instance().Show();
        TestHelpWindow::instance().cmdFermer->click();
        QVERIFY(!TestHelpWindow::isLoaded());
        QVERIFY(!NormalTestWindow::isLoaded());
    }
};

CALVORIN_TEST_MAIN(tst_TestHelpWindow)
#include "tst_test_help_window.moc"
