// What Qt keeps of its dialogs ("QtProject.conf": the file dialogs' folders
// and history, the colour dialog's custom colours) goes where the program
// keeps its files, by the program's rule for links. Qt writes it itself, by
// its path, in a folder of its own that no other user can put anything in;
// the program reads it from CALVORIN_HOME as the run starts and writes back
// what Qt changed once a dialog is gone. Another user's link in the place
// of that file, or of its lock, is neither read nor written through: Qt's
// state then lives for the run alone, and nothing is said of it. A link of
// the user's own is followed. What another copy wrote meanwhile stays, and a
// file that cannot be read is not replaced. And the file dialog tells a
// file's kind by its name: it reads none of the files it lists.
#include "support/harness.h"
#include "support/other_user.h"

#include "core/shared_state.h"
#include "editor/editor_window.h"
#include "platform/qt_state.h"

#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using calvorin::test::fileBytes;

namespace {

// Users besides the one running the test: another user of the class, who
// plants the links, and the unprivileged user the program runs as when the
// test runs as the administrator.
constexpr uid_t kQtStatePlanter = 4242;
constexpr uid_t kQtStateUser = 65534;

const QString kStateFile = QStringLiteral("QtProject.conf");

QString keptStatePath()
{
    return calvorin::test::home() + QLatin1Char('/') + kStateFile;
}

void writeQtStateFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Every name in the folder and below, hidden ones too.
QStringList namesInQtStateFolder(const QString& folder)
{
    QStringList found;
    const QDir dir(folder);
    for (const QFileInfo& entry :
         dir.entryInfoList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Name)) {
        found << entry.fileName();
        if (entry.isDir() && !entry.isSymLink())
            for (const QString& inner : namesInQtStateFolder(entry.absoluteFilePath()))
                found << entry.fileName() + QLatin1Char('/') + inner;
    }
    return found;
}

// A value of an INI file as Qt reads it; invalid when it has none.
QVariant keptValue(const QString& path, const QString& key)
{
    return QSettings(path, QSettings::IniFormat).value(key);
}


// The boxes of the program scripted as ever (any box fails the test), its
// common dialogs shown as the user has them, by the real host.
class QtDialogsShown : public ScriptedDialogs {
public:
    QtDialogsShown()
    {
        platform::DialogHost* scripted = platform::setDialogHost(nullptr);
        m_real = &platform::dialogHost();
        platform::setDialogHost(scripted);
    }
    bool openFile(const FileDialogRequest& request, QString& path) override { return m_real->openFile(request, path); }
    bool saveFile(const FileDialogRequest& request, QString& path) override { return m_real->saveFile(request, path); }
    bool color(const QColor& initial, QColor& chosen) override { return m_real->color(initial, chosen); }
    bool folder(const QString& title, const QString& initial, QString& folder) override
    {
        return m_real->folder(title, initial, folder);
    }

private:
    platform::DialogHost* m_real = nullptr;
};

// Answers the next dialog shown: `look` runs on it while it is open, then it
// is closed as by "Annuler".
void whenQtDialogShows(const std::function<void(QDialog&)>& look)
{
    auto* watch = new QTimer;
    watch->setInterval(10);
    QObject::connect(watch, &QTimer::timeout, watch, [watch, look] {
        auto* shown = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!shown || !shown->isVisible())
            return;
        watch->stop();
        watch->deleteLater();
        look(*shown);
        shown->reject();
    });
    watch->start();
}

// The editor's "&Ouvrir" as the user has it: its file dialog shown and
// cancelled. The dialog's history as it was shown.
QStringList openedAndCancelled()
{
    QtDialogsShown dialogs;
    QStringList history;
    whenQtDialogShows([&history](QDialog& shown) {
        auto* files = qobject_cast<QFileDialog*>(&shown);
        QVERIFY(files);
        history = files->history();
    });
    QAction* open = action(EditorWindow::instance(), QStringLiteral("mnuItemOuvrir"));
    open->trigger();
    return history;
}

enum class PlantedBy { Another, Own, FolderOwner, Administrator };

} // namespace

Q_DECLARE_METATYPE(PlantedBy)

class tst_QtState : public QObject {
    Q_OBJECT
private slots:
    void init() { calvorin::test::freshProgram(); }
    void cleanup() { calvorin::test::freshProgram(); }

    void keptWhereTheProgramKeepsItsFiles_data();
    void keptWhereTheProgramKeepsItsFiles();
    void keptInTheConfigurationFolderWithoutHome();
    void readAsTheRunStarts();
    void qtFolderIsTheUsersAlone();
    void anotherCopysChangesStay();
    void fileThatCannotBeReadIsNotReplaced_data();
    void fileThatCannotBeReadIsNotReplaced();
    void followsOnlyLinksItMay_data();
    void followsOnlyLinksItMay();
    void fileDialogReadsNoFileItLists_data();
    void fileDialogReadsNoFileItLists();
    void foldersOfKilledRunsGo_data();
    void foldersOfKilledRunsGo();
};

// Each dialog that keeps a state leaves it in CALVORIN_HOME once it is gone,
// as every file of the program, never in the user's configuration folder
// nor in the run's home beside it (Qt's own folder is elsewhere).
void tst_QtState::keptWhereTheProgramKeepsItsFiles_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value"); // invalid: any value
    QTest::newRow("the editor's Ouvrir") << QStringLiteral("mnuItemOuvrir") << QStringLiteral("FileDialog/lastVisited")
                                         << QVariant();
    QTest::newRow("the editor's Enregistrer sous")
        << QStringLiteral("mnuItemEnregistrerSous") << QStringLiteral("FileDialog/history") << QVariant();
    QTest::newRow("the custom colours of the text colour")
        << QStringLiteral("mnuItemCoulTexte") << QStringLiteral("Qt/customColors/0")
        << QVariant(uint(qRgb(12, 34, 56)));
}

void tst_QtState::keptWhereTheProgramKeepsItsFiles()
{
    QFETCH(QString, command);
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    EditorWindow& editor = EditorWindow::instance();
    editor.Show();
    action(editor, QStringLiteral("mnuItemNouveau"))->trigger();
    QVERIFY(!QFileInfo::exists(keptStatePath()));
    {
        QtDialogsShown dialogs;
        whenQtDialogShows([&](QDialog&) {
            // What the dialog's "Ajouter aux couleurs personnalisées" does.
            if (value.isValid())
                QColorDialog::setCustomColor(0, QColor::fromRgb(value.toUInt()));
        });
        action(editor, command)->trigger();
        QVERIFY(dialogs.allShown());
    }
    QVERIFY2(keptValue(keptStatePath(), key).isValid(), fileBytes(keptStatePath()).constData());
    if (value.isValid())
        QCOMPARE(keptValue(keptStatePath(), key).toUInt(), value.toUInt());
    QVERIFY(!QFileInfo::exists(calvorin::test::userConfigFolder() + QLatin1Char('/') + kStateFile));
    QCOMPARE(namesInQtStateFolder(calvorin::test::home()).filter(QStringLiteral("QtProject")), QStringList{kStateFile});
    QVERIFY(!platform::QtStateFolder().startsWith(calvorin::test::home()));
}

// Without CALVORIN_HOME, the state goes where every Qt program of the user
// keeps it: his configuration folder (made when missing, as Qt made it).
void tst_QtState::keptInTheConfigurationFolderWithoutHome()
{
    const QByteArray home = qgetenv("CALVORIN_HOME");
    const QString config = calvorin::test::userConfigFolder() + QStringLiteral("/neuf");
    const QByteArray xdgConfig = qgetenv("XDG_CONFIG_HOME");
    qunsetenv("CALVORIN_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    platform::PlaceQtState();
    {
        QtDialogsShown dialogs;
        whenQtDialogShows([](QDialog&) {});
        FileDialogRequest request;
        request.folder = calvorin::test::home();
        QString path;
        QVERIFY(!GetOpenFileName(request, path));
    }
    const QString kept = config + QLatin1Char('/') + kStateFile;
    const QString keptAt = platform::KeptQtStateFile();
    const QVariant visited = keptValue(kept, QStringLiteral("FileDialog/lastVisited"));
    qputenv("CALVORIN_HOME", home);
    qputenv("XDG_CONFIG_HOME", xdgConfig);
    platform::PlaceQtState();
    QCOMPARE(keptAt, kept);
    QVERIFY2(visited.isValid(), fileBytes(kept).constData());
    QVERIFY(!QFileInfo::exists(keptStatePath()));
}

// What a run finds kept is what Qt's dialogs start from: the history of the
// file dialogs, the custom colours.
void tst_QtState::readAsTheRunStarts()
{
    const QString folder = calvorin::test::home() + QStringLiteral("/classe");
    QVERIFY(QDir().mkpath(folder));
    writeQtStateFile(keptStatePath(),
                     "[FileDialog]\nhistory=" + QUrl::fromLocalFile(folder).toEncoded() + "\nsidebarWidth=90\n");
    platform::PlaceQtState();
    QVERIFY(openedAndCancelled().contains(folder));
}

// Qt's folder is made anew for the run, this user's alone (no other user
// can put a link in it or in its place), and goes at the end; after it Qt
// keeps nothing anywhere.
void tst_QtState::qtFolderIsTheUsersAlone()
{
    const QString folder = platform::QtStateFolder();
    QVERIFY(!folder.isEmpty());
    struct stat st {};
    QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &st), 0);
    QVERIFY(S_ISDIR(st.st_mode));
    QCOMPARE(st.st_uid, ::geteuid());
    QCOMPARE(int(st.st_mode & 07777), 0700);
    struct stat parent {};
    QCOMPARE(::stat(QFile::encodeName(QFileInfo(folder).absolutePath()).constData(), &parent), 0);
    QVERIFY((parent.st_mode & S_ISVTX) || !(parent.st_mode & (S_IWGRP | S_IWOTH)));
    QCOMPARE(QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName(),
             folder + QLatin1Char('/') + kStateFile);
    openedAndCancelled();
    QVERIFY(QFileInfo::exists(folder + QLatin1Char('/') + kStateFile));
    platform::EndQtState();
    QVERIFY(!QFileInfo::exists(folder));
    QVERIFY(!QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName().startsWith(folder));
    // A run started again has a folder of its own.
    platform::PlaceQtState();
    QVERIFY(!platform::QtStateFolder().isEmpty());
    QVERIFY(platform::QtStateFolder() != folder);
}

// Another copy of the program (or another Qt program of the user) writes
// the file meanwhile: what it wrote stays, the values of this run's dialogs
// are added, as Qt itself merged them.
void tst_QtState::anotherCopysChangesStay()
{
    writeQtStateFile(keptStatePath(), "[Qt]\ncustomColors\\5=4278190335\n");
    platform::PlaceQtState();
    writeQtStateFile(keptStatePath(), "[Qt]\ncustomColors\\5=4278255360\n\n[Autre]\ncle=valeur\n");
    openedAndCancelled();
    QCOMPARE(keptValue(keptStatePath(), QStringLiteral("Qt/customColors/5")).toUInt(), 4278255360u);
    QCOMPARE(keptValue(keptStatePath(), QStringLiteral("Autre/cle")).toString(), QStringLiteral("valeur"));
    QVERIFY(keptValue(keptStatePath(), QStringLiteral("FileDialog/lastVisited")).isValid());
}

// A kept file the program cannot read would be lost if it were replaced:
// it stays as it is, Qt's state lives for the run, and nothing is said.
void tst_QtState::fileThatCannotBeReadIsNotReplaced_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a folder in its place") << QStringLiteral("folder");
    QTest::newRow("a file its owner may not read") << QStringLiteral("unreadable");
    QTest::newRow("a file its owner may not write") << QStringLiteral("read-only");
    QTest::newRow("a file far larger than Qt's state") << QStringLiteral("large");
}

void tst_QtState::fileThatCannotBeReadIsNotReplaced()
{
    QFETCH(QString, kind);
    const QString kept = keptStatePath();
    const QByteArray held = "[Autre]\ncle=valeur\n";
    QByteArray bytes = held;
    if (kind == QStringLiteral("folder")) {
        QVERIFY(QDir().mkpath(kept));
        writeQtStateFile(kept + QStringLiteral("/dedans"), held);
    } else {
        if (kind == QStringLiteral("large"))
            bytes += "[Grand]\n" + QByteArray(2 * 1024 * 1024, 'x') + "=1\n";
        writeQtStateFile(kept, bytes);
        QVERIFY(QFile::setPermissions(kept, kind == QStringLiteral("unreadable") ? QFileDevice::WriteOwner
                                            : kind == QStringLiteral("read-only") ? QFileDevice::ReadOwner
                                                                                   : QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }
    platform::PlaceQtState();
    // The editor as it was loaded, its settings read and its work folder made.
    EditorWindow::instance();
    QVERIFY(QDir().mkpath(calvorin::test::home() + QStringLiteral("/Travaux")));
    const QStringList names = namesInQtStateFolder(calvorin::test::home());
    openedAndCancelled();
    QCOMPARE(namesInQtStateFolder(calvorin::test::home()).join(QLatin1Char(' ')), names.join(QLatin1Char(' ')));
    if (kind == QStringLiteral("folder")) {
        QCOMPARE(fileBytes(kept + QStringLiteral("/dedans")), held);
    } else {
        QFile::setPermissions(kept, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(fileBytes(kept), bytes);
    }
    // The run's dialogs still find what they left.
    QVERIFY(keptValue(platform::QtStateFolder() + QLatin1Char('/') + kStateFile,
                      QStringLiteral("FileDialog/lastVisited"))
                .isValid());
    // What could be read was read: a read-only file is.
    QCOMPARE(keptValue(platform::QtStateFolder() + QLatin1Char('/') + kStateFile, QStringLiteral("Autre/cle")).isValid(),
             kind == QStringLiteral("read-only"));
}

void tst_QtState::followsOnlyLinksItMay_data()
{
    QTest::addColumn<QString>("place");     // "state": QtProject.conf; "lock": its lock file
    QTest::addColumn<QString>("leads");     // "file", "nowhere", "folder"
    QTest::addColumn<PlantedBy>("owner");
    QTest::addColumn<bool>("whileOpen");    // the link put while the dialog is open
    QTest::addColumn<bool>("asAdministrator");
    const QList<std::pair<PlantedBy, const char*>> owners = {
        {PlantedBy::Another, "another user's link"},
        {PlantedBy::Own, "the user's own link"},
        {PlantedBy::FolderOwner, "the folder owner's link (a colleague's, in his own folder)"},
        {PlantedBy::Administrator, "the administrator's link"},
    };
    const QList<std::pair<QString, const char*>> leads = {
        {QStringLiteral("file"), "to a file of the user's"},
        {QStringLiteral("nowhere"), "leading nowhere"},
        {QStringLiteral("folder"), "to a folder of the user's"},
    };
    for (const bool asAdministrator : {false, true}) {
        const char* who = asAdministrator ? "the administrator" : "a user";
        for (const QString& place : {QStringLiteral("state"), QStringLiteral("lock")}) {
            const char* what = place == QStringLiteral("state") ? "Qt's state" : "its lock";
            for (const auto& [owner, whose] : owners) {
                // A lock file is made and removed: a link the rule follows
                // leads to a lock like any other, which the writers' tests show.
                if (place == QStringLiteral("lock") && owner != PlantedBy::Another && owner != PlantedBy::FolderOwner)
                    continue;
                // The administrator's links are his own.
                if (asAdministrator && owner != PlantedBy::Another && owner != PlantedBy::Own)
                    continue;
                for (const auto& [lead, where] : leads)
                    QTest::addRow("%s, %s %s, run by %s", what, whose, where, who)
                        << place << lead << owner << false << asAdministrator;
            }
        }
        QTest::addRow("Qt's state, another user's link to a file of the user's put while the dialog is open, "
                      "run by %s",
                      who)
            << QStringLiteral("state") << QStringLiteral("file") << PlantedBy::Another << true << asAdministrator;
    }
}

namespace {

// The program run by a user of the class, its file dialog shown and
// cancelled where a link was put, as followsOnlyLinksItMay sets it up; the
// link takes the file's place at the pause when it is put while the dialog
// is open.
void openWhereQtStateIsLinked(const calvorin::test::Copy& copy)
{
    const bool whileOpen = copy.flag("whileOpen");
    const bool readThrough = copy.flag("readThrough");
    const QString secret = copy.text("secret");
    const auto linkPut = [&copy] { copy.pause(); };
    platform::PlaceQtState(); // the program's start, as this user
    struct ProgramEnd {
        ~ProgramEnd() { platform::EndQtState(); }
    } end; // however the act ends
    const QString qtFile = platform::QtStateFolder() + QLatin1Char('/') + kStateFile;
    QVERIFY(!platform::QtStateFolder().isEmpty());
    QCOMPARE(fileBytes(qtFile).contains("secret"), readThrough);
    QtDialogsShown dialogs;
    QStringList history;
    whenQtDialogShows([&](QDialog& shown) {
        history = qobject_cast<QFileDialog*>(&shown)->history();
        if (whileOpen)
            linkPut();
    });
    action(EditorWindow::instance(), QStringLiteral("mnuItemOuvrir"))->trigger();
    QVERIFY(dialogs.allShown());
    QCOMPARE(history.contains(secret), readThrough);
    // The run keeps its dialogs' state whatever became of the file kept.
    QVERIFY(keptValue(qtFile, QStringLiteral("FileDialog/lastVisited")).isValid());
}
CALVORIN_COPY_ACT(openWhereQtStateIsLinked);

} // namespace

// In CALVORIN_HOME, a folder every user may write, another user puts a link
// in the place of Qt's state (or of its lock), to a file of the user's, to
// one of his folders, or to nowhere. The program run by the user reads
// nothing through it (the file dialog shows nothing of what it leads to)
// and writes nothing through it: the link and what it leads to stay as they
// were, nothing is made in the folder, and no box is shown; Qt's state
// lives for the run; so does a colleague's link in a folder of his own. A
// link of the user's own or of the administrator is read and written
// through, what it leads to keeping its other values.
void tst_QtState::followsOnlyLinksItMay()
{
    QFETCH(QString, place);
    QFETCH(QString, leads);
    QFETCH(PlantedBy, owner);
    QFETCH(bool, whileOpen);
    QFETCH(bool, asAdministrator);
    const bool root = ::geteuid() == 0;
    if (!root && (asAdministrator || owner != PlantedBy::Own))
        QSKIP("another user's link needs the right to act as another user (run the tests as root)");
    const uid_t user = !root ? ::geteuid() : asAdministrator ? 0 : kQtStateUser;
    const uid_t linkOwner = owner == PlantedBy::Own             ? user
                            : owner == PlantedBy::Administrator ? 0
                                                                : kQtStatePlanter;
    const bool refused = owner == PlantedBy::Another || owner == PlantedBy::FolderOwner;

    const QString home = calvorin::test::home();
    const QString mine = home + QStringLiteral("/prive"); // the user's own folder, outside the shared one
    const QString secret = mine + QStringLiteral("/secret");
    const QString work = home + QStringLiteral("/Travaux"); // where the editor's dialog opens
    QVERIFY(QDir().mkpath(secret) && QDir().mkpath(work));
    const QString linkPath = home + QLatin1Char('/') + kStateFile + (place == QStringLiteral("lock") ? ".lock" : "");
    const QString target = mine + (leads == QStringLiteral("folder") ? QStringLiteral("/dossier") : QStringLiteral("/QtProject.conf"));
    const QByteArray targetBytes =
        "[FileDialog]\nhistory=" + QUrl::fromLocalFile(secret).toEncoded() + "\nsidebarWidth=90\n\n[Maison]\ncle=valeur\n";
    if (leads == QStringLiteral("file"))
        writeQtStateFile(target, targetBytes);
    else if (leads == QStringLiteral("folder"))
        QVERIFY(QDir().mkpath(target));
    // What the user had kept before, when the link takes the place of the lock.
    if (place == QStringLiteral("lock"))
        writeQtStateFile(keptStatePath(), "[Autre]\ncle=1\n");
    for (const QString& path : {mine, secret, work, target, keptStatePath()})
        if (QFileInfo::exists(path))
            QCOMPARE(::chown(QFile::encodeName(path).constData(), user, user), 0);
    calvorin::test::LinkState linkWas;
    const auto putTheLink = [&] {
        QVERIFY(QFile::link(target, linkPath));
        QCOMPARE(::lchown(QFile::encodeName(linkPath).constData(), linkOwner, linkOwner), 0);
        linkWas = calvorin::test::linkStateOf(linkPath);
        QVERIFY(linkWas.link);
    };
    if (whileOpen)
        writeQtStateFile(linkPath, "[Autre]\ncle=1\n"); // the user's, until the link takes its place
    else
        putTheLink();
    if (root) {
        QCOMPARE(::chmod(QFile::encodeName(home).constData(), 0777), 0);
        if (whileOpen)
            QCOMPARE(::chown(QFile::encodeName(linkPath).constData(), user, user), 0);
        if (owner == PlantedBy::FolderOwner)
            QCOMPARE(::chown(QFile::encodeName(home).constData(), kQtStatePlanter, kQtStatePlanter), 0);
    }
    EditorWindow::instance(); // loaded, its settings read
    const QStringList entries = namesInQtStateFolder(home);
    const bool readThrough = !refused && place == QStringLiteral("state") && leads == QStringLiteral("file");

    const auto linkTakesTheFilesPlace = [&] {
        QFile::remove(linkPath);
        putTheLink();
    };
    calvorin::test::runAs(user, user, {}, "openWhereQtStateIsLinked",
                          {{"whileOpen", whileOpen}, {"readThrough", readThrough}, {"secret", secret}},
                          linkTakesTheFilesPlace);

    if (root) {
        ::chown(QFile::encodeName(home).constData(), 0, 0);
        ::chmod(QFile::encodeName(home).constData(), 0700);
    }
    QCOMPARE(calvorin::test::linkStateOf(linkPath), linkWas);
    if (refused || place == QStringLiteral("lock")) {
        // Nothing written where the link leads, nothing made or left in the folder.
        if (leads == QStringLiteral("file"))
            QCOMPARE(fileBytes(target), targetBytes);
        else if (leads == QStringLiteral("nowhere"))
            QVERIFY(!QFileInfo::exists(target));
        // (While the dialog was open, the link took the name of the user's file.)
        QCOMPARE(namesInQtStateFolder(home).join(QLatin1Char(' ')), entries.join(QLatin1Char(' ')));
        if (place == QStringLiteral("lock"))
            QCOMPARE(fileBytes(keptStatePath()), QByteArray("[Autre]\ncle=1\n"));
    } else if (leads == QStringLiteral("folder")) {
        // A folder is no state: nothing read nor written in it.
        QCOMPARE(namesInQtStateFolder(home).join(QLatin1Char(' ')), entries.join(QLatin1Char(' ')));
    } else {
        // Written where the link leads, its other values kept.
        QVERIFY(keptValue(target, QStringLiteral("FileDialog/lastVisited")).isValid());
        if (leads == QStringLiteral("file"))
            QCOMPARE(keptValue(target, QStringLiteral("Maison/cle")).toString(), QStringLiteral("valeur"));
        QStringList expected = entries;
        if (leads == QStringLiteral("nowhere")) {
            expected << QDir(home).relativeFilePath(target);
            expected.sort();
        }
        QStringList now = namesInQtStateFolder(home);
        now.sort();
        QCOMPARE(now.join(QLatin1Char(' ')), expected.join(QLatin1Char(' ')));
    }
}

// In a folder every user may write, a file whose name tells no kind is
// listed as "Fichier": the dialog does not open it to look inside, not even
// what another user's link there leads to (a PDF file of the user's
// elsewhere, whose kind Qt would otherwise show, having read it).
void tst_QtState::fileDialogReadsNoFileItLists_data()
{
    QTest::addColumn<bool>("anotherUsersLink");
    QTest::newRow("another user's link to a PDF file of the user's") << true;
    QTest::newRow("a PDF file whose name tells no kind") << false;
}

void tst_QtState::fileDialogReadsNoFileItLists()
{
    QFETCH(bool, anotherUsersLink);
    if (anotherUsersLink && ::geteuid() != 0)
        QSKIP("another user's link needs the right to act as another user (run the tests as root)");
    const QString home = calvorin::test::home();
    const QString folder = home + QStringLiteral("/Travaux");
    const QString mine = home + QStringLiteral("/prive");
    QVERIFY(QDir().mkpath(folder) && QDir().mkpath(mine));
    const QByteArray pdf = "%PDF-1.4\n1 0 obj\n<< /Type /Catalog >>\nendobj\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n";
    const QString listed = folder + QStringLiteral("/notes");
    if (anotherUsersLink) {
        writeQtStateFile(mine + QStringLiteral("/rapport"), pdf);
        QVERIFY(QFile::link(mine + QStringLiteral("/rapport"), listed));
        QCOMPARE(::lchown(QFile::encodeName(listed).constData(), kQtStatePlanter, kQtStatePlanter), 0);
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    } else {
        writeQtStateFile(listed, pdf);
    }
    FileDialogRequest request;
    request.folder = folder;
    request.filter = QStringLiteral("Tous les fichiers (*)|*");
    const std::unique_ptr<QFileDialog> dialog = platform::MakeFileDialog(request, false);
    dialog->show();
    auto* model = dialog->findChild<QFileSystemModel*>();
    QVERIFY(model);
    QTRY_COMPARE(model->rowCount(model->index(folder)), 1);
    const QModelIndex kind = model->index(listed).siblingAtColumn(2);
    QTRY_VERIFY(!kind.data().toString().isEmpty());
    QCOMPARE(kind.data().toString(), QStringLiteral("Fichier"));
    dialog->reject();
}

namespace {

// The runtime folder (XDG_RUNTIME_DIR) set to `folder` while it lives, as
// it was after; runs of the program started meanwhile take it too.
class RuntimeFolder {
public:
    explicit RuntimeFolder(const QString& folder)
        : m_was(qgetenv("XDG_RUNTIME_DIR")), m_set(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
    {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
    }
    ~RuntimeFolder()
    {
        // Qt's folder of this run leaves it before it goes.
        platform::EndQtState();
        if (m_set)
            qputenv("XDG_RUNTIME_DIR", m_was);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }
    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;

private:
    QByteArray m_was;
    bool m_set;
};

// A run of the program that starts, keeps a dialog's state and is killed:
// it tells where Qt's folder was.
void keepQtStateAndVanish(const calvorin::test::Copy& copy)
{
    platform::PlaceQtState();
    QSettings(QSettings::UserScope, QStringLiteral("QtProject")).setValue(QStringLiteral("FileDialog/viewMode"),
                                                                        QStringLiteral("Detail"));
    copy.tell(QFile::encodeName(platform::QtStateFolder()));
    ::_exit(0); // nothing of the program's end runs
}
CALVORIN_COPY_ACT(keepQtStateAndVanish);

} // namespace

// A run killed leaves Qt's folder behind: the next run's start removes it
// once it is a minute unchanged and no run holds it. A folder a run holds,
// one changed a moment ago, one of another name, another user's, and a
// link of that name (and the folder it leads to) stay.
void tst_QtState::foldersOfKilledRunsGo_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("removed");
    QTest::newRow("the folder of a run that was killed") << QStringLiteral("killed") << true;
    QTest::newRow("a folder a run holds") << QStringLiteral("held") << false;
    QTest::newRow("a folder changed a moment ago") << QStringLiteral("recent") << false;
    QTest::newRow("a folder of another name") << QStringLiteral("other name") << false;
    QTest::newRow("another user's folder") << QStringLiteral("another user's") << false;
    QTest::newRow("a link of that name to a folder of the user's") << QStringLiteral("link") << false;
}

void tst_QtState::foldersOfKilledRunsGo()
{
    QFETCH(QString, entry);
    QFETCH(bool, removed);
    if (entry == QStringLiteral("another user's") && ::geteuid() != 0)
        QSKIP("another user's folder needs the right to act as another user (run the tests as root)");
    // The runs of this row, the killed one too, keep Qt's folders in a
    // folder of the row's own: a copy of this test run beside it, whose
    // start sweeps the folders left in its own place, never meets them.
    const QTemporaryDir own;
    QVERIFY(own.isValid());
    const RuntimeFolder runtime(own.path());
    platform::PlaceQtState();
    const QString parent = QFileInfo(platform::QtStateFolder()).absolutePath();
    QCOMPARE(parent, QFileInfo(own.path()).absoluteFilePath());
    const QString mine = calvorin::test::home() + QStringLiteral("/prive");
    QVERIFY(QDir().mkpath(mine));
    writeQtStateFile(mine + QLatin1Char('/') + kStateFile, "[Autre]\ncle=1\n");
    QString left = parent + QStringLiteral("/calvorin-qt.") + (entry == QStringLiteral("other name")
                                                                    ? QStringLiteral("gardez-le")
                                                                    : QStringLiteral("t3stL3ft"));
    int held = -1;
    if (entry == QStringLiteral("killed")) {
        // A run of the program that starts, keeps a dialog's state and is
        // killed; this run's own folder stays as it is.
        const QString running = platform::QtStateFolder();
        left = QFile::decodeName(calvorin::test::runInCopy("keepQtStateAndVanish", {}));
        QVERIFY(QFileInfo(running).isDir());
        QVERIFY2(QFileInfo::exists(left + QLatin1Char('/') + kStateFile), qPrintable(left));
    } else if (entry == QStringLiteral("link")) {
        QVERIFY(QFile::link(mine, left));
    } else {
        QVERIFY(QDir().mkdir(left));
        writeQtStateFile(left + QLatin1Char('/') + kStateFile, "[Autre]\ncle=1\n");
        if (entry == QStringLiteral("another user's"))
            for (const QString& path : {left + QLatin1Char('/') + kStateFile, left})
                QCOMPARE(::chown(QFile::encodeName(path).constData(), kQtStatePlanter, kQtStatePlanter), 0);
        if (entry == QStringLiteral("held")) {
            held = ::open(QFile::encodeName(left).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            QVERIFY(held >= 0 && ::flock(held, LOCK_EX | LOCK_NB) == 0);
        }
    }
    // Unchanged for an hour, but the folder changed a moment ago.
    if (entry != QStringLiteral("recent")) {
        const timespec anHourAgo[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(left).constData(), anHourAgo, AT_SYMLINK_NOFOLLOW), 0);
    }
    platform::PlaceQtState(); // the next run's start
    const bool there = QFileInfo(left).isSymLink() || QFileInfo::exists(left);
    if (held >= 0)
        ::close(held);
    if (QFileInfo(left).isSymLink())
        QFile::remove(left);
    else
        QDir(left).removeRecursively();
    QCOMPARE(!there, removed);
    QCOMPARE(fileBytes(mine + QLatin1Char('/') + kStateFile), QByteArray("[Autre]\ncle=1\n"));
}

CALVORIN_TEST_MAIN(tst_QtState)
#include "tst_qt_state.moc"
