#include "platform/media.h"
#include "platform/clock.h"
#include "platform/file_rights.h"
#include "platform/path_walk.h"
#include "platform/shared_files.h"
#include "platform/wave_file.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioOutput>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <optional>
#include <vector>

#include <sys/stat.h>

namespace platform {

namespace {

// No sound of the program lasts this long: a stuck device can't hang the window.
constexpr int kLongestSoundMs = 15000;

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
        return true;
    default:
        return false;
    }
}

} // namespace

// Held input: events meant for the program's windows wait here and are posted
// again, in their order, when the hold ends.
class HeldWait::InputHold : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!isUserInput(event->type()))
            return false;
        held.push_back({QPointer<QObject>(watched), std::unique_ptr<QEvent>(event->clone())});
        return true;
    }
    struct Held {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };
    std::vector<Held> held;
};

HeldWait::HeldWait() : m_input(std::make_unique<InputHold>())
{
    holdTimers();
    QCoreApplication::instance()->installEventFilter(m_input.get());
}

HeldWait::~HeldWait()
{
    QCoreApplication::instance()->removeEventFilter(m_input.get());
    for (auto& h : m_input->held)
        if (h.receiver)
            QCoreApplication::postEvent(h.receiver, h.event.release());
    releaseTimers();
}

void HeldWait::run(int limitMs)
{
    if (m_ended)
        return;
    QTimer limit;
    limit.setTimerType(Qt::PreciseTimer);
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &m_loop, &QEventLoop::quit);
    limit.start(limitMs);
    m_loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void HeldWait::end()
{
    m_ended = true;
    m_loop.quit();
}

namespace {

// One of the program's sounds, decoded: the samples and their format.
struct Sound {
    QAudioFormat format;
    QByteArray samples;
    qint64 lengthMs = 0;
};

// Reads one of the program's WAV files. Nothing when the file is missing,
// refused by its permissions, too large or of another kind, or named through
// another user's symbolic link (platform/path_walk.h): what is read is the
// file the walk reached.
std::optional<Sound> readWave(const QString& path)
{
    const FileOpened opened = OpenToRead(path);
    if (opened.fd < 0)
        return std::nullopt;
    QFile file;
    file.open(opened.fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    struct stat st {};
    if (::fstat(opened.fd, &st) != 0 || !S_ISREG(st.st_mode) || !(st.st_mode & S_IRUSR)
        || st.st_size > kMaxWaveFileBytes)
        return std::nullopt;
    QByteArray bytes;
    if (ReadAtMost(file, kMaxWaveFileBytes, bytes) != BoundedRead::Read)
        return std::nullopt;
    const std::optional<WaveSound> wave = ReadWave(bytes);
    if (!wave)
        return std::nullopt;
    Sound sound;
    sound.format.setSampleRate(wave->sampleRate);
    sound.format.setChannelCount(wave->channels);
    sound.format.setSampleFormat(wave->bitsPerSample == 8    ? QAudioFormat::UInt8
                                 : wave->bitsPerSample == 16 ? QAudioFormat::Int16
                                                             : QAudioFormat::Int32);
    sound.samples = wave->samples;
    sound.lengthMs = std::min<qint64>(wave->lengthMs(), kLongestSoundMs);
    return sound;
}

class RealMedia : public MediaHost {
public:
    void prepare(const QString& path) override
    {
        const QString wave = waveOf(path);
        if (const Sound* sound = wave.isEmpty() ? nullptr : decoded(wave))
            sinkFor(sound->format);
    }

    void play(const QString& path) override
    {
        const QString wave = waveOf(path);
        if (wave.isEmpty()) {
            if (!outputDevice().isNull())
                playThroughPlayer(path);
            return;
        }
        const Sound* sound = decoded(wave);
        if (!sound || sound->samples.isEmpty())
            return;
        QAudioSink* sink = sinkFor(sound->format);
        if (!sink)
            return;
        sink->stop();
        m_buffer->close();
        m_buffer->setData(sound->samples);
        m_buffer->open(QIODevice::ReadOnly);
        HeldWait wait;
        // The sound has ended when its length has passed since it started:
        // the device's own latency is no part of the wait. A device that
        // fails ends it at once.
        QTimer length;
        length.setTimerType(Qt::PreciseTimer);
        length.setSingleShot(true);
        QObject::connect(&length, &QTimer::timeout, [&wait] { wait.end(); });
        const auto stateConnection = QObject::connect(sink, &QAudioSink::stateChanged, [&wait](QAudio::State state) {
            if (state == QAudio::StoppedState)
                wait.end();
        });
        sink->start(m_buffer);
        if (sink->error() == QAudio::NoError && sink->state() != QAudio::StoppedState) {
            length.start(int(sound->lengthMs));
            wait.run(int(sound->lengthMs) + 2000);
        }
        QObject::disconnect(stateConnection);
    }

private:
    // The WAV form of a sound: the file itself, or a WAV file of the same name beside it.
    static QString waveOf(const QString& path)
    {
        const QFileInfo info(path);
        if (info.suffix().compare(QStringLiteral("wav"), Qt::CaseInsensitive) == 0)
            return info.isFile() ? path : QString();
        const QString twin = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".wav");
        return QFileInfo(twin).isFile() ? twin : QString();
    }

    const Sound* decoded(const QString& wave)
    {
        auto found = m_sounds.find(wave);
        if (found == m_sounds.end()) {
            auto sound = readWave(wave);
            found = m_sounds.insert(wave, sound ? std::make_shared<Sound>(std::move(*sound)) : nullptr);
        }
        return found->get();
    }

    const QAudioDevice& outputDevice()
    {
        if (!m_deviceChecked) {
            m_deviceChecked = true;
            if (!QMediaDevices::audioOutputs().isEmpty())
                m_device = QMediaDevices::defaultAudioOutput();
        }
        return m_device;
    }

    // One output kept open for the program's sounds (they share one format),
    // owned by the application so it closes before the application ends.
    QAudioSink* sinkFor(const QAudioFormat& format)
    {
        if (outputDevice().isNull())
            return nullptr;
        if (!m_sink || m_sinkFormat != format) {
            delete m_sink;
            m_sink = new QAudioSink(m_device, format, QCoreApplication::instance());
            m_sinkFormat = format;
        }
        if (!m_buffer)
            m_buffer = new QBuffer(QCoreApplication::instance());
        return m_sink;
    }

    // Any other file: decoded by the media player while it plays. The player
    // is given the file this program opened by the rule of every reader (a
    // file of its own, not one another user's link leads to), by the name
    // the system gives its descriptor.
    static void playThroughPlayer(const QString& path)
    {
        const FileOpened opened = OpenToRead(path);
        if (opened.fd < 0)
            return;
        QFile file;
        file.open(opened.fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
        struct stat st {};
        if (::fstat(opened.fd, &st) != 0 || !S_ISREG(st.st_mode) || !(st.st_mode & S_IRUSR))
            return;
        const QString byDescriptor = QStringLiteral("/proc/self/fd/%1").arg(opened.fd);
        const QString played = QFileInfo(byDescriptor).exists() ? byDescriptor : opened.path;
        // The wait outlives the player, whose last signals may still end it.
        HeldWait wait;
        QMediaPlayer player;
        QAudioOutput output;
        player.setAudioOutput(&output);
        QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, [&](QMediaPlayer::MediaStatus s) {
            if (s == QMediaPlayer::EndOfMedia || s == QMediaPlayer::InvalidMedia)
                wait.end();
        });
        QObject::connect(&player, &QMediaPlayer::errorOccurred, [&] { wait.end(); });
        player.setSource(QUrl::fromLocalFile(played));
        player.play();
        wait.run(kLongestSoundMs);
        player.stop();
    }

    bool m_deviceChecked = false;
    QAudioDevice m_device;
    QHash<QString, std::shared_ptr<Sound>> m_sounds;
    QPointer<QAudioSink> m_sink;
    QAudioFormat m_sinkFormat;
    QPointer<QBuffer> m_buffer;
};

RealMedia& realMedia()
{
    static RealMedia media;
    return media;
}

MediaHost* g_media = nullptr;

} // namespace

MediaHost* setMediaHost(MediaHost* host)
{
    MediaHost* previous = g_media;
    g_media = host;
    return previous;
}

MediaHost& mediaHost()
{
    return g_media ? *g_media : realMedia();
}

} // namespace platform
