// The scientific calculator's evaluator on any text: it ends with one of its
// three outcomes and a finite value, never a crash, a hang or an infinity; and
// a text it reads as a valid value, the parsed form reads alike.
#include "fuzz_support.h"
#include "scientific_calculator/logic/calculator_evaluator.h"

#include <cmath>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    calvorin::fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096)
        return 0;
    const QString text = calvorin::fuzz::text(data, size);
    CalculatorEvaluator evaluator;
    double value = 0;
    bool valid = true;
    const bool ok = evaluator.EvalExpression(text, value, valid);
    if (!std::isfinite(value))
        __builtin_trap();

    const ParsedExpression parsed(text);
    for (const double x : {0.0, 1.0, -2.5}) {
        double y = 0;
        if (parsed.Evaluate(x, y) && !std::isfinite(y))
            __builtin_trap();
    }
    // rnd draws anew at every call, so only texts without it compare.
    if (ok && valid && !text.contains(QLatin1String("rnd"), Qt::CaseInsensitive)) {
        double y = 0;
        if (!parsed.IsWellFormed() || !parsed.Evaluate(0, y) || y != value)
            __builtin_trap();
    }
    return 0;
}
