// What a password check costs at the real iteration count: one check of a
// right password, and a wrong password in the user choice, which tries the
// default password and then every entry of a "passe" holding 10 entries.
#include "support/harness.h"

#include "shell/password_file.h"
#include "shell/logic/password_hash.h"

#include <QFile>

class bench_Password : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        calvorin::test::freshProgram();
        setPasswordIterations(100000);
    }

    void oneCheck()
    {
        const QString entry = HashPasswordWithSalt(QStringLiteral("Prof1"), QByteArray("0123456789abcdef"), 100000);
        qInfo("entry checked: %s", qPrintable(entry));
        bool ok = false;
        QBENCHMARK {
            ok = VerifyPassword(QStringLiteral("Prof1"), entry);
        }
        QVERIFY(ok);
    }

    void wrongPasswordAgainstTenEntries()
    {
        for (int i = 0; i < 10; ++i)
            QCOMPARE(AddPassword(QStringLiteral("Prof%1").arg(i)).status, PasswordFileResult::Ok);
        QFile file(PasswordFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().count("\r\n"), 10);
        bool accepted = true;
        QBENCHMARK {
            // As the user choice does: the default password first, then the file.
            accepted = IsDefaultPassword(QStringLiteral("faux")) || PasswordExists(QStringLiteral("faux")).found;
        }
        QVERIFY(!accepted);
    }
};

CALVORIN_TEST_MAIN(bench_Password)
#include "bench_password.moc"
