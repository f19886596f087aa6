#include "editor/page_header.h"

#include "editor/document_print.h"
#include "platform/printer.h"
#include "core/shared_state.h"

QString PageHeaderText(const QString& fileName, int pageNumber, const QDate& date)
{
    return QStringLiteral("Fichier: ") + fileName + QStringLiteral("         Page: ") + QString::number(pageNumber)
        + QStringLiteral("      Date: ") + HeaderDate(date);
}

void PrintPageHeader(platform::DrawingSurface& target, int pageNumber, const QDate& date)
{
    target.Print(PageHeaderText(DocumentNameShown(SharedState::NomFichierEditeur), pageNumber, date));
    const double y = target.CurrentY + 0.2;
    target.Line(0.0, y, target.ScaleWidth(), y);
    // The rule moved the position to its end: the empty line starts at the left.
    target.CurrentX = 0.0;
    target.Print(QString());
}
