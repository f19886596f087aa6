// Long divisions press by press in their three modes: the ring of phases, the
// quotient line, the product and remainder rows with their columns, places and
// colours, the texts of every phase and the three conclusions.
#include "support/logic_harness.h"
#include "learning/logic/demonstrator_engine.h"
#include "demonstrator_support.h"

using namespace calvorin::demonstrator;
using calvorin::test::pose;

namespace {

// Every mid-step explanation in texts_data ends with this sentence, so each expected text appends
// it instead of repeating it.
const QString kClickNextStep = QStringLiteral(" Cliquez sur la commande Prochaine étape.");

// The quotient row read from its left, empty cells left out.
QString quotientText(const Snapshot& shot)
{
    // Cells are joined as they stand and empty cells add nothing, so the comma cell shows up in
    // the result, as in "1242,0".
    QString text;
    for (const Cell& cell : shot.quotient)
        text += cell.text;
    return text;
}

// The shown cells of a work row as "digit@column", the leftmost first.
QString workRow(const QVector<PlacedCell>& row)
{
    // Iterates from the highest element index down to produce the left-to-right order. In 99 ÷ 50,
    // element 0 is the 9 at column 0, so the remainder row reads "4@1 9@0".
    QStringList cells;
    for (int i = row.size() - 1; i >= 0; --i)
        if (row[i].shown)
            cells << row[i].text + QLatin1Char('@') + QString::number(row[i].column);
    return cells.join(QLatin1Char(' '));
}

// True once any product cell, remainder cell or division rule is shown. The quotient and the
// operand row are not counted, so a concluded division with its quotient still on screen reads as
// false.
bool anyWorkShown(const Snapshot& shot)
{
    for (const auto& row : shot.productRows)
        for (const PlacedCell& cell : row)
            if (cell.shown)
                return true;
    for (const auto& row : shot.remainderRows)
        for (const PlacedCell& cell : row)
            if (cell.shown)
                return true;
    for (const RuleLine& line : shot.divisionRules)
        if (line.shown)
            return true;
    return false;
}

// Presses until the end; the snapshots of every press, the first at index 0.
QVector<Snapshot> runToEnd(Demonstration& demo)
{
    // Each snapshot is the one returned by press(); the posing itself is not included, so index k
    // is press k + 1.
    QVector<Snapshot> shots;
    // The 100-press cap ends the loop if finished() never turns true; the callers' press counts
    // then fail instead of the test hanging.
    while (!demo.finished() && shots.size() < 100)
        shots << demo.press();
    return shots;
}

} // namespace

// Drives the demonstration engine directly through pose() and press(), with no window. Each case
// compares snapshots taken after a chosen number of presses.
class tst_DemonstratorDivide : public QObject {
    Q_OBJECT
private slots:
    // presses is the total number of presses until finished(). Each division cycle takes four
    // presses (quotient digit, product, subtraction, then bringing down the next digit), plus one
    // press for the first partial dividend and one for the conclusion.
    void conclusions_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("dividend");
        QTest::addColumn<QString>("divisor");
        QTest::addColumn<int>("presses");
        QTest::addColumn<QString>("quotient");
        QTest::addColumn<QString>("conclusion");
        const int integer = int(Operation::IntegerDivision);
        const int modulo = int(Operation::Modulo);
        const int decimal = int(Operation::DecimalDivision);
        const QString head = QStringLiteral("Comme il ne reste plus de chiffres du Dividende ");
        const QString middle = QStringLiteral(" à descendre, alors la division se termine ici avec un Quotient\u00A0=\u00A0");
        const QString decimalHead = QStringLiteral(
            "Vous pouvez continuer de cette façon pour trouver les autres chiffres après la virgule dans le Quotient. "
            "Cependant, on arrête ici à deux chiffres après la virgule. \r\n\r\nDonc:  \r\n");
        // 7452 ÷ 6 runs four cycles (7, 14, 25, 12): press 1 marks 7, presses 2–16 do the cycles,
        // and press 17 concludes.
        QTest::newRow("7452 \\ 6") << integer << "7452" << "6" << 17 << "1242"
                                   << head + "7452" + middle + "1242 et un Reste\u00A0=\u00A00.\r\n\r\n Donc: \r\n7452\u00A0\\\u00A06\u00A0=\u00A01242.";
        QTest::newRow("7452 mod 6") << modulo << "7452" << "6" << 17 << "1242"
                                    << head + "7452" + middle + "1242 et un Reste\u00A0=\u00A00.\r\n\r\n Donc: \r\n7452\u00A0MOD\u00A06\u00A0=\u00A00.";
        // The decimal mode adds two cycles, one per decimal, so 16 + 8 + 1 = 25 presses.
        QTest::newRow("7452 / 6") << decimal << "7452" << "6" << 25 << "1242,00" << decimalHead + "7452\u00A0÷\u00A06\u00A0=\u00A01242,00";
        // 7453 ÷ 6 = 1242.166…, and the quotient keeps the first two decimals without rounding,
        // giving 1242,16.
        QTest::newRow("7453 / 6 cuts the decimals") << decimal << "7453" << "6" << 25 << "1242,16"
                                                    << decimalHead + "7453\u00A0÷\u00A06\u00A0=\u00A01242,16";
        QTest::newRow("7453 mod 6") << modulo << "7453" << "6" << 17 << "1242"
                                    << head + "7453" + middle + "1242 et un Reste\u00A0=\u00A01.\r\n\r\n Donc: \r\n7453\u00A0MOD\u00A06\u00A0=\u00A01.";
        // 1 is smaller than 6, so the first partial dividend is 15. That leaves two cycles (15 → 2
        // remainder 3, then 32 → 5 remainder 2), and 2 × 4 + 1 = 9 presses.
        QTest::newRow("152 \\ 6, two digits first") << integer << "152" << "6" << 9 << "25"
                                                   << head + "152" + middle + "25 et un Reste\u00A0=\u00A02.\r\n\r\n Donc: \r\n152\u00A0\\\u00A06\u00A0=\u00A025.";
        // A quotient digit 0 (from 0 ÷ 6) still takes a full four-press cycle, so 6012 needs as
        // many presses as 7452.
        QTest::newRow("6012 \\ 6, zero quotient digits") << integer << "6012" << "6" << 17 << "1002"
                                                        << head + "6012" + middle
                                                               + "1002 et un Reste\u00A0=\u00A00.\r\n\r\n Donc: \r\n6012\u00A0\\\u00A06\u00A0=\u00A01002.";
        // A single cycle gives 4 + 1 = 5 presses, the fewest possible.
        QTest::newRow("6 \\ 6, one cycle") << integer << "6" << "6" << 5 << "1"
                                          << head + "6" + middle + "1 et un Reste\u00A0=\u00A00.\r\n\r\n Donc: \r\n6\u00A0\\\u00A06\u00A0=\u00A01.";
        QTest::newRow("6 / 6") << decimal << "6" << "6" << 13 << "1,00" << decimalHead + "6\u00A0÷\u00A06\u00A0=\u00A01,00";
        QTest::newRow("999999 / 1, eight cycles") << decimal << "999999" << "1" << 33 << "999999,00"
                                                 << decimalHead + "999999\u00A0÷\u00A01\u00A0=\u00A0999999,00";
        // Here the remainder 49 has two digits; severalDigitsOfRemainder checks how that remainder
        // is laid out.
        QTest::newRow("99 mod 50") << modulo << "99" << "50" << 5 << "1"
                                   << head + "99" + middle + "1 et un Reste\u00A0=\u00A049.\r\n\r\n Donc: \r\n99\u00A0MOD\u00A050\u00A0=\u00A049.";
        // 99 ÷ 50 = 1.98 takes three cycles (one integer, two decimals), so 12 + 1 = 13 presses.
        QTest::newRow("99 / 50") << decimal << "99" << "50" << 13 << "1,98" << decimalHead + "99\u00A0÷\u00A050\u00A0=\u00A01,98";
    }
    void conclusions()
    {
        QFETCH(int, operation);
        QFETCH(QString, dividend);
        QFETCH(QString, divisor);
        QFETCH(int, presses);
        QFETCH(QString, quotient);
        QFETCH(QString, conclusion);
        // the decimal mark of the figure and the texts is "," whatever the locale
        for (const QLocale& locale : {QLocale(QLocale::French, QLocale::France), QLocale::c()}) {
            QLocale::setDefault(locale);
            // A fresh demonstration is posed for each locale, so the second run does not continue
            // the first.
            Demonstration demo = pose(Operation(operation), dividend, divisor);
            const QVector<Snapshot> shots = runToEnd(demo);
            QCOMPARE(shots.size(), presses);
            const Snapshot& last = shots.last();
            QCOMPARE(last.explanation, conclusion);
            QCOMPARE(quotientText(last), quotient);
            QVERIFY(last.finished);
            QVERIFY(last.divisionFinished);
            QVERIFY(last.emptyBoxes);
            QVERIFY(!anyWorkShown(last)); // the work goes, the quotient stays
            // and so do the marks of the steps: the first partial dividend,
            // red until the last press, is back on white
            const int n = dividend.size();
            // top is indexed from the units, so top[n - 1] is the dividend's leftmost digit. That
            // digit is always part of the first partial dividend, and it is still marked on the
            // press just before the conclusion.
            QCOMPARE(shots[shots.size() - 2].top[n - 1].back, kPartialDividendBack);
            for (int k = 0; k < kOperandCells; ++k) {
                QCOMPARE(last.top[k].back, kWhite);
                QCOMPARE(last.top[k].fore, kBlack);
            }
            // The conclusion leaves this proposal state, with the "/" sign for both division modes
            // and no sign for the modulo.
            QCOMPARE(last.proposalKind, 2);
            QCOMPARE(last.proposalSign,
                     Operation(operation) == Operation::Modulo ? QString() : QStringLiteral("/"));
            for (int press = 0; press + 1 < shots.size(); ++press) {
                QVERIFY(!shots[press].finished);
                // The first two presses only mark the partial dividend and write the first
                // quotient digit, so they may show no work yet. Every later press before the end
                // must show some.
                QVERIFY(anyWorkShown(shots[press]) || press == 0 || press == 1);
            }
        }
        // The loop leaves the C locale as the default, so French is put back for the cases that
        // run after this one.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    }

    // The press numbers follow the four-press cycle: for 7452 ÷ 6, press 1 marks 7, presses 2–4
    // give the quotient digit, product and subtraction, and press 5 brings the 4 down.
    void texts_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("dividend");
        QTest::addColumn<QString>("divisor");
        QTest::addColumn<int>("press");
        QTest::addColumn<QString>("explanation");
        const int decimal = int(Operation::DecimalDivision);
        const int integer = int(Operation::IntegerDivision);
        QTest::newRow("first partial dividend")
            << decimal << "7452" << "6" << 1
            << "Vous commencez à diviser le chiffre le plus à gauche du Dividende 7452, à savoir 7. S'il n'est pas "
               "divisible par le Diviseur, vous lui ajoutez le prochain chiffre à sa droite jusqu'à ce que vous "
               "obteniez un nombre divisible par le Diviseur. En effet, la plus petite partie du Dividende 7452 que "
               "l'on peut diviser par le Diviseur 6 est le nombre 7." + kClickNextStep;
        QTest::newRow("first quotient digit")
            << decimal << "7452" << "6" << 2
            << "Vous divisez 7 par le Diviseur 6. Le résultat\u00A0=\u00A01. Vous l'écrivez sur la ligne du Quotient." + kClickNextStep;
        QTest::newRow("first product")
            << decimal << "7452" << "6" << 3
            << "Vous multipliez 1 par le Diviseur 6. Le résultat\u00A0=\u00A06. Vous le mettez sous le Dividende "
               "partiel 7, les unités sous les unités, les dizaines sous les dizaines etc." + kClickNextStep;
        QTest::newRow("first subtraction")
            << decimal << "7452" << "6" << 4
            << "Vous soustrayez 6 de 7. Le résultat\u00A0=\u00A01. Vous l'écrivez sur la ligne du Reste actuel." + kClickNextStep;
        QTest::newRow("a digit brought down")
            << decimal << "7452" << "6" << 5
            << "Vous descendez le chiffre suivant du Dividende 4. Vous le mettez à droite du Reste. Vous divisez alors "
               "14 par le Diviseur 6." + kClickNextStep;
        QTest::newRow("a later quotient digit")
            << decimal << "7452" << "6" << 6
            << "Vous divisez 14 par le Diviseur 6. Le résultat\u00A0=\u00A02. Vous le mettez à droite de 1 sur la "
               "ligne du Quotient." + kClickNextStep;
        QTest::newRow("a later product")
            << decimal << "7452" << "6" << 7
            << "Vous multipliez 2 par le Diviseur 6. Le résultat\u00A0=\u00A012. Vous l'écrivez sous le Reste "
               "précédent, les unités sous les unités, les dizaines sous les dizaines etc." + kClickNextStep;
        // Press 17 is where the dividend's digits run out in decimal mode: a 0 is appended to the
        // remainder 0 and the comma is written, instead of concluding.
        QTest::newRow("the first 0 and the comma")
            << decimal << "7452" << "6" << 17
            << "Vous mettez un 0 à droite du Reste et une virgule à droite du Quotient actuel. Vous divisez alors 0 par "
               "le Diviseur 6." + kClickNextStep;
        QTest::newRow("the first decimal")
            << decimal << "7452" << "6" << 18
            << "Vous divisez 0 par le Diviseur 6. Le résultat\u00A0=\u00A00. Vous l'écrivez à droite de 2 sur la "
               "ligne du Quotient après la virgule." + kClickNextStep;
        // Press 20 is the subtraction of the first decimal cycle. The partial dividend written as
        // two zeros is spoken as the single number 0.
        QTest::newRow("a partial dividend 00 is told as 0")
            << decimal << "7452" << "6" << 20
            << "Vous soustrayez 0 de 0. Le résultat\u00A0=\u00A00. Vous l'écrivez sur la ligne du Reste actuel." + kClickNextStep;
        QTest::newRow("the second 0")
            << decimal << "7452" << "6" << 21
            << "Vous mettez un 0 à droite du Reste. Vous divisez alors 0 par le Diviseur 6." + kClickNextStep;
        // For 7453 the remainder after 1242 is 1. Press 17 makes it 10 (10 ÷ 6 = 1 remainder 4),
        // and press 21 brings down a 0, giving 40, whose digit 6 is written at press 22.
        QTest::newRow("the second decimal")
            << decimal << "7453" << "6" << 22
            << "Vous divisez 40 par le Diviseur 6. Le résultat\u00A0=\u00A06. Vous le mettez à droite de 1 sur la "
               "ligne du Quotient. On arrête à deux chiffres après la virgule." + kClickNextStep;
        // In 6012 ÷ 6 the 0 is brought down at press 5 and subtracted to 0 at press 8. The 1
        // brought down at press 9 therefore forms "01", which is spoken as 1.
        QTest::newRow("01 brought down is told as 1")
            << integer << "6012" << "6" << 9
            << "Vous descendez le chiffre suivant du Dividende 1. Vous le mettez à droite du Reste. Vous divisez alors "
               "1 par le Diviseur 6." + kClickNextStep;
        QTest::newRow("00 brought down is told as 0")
            << integer << "6012" << "6" << 5
            << "Vous descendez le chiffre suivant du Dividende 0. Vous le mettez à droite du Reste. Vous divisez alors "
               "0 par le Diviseur 6." + kClickNextStep;
        // The first-press text names both the leftmost digit 1 and the smallest divisible part,
        // 15.
        QTest::newRow("two digits first")
            << integer << "152" << "6" << 1
            << "Vous commencez à diviser le chiffre le plus à gauche du Dividende 152, à savoir 1. S'il n'est pas "
               "divisible par le Diviseur, vous lui ajoutez le prochain chiffre à sa droite jusqu'à ce que vous "
               "obteniez un nombre divisible par le Diviseur. En effet, la plus petite partie du Dividende 152 que "
               "l'on peut diviser par le Diviseur 6 est le nombre 15." + kClickNextStep;
        QTest::newRow("a quotient digit 0")
            << integer << "6012" << "6" << 8
            << "Vous soustrayez 0 de 0. Le résultat\u00A0=\u00A00. Vous l'écrivez sur la ligne du Reste actuel." + kClickNextStep;
    }
    void texts()
    {
        QFETCH(int, operation);
        QFETCH(QString, dividend);
        QFETCH(QString, divisor);
        QFETCH(int, press);
        QFETCH(QString, explanation);
        Demonstration demo = pose(Operation(operation), dividend, divisor);
        // Only the snapshot of the last press is kept; the earlier ones are overwritten.
        Snapshot shot;
        for (int i = 0; i < press; ++i)
            shot = demo.press();
        QCOMPARE(shot.explanation, explanation);
        // None of these presses is the concluding one, so every explanation must still be
        // mid-demonstration.
        QVERIFY(!shot.finished);
    }

    // The rows of 7452 ÷ 6 after each subtraction: the product right-aligned
    // under the partial dividend, the remainder under it in the row's colour.
    void rowsOfEachCycle_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("remainder");
        QTest::addColumn<QString>("quotient");
        QTest::newRow("row 0") << 0 << "6@3" << "1@3" << "1";
        QTest::newRow("row 1") << 1 << "1@3 2@2" << "2@2" << "12";
        QTest::newRow("row 2") << 2 << "2@2 4@1" << "1@1" << "124";
        QTest::newRow("row 3") << 3 << "1@1 2@0" << "0@0" << "1242";
        QTest::newRow("row 4, past the units") << 4 << "0@-1" << "0@-1" << "1242,0";
        QTest::newRow("row 5") << 5 << "0@-2" << "0@-2" << "1242,00";
    }
    void rowsOfEachCycle()
    {
        QFETCH(int, row);
        QFETCH(QString, product);
        QFETCH(QString, remainder);
        QFETCH(QString, quotient);
        Demonstration demo = pose(Operation::DecimalDivision, QStringLiteral("7452"), QStringLiteral("6"));
        Snapshot shot;
        // Cycle row ends with its subtraction at press 4 + 4 × row: row 0 at press 4, row 3 at
        // press 16, row 5 at press 24. The snapshot therefore holds the row just completed.
        for (int i = 0; i < 4 + 4 * row; ++i)
            shot = demo.press();
        // The product sits right-aligned under its partial dividend. For example, row 1's 12 fills
        // columns 3 and 2 under 14. Columns count from the units at 0 and go negative past the
        // comma.
        QCOMPARE(workRow(shot.productRows[row]), product);
        // the remainder row also holds the digit the next cycle brings down
        QCOMPARE(workRow(shot.remainderRows[row]), remainder);
        QCOMPARE(quotientText(shot), quotient);
        // These six backgrounds, one per row, are the same values that RemainderRowColour gives in
        // broughtDownDigits.
        const Rgb colours[] = {{0, 200, 0}, {0, 0, 200}, {200, 200, 0}, {224, 0, 224}, {0, 200, 200}, {200, 200, 200}};
        for (const PlacedCell& cell : shot.remainderRows[row]) {
            if (!cell.shown)
                continue;
            QCOMPARE(cell.back, colours[row]);
            // Each shown remainder cell must sit exactly where the figure helpers place its column
            // and its row.
            QCOMPARE(cell.place.left, figure::dividendColumnLeft(cell.column));
            QCOMPARE(cell.place.top, figure::remainderRowTop(row));
        }
        for (const PlacedCell& cell : shot.productRows[row])
            if (cell.shown)
                QCOMPARE(cell.place.top, figure::productRowTop(row));
        // The row's division rule is shown by the time of its subtraction, at the y the figure
        // gives for that row.
        QVERIFY(shot.divisionRules[row].shown);
        QCOMPARE(shot.divisionRules[row].y, figure::divisionRuleY(row));
        // the rows below are not written yet
        if (row + 1 < figure::kWorkRows)
            QCOMPARE(workRow(shot.productRows[row + 1]), QString());
    }

    void broughtDownDigits_data()
    {
        QTest::addColumn<int>("press");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("element");
        QTest::addColumn<QString>("digit");
        QTest::addColumn<double>("left");
        // Digits are brought down at presses 5, 9, 13, 17 and 21, the first press of each cycle
        // after the first. Each digit lands in the remainder row of the cycle before it.
        QTest::newRow("4 under the 4 of the dividend") << 5 << 0 << 2 << "4" << 4290.0;
        QTest::newRow("5 beside the remainder 2") << 9 << 1 << 3 << "5" << 4605.0;
        QTest::newRow("2 beside the remainder 1") << 13 << 2 << 4 << "2" << 4920.0;
        QTest::newRow("a 0 one width past the units") << 17 << 3 << 5 << "0" << 4920.0 + 330;
        QTest::newRow("a 0 two widths past the units") << 21 << 4 << 6 << "0" << 4920.0 + 660;
    }
    void broughtDownDigits()
    {
        QFETCH(int, press);
        QFETCH(int, row);
        QFETCH(int, element);
        QFETCH(QString, digit);
        QFETCH(double, left);
        Demonstration demo = pose(Operation::DecimalDivision, QStringLiteral("7452"), QStringLiteral("6"));
        Snapshot shot;
        for (int i = 0; i < press; ++i)
            shot = demo.press();
        const PlacedCell& cell = shot.remainderRows[row][element];
        QVERIFY(cell.shown);
        QCOMPARE(cell.text, digit);
        QCOMPARE(cell.place.left, left);
        // The brought-down digit shares the top of its row's element 0, so it stands on the
        // remainder's own line.
        QCOMPARE(cell.place.top, shot.remainderRows[row][0].place.top);
        // The brought-down digit takes its row's background, the same as the remainder beside it.
        QCOMPARE(cell.back, RemainderRowColour(row));
    }

    // The four presses end the only cycle, with its subtraction 99 − 50 = 49.
    void severalDigitsOfRemainder()
    {
        // 99 ÷ 50: product 50 and remainder 49 on two columns, the rule over the remainder
        Demonstration demo = pose(Operation::IntegerDivision, QStringLiteral("99"), QStringLiteral("50"));
        Snapshot shot;
        for (int i = 0; i < 4; ++i)
            shot = demo.press();
        // Both two-digit numbers fill columns 1 and 0, right-aligned on the units.
        QCOMPARE(workRow(shot.productRows[0]), QStringLiteral("5@1 0@0"));
        QCOMPARE(workRow(shot.remainderRows[0]), QStringLiteral("4@1 9@0"));
        QCOMPARE(shot.remainderRows[0][1].back, (Rgb{0, 200, 0}));
        const RuleLine rule = shot.divisionRules[0];
        // The rule's ends and height are compared with fixed figure coordinates. Its length is two
        // cell widths, one per remainder digit.
        QCOMPARE(rule.x1, 4605.0);
        QCOMPARE(rule.x2, 4605.0 + 2 * 330);
        QCOMPARE(rule.y, 720.0 + 435 + 1.1 * 330);
        QCOMPARE(shot.productRows[0][0].place, (figure::Rect{4920, 1155, 330, 330}));
        QCOMPARE(shot.remainderRows[0][0].place, (figure::Rect{4920, 1155 + 396, 330, 390}));
    }

    // For 152 the first press marks top[2] and top[1], the 1 and the 5, which form the first
    // partial dividend 15. The units digit top[0] stays white.
    void firstPartialDividendIsMarked()
    {
        Demonstration demo = pose(Operation::IntegerDivision, QStringLiteral("152"), QStringLiteral("6"));
        Snapshot shot = demo.press();
        QCOMPARE(shot.top[2].back, kPartialDividendBack);
        QCOMPARE(shot.top[1].back, kPartialDividendBack);
        QCOMPARE(shot.top[0].back, kWhite);
        QVERIFY(!anyWorkShown(shot));
        // The second press writes 15 ÷ 6 = 2. Unlike the operand and work rows, the quotient is
        // indexed from its left.
        shot = demo.press();
        QCOMPARE(quotientText(shot), QStringLiteral("2"));
        QCOMPARE(shot.quotient[0].text, QStringLiteral("2")); // always the leftmost cell first
    }

    void quotientCommaHasACellOfItsOwn()
    {
        Demonstration demo = pose(Operation::DecimalDivision, QStringLiteral("7452"), QStringLiteral("6"));
        Snapshot shot;
        for (int i = 0; i < 18; ++i)
            shot = demo.press();
        // After press 18, quotient[0..3] hold 1242, [4] holds the comma, and [5] holds the first
        // decimal. The second decimal, in [6], is written only at press 22.
        QCOMPARE(shot.quotient[4].text, QStringLiteral(","));
        QCOMPARE(shot.quotient[5].text, QStringLiteral("0"));
        QVERIFY(shot.quotient[6].text.isEmpty());
    }

    void eightCyclesUseEveryRow()
    {
        // 999999 ÷ 1 runs six integer cycles plus two decimal cycles, one for each of the figure's
        // work rows.
        Demonstration demo = pose(Operation::DecimalDivision, QStringLiteral("999999"), QStringLiteral("1"));
        const QVector<Snapshot> shots = runToEnd(demo);
        const Snapshot& beforeEnd = shots[shots.size() - 2];
        for (int row = 0; row < figure::kWorkRows; ++row)
            QVERIFY(!workRow(beforeEnd.remainderRows[row]).isEmpty());
        // The eighth row holds the second decimal's 0 in column -2.
        QCOMPARE(workRow(beforeEnd.remainderRows[7]), QStringLiteral("0@-2"));
        // The quotient 999999,00 fills cells 0–5 with digits, 6 with the comma and 7–8 with
        // decimals.
        QCOMPARE(shots.last().quotient[8].text, QStringLiteral("0"));
    }

    void everyPosingStartsAnew_data()
    {
        QTest::addColumn<int>("presses");
        // Press 14 falls inside the fourth cycle (presses 13–16); press 25 is the conclusion of
        // 7452 ÷ 6.
        QTest::newRow("interrupted at its fourth cycle") << 14;
        QTest::newRow("concluded, its quotient still shown") << 25;
    }
    void everyPosingStartsAnew()
    {
        // a division posed again: the new one takes its first partial
        // dividend and shows no old work, quotient or marks
        QFETCH(int, presses);
        Demonstration first = pose(Operation::DecimalDivision, QStringLiteral("7452"), QStringLiteral("6"));
        for (int i = 0; i < presses; ++i)
            first.press();
        QCOMPARE(first.finished(), presses == 25);
        Demonstration again = pose(Operation::DecimalDivision, QStringLiteral("7452"), QStringLiteral("6"));
        // posed() is the snapshot taken before any press. It must carry nothing over from the
        // first demonstration.
        QVERIFY(!anyWorkShown(again.posed()));
        QCOMPARE(quotientText(again.posed()), QString());
        QVERIFY(!again.posed().divisionFinished);
        for (const Cell& cell : again.posed().top)
            QCOMPARE(cell.back, kWhite);
        // The first press of the new demonstration must start over with the first partial dividend
        // and an empty quotient.
        const Snapshot shot = again.press();
        QVERIFY(shot.explanation.startsWith(QStringLiteral("Vous commencez à diviser")));
        QCOMPARE(quotientText(shot), QString());
    }
};

CALVORIN_LOGIC_TEST_MAIN(tst_DemonstratorDivide)
#include "tst_demonstrator_divide.moc"
