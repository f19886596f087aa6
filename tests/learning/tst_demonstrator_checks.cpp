// What a press of "Commencer" makes of the two operand boxes: the refusal, its
// message, icon and title, the corrections and new start, and the operand rows
// it leaves laid out.
#include "support/logic_harness.h"
#include "learning/logic/demonstrator_check.h"
#include "learning/logic/demonstrator_engine.h"
#include "learning/logic/demonstrator_proposal.h"

#include <QRandomGenerator>
#include <QSet>

using namespace calvorin::demonstrator;

namespace {

// A row read from its leftmost used cell to the units column; "." for an
// empty cell inside the row.
QString rowText(const QStringList& row)
{
    QString text;
    for (int k = row.size() - 1; k >= 0; --k)
        text += row[k].isEmpty() ? QStringLiteral(".") : row[k];
    while (text.startsWith(QLatin1Char('.')))
        text.remove(0, 1);
    return text;
}

// Titles the table expects on refusals and answers: kApprendre for some checks and the empty
// kProgram for the others, as each row's title column shows.
const QString kApprendre = QStringLiteral("Apprendre");
const QString kProgram; // no title of its own: the program's title shows

// check() uses these values as indices into its kinds[] array (Refused 0, Answered 1, Accepted 2),
// so both must keep the same order.
enum Outcome { Refused, Answered, Accepted };

} // namespace

// Qt Test runs each private slot as a test function. A slot named X_data supplies rows that QFETCH
// reads in X, and X runs once for each row.
class tst_DemonstratorChecks : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls initTestCase once, before the first test function runs.
    void initTestCase() { calvorin::test::freshLogic(); }

    // Each row gives an operation and the two box texts, then the expected kind, message,
    // exclamation icon, title, corrections for each box, new-start flag and the two laid rows as
    // rowText writes them.
    void check_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("exclamation");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("firstCorrection");  // "-" for none
        QTest::addColumn<QString>("secondCorrection"); // "-" for none
        QTest::addColumn<bool>("startAgain");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("bottom");

        // Operations go in as ints because the column is typed int; check() casts them back with
        // Operation(operation).
        const int add = int(Operation::Addition);
        const int sub = int(Operation::Subtraction);
        const int mul = int(Operation::Multiplication);
        const int ddiv = int(Operation::DecimalDivision);
        const int idiv = int(Operation::IntegerDivision);
        const int mod = int(Operation::Modulo);
        const int pow = int(Operation::Power);
        const int cat = int(Operation::Concatenation);
        const int none = int(Operation::None);
        // Fills the correction columns when no correction is expected, matching the value_or("-")
        // in check().
        const QString no = QStringLiteral("-");

        // Messages are compared character for character; "\r" marks the line breaks they carry
        // inside the result.
        const QString c1 = QStringLiteral("Entrez d'abord les deux nombres ou les deux chaînes de caractères selon "
                                          "l'opération que vous voulez effectuer!");
        const QString c2 = QStringLiteral("Le premier nombre et le deuxième nombre doivent être des nombres.");
        const QString c3 = QStringLiteral("Entrez des nombres et non des caractères;\rle premier caractère entré ne "
                                          "doit pas être une virgule et les deux nombres doivent être positifs.");
        const QString c4 = QStringLiteral("Entrez des nombres et non des caractères;\rle dernier caractère entré "
                                          "ainsi que le premier caractère doivent être des chiffres.");
        const QString c5 = QStringLiteral("Le premier nombre et le deuxième nombre ne doivent pas dépasser 6 chiffres "
                                          "chacun s'ils sont sans virgule et 5 chiffres sinon.");
        const QString c6 = QStringLiteral("Entrez seulement des nombres contenant au plus 2 chiffres après la "
                                          "virgule et au plus 4 chiffres avant la virgule.");
        const QString c7 = QStringLiteral("Choisissez d'abord une opération avant de cliquer sur la commande "
                                          "'Commencer'.");
        const QString m1 = QStringLiteral("Les deux nombres à multiplier ne doivent pas contenir de virgules.\r"
                                          "Ce cas est traité séparément.\rOuvrez la fenêtre intitulée Règles plus! "
                                          "pour des explications supplémentaires.");
        const QString m2 = QStringLiteral("Choisissez deux nombres plus petits! L'un des nombres doit avoir 3 "
                                          "chiffres ou moins et l'autre 4 chiffres ou moins.");
        const QString d1 = QStringLiteral("On ne peut pas diviser par 0.");
        const QString d2 = QStringLiteral("Les deux nombres à diviser ne doivent pas contenir de virgules.\r"
                                          "Ce cas est traité séparément.\rOuvrez la fenêtre intitulée Règles plus! "
                                          "pour des explications supplémentaires.");
        const QString d3 = QStringLiteral("Entrez un Dividende plus grand que le Diviseur.\rLe cas où le Dividende "
                                          "est plus petit que le Diviseur est traité séparément.\rOuvrez la fenêtre "
                                          "intitulée Règles plus! pour des explications supplémentaires.");
        const QString p1 = QStringLiteral("Les deux nombres ne doivent pas contenir de virgules.\rVous pouvez "
                                          "utiliser la Calculatrice pour effectuer un tel calcul.");
        const QString p2 = QStringLiteral("Le premier nombre ne doit pas dépasser 99 et le deuxième nombre ne doit "
                                          "pas dépasser le chiffre 6.");
        const QString k1 = QStringLiteral("La longueur de chacune des chaînes de caractères ne doit pas dépasser 10 "
                                          "caractères.");

        // Check 1: an empty box, whatever the operation.
        QTest::newRow("both empty") << add << "" << "" << int(Refused) << c1 << false << kProgram << no << no << false << "" << "";
        // The empty-box refusal fires even with no operation chosen, so it comes before the
        // missing-operation refusal c7.
        QTest::newRow("second empty, no operation") << none << "12" << "" << int(Refused) << c1 << false << kProgram << no << no << false << "" << "";
        // Concatenation goes through the empty check too, though it skips the number checks
        // further down.
        QTest::newRow("concatenation, first empty") << cat << "" << "ab" << int(Refused) << c1 << false << kProgram << no << no << false << "" << "";
        // Checks 2 to 5, before anything is laid.
        QTest::newRow("letters, no operation") << none << "ab" << "3" << int(Refused) << c2 << false << kApprendre << no << no << false << "" << "";
        // A period is refused as not a number (c2): the comma is the only decimal mark
        // CheckOperands takes.
        QTest::newRow("period as decimal mark") << add << "1.5" << "2" << int(Refused) << c2 << false << kApprendre << no << no << false << "" << "";
        // A leading minus and a leading comma share c3; a leading plus and a trailing comma share
        // c4.
        QTest::newRow("leading minus") << sub << "-5" << "3" << int(Refused) << c3 << false << kApprendre << no << no << false << "" << "";
        QTest::newRow("leading comma") << add << "5" << ",5" << int(Refused) << c3 << false << kApprendre << no << no << false << "" << "";
        QTest::newRow("leading plus") << add << "+5" << "3" << int(Refused) << c4 << false << kApprendre << no << no << false << "" << "";
        QTest::newRow("ending with a comma") << add << "5" << "5," << int(Refused) << c4 << false << kApprendre << no << no << false << "" << "";
        // Seven plain digits pass the six allowed without a comma, and "12345,6" passes the five
        // allowed with one (c5). Both refusals carry the program's title.
        QTest::newRow("seven digits") << add << "1234567" << "1" << int(Refused) << c5 << false << kProgram << no << no << false << "" << "";
        QTest::newRow("five digits and a decimal") << add << "12345,6" << "1" << int(Refused) << c5 << false << kProgram << no << no << false << "" << "";
        // Check 6 leaves the operands right-aligned, not yet on their commas.
        QTest::newRow("three decimals") << add << "1,234" << "1" << int(Refused) << c6 << false << kProgram << no << no << false << "1,234" << "1";
        // "12345" is accepted beside "15" (row "five digits beside an integer"), but beside "1,5"
        // it is refused. So the four-digit limit before the comma holds only once either operand
        // has a comma.
        QTest::newRow("five digits beside a comma") << add << "12345" << "1,5" << int(Refused) << c6 << false << kProgram << no << no << false << "12345" << "1,5";
        // Accepted numbers, aligned on their commas.
        QTest::newRow("six digits") << add << "123456" << "1" << int(Accepted) << "" << false << "" << no << no << false << "123456" << "1";
        QTest::newRow("five digits beside an integer") << add << "12345" << "15" << int(Accepted) << "" << false << "" << no << no << false << "12345" << "15";
        // An integer beside a decimal gets ",0", so both rows reach the same comma column: "1" is
        // laid as "1,0".
        QTest::newRow("four digits and a decimal") << add << "1234,5" << "1" << int(Accepted) << "" << false << "" << no << no << false << "1234,5" << "1,0";
        // Between two decimals with unequal decimal counts, the shorter one keeps an empty cell,
        // not a zero: "12,5" is laid as "12,5." under "3,25".
        QTest::newRow("case B") << add << "12,5" << "3,25" << int(Accepted) << "" << false << "" << no << no << false << "12,5." << "3,25";
        QTest::newRow("case C") << sub << "3,25" << "12,5" << int(Accepted) << "" << false << "" << no << no << false << "3,25" << "12,5.";
        // An integer beside two decimals is padded with two zeros: "7" is laid as "7,00".
        QTest::newRow("case D") << add << "7" << "2,45" << int(Accepted) << "" << false << "" << no << no << false << "7,00" << "2,45";
        QTest::newRow("case A") << add << "1,5" << "2,5" << int(Accepted) << "" << false << "" << no << no << false << "1,5" << "2,5";
        // Subtraction with the smaller number first is still accepted, and the rows are laid as
        // typed.
        QTest::newRow("reversed subtraction") << sub << "8" << "25" << int(Accepted) << "" << false << "" << no << no << false << "8" << "25";
        // Check 7 comes after the laying out and the alignment.
        QTest::newRow("no operation, two numbers") << none << "1,5" << "12" << int(Refused) << c7 << true << kApprendre << no << no << false << "1,5" << "12,0";
        // Multiplication.
        QTest::newRow("4 by 3 digits") << mul << "1234" << "567" << int(Accepted) << "" << false << "" << no << no << false << "1234" << "567";
        // A comma refuses the multiplication only after the layout, so "2" is still laid as "2,0".
        QTest::newRow("comma in a factor") << mul << "1,5" << "2" << int(Refused) << m1 << true << kApprendre << no << no << false << "1,5" << "2,0";
        // With two four-digit factors, the second gets the correction "567" (5678 without its last
        // digit) and startAgain is set.
        QTest::newRow("two 4-digit factors") << mul << "1234" << "5678" << int(Refused) << m2 << false << kProgram << no << "567" << true << "1234" << "5678";
        // With five digits by two, the first gets "1234" (its last digit dropped) and a new start.
        QTest::newRow("5 by 2 digits") << mul << "12345" << "12" << int(Refused) << m2 << false << kProgram << "1234" << no << true << "12345" << "12";
        // When both factors are too long, the table expects message m2 only, with no correction
        // and no new start.
        QTest::newRow("both factors too long ends") << mul << "54321" << "9876" << int(Refused) << m2 << false << kProgram << no << no << false << "54321" << "9876";
        // Divisions.
        QTest::newRow("division by 0") << ddiv << "12" << "0" << int(Refused) << d1 << true << kApprendre << no << "2" << false << "12" << "0";
        // Modulo by "0,0" still gets d1, not the comma message d2, so the zero divisor is reported
        // before the comma. The rows are laid on their commas.
        QTest::newRow("division by 0,0") << mod << "12" << "0,0" << int(Refused) << d1 << true << kApprendre << no << "2" << false << "12,0" << "0,0";
        QTest::newRow("comma in the dividend") << idiv << "1,5" << "1" << int(Refused) << d2 << true << kApprendre << no << no << false << "1,5" << "1,0";
        // When the divisor is above the dividend, the first box gets "13" (one above the divisor
        // 12) and a new start.
        QTest::newRow("divisor above dividend") << idiv << "5" << "12" << int(Refused) << d3 << false << kApprendre << "13" << no << true << "5" << "12";
        // A dividend equal to the divisor is accepted.
        QTest::newRow("dividend equals divisor") << mod << "12" << "12" << int(Accepted) << "" << false << "" << no << no << false << "12" << "12";
        QTest::newRow("divisor 999999") << ddiv << "999999" << "1" << int(Accepted) << "" << false << "" << no << no << false << "999999" << "1";
        // Powers.
        QTest::newRow("exponent 1") << pow << "5" << "1" << int(Answered)
            << QStringLiteral("Tout nombre élevé à la puissance 1 est égal à lui-même. Donc: 5\u00A0^\u00A01\u00A0=\u00A05.") << false << kApprendre << no << no << false << "5" << "1";
        // 0 to the power 0 is answered as 1 by the exponent-0 rule, before the zero-base rule of
        // the next row.
        QTest::newRow("0 to the 0") << pow << "0" << "0" << int(Answered)
            << QStringLiteral("Tout nombre élevé à la puissance 0 est toujours égal à 1. Donc: 0\u00A0^\u00A00\u00A0=\u00A01.") << false << kApprendre << no << no << false << "0" << "0";
        QTest::newRow("0 to the 3") << pow << "0" << "3" << int(Answered)
            << QStringLiteral("Le zéro (0) élevé à n'importe quelle puissance différente de 0, est toujours égal à 0. "
                              "Donc: 0\u00A0^\u00A03\u00A0=\u00A00.")
            << false << kApprendre << no << no << false << "0" << "3";
        // A comma in the base refuses the power with p1, after the layout ("2" laid as "2,0").
        QTest::newRow("comma in the base") << pow << "2,5" << "2" << int(Refused) << p1 << true << kApprendre << no << no << false << "2,5" << "2,0";
        // Base 100 gets the first correction 99, and exponent 9 gets the second correction 6; both
        // ask for a new start.
        QTest::newRow("base 100") << pow << "100" << "2" << int(Refused) << p2 << true << kApprendre << "99" << no << true << "100" << "2";
        QTest::newRow("exponent 9") << pow << "12" << "9" << int(Refused) << p2 << true << kApprendre << no << "6" << true << "12" << "9";
        // Values within the limits but written with a leading zero, "099" and "06", are refused
        // with p2 and no correction.
        QTest::newRow("base 099 ends") << pow << "099" << "3" << int(Refused) << p2 << true << kApprendre << no << no << false << "099" << "3";
        QTest::newRow("exponent 06 ends") << pow << "5" << "06" << int(Refused) << p2 << true << kApprendre << no << no << false << "5" << "06";
        // 99 to the power 6 is the largest pair this table accepts.
        QTest::newRow("99 to the 6") << pow << "99" << "6" << int(Accepted) << "" << false << "" << no << no << false << "99" << "6";
        // Concatenation skips the number checks.
        QTest::newRow("blanks and letters") << cat << "a b!" << "xyz" << int(Accepted) << "" << false << "" << no << no << false << "" << "";
        // Eleven characters, the blank included, pass the ten allowed (k1), with the exclamation
        // icon.
        QTest::newRow("eleven characters") << cat << "hello world" << "x" << int(Refused) << k1 << true << kApprendre << no << no << false << "" << "";
    }
    // Compares every field of CheckOperands' result with the row; outcome selects the expected
    // kind from kinds[].
    void check()
    {
        QFETCH(int, operation);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        QFETCH(bool, exclamation);
        QFETCH(QString, title);
        QFETCH(QString, firstCorrection);
        QFETCH(QString, secondCorrection);
        QFETCH(bool, startAgain);
        QFETCH(QString, top);
        QFETCH(QString, bottom);

        const CheckOutcome result = CheckOperands(Operation(operation), first, second);
        const CheckOutcome::Kind kinds[] = {CheckOutcome::Kind::Refused, CheckOutcome::Kind::Answered,
                                            CheckOutcome::Kind::Accepted};
        QCOMPARE(int(result.kind), int(kinds[outcome]));
        QCOMPARE(result.message, message);
        // Accepted rows carry an empty message and no title, so the icon and title are compared
        // only for refusals and answers.
        if (outcome != Accepted) {
            QCOMPARE(result.icon == Icon::Exclamation, exclamation);
            QCOMPARE(result.title, title);
        }
        // An absent correction reads as "-", so it can be compared with the string column.
        QCOMPARE(result.firstCorrection.value_or(QStringLiteral("-")), firstCorrection);
        QCOMPARE(result.secondCorrection.value_or(QStringLiteral("-")), secondCorrection);
        QCOMPARE(result.startAgain, startAgain);
        // Rows are compared through rowText, so an empty cell inside a row shows as ".".
        QCOMPARE(rowText(result.laid.top), top);
        QCOMPARE(rowText(result.laid.bottom), bottom);
    }

    // The second box is valid in all three cases, so only the first text differs. Empty: step
    // disabled and focus on the first box. Letters: focus on the first box, step still enabled.
    // Leading comma: focus left where it was.
    void emptyBoxDisablesTheStepAndFocusesTheFirstBox()
    {
        const CheckOutcome empty = CheckOperands(Operation::Addition, QString(), QStringLiteral("3"));
        QVERIFY(empty.disableStep);
        QCOMPARE(int(empty.focus), int(Focus::FirstOperand));
        const CheckOutcome letters = CheckOperands(Operation::Addition, QStringLiteral("x"), QStringLiteral("3"));
        QVERIFY(!letters.disableStep);
        QCOMPARE(int(letters.focus), int(Focus::FirstOperand));
        const CheckOutcome comma = CheckOperands(Operation::Addition, QStringLiteral(",5"), QStringLiteral("3"));
        QCOMPARE(int(comma.focus), int(Focus::Unchanged));
    }

    // Expected counts are the number of cells in each laid row, comma included. In case B, "12,5"
    // is laid over five cells ("12,5.") and "3,25" over four. The comma columns are the decimal
    // counts, 1 and 2, and maxCommaColumn is the larger of them.
    void countsAndCommas_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("digit1Count");
        QTest::addColumn<int>("digit2Count");
        QTest::addColumn<int>("commaColumn1");
        QTest::addColumn<int>("commaColumn2");
        QTest::addColumn<int>("maxCommaColumn");
        QTest::newRow("case B") << "12,5" << "3,25" << 5 << 4 << 1 << 2 << 2;
        QTest::newRow("case C") << "3,25" << "12,5" << 4 << 5 << 2 << 1 << 2;
        QTest::newRow("case D") << "7" << "2,45" << 4 << 4 << 0 << 2 << 2;
        // "98" beside "1234,5" is laid as "98,0", giving 4 cells and comma column 0 for its own
        // text.
        QTest::newRow("case E") << "1234,5" << "98" << 6 << 4 << 1 << 0 << 1;
        QTest::newRow("case A") << "1,5" << "2,5" << 3 << 3 << 1 << 1 << 1;
        // Without any comma, both comma columns and their maximum are 0.
        QTest::newRow("case F") << "347" << "26" << 3 << 2 << 0 << 0 << 0;
    }
    void countsAndCommas()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, digit1Count);
        QFETCH(int, digit2Count);
        QFETCH(int, commaColumn1);
        QFETCH(int, commaColumn2);
        QFETCH(int, maxCommaColumn);
        // Always addition, so the rows vary only the layout. The raw texts must come back
        // unchanged in firstText and secondText.
        const CheckOutcome result = CheckOperands(Operation::Addition, first, second);
        QCOMPARE(int(result.kind), int(CheckOutcome::Kind::Accepted));
        const LaidOperands& laid = result.laid;
        QCOMPARE(laid.firstText, first);
        QCOMPARE(laid.secondText, second);
        QCOMPARE(laid.digit1Count, digit1Count);
        QCOMPARE(laid.digit2Count, digit2Count);
        QCOMPARE(laid.commaColumn1, commaColumn1);
        QCOMPARE(laid.commaColumn2, commaColumn2);
        // The hasComma flags are expected to agree with a nonzero comma column.
        QCOMPARE(laid.hasComma1, commaColumn1 > 0);
        QCOMPARE(laid.hasComma2, commaColumn2 > 0);
        QCOMPARE(laid.maxCommaColumn, maxCommaColumn);
        QVERIFY(laid.aligned);
    }

    // For concatenation the counts are character counts with blanks: " a b " counts 5, and
    // firstText is left empty.
    void concatenationCountsTheBlanks()
    {
        const CheckOutcome result =
            CheckOperands(Operation::Concatenation, QStringLiteral(" a b "), QStringLiteral("0123456789"));
        QCOMPARE(int(result.kind), int(CheckOutcome::Kind::Accepted));
        QCOMPARE(result.laid.digit1Count, 5);
        QCOMPARE(result.laid.digit2Count, 10);
        QCOMPARE(result.laid.firstText, QString());
    }

    // RepeatText gives nothing for zero and negative counts, and CountNonBlank skips blanks.
    // HasDecimalMark accepts a period as well as a comma, though CheckOperands refuses the period.
    void smallProcedures()
    {
        QCOMPARE(RepeatText(QStringLiteral("5x"), 3), QStringLiteral("5x5x5x"));
        QCOMPARE(RepeatText(QStringLiteral("5x"), 0), QString());
        QCOMPARE(RepeatText(QStringLiteral("5x"), -2), QString());
        QCOMPARE(CountNonBlank(QStringLiteral(" 1 2 ")), 2);
        QCOMPARE(CountNonBlank(QString()), 0);
        QVERIFY(HasDecimalMark(QStringLiteral("1.5")));
        QVERIFY(HasDecimalMark(QStringLiteral("1,5")));
        QVERIFY(!HasDecimalMark(QStringLiteral("15")));
        QVERIFY(!HasDecimalMark(QString()));
    }

    // What the generator drew, made posable for the operation chosen.
    void proposalIsPosable_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("drawnFirst");
        QTest::addColumn<QString>("drawnSecond");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        const int add = int(Operation::Addition), sub = int(Operation::Subtraction);
        const int mul = int(Operation::Multiplication), div = int(Operation::DecimalDivision);
        const int idiv = int(Operation::IntegerDivision), mod = int(Operation::Modulo);
        const int pow = int(Operation::Power), cat = int(Operation::Concatenation);
        // Seven digits are cut to their leading six: 2447552 becomes 244755 and 1575925 becomes
        // 157592.
        QTest::newRow("addition of seven digits keeps six") << add << "2447552" << "1575925" << "244755" << "157592";
        QTest::newRow("addition within its limits stays") << add << "61206" << "3" << "61206" << "3";
        // 1000000 cut to 100000 is now smaller than 999999, and the expected pair puts 999999
        // first.
        QTest::newRow("subtraction drawn larger first stays so") << sub << "1000000" << "999999" << "999999"
                                                                 << "100000";
        // When the smaller number is drawn first, the order is kept and only the second is cut to
        // six digits.
        QTest::newRow("subtraction drawn smaller first stays so") << sub << "12" << "3456789" << "12" << "345678";
        // Multiplication cuts the first number to four digits and the second to three.
        QTest::newRow("multiplication: four digits by three") << mul << "2447552" << "1575925" << "2447" << "157";
        // When the first number is short, the second may keep four digits, since one factor may
        // have four.
        QTest::newRow("multiplication: the longer second keeps four") << mul << "12" << "8788" << "12" << "8788";
        // With two four-digit factors, the second drops its last digit.
        QTest::newRow("multiplication of two four-digit numbers") << mul << "1665" << "8788" << "1665" << "878";
        QTest::newRow("multiplication of two digits stays") << mul << "7" << "5" << "7" << "5";
        // Division swaps the pair so the larger number is the dividend.
        QTest::newRow("division: the larger is the dividend") << div << "1665" << "8788" << "8788" << "1665";
        // A drawn divisor of 0 becomes 1.
        QTest::newRow("integer division: no divisor of 0") << idiv << "512" << "0" << "512" << "1";
        QTest::newRow("integer division of seven digits") << idiv << "2447552" << "1575925" << "244755" << "157592";
        // Modulo turns 0 and 0 into 1 and 1, and 0 and 7 into 7 and 1.
        QTest::newRow("modulo: 0 by 0") << mod << "0" << "0" << "1" << "1";
        QTest::newRow("modulo: 0 by 7") << mod << "0" << "7" << "7" << "1";
        QTest::newRow("power after a power's proposal") << pow << "1665" << "8788" << "16" << "5";
        // Exponent 1 would only be Answered, which this test does not take, so it becomes 3. Base
        // 0 with exponent 0 becomes 10 and 2.
        QTest::newRow("power: exponent 1 would only be answered") << pow << "5" << "1" << "5" << "3";
        QTest::newRow("power: base 0 and exponent 0") << pow << "0" << "0" << "10" << "2";
        // Exponent 9 is brought down to 6, the largest one accepted.
        QTest::newRow("power: exponent 9") << pow << "99" << "9" << "99" << "6";
        QTest::newRow("power within its limits stays") << pow << "7" << "4" << "7" << "4";
        // Concatenation cuts each text to ten characters; "x y" keeps its blank.
        QTest::newRow("concatenation: ten characters each") << cat << "abcdefghijkl" << "x y" << "abcdefghij"
                                                            << "x y";
    }
    // Checks the exact pair, then requires CheckOperands to accept it outright, not merely answer
    // it. On failure the refusal message is printed.
    void proposalIsPosable()
    {
        QFETCH(int, operation);
        QFETCH(QString, drawnFirst);
        QFETCH(QString, drawnSecond);
        QFETCH(QString, first);
        QFETCH(QString, second);
        const ProposedOperands proposed = PosableProposal(Operation(operation), drawnFirst, drawnSecond);
        QCOMPARE(proposed.first, first);
        QCOMPARE(proposed.second, second);
        const CheckOutcome outcome = CheckOperands(Operation(operation), proposed.first, proposed.second);
        QVERIFY2(outcome.kind == CheckOutcome::Kind::Accepted, qPrintable(outcome.message));
    }

    // What "Commencer" would take in one box, whatever fits the other.
    void operandFits_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fits");
        const int add = int(Operation::Addition), sub = int(Operation::Subtraction);
        const int mul = int(Operation::Multiplication), div = int(Operation::DecimalDivision);
        const int idiv = int(Operation::IntegerDivision), mod = int(Operation::Modulo);
        const int pow = int(Operation::Power), cat = int(Operation::Concatenation);
        // Box 1 is the first operand and box 2 the second; an empty text never fits.
        QTest::newRow("an empty box is filled") << add << 1 << "" << false;
        QTest::newRow("addition: six digits") << add << 1 << "503267" << true;
        QTest::newRow("addition: seven digits") << add << 2 << "5032671" << false;
        QTest::newRow("addition: two decimals") << add << 2 << "35,06" << true;
        QTest::newRow("addition: three decimals") << add << 1 << "3,506" << false;
        QTest::newRow("addition: five digits before the comma") << add << 1 << "12345,6" << false;
        QTest::newRow("addition: a period for a comma") << add << 1 << "1.5" << false;
        // A trailing comma or a period fails, as in the CheckOperands refusals c4 and c2.
        QTest::newRow("addition: a final comma") << add << 2 << "15," << false;
        QTest::newRow("addition: letters") << add << 1 << "ab" << false;
        QTest::newRow("subtraction: 503") << sub << 1 << "503" << true;
        QTest::newRow("subtraction: a minus sign") << sub << 2 << "-5" << false;
        QTest::newRow("multiplication: four digits") << mul << 1 << "9999" << true;
        QTest::newRow("multiplication: five digits") << mul << 2 << "12345" << false;
        QTest::newRow("multiplication: a decimal") << mul << 1 << "2,5" << false;
        QTest::newRow("division: a dividend of six digits") << div << 1 << "999999" << true;
        // Division refuses a dividend of 0 and a divisor of only zeros ("000"), though six-digit
        // values fit either box.
        QTest::newRow("division: a dividend of 0") << div << 1 << "0" << false;
        QTest::newRow("division: a divisor of 0") << idiv << 2 << "000" << false;
        QTest::newRow("division: a divisor of six digits") << idiv << 2 << "999999" << true;
        QTest::newRow("modulo: seven digits") << mod << 1 << "1234567" << false;
        QTest::newRow("power: a base of two digits") << pow << 1 << "99" << true;
        QTest::newRow("power: a base of three digits") << pow << 1 << "503" << false;
        // Power lets a base of 0 and an exponent of 1 fit, since CheckOperands answers those cases
        // rather than refusing them.
        QTest::newRow("power: a base of 0 is answered") << pow << 1 << "0" << true;
        QTest::newRow("power: an exponent of 6") << pow << 2 << "6" << true;
        QTest::newRow("power: an exponent of 7") << pow << 2 << "7" << false;
        QTest::newRow("power: an exponent of 1 is answered") << pow << 2 << "1" << true;
        // "10" fails as an exponent although its value is a small number, because it has two
        // characters.
        QTest::newRow("power: an exponent of two digits") << pow << 2 << "10" << false;
        // Blanks count toward the ten characters allowed.
        QTest::newRow("concatenation: ten characters") << cat << 1 << "503 267 ab" << true;
        QTest::newRow("concatenation: eleven characters") << cat << 2 << "503 267 abc" << false;
    }
    void operandFits()
    {
        QFETCH(int, operation);
        QFETCH(int, box);
        QFETCH(QString, text);
        QFETCH(bool, fits);
        QCOMPARE(OperandFits(Operation(operation), box, text), fits);
    }

    // The proposal beside the operand the pupil keeps: posable with it as they stand.
    void proposalBesideAKeptOperand_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("keptFirst"); // empty: the first box takes the draw
        QTest::addColumn<QString>("keptSecond");
        QTest::addColumn<QString>("drawnFirst");
        QTest::addColumn<QString>("drawnSecond");
        // largerFirst asks that the first operand not be less than the second; the random test
        // checks this for subtraction with LessThan.
        QTest::addColumn<bool>("largerFirst");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        const int add = int(Operation::Addition), sub = int(Operation::Subtraction);
        const int mul = int(Operation::Multiplication), div = int(Operation::DecimalDivision);
        const int mod = int(Operation::Modulo), pow = int(Operation::Power);
        const int cat = int(Operation::Concatenation);
        // Beside a kept 503, the draw is only cut to six digits: 1575925 becomes 157592.
        QTest::newRow("addition beside 503") << add << "503" << "" << "2447552" << "1575925" << false << "503"
                                             << "157592";
        // Beside a kept decimal "7,4", the drawn first is cut to four digits, 2447, the most
        // allowed before a comma.
        QTest::newRow("addition beside a decimal: four digits")
            << add << "" << "7,4" << "2447552" << "1575925" << false << "2447" << "7,4";
        QTest::newRow("subtraction beside 503, any order") << sub << "503" << "" << "12" << "3456789" << false
                                                           << "503" << "345678";
        // With largerFirst, the drawn second is reduced modulo the kept first plus one: 345678 %
        // 504 = 438, which is at most 503.
        QTest::newRow("subtraction beside 503, positive only")
            << sub << "503" << "" << "12" << "3456789" << true << "503" << QString::number(345678 % 504);
        // With the second kept, the drawn first is raised to at least 503: 503 + 12 % 999497 =
        // 515.
        QTest::newRow("subtraction beside a second 503, positive only")
            << sub << "" << "503" << "12" << "34" << true << QString::number(503 + 12 % (999999 - 503 + 1)) << "503";
        // Beside a kept second of "2,5", the drawn first becomes 3 + 1 % 9997 = 4.
        QTest::newRow("subtraction beside a second 2,5, positive only")
            << sub << "" << "2,5" << "1" << "7" << true << QString::number(3 + 1 % (9999 - 3 + 1)) << "2,5";
        // Beside four kept digits, the draw is cut to three (157); beside three kept digits, it is
        // cut to four (2447).
        QTest::newRow("multiplication beside four digits: three") << mul << "9999" << "" << "2447552" << "1575925"
                                                                  << false << "9999" << "157";
        QTest::newRow("multiplication beside three digits: four") << mul << "" << "267" << "2447552" << "1575925"
                                                                  << false << "2447" << "267";
        // With a kept dividend of 503, the divisor becomes 1 + 1665 % 503 = 157, so it falls
        // between 1 and 503. A drawn 3, already within that range, stays.
        QTest::newRow("division: a divisor at most 503") << div << "503" << "" << "8788" << "1665" << false << "503"
                                                         << QString::number(1 + 1665 % 503);
        QTest::newRow("division: a divisor within 503 stays") << div << "503" << "" << "12" << "3" << false << "503"
                                                              << "3";
        // With a kept divisor of 267, the dividend becomes 267 + 12 % 999733 = 279, never below
        // the divisor.
        QTest::newRow("modulo: a dividend at least 267") << mod << "" << "267" << "12" << "5" << false
                                                         << QString::number(267 + 12 % (999999 - 267 + 1)) << "267";
        QTest::newRow("power: an exponent beside 12") << pow << "12" << "" << "1665" << "8788" << false << "12"
                                                      << "5";
        // Beside a kept exponent of 1, the base is still drawn ("16"). The pair is Answered, which
        // this test allows.
        QTest::newRow("power: a base beside the exponent 1") << pow << "" << "1" << "1665" << "8788" << false << "16"
                                                             << "1";
        QTest::newRow("concatenation beside 503") << cat << "503" << "" << "abcdefghijkl" << "x y" << false << "503"
                                                  << "x y";
        // When both boxes are kept, the drawn values are ignored and the kept pair comes back.
        QTest::newRow("both kept, nothing drawn counts") << add << "503" << "267" << "1" << "2" << false << "503"
                                                         << "267";
    }
    // The kept flags come from which kept texts are non-empty. The result only has to avoid a
    // refusal, since a kept exponent of 1 or base of 0 leads to an Answered pair.
    void proposalBesideAKeptOperand()
    {
        QFETCH(int, operation);
        QFETCH(QString, keptFirst);
        QFETCH(QString, keptSecond);
        QFETCH(QString, drawnFirst);
        QFETCH(QString, drawnSecond);
        QFETCH(bool, largerFirst);
        QFETCH(QString, first);
        QFETCH(QString, second);
        const ProposedOperands result =
            ProposalBeside(Operation(operation), {keptFirst, keptSecond}, !keptFirst.isEmpty(), !keptSecond.isEmpty(),
                           {drawnFirst, drawnSecond}, largerFirst);
        QCOMPARE(result.first, first);
        QCOMPARE(result.second, second);
        const CheckOutcome outcome = CheckOperands(Operation(operation), result.first, result.second);
        QVERIFY2(outcome.kind != CheckOutcome::Kind::Refused, qPrintable(outcome.message));
    }

    // Every kept number of every operation beside every draw of one to nine
    // digits gives a pair "Commencer" takes as it stands.
    void everyProposalBesideAKeptOperandIsPosable()
    {
        // A fixed seed makes the draws repeat from run to run; the seed is logged so a failure can
        // be rerun.
        QRandomGenerator random(44);
        qInfo("seed 44");
        // Draws count digits with no leading zero, except that a single digit may be 0; bounded(1,
        // 10) gives 1 to 9.
        const auto digits = [&random](int count) {
            QString text = QString::number(count == 1 ? random.bounded(10) : random.bounded(1, 10));
            while (text.size() < count)
                text += QString::number(random.bounded(10));
            return text;
        };
        const QStringList kept{QStringLiteral("1"), QStringLiteral("503"), QStringLiteral("9999"),
                               QStringLiteral("999999"), QStringLiteral("35,06"), QStringLiteral("0"),
                               QStringLiteral("6"), QStringLiteral("99")};
        // Tries operation values 0 to 6. A kept number that does not fit its box is skipped, for
        // example "35,06" in multiplication.
        for (int operation = 0; operation < 7; ++operation)
            for (const QString& k : kept)
                for (int box = 1; box <= 2; ++box) {
                    if (!OperandFits(Operation(operation), box, k))
                        continue;
                    for (int round = 0; round < 200; ++round) {
                        const QString a = digits(random.bounded(1, 10));
                        const QString b = digits(random.bounded(1, 10));
                        // Rounds alternate largerFirst, so half of them test the ordering.
                        const bool larger = round % 2 == 0;
                        const ProposedOperands p =
                            ProposalBeside(Operation(operation), {box == 1 ? k : QString(), box == 2 ? k : QString()},
                                           box == 1, box == 2, {a, b}, larger);
                        // The kept operand must come back unchanged in its own box.
                        QCOMPARE(box == 1 ? p.first : p.second, k);
                        const CheckOutcome outcome = CheckOperands(Operation(operation), p.first, p.second);
                        QVERIFY2(outcome.kind != CheckOutcome::Kind::Refused,
                                 qPrintable(QStringLiteral("operation %1: %2, %3 -> %4, %5: %6")
                                                .arg(operation)
                                                .arg(a, b, p.first, p.second, outcome.message)));
                        // For subtraction with largerFirst, LessThan must not find the first below
                        // the second.
                        if (operation == int(Operation::Subtraction) && larger)
                            QVERIFY2(!LessThan(p.first, p.second), qPrintable(p.first + QLatin1Char('-') + p.second));
                    }
                }
    }

    // Why a typed operand gave way, in the pupil's words.
    void unfitOperandRemark_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("remark");
        // A no-break space comes before the colon, as in French typography.
        const QString colon = QStringLiteral("\u00a0: ");
        // The closing sentence shared by the remarks on numbers.
        const QString another = QStringLiteral(". Un autre nombre vous est proposé.");
        QTest::newRow("power, the base") << int(Operation::Power) << 1 << "503"
                                         << QStringLiteral("Votre 1er nombre, 503, ne convient pas à l'exponentiation")
                                                + colon + QStringLiteral("il faut un nombre entier d'au plus 2 chiffres")
                                                + another;
        QTest::newRow("power, the exponent") << int(Operation::Power) << 2 << "267"
                                             << QStringLiteral("Votre 2e nombre, 267, ne convient pas à "
                                                               "l'exponentiation")
                                                    + colon + QStringLiteral("il faut un chiffre de 0 à 6") + another;
        QTest::newRow("addition") << int(Operation::Addition) << 1 << "1.5"
                                  << QStringLiteral("Votre 1er nombre, 1.5, ne convient pas à l'addition") + colon
                                         + QStringLiteral("il faut un nombre positif de 6 caractères au plus, virgule "
                                                          "comprise, et, si l'un des deux nombres a une virgule, au "
                                                          "plus 4 chiffres avant la virgule et 2 après")
                                         + another;
        QTest::newRow("multiplication") << int(Operation::Multiplication) << 2 << "12345"
                                        << QStringLiteral("Votre 2e nombre, 12345, ne convient pas à la multiplication")
                                               + colon
                                               + QStringLiteral("il faut deux nombres entiers, l'un de 4 chiffres au plus "
                                                                "et l'autre de 3 chiffres au plus")
                                               + another;
        // Texts longer than ten characters are cut to ten and followed by an ellipsis:
        // "1234567890123" shows as "1234567890…".
        QTest::newRow("modulo, a long number shortened with a word")
            << int(Operation::Modulo) << 1 << "1234567890123"
            << QStringLiteral("Votre 1er nombre, 1234567890…, ne convient pas au modulo") + colon
                   + QStringLiteral("il faut deux nombres entiers d'au plus 6 chiffres, autres que 0, le 1er au "
                                    "moins égal au 2e")
                   + another;
        // Integer division and modulo share the same requirement text.
        QTest::newRow("integer division") << int(Operation::IntegerDivision) << 2 << "0"
                                          << QStringLiteral("Votre 2e nombre, 0, ne convient pas à la division entière")
                                                 + colon
                                                 + QStringLiteral("il faut deux nombres entiers d'au plus 6 chiffres, "
                                                                  "autres que 0, le 1er au moins égal au 2e")
                                                 + another;
        // The concatenation remark quotes the string, uses "2ème" and ends by proposing another
        // string instead of another number.
        QTest::newRow("concatenation") << int(Operation::Concatenation) << 2 << "503 267 abc"
                                       << QStringLiteral("Votre 2ème chaîne \"503 267 abc\" ne convient pas à la "
                                                         "concaténation")
                                              + colon
                                              + QStringLiteral("il faut une chaîne d'au plus 10 caractères, espaces compris. "
                                                               "Une autre chaîne vous est proposée.");
    }
    // The key filter refuses a text exactly when no operand "Commencer" takes
    // (beside an operand that fits the other box) holds it with characters
    // added around it: every operand taken, and every text left when some of
    // its characters are taken out, passes; every text that passes is found
    // in some operand taken. Over the digits 0, 1, 9 and the comma, up to 7
    // characters, for the seven operations on numbers and for a number typed
    // before the operation is chosen.
    void typedFaultsMatchTheChecks()
    {
        // Builds all texts of 1 to 7 characters over these four: 4 + 16 + … + 16384 = 21844 texts.
        // The empty text only seeds the loop and is not put in all.
        const QString alphabet = QStringLiteral("019,");
        QStringList texts{QString()};
        QStringList all;
        for (int length = 1; length <= 7; ++length) {
            QStringList longer;
            for (const QString& t : texts)
                for (const QChar c : alphabet)
                    longer << t + c;
            all << longer;
            texts = longer;
        }
        // Operation -1 stands for no operation chosen; then a text is taken when it fits the box
        // for any of the seven.
        for (int operation = -1; operation < 7; ++operation) {
            for (int box = 1; box <= 2; ++box) {
                // with no operation, a number keeps to what any operation on numbers takes
                const auto taken = [&](const QString& t) {
                    if (operation >= 0)
                        return OperandFits(Operation(operation), box, t);
                    for (int any = 0; any < 7; ++any)
                        if (OperandFits(Operation(any), box, t))
                            return true;
                    return false;
                };
                // Gathers every subsequence of every taken text, with its characters kept in
                // order.
                QSet<QString> held{QString()};
                for (const QString& t : all) {
                    if (!taken(t))
                        continue;
                    // every text left once some characters are taken out
                    const int n = int(t.size());
                    // Each mask keeps the characters whose bits are set: for "19,0", mask 0b0101
                    // keeps positions 0 and 2, giving "1,". With n up to 7, that is at most 128
                    // subsets for each text.
                    for (int mask = 0; mask < (1 << n); ++mask) {
                        QString rest;
                        for (int k = 0; k < n; ++k)
                            if (mask & (1 << k))
                                rest += t.at(k);
                        held.insert(rest);
                    }
                }
                // Every text, taken or not, must pass the key filter exactly when it is held.
                for (const QString& t : all) {
                    const bool passes = TypedOperandFault(Operation(operation), box, t) == OperandFault::None;
                    QVERIFY2(passes == held.contains(t),
                             qPrintable(QStringLiteral("operation %1, box %2, \"%3\": %4")
                                            .arg(operation)
                                            .arg(box)
                                            .arg(t, passes ? QStringLiteral("passes") : QStringLiteral("refused"))));
                }
            }
        }
    }

    void refusedTextRemarkNamesTheCause_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("before"); // the box's text
        QTest::addColumn<QString>("after");  // once the key is typed
        QTest::addColumn<QString>("remark");
        const QString colon = QStringLiteral("\u00a0: ");
        QTest::newRow("letter to multiply") << 2 << 1 << "12" << "12a"
            << "Le 1er nombre ne prend que des chiffres" + colon
                   + "pour la multiplication, il faut deux nombres entiers, l'un de 4 chiffres au plus et l'autre de 3 "
                     "chiffres au plus.";
        QTest::newRow("comma to divide") << 5 << 2 << "12" << "12,"
            << "Le 2e nombre ne prend pas de virgule" + colon
                   + "pour le modulo, il faut deux nombres entiers d'au plus 6 chiffres, autres que 0, le 1er au moins "
                     "égal au 2e.";
        // -1 is the no-operation case, as in typedFaultsMatchTheChecks. A comma before five digits
        // would leave five decimals.
        QTest::newRow("a comma before five digits") << -1 << 1 << "12345" << ",12345"
            << "Le 1er nombre aurait plus de 2 chiffres après la virgule" + colon
                   + "un nombre a au plus 6 caractères, virgule comprise, et, s'il a une virgule, au plus 4 chiffres "
                     "avant elle et 2 après.";
        // With no operation, "9999,9" already has six characters, so a seventh is refused.
        QTest::newRow("a seventh character, none chosen") << -1 << 2 << "9999,9" << "9999,99"
            << "Le 2e nombre a déjà 6 caractères" + colon
                   + "un nombre a au plus 6 caractères, virgule comprise, et, s'il a une virgule, au plus 4 chiffres "
                     "avant elle et 2 après.";
        // The after text may differ by more than one key, as with an undo bringing back "12345";
        // the remark counts the digits it would have.
        QTest::newRow("an undo bringing back five digits to multiply") << 2 << 1 << "12" << "12345"
            << "Le 1er nombre aurait 5 chiffres" + colon
                   + "pour la multiplication, il faut deux nombres entiers, l'un de 4 chiffres au plus et l'autre de 3 "
                     "chiffres au plus.";
        QTest::newRow("an eleventh character to join") << 7 << 2 << "abcdefghij" << "abcdefghijk"
            << "La 2ème chaîne a déjà 10 caractères" + colon
                   + "pour la concaténation, il faut une chaîne d'au plus 10 caractères, espaces compris.";
    }
    // Requires after to be refused and before to pass. It then passes after's last character as
    // the typed key, along with both texts.
    void refusedTextRemarkNamesTheCause()
    {
        QFETCH(int, operation);
        QFETCH(int, box);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, remark);
        const OperandFault fault = TypedOperandFault(Operation(operation), box, after);
        QVERIFY(fault != OperandFault::None);
        QCOMPARE(TypedOperandFault(Operation(operation), box, before), OperandFault::None);
        QCOMPARE(RefusedTextRemark(Operation(operation), box, fault, before, after.back(), after), remark);
    }

    // The whole remark, punctuation and no-break space included, must match exactly.
    void unfitOperandRemark()
    {
        QFETCH(int, operation);
        QFETCH(int, box);
        QFETCH(QString, text);
        QFETCH(QString, remark);
        QCOMPARE(UnfitOperandRemark(Operation(operation), box, text), remark);
    }

    // Whole numbers of one to nine digits, as the generator writes them, are
    // posed as they stand once made posable, for every numeric operation.
    void everyDrawnNumberIsPosable()
    {
        // Another fixed, logged seed, so failing draws can be reproduced.
        QRandomGenerator random(37);
        qInfo("seed 37");
        // Each draw first picks its digit count from 1 to 9, then its digits, with no leading zero
        // above one digit.
        const auto draw = [&random] {
            const int digits = random.bounded(1, 10);
            QString text = QString::number(digits == 1 ? random.bounded(10) : random.bounded(1, 10));
            while (text.size() < digits)
                text += QString::number(random.bounded(10));
            return text;
        };
        // Tests 3000 pairs for each operation value from 0 to 6. Each pair must be Accepted
        // outright, so PosableProposal must also avoid Answered cases such as exponent 1.
        for (int operation = 0; operation < 7; ++operation)
            for (int round = 0; round < 3000; ++round) {
                const QString a = draw();
                const QString b = draw();
                const ProposedOperands p = PosableProposal(Operation(operation), a, b);
                const CheckOutcome outcome = CheckOperands(Operation(operation), p.first, p.second);
                QVERIFY2(outcome.kind == CheckOutcome::Kind::Accepted,
                         qPrintable(QStringLiteral("operation %1: %2, %3 -> %4, %5: %6")
                                        .arg(operation)
                                        .arg(a, b, p.first, p.second, outcome.message)));
            }
    }
};

CALVORIN_LOGIC_TEST_MAIN(tst_DemonstratorChecks)
#include "tst_demonstrator_checks.moc"
