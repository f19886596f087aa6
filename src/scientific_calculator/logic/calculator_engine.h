// The pocket-calculator core of the scientific calculator, without widgets:
// the display text, strict left-to-right arithmetic over values that are a
// number or a text, the tape and its text copy, the twenty function keys,
// the memory stack and the statistics over the list. The window gives it a
// CalculatorHost (its display, its list, its text copy, its boxes) and wires
// each key to the method of the same name.
#pragma once

#include "core/exact_number.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// A window field that holds either a number or a text (or nothing yet). A
// number keeps the exact value of the numbers typed with decimals it comes
// from (10 - 9,9 is 0,1), so a chain of operations carries no binary error.
class CalcValue {
public:
    enum class Kind { Unset, Number, Text };
    CalcValue() = default;
    static CalcValue number(const vb::Number& x);
    static CalcValue text(const QString& s);

    // The text the display shows for it: "" when unset, the number's standard text.
    QString toText() const;
    // The value read as a number (a text by the locale's rules, exactly): a
    // text that is not one raises vb::Error 13; nothing yet reads as 0.
    vb::Number toNumber() const;
    // The join of the "&&" key: two texts (or nothing and a text) are joined,
    // a number and a text that reads as a number are added.
    static CalcValue join(const CalcValue& a, const CalcValue& b);

private:
    Kind m_kind = Kind::Unset;
    vb::Number m_number;
    QString m_text;
};

// What the engine needs of the window.
class CalculatorHost {
public:
    virtual ~CalculatorHost() = default;
    virtual QString readOut() const = 0;
    virtual void setReadOut(const QString& text) = 0;
    // Gives the display the focus with its whole text selected.
    virtual void focusReadOut() = 0;
    // Gives the display the focus with the caret after its last character.
    virtual void caretToEnd() = 0;
    // The next typed character replaces the whole display: its text is all
    // selected, or it is empty.
    virtual bool typingReplacesReadOut() const = 0;
    // The list lstData: the tape, or the statistics values.
    virtual void addTapeLine(const QString& line) = 0;
    virtual int tapeCount() const = 0;
    virtual QString tapeLine(int index) const = 0;
    virtual void scrollTapeToEnd() = 0;
    // Appends to the text of txtDisplay and puts its caret at the end.
    virtual void appendToTextCopy(const QString& text) = 0;
    virtual int message(const QString& text, int style, const QString& title) = 0;
    virtual void beep() = 0;
    // The "Hyp" box was unticked by a function key.
    virtual void hypUnticked() {}
    // The memory indicator's new text.
    virtual void setMemoryIndicator(const QString& text) { (void)text; }
    // The statistics count changed ("n=" & count).
    virtual void statCountChanged(int count) { (void)count; }
    // Whether a decimal separator typed while a curve is entered would be a
    // second one: in a parameter's value, the display already holds `sep`.
    virtual bool graphSeparatorTaken(const QString& sep) const { return readOut().contains(sep); }
};

// Small helpers of the keypad, exposed for the window and the tests.
// The text without its last character when that is the decimal separator.
QString TrimTrailingComma(const QString& text);
// "0" when the text's number is below 9e-15 in absolute value, else the text.
QString ZeroIfNegligible(const QString& text);
// TruncateDecimals for a result: a number is cut to `count` decimals after
// the locale's separator, without the separator an entry ends with ("5,"
// gives 5); a text that is not a number comes back as it is.
QString CutResult(const QString& text, int count);

// The window's public procedures of the function keys.
double Fact(qint32 n);              // raises vb::Error 6 from 171 on
qint32 PartieEntiere(double x);     // nearest, an exact half going down
qint32 Plafond(double x);           // ceiling
qint32 Plancher(double x);          // floor
// The same of the display's exact number: a text of more digits than a
// double holds ("2,50000000000000001") keeps its side of the half or of
// the whole number.
qint32 PartieEntiere(const vb::Number& x);
qint32 Plafond(const vb::Number& x);
qint32 Plancher(const vb::Number& x);
// The largest of values[first..last]; nothing when last < first (the
// statistics keys never ask for it: they do nothing on an empty list).
std::optional<double> MaxOfArray(const QVector<double>& values, int first, int last);
// The same over exact values (the statistics keys' list).
std::optional<vb::Number> MaxOfArray(const QVector<vb::Number>& values, int first, int last);

class CalculatorEngine {
public:
    explicit CalculatorEngine(CalculatorHost& host);

    // The window fields of the keypad.
    CalcValue Accumulator;
    CalcValue SecondOperand;
    QString EntryAtKeyPress;
    bool DecimalEntered = false;
    int OperandCount = 0;
    // "NONE", "NUMS" (an entry is typed), "OPS", "NEG" (a "-" began a
    // negative number), "CE", "VALUE" (see ValueShown), "LETTER", "GRAPH".
    QString LastKeyKind = QStringLiteral("NONE");
    QString TextEntryKind = QStringLiteral("NONE");
    QString PendingOperator = QStringLiteral(" ");
    bool AlphabetMode = false;
    QString AngleUnit = QStringLiteral("DEG");
    bool StatisticsMode = false;
    bool StatisticsError = false;
    int StatCount = 0;
    bool KeyboardDigitSeen = false;
    bool Hyp = false;
    QStringList FunctionNames;
    int NextTapeLine = 0;
    // The memory: positions 0 to 100, the last stored text at MemoryCount.
    QVector<QString> MemoryValues = QVector<QString>(101);
    int MemoryCount = 0;

    // Captions of the operator keys, by index.
    static const QStringList& OperatorCaptions();
    // The twenty function names the tape uses, as the load fills them.
    static QStringList DefaultFunctionNames();

    // The first part of the load: the fields back to their start.
    void resetFields();
    // "C" outside the letter keypad, before the load runs again: the display
    // "0,", both operands 0 and the fields back to their start.
    void ClearNumbers();
    // A mode change starts a new calculation: no operand or operator waits,
    // and the first operand is 0 as after "C".
    void NewCalculation();
    // A number put on the display by a key other than the digits (pi, a
    // function key, "MR", a paste, "&Data" or a statistics key): it is the
    // operand of the next operator key, and the next digit starts a new
    // entry. The letter keypad and the plotter's prompt keep their own kind.
    void ValueShown();

    // Keys.
    void Number_Click(int digit);
    void TheDecimal_Click();
    void Operator_Click(int index);
    void Percent_Click();
    void cmdPlusMoins_Click();
    void cmdBackSpace_Click();
    void CancelEntry_Click();
    // The keyboard: returns the character to type into the display (0: none).
    // Enter while the plotter waits presses its key through `pressGraph`.
    enum class KeyOutcome { Type, Discard, PressGraph };
    struct KeyResult {
        KeyOutcome outcome;
        QChar character;
    };
    KeyResult ReadOut_KeyPress(QChar key);
    // A letter key: the character it shows, or the blank of "ESPACE".
    void lettre_Click(const QString& shown, bool isSpace);

    // Function keys 0 to 19.
    void cmdFonction_Click(int index);

    // Memory keys: 0 "MS", 1 "MR", 2 "MC".
    void cmdMemory_Click(int index);

    // Statistics.
    void cmdData_Click();
    void cmdSum_Click();
    void cmdSumSquare_Click();
    void cmdSumCub_Click();
    void cmdAvg_Click();
    void cmdVar_Click();
    void cmdEcart_Click();
    void cmdMax_Click();
    void cmdMIN_Click();
    // The count after the list was emptied, or one item removed.
    void listEmptied(bool resetCount);
    void itemRemoved(int index, bool counted);

    // Copies the new tape lines into txtDisplay as one line.
    void AppendTapeToDisplay();

private:
    QString sep() const;
    int digits() const;
    void applyPending(bool& divisionByZero);
    // The sum of the list's values to the power, or their mean; nothing when
    // the key ended with a message.
    std::optional<vb::Number> sum(int power, bool mean);
    QVector<vb::Number> values(bool negate) const;
    CalculatorHost& h;
};
