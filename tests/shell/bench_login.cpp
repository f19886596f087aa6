// How long Return in the user choice takes until the main window is shown,
// for a teacher (the default password, checked at its real cost, or the
// last of 1 000 passwords of "passe") and for a pupil (no password). The first log-in of the process pays for the fonts and
// pictures drawn for the first time; the figure kept is the median of the
// following ones, the first printed beside it. And how long OK with nothing
// typed takes to be refused on a "passe" of an older version, 2 000 entries
// each with a salt of its own (a minute of hashes, were they checked).
#include "support/harness.h"

#include "shell/main_window.h"
#include "shell/password_file.h"
#include "shell/logic/password_hash.h"
#include "shell/settings.h"
#include "core/shared_state.h"
#include "shell/user_choice.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

class bench_Login : public QObject {
    Q_OBJECT
private:
    // "Prof0", 998 passwords no one here knows, then "Prof-last", all with the file's salt.
    static void writeThousandPasswords()
    {
        QCOMPARE(AddPassword(QStringLiteral("Prof0")).status, PasswordFileResult::Ok);
        QFile file(PasswordFilePath());
        QVERIFY(file.open(QIODevice::ReadWrite));
        const QByteArray salt = FileSalt({QString::fromLatin1(file.readAll().trimmed())});
        for (int i = 1; i < 999; ++i)
            file.write("pbkdf2-sha256$100000$" + salt.toBase64() + "$"
                       + QCryptographicHash::hash(QByteArray::number(i), QCryptographicHash::Sha256).toBase64() + "\r\n");
        file.close();
        QCOMPARE(AddPassword(QStringLiteral("Prof-last")).status, PasswordFileResult::Ok);
    }

private slots:
    void returnToMainWindow_data()
    {
        QTest::addColumn<bool>("teacher");
        QTest::addColumn<QString>("password");
        QTest::newRow("teacher") << true << "4627KW";
        QTest::newRow("teacher, the last of 1 000 passwords") << true << "Prof-last";
        QTest::newRow("pupil") << false << "";
    }
    void returnToMainWindow()
    {
        QFETCH(bool, teacher);
        QFETCH(QString, password);
        setPasswordIterations(100000);
        QList<qint64> times;
        for (int run = 0; run < 10; ++run) {
            calvorin::test::freshProgram();
            if (password == QStringLiteral("Prof-last"))
                writeThousandPasswords();
            LoadSettings();
            SharedState::TypeUtilisateur = QStringLiteral("NONE");
            UserChoiceWindow& w = UserChoiceWindow::instance();
            w.Show();
            QTest::mouseClick(control<QRadioButton>(w, "optUtilisateur(1)"), Qt::LeftButton, {}, QPoint(5, 5));
            QTest::mouseClick(control<QRadioButton>(w, teacher ? "OptProfEleve(0)" : "OptProfEleve(1)"),
                              Qt::LeftButton, {}, QPoint(5, 5));
            if (teacher)
                w.txtMotDePasse->setText(password);
            QWidget* focus = teacher ? static_cast<QWidget*>(w.txtMotDePasse) : w.cmdOK;
            QCoreApplication::processEvents();
            QElapsedTimer timer;
            timer.start();
            QTest::keyClick(focus, Qt::Key_Return);
            QCoreApplication::processEvents(); // the main window painted
            times << timer.elapsed();
            QVERIFY(!UserChoiceWindow::isLoaded());
            QVERIFY(MainWindow::isLoaded() && MainWindow::instance().Visible());
        }
        const qint64 first = times.takeFirst();
        std::sort(times.begin(), times.end());
        const qint64 median = times[times.size() / 2];
        qInfo("%s: first log-in %lld ms, then median %lld ms", teacher ? "teacher" : "pupil", first, median);
        QTest::setBenchmarkResult(double(median), QTest::WalltimeMilliseconds);
    }

    void emptyPasswordRefused()
    {
        setPasswordIterations(100000);
        QList<double> times; // ms
        for (int run = 0; run < 10; ++run) {
            calvorin::test::freshProgram();
            {
                const QByteArray key = QCryptographicHash::hash("inconnu", QCryptographicHash::Sha256).toBase64();
                QFile file(PasswordFilePath());
                QVERIFY(file.open(QIODevice::WriteOnly));
                for (int i = 1; i <= 2000; ++i)
                    file.write("pbkdf2-sha256$100000$" + QByteArray::number(i).rightJustified(16, 's').toBase64() + "$"
                               + key + "\r\n");
            }
            LoadSettings();
            SharedState::TypeUtilisateur = QStringLiteral("NONE");
            UserChoiceWindow& w = UserChoiceWindow::instance();
            w.Show();
            QTest::mouseClick(control<QRadioButton>(w, "optUtilisateur(1)"), Qt::LeftButton, {}, QPoint(5, 5));
            QTest::mouseClick(control<QRadioButton>(w, "OptProfEleve(0)"), Qt::LeftButton, {}, QPoint(5, 5));
            QCoreApplication::processEvents();
            ScriptedDialogs boxes;
            boxes.expect(MsgBox::Critical, QStringLiteral("Mot de passe incorrect."), MsgBox::OK,
                         QStringLiteral("Mot de passe"));
            QElapsedTimer timer;
            timer.start();
            QTest::keyClick(w.txtMotDePasse, Qt::Key_Return);
            times << timer.nsecsElapsed() / 1e6;
            QVERIFY(boxes.allShown());
            QVERIFY(UserChoiceWindow::isLoaded());
        }
        const double first = times.takeFirst();
        std::sort(times.begin(), times.end());
        const double median = times[times.size() / 2];
        qInfo("nothing typed, 2 000 older entries: first %.3f ms, then median %.3f ms", first, median);
        QTest::setBenchmarkResult(median, QTest::WalltimeMilliseconds);
    }
};

CALVORIN_TEST_MAIN(bench_Login)
#include "bench_login.moc"
