// The teacher's test's reading of numbers and its marking keep their promises
// (teacher_marking_checks.h) over the fuzz target's seed corpus and over
// texts made from a seeded generator, with every compiler: the same checks as
// fuzz_teacher_marking, which runs only in a clang build of its own.
#include "support/logic_harness.h"
#include "exercises_tests/teacher_marking_checks.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

namespace {

const QString kMarkingSeedFolder = QStringLiteral(CALVORIN_TESTS_DIR "/fuzz/corpus/teacher_marking");
const QString kMarkingDictionary = QStringLiteral(CALVORIN_TESTS_DIR "/fuzz/teacher_marking.dict");

// A text as a message shows it: characters past ASCII and controls by their
// code, so that a blank or a dash that broke a rule is told from another.
QString spelledMarkingText(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
            out += c;
        else
            out += QStringLiteral("<U+%1>").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

// The tokens of a libFuzzer dictionary: each line's text between its quotes,
// with its "\xNN", "\\" and "\"" escapes, in UTF-8.
QStringList markingDictionaryTokens(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList tokens;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const qsizetype open = line.indexOf('"');
        const qsizetype close = line.lastIndexOf('"');
        if (line.trimmed().startsWith('#') || open < 0 || close <= open)
            continue;
        const QByteArray quoted = line.mid(open + 1, close - open - 1);
        QByteArray bytes;
        for (qsizetype i = 0; i < quoted.size(); ++i) {
            if (quoted[i] == '\\' && i + 3 < quoted.size() && quoted[i + 1] == 'x') {
                bytes += char(quoted.mid(i + 2, 2).toInt(nullptr, 16));
                i += 3;
            } else if (quoted[i] == '\\' && i + 1 < quoted.size()) {
                bytes += quoted[++i];
            } else {
                bytes += quoted[i];
            }
        }
        tokens << QString::fromUtf8(bytes);
    }
    return tokens;
}

// Texts of what a teacher's sheet writes, drawn from a seeded generator: the
// dictionary's tokens, digits and runs of digits, every sign, dash and
// hyphen, the four blanks between digit groups, units of length in any mix of
// cases with or without their exponent, letters plain and accented, a word
// processor's typography (apostrophes, hyphens, the em dash, no-break, figure
// and thin spaces, tabs, characters that show nothing, an accent typed
// apart, alone too after whatever stands before it, fraction characters and
// the fraction slash), punctuation and line ends.
class MarkingTexts {
public:
    MarkingTexts(quint32 seed, QStringList dictionary) : m_random(seed), m_dictionary(std::move(dictionary)) {}

    quint8 shape() { return quint8(m_random.bounded(256)); }

    QString text(int mostTokens)
    {
        QString text;
        const int tokens = int(m_random.bounded(mostTokens + 1));
        for (int i = 0; i < tokens; ++i)
            text += token();
        return text;
    }

private:
    QString pick(const QStringList& from) { return from.at(int(m_random.bounded(int(from.size())))); }

    QString token()
    {
        static const QStringList signs{QStringLiteral("-"),      QStringLiteral("+"),      QStringLiteral("\u2212"),
                                       QStringLiteral("\u2013"), QStringLiteral("\u2012"), QStringLiteral("\uFE63"),
                                       QStringLiteral("\uFF0D"), QStringLiteral("\u2010"), QStringLiteral("\u2011")};
        static const QStringList blanks{QStringLiteral(" "), QStringLiteral("\u00A0"), QStringLiteral("\u202F"),
                                        QStringLiteral("\u2009")};
        static const QStringList units{QStringLiteral("m"),  QStringLiteral("cm"), QStringLiteral("mm"),
                                       QStringLiteral("dm"), QStringLiteral("dam"), QStringLiteral("hm"),
                                       QStringLiteral("km"), QStringLiteral("h"), QStringLiteral("min")};
        static const QStringList exponents{QString(), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("\u00B2"),
                                           QStringLiteral("\u00B3"), QStringLiteral("23")};
        static const QStringList marks{QStringLiteral(","), QStringLiteral("."), QStringLiteral("/"), QStringLiteral("\n"),
                                       QStringLiteral("\u20AC"), QStringLiteral("x = "), QStringLiteral("(")};
        static const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzKMHéèàçÉ");
        static const QStringList typography{
            QStringLiteral("'"),           QStringLiteral("\u2019"),         QStringLiteral("\u2018"),
            QStringLiteral("\u02BC"),      QStringLiteral("\u2010"),         QStringLiteral("\u2011"),
            QStringLiteral("\u2014"),      QStringLiteral("\u2007"),         QStringLiteral("\t"),
            QStringLiteral("  "),          QStringLiteral("\u00AD"),         QStringLiteral("\u200B"),
            QStringLiteral("e\u0301"),     QStringLiteral("E\u0301"),        QStringLiteral("l\u2019hexagone"),
            QStringLiteral("arc\u2013en\u2013ciel"), QStringLiteral("vingt\u2011deux"), QStringLiteral("Le\u00A0Havre"),
            QStringLiteral("\u00AB\u202Foui\u202F\u00BB"), QStringLiteral("\u00E9t\u00E9"),
            QStringLiteral("\u2060"),      QStringLiteral("\uFEFF"),         QStringLiteral("\u2009"),
            QStringLiteral("\u00BD"),      QStringLiteral("\u00BE"),         QStringLiteral("\u2153"),
            QStringLiteral("\u215E"),      QStringLiteral("\u2152"),         QStringLiteral("\u2189"),
            QStringLiteral("\u2044"),      QStringLiteral("3\u00A0\u00BD"),  QStringLiteral("2\u00AD7"),
            QStringLiteral("\u0301")};
        switch (m_random.bounded(10)) {
        case 0:
            return m_dictionary.isEmpty() ? QStringLiteral(" ") : pick(m_dictionary);
        case 1:
            return QString(QChar(u'0' + m_random.bounded(10)));
        case 2: {
            // a run of digits, now and then past what a double holds
            QString digits;
            const int length = m_random.bounded(8) == 0 ? 320 : 1 + int(m_random.bounded(7));
            for (int i = 0; i < length; ++i)
                digits += QChar(u'0' + m_random.bounded(10));
            return digits;
        }
        case 3:
            return pick(signs);
        case 4:
            return pick(blanks);
        case 5: {
            // each letter small or capital: "km", "KM", "Km", "kM"
            QString unit = pick(units);
            for (qsizetype i = 0; i < unit.size(); ++i) {
                if (m_random.bounded(2))
                    unit[i] = unit.at(i).toUpper();
            }
            return unit + pick(exponents);
        }
        case 6:
            return QString(letters.at(int(m_random.bounded(int(letters.size())))));
        case 7:
            return pick(marks);
        case 8:
            return pick(typography);
        default:
            // a number as a sheet writes it, its groups apart
            return pick(signs) + QString::number(m_random.bounded(1000)) + pick(blanks)
                 + QStringLiteral("%1").arg(m_random.bounded(1000), 3, 10, QLatin1Char('0'));
        }
    }

    QRandomGenerator m_random;
    QStringList m_dictionary;
};

} // namespace

class tst_TeacherMarkingChecks : public QObject {
    Q_OBJECT
private slots:
    void init() { calvorin::test::freshLogic(); }

    void seedCorpus_data();
    void seedCorpus();
    void generatedTexts_data();
    void generatedTexts();
};

void tst_TeacherMarkingChecks::seedCorpus_data()
{
    QTest::addColumn<QByteArray>("input");
    const QStringList seeds = QDir(kMarkingSeedFolder).entryList(QDir::Files, QDir::Name);
    for (const QString& name : seeds) {
        QFile file(QDir(kMarkingSeedFolder).filePath(name));
        QTest::newRow(qPrintable(name)) << (file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    // A corpus not found fails rather than checking nothing.
    if (seeds.isEmpty())
        QTest::newRow("the seed corpus") << QByteArray();
}

// Each seed as the fuzz target reads it (its first byte the shape, the rest
// the text), and stretched to a long text read in linear time.
void tst_TeacherMarkingChecks::seedCorpus()
{
    QFETCH(QByteArray, input);
    QVERIFY2(!input.isEmpty(), qPrintable(QStringLiteral("no seed read in ") + kMarkingSeedFolder));
    const quint8 shape = quint8(input.at(0));
    const QString text = QString::fromUtf8(input.mid(1));
    const calvorin::test::BrokenMarkingRule broken = calvorin::test::CheckTeacherMarking(shape, text);
    QVERIFY2(!broken, qPrintable(QStringLiteral("%1: «%2»").arg(QLatin1String(broken.rule), spelledMarkingText(broken.text))));
    const calvorin::test::BrokenMarkingRule slow = calvorin::test::CheckStretchedReading(text);
    QVERIFY2(!slow, qPrintable(QStringLiteral("%1: «%2»").arg(QLatin1String(slow.rule), spelledMarkingText(slow.text))));
}

void tst_TeacherMarkingChecks::generatedTexts_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("texts");
    QTest::addColumn<int>("mostTokens");
    QTest::newRow("answers of a few tokens") << 1u << 3000 << 6;
    QTest::newRow("solutions of a line") << 2u << 1500 << 24;
    QTest::newRow("sheets of many lines") << 3u << 300 << 200;
}

// Texts made afresh from their seed, the same at every run: a failure names
// the text, its shape and its place in the row's series. One text in 128 is
// also stretched and read in linear time.
void tst_TeacherMarkingChecks::generatedTexts()
{
    QFETCH(quint32, seed);
    QFETCH(int, texts);
    QFETCH(int, mostTokens);
    const QStringList dictionary = markingDictionaryTokens(kMarkingDictionary);
    QVERIFY2(dictionary.size() >= 20, qPrintable(QStringLiteral("the dictionary's tokens in ") + kMarkingDictionary));
    MarkingTexts made(seed, dictionary);
    for (int i = 0; i < texts; ++i) {
        const quint8 shape = made.shape();
        const QString text = made.text(mostTokens);
        const calvorin::test::BrokenMarkingRule broken = calvorin::test::CheckTeacherMarking(shape, text);
        QVERIFY2(!broken, qPrintable(QStringLiteral("text %1 (shape 0x%2): %3: «%4»")
                                         .arg(i)
                                         .arg(shape, 2, 16, QLatin1Char('0'))
                                         .arg(QLatin1String(broken.rule), spelledMarkingText(broken.text))));
        if (i % 128 == 0) {
            const calvorin::test::BrokenMarkingRule slow = calvorin::test::CheckStretchedReading(text);
            QVERIFY2(!slow, qPrintable(QStringLiteral("text %1: %2: «%3»")
                                           .arg(i)
                                           .arg(QLatin1String(slow.rule), spelledMarkingText(slow.text))));
        }
    }
}

CALVORIN_LOGIC_TEST_MAIN(tst_TeacherMarkingChecks)
#include "tst_teacher_marking_checks.moc"
