// Another copy of the program on this test's files: the store_copy program
// (tests/shell/store_copy.cpp) run as a process of its own on the same
// CALVORIN_HOME. Copies started together are held at "ready" until go(), so
// that their changes really overlap.
#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QtTest>

#include <signal.h>
#include <sys/types.h>

#ifndef CALVORIN_STORE_COPY
#error "CALVORIN_STORE_COPY names the store_copy program (tests/CMakeLists.txt)"
#endif

class OtherCopy {
public:
    explicit OtherCopy(const QStringList& arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("CALVORIN_HOME"), qEnvironmentVariable("CALVORIN_HOME"));
        m_process.setProcessEnvironment(environment);
        m_process.start(QStringLiteral(CALVORIN_STORE_COPY), arguments);
    }
    ~OtherCopy()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // Waits for the copy's first word ("ready", or "held" for a lock taken).
    bool waitFor(const QByteArray& word, int ms = 30000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!m_process.canReadLine()) {
            if (m_process.state() == QProcess::NotRunning || clock.elapsed() > ms)
                return false;
            m_process.waitForReadyRead(100);
        }
        return m_process.readLine().trimmed() == word;
    }
    void go() { m_process.write("go\n"); m_process.waitForBytesWritten(); }

    // Whether it ended having done every change it was asked.
    bool finishedWell(int ms = 120000)
    {
        if (!m_process.waitForFinished(ms))
            return false;
        return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }
    // As a copy that crashes or is ended by the system: nothing of it runs afterwards.
    void killHard()
    {
        ::kill(pid_t(m_process.processId()), SIGKILL);
        m_process.waitForFinished();
    }
    QString errors() { return QString::fromUtf8(m_process.readAllStandardError()); }

private:
    QProcess m_process;
};
