// GenerateOperands: the proposals, their cut lengths and the shared state.
#include "support/harness.h"
#include "core/vb.h"
#include "platform/operand_generation.h"
#include "core/shared_state.h"

#include <memory>

#include <QLineEdit>

namespace {
// A random source that gives a fixed value (or a list of values in turn).
class ScriptedRandom : public RandomSource {
public:
    // Takes the values that next() returns in turn; an empty list makes every draw 0.5.
    explicit ScriptedRandom(QList<double> values) : m_values(std::move(values)) {}
    // Counted so a test can check how often the generator reseeds; reseedsAtEveryCall expects one
    // per call.
    void reseed() override { ++reseeds; }
    double next() override
    {
        // Cycles through the values by index modulo the list size, so {0.1, 0.9} gives 0.1, 0.9,
        // 0.1 and so on. The empty check runs first, so the modulo never divides by zero.
        m_last = m_values.isEmpty() ? 0.5 : m_values[m_index++ % m_values.size()];
        ++advances;
        return m_last;
    }
    // Repeats the last drawn value without moving the index or counting an advance.
    double again() override { return m_last; }
    int reseeds = 0;
    int advances = 0;
private:
    QList<double> m_values;
    qsizetype m_index = 0;
    double m_last = 0.0;
};
} // namespace

// Each slot runs between init() and cleanup(). Every test therefore starts from a fresh program,
// positive whole-number settings and a constant draw of 0.999999.
class tst_OperandGeneration : public QObject {
    Q_OBJECT
private slots:
    void init();
    // Unsets the source so the generator holds no pointer to a scripted source between tests.
    void cleanup() { setRandomSource(nullptr); }
    void firstCallGivesZeroAndDivisorOne();
    void cutLengthsGrowWithTheBudget();
    void budgetAboveNineLeavesScale();
    void stateAdvance_data();
    void stateAdvance();
    void divisorIsNeverZero_data();
    void divisorIsNeverZero();
    void subtractionPutsLargerFirstWhenPositive();
    void equalOperandsStayInPlace();
    void kindTwoHasNoSignEvenWithNegatives();
    void kindOneWithNegativesIsWholeAndSigned();
    void decimalCutAfterSeparatorLosesComma();
    void stringsOfKindThree();
    void stringCharacters_data();
    void stringCharacters();
    void variablesReceiveProposals();
    void reseedsAtEveryCall();

private:
    std::unique_ptr<ScriptedRandom> m_random; // installed from init() to cleanup()
    QLineEdit m_a, m_b;
    // Replaces the installed source. The old one is unset before the unique_ptr frees it, and only
    // then is the new one installed.
    void use(QList<double> values)
    {
        setRandomSource(nullptr);
        m_random = std::make_unique<ScriptedRandom>(std::move(values));
        setRandomSource(m_random.get());
    }
};

void tst_OperandGeneration::init()
{
    // The tests expect the generator state to start from zero here. For example, stateAdvance
    // expects DrawCounter to equal its own number of calls.
    calvorin::test::freshProgram();
    SharedState::GenerePositif = true;
    SharedState::GenereEntier = true;
    SharedState::GenereEntierQlq = false;
    // A draw close to 1 makes each proposal as long as the scale and cut allow.
    use({0.999999});
}

void tst_OperandGeneration::firstCallGivesZeroAndDivisorOne()
{
    // On the first call the scale is 0, so both proposals are 0. With "/" the divisor is expected
    // to become 1 instead.
    GenerateOperands(7, 1, &m_a, &m_b, nullptr, nullptr, QStringLiteral("/"));
    QCOMPARE(m_a.text(), QStringLiteral("0"));
    QCOMPARE(m_b.text(), QStringLiteral("1"));
}

void tst_OperandGeneration::cutLengthsGrowWithTheBudget()
{
    // A draw close to 1 gives numbers as long as the scale allows; the cut
    // lengths run 1..7, then 8 (the scale is odd), then 2.
    QList<int> lengths;
    for (int call = 1; call <= 10; ++call) {
        GenerateOperands(7, 2, &m_a, &m_b);
        // Records the length of the second proposal, so index 0 holds call 1 and index 7 holds
        // call 8.
        lengths << int(m_b.text().size());
    }
    const GeneratorState& g = OperandGenerator();
    QCOMPARE(g.DrawCounter, qint16(10));
    // The expected scale reads as ten steps of 999999 kept modulo 10000000. That gives 9999990,
    // which has not wrapped yet.
    QCOMPARE(g.DrawScale, qint32(10 * 999999 % 10000000));
    // Call 1 uses scale 0 ("0"); later calls are cut to DrawLength + 1 characters.
    QCOMPARE(lengths.mid(1, 6), (QList<int>{2, 3, 4, 5, 6, 7}));
    QCOMPARE(lengths.at(7), 7); // cut to 8, but the number has 7 digits
    QCOMPARE(lengths.at(8), 2);
}

void tst_OperandGeneration::budgetAboveNineLeavesScale()
{
    // Three calls are made so the check covers more than the first call, where the scale is 0
    // anyway.
    for (int i = 0; i < 3; ++i)
        GenerateOperands(12, 2, &m_a, &m_b);
    QCOMPARE(OperandGenerator().DrawScale, qint32(0));
    QCOMPARE(m_a.text(), QStringLiteral("0"));
    QCOMPARE(m_b.text(), QStringLiteral("0"));
}

void tst_OperandGeneration::stateAdvance_data()
{
    // The columns hold the budget per call, the number of calls, and the expected DrawScale and
    // DrawLength after them. DrawCounter is expected to equal the number of calls.
    QTest::addColumn<int>("budget");
    QTest::addColumn<int>("calls");
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("length");
    QTest::newRow("budget 1") << 1 << 3 << 3 << 1;        // length wraps to 0 then 1 (odd scale)
    QTest::newRow("budget 2 twice") << 2 << 2 << 18 << 1; // 9, 18: even -> 2 div 2
    QTest::newRow("budget 9 uses the step of 8") << 9 << 1 << 9999999 << 1;
    QTest::newRow("budget 0 keeps the length") << 0 << 4 << 0 << 0;
}

void tst_OperandGeneration::stateAdvance()
{
    QFETCH(int, budget);
    QFETCH(int, calls);
    QFETCH(int, scale);
    QFETCH(int, length);
    for (int i = 0; i < calls; ++i)
        GenerateOperands(budget, 2, &m_a);
    QCOMPARE(int(OperandGenerator().DrawScale), scale);
    QCOMPARE(int(OperandGenerator().DrawLength), length);
    QCOMPARE(int(OperandGenerator().DrawCounter), calls);
}

void tst_OperandGeneration::divisorIsNeverZero_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("division") << "/";
    QTest::newRow("integer division") << "\\";
    QTest::newRow("modulo") << "mod";
}

void tst_OperandGeneration::divisorIsNeverZero()
{
    QFETCH(QString, operation);
    // Decimal proposals: a tiny draw gives 0,0... cut to "0,0" or "0," -> "0".
    SharedState::GenereEntier = false;
    use({0.0000001});
    // Twelve calls run the check while the scale and the cut length change.
    for (int i = 0; i < 12; ++i) {
        GenerateOperands(7, 1, &m_a, &m_b, nullptr, nullptr, operation);
        double x = 0;
        vb::TextToDouble(m_b.text(), x);
        QVERIFY2(x != 0, qPrintable(m_b.text()));
    }
}

void tst_OperandGeneration::subtractionPutsLargerFirstWhenPositive()
{
    // Alternating low and high draws give operands of different size, so the ordering for "-" has
    // work to do.
    use({0.1, 0.9});
    for (int i = 0; i < 6; ++i)
        GenerateOperands(3, 1, &m_a, &m_b, nullptr, nullptr, QStringLiteral("-"));
    QVERIFY2(m_a.text().toDouble() >= m_b.text().toDouble(), qPrintable(m_a.text() + " " + m_b.text()));
    QVERIFY(m_b.text() != QStringLiteral("0"));
}

void tst_OperandGeneration::equalOperandsStayInPlace()
{
    use({0.5});
    // After this call the scale is no longer 0, so the next call draws real numbers. The single
    // draw value 0.5 then makes both operands equal.
    GenerateOperands(3, 2, &m_a, &m_b); // move the scale off 0
    GenerateOperands(3, 2, &m_a, &m_b, nullptr, nullptr, QStringLiteral("-"));
    QCOMPARE(m_a.text(), m_b.text());
}

void tst_OperandGeneration::kindTwoHasNoSignEvenWithNegatives()
{
    SharedState::GenerePositif = false;
    SharedState::GenereEntierQlq = true;
    // Two different draws, so the check is not passing only because of one value.
    use({0.37, 0.81});
    for (int i = 0; i < 8; ++i) {
        GenerateOperands(5, 2, &m_a, &m_b);
        for (const QString& t : {m_a.text(), m_b.text()}) {
            QVERIFY2(!t.contains('-') && !t.contains(','), qPrintable(t));
            QVERIFY(!t.isEmpty());
        }
    }
}

void tst_OperandGeneration::kindOneWithNegativesIsWholeAndSigned()
{
    SharedState::GenerePositif = false;
    SharedState::GenereEntierQlq = true;
    SharedState::GenereEntier = false;
    // Every draw is 0.77, so from the second call on only the call index can decide whether the
    // first operand carries a sign.
    use({0.77});
    bool sawNegative = false;
    for (int i = 0; i < 8; ++i) {
        GenerateOperands(4, 1, &m_a, &m_b);
        QVERIFY(!m_a.text().contains(','));
        QVERIFY(!m_b.text().contains(','));
        if (i > 0)
            QCOMPARE(m_a.text().startsWith('-'), i % 2 == 1); // odd counters sign the first operand
        sawNegative = sawNegative || m_a.text().startsWith('-');
    }
    QVERIFY(sawNegative);
}

void tst_OperandGeneration::decimalCutAfterSeparatorLosesComma()
{
    // Scale 3456 with a draw of 0.999.. gives 3455,99..., cut to 5 characters: "3455,".
    SharedState::GenereEntier = false;
    // The state is set directly instead of being driven by calls. Budget 0 keeps the length, as
    // the stateAdvance data shows, so the cut stays at DrawLength + 1 = 5 characters.
    OperandGenerator().DrawScale = 3456;
    OperandGenerator().DrawLength = 4;
    OperandGenerator().DrawCounter = 2;
    GenerateOperands(0, 1, &m_a, &m_b);
    QCOMPARE(m_a.text(), QStringLiteral("3455"));
    QCOMPARE(m_b.text(), QStringLiteral("3455"));
}

void tst_OperandGeneration::stringsOfKindThree()
{
    use({0.5, 0.05, 0.3});
    // Starting the counter at 1 skips the first-call case, which gives "0" proposals.
    OperandGenerator().DrawCounter = 1;
    GenerateOperands(7, 3, &m_a, &m_b);
    // Codes: 0.5*254=127 (DEL, dropped), 0.05*254=13 (dropped), 0.3*254=76 ('L').
    QVERIFY(m_a.text().size() <= 10);
    QVERIFY(m_b.text().size() <= 10);
    QVERIFY(!m_a.text().endsWith(','));
    for (const QChar c : m_a.text() + m_b.text())
        QVERIFY(c.unicode() >= 32);
    QVERIFY(m_a.text().contains(QLatin1Char('L')) || m_b.text().contains(QLatin1Char('L')));
    // All codes below 32 give empty strings.
    use({0.01});
    GenerateOperands(7, 3, &m_a, &m_b);
    QCOMPARE(m_a.text(), QString());
    QCOMPARE(m_b.text(), QString());
}

void tst_OperandGeneration::stringCharacters_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("character");   // what each draw of that code appends
    QTest::newRow("letter") << 65 << "A";
    QTest::newRow("blank") << 32 << " ";
    QTest::newRow("euro sign of the page") << 128 << "€";
    QTest::newRow("accented letter") << 233 << "é";
    QTest::newRow("DEL has no character") << 127 << "";
    QTest::newRow("129 has no character") << 129 << "";
    QTest::newRow("141 has no character") << 141 << "";
    QTest::newRow("143 has no character") << 143 << "";
    QTest::newRow("144 has no character") << 144 << "";
    QTest::newRow("157 has no character") << 157 << "";
    QTest::newRow("soft hyphen is not drawn") << 173 << "";
    QTest::newRow("below 32") << 13 << "";
}

void tst_OperandGeneration::stringCharacters()
{
    QFETCH(int, code);
    QFETCH(QString, character);
    // Every draw gives the same code: ten characters of it, or nothing.
    use({(code + 0.25) / 254.0});
    // As in stringsOfKindThree, this avoids the first-call "0" proposals.
    OperandGenerator().DrawCounter = 1;
    GenerateOperands(7, 3, &m_a, &m_b);
    QCOMPARE(m_a.text(), character.repeated(10));
    QCOMPARE(m_b.text(), character.repeated(10));
}

void tst_OperandGeneration::variablesReceiveProposals()
{
    use({0.5});
    QString first = QStringLiteral("x"), second = QStringLiteral("y");
    // With null line edits the proposals go to the string pointers instead. The first call gives
    // "0" because the scale is 0.
    GenerateOperands(3, 2, nullptr, nullptr, &first, &second);
    QCOMPARE(first, QStringLiteral("0"));
    QCOMPARE(second, QStringLiteral("0"));
    GenerateOperands(3, 2, nullptr, nullptr, &first, &second);
    // Scale 99, cut to 2 characters: 0.5 * 99 = 49.5 rounds half to even, 50.
    QCOMPARE(first, QStringLiteral("50"));
    QCOMPARE(second, QStringLiteral("50"));
}

void tst_OperandGeneration::reseedsAtEveryCall()
{
    GenerateOperands(3, 2, &m_a);
    GenerateOperands(3, 2, &m_a);
    // Two calls are expected to reseed exactly twice, once per call.
    QCOMPARE(m_random->reseeds, 2);
}

CALVORIN_TEST_MAIN(tst_OperandGeneration)
#include "tst_operand_generation.moc"
