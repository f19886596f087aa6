#include "exercises_tests/test_help_window.h"

#include "core/shared_procedures.h"
#include "core/shared_state.h"
#include "exercises_tests/advanced_test_window.h"
#include "exercises_tests/logic/test_help_texts.h"
#include "exercises_tests/normal_test_window.h"
#include "exercises_tests/teacher_test_window.h"
#include "platform/twips.h"

#include <QFontMetricsF>
#include <QGroupBox>
#include <QStyle>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {

// The window's inside, as designed (twips): the smallest it gets.
constexpr int kHelpWidth = 7485;
constexpr int kHelpHeight = 3345;
// Around the text box, as designed (twips): the frame's edges beside it, its
// title above it, the "Fermer" button and the frame's edge below it.
constexpr int kBesideText = 300;
constexpr int kAboveText = 270;
constexpr int kBelowText = 945 - kAboveText;
constexpr int kButtonWidth = 1215;
constexpr int kButtonHeight = 420;

// The text box's size (twips) that shows every line of the three tests'
// steps whole, each on its own line: the widest line, the most lines.
QSize textBoxFittingTheSteps(QPlainTextEdit* box)
{
    box->ensurePolished(); // the style's frame, as it will be shown
    const QFontMetricsF metrics(box->font());
    qreal widest = 0;
    int lines = 0;
    for (const char* type : {"TEST_NORMAL", "TEST_AVANCE", "TEST_PROF"}) {
        const QStringList steps = TestHelpText(QString::fromLatin1(type)).split(QStringLiteral("\r\n"));
        lines = std::max(lines, int(steps.size()));
        for (const QString& line : steps)
            widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    // The document's margins, the box's frame, and a few pixels for the
    // caret at the end of a line and the rounding of each line's height.
    // The width also holds a vertical scroll bar: the text box may put one
    // up before it knows the text fits, and the widest step must then still
    // fit beside it, or a horizontal bar comes too and both stay.
    const qreal margins = 2 * box->document()->documentMargin() + 2 * box->frameWidth();
    const int scrollBar = box->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, box);
    const int width = int(std::ceil(widest + margins)) + 6 + scrollBar;
    const int height = int(std::ceil(lines * metrics.lineSpacing() + margins)) + lines / 2 + 4;
    return QSize(toTwips(width), toTwips(height));
}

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
    setDesignedLayout();
    // The captions are laid out for a small font, as the window was designed.
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    Frame1 = new QGroupBox(QStringLiteral("ÉTAPES À SUIVRE:"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    txtHelp = new QPlainTextEdit(Frame1);
    txtHelp->setObjectName(QStringLiteral("txtHelp"));
    txtHelp->setReadOnly(true);
    // The steps keep their own lines: a line is never broken again.
    txtHelp->setLineWrapMode(QPlainTextEdit::NoWrap);
    cmdFermer = new QPushButton(QStringLiteral("Fermer"), Frame1);
    cmdFermer->setObjectName(QStringLiteral("cmdFermer"));
    cmdFermer->setAutoDefault(false);
    connect(cmdFermer, &QPushButton::clicked, this, [this] { cmdFermer_Click(); });
    // The window grows past its design to show every step whole.
    const QSize text = textBoxFittingTheSteps(txtHelp);
    layOut(std::max(kHelpWidth, text.width() + kBesideText),
           std::max(kHelpHeight, text.height() + kAboveText + kBelowText));
}

void TestHelpWindow::layOut(int width, int height)
{
    setFixedSize(twips(width), twips(height));
    PlaceTwips(Frame1, 60, 0, width - 120, height - 60);
    const int textHeight = height - kAboveText - kBelowText;
    PlaceTwips(txtHelp, 90, kAboveText, width - kBesideText, textHeight);
    PlaceTwips(cmdFermer, (width - 120 - kButtonWidth) / 2, kAboveText + textHeight + 90, kButtonWidth,
               kButtonHeight);
}

void TestHelpWindow::Form_Load()
{
    // Within the main window's work area: a smaller one lets the text box
    // scroll rather than the window spill past it.
    QMdiArea* area = isMdiChild() ? subWindow()->mdiArea() : nullptr;
    if (!area || !area->isVisible())
        return;
    const QSize room = area->viewport()->size();
    const QSize frame = (subWindow()->size() - size()).expandedTo(QSize(0, 0));
    const int width = toTwips(room.width() - frame.width());
    const int height = toTwips(room.height() - frame.height());
    if (width >= toTwips(this->width()) && height >= toTwips(this->height()))
        return;
    layOut(std::min(width, toTwips(this->width())), std::min(height, toTwips(this->height())));
    subWindow()->resize(size() + frame);
}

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
