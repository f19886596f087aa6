// The file a print goes to, as the user types it in Qt's print dialog (the
// editor's "Configuration...", the calculator's "Configurer l'imprimante",
// every printer set-up): judged by the program's rule of links before the
// dialog takes it. Another user's link in a class's shared folder is refused
// in the program's words, naming the link, the dialog stays open on the name
// and nothing is made, opened or removed anywhere, also when the link is put
// there while the dialog is open or once the name has been judged; a pipe
// (or a link to one) is refused, named, whoever may write it; a file that
// exists is replaced only when the user says so in the program's box; a
// name taken goes to the printer as typed. The dialog is driven by its keys
// and buttons, its boxes answered through the dialog seam; a box of Qt's own
// fails the row.
#include "support/harness.h"
#include "support/other_user.h"
#include "support/owner_values.h"
#include "support/special_files.h"

#include "core/shared_state.h"
#include "editor/editor_text_box.h"
#include "editor/editor_window.h"
#include "editor/print_dialog.h"
#include "platform/paths.h"
#include "platform/print_to_file.h"
#include "platform/work_directory.h"
#include "platform/printer.h"
#include "platform/registry.h"
#include "shell/settings.h"
#include "scientific_calculator/calculator_window.h"
#include "scientific_calculator/open_calculator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

using namespace calvorin::test;

namespace {

// Another user of the class, who puts links in the shared folder.
constexpr uid_t kPrintFileClassmate = 4242;

// What stands at the name typed when the user presses the print button.
enum class PrintFilePlace {
    NewName,             // nothing: a new file
    PlainFile,           // a file of the user's
    ReadOnlyFile,        // a file of the user's, its write permission off
    Folder,              // a folder
    OthersDanglingLink,  // another user's link leading nowhere
    OthersLinkToFile,    // another user's link to a file of the user's elsewhere
    OthersFolderLink,    // another user's link in the place of the name's folder
    PlantedWhileOpen,    // another user's link leading nowhere, put there after the name was typed
    PlantedOnceJudged,   // the same, put there once the program has judged the name
    OwnLinkToFile,       // the user's own link to a file of his elsewhere
    OwnDanglingLink,     // the user's own link leading nowhere
    FolderOwnersLink,    // a colleague's link leading nowhere, in a folder of his own
    ChosenWithBrowse,    // another user's link leading nowhere, chosen with the dialog's "…"
    OwnPipe,             // a pipe of the user's
    OthersPipe,          // another user's pipe, which every user may write
    OwnLinkToPipe,       // the user's own link to a pipe of his elsewhere
    OwnSocket,           // a socket of the user's (a program's listening place)
    OthersSocket,        // another user's socket, which every user may write
    OwnLinkToSocket,     // the user's own link to a socket of his elsewhere
};

// The folders and everything below them as the disk has it, links
// unfollowed, each named by its path: a file's bytes, rights and time of
// change, a link's owner and where it leads, a pipe's owner and rights
// (never opened: nothing may wait on it).
QMap<QString, QByteArray> printFileTreeOf(const QStringList& folders)
{
    QMap<QString, QByteArray> tree;
    for (const QString& folder : folders) {
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            struct stat st {};
            if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
                continue;
            QByteArray what;
            if (S_ISLNK(st.st_mode)) {
                const LinkState link = linkStateOf(path);
                what = "link of " + QByteArray::number(link.owner) + " to " + link.leadsTo;
            } else if (S_ISDIR(st.st_mode)) {
                what = "folder " + QByteArray::number(st.st_mode & 07777, 8);
            } else if (S_ISFIFO(st.st_mode)) {
                what = "pipe of " + QByteArray::number(st.st_uid) + " " + QByteArray::number(st.st_mode & 07777, 8);
            } else if (S_ISSOCK(st.st_mode)) {
                what = "socket of " + QByteArray::number(st.st_uid) + " " + QByteArray::number(st.st_mode & 07777, 8);
            } else {
                what = "file " + QByteArray::number(st.st_mode & 07777, 8) + " changed "
                     + QByteArray::number(qint64(st.st_mtim.tv_sec)) + "."
                     + QByteArray::number(qint64(st.st_mtim.tv_nsec)) + ": " + fileBytes(path);
            }
            tree.insert(path, what);
        }
    }
    return tree;
}

// A symbolic link at `path` to `leadsTo`, owned by `owner`.
void plantPrintFileLink(const QString& leadsTo, const QString& path, uid_t owner)
{
    QVERIFY(QFile::link(leadsTo, path));
    QCOMPARE(::lchown(QFile::encodeName(path).constData(), owner, owner), 0);
}

// Closes any box or dialog Qt's print dialog shows by itself (its "already
// exists", "not writable", its own file dialog), noting its text: the program
// asks in its own boxes, through the dialog seam, and a row that meets one of
// Qt's fails rather than waits for an answer.
class QtOwnBoxes {
public:
    QtOwnBoxes()
    {
        m_watch.setInterval(0);
        QObject::connect(&m_watch, &QTimer::timeout, [this] {
            auto* shown = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!shown || !shown->isVisible() || qobject_cast<QPrintDialog*>(shown))
                return;
            auto* box = qobject_cast<QMessageBox*>(shown);
            m_texts << (box ? box->text() : QString::fromLatin1(shown->metaObject()->className()));
            shown->reject();
        });
        m_watch.start();
    }
    const QStringList& texts() const { return m_texts; }

private:
    QTimer m_watch;
    QStringList m_texts;
};

// The box in which the dialog takes the file's name.
QLineEdit* printFileBox(QPrintDialog& dialog)
{
    return dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
}

// Types the name into the dialog's file-name box, as the user does: the
// box's text selected with Ctrl+A and typed over.
void typePrintFileName(QPrintDialog& dialog, const QString& name)
{
    QLineEdit* box = printFileBox(dialog);
    QVERIFY(box);
    QVERIFY(box->isEnabled());
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QDir::toNativeSeparators(name));
    QCOMPARE(box->text(), QDir::toNativeSeparators(name));
}

// Presses the dialog's print button.
void pressPrintButton(QPrintDialog& dialog)
{
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(buttons);
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

} // namespace

Q_DECLARE_METATYPE(PrintFilePlace)

class tst_PrintToFile : public QObject {
    Q_OBJECT

    // The home folder "~" stands for while a row runs: a folder of the run's
    // own, so that nothing a row makes goes into the real home.
    QByteArray m_realHome;
    bool m_homeSet = false;
    // With `throughLink`, the home folder's path is the user's own link to
    // it (as where the homes are kept elsewhere than /home).
    QString rowHome(bool throughLink = false)
    {
        QString home = calvorin::test::home() + QStringLiteral("/Maison");
        if (!m_homeSet) {
            m_realHome = qgetenv("HOME");
            m_homeSet = true;
        }
        QDir().mkpath(home);
        if (throughLink) {
            const QString link = calvorin::test::home() + QStringLiteral("/Accueil");
            if (!QFile::link(home, link))
                return QString();
            home = link;
        }
        qputenv("HOME", QFile::encodeName(home));
        return home;
    }

private slots:
    void init()
    {
        freshProgram();
        platform::ForgetKeptPrinterSetup();
    }
    void cleanup()
    {
        if (m_homeSet)
            qputenv("HOME", m_realHome);
        m_homeSet = false;
        platform::setPrintFileJudgedHook({});
        platform::ForgetKeptPrinterSetup();
    }

    void nameJudgedBeforeTheDialogTakesIt_data();
    void nameJudgedBeforeTheDialogTakesIt();
    void typedNameIsTheFileAskedAboutAndWritten_data();
    void typedNameIsTheFileAskedAboutAndWritten();
    void completedNamesReadNoFile();
    void workFolderOfAColleagueTakesNothing_data();
    void workFolderOfAColleagueTakesNothing();
    void damagedWorkFolderOwnerTakesOnlyTheUsersFolder_data();
    void damagedWorkFolderOwnerTakesOnlyTheUsersFolder();
    void printIntoTheWorkFolderGoesIntoTheFolderJudged_data();
    void printIntoTheWorkFolderGoesIntoTheFolderJudged();
    void editorFileInTheWorkFolderIsInTheFolderJudged_data();
    void editorFileInTheWorkFolderIsInTheFolderJudged();
    void workFolderRefusalToldOnce_data();
    void workFolderRefusalToldOnce();
    void workFolderRefusalToldAgainOnceReachedAgain_data();
    void workFolderRefusalToldAgainOnceReachedAgain();
    void laterJobsFreeNameIsNotLookedForInHisFolder_data();
    void laterJobsFreeNameIsNotLookedForInHisFolder();

private:
    // A class folder every user may write, the work folder "Travaux" in it
    // as the program made it at the start (the teacher's, kept as his), and
    // what a colleague does: the teacher's folder renamed away (to
    // `teachers`), his own made at its name.
    struct ClassWorkFolder {
        QString work;
        QString teachers;
        QString his; // the refusal that names his folder
    };
    ClassWorkFolder classWorkFolder();
    static void colleagueTakesTheName(const ClassWorkFolder& folders);
};

namespace {
constexpr uid_t kWorkFolderColleague = 4242;

bool holdsNothing(const QString& folder)
{
    return QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}
} // namespace

tst_PrintToFile::ClassWorkFolder tst_PrintToFile::classWorkFolder()
{
    ClassWorkFolder folders;
    const QString classe = QDir::cleanPath(home()) + QStringLiteral("/classe");
    if (!QDir().mkpath(classe) || ::chmod(QFile::encodeName(classe).constData(), 01777) != 0)
        return folders;
    folders.work = classe + QStringLiteral("/Travaux");
    folders.teachers = classe + QStringLiteral("/Travaux-ancien");
    folders.his = folders.work + QStringLiteral(" est un dossier d'un autre utilisateur");
    SharedState::WorkDirectory = folders.work + QLatin1Char('/');
    if (!MakeWorkDirectory(false))
        folders.work.clear();
    return folders;
}

void tst_PrintToFile::colleagueTakesTheName(const ClassWorkFolder& folders)
{
    QVERIFY(QDir().rename(folders.work, folders.teachers));
    makeFolderOf(folders.work, kWorkFolderColleague);
}

void tst_PrintToFile::nameJudgedBeforeTheDialogTakesIt_data()
{
    QTest::addColumn<QString>("from");       // "set-up" (a printer set-up of the program), "calculator", "editor"
    QTest::addColumn<PrintFilePlace>("place");
    QTest::addColumn<QString>("refusal");    // the program's reason ("" none), %1 the link on the way or the pipe
    QTest::addColumn<int>("replace");        // the answer to "existe déjà" (0: not asked)
    QTest::addColumn<bool>("accepted");

    // The file is named once: what stands at its very name is "ce"; a link
    // on the way, or the pipe the user's own link leads to, is named.
    const QString link = QStringLiteral("c'est un lien symbolique d'un autre utilisateur");
    const QString linkOnTheWay = QStringLiteral("%1 est un lien symbolique d'un autre utilisateur");
    const QString setUp = QStringLiteral("set-up");
    QTest::newRow("a new name") << setUp << PrintFilePlace::NewName << QString() << 0 << true;
    QTest::newRow("a file that exists, not replaced") << setUp << PrintFilePlace::PlainFile << QString()
                                                      << int(MsgBox::No) << false;
    QTest::newRow("a file that exists, replaced") << setUp << PrintFilePlace::PlainFile << QString()
                                                  << int(MsgBox::Yes) << true;
    QTest::newRow("a folder") << setUp << PrintFilePlace::Folder << QStringLiteral("c'est un répertoire") << 0
                              << false;
    QTest::newRow("a file the user may not write") << setUp << PrintFilePlace::ReadOnlyFile
                                                   << QStringLiteral("Permission refusée") << 0 << false;
    // Whoever may write it, even the administrator: no document goes into a pipe.
    const QString pipe = QStringLiteral("ce n'est pas un fichier ordinaire");
    QTest::newRow("a pipe of the user's") << setUp << PrintFilePlace::OwnPipe << pipe << 0 << false;
    QTest::newRow("another user's pipe every user may write") << setUp << PrintFilePlace::OthersPipe << pipe << 0
                                                              << false;
    QTest::newRow("the user's own link to a pipe of his") << setUp << PrintFilePlace::OwnLinkToPipe
                                                          << QStringLiteral("%1 n'est pas un fichier ordinaire") << 0
                                                          << false;
    QTest::newRow("a socket of the user's") << setUp << PrintFilePlace::OwnSocket << pipe << 0 << false;
    QTest::newRow("another user's socket every user may write") << setUp << PrintFilePlace::OthersSocket << pipe << 0
                                                                << false;
    QTest::newRow("the user's own link to a socket of his") << setUp << PrintFilePlace::OwnLinkToSocket
                                                            << QStringLiteral("%1 n'est pas un fichier ordinaire") << 0
                                                            << false;
    QTest::newRow("another user's link leading nowhere") << setUp << PrintFilePlace::OthersDanglingLink << link << 0
                                                         << false;
    QTest::newRow("another user's link to a file of the user's") << setUp << PrintFilePlace::OthersLinkToFile << link
                                                                 << 0 << false;
    QTest::newRow("another user's link in the place of the folder") << setUp << PrintFilePlace::OthersFolderLink
                                                                    << linkOnTheWay << 0 << false;
    QTest::newRow("another user's link put there while the dialog is open")
        << setUp << PrintFilePlace::PlantedWhileOpen << link << 0 << false;
    // The name judged new goes to the printer: the link is the job's to
    // refuse (it goes through the path again), and the dialog opens nothing.
    QTest::newRow("another user's link put there once the name is judged")
        << setUp << PrintFilePlace::PlantedOnceJudged << QString() << 0 << true;
    QTest::newRow("the user's own link to a file of his, replaced") << setUp << PrintFilePlace::OwnLinkToFile
                                                                    << QString() << int(MsgBox::Yes) << true;
    QTest::newRow("the user's own link leading nowhere") << setUp << PrintFilePlace::OwnDanglingLink << QString() << 0
                                                         << true;
    QTest::newRow("a colleague's link leading nowhere, in his own folder")
        << setUp << PrintFilePlace::FolderOwnersLink << link << 0 << false;
    QTest::newRow("another user's link chosen with the dialog's button")
        << setUp << PrintFilePlace::ChosenWithBrowse << link << 0 << false;
    // Every printer set-up of the program is that dialog.
    QTest::newRow("calculator's set-up, another user's link leading nowhere")
        << QStringLiteral("calculator") << PrintFilePlace::OthersDanglingLink << link << 0 << false;
    QTest::newRow("editor's set-up, another user's link to a file of the user's")
        << QStringLiteral("editor") << PrintFilePlace::OthersLinkToFile << link << 0 << false;
}

void tst_PrintToFile::nameJudgedBeforeTheDialogTakesIt()
{
    QFETCH(QString, from);
    QFETCH(PrintFilePlace, place);
    QFETCH(QString, refusal);
    QFETCH(int, replace);
    QFETCH(bool, accepted);
    using P = PrintFilePlace;
    const bool othersLink = place == P::OthersDanglingLink || place == P::OthersLinkToFile
                         || place == P::OthersFolderLink || place == P::PlantedWhileOpen
                         || place == P::PlantedOnceJudged || place == P::ChosenWithBrowse
                         || place == P::FolderOwnersLink;
    if (::geteuid() != 0
        && (othersLink || place == P::ReadOnlyFile || place == P::OthersPipe
            || place == P::OthersSocket))
        QSKIP("another user's links need the right to act as another user (run the tests as root)");

    // A class's shared folder, which every user may write, and the user's
    // own folder elsewhere, where links lead.
    const QString home = calvorin::test::home();
    const QString shared = home + QStringLiteral("/classe");
    const QString mine = home + QStringLiteral("/prive");
    QVERIFY(QDir().mkpath(shared) && QDir().mkpath(mine));
    QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 0777), 0);
    QString typed = shared + QStringLiteral("/essai.pdf");
    const QString target = mine + QStringLiteral("/essai.pdf"); // where the links lead
    const QByteArray earlier = "%PDF-1.4 ancien\n%%EOF\n";
    QString refusedLink = typed;
    switch (place) {
    case P::PlainFile:
    case P::ReadOnlyFile: {
        QFile file(typed);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(earlier);
        file.close();
        if (place == P::ReadOnlyFile)
            QCOMPARE(::chmod(QFile::encodeName(typed).constData(), 0444), 0);
        break;
    }
    case P::Folder:
        QVERIFY(QDir().mkpath(typed));
        break;
    case P::OthersLinkToFile:
    case P::OwnLinkToFile: {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(earlier);
        file.close();
        plantPrintFileLink(target, typed, place == P::OwnLinkToFile ? ::geteuid() : kPrintFileClassmate);
        break;
    }
    case P::OthersDanglingLink:
    case P::ChosenWithBrowse:
        plantPrintFileLink(target, typed, kPrintFileClassmate);
        break;
    case P::OwnDanglingLink:
        plantPrintFileLink(target, typed, ::geteuid());
        break;
    case P::FolderOwnersLink:
        QCOMPARE(::chown(QFile::encodeName(shared).constData(), kPrintFileClassmate, kPrintFileClassmate), 0);
        plantPrintFileLink(target, typed, kPrintFileClassmate);
        break;
    case P::OthersFolderLink:
        refusedLink = shared + QStringLiteral("/devoirs");
        plantPrintFileLink(mine, refusedLink, kPrintFileClassmate);
        typed = refusedLink + QStringLiteral("/essai.pdf");
        break;
    case P::OwnPipe:
    case P::OthersPipe: {
        const QByteArray name = QFile::encodeName(typed);
        QCOMPARE(::mkfifo(name.constData(), 0666), 0);
        QCOMPARE(::chmod(name.constData(), 0666), 0);
        if (place == P::OthersPipe)
            QCOMPARE(::chown(name.constData(), kPrintFileClassmate, kPrintFileClassmate), 0);
        break;
    }
    case P::OwnLinkToPipe:
        QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0666), 0);
        plantPrintFileLink(target, typed, ::geteuid());
        refusedLink = target; // the pipe is named, where the link leads
        break;
    case P::OwnSocket:
    case P::OthersSocket: {
        QVERIFY2(calvorin::test::makeNoFile(calvorin::test::NoFile::Socket, typed, 0666), std::strerror(errno));
        if (place == P::OthersSocket)
            QCOMPARE(::chown(QFile::encodeName(typed).constData(), kPrintFileClassmate, kPrintFileClassmate), 0);
        break;
    }
    case P::OwnLinkToSocket:
        QVERIFY2(calvorin::test::makeNoFile(calvorin::test::NoFile::Socket, target, 0666), std::strerror(errno));
        plantPrintFileLink(target, typed, ::geteuid());
        refusedLink = target; // the socket is named, where the link leads
        break;
    default:
        break;
    }
    if (QTest::currentTestFailed())
        return;
    const auto plantLink = [&] { plantPrintFileLink(target, typed, kPrintFileClassmate); };

    // What the folders hold when the print button is pressed, and the link
    // as it was then.
    QMap<QString, QByteArray> before;
    LinkState linkWas;
    const auto noteFolders = [&] {
        before = printFileTreeOf({shared, mine});
        linkWas = linkStateOf(refusedLink);
    };
    bool judged = false;
    if (place == P::PlantedOnceJudged) {
        platform::setPrintFileJudgedHook([&](const QString& path) {
            judged = true;
            QCOMPARE(path, typed);
            plantLink();
            noteFolders();
        });
    }

    QtOwnBoxes qtBoxes;
    ScriptedDialogs boxes;
    bool stayedOpen = false;
    QString chosen; // the printer's file once the dialog is accepted
    boxes.expectPrintDialog([&](QPrintDialog& dialog) {
        if (place == P::ChosenWithBrowse) {
            auto* browse = dialog.findChild<QAbstractButton*>(QStringLiteral("fileBrowser"));
            QVERIFY(browse);
            QTest::mouseClick(browse, Qt::LeftButton);
            QCOMPARE(printFileBox(dialog)->text(), QDir::toNativeSeparators(typed));
        } else {
            typePrintFileName(dialog, typed);
        }
        if (place == P::PlantedWhileOpen)
            plantLink();
        if (place != P::PlantedOnceJudged)
            noteFolders();
        pressPrintButton(dialog);
        stayedOpen = dialog.isVisible();
        // Left open on the name, for the user to change it.
        if (stayedOpen)
            QCOMPARE(printFileBox(dialog)->text(), QDir::toNativeSeparators(typed));
        else
            chosen = dialog.printer()->outputFileName();
    });
    if (place == P::ChosenWithBrowse)
        boxes.expectSaveFile(typed);
    const QString shown = QDir::toNativeSeparators(typed);
    if (!refusal.isEmpty()) {
        const QString why = refusal.arg(QDir::toNativeSeparators(refusedLink));
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible d'imprimer dans le fichier ") + shown
                                              + QStringLiteral(" : ") + why
                                              + QStringLiteral("\rChoisissez un autre nom de fichier."));
    }
    if (replace)
        boxes.expect(MsgBox::Question,
                     QStringLiteral("Le fichier ") + shown
                         + QStringLiteral(" existe déjà.\rVoulez-vous le remplacer ?"),
                     replace);

    bool taken = false;
    if (from == QStringLiteral("calculator")) {
        ScientificCalculatorWindow& w = openCalculator();
        w.mnuConfigurePrinter->trigger();
    } else if (from == QStringLiteral("editor")) {
        EditorWindow& editor = EditorWindow::instance();
        editor.NewFile();
        editor.TxtFichier->setText(QStringLiteral("Une ligne à imprimer"));
        SharedState::NomFichierEditeur = home + QStringLiteral("/fiche.txt");
        PrintDialog& dialog = PrintDialog::instance();
        QTest::mouseClick(control<QPushButton>(dialog, "cmdConfiguration"), Qt::LeftButton);
    } else {
        QPrinter printer;
        PrinterDialogRequest request;
        request.title = QStringLiteral("Configurer l'imprimante");
        request.pdfFileName = shared + QStringLiteral("/propose.pdf");
        taken = ChoosePrinter(printer, request);
        if (taken)
            QCOMPARE(printer.outputFileName(), typed);
    }
    QVERIFY2(qtBoxes.texts().isEmpty(), qPrintable(qtBoxes.texts().join(QStringLiteral(" | "))));
    QVERIFY(boxes.allShown());
    // The program's boxes stand in the dialog's name.
    for (const ShownDialog& box : boxes.shown())
        if (box.kind == QStringLiteral("msgbox"))
            QCOMPARE(box.title, boxes.printerRequests.value(0).title);
    // A file chosen with the dialog's button is asked about once, by the
    // print button.
    if (place == P::ChosenWithBrowse)
        QVERIFY(!boxes.fileRequests.value(0).confirmOverwrite);
    QCOMPARE(judged, place == P::PlantedOnceJudged);
    QCOMPARE(stayedOpen, !accepted);
    if (from == QStringLiteral("set-up"))
        QCOMPARE(taken, accepted);
    if (accepted)
        QCOMPARE(chosen, typed);

    // Nothing made, opened or removed: the links as they were, the files
    // untouched (their bytes and time of change), nothing left anywhere.
    QCOMPARE(printFileTreeOf({shared, mine}), before);
    QCOMPARE(linkStateOf(refusedLink), linkWas);
    if (othersLink && place != P::OthersLinkToFile)
        QCOMPARE(fileBytes(target), QByteArray("<absent>"));
    if (place == P::OthersLinkToFile || place == P::OwnLinkToFile)
        QCOMPARE(fileBytes(target), earlier);
}

void tst_PrintToFile::typedNameIsTheFileAskedAboutAndWritten_data()
{
    QTest::addColumn<QString>("from");        // "set-up", "calculator", "editor"
    QTest::addColumn<QStringList>("existing"); // in the work folder: files, "<name>|pipe", "<name>/" folders
    QTest::addColumn<QString>("typed");        // %1 the work folder; "…name" chooses it with the dialog's "…";
                                               // "↪name": the home folder's path is a link to it
    QTest::addColumn<QString>("file");         // the file asked about and written, %1 the work folder
    QTest::addColumn<int>("replace");          // the answer to "existe déjà" (0: not asked)
    QTest::addColumn<QString>("refusal");      // the program's reason ("" none)
    QTest::addColumn<bool>("accepted");

    const QString setUp = QStringLiteral("set-up");
    const QStringList none;
    const QStringList earlier{QStringLiteral("Calculatrice.pdf")};
    // The box shows a file of the work folder: a name typed without a folder
    // goes beside it, with ".pdf", not into the home folder without it.
    QTest::newRow("a bare name") << setUp << none << "hist" << "%1/hist.pdf" << 0 << QString() << true;
    QTest::newRow("calculator's set-up, a bare name")
        << "calculator" << none << "hist" << "%1/hist.pdf" << 0 << QString() << true;
    QTest::newRow("editor's set-up, a bare name")
        << "editor" << none << "hist" << "%1/hist.pdf" << 0 << QString() << true;
    // The question is about the file written, before anything else.
    QTest::newRow("a full name beside its PDF file, kept")
        << setUp << earlier << "%1/Calculatrice" << "%1/Calculatrice.pdf" << int(MsgBox::No) << QString() << false;
    QTest::newRow("a full name beside its PDF file, replaced")
        << setUp << earlier << "%1/Calculatrice" << "%1/Calculatrice.pdf" << int(MsgBox::Yes) << QString() << true;
    QTest::newRow("calculator's set-up, a full name beside its PDF file, replaced")
        << "calculator" << earlier << "%1/Calculatrice" << "%1/Calculatrice.pdf" << int(MsgBox::Yes) << QString()
        << true;
    QTest::newRow("a bare name beside its PDF file, kept")
        << setUp << earlier << "Calculatrice" << "%1/Calculatrice.pdf" << int(MsgBox::No) << QString() << false;
    QTest::newRow("editor's set-up, a bare name beside its PDF file, kept")
        << "editor" << earlier << "Calculatrice" << "%1/Calculatrice.pdf" << int(MsgBox::No) << QString() << false;
    // A name with an extension of its own is the user's: kept as typed.
    QTest::newRow("a bare name with its own extension")
        << setUp << none << "devoir.md" << "%1/devoir.md" << 0 << QString() << true;
    QTest::newRow("a full name with its own extension, in capitals")
        << setUp << QStringList{QStringLiteral("autre/")} << "%1/autre/Rapport.PDF" << "%1/autre/Rapport.PDF" << 0
        << QString() << true;
    QTest::newRow("a name in a folder of the one shown")
        << setUp << QStringList{QStringLiteral("classe/")} << "classe/hist" << "%1/classe/hist.pdf" << 0 << QString()
        << true;
    // The file refused is the one named, completed as it would be written.
    QTest::newRow("a bare name of a pipe")
        << setUp << QStringList{QStringLiteral("tube.pdf|pipe")} << "tube" << "%1/tube.pdf" << 0
        << QStringLiteral("ce n'est pas un fichier ordinaire") << false;
    QTest::newRow("a bare name of a folder with its extension")
        << setUp << QStringList{QStringLiteral("hist.pdf/")} << "hist" << "%1/hist.pdf" << 0
        << QStringLiteral("c'est un répertoire") << false;
    // "~" is the home folder, as in the program's file dialogs; the blanks
    // a name ends with are not kept.
    QTest::newRow("editor's set-up, a name in the home folder")
        << "editor" << none << "~/bilan" << "~/bilan.pdf" << 0 << QString() << true;
    QTest::newRow("a name in the home folder") << setUp << none << "~/bilan" << "~/bilan.pdf" << 0 << QString()
                                               << true;
    QTest::newRow("calculator's set-up, a name ending with blanks")
        << "calculator" << none << "bilan  " << "%1/bilan.pdf" << 0 << QString() << true;
    QTest::newRow("a name ending with a blank, beside its PDF file, replaced")
        << setUp << QStringList{QStringLiteral("bilan.pdf")} << "bilan " << "%1/bilan.pdf" << int(MsgBox::Yes)
        << QString() << true;
    QTest::newRow("a name in the home folder ending with a blank")
        << setUp << none << "~/bilan " << "~/bilan.pdf" << 0 << QString() << true;
    QTest::newRow("the home folder") << setUp << none << "~" << "~" << 0 << QStringLiteral("c'est un répertoire")
                                     << false;
    QTest::newRow("the home folder with a slash")
        << setUp << none << "~/" << "~" << 0 << QStringLiteral("c'est un répertoire") << false;
    QTest::newRow("the home folder, its path the user's own link")
        << setUp << none << "↪~" << "~" << 0 << QStringLiteral("c'est un répertoire") << false;
    QTest::newRow("a name in the home folder, its path the user's own link")
        << setUp << none << "↪~/bilan" << "~/bilan.pdf" << 0 << QString() << true;
    QTest::newRow("a bare name of a folder") << setUp << QStringList{QStringLiteral("classe/")} << "classe"
                                             << "%1/classe" << 0 << QStringLiteral("c'est un répertoire") << false;
    // The dialog's "…": the program's save dialog gives the name chosen the
    // same extension, and the print button asks about that file.
    QTest::newRow("a name chosen with the dialog's button, without extension")
        << setUp << earlier << "…%1/Calculatrice" << "%1/Calculatrice.pdf" << int(MsgBox::No) << QString() << false;
}

// A name typed into the print dialog's file-name box, as the user types it
// over the file the box shows (a file of the work folder): the file it stands
// for (the folder shown, ".pdf" when it has no extension) is the one judged,
// asked about, taken by the printer and written; "Non" keeps the file that
// exists and the dialog open on the name typed.
void tst_PrintToFile::typedNameIsTheFileAskedAboutAndWritten()
{
    QFETCH(QString, from);
    QFETCH(QStringList, existing);
    QFETCH(QString, typed);
    QFETCH(QString, file);
    QFETCH(int, replace);
    QFETCH(QString, refusal);
    QFETCH(bool, accepted);

    const QString work = calvorin::test::home() + QStringLiteral("/Mes travaux/Travaux");
    QVERIFY(QDir().mkpath(work));
    SharedState::WorkDirectory = work + QLatin1Char('/');
    const QByteArray earlier = "%PDF-1.4 ancien\n%%EOF\n";
    for (const QString& entry : existing) {
        const QString path = work + QLatin1Char('/') + entry.section(QLatin1Char('|'), 0, 0);
        if (entry.endsWith(QLatin1Char('/'))) {
            QVERIFY(QDir().mkpath(path));
        } else if (entry.endsWith(QStringLiteral("|pipe"))) {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0666), 0);
        } else {
            QFile made(path);
            QVERIFY(made.open(QIODevice::WriteOnly));
            made.write(earlier);
        }
    }
    const bool browse = typed.startsWith(QStringLiteral("…"));
    if (browse)
        typed = typed.mid(1);
    const bool homeThroughLink = typed.startsWith(QStringLiteral("↪"));
    if (homeThroughLink)
        typed = typed.mid(1);
    typed.replace(QStringLiteral("%1"), work);
    file.replace(QStringLiteral("%1"), work);
    const QString home = rowHome(homeThroughLink);
    QVERIFY(!home.isEmpty());
    if (file.startsWith(QLatin1Char('~')))
        file = home + file.mid(1);
    // Where the name typed would have gone, taken as the dialog takes it.
    const QString homeName = QDir::homePath() + QLatin1Char('/') + typed;
    const bool homeNameWas = QFileInfo::exists(homeName);
    const QMap<QString, QByteArray> before = printFileTreeOf({work});

    QtOwnBoxes qtBoxes;
    ScriptedDialogs boxes;
    QString shownFirst;
    bool stayedOpen = false;
    QString chosen;
    boxes.expectPrintDialog([&](QPrintDialog& dialog) {
        shownFirst = printFileBox(dialog)->text();
        if (browse) {
            auto* button = dialog.findChild<QAbstractButton*>(QStringLiteral("fileBrowser"));
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
            // The box shows the file the print button asks about.
            QCOMPARE(printFileBox(dialog)->text(), QDir::toNativeSeparators(file));
        } else {
            typePrintFileName(dialog, typed);
        }
        pressPrintButton(dialog);
        stayedOpen = dialog.isVisible();
        if (stayedOpen)
            QCOMPARE(printFileBox(dialog)->text(), QDir::toNativeSeparators(browse ? file : typed));
        else
            chosen = dialog.printer()->outputFileName();
    });
    if (browse)
        boxes.expectSaveFile(typed);
    if (!refusal.isEmpty())
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible d'imprimer dans le fichier ")
                                              + QDir::toNativeSeparators(file) + QStringLiteral(" : ") + refusal
                                              + QStringLiteral("\rChoisissez un autre nom de fichier."));
    if (replace)
        boxes.expect(MsgBox::Question,
                     QStringLiteral("Le fichier ") + QDir::toNativeSeparators(file)
                         + QStringLiteral(" existe déjà.\rVoulez-vous le remplacer ?"),
                     replace);

    QString proposed;
    if (from == QStringLiteral("calculator")) {
        ScientificCalculatorWindow& w = openCalculator();
        w.mnuConfigurePrinter->trigger();
        proposed = work + (existing == QStringList{QStringLiteral("Calculatrice.pdf")}
                               ? QStringLiteral("/Calculatrice (2).pdf")
                               : QStringLiteral("/Calculatrice.pdf"));
    } else if (from == QStringLiteral("editor")) {
        EditorWindow& editor = EditorWindow::instance();
        editor.NewFile();
        editor.TxtFichier->setText(QStringLiteral("Une ligne à imprimer"));
        SharedState::NomFichierEditeur = calvorin::test::home() + QStringLiteral("/fiche.txt");
        QTest::mouseClick(control<QPushButton>(PrintDialog::instance(), "cmdConfiguration"), Qt::LeftButton);
        proposed = work + QStringLiteral("/fiche.pdf");
    } else {
        QPrinter printer;
        PrinterDialogRequest request;
        request.title = QStringLiteral("Configurer l'imprimante");
        proposed = work + QStringLiteral("/propose.pdf");
        request.pdfFileName = proposed;
        QCOMPARE(ChoosePrinter(printer, request), accepted);
        if (accepted)
            QCOMPARE(printer.outputFileName(), file);
    }
    QVERIFY2(qtBoxes.texts().isEmpty(), qPrintable(qtBoxes.texts().join(QStringLiteral(" | "))));
    QVERIFY(boxes.allShown());
    // The box showed a file of the work folder, where "…" opens too.
    QCOMPARE(shownFirst, QDir::toNativeSeparators(proposed));
    if (browse)
        QCOMPARE(boxes.fileRequests.value(0).folder, work);
    QCOMPARE(stayedOpen, !accepted);
    if (accepted)
        QCOMPARE(chosen, file);
    // Nothing is made, opened or removed by the dialog.
    QCOMPARE(printFileTreeOf({work}), before);

    // The print that follows writes the file asked about, and nothing where
    // the name typed would otherwise have gone.
    if (accepted && from == QStringLiteral("calculator")) {
        ScientificCalculatorWindow& w = ScientificCalculatorWindow::instance();
        w.txtDisplay->setPlainText(QStringLiteral("6 × 7\n= 42"));
        ScriptedDialogs printing; // nothing to say
        w.mnuPrint_Click(1);
        QVERIFY(printing.allShown());
    } else if (accepted && from == QStringLiteral("editor")) {
        ScriptedDialogs printing;
        QTest::mouseClick(control<QPushButton>(PrintDialog::instance(), "cmdOK"), Qt::LeftButton);
        QVERIFY(printing.allShown());
        QVERIFY(!PrintDialog::isLoaded());
    }
    if (accepted && from != QStringLiteral("set-up")) {
        const QByteArray written = fileBytes(file);
        QVERIFY2(written.startsWith("%PDF-") && written != earlier, written.left(40).constData());
        QCOMPARE(QFileInfo::exists(homeName), homeNameWas);
        QVERIFY(!QFileInfo::exists(work + QStringLiteral("/Calculatrice")));
        QVERIFY(!QFileInfo::exists(work + QStringLiteral("/hist")));
    }
}

// The dialog's file-name box completes the names of the folder typed in it:
// a file whose name tells no kind is listed as "Fichier", never opened to
// look inside (another user's link there may lead to a file of the user's).
void tst_PrintToFile::completedNamesReadNoFile()
{
    const QString home = calvorin::test::home();
    const QString shared = home + QStringLiteral("/classe");
    QVERIFY(QDir().mkpath(shared));
    const QString listed = shared + QStringLiteral("/notes");
    {
        QFile file(listed);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4\n1 0 obj\n<< /Type /Catalog >>\nendobj\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n");
    }
    QPrinter printer;
    const std::unique_ptr<QPrintDialog> dialog = platform::MakePrintDialog(printer, {});
    dialog->show();
    typePrintFileName(*dialog, shared + QStringLiteral("/no"));
    auto* names = dialog->findChild<QFileSystemModel*>();
    QVERIFY(names);
    QTRY_COMPARE(names->rowCount(names->index(shared)), 1);
    const QModelIndex kind = names->index(listed).siblingAtColumn(2);
    QTRY_VERIFY(!kind.data().toString().isEmpty());
    QCOMPARE(kind.data().toString(), QStringLiteral("Fichier"));
    dialog->reject();
}

// The work folder stays the one the teacher chose or the program made: a
// colleague's folder put at its name (once it was removed, or renamed away;
// or there before the first start, at the program's own "Travaux") takes
// none of the pupils' work. The start says so, the editor's file dialogs
// open in the user's home folder, and a print to a file is proposed there,
// the message naming his folder. The colleague's folder the teacher chose
// in the options is taken as it is.
void tst_PrintToFile::workFolderOfAColleagueTakesNothing_data()
{
    QTest::addColumn<QString>("came");
    QTest::newRow("made first") << "made first";
    QTest::newRow("swapped") << "swapped";
    QTest::newRow("there before the first start, at the program's own") << "there before the first start";
    QTest::newRow("his folder chosen in the options") << "chosen";
}

void tst_PrintToFile::workFolderOfAColleagueTakesNothing()
{
    QFETCH(QString, came);
    if (::geteuid() != 0)
        QSKIP("folders of other users are made by the administrator");
    constexpr uid_t kColleague = 4242;
    const QString classe = QDir::cleanPath(home()) + QStringLiteral("/classe");
    QVERIFY(QDir().mkpath(classe));
    QCOMPARE(::chmod(QFile::encodeName(classe).constData(), 01777), 0);
    const bool programs = came == QLatin1String("there before the first start");
    const QString work = programs ? QDir::cleanPath(platform::ProgramFolder()) + QStringLiteral("/Travaux")
                                  : classe + QStringLiteral("/Travaux");
    const auto hisFolder = [&] { makeFolderOf(work, kColleague); };
    SharedState::WorkDirectory = work + QLatin1Char('/');
    if (came == QLatin1String("chosen")) {
        hisFolder();
        SharedState::WorkDirectoryOwner = QString::number(kColleague);
    } else if (programs) {
        hisFolder();
    } else {
        // The program made it, at the start.
        QVERIFY(MakeWorkDirectory(false));
        QCOMPARE(SharedState::WorkDirectoryOwner, QStringLiteral("0"));
        if (came == QLatin1String("swapped"))
            QVERIFY(QDir().rename(work, classe + QStringLiteral("/Travaux-ancien")));
        else
            QVERIFY(QDir().rmdir(work));
        hisFolder();
    }
    if (QTest::currentTestFailed())
        return;
    const bool taken = came == QLatin1String("chosen");
    const QString his = work + QStringLiteral(" est un dossier d'un autre utilisateur");
    {
        ScriptedDialogs boxes;
        if (!taken)
            boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible de créer le répertoire de travail ") + work
                                                  + QStringLiteral("/ : ") + his
                                                  + QStringLiteral("\rChoisissez un autre répertoire de travail dans "
                                                                   "les Options ou, si vous êtes élève, "
                                                                   "demandez à votre professeur de le faire."));
        QCOMPARE(MakeWorkDirectory(true), taken);
        QVERIFY(boxes.allShown());
    }
    // The editor's "Ouvrir" and "Enregistrer sous" open their dialogs there.
    EditorWindow& editor = EditorWindow::instance();
    {
        ScriptedDialogs boxes;
        boxes.expectOpenFile(QString());
        editor.mnuItemOuvrir->trigger();
        editor.NewFile();
        boxes.expectSaveFile(QString());
        editor.mnuItemEnregistrerSous->trigger();
        QVERIFY(boxes.allShown());
        QCOMPARE(boxes.fileRequests.size(), 2);
        for (const FileDialogRequest& request : boxes.fileRequests)
            QCOMPARE(request.folder, taken ? SharedState::WorkDirectory : QDir::homePath());
    }
    // A print to a file is proposed in the work folder, else in the home folder.
    QString refusal;
    const QString proposed = platform::ProposedPdfFileIn(SharedState::WorkDirectory, QStringLiteral("Graphe"), &refusal);
    QCOMPARE(proposed, (taken ? work : QDir::homePath()) + QStringLiteral("/Graphe.pdf"));
    QCOMPARE(refusal, taken ? QString() : his);
    // Nothing was made in his folder.
    QVERIFY(QDir(work).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
}

// Whose the work folder is, kept beside its name in the settings: a value
// there that is no user number (changed by hand, or the store cut short)
// keeps no one. The folder found at the name is then taken only as the
// user's or the administrator's, and kept as his; a colleague's takes none
// of the pupils' work: the start names it, a print to a file is proposed in
// the home folder, and his folder is not kept as the work folder. Only
// settings of an earlier version, which hold no such value, take the folder
// found at its first use, whoever's it is.
void tst_PrintToFile::damagedWorkFolderOwnerTakesOnlyTheUsersFolder_data()
{
    QTest::addColumn<int>("value"); // in ownerValues()
    QTest::addColumn<bool>("colleagues"); // his folder at the name, else the user's own
    for (const bool colleagues : {true, false}) {
        for (size_t i = 0; i < ownerValues().size(); ++i)
            QTest::addRow("%s, %s", ownerValues()[i].name, colleagues ? "a colleague's folder" : "the user's folder")
                << int(i) << colleagues;
    }
}

void tst_PrintToFile::damagedWorkFolderOwnerTakesOnlyTheUsersFolder()
{
    QFETCH(int, value);
    QFETCH(bool, colleagues);
    if (colleagues && ::geteuid() != 0)
        QSKIP("folders of other users are made by the administrator");
    const OwnerValue& owner = ownerValues()[size_t(value)];
    constexpr uid_t kColleague = 4242;
    const uid_t whose = colleagues ? kColleague : ::geteuid();
    const QString classe = QDir::cleanPath(home()) + QStringLiteral("/classe");
    const QString work = classe + QStringLiteral("/Travaux");
    QVERIFY(QDir().mkpath(classe));
    QCOMPARE(::chmod(QFile::encodeName(classe).constData(), 01777), 0);
    if (colleagues)
        makeFolderOf(work, kColleague);
    else
        QVERIFY(QDir().mkpath(work));
    writeStoreWithOwner("WorkDirectory", work, "WorkDirectoryOwner", owner);
    if (QTest::currentTestFailed())
        return;
    LoadSettings();
    QCOMPARE(SharedState::WorkDirectory, work + QLatin1Char('/'));
    const QByteArray storeWas = fileBytes(platform::RegistryFile());
    const bool taken = !colleagues || owner.text.isNull();
    const QString his = work + QStringLiteral(" est un dossier d'un autre utilisateur");
    {
        ScriptedDialogs boxes;
        if (!taken)
            boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible de créer le répertoire de travail ") + work
                                                  + QStringLiteral("/ : ") + his
                                                  + QStringLiteral("\rChoisissez un autre répertoire de travail dans "
                                                                   "les Options ou, si vous êtes élève, "
                                                                   "demandez à votre professeur de le faire."));
        QCOMPARE(MakeWorkDirectory(true), taken);
        QVERIFY(boxes.allShown());
    }
    QString refusal;
    const QString proposed = platform::ProposedPdfFileIn(SharedState::WorkDirectory, QStringLiteral("Graphe"), &refusal);
    QCOMPARE(proposed, (taken ? work : QDir::homePath()) + QStringLiteral("/Graphe.pdf"));
    QCOMPARE(refusal, taken ? QString() : his);
    if (taken) {
        // Kept as whose it was when it was taken.
        QCOMPARE(storedOwner("WorkDirectoryOwner"), QString::number(whose));
        return;
    }
    // The store says what it said, and nothing was made in his folder.
    QCOMPARE(fileBytes(platform::RegistryFile()), storeWas);
    QVERIFY(QDir(work).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
}

// A print to a file proposed in the work folder goes into the folder judged
// the work folder when it is written: a colleague's folder put at its name
// once the file was proposed, or once the set-up judged the name typed, is
// refused by name, and nothing is written in it (nor in the teacher's,
// since nothing was printed).
void tst_PrintToFile::printIntoTheWorkFolderGoesIntoTheFolderJudged_data()
{
    QTest::addColumn<QString>("when");
    QTest::newRow("his folder put once the file was proposed") << "proposed";
    QTest::newRow("his folder put once the set-up judged the name") << "judged";
}

void tst_PrintToFile::printIntoTheWorkFolderGoesIntoTheFolderJudged()
{
    QFETCH(QString, when);
    if (::geteuid() != 0)
        QSKIP("folders of other users are made by the administrator");
    const ClassWorkFolder folders = classWorkFolder();
    QVERIFY(!folders.work.isEmpty());
    QVERIFY(!rowHome().isEmpty());
    const QString file = folders.work + QStringLiteral("/fiche.pdf");
    EditorWindow& editor = EditorWindow::instance();
    editor.NewFile();
    editor.TxtFichier->setText(QStringLiteral("Une ligne à imprimer"));
    SharedState::NomFichierEditeur = home() + QStringLiteral("/fiche.txt");
    const bool proposed = when == QLatin1String("proposed");

    QtOwnBoxes qtBoxes;
    ScriptedDialogs boxes;
    bool stayedOpen = false;
    boxes.expectPrintDialog([&](QPrintDialog& dialog) {
        QCOMPARE(printFileBox(dialog)->text(), QDir::toNativeSeparators(file));
        QVERIFY(printFileBox(dialog)->isEnabled());
        if (proposed)
            colleagueTakesTheName(folders);
        else
            platform::setPrintFileJudgedHook([&folders](const QString&) { colleagueTakesTheName(folders); });
        pressPrintButton(dialog);
        stayedOpen = dialog.isVisible();
    });
    if (proposed)
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible d'imprimer dans le fichier ") + file
                                              + QStringLiteral(" : ") + folders.his
                                              + QStringLiteral("\rChoisissez un autre nom de fichier."));
    QTest::mouseClick(control<QPushButton>(PrintDialog::instance(), "cmdConfiguration"), Qt::LeftButton);
    QVERIFY2(qtBoxes.texts().isEmpty(), qPrintable(qtBoxes.texts().join(QStringLiteral(" | "))));
    QVERIFY(boxes.allShown());
    QCOMPARE(stayedOpen, proposed);
    if (!proposed) {
        // The print that follows is refused, naming his folder.
        ScriptedDialogs printing;
        printing.expect(MsgBox::Exclamation,
                        QStringLiteral("Imprimante indisponible ou une autre erreur a été rencontrée: "
                                       "Impossible d'imprimer dans le fichier ")
                            + file + QStringLiteral(" : ") + folders.his,
                        MsgBox::OK, QStringLiteral("Éditeur du texte"));
        QTest::mouseClick(control<QPushButton>(PrintDialog::instance(), "cmdOK"), Qt::LeftButton);
        QVERIFY(printing.allShown());
        QVERIFY(PrintDialog::isLoaded());
    }
    QVERIFY(holdsNothing(folders.work));
    QVERIFY(holdsNothing(folders.teachers));
}

// The editor's file dialogs open in the work folder judged; the file chosen
// there is read or written in the folder judged the work folder when it is:
// a colleague's folder put at its name while the dialog is shown is refused
// by name, nothing of his read and nothing written in it.
void tst_PrintToFile::editorFileInTheWorkFolderIsInTheFolderJudged_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("Enregistrer sous") << "mnuItemEnregistrerSous";
    QTest::newRow("Ouvrir") << "mnuItemOuvrir";
}

void tst_PrintToFile::editorFileInTheWorkFolderIsInTheFolderJudged()
{
    QFETCH(QString, command);
    if (::geteuid() != 0)
        QSKIP("folders of other users are made by the administrator");
    const ClassWorkFolder folders = classWorkFolder();
    QVERIFY(!folders.work.isEmpty());
    const QString file = folders.work + QStringLiteral("/devoir.txt");
    const bool save = command == QLatin1String("mnuItemEnregistrerSous");
    const QByteArray teachers = "Le devoir du professeur\r\n";
    const QByteArray his = "Le texte du collègue\r\n";
    if (!save) {
        QFile mine(file);
        QVERIFY(mine.open(QIODevice::WriteOnly));
        mine.write(teachers);
    }
    const auto colleague = [&] {
        colleagueTakesTheName(folders);
        if (!save) {
            QFile hisFile(file);
            QVERIFY(hisFile.open(QIODevice::WriteOnly));
            hisFile.write(his);
        }
    };
    EditorWindow& editor = EditorWindow::instance();
    editor.NewFile();
    const QString text = QStringLiteral("Ma rédaction");
    editor.TxtFichier->setText(text);
    editor.TxtFichier->setDataChanged(false);
    ScriptedDialogs boxes;
    if (save) {
        boxes.expectSaveFile(file).whileShown(colleague);
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible d'enregistrer le fichier ") + file
                                              + QStringLiteral(".\rErreur n°. 70\rDescription: ") + folders.his
                                              + QStringLiteral("\rChoisissez un autre répertoire de travail dans "
                                                               "les Options.\rEnregistrez le document sous un "
                                                               "autre nom."));
    } else {
        boxes.expectOpenFile(file).whileShown(colleague);
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible d'ouvrir le fichier : \r") + folders.his);
    }
    action(editor, command)->trigger();
    QVERIFY(boxes.allShown());
    QCOMPARE(boxes.fileRequests.value(0).folder, SharedState::WorkDirectory);
    // The document stays as it was; nothing was written in his folder, and
    // only his own file is there.
    QCOMPARE(editor.TxtFichier->Text(), text);
    if (save) {
        QVERIFY(holdsNothing(folders.work));
        QVERIFY(holdsNothing(folders.teachers));
    } else {
        QCOMPARE(QDir(folders.work).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("devoir.txt")});
        QCOMPARE(fileBytes(file), his);
    }
}

// While the work folder is another user's, the teacher is told so once, at
// the start or at the first printer set-up, not at every "Configuration…"
// or "Configurer l'imprimante"; the PDF file is proposed in the home folder
// every time.
void tst_PrintToFile::workFolderRefusalToldOnce_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("toldAtStart");
    for (const char* from : {"editor", "calculator"}) {
        QTest::addRow("%s, told at the start", from) << QString::fromLatin1(from) << true;
        QTest::addRow("%s, told at the first set-up", from) << QString::fromLatin1(from) << false;
    }
}

void tst_PrintToFile::workFolderRefusalToldOnce()
{
    QFETCH(QString, from);
    QFETCH(bool, toldAtStart);
    if (::geteuid() != 0)
        QSKIP("folders of other users are made by the administrator");
    const ClassWorkFolder folders = classWorkFolder();
    QVERIFY(!folders.work.isEmpty());
    colleagueTakesTheName(folders);
    QVERIFY(!rowHome().isEmpty());
    const QString told = QStringLiteral("Impossible de créer le répertoire de travail ") + SharedState::WorkDirectory
                       + QStringLiteral(" : ") + folders.his
                       + QStringLiteral("\rChoisissez un autre répertoire de travail dans les Options.");
    if (toldAtStart) {
        // At the start no one chose yet to be a teacher or a pupil: the advice speaks to either.
        ScriptedDialogs start;
        start.expect(MsgBox::Exclamation,
                     QStringLiteral("Impossible de créer le répertoire de travail ") + SharedState::WorkDirectory
                         + QStringLiteral(" : ") + folders.his
                         + QStringLiteral("\rChoisissez un autre répertoire de travail dans les Options ou, si vous "
                                          "êtes élève, demandez à votre professeur de le faire."));
        QVERIFY(!MakeWorkDirectory(true));
        QVERIFY(start.allShown());
    }
    constexpr int kSetUps = 4;
    ScriptedDialogs boxes;
    for (int i = 0; i < kSetUps; ++i) {
        if (i == 0 && !toldAtStart)
            boxes.expect(MsgBox::Exclamation, told);
        boxes.expectPrinter(false);
    }
    if (from == QLatin1String("editor")) {
        EditorWindow& editor = EditorWindow::instance();
        editor.NewFile();
        editor.TxtFichier->setText(QStringLiteral("Une ligne à imprimer"));
        for (int i = 0; i < kSetUps; ++i)
            QTest::mouseClick(control<QPushButton>(PrintDialog::instance(), "cmdConfiguration"), Qt::LeftButton);
    } else {
        ScientificCalculatorWindow& w = openCalculator();
        for (int i = 0; i < kSetUps; ++i)
            w.mnuConfigurePrinter->trigger();
    }
    QVERIFY(boxes.allShown());
    QCOMPARE(boxes.printerRequests.size(), kSetUps);
    for (const PrinterDialogRequest& request : boxes.printerRequests)
        QCOMPARE(QFileInfo(request.pdfFileName).absolutePath(), QDir::homePath());
    QVERIFY(holdsNothing(folders.work));
}

// The work folder refused, then taken again at a printer set-up (the
// colleague gave its name back), then refused again for the same cause: the
// teacher is told again, for what he was told is no longer so in between.
void tst_PrintToFile::workFolderRefusalToldAgainOnceReachedAgain_data()
{
    QTest::addColumn<QString>("from");
    for (const char* from : {"editor", "calculator"})
        QTest::newRow(from) << QString::fromLatin1(from);
}

void tst_PrintToFile::workFolderRefusalToldAgainOnceReachedAgain()
{
    QFETCH(QString, from);
    if (::geteuid() != 0)
        QSKIP("folders of other users are made by the administrator");
    const ClassWorkFolder folders = classWorkFolder();
    QVERIFY(!folders.work.isEmpty());
    QVERIFY(!rowHome().isEmpty());
    const QString told = QStringLiteral("Impossible de créer le répertoire de travail ") + SharedState::WorkDirectory
                       + QStringLiteral(" : ") + folders.his
                       + QStringLiteral("\rChoisissez un autre répertoire de travail dans les Options.");
    std::function<void()> setUp;
    if (from == QLatin1String("editor")) {
        EditorWindow& editor = EditorWindow::instance();
        editor.NewFile();
        editor.TxtFichier->setText(QStringLiteral("Une ligne à imprimer"));
        setUp = [] { QTest::mouseClick(control<QPushButton>(PrintDialog::instance(), "cmdConfiguration"), Qt::LeftButton); };
    } else {
        ScientificCalculatorWindow& w = openCalculator();
        setUp = [&w] { w.mnuConfigurePrinter->trigger(); };
    }
    const QString hisOwn = QFileInfo(folders.work).absolutePath() + QStringLiteral("/Travaux-collegue");
    // Refused, and told.
    colleagueTakesTheName(folders);
    {
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation, told);
        boxes.expectPrinter(false);
        setUp();
        QVERIFY(boxes.allShown());
        QCOMPARE(QFileInfo(boxes.printerRequests.value(0).pdfFileName).absolutePath(), QDir::homePath());
    }
    // The name given back: the work folder is taken, nothing told.
    QVERIFY(QDir().rename(folders.work, hisOwn));
    QVERIFY(QDir().rename(folders.teachers, folders.work));
    {
        ScriptedDialogs boxes;
        boxes.expectPrinter(false);
        setUp();
        QVERIFY(boxes.allShown());
        QCOMPARE(QFileInfo(boxes.printerRequests.value(0).pdfFileName).absolutePath(), folders.work);
    }
    // Taken again by the colleague: told again, once.
    QVERIFY(QDir().rename(folders.work, folders.teachers));
    QVERIFY(QDir().rename(hisOwn, folders.work));
    ScriptedDialogs boxes;
    boxes.expect(MsgBox::Exclamation, told);
    boxes.expectPrinter(false);
    boxes.expectPrinter(false);
    setUp();
    setUp();
    QVERIFY(boxes.allShown());
    QCOMPARE(boxes.printerRequests.size(), 2);
    for (const PrinterDialogRequest& request : boxes.printerRequests)
        QCOMPARE(QFileInfo(request.pdfFileName).absolutePath(), QDir::homePath());
}

// The set-up kept for later jobs prints each later job to a name free in
// the work folder. Once a colleague has put his folder at its name, holding
// files of those names, no free name is looked for among his: the job keeps
// its name, and the print refuses it, naming his folder.
void tst_PrintToFile::laterJobsFreeNameIsNotLookedForInHisFolder_data()
{
    QTest::addColumn<bool>("sameDocument"); // else an untitled document, printed under its own name
    QTest::newRow("a later job of the document that chose the file") << true;
    QTest::newRow("a later job of another document") << false;
}

void tst_PrintToFile::laterJobsFreeNameIsNotLookedForInHisFolder()
{
    QFETCH(bool, sameDocument);
    if (::geteuid() != 0)
        QSKIP("folders of other users are made by the administrator");
    const ClassWorkFolder folders = classWorkFolder();
    QVERIFY(!folders.work.isEmpty());
    QVERIFY(!rowHome().isEmpty());
    EditorWindow& editor = EditorWindow::instance();
    editor.NewFile();
    editor.TxtFichier->setText(QStringLiteral("Une ligne à imprimer"));
    SharedState::NomFichierEditeur = home() + QStringLiteral("/fiche.txt");
    {
        ScriptedDialogs boxes;
        boxes.expectPrinter(true, [&boxes](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(boxes.printerRequests.last().pdfFileName);
        });
        QTest::mouseClick(control<QPushButton>(PrintDialog::instance(), "cmdConfiguration"), Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QCOMPARE(boxes.printerRequests.value(0).pdfFileName, folders.work + QStringLiteral("/fiche.pdf"));
    }
    {
        ScriptedDialogs printing; // nothing to say
        QTest::mouseClick(control<QPushButton>(PrintDialog::instance(), "cmdOK"), Qt::LeftButton);
        QVERIFY(printing.allShown());
    }
    QVERIFY(fileBytes(folders.work + QStringLiteral("/fiche.pdf")).startsWith("%PDF-"));
    // His folder at the work folder's name, holding files of the names the
    // later jobs take.
    colleagueTakesTheName(folders);
    const QByteArray hisBytes = "%PDF-1.4 du collègue\n%%EOF\n";
    const QStringList his{QStringLiteral("fiche.pdf"), QStringLiteral("Éditeur.pdf")};
    for (const QString& name : his) {
        QFile file(folders.work + QLatin1Char('/') + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(hisBytes);
    }
    if (!sameDocument) {
        editor.TxtFichier->setDataChanged(false);
        editor.NewFile();
        editor.TxtFichier->setText(QStringLiteral("Une autre ligne"));
    }
    const QString file = folders.work + (sameDocument ? QStringLiteral("/fiche.pdf") : QStringLiteral("/Éditeur.pdf"));
    ScriptedDialogs printing;
    printing.expect(MsgBox::Exclamation,
                    QStringLiteral("Imprimante indisponible ou une autre erreur a été rencontrée: "
                                   "Impossible d'imprimer dans le fichier ")
                        + file + QStringLiteral(" : ") + folders.his,
                    MsgBox::OK, QStringLiteral("Éditeur du texte"));
    QTest::mouseClick(control<QPushButton>(PrintDialog::instance(), "cmdOK"), Qt::LeftButton);
    QVERIFY(printing.allShown());
    // Nothing of the job in his folder; the teacher's first file stays.
    QCOMPARE(QDir(folders.work).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                          QDir::Name),
             QStringList({QStringLiteral("fiche.pdf"), QStringLiteral("Éditeur.pdf")}));
    for (const QString& name : his)
        QCOMPARE(fileBytes(folders.work + QLatin1Char('/') + name), hisBytes);
    QCOMPARE(QDir(folders.teachers).entryList(QDir::Files), QStringList{QStringLiteral("fiche.pdf")});
}

CALVORIN_TEST_MAIN(tst_PrintToFile)
#include "tst_print_to_file.moc"
