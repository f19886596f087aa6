// The scientific calculator in the states a pupil meets (its modes, its
// counts and its tape at their extremes, its data table, its graphs and its
// plotter, their painted scales and titles with negative, long and exponent
// values, a long function the pupil programs), looked at for texts read only
// in part and for texts too close to their background in colour, as
// tst_clipped_text_sweep looks at every window.
#include "support/harness.h"
#include "clipped_sweep.h"

namespace {

Scene calculatorIn(std::function<void(ScientificCalculatorWindow&)> mode)
{
    return shown<ScientificCalculatorWindow>(mode);
}

// The graph window that "Grapher les données" opens over the table.
Scene graphedTable(std::function<void(ScientificCalculatorWindow&)> fill)
{
    return [=]() {
        shownMainWindow();
        ScientificCalculatorWindow& w = ScientificCalculatorWindow::instance();
        w.Show();
        fill(w);
        w.cmdGraphData->click();
        FormBase* graph = loadedForm(QStringLiteral("frmGraph"));
        if (!graph) {
            QTest::qFail("the graph window did not open", __FILE__, __LINE__);
            return Findings();
        }
        return look(*graph);
    };
}

// The calculator with a curve of the menu drawn, over so many units.
Scene plotted(int units, int shape, const QString& typed)
{
    return calculatorIn([=](ScientificCalculatorWindow& w) {
        for (size_t i = 0; i < std::size(kUnitChoices); ++i)
            if (kUnitChoices[i] == units)
                w.mnuNbreUnites[i]->trigger();
        w.mnuShape[size_t(shape)]->trigger();
        QTest::keyClicks(w.ReadOut, typed);
        QTest::keyClick(w.ReadOut, Qt::Key_Return);
        w.finishDrawing();
    });
}

// The calculator with a curve of the menu drawn from these values, each typed
// over its prompt's "?" and confirmed with Enter.
Scene plottedCurve(int shape, const QStringList& values)
{
    return calculatorIn([=](ScientificCalculatorWindow& w) {
        w.mnuShape[size_t(shape)]->trigger();
        for (const QString& v : values) {
            QTest::keyClicks(w.ReadOut, v);
            QTest::keyClick(w.ReadOut, Qt::Key_Return);
        }
        w.finishDrawing();
    });
}

// The calculator's histogram of values typed and added one by one, over so
// many units.
Scene histogramOf(const QStringList& values, int units = 50)
{
    return calculatorIn([=](ScientificCalculatorWindow& w) {
        for (size_t i = 0; i < std::size(kUnitChoices); ++i)
            if (kUnitChoices[i] == units)
                w.mnuNbreUnites[i]->trigger();
        w.cmdStat->click();
        for (QString v : values) {
            // A negative value: its digits, then "+/-".
            const bool negative = v.startsWith(QLatin1Char('-'));
            if (negative)
                v.remove(0, 1);
            w.ReadOut->selectAll();
            QTest::keyClicks(w.ReadOut, v);
            if (negative)
                w.cmdPlusMoins->click();
            w.cmdData->click();
        }
        w.AniPushButton2->click();
    });
}

// The states of the graphs' painted scales and titles: negative, long and
// exponent values, drawn as a pupil gets them (the function and its rows
// typed into the data table, the series generator answered through its
// dialog, the curve and the units chosen in the menus, statistics values
// typed and added).
void addPaintedScaleStates()
{
    QTest::newRow("graph window, 100000*x over -7, 2, 3") << graphedTable([](ScientificCalculatorWindow& w) {
        programFunction(w, QStringLiteral("100000*x"));
        typeRows(w, {QStringLiteral("-7"), QStringLiteral("2"), QStringLiteral("3")});
    });
    QTest::newRow("graph window, -x^3 over 10 000 generated values") << graphedTable([](ScientificCalculatorWindow& w) {
        programFunction(w, QStringLiteral("-x^3"));
        generateSeries(w, QStringLiteral("1"), QStringLiteral("10000"), QStringLiteral("1"));
    });
    QTest::newRow("graph window, small decimals") << graphedTable([](ScientificCalculatorWindow& w) {
        programFunction(w, QStringLiteral("x/1000000"));
        typeRows(w, {QStringLiteral("-0,3"), QStringLiteral("0,0007"), QStringLiteral("0,2")});
    });
    QTest::newRow("graph window, a long function as its title") << graphedTable([](ScientificCalculatorWindow& w) {
        programFunction(w, QStringLiteral("x^3-12345,678*x^2+98765,4321*x-100000*sin(x)+55555*cos(x)-77777*tan(x/3)"
                                          "+1234567*int(x/7)-7654321*abs(x-2)+sqr(x*x+1)*99999"));
        typeRows(w, {QStringLiteral("-9"), QStringLiteral("4"), QStringLiteral("9")});
    });
    for (int units : kUnitChoices)
        QTest::newRow(qPrintable(QStringLiteral("plotter, y = -x^3 over %1 units").arg(units)))
            << plotted(units, 24, QStringLiteral("-x^3"));
    QTest::newRow("plotter, a long typed function") << plotted(
        50, 24, QStringLiteral("x^3/1000-12,5*sin(x)+7*cos(x/2)-3"));
    const QStringList beyond = {QStringLiteral("-30"),    QStringLiteral("40"),      QStringLiteral("-7"),
                                QStringLiteral("123456"), QStringLiteral("-999999"), QStringLiteral("12,5")};
    for (int units : kUnitChoices)
        QTest::newRow(qPrintable(QStringLiteral("histogram, values beyond 25 either side, %1 units").arg(units)))
            << histogramOf(beyond, units);
}

// ---- A long function the pupil programs ----

// A function longer than the f(x) column, as a pupil types it.
const QString kLongFunction = QStringLiteral("x^3-2*x^2+5*x-7+sin(x)*cos(x)+sqr(x*x+1)-abs(x-3)");

// Far more than the header takes: the keys beyond its room are refused.
QString overlongFunction()
{
    QStringList terms;
    for (int i = 0; i < 12; ++i)
        terms << kLongFunction;
    return terms.join(QLatin1Char('+'));
}

void addLongFunctionStates()
{
    QTest::newRow("data table, a long function typed over its header") << calculatorIn([](ScientificCalculatorWindow& w) {
        programFunction(w, kLongFunction);
        typeRows(w, {QStringLiteral("2"), QStringLiteral("-3,5"), QStringLiteral("10")});
    });
    QTest::newRow("data table, the longest function its header takes") << calculatorIn([](ScientificCalculatorWindow& w) {
        programFunction(w, overlongFunction());
        typeRows(w, {QStringLiteral("2")});
    });
    QTest::newRow("graph window, a long function typed in the table") << graphedTable([](ScientificCalculatorWindow& w) {
        programFunction(w, kLongFunction);
        typeRows(w, {QStringLiteral("-9"), QStringLiteral("4"), QStringLiteral("9")});
    });
    QTest::newRow("graph window, the longest function the table takes") << graphedTable([](ScientificCalculatorWindow& w) {
        programFunction(w, overlongFunction());
        typeRows(w, {QStringLiteral("-9"), QStringLiteral("4"), QStringLiteral("9")});
    });
    QTest::newRow("plotter, a long function typed in the display") << plotted(50, 24, kLongFunction);
    for (int units : {10, 50, 1000})
        QTest::newRow(qPrintable(QStringLiteral("plotter, a function of 134 characters over %1 units").arg(units)))
            << plotted(units, 24, kTwoLineFunction);
    QTest::newRow("plotter, the longest equation of the menu")
        << plottedCurve(19, {QStringLiteral("12,3456"), QStringLiteral("78,9012"), QStringLiteral("3"),
                             QStringLiteral("2"), QStringLiteral("0,123456"), QStringLiteral("9,87654"),
                             QStringLiteral("45,6789"), QStringLiteral("12,3456"), QStringLiteral("2"),
                             QStringLiteral("3"), QStringLiteral("0,654321"), QStringLiteral("7,65432")});
    QTest::newRow("plotter, an ellipse") << plottedCurve(4, {QStringLiteral("1"), QStringLiteral("2"),
                                                             QStringLiteral("3,5"), QStringLiteral("2")});
}

// ---- The calculator's counts and tape at their extremes ----

// The calculator's findings, with its tape's newest line as one more text
// that must show whole: it may not end under the list's bottom edge.
Findings lookAtCalculator(ScientificCalculatorWindow& w)
{
    Findings found = look(w);
    if (w.lstData->count() == 0)
        return found;
    QListWidgetItem* newest = w.lstData->item(w.lstData->count() - 1);
    const QRect line = w.lstData->visualItemRect(newest);
    const QRect viewport = w.lstData->viewport()->rect();
    if (!viewport.contains(line)) {
        ClippedText cut;
        cut.window = w.objectName();
        cut.control = w.lstData->objectName();
        cut.text = newest->text();
        cut.fault = ClippedText::Fault::TooTall;
        cut.by = cut.control;
        cut.needed = line.size();
        cut.available = line.intersected(viewport).size();
        found.clipped << cut;
    }
    return found;
}

// The statistics sub-mode holding `values` values: typed and added with
// "&Data" up to 100, else the data table's series 1 .. values copied in.
// `key` is pressed last, its result on the display.
Scene calculatorWithValues(int values, QPushButton* ScientificCalculatorWindow::*key)
{
    return [=]() {
        shownMainWindow();
        ScientificCalculatorWindow& w = ScientificCalculatorWindow::instance();
        w.Show();
        if (values > 100) {
            programFunction(w, QStringLiteral("x"));
            generateSeries(w, QStringLiteral("1"), QString::number(values), QStringLiteral("1"));
        }
        QTest::mouseClick(w.cmdStat, Qt::LeftButton);
        if (values > 100) {
            QTest::mouseClick(w.cmdAddToStat, Qt::LeftButton);
        } else {
            for (int i = 1; i <= values; ++i) {
                QTest::keyClicks(w.ReadOut, QString::number(i));
                QTest::mouseClick(w.cmdData, Qt::LeftButton);
            }
        }
        if (w.lstData->count() != values)
            QTest::qFail(qPrintable(QStringLiteral("%1 values in the list, not %2").arg(w.lstData->count()).arg(values)),
                         __FILE__, __LINE__);
        QTest::mouseClick(w.*key, Qt::LeftButton);
        return lookAtCalculator(w);
    };
}

// The tape after calculations longer than the list, the last one failing.
Scene calculatorTapeAfterAnOverflow()
{
    return [=]() {
        shownMainWindow();
        ScientificCalculatorWindow& w = ScientificCalculatorWindow::instance();
        w.Show();
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation, QString());
        // The keys clicked: digits, then "+" 1, "x" 2, "=" 4 and "^" 7.
        for (const QChar c : QStringLiteral("1+1=2+1=3+1=4+1=10^300x10^300=")) {
            const int op = QStringLiteral(" +x =  ^").indexOf(c);
            QTest::mouseClick(c.isDigit() ? w.Number[c.digitValue()] : w.Operator[op], Qt::LeftButton);
        }
        if (!boxes.allShown() || !w.lstData->item(w.lstData->count() - 1)->text().startsWith(QLatin1String("ERREUR!")))
            QTest::qFail("the overflow did not fail on the tape", __FILE__, __LINE__);
        return lookAtCalculator(w);
    };
}

// The series generator counting the values of a range far beyond its limit:
// the count of ten digits shows whole beside its boxes.
Scene seriesGeneratorCountingALongRange()
{
    return [=]() {
        shownMainWindow();
        ScientificCalculatorWindow& w = ScientificCalculatorWindow::instance();
        w.Show();
        w.mnuProgramFunction->trigger();
        w.txtCellEdit->selectAll();
        QTest::keyClicks(w.txtCellEdit, QStringLiteral("x"));
        QTest::keyClick(w.txtCellEdit, Qt::Key_Return);
        Findings found;
        ModalScript script([&](FormBase& dialog) {
            auto& g = static_cast<SeriesGeneratorWindow&>(dialog);
            QTest::keyClicks(g.txtVal[0], QStringLiteral("-1000000000"));
            QTest::keyClicks(g.txtVal[1], QStringLiteral("1000000000"));
            QTest::keyClicks(g.txtVal[2], QStringLiteral("1"));
            if (g.lblCountVal->text() != QLatin1String("2000000000 valeurs"))
                QTest::qFail(qPrintable(g.lblCountVal->text()), __FILE__, __LINE__);
            found = look(g);
            g.Unload();
        });
        QTest::mouseClick(w.cmdGenerateSeries, Qt::LeftButton);
        return found;
    };
}

// The display after "Coller" of a number as the program writes it, its
// groups of digits apart: the digits go in as their keys would type them.
Scene calculatorDisplayAfterAPaste(const QString& pasted, const QString& shown)
{
    return [=]() {
        shownMainWindow();
        ScientificCalculatorWindow& w = ScientificCalculatorWindow::instance();
        w.Show();
        QApplication::clipboard()->setText(pasted);
        w.mnuEdit[2]->trigger();
        if (w.ReadOut->text() != shown)
            QTest::qFail(qPrintable(w.ReadOut->text()), __FILE__, __LINE__);
        return lookAtCalculator(w);
    };
}

// The rows of these states, in the sweep's table.
QList<QPair<QString, Scene>> calculatorCountAndTapeStates()
{
    return {
        {QStringLiteral("calculator, statistics, 100 values, their sum"),
         calculatorWithValues(100, &ScientificCalculatorWindow::cmdSum)},
        {QStringLiteral("calculator, statistics, 10 000 values, their sum of cubes"),
         calculatorWithValues(10000, &ScientificCalculatorWindow::cmdSumCub)},
        {QStringLiteral("calculator, statistics, 10 000 values, their deviation"),
         calculatorWithValues(10000, &ScientificCalculatorWindow::cmdEcart)},
        {QStringLiteral("calculator, tape after an overflow"), calculatorTapeAfterAnOverflow()},
        {QStringLiteral("series generator, a count of ten digits"), seriesGeneratorCountingALongRange()},
        {QStringLiteral("calculator, display after pasting fifteen digits in groups"),
         calculatorDisplayAfterAPaste(QStringLiteral("-123\u00A0456\u00A0789\u00A0012,345"),
                                      QStringLiteral("-123456789012,345"))},
        {QStringLiteral("calculator, display after pasting an exponent form"),
         calculatorDisplayAfterAPaste(QStringLiteral("-1,23456789012345E-300"), QStringLiteral("-1,23456789012345E-300"))},
    };
}

} // namespace

class tst_ClippedTextCalculator : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        freshProgram();
        SharedState::TypeUtilisateur = QStringLiteral("PROF");
        SharedState::Son = QStringLiteral("OFF");
    }
    void cleanup() { FormBase::unloadAll(); }

    void everyTextShowsWhole_data();
    void everyTextShowsWhole() { checkEveryTextShowsWhole(); }
    void everyTextStandsOutFromItsGround_data() { everyTextShowsWhole_data(); }
    void everyTextStandsOutFromItsGround() { checkEveryTextStandsOutFromItsGround(); }
};

void tst_ClippedTextCalculator::everyTextShowsWhole_data()
{
    QTest::addColumn<Scene>("scene");

    // The scientific calculator.
    QTest::newRow("calculator, standard") << calculatorIn([](ScientificCalculatorWindow& w) { w.mnuStandard->trigger(); });
    QTest::newRow("calculator, scientific") << calculatorIn([](ScientificCalculatorWindow& w) { w.mnuScientifique->trigger(); });
    QTest::newRow("calculator, capitals") << calculatorIn([](ScientificCalculatorWindow& w) { w.mnuOptionsApparance[0]->trigger(); });
    QTest::newRow("calculator, small letters") << calculatorIn([](ScientificCalculatorWindow& w) { w.mnuOptionsApparance[1]->trigger(); });
    QTest::newRow("calculator, statistics") << calculatorIn([](ScientificCalculatorWindow& w) { w.cmdStat->click(); });
    QTest::newRow("calculator, data table") << calculatorIn([](ScientificCalculatorWindow& w) { w.cmdData->click(); });
    // The template ends with a blank: the tape lays it out by the room it is painted into.
    QTest::newRow("calculator, tape with the first trigonometric template")
        << calculatorIn([](ScientificCalculatorWindow& w) { w.mnuShape[14]->trigger(); });
    QTest::newRow("calculator, graph shown") << calculatorIn([](ScientificCalculatorWindow& w) { w.mnuShowHideGraph->trigger(); });
    for (const auto& [name, scene] : calculatorCountAndTapeStates())
        QTest::newRow(qPrintable(name)) << scene;
    QTest::newRow("graph window") << Scene([] {
        shownMainWindow();
        GraphWindow& w = GraphWindow::instance();
        w.Show();
        return look(w);
    });
    QTest::newRow("graph options") << opening([] {
        GraphWindow& w = GraphWindow::instance();
        w.Show();
        w.cmdOptions->click();
    }, QStringLiteral("GraphOptions"));
    QTest::newRow("series generator") << opening([] {
        ScientificCalculatorWindow& w = ScientificCalculatorWindow::instance();
        w.Show();
        w.cmdProgramFunction->click();
        w.txtCellEdit->clear();
        QTest::keyClicks(w.txtCellEdit, QStringLiteral("2*x+1"));
        QTest::keyClick(w.txtCellEdit, Qt::Key_Return);
        w.cmdGenerateSeries->click();
    }, QStringLiteral("frmGraphSettings"));

    addPaintedScaleStates();
    addLongFunctionStates();
}

CALVORIN_TEST_MAIN(tst_ClippedTextCalculator)
#include "tst_clipped_text_calculator.moc"
