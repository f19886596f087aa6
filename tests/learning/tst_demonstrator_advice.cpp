// The advice button's cycle of thirteen texts and colours, and the filter of
// the operand boxes: which keys pass and how many characters may be typed.
#include "support/logic_harness.h"
#include "learning/logic/demonstrator_advice.h"

// Registers Rgb with the meta-type system so the cycle table can hold it in a column.
Q_DECLARE_METATYPE(calvorin::demonstrator::Rgb)

using namespace calvorin::demonstrator;

// Checks the advice cycle and the operand-box key filter and length limits as pure functions, with
// no widgets involved.
class tst_DemonstratorAdvice : public QObject {
    Q_OBJECT
private slots:
    // index is the number of next() calls that bring up this advice; start and end pin its first
    // and last words.
    void cycle_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<Rgb>("colour");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::newRow("1") << 1 << Rgb{0, 50, 50} << "CONSEIL1: Les algorithmes" << "MÉTHODES FRANÇAISES.";
        QTest::newRow("2, with its cedilla") << 2 << Rgb{150, 100, 0} << "CONSEIL2: Si vous avez"
                                             << "ici pour pouvoir les faire. Toutefois, le nombre de chiffres permis "
                                                "est limité.";
        QTest::newRow("3") << 3 << Rgb{150, 0, 0} << "CONSEIL3: Si vous voulez" << "pour d'autres conseils.";
        QTest::newRow("4") << 4 << Rgb{0, 100, 0} << "CONSEIL4: Si vous êtes" << "d'aller encore plus loin.";
        QTest::newRow("5") << 5 << Rgb{0, 0, 100} << "CONSEIL5: Pour l'addition" << "s'ils contiennent une virgule.";
        QTest::newRow("6") << 6 << Rgb{44, 133, 0} << "CONSEIL6: L'addition" << "sur des nombres décimaux.";
        QTest::newRow("7") << 7 << Rgb{150, 0, 100} << "CONSEIL7: La multiplication"
                           << "autrement dit 12,3\u00A0x\u00A05,73\u00A0=\u00A070,479.";
        // Advice 8 reuses advice 3's colour, so the colours alone cannot tell them apart.
        QTest::newRow("8 shares the colour of 3") << 8 << Rgb{150, 0, 0} << "CONSEIL8: Pour la multiplication"
                                                 << "un nombre plus grand de chiffres.";
        QTest::newRow("9") << 9 << Rgb{200, 0, 50} << "CONSEIL9: Pour la division" << "des entiers naturels.";
        QTest::newRow("10") << 10 << Rgb{182, 82, 136} << "CONSEIL10: Le résultat" << "de la précision voulue.";
        QTest::newRow("11, with its quotes") << 11 << Rgb{100, 100, 50} << "CONSEIL11: La division"
                                              << "vous mettez un \"0,\" sur la ligne du Quotient et vous ajoutez un 0 "
                                                 "à droite de 2 de sorte que vous divisez 20 par 5, ce qui donne 4. "
                                                 "Vous mettez 4 après la virgule. Donc: 2\u00A0÷\u00A05\u00A0=\u00A00,4.";
        QTest::newRow("12") << 12 << Rgb{100, 0, 200} << "CONSEIL12: La méthode" << "de la soustraction est le même.";
        QTest::newRow("13") << 13 << Rgb{212, 0, 184} << "CONSEIL13: Vous pouvez"
                            << "pour revoir la liste des conseils. Bon calcul!";
    }
    // Calls next() index times and checks the text, the colour and the lookup by number for the
    // same advice.
    void cycle()
    {
        QFETCH(int, index);
        QFETCH(Rgb, colour);
        QFETCH(QString, start);
        QFETCH(QString, end);
        AdviceCycle advice;
        Advice shown;
        for (int press = 0; press < index; ++press)
            shown = advice.next();
        QCOMPARE(shown.colour, colour);
        QVERIFY2(shown.text.startsWith(start), qPrintable(shown.text));
        QVERIFY2(shown.text.endsWith(end), qPrintable(shown.text));
        // index() is the press count modulo kAdviceCount, so a full round brings it back to 0.
        QCOMPARE(advice.index(), index % kAdviceCount);
        // AdviceNumber() looks an advice up by its 1-based number and must match what the cycle
        // showed.
        QCOMPARE(AdviceNumber(index)->text, shown.text);
    }

    // Fourteen presses wrap once: the last text equals the first, and the set of texts has
    // kAdviceCount distinct members.
    void fourteenthPressShowsTheFirstAgain()
    {
        AdviceCycle advice;
        QStringList texts;
        for (int press = 0; press < 14; ++press)
            texts << advice.next().text;
        QCOMPARE(texts.last(), texts.first());
        QCOMPARE(QSet<QString>(texts.begin(), texts.end()).size(), kAdviceCount);
        // Numbers outside the cycle, 0 and 14, give no advice.
        QVERIFY(!AdviceNumber(0));
        QVERIFY(!AdviceNumber(14));
    }

    // For arithmetic operations, digits, Backspace (8), the comma and the point pass, while
    // letters, Enter (13), minus and the blank are refused.
    void keys_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("passes");
        const int add = int(Operation::Addition);
        QTest::newRow("a digit") << add << int('7') << true;
        QTest::newRow("zero") << int(Operation::Power) << int('0') << true;
        QTest::newRow("Backspace") << int(Operation::Multiplication) << 8 << true;
        QTest::newRow("a comma") << add << int(',') << true;
        QTest::newRow("a point") << int(Operation::Modulo) << int('.') << true;
        QTest::newRow("a letter") << add << int('a') << false;
        QTest::newRow("Enter") << int(Operation::DecimalDivision) << 13 << false;
        QTest::newRow("a minus sign") << int(Operation::Subtraction) << int('-') << false;
        QTest::newRow("a blank") << add << int(' ') << false;
        // With no operation chosen, a letter is refused.
        QTest::newRow("no operation: numbers only") << int(Operation::None) << int('x') << false;
        // Concatenation lets letters, blanks and Enter through.
        QTest::newRow("concatenation: a letter") << int(Operation::Concatenation) << int('a') << true;
        QTest::newRow("concatenation: a blank") << int(Operation::Concatenation) << int(' ') << true;
        QTest::newRow("concatenation: Enter") << int(Operation::Concatenation) << 13 << true;
    }
    void keys()
    {
        QFETCH(int, operation);
        QFETCH(int, key);
        QFETCH(bool, passes);
        QCOMPARE(OperandKeyPasses(Operation(operation), QChar(key)), passes);
        // kRefusedKeyBeeps is checked in every row as a fixed 2.
        QCOMPARE(kRefusedKeyBeeps, 2);
    }

    // The limit is asked separately for the first (1) and second (2) box; power allows 2
    // characters, then 1.
    void lengthLimits_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::newRow("addition") << int(Operation::Addition) << 6 << 6;
        QTest::newRow("subtraction") << int(Operation::Subtraction) << 6 << 6;
        QTest::newRow("multiplication") << int(Operation::Multiplication) << 4 << 4;
        QTest::newRow("decimal division") << int(Operation::DecimalDivision) << 6 << 6;
        QTest::newRow("integer division") << int(Operation::IntegerDivision) << 6 << 6;
        QTest::newRow("modulo") << int(Operation::Modulo) << 6 << 6;
        QTest::newRow("power") << int(Operation::Power) << 2 << 1;
        QTest::newRow("concatenation") << int(Operation::Concatenation) << 10 << 10;
        // Zero stands for no limit when no operation is chosen, as the row name says.
        QTest::newRow("none: no limit") << int(Operation::None) << 0 << 0;
    }
    void lengthLimits()
    {
        QFETCH(int, operation);
        QFETCH(int, first);
        QFETCH(int, second);
        QCOMPARE(OperandLengthLimit(Operation(operation), 1), first);
        QCOMPARE(OperandLengthLimit(Operation(operation), 2), second);
    }
};

CALVORIN_LOGIC_TEST_MAIN(tst_DemonstratorAdvice)
#include "tst_demonstrator_advice.moc"
