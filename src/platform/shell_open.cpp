#include "platform/shell_open.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <memory>

namespace platform {

namespace {

class RealShell : public ShellHost {
public:
    void open(const QString& address, std::function<void()> failed) override
    {
        auto fail = [failed] {
            if (failed)
                failed();
        };
        const QUrl url = QFileInfo::exists(address) ? QUrl::fromLocalFile(QFileInfo(address).absoluteFilePath())
                                                    : QUrl::fromUserInput(address);
        // The desktop's launcher, when there is one, is watched: started
        // apart, as Qt starts it, its failure to find a browser would only be
        // written on the standard error.
        const QString launcher = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        if (launcher.isEmpty() || !url.isValid()) {
            if (!url.isValid() || !QDesktopServices::openUrl(url))
                fail();
            return;
        }
        // No parent: a launcher still running when the program ends (the
        // browser it started in its foreground) is left to run.
        auto* process = new QProcess;
        process->setProgram(launcher);
        process->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
        process->setStandardInputFile(QProcess::nullDevice());
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        auto started = std::make_shared<QElapsedTimer>();
        started->start();
        QObject::connect(process, &QProcess::finished, process,
                         [process, fail, started](int code, QProcess::ExitStatus status) {
                             if ((status != QProcess::NormalExit || code != 0)
                                 && started->elapsed() < kLauncherFailureWindowMs)
                                 fail();
                             process->deleteLater();
                         });
        QObject::connect(process, &QProcess::errorOccurred, process, [process, fail](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart)
                return;
            fail();
            process->deleteLater();
        });
        process->start();
    }
};

ShellHost* g_shell = nullptr;

} // namespace

ShellHost* setShellHost(ShellHost* host)
{
    ShellHost* previous = g_shell;
    g_shell = host;
    return previous;
}

ShellHost& shellHost()
{
    static RealShell real;
    return g_shell ? *g_shell : real;
}

} // namespace platform

void ShellOpen(const QString& address, std::function<void()> failed)
{
    platform::shellHost().open(address, std::move(failed));
}
