#include "platform/media.h"
#include "platform/clock.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <vector>

namespace platform {

namespace {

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

class RealMedia : public MediaHost {
public:
    void play(const QString& path) override
    {
        if (!QFileInfo(path).isFile())
            return;
        if (QMediaDevices::audioOutputs().isEmpty())
            return;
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
        player.setSource(QUrl::fromLocalFile(path));
        player.play();
        // No sound of the program lasts this long: a stuck device can't hang the window.
        wait.run(15000);
        player.stop();
    }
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
