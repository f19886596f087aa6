// The user choice: passwords and their retries, the pupil's tool set, the
// role taken from the options at "OK", and the ways out.
#include "support/harness.h"
#include "support/special_files.h"
#include "support/deadline.h"
#include "shell/main_window.h"
#include "shell/options_window.h"
#include "shell/password_file.h"
#include "shell/password_wait.h"
#include "shell/logic/password_hash.h"
#include "shell/program_end.h"
#include "shell/settings.h"
#include "core/shared_state.h"
#include "shell/user_choice.h"
#include "operation_calculator/operation_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>

class tst_UserChoice : public QObject {
    Q_OBJECT
private:
    int m_ended = 0;
    UserChoiceWindow& choice()
    {
        LoadSettings();
        SharedState::TypeUtilisateur = QStringLiteral("NONE");
        UserChoiceWindow& w = UserChoiceWindow::instance();
        w.Show();
        return w;
    }
    static void select(UserChoiceWindow& w, const QString& name)
    {
        QTest::mouseClick(control<QRadioButton>(w, name), Qt::LeftButton, {}, QPoint(5, 5));
    }
    static void pressOK(UserChoiceWindow& w) { QTest::mouseClick(w.cmdOK, Qt::LeftButton); }
    // A "passe" of an older version at its largest: `count` entries, each
    // with a salt of its own, of passwords no one knows (their keys need
    // not be the hash of anything), but `password` on `line` (from 1; 0: none).
    static QByteArray olderFile(int count, int line = 0, const QString& password = QString())
    {
        const QByteArray key = QCryptographicHash::hash("inconnu", QCryptographicHash::Sha256).toBase64();
        QByteArray file;
        file.reserve(qsizetype(count) * 100);
        for (int i = 1; i <= count; ++i) {
            const QByteArray salt = QByteArray::number(i).rightJustified(16, 's');
            file += (i == line ? HashPasswordWithSalt(password, salt, 100000).toLatin1()
                               : "pbkdf2-sha256$100000$" + salt.toBase64() + "$" + key)
                  + "\r\n";
        }
        return file;
    }
    static void writePasswordFile(const QByteArray& file)
    {
        QFile f(PasswordFilePath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(file), file.size());
    }
    // How many older entries the window's progress line says are checked; -1 when it shows none.
    static int checkedShown(const UserChoiceWindow& w)
    {
        static const QRegularExpression count(QStringLiteral("^Vérification du mot de passe en cours\\.\\.\\. \\((\\d+) anciennes entrées sur ([\\d\\x{202F}\\x{A0} ]+)\\)\n"
                                                             "Appuyez sur Échap pour l'arrêter\\.$"));
        if (!w.lblVerification->isVisible())
            return -1;
        const QRegularExpressionMatch m = count.match(w.lblVerification->text());
        return m.hasMatch() ? m.captured(1).toInt() : -2;
    }
    void checkAccepted(const QString& caption)
    {
        QVERIFY(!UserChoiceWindow::isLoaded());
        QVERIFY(MainWindow::isLoaded());
        MainWindow& main = MainWindow::instance();
        QCOMPARE(main.Caption(), caption);
        QVERIFY(main.Visible());
        QVERIFY(OperationWindow::instance().Visible());
        QVERIFY(!main.mnuFenetreCalculateur->isEnabled());
        QCOMPARE(m_ended, 0);
    }

private slots:
    void init()
    {
        calvorin::test::freshProgram();
        setPasswordIterations(1000);
        m_ended = 0;
        setEndProgramHandler([this] { ++m_ended; });
    }
    void cleanup() { setEndProgramHandler({}); }

    void opensWithNothingChosen()
    {
        UserChoiceWindow& w = choice();
        QCOMPARE(w.Caption(), QStringLiteral("Calvorin - Utilisateur"));
        for (QRadioButton* opt : {w.optUtilisateur[0], w.optUtilisateur[1], w.OptProfEleve[0], w.OptProfEleve[1]})
            QVERIFY(!opt->isChecked());
        QVERIFY(!w.txtMotDePasse->isVisible());
        QCOMPARE(w.txtMotDePasse->echoMode(), QLineEdit::Password);
        w.txtMotDePasse->setText(QStringLiteral("4627kw"));
        QCOMPARE(w.txtMotDePasse->displayText(), QStringLiteral("******"));
        w.txtMotDePasse->clear();
        select(w, "optUtilisateur(1)");
        QVERIFY(w.Frame2->isVisible());
        QVERIFY(w.txtMotDePasse->isVisible());
        select(w, "OptProfEleve(1)");
        QVERIFY(!w.txtMotDePasse->isVisible());
        QCOMPARE(SharedState::TypeUtilisateur, QStringLiteral("ELEVE"));
        select(w, "optUtilisateur(0)");
        QVERIFY(!w.Frame2->isVisible());
        QVERIFY(w.txtMotDePasse->isVisible());
        QCOMPARE(SharedState::TypeUtilisateur, QStringLiteral("NONE"));
    }

    void controlsStayInPlaceWhenRowsAppear_data()
    {
        // The options chosen in turn, each showing or hiding rows.
        QTest::addColumn<QStringList>("clicks");
        QTest::newRow("institution, teacher") << QStringList{"optUtilisateur(1)", "OptProfEleve(0)"};
        QTest::newRow("personal use") << QStringList{"optUtilisateur(0)"};
        QTest::newRow("institution, pupil, teacher")
            << QStringList{"optUtilisateur(1)", "OptProfEleve(1)", "OptProfEleve(0)"};
    }
    void controlsStayInPlaceWhenRowsAppear()
    {
        QFETCH(QStringList, clicks);
        UserChoiceWindow& w = choice();
        QCoreApplication::processEvents();
        auto places = [&w] {
            QList<QRect> r;
            const QList<QWidget*> controls = {w.Frame1, w.optUtilisateur[0], w.optUtilisateur[1], w.Frame2,
                                              w.lblMotDePasse, w.txtMotDePasse, w.Label1, w.cmdOK, w.cmdAnnuler,
                                              w.cmdDEMO};
            for (QWidget* c : controls)
                r << QRect(c->mapTo(&w, QPoint(0, 0)), c->size());
            return r;
        };
        const QList<QRect> before = places();
        const QSize size = w.size();
        for (const QString& name : clicks) {
            select(w, name);
            QCoreApplication::processEvents();
            QCOMPARE(places(), before);
            QCOMPARE(w.size(), size);
        }
        QVERIFY(w.txtMotDePasse->isVisible());
    }

    void nothingChosen_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::newRow("nothing") << QStringList{};
        QTest::newRow("institution, neither teacher nor pupil") << QStringList{"optUtilisateur(1)"};
    }
    void nothingChosen()
    {
        QFETCH(QStringList, options);
        UserChoiceWindow& w = choice();
        for (const QString& o : options)
            select(w, o);
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Information,
                     QStringLiteral("Faites d'abord un choix (Utilisation personnelle/Utilisation dans une "
                                    "institution) et (Prof./Élève)."),
                     MsgBox::OK, QStringLiteral("Choix d'utilisateur"));
        pressOK(w);
        QVERIFY(boxes.allShown());
        QVERIFY(UserChoiceWindow::isLoaded());
        QVERIFY(!MainWindow::isLoaded());
    }

    void passwords_data()
    {
        // The role's options, the passwords typed in turn (with a password
        // file holding "Prof1"), and the box each refused one brings; the last
        // typed is accepted unless the program ended.
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("boxes"); // "wrong", "empty", "end"
        QTest::addColumn<bool>("ended");
        const QStringList personal{"optUtilisateur(0)"};
        const QStringList teacher{"optUtilisateur(1)", "OptProfEleve(0)"};
        QTest::newRow("default, lower case, personal") << personal << QStringList{"4627kw"} << QStringList{} << false;
        QTest::newRow("default, teacher") << teacher << QStringList{"4627KW"} << QStringList{} << false;
        QTest::newRow("file password") << teacher << QStringList{"Prof1"} << QStringList{} << false;
        QTest::newRow("two wrong, then right") << personal << QStringList{"a", "b", "Prof1"}
                                               << QStringList{"wrong", "wrong"} << false;
        QTest::newRow("two wrong, empty, third wrong") << personal << QStringList{"a", "b", "", "c"}
                                                       << QStringList{"wrong", "wrong", "empty", "end"} << true;
        QTest::newRow("empty attempts are not counted") << teacher << QStringList{"", "", "a", "", "b", "4627KW"}
                                                        << QStringList{"empty", "empty", "wrong", "empty", "wrong"}
                                                        << false;
        QTest::newRow("file password in another case") << teacher << QStringList{"prof1", "PROF1", "pROF1"}
                                                       << QStringList{"wrong", "wrong", "end"} << true;
        QTest::newRow("a part of a file password") << teacher << QStringList{"Prof", "rof1", "P"}
                                                   << QStringList{"wrong", "wrong", "end"} << true;
    }
    void passwords()
    {
        QFETCH(QStringList, options);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, boxes);
        QFETCH(bool, ended);
        AddPassword(QStringLiteral("Prof1"));
        UserChoiceWindow& w = choice();
        for (const QString& o : options)
            select(w, o);
        ScriptedDialogs scripted;
        const QString title = QStringLiteral("Mot de passe");
        for (const QString& b : boxes) {
            if (b == "wrong")
                scripted.expect(MsgBox::Exclamation,
                                QStringLiteral("Le mot de passe que vous avez tapé est erroné.\rRépétez une autre fois."),
                                MsgBox::OK, title);
            else if (b == "empty")
                scripted.expect(MsgBox::Critical, QStringLiteral("Mot de passe incorrect."), MsgBox::OK, title);
            else
                scripted.expect(MsgBox::Critical, QStringLiteral("Désolé, vous ne pouvez pas utiliser Calvorin."),
                                MsgBox::OK, title);
        }
        for (const QString& t : typed) {
            if (!UserChoiceWindow::isLoaded() || m_ended)
                break;
            w.txtMotDePasse->setText(t);
            pressOK(w);
        }
        QVERIFY(scripted.allShown());
        QCOMPARE(m_ended, ended ? 1 : 0);
        if (ended) {
            QVERIFY(!MainWindow::isLoaded());
            return;
        }
        checkAccepted(QStringLiteral("CALVORIN-Mode Professeur"));
        QCOMPARE(SharedState::TypeUtilisateur, QStringLiteral("NONE"));
        MainWindow& main = MainWindow::instance();
        QVERIFY(main.mnuItemCalculatrice->isVisible());
        QVERIFY(main.mnuItemOptions->isVisible());
        QVERIFY(main.Button(15)->isVisible());
        QVERIFY(OperationWindow::instance().Commande5->isEnabled());
    }

    void unreadablePasswordFileAtLogIn_data()
    {
        // What stands in the place of "passe", and the reason the box gives.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reason");
        QTest::newRow("its owner may not read it") << "mode 000" << "Permission refusée : %1";
        QTest::newRow("a folder in its place") << "folder" << "Permission refusée : %1";
        QTest::newRow("larger than is read") << "16 Mo" << "Le fichier des mots de passe dépasse 16\u00A0Mo.";
        // No ordinary file is named for what it is: a socket cannot even be
        // opened, which the system tells as no device, not as a refusal.
        QTest::newRow("a pipe in its place") << "pipe" << "%1 n'est pas un fichier ordinaire";
        QTest::newRow("a socket in its place") << "socket" << "%1 n'est pas un fichier ordinaire";
    }
    // At a log-in nothing is being changed: the box says that the password
    // file could not be read, and the typed password counts as refused.
    void unreadablePasswordFileAtLogIn()
    {
        QFETCH(QString, file);
        QFETCH(QString, reason);
        AddPassword(QStringLiteral("Prof1"));
        const QString path = PasswordFilePath();
        if (file == QStringLiteral("mode 000")) {
            QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
        } else if (file == QStringLiteral("folder")) {
            QVERIFY(QFile::remove(path));
            QVERIFY(QDir().mkpath(path));
        } else if (file == QStringLiteral("pipe") || file == QStringLiteral("socket")) {
            QVERIFY(QFile::remove(path));
            const auto kind = file == QStringLiteral("pipe") ? calvorin::test::NoFile::Pipe : calvorin::test::NoFile::Socket;
            QVERIFY2(calvorin::test::makeNoFile(kind, path, 0666), std::strerror(errno));
        } else {
            QFile f(path);
            QVERIFY(f.resize(16 * 1024 * 1024 + 1));
        }
        // The file the reason names.
        reason.replace(QStringLiteral("%1"), QDir::toNativeSeparators(path));
        UserChoiceWindow& w = choice();
        select(w, "optUtilisateur(1)");
        select(w, "OptProfEleve(0)");
        QTest::keyClicks(w.txtMotDePasse, QStringLiteral("Prof1"));
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("Impossible de lire le fichier des mots de passe.\rUne erreur a été rencontrée: ")
                         + reason,
                     MsgBox::OK, QStringLiteral("CALVORIN"));
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("Le mot de passe que vous avez tapé est erroné.\rRépétez une autre fois."), MsgBox::OK,
                     QStringLiteral("Mot de passe"));
        pressOK(w);
        QVERIFY(boxes.allShown());
        QVERIFY(UserChoiceWindow::isLoaded());
        QVERIFY(!MainWindow::isLoaded());
        QCOMPARE(w.NbEssais, qint16(1));
        if (file == QStringLiteral("mode 000"))
            QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        if (file == QStringLiteral("pipe") || file == QStringLiteral("socket")) // left as it was
            QVERIFY(calvorin::test::isNoFile(file == QStringLiteral("pipe") ? calvorin::test::NoFile::Pipe
                                                                           : calvorin::test::NoFile::Socket,
                                             path));
    }

    void olderFileEveryEntryOpens_data()
    {
        QTest::addColumn<int>("count");    // entries, each with a salt of its own
        QTest::addColumn<int>("line");     // the line of the teacher's entry, from 1
        QTest::addColumn<bool>("writable");
        QTest::addColumn<bool>("wrongFirst");
        // With one salt an entry, the file's salt is its last line's: that
        // entry is checked first, the others in the file's order, so the line
        // before the last is the one checked last.
        QTest::newRow("100 entries, the one checked last") << 100 << 99 << true << false;
        QTest::newRow("101 entries, the one checked last") << 101 << 100 << true << false;
        QTest::newRow("120 entries, read-only: a wrong password, then the one checked last")
            << 120 << 119 << false << true;
        QTest::newRow("120 entries, the last line") << 120 << 120 << true << false;
    }
    // A "passe" of an older version, each entry with a salt of its own, at
    // the program's own cost: every entry opens the program, whatever their
    // number, with the hourglass shown and the windows drawn while the
    // entries are checked; a wrong password is told only once every entry was
    // checked. The entry that opened takes the file's salt, unless the file
    // is read-only.
    void olderFileEveryEntryOpens()
    {
        QFETCH(int, count);
        QFETCH(int, line);
        QFETCH(bool, writable);
        QFETCH(bool, wrongFirst);
        setPasswordIterations(100000);
        const QString password = QStringLiteral("Ancien%1").arg(line);
        QByteArray file;
        for (int i = 1; i <= count; ++i) {
            const QByteArray salt = QByteArray::number(i).rightJustified(16, 's');
            file += (i == line ? HashPasswordWithSalt(password, salt, 100000).toLatin1()
                               : "pbkdf2-sha256$100000$" + salt.toBase64() + "$"
                                     + QCryptographicHash::hash(QByteArray::number(i), QCryptographicHash::Sha256)
                                           .toBase64())
                  + "\r\n";
        }
        const QString path = PasswordFilePath();
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(file), file.size());
        }
        if (!writable)
            QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
        UserChoiceWindow& w = choice();
        select(w, "optUtilisateur(1)");
        select(w, "OptProfEleve(0)");
        // What the windows' events see while the entries are checked.
        int passes = 0;
        int hourglassPasses = 0;
        QTimer watch;
        watch.setInterval(0);
        connect(&watch, &QTimer::timeout, this, [&] {
            ++passes;
            if (QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor)
                ++hourglassPasses;
        });
        const QString title = QStringLiteral("Mot de passe");
        if (wrongFirst) {
            ScriptedDialogs boxes;
            boxes.expect(MsgBox::Exclamation,
                         QStringLiteral("Le mot de passe que vous avez tapé est erroné.\rRépétez une autre fois."),
                         MsgBox::OK, title);
            QTest::keyClicks(w.txtMotDePasse, QStringLiteral("faux"));
            watch.start();
            QTest::keyClick(w.txtMotDePasse, Qt::Key_Return);
            watch.stop();
            QVERIFY(boxes.allShown());
            QVERIFY(!QApplication::overrideCursor());
            QCOMPARE(w.NbEssais, qint16(1));
            // Every older entry was hashed before the answer.
            QVERIFY2(hourglassPasses >= count - 1, qPrintable(QString::number(hourglassPasses)));
            passes = hourglassPasses = 0;
        }
        {
            ScriptedDialogs boxes; // no box: the password opens the program
            QTest::keyClicks(w.txtMotDePasse, password); // over the selected text
            watch.start();
            QTest::keyClick(w.txtMotDePasse, Qt::Key_Return);
            watch.stop();
            QVERIFY(boxes.allShown());
        }
        checkAccepted(QStringLiteral("CALVORIN-Mode Professeur"));
        QVERIFY(!QApplication::overrideCursor());
        if (line < count)
            QVERIFY2(hourglassPasses >= line - 1 && hourglassPasses == passes,
                     qPrintable(QStringLiteral("%1 of %2").arg(hourglassPasses).arg(passes)));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        QCOMPARE(lines.size(), count + 1);
        if (!writable || line == count) {
            f.seek(0);
            QCOMPARE(f.readAll(), file);
        } else {
            // The entry now has the file's salt, the last line's.
            QCOMPARE(lines[line - 1].split('$').at(2), lines[count - 1].split('$').at(2));
            QVERIFY(VerifyPassword(password, QString::fromLatin1(lines[line - 1].trimmed())));
        }
        if (!writable)
            QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }

    // A "passe" of an older version holding 100 000 entries, each with a
    // salt of its own: a wrong password costs a hash an entry, an hour in
    // all. The window answers while they are checked: its line tells how far
    // the check has gone under the hourglass, and Escape, "Sortir" or the
    // close box stop it at once. Escape gives the window back with the
    // password selected and no try counted; "Sortir" and the close box end
    // the program as they always do. Nothing of the file changes.
    void olderFileCheckStops_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Escape") << "escape";
        QTest::newRow("Sortir") << "sortir";
        QTest::newRow("close box") << "closebox";
    }
    void olderFileCheckStops()
    {
        QFETCH(QString, how);
        setPasswordIterations(100000);
        const QByteArray file = olderFile(100000);
        QVERIFY(file.size() < 16 * 1024 * 1024);
        writePasswordFile(file);
        UserChoiceWindow& w = choice();
        select(w, "optUtilisateur(1)");
        select(w, "OptProfEleve(0)");
        QTest::keyClicks(w.txtMotDePasse, QStringLiteral("faux"));
        // As the user does once the wait has gone on a little.
        int checkedWhenStopped = -1;
        int mostChecked = -1;
        bool hourglass = false;
        // Unstopped, the check would last most of an hour: a stop not obeyed fails in seconds.
        calvorin::test::Deadline deadline;
        deadline.arm(20000, QStringLiteral("the check of the older entries showed no progress in 20 s"));
        QTimer watch;
        watch.setInterval(0);
        connect(&watch, &QTimer::timeout, this, [&] {
            const int checked = checkedShown(w);
            mostChecked = std::max(mostChecked, checked);
            if (checked < 3 || checkedWhenStopped >= 0)
                return;
            checkedWhenStopped = checked;
            deadline.arm(5000, QStringLiteral("the check of the older entries went on 5 s after its stop (%1)").arg(how));
            hourglass = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            if (how == QStringLiteral("escape"))
                QTest::keyClick(w.txtMotDePasse, Qt::Key_Escape);
            else if (how == QStringLiteral("sortir"))
                QTest::mouseClick(w.cmdAnnuler, Qt::LeftButton);
            else
                w.close();
        });
        QElapsedTimer clock;
        {
            ScriptedDialogs boxes; // no box: a stopped check says nothing
            watch.start();
            clock.start();
            QTest::keyClick(w.txtMotDePasse, Qt::Key_Return);
            watch.stop();
            deadline.disarm();
        }
        qInfo("stopped after %d older entries, %lld ms", checkedWhenStopped, qlonglong(clock.elapsed()));
        QVERIFY2(checkedWhenStopped >= 3, qPrintable(QString::number(mostChecked)));
        QVERIFY(hourglass);
        // Stopped at once: no entry checked after the one the stop came after.
        QCOMPARE(mostChecked, checkedWhenStopped);
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(calvorin::test::fileBytes(PasswordFilePath()), file);
        QVERIFY(!MainWindow::isLoaded());
        if (how == QStringLiteral("escape")) {
            QCOMPARE(m_ended, 0);
            QVERIFY(UserChoiceWindow::isLoaded());
            QCOMPARE(w.NbEssais, qint16(0));
            QVERIFY(w.lblVerification->isHidden());
            QCOMPARE(w.txtMotDePasse->selectedText(), QStringLiteral("faux"));
            QVERIFY(w.txtMotDePasse->isVisible());
            QCOMPARE(w.cmdOK->isEnabled(), true);
        } else {
            QCOMPARE(m_ended, 1);
        }
    }

    // The same file with the teacher's password among its first entries:
    // it still opens the program at once, and takes the file's salt.
    void olderFileOfAHundredThousandStillOpens()
    {
        setPasswordIterations(100000);
        const QString password = QStringLiteral("Ancien3");
        writePasswordFile(olderFile(100000, 3, password));
        UserChoiceWindow& w = choice();
        select(w, "optUtilisateur(0)");
        QTest::keyClicks(w.txtMotDePasse, password);
        {
            ScriptedDialogs boxes; // no box
            QTest::keyClick(w.txtMotDePasse, Qt::Key_Return);
            QVERIFY(boxes.allShown());
        }
        checkAccepted(QStringLiteral("CALVORIN-Mode Professeur"));
        QFile f(PasswordFilePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        QCOMPARE(lines.size(), 100001);
        QCOMPARE(lines[2].split('$').at(2), lines[99999].split('$').at(2));
        QVERIFY(VerifyPassword(password, QString::fromLatin1(lines[2].trimmed())));
    }

    // OK with nothing typed, for each role that needs a password: an empty
    // password is refused at once with its message, even on a "passe" of an
    // older version whose 2 000 entries, each with a salt of its own, would
    // take a minute to check; no entry is checked (no progress shown) and no
    // try counted. A missing file is still created, empty. The file's first
    // entry, the first of its older ones a check tries, is one of the very
    // text typed: checked with the window's wait, that text would show on the
    // progress line; checked without, it would be found and its entry would
    // take the file's salt, so the file would change.
    void emptyPasswordRefusedAtOnce_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("entries"); // -1: no file
        QTest::addColumn<QString>("typed");
        const QStringList personal{"optUtilisateur(0)"};
        const QStringList teacher{"optUtilisateur(1)", "OptProfEleve(0)"};
        QTest::newRow("personal use, 2 000 older entries") << personal << 2000 << QString();
        QTest::newRow("teacher, 2 000 older entries") << teacher << 2000 << QString();
        QTest::newRow("teacher, no file: it is created") << teacher << -1 << QString();
        // No password is ever made of blanks alone: refused as wrong at once.
        QTest::newRow("blanks, personal use, 2 000 older entries") << personal << 2000 << QStringLiteral("   ");
        QTest::newRow("a blank, teacher, 2 000 older entries") << teacher << 2000 << QStringLiteral(" ");
    }
    void emptyPasswordRefusedAtOnce()
    {
        QFETCH(QStringList, options);
        QFETCH(int, entries);
        QFETCH(QString, typed);
        setPasswordIterations(100000);
        const QByteArray file = entries >= 0 ? olderFile(entries, 1, typed) : QByteArray();
        if (entries >= 0)
            writePasswordFile(file);
        QCOMPARE(QFile::exists(PasswordFilePath()), entries >= 0);
        UserChoiceWindow& w = choice();
        for (const QString& o : options)
            select(w, o);
        QVERIFY(w.txtMotDePasse->text().isEmpty());
        if (!typed.isEmpty()) {
            w.txtMotDePasse->setFocus();
            QTest::keyClicks(w.txtMotDePasse, typed);
            QCOMPARE(w.txtMotDePasse->text(), typed);
        }
        // An older entry checked shows on the progress line while the window's
        // events run: the first one seen is the fault, and Escape then stops
        // the check as the user would, so that a faulty check fails here at
        // its first entry rather than after a minute of hashes.
        int firstChecked = -1;
        QTimer watch;
        watch.setInterval(0);
        connect(&watch, &QTimer::timeout, this, [&] {
            const int checked = checkedShown(w);
            if (checked == -1 || firstChecked != -1)
                return;
            firstChecked = checked;
            QTest::keyClick(w.txtMotDePasse, Qt::Key_Escape);
        });
        {
            ScriptedDialogs boxes;
            if (typed.isEmpty())
                boxes.expect(MsgBox::Critical, QStringLiteral("Mot de passe incorrect."), MsgBox::OK,
                             QStringLiteral("Mot de passe"));
            else
                boxes.expect(MsgBox::Exclamation,
                             QStringLiteral("Le mot de passe que vous avez tapé est erroné.\rRépétez une autre fois."),
                             MsgBox::OK, QStringLiteral("Mot de passe"));
            watch.start();
            pressOK(w);
            watch.stop();
            QVERIFY2(firstChecked == -1,
                     qPrintable(QStringLiteral("older entries checked for \"%1\": %2").arg(typed).arg(firstChecked)));
            QVERIFY(boxes.allShown());
            QCOMPARE(boxes.shown().size(), 1);
        }
        QVERIFY(w.lblVerification->isHidden());
        // An empty text is no try; a text of blanks is a wrong one.
        QCOMPARE(w.NbEssais, qint16(typed.isEmpty() ? 0 : 1));
        QCOMPARE(m_ended, 0);
        QVERIFY(UserChoiceWindow::isLoaded());
        QVERIFY(!MainWindow::isLoaded());
        QVERIFY(QFile::exists(PasswordFilePath()));
        QCOMPARE(calvorin::test::fileBytes(PasswordFilePath()), file);
    }

    void wrongPasswordSelectsTheText()
    {
        UserChoiceWindow& w = choice();
        select(w, "optUtilisateur(0)");
        w.txtMotDePasse->setText(QStringLiteral("faux"));
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation, QString());
        pressOK(w);
        QCOMPARE(w.txtMotDePasse->selectedText(), QStringLiteral("faux"));
        QCOMPARE(w.NbEssais, qint16(1));
    }

    void pupilToolSet()
    {
        UserChoiceWindow& w = choice();
        select(w, "optUtilisateur(1)");
        select(w, "OptProfEleve(1)");
        pressOK(w); // no password, no box
        checkAccepted(QStringLiteral("CALVORIN-Mode élève"));
        QCOMPARE(SharedState::TypeUtilisateur, QStringLiteral("ELEVE"));
        MainWindow& main = MainWindow::instance();
        // The thirteen changes, in the table's order.
        QVERIFY(!OperationWindow::instance().Commande5->isEnabled());
        QVERIFY(OptionsWindow::isLoaded());
        QVERIFY(!OptionsWindow::instance().Visible());
        QVERIFY(OptionsWindow::instance().chk[0]->isHidden());
        QVERIFY(!main.mnuItemCalculatrice->isVisible());
        QVERIFY(!main.mnuItemPasse->isVisible());
        QVERIFY(!main.mnuItemOptions->isVisible());
        QVERIFY(!main.Button(8)->isEnabled());
        QVERIFY(!main.Button(15)->isVisible());
        QVERIFY(!main.mnuItemExamenPrepTest->isVisible());
        QVERIFY(!main.ButtonMenu(11, 4)->isVisible());
        QVERIFY(!main.ButtonMenu(11, 5)->isVisible());
        QVERIFY(!main.mnuItemExamenBar1->isVisible());
        QVERIFY(!main.mnuItemOutilsBar1->isVisible());
        QVERIFY(!main.mnuItemOutilsBar2->isVisible());
        // What the pupil keeps.
        QVERIFY(main.ButtonMenu(11, 3)->isVisible());
        QVERIFY(main.mnuItemTestNormal->isVisible());
        QVERIFY(main.Button(7)->isEnabled());
        // Enabling a withdrawn entry leaves it hidden.
        main.mnuItemOptions->setEnabled(true);
        QVERIFY(!main.mnuItemOptions->isVisible());
    }

    void roleComesFromTheOptionsAtOK_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("caption"); // "" when refused
        QTest::newRow("pupil, then personal use: a password is needed")
            << QStringList{"optUtilisateur(1)", "OptProfEleve(1)", "optUtilisateur(0)"} << "" << "";
        QTest::newRow("pupil, personal, institution again: still the pupil")
            << QStringList{"optUtilisateur(1)", "OptProfEleve(1)", "optUtilisateur(0)", "optUtilisateur(1)"} << ""
            << "CALVORIN-Mode élève";
        QTest::newRow("pupil, then teacher: a password is needed")
            << QStringList{"optUtilisateur(1)", "OptProfEleve(1)", "OptProfEleve(0)"} << "" << "";
        QTest::newRow("teacher, then pupil")
            << QStringList{"optUtilisateur(1)", "OptProfEleve(0)", "OptProfEleve(1)"} << "" << "CALVORIN-Mode élève";
    }
    void roleComesFromTheOptionsAtOK()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QString, password);
        QFETCH(QString, caption);
        UserChoiceWindow& w = choice();
        for (const QString& c : clicks)
            select(w, c);
        w.txtMotDePasse->setText(password);
        ScriptedDialogs boxes;
        if (caption.isEmpty())
            boxes.expect(MsgBox::Critical, QStringLiteral("Mot de passe incorrect."));
        pressOK(w);
        QVERIFY(boxes.allShown());
        if (caption.isEmpty()) {
            QVERIFY(UserChoiceWindow::isLoaded());
            QVERIFY(!MainWindow::isLoaded());
            return;
        }
        checkAccepted(caption);
        QCOMPARE(SharedState::TypeUtilisateur, QStringLiteral("ELEVE"));
        QVERIFY(!MainWindow::instance().mnuItemOptions->isVisible());
    }

    void waysOut_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Sortir") << "sortir";
        QTest::newRow("close box") << "closebox";
    }
    void waysOut()
    {
        QFETCH(QString, how);
        UserChoiceWindow& w = choice();
        if (how == "sortir")
            QTest::mouseClick(w.cmdAnnuler, Qt::LeftButton);
        else
            w.close();
        QCOMPARE(m_ended, 1);
        QVERIFY(!MainWindow::isLoaded());
    }

    void demoPage()
    {
        UserChoiceWindow& w = choice();
        QTest::mouseClick(w.cmdDEMO, Qt::LeftButton);
        QCOMPARE(calvorin::test::shell().opened.size(), 1);
        QVERIFY(calvorin::test::shell().opened.first().startsWith(QStringLiteral("https://")));
        calvorin::test::shell().succeed = false;
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible de lancer la DEMO sur votre navigateur Internet."));
        QTest::mouseClick(w.cmdDEMO, Qt::LeftButton);
        QVERIFY(boxes.allShown());
    }
};

CALVORIN_TEST_MAIN(tst_UserChoice)
#include "tst_user_choice.moc"
