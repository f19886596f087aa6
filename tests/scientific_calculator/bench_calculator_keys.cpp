// The calculator's keys as the user clicks them: an entry's digits, one
// operation and its "=", a chain of 100 operations, and the statistics keys
// over a list of 1 000 values. What a key costs is what a pupil waits for.
#include "support/harness.h"

#include "core/shared_state.h"
#include "scientific_calculator/calculator_window.h"
#include "scientific_calculator/open_calculator.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// The key a caption names, found by its name as the window made it:
// "5" is Number(5), "," TheDecimal, "C" Cancel, "-" Operator(3).
QPushButton* keyOf(ScientificCalculatorWindow& w, const QString& caption)
{
    QString name;
    if (caption.size() == 1 && caption.at(0).isDigit())
        name = QStringLiteral("Number(%1)").arg(caption);
    else if (caption == QLatin1String(","))
        name = QStringLiteral("TheDecimal");
    else if (caption == QLatin1String("C"))
        name = QStringLiteral("Cancel");
    else
        name = QStringLiteral("Operator(%1)").arg(CalculatorEngine::OperatorCaptions().indexOf(caption));
    return w.findChild<QPushButton*>(name);
}

// Clicks the keys named by their captions ("1", ",", "+", "=", ...).
void press(ScientificCalculatorWindow& w, const QString& keys)
{
    for (const QString& k : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QPushButton* b = keyOf(w, k);
        QVERIFY2(b, qPrintable(k));
        QTest::mouseClick(b, Qt::LeftButton);
    }
}

// "1 2 , 3 4" for 12,34.
QString keysOf(const QString& number)
{
    QStringList keys;
    for (const QChar c : number)
        keys << QString(c);
    return keys.join(QLatin1Char(' '));
}

} // namespace

class bench_CalculatorKeys : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        calvorin::test::freshProgram();
        SharedState::SeparateurDecimal = QStringLiteral(",");
        SharedState::NbreChiffresApVirg = 7;
        SharedState::Use_Calculator = true;
    }

    void digitsOfAnEntry()
    {
        ScientificCalculatorWindow& w = openCalculator();
        QBENCHMARK {
            press(w, QStringLiteral("C"));
            press(w, keysOf(QStringLiteral("12345,6789")));
        }
        QCOMPARE(w.ReadOut->text(), QStringLiteral("12345,6789"));
    }

    void oneSubtractionAndItsEquals()
    {
        ScientificCalculatorWindow& w = openCalculator();
        QBENCHMARK {
            press(w, QStringLiteral("1 0 - 9 , 9 ="));
        }
        QVERIFY(!w.ReadOut->text().isEmpty());
    }

    void chainOfAHundredOperations()
    {
        ScientificCalculatorWindow& w = openCalculator();
        // 0,1 then 50 times "+ 0,3" and "- 0,2": 5,1.
        QString keys = QStringLiteral("0 , 1");
        for (int k = 0; k < 50; ++k)
            keys += QStringLiteral(" + 0 , 3 - 0 , 2");
        keys += QStringLiteral(" =");
        QBENCHMARK {
            press(w, keys);
        }
        QVERIFY(!w.ReadOut->text().isEmpty());
    }

    void statisticsOverAThousandValues_data()
    {
        QTest::addColumn<QString>("key");
        for (const char* key : {"cmdSum", "cmdSumSquare", "cmdSumCub", "cmdAvg", "cmdVar", "cmdEcart", "cmdMax",
                                "cmdMIN"})
            QTest::newRow(key) << QString::fromLatin1(key);
    }

    void statisticsOverAThousandValues()
    {
        QFETCH(QString, key);
        ScientificCalculatorWindow& w = openCalculator();
        w.cmdStat->click();
        // 1 000 values of two decimals, 0,01 to 10, put in the list at once
        // as a copy from the data table puts them.
        QStringList values;
        for (int k = 1; k <= 1000; ++k)
            values << QStringLiteral(" %1,%2").arg(k / 100).arg(k % 100, 2, 10, QLatin1Char('0'));
        w.lstData->addItems(values);
        QCOMPARE(w.lstData->count(), 1000);
        QPushButton* b = w.findChild<QPushButton*>(key);
        QVERIFY(b);
        QBENCHMARK {
            QTest::mouseClick(b, Qt::LeftButton);
        }
        QVERIFY(!w.ReadOut->text().isEmpty());
    }
};

CALVORIN_TEST_MAIN(bench_CalculatorKeys)
#include "bench_calculator_keys.moc"
