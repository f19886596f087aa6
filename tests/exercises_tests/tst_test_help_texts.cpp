// The help texts of the three tests: captions, line counts, the quoted
// answer label and the exact first and last lines.
#include "support/logic_harness.h"
#include "exercises_tests/logic/test_help_texts.h"

#include <QRegularExpression>

class tst_TestHelpTexts : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a type key, its caption, the number of lines once the text is split on CR LF,
    // the 0-based index of the line that ends with the quoted answer label, and the exact first
    // and last lines. For example, the teacher's help has 13 lines, and its third line (index 2)
    // names the "Réponse No. 1" box.
    void texts_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("quotedLine"); // 0-based
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::newRow("normal") << "TEST_NORMAL" << "Aide (Test normal)" << 12 << 1
                                << "  1. Choisissez un niveau parmi les 6 niveaux possibles."
                                << "  Note: Chaque Niveau contient 20 exercices.";
        QTest::newRow("advanced") << "TEST_AVANCE" << "Aide (Test avancé)" << 13 << 0
                                  << "  1. Entrez la réponse au premier exercice dans la case intitulée \"Réponse No. 1\"."
                                  << "  Note: Ce test contient 50 exercices au total.";
        QTest::newRow("teacher") << "TEST_PROF" << "Aide (Test du Prof.)" << 13 << 2
                                 << "  1. Sélectionnez dans la liste des fiches d'exercices celle qui correspond à la date indiquée par"
                                 << "      du Calculateur. Vous pouvez ajouter des unités à vos réponses s'il y a lieu.";
    }
    void texts()
    {
        QFETCH(QString, type);
        QFETCH(QString, caption);
        QFETCH(int, lines);
        QFETCH(int, quotedLine);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QCOMPARE(TestHelpCaption(type), caption);
        const QString text = TestHelpText(type);
        // The help text must use CR LF only and must not end with a newline. The regex below fails
        // on any LF that follows a character other than CR, so the split on "\r\n" gives whole
        // lines with no stray LF inside them.
        QVERIFY(!text.endsWith(QLatin1Char('\n')));
        QVERIFY(!text.contains(QRegularExpression(QStringLiteral("[^\\r]\\n"))));
        const QStringList split = text.split(QStringLiteral("\r\n"));
        QCOMPARE(split.size(), lines);
        QCOMPARE(split.first(), first);
        QCOMPARE(split.last(), last);
        // Only the line at quotedLine is checked for the label. The label may still appear on
        // other lines.
        QVERIFY(split.at(quotedLine).endsWith(QStringLiteral("dans la case intitulée \"Réponse No. 1\".")));
        // Every line is either blank or indented by at least two spaces, so steps and notes line
        // up under the caption.
        for (const QString& line : split)
            QVERIFY2(line.isEmpty() || line.startsWith(QStringLiteral("  ")), qPrintable(line));
    }

    void wordingKept()
    {
        const QStringList normal = TestHelpText(QStringLiteral("TEST_NORMAL")).split(QStringLiteral("\r\n"));
        QCOMPARE(normal.at(4), QStringLiteral("      Précédent pour retourner à l'exercice précédent. Cliquez sur >> ou sur << pour aller au dernier ou"));
        QCOMPARE(normal.at(5), QStringLiteral("      au premier exercice respectivement."));
        QCOMPARE(normal.at(6), QStringLiteral("  5. Une fois arrivé au dernier exercice, en vous assurant que vous avez répondu"));
        QCOMPARE(normal.at(10), QString());
        const QStringList advanced = TestHelpText(QStringLiteral("TEST_AVANCE")).split(QStringLiteral("\r\n"));
        QCOMPARE(advanced.at(3), QStringLiteral("      Précédent pour retourner à l'exercice précédent. Cliquez sur >> ou sur << pour aller au dernier ou"));
        QCOMPARE(advanced.at(4), QStringLiteral("      au premier exercice respectivement."));
        QCOMPARE(advanced.at(10), QStringLiteral("      du Calculateur. Vous pouvez ajouter des unités à vos réponses s'il y a lieu."));
    }

    // The type must match exactly and in upper case: lower case, a bare prefix and the empty
    // string are all unknown.
    void unknownType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("empty") << "";
        QTest::newRow("lower case") << "test_normal";
        QTest::newRow("other") << "TEST";
    }
    void unknownType()
    {
        QFETCH(QString, type);
        // An unknown type gives an empty text and an empty caption, not a default one.
        QCOMPARE(TestHelpText(type), QString());
        QCOMPARE(TestHelpCaption(type), QString());
    }
};

CALVORIN_LOGIC_TEST_MAIN(tst_TestHelpTexts)
#include "tst_test_help_texts.moc"
