// "Règles Plus!" by its controls: the tabs, the rule texts filled at load and
// kept from edits, the failures of a read, and the worked examples' numbers.
#include "support/harness.h"
#include "core/vb.h"
#include "tables_rules/decimal_rules_window.h"
#include "tables_rules/logic/rule_texts.h"
#include "platform/plain_text.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <utility>

namespace {

// Reads the text of the QLabel that control<QLabel> finds under that object name in the window,
// such as "lblDonc(4)" or "Label33".
QString label(QWidget& w, const QString& name) { return control<QLabel>(w, name)->text(); }

// The digits of a row of cells, read left to right at one top (pixels).
QString rowAt(QWidget* page, const QString& array, int topTwips)
{
    // A cell belongs to the row when its object name starts with the array's name and "(" and its
    // y equals (topTwips - 360) / 15; for 2580 that is 2220 / 15 = 148 px. The division is whole,
    // so a top that is not a multiple of 15 past 360 is cut down. Matching cells are ordered by x
    // and their texts joined with single spaces, so a cell holding "2," gives "1 2, 4" and a cell
    // holding "," alone gives "7 0 2 , 4 5".
    QList<QLabel*> cells;
    for (QLabel* l : page->findChildren<QLabel*>())
        if (l->objectName().startsWith(array + QLatin1Char('(')) && l->y() == (topTwips - 360) / 15)
            cells << l;
    std::sort(cells.begin(), cells.end(), [](QLabel* a, QLabel* b) { return a->x() < b->x(); });
    QStringList texts;
    for (QLabel* l : cells)
        texts << l->text();
    return texts.join(QLatin1Char(' '));
}

// Tabs are numbered from 1 here, as in the data rows, and widget() takes them from 0: tab 1 is
// widget(0), and tab 9 is the last of the nine.
QWidget* page(DecimalRulesWindow& w, int tab) { return w.SSTab1->widget(tab - 1); }

// Where a centred one-line label's text is drawn across, in its parent's
// pixels: its advance in the middle of the contents.
std::pair<int, int> inkSpan(const QLabel* l)
{
    // The label's x is in its parent's coordinates, so the span can be set against a sibling's.
    // The text is taken as centred in the contents rectangle: with x 100, a contents left of 0, a
    // width of 40 and an advance of 10, the ink runs from 115 to 125.
    const int advance = QFontMetrics(l->font()).horizontalAdvance(l->text());
    const QRect contents = l->contentsRect();
    const int left = l->x() + contents.left() + (contents.width() - advance) / 2;
    return {left, left + advance};
}

// The first (leftmost) cell of the row of cells at that top, on a page.
QLabel* firstCellAt(QWidget* page, const QString& array, int topTwips)
{
    // Uses the same name and top rule as rowAt but keeps only the cell with the smallest x, and
    // gives nullptr when no cell of that array sits at that top.
    QLabel* first = nullptr;
    for (QLabel* l : page->findChildren<QLabel*>())
        if (l->objectName().startsWith(array + QLatin1Char('(')) && l->y() == (topTwips - 360) / 15 &&
            (!first || l->x() < first->x()))
            first = l;
    return first;
}

} // namespace

// Each test takes the window from DecimalRulesWindow::instance(); the rule texts are read and any
// failure boxes are shown inside that call, so a test must set the reader and its ScriptedDialogs
// before it makes that call.
class tst_DecimalRulesWindow : public QObject {
    Q_OBJECT
private slots:
    void init() { calvorin::test::freshProgram(); }

    // There are nine tabs but only seven rule texts, and text k sits on page k + 1, so the eighth
    // and ninth pages have none. Each text must begin with its heading, name the "APPRENDRE"
    // button, hold no NUL and keep every line within 70 characters.
    void tabsAndTexts()
    {
        DecimalRulesWindow& w = DecimalRulesWindow::instance();
        QCOMPARE(w.Caption(), QStringLiteral("Règles plus!"));
        const QStringList captions{"&Addition",       "&Soustraction",   "&Multipl.",
                                   "Division (&1)  ", "Division (&2)  ", "Division (&3)  ",
                                   "Division (&4) ",  "Division (&5)",   "Divisibilité"};
        QCOMPARE(w.SSTab1->count(), 9);
        for (int t = 0; t < 9; ++t)
            QCOMPARE(w.SSTab1->tabText(t), captions[t]);
        QCOMPARE(w.SSTab1->currentIndex(), 0);
        QCOMPARE(w.cmdClose->text(), QStringLiteral("&Fermer"));
        const QStringList headings{"ADDITION DES NOMBRES DÉCIMAUX:",       "SOUSTRACTION DES NOMBRES DÉCIMAUX:",
                                   "MULTIPLICATION DES NOMBRES DÉCIMAUX:", "DIVISION DES NOMBRES DÉCIMAUX:",
                                   "DIVISION DES NOMBRES NATURELS (2):",   "DIVISION DES NOMBRES DÉCIMAUX (2):",
                                   "DIVISION DES NOMBRES DÉCIMAUX:"};
        QCOMPARE(int(w.txtRegle.size()), 7);
        for (int k = 0; k < 7; ++k) {
            const QString text = w.txtRegle[k]->toPlainText();
            QCOMPARE(w.txtRegle[k]->parentWidget(), page(w, k + 1));
            QCOMPARE(text.split(QLatin1Char('\n')).first(), headings[k]);
            QVERIFY(text.contains(QStringLiteral("\"APPRENDRE\"")));
            QVERIFY(!text.contains(QChar(0)));
            for (const QString& line : text.split(QLatin1Char('\n')))
                QVERIFY2(line.size() <= 70, qPrintable(line));
        }
        QVERIFY(w.txtRegle[0]->toPlainText().trimmed().endsWith(QStringLiteral("C'est excitant.")));
        QVERIFY(w.txtRegle[3]->toPlainText().trimmed().endsWith(QStringLiteral("Elle se fait plus rapidement qu'ici.")));
        // Tab 6 gives its own remainder and result.
        const QString sixth = platform::PlainTextOf(*w.txtRegle[5]->document());
        QVERIFY(sixth.contains(QStringLiteral("7260\u00A0\u2212\u00A06188\u00A0=\u00A01072")));
        QVERIFY(sixth.contains(QStringLiteral("382\u00A0÷\u00A01547\u00A0=\u00A00,24")));
        QVERIFY(!sixth.contains(QStringLiteral("94,29")));
    }

    // The focused box takes a typed "xyz" at its end and a Delete over a full selection, and after
    // each its text must still equal what was stored at load.
    void typingLeavesNoTrace()
    {
        DecimalRulesWindow& w = DecimalRulesWindow::instance();
        w.Show();
        QPlainTextEdit* box = w.txtRegle[1];
        const QString stored = box->toPlainText();
        box->setFocus();
        box->moveCursor(QTextCursor::End);
        QTest::keyClicks(box, QStringLiteral("xyz"));
        QCOMPARE(box->toPlainText(), stored);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QCOMPARE(box->toPlainText(), stored);
    }

    void failedReads_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("message");
        QTest::newRow("path not found") << 76 << "Chemin introuvable.";
        QTest::newRow("another error")
            << 53 << "Impossible d'ouvrir la règle.\rErreur N° 53\rDescription: Fichier introuvable";
    }
    void failedReads()
    {
        QFETCH(int, error);
        QFETCH(QString, message);
        // Every read throws the same error, so the load shows one exclamation box per text, seven
        // in all with the title "CALVORIN", and leaves all seven boxes empty. The worked-example
        // cells are still built.
        rule_texts::setReader([error](const QString&) -> QString { throw vb::Error(error); });
        ScriptedDialogs boxes;
        for (int k = 0; k < 7; ++k)
            boxes.expect(MsgBox::Exclamation, message);
        DecimalRulesWindow& w = DecimalRulesWindow::instance();
        QVERIFY(boxes.allShown());
        QCOMPARE(boxes.shown().size(), 7);
        QCOMPARE(boxes.shown().first().title, QStringLiteral("CALVORIN"));
        for (QPlainTextEdit* box : w.txtRegle)
            QVERIFY(box->toPlainText().isEmpty());
        // The examples are there all the same.
        QCOMPARE(rowAt(page(w, 1), QStringLiteral("lblAddition"), 2580), QStringLiteral("7 0 2 , 4 5"));
    }

    void oneFailedReadLetsTheOthersLoad()
    {
        // Only the read of RulePlusFile(2) throws; every other file gives "texte de " followed by
        // its own name. The test then checks that this one failure shows a single box and empties
        // only txtRegle[2], while its neighbours still load.
        rule_texts::setReader([](const QString& file) -> QString {
            if (file == rule_texts::RulePlusFile(2))
                throw vb::Error(76);
            return QStringLiteral("texte de ") + file;
        });
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Chemin introuvable."));
        DecimalRulesWindow& w = DecimalRulesWindow::instance();
        QVERIFY(boxes.allShown());
        QCOMPARE(w.txtRegle[1]->toPlainText(), QStringLiteral("texte de regle_plus_102.txt"));
        QVERIFY(w.txtRegle[2]->toPlainText().isEmpty());
        QCOMPARE(w.txtRegle[3]->toPlainText(), QStringLiteral("texte de regle_plus_104.txt"));
        w.txtRegle_Change(7); // no eighth text: nothing, no message
    }

    // Tops are in twips and rowAt turns them into pixels. Tab 6 has two rows, the last remainder
    // at 3660 (220 px) and the quotient at 2460 (140 px), and "1 1 9 2 2, 8 5 6" shows that the
    // comma travels with the digit in its cell.
    void workedExamples_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("array");
        QTest::addColumn<int>("top");
        QTest::addColumn<QString>("cells");
        QTest::newRow("addition result") << 1 << "lblAddition" << 2580 << "7 0 2 , 4 5";
        QTest::newRow("subtraction second number") << 2 << "lblSoustraction" << 2070 << "1 8 6 , 9 1";
        QTest::newRow("multiplication product") << 3 << "lblMultiplication" << 3900 << "1 1 9 2 2, 8 5 6";
        QTest::newRow("division quotient") << 4 << "lblDivision" << 2205 << "1 2, 4";
        QTest::newRow("two decimals: the dividend") << 5 << "Label19" << 1755 << "6 7 8 9 7 2";
        QTest::newRow("divisor larger: the last remainder is 1072") << 6 << "Label23" << 3660 << "1 0 7 2";
        QTest::newRow("divisor larger: quotient cut at 0,24") << 6 << "Label23" << 2460 << "0, 2 4";
        QTest::newRow("different decimals: quotient") << 7 << "Label27" << 2535 << "2, 8 7";
    }
    void workedExamples()
    {
        QFETCH(int, tab);
        QFETCH(QString, array);
        QFETCH(int, top);
        QFETCH(QString, cells);
        DecimalRulesWindow& w = DecimalRulesWindow::instance();
        QCOMPARE(rowAt(page(w, tab), array, top), cells);
    }

    void resultLines_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("donc");
        // The result lines are lblDonc(0) to lblDonc(6). The spaces around each sign are no-break
        // spaces (U+00A0), so a line cannot wrap between a number and its operator.
        QTest::newRow("tab 5 says 6789") << 4 << "Donc, à deux chiffres après la virgule, on a 6789\u00A0÷\u00A072\u00A0=\u00A094,29";
        QTest::newRow("tab 6 says 0,24")
            << 5 << "Donc, à deux chiffres après la virgule, on a 382\u00A0÷\u00A01547\u00A0=\u00A00,24";
        QTest::newRow("tab 7 cuts at 2,87")
            << 6 << "Donc, à deux chiffres après la virgule, on a 3,45\u00A0÷\u00A01,2\u00A0=\u00A02,87";
        QTest::newRow("tab 1") << 0 << "Donc: 647,65\u00A0+\u00A054,8\u00A0=\u00A0702,45";
    }
    void resultLines()
    {
        QFETCH(int, index);
        QFETCH(QString, donc);
        DecimalRulesWindow& w = DecimalRulesWindow::instance();
        QCOMPARE(label(w, QStringLiteral("lblDonc(%1)").arg(index)), donc);
    }

    // These labels come from control arrays, named as "Label31(7)", on tabs with no rule text;
    // "Frame4" and "Label33" have no index.
    void fixedTabs()
    {
        DecimalRulesWindow& w = DecimalRulesWindow::instance();
        QVERIFY(label(w, "Label32(0)").contains(QStringLiteral("à l'extrême droite")));
        QCOMPARE(label(w, "Label31(1)"), QStringLiteral("37,42\u00A0÷\u00A010\u00A0=\u00A03,742"));
        QCOMPARE(label(w, "Label31(7)"), QStringLiteral("76300\u00A0÷\u00A01000\u00A0=\u00A076,300\u00A0=\u00A076,3"));
        QCOMPARE(label(w, "Label30(2)"), QStringLiteral("Division par 1000:"));
        QCOMPARE(label(w, "Label34(3)"), QStringLiteral("Divisibilité par 6:"));
        QCOMPARE(label(w, "Label34(4)"), QStringLiteral("Divisibilité par 10:"));
        QVERIFY(label(w, "Label35(1)").contains(QStringLiteral("tandis que 574")));
        QCOMPARE(control<QGroupBox>(w, "Frame4")->title(), QStringLiteral("Critères de divisibilité"));
        QVERIFY(label(w, "Label33").endsWith(QStringLiteral("32\u00A0mod\u00A04\u00A0=\u00A00.")));
    }

    // Each row names the lblSigne index of a sign, its text, the top in twips of the row it stands
    // before, and the first digit expected in that row.
    void signsStandClearOfTheirProducts_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("array");
        QTest::addColumn<int>("sign");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rowTop");
        QTest::addColumn<QString>("digit");
        QTest::newRow("tab 3: + before 131890") << 3 << "lblMultiplication" << 5 << "+" << 3060 << "1";
        QTest::newRow("tab 3: + before 105512") << 3 << "lblMultiplication" << 6 << "+" << 3420 << "1";
        QTest::newRow("tab 3: = before the product") << 3 << "lblMultiplication" << 7 << "=" << 3900 << "1";
        QTest::newRow("tab 4: - before 365") << 4 << "lblDivision" << 8 << "-" << 2100 << "3";
        QTest::newRow("tab 4: - before 730") << 4 << "lblDivision" << 9 << "-" << 2925 << "7";
        QTest::newRow("tab 4: - before 1460") << 4 << "lblDivision" << 10 << "-" << 3765 << "1";
        QTest::newRow("tab 5: - before 648") << 5 << "Label19" << 11 << "-" << 2055 << "6";
        QTest::newRow("tab 5: - before 288") << 5 << "Label19" << 12 << "-" << 2775 << "2";
        QTest::newRow("tab 5: - before 144") << 5 << "Label19" << 13 << "-" << 3495 << "1";
        QTest::newRow("tab 5: - before the second 648") << 5 << "Label19" << 14 << "-" << 4215 << "6";
        QTest::newRow("tab 6: - before 3094") << 6 << "Label23" << 15 << "-" << 2340 << "3";
        QTest::newRow("tab 6: - before 6188") << 6 << "Label23" << 16 << "-" << 3180 << "6";
        QTest::newRow("tab 7: - before 240") << 7 << "Label27" << 17 << "-" << 2415 << "2";
        QTest::newRow("tab 7: - before 960") << 7 << "Label27" << 18 << "-" << 3135 << "9";
        QTest::newRow("tab 7: - before 840") << 7 << "Label27" << 19 << "-" << 3855 << "8";
    }
    void signsStandClearOfTheirProducts()
    {
        QFETCH(int, tab);
        QFETCH(QString, array);
        QFETCH(int, sign);
        QFETCH(QString, text);
        QFETCH(int, rowTop);
        QFETCH(QString, digit);
        DecimalRulesWindow& w = DecimalRulesWindow::instance();
        w.Show();
        w.SSTab1->setCurrentIndex(tab - 1);
        // The sign must be a child of the same page as its row, so that both spans in inkSpan are
        // measured in the same coordinates.
        QLabel* signLabel = control<QLabel>(w, QStringLiteral("lblSigne(%1)").arg(sign));
        QCOMPARE(signLabel->parentWidget(), page(w, tab));
        QCOMPARE(signLabel->text(), text);
        QLabel* first = firstCellAt(page(w, tab), array, rowTop);
        QVERIFY(first);
        QCOMPARE(first->text(), digit);
        // Some pixels between the sign and the digit: "- 648", never "-648".
        const auto [signLeft, signRight] = inkSpan(signLabel);
        const auto [digitLeft, digitRight] = inkSpan(first);
        // The sign's ink must end at least 4 px before the digit's ink starts. With the sign
        // ending at 200, the digit may start at 204 but not at 203.
        QVERIFY2(signRight + 4 <= digitLeft,
                 qPrintable(QStringLiteral("sign ends at %1, digit starts at %2").arg(signRight).arg(digitLeft)));
        // Still before the row, beside it, and clear of the rule text on the left.
        QVERIFY(signLabel->geometry().bottom() > first->geometry().top());
        QVERIFY(signLabel->geometry().top() < first->geometry().bottom());
        // The sign's ink must begin to the right of that tab's rule text (txtRegle[tab - 1]), and
        // its whole label box must end before the digit's ink.
        QVERIFY(signLeft > w.txtRegle[tab - 1]->geometry().right());
        QVERIFY(signLabel->geometry().right() < digitLeft);
    }

    void definitionWrapsInsideItsBox()
    {
        DecimalRulesWindow& w = DecimalRulesWindow::instance();
        w.Show();
        w.SSTab1->setCurrentIndex(8);
        QLabel* definition = control<QLabel>(w, QStringLiteral("Label33"));
        QWidget* frame = control<QGroupBox>(w, QStringLiteral("Frame3"));
        QCOMPARE(definition->parentWidget(), frame);
        // Its designed box, 9870 × 975 twips at 15, 270 in its frame, centred.
        QCOMPARE(definition->geometry(), QRect(1, 18, 658, 65));
        QVERIFY(definition->wordWrap());
        QVERIFY(definition->alignment() & Qt::AlignHCenter);
        // Wrapped in its width, every line shows above the frame's bottom line.
        const QRect contents = definition->contentsRect();
        // The bounding box is 10000 px high so that only the width limits the wrapping, and the
        // height that comes back is that of every wrapped line.
        const QRect wrapped = QFontMetrics(definition->font())
                                  .boundingRect(QRect(0, 0, contents.width(), 10000),
                                                Qt::TextWordWrap | Qt::AlignHCenter, definition->text());
        QVERIFY(wrapped.width() <= contents.width());
        // The visible height stops at the label's bottom or one pixel above the frame's bottom,
        // whichever is higher, plus 1 because a QRect's bottom is inclusive. With top 18 and
        // bottom 82 (18 + 65 − 1) in a frame whose bottom is 90, the result is min(82, 89) − 18 +
        // 1 = 65 px.
        const int shown = std::min(definition->geometry().bottom(), frame->rect().bottom() - 1) -
                          definition->geometry().top() + 1;
        QVERIFY2(wrapped.height() <= shown,
                 qPrintable(QStringLiteral("%1 px of text in %2 px").arg(wrapped.height()).arg(shown)));
        QVERIFY(definition->text().contains(QStringLiteral("car 32\u00A0÷\u00A04\u00A0=\u00A08 avec un reste\u00A0=\u00A00.")));
    }

    void fermerCloses()
    {
        DecimalRulesWindow& w = DecimalRulesWindow::instance();
        w.Show();
        // The click is followed by processEvents, so that events the click left queued are handled
        // before isLoaded() is asked.
        QTest::mouseClick(w.cmdClose, Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(!DecimalRulesWindow::isLoaded());
    }
};

CALVORIN_TEST_MAIN(tst_DecimalRulesWindow)
#include "tst_decimal_rules_window.moc"
