// What the sweeps of texts cut, covered or too close to their ground share:
// the findings in a window, a state of a window (a scene) and how a row puts
// a window in it, the texts clipped on purpose, and the checks of a row. Each
// family of windows is its own test: tst_clipped_text_sweep (the main window
// and its own windows, the operation calculator, the editor, the tables and
// the rules, the tests and the sheets, maximised windows, and the helpers'
// own cases), tst_clipped_text_learning (the learning window and the
// demonstrator's operations) and tst_clipped_text_calculator (the scientific
// calculator, its graphs and its plotter). Read once in a batch.
#pragma once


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

// A function of 134 characters, whose title takes two lines over the plot.
const QString kTwoLineFunction =
    QStringLiteral("x^3-2*x^2+5*x-7+sin(x)*cos(x)+sqr(x*x+1)-abs(x-3)+x^3/1000-12,5*sin(x)+7*cos(x/2)-30"
                   "+x^3-2*x^2+5*x-7+sin(x)*cos(x)+sqr(x*x+1)-abs(x-3)");

} // namespace

Q_DECLARE_METATYPE(Scene)

namespace {

// A row of everyTextShowsWhole (and of everyTextShowsWholeMaximised): no
// text of the scene is cut or covered, save those clipped on purpose.
void checkEveryTextShowsWhole()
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

// A row of everyTextStandsOutFromItsGround: every text of the scene
// stands out from its ground as its size asks.
void checkEveryTextStandsOutFromItsGround()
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

} // namespace
