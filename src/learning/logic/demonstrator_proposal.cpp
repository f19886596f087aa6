#include "learning/logic/demonstrator_proposal.h"

#include <utility>

namespace calvorin::demonstrator {

namespace {

QString digitsOf(const QString& text)
{
    QString digits;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    return digits.isEmpty() ? QStringLiteral("0") : digits;
}

// The value of a text of digits, compared as whole numbers of any length.
bool lessThan(const QString& a, const QString& b)
{
    QString x = a;
    QString y = b;
    while (x.size() > 1 && x.front() == QLatin1Char('0'))
        x.remove(0, 1);
    while (y.size() > 1 && y.front() == QLatin1Char('0'))
        y.remove(0, 1);
    return x.size() != y.size() ? x.size() < y.size() : x < y;
}

bool isZero(const QString& digits)
{
    for (const QChar c : digits)
        if (c != QLatin1Char('0'))
            return false;
    return true;
}

} // namespace

ProposedOperands PosableProposal(Operation operation, const QString& first, const QString& second)
{
    if (operation == Operation::None)
        return {first, second};
    if (operation == Operation::Concatenation)
        return {first.left(10), second.left(10)};

    const QString a = digitsOf(first);
    const QString b = digitsOf(second);
    switch (operation) {
    case Operation::Addition:
        return {a.left(6), b.left(6)};
    case Operation::Subtraction: {
        ProposedOperands p{a.left(6), b.left(6)};
        if (!lessThan(a, b) && lessThan(p.first, p.second))
            std::swap(p.first, p.second);
        return p;
    }
    case Operation::Multiplication:
        return a.size() >= b.size() ? ProposedOperands{a.left(4), b.left(3)} : ProposedOperands{a.left(3), b.left(4)};
    case Operation::DecimalDivision:
    case Operation::IntegerDivision:
    case Operation::Modulo: {
        ProposedOperands p{a.left(6), b.left(6)};
        if (lessThan(p.first, p.second))
            std::swap(p.first, p.second);
        if (isZero(p.second)) {
            p.second = QStringLiteral("1");
            if (isZero(p.first))
                p.first = QStringLiteral("1");
        }
        return p;
    }
    case Operation::Power: {
        QString base = a.left(2);
        if (isZero(base))
            base = QStringLiteral("10");
        int exponent = b.at(0).unicode() - '0';
        if (exponent < 2 || exponent > 6)
            exponent = 2 + exponent % 5;
        return {base, QString::number(exponent)};
    }
    case Operation::None:
    case Operation::Concatenation:
        break;
    }
    return {first, second};
}

} // namespace calvorin::demonstrator
