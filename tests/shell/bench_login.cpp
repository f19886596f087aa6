// How long Return in the user choice takes until the main window is shown,
// for a teacher (the default password, checked at its real cost) and for a
// pupil (no password). The first log-in of the process pays for the fonts and
// pictures drawn for the first time; the figure kept is the median of the
// following ones, the first printed beside it.
#include "support/harness.h"

#include "shell/main_window.h"
#include "shell/logic/password_hash.h"
#include "shell/settings.h"
#include "core/shared_state.h"
#include "shell/user_choice.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

class bench_Login : public QObject {
    Q_OBJECT
private slots:
    void returnToMainWindow_data()
    {
        QTest::addColumn<bool>("teacher");
        QTest::newRow("teacher") << true;
        QTest::newRow("pupil") << false;
    }
    void returnToMainWindow()
    {
        QFETCH(bool, teacher);
        setPasswordIterations(100000);
        QList<qint64> times;
        for (int run = 0; run < 10; ++run) {
            calvorin::test::freshProgram();
            LoadSettings();
            SharedState::TypeUtilisateur = QStringLiteral("NONE");
            UserChoiceWindow& w = UserChoiceWindow::instance();
            w.Show();
            QTest::mouseClick(control<QRadioButton>(w, "optUtilisateur(1)"), Qt::LeftButton, {}, QPoint(5, 5));
            QTest::mouseClick(control<QRadioButton>(w, teacher ? "OptProfEleve(0)" : "OptProfEleve(1)"),
                              Qt::LeftButton, {}, QPoint(5, 5));
            if (teacher)
                w.txtMotDePasse->setText(QStringLiteral("4627KW"));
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
};

CALVORIN_TEST_MAIN(bench_Login)
#include "bench_login.moc"
