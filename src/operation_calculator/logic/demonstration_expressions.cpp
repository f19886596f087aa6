/*
 * Reads the built-in demonstration text and copies its first DemonstrationExpressionCount lines
 * into the list in order; a trailing carriage return is dropped, and a missing or empty line stops
 * the read with false.
 */
#include "operation_calculator/logic/demonstration_expressions.h"

#include "core/builtin_texts.h"

bool LoadDemonstrationExpressions(QStringList& entries)
{
    // One expression a line; a backslash is the integer-division operator
    // itself, nothing is escaped.
    QString text;
    if (!ReadBuiltinText(QStringLiteral("demonstration_expressions.txt"), text))
        return false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < DemonstrationExpressionCount; ++i) {
        if (i >= lines.size())
            return false;
        QString line = lines[i];
        // Splitting a CRLF text on line feeds leaves a carriage return at each line's end.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty())
            return false;
        if (i < entries.size())
            entries[i] = line;
        else
            entries.append(line);
    }
    return true;
}
