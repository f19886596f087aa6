// The teachers' passwords: the salted hash, the default password setting,
// the password file and the two password dialogs.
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

class tst_Passwords : public QObject {
    Q_OBJECT
private:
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

private slots:
    void init()
    {
        calvorin::test::freshProgram();
        setPasswordIterations(1000); // cheap entries; the count is kept in each entry
    }

    void entriesCarryTheirCost()
    {
        setPasswordIterations(100000);
        QCOMPARE(PasswordIterations(), 100000);
        const QString entry = HashPasswordWithSalt(QStringLiteral("x"), QByteArray("0123456789abcdef"), 150000);
        QVERIFY(entry.startsWith(QStringLiteral("pbkdf2-sha256$150000$")));
        QVERIFY(VerifyPassword(QStringLiteral("x"), entry)); // checked with its own count
        QVERIFY(!VerifyPassword(QStringLiteral("y"), entry));
        // Below the counts the program writes, an entry is no entry.
        const QString cheap = HashPasswordWithSalt(QStringLiteral("x"), QByteArray("0123456789abcdef"), 1000);
        QVERIFY(!IsPasswordEntry(cheap));
        QVERIFY(!VerifyPassword(QStringLiteral("x"), cheap));
    }

    void entryForms_data()
    {
        const auto b64 = [](int bytes) { return QString::fromLatin1(QByteArray(bytes, '\x5a').toBase64()); };
        const auto entry = [&](const QString& count, int salt, int key) {
            return QStringLiteral("pbkdf2-sha256$") + count + QLatin1Char('$') + b64(salt) + QLatin1Char('$') + b64(key);
        };
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("as the program writes") << entry("100000", 16, 32) << true;
        QTest::newRow("the dearest count accepted") << entry("1000000", 16, 32) << true;
        QTest::newRow("ten million iterations") << QStringLiteral("pbkdf2-sha256$10000000$AA==$AA==") << false;
        QTest::newRow("ten million, proper key") << entry("10000000", 16, 32) << false;
        QTest::newRow("one more than the dearest") << entry("1000001", 16, 32) << false;
        QTest::newRow("a 3 200-byte key") << entry("100000", 16, 3200) << false;
        QTest::newRow("a 31-byte key") << entry("100000", 16, 31) << false;
        QTest::newRow("a 4-byte salt") << entry("100000", 4, 32) << false;
        QTest::newRow("a 100-byte salt") << entry("100000", 100, 32) << false;
        QTest::newRow("below the program's count") << entry("99999", 16, 32) << false;
        QTest::newRow("one iteration") << entry("1", 16, 32) << false;
        QTest::newRow("a count beyond 32 bits") << entry("99999999999", 16, 32) << false;
        QTest::newRow("another method") << QString(entry("100000", 16, 32)).replace("sha256", "sha1") << false;
    }
    void entryForms()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        setPasswordIterations(100000);
        QCOMPARE(IsPasswordEntry(text), accepted);
        QCOMPARE(PasswordEntryCost(text) > 0, accepted);
    }

    // A file someone filled with entries that are none (ten million
    // iterations, a 3 200-byte key, a line of 300 000 "$"): the check hashes
    // nothing for them, finds the real entry, and the next rewrite drops them.
    // Well-formed dear entries are entries like any: each costs its hash.
    void entriesThatAreNoneCostNoHashAndGoAtTheNextRewrite()
    {
        QByteArray hostile;
        hostile += "pbkdf2-sha256$10000000$AA==$AA==\r\n";
        hostile += "pbkdf2-sha256$100000$" + QByteArray(16, 's').toBase64() + "$" + QByteArray(3200, 'k').toBase64()
                   + "\r\n";
        for (int i = 0; i < 5; ++i) // well-formed, and dear: 1 000 000 iterations each
            hostile += "pbkdf2-sha256$1000000$" + QByteArray(16, char('a' + i)).toBase64() + "$"
                       + QByteArray(32, char('a' + i)).toBase64() + "\r\n";
        hostile += QByteArray(300000, '$') + "\r\n";
        hostile += HashPassword(QStringLiteral("prof1")).toLatin1() + "\r\n";
        {
            QFile file(PasswordFilePath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(hostile);
        }
        QVERIFY(PasswordExists(QStringLiteral("prof1")).found);
        QVERIFY(!PasswordExists(QStringLiteral("autre")).found);
        // Past the file's salt, one hash for each of the five dear entries, none for the others.
        int hashes = 0;
        const EntriesCheck check = CheckEntries(QStringLiteral("autre"), QString::fromLatin1(hostile).split(QStringLiteral("\r\n")),
                                                EntriesSought::First, [&hashes](qsizetype hashed, qsizetype count) {
                                                    ++hashes;
                                                    return hashed == hashes && count == 5;
                                                });
        QCOMPARE(hashes, 5);
        QVERIFY(!check.verifying.contains(true));
        QVERIFY(!check.stopped);
        // Stopped by the one who waits after two of them: no answer, and the rest are not hashed.
        hashes = 0;
        const EntriesCheck stopped = CheckEntries(QStringLiteral("autre"), QString::fromLatin1(hostile).split(QStringLiteral("\r\n")),
                                                  EntriesSought::First, [&hashes](qsizetype hashed, qsizetype) {
                                                      ++hashes;
                                                      return hashed < 2;
                                                  });
        QCOMPARE(hashes, 2);
        QVERIFY(stopped.stopped);
        QVERIFY(!stopped.verifying.contains(true));

        QCOMPARE(AddPassword(QStringLiteral("autre")).status, PasswordFileResult::Ok);
        QCOMPARE(fileLines().size(), 7); // the five dear entries, prof1, autre
        for (const QString& line : fileLines())
            QVERIFY(IsPasswordEntry(line));
        QVERIFY(PasswordExists(QStringLiteral("autre")).found);
        QVERIFY(PasswordExists(QStringLiteral("prof1")).found);
    }

    void pbkdf2Vectors_data()
    {
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<QByteArray>("salt");
        QTest::addColumn<int>("iterations");
        QTest::addColumn<int>("length");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("published vector, one iteration, two blocks")
            << QByteArray("passwd") << QByteArray("salt") << 1 << 64
            << QByteArray("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                          "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
        QTest::newRow("many iterations")
            << QByteArray("password") << QByteArray("salt") << 4096 << 32
            << QByteArray("c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
        QTest::newRow("published vector, 80000 iterations")
            << QByteArray("Password") << QByteArray("NaCl") << 80000 << 64
            << QByteArray("4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
                          "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d");
    }
    void pbkdf2Vectors()
    {
        QFETCH(QByteArray, password);
        QFETCH(QByteArray, salt);
        QFETCH(int, iterations);
        QFETCH(int, length);
        QFETCH(QByteArray, expected);
        QCOMPARE(Pbkdf2Sha256(password, salt, iterations, length).toHex(), expected);
    }

    void entriesWrittenEarlierStillOpen_data()
    {
        // Entries as "passe" holds them, written by the program before its hash
        // code changed: each must still open with its password and no other.
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("entry");
        QTest::newRow("the real count")
            << "Prof1"
            << "pbkdf2-sha256$100000$MDEyMzQ1Njc4OWFiY2RlZg==$Q2soEPMsoKCODH2uqi/TLr03JztnlrAvG99qKSchM/c=";
        QTest::newRow("accents and blanks, in UTF-8")
            << QStringLiteral("Élève à 2 €")
            << "pbkdf2-sha256$1000$c2VsLWRlLW1lci0xNm9jdA==$bcUILk45K5q/7obXjQKnQkZMNKsiLQNJcbYAmJzJU/s=";
    }
    void entriesWrittenEarlierStillOpen()
    {
        QFETCH(QString, password);
        QFETCH(QString, entry);
        QVERIFY(VerifyPassword(password, entry));
        QVERIFY(!VerifyPassword(password.toLower(), entry));
        QVERIFY(!VerifyPassword(password + QLatin1Char(' '), entry));
        QVERIFY(!VerifyPassword(password.chopped(1), entry));
    }

    void hashIsSaltedAndNeverTheClearText()
    {
        const QString a = HashPassword(QStringLiteral("Secret12"), 1000);
        const QString b = HashPassword(QStringLiteral("Secret12"), 1000);
        QVERIFY(a != b); // a fresh salt each time
        QVERIFY(!a.contains(QStringLiteral("Secret12")));
        QVERIFY(VerifyPassword(QStringLiteral("Secret12"), a));
        QVERIFY(VerifyPassword(QStringLiteral("Secret12"), b));
        QVERIFY(!VerifyPassword(QStringLiteral("secret12"), a));
        QVERIFY(!VerifyPassword(QStringLiteral("Secret1"), a));
        QVERIFY(!VerifyPassword(QStringLiteral("Secret12"), QStringLiteral("Secret12")));
        QVERIFY(!VerifyPassword(QString(), QStringLiteral("pbkdf2-sha256$0$AA==$AA==")));
    }

    void defaultPassword_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("as shipped") << "4627KW" << true;
        QTest::newRow("lower case") << "4627kw" << true;
        QTest::newRow("mixed case") << "4627kW" << true;
        QTest::newRow("blank around it") << " 4627KW" << false;
        QTest::newRow("shorter") << "4627K" << false;
        QTest::newRow("empty") << "" << false;
    }
    void defaultPassword()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QCOMPARE(IsDefaultPassword(typed), accepted);
    }

    void defaultPasswordIsASetting()
    {
        // The store may hold another hash: the built-in one no longer opens.
        SaveRegValue(HKEY_LOCAL_MACHINE, SettingKey, QStringLiteral("DefaultPassword"), REG_SZ,
                     HashPassword(QStringLiteral("ECOLE9"), 1000));
        QVERIFY(IsDefaultPassword(QStringLiteral("ecole9")));
        QVERIFY(!IsDefaultPassword(QStringLiteral("4627KW")));
        // A value that is not a hash is never compared as a clear password.
        SaveRegValue(HKEY_LOCAL_MACHINE, SettingKey, QStringLiteral("DefaultPassword"), REG_SZ,
                     QStringLiteral("ABC"));
        QVERIFY(!IsDefaultPassword(QStringLiteral("ABC")));
        QVERIFY(IsDefaultPassword(QStringLiteral("4627KW")));
    }

    void firstCheckCreatesTheFile()
    {
        QVERIFY(!QFile::exists(PasswordFilePath()));
        const PasswordFileResult r = PasswordExists(QStringLiteral("x"));
        QCOMPARE(r.status, PasswordFileResult::Ok);
        QVERIFY(!r.found);
        QVERIFY(QFile::exists(PasswordFilePath()));
        QCOMPARE(fileText(), QString());
    }

    void file_data()
    {
        // Passwords created in turn, then the typed one and whether it opens.
        // Created passwords are long enough (or hold characters a hash never
        // has) that finding one in an entry can only mean it was written in clear.
        QTest::addColumn<QStringList>("created");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("found");
        QTest::newRow("created once") << QStringList{"Maths2024"} << "Maths2024" << true;
        QTest::newRow("other letter case refused") << QStringList{"Maths2024"} << "maths2024" << false;
        QTest::newRow("part of an entry refused") << QStringList{"Maths2024"} << "Maths" << false;
        QTest::newRow("longer than the entry refused") << QStringList{"Maths"} << "Maths2024" << false;
        QTest::newRow("comma inside") << QStringList{"a,b"} << "a,b" << true;
        QTest::newRow("comma: a half does not open") << QStringList{"a,b"} << "a" << false;
        QTest::newRow("quotes inside") << QStringList{"\"prof\""} << "\"prof\"" << true;
        QTest::newRow("quotes: inner text does not open") << QStringList{"\"prof\""} << "prof" << false;
        QTest::newRow("blanks count") << QStringList{" prof "} << " prof " << true;
        QTest::newRow("blanks count, trimmed refused") << QStringList{" prof "} << "prof" << false;
        QTest::newRow("second of two") << QStringList{"premier", "deuxieme"} << "deuxieme" << true;
        QTest::newRow("empty never opens") << QStringList{"unique"} << "" << false;
        QTest::newRow("accents") << QStringList{"Élève€"} << "Élève€" << true;
    }
    void file()
    {
        QFETCH(QStringList, created);
        QFETCH(QString, typed);
        QFETCH(bool, found);
        for (const QString& p : created)
            QCOMPARE(AddPassword(p).status, PasswordFileResult::Ok);
        QCOMPARE(fileLines().size(), created.size());
        for (const QString& line : fileLines()) {
            QVERIFY(IsPasswordEntry(line));
            for (const QString& p : created)
                QVERIFY2(!line.contains(p), "a password is in the file in clear");
        }
        QCOMPARE(PasswordExists(typed).found, found);
    }

    void createdTwiceThenChanged()
    {
        AddPassword(QStringLiteral("prof1"));
        AddPassword(QStringLiteral("prof1"));
        AddPassword(QStringLiteral("autre"));
        QCOMPARE(fileLines().size(), 3);
        QCOMPARE(ChangePassword(QStringLiteral("prof1"), QStringLiteral("prof2")).status, PasswordFileResult::Ok);
        // Every entry of the old password goes; the other one stays; the new one is appended.
        QCOMPARE(fileLines().size(), 2);
        QVERIFY(!PasswordExists(QStringLiteral("prof1")).found);
        QVERIFY(PasswordExists(QStringLiteral("prof2")).found);
        QVERIFY(PasswordExists(QStringLiteral("autre")).found);
        QVERIFY(VerifyPassword(QStringLiteral("prof2"), fileLines().last()));
        QVERIFY(!QFile::exists(PasswordFilePath() + QStringLiteral(".tmp")));
    }

    void unreadableFileIsAFailure()
    {
        // A folder in the file's place can't be read as the file.
        QDir().mkpath(PasswordFilePath());
        const PasswordFileResult r = PasswordExists(QStringLiteral("prof1"));
        QCOMPARE(r.status, PasswordFileResult::Failed);
        QVERIFY(!r.found);
        QCOMPARE(ChangePassword(QStringLiteral("a"), QStringLiteral("b")).status, PasswordFileResult::Failed);
    }

    // A "passe" of thousands of entries, over 1 MiB, each with a salt of its
    // own as an older version wrote them: adding a password, at the program's
    // own cost, keeps every entry, in its order, and appends the new one,
    // which opens the program.
    void largeFileKeptWholeWhenAPasswordIsAdded()
    {
        setPasswordIterations(kProgramCost);
        QByteArray before;
        for (int i = 0; i < 13000; ++i) {
            QByteArray salt = QByteArray::number(i).rightJustified(16, '0');
            QByteArray key = QByteArray::number(i * 7).rightJustified(32, 'k');
            before += "pbkdf2-sha256$100000$" + salt.toBase64() + "$" + key.toBase64() + "\r\n";
        }
        QVERIFY(before.size() > 1024 * 1024);
        writeFile(before);
        QCOMPARE(AddPassword(QStringLiteral("nouveau")).status, PasswordFileResult::Ok);
        const QByteArray after = fileText().toLatin1();
        QVERIFY(after.startsWith(before));
        const QStringList added = QString::fromLatin1(after.mid(before.size())).split(QStringLiteral("\r\n"));
        QCOMPARE(added.size(), 2); // one entry, then the end of its line
        QVERIFY(added.last().isEmpty());
        QVERIFY(VerifyPassword(QStringLiteral("nouveau"), added.first()));
        QVERIFY(PasswordExists(QStringLiteral("nouveau")).found);
    }

    // A thousand passwords at the program's own cost: the first and the last
    // open the program, and a thousand and first is taken. The passwords
    // between them are entries of passwords no one here knows, with the
    // file's salt, as the program writes them.
    void thousandPasswordsEachOpen()
    {
        setPasswordIterations(kProgramCost);
        QCOMPARE(AddPassword(QStringLiteral("Premier0001")).status, PasswordFileResult::Ok);
        const QByteArray salt = FileSalt(fileLines());
        QVERIFY(!salt.isEmpty());
        QByteArray file = fileText().toLatin1();
        for (int i = 2; i < 1000; ++i)
            file += unknownEntry(salt, i);
        writeFile(file);
        QCOMPARE(AddPassword(QStringLiteral("Dernier1000")).status, PasswordFileResult::Ok);
        QCOMPARE(fileLines().size(), 1000);
        QCOMPARE(saltsOf(fileLines()).size(), 1); // one hash checks them all
        QVERIFY(PasswordExists(QStringLiteral("Premier0001")).found);
        QVERIFY(PasswordExists(QStringLiteral("Dernier1000")).found);
        QVERIFY(!PasswordExists(QStringLiteral("Dernier100")).found);

        // The creation dialog takes a thousand and first without a word.
        ScriptedDialogs boxes; // no box
        PasswordCreationDialog& dialog = PasswordCreationDialog::instance();
        QTest::keyClicks(control<QLineEdit>(dialog, "MotDePasse(0)"), QStringLiteral("Encore1001"));
        QTest::keyClicks(control<QLineEdit>(dialog, "MotDePasse(1)"), QStringLiteral("Encore1001"));
        QTest::mouseClick(control<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
        QVERIFY(!PasswordCreationDialog::isLoaded());
        QCOMPARE(fileLines().size(), 1001);
        QVERIFY(PasswordExists(QStringLiteral("Encore1001")).found);
        QVERIFY(PasswordExists(QStringLiteral("Premier0001")).found);
    }

    void olderFileEntriesAllOpen_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("writable");
        QTest::newRow("30 entries, file writable") << 30 << true;
        QTest::newRow("5 entries, file read-only") << 5 << false;
    }

    // A file written by an older version: each entry with a salt of its own.
    // Every one of its passwords opens the program; each takes the file's
    // salt when it opens (the file may be written), so that the next checks
    // hash the typed password once.
    void olderFileEntriesAllOpen()
    {
        QFETCH(int, count);
        QFETCH(bool, writable);
        setPasswordIterations(kProgramCost);
        QByteArray older;
        for (int i = 0; i < count; ++i)
            older += HashPassword(QStringLiteral("Ancien%1").arg(i)).toLatin1() + "\r\n";
        writeFile(older);
        QCOMPARE(saltsOf(fileLines()).size(), count);
        if (!writable)
            QVERIFY(QFile::setPermissions(PasswordFilePath(), QFileDevice::ReadOwner));
        for (int i = 0; i < count; ++i)
            QVERIFY2(PasswordExists(QStringLiteral("Ancien%1").arg(i)).found, qPrintable(QString::number(i)));
        QVERIFY(!PasswordExists(QStringLiteral("Ancien%1").arg(count)).found);
        QCOMPARE(fileLines().size(), count);
        if (!writable) {
            QCOMPARE(fileText().toLatin1(), older);
            QVERIFY(QFile::setPermissions(PasswordFilePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
            return;
        }
        QCOMPARE(saltsOf(fileLines()).size(), 1);
        for (int i = 0; i < count; ++i)
            QVERIFY2(PasswordExists(QStringLiteral("Ancien%1").arg(i)).found, qPrintable(QString::number(i)));
        QVERIFY(!QFile::exists(PasswordFilePath() + QStringLiteral(".lock")));
    }

    // An empty password has no entry, whatever the file holds: a check and
    // a change answer at once, no older entry hashed and the file left as it
    // was. Each of the 2 000 entries has a salt of its own, so a check of
    // them would hash older salts: the wait told after each would count it,
    // and stop the check there (Stopped, not Ok).
    void emptyPasswordChecksNoEntry_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks alone") << QStringLiteral("   ");
    }
    void emptyPasswordChecksNoEntry()
    {
        QFETCH(QString, password);
        setPasswordIterations(kProgramCost);
        QByteArray older;
        for (int i = 1; i <= 2000; ++i)
            older += unknownEntry(QByteArray::number(i).rightJustified(16, 's'), i);
        writeFile(older);
        int hashed = 0;
        const OlderSaltsWait counting = [&hashed](qsizetype, qsizetype) {
            ++hashed;
            return false;
        };
        const PasswordFileResult check = PasswordExists(password, counting);
        QCOMPARE(check.status, PasswordFileResult::Ok);
        QVERIFY(!check.found);
        const PasswordFileResult change = ChangePassword(password, QStringLiteral("nouveau"), counting);
        QCOMPARE(change.status, PasswordFileResult::Ok);
        QVERIFY(!change.found);
        QCOMPARE(hashed, 0);
        QCOMPARE(fileText().toLatin1(), older);
    }

    // The file's limit, at the program's own cost: a password that would
    // make the file larger than is read (16 MB) is refused as full and
    // nothing is written; every password already there still opens, and a
    // change, which takes nothing more, is made.
    void fullFileRefusesAnotherPassword()
    {
        setPasswordIterations(kProgramCost);
        QCOMPARE(AddPassword(QStringLiteral("prof0")).status, PasswordFileResult::Ok);
        const QByteArray salt = FileSalt(fileLines());
        const QByteArray first = fileText().toLatin1();
        QByteArray file = first;
        const qsizetype lines = (16 * 1024 * 1024) / first.size();
        file.reserve(lines * first.size());
        for (int i = 1; i < lines; ++i)
            file += unknownEntry(salt, i);
        QCOMPARE(file.size(), lines * first.size());
        QVERIFY(16 * 1024 * 1024 - file.size() < first.size());
        writeFile(file);
        const PasswordFileResult add = AddPassword(QStringLiteral("prof20"));
        QCOMPARE(add.status, PasswordFileResult::Failed);
        QCOMPARE(add.description,
                 QStringLiteral("Le fichier des mots de passe est plein : aucun mot de passe ne peut y être ajouté."));
        QCOMPARE(fileText().toLatin1(), file);
        QVERIFY(PasswordExists(QStringLiteral("prof0")).found);
        QCOMPARE(ChangePassword(QStringLiteral("prof0"), QStringLiteral("prof20")).status, PasswordFileResult::Ok);
        QVERIFY(PasswordExists(QStringLiteral("prof20")).found);
        QVERIFY(!PasswordExists(QStringLiteral("prof0")).found);

        // The teacher reads why in the creation dialog, and keeps what was typed.
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Information,
                     QStringLiteral("Impossible de créer un mot de passe.\rUne erreur a été rencontrée: Le fichier "
                                    "des mots de passe est plein : aucun mot de passe ne peut y être ajouté."),
                     MsgBox::OK, QStringLiteral("Mot de passe"));
        PasswordCreationDialog& dialog = PasswordCreationDialog::instance();
        QTest::keyClicks(control<QLineEdit>(dialog, "MotDePasse(0)"), QStringLiteral("abc"));
        QTest::keyClicks(control<QLineEdit>(dialog, "MotDePasse(1)"), QStringLiteral("abc"));
        QTest::mouseClick(control<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QVERIFY(PasswordCreationDialog::isLoaded());
        QCOMPARE(control<QLineEdit>(dialog, "MotDePasse(0)")->text(), QStringLiteral("abc"));
        QCOMPARE(fileText().toLatin1().size(), file.size());
    }

    // Two other copies add ten passwords each at the same time: all twenty
    // are kept, with the file's one salt, and each opens the program.
    void copiesAddingPasswordsAtOnceKeepEveryOne()
    {
        setPasswordIterations(kProgramCost);
        OtherCopy first({QStringLiteral("passwords"), QStringLiteral("Premier"), QStringLiteral("10")});
        OtherCopy second({QStringLiteral("passwords"), QStringLiteral("Second"), QStringLiteral("10")});
        QVERIFY(first.waitFor("ready"));
        QVERIFY(second.waitFor("ready"));
        first.go();
        second.go();
        QVERIFY2(first.finishedWell(), qPrintable(first.errors()));
        QVERIFY2(second.finishedWell(), qPrintable(second.errors()));
        QCOMPARE(fileLines().size(), 20);
        QCOMPARE(saltsOf(fileLines()).size(), 1);
        for (const QString& copy : {QStringLiteral("Premier"), QStringLiteral("Second")})
            for (int i = 0; i < 10; ++i)
                QVERIFY2(PasswordExists(copy + QString::number(i)).found, qPrintable(copy + QString::number(i)));
        QVERIFY(!QFile::exists(PasswordFilePath() + QStringLiteral(".lock")));
    }

    // A copy killed while it added a password leaves the lock behind: the
    // next addition takes it over at once.
    void lockOfAKilledCopyIsTakenOver()
    {
        setPasswordIterations(kProgramCost);
        const QString lock = PasswordFilePath() + QStringLiteral(".lock");
        OtherCopy killed({QStringLiteral("hold"), lock});
        QVERIFY(killed.waitFor("held"));
        killed.killHard();
        QVERIFY(QFile::exists(lock));
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(AddPassword(QStringLiteral("prof1")).status, PasswordFileResult::Ok);
        QVERIFY2(clock.elapsed() < platform::kSharedLockWaitMs, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!QFile::exists(lock));
        QVERIFY(PasswordExists(QStringLiteral("prof1")).found);
    }

    // Another copy that keeps "passe" locked past the wait: the password is
    // not added, the dialog says why and keeps what was typed.
    void fileLockedByAnotherCopyIsNotChanged()
    {
        QCOMPARE(AddPassword(QStringLiteral("prof1")).status, PasswordFileResult::Ok);
        const QString before = fileText();
        OtherCopy holder({QStringLiteral("hold"), PasswordFilePath() + QStringLiteral(".lock")});
        QVERIFY(holder.waitFor("held"));
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Information,
                     QStringLiteral("Impossible de créer un mot de passe.\rUne erreur a été rencontrée: Le fichier "
                                    "des mots de passe est en cours de modification par une autre copie de Calvorin. "
                                    "Réessayez dans un instant."),
                     MsgBox::OK, QStringLiteral("Mot de passe"));
        PasswordCreationDialog& dialog = PasswordCreationDialog::instance();
        QTest::keyClicks(control<QLineEdit>(dialog, "MotDePasse(0)"), QStringLiteral("prof2"));
        QTest::keyClicks(control<QLineEdit>(dialog, "MotDePasse(1)"), QStringLiteral("prof2"));
        QTest::mouseClick(control<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QVERIFY(PasswordCreationDialog::isLoaded());
        QCOMPARE(fileText(), before);
        QVERIFY(PasswordExists(QStringLiteral("prof1")).found); // a check does not wait for the lock
    }

    // A file too large to be read whole is neither checked nor rewritten:
    // the failure is told, and the file stays as it was.
    void fileTooLargeIsRefusedWhole()
    {
        {
            QFile file(PasswordFilePath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(HashPassword(QStringLiteral("prof1")).toLatin1() + "\r\n");
            QVERIFY(file.resize(16 * 1024 * 1024 + 1));
        }
        const PasswordFileResult check = PasswordExists(QStringLiteral("prof1"));
        QCOMPARE(check.status, PasswordFileResult::Failed);
        QCOMPARE(check.description, QStringLiteral("Le fichier des mots de passe dépasse 16\u00A0Mo."));
        const PasswordFileResult add = AddPassword(QStringLiteral("prof2"));
        QCOMPARE(add.status, PasswordFileResult::Failed);
        QCOMPARE(add.description, QStringLiteral("Le fichier des mots de passe dépasse 16\u00A0Mo."));
        QCOMPARE(ChangePassword(QStringLiteral("prof1"), QStringLiteral("prof3")).status, PasswordFileResult::Failed);
        QCOMPARE(QFileInfo(PasswordFilePath()).size(), 16 * 1024 * 1024 + 1);
        QVERIFY(fileLines().first().startsWith(QStringLiteral("pbkdf2-sha256$")));
    }

    // A password that cannot be created because the program's folder may
    // not be written says which file could not be made there: "passe"
    // itself, made (when missing) before the lock beside it is asked for,
    // which the rule of every writer refuses in a folder its owner may not
    // write, whoever runs the program. The dialog keeps what was typed.
    void creationRefusedNamesItsFile()
    {
        const QString path = PasswordFilePath();
        const QString folder = QFileInfo(path).absolutePath();
        const QFileDevice::Permissions folderWas = QFile::permissions(folder);
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        PasswordCreationDialog& dialog = PasswordCreationDialog::instance();
        QTest::keyClicks(control<QLineEdit>(dialog, "MotDePasse(0)"), QStringLiteral("prof2"));
        QTest::keyClicks(control<QLineEdit>(dialog, "MotDePasse(1)"), QStringLiteral("prof2"));
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Information,
                     QStringLiteral("Impossible de créer un mot de passe.\rUne erreur a été rencontrée: "
                                    "Permission refusée : ")
                         + QDir::toNativeSeparators(path),
                     MsgBox::OK, QStringLiteral("Mot de passe"));
        dialog.cmdOK_Click();
        QVERIFY(QFile::setPermissions(folder, folderWas));
        QVERIFY(boxes.allShown());
        QVERIFY(PasswordCreationDialog::isLoaded());
        QCOMPARE(control<QLineEdit>(dialog, "MotDePasse(0)")->text(), QStringLiteral("prof2"));
        QVERIFY(!QFile::exists(path));
    }

    void fileRights_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("readable");
        QTest::newRow("mode 000") << 0 << false;
        QTest::newRow("mode 0444") << 0444 << true;
    }

    // The file's permission bits hold whoever runs the program (the system
    // administrator too): a file its owner may not read is not read, one he
    // may not write is not rewritten, and the dialog says so.
    void fileRights()
    {
        QFETCH(int, mode);
        QFETCH(bool, readable);
        QCOMPARE(AddPassword(QStringLiteral("prof1")).status, PasswordFileResult::Ok);
        const QString before = fileText();
        const QFileDevice::Permissions bits = mode ? QFileDevice::ReadOwner | QFileDevice::ReadUser
                                                         | QFileDevice::ReadGroup | QFileDevice::ReadOther
                                                   : QFileDevice::Permissions();
        QVERIFY(QFile::setPermissions(PasswordFilePath(), bits));

        const PasswordFileResult check = PasswordExists(QStringLiteral("prof1"));
        QCOMPARE(check.status, readable ? PasswordFileResult::Ok : PasswordFileResult::Failed);
        QCOMPARE(check.found, readable);
        QCOMPARE(ChangePassword(QStringLiteral("prof1"), QStringLiteral("prof3")).status, PasswordFileResult::Failed);
        {
            PasswordCreationDialog& dialog = PasswordCreationDialog::instance();
            QTest::keyClicks(control<QLineEdit>(dialog, "MotDePasse(0)"), QStringLiteral("prof2"));
            QTest::keyClicks(control<QLineEdit>(dialog, "MotDePasse(1)"), QStringLiteral("prof2"));
            ScriptedDialogs boxes;
            boxes.expect(MsgBox::Information,
                         QStringLiteral("Impossible de créer un mot de passe.\rUne erreur a été rencontrée: "
                                        "Permission refusée : ")
                             + QDir::toNativeSeparators(PasswordFilePath()),
                         MsgBox::OK, QStringLiteral("Mot de passe"));
            dialog.cmdOK_Click();
            QVERIFY(boxes.allShown());
            QVERIFY(PasswordCreationDialog::isLoaded());
        }
        QVERIFY(QFile::setPermissions(PasswordFilePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(fileText(), before);
        QCOMPARE(QDir(QFileInfo(PasswordFilePath()).absolutePath()).entryList({QStringLiteral("passe*")}),
                 QStringList{QStringLiteral("passe")});
    }

    void fileThatFailsToReadIsAFailure()
    {
        // A file that opens but whose reading fails (an input/output error):
        // the check is a failure, not a wrong password, and nothing is rewritten
        // from the entries that were not read.
        if (!QFile::exists(QStringLiteral("/proc/self/mem")))
            QSKIP("needs /proc/self/mem, a file whose reading fails");
        QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), PasswordFilePath()));
        const PasswordFileResult check = PasswordExists(QStringLiteral("prof1"));
        QCOMPARE(check.status, PasswordFileResult::Failed);
        QVERIFY(!check.description.isEmpty());
        QCOMPARE(AddPassword(QStringLiteral("prof1")).status, PasswordFileResult::Failed);
        QCOMPARE(ChangePassword(QStringLiteral("a"), QStringLiteral("b")).status, PasswordFileResult::Failed);
        QCOMPARE(QFileInfo(PasswordFilePath()).symLinkTarget(), QStringLiteral("/proc/self/mem"));
    }

    void anotherUsersLinkIsNamed_data()
    {
        QTest::addColumn<bool>("nowhere"); // the link leads to no file
        QTest::newRow("another user's link to a file of passwords") << false;
        QTest::newRow("another user's link leading nowhere") << true;
    }
    // Another user's link in the place of "passe" is named, whether it leads
    // to a file or nowhere: the check is a failure, not a wrong password for
    // want of a file, and nothing is made or written where it leads.
    void anotherUsersLinkIsNamed()
    {
        if (::geteuid() != 0)
            QSKIP("another user's link is made by the administrator");
        QFETCH(bool, nowhere);
        const QString path = PasswordFilePath();
        const QString elsewhere = calvorin::test::home() + QStringLiteral("/ailleurs-passe");
        QVERIFY(QDir(QFileInfo(path).absolutePath()).exists() || QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile::remove(path);
        if (!nowhere) {
            QFile file(elsewhere);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("autre\r\n");
        }
        QVERIFY(QFile::link(elsewhere, path));
        QCOMPARE(::lchown(QFile::encodeName(path).constData(), 4242, 4242), 0);
        const calvorin::test::LinkState linkWas = calvorin::test::linkStateOf(path);
        const PasswordFileResult check = PasswordExists(QStringLiteral("prof1"));
        QCOMPARE(check.status, PasswordFileResult::Failed);
        QCOMPARE(check.description, platform::LinkOfAnotherUserText(path));
        QVERIFY(!check.found);
        QCOMPARE(calvorin::test::linkStateOf(path), linkWas);
        QCOMPARE(calvorin::test::fileBytes(elsewhere), nowhere ? QByteArray("<absent>") : QByteArray("autre\r\n"));
    }

    void createDialog_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("message"); // "" when created
        QTest::newRow("first empty") << "" << "abc" << "Tapez votre mot de passe.";
        QTest::newRow("first blanks only") << "   " << "   " << "Tapez votre mot de passe.";
        QTest::newRow("second empty") << "abc" << "" << "Retapez votre nouveau mot de passe.";
        QTest::newRow("different") << "abc" << "abd" << "Vous n'avez pas correctement retapé votre mot de passe.";
        QTest::newRow("differ by a blank") << "abc" << "abc " << "Vous n'avez pas correctement retapé votre mot de passe.";
        QTest::newRow("same") << "abc" << "abc" << "";
    }
    void createDialog()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, message);
        ScriptedDialogs boxes;
        if (!message.isEmpty())
            boxes.expect(MsgBox::Exclamation, message, MsgBox::OK, QStringLiteral("Mot de passe"));
        PasswordCreationDialog& dialog = PasswordCreationDialog::instance();
        QCOMPARE(dialog.Caption(), QStringLiteral("Créer un mot de passe"));
        control<QLineEdit>(dialog, "MotDePasse(0)")->setText(first);
        control<QLineEdit>(dialog, "MotDePasse(1)")->setText(second);
        QTest::mouseClick(control<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QCOMPARE(PasswordCreationDialog::isLoaded(), !message.isEmpty());
        QCOMPARE(PasswordExists(first).found, message.isEmpty());
    }

    void createDialogKeepsTypingWhenTheFileFails()
    {
        // A folder in the file's place: it can't be written.
        QDir().mkpath(PasswordFilePath());
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Information, QString(), MsgBox::OK, QStringLiteral("Mot de passe"));
        PasswordCreationDialog& dialog = PasswordCreationDialog::instance();
        control<QLineEdit>(dialog, "MotDePasse(0)")->setText(QStringLiteral("abc"));
        control<QLineEdit>(dialog, "MotDePasse(1)")->setText(QStringLiteral("abc"));
        dialog.cmdOK_Click();
        QVERIFY(boxes.allShown());
        QVERIFY(boxes.messages().first().startsWith(
            QStringLiteral("Impossible de créer un mot de passe.\rUne erreur a été rencontrée: ")));
        QVERIFY(PasswordCreationDialog::isLoaded());
        QCOMPARE(control<QLineEdit>(dialog, "MotDePasse(0)")->text(), QStringLiteral("abc"));
    }

    void changeDialog_data()
    {
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("fresh");
        QTest::addColumn<QString>("again");
        QTest::addColumn<QString>("message"); // "" when changed
        QTest::newRow("old empty") << "" << "b" << "b" << "Tapez votre ancien mot de passe.";
        QTest::newRow("new empty") << "prof1" << " " << "b" << "Tapez votre nouveau mot de passe.";
        QTest::newRow("again empty") << "prof1" << "b" << "" << "Retapez votre nouveau mot de passe.";
        QTest::newRow("old unknown") << "prof9" << "b" << "b" << "L'ancien mot de passe que vous avez tapé est erroné.";
        QTest::newRow("old a part of an entry") << "prof" << "b" << "b"
                                                << "L'ancien mot de passe que vous avez tapé est erroné.";
        QTest::newRow("default password is not in the file") << "4627KW" << "b" << "b"
                                                             << "L'ancien mot de passe que vous avez tapé est erroné.";
        QTest::newRow("retyped differently") << "prof1" << "b" << "c"
                                             << "Vous n'avez pas correctement retapé votre nouveau mot de passe.";
        QTest::newRow("old unknown and retyped differently: the old one told first")
            << "prof9" << "b" << "c" << "L'ancien mot de passe que vous avez tapé est erroné.";
        QTest::newRow("changed") << "prof1" << "nouveau" << "nouveau" << "";
    }
    void changeDialog()
    {
        QFETCH(QString, old);
        QFETCH(QString, fresh);
        QFETCH(QString, again);
        QFETCH(QString, message);
        AddPassword(QStringLiteral("prof1"));
        ScriptedDialogs boxes;
        if (!message.isEmpty())
            boxes.expect(MsgBox::Exclamation, message, MsgBox::OK, QStringLiteral("Mot de passe"));
        PasswordChangeDialog& dialog = PasswordChangeDialog::instance();
        QCOMPARE(dialog.Caption(), QStringLiteral("Modifier le mot de passe"));
        control<QLineEdit>(dialog, "MotDePasse(0)")->setText(old);
        control<QLineEdit>(dialog, "MotDePasse(1)")->setText(fresh);
        control<QLineEdit>(dialog, "MotDePasse(2)")->setText(again);
        QTest::mouseClick(control<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QCOMPARE(PasswordChangeDialog::isLoaded(), !message.isEmpty());
        QCOMPARE(PasswordExists(QStringLiteral("prof1")).found, !message.isEmpty());
        QCOMPARE(PasswordExists(fresh).found, message.isEmpty());
    }

    // "Modifier" on a new installation, where no password was ever created
    // and there is no "passe": the check makes the file (empty) and finds no
    // entry of the old password, as for any old password it does not hold.
    // The dialog stays with what was typed, to be corrected. (Where the file
    // can't be made, the failure is told: changeWhereTheFileCannotBeMadeNamesItsCause.)
    void changeDialogOnANewInstallation_data()
    {
        QTest::addColumn<QString>("again"); // the new password typed again
        QTest::addColumn<bool>("folderReadOnly");
        QTest::newRow("new password retyped alike") << "nouveau" << false;
        QTest::newRow("new password retyped differently") << "nouvau" << false;
    }
    void changeDialogOnANewInstallation()
    {
        QFETCH(QString, again);
        QFETCH(bool, folderReadOnly);
        const QString path = PasswordFilePath();
        QVERIFY(!QFile::exists(path));
        const QString folder = QFileInfo(path).absolutePath();
        const QFileDevice::Permissions folderWas = QFile::permissions(folder);
        if (folderReadOnly)
            QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        PasswordChangeDialog& dialog = PasswordChangeDialog::instance();
        const QStringList typed = {QStringLiteral("prof1"), QStringLiteral("nouveau"), again};
        for (int i = 0; i < 3; ++i) {
            QLineEdit* box = control<QLineEdit>(dialog, qPrintable(QStringLiteral("MotDePasse(%1)").arg(i)));
            box->setFocus();
            QTest::keyClicks(box, typed[i]);
        }
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation, QStringLiteral("L'ancien mot de passe que vous avez tapé est erroné."),
                     MsgBox::OK, QStringLiteral("Mot de passe"));
        QTest::mouseClick(control<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
        QFile::setPermissions(folder, folderWas);
        QVERIFY(boxes.allShown());
        QVERIFY(PasswordChangeDialog::isLoaded());
        for (int i = 0; i < 3; ++i)
            QCOMPARE(control<QLineEdit>(dialog, qPrintable(QStringLiteral("MotDePasse(%1)").arg(i)))->text(),
                     typed[i]);
        QCOMPARE(QFile::exists(path), !folderReadOnly);
        QCOMPARE(fileText(), QString());
    }

private:
    // Where "passe" is out of the program's reach: the folder that holds it
    // is set up as the row says, and the path of "passe" there returned.
    // "read-only folder": the program folder, its write permission off;
    // "missing folder": the program folder where a file stands on the way;
    // "own link to a missing folder": the user's own link at "passe", leading
    // into a folder that is not there; "folder out of reach": the program
    // folder in a folder this user may not go through.
    QString placePasswordFile(const QString& where)
    {
        const QString home = calvorin::test::home();
        if (where == QStringLiteral("read-only folder")) {
            const QString folder = QFileInfo(PasswordFilePath()).absolutePath();
            m_closedFolder = folder;
            if (!QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner))
                return QString();
            return PasswordFilePath();
        }
        if (where == QStringLiteral("own link to a missing folder")) {
            if (!QFile::link(home + QStringLiteral("/absent/passe"), PasswordFilePath()))
                return QString();
            return PasswordFilePath();
        }
        m_realHome = qgetenv("CALVORIN_HOME");
        if (where == QStringLiteral("missing folder")) {
            QFile file(home + QStringLiteral("/fichier"));
            if (!file.open(QIODevice::WriteOnly))
                return QString();
            qputenv("CALVORIN_HOME", QFile::encodeName(home + QStringLiteral("/fichier/data")));
        } else {
            if (!QDir().mkpath(home + QStringLiteral("/ferme/data")))
                return QString();
            m_closedFolder = home + QStringLiteral("/ferme");
            if (!QFile::setPermissions(m_closedFolder, QFileDevice::Permissions()))
                return QString();
            qputenv("CALVORIN_HOME", QFile::encodeName(home + QStringLiteral("/ferme/data")));
        }
        m_homeMoved = true;
        return PasswordFilePath();
    }
    void givePasswordFileBack()
    {
        if (m_homeMoved)
            qputenv("CALVORIN_HOME", m_realHome);
        m_homeMoved = false;
        if (!m_closedFolder.isEmpty())
            QFile::setPermissions(m_closedFolder,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_closedFolder.clear();
    }
    QByteArray m_realHome;
    bool m_homeMoved = false;
    QString m_closedFolder;

private slots:
    void cleanup()
    {
        givePasswordFileBack();
    }

    void changeWhereTheFileCannotBeMadeNamesItsCause_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("again"); // the new password typed again
        QTest::addColumn<QString>("cause");
        const QString refused = QStringLiteral("Permission refusée");
        const QString noPath = QStringLiteral("Chemin d'accès introuvable");
        QTest::newRow("a program folder that may not be written") << "read-only folder" << "nouveau" << refused;
        QTest::newRow("a program folder that may not be written, retyped differently")
            << "read-only folder" << "nouvau" << refused;
        QTest::newRow("a program folder that is missing") << "missing folder" << "nouveau" << noPath;
        QTest::newRow("a program folder that is missing, retyped differently")
            << "missing folder" << "nouvau" << noPath;
        QTest::newRow("the user's own link into a missing folder")
            << "own link to a missing folder" << "nouveau" << noPath;
        QTest::newRow("a program folder in a folder that may not be gone through")
            << "folder out of reach" << "nouveau" << refused;
        QTest::newRow("a program folder in a folder that may not be gone through, retyped differently")
            << "folder out of reach" << "nouvau" << refused;
    }
    // "Modifier" where "passe" is not there and can't be made (or can't be
    // reached): the message names the file after the system's cause, rather
    // than blame the old password typed; nothing is made anywhere, and the
    // dialog closes as after any failure of the file.
    void changeWhereTheFileCannotBeMadeNamesItsCause()
    {
        QFETCH(QString, where);
        QFETCH(QString, again);
        QFETCH(QString, cause);
        if (where == QStringLiteral("folder out of reach") && ::geteuid() == 0)
            QSKIP("the administrator goes through every folder");
        QVERIFY(!QFile::exists(PasswordFilePath()));
        PasswordChangeDialog& dialog = PasswordChangeDialog::instance();
        const QStringList typed = {QStringLiteral("prof1"), QStringLiteral("nouveau"), again};
        for (int i = 0; i < 3; ++i) {
            QLineEdit* box = control<QLineEdit>(dialog, qPrintable(QStringLiteral("MotDePasse(%1)").arg(i)));
            box->setFocus();
            QTest::keyClicks(box, typed[i]);
        }
        const QString path = placePasswordFile(where);
        QVERIFY(!path.isEmpty());
        const QString named = cause + QStringLiteral(" : ") + QDir::toNativeSeparators(path);
        ScriptedDialogs boxes;
        if (again == typed[1])
            boxes.expect(MsgBox::Exclamation, QStringLiteral("Une erreur a été rencontrée : \r") + named, MsgBox::OK,
                         QStringLiteral("Modification du mot de passe"));
        else
            boxes.expect(MsgBox::Exclamation,
                         QStringLiteral("Impossible de modifier le mot de passe.\rUne erreur a été rencontrée: ")
                             + named,
                         MsgBox::OK, QStringLiteral("CALVORIN"));
        QTest::mouseClick(control<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
        givePasswordFileBack();
        QVERIFY(boxes.allShown());
        QVERIFY(!PasswordChangeDialog::isLoaded());
        QVERIFY(!QFileInfo(path).exists());
        QVERIFY(!QFileInfo::exists(calvorin::test::home() + QStringLiteral("/absent")));
        QVERIFY(!QFileInfo::exists(PasswordFilePath()));
    }

    void checkWhereTheFileCannotBeMade_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("cause");
        QTest::newRow("a program folder that may not be written") << "read-only folder" << "Permission refusée";
        QTest::newRow("a program folder that is missing") << "missing folder" << "Chemin d'accès introuvable";
        QTest::newRow("a program folder in a folder that may not be gone through")
            << "folder out of reach" << "Permission refusée";
    }
    // A check at a log-in: a file that is not there, and can't be made,
    // holds no password (the password typed is refused, nothing said); one
    // whose folder can't be gone through may hold it: the failure is told,
    // naming the file. A creation names the file that could not be made.
    void checkWhereTheFileCannotBeMade()
    {
        QFETCH(QString, where);
        QFETCH(QString, cause);
        if (where == QStringLiteral("folder out of reach") && ::geteuid() == 0)
            QSKIP("the administrator goes through every folder");
        const QString path = placePasswordFile(where);
        QVERIFY(!path.isEmpty());
        const QString named = cause + QStringLiteral(" : ") + QDir::toNativeSeparators(path);
        const bool outOfReach = where == QStringLiteral("folder out of reach");
        {
            ScriptedDialogs boxes;
            if (outOfReach)
                boxes.expect(MsgBox::Exclamation,
                             QStringLiteral("Impossible de lire le fichier des mots de passe.\rUne erreur a été "
                                            "rencontrée: ")
                                 + named,
                             MsgBox::OK, QStringLiteral("CALVORIN"));
            QCOMPARE(PasswordFileAccepts(QStringLiteral("prof1")), PasswordFileAnswer::Refused);
            QVERIFY(boxes.allShown());
        }
        const PasswordFileResult added = AddPassword(QStringLiteral("prof1"));
        QCOMPARE(added.status, PasswordFileResult::Failed);
        QCOMPARE(added.description, named);
        givePasswordFileBack();
        QVERIFY(!QFileInfo(path).exists());
        QVERIFY(!QFileInfo::exists(path + QStringLiteral(".lock")));
    }

    // The old password checked against an older file's entries (a hash
    // each, at the program's cost): the dialog answers meanwhile, and
    // Escape, "Annuler" or its close box stop the check at once and close
    // the dialog; "passe" stays as it was.
    void changeDialogStopsAnOlderFileCheck_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Escape") << "escape";
        QTest::newRow("Annuler") << "annuler";
        QTest::newRow("close box") << "closebox";
    }
    void changeDialogStopsAnOlderFileCheck()
    {
        QFETCH(QString, how);
        QByteArray file;
        for (int i = 1; i <= 2000; ++i)
            file += unknownEntry(QByteArray::number(i).rightJustified(16, 's'), i);
        writeFile(file);
        PasswordChangeDialog& dialog = PasswordChangeDialog::instance();
        dialog.Show();
        QTest::keyClicks(dialog.MotDePasse[0], QStringLiteral("ancien"));
        QTest::keyClicks(dialog.MotDePasse[1], QStringLiteral("nouveau"));
        QTest::keyClicks(dialog.MotDePasse[2], QStringLiteral("nouveau"));
        int stoppedAt = -1;
        QString shown;
        // Unstopped, the check would last a minute: a stop not obeyed fails in seconds.
        calvorin::test::Deadline deadline;
        deadline.arm(20000, QStringLiteral("the check of the old password showed no progress in 20 s"));
        // The count's groups apart as the locale writes them.
        const QString third = QStringLiteral("Vérification du mot de passe en cours... (3 anciennes entrées sur "
                                             "2\u00A0000)\nAppuyez sur Échap pour l'arrêter.")
                                  .replace(QChar(0xA0), QLocale().groupSeparator());
        QTimer watch;
        watch.setInterval(0);
        connect(&watch, &QTimer::timeout, this, [&] {
            if (stoppedAt >= 0 || !dialog.lblVerification->isVisible())
                return;
            shown = dialog.lblVerification->text();
            if (shown != third)
                return;
            stoppedAt = 3;
            deadline.arm(5000, QStringLiteral("the check of the old password went on 5 s after its stop (%1)").arg(how));
            if (how == QStringLiteral("escape"))
                QTest::keyClick(dialog.MotDePasse[2], Qt::Key_Escape);
            else if (how == QStringLiteral("annuler"))
                QTest::mouseClick(dialog.cmdAnnuler, Qt::LeftButton);
            else
                dialog.close();
        });
        {
            ScriptedDialogs boxes; // no box
            watch.start();
            QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
            watch.stop();
            deadline.disarm();
        }
        QCOMPARE(stoppedAt, 3);
        QCOMPARE(shown, third);
        QVERIFY(!PasswordChangeDialog::isLoaded());
        QCOMPARE(calvorin::test::fileBytes(PasswordFilePath()), file);
    }

    // A change checks the old password against an older file's entries (a
    // hash each, at the program's cost) without holding "passe": another copy
    // that writes meanwhile does so at once, and the change, made under the
    // lock on the file as it is then, keeps what the other copy wrote. An
    // entry of the old password added meanwhile goes with the others; a salt
    // the check had not met (the other copy's first entry of the current
    // count) is checked too; the old password changed meanwhile by the other
    // copy refuses this change, which writes nothing.
    void anotherCopyWritesDuringAChangeCheck_data()
    {
        QTest::addColumn<QStringList>("copy");   // what the other copy does
        QTest::addColumn<int>("olderCost");      // the count of the older entries, the old password's among them
        QTest::addColumn<QString>("kept");       // the password of the other copy's entry kept, "" none
        QTest::addColumn<bool>("changed");       // this copy's change made
        const QString add = QStringLiteral("passwords");
        QTest::newRow("another password added")
            << QStringList{add, QStringLiteral("Autre"), QStringLiteral("1")} << kProgramCost << "Autre0" << true;
        QTest::newRow("the old password added again")
            << QStringList{add, QStringLiteral("ancien"), QStringLiteral("1")} << kProgramCost << "" << true;
        QTest::newRow("a password added with a salt the check had not met")
            << QStringList{add, QStringLiteral("Autre"), QStringLiteral("1")} << kProgramCost + 1 << "Autre0" << true;
        QTest::newRow("the old password changed by the other copy")
            << QStringList{QStringLiteral("change"), QStringLiteral("ancien0"), QStringLiteral("autre")}
            << kProgramCost << "autre" << false;
    }
    void anotherCopyWritesDuringAChangeCheck()
    {
        QFETCH(QStringList, copy);
        QFETCH(int, olderCost);
        QFETCH(QString, kept);
        QFETCH(bool, changed);
        setPasswordIterations(kProgramCost);
        // The other copy writes while the check waits between two hashes, as
        // the window's events run; the older entries after that point make
        // the check go on a little once it has written (some 30 ms each).
        constexpr int kOlder = 20;
        QByteArray older;
        QList<QByteArray> olderLines;
        olderLines << HashPassword(QStringLiteral("ancien0"), olderCost).toLatin1() + "\r\n";
        for (int i = 1; i <= kOlder; ++i)
            olderLines << unknownEntry(QByteArray::number(i).rightJustified(16, 's'), i, olderCost);
        for (const QByteArray& line : olderLines)
            older += line;
        writeFile(older);
        OtherCopy other(copy);
        QVERIFY(other.waitFor("ready"));

        PasswordChangeDialog& dialog = PasswordChangeDialog::instance();
        dialog.Show();
        QTest::keyClicks(dialog.MotDePasse[0], QStringLiteral("ancien0"));
        QTest::keyClicks(dialog.MotDePasse[1], QStringLiteral("nouveau"));
        QTest::keyClicks(dialog.MotDePasse[2], QStringLiteral("nouveau"));
        // Once the check has gone through a few older entries, the other
        // copy writes, and the check goes on when it is done. The check
        // waits for it meanwhile: had the check held the lock, the other
        // copy would have given up after its wait for it and said so.
        bool otherWent = false;
        bool otherDone = false;
        QTimer watch;
        watch.setInterval(0);
        connect(&watch, &QTimer::timeout, this, [&] {
            // The older salts: all the file's but the one new entries take, when one has their count.
            const QString shown = dialog.lblVerification->text();
            if (otherWent
                || (shown != PasswordCheckWait::ProgressText(3, kOlder)
                    && shown != PasswordCheckWait::ProgressText(3, kOlder + 1)))
                return;
            otherWent = true;
            other.go();
            otherDone = other.finishedWell(30000);
        });
        {
            ScriptedDialogs boxes;
            if (!changed)
                boxes.expect(MsgBox::Exclamation,
                             QStringLiteral("L'ancien mot de passe vient d'être modifié par une autre copie de "
                                            "Calvorin.\rTapez l'ancien mot de passe tel qu'il est maintenant."),
                             MsgBox::OK, QStringLiteral("Mot de passe"));
            watch.start();
            QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
            watch.stop();
            QVERIFY(boxes.allShown());
        }
        QVERIFY2(otherWent, "the other copy did not write during the check");
        QVERIFY2(otherDone, qPrintable(other.errors()));
        QCOMPARE(PasswordChangeDialog::isLoaded(), !changed);

        // Every older entry but the old password's is kept; besides them, the
        // other copy's entry and, when changed, the new password's.
        const QStringList lines = fileLines();
        QStringList fresh;
        for (const QString& line : lines)
            if (!olderLines.mid(1).contains(line.toLatin1() + "\r\n"))
                fresh << line;
        QCOMPARE(lines.size() - fresh.size(), kOlder);
        QCOMPARE(fresh.size(), int(!kept.isEmpty()) + int(changed));
        const auto opening = [&](const QString& password) {
            return int(std::count_if(fresh.cbegin(), fresh.cend(),
                                     [&](const QString& entry) { return VerifyPassword(password, entry); }));
        };
        if (!kept.isEmpty())
            QCOMPARE(opening(kept), 1);
        QCOMPARE(opening(QStringLiteral("nouveau")), changed ? 1 : 0);
        QCOMPARE(opening(QStringLiteral("ancien0")), 0);
        // The new entries share the file's one salt, whichever copy wrote first.
        QCOMPARE(saltsOf(fresh).size(), 1);
        QVERIFY(!QFile::exists(PasswordFilePath() + QStringLiteral(".lock")));
    }

    void boxesShowAStarPerCharacter_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("box");
        QTest::newRow("create, typed") << "Feuille23" << "MotDePasse(0)";
        QTest::newRow("create, retyped") << "Feuille23" << "MotDePasse(1)";
        QTest::newRow("change, old") << "Feuille22" << "MotDePasse(0)";
        QTest::newRow("change, new") << "Feuille22" << "MotDePasse(1)";
        QTest::newRow("change, retyped") << "Feuille22" << "MotDePasse(2)";
    }
    void boxesShowAStarPerCharacter()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, box);
        FormBase& window = dialog == QStringLiteral("Feuille23") ? static_cast<FormBase&>(PasswordCreationDialog::instance())
                                                                 : static_cast<FormBase&>(PasswordChangeDialog::instance());
        auto* edit = control<QLineEdit>(window, qPrintable(box));
        QTest::keyClicks(edit, QStringLiteral("ab c"));
        QCOMPARE(edit->text(), QStringLiteral("ab c"));
        QCOMPARE(edit->displayText(), QStringLiteral("****"));
    }

    void cancelClosesTheDialogs()
    {
        PasswordChangeDialog::instance().cmdAnnuler->click();
        PasswordCreationDialog::instance().cmdAnnuler->click();
        QVERIFY(!PasswordChangeDialog::isLoaded());
        QVERIFY(!PasswordCreationDialog::isLoaded());
        QVERIFY(!QFile::exists(PasswordFilePath()));
    }
};

CALVORIN_TEST_MAIN(tst_Passwords)
#include "tst_passwords.moc"
