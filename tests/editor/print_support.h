// Helpers of the printing tests: every print job goes to a PDF file of a
// fixed sheet, read back as text with pdftotext.
#pragma once

#include "platform/printer.h"

#include <QMarginsF>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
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

// The fonts embedded in the PDF (pdffonts), e.g. "LiberationSans".
inline QStringList pdfFonts(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdffonts"), {pdf});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    QStringList names;
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (int i = 2; i < lines.size(); ++i)
        if (!lines.at(i).trimmed().isEmpty())
            names << lines.at(i).section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    return names;
}

// The right edge, in points, of the rightmost word printed (pdftotext -bbox).
inline double pdfRightmostWord(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return -1;
    double right = 0;
    static const QRegularExpression word(QStringLiteral("<word [^>]*xMax=\"([0-9.]+)\""));
    auto it = word.globalMatch(QString::fromUtf8(p.readAllStandardOutput()));
    while (it.hasNext())
        right = std::max(right, it.next().captured(1).toDouble());
    return right;
}

// The left edge, in points, of the leftmost word printed (pdftotext -bbox);
// -1 when nothing was read.
inline double pdfLeftmostWord(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return -1;
    double left = -1;
    static const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\""));
    auto it = word.globalMatch(QString::fromUtf8(p.readAllStandardOutput()));
    while (it.hasNext()) {
        const double x = it.next().captured(1).toDouble();
        left = left < 0 ? x : std::min(left, x);
    }
    return left;
}

// One word printed, as pdftotext -bbox reads it: its page (from 1), its text
// and its box, in points from the sheet's top left corner.
struct PdfWord {
    int page = 0;
    QString text;
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
};

// Every word of the PDF, page by page.
inline QList<PdfWord> pdfWords(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    QList<PdfWord> words;
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    const QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QStringLiteral("<page "));
    for (int page = 1; page < pages.size(); ++page) {
        auto it = word.globalMatch(pages[page]);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            QString text = m.captured(4);
            text.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
            text.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            words.append({page, text, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble()});
        }
    }
    return words;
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
