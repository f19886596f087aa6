// The advanced test's fifty problems: each opens with its own words, its
// expected answer is the table's, and the texts end as the pupils read them.
#include "support/logic_harness.h"
#include "exercises_tests/logic/advanced_test_bank.h"
#include "exercises_tests/logic/test_marking.h"

#include <QFile>
#include <QRegularExpression>

// Data-driven check of the problem bank against a fixture table, without any window: the texts,
// their expected answers, and how the marking treats those answers.
class tst_AdvancedTestBank : public QObject {
    Q_OBJECT
private slots:
    // Reads the fixture file, splits it on '\n' and skips empty lines and lines starting with '#'.
    // Each remaining line must hold exactly three tab-separated fields: problem number, expected
    // answer and opening text. For example "2<TAB>2645<TAB>-" gives a row where k is 2 and the
    // opening check is skipped.
    void problems_data()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("opening");
        QFile fixture(QStringLiteral(CALVORIN_TESTS_DIR "/exercises_tests/fixtures/advanced_test_problems.tsv"));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        int rows = 0;
        for (const QByteArray& line : fixture.readAll().split('\n')) {
            if (line.isEmpty() || line.startsWith('#'))
                continue;
            const QList<QByteArray> f = line.split('\t');
            // A failed check here aborts the data function, so a malformed row stops the whole
            // test.
            QCOMPARE(f.size(), 3);
            QTest::addRow("problem %s", f[0].constData())
                << f[0].toInt() << QString::fromUtf8(f[1]) << QString::fromUtf8(f[2]);
            ++rows;
        }
        // The table must cover the bank exactly once per problem, so a dropped or extra line fails
        // here rather than going unnoticed.
        QCOMPARE(rows, 50);
    }
    void problems()
    {
        QFETCH(int, k);
        QFETCH(QString, expected);
        QFETCH(QString, opening);
        QCOMPARE(AdvancedTestExpected(k), expected);
        QString text;
        QVERIFY(ReadAdvancedTestProblem(k, text));
        // The loaded text must carry no trailing line break or NUL, because the window and the
        // report use it as it stands.
        QVERIFY(!text.endsWith(QLatin1Char('\n')) && !text.endsWith(QLatin1Char('\r')));
        QVERIFY(!text.contains(QChar(0)));
        // A "-" in the opening column means the row asserts no opening; the failure message shows
        // the whole text.
        if (opening != QLatin1String("-"))
            QVERIFY2(text.startsWith(opening), qPrintable(text));
        // The expected answer typed as it stands scores, and so does it
        // typed with a decimal point; with a minus before it, it does not.
        QVERIFY(AdvancedAnswerRight(KeepDigitsAndCommas(expected), expected));
        QVERIFY(AdvancedAnswerRight(KeepDigitsAndCommas(QString(expected).replace(QLatin1Char(','), QLatin1Char('.'))),
                                    expected));
        // A leading minus must turn the right number into a wrong answer, so the sign has to
        // survive the filtering.
        QVERIFY(!AdvancedAnswerRight(KeepDigitsAndCommas(QLatin1Char('-') + expected), expected));
    }

    // Problems 2 and 12 name a pupil. The regex accepts one capitalised word, with É allowed first
    // and é, è, ï allowed after, followed by a space. Problem 2 must start with such a name, and
    // in problem 12 the name must sit between the fixed words and the amounts.
    void namedPupils()
    {
        QString second;
        QString twelfth;
        QVERIFY(ReadAdvancedTestProblem(2, second));
        QVERIFY(ReadAdvancedTestProblem(12, twelfth));
        const QRegularExpression firstName(QStringLiteral("^[A-ZÉ][a-zéèï]+ "));
        QVERIFY(firstName.match(second).hasMatch());
        // The thousands in 2 645 are joined by a no-break space (U+00A0), so a plain space here
        // would not match.
        QVERIFY(second.contains(QStringLiteral(" possède un compte bancaire dont le solde est de 2\u00A0645$. Elle retire une somme de 40$.")));
        QVERIFY(twelfth.startsWith(QStringLiteral("Le coût total des dépenses de ")));
        QVERIFY(QRegularExpression(QStringLiteral("^Le coût total des dépenses de [A-ZÉ][a-zéèï]+ s'élève à 345\\$ par semaine\\. Il gagne 450\\$ par semaine\\."))
                    .match(twelfth).hasMatch());
    }

    // The exact endings of problems 1, 25 and 50, including their no-break spaces and the true
    // minus sign U+2212 in problem 50.
    void endings_data()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("ending");
        QTest::newRow("problem 1, the unit in the plural") << 1 << "(Donnez votre réponse en litres).";
        QTest::newRow("problem 25, a question with its question mark, the thousands kept together")
            << 25 << QStringLiteral("6\u00A0643?");
        QTest::newRow("problem 50, its expression laid out whole")
            << 50 << QStringLiteral("(4²\u00A0+\u00A02³)\u00A0÷\u00A0(4²\u00A0\u2212\u00A02³).");
    }
    void endings()
    {
        QFETCH(int, k);
        QFETCH(QString, ending);
        QString text;
        QVERIFY(ReadAdvancedTestProblem(k, text));
        QVERIFY2(text.endsWith(ending), qPrintable(text));
    }

    // Problem 23 must say "pair" (even) and problem 24 "impair" (odd). "impair" contains "pair",
    // so the even text is also checked not to contain "impair".
    void pageParity()
    {
        QString even;
        QString odd;
        QVERIFY(ReadAdvancedTestProblem(23, even));
        QVERIFY(ReadAdvancedTestProblem(24, odd));
        QVERIFY(even.contains(QStringLiteral("pair")) && !even.contains(QStringLiteral("impair")));
        QVERIFY(odd.contains(QStringLiteral("impair")));
    }

    // Numbers 0 and 51 lie outside the bank. The read returns false and leaves the caller's string
    // as it was, and the expected answer comes back empty.
    void outside()
    {
        QString text = QStringLiteral("kept");
        QVERIFY(!ReadAdvancedTestProblem(0, text));
        QVERIFY(!ReadAdvancedTestProblem(51, text));
        QCOMPARE(text, QStringLiteral("kept"));
        QCOMPARE(AdvancedTestExpected(51), QString());
    }
};

CALVORIN_LOGIC_TEST_MAIN(tst_AdvancedTestBank)
#include "tst_advanced_test_bank.moc"
