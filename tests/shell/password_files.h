// What the tests of the teachers' passwords share: the password file "passe"
// as a test writes and reads it, and the count the program gives new entries.
// tst_passwords tests the hash, the entries, the default password and the
// two dialogs; tst_password_file the file itself (its size, its rights, where
// it cannot be made or read); tst_password_copies another copy of the program
// changing it at the same time. Read once in a batch.
#pragma once

#include "support/harness.h"
#include "support/deadline.h"
#include "support/other_user.h"
#include "other_copy.h"
#include "platform/file_rights.h"
#include "platform/shared_files.h"
#include "shell/password_dialogs.h"
#include "shell/password_file.h"
#include "shell/password_wait.h"
#include "shell/logic/password_hash.h"
#include "core/shared_state.h"
#include "platform/registry.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

#include <unistd.h>

// The base of the passwords' tests: their own helpers, as each test calls them.
class PasswordsTest : public QObject {
protected:
    // The count the program gives new entries.
    static constexpr int kProgramCost = 100000;

    static void writeFile(const QByteArray& bytes)
    {
        QFile file(PasswordFilePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    // An entry, with the given salt (and count), of a password no test knows.
    static QByteArray unknownEntry(const QByteArray& salt, int i, int cost = kProgramCost)
    {
        const QByteArray key = QCryptographicHash::hash(QByteArray::number(i), QCryptographicHash::Sha256);
        return "pbkdf2-sha256$" + QByteArray::number(cost) + "$" + salt.toBase64() + "$" + key.toBase64()
             + "\r\n";
    }
    static QSet<QString> saltsOf(const QStringList& lines)
    {
        QSet<QString> salts;
        for (const QString& line : lines)
            salts.insert(line.section(QLatin1Char('$'), 1, 2));
        return salts;
    }
    static QString fileText()
    {
        QFile file(PasswordFilePath());
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromLatin1(file.readAll());
    }
    static QStringList fileLines()
    {
        QStringList lines = fileText().split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
};
