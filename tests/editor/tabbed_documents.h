// The documents the program writes into the editor with tabs between their
// columns, as the editor's and the printing tests lay them out: each table of
// the tables window, the calculator's log, the three tests' reports and the
// calculator's data.
#pragma once

#include "editor/document_print.h"
#include "editor/logic/paginator.h"
#include "exercises_tests/logic/test_reports.h"
#include "operation_calculator/logic/session_texts.h"
#include "platform/painted_text.h"
#include "platform/printer.h"
#include "platform/tab_stops.h"
#include "tables_rules/logic/table_texts.h"

#include <QFontMetricsF>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QTest>

namespace tabbedtest {

// The advanced test's report of a run with problem 1 right and the 49 others
// left empty: fifty lines "2 points" or "0 points", a tab, "Réponse  (k):  ".
inline QString AdvancedReportOfOneRightAnswer()
{
    AdvancedReportInput input;
    input.note = QStringLiteral("2%");
    input.time = QStringLiteral("00:04:10");
    for (int k = 1; k <= 50; ++k) {
        AdvancedReportEntry entry{QStringLiteral("Combien de litres le producteur produit-il en une semaine ?"),
                                  QStringLiteral("3500"), std::nullopt, std::nullopt};
        if (k == 1)
            entry.answer = entry.filtered = QStringLiteral("3500");
        input.entries << entry;
    }
    return AdvancedTestReport(input).text();
}

// (what it is, its text)
inline QList<QPair<QString, QString>> TabbedDocuments()
{
    QList<QPair<QString, QString>> documents;
    for (const char* kind : {"ADDITION", "SOUSTRACTION", "MULTIPLICATION", "DIV2", "DIV3", "DIV5", "DIV7", "DIV10",
                             "DIV11"})
        documents.append({QString::fromLatin1(kind),
                          table_texts::TablesTextExport(QString::fromLatin1(kind), QStringLiteral("TABLE"))});
    // The calculator's log, its operations numbered to 12, each right or wrong.
    QString log;
    for (int n = 1; n <= 12; ++n)
        log += OperationLogEntry(n % 8 + 1, QString::number(n * 7), QString::number(n), QString::number(n * 8),
                                 QString::number(n * 8 + n % 2), n, n % 2 == 0);
    documents.append({QStringLiteral("the calculator's log"), log});
    // The normal test's report: its head and twenty calculations.
    NormalReportInput normal;
    normal.note = QStringLiteral("85%");
    normal.time = QStringLiteral("00:03:12");
    for (int i = 1; i <= 20; ++i)
        normal.entries << NormalReportEntry{QStringLiteral("%1 + %2").arg(i * 3).arg(i), double(i * 4),
                                            QString::number(i * 4 + (i % 3 == 0))};
    documents.append({QStringLiteral("the normal test's report"), NormalTestReport(normal).text()});
    documents.append({QStringLiteral("the advanced test's report"), AdvancedReportOfOneRightAnswer()});
    // The calculator's data of y = x * x, x from -10 to 10.
    QString data;
    for (int x = -10; x <= 10; ++x)
        data += QStringLiteral("\r\n%1\t%2").arg(x).arg(x * x);
    documents.append({QStringLiteral("the calculator's data"), data});
    // The teacher's test's report of twenty exercises, every other one right.
    TeacherReportInput teacher;
    teacher.exerciseCount = 20;
    teacher.note = QStringLiteral("50%");
    teacher.time = QStringLiteral("00:12:40");
    for (int i = 1; i <= 20; ++i) {
        teacher.exercises << QStringLiteral("Combien font %1 fois 3 ?").arg(i);
        teacher.answers << QString::number(i * 3 + i % 2);
        teacher.points << (i % 2 == 0 ? 5.0 : 0.0);
    }
    documents.append({QStringLiteral("the teacher's test's report"), TeacherTestReport(teacher).text()});
    return documents;
}

// The sizes the tables are checked at: the editor's own, the one "Éditer"
// sets, and others of its "Taille" menu from small to large.
inline QList<double> CheckedSizes()
{
    return {10.0, 12.0, 8.0, 14.0, 20.0};
}

// A line printed whole, and where each text after a run of tabs starts on it,
// in the printer's dots from the line's left end.
struct PrintedLine {
    QString text;
    QList<double> starts;
};

// A document printed at a font, read from what the pages draw: its lines that
// hold a tab and that the page did not cut, and the printer's tab stop.
struct PrintedColumns {
    QList<PrintedLine> lines;
    double stop = 0;
};

inline PrintedColumns PrintColumns(const QString& text, const QFont& font)
{
    PrintedColumns printed;
    platform::Printer printer;
    const DocumentLayout layout = LayOutDocument(text, font, printer);
    QList<platform::PaintedText> painted;
    const platform::PaintedTextWatcher previous = platform::setPaintedTextWatcher([&painted](const platform::PaintedText& t) {
        if (!t.cleared)
            painted << t;
    });
    PrintPages(printer, layout.pages, PageRange{1, int(layout.pages.size())}, 1);
    platform::setPaintedTextWatcher(previous);
    printed.stop = platform::TabStopDistance(QFontMetricsF(layout.font, &printer.device()));
    // The texts come as the pages print them: a page's header, then the
    // pieces of each of its lines that hold any character.
    const QStringList documentLines = DocumentLines(text);
    const QSet<QString> whole(documentLines.begin(), documentLines.end());
    int next = 0;
    for (const PrintedPage& page : layout.pages) {
        if (!painted.value(next++).text.startsWith(QStringLiteral("Fichier")))
            return {};
        for (const QString& line : page.lines) {
            const QStringList pieces = line.split(QLatin1Char('\t'));
            PrintedLine printedLine{line, {}};
            for (int i = 0; i < pieces.size(); ++i) {
                if (pieces[i].isEmpty())
                    continue;
                if (painted.value(next).text != pieces[i])
                    return {};
                if (i > 0)
                    printedLine.starts << painted[next].box.left();
                ++next;
            }
            if (line.contains(QLatin1Char('\t')) && whole.contains(line))
                printed.lines << printedLine;
        }
    }
    return printed;
}

} // namespace tabbedtest
