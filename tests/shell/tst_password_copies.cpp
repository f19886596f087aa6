// The teachers' password file changed by two copies of the program at once:
// every password added kept, the lock of a killed copy taken over, a file
// another copy holds left as it is, and a change that another copy's writing
// or an older file's check meets. The other copy is store_copy
// (tests/shell/other_copy.h).
#include "support/harness.h"
#include "password_files.h"

class tst_PasswordCopies : public PasswordsTest {
    Q_OBJECT
private slots:
    void init()
    {
        calvorin::test::freshProgram();
        setPasswordIterations(1000); // cheap entries; the count is kept in each entry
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
};

CALVORIN_TEST_MAIN(tst_PasswordCopies)
#include "tst_password_copies.moc"
