// The tables window's texts without widgets: grid captions, the document
// block and the HTML page.
#include "support/logic_harness.h"
#include "tables_rules/logic/table_texts.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <array>

using namespace table_texts;

namespace {

QStringList gridLines(const QString& caption)
{
    // A caption ends with a GridLineEnd, so splitting leaves an empty last item. That item is
    // dropped, and ten grid lines give ten items.
    QStringList lines = caption.split(GridLineEnd);
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList pageLines(const QByteArray& page)
{
    // Latin-1 maps every byte to one character. A 0xF7 byte therefore becomes ÷ and no byte can
    // fail to decode.
    QStringList lines = QString::fromLatin1(page).split(QStringLiteral("\r\n"));
    lines.removeLast(); // after the last CR LF
    return lines;
}

} // namespace

class tst_TableTexts : public QObject {
    Q_OBJECT
private slots:
    void operationGrids_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("element");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        // The times sign inside the grid captions is GridTimes, not the letter x used in the
        // document block.
        const QString times = QString(GridTimes);
        // The element index counts from 0, so element 0 is the table of 1 and element 8 the table
        // of 9. Each element runs from "+ 0" to "+ 9".
        QTest::newRow("addition of 1") << int(GridOperation::Addition) << 0 << "1 + 0 = 1" << "1 + 9 = 10";
        QTest::newRow("addition of 2") << int(GridOperation::Addition) << 1 << "2 + 0 = 2" << "2 + 9 = 11";
        QTest::newRow("multiplication of 9 ends on 81")
            << int(GridOperation::Multiplication) << 8 << "9 " + times + " 0 = 0" << "9 " + times + " 9 = 81";
        QTest::newRow("subtraction of 1 ends negative")
            << int(GridOperation::Subtraction) << 0 << "1 - 0 = 1" << "1 - 9 = -8";
        QTest::newRow("subtraction of 9 never negative")
            << int(GridOperation::Subtraction) << 8 << "9 - 0 = 9" << "9 - 9 = 0";
    }
    void operationGrids()
    {
        QFETCH(int, operation);
        QFETCH(int, element);
        QFETCH(QString, first);
        QFETCH(QString, last);
        const QStringList captions = OperationGridCaptions(GridOperation(operation));
        QCOMPARE(captions.size(), 9);
        const QString caption = captions[element];
        // A grid caption ends each line with LF followed by CR, "\n\r", ten times. The count of LF
        // alone, also ten, shows no other line end is used.
        QVERIFY(caption.endsWith(QStringLiteral("\n\r")));
        QCOMPARE(caption.count(QStringLiteral("\n\r")), 10);
        QCOMPARE(caption.count(QLatin1Char('\n')), 10); // no other line end
        const QStringList lines = gridLines(caption);
        QCOMPARE(lines.size(), 10);
        QCOMPARE(lines.first(), first);
        QCOMPARE(lines.last(), last);
    }

    void subtractionOfOneHasEightNegatives()
    {
        const QStringList lines = gridLines(OperationGridCaptions(GridOperation::Subtraction)[0]);
        int negatives = 0;
        for (const QString& line : lines)
            negatives += line.contains(QStringLiteral("= -"));
        QCOMPARE(negatives, 8);
        QCOMPARE(lines[2], QStringLiteral("1 - 2 = -1"));
    }

    void divisionGrids_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("firstOfFirst");
        QTest::addColumn<QString>("lastOfLast");
        const QString d = QString(GridDivide);
        // Division lines read as dividend, GridDivide, two spaces, divisor, two spaces, then "=
        // quotient".
        QTest::newRow("by 2") << "DIV2" << "2 " + d + "  2  = 1" << "180 " + d + "  2  = 90";
        QTest::newRow("by 3 drops 273") << "DIV3" << "3 " + d + "  3  = 1" << "270 " + d + "  3  = 90";
        QTest::newRow("by 5 drops 455") << "DIV5" << "5 " + d + "  5  = 1" << "450 " + d + "  5  = 90";
        QTest::newRow("by 7 drops 637 to 700") << "DIV7" << "7 " + d + "  7  = 1" << "630 " + d + "  7  = 90";
        QTest::newRow("by 10 ends on 900") << "DIV10" << "10 " + d + "  10  = 1" << "900 " + d + "  10  = 90";
        QTest::newRow("by 11 ends on 990") << "DIV11" << "11 " + d + "  11  = 1" << "990 " + d + "  11  = 90";
    }
    void divisionGrids()
    {
        QFETCH(QString, kind);
        QFETCH(QString, firstOfFirst);
        QFETCH(QString, lastOfLast);
        const QStringList captions = DivisionGridCaptions(kind);
        QCOMPARE(captions.size(), 9);
        // DivisorOfKind gives n for a kind "DIVn". The grids are checked against it.
        const int n = DivisorOfKind(kind);
        for (int k = 0; k < 9; ++k) {
            const QStringList lines = gridLines(captions[k]);
            QCOMPARE(lines.size(), 10);
            QVERIFY(captions[k].endsWith(GridLineEnd));
            // Element k holds the quotients 10k + 1 to 10k + 10, in order.
            for (int i = 0; i < 10; ++i) {
                // For example, with k = 2 and i = 0, q = 21. For DIV7 that line must start "147 "
                // and end " = 21".
                const int q = 10 * k + i + 1;
                QVERIFY2(lines[i].startsWith(QString::number(q * n) + QLatin1Char(' ')), qPrintable(lines[i]));
                QVERIFY2(lines[i].endsWith(QStringLiteral(" = ") + QString::number(q)), qPrintable(lines[i]));
            }
        }
        QCOMPARE(gridLines(captions[0]).first(), firstOfFirst);
        QCOMPARE(gridLines(captions[8]).last(), lastOfLast);
        // All dividends are exact multiples, so no decimal comma appears.
        QVERIFY(!captions.join(QString()).contains(QLatin1Char(','))); // no decimals
    }

    void otherKindsWriteNoMultiple_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("table"); // a table of an operation
        QTest::newRow("addition") << "ADDITION" << true;
        QTest::newRow("none") << "NONE" << false;
        QTest::newRow("empty") << "" << false;
        // Kinds are matched exactly. Lower case, mixed case and a trailing blank all give divisor
        // 0 and nine empty division captions. ADDITION gives 0 too, because it is not a division.
        QTest::newRow("lower case") << "div7" << false;
        QTest::newRow("lower-case operation") << "Addition" << false;
        QTest::newRow("trailing blank") << "DIV7 " << false;
    }
    void otherKindsWriteNoMultiple()
    {
        QFETCH(QString, kind);
        QFETCH(bool, table);
        QCOMPARE(DivisorOfKind(kind), 0);
        // QStringList(9) is nine empty strings. DivisionGridCaptions still returns nine elements
        // when the kind is not a division.
        QCOMPARE(DivisionGridCaptions(kind), QStringList(9));
        // ADDITION has its own table, so the empty export and page below are checked only for
        // kinds that name no table.
        if (table)
            return;
        const QString block = TablesTextExport(kind, QStringLiteral("T"));
        // For a kind with no table, the export holds only the title and the two rules of 100
        // dashes, each followed by CR LF.
        QCOMPARE(block, QStringLiteral("T\r\n") + QString(100, QLatin1Char('-')) + QStringLiteral("\r\n") +
                            QString(100, QLatin1Char('-')) + QStringLiteral("\r\n"));
        const QStringList page = pageLines(TablesHtmlReport(kind, QStringLiteral("T")));
        // The page keeps its ten framing lines, with an empty table body between "<TBody>" and
        // "</TBody>".
        QCOMPARE(page.size(), 10);
        QCOMPARE(page[5], QStringLiteral("<TBody>"));
        QCOMPARE(page[6], QStringLiteral("</TBody>"));
    }

    void shownCaption()
    {
        // ShownCaption turns GridTimes into ×, GridDivide into ÷ and each "\n\r" into "\n". It
        // drops the last line end, so "2 × 3 = 6\n6 ÷  2  = 3" has no trailing break.
        const QString caption = QStringLiteral("2 ") + GridTimes + QStringLiteral(" 3 = 6\n\r6 ") + GridDivide +
                                QStringLiteral("  2  = 3\n\r");
        QCOMPARE(ShownCaption(caption), QStringLiteral("2 × 3 = 6\n6 ÷  2  = 3"));
    }

    void documentBlock_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("line"); // counted from 0: 0 title, 1 rule, 2 first table line
        QTest::addColumn<QString>("expected");
        // The division sign is written as the single character U+00F7, ÷.
        const QString div = QString(QChar(0xF7));
        // Each table line puts three tables side by side, separated by two tabs. Block 1 holds the
        // tables of 1, 4 and 7 from "+ 0" to "+ 9".
        QTest::newRow("addition, first of block 1") << "ADDITION" << 2 << "1 + 0 = 1\t\t4 + 0 = 4\t\t7 + 0 = 7";
        QTest::newRow("addition, last of block 3") << "ADDITION" << 33 << "3 + 9 = 12\t\t6 + 9 = 15\t\t9 + 9 = 18";
        QTest::newRow("subtraction, last of block 1")
            << "SOUSTRACTION" << 11 << "1 - 9 = -8\t\t4 - 9 = -5\t\t7 - 9 = -2";
        QTest::newRow("multiplication, first of block 2")
            << "MULTIPLICATION" << 13 << "2 x 0 = 0\t\t5 x 0 = 0\t\t8 x 0 = 0";
        QTest::newRow("multiplication, last of block 3")
            << "MULTIPLICATION" << 33 << "3 x 9 = 27\t\t6 x 9 = 54\t\t9 x 9 = 81";
        QTest::newRow("by 2, k = 1")
            << "DIV2" << 2 << "2 " + div + " 2  = 1\t\t62 " + div + " 2  = 31\t\t122 " + div + " 2  = 61";
        QTest::newRow("by 7, k = 10")
            << "DIV7" << 11 << "70 " + div + " 7  = 10\t\t280 " + div + " 7  = 40\t\t490 " + div + " 7  = 70";
        QTest::newRow("by 10, k = 30")
            << "DIV10" << 33 << "300 " + div + " 10  = 30\t\t600 " + div + " 10  = 60\t\t900 " + div + " 10  = 90";
        QTest::newRow("by 11, k = 30")
            << "DIV11" << 33 << "330 " + div + " 11  = 30\t\t660 " + div + " 11  = 60\t\t990 " + div + " 11  = 90";
    }
    void documentBlock()
    {
        QFETCH(QString, kind);
        QFETCH(int, line);
        QFETCH(QString, expected);
        const QString block = TablesTextExport(kind, QStringLiteral("TABLE X"));
        QVERIFY(block.endsWith(QStringLiteral("\r\n")));
        // There are 36 CR LF pairs and 36 LF characters in all, so every line ends in CR LF and no
        // LF stands alone.
        QCOMPARE(block.count(QStringLiteral("\r\n")), 36);
        QCOMPARE(block.count(QLatin1Char('\n')), 36);
        QStringList lines = block.split(QStringLiteral("\r\n"));
        lines.removeLast();
        QCOMPARE(lines.size(), 36);
        const QString rule(100, QLatin1Char('-'));
        QCOMPARE(lines[0], QStringLiteral("TABLE X"));
        QCOMPARE(lines[1], rule);
        QCOMPARE(lines[35], rule);
        // Same shape for every kind: an empty line after each block of ten.
        for (int i = 2; i < 35; ++i) {
            const bool empty = (i == 12 || i == 23 || i == 34);
            QCOMPARE(lines[i].isEmpty(), empty);
            if (!empty)
                QCOMPARE(lines[i].count(QStringLiteral("\t\t")), 2);
        }
        QCOMPARE(lines[line], expected);
        QVERIFY(!block.contains(QLatin1Char(',')));
    }

    void htmlPage_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<int>("line"); // counted from 0
        QTest::addColumn<QString>("expected");
        const QString div = QString(QChar(0xF7));
        QTest::newRow("addition first row")
            << "ADDITION" << "TABLE D'ADDITION" << 190 << 7 << "<td bgcolor=Gold>1 + 0 = 1</td>";
        QTest::newRow("addition second cell on its own line")
            << "ADDITION" << "TABLE D'ADDITION" << 190 << 9 << "4 + 0 = 4</td>";
        QTest::newRow("addition last row on YellowGreen")
            << "ADDITION" << "TABLE D'ADDITION" << 190 << 184 << "<td bgcolor=YellowGreen>9 + 9 = 18</td>";
        QTest::newRow("subtraction r = 1, j = 9")
            << "SOUSTRACTION" << "TABLE DE SOUSTRACTION" << 190 << 6 + 9 * 6 + 1
            << "<td bgcolor=Gold>1 - 9 = -8</td>";
        QTest::newRow("multiplication uses the letter x")
            << "MULTIPLICATION" << "TABLE DE MULTIPLICATION" << 190 << 10 << "<td bgcolor=Gold>7 x 0 = 0</td>";
        QTest::newRow("by 3 first row on LemonChiffon")
            << "DIV3" << "TABLE DE DIVISION PAR 3" << 220 << 7
            << "<td bgcolor=LemonChiffon>3 " + div + " 3 = 1</td>";
        QTest::newRow("by 3 second dividend") << "DIV3" << "TABLE DE DIVISION PAR 3" << 220 << 9
                                              << "93 " + div + " 3 = 31</td>";
        QTest::newRow("by 3 second row on Gold")
            << "DIV3" << "TABLE DE DIVISION PAR 3" << 220 << 14 << "<td bgcolor=Gold>6 " + div + " 3 = 2</td>";
        QTest::newRow("by 2 first row on YellowGreen")
            << "DIV2" << "TABLE DE DIVISION PAR 2" << 220 << 7
            << "<td bgcolor=YellowGreen>2 " + div + " 2 = 1</td>";
        // A division row takes seven lines. Row 29, the last of 30, starts its first cell at 6 +
        // 29 × 7 + 1 = 210. The third cell holds the largest dividend, at 215.
        QTest::newRow("by 2 last row on Gold")
            << "DIV2" << "TABLE DE DIVISION PAR 2" << 220 << 6 + 29 * 7 + 1
            << "<td bgcolor=Gold>60 " + div + " 2 = 30</td>";
        QTest::newRow("by 11 last dividend") << "DIV11" << "TABLE DE DIVISION PAR 11" << 220 << 6 + 29 * 7 + 5
                                             << "990 " + div + " 11 = 90</td>";
        QTest::newRow("by 10 second row on YellowGreen")
            << "DIV10" << "TABLE DE DIVISION PAR 10" << 220 << 14
            << "<td bgcolor=YellowGreen>20 " + div + " 10 = 2</td>";
    }
    void htmlPage()
    {
        QFETCH(QString, kind);
        QFETCH(QString, heading);
        QFETCH(int, lineCount);
        QFETCH(int, line);
        QFETCH(QString, expected);
        const QByteArray page = TablesHtmlReport(kind, heading);
        // The page ends with exactly one CR LF after "</HTML>".
        QVERIFY(page.endsWith("</HTML>\r\n"));
        QVERIFY(!page.endsWith("\r\n\r\n"));
        const QStringList lines = pageLines(page);
        QCOMPARE(lines.size(), lineCount);
        QCOMPARE(lines[0], QStringLiteral("<HTML>"));
        // The page declares windows-1252, matching the single 0xF7 byte it uses for each division
        // sign.
        QCOMPARE(lines[1], QStringLiteral("<Head><meta charset=windows-1252><Title>Les tables</Title></Head>"));
        QCOMPARE(lines[3], QStringLiteral("<Table border=0 cellspacing=1 cellpadding=2 width=350px>"));
        QCOMPARE(lines[4], QStringLiteral("<caption><h2>") + heading + QStringLiteral("</h2></caption>"));
        QCOMPARE(lines[lineCount - 4], QStringLiteral("</TBody>"));
        QCOMPARE(lines[lineCount - 1], QStringLiteral("</HTML>"));
        QCOMPARE(lines[line], expected);
        // Every byte is ASCII but the division signs, one byte 0xF7 each.
        int divisionSigns = 0;
        // Each byte other than a division sign must be ASCII. A division page carries 90 signs,
        // three cells on each of 30 rows.
        for (char c : page) {
            if (uchar(c) == 0xF7)
                ++divisionSigns;
            else
                QVERIFY(uchar(c) < 0x80);
        }
        QCOMPARE(divisionSigns, DivisorOfKind(kind) ? 90 : 0);
        // Among division kinds, YellowGreen rows appear only for DIV2 and DIV10. Operation tables,
        // with divisor 0, are not limited here.
        if (DivisorOfKind(kind) != 2 && DivisorOfKind(kind) != 10)
            QVERIFY(!page.contains("YellowGreen") || DivisorOfKind(kind) == 0);
    }

    // A browser reads the page by the encoding it declares (in its first 1024
    // bytes), whatever its own default: every character shows as written.
    void htmlPageDeclaresItsEncoding_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("shown");
        QTest::newRow("division signs") << "DIV3" << "TABLE DE DIVISION PAR 3" << QString::fromUtf8("93 ÷ 3 = 31");
        QTest::newRow("last division sign") << "DIV11" << "TABLE DE DIVISION PAR 11"
                                            << QString::fromUtf8("990 ÷ 11 = 90");
        QTest::newRow("heading beyond the page's bytes")
            << "ADDITION" << QString::fromUtf8("Table – cœur à 5 €")
            << QString::fromUtf8("<h2>Table – cœur à 5 €</h2>");
    }
    void htmlPageDeclaresItsEncoding()
    {
        QFETCH(QString, kind);
        QFETCH(QString, heading);
        QFETCH(QString, shown);
        const QByteArray page = TablesHtmlReport(kind, heading);
        const QRegularExpression declaration(QStringLiteral("<meta charset=([A-Za-z0-9_-]+)>"),
                                             QRegularExpression::CaseInsensitiveOption);
        // The declaration is sought only in the first 1024 bytes. These are read as Latin-1, which
        // keeps the ASCII declaration intact.
        const QRegularExpressionMatch match = declaration.match(QString::fromLatin1(page.left(1024)));
        QVERIFY2(match.hasMatch(), "no encoding declared where a browser looks for it");
        // The decoder is built from the declared name. It is invalid when Qt knows no encoding by
        // that name.
        QStringDecoder decoder(match.captured(1).toLatin1().constData());
        QVERIFY2(decoder.isValid(), qPrintable(match.captured(1)));
        QString text = decoder.decode(page);
        QVERIFY(!decoder.hasError());
        // Character references, as the browser resolves them.
        const QRegularExpression reference(QStringLiteral("&#([0-9]+);"));
        // Each numeric character reference is replaced by the character it names. The search
        // restarts from the beginning after every replacement until none is left.
        for (QRegularExpressionMatch m = reference.match(text); m.hasMatch(); m = reference.match(text))
            text.replace(m.capturedStart(), m.capturedLength(), QString::fromUcs4(std::array<char32_t, 1>{
                                                                     char32_t(m.captured(1).toUInt())}.data(), 1));
        QVERIFY2(text.contains(shown), qPrintable(text.left(400)));
        // The decoded text must not contain any replacement character, so every byte was decoded
        // under the declared encoding.
        QVERIFY(!text.contains(QChar::ReplacementCharacter));
    }

    void htmlPageRepeatsAndFollowsItsHeading()
    {
        const QByteArray first = TablesHtmlReport(QStringLiteral("DIV7"), QStringLiteral("TABLE DE DIVISION PAR 7"));
        // The same kind and heading must give byte-identical pages.
        QCOMPARE(TablesHtmlReport(QStringLiteral("DIV7"), QStringLiteral("TABLE DE DIVISION PAR 7")), first);
        const QStringList a = pageLines(first);
        const QStringList b = pageLines(TablesHtmlReport(QStringLiteral("DIV7"), QStringLiteral("Autre <titre>")));
        QCOMPARE(a.size(), b.size());
        for (int i = 0; i < a.size(); ++i)
            QCOMPARE(a[i] == b[i], i != 4);
        // The heading is escaped in the caption, with < and > becoming &lt; and &gt;.
        QCOMPARE(b[4], QStringLiteral("<caption><h2>Autre &lt;titre&gt;</h2></caption>"));
    }
};

CALVORIN_LOGIC_TEST_MAIN(tst_TableTexts)
#include "tst_table_texts.moc"
