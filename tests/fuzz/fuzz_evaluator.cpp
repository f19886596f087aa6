// The expression evaluator on any text: it ends with a value, a fault or an
// arithmetic failure, never a crash or a hang.
#include "fuzz_support.h"
#include "operation_calculator/logic/expression_evaluator.h"
#include "core/vb.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    calvorin::fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096)
        return 0;
    ExpressionEvaluator evaluator;
    int steps = 0;
    evaluator.onStep = [&](const QString&) { ++steps; };
    evaluator.onPause = [] { return true; };
    evaluator.onFault = [](const ExpressionEvaluator::Fault&) {};
    evaluator.ExprPosition = 0;
    evaluator.ExprStepCount = 1;
    double value = 0;
    try {
        const bool ok = evaluator.e_eval(calvorin::fuzz::text(data, size), value);
        if (ok)
            vb::NumberText(value);
    } catch (const vb::Error&) {
    }
    return 0;
}
