// The teacher's sheets without windows: dates and names, the dates among a
// folder's names, the layout of a sheet file, the reader of numbers, the marking of
// an answer and the points.
#include "support/logic_harness.h"
#include "core/shared_procedures.h"
#include "exercises_tests/logic/sheet_files.h"
#include "exercises_tests/logic/teacher_marking.h"
#include "exercises_tests/logic/written_answers.h"

#include <QDir>

#include <cmath>
#include <limits>
#include <QFile>
#include <QTemporaryDir>

using namespace sheets;

// Qt Test runs each private slot below as one test function; a slot named X_data fills a table of
// rows, and X then runs once for each row, taking that row's columns through QFETCH in the order
// addColumn declared them. The functions check the sheet logic directly: dates, file names, the
// folder, reading and writing sheet text, the number reader, answer marking, points per exercise
// and the final note.
class tst_SheetFiles : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function, so no test sees state left behind by the one before it.
    void init() { calvorin::test::freshLogic(); }
    // Runs after every test function. datesAmongNames changes the default locale and its last row
    // leaves it at US English; resetting it to French here keeps every later test reading and
    // printing numbers and dates under the French default.
    void cleanup() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

    // Typed dates: day, month and year in that order, with any run of blanks or slashes between
    // them. A two-digit year reads as 20yy ("13" gives 2013). A day the calendar lacks, such as 31
    // February, gives no date.
    void typedDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("date"); // "dd mm yyyy", "" for no date
        QTest::newRow("the sheet's own form") << "05 03 2013" << "05 03 2013";
        QTest::newRow("one digit each") << "5 3 2013" << "05 03 2013";
        QTest::newRow("slashes") << "05/03/2013" << "05 03 2013";
        QTest::newRow("blanks around and between") << " 05  03 2013 " << "05 03 2013";
        QTest::newRow("two-digit year") << "05 03 13" << "05 03 2013";
        QTest::newRow("no 31st of February") << "31 02 2013" << "";
        QTest::newRow("year first") << "2013 03 05" << "";
        QTest::newRow("month 13") << "05 13 2013" << "";
        QTest::newRow("letters") << "abc" << "";
        QTest::newRow("empty") << "" << "";
    }
    // ReadSheetDate returns an empty optional for text it cannot read. The check prints a read
    // date back through SheetDateText, so one string column covers both a date and no date.
    void typedDates()
    {
        QFETCH(QString, text);
        QFETCH(QString, date);
        const std::optional<QDate> read = ReadSheetDate(text);
        // An absent date becomes an empty QString, which must equal the row's "" for the row to
        // pass.
        QCOMPARE(read ? SheetDateText(*read) : QString(), date);
    }

    // Names are built from the date in the sheet's "dd mm yyyy" form: "FICHE" plus the date plus
    // ".TXT" for the exercises, and "SOL" plus the date plus ".TXT" for the solutions.
    // IsSolutionFileName accepts a lower-case "sol" prefix, and it turns down an exercise file's
    // name.
    void fileNames()
    {
        const QDate date(2013, 3, 5);
        QCOMPARE(ExerciseFileName(date), QStringLiteral("FICHE05 03 2013.TXT"));
        QCOMPARE(SolutionFileName(date), QStringLiteral("SOL05 03 2013.TXT"));
        QVERIFY(IsSolutionFileName(QStringLiteral("sol05 03 2013.TXT")));
        QVERIFY(!IsSolutionFileName(QStringLiteral("FICHE05 03 2013.TXT")));
    }

    // DateOfExerciseFileName ignores the case of the "FICHE" prefix but needs the extension in
    // capitals: "FICHE05 03 2013.txt" gives no date. It also turns down a solution's name and a
    // date part that is missing or is not a date.
    void exerciseFileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("date");
        QTest::newRow("capitals") << "FICHE05 03 2013.TXT" << "05 03 2013";
        QTest::newRow("lower-case prefix") << "fiche05 03 2013.TXT" << "05 03 2013";
        QTest::newRow("lower-case extension") << "FICHE05 03 2013.txt" << "";
        QTest::newRow("solution file") << "SOL05 03 2013.TXT" << "";
        QTest::newRow("no date part") << "FICHE.TXT" << "";
        QTest::newRow("date part not a date") << "FICHEabc.TXT" << "";
    }
    void exerciseFileNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, date);
        const std::optional<QDate> read = DateOfExerciseFileName(name);
        QCOMPARE(read ? SheetDateText(*read) : QString(), date);
    }

    // QTemporaryDir makes a folder that exists for this test and is removed when the test ends.
    // Traced: an empty path gives the program's own "Fiches" folder; a folder that does not exist
    // gives that same fallback, even with a trailing backslash; an existing folder ending in
    // either "\" or "/" is returned as dir.path(), with the trailing separator gone.
    void sheetFolder()
    {
        QTemporaryDir dir;
        const QString program = dir.path() + QStringLiteral("/prog");
        QCOMPARE(SheetFolder(QString(), program), program + QStringLiteral("/Fiches"));
        // "absent" is never created, so the fallback to the program's folder is taken.
        QCOMPARE(SheetFolder(dir.path() + QStringLiteral("/absent\\"), program), program + QStringLiteral("/Fiches"));
        QCOMPARE(SheetFolder(dir.path() + QStringLiteral("\\"), program), dir.path());
        QCOMPARE(SheetFolder(dir.path() + QStringLiteral("/"), program), dir.path());
    }

    // One entry per date, oldest first, whatever the locale's order of day and
    // month; stray names and solution files are passed over.
    void datesAmongNames_data()
    {
        // The locale is passed as a column so the same list of names is read under two orders of
        // day and month.
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("French") << QLocale(QLocale::French, QLocale::France);
        QTest::newRow("month first") << QLocale(QLocale::English, QLocale::UnitedStates);
    }
    void datesAmongNames()
    {
        QFETCH(QLocale, locale);
        // The default locale is set for the whole process; cleanup puts back the French one after
        // this function.
        QLocale::setDefault(locale);
        QStringList names;
        // Both spellings of 05 03 2013 (FICHE and fiche) collapse to one entry. The ".txt" name,
        // the SOL name, the names with no date or a non-date, the name starting with a dot and the
        // names with the ".new" and ".commit" suffixes all give no entry. The 2012 date comes out
        // first even though it is listed after 2013.
        for (const char* name : {"FICHE05 03 2013.TXT", "fiche05 03 2013.TXT", "FICHE01 12 2012.TXT",
                                 "FICHE06 03 2013.txt", "SOL07 03 2013.TXT", "FICHE.TXT", "FICHEabc.TXT",
                                 ".FICHE09 03 2013.TXT", "FICHE05 03 2013.TXT.new", "FICHE05 03 2013.TXT.commit"})
            names << QString::fromLatin1(name);
        QStringList dates;
        for (const QDate& date : SheetDatesOf(names))
            dates << SheetDateText(date);
        // The result is fixed whatever the locale, so SheetDatesOf reads names in the sheet's own
        // day-month-year form and never through the locale's date format.
        QCOMPARE(dates, QStringList({QStringLiteral("01 12 2012"), QStringLiteral("05 03 2013")}));
    }

    // The name a folder holds a file under: the exact one first, else one
    // in another case, else the name as given.
    void nameInAnyCase_data()
    {
        // names is the folder's listing, name is the one asked for, and found is what
        // NameInAnyCase must return.
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("found");
        QTest::newRow("another case only") << QStringList{"sol05 03 2013.txt"} << "SOL05 03 2013.TXT"
                                           << "sol05 03 2013.txt";
        QTest::newRow("not there") << QStringList{"sol05 03 2013.txt"} << "FICHE05 03 2013.TXT"
                                   << "FICHE05 03 2013.TXT";
        // When the listing holds both the exact name and one in another case, the exact name wins,
        // whatever order they come in.
        QTest::newRow("the exact name first") << QStringList{"sol05 03 2013.txt", "SOL05 03 2013.TXT"}
                                              << "SOL05 03 2013.TXT" << "SOL05 03 2013.TXT";
        // An empty listing gives back the name as asked.
        QTest::newRow("an empty folder") << QStringList{} << "SOL05 03 2013.TXT" << "SOL05 03 2013.TXT";
    }
    void nameInAnyCase()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, name);
        QFETCH(QString, found);
        QCOMPARE(NameInAnyCase(names, name), found);
    }

    // Items are split on lines that read "ZZ", ignoring case and the blanks around it. An item's
    // lines are joined with "\n", whatever line ends the file used, and blank lines, including
    // lines of only spaces, are dropped. The blanks inside a kept line stay.
    void readingItems_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("an item's lines kept, blank lines dropped")
            << "a\r\n\r\n  \r\nb\r\nZZ\r\nc\r\n" << QStringList{"a\nb", "c"};
        QTest::newRow("an exercise of two lines")
            << "Une classe a 24 élèves.\r\nCombien de groupes de 4 ?\r\nZZ\r\n6 X 7 =\r\n"
            << QStringList{"Une classe a 24 élèves.\nCombien de groupes de 4 ?", "6 X 7 ="};
        // The two ends of the text are handled differently: a separator at the very start opens an
        // empty first item, while one at the very end closes the last item without opening
        // another.
        QTest::newRow("separator first gives an empty item") << "ZZ\r\na\r\n" << QStringList{"", "a"};
        QTest::newRow("separator last gives no empty item") << "a\r\nZZ\r\n" << QStringList{"a"};
        QTest::newRow("one item, no separator") << "3 + 4 =\r\n" << QStringList{"3 + 4 ="};
        QTest::newRow("separator in lower case with blanks") << "a\r\n zz  \r\nb" << QStringList{"a", "b"};
        // "pizza" and "puzzle" hold "zz" inside a word, which is not a line that is ZZ alone, so
        // they stay text.
        QTest::newRow("pizza stays an exercise")
            << "Trois pizzas coûtent 12 €\r\nZZ\r\npuzzle\r\n" << QStringList{"Trois pizzas coûtent 12 €", "puzzle"};
        // A lone LF and a lone CR each end a line just as CRLF does, so "a\nZZ\rb" splits into two
        // items.
        QTest::newRow("LF alone and CR alone end lines") << "a\nZZ\rb" << QStringList{"a", "b"};
        QTest::newRow("blanks inside a line kept") << "  x  \r\n" << QStringList{"  x  "};
        QTest::newRow("empty file") << "" << QStringList{};
        // After "e1", the first "ZZ" closes e1 and the second closes an empty item, so {"e1", ""}
        // comes back. This is the form writingItems produces for an empty last item.
        QTest::newRow("two separators at the end: an empty last item") << "e1\nZZ\nZZ\n" << QStringList{"e1", ""};
        // A byte-order mark is removed wherever it stands: at the start, alone on a line (which
        // then counts as blank and is dropped) and between the two Z's, which then read as a
        // separator.
        QTest::newRow("a byte-order mark is no character")
            << QString(QChar(0xFEFF)) + "a\r\n" + QChar(0xFEFF) + "\r\nZ" + QChar(0xFEFF) + "Z\r\nb"
            << QStringList{"a", "b"};
    }
    void readingItems()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, items);
        // Both readers must give the same items for any text that fits the limits; every row here
        // fits.
        QCOMPARE(SheetItems(text), items);
        QCOMPARE(SheetItemsWithinLimits(text), std::optional<QStringList>(items));
    }

    // The reading of a sheet file stops as soon as it passes a limit; what
    // fits reads as it always did.
    void itemsWithinLimits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fit");
        // Builds count copies of item with a "ZZ" line between them and one CRLF at the end;
        // joined(2, "x") gives "x\r\nZZ\r\nx\r\n".
        const auto joined = [](int count, const QString& item) {
            QStringList items(count, item);
            return items.join(QStringLiteral("\r\nZZ\r\n")) + QStringLiteral("\r\n");
        };
        // The limit on the number of items is 32 767, one item per copy, so one more copy goes
        // over it.
        QTest::newRow("32 767 exercises") << joined(32767, QStringLiteral("x")) << true;
        QTest::newRow("32 768 exercises") << joined(32768, QStringLiteral("x")) << false;
        // By the reading rules above, each "ZZ\n" on its own closes one empty item, so n
        // separators alone give n items: 32 767 fit and 32 768 do not.
        QTest::newRow("32 767 separators alone") << QStringLiteral("ZZ\n").repeated(32767) << true;
        QTest::newRow("32 768 separators alone") << QStringLiteral("ZZ\n").repeated(32768) << false;
        // 32 767 empty items plus the last "x" make 32 768 items, one over the limit.
        QTest::newRow("32 767 separators and a last exercise")
            << QStringLiteral("ZZ\n").repeated(32767) + QStringLiteral("x\n") << false;
        // Length is counted on the item as read, with the "\n" that joins its lines: 5000 + 1 +
        // 4999 = 10 000 fits, while 5000 + 1 + 5000 = 10 001 does not.
        QTest::newRow("10 000 characters on two lines")
            << QString(5000, QLatin1Char('x')) + QStringLiteral("\r\n") + QString(4999, QLatin1Char('y')) << true;
        QTest::newRow("10 001 characters on two lines")
            << QString(5000, QLatin1Char('x')) + QStringLiteral("\r\n") + QString(5000, QLatin1Char('y')) << false;
        // An item over 10 000 characters fails the whole text, whether it comes first or last.
        QTest::newRow("an exercise too long before a short one")
            << QString(10001, QLatin1Char('x')) + QStringLiteral("\nZZ\nx") << false;
        QTest::newRow("a last exercise too long")
            << QStringLiteral("x\nZZ\n") + QString(10001, QLatin1Char('x')) << false;
    }
    void itemsWithinLimits()
    {
        QFETCH(QString, text);
        QFETCH(bool, fit);
        // SheetItemsWithinLimits gives no value for text past a limit. The second check has
        // SheetItemsFit judge the fully read items by the same limits, so the two ways must agree.
        const std::optional<QStringList> read = SheetItemsWithinLimits(text);
        QCOMPARE(read.has_value(), fit);
        QCOMPARE(SheetItemsFit(SheetItems(text)), fit);
        // Only text that fits has read items to compare; they must be exactly what SheetItems
        // reads.
        if (fit)
            QCOMPARE(*read, SheetItems(text));
    }

    // Writing puts CRLF after every line and a "ZZ" line between items. An empty list writes
    // nothing. Blank lines inside an item are left out, since reading would drop them anyway.
    void writingItems_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("text");
        QTest::newRow("three exercises") << QStringList{"e1", "e2", "e3"} << "e1\r\nZZ\r\ne2\r\nZZ\r\ne3\r\n";
        QTest::newRow("one exercise, no separator") << QStringList{"√16 ="} << "√16 =\r\n";
        QTest::newRow("none: an empty file") << QStringList{} << "";
        QTest::newRow("a line break inside an item") << QStringList{"a\nb", "c"} << "a\r\nb\r\nZZ\r\nc\r\n";
        QTest::newRow("an item's blank lines left out, as reading drops them")
            << QStringList{"a\n\n  \r\nb\n", "c"} << "a\r\nb\r\nZZ\r\nc\r\n";
        // An empty last item needs one more "ZZ" so that reading opens and closes it; without it
        // the item would be lost.
        QTest::newRow("an empty last item closed by one more separator")
            << QStringList{"e1", ""} << "e1\r\nZZ\r\nZZ\r\n";
        // A single empty item is written as one "ZZ\r\n", which reads back as {""}.
        QTest::newRow("one empty item") << QStringList{""} << "ZZ\r\n";
        QTest::newRow("an empty item between two") << QStringList{"a", "", "b"} << "a\r\nZZ\r\nZZ\r\nb\r\n";
    }
    void writingItems()
    {
        QFETCH(QStringList, items);
        QFETCH(QString, text);
        QCOMPARE(SheetText(items), text);
        // The file bytes are the UTF-8 of SheetText with nothing added before them; a byte-order
        // mark would make the two differ.
        QCOMPARE(SheetFileBytes(items), text.toUtf8());
    }

    // Items with no blank lines and no line break at their end come back from a write and a read
    // exactly as they were, accents and the decimal comma included.
    void roundTrip()
    {
        const QStringList items{"Combien font 12,5 + 7 ?", "√81 =", "Un train part à 8 h",
                                "Une classe a 24 élèves.\nCombien de groupes de 4 ?"};
        QCOMPARE(SheetItems(SheetText(items)), items);
    }

    // What a save writes, an opening reads back and a second save writes
    // again to the same bytes.
    void saveOpenSaveKeepsTheBytes_data()
    {
        // Each row holds items that do not come back unchanged after one reading, because blank
        // lines and line ends at an item's end are dropped. The test asks only that the number of
        // items and the bytes of a second save stay the same.
        QTest::addColumn<QStringList>("items");
        QTest::newRow("two lines") << QStringList{"Une classe a 24 élèves.\nCombien de groupes de 4 ?", "7 + 5 ="};
        QTest::newRow("an empty line between two") << QStringList{"a\n\nb"};
        // "a\n" reads back as "a" and "b\r\n" as "b", yet both write the same lines as before, so
        // the bytes still match.
        QTest::newRow("a line ending the item") << QStringList{"a\n", "b\r\n"};
        QTest::newRow("blanks kept inside lines") << QStringList{"  x  \n  y"};
        QTest::newRow("an empty item first") << QStringList{"", "a"};
        QTest::newRow("an empty item last") << QStringList{"a", ""};
        // Three empty items write as "ZZ\r\n" three times and read back as three empty items.
        QTest::newRow("empty items only") << QStringList{"", "", ""};
    }
    void saveOpenSaveKeepsTheBytes()
    {
        QFETCH(QStringList, items);
        const QByteArray saved = SheetFileBytes(items);
        const QStringList opened = SheetItems(QString::fromUtf8(saved));
        // No item may be merged or lost between save and opening, empty ones included.
        QCOMPARE(opened.size(), items.size());
        // Writing what was read gives the first bytes again, so a second save of an unchanged
        // sheet leaves its file as it was.
        QCOMPARE(SheetFileBytes(opened), saved);
    }

    // What the windows can lay out at once; a save refuses the rest.
    void itemsFit_data()
    {
        // The same two limits as itemsWithinLimits: at most 32 767 items and at most 10 000
        // characters in one item.
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("fit");
        QTest::newRow("32 767 short items") << 32767 << 3 << true;
        QTest::newRow("32 768 items") << 32768 << 1 << false;
        QTest::newRow("an item of 10 000 characters") << 1 << 10000 << true;
        QTest::newRow("an item of 10 001 characters") << 1 << 10001 << false;
    }
    void itemsFit()
    {
        QFETCH(int, count);
        QFETCH(int, length);
        QFETCH(bool, fit);
        // Builds count identical items, each of length copies of 'x'.
        QStringList items(count, QString(length, QLatin1Char('x')));
        QCOMPARE(SheetItemsFit(items), fit);
    }

    // A line counts as a separator only when it is ZZ alone, up to case and the blanks around it.
    // "pizza", "zzz" and "a zz" are not, so no item has one and the index is -1.
    void separatorLinesInItems_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("line");
        QTest::newRow("none; pizza is text") << QStringList{"pizza", "zzz", "a zz"} << -1 << QString();
        // In "b\n zZ \nc" the middle line is a separator; SeparatorLineOf gives it without its
        // blanks and in its own case, as "zZ".
        QTest::newRow("a line of its own") << QStringList{"a", "b\n zZ \nc"} << 1 << "zZ";
        QTest::newRow("the whole item") << QStringList{"ZZ"} << 0 << "ZZ";
    }
    void separatorLinesInItems()
    {
        QFETCH(QStringList, items);
        QFETCH(int, index);
        QFETCH(QString, line);
        // The index is cast to int to match the column; -1 stands for no item.
        QCOMPARE(int(FirstItemWithSeparatorLine(items)), index);
        if (index >= 0)
            QCOMPARE(SeparatorLineOf(items.at(index)), line);
    }

    // Every number of a text in order: what the marking compares.
    void numbers_data()
    {
        // NaN marks a number the reader could not hold in a double. It never equals any value,
        // itself included, so such rows are checked with std::isnan further down instead of by
        // equality.
        const double unreadable = std::numeric_limits<double>::quiet_NaN();
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<double>>("numbers");
        QTest::newRow("whole") << "42" << QList<double>{42};
        // A decimal comma and a decimal point both read as the decimal separator, whatever the
        // locale.
        QTest::newRow("decimal comma") << "2,7" << QList<double>{2.7};
        QTest::newRow("decimal point") << "12.5" << QList<double>{12.5};
        QTest::newRow("negative") << "-4" << QList<double>{-4};
        // The typographic minus (U+2212) reads as "-", and a blank or a no-break space may stand
        // between the sign and its digits.
        QTest::newRow("typographic minus") << QStringLiteral("\u22124") << QList<double>{-4};
        QTest::newRow("sign then blank") << "- 4" << QList<double>{-4};
        QTest::newRow("a no-break space between the sign and the number")
            << QStringLiteral("-\u00A012") << QList<double>{-12};
        QTest::newRow("plus sign") << "+7" << QList<double>{7};
        QTest::newRow("words before") << "x = 3 cm" << QList<double>{3};
        // "h" splits a duration into hours and minutes, so "1 h 30" gives two numbers. A trailing
        // "min" is a word and adds no number.
        QTest::newRow("a duration") << "1 h 30" << QList<double>{1, 30};
        QTest::newRow("a duration without blanks") << "1h30" << QList<double>{1, 30};
        QTest::newRow("a duration with its minutes' unit") << "1 h 30 min" << QList<double>{1, 30};
        QTest::newRow("minutes alone") << "90 min" << QList<double>{90};
        // "/" splits a fraction into its numerator and denominator, as two numbers in order.
        QTest::newRow("a fraction") << "2/3" << QList<double>{2, 3};
        QTest::newRow("a fraction with blanks") << "2 / 3" << QList<double>{2, 3};
        QTest::newRow("a fraction, words after") << "2/3 de la tarte" << QList<double>{2, 3};
        // A minus between two numbers belongs to the second: "10-4" gives 10 and -4 and never 6,
        // and a blank on either side changes nothing.
        QTest::newRow("the minus between two is the second's") << "10-4" << QList<double>{10, -4};
        QTest::newRow("the minus between two, blanks around") << "10 - 4" << QList<double>{10, -4};
        QTest::newRow("each number its own minus") << "-10-4" << QList<double>{-10, -4};
        // A minus that opens the text belongs to the first number only; "et 5" has no sign of its
        // own, so 5 stays positive.
        QTest::newRow("the first's minus is not the second's")
            << QStringLiteral("−4 et 5") << QList<double>{-4, 5};
        // Nothing but a blank, a "/" or an "h" between: the second number
        // still has no minus of its own.
        QTest::newRow("the first's minus, a blank between") << QStringLiteral("\u22124 5") << QList<double>{-4, 5};
        QTest::newRow("the first's minus, a slash between") << "-4/5" << QList<double>{-4, 5};
        QTest::newRow("the first's minus, an h between") << "-1h30" << QList<double>{-1, 30};
        // A blank before "-3" lets the minus stand as the second number's own sign.
        QTest::newRow("the second's own minus after a blank") << "2 -3" << QList<double>{2, -3};
        QTest::newRow("both minus, a blank between") << "-2 -3" << QList<double>{-2, -3};
        // A word processor's dashes are minus signs, as "-" is; its em dash
        // is punctuation.
        QTest::newRow("en dash") << QStringLiteral("\u20132 °C") << QList<double>{-2};
        // Figure dash, small hyphen-minus and full-width hyphen-minus all read as "-".
        QTest::newRow("figure dash") << QStringLiteral("\u20122") << QList<double>{-2};
        QTest::newRow("small hyphen-minus") << QStringLiteral("\uFE632") << QList<double>{-2};
        QTest::newRow("full-width hyphen-minus") << QStringLiteral("\uFF0D2") << QList<double>{-2};
        QTest::newRow("en dash, then a blank") << QStringLiteral("\u2013 4") << QList<double>{-4};
        QTest::newRow("the en dash between two is the second's")
            << QStringLiteral("10\u20134") << QList<double>{10, -4};
        QTest::newRow("the en dash between two, blanks around")
            << QStringLiteral("10 \u2013 4") << QList<double>{10, -4};
        QTest::newRow("the first's en dash, a blank between")
            << QStringLiteral("\u20134 5") << QList<double>{-4, 5};
        QTest::newRow("em dash") << QStringLiteral("\u20142") << QList<double>{2};
        QTest::newRow("em dash between two") << QStringLiteral("12 \u2014 environ 3") << QList<double>{12, 3};
        // The hyphens show as "-" does: a minus before a digit.
        QTest::newRow("hyphen") << QStringLiteral("\u20102") << QList<double>{-2};
        QTest::newRow("non-breaking hyphen") << QStringLiteral("\u20117") << QList<double>{-7};
        QTest::newRow("non-breaking hyphen, then a blank") << QStringLiteral("\u2011 7") << QList<double>{-7};
        QTest::newRow("the hyphen between two is the second's")
            << QStringLiteral("10\u20104") << QList<double>{10, -4};
        // Between letters a hyphen is no sign, and "vingt-deux" holds no digits, so no number is
        // read.
        QTest::newRow("a hyphen between words is no number") << QStringLiteral("vingt\u2011deux") << QList<double>{};
        // A fraction character is the fraction it shows, never joined to a
        // number beside it.
        QTest::newRow("three and a half") << QStringLiteral("3 \u00BD") << QList<double>{3, 1, 2};
        QTest::newRow("three and a half, no blank") << QStringLiteral("3\u00BD") << QList<double>{3, 1, 2};
        QTest::newRow("three and a half, a no-break space")
            << QStringLiteral("3\u00A0\u00BD") << QList<double>{3, 1, 2};
        QTest::newRow("three quarters") << QStringLiteral("\u00BE") << QList<double>{3, 4};
        QTest::newRow("a quarter of a cake") << QStringLiteral("\u00BC de g\u00E2teau") << QList<double>{1, 4};
        QTest::newRow("two thirds, a unit after") << QStringLiteral("\u2154 m") << QList<double>{2, 3};
        // Traced: ⅓ gives 1, 3; ⅕ gives 1, 5; and so on for each character in turn, down to ⅒,
        // which gives 1, 10. These are the pairs in the expected list, in order.
        QTest::newRow("every fraction character")
            << QStringLiteral("\u2153\u2155\u2156\u2157\u2158\u2159\u215A\u2150\u215B\u215C\u215D\u215E\u2151\u2152")
            << QList<double>{1, 3, 1, 5, 2, 5, 3, 5, 4, 5, 1, 6, 5, 6, 1, 7, 1, 8, 3, 8, 5, 8, 7, 8, 1, 9, 1, 10};
        // "↉" gives a numerator of 0 and a denominator of 3.
        QTest::newRow("zero thirds") << QStringLiteral("\u2189") << QList<double>{0, 3};
        // A minus before a fraction character goes to its numerator only: "-½" gives -1 and 2.
        QTest::newRow("minus a half") << QStringLiteral("-\u00BD") << QList<double>{-1, 2};
        QTest::newRow("minus three and a half") << QStringLiteral("\u22123\u00BD") << QList<double>{-3, 1, 2};
        QTest::newRow("a fraction character after a decimal")
            << QStringLiteral("2,5\u00BD") << QList<double>{2.5, 1, 2};
        // A digit right after a fraction character starts a new number: "½5" gives 1, 2 and then
        // 5.
        QTest::newRow("a digit after a fraction character is a number of its own")
            << QStringLiteral("\u00BD5") << QList<double>{1, 2, 5};
        // Thousands grouping ends at the fraction character: "1 000½" gives 1000 and then 1, 2.
        QTest::newRow("thousands before a fraction character")
            << QStringLiteral("1 000\u00BD") << QList<double>{1000, 1, 2};
        // The fraction slash (U+2044) splits as "/" does.
        QTest::newRow("the fraction slash") << QStringLiteral("3\u20444") << QList<double>{3, 4};
        QTest::newRow("a whole and a fraction with the fraction slash")
            << QStringLiteral("2 1\u20442") << QList<double>{2, 1, 2};
        // What shows nothing is not there: it splits no number.
        QTest::newRow("a soft hyphen inside a number") << QStringLiteral("2\u00AD7") << QList<double>{27};
        QTest::newRow("a word joiner inside a number") << QStringLiteral("1\u20600000") << QList<double>{10000};
        QTest::newRow("a zero-width space inside a number") << QStringLiteral("4\u200B5,2\u200B5") << QList<double>{45.25};
        QTest::newRow("a byte-order mark before a number") << QStringLiteral("\uFEFF-12") << QList<double>{-12};
        QTest::newRow("a byte-order mark between the minus and the digit")
            << QStringLiteral("-\uFEFF12") << QList<double>{-12};
        QTest::newRow("a soft hyphen before the decimals") << QStringLiteral("3,\u00AD5") << QList<double>{3.5};
        QTest::newRow("a soft hyphen inside the group after a blank")
            << QStringLiteral("1 0\u00AD00") << QList<double>{1000};
        // Once the soft hyphen is dropped, the "2" is glued to "m" again and counts as its square,
        // so only 12 is read.
        QTest::newRow("a soft hyphen between a unit and its square")
            << QStringLiteral("12 m\u00AD2") << QList<double>{12};
        // A blank joins digits only as the blank between thousands.
        QTest::newRow("blanks between groups: one number") << "1 000 000" << QList<double>{1000000};
        QTest::newRow("blanks between groups of eight digits") << "12 345 678" << QList<double>{12345678};
        QTest::newRow("thousands with decimals") << "3 000,5" << QList<double>{3000.5};
        QTest::newRow("grouped by blanks, unit after") << "1 000 m" << QList<double>{1000};
        // No-break, narrow no-break, figure and thin spaces group thousands just as a plain blank
        // does, and they may be mixed in one number.
        QTest::newRow("grouped by no-break spaces") << QStringLiteral("4\u00A0800 matelas") << QList<double>{4800};
        QTest::newRow("grouped by narrow no-break spaces")
            << QStringLiteral("1\u202F000\u202F000") << QList<double>{1000000};
        QTest::newRow("no-break spaces between groups: one number")
            << QStringLiteral("1\u00A0000\u202F000") << QList<double>{1000000};
        QTest::newRow("grouped by figure spaces") << QStringLiteral("1\u2007000 m") << QList<double>{1000};
        QTest::newRow("grouped by thin spaces") << QStringLiteral("1\u2009000\u2009000") << QList<double>{1000000};
        QTest::newRow("thin space, then a number of one digit") << QStringLiteral("1\u20095") << QList<double>{1, 5};
        QTest::newRow("a thin space between the sign and the number")
            << QStringLiteral("\u2212\u20094") << QList<double>{-4};
        // Traced: after "1 ", a run of four digits is no group of three, so "0000" starts a number
        // of its own and reads as 0.
        QTest::newRow("four digits after a blank are a number of their own") << "1 0000" << QList<double>{1, 0};
        QTest::newRow("two digits after a blank are a number of their own") << "1 00" << QList<double>{1, 0};
        QTest::newRow("one digit after a blank is a number of its own") << "1 5" << QList<double>{1, 5};
        // "2 1/2" gives 2, 1 and 2: the 1 after the blank is a single digit, not a group of three.
        QTest::newRow("two and a half") << "2 1/2" << QList<double>{2, 1, 2};
        QTest::newRow("two and a half, no-break space") << QStringLiteral("2\u00A01/2") << QList<double>{2, 1, 2};
        // The grouping stops where a run after a blank is not three digits: "1 000 5" gives 1000,
        // then 5.
        QTest::newRow("thousands, then a number of one digit") << "1 000 5" << QList<double>{1000, 5};
        QTest::newRow("two numbers, a blank between") << "2 3" << QList<double>{2, 3};
        // A sign after the blank starts a new number rather than a group. A "+" only ends the
        // groups: it gives 5, not -5.
        QTest::newRow("a blank before a minus ends the groups") << "1 000 -5" << QList<double>{1000, -5};
        QTest::newRow("a blank before a plus ends the groups") << "1 000 +5" << QList<double>{1000, 5};
        QTest::newRow("decimal comma and unit") << "3,5 kg" << QList<double>{3.5};
        QTest::newRow("decimal point glued to the unit") << "3.5kg" << QList<double>{3.5};
        // A trailing zero changes nothing: 12,50 reads as the value 12.5.
        QTest::newRow("a trailing zero") << "12,50" << QList<double>{12.5};
        // A number takes at most one decimal comma, so "1,2,3" gives 1.2 and then 3.
        QTest::newRow("a second comma ends the first") << "1,2,3" << QList<double>{1.2, 3};
        // A 2 or a 3 glued to a unit of length is its square or cube.
        QTest::newRow("a square unit") << "3 cm2" << QList<double>{3};
        QTest::newRow("a square metre") << "12 m2" << QList<double>{12};
        QTest::newRow("a square metre written with its sign") << QStringLiteral("12 m\u00B2") << QList<double>{12};
        QTest::newRow("a cube written with its sign") << QStringLiteral("8 cm\u00B3") << QList<double>{8};
        QTest::newRow("a cube unit") << "8 cm3" << QList<double>{8};
        QTest::newRow("a square unit glued to the number") << "12m2" << QList<double>{12};
        QTest::newRow("a square unit, a full stop after") << "12 m2." << QList<double>{12};
        QTest::newRow("a square unit, a comma after") << "12 m2," << QList<double>{12};
        QTest::newRow("a cube unit, a blank after") << "5 km3 " << QList<double>{5};
        // The units of length in these rows are m, cm, mm, km, dam, hm and dm.
        QTest::newRow("a unit of three letters") << "2 dam2" << QList<double>{2};
        QTest::newRow("millimetres, hectometres, decimetres")
            << "4 mm2 + 5 hm3 + 6 dm2" << QList<double>{4, 5, 6};
        QTest::newRow("a square unit, then a number") << "12 m2 et 3 m" << QList<double>{12, 3};
        QTest::newRow("a square unit, then a minus") << "12 m2 -3" << QList<double>{12, -3};
        QTest::newRow("a square unit alone") << "m2" << QList<double>{};
        // Only a single 2 or 3 is taken as the square or cube; "mm23" gives 23 as a number.
        QTest::newRow("two digits after a unit are a number") << "3 mm23" << QList<double>{3, 23};
        // A blank between the unit and the digit makes the digit a number of its own.
        QTest::newRow("a blank between the unit and the digit") << "12 m 2" << QList<double>{12, 2};
        QTest::newRow("a blank between the unit and the 2") << "3 m 2" << QList<double>{3, 2};
        // Whatever the case of the unit's letters.
        QTest::newRow("square metres in capitals") << "12 M2" << QList<double>{12};
        QTest::newRow("square kilometres, a capital first") << "12 Km2" << QList<double>{12};
        QTest::newRow("square kilometres in capitals") << "12 KM2" << QList<double>{12};
        QTest::newRow("square kilometres, a capital last") << "4 kM2" << QList<double>{4};
        QTest::newRow("cubic centimetres in capitals") << "8 CM3" << QList<double>{8};
        QTest::newRow("a unit of three letters in capitals") << "2 DAM2" << QList<double>{2};
        QTest::newRow("a capital unit glued to the number") << "12M2." << QList<double>{12};
        QTest::newRow("a blank between a capital unit and the 2") << "3 M 2" << QList<double>{3, 2};
        // "3M50" gives 3 and 50: the 50 after the unit is no square and stays a number.
        QTest::newRow("metres and centimetres in capitals") << "3M50" << QList<double>{3, 50};
        // With a letter right before "M", it is read as part of a word and not as a unit, so the 2
        // is a number.
        QTest::newRow("a capital unit inside a word") << "XM2" << QList<double>{2};
        QTest::newRow("two digits after a capital unit are a number") << "12 MM23" << QList<double>{12, 23};
        QTest::newRow("metres and centimetres") << "3m50" << QList<double>{3, 50};
        QTest::newRow("metres and 3 centimetres") << "3m3cm" << QList<double>{3, 3};
        // Any digit but 2 or 3 after a unit is a number.
        QTest::newRow("a 4 after a unit is a number") << "12 m4" << QList<double>{12, 4};
        QTest::newRow("a unit inside a word") << "xm2" << QList<double>{2};
        // "kg" is no unit of length, so its 2 is read.
        QTest::newRow("no unit of length") << "3 kg2" << QList<double>{3, 2};
        // A letter right after "2" keeps it a number, as in "m2a".
        QTest::newRow("a digit and a letter after the unit") << "5 m2a" << QList<double>{5, 2};
        // An apostrophe after the square is punctuation, whatever its form.
        QTest::newRow("an apostrophe after the square") << "5 m2'" << QList<double>{5};
        QTest::newRow("a word processor's apostrophe after the square") << QStringLiteral("5 m2\u2019") << QList<double>{5};
        QTest::newRow("a letter apostrophe after the square") << QStringLiteral("5 m2\u02BC") << QList<double>{5};
        // An amount of money as a French class writes it: whole euros, the
        // euro's name, then exactly two digits of cents.
        QTest::newRow("3 € 50 is the amount 3,50") << QStringLiteral("3 € 50") << QList<double>{3.5};
        QTest::newRow("3€50 is the amount 3,50") << QStringLiteral("3€50") << QList<double>{3.5};
        QTest::newRow("14 euros 25 is the amount 14,25") << "14 euros 25" << QList<double>{14.25};
        // The cents are two digits, leading zero included: "05" is 5 cents, so 2.05.
        QTest::newRow("2 EURO 05: 5 cents") << "2 EURO 05" << QList<double>{2.05};
        QTest::newRow("3euros50, no blank") << "3euros50" << QList<double>{3.5};
        QTest::newRow("an amount with no-break spaces")
            << QStringLiteral("3\u00A0€\u202F50") << QList<double>{3.5};
        QTest::newRow("an amount with a soft hyphen in it") << QStringLiteral("3€\u00AD50") << QList<double>{3.5};
        // A "c" after the cents is a word and adds no number.
        QTest::newRow("an amount, cents named after") << QStringLiteral("3 € 50 c") << QList<double>{3.5};
        // The minus of the euros covers the whole amount: -3 € 50 is -3.5, not -3 + 0.5.
        QTest::newRow("an amount owed") << QStringLiteral("-3 € 50") << QList<double>{-3.5};
        // Thousands grouping before the euro sign still holds: 1000 € 50 gives 1000.5.
        QTest::newRow("an amount of thousands") << QStringLiteral("1 000 € 50") << QList<double>{1000.5};
        QTest::newRow("two amounts in order")
            << QStringLiteral("3 € 50 et 2 € 10") << QList<double>{3.5, 2.1};
        QTest::newRow("two amounts, glued to their signs")
            << QStringLiteral("3€50, 2€10") << QList<double>{3.5, 2.1};
        // With one, three or four digits after the euro sign there are no cents; the two numbers
        // stay apart.
        QTest::newRow("one digit after the euro is a number") << QStringLiteral("3 € 5") << QList<double>{3, 5};
        QTest::newRow("three digits after the euro are a number")
            << QStringLiteral("3 € 500") << QList<double>{3, 500};
        QTest::newRow("three digits glued to the euro are a number")
            << QStringLiteral("3€500") << QList<double>{3, 500};
        QTest::newRow("three digits after euros are a number") << "3 euros 500" << QList<double>{3, 500};
        QTest::newRow("four digits after the euro are a number")
            << QStringLiteral("3 € 5000") << QList<double>{3, 5000};
        QTest::newRow("thousands after the euro are a number")
            << QStringLiteral("3 € 50 000") << QList<double>{3, 50000};
        // "50,5" carries its own decimals and so is no count of cents.
        QTest::newRow("decimals after the euro are a number")
            << QStringLiteral("3 € 50,5") << QList<double>{3, 50.5};
        // With no digits after the euro sign, the euros stand alone.
        QTest::newRow("euros alone") << QStringLiteral("3 €") << QList<double>{3};
        // An amount already written with its decimals takes no cents, so the 20 after it stays a
        // number.
        QTest::newRow("an amount with its decimals, then a number")
            << QStringLiteral("3,50 € 20") << QList<double>{3.5, 20};
        // A minus before the cents makes them a signed number of their own.
        QTest::newRow("a minus before the cents") << QStringLiteral("3 € -50") << QList<double>{3, -50};
        // A line end between the euros and the cents breaks the amount apart.
        QTest::newRow("a line end between euros and cents") << QStringLiteral("3 €\n50") << QList<double>{3, 50};
        // With no euros in front, the 50 is a plain number.
        QTest::newRow("cents without euros") << QStringLiteral("€ 50") << QList<double>{50};
        // Only the euro sign and the word "euro" or "euros" join an amount; "europe" and "$" do
        // not.
        QTest::newRow("another word than the euro's") << "3 europe 50" << QList<double>{3, 50};
        QTest::newRow("another currency") << "3 $ 50" << QList<double>{3, 50};
        // Metres and centimetres never join as euros and cents do.
        QTest::newRow("metres and centimetres apart") << "1 m 20" << QList<double>{1, 20};
        QTest::newRow("a comma last") << "12," << QList<double>{12};
        QTest::newRow("a blank last") << "12 " << QList<double>{12};
        // A trailing sign with no digits after it gives no number, and a sign or comma alone gives
        // none at all.
        QTest::newRow("a sign last") << "5-" << QList<double>{5};
        QTest::newRow("a sign alone") << "- " << QList<double>{};
        QTest::newRow("a comma alone") << "," << QList<double>{};
        QTest::newRow("words") << "Paris" << QList<double>{};
        QTest::newRow("empty") << "" << QList<double>{};
        // Four hundred nines overflow a double, so the reader gives NaN; the next number after it
        // is still read in place.
        QTest::newRow("too many digits for a double") << QString(400, QLatin1Char('9')) << QList<double>{unreadable};
        QTest::newRow("too many digits for a double, then a number")
            << QString(400, QLatin1Char('9')) + QStringLiteral(" / 5") << QList<double>{unreadable, 5};
        // A value far below the smallest double is also given as NaN rather than 0, and the 5
        // after it is still read.
        QTest::newRow("too small for a double, then a number")
            << QStringLiteral("0,") + QString(400, QLatin1Char('0')) + QStringLiteral("1 / 5")
            << QList<double>{unreadable, 5};
    }
    void numbers()
    {
        QFETCH(QString, text);
        QFETCH(QList<double>, numbers);
        const QList<double> read = ReadNumbers(text);
        // The counts are compared first, so a missing or extra number fails here before the items
        // are matched one by one.
        QCOMPARE(read.size(), numbers.size());
        for (qsizetype i = 0; i < read.size(); ++i) {
            if (std::isnan(numbers.at(i)))
                QVERIFY2(std::isnan(read.at(i)), qPrintable(QString::number(read.at(i))));
            else
                QCOMPARE(read.at(i), numbers.at(i));
        }
    }

    // solution is the teacher's text, answer the pupil's, and scores whether the answer gets the
    // exercise's points. When the solution holds numbers, the number lists are compared in order;
    // otherwise the texts are compared as they look, ignoring case.
    void answers_data()
    {
        QTest::addColumn<QString>("solution");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("scores");
        QTest::newRow("2,7 is not 2,5") << "2,5" << "2,7" << false;
        QTest::newRow("2,5 is 2,5") << "2,5" << "2,5" << true;
        QTest::newRow("-4 is -4") << "-4" << "-4" << true;
        QTest::newRow("4 is not -4") << "-4" << "4" << false;
        // A decimal point matches a decimal comma.
        QTest::newRow("12.5 is 12,5") << "12,5" << "12.5" << true;
        // Numbers compared by their exact decimal value, never by the
        // double that holds them: one double holds both of these pairs.
        QTest::newRow("0,1 is not 0,10000000000000001") << "0,10000000000000001" << "0,1" << false;
        QTest::newRow("0,10000000000000001 is not 0,1") << "0,1" << "0,10000000000000001" << false;
        QTest::newRow("12345678901234567 is not 12345678901234568")
            << "12345678901234568" << "12345678901234567" << false;
        QTest::newRow("0,10000000000000001 is 0,100000000000000010")
            << "0,10000000000000001" << "0,100000000000000010" << true;
        // Leading and trailing zeros leave the exact decimal value as it was, so 012,50 equals
        // 12,5.
        QTest::newRow("012,50 is 12,5") << "12,5" << "012,50" << true;
        // Minus zero has the value zero, and so does -0,0.
        QTest::newRow("-0 is 0") << "0" << "-0" << true;
        QTest::newRow("-0,0 is 0") << "0" << "-0,0" << true;
        QTest::newRow("1 000 is 1 000 m") << "1 000 m" << "1 000" << true;
        QTest::newRow("1000 is 1 000 m") << "1 000 m" << "1000" << true;
        // An answer with no number never matches a solution that has one, even a solution of 0.
        QTest::newRow("empty answer against 0") << "0" << "" << false;
        QTest::newRow("blank answer against 0") << "0" << "  " << false;
        QTest::newRow("words against 0") << "0" << "rien" << false;
        // An empty solution gives no points for any answer.
        QTest::newRow("empty solution") << "" << "3" << false;
        // As words, the blanks at the ends and the case of the letters are ignored.
        QTest::newRow("same words") << "Paris" << " paris " << true;
        QTest::newRow("other words") << "Paris" << "Lyon" << false;
        // Every number of the solution, in order, begins the answer.
        QTest::newRow("1 h 45 is not 1 h 30") << "1 h 30" << "1 h 45" << false;
        QTest::newRow("1h30 is 1 h 30") << "1 h 30" << "1h30" << true;
        QTest::newRow("1 h 30 min is 1 h 30") << "1 h 30" << "1 h 30 min" << true;
        // "90 min" gives the list [90] against [1, 30], which differs, so no points.
        QTest::newRow("90 min is not 1 h 30") << "1 h 30" << "90 min" << false;
        QTest::newRow("1 h is not 1 h 30") << "1 h 30" << "1 h" << false;
        // Order counts: [30, 1] is not [1, 30].
        QTest::newRow("30 h 1 is not 1 h 30") << "1 h 30" << "30 h 1" << false;
        QTest::newRow("2/5 is not 2/3") << "2/3" << "2/5" << false;
        QTest::newRow("1/3 is not 1/2") << "1/2" << "1/3" << false;
        QTest::newRow("2 / 3 is 2/3") << "2/3" << "2 / 3" << true;
        QTest::newRow("2/3 de la tarte is 2/3") << "2/3" << "2/3 de la tarte" << true;
        QTest::newRow("2 is not 2/3") << "2/3" << "2" << false;
        // Only the numbers are compared: "2 3" gives [2, 3], the same list as "2/3".
        QTest::newRow("2 3 is 2/3") << "2/3" << "2 3" << true;
        QTest::newRow("12,50 is 12,5") << "12,5" << "12,50" << true;
        QTest::newRow("1000000 is 1 000 000") << "1 000 000" << "1000000" << true;
        // A unit in the solution or in the answer adds no number, so "12" matches "12 cm".
        QTest::newRow("12 is 12 cm") << "12 cm" << "12" << true;
        QTest::newRow("3000 is 3 000") << "3 000" << "3000" << true;
        QTest::newRow("3.75 is 3,75") << "3,75" << "3.75" << true;
        QTest::newRow("3.5kg is 3,5 kg") << "3,5 kg" << "3.5kg" << true;
        QTest::newRow("-4 is the minus sign's 4") << QStringLiteral("\u22124") << "-4" << true;
        QTest::newRow("4 is not the minus sign's 4") << QStringLiteral("\u22124") << "4" << false;
        QTest::newRow("10-4 is 10-4") << "10-4" << "10-4" << true;
        QTest::newRow("10 - 4 is 10-4") << "10-4" << "10 - 4" << true;
        // "10+4" gives [10, 4] against [10, -4].
        QTest::newRow("10+4 is not 10-4") << "10-4" << "10+4" << false;
        QTest::newRow("10 is not 10-4") << "10-4" << "10" << false;
        // The difference is never computed: "6" gives [6] against [10, -4].
        QTest::newRow("6 is not 10-4") << "10-4" << "6" << false;
        QTest::newRow("3 is 3 cm2") << "3 cm2" << "3" << true;
        // A blank joins digits only between thousands.
        QTest::newRow("21/2 is not 2 1/2") << "2 1/2" << "21/2" << false;
        QTest::newRow("2 1/2 is 2 1/2") << "2 1/2" << "2 1/2" << true;
        QTest::newRow("2 et 1/2 is 2 1/2") << "2 1/2" << "2 et 1/2" << true;
        QTest::newRow("15 is not 1 5") << "1 5" << "15" << false;
        QTest::newRow("1 5 is not 15") << "15" << "1 5" << false;
        QTest::newRow("12 345 678 is 12345678") << "12345678" << "12 345 678" << true;
        QTest::newRow("3 000,5 is 3000,5") << "3000,5" << "3 000,5" << true;
        // "1 0000" gives [1, 0], not [10000].
        QTest::newRow("1 0000 is not 10000") << "10000" << "1 0000" << false;
        // A unit's square or cube is no number.
        QTest::newRow("12 m2 is 12 m2") << "12 m2" << "12 m2" << true;
        QTest::newRow("12 m² is 12 m2") << "12 m2" << QStringLiteral("12 m\u00B2") << true;
        QTest::newRow("12 m2 is 12 m²") << QStringLiteral("12 m\u00B2") << "12 m2" << true;
        QTest::newRow("12 is 12 m²") << QStringLiteral("12 m\u00B2") << "12" << true;
        QTest::newRow("12 is 12 m2") << "12 m2" << "12" << true;
        QTest::newRow("12m2 is 12 m2") << "12 m2" << "12m2" << true;
        QTest::newRow("8 cm³ is 8 cm3") << "8 cm3" << QStringLiteral("8 cm\u00B3") << true;
        QTest::newRow("8 is 8 cm3") << "8 cm3" << "8" << true;
        // "2 dam 2" gives [2, 2] while "2 dam2" gives [2]; the lists differ.
        QTest::newRow("2 dam2 is not 2 dam 2") << "2 dam 2" << "2 dam2" << false;
        QTest::newRow("3 m 2 is not 3 m2") << "3 m2" << "3 m 2" << false;
        // "3m50" gives [3, 50] against [3].
        QTest::newRow("3m50 is not 3 m") << "3 m" << "3m50" << false;
        // Whatever the case of the unit's letters.
        QTest::newRow("12 M2 is 12 m2") << "12 m2" << "12 M2" << true;
        QTest::newRow("12 Km2 is 12 km2") << "12 km2" << "12 Km2" << true;
        QTest::newRow("12 KM2 is 12 km2") << "12 km2" << "12 KM2" << true;
        QTest::newRow("8 CM3 is 8 cm3") << "8 cm3" << "8 CM3" << true;
        QTest::newRow("4 KM2 is 4 km²") << QStringLiteral("4 km\u00B2") << "4 KM2" << true;
        QTest::newRow("12 km2 is 12 KM2") << "12 KM2" << "12 km2" << true;
        QTest::newRow("12 is 12 CM2") << "12 CM2" << "12" << true;
        QTest::newRow("12 CM 2 is not 12 cm2") << "12 cm2" << "12 CM 2" << false;
        // "XM" is no unit, so "XM2" gives [2] and matches the solution "2".
        QTest::newRow("XM2 holds a 2: XM is no unit") << "2" << "XM2" << true;
        QTest::newRow("12 XM2 is not 12 m2") << "12 m2" << "12 XM2" << false;
        // A word processor's dash is a minus.
        QTest::newRow("-2 is –2 °C") << QStringLiteral("\u20132 \u00B0C") << "-2" << true;
        QTest::newRow("2 is not –2 °C") << QStringLiteral("\u20132 \u00B0C") << "2" << false;
        QTest::newRow("–2 is -2") << "-2" << QStringLiteral("\u20132") << true;
        QTest::newRow("−2 is ‒2") << QStringLiteral("\u20122") << QStringLiteral("\u22122") << true;
        QTest::newRow("-2 is ﹣2") << QStringLiteral("\uFE632") << "-2" << true;
        QTest::newRow("-2 is －2") << QStringLiteral("\uFF0D2") << "-2" << true;
        QTest::newRow("10 - 4 is 10–4") << QStringLiteral("10\u20134") << "10 - 4" << true;
        // The em dash is no minus, so it gives [2] and does not match "-2".
        QTest::newRow("—2 is not -2") << "-2" << QStringLiteral("\u20142") << false;
        QTest::newRow("2 is —2") << QStringLiteral("\u20142") << "2" << true;
        // A word processor's hyphens show as "-" does.
        QTest::newRow("-7 is \u2011-7") << QStringLiteral("\u20117") << "-7" << true;
        QTest::newRow("7 is not \u2011-7") << QStringLiteral("\u20117") << "7" << false;
        QTest::newRow("-7 is \u2010-7") << QStringLiteral("\u20107") << "-7" << true;
        QTest::newRow("7 is not \u2010-7") << QStringLiteral("\u20107") << "7" << false;
        QTest::newRow("\u2011-7 typed is -7") << "-7" << QStringLiteral("\u20117") << true;
        QTest::newRow("10 - 4 is 10\u20114") << QStringLiteral("10\u20114") << "10 - 4" << true;
        // A fraction as a word processor writes it is the fraction typed.
        QTest::newRow("3 is not 3 \u00BD") << QStringLiteral("3 \u00BD") << "3" << false;
        QTest::newRow("3 1/2 is 3 \u00BD") << QStringLiteral("3 \u00BD") << "3 1/2" << true;
        QTest::newRow("3 1/2 is 3\u00BD") << QStringLiteral("3\u00BD") << "3 1/2" << true;
        QTest::newRow("3 is not 3\u00BD") << QStringLiteral("3\u00BD") << "3" << false;
        // "31/2" gives [31, 2] against [3, 1, 2].
        QTest::newRow("31/2 is not 3\u00BD") << QStringLiteral("3\u00BD") << "31/2" << false;
        QTest::newRow("3 et 1/2 is 3 \u00BD") << QStringLiteral("3 \u00BD") << "3 et 1/2" << true;
        QTest::newRow("3/4 is \u00BE") << QStringLiteral("\u00BE") << "3/4" << true;
        QTest::newRow("3 is not \u00BE") << QStringLiteral("\u00BE") << "3" << false;
        QTest::newRow("4/3 is not \u00BE") << QStringLiteral("\u00BE") << "4/3" << false;
        QTest::newRow("1/4 is not \u00BE") << QStringLiteral("\u00BE") << "1/4" << false;
        // "¾" gives [3, 4] while "0,75" gives [0.75].
        QTest::newRow("0,75 is not \u00BE") << QStringLiteral("\u00BE") << "0,75" << false;
        QTest::newRow("\u00BE pasted is 3/4") << "3/4" << QStringLiteral("\u00BE") << true;
        QTest::newRow("7/8 is \u215E du g\u00E2teau")
            << QStringLiteral("\u215E du g\u00E2teau") << "7/8" << true;
        QTest::newRow("2/3 is 2\u20443") << QStringLiteral("2\u20443") << "2/3" << true;
        // The fraction slash splits the digits, so "23" gives [23] against [2, 3].
        QTest::newRow("23 is not 2\u20443") << QStringLiteral("2\u20443") << "23" << false;
        // What shows nothing splits no number.
        QTest::newRow("27 is 2\u00AD7") << QStringLiteral("2\u00AD7") << "27" << true;
        QTest::newRow("2 7 is not 2\u00AD7") << QStringLiteral("2\u00AD7") << "2 7" << false;
        QTest::newRow("2 is not 2\u00AD7") << QStringLiteral("2\u00AD7") << "2" << false;
        QTest::newRow("10000 is 1\u20600000") << QStringLiteral("1\u20600000") << "10000" << true;
        QTest::newRow("10 000 is 1\u20600000") << QStringLiteral("1\u20600000") << "10 000" << true;
        QTest::newRow("1 0 is not 1\u20600000") << QStringLiteral("1\u20600000") << "1 0" << false;
        QTest::newRow("45 is 4\u200B5") << QStringLiteral("4\u200B5") << "45" << true;
        QTest::newRow("12 is \uFEFF12") << QStringLiteral("\uFEFF12") << "12" << true;
        // A thin space between groups is the blank between thousands.
        QTest::newRow("1000000 is 1\u2009000\u2009000")
            << QStringLiteral("1\u2009000\u2009000") << "1000000" << true;
        QTest::newRow("1 000 000 is 1\u2009000\u2009000")
            << QStringLiteral("1\u2009000\u2009000") << "1 000 000" << true;
        // The whole grouped value, 1000000, must come back; "1" is a different list.
        QTest::newRow("1 is not 1\u2009000\u2009000") << QStringLiteral("1\u2009000\u2009000") << "1" << false;
        QTest::newRow("4\u2009800 is 4800 matelas") << "4800 matelas" << QStringLiteral("4\u2009800") << true;
        // What stays as it was.
        QTest::newRow("2\u20133 ans is 2\u20133 ans")
            << QStringLiteral("2\u20133 ans") << QStringLiteral("2\u20133 ans") << true;
        // "2–3 ans" gives [2, -3], since the en dash belongs to the second number; "2 3 ans" gives
        // [2, 3].
        QTest::newRow("2 3 ans is not 2\u20133 ans") << QStringLiteral("2\u20133 ans") << "2 3 ans" << false;
        QTest::newRow("2-3 is 2\u20133 ans") << QStringLiteral("2\u20133 ans") << "2-3" << true;
        // Units are never converted: 0,75 against 75 fails, while 75 m against 75 cm scores.
        QTest::newRow("0,75 m is not 75 cm") << "75 cm" << "0,75 m" << false;
        QTest::newRow("75 m is 75 cm: units not compared") << "75 cm" << "75 m" << true;
        // Exactly the solution's numbers: none more.
        QTest::newRow("10 h 30 is not 10 h") << "10 h" << "10 h 30" << false;
        QTest::newRow("10 h is not 10 h 30") << "10 h 30" << "10 h" << false;
        QTest::newRow("1 h 45 min is not 1 h") << "1 h" << "1 h 45 min" << false;
        QTest::newRow("3 m 20 cm is not 3 m") << "3 m" << "3 m 20 cm" << false;
        QTest::newRow("7 ou 8 is not 7") << "7" << "7 ou 8" << false;
        QTest::newRow("17 ou 18 is not 17") << "17" << "17 ou 18" << false;
        // "4,15 € ou 5 €" gives [4.15, 5] against [4.15].
        QTest::newRow("4,15 € ou 5 € is not 4,15 €")
            << QStringLiteral("4,15 €") << QStringLiteral("4,15 € ou 5 €") << false;
        QTest::newRow("4,15 € is 4,15 €") << QStringLiteral("4,15 €") << "4,15" << true;
        // "environ" adds no number, so the list is [17].
        QTest::newRow("environ 17 is 17") << "17" << "environ 17" << true;
        QTest::newRow("12 cm is 12") << "12" << "12 cm" << true;
        QTest::newRow("- 4 is the minus sign's 4") << QStringLiteral("\u22124") << "- 4" << true;
        QTest::newRow("0,5 is not 1/2") << "1/2" << "0,5" << false;
        // "−4 5" gives [-4, 5] against [-4].
        QTest::newRow("-4 5 is not -4") << "-4" << QStringLiteral("\u22124 5") << false;
        QTest::newRow("2/3 2 is not 2/3") << "2/3" << "2/3 2" << false;
        // "-4 -5" gives [-4, -5], while the solution "-4 5" gives [-4, 5].
        QTest::newRow("-4 -5 is not -4 5") << "-4 5" << "-4 -5" << false;
        QTest::newRow("-4 5 is -4 5") << "-4 5" << QStringLiteral("\u22124 5") << true;
        QTest::newRow("2 -3 is not 2 3") << "2 3" << "2 -3" << false;
        // Words pasted from a word processor are the words typed on a keyboard.
        QTest::newRow("l'hexagone is l’hexagone") << QStringLiteral("l\u2019hexagone") << "l'hexagone" << true;
        QTest::newRow("L'HEXAGONE is l’hexagone") << QStringLiteral("l\u2019hexagone") << "L'HEXAGONE" << true;
        QTest::newRow("l’hexagone is l'hexagone") << "l'hexagone" << QStringLiteral("l\u2019hexagone") << true;
        QTest::newRow("l'hexagone is l‘hexagone") << QStringLiteral("l\u2018hexagone") << "l'hexagone" << true;
        QTest::newRow("l'hexagone is lʼhexagone") << QStringLiteral("l\u02BChexagone") << "l'hexagone" << true;
        // Dropping the apostrophe, or writing a blank in its place, changes the text and fails.
        QTest::newRow("hexagone is not l’hexagone") << QStringLiteral("l\u2019hexagone") << "hexagone" << false;
        QTest::newRow("l hexagone is not l’hexagone") << QStringLiteral("l\u2019hexagone") << "l hexagone" << false;
        // En dash, hyphens, the minus sign and the other dashes between letters match "-". The em
        // dash stays itself and only matches an em dash.
        QTest::newRow("arc-en-ciel is arc–en–ciel") << QStringLiteral("arc\u2013en\u2013ciel") << "arc-en-ciel" << true;
        QTest::newRow("vingt-deux is vingt‑deux") << QStringLiteral("vingt\u2011deux") << "vingt-deux" << true;
        QTest::newRow("vingt-deux is vingt‐deux") << QStringLiteral("vingt\u2010deux") << "vingt-deux" << true;
        QTest::newRow("vingt-deux is vingt−deux") << QStringLiteral("vingt\u2212deux") << "vingt-deux" << true;
        QTest::newRow("vingt-deux is vingt‒deux") << QStringLiteral("vingt\u2012deux") << "vingt-deux" << true;
        QTest::newRow("vingt-deux is vingt﹣deux") << QStringLiteral("vingt\uFE63deux") << "vingt-deux" << true;
        QTest::newRow("vingt-deux is vingt－deux") << QStringLiteral("vingt\uFF0Ddeux") << "vingt-deux" << true;
        QTest::newRow("vingt‑deux is vingt-deux") << "vingt-deux" << QStringLiteral("vingt\u2011deux") << true;
        QTest::newRow("arc-en-ciel is not arc—en—ciel") << QStringLiteral("arc\u2014en\u2014ciel") << "arc-en-ciel"
                                                        << false;
        QTest::newRow("arc—en—ciel is arc—en—ciel")
            << QStringLiteral("arc\u2014en\u2014ciel") << QStringLiteral("arc\u2014en\u2014ciel") << true;
        QTest::newRow("arc en ciel is not arc-en-ciel") << QStringLiteral("arc\u2013en\u2013ciel") << "arc en ciel"
                                                        << false;
        // Every kind of space, a tab and a run of blanks count as one plain blank. Blanks at the
        // ends are dropped, but a blank is never the same as no blank.
        QTest::newRow("a plain space is a no-break space")
            << QStringLiteral("\u00ABoui\u00A0!\u00BB") << QStringLiteral("\u00ABoui !\u00BB") << true;
        QTest::newRow("a plain space is a narrow no-break space")
            << QStringLiteral("vrai\u202F!") << "vrai !" << true;
        QTest::newRow("a plain space is a figure space") << QStringLiteral("Le\u2007Havre") << "le havre" << true;
        QTest::newRow("two blanks are one") << "le Havre" << "le  Havre" << true;
        QTest::newRow("a tab is a blank") << "le Havre" << "le\tHavre" << true;
        QTest::newRow("blanks at the ends pasted with the words")
            << QStringLiteral("\u00A0Paris\u202F") << "Paris" << true;
        QTest::newRow("a blank is not none") << "le Havre" << "leHavre" << false;
        // The blanks around "-" are kept, so "arc - en - ciel" is not "arc-en-ciel".
        QTest::newRow("a blank kept beside a dash") << "arc-en-ciel" << "arc - en - ciel" << false;
        // Accents count: "ete" is not "été". The case of an accented letter does not: "ÉTÉ"
        // matches.
        QTest::newRow("ete is not été") << QStringLiteral("\u00E9t\u00E9") << QStringLiteral("ete") << false;
        QTest::newRow("ÉTÉ is été") << QStringLiteral("\u00E9t\u00E9") << QStringLiteral("\u00C9T\u00C9") << true;
        // A letter typed with a combining accent matches the same letter written as one character.
        QTest::newRow("é typed as e and its accent is é")
            << QStringLiteral("\u00E9t\u00E9") << QStringLiteral("e\u0301te\u0301") << true;
        QTest::newRow("a capital and its accent typed apart")
            << QStringLiteral("\u1E98") << QStringLiteral("W\u030A") << true;
        QTest::newRow("a capital I and its dot typed apart")
            << QStringLiteral("\u0130stanbul") << QStringLiteral("I\u0307stanbul") << true;
        QTest::newRow("a soft hyphen shows nothing") << QStringLiteral("hexa\u00ADgone") << "hexagone" << true;
        QTest::newRow("a zero-width space shows nothing") << QStringLiteral("oui\u200B") << "oui" << true;
        // Both texts show nothing once the invisible characters go, and an empty solution gives no
        // points, just as an empty answer never does.
        QTest::newRow("an answer that shows nothing against a soft hyphen")
            << QStringLiteral("\u00AD") << QStringLiteral("\u200B") << false;
        // "2 à 3 ans" gives [2, 3] and "2–3 ans" gives [2, -3].
        QTest::newRow("2–3 ans is not 2 à 3 ans")
            << QStringLiteral("2 \u00E0 3 ans") << QStringLiteral("2\u20133 ans") << false;
        QTest::newRow("2 à 3 ans is not 2–3 ans")
            << QStringLiteral("2\u20133 ans") << QStringLiteral("2 \u00E0 3 ans") << false;
        // "m2" holds no number, since a lone square unit gives none, so the two are compared as
        // words, ignoring case: "M2" matches and "m3" does not.
        QTest::newRow("m2 is m2, words alike") << "m2" << "M2" << true;
        QTest::newRow("m3 is not m2") << "m2" << "m3" << false;
        // "2/" followed by 400 nines reads [2, NaN]. The rows below show that a NaN matches no
        // number, while the same text typed again still scores.
        const QString tooLong = QStringLiteral("2/") + QString(400, QLatin1Char('9'));
        QTest::newRow("a number too long to read: 2/5 is not the same words") << tooLong << "2/5" << false;
        QTest::newRow("a number too long to read: the same words") << tooLong << tooLong << true;
        // The answer's 3 followed by 400 zeros overflows and reads NaN, so it cannot match the
        // solution's 3.
        QTest::newRow("an answer's number too long to read")
            << "2/3" << QStringLiteral("2/3") + QString(400, QLatin1Char('0')) << false;
    }
    // An amount written as a French class writes it, "3 € 50", is the amount
    // "3,50 €" writes, in the solution and in the answer; every other way of
    // writing two numbers keeps them two.
    void amountsOfMoney_data()
    {
        // The same three columns as answers_data, checked through the same AnswerScores.
        QTest::addColumn<QString>("solution");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("scores");
        // The solution most rows share, written the usual way, with its decimal comma.
        const QString threeFifty = QStringLiteral("3,50 €");
        QTest::newRow("3 € 50 is 3,50 €") << threeFifty << QStringLiteral("3 € 50") << true;
        QTest::newRow("3€50 is 3,50 €") << threeFifty << QStringLiteral("3€50") << true;
        // A blank on only one side of the euro sign still joins the amount.
        QTest::newRow("3 €50 is 3,50 €") << threeFifty << QStringLiteral("3 €50") << true;
        QTest::newRow("3€ 50 is 3,50 €") << threeFifty << QStringLiteral("3€ 50") << true;
        QTest::newRow("3 euros 50 is 3,50 €") << threeFifty << "3 euros 50" << true;
        // The euro's name matches in any case, singular or plural.
        QTest::newRow("3 EUROS 50 is 3,50 €") << threeFifty << "3 EUROS 50" << true;
        QTest::newRow("3 Euro 50 is 3,50 €") << threeFifty << "3 Euro 50" << true;
        QTest::newRow("3euros50 is 3,50 €") << threeFifty << "3euros50" << true;
        QTest::newRow("3 € 50 with no-break spaces is 3,50 €")
            << threeFifty << QStringLiteral("3\u00A0€\u00A050") << true;
        // A "c" or a second "€" after the cents is a word and adds no number.
        QTest::newRow("3 € 50 c is 3,50 €") << threeFifty << QStringLiteral("3 € 50 c") << true;
        QTest::newRow("3 € 50 € is 3,50 €") << threeFifty << QStringLiteral("3 € 50 €") << true;
        QTest::newRow("14 € 25 is 14,25 €")
            << QStringLiteral("14,25 €") << QStringLiteral("14 € 25") << true;
        // "14 € 52" gives 14.52, not 14.25.
        QTest::newRow("14 € 52 is not 14,25 €")
            << QStringLiteral("14,25 €") << QStringLiteral("14 € 52") << false;
        // "3 € 05" is 3.05, not 3.5.
        QTest::newRow("3 € 05 is not 3,50 €") << threeFifty << QStringLiteral("3 € 05") << false;
        QTest::newRow("3 € 20 is not 3,50 €") << threeFifty << QStringLiteral("3 € 20") << false;
        // "3 € 50 ou 4 €" gives [3.5, 4], one number more than the solution.
        QTest::newRow("3 € 50 ou 4 € is not 3,50 €")
            << threeFifty << QStringLiteral("3 € 50 ou 4 €") << false;
        // A solution written so takes the amount however it is written.
        QTest::newRow("3,50 € is 3 € 50") << QStringLiteral("3 € 50") << threeFifty << true;
        // Once the solution reads as [3.5], any answer reading [3.5] scores, "3.50" and "3,5"
        // included.
        QTest::newRow("3.50 is 3 € 50") << QStringLiteral("3 € 50") << "3.50" << true;
        QTest::newRow("3,5 is 3 € 50") << QStringLiteral("3 € 50") << "3,5" << true;
        QTest::newRow("3 euros 50 is 3 € 50") << QStringLiteral("3 € 50") << "3 euros 50" << true;
        QTest::newRow("7,50 € is 7€50") << QStringLiteral("7€50") << QStringLiteral("7,50 €") << true;
        // "3 € 05" in the solution reads 3.05, so "3,05 €" matches.
        QTest::newRow("3,05 € is 3 € 05") << QStringLiteral("3 € 05") << QStringLiteral("3,05 €")
                                                    << true;
        QTest::newRow("1 000,50 € is 1 000 € 50")
            << QStringLiteral("1 000 € 50") << QStringLiteral("1 000,50 €") << true;
        QTest::newRow("-3,50 € is -3 € 50") << QStringLiteral("-3 € 50") << "-3,50" << true;
        QTest::newRow("3 is not 3 € 50") << QStringLiteral("3 € 50") << "3" << false;
        // "3 50" has no euro between the numbers and stays [3, 50].
        QTest::newRow("3 50 is not 3 € 50") << QStringLiteral("3 € 50") << "3 50" << false;
        QTest::newRow("3,05 € is not 3 € 50") << QStringLiteral("3 € 50") << QStringLiteral("3,05 €")
                                                        << false;
        // Amounts in order, each with its cents.
        QTest::newRow("3 € 50 et 2 € 10 is 3,50 € et 2,10 €")
            << QStringLiteral("3,50 € et 2,10 €") << QStringLiteral("3 € 50 et 2 € 10") << true;
        QTest::newRow("3,50 € et 2,10 € is 3 € 50 et 2 € 10")
            << QStringLiteral("3 € 50 et 2 € 10") << QStringLiteral("3,50 € et 2,10 €") << true;
        // Amounts are compared in order: [2.1, 3.5] is not [3.5, 2.1].
        QTest::newRow("2 € 10 et 3 € 50 is not 3,50 € et 2,10 €")
            << QStringLiteral("3,50 € et 2,10 €") << QStringLiteral("2 € 10 et 3 € 50") << false;
        // Every other form stays the teacher's to write.
        QTest::newRow("3 € 5 is not 3,50 €") << threeFifty << QStringLiteral("3 € 5") << false;
        QTest::newRow("3 € 5 is not 3,05 €")
            << QStringLiteral("3,05 €") << QStringLiteral("3 € 5") << false;
        QTest::newRow("3,5 € is not 3 € 5") << QStringLiteral("3 € 5") << QStringLiteral("3,5 €")
                                                      << false;
        // The same text on both sides gives [3, 5] twice and scores.
        QTest::newRow("3 € 5 is 3 € 5") << QStringLiteral("3 € 5") << QStringLiteral("3 € 5") << true;
        QTest::newRow("3 € is not 3,50 €") << threeFifty << QStringLiteral("3 €") << false;
        QTest::newRow("3 € 500 is not 3,50 €") << threeFifty << QStringLiteral("3 € 500") << false;
        QTest::newRow("3,5 € is not 3 € 500") << QStringLiteral("3 € 500") << QStringLiteral("3,5 €")
                                                        << false;
        // "3 € 500" holds the numbers 3 and 500, whichever side writes it.
        QTest::newRow("3 et 500 is 3 € 500") << QStringLiteral("3 € 500") << "3 et 500" << true;
        QTest::newRow("3 € 500 is 3 et 500") << "3 et 500" << QStringLiteral("3 € 500") << true;
        // "3,50 € et 0" gives [3.5, 0] against [3, 500].
        QTest::newRow("3,50 € et 0 is not 3 € 500")
            << QStringLiteral("3 € 500") << QStringLiteral("3,50 € et 0") << false;
        // Cents with their own decimals make no amount, so the answer gives [3, 50.5].
        QTest::newRow("3 € 50,5 is not 3,50 €") << threeFifty << QStringLiteral("3 € 50,5") << false;
        QTest::newRow("3 50 is not 3,50 €") << threeFifty << "3 50" << false;
        // Only the euro joins two numbers into one; dollars, metres, kilograms and minutes keep
        // both.
        QTest::newRow("3 $ 50 is not 3,50 $") << "3,50 $" << "3 $ 50" << false;
        QTest::newRow("1 m 20 is not 1,20 m") << "1,20 m" << "1 m 20" << false;
        QTest::newRow("3m50 is not 3,50 m") << "3,50 m" << "3m50" << false;
        QTest::newRow("1 kg 500 g is not 1,5 kg") << "1,5 kg" << "1 kg 500 g" << false;
        // "95 min" gives [95] against [1, 35]; minutes are not counted up into hours.
        QTest::newRow("95 min is not 1 h 35 min") << "1 h 35 min" << "95 min" << false;
    }
    // Shares AnswerScores with answers; the rows are kept in their own table.
    void amountsOfMoney()
    {
        QFETCH(QString, solution);
        QFETCH(QString, answer);
        QFETCH(bool, scores);
        QCOMPARE(AnswerScores(solution, answer), scores);
    }

    // A text as it looks, whatever the keyboard or the word processor; read
    // so again, it stays as it is.
    void textAsItLooks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("looks");
        // Every apostrophe form becomes "'", and every dash but the em dash and the horizontal bar
        // becomes "-".
        QTest::newRow("a word processor's apostrophe") << QStringLiteral("l\u2019hexagone") << "l'hexagone";
        QTest::newRow("an opening quotation mark for an apostrophe") << QStringLiteral("l\u2018eau") << "l'eau";
        QTest::newRow("a letter apostrophe") << QStringLiteral("l\u02BCeau") << "l'eau";
        QTest::newRow("en dashes") << QStringLiteral("arc\u2013en\u2013ciel") << "arc-en-ciel";
        QTest::newRow("the minus sign") << QStringLiteral("a\u2212b") << "a-b";
        QTest::newRow("the figure dash") << QStringLiteral("a\u2012b") << "a-b";
        QTest::newRow("the small hyphen-minus") << QStringLiteral("a\uFE63b") << "a-b";
        QTest::newRow("the full-width hyphen-minus") << QStringLiteral("a\uFF0Db") << "a-b";
        QTest::newRow("the hyphen") << QStringLiteral("vingt\u2010deux") << "vingt-deux";
        QTest::newRow("the non-breaking hyphen") << QStringLiteral("vingt\u2011deux") << "vingt-deux";
        QTest::newRow("the em dash stays") << QStringLiteral("arc\u2014en") << QStringLiteral("arc\u2014en");
        QTest::newRow("the horizontal bar stays") << QStringLiteral("a\u2015b") << QStringLiteral("a\u2015b");
        // Each kind of space becomes a plain blank, a run of blanks becomes one, and no blank is
        // left at either end.
        QTest::newRow("no-break spaces") << QStringLiteral("a\u00A0b\u202Fc\u2007d") << "a b c d";
        QTest::newRow("a run of blanks is one") << QStringLiteral("a \u00A0\t b") << "a b";
        QTest::newRow("no blank at either end") << QStringLiteral(" \u00A0a b\u202F ") << "a b";
        // The soft hyphen is removed first, which leaves two blanks side by side; they then merge
        // into one.
        QTest::newRow("a blank around what shows nothing")
            << QStringLiteral("a \u00AD b") << "a b";
        QTest::newRow("soft hyphen, zero-width space, word joiner, byte-order mark dropped")
            << QStringLiteral("\uFEFFhe\u00ADxa\u200Bgo\u2060ne") << "hexagone";
        QTest::newRow("e and its accent is é") << QStringLiteral("e\u0301t\u00E9") << QStringLiteral("\u00E9t\u00E9");
        // The invisible character is dropped before the accent is joined to its letter, so each
        // "e" or "E" followed by its accent becomes one character.
        QTest::newRow("e and its accent with what shows nothing between is é")
            << QStringLiteral("e\u00AD\u0301t\u00E9 E\u200B\u0301 e\u2060\u0301 e\uFEFF\u0301")
            << QStringLiteral("\u00E9t\u00E9 \u00C9 \u00E9 \u00E9");
        // Accents, case and guillemets stay as they were; only their blanks change.
        QTest::newRow("accents stay") << QStringLiteral("\u00C9t\u00E9") << QStringLiteral("\u00C9t\u00E9");
        QTest::newRow("case stays") << "Paris" << "Paris";
        QTest::newRow("guillemets stay") << QStringLiteral("\u00AB\u00A0oui\u00A0\u00BB")
                                         << QStringLiteral("\u00AB oui \u00BB");
        QTest::newRow("nothing but blanks") << QStringLiteral(" \u00A0\t") << "";
        QTest::newRow("empty") << "" << "";
    }
    void textAsItLooks()
    {
        QFETCH(QString, text);
        QFETCH(QString, looks);
        // Checks the expected form.
        QCOMPARE(TextAsItLooks(text), looks);
        // What it looks like already looks so.
        QCOMPARE(TextAsItLooks(looks), looks);
        // Running it again on its own result changes nothing, so text stored in this form may be
        // passed through a second time.
        QCOMPARE(TextAsItLooks(TextAsItLooks(text)), TextAsItLooks(text));
    }

    // Runs the rows of answers_data.
    void answers()
    {
        QFETCH(QString, solution);
        QFETCH(QString, answer);
        QFETCH(bool, scores);
        QCOMPARE(AnswerScores(solution, answer), scores);
    }

    // n is the number of exercises; points holds the points of each exercise in order. With p =
    // 100 / n rounded, the first n - 1 exercises get p and the last gets 100 - p × (n - 1) when
    // that lies between 1 and 2 × p; otherwise the spread below is used.
    void points_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QList<double>>("points");
        QTest::newRow("none") << 0 << QList<double>{};
        QTest::newRow("1") << 1 << QList<double>{100};
        QTest::newRow("2") << 2 << QList<double>{50, 50};
        // Traced for 3: p = 33 and the last is 100 - 66 = 34, within 1 to 66.
        QTest::newRow("3") << 3 << QList<double>{33, 33, 34};
        QTest::newRow("4") << 4 << QList<double>{25, 25, 25, 25};
        QTest::newRow("5") << 5 << QList<double>{20, 20, 20, 20, 20};
        // For 6: p = 17 and the last is 100 - 85 = 15.
        QTest::newRow("6") << 6 << QList<double>{17, 17, 17, 17, 17, 15};
        // For 7: p = 14 and the last is 100 - 84 = 16.
        QTest::newRow("7") << 7 << QList<double>{14, 14, 14, 14, 14, 14, 16};
        // For 8, 100 / 8 = 12.5; the row expects p = 12 and a last of 100 - 84 = 16.
        QTest::newRow("8") << 8 << QList<double>{12, 12, 12, 12, 12, 12, 12, 16};
        QList<double> eighteen(8, 5);
        eighteen += QList<double>(10, 6);
        QTest::newRow("18: the rest would be negative") << 18 << eighteen;
        const auto spread = [](int n) {
            // 100 \ n each, one more to each of the last 100 mod n.
            QList<double> points(n, 100 / n);
            // The loop starts at n - 100 mod n, so exactly the last 100 mod n entries get the
            // extra point; for 21 it starts at 21 - 16 = 5.
            for (int i = n - 100 % n; i < n; ++i)
                ++points[i];
            return points;
        };
        // For 21: p = 5 would leave 100 - 100 = 0, so it spreads: 5 × 4 + 16 × 5 = 100.
        QList<double> twentyOne(5, 4);
        twentyOne += QList<double>(16, 5);
        QTest::newRow("21: the last would be worth 0") << 21 << twentyOne;
        // Checks the spread lambda against the list built by hand, so the rows that rely on it
        // rest on a checked formula.
        QCOMPARE(spread(21), twentyOne);
        // For 23: p = 4 leaves 100 - 88 = 12, more than 2 × 4 = 8, so it spreads: 15 × 4 + 8 × 5 =
        // 100.
        QList<double> twentyThree(15, 4);
        twentyThree += QList<double>(8, 5);
        QTest::newRow("23: the last would be worth 12 against 4") << 23 << twentyThree;
        // For 26 and 51, p is 4 and 2 and the last would get 100 - 100 = 0. For 67 and 98, p is 1
        // and the last would get 34 and 3, both over 2.
        QTest::newRow("26: the last would be worth 0") << 26 << spread(26);
        QTest::newRow("51: the last would be worth 0") << 51 << spread(51);
        QTest::newRow("67: the last would be worth 34 against 1") << 67 << spread(67);
        QTest::newRow("98: the last would be worth 3 against 1") << 98 << spread(98);
        QList<double> ninetyNine(98, 1);
        ninetyNine << 2;
        // For 99: p = 1 and the last gets 100 - 98 = 2, exactly 2 × p, so it is kept.
        QTest::newRow("99: the last's 2 against 1 is kept") << 99 << ninetyNine;
        // For 50: p = 2 and the last gets 100 - 98 = 2, so every exercise gets 2.
        QList<double> fifty(49, 2);
        fifty << 2;
        QTest::newRow("50: 2 each") << 50 << fifty;
        // For 33: p = 3 and the last gets 100 - 96 = 4, at most 6, so it is kept.
        QList<double> thirtyThree(32, 3);
        thirtyThree << 4;
        QTest::newRow("33: the last's 4 against 3 is kept") << 33 << thirtyThree;
    }
    void points()
    {
        QFETCH(int, n);
        QFETCH(QList<double>, points);
        QCOMPARE(ExercisePointsFor(n), points);
    }

    // Checks every length from 1 to 300: one entry per exercise, none at 0 or below, and a total
    // of 100.
    void pointsAlwaysAddUpTo100()
    {
        for (int n = 1; n <= 300; ++n) {
            const QList<double> points = ExercisePointsFor(n);
            QCOMPARE(points.size(), n);
            double sum = 0;
            for (double p : points) {
                QVERIFY2(p > 0, qPrintable(QString::number(n)));
                sum += p;
            }
            // A fuzzy compare because past 100 exercises the points are fractions of 100, whose
            // sum in doubles can miss 100 by a rounding error.
            QVERIFY2(qFuzzyCompare(sum, 100.0), qPrintable(QString::number(n)));
        }
    }

    // For every length a teacher may give a sheet: whole points adding up to
    // exactly 100 and none at 0. Where p = RoundToNearest(100 / n) leaves the
    // last between 1 and 2 × p, those very points; elsewhere each exercise
    // is worth 100 \ n or one more. Past 100 exercises, 100 / n each.
    void pointsOfEveryLength()
    {
        for (int n = 1; n <= 120; ++n) {
            const QString which = QStringLiteral("%1 exercises").arg(n);
            const QList<double> points = ExercisePointsFor(n);
            QCOMPARE(points.size(), n);
            for (double p : points)
                QVERIFY2(p > 0, qPrintable(which));
            // Past 100 exercises every entry must equal 100.0 / n exactly, and no more checks are
            // made.
            if (n > 100) {
                for (double p : points)
                    QVERIFY2(p == 100.0 / n, qPrintable(which));
                continue;
            }
            qint64 sum = 0;
            for (double p : points) {
                // Up to 100 exercises each point must be whole, so the sum can be counted in
                // integers and compared with 100 exactly.
                QVERIFY2(p == std::floor(p), qPrintable(which));
                sum += qint64(p);
            }
            QVERIFY2(sum == 100, qPrintable(which));
            // The expected rule is rebuilt from p and the last, and the points must match it
            // exactly when the last is in range.
            const int p = n == 1 ? 100 : RoundToNearest(100.0 / n);
            const int last = 100 - p * (n - 1);
            if (last >= 1 && last <= 2 * p) {
                QList<double> kept(n - 1, p);
                kept << last;
                QVERIFY2(points == kept, qPrintable(which));
            } else {
                for (double q : points)
                    QVERIFY2(q == 100 / n || q == 100 / n + 1, qPrintable(which));
            }
        }
    }

    // Long sheets: every exercise counts, none for nothing, and together 100.
    void pointsOfLongSheets_data()
    {
        // whole tells whether each point must be a whole number: at 100 exercises each is worth
        // exactly 1, past that a fraction.
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("whole");
        QTest::newRow("100: whole points") << 100 << true;
        QTest::newRow("101") << 101 << false;
        QTest::newRow("150") << 150 << false;
        QTest::newRow("201") << 201 << false;
        QTest::newRow("32 767") << 32767 << false;
    }
    void pointsOfLongSheets()
    {
        QFETCH(int, n);
        QFETCH(bool, whole);
        const QList<double> points = ExercisePointsFor(n);
        QCOMPARE(points.size(), n);
        double sum = 0;
        for (double p : points) {
            QVERIFY(p > 0);
            QCOMPARE(p == std::floor(p), whole);
            // Every exercise must weigh the same as the first.
            QCOMPARE(p, points.first()); // all weigh the same
            sum += p;
        }
        // A tolerance of 1e-9 allows for the rounding error when summing thousands of fractions.
        QVERIFY(qAbs(sum - 100.0) < 1e-9);
        // All right gives 100, none 0.
        const QStringList solutions(n, QStringLiteral("7"));
        QCOMPARE(SheetScore(solutions, solutions, points), 100);
        QCOMPARE(SheetScore(solutions, QStringList(n, QStringLiteral("8")), points), 0);
    }

    // The note of k right answers out of n: 100 × k / n rounded, an exact
    // half down; whichever answers they are.
    void scoreOfLongSheets_data()
    {
        // right answers are placed from the front, or from the back when last is set; note is the
        // expected rounded score.
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("right");
        QTest::addColumn<bool>("last");
        QTest::addColumn<int>("note");
        // For 101 with only the last right: 100 / 101 = 0.99, which rounds to 1. For 101 with all
        // but the last: 99.01, which rounds to 99.
        QTest::newRow("101, the last alone") << 101 << 1 << true << 1;
        QTest::newRow("101, all but the last") << 101 << 100 << false << 99;
        QTest::newRow("150, 75 right") << 150 << 75 << false << 50;
        // 76 / 150 × 100 = 50.67, rounded to 51.
        QTest::newRow("150, 76 right: 50,67") << 150 << 76 << false << 51;
        // 1 / 200 × 100 = 0.5, an exact half, which goes down to 0. Three right make 1.5, which
        // goes down to 1.
        QTest::newRow("200, one: an exact half down") << 200 << 1 << true << 0;
        QTest::newRow("200, three: 1,5 down") << 200 << 3 << false << 1;
        // For 201, one right is 0.4975, giving 0, and 101 right is 50.25, giving 50.
        QTest::newRow("201, the last alone") << 201 << 1 << true << 0;
        QTest::newRow("201, 101 right: 50,25") << 201 << 101 << false << 50;
        // 16 384 / 32 767 × 100 = 50.0015, giving 50. 32 766 right is 99.997, giving 100.
        QTest::newRow("32 767, 16 384 right: 50,0015") << 32767 << 16384 << false << 50;
        QTest::newRow("32 767, all but one") << 32767 << 32766 << false << 100;
    }
    void scoreOfLongSheets()
    {
        QFETCH(int, n);
        QFETCH(int, right);
        QFETCH(bool, last);
        QFETCH(int, note);
        const QStringList solutions(n, QStringLiteral("3,5"));
        QStringList answers(n, QStringLiteral("4"));
        // With last set, the right answers fill from the end, so the last exercise is always among
        // them.
        for (int i = 0; i < right; ++i)
            answers[last ? n - 1 - i : i] = QStringLiteral("3,5");
        // The note is checked with the points ExercisePointsFor gives, so these rows also show
        // that equal fractional points give the note of k out of n.
        QCOMPARE(SheetScore(solutions, answers, ExercisePointsFor(n)), note);
    }

    // PointsText must give the points as the rows show them: a whole point with no decimals, a
    // fraction with a decimal comma and two significant digits, a trailing zero kept as in "0,50".
    void pointsText_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("text");
        QTest::newRow("3: the last's whole points") << 3 << "34";
        QTest::newRow("100") << 100 << "1";
        // For 101, 100 / 101 = 0.990…, shown as "0,99". For 1500, 0.0667 shows as "0,067"; for 32
        // 767, 0.00305 shows as "0,0031".
        QTest::newRow("101") << 101 << "0,99";
        QTest::newRow("150") << 150 << "0,67";
        QTest::newRow("200") << 200 << "0,50";
        QTest::newRow("201") << 201 << "0,50";
        QTest::newRow("1 500") << 1500 << "0,067";
        QTest::newRow("32 767") << 32767 << "0,0031";
    }
    void pointsText()
    {
        QFETCH(int, n);
        QFETCH(QString, text);
        // Only the last exercise's points are shown, which at 3 is the 34 left over.
        QCOMPARE(PointsText(ExercisePointsFor(n).last()), text);
    }

    // Four exercises of 25 points each. The first and third answers are right; "2,7" against "2,5"
    // and an empty answer against "0" are wrong, so 2 × 25 = 50. All four right give 100.
    void score()
    {
        const QStringList solutions{"12", "2,5", "-4", "0"};
        const QStringList answers{"12", "2,7", "-4", ""};
        QCOMPARE(SheetScore(solutions, answers, ExercisePointsFor(4)), 50);
        QCOMPARE(SheetScore(solutions, {"12", "2,5", "-4", "0"}, ExercisePointsFor(4)), 100);
    }
};

CALVORIN_LOGIC_TEST_MAIN(tst_SheetFiles)
#include "tst_sheet_files.moc"
