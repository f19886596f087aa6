// The page layout shared by printing, the preview and the status bar, the page
// header, and a real print to a PDF file read back as text.
#include "support/harness.h"
#include "print_support.h"
#include "tabbed_documents.h"

#include "editor/document_print.h"
#include "editor/page_header.h"
#include "editor/logic/paginator.h"
#include "platform/painted_text.h"
#include "platform/printer.h"
#include "tables_rules/logic/table_texts.h"
#include "core/vb.h"
#include "core/shared_state.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

using namespace printtest;

namespace {
// One unit a character: a line of width 10 holds 10 characters.
double charCount(const QString& s) { return s.size(); }
// Builds a layout whose width is counted in characters, because charCount gives each character one
// unit: with width 10, a 25-character line wraps into pieces of 10, 10 and 5.
PageLayout fixedLayout(int linesPerPage, double width = 10)
{
    return PageLayout{linesPerPage, width, charCount};
}
// Makes numbered lines "l1", "l2" and so on, each followed by `end`. For example, lines(3) is
// "l1\r\nl2\r\nl3\r\n". The pagination rows chop the last two characters to drop the final break.
QString lines(int count, const QString& end = QStringLiteral("\r\n"))
{
    QString t;
    for (int i = 1; i <= count; ++i)
        t += QStringLiteral("l%1").arg(i) + end;
    return t;
}

// A printer that fails when it starts page `failAt`, and says whether the job
// was abandoned.
class FailingPrinter : public platform::Printer {
public:
    // The page number whose start throws. With the default 2, the first page prints and the throw
    // comes when one page has already been started.
    int failAt = 2;
    // Set by KillDoc, so a test can check that a failing job was abandoned rather than merely left
    // unfinished.
    bool killed = false;
    void NewPage() override
    {
        // pagesStarted() counts the pages begun so far, so the next page's number is
        // pagesStarted() + 1. The base NewPage is never reached for the failing page.
        if (pagesStarted() + 1 == failAt)
            throw vb::Error(vb::ErrPrinter);
        platform::Printer::NewPage();
    }
    void KillDoc() override
    {
        killed = true;
        // Still calls the base KillDoc, so the job is really abandoned and any output file is
        // discarded as for a normal printer.
        platform::Printer::KillDoc();
    }
};
} // namespace

class tst_PrintLayout : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Resets the program's shared state, so a file name or printer setting from an earlier
        // test can't leak into this one.
        calvorin::test::freshProgram();
        QVERIFY(m_dir.isValid());
        m_pdf = m_dir.filePath(QStringLiteral("sortie.pdf"));
        // Removes any PDF left by an earlier test, so failureAbandonsTheJob can check that no file
        // exists after a failed job.
        QFile::remove(m_pdf);
        printToPdf(m_pdf);
    }
    // Clears the printer set-up hook that the margin tests install. Otherwise their margins would
    // carry into every later test's printer.
    void cleanup() { platform::setPrinterSetup({}); }

    void documentLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        // DocumentLines splits only at line breaks. A break ends a line but doesn't open one, so
        // empty text gives no line, while "\r\n" alone gives one empty line.
        QTest::newRow("empty text has no line") << QString() << QStringList();
        QTest::newRow("final CR LF opens no line") << QStringLiteral("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("last line without break") << QStringLiteral("a\r\nb") << QStringList{"a", "b"};
        QTest::newRow("empty lines kept") << QStringLiteral("a\n\nb") << QStringList{"a", "", "b"};
        // A lone CR and a lone LF each count as a break. Only the CR LF pair counts as a single
        // break.
        QTest::newRow("CR alone and LF alone") << QStringLiteral("a\rb\nc") << QStringList{"a", "b", "c"};
        QTest::newRow("a lone line break is one empty line") << QStringLiteral("\r\n") << QStringList{""};
    }
    void documentLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QCOMPARE(DocumentLines(text), expected);
    }

    void linesPerPage_data()
    {
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("lineHeight");
        QTest::addColumn<int>("expected");
        // The expected counts run six below the number of whole line heights. For example, 8.0 /
        // 0.5 gives 16 heights and 10 lines, and 26.7 / 0.5 gives 53 whole heights and 47 lines.
        QTest::newRow("A4 area, 10 points") << 26.7 << 0.5 << 47;
        QTest::newRow("exactly 16 lines") << 8.0 << 0.5 << 10;
        // When the six fall below one, as with 2.0 / 0.5 = 4 heights, the count is still 1. The
        // same holds for a zero line height, so no page holds zero lines.
        QTest::newRow("page holding no text still takes a line") << 2.0 << 0.5 << 1;
        QTest::newRow("font taller than the page") << 2.0 << 5.0 << 1;
        QTest::newRow("no line height") << 10.0 << 0.0 << 1;
    }
    void linesPerPage()
    {
        QFETCH(double, height);
        QFETCH(double, lineHeight);
        QFETCH(int, expected);
        QCOMPARE(LinesPerPage(height, lineHeight), expected);
    }

    void wrapLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("fits") << QStringLiteral("0123456789") << QStringList{"0123456789"};
        QTest::newRow("empty line") << QString() << QStringList{""};
        // Breaks at the last blank whose line still fits in 10 units. "abc defg" is 8 characters,
        // and adding " hijkl" would make 14.
        QTest::newRow("breaks after the last blank that fits")
            << QStringLiteral("abc defg hijkl mn") << QStringList{"abc defg", "hijkl mn"};
        // A word with no blank in reach is cut at the width. Its 25 characters give 10, 10 and 5.
        QTest::newRow("word longer than the line is cut")
            << QStringLiteral("abcdefghijklmnopqrstuvwxy") << QStringList{"abcdefghij", "klmnopqrst", "uvwxy"};
        // The blanks where the line breaks are dropped, not carried to the start of the next
        // printed line.
        QTest::newRow("blanks at the break are not printed")
            << QStringLiteral("0123456789     abc") << QStringList{"0123456789", "abc"};
        // Leading blanks count toward the width of the first piece. Two blanks and eight letters
        // fill 10, and the rest goes on the next line.
        QTest::newRow("indent kept before a long word")
            << QStringLiteral("  abcdefghijkl") << QStringList{"  abcdefgh", "ijkl"};
    }
    void wrapLine()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, expected);
        QCOMPARE(WrapLine(line, 10, charCount), expected);
    }

    void pagination_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("linesPerPage");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("linesOnLastPage");
        // An empty document gives zero pages, not one blank page.
        QTest::newRow("empty document, no page") << QString() << 10 << 0 << 0;
        QTest::newRow("one line") << QStringLiteral("x") << 10 << 1 << 1;
        // Twenty lines at ten a page fill exactly two pages. The final break must not open a
        // third, empty page.
        QTest::newRow("exact fit, 2 pages, no blank third") << lines(20) << 10 << 2 << 10;
        QTest::newRow("exact fit without final break") << lines(20).chopped(2) << 10 << 2 << 10;
        QTest::newRow("one line more opens a page") << lines(21) << 10 << 3 << 1;
        QTest::newRow("L + 3 lines") << lines(13) << 10 << 2 << 3;
        QTest::newRow("25 lines, L 10: last page holds 5") << lines(25) << 10 << 3 << 5;
        // 250 lines at 2 a page give 125 pages, so numbering and counting go well past three
        // digits of pages.
        QTest::newRow("more than 101 pages") << lines(250) << 2 << 125 << 2;
        // "a" takes one printed line and the 25 x's take three (10, 10, 5). That makes four lines
        // at two a page: two pages, the last full.
        QTest::newRow("long line wraps into 3 printed lines")
            << QStringLiteral("a\r\n") + QString(25, QLatin1Char('x')) << 2 << 2 << 2;
        // 95 characters with no break wrap into ten printed lines. At three a page that is four
        // pages, with one line on the last.
        QTest::newRow("a long line without break is several lines")
            << QString(95, QLatin1Char('y')) << 3 << 4 << 1;
        // A page size of zero is treated as one line a page, so three lines give three pages.
        QTest::newRow("at least one line a page") << lines(3) << 0 << 3 << 1;
    }
    void pagination()
    {
        QFETCH(QString, text);
        QFETCH(int, linesPerPage);
        QFETCH(int, pages);
        QFETCH(int, linesOnLastPage);
        // Each page must carry its 1-based number and at least one line. No page between the first
        // and last may come out empty.
        const QList<PrintedPage> result = Paginate(text, fixedLayout(linesPerPage));
        QCOMPARE(result.size(), pages);
        for (int i = 0; i < result.size(); ++i) {
            QCOMPARE(result.at(i).number, i + 1);
            QVERIFY(!result.at(i).lines.isEmpty());
        }
        if (pages > 0)
            QCOMPARE(result.last().lines.size(), linesOnLastPage);
        // CountPages must agree with Paginate on the page count, since the status bar and the
        // print use different entry points.
        QCOMPARE(CountPages(text, fixedLayout(linesPerPage)).pages, pages);
    }

    void paginationKeepsEveryLineInOrder()
    {
        const QList<PrintedPage> result = Paginate(lines(25), fixedLayout(10));
        QCOMPARE(result.at(1).lines.first(), QStringLiteral("l11"));
        QCOMPARE(result.at(2).lines, (QStringList{"l21", "l22", "l23", "l24", "l25"}));
    }

    void lineCount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines");
        QTest::newRow("ten lines") << lines(9) + QStringLiteral("l10") << 10;
        // Unlike DocumentLines, the line count counts a final break as opening a line. Two
        // terminated lines count as 3.
        QTest::newRow("final break opens a line") << lines(2) << 3;
        QTest::newRow("one line") << QStringLiteral("abc") << 1;
    }
    void lineCount()
    {
        QFETCH(QString, text);
        QFETCH(int, lines);
        QCOMPARE(CountPages(text, fixedLayout(10)).lines, lines);
    }

    void range_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        // ClampRange takes the range as entered, against a 6-page document. count() is the number
        // of pages printed.
        QTest::newRow("De 3 A 5") << 3 << 5 << 3 << 3;
        QTest::newRow("one page") << 2 << 2 << 2 << 1;
        // The end is clamped to the last page: 4 to 99 becomes 4 to 6, three pages.
        QTest::newRow("A beyond the last page is clamped") << 4 << 99 << 4 << 3;
        // A start of 0 is raised to page 1, so 0 to 2 prints pages 1 and 2.
        QTest::newRow("De 0 starts at page 1") << 0 << 2 << 1 << 2;
        // A range wholly after page 6 is empty. `first` is checked only when the count is nonzero.
        QTest::newRow("range after the document is empty") << 8 << 9 << 8 << 0;
        QTest::newRow("A 0 is empty") << 0 << 0 << 1 << 0;
    }
    void range()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, first);
        QFETCH(int, count);
        const PageRange r = ClampRange(from, to, 6);
        QCOMPARE(r.count(), count);
        if (count > 0)
            QCOMPARE(r.first, first);
        QCOMPARE(r.isEmpty(), count == 0);
    }

    void headerText_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("page");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("expected");
        // The header is "Fichier: " and the path, then nine blanks, "Page: " and the number, then
        // six blanks, "Date: " and the day in two digits, the French month name, a comma and the
        // year.
        QTest::newRow("page 12 on the 5th")
            << QStringLiteral("/home/prof/fiche.txt") << 12 << QDate(2026, 12, 5)
            << QStringLiteral("Fichier: /home/prof/fiche.txt         Page: 12      Date: 05 décembre, 2026");
        // An untitled document keeps the "Fichier:" label, with the blanks after it and nothing
        // between.
        QTest::newRow("untitled, accented month")
            << QString() << 1 << QDate(2027, 2, 28)
            << QStringLiteral("Fichier:          Page: 1      Date: 28 février, 2027");
        QTest::newRow("august") << QStringLiteral("a.txt") << 103 << QDate(2026, 8, 1)
                                << QStringLiteral("Fichier: a.txt         Page: 103      Date: 01 août, 2026");
    }
    void headerText()
    {
        QFETCH(QString, file);
        QFETCH(int, page);
        QFETCH(QDate, date);
        QFETCH(QString, expected);
        QCOMPARE(PageHeaderText(file, page, date), expected);
    }

    void layoutUsesTheMetricFonts()
    {
        // Arial and Times New Roman are served by metric-compatible fonts, so
        // the layout is the same on every machine that has them installed.
        platform::Printer printer;
        printer.setFont(QFont(QStringLiteral("Arial"), 10));
        const double arial = printer.TextWidth(QStringLiteral("Il était une fois"));
        printer.setFont(QFont(QStringLiteral("Liberation Sans"), 10));
        // Both fonts must measure the same text to the same width on the printer. Otherwise the
        // line breaks would depend on which font is installed.
        QCOMPARE(printer.TextWidth(QStringLiteral("Il était une fois")), arial);
        // The printable area is compared with a tolerance of 0.01. Its height, 26.7, is the one
        // the A4 row of linesPerPage uses.
        QVERIFY(qAbs(printer.ScaleWidth() - 18.0) < 0.01);
        QVERIFY(qAbs(printer.ScaleHeight() - 26.7) < 0.01);
    }

    void tablesLineUpOnPaper_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("size");
        // Every table kind is laid out at two sizes. Each must fit on one page, which the test
        // checks before looking at columns.
        for (const char* kind : {"ADDITION", "SOUSTRACTION", "MULTIPLICATION", "DIV2", "DIV3", "DIV5", "DIV7",
                                 "DIV10", "DIV11"})
            for (const double size : {10.0, 12.0})
                QTest::addRow("%s, %g points", kind, size) << QString::fromLatin1(kind) << size;
    }

    // On paper as in the editor, the tables' columns line up through their
    // tabs: the printed pieces of every table line start at the same places.
    void tablesLineUpOnPaper()
    {
        QFETCH(QString, kind);
        QFETCH(double, size);
        platform::Printer printer;
        const DocumentLayout layout = LayOutDocument(table_texts::TablesTextExport(kind, QStringLiteral("TABLE")),
                                                     QFont(QStringLiteral("Arial"), size), printer);
        QCOMPARE(layout.pages.size(), 1);
        // Where each piece of each printed line starts, line by line.
        QList<QPair<double, QList<double>>> printed;
        // The watcher receives every piece of text painted on the page. The pieces are grouped
        // into lines by the top of their box, so a new top starts a new entry.
        const platform::PaintedTextWatcher previous =
            platform::setPaintedTextWatcher([&printed](const platform::PaintedText& t) {
                // Clearing calls and empty pieces are skipped, so they add no spurious column
                // positions.
                if (t.cleared || t.text.isEmpty())
                    return;
                if (printed.isEmpty() || printed.last().first != t.box.top())
                    printed.append(qMakePair(t.box.top(), QList<double>()));
                printed.last().second << t.box.left();
            });
        PrintPages(printer, layout.pages, PageRange{1, 1}, 1);
        // Restores the previous watcher, so painting in later tests isn't recorded into this
        // test's list.
        platform::setPaintedTextWatcher(previous);
        QList<QList<double>> table;
        // Only lines painted in exactly three pieces are kept as table rows. The header and other
        // lines with other piece counts don't take part.
        for (const auto& line : printed)
            if (line.second.size() == 3)
                table << line.second;
        QCOMPARE(table.size(), 30);
        // The second and third pieces of every row must start where the first row's do, within
        // 1e-6. The first piece isn't compared.
        for (int k = 1; k < table.size(); ++k)
            for (int c = 1; c < 3; ++c)
                QVERIFY2(qAbs(table[k][c] - table[0][c]) < 1e-6,
                         qPrintable(QStringLiteral("line %1, column %2: %3 against %4")
                                        .arg(k + 1).arg(c + 1).arg(table[k][c]).arg(table[0][c])));
    }

    void tabbedDocumentsLineUpOnPaper_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("size");
        for (const double size : tabbedtest::CheckedSizes())
            for (const auto& [what, text] : tabbedtest::TabbedDocuments()) {
                // At 20 points a division table is wider than the page, which
                // cuts every one of its lines: nothing is left to line up.
                if (size >= 20 && what.startsWith(QStringLiteral("DIV")))
                    continue;
                QTest::addRow("%s, %g points", qPrintable(what), size) << text << size;
            }
    }

    // On paper as in the editor, every document the program writes with tabs
    // starts the columns of each of its lines where its longest-columned line
    // does (a line the page is too narrow for, cut into several, aside).
    void tabbedDocumentsLineUpOnPaper()
    {
        QFETCH(QString, text);
        QFETCH(double, size);
        const tabbedtest::PrintedColumns printed = tabbedtest::PrintColumns(text, QFont(QStringLiteral("Arial"), size));
        // At least two printed lines are needed, otherwise there would be nothing to line up
        // against.
        QVERIFY(printed.lines.size() >= 2);
        QList<double> columns;
        // The reference columns are the starts of the line with the most pieces. Every other
        // line's starts must match its first columns in turn.
        for (const tabbedtest::PrintedLine& line : printed.lines)
            if (line.starts.size() > columns.size())
                columns = line.starts;
        for (const tabbedtest::PrintedLine& line : printed.lines)
            for (int c = 0; c < line.starts.size(); ++c)
                QVERIFY2(qAbs(line.starts[c] - columns[c]) < 1e-6,
                         qPrintable(QStringLiteral("%1: column %2 at %3, not %4")
                                        .arg(line.text).arg(c + 2).arg(line.starts[c]).arg(columns[c])));
    }

    void reportReadsApartOnPaper_data()
    {
        QTest::addColumn<double>("size");
        for (const double size : {10.0, 8.0, 12.0, 14.0, 20.0})
            QTest::addRow("%g points", size) << size;
    }

    // On paper the advanced test's report keeps its points and its word
    // "Réponse" apart by a blank at least, though "0 points" ends just short
    // of a tab stop at the editor's own size: the PDF reads them as two words.
    void reportReadsApartOnPaper()
    {
        QFETCH(double, size);
        const QFont font(QStringLiteral("Arial"), size);
        platform::Printer printer;
        const DocumentLayout layout = LayOutDocument(tabbedtest::AdvancedReportOfOneRightAnswer(), font, printer);
        // Prints every page of the report, so each "Réponse" in the document can be found in the
        // PDF.
        PrintPages(printer, layout.pages, PageRange{1, int(layout.pages.size())}, 1);
        // A blank of the font on the printer, in points.
        QPrinter& device = printer.device();
        // The blank's advance is measured in device units and turned into points by 72 / logical
        // dpi. For example, 48 units at 1200 dpi are 48 * 72 / 1200 = 2.88 points.
        const double blank = QFontMetricsF(font, &device).horizontalAdvance(QLatin1Char(' ')) * 72.0 / device.logicalDpiX();
        const QList<PdfWord> words = pdfWords(m_pdf);
        QVERIFY(!words.isEmpty());
        int apart = 0;
        for (const PdfWord& answer : words) {
            // A word "pointsR" means the PDF reader saw no gap between "points" and "Réponse", so
            // the two were printed as one word.
            QVERIFY2(!answer.text.contains(QStringLiteral("pointsR")), qPrintable(answer.text));
            if (answer.text != QStringLiteral("Réponse"))
                continue;
            // The word "points" before it on its line.
            const PdfWord* points = nullptr;
            // Picks the "points" on the same page and line (tops within 0.5 points) that ends
            // before this "Réponse" and lies nearest to it: the rightmost such word.
            for (const PdfWord& w : words)
                if (w.text == QStringLiteral("points") && w.page == answer.page && qAbs(w.yMin - answer.yMin) < 0.5
                    && w.xMax <= answer.xMin
                    && (!points || w.xMax > points->xMax))
                    points = &w;
            QVERIFY(points);
            const double gap = answer.xMin - points->xMax;
            // The gap only has to reach 90% of a blank. That leaves room for rounding between the
            // printer's measure and the positions the PDF reports.
            QVERIFY2(gap >= 0.9 * blank, qPrintable(QStringLiteral("%1 pt between points and Réponse, a blank is %2 pt")
                                                        .arg(gap).arg(blank)));
            ++apart;
        }
        // One "Réponse" is expected in each of 50 answer lines. Each must have passed the gap
        // check.
        QCOMPARE(apart, 50);
    }

    void printsEveryPageWithItsHeaderToPdf()
    {
        // The header's file name is taken from this shared state. Each printed header is later
        // compared against this name.
        SharedState::NomFichierEditeur = QStringLiteral("/tmp/exercices.txt");
        // "mot " repeated 60 times between DEBUT and FIN makes a line far wider than the page, so
        // it must wrap over several printed lines.
        const QString longLine = QStringLiteral("DEBUT ") + QStringLiteral("mot ").repeated(60) + QStringLiteral("FIN");
        const QString text = numberedLines(120) + longLine + QStringLiteral("\r\n") + numberedLines(10);
        platform::Printer printer;
        const DocumentLayout layout = LayOutDocument(text, QFont(QStringLiteral("Arial"), 10), printer);
        const int n = layout.pages.size();
        QCOMPARE(n, 3);
        // Today's date is read before printing, because the header is expected to carry the date
        // of the print.
        const QDate today = QDate::currentDate();
        PrintPages(printer, layout.pages, PageRange{1, n}, 1);

        // When CALVORIN_SHOTS names a folder, a copy of the PDF is kept there as three_pages.pdf.
        // Otherwise nothing is copied.
        if (!qEnvironmentVariableIsEmpty("CALVORIN_SHOTS"))
            QFile::copy(m_pdf, qEnvironmentVariable("CALVORIN_SHOTS") + QStringLiteral("/three_pages.pdf"));
        QCOMPARE(pdfPageCount(m_pdf), 3);
        const QStringList pages = pdfPages(m_pdf);
        QCOMPARE(pages.size(), 3);
        for (int p = 1; p <= 3; ++p) {
            const QString first = pages.at(p - 1).split(QLatin1Char('\n')).first();
            // Both sides are simplified because the PDF text reader may collapse the runs of
            // blanks between the header's fields.
            QCOMPARE(first.simplified(),
                     PageHeaderText(SharedState::NomFichierEditeur, p, today).simplified());
        }
        // The long line is printed whole, over several printed lines.
        const QString all = pages.join(QLatin1Char('\n'));
        // Each of the 60 "mot" must appear once. None may be dropped or repeated where the long
        // line wraps.
        QCOMPARE(all.count(QStringLiteral("mot")), 60);
        int lineOfStart = -1, lineOfEnd = -1;
        const QStringList printed = all.split(QLatin1Char('\n'));
        for (int i = 0; i < printed.size(); ++i) {
            if (printed.at(i).contains(QStringLiteral("DEBUT")))
                lineOfStart = i;
            if (printed.at(i).contains(QStringLiteral("FIN")))
                lineOfEnd = i;
        }
        QVERIFY(lineOfStart >= 0);
        QVERIFY(lineOfEnd > lineOfStart);
        // Nothing goes past the right margin (A4 is 595.3 points wide, 15 mm
        // margins are 42.5 points), and the page is printed in the font measured.
        const double rightMargin = 595.28 - 42.52;
        // 595.28 − 42.52 = 552.76 points is the right edge of the text area. The rightmost word
        // may pass it by at most half a point.
        QVERIFY2(pdfRightmostWord(m_pdf) <= rightMargin + 0.5, qPrintable(QString::number(pdfRightmostWord(m_pdf))));
        // The rightmost word must also lie within 60 points of that edge, which shows the long
        // line is wrapped near the full width, not early.
        QVERIFY(pdfRightmostWord(m_pdf) > rightMargin - 60); // the long line does fill the width
        // The font list holds exactly one name, so the text was printed in the same font the
        // layout measured with.
        QCOMPARE(pdfFonts(m_pdf), QStringList{QStringLiteral("LiberationSans")});
        // Pages break where the layout says.
        QVERIFY(pages.at(1).contains(layout.pages.at(1).lines.first()));
        // The trailing newline makes this look for the whole line. A line that only begins with
        // the same text can then sit on page 1 without failing the check.
        QVERIFY(!pages.at(0).contains(layout.pages.at(1).lines.first() + QLatin1Char('\n')));
        QVERIFY(pages.at(2).contains(QStringLiteral("Ligne 10")));
    }

    void printsCopiesAndRanges()
    {
        platform::Printer printer;
        const DocumentLayout layout = LayOutDocument(numberedLines(200), QFont(QStringLiteral("Arial"), 10), printer);
        QVERIFY(layout.pages.size() >= 4);
        QStringList steps;
        // Pages 2 to 3 in two copies, with every dialog caption recorded in order through the
        // callback.
        PrintPages(printer, layout.pages, PageRange{2, 3}, 2, [&](const QString& caption) { steps << caption; });
        // The copies are printed one after the other, each with the whole range: 2, 3, 2, 3. That
        // makes four PDF pages.
        QCOMPARE(pdfPageCount(m_pdf), 4);
        const QStringList pages = pdfPages(m_pdf);
        QVERIFY(pages.at(0).contains(QStringLiteral("Page: 2")));
        QVERIFY(pages.at(1).contains(QStringLiteral("Page: 3")));
        QVERIFY(pages.at(2).contains(QStringLiteral("Page: 2")));
        QVERIFY(pages.at(3).contains(QStringLiteral("Page: 3")));
        // The captions the print dialog shows, in order.
        const QStringList copy1{"Impression de la copie 1", "Impression...", "Impression de la page 2",
                                "Impression...", "Impression de la page 3"};
        const QStringList copy2{"Impression de la copie 2", "Impression...", "Impression de la page 2",
                                "Impression...", "Impression de la page 3"};
        // For each copy the expected order is the copy caption, then "Impression..." before each
        // page's own caption.
        QCOMPARE(steps, copy1 + copy2);
    }

    void leftMarginIsAtLeastFifteenMillimetres_data()
    {
        QTest::addColumn<double>("deviceMargin");
        QTest::addColumn<double>("expected");
        // The set-up's margin is used when it is wider than 15 mm. Otherwise the left margin
        // becomes 15 mm, as the three rows show.
        QTest::newRow("printer without margin") << 0.0 << 15.0;
        QTest::newRow("printer's narrow margin") << 3.5 << 15.0;
        QTest::newRow("wider margin kept") << 25.0 << 25.0;
    }
    void leftMarginIsAtLeastFifteenMillimetres()
    {
        QFETCH(double, deviceMargin);
        QFETCH(double, expected);
        const QString pdf = m_pdf;
        // Every Printer built after this call is configured by the hook. Here the hook sends the
        // output to the test's PDF on A4 with the row's margins.
        platform::setPrinterSetup([pdf, deviceMargin](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            printer.setPageSize(QPageSize(QPageSize::A4));
            printer.setPageMargins(QMarginsF(deviceMargin, deviceMargin, deviceMargin, deviceMargin),
                                   QPageLayout::Millimeter);
        });
        platform::Printer printer;
        QCOMPARE(printer.device().pageLayout().margins(QPageLayout::Millimeter).left(), expected);
        const DocumentLayout layout = LayOutDocument(numberedLines(5), QFont(QStringLiteral("Arial"), 10), printer);
        PrintPages(printer, layout.pages, PageRange{1, 1}, 1);
        // On paper: the header and the text start that far from the sheet's edge.
        const double mm = pdfLeftmostWord(m_pdf) / 72.0 * 25.4;
        // Up to 2 mm beyond the margin is allowed, since the glyph's ink can start a little right
        // of the position where it is drawn.
        QVERIFY2(mm >= expected - 0.5 && mm < expected + 2.0, qPrintable(QString::number(mm)));
    }

    void linesAndRuleStopTenMillimetresFromTheRightEdge_data()
    {
        QTest::addColumn<double>("deviceMargin");
        QTest::addColumn<double>("chosenMargin"); // in the set-up dialog; < 0: not opened
        QTest::addColumn<double>("expected");
        // The right margin is at least 10 mm, and a wider device margin is kept.
        QTest::newRow("printer without margin") << 0.0 << -1.0 << 10.0;
        QTest::newRow("printer's narrow margin") << 3.5 << -1.0 << 10.0;
        QTest::newRow("wider margin kept") << 25.0 << -1.0 << 25.0;
        // A margin chosen in the set-up dialog that is narrower than 10 mm still ends at 10 mm,
        // even though the device's own margin was 25.
        QTest::newRow("narrow margin chosen in the set-up") << 25.0 << 2.0 << 10.0;
    }
    void linesAndRuleStopTenMillimetresFromTheRightEdge()
    {
        QFETCH(double, deviceMargin);
        QFETCH(double, chosenMargin);
        QFETCH(double, expected);
        const QString pdf = m_pdf;
        platform::setPrinterSetup([pdf, deviceMargin](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            printer.setPageSize(QPageSize(QPageSize::A4));
            printer.setPageMargins(QMarginsF(deviceMargin, deviceMargin, deviceMargin, deviceMargin),
                                   QPageLayout::Millimeter);
        });
        platform::Printer printer;
        if (chosenMargin >= 0) {
            // The scripted dialog answers the printer dialog with OK and sets the chosen margins
            // on the device.
            ScriptedDialogs boxes;
            boxes.expectPrinter(true, [chosenMargin](QPrinter& p) {
                p.setPageMargins(QMarginsF(chosenMargin, chosenMargin, chosenMargin, chosenMargin),
                                 QPageLayout::Millimeter);
            });
            QVERIFY(ChoosePrinter(printer.device()));
            // After the dialog has changed the device's margins, the printer's layout is
            // recomputed so the check below and the print use them.
            printer.refreshLayout();
        }
        QCOMPARE(printer.device().pageLayout().margins(QPageLayout::Millimeter).right(), expected);
        SharedState::NomFichierEditeur = QStringLiteral("/tmp/exercices.txt");
        const QString longLine = QStringLiteral("DEBUT ") + QStringLiteral("mot ").repeated(60) + QStringLiteral("FIN");
        const DocumentLayout layout =
            LayOutDocument(longLine + QStringLiteral("\r\n") + numberedLines(3), QFont(QStringLiteral("Arial"), 10), printer);
        PrintPages(printer, layout.pages, PageRange{1, 1}, 1);
        // The text: no word beyond the limit, and the long line reaches near it.
        const double limit = 210.0 - expected;
        const double right = pdfRightmostWord(m_pdf) / 72.0 * 25.4;
        // The text may end up to 0.2 mm past the limit but no more than 20 mm short of it, which
        // shows the long line fills the width.
        QVERIFY2(right <= limit + 0.2 && right > limit - 20, qPrintable(QString::number(right)));
        // The header's rule: the widest dark row of the page, rendered at 100
        // dots an inch, ends there too.
        QProcess render;
        // The page is rendered at 100 dots an inch with solid thin lines and no vector
        // antialiasing, so the rule shows as a crisp row of dark pixels.
        render.start(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-thinlinemode"), QStringLiteral("solid"),
                      QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-png"),
                      QStringLiteral("-singlefile"), m_pdf, m_dir.filePath(QStringLiteral("page"))});
        QVERIFY(render.waitForFinished(30000) && render.exitCode() == 0);
        const QImage page(m_dir.filePath(QStringLiteral("page.png")));
        QVERIFY(!page.isNull());
        int ruleRow = -1, ruleLength = 0, ruleEnd = -1;
        // Only the top quarter of the page is searched, where the header is. A row counts as the
        // rule if more than half its pixels are dark, and the darkest such row wins.
        for (int y = 0; y < page.height() / 4; ++y) {
            int first = -1, last = -1, dark = 0;
            for (int x = 0; x < page.width(); ++x) {
                // A pixel is dark when its grey level is under 128.
                if (qGray(page.pixel(x, y)) < 128) {
                    ++dark;
                    last = x;
                    if (first < 0)
                        first = x;
                }
            }
            if (dark > page.width() / 2 && dark > ruleLength) {
                ruleRow = y;
                ruleLength = dark;
                ruleEnd = last;
            }
        }
        QVERIFY(ruleRow >= 0);
        // The last dark pixel's right edge is turned into millimetres at 100 dpi. For example,
        // pixel 787 ends at 788 × 0.254 = 200.15 mm.
        const double ruleEndMm = (ruleEnd + 1) * 25.4 / 100.0;
        // The rule's end may be up to 0.3 mm past the limit and up to 1 mm short of it.
        QVERIFY2(ruleEndMm <= limit + 0.3 && ruleEndMm > limit - 1, qPrintable(QString::number(ruleEndMm)));
    }

    void failureAbandonsTheJob()
    {
        FailingPrinter printer;
        const DocumentLayout layout = LayOutDocument(numberedLines(200), QFont(QStringLiteral("Arial"), 10), printer);
        bool raised = false;
        try {
            // The range spans three pages, so the failure on page 2 comes in the middle of the
            // job.
            PrintPages(printer, layout.pages, PageRange{1, 3}, 1);
        } catch (const vb::Error& e) {
            raised = true;
            // The error number must be 482.
            QCOMPARE(e.number(), 482);
        }
        QVERIFY(raised);
        // The job must have been killed, not only interrupted by the exception.
        QVERIFY(printer.killed);
        QVERIFY(!QFileInfo::exists(m_pdf)); // no half document left behind
    }

    // The file, not the printer, is the cause: 75, naming the file and why.
    void unwritableFileIsAFileError()
    {
        // Points the PDF output at a folder that doesn't exist, so starting the document must fail
        // on the file itself.
        printToPdf(QStringLiteral("/nonexistent-folder/x.pdf"));
        platform::Printer printer;
        bool raised = false;
        try {
            printer.StartDoc();
        } catch (const vb::Error& e) {
            raised = true;
            // The error must be 75, not a printer error. Its text names the file and gives the
            // reason after a colon.
            QCOMPARE(e.number(), 75);
            QCOMPARE(e.description(),
                     QStringLiteral("Impossible d'imprimer dans le fichier /nonexistent-folder/x.pdf : Chemin d'accès "
                                    "introuvable"));
            // PrintFileWasTheCause must recognise this error as caused by the output file.
            QVERIFY(platform::PrintFileWasTheCause(e));
        }
        QVERIFY(raised);
    }

    void statusCountMatchesPrintedPages()
    {
        const QString text = numberedLines(130);
        const QFont font(QStringLiteral("Times New Roman"), 12);
        // CountDocumentPages counts without a printer. Its page count must equal the pages of a
        // real print in the same font, as the status bar shows the same number the print gives.
        const DocumentPageCount info = CountDocumentPages(text, font);
        platform::Printer printer;
        const DocumentLayout layout = LayOutDocument(text, font, printer);
        PrintPages(printer, layout.pages, PageRange{1, static_cast<int>(layout.pages.size())}, 1);
        QCOMPARE(pdfPageCount(m_pdf), info.pages);
        // The count must be 131, one more than the number of numbered lines.
        QCOMPARE(info.lines, 131);
    }

private:
    // One temporary folder serves the whole test object. Each test rewrites sortie.pdf inside it,
    // and the folder is removed when the object is destroyed.
    QTemporaryDir m_dir;
    // The path of the PDF file that init sets up for each test, and that the pdf helpers read
    // back.
    QString m_pdf;
};

CALVORIN_TEST_MAIN(tst_PrintLayout)
#include "tst_print_layout.moc"
