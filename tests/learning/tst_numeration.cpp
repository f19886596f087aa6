// The numeration tab's rules without its widgets: the number words, where the
// stars go, the walk of levels 0 and 1, and the operations of levels 2 to 5.
#include "support/logic_harness.h"
#include "core/vb.h"
#include "learning/logic/numeration.h"
#include "learning/french_number_words.h"

using namespace calvorin::numeration;

// Each private slot is a Qt Test case, and each slot ending in _data supplies the rows for the
// slot of the same name, which QFETCH and QTEST read by column name, so column names must match
// exactly.
class tst_Numeration : public QObject {
    Q_OBJECT
private slots:
    // Runs once before any test slot, so every case here starts after calvorin::test::freshLogic
    // has been called.
    void initTestCase() { calvorin::test::freshLogic(); }

    void numberWordsAreTheList()
    {
        const QStringList words = NumberWordList();
        // The list holds one word for each value from 0 to 100, so a value can be used directly as
        // an index, as numberWordSpellings does.
        QCOMPARE(words.size(), 101);
        QCOMPARE(words, calvorin::test::FrenchNumberWords());
        QCOMPARE(QSet<QString>(words.begin(), words.end()).size(), 101); // keys of the toolbar: all different
    }

    void numberWordSpellings_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("word");
        // These rows pin the irregular spellings: et joins 21 and 71 without hyphens, only 80
        // takes the s of vingts, and 81 and 91 take neither s nor et.
        QTest::newRow("21 with et, no hyphens") << 21 << "Vingt et Un";
        QTest::newRow("71 with et") << 71 << "Soixante et Onze";
        QTest::newRow("80 with the s of quatre-vingts") << 80 << "Quatre-Vingts";
        QTest::newRow("81 without s nor et") << 81 << "Quatre-Vingt-Un";
        QTest::newRow("91 without s nor et") << 91 << "Quatre-Vingt-Onze";
        QTest::newRow("57 with the capitals of its neighbours") << 57 << "Cinquante-Sept";
        QTest::newRow("0 accented") << 0 << "Zéro";
        QTest::newRow("100") << 100 << "Cent";
    }
    void numberWordSpellings()
    {
        QFETCH(int, value);
        QFETCH(QString, word);
        // The index is the value itself, so at(0) must be Zéro and at(100) Cent.
        QCOMPARE(NumberWordList().at(value), word);
    }

    void stars_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("smallSet");
        QTest::addColumn<int>("small");
        QTest::addColumn<int>("frame");
        QTest::addColumn<int>("frameStars");
        // StarsFor picks one of four cases by n: n of 0 or below sets zero small stars and hides
        // the frame; 1 to 9 sets that many small stars and hides the frame; 10 to 100 leaves the
        // small stars unset and shows the frame with n stars; above 100 leaves them unset and
        // keeps the frame as it was, with no stars.
        QTest::newRow("-1 clears") << -1 << true << 0 << int(StarsView::Hide) << 0;
        QTest::newRow("0 clears") << 0 << true << 0 << int(StarsView::Hide) << 0;
        QTest::newRow("1 one small star") << 1 << true << 1 << int(StarsView::Hide) << 0;
        QTest::newRow("9 nine small stars") << 9 << true << 9 << int(StarsView::Hide) << 0;
        QTest::newRow("10 in the frame") << 10 << false << 0 << int(StarsView::Show) << 10;
        QTest::newRow("100 in the frame") << 100 << false << 0 << int(StarsView::Show) << 100;
        QTest::newRow("101 frame kept, empty") << 101 << false << 0 << int(StarsView::Keep) << 0;
    }
    void stars()
    {
        QFETCH(int, n);
        const StarsView view = StarsFor(n);
        QTEST(view.smallStarsSet, "smallSet");
        QTEST(view.smallStars, "small");
        QTEST(int(view.frame), "frame");
        QTEST(view.frameStars, "frameStars");
    }

    void starPlaces_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QPoint>("place");
        // Places run row by row, five to a row, stepping by the size: x is 405 plus column times
        // 240, y is 135 plus row times 285. For index 99 that gives row 19 and column 4, so (1365,
        // 5550).
        QTest::newRow("first") << 0 << QPoint(405, 135);
        QTest::newRow("second touches the first") << 1 << QPoint(645, 135);
        QTest::newRow("fifth ends the row") << 4 << QPoint(405 + 4 * 240, 135);
        QTest::newRow("sixth starts row 2") << 5 << QPoint(405, 420);
        QTest::newRow("seventh") << 6 << QPoint(645, 420);
        QTest::newRow("hundredth: row 20, column 5") << 99 << QPoint(405 + 4 * 240, 135 + 19 * 285);
    }
    void starPlaces()
    {
        QFETCH(int, index);
        QFETCH(QPoint, place);
        const QVector<QPoint> places = StarPlaces(100, QPoint(405, 135), QSize(240, 285));
        QCOMPARE(places.size(), 100);
        QCOMPARE(places.at(index), place);
    }

    void starPlacesOfNothing()
    {
        // A count of 0 yields no places, and a count of 1 yields only the origin, whatever the
        // size.
        QVERIFY(StarPlaces(0, QPoint(1, 2), QSize(3, 4)).isEmpty());
        QCOMPARE(StarPlaces(1, QPoint(1, 2), QSize(3, 4)), QVector<QPoint>{QPoint(1, 2)});
    }

    void walk_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("next");
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("previousEnabled");
        QTest::addColumn<bool>("nextEnabled");
        // current is the step before the press, and next is true for Next and false for Previous.
        QTest::addColumn<int>("button");  // 0: no number shown
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("atEnd");
        QTest::addColumn<int>("firstButton");
        QTest::addColumn<int>("lastButton");
        QTest::addColumn<bool>("updatesStars");
        QTest::addColumn<int>("stars");
        // At level 0 the button equals the new step and the number is the step minus 1. At level 1
        // the button is the step plus 10 and the number is the step plus 9. Previous is disabled
        // only at step 1.
        QTest::newRow("level 0, first Next: 0")
            << 0 << 0 << true << 1 << false << true << 1 << 0 << false << 0 << 0 << true << 0;
        QTest::newRow("level 0, second Next: 1")
            << 0 << 1 << true << 2 << true << true << 2 << 1 << false << 0 << 0 << true << 1;
        QTest::newRow("level 0, tenth Next: 9")
            << 0 << 9 << true << 10 << true << true << 10 << 9 << false << 0 << 0 << true << 9;
        // One step past LastStep is the end: Next is disabled, no number is shown, and firstButton
        // to lastButton gives the button range, 1 to 10 here. Level 0 leaves the stars as they
        // are.
        QTest::newRow("level 0, eleventh Next: the end, stars kept")
            << 0 << 10 << true << 11 << true << false << 0 << 0 << true << 1 << 10 << false << 10;
        QTest::newRow("level 0, Previous from the end: 9")
            << 0 << 11 << false << 10 << true << true << 10 << 9 << false << 0 << 0 << true << 9;
        QTest::newRow("level 0, Previous to the first: 0")
            << 0 << 2 << false << 1 << false << true << 1 << 0 << false << 0 << 0 << true << 0;
        QTest::newRow("level 1, first Next: 10")
            << 1 << 0 << true << 1 << false << true << 11 << 10 << false << 0 << 0 << true << 10;
        QTest::newRow("level 1, 91st Next: 100")
            << 1 << 90 << true << 91 << true << true << 101 << 100 << false << 0 << 0 << true << 100;
        // Level 1 ends by setting 101 stars, which StarsFor turns into a kept, empty frame.
        QTest::newRow("level 1, 92nd Next: the end, no star")
            << 1 << 91 << true << 92 << true << false << 0 << 0 << true << 11 << 101 << true << 101;
        QTest::newRow("level 1, Previous from the end: 100")
            << 1 << 92 << false << 91 << true << true << 101 << 100 << false << 0 << 0 << true << 100;
    }
    void walk()
    {
        QFETCH(int, level);
        QFETCH(int, current);
        QFETCH(bool, next);
        const WalkStep w = Walk(level, current, next);
        QTEST(w.step, "step");
        QTEST(w.previousEnabled, "previousEnabled");
        QTEST(w.nextEnabled, "nextEnabled");
        QFETCH(int, button);
        // showsNumber must agree with a nonzero button, and number is checked only when one is
        // shown.
        QCOMPARE(w.showsNumber, button != 0);
        QCOMPARE(w.button, button);
        if (button) {
            QTEST(w.number, "number");
        }
        QTEST(w.atEnd, "atEnd");
        QTEST(w.firstButton, "firstButton");
        QTEST(w.lastButton, "lastButton");
        QTEST(w.updatesStars, "updatesStars");
        // stars is checked only when the step updates them, so the level 0 end row's 10 is not
        // compared.
        if (w.updatesStars) {
            QTEST(w.stars, "stars");
        }
    }

    void lastSteps()
    {
        // Level 0 walks ten numbers (0 to 9) and level 1 walks ninety-one (10 to 100). Level 2 has
        // no walk and returns 0.
        QCOMPARE(LastStep(0), 10);
        QCOMPARE(LastStep(1), 91);
        QCOMPARE(LastStep(2), 0);
    }

    void operations_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QStringList>("tags");
        // Each text is cut to its first kept characters before use: at level 2 "57" becomes 5,
        // giving 5 + 8 = 13.
        QTest::newRow("level 2: first digits of 57 and 8")
            << 2 << "57" << "8" << true << QStringList{"5", "Plus", "8", "Egal", "13"};
        QTest::newRow("level 2: never drawn again, 9 + 9")
            << 2 << "99" << "95" << true << QStringList{"9", "Plus", "9", "Egal", "18"};
        // At level 3, 57 + 64 = 121 passes 100 and the pair is refused, while 36 + 64 = 100 is
        // kept.
        QTest::newRow("level 3: 57 + 64 passes 100")
            << 3 << "57" << "64" << false << QStringList{};
        QTest::newRow("level 3: exactly 100 kept")
            << 3 << "36" << "64" << true << QStringList{"36", "Plus", "64", "Egal", "100"};
        QTest::newRow("level 3: first two of a long text")
            << 3 << "123" << "7" << true << QStringList{"12", "Plus", "7", "Egal", "19"};
        // Levels 4 and 5 multiply and use Fois as the sign. At level 5, "05" is kept as 5, and 11
        // x 10 = 110 is refused.
        QTest::newRow("level 4: 9 x 9") << 4 << "98" << "9" << true << QStringList{"9", "Fois", "9", "Egal", "81"};
        QTest::newRow("level 4: 0 x 7") << 4 << "0" << "7" << true << QStringList{"0", "Fois", "7", "Egal", "0"};
        QTest::newRow("level 5: 25 x 4 kept")
            << 5 << "25" << "4" << true << QStringList{"25", "Fois", "4", "Egal", "100"};
        QTest::newRow("level 5: 11 x 10 drawn again") << 5 << "11" << "10" << false << QStringList{};
        QTest::newRow("level 5: a leading zero") << 5 << "05" << "20" << true
                                                 << QStringList{"5", "Fois", "20", "Egal", "100"};
    }
    void operations()
    {
        QFETCH(int, level);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, kept);
        QFETCH(QStringList, tags);
        calvorin::numeration::Operation op;
        // This marker proves that a refused pair leaves op untouched.
        op.sign = QStringLiteral("unchanged");
        QCOMPARE(OperationFromTexts(level, first, second, op), kept);
        if (kept)
            QCOMPARE(op.tags(), tags);
        else
            QCOMPARE(op.sign, QStringLiteral("unchanged"));
    }

    void operationLevels_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("digits");
        QTest::addColumn<int>("kept");
        // For each level, these values must match OperationLevelOf, and kept is the cut length
        // seen in the operations rows.
        QTest::newRow("2") << 2 << 2 << 1;
        QTest::newRow("3") << 3 << 3 << 2;
        QTest::newRow("4") << 4 << 2 << 1;
        QTest::newRow("5") << 5 << 3 << 2;
    }
    void operationLevels()
    {
        QFETCH(int, level);
        QVERIFY(IsOperationLevel(level));
        QTEST(OperationLevelOf(level).digits, "digits");
        QTEST(OperationLevelOf(level).kept, "kept");
    }

    void drawnTextThatIsNoNumberFails_data()
    {
        QTest::addColumn<QString>("first");
        // A text that is not a number is not refused by returning false: it throws vb::Error with
        // ErrTypeMismatch. A leading minus counts as no number.
        QTest::newRow("empty") << "";
        QTest::newRow("letters") << "ab";
        QTest::newRow("sign") << "-5";
    }
    void drawnTextThatIsNoNumberFails()
    {
        QFETCH(QString, first);
        calvorin::numeration::Operation op;
        try {
            // The second text is a valid number, so any throw must come from the first.
            OperationFromTexts(3, first, QStringLiteral("4"), op);
            QFAIL("no failure");
        } catch (const vb::Error& e) {
            QCOMPARE(e.number(), int(vb::ErrTypeMismatch));
        }
    }

    void detailTexts_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("shown");
        // DetailText drops leading zeros from number tags, passes sign tags through, and shows
        // Egal with its accented capital.
        QTest::newRow("number") << "13" << "13";
        QTest::newRow("leading zero") << "07" << "7";
        QTest::newRow("sign") << "Plus" << "Plus";
        QTest::newRow("equals with its accented capital") << "Egal" << "Égal";
    }
    void detailTexts()
    {
        QFETCH(QString, tag);
        QTEST(DetailText(tag), "shown");
    }
};

// The moc include is needed because a Q_OBJECT class is declared in this .cpp file.
CALVORIN_LOGIC_TEST_MAIN(tst_Numeration)
#include "tst_numeration.moc"
