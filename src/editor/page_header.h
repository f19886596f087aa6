// The header every printed page and every preview page starts with: the file
// name, the page number and the date, a rule under it and an empty line.
#pragma once

#include "core/header_date.h"

#include <QDate>
#include <QString>

namespace platform {
class DrawingSurface;
}

// "Fichier: " name, nine blanks, "Page: " n, six blanks, "Date: " date:
// ("C:\\a.txt", 12, 5 Dec 2026) -> "Fichier: C:\\a.txt         Page: 12      Date: 05 décembre, 2026".
QString PageHeaderText(const QString& fileName, int pageNumber, const QDate& date);

// Prints the header line of the document NomFichierEditeur (named as the
// editor's caption names it, "[Sans Titre]" when untitled) at the target's
// current position, draws a rule 0.2 cm under it across the target and leaves
// an empty line, so the page's text starts one line below the rule.
void PrintPageHeader(platform::DrawingSurface& target, int pageNumber, const QDate& date = QDate::currentDate());
