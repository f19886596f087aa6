// The program's sounds as WAV files: reading the bytes of a PCM WAV file
// (8, 16 or 32-bit integer samples, plain or extensible format) into its
// format and samples. QtCore only, so the reader can be tried on any bytes
// without an audio device.
#pragma once

#include <QByteArray>

#include <optional>

namespace platform {

// A file larger than this is no sound of the program and is not read
// (the longest, 15 seconds of 48 kHz stereo in 32 bits, takes under 6 MB).
constexpr qint64 kMaxWaveFileBytes = 16 * 1024 * 1024;

struct WaveSound {
    int sampleRate = 0;    // frames per second, at least 1
    int channels = 0;      // at least 1
    int bitsPerSample = 0; // 8, 16 or 32
    QByteArray samples;    // whole frames only
    int bytesPerFrame() const { return channels * (bitsPerSample / 8); }
    // How long the samples play, in milliseconds (rounded down).
    qint64 lengthMs() const;
};

// The sound of a WAV file's bytes; nothing when they are not a PCM WAV file
// of a kind above, or hold more than kMaxWaveFileBytes. A "data" chunk longer
// than the file is cut at the end of the file; a last frame cut short is
// dropped.
std::optional<WaveSound> ReadWave(const QByteArray& bytes);

} // namespace platform
