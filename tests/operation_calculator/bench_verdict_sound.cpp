// What "Calculer" costs beyond its verdict sound, with "Son" on and the real
// sound player: the time from the click to the handler's return (and the
// score painted), minus the length of the sound it played. The first sound
// of the process is printed apart: it may pay for setting up the audio.
// Needs an audio output (a null sink will do); skipped without one.
#include "support/harness.h"

#include "operation_calculator/operation_window.h"
#include "platform/media.h"
#include "platform/paths.h"
#include "core/shared_state.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QProcess>
#include <QPushButton>
#include <algorithm>

namespace {

// The length in seconds of a sound file, as sox reads it (0 when unknown).
double soundLength(const QString& path)
{
    QProcess soxi;
    soxi.start(QStringLiteral("soxi"), {QStringLiteral("-D"), path});
    if (!soxi.waitForFinished(5000) || soxi.exitCode() != 0)
        return 0;
    return soxi.readAllStandardOutput().trimmed().toDouble();
}

// The file the player reads for a verdict sound: its WAV form when there is one.
QString playedFile(const QString& name)
{
    const QString base = platform::SoundsFolder() + QStringLiteral("/") + name;
    return QFileInfo::exists(base + QStringLiteral(".wav")) ? base + QStringLiteral(".wav")
                                                             : base + QStringLiteral(".mp3");
}

} // namespace

class bench_VerdictSound : public QObject {
    Q_OBJECT
private slots:
    void calculateWithSound()
    {
        calvorin::test::freshProgram();
        if (!QFileInfo::exists(playedFile(QStringLiteral("Snd10"))))
            QSKIP("no verdict sounds in this build (espeak-ng and sox missing)");
        platform::MediaHost* recording = platform::setMediaHost(nullptr); // the real player
        SharedState::Son = QStringLiteral("ON");
        SharedState::NbreChiffresApVirg1 = 7;
        SharedState::LongMaxNombres = 7;
        SharedState::SeparateurDecimal = QStringLiteral(",");
        OperationWindow& w = OperationWindow::instance();
        w.Show();
        QTest::qWait(500); // the pupil reads the operation and types an answer
        QList<double> extra;
        static double firstExtra = -1; // the first sound of the process
        for (int run = 0; run < 10; ++run) {
            const bool right = run % 2 == 0;
            const QString name = right ? QStringLiteral("Snd1%1").arg(w.Sound1Number)
                                       : QStringLiteral("Snd2%1").arg(w.Sound2Number);
            w.OpButtons[3]->trigger();
            w.Texte1->setText(QStringLiteral("6"));
            w.Texte2->setText(QStringLiteral("7"));
            // Typed over the last answer, as the pupil answers again.
            w.Texte3->selectAll();
            QTest::keyClicks(w.Texte3, right ? QStringLiteral("42") : QStringLiteral("43"));
            QElapsedTimer timer;
            timer.start();
            QTest::mouseClick(w.Commande1, Qt::LeftButton);
            QCoreApplication::processEvents(); // the score painted
            const double ms = double(timer.nsecsElapsed()) / 1e6;
            const double length = soundLength(playedFile(name)) * 1000.0;
            qInfo("%s: %.1f ms for a sound of %.1f ms", qPrintable(name), ms, length);
            if (run == 0 && firstExtra < 0)
                firstExtra = ms - length;
            else if (run == 0)
                continue;
            else
                extra << ms - length;
        }
        platform::setMediaHost(recording);
        if (QMediaDevices::audioOutputs().isEmpty())
            QSKIP("no audio output: the player stays silent at once");
        std::sort(extra.begin(), extra.end());
        const double median = extra[extra.size() / 2];
        qInfo("beyond the sound: first %.1f ms, then median %.1f ms", firstExtra, median);
        QTest::setBenchmarkResult(median, QTest::WalltimeMilliseconds);
    }
};

CALVORIN_TEST_MAIN(bench_VerdictSound)
#include "bench_verdict_sound.moc"
