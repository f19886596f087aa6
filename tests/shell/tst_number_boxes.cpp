// Every box where a pupil or teacher types or pastes a number, given each
// form the program writes a number in: the box shows it as its keys would
// have typed it and reads it as that value, or refuses it at once with the
// box's own refusal; none takes a form and then calls it wrong.
#include "support/harness.h"
#include "support/calculator_input.h"

#include "core/shared_state.h"
#include "core/vb.h"
#include "exercises_tests/normal_test_window.h"
#include "exercises_tests/logic/test_marking.h"
#include "operation_calculator/operation_window.h"
#include "scientific_calculator/calculator_window.h"
#include "scientific_calculator/data_grid.h"
#include "scientific_calculator/open_calculator.h"
#include "scientific_calculator/series_generator_window.h"
#include "shell/options_window.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <functional>
#include <limits>

using namespace calvorin::test;

namespace {

// A number box made ready for a paste: the window open, the box focused.
// `reads` says whether the program then reads the box as the value given.
struct NumberBox {
    std::function<QLineEdit*()> open;
    std::function<bool(QLineEdit*, double)> reads;
};

// The operation calculator computes `Texte1 + Texte2`; "Calculer" with a
// wrong answer shows the sum it read in `Etiquette9`.
bool operationShowsSum(QLineEdit* other, double sum)
{
    OperationWindow& w = OperationWindow::instance();
    other->selectAll();
    QTest::keyClicks(other, QStringLiteral("1"));
    w.Texte3->selectAll();
    QTest::keyClicks(w.Texte3, QStringLiteral("0"));
    QTest::mouseClick(w.Commande1, Qt::LeftButton);
    return w.Etiquette9->text() == vb::NumberText(sum);
}

OperationWindow& openOperation()
{
    OperationWindow& w = OperationWindow::instance();
    w.Show();
    // Addition, the boxes empty.
    for (QLineEdit* box : {w.Texte1, w.Texte2, w.Texte3})
        box->clear();
    return w;
}

QMap<QString, NumberBox> numberBoxes()
{
    QMap<QString, NumberBox> boxes;
    boxes[QStringLiteral("normal test, answer")] = {
        [] {
            NormalTestWindow& w = NormalTestWindow::instance();
            w.Show();
            return w.txtReponse[0];
        },
        [](QLineEdit* box, double value) {
            return NormalAnswerRight(RemoveBlanks(box->text()), value);
        }};
    boxes[QStringLiteral("operation, first operand")] = {
        [] { return openOperation().Texte1; },
        [](QLineEdit*, double value) { return operationShowsSum(OperationWindow::instance().Texte2, value + 1); }};
    boxes[QStringLiteral("operation, second operand")] = {
        [] { return openOperation().Texte2; },
        [](QLineEdit*, double value) { return operationShowsSum(OperationWindow::instance().Texte1, value + 1); }};
    boxes[QStringLiteral("operation, answer")] = {
        [] { return openOperation().Texte3; },
        [](QLineEdit*, double value) {
            // The answer is right for operands that make its value.
            OperationWindow& w = OperationWindow::instance();
            QTest::keyClicks(w.Texte1, vb::NumberText(value - 1));
            QTest::keyClicks(w.Texte2, QStringLiteral("1"));
            QTest::mouseClick(w.Commande1, Qt::LeftButton);
            return SharedState::NbOperationsReussies == 1;
        }};
    boxes[QStringLiteral("series generator, start")] = {
        [] { return SeriesGeneratorWindow::instance().txtVal[0]; },
        [](QLineEdit*, double value) {
            // The count under the boxes is the generator's reading of them.
            SeriesGeneratorWindow& g = SeriesGeneratorWindow::instance();
            QTest::keyClicks(g.txtVal[1], QStringLiteral("10000"));
            QTest::keyClicks(g.txtVal[2], QStringLiteral("1"));
            const double n = std::nearbyint(10000 - value);
            return g.lblCountVal->text() == QString::number(qint64(n)) + QStringLiteral(" valeurs");
        }};
    boxes[QStringLiteral("data table, x cell")] = {
        [] {
            ScientificCalculatorWindow& w = openCalculator();
            programFunction(w, QStringLiteral("x+1"));
            w.txtCellEdit->selectAll();
            return w.txtCellEdit;
        },
        [](QLineEdit* box, double value) {
            ScientificCalculatorWindow& w = ScientificCalculatorWindow::instance();
            QTest::keyClick(box, Qt::Key_Return);
            return w.hFlexGrid->TextMatrix(1, 1) == vb::NumberText(value + 1);
        }};
    boxes[QStringLiteral("options, decimals")] = {
        [] {
            OptionsWindow& w = OptionsWindow::instance();
            w.txtNbreChiffresApVirg[0]->clear();
            return w.txtNbreChiffresApVirg[0];
        },
        [](QLineEdit*, double) { return false; }};
    return boxes;
}

constexpr double kRefused = std::numeric_limits<double>::quiet_NaN();

} // namespace

class tst_NumberBoxes : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        freshProgram();
        SharedState::Son = QStringLiteral("OFF");
        SharedState::NbreChiffresApVirg1 = 9; // the sums show their decimals
    }
    void cleanup() { FormBase::unloadAll(); }

    void eachFormIsReadOrRefused_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<double>("value"); // NaN: refused, nothing to read
        const QString noBreak = QStringLiteral("4\u00A0800");
        const QString blank = QStringLiteral("4 800");
        for (const QString& box : {QStringLiteral("normal test, answer"), QStringLiteral("operation, first operand"),
                                   QStringLiteral("operation, second operand"), QStringLiteral("operation, answer"),
                                   QStringLiteral("series generator, start")}) {
            QTest::addRow("%s: groups apart with a no-break space", qPrintable(box)) << box << noBreak << "4800" << 0 << 4800.0;
            QTest::addRow("%s: groups apart with a blank", qPrintable(box)) << box << blank << "4800" << 0 << 4800.0;
            QTest::addRow("%s: decimal comma", qPrintable(box)) << box << "1,5" << "1,5" << 0 << 1.5;
            QTest::addRow("%s: decimal point", qPrintable(box)) << box << "1.5" << "1,5" << 0 << 1.5;
            QTest::addRow("%s: letters, refused", qPrintable(box)) << box << "12abc" << "" << 2 << kRefused;
        }
        const QString cell = QStringLiteral("data table, x cell");
        QTest::addRow("data table, x cell: groups apart with a no-break space") << cell << noBreak << "4800" << 0 << 4800.0;
        QTest::addRow("data table, x cell: groups apart with a blank") << cell << blank << "4800" << 0 << 4800.0;
        QTest::addRow("data table, x cell: decimal comma") << cell << "1,5" << "1,5" << 0 << 1.5;
        QTest::addRow("data table, x cell: decimal point") << cell << "1.5" << "1,5" << 0 << 1.5;
        // The options' counts take one digit from 1 to 9; a paste that is no
        // such count is refused whole with the beep.
        const QString options = QStringLiteral("options, decimals");
        QTest::addRow("options, decimals: groups apart, refused") << options << noBreak << "" << 2 << kRefused;
        QTest::addRow("options, decimals: decimal point, refused") << options << "1.5" << "" << 2 << kRefused;
        QTest::addRow("options, decimals: one digit") << options << "7" << "7" << 0 << kRefused;
    }
    void eachFormIsReadOrRefused()
    {
        QFETCH(QString, box);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QFETCH(int, beeps);
        QFETCH(double, value);
        const NumberBox number = numberBoxes().value(box);
        QLineEdit* edit = number.open();
        QVERIFY(edit);
        ScriptedDialogs boxes;
        edit->setFocus();
        QApplication::clipboard()->setText(pasted);
        edit->paste(); // the box's own "Coller", as its menu gives it
        QCOMPARE(edit->text(), shown);
        QCOMPARE(boxes.beeps(), beeps);
        if (!std::isnan(value))
            QVERIFY(number.reads(edit, value));
        QVERIFY(boxes.shown().isEmpty());
    }

    // A number holds one decimal separator: typed "2," then a pasted "1,5"
    // (or "1.5") would make no number, so the paste is refused at once.
    void secondSeparatorIsRefusedAtThePaste_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("pasted");
        for (const QString& box : {QStringLiteral("normal test, answer"), QStringLiteral("operation, first operand"),
                                   QStringLiteral("operation, second operand"), QStringLiteral("operation, answer"),
                                   QStringLiteral("series generator, start")}) {
            QTest::addRow("%s: a comma", qPrintable(box)) << box << "1,5";
            QTest::addRow("%s: a point", qPrintable(box)) << box << "1.5";
        }
    }
    void secondSeparatorIsRefusedAtThePaste()
    {
        QFETCH(QString, box);
        QFETCH(QString, pasted);
        QLineEdit* edit = numberBoxes().value(box).open();
        QVERIFY(edit);
        ScriptedDialogs boxes;
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("2,"));
        QCOMPARE(edit->text(), QStringLiteral("2,"));
        QApplication::clipboard()->setText(pasted);
        edit->paste();
        QCOMPARE(edit->text(), QStringLiteral("2,"));
        QCOMPARE(boxes.beeps(), 2);
        QVERIFY(boxes.shown().isEmpty());
    }
};

CALVORIN_TEST_MAIN(tst_NumberBoxes)
#include "tst_number_boxes.moc"
