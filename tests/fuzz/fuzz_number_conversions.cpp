// Number texts both ways: whatever TextToDouble accepts is written by
// NumberText as a text that reads back; Val and the integer conversions end
// with a value or an overflow.
#include "fuzz_support.h"
#include "core/vb.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    calvorin::fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 2048)
        return 0;
    const QString text = calvorin::fuzz::text(data, size);
    double x = 0;
    if (vb::TextToDouble(text, x)) {
        const QString written = vb::NumberText(x);
        double back = 0;
        if (!vb::TextToDouble(written, back))
            std::abort(); // a number the program writes must read back
        if (std::fabs(back - x) > std::fabs(x) * 1e-14)
            std::abort();
    }
    qint16 small = 0;
    vb::TextToInt16(text, small);
    qint32 whole = 0;
    vb::TextToInt32(text, whole);
    try {
        const double v = vb::Val(text);
        if (!std::isfinite(v))
            std::abort();
    } catch (const vb::Error& e) {
        if (e.number() != vb::ErrOverflow)
            std::abort();
    }
    if (size >= 8) {
        double raw = 0;
        std::memcpy(&raw, data, sizeof raw);
        if (std::isfinite(raw)) {
            double back = 0;
            if (!vb::TextToDouble(vb::NumberText(raw), back))
                std::abort();
        }
    }
    return 0;
}
