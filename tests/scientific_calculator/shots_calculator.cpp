// Pictures of the scientific calculator for a look by eye (not a test): the
// statistics switch after a pending "+", counts of 100 and 10 000 values, a
// key typed into the data table with its row scrolled away, long results on
// the tape and in its text copy, and the tape after an overflow. Give the
// folder to write into; with SHOT_SCREEN set it shows the window inside the
// main window on the display and grabs the screen too.
#include "support/harness.h"

#include "core/shared_state.h"
#include "scientific_calculator/calculator_window.h"
#include "scientific_calculator/data_grid.h"
#include "scientific_calculator/series_generator_window.h"
#include "shell/main_window.h"
#include "shell/settings.h"

#include <QApplication>
#include <QDebug>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

#include <cstdlib>

namespace {

// Clicks the calculator's keys given by their captions, one character each:
// digits, "+", "x", "=", "^".
void click(ScientificCalculatorWindow& w, const QString& keys)
{
    for (const QChar c : keys) {
        const int op = QStringLiteral(" +x =  ^").indexOf(c);
        QTest::mouseClick(c.isDigit() ? w.Number[c.digitValue()] : w.Operator[op], Qt::LeftButton);
    }
}

} // namespace

int main(int argc, char** argv)
{
    calvorin::test::prepareEnvironment();
    if (qEnvironmentVariableIsSet("SHOT_SCREEN"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    calvorin::test::installHosts();
    calvorin::test::freshProgram();
    SharedState::SeparateurDecimal = QStringLiteral(",");
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp");
    ScriptedDialogs boxes;
    for (int i = 0; i < 10; ++i)
        boxes.expect(-1, QString());

    SharedState::TypeUtilisateur = QStringLiteral("PROF");
    LoadSettings();
    MainWindow::instance().Show();
    ScientificCalculatorWindow& w = ScientificCalculatorWindow::instance();
    w.Show();
    w.frame()->window()->show();
    w.frame()->window()->activateWindow();
    if (qEnvironmentVariableIsSet("SHOT_SCREEN")) {
        // The window manager gives the program the keyboard, as a user's click would.
        const QString id = QString::number(w.frame()->window()->winId());
        system(qPrintable(QStringLiteral("xdotool windowactivate %1; xdotool windowfocus %1").arg(id)));
        QTest::qWait(800);
    }

    int shot = 0;
    auto save = [&](const QString& name) {
        QTest::qWait(300);
        w.grab().save(QStringLiteral("%1/calc_%2_%3.png").arg(out).arg(++shot).arg(name));
        if (qEnvironmentVariableIsSet("SHOT_SCREEN"))
            system(qPrintable(QStringLiteral("import -window root %1/screen_%2_%3.png").arg(out).arg(shot).arg(name)));
    };

    // "Sci", "C", 3 +, statistics on and off, 5 =.
    w.Toolbar1Buttons[6]->trigger();
    QTest::mouseClick(w.Cancel, Qt::LeftButton);
    click(w, QStringLiteral("3+"));
    QTest::mouseClick(w.cmdStat, Qt::LeftButton);
    QTest::mouseClick(w.cmdStat, Qt::LeftButton);
    click(w, QStringLiteral("5="));
    save(QStringLiteral("statistics_switch"));

    // Long results: the tape and its text copy.
    click(w, QStringLiteral("2+3="));
    click(w, QStringLiteral("123456789012345x9876543210987650="));
    QTest::mouseClick(w.cmdPlusMoins, Qt::LeftButton);
    QTest::mouseClick(w.cmdFonction[19], Qt::LeftButton);
    click(w, QStringLiteral("2^100="));
    save(QStringLiteral("long_results"));

    // The tape after an overflow.
    click(w, QStringLiteral("10^300x10^300="));
    save(QStringLiteral("overflow"));

    // 100 values typed, then the series 1 .. 10 000 copied in.
    QTest::mouseClick(w.cmdStat, Qt::LeftButton);
    for (int i = 1; i <= 100; ++i) {
        QTest::keyClicks(w.ReadOut, QString::number(i));
        QTest::mouseClick(w.cmdData, Qt::LeftButton);
    }
    QTest::mouseClick(w.cmdSum, Qt::LeftButton);
    save(QStringLiteral("100_values"));
    QTest::mouseClick(w.cmdClearAll, Qt::LeftButton);
    w.mnuProgramFunction->trigger();
    w.txtCellEdit->selectAll();
    QTest::keyClicks(w.txtCellEdit, QStringLiteral("x*2"));
    QTest::keyClick(w.txtCellEdit, Qt::Key_Return);
    {
        ModalScript script([&](FormBase& dialog) {
            auto& g = static_cast<SeriesGeneratorWindow&>(dialog);
            QTest::keyClicks(g.txtVal[0], QStringLiteral("1"));
            QTest::keyClicks(g.txtVal[1], QStringLiteral("10000"));
            QTest::keyClicks(g.txtVal[2], QStringLiteral("1"));
            QTest::mouseClick(g.cmdOkCancel[0], Qt::LeftButton);
        });
        QTest::mouseClick(w.cmdGenerateSeries, Qt::LeftButton);
    }
    QTest::mouseClick(w.cmdAddToStat, Qt::LeftButton);
    QTest::mouseClick(w.cmdSumCub, Qt::LeftButton);
    save(QStringLiteral("10000_values"));

    // Row 5 chosen, scrolled out of view, then a 7 typed.
    DataGrid* grid = w.hFlexGrid;
    grid->scrollTo(grid->model()->index(4, 0));
    QTest::qWait(200);
    const QPoint cell = grid->viewport()->mapToGlobal(grid->visualRect(grid->model()->index(4, 0)).center());
    if (qEnvironmentVariableIsSet("SHOT_SCREEN")) {
        // The user's own mouse and keyboard, through the display server.
        system(qPrintable(QStringLiteral("xdotool mousemove %1 %2 click 1").arg(cell.x()).arg(cell.y())));
        QTest::qWait(300);
        // The wheel over the f(x) column, beside the box.
        const QPoint beside = grid->viewport()->mapToGlobal(grid->visualRect(grid->model()->index(4, 1)).center());
        system(qPrintable(QStringLiteral("xdotool mousemove %1 %2 click --repeat 15 --delay 30 5")
                              .arg(beside.x()).arg(beside.y())));
    } else {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(4, 0)).center());
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->value() + 400);
    }
    QTest::qWait(300);
    qInfo() << "keyboard in" << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString())
            << "box shown" << w.txtCellEdit->isVisible();
    save(QStringLiteral("row_scrolled_away"));
    if (qEnvironmentVariableIsSet("SHOT_SCREEN"))
        system("xdotool key 7");
    else
        QTest::keyClick(grid, Qt::Key_7);
    QTest::qWait(300);
    qInfo() << "row 5:" << grid->TextMatrix(5, 0) << grid->TextMatrix(5, 1);
    save(QStringLiteral("key_typed"));

    // A long function typed over the header, then its graph.
    w.ResetDataGrid();
    w.mnuProgramFunction->trigger();
    w.txtCellEdit->selectAll();
    QTest::keyClicks(w.txtCellEdit, QStringLiteral("x^3-2*x^2+5*x-7+sin(x)*cos(x)+sqr(x*x+1)-abs(x-3)"));
    save(QStringLiteral("long_function_typed"));
    QTest::keyClick(w.txtCellEdit, Qt::Key_Return);
    QTest::keyClicks(w.txtCellEdit, QStringLiteral("2"));
    save(QStringLiteral("long_function"));
    QTest::mouseClick(w.cmdGraphData, Qt::LeftButton);
    QTest::qWait(500);
    if (QWidget* graph = QApplication::activeWindow())
        graph->grab().save(QStringLiteral("%1/calc_%2_long_function_graph.png").arg(out).arg(++shot));
    if (qEnvironmentVariableIsSet("SHOT_SCREEN"))
        system(qPrintable(QStringLiteral("import -window root %1/screen_%2_long_function_graph.png").arg(out).arg(shot)));
    return 0;
}
