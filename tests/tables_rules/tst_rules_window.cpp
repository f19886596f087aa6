// The rules window by its controls: the rule of the pressed operation, its
// title and text, the worked example of each rule, the remembered rule and
// the failure of the example.
#include "support/harness.h"
#include "core/shared_state.h"
#include "core/vb.h"
#include "operation_calculator/operation_window.h"
#include "platform/line_widget.h"
#include "shell/main_window.h"
#include "tables_rules/decimal_rules_window.h"
#include "tables_rules/logic/rule_texts.h"
#include "tables_rules/rules_window.h"

#include <QActionGroup>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextLayout>

namespace {

// Loads the rules window as its openers do: the operation's button pressed
// (0: none), a shown window unloaded first.
RulesWindow& openRules(int button)
{
    // The calculator window holds the eight operation buttons, OpButtons[1] to OpButtons[8].
    // Pressing button b later selects rule b − 1.
    OperationWindow& calc = OperationWindow::instance();
    if (button)
        calc.PressOperationButton(button);
    else {
        // The group's exclusivity is lifted before all eight buttons are unchecked. The window
        // then loads with no operation pressed and shows the rule it remembered in NumeroRegle.
        calc.OpButtons[1]->actionGroup()->setExclusive(false);
        for (int i = 1; i <= 8; ++i)
            calc.OpButtons[i]->setChecked(false);
    }
    // Unloading first makes instance() build and load a new window. That new load reads the
    // pressed button afresh instead of keeping an earlier window's state.
    RulesWindow::unload();
    RulesWindow& w = RulesWindow::instance();
    w.Show();
    return w;
}

bool shown(RulesWindow& w, const QString& name)
{
    // figureControl finds a control by its object name and returns null when no control has that
    // name.
    QWidget* c = w.figureControl(name);
    if (!c) {
        // The row fails, alone: the rows after it still run.
        QTest::qFail(qPrintable(QStringLiteral("no control %1").arg(name)), __FILE__, __LINE__);
        return false;
    }
    // Visibility is judged relative to the window itself. The check therefore holds whether or not
    // the window is exposed on screen.
    return c->isVisibleTo(&w);
}

// The cast's result is used directly, so the name must be that of a QLabel.
QString text(RulesWindow& w, const QString& name) { return qobject_cast<QLabel*>(w.figureControl(name))->text(); }

// Every child's visibility and label text, to compare before and after.
QStringList snapshot(RulesWindow& w)
{
    // Children with no object name are left out. The lines follow the order of findChildren, so
    // two snapshots of the same window compare line by line.
    QStringList s;
    for (QWidget* c : w.findChildren<QWidget*>()) {
        if (c->objectName().isEmpty())
            continue;
        // Each line reads like "lblResultat shown Donc: …". Any change in a control's visibility
        // or label text changes the list.
        QString line = c->objectName() + (c->isVisibleTo(&w) ? QStringLiteral(" shown") : QStringLiteral(" hidden"));
        if (auto* label = qobject_cast<QLabel*>(c))
            line += QStringLiteral(" ") + label->text();
        s << line;
    }
    return s;
}

} // namespace

class tst_RulesWindow : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        calvorin::test::freshProgram();
        SharedState::User_Rules = true; // the calculator offers "Règles"
    }

    // Each row gives the operation button (1 to 8), the rule's title, the title's point size and
    // the first line of its text. Only the modulo title, the longest, is set in 12 points; every
    // other title uses 14.
    void ruleOfThePressedOperation_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("heading");
        QTest::newRow("addition") << 1 << "Règle de l'addition" << 14 << "ADDITION DES ENTIERS NATURELS:";
        QTest::newRow("subtraction") << 2 << "Règle de la soustraction" << 14 << "SOUSTRACTION DES NOMBRES NATURELS:";
        QTest::newRow("multiplication") << 3 << "Règle de la multiplication" << 14
                                        << "MULTIPLICATION DES NOMBRES NATURELS:";
        QTest::newRow("division") << 4 << "Règle de la division" << 14 << "DIVISION DES NOMBRES NATURELS:";
        QTest::newRow("integer division") << 5 << "Règle de la division entière" << 14
                                          << "DIVISION ENTIÈRE DES NOMBRES NATURELS:";
        QTest::newRow("modulo in 12 pt") << 6 << "Règle du modulo (reste de la division)" << 12
                                         << "DIVISION ENTIÈRE DES NOMBRES NATURELS:";
        QTest::newRow("power") << 7 << "Règle de l'exponentiation" << 14 << "EXPONENTIATION DES NOMBRES NATURELS:";
        QTest::newRow("concatenation") << 8 << "Règle de la concaténation" << 14
                                       << "CONCATÉNATION DES CHAÎNES DE CARACTÈRES";
    }
    void ruleOfThePressedOperation()
    {
        QFETCH(int, button);
        QFETCH(QString, title);
        QFETCH(int, points);
        QFETCH(QString, heading);
        RulesWindow& w = openRules(button);
        // The window remembers its rule as a zero-based index: button 1 (addition) is rule 0 and
        // button 8 (concatenation) is rule 7.
        const int k = button - 1;
        QCOMPARE(RulesWindow::NumeroRegle, k);
        // There are nine titles and nine texts for eight buttons. Slot 8 is checked here too and
        // must stay hidden for every row.
        QCOMPARE(int(w.lblGrpNomRegle.size()), 9);
        QCOMPARE(int(w.txtGrpRegle.size()), 9);
        // Exactly one title and one text are visible, those of slot k.
        for (int i = 0; i <= 8; ++i) {
            QCOMPARE(w.lblGrpNomRegle[i]->isVisibleTo(&w), i == k);
            QCOMPARE(w.txtGrpRegle[i]->isVisibleTo(&w), i == k);
            // All nine texts share the geometry of slot 0. They lie on top of one another and only
            // the visible one is seen.
            QCOMPARE(w.txtGrpRegle[i]->geometry(), w.txtGrpRegle[0]->geometry());
            QCOMPARE(w.lblGrpNomRegle[i]->objectName(), QStringLiteral("lblGrpNomRegle(%1)").arg(i));
        }
        QCOMPARE(w.lblGrpNomRegle[k]->text(), title);
        QCOMPARE(w.lblGrpNomRegle[k]->font().pointSize(), points);
        RuleTextBox* box = w.txtGrpRegle[k];
        // Inside the box the lines come back separated by LF alone. The heading is compared
        // without any CR.
        QCOMPARE(box->toPlainText().split(QLatin1Char('\n')).first(), heading);
        QVERIFY(!box->toPlainText().contains(QChar(0)));
        // Every rule text is drawn in the same dark blue, RGB (0, 0, 150).
        QCOMPARE(box->palette().color(QPalette::Text), QColor(0, 0, 150));
        QVERIFY(box->toPlainText().contains(QStringLiteral("\"APPRENDRE\"")));
        QVERIFY(w.Label13->isVisibleTo(&w));
    }

    void ruleTextTakesNoTyping()
    {
        // Button 3 is multiplication, so its text is in slot 2.
        RulesWindow& w = openRules(3);
        RuleTextBox* box = w.txtGrpRegle[2];
        const QString before = box->toPlainText();
        QVERIFY(before.endsWith(QStringLiteral("ici."))); // the multiplication's last words, shown whole
        box->setFocus();
        // Typed letters and Delete must leave the text exactly as it was loaded.
        QTest::keyClicks(box, QStringLiteral("abc"));
        QTest::keyClick(box, Qt::Key_Delete);
        QCOMPARE(box->toPlainText(), before);
        // It still selects and copies.
        QVERIFY(box->textInteractionFlags() & Qt::TextSelectableByMouse);
        QVERIFY(box->textInteractionFlags() & Qt::TextSelectableByKeyboard);
        box->selectAll();
        // selectedText marks each line break with U+2029, one character, so a full selection has
        // the same length as the plain text.
        QCOMPARE(box->textCursor().selectedText().size(), before.size());
    }

    // Each row says whether the window is closed with Fermer or with the frame's close box, and
    // which rule index must be remembered afterwards.
    void rememberedRule_data()
    {
        QTest::addColumn<bool>("byFermer");
        QTest::addColumn<int>("expected");
        QTest::newRow("after Fermer: addition") << true << 0;
        QTest::newRow("after the close box: the last rule") << false << 6;
    }
    void rememberedRule()
    {
        QFETCH(bool, byFermer);
        QFETCH(int, expected);
        // Button 7 opens the power rule, index 6.
        RulesWindow& w = openRules(7);
        // Fermer resets the remembered rule to 0 (addition). The close box keeps the last shown
        // rule, 6.
        if (byFermer)
            QTest::mouseClick(w.cmdFermer, Qt::LeftButton);
        else
            w.frame()->close();
        // Pending events are run so that the close and the unload it triggers have finished before
        // isLoaded is checked.
        QCoreApplication::processEvents();
        QVERIFY(!RulesWindow::isLoaded());
        QCOMPARE(RulesWindow::NumeroRegle, expected);
        // Reopening with no button pressed must show the remembered rule and leave NumeroRegle
        // unchanged.
        RulesWindow& again = openRules(0);
        QCOMPARE(RulesWindow::NumeroRegle, expected);
        QVERIFY(again.txtGrpRegle[expected]->isVisibleTo(&again));
    }

    // Each row lists controls that must be visible and controls that must be hidden for that
    // operation's worked example. It also gives "name=text" pairs that the labels must show
    // exactly.
    void workedExample_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QStringList>("visible");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QStringList>("texts"); // name=text
        QTest::newRow("addition")
            << 1
            << QStringList{"lblDigit11", "lblDigit33", "lblRetenu", "Label10", "Line8", "Line1", "lblResultat",
                           "Label7", "Line3"}
            << QStringList{"Label9", "Line9", "Line10", "lblRetenuSoustraction", "lbltxt1", "lblSigneProduit",
                           "lblDividende11", "Line13", "lblResultat2", "lblExp(0)", "lbl1(9)", "Line41", "Label17",
                           "Line48"}
            << QStringList{"lblDigit11=5", "lblDigit23=1", "lblDigit31=8", "lblDigit32=0", "lblDigit33=5",
                           "lblSigneOperation=+", "lblResultat=Donc: 345\u00A0+\u00A0163\u00A0=\u00A0508."};
        QTest::newRow("subtraction")
            << 2 << QStringList{"Label9", "Line9", "Line10", "lblRetenuSoustraction", "lblResultat", "lblDigit12"}
            << QStringList{"lblRetenu", "Label10", "Line8", "lbltxt15", "lblDiviseur1", "Label16"}
            << QStringList{"lblDigit31=2", "lblDigit32=8", "lblDigit33=1", "lblSigneOperation=-",
                           "lblResultat=Donc: 345\u00A0\u2212\u00A0163\u00A0=\u00A0182."};
        QTest::newRow("multiplication")
            << 3
            << QStringList{"Line11", "Line12", "lblResultat1", "Label11", "Label12", "lbltxt1", "lbltxt15",
                           "lblSigneProduit", "lblRetenuMultiplication"}
            << QStringList{"lblSigneOperation", "lblDigit11", "Label1", "Line1", "lblResultat", "lblQuotient1",
                           "Line27", "lblExp(14)", "Line28", "Label21"}
            << QStringList{"lbltxt1=2", "lbltxt5=3", "lbltxt6=4", "lbltxt11=4", "lbltxt12=4", "lbltxt15=5",
                           "lblSigneProduit=×", "lblResultat1=Donc: 162\u00A0x\u00A032\u00A0=\u00A05184."};
        QTest::newRow("division")
            << 4 << QStringList{"Line13", "Line27", "lblDividende11", "lblDividende72", "lblQuotient3", "Label26"}
            << QStringList{"lblDigit11", "lbltxt1", "Line11", "lblExp(14)", "Label17", "Line46"}
            << QStringList{"lblDividende11=2", "lblQuotient1=4", "lblDividende71=0",
                           "lblResultat2=Donc: 4212\u00A0÷\u00A018\u00A0=\u00A0234 avec un reste\u00A0=\u00A00."};
        QTest::newRow("integer division")
            << 5 << QStringList{"Line13", "lblResultat2"} << QStringList{"lblDigit11", "lbltxt1", "Line40"}
            << QStringList{"lblDividende11=0", "lblQuotient1=3", "lblDividende51=0", "lblDividende61=4",
                           "lblDividende62=5", "lblDividende71=6", "lblDividende72=1", "lblDividende12=1",
                           "lblResultat2=Donc: 4210\u00A0\\\u00A018\u00A0=\u00A0233 avec un reste\u00A0=\u00A016."};
        QTest::newRow("modulo")
            << 6 << QStringList{"Line13", "lblResultat2"} << QStringList{"lblDigit11", "lbltxt1", "Line40"}
            << QStringList{"lblQuotient1=3", "lblDividende72=1", "lblDividende71=6",
                           "lblResultat2=Donc: 4210\u00A0MOD\u00A018\u00A0=\u00A016."};
        QTest::newRow("power")
            << 7 << QStringList{"lblExp(0)", "lblExp(14)", "lbl1(0)", "lbl1(9)", "Line28", "Line45", "Label14",
                                "Label15", "Label16"}
            << QStringList{"lblDigit11", "lbltxt1", "Line13", "lblResultat2", "Label17"}
            << QStringList{"lblExp(12)=16", "lblExp(14)=32", "Label16=5 fois", "Label14=Donc: 2\u00A0\u00A0\u00A0=\u00A032."};
        QTest::newRow("concatenation")
            << 8 << QStringList{"Label17", "Label21", "Label22", "Line46", "Line48"}
            << QStringList{"lblDigit11", "lbltxt1", "Line13", "lblExp(0)", "Line41"}
            << QStringList{"Label17=\"Octave \" ", "Label21=\"Octave Varandin.\"", "Label22=1  espace"};
    }
    void workedExample()
    {
        QFETCH(int, button);
        QFETCH(QStringList, visible);
        QFETCH(QStringList, hidden);
        QFETCH(QStringList, texts);
        RulesWindow& w = openRules(button);
        for (const QString& name : visible)
            QVERIFY2(shown(w, name), qPrintable(name));
        for (const QString& name : hidden)
            QVERIFY2(!shown(w, name), qPrintable(name));
        for (const QString& pair : texts) {
            // The name is taken up to the first '=', and the expected text is everything after it,
            // including any later '='. For "lblResultat=Donc: 345 + 163 = 508." the name is
            // lblResultat and the text keeps its own "= 508.".
            const QString name = pair.section(QLatin1Char('='), 0, 0);
            QCOMPARE(text(w, name), pair.section(QLatin1Char('='), 1));
        }
        // The tens cell lblDigit12 is right-aligned only in the subtraction example (button 2).
        // That leaves room at its left for the borrowed 1.
        QCOMPARE(bool(qobject_cast<QLabel*>(w.figureControl(QStringLiteral("lblDigit12")))->alignment() &
                      Qt::AlignRight),
                 button == 2);
    }

    void figuresStandAtTheirTwips()
    {
        RulesWindow& w = openRules(7);
        auto* arrowhead = qobject_cast<LineWidget*>(w.figureControl(QStringLiteral("Line41")));
        QVERIFY(arrowhead);
        // Positions are given in twips and divided by 15 into pixels. For example, 6090 / 15 = 406
        // and 825 / 15 = 55, so the arrowhead runs from (406, 55) to (413, 50).
        QCOMPARE(arrowhead->from(), QPoint(6090 / 15, 825 / 15));
        QCOMPARE(arrowhead->to(), QPoint(6195 / 15, 750 / 15));
        QCOMPARE(arrowhead->color(), QColor(128, 0, 0));
        // The label lblExp(12) stands at (490, 180) and is 36 × 26 pixels.
        QCOMPARE(w.figureControl(QStringLiteral("lblExp(12)"))->geometry(), QRect(7350 / 15, 2700 / 15, 36, 26));
        auto* bracket = qobject_cast<LineWidget*>(w.figureControl(QStringLiteral("Line13")));
        // The bracket Line13 is drawn 2 pixels wide in a dark yellow.
        QCOMPARE(bracket->lineWidth(), 2);
        QCOMPARE(bracket->color(), QColor(192, 192, 0));
    }

    void raisedExponentStandsRightAfterTheTwo()
    {
        RulesWindow& w = openRules(7);
        auto* result = qobject_cast<QLabel*>(w.figureControl(QStringLiteral("Label14")));
        auto* five = qobject_cast<QLabel*>(w.figureControl(QStringLiteral("Label15")));
        QCOMPARE(five->text(), QStringLiteral("5"));
        const QFontMetrics line(result->font());
        // The label's text starts at the left edge of its contents rectangle, in the coordinates
        // of the label's parent.
        const int textLeft = result->x() + result->contentsRect().left();
        // The 2 ends after the advance of "Donc: 2". The "=" begins after the three spaces that
        // follow.
        const int afterTwo = textLeft + line.horizontalAdvance(QStringLiteral("Donc: 2"));
        const int equals = textLeft + line.horizontalAdvance(QStringLiteral("Donc: 2   "));
        const int fiveAdvance = QFontMetrics(five->font()).horizontalAdvance(QStringLiteral("5"));
        // The 5 is centred in its own label. It begins at the contents rectangle's left edge plus
        // half of the width left over around the glyph.
        const int fiveLeft = five->x() + five->contentsRect().left() + (five->contentsRect().width() - fiveAdvance) / 2;
        // "2⁵ = 32": the 5 begins where the 2 ends and is done before the "=".
        QVERIFY2(fiveLeft >= afterTwo && fiveLeft <= afterTwo + 2,
                 qPrintable(QStringLiteral("the 2 ends at %1, the 5 begins at %2").arg(afterTwo).arg(fiveLeft)));
        QVERIFY2(fiveLeft + fiveAdvance < equals,
                 qPrintable(QStringLiteral("the 5 ends at %1, the = begins at %2").arg(fiveLeft + fiveAdvance).arg(equals)));
        // Raised: above the line's own top.
        QVERIFY(five->y() < result->y());
    }

    void borrowedOneLeavesTheCellInSight()
    {
        // In 345 − 163 the tens digit 4 is smaller than 6, so a small 1 is borrowed and shown
        // before it, reading 14.
        RulesWindow& w = openRules(2);
        auto* tens = qobject_cast<QLabel*>(w.figureControl(QStringLiteral("lblDigit12")));
        auto* borrowed = qobject_cast<QLabel*>(w.figureControl(QStringLiteral("lblRetenuSoustraction")));
        QVERIFY(borrowed->isVisibleTo(&w));
        QCOMPARE(tens->text(), QStringLiteral("4"));
        QCOMPARE(borrowed->text(), QStringLiteral("1"));
        // Inside the cell's frame, not over it.
        const QRect inside = tens->contentsRect().translated(tens->pos());
        QVERIFY2(inside.contains(borrowed->geometry()),
                 qPrintable(QStringLiteral("cell inside %1,%2 %3x%4; the 1 at %5,%6 %7x%8")
                                .arg(inside.x()).arg(inside.y()).arg(inside.width()).arg(inside.height())
                                .arg(borrowed->x()).arg(borrowed->y()).arg(borrowed->width()).arg(borrowed->height())));
        // The small 1 ends before the 4 drawn at the cell's right begins: "14".
        // (a framed label keeps its text an indent from the side it is aligned to)
        const QFontMetrics digits(tens->font());
        // When the label's indent is negative, it uses half the width of 'x' as its indent. That
        // half-width applies only because the label has a frame.
        const int indent = tens->indent() >= 0 ? tens->indent() : digits.horizontalAdvance(QLatin1Char('x')) / 2;
        // The 4 is right-aligned, so it begins its own advance and one indent before the contents'
        // right edge.
        const int fourLeft = inside.right() + 1 - indent - digits.horizontalAdvance(QStringLiteral("4"));
        QVERIFY(borrowed->geometry().right() < fourLeft);
        QVERIFY(borrowed->x() + QFontMetrics(borrowed->font()).horizontalAdvance(QStringLiteral("1")) <= fourLeft);
    }

    void indexOutsideTheRulesChangesNothing_data()
    {
        QTest::addColumn<int>("index");
        // Index 8 is the ninth slot, which no button selects, and -1 lies below every slot.
        // Neither may change any control's visibility or text.
        QTest::newRow("8") << 8;
        QTest::newRow("-1") << -1;
    }
    void indexOutsideTheRulesChangesNothing()
    {
        QFETCH(int, index);
        RulesWindow& w = openRules(3);
        const QStringList before = snapshot(w);
        // The change handler is called directly with the index. The snapshot taken before must
        // match the one taken after.
        w.txtGrpRegle_Change(index);
        QCOMPARE(snapshot(w), before);
    }

    void threeDivisionsLeaveTheirFiguresOverEachOther()
    {
        // The addition example hides the division, power and concatenation figures. They are shown
        // again by hand to stand in for a freshly loaded window.
        RulesWindow& w = openRules(1);
        // Bring the other figures back as a fresh load had them.
        for (const char* name : {"lblDividende11", "lblExp(0)", "Label17", "Line13", "Line41"})
            w.figureControl(QString::fromLatin1(name))->show();
        // After the call, those five figures must still be shown, while the addition and
        // multiplication figures listed next must be hidden.
        w.Les_Trois_Divisions();
        for (const char* name : {"lblDividende11", "lblExp(0)", "Label17", "Line13", "Line41"})
            QVERIFY(shown(w, QString::fromLatin1(name)));
        for (const char* name : {"lblDigit11", "lbltxt1", "lblResultat1", "Line11"})
            QVERIFY(!shown(w, QString::fromLatin1(name)));
    }

    void failedExampleMarksTheRulesLost_data()
    {
        QTest::addColumn<bool>("textFails"); // the rule text rather than the figure
        QTest::newRow("the figure fails") << false;
        QTest::newRow("the rule text can't be read") << true;
    }
    void failedExampleMarksTheRulesLost()
    {
        QFETCH(bool, textFails);
        // Two failures are tried. Either the rule text reader throws error 76, or the example
        // check throws an invalid-call error.
        if (textFails)
            rule_texts::setReader([](const QString&) -> QString { throw vb::Error(76); });
        else
            RulesWindow::setExampleCheck([](int) { throw vb::Error(vb::ErrInvalidCall); });
        // Multiplication (rule 2) is pressed before the window is built, so the load works on slot
        // 2.
        OperationWindow::instance().PressOperationButton(3);
        {
            // ScriptedDialogs stands in for the message boxes. The load must show exactly this one
            // exclamation box with an OK button and this title.
            ScriptedDialogs boxes;
            boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible de charger les ressources."), MsgBox::OK,
                         QStringLiteral("Calculateur"));
            // instance() performs the failing load.
            RulesWindow& w = RulesWindow::instance();
            QVERIFY(boxes.allShown());
            QCOMPARE(boxes.shown().size(), 1);
            QCOMPARE(boxes.shown().first().title, QStringLiteral("Calculateur"));
            QVERIFY(RulesWindow::ErreurChargement);
            QVERIFY(SharedState::RessourcesPerdues);
            // After the failure, the rule's title is left empty and the window hides itself. The
            // text colour is still set.
            QVERIFY(w.lblGrpNomRegle[2]->text().isEmpty()); // no title
            QVERIFY(!w.Visible());                           // hidden after its load
            QCOMPARE(w.txtGrpRegle[2]->palette().color(QPalette::Text), QColor(0, 0, 150));
        }
        // The calculator's "Règles" now refuses to open the rules.
        RulesWindow::setExampleCheck({});
        rule_texts::setReader({});
        RulesWindow::unload();
        {
            ScriptedDialogs boxes;
            // The message is two sentences joined by a single CR, character 13.
            boxes.expect(MsgBox::Exclamation,
                         QStringLiteral("Un fichier ressource nécessaire au Visualisateur est perdu.") + QChar(13) +
                             QStringLiteral("Assurez-vous que Calvorin est bien installé."));
            // Once the resources are marked lost, the calculator's Règles button shows this
            // message and does not load the rules window.
            OperationWindow::instance().cmdRegles->click();
            QVERIFY(boxes.allShown());
            QVERIFY(!RulesWindow::isLoaded());
        }
        // A later load that succeeds still shows no title and hides itself.
        RulesWindow& again = RulesWindow::instance();
        QVERIFY(again.lblGrpNomRegle[2]->text().isEmpty());
        QVERIFY(!again.txtGrpRegle[2]->toPlainText().isEmpty());
        QVERIFY(!again.Visible());
        QVERIFY(SharedState::RessourcesPerdues);
    }

    void reglesPlusOpensTheDecimalRules()
    {
        RulesWindow& w = openRules(1);
        // The button that opens the decimal rules must load and show that window while the rules
        // window stays loaded.
        QTest::mouseClick(w.cmdReglesPLus, Qt::LeftButton);
        QVERIFY(DecimalRulesWindow::isLoaded());
        QVERIFY(DecimalRulesWindow::instance().Visible());
        QVERIFY(RulesWindow::isLoaded()); // the rules stay open
    }

    void equationsStayOnOneLine_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("label"); // the example's "Donc:" label
        QTest::addColumn<QString>("equation");
        QTest::addColumn<QString>("textLine"); // the rule text's "Donc:" line
        // Each row gives the button, the example label holding the "Donc:" sentence, the part of
        // that sentence that must not wrap, and a piece of the rule text's own "Donc:" line.
        QTest::newRow("integer division") << 5 << "lblResultat2" << "4210\u00A0\\\u00A018\u00A0=\u00A0233"
                                          << "4210\u00A0\\\u00A018\u00A0=\u00A0233";
        QTest::newRow("modulo") << 6 << "lblResultat2" << "Donc: 4210\u00A0MOD\u00A018\u00A0=\u00A016."
                                << "4210\u00A0MOD\u00A018\u00A0=\u00A016";
        QTest::newRow("power") << 7 << "Label14" << "Donc: 2\u00A0\u00A0\u00A0=\u00A032." << "2^5\u00A0=\u00A032";
        QTest::newRow("concatenation") << 8 << "Label21" << "\"Octave Varandin.\""
                                       << "\"Octave \"\u00A0&\u00A0\"Varandin.\"\u00A0=\u00A0\"Octave Varandin.\"";
    }

    // The "Donc:" lines of the worked example and of the rule text, laid out
    // at the window's size: the equation stands on one line.
    void equationsStayOnOneLine()
    {
        QFETCH(int, button);
        QFETCH(QString, label);
        QFETCH(QString, equation);
        QFETCH(QString, textLine);
        // The main window is shown and the rules window waited on until it is exposed. The labels
        // and text box then have their on-screen sizes before they are measured.
        MainWindow::instance().Show();
        RulesWindow& w = openRules(button);
        QVERIFY(QTest::qWaitForWindowExposed(w.window()));
        auto* donc = qobject_cast<QLabel*>(w.figureControl(label));
        QVERIFY(donc && donc->isVisible());
        // The position of the equation inside the label's text is kept. Line starts are compared
        // against it below.
        const qsizetype at = donc->text().indexOf(equation);
        QVERIFY2(at >= 0, qPrintable(donc->text()));
        // the label's text broken into lines as it wraps in its box
        QTextLayout layout(donc->text(), donc->font());
        QTextOption option;
        option.setWrapMode(donc->wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QList<int> starts;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(donc->contentsRect().width() - 2 * donc->margin());
            starts << line.textStart();
        }
        layout.endLayout();
        for (int start : starts)
            QVERIFY2(start <= at || start >= at + equation.size(), qPrintable(donc->text()));
        // The equation alone must also fit within the label's contents width.
        QVERIFY(QFontMetrics(donc->font()).horizontalAdvance(equation) <= donc->contentsRect().width());

        const int n = button - 1;
        QPlainTextEdit* text = w.txtGrpRegle[n];
        // The rule text box is searched block by block, one block per line of the text, for the
        // line holding the equation.
        QTextBlock block = text->document()->begin();
        while (block.isValid() && !block.text().contains(textLine))
            block = block.next();
        QVERIFY2(block.isValid(), qPrintable(textLine));
        QVERIFY(block.text().startsWith(QStringLiteral("Donc:")));
        // The box's own layout must keep that line unbroken.
        QCOMPARE(block.layout()->lineCount(), 1);
    }
};

CALVORIN_TEST_MAIN(tst_RulesWindow)
#include "tst_rules_window.moc"
