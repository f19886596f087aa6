// The series generator filling the data table with 16001 values of x^2, each
// row appended and evaluated as the user's would be.
#include "support/harness.h"

#include "core/shared_state.h"
#include "scientific_calculator/calculator_window.h"
#include "scientific_calculator/data_grid.h"

#include <QLineEdit>
#include <QPushButton>

class bench_DataTable : public QObject {
    Q_OBJECT
private slots:
    // Runs before each slot, so the table starts from a fresh program with a comma as decimal
    // separator, which the expected "16000," in the x column depends on.
    void init()
    {
        calvorin::test::freshProgram();
        SharedState::SeparateurDecimal = QStringLiteral(",");
    }

    void generate16001Squares()
    {
        ScriptedDialogs boxes;
        ScientificCalculatorWindow& w = ScientificCalculatorWindow::instance();
        w.Show();
        w.frame()->window()->show();
        // The program-function key opens the header cell for editing; ValidateCell then takes x^2
        // as the function each generated row is evaluated with.
        QTest::mouseClick(w.cmdProgramFunction, Qt::LeftButton);
        w.txtCellEdit->setText(QStringLiteral("x^2"));
        QVERIFY(w.ValidateCell());
        bool generated = false;
        QBENCHMARK {
            generated = w.GenerateSeries(0, 16000, 1);
        }
        QVERIFY(generated);
        // From 0 to 16000 by 1 gives 16001 values, plus the header row: 16002 rows. The last, row
        // 16001, holds x = 16000 and 16000^2 = 256000000.
        QCOMPARE(w.hFlexGrid->Rows(), 16002);
        QCOMPARE(w.hFlexGrid->TextMatrix(16001, 0), QStringLiteral("16000,"));
        QCOMPARE(w.hFlexGrid->TextMatrix(16001, 1), QStringLiteral("256000000"));
    }
};

CALVORIN_TEST_MAIN(bench_DataTable)
#include "bench_data_table.moc"
