// The built-in exercise sheets and the normal test's calculations read as a
// pupil reads them: decimals with the comma, and every calculation one the
// operation calculator takes and marks (its own check, at its own setting).
#include "support/logic_harness.h"
#include "core/builtin_texts.h"
#include "core/vb.h"
#include "exercises_tests/logic/normal_test_bank.h"
#include "operation_calculator/logic/operation_check.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// The decimals the calculator keeps unless the options say otherwise.
constexpr int kCalculatorDecimals = 7;

struct Calculation {
    QStringList operands;  // as the pupil types them, in order
    QList<int> operations; // between each operand and the next
};

int operationOfSign(const QString& sign)
{
    if (sign == QLatin1String("+"))
        return Addition;
    if (sign == QLatin1String("-"))
        return Subtraction;
    if (sign == QLatin1String("X") || sign == QLatin1String("x"))
        return Multiplication;
    if (sign == QStringLiteral("÷"))
        return Division;
    if (sign == QLatin1String("\\"))
        return IntegerDivision;
    if (sign == QLatin1String("MOD"))
        return Modulo;
    if (sign == QLatin1String("^"))
        return Power;
    return NoOperation;
}

// An operand as written on the sheet, as the pupil types it: a negative
// number's parentheses are the sheet's way of writing, not part of it.
QString typedOperand(const QString& written)
{
    const QString trimmed = written.trimmed();
    if (trimmed.startsWith(QLatin1Char('(')) && trimmed.endsWith(QLatin1Char(')')))
        return trimmed.mid(1, trimmed.size() - 2).trimmed();
    return trimmed;
}

// "1 250 + 875", "(-12,04) X (-8,91)", "-12 - (-20)", "95432+ 857": a binary
// minus stands between blanks, a sign sticks to its number.
Calculation readCalculation(const QString& text)
{
    static const QRegularExpression sign(
        QStringLiteral("\\s*(?:(X|x|÷|\\\\|MOD|\\^|\\+)|(?<=\\s)(-)(?=\\s))\\s*"));
    Calculation c;
    qsizetype from = 0;
    QRegularExpressionMatchIterator it = sign.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedStart() == 0)
            continue; // a sign before the first number
        c.operands << typedOperand(text.mid(from, m.capturedStart() - from));
        c.operations << operationOfSign(m.captured(1).isEmpty() ? m.captured(2) : m.captured(1));
        from = m.capturedEnd();
    }
    c.operands << typedOperand(text.mid(from));
    return c;
}

// "'porte' & '-' & 'clé'": the strings between the quotes.
Calculation readConcatenation(const QString& text)
{
    static const QRegularExpression quoted(QStringLiteral("'([^']*)'"));
    Calculation c;
    QRegularExpressionMatchIterator it = quoted.globalMatch(text);
    while (it.hasNext()) {
        if (!c.operands.isEmpty())
            c.operations << Concatenation;
        c.operands << it.next().captured(1);
    }
    return c;
}

// Works the calculation out step by step in the calculator, left to right,
// each result typed as the next first number; what it refuses or fails on,
// or a result typed as shown that it does not mark right, is the fault.
QString faultOf(const Calculation& c, QString* result = nullptr)
{
    if (c.operands.size() < 2 || c.operations.size() != c.operands.size() - 1)
        return QStringLiteral("not a calculation");
    QString first = c.operands.first();
    for (qsizetype i = 0; i < c.operations.size(); ++i) {
        const int operation = c.operations.at(i);
        if (operation == NoOperation)
            return QStringLiteral("an unknown sign");
        const QString second = c.operands.at(i + 1);
        const OperationCheck asked = CheckOperation(operation, first, second, QStringLiteral("?"), kCalculatorDecimals);
        if (!asked.counted())
            return QStringLiteral("«%1» %2 «%3»: %4").arg(first, OperationSign(operation), second, asked.message);
        QString shown = asked.result;
        if (operation == Concatenation)
            shown = shown.mid(1, shown.size() - 2); // the pupil types it without the quotes
        const OperationCheck answered = CheckOperation(operation, first, second, shown, kCalculatorDecimals);
        if (!answered.right)
            return QStringLiteral("«%1» %2 «%3»: the answer %4 is marked wrong").arg(first, OperationSign(operation),
                                                                                  second, shown);
        first = shown;
    }
    if (result)
        *result = first;
    return QString();
}

} // namespace

class tst_BuiltinSheets : public QObject {
    Q_OBJECT
private slots:
    void init() { calvorin::test::freshLogic(); }

    // Each calculation of each built-in sheet, a row named by its sheet and number.
    void sheetCalculations_data()
    {
        QTest::addColumn<int>("sheet");
        QTest::addColumn<QString>("line");
        static const QRegularExpression numbered(QStringLiteral("^\\((\\d+)\\)\\s+(.*\\S)\\s*=\\s*$"));
        int rows = 0;
        for (int k = 1; k <= 8; ++k) {
            QString text;
            QVERIFY(ReadBuiltinText(QStringLiteral("exercise_sheet_%1.txt").arg(k), text));
            for (const QString& line : text.split(QStringLiteral("\r\n"))) {
                const QRegularExpressionMatch m = numbered.match(line);
                if (!m.hasMatch())
                    continue;
                QTest::addRow("sheet %d (%s)", k, qPrintable(m.captured(1))) << k << m.captured(2);
                ++rows;
            }
        }
        QCOMPARE(rows, 30 + 30 + 39 + 44 + 44 + 31 + 42 + 29);
    }
    void sheetCalculations()
    {
        QFETCH(int, sheet);
        QFETCH(QString, line);
        // A decimal is written with the French comma, in numbers and in strings alike.
        static const QRegularExpression point(QStringLiteral("\\d\\.\\d"));
        QVERIFY2(!line.contains(point), qPrintable(line));
        const Calculation c = sheet == 8 ? readConcatenation(line) : readCalculation(line);
        const QString fault = faultOf(c);
        QVERIFY2(fault.isEmpty(), qPrintable(line + QStringLiteral(" — ") + fault));
    }

    // The whole text of every sheet, headings and examples included.
    void sheetsWriteNoDecimalPoint()
    {
        static const QRegularExpression point(QStringLiteral("\\d\\.\\d"));
        for (int k = 1; k <= 8; ++k) {
            QString text;
            QVERIFY(ReadBuiltinText(QStringLiteral("exercise_sheet_%1.txt").arg(k), text));
            const QRegularExpressionMatch m = point.match(text);
            QVERIFY2(!m.hasMatch(), qPrintable(QStringLiteral("sheet %1: %2").arg(k).arg(m.captured())));
        }
    }

    // The reading of a calculation, checked on the ways the sheets write them.
    void reading_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("operands");
        QTest::addColumn<QList<int>>("operations");
        QTest::newRow("thousands with a blank") << "1 250 + 875" << QStringList{"1 250", "875"}
                                                << QList<int>{Addition};
        QTest::newRow("negatives in parentheses") << "(-12,04) X (-8,91)" << QStringList{"-12,04", "-8,91"}
                                                  << QList<int>{Multiplication};
        QTest::newRow("a minus between negatives") << "-12 - (-20)" << QStringList{"-12", "-20"}
                                                   << QList<int>{Subtraction};
        QTest::newRow("three numbers") << "48 - 12 - 6" << QStringList{"48", "12", "6"}
                                       << QList<int>{Subtraction, Subtraction};
        QTest::newRow("a sign without its blank") << "95432+ 857" << QStringList{"95432", "857"}
                                                  << QList<int>{Addition};
        QTest::newRow("modulo") << "45 MOD (-6)" << QStringList{"45", "-6"} << QList<int>{Modulo};
        QTest::newRow("integer division") << "3 600 \\ 24" << QStringList{"3 600", "24"}
                                          << QList<int>{IntegerDivision};
    }
    void reading()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, operands);
        QFETCH(QList<int>, operations);
        const Calculation c = readCalculation(line);
        QCOMPARE(c.operands, operands);
        QCOMPARE(c.operations, operations);
    }

    // What the calculator refuses, the reading finds: the questions the
    // sheets asked before (decimals to "\" and MOD, an empty string).
    void refusalsAreFound_data()
    {
        QTest::addColumn<int>("sheet");
        QTest::addColumn<QString>("line");
        QTest::newRow("a decimal divided into whole parts") << 5 << "15,5 \\ 4";
        QTest::newRow("a decimal point") << 5 << "8.2 \\ 3";
        QTest::newRow("a decimal modulo") << 6 << "9,6 MOD 4";
        QTest::newRow("an empty string") << 8 << "'' & '8'";
        QTest::newRow("a division by zero") << 4 << "7 ÷ 0";
    }
    void refusalsAreFound()
    {
        QFETCH(int, sheet);
        QFETCH(QString, line);
        const Calculation c = sheet == 8 ? readConcatenation(line) : readCalculation(line);
        QVERIFY(!faultOf(c).isEmpty());
    }

    // The normal test's calculations: the calculator takes each and marks its
    // expected value, typed with the comma, right.
    void normalTestCalculations_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        for (int level = 1; level <= NormalTestLevels; ++level) {
            for (int i = 0; i < NormalTestCalculations; ++i) {
                const std::optional<BankRow> row = NormalTestRow(level, i);
                QVERIFY(row);
                QTest::addRow("level %d row %d", level, i + 1) << QString::fromUtf8(row->text) << row->expected;
            }
        }
    }
    void normalTestCalculations()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("\\d\\.\\d"))), qPrintable(text));
        QString result;
        const QString fault = faultOf(readCalculation(text), &result);
        QVERIFY2(fault.isEmpty(), qPrintable(text + QStringLiteral(" — ") + fault));
        QCOMPARE(result, vb::NumberText(expected));
        QVERIFY(result.contains(QLatin1Char(',')) || expected == std::floor(expected));
    }
};

CALVORIN_LOGIC_TEST_MAIN(tst_BuiltinSheets)
#include "tst_builtin_sheets.moc"
