// Lays the editor's document out for the printer and prints its pages: the
// one layout the print dialog, the preview and the status bar's page count
// share.
#pragma once

#include "editor/logic/paginator.h"

#include <QDate>
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <functional>

namespace platform {
class DrawingSurface;
class Printer;
} // namespace platform

// The font a document prints in: the editor's name, size, bold, italic and
// underline; strike-through is not printed.
QFont PrintFont(const QFont& editorFont);

// The name of a print job: the base name of the document's file ("fiche" for
// ".../fiche.txt"), the editor's own name "Éditeur" for an untitled document.
QString PrintJobName(const QString& documentPath);
// The document as the editor's caption names it: the file's path, or
// "[Sans Titre]" for an untitled document. The print dialog's title and the
// page headers say which document they print with it.
QString DocumentNameShown(const QString& documentPath);
// The file proposed when the document is printed to a PDF file: the work
// folder's "<job name>.pdf", or the first free "<job name> (2).pdf"... when an
// earlier print has that name (platform::ProposedPdfFileIn, which names in
// `refusal` another user's link or folder that kept the work folder from
// being made).
QString ProposedPdfFile(const QString& workFolder, const QString& documentPath, QString* refusal = nullptr);

// Lines per page and printable width of the surface in its current font.
PageLayout PageLayoutOn(const platform::DrawingSurface& surface);

// The document laid out on a printer: its pages, the font, and the sheet with
// the area that is printed on (centimetres, from the sheet's top left).
struct DocumentLayout {
    QList<PrintedPage> pages;
    QFont font;
    QSizeF paper;
    QRectF area;
};
DocumentLayout LayOutDocument(const QString& text, const QFont& editorFont, platform::Printer& printer);
// The same on a printer of the default set-up (nothing is printed).
DocumentLayout LayOutDocument(const QString& text, const QFont& editorFont);

// The page pass of the status bar: page count on the default printer and the
// text box's line count. Draws nothing.
DocumentPageCount CountDocumentPages(const QString& text, const QFont& editorFont);

// Draws one page on the target from its top: header, rule, empty line, text.
void DrawPage(platform::DrawingSurface& target, const PrintedPage& page, const QDate& date = QDate::currentDate());

// Prints pages range.first..range.last, all of them for each copy, in one
// job ended at the end. `progress` is given the print dialog's caption at each
// step: "Impression de la copie 2" when a copy starts, "Impression..." before
// a page, "Impression de la page 3" once it is printed. On a failure the job
// is abandoned and the failure (a vb::Error) goes on to the caller.
void PrintPages(platform::Printer& printer, const QList<PrintedPage>& pages, PageRange range, int copies,
                const std::function<void(const QString& caption)>& progress = {},
                const QDate& date = QDate::currentDate());
