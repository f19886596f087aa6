// The teacher's sheets without windows: dates and names, the listing of a
// folder, the layout of a sheet file, the first-number reader and the points.
#include "support/logic_harness.h"
#include "exercises_tests/logic/sheet_files.h"
#include "exercises_tests/logic/teacher_marking.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace sheets;

namespace {

void touch(const QString& path, const QByteArray& bytes = QByteArray())
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class tst_SheetFiles : public QObject {
    Q_OBJECT
private slots:
    void init() { calvorin::test::freshLogic(); }
    void cleanup() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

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
    void typedDates()
    {
        QFETCH(QString, text);
        QFETCH(QString, date);
        const std::optional<QDate> read = ReadSheetDate(text);
        QCOMPARE(read ? SheetDateText(*read) : QString(), date);
    }

    void fileNames()
    {
        const QDate date(2013, 3, 5);
        QCOMPARE(ExerciseFileName(date), QStringLiteral("FICHE05 03 2013.TXT"));
        QCOMPARE(SolutionFileName(date), QStringLiteral("SOL05 03 2013.TXT"));
        QVERIFY(IsSolutionFileName(QStringLiteral("sol05 03 2013.TXT")));
        QVERIFY(!IsSolutionFileName(QStringLiteral("FICHE05 03 2013.TXT")));
    }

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

    void sheetFolder()
    {
        QTemporaryDir dir;
        const QString program = dir.path() + QStringLiteral("/prog");
        QCOMPARE(SheetFolder(QString(), program), program + QStringLiteral("/Fiches"));
        QCOMPARE(SheetFolder(dir.path() + QStringLiteral("/absent\\"), program), program + QStringLiteral("/Fiches"));
        QCOMPARE(SheetFolder(dir.path() + QStringLiteral("\\"), program), dir.path());
        QCOMPARE(SheetFolder(dir.path() + QStringLiteral("/"), program), dir.path());
    }

    // One entry per date, oldest first, whatever the locale's order of day and
    // month; stray names, solution files and folders are passed over.
    void listingOfAFolder_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("French") << QLocale(QLocale::French, QLocale::France);
        QTest::newRow("month first") << QLocale(QLocale::English, QLocale::UnitedStates);
    }
    void listingOfAFolder()
    {
        QFETCH(QLocale, locale);
        QLocale::setDefault(locale);
        QTemporaryDir dir;
        for (const char* name : {"FICHE05 03 2013.TXT", "fiche05 03 2013.TXT", "FICHE01 12 2012.TXT",
                                 "FICHE06 03 2013.txt", "SOL07 03 2013.TXT", "FICHE.TXT", "FICHEabc.TXT",
                                 ".FICHE09 03 2013.TXT"})
            touch(dir.filePath(QString::fromLatin1(name)));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("FICHE08 03 2013.TXT")));
        const SheetListing listing = ListSheets(dir.path());
        QVERIFY(listing.ok);
        QStringList dates;
        for (const QDate& date : listing.dates)
            dates << SheetDateText(date);
        QCOMPARE(dates, QStringList({QStringLiteral("01 12 2012"), QStringLiteral("05 03 2013")}));
    }

    void listingMakesTheFolder()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + QStringLiteral("/Fiches");
        const SheetListing listing = ListSheets(folder);
        QVERIFY(listing.ok);
        QVERIFY(listing.dates.isEmpty());
        QVERIFY(QFileInfo(folder).isDir());
        QVERIFY(!ListSheets(dir.path() + QStringLiteral("/a/b")).ok); // one level only
    }

    void realNamesFoundInAnyCase()
    {
        QTemporaryDir dir;
        touch(dir.filePath(QStringLiteral("sol05 03 2013.txt")));
        QCOMPARE(SheetFilePath(dir.path(), QStringLiteral("SOL05 03 2013.TXT")),
                 dir.filePath(QStringLiteral("sol05 03 2013.txt")));
        QCOMPARE(SheetFilePath(dir.path(), QStringLiteral("FICHE05 03 2013.TXT")),
                 dir.filePath(QStringLiteral("FICHE05 03 2013.TXT")));
        touch(dir.filePath(QStringLiteral("SOL05 03 2013.TXT")));
        QCOMPARE(SheetFilePath(dir.path(), QStringLiteral("SOL05 03 2013.TXT")),
                 dir.filePath(QStringLiteral("SOL05 03 2013.TXT")));
    }

    void readingItems_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("an item's lines kept, blank lines dropped")
            << "a\r\n\r\n  \r\nb\r\nZZ\r\nc\r\n" << QStringList{"a\nb", "c"};
        QTest::newRow("an exercise of two lines")
            << "Une classe a 24 élèves.\r\nCombien de groupes de 4 ?\r\nZZ\r\n6 X 7 =\r\n"
            << QStringList{"Une classe a 24 élèves.\nCombien de groupes de 4 ?", "6 X 7 ="};
        QTest::newRow("separator first gives an empty item") << "ZZ\r\na\r\n" << QStringList{"", "a"};
        QTest::newRow("separator last gives no empty item") << "a\r\nZZ\r\n" << QStringList{"a"};
        QTest::newRow("one item, no separator") << "3 + 4 =\r\n" << QStringList{"3 + 4 ="};
        QTest::newRow("separator in lower case with blanks") << "a\r\n zz  \r\nb" << QStringList{"a", "b"};
        QTest::newRow("pizza stays an exercise")
            << "Trois pizzas coûtent 12 €\r\nZZ\r\npuzzle\r\n" << QStringList{"Trois pizzas coûtent 12 €", "puzzle"};
        QTest::newRow("LF alone and CR alone end lines") << "a\nZZ\rb" << QStringList{"a", "b"};
        QTest::newRow("blanks inside a line kept") << "  x  \r\n" << QStringList{"  x  "};
        QTest::newRow("empty file") << "" << QStringList{};
    }
    void readingItems()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, items);
        QCOMPARE(SheetItems(text), items);
    }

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
    }
    void writingItems()
    {
        QFETCH(QStringList, items);
        QFETCH(QString, text);
        QCOMPARE(SheetText(items), text);
        QCOMPARE(SheetFileBytes(items), text.toUtf8());
    }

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
        QTest::addColumn<QStringList>("items");
        QTest::newRow("two lines") << QStringList{"Une classe a 24 élèves.\nCombien de groupes de 4 ?", "7 + 5 ="};
        QTest::newRow("an empty line between two") << QStringList{"a\n\nb"};
        QTest::newRow("a line ending the item") << QStringList{"a\n", "b\r\n"};
        QTest::newRow("blanks kept inside lines") << QStringList{"  x  \n  y"};
        QTest::newRow("an empty item first") << QStringList{"", "a"};
    }
    void saveOpenSaveKeepsTheBytes()
    {
        QFETCH(QStringList, items);
        const QByteArray saved = SheetFileBytes(items);
        const QStringList opened = SheetItems(QString::fromUtf8(saved));
        QCOMPARE(opened.size(), items.size());
        QCOMPARE(SheetFileBytes(opened), saved);
    }

    void firstNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("found");
        QTest::addColumn<double>("value");
        QTest::newRow("decimal comma") << "2,7" << true << 2.7;
        QTest::newRow("decimal comma 2,5") << "2,5" << true << 2.5;
        QTest::newRow("decimal point") << "12.5" << true << 12.5;
        QTest::newRow("negative") << "-4" << true << -4.0;
        QTest::newRow("typographic minus") << "−4" << true << -4.0;
        QTest::newRow("sign then blank") << "- 4" << true << -4.0;
        QTest::newRow("plus sign") << "+7" << true << 7.0;
        QTest::newRow("grouped by blanks, unit after") << "1 000 m" << true << 1000.0;
        QTest::newRow("words before") << "x = 3 cm" << true << 3.0;
        QTest::newRow("second comma ends it") << "1,2,3" << true << 1.2;
        QTest::newRow("comma without digits after") << "12," << true << 12.0;
        QTest::newRow("whole") << "42" << true << 42.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("no digit") << "abc" << false << 0.0;
        QTest::newRow("comma alone") << "," << false << 0.0;
    }
    void firstNumber()
    {
        QFETCH(QString, text);
        QFETCH(bool, found);
        QFETCH(double, value);
        const std::optional<double> read = ReadFirstNumber(text);
        QCOMPARE(read.has_value(), found);
        if (found)
            QCOMPARE(*read, value);
    }

    void answers_data()
    {
        QTest::addColumn<QString>("solution");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("scores");
        QTest::newRow("2,7 is not 2,5") << "2,5" << "2,7" << false;
        QTest::newRow("2,5 is 2,5") << "2,5" << "2,5" << true;
        QTest::newRow("-4 is -4") << "-4" << "-4" << true;
        QTest::newRow("4 is not -4") << "-4" << "4" << false;
        QTest::newRow("12.5 is 12,5") << "12,5" << "12.5" << true;
        QTest::newRow("1 000 is 1 000 m") << "1 000 m" << "1 000" << true;
        QTest::newRow("1000 is 1 000 m") << "1 000 m" << "1000" << true;
        QTest::newRow("empty answer against 0") << "0" << "" << false;
        QTest::newRow("blank answer against 0") << "0" << "  " << false;
        QTest::newRow("words against 0") << "0" << "rien" << false;
        QTest::newRow("empty solution") << "" << "3" << false;
        QTest::newRow("same words") << "Paris" << " paris " << true;
        QTest::newRow("other words") << "Paris" << "Lyon" << false;
    }
    void answers()
    {
        QFETCH(QString, solution);
        QFETCH(QString, answer);
        QFETCH(bool, scores);
        QCOMPARE(AnswerScores(solution, answer), scores);
    }

    void points_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QList<int>>("points");
        QTest::newRow("none") << 0 << QList<int>{};
        QTest::newRow("1") << 1 << QList<int>{100};
        QTest::newRow("2") << 2 << QList<int>{50, 50};
        QTest::newRow("3") << 3 << QList<int>{33, 33, 34};
        QTest::newRow("4") << 4 << QList<int>{25, 25, 25, 25};
        QTest::newRow("5") << 5 << QList<int>{20, 20, 20, 20, 20};
        QTest::newRow("6") << 6 << QList<int>{17, 17, 17, 17, 17, 15};
        QTest::newRow("7") << 7 << QList<int>{14, 14, 14, 14, 14, 14, 16};
        QTest::newRow("8") << 8 << QList<int>{12, 12, 12, 12, 12, 12, 12, 16};
        QList<int> eighteen(8, 5);
        eighteen += QList<int>(10, 6);
        QTest::newRow("18: the rest would be negative") << 18 << eighteen;
    }
    void points()
    {
        QFETCH(int, n);
        QFETCH(QList<int>, points);
        QCOMPARE(ExercisePointsFor(n), points);
    }

    void pointsAlwaysAddUpTo100()
    {
        for (int n = 1; n <= 300; ++n) {
            const QList<int> points = ExercisePointsFor(n);
            QCOMPARE(points.size(), n);
            int sum = 0;
            for (int p : points) {
                QVERIFY2(p >= 0, qPrintable(QString::number(n)));
                sum += p;
            }
            QCOMPARE(sum, 100);
        }
    }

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
