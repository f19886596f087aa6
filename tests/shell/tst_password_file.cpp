// The teachers' password file "passe": made at the first check, its entries
// of every age opened, its size and its rights kept, and a file that cannot
// be made, read or written named with its cause.
#include "support/harness.h"
#include "password_files.h"

class tst_PasswordFile : public PasswordsTest {
    Q_OBJECT
private slots:
    void init()
    {
        calvorin::test::freshProgram();
        setPasswordIterations(1000); // cheap entries; the count is kept in each entry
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
};

CALVORIN_TEST_MAIN(tst_PasswordFile)
#include "tst_password_file.moc"
