// What every printing window puts on paper and under which name: each kind
// of print keeps at least 10 mm on every side (15 mm on the left), measured
// on the page rendered from its PDF file, also from a printer whose own
// margins are a few millimetres; and each window names its jobs and the
// files they write after itself ("Calculatrice", "Graphe", the editor's
// document or "Éditeur"), whichever window chose the PDF file. A print
// removes the hidden files that jobs killed part-way left in its folder, and
// leaves those that another copy is still writing.
#include "support/calculator_input.h"
#include "support/clipped_text.h"
#include "support/harness.h"
#include "other_copy.h"

#include "core/shared_state.h"
#include "editor/editor_text_box.h"
#include "editor/editor_window.h"
#include "editor/print_dialog.h"
#include "editor/print_support.h"
#include "platform/printer.h"
#include "scientific_calculator/calculator_window.h"
#include "scientific_calculator/graph_window.h"
#include "scientific_calculator/open_calculator.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

using namespace calvorin::test;

namespace {

// A calculation typed on the keyboard, ended by Enter ("=").
void calculate(ScientificCalculatorWindow& w, const QString& keys)
{
    w.ReadOut->setFocus();
    QTest::keyClicks(w.ReadOut, keys);
    QTest::keyClick(w.ReadOut, Qt::Key_Return);
}

// The editor holding a document of that file name ("": untitled), printed
// through its print dialog's "OK".
void printFromTheEditor(const QString& text, const QString& fileName = QString())
{
    EditorWindow& editor = EditorWindow::instance();
    editor.Show();
    // A first document: "Nouveau", as the user starts one.
    if (!editor.mnuItemImprimer->isEnabled())
        action(editor, QStringLiteral("mnuItemNouveau"))->trigger();
    SharedState::NomFichierEditeur = fileName;
    editor.TxtFichier->setText(text);
    ModalScript script([](FormBase& dialog) { QTest::mouseClick(control<QPushButton>(dialog, "cmdOK"), Qt::LeftButton); });
    action(editor, QStringLiteral("mnuItemImprimer"))->trigger();
    QCOMPARE(script.count(), 1);
}

// The ink of the first page of a PDF file drawn at 100 dots an inch: the
// millimetres of white between it and each edge of the sheet.
struct Margins {
    double left = -1, top = -1, right = -1, bottom = -1;
};
Margins inkMargins(const QString& pdf)
{
    QTemporaryDir dir;
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-f"),
                                              QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                              QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                                              dir.filePath(QStringLiteral("page"))});
    if (!render.waitForFinished(30000) || render.exitCode() != 0)
        return {};
    const QImage page = QImage(dir.filePath(QStringLiteral("page.png"))).convertToFormat(QImage::Format_RGB32);
    int x0 = page.width(), y0 = page.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < page.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x)
            if (qGray(row[x]) < 230) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    if (x1 < 0)
        return {};
    const double mm = 25.4 / 100;
    return {x0 * mm, y0 * mm, (page.width() - 1 - x1) * mm, (page.height() - 1 - y1) * mm};
}

QString pdfTitle(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Title:")))
            return line.mid(6).trimmed();
    return QString();
}

using Print = std::function<void()>;

} // namespace

Q_DECLARE_METATYPE(Print)

class tst_PrintJobs : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        freshProgram();
        platform::ForgetKeptPrinterSetup();
        SharedState::TypeUtilisateur = QStringLiteral("PROF");
    }
    void cleanup()
    {
        platform::setPrinterSetup({});
        platform::ForgetKeptPrinterSetup();
    }

    void everyPrintKeepsItsMargins_data();
    void everyPrintKeepsItsMargins();
    void eachWindowNamesItsJobs();
    void printRemovesWhatKilledJobsLeft();
    void printOverALinkKeepsTheLink();
};

void tst_PrintJobs::everyPrintKeepsItsMargins_data()
{
    QTest::addColumn<Print>("print");
    QTest::addColumn<bool>("landscape");   // a square drawing reaches the top and bottom margins so
    QTest::addColumn<bool>("fullWidth");   // the ink reaches near the right margin too
    QTest::addColumn<bool>("fullHeight");  // the first page is full: the ink reaches near its bottom margin

    QTest::newRow("the calculator's text, over two pages") << Print([] {
        ScientificCalculatorWindow& w = openCalculator();
        for (int i = 1; i <= 120; ++i)
            calculate(w, QStringLiteral("%1*123456789012").arg(i));
        w.mnuPrint[1]->trigger();
    }) << false << false << true;
    QTest::newRow("the graph window") << Print([] {
        ScientificCalculatorWindow& w = openCalculator();
        programFunction(w, QStringLiteral("100000*x"));
        typeRows(w, {QStringLiteral("-7"), QStringLiteral("2"), QStringLiteral("3")});
        QTest::mouseClick(w.cmdGraphData, Qt::LeftButton);
        QTest::mouseClick(GraphWindow::instance().cmdPrintGraph, Qt::LeftButton);
    }) << false << true << false;
    QTest::newRow("the data graph") << Print([] {
        ScientificCalculatorWindow& w = openCalculator();
        programFunction(w, QStringLiteral("x^2"));
        typeRows(w, {QStringLiteral("-3"), QStringLiteral("1"), QStringLiteral("2")});
        w.mnuPrint[0]->trigger();
    }) << false << true << true;
    QTest::newRow("a curve, landscape") << Print([] {
        ScientificCalculatorWindow& w = openCalculator();
        w.mnuShape[24]->trigger();
        QTest::keyClicks(w.ReadOut, QStringLiteral("x^2/4"));
        QTest::keyClick(w.ReadOut, Qt::Key_Return);
        w.finishDrawing();
        w.mnuPrint[0]->trigger();
    }) << true << false << true;
    QTest::newRow("the histogram, landscape") << Print([] {
        ScientificCalculatorWindow& w = openCalculator();
        QTest::mouseClick(w.cmdStat, Qt::LeftButton);
        for (const QString v : {QStringLiteral("30"), QStringLiteral("12"), QStringLiteral("7")}) {
            w.ReadOut->selectAll();
            QTest::keyClicks(w.ReadOut, v);
            QTest::mouseClick(w.cmdData, Qt::LeftButton);
        }
        w.mnuPrint[2]->trigger();
    }) << true << false << true;
    QTest::newRow("the editor's pages") << Print([] {
        QString text;
        for (int i = 1; i <= 120; ++i)
            text += QStringLiteral("Ligne %1 du document\r\n").arg(i);
        printFromTheEditor(text);
    }) << false << false << false;   // its pages keep lines to spare under the text
}

void tst_PrintJobs::everyPrintKeepsItsMargins()
{
    QFETCH(Print, print);
    QFETCH(bool, landscape);
    QFETCH(bool, fullWidth);
    QFETCH(bool, fullHeight);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    // A printer whose own margins are 3,5 mm, as many are.
    platform::setPrinterSetup([pdf, landscape](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        printer.setPageMargins(QMarginsF(3.5, 3.5, 3.5, 3.5), QPageLayout::Millimeter);
    });
    ScriptedDialogs boxes;
    print();
    QVERIFY(boxes.allShown());
    QVERIFY(QFile::exists(pdf));
    const Margins m = inkMargins(pdf);
    const QString shown = QStringLiteral("left %1, top %2, right %3, bottom %4 mm")
                              .arg(m.left)
                              .arg(m.top)
                              .arg(m.right)
                              .arg(m.bottom);
    // Half a millimetre for the rendering's pixels and the glyphs' edges.
    QVERIFY2(m.left >= 15 - 0.5, qPrintable(shown));
    QVERIFY2(m.top >= 10 - 0.5, qPrintable(shown));
    QVERIFY2(m.right >= 10 - 0.5, qPrintable(shown));
    QVERIFY2(m.bottom >= 10 - 0.5, qPrintable(shown));
    // The print does reach its margins: on the top, and where it fills the
    // page, on the other sides (so the sides measured are the margins).
    QVERIFY2(m.top < 20, qPrintable(shown));
    if (!landscape)
        QVERIFY2(m.left < 22, qPrintable(shown));
    if (fullWidth)
        QVERIFY2(m.right < 16, qPrintable(shown));
    if (fullHeight)
        QVERIFY2(m.bottom < 20, qPrintable(shown));
}

void tst_PrintJobs::eachWindowNamesItsJobs()
{
    const QString work = home() + QStringLiteral("/Travaux/");
    SharedState::WorkDirectory = work;
    // The machine's own set-up, without a printer: the calculator's set-up
    // dialog says to print to the PDF file it proposes.
    platform::setPrinterSetup({});
    ScientificCalculatorWindow& calculator = openCalculator();
    {
        ScriptedDialogs boxes;
        boxes.expectPrinter(true, [&boxes](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(boxes.printerRequests.last().pdfFileName);
        });
        calculator.mnuConfigurePrinter->trigger();
        QVERIFY(boxes.allShown());
        QCOMPARE(boxes.printerRequests.last().pdfFileName, work + QStringLiteral("Calculatrice.pdf"));
    }
    ScriptedDialogs boxes;   // no box: every job has a file of its own
    // The calculator's text: the file just chosen.
    calculate(calculator, QStringLiteral("12+30"));
    calculator.mnuPrint[1]->trigger();
    QVERIFY(QFile::exists(work + QStringLiteral("Calculatrice.pdf")));
    QCOMPARE(pdfTitle(work + QStringLiteral("Calculatrice.pdf")), QStringLiteral("Calculatrice"));

    // The editor's named document: its own name, not the calculator's.
    printFromTheEditor(QStringLiteral("Une ligne\r\n"), QStringLiteral("/tmp/fiche.txt"));
    QVERIFY(QFile::exists(work + QStringLiteral("fiche.pdf")));
    QCOMPARE(pdfTitle(work + QStringLiteral("fiche.pdf")), QStringLiteral("fiche"));

    // The graph window: "Graphe".
    programFunction(calculator, QStringLiteral("2*x"));
    typeRows(calculator, {QStringLiteral("1"), QStringLiteral("2")});
    QTest::mouseClick(calculator.cmdGraphData, Qt::LeftButton);
    QTest::mouseClick(GraphWindow::instance().cmdPrintGraph, Qt::LeftButton);
    QVERIFY(QFile::exists(work + QStringLiteral("Graphe.pdf")));
    QCOMPARE(pdfTitle(work + QStringLiteral("Graphe.pdf")), QStringLiteral("Graphe"));

    // An untitled document of the editor: "Éditeur".
    printFromTheEditor(QStringLiteral("Une autre ligne\r\n"));
    QVERIFY(QFile::exists(work + QStringLiteral("Éditeur.pdf")));
    QCOMPARE(pdfTitle(work + QStringLiteral("Éditeur.pdf")), QStringLiteral("Éditeur"));

    // The calculator again: its own name, the next free one.
    calculator.mnuPrint[1]->trigger();
    QVERIFY(QFile::exists(work + QStringLiteral("Calculatrice (2).pdf")));
    QVERIFY(boxes.allShown());
    QStringList files = QDir(work).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    files.sort();
    QStringList expected{"Calculatrice (2).pdf", "Calculatrice.pdf", "Éditeur.pdf", "Graphe.pdf", "fiche.pdf"};
    expected.sort();
    QCOMPARE(files, expected);

    // The editor's set-up dialog proposes the document's next free file.
    SharedState::NomFichierEditeur = QStringLiteral("/tmp/fiche.txt");
    EditorWindow::instance().TxtFichier->setText(QStringLiteral("Encore\r\n"));
    QString proposed;
    ModalScript script([&](FormBase& dialog) {
        ScriptedDialogs setUp;
        setUp.expectPrinter(true, [&proposed](QPrinter& p) { proposed = p.outputFileName(); });
        QTest::mouseClick(control<QPushButton>(dialog, "cmdConfiguration"), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>(dialog, "cmdAnnuler"), Qt::LeftButton);
    });
    action(EditorWindow::instance(), QStringLiteral("mnuItemImprimer"))->trigger();
    QCOMPARE(proposed, work + QStringLiteral("fiche (2).pdf"));
}

// The hidden files of PDF jobs in a folder, by name.
static QStringList partialFilesIn(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral(".*.partiel")}, QDir::Files | QDir::Hidden, QDir::Name);
}

void tst_PrintJobs::printRemovesWhatKilledJobsLeft()
{
    const QString folder = home() + QStringLiteral("/Impressions");
    QVERIFY(QDir().mkpath(folder));
    // A copy killed as it printed: its hidden file stays behind.
    {
        OtherCopy killed({QStringLiteral("print"), folder + QStringLiteral("/Graphe.pdf")});
        QVERIFY2(killed.waitFor("printing"), qPrintable(killed.errors()));
        killed.killHard();
    }
    const QStringList leftByTheKilled = partialFilesIn(folder);
    QCOMPARE(leftByTheKilled.size(), 1);
    QVERIFY(leftByTheKilled.first().startsWith(QStringLiteral(".Graphe.pdf.")));
    // A copy still printing into the same folder.
    OtherCopy printing({QStringLiteral("print"), folder + QStringLiteral("/Calculatrice.pdf")});
    QVERIFY2(printing.waitFor("printing"), qPrintable(printing.errors()));
    QStringList leftByTheLiving = partialFilesIn(folder);
    for (const QString& name : leftByTheKilled)
        leftByTheLiving.removeAll(name);
    QCOMPARE(leftByTheLiving.size(), 1);
    // Files without a machine's mark (a copy where the system tells none):
    // one untouched for two days goes; one just written may still be being
    // written, here or by another machine sharing the folder.
    const QString oldQuiet = QStringLiteral(".fiche.pdf.4242.123456.partiel");
    const QString oldRecent = QStringLiteral(".fiche.pdf.4242.654321.partiel");
    for (const QString& name : {oldQuiet, oldRecent}) {
        QFile f(QDir(folder).filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
    }
    {
        QFile f(QDir(folder).filePath(oldQuiet));
        QVERIFY(f.open(QIODevice::ReadWrite));
        const QDateTime twoDaysAgo = QDateTime::currentDateTime().addSecs(-2 * 24 * 60 * 60);
        QVERIFY(f.setFileTime(twoDaysAgo, QFileDevice::FileModificationTime));
    }
    // This copy prints into the folder.
    platform::setPrinterSetup([folder](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder + QStringLiteral("/Éditeur.pdf"));
    });
    {
        ScriptedDialogs boxes; // nothing to say
        printFromTheEditor(QStringLiteral("Une ligne\r\n"));
    }
    QVERIFY(QFile::exists(folder + QStringLiteral("/Éditeur.pdf")));
    QStringList expected{oldRecent, leftByTheLiving.first()};
    expected.sort();
    QStringList left = partialFilesIn(folder);
    left.sort();
    QCOMPARE(left, expected);
    // The living copy's job is untouched: its file is the one it still writes.
    QVERIFY(QFile::exists(QDir(folder).filePath(leftByTheLiving.first())));
}

// A PDF file named through a symbolic link is written where the link leads,
// as a save over a link does: the link stays a link, in its own folder.
void tst_PrintJobs::printOverALinkKeepsTheLink()
{
    const QString folder = home() + QStringLiteral("/Impressions");
    const QString elsewhere = home() + QStringLiteral("/Classe");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QDir().mkpath(elsewhere));
    const QString real = elsewhere + QStringLiteral("/cours.pdf");
    const QString link = folder + QStringLiteral("/cours.pdf");
    {
        QFile old(real);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("ancien");
    }
    QVERIFY(QFile::link(real, link));
    platform::setPrinterSetup([link](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(link);
    });
    {
        ScriptedDialogs boxes; // nothing to say
        printFromTheEditor(QStringLiteral("Une ligne\r\n"));
    }
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(QFileInfo(link).symLinkTarget(), real);
    QVERIFY(fileBytes(real).startsWith("%PDF"));
    QVERIFY(partialFilesIn(folder).isEmpty());
    QVERIFY(partialFilesIn(elsewhere).isEmpty());
}

CALVORIN_TEST_MAIN(tst_PrintJobs)
#include "tst_print_jobs.moc"
