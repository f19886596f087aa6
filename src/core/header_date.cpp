/*
 * Fills a fixed pattern with the day padded to two digits, the French month name picked by month
 * number, and the year padded to four digits.
 */
#include "core/header_date.h"

QString HeaderDate(const QDate& date)
{
    // The program speaks French whatever the machine's language.
    static const char* const months[] = {"janvier", "février", "mars",      "avril",   "mai",      "juin",
                                         "juillet", "août",    "septembre", "octobre", "novembre", "décembre"};
    // An invalid date returns an empty string before the month table is indexed.
    if (!date.isValid())
        return QString();
    return QStringLiteral("%1 %2, %3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(QString::fromUtf8(months[date.month() - 1]))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}
