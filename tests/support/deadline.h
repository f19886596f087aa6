// A bound of a test's own on something that must end soon (a check the user
// stopped, a wait that should return at once): past it, the run ends with a
// failure that says what did not end, in seconds rather than at the run's
// watchdog minutes later. It watches from a thread of its own, so it fires
// whether the event loop still turns or not.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace calvorin::test {

class Deadline {
public:
    Deadline() : m_watcher([this] { watch(); }) {}
    ~Deadline()
    {
        {
            const std::lock_guard<std::mutex> hold(m_mutex);
            m_armed = false;
            m_ending = true;
        }
        m_changed.notify_all();
        m_watcher.join();
    }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

    // From now, `ms` for `what` to end (an earlier bound is replaced).
    void arm(int ms, const QString& what)
    {
        {
            const std::lock_guard<std::mutex> hold(m_mutex);
            m_armed = true;
            m_what = what.toUtf8();
            m_due = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        }
        m_changed.notify_all();
    }
    // What was awaited has ended.
    void disarm()
    {
        {
            const std::lock_guard<std::mutex> hold(m_mutex);
            m_armed = false;
        }
        m_changed.notify_all();
    }

private:
    void watch()
    {
        std::unique_lock<std::mutex> hold(m_mutex);
        while (!m_ending) {
            if (!m_armed) {
                m_changed.wait(hold);
                continue;
            }
            const auto due = m_due;
            if (m_changed.wait_until(hold, due) == std::cv_status::timeout && m_armed && m_due == due) {
                // Qt Test reports a fatal message as the running test's
                // failure, with its words, then ends the run.
                qFatal("%s", m_what.constData());
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_armed = false;
    bool m_ending = false;
    QByteArray m_what;
    std::chrono::steady_clock::time_point m_due;
    std::thread m_watcher; // last: it starts once the rest is made
};

} // namespace calvorin::test
