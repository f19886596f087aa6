// Plays one sound at a time, synchronously: the caller resumes when it ends.
// Silent (and quick) when the file or the audio device is missing.
#pragma once

#include <QString>
#include <QStringList>

namespace platform {

class MediaHost {
public:
    virtual ~MediaHost() = default;
    virtual void play(const QString& path) = 0;
};

MediaHost* setMediaHost(MediaHost* host);
MediaHost& mediaHost();

// The tests' host: records the files asked for, plays nothing.
class RecordingMedia : public MediaHost {
public:
    void play(const QString& path) override { played << path; }
    QStringList played;
};

} // namespace platform
