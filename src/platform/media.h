// Plays one sound at a time, synchronously: the caller resumes when it ends.
// Silent (and quick) when the file or the audio device is missing.
#pragma once

#include <QEventLoop>
#include <QString>
#include <QStringList>

#include <memory>

namespace platform {

class MediaHost {
public:
    virtual ~MediaHost() = default;
    virtual void play(const QString& path) = 0;
    // Opens the audio device and reads the sound ahead of its first play, so
    // the first sound starts as quickly as the others. Plays nothing.
    virtual void prepare(const QString& path) { (void)path; }
};

MediaHost* setMediaHost(MediaHost* host);
MediaHost& mediaHost();

// The wait of a synchronous sound: a local event loop, run until end() or a
// time limit, during which no user input reaches the program's windows and no
// Timer ticks. Input that came meanwhile is delivered, in its order, and a
// Timer that came due ticks once, after the wait: the program was busy.
class HeldWait {
public:
    HeldWait();
    ~HeldWait();
    HeldWait(const HeldWait&) = delete;
    HeldWait& operator=(const HeldWait&) = delete;
    void run(int limitMs);
    void end();
private:
    class InputHold;
    std::unique_ptr<InputHold> m_input;
    QEventLoop m_loop;
    bool m_ended = false;
};

// The tests' host: records the files asked for, plays nothing.
class RecordingMedia : public MediaHost {
public:
    void play(const QString& path) override { played << path; }
    QStringList played;
};

} // namespace platform
