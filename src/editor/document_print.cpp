/*
 * Builds the print font, names print jobs and proposed PDF files, lays the text out on a printer
 * and drives the printing. LayOutDocument sets the printer's font before PageLayoutOn reads lines
 * per page and widths from that surface, then Paginate splits the text. PrintPages draws each page
 * through DrawPage within one job, and abandons the job on any exception.
 */
#include "editor/document_print.h"

#include "editor/page_header.h"
#include "platform/printer.h"
#include "core/vb.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>

QFont PrintFont(const QFont& editorFont)
{
    QFont font(editorFont.family());
    // A font sized in pixels reports a point size of -1, so the new font then keeps its default
    // size.
    if (editorFont.pointSizeF() > 0)
        font.setPointSizeF(editorFont.pointSizeF());
    font.setBold(editorFont.bold());
    font.setItalic(editorFont.italic());
    font.setUnderline(editorFont.underline());
    return font;
}

QString PrintJobName(const QString& documentPath)
{
    // Backslashes become slashes so a Windows path yields its base name on every system; only the
    // last suffix goes, "a.b.txt" giving "a.b".
    const QString name = QFileInfo(QString(documentPath).replace(QLatin1Char('\\'), QLatin1Char('/'))).completeBaseName();
    return name.isEmpty() ? QStringLiteral("Éditeur") : name;
}

QString DocumentNameShown(const QString& documentPath)
{
    return documentPath.isEmpty() ? QStringLiteral("[Sans Titre]") : documentPath;
}

QString ProposedPdfFile(const QString& workFolder, const QString& documentPath, QString* refusal)
{
    return platform::ProposedPdfFileIn(workFolder, PrintJobName(documentPath), refusal);
}

PageLayout PageLayoutOn(const platform::DrawingSurface& surface)
{
    PageLayout layout;
    layout.linesPerPage = LinesPerPage(surface.ScaleHeight(), surface.TextHeight());
    layout.width = surface.ScaleWidth();
    // The surface is captured by reference: the layout measures text only while that surface
    // lives.
    layout.measure = [&surface](const QString& text) { return surface.TextWidth(text); };
    return layout;
}

DocumentLayout LayOutDocument(const QString& text, const QFont& editorFont, platform::Printer& printer)
{
    DocumentLayout result;
    result.font = PrintFont(editorFont);
    printer.setFont(result.font);
    result.pages = Paginate(text, PageLayoutOn(printer));
    const QPageLayout page = printer.device().pageLayout();
    const QRectF full = page.fullRect(QPageLayout::Millimeter);
    const QRectF area = page.paintRect(QPageLayout::Millimeter);
    // Millimetres divided by ten give centimetres: an A4 sheet of 210 × 297 mm becomes 21 × 29.7.
    result.paper = QSizeF(full.width() / 10.0, full.height() / 10.0);
    result.area = QRectF(area.x() / 10.0, area.y() / 10.0, area.width() / 10.0, area.height() / 10.0);
    return result;
}

DocumentLayout LayOutDocument(const QString& text, const QFont& editorFont)
{
    platform::Printer printer;
    return LayOutDocument(text, editorFont, printer);
}

DocumentPageCount CountDocumentPages(const QString& text, const QFont& editorFont)
{
    // The default layout supplies the line count; its page count is replaced by the real
    // printer's.
    DocumentPageCount info = CountPages(text, PageLayout{});
    info.pages = static_cast<int>(LayOutDocument(text, editorFont).pages.size());
    return info;
}

void DrawPage(platform::DrawingSurface& target, const PrintedPage& page, const QDate& date)
{
    // Each page starts at the surface's top left, whatever the previous page left.
    target.CurrentX = 0.0;
    target.CurrentY = 0.0;
    PrintPageHeader(target, page.number, date);
    for (const QString& line : page.lines)
        target.Print(line);
}

void PrintPages(platform::Printer& printer, const QList<PrintedPage>& pages, PageRange range, int copies,
                const std::function<void(const QString& caption)>& progress, const QDate& date)
{
    auto tell = [&progress](const QString& caption) {
        if (progress)
            progress(caption);
    };
    try {
        bool first = true;
        for (int copy = 1; copy <= copies; ++copy) {
            tell(QStringLiteral("Impression de la copie %1").arg(copy));
            // Pages beyond the document end the range. With range 2..3 and two copies, pages 2, 3,
            // 2, 3 are drawn.
            for (int p = range.first; p <= range.last && p <= pages.size(); ++p) {
                // A new sheet is requested only between pages, never before the first, so no copy
                // starts on a blank sheet.
                if (!first)
                    printer.NewPage();
                first = false;
                tell(QStringLiteral("Impression..."));
                DrawPage(printer, pages.at(p - 1), date);
                tell(QStringLiteral("Impression de la page %1").arg(p));
            }
        }
        printer.EndDoc();
    } catch (const vb::Error&) {
        printer.KillDoc();
        throw;
    } catch (const std::exception& e) {
        printer.KillDoc();
        // Other failures reach the caller as a printer error carrying the exception's text.
        throw vb::Error(vb::ErrPrinter, QString::fromLocal8Bit(e.what()));
    }
}
