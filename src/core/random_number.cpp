#include "core/random_number.h"

#include <QtGlobal>

#include <cfloat>
#include <cstring>

namespace {

// A 24-bit linear congruential generator; a negative argument restarts it
// from the bits of its single-precision value.
struct RandomGenerator {
    quint32 seed = 0x50000;
    double last = 0;
    double draw(double x)
    {
        if (x == 0 && last != 0)
            return last;
        if (x < 0) {
            // Beyond the single-precision range the seed comes from its end.
            const float f = static_cast<float>(x < -FLT_MAX ? -FLT_MAX : x);
            quint32 bits = 0;
            std::memcpy(&bits, &f, sizeof bits);
            seed = (bits + (bits >> 24)) & 0xFFFFFF;
        }
        seed = (seed * 1140671485u + 12820163u) & 0xFFFFFF;
        last = seed / 16777216.0;
        return last;
    }
};

RandomGenerator& generator()
{
    static RandomGenerator g;
    return g;
}

} // namespace

double Rnd(double x)
{
    return generator().draw(x);
}
