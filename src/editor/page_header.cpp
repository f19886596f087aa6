#include "editor/page_header.h"

#include "platform/printer.h"
#include "shell/shared_state.h"

QString HeaderDate(const QDate& date)
{
    // The program speaks French whatever the machine's language.
    static const char* const months[] = {"janvier", "février", "mars",      "avril",   "mai",      "juin",
                                         "juillet", "août",    "septembre", "octobre", "novembre", "décembre"};
    if (!date.isValid())
        return QString();
    return QStringLiteral("%1 %2, %3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(QString::fromUtf8(months[date.month() - 1]))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString PageHeaderText(const QString& fileName, int pageNumber, const QDate& date)
{
    return QStringLiteral("Fichier: ") + fileName + QStringLiteral("         Page: ") + QString::number(pageNumber)
        + QStringLiteral("      Date: ") + HeaderDate(date);
}

void PrintPageHeader(platform::DrawingSurface& target, int pageNumber, const QDate& date)
{
    target.Print(PageHeaderText(SharedState::NomFichierEditeur, pageNumber, date));
    const double y = target.CurrentY + 0.2;
    target.Line(0.0, y, target.ScaleWidth(), y);
    // The rule moved the position to its end: the empty line starts at the left.
    target.CurrentX = 0.0;
    target.Print(QString());
}
