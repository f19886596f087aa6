#include "operation_calculator/demonstration_expressions.h"

#include <QFile>

// The resources live in a static library: naming their initializer makes
// sure the linker keeps them.
static void initResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(calvorin);
        return true;
    }();
    (void)done;
}

bool LoadDemonstrationExpressions(QStringList& entries)
{
    initResources();
    // One expression a line, UTF-8; a backslash is the integer-division
    // operator itself, nothing is escaped.
    QFile file(QStringLiteral(":/texts/demonstration_expressions.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (int i = 0; i < DemonstrationExpressionCount; ++i) {
        if (i >= lines.size())
            return false;
        QString line = lines[i];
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
