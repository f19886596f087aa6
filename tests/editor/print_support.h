// Helpers of the printing tests: every print job goes to a PDF file of a
// fixed sheet, read back as text with pdftotext.
#pragma once

#include "platform/printer.h"

#include <QMarginsF>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QStringList>

namespace printtest {

// Sends every new printer to `pdf`: A4, 15 mm margins.
inline void printToPdf(const QString& pdf)
{
    platform::setPrinterSetup([pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    });
}

// The text of each page of the PDF (pdftotext -layout), ligatures undone.
inline QStringList pdfPages(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                          pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    // Typographic ligatures (the "fi" of "fichier") come back as one character.
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput())
                            .normalized(QString::NormalizationForm_KC)
                            .split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The page count pdfinfo reports, -1 when it can't read the file.
inline int pdfPageCount(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return -1;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// A document of `count` numbered lines, "Ligne 1" ... ended by CR LF.
inline QString numberedLines(int count)
{
    QString text;
    for (int i = 1; i <= count; ++i)
        text += QStringLiteral("Ligne %1\r\n").arg(i);
    return text;
}

} // namespace printtest
