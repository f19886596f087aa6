// Where the program makes a folder of its own (or writes a help page) and
// where it keeps its settings, in a folder every user of the class may
// write, another user puts a symbolic link: nothing is made, read or
// written where it leads, and the user is told in words that name the link.
// A link of the user's own is followed as ever.
#include "support/harness.h"
#include "support/other_user.h"
#include "support/act_at_step.h"
#include "support/special_files.h"
#include "writers_files.h"

#include "core/shared_state.h"
#include "core/vb.h"
#include "editor/document.h"
#include "editor/editor_text_box.h"
#include "editor/editor_window.h"
#include "exercises_tests/logic/sheet_files.h"
#include "exercises_tests/sheet_store.h"
#include "exercises_tests/teacher_test_window.h"
#include "exercises_tests/test_preparation_window.h"
#include "editor/print_dialog.h"
#include "scientific_calculator/calculator_window.h"
#include "scientific_calculator/graph_window.h"
#include "platform/paths.h"
#include "platform/printer.h"
#include "platform/registry.h"
#include "platform/settings_store.h"
#include "platform/shared_files.h"
#include "platform/walk_steps.h"
#include "platform/work_directory.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "shell/options_window.h"
#include "shell/startup_window.h"
#include "shell/user_choice.h"
#include "shell/settings.h"
#include "shell/password_dialogs.h"
#include "shell/password_file.h"
#include "shell/user_choice.h"
#include "tables_rules/tables_window.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QRadioButton>
#include <QPrinter>

#include <cerrno>
#include <cstdio>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

using calvorin::test::fileBytes;
using calvorin::test::runAs;
using calvorin::test::LinkState;
using calvorin::test::linkStateOf;
using calvorin::test::NoFile;
using calvorin::test::nameOf;

class tst_LinkedFolders : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The fonts are known before a copy of another user starts, as the
        // program knows them before it saves.
        QFontDatabase::families();
    }
    void init() { calvorin::test::freshProgram(); }
    void cleanup()
    {
        platform::setPrinterSetup({});
        calvorin::test::freshProgram();
    }

    void makesFoldersOnlyThroughLinksItMay_data();
    void makesFoldersOnlyThroughLinksItMay();
    void settingsGoOnlyThroughLinksTheyMay_data();
    void settingsGoOnlyThroughLinksTheyMay();
    void pupilWorksThroughTheTeachersLink_data();
    void pupilWorksThroughTheTeachersLink();
    void pupilOnTheTeachersRoadToTheWorkFolder_data();
    void pupilOnTheTeachersRoadToTheWorkFolder();
};

void tst_LinkedFolders::makesFoldersOnlyThroughLinksItMay_data()
{
    QTest::addColumn<QString>("place");
    // "folder", "file" or "nowhere": what is where the link leads; "his
    // folder": no link, but another user's folder put there in place of the
    // one the program has just made, before it opens it.
    QTest::addColumn<QString>("leadsTo");
    QTest::addColumn<LinkOwner>("owner");
    QTest::addColumn<bool>("asAdministrator");
    // Where the program makes a folder (or writes the help's pages) by
    // itself, and a link put in the place of that folder, of one above it,
    // or of a page.
    const QStringList places{"help pages' folder",     "help page",
                             "work folder at start-up", "work folder's parent at start-up",
                             "work folder chosen",      "sheets folder chosen",
                             "print's folder",          "print's folder's parent"};
    for (const bool asAdministrator : {false, true}) {
        const char* who = asAdministrator ? "the administrator" : "a user";
        for (const QString& place : places) {
            const QByteArray p = place.toUtf8();
            const std::pair<const char*, const char*> kinds[] = {
                {"folder", "a folder"}, {"file", "a file"}, {"nowhere", "nowhere"}};
            for (const auto& [leadsTo, what] : kinds) {
                QTest::addRow("%s, another user's link to %s, for %s", p.constData(), what, who)
                    << place << QString::fromLatin1(leadsTo) << LinkOwner::Another << asAdministrator;
            }
            // One's own link is followed: to what is there (a page kept, a
            // folder used), or to nothing yet (made where it leads).
            const char* ownThere = place == QStringLiteral("help page") ? "file" : "folder";
            QTest::addRow("%s, own link to a %s, for %s", p.constData(), ownThere, who)
                << place << QString::fromLatin1(ownThere) << LinkOwner::Own << asAdministrator;
            QTest::addRow("%s, own link leading nowhere, for %s", p.constData(), who)
                << place << QStringLiteral("nowhere") << LinkOwner::Own << asAdministrator;
            if (place != QStringLiteral("help page"))
                QTest::addRow("%s, another user's folder in place of the one made, for %s", p.constData(), who)
                    << place << QStringLiteral("his folder") << LinkOwner::Another << asAdministrator;
        }
    }
}

namespace {

// A user of the class having the program make a folder (or write a help
// page) where a link was put, as makesFoldersOnlyThroughLinksItMay sets it up.
void makeWhereALinkIs(const calvorin::test::Copy& copy)
{
    const QString place = copy.text("place");
    const bool refused = copy.flag("refused");
    const QString cause = copy.text("cause");
    const QString work = copy.text("work");
    const QString classe = copy.text("classe");
    const QString linkPath = copy.text("linkPath");
    const bool helpFolder = place == QStringLiteral("help pages' folder");
    const bool helpPage = place == QStringLiteral("help page");
    const bool startUp = place.endsWith(QStringLiteral("at start-up"));
    const bool print = place.startsWith(QStringLiteral("print's folder"));
    const bool chosen = place.endsWith(QStringLiteral("chosen"));
    platform::ResetRegistry(); // the store as this user reads it
    // Once the program has made the folder, another user puts his own in
    // its place, before the program opens it.
    bool racedYet = false;
    const platform::WalkStepHook hookWas =
        platform::setWalkStepHook([&copy, &linkPath, &racedYet](platform::WalkStep step) {
            if (step == platform::WalkStep::FolderMade && copy.flag("raced") && !racedYet
                && QFileInfo(linkPath).isDir()) {
                racedYet = true;
                copy.pause();
            }
        });
    const auto hookBack = qScopeGuard([&hookWas] { platform::setWalkStepHook(hookWas); });
    ScriptedDialogs boxes;
    if (helpFolder || helpPage) {
        MainWindow& main = MainWindow::instance();
        main.mnuHelpOnNavigator->trigger();
        QVERIFY(boxes.allShown());
        // No page is handed to the browser through another user's link, nor
        // through a link at a page: the user gets the program's own pages,
        // where his own link to a folder leads, else in his own folder.
        const QString shown = copy.text("shown");
        QCOMPARE(calvorin::test::shell().opened, QStringList{shown});
        QFile builtIn(QStringLiteral(":/help/contents.htm"));
        QVERIFY(builtIn.open(QIODevice::ReadOnly));
        QCOMPARE(fileBytes(shown), builtIn.readAll());
    } else if (startUp) {
        if (refused)
            boxes.expect(MsgBox::Exclamation,
                         QStringLiteral("Impossible de créer le répertoire de travail ") + work
                             + QStringLiteral(" : ") + cause
                             + QStringLiteral("\rChoisissez un autre répertoire de travail dans "
                                              "les Options ou, si vous êtes élève, "
                                              "demandez à votre professeur de le faire."));
        startCalvorin();
        QVERIFY(boxes.allShown());
        QVERIFY(UserChoiceWindow::isLoaded()); // the run goes on
    } else if (chosen) {
        const int index = place == QStringLiteral("work folder chosen") ? 0 : 1;
        OptionsWindow& w = OptionsWindow::instance();
        QLineEdit* box = index == 0 ? w.txtRepTravail : w.txtRepFichesTests;
        const QString before = box->text();
        boxes.expectFolder(classe);
        const QString what = index == 0 ? QStringLiteral(" des travaux") : QStringLiteral(" des tests");
        if (refused)
            boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible de créer le répertoire") + what
                                                  + QStringLiteral(" : ") + cause
                                                  + QStringLiteral("\r\rChoisissez un autre chemin."));
        QTest::mouseClick(w.cmdBrowse[index], Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QCOMPARE(box->text(), refused ? before : linkPath + QLatin1Char('/'));
    } else {
        QVERIFY(print);
        LoadSettings();
        EditorWindow& editor = EditorWindow::instance();
        editor.Show();
        action(editor, QStringLiteral("mnuItemNouveau"))->trigger();
        editor.TxtFichier->setFocus();
        QTest::keyClicks(editor.TxtFichier, QStringLiteral("une ligne"));
        QString proposed;
        ModalScript script([&](FormBase& dialog) {
            ScriptedDialogs setUp;
            if (refused)
                setUp.expect(MsgBox::Exclamation, QStringLiteral("Impossible de créer le répertoire de travail ")
                                                      + work + QStringLiteral(" : ") + cause
                                                      + QStringLiteral("\rChoisissez un autre répertoire de "
                                                                       "travail dans les Options."));
            setUp.expectPrinter(false);
            QTest::mouseClick(control<QPushButton>(dialog, "cmdConfiguration"), Qt::LeftButton);
            QVERIFY(setUp.allShown());
            proposed = setUp.printerRequests.value(0).pdfFileName;
            QTest::mouseClick(control<QPushButton>(dialog, "cmdAnnuler"), Qt::LeftButton);
        });
        action(editor, QStringLiteral("mnuItemImprimer"))->trigger();
        QCOMPARE(script.count(), 1);
        // Refused, the file is proposed in the user's home folder instead.
        QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("Éditeur.pdf"));
        QCOMPARE(QFileInfo(proposed).absolutePath(), refused ? QDir::homePath() : QDir::cleanPath(work));
    }
}
CALVORIN_COPY_ACT(makeWhereALinkIs);

} // namespace

// In a folder every user of the class may write, another user puts a
// symbolic link where the program is about to make a folder of its own (or
// write a help page), leading to a folder or a file of the user's elsewhere,
// or to nothing. Nothing is made, written or read where it leads: the user
// is told, where he acts, in words that name the link; the link stays as it
// was. A link of the user's own is followed as ever. Nor is anything made
// or written in a folder another user put at that name, in place of the one
// the program had just made: the user is told in words that name that folder.
void tst_LinkedFolders::makesFoldersOnlyThroughLinksItMay()
{
    QFETCH(QString, place);
    QFETCH(QString, leadsTo);
    QFETCH(LinkOwner, owner);
    QFETCH(bool, asAdministrator);
    const bool root = ::geteuid() == 0;
    if (!root && (asAdministrator || owner != LinkOwner::Own))
        QSKIP("another user's link needs the right to act as another user (run the tests as root)");
    const uid_t user = !root ? ::geteuid() : asAdministrator ? 0 : kNobody;
    const gid_t group = !root ? ::getegid() : asAdministrator ? 0 : kNoGroup;
    const uid_t linkOwner = owner == LinkOwner::Own ? user : kColleague;
    const bool refused = owner == LinkOwner::Another;
    const bool raced = leadsTo == QStringLiteral("his folder");

    const QString home = calvorin::test::home();
    const QString classe = home + QStringLiteral("/classe"); // a folder every user of the class may write
    const QString mine = home + QStringLiteral("/prive");    // the user's own, where the link leads
    const QString docs = home + QStringLiteral("/Docs");
    const bool helpFolder = place == QStringLiteral("help pages' folder");
    const bool helpPage = place == QStringLiteral("help page");
    const bool belowTheLink = place.contains(QStringLiteral("parent"));
    // The work folder, below a folder of the year when the link is put in that one's place.
    const QString year = classe + QStringLiteral("/2026");
    const QString work = (belowTheLink ? year : classe) + QStringLiteral("/Travaux/");
    QVERIFY(QDir().mkpath(classe) && QDir().mkpath(mine));
    LoadSettings(); // the store's keys made: the start only reads it
    QVERIFY(SaveRegValue(HKEY_LOCAL_MACHINE, SettingKey, QStringLiteral("DefUserName"), REG_SZ,
                         QStringLiteral("Marie Curie")));
    QVERIFY(SaveRegValue(HKEY_LOCAL_MACHINE, SettingKey, QStringLiteral("DefCompanyName"), REG_SZ,
                         QStringLiteral("École Jaurès")));
    QVERIFY(SaveRegValue(HKEY_LOCAL_MACHINE, SettingKey, QStringLiteral("WorkDirectory"), REG_SZ, work));

    QString linkPath;
    if (helpFolder)
        linkPath = docs;
    else if (helpPage)
        linkPath = docs + QStringLiteral("/contents.htm");
    else if (belowTheLink)
        linkPath = year;
    else if (place == QStringLiteral("sheets folder chosen"))
        linkPath = classe + QStringLiteral("/Tests");
    else
        linkPath = classe + QStringLiteral("/Travaux");
    if (helpPage)
        QVERIFY(QDir().mkpath(docs));
    // What is where the link leads, the user's own.
    const QString target = mine + QLatin1Char('/') + QFileInfo(linkPath).fileName();
    const QByteArray kept = "<html><body>à garder</body></html>";
    if (leadsTo == QStringLiteral("folder"))
        QVERIFY(QDir().mkpath(target));
    else if (leadsTo == QStringLiteral("file"))
        writeBytes(target, kept);
    if (!raced) {
        QVERIFY(QFile::link(target, linkPath));
        QCOMPARE(::lchown(QFile::encodeName(linkPath).constData(), linkOwner, linkOwner), 0);
    }
    for (const QString& own : {mine, target}) {
        if (QFileInfo::exists(own))
            QCOMPARE(::chown(QFile::encodeName(own).constData(), user, group), 0);
    }
    QCOMPARE(::chmod(QFile::encodeName(mine).constData(), 0755), 0);
    const QByteArray homeName = QFile::encodeName(home);
    struct stat homeWas {};
    QCOMPARE(::stat(homeName.constData(), &homeWas), 0);
    if (root) {
        // The run's folder is the user's to go through, as his data folder is;
        // the folders that hold the link are the class's, every user's to write.
        // (The program makes "Docs" only in a data folder no other user may
        // write, the user's own: there only the administrator, acting here
        // for another user, can put a folder in place of the one made, which
        // is judged all the same.)
        QCOMPARE(::chmod(homeName.constData(), 0755), 0);
        if (raced && helpFolder)
            QCOMPARE(::chown(homeName.constData(), user, group), 0);
        for (const QString& shared : {classe, docs}) {
            if (QFileInfo(shared).isDir() && !QFileInfo(shared).isSymLink())
                QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 0777), 0);
        }
    }
    const LinkState linkWas = linkStateOf(linkPath);
    QVERIFY(linkWas.link != raced);
    const QStringList mineWas = filesIn(mine);
    const QString cause =
        QDir::toNativeSeparators(linkPath)
        + (raced ? QStringLiteral(" est un dossier d'un autre utilisateur")
                 : QStringLiteral(" est un lien symbolique d'un autre utilisateur"));
    bool made = false;
    const auto makeHisFolder = [&] {
        QCOMPARE(::rmdir(QFile::encodeName(linkPath).constData()), 0);
        QCOMPARE(::mkdir(QFile::encodeName(linkPath).constData(), 0777), 0);
        QCOMPARE(::chown(QFile::encodeName(linkPath).constData(), kColleague, kColleague), 0);
        made = true;
    };

    // The help's contents page handed to the browser: where the user's own
    // link to a folder leads, else in his own folder for the pages.
    const QString shown = helpFolder && !refused && !raced
                            ? target + QStringLiteral("/contents.htm")
                            : calvorin::test::userCacheFolder(user, group) + QStringLiteral("/calvorin/Docs/contents.htm");
    runAs(user, group, {}, "makeWhereALinkIs",
          {{"place", place}, {"refused", refused}, {"cause", cause}, {"work", work},
           {"classe", classe}, {"linkPath", linkPath}, {"raced", raced}, {"shown", shown}},
          makeHisFolder);
    if (root) {
        ::chown(homeName.constData(), homeWas.st_uid, homeWas.st_gid);
        ::chmod(homeName.constData(), homeWas.st_mode & 07777);
    }
    if (raced) {
        // His folder as he made it: nothing made or written in it.
        QVERIFY2(made, "the folder was made at the step");
        struct stat his {};
        QCOMPARE(::lstat(QFile::encodeName(linkPath).constData(), &his), 0);
        QVERIFY(S_ISDIR(his.st_mode));
        QCOMPARE(his.st_uid, kColleague);
        QCOMPARE(QDir(linkPath).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                 QStringList());
        QCOMPARE(filesIn(mine), mineWas);
        return;
    }

    // The link as it was.
    QCOMPARE(linkStateOf(linkPath), linkWas);
    if (refused) {
        // Nothing made, written or changed where it leads.
        QCOMPARE(filesIn(mine), mineWas);
        if (leadsTo == QStringLiteral("file"))
            QCOMPARE(fileBytes(target), kept);
        return;
    }
    if (helpPage) {
        // Nothing is written through a link at a page, the user's own too:
        // the file it leads to is kept, and none is made where it leads.
        if (leadsTo == QStringLiteral("file"))
            QCOMPARE(fileBytes(target), kept);
        else
            QVERIFY(!QFileInfo::exists(target));
        return;
    }
    QVERIFY(QFileInfo(target).isDir());
    if (helpFolder)
        QVERIFY(QFileInfo::exists(target + QStringLiteral("/contents.htm")));
    else if (belowTheLink)
        QVERIFY(QFileInfo(target + QStringLiteral("/Travaux")).isDir());
}

void tst_LinkedFolders::settingsGoOnlyThroughLinksTheyMay_data()
{
    QTest::addColumn<QString>("place");   // where the link is: "store", "backup" (of a damaged store), "settings folder"
    QTest::addColumn<QString>("leadsTo"); // "store", "letter", "nowhere", "folder" (of the user's)
    QTest::addColumn<LinkOwner>("owner");
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<bool>("asAdministrator");
    // The link is put there as the damaged store's backup is made, its
    // name found free a moment before; else it is there from the start.
    QTest::addColumn<bool>("putAsMade");
    struct Case {
        const char* name;
        const char* place;
        const char* leadsTo;
        LinkOwner owner;
        int folderMode;
        bool putAsMade = false;
    };
    const Case cases[] = {
        {"another user's link as the store, to a store of the user's", "store", "store", LinkOwner::Another, 01777},
        {"another user's link as the store, to a letter of the user's", "store", "letter", LinkOwner::Another, 0777},
        {"another user's link as the store, leading nowhere", "store", "nowhere", LinkOwner::Another, 01777},
        {"another user's link as the store, to a folder of the user's", "store", "folder", LinkOwner::Another, 01777},
        {"a colleague's link as the store, to a store of the user's, in the colleague's own folder", "store", "store",
         LinkOwner::FolderOwner, 0777},
        {"a colleague's link as the store, leading nowhere, in the colleague's own folder", "store", "nowhere",
         LinkOwner::FolderOwner, 0777},
        {"a colleague's link as the damaged store's backup, to a file of the user's, in the colleague's own folder",
         "backup", "letter", LinkOwner::FolderOwner, 0777},
        {"the user's own link as the store, to a store of his", "store", "store", LinkOwner::Own, 01777},
        {"the user's own link as the store, leading nowhere", "store", "nowhere", LinkOwner::Own, 01777},
        {"another user's link as the damaged store's backup, to a file of the user's, in a folder keeping files to "
         "their owners",
         "backup", "letter", LinkOwner::Another, 01777},
        {"another user's link as the damaged store's backup, to a file of the user's, in a folder every user may "
         "write",
         "backup", "letter", LinkOwner::Another, 0777},
        {"another user's link as the damaged store's backup, leading nowhere, in a folder keeping files to their "
         "owners",
         "backup", "nowhere", LinkOwner::Another, 01777},
        {"another user's link as the damaged store's backup, leading nowhere, in a folder every user may write",
         "backup", "nowhere", LinkOwner::Another, 0777},
        {"another user's link as the damaged store's backup, to a folder of the user's", "backup", "folder",
         LinkOwner::Another, 01777},
        {"the user's own link as the damaged store's backup, to a file of his", "backup", "letter", LinkOwner::Own,
         01777},
        {"the user's own link as the damaged store's backup, leading nowhere", "backup", "nowhere", LinkOwner::Own,
         01777},
        {"another user's link put as the damaged store's backup as it is made, to a file of the user's, in a folder "
         "every user may write",
         "backup", "letter", LinkOwner::Another, 0777, true},
        {"another user's link put as the damaged store's backup as it is made, leading nowhere, in a folder keeping "
         "files to their owners",
         "backup", "nowhere", LinkOwner::Another, 01777, true},
        {"another user's link put as the damaged store's backup as it is made, to a folder of the user's", "backup",
         "folder", LinkOwner::Another, 01777, true},
        {"another user's link as the settings folder, to a folder of the user's", "settings folder", "folder",
         LinkOwner::Another, 01777},
        {"the user's own link as the settings folder", "settings folder", "folder", LinkOwner::Own, 01777},
    };
    for (const bool asAdministrator : {false, true}) {
        for (const Case& c : cases)
            QTest::addRow("%s, started by %s", c.name, asAdministrator ? "the administrator" : "a user")
                << QString::fromLatin1(c.place) << QString::fromLatin1(c.leadsTo) << c.owner << c.folderMode
                << asAdministrator << c.putAsMade;
    }
}

namespace {

// A user of the class starting the program and storing the options where
// a link was put, as settingsGoOnlyThroughLinksTheyMay sets it up.
void startWhereSettingsAreLinked(const calvorin::test::Copy& copy)
{
    const QString place = copy.text("place");
    const QString linkPath = copy.text("linkPath");
    const bool refused = copy.flag("refused");
    const bool usersStoreRead = copy.flag("usersStoreRead");
    const bool firstRun = !usersStoreRead;
    const QString cause = copy.text("cause");
    const QString notRead = copy.text("notRead");
    const QString notWritten = copy.text("notWritten");
    const QString notKept = copy.text("notKept");
    const QByteArray settingsHome = qgetenv("CALVORIN_HOME");
    if (place == QStringLiteral("settings folder"))
        qputenv("CALVORIN_HOME", QFile::encodeName(linkPath));
    platform::ResetRegistry(); // the store as this user reads it
    // The backup is the first file this user's start moves or renames.
    const bool putAsMade = copy.flag("putAsMade");
    calvorin::test::ActAtStep asMade(platform::WalkStep::Rename, 1, [&] {
        if (putAsMade)
            copy.pause();
    });
    {
        ScriptedDialogs boxes;
        if (place == QStringLiteral("backup")) {
            boxes.expect(MsgBox::Exclamation, QStringLiteral("La base de registre de la configuration est endommagée."));
            if (refused)
                boxes.expect(MsgBox::Exclamation, notWritten);
        } else if (refused) {
            boxes.expect(MsgBox::Exclamation, notRead);
        }
        // The work folder, in the settings folder, is not made through the link either.
        if (refused && place == QStringLiteral("settings folder"))
            boxes.expect(MsgBox::Exclamation,
                         QStringLiteral("Impossible de créer le répertoire de travail ")
                             + QDir::toNativeSeparators(linkPath) + QStringLiteral("/Travaux/ : ") + cause
                             + QStringLiteral("\rChoisissez un autre répertoire de travail dans "
                                              "les Options ou, si vous êtes élève, "
                                              "demandez à votre professeur de le faire."));
        if (firstRun) {
            boxes.expectInput(QStringLiteral("Paul"), false, QStringLiteral("Entrez votre nom:"));
            boxes.expectInput(QStringLiteral("Collège Hugo"), false,
                              QStringLiteral("Entrez le nom de votre institution (compagnie):"));
            if (refused)
                boxes.expect(MsgBox::Exclamation, notWritten);
        }
        StartupWindow::instance();
        QVERIFY(boxes.allShown());
        QVERIFY(UserChoiceWindow::isLoaded());
        QCOMPARE(SharedState::DefUserName, usersStoreRead ? QStringLiteral("Marie") : QStringLiteral("Paul"));
        QCOMPARE(SharedState::Son, usersStoreRead ? QStringLiteral("OFF") : QStringLiteral("ON"));
    }
    {
        ScriptedDialogs boxes;
        // The options window reads the store as it opens.
        if (refused)
            boxes.expect(MsgBox::Exclamation, place == QStringLiteral("backup") ? notWritten : notRead);
        MainWindow::instance().Show();
        OptionsWindow& w = OptionsWindow::instance();
        w.Show();
        QVERIFY(boxes.allShown());
        QTest::mouseClick(w.chk[2], Qt::LeftButton); // "les Tables."
        if (refused)
            boxes.expect(MsgBox::Exclamation, notKept);
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QVERIFY(!OptionsWindow::isLoaded());
        QVERIFY(!SharedState::User_Tables); // in force for this run either way
    }
    qputenv("CALVORIN_HOME", settingsHome);
    platform::ResetRegistry();
}
CALVORIN_COPY_ACT(startWhereSettingsAreLinked);

} // namespace

// In the shared folder that holds the settings, another user puts a
// symbolic link in the place of the store, of the backup of a store that
// is not one, or of the settings folder itself. The program starts (the
// first-run questions answered) and the options are stored: nothing is
// read through the link (the user's own store there gives nothing, a letter
// there is not called damaged), nothing is written, moved or made where it
// leads, the link stays, and each message the user meets names it. A
// damaged store whose backup is refused stays whole, the link being put
// there even after the backup's name was found free. A colleague's link in
// a folder of his own is refused alike. The user's own link is read and
// written through.
void tst_LinkedFolders::settingsGoOnlyThroughLinksTheyMay()
{
    QFETCH(QString, place);
    QFETCH(QString, leadsTo);
    QFETCH(LinkOwner, owner);
    QFETCH(int, folderMode);
    QFETCH(bool, asAdministrator);
    QFETCH(bool, putAsMade);
    const bool root = ::geteuid() == 0;
    if (!root && (asAdministrator || owner != LinkOwner::Own))
        QSKIP("another user's link needs the right to act as another user (run the tests as root)");
    const uid_t user = !root ? ::geteuid() : asAdministrator ? 0 : kNobody;
    const gid_t group = !root ? ::getegid() : asAdministrator ? 0 : kNoGroup;
    const bool refused = owner == LinkOwner::Another || owner == LinkOwner::FolderOwner;

    const QString home = calvorin::test::home();
    const QString mine = home + QStringLiteral("/prive"); // the user's own folder, outside the shared one
    const QString store = home + QStringLiteral("/registry.ini");
    // The user's own store: his names, the sound off.
    const QByteArray usersStore("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Calvorin\\Setting]\nDefUserName=Marie\n"
                                "DefCompanyName=École Jaurès\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Calvorin\\Options]\n"
                                "Son=OFF\n");
    const QByteArray letter("Bonjour,\nvoici mes réglages.\n");
    QVERIFY(QDir().mkpath(home + QStringLiteral("/Travaux")) && QDir().mkpath(mine));
    QStringList usersFolders{mine};
    QString linkPath;
    QString target;
    QString storeReached = store; // the store the program reads when it may
    if (place == QStringLiteral("store")) {
        linkPath = store;
        target = mine + QStringLiteral("/registry.ini");
        storeReached = target;
    } else if (place == QStringLiteral("backup")) {
        linkPath = store + QStringLiteral(".bak");
        target = mine + QStringLiteral("/registry.ini.bak");
        writeBytes(store, letter); // a store that is not one: to be set aside at the first write
    } else {
        linkPath = home + QStringLiteral("/classe");
        target = mine;
        storeReached = mine + QStringLiteral("/registry.ini");
        writeBytes(storeReached, usersStore);
        QVERIFY(QDir().mkpath(mine + QStringLiteral("/Travaux")));
        usersFolders << mine + QStringLiteral("/Travaux");
    }
    if (place != QStringLiteral("settings folder")) {
        if (leadsTo == QStringLiteral("store")) {
            writeBytes(target, usersStore);
        } else if (leadsTo == QStringLiteral("letter")) {
            writeBytes(target, letter);
        } else if (leadsTo == QStringLiteral("folder")) {
            QVERIFY(QDir().mkpath(target));
            usersFolders << target;
            writeBytes(target + QStringLiteral("/dedans"), letter);
        }
    }
    // What the user works with is his.
    for (const QString& name : filesIn(mine))
        QCOMPARE(::chown(QFile::encodeName(mine + QLatin1Char('/') + name).constData(), user, group), 0);
    for (const QString& folder : usersFolders) {
        QCOMPARE(::chown(QFile::encodeName(folder).constData(), user, group), 0);
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    }
    if (QFileInfo::exists(store))
        QCOMPARE(::chown(QFile::encodeName(store).constData(), user, group), 0);
    const uid_t linkOwner = refused ? kColleague : user;
    LinkState linkWas;
    const auto putTheLink = [&] {
        QVERIFY(QFile::link(target, linkPath));
        QCOMPARE(::lchown(QFile::encodeName(linkPath).constData(), linkOwner, linkOwner), 0);
        linkWas = linkStateOf(linkPath);
        QVERIFY(linkWas.link);
    };
    if (!putAsMade)
        putTheLink();
    const QByteArray homeName = QFile::encodeName(home);
    struct stat homeWas {};
    QCOMPARE(::stat(homeName.constData(), &homeWas), 0);
    if (root)
        QCOMPARE(::chmod(homeName.constData(), mode_t(folderMode)), 0);
    // The folder that holds the link is the colleague's own.
    if (owner == LinkOwner::FolderOwner)
        QCOMPARE(::chown(homeName.constData(), kColleague, kColleague), 0);
    QMap<QString, QByteArray> before = bytesIn(home);
    // As the damaged store's backup is made, the store's lock held: the link
    // put there, and everything as the user had it then.
    const auto putAsTheBackupIsMade = [&] {
        if (!putAsMade)
            return;
        putTheLink();
        before = bytesIn(home);
        before.remove(QStringLiteral("registry.ini.lock"));
    };

    const QString cause = QDir::toNativeSeparators(linkPath) + QStringLiteral(" est un lien symbolique d'un autre utilisateur");
    const QString notRead = QStringLiteral("La base de registre de la configuration n'a pas pu être lue : ") + cause
                          + QStringLiteral("\rVérifiez avec votre administrateur.\r"
                                           "Calvorin continue avec les options par défaut.");
    const QString notWritten = QStringLiteral("La clé de registre de la configuration n'a pas pu être écrite : ") + cause
                             + (place == QStringLiteral("backup")
                                    ? QStringLiteral("\rLa base de registre endommagée est gardée telle quelle. "
                                                     "Vérifiez avec votre administrateur.")
                                    : QStringLiteral("\rVérifiez avec votre administrateur."));
    const QString notKept = QStringLiteral("La configuration de Calvorin n'a pas pu être enregistrée : ") + cause
                          + QStringLiteral("\rLes options choisies s'appliquent jusqu'à la fermeture de Calvorin, "
                                           "mais elles ne seront pas conservées.");
    // The user's store is read when the program may go where it is.
    const bool usersStoreRead = !refused && (leadsTo == QStringLiteral("store") || place == QStringLiteral("settings folder"));
    const bool firstRun = !usersStoreRead;

    runAs(user, group, {}, "startWhereSettingsAreLinked",
          {{"place", place}, {"linkPath", linkPath}, {"refused", refused}, {"usersStoreRead", usersStoreRead},
           {"cause", cause}, {"notRead", notRead}, {"notWritten", notWritten}, {"notKept", notKept}, {"putAsMade", putAsMade}},
          putAsTheBackupIsMade);

    if (owner == LinkOwner::FolderOwner)
        ::chown(homeName.constData(), homeWas.st_uid, homeWas.st_gid);
    ::chmod(homeName.constData(), homeWas.st_mode & 07777);
    // The link as it was, whoever started.
    QVERIFY(linkWas.link);
    QCOMPARE(linkStateOf(linkPath), linkWas);
    const QMap<QString, QByteArray> after = bytesIn(home);
    for (const QString& name : after.keys()) {
        QVERIFY2(!name.endsWith(QStringLiteral(".partiel")) && !name.endsWith(QStringLiteral(".lock")),
                 qPrintable(name));
    }
    if (refused) {
        // Nothing read, written, moved or made anywhere: every file as it was.
        QCOMPARE(after, before);
        return;
    }
    // Read and written through the user's own link.
    QVERIFY2(fileBytes(storeReached).contains("User_Tables=" + StoredTruth(false).toUtf8()),
             fileBytes(storeReached).constData());
    if (place == QStringLiteral("backup")) {
        // The store that was not one went, whole, where the link leads.
        QCOMPARE(fileBytes(target), letter);
        QVERIFY(fileBytes(store).contains("DefUserName=Paul"));
    } else if (firstRun) {
        QVERIFY(fileBytes(storeReached).contains("DefUserName=Paul"));
    }
}

void tst_LinkedFolders::pupilWorksThroughTheTeachersLink_data()
{
    QTest::addColumn<QString>("linkOwner"); // "teacher", "colleague"
    QTest::addColumn<QString>("leadsTo");   // "teacher", "colleague", "pupil", "nowhere"
    QTest::newRow("the teacher's link to his folder: taken") << "teacher" << "teacher";
    QTest::newRow("the teacher's link to a colleague's folder: his folder named") << "teacher" << "colleague";
    QTest::newRow("the teacher's link to the pupil's own folder: refused") << "teacher" << "pupil";
    QTest::newRow("the teacher's link leading nowhere: missing, nothing made") << "teacher" << "nowhere";
    QTest::newRow("a colleague's link to the teacher's folder: refused") << "colleague" << "teacher";
}

namespace {

// The settings store as the teacher left it, who chose `work` in the
// options: the work folder kept as `teacher`'s.
void keepWorkFolderAs(const QString& work, uid_t teacher)
{
    LoadSettings();
    QVERIFY(SaveRegValue(HKEY_LOCAL_MACHINE, SettingKey, QStringLiteral("DefUserName"), REG_SZ,
                         QStringLiteral("Marie Curie")));
    QVERIFY(SaveRegValue(HKEY_LOCAL_MACHINE, SettingKey, QStringLiteral("DefCompanyName"), REG_SZ,
                         QStringLiteral("École Jaurès")));
    QVERIFY(SaveRegValue(HKEY_LOCAL_MACHINE, SettingKey, QStringLiteral("WorkDirectory"), REG_SZ, work));
    QVERIFY(SaveRegValue(HKEY_LOCAL_MACHINE, SettingKey, QStringLiteral("WorkDirectoryOwner"), REG_SZ,
                         QString::number(teacher)));
}

// The file the editor's printer set-up proposes, opened from "Imprimer" as
// the user opens it, and the box it shows first (`told`, when not empty).
QString printSetUpProposal(EditorWindow& editor, const QString& told = QString())
{
    QString proposed;
    ModalScript script([&](FormBase& dialog) {
        ScriptedDialogs setUp;
        if (!told.isEmpty())
            setUp.expect(MsgBox::Exclamation, told);
        setUp.expectPrinter(false);
        QTest::mouseClick(control<QPushButton>(dialog, "cmdConfiguration"), Qt::LeftButton);
        QVERIFY(setUp.allShown());
        proposed = setUp.printerRequests.value(0).pdfFileName;
        QTest::mouseClick(control<QPushButton>(dialog, "cmdAnnuler"), Qt::LeftButton);
    });
    action(editor, QStringLiteral("mnuItemImprimer"))->trigger();
    if (script.count() != 1)
        QTest::qFail("the print dialog was not shown once", __FILE__, __LINE__);
    return proposed;
}

// A pupil's run (another user than the teacher) printing and saving in the
// work folder, as pupilWorksThroughTheTeachersLink sets it up.
void workAsAPupil(const calvorin::test::Copy& copy)
{
    const QString work = copy.text("work");
    const bool refused = copy.flag("refused");
    const QString cause = copy.text("cause");
    platform::ResetRegistry(); // the store as this user reads it
    LoadSettings();
    QCOMPARE(SharedState::WorkDirectoryOwner, copy.text("teacher"));
    SharedState::TypeUtilisateur = QStringLiteral("ELEVE");
    EditorWindow& editor = EditorWindow::instance();
    editor.Show();
    action(editor, QStringLiteral("mnuItemNouveau"))->trigger();
    editor.TxtFichier->setFocus();
    QTest::keyClicks(editor.TxtFichier, QStringLiteral("12 + 3 = 15"));
    // The printer set-up proposes the print in the work folder; refused,
    // the pupil is told who may choose another one, the Options not being his.
    const QString proposed = printSetUpProposal(
        editor, refused ? QStringLiteral("Impossible de créer le répertoire de travail ") + work
                              + QStringLiteral(" : ") + cause
                              + QStringLiteral("\rDemandez à votre professeur de choisir un autre répertoire de "
                                               "travail dans les Options.")
                        : QString());
    QCOMPARE(QFileInfo(proposed).absolutePath(), refused ? QDir::homePath() : QDir::cleanPath(work));
    if (refused)
        return;
    // His work saved in the work folder: in the teacher's folder, where the link leads.
    ScriptedDialogs boxes;
    boxes.expectSaveFile(work + QStringLiteral("devoir.txt"));
    action(editor, QStringLiteral("mnuItemEnregistrerSous"))->trigger();
    QVERIFY(boxes.allShown());
    // The next start takes the folder without a word.
    QVERIFY(MakeWorkDirectory(true));
    QVERIFY(boxes.allShown());
}
CALVORIN_COPY_ACT(workAsAPupil);

} // namespace

// The teacher put his own link at the name he chose for the pupils' work
// ("Travaux" in the class folder), leading to a folder of his elsewhere: the
// folder is his whatever road of his leads to it, and a pupil's run (another
// user) prints and saves there as the teacher's does, without a word at its
// start. The teacher's link leading anywhere but to a folder of his, and a
// colleague's link to the teacher's folder, stay refused: the pupil is told
// in words that name the link, and to ask his teacher for another folder;
// nothing is made or written where the link leads.
void tst_LinkedFolders::pupilWorksThroughTheTeachersLink()
{
    QFETCH(QString, linkOwner);
    QFETCH(QString, leadsTo);
    if (::geteuid() != 0)
        QSKIP("another user's link needs the right to act as another user (run the tests as root)");
    constexpr uid_t kTeacher = 4243;
    const uid_t pupil = kNobody;
    const gid_t pupilsGroup = kNoGroup;
    const QString home = calvorin::test::home();
    const QString classe = home + QStringLiteral("/classe");
    const QString link = classe + QStringLiteral("/Travaux");
    const QString work = link + QLatin1Char('/');
    const QString teachers = home + QStringLiteral("/prof/Travaux");
    const QString colleagues = home + QStringLiteral("/collegue/Travaux");
    const QString pupils = home + QStringLiteral("/eleve/Travaux");
    const QString nowhere = home + QStringLiteral("/prof/Absent");
    QVERIFY(QDir().mkpath(classe));
    QCOMPARE(::chmod(QFile::encodeName(classe).constData(), 01777), 0);
    // Each folder its owner's, every user of the class may write in it.
    calvorin::test::makeFolderOf(teachers, kTeacher);
    calvorin::test::makeFolderOf(colleagues, kColleague);
    calvorin::test::makeFolderOf(pupils, pupil);
    for (const QString& above : {home + QStringLiteral("/prof"), home + QStringLiteral("/collegue"),
                                 home + QStringLiteral("/eleve")})
        QCOMPARE(::chmod(QFile::encodeName(above).constData(), 0755), 0);
    const QString target = leadsTo == QLatin1String("teacher")     ? teachers
                         : leadsTo == QLatin1String("colleague") ? colleagues
                         : leadsTo == QLatin1String("pupil")     ? pupils
                                                                 : nowhere;
    QVERIFY(QFile::link(target, link));
    const uid_t linkUser = linkOwner == QLatin1String("teacher") ? kTeacher : kColleague;
    QCOMPARE(::lchown(QFile::encodeName(link).constData(), linkUser, linkUser), 0);
    // The teacher chose that name in the options: the folder is kept as his.
    keepWorkFolderAs(work, kTeacher);
    if (QTest::currentTestFailed())
        return;
    const QByteArray homeName = QFile::encodeName(home);
    struct stat homeWas {};
    QCOMPARE(::stat(homeName.constData(), &homeWas), 0);
    QCOMPARE(::chmod(homeName.constData(), 0755), 0);
    const LinkState linkWas = linkStateOf(link);
    const bool taken = linkOwner == QLatin1String("teacher") && leadsTo == QLatin1String("teacher");
    // Each refusal names what refused the road: the colleague's folder the
    // teacher's link leads to, the folder kept as the teacher's missing
    // (which only his run makes again), a link that is not the teacher's,
    // or his link leading to the pupil's own folder.
    const QString cause =
        linkOwner == QLatin1String("teacher") && leadsTo == QLatin1String("colleague")
            ? colleagues + QStringLiteral(" est un dossier d'un autre utilisateur")
        : linkOwner == QLatin1String("teacher") && leadsTo == QLatin1String("nowhere")
            ? link + QStringLiteral(" n'existe pas, et seul l'utilisateur n° 4243 peut le créer")
            : link + QStringLiteral(" est un lien symbolique d'un autre utilisateur");
    runAs(pupil, pupilsGroup, {}, "workAsAPupil",
          {{"work", work}, {"refused", !taken}, {"cause", cause}, {"teacher", QString::number(kTeacher)}});
    ::chmod(homeName.constData(), homeWas.st_mode & 07777);
    QCOMPARE(linkStateOf(link), linkWas);
    QVERIFY(!QFileInfo::exists(nowhere));
    QCOMPARE(filesIn(colleagues), QStringList());
    QCOMPARE(filesIn(pupils), QStringList());
    if (taken) {
        QCOMPARE(filesIn(teachers), QStringList{QStringLiteral("devoir.txt")});
        QVERIFY(fileBytes(teachers + QStringLiteral("/devoir.txt")).startsWith("12 + 3 = 15"));
    } else {
        QCOMPARE(filesIn(teachers), QStringList());
    }
}

void tst_LinkedFolders::pupilOnTheTeachersRoadToTheWorkFolder_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("cause"); // with <home>; empty: the teacher's folder taken
    QTest::addColumn<int>("error");     // the editor's error number for a save there
    QTest::newRow("the teacher's link above the chosen name: his folder") << "above" << "" << 0;
    QTest::newRow("the teacher's links above and at the name: his folder") << "above and at" << "" << 0;
    QTest::newRow("the teacher's link above to a colleague's class folder: his folder named")
        << "to the colleague's" << "<home>/collegue/classe/Travaux est un dossier d'un autre utilisateur" << 70;
    QTest::newRow("a colleague's link after the teacher's: his link named")
        << "colleague's link after" << "<home>/prof/classe/Travaux est un lien symbolique d'un autre utilisateur"
        << 70;
    QTest::newRow("a '..' into a colleague's folder: his folder named")
        << "dot-dot" << "<home>/collegue/classe/Travaux est un dossier d'un autre utilisateur" << 70;
    QTest::newRow("a loop of the teacher's links: named as the system names it")
        << "loop" << "<home>/salle/Classe : Trop de niveaux de liens symboliques" << 75;
    QTest::newRow("the work folder missing: made again by the teacher's run alone")
        << "missing" << "<home>/salle/Classe/Travaux n'existe pas, et seul l'utilisateur n° 4243 peut le créer" << 76;
    QTest::newRow("the teacher's link above removed: nothing made")
        << "link removed" << "<home>/salle/Classe/Travaux n'existe pas, et seul l'utilisateur n° 4243 peut le créer"
        << 76;
}

namespace {

// A pupil's run on the teacher's road to the work folder, as
// pupilOnTheTeachersRoadToTheWorkFolder sets it up: the start, the printer
// set-up and a save there.
void workOnTheTeachersRoad(const calvorin::test::Copy& copy)
{
    const QString work = copy.text("work");
    const QString cause = copy.text("cause");
    platform::ResetRegistry(); // the store as this user reads it
    LoadSettings();
    {
        // The start, before the pupil chose his role, tells both roles.
        ScriptedDialogs start;
        if (!cause.isEmpty())
            start.expect(MsgBox::Exclamation, QStringLiteral("Impossible de créer le répertoire de travail ") + work
                                                  + QStringLiteral(" : ") + cause
                                                  + QStringLiteral("\rChoisissez un autre répertoire de travail dans "
                                                                   "les Options ou, si vous êtes élève, demandez à "
                                                                   "votre professeur de le faire."));
        QCOMPARE(MakeWorkDirectory(true), cause.isEmpty());
        QVERIFY(start.allShown());
    }
    SharedState::TypeUtilisateur = QStringLiteral("ELEVE");
    EditorWindow& editor = EditorWindow::instance();
    editor.Show();
    action(editor, QStringLiteral("mnuItemNouveau"))->trigger();
    editor.TxtFichier->setFocus();
    QTest::keyClicks(editor.TxtFichier, QStringLiteral("12 + 3 = 15"));
    // The print is proposed in the work folder when it is taken, else in his
    // home folder; what the start told is not told again.
    const QString proposed = printSetUpProposal(editor);
    QCOMPARE(QFileInfo(proposed).absolutePath(), cause.isEmpty() ? QDir::cleanPath(work) : QDir::homePath());
    // His work saved in the work folder: where the teacher's road leads, or
    // refused in words that name its cause, and tell him to see his teacher.
    ScriptedDialogs boxes;
    boxes.expectSaveFile(work + QStringLiteral("devoir.txt"));
    if (!cause.isEmpty())
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("Impossible d'enregistrer le fichier ") + work
                         + QStringLiteral("devoir.txt.\rErreur n°. ") + QString::number(copy.number("error"))
                         + QStringLiteral("\rDescription: ") + cause
                         + QStringLiteral("\rDemandez à votre professeur de choisir un autre répertoire de travail "
                                          "dans les Options.\rEnregistrez le document sous un autre nom."));
    action(editor, QStringLiteral("mnuItemEnregistrerSous"))->trigger();
    QVERIFY(boxes.allShown());
    QCOMPARE(editor.TxtFichier->DataChanged(), !cause.isEmpty());
    if (!cause.isEmpty())
        return;
    // More work, saved again with Ctrl+S: the file is looked at, and
    // written, on the teacher's road, without a word.
    QWidget* top = editor.frame()->window();
    top->show();
    editor.SetFocus();
    top->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(top));
    editor.TxtFichier->setFocus();
    QTest::keyClick(editor.TxtFichier, Qt::Key_Return);
    QTest::keyClicks(editor.TxtFichier, QStringLiteral("4 x 5 = 20"));
    QTest::keyClick(editor.TxtFichier, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(boxes.allShown());
    QVERIFY(!editor.TxtFichier->DataChanged());
    // Saved under that name again: the file there is asked about, as a
    // file of the class that another pupil may have saved.
    boxes.expectSaveFile(work + QStringLiteral("devoir.txt"));
    boxes.expect(MsgBox::Exclamation, QStringLiteral("devoir.txt existe déjà.\rVoulez-vous le remplacer ?"),
                 MsgBox::Yes);
    action(editor, QStringLiteral("mnuItemEnregistrerSous"))->trigger();
    QVERIFY(boxes.allShown());
}
CALVORIN_COPY_ACT(workOnTheTeachersRoad);

// The teacher's own run: its start makes the work folder he keeps again.
void startAsTheKeeper(const calvorin::test::Copy&)
{
    platform::ResetRegistry();
    LoadSettings();
    ScriptedDialogs none;
    QVERIFY(MakeWorkDirectory(true));
    QVERIFY(none.allShown());
}
CALVORIN_COPY_ACT(startAsTheKeeper);

} // namespace

// The teacher keeps his class folder in his own place and links it where the
// class works ("salle/Classe"), and chose "salle/Classe/Travaux" as the work
// folder: his own links anywhere on that road lead a pupil's run (another
// user) to his folder. What else stops the road is named for itself: a
// colleague's folder (his link leading to it, or a ".." into it), a
// colleague's link further on, a loop of links. A work folder missing there
// is made by no run but the teacher's: the pupil is told who makes it and to
// see his teacher, nothing is made anywhere, and the teacher stays its keeper.
void tst_LinkedFolders::pupilOnTheTeachersRoadToTheWorkFolder()
{
    QFETCH(QString, road);
    QFETCH(QString, cause);
    QFETCH(int, error);
    if (::geteuid() != 0)
        QSKIP("another user's link needs the right to act as another user (run the tests as root)");
    constexpr uid_t kTeacher = 4243;
    const QString top = QDir::cleanPath(calvorin::test::home());
    cause.replace(QStringLiteral("<home>"), top);
    const QString salle = top + QStringLiteral("/salle");
    const QString classe = salle + QStringLiteral("/Classe");
    const QString work = classe + QStringLiteral("/Travaux/");
    const QString teachersClass = top + QStringLiteral("/prof/classe");
    const QString teachers = teachersClass + QStringLiteral("/Travaux");
    const QString depot = top + QStringLiteral("/prof/depot");
    const QString colleagues = top + QStringLiteral("/collegue/classe/Travaux");
    const auto linkOf = [](const QString& target, const QString& link, uid_t owner) {
        QVERIFY(QFile::link(target, link));
        QCOMPARE(::lchown(QFile::encodeName(link).constData(), owner, owner), 0);
    };
    QVERIFY(QDir().mkpath(salle));
    QCOMPARE(::chmod(QFile::encodeName(salle).constData(), 01777), 0);
    calvorin::test::makeFolderOf(teachersClass, kTeacher);
    calvorin::test::makeFolderOf(teachers, kTeacher);
    calvorin::test::makeFolderOf(depot, kTeacher);
    calvorin::test::makeFolderOf(colleagues, kColleague);
    for (const QString& above : {top + QStringLiteral("/prof"), top + QStringLiteral("/collegue"),
                                 top + QStringLiteral("/collegue/classe")})
        QCOMPARE(::chmod(QFile::encodeName(above).constData(), 0755), 0);
    QCOMPARE(::chown(QFile::encodeName(top + QStringLiteral("/prof")).constData(), kTeacher, kTeacher), 0);
    if (road == QLatin1String("above and at")) {
        QVERIFY(QDir().rmdir(teachers));
        linkOf(depot, teachers, kTeacher);
    } else if (road == QLatin1String("colleague's link after")) {
        QVERIFY(QDir().rmdir(teachers));
        linkOf(colleagues, teachers, kColleague);
    } else if (road == QLatin1String("missing")) {
        QVERIFY(QDir().rmdir(teachers));
    }
    if (road == QLatin1String("to the colleague's"))
        linkOf(top + QStringLiteral("/collegue/classe"), classe, kTeacher);
    else if (road == QLatin1String("dot-dot"))
        linkOf(top + QStringLiteral("/prof/../collegue/classe"), classe, kTeacher);
    else if (road == QLatin1String("loop")) {
        linkOf(salle + QStringLiteral("/Boucle"), classe, kTeacher);
        linkOf(classe, salle + QStringLiteral("/Boucle"), kTeacher);
    } else if (road != QLatin1String("link removed")) {
        linkOf(teachersClass, classe, kTeacher);
    }
    if (QTest::currentTestFailed())
        return;
    // The teacher chose that name in the options: the folder is kept as his.
    keepWorkFolderAs(work, kTeacher);
    if (QTest::currentTestFailed())
        return;
    const QByteArray storeWas = fileBytes(platform::RegistryFile());
    const QStringList sallesNames = QDir(salle).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    const QByteArray homeName = QFile::encodeName(top);
    struct stat homeWas {};
    QCOMPARE(::stat(homeName.constData(), &homeWas), 0);
    QCOMPARE(::chmod(homeName.constData(), 0755), 0);
    const auto homeBack = qScopeGuard([&] { ::chmod(homeName.constData(), homeWas.st_mode & 07777); });
    runAs(kNobody, kNoGroup, {}, "workOnTheTeachersRoad",
          {{"work", work}, {"cause", cause}, {"error", error}});
    // Nothing made or written on the road but the pupil's work in the
    // teacher's folder; the store keeps the teacher as the folder's keeper.
    QCOMPARE(QDir(salle).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), sallesNames);
    QCOMPARE(filesIn(colleagues), QStringList());
    QCOMPARE(fileBytes(platform::RegistryFile()), storeWas);
    const QString landed = road == QLatin1String("above and at") ? depot : teachers;
    if (cause.isEmpty()) {
        QCOMPARE(filesIn(landed), QStringList{QStringLiteral("devoir.txt")});
        QVERIFY(fileBytes(landed + QStringLiteral("/devoir.txt")).startsWith("12 + 3 = 15"));
        QVERIFY(fileBytes(landed + QStringLiteral("/devoir.txt")).contains("4 x 5 = 20"));
    } else {
        QCOMPARE(filesIn(depot), QStringList());
        if (road != QLatin1String("missing") && road != QLatin1String("colleague's link after"))
            QCOMPARE(filesIn(teachers), QStringList());
    }
    if (road != QLatin1String("missing"))
        return;
    QVERIFY(!QFileInfo::exists(teachers));
    // The teacher's own next run makes it again, as his.
    runAs(kTeacher, kTeacher, {}, "startAsTheKeeper", {});
    QVERIFY(QFileInfo(teachers).isDir());
    QCOMPARE(QFileInfo(teachers).ownerId(), kTeacher);
    QCOMPARE(fileBytes(platform::RegistryFile()), storeWas);
}

CALVORIN_TEST_MAIN(tst_LinkedFolders)
#include "tst_linked_folders.moc"
