// Every window of the program in the states a user meets, looked at for
// texts the user reads only in part: a label, button, box, list or caption
// whose text does not fit, is cut by its frame or lies under another control;
// and for texts too close to their background in colour to be read well.
#include "support/calculator_input.h"
#include "support/clipped_text.h"
#include "support/harness.h"
#include "support/text_contrast.h"

#include "core/shared_state.h"
#include "platform/registry.h"
#include "editor/editor_window.h"
#include "editor/editor_text_box.h"
#include "editor/scratch_pad.h"
#include "exercises_tests/advanced_test_window.h"
#include "exercises_tests/exercise_runner.h"
#include "exercises_tests/normal_test_window.h"
#include "exercises_tests/teacher_test_window.h"
#include "exercises_tests/test_help_window.h"
#include "exercises_tests/test_preparation_window.h"
#include "learning/demonstrator_page.h"
#include "learning/learning_window.h"
#include "learning/manipulation_page.h"
#include "learning/numeration_page.h"
#include "operation_calculator/expression_pane.h"
#include "operation_calculator/operation_window.h"
#include "scientific_calculator/calculator_window.h"
#include "scientific_calculator/graph_window.h"
#include "scientific_calculator/series_generator_window.h"
#include "curve_plotter/logic/plot_axes.h"
#include "shell/main_window.h"
#include "shell/settings.h"
#include "shell/startup_window.h"
#include "shell/user_choice.h"
#include "tables_rules/decimal_rules_window.h"
#include "tables_rules/rules_window.h"
#include "tables_rules/tables_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <functional>

using namespace calvorin::test;

namespace {

// What the sweep found in a window: texts clipped or covered, and texts
// whose contrast with their background is too low.
struct Findings {
    QList<ClippedText> clipped;
    QList<PoorContrast> poor;
};

// A window put in a state; returns what the sweep found in it.
using Scene = std::function<Findings()>;

// The contrast found in each state of the sweep's table, by row.
QHash<QString, QList<PoorContrast>>& measuredContrast()
{
    static QHash<QString, QList<PoorContrast>> measured;
    return measured;
}

// A text the sweep leaves alone: the window, the control, the start of the
// text (empty: any), and why.
struct Exemption {
    const char* row;     // the row it holds in (empty: every row)
    const char* window;
    const char* control; // empty: any control
    const char* text;    // the start of the text
    const char* by;      // the frame or control over it (empty: any)
    const char* reason;
};

// Clipped on purpose.
const Exemption kOnPurpose[] = {
    {"", "Calculator", "ReadOut", "y =x^3-2*x^2+5*x-7+sin(x)*cos(x)+sqr(x*x+1)-abs(x-3)+x^3/1000-12,5*", "",
     "the display scrolls through a function of 134 characters, as a line box does; the graph's title above the "
     "plot shows it whole"},
    {"", "Calculator", "ReadOut", "y=(12,3456x+78,9012)^2Cos^3(3x+2)+(0,123456x+9,87654)^0,654321Sin^7", "",
     "the display scrolls through the longest equation of the menu, as a line box does; the graph's title above "
     "the plot shows it whole"},
    {"", "Feuille4", "Label1(1)", "CALVORIN", "Label1(0)",
     "the title's light shadow: the same word drawn again a little up and left, under the black one"},
    {"rule 6", "Feuille13", "Label14", "Donc: 2", "Label15",
     "the raised exponent stands in the blanks the conclusion leaves for it, between the 2 and the \"=\""},
    {"", "Calculator", "", "", "picGraph",
     "the graph takes the place of the scientific keys while it is shown; they come back with it hidden"},
};


// A name of the list against a control's: "lblExp*" stands for any name
// that starts "lblExp".
bool sameName(const char* listed, const QString& name)
{
    const QString pattern = QString::fromUtf8(listed);
    if (pattern.isEmpty())
        return true;
    if (pattern.endsWith(QLatin1Char('*')))
        return name.startsWith(pattern.chopped(1));
    return name == pattern;
}

bool matches(const Exemption& e, const QString& row, const ClippedText& found)
{
    return (!*e.row || row == QString::fromUtf8(e.row)) && found.window == QLatin1String(e.window)
        && sameName(e.control, found.control) && found.text.startsWith(QString::fromUtf8(e.text))
        && sameName(e.by, found.by);
}

// A registered user with a long name, as a school gives it.
void storeUser()
{
    SaveRegValue(HKEY_LOCAL_MACHINE, SettingKey, QStringLiteral("DefUserName"), REG_SZ,
                 QStringLiteral("Marie-Thérèse Delacroix-Beaumont"));
    SaveRegValue(HKEY_LOCAL_MACHINE, SettingKey, QStringLiteral("DefCompanyName"), REG_SZ,
                 QStringLiteral("École élémentaire Jean-Jaurès de Montreuil"));
}

MainWindow& shownMainWindow()
{
    LoadSettings();
    MainWindow& main = MainWindow::instance();
    main.Show();
    QCoreApplication::processEvents();
    return main;
}

// The window's findings once the events queued by its opening have run.
Findings look(QWidget& window)
{
    QCoreApplication::processEvents();
    return {findClippedText(&window), findBelowAA(&window)};
}

FormBase* loadedForm(const QString& name)
{
    for (FormBase* f : FormBase::loadedForms())
        if (f->objectName() == name)
            return f;
    return nullptr;
}

// The window `act` opens once the main window shows: the modal window named
// `window` looked at while it is shown, or the window left loaded.
Scene opening(std::function<void()> act, const QString& window)
{
    return [=]() {
        shownMainWindow();
        Findings found;
        bool seen = false;
        ModalScript script([&](FormBase& f) {
            if (!seen && f.objectName() == window) {
                found = look(f);
                seen = true;
            }
            f.Unload();
        });
        act();
        if (seen)
            return found;
        FormBase* w = loadedForm(window);
        if (!w || !w->Visible()) {
            QTest::qFail(qPrintable(QStringLiteral("%1 did not show").arg(window)), __FILE__, __LINE__);
            return Findings();
        }
        return look(*w);
    };
}

// The window a menu entry of the main window opens.
Scene fromMenu(const QString& entry, const QString& window, std::function<void(FormBase&)> then = {})
{
    return [=]() {
        MainWindow& main = shownMainWindow();
        action(main, entry)->trigger();
        FormBase* w = loadedForm(window);
        if (!w) {
            QTest::qFail(qPrintable(QStringLiteral("%1 did not open %2").arg(entry, window)), __FILE__, __LINE__);
            return Findings();
        }
        if (then)
            then(*w);
        return look(*w);
    };
}

// A modal window a menu entry of the main window opens, looked at while shown.
Scene modalFromMenu(const QString& entry)
{
    return [=]() {
        MainWindow& main = shownMainWindow();
        Findings found;
        ModalScript script([&](FormBase& f) {
            found = look(f);
            f.Unload();
        });
        action(main, entry)->trigger();
        if (script.count() != 1)
            QTest::qFail(qPrintable(QStringLiteral("%1 showed no window").arg(entry)), __FILE__, __LINE__);
        return found;
    };
}

template <class W>
Scene shown(std::function<void(W&)> then = {})
{
    return [=]() {
        shownMainWindow();
        W& w = W::instance();
        w.Show();
        if (then)
            then(w);
        return look(w);
    };
}

void type(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// The demonstrator's operation posed from typed operands and run to its end:
// the texts of its last step, and the colours of every step on the way (a
// remainder row's ground, a digit marked for a moment).
Scene demonstrated(int option, const QString& first, const QString& second, bool toEnd = true)
{
    return [=]() {
        shownMainWindow();
        LearningWindow& w = LearningWindow::instance();
        w.Show();
        w.SSTabLevel->setCurrentIndex(1);
        DemonstratorPage& page = w.demonstrator();
        page.OptGrpOperations[option]->click();
        type(page.PremierNombre, first);
        type(page.DeuxiemeNombre, second);
        page.cmdDemontrer->click();
        QList<PoorContrast> poor;
        QStringList seen;
        auto keep = [&](const QList<PoorContrast>& found) {
            for (const PoorContrast& f : found) {
                const QString key = f.control + f.ink.name() + f.ground.name();
                if (!seen.contains(key)) {
                    seen << key;
                    poor << f;
                }
            }
        };
        for (int presses = 0; toEnd && page.cmdEtape->isEnabled() && presses < 300; ++presses) {
            QCoreApplication::processEvents();
            keep(findBelowAA(&w));
            page.cmdEtape->click();
        }
        Findings found = look(w);
        keep(found.poor);
        found.poor = poor;
        return found;
    };
}

// The operation calculator after an answer to the operation of button `op`,
// or the viewer it shows beside it.
Scene answered(int op, const QString& first, const QString& second, const QString& answer, bool viewer = false)
{
    return [=]() {
        shownMainWindow();
        OperationWindow& w = OperationWindow::instance();
        w.Show();
        if (viewer)
            w.chkDisplayView->click();
        w.OpButtons[op]->trigger();
        type(w.Texte1, first);
        type(w.Texte2, second);
        type(w.Texte3, answer);
        ScriptedDialogs boxes;
        boxes.expect(-1, QString()).expect(-1, QString());
        QTest::mouseClick(w.Commande1, Qt::LeftButton);
        if (viewer) {
            FormBase* shown = loadedForm(QStringLiteral("Feuille6"));
            if (!shown) {
                QTest::qFail("the viewer did not show", __FILE__, __LINE__);
                return Findings();
            }
            return look(*shown);
        }
        return look(w);
    };
}

// The operation calculator's expression pane after "Évaluer" on an
// expression and an answer typed by the pupil: its message, or its result.
Scene evaluated(const QString& expression, const QString& answer)
{
    return [=]() {
        shownMainWindow();
        OperationWindow& w = OperationWindow::instance();
        w.Show();
        QTest::mouseClick(w.AniPushButton1, Qt::LeftButton);
        ExpressionPane& pane = w.pane();
        type(pane.txtExpression[0], expression);
        type(pane.txtExpression[1], answer);
        QTest::mouseClick(pane.cmdCalculer, Qt::LeftButton);
        return look(w);
    };
}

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

// A function of 134 characters, whose title takes two lines over the plot.
const QString kTwoLineFunction =
    QStringLiteral("x^3-2*x^2+5*x-7+sin(x)*cos(x)+sqr(x*x+1)-abs(x-3)+x^3/1000-12,5*sin(x)+7*cos(x/2)-30"
                   "+x^3-2*x^2+5*x-7+sin(x)*cos(x)+sqr(x*x+1)-abs(x-3)");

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

// The states of the graphs' painted scales and titles: negative, long and
// exponent values, drawn as a pupil gets them (the function and its rows
// typed into the data table, the series generator answered through its
// dialog, the curve and the units chosen in the menus, statistics values
// typed and added).

} // namespace

Q_DECLARE_METATYPE(Scene)

class tst_ClippedTextSweep : public QObject {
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
    void everyTextShowsWhole();
    void helperFindsWhatIsCut_data();
    void helperFindsWhatIsCut();
    void everyTextStandsOutFromItsGround_data() { everyTextShowsWhole_data(); }
    void everyTextStandsOutFromItsGround();
    void contrastRatios_data();
    void contrastRatios();
    void helperFindsPoorContrast_data();
    void helperFindsPoorContrast();

    // The windows a user may maximise, maximised.
    void everyTextShowsWholeMaximised_data();
    void everyTextShowsWholeMaximised() { everyTextShowsWhole(); }
};

// A window of one case: built by `make`, shown, and looked at.
using Layout = std::function<void(QWidget& window)>;
Q_DECLARE_METATYPE(Layout)

void tst_ClippedTextSweep::helperFindsWhatIsCut_data()
{
    QTest::addColumn<Layout>("make");
    QTest::addColumn<QString>("found"); // the control found, "" for none
    QTest::addColumn<int>("fault");
    auto label = [](QWidget& w, const QString& name, const QString& text, const QRect& at) {
        auto* l = new QLabel(text, &w);
        l->setObjectName(name);
        l->setGeometry(at);
        return l;
    };
    const QString wide = QStringLiteral("Quotient de la division");
    const int none = -1;
    QTest::newRow("a label that fits") << Layout([=](QWidget& w) { label(w, "a", wide, {10, 10, 300, 20}); })
                                       << "" << none;
    QTest::newRow("a label too narrow") << Layout([=](QWidget& w) { label(w, "a", wide, {10, 10, 60, 20}); })
                                        << "a" << int(ClippedText::Fault::TooWide);
    QTest::newRow("a label too low for its line")
        << Layout([=](QWidget& w) { label(w, "a", wide, {10, 10, 300, 5}); }) << "a"
        << int(ClippedText::Fault::TooTall);
    QTest::newRow("a hidden label") << Layout([=](QWidget& w) { label(w, "a", wide, {10, 10, 60, 20})->hide(); })
                                    << "" << none;
    QTest::newRow("an empty label used as a frame")
        << Layout([=](QWidget& w) { label(w, "a", QString(), {10, 10, 2, 2})->setFrameStyle(QFrame::Box); }) << ""
        << none;
    QTest::newRow("a wrapped label with room for its lines") << Layout([=](QWidget& w) {
        label(w, "a", wide + QLatin1Char(' ') + wide, {10, 10, 120, 80})->setWordWrap(true);
    }) << "" << none;
    QTest::newRow("a wrapped label one line short") << Layout([=](QWidget& w) {
        label(w, "a", wide + QLatin1Char(' ') + wide, {10, 10, 120, 30})->setWordWrap(true);
    }) << "a" << int(ClippedText::Fault::TooTall);
    QTest::newRow("a rich text too narrow") << Layout([=](QWidget& w) {
        label(w, "a", QStringLiteral("<b>") + wide + QStringLiteral("</b>"), {10, 10, 60, 20});
    }) << "a" << int(ClippedText::Fault::TooWide);
    QTest::newRow("a label beyond its frame") << Layout([=](QWidget& w) {
        auto* frame = new QFrame(&w);
        frame->setObjectName(QStringLiteral("cadre"));
        frame->setGeometry(0, 0, 100, 40);
        label(*frame, "a", wide, {10, 10, 300, 20});
    }) << "a" << int(ClippedText::Fault::CutByFrame);
    QTest::newRow("a label under a box laid over it") << Layout([=](QWidget& w) {
        label(w, "a", wide, {10, 10, 300, 20});
        (new QLineEdit(&w))->setGeometry(60, 5, 50, 30);
    }) << "a" << int(ClippedText::Fault::Covered);
    QTest::newRow("a label laid over a box") << Layout([=](QWidget& w) {
        (new QLineEdit(&w))->setGeometry(200, 5, 50, 30);
        label(w, "a", QStringLiteral("Court"), {10, 10, 300, 20});
    }) << "" << none;
    QTest::newRow("a button too narrow") << Layout([=](QWidget& w) {
        auto* b = new QPushButton(QStringLiteral("Commencer une session"), &w);
        b->setObjectName(QStringLiteral("b"));
        b->setGeometry(10, 10, 80, 25);
    }) << "b" << int(ClippedText::Fault::TooWide);
    QTest::newRow("a check box too narrow") << Layout([=](QWidget& w) {
        auto* c = new QCheckBox(QStringLiteral("Nombres positifs seulement"), &w);
        c->setObjectName(QStringLiteral("c"));
        c->setGeometry(10, 10, 100, 25);
    }) << "c" << int(ClippedText::Fault::TooWide);
    QTest::newRow("a combo item wider than the field") << Layout([=](QWidget& w) {
        auto* c = new QComboBox(&w);
        c->setObjectName(QStringLiteral("c"));
        c->addItems({QStringLiteral("Zoom"), QStringLiteral("Position du curseur")});
        c->setGeometry(10, 10, 90, 25);
    }) << "c" << int(ClippedText::Fault::TooWide);
    QTest::newRow("a line box given a long text") << Layout([=](QWidget& w) {
        auto* e = new QLineEdit(QStringLiteral("99999980000001"), &w);
        e->setObjectName(QStringLiteral("e"));
        e->setGeometry(10, 10, 40, 25);
    }) << "e" << int(ClippedText::Fault::TooWide);
    QTest::newRow("a list that scrolls sideways") << Layout([=](QWidget& w) {
        auto* l = new QListWidget(&w);
        l->addItem(wide + wide);
        l->setGeometry(10, 10, 60, 80);
    }) << "" << none;
    QTest::newRow("a list that cannot scroll sideways") << Layout([=](QWidget& w) {
        auto* l = new QListWidget(&w);
        l->setObjectName(QStringLiteral("l"));
        l->addItem(wide + wide);
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        l->setGeometry(10, 10, 60, 80);
    }) << "l" << int(ClippedText::Fault::TooWide);
    // A grid's header: each section's text against its section.
    auto grid = [](QWidget& w, const QString& heading, int columnWidth) {
        auto* t = new QTableWidget(1, 2, &w);
        t->horizontalHeader()->setObjectName(QStringLiteral("h"));
        t->setHorizontalHeaderItem(0, new QTableWidgetItem(QStringLiteral("x")));
        t->setHorizontalHeaderItem(1, new QTableWidgetItem(heading));
        t->setColumnWidth(0, 40);
        t->setColumnWidth(1, columnWidth);
        t->setGeometry(10, 10, 300, 100);
        return t;
    };
    // A line the size hints pass but the view paints shortened ("Quotient d…"):
    // what is painted is what the user reads.
    QTest::newRow("a grid cell painted shortened, its size hint small") << Layout([=](QWidget& w) {
        auto* t = new QTableWidget(1, 1, &w);
        t->setObjectName(QStringLiteral("t"));
        auto* item = new QTableWidgetItem(wide);
        item->setSizeHint(QSize(30, 20));
        t->setItem(0, 0, item);
        t->setColumnWidth(0, 60);
        t->setGeometry(10, 10, 300, 100);
    }) << "t" << int(ClippedText::Fault::Elided);
    QTest::newRow("a grid cell wide enough for its line") << Layout([=](QWidget& w) {
        auto* t = new QTableWidget(1, 1, &w);
        t->setItem(0, 0, new QTableWidgetItem(wide));
        t->setColumnWidth(0, 250);
        t->setGeometry(10, 10, 300, 100);
    }) << "" << none;
    QTest::newRow("a grid header that fits") << Layout([=](QWidget& w) { grid(w, wide, 200); }) << "" << none;
    QTest::newRow("a grid header too narrow for its text") << Layout([=](QWidget& w) { grid(w, wide, 60); })
                                                           << "h" << int(ClippedText::Fault::TooWide);
    QTest::newRow("a grid header as tall as its lines")
        << Layout([=](QWidget& w) { grid(w, QStringLiteral("Quotient\nde la division"), 150); }) << "" << none;
    QTest::newRow("a grid header too low for its lines") << Layout([=](QWidget& w) {
        // The header sized for one line of the two.
        grid(w, QStringLiteral("Quotient\nde la division"), 150)->horizontalHeaderItem(1)->setData(Qt::SizeHintRole,
                                                                                                   QSize(150, 18));
    }) << "h" << int(ClippedText::Fault::TooTall);
}

void tst_ClippedTextSweep::helperFindsWhatIsCut()
{
    QFETCH(Layout, make);
    QFETCH(QString, found);
    QFETCH(int, fault);
    QWidget window;
    window.setObjectName(QStringLiteral("essai"));
    window.resize(400, 120);
    make(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QList<ClippedText> findings = findClippedText(&window);
    if (found.isEmpty()) {
        QVERIFY2(findings.isEmpty(), qPrintable(describe(findings)));
        return;
    }
    QCOMPARE(findings.size(), 1);
    QCOMPARE(findings[0].window, QStringLiteral("essai"));
    QCOMPARE(findings[0].control, found);
    QCOMPARE(int(findings[0].fault), fault);
}

void tst_ClippedTextSweep::everyTextShowsWhole_data()
{
    QTest::addColumn<Scene>("scene");

    // The main window and its own windows.
    QTest::newRow("main window, teacher") << Scene([] { return look(shownMainWindow()); });
    QTest::newRow("main window, pupil") << Scene([] {
        SharedState::TypeUtilisateur = QStringLiteral("ELEVE");
        return look(shownMainWindow());
    });
    QTest::newRow("start-up") << Scene([] {
        storeUser();
        return shown<StartupWindow>()();
    });
    QTest::newRow("about") << Scene([] {
        storeUser();
        shownMainWindow();
        Findings found;
        ModalScript script([&](FormBase& f) {
            found = look(f);
            f.Unload();
        });
        StartupWindow::ShowAbout();
        return found;
    });
    QTest::newRow("user choice") << shown<UserChoiceWindow>();
    QTest::newRow("user choice, institution") << shown<UserChoiceWindow>([](UserChoiceWindow& w) {
        w.optUtilisateur[1]->click();
    });
    QTest::newRow("user choice, institution, pupil") << shown<UserChoiceWindow>([](UserChoiceWindow& w) {
        w.optUtilisateur[1]->click();
        w.OptProfEleve[1]->click();
    });
    QTest::newRow("options") << modalFromMenu(QStringLiteral("mnuItemOptions"));
    QTest::newRow("create a password") << modalFromMenu(QStringLiteral("mnuItemMotDePasse(0)"));
    QTest::newRow("change a password") << modalFromMenu(QStringLiteral("mnuItemMotDePasse(1)"));
    QTest::newRow("toolbar customise") << modalFromMenu(QStringLiteral("mnuViewPersonalize"));

    // The operation calculator.
    QTest::newRow("operation calculator") << fromMenu(QStringLiteral("mnuFenetreCalculateur"), QStringLiteral("Feuille1"));
    const char* ops[] = {"", "addition", "subtraction", "multiplication", "division", "whole division", "modulo",
                         "power", "concatenation"};
    const char* firsts[] = {"", "9999999", "9999999", "9999999", "9999999", "9999999", "9999999", "99", "9999999"};
    const char* seconds[] = {"", "9999999", "1", "9999999", "7", "7", "7", "6", "9999999"};
    for (int op = 1; op <= 8; ++op)
        QTest::newRow(qPrintable(QStringLiteral("operation calculator, %1 answered").arg(QLatin1String(ops[op]))))
            << answered(op, QLatin1String(firsts[op]), QLatin1String(seconds[op]), QStringLiteral("1"));
    // The expression pane with each message it can show, and with a result.
    const char* paneStates[][3] = {
        {"no expression", "", "1"},
        {"no answer", "2+3", ""},
        {"comma left over", "1,5+1", "2,5"},
        {"long number left over", "2 3.14159265358979323846", "5"},
        {"operand missing", "+2", "2"},
        {"operand missing at the end", "1/", "1"},
        {"closing parenthesis missing", "(2+3", "5"},
        {"name without parenthesis", "x + 1", "1"},
        {"logarithm of a negative", "Log(-1)", "1"},
        {"undefined function", "racinecarre(16)", "4"},
        {"result", "(14-3^3+3*13)*(1+2*(12-2^5)+20)", "1"},
    };
    for (const auto& state : paneStates)
        QTest::newRow(qPrintable(QStringLiteral("expression pane, %1").arg(QLatin1String(state[0]))))
            << evaluated(QString::fromUtf8(state[1]), QString::fromUtf8(state[2]));
    QTest::newRow("viewer") << fromMenu(QStringLiteral("mnuItemVisualisateur"), QStringLiteral("Feuille6"));
    for (int op = 1; op <= 8; ++op)
        QTest::newRow(qPrintable(QStringLiteral("viewer, %1 answered").arg(QLatin1String(ops[op]))))
            << answered(op, QLatin1String(firsts[op]), QLatin1String(seconds[op]), QStringLiteral("1"), true);

    // The editor and its dialogs.
    QTest::newRow("editor") << fromMenu(QStringLiteral("mnuFenetreEditeur"), QStringLiteral("Feuille2"));
    QTest::newRow("scratch pad") << fromMenu(QStringLiteral("mnuBrouillon"), QStringLiteral("Feuille15"));
    QTest::newRow("scratch pad options") << opening([] {
        action(MainWindow::instance(), QStringLiteral("mnuBrouillon"))->trigger();
        ScratchPadWindow::instance().cmdOptions->click();
    }, QStringLiteral("Feuille16"));
    const char* editorDialogs[][2] = {{"mnuItemRechercher", "frmFind"},       {"mnuItemRemplacer", "Feuille5"},
                                      {"mnuItemGoToLine", "frmGoToLine"},     {"mnuItemChoisirUnePolice", "Feuille3"},
                                      {"mnuItemImprimer", "Feuille8"}};
    for (const auto& dialog : editorDialogs) {
        const QString entry = QLatin1String(dialog[0]);
        QTest::newRow(qPrintable(QStringLiteral("editor, %1").arg(entry))) << opening([entry] {
            action(MainWindow::instance(), QStringLiteral("mnuFenetreEditeur"))->trigger();
            EditorWindow& editor = EditorWindow::instance();
            action(editor, QStringLiteral("mnuItemNouveau"))->trigger();
            QTest::keyClicks(editor.TxtFichier, QStringLiteral("Une ligne du document"));
            action(editor, entry)->trigger();
        }, QLatin1String(dialog[1]));
    }
    QTest::newRow("work session") << opening([] {
        action(MainWindow::instance(), QStringLiteral("mnuFenetreCalculateur"))->trigger();
        OperationWindow::instance().cmdSession->click();
    }, QStringLiteral("Feuille12"));
    QTest::newRow("help viewer") << opening([] { action(MainWindow::instance(), QStringLiteral("mnuAide"))->trigger(); },
                                            QStringLiteral("frmAide"));

    // The learning window.
    QTest::newRow("learning, numeration") << shown<LearningWindow>([](LearningWindow& w) { w.SSTabLevel->setCurrentIndex(0); });
    // Each activity of the numeration, its banner over the page.
    for (int level = 0; level < 6; ++level)
        QTest::newRow(qPrintable(QStringLiteral("learning, numeration, activity %1 chosen").arg(level)))
            << shown<LearningWindow>([level](LearningWindow& w) {
                   w.SSTabLevel->setCurrentIndex(0);
                   QTest::mouseClick(w.numeration().opLevel[size_t(level)], Qt::LeftButton);
               });
    QTest::newRow("learning, demonstrator") << shown<LearningWindow>([](LearningWindow& w) { w.SSTabLevel->setCurrentIndex(1); });
    QTest::newRow("learning, manipulation") << shown<LearningWindow>([](LearningWindow& w) { w.SSTabLevel->setCurrentIndex(2); });
    for (int k = 0; k < 5; ++k)
        QTest::newRow(qPrintable(QStringLiteral("learning, manipulation, activity %1 asked and answered").arg(k)))
            << shown<LearningWindow>([k](LearningWindow& w) {
                   w.SSTabLevel->setCurrentIndex(2);
                   ManipulationPage& page = w.manipulation();
                   QTest::mouseClick(page.optTrainining[size_t(k)], Qt::LeftButton);
                   page.cmdAskQuestion->click();
                   page.cmdValidateResponse->click();
               });
    QTest::newRow("demonstrated addition") << demonstrated(0, QStringLiteral("999999"), QStringLiteral("999999"));
    QTest::newRow("demonstrated subtraction") << demonstrated(1, QStringLiteral("52"), QStringLiteral("17"));
    QTest::newRow("demonstrated multiplication") << demonstrated(2, QStringLiteral("608"), QStringLiteral("257"));
    QTest::newRow("demonstrated division") << demonstrated(3, QStringLiteral("9876"), QStringLiteral("7"));
    QTest::newRow("demonstrated division 61206 ÷ 3") << demonstrated(3, QStringLiteral("61206"), QStringLiteral("3"));
    // the comma is refused at its key: 125 ÷ 3 is posed
    QTest::newRow("demonstrated division typed 12,5 ÷ 3") << demonstrated(3, QStringLiteral("12,5"), QStringLiteral("3"));
    QTest::newRow("demonstrated whole division") << demonstrated(4, QStringLiteral("9876"), QStringLiteral("7"));
    QTest::newRow("demonstrated modulo") << demonstrated(5, QStringLiteral("9876"), QStringLiteral("7"));
    QTest::newRow("demonstrated power 99 ^ 6") << demonstrated(6, QStringLiteral("99"), QStringLiteral("6"));
    QTest::newRow("demonstrated power 98 ^ 5") << demonstrated(6, QStringLiteral("98"), QStringLiteral("5"));
    QTest::newRow("demonstrated power 47 ^ 3") << demonstrated(6, QStringLiteral("47"), QStringLiteral("3"));
    QTest::newRow("demonstrated concatenation") << demonstrated(7, QStringLiteral("1234"), QStringLiteral("5678"));

    // Tables and rules.
    const char* tables[] = {"mnuItemAddition", "mnuItemSoustraction", "mnuItemMultiplication", "mnuItemDivisionPar2",
                            "mnuItemDivisionPar3", "mnuItemDivisionPar5", "mnuItemDivisionPar7",
                            "mnuItemDivisionPar10", "mnuItemDivisionPar11"};
    for (const char* entry : tables)
        QTest::newRow(qPrintable(QStringLiteral("table %1").arg(QLatin1String(entry))))
            << fromMenu(QLatin1String(entry), QStringLiteral("Feuille11"));
    for (int k = 0; k < 8; ++k)
        QTest::newRow(qPrintable(QStringLiteral("rule %1").arg(k)))
            << fromMenu(QStringLiteral("mnuRegle(%1)").arg(k), QStringLiteral("Feuille13"));
    for (int t = 0; t < 9; ++t)
        QTest::newRow(qPrintable(QStringLiteral("rules plus, tab %1").arg(t)))
            << fromMenu(QStringLiteral("mnuReglePlus"), QStringLiteral("Feuille24"), [t](FormBase& w) {
                   static_cast<DecimalRulesWindow&>(w).SSTab1->setCurrentIndex(t);
               });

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

    // Tests and sheets.
    QTest::newRow("exercises") << fromMenu(QStringLiteral("mnuItemExerciceur"), QStringLiteral("Feuille9"));
    QTest::newRow("normal test") << fromMenu(QStringLiteral("mnuItemTestNormal"), QStringLiteral("Feuille19"));
    QTest::newRow("advanced test") << fromMenu(QStringLiteral("mnuItemTestAvance"), QStringLiteral("Feuille21"));
    QTest::newRow("test help") << opening([] {
        action(MainWindow::instance(), QStringLiteral("mnuItemTestNormal"))->trigger();
        NormalTestWindow::instance().cmdAide->click();
    }, QStringLiteral("Feuille20"));
    QTest::newRow("teacher's test") << fromMenu(QStringLiteral("mnuTestProf"), QStringLiteral("frmTestProf"));
    QTest::newRow("test preparation") << fromMenu(QStringLiteral("mnuItemExamenPrepTest"), QStringLiteral("frmTestPrep"));

    addPaintedScaleStates();
    addLongFunctionStates();
}

void tst_ClippedTextSweep::everyTextShowsWhole()
{
    QFETCH(Scene, scene);
    const QString row = QString::fromUtf8(QTest::currentDataTag());
    ScriptedDialogs boxes;
    for (int i = 0; i < 4; ++i)
        boxes.expect(-1, QString()); // a window may tell of an empty folder or a missing sheet
    // The texts the program paints itself are looked at too: one cut by its
    // box is a fault like a label's.
    PaintedTextWatch painted;
    Findings scened = scene();
    // The contrast pass asks about the same states: what this look measured
    // of them is kept for it rather than built and painted a second time.
    if (QTest::currentTestFunction() == QByteArrayView("everyTextShowsWhole") && !QTest::currentTestFailed())
        measuredContrast().insert(row, scened.poor);
    QList<ClippedText> found = scened.clipped;
    found += painted.clipped();
    // A painted text over another one, or a title over its plot, is read no
    // better than a cut one.
    found += painted.overlapping();
    QList<ClippedText> faults;
    for (const ClippedText& f : found) {
        bool exempt = false;
        for (const Exemption& e : kOnPurpose)
            exempt = exempt || matches(e, row, f);
        if (!exempt)
            faults << f;
    }
    for (const ClippedText& f : std::as_const(faults))
        qInfo().noquote() << f.toString();
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 texts clipped or covered (listed above)").arg(faults.size())));
}

void tst_ClippedTextSweep::everyTextStandsOutFromItsGround()
{
    QFETCH(Scene, scene);
    ScriptedDialogs boxes;
    for (int i = 0; i < 4; ++i)
        boxes.expect(-1, QString()); // a window may tell of an empty folder or a missing sheet
    // Measured by the clipped-text pass over the same row when it ran first
    // in this run (a fresh program each row, so the same state); else here.
    const QString row = QString::fromUtf8(QTest::currentDataTag());
    const auto measured = measuredContrast().constFind(row);
    const QList<PoorContrast> poor = measured != measuredContrast().cend() ? *measured : scene().poor;
    for (const PoorContrast& f : poor)
        qInfo().noquote() << f.toString();
    QVERIFY2(poor.isEmpty(), qPrintable(QStringLiteral("%1 texts below the contrast their size asks (listed above)").arg(poor.size())));
}

void tst_ClippedTextSweep::contrastRatios_data()
{
    QTest::addColumn<QColor>("ink");
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("white on white") << QColor(Qt::white) << QColor(Qt::white) << 1.0;
    QTest::newRow("black on dark blue") << QColor(Qt::black) << QColor(0, 0, 200) << 1.83;
    QTest::newRow("white on orange") << QColor(Qt::white) << QColor(255, 128, 0) << 2.52;
    QTest::newRow("white on green") << QColor(Qt::white) << QColor(0, 192, 0) << 2.46;
    QTest::newRow("red on grey") << QColor(255, 0, 0) << QColor(192, 192, 192) << 2.20;
    QTest::newRow("grey on white, either way") << QColor(Qt::white) << QColor(128, 128, 128) << 3.95;
}

void tst_ClippedTextSweep::contrastRatios()
{
    QFETCH(QColor, ink);
    QFETCH(QColor, ground);
    QFETCH(double, ratio);
    QVERIFY2(qAbs(contrastRatio(ink, ground) - ratio) < 0.01, qPrintable(QString::number(contrastRatio(ink, ground))));
    QVERIFY(qAbs(contrastRatio(ground, ink) - ratio) < 0.01);
}

void tst_ClippedTextSweep::helperFindsPoorContrast_data()
{
    QTest::addColumn<Layout>("make");
    QTest::addColumn<QString>("found"); // the control found, "" for none
    QTest::addColumn<QColor>("ink");    // the text colour it measured
    QTest::addColumn<QColor>("ground"); // the background it measured
    // A label painting its own ground, in the palette's colours.
    auto label = [](QWidget& w, const QColor& ink, const QColor& ground, bool bold = true) {
        auto* l = new QLabel(QStringLiteral("12 064"), &w);
        l->setObjectName(QStringLiteral("a"));
        l->setGeometry(10, 10, 200, 40);
        QFont font = l->font();
        font.setPointSize(16);
        font.setBold(bold);
        l->setFont(font);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, ink);
        p.setColor(QPalette::Window, ground);
        l->setPalette(p);
        l->setAutoFillBackground(true);
        return l;
    };
    const QColor none;
    QTest::newRow("black on white") << Layout([=](QWidget& w) { label(w, Qt::black, Qt::white); }) << "" << none
                                    << none;
    QTest::newRow("white on black") << Layout([=](QWidget& w) { label(w, Qt::white, Qt::black); }) << "" << none
                                    << none;
    QTest::newRow("black on dark blue") << Layout([=](QWidget& w) { label(w, Qt::black, QColor(0, 0, 200)); })
                                        << "a" << QColor(Qt::black) << QColor(0, 0, 200);
    QTest::newRow("white on orange") << Layout([=](QWidget& w) { label(w, Qt::white, QColor(255, 128, 0)); })
                                     << "a" << QColor(Qt::white) << QColor(255, 128, 0);
    QTest::newRow("white on orange, thin letters")
        << Layout([=](QWidget& w) { label(w, Qt::white, QColor(255, 128, 0), false); }) << "a" << QColor(Qt::white)
        << QColor(255, 128, 0);
    QTest::newRow("a disabled label") << Layout([=](QWidget& w) {
        label(w, Qt::white, QColor(255, 128, 0))->setEnabled(false);
    }) << "" << none << none;
    QTest::newRow("red on the window's grey, the window painting it") << Layout([=](QWidget& w) {
        QPalette p = w.palette();
        p.setColor(QPalette::Window, QColor(192, 192, 192));
        w.setPalette(p);
        w.setAutoFillBackground(true);
        label(w, QColor(255, 0, 0), QColor(192, 192, 192))->setAutoFillBackground(false);
    }) << "a" << QColor(255, 0, 0) << QColor(192, 192, 192);
    QTest::newRow("white on green, by a style sheet") << Layout([=](QWidget& w) {
        auto* l = new QLabel(QStringLiteral("Pour former le nombre"), &w);
        l->setObjectName(QStringLiteral("b"));
        l->setGeometry(10, 10, 300, 25);
        l->setStyleSheet(QStringLiteral("QLabel { color: white; background: rgb(0, 192, 0); }"));
    }) << "b" << QColor(Qt::white) << QColor(0, 192, 0);
    QTest::newRow("black on dark blue, in a line box") << Layout([=](QWidget& w) {
        auto* e = new QLineEdit(QStringLiteral("4 7"), &w);
        e->setObjectName(QStringLiteral("e"));
        e->setGeometry(10, 10, 120, 30);
        QPalette p = e->palette();
        p.setColor(QPalette::Text, Qt::black);
        p.setColor(QPalette::Base, QColor(0, 0, 200));
        e->setPalette(p);
    }) << "e" << QColor(Qt::black) << QColor(0, 0, 200);
    QTest::newRow("white on orange, in a text area") << Layout([=](QWidget& w) {
        auto* t = new QPlainTextEdit(QStringLiteral("Formez le nombre suivant"), &w);
        t->setObjectName(QStringLiteral("t"));
        t->setGeometry(10, 10, 300, 80);
        QPalette p = t->palette();
        p.setColor(QPalette::Text, Qt::white);
        p.setColor(QPalette::Base, QColor(255, 128, 0));
        t->setPalette(p);
    }) << "t" << QColor(Qt::white) << QColor(255, 128, 0);
    QTest::newRow("black on dark blue, a list's line") << Layout([=](QWidget& w) {
        auto* l = new QListWidget(&w);
        l->setObjectName(QStringLiteral("l"));
        l->addItem(QStringLiteral("12 064"));
        l->setGeometry(10, 10, 200, 80);
        QPalette p = l->palette();
        p.setColor(QPalette::Text, Qt::black);
        p.setColor(QPalette::Base, QColor(0, 0, 200));
        l->setPalette(p);
    }) << "l" << QColor(Qt::black) << QColor(0, 0, 200);
    QTest::newRow("white on orange, a tab's title") << Layout([=](QWidget& w) {
        auto* tabs = new QTabBar(&w);
        tabs->setObjectName(QStringLiteral("o"));
        tabs->addTab(QStringLiteral("Addition"));
        tabs->setGeometry(10, 10, 200, 30);
        tabs->setStyleSheet(QStringLiteral("QTabBar::tab { color: white; background: rgb(255, 128, 0); }"));
    }) << "o" << QColor(Qt::white) << QColor(255, 128, 0);
    QTest::newRow("white on orange, a grid's header") << Layout([=](QWidget& w) {
        auto* t = new QTableWidget(1, 1, &w);
        t->horizontalHeader()->setObjectName(QStringLiteral("h"));
        t->horizontalHeader()->setHighlightSections(false); // the section of the current cell in its own colour
        t->setHorizontalHeaderItem(0, new QTableWidgetItem(QStringLiteral("f(x)")));
        t->setGeometry(10, 10, 300, 100);
        t->horizontalHeader()->setStyleSheet(
            QStringLiteral("QHeaderView::section { color: white; background: rgb(255, 128, 0); }"));
    }) << "h" << QColor(Qt::white) << QColor(); // the style shades the section: its ground is its own
    QTest::newRow("white on orange, a menu's title") << Layout([=](QWidget& w) {
        auto* bar = new QMenuBar(&w);
        bar->setObjectName(QStringLiteral("m"));
        bar->addMenu(QStringLiteral("&Fichier"));
        bar->setGeometry(10, 10, 300, 30);
        bar->setStyleSheet(QStringLiteral("QMenuBar { color: white; background: rgb(255, 128, 0); }"));
    }) << "m" << QColor(Qt::white) << QColor(255, 128, 0);
    QTest::newRow("orange on black, in a text area") << Layout([=](QWidget& w) {
        auto* t = new QPlainTextEdit(QStringLiteral("Formez le nombre suivant"), &w);
        t->setGeometry(10, 10, 300, 80);
        t->setStyleSheet(QStringLiteral("QPlainTextEdit { color: rgb(255, 128, 0); background: black; }"));
    }) << "" << none << none;
}

void tst_ClippedTextSweep::helperFindsPoorContrast()
{
    QFETCH(Layout, make);
    QFETCH(QString, found);
    QFETCH(QColor, ink);
    QFETCH(QColor, ground);
    QWidget window;
    window.setObjectName(QStringLiteral("essai"));
    window.resize(400, 120);
    make(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QList<PoorContrast> findings = findPoorContrast(&window);
    if (found.isEmpty()) {
        QVERIFY2(findings.isEmpty(), qPrintable(describe(findings)));
        return;
    }
    QVERIFY2(findings.size() == 1, qPrintable(describe(findings)));
    QCOMPARE(findings[0].window, QStringLiteral("essai"));
    QCOMPARE(findings[0].control, found);
    QVERIFY(findings[0].ratio < 3);
    if (!ground.isValid())
        return; // a ground the style shades: found, whatever shade it measured
    // the text's colour as painted: its glyphs' strongest pixel, which the
    // anti-aliasing may leave a little off the colour it is drawn in, but
    // that reads as that colour does
    QVERIFY2(qAbs(findings[0].ratio - contrastRatio(ink, ground)) <= 0.2,
             qPrintable(findings[0].toString() + QStringLiteral(" for ") + ink.name()));
    if (ink.hsvHue() >= 0) // a grey has no hue to keep
        QCOMPARE(findings[0].ink.hsvHue(), ink.hsvHue());
    QCOMPARE(findings[0].ground, ground);
}

// ---- Maximised windows -------------------------------------------------
// Every child window that lays its controls out over the room it is given can
// be maximised; those of designed layout cannot (see tst_window_sizes).

namespace {

// The window `open` shows, maximised in the main window's area.
Scene maximised(std::function<FormBase&()> open, std::function<void(FormBase&)> then = {})
{
    return [=]() {
        shownMainWindow();
        FormBase& w = open();
        w.Show();
        if (QMdiSubWindow* frame = w.subWindow())
            frame->showMaximized();
        if (then)
            then(w);
        QCoreApplication::processEvents();
        return look(w);
    };
}

} // namespace

void tst_ClippedTextSweep::everyTextShowsWholeMaximised_data()
{
    QTest::addColumn<Scene>("scene");
    QTest::newRow("editor, maximised") << maximised([]() -> FormBase& { return EditorWindow::instance(); });
    QTest::newRow("editor with text, maximised")
        << maximised([]() -> FormBase& { return EditorWindow::instance(); }, [](FormBase&) {
               EditorWindow& editor = EditorWindow::instance();
               action(editor, QStringLiteral("mnuItemNouveau"))->trigger();
               QTest::keyClicks(editor.TxtFichier, QStringLiteral("Une ligne du document"));
           });
    QTest::newRow("scratch pad, maximised") << maximised([]() -> FormBase& { return ScratchPadWindow::instance(); });
    QTest::newRow("help viewer, maximised") << maximised([]() -> FormBase& {
        action(MainWindow::instance(), QStringLiteral("mnuAide"))->trigger();
        return *loadedForm(QStringLiteral("frmAide"));
    });
    QTest::newRow("teacher's test, maximised")
        << maximised([]() -> FormBase& { return TeacherTestWindow::instance(); });
    QTest::newRow("test preparation, maximised")
        << maximised([]() -> FormBase& { return TestPreparationWindow::instance(); });
    QTest::newRow("graph window, maximised") << maximised([]() -> FormBase& { return GraphWindow::instance(); });
    QTest::newRow("plotter with a function of 134 characters, maximised")
        << maximised([]() -> FormBase& { return ScientificCalculatorWindow::instance(); }, [](FormBase& form) {
               auto& w = static_cast<ScientificCalculatorWindow&>(form);
               w.mnuShape[24]->trigger();
               QTest::keyClicks(w.ReadOut, kTwoLineFunction);
               QTest::keyClick(w.ReadOut, Qt::Key_Return);
               w.finishDrawing();
           });
}

CALVORIN_TEST_MAIN(tst_ClippedTextSweep)
#include "tst_clipped_text_sweep.moc"
