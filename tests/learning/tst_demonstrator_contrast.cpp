// Every digit the demonstrator writes into its figure, at every step of every
// operation, read as the pupil sees it: the learning window grabbed after the
// posing and after each press, and the contrast of each text of the figure
// against what is painted behind it measured on the picture. The advice
// texts, the remarks and the rules' worked examples are read the same way.
#include "support/harness.h"
#include "support/clipped_text.h"
#include "support/text_contrast.h"

#include "learning/demonstrator_page.h"
#include "learning/learning_window.h"
#include "learning/numeration_page.h"
#include "learning/logic/demonstrator_advice.h"
#include "learning/logic/demonstrator_engine.h"
#include "operation_calculator/operation_window.h"
#include "shell/main_window.h"
#include "tables_rules/decimal_rules_window.h"
#include "tables_rules/rules_window.h"

#include <QFontInfo>
#include <QMap>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

using namespace calvorin::test;

namespace {

// The least contrast of a text the pupil reads: 4.5 : 1, or 3 : 1 for bold
// text of 14 points and more, or any of 18.
double leastFor(const QWidget* control)
{
    return leastContrastFor(control);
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
    void everyAdviceReadsWell();
    void remarksOnTheOperandsReadWell();
    void rulesWorkedExamplesReadWell_data();
    void rulesWorkedExamplesReadWell();
    void headingsAndBannersReadWellInTheirHue_data();
    void headingsAndBannersReadWellInTheirHue();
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

namespace {

DemonstratorPage* openDemonstrator()
{
    MainWindow::instance().Show();
    LearningWindow& w = LearningWindow::instance();
    w.Show();
    w.SSTabLevel->setCurrentIndex(1);
    return qobject_cast<DemonstratorPage*>(w.tabPage(1));
}

// The hue of a colour, 0 to 359 degrees, and how far apart two hues are.
int hueApart(const QColor& a, const QColor& b)
{
    const int d = std::abs(a.hsvHue() - b.hsvHue()) % 360;
    return std::min(d, 360 - d);
}

} // namespace

// The thirteen advice texts, each in its own colour on the explanation's
// white: every one at 4.5 : 1 at least, and each colour keeps its hue.
void tst_DemonstratorContrast::everyAdviceReadsWell()
{
    using calvorin::demonstrator::AdviceNumber;
    DemonstratorPage* page = openDemonstrator();
    QVERIFY(page);
    page->OptGrpOperations[0]->click();
    page->PremierNombre->setText(QStringLiteral("12"));
    page->DeuxiemeNombre->setText(QStringLiteral("5"));
    page->cmdDemontrer->click();
    QPushButton* advice = LearningWindow::instance().cmdConseiller;
    QVERIFY(advice && advice->isEnabled());
    // the colours the advice texts were first drawn in, whose hues they keep
    const QColor designed[13] = {{0, 50, 50},   {150, 100, 0},  {150, 0, 0},   {0, 100, 0},   {0, 0, 100},
                                 {50, 150, 0},  {150, 0, 100},  {150, 0, 0},   {200, 0, 50},  {200, 90, 150},
                                 {100, 100, 50}, {100, 0, 200}, {230, 0, 200}};
    for (int n = 1; n <= 13; ++n) {
        QTest::mouseClick(advice, Qt::LeftButton);
        const QString text = page->txtGrpExplication->toPlainText();
        QVERIFY2(text.startsWith(QStringLiteral("CONSEIL%1:").arg(n)), qPrintable(text));
        const QColor ink = page->txtGrpExplication->palette().color(QPalette::Text);
        QVERIFY2(hueApart(ink, designed[n - 1]) <= 4 || designed[n - 1].hsvHue() < 0,
                 qPrintable(QStringLiteral("advice %1: %2 for %3").arg(n).arg(ink.name(), designed[n - 1].name())));
        QStringList measured;
        for (const ShownText& shown : findShownTexts(page))
            measured << shown.control->objectName();
        QVERIFY2(measured.contains(page->txtGrpExplication->objectName()), qPrintable(QString::number(n)));
        for (const PoorContrast& poor : findBelowAA(page))
            QVERIFY2(poor.control != page->txtGrpExplication->objectName(),
                     qPrintable(QStringLiteral("advice %1: ").arg(n) + poor.toString()));
    }
}

// The remark's words on the operands: why a typed number gave way, why a key
// was refused.
void tst_DemonstratorContrast::remarksOnTheOperandsReadWell()
{
    ScriptedDialogs boxes;
    DemonstratorPage* page = openDemonstrator();
    QVERIFY(page);
    page->PremierNombre->setFocus();
    QTest::keyClicks(page->PremierNombre, QStringLiteral("503"));
    page->OptGrpOperations[6]->click(); // 503 is no base of a power
    for (int look = 0; look < 2; ++look) {
        QVERIFY(!page->lblRemarque->isHidden());
        QVERIFY(!page->lblRemarque->toPlainText().isEmpty());
        const QList<PoorContrast> poor = findBelowAA(page);
        for (const PoorContrast& found : poor)
            QVERIFY2(found.control != page->lblRemarque->objectName(), qPrintable(found.toString()));
        page->DeuxiemeNombre->setFocus();
        QTest::keyClicks(page->DeuxiemeNombre, QStringLiteral("7")); // a second digit of the exponent
    }
    QVERIFY(boxes.beeps() > 0);
}

void tst_DemonstratorContrast::rulesWorkedExamplesReadWell_data()
{
    QTest::addColumn<int>("button"); // of the calculator's operation toolbar; 0: "Règles plus!"
    QTest::addColumn<int>("tab");    // of "Règles plus!"
    const QStringList rules{"addition", "subtraction", "multiplication", "division", "integer division",
                            "modulo", "power", "concatenation"};
    for (int button = 1; button <= 8; ++button)
        QTest::addRow("rule of the %s", qPrintable(rules[button - 1])) << button << 0;
    for (int tab = 1; tab <= 9; ++tab)
        QTest::addRow("rules plus, tab %d", tab) << 0 << tab;
}

// The rules' worked examples on the window's grey: digits, captions, the
// "Donc:" lines and the raised exponent, each at the least its size asks.
void tst_DemonstratorContrast::rulesWorkedExamplesReadWell()
{
    QFETCH(int, button);
    QFETCH(int, tab);
    MainWindow::instance().Show();
    QWidget* window = nullptr;
    if (button > 0) {
        OperationWindow::instance().PressOperationButton(button);
        RulesWindow::unload();
        RulesWindow& w = RulesWindow::instance();
        w.Show();
        window = &w;
    } else {
        DecimalRulesWindow& w = DecimalRulesWindow::instance();
        w.Show();
        if (tab > w.SSTab1->count())
            QSKIP("no such tab");
        w.SSTab1->setCurrentIndex(tab - 1);
        window = &w;
    }
    QVERIFY(QTest::qWaitForWindowExposed(window->window()));
    QVERIFY(findShownTexts(window).size() > 3);
    const QList<PoorContrast> poor = findBelowAA(window);
    QVERIFY2(poor.isEmpty(), qPrintable(describe(poor)));
}

void tst_DemonstratorContrast::headingsAndBannersReadWellInTheirHue_data()
{
    QTest::addColumn<QString>("window"); // "demonstrator", "numeration" or "rule"
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("onGround"); // the hue kept is the ground's (else the text's)
    QTest::addColumn<int>("hue");       // -1: a grey
    QTest::newRow("demonstrator, the operands' heading") << "demonstrator" << "Label3(2)" << " Les opérandes :" << true << -1;
    QTest::newRow("demonstrator, the operation's heading") << "demonstrator" << "Label3(3)" << " L'opération :" << true << -1;
    QTest::newRow("demonstrator, the steps' heading") << "demonstrator" << "Label3(4)" << " Le déroulement :" << true << -1;
    QTest::newRow("demonstrator, the details' zone") << "demonstrator" << "lblCurOperation"
                                                     << "Zone des détails de l'opération" << true << -1;
    QTest::newRow("numeration, the levels' heading") << "numeration" << "Label3(0)" << " 1. Sélectionnez un niveau :"
                                                     << true << -1;
    QTest::newRow("numeration, the activity's banner") << "numeration" << "lblLevelDescription"
                                                       << "Activité : Énumération de 0 à 9 avec son" << true << 30;
    QTest::newRow("rule of the subtraction, the operator's label") << "rule" << "Label3" << "Opérateur:" << false << 60;
}

// The headings, the activity's banner and the figure's labels the pupil
// reads, measured as painted: 4.5 : 1 at least, each in the hue it was
// designed in (a grey heading stays grey, the orange banner orange).
void tst_DemonstratorContrast::headingsAndBannersReadWellInTheirHue()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(bool, onGround);
    QFETCH(int, hue);
    MainWindow::instance().Show();
    QWidget* shown = nullptr;
    QWidget* page = nullptr;
    if (window == QLatin1String("rule")) {
        OperationWindow::instance().PressOperationButton(2);
        RulesWindow::unload();
        RulesWindow& w = RulesWindow::instance();
        w.Show();
        shown = page = &w;
    } else {
        LearningWindow& w = LearningWindow::instance();
        w.Show();
        shown = &w;
        if (window == QLatin1String("numeration")) {
            w.SSTabLevel->setCurrentIndex(0);
            QTest::mouseClick(w.numeration().opLevel[0], Qt::LeftButton);
            page = &w.numeration();
        } else {
            w.SSTabLevel->setCurrentIndex(1);
            page = w.tabPage(1);
        }
    }
    QVERIFY(QTest::qWaitForWindowExposed(shown->window()));
    auto* label = page->findChild<QLabel*>(control);
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    // every text with its measure: none reaches a least of 100 : 1
    bool measured = false;
    for (const PoorContrast& found : findPoorContrast(shown, 100)) {
        if (found.control != control || found.text != text)
            continue;
        measured = true;
        QVERIFY2(found.ratio >= 4.5, qPrintable(found.toString()));
        const QColor kept = onGround ? found.ground : found.ink;
        if (hue < 0)
            QVERIFY2(kept.hsvSaturation() == 0, qPrintable(found.toString()));
        else
            QVERIFY2(hueApart(kept, QColor::fromHsv(hue, 255, 255)) <= 6, qPrintable(found.toString()));
    }
    QVERIFY2(measured, qPrintable(control));
}

CALVORIN_TEST_MAIN(tst_DemonstratorContrast)
#include "tst_demonstrator_contrast.moc"
