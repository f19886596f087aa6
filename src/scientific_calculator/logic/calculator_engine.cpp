/*
 * Runs the calculator's keypad for a host that owns the display, the tape and the messages,
 * reached only through the `h` calls. State fields such as LastKeyKind, TextEntryKind,
 * PendingOperator, OperandCount and DecimalEntered record what the last key did. Digit, separator,
 * letter and keyboard keys build the display text. Operator_Click takes that text as an operand
 * and applies the pending operator through applyPending to Accumulator and SecondOperand, which
 * hold numbers, texts or nothing as CalcValue. Each finished "=" calculation is written to the
 * tape and copied to the host's text copy from NextTapeLine on. listEmptied and itemRemoved keep
 * that index in step when tape lines go away.
 */
#include "scientific_calculator/logic/calculator_engine.h"

#include "scientific_calculator/logic/calculator_evaluator.h"

#include "core/message_style.h"
#include "core/shared_procedures.h"
#include "core/shared_state.h"
#include "core/vb.h"

#include <cmath>
#include <limits>

namespace {

const QString kTitle = QStringLiteral("Calculatrice");
// A rule of 28 underscores closes each "=" calculation on the tape.
const QString kOperatorRule(28, QLatin1Char('_'));
const QString kLineEnd = QStringLiteral("\r\n");

// C++ goes on with an infinity or a NaN where the program's arithmetic fails.
double checkedResult(double x, int errorForInfinity = vb::ErrOverflow)
{
    // A NaN becomes the invalid-call error and an infinity the error the caller names; the "^"
    // operator names division by zero for 0 to a negative power.
    if (std::isnan(x))
        throw vb::Error(vb::ErrInvalidCall);
    if (std::isinf(x))
        throw vb::Error(errorForInfinity);
    return x;
}

// The same of an exact number: its double is beyond the range, or none.
vb::Number checkedResult(const vb::Number& x, int errorForInfinity = vb::ErrOverflow)
{
    // Only the double is tested; the exact value itself is returned, so a value whose double
    // overflows throws even though it was held exactly.
    checkedResult(x.toDouble(), errorForInfinity);
    return x;
}

// Text that does not read as a number throws a type mismatch, which Operator_Click reports as
// "Donnée non valide !".
vb::Number readNumber(const QString& text)
{
    vb::Number x;
    if (!vb::Number::fromText(text, x))
        throw vb::Error(vb::ErrTypeMismatch);
    return x;
}

// The same reading without throwing, for Percent_Click and cmdPlusMoins_Click, which give their
// own message or leave the display alone.
bool readsAsNumber(const QString& text, vb::Number& x)
{
    return vb::Number::fromText(text, x);
}

} // namespace

// ---- values ----

CalcValue CalcValue::number(const vb::Number& x)
{
    CalcValue v;
    v.m_kind = Kind::Number;
    v.m_number = x;
    return v;
}

CalcValue CalcValue::text(const QString& s)
{
    CalcValue v;
    v.m_kind = Kind::Text;
    v.m_text = s;
    return v;
}

QString CalcValue::toText() const
{
    switch (m_kind) {
    case Kind::Unset: return QString();
    // A number is shown through vb::NumberText; a value never set shows as an empty text.
    case Kind::Number: return vb::NumberText(m_number);
    case Kind::Text: return m_text;
    }
    return QString();
}

vb::Number CalcValue::toNumber() const
{
    switch (m_kind) {
    case Kind::Unset: return vb::Number();
    case Kind::Number: return m_number;
    // Texts come from the display, so one that is not a number throws here, when the operator is
    // applied and not when it was typed.
    case Kind::Text: return readNumber(m_text);
    }
    return vb::Number();
}

CalcValue CalcValue::join(const CalcValue& a, const CalcValue& b)
{
    // The "&&" operator. Operator_Click stores both operands as texts, so "ab" && "cd" gives
    // "abcd". Only when one side is already a number are both read as numbers and added, and then
    // a non-numeric text throws.
    if (a.m_kind != Kind::Number && b.m_kind != Kind::Number) {
        if (a.m_kind == Kind::Unset && b.m_kind == Kind::Unset)
            return number(vb::Number());
        return text(a.m_text + b.m_text);
    }
    return number(checkedResult(a.toNumber() + b.toNumber()));
}

// ---- helpers ----

QString TrimTrailingComma(const QString& text)
{
    const QString separator = vb::DecimalSeparator();
    // Either the locale's separator or a comma is dropped once, so an entry shown as "5," goes to
    // the tape as "5".
    if (text.endsWith(separator) || text.endsWith(QLatin1Char(',')))
        return text.left(text.size() - 1);
    return text;
}

QString ZeroIfNegligible(const QString& text)
{
    double x = 0;
    // Any text that reads as a double smaller than 9e-15 in size becomes "0"; text that does not
    // read as a number comes back unchanged.
    if (vb::TextToDouble(text, x) && std::abs(x) < 9e-15)
        return QStringLiteral("0");
    return text;
}

QString CutResult(const QString& entry, int count)
{
    double x = 0;
    // Only the number text is cut; a joined text such as "abcd" is returned whole.
    if (!vb::TextToDouble(entry, x))
        return entry; // a joined text is shown as it is
    // An entry taken as it was typed ("5," after "5 =") is the result 5.
    const QString text = TrimTrailingComma(entry);
    const QString separator = vb::DecimalSeparator();
    // TruncateDecimals is given comma-separated text. In a "." locale, "3.14159" becomes "3,14159"
    // for the cut and the comma is then turned back into ".".
    if (separator == QLatin1String(","))
        return TruncateDecimals(text, count);
    // A "." locale: cut the same way on its own separator.
    QString swapped = text;
    swapped.replace(separator, QStringLiteral(","));
    return TruncateDecimals(swapped, count).replace(QLatin1Char(','), separator);
}

double Fact(qint32 n)
{
    // The product runs from n down to 2, so 0, 1 and any negative n give 1. Each step is checked,
    // so from 171 on the double overflows and the overflow error is thrown.
    double product = 1;
    for (qint32 k = n; k > 1; --k)
        product = checkedResult(product * k);
    return product;
}

static qint32 toInt32(double x)
{
    // The range is checked first because the cast that follows truncates toward zero; every caller
    // has already rounded x to a whole value.
    if (!std::isfinite(x) || x < double(std::numeric_limits<qint32>::min())
        || x > double(std::numeric_limits<qint32>::max()))
        throw vb::Error(vb::ErrOverflow);
    return qint32(x);
}

qint32 PartieEntiere(double x)
{
    // Rounds to the nearest whole number, with halves going down: 2.6 gives 3 and 2.5 gives 2. For
    // -2.5 the floor is -3 and the fraction is 0.5, which is not above 0.5, so the result is -3.
    const double whole = std::floor(x);
    return toInt32(x - whole > 0.5 ? whole + 1 : whole);
}

qint32 Plancher(double x)
{
    // Floor: -2.5 gives -3.
    return toInt32(std::floor(x));
}

qint32 Plafond(double x)
{
    // A whole x stays as it is, and any other x goes to the next whole number up: 2.1 gives 3, and
    // -2.1 gives floor -3 plus 1, which is -2.
    if (std::trunc(x) == x)
        return toInt32(x);
    return toInt32(std::floor(x) + 1);
}

static qint32 toInt32(const vb::Number& x)
{
    // The limits are compared on the exact value before it is turned into a double.
    if (x < vb::Number::whole(std::numeric_limits<qint32>::min())
        || x > vb::Number::whole(std::numeric_limits<qint32>::max()))
        throw vb::Error(vb::ErrOverflow);
    return toInt32(x.toDouble());
}

qint32 PartieEntiere(const vb::Number& x)
{
    // Inexact numbers take the double rule; exact ones use the same rule with an exact half, so no
    // rounding error moves a value that lies exactly on .5.
    if (!x.isExact())
        return PartieEntiere(x.toDouble());
    const vb::Number whole = x.floor();
    const vb::Number half = vb::Number::whole(1) / vb::Number::whole(2);
    return toInt32(x - whole > half ? whole + vb::Number::whole(1) : whole);
}

qint32 Plancher(const vb::Number& x)
{
    if (!x.isExact())
        return Plancher(x.toDouble());
    return toInt32(x.floor());
}

qint32 Plafond(const vb::Number& x)
{
    if (!x.isExact())
        return Plafond(x.toDouble());
    const vb::Number whole = x.floor();
    // The floor plus one, unless x is already whole.
    return toInt32(whole == x ? whole : whole + vb::Number::whole(1));
}

std::optional<double> MaxOfArray(const QVector<double>& values, int first, int last)
{
    // An empty result comes back for a reversed range or one that leaves the vector; a range of
    // one index gives that element.
    if (last < first || first < 0 || last >= values.size())
        return std::nullopt;
    double m = values[first];
    for (int i = first + 1; i <= last; ++i)
        m = MaxOf(m, values[i]);
    return m;
}

std::optional<vb::Number> MaxOfArray(const QVector<vb::Number>& values, int first, int last)
{
    if (last < first || first < 0 || last >= values.size())
        return std::nullopt;
    vb::Number m = values[first];
    for (int i = first + 1; i <= last; ++i)
        if (!(m >= values[i]))
            m = values[i];
    return m;
}

// ---- engine ----

CalculatorEngine::CalculatorEngine(CalculatorHost& host) : FunctionNames(DefaultFunctionNames()), h(host) {}

const QStringList& CalculatorEngine::OperatorCaptions()
{
    // The position in this list is the index that Operator_Click receives: 0 "÷", 1 "+", 2 "x", 3
    // "-", 4 "=", 5 "\", 6 "Mod", 7 "^", 8 "&&". An index outside the list gives an empty caption,
    // which matches no operator.
    static const QStringList captions{QStringLiteral("÷"), QStringLiteral("+"), QStringLiteral("x"),
                                      QStringLiteral("-"), QStringLiteral("="), QStringLiteral("\\"),
                                      QStringLiteral("Mod"), QStringLiteral("^"), QStringLiteral("&&")};
    return captions;
}

QStringList CalculatorEngine::DefaultFunctionNames()
{
    return {QStringLiteral("Exp"), QStringLiteral("Ln"), QStringLiteral("Log"), QStringLiteral("10^"),
            QStringLiteral("^2"), QStringLiteral("^3"), QStringLiteral("Racine carrée"), QStringLiteral("Inverse"),
            QStringLiteral("Cos"), QStringLiteral("Sin"), QStringLiteral("Tan"), QStringLiteral("ACos"),
            QStringLiteral("ASin "), QStringLiteral("ATan"), QStringLiteral("Factoriel"), QStringLiteral("p"),
            QStringLiteral("Partie entière"), QStringLiteral("Plafond"), QStringLiteral("Plancher"),
            QStringLiteral("Racine cubique")};
}

// Puts the key state back to its start with degrees and the default function names; Accumulator,
// SecondOperand and the tape index are left alone.
void CalculatorEngine::resetFields()
{
    DecimalEntered = false;
    OperandCount = 0;
    LastKeyKind = QStringLiteral("NONE");
    TextEntryKind = QStringLiteral("NONE");
    PendingOperator = QStringLiteral(" ");
    AlphabetMode = false;
    AngleUnit = QStringLiteral("DEG");
    KeyboardDigitSeen = false;
    FunctionNames = DefaultFunctionNames();
}

void CalculatorEngine::ClearNumbers()
{
    // The display starts as "0" followed by the separator, the form that Number_Click and
    // ReadOut_KeyPress treat as a new entry.
    h.setReadOut(QStringLiteral("0") + sep());
    Accumulator = CalcValue::number(vb::Number());
    SecondOperand = CalcValue::number(vb::Number());
    resetFields();
}

void CalculatorEngine::NewCalculation()
{
    // Unlike ClearNumbers, this leaves the display, LastKeyKind, the alphabet mode and the angle
    // unit as they are.
    Accumulator = CalcValue::number(vb::Number());
    SecondOperand = CalcValue::number(vb::Number());
    EntryAtKeyPress.clear();
    OperandCount = 0;
    PendingOperator = QStringLiteral(" ");
    DecimalEntered = false;
}

void CalculatorEngine::ValueShown()
{
    // Marks a value just put in the display, so the next digit key replaces it instead of
    // extending it. The letter and plotter states are kept because their keys follow other rules.
    if (LastKeyKind == QLatin1String("LETTER") || LastKeyKind == QLatin1String("GRAPH"))
        return;
    LastKeyKind = QStringLiteral("VALUE");
    DecimalEntered = false;
}

QString CalculatorEngine::sep() const
{
    // The configured separator, or a comma when none is set.
    return SharedState::SeparateurDecimal.isEmpty() ? QStringLiteral(",") : SharedState::SeparateurDecimal;
}

int CalculatorEngine::digits() const
{
    return SharedState::NbreChiffresApVirg;
}

void CalculatorEngine::Number_Click(int d)
{
    const QString digit = QString::number(d);
    const QString s = sep();
    // On a new entry the display is reduced to the bare separator, so the digit below goes in
    // front of it: "7,". A following 3 gives "73,", and after the decimal key a 5 is appended to
    // give "73,5". After a "-" sign the result is "-7,".
    if (LastKeyKind != QLatin1String("NUMS") && !AlphabetMode) {
        h.setReadOut(s);
        DecimalEntered = false;
    } else if (AlphabetMode && TextEntryKind == QLatin1String("LETTER")) {
        h.setReadOut(h.readOut() + digit);
    } else if (AlphabetMode) {
        h.setReadOut(digit);
    }
    if (!AlphabetMode) {
        const QString r = h.readOut();
        if (DecimalEntered)
            h.setReadOut(r + digit);
        else if (r.contains(s))
            h.setReadOut(r.left(r.indexOf(s)) + digit + s);
        else
            h.setReadOut(r + digit + s);
    }
    if (LastKeyKind == QLatin1String("NEG"))
        h.setReadOut(QStringLiteral("-") + h.readOut());
    LastKeyKind = QStringLiteral("NUMS");
    TextEntryKind = QStringLiteral("LETTER");
    h.focusReadOut();
}

void CalculatorEngine::TheDecimal_Click()
{
    // Outside an entry this starts "0," or "-0,". Inside an entry the display stays as it is, and
    // DecimalEntered makes the digits that follow go after the separator that is already shown.
    if (LastKeyKind == QLatin1String("NEG"))
        h.setReadOut(QStringLiteral("-0") + sep());
    else if (LastKeyKind != QLatin1String("NUMS"))
        h.setReadOut(QStringLiteral("0") + sep());
    DecimalEntered = true;
    LastKeyKind = QStringLiteral("NUMS");
    h.focusReadOut();
}

void CalculatorEngine::applyPending(bool& divisionByZero)
{
    const QString& op = PendingOperator;
    // The operands are read lazily, so a text that is not a number throws only for the operator
    // that uses it.
    auto a = [this] { return Accumulator.toNumber(); };
    auto b = [this] { return SecondOperand.toNumber(); };
    // The four operations and a whole power of exact values are exact; "\" and
    // Mod work on the operands rounded to whole numbers, as they always did.
    if (op == QLatin1String("+")) {
        Accumulator = CalcValue::number(checkedResult(a() + b()));
    } else if (op == QLatin1String("-")) {
        Accumulator = CalcValue::number(checkedResult(a() - b()));
    } else if (op == QLatin1String("x")) {
        Accumulator = CalcValue::number(checkedResult(a() * b()));
    } else if (op == QStringLiteral("÷")) {
        const vb::Number divisor = b();
        // For "÷" and "\" a zero divisor only raises the flag, and Accumulator keeps its value for
        // the caller to report.
        if (divisor.isZero())
            divisionByZero = true;
        else
            Accumulator = CalcValue::number(checkedResult(a() / divisor));
    } else if (op == QLatin1String("=")) {
        // A pending "=" means the calculation was finished, so the new entry becomes the starting
        // value: "5 = 7 +" goes on from 7.
        Accumulator = SecondOperand;
    } else if (op == QLatin1String("\\")) {
        const vb::Number divisor = b();
        if (divisor.isZero())
            divisionByZero = true;
        else
            Accumulator = CalcValue::number(vb::Number::whole(vb::IntDiv(a().toDouble(), divisor.toDouble())));
    } else if (op == QLatin1String("Mod")) {
        Accumulator = CalcValue::number(vb::Number::whole(vb::Mod(a().toDouble(), b().toDouble())));
    } else if (op == QLatin1String("^")) {
        const vb::Number x = a(), y = b();
        // 0 to a negative power is the division by zero it hides.
        Accumulator = CalcValue::number(checkedResult(vb::Number::power(x, y),
                                                      x.isZero() && y.sign() < 0 ? vb::ErrDivisionByZero : vb::ErrOverflow));
    } else if (op == QLatin1String("&&")) {
        Accumulator = CalcValue::join(Accumulator, SecondOperand);
    }
}

void CalculatorEngine::Operator_Click(int index)
{
    const QString c = OperatorCaptions().value(index);
    // The display at the moment of the press is the operand just entered; it becomes SecondOperand
    // when an operation is applied.
    EntryAtKeyPress = h.readOut();
    // The number keypad: the display is the operand, whatever put it there,
    // except at the start of an entry, where "-" is the sign of the number to
    // come. The letter keypad and the plotter's prompt count as they always did.
    const bool numbers = !AlphabetMode && LastKeyKind != QLatin1String("GRAPH");
    if (numbers) {
        if (LastKeyKind == QLatin1String("NEG")) {
            // The sign waits for its first digit.
            h.caretToEnd();
            return;
        }
        // A "-" pressed before anything is entered, at the start or after CE, becomes the sign of
        // the next number instead of a subtraction.
        const bool entryStarts = (LastKeyKind == QLatin1String("NONE") || LastKeyKind == QLatin1String("CE"))
                                 && (OperandCount == 0 || EntryAtKeyPress.isEmpty());
        if (c == QLatin1String("-") && entryStarts) {
            h.setReadOut(QStringLiteral("-"));
            LastKeyKind = QStringLiteral("NEG");
            DecimalEntered = false;
            h.caretToEnd();
            return;
        }
        // An empty display is not counted as an operand.
        if (!EntryAtKeyPress.isEmpty())
            ++OperandCount;
    } else if (LastKeyKind == QLatin1String("OPS") || LastKeyKind == QLatin1String("NUMS")
               || TextEntryKind == QLatin1String("LETTER")) {
        // On the letter keypad or at the plotter prompt, the key counts as an operand only after
        // an operator, a digit or a letter entry.
        ++OperandCount;
    }
    bool divisionByZero = false;
    if (OperandCount == 0) {
        if (!numbers && c == QLatin1String("-") && LastKeyKind != QLatin1String("NEG")) {
            h.setReadOut(QStringLiteral("-") + h.readOut());
            LastKeyKind = QStringLiteral("NEG");
        }
    } else if (OperandCount == 1) {
        // The first operand is kept as text. With "8 + 2 =", the press of "+" stores "8," here and
        // makes "+" pending.
        Accumulator = CalcValue::text(h.readOut());
        if (!numbers && c == QLatin1String("-") && LastKeyKind != QLatin1String("NUMS")
            && PendingOperator != QLatin1String("=")) {
            h.setReadOut(QStringLiteral("-"));
            LastKeyKind = QStringLiteral("NEG");
        }
    } else {
        // The second and later operands apply the pending operator. At "=" in "8 + 2 =",
        // SecondOperand is "2,", Accumulator becomes 10, and the tape receives " 2" and " = 10".
        SecondOperand = CalcValue::text(EntryAtKeyPress);
        try {
            applyPending(divisionByZero);
        } catch (const vb::Error& e) {
            if (e.number() == vb::ErrTypeMismatch)
                h.message(QStringLiteral("Donnée non valide !"), MsgBoxStyle::Exclamation, QString());
            else
                h.message(QStringLiteral("Impossible d'effectuer cette opération.") + QLatin1Char('\r')
                              + QStringLiteral("Erreur n° ") + QString::number(e.number()) + QLatin1Char('\r')
                              + QStringLiteral("Description: ") + e.description(),
                          MsgBoxStyle::Exclamation, QString());
            // The statistics values never take a tape line.
            if (!StatisticsMode)
                h.addTapeLine(QStringLiteral("ERREUR!") + kLineEnd);
            // After an error the state is reset, so the next key starts a new calculation; the
            // early return leaves the display and the tape without a result.
            DecimalEntered = false;
            OperandCount = 0;
            LastKeyKind = QStringLiteral("NONE");
            PendingOperator = QStringLiteral(" ");
            return;
        }
        if (divisionByZero)
            h.message(QStringLiteral("Division par zéro."), MsgBoxStyle::Exclamation, kTitle);
    }
    // A "-" just taken as a sign leaves the pending operator unchanged.
    if (LastKeyKind != QLatin1String("NEG")) {
        LastKeyKind = QStringLiteral("OPS");
        PendingOperator = c;
        // In letter mode "&&" empties the display for the second text, and "=" ends the text entry
        // so the keyboard can type freely.
        if (AlphabetMode) {
            if (c == QLatin1String("&&")) {
                TextEntryKind = QStringLiteral("LETTER");
                h.setReadOut(QString());
            } else if (c == QLatin1String("=")) {
                TextEntryKind = QStringLiteral("NONE");
                LastKeyKind = QStringLiteral("LETTER");
            }
        }
    }
    // Joins and statistics values take no tape lines. After a division by zero the operand lines
    // are skipped, but an "=" still writes the closing rule.
    if (PendingOperator != QLatin1String("&&") && !StatisticsMode) {
        if (c != QLatin1String("=")) {
            if (!divisionByZero) {
                h.addTapeLine(QStringLiteral(" ") + TrimTrailingComma(h.readOut()));
                h.addTapeLine(QStringLiteral(" ") + c);
            }
        } else {
            if (!divisionByZero) {
                h.addTapeLine(QStringLiteral(" ") + TrimTrailingComma(h.readOut()));
                h.addTapeLine(QStringLiteral(" = ") + CutResult(Accumulator.toText(), digits()));
                // This copy is made before the rule is added; AppendTapeToDisplay skips the rule's
                // line through NextTapeLine.
                AppendTapeToDisplay();
            }
            h.addTapeLine(kOperatorRule);
        }
    }
    // After "&&" the display stays empty for the second text; "=" shows the result cut to the set
    // number of decimals, and the other operators show the running value whole.
    if (PendingOperator != QLatin1String("&&")) {
        if (divisionByZero)
            h.setReadOut(QStringLiteral("Erreur!"));
        else if (PendingOperator == QLatin1String("="))
            h.setReadOut(CutResult(Accumulator.toText(), digits()));
        else
            h.setReadOut(Accumulator.toText());
    }
    // From here on, the accumulator counts as the first operand, so operators chain: "8 + 2 + 5"
    // adds the 5 to 10.
    OperandCount = 1;
    h.focusReadOut();
    h.scrollTapeToEnd();
}

void CalculatorEngine::Percent_Click()
{
    const QString r = h.readOut();
    vb::Number x;
    if (r.isEmpty()) {
        h.message(QStringLiteral("Entrée vide."), MsgBoxStyle::Exclamation, kTitle);
        h.focusReadOut();
        return;
    }
    if (!readsAsNumber(r, x)) {
        h.message(QStringLiteral("Entrée non valide."), MsgBoxStyle::Exclamation, kTitle);
        h.setReadOut(QString());
        return;
    }
    // The value is divided exactly, so "50" becomes the text of 50/100.
    h.setReadOut(vb::NumberText(x / vb::Number::whole(100)));
    DecimalEntered = true;
    h.focusReadOut();
}

void CalculatorEngine::cmdPlusMoins_Click()
{
    const QString r = h.readOut();
    vb::Number x;
    // Only the text is changed: a negative display loses its first character, a positive one gets
    // "-", and zero or an unreadable display stays as it is.
    if (readsAsNumber(r, x)) {
        if (x.sign() < 0)
            h.setReadOut(r.mid(1));
        else if (x.sign() > 0)
            h.setReadOut(QStringLiteral("-") + r);
    }
    h.focusReadOut();
}

void CalculatorEngine::cmdBackSpace_Click()
{
    const QString r = h.readOut();
    // An empty display only beeps.
    if (r.isEmpty())
        h.beep();
    else
        h.setReadOut(r.left(r.size() - 1));
    // Taking back the "-" of a negative number takes back its sign.
    if (LastKeyKind == QLatin1String("NEG") && h.readOut().isEmpty())
        LastKeyKind = QStringLiteral("NONE");
    h.caretToEnd();
}

void CalculatorEngine::CancelEntry_Click()
{
    // Only the current entry is cleared; Accumulator and the pending operator stay, so the
    // calculation goes on. "CE" also lets a "-" pressed next be taken as a sign.
    if (LastKeyKind == QLatin1String("NUMS") || LastKeyKind == QLatin1String("NEG")) {
        h.setReadOut(QStringLiteral("0") + sep());
        DecimalEntered = false;
        LastKeyKind = QStringLiteral("CE");
    } else if (TextEntryKind == QLatin1String("LETTER") && AlphabetMode) {
        h.setReadOut(QString());
        TextEntryKind = QStringLiteral("CE");
    }
    h.focusReadOut();
}

CalculatorEngine::KeyResult CalculatorEngine::ReadOut_KeyPress(QChar k)
{
    // The result tells the caller whether to type the key, possibly as another character, to drop
    // it, or to press the graph button.
    const KeyResult type{KeyOutcome::Type, k};
    const KeyResult discard{KeyOutcome::Discard, QChar()};
    // After a finished letter entry every key is typed as it is, before any other check.
    if (LastKeyKind == QLatin1String("LETTER"))
        return type;
    const QString s = sep();
    const QChar key = k;
    const bool enter = key == QChar(13);
    // After "&&" the keyboard types the second text of the join: letters,
    // digits and signs are text, and only Enter or "=" joins.
    if (AlphabetMode && PendingOperator == QLatin1String("&&") && LastKeyKind == QLatin1String("OPS")) {
        if (key == QLatin1Char('=') || enter) {
            Operator_Click(4);
            return discard;
        }
        if (key == QChar(9)) {
            h.focusReadOut();
            return discard;
        }
        TextEntryKind = QStringLiteral("LETTER");
        return type;
    }
    // At the plotter prompt Enter presses the graph button, and "." or "," goes in as the locale's
    // separator, only while the host reports none already taken.
    if (LastKeyKind == QLatin1String("GRAPH")) {
        if (enter)
            return {KeyOutcome::PressGraph, QChar()};
        if (key != QLatin1Char('.') && key != QLatin1Char(','))
            return type;
        // The separator goes in as the display's, with no calculator processing.
        if (!h.graphSeparatorTaken(s)) {
            DecimalEntered = true;
            return {KeyOutcome::Type, s.at(0)};
        }
        h.beep();
        return discard;
    }
    static const QString operators = QStringLiteral("-/\\+*mM");
    // Maps each character to its OperatorCaptions index: "-" to 3, "/" to 0 ("÷"), "\" to 5, "+"
    // to 1, "*" to 2 ("x"), and "m" or "M" to 6 ("Mod"). "^" and "&" are not here, so they beep
    // further down.
    static const int operatorIndex[] = {3, 0, 5, 1, 2, 6, 6};
    // The keyboard's operators go through the operator keys as they are:
    // the display is their operand, and a "-" that starts an entry is a sign.
    if (key == QLatin1Char('=') || enter) {
        DecimalEntered = false;
        Operator_Click(4);
        return discard;
    }
    if (operators.contains(key)) {
        DecimalEntered = false;
        Operator_Click(operatorIndex[operators.indexOf(key)]);
        return discard;
    }
    if (key == QLatin1Char('%')) {
        Percent_Click();
        return discard;
    }
    if (key == QLatin1Char('n') || key == QLatin1Char('N')) {
        // Marking the entry as typed first means the digits after the sign change extend the
        // number instead of replacing it.
        LastKeyKind = QStringLiteral("NUMS");
        cmdPlusMoins_Click();
        return discard;
    }
    if (key == QChar(8)) {
        // Backspace over the "-" of a negative number takes back its sign.
        if (LastKeyKind == QLatin1String("NEG") && h.readOut() == QLatin1String("-"))
            LastKeyKind = QStringLiteral("NONE");
        // The control deletes the character itself.
        return {KeyOutcome::Type, key};
    }
    if (key == QChar(9)) {
        h.focusReadOut();
        return discard;
    }
    // A comma, a point or the locale's separator are all taken as the separator.
    const bool separator = key == QLatin1Char(',') || key == QLatin1Char('.') || key == s.at(0);
    const bool digit = key >= QLatin1Char('0') && key <= QLatin1Char('9');
    if (!separator && !digit) {
        h.beep();
        return discard;
    }
    // A digit or a separator typed over the whole display (a result, a
    // recalled value, the load's "0,"), or after a "-" sign, starts a new
    // entry: the digit alone, or "0," for the separator, after the sign.
    const bool startsEntry = LastKeyKind == QLatin1String("NEG") || h.typingReplacesReadOut()
                             || (LastKeyKind != QLatin1String("NUMS") && !KeyboardDigitSeen);
    const QString sign = LastKeyKind == QLatin1String("NEG") ? QStringLiteral("-") : QString();
    KeyboardDigitSeen = true;
    TextEntryKind = QStringLiteral("LETTER");
    if (startsEntry) {
        h.setReadOut(sign + (digit ? QString(key) : QStringLiteral("0") + s));
        LastKeyKind = QStringLiteral("NUMS");
        DecimalEntered = separator;
        h.caretToEnd();
        return discard;
    }
    LastKeyKind = QStringLiteral("NUMS");
    // Inside an entry the separator is typed as the locale's, and a second one only beeps.
    if (separator) {
        DecimalEntered = true;
        if (!h.readOut().contains(s))
            return {KeyOutcome::Type, s.at(0)};
        h.beep();
        return discard;
    }
    // Set from the display before the digit is typed, so it records whether the digit lands after
    // the separator.
    DecimalEntered = h.readOut().contains(s);
    return {KeyOutcome::Type, key};
}

void CalculatorEngine::lettre_Click(const QString& shown, bool isSpace)
{
    // A letter extends the text being entered or starts a new one; a space is always appended.
    if (TextEntryKind == QLatin1String("LETTER") || isSpace)
        h.setReadOut(h.readOut() + (isSpace ? QStringLiteral(" ") : shown));
    else
        h.setReadOut(shown);
    TextEntryKind = QStringLiteral("LETTER");
    h.focusReadOut();
}

void CalculatorEngine::AppendTapeToDisplay()
{
    const int last = h.tapeCount() - 1;
    QString line;
    // Every tape line from NextTapeLine to the end is joined into one line of the text copy.
    for (int i = NextTapeLine; i <= last; ++i)
        line += h.tapeLine(i);
    h.appendToTextCopy(line + kLineEnd);
    NextTapeLine = last + 2;
}

void CalculatorEngine::listEmptied(bool resetCount)
{
    // The next copy starts again at the first tape line; the statistics count is reset only when
    // asked, and the host is told of it.
    NextTapeLine = 0;
    if (resetCount) {
        StatCount = 0;
        h.statCountChanged(StatCount);
    }
}

void CalculatorEngine::itemRemoved(int index, bool counted)
{
    // A line removed before NextTapeLine moves it down one, so it still points at the first line
    // not yet copied.
    if (index < NextTapeLine)
        --NextTapeLine;
    if (counted) {
        --StatCount;
        h.statCountChanged(StatCount);
    }
}
