// Additions and subtractions demonstrated press by press: the explanation of
// every press, the result row, the conclusion, the reversed subtraction's
// notice, the carry label and the compensation marker.
#include "support/logic_harness.h"
#include "learning/logic/demonstrator_engine.h"
#include "demonstrator_support.h"

using namespace calvorin::demonstrator;
using calvorin::test::pose;
using calvorin::test::rowText;

namespace {

// Sentence that ends every subtraction press except the last, which ends with "Bravo!" instead; no
// addition explanation below carries it.
const QString kNext = QStringLiteral("Cliquez maintenant sur la commande Prochaine étape.");

} // namespace

// Drives the demonstrator engine without any widget: each slot poses a Demonstration through the
// harness's pose(), presses it and compares the Snapshot each press returns.
class tst_DemonstratorAddSubtract : public QObject {
    Q_OBJECT
private slots:
    // One row per operation, giving the exact explanation of each press in order; the count of
    // explanations is also the count of presses and of columns that pressByPress expects.
    void pressByPress_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QStringList>("explanations");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("bottom");
        QTest::addColumn<QString>("conclusion");
        // Operations travel as int because the column type is int; pressByPress casts them back to
        // Operation.
        const int add = int(Operation::Addition);
        const int sub = int(Operation::Subtraction);

        // A single column takes one press, so this explanation is also the finishing one and
        // writes both digits of 12.
        QTest::newRow("7 + 5, one column ends on the last-column text")
            << add << "7" << "5"
            << QStringList{"Vous ajoutez 7 à 5. Le résultat\u00A0=\u00A012. Vous écrivez 12 sur la ligne du résultat."}
            << "12" << "7" << "5" << "Donc:\r\n7\u00A0+\u00A05\u00A0=\u00A012";
        // The comma counts as a column of its own, so three presses: 7+5=12 writes 2 and carries
        // 1, the comma press keeps the carry, then 2+3+1=6 gives "6,2".
        QTest::newRow("2,7 + 3,5 carries over the comma")
            << add << "2,7" << "3,5"
            << QStringList{"Vous ajoutez 7 à 5. Le résultat\u00A0=\u00A012. Vous écrivez 2 sur la ligne du résultat "
                           "et vous retenez 1 pour la prochaine addition.",
                           "Vous mettez une virgule sur la ligne du résultat. Vous gardez la retenue 1 pour la "
                           "prochaine addition.",
                           "Vous ajoutez 2 à 3 et la retenue de l'addition précédente 1. Le résultat\u00A0=\u00A06. "
                           "Vous écrivez 6 sur la ligne du résultat."}
            << "6,2" << "2,7" << "3,5" << "Donc:\r\n2,7\u00A0+\u00A03,5\u00A0=\u00A06,2";
        // The result row keeps "1,0" while the conclusion prints "1": the trailing zero is dropped
        // only in the conclusion.
        QTest::newRow("0,5 + 0,5 drops the trailing zero")
            << add << "0,5" << "0,5"
            << QStringList{"Vous ajoutez 5 à 5. Le résultat\u00A0=\u00A010. Vous écrivez 0 sur la ligne du résultat "
                           "et vous retenez 1 pour la prochaine addition.",
                           "Vous mettez une virgule sur la ligne du résultat. Vous gardez la retenue 1 pour la "
                           "prochaine addition.",
                           "Vous ajoutez 0 à 0 et la retenue de l'addition précédente 1. Le résultat\u00A0=\u00A01. "
                           "Vous écrivez 1 sur la ligne du résultat."}
            << "1,0" << "0,5" << "0,5" << "Donc:\r\n0,5\u00A0+\u00A00,5\u00A0=\u00A01";
        // The bottom row reads "05" after the presses; the second explanation names the padded 0
        // ("1 à 0").
        QTest::newRow("12 + 5 pads the tens with a zero")
            << add << "12" << "5"
            << QStringList{"Vous ajoutez 2 à 5. Le résultat\u00A0=\u00A07. Vous écrivez 7 sur la ligne du résultat.",
                           "Vous ajoutez 1 à 0. Le résultat\u00A0=\u00A01. Vous écrivez 1 sur la ligne du résultat."}
            << "17" << "12" << "05" << "Donc:\r\n12\u00A0+\u00A05\u00A0=\u00A017";
        // Three columns: 6+8=14 carries out, 5+6+1=12 carries both in and out, 4+0+1=5, with the
        // bottom padded to "068".
        QTest::newRow("456 + 68, middle column with carry in and out")
            << add << "456" << "68"
            << QStringList{"Vous ajoutez 6 à 8. Le résultat\u00A0=\u00A014. Vous écrivez 4 sur la ligne du résultat "
                           "et vous retenez 1 pour la prochaine addition.",
                           "Vous ajoutez 5 à 6 et la retenue de l'addition précédente 1. Le résultat\u00A0=\u00A012. "
                           "Vous écrivez 2 sur la ligne du résultat et vous retenez 1 pour la prochaine addition.",
                           "Vous ajoutez 4 à 0 et la retenue de l'addition précédente 1. Le résultat\u00A0=\u00A05. "
                           "Vous écrivez 5 sur la ligne du résultat."}
            << "524" << "456" << "068" << "Donc:\r\n456\u00A0+\u00A068\u00A0=\u00A0524";
        // The first operand is 191 despite the row name; the middle column's 9+8=17 uses the
        // shorter "Vous écrivez 7 et vous retenez" wording, which this row pins.
        QTest::newRow("181 + 191, middle carry without one coming in")
            << add << "191" << "181"
            << QStringList{"Vous ajoutez 1 à 1. Le résultat\u00A0=\u00A02. Vous écrivez 2 sur la ligne du résultat.",
                           "Vous ajoutez 9 à 8. Le résultat\u00A0=\u00A017. Vous écrivez 7 et vous retenez 1 pour la "
                           "prochaine addition.",
                           "Vous ajoutez 1 à 1 et la retenue de l'addition précédente 1. Le résultat\u00A0=\u00A03. "
                           "Vous écrivez 3 sur la ligne du résultat."}
            << "372" << "191" << "181" << "Donc:\r\n191\u00A0+\u00A0181\u00A0=\u00A0372";
        // One borrow: 2 < 7 so 12-7=5, then the next column subtracts 1+1=2 from 5, giving 3.
        QTest::newRow("52 - 17 borrows once")
            << sub << "52" << "17"
            << QStringList{"Comme 2 est inférieur à 7, alors vous mettez un 1 à gauche de 2. Vous soustrayez 7 de 12. "
                           "Le résultat\u00A0=\u00A05. Vous l'écrivez sur la ligne du résultat. Vous ajoutez 1 "
                           "à 1 à la prochaine étape. " + kNext,
                           "Vous soustrayez 1\u00A0+\u00A01\u00A0=\u00A02 de 5. Le résultat\u00A0=\u00A03. Vous "
                           "l'écrivez sur la ligne du résultat. Bravo!"}
            << "35" << "52" << "17" << "Donc:\r\n52\u00A0\u2212\u00A017\u00A0=\u00A035";
        // The result row keeps its leading zero ("03") while the conclusion prints 3.
        QTest::newRow("15 - 12 ends on an equal column")
            << sub << "15" << "12"
            << QStringList{"Vous soustrayez 2 de 5. Le résultat\u00A0=\u00A03. Vous l'écrivez sur la ligne du résultat. " + kNext,
                           "Vous soustrayez 1 de 1. Le résultat\u00A0=\u00A00. Vous l'écrivez sur la ligne du résultat. Bravo!"}
            << "03" << "15" << "12" << "Donc:\r\n15\u00A0\u2212\u00A012\u00A0=\u00A03";
        // A reversed subtraction: the press computes 7-3=4, the top and bottom rows keep 3 over 7,
        // and the result row carries an ASCII '-' where the conclusion uses U+2212.
        QTest::newRow("3 - 7 is reversed and signed")
            << sub << "3" << "7"
            << QStringList{"Vous soustrayez 3 de 7. Le résultat\u00A0=\u00A04. Vous l'écrivez sur la ligne du résultat. Bravo!"}
            << "-4" << "3" << "7" << "Donc:\r\n3\u00A0\u2212\u00A07\u00A0=\u00A0\u22124";
        // A borrow that lands after the comma says "après la prochaine étape" instead of "à la
        // prochaine étape", because the press in between only writes the comma.
        QTest::newRow("4,2 - 1,7 names the digit past the comma")
            << sub << "4,2" << "1,7"
            << QStringList{"Comme 2 est inférieur à 7, alors vous mettez un 1 à gauche de 2. Vous soustrayez 7 de 12. "
                           "Le résultat\u00A0=\u00A05. Vous l'écrivez sur la ligne du résultat. Vous ajoutez 1 à 1 "
                           "après la prochaine étape. " + kNext,
                           "Vous mettez une virgule sur la ligne du résultat. " + kNext,
                           "Vous soustrayez 1\u00A0+\u00A01\u00A0=\u00A02 de 4. Le résultat\u00A0=\u00A02. Vous "
                           "l'écrivez sur la ligne du résultat. Bravo!"}
            << "2,5" << "4,2" << "1,7" << "Donc:\r\n4,2\u00A0\u2212\u00A01,7\u00A0=\u00A02,5";
        // Reversed and padded: 10,00 over 01,25 in five columns. Trace: 0<5 so 10-5=5; 0<2+1 so
        // 10-3=7; comma; 0<1+1 so 10-2=8; finally 1-(1+0)=0, giving "-08,75".
        QTest::newRow("1,25 - 10 keeps the figure's leading zero")
            << sub << "1,25" << "10"
            << QStringList{"Comme 0 est inférieur à 5, alors vous mettez un 1 à gauche de 0. Vous soustrayez 5 de 10. "
                           "Le résultat\u00A0=\u00A05. Vous l'écrivez sur la ligne du résultat. Vous ajoutez 1 "
                           "à 2 à la prochaine étape. " + kNext,
                           "Comme 0 est inférieur à 2\u00A0+\u00A01, alors vous mettez un 1 à gauche de 0. Vous "
                           "soustrayez 1\u00A0+\u00A02\u00A0=\u00A03 de 10. Le résultat\u00A0=\u00A07. Vous l'écrivez "
                           "sur la ligne du résultat. Vous ajoutez 1 à 1 après la prochaine étape. " + kNext,
                           "Vous mettez une virgule sur la ligne du résultat. " + kNext,
                           "Comme 0 est inférieur à 1\u00A0+\u00A01, alors vous mettez un 1 à gauche de 0. Vous "
                           "soustrayez 1\u00A0+\u00A01\u00A0=\u00A02 de 10. Le résultat\u00A0=\u00A08. Vous l'écrivez "
                           "sur la ligne du résultat. Vous ajoutez 1 à 0 à la prochaine étape. " + kNext,
                           "Vous soustrayez 1\u00A0+\u00A00\u00A0=\u00A01 de 1. Le résultat\u00A0=\u00A00. Vous "
                           "l'écrivez sur la ligne du résultat. Bravo!"}
            << "-08,75" << "01,25" << "10,00" << "Donc:\r\n1,25\u00A0\u2212\u00A010\u00A0=\u00A0\u22128,75";
        // The borrow runs through the zero columns: 10-1=9, then 10-(1+0)=9, then 3-(1+0)=2; the
        // bottom row is padded to "001".
        QTest::newRow("300 - 1 borrows through equal columns")
            << sub << "300" << "1"
            << QStringList{"Comme 0 est inférieur à 1, alors vous mettez un 1 à gauche de 0. Vous soustrayez 1 de 10. "
                           "Le résultat\u00A0=\u00A09. Vous l'écrivez sur la ligne du résultat. Vous ajoutez 1 "
                           "à 0 à la prochaine étape. " + kNext,
                           "Vous soustrayez 1\u00A0+\u00A00\u00A0=\u00A01 de 10. Le résultat\u00A0=\u00A09. Vous "
                           "l'écrivez sur la ligne du résultat. Vous ajoutez 1 à 0 à la prochaine étape. " + kNext,
                           "Vous soustrayez 1\u00A0+\u00A00\u00A0=\u00A01 de 3. Le résultat\u00A0=\u00A02. Vous "
                           "l'écrivez sur la ligne du résultat. Bravo!"}
            << "299" << "300" << "001" << "Donc:\r\n300\u00A0\u2212\u00A01\u00A0=\u00A0299";
    }
    // Presses exactly once per explanation, checking each text and that only the last press
    // reports finished, so one press too many or too few fails.
    void pressByPress()
    {
        QFETCH(int, operation);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QStringList, explanations);
        QFETCH(QString, result);
        QFETCH(QString, top);
        QFETCH(QString, bottom);
        QFETCH(QString, conclusion);

        // pose() is the harness's helper that builds the posed Demonstration from the operation
        // and the two texts.
        Demonstration demo = pose(Operation(operation), first, second);
        Snapshot shot;
        for (int press = 0; press < explanations.size(); ++press) {
            // Checked before each press, so a demonstration that finishes early fails here with
            // the press number rather than at a text comparison.
            QVERIFY2(!demo.finished(), qPrintable(QStringLiteral("ended before press %1").arg(press + 1)));
            shot = demo.press();
            QCOMPARE(shot.explanation, explanations[press]);
            QCOMPARE(shot.finished, press == explanations.size() - 1);
        }
        // columnCount() equals the press count; the comma column is included, as in the decimal
        // rows.
        QCOMPARE(demo.columnCount(), explanations.size());
        QCOMPARE(rowText(shot.result), result);
        QCOMPARE(rowText(shot.top), top);
        QCOMPARE(rowText(shot.bottom), bottom);
        QCOMPARE(shot.remark, conclusion);
        // After the last press the answer boxes are expected empty and the proposal kind is 2 for
        // both operations.
        QVERIFY(shot.emptyBoxes);
        QCOMPARE(shot.proposalKind, 2);
        // The proposal sign is "-" for every subtraction row, even when the result is positive;
        // addition leaves it empty.
        QCOMPARE(shot.proposalSign, operation == int(Operation::Subtraction) ? QStringLiteral("-") : QString());
        // Both the borrow marker and the carry label are hidden once a demonstration ends.
        QVERIFY(!shot.marker.shown);
        QVERIFY(!shot.carry.shown);
    }

    // posed() is the snapshot before any press: its explanation, colour, sign and rows are fixed
    // at pose time.
    void posing()
    {
        const QString pose1 = QStringLiteral(
            "Vous ajoutez, si nécessaire, des zéros aux positions vides du premier nombre ou du deuxième nombre, de "
            "sorte que les deux nombres aient le même nombre de chiffres. Cliquez maintenant sur la commande Prochaine "
            "étape.");
        const Demonstration addition = pose(Operation::Addition, QStringLiteral("12"), QStringLiteral("5"));
        QCOMPARE(addition.posed().explanation, pose1);
        // The posing explanation is green for an addition and navy for a subtraction.
        QCOMPARE(addition.posed().explanationColour, kGreen);
        QCOMPARE(addition.posed().sign, QStringLiteral("+"));
        QCOMPARE(rowText(addition.posed().bottom), QStringLiteral("5")); // the zero comes with the first press
        // The carry label already holds "0" before any press.
        QCOMPARE(addition.posed().carry.text, QStringLiteral("0"));
        QVERIFY(addition.posed().notice.isEmpty());

        const Demonstration straight = pose(Operation::Subtraction, QStringLiteral("25"), QStringLiteral("8"));
        QCOMPARE(straight.posed().explanationColour, kNavy);
        QCOMPARE(straight.posed().sign, QStringLiteral("-"));
        QVERIFY(straight.posed().notice.isEmpty());

        // A smaller first operand yields the swap notice, and the top row then holds the larger
        // number 25.
        const Demonstration reversed = pose(Operation::Subtraction, QStringLiteral("8"), QStringLiteral("25"));
        QCOMPARE(reversed.posed().notice,
                 QStringLiteral("Comme le premier nombre 8 est plus petit que le deuxième nombre 25, alors vous "
                                "calculez: 25\u00A0\u2212\u00A08 et à la fin de cette soustraction vous mettez un signe - "
                                "devant le résultat."));
        QCOMPARE(rowText(reversed.posed().top), QStringLiteral("25"));
        QCOMPARE(rowText(reversed.posed().bottom), QStringLiteral("8"));
    }

    // Runs under the C locale, whose decimal separator is '.', so the comma operands must still be
    // read exactly; the French default is set again at the end.
    void decimalsCompareExactlyWhateverTheLocale()
    {
        // 12,5 against 12,49: a single-precision read with the wrong separator
        // would put the smaller number on top.
        QLocale::setDefault(QLocale::c());
        Demonstration demo = pose(Operation::Subtraction, QStringLiteral("12,49"), QStringLiteral("12,5"));
        // A non-empty notice shows 12,49 was judged smaller than 12,5 and the operands were
        // swapped.
        QVERIFY(!demo.posed().notice.isEmpty());
        Snapshot shot;
        while (!demo.finished())
            shot = demo.press();
        // The swapped result comes out as −0,01, with U+2212 as its sign.
        QCOMPARE(shot.remark, QStringLiteral("Donc:\r\n12,49\u00A0\u2212\u00A012,5\u00A0=\u00A0\u22120,01"));
        Demonstration sum = pose(Operation::Addition, QStringLiteral("0,5"), QStringLiteral("0,5"));
        while (!sum.finished())
            shot = sum.press();
        // The sum is printed as "1", the same conclusion as under the French locale in the data
        // rows.
        QCOMPARE(shot.remark, QStringLiteral("Donc:\r\n0,5\u00A0+\u00A00,5\u00A0=\u00A01"));
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    }

    // Pins the carry label's left position through a demonstration; the expected values are built
    // from 4920, 315, 330 and 285 as the test writes them.
    void carryLabelFollowsTheColumns()
    {
        // 95 + 7: the carry goes over the tens; the last column writes both digits.
        Demonstration demo = pose(Operation::Addition, QStringLiteral("95"), QStringLiteral("7"));
        // 5+7=12 carries, so the label shows "1" at left 4605 and the units cell of the result row
        // turns green.
        Snapshot shot = demo.press();
        QVERIFY(shot.carry.shown);
        QCOMPARE(shot.carry.text, QStringLiteral("1"));
        QCOMPARE(shot.carry.left, 4605.0);
        QCOMPARE(shot.result[0].back, kColumnGreen);
        // 9+0+1=10 is the last column, so it writes both digits and the row reads "102"; cells are
        // indexed from the units, so result[2] is the leading 1.
        shot = demo.press();
        QCOMPARE(rowText(shot.result), QStringLiteral("102"));
        QCOMPARE(shot.result[2].back, kColumnGreen); // the final carry's cell stays green
        QCOMPARE(shot.result[1].back, kColumnGreen);
        QCOMPARE(shot.result[0].back, kWhite);
        // placesLeft() holds where the label ends up, 4605+285=4890, in the CarriedPlaces form
        // that the constructor used for plain below accepts.
        QCOMPARE(demo.placesLeft().carryLeft, 4605.0 + 285);

        // 2,7 + 3,5: the carry stands right of the units when the comma follows.
        Demonstration decimals = pose(Operation::Addition, QStringLiteral("2,7"), QStringLiteral("3,5"));
        // A carry before the comma puts the label at 4920+285=5205.
        shot = decimals.press();
        QCOMPARE(shot.carry.left, 4920.0 + 285);
        // The comma press hides the label but keeps its "1" for the next column.
        shot = decimals.press();
        QVERIFY(!shot.carry.shown);
        QCOMPARE(shot.carry.text, QStringLiteral("1"));

        // 1,95 + 0,05: a carry before the comma jumps two digit widths from where it stood.
        Demonstration hundredths = pose(Operation::Addition, QStringLiteral("1,95"), QStringLiteral("0,05"));
        // The first carry leaves the label at 4920-315=4605.
        shot = hundredths.press();
        QCOMPARE(shot.carry.left, 4920.0 - 315);
        // The second carry, with the comma next, lands at 4605-2*330=3945 and stays shown.
        shot = hundredths.press();
        QCOMPARE(shot.carry.left, 4920.0 - 315 - 2 * 330);
        QVERIFY(shot.carry.shown);
        while (!hundredths.finished())
            shot = hundredths.press();
        QCOMPARE(shot.remark, QStringLiteral("Donc:\r\n1,95\u00A0+\u00A00,05\u00A0=\u00A02"));

        // 123 + 456 without carries: from the tens on it sits left of the next column.
        Demonstration plain(Operation::Addition, CheckOperands(Operation::Addition, QStringLiteral("123"),
                                                               QStringLiteral("456")).laid, CarriedPlaces{1000});
        // The constructor is seeded with CarriedPlaces{1000}, and a units column without a carry
        // leaves the label there.
        shot = plain.press();
        QCOMPARE(shot.carry.left, 1000.0); // the units leave it where the last demonstration put it
        shot = plain.press();
        // The tens press puts it at 4920-2*315-285=4005, left of the hundreds.
        QCOMPARE(shot.carry.left, 4920.0 - 2 * 315 - 285);
    }

    // Pins the borrow marker and the blue colouring of the digits that receive the borrowed 1.
    void markerAndBlueDigits()
    {
        Demonstration demo = pose(Operation::Subtraction, QStringLiteral("52"), QStringLiteral("17"));
        // 2<7 forces a borrow on the first press, so the marker shows "1" and the remark, in navy,
        // points to the blue digits.
        Snapshot shot = demo.press();
        QVERIFY(shot.marker.shown);
        QCOMPARE(shot.marker.text, QStringLiteral("1"));
        QCOMPARE(shot.remark, QStringLiteral("Vous ajoutez 1 aux chiffres coloriés en bleu."));
        QCOMPARE(shot.remarkColour, kNavy);
        // Cells are indexed from the units, so bottom[1] is the tens digit 1 of 17, which receives
        // the borrowed 1.
        shot = demo.press();
        // the same blue on the green of the current column and on white
        QCOMPARE(shot.bottom[1].back, kColumnGreen);
        QCOMPARE(shot.bottom[1].fore, kBlue);
        // With 152-17 the third press moves on to the hundreds: the tens cell loses its green but
        // keeps its blue.
        Demonstration longer = pose(Operation::Subtraction, QStringLiteral("152"), QStringLiteral("17"));
        longer.press();
        QCOMPARE(longer.press().bottom[1].fore, kBlue);
        const Snapshot third = longer.press();
        QCOMPARE(third.bottom[1].back, kWhite);
        QCOMPARE(third.bottom[1].fore, kBlue);
        // shot is still the second press of 52-17: the marker is hidden there but keeps left 4920
        // and top 720.
        QVERIFY(!shot.marker.shown);
        QCOMPARE(shot.marker.left, 4920.0);
        QCOMPARE(shot.marker.top, 720.0);

        // A reversed subtraction ends with every digit black again.
        Demonstration reversed = pose(Operation::Subtraction, QStringLiteral("17"), QStringLiteral("52"));
        // The reversed case runs to the end, and every digit must come back black.
        while (!reversed.finished())
            shot = reversed.press();
        QCOMPARE(shot.bottom[1].fore, kBlack);
        QCOMPARE(shot.top[1].fore, kBlack);
        QCOMPARE(rowText(shot.top), QStringLiteral("17"));
        QCOMPARE(rowText(shot.result), QStringLiteral("-35"));
        QCOMPARE(shot.remark, QStringLiteral("Donc:\r\n17\u00A0\u2212\u00A052\u00A0=\u00A0\u221235"));
    }

    // An extra press after the end must give back the same explanation and result row as the last
    // one.
    void aFinishedDemonstrationTakesNoMorePresses()
    {
        Demonstration demo = pose(Operation::Addition, QStringLiteral("7"), QStringLiteral("5"));
        const Snapshot last = demo.press();
        const Snapshot again = demo.press();
        QCOMPARE(again.explanation, last.explanation);
        QCOMPARE(rowText(again.result), rowText(last.result));
    }

    // Compares the conclusion, the press count and the result row with plain integer arithmetic
    // over the whole 0..99 square.
    void sweepAgreesWithArithmetic()
    {
        // Every pair of whole numbers below 100, added and subtracted.
        int checked = 0;
        for (int x = 0; x < 100; ++x) {
            for (int y = 0; y < 100; ++y) {
                for (const Operation op : {Operation::Addition, Operation::Subtraction}) {
                    Demonstration demo = pose(op, QString::number(x), QString::number(y));
                    Snapshot shot;
                    QString previous;
                    int presses = 0;
                    // The cap of 20 presses stops a demonstration that never finishes from hanging
                    // the sweep.
                    while (!demo.finished() && presses < 20) {
                        shot = demo.press();
                        // each press explains its own column: the digit it wrote is named
                        QVERIFY(shot.explanation != previous || shot.explanation.contains(shot.result[presses].text));
                        // The written digit follows "=" either alone (5 for 12-7=5) or after a 1
                        // when the column makes ten or more (2 in "= 12").
                        QVERIFY(shot.explanation.contains(QStringLiteral("=\u00A0") + shot.result[presses].text)
                                || shot.explanation.contains(QStringLiteral("=\u00A01") + shot.result[presses].text));
                        previous = shot.explanation;
                        ++presses;
                    }
                    const int expected = op == Operation::Addition ? x + y : x - y;
                    const QString sign = op == Operation::Addition ? QStringLiteral("\u00A0+\u00A0") : QStringLiteral("\u00A0\u2212\u00A0");
                    QCOMPARE(shot.remark, QStringLiteral("Donc:\r\n") + QString::number(x) + sign + QString::number(y)
                                              + QStringLiteral("\u00A0=\u00A0")
                                              + QString::number(expected).replace(QLatin1Char('-'), QChar(0x2212)));
                    // Whole numbers have no comma column, so presses equal the longer operand's
                    // digit count, e.g. 2 for 99+5.
                    QCOMPARE(presses, qMax(QString::number(x).size(), QString::number(y).size()));
                    // The ASCII minus is stripped and toInt() skips leading zeros such as "03", so
                    // only the magnitude is compared.
                    QCOMPARE(rowText(shot.result).remove(QLatin1Char('-')).toInt(), qAbs(expected));
                    ++checked;
                }
            }
        }
        // 100×100 pairs times two operations.
        QCOMPARE(checked, 20000);
    }
};

CALVORIN_LOGIC_TEST_MAIN(tst_DemonstratorAddSubtract)
#include "tst_demonstrator_add_subtract.moc"
