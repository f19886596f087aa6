// The print dialog: opening mode, range, copies, key filters, the printer
// set-up and failures, with every job printed to a PDF file and read back.
#include "support/harness.h"
#include "platform/number_box.h"
#include "print_support.h"

#include "editor/document_print.h"
#include "editor/editor_text_box.h"
#include "editor/editor_window.h"
#include "editor/print_dialog.h"
#include "platform/printer.h"
#include "core/shared_state.h"
#include "core/vb.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextEdit>

#include <sys/stat.h>

using namespace printtest;

namespace {
// A printer that breaks down when its second page starts.
class BrokenPrinter : public platform::Printer {
public:
    // Points at a flag owned by the test, so the test can see afterwards whether the job was
    // abandoned.
    bool* killed;
    explicit BrokenPrinter(bool* k) : killed(k) {}
    // Every call throws the printer error, so the job fails at its first page break, after the
    // first page has started but before a second one can.
    void NewPage() override { throw vb::Error(vb::ErrPrinter); }
    void KillDoc() override
    {
        *killed = true;
        // The flag is set first, and then the base class still does its own abandoning of the job.
        platform::Printer::KillDoc();
    }
};
// A printer that notes the print dialog's caption when a page header is printed.
class CaptionWatchingPrinter : public platform::Printer {
public:
    // A list owned by the test; it gets one caption for each page header seen.
    QStringList* captions;
    explicit CaptionWatchingPrinter(QStringList* c) : captions(c) {}
    void Print(const QString& line) override
    {
        // Only header lines count, because each page begins with one "Fichier: " line; a dialog
        // that is not loaded is skipped, so there is no caption to record.
        if (line.startsWith(QStringLiteral("Fichier: ")) && PrintDialog::isLoaded())
            *captions << PrintDialog::instance().Caption();
        // The line is passed on, so the PDF still gets the full text and the job carries on
        // normally.
        platform::Printer::Print(line);
    }
};
} // namespace

// Each test runs on a fresh program whose printer writes a PDF file in a temporary folder, then
// reads that file back to count pages and find their headers.
class tst_PrintDialog : public QObject {
    Q_OBJECT

    // A document of three pages in Arial 10 on A4.
    PrintDialog& openWithThreePages()
    {
        // 150 numbered lines in Arial 10 fill exactly three A4 pages, as
        // okAtOncePrintsTheWholeDocument confirms through CountDocumentPages. The editor is set up
        // before instance() is asked for the dialog, and the test expects the dialog to read the
        // editor's font and size when it opens.
        EditorWindow& editor = EditorWindow::instance();
        editor.NewFile();
        editor.TxtFichier->setFont(QFont(QStringLiteral("Arial"), 10));
        editor.TxtFichier->setText(numberedLines(150));
        SharedState::NomFichierEditeur = QStringLiteral("/tmp/fiche.txt");
        return PrintDialog::instance();
    }
    void press(PrintDialog& dialog, const QString& name)
    {
        // Controls are found by their object names, which keep the index in brackets, as in
        // "optImprimer(1)".
        QTest::mouseClick(control<QPushButton>(dialog, name), Qt::LeftButton);
    }
    void type(QLineEdit* box, const QString& text)
    {
        // The box gets focus before the keys arrive, as it would when a user tabs into it and
        // types.
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(box, text);
    }

private slots:
    void init()
    {
        // Printer set-up kept by an earlier test, such as the A5 sheet in
        // printerSetupChangesTheSheetForLaterJobsToo, would otherwise change the page counts here.
        calvorin::test::freshProgram();
        platform::ForgetKeptPrinterSetup();
        QVERIFY(m_dir.isValid());
        m_pdf = m_dir.filePath(QStringLiteral("sortie.pdf"));
        // The old PDF is removed so that the "file does not exist" checks prove that this test
        // printed nothing.
        QFile::remove(m_pdf);
        printToPdf(m_pdf);
        // Tests that do not call openWithThreePages, such as editorMenusTickThePrintedFont, still
        // get this name in the page header.
        SharedState::NomFichierEditeur = QStringLiteral("/tmp/fiche.txt");
    }
    // An empty set-up goes back to the printer set-up each test starts with.
    void cleanup() { platform::setPrinterSetup({}); }

    void opensWithEveryControl()
    {
        PrintDialog& dialog = openWithThreePages();
        QCOMPARE(dialog.Caption(), QStringLiteral("Imprimer"));
        QCOMPARE(control<QLineEdit>(dialog, "txtNombreDeCopies")->text(), QStringLiteral("1"));
        QCOMPARE(control<QLineEdit>(dialog, "txtDePage")->text(), QStringLiteral("1"));
        // Both range boxes start at 1, but the mode starts as "TOUT", so the range is not used
        // until the user picks Pages.
        QCOMPARE(control<QLineEdit>(dialog, "txtAPage")->text(), QStringLiteral("1"));
        // The two characters are held by the box's reading of what comes in.
        QCOMPARE(platform::NumberBoxLimit(control<QLineEdit>(dialog, "txtAPage")), 2);
        QCOMPARE(control<QRadioButton>(dialog, "optImprimer(0)")->text(), QStringLiteral("&Tout"));
        QCOMPARE(control<QRadioButton>(dialog, "optImprimer(1)")->text(), QStringLiteral("&Pages :"));
        QCOMPARE(control<QPushButton>(dialog, "cmdConfiguration")->text(), QStringLiteral("Configuration..."));
        auto* sizes = control<QComboBox>(dialog, "lstDesTailles");
        // The sizes run from 5 to 16. With the editor at 10, the current entry is "10".
        QCOMPARE(sizes->count(), 12);
        QCOMPARE(sizes->itemText(0), QStringLiteral("5"));
        QCOMPARE(sizes->itemText(11), QStringLiteral("16"));
        QCOMPARE(sizes->currentText(), QStringLiteral("10"));
        QCOMPARE(control<QComboBox>(dialog, "lstDesPolices")->currentText(), QStringLiteral("Arial"));
        QVERIFY(control<QTextEdit>(dialog, "Texte4")->toPlainText().startsWith(QStringLiteral("Il était une fois...")));
        // A screenshot is saved only when CALVORIN_SHOTS names a folder, so normal runs never show
        // the dialog.
        if (!qEnvironmentVariableIsEmpty("CALVORIN_SHOTS")) {
            dialog.show();
            QCoreApplication::processEvents();
            dialog.grab().save(qEnvironmentVariable("CALVORIN_SHOTS") + QStringLiteral("/print_dialog.png"));
        }
    }

    void okAtOncePrintsTheWholeDocument()
    {
        PrintDialog& dialog = openWithThreePages();
        QCOMPARE(dialog.PrintRangeMode, QStringLiteral("TOUT"));
        QVERIFY(control<QRadioButton>(dialog, "optImprimer(0)")->isChecked());
        press(dialog, "cmdOK");
        // After a good print, OK also unloads the dialog.
        QVERIFY(!PrintDialog::isLoaded());
        QCOMPARE(pdfPageCount(m_pdf), 3);
        const QStringList pages = pdfPages(m_pdf);
        for (int p = 1; p <= 3; ++p)
            // pdftotext gives the blanks of a proportional font only roughly.
            QVERIFY(pages.at(p - 1).simplified().startsWith(QStringLiteral("Fichier: /tmp/fiche.txt Page: %1 Date: ").arg(p)));
        // The preview and the status bar count the pages the printer printed.
        QCOMPARE(CountDocumentPages(numberedLines(150), QFont(QStringLiteral("Arial"), 10)).pages, 3);
    }

    // Each row has what is typed into De and into À, and the page numbers the sheets should carry.
    // An À past the end stops at page 3, and a De of 0, or an empty De, starts at page 1.
    void rangeFromDeToA_data()
    {
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QStringList>("printed"); // page numbers of the sheets
        QTest::newRow("De 2 A 3") << "2" << "3" << QStringList{"2", "3"};
        QTest::newRow("one page") << "2" << "2" << QStringList{"2"};
        QTest::newRow("A beyond the last page") << "2" << "99" << QStringList{"2", "3"};
        QTest::newRow("De 0 starts at page 1") << "0" << "1" << QStringList{"1"};
        QTest::newRow("empty De counts as 0") << "" << "2" << QStringList{"1", "2"};
    }
    void rangeFromDeToA()
    {
        QFETCH(QString, de);
        QFETCH(QString, a);
        QFETCH(QStringList, printed);
        PrintDialog& dialog = openWithThreePages();
        auto* from = control<QLineEdit>(dialog, "txtDePage");
        auto* to = control<QLineEdit>(dialog, "txtAPage");
        from->clear();
        to->clear();
        type(from, de);
        type(to, a);
        // Typing a digit into a range box switches the mode to "NONTOUT" by itself, as
        // digitInAPageBoxChoosesTheRange checks.
        QCOMPARE(dialog.PrintRangeMode, QStringLiteral("NONTOUT"));
        press(dialog, "cmdOK");
        QVERIFY(!PrintDialog::isLoaded());
        const QStringList pages = pdfPages(m_pdf);
        QCOMPARE(pages.size(), printed.size());
        // Each printed sheet must carry its own page number, so "2" to "3" gives two sheets whose
        // headers read Page: 2 and Page: 3.
        for (int i = 0; i < printed.size(); ++i)
            QVERIFY(pages.at(i).simplified().contains(QStringLiteral("Page: ") + printed.at(i) + QStringLiteral(" Date")));
    }

    // Only De greater than À beeps. A range that reaches no page, such as 7 to 9, or 0 to 0 in a
    // three-page document, gets the page-count message with no beep.
    void refusedRanges_data()
    {
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("beeps");
        QTest::newRow("De after A")
            << "5" << "3"
            << "La valeur entrée dans la case 'De' doit être inférieure à celle dans la case 'À'." << 1;
        QTest::newRow("after the last page") << "7" << "9"
                                            << "Aucune page à imprimer entre ces limites: le document compte 3 page(s)."
                                            << 0;
        QTest::newRow("A 0") << "0" << "0"
                             << "Aucune page à imprimer entre ces limites: le document compte 3 page(s)." << 0;
    }
    void refusedRanges()
    {
        QFETCH(QString, de);
        QFETCH(QString, a);
        QFETCH(QString, message);
        QFETCH(int, beeps);
        PrintDialog& dialog = openWithThreePages();
        // setText does not go through the key filter, so it does not pick the range mode; the
        // Pages radio is checked by hand below.
        control<QLineEdit>(dialog, "txtDePage")->setText(de);
        control<QLineEdit>(dialog, "txtAPage")->setText(a);
        control<QRadioButton>(dialog, "optImprimer(1)")->setChecked(true);
        // ScriptedDialogs answers the expected message box and counts beeps while it lives.
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation, message);
        press(dialog, "cmdOK");
        QVERIFY(boxes.allShown());
        QCOMPARE(boxes.beeps(), beeps);
        // A refused range leaves the dialog open and creates no PDF.
        QVERIFY(PrintDialog::isLoaded());
        QVERIFY(!QFileInfo::exists(m_pdf));
    }

    void zeroCopiesIsRefused_data()
    {
        QTest::addColumn<QString>("copies");
        QTest::newRow("0") << "0";
        // An empty copies box counts as 0 and is refused in the same way.
        QTest::newRow("empty") << "";
    }
    void zeroCopiesIsRefused()
    {
        QFETCH(QString, copies);
        PrintDialog& dialog = openWithThreePages();
        control<QLineEdit>(dialog, "txtNombreDeCopies")->setText(copies);
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Le nombre de copies doit être au moins égal à 1."));
        press(dialog, "cmdOK");
        QVERIFY(boxes.allShown());
        QVERIFY(PrintDialog::isLoaded());
        QVERIFY(!QFileInfo::exists(m_pdf));
    }

    void copiesPrintEveryPageEachTime()
    {
        PrintDialog& dialog = openWithThreePages();
        auto* copies = control<QLineEdit>(dialog, "txtNombreDeCopies");
        copies->clear();
        type(copies, QStringLiteral("2"));
        press(dialog, "cmdOK");
        const QStringList pages = pdfPages(m_pdf);
        // Two copies of three pages give six sheets. Sheet index 3 carries Page: 1 again, so each
        // copy is the whole document, not each page repeated in place.
        QCOMPARE(pages.size(), 6);
        QVERIFY(pages.at(3).simplified().contains(QStringLiteral("Page: 1 Date")));
    }

    void refusedKeyIsDroppedWithABeep_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("beeps");
        // Each row lists the box, its starting text, the keys typed, the text expected and the
        // beeps. In "4 5" only the space is dropped. A third digit into a box held to two
        // characters is dropped silently, with no beep.
        QTest::newRow("letter in the copies box") << "txtNombreDeCopies" << "12" << "x" << "12" << 1;
        QTest::newRow("minus in De") << "txtDePage" << "3" << "-" << "3" << 1;
        QTest::newRow("digits and a space in A") << "txtAPage" << "" << "4 5" << "45" << 1;
        QTest::newRow("third digit does not fit") << "txtDePage" << "12" << "3" << "12" << 0;
    }
    void refusedKeyIsDroppedWithABeep()
    {
        QFETCH(QString, box);
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        QFETCH(int, beeps);
        PrintDialog& dialog = openWithThreePages();
        auto* edit = control<QLineEdit>(dialog, box);
        edit->setText(before);
        ScriptedDialogs boxes;
        type(edit, typed);
        QCOMPARE(edit->text(), after);
        QCOMPARE(boxes.beeps(), beeps);
    }

    void editingKeysAreNotRefused()
    {
        PrintDialog& dialog = openWithThreePages();
        // The dialog is shown so that the key clicks and Return reach a real focused box.
        dialog.show();
        auto* copies = control<QLineEdit>(dialog, "txtNombreDeCopies");
        copies->setFocus();
        copies->setText(QStringLiteral("12"));
        copies->setCursorPosition(0);
        ScriptedDialogs boxes;
        // With the cursor at position 0, Delete removes the "1" of "12" and leaves "2". Neither
        // Delete nor End counts as a refused key.
        QTest::keyClick(copies, Qt::Key_Delete);
        QTest::keyClick(copies, Qt::Key_End);
        QCOMPARE(copies->text(), QStringLiteral("2"));
        QCOMPARE(boxes.beeps(), 0);
        // Enter in a box presses OK.
        QTest::keyClick(copies, Qt::Key_Return);
        QVERIFY(!PrintDialog::isLoaded());
        // The box still holds "2", so two copies of three pages give six sheets.
        QCOMPARE(pdfPageCount(m_pdf), 6);
    }

    void digitInAPageBoxChoosesTheRange()
    {
        PrintDialog& dialog = openWithThreePages();
        QCOMPARE(dialog.PrintRangeMode, QStringLiteral("TOUT"));
        auto* to = control<QLineEdit>(dialog, "txtAPage");
        // The key goes to the box without giving it focus, and a digit in À is enough to check the
        // Pages radio.
        QTest::keyClick(to, Qt::Key_2);
        QCOMPARE(dialog.PrintRangeMode, QStringLiteral("NONTOUT"));
        QVERIFY(control<QRadioButton>(dialog, "optImprimer(1)")->isChecked());
        // Checking Tout again puts the mode back, so the mode follows the radio buttons both ways.
        control<QRadioButton>(dialog, "optImprimer(0)")->setChecked(true);
        QCOMPARE(dialog.PrintRangeMode, QStringLiteral("TOUT"));
    }

    // A printer that is missing, or a PDF file that may not be written (the
    // file, not the printer, named as the cause); %1 is the test's folder.
    void missingPrinterOrFileIsReportedAndTheDialogStays_data()
    {
        // A file of "" means no printer at all, and %1 in a row is replaced by the test's
        // temporary folder.
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("pipe"); // a pipe stands at the file's name
        QTest::addColumn<QString>("description");
        QTest::newRow("a folder missing on the way to the file")
            << "/nonexistent-folder/sortie.pdf" << false
            << "Impossible d'imprimer dans le fichier /nonexistent-folder/sortie.pdf : Chemin d'accès introuvable";
        QTest::newRow("a pipe in the file's place")
            << "%1/tube.pdf" << true
            << "Impossible d'imprimer dans le fichier %1/tube.pdf : ce n'est pas un fichier ordinaire";
        // Until a set-up chose a PDF file, the user hears that the set-up can.
        QTest::newRow("no printer installed")
            << "" << false
            << "Erreur d'imprimante (aucune imprimante n'est installée)\rPour imprimer dans un fichier PDF, "
               "choisissez « Imprimer dans un fichier (PDF) » dans « Configuration... ».";
    }
    void missingPrinterOrFileIsReportedAndTheDialogStays()
    {
        QFETCH(QString, file);
        QFETCH(bool, pipe);
        QFETCH(QString, description);
        file.replace(QStringLiteral("%1"), m_dir.path());
        // mkfifo makes a named pipe at that path, which is not an ordinary file, so printing there
        // is refused.
        if (pipe)
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0666), 0);
        printToPdf(file);
        PrintDialog& dialog = openWithThreePages();
        ScriptedDialogs boxes;
        // The dialog wraps each cause in the same prefix, under the editor's caption.
        // description.replace also fills in %1 for the pipe row.
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("Imprimante indisponible ou une autre erreur a été rencontrée: ")
                         + description.replace(QStringLiteral("%1"), m_dir.path()),
                     MsgBox::OK, QStringLiteral("Éditeur du texte"));
        press(dialog, "cmdOK");
        QVERIFY(boxes.allShown());
        QVERIFY(PrintDialog::isLoaded());
        // After a failure the caption goes back to "Imprimer", both on the dialog and on its
        // frame's window title.
        QCOMPARE(dialog.Caption(), QStringLiteral("Imprimer"));
        QCOMPARE(dialog.frame()->windowTitle(), QStringLiteral("Imprimer"));
        // Once a file is chosen the same dialog prints.
        printToPdf(m_pdf);
        ScriptedDialogs setup;
        setup.expectPrinter(true, [this](QPrinter& printer) { printer.setOutputFileName(m_pdf); });
        press(dialog, "cmdConfiguration");
        press(dialog, "cmdOK");
        QVERIFY(!PrintDialog::isLoaded());
        QCOMPARE(pdfPageCount(m_pdf), 3);
        // The pipe stays a pipe.
        struct stat st {};
        // Printing to m_pdf left the pipe untouched: lstat still reports a FIFO, not a regular
        // file.
        if (pipe)
            QVERIFY(::lstat(QFile::encodeName(file).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
    }

    void failureWhilePrintingAbandonsTheJob()
    {
        PrintDialog& dialog = openWithThreePages();
        bool killed = false;
        // setPrinter swaps the dialog's printer, so the job runs through BrokenPrinter and the
        // failure happens while printing.
        dialog.setPrinter(std::make_unique<BrokenPrinter>(&killed));
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("Impossible d'imprimer.\rErreur n°. 482\rDescription: Erreur d'imprimante"),
                     MsgBox::OK, QStringLiteral("Éditeur du texte"));
        press(dialog, "cmdOK");
        QVERIFY(boxes.allShown());
        // KillDoc ran, so the job was abandoned. The dialog stays with its caption back to
        // "Imprimer", no PDF is left behind, and the printer is not started, so OK can be pressed
        // again.
        QVERIFY(killed);
        QVERIFY(PrintDialog::isLoaded());
        QCOMPARE(dialog.Caption(), QStringLiteral("Imprimer"));
        QCOMPARE(dialog.frame()->windowTitle(), QStringLiteral("Imprimer"));
        QVERIFY(!QFileInfo::exists(m_pdf)); // no half-printed file
        QVERIFY(!dialog.printer().started()); // ready for another try
    }

    void printerSetupChangesTheSheetForLaterJobsToo()
    {
        PrintDialog& dialog = openWithThreePages();
        ScriptedDialogs boxes;
        QString job;
        // The scripted set-up records the job name it was given and switches the sheet to A5.
        boxes.expectPrinter(true, [&](QPrinter& printer) {
            job = printer.docName();
            printer.setPageSize(QPageSize(QPageSize::A5));
        });
        press(dialog, "cmdConfiguration");
        QVERIFY(boxes.allShown());
        // The set-up's title names the document's full path, and the job name is its base name
        // without the extension.
        QCOMPARE(boxes.printerRequests.last().title, QStringLiteral("Impression du fichier: /tmp/fiche.txt"));
        QCOMPARE(job, QStringLiteral("fiche"));
        press(dialog, "cmdOK");
        const int printed = pdfPageCount(m_pdf);
        // A5 holds fewer lines than A4, so the job takes more than three pages.
        // CountDocumentPages, which is called with no printer, agrees with the printed count,
        // which shows the kept set-up is used for later counts too.
        QVERIFY(printed > 3); // smaller sheets, more pages
        QCOMPARE(CountDocumentPages(numberedLines(150), QFont(QStringLiteral("Arial"), 10)).pages, printed);
    }

    // Only the last suffix is cut from the job name, so "Devoir.du.lundi.TXT" becomes
    // "Devoir.du.lundi". An untitled document is proposed as "Éditeur" and named "[Sans Titre]" in
    // the title and the header.
    void printingToAFileProposesTheWorkFolder_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("job");
        QTest::addColumn<QString>("named"); // as the dialog's title and the page header name it
        QTest::newRow("named file") << "/tmp/fiche.txt" << "fiche" << "/tmp/fiche.txt";
        QTest::newRow("untitled document") << "" << "Éditeur" << "[Sans Titre]";
        QTest::newRow("name with dots and capitals") << "/srv/classe/Devoir.du.lundi.TXT" << "Devoir.du.lundi"
                                                     << "/srv/classe/Devoir.du.lundi.TXT";
        QTest::newRow("name with a colon and blanks") << "/tmp/leçon 3: fractions.txt" << "leçon 3: fractions"
                                                      << "/tmp/leçon 3: fractions.txt";
    }
    void printingToAFileProposesTheWorkFolder()
    {
        QFETCH(QString, document);
        QFETCH(QString, job);
        QFETCH(QString, named);
        // A work folder that does not exist yet.
        const QString work = calvorin::test::home() + QStringLiteral("/Mes travaux/Travaux/");
        SharedState::WorkDirectory = work;
        PrintDialog& dialog = openWithThreePages();
        // The name is changed after the dialog opens; the test expects the set-up's title and
        // proposed file to use this name, not the one openWithThreePages set.
        SharedState::NomFichierEditeur = document;
        ScriptedDialogs boxes;
        QString jobName;
        // The user keeps the file the dialog proposes.
        boxes.expectPrinter(true, [&](QPrinter& printer) {
            jobName = printer.docName();
            printer.setOutputFormat(QPrinter::PdfFormat);
            // The output is set to exactly the file the request proposed, as a user who keeps the
            // suggestion would do.
            printer.setOutputFileName(boxes.printerRequests.last().pdfFileName);
        });
        press(dialog, "cmdConfiguration");
        QVERIFY(boxes.allShown());
        const PrinterDialogRequest asked = boxes.printerRequests.last();
        QCOMPARE(asked.title, QStringLiteral("Impression du fichier: ") + named);
        // The proposal is the work folder plus the job name plus ".pdf", for example work +
        // "fiche.pdf".
        QCOMPARE(asked.pdfFileName, work + job + QStringLiteral(".pdf"));
        QCOMPARE(jobName, job);
        press(dialog, "cmdOK");
        QVERIFY(!PrintDialog::isLoaded());
        QCOMPARE(pdfPageCount(asked.pdfFileName), 3);
        QVERIFY(pdfPages(asked.pdfFileName).first().simplified().startsWith(
            QStringLiteral("Fichier: %1 Page: 1 ").arg(named)));
    }

    void proposedFileWhenTheWorkFolderCannotBeMade()
    {
        // A file stands where the work folder should be made.
        QFile blocker(calvorin::test::home() + QStringLiteral("/classe"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // When the work folder cannot be made, the proposal falls back to the home folder with the
        // job name, here fiche.pdf.
        QCOMPARE(ProposedPdfFile(blocker.fileName() + QStringLiteral("/Travaux/"), QStringLiteral("/tmp/fiche.txt")),
                 QDir::homePath() + QStringLiteral("/fiche.pdf"));
        // With neither a work folder nor a document name, the proposal is the home folder with
        // "Éditeur.pdf".
        QCOMPARE(ProposedPdfFile(QString(), QString()), QDir::homePath() + QStringLiteral("/Éditeur.pdf"));
    }

    void eachPageIsPrintedUnderTheCaptionImpression()
    {
        PrintDialog& dialog = openWithThreePages();
        QStringList captions;
        // The watcher records the caption each time a page header is printed.
        dialog.setPrinter(std::make_unique<CaptionWatchingPrinter>(&captions));
        press(dialog, "cmdOK");
        QVERIFY(!PrintDialog::isLoaded());
        // The caption while each page header was printed.
        QCOMPARE(captions, QStringList(3, QStringLiteral("Impression...")));
    }

    void cancelledSetupChangesNothing()
    {
        PrintDialog& dialog = openWithThreePages();
        ScriptedDialogs boxes;
        // The scripted set-up is cancelled, and the print dialog stays loaded.
        boxes.expectPrinter(false);
        press(dialog, "cmdConfiguration");
        QVERIFY(boxes.allShown());
        QVERIFY(PrintDialog::isLoaded());
    }

    void fontAndSizeChangeTheDocument()
    {
        PrintDialog& dialog = openWithThreePages();
        auto* fonts = control<QComboBox>(dialog, "lstDesPolices");
        auto* sizes = control<QComboBox>(dialog, "lstDesTailles");
        // The test needs Liberation Serif installed on the machine and fails early if it is
        // missing.
        const int serif = fonts->findText(QStringLiteral("Liberation Serif"));
        QVERIFY(serif >= 0);
        fonts->setCurrentIndex(serif);
        // In Qt, setCurrentIndex does not emit activated, which fires only on user choice, so the
        // signal is emitted by hand to run the dialog's handler.
        emit fonts->activated(serif);
        // The test expects index 7 to be 12 points: counting from 5, 5 plus 7 gives 12.
        sizes->setCurrentIndex(7);
        emit sizes->activated(7);
        const QFont font = EditorWindow::instance().TxtFichier->font();
        QCOMPARE(font.family(), QStringLiteral("Liberation Serif"));
        QCOMPARE(font.pointSizeF(), 12.0);
        // The sample text Texte4 follows the chosen family as well as the editor.
        QCOMPARE(control<QTextEdit>(dialog, "Texte4")->font().family(), QStringLiteral("Liberation Serif"));
        press(dialog, "cmdOK");
        // Fewer lines to a page in the larger font.
        QCOMPARE(pdfPageCount(m_pdf), CountDocumentPages(numberedLines(150), font).pages);
        QVERIFY(pdfPageCount(m_pdf) > 3);
    }

    void editorMenusTickThePrintedFont()
    {
        EditorWindow& editor = EditorWindow::instance();
        editor.NewFile();
        // Arial is ticked beforehand, so the test can check that OK moves the tick to the font
        // actually printed.
        editor.mnuItemArial->setChecked(true);
        editor.TxtFichier->setFont(QFont(QStringLiteral("Times New Roman"), 12));
        editor.TxtFichier->setText(QStringLiteral("Bonjour"));
        PrintDialog& dialog = PrintDialog::instance();
        // The dialog takes the font from the editor's text box, not from the ticked menu item.
        QCOMPARE(control<QComboBox>(dialog, "lstDesPolices")->currentText(), QStringLiteral("Times New Roman"));
        press(dialog, "cmdOK");
        QVERIFY(editor.mnuItemTimes->isChecked());
        QVERIFY(!editor.mnuItemArial->isChecked());
        int ticked = 0;
        // Exactly one size item must be ticked, and it must be "12".
        for (QAction* size : editor.mnuTaille) {
            if (size->isChecked()) {
                ++ticked;
                QCOMPARE(size->text(), QStringLiteral("12"));
            }
        }
        QCOMPARE(ticked, 1);
        // The PDF embeds the font the system uses for Times New Roman, which the test expects to
        // be LiberationSerif.
        QCOMPARE(pdfFonts(m_pdf), QStringList{QStringLiteral("LiberationSerif")});
    }

    void annulerClosesWithoutPrinting()
    {
        PrintDialog& dialog = openWithThreePages();
        // Annuler unloads the dialog and leaves no PDF behind.
        press(dialog, "cmdAnnuler");
        QVERIFY(!PrintDialog::isLoaded());
        QVERIFY(!QFileInfo::exists(m_pdf));
    }

private:
    // The folder lives as long as the test object. Each test's PDF and pipe go inside it, and it
    // is removed when the object is destroyed.
    QTemporaryDir m_dir;
    QString m_pdf;
};

CALVORIN_TEST_MAIN(tst_PrintDialog)
#include "tst_print_dialog.moc"
