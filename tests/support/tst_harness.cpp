// The window-test harness itself: a run leaves nothing behind in the
// temporary folder, whatever its tests wrote in their home.
#include "support/harness.h"

#include "core/shared_state.h"
#include "platform/registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

class tst_Harness : public QObject {
    Q_OBJECT
private slots:
    void init() { calvorin::test::freshProgram(); }

    void testWritesInItsHome();
    void homeIsGoneAfterTheRun();
};

// What a test may leave in its home: the settings store, a work folder with a
// file in it, a folder its owner may neither read nor write; and what Qt's
// file dialog keeps of its state, which goes under CALVORIN_HOME as the
// program's own files do, not in the configuration folder.
// When asked, it tells where its home was.
void tst_Harness::testWritesInItsHome()
{
    const QString home = calvorin::test::home();
    QVERIFY(QFileInfo(home).isDir());
    {
        QFileDialog dialog(nullptr, QString(), home);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.show();
    } // its state is written as it goes
    QVERIFY(QFileInfo::exists(home + QStringLiteral("/QtProject.conf")));
    QVERIFY(!QFileInfo::exists(calvorin::test::userConfigFolder() + QStringLiteral("/QtProject.conf")));
    QVERIFY(SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), REG_SZ, QStringLiteral("OFF")));
    QVERIFY(QDir(home).mkpath(QStringLiteral("Travaux/CM1")));
    QFile work(home + QStringLiteral("/Travaux/CM1/devoir.txt"));
    QVERIFY(work.open(QIODevice::WriteOnly));
    work.write("2 + 2 = 4\r\n");
    work.close();
    QVERIFY(QFile::setPermissions(work.fileName(), QFileDevice::ReadOwner));
    QVERIFY(QFile::setPermissions(home + QStringLiteral("/Travaux/CM1"), QFileDevice::Permissions()));
    const QString report = qEnvironmentVariable("CALVORIN_HARNESS_REPORT");
    if (!report.isEmpty()) {
        QFile where(report);
        QVERIFY(where.open(QIODevice::WriteOnly));
        where.write(home.toUtf8());
    }
}

// The harness run as a program of its own, its temporary folder watched: the
// home it made there is gone once the run ends.
void tst_Harness::homeIsGoneAfterTheRun()
{
    QTemporaryDir temporary;
    QTemporaryDir reports;
    QVERIFY(temporary.isValid() && reports.isValid());
    const QString report = reports.filePath(QStringLiteral("home.txt"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temporary.path());
    environment.insert(QStringLiteral("CALVORIN_HARNESS_REPORT"), report);
    // Qt's own runtime folder, made in the temporary folder when none is set,
    // is not the run's: it goes elsewhere.
    QVERIFY(QDir(reports.path()).mkdir(QStringLiteral("runtime")));
    QFile::setPermissions(reports.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), reports.filePath(QStringLiteral("runtime")));
    environment.remove(QStringLiteral("CALVORIN_HOME"));
    // The user's own folders, where Qt would write without the harness: left
    // as they were.
    QTemporaryDir user;
    QVERIFY(user.isValid());
    environment.insert(QStringLiteral("HOME"), user.path());
    for (const QString& folder : {QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("XDG_DATA_HOME"),
                                  QStringLiteral("XDG_CACHE_HOME"), QStringLiteral("XDG_STATE_HOME")})
        environment.remove(folder);
    QProcess run;
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("testWritesInItsHome")});
    QVERIFY(run.waitForFinished(120000));
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.exitCode(), 0);
    // The run made its home in the folder watched, and wrote there.
    QFile where(report);
    QVERIFY(where.open(QIODevice::ReadOnly));
    const QString home = QString::fromUtf8(where.readAll());
    QVERIFY2(QFileInfo(home).absolutePath() == QFileInfo(temporary.path()).absoluteFilePath()
                 || QFileInfo(QFileInfo(home).absolutePath()).canonicalFilePath()
                        == QFileInfo(temporary.path()).canonicalFilePath(),
             qPrintable(home));
    // Nothing of it is left, and nothing was written in the user's folders.
    QVERIFY(!QFileInfo::exists(home));
    QCOMPARE(QDir(user.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), QStringList());
    QCOMPARE(QDir(temporary.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             QStringList());
}

CALVORIN_TEST_MAIN(tst_Harness)
#include "tst_harness.moc"
