// The expression evaluator of the operation calculator's pane: it reads an
// arithmetic and logical expression (French or English keywords), computes it
// by recursive descent over twelve precedence levels and reports every
// operation as a numbered step line ("1.  2^3 = 8"), so that the pupil can
// follow the order of operations. No widget: the window hears of steps,
// pauses and faults through the callbacks.
#pragma once

#include "core/exact_number.h"

#include <QString>
#include <functional>

class ExpressionEvaluator {
public:
    // A fault in the expression: the message for `lblMsg`, and the selection
    // that `TextSetFocus` makes in the expression box (start counted from 1,
    // the text searched from there, the selection length).
    struct Fault {
        QString message;
        int start = 0;
        QString token;
        int length = 0;
    };

    // Thrown out of e_eval when onPause says the window has gone: the caller
    // stops at once and touches nothing of the window.
    struct Stopped {};

    // One step line, without its line end: "3.  (Vrai Et Faux) = Faux".
    std::function<void(const QString& line)> onStep;
    // Called after each step line; false stops the evaluation (Stopped).
    std::function<bool()> onPause;
    // Called for each fault reported; a later call replaces the earlier one
    // (only the domain check of ln and log reports after a first fault).
    std::function<void(const Fault& fault)> onFault;

    // Evaluates the whole expression into value (the partial value after a
    // fault); true when no fault was reported. The caller sets ExprPosition
    // to 0 and ExprStepCount to 1 first. Arithmetic failures (division by
    // zero, overflow, a power or a square root without a real result, an
    // operand of \, Mod or a logical operator beyond 32 bits) are raised as
    // vb::Error to the caller, unless a fault was already reported: the
    // value of a faulty part is meaningless and the fault message says why.
    // Numbers typed with decimals give exact results through + - * / and
    // whole powers (10-9.9 is 0,1); a function's value is the double it
    // always was. Exact values compare exactly, and a comparison's step shows
    // its operands with the digits that tell them apart; a double compares
    // with its fifteen digits, as its step shows them.
    bool e_eval(const QString& expression, vb::Number& value);
    // The same, the value as the nearest double.
    bool e_eval(const QString& expression, double& value);

    // The evaluator's state, read by the pane after an evaluation.
    QString ExprInput;      // what is left to read
    QString ExprTokenKind;  // "num", "id", a keyword, an operator, a character; "" at the end
    QString ExprTokenText;
    int ExprPosition = 0;   // counts tokens started and blanks skipped (not characters)
    bool ExprError = false;
    int ExprStepCount = 1;

    // Deeper nesting than this (parentheses, signs, Non, function calls) is
    // refused with the syntax message instead of exhausting the stack.
    static constexpr int MaxNesting = 256;

    // Parses and computes, from the current token on, the longest expression
    // whose operators are allowed at that level (1 to 12).
    vb::Number e_prs(int level);
    // Reads the next token into ExprTokenKind and ExprTokenText.
    void e_nxt();
    // Reports a fault when the current token is not the expected one, then
    // reads the next token.
    void e_match(const QString& expected);
    // The value of the named function at x (name compared in lower case).
    double e_function(const QString& name, double x);

private:
    void report(const QString& message, int start, const QString& token, int length);
    // The expression's last character that is not a blank, "" when there is none.
    QString lastCharacter() const;
    void step(const QString& text, const QString& result);
    // The named function of a number: exact for abs, sgn, fix and int of an
    // exact value, else e_function of its double.
    vb::Number function(const QString& name, const vb::Number& x);
    vb::Number apply(const QString& op, const vb::Number& a, const vb::Number& b);
    static vb::Number compute(const QString& op, const vb::Number& a, const vb::Number& b);
    QString m_expression;   // the whole text, as the expression box holds it
    int m_depth = 0;
};

// Whether the text holds one of the words that make a result a truth value:
// < > >= <= <> = not non and et or ou xor ouex imp eqv, compared as they
// stand (case-sensitive), anywhere, also inside a longer word ("Ln(5)" holds
// no word, "Sinon" holds "non").
bool ContainsLogicalOperator(const QString& text);

