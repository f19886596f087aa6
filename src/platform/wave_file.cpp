/*
 * Parses a RIFF WAVE buffer chunk by chunk, with little-endian readers for the sizes and format
 * fields. A format chunk must come before the data chunk. The data chunk's samples are cut at the
 * end of the file and then to whole frames.
 */
#include "platform/wave_file.h"

#include <algorithm>

namespace platform {

namespace {

quint16 le16(const char* p)
{
    // Each byte goes through quint8 first, so a byte of 0x80 or above is not sign-extended into
    // the high bits.
    return quint16(quint8(p[0]) | (quint8(p[1]) << 8));
}

quint32 le32(const char* p)
{
    return quint32(quint8(p[0])) | (quint32(quint8(p[1])) << 8) | (quint32(quint8(p[2])) << 16)
        | (quint32(quint8(p[3])) << 24);
}

constexpr quint16 kPcm = 1;
constexpr quint16 kExtensible = 0xFFFE;

} // namespace

qint64 WaveSound::lengthMs() const
{
    const int frame = bytesPerFrame();
    if (frame <= 0 || sampleRate <= 0)
        return 0;
    const qint64 frames = samples.size() / frame;
    // Rounded down: 100 frames at 44100 Hz give 100000 / 44100 = 2 ms.
    return frames * 1000 / sampleRate;
}

std::optional<WaveSound> ReadWave(const QByteArray& data)
{
    if (data.size() > kMaxWaveFileBytes)
        return std::nullopt;
    if (data.size() < 12 || !data.startsWith("RIFF") || data.mid(8, 4) != "WAVE")
        return std::nullopt;
    WaveSound sound;
    bool haveFormat = false;
    qsizetype at = 12;
    // Chunks start 12 bytes in, after "RIFF", its length and "WAVE"; each chunk has an 8-byte
    // header: a four-letter id and a little-endian length.
    while (at + 8 <= data.size()) {
        const QByteArray id = data.mid(at, 4);
        const qsizetype size = le32(data.constData() + at + 4);
        const qsizetype body = at + 8;
        const qsizetype present = std::min(size, data.size() - body);
        if (id == "data") {
            if (!haveFormat)
                return std::nullopt;
            // A recorder that stopped early leaves a length it never wrote: the
            // samples end with the file.
            sound.samples = data.mid(body, present);
            const int frame = sound.bytesPerFrame();
            // Reaching data requires the format check, which makes frame at least 1, so the modulo
            // is defined; 1001 bytes of 16-bit stereo (4 per frame) keep 1000.
            sound.samples.truncate(sound.samples.size() - sound.samples.size() % frame);
            return sound;
        }
        if (present < size)
            return std::nullopt; // any other chunk must be whole
        if (id == "fmt " && size >= 16) {
            const char* f = data.constData() + body;
            const quint16 kind = le16(f);
            const quint16 channels = le16(f + 2);
            const quint32 rate = le32(f + 4);
            const quint16 bits = le16(f + 14);
            if ((kind != kPcm && kind != kExtensible) || channels < 1 || rate < 1 || rate > 1000000)
                return std::nullopt;
            if (bits != 8 && bits != 16 && bits != 32)
                return std::nullopt;
            sound.sampleRate = int(rate);
            sound.channels = channels;
            sound.bitsPerSample = bits;
            haveFormat = true;
        }
        // Chunk bodies are padded to an even length: a chunk of 9 bytes moves the cursor 8 + 9 + 1
        // bytes on.
        at = body + size + (size & 1);
    }
    // The chunks ran out without a data chunk.
    return std::nullopt;
}

} // namespace platform
