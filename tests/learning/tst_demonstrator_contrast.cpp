// Every digit the demonstrator writes into its figure, at every step of every
// operation, read as the pupil sees it: the learning window grabbed after the
// posing and after each press, and the contrast of each text of the figure
// against what is painted behind it measured on the picture.
#include "support/harness.h"
#include "support/clipped_text.h"
#include "support/text_contrast.h"

#include "learning/demonstrator_page.h"
#include "learning/learning_window.h"
#include "learning/logic/demonstrator_engine.h"
#include "shell/main_window.h"

#include <QFontInfo>
#include <QMap>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextEdit>

using namespace calvorin::test;

namespace {

// The least contrast of a text the pupil reads: 4.5 : 1, or 3 : 1 for bold
// text of 14 points and more.
double leastFor(const QWidget* control)
{
    const QFontInfo font(control->font());
    return font.bold() && font.pointSizeF() >= 14 ? 3.0 : 4.5;
}

// The entry column: prompts, boxes and buttons, which are not the figure.
bool isEntryColumn(const QWidget* control)
{
    static const QRegularExpression entry(QStringLiteral(
        "^(Label3\\(\\d\\)|Etiquette[123]|Label[12]|PremierNombre|DeuxiemeNombre|OptGrpOperations\\(\\d\\)"
        "|cmdDemontrer|cmdEtape|lblCurOperation)$"));
    return entry.match(control->objectName()).hasMatch();
}

// A control of a row named without its element: "lblGrpDigit1(3)" -> "lblGrpDigit1".
QString rowName(const QString& control)
{
    const qsizetype open = control.indexOf(QLatin1Char('('));
    return open < 0 ? control : control.left(open);
}

struct Sweep {
    DemonstratorPage* page = nullptr;
    int pictures = 0;
    int textsMeasured = 0;
    // each fault once, with the first step it was seen at
    QMap<QString, QString> faults;

    // The page as painted now: every text of the figure (and the explanation
    // and remark read with it) at its least contrast, and none of them
    // clipped or covered, so that none is left unmeasured.
    void look(const QString& when)
    {
        ++pictures;
        for (const ClippedText& clipped : findClippedText(page))
            if (!isEntryColumn(page->findChild<QWidget*>(clipped.control)) && !faults.contains(clipped.toString()))
                faults.insert(clipped.toString(), when);
        for (const ShownText& text : findShownTexts(page))
            if (!isEntryColumn(text.control))
                ++textsMeasured;
        for (const PoorContrast& poor : findPoorContrast(page, 4.5)) {
            QWidget* control = page->findChild<QWidget*>(poor.control);
            if (!control) // a control named by its class in its parent: the page's own parts
                control = page;
            if (isEntryColumn(control) || poor.ratio >= leastFor(control))
                continue;
            const QString fault = QStringLiteral("%1 %2 on %3: %4 : 1 (least %5)")
                                      .arg(rowName(poor.control), poor.ink.name(), poor.ground.name())
                                      .arg(poor.ratio, 0, 'f', 2)
                                      .arg(leastFor(control));
            if (!faults.contains(fault))
                faults.insert(fault, when + QStringLiteral(", \"") + poor.text + QLatin1Char('"'));
        }
    }
    QString report() const
    {
        QStringList lines;
        for (auto it = faults.cbegin(); it != faults.cend(); ++it)
            lines << it.key() + QStringLiteral(" [") + it.value() + QLatin1Char(']');
        return lines.join(QLatin1Char('\n'));
    }
};

} // namespace

class tst_DemonstratorContrast : public QObject {
    Q_OBJECT
private slots:
    void init() { freshProgram(); }
    void everyStepOfEveryOperation_data();
    void everyStepOfEveryOperation();
    void subtractionTensStepReadsWell();
};

void tst_DemonstratorContrast::everyStepOfEveryOperation_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // each colour the steps use: the current column, the carry, the compensated
    // digits and their marker, the reversed subtraction, the violet digits of a
    // product and of its sum, the first partial dividend and the eight remainder
    // rows, the power's staircase and its conclusion, the three strings
    QTest::newRow("addition with a carry in every column") << 0 << "999999" << "999999";
    QTest::newRow("addition of decimals") << 0 << "35,06" << "7,4";
    QTest::newRow("subtraction 840 - 658") << 1 << "840" << "658";
    QTest::newRow("subtraction compensated in every column") << 1 << "100000" << "99999";
    QTest::newRow("subtraction across the comma") << 1 << "4,2" << "1,7";
    QTest::newRow("subtraction reversed") << 1 << "17" << "52";
    QTest::newRow("multiplication of three lines") << 2 << "9999" << "999";
    QTest::newRow("multiplication of one line") << 2 << "608" << "7";
    QTest::newRow("decimal division of eight cycles") << 3 << "999999" << "7";
    QTest::newRow("integer division") << 4 << "98765" << "43";
    QTest::newRow("modulo") << 5 << "9876" << "12";
    QTest::newRow("power 99 ^ 6") << 6 << "99" << "6";
    QTest::newRow("power 7 ^ 3") << 6 << "7" << "3";
    QTest::newRow("concatenation") << 7 << "WWWWWWWWWW" << QStringLiteral("ÀÉÈÇÔÖÜ¾½¼");
}

// The figure after the posing and after every press of "Prochaine étape".
void tst_DemonstratorContrast::everyStepOfEveryOperation()
{
    QFETCH(int, option);
    QFETCH(QString, first);
    QFETCH(QString, second);
    ScriptedDialogs boxes;
    if (option == 1 && first == QLatin1String("17"))
        boxes.expect(MsgBox::Information, QString()); // the reversed subtraction's notice
    MainWindow::instance().Show();
    LearningWindow& w = LearningWindow::instance();
    w.Show();
    w.SSTabLevel->setCurrentIndex(1);
    auto* page = qobject_cast<DemonstratorPage*>(w.tabPage(1));
    QVERIFY(page);
    page->OptGrpOperations[option]->click();
    page->PremierNombre->setText(first);
    page->DeuxiemeNombre->setText(second);
    page->cmdDemontrer->click();
    QVERIFY(page->demonstration());

    Sweep sweep{page};
    sweep.look(QStringLiteral("posed"));
    for (int press = 1; page->cmdEtape->isEnabled() && press < 100; ++press) {
        page->cmdEtape->click();
        sweep.look(QStringLiteral("press %1").arg(press));
    }
    QVERIFY(!page->cmdEtape->isEnabled());
    QVERIFY2(sweep.faults.isEmpty(), qPrintable(sweep.report()));
    QVERIFY(sweep.textsMeasured > sweep.pictures); // the figure's texts were read, not skipped
    QVERIFY(boxes.allShown());
}

// The step the pupil reported: the tens of 840 - 658, where the carried 1
// stands on its violet beside the 4 and the compensated 5 is blue on the
// green of the column; each is measured on its own cell.
void tst_DemonstratorContrast::subtractionTensStepReadsWell()
{
    MainWindow::instance().Show();
    LearningWindow& w = LearningWindow::instance();
    w.Show();
    w.SSTabLevel->setCurrentIndex(1);
    auto* page = qobject_cast<DemonstratorPage*>(w.tabPage(1));
    page->OptGrpOperations[1]->click();
    page->PremierNombre->setText(QStringLiteral("840"));
    page->DeuxiemeNombre->setText(QStringLiteral("658"));
    page->cmdDemontrer->click();
    page->cmdEtape->click();
    page->cmdEtape->click(); // the tens
    QLabel* marker = page->lblRetenuSoustraction;
    QLabel* five = page->lblGrpDigit2[1];
    QLabel* four = page->lblGrpDigit1[1];
    QVERIFY(!marker->isHidden());
    QCOMPARE(marker->text(), QStringLiteral("1"));
    QCOMPARE(five->text(), QStringLiteral("5"));
    QCOMPARE(five->palette().color(QPalette::WindowText), QColor(0, 0, 255)); // still blue
    const QColor column = four->palette().color(QPalette::Window);
    QVERIFY(column.green() > column.red() && column.green() > column.blue()); // still green
    QStringList measured;
    for (const ShownText& text : findShownTexts(page))
        measured << text.control->objectName();
    const QStringList cells{marker->objectName(), five->objectName(), four->objectName()};
    for (const QString& cell : cells)
        QVERIFY2(measured.contains(cell), qPrintable(cell));
    for (const PoorContrast& poor : findPoorContrast(page, 4.5))
        QVERIFY2(!cells.contains(poor.control), qPrintable(poor.toString()));
}

CALVORIN_TEST_MAIN(tst_DemonstratorContrast)
#include "tst_demonstrator_contrast.moc"
