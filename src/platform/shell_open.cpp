#include "platform/shell_open.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace platform {

namespace {

class RealShell : public ShellHost {
public:
    bool open(const QString& address) override
    {
        const QUrl url = QFileInfo::exists(address) ? QUrl::fromLocalFile(QFileInfo(address).absoluteFilePath())
                                                    : QUrl::fromUserInput(address);
        return QDesktopServices::openUrl(url);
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

bool ShellOpen(const QString& address)
{
    return platform::shellHost().open(address);
}
