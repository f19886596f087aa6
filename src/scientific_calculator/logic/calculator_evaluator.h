// The scientific calculator's expression evaluator, without user interface:
// the data table computes f(x) with it and the curve plotter draws a typed
// y=f(x). It shows nothing and raises nothing: a caller sees whether the text
// is an expression, its value, and whether that value is defined.
//
// Two readings of one grammar. CalculatorEvaluator::EvalExpression reads a
// text without variables, anew at every call, with its recovery from
// failures: the reading that says what each text is worth. ParsedExpression
// reads a text with the variable x once and then gives its value at any x,
// without text replacement (so exp(x) and fix(x) keep their x), held to the
// values EvalExpression gives; the data table and the plotter call it alone.
#pragma once

#include "core/exact_number.h"

#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

// Reads and computes one expression text. Each instance keeps its own reading
// state, so evaluators never disturb each other; "rnd" draws from the
// program's one generator (core/random_number.h).
//
// Tokens: numbers are digits and points read with a point (1.2.3 is 1.2, a
// lone point 0; no exponent, no sign); names start with a letter a-z or "_";
// "<=", "<>", ">=" are one token and blanks separate tokens ("< =" is two).
// Eleven levels of binary operators, loosest first: imp, eqv, ouex/xor, ou/or,
// et/and, the comparisons, + -, mod, \, * /, ^, each group read from the left
// (2^3^2 = 64). A leading "-" takes what follows up to "^" (- 2 ^ 2 = -4);
// not/non takes what follows up to a comparison (not 1 = 2 is not (1 = 2)).
// Truth values are -1 and 0; \, mod and the logical words first round their
// operands half to even to 32 bits. Angles are in radians; "log" is the
// natural logarithm, "e" the exponential.
class CalculatorEvaluator {
public:
    // Evaluates expression into result; returns false when the text is not a
    // well-formed expression. valid is the caller's, set to true before the
    // call: it is cleared, never set, when the value has no definition. So a
    // caller sees three outcomes: false; true with valid still true; true
    // with valid cleared (result is then one of the fixed values below, or a
    // value computed from one).
    //  - ln or log of a number <= 0 gives -100000, sqr of a negative number
    //    100000; both clear valid and the evaluation goes on.
    //  - A failed operation stops the level being read: it clears valid and
    //    that level gives 100000 for a division by zero (which also forgives
    //    an earlier syntax error, so "1 /" is true) and 0 for any other
    //    failure. Its caller goes on from the current token, so
    //    (1 / 0) + 2 is true (100002) while 1 / 0 + 2 is false (the "+" is
    //    left unread).
    bool EvalExpression(const QString& expression, double& result, bool& valid);

    // Deeper nesting of parentheses, signs and "not" than this is a syntax
    // error rather than a worn-out stack.
    static constexpr int MaxNesting = 256;

    // The reading state, reset by every evaluation.
    QStringView ExprInput;   // the part of the text not read yet
    QString ExprTokenKind;   // "num", "id", a keyword, an operator, a character; "" at the end
    QString ExprTokenText;
    bool ExprError = false;  // a syntax error was met

    // Takes the next token off ExprInput into ExprTokenKind and ExprTokenText.
    void NextToken();
    // Sets ExprError when the current token is not of the expected kind; in
    // every case goes on to the next token (a wrong token is skipped).
    void MatchToken(const QString& expected);
    // Reads and computes, from the current token on, the longest expression
    // whose operators all have the given level (1 to 12) or a tighter one.
    double ParseLevel(int level, bool& valid);
    // The named function (any case) at argument; an unknown name sets ExprError
    // and gives 0.
    double EvalFunction(const QString& name, double argument, bool& valid);

private:
    QString m_text;   // what ExprInput looks into
    int m_depth = 0;
};

// An expression with the variable x, read once: x is the name made of the one
// lower-case letter x standing alone ("X" is no variable, "exp" and "xor"
// keep their x). Its syntax is judged once, by the evaluator's grammar
// without the evaluator's recovery from failures: a text is well formed only
// when every token is read. Then Evaluate gives the value at any x; any failed
// operation (division by zero included) or undefined value (ln of a number
// <= 0, sqr of a negative number) makes that value undefined. Defined values
// are those EvalExpression gives for the text with x written in parentheses.
class ParsedExpression {
public:
    ParsedExpression() = default;
    explicit ParsedExpression(const QString& text);

    bool IsWellFormed() const { return m_wellFormed; }
    // The value at x: true and value when it is defined; false (value 0) when
    // it is not, or when the text is not well formed.
    bool Evaluate(double x, double& value) const;
    // The same for a value that is read: numbers typed with decimals (x and
    // the text's own) stay exact through + - * / and whole powers, so
    // 10 - x at 9,9 is 0,1; a function of no exact value (sin, sqr, exp...)
    // gives its double. Defined where the exact value is: 1 / (3 * x - 0.3)
    // has none at 0,1.
    bool Evaluate(const vb::Number& x, vb::Number& value) const;

    // One step of the parsed program, evaluated on a stack.
    struct Step {
        int code;
        double number = 0;
    };

private:
    bool m_wellFormed = false;
    std::vector<Step> m_program;
    // The exact value of each number of the text, by its step's place.
    std::vector<vb::Number> m_literals;
    int m_stackNeeded = 0;
};

