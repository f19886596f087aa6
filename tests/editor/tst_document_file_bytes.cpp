// The file "Enregistrer" writes, made in one pass over the text box's own
// characters (TextFileOfBoxCharacters) or over the document's text
// (TextFileOf), against a plain spelling of its rule: each line's characters
// in UTF-8, a half of a surrogate pair alone as "?", every line break (CR LF,
// CR, LF, and in the box's characters its paragraph and line separators) as
// CR LF, then the CR LF that ends the last line, behind a byte-order mark of
// its own when the text starts with U+FEFF; its lines counted and its
// longest line found as the box shows them. Over texts from a seeded
// generator, and at the edges of the editor's limits.
#include "support/harness.h"

#include "editor/editor_document.h"
#include "editor/text_document_file.h"

#include <QRandomGenerator>
#include <QTextDocument>

namespace {

// The file of `characters` as the rule spells it: the text cut into its
// lines first, then each line written. (Plain integer tests of the UTF-16
// code units: the test is compiled without optimisation, and this runs over
// files of 4 Mo.)
struct SpelledFile {
    QByteArray bytes;
    qint64 lines = 0;
    int longestLength = 0;
    int longestNumber = 1;
};

SpelledFile spelledFileOf(const QString& characters, bool boxCharacters)
{
    struct Line {
        qsizetype start;
        qsizetype length;
    };
    QList<Line> lines;
    const char16_t* const c = reinterpret_cast<const char16_t*>(characters.constData());
    const qsizetype size = characters.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t u = c[i];
        // What the text box holds for the end of a paragraph or a line: the
        // paragraph and line separators and the two marks of a frame's edges.
        const bool boxBreak = u == 0x2029 || u == 0x2028 || u == 0xFDD0 || u == 0xFDD1;
        if (u == u'\r' || u == u'\n' || (boxCharacters && boxBreak)) {
            lines.append({start, i - start});
            if (u == u'\r' && i + 1 < size && c[i + 1] == u'\n')
                ++i; // CR LF: one break
            start = i + 1;
        }
    }
    lines.append({start, size - start});

    SpelledFile file;
    file.lines = lines.size();
    QString written;
    written.reserve(size + 2 * lines.size());
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const Line& l = lines.at(n);
        if (l.length > file.longestLength) {
            file.longestLength = int(l.length);
            file.longestNumber = int(n + 1);
        }
        // A half of a surrogate pair without its other half is a '?'.
        QString line = characters.mid(l.start, l.length);
        char16_t* const d = reinterpret_cast<char16_t*>(line.data());
        for (qsizetype i = 0; i < l.length; ++i) {
            const bool high = d[i] >= 0xD800 && d[i] <= 0xDBFF;
            const bool low = d[i] >= 0xDC00 && d[i] <= 0xDFFF;
            if (high && i + 1 < l.length && d[i + 1] >= 0xDC00 && d[i + 1] <= 0xDFFF)
                ++i; // a pair, kept whole
            else if (high || low)
                d[i] = u'?';
        }
        written += line;
        written += QLatin1String("\r\n");
    }
    // Every surrogate left is one of a pair: the plain conversion is exact.
    file.bytes = written.toUtf8();
    if (characters.startsWith(QChar(0xFEFF)))
        file.bytes.prepend("\xEF\xBB\xBF");
    return file;
}

bool spelledFits(const SpelledFile& file)
{
    return file.bytes.size() <= kMaxTextFileBytes && file.lines <= kMaxTextFileLines;
}

// The chunks a text is made of, drawn from a seeded generator: runs of plain
// ASCII (long enough for the eight-at-a-time path, and cut at every place),
// accented words, every width of UTF-8 and its edges (U+007F, U+0080,
// U+07FF, U+0800, U+7FFF, U+8000, U+FFFF), pairs of surrogates, halves of a
// pair alone or in the wrong order, CR, LF, CR LF, CR CR LF, LF CR, tabs and
// other controls, the box's line breaks and their neighbours, U+FEFF.
class SavedTexts {
public:
    explicit SavedTexts(quint32 seed) : m_random(seed) {}

    QString text(int mostChunks)
    {
        QString text;
        if (m_random.bounded(16) == 0)
            text += QChar(0xFEFF);
        const int chunks = int(m_random.bounded(mostChunks + 1));
        for (int i = 0; i < chunks; ++i)
            text += chunk();
        return text;
    }

private:
    QChar between(char16_t low, char16_t high) { return QChar(char16_t(low + m_random.bounded(high - low + 1))); }

    QString chunk()
    {
        static const QList<char16_t> edges{0x7F,   0x80,   0x7FF,  0x800,  0x2027, 0x202A, 0x7FFF,
                                           0x8000, 0xD7FF, 0xE000, 0xFEFF, 0xFFFD, 0xFFFF, 0xFDCF, 0xFDD2};
        static const QStringList breaks{QStringLiteral("\r"),    QStringLiteral("\n"),     QStringLiteral("\r\n"),
                                        QStringLiteral("\r\r\n"), QStringLiteral("\n\r"),  QStringLiteral("\u2029"),
                                        QStringLiteral("\u2028"), QString(QChar(0xFDD0)), QString(QChar(0xFDD1)),
                                        QStringLiteral("\r\u2029"), QStringLiteral("\u2029\n")};
        switch (m_random.bounded(12)) {
        case 0:
        case 1: {
            QString run;
            const int length = int(m_random.bounded(m_random.bounded(4) == 0 ? 40 : 10));
            for (int i = 0; i < length; ++i)
                run += between(0x20, 0x7E);
            return run;
        }
        case 2: {
            // an accented word, and now and then a letter of two bytes
            // further up (Greek, Cyrillic, Hebrew)
            QString word;
            const int length = 1 + int(m_random.bounded(12));
            for (int i = 0; i < length; ++i)
                word += m_random.bounded(3) == 0 ? between(0x20, 0x7E)
                                                 : (m_random.bounded(4) == 0 ? between(0x100, 0x7FF) : between(0xA0, 0xFF));
            return word;
        }
        case 3:
            return QString(between(0x800, 0xD7FF));
        case 4:
            return QString(QChar(edges.at(int(m_random.bounded(int(edges.size()))))));
        case 5: {
            const char32_t code = 0x10000 + m_random.bounded(0x100000);
            return QString::fromUcs4(&code, 1);
        }
        case 6:
            switch (m_random.bounded(4)) {
            case 0:
                return QString(between(0xD800, 0xDBFF)); // a first half alone
            case 1:
                return QString(between(0xDC00, 0xDFFF)); // a second half alone
            case 2:
                return QString(between(0xDC00, 0xDFFF)) + between(0xD800, 0xDBFF); // the wrong order
            default:
                return QString(between(0xD800, 0xDBFF)) + QString(between(0xD800, 0xDBFF));
            }
        case 7:
        case 8:
            return breaks.at(int(m_random.bounded(int(breaks.size()))));
        case 9:
            return m_random.bounded(2) ? QStringLiteral("\t") : QString(between(0x00, 0x1F));
        case 10:
            return QString(int(m_random.bounded(20)), QLatin1Char('\t'));
        default:
            return QStringLiteral("é");
        }
    }

    QRandomGenerator m_random;
};

// A text as a message shows it: characters past ASCII and controls by their code.
QString spelledCharacters(const QString& text)
{
    QString out;
    for (const QChar c : text.left(400)) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
            out += c;
        else
            out += QStringLiteral("<%1>").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    }
    return text.size() > 400 ? out + QStringLiteral("...") : out;
}

// Where two files first differ, for a failure's message.
QString firstDifference(const QByteArray& made, const QByteArray& spelled)
{
    qsizetype at = 0;
    while (at < made.size() && at < spelled.size() && made.at(at) == spelled.at(at))
        ++at;
    return QStringLiteral("byte %1 of %2 / %3: made %4, spelled %5")
        .arg(at)
        .arg(made.size())
        .arg(spelled.size())
        .arg(QString::fromLatin1(made.mid(qMax<qsizetype>(0, at - 4), 12).toHex(' ')),
             QString::fromLatin1(spelled.mid(qMax<qsizetype>(0, at - 4), 12).toHex(' ')));
}

// The file made against the spelled one: bytes, lines, longest line and
// whether the opening takes it again. Empty when they agree.
QString differenceOf(const TextFileToSave& made, const SpelledFile& spelled)
{
    if (made.bytes != spelled.bytes)
        return firstDifference(made.bytes, spelled.bytes);
    if (made.lines != spelled.lines)
        return QStringLiteral("%1 lines, spelled %2").arg(made.lines).arg(spelled.lines);
    if (made.longest.length != spelled.longestLength || made.longest.number != spelled.longestNumber)
        return QStringLiteral("longest line %1 of %2 characters, spelled %3 of %4")
            .arg(made.longest.number)
            .arg(made.longest.length)
            .arg(spelled.longestNumber)
            .arg(spelled.longestLength);
    if (made.fits() != spelledFits(spelled))
        return QStringLiteral("fits: %1, spelled %2").arg(made.fits()).arg(spelledFits(spelled));
    return {};
}

} // namespace

class tst_DocumentFileBytes : public QObject {
    Q_OBJECT
private slots:
    void init() { calvorin::test::freshProgram(); }

    void generatedTexts_data();
    void generatedTexts();
    void limits_data();
    void limits();
    void documentsOwnCharacters();
};

void tst_DocumentFileBytes::generatedTexts_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("texts");
    QTest::addColumn<int>("mostChunks");
    QTest::addColumn<bool>("boxCharacters");
    QTest::newRow("the box's characters, short texts") << 11u << 4000 << 30 << true;
    QTest::newRow("the box's characters, long texts") << 12u << 40 << 3000 << true;
    QTest::newRow("the document's text, short texts") << 13u << 2000 << 30 << false;
    QTest::newRow("the document's text, long texts") << 14u << 20 << 3000 << false;
}

// Texts made afresh from their seed, the same at every run; a failure names
// the text's place in the row's series and its characters.
void tst_DocumentFileBytes::generatedTexts()
{
    QFETCH(quint32, seed);
    QFETCH(int, texts);
    QFETCH(int, mostChunks);
    QFETCH(bool, boxCharacters);
    SavedTexts made(seed);
    for (int i = 0; i < texts; ++i) {
        const QString text = made.text(mostChunks);
        const TextFileToSave file = boxCharacters ? TextFileOfBoxCharacters(text) : TextFileOf(text);
        const QString difference = differenceOf(file, spelledFileOf(text, boxCharacters));
        QVERIFY2(difference.isEmpty(),
                 qPrintable(QStringLiteral("text %1: %2: «%3»").arg(i).arg(difference, spelledCharacters(text))));
    }
}

void tst_DocumentFileBytes::limits_data()
{
    QTest::addColumn<QString>("text");
    // What the row stands at: the file's bytes, its lines and its longest
    // line as the rule counts them (-1: any), so that a row that missed its
    // edge says so.
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<qint64>("lines");
    QTest::addColumn<int>("longest");

    // 4 Mo: lines of accented words, ideographs, a pair of surrogates and a
    // half of one alone, the last line made up with plain letters to the byte.
    const auto ofBytes = [](qint64 bytes) {
        const QString line = QStringLiteral("Un été à Noël, déjà \u6F22\u5B57 \U0001F600") + QChar(0xD83D)
                           + QStringLiteral("\u2029");
        const qint64 lineBytes = line.toUtf8().size() - 3 + 2; // the separator written as CR LF
        QString text;
        qint64 made = 2; // the last line's end
        while (made + lineBytes <= bytes) {
            text += line;
            made += lineBytes;
        }
        return text + QString(bytes - made, QLatin1Char('x'));
    };
    const qint64 limit = kMaxTextFileBytes;
    QTest::newRow("4 Mo to the byte") << ofBytes(limit) << limit << qint64(-1) << -1;
    QTest::newRow("a byte past 4 Mo") << ofBytes(limit + 1) << limit + 1 << qint64(-1) << -1;
    // The mark, U+FEFF itself, the ideographs, the letters left, the last CR LF.
    const qint64 ideographs = (limit - 3 - 3 - 2) / 3;
    QTest::newRow("4 Mo of ideographs behind a mark")
        << QString(QChar(0xFEFF)) + QString(ideographs, QChar(0x6F22))
               + QString((limit - 3 - 3 - 2) % 3, QLatin1Char('x'))
        << limit << qint64(1) << -1;

    // 500 000 lines, ended by every kind of break.
    const auto ofLines = [](qint64 lines) {
        static const QStringList breaks{QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r"),
                                        QStringLiteral("\u2029"), QStringLiteral("\u2028")};
        QString text;
        for (qint64 n = 1; n < lines; ++n)
            text += QLatin1Char(char('a' + n % 26)) + breaks.at(n % breaks.size());
        return text;
    };
    const qint64 most = kMaxTextFileLines;
    QTest::newRow("500 000 lines") << ofLines(most) << qint64(-1) << most << -1;
    QTest::newRow("500 001 empty lines of CR alone")
        << QString(int(most), QLatin1Char('\r')) << 2 * (most + 1) << most + 1 << 0;
    QTest::newRow("500 000 empty lines of paragraph ends")
        << QString(int(most - 1), QChar(0x2029)) << 2 * most << most << 0;

    // The longest line the editor shows, and one character more: lines of
    // every kind of character, the longest one in the middle.
    const auto withLineOf = [](int length, const QString& unit) {
        QString longLine;
        while (longLine.size() + unit.size() <= length)
            longLine += unit;
        longLine += QString(length - longLine.size(), QLatin1Char('y'));
        return QStringLiteral("court\r\n") + QString(50, QChar(0xE9)) + QStringLiteral("\u2029") + longLine
             + QStringLiteral("\n") + QString(99999, QLatin1Char('z'));
    };
    const int shown = kMaxShownLineLength;
    QTest::newRow("a line of 100 000 plain characters") << withLineOf(shown, QStringLiteral("a")) << qint64(-1) << qint64(4) << shown;
    QTest::newRow("a line of 100 001 plain characters")
        << withLineOf(shown + 1, QStringLiteral("a")) << qint64(-1) << qint64(4) << shown + 1;
    QTest::newRow("a line of 100 000 accents, ideographs and pairs")
        << withLineOf(shown, QStringLiteral("é\u6F22\U0001F600\t")) << qint64(-1) << qint64(4) << shown;
    QTest::newRow("a line of 100 001 halves of pairs alone")
        << withLineOf(shown + 1, QString(QChar(0xDC00))) << qint64(-1) << qint64(4) << shown + 1;
    // Past the eight thousand blocks of eight characters that the file's
    // measure sums at a time, in characters of three bytes.
    QTest::newRow("70 000 characters of three bytes and breaks")
        << QString(70000, QChar(0xFFFF)) + QString(70000, QChar(0x2029)) << qint64(70000 * 3 + 70001 * 2)
        << qint64(70001) << 70000;
}

// At each edge the file made is the file spelled, and the opening takes it
// again exactly when it is within the limits.
void tst_DocumentFileBytes::limits()
{
    QFETCH(QString, text);
    QFETCH(qint64, bytes);
    QFETCH(qint64, lines);
    QFETCH(int, longest);
    const SpelledFile spelled = spelledFileOf(text, true);
    if (bytes >= 0)
        QCOMPARE(qint64(spelled.bytes.size()), bytes);
    if (lines >= 0)
        QCOMPARE(spelled.lines, lines);
    if (longest >= 0)
        QCOMPARE(spelled.longestLength, longest);
    const QString difference = differenceOf(TextFileOfBoxCharacters(text), spelled);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// The file of the text box's characters is that of the text the document
// gives back (CR LF between lines): what "Enregistrer" writes is what the
// document holds.
void tst_DocumentFileBytes::documentsOwnCharacters()
{
    SavedTexts made(21);
    EditorDocument document;
    for (int i = 0; i < 300; ++i) {
        const QString text = made.text(30);
        document.LoadText(text);
        const TextFileToSave file = document.FileToSave();
        const QString difference = differenceOf(file, spelledFileOf(document.Text(), false));
        QVERIFY2(difference.isEmpty(),
                 qPrintable(QStringLiteral("text %1: %2: «%3»").arg(i).arg(difference, spelledCharacters(text))));
    }
}

CALVORIN_TEST_MAIN(tst_DocumentFileBytes)
#include "tst_document_file_bytes.moc"
