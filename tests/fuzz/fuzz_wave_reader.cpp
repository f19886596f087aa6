// The WAV reader of the program's sounds on any bytes: what it reads is a
// sound the audio output can take (a known sample size, whole frames, a
// length that fits the wait for its end), and the same sound written as a
// plain WAV file reads back unchanged.
#include "fuzz_sanitizer_options.h"
#include "platform/wave_file.h"

#include <QByteArray>
#include <QtEndian>
#include <cstdlib>

namespace {

void put16(QByteArray& out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void put32(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// The plainest WAV file of a sound: RIFF, a 16-byte "fmt " chunk, "data".
QByteArray plainWave(const platform::WaveSound& sound)
{
    QByteArray out("RIFF");
    put32(out, quint32(4 + 8 + 16 + 8 + sound.samples.size()));
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);
    put16(out, quint16(sound.channels));
    put32(out, quint32(sound.sampleRate));
    put32(out, quint32(qint64(sound.sampleRate) * sound.bytesPerFrame()));
    put16(out, quint16(sound.bytesPerFrame()));
    put16(out, quint16(sound.bitsPerSample));
    out += "data";
    put32(out, quint32(sound.samples.size()));
    out += sound.samples;
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<platform::WaveSound> sound = platform::ReadWave(bytes);
    if (!sound)
        return 0;
    if (sound->channels < 1 || sound->sampleRate < 1)
        std::abort();
    if (sound->bitsPerSample != 8 && sound->bitsPerSample != 16 && sound->bitsPerSample != 32)
        std::abort();
    if (sound->samples.size() % sound->bytesPerFrame() != 0 || sound->samples.size() > bytes.size())
        std::abort();
    if (sound->lengthMs() < 0 || sound->lengthMs() > qint64(sound->samples.size()) * 1000)
        std::abort();
    const std::optional<platform::WaveSound> again = platform::ReadWave(plainWave(*sound));
    if (!again || again->channels != sound->channels || again->sampleRate != sound->sampleRate
        || again->bitsPerSample != sound->bitsPerSample || again->samples != sound->samples)
        std::abort(); // a sound read must write and read back the same
    return 0;
}
