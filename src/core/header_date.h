// The French date of page headers, session headers and reports.
#pragma once

#include <QDate>
#include <QString>

// The date as the header writes it: day on two digits, the French month in
// full, a comma, the year. 5 December 2026 -> "05 décembre, 2026".
QString HeaderDate(const QDate& date);
