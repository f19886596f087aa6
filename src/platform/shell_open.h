// Opens a page or a file in the user's default program (browser, viewer).
#pragma once

#include <QString>
#include <QStringList>

namespace platform {

class ShellHost {
public:
    virtual ~ShellHost() = default;
    // True when the document could be handed to a program.
    virtual bool open(const QString& address) = 0;
};

ShellHost* setShellHost(ShellHost* host);
ShellHost& shellHost();

// The tests' host: records the addresses, opens nothing.
class RecordingShell : public ShellHost {
public:
    bool open(const QString& address) override { opened << address; return succeed; }
    QStringList opened;
    bool succeed = true;
};

} // namespace platform

// Opens a web address or a local file (path) in the default program.
bool ShellOpen(const QString& address);
