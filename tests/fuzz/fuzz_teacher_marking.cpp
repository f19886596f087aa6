// The teacher's test's reading of numbers and its marking on any text: the
// rules of ../exercises_tests/teacher_marking_checks.h, which the ordinary
// suite checks too (tst_teacher_marking_checks), over what the fuzzer makes.
// The input's first byte shapes the marking and the number put before the
// words, the rest is the text.
#include "fuzz_sanitizer_options.h"
#include "../exercises_tests/teacher_marking_checks.h"

#include <QString>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void failMarking(const calvorin::test::BrokenMarkingRule& broken)
{
    std::fprintf(stderr, "%s\n%s\n", broken.rule, broken.text.toUtf8().constData());
    std::abort();
}

// The longest text read at every input: a sheet's answer or solution is far
// shorter, and a fuzzer learns from many small inputs.
constexpr size_t kMostBytes = 4096;

// FNV-1a over the input's bytes: 0 in 1024 of its values stretch the text.
bool stretchedInput(const uint8_t* data, size_t size)
{
    quint32 hash = 2166136261u;
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 16777619u;
    return hash % 1024 == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > kMostBytes)
        return 0;
    const quint8 shape = data[0];
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    if (const calvorin::test::BrokenMarkingRule broken = calvorin::test::CheckTeacherMarking(shape, text))
        failMarking(broken);
    // One input in 1024, by a hash of all its bytes (so that the fuzzer's
    // variations of one such input are not all stretched too): its text
    // repeated to a long one.
    if (stretchedInput(data, size)) {
        if (const calvorin::test::BrokenMarkingRule broken = calvorin::test::CheckStretchedReading(text))
            failMarking(broken);
    }
    return 0;
}
