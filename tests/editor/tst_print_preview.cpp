// The print preview: one picture a printed page, the scroll bar and the page
// status, the same page count as on paper.
#include "support/harness.h"
#include "print_support.h"
#include "tabbed_documents.h"

#include "editor/document_print.h"
#include "editor/editor_preview.h"
#include "editor/editor_text_box.h"
#include "editor/editor_window.h"
#include "editor/print_preview.h"
#include "platform/painted_text.h"
#include "platform/printer.h"
#include "core/shared_state.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>

using namespace printtest;

// What the editor lends the preview: an area with a scroll bar on its right.
struct Pane {
    QWidget area;
    QHBoxLayout* layout = new QHBoxLayout(&area);
    QScrollBar* scroll = new QScrollBar(Qt::Vertical, &area);
    std::vector<QWidget*> pictures;
    PrintPreview preview{scroll, layout, pictures};
    Pane()
    {
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(scroll);
    }
};

class tst_PrintPreview : public QObject {
    Q_OBJECT
private slots:
    // Each test starts from fresh program state and forgets any kept printer setup. It then sends
    // printing to a PDF in the temporary folder, so the printed page count can be read back from
    // that file.
    void init()
    {
        calvorin::test::freshProgram();
        platform::ForgetKeptPrinterSetup();
        QVERIFY(m_dir.isValid());
        m_pdf = m_dir.filePath(QStringLiteral("sortie.pdf"));
        // A PDF left by an earlier test would otherwise be counted in place of this run's output.
        QFile::remove(m_pdf);
        printToPdf(m_pdf);
        // The editor's file name is set to a fixed path before any preview or printing runs.
        SharedState::NomFichierEditeur = QStringLiteral("/tmp/fiche.txt");
    }
    // Clearing the printer setup keeps later tests from printing into this test's PDF.
    void cleanup() { platform::setPrinterSetup({}); }

    // The rows cover text over several pages, one line far wider than the page in a larger font,
    // and a single short line that must still give one page.
    void previewCountsThePagesThePrinterPrints_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("size");
        QTest::newRow("three pages of Arial 10") << numberedLines(150) << "Arial" << 10;
        // Four hundred repeats of a word with no break make one line much wider than a page, so
        // the page count depends on how that line is broken.
        QTest::newRow("Times 16 with a long line")
            << numberedLines(40) + QStringLiteral("mot ").repeated(400) + QStringLiteral("\r\n") << "Times New Roman" << 16;
        QTest::newRow("one line") << QStringLiteral("Bonjour") << "Arial" << 12;
    }
    // The preview counts pages first. The same text and font are then laid out and printed, and
    // both counts must match the pages in the PDF.
    void previewCountsThePagesThePrinterPrints()
    {
        QFETCH(QString, text);
        QFETCH(QString, family);
        QFETCH(int, size);
        const QFont font(family, size);
        Pane pane;
        PrintPreview& preview = pane.preview;
        const DocumentPageCount info = preview.BuildPreviewPages(text, font);

        platform::Printer printer;
        const DocumentLayout layout = LayOutDocument(text, font, printer);
        // The range 1 to the layout's page count prints every laid-out page.
        PrintPages(printer, layout.pages, PageRange{1, static_cast<int>(layout.pages.size())}, 1);
        QCOMPARE(info.pages, pdfPageCount(m_pdf));
        QCOMPARE(preview.NbPages, info.pages);
        QCOMPARE(static_cast<int>(preview.picView.size()), info.pages);
        // The scroll bar's value is a zero-based page index, so four pages give values 0 to 3 and
        // a maximum of 3.
        QCOMPARE(preview.VScroll1->maximum(), info.pages - 1);
        for (int k = 0; k < info.pages; ++k) {
            // Picture names carry the zero-based index, while each page's own number is one-based:
            // picture 0 shows page 1.
            QCOMPARE(preview.picView[k]->objectName(), QStringLiteral("picView(%1)").arg(k));
            QCOMPARE(preview.page(k)->pageNumber(), k + 1);
        }
    }

    void scrollShowsOnePageAndNamesIt()
    {
        Pane pane;
        PrintPreview& preview = pane.preview;
        pane.area.resize(600, 800);
        pane.area.show();
        QStringList status;
        // Every status message is kept, so the last one is whatever the latest scroll produced.
        preview.showStatus = [&](const QString& s) { status << s; };
        // With 220 numbered lines of Arial 10 the preview reaches four pages, which the next line
        // checks.
        preview.BuildPreviewPages(numberedLines(220), QFont(QStringLiteral("Arial"), 10));
        QCOMPARE(preview.NbPages, 4);
        // Value 2 is the third page, so the status reads page 3 of 4 and only picture 2 is
        // visible.
        preview.VScroll1->setValue(2);
        QCOMPARE(status.last(), QStringLiteral("Page: 3  sur  4"));
        for (int k = 0; k < 4; ++k)
            QCOMPARE(preview.picView[k]->isVisibleTo(&pane.area), k == 2);
        // Activating the layout settles the geometry before widths and positions are compared.
        pane.layout->activate();
        // At an area 600 wide, the shown picture must take over 500 and end at or before the
        // scroll bar's left edge.
        QVERIFY(preview.picView[2]->width() > 500);
        QVERIFY(preview.picView[2]->x() + preview.picView[2]->width() <= preview.VScroll1->x());

        // Moving the slider position, as dragging does, must also change the status and the shown
        // picture.
        preview.VScroll1->setSliderPosition(1); // dragging
        QCOMPARE(status.last(), QStringLiteral("Page: 2  sur  4"));
        QVERIFY(preview.picView[1]->isVisibleTo(&pane.area));
    }

    // Ending the preview leaves one picture, hidden, and puts the scroll bar back at 0.
    void leavingRemovesTheExtraPictures()
    {
        Pane pane;
        PrintPreview& preview = pane.preview;
        preview.BuildPreviewPages(numberedLines(220), QFont(QStringLiteral("Arial"), 10));
        preview.VScroll1->setValue(3);
        preview.EndPreview();
        QCOMPARE(static_cast<int>(preview.picView.size()), 1);
        // Counting PreviewPage children of the area shows the dropped pictures are no longer its
        // children, not merely gone from the vector.
        QCOMPARE(pane.area.findChildren<PreviewPage*>().size(), 1);
        QVERIFY(!preview.picView[0]->isVisibleTo(&pane.area));
        QCOMPARE(preview.VScroll1->value(), 0);
        // A second preview starts afresh.
        preview.BuildPreviewPages(QStringLiteral("x"), QFont(QStringLiteral("Arial"), 10));
        // One line gives one page, so nothing of the earlier four pages carries over.
        QCOMPARE(preview.NbPages, 1);
    }

    void pageIsDrawn()
    {
        Pane pane;
        pane.area.resize(500, 700);
        pane.area.show();
        pane.preview.BuildPreviewPages(numberedLines(80), QFont(QStringLiteral("Arial"), 10));
        pane.layout->activate();
        // Grabbing renders the area into an image that the checks below can sample.
        const QImage shot = pane.area.grab().toImage();
        if (!qEnvironmentVariableIsEmpty("CALVORIN_SHOTS"))
            shot.save(qEnvironmentVariable("CALVORIN_SHOTS") + QStringLiteral("/preview.png"));
        // White paper with dark text on it.
        const QColor centre = shot.pixelColor(shot.width() / 2 - 10, shot.height() / 2);
        // The centre pixel must be either light like paper or dark like text; a lightness between
        // 100 and 200 fails.
        QVERIFY(centre.lightness() > 200 || centre.lightness() < 100);
        // Every second pixel in both directions is sampled, leaving out the rightmost 20 pixels,
        // where the scroll bar lies.
        int dark = 0;
        for (int y = 0; y < shot.height(); y += 2)
            for (int x = 0; x < shot.width() - 20; x += 2)
                if (shot.pixelColor(x, y).lightness() < 80)
                    ++dark;
        // More than 100 dark samples show that text was actually painted on the page.
        QVERIFY(dark > 100);
    }

    // The sizes run on either side of 10 points, up to 20.
    void reportReadsApartInThePreview_data()
    {
        QTest::addColumn<double>("size");
        for (const double size : {10.0, 8.0, 12.0, 14.0, 20.0})
            QTest::addRow("%g points", size) << size;
    }

    // The preview shows the advanced test's report as the paper does: on each
    // answer line "Réponse" starts a blank at least after the points, though
    // "0 points" ends just short of a tab stop at the editor's own size.
    void reportReadsApartInThePreview()
    {
        QFETCH(double, size);
        const QFont font(QStringLiteral("Arial"), size);
        Pane pane;
        PrintPreview& preview = pane.preview;
        pane.area.resize(600, 800);
        pane.area.show();
        // While the watcher is set, each piece of text painted is recorded with its box and needed
        // size. The previous watcher is restored afterwards.
        QList<platform::PaintedText> painted;
        const platform::PaintedTextWatcher previous =
            platform::setPaintedTextWatcher([&painted](const platform::PaintedText& t) { painted << t; });
        preview.BuildPreviewPages(tabbedtest::AdvancedReportOfOneRightAnswer(), font);
        pane.layout->activate();
        // Each page is scrolled into view and grabbed, so every page gets painted and its text
        // recorded.
        for (int k = 0; k < preview.NbPages; ++k) {
            preview.VScroll1->setValue(k);
            pane.area.grab();
        }
        platform::setPaintedTextWatcher(previous);
        // A blank of the font on the picture, in the units it paints in.
        const double blank = QFontMetricsF(font, preview.page(0)).horizontalAdvance(QLatin1Char(' '));
        // This matches exactly "0 points" or "2 points", nothing more on the piece.
        static const QRegularExpression points(QStringLiteral("^[02] points$"));
        QSet<int> lines;
        // Only a points piece painted directly before a "Réponse" piece forms a pair.
        for (int i = 1; i < painted.size(); ++i) {
            const platform::PaintedText& left = painted[i - 1];
            const platform::PaintedText& right = painted[i];
            if (!points.match(left.text).hasMatch() || !right.text.startsWith(QStringLiteral("Réponse  (")))
                continue;
            // An equal top confirms both pieces belong to the same printed line.
            QCOMPARE(right.box.top(), left.box.top());
            // The gap runs from the end of the text the points piece needs, not the end of its
            // box, to the start of "Réponse".
            const double gap = right.box.left() - (left.box.left() + left.needed.width());
            // A gap down to 90 percent of one blank still passes.
            QVERIFY2(gap >= 0.9 * blank, qPrintable(QStringLiteral("%1: %2 between points and Réponse, a blank is %3")
                                                        .arg(right.text).arg(gap).arg(blank)));
            // The number between the first parentheses is kept, for example 12 from "Réponse
            // (12)". The set holds each answer line once.
            lines.insert(right.text.section(QLatin1Char('('), 1, 1).section(QLatin1Char(')'), 0, 0).toInt());
        }
        // All 50 answer lines must have produced a checked pair; a line painted in another order
        // or split differently would be missing.
        QCOMPARE(lines.size(), 50);
    }

    void editorPreviewSwapsMenusAndComesBack()
    {
        // The editor is a single instance shared by tests, so NewFile resets it before the text is
        // set.
        EditorWindow& editor = EditorWindow::instance();
        editor.NewFile();
        editor.TxtFichier->setText(numberedLines(220));
        editor.Show();
        // The editor's widgets only become visible once the top-level window that holds them is
        // shown.
        editor.frame()->window()->show(); // the main window holding the editor
        editor.frame()->resize(700, 900);
        // The view menu action starts the preview, hiding the text box and swapping the menus.
        action(editor, QStringLiteral("mnuView"))->trigger();
        QVERIFY(!editor.TxtFichier->isVisibleTo(&editor));
        QCOMPARE(editor.NbPages, 4);
        QCOMPARE(static_cast<int>(editor.picView.size()), 4);
        QCOMPARE(editor.findChild<QWidget*>(QStringLiteral("picView(3)")), editor.picView[3]);
        QVERIFY(editor.picView[0]->isVisibleTo(&editor));
        QVERIFY(editor.VScroll1->isVisibleTo(&editor));
        QVERIFY(editor.mnuViewFichier->isVisible());
        QVERIFY(!editor.mnuItemEdition->isVisible());
        // Right after building, the status panel uses the short "1/4" form. Scrolling switches it
        // to the "sur" wording.
        QCOMPARE(editor.stBarPanels[1]->text(), QStringLiteral("Page: 1/4"));
        QCOMPARE(editor.VScroll1->maximum(), 3);
        // Toolbar button 5 is disabled for the whole preview and enabled again after it.
        QVERIFY(!editor.Toolbar1Buttons[5]->isEnabled());
        editor.VScroll1->setValue(2);
        QCOMPARE(editor.stBarPanels[1]->text(), QStringLiteral("Page: 3  sur  4"));
        QVERIFY(editor.picView[2]->isVisibleTo(&editor));
        QVERIFY(!editor.picView[0]->isVisibleTo(&editor));
        if (!qEnvironmentVariableIsEmpty("CALVORIN_SHOTS")) {
            QCoreApplication::processEvents();
            editor.grab().save(qEnvironmentVariable("CALVORIN_SHOTS") + QStringLiteral("/editor_preview.png"));
        }

        // Showing the text again ends the preview. It brings back the same state that
        // leavingRemovesTheExtraPictures checks on the bare preview, plus the text box, menus and
        // toolbar.
        action(editor, QStringLiteral("mnuShowText"))->trigger();
        QVERIFY(editor.TxtFichier->isVisibleTo(&editor));
        QCOMPARE(static_cast<int>(editor.picView.size()), 1);
        QCOMPARE(editor.findChildren<PreviewPage*>().size(), 1);
        QVERIFY(!editor.picView[0]->isVisibleTo(&editor));
        QVERIFY(!editor.VScroll1->isVisibleTo(&editor));
        QVERIFY(!editor.mnuViewFichier->isVisible());
        QVERIFY(editor.mnuItemEdition->isVisible());
        QVERIFY(editor.Toolbar1Buttons[5]->isEnabled());
        QCOMPARE(editor.VScroll1->value(), 0);
    }

    void statusBarCountsPrintedPages()
    {
        EditorWindow& editor = EditorWindow::instance();
        editor.NewFile();
        editor.TxtFichier->setText(numberedLines(150));
        action(editor, QStringLiteral("mnuItemBarreEtat"))->trigger();
        // After the status bar is switched on, 150 numbered lines show as 151 lines and 3 pages,
        // the same page count the first printing row checks against paper.
        QCOMPARE(editor.stBarPanels[4]->text(), QStringLiteral("151 lignes  3 pages "));
    }

private:
    // The folder lives as long as the test object, so the PDF path from init stays valid in every
    // test.
    QTemporaryDir m_dir;
    QString m_pdf;
};

CALVORIN_TEST_MAIN(tst_PrintPreview)
#include "tst_print_preview.moc"
