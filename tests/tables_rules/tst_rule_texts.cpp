// The built-in rule texts: every one there, its lines within their width,
// its worked result, and the reader tests replace.
#include "support/logic_harness.h"
#include "core/vb.h"
#include "tables_rules/logic/rule_texts.h"

using namespace rule_texts;

class tst_RuleTexts : public QObject {
    Q_OBJECT
private slots:
    // Clearing the reader after every test keeps a reader installed by one test from leaking into
    // the texts the next test reads. An empty function brings the built-in texts back, as
    // readerReplacesTheBuiltInTexts checks.
    void cleanup() { setReader({}); }

    // Each row names a built-in text by index: RuleFile for the whole-number rules, RulePlusFile
    // for the decimal ones. It gives the widest line allowed (82 or 70 characters), the exact
    // first line, and one whole line holding the worked result. The equations join their terms
    // with no-break spaces (U+00A0), so the check also proves those spaces are kept.
    void texts_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("result");
        QTest::newRow("addition") << RuleFile(0) << 82 << "ADDITION DES ENTIERS NATURELS:" << "Donc:\t345\u00A0+\u00A0163\u00A0=\u00A0508";
        QTest::newRow("subtraction") << RuleFile(1) << 82 << "SOUSTRACTION DES NOMBRES NATURELS:"
                                     << "Donc: \t345\u00A0\u2212\u00A0163\u00A0=\u00A0182";
        QTest::newRow("multiplication") << RuleFile(2) << 82 << "MULTIPLICATION DES NOMBRES NATURELS:"
                                        << "Donc: \t162\u00A0x\u00A032\u00A0=\u00A05184";
        QTest::newRow("division") << RuleFile(3) << 82 << "DIVISION DES NOMBRES NATURELS:"
                                  << "Donc: \t4212\u00A0÷\u00A018\u00A0=\u00A0234";
        QTest::newRow("integer division") << RuleFile(4) << 82 << "DIVISION ENTIÈRE DES NOMBRES NATURELS:"
                                          << "Donc: \t4210\u00A0\\\u00A018\u00A0=\u00A0233";
        // The modulo text opens with the same heading as integer division. Its result line gives
        // the remainder, 16, instead of the quotient, 233.
        QTest::newRow("modulo") << RuleFile(5) << 82 << "DIVISION ENTIÈRE DES NOMBRES NATURELS:"
                                << "Donc: \t4210\u00A0MOD\u00A018\u00A0=\u00A016";
        QTest::newRow("power") << RuleFile(6) << 82 << "EXPONENTIATION DES NOMBRES NATURELS:" << "Donc: \t2^5\u00A0=\u00A032";
        QTest::newRow("concatenation") << RuleFile(7) << 82 << "CONCATÉNATION DES CHAÎNES DE CARACTÈRES"
                                       << "Donc: \t\"Octave \"\u00A0&\u00A0\"Varandin.\"\u00A0=\u00A0\"Octave Varandin.\"";
        QTest::newRow("decimal addition") << RulePlusFile(0) << 70 << "ADDITION DES NOMBRES DÉCIMAUX:"
                                          << "Donc: 647,65\u00A0+\u00A054,8\u00A0=\u00A0702,45";
        QTest::newRow("decimal subtraction") << RulePlusFile(1) << 70 << "SOUSTRACTION DES NOMBRES DÉCIMAUX:"
                                             << "Donc: 327,3\u00A0\u2212\u00A0186,91\u00A0=\u00A0140,39";
        QTest::newRow("decimal multiplication") << RulePlusFile(2) << 70 << "MULTIPLICATION DES NOMBRES DÉCIMAUX:"
                                                << "Donc: 263,78\u00A0X\u00A045,2\u00A0=\u00A011922,856";
        QTest::newRow("same decimals") << RulePlusFile(3) << 70 << "DIVISION DES NOMBRES DÉCIMAUX:"
                                       << "Donc:\t45,26\u00A0÷\u00A03,65\u00A0=\u00A012,4";
        // The two division rows without "Donc:" expect their result line to begin with a tab
        // instead.
        QTest::newRow("two decimals") << RulePlusFile(4) << 70 << "DIVISION DES NOMBRES NATURELS (2):"
                                      << "\t6789\u00A0÷\u00A072\u00A0=\u00A094,29";
        QTest::newRow("divisor larger, its own result") << RulePlusFile(5) << 70
                                                        << "DIVISION DES NOMBRES DÉCIMAUX (2):"
                                                        << "\t382\u00A0÷\u00A01547\u00A0=\u00A00,24";
        QTest::newRow("different decimals") << RulePlusFile(6) << 70 << "DIVISION DES NOMBRES DÉCIMAUX:"
                                            << "Donc:\t3,45\u00A0÷\u00A01,2\u00A0=\u00A02,87";
    }
    void texts()
    {
        QFETCH(QString, file);
        QFETCH(int, width);
        QFETCH(QString, heading);
        QFETCH(QString, result);
        // ReadRuleText goes through the current reader. After cleanup that is the built-in one.
        const QString text = ReadRuleText(file);
        // No NUL character may remain anywhere in the text.
        QVERIFY(!text.contains(QChar(0)));
        // Any LF that follows a character other than CR fails the pattern. Every line end inside
        // the text must therefore be CR LF.
        QVERIFY(!text.contains(QRegularExpression(QStringLiteral("[^\\r]\\n"))));
        // Splitting on CR LF gives the lines as they stand, so the width check below counts the
        // characters of each line without its line end.
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.first(), heading);
        for (const QString& line : lines)
            QVERIFY2(line.size() <= width, qPrintable(line));
        // The result must be a whole line. A result that only appears inside a longer line fails.
        QVERIFY2(lines.contains(result), qPrintable(result));
        // Every text, whole-number or decimal, must name these two quoted words.
        QVERIFY(text.contains(QStringLiteral("\"APPRENDRE\"")));
        QVERIFY(text.contains(QStringLiteral("\"Calculateur\"")));
    }

    void multiplicationEndsOnIciWithoutLineEnd()
    {
        // The multiplication text ends on its last words, with no CR LF after them.
        QVERIFY(ReadRuleText(RuleFile(2)).endsWith(QStringLiteral("qu'ici.")));
    }

    void divisorLargerLeaves1072()
    {
        // The text for a divisor larger than the dividend works 382 ÷ 1547. It must show its own
        // subtraction, 7260 − 6188 = 1072. It must not carry 94,29, which is the result of the
        // neighbouring two-decimals text (RulePlusFile(4)).
        const QString text = ReadRuleText(RulePlusFile(5));
        QVERIFY(text.contains(QStringLiteral("7260\u00A0\u2212\u00A06188\u00A0=\u00A01072")));
        QVERIFY(!text.contains(QStringLiteral("94,29")));
    }

    void missingTextIsPathNotFound()
    {
        try {
            // This name is not among the built-in texts, so the call must throw. QFAIL is reached
            // only if it returns normally.
            ReadRuleText(QStringLiteral("regle_999.txt"));
            QFAIL("no error");
        } catch (const vb::Error& e) {
            // The error must carry number 76, which this test's name calls path not found.
            QCOMPARE(e.number(), 76);
        }
    }

    void readerReplacesTheBuiltInTexts()
    {
        // The installed reader receives the file name that RuleFile produced. RuleFile(4) gives
        // "regle_105.txt", so the reader's output is exactly "autre regle_105.txt".
        setReader([](const QString& file) { return QStringLiteral("autre ") + file; });
        QCOMPARE(ReadRuleText(RuleFile(4)), QStringLiteral("autre regle_105.txt"));
        // Once the reader is cleared again, the same index yields the built-in integer division
        // text.
        setReader({});
        QVERIFY(ReadRuleText(RuleFile(4)).startsWith(QStringLiteral("DIVISION ENTIÈRE")));
    }
};

CALVORIN_LOGIC_TEST_MAIN(tst_RuleTexts)
#include "tst_rule_texts.moc"
