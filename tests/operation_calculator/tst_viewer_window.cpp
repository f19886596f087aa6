// The viewer window and "Visualiser": refusal, placement, the figure and the
// answer area, the blink timers, activation, "Fermer" and the counter boxes.
#include "support/harness.h"
#include "operation_calculator/operation_window.h"
#include "operation_calculator/viewer_side.h"
#include "operation_calculator/viewer_window.h"
#include "platform/twips.h"
#include "core/vb.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "core/shared_state.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// Feuille1 as "Calculer" leaves it after an accepted calculation.
OperationWindow& calculated(int operation, const QString& a, const QString& b, const QString& result,
                     const QString& answer, qint64 rest = 0)
{
    // Writes both sides of an accepted calculation. The visible boxes (Texte1, Texte2, Etiquette9
    // and the checked operation button) and the stored fields (OperationCalculee, Operande1,
    // Operande2, ReponseEleve, ResteDivision) are set separately, so a test can later make them
    // disagree. Commande4 ("Visualiser") is enabled, and the window is returned so a call to
    // Commande4_Click can follow directly.
    OperationWindow& f = OperationWindow::instance();
    f.Texte1->setText(a);
    f.Texte2->setText(b);
    f.Etiquette9->setText(result);
    // The same index checks the button and is stored as OperationCalculee;
    // layoutFollowsCalculatedOperationNotPressedButton later checks a different button to show
    // which of the two the viewer follows.
    f.OpButtons[operation]->setChecked(true);
    f.OperationCalculee = operation;
    f.Operande1 = a;
    f.Operande2 = b;
    f.ReponseEleve = answer;
    // rest defaults to 0; only the division-like rows pass one, e.g. 2 for 17 and 5.
    f.ResteDivision = rest;
    f.Commande4->setEnabled(true);
    return f;
}

// Reads the labels from index last down to first, so cell first ends the string and an empty label
// prints as "_". For 12,5 in cells 0..3, cell 3 holds "1" and cell 0 holds "5", giving "12,5".
QString cells(const std::vector<QLabel*>& row, int first, int last)
{
    QString s;
    for (int e = last; e >= first; --e)
        s += row[e]->text().isEmpty() ? QStringLiteral("_") : row[e]->text();
    return s;
}

// Same order as cells(), but reports each label's own hidden flag ("." hidden, "X" shown), which
// isHidden gives whether or not the window around it is shown.
QString visibleCells(const std::vector<QLabel*>& row, int first, int last)
{
    QString s;
    for (int e = last; e >= first; --e)
        s += row[e]->isHidden() ? QStringLiteral(".") : QStringLiteral("X");
    return s;
}

// Compares pixel data, converting both pixmaps to QImage, so two icons match only if their
// pictures are equal.
bool samePicture(const QLabel* image, int icon)
{
    return image->pixmap().toImage() == ViewerIcon(icon).toImage();
}

} // namespace

// Each slot runs on a program reset by init; the slots with a _data suffix feed the slot of the
// same name one row at a time.
class tst_ViewerWindow : public QObject {
    Q_OBJECT
private slots:
    // The application is prepared once for the whole class, before the first init.
    void initTestCase() { prepareApplication(); }
    void init()
    {
        // Runs before every test function: a fresh program, a comma as decimal separator, and the
        // main window shown, whose MDI area activationStartsAndStopsTimers reads.
        calvorin::test::freshProgram();
        // Every row below writes its decimals with this comma; separatorOfTheBoxesIsUsed swaps it
        // for a point.
        SharedState::SeparateurDecimal = QStringLiteral(",");
        MainWindow::instance().Show();
    }
    void refusal_data();
    void refusal();
    void additionFillsFigureAndAnswerArea();
    void layoutFollowsCalculatedOperationNotPressedButton();
    void repeatedRunsStartFromDesign();
    void concatenationQuotesTheAnswerArea();
    void concatenationKeepsTheBlanksOfItsOperands();
    void unavailableCalculationLeavesAnswerArea();
    void placementUnderCalculator();
    void placementWithoutRoomStaysOnScreen();
    void loadWithoutCalculationKeepsDesignPlace();
    void resultCellsBlink_data();
    void resultCellsBlink();
    void divisionAndPowerBlink_data();
    void divisionAndPowerBlink();
    void nothingBlinksWithoutFigure();
    void faceBlinks();
    void activationStartsAndStopsTimers();
    void fermerClosesAndGivesBackMenuEntry();
    void counterBoxesDiscardKeys();
    void separatorOfTheBoxesIsUsed();
    void calculerShowsTheViewerWhenTicked();
    void visualiserAfterSwitchingOperation();
    void calculationHandedToTheViewerAlone_data();
    void calculationHandedToTheViewerAlone();
};

// Every row first gets an accepted addition from calculated(), then has OperationCalculee
// overwritten with its own value. Row one records no calculation (0), and the others blank one of
// the boxes and its stored operand, or the result. All four must end with the same refusal box.
void tst_ViewerWindow::refusal_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("result");
    QTest::newRow("no calculation yet") << 0 << "12" << "3" << "15";
    QTest::newRow("empty first operand box") << 1 << "" << "3" << "15";
    QTest::newRow("empty second operand box") << 1 << "12" << "" << "15";
    QTest::newRow("empty result") << 1 << "12" << "3" << "";
}

void tst_ViewerWindow::refusal()
{
    QFETCH(int, operation);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, result);
    // The answer is fixed at "15"; only the row's operation, boxes and result vary.
    OperationWindow& f = calculated(1, a, b, result, QStringLiteral("15"));
    f.OperationCalculee = operation;
    // The box with this icon, text and title is expected and answered with OK; allShown then
    // confirms that it appeared.
    ScriptedDialogs boxes;
    boxes.expect(MsgBox::Exclamation, QStringLiteral("Aucun calcul n'est disponible pour le visualiser."), MsgBox::OK,
                 QStringLiteral("Visualisateur"));
    f.Commande4_Click();
    QVERIFY(boxes.allShown());
    // After a refusal "Visualiser" is disabled and no viewer has been loaded.
    QVERIFY(!f.Commande4->isEnabled());
    QVERIFY(!ViewerWindow::isLoaded());
}

void tst_ViewerWindow::additionFillsFigureAndAnswerArea()
{
    // The counters are set before the click, so the viewer's Texte3 and Texte4 can be checked
    // against 7 and 5.
    SharedState::NbOperationsEffectuees = 7;
    SharedState::NbOperationsReussies = 5;
    OperationWindow& f = calculated(1, QStringLiteral("12,5"), QStringLiteral("3"), QStringLiteral("15,5"),
                             QStringLiteral("15,5"));
    f.Commande4_Click();

    QVERIFY(ViewerWindow::isLoaded());
    ViewerWindow& v = ViewerWindow::instance();
    QVERIFY(v.Visible());
    QCOMPARE(v.lblOperationTitle->text(), QStringLiteral("Addition:"));
    // Operands are aligned on their decimals. 12,5 takes cells 3..0, and the 3 sits in cell 6,
    // under the 2 of cell 2, because ",5" fills the two lowest places. The result 15,5 fills cells
    // 11..8 the same way.
    QCOMPARE(cells(v.txtCellule, 0, 3), QStringLiteral("12,5"));
    QCOMPARE(cells(v.txtCellule, 4, 7), QStringLiteral("_3__"));
    QCOMPARE(cells(v.txtCellule, 8, 14), QStringLiteral("___15,5"));
    // Only the four result cells holding characters are shown; cells 14..12 stay hidden.
    QCOMPARE(visibleCells(v.txtCellule, 8, 14), QStringLiteral("...XXXX"));
    QCOMPARE(v.lblOperation->text(), QStringLiteral("+"));
    QVERIFY(!v.lblOperation->isHidden());
    // lblEgal's x is compared after converting with twips(), while Ligne's ends are compared as
    // raw values. These same three numbers come back after the power run in
    // repeatedRunsStartFromDesign.
    QCOMPARE(v.lblEgal->x(), twips(5040));
    QCOMPARE(v.Ligne->X1(), 5505);
    QCOMPARE(v.Ligne->X2(), 7140);
    // The division row (txtCellule1) and the power label are not part of an addition's figure.
    QVERIFY(v.txtCellule1[0]->isHidden());
    QVERIFY(v.lblExponentiation->isHidden());
    // An addition blinks only its result: not the operands, not an exponent.
    QVERIFY(SharedState::ClignotementActif);
    QVERIFY(SharedState::ClignoterResultat.toBool());
    QVERIFY(!SharedState::ClignoterOperandes.toBool());
    QVERIFY(!SharedState::ClignoterExposant);

    // Answer area: Texte5 and Texte6 hold the first operand, Texte7 and Texte8 the second, Texte9
    // the pupil's answer and Texte10 the result. Here the answer equals the result, so the last
    // two match.
    QCOMPARE(v.Texte5->text(), QStringLiteral("12,5"));
    QCOMPARE(v.Texte6->text(), QStringLiteral("12,5"));
    QCOMPARE(v.Texte7->text(), QStringLiteral("3"));
    QCOMPARE(v.Texte8->text(), QStringLiteral("3"));
    QCOMPARE(v.Texte9->text(), QStringLiteral("15,5"));
    QCOMPARE(v.Texte10->text(), QStringLiteral("15,5"));
    QCOMPARE(v.Texte3->text(), QStringLiteral("7"));
    QCOMPARE(v.Texte4->text(), QStringLiteral("5"));
    // Image1 and Image2 carry the same icon for an addition, and Image5 the face.
    QVERIFY(samePicture(v.Image1, 101));
    QVERIFY(samePicture(v.Image2, 101));
    QVERIFY(samePicture(v.Image3, 109));
    QVERIFY(samePicture(v.Image5, 110));
    // The click uses up "Visualiser" until the next calculation.
    QVERIFY(!f.Commande4->isEnabled());
}

void tst_ViewerWindow::layoutFollowsCalculatedOperationNotPressedButton()
{
    // 5 + 0 was calculated, then the pupil picked the modulo: the viewer still
    // shows the addition (a modulo would divide by zero).
    OperationWindow& f = calculated(1, QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("6"));
    f.OpButtons[6]->setChecked(true);
    f.Commande4_Click();
    ViewerWindow& v = ViewerWindow::instance();
    QCOMPARE(v.lblOperationTitle->text(), QStringLiteral("Addition:"));
    // Both operands of 5 + 0 are right-aligned: 5 in cell 0 and 0 in cell 4. The remainder row,
    // txtCellule4, stays hidden.
    QCOMPARE(cells(v.txtCellule, 0, 7), QStringLiteral("___0___5"));
    QVERIFY(v.txtCellule4[0]->isHidden());
    QVERIFY(samePicture(v.Image1, 101));
    // The answer 6 against the result 5 gives face 111, not the 110 of the matching answers in the
    // other tests.
    QVERIFY(samePicture(v.Image5, 111));
    // The blink too follows the laid-out addition.
    QCOMPARE(v.Clignotement.operation, 1);
    // resultCells is 1, the single character of the result 5.
    QCOMPARE(v.Clignotement.resultCells, 1);
}

void tst_ViewerWindow::repeatedRunsStartFromDesign()
{
    // A power 2^10 is laid out in lblBase, lblExposant and lblExponentiation rather than in the
    // cells, and its exponent blinks.
    OperationWindow& f = calculated(7, QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("1024"),
                             QStringLiteral("1024"));
    f.Commande4_Click();
    ViewerWindow& v = ViewerWindow::instance();
    QVERIFY(!v.lblExponentiation->isHidden());
    QCOMPARE(v.lblBase->text(), QStringLiteral("2"));
    QCOMPARE(v.lblExposant->text(), QStringLiteral("10"));
    QCOMPARE(v.lblExponentiation->text(), QStringLiteral("1024"));
    QVERIFY(v.txtCellule[0]->isHidden());
    QVERIFY(SharedState::ClignoterExposant);

    // An addition after the power, twice: the power labels go, the bar and the
    // "=" are moved from their design places each time, not further.
    calculated(1, QStringLiteral("48"), QStringLiteral("75"), QStringLiteral("123"), QStringLiteral("123"));
    f.Commande4_Click();
    // The identical second run checks that Ligne and lblEgal are placed from fixed positions: a
    // move relative to the current place would shift them again and miss 5505 and 5040.
    calculated(1, QStringLiteral("48"), QStringLiteral("75"), QStringLiteral("123"), QStringLiteral("123"));
    f.Commande4_Click();
    QVERIFY(v.lblExponentiation->isHidden());
    QVERIFY(v.lblBase->isHidden());
    QVERIFY(!SharedState::ClignoterExposant);
    QVERIFY(SharedState::ClignotementActif);
    // 48 and 75 right-aligned in cells 0..3 and 4..7, the blanks between them showing as "_".
    QCOMPARE(cells(v.txtCellule, 0, 7), QStringLiteral("__75__48"));
    QCOMPARE(v.Ligne->X1(), 5505);
    QCOMPARE(v.lblEgal->x(), twips(5040));
    // 1,25 after it: the old 4 and 8 do not stay behind.
    calculated(2, QStringLiteral("1,25"), QStringLiteral("1,5"), QStringLiteral("-0,25"), QStringLiteral("-0,25"));
    f.Commande4_Click();
    // The commas line up: 1,25 has its comma in cell 2 and 1,5 in cell 6. Cell 4 is left empty,
    // which shows that the 8 of the earlier 48 was cleared. A subtraction puts the bar's left end
    // at 5070 instead of 5505.
    QCOMPARE(cells(v.txtCellule, 0, 7), QStringLiteral("1,5_1,25"));
    QCOMPARE(v.lblOperation->text(), QStringLiteral("-"));
    QCOMPARE(v.Ligne->X1(), 5070);
}

void tst_ViewerWindow::concatenationQuotesTheAnswerArea()
{
    // The result arrives already quoted, as Etiquette9 shows it; the answer "abcd" arrives bare.
    // The viewer quotes the operands and the answer itself.
    OperationWindow& f = calculated(8, QStringLiteral("ab"), QStringLiteral("cd"), QStringLiteral("\"abcd\""),
                             QStringLiteral("abcd"));
    f.Commande4_Click();
    ViewerWindow& v = ViewerWindow::instance();
    QCOMPARE(v.lblOperationTitle->text(), QStringLiteral("Concaténation:"));
    QCOMPARE(v.Texte5->text(), QStringLiteral("\"ab\""));
    QCOMPARE(v.Texte8->text(), QStringLiteral("\"cd\""));
    QCOMPARE(v.Texte9->text(), QStringLiteral("\"abcd\""));
    QCOMPARE(v.Texte10->text(), QStringLiteral("\"abcd\""));
    QVERIFY(samePicture(v.Image5, 110));
    QVERIFY(samePicture(v.Image1, 108));
    // A concatenation has no figure: blinking is off and every cell, both bars and the "=" are
    // hidden.
    QVERIFY(!SharedState::ClignotementActif);
    for (QLabel* cell : v.txtCellule)
        QVERIFY(cell->isHidden());
    QVERIFY(v.Ligne->isHidden());
    QVERIFY(v.Ligne1->isHidden());
    QVERIFY(v.lblEgal->isHidden());
}

void tst_ViewerWindow::unavailableCalculationLeavesAnswerArea()
{
    OperationWindow& f = calculated(5, QStringLiteral("17"), QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("3"),
                             2);
    SharedState::CalculIndisponible = true;
    f.Commande4_Click();
    ViewerWindow& v = ViewerWindow::instance();
    // The figure is still laid out in the division rows: dividend in txtCellule1, quotient in
    // txtCellule3, remainder in txtCellule4.
    QCOMPARE(cells(v.txtCellule1, 0, 3), QStringLiteral("__17"));
    QCOMPARE(cells(v.txtCellule3, 0, 3), QStringLiteral("___3"));
    QCOMPARE(cells(v.txtCellule4, 0, 3), QStringLiteral("___2"));
    // The answer area and the face stay empty while CalculIndisponible is set.
    QCOMPARE(v.Texte5->text(), QString());
    QCOMPARE(v.Texte9->text(), QString());
    QVERIFY(v.Image5->pixmap().isNull());
}

void tst_ViewerWindow::placementUnderCalculator()
{
    OperationWindow& f = calculated(1, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("3"));
    // The calculator's top is 300 and its height 3760, so the viewer's top must be 4060.
    f.Move(0, 300, 9000, 3760);
    f.Commande4_Click();
    QCOMPARE(ViewerWindow::instance().Top(), f.Top() + f.Height());
}

void tst_ViewerWindow::placementWithoutRoomStaysOnScreen()
{
    OperationWindow& f = calculated(1, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("3"));
    MainWindow::instance().Move(0, 0, 15000, 6000);
    f.Move(0, 1500, 9000, 2000);
    f.Commande4_Click();
    // The calculator is lower than the viewer is high: the top would be
    // negative and the title bar out of reach.
    ViewerWindow& v = ViewerWindow::instance();
    // These two checks set the case up: 1500 + 2000 plus the viewer's height exceeds the main
    // window's 6000, and the viewer is taller than the calculator's 2000.
    QVERIFY(f.Top() + f.Height() + v.Height() > MainWindow::instance().Height());
    QVERIFY(f.Height() < v.Height());
    QCOMPARE(v.Top(), 0);
}

void tst_ViewerWindow::loadWithoutCalculationKeepsDesignPlace()
{
    // Without a calculation the viewer does not look for the calculator at all.
    SharedState::CalculIndisponible = true;
    // Loading the viewer by itself must not load the calculator.
    ViewerWindow::instance();
    QVERIFY(!OperationWindow::isLoaded());
    // Unloaded, so the next instance() loads the viewer again and places it anew.
    ViewerWindow::unload();

    // With one, it stands at the left edge under the calculator.
    SharedState::CalculIndisponible = false;
    OperationWindow& f = OperationWindow::instance();
    // The calculator is moved to left 600, but the viewer is expected at left 0 and top 300 +
    // 3760.
    f.Move(600, 300, 9000, 3760);
    ViewerWindow& placed = ViewerWindow::instance();
    QCOMPARE(placed.Left(), 0);
    QCOMPARE(placed.Top(), f.Top() + f.Height());
}

void tst_ViewerWindow::resultCellsBlink_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("shown");      // visibility of cells 14..8 before the tick
    QTest::addColumn<QString>("afterTick");
    // For 123 the four cells 11..8 are shown: 10..8 hold the digits and hide on the tick, while
    // cell 11, shown empty, stays.
    QTest::newRow("carries: three result cells blink, the fourth stays")
        << 1 << "48" << "75" << "123" << "...XXXX" << "...X...";
    // -0,25 fills cells 12..8, and all five hide together.
    QTest::newRow("five characters blink together") << 2 << "1,25" << "1,5" << "-0,25" << "..XXXXX" << ".......";
    // 9989001 fills all seven result cells and none of them blinks.
    QTest::newRow("product of 7 characters does not blink") << 3 << "9999" << "999" << "9989001" << "XXXXXXX"
                                                           << "XXXXXXX";
}

void tst_ViewerWindow::resultCellsBlink()
{
    QFETCH(int, operation);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, result);
    calculated(operation, a, b, result, result).Commande4_Click();
    ViewerWindow& v = ViewerWindow::instance();
    QTEST(visibleCells(v.txtCellule, 8, 14), "shown");
    // Each fire of Minuterie3 toggles the blinking cells: hidden after one tick, shown again after
    // the second.
    v.Minuterie3->fire();
    QTEST(visibleCells(v.txtCellule, 8, 14), "afterTick");
    v.Minuterie3->fire();
    QTEST(visibleCells(v.txtCellule, 8, 14), "shown");
    // Operand cell 0 is not touched by the blink.
    QVERIFY(!v.txtCellule[0]->isHidden());
}

void tst_ViewerWindow::divisionAndPowerBlink_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("blinking");   // the control that blinks
    QTest::addColumn<QString>("steady");     // one that does not
    // Names are looked up on the viewer as written, with an index in parentheses. In 7 / 4 = 1,75
    // the quotient fills cells 3..0, so txtCellule3(3) holds its leading "1".
    QTest::newRow("integer division: the quotient") << 5 << "17" << "5" << "3" << "txtCellule3(0)"
                                                    << "txtCellule4(0)";
    QTest::newRow("division: the quotient") << 4 << "7" << "4" << "1,75" << "txtCellule3(3)" << "txtCellule1(0)";
    QTest::newRow("modulo: the remainder") << 6 << "17" << "5" << "2" << "txtCellule4(0)" << "txtCellule3(0)";
    QTest::newRow("power: its result") << 7 << "2" << "10" << "1024" << "lblExponentiation" << "lblBase";
}

void tst_ViewerWindow::divisionAndPowerBlink()
{
    QFETCH(int, operation);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, result);
    QFETCH(QString, blinking);
    QFETCH(QString, steady);
    // Every row passes remainder 2, as calculated() stores it, whatever the operation.
    calculated(operation, a, b, result, result, 2).Commande4_Click();
    ViewerWindow& v = ViewerWindow::instance();
    QLabel* blinks = control<QLabel>(v, blinking);
    QLabel* stays = control<QLabel>(v, steady);
    QVERIFY(!blinks->isHidden());
    QVERIFY(!stays->isHidden());
    v.Minuterie3->fire();
    QVERIFY(blinks->isHidden());
    QVERIFY(!stays->isHidden());
    v.Minuterie3->fire();
    QVERIFY(!blinks->isHidden());
}

void tst_ViewerWindow::nothingBlinksWithoutFigure()
{
    // 12345 + 1 is too wide for the cells: nothing is shown, nothing blinks,
    // whatever the blink modes say.
    calculated(1, QStringLiteral("12345"), QStringLiteral("1"), QStringLiteral("12346"), QStringLiteral("12346"))
        .Commande4_Click();
    ViewerWindow& v = ViewerWindow::instance();
    QVERIFY(!SharedState::ClignotementActif);
    QVERIFY(SharedState::ClignoterResultat.toBool());
    // Cell 8 is shown by hand so that a tick would have something to hide. It stays shown because
    // ClignotementActif is false, even though ClignoterResultat is still true.
    v.txtCellule[8]->show();
    v.Minuterie3->fire();
    QVERIFY(!v.txtCellule[8]->isHidden());
    QCOMPARE(v.lblOperationTitle->text(), QStringLiteral("Addition:"));
}

void tst_ViewerWindow::faceBlinks()
{
    calculated(1, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("3"))
        .Commande4_Click();
    ViewerWindow& v = ViewerWindow::instance();
    // Minuterie2 (800 ms) blinks the face and Minuterie3 (1000 ms) the cells; the test ticks them
    // with fire() rather than waiting.
    QCOMPARE(v.Minuterie2->interval(), 800);
    QCOMPARE(v.Minuterie3->interval(), 1000);
    QVERIFY(!v.Image5->isHidden());
    v.Minuterie2->fire();
    QVERIFY(v.Image5->isHidden());
    v.Minuterie2->fire();
    QVERIFY(!v.Image5->isHidden());
}

void tst_ViewerWindow::activationStartsAndStopsTimers()
{
    // The calculator is shown so that it is a sub-window the MDI area can activate.
    OperationWindow& f = calculated(1, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("3"));
    f.Show();
    f.Commande4_Click();
    ViewerWindow& v = ViewerWindow::instance();
    QVERIFY(v.isMdiChild());
    QMdiArea* area = MainWindow::instance().mdiArea();
    QCOMPARE(area->activeSubWindow(), v.subWindow());
    QVERIFY(v.Minuterie2->isEnabled());
    QVERIFY(v.Minuterie3->isEnabled());

    // Activating the calculator stops both viewer timers; activating the viewer again restarts
    // them.
    area->setActiveSubWindow(f.subWindow());
    QVERIFY(!v.Minuterie2->isEnabled());
    QVERIFY(!v.Minuterie3->isEnabled());

    area->setActiveSubWindow(v.subWindow());
    QVERIFY(v.Minuterie2->isEnabled());
    QVERIFY(v.Minuterie3->isEnabled());
}

void tst_ViewerWindow::fermerClosesAndGivesBackMenuEntry()
{
    // The menu action is found by object name, or created on the main window if it is not there,
    // so the test does not depend on the menu being built.
    auto* entry = MainWindow::instance().findChild<QAction*>(QStringLiteral("mnuItemVisualisateur"));
    if (!entry) {
        entry = new QAction(QStringLiteral("&Visualisateur"), &MainWindow::instance());
        entry->setObjectName(QStringLiteral("mnuItemVisualisateur"));
    }
    entry->setEnabled(true);
    OperationWindow& f = calculated(1, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("3"));
    f.Commande4_Click();
    QVERIFY(!entry->isEnabled());
    // Commande1 is "Fermer": it unloads the viewer and enables the menu entry again.
    QTest::mouseClick(control<QPushButton>(ViewerWindow::instance(), QStringLiteral("Commande1")), Qt::LeftButton);
    QVERIFY(!ViewerWindow::isLoaded());
    QVERIFY(entry->isEnabled());
    // "Visualiser" waits for the next calculation.
    QVERIFY(!f.Commande4->isEnabled());

    // The close box gives the entry back too.
    calculated(1, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("3")).Commande4_Click();
    QVERIFY(!entry->isEnabled());
    // Closing the MDI sub-window has the same effect as "Fermer".
    ViewerWindow::instance().subWindow()->close();
    QVERIFY(!ViewerWindow::isLoaded());
    QVERIFY(entry->isEnabled());
}

void tst_ViewerWindow::counterBoxesDiscardKeys()
{
    SharedState::NbOperationsEffectuees = 4;
    calculated(1, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("3"))
        .Commande4_Click();
    ViewerWindow& v = ViewerWindow::instance();
    // Both counter boxes ignore digits, a letter and Backspace; Texte3 still shows the counter
    // value 4.
    for (const char* name : {"Texte3", "Texte4"}) {
        QLineEdit* box = control<QLineEdit>(v, QString::fromLatin1(name));
        const QString before = box->text();
        QTest::keyClicks(box, QStringLiteral("99x"));
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), before);
    }
    QCOMPARE(v.Texte3->text(), QStringLiteral("4"));
}

void tst_ViewerWindow::separatorOfTheBoxesIsUsed()
{
    // With a point as separator, the figure is built around "." and blinking stays active, so the
    // viewer follows SeparateurDecimal rather than a fixed comma.
    SharedState::SeparateurDecimal = QStringLiteral(".");
    calculated(1, QStringLiteral("12.5"), QStringLiteral("3"), QStringLiteral("15.5"), QStringLiteral("15.5"))
        .Commande4_Click();
    ViewerWindow& v = ViewerWindow::instance();
    QCOMPARE(cells(v.txtCellule, 0, 7), QStringLiteral("_3__12.5"));
    QVERIFY(SharedState::ClignotementActif);
}

namespace {

// "Calculer" with the calculator's settings of a plain session.
void calculateInPlainSession(OperationWindow& w, int op, const QString& a, const QString& b, const QString& answer)
{
    // Sound is off, numbers are not generated, and length and decimal limits are set to 7 for
    // every run.
    SharedState::Son = QStringLiteral("OFF");
    SharedState::NbreChiffresApVirg1 = 7;
    SharedState::LongMaxNombres = 7;
    SharedState::GenereNombres = false;
    SharedState::User_Visual = true;
    // The operation is triggered as a click would be, where calculated() only checks the button.
    w.OpButtons[op]->trigger();
    w.Texte1->setText(a);
    w.Texte2->setText(b);
    // The answer typed, as the pupil types a new one over the last.
    w.Texte3->selectAll();
    QTest::keyClick(w.Texte3, Qt::Key_Backspace);
    QTest::keyClicks(w.Texte3, answer);
    // Commande1 is "Calculer"; it runs the calculation from the boxes just filled.
    QTest::mouseClick(w.Commande1, Qt::LeftButton);
}

} // namespace

void tst_ViewerWindow::calculerShowsTheViewerWhenTicked()
{
    OperationWindow& w = OperationWindow::instance();
    w.Show();
    w.chkDisplayView->setChecked(true);
    // With chkDisplayView ticked, "Calculer" itself loads and fills the viewer, and "Visualiser"
    // stays disabled.
    calculateInPlainSession(w, 1, QStringLiteral("48"), QStringLiteral("75"), QStringLiteral("123"));
    QVERIFY(ViewerWindow::isLoaded());
    ViewerWindow& v = ViewerWindow::instance();
    QVERIFY(v.Visible());
    // All 15 cells: 48 in 3..0, 75 in 7..4, 123 in 10..8.
    QCOMPARE(cells(v.txtCellule, 0, 14), QStringLiteral("____123__75__48"));
    QCOMPARE(v.Texte9->text(), QStringLiteral("123"));
    // One calculation, one right answer, counted from the fresh program.
    QCOMPARE(v.Texte3->text(), QStringLiteral("1"));
    QCOMPARE(v.Texte4->text(), QStringLiteral("1"));
    QVERIFY(samePicture(v.Image5, 110));
    QVERIFY(!w.Commande4->isEnabled());

    // The next calculation refreshes the open viewer: -17 mod 5 has the
    // quotient -3 and the remainder -2, and the pupil's -3 is wrong.
    calculateInPlainSession(w, 6, QStringLiteral("-17"), QStringLiteral("5"), QStringLiteral("-3"));
    // The viewer already open is refilled, not replaced.
    QCOMPARE(&ViewerWindow::instance(), &v);
    QCOMPARE(v.lblOperationTitle->text(), QStringLiteral("Modulo (reste de la division):"));
    QCOMPARE(cells(v.txtCellule1, 0, 3), QStringLiteral("_-17"));
    QCOMPARE(cells(v.txtCellule3, 0, 3), QStringLiteral("__-3"));
    QCOMPARE(cells(v.txtCellule4, 0, 3), QStringLiteral("__-2"));
    QVERIFY(!v.txtCellule4[0]->isHidden());
    // The addition's result cell from the first run is hidden for the modulo.
    QVERIFY(v.txtCellule[8]->isHidden());
    // Two calculations done, still one right, because -3 is not the remainder -2.
    QCOMPARE(v.Texte3->text(), QStringLiteral("2"));
    QCOMPARE(v.Texte4->text(), QStringLiteral("1"));
    QVERIFY(samePicture(v.Image5, 111));
    // A modulo puts icon 106 in Image1.
    QVERIFY(samePicture(v.Image1, 106));
}

void tst_ViewerWindow::visualiserAfterSwitchingOperation()
{
    OperationWindow& w = OperationWindow::instance();
    w.Show();
    // Unticked, "Calculer" leaves the viewer unloaded and enables "Visualiser" instead.
    w.chkDisplayView->setChecked(false);
    calculateInPlainSession(w, 1, QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("5"));
    QVERIFY(!ViewerWindow::isLoaded());
    QVERIFY(w.Commande4->isEnabled());
    // The pupil picks the modulo but has not calculated it: "Visualiser"
    // shows the addition that was calculated.
    w.OpButtons[6]->trigger();
    QTest::mouseClick(w.Commande4, Qt::LeftButton);
    ViewerWindow& v = ViewerWindow::instance();
    QCOMPARE(v.lblOperationTitle->text(), QStringLiteral("Addition:"));
    QCOMPARE(cells(v.txtCellule, 0, 7), QStringLiteral("___0___5"));
    QVERIFY(v.txtCellule4[0]->isHidden());
    QVERIFY(SharedState::ClignoterResultat.toBool());
}

void tst_ViewerWindow::concatenationKeepsTheBlanksOfItsOperands()
{
    OperationWindow& w = OperationWindow::instance();
    w.Show();
    // The blank inside "c d" is kept and the result is quoted as the calculator shows it.
    calculateInPlainSession(w, 8, QStringLiteral("ab"), QStringLiteral("c d"), QStringLiteral("abc d"));
    QCOMPARE(w.Etiquette9->text(), QStringLiteral("\"abc d\""));
    w.Commande4_Click();
    ViewerWindow& v = ViewerWindow::instance();
    QCOMPARE(v.Texte5->text(), QStringLiteral("\"ab\""));
    QCOMPARE(v.Texte7->text(), QStringLiteral("\"c d\""));
    QCOMPARE(v.Texte8->text(), QStringLiteral("\"c d\""));
    QCOMPARE(v.Texte9->text(), QStringLiteral("\"abc d\""));
    QCOMPARE(v.Texte10->text(), QStringLiteral("\"abc d\""));
    QVERIFY(samePicture(v.Image5, 110));
    // The numbers of the other operations still lose their blanks.
    calculateInPlainSession(w, 1, QStringLiteral("1 2"), QStringLiteral("3"), QStringLiteral("15"));
    w.Commande4_Click();
    // For an addition, "1 2" becomes 12: the blank is dropped.
    QCOMPARE(v.Texte5->text(), QStringLiteral("12"));
}


void tst_ViewerWindow::calculationHandedToTheViewerAlone_data()
{
    // 52 - 15 = 37, so answer 37 is right, 38 wrong, and an empty answer is none taken.
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("shownAnswer");   // Texte9
    QTest::addColumn<int>("face");              // 110 right, 111 wrong, 0 none
    QTest::newRow("right subtraction") << 2 << "37" << "37" << 110;
    QTest::newRow("wrong subtraction") << 2 << "38" << "38" << 111;
    QTest::newRow("no answer taken: the answer area stays empty") << 2 << "" << "" << 0;
}

// The viewer side reads nothing of the calculator: the calculation it is
// handed is all it shows, wherever it is placed.
void tst_ViewerWindow::calculationHandedToTheViewerAlone()
{
    QFETCH(int, operation);
    QFETCH(QString, answer);
    QFETCH(QString, shownAnswer);
    QFETCH(int, face);
    SharedState::NbOperationsEffectuees = 4;
    SharedState::NbOperationsReussies = 3;
    // The calculator holds another calculation in its boxes.
    calculated(1, QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("17"), QStringLiteral("17"));
    const ShownCalculation calculation{.operation = operation,
                                       .operand1 = QStringLiteral("52"),
                                       .operand2 = QStringLiteral("15"),
                                       .result = QStringLiteral("37"),
                                       .answer = answer,
                                       .remainder = 0};
    // The calculation is passed whole (operation, operands, result, answer, remainder) and the
    // call reports success.
    QVERIFY(viewer_side::ShowCalculation(calculation, 0, 1500));
    ViewerWindow& v = ViewerWindow::instance();
    QVERIFY(v.Visible());
    QCOMPARE(v.Top(), 1500);   // right below the window it was handed
    QCOMPARE(v.lblOperation->text(), QStringLiteral("-"));
    QCOMPARE(cells(v.txtCellule, 0, 3), QStringLiteral("__52"));
    QCOMPARE(cells(v.txtCellule, 4, 7), QStringLiteral("__15"));
    QVERIFY(SharedState::ClignoterResultat.toBool());
    QCOMPARE(v.Texte9->text(), shownAnswer);
    // With an answer, the answer area and the counters 4 and 3 appear as set, and Image1 carries
    // icon 102 for a subtraction. Without one, Texte5 and Texte10 stay empty while the figure is
    // still laid out and the result still blinks.
    if (face) {
        QCOMPARE(v.Texte5->text(), QStringLiteral("52"));
        QCOMPARE(v.Texte7->text(), QStringLiteral("15"));
        QCOMPARE(v.Texte10->text(), QStringLiteral("37"));
        QCOMPARE(v.Texte3->text(), QStringLiteral("4"));
        QCOMPARE(v.Texte4->text(), QStringLiteral("3"));
        QVERIFY(samePicture(v.Image1, 102));
        QVERIFY(samePicture(v.Image5, face));
    } else {
        QVERIFY(v.Texte5->text().isEmpty());
        QVERIFY(v.Texte10->text().isEmpty());
    }
}

CALVORIN_TEST_MAIN(tst_ViewerWindow)
#include "tst_viewer_window.moc"
