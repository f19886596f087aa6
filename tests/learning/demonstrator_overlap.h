// What the demonstrator's overlap sweeps share: the page opened in the
// learning window, the entry column the figure may not cover, the rows of
// every operation demonstrated after one of the given ones and the checks of
// a row. tst_demonstrator_overlap_sweep takes the operations after the four
// operations (addition, subtraction, multiplication, division),
// tst_demonstrator_overlap_others those after the others (integer division,
// modulo, power, concatenation). Read once in a batch.
#pragma once

#include "support/harness.h"
#include "support/clipped_text.h"

#include "learning/demonstrator_page.h"
#include "learning/learning_window.h"
#include "shell/main_window.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>

using namespace calvorin::test;

namespace {

// The entry column: prompts, boxes and buttons, which are not the figure.
bool inEntryColumn(const QWidget* control)
{
    static const QRegularExpression entry(QStringLiteral(
        "^(Label3\\(\\d\\)|Etiquette[123]|Label[12]|PremierNombre|DeuxiemeNombre|OptGrpOperations\\(\\d\\)"
        "|cmdDemontrer|cmdEtape|lblCurOperation)$"));
    return entry.match(control->objectName()).hasMatch();
}

DemonstratorPage* openDemonstratorPage()
{
    MainWindow::instance().Show();
    LearningWindow& w = LearningWindow::instance();
    w.Show();
    w.SSTabLevel->setCurrentIndex(1);
    return qobject_cast<DemonstratorPage*>(w.tabPage(1));
}

// The rows of everyOperationAfterEveryOther: every operation demonstrated
// after each of the operations `befores` (their buttons' indices).
void addOverlapRows(std::initializer_list<int> befores)
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("option");
    const QStringList names{"addition", "subtraction", "multiplication", "division", "integer division",
                            "modulo", "power", "concatenation"};
    for (const int before : befores)
        for (int option = 0; option < 8; ++option)
            QTest::addRow("%s after %s", qPrintable(names[option]), qPrintable(names[before])) << before << option;
}

// Each operation demonstrated after each other one, in the same window: at
// the posing and at every press, no text is cut, covered by a box (an empty
// remark included) or run into another text.
void checkEveryOperationAfterEveryOther()
{
    QFETCH(int, before);
    QFETCH(int, option);
    // operands that fill the figure: the longest the operations take
    const QStringList firsts{"9999,9", "100000", "9999", "999999", "98765", "9876", "99", "Bon"};
    const QStringList seconds{"999,99", "99999", "999", "7", "43", "12", "6", "jour."};
    ScriptedDialogs boxes;
    DemonstratorPage* page = openDemonstratorPage();
    QVERIFY(page);
    QStringList faults;
    auto look = [&](const QString& when) {
        QList<ClippedText> clipped;
        const QList<ClippedText> overlapping = findOverlappingTexts(page, &clipped);
        for (const ClippedText& found : clipped + overlapping) {
            QWidget* control = page->findChild<QWidget*>(found.control);
            if (control && inEntryColumn(control) && found.fault != ClippedText::Fault::Covered
                && found.fault != ClippedText::Fault::Overlaps)
                continue;
            const QString fault = when + QStringLiteral(": ") + found.toString();
            if (!faults.contains(fault) && faults.size() < 20)
                faults << fault;
        }
    };
    for (int round = 0; round < 2; ++round) {
        const int run = round == 0 ? before : option;
        page->OptGrpOperations[run]->click();
        for (QLineEdit* box : {page->PremierNombre, page->DeuxiemeNombre}) {
            box->setFocus();
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, box == page->PremierNombre ? firsts[run] : seconds[run]);
        }
        const QString name = round == 0 ? QStringLiteral("first") : QStringLiteral("then");
        page->cmdDemontrer->click();
        QVERIFY2(page->demonstration(), qPrintable(page->PremierNombre->text() + " " + page->DeuxiemeNombre->text()));
        look(name + QStringLiteral(" posed"));
        for (int press = 1; page->cmdEtape->isEnabled() && press < 100; ++press) {
            page->cmdEtape->click();
            look(name + QStringLiteral(" press %1").arg(press));
        }
        QVERIFY(!page->cmdEtape->isEnabled());
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    QVERIFY(boxes.allShown());
}

} // namespace
