// The training activities' rules without widgets: texts, counts from drawn
// numbers, element positions, the digit slots and the frame copies.
#include "support/logic_harness.h"

#include "learning/logic/training_rules.h"

using namespace training;

// Checks, without any widget, the rules the training activities rest on: their question texts, the
// counts derived from a drawn number, the draw limit per frame, where each element sits, the copy
// offsets, the digit-slot model with its verdict, the subtraction order and the frame-copy drops.
// Most checks come in pairs: a _data slot fills a table of rows, and the slot of the same name
// fetches one row at a time, so a new case is one more newRow line. init runs before every test,
// so each one starts from the same fresh logic state. The digit-slot and copy tests drive a model
// through a sequence of calls and compare the state it leaves behind.
class TestTrainingRules : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before each test function and each of its data rows, so every row starts
    // from the fresh logic state rather than from what an earlier row left.
    void init() { calvorin::test::freshLogic(); }

    void questionTexts_data()
    {
        QTest::addColumn<int>("activity");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("lastLine");
        // Activity numbers 0 to 4 select the activity; lines is how many CRLF-separated lines its
        // question has, and lastLine pins the exact final line, its numbering included.
        QTest::newRow("former") << 0 << 1 << "Formez le nombre suivant : ";
        QTest::newRow("objets") << 1 << 2
                                << "2. Reportez ce nombre en suivant les instructions indiquées ci-dessous :";
        QTest::newRow("addition") << 2 << 2
                                  << "2. Formez le résultat de l'addition en suivant les instructions indiquées "
                                     "ci-dessous :";
        QTest::newRow("soustraction") << 3 << 4
                                      << "4. Donnez le résultat de la soustraction en suivant les instructions "
                                         "indiquées ci-dessous :";
        QTest::newRow("multiplication") << 4 << 2
                                        << "2. Additionnez par la suite les objets de tous les cadres déplacés et "
                                           "reportez le résultat de l'addition à l'étape 3. en suivant les "
                                           "instructions indiquées ci-dessous :";
    }
    void questionTexts()
    {
        QFETCH(int, activity);
        QFETCH(int, lines);
        QFETCH(QString, lastLine);
        const QString text = QuestionText(activity);
        // A trailing CRLF would make split yield an empty last part, which would throw off both
        // the line count and the last-line check.
        QVERIFY(!text.endsWith(QLatin1String("\r\n")));
        const QStringList parts = text.split(QStringLiteral("\r\n"));
        QCOMPARE(parts.size(), lines);
        QCOMPARE(parts.last(), lastLine);
        // Counting bare newlines as well proves that every break is a full CRLF: for soustraction,
        // 4 parts need exactly 3 newline characters, so a stray LF inside a line fails here.
        QCOMPARE(text.count(QLatin1Char('\n')), lines - 1);
        // The title is the activity's prefix followed, at its end, by the shared instruction to
        // follow steps 1 to 3 and then validate.
        QVERIFY(ActivityTitle(activity).startsWith(ActivityPrefix(activity)));
        QVERIFY(ActivityTitle(activity).endsWith(
            QStringLiteral("Suivez les étapes 1. 2. et 3. puis validez en cliquant sur 'Valide ma réponse'.")));
    }

    void counts_data()
    {
        QTest::addColumn<QString>("drawn");
        QTest::addColumn<int>("objectCopies");
        QTest::addColumn<int>("additionOperand");
        QTest::addColumn<int>("subtractionOperand");
        QTest::addColumn<int>("multiplicandBalls");
        QTest::addColumn<int>("multiplier");
        // Columns, in order: copies for the objects activity, addition balls with cap 23,
        // subtraction balls with cap 26, multiplicand balls and multiplier. For "7" the addition
        // operand is 7 + 1 = 8, and 7 objects are copied.
        QTest::newRow("0") << "0" << 0 << 0 << 0 << 1 << 0;
        QTest::newRow("1") << "1" << 1 << 2 << 2 << 0 << 1;
        QTest::newRow("2") << "2" << 2 << 3 << 3 << 3 << 2;
        QTest::newRow("7") << "7" << 7 << 8 << 8 << 8 << 5;
        QTest::newRow("10") << "10" << 10 << 11 << 11 << 11 << 5;
        QTest::newRow("11") << "11" << 11 << 12 << 12 << 12 << 5;
        QTest::newRow("22") << "22" << 22 << 23 << 23 << 12 << 5;
        QTest::newRow("23") << "23" << 23 << 24 << 24 << 12 << 5;
        // From here the caps apply: the addition operand stops at 23 + 1 = 24 while the
        // subtraction operand is 26 + 1 = 27. Object copies stop at 146 from "146" up, and the
        // multiplier already stopped at 5 from "7".
        QTest::newRow("26") << "26" << 26 << 24 << 27 << 12 << 5;
        QTest::newRow("146") << "146" << 146 << 24 << 27 << 12 << 5;
        QTest::newRow("9999999") << "9999999" << 146 << 24 << 27 << 12 << 5;
        // An empty or non-numeric draw counts as "0", and a value too large for an int ends at the
        // same caps as 9999999 rather than at zero.
        QTest::newRow("empty") << "" << 0 << 0 << 0 << 1 << 0;
        QTest::newRow("not a number") << "1a" << 0 << 0 << 0 << 1 << 0;
        QTest::newRow("huge") << "123456789012345678901" << 146 << 24 << 27 << 12 << 5;
    }
    void counts()
    {
        QFETCH(QString, drawn);
        QFETCH(int, objectCopies);
        QFETCH(int, additionOperand);
        QFETCH(int, subtractionOperand);
        QFETCH(int, multiplicandBalls);
        QFETCH(int, multiplier);
        QCOMPARE(ObjectCopies(drawn), objectCopies);
        QCOMPARE(BallsFor(drawn, 23).operand, additionOperand);
        // The created count is one below the operand, so operand 8 gives 7, and it is zero when
        // there is no operand at all.
        QCOMPARE(BallsFor(drawn, 23).created, additionOperand == 0 ? 0 : additionOperand - 1);
        QCOMPARE(BallsFor(drawn, 26).operand, subtractionOperand);
        const Multiplicand m = MultiplicandFor(drawn);
        QCOMPARE(m.balls, multiplicandBalls);
        // A multiplicand is empty exactly when it has no balls, and then it creates none;
        // otherwise it creates one fewer than its balls, so drawn "7" gives 8 balls and 7 created.
        QCOMPARE(m.empty, multiplicandBalls == 0);
        QCOMPARE(m.created, m.empty ? 0 : multiplicandBalls - 1);
        QCOMPARE(MultiplierFor(drawn), multiplier);
    }

    // What an activity draws for its frame: as many digits as the setting
    // allows, never more than the frame shows.
    void drawLimits_data()
    {
        QTest::addColumn<int>("digits");
        QTest::addColumn<int>("holds");
        QTest::addColumn<int>("limit");
        // The limit is the largest number with that many digits, held down to what the frame
        // shows: 1 digit gives 9 and 2 digits give 99 for objects, while 3 or more digits reach
        // 146 for objects and 7 digits reach 23 for addition.
        QTest::newRow("7 digits, 24 balls") << 7 << kAdditionDrawnMost << 23;
        QTest::newRow("1 digit, 24 balls") << 1 << kAdditionDrawnMost << 9;
        QTest::newRow("2 digits, 147 objects") << 2 << kObjectsDrawnMost << 99;
        QTest::newRow("3 digits, 147 objects") << 3 << kObjectsDrawnMost << 146;
        QTest::newRow("9 digits, 147 objects") << 9 << kObjectsDrawnMost << 146;
        QTest::newRow("1 digit, multiplier") << 1 << kMultiplierDrawnMost << 5;
        // A digit setting of zero or below allows no draw above 0.
        QTest::newRow("no digit") << 0 << kSubtractionDrawnMost << 0;
        QTest::newRow("a negative setting") << -3 << kSubtractionDrawnMost << 0;
    }
    void drawLimits()
    {
        QFETCH(int, digits);
        QFETCH(int, holds);
        QFETCH(int, limit);
        QCOMPARE(DrawLimit(digits, holds), limit);
    }

    void positions_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("j");
        QTest::addColumn<QPoint>("expected");
        // Objects of 300 x 330 from (45, 120).
        QTest::newRow("object 1") << "object" << 1 << QPoint(395, 120);
        // Objects step 350 across (the width plus 50) and 330 down. Rows hold 21 objects, with j 0
        // to 20 in the first row, and each later row starts 10 further right, at 55. So j 146 is
        // the 21st object of the seventh row, at y 2100.
        QTest::newRow("object 20") << "object" << 20 << QPoint(7045, 120);
        QTest::newRow("object 21") << "object" << 21 << QPoint(55, 450);
        QTest::newRow("object 22") << "object" << 22 << QPoint(405, 450);
        QTest::newRow("object 146") << "object" << 146 << QPoint(7055, 2100);
        // Addition balls of 290 from (20, 120).
        QTest::newRow("addition 7") << "addition" << 7 << QPoint(2400, 120);
        // Addition balls step 340 across and 330 down, 8 to a row: j 8 opens the second row at the
        // origin's x, and j 23 ends the third row.
        QTest::newRow("addition 8") << "addition" << 8 << QPoint(20, 450);
        QTest::newRow("addition 23") << "addition" << 23 << QPoint(2400, 780);
        // Subtraction balls of 240 from (45, 135).
        QTest::newRow("subtraction 8") << "subtraction" << 8 << QPoint(2445, 135);
        // Subtraction balls step 300 across and 280 down, 9 to a row, so j 26 is the last of the
        // third row, at x 45 + 8 × 300 = 2445.
        QTest::newRow("subtraction 9") << "subtraction" << 9 << QPoint(45, 415);
        QTest::newRow("subtraction 26") << "subtraction" << 26 << QPoint(2445, 695);
        // Multiplication balls of 240 from (45, 135).
        QTest::newRow("multiply 3") << "multiply" << 3 << QPoint(825, 135);
        // Multiplication balls step 260 both ways, 4 to a row: j 11 ends the third row at x 45 + 3
        // × 260 = 825 and y 135 + 2 × 260 = 655.
        QTest::newRow("multiply 4") << "multiply" << 4 << QPoint(45, 395);
        QTest::newRow("multiply 11") << "multiply" << 11 << QPoint(825, 655);
    }
    void positions()
    {
        QFETCH(QString, kind);
        QFETCH(int, j);
        QFETCH(QPoint, expected);
        QPoint got;
        // Each kind gets the origin and element size that its rows above assume, and j counts from
        // 0 at that origin.
        if (kind == QLatin1String("object"))
            got = ObjectPosition(j, {45, 120}, 300, 330);
        else if (kind == QLatin1String("addition"))
            got = AdditionBallPosition(j, {20, 120}, 290, 290);
        else if (kind == QLatin1String("subtraction"))
            got = SubtractionBallPosition(j, {45, 135}, 240, 240);
        else
            got = MultiplyBallPosition(j, {45, 135}, 240, 240);
        QCOMPARE(got, expected);
    }

    void rowOfCopies()
    {
        // Copy c starts at 50 + (c - 1) × 1160, which is the 1140 width plus a 20 gap: copy 2 is
        // at 1210 and copy 5 at 4690.
        const int copies[] = {50, 1210, 2370, 3530, 4690};
        for (int c = 1; c <= 5; ++c)
            QCOMPARE(CopyLeft(c, 1140), copies[c - 1]);
    }

    void correctDigits_data()
    {
        QTest::addColumn<QString>("character");
        QTest::addColumn<int>("digit");
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("7") << "7" << 7;
        QTest::newRow("9") << "9" << 9;
        QTest::newRow("minus") << "-" << 0;
        QTest::newRow("letter") << "x" << 0;
        // Only ASCII 0 to 9 give their value; anything else, a Unicode digit included, yields 0.
        QTest::newRow("arabic-indic three") << QString(QChar(0x0663)) << 0;
    }
    void correctDigits()
    {
        QFETCH(QString, character);
        QFETCH(int, digit);
        QCOMPARE(CorrectDigit(character.at(0)), digit);
    }

    void digitSlots_data()
    {
        // A script of actions on slots: "d<slot><digit>" drops a digit,
        // "s<slot><from>" drops a slot, "b<slot>" empties one.
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QString>("formed");
        QTest::addColumn<QString>("marks");
        // Marks hold one character per slot: "2" once the slot has received a digit, "0" while it
        // never has. formed joins the filled slots from left to right and skips empty ones.
        QTest::newRow("53 right") << 2 << QStringList{"d05", "d13"} << "53" << "22";
        QTest::newRow("53 second empty") << 2 << QStringList{"d05"} << "5" << "20";
        QTest::newRow("53 first empty") << 2 << QStringList{"d13"} << "3" << "02";
        QTest::newRow("overwritten") << 2 << QStringList{"d05", "d13", "d04"} << "43" << "22";
        QTest::newRow("slot copied") << 2 << QStringList{"d05", "s10"} << "55" << "22";
        // dropSlot(1, 0) copies slot 0 onto slot 1; copying an empty slot empties the target but
        // leaves its mark at "2".
        QTest::newRow("empty slot copied on a filled one") << 2 << QStringList{"d15", "s10"} << "" << "02";
        QTest::newRow("bin keeps the mark") << 2 << QStringList{"d05", "d13", "b1"} << "5" << "22";
        QTest::newRow("refilled after the bin") << 2 << QStringList{"d05", "b0", "d07"} << "7" << "20";
    }
    void digitSlots()
    {
        QFETCH(int, count);
        QFETCH(QStringList, actions);
        QFETCH(QString, formed);
        QFETCH(QString, marks);
        DigitSlots model;
        QVERIFY(model.layout(count));
        for (const QString& a : actions) {
            // The slot and the digit are single characters of the action, so a script only reaches
            // slots 0 to 9.
            const int slot = a.mid(1, 1).toInt();
            if (a.startsWith(QLatin1Char('d')))
                model.dropDigit(slot, a.mid(2, 1).toInt());
            else if (a.startsWith(QLatin1Char('s')))
                model.dropSlot(slot, a.mid(2, 1).toInt());
            else
                model.empty(slot);
        }
        QCOMPARE(model.formed(), formed);
        QString gotMarks;
        for (int i = 0; i < model.count(); ++i) {
            gotMarks += model.at(i).mark;
            // A slot is highlighted exactly when its mark is not "2", that is, while it has never
            // been filled.
            QCOMPARE(model.highlights(i), model.at(i).mark != QLatin1String("2"));
        }
        QCOMPARE(gotMarks, marks);
        // The verdict is Right only when the formed text equals 53 exactly, so partial or copied
        // forms such as 5 or 55 are Wrong.
        QCOMPARE(Judge(model.formed(), QStringLiteral("53")), formed == QLatin1String("53") ? Verdict::Right
                                                                                         : Verdict::Wrong);
    }

    void layoutKeepsSlotsForNoCount()
    {
        DigitSlots model;
        QVERIFY(model.layout(3));
        model.dropDigit(2, 8);
        // A count of zero or below is refused with false and leaves the three slots and their
        // digit untouched.
        QVERIFY(!model.layout(0));
        QVERIFY(!model.layout(-4));
        QCOMPARE(model.count(), 3);
        QCOMPARE(model.formed(), QStringLiteral("8"));
        // A valid count rebuilds the slots from scratch: the earlier 8 is gone and the single slot
        // is back to mark "0".
        QVERIFY(model.layout(1));
        QCOMPARE(model.count(), 1);
        QCOMPARE(model.formed(), QString());
        QCOMPARE(model.at(0).mark, QStringLiteral("0"));
    }

    void noVerdictWithoutQuestion()
    {
        // With no expected answer there is no verdict at all, whatever was formed, while an empty
        // answer to a real question is Wrong.
        QCOMPARE(Judge(QString(), QString()), Verdict::None);
        QCOMPARE(Judge(QStringLiteral("4"), QString()), Verdict::None);
        QCOMPARE(Judge(QString(), QStringLiteral("0")), Verdict::Wrong);
        QCOMPARE(Judge(QStringLiteral("0"), QStringLiteral("0")), Verdict::Right);
    }

    void subtractionOrder_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("swap");
        QTest::newRow("larger first") << "12" << "5" << false;
        QTest::newRow("larger second") << "5" << "12" << true;
        QTest::newRow("equal") << "7" << "7" << false;
        // The comparison is numeric, not textual: "9" before "10" swaps, although "9" sorts after
        // "10" as text.
        QTest::newRow("9 before 10") << "9" << "10" << true;
        QTest::newRow("empty second") << "3" << "" << false;
    }
    void subtractionOrder()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, swap);
        QCOMPARE(SwapForSubtraction(first, second), swap);
    }

    void copies_data()
    {
        // Drops in a row: L = limit message, C<n> = copy n, - = counted, no copy.
        QTest::addColumn<QString>("multiplicand");
        QTest::addColumn<QString>("multiplier");
        QTest::addColumn<QString>("outcomes");
        // count carries over between drops. Once it reaches the multiplier, the next drop is a
        // limit message that resets it to 0, so with 3 the cycle is three copies and then L.
        QTest::newRow("m = 3") << "4" << "3" << "C1 C2 C3 L C1 C2 C3 L C1";
        QTest::newRow("m = 0") << "4" << "0" << "L L L";
        QTest::newRow("m = 1") << "12" << "1" << "C1 L C1 L";
        // A missing operand makes each drop count without producing a copy, while a multiplier
        // that is zero, not a number or beyond 16 bits answers L at every drop.
        QTest::newRow("empty multiplier") << "4" << "" << "- - - -";
        QTest::newRow("empty multiplicand") << "" << "2" << "- - -";
        QTest::newRow("not a number") << "4" << "deux" << "L L";
        QTest::newRow("beyond 16 bits") << "4" << "40000" << "L L";
    }
    void copies()
    {
        QFETCH(QString, multiplicand);
        QFETCH(QString, multiplier);
        QFETCH(QString, outcomes);
        qint16 count = 0;
        QStringList got;
        // The number of drops to make is the number of outcomes listed, one per space-separated
        // token.
        const int drops = int(outcomes.split(QLatin1Char(' ')).size());
        for (int i = 0; i < drops; ++i) {
            const CopyDrop drop = DropFrameCopy(count, multiplicand, multiplier);
            if (drop.kind == CopyDrop::Limit) {
                got << QStringLiteral("L");
                QCOMPARE(count, qint16(0));
            } else if (drop.kind == CopyDrop::Copy) {
                got << QStringLiteral("C%1").arg(drop.copy);
                // Each copy carries the multiplicand's ball count as read from its text.
                QCOMPARE(drop.balls, multiplicand.toInt());
            } else {
                got << QStringLiteral("-");
            }
        }
        QCOMPARE(got.join(QLatin1Char(' ')), outcomes);
    }
};

CALVORIN_LOGIC_TEST_MAIN(TestTrainingRules)
#include "tst_training_rules.moc"
