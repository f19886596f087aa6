/*
 * Evaluates arithmetic and logical expressions in eleven binary precedence levels, by recursive
 * descent, in two ways that share one tokenizer, the operator and function tables and the apply
 * and function helpers, which raise vb::Error on failure. CalculatorEvaluator::EvalExpression
 * computes a text as it reads it. A division by zero gives 100000, any other failure gives 0, and
 * either clears valid. ParsedExpression reads a text once into postfix steps over one variable x
 * and a table of exact literals. It then evaluates them for any x, either in doubles or in
 * vb::Number values that keep decimal literals exact.
 */
#include "scientific_calculator/logic/calculator_evaluator.h"

#include "core/random_number.h"
#include "core/vb.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The kinds of a number token and of a name that is not an operator word; any other kind is the
// operator word or the symbol itself, and the empty kind marks the end of the text.
const QString kNumToken = QStringLiteral("num");
const QString kIdToken = QStringLiteral("id");

// Only ASCII letters start or continue a name; an accented letter falls to the single-character
// branch of readToken.
bool isNameLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

bool isNumberDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

bool isSpaceChar(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// kind picks the grammar's branch; text is what was read.
struct Token {
    QString kind;
    QString text;
};

// Takes one token off the front of input. A name keeps its first character
// as typed and lower-cases the rest ("SIN" is "Sin", "X" stays "X"); an
// operator word becomes its lower-case kind.
Token readToken(QStringView& input)
{
    // French and English spellings of the operator words stay separate kinds; binaryOperator maps
    // each pair to one Op, and the parsers test not and non themselves.
    static const QStringList keywords = {
        QStringLiteral("and"), QStringLiteral("et"),  QStringLiteral("eqv"), QStringLiteral("imp"),
        QStringLiteral("mod"), QStringLiteral("not"), QStringLiteral("non"), QStringLiteral("or"),
        QStringLiteral("ou"),  QStringLiteral("xor"), QStringLiteral("ouex"),
    };
    Token token;
    qsizetype i = 0;
    while (i < input.size() && isSpaceChar(input.at(i)))
        ++i;
    if (i == input.size()) {
        input = input.mid(i);
        return token;   // kind and text "": the end of the text
    }
    const QChar c = input.at(i++);
    // Digits and points are taken together, so "1.2.3" is one number token; which part of it
    // counts is up to vb::Val and exactLiteral.
    if (isNumberDigit(c) || c == QLatin1Char('.')) {
        const qsizetype start = i - 1;
        while (i < input.size() && (isNumberDigit(input.at(i)) || input.at(i) == QLatin1Char('.')))
            ++i;
        token.kind = kNumToken;
        token.text = input.mid(start, i - start).toString();
    } else if (isNameLetter(c) || c == QLatin1Char('_')) {
        token.text = c;
        while (i < input.size()) {
            const QChar n = input.at(i);
            if (!isNameLetter(n) && !isNumberDigit(n) && n != QLatin1Char('_'))
                break;
            token.text += n.toLower();
            ++i;
        }
        const QString lower = token.text.toLower();
        // The lowered text decides, so "MOD" is the mod operator; any other name is an id.
        token.kind = keywords.contains(lower) ? lower : kIdToken;
    } else if (c == QLatin1Char('<') || c == QLatin1Char('>')) {
        token.kind = c;
        // Only a following "=" or ">" joins. This also makes ">>", which no table knows, so a text
        // holding it is rejected.
        if (i < input.size() && (input.at(i) == QLatin1Char('=') || input.at(i) == QLatin1Char('>')))
            token.kind += input.at(i++);
    } else {
        token.kind = c;
    }
    // A symbol has no text of its own and carries its kind; a number or name keeps what was read.
    if (token.text.isEmpty())
        token.text = token.kind;
    input = input.mid(i);
    return token;
}

// The enumerator values, 0 to 17, also serve as the postfix step codes of the binary operators in
// Parser.
enum class Op { Imp, Eqv, Xor, Or, And, Eq, Lt, Gt, Ne, Le, Ge, Add, Sub, Mod, IntDiv, Mul, Div, Pow };

struct BinaryOperator {
    Op op;
    // level 1 binds loosest and 11 tightest; an operator at level L takes its right operand at
    // level L + 1, so equal levels group from the left.
    int level;
};

std::optional<BinaryOperator> binaryOperator(const QString& kind)
{
    static const QHash<QString, BinaryOperator> table = {
        {QStringLiteral("imp"), {Op::Imp, 1}},  {QStringLiteral("eqv"), {Op::Eqv, 2}},
        {QStringLiteral("ouex"), {Op::Xor, 3}}, {QStringLiteral("xor"), {Op::Xor, 3}},
        {QStringLiteral("ou"), {Op::Or, 4}},    {QStringLiteral("or"), {Op::Or, 4}},
        {QStringLiteral("et"), {Op::And, 5}},   {QStringLiteral("and"), {Op::And, 5}},
        {QStringLiteral("="), {Op::Eq, 6}},     {QStringLiteral("<"), {Op::Lt, 6}},
        {QStringLiteral(">"), {Op::Gt, 6}},     {QStringLiteral("<>"), {Op::Ne, 6}},
        {QStringLiteral("<="), {Op::Le, 6}},    {QStringLiteral(">="), {Op::Ge, 6}},
        {QStringLiteral("+"), {Op::Add, 7}},    {QStringLiteral("-"), {Op::Sub, 7}},
        {QStringLiteral("mod"), {Op::Mod, 8}},  {QStringLiteral("\\"), {Op::IntDiv, 9}},
        {QStringLiteral("*"), {Op::Mul, 10}},   {QStringLiteral("/"), {Op::Div, 10}},
        {QStringLiteral("^"), {Op::Pow, 11}},
    };
    const auto it = table.constFind(kind);
    if (it == table.constEnd())
        return std::nullopt;
    return it.value();
}

// Its values, offset by CodeFunction, name a function step in the postfix program.
enum class Fn { Abs, Atn, Cos, Exp, Fix, Int, Ln, Rnd, Sgn, Sin, Sqr, Tan };

std::optional<Fn> functionNamed(const QString& name)
{
    // Keys are lower case and the lookup lowers the name, so "SIN" matches; several names share a
    // function, such as "e" and "exp", or "log" and "ln", both the natural logarithm.
    static const QHash<QString, Fn> table = {
        {QStringLiteral("abs"), Fn::Abs}, {QStringLiteral("atn"), Fn::Atn},
        {QStringLiteral("cos"), Fn::Cos}, {QStringLiteral("exp"), Fn::Exp},
        {QStringLiteral("e"), Fn::Exp},   {QStringLiteral("fix"), Fn::Fix},
        {QStringLiteral("int"), Fn::Int}, {QStringLiteral("fracent"), Fn::Int},
        {QStringLiteral("ln"), Fn::Ln},   {QStringLiteral("log"), Fn::Ln},
        {QStringLiteral("rnd"), Fn::Rnd}, {QStringLiteral("sgn"), Fn::Sgn},
        {QStringLiteral("signe"), Fn::Sgn}, {QStringLiteral("sin"), Fn::Sin},
        {QStringLiteral("sqr"), Fn::Sqr}, {QStringLiteral("racinecarree"), Fn::Sqr},
        {QStringLiteral("tan"), Fn::Tan},
    };
    const auto it = table.constFind(name.toLower());
    if (it == table.constEnd())
        return std::nullopt;
    return it.value();
}

// A result beyond the double range is an overflow, one without a real value
// (a negative number to a power that is not whole) an invalid call: neither
// an infinity nor a NaN ever leaves the evaluator.
double finiteOrFailure(double x)
{
    if (std::isnan(x))
        throw vb::Error(vb::ErrInvalidCall);
    if (std::isinf(x))
        throw vb::Error(vb::ErrOverflow);
    return x;
}

// A comparison gives -1 for true and 0 for false, the values the logical words then combine bit by
// bit: -1 and 0 is 0, -1 or 0 is -1.
double truth(bool holds)
{
    return holds ? -1 : 0;
}

// One binary operation; a failure is raised as vb::Error, division by zero
// as its own number.
double apply(Op op, double a, double b)
{
    switch (op) {
    case Op::Add: return finiteOrFailure(a + b);
    case Op::Sub: return finiteOrFailure(a - b);
    case Op::Mul: return finiteOrFailure(a * b);
    case Op::Div:
        if (b == 0) {
            // 0 / 0 has no quotient at all: an overflow, as the platform
            // reports it, not a division by zero.
            if (a == 0)
                throw vb::Error(vb::ErrOverflow);
            throw vb::Error(vb::ErrDivisionByZero);
        }
        return finiteOrFailure(a / b);
    case Op::Pow:
        // 0 to a negative power is 1 / 0: a division by zero.
        if (a == 0 && b < 0)
            throw vb::Error(vb::ErrDivisionByZero);
        return finiteOrFailure(std::pow(a, b));
    case Op::IntDiv: return static_cast<double>(vb::IntDiv(a, b));
    case Op::Mod: return static_cast<double>(vb::Mod(a, b));
    case Op::Eq: return truth(a == b);
    case Op::Lt: return truth(a < b);
    case Op::Gt: return truth(a > b);
    case Op::Ne: return truth(a != b);
    case Op::Le: return truth(a <= b);
    case Op::Ge: return truth(a >= b);
    default: break;
    }
    // The logical words work bit by bit on whole numbers: true is -1.
    const qint32 x = vb::CLng(a);
    const qint32 y = vb::CLng(b);
    switch (op) {
    case Op::And: return x & y;
    case Op::Or: return x | y;
    case Op::Xor: return x ^ y;
    case Op::Eqv: return ~(x ^ y);
    case Op::Imp: return (~x) | y;
    default: return a;
    }
}

// not is the bitwise complement of the 32-bit value: not 0 is -1 and not -1 is 0, the values of
// truth.
double complement(double x)
{
    return ~vb::CLng(x);
}

// The function at x. A logarithm of a number <= 0 gives -100000 and a square
// root of a negative number 100000, with defined cleared; a result beyond the
// double range is raised as an overflow.
double function(Fn f, double x, bool& defined)
{
    switch (f) {
    case Fn::Abs: return std::fabs(x);
    case Fn::Atn: return std::atan(x);
    case Fn::Cos: return finiteOrFailure(std::cos(x));
    case Fn::Exp: return finiteOrFailure(std::exp(x));
    case Fn::Fix: return std::trunc(x);
    case Fn::Int: return std::floor(x);
    // defined is only ever cleared here, so callers start it at true and read it after the call.
    case Fn::Ln:
        if (x <= 0) {
            defined = false;
            return -100000;
        }
        return std::log(x);
    case Fn::Rnd: return Rnd(x);
    case Fn::Sgn: return x > 0 ? 1 : (x < 0 ? -1 : 0);
    case Fn::Sin: return finiteOrFailure(std::sin(x));
    case Fn::Sqr:
        if (x < 0) {
            defined = false;
            return 100000;
        }
        return std::sqrt(x);
    case Fn::Tan: return finiteOrFailure(std::tan(x));
    }
    return 0;
}

// ---- the same over exact values ----

vb::Number finiteOrFailure(const vb::Number& x)
{
    // The exact value is checked through its conversion to double, so its range is the double
    // range.
    finiteOrFailure(x.toDouble());
    return x;
}

vb::Number apply(Op op, const vb::Number& a, const vb::Number& b)
{
    switch (op) {
    case Op::Add: return finiteOrFailure(a + b);
    case Op::Sub: return finiteOrFailure(a - b);
    case Op::Mul: return finiteOrFailure(a * b);
    case Op::Div:
        if (b.isZero())
            throw vb::Error(a.isZero() ? vb::ErrOverflow : vb::ErrDivisionByZero);
        return finiteOrFailure(a / b);
    case Op::Pow:
        if (a.isZero() && b.sign() < 0)
            throw vb::Error(vb::ErrDivisionByZero);
        return finiteOrFailure(vb::Number::power(a, b));
    case Op::Eq: return vb::TruthNumber(a == b);
    case Op::Lt: return vb::TruthNumber(a < b);
    case Op::Gt: return vb::TruthNumber(a > b);
    case Op::Ne: return vb::TruthNumber(a != b);
    case Op::Le: return vb::TruthNumber(a <= b);
    case Op::Ge: return vb::TruthNumber(a >= b);
    // These pass through the double apply and come back as a whole number, so they are only as
    // exact as a and b in doubles.
    default:
        // \, mod and the logical words work on whole numbers of 32 bits.
        return vb::Number::whole(qint64(apply(op, a.toDouble(), b.toDouble())));
    }
}

// The function at x: the whole-number ones and abs and sgn keep an exact x
// exact; the others give their double.
vb::Number function(Fn f, const vb::Number& x, bool& defined)
{
    switch (f) {
    case Fn::Abs: return x.sign() < 0 ? -x : x;
    case Fn::Sgn: return vb::Number::whole(x.sign());
    case Fn::Int: return x.floor();
    case Fn::Fix: return x.truncated();
    default: return vb::Number::fromDouble(function(f, x.toDouble(), defined));
    }
}

// A number of the text as the evaluator reads it (the digits up to a second
// point; a lone point is 0), exactly.
vb::Number exactLiteral(const QString& text, double value)
{
    // For "3.14.15" the second point is at index 4 and read is "3.14"; with a single point indexOf
    // gives -1 and the whole text is read.
    const qsizetype second = text.indexOf(QLatin1Char('.'), text.indexOf(QLatin1Char('.')) + 1);
    const QString read = text.left(second < 0 ? text.size() : second);
    if (!std::any_of(read.cbegin(), read.cend(), isNumberDigit))
        return vb::Number();
    vb::Number x;
    if (vb::Number::fromText(read, QLatin1Char('.'), x))
        return x;
    // When the exact reading fails, the double vb::Val gave is kept, so the literal still has a
    // value.
    return vb::Number::fromDouble(value);
}

// Counts one level of nesting for the time of a call.
struct NestingLevel {
    int& depth;
    explicit NestingLevel(int& d) : depth(d) { ++depth; }
    ~NestingLevel() { --depth; }
};

} // namespace

bool CalculatorEvaluator::EvalExpression(const QString& expression, double& result, bool& valid)
{
    // m_text keeps the text alive for the view ExprInput, which readToken advances.
    m_text = expression;
    m_depth = 0;
    ExprInput = m_text;
    ExprError = false;
    NextToken();
    result = ParseLevel(1, valid);
    // A token left after a complete expression, as in "2 3", is a syntax error.
    if (!ExprTokenKind.isEmpty())
        ExprError = true;
    // The return reports syntax only; valid is never set to true here, so the caller sets it first
    // and reads undefined values from it.
    return !ExprError;
}

void CalculatorEvaluator::NextToken()
{
    Token token = readToken(ExprInput);
    ExprTokenKind = std::move(token.kind);
    ExprTokenText = std::move(token.text);
}

void CalculatorEvaluator::MatchToken(const QString& expected)
{
    // Unlike Parser::expect, the next token is read even on a mismatch, so parsing goes on past
    // the missing symbol.
    if (ExprTokenKind != expected)
        ExprError = true;
    NextToken();
}

double CalculatorEvaluator::ParseLevel(int level, bool& valid)
{
    NestingLevel guard(m_depth);
    // The cap bounds the recursion of nested parentheses and signs; depth counts the calls now
    // open, not all calls made.
    if (m_depth > MaxNesting) {
        ExprError = true;
        return 0;
    }
    double value = 0;
    // Each level guards its own work: a failure of an operation it computes
    // ends this level only, and its caller reads on from the current token.
    try {
        const QString kind = ExprTokenKind;
        if (kind == kNumToken) {
            const QString text = ExprTokenText;
            NextToken();
            value = vb::Val(text);   // with the point; a literal beyond the double range fails
        } else if (kind == QLatin1String("-")) {
            NextToken();
            // The operand is read at level 11, above every operator but ^, so -2 * 3 is (-2) * 3
            // while -2 ^ 2 is -(2 ^ 2) = -4.
            value = -ParseLevel(11, valid);
        } else if (kind == QLatin1String("not") || kind == QLatin1String("non")) {
            NextToken();
            // Read at level 6, not takes in the comparisons but not and or or: not 1 = 2 is not (1
            // = 2) = -1, and not a and b is (not a) and b.
            value = complement(ParseLevel(6, valid));
        } else if (kind == QLatin1String("(")) {
            NextToken();
            value = ParseLevel(1, valid);
            MatchToken(QStringLiteral(")"));
        } else if (kind == kIdToken) {
            // Every name is read as a function call here, so a name with no parentheses, "x"
            // included, is an error.
            const QString name = ExprTokenText;
            NextToken();
            MatchToken(QStringLiteral("("));
            const double argument = ParseLevel(1, valid);
            MatchToken(QStringLiteral(")"));
            value = EvalFunction(name, argument, valid);   // even when a parenthesis was missing
        } else {
            ExprError = true;   // no operand here, the end of the text included
        }

        while (!ExprError) {
            const auto op = binaryOperator(ExprTokenKind);
            if (!op || op->level < level)
                break;
            NextToken();
            const double right = ParseLevel(op->level + 1, valid);
            value = apply(op->op, value, right);
        }
    } catch (const vb::Error& failure) {
        valid = false;
        // Only a division by zero clears ExprError and gives 100000, the value of a square root of
        // a negative number; an overflow or any other failure gives 0.
        if (failure.number() == vb::ErrDivisionByZero) {
            ExprError = false;
            return 100000;
        }
        return 0;
    }
    return value;
}

double CalculatorEvaluator::EvalFunction(const QString& name, double argument, bool& valid)
{
    // An unknown name is a syntax error, not an undefined value.
    const auto f = functionNamed(name);
    if (!f) {
        ExprError = true;
        return 0;
    }
    bool defined = true;
    const double value = function(*f, argument, defined);
    if (!defined)
        valid = false;
    return value;
}

namespace {

// The steps of a parsed expression: the binary operators keep their Op
// number, the rest follow.
enum Code {
    // Codes start at 100 so they never meet an Op value, and functions at 200, so any code at or
    // above it is a function.
    CodeNumber = 100,
    CodeVariable,
    CodeNegate,
    CodeNot,
    // A literal vb::Val could not read: its step still keeps the stack height right, and
    // evaluation fails on reaching it.
    CodeLiteralTooLarge,
    CodeFunction = 200,   // + the Fn number
};

// Reads a text once into postfix steps, by the evaluator's grammar; the first
// syntax error ends the reading.
struct Parser {
    QStringView input;
    Token token;
    bool error = false;
    int depth = 0;
    std::vector<ParsedExpression::Step> program;
    std::vector<vb::Number> literals;   // the exact numbers, in the program's order
    // height is the stack depth the steps so far leave, and maxHeight its largest value: "1+2*3"
    // gives steps 1 2 3 * + at heights 1, 2, 3, 2, 1, so 3.
    int height = 0;
    int maxHeight = 0;

    void next() { token = readToken(input); }

    void expect(const QString& kind)
    {
        // On a mismatch the token stays and error is set, which stops every loop; the constructor
        // then drops the program.
        if (token.kind != kind)
            error = true;
        else
            next();
    }

    void add(int code, int growth, double number = 0)
    {
        // growth is +1 for a push, 0 for a step that replaces the top and -1 for a binary step,
        // which pops two values and pushes one.
        program.push_back({code, number});
        height += growth;
        maxHeight = std::max(maxHeight, height);
    }

    void level(int p)
    {
        NestingLevel guard(depth);
        if (depth > CalculatorEvaluator::MaxNesting) {
            error = true;
            return;
        }
        const QString kind = token.kind;
        if (kind == kNumToken) {
            try {
                const double value = vb::Val(token.text);
                add(CodeNumber, 1, value);
                // One exact literal per CodeNumber step, in the order the exact Evaluate walks
                // them.
                literals.push_back(exactLiteral(token.text, value));
            } catch (const vb::Error&) {
                // No literal is pushed here; Evaluate stops at this step before any later literal
                // could be read out of place.
                add(CodeLiteralTooLarge, 1);
            }
            next();
        } else if (kind == QLatin1String("-")) {
            next();
            level(11);
            // The negation follows its operand's steps, so -x ^ 2 gives x 2 ^ negate, the grouping
            // of ParseLevel.
            add(CodeNegate, 0);
        } else if (kind == QLatin1String("not") || kind == QLatin1String("non")) {
            next();
            level(6);
            add(CodeNot, 0);
        } else if (kind == QLatin1String("(")) {
            next();
            level(1);
            if (!error)
                expect(QStringLiteral(")"));
        } else if (kind == kIdToken && token.text == QLatin1String("x")) {
            add(CodeVariable, 1);
            next();
        } else if (kind == kIdToken) {
            const auto f = functionNamed(token.text);
            if (!f) {
                error = true;
                // An unknown name ends this level at once, without its operator loop.
                return;
            }
            next();
            expect(QStringLiteral("("));
            if (!error)
                level(1);
            if (!error)
                expect(QStringLiteral(")"));
            add(CodeFunction + static_cast<int>(*f), 0);
        } else {
            error = true;
        }
        while (!error) {
            const auto op = binaryOperator(token.kind);
            if (!op || op->level < p)
                break;
            next();
            level(op->level + 1);
            // Each binary step follows both operands' steps: 1 - 2 - 3 gives 1 2 - 3 -, that is (1
            // - 2) - 3.
            add(static_cast<int>(op->op), -1);
        }
    }
};

} // namespace

ParsedExpression::ParsedExpression(const QString& text)
{
    Parser parser;
    parser.input = text;
    parser.next();
    parser.level(1);
    // Well formed only when parsing met no error and nothing is left after it; otherwise the
    // program stays empty and both Evaluate methods return false.
    m_wellFormed = !parser.error && parser.token.kind.isEmpty();
    if (m_wellFormed) {
        m_program = std::move(parser.program);
        m_literals = std::move(parser.literals);
        m_stackNeeded = parser.maxHeight;
    }
}

bool ParsedExpression::Evaluate(double x, double& value) const
{
    value = 0;
    // A non-finite x is refused before any step runs, so no NaN or infinity enters through the
    // variable.
    if (!m_wellFormed || !std::isfinite(x))
        return false;
    // Up to 64 slots live on the call stack; a deeper program, known from m_stackNeeded, gets a
    // vector, so the steps never index past the stack.
    constexpr int kLocal = 64;
    double local[kLocal];
    std::vector<double> large;
    double* stack = local;
    if (m_stackNeeded > kLocal) {
        large.resize(m_stackNeeded);
        stack = large.data();
    }
    // top counts the values held; a well-formed program ends with one, read from stack[0].
    int top = 0;
    try {
        for (const Step& step : m_program) {
            switch (step.code) {
            case CodeNumber: stack[top++] = step.number; break;
            case CodeVariable: stack[top++] = x; break;
            case CodeNegate: stack[top - 1] = -stack[top - 1]; break;
            case CodeNot: stack[top - 1] = complement(stack[top - 1]); break;
            case CodeLiteralTooLarge: return false;
            default:
                if (step.code >= CodeFunction) {
                    bool defined = true;
                    stack[top - 1] = function(static_cast<Fn>(step.code - CodeFunction), stack[top - 1], defined);
                    // Unlike EvalExpression, an undefined function value or any vb::Error,
                    // division by zero included, gives false rather than a value.
                    if (!defined)
                        return false;
                } else {
                    --top;
                    // The right operand is the top value and the left the one under it: 8 2 /
                    // gives 8 / 2 = 4.
                    stack[top - 1] = apply(static_cast<Op>(step.code), stack[top - 1], stack[top]);
                }
            }
        }
    } catch (const vb::Error&) {
        return false;
    }
    value = stack[0];
    return true;
}

bool ParsedExpression::Evaluate(const vb::Number& x, vb::Number& value) const
{
    value = vb::Number();
    if (!m_wellFormed || !std::isfinite(x.toDouble()))
        return false;
    std::vector<vb::Number> stack;
    // The reserve spares the pushes from reallocating; the vector's size plays the part of top.
    stack.reserve(std::size_t(m_stackNeeded));
    std::size_t literal = 0;
    try {
        for (const Step& step : m_program) {
            switch (step.code) {
            case CodeNumber: stack.push_back(m_literals[literal++]); break;
            case CodeVariable: stack.push_back(x); break;
            case CodeNegate: stack.back() = -stack.back(); break;
            // not goes through the double complement and back to a whole number.
            case CodeNot: stack.back() = vb::Number::whole(qint64(complement(stack.back().toDouble()))); break;
            case CodeLiteralTooLarge: return false;
            default:
                if (step.code >= CodeFunction) {
                    bool defined = true;
                    stack.back() = function(static_cast<Fn>(step.code - CodeFunction), stack.back(), defined);
                    if (!defined)
                        return false;
                } else {
                    // The right value is copied before pop_back removes it.
                    const vb::Number right = stack.back();
                    stack.pop_back();
                    stack.back() = apply(static_cast<Op>(step.code), stack.back(), right);
                }
            }
        }
    } catch (const vb::Error&) {
        return false;
    }
    value = stack.front();
    return true;
}

