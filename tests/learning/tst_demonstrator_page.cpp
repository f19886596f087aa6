// The demonstrator's tab driven by its controls: the operation choice, the
// operand keys, "Commencer", "Prochaine étape" and "Conseiller", and what the
// figure shows press after press.
#include "support/harness.h"
#include "support/clipped_text.h"

#include "core/shared_state.h"
#include "learning/demonstrator_page.h"
#include "learning/learning_window.h"
#include "shell/main_window.h"
#include "learning/logic/demonstrator_advice.h"
#include "platform/line_widget.h"
#include "platform/plain_text.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFontMetrics>
#include <QTabWidget>
#include <QLabel>
#include <QLineEdit>
#include <QKeySequence>
#include <QMenu>
#include <QContextMenuEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextEdit>

using namespace calvorin::test;
using calvorin::demonstrator::Operation;

namespace {

// Records one call of the page's proposer: the kind and the sign it was passed. Host appends one
// per call, so the tests can count the draws a choice or an ending made and see which operation
// asked for them. The rows of optionChoice expect kind 2 for the number operations and 3 for the
// concatenation.
struct Proposal {
    int kind = 0;
    QString sign;
};

// The page in a dialog of its own, as the learning window holds it.
struct Host {
    // Parent of the page and of the advice button, so both are destroyed with the Host. It is
    // declared first, so it is destroyed after the lists below, and the page pointer never
    // outlives it.
    QDialog dialog;
    DemonstratorPage* page = nullptr;
    QPushButton* advice = nullptr;
    // One entry per proposer call, in call order. Its size, taken just after an append, also picks
    // which of the texts below the call writes.
    QList<Proposal> proposals;
    // Texts the fake proposer writes into the first box, one per call. Call n takes entry n-1, and
    // the last entry repeats once the list runs out. With {"1","41"}, the first draw writes 1 and
    // every later draw writes 41.
    QStringList nextFirst{QStringLiteral("12")};
    QStringList nextSecond{QStringLiteral("5")};

    // Builds the page as the learning window holds it: in a dialog, with the window's advice
    // button attached, and with a fake proposer, so each test decides what a choice or an ending
    // writes into the boxes.
    Host()
    {
        dialog.setObjectName(QStringLiteral("frmApprendre"));
        // The dialog is 22 px taller than the page. Layout checks such as
        // page->rect().contains(...) therefore measure the page, not the dialog.
        dialog.resize(760, 600);
        page = new DemonstratorPage(&dialog);
        page->resize(760, 578); // the learning window's page
        // The advice button is built here and attached to the page, as in the learning window. The
        // page then decides when it is enabled: everyControlExistsOnce expects it disabled until a
        // posing, and additionEndToEnd expects it enabled once a posing is made.
        advice = new QPushButton(QStringLiteral("Conseiller"), &dialog);
        advice->setObjectName(QStringLiteral("cmdConseiller"));
        // Without this, Enter in the dialog could press the button. everyControlExistsOnce checks
        // that no push button of the dialog is an auto-default or default button.
        advice->setAutoDefault(false);
        page->attachAdviceButton(advice);
        // The proposer is static, shared by every page, and the lambda captures this. The
        // destructor therefore clears it, so a later test never calls into a Host that is gone.
        // The first int argument is ignored.
        DemonstratorPage::setProposer([this](int, int kind, QLineEdit* first, QLineEdit* second, const QString& sign) {
            proposals << Proposal{kind, sign};
            // The index is size() - 1 after the append, so the first call reads entry 0. value()
            // falls back to the list's last entry for any later call.
            first->setText(nextFirst.value(proposals.size() - 1, nextFirst.last()));
            second->setText(nextSecond.value(proposals.size() - 1, nextSecond.last()));
        });
        // The window is shown and activated so that setFocus in the tests gives the boxes real
        // keyboard focus, and focus-dependent handling, as for Enter and the typed keys, runs as
        // it would for a pupil.
        dialog.show();
        dialog.activateWindow();
    }
    // Clears the static proposer so that the next page, or the program's own generator, is not
    // handed a lambda that points at this destroyed Host.
    ~Host() { DemonstratorPage::setProposer({}); }

    template <class T>
    T* get(const QString& name) { return control<T>(&dialog, name); }
    // Cells are named row(k), as in "lblGrpDigit1(3)". row() reads k from count-1 down to 0, so
    // index 0 is the cell on the right, the units cell.
    QLabel* cell(const QString& row, int k) { return get<QLabel>(QStringLiteral("%1(%2)").arg(row, QString::number(k))); }
    // A row read from the left, shown cells only ("." for a shown empty cell,
    // the empty cells on the left dropped: "....12,5" reads "12,5").
    QString row(const QString& name, int count)
    {
        QString text;
        // Walks from the highest index to 0, the left of the row to its right, and skips hidden
        // cells. A shown cell with no text is written as a dot, so the gaps inside a number keep
        // their place.
        for (int k = count - 1; k >= 0; --k) {
            QLabel* label = cell(name, k);
            if (!label->isHidden())
                text += label->text().isEmpty() ? QStringLiteral(".") : label->text();
        }
        // Only the dots on the left are dropped. Dots inside the number or at its right stay,
        // which is how multiplicationLaysItsLines reads the second partial product as "694." with
        // its white units cell.
        while (text.startsWith(QLatin1Char('.')))
            text.remove(0, 1);
        return text;
    }
    // A row that runs from left to right (the power's staircase).
    QString rightwards(const QString& name, int count)
    {
        QString text;
        // Reads in index order, from 0 upward, for rows laid out from left to right. Unlike row(),
        // a shown empty cell adds nothing, so "3×3×3×3" reads the same whatever blank cells follow
        // it.
        for (int k = 0; k < count; ++k)
            if (!cell(name, k)->isHidden())
                text += cell(name, k)->text();
        return text;
    }
    // A click on the option button runs the page's whole choice handling, including the proposer
    // call. optionChoice expects exactly one proposal per choice.
    void choose(int option) { page->OptGrpOperations[option]->click(); }
    // The operands go in through setText, not keys, so the key filter and its limits do not see
    // them (typingLimitCountsTypedCharactersOnly shows that program-written text is not cut). Only
    // the "Commencer" click weighs them.
    void pose(int option, const QString& first, const QString& second)
    {
        choose(option);
        page->PremierNombre->setText(first);
        page->DeuxiemeNombre->setText(second);
        page->cmdDemontrer->click();
    }
    // The two operands typed key by key into the emptied boxes.
    void type(const QString& first, const QString& second)
    {
        // Unlike pose(), the text goes key by key, so each key passes the page's filter: a refused
        // key beeps and is left out. Each pair is copied from the initializer list.
        for (auto [box, text] : {std::pair{page->PremierNombre, first}, std::pair{page->DeuxiemeNombre, second}}) {
            // The box is emptied first, so its text afterwards is exactly the keys the filter took
            // and nothing left over from a proposal.
            box->clear();
            box->setFocus();
            QTest::keyClicks(box, text);
        }
    }
    // The figure's controls that show: every control of the page but the
    // entry column and the two operand rows.
    QStringList figureShown()
    {
        // Anchored names of the entry column and the operand rows, which may stay shown after a
        // refusal. Any other shown direct child counts as part of the figure. The pattern is
        // static, so it is built once for all calls.
        static const QRegularExpression entry(QStringLiteral(
            "^(Label3\\(\\d\\)|Etiquette[123]|Label[12]|PremierNombre|DeuxiemeNombre|OptGrpOperations\\(\\d\\)"
            "|cmdDemontrer|cmdEtape|lblCurOperation|lblGrpDigit[12]\\(\\d\\))$"));
        QStringList shown;
        // Only the page's direct children are looked at. Widgets nested inside another control are
        // neither counted nor excluded here.
        for (QWidget* child : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (!child->isHidden() && !entry.match(child->objectName()).hasMatch())
                shown << child->objectName();
        return shown;
    }
    // Presses "Prochaine étape" until the page disables it and returns how many presses that took.
    // The cap of 200 turns a button that never disables into a wrong count rather than a test that
    // hangs.
    int pressToEnd()
    {
        int presses = 0;
        while (page->cmdEtape->isEnabled() && presses < 200) {
            page->cmdEtape->click();
            ++presses;
        }
        return presses;
    }
};

// What the box shows, its no-break spaces kept.
QString plain(const QTextEdit* box)
{
    // QTextEdit::toPlainText turns U+00A0 into plain spaces. The tests compare remarks that hold
    // no-break spaces, so they read through this helper instead.
    return platform::PlainTextOf(*box->document());
}

// The width a label's single line of text takes, and the room it has.
int textWidth(const QLabel* label)
{
    // The advance of the whole text in the label's own font, taken as one line. Used with room()
    // to tell whether the text shows whole.
    return QFontMetrics(label->font()).horizontalAdvance(label->text());
}
int room(const QLabel* label)
{
    // The width inside the frame, less the margin on both sides. A contents width of 50 with a
    // margin of 2 leaves 46 px for the text.
    return label->contentsRect().width() - 2 * label->margin();
}
// Where the ink of a centred label's text begins and ends, in its parent.
int inkLeft(const QLabel* label)
{
    const QFontMetrics metrics(label->font());
    // Assumes the text is centred. Its start is the label's x plus half the spare width, and the
    // first glyph's bounding left adds its bearing. With x = 100, width 40 and advance 10, the
    // text starts at 115; a bearing of 1 puts the ink at 116. The halving truncates.
    return label->x() + (label->width() - metrics.horizontalAdvance(label->text())) / 2
           + metrics.boundingRect(label->text()).left();
}
int inkRight(const QLabel* label)
{
    const QFontMetrics metrics(label->font());
    // Same centring as inkLeft, ending at the bounding rectangle's right edge, which is the last
    // inked pixel and not the advance.
    return label->x() + (label->width() - metrics.horizontalAdvance(label->text())) / 2
           + metrics.boundingRect(label->text()).right();
}
// QVERIFY2 returns from the enclosing function, so this macro only works in test functions
// returning void. On failure it reports the object name, the text, the width needed and the room
// given. The label expression is evaluated several times.
#define QVERIFY_FITS(label)                                                                                   \
    QVERIFY2(textWidth(label) <= room(label),                                                                 \
             qPrintable(QStringLiteral("%1 \"%2\" needs %3 px in %4")                                          \
                            .arg((label)->objectName(), (label)->text())                                      \
                            .arg(textWidth(label))                                                            \
                            .arg(room(label))))

} // namespace

class tst_DemonstratorPage : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs init before every test function and before every data row, so each row starts
    // from a fresh program state and builds its own Host.
    void init() { freshProgram(); }

    void everyControlExistsOnce();
    void optionChoice_data();
    void optionChoice();
    void keyFilter_data();
    void keyFilter();
    void typingLimitCountsTypedCharactersOnly();
    void fullBoxRefusesAKeyAloud_data();
    void fullBoxRefusesAKeyAloud();
    void enterPressesNothing();
    void readOnlyBoxesTakeNoTyping();
    void additionEndToEnd();
    void subtractionShowsTheNoticeAndMarker();
    void multiplicationLaysItsLines();
    void concatenationShowsTextAsTyped();
    void decimalDivisionEndToEnd();
    void powerStaircase();
    void restartsEndAfterOneBox_data();
    void restartsEndAfterOneBox();
    void correctionStartsAgainOnce();
    void posingDuringDemonstrationStartsAfresh();
    void adviceCyclesThroughThirteen();
    void powerAnswersWithoutFigure();
    void powerFigureShowsEveryDigit_data();
    void powerFigureShowsEveryDigit();
    void refusedPosingEmptiesRemarkAndRows_data();
    void refusedPosingEmptiesRemarkAndRows();
    void emptyCellsStandAsWhiteCells_data();
    void emptyCellsStandAsWhiteCells();
    void operandBoxesEmptiedWhenPartialProductsEnd();
    void middleClickPasteGoesLikeCtrlV_data();
    void middleClickPasteGoesLikeCtrlV();
    void subtractionMarkerClearOfTheDigits();
    void promptClearOfTheBoxes_data();
    void promptClearOfTheBoxes();
    void concatenationTextsFitTheirBoxes();
    void enterPressesNothingInTheWindow();
    void refusedPosingLeavesNothingOfTheFigure_data();
    void refusedPosingLeavesNothingOfTheFigure();
    void refusalDuringADemonstrationEndsIt();
    void everyProposalIsPosedAtOnce_data();
    void everyProposalIsPosedAtOnce();
    void divisionEndClearsItsMarks_data();
    void divisionEndClearsItsMarks();
    void typedOperandsStayWhenAnOperationIsChosen_data();
    void typedOperandsStayWhenAnOperationIsChosen();
    void unfitTypedOperandGivesWayWithAWord_data();
    void unfitTypedOperandGivesWayWithAWord();
    void proposalsOfTheProgramGiveWayWithoutAWord();
    void typedOperandKeptBesideEveryProposal_data();
    void typedOperandKeptBesideEveryProposal();
    void typedDuringADemonstrationStaysAtItsEnd_data();
    void typedDuringADemonstrationStaysAtItsEnd();
    void nextNumbersTypedWholeAfterADemonstration_data();
    void nextNumbersTypedWholeAfterADemonstration();
    void refusedKeySaysWhy_data();
    void refusedKeySaysWhy();
    void limitWordsHoldAtEveryEdge_data();
    void limitWordsHoldAtEveryEdge();
    void refusalNamesItsCause_data();
    void refusalNamesItsCause();
    void menuUndoIsWeighedAsAKey();
    void selectingTheWholeOperandThenTypingReplacesIt_data();
    void selectingTheWholeOperandThenTypingReplacesIt();
};

// Checks each expected object name against the whole dialog tree. A count other than one fails, so
// a missing control and a duplicated name are both caught, then the page's state as opened is
// checked.
void tst_DemonstratorPage::everyControlExistsOnce()
{
    Host host;
    QStringList names{"PremierNombre", "DeuxiemeNombre", "Etiquette1", "Etiquette2", "Etiquette3", "Etiquette4",
                      "Etiquette5", "Label1", "Label2", "Label3(2)", "Label3(3)", "Label3(4)", "cmdDemontrer",
                      "cmdEtape", "lblCurOperation", "lblGrpDigit2(7)", "lblGrpResultat(7)", "lblGrpDiviseur(7)",
                      "lblResultatExp", "lblExp", "lblSigneConcat", "lblSigneOperation", "lblSigneEgal",
                      "lblSigneEgalMultip", "Ligne1", "Ligne2", "Ligne3", "Ligne4", "lblRetenu",
                      "lblRetenuSoustraction", "txtGrpExplication(0)", "lblRemarque"};
    // The eight options run from 0 to 7, the indexes the tests use as operations (0 addition … 7
    // concatenation). The first-operand row and the division rules also have eight entries.
    for (int i = 0; i < 8; ++i)
        names << QStringLiteral("OptGrpOperations(%1)").arg(i) << QStringLiteral("lblGrpDigit1(%1)").arg(i)
              << QStringLiteral("LigneDivision(%1)").arg(i);
    // The result and work rows have nine cells, 0 to 8, one more than the operand rows. Of the
    // remainder and dividend rows, only numbers 0 and 7 are checked here.
    for (int i = 0; i < 9; ++i)
        for (const char* row : {"lblGrpResultat1", "lblGrpResultat2", "lblGrpResultat3", "lblGrpResultatMultip",
                                "lblGrpResultatDivision", "lblGrpReste0", "lblGrpReste7", "lblGrpDividende0",
                                "lblGrpDividende7"})
            names << QStringLiteral("%1(%2)").arg(QLatin1String(row)).arg(i);
    // The power's staircase rows have twelve cells. Only rows 0 and 5 are named here;
    // powerFigureShowsEveryDigit reads rows 0 to 5 through lblExp.
    for (int i = 0; i < 12; ++i)
        names << QStringLiteral("lblExp0(%1)").arg(i) << QStringLiteral("lblExp5(%1)").arg(i);
    for (int i = 0; i < 3; ++i)
        names << QStringLiteral("lblConcatenation(%1)").arg(i);
    for (const QString& name : names)
        QVERIFY2(host.dialog.findChildren<QWidget*>(name).size() == 1, qPrintable(name));

    // opened as the learning window leaves it
    QVERIFY(host.page->cmdDemontrer->isEnabled());
    QVERIFY(!host.page->cmdEtape->isEnabled());
    QVERIFY(!host.advice->isEnabled());
    QVERIFY(host.page->lblRetenu->isHidden());
    QVERIFY(host.page->Etiquette5->isHidden());
    QVERIFY(host.page->txtGrpExplication->isHidden());
    QVERIFY(host.page->lblRemarque->isHidden());
    QCOMPARE(host.page->selectedOperation(), Operation::None);
    QCOMPARE(host.page->Etiquette1->text(), QStringLiteral("1. Entrez le 1er nombre :"));
    // Every push button of the dialog is checked. None may be default or auto-default, so Enter
    // presses nothing, and only the advice button has a caption; the others show pictures.
    for (QPushButton* button : host.dialog.findChildren<QPushButton*>()) {
        QVERIFY2(!button->autoDefault() && !button->isDefault(), qPrintable(button->objectName()));
        QVERIFY(button->text().isEmpty() || button == host.advice); // pictures, no captions
    }
    // The option buttons carry their name in the pictureLabel property rather than in a caption,
    // as the loop above requires of every button but the advice.
    QCOMPARE(host.page->OptGrpOperations[6]->property("pictureLabel").toString(),
             QStringLiteral("Exponentiation (^)"));
}

// One row per option. Columns give the prompts, the typing limits of both boxes, and the kind and
// sign passed to the proposer. proposed is what the first box shows after the draw of "123456789"
// is made posable.
void tst_DemonstratorPage::optionChoice_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("firstPrompt");
    QTest::addColumn<int>("firstLimit");
    QTest::addColumn<int>("secondLimit");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("sign");
    QTest::addColumn<QString>("proposed"); // the first box, the draw made posable
    const QString number = QStringLiteral("1. Entrez le 1er nombre :");
    // The draw is cut to each first limit: 6 characters for addition, subtraction and the
    // divisions, 4 for the multiplication, 2 for the power base. The concatenation's limit is 10,
    // so the nine characters stay whole. Only subtraction and the two divisions pass a sign.
    QTest::newRow("addition") << 0 << number << 6 << 6 << 2 << "" << "123456";
    QTest::newRow("subtraction") << 1 << number << 6 << 6 << 2 << "-" << "123456";
    QTest::newRow("multiplication") << 2 << number << 4 << 4 << 2 << "" << "1234";
    QTest::newRow("decimal division") << 3 << number << 6 << 6 << 2 << "/" << "123456";
    QTest::newRow("integer division") << 4 << number << 6 << 6 << 2 << "/" << "123456";
    QTest::newRow("modulo") << 5 << number << 6 << 6 << 2 << "" << "123456";
    QTest::newRow("power") << 6 << number << 2 << 1 << 2 << "" << "12";
    QTest::newRow("concatenation") << 7 << QStringLiteral("1. Entrez la 1ère chaîne :") << 10 << 10 << 3 << ""
                                   << "123456789";
}

void tst_DemonstratorPage::optionChoice()
{
    QFETCH(int, option);
    QFETCH(QString, firstPrompt);
    QFETCH(int, firstLimit);
    QFETCH(int, secondLimit);
    QFETCH(int, kind);
    QFETCH(QString, sign);
    QFETCH(QString, proposed);
    Host host;
    host.nextFirst = {QStringLiteral("123456789")}; // longer than most limits: cut to what can be posed
    // Commencer is disabled first, so the check below shows that the choice itself enables it
    // again.
    host.page->cmdDemontrer->setEnabled(false);
    host.choose(option);
    QCOMPARE(host.page->selectedOperation(), Operation(option));
    QCOMPARE(host.page->Etiquette1->text(), firstPrompt);
    QCOMPARE(host.page->Etiquette2->text(), option == 7 ? QStringLiteral("2. Entrez la 2ème chaîne :")
                                                        : QStringLiteral("2. Entrez le 2e nombre :"));
    QCOMPARE(host.page->typingLimit(host.page->PremierNombre), firstLimit);
    QCOMPARE(host.page->typingLimit(host.page->DeuxiemeNombre), secondLimit);
    QCOMPARE(host.proposals.size(), 1);
    QCOMPARE(host.proposals[0].kind, kind);
    QCOMPARE(host.proposals[0].sign, sign);
    QCOMPARE(host.page->PremierNombre->text(), proposed);
    // The second draw is "5", which fits every second limit, the power's single-digit exponent
    // included, so it is shown unchanged.
    QCOMPARE(host.page->DeuxiemeNombre->text(), QStringLiteral("5"));
    QVERIFY(host.page->cmdDemontrer->isEnabled());
    QCOMPARE(host.page->lblRemarque->palette().color(QPalette::Text), QColor(192, 0, 192)); // the texts' violet
    // the selected option shows its selected picture
    QVERIFY(host.page->OptGrpOperations[option]->isChecked());
    // The options act as one exclusive group: after choosing one, each of the seven others must be
    // unchecked.
    for (int other = 0; other < 8; ++other)
        if (other != option)
            QVERIFY(!host.page->OptGrpOperations[other]->isChecked());
}

// option -1 means no operation chosen. beeps is the count for one box; keyFilter sends the key to
// both boxes and doubles it.
void tst_DemonstratorPage::keyFilter_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("beeps");
    // The modifiers are stored as ints because the data column is declared int. They are cast back
    // to Qt::KeyboardModifiers when the key is sent.
    const int none = int(Qt::NoModifier);
    const int ctrl = int(Qt::ControlModifier);
    QTest::newRow("digit") << 0 << int(Qt::Key_7) << none << "7" << 0;
    QTest::newRow("comma") << 0 << int(Qt::Key_Comma) << none << "," << 0;
    // Outside the concatenation, the period key types the decimal comma, even before any operation
    // is chosen. Under the concatenation it stays a period, because strings take any character.
    QTest::newRow("point types the comma") << 0 << int(Qt::Key_Period) << none << "," << 0;
    QTest::newRow("no operation yet: point types the comma") << -1 << int(Qt::Key_Period) << none << "," << 0;
    QTest::newRow("concatenation: point stays a point") << 7 << int(Qt::Key_Period) << none << "." << 0;
    // Refused keys leave the box empty and beep twice each: minus, letters, blank, Enter and the
    // Ctrl+C and Ctrl+V shortcuts. The arrow moves the cursor and types nothing, without a beep.
    QTest::newRow("minus") << 0 << int(Qt::Key_Minus) << none << "" << 2;
    QTest::newRow("letter") << 2 << int(Qt::Key_A) << none << "" << 2;
    QTest::newRow("blank") << 3 << int(Qt::Key_Space) << none << "" << 2;
    QTest::newRow("enter") << 0 << int(Qt::Key_Return) << none << "" << 2;
    QTest::newRow("ctrl+c") << 0 << int(Qt::Key_C) << ctrl << "" << 2;
    QTest::newRow("ctrl+v") << 0 << int(Qt::Key_V) << ctrl << "" << 2;
    QTest::newRow("arrow types nothing") << 0 << int(Qt::Key_Left) << none << "" << 0;
    QTest::newRow("no operation yet: letter") << -1 << int(Qt::Key_B) << none << "" << 2;
    QTest::newRow("concatenation: letter") << 7 << int(Qt::Key_A) << none << "a" << 0;
    QTest::newRow("concatenation: blank") << 7 << int(Qt::Key_Space) << none << " " << 0;
    QTest::newRow("concatenation: minus") << 7 << int(Qt::Key_Minus) << none << "-" << 0;
}

void tst_DemonstratorPage::keyFilter()
{
    QFETCH(int, option);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, typed);
    QFETCH(int, beeps);
    Host host;
    // The draws are empty, so the boxes hold only what the single key typed, and an accepted key
    // compares as the box's whole text.
    host.nextFirst = {QString()};
    host.nextSecond = {QString()};
    if (option >= 0)
        host.choose(option);
    ScriptedDialogs boxes;
    for (QLineEdit* box : {host.page->PremierNombre, host.page->DeuxiemeNombre}) {
        box->clear();
        box->setFocus();
        // The same key goes to each box in turn, each emptied and focused first, so both boxes
        // must filter it alike.
        QTest::keyClick(box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(box->text(), typed);
    }
    // One row's count per box, two boxes: a refused key beeps 2 * 2 = 4 times in all.
    QCOMPARE(boxes.beeps(), 2 * beeps);
}

void tst_DemonstratorPage::typingLimitCountsTypedCharactersOnly()
{
    Host host;
    // The power limits the base to two characters, small enough that a three-key string reaches
    // the limit.
    host.choose(6);
    ScriptedDialogs boxes;
    // text the program writes is never cut to the limit (a correction)
    QLineEdit* base = host.page->PremierNombre;
    // Program-written text bypasses the limit, so seven digits stay in a box that takes two typed
    // ones.
    base->setText(QStringLiteral("1000000"));
    QCOMPARE(base->text(), QStringLiteral("1000000"));
    // and Backspace shortens it, as any text
    base->setFocus();
    // Puts the cursor at the end without selecting, so the Backspace below removes the last zero
    // and is not weighed as a typed character.
    base->end(false);
    QTest::keyClick(base, Qt::Key_Backspace);
    QCOMPARE(base->text(), QStringLiteral("100000"));
    QCOMPARE(boxes.beeps(), 0);
    base->clear();
    // "987" into a two-character base: 9 and 8 fit, and the 7 finds the box full and is refused.
    QTest::keyClicks(base, QStringLiteral("987"));
    QCOMPARE(base->text(), QStringLiteral("98"));
    QCOMPARE(boxes.beeps(), 2); // the full box refuses the 7 aloud
    // The whole "98" is selected, so "5" replaces it and the result has one character. The key
    // fits, and the count stays at 2.
    base->selectAll();
    QTest::keyClicks(base, QStringLiteral("5"));
    QCOMPARE(base->text(), QStringLiteral("5"));
    QTest::keyClick(base, Qt::Key_Backspace);
    QCOMPARE(base->text(), QString());
    QCOMPARE(boxes.beeps(), 2); // a key that replaces the selection fits
}

// typed goes into both boxes. firstShown and secondShown are what each keeps. Under the power,
// "10" stays whole as a base but gives "1" as an exponent, and "123" gives "12" and "1".
void tst_DemonstratorPage::fullBoxRefusesAKeyAloud_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("firstShown");
    QTest::addColumn<QString>("secondShown");
    QTest::newRow("exponent of two digits") << 6 << "10" << "10" << "1";
    QTest::newRow("base of three digits") << 6 << "123" << "12" << "1";
    QTest::newRow("seven digits to add") << 0 << "1234567" << "123456" << "123456";
    QTest::newRow("five digits to multiply") << 2 << "98765" << "9876" << "9876";
    QTest::newRow("seven digits to divide") << 4 << "9876543" << "987654" << "987654";
    QTest::newRow("eleven characters to join") << 7 << "abcdefghijk" << "abcdefghij" << "abcdefghij";
}

// A key that finds its box full is refused with two beeps, like any other
// refused key: typing 10 as exponent gives 1 and the beeps, never a silent 1.
void tst_DemonstratorPage::fullBoxRefusesAKeyAloud()
{
    QFETCH(int, option);
    QFETCH(QString, typed);
    QFETCH(QString, firstShown);
    QFETCH(QString, secondShown);
    Host host;
    host.choose(option);
    ScriptedDialogs boxes;
    int refused = 0;
    for (auto [box, shown] : {std::pair{host.page->PremierNombre, firstShown},
                              std::pair{host.page->DeuxiemeNombre, secondShown}}) {
        box->clear();
        box->setFocus();
        // Keys go one at a time, so the effect of each key on text and beeps is checked on its
        // own, not only the result of the whole string.
        for (const QChar c : typed) {
            const int before = boxes.beeps();
            const QString text = box->text();
            QTest::keyClicks(box, QString(c));
            // each key is either taken or refused aloud
            QVERIFY(box->text() != text || boxes.beeps() == before + 2);
            QVERIFY(box->text() == text || boxes.beeps() == before);
        }
        QCOMPARE(box->text(), shown);
        // The refused keys of both boxes are summed. In the first row, "10" loses no key as a base
        // and one as an exponent, so 2 * 1 = 2 beeps.
        refused += int(typed.size() - shown.size());
    }
    QCOMPARE(boxes.beeps(), 2 * refused);
    // A key found too long is refused with beeps only, and no message box appears.
    QVERIFY(boxes.shown().isEmpty());
}

void tst_DemonstratorPage::enterPressesNothing()
{
    Host host;
    host.choose(0);
    host.page->PremierNombre->setText(QString()); // a press of "Commencer" would show a box
    ScriptedDialogs boxes;
    host.page->PremierNombre->setFocus();
    // Return goes to the focused box and then to the dialog. Neither may start a posing: no box
    // appears and the step button stays off.
    QTest::keyClick(host.page->PremierNombre, Qt::Key_Return);
    QTest::keyClick(&host.dialog, Qt::Key_Return);
    QVERIFY(boxes.shown().isEmpty());
    QVERIFY(!host.page->cmdEtape->isEnabled());
}

void tst_DemonstratorPage::readOnlyBoxesTakeNoTyping()
{
    Host host;
    // A posing first, so the explanation and the remark both hold text that typing could change.
    host.pose(0, QStringLiteral("12"), QStringLiteral("5"));
    ScriptedDialogs boxes;
    // The remark is a QTextEdit despite its label-like name. Both boxes must refuse typing, Delete
    // and Return, yet stay selectable with the mouse.
    for (QTextEdit* box : {host.page->txtGrpExplication, host.page->lblRemarque}) {
        const QString before = plain(box);
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("abc"));
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(plain(box), before);
        QVERIFY(box->isReadOnly());
        QVERIFY(box->textInteractionFlags() & Qt::TextSelectableByMouse);
    }
    QCOMPARE(boxes.beeps(), 0);
}

void tst_DemonstratorPage::additionEndToEnd()
{
    Host host;
    // The first draw, made by pose()'s choice, is overwritten by its setText. The second, made at
    // the end, is the one checked at the bottom.
    host.nextFirst = {QStringLiteral("1"), QStringLiteral("41")};
    host.nextSecond = {QStringLiteral("2"), QStringLiteral("17")};
    ScriptedDialogs boxes;
    // 2,7 + 3,5 = 6,2. The units give 7 + 5 = 12, write 2 and carry 1 over the comma, and the next
    // column gives 2 + 3 + 1 = 6.
    host.pose(0, QStringLiteral("2,7"), QStringLiteral("3,5"));
    QVERIFY(boxes.shown().isEmpty());
    QCOMPARE(host.row(QStringLiteral("lblGrpDigit1"), 8), QStringLiteral("2,7"));
    QCOMPARE(host.row(QStringLiteral("lblGrpDigit2"), 8), QStringLiteral("3,5"));
    QCOMPARE(host.page->lblSigneOperation->text(), QStringLiteral("+"));
    QVERIFY(!host.page->lblSigneOperation->isHidden());
    QVERIFY(!host.page->Ligne1->isHidden());
    QVERIFY(!host.page->cmdDemontrer->isEnabled());
    QVERIFY(host.page->cmdEtape->isEnabled());
    QVERIFY(host.advice->isEnabled());
    // During the demonstration, options 1 to 7 are disabled. Option 0, the one running, stays
    // enabled (see posingDuringDemonstrationStartsAfresh).
    for (int i = 1; i < 8; ++i)
        QVERIFY(!host.page->OptGrpOperations[i]->isEnabled());
    // the explanation box beside the first operand, green
    QTextEdit* explanation = host.page->txtGrpExplication;
    QVERIFY(!explanation->isHidden());
    // QRect::right() is the last pixel of the units cell, so +1 is the first pixel past it. The
    // explanation starts 7 px further.
    QCOMPARE(explanation->geometry().left(), host.cell(QStringLiteral("lblGrpDigit1"), 0)->geometry().right() + 1 + 7);
    QCOMPARE(explanation->palette().color(QPalette::Text), QColor(0, 128, 0));

    // press 1: the units, a carry over the comma
    host.page->cmdEtape->click();
    QCOMPARE(host.row(QStringLiteral("lblGrpResultat"), 8), QStringLiteral("2"));
    QLabel* units = host.cell(QStringLiteral("lblGrpResultat"), 0);
    QCOMPARE(units->palette().color(QPalette::Window), QColor(120, 220, 120)); // the column worked on, light green
    QVERIFY(plain(explanation).startsWith(QStringLiteral("Vous ajoutez 7 à 5. Le résultat\u00A0=\u00A012.")));
    QLabel* carry = host.page->lblRetenu;
    QVERIFY(!carry->isHidden());
    QCOMPARE(carry->palette().color(QPalette::Window), QColor(200, 0, 0));
    QCOMPARE(carry->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    // it stands over the column it is carried to, right of the tens digit
    QVERIFY(carry->geometry().left() > host.cell(QStringLiteral("lblGrpDigit1"), 2)->geometry().left());

    // The second press only clears the column's highlight; the third writes the tens and ends the
    // addition with 6,2.
    host.page->cmdEtape->click();
    QCOMPARE(units->palette().color(QPalette::Window), QColor(255, 255, 255));
    host.page->cmdEtape->click();
    QCOMPARE(host.row(QStringLiteral("lblGrpResultat"), 8), QStringLiteral("6,2"));
    // The equation comes with no-break spaces around its signs, so it does not wrap in the middle,
    // and its lines hold no carriage return.
    QVERIFY(plain(host.page->lblRemarque).contains(QStringLiteral("2,7\u00A0+\u00A03,5\u00A0=\u00A06,2")));
    QVERIFY(!plain(host.page->lblRemarque).contains(QLatin1Char('\r')));
    QVERIFY(!host.page->lblRemarque->isHidden());
    // the end: choice open again, new operands proposed in the emptied boxes
    QVERIFY(!host.page->cmdEtape->isEnabled());
    QVERIFY(host.page->cmdDemontrer->isEnabled());
    // At the end every option is enabled again, and the second draw has kind 2 with no sign, as
    // for any addition.
    for (QPushButton* option : host.page->OptGrpOperations)
        QVERIFY(option->isEnabled());
    QCOMPARE(host.proposals.size(), 2);
    QCOMPARE(host.proposals[1].kind, 2);
    QCOMPARE(host.proposals[1].sign, QString());
    QCOMPARE(host.page->PremierNombre->text(), QStringLiteral("41"));
    QCOMPARE(host.page->DeuxiemeNombre->text(), QStringLiteral("17"));
}

void tst_DemonstratorPage::subtractionShowsTheNoticeAndMarker()
{
    Host host;
    ScriptedDialogs boxes;
    // 17 - 52 has a smaller first number, so a notice says that 52 − 17 is computed instead, with
    // U+2212 as its minus, and that the sign is put in front at the end.
    boxes.expect(MsgBox::Information,
                 QStringLiteral("Comme le premier nombre 17 est plus petit que le deuxième nombre 52, alors vous "
                                "calculez: 52\u00A0\u2212\u00A017 et à la fin de cette soustraction vous mettez un signe - "
                                "devant le résultat."));
    host.pose(1, QStringLiteral("17"), QStringLiteral("52"));
    QVERIFY(boxes.allShown());
    // After the notice the operands are swapped: 52 on top, 17 below.
    QCOMPARE(host.row(QStringLiteral("lblGrpDigit1"), 8), QStringLiteral("52"));
    QCOMPARE(host.row(QStringLiteral("lblGrpDigit2"), 8), QStringLiteral("17"));
    host.page->cmdEtape->click(); // 2 - 7 borrows: the marker shows
    QVERIFY(!host.page->lblRetenuSoustraction->isHidden());
    QCOMPARE(host.page->lblRetenuSoustraction->palette().color(QPalette::Window), QColor(80, 80, 208));
    // 52 − 17 takes two presses: 12 − 7 = 5 with a borrow, then 5 − 1 − 1 = 3. One press was
    // already made, so pressToEnd counts 1. The result shows as −35.
    QCOMPARE(host.pressToEnd(), 1);
    QCOMPARE(host.proposals.last().sign, QStringLiteral("-"));
    QVERIFY(plain(host.page->lblRemarque).contains(QStringLiteral("=\u00A0\u221235")));
}

void tst_DemonstratorPage::multiplicationLaysItsLines()
{
    Host host;
    ScriptedDialogs boxes;
    host.pose(2, QStringLiteral("347"), QStringLiteral("26"));
    // The multiplication sign is U+00D7, drawn at 24 points.
    QCOMPARE(host.page->lblSigneOperation->text(), QString(QChar(0x00D7)));
    QCOMPARE(host.page->lblSigneOperation->font().pointSizeF(), 24.0);
    const int presses = host.pressToEnd();
    // 347 × 26 has 3 × 2 = 6 digit products before the column sums, so more than six presses.
    QVERIFY(presses > 3 * 2); // the digit products, then the sum column by column
    // 347 × 6 = 2082, and 347 × 2 = 694, shifted one column to the left. Their sum is 2082 + 6940
    // = 9022.
    QCOMPARE(host.row(QStringLiteral("lblGrpResultat1"), 9), QStringLiteral("2082"));
    QCOMPARE(host.row(QStringLiteral("lblGrpResultat2"), 9), QStringLiteral("694.")); // a white cell under the units
    QCOMPARE(host.row(QStringLiteral("lblGrpResultatMultip"), 9), QStringLiteral("9022"));
    // a partial product's units stand under the multiplicand's units
    QCOMPARE(host.cell(QStringLiteral("lblGrpResultat1"), 0)->geometry().left(),
             host.cell(QStringLiteral("lblGrpDigit1"), 0)->geometry().left());
    QVERIFY(!host.page->Ligne2->isHidden());
    // The second rule lies between the second partial product and the final product.
    QVERIFY(host.page->Ligne2->geometry().top() > host.cell(QStringLiteral("lblGrpResultat2"), 0)->geometry().top());
    QVERIFY(host.page->Ligne2->geometry().bottom() < host.cell(QStringLiteral("lblGrpResultatMultip"), 0)->geometry().bottom());
    QVERIFY(boxes.shown().isEmpty());
}

void tst_DemonstratorPage::concatenationShowsTextAsTyped()
{
    Host host;
    host.nextFirst = {QStringLiteral("x"), QStringLiteral("zz")};
    // The first string holds markup. The label is in plain-text format, so it shows the tags
    // literally, inside quotes.
    host.pose(7, QStringLiteral("<b>x</b>"), QStringLiteral("cd"));
    QLabel* first = host.get<QLabel>(QStringLiteral("lblConcatenation(0)"));
    QCOMPARE(first->textFormat(), Qt::PlainText);
    QCOMPARE(first->text(), QStringLiteral("\"<b>x</b>\""));
    // Two presses join "<b>x</b>" and "cd". The draw at the end has kind 3, and its second entry,
    // "zz", fills the first box.
    QCOMPARE(host.pressToEnd(), 2);
    QCOMPARE(host.get<QLabel>(QStringLiteral("lblConcatenation(2)"))->text(), QStringLiteral("\"<b>x</b>cd\""));
    QCOMPARE(host.proposals.last().kind, 3);
    QCOMPARE(host.page->PremierNombre->text(), QStringLiteral("zz"));
}

void tst_DemonstratorPage::decimalDivisionEndToEnd()
{
    Host host;
    ScriptedDialogs boxes;
    // 7452 ÷ 6 = 1242. The rows, rules and remark are checked before any press.
    host.pose(3, QStringLiteral("7452"), QStringLiteral("6"));
    QVERIFY(!host.page->Ligne3->isHidden());
    QVERIFY(!host.page->Ligne4->isHidden());
    QCOMPARE(host.row(QStringLiteral("lblGrpDigit1"), 8), QStringLiteral("7452"));
    QCOMPARE(host.row(QStringLiteral("lblGrpDiviseur"), 8), QStringLiteral("6"));
    QVERIFY(host.page->lblRemarque->isHidden());

    // the first cycle: 7 brought down, quotient digit 1, product 6 under the 7, remainder 1
    for (int press = 0; press < 3; ++press)
        host.page->cmdEtape->click();
    // The dividend has four digits, so index 3 holds its leftmost digit, the 7.
    QLabel* seven = host.cell(QStringLiteral("lblGrpDigit1"), 3);
    QList<QLabel*> productCells;
    // Collects the shown cells of the first work row. After three presses only one shows: the
    // product 6 = 1 × 6.
    for (QLabel* label : host.page->lblGrpDividende[0])
        if (!label->isHidden())
            productCells << label;
    QCOMPARE(productCells.size(), 1);
    QCOMPARE(productCells[0]->text(), QStringLiteral("6"));
    QCOMPARE(productCells[0]->geometry().left(), seven->geometry().left()); // under its dividend column
    QVERIFY(productCells[0]->geometry().top() > seven->geometry().bottom());
    host.page->cmdEtape->click();
    const LineWidget* rule = host.page->LigneDivision[0];
    QVERIFY(!rule->isHidden());
    QVERIFY(rule->geometry().left() <= productCells[0]->geometry().left());
    QVERIFY(rule->geometry().right() >= productCells[0]->geometry().right());
    // The rule's top may sit one pixel above the product's bottom edge, but no higher.
    QVERIFY(rule->geometry().top() >= productCells[0]->geometry().bottom() - 1);

    // Four presses were made above. 25 in all cover the four integer digits and then the two
    // decimals of the quotient.
    const int presses = 4 + host.pressToEnd();
    QCOMPARE(presses, 25);
    QString quotient;
    for (QLabel* label : host.page->lblGrpResultatDivision)
        if (!label->isHidden())
            quotient += label->text();
    QCOMPARE(quotient, QStringLiteral("1242,00"));
    // the work rows go, the quotient stays
    for (const auto& rows : {host.page->lblGrpDividende, host.page->lblGrpReste})
        for (const auto& row : rows)
            for (QLabel* label : row)
                QVERIFY(label->isHidden());
    for (const LineWidget* line : host.page->LigneDivision)
        QVERIFY(line->isHidden());
    // The conclusion uses the ÷ sign and no-break spaces, and shows the two decimals "1242,00".
    QVERIFY(plain(host.page->txtGrpExplication).contains(QStringLiteral("7452\u00A0÷\u00A06\u00A0=\u00A01242,00")));
    QCOMPARE(host.proposals.last().sign, QStringLiteral("/"));
    QVERIFY(boxes.shown().isEmpty());
}

void tst_DemonstratorPage::powerStaircase()
{
    Host host;
    ScriptedDialogs boxes;
    host.pose(6, QStringLiteral("3"), QStringLiteral("4"));
    // Exponent 4 lays four factors of 3 in row 0, with × in the cells between them.
    QCOMPARE(host.rightwards(QStringLiteral("lblExp0"), 12), QStringLiteral("3×3×3×3"));
    // One press per multiplication: 3 × 3 = 9, 9 × 3 = 27, 27 × 3 = 81, three presses for exponent
    // 4.
    QCOMPARE(host.pressToEnd(), 3);
    QCOMPARE(host.rightwards(QStringLiteral("lblExp1"), 12), QStringLiteral("9×3×3"));
    QCOMPARE(host.rightwards(QStringLiteral("lblExp2"), 12), QStringLiteral("27×3"));
    QCOMPARE(host.rightwards(QStringLiteral("lblExp3"), 12), QStringLiteral("81"));
    // element 0 of row k covers the row-0 columns k to 2k
    const QRect first = host.cell(QStringLiteral("lblExp0"), 1)->geometry();
    const QRect wide = host.cell(QStringLiteral("lblExp1"), 0)->geometry();
    QCOMPARE(wide.left(), first.left());
    QCOMPARE(wide.right(), host.cell(QStringLiteral("lblExp0"), 2)->geometry().right());
    QVERIFY(wide.top() > first.bottom());
    // The conclusion leaves two spaces after the base. lblExpRaised fills them with the exponent,
    // placed higher than the line (checked below).
    QCOMPARE(host.page->lblResultatExp->text(), QStringLiteral("Donc: 3  = 81."));
    QVERIFY(!host.page->lblResultatExp->isHidden());
    QCOMPARE(host.page->lblExpRaised->text(), QStringLiteral("4"));
    QVERIFY(host.page->lblExpRaised->geometry().top() < host.page->lblResultatExp->geometry().top());
    // Besides its text and place, the conclusion is checked for its own foreground colour.
    QCOMPARE(host.page->lblResultatExp->palette().color(QPalette::WindowText), QColor(144, 0, 0));
    QVERIFY(host.page->PremierNombre->text() == QStringLiteral("12")); // emptied, then proposed
    QVERIFY(boxes.shown().isEmpty());
}

void tst_DemonstratorPage::restartsEndAfterOneBox_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // Each row leads to one box, after which the posing restarts and stops at a box again. Five
    // and four digits exceed the multiplication's limits, and a leading zero is refused in the
    // power's base and exponent.
    QTest::newRow("both factors too long") << 2 << "54321" << "9876";
    QTest::newRow("base with a leading zero") << 6 << "099" << "3";
    QTest::newRow("exponent with a leading zero") << 6 << "5" << "06";
}

void tst_DemonstratorPage::restartsEndAfterOneBox()
{
    QFETCH(int, option);
    QFETCH(QString, first);
    QFETCH(QString, second);
    Host host;
    ScriptedDialogs boxes;
    boxes.expect(-1, QString());
    host.pose(option, first, second);
    QVERIFY(boxes.allShown());
    // A single box, not two: the restarted posing does not show its box a second time, and leaves
    // no demonstration running.
    QCOMPARE(boxes.shown().size(), 1);
    QVERIFY(!host.page->cmdEtape->isEnabled());
    QVERIFY(host.page->demonstration() == nullptr);
}

void tst_DemonstratorPage::correctionStartsAgainOnce()
{
    Host host;
    ScriptedDialogs boxes;
    boxes.expect(-1, QString()); // base 100 is cut to 99 and the posing starts again
    host.pose(6, QStringLiteral("100"), QStringLiteral("2"));
    QVERIFY(boxes.allShown());
    // After the box, the base reads 99, the cut the program made, and the demonstration is under
    // way.
    QCOMPARE(host.page->PremierNombre->text(), QStringLiteral("99"));
    QVERIFY(host.page->demonstration() != nullptr);
    QVERIFY(host.page->cmdEtape->isEnabled());
}

void tst_DemonstratorPage::posingDuringDemonstrationStartsAfresh()
{
    Host host;
    ScriptedDialogs boxes;
    // 99 + 1: one press does the units and leaves the demonstration unfinished.
    host.pose(0, QStringLiteral("99"), QStringLiteral("1"));
    host.page->cmdEtape->click();
    // The pointer is kept only to compare identity, so the next posing must create a new
    // demonstration.
    const auto* first = host.page->demonstration();
    // the chosen option stays enabled: choosing it again opens "Commencer"
    host.pose(0, QStringLiteral("12"), QStringLiteral("5"));
    QVERIFY(host.page->demonstration() != first);
    // The new posing empties the result row before its own steps. 12 + 5 then takes two presses, 2
    // + 5 = 7 and then the tens, and reads 17.
    QCOMPARE(host.row(QStringLiteral("lblGrpResultat"), 8), QString());
    QCOMPARE(host.pressToEnd(), 2);
    QCOMPARE(host.row(QStringLiteral("lblGrpResultat"), 8), QStringLiteral("17"));
}

void tst_DemonstratorPage::adviceCyclesThroughThirteen()
{
    Host host;
    host.pose(0, QStringLiteral("1"), QStringLiteral("2"));
    QTextEdit* box = host.page->txtGrpExplication;
    // Fourteen presses, one more than the thirteen pieces of advice, so the last one wraps to the
    // first. With (press - 1) % 13 + 1, press 13 expects 13 and press 14 expects 1.
    for (int press = 1; press <= 14; ++press) {
        host.advice->click();
        const int expected = (press - 1) % 13 + 1;
        QVERIFY(plain(box).startsWith(QStringLiteral("CONSEIL%1:").arg(expected)));
        // The explanation's text colour follows the advice's own r, g, b, so each piece of advice
        // comes in its colour.
        const auto colour = calvorin::demonstrator::AdviceNumber(expected)->colour;
        QCOMPARE(box->palette().color(QPalette::Text), QColor(colour.r, colour.g, colour.b));
    }
    // Two pieces of advice share a colour, so colours alone do not tell every piece apart.
    QCOMPARE(calvorin::demonstrator::AdviceNumber(3)->colour, calvorin::demonstrator::AdviceNumber(8)->colour);
}

void tst_DemonstratorPage::powerAnswersWithoutFigure()
{
    Host host;
    ScriptedDialogs boxes;
    // 5 ^ 1 is answered in a box titled "Apprendre", with an OK button and no figure. Nothing is
    // left to step through.
    boxes.expect(MsgBox::Information, QStringLiteral("Tout nombre élevé à la puissance 1 est égal à lui-même. "
                                                     "Donc: 5\u00A0^\u00A01\u00A0=\u00A05."),
                 MsgBox::OK, QStringLiteral("Apprendre"));
    host.pose(6, QStringLiteral("5"), QStringLiteral("1"));
    QVERIFY(boxes.allShown());
    QVERIFY(host.page->demonstration() == nullptr);
    QVERIFY(!host.page->cmdEtape->isEnabled());
}

void tst_DemonstratorPage::powerFigureShowsEveryDigit_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("exponent");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("conclusion");
    // Each row's text is the concatenation of its shown cells. One cell may hold a whole product,
    // so 99 ^ 6 still reads in twelve cells at most.
    QTest::newRow("47 ^ 3") << "47" << "3" << QStringList{"47×47×47", "2209×47", "103823"}
                            << "Donc: 47  = 103823.";
    QTest::newRow("99 ^ 6") << "99" << "6"
                            << QStringList{"99×99×99×99×99×99", "9801×99×99×99×99", "970299×99×99×99",
                                           "96059601×99×99", "9509900499×99", "941480149401"}
                            << "Donc: 99  = 941480149401.";
    QTest::newRow("98 ^ 5") << "98" << "5"
                            << QStringList{"98×98×98×98×98", "9604×98×98×98", "941192×98×98", "92236816×98",
                                           "9039207968"}
                            << "Donc: 98  = 9039207968.";
    // 8 ^ 2 has two rows, hence one press.
    QTest::newRow("8 ^ 2") << "8" << "2" << QStringList{"8×8", "64"} << "Donc: 8  = 64.";
}

// Every digit of every row of the staircase and of the conclusion shows whole,
// nothing of the figure lies under the explanation, and the raised exponent
// stands between the base and "=".
void tst_DemonstratorPage::powerFigureShowsEveryDigit()
{
    QFETCH(QString, base);
    QFETCH(QString, exponent);
    QFETCH(QStringList, rows);
    QFETCH(QString, conclusion);
    Host host;
    ScriptedDialogs boxes;
    host.pose(6, base, exponent);
    // One press per row after the first: three rows for 47 ^ 3, two presses.
    QCOMPARE(host.pressToEnd(), rows.size() - 1);
    const QRect explanation = host.page->txtGrpExplication->geometry();
    QVERIFY(!host.page->txtGrpExplication->isHidden());
    // The explanation stays inside the page's width, so the checks below against its geometry
    // compare on-page positions.
    QVERIFY(explanation.right() < host.page->width());
    // Six rows at most, the exponent being 6 or less. rows.value(r) is empty beyond the list, so
    // rows the power does not use must show no text.
    for (int r = 0; r < 6; ++r) {
        const QString name = QStringLiteral("lblExp%1").arg(r);
        QCOMPARE(host.rightwards(name, 12), rows.value(r));
        for (QLabel* label : host.page->lblExp[r]) {
            if (label->isHidden())
                continue;
            QVERIFY_FITS(label);
            QVERIFY2(!label->geometry().intersects(explanation), qPrintable(label->objectName()));
        }
    }
    QLabel* line = host.page->lblResultatExp;
    QLabel* raised = host.page->lblExpRaised;
    QCOMPARE(line->text(), conclusion);
    QCOMPARE(raised->text(), exponent);
    QVERIFY(!line->isHidden() && !raised->isHidden());
    QVERIFY_FITS(line);
    QVERIFY_FITS(raised);
    // The conclusion's text ends left of the explanation.
    QVERIFY(line->x() + textWidth(line) < explanation.left());
    QVERIFY(!raised->geometry().intersects(explanation));
    // the exponent is raised, after the last digit of the base and before "="
    const QFontMetrics metrics(line->font());
    // Where the conclusion's text starts, taken as left-aligned inside the frame and margin. The
    // advances below are measured from it.
    const int textLeft = line->x() + line->contentsRect().left() + line->margin();
    // The exponent's box ends above the middle of the conclusion's line.
    QVERIFY(raised->geometry().bottom() < line->y() + line->height() / 2);
    // The exponent's ink begins after "Donc: " and the base. It ends before the ink of "=", which
    // follows the two spaces.
    QVERIFY(inkLeft(raised) > textLeft + metrics.horizontalAdvance(QStringLiteral("Donc: ") + base));
    QVERIFY(inkRight(raised) < textLeft + metrics.horizontalAdvance(QStringLiteral("Donc: ") + base + "  ")
                                   + metrics.boundingRect(QStringLiteral("=")).left());
    QVERIFY(boxes.shown().isEmpty());
}

void tst_DemonstratorPage::refusedPosingEmptiesRemarkAndRows_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("bottom");
    // true when the refusal came after the comma check, so that every cell of the operand and
    // result rows is checked for black text on white.
    QTest::addColumn<bool>("blackOnWhite");
    // refused after the comma check: laid black on white, aligned on the commas
    QTest::newRow("a divisor of 0") << 3 << "12" << "0" << "On ne peut pas diviser par 0." << "12" << "0" << true;
    // refused for the digits before a comma: laid right-aligned as typed
    QTest::newRow("five digits beside a decimal") << 0 << "12345" << "1,5" << "Entrez seulement des nombres"
                                                  << "12345" << "1,5" << false;
    // refused before anything is laid
    QTest::newRow("empty box") << 0 << "" << "5" << "Entrez d'abord les deux nombres" << "" << "" << false;
}

// A refused "Commencer" after a finished addition: the remark and the operand
// rows are emptied first, then the new operands are laid as the refusal says.
void tst_DemonstratorPage::refusedPosingEmptiesRemarkAndRows()
{
    QFETCH(int, option);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, message);
    QFETCH(QString, top);
    QFETCH(QString, bottom);
    QFETCH(bool, blackOnWhite);
    Host host;
    ScriptedDialogs boxes;
    // 999999 + 999999 = 1999998, seven digits. The addition is run to its end, so its remark and
    // result row are full when the refused posing comes.
    host.pose(0, QStringLiteral("999999"), QStringLiteral("999999"));
    host.pressToEnd();
    QVERIFY(plain(host.page->lblRemarque).contains(QStringLiteral("=\u00A01999998")));
    QCOMPARE(host.row(QStringLiteral("lblGrpResultat"), 8), QStringLiteral("1999998"));

    // The choice draws the default "12" and "5". The boxes are then emptied and typed key by key,
    // and the check below expects every key taken.
    host.choose(option);
    for (auto [box, text] : {std::pair{host.page->PremierNombre, first}, std::pair{host.page->DeuxiemeNombre, second}}) {
        box->clear();
        QTest::keyClicks(box, text);
        QCOMPARE(box->text(), text);
    }
    // One box of any type and text is expected from the click. Its message is then matched against
    // the row's start.
    boxes.expect(-1, QString());
    QTest::mouseClick(host.page->cmdDemontrer, Qt::LeftButton);
    QVERIFY(boxes.allShown());
    QVERIFY2(boxes.messages().value(0).startsWith(message), qPrintable(boxes.messages().value(0)));
    // The old remark is gone and the new rows show only the operands as the refusal left them, not
    // the previous result 1999998.
    QCOMPARE(plain(host.page->lblRemarque), QString());
    QCOMPARE(host.row(QStringLiteral("lblGrpDigit1"), 8), top);
    QCOMPARE(host.row(QStringLiteral("lblGrpDigit2"), 8), bottom);
    if (blackOnWhite) {
        // The result row is reset with the operand rows: no light-green column or red carry is
        // left from the addition.
        for (const char* name : {"lblGrpDigit1", "lblGrpDigit2", "lblGrpResultat"})
            for (int k = 0; k < 8; ++k) {
                const QPalette colours = host.cell(QLatin1String(name), k)->palette();
                QCOMPARE(colours.color(QPalette::Window), QColor(Qt::white));
                QCOMPARE(colours.color(QPalette::WindowText), QColor(Qt::black));
            }
    }
    QVERIFY(!host.page->cmdEtape->isEnabled());
}

void tst_DemonstratorPage::emptyCellsStandAsWhiteCells_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QStringList>("rows");
    // 35,06 + 7,4 aligns on the commas, so 7,4 leaves its hundredths cell shown but empty.
    QTest::newRow("35,06 + 7,4") << 0 << "35,06" << "7,4"
                                 << QStringList{"lblGrpDigit1", "lblGrpDigit2", "lblGrpResultat"};
    QTest::newRow("608 x 257") << 2 << "608" << "257"
                               << QStringList{"lblGrpDigit1", "lblGrpDigit2", "lblGrpResultat1", "lblGrpResultat2",
                                              "lblGrpResultat3", "lblGrpResultatMultip"};
    QTest::newRow("7452 / 6") << 3 << "7452" << "6" << QStringList{"lblGrpDigit1", "lblGrpDiviseur"};
}

// The rows the posed figure shows stand whole, eight cells each: an empty cell
// is a white cell.
void tst_DemonstratorPage::emptyCellsStandAsWhiteCells()
{
    QFETCH(int, option);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QStringList, rows);
    Host host;
    ScriptedDialogs boxes;
    host.pose(option, first, second);
    // Each of the listed rows shows all eight cells, 0 to 7, white and filled, whether or not a
    // digit stands in them.
    for (const QString& name : rows)
        for (int k = 0; k < 8; ++k) {
            QLabel* label = host.cell(name, k);
            QVERIFY2(!label->isHidden(), qPrintable(label->objectName()));
            QCOMPARE(label->palette().color(QPalette::Window), QColor(Qt::white));
            QVERIFY(label->autoFillBackground());
        }
    if (option == 0)
        QVERIFY(host.cell(QStringLiteral("lblGrpDigit2"), 0)->text().isEmpty()); // 7,4 has one decimal
    // The product row has a ninth cell, index 8, which stays hidden at the posing.
    if (option == 2)
        QVERIFY(host.cell(QStringLiteral("lblGrpResultatMultip"), 8)->isHidden());
    QVERIFY(boxes.shown().isEmpty());
}

// The operand boxes empty when the last digit product is written, before the
// partial products are added.
void tst_DemonstratorPage::operandBoxesEmptiedWhenPartialProductsEnd()
{
    Host host;
    ScriptedDialogs boxes;
    // 347 × 26: three digits of 347 times two of 26 give six digit products.
    host.pose(2, QStringLiteral("347"), QStringLiteral("26"));
    for (int press = 1; press < 6; ++press) {
        host.page->cmdEtape->click();
        QCOMPARE(host.page->PremierNombre->text(), QStringLiteral("347"));
    }
    // The partial products end here, yet the button stays enabled, because the column sums still
    // follow.
    host.page->cmdEtape->click(); // the sixth digit product ends the partial products
    QVERIFY(host.page->cmdEtape->isEnabled());
    QCOMPARE(host.page->PremierNombre->text(), QString());
    QCOMPARE(host.page->DeuxiemeNombre->text(), QString());
    // At the moment the boxes empty, the final product row is still empty. It fills only during
    // the sums.
    QCOMPARE(host.row(QStringLiteral("lblGrpResultatMultip"), 9), QString());
    host.pressToEnd();
    QCOMPARE(host.row(QStringLiteral("lblGrpResultatMultip"), 9), QStringLiteral("9022"));
    QCOMPARE(host.page->PremierNombre->text(), QStringLiteral("12")); // proposed at the end
}

void tst_DemonstratorPage::middleClickPasteGoesLikeCtrlV_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("beeps");
    // Number boxes refuse every paste, digits alone included. The string box refuses a paste
    // longer than ten characters whole, without cutting it, and takes a short one as it stands.
    QTest::newRow("number box refuses it") << 0 << "12a34567" << "" << 2;
    QTest::newRow("digits alone are refused too") << 3 << "1234" << "" << 2;
    QTest::newRow("string box refuses whole a paste longer than its room") << 7 << "12a34567xyz" << "" << 2;
    QTest::newRow("string box takes it whole") << 7 << "ab cd" << "ab cd" << 0;
}

void tst_DemonstratorPage::middleClickPasteGoesLikeCtrlV()
{
    QFETCH(int, option);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    QFETCH(int, beeps);
    Host host;
    host.choose(option);
    QClipboard* clipboard = QApplication::clipboard();
    // Both the clipboard and the selection are set, where the platform has a selection, so the
    // middle click pastes the same text as Ctrl+V.
    clipboard->setText(pasted);
    if (clipboard->supportsSelection())
        clipboard->setText(pasted, QClipboard::Selection);
    ScriptedDialogs boxes;
    for (QLineEdit* box : {host.page->PremierNombre, host.page->DeuxiemeNombre}) {
        box->clear();
        // The middle click lands 10 px from the left edge, at mid-height, inside the box.
        QTest::mouseClick(box, Qt::MiddleButton, Qt::NoModifier, QPoint(10, box->height() / 2));
        QCOMPARE(box->text(), shown);
        // Ctrl+V does the same
        box->clear();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), shown);
        // and so does "Coller" of the box's menu
        box->clear();
        // Picks the entry of the box's context menu whose shortcut is the standard Paste key.
        QVERIFY(chooseFromBoxMenu(box, entryOfKey(QKeySequence::Paste)));
        QCOMPARE(box->text(), shown);
        // a refused paste is named as the cause
        if (beeps > 0)
            QVERIFY2(plain(host.page->lblRemarque)
                         .contains(option == 7 ? QStringLiteral("le texte collé n'y entre pas")
                                               : QStringLiteral("On ne peut pas coller de texte dans le")),
                     qPrintable(plain(host.page->lblRemarque)));
    }
    // Three ways to paste into two boxes, each refused paste with its two beeps: 2 * 3 * 2 = 12
    // for a refusing row, 0 for the string that fits.
    QCOMPARE(boxes.beeps(), 2 * 3 * beeps);
}

// The subtraction's "1" shows whole in its box, and the box lies in the gap
// between the digit it stands before and the digit on its left.
void tst_DemonstratorPage::subtractionMarkerClearOfTheDigits()
{
    Host host;
    ScriptedDialogs boxes;
    // 1000 − 999: each of the three lower columns borrows, so the marker shows at each of the
    // three presses.
    host.pose(1, QStringLiteral("1000"), QStringLiteral("999"));
    for (int column = 0; column < 3; ++column) {
        host.page->cmdEtape->click();
        QLabel* marker = host.page->lblRetenuSoustraction;
        QVERIFY(!marker->isHidden());
        QCOMPARE(marker->text(), QStringLiteral("1"));
        QVERIFY_FITS(marker);
        // The marker stands before the digit of the column worked on, index column. Its neighbour
        // to the left is index column + 1.
        QLabel* digit = host.cell(QStringLiteral("lblGrpDigit1"), column);
        QLabel* left = host.cell(QStringLiteral("lblGrpDigit1"), column + 1);
        // The marker's right edge must come before the first ink of its digit, and its left edge
        // after the last ink of the digit on the left.
        QVERIFY2(marker->geometry().right() < inkLeft(digit),
                 qPrintable(QStringLiteral("column %1: marker to %2, digit from %3")
                                .arg(column)
                                .arg(marker->geometry().right())
                                .arg(inkLeft(digit))));
        QVERIFY(marker->geometry().left() > inkRight(left));
        QVERIFY(marker->geometry().intersects(digit->geometry())); // it stands at the digit's top left
    }
}

void tst_DemonstratorPage::promptClearOfTheBoxes_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("addition") << 0 << "12" << "5";
    QTest::newRow("subtraction") << 1 << "12" << "5";
    QTest::newRow("multiplication") << 2 << "12" << "5";
    QTest::newRow("concatenation") << 7 << "ab" << "cd";
}

// The prompts of the entry column show whole and nothing of the figure lies
// over them.
void tst_DemonstratorPage::promptClearOfTheBoxes()
{
    QFETCH(int, option);
    QFETCH(QString, first);
    QFETCH(QString, second);
    Host host;
    ScriptedDialogs boxes;
    host.pose(option, first, second);
    // One press, so the explanation shows beside the figure before the prompts are checked against
    // it.
    host.page->cmdEtape->click();
    for (QLabel* prompt : {host.page->Etiquette1, host.page->Etiquette2, host.page->Etiquette3, host.page->Label1,
                           host.page->Label2}) {
        QVERIFY_FITS(prompt);
        // A box is checked only while it shows. A hidden remark or explanation may keep a geometry
        // that overlaps the prompts.
        for (QWidget* box : {static_cast<QWidget*>(host.page->lblRemarque),
                             static_cast<QWidget*>(host.page->txtGrpExplication)})
            if (!box->isHidden())
                QVERIFY2(!prompt->geometry().intersects(box->geometry()),
                         qPrintable(prompt->objectName() + QStringLiteral(" under ") + box->objectName()));
    }
}

// Ten wide characters, as many as the boxes take, show whole in the figure,
// and so does the result; a proposal of wide letters shows whole in its box.
void tst_DemonstratorPage::concatenationTextsFitTheirBoxes()
{
    Host host;
    // Proposals of wide letters: the choice below writes them into the boxes, and no text of the
    // boxes named …Nombre may be cut.
    host.nextFirst = {QStringLiteral("ÚÞœÆ¼ãÆœÞÚ")};
    host.nextSecond = {QStringLiteral("WWWWWWWWWW")};
    host.choose(7);
    for (const calvorin::test::ClippedText& clipped : calvorin::test::findClippedText(host.page))
        QVERIFY2(!clipped.control.endsWith(QStringLiteral("Nombre")), qPrintable(clipped.toString()));
    // Ten of them, as many as the boxes take (pasted: the keyboard has no "‰").
    host.page->PremierNombre->setText(QStringLiteral("‰‰‰‰‰‰‰‰‰‰"));
    host.page->DeuxiemeNombre->setText(QStringLiteral("WWWWWWWWWW"));
    // The click poses the pasted texts as they stand, and the first label shows them in quotes.
    QTest::mouseClick(host.page->cmdDemontrer, Qt::LeftButton);
    QCOMPARE(host.page->lblConcatenation[0]->text(), QStringLiteral("\"‰‰‰‰‰‰‰‰‰‰\""));
    QVERIFY_FITS(host.page->lblConcatenation[0]);
    QVERIFY_FITS(host.page->lblConcatenation[1]);
    // Two presses join the strings. The result holds twenty wide characters and its quotes, and
    // must still fit.
    QCOMPARE(host.pressToEnd(), 2);
    QCOMPARE(host.page->lblConcatenation[2]->text(), QStringLiteral("\"‰‰‰‰‰‰‰‰‰‰WWWWWWWWWW\""));
    for (QLabel* box : host.page->lblConcatenation)
        QVERIFY_FITS(box);
    // The labels neither overlap each other nor lie under the explanation.
    QVERIFY(!host.page->lblConcatenation[1]->geometry().intersects(host.page->lblConcatenation[0]->geometry()));
    QVERIFY(!host.page->lblConcatenation[2]->geometry().intersects(host.page->txtGrpExplication->geometry()));
}

// Enter presses nothing in the learning window: not "Conseiller" once it has
// been clicked, nor any other button.
void tst_DemonstratorPage::enterPressesNothingInTheWindow()
{
    // Uses the real program windows and no Host. The demonstrator is the learning window's second
    // tab, index 1, reached through tabPage.
    MainWindow::instance().Show();
    LearningWindow& w = LearningWindow::instance();
    QApplication::setActiveWindow(&MainWindow::instance());
    QVERIFY(QTest::qWaitForWindowActive(&MainWindow::instance()));
    w.SSTabLevel->setCurrentIndex(1);
    auto* page = qobject_cast<DemonstratorPage*>(w.tabPage(1));
    QVERIFY(page);
    // The static proposer is replaced by hand here, writing 52 and 17, and is cleared at the end,
    // as there is no Host destructor to do it.
    DemonstratorPage::setProposer([](int, int, QLineEdit* first, QLineEdit* second, const QString&) {
        first->setText(QStringLiteral("52"));
        second->setText(QStringLiteral("17"));
    });
    // Focus goes to the button with the mouse reason before the click, as a real click gives it. A
    // focused button is what Enter could press.
    auto click = [](QPushButton* button) {
        button->setFocus(Qt::MouseFocusReason); // a click gives the focus
        QTest::mouseClick(button, Qt::LeftButton);
    };
    ScriptedDialogs boxes;
    // Option 1 is the subtraction, posing 52 − 17. Its first step explains the borrow of 2 − 7.
    click(page->OptGrpOperations[1]);
    click(page->cmdDemontrer);
    click(control<QPushButton>(w, QStringLiteral("cmdConseiller")));
    QVERIFY(page->txtGrpExplication->toPlainText().startsWith(QStringLiteral("CONSEIL1:")));
    click(page->cmdEtape);
    const QString step = page->txtGrpExplication->toPlainText();
    QVERIFY(step.startsWith(QStringLiteral("Comme 2 est inférieur à 7")));
    // Return and Enter go to the step button, the first box and the window itself. The explanation
    // must stay that of the step, so neither key pressed any button.
    for (QWidget* target : {static_cast<QWidget*>(page->cmdEtape), static_cast<QWidget*>(page->PremierNombre),
                            static_cast<QWidget*>(&w)}) {
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Return);
        QTest::keyClick(target, Qt::Key_Enter);
    }
    QCOMPARE(page->txtGrpExplication->toPlainText(), step);
    // Every push button of the learning window is checked, not only the page's.
    for (QPushButton* button : w.findChildren<QPushButton*>())
        QVERIFY2(!button->isDefault() && !button->autoDefault(), qPrintable(button->objectName()));
    DemonstratorPage::setProposer({});
}

namespace {

// Operands that run each operation to its end, typed as a pupil would.
const QStringList kEndedFirst{"999999", "52", "608", "9876", "61206", "7452", "12", "ab"};
const QStringList kEndedSecond{"999999", "17", "257", "12", "3", "6", "3", "cd"};
// Row names, indexed by operation as the options are.
const QStringList kOperationNames{"addition", "subtraction", "multiplication", "decimal division",
                                  "integer division", "modulo", "power", "concatenation"};

// How one operation refuses a pair: the texts typed, the start of the box's message, and the
// operand rows the refusal leaves laid.
struct Refusal {
    QString first, second; // typed
    QString message;       // how the box begins
    QString top, bottom;   // the operand rows it leaves
};

// For each operation, operands its checks refuse (or answer at once).
// A number the box refuses at the key (a comma to multiply, a third decimal)
// never reaches "Commencer".
const Refusal kRefusals[8] = {
    {"12345", "1,5", "Entrez seulement des nombres", "12345", "1,5"},
    {"12,5", "31250", "Entrez seulement des nombres", "12,5", "31250"},
    {"", "3", "Entrez d'abord les deux nombres", "", ""},
    {"125", "0", "On ne peut pas diviser par 0.", "125", "0"},
    {"5", "0", "On ne peut pas diviser par 0.", "5", "0"},
    {"725", "0", "On ne peut pas diviser par 0.", "725", "0"},
    // "10" typed as exponent: the 0 is refused aloud, and 2 ^ 1 is answered
    {"2", "10", "Tout nombre élevé à la puissance 1 est égal à lui-même. Donc: 2\u00A0^\u00A01\u00A0=\u00A02.", "2", "1"},
    {"abc", "", "Entrez d'abord les deux nombres", "", ""},
};

} // namespace

void tst_DemonstratorPage::refusedPosingLeavesNothingOfTheFigure_data()
{
    QTest::addColumn<int>("ended");
    QTest::addColumn<int>("refused");
    // Every operation ended, then every operation refused: 8 × 8 = 64 rows.
    for (int ended = 0; ended < 8; ++ended)
        for (int refused = 0; refused < 8; ++refused)
            QTest::addRow("%s ended, %s refused", qPrintable(kOperationNames[ended]), qPrintable(kOperationNames[refused]))
                << ended << refused;
}

// A refused (or at once answered) "Commencer" after any demonstration leaves
// nothing of its figure: no result, sign, partial products, quotient, work
// rows, staircase, marks, rules or texts; only the operands it laid.
void tst_DemonstratorPage::refusedPosingLeavesNothingOfTheFigure()
{
    QFETCH(int, ended);
    QFETCH(int, refused);
    const Refusal& r = kRefusals[refused];
    Host host;
    ScriptedDialogs boxes;
    host.choose(ended);
    // The ended operation's operands are typed key by key. The check below makes sure a
    // demonstration started, and it is then run to its end.
    host.type(kEndedFirst[ended], kEndedSecond[ended]);
    QTest::mouseClick(host.page->cmdDemontrer, Qt::LeftButton);
    QVERIFY(host.page->demonstration());
    host.pressToEnd();
    QVERIFY(!host.page->cmdEtape->isEnabled());
    // The figure shows after the end, so an empty figure later proves the refusal cleared it.
    QVERIFY(!host.figureShown().isEmpty());

    host.choose(refused);
    const int beepsBefore = boxes.beeps();
    host.type(r.first, r.second);
    // Only the power's row beeps: "10" as exponent loses its 0, two beeps. The other refused pairs
    // are typed whole.
    QCOMPARE(boxes.beeps() - beepsBefore, refused == 6 ? 2 : 0);
    boxes.expect(-1, QString());
    QTest::mouseClick(host.page->cmdDemontrer, Qt::LeftButton);
    QVERIFY(boxes.allShown());
    // The last message is checked, since the ended operation may have shown a box of its own
    // before, as the subtraction's notice does.
    QVERIFY2(boxes.messages().last().startsWith(r.message), qPrintable(boxes.messages().last()));

    // Once the box is closed, no control of the figure shows, whatever operation ended before.
    QCOMPARE(host.figureShown(), QStringList());
    QCOMPARE(host.row(QStringLiteral("lblGrpDigit1"), 8), r.top);
    QCOMPARE(host.row(QStringLiteral("lblGrpDigit2"), 8), r.bottom);
    for (const char* name : {"lblGrpDigit1", "lblGrpDigit2"})
        for (int k = 0; k < 8; ++k) {
            const QPalette colours = host.cell(QLatin1String(name), k)->palette();
            QCOMPARE(colours.color(QPalette::Window), QColor(Qt::white));
            QCOMPARE(colours.color(QPalette::WindowText), QColor(Qt::black));
        }
    QCOMPARE(plain(host.page->lblRemarque), QString());
    QCOMPARE(plain(host.page->txtGrpExplication), QString());
    QVERIFY(host.page->demonstration() == nullptr);
    QVERIFY(!host.page->cmdEtape->isEnabled());
    QVERIFY(host.page->cmdDemontrer->isEnabled());
    for (QPushButton* option : host.page->OptGrpOperations)
        QVERIFY(option->isEnabled());

    // the operation refused is then posed from good operands as usual
    host.type(kEndedFirst[refused], kEndedSecond[refused]);
    const int shownBefore = boxes.shown().size();
    QTest::mouseClick(host.page->cmdDemontrer, Qt::LeftButton);
    QCOMPARE(boxes.shown().size(), shownBefore);
    QVERIFY(host.page->cmdEtape->isEnabled());
    QVERIFY(!host.figureShown().isEmpty());
}

// Choosing the running operation again opens "Commencer"; a refusal then
// ends the demonstration under way with its figure: no step is left to
// press, and every operation may be chosen.
void tst_DemonstratorPage::refusalDuringADemonstrationEndsIt()
{
    Host host;
    ScriptedDialogs boxes;
    host.choose(2);
    host.type(QStringLiteral("608"), QStringLiteral("257"));
    QTest::mouseClick(host.page->cmdDemontrer, Qt::LeftButton);
    // 608 × 257: four presses leave the partial products under way, with the other options
    // disabled.
    for (int press = 0; press < 4; ++press)
        host.page->cmdEtape->click();
    QVERIFY(!host.page->OptGrpOperations[0]->isEnabled());
    host.choose(2);
    // An empty first box: the posing is refused with an information box.
    host.type(QString(), QStringLiteral("3"));
    boxes.expect(MsgBox::Information, QString());
    QTest::mouseClick(host.page->cmdDemontrer, Qt::LeftButton);
    QVERIFY(boxes.allShown());
    QCOMPARE(host.figureShown(), QStringList());
    QVERIFY(!host.page->cmdEtape->isEnabled());
    for (QPushButton* option : host.page->OptGrpOperations)
        QVERIFY(option->isEnabled());
    // and the next demonstration runs as usual
    host.choose(0);
    host.type(QStringLiteral("19"), QStringLiteral("3"));
    QTest::mouseClick(host.page->cmdDemontrer, Qt::LeftButton);
    QCOMPARE(host.pressToEnd(), 2);
    QCOMPARE(host.row(QStringLiteral("lblGrpResultat"), 8), QStringLiteral("22"));
    QVERIFY(boxes.allShown());
}

void tst_DemonstratorPage::everyProposalIsPosedAtOnce_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("digits");
    // Every operation at four digit settings of the generator: 8 × 4 = 32 rows.
    for (int option = 0; option < 8; ++option)
        for (int digits : {1, 4, 7, 9})
            QTest::addRow("%s, %d digits", qPrintable(kOperationNames[option]), digits) << option << digits;
}

// The generator's own proposals, at the choice and at the end of every
// demonstration, are posed as they stand by an immediate "Commencer".
void tst_DemonstratorPage::everyProposalIsPosedAtOnce()
{
    QFETCH(int, option);
    QFETCH(int, digits);
    // The generator's digit setting is set before the Host is built, so the page's first draw
    // already uses it.
    SharedState::LongMaxNombres = qint16(digits);
    Host host;
    // An empty function restores the program's own generator in place of Host's fake one.
    DemonstratorPage::setProposer({}); // the program's generator
    ScriptedDialogs boxes;
    host.choose(option);
    // Twelve rounds. Each poses what the end of the round before proposed, so twelve successive
    // draws are tried.
    for (int round = 0; round < 12; ++round) {
        const QString first = host.page->PremierNombre->text();
        const QString second = host.page->DeuxiemeNombre->text();
        const QString pair = first + QStringLiteral(" , ") + second;
        // a subtraction of a smaller first number tells how it is done, and is posed
        if (option == 1 && calvorin::demonstrator::LessThan(first, second))
            boxes.expect(MsgBox::Information, QString());
        const int shownBefore = boxes.shown().size();
        QTest::mouseClick(host.page->cmdDemontrer, Qt::LeftButton);
        QVERIFY2(boxes.allShown(), qPrintable(pair));
        // The bool adds 0 or 1: exactly one more box for a reversed subtraction, none otherwise.
        // On failure the last message is printed.
        QVERIFY2(boxes.shown().size() == shownBefore + (option == 1 && calvorin::demonstrator::LessThan(first, second)),
                 qPrintable(pair + QStringLiteral(": ") + boxes.messages().value(boxes.messages().size() - 1)));
        QVERIFY2(host.page->demonstration() && host.page->cmdEtape->isEnabled(), qPrintable(pair));
        // The texts are compared before and after the click: the posing left the proposal as it
        // stood.
        QCOMPARE(host.page->PremierNombre->text(), first); // posed as it stands
        QCOMPARE(host.page->DeuxiemeNombre->text(), second);
        QVERIFY(host.pressToEnd() > 0);
        QVERIFY(host.page->cmdDemontrer->isEnabled());
    }
}

void tst_DemonstratorPage::divisionEndClearsItsMarks_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("quotient");
    // 9876 ÷ 12 = 823. The decimal division adds two decimals, ",00".
    QTest::newRow("decimal division") << 3 << "823,00";
    QTest::newRow("integer division") << 4 << "823";
    QTest::newRow("modulo") << 5 << "823";
}

// The first partial dividend is marked red while the division runs; its end
// clears the marks with the work rows, and the quotient stays.
void tst_DemonstratorPage::divisionEndClearsItsMarks()
{
    QFETCH(int, option);
    QFETCH(QString, quotient);
    Host host;
    ScriptedDialogs boxes;
    host.choose(option);
    host.type(QStringLiteral("9876"), QStringLiteral("12"));
    QTest::mouseClick(host.page->cmdDemontrer, Qt::LeftButton);
    // 9 is less than 12, so the first partial dividend takes two digits, 98. Its cells, indexes 3
    // and 2, go red, and the 7 at index 1 stays white.
    host.page->cmdEtape->click();
    const QColor red(255, 80, 80); // light enough for the black digits
    QCOMPARE(host.cell(QStringLiteral("lblGrpDigit1"), 3)->palette().color(QPalette::Window), red); // 9
    QCOMPARE(host.cell(QStringLiteral("lblGrpDigit1"), 2)->palette().color(QPalette::Window), red); // 8
    QCOMPARE(host.cell(QStringLiteral("lblGrpDigit1"), 1)->palette().color(QPalette::Window), QColor(Qt::white));
    host.pressToEnd();
    QVERIFY(host.page->cmdDemontrer->isEnabled());
    // The quotient row is read left to right by index.
    QCOMPARE(host.rightwards(QStringLiteral("lblGrpResultatDivision"), 9), quotient);
    QCOMPARE(host.row(QStringLiteral("lblGrpDigit1"), 8), QStringLiteral("9876"));
    for (int k = 0; k < 8; ++k) {
        const QPalette colours = host.cell(QStringLiteral("lblGrpDigit1"), k)->palette();
        QCOMPARE(colours.color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(colours.color(QPalette::WindowText), QColor(Qt::black));
    }
    // Every remainder and dividend row, 0 to 7, and each of their nine cells must be hidden once
    // the division ends.
    for (int row = 0; row < 8; ++row)
        for (int k = 0; k < 9; ++k) {
            QVERIFY(host.cell(QStringLiteral("lblGrpReste%1").arg(row), k)->isHidden());
            QVERIFY(host.cell(QStringLiteral("lblGrpDividende%1").arg(row), k)->isHidden());
        }
    QVERIFY(boxes.shown().isEmpty());
}

namespace {

// The ways a pupil chooses an operation, once the operands are typed.
enum class Way { Mouse, Keyboard, AfterAnotherChoice, SameOptionAgain, AfterADemonstration };
// Names for the row labels, in the enum's order, so the row index cast to Way picks the matching
// way.
const QStringList kWayNames{"clicked", "by the space bar", "after another operation",
                            "the chosen option again", "after a demonstration"};

// What shows the end of a demonstration: the remark, the explanation, the
// power's conclusion and the concatenation's result, one after the other.
// What the demonstration concluded with, its no-break spaces and minus signs
// read as the plain blanks and hyphens the rows are written with.
QString everythingConcluded(Host& host)
{
    // The '|' between the texts keeps a search from running from the end of one text into the
    // start of the next.
    return QString(plain(host.page->lblRemarque) + QLatin1Char('|') + plain(host.page->txtGrpExplication)
            + QLatin1Char('|') + host.page->lblResultatExp->text() + QLatin1Char('|')
            + host.page->lblConcatenation[2]->text())
        .replace(QChar(0x00A0), QLatin1Char(' '))
        .replace(QChar(0x2212), QLatin1Char('-'));
}

} // namespace

void tst_DemonstratorPage::typedOperandsStayWhenAnOperationIsChosen_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("way");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("concluded"); // what the end of the demonstration shows
    const QStringList firsts{"503", "503", "503", "503", "503", "503", "12", "503"};
    const QStringList seconds{"267", "267", "267", "267", "267", "267", "3", "267"};
    const QStringList ends{"503 + 267 = 770", "503 - 267 = 236", "503 x 267 = 134301", "503 ÷ 267 = 1,88",
                           "503 \\ 267 = 1.", "503 MOD 267 = 236.", "Donc: 12  = 1728.", "\"503267\""};
    // Eight operations by five ways of choosing give forty rows, plus three at the edges of the
    // limits.
    for (int option = 0; option < 8; ++option)
        for (int way = 0; way < kWayNames.size(); ++way)
            QTest::addRow("%s %s", qPrintable(kOperationNames[option]), qPrintable(kWayNames[way]))
                << option << way << firsts[option] << seconds[option] << ends[option];
    QTest::newRow("addition of decimals") << 0 << int(Way::Mouse) << "35,06" << "7,4" << "35,06 + 7,4 = 42,46";
    QTest::newRow("a product of seven digits") << 2 << int(Way::Mouse) << "9999" << "999" << "9999 x 999 = 9989001";
    QTest::newRow("a division of six digits") << 4 << int(Way::Keyboard) << "999999" << "7"
                                              << "999999 \\ 7 = 142857.";
}

// The numbers typed into "1. Entrez le 1er nombre" and "2. Entrez le 2e
// nombre" stay when the operation is then chosen, whichever way, and are the
// ones "Commencer" demonstrates.
void tst_DemonstratorPage::typedOperandsStayWhenAnOperationIsChosen()
{
    QFETCH(int, option);
    QFETCH(int, way);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, concluded);
    Host host;
    ScriptedDialogs boxes;
    // A finished 1 + 1 comes first, so the choice follows a demonstration's end.
    if (Way(way) == Way::AfterADemonstration) {
        host.choose(0);
        host.type(QStringLiteral("1"), QStringLiteral("1"));
        QTest::mouseClick(host.page->cmdDemontrer, Qt::LeftButton);
        host.pressToEnd();
        QVERIFY(host.page->cmdDemontrer->isEnabled());
    }
    // The option is chosen before typing, so a draw fills the boxes. The typing then replaces it,
    // and the option is chosen again below.
    if (Way(way) == Way::SameOptionAgain)
        host.choose(option);
    host.type(first, second);
    QPushButton* button = host.page->OptGrpOperations[option];
    // Another option is chosen after the typing, then this one. The typed numbers fit both, so
    // neither choice draws.
    if (Way(way) == Way::AfterAnotherChoice)
        QTest::mouseClick(host.page->OptGrpOperations[option == 0 ? 1 : 0], Qt::LeftButton);
    // The count is taken just before the final choice. Any draw it made would raise it.
    const int proposals = host.proposals.size();
    if (Way(way) == Way::Keyboard) {
        // The space bar on the focused button chooses the option as a click does.
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
    } else {
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QCOMPARE(host.page->selectedOperation(), Operation(option));
    QCOMPARE(host.page->PremierNombre->text(), first);
    QCOMPARE(host.page->DeuxiemeNombre->text(), second);
    QCOMPARE(host.proposals.size(), proposals); // nothing was drawn
    // No "Votre …" remark, so the choice found nothing to say about the typed operands.
    QVERIFY(host.page->lblRemarque->isHidden() || !plain(host.page->lblRemarque).contains(QStringLiteral("Votre")));

    QTest::mouseClick(host.page->cmdDemontrer, Qt::LeftButton);
    QVERIFY(host.page->demonstration());
    QVERIFY(host.pressToEnd() > 0);
    QVERIFY2(everythingConcluded(host).contains(concluded), qPrintable(everythingConcluded(host)));
    QVERIFY(boxes.allShown());
}

void tst_DemonstratorPage::unfitTypedOperandGivesWayWithAWord_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("typedUnder"); // the operation chosen while typing, -1 none
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("shownFirst"); // the proposer draws 12 and 5
    QTest::addColumn<QString>("shownSecond");
    QTest::addColumn<QString>("remark");
    // A no-break space before the colon keeps the colon on the line of its word.
    const QString colon = QStringLiteral("\u00a0: ");
    const QString another = QStringLiteral(". Un autre nombre vous est proposé.");
    // Builds the one-operand sentence: which box, the text it held, the operation, the need, then
    // the word that another number is proposed.
    const auto said = [&](const QString& which, const QString& text, const QString& to, const QString& need) {
        return QStringLiteral("Votre %1, %2, ne convient pas %3").arg(which, text, to) + colon + need + another;
    };
    const QString twoDigits = QStringLiteral("il faut un nombre entier d'au plus 2 chiffres");
    const QString oneDigit = QStringLiteral("il faut un chiffre de 0 à 6");
    const QString fourDigits =
        QStringLiteral("il faut deux nombres entiers, l'un de 4 chiffres au plus et l'autre de 3 chiffres au plus");
    const QString notZero =
        QStringLiteral("il faut deux nombres entiers d'au plus 6 chiffres, autres que 0, le 1er au moins égal au 2e");
    const QString positive = QStringLiteral(
        "il faut un nombre positif de 6 caractères au plus, virgule comprise, et, si l'un des deux nombres a une "
        "virgule, au plus 4 chiffres avant la virgule et 2 après");
    // Both numbers give way: two sentences, one per box, on separate lines, and the boxes show the
    // draws 12 and 5.
    QTest::newRow("power: both typed numbers too long")
        << 6 << -1 << "503" << "267" << "12" << "5"
        << said("1er nombre", "503", "à l'exponentiation", twoDigits) + QLatin1Char('\n')
               + said("2e nombre", "267", "à l'exponentiation", oneDigit);
    QTest::newRow("power: an exponent above 6") << 6 << -1 << "5" << "9" << "5" << "5"
                                                << said("2e nombre", "9", "à l'exponentiation", oneDigit);
    QTest::newRow("multiplication: five digits, not cut to four")
        << 2 << -1 << "12345" << "67" << "12" << "67" << said("1er nombre", "12345", "à la multiplication", fourDigits);
    QTest::newRow("multiplication: a decimal") << 2 << -1 << "2,5" << "3" << "12" << "3"
                                               << said("1er nombre", "2,5", "à la multiplication", fourDigits);
    // Only the unfit box is replaced: 503 stays as dividend and the divisor 0 gives way to the
    // draw 5.
    QTest::newRow("division: a divisor of 0") << 3 << -1 << "503" << "0" << "503" << "5"
                                              << said("2e nombre", "0", "à la division", notZero);
    QTest::newRow("integer division: a dividend of 0") << 4 << -1 << "0" << "7" << "12" << "7"
                                                       << said("1er nombre", "0", "à la division entière", notZero);
    // The first box shows 101, not the proposer's 12, which would lie below the kept divisor 89.
    QTest::newRow("modulo: a decimal, the dividend drawn above the divisor")
        << 5 << -1 << "12,5" << "89" << "101" << "89" << said("1er nombre", "12,5", "au modulo", notZero);
    QTest::newRow("addition: a comma last") << 0 << -1 << "12," << "3" << "12" << "3"
                                            << said("1er nombre", "12,", "à l'addition", positive);
    QTest::newRow("addition: a comma first") << 0 << -1 << ",5" << "3" << "12" << "3"
                                             << said("1er nombre", ",5", "à l'addition", positive);
    // typedUnder 7: typed while the concatenation was chosen, so the boxes take any text and the
    // weighing happens only at the later choice.
    QTest::newRow("subtraction: three decimals typed for a concatenation")
        << 1 << 7 << "9" << "1,255" << "9" << "5" << said("2e nombre", "1,255", "à la soustraction", positive);
    QTest::newRow("addition: seven digits typed for a concatenation")
        << 0 << 7 << "1234567" << "3" << "12" << "3" << said("1er nombre", "1234567", "à l'addition", positive);
    // Both operands unfit: a single plural sentence names both, and both boxes show draws.
    QTest::newRow("addition: both typed for a concatenation, said once")
        << 0 << 7 << "1234567" << "99,999" << "12" << "5"
        << "Vos nombres, 1234567 et 99,999, ne conviennent pas à l'addition" + colon + positive
               + ". D'autres nombres vous sont proposés.";
    QTest::newRow("addition: letters typed for a concatenation")
        << 0 << 7 << "ab c" << "12" << "12" << "12" << said("1er nombre", "ab c", "à l'addition", positive);
    // 8: typed once a concatenation is shown, when a string takes any length
    QTest::newRow("concatenation: thirteen characters")
        << 7 << 8 << "1234567890123" << "34" << "12" << "34"
        << QStringLiteral("Votre 1ère chaîne \"1234567890…\" ne convient pas à la concaténation") + colon
               + QStringLiteral("il faut une chaîne d'au plus 10 caractères, espaces compris. Une autre chaîne vous "
                                "est proposée.");
}

// A typed number the chosen operation cannot take gives way to a proposal,
// and the remark says which and why, under the figure and clear of it.
void tst_DemonstratorPage::unfitTypedOperandGivesWayWithAWord()
{
    QFETCH(int, option);
    QFETCH(int, typedUnder);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, shownFirst);
    QFETCH(QString, shownSecond);
    QFETCH(QString, remark);
    Host host;
    ScriptedDialogs boxes;
    // Runs a concatenation to its end before the typing, the case of row 8.
    if (typedUnder == 8) {
        host.choose(7);
        host.type(QStringLiteral("ab"), QStringLiteral("cd"));
        QTest::mouseClick(host.page->cmdDemontrer, Qt::LeftButton);
        QVERIFY(host.pressToEnd() > 0);
    } else if (typedUnder >= 0) {
        host.choose(typedUnder);
    }
    host.type(first, second);
    QCOMPARE(host.page->PremierNombre->text(), first);
    QCOMPARE(host.page->DeuxiemeNombre->text(), second);
    const int proposals = host.proposals.size();
    QTest::mouseClick(host.page->OptGrpOperations[option], Qt::LeftButton);
    // Exactly one draw, for the unfit operands, whether one box gave way or both.
    QCOMPARE(host.proposals.size(), proposals + 1);
    QCOMPARE(host.page->PremierNombre->text(), shownFirst);
    QCOMPARE(host.page->DeuxiemeNombre->text(), shownSecond);
    QTextEdit* words = host.page->lblRemarque;
    QVERIFY(!words->isHidden());
    // the colon keeps to its word
    QCOMPARE(plain(words), remark);
    // A one-line remark must show whole, with no scrolling. Two-line remarks are left to the
    // general check below.
    if (!remark.contains(QLatin1Char('\n')))
        QVERIFY2(words->document()->size().height() <= words->viewport()->height(), qPrintable(remark));
    // toRawText keeps U+00A0, so the count matches the expected text's no-break spaces one for
    // one.
    QCOMPARE(words->document()->toRawText().count(QChar(0x00A0)), remark.count(QChar(0x00A0)));
    QCOMPARE(words->palette().color(QPalette::Text), QColor(192, 0, 192)); // the remark's violet
    // in the zone of the operation's details, whole, on the page
    QVERIFY(words->geometry().top() > host.page->lblCurOperation->geometry().bottom());
    QVERIFY(host.page->rect().contains(words->geometry()));
    QVERIFY(words->document()->size().height() <= words->viewport()->height());
    // No clipped text involves the remark, either as the cut control or as what covers another.
    for (const calvorin::test::ClippedText& clipped : calvorin::test::findClippedText(host.page))
        QVERIFY2(clipped.control != QLatin1String("lblRemarque") && clipped.by != QLatin1String("lblRemarque"),
                 qPrintable(clipped.toString()));

    // "Commencer" poses the proposal at once, and the words have said their piece
    QTest::mouseClick(host.page->cmdDemontrer, Qt::LeftButton);
    QVERIFY(host.page->demonstration());
    // The posing removed the "Votre" words or hid the remark.
    QVERIFY(words->isHidden() || !plain(words).contains(QStringLiteral("Votre")));
    QVERIFY(boxes.allShown());
}

// What the program wrote itself (a proposal, a correction) gives way to a new
// proposal without a word; a later choice takes away words that no longer hold.
void tst_DemonstratorPage::proposalsOfTheProgramGiveWayWithoutAWord()
{
    Host host;
    // The first draw, 123456, suits the addition. The next draws give 12 and repeat it, for the
    // power and for the later addition.
    host.nextFirst = {QStringLiteral("123456"), QStringLiteral("12")};
    host.nextSecond = {QStringLiteral("5")};
    // Choosing the addition draws 123456 into the first box.
    host.choose(0);
    QCOMPARE(host.page->PremierNombre->text(), QStringLiteral("123456"));
    host.choose(6); // the base of 6 digits was the program's: no word
    QCOMPARE(host.page->PremierNombre->text(), QStringLiteral("12"));
    QCOMPARE(host.page->DeuxiemeNombre->text(), QStringLiteral("5"));
    QVERIFY(host.page->lblRemarque->isHidden());

    // The addition is chosen again and 503 and 5 are typed over its draw. These are the pupil's
    // numbers, so the power's choice must say why 503 gives way.
    host.choose(0);
    host.type(QStringLiteral("503"), QStringLiteral("5")); // typed for the addition
    host.choose(6);
    QVERIFY(!host.page->lblRemarque->isHidden());
    QVERIFY(plain(host.page->lblRemarque).startsWith(QStringLiteral("Votre 1er nombre, 503,")));
    host.choose(0); // 12 and 5 fit the addition: nothing more to say
    QCOMPARE(host.page->PremierNombre->text(), QStringLiteral("12"));
    QVERIFY(host.page->lblRemarque->isHidden());
}

void tst_DemonstratorPage::typedOperandKeptBesideEveryProposal_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("box"); // the box typed into; the other is left empty
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("digits");
    QTest::addColumn<bool>("positiveOnly");
    const QStringList typed{"35,06", "503", "9999", "503", "267", "503", "7", "503"};
    for (int option = 0; option < 8; ++option)
        for (int box = 1; box <= 2; ++box)
            for (int digits = 1; digits <= 9; ++digits) {
                // The power's exponent box takes "3", since 7 stands for a base in that row.
                const QString text = option == 6 && box == 2 ? QStringLiteral("3") : typed[option];
                QTest::addRow("%s, box %d, %d digits", qPrintable(kOperationNames[option]), box, digits)
                    << option << box << text << digits << false;
            }
    // Two rows with the generator set to positive results: the subtraction must never propose a
    // smaller first number.
    for (int box = 1; box <= 2; ++box)
        QTest::addRow("subtraction of positive numbers, box %d", box) << 1 << box << "503" << 7 << true;
}

// The program's generator, at every digit setting, fills the empty box beside
// the typed number so that "Commencer" poses the pair as it stands, again and
// again, and the typed number stays.
void tst_DemonstratorPage::typedOperandKeptBesideEveryProposal()
{
    QFETCH(int, option);
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(int, digits);
    QFETCH(bool, positiveOnly);
    SharedState::LongMaxNombres = qint16(digits);
    // Set before the Host is built, so every draw below uses it.
    SharedState::GenerePositif = positiveOnly;
    Host host;
    DemonstratorPage::setProposer({}); // the program's generator
    ScriptedDialogs boxes;
    // kept is the box typed into. drawn, the other, is emptied each round, so the choice must fill
    // it.
    QLineEdit* kept = box == 1 ? host.page->PremierNombre : host.page->DeuxiemeNombre;
    QLineEdit* drawn = box == 1 ? host.page->DeuxiemeNombre : host.page->PremierNombre;
    // Six rounds per row, each typing the same number and choosing again, so several draws are
    // tried beside it.
    for (int round = 0; round < 6; ++round) {
        kept->clear();
        drawn->clear();
        kept->setFocus();
        QTest::keyClicks(kept, typed);
        QTest::mouseClick(host.page->OptGrpOperations[option], Qt::LeftButton);
        QCOMPARE(kept->text(), typed);
        QVERIFY(!drawn->text().isEmpty());
        QVERIFY(host.page->lblRemarque->isHidden() || !plain(host.page->lblRemarque).contains(QStringLiteral("Votre")));
        const QString first = host.page->PremierNombre->text();
        const QString second = host.page->DeuxiemeNombre->text();
        // A subtraction whose first number is smaller shows a notice at the posing and is expected
        // below.
        const bool reversed = option == 1 && calvorin::demonstrator::LessThan(first, second);
        if (positiveOnly)
            QVERIFY2(!reversed, qPrintable(first + QStringLiteral(" - ") + second));
        if (reversed)
            boxes.expect(MsgBox::Information, QString());
        QTest::mouseClick(host.page->cmdDemontrer, Qt::LeftButton);
        QVERIFY2(boxes.allShown() && host.page->demonstration() && host.page->cmdEtape->isEnabled(),
                 qPrintable(first + QStringLiteral(" , ") + second));
        QCOMPARE(host.page->PremierNombre->text(), first);
        QCOMPARE(host.page->DeuxiemeNombre->text(), second);
    }
}

void tst_DemonstratorPage::typedDuringADemonstrationStaysAtItsEnd_data()
{
    QTest::addColumn<int>("option");
    // first and second are the operands posed. presses is how many steps are made before the pupil
    // types. box and typed say which box gets which keys.
    QTest::addColumn<QString>("first"); // posed
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("presses");   // before the pupil types
    QTest::addColumn<int>("box");       // typed into
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shownFirst"); // at the end; the proposer draws 12 and 5
    QTest::addColumn<QString>("shownSecond");
    QTest::addColumn<QString>("conclusion"); // still shown at the end
    QTest::addColumn<QString>("words");      // why the typed number gave way, or nothing
    // 77 typed into the first box after one press of 12 + 5 is kept at the end. The second box
    // still holds the 5 it was posed with.
    QTest::newRow("addition: a fitting number stays") << 0 << "12" << "5" << 1 << 1 << "77" << "77" << "5"
                                                      << "12 + 5 = 17" << "";
    QTest::newRow("subtraction: 1.5 typed reads 1,5, a number that stays")
        << 1 << "52" << "17" << 1 << 1 << "1.5" << "1,5" << "5" << "52 - 17 = 35" << "";
    // "1." is typed as "1,", a number with a trailing comma. At the end it gives way to the draw
    // 12, and the remark names it under the conclusion.
    QTest::newRow("subtraction: 1, typed gives way, said under the conclusion")
        << 1 << "52" << "17" << 1 << 1 << "1." << "12" << "5" << "52 - 17 = 35"
        << "Votre 1er nombre, 1,, ne convient pas à la soustraction";
    // After the six digit products the boxes are empty. 25 typed then stays, and the end draws
    // only the empty second box.
    QTest::newRow("multiplication: typed once the boxes were emptied")
        << 2 << "123" << "45" << 6 << 1 << "25" << "25" << "5" << "123 x 45 = 5535" << "";
    QTest::newRow("multiplication: a fitting number typed during the products") << 2 << "123" << "45" << 2 << 2
                                                                                << "67" << "12" << "67"
                                                                                << "123 x 45 = 5535" << "";
    QTest::newRow("power: a base of 0 stays")
        << 6 << "7" << "3" << 0 << 1 << "0" << "0" << "5" << "Donc: 7  = 343." << "";
    QTest::newRow("division: a divisor of 0") << 4 << "98" << "7" << 3 << 2 << "0" << "12" << "5"
                                              << "98 \\ 7 = 14." << "Votre 2e nombre, 0,";
}

// A number typed into a box while a demonstration runs is the pupil's next
// operand: the end of the demonstration keeps it when it fits, and says why
// when it gives way, the conclusion staying on show.
void tst_DemonstratorPage::typedDuringADemonstrationStaysAtItsEnd()
{
    QFETCH(int, option);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, presses);
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(QString, shownFirst);
    QFETCH(QString, shownSecond);
    QFETCH(QString, conclusion);
    QFETCH(QString, words);
    Host host;
    ScriptedDialogs boxes;
    host.choose(option);
    host.type(first, second);
    QTest::mouseClick(host.page->cmdDemontrer, Qt::LeftButton);
    for (int press = 0; press < presses; ++press)
        host.page->cmdEtape->click();
    // The demonstration is still running when the pupil types.
    QVERIFY(host.page->cmdEtape->isEnabled());
    QLineEdit* into = box == 1 ? host.page->PremierNombre : host.page->DeuxiemeNombre;
    into->clear();
    into->setFocus();
    QTest::keyClicks(into, typed);
    // a number's point is typed as its comma
    QCOMPARE(into->text(), QString(typed).replace(QLatin1Char('.'), QLatin1Char(',')));
    // At the end, the typed number is weighed against the operation just shown.
    host.pressToEnd();
    QCOMPARE(host.page->PremierNombre->text(), shownFirst);
    QCOMPARE(host.page->DeuxiemeNombre->text(), shownSecond);
    QVERIFY2(everythingConcluded(host).contains(conclusion), qPrintable(everythingConcluded(host)));
    if (words.isEmpty()) {
        QVERIFY(!plain(host.page->lblRemarque).contains(QStringLiteral("Votre")));
    } else {
        QTextEdit* remark = host.page->lblRemarque;
        QVERIFY(!remark->isHidden());
        QVERIFY2(plain(remark).contains(words), qPrintable(plain(remark)));
        // conclusion and words read whole, without scrolling, above the zone of the details' title
        QVERIFY(remark->document()->size().height() <= remark->viewport()->height());
        // The remark is not scrolled down: its first line, the conclusion, shows at the top.
        QCOMPARE(remark->verticalScrollBar()->value(), 0);
        QVERIFY(!remark->geometry().intersects(host.page->lblCurOperation->geometry()));
        QVERIFY(host.page->rect().contains(remark->geometry()));
    }
    QVERIFY(boxes.allShown());
}

void tst_DemonstratorPage::nextNumbersTypedWholeAfterADemonstration_data()
{
    QTest::addColumn<int>("shown");  // the operation demonstrated first
    QTest::addColumn<QString>("shownFirst");
    QTest::addColumn<QString>("shownSecond");
    QTest::addColumn<int>("next");   // the operation then chosen
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("concluded");
    // Each row shows a first operation, then types numbers beyond its limits. 5000 follows a power
    // whose base takes two digits.
    QTest::newRow("a power, then 5000 - 200") << 6 << "7" << "3" << 1 << "5000" << "200" << "5000 - 200 = 4800";
    QTest::newRow("a power, then 123456 + 99") << 6 << "12" << "2" << 0 << "123456" << "99" << "123456 + 99 = 123555";
    QTest::newRow("a product, then 987654 \\ 321") << 2 << "12" << "5" << 4 << "987654" << "321"
                                                    << "987654 \\ 321 = 3076.";
    // 1234,5 + 1,25 = 1235,75, typed after a multiplication that refuses commas.
    QTest::newRow("a product, then 1234,5 + 1,25") << 2 << "12" << "5" << 0 << "1234,5" << "1,25"
                                                   << "1234,5 + 1,25 = 1235,75";
    QTest::newRow("a power, then 503 & 267") << 6 << "7" << "3" << 7 << "503" << "267" << "\"503267\"";
}

// The window's own steps 1-2-3 after a demonstration: the numbers typed for
// the next one are taken whole, whatever the limits of the one just shown,
// and the operation chosen then demonstrates them.
void tst_DemonstratorPage::nextNumbersTypedWholeAfterADemonstration()
{
    QFETCH(int, shown);
    QFETCH(QString, shownFirst);
    QFETCH(QString, shownSecond);
    QFETCH(int, next);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, concluded);
    Host host;
    ScriptedDialogs boxes;
    host.choose(shown);
    host.type(shownFirst, shownSecond);
    QTest::mouseClick(host.page->cmdDemontrer, Qt::LeftButton);
    QVERIFY(host.pressToEnd() > 0);
    // Typed once the demonstration ended: the ended operation's limits do not apply, so no key
    // beeps.
    host.type(first, second);
    QCOMPARE(host.page->PremierNombre->text(), first);
    QCOMPARE(host.page->DeuxiemeNombre->text(), second);
    QCOMPARE(boxes.beeps(), 0);
    // The choice keeps both typed numbers, since they fit the next operation.
    QTest::mouseClick(host.page->OptGrpOperations[next], Qt::LeftButton);
    QCOMPARE(host.page->PremierNombre->text(), first);
    QCOMPARE(host.page->DeuxiemeNombre->text(), second);
    QTest::mouseClick(host.page->cmdDemontrer, Qt::LeftButton);
    QVERIFY(host.page->demonstration());
    QVERIFY(host.pressToEnd() > 0);
    QVERIFY2(everythingConcluded(host).contains(concluded), qPrintable(everythingConcluded(host)));
    QVERIFY(boxes.allShown());
}

void tst_DemonstratorPage::refusedKeySaysWhy_data()
{
    // option 8 runs 7 ^ 3 to its end first, and then a number may hold up to six characters.
    QTest::addColumn<int>("option"); // -1: none chosen yet, 8: after a demonstration of the power
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("remark");
    const QString colon = QStringLiteral("\u00a0: ");
    const QString positive = QStringLiteral(
        "il faut un nombre positif de 6 caractères au plus, virgule comprise, et, si l'un des deux nombres a une "
        "virgule, au plus 4 chiffres avant la virgule et 2 après.");
    const QString anyNumber = QStringLiteral("un nombre a au plus 6 caractères, virgule comprise, et, s'il a une "
                                             "virgule, au plus 4 chiffres avant elle et 2 après.");
    const QString divide =
        QStringLiteral("il faut deux nombres entiers d'au plus 6 chiffres, autres que 0, le 1er au moins égal au 2e.");
    // Each row refuses exactly one key: the third digit of a base, the second of an exponent, the
    // fifth to multiply, a letter, a minus, the eleventh character, a letter before any choice,
    // and so on.
    QTest::newRow("a third digit of a base") << 6 << 1 << "123" << "12"
        << "Le 1er nombre a déjà 2 chiffres" + colon + "pour l'exponentiation, il faut un nombre entier d'au plus 2 chiffres.";
    QTest::newRow("a second digit of an exponent") << 6 << 2 << "10" << "1"
        << "Le 2e nombre a déjà 1 chiffre" + colon + "pour l'exponentiation, il faut un chiffre de 0 à 6.";
    QTest::newRow("a fifth digit to multiply") << 2 << 1 << "98765" << "9876"
        << "Le 1er nombre a déjà 4 chiffres" + colon
               + "pour la multiplication, il faut deux nombres entiers, l'un de 4 chiffres au plus et l'autre de 3 "
                 "chiffres au plus.";
    QTest::newRow("a letter to add") << 0 << 2 << "4a" << "4"
        << "Le 2e nombre ne prend que des chiffres et une virgule" + colon + "pour l'addition, " + positive;
    QTest::newRow("a minus sign to divide") << 4 << 1 << "-7" << "7"
        << "Le 1er nombre ne prend que des chiffres" + colon + "pour la division entière, " + divide;
    QTest::newRow("an eleventh character to join") << 7 << 2 << "abcdefghijk" << "abcdefghij"
        << "La 2ème chaîne a déjà 10 caractères" + colon
               + "pour la concaténation, il faut une chaîne d'au plus 10 caractères, espaces compris.";
    QTest::newRow("a letter, no operation chosen") << -1 << 1 << "x" << ""
        << "Le 1er nombre ne prend que des chiffres et une virgule" + colon
               + "pour taper une chaîne de caractères, choisissez d'abord la concaténation.";
    QTest::newRow("a letter once a power is shown") << 8 << 2 << "5x" << "5"
        << "Le 2e nombre ne prend que des chiffres et une virgule" + colon
               + "pour taper une chaîne de caractères, choisissez d'abord la concaténation.";
    // After the power, the general limit holds: six characters, the comma counted, so the seventh
    // character, the second 9 after the comma, is refused.
    QTest::newRow("a seventh character once a power is shown") << 8 << 1 << "9999,99" << "9999,9"
        << "Le 1er nombre a déjà 6 caractères" + colon + anyNumber;
}

// A refused key beeps twice and the remark says why, in the words of the
// chosen operation's limits, whole and clear of the figure.
void tst_DemonstratorPage::refusedKeySaysWhy()
{
    QFETCH(int, option);
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QString, remark);
    Host host;
    ScriptedDialogs boxes;
    if (option == 8) {
        host.choose(6);
        host.type(QStringLiteral("7"), QStringLiteral("3"));
        QTest::mouseClick(host.page->cmdDemontrer, Qt::LeftButton);
        host.pressToEnd();
    } else if (option >= 0) {
        host.choose(option);
    }
    QLineEdit* into = box == 1 ? host.page->PremierNombre : host.page->DeuxiemeNombre;
    into->clear();
    into->setFocus();
    QTest::keyClicks(into, typed);
    QCOMPARE(into->text(), kept);
    // One refused key per row, two beeps.
    QCOMPARE(boxes.beeps(), 2);
    QTextEdit* words = host.page->lblRemarque;
    QVERIFY(!words->isHidden());
    // The remark ends with the reason. It may begin with other text, such as the conclusion of a
    // demonstration shown before.
    QVERIFY2(plain(words).endsWith(remark), qPrintable(plain(words)));
    QVERIFY(words->document()->size().height() <= words->viewport()->height());
    QVERIFY(host.page->rect().contains(words->geometry()));
    const QList<calvorin::test::ClippedText> clipped = calvorin::test::findClippedText(host.page);
    // No text anywhere on the page is cut or covered.
    QVERIFY2(clipped.isEmpty(), qPrintable(calvorin::test::describe(clipped)));
    // a second refusal says it once, not twice
    into->clear();
    QTest::keyClicks(into, typed);
    QCOMPARE(boxes.beeps(), 4);
    QCOMPARE(plain(words).count(remark), 1);
    QVERIFY(boxes.allShown());
}

void tst_DemonstratorPage::limitWordsHoldAtEveryEdge_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<bool>("afterADemonstration"); // typed once an addition ended, then the option chosen
    QTest::addColumn<QString>("first");             // typed key by key
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("typedFirst");        // what the boxes show once typed
    QTest::addColumn<QString>("typedSecond");
    QTest::addColumn<QString>("typedRemark");       // why a key was refused; "" when none was
    QTest::addColumn<QString>("keptFirst");         // once the option is chosen; the proposer draws 12 and 5
    QTest::addColumn<QString>("keptSecond");
    QTest::addColumn<QString>("choiceRemark");      // why a typed number gave way; "" when none did
    QTest::addColumn<QString>("message");           // how "Commencer"'s box begins; "" when it poses at once
    // Adds one row. after selects whether an addition ends before the typing, with the operation
    // chosen only after it.
    const auto row = [](const char* name, int option, bool after, const QString& first, const QString& second,
                        const QString& typedFirst, const QString& typedSecond, const QString& typedRemark,
                        const QString& keptFirst, const QString& keptSecond, const QString& choiceRemark,
                        const QString& message) {
        QTest::newRow(name) << option << after << first << second << typedFirst << typedSecond << typedRemark
                            << keptFirst << keptSecond << choiceRemark << message;
    };
    // A row typed with the operation already chosen: what the boxes show is kept, and no choice
    // remark can come.
    const auto typed = [&](const char* name, int option, const QString& first, const QString& second,
                           const QString& typedFirst, const QString& typedSecond, const QString& remark,
                           const QString& message) {
        row(name, option, false, first, second, typedFirst, typedSecond, remark, typedFirst, typedSecond, QString(),
            message);
    };
    // The reason shared by the addition rows that stop at six characters.
    const QString full6 = QStringLiteral("a déjà 6 caractères\u00a0: pour l'addition, il faut un nombre positif de 6 "
                                         "caractères au plus, virgule comprise");
    // The start of the box "Commencer" shows when a pair passes the keys but not the weighing as a
    // pair.
    const QString c6 = QStringLiteral("Entrez seulement des nombres");
    // addition and subtraction: 6 characters, the comma counted; with a comma, 4 digits before it and 2 after
    typed("addition: six digits", 0, "123456", "654321", "123456", "654321", "", "");
    typed("addition: a seventh digit refused", 0, "1234567", "7654321", "123456", "765432", full6, "");
    typed("addition: four digits and one decimal", 0, "9999,9", "9999,9", "9999,9", "9999,9", "", "");
    typed("addition: three digits and two decimals", 0, "999,99", "999,99", "999,99", "999,99", "", "");
    // 9999,99 stops at 9999,9 because six characters, the comma counted, is the limit.
    typed("addition: 9999,99 stops at 9999,9", 0, "9999,99", "9999,99", "9999,9", "9999,9", full6, "");
    typed("addition: 4498,36 stops at 4498,3", 0, "4498,36", "1", "4498,3", "1", "Le 1er nombre " + full6, "");
    // A third digit after the comma is refused, and the box keeps 99,99.
    typed("addition: a third decimal refused", 0, "99,999", "1", "99,99", "1",
          "Le 1er nombre aurait plus de 2 chiffres après la virgule\u00a0: pour l'addition", "");
    // The comma after five digits is refused, and the 6 that follows is taken, giving 123456.
    typed("addition: a comma after five digits refused", 0, "12345,6", "1", "123456", "1",
          "Le 1er nombre aurait plus de 4 chiffres avant la virgule\u00a0: pour l'addition", "");
    typed("addition: four digits beside a decimal", 0, "1234", "1,5", "1234", "1,5", "", "");
    // Each box is valid alone, but a decimal beside five integer digits exceeds the pair's
    // four-digit rule, so "Commencer" refuses it.
    typed("addition: five digits beside a decimal", 0, "12345", "1,5", "12345", "1,5", "", c6);
    typed("subtraction: six digits", 1, "999999", "1", "999999", "1", "", "");
    typed("subtraction: 9999,99 stops at 9999,9", 1, "9999,99", "1", "9999,9", "1",
          "Le 1er nombre a déjà 6 caractères\u00a0: pour la soustraction", "");
    typed("subtraction: five digits beside a decimal", 1, "12,5", "31250", "12,5", "31250", "", c6);
    // multiplication: whole numbers, one of 4 digits at most and the other of 3
    typed("multiplication: four digits by three", 2, "9999", "999", "9999", "999", "", "");
    typed("multiplication: a fifth digit refused", 2, "12345", "1", "1234", "1",
          "Le 1er nombre a déjà 4 chiffres\u00a0: pour la multiplication, il faut deux nombres entiers, l'un de 4 "
          "chiffres au plus et l'autre de 3 chiffres au plus.",
          "");
    // The comma is refused and the 5 is taken, so "1,5" becomes 15.
    typed("multiplication: a comma refused", 2, "1,5", "2", "15", "2",
          "Le 1er nombre ne prend pas de virgule\u00a0: pour la multiplication", "");
    // Four digits by four pass the keys, but "Commencer" asks for smaller numbers: one factor may
    // have at most three digits.
    typed("multiplication: four digits by four", 2, "1234", "5678", "1234", "5678", "",
          "Choisissez deux nombres plus petits!");
    // the divisions and the modulo: whole numbers of 6 digits at most, not 0, the dividend at least the divisor
    const QString divide = QStringLiteral("il faut deux nombres entiers d'au plus 6 chiffres, autres que 0, le 1er "
                                          "au moins égal au 2e.");
    typed("division: six digits by one", 3, "999999", "1", "999999", "1", "", "");
    typed("division: a seventh digit refused", 3, "1234567", "1", "123456", "1",
          "Le 1er nombre a déjà 6 chiffres\u00a0: pour la division, " + divide, "");
    typed("division: a dividend equal to the divisor", 3, "7", "7", "7", "7", "", "");
    typed("division: a divisor above the dividend", 3, "5", "6", "5", "6", "", "Entrez un Dividende plus grand");
    typed("division: a comma refused", 3, "12,5", "5", "125", "5",
          "Le 1er nombre ne prend pas de virgule\u00a0: pour la division, " + divide, "");
    typed("integer division: six digits", 4, "100000", "99999", "100000", "99999", "", "");
    // "000000" as divisor: the sixth 0 is refused and five zeros stay. "Commencer" then refuses
    // the division by 0.
    typed("integer division: a sixth zero refused", 4, "9", "000000", "9", "00000",
          "Le 2e nombre ne peut pas valoir 0\u00a0: pour la division entière, " + divide, "On ne peut pas diviser par 0.");
    typed("modulo: six digits", 5, "999999", "999999", "999999", "999999", "", "");
    typed("modulo: a seventh digit refused", 5, "1", "1234567", "1", "123456",
          "Le 2e nombre a déjà 6 chiffres\u00a0: pour le modulo, " + divide, "Entrez un Dividende plus grand");
    // power: a base of 2 digits at most, an exponent from 0 to 6
    typed("power: 99 to the sixth", 6, "99", "6", "99", "6", "", "");
    typed("power: a third digit of the base refused", 6, "100", "2", "10", "2",
          "Le 1er nombre a déjà 2 chiffres\u00a0: pour l'exponentiation, il faut un nombre entier d'au plus 2 chiffres.",
          "");
    // 7 is not an exponent digit, so the box stays empty and "Commencer" asks for both numbers.
    typed("power: an exponent of 7 refused", 6, "2", "7", "2", "",
          "Le 2e nombre ne prend pas le chiffre 7\u00a0: pour l'exponentiation, il faut un chiffre de 0 à 6.",
          "Entrez d'abord les deux nombres");
    // The comma is refused and the 5 joins the 2, giving 25.
    typed("power: a comma refused", 6, "2,5", "3", "25", "3",
          "Le 1er nombre ne prend pas de virgule\u00a0: pour l'exponentiation", "");
    // concatenation: 10 characters, blanks counted
    typed("concatenation: ten characters", 7, "abc defghi", "0123456789", "abc defghi", "0123456789", "", "");
    typed("concatenation: an eleventh character refused", 7, "abcdefghijk", "x", "abcdefghij", "x",
          "La 1ère chaîne a déjà 10 caractères\u00a0: pour la concaténation, il faut une chaîne d'au plus 10 "
          "caractères, espaces compris.",
          "");
    // typed once a demonstration ended, before the next operation is chosen: what any number takes, then the
    // chosen operation's words
    const QString any = QStringLiteral("Le 1er nombre a déjà 6 caractères\u00a0: un nombre a au plus 6 caractères");
    // After the addition ends, nothing is chosen for the next numbers, so the keys are weighed
    // against what any number takes, six characters, before the addition is chosen again.
    row("then the addition: 9999,99 stops at 9999,9", 0, true, "9999,99", "9999,9", "9999,9", "9999,9", any, "9999,9",
        "9999,9", "", "");
    row("then the subtraction: six digits", 1, true, "123456", "99", "123456", "99", "", "123456", "99", "", "");
    row("then the addition: a seventh digit refused", 0, true, "1234567", "1", "123456", "1", any, "123456", "1", "",
        "");
    row("then the multiplication: four digits by three", 2, true, "1234", "567", "1234", "567", "", "1234", "567", "",
        "");
    // 12345 passes the keys after a demonstration but gives way at the multiplication's choice, to
    // the draw 12.
    row("then the multiplication: five digits give way", 2, true, "12345", "67", "12345", "67", "", "12", "67",
        "Votre 1er nombre, 12345, ne convient pas à la multiplication\u00a0: il faut deux nombres entiers, l'un de 4 "
        "chiffres au plus et l'autre de 3 chiffres au plus.",
        "");
    row("then the multiplication: a decimal gives way", 2, true, "2,5", "3", "2,5", "3", "", "12", "3",
        "Votre 1er nombre, 2,5, ne convient pas à la multiplication", "");
    row("then the division: six digits by one", 3, true, "999999", "1", "999999", "1", "", "999999", "1", "", "");
    // The dividend 503 stays, and the divisor 0 gives way to the draw 5.
    row("then the integer division: a divisor of 0 gives way", 4, true, "503", "0", "503", "0", "", "503", "5",
        "Votre 2e nombre, 0, ne convient pas à la division entière\u00a0: " + divide, "");
    row("then the modulo: a decimal gives way", 5, true, "12,5", "89", "12,5", "89", "", "101", "89",
        "Votre 1er nombre, 12,5, ne convient pas au modulo", "");
    row("then the power: 99 to the sixth", 6, true, "99", "6", "99", "6", "", "99", "6", "", "");
    row("then the power: a base of 3 digits gives way", 6, true, "100", "2", "100", "2", "", "12", "2",
        "Votre 1er nombre, 100, ne convient pas à l'exponentiation\u00a0: il faut un nombre entier d'au plus 2 "
        "chiffres.",
        "");
    row("then the power: an exponent of 7 gives way", 6, true, "5", "7", "5", "7", "", "5", "5",
        "Votre 2e nombre, 7, ne convient pas à l'exponentiation\u00a0: il faut un chiffre de 0 à 6.", "");
    // Under the concatenation, "12,5" and "3" are strings and stay as typed.
    row("then the concatenation: a number is a string", 7, true, "12,5", "3", "12,5", "3", "", "12,5", "3", "", "");
    row("then the addition: five digits beside a decimal", 0, true, "12345", "1,5", "12345", "1,5", "", "12345", "1,5",
        "", c6);
    // After a demonstration a third decimal is still refused, with the general wording.
    row("then the subtraction: a third decimal refused", 1, true, "12,345", "1", "12,34", "1",
        "Le 1er nombre aurait plus de 2 chiffres après la virgule\u00a0: un nombre a au plus 6 caractères", "12,34", "1",
        "", "");
    row("then the multiplication: four digits by four", 2, true, "1234", "5678", "1234", "5678", "", "1234", "5678", "",
        "Choisissez deux nombres plus petits!");
    row("then the division: a divisor above the dividend", 3, true, "5", "6", "5", "6", "", "5", "6", "",
        "Entrez un Dividende plus grand");
    row("then the integer division: six digits", 4, true, "100000", "99999", "100000", "99999", "", "100000", "99999",
        "", "");
    row("then the modulo: a seventh digit refused", 5, true, "1234567", "89", "123456", "89", any, "123456", "89", "",
        "");
}

// For every operation, the words of its limits allow exactly what "Commencer"
// takes: an operand just inside them is posed as typed, one just outside is
// refused at the key or by "Commencer" (a pair), typed with the operation
// chosen or typed first and weighed at the choice.
void tst_DemonstratorPage::limitWordsHoldAtEveryEdge()
{
    QFETCH(int, option);
    QFETCH(bool, afterADemonstration);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, typedFirst);
    QFETCH(QString, typedSecond);
    QFETCH(QString, typedRemark);
    QFETCH(QString, keptFirst);
    QFETCH(QString, keptSecond);
    QFETCH(QString, choiceRemark);
    QFETCH(QString, message);
    Host host;
    ScriptedDialogs boxes;
    // Before the row's typing, 12 + 5 is demonstrated to its end with the addition chosen.
    // Otherwise the option is chosen first and the typing is weighed against it.
    if (afterADemonstration) {
        host.choose(0);
        host.type(QStringLiteral("12"), QStringLiteral("5"));
        QTest::mouseClick(host.page->cmdDemontrer, Qt::LeftButton);
        QVERIFY(host.pressToEnd() > 0);
    } else {
        QTest::mouseClick(host.page->OptGrpOperations[option], Qt::LeftButton);
    }
    host.type(first, second);
    QCOMPARE(host.page->PremierNombre->text(), typedFirst);
    QCOMPARE(host.page->DeuxiemeNombre->text(), typedSecond);
    QTextEdit* words = host.page->lblRemarque;
    if (typedRemark.isEmpty()) {
        QCOMPARE(boxes.beeps(), 0);
    } else {
        // At least two beeps: a row may refuse several keys, one per box, as in "1234567" and
        // "7654321".
        QVERIFY(boxes.beeps() >= 2);
        QVERIFY(!words->isHidden());
        QVERIFY2(plain(words).contains(typedRemark), qPrintable(plain(words)));
    }
    // Only after a demonstration is the option chosen now, and the typed numbers weighed at that
    // choice.
    if (afterADemonstration) {
        QTest::mouseClick(host.page->OptGrpOperations[option], Qt::LeftButton);
        if (choiceRemark.isEmpty())
            QVERIFY2(words->isHidden() || !plain(words).contains(QStringLiteral("Votre")), qPrintable(plain(words)));
        else
            QVERIFY2(plain(words).contains(choiceRemark), qPrintable(plain(words)));
    }
    QCOMPARE(host.page->PremierNombre->text(), keptFirst);
    QCOMPARE(host.page->DeuxiemeNombre->text(), keptSecond);
    // A box is expected only when the row names one. Otherwise the click must pose without a box.
    if (!message.isEmpty())
        boxes.expect(-1, QString());
    QTest::mouseClick(host.page->cmdDemontrer, Qt::LeftButton);
    QVERIFY(boxes.allShown());
    if (message.isEmpty()) {
        QVERIFY(host.page->demonstration());
        QVERIFY(host.page->cmdEtape->isEnabled());
    } else {
        QVERIFY2(boxes.messages().value(0).startsWith(message), qPrintable(boxes.messages().value(0)));
    }
}

void tst_DemonstratorPage::refusalNamesItsCause_data()
{
    QTest::addColumn<int>("option"); // -1: none chosen yet
    QTest::addColumn<int>("box");
    // The Ctrl+V rows check the remark for the paste, in number boxes and in the string box.
    QTest::addColumn<QString>("typed"); // "paste:" pastes the rest with Ctrl+V; "\n" is Enter
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("remark");
    const QString colon = QStringLiteral("\u00a0: ");
    const QString add = QStringLiteral(
        "pour l'addition, il faut un nombre positif de 6 caractères au plus, virgule comprise, et, si l'un des deux "
        "nombres a une virgule, au plus 4 chiffres avant la virgule et 2 après.");
    const QString base = QStringLiteral("pour l'exponentiation, il faut un nombre entier d'au plus 2 chiffres.");
    const QString exponent = QStringLiteral("pour l'exponentiation, il faut un chiffre de 0 à 6.");
    const QString strings = QStringLiteral("pour taper une chaîne de caractères, choisissez d'abord la concaténation.");
    QTest::newRow("Ctrl+V of 123 into the 2e nombre") << 0 << 2 << "paste:123" << ""
        << "On ne peut pas coller de texte dans le 2e nombre" + colon + "tapez-le au clavier.";
    QTest::newRow("Ctrl+V, no operation chosen") << -1 << 1 << "paste:4,5" << ""
        << "On ne peut pas coller de texte dans le 1er nombre" + colon + "tapez-le au clavier.";
    QTest::newRow("Ctrl+V of a long string") << 7 << 1 << "paste:abcdefghijkl" << ""
        << "La 1ère chaîne a au plus 10 caractères" + colon + "le texte collé n'y entre pas.";
    QTest::newRow("a letter into the base") << 6 << 1 << "5a" << "5"
        << "Le 1er nombre ne prend que des chiffres" + colon + base;
    QTest::newRow("a comma into the base") << 6 << 1 << "5," << "5" << "Le 1er nombre ne prend pas de virgule" + colon + base;
    QTest::newRow("a point into the exponent") << 6 << 2 << "." << "" << "Le 2e nombre ne prend pas de virgule" + colon + exponent;
    QTest::newRow("an exponent of 9") << 6 << 2 << "9" << "" << "Le 2e nombre ne prend pas le chiffre 9" + colon + exponent;
    QTest::newRow("1,5 then a point") << 0 << 1 << "1,5." << "1,5" << "Le 1er nombre a déjà une virgule" + colon + add;
    // After "1,5" the comma is refused and the 2 is taken, giving 1,52.
    QTest::newRow("1.5 then a comma") << 0 << 1 << "1.5,2" << "1,52" << "Le 1er nombre a déjà une virgule" + colon + add;
    QTest::newRow("a second point, no operation chosen") << -1 << 2 << "1.5." << "1,5" << "Le 2e nombre a déjà une virgule.";
    QTest::newRow("a sign in the middle") << 0 << 1 << "12-3" << "123"
        << "Le 1er nombre ne prend que des chiffres et une virgule" + colon + add;
    QTest::newRow("a string typed before the concatenation is chosen") << -1 << 1 << "abc" << ""
        << "Le 1er nombre ne prend que des chiffres et une virgule" + colon + strings;
    QTest::newRow("Enter") << 0 << 1 << "12\n" << "12"
        << "La touche Entrée ne commence pas la démonstration" + colon + "cliquez sur la commande 'Commencer'.";
    // The subtraction's wording is the addition's with its opening changed. mid() drops the length
    // of "pour l'addition" and "pour la soustraction" is put in front.
    QTest::newRow("a third decimal") << 1 << 2 << "0,125" << "0,12"
        << QStringLiteral("Le 2e nombre aurait plus de 2 chiffres après la virgule") + colon + "pour la soustraction"
               + QString(add).mid(QStringLiteral("pour l'addition").size());
}

// Each refused key or paste sounds its two beeps and the remark names its own
// cause: the paste, a comma the operation does not take, a second comma, a
// letter before the concatenation is chosen.
void tst_DemonstratorPage::refusalNamesItsCause()
{
    QFETCH(int, option);
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QString, remark);
    Host host;
    // Empty draws, so the box holds only what was typed or pasted.
    host.nextFirst = {QString()};
    host.nextSecond = {QString()};
    ScriptedDialogs boxes;
    if (option >= 0)
        QTest::mouseClick(host.page->OptGrpOperations[option], Qt::LeftButton);
    QLineEdit* into = box == 1 ? host.page->PremierNombre : host.page->DeuxiemeNombre;
    into->clear();
    into->setFocus();
    if (typed.startsWith(QStringLiteral("paste:"))) {
        // mid(6) drops "paste:" and the rest goes to the clipboard, pasted with Ctrl+V.
        QApplication::clipboard()->setText(typed.mid(6));
        QTest::keyClick(into, Qt::Key_V, Qt::ControlModifier);
    } else {
        for (const QChar c : typed) {
            if (c == QLatin1Char('\n'))
                QTest::keyClick(into, Qt::Key_Return);
            else
                QTest::keyClicks(into, QString(c));
        }
    }
    QCOMPARE(into->text(), kept);
    // two beeps for each refused key, or for the paste
    QCOMPARE(boxes.beeps(), typed.startsWith(QStringLiteral("paste:")) ? 2 : 2 * int(typed.size() - kept.size()));
    QTextEdit* words = host.page->lblRemarque;
    QVERIFY(!words->isHidden());
    // An exact comparison: however many keys were refused, the remark states the cause once.
    QCOMPARE(plain(words), remark);
    QVERIFY(boxes.allShown());
}

// "Annuler" of the box's menu brings back an earlier text; one typed for the
// addition ("1,5") that the multiplication chosen since cannot take is taken
// back aloud, with its cause.
void tst_DemonstratorPage::menuUndoIsWeighedAsAKey()
{
    Host host;
    ScriptedDialogs boxes;
    host.choose(0);
    QLineEdit* box = host.page->PremierNombre;
    box->clear();
    box->setFocus();
    // The period types the comma, giving "1,5". Two Backspaces leave "1", and the undo history
    // still holds "1,5".
    QTest::keyClicks(box, QStringLiteral("1.5"));
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(box->text(), QStringLiteral("1"));
    // The multiplication is chosen. It takes "1", so the choice changes nothing.
    QTest::mouseClick(host.page->OptGrpOperations[2], Qt::LeftButton);
    QCOMPARE(box->text(), QStringLiteral("1")); // a number the multiplication takes stays
    QVERIFY(box->isUndoAvailable());
    QCOMPARE(boxes.beeps(), 0);
    // The enabled menu entry with the Undo shortcut. Its result, "1,5", is refused as a typed
    // comma would be: the text stays, two beeps, and the reason follows.
    QVERIFY(chooseFromBoxMenu(box, [](const QAction* entry) {
        return entry->isEnabled() && entryOfKey(QKeySequence::Undo)(entry);
    }));
    QCOMPARE(box->text(), QStringLiteral("1"));
    QCOMPARE(boxes.beeps(), 2);
    QVERIFY2(plain(host.page->lblRemarque).startsWith(QStringLiteral("Le 1er nombre ne prend pas de virgule\u00a0: pour "
                                                                     "la multiplication")),
             qPrintable(plain(host.page->lblRemarque)));
    // a number typed now is weighed as before
    QTest::keyClicks(box, QStringLiteral("23"));
    QCOMPARE(box->text(), QStringLiteral("123"));
    QVERIFY(boxes.allShown());
}

void tst_DemonstratorPage::selectingTheWholeOperandThenTypingReplacesIt_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("doubleClick"); // else Ctrl+A
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::newRow("Ctrl+A, addition") << 0 << "27" << false << "1234" << "1234";
    // A full box of the multiplication, "9876" with four digits, still takes "12" once the whole
    // text is selected.
    QTest::newRow("Ctrl+A, a full box of the multiplication") << 2 << "9876" << false << "12" << "12";
    QTest::newRow("Ctrl+A, a decimal") << 1 << "35,06" << false << "7" << "7";
    QTest::newRow("Ctrl+A, no operation chosen") << -1 << "503" << false << "9" << "9";
    QTest::newRow("Ctrl+A, concatenation") << 7 << "Bon" << false << "jour." << "jour.";
    QTest::newRow("double click, a decimal") << 0 << "35,06" << true << "12" << "12";
    QTest::newRow("double click, an exponent") << 6 << "3" << true << "5" << "5";
}

// Ctrl+A, or a double click, takes the whole operand; what is typed next
// replaces it, without a beep.
void tst_DemonstratorPage::selectingTheWholeOperandThenTypingReplacesIt()
{
    QFETCH(int, option);
    QFETCH(QString, before);
    QFETCH(bool, doubleClick);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    Host host;
    if (option >= 0)
        host.choose(option);
    ScriptedDialogs boxes;
    for (QLineEdit* box : {host.page->PremierNombre, host.page->DeuxiemeNombre}) {
        box->clear();
        box->setFocus();
        QTest::keyClicks(box, before);
        QCOMPARE(box->text(), before);
        // The cursor goes to the start first, so the selection checked below can only come from
        // Ctrl+A or the double click.
        box->setCursorPosition(0);
        if (doubleClick)
            QTest::mouseDClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(box->width() - 12, box->height() / 2));
        else
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(box->selectedText(), before);
        QTest::keyClicks(box, typed);
        QCOMPARE(box->text(), after);
    }
    // Replacing a selection never beeps, not even in a full box.
    QCOMPARE(boxes.beeps(), 0);
    QVERIFY(boxes.allShown());
}

CALVORIN_TEST_MAIN(tst_DemonstratorPage)
#include "tst_demonstrator_page.moc"
