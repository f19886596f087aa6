// Every text the demonstrator writes, as the pupil reads and copies it, at
// every press of many demonstrations and in every answer of its checks: no
// doubled blank or full stop, no word run into the sentence before it, no
// capital inside a sentence, the command named as its button reads, and each
// equation held together by no-break spaces so that no line breaks inside it.
#include "support/logic_harness.h"
#include "demonstrator_sweep.h"
#include "learning/logic/demonstrator_advice.h"

#include <QRegularExpression>

using namespace calvorin::demonstrator;
namespace sweep = calvorin::test::sweep;

namespace {

// A slip, and the pattern that finds it in a text.
struct Slip {
    const char* name;
    QRegularExpression pattern;
};

const QList<Slip>& slips()
{
    static const QList<Slip> list = {
        {"a doubled blank between words", QRegularExpression(QStringLiteral("\\S  +\\S"))},
        {"a doubled full stop", QRegularExpression(QStringLiteral("\\.\\s*\\.(?!\\.)"))},
        {"a sentence run into the one before", QRegularExpression(QStringLiteral("[a-zé)]\\.[A-ZÉ]"))},
        {"a capital inside a sentence", QRegularExpression(QStringLiteral("(?:\\bet|, alors) Vous"))},
        {"a command named otherwise than its button", QRegularExpression(QStringLiteral("\u00C9tape prochaine|Procha\u00EEne"))},
        {"an infinitive among the imperatives", QRegularExpression(QStringLiteral("\\bCliquer\\b"))},
        {"a misspelt word", QRegularExpression(QStringLiteral("résulat|Barvo|carcatères|Vous garder"))},
        // A plain blank beside "=", or between a sign and a number, lets a
        // line break inside the equation; only a power's long product may
        // go to the next line with its "=".
        {"an equals sign a line may leave",
         QRegularExpression(QStringLiteral(" =(?!\u00A0\\d+(?:x\\d+)+\\.)|= "))},
        {"a sign a line may leave", QRegularExpression(QStringLiteral("\\d [-+x÷^\\\\] ?\\d|\\d ?[-+x÷^\\\\] \\d"))},
    };
    return list;
}

QString firstSlip(const QString& text)
{
    for (const Slip& slip : slips())
        if (slip.pattern.match(text).hasMatch())
            return QString::fromUtf8(slip.name);
    return QString();
}

// Runs a demonstration to its end and gives the first text with a slip.
QString slipInDemonstration(Operation operation, const QString& a, const QString& b)
{
    const CheckOutcome outcome = CheckOperands(operation, a, b);
    if (outcome.kind != CheckOutcome::Kind::Accepted) {
        const QString found = firstSlip(outcome.message);
        return found.isEmpty() ? QString() : found + QStringLiteral(": ") + outcome.message;
    }
    Demonstration demo(operation, outcome.laid);
    for (int press = 0; press <= 100; ++press) {
        const Snapshot& shot = demo.current();
        for (const QString& text : {shot.explanation, shot.remark, shot.notice}) {
            const QString found = firstSlip(text);
            if (!found.isEmpty())
                return QStringLiteral("%1 %2 %3, press %4, %5: %6")
                    .arg(int(operation))
                    .arg(a, b)
                    .arg(press)
                    .arg(found, text);
        }
        if (demo.finished())
            break;
        demo.advance();
    }
    return QString();
}

} // namespace

class tst_DemonstratorTexts : public QObject {
    Q_OBJECT
private slots:
    void init() { calvorin::test::freshLogic(); }

    // The patterns find the slips the pupils met, so that a clean sweep means
    // something.
    void slipsAreFound_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("slip");
        QTest::newRow("the doubled full stop before Bravo")
            << "Vous l'écrivez sur la ligne du résultat. . Bravo!" << "a doubled full stop";
        QTest::newRow("the doubled blank after the comma")
            << "Vous ajoutez, si nécessaire,  des zéros" << "a doubled blank between words";
        QTest::newRow("the infinitive") << "Cliquer maintenant sur la commande Prochaine étape."
                                        << "an infinitive among the imperatives";
        QTest::newRow("the capital after et") << "à gauche de 3 et Vous soustrayez" << "a capital inside a sentence";
        QTest::newRow("a sentence without its blank") << "(couleur rouge).N'oubliez pas"
                                                      << "a sentence run into the one before";
        QTest::newRow("an equation with plain blanks") << "Donc: 2 ^ 1 = 2." << "an equals sign a line may leave";
        QTest::newRow("a sum with plain blanks") << "Vous soustrayez 1 + 6" << "a sign a line may leave";
    }
    void slipsAreFound()
    {
        QFETCH(QString, text);
        QFETCH(QString, slip);
        QCOMPARE(firstSlip(text), slip);
    }

    void everyPressOfEveryOperation_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QStringList>("firsts");
        QTest::addColumn<QStringList>("seconds");
        QStringList texts = sweep::numbers(0, 120);
        texts << QStringLiteral("4,2") << QStringLiteral("1,7") << QStringLiteral("2,75") << QStringLiteral("12,5")
              << QStringLiteral("3,25") << QStringLiteral("999,99") << QStringLiteral("0,5") << QStringLiteral("9999")
              << QStringLiteral("100000") << QStringLiteral("99999");
        QTest::newRow("addition") << int(Operation::Addition) << texts << texts;
        QTest::newRow("subtraction") << int(Operation::Subtraction) << texts << texts;
        QTest::newRow("multiplication") << int(Operation::Multiplication) << sweep::numbers(0, 120)
                                        << (sweep::numbers(0, 30) << QStringLiteral("999"));
        QTest::newRow("decimal division") << int(Operation::DecimalDivision) << sweep::numbers(0, 400, 7)
                                          << sweep::numbers(0, 13);
        QTest::newRow("integer division") << int(Operation::IntegerDivision) << sweep::numbers(0, 400, 7)
                                          << sweep::numbers(0, 13);
        QTest::newRow("modulo") << int(Operation::Modulo) << sweep::numbers(0, 400, 7) << sweep::numbers(0, 13);
        QTest::newRow("power, its answers included") << int(Operation::Power) << sweep::numbers(0, 99)
                                                     << sweep::numbers(0, 6);
        QTest::newRow("concatenation") << int(Operation::Concatenation)
                                       << QStringList{QStringLiteral("ab"), QStringLiteral("Julie "), QStringLiteral("1")}
                                       << QStringList{QStringLiteral("cd"), QStringLiteral("Marchand"), QStringLiteral("2")};
    }
    void everyPressOfEveryOperation()
    {
        QFETCH(int, operation);
        QFETCH(QStringList, firsts);
        QFETCH(QStringList, seconds);
        for (const QString& a : firsts)
            for (const QString& b : seconds) {
                const QString slip = slipInDemonstration(Operation(operation), a, b);
                QVERIFY2(slip.isEmpty(), qPrintable(slip));
            }
    }

    void everyAdvice()
    {
        for (int k = 1; k <= 13; ++k) {
            const std::optional<Advice> advice = AdviceNumber(k);
            QVERIFY(advice);
            QVERIFY2(firstSlip(advice->text).isEmpty(), qPrintable(firstSlip(advice->text) + QStringLiteral(": ") + advice->text));
        }
    }

    // The answers of a power to 0 or 1, and to a base of 0, as the pupil reads them.
    void powerAnswers_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("exponent");
        QTest::addColumn<QString>("message");
        QTest::newRow("any number to the power 1")
            << "2" << "1" << QStringLiteral("Tout nombre élevé à la puissance 1 est égal à lui-même. Donc: 2\u00A0^\u00A01\u00A0=\u00A02.");
        QTest::newRow("any number to the power 0")
            << "7" << "0" << QStringLiteral("Tout nombre élevé à la puissance 0 est toujours égal à 1. Donc: 7\u00A0^\u00A00\u00A0=\u00A01.");
        QTest::newRow("zero to any power")
            << "0" << "4"
            << QStringLiteral("Le zéro (0) élevé à n'importe quelle puissance différente de 0, est toujours égal à 0. "
                              "Donc: 0\u00A0^\u00A04\u00A0=\u00A00.");
    }
    void powerAnswers()
    {
        QFETCH(QString, base);
        QFETCH(QString, exponent);
        QFETCH(QString, message);
        const CheckOutcome outcome = CheckOperands(Operation::Power, base, exponent);
        QCOMPARE(int(outcome.kind), int(CheckOutcome::Kind::Answered));
        QCOMPARE(outcome.message, message);
    }
};

CALVORIN_LOGIC_TEST_MAIN(tst_DemonstratorTexts)
#include "tst_demonstrator_texts.moc"
