// Cuts the editor's document into printed pages. Printing, the print preview
// and the status bar's page count all use it, so page p on screen is page p on
// paper. Pure: the width of a text comes from the measure it is given.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The width of a text, in the same unit as the page width.
using TextMeasure = std::function<double(const QString&)>;

// How pages are laid out: lines of text under the header, and the width a
// printed line may take.
struct PageLayout {
    int linesPerPage = 1;
    double width = 0.0;
    TextMeasure measure;
};

// The result of a page pass: the page count, then the document's line count
// as the text box shows it (an empty text has one line; a final line break
// opens one more, empty line).
struct DocumentPageCount {
    int pages = 0;
    int lines = 0;
};

// One printed page: its number (from 1) and its printed lines, wrapped.
struct PrintedPage {
    int number = 0;
    QStringList lines;
};

// The document's lines; CR LF, CR or LF end a line. A line end at the very
// end opens no further printed line, so a document that ends with a line
// break gets no blank last page. "" -> {}; "a\r\nb\r\n" -> {"a", "b"};
// "a\n\nb" -> {"a", "", "b"}.
QStringList DocumentLines(const QString& text);

// Lines of text a page holds under its header, from the height of the
// printable area and of one line: the whole number of lines that fit, less 6
// for the header, the rule, the empty line and a margin, and never below 1 so
// that every page prints something. (27.7, 0.5) -> 49; (2, 0.5) -> 1.
int LinesPerPage(double pageHeight, double lineHeight);

// Cuts one line into pieces no wider than `width`, breaking after the last
// blank that fits (the blanks at a break are not printed) or, in a word
// longer than the line, between characters. A piece holds at least one
// character. "" -> {""}.
QStringList WrapLine(const QString& line, double width, const TextMeasure& measure);

// The pages of a document: its lines wrapped to the width, linesPerPage
// printed lines to a page, the last page holding what is left. No page for an
// empty document.
QList<PrintedPage> Paginate(const QString& text, const PageLayout& layout);

// Page count and line count of a document laid out so.
DocumentPageCount CountPages(const QString& text, const PageLayout& layout);

// A page range as typed, "De" the first page and "A" the last, kept within
// the document's pages 1..pageCount. Empty when nothing of it lies there.
struct PageRange {
    int first = 1;
    int last = 0;
    bool isEmpty() const { return last < first; }
    int count() const { return isEmpty() ? 0 : last - first + 1; }
};
PageRange ClampRange(int from, int to, int pageCount);
