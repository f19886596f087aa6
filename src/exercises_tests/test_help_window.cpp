#include "exercises_tests/test_help_window.h"

#include "core/shared_procedures.h"
#include "core/shared_state.h"
#include "exercises_tests/advanced_test_window.h"
#include "exercises_tests/logic/test_help_texts.h"
#include "exercises_tests/normal_test_window.h"
#include "exercises_tests/teacher_test_window.h"
#include "platform/twips.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace {

// The window's inside, as designed (twips); the program never changes it.
constexpr int kDesignWidth = 7485;
constexpr int kDesignHeight = 3345;

int screenWidthTwips()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? toTwips(screen->geometry().width()) : 0;
}

// Brings the test window back to the front, when it is still open.
void bringBack(FormBase* test)
{
    if (!test)
        return;
    test->Show();
    test->SetFocus();
}

} // namespace

TestHelpWindow::TestHelpWindow() : Form<TestHelpWindow>(QStringLiteral("Feuille20"), Kind::MdiChild)
{
    setCaption(QStringLiteral("Aide (Test)"));
    setFixedSize(twips(kDesignWidth), twips(kDesignHeight));
    // The captions are laid out for a small font, as the window was designed.
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    Frame1 = new QGroupBox(QStringLiteral("ÉTAPES À SUIVRE:"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    PlaceTwips(Frame1, 60, 0, kDesignWidth - 120, kDesignHeight - 60);
    txtHelp = new QPlainTextEdit(Frame1);
    txtHelp->setObjectName(QStringLiteral("txtHelp"));
    txtHelp->setReadOnly(true);
    txtHelp->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    PlaceTwips(txtHelp, 90, 270, kDesignWidth - 300, 2400);
    cmdFermer = new QPushButton(QStringLiteral("Fermer"), Frame1);
    cmdFermer->setObjectName(QStringLiteral("cmdFermer"));
    cmdFermer->setAutoDefault(false);
    PlaceTwips(cmdFermer, (kDesignWidth - 120 - 1215) / 2, 2760, 1215, 420);
    connect(cmdFermer, &QPushButton::clicked, this, [this] { cmdFermer_Click(); });
}

void TestHelpWindow::Form_Load() {}

void TestHelpWindow::cmdFermer_Click()
{
    const QString& type = SharedState::TypeDeTest;
    // Only a test still open comes back: the help never opens one anew.
    if (type == QLatin1String("TEST_NORMAL"))
        bringBack(NormalTestWindow::loaded());
    else if (type == QLatin1String("TEST_AVANCE"))
        bringBack(AdvancedTestWindow::loaded());
    else if (type == QLatin1String("TEST_PROF"))
        bringBack(TeacherTestWindow::loaded());
    Unload(vbFormCode);
}

void ShowTestHelp()
{
    TestHelpWindow& help = TestHelpWindow::instance();
    const QString& type = SharedState::TypeDeTest;
    FormBase* test = nullptr;
    int above = 0;
    if (type == QLatin1String("TEST_NORMAL")) {
        test = NormalTestWindow::loaded();
        above = test ? test->Top() - help.Height() : 0;
    } else if (type == QLatin1String("TEST_AVANCE")) {
        test = AdvancedTestWindow::loaded();
        above = test ? test->Top() - help.Height() : 0;
    } else if (type == QLatin1String("TEST_PROF")) {
        // The teacher's test counts its own height, not the help's.
        test = TeacherTestWindow::loaded();
        above = test ? test->Top() - test->Height() : 0;
    } else {
        help.txtHelp->setPlainText(QString());
        return;
    }
    help.Move((screenWidthTwips() - help.Width()) / 2, int(MaxOf(0, above)));
    help.setCaption(TestHelpCaption(type));
    help.txtHelp->setPlainText(TestHelpText(type));
}

void OpenTestHelp(const QString& typeDeTest)
{
    BusyCursor busy;
    SharedState::TypeDeTest = typeDeTest;
    TestHelpWindow& help = TestHelpWindow::instance();
    help.Show();
    help.SetFocus();
    ShowTestHelp();
}
