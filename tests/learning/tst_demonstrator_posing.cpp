// The posing of the products, divisions, powers and concatenations, and the
// two presses of a concatenation.
#include "support/logic_harness.h"
#include "learning/logic/demonstrator_engine.h"
#include "demonstrator_support.h"

using namespace calvorin::demonstrator;
using calvorin::test::pose;
using calvorin::test::rowText;

namespace {

// The character the engine is expected to use as the product sign. The multiplication test
// compares it with the posed sign, and the power rows join their factors with it.
const QString kTimesSign = QString(QChar(0x00B4));

} // namespace

// Each test poses one operation through the shared pose helper and checks the first Snapshot it
// yields. The concatenation tests go on to press through the whole demonstration.
class tst_DemonstratorPosing : public QObject {
    Q_OBJECT
private slots:
    // The operand with fewer digits is expected to go to the bottom row. 12 × 345 swaps to 345
    // over 12, while 55 × 19 has equal counts and keeps its typed order.
    void multiplication_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("bottom");
        QTest::newRow("12 × 345: the shorter goes below") << "12" << "345" << "345" << "12";
        QTest::newRow("123 × 4: nothing moves") << "123" << "4" << "123" << "4";
        QTest::newRow("55 × 19: equal counts stay") << "55" << "19" << "55" << "19";
        QTest::newRow("7 × 1234") << "7" << "1234" << "1234" << "7";
    }
    void multiplication()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, top);
        QFETCH(QString, bottom);
        // Only the posed snapshot is inspected here, so no press is made and the multiplication
        // itself is never stepped.
        const Snapshot posed = pose(Operation::Multiplication, first, second).posed();
        QCOMPARE(rowText(posed.top), top);
        QCOMPARE(rowText(posed.bottom), bottom);
        QCOMPARE(posed.sign, kTimesSign);
        // The sign is only meaningful in the symbol font, so the flag must travel with the sign.
        QVERIFY(posed.signInSymbolFont);
        QCOMPARE(posed.explanation,
                 QStringLiteral("Placez le nombre contenant le moins de chiffres à la deuxième ligne. Cliquez "
                                "maintenant sur la commande Prochaine étape pour effectuer la multiplication."));
        QCOMPARE(posed.explanationColour, kGreen);
        // Multiplication asks for the green colour to be applied, unlike the division posing,
        // which keeps the existing colour.
        QVERIFY(!posed.explanationColourKept);
    }

    // The three division kinds share one posing and differ only in the mode string carried by the
    // snapshot.
    void division_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("mode");
        QTest::newRow("decimal") << int(Operation::DecimalDivision) << "DIVISION_DECIMALE";
        QTest::newRow("integer") << int(Operation::IntegerDivision) << "DIVISION_ENTIERE";
        QTest::newRow("modulo") << int(Operation::Modulo) << "MODULO";
    }
    void division()
    {
        QFETCH(int, operation);
        QFETCH(QString, mode);
        // The same operands, 7452 and 16, are used for every kind, so any difference between rows
        // comes from the operation alone.
        const Snapshot posed = pose(Operation(operation), QStringLiteral("7452"), QStringLiteral("16")).posed();
        QCOMPARE(posed.divisionMode, mode);
        QCOMPARE(rowText(posed.divisor), QStringLiteral("16"));
        // Cell 0 of the divisor holds 6, the units digit, so the row is indexed from the right
        // even though rowText reads it back as 16.
        QCOMPARE(posed.divisor[0].text, QStringLiteral("6"));
        QCOMPARE(rowText(posed.top), QStringLiteral("7452"));
        QCOMPARE(posed.explanation, QStringLiteral("Placez le Dividende et le Diviseur ainsi que les lignes de la "
                                                   "division comme indiqué ci-haut."));
        QVERIFY(posed.explanationColourKept);
    }

    // Each expected row is the base repeated exponent times with the sign between copies. The
    // explanation writes the same expansion with a plain x and non-breaking spaces around ^ and =.
    void power_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("exponent");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("explanation");
        QTest::newRow("3 ^ 4") << "3" << "4" << "3" + kTimesSign + "3" + kTimesSign + "3" + kTimesSign + "3"
                               << "Par définition, on écrit 3\u00A0^\u00A04 =\u00A03x3x3x3. Vous écrivez alors "
                                  "cette expression sur la première ligne.";
        QTest::newRow("99 ^ 2") << "99" << "2" << "99" + kTimesSign + "99"
                                << "Par définition, on écrit 99\u00A0^\u00A02 =\u00A099x99. Vous écrivez alors "
                                   "cette expression sur la première ligne.";
        // The base is not normalised, so its leading zero appears in every factor and in the
        // explanation.
        QTest::newRow("07 ^ 6 keeps the base as typed")
            << "07" << "6" << "07" + kTimesSign + "07" + kTimesSign + "07" + kTimesSign + "07" + kTimesSign + "07" + kTimesSign + "07"
            << "Par définition, on écrit 07\u00A0^\u00A06 =\u00A007x07x07x07x07x07. Vous écrivez alors "
               "cette expression sur la première ligne.";
    }
    void power()
    {
        QFETCH(QString, base);
        QFETCH(QString, exponent);
        QFETCH(QString, row);
        QFETCH(QString, explanation);
        const Snapshot posed = pose(Operation::Power, base, exponent).posed();
        QString read;
        // Factors and signs alternate in the row. Even indexes are factors and must be green, odd
        // indexes are signs and must be black.
        for (int i = 0; i < posed.powerRow.size(); ++i) {
            read += posed.powerRow[i].text;
            QCOMPARE(posed.powerRow[i].fore, i % 2 == 0 ? kGreen : kBlack);
        }
        QCOMPARE(read, row);
        // n factors need n − 1 signs, so 3 ^ 4 yields 7 cells and 07 ^ 6 yields 11.
        QCOMPARE(posed.powerRow.size(), 2 * exponent.toInt() - 1);
        QCOMPARE(posed.explanation, explanation);
    }

    void concatenation_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("joined");
        QTest::newRow("ab & cd") << "ab" << "cd" << "\"abcd\"";
        // Leading and trailing blanks survive both in the quoted boxes and in the joined result.
        QTest::newRow("blanks stay between the quotes") << " a" << "b " << "\" ab \"";
    }
    void concatenation()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, joined);
        const QString q = QStringLiteral("\"");
        Demonstration demo = pose(Operation::Concatenation, first, second);
        // The two operands are shown quoted in the first two boxes. The third box, the result,
        // starts empty.
        QCOMPARE(demo.posed().concatenation, (QStringList{q + first + q, q + second + q, QString()}));
        QCOMPARE(demo.posed().explanation,
                 "Vous écrivez la première chaîne de caractères " + q + first + q
                     + " dans le premier rectangle (couleur bleue) et la deuxième " + q + second + q
                     + " dans le deuxième rectangle (couleur rouge). N'oubliez pas de prendre en considération les "
                       "espaces et tout caractère de ponctuation. Les guillemets sont nécessaires pour déterminer "
                       "exactement les éléments de chaque chaîne de caractères.");
        // The first press copies only the first string into the result box, without quotes, and
        // the demonstration is not yet finished.
        Snapshot shot = demo.press();
        QCOMPARE(shot.concatenation[2], first);
        QCOMPARE(shot.explanation, "Vous écrivez la première chaîne de caractères " + q + first + q
                                       + " dans le rectangle ci-dessus (couleur verte). N'oubliez pas de prendre en "
                                         "considération les espaces et tout caractère de ponctuation.");
        QVERIFY(!shot.finished);
        // The second press completes the result, now quoted around the joined text. It ends the
        // demonstration, asks for empty boxes and offers proposal kind 3 with no sign.
        shot = demo.press();
        QCOMPARE(shot.concatenation[2], joined);
        QCOMPARE(shot.explanation, "Vous écrivez la deuxième chaîne de caractères " + q + second + q
                                       + " à droite de la première chaîne dans le rectangle ci-dessus (couleur verte). "
                                         "Vous obtenez alors la chaîne de caractères qui est la concaténation des deux "
                                         "chaînes. Bravo!");
        QVERIFY(shot.finished);
        QVERIFY(shot.emptyBoxes);
        QCOMPARE(shot.proposalKind, 3);
        QVERIFY(shot.proposalSign.isEmpty());
    }

    // Checks which widgets each operation's posing turns on, with subtraction as the baseline for
    // the plain two-row layout.
    void visibility()
    {
        const Visibility add = pose(Operation::Subtraction, QStringLiteral("8"), QStringLiteral("25")).posed().shown;
        QVERIFY(add.digit1 && add.digit2 && add.result && add.sign && add.equal && add.firstLabel && add.rule);
        QVERIFY(!add.divisor && !add.tallLabel && !add.productRule && !add.bracket && add.partialLines == 0);

        // With 345 over 12, each bottom digit gives one partial line, so two lines bring in the
        // sum, its rule and the tall label. The ordinary result and equal sign give way to the
        // product's own equal sign.
        const Snapshot twoLines = pose(Operation::Multiplication, QStringLiteral("12"), QStringLiteral("345")).posed();
        QCOMPARE(twoLines.shown.partialLines, 2);
        QVERIFY(twoLines.shown.productSum && twoLines.shown.productRule && twoLines.shown.tallLabel);
        QVERIFY(!twoLines.shown.result && !twoLines.shown.equal && twoLines.shown.equalProduct);
        // The expected sum position works out to 1770 + 957 = 2727.
        QCOMPARE(twoLines.productLayout.sumTop, 1770 + 2.2 * 435);
        QVERIFY(twoLines.remarkShown);

        // A single bottom digit gives one partial line, so there is no sum to draw and the tall
        // label gets zero height.
        const Snapshot oneLine = pose(Operation::Multiplication, QStringLiteral("123"), QStringLiteral("4")).posed();
        QCOMPARE(oneLine.shown.partialLines, 1);
        QVERIFY(!oneLine.shown.productSum && !oneLine.shown.productRule);
        QCOMPARE(oneLine.productLayout.tallLabelHeight, 0.0);

        // Division shows the dividend, the divisor and the bracket, but neither the second digit
        // row, the sign, the rule nor the remark.
        const Snapshot division = pose(Operation::IntegerDivision, QStringLiteral("57"), QStringLiteral("3")).posed();
        QVERIFY(division.shown.digit1 && division.shown.divisor && division.shown.bracket);
        QVERIFY(!division.shown.digit2 && !division.shown.sign && !division.shown.rule && !division.remarkShown);

        const Snapshot power = pose(Operation::Power, QStringLiteral("3"), QStringLiteral("4")).posed();
        QVERIFY(power.shown.powerRow && !power.shown.digit1 && !power.remarkShown);

        const Snapshot strings = pose(Operation::Concatenation, QStringLiteral("a"), QStringLiteral("b")).posed();
        QVERIFY(strings.shown.concatenation && !strings.shown.digit1 && !strings.shown.powerRow);
    }

    void pressWithoutOperation()
    {
        // A press with no operation chosen ends at once with a notice. It proposes no new operands
        // and does not ask for empty boxes.
        const Snapshot shot = NoOperationPress();
        QCOMPARE(shot.notice, QStringLiteral("Choisissez d'abord une opération!"));
        QVERIFY(shot.finished);
        QCOMPARE(shot.proposalKind, 0); // no new operands
        QVERIFY(!shot.emptyBoxes);
    }

    void aNewPosingStartsFromTheBeginning()
    {
        // an interrupted concatenation leaves nothing to the next one
        Demonstration interrupted = pose(Operation::Concatenation, QStringLiteral("ab"), QStringLiteral("cd"));
        interrupted.press();
        // Posing a new concatenation after one press of another must reset the step. The first
        // press on the new one copies xy, not the second string of the interrupted one.
        Demonstration next = pose(Operation::Concatenation, QStringLiteral("xy"), QStringLiteral("z"));
        const Snapshot shot = next.press();
        QCOMPARE(shot.concatenation[2], QStringLiteral("xy"));
        QVERIFY(!shot.finished);
    }
};

CALVORIN_LOGIC_TEST_MAIN(tst_DemonstratorPosing)
#include "tst_demonstrator_posing.moc"
