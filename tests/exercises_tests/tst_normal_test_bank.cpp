// The normal test's bank against its table, row by row, and the rows whose
// expected value no double operation on the operands would give.
#include "support/logic_harness.h"
#include "exercises_tests/logic/normal_test_bank.h"
#include "exercises_tests/logic/test_marking.h"
#include "core/vb.h"

#include <QFile>
#include <cmath>

class tst_NormalTestBank : public QObject {
    Q_OBJECT
private slots:
    // QTest calls init before each test function, so every row of every data-driven slot below
    // starts from the state freshLogic sets.
    void init() { calvorin::test::freshLogic(); }

    void rows_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        // The fixture is tab-separated: level, row counted from one, the calculation's text in
        // UTF-8, and the expected value written with a decimal point; blank lines and lines
        // starting with '#' are skipped.
        QFile fixture(QStringLiteral(CALVORIN_TESTS_DIR "/exercises_tests/fixtures/normal_test_bank.tsv"));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        int rows = 0;
        // Splitting on '\n' leaves an empty last piece after the final line end, which the isEmpty
        // check drops.
        for (const QByteArray& line : fixture.readAll().split('\n')) {
            if (line.isEmpty() || line.startsWith('#'))
                continue;
            const QList<QByteArray> f = line.split('\t');
            // Exactly four fields per line, so a stray or missing tab fails here instead of
            // shifting the text into the value column.
            QCOMPARE(f.size(), 4);
            QTest::addRow("level %s row %s", f[0].constData(), f[1].constData())
                << f[0].toInt() << f[1].toInt() << QString::fromUtf8(f[2]) << QString::fromLatin1(f[3]);
            ++rows;
        }
        // 120 rows is six levels of twenty calculations, the same bounds outsideTheBank rejects
        // beyond (NIVEAU7, index 20).
        QCOMPARE(rows, 120);
    }
    void rows()
    {
        QFETCH(int, level);
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(QString, value);
        // The fixture counts rows from one, NormalTestRow from zero; the lookup by number and the
        // one by the "NIVEAUn" name must give the same row.
        const auto byNumber = NormalTestRow(level, row - 1);
        const auto byName = NormalTestRow(QStringLiteral("NIVEAU%1").arg(level), row - 1);
        QVERIFY(byNumber && byName);
        QCOMPARE(QString::fromUtf8(byNumber->text), text);
        QCOMPARE(byNumber->expected, value.toDouble());
        QCOMPARE(QString::fromUtf8(byName->text), text);
        // The exact result typed with a decimal comma scores.
        QString typed = value;
        // A value "79.44" is typed as "79,44", the way the pupil writes it, and must be marked
        // right against the stored double.
        typed.replace(QLatin1Char('.'), QLatin1Char(','));
        QVERIFY(NormalAnswerRight(typed, byName->expected));
    }

    void outsideTheBank_data()
    {
        QTest::addColumn<QString>("niveau");
        QTest::addColumn<int>("index");
        // An empty name, levels 0, 7 and 10, the lower-case prefix and the indices -1 and 20 all
        // fall outside the bank and give no row.
        QTest::newRow("before the first level choice") << "" << 0;
        QTest::newRow("level 0") << "NIVEAU0" << 0;
        QTest::newRow("level 7") << "NIVEAU7" << 0;
        QTest::newRow("lower case") << "niveau1" << 0;
        QTest::newRow("two digits") << "NIVEAU10" << 0;
        QTest::newRow("index -1") << "NIVEAU1" << -1;
        QTest::newRow("index 20") << "NIVEAU6" << 20;
    }
    void outsideTheBank()
    {
        QFETCH(QString, niveau);
        QFETCH(int, index);
        QVERIFY(!NormalTestRow(niveau, index));
    }

    // The double of the operation differs from the exact decimal result in
    // its last places: computing the values would mark right answers wrong.
    void valuesAreNotComputed_data()
    {
        // Each row names a bank row (level.row, counted from one) and the double that its own
        // operation gives when computed.
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("row");
        QTest::addColumn<double>("computed");
        // Level 4 row 3: the window test marks "927,33" right for it, while 873.78 + 53.55 in
        // binary doubles is not that stored value.
        QTest::newRow("4.3") << 4 << 3 << 873.78 + 53.55;
        QTest::newRow("4.5") << 4 << 5 << 2121.21 + 8989.89;
        QTest::newRow("4.7") << 4 << 7 << 65.54 - 32.32;
        QTest::newRow("4.8") << 4 << 8 << 45.65 - 39.87;
        QTest::newRow("4.10") << 4 << 10 << 1996.96 - 1899.99;
        QTest::newRow("5.4") << 5 << 4 << 87.4 * 7;
        QTest::newRow("5.5") << 5 << 5 << 76.74 * 45;
        QTest::newRow("5.7") << 5 << 7 << 654.23 * 76.26;
        QTest::newRow("6.1") << 6 << 1 << 9575.56 * 8373.846;
    }
    void valuesAreNotComputed()
    {
        QFETCH(int, level);
        QFETCH(int, row);
        QFETCH(double, computed);
        const auto r = NormalTestRow(level, row - 1);
        QVERIFY(r);
        // If the computed double equalled the stored one, the row would not need its value kept in
        // the table.
        QVERIFY(computed != r->expected);
        // Only in the last places.
        QVERIFY(std::abs(computed - r->expected) < 1e-12 * std::abs(r->expected));
        // The pupil's exact answer is the stored value.
        QVERIFY(NormalAnswerRight(vb::NumberText(r->expected), r->expected));
    }
};

CALVORIN_LOGIC_TEST_MAIN(tst_NormalTestBank)
#include "tst_normal_test_bank.moc"
