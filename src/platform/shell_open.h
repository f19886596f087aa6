// Opens a page or a file in the user's default program (browser, viewer), and
// tells when no program showed it.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace platform {

class ShellHost {
public:
    virtual ~ShellHost() = default;
    // Hands the document to the program that shows it. `failed` runs when none
    // does: at once when there is none to start, or later when the launcher
    // that was started gives up (a desktop without any browser).
    virtual void open(const QString& address, std::function<void()> failed) = 0;
};

ShellHost* setShellHost(ShellHost* host);
ShellHost& shellHost();

// The tests' host: records the addresses, opens nothing; fails at once when
// told to.
class RecordingShell : public ShellHost {
public:
    void open(const QString& address, std::function<void()> failed) override
    {
        opened << address;
        if (!succeed && failed)
            failed();
    }
    QStringList opened;
    bool succeed = true;
};

// How long after its start a launcher's failure still means that the document
// was not shown (later, it is the browser it started that ended badly).
inline constexpr int kLauncherFailureWindowMs = 20000;

} // namespace platform

// Opens a web address or a local file (path) in the default program; `failed`
// runs when no program shows it (at once, or when the launcher gives up).
void ShellOpen(const QString& address, std::function<void()> failed);
