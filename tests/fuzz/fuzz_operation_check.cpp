// The operation check on any operands, answer, operation and decimals.
#include "fuzz_support.h"
#include "operation_calculator/logic/operation_check.h"
#include "core/vb.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    calvorin::fuzz::setUp();
    return 0;
}

// Input: operation byte, decimals byte, then the three texts separated by NUL.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > 4096)
        return 0;
    const int operation = 1 + data[0] % 8;
    const int decimals = data[1] % 20;
    const QList<QByteArray> parts = calvorin::fuzz::bytes(data + 2, size - 2).split('\0');
    const auto part = [&](int i) { return i < parts.size() ? QString::fromUtf8(parts[i]) : QString(); };
    try {
        const OperationCheck check = CheckOperation(operation, part(0), part(1), part(2), decimals);
        (void)check;
    } catch (const vb::Error&) {
    }
    return 0;
}
