// What a password check costs at the real iteration count: one check of a
// right password, and a typed password in the user choice, which tries the
// default password and then the entries of "passe": 10 entries, 1 000
// entries (the first, the thousandth, a wrong one), an older file of 30
// entries each with a salt of its own (read-only, so none takes the file's
// salt), and older files of 100, 101, 120 and 1 000 such entries, where a
// wrong password and the entry checked last cost a hash an entry; and the
// largest older file, 100 000 such entries, whose check of a wrong password
// (an hour) is stopped after a number of them, as Escape stops it: what it
// costs to read the file and reach the first of them, and each one after.
// An empty password, or one of blanks, against an older file of 2 000 such
// entries: no entry is hashed for it, a check and a change answer at once.
#include "support/harness.h"

#include "shell/password_file.h"
#include "shell/logic/password_hash.h"

#include <QCryptographicHash>
#include <QFile>

class bench_Password : public QObject {
    Q_OBJECT
private:
    static void writeFile(const QByteArray& bytes)
    {
        QFile file(PasswordFilePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray readFile()
    {
        QFile file(PasswordFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // As the user choice checks a typed password: the default one first, then the file.
    static bool logIn(const QString& typed)
    {
        return IsDefaultPassword(typed) || PasswordExists(typed).found;
    }
    static void typedRows()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("the first") << "Prof0" << true;
        QTest::newRow("the last") << "Prof-last" << true;
        QTest::newRow("a wrong one") << "faux" << false;
    }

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

    void thousandEntries_data() { typedRows(); }
    void thousandEntries()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QCOMPARE(AddPassword(QStringLiteral("Prof0")).status, PasswordFileResult::Ok);
        QByteArray file = readFile();
        const QByteArray salt = FileSalt({QString::fromLatin1(file.trimmed())});
        for (int i = 1; i < 999; ++i) // passwords no one here knows, with the file's salt
            file += "pbkdf2-sha256$100000$" + salt.toBase64() + "$"
                  + QCryptographicHash::hash(QByteArray::number(i), QCryptographicHash::Sha256).toBase64() + "\r\n";
        writeFile(file);
        QCOMPARE(AddPassword(QStringLiteral("Prof-last")).status, PasswordFileResult::Ok);
        QCOMPARE(readFile().count("\r\n"), 1000);
        bool result = !accepted;
        QBENCHMARK {
            result = logIn(typed);
        }
        QCOMPARE(result, accepted);
    }

    void olderFileOfThirty_data() { typedRows(); }
    void olderFileOfThirty()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QByteArray file;
        for (int i = 0; i < 29; ++i)
            file += HashPassword(QStringLiteral("Prof%1").arg(i)).toLatin1() + "\r\n";
        file += HashPassword(QStringLiteral("Prof-last")).toLatin1() + "\r\n";
        writeFile(file);
        QVERIFY(QFile::setPermissions(PasswordFilePath(), QFileDevice::ReadOwner));
        bool result = !accepted;
        QBENCHMARK {
            result = logIn(typed);
        }
        QCOMPARE(result, accepted);
        QCOMPARE(readFile(), file);
        QVERIFY(QFile::setPermissions(PasswordFilePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }

    void olderFiles_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("typed");
        for (const int count : {100, 101, 120, 1000}) {
            QTest::addRow("%d entries, a wrong password", count) << count << "faux";
            // The file's salt is the last line's; the line before is checked last.
            QTest::addRow("%d entries, the one checked last", count) << count << QStringLiteral("Prof%1").arg(count - 2);
        }
    }
    void olderFiles()
    {
        QFETCH(int, count);
        QFETCH(QString, typed);
        // Passwords no one here knows, but the one checked last.
        QByteArray file;
        for (int i = 0; i < count; ++i) {
            const QByteArray salt = QByteArray::number(i).rightJustified(16, '0');
            file += (i == count - 2 ? HashPasswordWithSalt(QStringLiteral("Prof%1").arg(i), salt, 100000).toLatin1()
                                    : "pbkdf2-sha256$100000$" + salt.toBase64() + "$"
                                          + QCryptographicHash::hash(QByteArray::number(i), QCryptographicHash::Sha256)
                                                .toBase64())
                  + "\r\n";
        }
        writeFile(file);
        // Read-only: the entry that opens keeps its own salt, every run costs the same.
        QVERIFY(QFile::setPermissions(PasswordFilePath(), QFileDevice::ReadOwner));
        bool result = false;
        QBENCHMARK {
            result = logIn(typed);
        }
        QCOMPARE(result, typed != QStringLiteral("faux"));
        QVERIFY(QFile::setPermissions(PasswordFilePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }

    void emptyPasswordAgainstOlderFile_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("2 000 older entries, nothing typed") << QString();
        QTest::newRow("2 000 older entries, blanks") << QStringLiteral("   ");
    }
    void emptyPasswordAgainstOlderFile()
    {
        QFETCH(QString, typed);
        QByteArray file;
        for (int i = 0; i < 2000; ++i)
            file += "pbkdf2-sha256$100000$" + QByteArray::number(i).rightJustified(16, '0').toBase64() + "$"
                  + QCryptographicHash::hash(QByteArray::number(i), QCryptographicHash::Sha256).toBase64() + "\r\n";
        writeFile(file);
        PasswordFileResult check;
        PasswordFileResult change;
        QBENCHMARK {
            check = PasswordExists(typed);
            change = ChangePassword(typed, QStringLiteral("nouveau"));
        }
        QCOMPARE(check.status, PasswordFileResult::Ok);
        QVERIFY(!check.found);
        QCOMPARE(change.status, PasswordFileResult::Ok);
        QVERIFY(!change.found);
        QCOMPARE(readFile(), file);
    }

    void largestOlderFileStopped_data()
    {
        QTest::addColumn<int>("stoppedAfter");
        for (const int after : {1, 10, 100})
            QTest::addRow("100 000 entries, a wrong password stopped after %d", after) << after;
    }
    void largestOlderFileStopped()
    {
        QFETCH(int, stoppedAfter);
        const QByteArray key = QCryptographicHash::hash("inconnu", QCryptographicHash::Sha256).toBase64();
        QByteArray file;
        for (int i = 0; i < 100000; ++i)
            file += "pbkdf2-sha256$100000$" + QByteArray::number(i).rightJustified(16, '0').toBase64() + "$" + key
                  + "\r\n";
        writeFile(file);
        PasswordFileResult result;
        qsizetype count = 0;
        QBENCHMARK {
            result = PasswordExists(QStringLiteral("faux"), [&](qsizetype hashed, qsizetype older) {
                count = older;
                return hashed < stoppedAfter;
            });
        }
        QCOMPARE(result.status, PasswordFileResult::Stopped);
        QCOMPARE(count, qsizetype(99999)); // the last line's salt is the file's
        QCOMPARE(readFile(), file);
    }
};

CALVORIN_TEST_MAIN(bench_Password)
#include "bench_password.moc"
