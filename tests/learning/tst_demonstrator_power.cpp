// Powers press by press: the staircase of rows with their places and colours,
// the explanations with every digit, the conclusion line and the end.
#include "support/logic_harness.h"
#include "learning/logic/demonstrator_engine.h"
#include "demonstrator_support.h"

using namespace calvorin::demonstrator;
using calvorin::test::pose;

namespace {

// The character each staircase cell uses for the multiplication sign. The data tables write "x"
// and the test replaces it with this character before comparing, as it does when it builds row 0.
const QString kTimes = QString(QChar(0x00B4));
// Closing sentence of every press's explanation except the last one. explain() appends it when
// last is false.
const QString kGoOn = QStringLiteral(
    "Vous écrivez alors ce résultat à l'extrême gauche de la présente ligne et vous recopiez les autres chiffres et "
    "signes de multiplication.");
// Closing sentence of the last press only, the one that also sets finished and the conclusion.
const QString kLast = QStringLiteral(
    "Vous écrivez alors le résultat sur la présente ligne. Vous avez terminé la présente exponentiation. Bravo!");

// A staircase row read from its left, its shown cells joined by blanks.
QString stairRow(const QVector<PlacedCell>& row)
{
    // Cells whose shown flag is false are skipped, so hidden places leave no extra blank. For
    // example, cells 144, the sign, 12 and some hidden cells give "144", the sign and "12" joined
    // by single blanks.
    QStringList cells;
    for (const PlacedCell& cell : row)
        if (cell.shown)
            cells << cell.text;
    return cells.join(QLatin1Char(' '));
}

// Builds the exact text one press must write. before is the leftmost number of the previous row
// and after is its product with the base. The base goes in as typed, so "07" stays "07" while
// before and after carry no leading zero. The blanks around "=" are no-break spaces.
QString explain(const QString& before, const QString& base, const QString& after, bool last)
{
    return QStringLiteral("Vous multipliez le nombre à l'extrême gauche de la ligne précédente ") + before
           + QStringLiteral(" par la base ") + base + QStringLiteral(". Le résultat\u00A0=\u00A0") + after + QStringLiteral(". ")
           + (last ? kLast : kGoOn);
}

} // namespace

// Follows the power demonstration press by press: the texts of the staircase rows, the
// explanations, the colours and the places of the cells.
class tst_DemonstratorPower : public QObject {
    Q_OBJECT
private slots:
    // A base to an exponent n takes n - 1 presses, and each press writes one row with one factor
    // fewer. For 3^4 the presses go 3 to 9, 9 to 27 and 27 to 81. The conclusion has two blanks
    // between the base and "=", and the exponent is checked apart through powerExponent.
    void pressByPress_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("exponent");
        QTest::addColumn<QStringList>("rows");         // rows 1 to n - 1, "x" for the sign
        QTest::addColumn<QStringList>("explanations"); // before|after of each press
        QTest::addColumn<QString>("conclusion");
        QTest::newRow("3^4") << "3" << "4" << QStringList{"9 x 3 x 3", "27 x 3", "81"}
                             << QStringList{"3|9", "9|27", "27|81"} << "Donc: 3  = 81.";
        QTest::newRow("12^3") << "12" << "3" << QStringList{"144 x 12", "1728"} << QStringList{"12|144", "144|1728"}
                              << "Donc: 12  = 1728.";
        QTest::newRow("5^2, one press") << "5" << "2" << QStringList{"25"} << QStringList{"5|25"} << "Donc: 5  = 25.";
        QTest::newRow("99^6, twelve digits")
            << "99" << "6"
            << QStringList{"9801 x 99 x 99 x 99 x 99", "970299 x 99 x 99 x 99", "96059601 x 99 x 99", "9509900499 x 99",
                           "941480149401"}
            << QStringList{"99|9801", "9801|970299", "970299|96059601", "96059601|9509900499",
                           "9509900499|941480149401"}
            << "Donc: 99  = 941480149401.";
        // The zero of "07" stays in row 0 and in "par la base 07", but the first product starts
        // from 7 and gives 49.
        QTest::newRow("base 07 keeps its zero, the powers do not")
            << "07" << "3" << QStringList{"49 x 07", "343"} << QStringList{"7|49", "49|343"} << "Donc: 07  = 343.";
        // Every product is 1, so the rows differ only in how many "1" factors follow.
        QTest::newRow("1^6") << "1" << "6" << QStringList{"1 x 1 x 1 x 1 x 1", "1 x 1 x 1 x 1", "1 x 1 x 1", "1 x 1", "1"}
                             << QStringList{"1|1", "1|1", "1|1", "1|1", "1|1"} << "Donc: 1  = 1.";
    }
    void pressByPress()
    {
        QFETCH(QString, base);
        QFETCH(QString, exponent);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, explanations);
        QFETCH(QString, conclusion);
        Demonstration demo = pose(Operation::Power, base, exponent);
        QStringList factors;
        // Row 0 is the posed product: the base repeated exponent times. For 12^3 it is "12 x 12 x
        // 12" before the sign is replaced.
        for (int i = 0; i < exponent.toInt(); ++i)
            factors << base;
        QCOMPARE(stairRow(demo.posed().powerRows[0]), factors.join(QStringLiteral(" x ")).replace(
                                                          QStringLiteral("x"), kTimes));
        Snapshot shot;
        // One iteration per press. finished must still be false before each press, so the
        // demonstration may not end early.
        for (int press = 0; press < rows.size(); ++press) {
            QVERIFY(!shot.finished);
            shot = demo.press();
            const bool last = press + 1 == rows.size();
            const QStringList pair = explanations[press].split(QLatin1Char('|'));
            QCOMPARE(shot.explanation, explain(pair[0], base, pair[1], last));
            // The press with index p writes row p + 1, because row 0 is the posed product.
            QCOMPARE(stairRow(shot.powerRows[press + 1]), QString(rows[press]).replace(QStringLiteral("x"), kTimes));
            // the rows written before stay as they were
            for (int before = 1; before <= press; ++before)
                QCOMPARE(stairRow(shot.powerRows[before]),
                         QString(rows[before - 1]).replace(QStringLiteral("x"), kTimes));
            // finished and the conclusion appear together, and only at the last press.
            QCOMPARE(shot.finished, last);
            QCOMPARE(shot.powerConclusion, last ? conclusion : QString());
        }
        // After the last press the exponent is shown on its own, the boxes are empty and the
        // proposal is of kind 2 with no sign.
        QCOMPARE(shot.powerExponent, exponent);
        QVERIFY(shot.emptyBoxes);
        QCOMPARE(shot.proposalKind, 2);
        QVERIFY(shot.proposalSign.isEmpty());
        // A press after the end gives back the same explanation, so nothing more is written.
        QCOMPARE(demo.press().explanation, shot.explanation); // nothing after the end
    }

    // For 2^6, five presses write rows 1 to 5 below row 0. Each shown cell of row r must have
    // colours[r] as its foreground, except the multiplication sign, which is always black.
    void colours()
    {
        Demonstration demo = pose(Operation::Power, QStringLiteral("2"), QStringLiteral("6"));
        const Rgb colours[] = {{0, 128, 0}, {0, 128, 128}, {128, 0, 0}, {128, 0, 128}, {128, 128, 0}, {0, 0, 128}};
        Snapshot shot;
        for (int i = 0; i < 5; ++i)
            shot = demo.press();
        for (int row = 0; row < figure::kPowerRows; ++row) {
            for (const PlacedCell& cell : shot.powerRows[row]) {
                if (!cell.shown)
                    continue;
                QCOMPARE(cell.fore, cell.text == kTimes ? kBlack : colours[row]);
            }
        }
    }

    // For 12^3, row 0 has five cells (12, sign, 12, sign, 12) of 450 twips from 2295, and the last
    // 12 starts at 2295 + 4 * 450 = 4095. In row 1, 144 spans two cells (900 twips from 2745) and
    // ends at 3645, where the sign starts. The 12 sits under the last base of row 0. Rows are 585
    // twips apart (1305, then 1890).
    void places()
    {
        Demonstration demo = pose(Operation::Power, QStringLiteral("12"), QStringLiteral("3"));
        Snapshot shot = demo.press();
        // cells of 450 twips: each holds two bold digits of the staircase
        QCOMPARE(shot.powerRows[1][0].place, (figure::Rect{2745, 1305, 900, 390}));
        QCOMPARE(shot.powerRows[1][1].place, (figure::Rect{2295 + 3 * 450, 1305, 450, 390}));
        QCOMPARE(shot.powerRows[1][2].place.left, 2295.0 + 4 * 450); // under the last base of row 0
        QCOMPARE(shot.powerRows[0][4].place.left, 2295.0 + 4 * 450);
        shot = demo.press();
        // 1728 spans three cells from 3195, so it ends at 4545. That is the right edge of the last
        // base in row 0. The cell after it is hidden.
        QCOMPARE(shot.powerRows[2][0].place, (figure::Rect{3195, 1890, 1350, 390}));
        QVERIFY(!shot.powerRows[2][1].shown);
    }
};

CALVORIN_LOGIC_TEST_MAIN(tst_DemonstratorPower)
#include "tst_demonstrator_power.moc"
