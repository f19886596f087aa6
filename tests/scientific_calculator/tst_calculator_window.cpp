// The scientific calculator driven through its controls: the load, the modes
// with their sizes, captions, keys, menus and toolbar, the keypad and the
// keyboard, the letter keypad, the edit and digits menus, the function keys'
// switches, the memory and the statistics sub-mode.
#include "support/harness.h"

#include "core/shared_state.h"
#include "platform/twips.h"
#include "scientific_calculator/calculator_window.h"
#include "scientific_calculator/data_grid.h"
#include "scientific_calculator/open_calculator.h"
#include "scientific_calculator/series_generator_window.h"
#include "shell/main_window.h"
#include "shell/settings.h"
#include "editor/print_support.h"
#include "support/clipped_text.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeySequence>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionTitleBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolBar>

#include <limits>

namespace {

// Returns the tape list's lines from top to bottom as plain strings, so a test can compare the
// whole tape with one QCOMPARE; an empty list gives an empty QStringList.
QStringList tape(ScientificCalculatorWindow& w)
{
    QStringList lines;
    for (int i = 0; i < w.lstData->count(); ++i)
        lines << w.lstData->item(i)->text();
    return lines;
}

// Clicks the keys named by their captions ("1", "+", ",", "=", ...).
void click(ScientificCalculatorWindow& w, const QString& keys)
{
    // Keys are separated by blanks, and SkipEmptyParts drops doubled or leading blanks; an empty
    // string clicks nothing, which the "after" columns with "" rely on.
    for (const QString& k : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QPushButton* b = nullptr;
        // Only a single digit goes to Number by its value, so "7" clicks Number[7]; a caption such
        // as "12" falls through to the operator search, matches no key and fails the check below,
        // so multi-digit numbers must be written "1 2".
        if (k.size() == 1 && k.at(0).isDigit())
            b = w.Number[k.at(0).digitValue()];
        else if (k == QLatin1String(","))
            b = w.TheDecimal;
        else if (k == QLatin1String("+/-"))
            b = w.cmdPlusMoins;
        else if (k == QLatin1String("C"))
            b = w.Cancel;
        else
            for (QPushButton* op : w.Operator)
                if (op->text() == k)
                    b = op;
        // The operator loop keeps the last key whose caption matches. A failed check returns from
        // this helper only: the failure is recorded, but the calling test goes on with its next
        // lines.
        QVERIFY2(b, qPrintable(k));
        // A disabled key would take the click without effect, so the check names the key instead,
        // e.g. "," once the letter keypad has disabled the decimal key.
        QVERIFY2(b->isEnabled(), qPrintable(k));
        // A real mouse press and release through QTest, so the button emits its pressed, released
        // and clicked signals as it does for a user.
        QTest::mouseClick(b, Qt::LeftButton);
    }
}

// Lists, as strings such as "5", which of the toolbar entries 5 to 8 are checked; modes() joins
// the result with commas and compares it with its "pressed" column, so an empty list means none of
// the four is down.
QStringList pressedModeButtons(ScientificCalculatorWindow& w)
{
    QStringList pressed;
    // Entries 5 to 8 are the four mode buttons the tests name: 5 standard, 6 scientific, 7
    // alphabet, 8 graph.
    for (int i = 5; i <= 8; ++i)
        if (w.Toolbar1Buttons[i]->isChecked())
            pressed << QString::number(i);
    return pressed;
}

// Collects the texts of whichever of the five mode entries are checked, the graph menu counted
// through its menuAction; the texts keep their "&" marks, as the "&Majuscule" row of modes_data
// shows.
QStringList checkedModeEntries(ScientificCalculatorWindow& w)
{
    QStringList checked;
    for (QAction* a : {w.mnuStandard, w.mnuScientifique, w.mnuGraphique->menuAction(), w.mnuOptionsApparance[0],
                       w.mnuOptionsApparance[1]})
        if (a->isChecked())
            checked << a->text();
    return checked;
}

// Whether the frame's title bar shows the caption whole: the caption in the
// frame's font within the title's label, less the margin the style keeps.
bool captionWhole(ScientificCalculatorWindow& w)
{
    // The MDI frame drawn around the window; its title bar is what gets measured.
    QMdiSubWindow* frame = w.subWindow();
    // The option is filled as for painting the bar: state, palette and font from the frame, its
    // window flags, which decide the title buttons and so how much room the label keeps, and every
    // sub-control.
    QStyleOptionTitleBar option;
    option.initFrom(frame);
    option.titleBarFlags = frame->windowFlags();
    option.subControls = QStyle::SC_All;
    // The frame border is inset on each side, so the title bar rectangle starts inside it.
    const int border = frame->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, frame);
    // The bar spans the frame's width less a border at both ends; its height is the style's title
    // bar height for this option.
    option.rect = QRect(border, border, frame->width() - 2 * border,
                        frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, frame));
    // The label's rectangle is what the style leaves for the caption once the title buttons have
    // their place.
    const int label = frame->style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel, frame).width();
    // The caption counts as whole when its width in the frame's font is at most the label width
    // less 14: a 200-pixel label takes a caption of up to 186 pixels, equality included.
    return QFontMetrics(frame->font()).horizontalAdvance(w.Caption()) <= label - 14;
}

// What the clipped-text finder reports of one control of the window.
QString clippedIn(ScientificCalculatorWindow& w, const QString& control)
{
    // Keeps only the findings for the named control, an object name such as "lstData", "ReadOut"
    // or "lbln", and turns them into one text the callers require to be empty.
    QList<calvorin::test::ClippedText> found;
    for (const calvorin::test::ClippedText& c : calvorin::test::findClippedText(&w))
        if (c.control == control)
            found << c;
    return calvorin::test::describe(found);
}

// Looks up an action by object name among all the window's descendants, e.g. "Toolbar1(5)" or
// "mnuShape(0)"; it returns nullptr when no child has that name, and one of them when several do.
QAction* entry(ScientificCalculatorWindow& w, const QString& name)
{
    return w.findChild<QAction*>(name);
}

// Puts the text into the display by one of the ways a user pastes: the
// menu's "Co&ller", Ctrl+V, the toolbar's "Coller", the display's own menu,
// the middle button, or a drop.
void pasteBy(ScientificCalculatorWindow& w, const QString& way, const QString& text)
{
    // The text goes on the clipboard and, where the platform has one, on the selection too, so the
    // middle-click way, which pastes the selection, reads the same text as the other ways.
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->setText(text);
    if (clipboard->supportsSelection())
        clipboard->setText(text, QClipboard::Selection);
    // "Coller" is entry 2 of the edit menu, the one editMenuFollowsTheSelection shows enabled even
    // with no selection.
    if (way == QLatin1String("Coller")) {
        w.mnuEdit[2]->trigger();
    } else if (way == QLatin1String("Ctrl+V")) {
        // The key goes straight to the display, whichever widget has the focus.
        QTest::keyClick(w.ReadOut, Qt::Key_V, Qt::ControlModifier);
    } else if (way == QLatin1String("toolbar")) {
        // Toolbar entry 11 is the toolbar's "Coller", as the other call sites note.
        w.Toolbar1Buttons[11]->trigger();
    } else if (way == QLatin1String("display menu")) {
        // A false answer from the menu helper fails the test here, with the check's return ending
        // this helper.
        QVERIFY(chooseFromBoxMenu(w.ReadOut, entryOfLineBoxWord("&Paste")));
    } else if (way == QLatin1String("middle click")) {
        // Ten pixels in from the left at mid-height, so the click lands inside the display's text
        // area.
        QTest::mouseClick(w.ReadOut, Qt::MiddleButton, Qt::NoModifier, QPoint(10, w.ReadOut->height() / 2));
    } else if (way == QLatin1String("drop")) {
        // The MIME data stays on the stack for all three events, which sendEvent delivers at once,
        // before this block ends.
        QMimeData mime;
        mime.setText(text);
        // The drop is built first but sent last, after the enter and the move; its position is a
        // QPointF where the other two take QPoints.
        QDropEvent drop(QPointF(10, w.ReadOut->height() / 2.0), Qt::CopyAction, &mime, Qt::LeftButton,
                        Qt::NoModifier);
        // Dragged over the display first, then dropped.
        QDragEnterEvent enter(QPoint(10, w.ReadOut->height() / 2), Qt::CopyAction, &mime, Qt::LeftButton,
                              Qt::NoModifier);
        // Sent straight to the display, the events skip Qt's drag handling, so the acceptance
        // checks are what show the display would take a real drag.
        QApplication::sendEvent(w.ReadOut, &enter);
        QVERIFY(enter.isAccepted());
        // Two pixels to the right of the enter point, so the move is a real move within the
        // display.
        QDragMoveEvent move(QPoint(12, w.ReadOut->height() / 2), Qt::CopyAction, &mime, Qt::LeftButton,
                            Qt::NoModifier);
        QApplication::sendEvent(w.ReadOut, &move);
        QApplication::sendEvent(w.ReadOut, &drop);
        // An accepted drop means the display took the text.
        QVERIFY(drop.isAccepted());
    } else {
        // An unknown way fails with its own name as the message, so a misspelt way in a _data row
        // shows up instead of leaving the display untouched.
        QFAIL(qPrintable(way));
    }
}

} // namespace

// Each private slot is a Qt Test function; a slot ending in _data supplies the rows its namesake
// runs once each, reading them with QFETCH.
class tst_CalculatorWindow : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init before every test function and before each data row.
    void init()
    {
        // The three shared settings are set after the fresh start, so every test begins with the
        // comma as decimal separator, 14 digits after it and the calculator allowed, whatever an
        // earlier test changed.
        calvorin::test::freshProgram();
        SharedState::SeparateurDecimal = QStringLiteral(",");
        // Fourteen decimals are why results such as "4,57142857142857" and "3,88888888888888" show
        // fourteen digits after the comma.
        SharedState::NbreChiffresApVirg = 14;
        // quittingGivesTheEntryBackByTheSwitch sets its own value once the window is open.
        SharedState::Use_Calculator = true;
    }

    // Qt Test runs the slots in the order they are declared here, so insideTheMainWindowAtItsSize
    // runs second though it is defined near the end.
    void newWindowShowsTheScientificLayout();
    void insideTheMainWindowAtItsSize();
    void toolbarCountsItsSeparators();
    void loadChecksTheDigitsEntryOfTheSetting();
    void modes_data();
    void modes();
    void standardEmptiesTheDisplayAndPrintsTheHistogram();
    void cancelReloads();
    void cancelInTheAlphabetKeypadKeepsTheLayout();
    void keysComputeAndKeepTheFocusOnTheDisplay();
    void keyboardDrivesTheKeypad_data();
    void keyboardDrivesTheKeypad();
    void keyboardRefusesLettersWithABeep();
    void keyboardTypesTheSecondTextOfAJoin();
    void pastedNumberIsTheOperand();
    void pasteReadsAsTypedKeys_data();
    void pasteReadsAsTypedKeys();
    void pastedGroupedNumberComputes();
    void signedPasteIsOneNumber_data();
    void signedPasteIsOneNumber();
    void signedPasteIsOneStatisticsValue_data();
    void signedPasteIsOneStatisticsValue();
    void displayMenuPastesAsCtrlV();
    void menuShortcutsWorkInTheWindow();
    void tapeLinesFitTheList();
    void letterKeypadJoinsTexts();
    void capitalsKeySwitchesTheCase();
    void editMenuFollowsTheSelection();
    void editMenuCutsAndPastesInTheDisplay();
    void digitsMenuSetsTheDecimalsForTheRun();
    void hypLeavesTheTrigonometricKeys();
    void smallThreePressesTheCubeRoot();
    void angleUnitsFollowTheOptions();
    void memoryKeysShowTheIndicator();
    void statisticsSubMode();
    void statisticsKeysOverTheFixture();
    void removingSelectedItems();
    void removingTapeLinesKeepsTheCount();
    void modesResetTheCount();
    void theCountTellsTheValuesAfterEveryChange_data();
    void theCountTellsTheValuesAfterEveryChange();
    void textCopyGetsEveryCalculation();
    void tapeScrollsToItsEnd();
    void aboutBox();
    void quittingGivesTheEntryBackByTheSwitch_data();
    void quittingGivesTheEntryBackByTheSwitch();
    void graphMembersExist();
    void modeChangeLeavesNothingPending_data();
    void modeChangeLeavesNothingPending();
    void longResultsShowWhole_data();
    void longResultsShowWhole();
    void longTapeLinesShowWhole_data();
    void longTapeLinesShowWhole();
    void failedFunctionKeyStartsANewEntry_data();
    void failedFunctionKeyStartsANewEntry();
    void leavingStatisticsGivesBackEveryPrintEntry_data();
    void leavingStatisticsGivesBackEveryPrintEntry();
    void graphCoversTheDataPanel();
    void statisticsSwitchStartsANewCalculation_data();
    void statisticsSwitchStartsANewCalculation();
    void statisticsCountShowsWhole_data();
    void statisticsCountShowsWhole();
    void textCopyShowsEveryLineWhole();
    void tapeKeepsTheWindowFace();
    void newestTapeLineShowsWhole_data();
    void newestTapeLineShowsWhole();
    void narrowKeypadsEndTheStatistics_data();
    void narrowKeypadsEndTheStatistics();
    void statisticsKeyComesBackWithTheWholeWindow_data();
    void statisticsKeyComesBackWithTheWholeWindow();
};

// The state of a window opened and touched by no key: "0," on the display, the scientific entry
// checked, no mode button down, the letter and join keys and the statistics keys disabled,
// degrees, and an engine with nothing pending.
void tst_CalculatorWindow::newWindowShowsTheScientificLayout()
{
    ScientificCalculatorWindow& w = openCalculator();
    QCOMPARE(w.ReadOut->text(), QStringLiteral("0,"));
    QCOMPARE(w.Caption(), QStringLiteral("Calculatrice"));
    QCOMPARE(checkedModeEntries(w), QStringList{"Scientifique"});
    // "110" is the same print string the scientific row of modes_data and the end of
    // statisticsSubMode expect.
    QCOMPARE(shownPrints(w), QStringLiteral("110"));
    // The scientific menu entry is checked, yet none of the toolbar's mode buttons is down on
    // opening.
    QVERIFY(pressedModeButtons(w).isEmpty());
    for (QPushButton* b : w.lettre)
        QVERIFY(!b->isEnabled());
    // Operator[8] is the join key; its caption "&&" shows one "&" since a single "&" marks an
    // access letter.
    QVERIFY(!w.Operator[8]->isEnabled());
    QCOMPARE(w.Operator[8]->text(), QStringLiteral("&&"));
    // These keys wait for the statistics sub-mode; statisticsSubMode sees them enabled once
    // cmdStat is on.
    for (QPushButton* b : {w.cmdSum, w.cmdAvg, w.cmdVar, w.cmdEcart, w.cmdMax, w.cmdMIN, w.cmdData, w.AniPushButton2,
                           w.AniPushButton1})
        QVERIFY(!b->isEnabled());
    // "&NStat" is the switch's caption while the sub-mode is off and "&Stat" while it is on; the
    // later tests press its letter with Alt+N.
    QCOMPARE(w.cmdStat->text(), QStringLiteral("&NStat"));
    QCOMPARE(w.lbln->text(), QStringLiteral("n=0"));
    QCOMPARE(w.Left(), 0);
    QCOMPARE(w.Top(), 0);
    QCOMPARE(w.engine().AngleUnit, QStringLiteral("DEG"));
    QVERIFY(w.optAngle[0]->isChecked());
    QCOMPARE(w.engine().LastKeyKind, QStringLiteral("NONE"));
    // A single blank is the engine's "no operator waiting", the value
    // modeChangeLeavesNothingPending checks after every mode change.
    QCOMPARE(w.engine().PendingOperator, QStringLiteral(" "));
    // The letter keys' captions: a..z, "ESPACE", then the punctuation in code order.
    QCOMPARE(w.lettre[0]->text(), QStringLiteral("a"));
    QCOMPARE(w.lettre[25]->text(), QStringLiteral("z"));
    QCOMPARE(w.lettre[26]->text(), QStringLiteral("ESPACE"));
    // From index 27 on come the punctuation keys; index 32 is the "&" key, whose caption is
    // doubled like the join key's.
    QCOMPARE(w.lettre[27]->text(), QStringLiteral("!"));
    QCOMPARE(w.lettre[32]->text(), QStringLiteral("&&"));
    QCOMPARE(w.lettre[42]->text(), QStringLiteral(":"));
    QCOMPARE(w.lettre[58]->text(), QStringLiteral("~"));
    // The function names carry a trailing blank, as "ASin " shows.
    QCOMPARE(w.engine().FunctionNames.at(12), QStringLiteral("ASin "));
    QCOMPARE(w.cmdFonction[6]->text(), QStringLiteral("√"));
    QCOMPARE(w.cmdFonction[15]->text(), QStringLiteral("π"));
    QCOMPARE(w.Text1[0]->text(), QStringLiteral("3"));
    // The digit keys take no focus, so a click leaves the focus on the display, as
    // keysComputeAndKeepTheFocusOnTheDisplay checks.
    for (QPushButton* b : w.Number)
        QCOMPARE(b->focusPolicy(), Qt::NoFocus);
}

void tst_CalculatorWindow::toolbarCountsItsSeparators()
{
    ScientificCalculatorWindow& w = openCalculator();
    // Fifteen entries, of which 1 to 14 are checked below; entry 0 is tested neither for a
    // separator nor for its name.
    QCOMPARE(int(w.Toolbar1Buttons.size()), 15);
    for (int i = 1; i <= 14; ++i) {
        // Separators sit at 2, 4, 9 and 13; every entry is named "Toolbar1(i)", the name entry()
        // finds it by.
        const bool separator = i == 2 || i == 4 || i == 9 || i == 13;
        QCOMPARE(w.Toolbar1Buttons[i]->isSeparator(), separator);
        QCOMPARE(w.Toolbar1Buttons[i]->objectName(), QStringLiteral("Toolbar1(%1)").arg(i));
    }
    QCOMPARE(w.Toolbar1Buttons[14]->toolTip(), QStringLiteral("Afficher/Cacher le graphe"));
    QVERIFY(w.Toolbar1Buttons[14]->isCheckable());
    QCOMPARE(w.Toolbar1Buttons[7]->toolTip(), QStringLiteral("Calculatrice alphabétique"));
    // Button 14 shows and hides the graph picture.
    w.Toolbar1Buttons[14]->trigger();
    QVERIFY(w.picGraph->isVisible());
    w.Toolbar1Buttons[14]->trigger();
    QVERIFY(!w.picGraph->isVisible());
}

void tst_CalculatorWindow::loadChecksTheDigitsEntryOfTheSetting()
{
    // Set before the window opens, so its load reads 7; the menu entry for a count is at the count
    // less one: 7 gives mnuNChVirg[6], as 12 gives [11] and 2 gives [1] in
    // digitsMenuSetsTheDecimalsForTheRun.
    SharedState::NbreChiffresApVirg = 7;
    ScientificCalculatorWindow& w = openCalculator();
    QVERIFY(w.mnuNChVirg[6]->isChecked());
    QVERIFY(!w.mnuNChVirg[1]->isChecked());
    // Counting the checked entries shows the load leaves exactly one of them checked.
    int checked = 0;
    for (QAction* a : w.mnuNChVirg)
        checked += a->isChecked();
    QCOMPARE(checked, 1);
}

void tst_CalculatorWindow::modes_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("tallHeight"); // 1: 6615 minus the toolbar
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QString>("prints");
    QTest::addColumn<bool>("letters");
    // A tallHeight of 0 means the short height 3450; 1 means 6615 less the toolbar's height. A
    // button of -7 makes modes() trigger the small-letter menu entry, so no toolbar mode button
    // ends up down.
    QTest::newRow("standard") << 5 << 4020 << 0 << "Calculatrice [mode standard]" << "5" << "Standard" << "000" << false;
    QTest::newRow("scientific") << 6 << 9750 << 1 << "Calculatrice - [mode scientifique]" << "6" << "Scientifique"
                                << "110" << false;
    QTest::newRow("alphabet") << 7 << 4020 << 1 << "Calculatrice - [mode alphabétique]" << "7" << "&Majuscule"
                              << "000" << true;
    QTest::newRow("small letters") << -7 << 4020 << 1 << "Calculatrice - [mode alphabétique]" << "" << "m&inuscule"
                                   << "000" << true;
    // The graph button leaves the "checked" column empty, no mode entry being checked.
    QTest::newRow("graph button") << 8 << 9750 << 1 << "Calculatrice [mode scientifique et graphique]" << "8"
                                  << "" << "110" << false;
}

void tst_CalculatorWindow::modes()
{
    QFETCH(int, button);
    QFETCH(int, width);
    QFETCH(int, tallHeight);
    QFETCH(QString, caption);
    QFETCH(QString, pressed);
    QFETCH(QString, checked);
    QFETCH(QString, prints);
    QFETCH(bool, letters);
    ScientificCalculatorWindow& w = openCalculator();
    // A calculation first, so the display, tape and text copy hold something for the mode change
    // to empty.
    click(w, QStringLiteral("1 + 2 ="));
    // The graph is shown first, so the checks below see the mode change hide it and release
    // toolbar entry 14.
    w.ShowGraph(true);
    if (button == -7)
        w.mnuOptionsApparance[1]->trigger();
    else
        w.Toolbar1Buttons[button]->trigger();
    // The graph button drops its menu down, as statisticsKeyComesBackWithTheWholeWindow notes;
    // hiding it leaves the window as the other rows leave it.
    if (button == 8)
        w.mnuGraphique->hide();
    // The toolbar height is turned into twips so the window height compares in the unit Width and
    // Height use: with a 300-twip toolbar the tall height is 6315.
    const int toolbar = toTwips(w.Toolbar1->height());
    QCOMPARE(w.Width(), width);
    QCOMPARE(w.Height(), tallHeight ? 6615 - toolbar : 3450);
    QCOMPARE(w.Caption(), caption);
    // The caption shows whole in the title bar, in a title font no smaller
    // than it needs, and the scientific width keeps the area's title font.
    QVERIFY(w.isMdiChild());
    // On failure the message gives the title font's point size, the value the caption's fit
    // depends on.
    QVERIFY2(captionWhole(w), qPrintable(QString::number(w.subWindow()->font().pointSizeF())));
    QVERIFY(w.subWindow()->font().pointSizeF() >= 6.5);
    // Only the 9750-twip width must keep the MDI area's title font; the narrower modes may take a
    // smaller one, down to 6.5 points.
    if (width == 9750)
        QCOMPARE(w.subWindow()->font().pointSizeF(), w.subWindow()->parentWidget()->font().pointSizeF());
    // The keypad keeps its parent's font, the application's, whatever the title bar's font
    // becomes.
    QCOMPARE(w.Number[0]->font(), w.Number[0]->parentWidget()->font());
    QCOMPARE(w.Number[0]->font().pointSizeF(), QApplication::font().pointSizeF());
    QCOMPARE(pressedModeButtons(w).join(QLatin1Char(',')), pressed);
    // The graph button leaves no mode entry checked.
    QCOMPARE(checkedModeEntries(w), checked.isEmpty() ? QStringList() : QStringList{checked});
    QCOMPARE(shownPrints(w), prints);
    // Every mode change empties the display rather than putting back "0,".
    QVERIFY(w.ReadOut->text().isEmpty());
    QCOMPARE(w.lstData->count(), 0);
    QVERIFY(w.txtDisplay->toPlainText().isEmpty());
    QVERIFY(!w.picGraph->isVisible());
    QVERIFY(!w.Toolbar1Buttons[14]->isChecked());
    QVERIFY(!w.AniPushButton1->isEnabled());
    // The letter keypad enables the 26 letters and the join key and disables the "+", decimal,
    // percent and sign keys; Operator[4] stays enabled in every mode, being the "=" the letter
    // keypad joins with.
    for (int i = 0; i < 26; ++i)
        QCOMPARE(w.lettre[i]->isEnabled(), letters);
    QCOMPARE(w.Operator[8]->isEnabled(), letters);
    QCOMPARE(w.Operator[0]->isEnabled(), !letters);
    QCOMPARE(w.Operator[4]->isEnabled(), true);
    QCOMPARE(w.TheDecimal->isEnabled(), !letters);
    QCOMPARE(w.Percent->isEnabled(), !letters);
    QCOMPARE(w.cmdPlusMoins->isEnabled(), !letters);
    QCOMPARE(w.engine().AlphabetMode, letters);
    QCOMPARE(w.engine().LastKeyKind, letters ? QStringLiteral("LETTER") : QStringLiteral("NONE"));
    if (letters)
        QCOMPARE(w.lettre[0]->text(), button == -7 ? QStringLiteral("a") : QStringLiteral("A"));
}

void tst_CalculatorWindow::standardEmptiesTheDisplayAndPrintsTheHistogram()
{
    ScientificCalculatorWindow& w = openCalculator();
    w.mnuStandard->trigger();
    QCOMPARE(w.Width(), 4020);
    QCOMPARE(w.Height(), 3450);
    QCOMPARE(pressedModeButtons(w), QStringList{"5"});
    // The keypad's last row stays inside the window.
    QWidget* panel = w.ReadOut->parentWidget();
    QVERIFY(w.Number[0]->geometry().bottom() < panel->height());
    QVERIFY(w.Operator[0]->geometry().right() < panel->width());
    QVERIFY(w.cmdMemory[0]->geometry().right() < panel->width());
    // The alphabet keypad's last row inside the taller window.
    w.mnuOptionsApparance[0]->trigger();
    QVERIFY(w.lettre[26]->geometry().bottom() < panel->height());
    QVERIFY(w.lettre[58]->geometry().right() < panel->width());
}

void tst_CalculatorWindow::cancelReloads()
{
    ScientificCalculatorWindow& w = openCalculator();
    w.mnuStandard->trigger();
    // The window is moved away from 0,0 so Left and Top after "C" show that the cancel puts it
    // back.
    w.Move(3000, 1500);
    w.cmdStat->click();
    // setText fills the display without a key; cmdData then takes that value as the first
    // statistics value, n=1.
    w.ReadOut->setText(QStringLiteral("4"));
    w.cmdData->click();
    QCOMPARE(w.lbln->text(), QStringLiteral("n=1"));
    // Radians are chosen so that DEG after the cancel shows the cancel resets the angle unit.
    w.optAngle[1]->click();
    w.Cancel->click();
    QCOMPARE(w.ReadOut->text(), QStringLiteral("0,"));
    QCOMPARE(w.lbln->text(), QStringLiteral("n=0"));
    QCOMPARE(w.lstData->count(), 0);
    QCOMPARE(w.Left(), 0);
    QCOMPARE(w.Top(), 0);
    QCOMPARE(w.engine().AngleUnit, QStringLiteral("DEG"));
    // The size and the toolbar stay; the menus are marked as scientific.
    QCOMPARE(w.Width(), 4020);
    QCOMPARE(pressedModeButtons(w), QStringList{"5"});
    QCOMPARE(checkedModeEntries(w), QStringList{"Scientifique"});
    QCOMPARE(w.engine().Accumulator.toText(), QStringLiteral("0"));
    // "C" leaves the display's "0," selected, so the next typed key replaces it.
    QVERIFY(w.ReadOut->hasSelectedText());
}

void tst_CalculatorWindow::cancelInTheAlphabetKeypadKeepsTheLayout()
{
    ScientificCalculatorWindow& w = openCalculator();
    w.mnuOptionsApparance[0]->trigger();
    // A, join, then C: the display and the text entry empty, while the join still waits as the
    // pending operator.
    w.lettre[0]->click();
    w.Operator[8]->click();
    w.Cancel->click();
    QCOMPARE(w.ReadOut->text(), QString());
    QVERIFY(w.lettre[0]->isEnabled());
    QCOMPARE(w.engine().TextEntryKind, QStringLiteral("NONE"));
    QCOMPARE(w.engine().PendingOperator, QStringLiteral("&&"));
    QCOMPARE(w.Caption(), QStringLiteral("Calculatrice - [mode alphabétique]"));
}

void tst_CalculatorWindow::keysComputeAndKeepTheFocusOnTheDisplay()
{
    ScientificCalculatorWindow& w = openCalculator();
    // The window is made active so that the focus check at the end means something.
    QApplication::setActiveWindow(&w);
    click(w, QStringLiteral("1 2 + 3 ="));
    QCOMPARE(w.ReadOut->text(), QStringLiteral("15"));
    // Each operand and operator goes on its own tape line behind a blank, the result as " = 15",
    // then a rule of 28 underscores closes the calculation.
    QCOMPARE(tape(w), (QStringList{" 12", " +", " 3", " = 15", QString(28, QLatin1Char('_'))}));
    QCOMPARE(w.txtDisplay->toPlainText(), QStringLiteral(" 12 + 3 = 15\n"));
    // The result is left selected, so the next digit starts a new entry over it.
    QCOMPARE(w.ReadOut->selectedText(), QStringLiteral("15"));
    QVERIFY(w.ReadOut->hasFocus());
    // 7 ÷ 0 = shows its message, then "Erreur!".
    ScriptedDialogs boxes;
    // The box is registered before the keys; allShown then tells whether it appeared with this
    // text, button and title.
    boxes.expect(MsgBox::Exclamation, QStringLiteral("Division par zéro."), MsgBox::OK, QStringLiteral("Calculatrice"));
    click(w, QStringLiteral("7 ÷ 0 ="));
    QVERIFY(boxes.allShown());
    QCOMPARE(w.ReadOut->text(), QStringLiteral("Erreur!"));
    // mid(5) skips the first calculation's five lines; the failed division leaves its operand,
    // operator and rule on the tape but no result line.
    QCOMPARE(tape(w).mid(5), (QStringList{" 7", " ÷", QString(28, QLatin1Char('_'))}));
}

void tst_CalculatorWindow::keyboardDrivesTheKeypad_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("display");
    // The rows trace the keyboard's keys: "12+3*2=" gives (12+3)x2 = 30, as the keys work left to
    // right with no precedence; "m" is the modulo and "n" the sign; a leading "-" is the number's
    // sign, so "-7m3=" gives -1; after "7/2=" gives 3,5, ".25" starts a new entry 0,25, and "+1="
    // gives 1,25.
    QTest::newRow("first digit") << "5" << "5";
    QTest::newRow("point is the comma") << "52.7" << "52,7";
    QTest::newRow("sum") << "12+3=" << "15";
    QTest::newRow("left to right") << "12+3*2=" << "30";
    QTest::newRow("modulo") << "7m3=" << "1";
    QTest::newRow("sign") << "12n" << "-12";
    QTest::newRow("leading minus") << "-5+3=" << "-2";
    QTest::newRow("leading minus, modulo") << "-7m3=" << "-1";
    QTest::newRow("point over a result") << "7/2=.25+1=" << "1,25";
}

void tst_CalculatorWindow::keyboardDrivesTheKeypad()
{
    QFETCH(QString, typed);
    QFETCH(QString, display);
    ScientificCalculatorWindow& w = openCalculator();
    // selectAll so the first typed key replaces the "0," the window opens with.
    w.ReadOut->selectAll();
    QTest::keyClicks(w.ReadOut, typed);
    QCOMPARE(w.ReadOut->text(), display);
    // Enter is "=" too.
    QTest::keyClick(w.ReadOut, Qt::Key_Return);
    QCOMPARE(w.lstData->item(w.lstData->count() - 1)->text(), QString(28, QLatin1Char('_')));
}

void tst_CalculatorWindow::keyboardRefusesLettersWithABeep()
{
    ScientificCalculatorWindow& w = openCalculator();
    // The dialog script exists before the keys, so it counts every beep they cause.
    ScriptedDialogs boxes;
    w.ReadOut->selectAll();
    // The "x" is refused and so is the second comma, the entry already having one: two beeps and
    // "1,2".
    QTest::keyClicks(w.ReadOut, QStringLiteral("1x,2,"));
    QCOMPARE(w.ReadOut->text(), QStringLiteral("1,2"));
    QCOMPARE(boxes.beeps(), 2);
}

void tst_CalculatorWindow::keyboardTypesTheSecondTextOfAJoin()
{
    ScientificCalculatorWindow& w = openCalculator();
    QApplication::setActiveWindow(w.frame()->window());
    // Toolbar entry 7 gives the capital letters, so A and B then the join key make "AB" the first
    // text.
    w.Toolbar1Buttons[7]->trigger();
    w.lettre[0]->click();
    w.lettre[1]->click();
    w.Operator[8]->click();
    ScriptedDialogs boxes;
    // In the letter keypad the typed blanks, minus and digit go into the second text as they are.
    QTest::keyClicks(w.ReadOut, QStringLiteral("bonjour m-n 2"));
    QCOMPARE(w.ReadOut->text(), QStringLiteral("bonjour m-n 2"));
    QTest::keyClick(w.ReadOut, Qt::Key_Return);
    QCOMPARE(w.ReadOut->text(), QStringLiteral("ABbonjour m-n 2"));
    // The tape shows the second text and the joined result, not the first text.
    QCOMPARE(tape(w), (QStringList{" bonjour m-n 2", " = ABbonjour m-n 2", QString(28, QLatin1Char('_'))}));
    QVERIFY(boxes.shown().isEmpty());
    QCOMPARE(boxes.beeps(), 0);
}

// Ctrl+V in the display pastes through "Co&ller", and the pasted number is
// what the next operator takes.
void tst_CalculatorWindow::pastedNumberIsTheOperand()
{
    ScientificCalculatorWindow& w = openCalculator();
    QApplication::setActiveWindow(w.frame()->window());
    // "C" first, so the selected "0," is what the pasted "15" replaces.
    w.Cancel->click();
    QApplication::clipboard()->setText(QStringLiteral("15"));
    QTest::keyClick(w.ReadOut, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w.ReadOut->text(), QStringLiteral("15"));
    click(w, QStringLiteral("+ 1 ="));
    QCOMPARE(w.ReadOut->text(), QStringLiteral("16"));
    // The text copy shows the pasted number as the operand the "+" took.
    QCOMPARE(w.txtDisplay->toPlainText(), QStringLiteral(" 15 + 1 = 16\n"));
}

// A paste goes into the display as its keys would: the first digit replaces
// the "0," the calculator opens with, the blanks between groups of digits
// drop out, a point is the comma; what is no number is refused with the
// refused key's beep and the display stays as it was.
void tst_CalculatorWindow::pasteReadsAsTypedKeys_data()
{
    QTest::addColumn<QString>("typed"); // before the paste; "" for the display as it opens
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("beeps");
    // A no-break space (U+00A0) between the digit groups, as a grouped number carries.
    const QString noBreak = QStringLiteral("4\u00A0800");
    QTest::newRow("no-break space, at the start") << "" << noBreak << "4800" << 0;
    QTest::newRow("blank, at the start") << "" << "4 800" << "4800" << 0;
    QTest::newRow("point, at the start") << "" << "1.5" << "1,5" << 0;
    // A paste with a refused character is refused whole with a single beep, however many letters
    // it has, and "0," stays.
    QTest::newRow("letters, at the start") << "" << "12abc" << "0," << 1;
    QTest::newRow("no-break space, after digits") << "12" << noBreak << "124800" << 0;
    QTest::newRow("blank, after digits") << "12" << "4 800" << "124800" << 0;
    QTest::newRow("point, after digits") << "12" << "1.5" << "121,5" << 0;
    QTest::newRow("letters, after digits") << "12" << "12abc" << "12" << 1;
    // "1,2" is typed with the comma key, so a pasted point is a second comma and the paste is
    // refused.
    QTest::newRow("a second comma") << "1,2" << "1.5" << "1,2" << 1;
    QTest::newRow("a sign within the entry") << "12" << "-3" << "12" << 1;
    QTest::newRow("a plus sign within the entry") << "12" << "+3" << "12" << 1;
    // The minus sign U+2212 counts as "-" at the start of an entry.
    QTest::newRow("a negative number, at the start") << "" << QStringLiteral("\u22123,5") << "-3,5" << 0;
}

void tst_CalculatorWindow::pasteReadsAsTypedKeys()
{
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    QFETCH(int, beeps);
    ScientificCalculatorWindow& w = openCalculator();
    QApplication::setActiveWindow(w.frame()->window());
    // Every row starts from the "0," display.
    QCOMPARE(w.ReadOut->text(), QStringLiteral("0,"));
    ScriptedDialogs boxes;
    // An empty "typed" types nothing; "1,2" types the comma as the decimal key.
    QTest::keyClicks(w.ReadOut, typed);
    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(w.ReadOut, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w.ReadOut->text(), shown);
    QCOMPARE(boxes.beeps(), beeps);
}

// "4 800" copied from a text of the program, pasted, computes as typed.
void tst_CalculatorWindow::pastedGroupedNumberComputes()
{
    ScientificCalculatorWindow& w = openCalculator();
    QApplication::setActiveWindow(w.frame()->window());
    w.Cancel->click();
    QApplication::clipboard()->setText(QStringLiteral("4\u00A0800"));
    w.Toolbar1Buttons[11]->trigger(); // "Coller"
    QCOMPARE(w.ReadOut->text(), QStringLiteral("4800"));
    // The typed "*" shows as "x" in the text copy.
    QTest::keyClicks(w.ReadOut, QStringLiteral("*2="));
    QCOMPARE(w.ReadOut->text(), QStringLiteral("9600"));
    QCOMPARE(w.txtDisplay->toPlainText(), QStringLiteral(" 4800 x 2 = 9600\n"));
}

// A signed number pasted where a new entry starts is one number, its sign
// its own: C, 5, x, paste "-3", = gives -15, as 5, x, 3, +/-, = does, by
// every way of pasting. The line of the calculation in the text copy tells
// what the operator took.
void tst_CalculatorWindow::signedPasteIsOneNumber_data()
{
    QTest::addColumn<QString>("before"); // keys clicked before the paste
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after"); // keys clicked after it
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("line"); // the text copy's last line
    QTest::addColumn<int>("beeps");
    const QString minus = QStringLiteral("\u22123");
    // Each way of pasting gets two rows, the minus sign U+2212 and the hyphen, both with the same
    // result.
    for (const char* way : {"Coller", "Ctrl+V", "toolbar", "display menu", "middle click", "drop"}) {
        QTest::addRow("after x, minus sign, %s", way) << "C 5 x" << way << minus << "=" << "-15" << " 5 x -3 = -15" << 0;
        QTest::addRow("after x, hyphen, %s", way) << "C 5 x" << way << "-3" << "=" << "-15" << " 5 x -3 = -15" << 0;
    }
    // An empty "pasted" skips the paste: the keys alone, 3 then +/-, give the line the pasted rows
    // must match.
    QTest::newRow("as 3 and +/- give") << "C 5 x 3 +/-" << "Coller" << "" << "=" << "-15" << " 5 x -3 = -15" << 0;
    QTest::newRow("after +") << "C 5 +" << "Coller" << "-3" << "=" << "2" << " 5 + -3 = 2" << 0;
    QTest::newRow("after -") << "C 5 -" << "Coller" << "-3" << "=" << "8" << " 5 - -3 = 8" << 0;
    QTest::newRow("after ÷") << "C 6 ÷" << "Coller" << "-3" << "=" << "-2" << " 6 ÷ -3 = -2" << 0;
    QTest::newRow("after ^") << "C 2 ^" << "Coller" << "-1" << "=" << "0,5" << " 2 ^ -1 = 0,5" << 0;
    // After "=" the paste starts a new calculation: the text copy's last line is " -3 x 2 = -6".
    QTest::newRow("after =") << "C 5 x 2 =" << "Coller" << minus << "x 2 =" << "-6" << " -3 x 2 = -6" << 0;
    QTest::newRow("after C") << "C" << "Coller" << minus << "x 2 =" << "-6" << " -3 x 2 = -6" << 0;
    QTest::newRow("a decimal") << "C 4 x" << "Coller" << "-0.5" << "=" << "-2" << " 4 x -0,5 = -2" << 0;
    // The grouped −1 250 reads as -1250, and 5 + -1250 = -1245.
    QTest::newRow("digit groups") << "C 5 +" << "Coller" << QStringLiteral("\u22121\u00A0250") << "="
                                  << "-1245" << " 5 + -1250 = -1245" << 0;
    // Digits clicked after the paste join it: -34, and 5 x -34 = -170.
    QTest::newRow("digits follow it") << "C 5 x" << "Coller" << "-3" << "4 =" << "-170" << " 5 x -34 = -170" << 0;
    // A plus sign is dropped: the operand is 3.
    QTest::newRow("a plus sign") << "C 5 x" << "Coller" << "+3" << "=" << "15" << " 5 x 3 = 15" << 0;
    QTest::newRow("a plus sign, E form") << "C 2 x" << "Coller" << "+1E3" << "=" << "2000" << " 2 x 1E3 = 2000" << 0;
    // The E form keeps its exponent, and a small "e" shows as "E" on the line.
    QTest::newRow("a negative number, E form") << "C 2 x" << "Coller" << "-1e3" << "=" << "-2000"
                                               << " 2 x -1E3 = -2000" << 0;
    // A pasted "-0" shows on the line as 0.
    QTest::newRow("minus zero") << "C 5 +" << "Coller" << "-0" << "=" << "5" << " 5 + 0 = 5" << 0;
    // After "C" the minus key leaves "-" on the display; the signed paste is then refused with one
    // beep, the display keeps "-" and the text copy gets no line.
    QTest::newRow("after a sign key") << "C -" << "Coller" << "-3" << "" << "-" << "" << 1;
    // A clicked digit leaves its entry selected, and a typed key replaces it.
    QTest::newRow("over a clicked entry") << "C 5 x 1" << "Coller" << "-3" << "=" << "-15" << " 5 x -3 = -15" << 0;
}

void tst_CalculatorWindow::signedPasteIsOneNumber()
{
    QFETCH(QString, before);
    QFETCH(QString, way);
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    QFETCH(QString, shown);
    QFETCH(QString, line);
    QFETCH(int, beeps);
    ScientificCalculatorWindow& w = openCalculator();
    QApplication::setActiveWindow(w.frame()->window());
    ScriptedDialogs boxes;
    click(w, before);
    // The row with an empty "pasted" pastes nothing.
    if (!pasted.isEmpty())
        pasteBy(w, way, pasted);
    click(w, after);
    QCOMPARE(w.ReadOut->text(), shown);
    QCOMPARE(boxes.beeps(), beeps);
    // Empty parts are dropped, so the final newline gives no empty last line; a copy with no line
    // compares as an empty string.
    const QStringList lines = w.txtDisplay->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.isEmpty() ? QString() : lines.last(), line);
}

// In the statistics sub-mode a pasted signed number is one value of the list.
void tst_CalculatorWindow::signedPasteIsOneStatisticsValue_data()
{
    QTest::addColumn<QString>("way");
    for (const char* way : {"Coller", "Ctrl+V", "toolbar", "display menu", "middle click", "drop"})
        QTest::newRow(way) << way;
}

void tst_CalculatorWindow::signedPasteIsOneStatisticsValue()
{
    QFETCH(QString, way);
    ScientificCalculatorWindow& w = openCalculator();
    QApplication::setActiveWindow(w.frame()->window());
    ScriptedDialogs boxes;
    // The sub-mode goes on first and 4 is its first value; each pasted value is added with cmdData
    // like a typed one.
    w.cmdStat->click();
    click(w, QStringLiteral("4"));
    w.cmdData->click();
    pasteBy(w, way, QStringLiteral("\u22123"));
    QCOMPARE(w.ReadOut->text(), QStringLiteral("-3"));
    w.cmdData->click();
    pasteBy(w, way, QStringLiteral("-1.5"));
    w.cmdData->click();
    // In the sub-mode the tape lists the values alone, each behind a blank, the pasted point shown
    // as the comma.
    QCOMPARE(tape(w), QStringList({" 4", " -3", " -1,5"}));
    QCOMPARE(w.lbln->text(), QStringLiteral("n=3"));
    w.cmdSum->click();
    // 4 + (-3) + (-1,5) = -0,5, and the smallest of the three is -3.
    QCOMPARE(w.ReadOut->text(), QStringLiteral("-0,5"));
    w.cmdMIN->click();
    QCOMPARE(w.ReadOut->text(), QStringLiteral("-3"));
    QCOMPARE(boxes.beeps(), 0);
}

// "Coller" of the display's own menu reads the clipboard as Ctrl+V does.
void tst_CalculatorWindow::displayMenuPastesAsCtrlV()
{
    ScientificCalculatorWindow& w = openCalculator();
    QApplication::setActiveWindow(w.frame()->window());
    ScriptedDialogs boxes;
    // the entry in the box's own words; the window's menu has Ctrl+V, so
    // the box's menu shows no key beside it
    auto pasteFromTheMenu = [&w] { QVERIFY(chooseFromBoxMenu(w.ReadOut, entryOfLineBoxWord("&Paste"))); };
    QApplication::clipboard()->setText(QStringLiteral("4\u00A0800"));
    // The grouped number goes in as with Ctrl+V; the lettered one is then refused and "4800"
    // stays.
    pasteFromTheMenu();
    QCOMPARE(w.ReadOut->text(), QStringLiteral("4800"));
    QCOMPARE(boxes.beeps(), 0);
    QApplication::clipboard()->setText(QStringLiteral("12abc"));
    pasteFromTheMenu();
    QCOMPARE(w.ReadOut->text(), QStringLiteral("4800"));
    // Only some beep is asked for here, not a count.
    QVERIFY(boxes.beeps() > 0);
}

// Each shortcut the menus show acts while the focus is in the window; the
// entries a mode hides do nothing.
void tst_CalculatorWindow::menuShortcutsWorkInTheWindow()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    // The checks below read this file for the pages each print makes; the temporary directory goes
    // when the test ends.
    printtest::printToPdf(pdf);
    ScientificCalculatorWindow& w = openCalculator();
    QApplication::setActiveWindow(w.frame()->window());
    w.ReadOut->setFocus();
    // The focus must lie inside the window for the window's shortcuts to take the keys.
    QVERIFY(w.isAncestorOf(QApplication::focusWidget()));
    auto press = [&w](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        // The key goes to the window itself, not to the focus widget.
        QTest::keyClick(&w, key, modifiers);
    };
    // Ctrl+M shows and hides the graph.
    press(Qt::Key_M);
    QVERIFY(w.picGraph->isVisible());
    QVERIFY(w.Toolbar1Buttons[14]->isChecked());
    press(Qt::Key_M);
    QVERIFY(!w.picGraph->isVisible());
    // Ctrl+T prints the tape's text copy.
    click(w, QStringLiteral("1 2 + 3 ="));
    press(Qt::Key_T);
    QCOMPARE(printtest::pdfPageCount(pdf), 1);
    QVERIFY(printtest::pdfPages(pdf).value(0).contains(QStringLiteral("12 + 3 = 15")));
    // Ctrl+G prints the graph (here the plotter's axes): a page, and the
    // display is emptied after it.
    QFile::remove(pdf);
    w.LastGraphKind = 2;
    w.ReadOut->setText(QStringLiteral("5"));
    press(Qt::Key_G);
    QCOMPARE(printtest::pdfPageCount(pdf), 1);
    QCOMPARE(w.ReadOut->text(), QString());
    // Ctrl+H belongs to the statistics: hidden, it prints nothing.
    QFile::remove(pdf);
    // With the sub-mode off, Ctrl+H must print nothing and leave no file.
    press(Qt::Key_H);
    QVERIFY(!QFile::exists(pdf));
    w.cmdStat->click();
    // Two values in the sub-mode, so the statistics print has data; the switch goes off again
    // afterwards.
    for (const QString& v : {"4", "7"}) {
        click(w, v);
        w.cmdData->click();
    }
    press(Qt::Key_H);
    QCOMPARE(printtest::pdfPageCount(pdf), 1);
    w.cmdStat->click();
    // The edit entries on the display's selection, in an entry being typed.
    w.ReadOut->setFocus();
    w.ReadOut->selectAll();
    QTest::keyClicks(w.ReadOut, QStringLiteral("1234"));
    // Starting at 1, two characters: the selection is "23" of "1234".
    w.ReadOut->setSelection(1, 2);
    press(Qt::Key_C);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("23"));
    QCOMPARE(w.ReadOut->text(), QStringLiteral("1234"));
    press(Qt::Key_X);
    // The cut leaves "14" with the cursor between the two digits, where the "9" goes: "194".
    QCOMPARE(w.ReadOut->text(), QStringLiteral("14"));
    QApplication::clipboard()->setText(QStringLiteral("9"));
    press(Qt::Key_V);
    QCOMPARE(w.ReadOut->text(), QStringLiteral("194"));
    // The pasted digit joins the entry as its key would.
    QCOMPARE(w.engine().LastKeyKind, QStringLiteral("NUMS"));
    // The first two characters, "19", go with Delete, leaving "4".
    w.ReadOut->setSelection(0, 2);
    press(Qt::Key_Delete, Qt::NoModifier);
    QCOMPARE(w.ReadOut->text(), QStringLiteral("4"));
    // The printer setup is set back to its empty value.
    platform::setPrinterSetup({});
}

// The tape shows seven lines or more and no scroll bar across: an ordinary
// result fits its width and the rules stop at its edge.
void tst_CalculatorWindow::tapeLinesFitTheList()
{
    ScientificCalculatorWindow& w = openCalculator();
    click(w, QStringLiteral("1 0 ÷ 3 ="));
    click(w, QStringLiteral("8 - 1 1 , 8 8 8 8 8 8 8 8 8 8 8 8 8 8 ="));
    QCOMPARE(w.lstData->item(8)->text(), QStringLiteral(" = -3,88888888888888"));
    // Events are processed so the list has laid out its items and scroll bars before their
    // geometry is read.
    QApplication::processEvents();
    QVERIFY(!w.lstData->horizontalScrollBar()->isVisible());
    const QRect viewport = w.lstData->viewport()->rect();
    for (int i = 0; i < w.lstData->count(); ++i) {
        const QRect item = w.lstData->visualItemRect(w.lstData->item(i));
        QVERIFY2(item.right() <= viewport.right(), qPrintable(w.lstData->item(i)->text()));
    }
    // Room for each text in the face it is drawn in, and the item's margins.
    const QString clipped = clippedIn(w, QStringLiteral("lstData"));
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped));
    // In the window's face the list still shows the last four lines the tape
    // keeps in view and the line above them.
    QVERIFY(viewport.height() / w.lstData->visualItemRect(w.lstData->item(0)).height() >= 5);
    // A line the list cannot hold whole ends short of its edge too.
    w.ReadOut->setText(QStringLiteral("27"));
    // Function key 19 on 27 writes a line too long for the list.
    w.cmdFonction[19]->click();
    QApplication::processEvents();
    QVERIFY(!w.lstData->horizontalScrollBar()->isVisible());
}

void tst_CalculatorWindow::letterKeypadJoinsTexts()
{
    ScientificCalculatorWindow& w = openCalculator();
    // Small letters, so a, b and the join key make "ab" the first text and leave the display empty
    // for the second.
    w.mnuOptionsApparance[1]->trigger();
    w.lettre[0]->click();
    w.lettre[1]->click();
    w.Operator[8]->click();
    QCOMPARE(w.ReadOut->text(), QString());
    w.lettre[2]->click();
    w.lettre[3]->click();
    // Operator[4], the "=", joins the texts: "ab" + "cd" = "abcd".
    w.Operator[4]->click();
    QCOMPARE(w.ReadOut->text(), QStringLiteral("abcd"));
    QCOMPARE(tape(w), (QStringList{" cd", " = abcd", QString(28, QLatin1Char('_'))}));
    // After the "=" the next letter starts a new text.
    w.lettre[4]->click();
    QCOMPARE(w.ReadOut->text(), QStringLiteral("e"));
    // "&" shows one "&"; "ESPACE" extends; free typing while letters rule.
    w.Operator[4]->click();
    // The "&" key's caption is doubled, yet the display gets one "&"; the space key adds a blank
    // and a digit joins the text.
    w.lettre[32]->click();
    QCOMPARE(w.ReadOut->text(), QStringLiteral("&"));
    w.lettre[26]->click();
    QCOMPARE(w.ReadOut->text(), QStringLiteral("& "));
    w.Number[5]->click();
    QCOMPARE(w.ReadOut->text(), QStringLiteral("& 5"));
}

void tst_CalculatorWindow::capitalsKeySwitchesTheCase()
{
    ScientificCalculatorWindow& w = openCalculator();
    w.Toolbar1Buttons[7]->trigger();
    QCOMPARE(w.lettre[0]->text(), QStringLiteral("A"));
    QCOMPARE(w.lettre[25]->text(), QStringLiteral("Z"));
    // The case key's caption names the case it switches to: "Min" while the capitals are shown,
    // "Maj" after the switch.
    QCOMPARE(w.cmdMajMin->text(), QStringLiteral("Min"));
    w.cmdMajMin->click();
    QCOMPARE(w.lettre[0]->text(), QStringLiteral("a"));
    QCOMPARE(w.cmdMajMin->text(), QStringLiteral("Maj"));
    w.lettre[1]->click();
    QCOMPARE(w.ReadOut->text(), QStringLiteral("b"));
}

void tst_CalculatorWindow::editMenuFollowsTheSelection()
{
    ScientificCalculatorWindow& w = openCalculator();
    w.ReadOut->setText(QStringLiteral("123"));
    w.ReadOut->deselect();
    // mnuEdition_Click is called directly to set the entries' state, which the checks then read.
    w.mnuEdition_Click();
    // With nothing selected, entries 0 and 3, cut and delete as the next test uses them, and entry
    // 1 are disabled; the paste entry 2 stays enabled.
    QVERIFY(!w.mnuEdit[0]->isEnabled());
    QVERIFY(!w.mnuEdit[1]->isEnabled());
    QVERIFY(!w.mnuEdit[3]->isEnabled());
    QVERIFY(w.mnuEdit[2]->isEnabled());
    w.ReadOut->selectAll();
    w.mnuEdition_Click();
    QVERIFY(w.mnuEdit[0]->isEnabled());
    QVERIFY(w.mnuEdit[1]->isEnabled());
    QVERIFY(w.mnuEdit[3]->isEnabled());
}

void tst_CalculatorWindow::editMenuCutsAndPastesInTheDisplay()
{
    ScientificCalculatorWindow& w = openCalculator();
    w.ReadOut->selectAll();
    QTest::keyClicks(w.ReadOut, QStringLiteral("123"));
    // Starting at 1, two characters: "23" of "123" is cut, leaving "1".
    w.ReadOut->setSelection(1, 2);
    w.mnuEdit[0]->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("23"));
    QCOMPARE(w.ReadOut->text(), QStringLiteral("1"));
    // end(false) moves the cursor to the end without selecting, so the paste appends: "1" + "23" =
    // "123".
    w.ReadOut->end(false);
    w.Toolbar1Buttons[11]->trigger(); // "Coller"
    QCOMPARE(w.ReadOut->text(), QStringLiteral("123"));
    w.ReadOut->setSelection(0, 1);
    // Entry 3 deletes the selected "1", leaving "23".
    w.mnuEdit[3]->trigger();
    QCOMPARE(w.ReadOut->text(), QStringLiteral("23"));
}

void tst_CalculatorWindow::digitsMenuSetsTheDecimalsForTheRun()
{
    ScientificCalculatorWindow& w = openCalculator();
    // Entry 11 sets twelve decimals in the shared state, so 10 ÷ 3 shows twelve threes after the
    // comma; init sets 14 back before the next test.
    w.mnuNChVirg[11]->trigger();
    QCOMPARE(SharedState::NbreChiffresApVirg, qint16(12));
    click(w, QStringLiteral("1 0 ÷ 3 ="));
    QCOMPARE(w.ReadOut->text(), QStringLiteral("3,333333333333"));
    for (int k = 0; k < 14; ++k)
        QCOMPARE(w.mnuNChVirg[k]->isChecked(), k == 11);
    // Triggering the checked entry again leaves it checked rather than clearing it.
    w.mnuNChVirg[11]->trigger();
    QVERIFY(w.mnuNChVirg[11]->isChecked());
    // Entry 1 means two decimals: 10 ÷ 3 shows "3,33".
    w.mnuNChVirg[1]->trigger();
    click(w, QStringLiteral("1 0 ÷ 3 ="));
    QCOMPARE(w.ReadOut->text(), QStringLiteral("3,33"));
}

void tst_CalculatorWindow::hypLeavesTheTrigonometricKeys()
{
    ScientificCalculatorWindow& w = openCalculator();
    // A real click on the box ticks "Hyp".
    QTest::mouseClick(w.chkHyp, Qt::LeftButton);
    QVERIFY(w.chkHyp->isChecked());
    // With "Hyp" ticked only function keys 8 to 13 stay enabled, and the small "3" key is
    // disabled.
    for (int i = 0; i < 20; ++i)
        QCOMPARE(w.cmdFonction[i]->isEnabled(), i >= 8 && i <= 13);
    QVERIFY(!w.Text1[0]->isEnabled());
    w.ReadOut->setText(QStringLiteral("0"));
    // Key 8 with "Hyp" is the hyperbolic cosine: cosh(0) = 1, written on the tape as " HCos(0)";
    // the key then unticks "Hyp" and gives back every function key.
    w.cmdFonction[8]->click();
    QCOMPARE(w.ReadOut->text(), QStringLiteral("1"));
    QCOMPARE(tape(w).first(), QStringLiteral(" HCos(0)"));
    QVERIFY(!w.chkHyp->isChecked());
    for (QPushButton* b : w.cmdFonction)
        QVERIFY(b->isEnabled());
    // A refused hyperbolic key leaves "Hyp" ticked.
    QTest::mouseClick(w.chkHyp, Qt::LeftButton);
    ScriptedDialogs boxes;
    boxes.expect(MsgBox::Exclamation,
                 QStringLiteral("Le calcul demandé est impossible ou dépasse la capacité de l'ordinateur."), MsgBox::OK,
                 QStringLiteral("Calculatrice"));
    w.ReadOut->setText(QStringLiteral("1"));
    // Hyperbolic key 13 on 1 is refused with the message, and "Hyp" stays ticked for another try.
    w.cmdFonction[13]->click();
    QVERIFY(boxes.allShown());
    QVERIFY(w.chkHyp->isChecked());
}

void tst_CalculatorWindow::smallThreePressesTheCubeRoot()
{
    ScientificCalculatorWindow& w = openCalculator();
    w.ReadOut->setText(QStringLiteral("-8"));
    // The small "3" key, Text1[0], gives the cube root: that of -8 is -2, in three tape lines.
    QTest::mouseClick(w.Text1[0], Qt::LeftButton);
    QCOMPARE(w.ReadOut->text(), QStringLiteral("-2"));
    QCOMPARE(tape(w).first(), QStringLiteral(" Racine cubique(-8)"));
    QCOMPARE(tape(w).size(), 3);
}

void tst_CalculatorWindow::angleUnitsFollowTheOptions()
{
    ScientificCalculatorWindow& w = openCalculator();
    // Grads selected, key 12, "ASin " among the function names, on -1 gives -90 degrees, that is
    // -100 grads.
    QTest::mouseClick(w.optAngle[2], Qt::LeftButton);
    QCOMPARE(w.engine().AngleUnit, QStringLiteral("GRAD"));
    w.ReadOut->setText(QStringLiteral("-1"));
    w.cmdFonction[12]->click();
    QCOMPARE(w.ReadOut->text(), QStringLiteral("-100"));
    QTest::mouseClick(w.optAngle[1], Qt::LeftButton);
    QCOMPARE(w.engine().AngleUnit, QStringLiteral("RAD"));
    // The scientific entry selects degrees again.
    w.mnuScientifique->trigger();
    QCOMPARE(w.engine().AngleUnit, QStringLiteral("DEG"));
    QVERIFY(w.optAngle[0]->isChecked());
}

void tst_CalculatorWindow::memoryKeysShowTheIndicator()
{
    ScientificCalculatorWindow& w = openCalculator();
    click(w, QStringLiteral("4 2"));
    // Memory key 0 stores 42 and the indicator reads "M1".
    w.cmdMemory[0]->click();
    QCOMPARE(w.txtMemory->text(), QStringLiteral("M1"));
    click(w, QStringLiteral("7"));
    // Memory key 1 brings 42 back in place of the typed 7, shown with its comma, and the indicator
    // goes blank.
    w.cmdMemory[1]->click();
    QCOMPARE(w.ReadOut->text(), QStringLiteral("42,"));
    QCOMPARE(w.txtMemory->text(), QString());
    // The mode changes keep the memory.
    w.cmdMemory[0]->click();
    w.mnuStandard->trigger();
    QCOMPARE(w.txtMemory->text(), QStringLiteral("M1"));
    w.cmdMemory[2]->click();
    QCOMPARE(w.txtMemory->text(), QString());
}

void tst_CalculatorWindow::statisticsSubMode()
{
    ScientificCalculatorWindow& w = openCalculator();
    // A calculation first, so the switch has tape lines to clear.
    click(w, QStringLiteral("1 + 2 ="));
    w.cmdStat->click();
    QCOMPARE(w.cmdStat->text(), QStringLiteral("&Stat"));
    QCOMPARE(w.lstData->count(), 0);
    QCOMPARE(w.lbln->text(), QStringLiteral("n=0"));
    // In the sub-mode the print string turns from "110" to "001".
    QCOMPARE(shownPrints(w), QStringLiteral("001"));
    QCOMPARE(w.Caption(), QStringLiteral("Calculatrice [mode scientifique et statistique]"));
    for (QPushButton* b : {w.cmdSum, w.cmdSumSquare, w.cmdSumCub, w.cmdAvg, w.cmdVar, w.cmdEcart, w.cmdMax, w.cmdMIN,
                           w.cmdData, w.AniPushButton2})
        QVERIFY(b->isEnabled());
    // Text1[1] works only in the sub-mode; Text1[2] is disabled again once it is off.
    QVERIFY(w.Text1[1]->isEnabled());
    // Calculations in the sub-mode write nothing on the list.
    click(w, QStringLiteral("2 x 3 ="));
    QCOMPARE(w.ReadOut->text(), QStringLiteral("6"));
    QCOMPARE(w.lstData->count(), 0);
    w.cmdStat->click();
    QCOMPARE(w.cmdStat->text(), QStringLiteral("&NStat"));
    // Every print entry of the scientific mode comes back, the graph's too.
    QCOMPARE(shownPrints(w), QStringLiteral("110"));
    QCOMPARE(w.Caption(), QStringLiteral("Calculatrice [mode scientifique]"));
    QVERIFY(!w.cmdSum->isEnabled());
    QVERIFY(!w.Text1[2]->isEnabled());
}

void tst_CalculatorWindow::statisticsKeysOverTheFixture()
{
    ScientificCalculatorWindow& w = openCalculator();
    w.cmdStat->click();
    // The values 2, 4, 4, 4, 5, 5, 7, 9 give: sum 40; squares 4 + 3x16 + 2x25 + 49 + 81 = 232;
    // cubes 8 + 3x64 + 2x125 + 343 + 729 = 1522; mean 5; the squared deviations add up to 32, and
    // 32 / (8 - 1) = 4,57142857142857; its square root 2,13808993529939; max 9, min 2.
    for (const QString& v : {"2", "4", "4", "4", "5", "5", "7", "9"}) {
        click(w, v);
        w.cmdData->click();
    }
    QCOMPARE(w.lbln->text(), QStringLiteral("n=8"));
    QCOMPARE(w.lstData->item(0)->text(), QStringLiteral(" 2"));
    const std::pair<QPushButton*, QString> cases[] = {
        {w.cmdSum, "40"}, {w.cmdSumSquare, "232"}, {w.cmdSumCub, "1522"}, {w.cmdAvg, "5"},
        {w.cmdVar, "4,57142857142857"}, {w.cmdEcart, "2,13808993529939"}, {w.cmdMax, "9"}, {w.cmdMIN, "2"}};
    for (const auto& [key, result] : cases) {
        key->click();
        QCOMPARE(w.ReadOut->text(), result);
    }
    // Text1[2] gives the same 1522 as the sum of cubes key.
    QTest::mouseClick(w.Text1[2], Qt::LeftButton);
    QCOMPARE(w.ReadOut->text(), QStringLiteral("1522"));
}

void tst_CalculatorWindow::removingSelectedItems()
{
    ScientificCalculatorWindow& w = openCalculator();
    w.cmdStat->click();
    ScriptedDialogs boxes;
    // Removing with nothing selected shows the message and takes nothing away.
    boxes.expect(MsgBox::Exclamation, QStringLiteral("Sélectionnez d'abord l'élément à enlever dans la liste."));
    w.cmdEffacerDernier->click();
    QVERIFY(boxes.allShown());
    for (const QString& v : {"1", "2", "3", "4", "5"}) {
        click(w, v);
        w.cmdData->click();
    }
    // Items 1 and 3 are the values 2 and 4; both go in one removal, leaving 1, 3 and 5, whose sum
    // is 9.
    w.lstData->item(1)->setSelected(true);
    w.lstData->item(3)->setSelected(true);
    w.cmdEffacerDernier->click();
    QCOMPARE(w.lbln->text(), QStringLiteral("n=3"));
    QCOMPARE(tape(w), (QStringList{" 1", " 3", " 5"}));
    w.cmdSum->click();
    QCOMPARE(w.ReadOut->text(), QStringLiteral("9"));
    // The clear-all key empties the list and the count.
    w.cmdClearAll->click();
    QCOMPARE(w.lbln->text(), QStringLiteral("n=0"));
    QCOMPARE(w.lstData->count(), 0);
}

void tst_CalculatorWindow::removingTapeLinesKeepsTheCount()
{
    ScientificCalculatorWindow& w = openCalculator();
    click(w, QStringLiteral("1 + 2 ="));
    // Outside the sub-mode, removing a tape line (" 1") leaves four lines, and the count stays at
    // n=0.
    w.lstData->item(0)->setSelected(true);
    w.cmdEffacerDernier->click();
    QCOMPARE(w.lstData->count(), 4);
    QCOMPARE(w.lbln->text(), QStringLiteral("n=0"));
}

void tst_CalculatorWindow::modesResetTheCount()
{
    ScientificCalculatorWindow& w = openCalculator();
    w.cmdStat->click();
    click(w, QStringLiteral("3"));
    w.cmdData->click();
    QCOMPARE(w.lbln->text(), QStringLiteral("n=1"));
    // The scientific entry empties the list and sets the count and the engine's StatCount to 0,
    // while the sub-mode stays on.
    w.mnuScientifique->trigger();
    QCOMPARE(w.lstData->count(), 0);
    QCOMPARE(w.lbln->text(), QStringLiteral("n=0"));
    QCOMPARE(w.engine().StatCount, 0);
    // The sub-mode itself stays on.
    QCOMPARE(w.cmdStat->text(), QStringLiteral("&Stat"));
}

// The count beside the statistics list tells how many values it holds after
// every mode change and every choice of a curve family, whatever line the
// change leaves on the list.
void tst_CalculatorWindow::theCountTellsTheValuesAfterEveryChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("left"); // the list's lines afterwards
    QTest::newRow("standard") << "standard" << QStringList{};
    QTest::newRow("scientific") << "scientific" << QStringList{};
    QTest::newRow("capitals") << "capitals" << QStringList{};
    QTest::newRow("small letters") << "small letters" << QStringList{};
    // A numeric "change" is an index into mnuShape: families 0 and 4 leave their equation on the
    // list, 24 leaves nothing.
    QTest::newRow("straight line") << "0" << QStringList{"ax + by = c"};
    QTest::newRow("ellipse") << "4" << QStringList{"(x-x0)^2/a^2 + (y-y0)^2/b^2 = 1"};
    QTest::newRow("typed function") << "24" << QStringList{};
}

void tst_CalculatorWindow::theCountTellsTheValuesAfterEveryChange()
{
    QFETCH(QString, change);
    QFETCH(QStringList, left);
    ScientificCalculatorWindow& w = openCalculator();
    w.cmdStat->click();
    for (const QString& v : {"4", "5", "6"}) {
        click(w, v);
        w.cmdData->click();
    }
    QCOMPARE(w.lbln->text(), QStringLiteral("n=3"));
    if (change == QLatin1String("standard"))
        w.mnuStandard->trigger();
    else if (change == QLatin1String("scientific"))
        w.mnuScientifique->trigger();
    else if (change == QLatin1String("capitals"))
        w.mnuOptionsApparance[0]->trigger();
    else if (change == QLatin1String("small letters"))
        w.mnuOptionsApparance[1]->trigger();
    else
        w.mnuShape[size_t(change.toInt())]->trigger();
    QCOMPARE(tape(w), left);
    QCOMPARE(w.lbln->text(), QStringLiteral("n=0"));
    QCOMPARE(w.engine().StatCount, 0);
    // Taking away the line a curve left is no value taken away.
    if (!left.isEmpty()) {
        w.lstData->item(0)->setSelected(true);
        w.cmdEffacerDernier->click();
        QCOMPARE(w.lstData->count(), 0);
        QCOMPARE(w.lbln->text(), QStringLiteral("n=0"));
    }
}

void tst_CalculatorWindow::textCopyGetsEveryCalculation()
{
    ScientificCalculatorWindow& w = openCalculator();
    click(w, QStringLiteral("1 + 2 ="));
    // The scientific entry empties the text copy, which then holds only 4 + 5.
    w.mnuScientifique->trigger();
    click(w, QStringLiteral("4 + 5 ="));
    QCOMPARE(w.txtDisplay->toPlainText(), QStringLiteral(" 4 + 5 = 9\n"));
    // Removing a tape line leaves the text copy untouched, and the next calculation is added below
    // it.
    w.lstData->item(0)->setSelected(true);
    w.cmdEffacerDernier->click();
    click(w, QStringLiteral("6 x 2 ="));
    QCOMPARE(w.txtDisplay->toPlainText(), QStringLiteral(" 4 + 5 = 9\n 6 x 2 = 12\n"));
}

void tst_CalculatorWindow::tapeScrollsToItsEnd()
{
    ScientificCalculatorWindow& w = openCalculator();
    // Six calculations of five lines each make 30 lines, more than the list shows at once.
    for (int i = 1; i <= 6; ++i)
        click(w, QStringLiteral("%1 + 1 =").arg(i));
    QCOMPARE(w.lstData->count(), 30);
    QListWidgetItem* last = w.lstData->item(29);
    // The last line is in view and the first scrolled out; the text copy's cursor is at its end
    // after six lines.
    QVERIFY(w.lstData->viewport()->rect().intersects(w.lstData->visualItemRect(last)));
    QVERIFY(!w.lstData->viewport()->rect().intersects(w.lstData->visualItemRect(w.lstData->item(0))));
    QCOMPARE(w.txtDisplay->toPlainText().count(QLatin1Char('\n')), 6);
    QVERIFY(w.txtDisplay->textCursor().atEnd());
}

void tst_CalculatorWindow::aboutBox()
{
    ScientificCalculatorWindow& w = openCalculator();
    ScriptedDialogs boxes;
    // The box is registered with its button and title; its style and text are checked afterwards
    // from what was shown.
    boxes.expect(0, QString(), MsgBox::OK, QStringLiteral("Calculatrice"));
    w.mnuApropos->trigger();
    QVERIFY(boxes.allShown());
    QCOMPARE(boxes.shown().first().style, int(MsgBox::OKOnly));
    QCOMPARE(boxes.shown().first().text, SharedState::MsgTexte);
    QCOMPARE(boxes.shown().first().title, QStringLiteral("Calculatrice"));
    // The about text has three lines, split on CR LF.
    QCOMPARE(SharedState::MsgTexte.split(QStringLiteral("\r\n")).size(), 3);
}

void tst_CalculatorWindow::quittingGivesTheEntryBackByTheSwitch_data()
{
    QTest::addColumn<bool>("useCalculator");
    QTest::addColumn<bool>("byToolbar");
    QTest::newRow("allowed, menu") << true << false;
    QTest::newRow("allowed, toolbar") << true << true;
    QTest::newRow("not allowed, menu") << false << false;
}

void tst_CalculatorWindow::quittingGivesTheEntryBackByTheSwitch()
{
    QFETCH(bool, useCalculator);
    QFETCH(bool, byToolbar);
    // Settings load before the main window shows, and its calculator entry opens the window.
    LoadSettings();
    MainWindow& main = MainWindow::instance();
    main.Show();
    main.mnuItemCalculatrice->trigger();
    QVERIFY(ScientificCalculatorWindow::isLoaded());
    // The main window's entry is disabled while the calculator is open.
    QVERIFY(!main.mnuItemCalculatrice->isEnabled());
    // Set after the window opens, so only the quit reads the value.
    SharedState::Use_Calculator = useCalculator;
    ScientificCalculatorWindow& w = ScientificCalculatorWindow::instance();
    // Toolbar entry 1 quits like the menu's "Quitter".
    if (byToolbar)
        w.Toolbar1Buttons[1]->trigger();
    else
        w.mnuQuitter->trigger();
    // The window either is no longer loaded or reports itself unloaded; the main window's entry
    // comes back only if the calculator is allowed.
    QVERIFY(!ScientificCalculatorWindow::isLoaded() || w.isUnloaded());
    QCOMPARE(main.mnuItemCalculatrice->isEnabled(), useCalculator);
}

void tst_CalculatorWindow::graphMembersExist()
{
    ScientificCalculatorWindow& w = openCalculator();
    // The plotter's starting values: a range of -25 to 25 on both axes, 50 units, no graph drawn
    // yet.
    QCOMPARE(w.AxisUnits, 50);
    QCOMPARE(w.XMin, -25.0f);
    QCOMPARE(w.XMax, 25.0f);
    QCOMPARE(w.YMin, -25.0);
    QCOMPARE(w.YMax, 25.0f);
    QCOMPARE(w.LastGraphKind, 0);
    QCOMPARE(w.DrawMode, 1);
    QCOMPARE(w.PrecisionLevel, 1);
    QCOMPARE(w.PrinterReduction, 1.0f);
    QCOMPARE(w.mnuGraphique->actions().size(), 28); // options, bar, 25 curves, the function
    QCOMPARE(w.AniPushButton1->text(), QStringLiteral("Graphe"));
    w.ShowGraph(true);
    QVERIFY(w.picGraph->isVisible());
    QVERIFY(w.Toolbar1Buttons[14]->isChecked());
    w.ShowGraph(false);
    QVERIFY(!w.picGraph->isVisible());
    QVERIFY(!w.Toolbar1Buttons[14]->isChecked());
    // Enter presses "Graphe" only while the plotter waits and the key is enabled.
    int pressed = 0;
    // The slot counts every click the key emits during the test.
    connect(w.AniPushButton1, &QPushButton::clicked, this, [&pressed] { ++pressed; });
    // LastKeyKind is set by hand to the plotter's waiting state; the key is still disabled, so
    // Return presses nothing.
    w.engine().LastKeyKind = QStringLiteral("GRAPH");
    QTest::keyClick(w.ReadOut, Qt::Key_Return);
    QCOMPARE(pressed, 0);
    w.AniPushButton1->setEnabled(true);
    // The display holds no value behind a label: the press refuses it.
    ScriptedDialogs boxes;
    boxes.expect(MsgBox::Exclamation,
                 QStringLiteral("Entrez la valeur du paramètre à l'endroit de ?.\rFaites attention à la virgule."));
    // With the key enabled, Return presses it once, and the press shows the message.
    QTest::keyClick(w.ReadOut, Qt::Key_Return);
    QCOMPARE(pressed, 1);
}

// A mode change starts a new calculation: "C 3 +" then any mode entry, and
// nothing waits for a second operand.
void tst_CalculatorWindow::modeChangeLeavesNothingPending_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("numbers"); // the mode types numbers
    QTest::newRow("toolbar Std") << "Toolbar1(5)" << true;
    QTest::newRow("toolbar Sci") << "Toolbar1(6)" << true;
    QTest::newRow("toolbar ABC") << "Toolbar1(7)" << false;
    QTest::newRow("toolbar Graph") << "Toolbar1(8)" << true;
    QTest::newRow("menu Standard") << "mnuStandard" << true;
    QTest::newRow("menu Scientifique") << "mnuScientifique" << true;
    QTest::newRow("menu minuscule") << "mnuOptionsApparance(1)" << false;
    QTest::newRow("curve family") << "mnuShape(0)" << false;
}

void tst_CalculatorWindow::modeChangeLeavesNothingPending()
{
    QFETCH(QString, entry);
    QFETCH(bool, numbers);
    ScientificCalculatorWindow& w = openCalculator();
    // The script takes no expected box, so allShown at the end holds only if no message appeared.
    ScriptedDialogs boxes; // no message may show
    // C, 3, + leaves 3 waiting for a second operand when the mode entry is triggered.
    click(w, QStringLiteral("C 3 +"));
    QAction* a = ::entry(w, entry);
    QVERIFY2(a, qPrintable(entry));
    a->trigger();
    // Some entries drop the graph menu down; it is hidden so the keys below reach the window.
    w.mnuGraphique->hide();
    QCOMPARE(w.engine().OperandCount, 0);
    QCOMPARE(w.engine().PendingOperator, QStringLiteral(" "));
    // Only the number modes take the digit keys; in the letter and curve modes the check waits for
    // the scientific keypad.
    if (numbers) {
        click(w, QStringLiteral("5 + 1 ="));
        QCOMPARE(w.ReadOut->text(), QStringLiteral("6"));
        QCOMPARE(tape(w).value(3), QStringLiteral(" = 6"));
        QCOMPARE(w.txtDisplay->toPlainText(), QStringLiteral(" 5 + 1 = 6\n"));
    }
    // Back in the scientific mode the first number is the first operand too.
    w.Toolbar1Buttons[6]->trigger();
    click(w, QStringLiteral("5 + 1 ="));
    QCOMPARE(w.ReadOut->text(), QStringLiteral("6"));
    // The scientific entry emptied the text copy, so it holds only this line.
    QCOMPARE(w.txtDisplay->toPlainText(), QStringLiteral(" 5 + 1 = 6\n"));
    // An operator on the empty display of a new mode is no fault either.
    w.Toolbar1Buttons[5]->trigger();
    // On the empty display of the standard mode, x 2 = gives 0 and no message.
    click(w, QStringLiteral("x 2 ="));
    QCOMPARE(w.ReadOut->text(), QStringLiteral("0"));
    QVERIFY(boxes.allShown());
}

// Long results are read back from the display whole, sign and exponent
// included: the display takes a smaller face, and its own again after "C".
void tst_CalculatorWindow::longResultsShowWhole_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    // 123456789012345 x 987654321098765 = 1,21932631137021E+29, then negated by +/-.
    QTest::newRow("product, negated") << "1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 x 9 8 7 6 5 4 3 2 1 0 9 8 7 6 5 = +/-"
                                      << "-1,21932631137021E+29";
    // 2^100 = 1267650600228229401496703205376, its E form rounded as every value's.
    QTest::newRow("power") << "2 ^ 1 0 0 =" << "1,26765060022823E+30";
    // 0 - 4115226300411500 = -4115226300411500, then x 10 = -41152263004115000, shown as
    // -4,1152263004115E+16 with the trailing zero dropped.
    QTest::newRow("negative") << "0 - 4 1 1 5 2 2 6 3 0 0 4 1 1 5 0 0 x 1 0 =" << "-4,1152263004115E+16";
    // (1/3)^200 = 3,764861949599026...E-96 (not the 0,333...^200 of doubles, 3,76486194959898E-96).
    QTest::newRow("tiny, negative") << "1 ÷ 3 ^ 2 0 0 = +/-" << "-3,76486194959903E-96";
}

void tst_CalculatorWindow::longResultsShowWhole()
{
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    ScientificCalculatorWindow& w = openCalculator();
    // The display's font before any key, which "C" must bring back.
    const QFont designed = w.ReadOut->font();
    click(w, keys);
    QCOMPARE(w.ReadOut->text(), shown);
    QApplication::processEvents();
    const QString clipped = clippedIn(w, QStringLiteral("ReadOut"));
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped));
    // A long result may take a smaller font, but not below eight points.
    QVERIFY(w.ReadOut->font().pointSizeF() >= 8);
    // In the standard layout too.
    w.Toolbar1Buttons[5]->trigger();
    // The standard mode emptied the display, so the same keys compute the same result there.
    click(w, keys);
    QCOMPARE(w.ReadOut->text(), shown);
    QVERIFY2(clippedIn(w, QStringLiteral("ReadOut")).isEmpty(), qPrintable(clippedIn(w, QStringLiteral("ReadOut"))));
    click(w, QStringLiteral("C"));
    QCOMPARE(w.ReadOut->font(), designed);
}

// The tape's result line shows its number whole, on one line.
void tst_CalculatorWindow::longTapeLinesShowWhole_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("line");
    QTest::newRow("2^100") << "2 ^ 1 0 0 =" << " = 1,26765060022823E+30";
    QTest::newRow("-4,1152263004115E+16") << "0 - 4 1 1 5 2 2 6 3 0 0 4 1 1 5 0 0 x 1 0 ="
                                          << " = -4,1152263004115E+16";
    QTest::newRow("product") << "1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 x 9 8 7 6 5 4 3 2 1 0 9 8 7 6 5 ="
                             << " = 1,21932631137021E+29";
}

void tst_CalculatorWindow::longTapeLinesShowWhole()
{
    QFETCH(QString, keys);
    QFETCH(QString, line);
    ScientificCalculatorWindow& w = openCalculator();
    // A short calculation first, so item 0, " 1", is a short line whose height serves as the
    // bound.
    click(w, QStringLiteral("1 + 2 ="));
    click(w, keys);
    QVERIFY2(tape(w).contains(line), qPrintable(tape(w).join(QLatin1Char('|'))));
    QApplication::processEvents();
    QVERIFY(!w.lstData->horizontalScrollBar()->isVisible());
    const QString clipped = clippedIn(w, QStringLiteral("lstData"));
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped));
    // One line high: no higher than the short ones (its face may be smaller).
    QListWidgetItem* item = w.lstData->findItems(line, Qt::MatchExactly).value(0);
    QVERIFY(item);
    QVERIFY(w.lstData->visualItemRect(item).height() <= w.lstData->visualItemRect(w.lstData->item(0)).height());
    // A function's line with a long argument goes on below, whole.
    w.cmdFonction[19]->click();
    QApplication::processEvents();
    QVERIFY(!w.lstData->horizontalScrollBar()->isVisible());
    QVERIFY2(clippedIn(w, QStringLiteral("lstData")).isEmpty(), qPrintable(clippedIn(w, QStringLiteral("lstData"))));
}

// After a failed function key the next digit starts a new entry, clicked or
// typed alike.
void tst_CalculatorWindow::failedFunctionKeyStartsANewEntry_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QString>("then");
    QTest::addColumn<int>("thenKey");
    QTest::addColumn<QString>("result");
    const QString capacity = QStringLiteral("Le calcul demandé est impossible ou dépasse la capacité de l'ordinateur.");
    const QString root = QStringLiteral("La racine carrée d'un nombre réel négatif n'existe pas.");
    // Key 10 on 90 is refused with the capacity message; then 60 with key 8, the cosine, gives cos
    // 60° = 0,5. Key 6, "√", on -4 is refused; then √9 = 3.
    QTest::newRow("tan 90, clicked") << "9 0" << 10 << capacity << "Calculatrice" << false << "6 0" << 8 << "0,5";
    QTest::newRow("tan 90, typed") << "9 0" << 10 << capacity << "Calculatrice" << true << "6 0" << 8 << "0,5";
    QTest::newRow("root of -4, clicked") << "4 +/-" << 6 << root << "Calculatrice" << false << "9" << 6 << "3";
    QTest::newRow("root of -4, typed") << "4 +/-" << 6 << root << "Calculatrice" << true << "9" << 6 << "3";
}

void tst_CalculatorWindow::failedFunctionKeyStartsANewEntry()
{
    QFETCH(QString, argument);
    QFETCH(int, key);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(bool, typed);
    QFETCH(QString, then);
    QFETCH(int, thenKey);
    QFETCH(QString, result);
    ScientificCalculatorWindow& w = openCalculator();
    ScriptedDialogs boxes;
    click(w, argument);
    boxes.expect(MsgBox::Exclamation, message, MsgBox::OK, title);
    QTest::mouseClick(w.cmdFonction[key], Qt::LeftButton);
    QVERIFY(boxes.allShown());
    // The typed row drops the blanks: "6 0" types "60".
    if (typed)
        QTest::keyClicks(w.ReadOut, QString(then).remove(QLatin1Char(' ')));
    else
        click(w, then);
    // A clicked entry may end with the comma ("60,"), which is chopped before the compare.
    QString entry = w.ReadOut->text();
    if (entry.endsWith(QLatin1Char(',')))
        entry.chop(1);
    // The display holds the new digits alone, not the failed argument with them.
    QCOMPARE(entry, QString(then).remove(QLatin1Char(' ')));
    QTest::mouseClick(w.cmdFonction[thenKey], Qt::LeftButton);
    QCOMPARE(w.ReadOut->text(), result);
}

// Leaving the statistics sub-mode gives back every print entry the mode has.
void tst_CalculatorWindow::leavingStatisticsGivesBackEveryPrintEntry_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("prints");
    QTest::newRow("new window") << "" << "110";
    QTest::newRow("scientific") << "Toolbar1(6)" << "110";
    // After a curve family the print string is "100" instead of "110".
    QTest::newRow("curve family") << "mnuShape(0)" << "100";
}

void tst_CalculatorWindow::leavingStatisticsGivesBackEveryPrintEntry()
{
    QFETCH(QString, entry);
    QFETCH(QString, prints);
    ScientificCalculatorWindow& w = openCalculator();
    // An empty entry leaves the window as it opens.
    if (!entry.isEmpty())
        ::entry(w, entry)->trigger();
    QCOMPARE(shownPrints(w), prints);
    QTest::mouseClick(w.cmdStat, Qt::LeftButton);
    QCOMPARE(shownPrints(w), QStringLiteral("001"));
    QTest::mouseClick(w.cmdStat, Qt::LeftButton);
    QCOMPARE(shownPrints(w), prints);
    // The shortcut of the graph's print is there again with its entry.
    QVERIFY(w.mnuPrint[0]->isVisible() == prints.startsWith(QLatin1Char('1')));
}

// A curve plotted while the data table is open shows whole, over the panel;
// asking for the panel again puts the curve away.
void tst_CalculatorWindow::graphCoversTheDataPanel()
{
    ScientificCalculatorWindow& w = openCalculator();
    QWidget* top = w.frame()->window();
    // The top window must be active before the focus check on the cell editor can pass.
    top->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(top));
    // The data table (picFlexGrid) shows first; then family 24 and "x" with Return plot a curve
    // while the table stays open.
    w.mnuProgramFunction->trigger();
    QVERIFY(w.picFlexGrid->isVisible());
    ::entry(w, QStringLiteral("mnuShape(24)"))->trigger();
    w.ReadOut->selectAll();
    QTest::keyClicks(w.ReadOut, QStringLiteral("x"));
    QTest::keyClick(w.ReadOut, Qt::Key_Return);
    // QTRY_VERIFY waits for the graph, which may show after further events.
    QTRY_VERIFY(w.picGraph->isVisible());
    QVERIFY(w.picFlexGrid->isVisible());
    QWidget* panel = w.picGraph->parentWidget();
    // Every corner of the graph is the graph's, not the panel's.
    const QRect g = w.picGraph->geometry();
    // childAt gives the topmost child at a point, so the graph must lie over the panel at each
    // corner and the centre; the bottom right is taken one pixel further in.
    for (const QPoint& p : {g.topLeft(), g.bottomLeft(), g.center(), g.bottomRight() - QPoint(1, 1)})
        QCOMPARE(panel->childAt(p), static_cast<QWidget*>(w.picGraph));
    // The table asked for again shows, its box with the keyboard.
    w.mnuProgramFunction->trigger();
    QVERIFY(!w.picGraph->isVisible());
    QVERIFY(!w.Toolbar1Buttons[14]->isChecked());
    QVERIFY(w.txtCellEdit->isVisible());
    // QTRY_COMPARE waits for the focus to reach the cell editor.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.txtCellEdit));
    // The graph's button shows the curve again, over the panel.
    w.Toolbar1Buttons[14]->trigger();
    QVERIFY(w.picGraph->isVisible());
    // The graph's centre from before is the graph's again.
    QCOMPARE(panel->childAt(g.center()), static_cast<QWidget*>(w.picGraph));
}

// The statistics switch is a mode change: whatever was pending before it,
// "5 =" afterwards gives 5, clicked or typed, and so does the tape.
void tst_CalculatorWindow::statisticsSwitchStartsANewCalculation_data()
{
    QTest::addColumn<bool>("typed");
    QTest::addColumn<bool>("backOff"); // switched off again before "5 ="
    QTest::newRow("on and off, keys clicked") << false << true;
    QTest::newRow("on and off, keys typed") << true << true;
    QTest::newRow("on, keys clicked") << false << false;
    QTest::newRow("on, keys typed") << true << false;
}

void tst_CalculatorWindow::statisticsSwitchStartsANewCalculation()
{
    QFETCH(bool, typed);
    QFETCH(bool, backOff);
    ScientificCalculatorWindow& w = openCalculator();
    ScriptedDialogs boxes; // no message may show
    // Scientific mode, then C, then 3 + leaves 3 waiting for a second operand.
    w.Toolbar1Buttons[6]->trigger();
    click(w, QStringLiteral("C"));
    if (typed)
        QTest::keyClicks(w.ReadOut, QStringLiteral("3+"));
    else
        click(w, QStringLiteral("3 +"));
    // The switch is on, "&Stat"; the back-off rows switch it off again before 5 =.
    QTest::mouseClick(w.cmdStat, Qt::LeftButton);
    QCOMPARE(w.cmdStat->text(), QStringLiteral("&Stat"));
    if (backOff) {
        QTest::mouseClick(w.cmdStat, Qt::LeftButton);
        QCOMPARE(w.cmdStat->text(), QStringLiteral("&NStat"));
    }
    if (typed)
        QTest::keyClicks(w.ReadOut, QStringLiteral("5="));
    else
        click(w, QStringLiteral("5 ="));
    // 5 = gives 5, not 3 + 5 = 8: the switch dropped the waiting 3.
    QCOMPARE(w.ReadOut->text(), QStringLiteral("5"));
    if (backOff) {
        // Off again, the tape starts with " 5" and " = 5" and the text copy holds that calculation
        // alone.
        QCOMPARE(tape(w).mid(0, 2), (QStringList{QStringLiteral(" 5"), QStringLiteral(" = 5")}));
        QCOMPARE(w.txtDisplay->toPlainText(), QStringLiteral(" 5 = 5\n"));
    } else {
        // The statistics values take no calculation's line.
        QCOMPARE(w.lstData->count(), 0);
    }
    QVERIFY(boxes.allShown());
}

// The count of values shows whole in its label, in the window's face, for
// counts of three digits and more: values typed and added with "&Data", and
// the values of the data table's series copied in (once, and ten times over).
void tst_CalculatorWindow::statisticsCountShowsWhole_data()
{
    QTest::addColumn<int>("typedValues");
    QTest::addColumn<int>("seriesEnd"); // the series 1 .. seriesEnd, 0 for none
    QTest::addColumn<int>("copies");    // how often the series is copied in
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("sum");
    QTest::newRow("100 values typed") << 100 << 0 << 0 << "n=100" << "5050";
    QTest::newRow("10 000 values of the series") << 0 << 10000 << 1 << "n=10000" << "50005000";
    QTest::newRow("100 000 values, the series ten times") << 0 << 10000 << 10 << "n=100000" << "500050000";
}

void tst_CalculatorWindow::statisticsCountShowsWhole()
{
    QFETCH(int, typedValues);
    QFETCH(int, seriesEnd);
    QFETCH(int, copies);
    QFETCH(QString, count);
    QFETCH(QString, sum);
    ScientificCalculatorWindow& w = openCalculator();
    ScriptedDialogs boxes; // no message may show
    const QFont face = w.lbln->font();
    // The series path: the data table opens, "x" goes into its cell with Return, and the generator
    // dialog gets 1 and seriesEnd in its first two fields and 1 in the third, then OK.
    if (seriesEnd > 0) {
        w.mnuProgramFunction->trigger();
        w.txtCellEdit->selectAll();
        QTest::keyClicks(w.txtCellEdit, QStringLiteral("x"));
        QTest::keyClick(w.txtCellEdit, Qt::Key_Return);
        // ModalScript runs the lambda on the dialog the next click opens.
        ModalScript script([&](FormBase& dialog) {
            auto& g = static_cast<SeriesGeneratorWindow&>(dialog);
            QTest::keyClicks(g.txtVal[0], QStringLiteral("1"));
            QTest::keyClicks(g.txtVal[1], QString::number(seriesEnd));
            QTest::keyClicks(g.txtVal[2], QStringLiteral("1"));
            QTest::mouseClick(g.cmdOkCancel[0], Qt::LeftButton);
        });
        QTest::mouseClick(w.cmdGenerateSeries, Qt::LeftButton);
        // The table gets one row more than the series has values: 10001 for 1 to 10000.
        QCOMPARE(w.hFlexGrid->Rows(), seriesEnd + 1);
    }
    QTest::mouseClick(w.cmdStat, Qt::LeftButton);
    for (int i = 1; i <= typedValues; ++i) {
        // Each typed number is added with "&Data": 1 to 100, whose sum is 100 x 101 / 2 = 5050.
        QTest::keyClicks(w.ReadOut, QString::number(i));
        QTest::mouseClick(w.cmdData, Qt::LeftButton);
    }
    // Each click of cmdAddToStat copies the whole series in: once gives n=10000 with sum 10000 x
    // 10001 / 2 = 50005000, ten times n=100000 and 500050000.
    for (int i = 0; i < copies; ++i)
        QTest::mouseClick(w.cmdAddToStat, Qt::LeftButton);
    QCOMPARE(w.lbln->text(), count);
    QApplication::processEvents();
    const QString clipped = clippedIn(w, QStringLiteral("lbln"));
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped));
    // The count keeps the label's font; no smaller font makes it fit.
    QCOMPARE(w.lbln->font(), face);
    // The largest count the list can number has the room too.
    QVERIFY(QFontMetrics(face).horizontalAdvance(QStringLiteral("n=") + QString::number(std::numeric_limits<int>::max()))
            <= w.lbln->contentsRect().width());
    // The keys beside it give their results whole too.
    QTest::mouseClick(w.cmdSum, Qt::LeftButton);
    QCOMPARE(w.ReadOut->text(), sum);
    QTest::mouseClick(w.cmdMax, Qt::LeftButton);
    // The maximum is 100 for the typed row and 10000 for the series rows.
    QCOMPARE(w.ReadOut->text(), QString::number(std::max(typedValues, seriesEnd)));
    for (QPushButton* key : {w.cmdSumSquare, w.cmdSumCub, w.cmdAvg, w.cmdVar, w.cmdEcart, w.cmdMIN}) {
        QTest::mouseClick(key, Qt::LeftButton);
        QApplication::processEvents();
        const QString readOut = clippedIn(w, QStringLiteral("ReadOut"));
        QVERIFY2(readOut.isEmpty(), qPrintable(readOut));
    }
    // At the end nothing anywhere in the window may be clipped.
    QVERIFY2(calvorin::test::describe(calvorin::test::findClippedText(&w)).isEmpty(),
             qPrintable(calvorin::test::describe(calvorin::test::findClippedText(&w))));
    QVERIFY(boxes.allShown());
}

// The text copy under the tape shows every line whole: a long calculation
// goes on over the next line, and nothing hides behind a scroll bar across.
void tst_CalculatorWindow::textCopyShowsEveryLineWhole()
{
    ScientificCalculatorWindow& w = openCalculator();
    // The negated product, then function key 19 and function key 7: the copy must show the result
    // and the cube root line of the negative value.
    click(w, QStringLiteral("1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 x 9 8 7 6 5 4 3 2 1 0 9 8 7 6 5 = +/-"));
    w.cmdFonction[19]->click();
    w.cmdFonction[7]->click();
    QApplication::processEvents();
    const QString copy = w.txtDisplay->toPlainText();
    QVERIFY2(copy.contains(QStringLiteral("= 1,21932631137021E+29")), qPrintable(copy));
    QVERIFY2(copy.contains(QStringLiteral(" Racine cubique(-1,21932631137021E+29) = ")), qPrintable(copy));
    // A horizontal scroll bar with no range means no line is wider than the box.
    QCOMPARE(w.txtDisplay->horizontalScrollBar()->maximum(), 0);
    const int room = w.txtDisplay->viewport()->width();
    int wrapped = 0;
    // Every laid-out line of every block must fit the viewport's width.
    for (QTextBlock block = w.txtDisplay->document()->begin(); block.isValid(); block = block.next()) {
        QTextLayout* layout = block.layout();
        QVERIFY(layout);
        // Counts the blocks that wrap onto more than one line.
        wrapped += layout->lineCount() > 1;
        for (int i = 0; i < layout->lineCount(); ++i)
            QVERIFY2(layout->lineAt(i).naturalTextWidth() <= room,
                     qPrintable(block.text() + QStringLiteral(" : ") + QString::number(layout->lineAt(i).naturalTextWidth())
                                + QStringLiteral(" > ") + QString::number(room)));
    }
    // The calculations are longer than the box: they go on below.
    QVERIFY(wrapped >= 1);
}

// Ordinary lines of the tape keep the window's face; only a line too wide
// for it takes a smaller one.
void tst_CalculatorWindow::tapeKeepsTheWindowFace()
{
    ScientificCalculatorWindow& w = openCalculator();
    // The list opens in the window's font.
    QCOMPARE(w.lstData->font(), w.font());
    click(w, QStringLiteral("2 + 3 ="));
    click(w, QStringLiteral("2 ^ 1 0 0 ="));
    QApplication::processEvents();
    QListWidgetItem* ordinary = w.lstData->findItems(QStringLiteral(" = 5"), Qt::MatchExactly).value(0);
    QListWidgetItem* longer = w.lstData->findItems(QStringLiteral(" = 1,26765060022823E+30"), Qt::MatchExactly).value(0);
    QVERIFY(ordinary && longer);
    // A line's height follows the face it is drawn in.
    const int lineHeight = QFontMetrics(w.font()).height();
    QVERIFY2(w.lstData->visualItemRect(ordinary).height() >= lineHeight,
             qPrintable(QString::number(w.lstData->visualItemRect(ordinary).height())));
    QVERIFY(w.lstData->visualItemRect(longer).height() < w.lstData->visualItemRect(ordinary).height());
    const QString clipped = clippedIn(w, QStringLiteral("lstData"));
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped));
}

// The newest line of the tape shows whole, never half under its bottom
// edge: after a failed operation, a refused function key, and a long tape.
void tst_CalculatorWindow::newestTapeLineShowsWhole_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("functionKey"); // -1 for none
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("last");
    const QString overflow = QStringLiteral("Impossible d'effectuer cette opération.\rErreur n° 6\rDescription: Dépassement de capacité");
    // 10^300 x 10^300 overflows: the message shows and the tape's last line is "ERREUR!" with CR
    // LF. Key 1 on 0 gives the logarithm's message and " Ln(0)" as the last line; the long tape
    // ends with its rule.
    QTest::newRow("overflow") << "1 0 ^ 3 0 0 x 1 0 ^ 3 0 0 =" << -1 << overflow << "ERREUR!\r\n";
    QTest::newRow("logarithm of 0") << "0" << 1 << "Le logarithme d'un nombre non positif n'existe pas." << " Ln(0)";
    QTest::newRow("a long tape") << "1 + 1 =" << -1 << "" << "____________________________";
}

void tst_CalculatorWindow::newestTapeLineShowsWhole()
{
    QFETCH(QString, keys);
    QFETCH(int, functionKey);
    QFETCH(QString, message);
    QFETCH(QString, last);
    ScientificCalculatorWindow& w = openCalculator();
    ScriptedDialogs boxes;
    // A tape longer than the list first.
    for (int i = 1; i <= 4; ++i)
        click(w, QStringLiteral("%1 + 1 =").arg(i));
    // An empty message expects no box.
    if (!message.isEmpty())
        boxes.expect(MsgBox::Exclamation, message);
    click(w, keys);
    if (functionKey >= 0)
        QTest::mouseClick(w.cmdFonction[functionKey], Qt::LeftButton);
    QVERIFY(boxes.allShown());
    QApplication::processEvents();
    QListWidgetItem* newest = w.lstData->item(w.lstData->count() - 1);
    QCOMPARE(newest->text(), last);
    const QRect shown = w.lstData->visualItemRect(newest);
    const QRect viewport = w.lstData->viewport()->rect();
    // The viewport must hold the newest line's whole rectangle, bottom edge included.
    QVERIFY2(viewport.contains(shown), qPrintable(QStringLiteral("line %1,%2 %3 x %4 in %5 x %6")
                                                      .arg(shown.x()).arg(shown.y()).arg(shown.width())
                                                      .arg(shown.height()).arg(viewport.width()).arg(viewport.height())));
}

// Opened in the main window's area, the window takes its scientific size,
// not the small one the area gives a new child.
void tst_CalculatorWindow::insideTheMainWindowAtItsSize()
{
    // The main window is shown first, so the calculator opens as a child of its MDI area.
    MainWindow& main = MainWindow::instance();
    main.Show();
    ScientificCalculatorWindow& w = ScientificCalculatorWindow::instance();
    w.Show();
    QVERIFY(w.isMdiChild());
    // The frame sits at the area's origin.
    QCOMPARE(w.frame()->pos(), QPoint(0, 0));
    // The whole frame, borders included, is 9750 twips wide in pixels.
    QCOMPARE(w.frame()->frameGeometry().width(), twips(9750));
    QVERIFY(w.height() > twips(5000));
}

// The standard and alphabet keypads have no statistics key: every way into
// them ends the sub-mode as its key does, and it stays off back in the
// scientific keypad until the key switches it on again.
void tst_CalculatorWindow::narrowKeypadsEndTheStatistics_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("caption");
    QTest::newRow("toolbar Std") << "Toolbar1(5)" << "Calculatrice [mode standard]";
    QTest::newRow("menu Standard") << "mnuStandard" << "Calculatrice [mode standard]";
    QTest::newRow("toolbar ABC") << "Toolbar1(7)" << "Calculatrice - [mode alphabétique]";
    QTest::newRow("menu Majuscule") << "mnuOptionsApparance(0)" << "Calculatrice - [mode alphabétique]";
    QTest::newRow("menu minuscule") << "mnuOptionsApparance(1)" << "Calculatrice - [mode alphabétique]";
}

void tst_CalculatorWindow::narrowKeypadsEndTheStatistics()
{
    QFETCH(QString, entry);
    QFETCH(QString, caption);
    ScientificCalculatorWindow& w = openCalculator();
    ScriptedDialogs boxes; // no message may show
    // The sub-mode with one value, n=1, before the narrow keypad's entry.
    QTest::mouseClick(w.cmdStat, Qt::LeftButton);
    click(w, QStringLiteral("4"));
    QTest::mouseClick(w.cmdData, Qt::LeftButton);
    QCOMPARE(w.lbln->text(), QStringLiteral("n=1"));
    QAction* a = ::entry(w, entry);
    QVERIFY2(a, qPrintable(entry));
    a->trigger();
    // The entry switched the sub-mode off, its keys disabled and its list and count emptied.
    QCOMPARE(w.cmdStat->text(), QStringLiteral("&NStat"));
    QVERIFY(!w.engine().StatisticsMode);
    for (QPushButton* b : {w.cmdSum, w.cmdSumSquare, w.cmdSumCub, w.cmdAvg, w.cmdVar, w.cmdEcart, w.cmdMax, w.cmdMIN,
                           w.cmdData, w.AniPushButton2})
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    QCOMPARE(w.lstData->count(), 0);
    QCOMPARE(w.lbln->text(), QStringLiteral("n=0"));
    QCOMPARE(w.Caption(), caption);
    QCOMPARE(shownPrints(w), QStringLiteral("000"));
    // The statistics key's letter does not reach it beyond the narrow
    // window's edge either.
    MainWindow& main = static_cast<MainWindow&>(*w.frame()->window());
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    // The calculator's sub-window is made active and the focus put on the display, so that Alt+N
    // would reach the key's access letter.
    main.mdiArea()->setActiveSubWindow(w.subWindow());
    w.SetFocus();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.ReadOut));
    // The spy counts the presses the access letter makes.
    QSignalSpy pressed(w.cmdStat, &QAbstractButton::pressed);
    // Alt+N presses nothing while the key lies beyond the narrow window's edge.
    QTest::keyClick(w.ReadOut, 'N', Qt::AltModifier);
    QCOMPARE(pressed.count(), 0);
    QCOMPARE(w.cmdStat->text(), QStringLiteral("&NStat"));
    // Back in the scientific keypad the tape and the text print are there,
    // and the sub-mode waits for its key.
    w.Toolbar1Buttons[6]->trigger();
    QCOMPARE(w.cmdStat->text(), QStringLiteral("&NStat"));
    QCOMPARE(shownPrints(w), QStringLiteral("110"));
    click(w, QStringLiteral("6 x 7 ="));
    QVERIFY2(tape(w).contains(QStringLiteral(" = 42")), qPrintable(tape(w).join(QLatin1Char('|'))));
    // Now Alt+N presses the key once; QTRY_COMPARE waits for the caption, which changes once the
    // press is over.
    QTest::keyClick(w.ReadOut, 'N', Qt::AltModifier);
    QCOMPARE(pressed.count(), 1);
    QTRY_COMPARE(w.cmdStat->text(), QStringLiteral("&Stat"));
    QVERIFY(boxes.allShown());
}

// The statistics key, gone with the standard keypad, is back with every way
// to the whole window, its access letter with it.
void tst_CalculatorWindow::statisticsKeyComesBackWithTheWholeWindow_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("menu Scientifique") << "mnuScientifique";
    QTest::newRow("toolbar Sci") << "Toolbar1(6)";
    QTest::newRow("toolbar Graph") << "Toolbar1(8)";
    QTest::newRow("curve family") << "mnuShape(0)";
}

void tst_CalculatorWindow::statisticsKeyComesBackWithTheWholeWindow()
{
    QFETCH(QString, entry);
    ScientificCalculatorWindow& w = openCalculator();
    ScriptedDialogs boxes; // no message may show
    // The standard keypad hides the statistics key.
    w.Toolbar1Buttons[5]->trigger();
    QVERIFY(!w.cmdStat->isVisible());
    ::entry(w, entry)->trigger();
    // The entry under test brings the key back, visible and enabled.
    w.mnuGraphique->hide(); // "Calculatrice Graphique" drops its menu down
    QVERIFY(w.cmdStat->isVisible());
    QVERIFY(w.cmdStat->isEnabled());
    MainWindow& main = static_cast<MainWindow&>(*w.frame()->window());
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    main.mdiArea()->setActiveSubWindow(w.subWindow());
    w.SetFocus();
    QSignalSpy pressed(w.cmdStat, &QAbstractButton::pressed);
    // Alt+N sent to whatever has the focus presses the key once, and the sub-mode comes on.
    QTest::keyClick(QApplication::focusWidget(), 'N', Qt::AltModifier);
    QCOMPARE(pressed.count(), 1);
    QTRY_COMPARE(w.cmdStat->text(), QStringLiteral("&Stat"));
    QVERIFY(boxes.allShown());
}

// The test's main function; the moc output is included since the test class with Q_OBJECT is
// declared in this file.
CALVORIN_TEST_MAIN(tst_CalculatorWindow)
#include "tst_calculator_window.moc"
