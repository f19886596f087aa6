// The demonstrator's tab driven by its controls: the operation choice, the
// operand keys, "Commencer", "Prochaine étape" and "Conseiller", and what the
// figure shows press after press.
#include "support/harness.h"

#include "core/shared_state.h"
#include "learning/demonstrator_page.h"
#include "learning/logic/demonstrator_advice.h"
#include "platform/line_widget.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

using namespace calvorin::test;
using calvorin::demonstrator::Operation;

namespace {

struct Proposal {
    int kind = 0;
    QString sign;
};

// The page in a dialog of its own, as the learning window holds it.
struct Host {
    QDialog dialog;
    DemonstratorPage* page = nullptr;
    QPushButton* advice = nullptr;
    QList<Proposal> proposals;
    QStringList nextFirst{QStringLiteral("12")};
    QStringList nextSecond{QStringLiteral("5")};

    Host()
    {
        dialog.setObjectName(QStringLiteral("frmApprendre"));
        dialog.resize(760, 560);
        page = new DemonstratorPage(&dialog);
        page->resize(760, 540);
        advice = new QPushButton(QStringLiteral("Conseiller"), &dialog);
        advice->setObjectName(QStringLiteral("cmdConseiller"));
        advice->setAutoDefault(false);
        page->attachAdviceButton(advice);
        DemonstratorPage::setProposer([this](int, int kind, QLineEdit* first, QLineEdit* second, const QString& sign) {
            proposals << Proposal{kind, sign};
            first->setText(nextFirst.value(proposals.size() - 1, nextFirst.last()));
            second->setText(nextSecond.value(proposals.size() - 1, nextSecond.last()));
        });
        dialog.show();
        dialog.activateWindow();
    }
    ~Host() { DemonstratorPage::setProposer({}); }

    template <class T>
    T* get(const QString& name) { return control<T>(&dialog, name); }
    QLabel* cell(const QString& row, int k) { return get<QLabel>(QStringLiteral("%1(%2)").arg(row, QString::number(k))); }
    // A row read from the left, shown cells only ("." for a shown empty cell).
    QString row(const QString& name, int count)
    {
        QString text;
        for (int k = count - 1; k >= 0; --k) {
            QLabel* label = cell(name, k);
            if (!label->isHidden())
                text += label->text().isEmpty() ? QStringLiteral(".") : label->text();
        }
        return text;
    }
    // A row that runs from left to right (the power's staircase).
    QString rightwards(const QString& name, int count)
    {
        QString text;
        for (int k = 0; k < count; ++k)
            if (!cell(name, k)->isHidden())
                text += cell(name, k)->text();
        return text;
    }
    void choose(int option) { page->OptGrpOperations[option]->click(); }
    void pose(int option, const QString& first, const QString& second)
    {
        choose(option);
        page->PremierNombre->setText(first);
        page->DeuxiemeNombre->setText(second);
        page->cmdDemontrer->click();
    }
    int pressToEnd()
    {
        int presses = 0;
        while (page->cmdEtape->isEnabled() && presses < 200) {
            page->cmdEtape->click();
            ++presses;
        }
        return presses;
    }
};

QString plain(const QTextEdit* box)
{
    return box->toPlainText();
}

} // namespace

class tst_DemonstratorPage : public QObject {
    Q_OBJECT
private slots:
    void init() { freshProgram(); }

    void everyControlExistsOnce();
    void optionChoice_data();
    void optionChoice();
    void keyFilter_data();
    void keyFilter();
    void typingLimitCountsTypedCharactersOnly();
    void enterPressesNothing();
    void readOnlyBoxesTakeNoTyping();
    void additionEndToEnd();
    void subtractionShowsTheNoticeAndMarker();
    void multiplicationLaysItsLines();
    void concatenationShowsTextAsTyped();
    void decimalDivisionEndToEnd();
    void powerStaircase();
    void restartsEndAfterOneBox_data();
    void restartsEndAfterOneBox();
    void correctionStartsAgainOnce();
    void posingDuringDemonstrationStartsAfresh();
    void adviceCyclesThroughThirteen();
    void powerAnswersWithoutFigure();
};

void tst_DemonstratorPage::everyControlExistsOnce()
{
    Host host;
    QStringList names{"PremierNombre", "DeuxiemeNombre", "Etiquette1", "Etiquette2", "Etiquette3", "Etiquette4",
                      "Etiquette5", "Label1", "Label2", "Label3(2)", "Label3(3)", "Label3(4)", "cmdDemontrer",
                      "cmdEtape", "lblCurOperation", "lblGrpDigit2(7)", "lblGrpResultat(7)", "lblGrpDiviseur(7)",
                      "lblResultatExp", "lblExp", "lblSigneConcat", "lblSigneOperation", "lblSigneEgal",
                      "lblSigneEgalMultip", "Ligne1", "Ligne2", "Ligne3", "Ligne4", "lblRetenu",
                      "lblRetenuSoustraction", "txtGrpExplication(0)", "lblRemarque"};
    for (int i = 0; i < 8; ++i)
        names << QStringLiteral("OptGrpOperations(%1)").arg(i) << QStringLiteral("lblGrpDigit1(%1)").arg(i)
              << QStringLiteral("LigneDivision(%1)").arg(i);
    for (int i = 0; i < 9; ++i)
        for (const char* row : {"lblGrpResultat1", "lblGrpResultat2", "lblGrpResultat3", "lblGrpResultatMultip",
                                "lblGrpResultatDivision", "lblGrpReste0", "lblGrpReste7", "lblGrpDividende0",
                                "lblGrpDividende7"})
            names << QStringLiteral("%1(%2)").arg(QLatin1String(row)).arg(i);
    for (int i = 0; i < 12; ++i)
        names << QStringLiteral("lblExp0(%1)").arg(i) << QStringLiteral("lblExp5(%1)").arg(i);
    for (int i = 0; i < 3; ++i)
        names << QStringLiteral("lblConcatenation(%1)").arg(i);
    for (const QString& name : names)
        QVERIFY2(host.dialog.findChildren<QWidget*>(name).size() == 1, qPrintable(name));

    // opened as the learning window leaves it
    QVERIFY(host.page->cmdDemontrer->isEnabled());
    QVERIFY(!host.page->cmdEtape->isEnabled());
    QVERIFY(!host.advice->isEnabled());
    QVERIFY(host.page->lblRetenu->isHidden());
    QVERIFY(host.page->Etiquette5->isHidden());
    QVERIFY(host.page->txtGrpExplication->isHidden());
    QVERIFY(host.page->lblRemarque->isHidden());
    QCOMPARE(host.page->selectedOperation(), Operation::None);
    QCOMPARE(host.page->Etiquette1->text(), QStringLiteral("1. Entrez le 1er nombre :"));
    for (QPushButton* button : host.dialog.findChildren<QPushButton*>()) {
        QVERIFY2(!button->autoDefault() && !button->isDefault(), qPrintable(button->objectName()));
        QVERIFY(button->text().isEmpty() || button == host.advice); // pictures, no captions
    }
    QCOMPARE(host.page->OptGrpOperations[6]->property("pictureLabel").toString(),
             QStringLiteral("Exponenentiation (^)"));
}

void tst_DemonstratorPage::optionChoice_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("firstPrompt");
    QTest::addColumn<int>("firstLimit");
    QTest::addColumn<int>("secondLimit");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("sign");
    const QString number = QStringLiteral("1. Entrez le 1er nombre :");
    QTest::newRow("addition") << 0 << number << 6 << 6 << 2 << "";
    QTest::newRow("subtraction") << 1 << number << 6 << 6 << 2 << "-";
    QTest::newRow("multiplication") << 2 << number << 4 << 4 << 2 << "";
    QTest::newRow("decimal division") << 3 << number << 6 << 6 << 2 << "/";
    QTest::newRow("integer division") << 4 << number << 6 << 6 << 2 << "/";
    QTest::newRow("modulo") << 5 << number << 6 << 6 << 2 << "";
    QTest::newRow("power") << 6 << number << 2 << 1 << 2 << "";
    QTest::newRow("concatenation") << 7 << QStringLiteral("1. Entrez la 1ère chaîne :") << 10 << 10 << 3 << "";
}

void tst_DemonstratorPage::optionChoice()
{
    QFETCH(int, option);
    QFETCH(QString, firstPrompt);
    QFETCH(int, firstLimit);
    QFETCH(int, secondLimit);
    QFETCH(int, kind);
    QFETCH(QString, sign);
    Host host;
    host.nextFirst = {QStringLiteral("123456789")}; // longer than any limit: shown whole
    host.page->cmdDemontrer->setEnabled(false);
    host.choose(option);
    QCOMPARE(host.page->selectedOperation(), Operation(option));
    QCOMPARE(host.page->Etiquette1->text(), firstPrompt);
    QCOMPARE(host.page->Etiquette2->text(), option == 7 ? QStringLiteral("2. Entrez la 2ème chaîne :")
                                                        : QStringLiteral("2. Entrez le 2e nombre :"));
    QCOMPARE(host.page->typingLimit(host.page->PremierNombre), firstLimit);
    QCOMPARE(host.page->typingLimit(host.page->DeuxiemeNombre), secondLimit);
    QCOMPARE(host.proposals.size(), 1);
    QCOMPARE(host.proposals[0].kind, kind);
    QCOMPARE(host.proposals[0].sign, sign);
    QCOMPARE(host.page->PremierNombre->text(), QStringLiteral("123456789"));
    QVERIFY(host.page->cmdDemontrer->isEnabled());
    QCOMPARE(host.page->lblRemarque->palette().color(QPalette::Text), QColor(255, 0, 255));
    // the selected option shows its selected picture
    QVERIFY(host.page->OptGrpOperations[option]->isChecked());
    for (int other = 0; other < 8; ++other)
        if (other != option)
            QVERIFY(!host.page->OptGrpOperations[other]->isChecked());
}

void tst_DemonstratorPage::keyFilter_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("beeps");
    const int none = int(Qt::NoModifier);
    const int ctrl = int(Qt::ControlModifier);
    QTest::newRow("digit") << 0 << int(Qt::Key_7) << none << "7" << 0;
    QTest::newRow("comma") << 0 << int(Qt::Key_Comma) << none << "," << 0;
    QTest::newRow("point stays a point") << 0 << int(Qt::Key_Period) << none << "." << 0;
    QTest::newRow("minus") << 0 << int(Qt::Key_Minus) << none << "" << 2;
    QTest::newRow("letter") << 2 << int(Qt::Key_A) << none << "" << 2;
    QTest::newRow("blank") << 3 << int(Qt::Key_Space) << none << "" << 2;
    QTest::newRow("enter") << 0 << int(Qt::Key_Return) << none << "" << 2;
    QTest::newRow("ctrl+c") << 0 << int(Qt::Key_C) << ctrl << "" << 2;
    QTest::newRow("ctrl+v") << 0 << int(Qt::Key_V) << ctrl << "" << 2;
    QTest::newRow("arrow types nothing") << 0 << int(Qt::Key_Left) << none << "" << 0;
    QTest::newRow("no operation yet: letter") << -1 << int(Qt::Key_B) << none << "" << 2;
    QTest::newRow("concatenation: letter") << 7 << int(Qt::Key_A) << none << "a" << 0;
    QTest::newRow("concatenation: blank") << 7 << int(Qt::Key_Space) << none << " " << 0;
    QTest::newRow("concatenation: minus") << 7 << int(Qt::Key_Minus) << none << "-" << 0;
}

void tst_DemonstratorPage::keyFilter()
{
    QFETCH(int, option);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, typed);
    QFETCH(int, beeps);
    Host host;
    host.nextFirst = {QString()};
    host.nextSecond = {QString()};
    if (option >= 0)
        host.choose(option);
    ScriptedDialogs boxes;
    for (QLineEdit* box : {host.page->PremierNombre, host.page->DeuxiemeNombre}) {
        box->clear();
        box->setFocus();
        QTest::keyClick(box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(box->text(), typed);
    }
    QCOMPARE(boxes.beeps(), 2 * beeps);
}

void tst_DemonstratorPage::typingLimitCountsTypedCharactersOnly()
{
    Host host;
    host.nextFirst = {QStringLiteral("123")};
    host.nextSecond = {QStringLiteral("45")}; // the power proposes past its limits
    host.choose(6);
    QCOMPARE(host.page->PremierNombre->text(), QStringLiteral("123"));
    QCOMPARE(host.page->DeuxiemeNombre->text(), QStringLiteral("45"));
    ScriptedDialogs boxes;
    QLineEdit* base = host.page->PremierNombre;
    base->clear();
    QTest::keyClicks(base, QStringLiteral("987"));
    QCOMPARE(base->text(), QStringLiteral("98"));
    base->selectAll();
    QTest::keyClicks(base, QStringLiteral("5"));
    QCOMPARE(base->text(), QStringLiteral("5"));
    QTest::keyClick(base, Qt::Key_Backspace);
    QCOMPARE(base->text(), QString());
    QCOMPARE(boxes.beeps(), 0); // the limit is silent
}

void tst_DemonstratorPage::enterPressesNothing()
{
    Host host;
    host.choose(0);
    host.page->PremierNombre->setText(QString()); // a press of "Commencer" would show a box
    ScriptedDialogs boxes;
    host.page->PremierNombre->setFocus();
    QTest::keyClick(host.page->PremierNombre, Qt::Key_Return);
    QTest::keyClick(&host.dialog, Qt::Key_Return);
    QVERIFY(boxes.shown().isEmpty());
    QVERIFY(!host.page->cmdEtape->isEnabled());
}

void tst_DemonstratorPage::readOnlyBoxesTakeNoTyping()
{
    Host host;
    host.pose(0, QStringLiteral("12"), QStringLiteral("5"));
    ScriptedDialogs boxes;
    for (QTextEdit* box : {host.page->txtGrpExplication, host.page->lblRemarque}) {
        const QString before = plain(box);
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("abc"));
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(plain(box), before);
        QVERIFY(box->isReadOnly());
        QVERIFY(box->textInteractionFlags() & Qt::TextSelectableByMouse);
    }
    QCOMPARE(boxes.beeps(), 0);
}

void tst_DemonstratorPage::additionEndToEnd()
{
    Host host;
    host.nextFirst = {QStringLiteral("1"), QStringLiteral("41")};
    host.nextSecond = {QStringLiteral("2"), QStringLiteral("17")};
    ScriptedDialogs boxes;
    host.pose(0, QStringLiteral("2,7"), QStringLiteral("3,5"));
    QVERIFY(boxes.shown().isEmpty());
    QCOMPARE(host.row(QStringLiteral("lblGrpDigit1"), 8), QStringLiteral("2,7"));
    QCOMPARE(host.row(QStringLiteral("lblGrpDigit2"), 8), QStringLiteral("3,5"));
    QCOMPARE(host.page->lblSigneOperation->text(), QStringLiteral("+"));
    QVERIFY(!host.page->lblSigneOperation->isHidden());
    QVERIFY(!host.page->Ligne1->isHidden());
    QVERIFY(!host.page->cmdDemontrer->isEnabled());
    QVERIFY(host.page->cmdEtape->isEnabled());
    QVERIFY(host.advice->isEnabled());
    for (int i = 1; i < 8; ++i)
        QVERIFY(!host.page->OptGrpOperations[i]->isEnabled());
    // the explanation box beside the first operand, green
    QTextEdit* explanation = host.page->txtGrpExplication;
    QVERIFY(!explanation->isHidden());
    QCOMPARE(explanation->geometry().left(), host.cell(QStringLiteral("lblGrpDigit1"), 0)->geometry().right() + 1 + 7);
    QCOMPARE(explanation->palette().color(QPalette::Text), QColor(0, 128, 0));

    // press 1: the units, a carry over the comma
    host.page->cmdEtape->click();
    QCOMPARE(host.row(QStringLiteral("lblGrpResultat"), 8), QStringLiteral("2"));
    QLabel* units = host.cell(QStringLiteral("lblGrpResultat"), 0);
    QCOMPARE(units->palette().color(QPalette::Window), QColor(0, 128, 0)); // the column worked on
    QVERIFY(plain(explanation).startsWith(QStringLiteral("Vous ajoutez 7 à 5.  Le résultat = 12.")));
    QLabel* carry = host.page->lblRetenu;
    QVERIFY(!carry->isHidden());
    QCOMPARE(carry->palette().color(QPalette::Window), QColor(255, 0, 0));
    QCOMPARE(carry->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    // it stands over the column it is carried to, right of the tens digit
    QVERIFY(carry->geometry().left() > host.cell(QStringLiteral("lblGrpDigit1"), 2)->geometry().left());

    host.page->cmdEtape->click();
    QCOMPARE(units->palette().color(QPalette::Window), QColor(255, 255, 255));
    host.page->cmdEtape->click();
    QCOMPARE(host.row(QStringLiteral("lblGrpResultat"), 8), QStringLiteral("6,2"));
    QVERIFY(plain(host.page->lblRemarque).contains(QStringLiteral("2,7 + 3,5 = 6,2")));
    QVERIFY(!plain(host.page->lblRemarque).contains(QLatin1Char('\r')));
    QVERIFY(!host.page->lblRemarque->isHidden());
    // the end: choice open again, new operands proposed in the emptied boxes
    QVERIFY(!host.page->cmdEtape->isEnabled());
    QVERIFY(host.page->cmdDemontrer->isEnabled());
    for (QPushButton* option : host.page->OptGrpOperations)
        QVERIFY(option->isEnabled());
    QCOMPARE(host.proposals.size(), 2);
    QCOMPARE(host.proposals[1].kind, 2);
    QCOMPARE(host.proposals[1].sign, QString());
    QCOMPARE(host.page->PremierNombre->text(), QStringLiteral("41"));
    QCOMPARE(host.page->DeuxiemeNombre->text(), QStringLiteral("17"));
}

void tst_DemonstratorPage::subtractionShowsTheNoticeAndMarker()
{
    Host host;
    ScriptedDialogs boxes;
    boxes.expect(MsgBox::Information,
                 QStringLiteral("Comme le premier nombre 17 est plus petit que le deuxième nombre 52, alors vous "
                                "calculez: 52 - 17 et à la fin de cette soustraction vous mettez un signe - devant le "
                                "résultat."));
    host.pose(1, QStringLiteral("17"), QStringLiteral("52"));
    QVERIFY(boxes.allShown());
    QCOMPARE(host.row(QStringLiteral("lblGrpDigit1"), 8), QStringLiteral("52"));
    QCOMPARE(host.row(QStringLiteral("lblGrpDigit2"), 8), QStringLiteral("17"));
    host.page->cmdEtape->click(); // 2 - 7 borrows: the marker shows
    QVERIFY(!host.page->lblRetenuSoustraction->isHidden());
    QCOMPARE(host.page->lblRetenuSoustraction->palette().color(QPalette::Window), QColor(128, 128, 255));
    QCOMPARE(host.pressToEnd(), 1);
    QCOMPARE(host.proposals.last().sign, QStringLiteral("-"));
    QVERIFY(plain(host.page->lblRemarque).contains(QStringLiteral("= -35")));
}

void tst_DemonstratorPage::multiplicationLaysItsLines()
{
    Host host;
    ScriptedDialogs boxes;
    host.pose(2, QStringLiteral("347"), QStringLiteral("26"));
    QCOMPARE(host.page->lblSigneOperation->text(), QString(QChar(0x00D7)));
    QCOMPARE(host.page->lblSigneOperation->font().pointSizeF(), 24.0);
    const int presses = host.pressToEnd();
    QVERIFY(presses > 3 * 2); // the digit products, then the sum column by column
    QCOMPARE(host.row(QStringLiteral("lblGrpResultat1"), 9), QStringLiteral("2082"));
    QCOMPARE(host.row(QStringLiteral("lblGrpResultat2"), 9), QStringLiteral("694"));
    QCOMPARE(host.row(QStringLiteral("lblGrpResultatMultip"), 9), QStringLiteral("9022"));
    // a partial product's units stand under the multiplicand's units
    QCOMPARE(host.cell(QStringLiteral("lblGrpResultat1"), 0)->geometry().left(),
             host.cell(QStringLiteral("lblGrpDigit1"), 0)->geometry().left());
    QVERIFY(!host.page->Ligne2->isHidden());
    QVERIFY(host.page->Ligne2->geometry().top() > host.cell(QStringLiteral("lblGrpResultat2"), 0)->geometry().top());
    QVERIFY(host.page->Ligne2->geometry().bottom() < host.cell(QStringLiteral("lblGrpResultatMultip"), 0)->geometry().bottom());
    QVERIFY(boxes.shown().isEmpty());
}

void tst_DemonstratorPage::concatenationShowsTextAsTyped()
{
    Host host;
    host.nextFirst = {QStringLiteral("x"), QStringLiteral("zz")};
    host.pose(7, QStringLiteral("<b>x</b>"), QStringLiteral("cd"));
    QLabel* first = host.get<QLabel>(QStringLiteral("lblConcatenation(0)"));
    QCOMPARE(first->textFormat(), Qt::PlainText);
    QCOMPARE(first->text(), QStringLiteral("\"<b>x</b>\""));
    QCOMPARE(host.pressToEnd(), 2);
    QCOMPARE(host.get<QLabel>(QStringLiteral("lblConcatenation(2)"))->text(), QStringLiteral("\"<b>x</b>cd\""));
    QCOMPARE(host.proposals.last().kind, 3);
    QCOMPARE(host.page->PremierNombre->text(), QStringLiteral("zz"));
}

void tst_DemonstratorPage::decimalDivisionEndToEnd()
{
    Host host;
    ScriptedDialogs boxes;
    host.pose(3, QStringLiteral("7452"), QStringLiteral("6"));
    QVERIFY(!host.page->Ligne3->isHidden());
    QVERIFY(!host.page->Ligne4->isHidden());
    QCOMPARE(host.row(QStringLiteral("lblGrpDigit1"), 8), QStringLiteral("7452"));
    QCOMPARE(host.row(QStringLiteral("lblGrpDiviseur"), 8), QStringLiteral("6"));
    QVERIFY(host.page->lblRemarque->isHidden());

    // the first cycle: 7 brought down, quotient digit 1, product 6 under the 7, remainder 1
    for (int press = 0; press < 3; ++press)
        host.page->cmdEtape->click();
    QLabel* seven = host.cell(QStringLiteral("lblGrpDigit1"), 3);
    QList<QLabel*> productCells;
    for (QLabel* label : host.page->lblGrpDividende[0])
        if (!label->isHidden())
            productCells << label;
    QCOMPARE(productCells.size(), 1);
    QCOMPARE(productCells[0]->text(), QStringLiteral("6"));
    QCOMPARE(productCells[0]->geometry().left(), seven->geometry().left()); // under its dividend column
    QVERIFY(productCells[0]->geometry().top() > seven->geometry().bottom());
    host.page->cmdEtape->click();
    const LineWidget* rule = host.page->LigneDivision[0];
    QVERIFY(!rule->isHidden());
    QVERIFY(rule->geometry().left() <= productCells[0]->geometry().left());
    QVERIFY(rule->geometry().right() >= productCells[0]->geometry().right());
    QVERIFY(rule->geometry().top() >= productCells[0]->geometry().bottom() - 1);

    const int presses = 4 + host.pressToEnd();
    QCOMPARE(presses, 25);
    QString quotient;
    for (QLabel* label : host.page->lblGrpResultatDivision)
        if (!label->isHidden())
            quotient += label->text();
    QCOMPARE(quotient, QStringLiteral("1242,00"));
    // the work rows go, the quotient stays
    for (const auto& rows : {host.page->lblGrpDividende, host.page->lblGrpReste})
        for (const auto& row : rows)
            for (QLabel* label : row)
                QVERIFY(label->isHidden());
    for (const LineWidget* line : host.page->LigneDivision)
        QVERIFY(line->isHidden());
    QVERIFY(plain(host.page->txtGrpExplication).contains(QStringLiteral("7452 ÷ 6 = 1242,00")));
    QCOMPARE(host.proposals.last().sign, QStringLiteral("/"));
    QVERIFY(boxes.shown().isEmpty());
}

void tst_DemonstratorPage::powerStaircase()
{
    Host host;
    ScriptedDialogs boxes;
    host.pose(6, QStringLiteral("3"), QStringLiteral("4"));
    QCOMPARE(host.rightwards(QStringLiteral("lblExp0"), 12), QStringLiteral("3×3×3×3"));
    QCOMPARE(host.pressToEnd(), 3);
    QCOMPARE(host.rightwards(QStringLiteral("lblExp1"), 12), QStringLiteral("9×3×3"));
    QCOMPARE(host.rightwards(QStringLiteral("lblExp2"), 12), QStringLiteral("27×3"));
    QCOMPARE(host.rightwards(QStringLiteral("lblExp3"), 12), QStringLiteral("81"));
    // element 0 of row k covers the row-0 columns k to 2k
    const QRect first = host.cell(QStringLiteral("lblExp0"), 1)->geometry();
    const QRect wide = host.cell(QStringLiteral("lblExp1"), 0)->geometry();
    QCOMPARE(wide.left(), first.left());
    QCOMPARE(wide.right(), host.cell(QStringLiteral("lblExp0"), 2)->geometry().right());
    QVERIFY(wide.top() > first.bottom());
    QCOMPARE(host.page->lblResultatExp->text(), QStringLiteral("Donc: 3  = 81."));
    QVERIFY(!host.page->lblResultatExp->isHidden());
    QCOMPARE(host.page->lblExpRaised->text(), QStringLiteral("4"));
    QVERIFY(host.page->lblExpRaised->geometry().top() < host.page->lblResultatExp->geometry().top());
    QCOMPARE(host.page->lblResultatExp->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QVERIFY(host.page->PremierNombre->text() == QStringLiteral("12")); // emptied, then proposed
    QVERIFY(boxes.shown().isEmpty());
}

void tst_DemonstratorPage::restartsEndAfterOneBox_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("both factors too long") << 2 << "54321" << "9876";
    QTest::newRow("base with a leading zero") << 6 << "099" << "3";
    QTest::newRow("exponent with a leading zero") << 6 << "5" << "06";
}

void tst_DemonstratorPage::restartsEndAfterOneBox()
{
    QFETCH(int, option);
    QFETCH(QString, first);
    QFETCH(QString, second);
    Host host;
    ScriptedDialogs boxes;
    boxes.expect(-1, QString());
    host.pose(option, first, second);
    QVERIFY(boxes.allShown());
    QCOMPARE(boxes.shown().size(), 1);
    QVERIFY(!host.page->cmdEtape->isEnabled());
    QVERIFY(host.page->demonstration() == nullptr);
}

void tst_DemonstratorPage::correctionStartsAgainOnce()
{
    Host host;
    ScriptedDialogs boxes;
    boxes.expect(-1, QString()); // base 100 is cut to 99 and the posing starts again
    host.pose(6, QStringLiteral("100"), QStringLiteral("2"));
    QVERIFY(boxes.allShown());
    QCOMPARE(host.page->PremierNombre->text(), QStringLiteral("99"));
    QVERIFY(host.page->demonstration() != nullptr);
    QVERIFY(host.page->cmdEtape->isEnabled());
}

void tst_DemonstratorPage::posingDuringDemonstrationStartsAfresh()
{
    Host host;
    ScriptedDialogs boxes;
    host.pose(0, QStringLiteral("99"), QStringLiteral("1"));
    host.page->cmdEtape->click();
    const auto* first = host.page->demonstration();
    // the chosen option stays enabled: choosing it again opens "Commencer"
    host.pose(0, QStringLiteral("12"), QStringLiteral("5"));
    QVERIFY(host.page->demonstration() != first);
    QCOMPARE(host.row(QStringLiteral("lblGrpResultat"), 8), QString());
    QCOMPARE(host.pressToEnd(), 2);
    QCOMPARE(host.row(QStringLiteral("lblGrpResultat"), 8), QStringLiteral("17"));
}

void tst_DemonstratorPage::adviceCyclesThroughThirteen()
{
    Host host;
    host.pose(0, QStringLiteral("1"), QStringLiteral("2"));
    QTextEdit* box = host.page->txtGrpExplication;
    for (int press = 1; press <= 14; ++press) {
        host.advice->click();
        const int expected = (press - 1) % 13 + 1;
        QVERIFY(plain(box).startsWith(QStringLiteral("CONSEIL%1:").arg(expected)));
        const auto colour = calvorin::demonstrator::AdviceNumber(expected)->colour;
        QCOMPARE(box->palette().color(QPalette::Text), QColor(colour.r, colour.g, colour.b));
    }
    QCOMPARE(calvorin::demonstrator::AdviceNumber(3)->colour, calvorin::demonstrator::AdviceNumber(8)->colour);
}

void tst_DemonstratorPage::powerAnswersWithoutFigure()
{
    Host host;
    ScriptedDialogs boxes;
    boxes.expect(MsgBox::Information, QStringLiteral("Tout nombre élevé à la puissance 1 est égal à lui-même. "
                                                     "Donc: 5 ^ 1 = 5."),
                 MsgBox::OK, QStringLiteral("Apprendre"));
    host.pose(6, QStringLiteral("5"), QStringLiteral("1"));
    QVERIFY(boxes.allShown());
    QVERIFY(host.page->demonstration() == nullptr);
    QVERIFY(!host.page->cmdEtape->isEnabled());
}

CALVORIN_TEST_MAIN(tst_DemonstratorPage)
#include "tst_demonstrator_page.moc"
