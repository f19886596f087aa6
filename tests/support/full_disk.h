// A disk with no room left, for the program's saves: while a FullDisk lives
// (until its makeRoom()), every file the program saves, the settings store
// among them, finds no room, as on a full disk: nothing is written, the old
// file stays whole, and the writer says "disque plein". For the tests that
// cannot mount a small disk of their own (they run as an ordinary user).
#pragma once

#include "platform/save_file.h"

#include <QString>

#include <memory>
#include <optional>

namespace calvorin::test {

class FullDisk {
public:
    FullDisk()
        : m_real(platform::setSaveDeviceFactory([](const QString&) { return std::make_unique<NoRoom>(); }))
    {
    }
    ~FullDisk() { makeRoom(); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // Room again: the saves go to the disk.
    void makeRoom()
    {
        if (m_real) {
            platform::setSaveDeviceFactory(*m_real);
            m_real.reset();
        }
    }

private:
    class NoRoom : public platform::SaveDevice {
    public:
        bool open() override { return true; }
        qint64 write(const char*, qint64) override { return -1; }
        bool flush() override { return false; }
        bool commit() override { return false; }
        void cancelWriting() override {}
        QString errorString() const override { return QStringLiteral("No space left on device"); }
        bool diskFull() const override { return true; }
    };

    std::optional<platform::SaveDeviceFactory> m_real;
};

} // namespace calvorin::test
