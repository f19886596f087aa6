// Tab 0 of the learning window: the level choice, the number buttons, the
// stars, the walks of levels 0 and 1, and the spoken operations of levels 2
// to 5 with scripted draws.
#include "learning/learning_support.h"
#include "learning/learning_pictures.h"
#include "learning/numeration_page.h"
#include "learning/french_number_words.h"
#include "support/clipped_text.h"
#include "core/vb.h"
#include "platform/clock.h"
#include "platform/twips.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

using namespace calvorin::test;

namespace {

// Tests the numeration tab of the learning window: picking a level, the number buttons and star
// counts of levels 0 and 1, the step-by-step walks, the hand animation, closing the window during
// a pause or a sound, and the spoken operations of levels 2 to 5. Helpers reach the page through
// the single learning window instance and drive it by direct handler calls or real clicks, then
// read back visibility, text, pressed state and geometry. ScriptedDraws replaces the window's
// operand draw with queued answers, and the two media hosts stand in for the sound player for as
// long as they live. Each test starts from the state that init() rebuilds.
const QString kEndMessage = QStringLiteral(
    "Placez maintenant le pointeur de la souris sur chaque image à droite et cliquez dessus.");

// Fetched anew on every call rather than kept, so helpers always read whichever window instance()
// returns at that moment.
NumerationPage& page()
{
    return LearningWindow::instance().numeration();
}

void chooseLevel(int level)
{
    // A real mouse click on option 0 to 5, so the level is chosen through the same signal path a
    // pupil's click takes.
    QTest::mouseClick(page().opLevel[size_t(level)], Qt::LeftButton);
}

void press(int k, int times = 1)
{
    // k 0 is Next and k 1 is Previous, as the walks use them; the click handler is called
    // directly, so the button's enabled state is not consulted before it runs.
    for (int i = 0; i < times; ++i)
        page().cmdNextPrev_Click(k);
}

// The number buttons visible (their own flag), in order.
QList<int> visibleNumberButtons()
{
    // Buttons are numbered from 1 and button i stands for the number i - 1, so 1 to 101 cover 0 to
    // 100; isVisible() here is the action's own flag.
    QList<int> shown;
    PictureToolbar* toolbar = page().ToolbarLevel12;
    for (int i = 1; i <= toolbar->count(); ++i)
        if (toolbar->button(i)->isVisible())
            shown << i;
    return shown;
}

QList<int> pressedButtons(PictureToolbar* toolbar)
{
    QList<int> pressed;
    // Same 1-based numbering; a button counts once its checkable action is checked.
    for (int i = 1; i <= toolbar->count(); ++i)
        if (toolbar->button(i)->isChecked())
            pressed << i;
    return pressed;
}

int visibleSmallStars()
{
    // The ten small stars for 1 to 9 are counted by their own hidden flag, so the count does not
    // depend on the page being on screen.
    int count = 0;
    for (QLabel* star : page().imgElement)
        count += star->isHidden() ? 0 : 1;
    return count;
}

// The frame's stars that exist and show.
int frameStarsShown()
{
    // imgStar holds only the stars built for the last number; hidden flags are per label, so stars
    // inside a hidden frame still count, which is why "9 after 100" expects 100.
    int count = 0;
    for (QLabel* star : page().imgStar)
        count += star->isHidden() ? 0 : 1;
    return count;
}

QList<int> range(int first, int last)
{
    // Both ends included: range(1, 10) gives the ten values 1 to 10, and an empty list when first
    // > last.
    QList<int> values;
    for (int i = first; i <= last; ++i)
        values << i;
    return values;
}

// Draws scripted texts, noting what each draw was asked.
struct ScriptedDraws {
    // Queued answers, one pair per draw, taken from the front; a test must queue at least as many
    // pairs as the page will draw.
    QList<QPair<QString, QString>> texts;
    QList<QPair<int, int>> asked; // digits, kind
    QStringList signs;
    void install()
    {
        // The lambda captures this, so the struct must outlive every press that draws; a failed
        // QVERIFY returns from the lambda early with both outputs left as they were.
        LearningWindow::instance().setOperandDraw([this](int digits, int kind, QString* first, QString* second,
                                                         const QString& sign) {
            asked << qMakePair(digits, kind);
            signs << sign;
            QVERIFY(!texts.isEmpty());
            const auto next = texts.takeFirst();
            *first = next.first;
            *second = next.second;
        });
    }
};

// A player that notes, at each sound, which operation buttons are pressed and
// what lblDetails shows.
class WatchingMedia : public platform::MediaHost {
public:
    // setMediaHost returns the host it replaces, kept here so the destructor puts it back; nested
    // hosts therefore have to be destroyed in reverse order of creation.
    WatchingMedia() { m_previous = platform::setMediaHost(this); }
    ~WatchingMedia() override { platform::setMediaHost(m_previous); }
    void play(const QString& path) override
    {
        // Only the base name is noted, so a file for the equals sign is heard as "Egal", whatever
        // its folder and extension.
        const QString name = QFileInfo(path).completeBaseName();
        // One entry per sound, e.g. "Plus pressed 2 shows Plus": the sound's name, the operation
        // buttons checked at that moment, and lblDetails' text.
        heard << QStringLiteral("%1 pressed %2 shows %3")
                     .arg(name, pressedText(), page().lblDetails->text());
        // Any override cursor set while the sound plays is read as the hourglass showing.
        busy << (QApplication::overrideCursor() != nullptr);
    }
    static QString pressedText()
    {
        QStringList numbers;
        for (int i : pressedButtons(page().ToolbarLevel345))
            numbers << QString::number(i);
        // No pressed button gives "none"; otherwise the numbers are joined by commas, e.g. "2" or
        // "1,5".
        return numbers.isEmpty() ? QStringLiteral("none") : numbers.join(QLatin1Char(','));
    }
    QStringList heard;
    QList<bool> busy; // the hourglass showed while the sound played

private:
    platform::MediaHost* m_previous = nullptr;
};

// A player during whose first sound the learning window is closed.
class ClosingMedia : public platform::MediaHost {
public:
    ClosingMedia() { m_previous = platform::setMediaHost(this); }
    ~ClosingMedia() override { platform::setMediaHost(m_previous); }
    void play(const QString& path) override
    {
        heard << QFileInfo(path).completeBaseName();
        // The window is unloaded inside the first sound, so whatever the page does after asking
        // for that sound runs with the window gone; heard then shows how far the page went.
        LearningWindow::unload();
    }
    QStringList heard;

private:
    platform::MediaHost* m_previous = nullptr;
};

} // namespace

// Qt Test runs the private slots in the order written, each _data slot feeding the rows of the
// test of the same name.
class tst_NumerationPage : public QObject {
    Q_OBJECT
private slots:
    // Called before every test function and every data row, so no row inherits a level, a timer or
    // a star frame from the one before.
    void init() { freshProgram(); }

    // Checks the designed layout, given in twips and converted through twips(), and the states
    // before any level is chosen: nothing checked, both step buttons disabled, hand and star frame
    // hidden.
    void designedControls()
    {
        NumerationPage& p = page();
        QCOMPARE(control<QLabel>(p, "Label3(0)")->text(), QStringLiteral(" 1. Sélectionnez un niveau :"));
        QCOMPARE(control<QLabel>(p, "Label3(1)")->text(), QStringLiteral(" 2. Cliquez sur l'un des boutons :"));
        QCOMPARE(control<QLabel>(p, "Label3(0)")->pos(), QPoint(twips(15), twips(360)));
        QCOMPARE(control<QLabel>(p, "Label3(1)")->pos(), QPoint(twips(15), twips(2805)));
        QCOMPARE(control<QLabel>(p, "lblStars")->text(), QStringLiteral("Examinez le nombre des étoiles :"));
        QCOMPARE(control<QLabel>(p, "lblStars")->pos(), QPoint(twips(90), twips(5955)));
        QCOMPARE(control<QLabel>(p, "lblLevelDescription")->geometry(),
                 QRect(twips(3510), twips(45), twips(7755), twips(240)));
        QCOMPARE(control<QScrollBar>(p, "VScrollToolBar")->geometry(),
                 QRect(twips(8970), twips(360), twips(240), twips(6800)));
        QCOMPARE(control<QLabel>(p, "imgHand")->geometry(), QRect(twips(1170), twips(3015), twips(720), twips(720)));
        QCOMPARE(control<QLabel>(p, "lblNextMessage")->geometry(),
                 QRect(twips(120), twips(3555), twips(3210), twips(600)));
        QCOMPARE(control<QFrame>(p, "shpRec")->geometry(), QRect(0, twips(360), twips(3435), twips(3840)));
        QCOMPARE(control<QWidget>(p, "picLevel12")->size(), QSize(twips(5385), twips(6300)));
        // The tops step by 330 twips, the height of each option, so the six level options are
        // stacked with no gap.
        const int tops[] = {675, 1005, 1335, 1665, 1995, 2325};
        for (int i = 0; i < 6; ++i) {
            auto* option = control<QToolButton>(p, QStringLiteral("opLevel(%1)").arg(i));
            QCOMPARE(option->geometry(), QRect(twips(45), twips(tops[i]), twips(3315), twips(330)));
            QVERIFY(!option->isChecked());
        }
        QCOMPARE(control<QPushButton>(p, "cmdNextPrev(1)")->geometry(),
                 QRect(twips(45), twips(3060), twips(525), twips(465)));
        QCOMPARE(control<QPushButton>(p, "cmdNextPrev(0)")->geometry(),
                 QRect(twips(570), twips(3060), twips(525), twips(465)));
        QVERIFY(!p.cmdNextPrev[0]->isEnabled());
        QVERIFY(!p.cmdNextPrev[1]->isEnabled());
        QVERIFY(control<QLabel>(p, "imgHand")->isHidden());
        QCOMPARE(control<QLabel>(p, "lblDetails")->geometry(),
                 QRect(twips(90), twips(4590), twips(3300), twips(1320)));
        QCOMPARE(control<QLabel>(p, "imgElement(7)")->geometry(),
                 QRect(twips(1440), twips(6705), twips(405), twips(435)));
        QCOMPARE(control<QFrame>(p, "frmStars")->geometry(),
                 QRect(twips(9270), twips(280), twips(1995), twips(6900)));
        QVERIFY(p.frmStars->isHidden());
        // The scroll bar maximum is compared with 12, the same value levelOneWalk scrolls to when
        // it brings the last row of buttons into view.
        QCOMPARE(control<QScrollBar>(p, "VScrollToolBar")->maximum(), 12);
        // 101 buttons for the numbers 0 to 100; button k carries picture k, e.g. button 58 with
        // NumberPicture(58).
        QCOMPARE(p.ToolbarLevel12->count(), 101);
        QCOMPARE(control<QAction>(p, "ToolbarLevel12(58)")->icon().pixmap(QSize(64, 64)).toImage(),
                 NumberPicture(58).toImage());
        QVERIFY(control<QAction>(p, "ToolbarLevel12(58)")->isCheckable());
        // The operation toolbar stays empty until a level 2 to 5 step draws an operation.
        QCOMPARE(p.ToolbarLevel345->count(), 0);
    }

    void levelChoice_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("numbers");
        // Levels 0 and 1 use the number toolbar (numbers true); levels 2 to 5 use the operation
        // toolbar.
        QTest::newRow("0") << 0 << "Activité : Énumération de 0 à 9 avec son" << true;
        QTest::newRow("1") << 1 << "Activité : Énumération de 10 à 100 avec son" << true;
        QTest::newRow("2") << 2 << "Activité : Addition des nombres compris entre 0 et 9 avec son" << false;
        QTest::newRow("3") << 3 << "Activité : Addition des nombres compris entre 0 et 100 avec son" << false;
        QTest::newRow("4") << 4 << "Activité : Multiplication des nombres compris entre 0 et 9 avec son" << false;
        QTest::newRow("5") << 5 << "Activité : Multiplication des nombres compris entre 0 et 100 avec son"
                           << false;
    }
    void levelChoice()
    {
        QFETCH(int, level);
        QFETCH(bool, numbers);
        LearningSounds sounds;
        NumerationPage& p = page();
        // Something to clear first: the end of level 0 with its hand running.
        chooseLevel(0);
        press(0, 11);
        QVERIFY(LearningWindow::instance().Timer1->isEnabled());
        p.ToolbarLevel12_ButtonClick(51);
        QVERIFY(!p.frmStars->isHidden());

        chooseLevel(level);
        QTEST(p.lblLevelDescription->text(), "title");
        QCOMPARE(p.CurrentStep, qint16(0));
        QVERIFY(p.cmdNextPrev[0]->isEnabled());
        QVERIFY(!p.cmdNextPrev[1]->isEnabled());
        QVERIFY(!LearningWindow::instance().Timer1->isEnabled());
        QVERIFY(p.imgHand->isHidden());
        QVERIFY(p.frmStars->isHidden());
        QCOMPARE(visibleSmallStars(), 0);
        QVERIFY(p.lblStars->isHidden());
        QCOMPARE(p.lblDetails->text(), QString());
        QCOMPARE(p.lblNextMessage->text(), QString());
        QVERIFY(visibleNumberButtons().isEmpty());
        QVERIFY(pressedButtons(p.ToolbarLevel12).isEmpty());
        // beside lies 10 twips right of shpRec (x 0, width 3435); outside parks the unused picture
        // box far off screen; top is below lblLevelDescription (top 45, height 240) plus 80.
        const int beside = twips(3435 + 10);
        const int outside = twips(-20000);
        const int top = twips(45 + 240 + 80);
        QCOMPARE(p.picLevel12->isHidden(), !numbers);
        QCOMPARE(p.picLevel345->isHidden(), numbers);
        QCOMPARE(p.picLevel12->pos(), QPoint(numbers ? beside : outside, top));
        QCOMPARE(p.picLevel345->pos(), QPoint(numbers ? outside : beside, top));
        // The level's toolbar shows only after the first step.
        QVERIFY((numbers ? static_cast<QWidget*>(p.ToolbarLevel12) : p.ToolbarLevel345)->isHidden());
        if (numbers) {
            QCOMPARE(p.VScrollToolBar->value(), 0);
            QCOMPARE(p.ToolbarLevel12->y(), 0);
        }
        // Level 0 has only ten buttons, two rows of five, so its scroll bar stays hidden.
        if (level == 0)
            QVERIFY(p.VScrollToolBar->isHidden());
    }

    void numberButtonClick_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("sound");
        QTest::addColumn<bool>("frame");
        QTest::addColumn<int>("small");
        QTest::addColumn<int>("inFrame");
        // button is number + 1; the sound file is named after the number; the star frame takes
        // over from 10 upward while 0 to 9 use the small stars.
        QTest::newRow("0") << 1 << "Zéro" << "0" << false << 0 << 0;
        QTest::newRow("9") << 10 << "Neuf" << "9" << false << 9 << 0;
        QTest::newRow("10") << 11 << "Dix" << "10" << true << 0 << 10;
        QTest::newRow("21") << 22 << "Vingt et Un" << "21" << true << 0 << 21;
        QTest::newRow("100") << 101 << "Cent" << "100" << true << 0 << 100;
    }
    void numberButtonClick()
    {
        QFETCH(int, button);
        LearningSounds sounds;
        NumerationPage& p = page();
        chooseLevel(1);
        // 92 Nexts walk level 1 to its end (91 numbers from 10 to 100, then the end), where every
        // button 11 to 101 shows; Zero to Nine are triggered through their actions even so.
        press(0, 92);
        media().played.clear();
        p.ToolbarLevel12->button(button)->trigger();
        QCOMPARE(pressedButtons(p.ToolbarLevel12), QList<int>{button});
        QVERIFY(!p.lblDetails->isHidden());
        QTEST(p.lblDetails->text(), "word");
        QFETCH(QString, sound);
        QCOMPARE(playedSounds(), QStringList{sound});
        QTEST(!p.frmStars->isHidden(), "frame");
        QTEST(visibleSmallStars(), "small");
        QTEST(frameStarsShown(), "inFrame");
    }

    void updateImages_data()
    {
        QTest::addColumn<QList<int>>("calls");
        QTest::addColumn<bool>("frameShown");
        QTest::addColumn<int>("inFrame");
        QTest::addColumn<int>("small");
        QTest::addColumn<bool>("heading");
        // Rows give successive UpdateImages arguments: -1 and 0 clear everything, 1 to 9 show
        // small stars, 10 to 100 build frame stars, and 101 keeps the frame open but empty, or
        // leaves it hidden if it was.
        QTest::newRow("-1 clears") << QList<int>{5, -1} << false << 0 << 0 << false;
        QTest::newRow("0 clears") << QList<int>{9, 0} << false << 0 << 0 << false;
        QTest::newRow("9: nine small stars") << QList<int>{9} << false << 0 << 9 << true;
        QTest::newRow("10 after 9: the small stars stay") << QList<int>{9, 10} << true << 10 << 9 << true;
        QTest::newRow("100: twenty rows") << QList<int>{100} << true << 100 << 0 << false;
        QTest::newRow("101 after 100: frame kept, empty") << QList<int>{100, 101} << true << 0 << 0 << false;
        QTest::newRow("101 with the frame hidden stays hidden") << QList<int>{3, 101} << false << 0 << 3 << true;
        QTest::newRow("10 after 100: the surplus goes") << QList<int>{100, 10} << true << 10 << 0 << false;
        QTest::newRow("9 after 100 hides the frame") << QList<int>{100, 9} << false << 100 << 9 << true;
    }
    void updateImages()
    {
        QFETCH(QList<int>, calls);
        QFETCH(int, inFrame);
        NumerationPage& p = page();
        for (int n : calls)
            p.UpdateImages(n);
        QTEST(!p.frmStars->isHidden(), "frameShown");
        QTEST(visibleSmallStars(), "small");
        QTEST(!p.lblStars->isHidden(), "heading");
        QCOMPARE(frameStarsShown(), inFrame);
        const int last = calls.last();
        if (last >= 10) {
            // Only the stars of the last number exist: no star of the one before remains.
            QCOMPARE(int(p.imgStar.size()), last <= 100 ? last : 1);
            QCOMPARE(p.frmStars->findChildren<QLabel*>().size(), int(p.imgStar.size()));
        }
        // The small stars fill the first row from the left, then the second.
        for (int i = 0; i < 10; ++i)
            QCOMPARE(p.imgElement[size_t(i)]->isHidden(), i >= visibleSmallStars());
    }

    void starsInRowsOfFive_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        // left = 405 + (index % 5) * 240 and top = 135 + (index / 5) * 285 twips; for index 99,
        // 405 + 4 * 240 = 1365 and 135 + 19 * 285 = 5550.
        QTest::newRow("first") << 0 << 405 << 135;
        QTest::newRow("second") << 1 << 645 << 135;
        QTest::newRow("fifth") << 4 << 1365 << 135;
        QTest::newRow("sixth starts row 2") << 5 << 405 << 420;
        QTest::newRow("last of 100") << 99 << 1365 << 135 + 19 * 285;
    }
    void starsInRowsOfFive()
    {
        QFETCH(int, index);
        QFETCH(int, left);
        QFETCH(int, top);
        NumerationPage& p = page();
        p.UpdateImages(100);
        // Each star is a named child of frmStars, imgStar(i) from 0, with a loaded picture.
        QLabel* star = control<QLabel>(p.frmStars, QStringLiteral("imgStar(%1)").arg(index));
        QCOMPARE(star->geometry(), QRect(twips(left), twips(top), twips(240), twips(285)));
        QVERIFY(!star->pixmap().isNull());
    }

    void levelZeroWalk_data()
    {
        QTest::addColumn<int>("nexts");
        QTest::addColumn<int>("previous");
        QTest::addColumn<QList<int>>("buttons");
        QTest::addColumn<QString>("details");
        QTest::addColumn<QStringList>("sounds");
        QTest::addColumn<int>("small");
        QTest::addColumn<bool>("nextEnabled");
        QTest::addColumn<bool>("previousEnabled");
        QTest::addColumn<bool>("atEnd");
        QTest::addColumn<int>("focused"); // the step button that keeps or takes the focus
        // Each row gives Nexts, then Previouses, the visible buttons expected (1-based),
        // lblDetails' text, every sound since the level was chosen, the small star count, the step
        // buttons' enabled states, whether the end was reached, and the focused step button.
        QTest::newRow("first Next: 0") << 1 << 0 << QList<int>{1} << "Zéro" << QStringList{"0"} << 0 << true
                                       << false << false << 0;
        QTest::newRow("second Next: 1") << 2 << 0 << QList<int>{2} << "Un" << QStringList{"0", "1"} << 1 << true
                                        << true << false << 0;
        QTest::newRow("tenth Next: 9") << 10 << 0 << QList<int>{10} << "Neuf"
                                       << QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"} << 9
                                       << true << true << false << 0;
        // The eleventh Next is the end: all ten buttons show, no word, Next disabled, and the
        // focus moves to Previous.
        QTest::newRow("eleventh Next: the end") << 11 << 0 << range(1, 10) << ""
                                                << QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}
                                                << 9 << false << true << true << 1;
        // Previous from the end shows 9 again and says it a second time, so eleven sounds in all.
        QTest::newRow("Previous at the end: 9 again") << 11 << 1 << QList<int>{10} << "Neuf"
                                                      << QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8",
                                                                     "9", "9"}
                                                      << 9 << true << true << false << 1;
    }
    void levelZeroWalk()
    {
        QFETCH(int, nexts);
        QFETCH(int, previous);
        QFETCH(QList<int>, buttons);
        QFETCH(bool, atEnd);
        QFETCH(int, focused);
        LearningSounds sounds;
        NumerationPage& p = page();
        chooseLevel(0);
        // Choosing a level puts the focus on Next.
        QCOMPARE(p.window()->focusWidget(), p.cmdNextPrev[0]);
        media().played.clear();
        press(0, nexts);
        press(1, previous);
        QCOMPARE(p.window()->focusWidget(), p.cmdNextPrev[size_t(focused)]);
        QCOMPARE(visibleNumberButtons(), buttons);
        // The walk shows the buttons without checking any; only a click on a button checks it.
        QVERIFY(pressedButtons(p.ToolbarLevel12).isEmpty());
        QVERIFY(!p.ToolbarLevel12->isHidden());
        QTEST(p.lblDetails->text(), "details");
        QTEST(playedSounds(), "sounds");
        QTEST(visibleSmallStars(), "small");
        QVERIFY(p.frmStars->isHidden());
        QTEST(p.cmdNextPrev[0]->isEnabled(), "nextEnabled");
        QTEST(p.cmdNextPrev[1]->isEnabled(), "previousEnabled");
        QVERIFY(!p.cmdNextPrev[0]->isHidden());
        QVERIFY(!p.cmdNextPrev[1]->isHidden());
        QVERIFY(p.VScrollToolBar->isHidden());
        QCOMPARE(!p.lblNextMessage->isHidden(), atEnd);
        if (atEnd)
            QCOMPARE(p.lblNextMessage->text(), kEndMessage);
        // Timer1, which moves the hand, runs only at the end of the walk.
        QCOMPARE(LearningWindow::instance().Timer1->isEnabled(), atEnd);
        if (!atEnd)
            QVERIFY(p.imgHand->isHidden());
        // The buttons show five to a row from the top left of the toolbar.
        const QList<int> shown = visibleNumberButtons();
        // Position k (0-based among the visible buttons) sits in column k % 5 and row k / 5: k = 7
        // is column 2, row 1.
        for (int k = 0; k < shown.size(); ++k)
            QCOMPARE(p.ToolbarLevel12->buttonWidget(shown[k])->pos(),
                     QPoint((k % 5) * PictureToolbar::buttonSize().width(),
                            (k / 5) * PictureToolbar::buttonSize().height()));
    }

    // The pupil walks levels 0 and 1 with "Next" and reads each number's
    // word under its picture, then clicks every picture: the 101 words are
    // those of French grammar, shown whole, and each is said by its number.
    void everyNumberWordAsThePupilReadsIt()
    {
        LearningSounds sounds;
        NumerationPage& p = page();
        // The list is indexed by number, 0 to 100, so it is compared whole with the 101 words
        // walked.
        const QStringList grammar = FrenchNumberWords();
        QStringList walked;
        chooseLevel(0);
        for (int n = 0; n <= 9; ++n) {
            // Ten Nexts at level 0 give 0 to 9, then 91 at level 1 give 10 to 100, so walked lines
            // up index for index with grammar.
            QTest::mouseClick(p.cmdNextPrev[0], Qt::LeftButton);
            walked << p.lblDetails->text();
        }
        chooseLevel(1);
        for (int n = 10; n <= 100; ++n) {
            QTest::mouseClick(p.cmdNextPrev[0], Qt::LeftButton);
            walked << p.lblDetails->text();
            // After each word, no label in the window may show its text cut off; the message lists
            // the clipped ones.
            QVERIFY2(findClippedText(p.window()).isEmpty(), qPrintable(describe(findClippedText(p.window()))));
        }
        QCOMPARE(walked, grammar);
        QTest::mouseClick(p.cmdNextPrev[0], Qt::LeftButton); // the end: every picture of level 1 shows
        for (int n = 10; n <= 100; ++n) {
            media().played.clear();
            // Number n sits on button n + 1; a real click must show the word for n and play only
            // the sound named n.
            QTest::mouseClick(p.ToolbarLevel12->buttonWidget(n + 1), Qt::LeftButton);
            QCOMPARE(p.lblDetails->text(), grammar.at(n));
            QCOMPARE(playedSounds(), QStringList{QString::number(n)});
        }
    }

    void levelOneWalk()
    {
        LearningSounds sounds;
        NumerationPage& p = page();
        LearningWindow& w = LearningWindow::instance();
        chooseLevel(1);
        press(0);
        // The first Next shows only button 11 (number 10), at the toolbar's top left since it is
        // the first visible.
        QCOMPARE(visibleNumberButtons(), QList<int>{11});
        QCOMPARE(p.ToolbarLevel12->buttonWidget(11)->pos(), QPoint(0, 0));
        QCOMPARE(p.lblDetails->text(), QStringLiteral("Dix"));
        QCOMPARE(playedSounds(), QStringList{"10"});
        QCOMPARE(frameStarsShown(), 10);
        QVERIFY(!p.frmStars->isHidden());
        QVERIFY(p.VScrollToolBar->isHidden());
        QVERIFY(!p.cmdNextPrev[1]->isEnabled());

        // 10 + 90 = 100, the last number; Next is still enabled because the end step remains.
        press(0, 90); // the 91st: 100
        QCOMPARE(visibleNumberButtons(), QList<int>{101});
        QCOMPARE(p.lblDetails->text(), QStringLiteral("Cent"));
        QCOMPARE(frameStarsShown(), 100);
        QVERIFY(p.cmdNextPrev[0]->isEnabled());

        press(0); // the 92nd: the end
        QCOMPARE(visibleNumberButtons(), range(11, 101));
        QVERIFY(!p.VScrollToolBar->isHidden());
        QCOMPARE(p.VScrollToolBar->value(), 0);
        QCOMPARE(p.lblNextMessage->text(), kEndMessage);
        QCOMPARE(p.lblDetails->text(), QString());
        QVERIFY(w.Timer1->isEnabled());
        QVERIFY(!p.frmStars->isHidden());
        QCOMPARE(frameStarsShown(), 0); // the frame without star
        QVERIFY(!p.cmdNextPrev[0]->isEnabled());
        // 91 sounds for 10 to 100; the end step says nothing.
        QCOMPARE(playedSounds().size(), 92 - 1);

        // Scrolled to 12, the last row (button 101, number 100) comes into view.
        p.VScrollToolBar->setValue(12);
        // Each scroll step moves the toolbar up by one row of 1050 + 105 twips, so at 12 its top
        // is 12 rows above the picture box.
        QCOMPARE(p.ToolbarLevel12->y(), twips(-12 * (1050 + 105)));
        const QRect last = p.ToolbarLevel12->buttonWidget(101)->geometry().translated(p.ToolbarLevel12->pos());
        QVERIFY(p.picLevel12->rect().contains(last));
        QVERIFY(!p.picLevel12->rect().intersects(
            p.ToolbarLevel12->buttonWidget(11)->geometry().translated(p.ToolbarLevel12->pos())));
        p.VScrollToolBar->setValue(0);
        QCOMPARE(p.ToolbarLevel12->y(), 0);

        // Previous from the end returns to 100, the toolbar at its top.
        p.VScrollToolBar->setValue(5);
        // Previous from the end while scrolled to 5 brings back 100 and puts the toolbar back at
        // its top.
        press(1);
        QCOMPARE(visibleNumberButtons(), QList<int>{101});
        QCOMPARE(p.ToolbarLevel12->y(), 0);
        QVERIFY(p.VScrollToolBar->isHidden());
        QVERIFY(!w.Timer1->isEnabled());
        QVERIFY(p.lblNextMessage->isHidden());
    }

    void handTick()
    {
        NumerationPage& p = page();
        LearningWindow& w = LearningWindow::instance();
        // The test clock counts pauses and their total length; the values before the tick are kept
        // so only this tick's pause is measured.
        const int pauses = calvorin::test::clock().pauseCount();
        const double paused = calvorin::test::clock().totalPaused();
        // Ticks alternate: the first shows the hand at 1100 twips wide after a pause of 0.4 s, the
        // second hides it.
        w.Timer1->fire();
        QVERIFY(!p.imgHand->isHidden());
        QCOMPARE(p.imgHand->width(), twips(1100));
        QCOMPARE(calvorin::test::clock().pauseCount(), pauses + 1);
        QCOMPARE(calvorin::test::clock().totalPaused() - paused, 0.4);
        w.Timer1->fire();
        QVERIFY(p.imgHand->isHidden());
    }

    void closingDuringTheHandsPause()
    {
        LearningWindow& w = LearningWindow::instance();
        QPointer<QLabel> hand = page().imgHand;
        // The window closes while the hand waits.
        QTimer::singleShot(0, [] { LearningWindow::unload(); });
        w.Timer1->fire();
        QVERIFY(!LearningWindow::isLoaded());
        // The page is only scheduled for deletion, so the label still exists until deferred
        // deletes are processed.
        QVERIFY(hand); // released at the next turn of the event loop
        QCOMPARE(hand->width(), twips(550)); // nothing touched after the wait
        // Processing the deferred deletes destroys the label, and the guarded pointer becomes
        // null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!hand);
    }

    void closingWhileSpeaking_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("firstSound");
        QTest::newRow("walk of level 0") << 0 << "0";
        QTest::newRow("walk of level 1") << 1 << "10";
        QTest::newRow("spoken sum") << 2 << "5";
    }
    void closingWhileSpeaking()
    {
        QFETCH(int, level);
        LearningSounds sounds;
        ScriptedDraws scripted;
        // One pair is enough for the spoken sum of level 2; the walks of levels 0 and 1 draw
        // nothing.
        scripted.texts << qMakePair(QStringLiteral("57"), QStringLiteral("8"));
        scripted.install();
        chooseLevel(level);
        QPointer<QPushButton> next = page().cmdNextPrev[0];
        QPointer<QLabel> details = page().lblDetails;
        ClosingMedia closing;
        // ClosingMedia unloads the window on the first sound, so every later step of this press
        // must stop without saying or showing more.
        page().cmdNextPrev_Click(0);
        QVERIFY(!LearningWindow::isLoaded());
        // Nothing more is said or shown once the window is gone.
        QTEST(closing.heard.join(QLatin1Char(' ')), "firstSound");
        QVERIFY(next && next->isHidden());
        QVERIFY(details);
        // At level 2 the draw "57" and "8" becomes 5 + 8, so its first element, 5, is the last
        // text set before the window closed.
        if (level == 2)
            QCOMPARE(details->text(), QStringLiteral("5")); // the sum stopped at its first element
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!next);
    }

    void operations_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QStringList>("draws"); // "first second" per draw
        QTest::addColumn<int>("digits");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QList<int>>("pictures");
        // Pictures follow the numbers as number + 1 (5 gives 6, 100 gives 101), with 102 for Plus,
        // 103 for Fois and 104 for Egal.
        QTest::newRow("level 2: 57 and 8 give 5 + 8") << 2 << QStringList{"57 8"} << 2
                                                      << QStringList{"5", "Plus", "8", "Egal", "13"}
                                                      << QList<int>{6, 102, 9, 104, 14};
        // 57 + 64 = 121 goes over 100, so a second draw is asked; 36 + 64 = 100 is kept.
        QTest::newRow("level 3: 57 + 64 drawn again, 100 kept")
            << 3 << QStringList{"57 64", "36 64"} << 3 << QStringList{"36", "Plus", "64", "Egal", "100"}
            << QList<int>{37, 102, 65, 104, 101};
        QTest::newRow("level 4: 9 x 9") << 4 << QStringList{"9 97"} << 2
                                        << QStringList{"9", "Fois", "9", "Egal", "81"}
                                        << QList<int>{10, 103, 10, 104, 82};
        // 11 x 10 = 110 goes over 100 and is drawn again; 25 x 4 = 100 is kept.
        QTest::newRow("level 5: 11 x 10 drawn again, 25 x 4 kept")
            << 5 << QStringList{"11 10", "25 4"} << 3 << QStringList{"25", "Fois", "4", "Egal", "100"}
            << QList<int>{26, 103, 5, 104, 101};
        QTest::newRow("level 5: 0 x 0") << 5 << QStringList{"0 0"} << 3
                                        << QStringList{"0", "Fois", "0", "Egal", "0"}
                                        << QList<int>{1, 103, 1, 104, 1};
    }
    void operations()
    {
        QFETCH(int, level);
        QFETCH(QStringList, draws);
        QFETCH(int, digits);
        QFETCH(QStringList, tags);
        QFETCH(QList<int>, pictures);
        LearningSounds sounds;
        ScriptedDraws scripted;
        for (const QString& d : draws)
            scripted.texts << qMakePair(d.section(QLatin1Char(' '), 0, 0), d.section(QLatin1Char(' '), 1, 1));
        scripted.install();
        NumerationPage& p = page();
        chooseLevel(level);
        // Installed after the level choice, so only the sounds of the press are watched.
        WatchingMedia watch;
        press(0);
        QVERIFY(scripted.texts.isEmpty());
        QCOMPARE(scripted.asked.size(), draws.size());
        // Every draw is asked with kind 2 and with 2 digits at levels 2 and 4 or 3 digits at
        // levels 3 and 5, as the rows give; the sign passed is always empty.
        for (const auto& asked : scripted.asked)
            QCOMPARE(asked, qMakePair(digits, 2));
        for (const QString& sign : scripted.signs)
            QVERIFY(sign.isEmpty());
        QVERIFY(!p.picLevel345->isHidden());
        QVERIFY(p.picLevel12->isHidden());
        QVERIFY(!p.ToolbarLevel345->isHidden());
        QCOMPARE(p.ToolbarLevel345->y(), 0);
        QCOMPARE(p.ToolbarLevel345->count(), 5);
        // Number buttons have no Key; the sign button's Key is its tag (Plus or Fois); the equals
        // button's Key is the accented word shown while its Tag stays "Egal".
        const QStringList keys{QString(), tags[1], QString(), QStringLiteral("Égal"), QString()};
        for (int i = 1; i <= 5; ++i) {
            QAction* b = p.ToolbarLevel345->button(i);
            QCOMPARE(b->objectName(), QStringLiteral("ToolbarLevel345(%1)").arg(i));
            QCOMPARE(b->property("Tag").toString(), tags[i - 1]);
            QCOMPARE(b->property("Key").toString(), keys[i - 1]);
            QCOMPARE(b->text(), QString());
            QVERIFY(b->isCheckable());
            QCOMPARE(b->icon().pixmap(QSize(64, 64)).toImage(), NumberPicture(pictures[i - 1]).toImage());
            // One row of five.
            QCOMPARE(p.ToolbarLevel345->buttonWidget(i)->pos(),
                     QPoint((i - 1) * PictureToolbar::buttonSize().width(), 0));
        }
        // Element 1 is said with every button released, 2 to 5 with their
        // own button pressed; the last stays pressed and the text goes.
        const QStringList heard{
            QStringLiteral("%1 pressed none shows %1").arg(tags[0]),
            QStringLiteral("%1 pressed 2 shows %1").arg(tags[1]),
            QStringLiteral("%1 pressed 3 shows %1").arg(tags[2]),
            QStringLiteral("Egal pressed 4 shows Égal"), // the sound keeps its file name
            QStringLiteral("%1 pressed 5 shows %1").arg(tags[4]),
        };
        // The first element is said before any button is pressed; each later one with only its own
        // button checked.
        QCOMPARE(watch.heard, heard);
        // Level 5 may draw long: the hourglass shows until the last element is said.
        QCOMPARE(watch.busy, QList<bool>(5, level == 5));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QCOMPARE(pressedButtons(p.ToolbarLevel345), QList<int>{5});
        QCOMPARE(p.lblDetails->text(), QString());
        QVERIFY(!p.cmdNextPrev[0]->isHidden());
        QVERIFY(p.cmdNextPrev[0]->isEnabled());
        QVERIFY(!p.cmdNextPrev[1]->isEnabled());
    }

    void nextDrawsANewOperationEachTime()
    {
        LearningSounds sounds;
        ScriptedDraws scripted;
        scripted.texts << qMakePair(QStringLiteral("3"), QStringLiteral("4"))
                       << qMakePair(QStringLiteral("7"), QStringLiteral("2"));
        scripted.install();
        NumerationPage& p = page();
        chooseLevel(2);
        press(0);
        press(0);
        QCOMPARE(p.ToolbarLevel345->count(), 5);
        // The second Next draws 7 and 2, so button 5 holds their sum, 9.
        QCOMPARE(p.ToolbarLevel345->button(5)->property("Tag").toString(), QStringLiteral("9"));
        // Only five tool buttons remain as children: the first operation's widgets are destroyed,
        // not just hidden.
        QCOMPARE(p.ToolbarLevel345->findChildren<QToolButton*>().size(), 5); // the old ones are gone
    }

    void realDrawAtLevelFive()
    {
        // Without a script the shared generator draws until the product is 100 or less.
        LearningSounds sounds;
        NumerationPage& p = page();
        chooseLevel(5);
        // Twenty real draws: each must be a product of operands of at most 99 that does not exceed
        // 100.
        for (int i = 0; i < 20; ++i) {
            press(0);
            const QStringList tags = [&] {
                QStringList t;
                for (int b = 1; b <= 5; ++b)
                    t << p.ToolbarLevel345->button(b)->property("Tag").toString();
                return t;
            }();
            QCOMPARE(tags[1], QStringLiteral("Fois"));
            QVERIFY(tags[0].toInt() <= 99 && tags[2].toInt() <= 99);
            QCOMPARE(tags[4].toInt(), tags[0].toInt() * tags[2].toInt());
            QVERIFY(tags[4].toInt() <= 100);
        }
    }

    void replayAnElement_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("sound");
        QTest::newRow("first number") << 1 << "5" << "5";
        QTest::newRow("sign") << 2 << "Plus" << "Plus";
        QTest::newRow("equals: the word accented, the sound file plain") << 4 << "Égal" << "Egal";
        QTest::newRow("result") << 5 << "13" << "13";
    }
    void replayAnElement()
    {
        QFETCH(int, button);
        LearningSounds sounds;
        ScriptedDraws scripted;
        scripted.texts << qMakePair(QStringLiteral("57"), QStringLiteral("8"));
        scripted.install();
        NumerationPage& p = page();
        chooseLevel(2);
        press(0);
        media().played.clear();
        // Hidden first, so the trigger itself has to show lblDetails again.
        p.lblDetails->hide();
        p.ToolbarLevel345->button(button)->trigger();
        QVERIFY(!p.lblDetails->isHidden());
        QTEST(p.lblDetails->text(), "shown");
        QFETCH(QString, sound);
        QCOMPARE(playedSounds(), QStringList{sound});
        QCOMPARE(pressedButtons(p.ToolbarLevel345), QList<int>{button});
    }

    void failureToDrawIsReported()
    {
        LearningSounds sounds;
        // Every draw throws a vb::Error, and the page is expected to report it instead of saying
        // anything.
        LearningWindow::instance().setOperandDraw([](int, int, QString*, QString*, const QString&) {
            throw vb::Error(vb::ErrOverflow);
        });
        NumerationPage& p = page();
        chooseLevel(3);
        ScriptedDialogs boxes;
        // The message joins a fixed line, the error's number and its description with \r
        // separators.
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("Impossible de générer l'activité courante.\rErreur n°. 6\r"
                                    "Description: Dépassement de capacité"));
        press(0);
        QVERIFY(boxes.allShown());
        // The box has no title of its own and carries the application title.
        QCOMPARE(boxes.shown().first().title, kApplicationTitle); // no title of its own
        QVERIFY(!p.cmdNextPrev[0]->isHidden());
        QVERIFY(p.cmdNextPrev[0]->isEnabled());
        // Nothing is said, Next stays usable, and the hourglass is removed after the failure.
        QVERIFY(media().played.isEmpty());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void aDrawnTextThatIsNoNumberIsReported()
    {
        ScriptedDraws scripted;
        // An empty first operand cannot be read as a number, so this draw must fail at level 5.
        scripted.texts << qMakePair(QString(), QStringLiteral("4"));
        scripted.install();
        chooseLevel(5);
        ScriptedDialogs boxes;
        // The full text is not fixed here; only its opening line is checked after the press.
        boxes.expect(MsgBox::Exclamation, QString());
        press(0);
        QVERIFY(boxes.allShown());
        QVERIFY(boxes.messages().first().startsWith(QStringLiteral("Impossible de générer l'activité courante.\r")));
        QVERIFY(!page().cmdNextPrev[0]->isHidden());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }
};

// Expands to the test program's main, which runs tst_NumerationPage.
CALVORIN_TEST_MAIN(tst_NumerationPage)
#include "tst_numeration_page.moc"
