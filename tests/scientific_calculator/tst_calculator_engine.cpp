// The calculator's keypad engine without its window: key sequences against the
// display, the tape, the text copy and the messages.
#include "support/logic_harness.h"
#include "support/zero_chains.h"

#include "core/message_style.h"
#include "core/vb.h"
#include "scientific_calculator/logic/calculator_engine.h"

namespace {

// A window made of strings: the display, whether its text is selected, the
// list and the text copy, and every message and beep.
class FakeWindow : public CalculatorHost {
public:
    // The display's text, "0," at first, an entry with its separator; tests that need an empty or
    // other display set this field before clicking.
    QString display = QStringLiteral("0,");
    // Whether the display's text counts as selected: focusReadOut sets it, caretToEnd clears it,
    // and typeInto and the "paste:" and "C" keys of press read or write it, so the next typed
    // character replaces the text instead of extending it.
    bool selected = false;
    // One entry per addTapeLine, in order; tests read results from the end, where a "=" leaves the
    // result line second to last and a rule last.
    QStringList tape;
    // The text copy grows by plain concatenation, so tests split it on the "\r\n" that ends each
    // calculation.
    QString copy;
    // messages and titles grow together in message(), so the same index in both belongs to one
    // call.
    QStringList messages;
    QStringList titles;
    // Counts beep() calls; tests use it to tell a refused key from an accepted one.
    int beeps = 0;
    // The last text given to setMemoryIndicator: "M" and the count while the memory holds entries,
    // empty once it holds none.
    QString memory;
    // The last count given by statCountChanged.
    int count = 0;
    // Goes true at the first hypUnticked call and stays true; functionKeys compares it with
    // whether Hyp was set.
    bool hypOff = false;

    QString readOut() const override { return display; }
    void setReadOut(const QString& text) override { display = text; }
    void focusReadOut() override { selected = true; }
    void caretToEnd() override { selected = false; }
    // A selected or empty display is replaced by what comes next, so typing into "" and into a
    // selected "0," both start the text afresh.
    bool typingReplacesReadOut() const override { return selected || display.isEmpty(); }
    void addTapeLine(const QString& line) override { tape << line; }
    int tapeCount() const override { return int(tape.size()); }
    QString tapeLine(int index) const override { return tape.value(index); }
    void scrollTapeToEnd() override {}
    void appendToTextCopy(const QString& text) override { copy += text; }
    // Records the text and title of every message, whatever its style, and always answers OK, so
    // any question the engine asks takes its OK branch.
    int message(const QString& text, int style, const QString& title) override
    {
        (void)style;
        messages << text;
        titles << title;
        return MsgBoxStyle::OK;
    }
    void beep() override { ++beeps; }
    void hypUnticked() override { hypOff = true; }
    void setMemoryIndicator(const QString& text) override { memory = text; }
    void statCountChanged(int n) override { count = n; }

    // Types a character as the display's key filter lets it through.
    void typeInto(const QChar& c)
    {
        // Character 8 is backspace: it drops the last character even when the text is selected,
        // leaves the selection flag as it was, and removes nothing from an empty display.
        if (c == QChar(8)) {
            display.chop(1);
            return;
        }
        // Over a selection the character becomes the whole display, so '5' over a selected "0,"
        // gives "5"; the selection then goes, and the next character appends.
        if (selected)
            display = c;
        else
            display += c;
        selected = false;
    }
};

// Rule lines under results: 28 underscores after an operator calculation's "=" and after a join,
// 26 after a function key's result, as the expected tapes below show.
const QString rule28(28, QLatin1Char('_'));
const QString rule26(26, QLatin1Char('_'));

// Presses the keys of a sequence: digits, "," the decimal key, the operator
// captions, "%", "N" (+/-), "<" (backspace), "E" (CE), each separated by a blank.
// With the window also "C", "π", "MS", "MR", "Cos", "Sin", "Tan", "paste:15"
// (the clipboard's text over the selected display), "kb:..." (characters
// typed on the keyboard), "letters" (the alphabet keypad) and "L:a" (a
// letter key).
void press(CalculatorEngine& e, const QString& keys, FakeWindow* w = nullptr)
{
    // A token equal to an operator caption clicks Operator_Click with the caption's index in this
    // list; "/" is sent to index 0 on its own.
    const QStringList ops = CalculatorEngine::OperatorCaptions();
    // Cos, Sin and Tan are function keys 8, 9 and 10: their place in this list added to 8.
    const QStringList functions{QStringLiteral("Cos"), QStringLiteral("Sin"), QStringLiteral("Tan")};
    // Blanks separate tokens and repeated blanks are skipped; the checks run top to bottom, so
    // "C", "π", the memory and the text tokens are taken before the digit fallback, which clicks
    // each character's digitValue, "12" clicking 1 then 2.
    for (const QString& key : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // With a window, "C" clears the numbers and then selects the display as the window does,
        // so a digit typed after it replaces the display instead of extending it.
        if (w && key == QLatin1String("C")) {
            e.ClearNumbers();
            w->selected = true;
        } else if (key == QStringLiteral("π")) {
            // π is function key 15.
            e.cmdFonction_Click(15);
        } else if (functions.contains(key)) {
            e.cmdFonction_Click(8 + int(functions.indexOf(key)));
        } else if (key == QLatin1String("MS")) {
            // MS is memory key 0 and MR key 1; MC, key 2, is clicked directly in the memory tests.
            e.cmdMemory_Click(0);
        } else if (key == QLatin1String("MR")) {
            e.cmdMemory_Click(1);
        } else if (w && key.startsWith(QLatin1String("paste:"))) {
            // Pasted text replaces a selected display or is added to its end, the selection goes,
            // and ValueShown tells the engine the display now holds a value: "paste:15" over the
            // selected "0," leaves "15".
            w->display = w->selected ? key.mid(6) : w->display + key.mid(6);
            w->selected = false;
            e.ValueShown();
        } else if (w && key.startsWith(QLatin1String("kb:"))) {
            // Each typed character goes through ReadOut_KeyPress; only an outcome of Type reaches
            // the display, carrying the character the engine returns, which is ',' for a typed
            // '.'; other outcomes leave the display alone.
            for (const QChar c : key.mid(3)) {
                const auto r = e.ReadOut_KeyPress(c);
                if (r.outcome == CalculatorEngine::KeyOutcome::Type)
                    w->typeInto(r.character);
            }
        } else if (w && key == QLatin1String("letters")) {
            // Enters the alphabet keypad by setting the engine's fields directly and emptying the
            // display, the same setup joinTextsInTheAlphabetKeypad makes by hand.
            e.AlphabetMode = true;
            e.LastKeyKind = QStringLiteral("LETTER");
            e.TextEntryKind = QStringLiteral("NONE");
            w->display.clear();
        } else if (key.startsWith(QLatin1String("L:"))) {
            // Letter keys need no window; the text after "L:" is passed as the letter, with the
            // blank flag false.
            e.lettre_Click(key.mid(2), false);
        } else if (key == QLatin1String(","))
            e.TheDecimal_Click();
        else if (key == QLatin1String("%"))
            e.Percent_Click();
        else if (key == QLatin1String("N"))
            e.cmdPlusMoins_Click();
        else if (key == QLatin1String("<"))
            e.cmdBackSpace_Click();
        else if (key == QLatin1String("E"))
            e.CancelEntry_Click();
        else if (key == QLatin1String("/"))
            e.Operator_Click(0);
        else if (ops.contains(key))
            e.Operator_Click(int(ops.indexOf(key)));
        else
            for (const QChar c : key)
                e.Number_Click(c.digitValue());
    }
}

// The message for results the engine refuses as impossible or too large, shared by the tangent,
// factorial, exponential, hyperbolic and 32-bit rows below.
const QString capacity = QStringLiteral("Le calcul demandé est impossible ou dépasse la capacité de l'ordinateur.");

} // namespace

// Each test builds its own FakeWindow and CalculatorEngine, so only SharedState carries over from
// one test to the next, and init resets the parts tests change.
class TestCalculatorEngine : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function and every data row: the logic is reset, then the comma
    // separator and 14 decimals are set again, undoing tests that set 2 decimals or the point
    // separator.
    void init()
    {
        calvorin::test::freshLogic();
        SharedState::SeparateurDecimal = QStringLiteral(",");
        SharedState::NbreChiffresApVirg = 14;
    }

    void displayBuildsTheEntry_data();
    void displayBuildsTheEntry();
    void calculations_data();
    void calculations();
    void everyChainOfFourOneDecimalNumbersThatMakesZeroShowsZero();
    void displayedNumberIsTheOperand_data();
    void displayedNumberIsTheOperand();
    void twelvePlusThreeWritesTheTapeAndItsCopy();
    void divisionByZeroShowsErreur();
    void failedOperationResetsTheEngine_data();
    void failedOperationResetsTheEngine();
    void percentKey_data();
    void percentKey();
    void signKey_data();
    void signKey();
    void backspaceBeepsOnEmpty();
    void cancelEntryStartsAgain();
    void keyboard_data();
    void keyboard();
    void keyboardSecondSeparatorBeeps();
    void keyboardEnterPressesGraphWhileThePlotterWaits();
    void joinTextsInTheAlphabetKeypad();
    void joinedTextIsNotCut();
    void joinAddsANumberAndANumberText();
    void textCopyFollowsAnEmptiedAndShortenedTape();
    void statisticsModeWritesNoTape();
    void pointLocaleKeepsItsDecimals();

    // Function keys by index: 0 exp, 1 ln, 2 log, 3 ten to the x, 4 square, 5 cube, 6 square root,
    // 7 inverse, 8 to 13 cos, sin, tan and their inverses, 14 factorial, 15 π, 16 integer part, 17
    // ceiling, 18 floor, 19 cube root.
    void functionKeys_data();
    void functionKeys();
    void functionKeyRefusals_data();
    void functionKeyRefusals();
    void functionKeyTapeLines_data();
    void functionKeyTapeLines();
    void hypIsOneShot();
    void piKeepsAllItsDigits();
    void integerProcedures_data();
    void integerProcedures();
    void factorialOverflowsFrom171();

    // The memory and statistics tests set StatisticsMode, the display or the tape by hand where
    // they need them.
    void memoryIsAStack();
    void memoryHoldsAHundredTexts();
    void memoryStoresAnEmptyText();
    void statisticsOfTheFixture_data();
    void statisticsOfTheFixture();
    void statisticsSmallLists_data();
    void statisticsSmallLists();
    void statisticsOfAnEmptyList();
    void dataKeyRefusals_data();
    void dataKeyRefusals();
    void maxOfArray();
    void statisticKeysOutsideTheSubModeDoNothing();
};

// A clicked entry keeps a trailing separator until a decimal digit follows: "5" shows "5,", ", 5"
// shows "0,5", and backspace on "12," removes the separator first, leaving "12".
void TestCalculatorEngine::displayBuildsTheEntry_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("display");
    QTest::newRow("one digit") << "5" << "5,";
    QTest::newRow("two digits") << "5 2" << "52,";
    QTest::newRow("decimals") << "5 2 , 7" << "52,7";
    QTest::newRow("decimal first") << ", 5" << "0,5";
    // A minus before any digit starts a negative entry instead of subtracting, so "- ," gives
    // "-0,".
    QTest::newRow("minus starts a negative entry") << "- , " << "-0,";
    QTest::newRow("negative number") << "- 4 2" << "-42,";
    QTest::newRow("backspace") << "1 2 <" << "12";
    QTest::newRow("CE") << "1 2 E" << "0,";
}

// Each row starts from the "0," display, clicks its keys with no window passed to press, and must
// raise no message.
void TestCalculatorEngine::displayBuildsTheEntry()
{
    QFETCH(QString, keys);
    QFETCH(QString, display);
    FakeWindow w;
    CalculatorEngine e(w);
    press(e, keys);
    QCOMPARE(w.display, display);
    QVERIFY(w.messages.isEmpty());
}

// Operators apply left to right as clicked, with no precedence: 12 + 3 gives 15, and x 2 then
// gives 30.
void TestCalculatorEngine::calculations_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("display");
    QTest::newRow("addition") << "1 2 + 3 =" << 14 << "15";
    QTest::newRow("left to right") << "1 2 + 3 x 2 =" << 14 << "30";
    QTest::newRow("subtraction") << "9 - 1 2 =" << 14 << "-3";
    QTest::newRow("power") << "2 ^ 1 0 =" << 14 << "1024";
    QTest::newRow("integer division rounds 7,5 to 8") << "7 , 5 \\ 2 =" << 14 << "4";
    QTest::newRow("integer division half to even") << "6 , 5 \\ 2 =" << 14 << "3";
    QTest::newRow("modulo") << "7 Mod 3 =" << 14 << "1";
    QTest::newRow("modulo keeps the dividend's sign") << "7 N Mod 3 =" << 14 << "-1";
    QTest::newRow("a leading minus is the sign of the dividend") << "- 7 Mod 3 =" << 14 << "-1";
    // Results are cut at the decimals set, not rounded: 10 ÷ 3 at 2 decimals is 3,33, and 2 ÷ 3 is
    // 0,66.
    QTest::newRow("two decimals cut, not rounded") << "1 0 ÷ 3 =" << 2 << "3,33";
    QTest::newRow("twelve decimals") << "1 0 ÷ 3 =" << 12 << "3,333333333333";
    QTest::newRow("2/3 with 2 decimals is cut") << "2 ÷ 3 =" << 2 << "0,66";
    // A second operator with no new number takes the shown 5 as the pending "+"'s operand: 5 + 5 =
    // 10.
    QTest::newRow("operator after operator") << "5 + x" << 14 << "10";
    QTest::newRow("repeated equals") << "1 2 + 3 = =" << 14 << "15";
    QTest::newRow("digit after result starts a new entry") << "1 2 + 3 = 4" << 14 << "4,";
    QTest::newRow("new entry replaces the accumulator") << "1 2 + 3 = 4 + 1 =" << 14 << "5";
    // Inside a calculation % turns 5 into 0,05, so 200 x 5 % = is 200 x 0,05 = 10.
    QTest::newRow("percent inside a calculation") << "2 0 0 x 5 % =" << 14 << "10";
}

// After every calculation the display is left selected, so the next digit starts a new entry; no
// row may raise a message, and any that does is printed joined by "|".
void TestCalculatorEngine::calculations()
{
    QFETCH(QString, keys);
    QFETCH(int, digits);
    QFETCH(QString, display);
    SharedState::NbreChiffresApVirg = qint16(digits);
    FakeWindow w;
    CalculatorEngine e(w);
    press(e, keys);
    QCOMPARE(w.display, display);
    QVERIFY2(w.messages.isEmpty(), qPrintable(w.messages.join(QLatin1Char('|'))));
    QVERIFY(w.selected);
}

// Every chain of four one-decimal numbers from 0,0 to 2,0 that makes 0
// (support/zero_chains.h) shows 0: the keys of each typed into a new engine,
// "=" last.
void TestCalculatorEngine::everyChainOfFourOneDecimalNumbersThatMakesZeroShowsZero()
{
    // The keys of a number of tenths: 13 is "1 , 3".
    auto keysOf = [](int tenths) { return QStringLiteral("%1 , %2").arg(tenths / 10).arg(tenths % 10); };
    // The chains come from support/zero_chains.h; the count is checked first, so a changed
    // generator fails here rather than passing with fewer chains.
    const QList<calvorin::test::ZeroChain> chains = calvorin::test::FourNumberChainsThatMakeZero();
    QCOMPARE(chains.size(), 25628);
    QStringList wrong;
    for (const calvorin::test::ZeroChain& chain : chains) {
        // keysOf writes each number as its units digit, the decimal key and its tenth, so 0 tenths
        // types "0 , 0".
        QString keys = keysOf(chain.tenths[0]);
        for (int i = 0; i < 3; ++i)
            keys += QLatin1String(chain.minus[i] ? " - " : " + ") + keysOf(chain.tenths[i + 1]);
        keys += QStringLiteral(" =");
        // A fresh window and engine for each chain, so no chain starts from the state the one
        // before left.
        FakeWindow w;
        CalculatorEngine e(w);
        press(e, keys);
        // The tape ends with the result line and the rule under it.
        if (w.display != QLatin1String("0") || w.tape.value(w.tape.size() - 2) != QLatin1String(" = 0"))
            wrong << keys + QStringLiteral(" shows ") + w.display;
    }
    // On failure the message gives how many chains were wrong and the keys of the first five.
    QVERIFY2(wrong.isEmpty(), qPrintable(QString::number(wrong.size()) + QStringLiteral(" wrong, ")
                                         + wrong.mid(0, 5).join(QStringLiteral("; "))));
}

// Sequences from a freshly loaded window: the display and the last line of
// the tape's text copy afterwards, and the message shown if any.
void TestCalculatorEngine::displayedNumberIsTheOperand_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("copy");
    QTest::addColumn<QString>("message");
    // Whatever put the number on the display, the operator takes it.
    QTest::newRow("pi times two") << "C π x 2 =" << "DEG" << 7 << "6,2831853"
                                  << " 3,14159265358979 x 2 = 6,2831853" << "";
    // Typed after π, "+1=" adds 1 to 3,14159265358979, and 4,14159265358979 cut at 7 decimals
    // shows 4,1415926, not the rounded 4,1415927.
    QTest::newRow("pi, then typed") << "C π kb:+1=" << "DEG" << 7 << "4,1415926"
                                    << " 3,14159265358979 + 1 = 4,1415926" << "";
    QTest::newRow("minus after pi subtracts") << "C π - 1 =" << "DEG" << 7 << "2,1415926"
                                              << " 3,14159265358979 - 1 = 2,1415926" << "";
    // MS keeps 5, C clears it from the display, and MR brings it back as the operand of "+".
    QTest::newRow("recalled five plus one") << "C 5 MS C MR + 1 =" << "DEG" << 7 << "6" << " 5 + 1 = 6" << "";
    // Cos of 60 degrees is 0,5, so the copy's line starts from 0,5, not from 60.
    QTest::newRow("function result plus one") << "C 6 0 Cos + 1 =" << "DEG" << 7 << "1,5" << " 0,5 + 1 = 1,5" << "";
    QTest::newRow("pasted fifteen plus one") << "C paste:15 + 1 =" << "DEG" << 7 << "16" << " 15 + 1 = 16" << "";
    // With no key before it, x takes the load's "0," as its operand.
    QTest::newRow("load's zero times two") << "x 2 =" << "DEG" << 7 << "0" << " 0 x 2 = 0" << "";
    // A "-" that starts an entry is the sign of the number that follows.
    QTest::newRow("leading minus clicked") << "- 5 + 3 =" << "DEG" << 7 << "-2" << " -5 + 3 = -2" << "";
    // kb: characters go through the key filter: '-' at the start is the sign, and '=' ends the
    // calculation like the "=" key.
    QTest::newRow("leading minus typed") << "kb:-5+3=" << "DEG" << 7 << "-2" << " -5 + 3 = -2" << "";
    QTest::newRow("leading minus typed with Enter") << "kb:-5+3\r" << "DEG" << 7 << "-2" << " -5 + 3 = -2" << "";
    QTest::newRow("leading minus after C, modulo") << "C - 7 Mod 3 =" << "DEG" << 7 << "-1" << " -7 Mod 3 = -1"
                                                   << "";
    QTest::newRow("leading minus then the decimal key") << "C - , 5 x 2 =" << "DEG" << 7 << "-1"
                                                        << " -0,5 x 2 = -1" << "";
    QTest::newRow("leading minus then a typed point") << "C kb:-.5*2=" << "DEG" << 7 << "-1" << " -0,5 x 2 = -1"
                                                      << "";
    // Backspace right after the leading minus takes the sign back, so the entry is a plain 5 and 5
    // + 3 = 8.
    QTest::newRow("sign taken back by backspace") << "C - < 5 + 3 =" << "DEG" << 7 << "8" << " 5 + 3 = 8" << "";
    QTest::newRow("sign taken back by a typed backspace") << "C kb:-\b5+3=" << "DEG" << 7 << "8" << " 5 + 3 = 8"
                                                          << "";
    QTest::newRow("sign taken back by CE") << "C - E - 5 + 3 =" << "DEG" << 7 << "-2" << " -5 + 3 = -2" << "";
    // An operator clicked while the entry is only a sign waits, and the sign still goes to the 5
    // that follows.
    QTest::newRow("an operator waits for the sign's digit") << "C - + 5 + 3 =" << "DEG" << 7 << "-2"
                                                            << " -5 + 3 = -2" << "";
    // After a result a minus subtracts from it: 7 + 2 = 9, then 9 - 1 = 8.
    QTest::newRow("minus after a result subtracts") << "7 + 2 = - 1 =" << "DEG" << 7 << "8" << " 9 - 1 = 8" << "";
    QTest::newRow("typed minus after a result subtracts") << "kb:7+2=-1=" << "DEG" << 7 << "8" << " 9 - 1 = 8"
                                                          << "";
    // The failed Mod by 0,4, whose divisor rounds to 0, resets the engine, so the next minus is
    // again a leading sign; the row still expects that one failure message.
    QTest::newRow("leading minus after a failed operation")
        << "7 Mod , 4 = - 7 Mod 3 =" << "DEG" << 7 << "-1" << " -7 Mod 3 = -1"
        << "Impossible d'effectuer cette opération.\rErreur n° 11\rDescription: Division par zéro";
    // Typed, 'm' is Mod and '.' the separator, giving the same failed operation as the row above.
    QTest::newRow("leading minus typed after a failed operation")
        << "kb:7m.4=-7m3=" << "DEG" << 7 << "-1" << " -7 Mod 3 = -1"
        << "Impossible d'effectuer cette opération.\rErreur n° 11\rDescription: Division par zéro";
    // Exact values: 15 significant digits, then cut; angles from the number.
    QTest::newRow("cos 60°") << "C 6 0 Cos" << "DEG" << 7 << "0,5" << " Cos(60) = 0,5" << "";
    // At 14 decimals too the cosine shows 0,5 and no further digits.
    QTest::newRow("cos 60° at 14 decimals") << "C 6 0 Cos" << "DEG" << 14 << "0,5" << " Cos(60) = 0,5" << "";
    QTest::newRow("cos 120°") << "C 1 2 0 Cos" << "DEG" << 7 << "-0,5" << " Cos(120) = -0,5" << "";
    QTest::newRow("sin 30°") << "C 3 0 Sin" << "DEG" << 14 << "0,5" << " Sin(30) = 0,5" << "";
    // 390 degrees gives the same 0,5 as 30.
    QTest::newRow("sin 390°") << "C 3 9 0 Sin" << "DEG" << 14 << "0,5" << " Sin(390) = 0,5" << "";
    QTest::newRow("sin 180°") << "C 1 8 0 Sin" << "DEG" << 14 << "0" << " Sin(180) = 0" << "";
    QTest::newRow("tan 45°") << "C 4 5 Tan" << "DEG" << 14 << "1" << " Tan(45) = 1" << "";
    QTest::newRow("tan 135°") << "C 1 3 5 Tan" << "DEG" << 14 << "-1" << " Tan(135) = -1" << "";
    // The pasted 66,6666666666667 grades shows a cosine of exactly 0,5 at 14 decimals.
    QTest::newRow("cos 200/3 grades") << "paste:66,6666666666667 Cos" << "GRAD" << 14 << "0,5"
                                      << " Cos(66,6666666666667) = 0,5" << "";
    QTest::newRow("sin 200 grades") << "2 0 0 Sin" << "GRAD" << 14 << "0" << " Sin(200) = 0" << "";
    QTest::newRow("tan 50 grades") << "5 0 Tan" << "GRAD" << 14 << "1" << " Tan(50) = 1" << "";
    QTest::newRow("cos 100 grades") << "1 0 0 Cos" << "GRAD" << 14 << "0" << " Cos(100) = 0" << "";
    // The tangent of an odd multiple of the right angle has no value.
    QTest::newRow("tan 90°") << "C 9 0 Tan" << "DEG" << 7 << "90," << "" << capacity;
    // After the refused tangent the display keeps the argument as entered, here -90 after the sign
    // key, and no copy line is written, hence the empty copy column.
    QTest::newRow("tan -90°") << "C 9 0 N Tan" << "DEG" << 7 << "-90," << "" << capacity;
    QTest::newRow("tan 270°") << "C 2 7 0 Tan" << "DEG" << 7 << "270," << "" << capacity;
    QTest::newRow("tan 100 grades") << "1 0 0 Tan" << "GRAD" << 7 << "100," << "" << capacity;
    QTest::newRow("tan 300 grades") << "3 0 0 Tan" << "GRAD" << 7 << "300," << "" << capacity;
    // A separator typed over a selected result starts the entry "0,".
    QTest::newRow("point over a clicked result") << "7 ÷ 2 = kb:.25+1=" << "DEG" << 7 << "1,25"
                                                 << " 0,25 + 1 = 1,25" << "";
    // A separator typed over the selected result 3,5 starts the entry "0,", so 5 makes 0,5.
    QTest::newRow("comma over a typed result") << "kb:7/2=,5+1=" << "DEG" << 7 << "1,5" << " 0,5 + 1 = 1,5" << "";
    QTest::newRow("point over the load's zero") << "kb:.5+1=" << "DEG" << 7 << "1,5" << " 0,5 + 1 = 1,5" << "";
    // Over π's digits too the separator starts a new "0," entry.
    QTest::newRow("point over pi") << "C π kb:.5+1=" << "DEG" << 7 << "1,5" << " 0,5 + 1 = 1,5" << "";
    // While a join waits for its second text, the keyboard types text.
    QTest::newRow("join typed") << "letters L:A L:B && kb:bonjour=" << "DEG" << 7 << "ABbonjour"
                                << " bonjour = ABbonjour" << "";
    // Enter, "\r", ends the join like "=".
    QTest::newRow("join typed with Enter") << "letters L:A L:B && kb:amis\r" << "DEG" << 7 << "ABamis"
                                           << " amis = ABamis" << "";
    // While the join waits, signs and digits are text: "m-n+2*" is typed as it stands and joined
    // to "AB".
    QTest::newRow("join of signs and digits") << "letters L:A L:B && kb:m-n+2*=" << "DEG" << 7 << "ABm-n+2*"
                                              << " m-n+2* = ABm-n+2*" << "";
}

// Runs each row from a window as the load leaves it, with the row's angle unit; the copy is split
// on "\r\n" and its last line taken, and an empty copy yields an empty string through value's
// out-of-range default, which the refused-tangent rows expect.
void TestCalculatorEngine::displayedNumberIsTheOperand()
{
    QFETCH(QString, keys);
    QFETCH(QString, unit);
    QFETCH(int, digits);
    QFETCH(QString, display);
    QFETCH(QString, copy);
    QFETCH(QString, message);
    SharedState::NbreChiffresApVirg = qint16(digits);
    FakeWindow w;
    CalculatorEngine e(w);
    w.selected = true; // the load leaves "0," selected
    e.AngleUnit = unit;
    press(e, keys, &w);
    QCOMPARE(w.display, display);
    const QStringList lines = w.copy.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.value(lines.size() - 1), copy);
    // Each row expects zero or one message, and no beep.
    QCOMPARE(w.messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(w.beeps, 0);
}

// Each "=" writes the first operand, the operator, the second operand, the result and rule28 to
// the tape, and one line to the copy; a second "=" with no new number writes the shown 15 as its
// own calculation, " 15 = 15", leaving one operand counted and "=" pending.
void TestCalculatorEngine::twelvePlusThreeWritesTheTapeAndItsCopy()
{
    FakeWindow w;
    CalculatorEngine e(w);
    press(e, QStringLiteral("1 2 + 3 ="));
    QCOMPARE(w.tape, (QStringList{" 12", " +", " 3", " = 15", rule28}));
    QCOMPARE(w.copy, QStringLiteral(" 12 + 3 = 15\r\n"));
    press(e, QStringLiteral("="));
    QCOMPARE(w.tape.mid(5), (QStringList{" 15", " = 15", rule28}));
    QCOMPARE(w.copy, QStringLiteral(" 12 + 3 = 15\r\n 15 = 15\r\n"));
    QCOMPARE(e.OperandCount, 1);
    QCOMPARE(e.PendingOperator, QStringLiteral("="));
}

// For both ÷ and \, division by zero shows a titled message and "Erreur!", ends the tape with a
// rule and no result line, writes no copy, and keeps 7 in the accumulator.
void TestCalculatorEngine::divisionByZeroShowsErreur()
{
    for (const QString& op : {QStringLiteral("÷"), QStringLiteral("\\")}) {
        FakeWindow w;
        CalculatorEngine e(w);
        press(e, QStringLiteral("7 %1 0 =").arg(op));
        QCOMPARE(w.messages, QStringList{"Division par zéro."});
        QCOMPARE(w.titles, QStringList{"Calculatrice"});
        QCOMPARE(w.display, QStringLiteral("Erreur!"));
        QCOMPARE(w.tape, (QStringList{" 7", " " + op, rule28}));
        QVERIFY(w.copy.isEmpty());
        QCOMPARE(e.Accumulator.toText(), QStringLiteral("7,"));
    }
}

void TestCalculatorEngine::failedOperationResetsTheEngine_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::newRow("modulo by a divisor that rounds to 0")
        << "7 Mod , 4 =" << "Impossible d'effectuer cette opération.\rErreur n° 11\rDescription: Division par zéro";
    QTest::newRow("integer division by 0,4")
        << "7 \\ , 4 =" << "Impossible d'effectuer cette opération.\rErreur n° 11\rDescription: Division par zéro";
    QTest::newRow("overflowing power")
        << "9 ^ 9 9 9 =" << "Impossible d'effectuer cette opération.\rErreur n° 6\rDescription: Dépassement de capacité";
    // -8 raised to 0,5 has no real value.
    QTest::newRow("impossible power") << "8 N ^ , 5 ="
                                      << "Impossible d'effectuer cette opération.\rErreur n° 5\rDescription: "
                                         "Argument ou appel de procédure incorrect";
    QTest::newRow("modulo beyond 32 bits") << "9 9 9 9 9 9 9 9 9 9 9 Mod 2 ="
                                           << "Impossible d'effectuer cette opération.\rErreur n° 6\rDescription: "
                                              "Dépassement de capacité";
}

// After any of these failures the message has an empty title, the tape ends with "ERREUR!\r\n",
// and the operand count, pending operator, last key kind and decimal flag are back at their
// starting values.
void TestCalculatorEngine::failedOperationResetsTheEngine()
{
    QFETCH(QString, keys);
    QFETCH(QString, text);
    FakeWindow w;
    CalculatorEngine e(w);
    press(e, keys);
    QCOMPARE(w.messages, QStringList{text});
    QCOMPARE(w.titles, QStringList{QString()});
    QCOMPARE(w.tape.last(), QStringLiteral("ERREUR!\r\n"));
    QCOMPARE(e.OperandCount, 0);
    QCOMPARE(e.PendingOperator, QStringLiteral(" "));
    QCOMPARE(e.LastKeyKind, QStringLiteral("NONE"));
    QVERIFY(!e.DecimalEntered);
    // The display keeps the second operand.
    QVERIFY(w.display != QStringLiteral("Erreur!"));
}

// Percent divides a number by 100, "50," becoming 0,5; it empties the display with a message when
// the display holds nothing or text, and in each case sets the last key kind to NONE.
void TestCalculatorEngine::percentKey_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("message");
    QTest::newRow("fifty") << "50," << "0,5" << "";
    QTest::newRow("empty") << "" << "" << "Entrée vide.";
    QTest::newRow("text") << "abc" << "" << "Entrée non valide.";
}

void TestCalculatorEngine::percentKey()
{
    QFETCH(QString, display);
    QFETCH(QString, after);
    QFETCH(QString, message);
    FakeWindow w;
    CalculatorEngine e(w);
    w.display = display;
    e.Percent_Click();
    QCOMPARE(w.display, after);
    QCOMPARE(w.messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(e.LastKeyKind, QStringLiteral("NONE"));
}

// Zero and text are left as they are; a number has its leading minus added or removed, "12,"
// becoming "-12,".
void TestCalculatorEngine::signKey_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("after");
    QTest::newRow("zero") << "0," << "0,";
    QTest::newRow("positive") << "12," << "-12,";
    QTest::newRow("negative") << "-12," << "12,";
    QTest::newRow("text") << "abc" << "abc";
}

void TestCalculatorEngine::signKey()
{
    QFETCH(QString, display);
    QFETCH(QString, after);
    FakeWindow w;
    CalculatorEngine e(w);
    w.display = display;
    e.cmdPlusMoins_Click();
    QCOMPARE(w.display, after);
}

// Backspace on "1" empties the display without a beep; a second backspace on the empty display
// beeps and leaves it unselected.
void TestCalculatorEngine::backspaceBeepsOnEmpty()
{
    FakeWindow w;
    CalculatorEngine e(w);
    w.display = QStringLiteral("1");
    e.cmdBackSpace_Click();
    QCOMPARE(w.display, QString());
    QCOMPARE(w.beeps, 0);
    e.cmdBackSpace_Click();
    QCOMPARE(w.beeps, 1);
    QVERIFY(!w.selected);
}

// CE drops only the 34 being typed, so 12 + 5 = 17, and the last key kind is OPS.
void TestCalculatorEngine::cancelEntryStartsAgain()
{
    FakeWindow w;
    CalculatorEngine e(w);
    press(e, QStringLiteral("1 2 + 3 4 E 5 ="));
    QCOMPARE(w.display, QStringLiteral("17"));
    QCOMPARE(e.LastKeyKind, QStringLiteral("OPS"));
}

// Each character goes through the key filter over the selected "0," the load leaves, so the first
// digit replaces it with no trailing separator, unlike the clicked "5,".
void TestCalculatorEngine::keyboard_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("display");
    QTest::newRow("first digit has no trailing comma") << "5" << "5";
    QTest::newRow("digits") << "52" << "52";
    QTest::newRow("point becomes the comma") << "52.7" << "52,7";
    QTest::newRow("addition with Enter") << "12+3\r" << "15";
    QTest::newRow("equals key") << "12*3=" << "36";
    QTest::newRow("division") << "7/2=" << "3,5";
    QTest::newRow("integer division") << "7\\2=" << "3";
    QTest::newRow("modulo by m") << "7m4=" << "3";
    QTest::newRow("sign by n") << "12n" << "-12";
    QTest::newRow("percent") << "50%" << "0,5";
    // 'a' is refused with one beep; the digits around it are still typed.
    QTest::newRow("letters refused") << "1a2" << "12";
}

void TestCalculatorEngine::keyboard()
{
    QFETCH(QString, typed);
    QFETCH(QString, display);
    FakeWindow w;
    CalculatorEngine e(w);
    w.selected = true; // the load leaves "0," selected
    for (const QChar c : typed) {
        const auto r = e.ReadOut_KeyPress(c);
        if (r.outcome == CalculatorEngine::KeyOutcome::Type)
            w.typeInto(r.character);
    }
    QCOMPARE(w.display, display);
    QCOMPARE(w.beeps, typed.contains(QLatin1Char('a')) ? 1 : 0);
}

// The second '.' is refused with a beep while the first, turned into ',', stays, and the engine
// still records that a decimal was entered.
void TestCalculatorEngine::keyboardSecondSeparatorBeeps()
{
    FakeWindow w;
    CalculatorEngine e(w);
    w.selected = true;
    for (const QChar c : QStringLiteral("1.5.")) {
        const auto r = e.ReadOut_KeyPress(c);
        if (r.outcome == CalculatorEngine::KeyOutcome::Type)
            w.typeInto(r.character);
    }
    QCOMPARE(w.display, QStringLiteral("1,5"));
    QCOMPARE(w.beeps, 1);
    QVERIFY(e.DecimalEntered);
}

// While the last key kind is GRAPH, Enter gives the PressGraph outcome.
void TestCalculatorEngine::keyboardEnterPressesGraphWhileThePlotterWaits()
{
    FakeWindow w;
    CalculatorEngine e(w);
    e.LastKeyKind = QStringLiteral("GRAPH");
    w.display = QStringLiteral("a = 1");
    QCOMPARE(e.ReadOut_KeyPress(QChar(13)).outcome, CalculatorEngine::KeyOutcome::PressGraph);
    auto r = e.ReadOut_KeyPress(QLatin1Char('.'));
    QCOMPARE(r.outcome, CalculatorEngine::KeyOutcome::Type);
    QCOMPARE(r.character, QLatin1Char(','));
    w.display += QLatin1Char(',');
    // Once the display holds a ',' a second point is discarded, with a single beep in all.
    QCOMPARE(e.ReadOut_KeyPress(QLatin1Char('.')).outcome, CalculatorEngine::KeyOutcome::Discard);
    // Twice refused: once by the plotter's own rule, once by the keypad's.
    QCOMPARE(w.beeps, 1);
    // Letters still type, and nothing reaches the tape.
    r = e.ReadOut_KeyPress(QLatin1Char('x'));
    QCOMPARE(r.outcome, CalculatorEngine::KeyOutcome::Type);
    QVERIFY(w.tape.isEmpty());
}

// Operator 8 joins: it empties the display to wait for the second text, and Operator 4 then joins
// "ab" and "cd", writing only the second text, the result and rule28 to the tape.
void TestCalculatorEngine::joinTextsInTheAlphabetKeypad()
{
    FakeWindow w;
    CalculatorEngine e(w);
    e.AlphabetMode = true;
    e.LastKeyKind = QStringLiteral("LETTER");
    w.display.clear();
    e.lettre_Click(QStringLiteral("a"), false);
    e.lettre_Click(QStringLiteral("b"), false);
    e.Operator_Click(8);
    QCOMPARE(w.display, QString());
    e.lettre_Click(QStringLiteral("c"), false);
    e.lettre_Click(QStringLiteral("d"), false);
    e.Operator_Click(4);
    QCOMPARE(w.display, QStringLiteral("abcd"));
    QCOMPARE(w.tape, (QStringList{" cd", " = abcd", rule28}));
    QCOMPARE(w.copy, QStringLiteral(" cd = abcd\r\n"));
    QCOMPARE(e.TextEntryKind, QStringLiteral("NONE"));
    QCOMPARE(e.LastKeyKind, QStringLiteral("LETTER"));
    // A letter after the join's result starts a new text.
    e.lettre_Click(QStringLiteral("e"), false);
    QCOMPARE(w.display, QStringLiteral("e"));
    // "ESPACE" at the start of a new text extends the text shown.
    e.TextEntryKind = QStringLiteral("NONE");
    // With no letter and the blank flag set, the click adds a blank to the text shown.
    e.lettre_Click(QString(), true);
    QCOMPARE(w.display, QStringLiteral("e "));
    e.TextEntryKind = QStringLiteral("NONE");
    e.lettre_Click(QStringLiteral("&"), false);
    QCOMPARE(w.display, QStringLiteral("&"));
    // Digits extend the text too.
    e.Number_Click(7);
    QCOMPARE(w.display, QStringLiteral("&7"));
}

// Joined text is not cut at the decimals set: with 2 decimals, "a,bcde" joined with "f" stays
// "a,bcdef".
void TestCalculatorEngine::joinedTextIsNotCut()
{
    SharedState::NbreChiffresApVirg = 2;
    FakeWindow w;
    CalculatorEngine e(w);
    e.AlphabetMode = true;
    e.LastKeyKind = QStringLiteral("LETTER");
    w.display.clear();
    for (const QString& s : {QStringLiteral("a"), QStringLiteral(","), QStringLiteral("b"), QStringLiteral("c"),
                             QStringLiteral("d"), QStringLiteral("e")})
        e.lettre_Click(s, false);
    e.Operator_Click(8);
    e.lettre_Click(QStringLiteral("f"), false);
    e.Operator_Click(4);
    QCOMPARE(w.display, QStringLiteral("a,bcdef"));
    QCOMPARE(w.tape.at(1), QStringLiteral(" = a,bcdef"));
}

// A join of two texts concatenates them, a number with a number text adds them (12 and "3" give
// 15), an empty value yields the other text, and a number with a non-number text throws.
void TestCalculatorEngine::joinAddsANumberAndANumberText()
{
    QCOMPARE(CalcValue::join(CalcValue::text("12"), CalcValue::text("3")).toText(), QStringLiteral("123"));
    QCOMPARE(CalcValue::join(CalcValue::number(vb::Number::whole(12)), CalcValue::text("3")).toText(), QStringLiteral("15"));
    QCOMPARE(CalcValue::join(CalcValue(), CalcValue::text("ab")).toText(), QStringLiteral("ab"));
    QVERIFY_THROWS_EXCEPTION(vb::Error, CalcValue::join(CalcValue::number(vb::Number::whole(1)), CalcValue::text("ab")));
    // "+" on a text is refused with its message.
    FakeWindow w;
    CalculatorEngine e(w);
    // "+" waits with 1; the text "abc" as its second operand is then refused with an untitled
    // message.
    press(e, QStringLiteral("1 +"));
    w.display = QStringLiteral("abc");
    e.Operator_Click(4);
    QCOMPARE(w.messages, QStringList{"Donnée non valide !"});
    QCOMPARE(w.titles, QStringList{QString()});
}

// Emptying the list or removing one of its lines, reported to the engine by listEmptied and
// itemRemoved, leaves the copy as it was, and later calculations still append to it.
void TestCalculatorEngine::textCopyFollowsAnEmptiedAndShortenedTape()
{
    FakeWindow w;
    CalculatorEngine e(w);
    press(e, QStringLiteral("1 + 2 ="));
    w.tape.clear();
    e.listEmptied(false);
    press(e, QStringLiteral("4 + 5 ="));
    QCOMPARE(w.copy, QStringLiteral(" 1 + 2 = 3\r\n 4 + 5 = 9\r\n"));
    // A removed line before the next calculation.
    w.tape.removeAt(0);
    e.itemRemoved(0, false);
    press(e, QStringLiteral("6 + 1 ="));
    QCOMPARE(w.copy, QStringLiteral(" 1 + 2 = 3\r\n 4 + 5 = 9\r\n 6 + 1 = 7\r\n"));
    QCOMPARE(e.StatCount, 0);
}

// In statistics mode calculations and function keys still show results, 12 + 3 = 15 and its square
// 225, but write nothing to the tape or the copy.
void TestCalculatorEngine::statisticsModeWritesNoTape()
{
    FakeWindow w;
    CalculatorEngine e(w);
    e.StatisticsMode = true;
    press(e, QStringLiteral("1 2 + 3 ="));
    QCOMPARE(w.display, QStringLiteral("15"));
    e.cmdFonction_Click(4);
    QCOMPARE(w.display, QStringLiteral("225"));
    QVERIFY(w.tape.isEmpty());
    QVERIFY(w.copy.isEmpty());
    // A failed operation tells its message but leaves the values alone.
    press(e, QStringLiteral("7 Mod 0 ="));
    // A failed Mod by 0 gives its one message and resets the operand count, with still no tape
    // line.
    QCOMPARE(w.messages.size(), 1);
    QVERIFY(w.tape.isEmpty());
    QCOMPARE(e.OperandCount, 0);
}

// With the point as separator, the decimal key types '.', and 52.7 + 1 cut at 2 decimals shows
// 53.7.
void TestCalculatorEngine::pointLocaleKeepsItsDecimals()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    SharedState::SeparateurDecimal = QStringLiteral(".");
    SharedState::NbreChiffresApVirg = 2;
    FakeWindow w;
    CalculatorEngine e(w);
    press(e, QStringLiteral("5 2 , 7 + 1 ="));
    const QString shown = w.display;
    // The French default is put back before the comparisons, which leave the test at their first
    // failure.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QCOMPARE(shown, QStringLiteral("53.7"));
    QCOMPARE(w.tape.at(0), QStringLiteral(" 52.7"));
}

void TestCalculatorEngine::functionKeys_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("hyp");
    QTest::addColumn<QString>("display");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("result");
    // The cosine is taken from the number 60, giving exactly 0,5.
    QTest::newRow("cos 60 deg from the number, not its text") << "DEG" << false << "60" << 8 << 7 << "0,5";
    // The cosine of 90 degrees is close enough to 0 to show 0 even at 14 decimals.
    QTest::newRow("cos 90 deg is negligible") << "DEG" << false << "90" << 8 << 14 << "0";
    QTest::newRow("sin 180 deg") << "DEG" << false << "180" << 9 << 14 << "0";
    QTest::newRow("sin 100 grad") << "GRAD" << false << "100" << 9 << 14 << "1";
    QTest::newRow("cos pi rad") << "RAD" << false << "3,14159265358979" << 8 << 7 << "-1";
    QTest::newRow("acos -1 rad") << "RAD" << false << "-1" << 11 << 7 << "3,1415926";
    // Inverse functions return the angle in the unit set: acos -1 is π radians, 180 degrees or 200
    // grades.
    QTest::newRow("acos -1 deg") << "DEG" << false << "-1" << 11 << 7 << "180";
    QTest::newRow("acos -1 grad") << "GRAD" << false << "-1" << 11 << 7 << "200";
    QTest::newRow("acos 1 deg") << "DEG" << false << "1" << 11 << 7 << "0";
    QTest::newRow("acos 1 rad") << "RAD" << false << "1" << 11 << 7 << "0";
    QTest::newRow("asin -1 grad") << "GRAD" << false << "-1" << 12 << 7 << "-100";
    QTest::newRow("asin 1 deg") << "DEG" << false << "1" << 12 << 7 << "90";
    QTest::newRow("asin 0,5 deg") << "DEG" << false << "0,5" << 12 << 7 << "30";
    QTest::newRow("acos 0,5 deg") << "DEG" << false << "0,5" << 11 << 7 << "60";
    QTest::newRow("atan 1 deg") << "DEG" << false << "1" << 13 << 7 << "45";
    QTest::newRow("atan 1 grad") << "GRAD" << false << "1" << 13 << 7 << "50";
    QTest::newRow("hyperbolic cos 0") << "DEG" << true << "0" << 8 << 7 << "1";
    QTest::newRow("hyperbolic sin 1") << "DEG" << true << "1" << 9 << 7 << "1,1752011";
    QTest::newRow("hyperbolic tan 1") << "DEG" << true << "1" << 10 << 7 << "0,7615941";
    QTest::newRow("hyperbolic acos 1") << "DEG" << true << "1" << 11 << 7 << "0";
    QTest::newRow("hyperbolic asin 1") << "DEG" << true << "1" << 12 << 7 << "0,8813735";
    QTest::newRow("hyperbolic atan 0,5") << "DEG" << true << "0,5" << 13 << 7 << "0,5493061";
    QTest::newRow("exp 1") << "DEG" << false << "1" << 0 << 7 << "2,7182818";
    QTest::newRow("ln e") << "DEG" << false << "2,71828182845905" << 1 << 7 << "1";
    QTest::newRow("log 100") << "DEG" << false << "100" << 2 << 14 << "2";
    QTest::newRow("ten to the 3") << "DEG" << false << "3" << 3 << 14 << "1000";
    QTest::newRow("square") << "DEG" << false << "3," << 4 << 14 << "9";
    QTest::newRow("cube") << "DEG" << false << "-2" << 5 << 14 << "-8";
    QTest::newRow("root") << "DEG" << false << "2" << 6 << 7 << "1,4142135";
    QTest::newRow("inverse") << "DEG" << false << "8" << 7 << 14 << "0,125";
    QTest::newRow("factorial 5") << "DEG" << false << "5" << 14 << 14 << "120";
    QTest::newRow("factorial 0") << "DEG" << false << "0" << 14 << 14 << "1";
    // A result too large for fixed digits shows in exponent form, its mantissa cut to the 3
    // decimals set.
    QTest::newRow("factorial 170") << "DEG" << false << "170" << 14 << 3 << "7,257E+306";
    // The integer part takes 2,5 to 2, 2,7 to 3 and -2,5 to -3.
    QTest::newRow("integer part 2,5") << "DEG" << false << "2,5" << 16 << 14 << "2";
    QTest::newRow("integer part 2,7") << "DEG" << false << "2,7" << 16 << 14 << "3";
    QTest::newRow("integer part -2,5") << "DEG" << false << "-2,5" << 16 << 14 << "-3";
    QTest::newRow("ceiling -2,5") << "DEG" << false << "-2,5" << 17 << 14 << "-2";
    QTest::newRow("ceiling 4") << "DEG" << false << "4" << 17 << 14 << "4";
    QTest::newRow("floor -2,5") << "DEG" << false << "-2,5" << 18 << 14 << "-3";
    QTest::newRow("cube root -8") << "DEG" << false << "-8" << 19 << 14 << "-2";
    QTest::newRow("cube root 27") << "DEG" << false << "27" << 19 << 14 << "3";
}

// Each row puts its argument on the display with last key kind NUMS and clicks one function key;
// it expects the result shown, a tape of three lines (argument, result, rule26), last key kind
// VALUE, Hyp cleared, and hypUnticked called only when Hyp was set.
void TestCalculatorEngine::functionKeys()
{
    QFETCH(QString, unit);
    QFETCH(bool, hyp);
    QFETCH(QString, display);
    QFETCH(int, key);
    QFETCH(int, digits);
    QFETCH(QString, result);
    SharedState::NbreChiffresApVirg = qint16(digits);
    FakeWindow w;
    CalculatorEngine e(w);
    e.AngleUnit = unit;
    e.Hyp = hyp;
    w.display = display;
    e.LastKeyKind = QStringLiteral("NUMS");
    e.cmdFonction_Click(key);
    QVERIFY2(w.messages.isEmpty(), qPrintable(w.messages.join(QLatin1Char('|'))));
    QCOMPARE(w.display, result);
    QCOMPARE(w.tape.size(), 3);
    QCOMPARE(w.tape.at(1), QStringLiteral(" = ") + result);
    QCOMPARE(w.tape.at(2), rule26);
    QCOMPARE(e.LastKeyKind, QStringLiteral("VALUE"));
    QVERIFY(!e.Hyp);
    QCOMPARE(w.hypOff, hyp);
}

// After a refusal the display keeps the argument, except for the empty display and the arcsine,
// arccosine and inverse rows, which leave it empty.
void TestCalculatorEngine::functionKeyRefusals_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("hyp");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("after");
    QTest::newRow("empty display") << "" << 7 << false << "Aucun nombre n'est disponible." << "Calculatrice" << "";
    QTest::newRow("not a number") << "abc" << 0 << false << "L'argument n'est pas un nombre." << "Calculatrice" << "abc";
    QTest::newRow("ln 0") << "0" << 1 << false << "Le logarithme d'un nombre non positif n'existe pas."
                          << "Calculatrice" << "0";
    QTest::newRow("log -1") << "-1" << 2 << false << "Le logarithme d'un nombre non positif n'existe pas."
                            << "Calculatrice" << "-1";
    QTest::newRow("asin 1,5") << "1,5" << 12 << false << "L'argument doit être compris entre -1 et 1."
                              << "Calculatrice" << "";
    QTest::newRow("acos -2") << "-2" << 11 << false << "L'argument doit être compris entre -1 et 1."
                             << "Calculatrice" << "";
    QTest::newRow("root of -4") << "-4" << 6 << false << "La racine carrée d'un nombre réel négatif n'existe pas."
                                << "Calculatrice" << "-4";
    QTest::newRow("inverse of 0,") << "0," << 7 << false << "Division par 0." << "Calculatrice" << "";
    QTest::newRow("factorial 2,5") << "2,5" << 14 << false
                                   << "La factorielle d'un nombre négatif ou d'un nombre non entier n'existe pas."
                                   << "Calculatrice" << "2,5";
    QTest::newRow("factorial -3") << "-3" << 14 << false
                                  << "La factorielle d'un nombre négatif ou d'un nombre non entier n'existe pas."
                                  << "Calculatrice" << "-3";
    QTest::newRow("factorial 171") << "171" << 14 << false << capacity << "Calculatrice" << "171";
    QTest::newRow("exp 710") << "710" << 0 << false << capacity << "Calculatrice" << "710";
    QTest::newRow("hyperbolic atan 1") << "1" << 13 << true << capacity << "Calculatrice" << "1";
    QTest::newRow("hyperbolic acos 0,5") << "0,5" << 11 << true << capacity << "Calculatrice" << "0,5";
    QTest::newRow("hyperbolic cos 800") << "800" << 8 << true << capacity << "Calculatrice" << "800";
    QTest::newRow("floor beyond 32 bits") << "3000000000" << 18 << false << capacity << "Calculatrice"
                                          << "3000000000";
    QTest::newRow("tan 90 deg has no value") << "90" << 10 << false << capacity << "Calculatrice" << "90";
    QTest::newRow("ceiling below 32 bits") << "-3000000000,5" << 17 << false << capacity << "Calculatrice"
                                           << "-3000000000,5";
}

// A refusal writes only the argument line, leaves Hyp as it was, and still marks the argument as a
// shown value.
void TestCalculatorEngine::functionKeyRefusals()
{
    QFETCH(QString, display);
    QFETCH(int, key);
    QFETCH(bool, hyp);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(QString, after);
    FakeWindow w;
    CalculatorEngine e(w);
    e.LastKeyKind = QStringLiteral("NUMS");
    e.Hyp = hyp;
    w.display = display;
    e.cmdFonction_Click(key);
    QCOMPARE(w.messages, QStringList{message});
    QCOMPARE(w.titles, QStringList{title});
    QCOMPARE(w.display, after);
    QCOMPARE(w.tape.size(), 1); // the argument line alone
    // The refused argument is a shown value: the next digit starts anew.
    QCOMPARE(e.LastKeyKind, QStringLiteral("VALUE"));
    QCOMPARE(e.Hyp, hyp);
}

// The argument line names the function and its argument, HCos for the hyperbolic cosine and "ASin
// (0)" with a blank; the copy adds the result at the 14 decimals init sets.
void TestCalculatorEngine::functionKeyTapeLines_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("hyp");
    QTest::addColumn<QString>("argumentLine");
    QTest::addColumn<QString>("copy");
    QTest::newRow("cos 30") << "30," << 8 << false << " Cos(30)" << " Cos(30) = 0,86602540378443\r\n";
    QTest::newRow("hyperbolic cos") << "0,5" << 8 << true << " HCos(0,5)" << " HCos(0,5) = 1,12762596520638\r\n";
    QTest::newRow("square") << "3" << 4 << false << " 3^2" << " 3^2 = 9\r\n";
    QTest::newRow("cube") << "2" << 5 << false << " 2^3" << " 2^3 = 8\r\n";
    QTest::newRow("arc sine with its blank") << "0" << 12 << false << " ASin (0)" << " ASin (0) = 0\r\n";
    QTest::newRow("root name") << "9" << 6 << false << " Racine carrée(9)" << " Racine carrée(9) = 3\r\n";
}

void TestCalculatorEngine::functionKeyTapeLines()
{
    QFETCH(QString, display);
    QFETCH(int, key);
    QFETCH(bool, hyp);
    QFETCH(QString, argumentLine);
    QFETCH(QString, copy);
    FakeWindow w;
    CalculatorEngine e(w);
    e.Hyp = hyp;
    w.display = display;
    e.cmdFonction_Click(key);
    QCOMPARE(w.tape.first(), argumentLine);
    QCOMPARE(w.copy, copy);
}

// Hyp applies to one function key only: cosh 0 is 1, then the next cos of 0 is the circular
// cosine, and sin 90 = 1 shows the angle is taken in degrees.
void TestCalculatorEngine::hypIsOneShot()
{
    FakeWindow w;
    CalculatorEngine e(w);
    e.Hyp = true;
    w.display = QStringLiteral("0");
    e.cmdFonction_Click(8);
    QCOMPARE(w.display, QStringLiteral("1"));
    QVERIFY(!e.Hyp);
    // Now circular, in degrees.
    w.display = QStringLiteral("0");
    e.cmdFonction_Click(8);
    QCOMPARE(w.display, QStringLiteral("1"));
    w.display = QStringLiteral("90");
    e.cmdFonction_Click(9);
    QCOMPARE(w.display, QStringLiteral("1"));
}

// π keeps its 15 significant digits whatever the decimals set, and writes no tape line.
void TestCalculatorEngine::piKeepsAllItsDigits()
{
    SharedState::NbreChiffresApVirg = 2;
    FakeWindow w;
    CalculatorEngine e(w);
    w.display.clear();
    e.cmdFonction_Click(15);
    QCOMPARE(w.display, QStringLiteral("3,14159265358979"));
    QVERIFY(w.tape.isEmpty());
    QVERIFY(w.messages.isEmpty());
}

// Integer part, ceiling and floor of doubles; each value is also moved 3 000 000 000 away, where
// the result no longer fits 32 bits and vb::Error is thrown.
void TestCalculatorEngine::integerProcedures_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("partieEntiere");
    QTest::addColumn<int>("plafond");
    QTest::addColumn<int>("plancher");
    QTest::newRow("2,5") << 2.5 << 2 << 3 << 2;
    QTest::newRow("2,7") << 2.7 << 3 << 3 << 2;
    QTest::newRow("-2,5") << -2.5 << -3 << -2 << -3;
    QTest::newRow("-2,3") << -2.3 << -2 << -2 << -3;
    QTest::newRow("2,1") << 2.1 << 2 << 3 << 2;
    QTest::newRow("4") << 4.0 << 4 << 4 << 4;
}

void TestCalculatorEngine::integerProcedures()
{
    QFETCH(double, x);
    QFETCH(int, partieEntiere);
    QFETCH(int, plafond);
    QFETCH(int, plancher);
    QCOMPARE(PartieEntiere(x), partieEntiere);
    QCOMPARE(Plafond(x), plafond);
    QCOMPARE(Plancher(x), plancher);
    QVERIFY_THROWS_EXCEPTION(vb::Error, Plancher(x + 3e9));
    QVERIFY_THROWS_EXCEPTION(vb::Error, Plafond(x - 3e9));
    QVERIFY_THROWS_EXCEPTION(vb::Error, PartieEntiere(x + 3e9));
}

// 170! is still a finite double; 171! throws with the overflow error number.
void TestCalculatorEngine::factorialOverflowsFrom171()
{
    QCOMPARE(Fact(0), 1.0);
    QCOMPARE(Fact(10), 3628800.0);
    QVERIFY(std::isfinite(Fact(170)));
    try {
        Fact(171);
        QFAIL("171! fits no double");
    } catch (const vb::Error& e) {
        QCOMPARE(e.number(), int(vb::ErrOverflow));
    }
}

// MS pushes the display's text and MR pops the last one pushed, the indicator counting down M3,
// M2, M1 and then empty; MR on an empty memory leaves the display as it was.
void TestCalculatorEngine::memoryIsAStack()
{
    FakeWindow w;
    CalculatorEngine e(w);
    for (const QString& s : {QStringLiteral("1,"), QStringLiteral("2,"), QStringLiteral("3,")}) {
        w.display = s;
        e.cmdMemory_Click(0);
    }
    QCOMPARE(w.memory, QStringLiteral("M3"));
    w.display.clear();
    e.cmdMemory_Click(1);
    QCOMPARE(w.display, QStringLiteral("3,"));
    QCOMPARE(w.memory, QStringLiteral("M2"));
    e.cmdMemory_Click(1);
    QCOMPARE(w.display, QStringLiteral("2,"));
    QCOMPARE(w.memory, QStringLiteral("M1"));
    e.cmdMemory_Click(1);
    QCOMPARE(w.display, QStringLiteral("1,"));
    QCOMPARE(w.memory, QString());
    w.display = QStringLiteral("9");
    e.cmdMemory_Click(1);
    QCOMPARE(w.display, QStringLiteral("9"));
    QCOMPARE(e.MemoryCount, 0);
}

// At 100 entries a further MS is refused with a message and the count stays 100; MC, key 2,
// empties the memory, so the next MS counts from M1.
void TestCalculatorEngine::memoryHoldsAHundredTexts()
{
    FakeWindow w;
    CalculatorEngine e(w);
    for (int i = 1; i <= 100; ++i) {
        w.display = QString::number(i);
        e.cmdMemory_Click(0);
    }
    QCOMPARE(w.memory, QStringLiteral("M100"));
    QVERIFY(w.messages.isEmpty());
    w.display = QStringLiteral("101");
    e.cmdMemory_Click(0);
    QCOMPARE(w.messages, QStringList{"Désolé, vous ne pouvez pas mettre plus de 100 éléments en mémoire.\r"
                                     "Effacez la mémoire ou diminuez son contenu."});
    QCOMPARE(e.MemoryCount, 100);
    e.cmdMemory_Click(2);
    QCOMPARE(w.memory, QString());
    e.cmdMemory_Click(0);
    QCOMPARE(w.memory, QStringLiteral("M1"));
}

// An empty text counts as an entry (M1); recalling it leaves the display "5" and the indicator at
// M1, and MC still empties it.
void TestCalculatorEngine::memoryStoresAnEmptyText()
{
    FakeWindow w;
    CalculatorEngine e(w);
    w.display.clear();
    e.cmdMemory_Click(0);
    QCOMPARE(w.memory, QStringLiteral("M1"));
    w.display = QStringLiteral("5");
    e.cmdMemory_Click(1);
    QCOMPARE(w.display, QStringLiteral("5"));
    QCOMPARE(w.memory, QStringLiteral("M1"));
    e.cmdMemory_Click(2);
    QCOMPARE(w.memory, QString());
}

// Over 2, 4, 4, 4, 5, 5, 7, 9: sum 40, squares 232, cubes 1522, mean 5, and the variance divides
// the 32 of the squared deviations by n - 1 = 7, giving 4,57142857142857.
void TestCalculatorEngine::statisticsOfTheFixture_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("result");
    QTest::newRow("sum") << "sum" << "40";
    QTest::newRow("squares") << "squares" << "232";
    QTest::newRow("cubes") << "cubes" << "1522";
    QTest::newRow("mean") << "mean" << "5";
    QTest::newRow("variance") << "variance" << "4,57142857142857";
    QTest::newRow("deviation") << "deviation" << "2,13808993529939";
    QTest::newRow("max") << "max" << "9";
    QTest::newRow("min") << "min" << "2";
}

// Maps a row's name to its statistics key; an unknown name clicks nothing.
static void runStatistic(CalculatorEngine& e, const QString& key)
{
    if (key == QLatin1String("sum")) e.cmdSum_Click();
    else if (key == QLatin1String("squares")) e.cmdSumSquare_Click();
    else if (key == QLatin1String("cubes")) e.cmdSumCub_Click();
    else if (key == QLatin1String("mean")) e.cmdAvg_Click();
    else if (key == QLatin1String("variance")) e.cmdVar_Click();
    else if (key == QLatin1String("deviation")) e.cmdEcart_Click();
    else if (key == QLatin1String("max")) e.cmdMax_Click();
    else if (key == QLatin1String("min")) e.cmdMIN_Click();
}

// Each value is put on the display and entered with the data key, which adds it to the tape and
// the count; the statistic then shows its result uncut at 2 decimals and adds no tape line.
void TestCalculatorEngine::statisticsOfTheFixture()
{
    QFETCH(QString, key);
    QFETCH(QString, result);
    SharedState::NbreChiffresApVirg = 2; // statistics are not cut
    FakeWindow w;
    CalculatorEngine e(w);
    e.StatisticsMode = true;
    for (const QString& v : {"2", "4", "4", "4", "5", "5", "7", "9"}) {
        w.display = v + QLatin1Char(',');
        e.cmdData_Click();
    }
    QCOMPARE(w.count, 8);
    QCOMPARE(w.tape.first(), QStringLiteral(" 2"));
    runStatistic(e, key);
    QCOMPARE(w.display, result);
    QVERIFY(w.messages.isEmpty());
    QCOMPARE(w.tape.size(), 8);
}

// One value has variance and deviation 0; 1 and 2 give (0,25 + 0,25) / 1 = 0,5 and its root.
void TestCalculatorEngine::statisticsSmallLists_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("mean");
    QTest::addColumn<QString>("variance");
    QTest::addColumn<QString>("deviation");
    QTest::newRow("1 and 2") << QStringList{"1", "2"} << "1,5" << "0,5" << "0,707106781186548";
    QTest::newRow("one value") << QStringList{"3"} << "3" << "0" << "0";
    QTest::newRow("negative values") << QStringList{"-1", "-3"} << "-2" << "2" << "1,4142135623731";
}

// The list is set straight on the tape, and the three keys read its lines in turn.
void TestCalculatorEngine::statisticsSmallLists()
{
    QFETCH(QStringList, items);
    QFETCH(QString, mean);
    QFETCH(QString, variance);
    QFETCH(QString, deviation);
    FakeWindow w;
    CalculatorEngine e(w);
    e.StatisticsMode = true;
    w.tape = items;
    e.cmdAvg_Click();
    QCOMPARE(w.display, mean);
    e.cmdVar_Click();
    QCOMPARE(w.display, variance);
    e.cmdEcart_Click();
    QCOMPARE(w.display, deviation);
}

// With an empty list, sum, variance and deviation each give the no-data message and set
// StatisticsError; max and min add no message, and the display keeps 7.
void TestCalculatorEngine::statisticsOfAnEmptyList()
{
    FakeWindow w;
    CalculatorEngine e(w);
    e.StatisticsMode = true;
    w.display = QStringLiteral("7");
    e.cmdSum_Click();
    QCOMPARE(w.messages, QStringList{"Aucune donnée n'est disponible dans la liste!"});
    QVERIFY(e.StatisticsError);
    w.messages.clear();
    e.cmdVar_Click();
    QCOMPARE(w.messages, QStringList{"Aucune donnée n'est disponible dans la liste!"});
    w.messages.clear();
    e.cmdEcart_Click();
    QCOMPARE(w.messages, QStringList{"Aucune donnée n'est disponible dans la liste!"});
    e.cmdMax_Click();
    e.cmdMIN_Click();
    QCOMPARE(w.messages.size(), 1);
    QCOMPARE(w.display, QStringLiteral("7"));
    // An item that is not a number.
    w.tape = QStringList{"1", "abc"};
    w.messages.clear();
    // A line "abc" among the items makes the sum fail with the type message, the display still 7.
    e.cmdSum_Click();
    QCOMPARE(w.messages, QStringList{"Le calcul demandé est impossible et a causé l'erreur: Type incompatible"});
    QCOMPARE(w.display, QStringLiteral("7"));
}

// The data key refuses an empty display and text, each with its own message.
void TestCalculatorEngine::dataKeyRefusals_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << "" << "Aucune donnée n'est disponible!";
    QTest::newRow("text") << "abc" << "L'entrée n'est pas un nombre!";
}

// A refused value adds no tape line and no count, and leaves the display unselected.
void TestCalculatorEngine::dataKeyRefusals()
{
    QFETCH(QString, display);
    QFETCH(QString, message);
    FakeWindow w;
    CalculatorEngine e(w);
    e.StatisticsMode = true;
    w.display = display;
    e.cmdData_Click();
    QCOMPARE(w.messages, QStringList{message});
    QVERIFY(w.tape.isEmpty());
    QCOMPARE(e.StatCount, 0);
    QVERIFY(!w.selected);
}

// MaxOfArray reads the values from the first index to the second inclusive, so the 0 at index 0 is
// left out; an end below the start gives no value.
void TestCalculatorEngine::maxOfArray()
{
    QCOMPARE(MaxOfArray({0, 4}, 1, 1).value(), 4.0);
    QCOMPARE(MaxOfArray({0, 4, -2, 7, 1}, 1, 4).value(), 7.0);
    QCOMPARE(MaxOfArray({0, 4, -2, 7, 1}, 1, 2).value(), 4.0);
    QVERIFY(!MaxOfArray({0, 4}, 1, 0).has_value());
}

// Outside statistics mode the statistics keys leave the display, raise no message and clear
// StatisticsError.
void TestCalculatorEngine::statisticKeysOutsideTheSubModeDoNothing()
{
    FakeWindow w;
    CalculatorEngine e(w);
    w.tape = QStringList{"1", "2"};
    w.display = QStringLiteral("8");
    e.StatisticsError = true;
    e.cmdSum_Click();
    e.cmdAvg_Click();
    e.cmdVar_Click();
    QCOMPARE(w.display, QStringLiteral("8"));
    QVERIFY(!e.StatisticsError);
    QVERIFY(w.messages.isEmpty());
    // "&Data" outside the sub-mode adds nothing.
    e.cmdData_Click();
    QCOMPARE(w.tape.size(), 2);
}

// Runs the test class through the logic harness.
CALVORIN_LOGIC_TEST_MAIN(TestCalculatorEngine)
#include "tst_calculator_engine.moc"
