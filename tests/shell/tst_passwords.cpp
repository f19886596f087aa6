// The teachers' passwords: the salted hash, the entries of the password file,
// the default password setting and the two password dialogs. The file itself
// is tst_password_file, another copy changing it tst_password_copies.
#include "support/harness.h"
#include "password_files.h"

// Checks the teachers' password code from outside. It covers the text form of an entry, the hash
// behind it, and the checks that refuse an entry before any hash when its count, salt or key is
// out of range. It also covers the default password kept in the machine store and the create and
// change dialogs. An entry is four fields joined by '$': method, count, base64 salt, base64 key.
// init sets the written count to 1000 before each test, and a test that needs the program's own
// count of 100000 sets it itself. Dialog tests fill the MotDePasse boxes by object name and click
// OK, then check the boxes ScriptedDialogs expected and what PasswordExists finds in the file.
class tst_Passwords : public PasswordsTest {
    Q_OBJECT
private slots:
    // QtTest calls this before every test function, and again for each data row, so each row
    // starts from freshProgram with the count at 1000 unless it sets another.
    void init()
    {
        calvorin::test::freshProgram();
        setPasswordIterations(1000); // cheap entries; the count is kept in each entry
    }

    // The count inside an entry decides how it is verified, not the setting: here the entry says
    // 150000 while the setting is 100000, and it still opens with "x". The setting is a floor, not
    // the count used.
    void entriesCarryTheirCost()
    {
        setPasswordIterations(100000);
        QCOMPARE(PasswordIterations(), 100000);
        // The salt goes in as 16 raw bytes; the text begins with the method, then the count, each
        // followed by '$'.
        const QString entry = HashPasswordWithSalt(QStringLiteral("x"), QByteArray("0123456789abcdef"), 150000);
        QVERIFY(entry.startsWith(QStringLiteral("pbkdf2-sha256$150000$")));
        QVERIFY(VerifyPassword(QStringLiteral("x"), entry)); // checked with its own count
        QVERIFY(!VerifyPassword(QStringLiteral("y"), entry));
        // Below the counts the program writes, an entry is no entry.
        const QString cheap = HashPasswordWithSalt(QStringLiteral("x"), QByteArray("0123456789abcdef"), 1000);
        // 1000 is under the setting of 100000, so both checks refuse this entry although its hash
        // is right for "x".
        QVERIFY(!IsPasswordEntry(cheap));
        QVERIFY(!VerifyPassword(QStringLiteral("x"), cheap));
    }

    // b64(n) gives the base64 of n copies of one byte, so only the lengths of salt and key change
    // from row to row; entry() joins the four fields.
    void entryForms_data()
    {
        const auto b64 = [](int bytes) { return QString::fromLatin1(QByteArray(bytes, '\x5a').toBase64()); };
        const auto entry = [&](const QString& count, int salt, int key) {
            return QStringLiteral("pbkdf2-sha256$") + count + QLatin1Char('$') + b64(salt) + QLatin1Char('$') + b64(key);
        };
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        // Every accepted row has a 16-byte salt, a 32-byte key and a count from 100000 to 1000000.
        // Salts of 4 and 100 bytes and keys of 31 and 3200 bytes are refused.
        QTest::newRow("as the program writes") << entry("100000", 16, 32) << true;
        QTest::newRow("the dearest count accepted") << entry("1000000", 16, 32) << true;
        // Written by hand with short fields, so this row is refused both by its count and by its
        // lengths.
        QTest::newRow("ten million iterations") << QStringLiteral("pbkdf2-sha256$10000000$AA==$AA==") << false;
        QTest::newRow("ten million, proper key") << entry("10000000", 16, 32) << false;
        // 1000001 is one over the highest count accepted: the ceiling is exact.
        QTest::newRow("one more than the dearest") << entry("1000001", 16, 32) << false;
        QTest::newRow("a 3 200-byte key") << entry("100000", 16, 3200) << false;
        QTest::newRow("a 31-byte key") << entry("100000", 16, 31) << false;
        QTest::newRow("a 4-byte salt") << entry("100000", 4, 32) << false;
        QTest::newRow("a 100-byte salt") << entry("100000", 100, 32) << false;
        // 99999 is one under the setting that entryForms puts in place before the check.
        QTest::newRow("below the program's count") << entry("99999", 16, 32) << false;
        QTest::newRow("one iteration") << entry("1", 16, 32) << false;
        // 99999999999 does not fit in 32 bits; it must be refused as it stands, whatever a
        // narrower reading of it would give.
        QTest::newRow("a count beyond 32 bits") << entry("99999999999", 16, 32) << false;
        // Only the method field changes; count, salt and key are the same as in the first row.
        QTest::newRow("another method") << QString(entry("100000", 16, 32)).replace("sha256", "sha1") << false;
    }
    // The two checks must agree row by row: PasswordEntryCost is above 0 exactly when
    // IsPasswordEntry accepts the text.
    void entryForms()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        // init left the count at 1000; at 100000 the 99999 row falls below the floor.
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
        // Each line ends in CR LF, and the same text is split on CR LF below to feed CheckEntries.
        QByteArray hostile;
        // Refused by its count alone.
        hostile += "pbkdf2-sha256$10000000$AA==$AA==\r\n";
        // A usual count and salt, but a 3200-byte key: refused by the key's length.
        hostile += "pbkdf2-sha256$100000$" + QByteArray(16, 's').toBase64() + "$" + QByteArray(3200, 'k').toBase64()
                   + "\r\n";
        for (int i = 0; i < 5; ++i) // well-formed, and dear: 1 000 000 iterations each
            hostile += "pbkdf2-sha256$1000000$" + QByteArray(16, char('a' + i)).toBase64() + "$"
                       + QByteArray(32, char('a' + i)).toBase64() + "\r\n";
        // Far more than four fields; refused before any hash is made.
        hostile += QByteArray(300000, '$') + "\r\n";
        // The only line that any password opens: prof1's.
        hostile += HashPassword(QStringLiteral("prof1")).toLatin1() + "\r\n";
        {
            // The block closes the file, flushing what was written, before PasswordExists reads
            // it.
            QFile file(PasswordFilePath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(hostile);
        }
        // prof1 is found past the refused lines and the five dear entries.
        QVERIFY(PasswordExists(QStringLiteral("prof1")).found);
        QVERIFY(!PasswordExists(QStringLiteral("autre")).found);
        // Past the file's salt, one hash for each of the five dear entries, none for the others.
        int hashes = 0;
        // The callback gets the number hashed so far and the number to hash. The check goes on
        // while it returns true. This lambda returns true only while the number matches its own
        // tally, 1 to 5, and the total stays 5.
        const EntriesCheck check = CheckEntries(QStringLiteral("autre"), QString::fromLatin1(hostile).split(QStringLiteral("\r\n")),
                                                EntriesSought::First, [&hashes](qsizetype hashed, qsizetype count) {
                                                    ++hashes;
                                                    return hashed == hashes && count == 5;
                                                });
        QCOMPARE(hashes, 5);
        // No flag in verifying is true: no line opens with "autre".
        QVERIFY(!check.verifying.contains(true));
        // The callback never returned false, so the check was not stopped.
        QVERIFY(!check.stopped);
        // Stopped by the one who waits after two of them: no answer, and the rest are not hashed.
        hashes = 0;
        // At the first call hashed is 1 and the lambda returns true; at the second it is 2, it
        // returns false, and no third hash follows.
        const EntriesCheck stopped = CheckEntries(QStringLiteral("autre"), QString::fromLatin1(hostile).split(QStringLiteral("\r\n")),
                                                  EntriesSought::First, [&hashes](qsizetype hashed, qsizetype) {
                                                      ++hashes;
                                                      return hashed < 2;
                                                  });
        // Exactly two hashes: the three dear entries left were not hashed.
        QCOMPARE(hashes, 2);
        QVERIFY(stopped.stopped);
        QVERIFY(!stopped.verifying.contains(true));

        // Adding rewrites the file. From the 9 lines written, the ten-million line, the long-key
        // line and the '$' line go, and autre comes in: 9 − 3 + 1 = 7.
        QCOMPARE(AddPassword(QStringLiteral("autre")).status, PasswordFileResult::Ok);
        QCOMPARE(fileLines().size(), 7); // the five dear entries, prof1, autre
        // Each line kept is an entry under the current count of 1000.
        for (const QString& line : fileLines())
            QVERIFY(IsPasswordEntry(line));
        QVERIFY(PasswordExists(QStringLiteral("autre")).found);
        QVERIFY(PasswordExists(QStringLiteral("prof1")).found);
    }

    // Known answers for Pbkdf2Sha256, given as hex. The 64-byte rows need two 32-byte SHA-256
    // blocks, so they also check the second block of output.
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
        // The count and length go straight through, and the bytes are compared as lowercase hex,
        // as QByteArray::toHex writes them.
        QCOMPARE(Pbkdf2Sha256(password, salt, iterations, length).toHex(), expected);
    }

    void entriesWrittenEarlierStillOpen_data()
    {
        // Entries as "passe" holds them, written by the program before its hash
        // code changed: each must still open with its password and no other.
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("entry");
        // Both rows verify under the count 1000 left by init. The second row's count is 1000
        // itself, so it is exactly at the floor.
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
        // Then three near misses must fail. For "Prof1" they are "prof1", "Prof1 " and "Prof"; for
        // the accented row, toLower also changes the capital É.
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
        // Case counts in a teacher's password, unlike in the default password.
        QVERIFY(!VerifyPassword(QStringLiteral("secret12"), a));
        QVERIFY(!VerifyPassword(QStringLiteral("Secret1"), a));
        // A clear text in the entry's place is never taken as an entry, even when it equals the
        // password.
        QVERIFY(!VerifyPassword(QStringLiteral("Secret12"), QStringLiteral("Secret12")));
        // A count of 0 is under the setting of 1000, so the entry is refused whatever its hash.
        QVERIFY(!VerifyPassword(QString(), QStringLiteral("pbkdf2-sha256$0$AA==$AA==")));
    }

    // The check ignores case but not blanks: " 4627KW" is refused, so what is typed is not
    // trimmed; "4627K" shows the whole text is compared.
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

    // IsDefaultPassword reads the DefaultPassword value under SettingKey in HKEY_LOCAL_MACHINE. A
    // hash stored there replaces the built-in one, and case is still ignored: "ecole9" opens the
    // hash of "ECOLE9".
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
        // With no usable hash in the store, the built-in password opens again.
        QVERIFY(IsDefaultPassword(QStringLiteral("4627KW")));
    }

    void createDialog_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("message"); // "" when created
        QTest::newRow("first empty") << "" << "abc" << "Tapez votre mot de passe.";
        // Blanks alone count as nothing typed, yet at the "differ by a blank" row a trailing blank
        // is kept and makes the two texts differ.
        QTest::newRow("first blanks only") << "   " << "   " << "Tapez votre mot de passe.";
        QTest::newRow("second empty") << "abc" << "" << "Retapez votre nouveau mot de passe.";
        QTest::newRow("different") << "abc" << "abd" << "Vous n'avez pas correctement retapé votre mot de passe.";
        QTest::newRow("differ by a blank") << "abc" << "abc " << "Vous n'avez pas correctement retapé votre mot de passe.";
        QTest::newRow("same") << "abc" << "abc" << "";
    }
    // A refused row expects one Exclamation box with the message and the caption "Mot de passe".
    // On success no box may show, the dialog unloads, and the typed password is then found in the
    // file.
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
        // The dialog stays loaded only after a refusal, so the teacher can correct what was typed.
        QCOMPARE(PasswordCreationDialog::isLoaded(), !message.isEmpty());
        QCOMPARE(PasswordExists(first).found, message.isEmpty());
    }

    // A folder at the file's path makes the write fail. The box tells the cause, and the dialog
    // stays open with its text.
    void createDialogKeepsTypingWhenTheFileFails()
    {
        // A folder in the file's place: it can't be written.
        QDir().mkpath(PasswordFilePath());
        ScriptedDialogs boxes;
        // No fixed message: only its start is checked below, through messages().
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

    // The rows follow the order of the checks: old, new and retyped must each be non-empty before
    // the old one is looked up in the file.
    void changeDialog_data()
    {
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("fresh");
        QTest::addColumn<QString>("again");
        QTest::addColumn<QString>("message"); // "" when changed
        QTest::newRow("old empty") << "" << "b" << "b" << "Tapez votre ancien mot de passe.";
        // A blank alone counts as an empty new password.
        QTest::newRow("new empty") << "prof1" << " " << "b" << "Tapez votre nouveau mot de passe.";
        QTest::newRow("again empty") << "prof1" << "b" << "" << "Retapez votre nouveau mot de passe.";
        QTest::newRow("old unknown") << "prof9" << "b" << "b" << "L'ancien mot de passe que vous avez tapé est erroné.";
        // "prof" is the start of "prof1": only a whole password opens an entry.
        QTest::newRow("old a part of an entry") << "prof" << "b" << "b"
                                                << "L'ancien mot de passe que vous avez tapé est erroné.";
        // The default password is not a teacher's password and does not open the change.
        QTest::newRow("default password is not in the file") << "4627KW" << "b" << "b"
                                                             << "L'ancien mot de passe que vous avez tapé est erroné.";
        QTest::newRow("retyped differently") << "prof1" << "b" << "c"
                                             << "Vous n'avez pas correctement retapé votre nouveau mot de passe.";
        // The old password is checked against the file before the two new ones are compared.
        QTest::newRow("old unknown and retyped differently: the old one told first")
            << "prof9" << "b" << "c" << "L'ancien mot de passe que vous avez tapé est erroné.";
        QTest::newRow("changed") << "prof1" << "nouveau" << "nouveau" << "";
    }
    // prof1 is put in the file first. A change replaces its entry, so on success prof1 is gone and
    // the new password found; on a refusal it is the reverse.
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
        // freshProgram leaves no password file.
        QVERIFY(!QFile::exists(path));
        const QString folder = QFileInfo(path).absolutePath();
        // Kept so the folder's permissions can be put back after the click.
        const QFileDevice::Permissions folderWas = QFile::permissions(folder);
        if (folderReadOnly)
            QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        PasswordChangeDialog& dialog = PasswordChangeDialog::instance();
        const QStringList typed = {QStringLiteral("prof1"), QStringLiteral("nouveau"), again};
        // The boxes are typed into key by key after taking focus, so the text arrives through key
        // events rather than setText.
        for (int i = 0; i < 3; ++i) {
            QLineEdit* box = control<QLineEdit>(dialog, qPrintable(QStringLiteral("MotDePasse(%1)").arg(i)));
            box->setFocus();
            QTest::keyClicks(box, typed[i]);
        }
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation, QStringLiteral("L'ancien mot de passe que vous avez tapé est erroné."),
                     MsgBox::OK, QStringLiteral("Mot de passe"));
        QTest::mouseClick(control<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
        // Put back right after the click, before the checks, since a failing QVERIFY returns from
        // the test at once.
        QFile::setPermissions(folder, folderWas);
        QVERIFY(boxes.allShown());
        QVERIFY(PasswordChangeDialog::isLoaded());
        for (int i = 0; i < 3; ++i)
            QCOMPARE(control<QLineEdit>(dialog, qPrintable(QStringLiteral("MotDePasse(%1)").arg(i)))->text(),
                     typed[i]);
        // The check itself made the file wherever the folder could be written, and left it empty.
        QCOMPARE(QFile::exists(path), !folderReadOnly);
        QCOMPARE(fileText(), QString());
    }

    // Feuille23 is the creation dialog and Feuille22 the change dialog, as picked below.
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
        // Both branches of the conditional must have one type, hence the casts of each dialog to
        // FormBase&.
        FormBase& window = dialog == QStringLiteral("Feuille23") ? static_cast<FormBase&>(PasswordCreationDialog::instance())
                                                                 : static_cast<FormBase&>(PasswordChangeDialog::instance());
        auto* edit = control<QLineEdit>(window, qPrintable(box));
        // Four characters, one a blank: text() keeps them all and displayText() shows one '*' for
        // each.
        QTest::keyClicks(edit, QStringLiteral("ab c"));
        QCOMPARE(edit->text(), QStringLiteral("ab c"));
        QCOMPARE(edit->displayText(), QStringLiteral("****"));
    }

    // Annuler closes both dialogs and, unlike OK on a new installation, makes no password file.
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
