// The start-up window: first-run questions, hand-over to the user choice, the
// marquee, and the same window as the about box.
#include "support/harness.h"
#include "support/act_at_step.h"
#include "support/other_user.h"
#include "support/special_files.h"
#include "other_copy.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "shell/password_file.h"
#include "shell/program_end.h"
#include "shell/settings.h"
#include "core/shared_state.h"
#include "shell/startup_window.h"
#include "shell/user_choice.h"
#include "platform/registry.h"
#include "platform/paths.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWindow>

#include <sys/stat.h>
#include <unistd.h>

using calvorin::test::LinkState;
using calvorin::test::linkStateOf;

namespace {
// A clock whose pause runs something in the middle (a click during the pause).
class ClockWithAction : public platform::ClockHost {
public:
    std::function<void()> during;
    bool pause(double seconds, const QObject* guard) override
    {
        total += seconds;
        QPointer<const QObject> g(guard);
        if (during)
            during();
        return !guard || g;
    }
    bool timersRun() const override { return false; }
    qint64 nowMs() const override { return 0; }
    double total = 0;
};

// The next box the real host shows, answered with Escape once it is up:
// the window it belongs to, as the window system is told.
class StartupBoxWatch {
public:
    StartupBoxWatch() : m_host(platform::setDialogHost(nullptr))
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            m_timer.stop();
            shown = true;
            text = box->text();
            type = box->windowType();
            owner = box->windowHandle() ? box->windowHandle()->transientParent() : nullptr;
            QTest::keyClick(box, Qt::Key_Escape);
        });
        m_timer.start();
    }
    ~StartupBoxWatch() { platform::setDialogHost(m_host); }
    bool shown = false;
    QString text;
    Qt::WindowType type = Qt::Widget;
    QWindow* owner = nullptr;

private:
    platform::DialogHost* m_host;
    QTimer m_timer;
};

QString storedAtStart(const QString& name)
{
    QString value;
    GetRegValue(HKEY_LOCAL_MACHINE, SettingKey, name, value, QString());
    return value;
}
} // namespace

class tst_Startup : public QObject {
    Q_OBJECT
private:
    int m_ended = 0;
    void storeUser()
    {
        SaveRegValue(HKEY_LOCAL_MACHINE, SettingKey, QStringLiteral("DefUserName"), REG_SZ, QStringLiteral("Marie Curie"));
        SaveRegValue(HKEY_LOCAL_MACHINE, SettingKey, QStringLiteral("DefCompanyName"), REG_SZ, QStringLiteral("École Jaurès"));
    }

private slots:
    void init()
    {
        calvorin::test::freshProgram();
        m_ended = 0;
        setEndProgramHandler([this] { ++m_ended; });
    }
    void cleanup() { setEndProgramHandler({}); }

    void captionsAreShownAlone()
    {
        // Without a display name of its own, the application's name is what
        // Qt would report: the window system then adds nothing to a caption
        // ("Mot de passe", not "Mot de passe — CALVORIN").
        const QString name = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(QStringLiteral("sentinelle"));
        const QString display = QGuiApplication::applicationDisplayName();
        QCoreApplication::setApplicationName(name);
        QCOMPARE(display, QStringLiteral("sentinelle"));
    }

    void firstRun_data()
    {
        // Each round: the two answers (a null text is a cancelled box) and the message that follows, if any.
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("company");
        QTest::newRow("pre-filled texts confirmed")
            << QStringList{"Nom de l'utilisateur", "Nom de la compagnie de l'utilisateur"} << QStringList{}
            << "Nom de l'utilisateur" << "Nom de la compagnie de l'utilisateur";
        QTest::newRow("institution cancelled, both asked again")
            << QStringList{"Paul", QString(), "Paul", "Collège Hugo"}
            << QStringList{"Entrez le nom de votre institution (compagnie) dans le rectangle approprié."}
            << "Paul" << "Collège Hugo";
        QTest::newRow("blank name refused")
            << QStringList{"   ", "Collège Hugo", "  Anne ", " Collège Hugo "}
            << QStringList{"Entrez votre nom dans le rectangle approprié."} << "Anne" << "Collège Hugo";
        QTest::newRow("both cancelled, then name only, then both")
            << QStringList{QString(), QString(), "Léa", "", "Léa", "Lycée"}
            << QStringList{"Entrez votre nom dans le rectangle approprié.",
                           "Entrez le nom de votre institution (compagnie) dans le rectangle approprié."}
            << "Léa" << "Lycée";
    }
    void firstRun()
    {
        QFETCH(QStringList, answers);
        QFETCH(QStringList, messages);
        QFETCH(QString, name);
        QFETCH(QString, company);
        ScriptedDialogs boxes;
        int message = 0;
        for (int i = 0; i < answers.size(); i += 2) {
            boxes.expectInput(answers[i], answers[i].isNull(), QStringLiteral("Entrez votre nom:"));
            boxes.expectInput(answers[i + 1], answers[i + 1].isNull(),
                              QStringLiteral("Entrez le nom de votre institution (compagnie):"));
            if (i + 2 < answers.size())
                boxes.expect(MsgBox::Information, messages.value(message++));
        }
        StartupWindow& start = StartupWindow::instance();
        QVERIFY(boxes.allShown());
        QCOMPARE(boxes.messages(), messages);
        QCOMPARE(SharedState::DefUserName, name);
        QCOMPARE(SharedState::DefCompanyName, company);
        QCOMPARE(storedAtStart("DefUserName"), name);
        QCOMPARE(storedAtStart("DefCompanyName"), company);
        QCOMPARE(start.Label3->text(), name);
        QCOMPARE(start.Label5->text(), company);
        // The hand-over: the start-up window stays loaded and hidden, the user choice is shown.
        QVERIFY(StartupWindow::isLoaded());
        QVERIFY(!start.Visible());
        QVERIFY(UserChoiceWindow::isLoaded() && UserChoiceWindow::instance().Visible());
    }

    // The first-run answers are stored together: while another copy keeps
    // the store locked past the wait, one message, nothing stored, and the
    // names are in force for this run.
    void firstRunNamesStoredTogether()
    {
        LoadSettings(); // the keys exist: only the answers remain to store
        OtherCopy holder({QStringLiteral("hold"), platform::RegistryFile() + QStringLiteral(".lock")});
        QVERIFY(holder.waitFor("held"));
        ScriptedDialogs boxes;
        boxes.expectInput(QStringLiteral("Paul"), false, QStringLiteral("Entrez votre nom:"));
        boxes.expectInput(QStringLiteral("Collège Hugo"), false,
                          QStringLiteral("Entrez le nom de votre institution (compagnie):"));
        boxes.expect(MsgBox::Exclamation, QStringLiteral("La clé de registre de la configuration n'a pas pu être écrite."));
        StartupWindow& start = StartupWindow::instance();
        QVERIFY(boxes.allShown());
        QCOMPARE(boxes.shown().size(), 3);
        QCOMPARE(storedAtStart("DefUserName"), QString());
        QCOMPARE(storedAtStart("DefCompanyName"), QString());
        QCOMPARE(start.Label3->text(), QStringLiteral("Paul"));
        QCOMPARE(start.Label5->text(), QStringLiteral("Collège Hugo"));
    }

    // A start on a store that is not one, whose backup cannot be made: the
    // user is told the store is damaged, then why it stays as it is (the
    // backup's place named); he answers the first-run questions, is told
    // again that nothing could be stored, and goes on to the user choice
    // with his names in force for this run. The damaged store and what is in
    // its backup's place stay as they were. Another user's link may be there
    // from the start, or be put there as the backup is made, the name found
    // free a moment before.
    void damagedStoreWhoseBackupCannotBeMade_data()
    {
        QTest::addColumn<QString>("inPlace");
        QTest::addColumn<QString>("leadsTo"); // a link's: "nowhere", "file" or "folder" (of the user's)
        QTest::addColumn<bool>("putAsMade");
        // What the first line says of the backup: a sentence of its own, with
        // its stop, or what stands at its name, without one.
        QTest::addColumn<QString>("cause");
        const QString linkCause = QStringLiteral("%1 est un lien symbolique d'un autre utilisateur");
        QTest::newRow("a folder") << "folder" << QString() << false
                                  << "la copie de secours %1 n'a pas pu être faite (Erreur d'accès au chemin/fichier).";
        QTest::newRow("a pipe") << "pipe" << QString() << false << "%1 n'est pas un fichier ordinaire";
        QTest::newRow("a socket") << "socket" << QString() << false << "%1 n'est pas un fichier ordinaire";
        for (const bool putAsMade : {false, true}) {
            const char* when = putAsMade ? ", put there as the backup is made" : "";
            QTest::addRow("another user's link leading nowhere%s", when) << "link" << "nowhere" << putAsMade << linkCause;
            QTest::addRow("another user's link to a file of the user's%s", when)
                << "link" << "file" << putAsMade << linkCause;
            QTest::addRow("another user's link to a folder of the user's%s", when)
                << "link" << "folder" << putAsMade << linkCause;
        }
    }
    void damagedStoreWhoseBackupCannotBeMade()
    {
        QFETCH(QString, inPlace);
        QFETCH(QString, leadsTo);
        QFETCH(bool, putAsMade);
        QFETCH(QString, cause);
        const bool link = inPlace == QStringLiteral("link");
        if (link && ::geteuid() != 0)
            QSKIP("another user's link needs the right to give it to another user (run the tests as root)");
        const QString store = platform::RegistryFile();
        const QString backup = store + QStringLiteral(".bak");
        const QString mine = platform::ProgramFolder() + QStringLiteral("/prive");
        const QString elsewhere = mine + QStringLiteral("/copie");
        const QByteArray notes("Mes notes.\n");
        QVERIFY(QDir().mkpath(platform::ProgramFolder() + QStringLiteral("/Travaux")));
        QVERIFY(QDir().mkpath(mine));
        if (leadsTo == QStringLiteral("file")) {
            QFile file(elsewhere);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(notes);
        } else if (leadsTo == QStringLiteral("folder")) {
            QVERIFY(QDir().mkpath(elsewhere));
            QFile file(elsewhere + QStringLiteral("/dedans"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(notes);
        }
        // What the user's own folder holds, and when its names last changed.
        const auto mineNow = [&mine] {
            QStringList state;
            for (QDirIterator it(mine, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                 QDirIterator::Subdirectories);
                 it.hasNext();) {
                const QString path = it.next();
                state << path + QLatin1Char(' ') + QString::fromUtf8(calvorin::test::fileBytes(path));
            }
            state.sort();
            state << QString::number(QFileInfo(mine).lastModified().toMSecsSinceEpoch());
            return state;
        };
        LinkState planted;
        const auto plantLink = [&] {
            QVERIFY(QFile::link(elsewhere, backup));
            QCOMPARE(::lchown(QFile::encodeName(backup).constData(), 4242, 4242), 0);
            planted = linkStateOf(backup);
        };
        if (link && !putAsMade)
            plantLink();
        else if (inPlace == QStringLiteral("pipe"))
            QCOMPARE(::mkfifo(QFile::encodeName(backup).constData(), 0666), 0);
        else if (inPlace == QStringLiteral("socket"))
            QVERIFY2(calvorin::test::makeSocket(backup), std::strerror(errno));
        else if (!link)
            QVERIFY(QDir().mkpath(backup));
        // The first setting stored after the start's look at the name.
        calvorin::test::ActAtStep asMade(platform::WalkStep::Rename, 1, [&] {
            if (putAsMade)
                plantLink();
        });
        const QStringList mineWas = mineNow();
        const QByteArray letter("Bonjour,\nvoici mes réglages.\n");
        {
            QFile file(store);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(letter);
        }
        platform::ResetRegistry();
        const QString notStored = QStringLiteral("La clé de registre de la configuration n'a pas pu être écrite : ")
                                + cause.arg(backup)
                                + QStringLiteral("\rLa base de registre endommagée est gardée telle quelle. "
                                                 "Vérifiez avec votre administrateur.");
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation, QStringLiteral("La base de registre de la configuration est endommagée."));
        boxes.expect(MsgBox::Exclamation, notStored);
        boxes.expectInput(QStringLiteral("Paul"), false, QStringLiteral("Entrez votre nom:"));
        boxes.expectInput(QStringLiteral("Collège Hugo"), false,
                          QStringLiteral("Entrez le nom de votre institution (compagnie):"));
        boxes.expect(MsgBox::Exclamation, notStored);
        StartupWindow& start = StartupWindow::instance();
        QVERIFY(boxes.allShown());
        QCOMPARE(boxes.shown().size(), 5);
        QCOMPARE(start.Label3->text(), QStringLiteral("Paul"));
        QCOMPARE(start.Label5->text(), QStringLiteral("Collège Hugo"));
        QVERIFY(UserChoiceWindow::isLoaded() && UserChoiceWindow::instance().Visible());
        // Nothing lost, nothing written or made where the backup's link leads.
        QCOMPARE(calvorin::test::fileBytes(store), letter);
        if (link) {
            QVERIFY(planted.link);
            QCOMPARE(linkStateOf(backup), planted);
            QCOMPARE(mineNow(), mineWas);
        } else if (inPlace == QStringLiteral("pipe")) {
            struct stat st {};
            QCOMPARE(::lstat(QFile::encodeName(backup).constData(), &st), 0);
            QVERIFY(S_ISFIFO(st.st_mode));
        } else if (inPlace == QStringLiteral("socket")) {
            QVERIFY(calvorin::test::isNoFile(calvorin::test::NoFile::Socket, backup));
        } else {
            QVERIFY(QFileInfo(backup).isDir());
        }
        QVERIFY(QDir(platform::ProgramFolder())
                    .entryList({QStringLiteral(".*partiel")}, QDir::Files | QDir::Hidden)
                    .isEmpty());
    }

    // A settings' file that cannot be read at the start: what stands at its
    // name is named (a pipe or a socket is no ordinary file; a file its owner
    // may not read is access denied, by its path), and the box says what
    // truly follows: the program goes on with the default options. It never
    // says the user cannot go on: he answers the first-run questions, is
    // told that his names could not be stored (the same file named), and
    // goes on to the user choice with them in force for this run. What
    // stands at the name stays as it was.
    void unreadableStoreAtStart_data()
    {
        QTest::addColumn<QString>("inPlace"); // "pipe", "socket", or "unreadable" (its owner may not read it)
        QTest::addColumn<QString>("read");    // the box of the start's reading, %1 the file
        QTest::addColumn<QString>("written"); // the box of the names not stored
        const QString notOrdinary = QStringLiteral("%1 n'est pas un fichier ordinaire\rVérifiez avec votre administrateur.");
        const QString goesOn = QStringLiteral("\rCalvorin continue avec les options par défaut.");
        QTest::newRow("a pipe at the settings' file")
            << "pipe" << QStringLiteral("La base de registre de la configuration n'a pas pu être lue : ") + notOrdinary + goesOn
            << QStringLiteral("La clé de registre de la configuration n'a pas pu être écrite : ") + notOrdinary;
        QTest::newRow("a socket at the settings' file")
            << "socket" << QStringLiteral("La base de registre de la configuration n'a pas pu être lue : ") + notOrdinary + goesOn
            << QStringLiteral("La clé de registre de la configuration n'a pas pu être écrite : ") + notOrdinary;
        const QString denied = QStringLiteral("Accès refusé à la base de registre %1. \rVérifiez avec votre administrateur.");
        QTest::newRow("a settings' file its owner may not read") << "unreadable" << denied + goesOn << denied;
    }
    void unreadableStoreAtStart()
    {
        QFETCH(QString, inPlace);
        QFETCH(QString, read);
        QFETCH(QString, written);
        const QString store = platform::RegistryFile();
        QVERIFY(QDir().mkpath(QFileInfo(store).absolutePath()));
        QFile::remove(store);
        if (inPlace == QStringLiteral("pipe")) {
            QVERIFY2(calvorin::test::makeNoFile(calvorin::test::NoFile::Pipe, store, 0666), std::strerror(errno));
        } else if (inPlace == QStringLiteral("socket")) {
            QVERIFY2(calvorin::test::makeNoFile(calvorin::test::NoFile::Socket, store, 0666), std::strerror(errno));
        } else {
            QFile file(store);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Calvorin\\Setting]\nDefUserName=Marie Curie\n");
            file.close();
            QVERIFY(file.setPermissions(QFileDevice::WriteOwner));
        }
        struct stat was {};
        QCOMPARE(::lstat(QFile::encodeName(store).constData(), &was), 0);
        platform::ResetRegistry();
        SharedState::LongMaxNombres = 0;
        SharedState::Son = QString();

        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation, read.arg(store));
        boxes.expectInput(QStringLiteral("Paul"), false, QStringLiteral("Entrez votre nom:"));
        boxes.expectInput(QStringLiteral("Collège Hugo"), false,
                          QStringLiteral("Entrez le nom de votre institution (compagnie):"));
        boxes.expect(MsgBox::Exclamation, written.arg(store));
        StartupWindow& start = StartupWindow::instance();
        QVERIFY(boxes.allShown());
        QCOMPARE(boxes.shown().size(), 4);
        for (const QString& text : boxes.messages())
            QVERIFY2(!text.contains(QStringLiteral("continuer")) || text.contains(QStringLiteral("continue avec")),
                     qPrintable(text));
        // It went on, with the default options and the names for this run.
        QCOMPARE(SharedState::LongMaxNombres, qint16(7));
        QCOMPARE(SharedState::Son, QStringLiteral("ON"));
        QCOMPARE(start.Label3->text(), QStringLiteral("Paul"));
        QCOMPARE(start.Label5->text(), QStringLiteral("Collège Hugo"));
        QVERIFY(!start.Visible());
        QVERIFY(UserChoiceWindow::isLoaded() && UserChoiceWindow::instance().Visible());
        QCOMPARE(m_ended, 0);
        // What stands at the name is as it was.
        struct stat now {};
        QCOMPARE(::lstat(QFile::encodeName(store).constData(), &now), 0);
        QCOMPARE(now.st_ino, was.st_ino);
        QCOMPARE(now.st_mode, was.st_mode);
        QCOMPARE(now.st_size, was.st_size);
        if (inPlace == QStringLiteral("unreadable"))
            QVERIFY(QFile::setPermissions(store, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }

    void laterRunAsksNothing()
    {
        storeUser();
        SharedState::TestNormalEnCours = true;
        const double pausedBefore = calvorin::test::clock().totalPaused();
        StartupWindow& start = StartupWindow::instance(); // no box expected
        QCOMPARE(start.Caption(), QStringLiteral("À propos de CALVORIN"));
        QCOMPARE(start.Label3->text(), QStringLiteral("Marie Curie"));
        QCOMPARE(start.Label5->text(), QStringLiteral("École Jaurès"));
        QCOMPARE(SharedState::TypeUtilisateur, QStringLiteral("NONE"));
        QCOMPARE(SharedState::SeparateurDecimal, QStringLiteral(","));
        QVERIFY(!SharedState::TestNormalEnCours);
        QCOMPARE(calvorin::test::clock().totalPaused() - pausedBefore, 2.0);
        QVERIFY(start.StartupDone);
        QVERIFY(UserChoiceWindow::instance().Visible());
        QCOMPARE(start.Label1[0]->text(), QStringLiteral("CALVORIN"));
        QCOMPARE(start.Label6->text(), QStringLiteral("Version 1.1"));
    }

    // Copies killed as they saved the settings and "passe" left their hidden
    // files in the program's own folder: the next start removes them, and
    // leaves a hidden file of the user's own whatever its name.
    void startRemovesWhatKilledSavesLeft()
    {
        storeUser();
        LoadSettings(); // both keys made: the start reads the store and writes nothing
        QVERIFY(AddPassword(QStringLiteral("prof1")).status == PasswordFileResult::Ok);
        const QString home = platform::ProgramFolder();
        const auto hidden = [&home] {
            return QDir(home).entryList({QStringLiteral(".*partiel")}, QDir::Files | QDir::Hidden, QDir::Name);
        };
        {
            QFile own(home + QStringLiteral("/.examen.2024.partiel"));
            QVERIFY(own.open(QIODevice::WriteOnly));
        }
        // The second save into the folder removes what the first left; the
        // second's own is there at the start.
        for (const QString& file : {platform::RegistryFile(), PasswordFilePath()}) {
            OtherCopy killed({QStringLiteral("save"), file});
            QVERIFY2(killed.waitFor("saving"), qPrintable(killed.errors()));
            killed.killHard();
        }
        QCOMPARE(hidden().size(), 2);
        startCalvorin();
        QCOMPARE(hidden(), QStringList{QStringLiteral(".examen.2024.partiel")});
        QVERIFY(UserChoiceWindow::instance().Visible());
        QVERIFY(PasswordExists(QStringLiteral("prof1")).found);
    }

    // With no window of the program shown before them, the start-up window
    // and the user choice stand alone: plain windows with no owner (as
    // dialogs with none, the window system would keep them above the
    // program's hidden leader window). What opens later belongs to the
    // window it comes from: a box of the start-up window or of the user
    // choice to that window, the about box to the main window.
    void startUpWindowsStandAlone()
    {
        storeUser();
        calvorin::test::shell().succeed = false;
        ClockWithAction clock;
        Qt::WindowType startType = Qt::Widget;
        QWindow* startOwner = reinterpret_cast<QWindow*>(1);
        QWindow* startHandle = nullptr;
        StartupBoxWatch linkBox;
        clock.during = [&] {
            StartupWindow& start = *StartupWindow::loaded();
            startType = start.windowType();
            startHandle = start.windowHandle();
            startOwner = startHandle ? startHandle->transientParent() : nullptr;
            // The update link, failing: its message belongs to the start-up window.
            QTest::mouseClick(start.lblCheckUpdate, Qt::LeftButton);
        };
        auto* previous = platform::setClockHost(&clock);
        StartupWindow::instance();
        platform::setClockHost(previous);
        QCOMPARE(startType, Qt::Window);
        QVERIFY(startHandle);
        QCOMPARE(startOwner, nullptr);
        QVERIFY(linkBox.shown);
        QCOMPARE(linkBox.text, QStringLiteral("Impossible de rechercher des mises à jour."));
        QCOMPARE(linkBox.type, Qt::Dialog);
        QCOMPARE(linkBox.owner, startHandle);

        UserChoiceWindow& choice = UserChoiceWindow::instance();
        QVERIFY(choice.Visible());
        QCOMPARE(choice.windowType(), Qt::Window);
        QVERIFY(choice.windowHandle());
        QCOMPARE(choice.windowHandle()->transientParent(), nullptr);
        // Kept its frame: a title and a close box, no buttons to minimise or maximise.
        QVERIFY(choice.windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(choice.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        {
            // OK with personal use and no password: its message belongs to the user choice.
            QTest::mouseClick(control<QRadioButton>(choice, "optUtilisateur(0)"), Qt::LeftButton, {}, QPoint(5, 5));
            StartupBoxWatch refused;
            QTest::mouseClick(choice.cmdOK, Qt::LeftButton);
            QVERIFY(refused.shown);
            QCOMPARE(refused.text, QStringLiteral("Mot de passe incorrect."));
            QCOMPARE(refused.owner, choice.windowHandle());
        }
        // The teacher comes in: the main window shows.
        QTest::keyClicks(choice.txtMotDePasse, QStringLiteral("4627KW"));
        QTest::mouseClick(choice.cmdOK, Qt::LeftButton);
        QVERIFY(!UserChoiceWindow::isLoaded());
        MainWindow& main = MainWindow::instance();
        QVERIFY(main.Visible());
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        // The about box, shown from the main window, belongs to it.
        bool inspected = false;
        ModalScript script([&](FormBase& about) {
            inspected = true;
            QCOMPARE(about.windowType(), Qt::Dialog);
            QVERIFY(about.windowHandle());
            QCOMPARE(about.windowHandle()->transientParent(), main.windowHandle());
            about.Hide();
        });
        StartupWindow::ShowAbout();
        QVERIFY(inspected);
        QCOMPARE(m_ended, 0);
    }

    void handOverOnceWhenClickedDuringThePause_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("click on the window") << "window";
        QTest::newRow("click on the name") << "Label3";
        QTest::newRow("Escape") << "escape";
    }
    void handOverOnceWhenClickedDuringThePause()
    {
        QFETCH(QString, how);
        storeUser();
        ClockWithAction clock;
        int userChoices = 0;
        clock.during = [&] {
            StartupWindow& start = *StartupWindow::loaded();
            if (how == "window")
                QTest::mouseClick(&start, Qt::LeftButton);
            else if (how == "escape")
                QTest::keyClick(&start, Qt::Key_Escape);
            else
                QTest::mouseClick(control<QLabel>(start, how), Qt::LeftButton);
            userChoices += UserChoiceWindow::isLoaded();
            // The user accepts a choice at once: the user choice is gone.
            UserChoiceWindow::unload();
        };
        auto* previous = platform::setClockHost(&clock);
        StartupWindow::instance();
        platform::setClockHost(previous);
        QCOMPARE(userChoices, 1);
        QVERIFY(!UserChoiceWindow::isLoaded()); // not shown a second time after the pause
        QVERIFY(StartupWindow::isLoaded());
        QVERIFY(!StartupWindow::instance().Visible());
        QCOMPARE(m_ended, 0);
    }

    void marqueeDoesNotClose()
    {
        storeUser();
        StartupWindow& start = StartupWindow::instance();
        UserChoiceWindow::unload();
        start.Show();
        for (int i = 0; i < 56; ++i)
            start.Timer1->fire();
        QCOMPARE(start.Label9->text().size(), 55);
        QCOMPARE(start.Label9->text(), StartupWindow::RightsNotice.mid(1, 55));
        QTest::mouseClick(start.Label9, Qt::LeftButton);
        QVERIFY(start.Visible());
        QTest::mouseClick(start.lblCheckUpdate, Qt::LeftButton);
        QVERIFY(start.Visible());
        QCOMPARE(calvorin::test::shell().opened.size(), 1);
    }

    void updateLinkFailure()
    {
        storeUser();
        StartupWindow& start = StartupWindow::instance();
        calvorin::test::shell().succeed = false;
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible de rechercher des mises à jour."));
        start.lblCheckUpdate_Click();
        QVERIFY(boxes.allShown());
    }

    void aboutBoxNeverRepeatsTheStartUp_data()
    {
        QTest::addColumn<QString>("close");
        QTest::newRow("click") << "click";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("Delete") << "delete";
        QTest::newRow("close box") << "closebox";
    }
    void aboutBoxNeverRepeatsTheStartUp()
    {
        QFETCH(QString, close);
        storeUser();
        StartupWindow::instance();
        UserChoiceWindow::unload();
        SharedState::TypeUtilisateur = QStringLiteral("ELEVE");
        SharedState::Son = QStringLiteral("OFF"); // in memory only: a settings reload would undo it
        const double paused = calvorin::test::clock().totalPaused();
        for (int round = 0; round < 2; ++round) {
            ModalScript script([&](FormBase& form) {
                QCOMPARE(form.objectName(), QStringLiteral("Feuille4"));
                QVERIFY(form.Visible());
                auto& about = static_cast<StartupWindow&>(form);
                QVERIFY(about.cmdOKInformation->isHidden());
                if (close == "click")
                    QTest::mouseClick(&about, Qt::LeftButton);
                else if (close == "escape")
                    QTest::keyClick(&about, Qt::Key_Escape);
                else if (close == "delete")
                    QTest::keyClick(&about, Qt::Key_Delete);
                else
                    about.close();
            });
            StartupWindow::ShowAbout();
            QCOMPARE(script.count(), 1);
            QVERIFY(StartupWindow::isLoaded());
            QVERIFY(!StartupWindow::instance().Visible());
        }
        QCOMPARE(SharedState::TypeUtilisateur, QStringLiteral("ELEVE"));
        QCOMPARE(SharedState::Son, QStringLiteral("OFF"));
        QVERIFY(!UserChoiceWindow::isLoaded());
        QCOMPARE(calvorin::test::clock().totalPaused(), paused);
    }

    void aboutBoxAfterItWasReleased()
    {
        // Loaded anew (after the shut-down released it): only the box, no start-up work.
        SharedState::DefUserName = QStringLiteral("Marie");
        SharedState::TypeUtilisateur = QStringLiteral("ELEVE");
        ModalScript script([](FormBase& form) {
            QCOMPARE(static_cast<StartupWindow&>(form).Label3->text(), QStringLiteral("Marie"));
            form.Hide();
        });
        StartupWindow::ShowAbout(); // no input box expected
        QCOMPARE(script.count(), 1);
        QCOMPARE(SharedState::TypeUtilisateur, QStringLiteral("ELEVE"));
        QVERIFY(!UserChoiceWindow::isLoaded());
    }
};

CALVORIN_TEST_MAIN(tst_Startup)
#include "tst_startup.moc"
