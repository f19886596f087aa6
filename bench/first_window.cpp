// Start-up figures: the time from the process's start to its first window on
// screen, and the peak memory, for Calvorin and for an empty Qt window built
// with the same compiler and flags (bench_empty_window), so the two compare as
// a ratio whatever the machine. tools/bench_startup.sh runs both in turn.
//
// Prints "first-window-ns <clock>" (CLOCK_REALTIME at the first expose, for
// the caller to subtract its own start time) and "peak-kib <max RSS>", then
// ends. With "--session" (Calvorin only) it goes on instead: a pupil logs in,
// "Calculer" is pressed once with "Son" on, and the peak memory is printed.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>

#ifndef EMPTY_WINDOW
#include "operation_calculator/operation_window.h"
#include "platform/clock.h"
#include "platform/registry.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "core/shared_state.h"
#include "shell/user_choice.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#endif

namespace {

long peakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

class FirstExpose : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && watched->isWindowType()) {
            timespec now{};
            clock_gettime(CLOCK_REALTIME, &now);
            std::printf("first-window-ns %lld\npeak-kib %ld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec,
                        peakKiB());
            std::fflush(stdout);
            _exit(0);
        }
        return false;
    }
};

#ifndef EMPTY_WINDOW
void runSession()
{
    // A set-up machine: the first-run questions were answered.
    SaveRegValue(HKEY_LOCAL_MACHINE, SettingKey, QStringLiteral("DefUserName"), REG_SZ, QStringLiteral("Banc"));
    SaveRegValue(HKEY_LOCAL_MACHINE, SettingKey, QStringLiteral("DefCompanyName"), REG_SZ, QStringLiteral("Essai"));
    startCalvorin();
    QTimer::singleShot(2500, [] {
        UserChoiceWindow& choice = UserChoiceWindow::instance();
        choice.findChild<QRadioButton*>(QStringLiteral("optUtilisateur(1)"))->click();
        choice.findChild<QRadioButton*>(QStringLiteral("OptProfEleve(1)"))->click();
        choice.cmdOK->click();
        QTimer::singleShot(500, [] {
            OperationWindow& w = OperationWindow::instance();
            w.OpButtons[3]->trigger();
            w.Texte1->setText(QStringLiteral("6"));
            w.Texte2->setText(QStringLiteral("7"));
            w.Texte3->setText(QStringLiteral("42"));
            w.Commande1->click();
            QTimer::singleShot(300, [] {
                std::printf("peak-kib %ld\n", peakKiB());
                std::fflush(stdout);
                _exit(0);
            });
        });
    });
}
#endif

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
#ifndef EMPTY_WINDOW
    if (argc > 1 && QByteArray(argv[1]) == "--session") {
        runSession();
        return app.exec();
    }
#endif
    FirstExpose watcher;
    app.installEventFilter(&watcher);
#ifdef EMPTY_WINDOW
    QWidget window;
    window.resize(400, 300);
    window.show();
#else
    startCalvorin();
#endif
    return app.exec();
}
