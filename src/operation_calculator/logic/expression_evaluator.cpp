#include "operation_calculator/logic/expression_evaluator.h"

#include "core/vb.h"
#include "core/shared_procedures.h"
#include "core/random_number.h"

#include <QHash>
#include <QVariant>

#include <cmath>
#include <cstdlib>
#include <tuple>

namespace {

const QString kNum = QStringLiteral("num");
const QString kId = QStringLiteral("id");

// The words that are operators, whatever case they are typed in.
bool isKeyword(const QString& lower)
{
    static const QStringList words = {
        QStringLiteral("and"), QStringLiteral("et"),  QStringLiteral("eqv"), QStringLiteral("imp"),
        QStringLiteral("mod"), QStringLiteral("not"), QStringLiteral("non"), QStringLiteral("or"),
        QStringLiteral("ou"),  QStringLiteral("xor"), QStringLiteral("ouex"),
    };
    return words.contains(lower);
}

bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// One two-operand operator: its level, the text between the operands in a
// step line, and whether the step is a truth-valued one in parentheses.
struct Operator {
    int level;
    QString stepText;
    bool logical;      // operands shown as truth words
    bool truthResult;  // step wrapped in parentheses, result shown as truth word
};

const Operator* findOperator(const QString& kind)
{
    static const QHash<QString, Operator> table = {
        {QStringLiteral("^"), {11, QStringLiteral("^"), false, false}},
        {QStringLiteral("*"), {10, QStringLiteral("*"), false, false}},
        {QStringLiteral("/"), {10, QStringLiteral(" / "), false, false}},
        {QStringLiteral("\\"), {9, QStringLiteral(" \\ "), false, false}},
        {QStringLiteral("mod"), {8, QStringLiteral(" Mod "), false, false}},
        {QStringLiteral("+"), {7, QStringLiteral(" + "), false, false}},
        {QStringLiteral("-"), {7, QStringLiteral(" - "), false, false}},
        {QStringLiteral("="), {6, QStringLiteral(" = "), false, true}},
        {QStringLiteral("<"), {6, QStringLiteral(" < "), false, true}},
        {QStringLiteral(">"), {6, QStringLiteral(" > "), false, true}},
        {QStringLiteral("<>"), {6, QStringLiteral(" <> "), false, true}},
        {QStringLiteral("<="), {6, QStringLiteral(" <= "), false, true}},
        {QStringLiteral(">="), {6, QStringLiteral(" >= "), false, true}},
        {QStringLiteral("et"), {5, QStringLiteral(" Et "), true, true}},
        {QStringLiteral("and"), {5, QStringLiteral(" Et "), true, true}},
        {QStringLiteral("ou"), {4, QStringLiteral(" Ou "), true, true}},
        {QStringLiteral("or"), {4, QStringLiteral(" Ou "), true, true}},
        {QStringLiteral("ouex"), {3, QStringLiteral(" Ou(exclusif) "), true, true}},
        {QStringLiteral("xor"), {3, QStringLiteral(" Ou(exclusif) "), true, true}},
        {QStringLiteral("eqv"), {2, QStringLiteral(" Equivalent "), true, true}},
        {QStringLiteral("imp"), {1, QStringLiteral(" Implique "), true, true}},
    };
    const auto it = table.constFind(kind);
    return it == table.constEnd() ? nullptr : &it.value();
}

QString truthWord(const vb::Number& x)
{
    return BooleanText(QVariant(x.toDouble())).toString();
}

// A number token's value: digits with at most one point, what follows a
// second point left out (1.2.3 is 1.2, a lone point 0), exact.
vb::Number numberOfToken(const QString& token)
{
    const double d = vb::Val(token);   // a number no double holds overflows, as always
    const qsizetype first = token.indexOf(QLatin1Char('.'));
    const qsizetype second = first < 0 ? -1 : token.indexOf(QLatin1Char('.'), first + 1);
    vb::Number x;
    if (vb::Number::fromText(second < 0 ? QStringView(token) : QStringView(token).left(second), QLatin1Char('.'), x))
        return x;
    return d == 0 ? vb::Number() : vb::Number::fromDouble(d);
}

// A result the program cannot show: an infinity is an overflow, a NaN an
// impossible argument (the square root or the power of a negative number).
double checkedValue(double x)
{
    if (std::isnan(x))
        throw vb::Error(vb::ErrInvalidCall);
    if (std::isinf(x))
        throw vb::Error(vb::ErrOverflow);
    return x;
}

const vb::Number& checkedValue(const vb::Number& x)
{
    checkedValue(x.toDouble());
    return x;
}

// A comparison of two values as its step line reads: which is the larger,
// and the texts the line shows of them.
struct Comparison {
    int order;   // -1, 0 or 1 as the left value is below, equal to or above the right one
    QString left;
    QString right;
};

// Two exact values compare exactly (0.1+0.2 = 0.3 holds, and so does
// 100000000000000.01 > 100000000000000), and the line shows them apart
// where their own fifteen digits would show them alike or the wrong way
// round: "(0,1234567890123456 = 0,123456789012345) = Faux". A value of no
// exact form (a function's) holds fifteen digits and no more: the two
// compare as their texts show them, sqr(2)^2 = 2 holds and 1/3 =
// 1/sqr(9) too, so that the line and its truth word always agree.
Comparison compared(const vb::Number& a, const vb::Number& b)
{
    Comparison c{0, vb::NumberText(a), vb::NumberText(b)};
    // The values the texts show, read back exactly.
    vb::Number shownA = a, shownB = b;
    const bool read = vb::Number::fromText(c.left, shownA) && vb::Number::fromText(c.right, shownB);
    const int shownOrder = shownA == shownB ? 0 : (shownA < shownB ? -1 : 1);
    if (!a.isExact() || !b.isExact()) {
        c.order = read ? shownOrder : (a == b ? 0 : (a < b ? -1 : 1));
        return c;
    }
    c.order = a == b ? 0 : (a < b ? -1 : 1);
    if (!read || shownOrder != c.order)
        std::tie(c.left, c.right) = vb::TextsApart(a, b);
    return c;
}

// Counts one level of nesting for the time of a call of e_prs.
struct DepthGuard {
    int& depth;
    explicit DepthGuard(int& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
};

} // namespace

bool ExpressionEvaluator::e_eval(const QString& expression, double& value)
{
    vb::Number x;
    const bool ok = e_eval(expression, x);
    value = x.toDouble();
    return ok;
}

bool ExpressionEvaluator::e_eval(const QString& expression, vb::Number& value)
{
    ExprError = false;
    m_expression = expression;
    m_depth = 0;
    ExprInput = expression;
    e_nxt();
    value = e_prs(1);
    if (!ExprTokenKind.isEmpty() && !ExprError)
        report(QStringLiteral("Erreur de syntaxe à gauche ou à droite de '") + ExprTokenText
                   + QStringLiteral("'. Vérifiez la validité de ce caractère."),
               ExprPosition, ExprTokenText, 1);
    return !ExprError;
}

void ExpressionEvaluator::e_nxt()
{
    ExprTokenKind.clear();
    ExprTokenText.clear();
    QChar c;
    bool atEnd = false;
    // Blanks, tabs and line ends are skipped, each counted in the position.
    for (;;) {
        ++ExprPosition;
        if (ExprInput.isEmpty()) {
            atEnd = true;
            break;
        }
        c = ExprInput.at(0);
        ExprInput.remove(0, 1);
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            break;
    }
    if (atEnd)
        return;   // kind and text "": the end of the input

    const QChar l = c.toLower();
    if (isAsciiDigit(l) || l == QLatin1Char('.')) {
        // A number is any run of digits and points; 1.2.3 is one token.
        ExprTokenKind = kNum;
        ExprTokenText = c;
        qsizetype i = 0;
        while (i < ExprInput.size() && (isAsciiDigit(ExprInput.at(i)) || ExprInput.at(i) == QLatin1Char('.')))
            ++i;
        ExprTokenText += ExprInput.left(i);
        ExprInput.remove(0, i);
    } else if (isAsciiLetter(l) || l == QLatin1Char('_')) {
        // A name keeps its first letter as typed and lower-cases the rest:
        // SQR is read Sqr. Accented letters end a name.
        ExprTokenKind = kId;
        ExprTokenText = c;
        qsizetype i = 0;
        while (i < ExprInput.size()) {
            const QChar n = ExprInput.at(i);
            if (!isAsciiLetter(n) && !isAsciiDigit(n) && n != QLatin1Char('_'))
                break;
            ExprTokenText += n.toLower();
            ++i;
        }
        ExprInput.remove(0, i);
        if (!ExprInput.isEmpty())
            ExprInput[0] = ExprInput.at(0).toLower();
        const QString lower = ExprTokenText.toLower();
        if (isKeyword(lower))
            ExprTokenKind = lower;
    } else if (c == QLatin1Char('<') || c == QLatin1Char('>')) {
        ExprTokenKind = c;
        if (!ExprInput.isEmpty() && (ExprInput.at(0) == QLatin1Char('=') || ExprInput.at(0) == QLatin1Char('>'))) {
            ExprTokenKind += ExprInput.at(0);
            ExprInput.remove(0, 1);
        }
    } else {
        ExprTokenKind = c;
    }
    if (ExprTokenText.isEmpty())
        ExprTokenText = ExprTokenKind;
}

void ExpressionEvaluator::e_match(const QString& expected)
{
    if (ExprTokenKind != expected && !ExprError) {
        // At the end of the input the message names the expression's last
        // character, where the token is missing: "(2+3" names '3'.
        const QString& current = ExprTokenKind;
        const QString token = current.isEmpty() ? lastCharacter() : current;
        report(QStringLiteral("Expression attendue '") + expected + QStringLiteral("', expression actuelle '")
                   + token + QStringLiteral("'"),
               ExprPosition, token, 1);
    }
    e_nxt();
}

vb::Number ExpressionEvaluator::e_prs(int level)
{
    DepthGuard guard(m_depth);
    vb::Number a;
    const QString kind = ExprTokenKind;
    // The message names the token that cannot start an operand, or at the
    // end of the input the expression's last character ("1/" names '/'; an
    // expression of blanks names nothing); the position counts a name or a
    // number as one, so the character there may be another one.
    auto unexpected = [&] {
        if (!ExprError)
            report(QStringLiteral("Erreur de syntaxe à gauche ou à droite de '")
                       + (ExprTokenKind.isEmpty() ? lastCharacter() : ExprTokenText) + QStringLiteral("'"),
                   ExprPosition, ExprTokenText, 1);
    };
    if (m_depth > MaxNesting) {
        unexpected();
        return a;
    }

    if (kind == kNum) {
        a = numberOfToken(ExprTokenText);   // with the point; 1.2.3 is 1.2, a lone point 0
        e_nxt();
    } else if (kind == QLatin1String("-")) {
        e_nxt();
        a = -e_prs(11);
    } else if (kind == QLatin1String("not") || kind == QLatin1String("non")) {
        e_nxt();
        const vb::Number b = e_prs(6);
        a = apply(QStringLiteral("not"), b, vb::Number());
        step(QStringLiteral("Non ") + truthWord(b), truthWord(a));
    } else if (kind == QLatin1String("(")) {
        e_nxt();
        a = e_prs(1);
        e_match(QStringLiteral(")"));
    } else if (kind == kId) {
        const QString name = ExprTokenText;
        e_nxt();
        e_match(QStringLiteral("("));
        const vb::Number b = e_prs(1);
        e_match(QStringLiteral(")"));
        if (!ExprError) {
            a = function(name, b);
        } else {
            // The argument comes from a faulty part: only the logarithm's
            // domain check may still speak, no arithmetic failure follows.
            try {
                a = function(name, b);
            } catch (const vb::Error&) {
                a = vb::Number();
            }
        }
        step(name + QLatin1Char('(') + vb::NumberText(b) + QLatin1Char(')'), vb::NumberText(a));
    } else {
        unexpected();
    }

    while (!ExprError) {
        const Operator* op = findOperator(ExprTokenKind);
        if (!op || level > op->level)
            break;
        const QString opKind = ExprTokenKind;
        e_nxt();
        const vb::Number b = e_prs(op->level + 1);
        const vb::Number left = a;
        a = apply(opKind, left, b);
        if (op->truthResult) {
            QString l, r;
            if (op->logical) {
                l = truthWord(left);
                r = truthWord(b);
            } else {
                const Comparison c = compared(left, b);
                l = c.left;
                r = c.right;
            }
            step(QLatin1Char('(') + l + op->stepText + r + QLatin1Char(')'), truthWord(a));
        } else {
            step(vb::NumberText(left) + op->stepText + vb::NumberText(b), vb::NumberText(a));
        }
    }
    return a;
}

vb::Number ExpressionEvaluator::apply(const QString& op, const vb::Number& a, const vb::Number& b)
{
    // Once a fault was reported the operands may come from the faulty part
    // (often 0): the fault message stands, no arithmetic failure follows it.
    if (ExprError) {
        try {
            return compute(op, a, b);
        } catch (const vb::Error&) {
            return a;
        }
    }
    return compute(op, a, b);
}

vb::Number ExpressionEvaluator::compute(const QString& op, const vb::Number& a, const vb::Number& b)
{
    using vb::Number;
    const QChar c = op.at(0);
    if (op.size() == 1) {
        switch (c.unicode()) {
        case u'+': return checkedValue(a + b);
        case u'-': return checkedValue(a - b);
        case u'*': return checkedValue(a * b);
        case u'/':
            if (b.isZero())
                throw vb::Error(vb::ErrDivisionByZero);
            return checkedValue(a / b);
        case u'^':
            if (a.isZero() && b.sign() < 0)
                throw vb::Error(vb::ErrDivisionByZero);
            return checkedValue(Number::power(a, b));
        case u'\\': return Number::whole(vb::IntDiv(a.toDouble(), b.toDouble()));
        case u'=': return vb::TruthNumber(compared(a, b).order == 0);
        case u'<': return vb::TruthNumber(compared(a, b).order < 0);
        case u'>': return vb::TruthNumber(compared(a, b).order > 0);
        default: break;
        }
    }
    if (op == QLatin1String("<>")) return vb::TruthNumber(compared(a, b).order != 0);
    if (op == QLatin1String("<=")) return vb::TruthNumber(compared(a, b).order <= 0);
    if (op == QLatin1String(">=")) return vb::TruthNumber(compared(a, b).order >= 0);
    if (op == QLatin1String("mod")) return Number::whole(vb::Mod(a.toDouble(), b.toDouble()));
    // The logical operators work bit by bit on whole numbers: true is -1.
    if (op == QLatin1String("not")) return Number::whole(~vb::CLng(a.toDouble()));
    const qint32 x = vb::CLng(a.toDouble());
    const qint32 y = vb::CLng(b.toDouble());
    if (op == QLatin1String("et") || op == QLatin1String("and")) return Number::whole(x & y);
    if (op == QLatin1String("ou") || op == QLatin1String("or")) return Number::whole(x | y);
    if (op == QLatin1String("ouex") || op == QLatin1String("xor")) return Number::whole(x ^ y);
    if (op == QLatin1String("eqv")) return Number::whole(~(x ^ y));
    if (op == QLatin1String("imp")) return Number::whole((~x) | y);
    return a;
}

vb::Number ExpressionEvaluator::function(const QString& name, const vb::Number& x)
{
    if (x.isExact()) {
        const QString f = name.toLower();
        if (f == QLatin1String("abs"))
            return x.sign() < 0 ? -x : x;
        if (f == QLatin1String("sgn") || f == QLatin1String("signe"))
            return vb::Number::whole(x.sign());
        if (f == QLatin1String("fix"))
            return x.truncated();
        if (f == QLatin1String("int") || f == QLatin1String("fracent"))
            return x.floor();
    }
    return vb::Number::fromDouble(e_function(name, x.toDouble()));
}

double ExpressionEvaluator::e_function(const QString& name, double x)
{
    const QString f = name.toLower();
    if (f == QLatin1String("ln") || f == QLatin1String("log")) {
        // Reported even after an earlier fault: ln(0 names the logarithm.
        if (x <= 0) {
            report(QStringLiteral("L'argument de la fonction '") + name
                       + QStringLiteral("' ne doit pas être négatif ou nul."),
                   1, name, name.size());
            return 0;
        }
        return f == QLatin1String("ln") ? std::log(x) : std::log10(x);   // log(1000) is 3 exactly
    }
    if (f == QLatin1String("abs")) return std::fabs(x);
    if (f == QLatin1String("atn")) return std::atan(x);
    if (f == QLatin1String("cos")) return checkedValue(std::cos(x));
    if (f == QLatin1String("exp")) return checkedValue(std::exp(x));
    if (f == QLatin1String("fix")) return std::trunc(x);
    if (f == QLatin1String("int") || f == QLatin1String("fracent")) return std::floor(x);
    if (f == QLatin1String("rnd")) return Rnd(x);
    if (f == QLatin1String("sgn") || f == QLatin1String("signe")) return x > 0 ? 1 : (x < 0 ? -1 : 0);
    if (f == QLatin1String("sin")) return checkedValue(std::sin(x));
    if (f == QLatin1String("sqr") || f == QLatin1String("racinecarree")) {
        if (x < 0)
            throw vb::Error(vb::ErrInvalidCall);
        return std::sqrt(x);
    }
    if (f == QLatin1String("tan")) return checkedValue(std::tan(x));
    if (!ExprError)
        report(QStringLiteral("La fonction '") + name + QStringLiteral("' est indéfinie."), 1, name, name.size());
    return 0;
}

QString ExpressionEvaluator::lastCharacter() const
{
    // The blanks, tabs and line ends the tokenizer skips are not shown as a
    // character: "(2+3 " names '3' too.
    qsizetype i = m_expression.size();
    while (i > 0) {
        const QChar c = m_expression.at(i - 1);
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            return QString(c);
        --i;
    }
    return QString();
}

void ExpressionEvaluator::report(const QString& message, int start, const QString& token, int length)
{
    ExprError = true;
    if (onFault)
        onFault(Fault{message, start, token, length});
}

void ExpressionEvaluator::step(const QString& text, const QString& result)
{
    // Once a fault was reported no line is written, no number used, no pause made.
    if (ExprError)
        return;
    if (onStep)
        onStep(QString::number(ExprStepCount) + QStringLiteral(".  ") + text + QStringLiteral(" = ") + result);
    ++ExprStepCount;
    if (onPause && !onPause())
        throw Stopped{};
}

bool ContainsLogicalOperator(const QString& text)
{
    static const QStringList words = {
        QStringLiteral("<"),   QStringLiteral(">"),  QStringLiteral(">="), QStringLiteral("<="),
        QStringLiteral("<>"),  QStringLiteral("="),  QStringLiteral("not"), QStringLiteral("non"),
        QStringLiteral("and"), QStringLiteral("et"), QStringLiteral("or"),  QStringLiteral("ou"),
        QStringLiteral("xor"), QStringLiteral("ouex"), QStringLiteral("imp"), QStringLiteral("eqv"),
    };
    for (const QString& w : words)
        if (text.contains(w, Qt::CaseSensitive))
            return true;
    return false;
}
