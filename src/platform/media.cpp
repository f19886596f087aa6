#include "platform/media.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

namespace platform {

namespace {

class RealMedia : public MediaHost {
public:
    void play(const QString& path) override
    {
        if (!QFileInfo(path).isFile())
            return;
        if (QMediaDevices::audioOutputs().isEmpty())
            return;
        QMediaPlayer player;
        QAudioOutput output;
        player.setAudioOutput(&output);
        QEventLoop loop;
        QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, &loop, [&](QMediaPlayer::MediaStatus s) {
            if (s == QMediaPlayer::EndOfMedia || s == QMediaPlayer::InvalidMedia)
                loop.quit();
        });
        QObject::connect(&player, &QMediaPlayer::errorOccurred, &loop, &QEventLoop::quit);
        // No sound of the program lasts this long: a stuck device can't hang the window.
        QTimer::singleShot(15000, &loop, &QEventLoop::quit);
        player.setSource(QUrl::fromLocalFile(path));
        player.play();
        loop.exec(QEventLoop::ExcludeUserInputEvents);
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
