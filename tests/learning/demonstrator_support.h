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

// The demonstration of the operation posed from the two operands; operands
// the checks refuse end the test run, since every caller means them to pass.
inline calvorin::demonstrator::Demonstration pose(calvorin::demonstrator::Operation operation,
                                                  const QString& first, const QString& second)
{
    using namespace calvorin::demonstrator;
    const CheckOutcome outcome = CheckOperands(operation, first, second);
    if (outcome.kind != CheckOutcome::Kind::Accepted)
        qFatal("operands refused");
    return Demonstration(operation, outcome.laid);
}

} // namespace calvorin::test
