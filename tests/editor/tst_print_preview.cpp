// The print preview: one picture a printed page, the scroll bar and the page
// status, the same page count as on paper.
#include "support/harness.h"
#include "print_support.h"

#include "editor/document_print.h"
#include "editor/print_preview.h"
#include "platform/printer.h"
#include "shell/shared_state.h"

#include <QScrollBar>
#include <QTemporaryDir>

using namespace printtest;

class tst_PrintPreview : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        calvorin::test::freshProgram();
        platform::ForgetKeptPrinterSetup();
        QVERIFY(m_dir.isValid());
        m_pdf = m_dir.filePath(QStringLiteral("sortie.pdf"));
        QFile::remove(m_pdf);
        printToPdf(m_pdf);
        SharedState::NomFichierEditeur = QStringLiteral("/tmp/fiche.txt");
    }
    void cleanup() { platform::setPrinterSetup({}); }

    void previewCountsThePagesThePrinterPrints_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("size");
        QTest::newRow("three pages of Arial 10") << numberedLines(150) << "Arial" << 10;
        QTest::newRow("Times 16 with a long line")
            << numberedLines(40) + QStringLiteral("mot ").repeated(400) + QStringLiteral("\r\n") << "Times New Roman" << 16;
        QTest::newRow("one line") << QStringLiteral("Bonjour") << "Arial" << 12;
    }
    void previewCountsThePagesThePrinterPrints()
    {
        QFETCH(QString, text);
        QFETCH(QString, family);
        QFETCH(int, size);
        const QFont font(family, size);
        PrintPreview preview;
        const PageCountInfo info = preview.BuildPreviewPages(text, font);

        platform::Printer printer;
        const DocumentLayout layout = LayOutDocument(text, font, printer);
        PrintPages(printer, layout.pages, PageRange{1, static_cast<int>(layout.pages.size())}, 1);
        QCOMPARE(info.pages, pdfPageCount(m_pdf));
        QCOMPARE(preview.NbPages, info.pages);
        QCOMPARE(static_cast<int>(preview.picView.size()), info.pages);
        QCOMPARE(preview.VScroll1->maximum(), info.pages - 1);
        for (int k = 0; k < info.pages; ++k) {
            QCOMPARE(preview.picView[k]->objectName(), QStringLiteral("picView(%1)").arg(k));
            QCOMPARE(preview.picView[k]->pageNumber(), k + 1);
        }
    }

    void scrollShowsOnePageAndNamesIt()
    {
        PrintPreview preview;
        preview.resize(600, 800);
        QStringList status;
        preview.showStatus = [&](const QString& s) { status << s; };
        preview.BuildPreviewPages(numberedLines(220), QFont(QStringLiteral("Arial"), 10));
        QCOMPARE(preview.NbPages, 4);
        QCOMPARE(status.last(), QStringLiteral("Page: 1  sur  4"));
        preview.VScroll1->setValue(2);
        QCOMPARE(status.last(), QStringLiteral("Page: 3  sur  4"));
        for (int k = 0; k < 4; ++k)
            QCOMPARE(preview.picView[k]->isVisibleTo(&preview), k == 2);
        QVERIFY(preview.picView[2]->width() > 0);
        QCOMPARE(preview.picView[2]->x() + preview.picView[2]->width(), preview.VScroll1->x());

        preview.VScroll1->setSliderPosition(1); // dragging
        QCOMPARE(status.last(), QStringLiteral("Page: 2  sur  4"));
        QVERIFY(preview.picView[1]->isVisibleTo(&preview));
    }

    void leavingRemovesTheExtraPictures()
    {
        PrintPreview preview;
        preview.BuildPreviewPages(numberedLines(220), QFont(QStringLiteral("Arial"), 10));
        preview.VScroll1->setValue(3);
        preview.EndPreview();
        QCOMPARE(static_cast<int>(preview.picView.size()), 1);
        QCOMPARE(preview.findChildren<PreviewPage*>().size(), 1);
        QVERIFY(!preview.picView[0]->isVisibleTo(&preview));
        QCOMPARE(preview.VScroll1->value(), 0);
        // A second preview starts afresh.
        preview.BuildPreviewPages(QStringLiteral("x"), QFont(QStringLiteral("Arial"), 10));
        QCOMPARE(preview.NbPages, 1);
    }

    void pageIsDrawn()
    {
        PrintPreview preview;
        preview.resize(500, 700);
        preview.BuildPreviewPages(numberedLines(80), QFont(QStringLiteral("Arial"), 10));
        const QImage shot = preview.grab().toImage();
        if (!qEnvironmentVariableIsEmpty("CALVORIN_SHOTS"))
            shot.save(qEnvironmentVariable("CALVORIN_SHOTS") + QStringLiteral("/preview.png"));
        // White paper with dark text on it.
        const QColor centre = shot.pixelColor(shot.width() / 2 - 10, shot.height() / 2);
        QVERIFY(centre.lightness() > 200 || centre.lightness() < 100);
        int dark = 0;
        for (int y = 0; y < shot.height(); y += 2)
            for (int x = 0; x < shot.width() - 20; x += 2)
                if (shot.pixelColor(x, y).lightness() < 80)
                    ++dark;
        QVERIFY(dark > 100);
    }

private:
    QTemporaryDir m_dir;
    QString m_pdf;
};

CALVORIN_TEST_MAIN(tst_PrintPreview)
#include "tst_print_preview.moc"
