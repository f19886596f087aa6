// What the demonstrator's tests share: a figure row read as text, and an
// operation posed from operands the checks accept.
#pragma once

#include "learning/logic/demonstrator_engine.h"

#include <QtTest>

namespace calvorin::test {

// A row read from its left: an empty cell is ".", the empty cells on the left
// are dropped ("..12" -> "12", ".1.2" -> "1.2").
inline QString rowText(const QVector<calvorin::demonstrator::Cell>& row)
{
    QString text;
    for (int k = row.size() - 1; k >= 0; --k)
        text += row[k].text.isEmpty() ? QStringLiteral(".") : row[k].text;
    while (text.startsWith(QLatin1Char('.')))
        text.remove(0, 1);
    return text;
}

// The demonstration of the operation posed from the two operands. Every
// caller means them to pass: operands the checks refuse fail the running
// row, which goes on with the operation posed from operands of its own (its
// checks then fail on their own), so the rows after it still run.
inline constexpr const char* kStandIns[3][2] = {{"12", "3"}, {"3", "2"}, {"1", "1"}};

inline calvorin::demonstrator::Demonstration pose(calvorin::demonstrator::Operation operation,
                                                  const QString& first, const QString& second)
{
    using namespace calvorin::demonstrator;
    CheckOutcome outcome = CheckOperands(operation, first, second);
    if (outcome.kind != CheckOutcome::Kind::Accepted) {
        QTest::qFail(qPrintable(QStringLiteral("operands refused: %1 and %2").arg(first, second)), __FILE__,
                     __LINE__);
        for (const auto& pair : kStandIns) {
            outcome = CheckOperands(operation, QLatin1String(pair[0]), QLatin1String(pair[1]));
            if (outcome.kind == CheckOutcome::Kind::Accepted)
                break;
        }
        if (outcome.kind != CheckOutcome::Kind::Accepted)
            qFatal("the checks refuse every operand");
    }
    return Demonstration(operation, outcome.laid);
}

} // namespace calvorin::test
