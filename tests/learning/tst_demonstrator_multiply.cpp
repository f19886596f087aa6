// The digit products of a multiplication press by press: explanations, the
// partial-product lines, the carry label and the conclusion of a one-line
// product.
#include "support/logic_harness.h"
#include "learning/logic/demonstrator_engine.h"
#include "demonstrator_support.h"

using namespace calvorin::demonstrator;
using calvorin::test::rowText;

namespace {

// Poses a multiplication through the shared test helper, keeping the two operands in the order
// they were typed.
Demonstration pose(const QString& first, const QString& second)
{
    return calvorin::test::pose(Operation::Multiplication, first, second);
}

// Suffix that closes each explanation expecting another press; the final explanation of a
// demonstration ends with the congratulation instead, as the tables below show.
const QString kClick = QStringLiteral(" Cliquez sur la commande Prochaine étape.");

} // namespace

// Each slot poses its own multiplication and reads the Snapshot returned by each press(); the
// slots share no state.
class tst_DemonstratorMultiply : public QObject {
    Q_OBJECT
private slots:
    void digitProducts_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QStringList>("explanations");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("conclusion"); // empty: the sum of the lines follows

        QTest::newRow("347 x 26")
            << "347" << "26"
            << QStringList{"Vous multipliez 6 par 7. Le résultat\u00A0=\u00A042. Vous écrivez 2 sur la première "
                           "ligne. Vous retenez 4 pour le prochain produit." + kClick,
                           "Vous multipliez 6 par 4 et vous ajoutez la retenue du produit précédent 4. Le "
                           "résultat\u00A0=\u00A028. Vous écrivez 8 sur la première ligne. Vous retenez 2 pour le prochain produit." + kClick,
                           "Vous multipliez 6 par 3 et vous ajoutez la retenue 2 du produit précédent. Le "
                           "résultat\u00A0=\u00A020. Vous écrivez 20 sur la première ligne." + kClick,
                           "Vous multipliez 2 par 7. Le résultat\u00A0=\u00A014. Vous écrivez 4 sur la deuxième "
                           "ligne. Vous retenez 1 pour le prochain produit." + kClick,
                           "Vous multipliez 2 par 4 et vous ajoutez la retenue du produit précédent 1. Le "
                           "résultat\u00A0=\u00A09. Vous écrivez 9 sur la deuxième ligne." + kClick,
                           "Vous multipliez 2 par 3. Le résultat\u00A0=\u00A06. Vous écrivez 6 sur la deuxième ligne." + kClick}
            << QStringList{"2082", "694.", ""} << "";
        // A single-digit pair needs one press; its explanation points to the multiplication table
        // instead of giving the result, and the conclusion appears at once.
        QTest::newRow("7 x 8, a single product")
            << "7" << "8" << QStringList{"Vous multipliez 8 par 7. Consultez la table de multiplication."}
            << QStringList{"56", "", ""} << "Donc:  \r\n7\u00A0x\u00A08\u00A0=\u00A056";
        // The first carry comes from 2 × 5 = 10: 0 is written, 1 is kept, and 2 × 2 + 1 = 5
        // completes the line as 50.
        QTest::newRow("25 x 2, the first product is 10")
            << "25" << "2"
            << QStringList{"Vous multipliez 2 par 5. Le résultat\u00A0=\u00A010. Vous écrivez 0 sur la première "
                           "ligne. Vous retenez 1 pour le prochain produit." + kClick,
                           "Vous multipliez 2 par 2 et vous ajoutez la retenue 1 du produit précédent. Le "
                           "résultat\u00A0=\u00A05. Vous écrivez 5 sur la première ligne. Vous avez terminé la présente multiplication. Bravo!"}
            << QStringList{"50", "", ""} << "Donc:  \r\n25\u00A0x\u00A02\u00A0=\u00A050";
        // A zero digit product still writes 0, but with nothing kept the explanation moves on to
        // the next step; the last product writes 12 whole.
        QTest::newRow("30 x 4, a zero digit")
            << "30" << "4"
            << QStringList{"Vous multipliez 4 par 0. Le résultat\u00A0=\u00A00. Vous écrivez 0 sur la première "
                           "ligne. Vous passez maintenant à la prochaine étape." + kClick,
                           "Vous multipliez 4 par 3. Le résultat\u00A0=\u00A012. Vous écrivez 12 sur la première "
                           "ligne. Vous avez terminé la présente multiplication. Bravo!"}
            << QStringList{"120", "", ""} << "Donc:  \r\n30\u00A0x\u00A04\u00A0=\u00A0120";
        // The operand with more digits goes on top, so 6 × 347 runs the same products as 347 ×
        // 26's first line, yet the conclusion keeps the operands as typed.
        QTest::newRow("6 x 347 keeps the typed order in the conclusion")
            << "6" << "347"
            << QStringList{"Vous multipliez 6 par 7. Le résultat\u00A0=\u00A042. Vous écrivez 2 sur la première "
                           "ligne. Vous retenez 4 pour le prochain produit." + kClick,
                           "Vous multipliez 6 par 4 et vous ajoutez la retenue du produit précédent 4. Le "
                           "résultat\u00A0=\u00A028. Vous écrivez 8 sur la première ligne. Vous retenez 2 pour le prochain produit." + kClick,
                           "Vous multipliez 6 par 3 et vous ajoutez la retenue 2 du produit précédent. Le "
                           "résultat\u00A0=\u00A020. Vous écrivez 20 sur la première ligne. Vous avez terminé la "
                           "présente multiplication. Bravo!"}
            << QStringList{"2082", "", ""} << "Donc:  \r\n6\u00A0x\u00A0347\u00A0=\u00A02082";
    }
    void digitProducts()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QStringList, explanations);
        QFETCH(QStringList, lines);
        QFETCH(QString, conclusion);

        Demonstration demo = pose(first, second);
        Snapshot shot;
        for (int press = 0; press < explanations.size(); ++press) {
            // A default Snapshot is neither in the sum phase nor finished, so this holds before
            // the first press too; a failure means the demonstration left the product phase too
            // early.
            QVERIFY(!shot.productSumPhase && !shot.finished);
            shot = demo.press();
            QCOMPARE(shot.explanation, explanations[press]);
            QCOMPARE(shot.remark.isEmpty(), false);
        }
        for (int line = 0; line < 3; ++line)
            QCOMPARE(rowText(shot.partial[line]), lines[line]);
        // After the last digit product the demonstration must be ready to add the lines or already
        // finished, with the boxes emptied and the carry label hidden.
        QVERIFY(shot.productSumPhase || shot.finished);
        QVERIFY(shot.emptyBoxes);
        QVERIFY(!shot.carry.shown);
        // An empty expected conclusion marks a case with several lines, whose sum phase still lies
        // ahead.
        if (conclusion.isEmpty()) {
            QVERIFY(!shot.finished);
            QVERIFY(shot.productSumPhase);
        } else {
            QVERIFY(shot.finished);
            QCOMPARE(shot.remark, conclusion);
            // A finished one-line product is expected to report proposalKind 2 with no proposal
            // sign.
            QCOMPARE(shot.proposalKind, 2);
            QVERIFY(shot.proposalSign.isEmpty());
        }
    }

    void carryLabelAndVioletDigits()
    {
        Demonstration demo = pose(QStringLiteral("347"), QStringLiteral("26"));
        Snapshot shot = demo.press();
        // The first press colours both units digits violet and shows the carry 4 from 6 × 7 = 42.
        QCOMPARE(shot.remark,
                 QStringLiteral("Les chiffres de couleur violet sont les chiffres qu'on multiplie présentement."));
        QVERIFY(shot.carry.shown);
        QCOMPARE(shot.carry.text, QStringLiteral("4"));
        QCOMPARE(shot.carry.left, 4920.0 - 315); // above the next multiplicand digit
        QCOMPARE(shot.bottom[0].fore, kViolet);
        QCOMPARE(shot.top[0].fore, kViolet);
        QCOMPARE(shot.top[1].fore, kBlack);
        shot = demo.press();
        QCOMPARE(shot.top[0].fore, kBlack);
        QCOMPARE(shot.top[1].fore, kViolet);
        // After the line's last product the label is hidden and parked at 4920 + 285 rather than
        // above a digit.
        shot = demo.press(); // last product of the line
        QVERIFY(!shot.carry.shown);
        QCOMPARE(shot.carry.left, 4920.0 + 285);
        shot = demo.press();
        QCOMPARE(shot.bottom[1].fore, kViolet);
        QCOMPARE(shot.bottom[0].fore, kBlack);
        // Even with nothing kept the label's text is reset to 0, and the next press, which starts
        // no new carry, keeps it at 0.
        shot = demo.press(); // 2 x 4 + 1 = 9: nothing kept
        QVERIFY(!shot.carry.shown);
        QCOMPARE(shot.carry.text, QStringLiteral("0"));
        shot = demo.press();
        QCOMPARE(shot.carry.text, QStringLiteral("0"));
    }

    void largestFigure()
    {
        Demonstration demo = pose(QStringLiteral("9999"), QStringLiteral("999"));
        Snapshot shot;
        int presses = 0;
        // The cap of 20 stops the loop if the sum phase never comes; 4 × 3 = 12 digit products are
        // expected.
        while (!shot.productSumPhase && presses < 20) {
            shot = demo.press();
            ++presses;
        }
        QCOMPARE(presses, 12);
        QCOMPARE(shot.partial[2][5].text, QStringLiteral("9"));
        QCOMPARE(shot.partial[2][6].text, QStringLiteral("8"));
        // Each line is 9999 × 9 = 89991, with one more trailing dot per shift.
        QCOMPARE(rowText(shot.partial[0]), QStringLiteral("89991"));
        QCOMPARE(rowText(shot.partial[1]), QStringLiteral("89991."));
        QCOMPARE(rowText(shot.partial[2]), QStringLiteral("89991.."));
        QVERIFY(shot.explanation.endsWith(QStringLiteral(" sur la troisième ligne.")));
    }

    void sumOfTheLines_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("fromColumn");
        QTest::addColumn<QStringList>("explanations"); // from that column to the last
        QTest::addColumn<QString>("result");
        // Shared endings: next for a column with no carry, keep1 when 1 is carried to the next
        // column, and last for the final column.
        const QString next = QStringLiteral(" sur la ligne du résultat. Cliquez sur la commande Prochaine étape.");
        const QString keep1 = QStringLiteral(" sur la ligne du résultat. Vous retenez 1 pour la prochaine addition. "
                                             "Cliquez sur la commande Prochaine étape.");
        const QString last = QStringLiteral(" sur la ligne du résultat. Vous avez terminé la présente "
                                            "multiplication. Bravo!");
        // 123 × 45 adds 615 and 4920: column 0 copies 5, then 1 + 2 = 3, 6 + 9 = 15 writes 5 and
        // keeps 1, and 4 + 1 = 5 gives 5535.
        QTest::newRow("123 x 45")
            << "123" << "45" << 0
            << QStringList{"Vous écrivez 5 sur la ligne du résultat. Cliquez sur la commande Prochaine étape.",
                           "Vous additionnez 1 à 2. Le résultat\u00A0=\u00A03. Vous écrivez 3" + next,
                           "Vous additionnez 6 et 9. Le résultat\u00A0=\u00A015. Vous écrivez 5" + keep1,
                           "Vous additionnez 4 et la retenue précédente 1. Le résultat\u00A0=\u00A05. Vous écrivez 5" + last}
            << "5535";
        // Adding 738, 6150 and 49200 from column 2: 7 + 1 + 2 = 10 writes 0, 6 + 9 + 1 = 16 writes
        // 6, and 4 + 1 = 5 gives 56088.
        QTest::newRow("123 x 456")
            << "123" << "456" << 2
            << QStringList{"Vous additionnez 7, 1 et 2. Le résultat\u00A0=\u00A010. Vous écrivez 0" + keep1,
                           "Vous additionnez 6, 9 et la retenue précédente 1. Le résultat\u00A0=\u00A016. Vous écrivez 6" + keep1,
                           "Vous additionnez 4 à la retenue de l'addition précédente 1. Le résultat\u00A0=\u00A05. Vous écrivez 5"
                               + last}
            << "56088";
        QTest::newRow("55 x 19 keeps its doubled last sentence")
            << "55" << "19" << 2
            << QStringList{"Vous additionnez 4, 5 et la retenue précédente 1. Le résultat\u00A0=\u00A010. Vous écrivez "
                           "10 sur la ligne du résultat. Le résultat\u00A0=\u00A010. Vous écrivez 0" + last}
            << "1045";
        // 891 + 8910 = 9801: the fourth column holds only the shifted line's 8 plus the carry 1.
        QTest::newRow("99 x 99 takes a fourth column")
            << "99" << "99" << 3
            << QStringList{"Vous additionnez 8 et la retenue précédente 1. Le résultat\u00A0=\u00A09. Vous écrivez 9" + last}
            << "9801";
        // 8991 + 9990 + 899100 = 918081: column 4 adds 9 and the carry 2 from column 3, giving 11,
        // so it writes 1 and keeps 1 for the last column, 8 + 1 = 9.
        QTest::newRow("999 x 919: third line and a carry, 10 or more")
            << "999" << "919" << 4
            << QStringList{"Vous additionnez 9 à la retenue précédente 2. Le résultat\u00A0=\u00A011. Vous écrivez "
                           "1 sur la ligne du résultat. Vous retenez 1 pour la prochaine addition. Cliquez sur la "
                           "commande Prochaine étape.",
                           "Vous additionnez 8 à la retenue de l'addition précédente 1. Le résultat\u00A0=\u00A09. Vous écrivez 9"
                               + last}
            << "918081";
    }
    void sumOfTheLines()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, fromColumn);
        QFETCH(QStringList, explanations);
        QFETCH(QString, result);
        Demonstration demo = pose(first, second);
        Snapshot shot;
        // Runs the product presses until the sum phase starts; each further press then handles one
        // column of the sum.
        while (!shot.productSumPhase)
            shot = demo.press();
        // Skips the columns before fromColumn so that the first checked press is the one for that
        // column.
        for (int column = 0; column < fromColumn; ++column)
            shot = demo.press();
        for (int press = 0; press < explanations.size(); ++press) {
            QVERIFY(!shot.finished);
            shot = demo.press();
            QCOMPARE(shot.explanation, explanations[press]);
            // The column just added is the one coloured violet.
            QCOMPARE(shot.productSum[fromColumn + press].fore, kViolet);
        }
        QVERIFY(shot.finished);
        QVERIFY(!shot.productSumPhase);
        QCOMPARE(rowText(shot.productSum), result);
        QCOMPARE(shot.remark, QStringLiteral("Donc:  \r\n") + first + QStringLiteral("\u00A0x\u00A0") + second + QStringLiteral("\u00A0=\u00A0") + result);
        QCOMPARE(shot.remark.contains(QStringLiteral("x")), true);
        // Once finished, the operands' units digits are back to black.
        QCOMPARE(shot.top[0].fore, kBlack);
        QCOMPARE(shot.bottom[0].fore, kBlack);
    }

    void sweepAgreesWithArithmetic()
    {
        // all pairs up to two digits by two, and every 3-digit number times 900 to 999
        QList<QPair<int, int>> pairs;
        // Starting at 0 sweeps zero operands as well.
        for (int x = 0; x < 100; ++x)
            for (int y = 0; y < 100; ++y)
                pairs.append({x, y});
        for (int x = 100; x < 1000; x += 1)
            for (int y = 900; y < 1000; y += 11)
                pairs.append({x, y});
        for (const auto& [x, y] : pairs) {
            Demonstration demo = pose(QString::number(x), QString::number(y));
            Snapshot shot;
            int presses = 0;
            // The cap of 40 presses leaves room for 3 × 3 = 9 digit products plus the sum columns.
            while (!shot.finished && presses < 40) {
                shot = demo.press();
                ++presses;
            }
            QVERIFY(shot.finished);
            QCOMPARE(shot.remark, QStringLiteral("Donc:  \r\n%1\u00A0x\u00A0%2\u00A0=\u00A0%3").arg(x).arg(y).arg(qint64(x) * y));
            const int c = qMax(QString::number(x).size(), QString::number(y).size());
            const int d = qMin(QString::number(x).size(), QString::number(y).size());
            // With a single-digit operand there is no sum phase: one press per digit of the longer
            // operand, so 47 × 3 takes 2 presses.
            if (d == 1) {
                QCOMPARE(presses, c);
            } else {
                QCOMPARE(rowText(shot.productSum).toLongLong(), qint64(x) * y);
                // Beyond the c × d digit products, the sum takes at least one press per column of
                // the shortest possible result, c + d − 1 columns; 123 × 45 needs 6 + 4 = 10.
                QVERIFY(presses >= c * d + c + d - 1);
            }
        }
    }

    void linesAgreeWithArithmetic()
    {
        // every partial-product line is the multiplicand times one multiplier digit
        for (int x = 1; x < 1000; x += 7) {
            for (int y = 1; y < 100; ++y) {
                Demonstration demo = pose(QString::number(x), QString::number(y));
                Snapshot shot;
                int presses = 0;
                // Stops at the sum phase or, for one-line products, at the finish; the cap of 20
                // guards against neither arriving.
                while (!shot.productSumPhase && !shot.finished && presses < 20) {
                    shot = demo.press();
                    ++presses;
                }
                const int c = qMax(QString::number(x).size(), QString::number(y).size());
                const int d = qMin(QString::number(x).size(), QString::number(y).size());
                // Exactly one press per digit product before the lines are added.
                QCOMPARE(presses, c * d);
                // the top row holds the operand with more digits (the first one when counts tie)
                const int top = QString::number(x).size() >= QString::number(y).size() ? x : y;
                const QString multiplier = QString::number(top == x ? y : x);
                for (int line = 0; line < d; ++line) {
                    // Line l uses the multiplier's digit l from the right, and its text carries l
                    // trailing dots for the shift.
                    const int digit = multiplier[multiplier.size() - 1 - line].digitValue();
                    QString expected = QString::number(top * digit);
                    if (top * digit == 0)
                        expected = QString(QString::number(top).size(), QLatin1Char('0'));
                    QCOMPARE(rowText(shot.partial[line]), expected + QString(line, QLatin1Char('.')));
                }
                // One-line products finish within the loop above, so their conclusion can be
                // checked here.
                if (d == 1)
                    QCOMPARE(shot.remark, QStringLiteral("Donc:  \r\n%1\u00A0x\u00A0%2\u00A0=\u00A0%3").arg(x).arg(y).arg(x * y));
            }
        }
    }
};

CALVORIN_LOGIC_TEST_MAIN(tst_DemonstratorMultiply)
#include "tst_demonstrator_multiply.moc"
