// Every operation the operation calculator proposes is one it computes: many
// proposals for each operation, digit setting and choice of numbers, each
// marked by the calculator's own check, from the choice of the operation and
// after "Calculer".
#include "support/dismissing_dialogs.h"
#include "support/harness.h"

#include "core/shared_state.h"
#include "operation_calculator/logic/operation_check.h"
#include "operation_calculator/operation_window.h"
#include "platform/operand_generation.h"

#include <QLineEdit>
#include <QPushButton>

#include <random>

namespace {

const char* const kOperationNames[] = {"",         "addition",         "subtraction", "multiplication", "division",
                                       "integer division", "modulo", "power",        "concatenation"};

// The draws of the real source, with the ends of its range more often than a
// short run meets them: values next to 1 (the largest numbers) and next to 0.
class DrawsWithExtremes : public RandomSource {
public:
    explicit DrawsWithExtremes(quint64 seed) : m_engine(seed) {}
    void reseed() override {}
    double next() override
    {
        const double uniform = std::uniform_real_distribution<double>(0.0, 1.0)(m_engine);
        switch (m_engine() % 10) {
        case 0: m_last = 1.0 - uniform * 1e-9; break;
        case 1: m_last = uniform * 1e-6; break;
        default: m_last = uniform; break;
        }
        return m_last;
    }
    double again() override { return m_last; }
private:
    std::mt19937_64 m_engine;
    double m_last = 0.0;
};

// The given draws in turn.
class FixedDraws : public RandomSource {
public:
    explicit FixedDraws(QList<double> draws) : m_draws(std::move(draws)) {}
    void reseed() override {}
    double next() override { return m_last = m_draws.at(m_next++ % m_draws.size()); }
    double again() override { return m_last; }
private:
    QList<double> m_draws;
    int m_next = 0;
    double m_last = 0.0;
};

// Takes every box as it comes: the concatenation of two numbers says so first.
class AnyBox : public calvorin::test::DismissingDialogs {
public:
    AnyBox() : m_previous(platform::setDialogHost(this)) {}
    ~AnyBox() override { platform::setDialogHost(m_previous); }
    QStringList messages;

private:
    void told(const QString& text) override { messages << text; }
    platform::DialogHost* m_previous;
};

struct NumberChoice {
    const char* name;
    bool positive;
    bool integers;
};
// The choices the work options offer ("Nombres positifs seulement", "Nombres
// entiers seulement"); the store keeps GenereEntierQlq the opposite of the first.
const NumberChoice kChoices[] = {
    {"any sign, integers", false, true},
    {"any sign", false, false},
    {"positive integers", true, true},
    {"positive decimals", true, false},
};

void choose(const NumberChoice& choice)
{
    SharedState::GenerePositif = choice.positive;
    SharedState::GenereEntierQlq = !choice.positive;
    SharedState::GenereEntier = choice.integers;
}

QString describe(int operation, const QString& a, const QString& b, const OperationCheck& check)
{
    return QStringLiteral("%1 of \"%2\" and \"%3\": %4")
        .arg(QLatin1String(kOperationNames[operation]), a, b,
             check.message.isEmpty() ? QStringLiteral("refused without a message") : check.message);
}

} // namespace

class tst_OperationProposals : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        calvorin::test::freshProgram();
        SharedState::Son = QStringLiteral("OFF");
        SharedState::NbreChiffresApVirg1 = 7;
        SharedState::GenereNombres = true;
        SharedState::SeparateurDecimal = QStringLiteral(",");
        SharedState::User_Editor = SharedState::User_Visual = true;
    }
    void cleanup() { setRandomSource(nullptr); }

    void everyProposalComputes_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("digits");
        // The work options take 1 to 9 digits; the learning window's options
        // and the store take any count.
        for (int op = 1; op <= 8; ++op)
            for (int digits : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 12})
                QTest::addRow("%s, %d digits", kOperationNames[op], digits) << op << digits;
    }
    void everyProposalComputes()
    {
        QFETCH(int, operation);
        QFETCH(int, digits);
        // Fixed per row, so a failure comes back on the next run; printed with it.
        const quint64 seed = 2026u * 1000u + quint64(operation) * 100u + quint64(digits);
        qInfo("seed %llu", static_cast<unsigned long long>(seed));
        DrawsWithExtremes draws(seed);
        setRandomSource(&draws);
        SharedState::LongMaxNombres = qint16(digits);
        OperationWindow& w = OperationWindow::instance();
        AnyBox boxes;
        for (const NumberChoice& choice : kChoices) {
            choose(choice);
            // Proposed as the operation is chosen: the generator moves on at
            // each proposal, through every size the setting gives.
            for (int i = 0; i < 1000; ++i) {
                w.OpButtons[operation]->trigger();
                const QString a = w.Texte1->text(), b = w.Texte2->text();
                const OperationCheck check = CheckOperation(operation, a, b, QStringLiteral("0"), 7);
                QVERIFY2(check.counted(), qPrintable(describe(operation, a, b, check) +
                                                     QStringLiteral(" (%1, seed %2)")
                                                         .arg(QLatin1String(choice.name))
                                                         .arg(seed)));
            }
            // Proposed after "Calculer", which marks the proposal before.
            for (int i = 0; i < 15; ++i) {
                const QString a = w.Texte1->text(), b = w.Texte2->text();
                // Typed over the last answer: a new answer to the numbers proposed.
                w.Texte3->selectAll();
                QTest::keyClicks(w.Texte3, QStringLiteral("0"));
                boxes.messages.clear();
                QTest::mouseClick(w.Commande1, Qt::LeftButton);
                const OperationCheck check = CheckOperation(operation, a, b, QStringLiteral("0"), 7);
                QVERIFY2(check.counted(), qPrintable(describe(operation, a, b, check)));
                // No box but the concatenation's word that numbers are taken as strings.
                QVERIFY2(boxes.messages.isEmpty() || check.numbersAsStrings, qPrintable(boxes.messages.join('|')));
            }
        }
    }

    // With 3 digits the power proposed "61 ^ 641", which "Calculer" refused as
    // an overflow: the exponent is brought down to one that keeps the power
    // below 10^15, where every digit of it shows.
    void powerProposalStaysWhole_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("exponent");
        QTest::addColumn<QString>("proposedExponent");
        QTest::addColumn<QString>("result");
        QTest::newRow("61 ^ 641") << "61" << "641" << "2" << "3721";
        QTest::newRow("a small power stays") << "61" << "8" << "8" << "191707312997281";
        QTest::newRow("the first power past 10^15") << "61" << "9" << "0" << "1";
        QTest::newRow("1 to any power") << "1" << "999" << "999" << "1";
        QTest::newRow("0 to any power") << "0" << "641" << "641" << "0";
        QTest::newRow("2 to its largest whole power") << "2" << "49" << "49" << "562949953421312";
        QTest::newRow("2 just past it") << "2" << "50" << "0" << "1";
    }
    void powerProposalStaysWhole()
    {
        QFETCH(QString, base);
        QFETCH(QString, exponent);
        QFETCH(QString, proposedExponent);
        QFETCH(QString, result);
        SharedState::GenerePositif = true;
        SharedState::LongMaxNombres = 3;
        OperationWindow& w = OperationWindow::instance();
        // The generator's state and draws that propose these operands.
        OperandGenerator().DrawScale = 999;
        OperandGenerator().DrawLength = 2;
        OperandGenerator().DrawCounter = 1;
        FixedDraws draws({base.toDouble() / 999.0, exponent.toDouble() / 999.0});
        setRandomSource(&draws);
        w.OpButtons[7]->trigger();
        QCOMPARE(w.Texte1->text(), base);
        QCOMPARE(w.Texte2->text(), proposedExponent);
        const OperationCheck check = CheckOperation(7, base, proposedExponent, result, 7);
        QVERIFY(check.counted());
        QCOMPARE(check.result, result);
        QVERIFY(check.right);
    }
};

CALVORIN_TEST_MAIN(tst_OperationProposals)
#include "tst_operation_proposals.moc"
