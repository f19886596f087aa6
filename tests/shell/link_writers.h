// Another user's symbolic link where a writer saves, shared by the tests of
// each family of writers: tst_link_writers (the user's documents, the tables'
// page and a printed file), tst_link_sheet_writers (the sheets and their lock)
// and tst_link_settings_writers (the settings, the options, the passwords and
// their locks). Each test names its writers; the rows, the act of the user's
// copy and the checks are these, read once in a batch.
#pragma once

#include "writers_files.h"

#include <QStringList>

namespace {

// The rows of followsOnlyLinksItMay for these writers, each as the user has
// it, and the lock files of those that change a file two copies may share.
void addLinkWriterRows(const QStringList& writers)

{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<LinkOwner>("owner");
    QTest::addColumn<bool>("nowhere"); // the link leads to no file
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<bool>("asAdministrator"); // who saves: root, or an unprivileged user
    struct Case {
        const char* name;
        LinkOwner owner;
        bool nowhere;
        int folderMode;
    };
    const Case another[] = {
        {"another user's link to a file of the saver's, in a folder keeping files to their owners", LinkOwner::Another,
         false, 01777},
        {"another user's link to a file of the saver's, in a folder every user may write", LinkOwner::Another, false,
         0777},
        {"another user's link leading nowhere, in a folder keeping files to their owners", LinkOwner::Another, true,
         01777},
        {"another user's link leading nowhere, in a folder every user may write", LinkOwner::Another, true, 0777},
        {"a colleague's link to a file of the saver's, in the colleague's own folder", LinkOwner::FolderOwner, false,
         0777},
        {"a colleague's link leading nowhere, in the colleague's own folder", LinkOwner::FolderOwner, true, 0777},
    };
    const Case followed[] = {
        {"the saver's own link", LinkOwner::Own, false, 01777},
        {"the saver's own link leading nowhere", LinkOwner::Own, true, 01777},
        {"the administrator's link", LinkOwner::Administrator, false, 0777},
    };
    // The rows saved by a user of the class come first: each runs in a copy
    // of its own, which the administrator's rows (run here, printing
    // included) would otherwise start from a process with more threads.
    for (const bool asAdministrator : {false, true}) {
        const char* saver = asAdministrator ? "the administrator" : "a user";
        for (const QString& writer : writers) {
            const QByteArray w = writer.toUtf8();
            const bool lock = writer.endsWith(QStringLiteral("lock"));
            // A document is opened before it is saved, a sheet too: their
            // links lead to a file. A new sheet is made where nothing is.
            // The options window reads keys that the store has.
            const bool opened = writer == QStringLiteral("document") || writer == QStringLiteral("sheet")
                             || writer == QStringLiteral("options");
            // The open sheet's file swapped for another user's link leading
            // nowhere is refused as the one leading to a file.
            const bool swappedSheet = writer == QStringLiteral("sheet");
            const auto add = [&](const Case& c) {
                const bool anothers = c.owner == LinkOwner::Another || c.owner == LinkOwner::FolderOwner;
                if ((opened && c.nowhere && !(swappedSheet && anothers))
                    || (writer == QStringLiteral("new sheet") && !c.nowhere))
                    return;
                QTest::addRow("%s, %s, saved by %s", w.constData(), c.name, saver)
                    << writer << c.owner << c.nowhere << c.folderMode << asAdministrator;
            };
            for (const Case& c : another)
                add(c);
            if (lock)
                continue;
            // The administrator's links are his own: he writes through them as
            // any user through his, which the user's rows show case by case.
            for (const Case& c : followed) {
                if (!asAdministrator || c.owner == LinkOwner::Own)
                    add(c);
            }
        }
        if (writers.contains(QStringLiteral("document saved as")))
            QTest::addRow("document saved as, another user's link in the place of its folder, saved by %s", saver)
                << QStringLiteral("document saved as") << LinkOwner::AnotherFolder << false << 0777 << asAdministrator;
        if (writers.contains(QStringLiteral("new sheet")))
            QTest::addRow("new sheet, another user's link in the place of the sheets folder, saved by %s", saver)
                << QStringLiteral("new sheet") << LinkOwner::AnotherFolder << false << 0777 << asAdministrator;
    }
}

// A user of the class saving where a link was put, as followsOnlyLinksItMay
// sets it up; the link takes the file's place at the pause when the file is
// open in its window.
void saveWhereALinkIs(const calvorin::test::Copy& copy)
{
    const QString writer = copy.text("writer");
    const auto owner = LinkOwner(copy.number("owner"));
    const bool refused = copy.flag("refused");
    const QString linkPath = copy.text("linkPath");
    const QString cause = copy.text("cause");
    const QString page = copy.text("page");
    const QString pdf = copy.text("pdf");
    const bool nowhere = copy.flag("nowhere");
    // The writers whose message names the file say it of that file when the
    // link is at its very name.
    const QString causeOfTheFile =
        owner == LinkOwner::AnotherFolder ? cause : QStringLiteral("c'est un lien symbolique d'un autre utilisateur");
    const auto linkPut = [&copy] { copy.pause(); };
    platform::ResetRegistry(); // the store as this user reads it
    // The colleague's own folder is the sheets folder, or the work folder,
    // the teacher chose: the settings keep it as his.
    if (owner == LinkOwner::FolderOwner) {
        SharedState::TestDirectoryOwner = QString::number(kColleague);
        SharedState::WorkDirectoryOwner = QString::number(kColleague);
    }
    ScriptedDialogs boxes;
    if (writer == QStringLiteral("document")) {
        EditorWindow& w = EditorWindow::instance();
        {
            ScriptedDialogs opening;
            opening.expectOpenFile(linkPath);
            action(w, QStringLiteral("mnuItemOuvrir"))->trigger();
            QVERIFY(opening.allShown());
        }
        QCOMPARE(w.TxtFichier->Text(), QStringLiteral("ancien devoir"));
        linkPut();
        w.TxtFichier->setFocus();
        QTest::keyClicks(w.TxtFichier, QStringLiteral("neuf "));
        if (refused)
            boxes.expect(MsgBox::Exclamation,
                         QStringLiteral("Une erreur d'enregistrement a été rencontrée dans le fichier ")
                             + QDir::toNativeSeparators(linkPath) + QStringLiteral(": ") + causeOfTheFile
                             + QStringLiteral("\rEnregistrez le document sous un autre nom."),
                         MsgBox::OK, QStringLiteral("Éditeur"));
        else // the file the link leads to is not the one opened: asked about, and replaced
            boxes.expect(MsgBox::Exclamation,
                         QStringLiteral("Le fichier ") + QDir::toNativeSeparators(linkPath)
                             + QStringLiteral(" a été modifié sur le disque depuis que vous l'avez ouvert ou "
                                              "enregistré.\rVoulez-vous le remplacer ?"),
                         MsgBox::Yes, QStringLiteral("Éditeur"));
        action(w, QStringLiteral("mnuItemEnregistrer"))->trigger();
        QVERIFY(boxes.allShown());
        QCOMPARE(w.TxtFichier->DataChanged(), refused); // still to be saved
    } else if (writer == QStringLiteral("document saved as")) {
        EditorWindow& w = EditorWindow::instance();
        action(w, QStringLiteral("mnuItemNouveau"))->trigger();
        w.TxtFichier->setFocus();
        QTest::keyClicks(w.TxtFichier, QStringLiteral("un nouveau devoir"));
        boxes.expectSaveFile(linkPath);
        // A link the rule follows that leads to a file is a file there for
        // the dialog, which asks first; what another user's link leads to is
        // not looked at, nor asked about: the save names the link.
        if (!nowhere && !refused)
            boxes.expect(MsgBox::Exclamation,
                         QStringLiteral("devoir.txt existe déjà.\rVoulez-vous le remplacer ?"), MsgBox::Yes);
        // The work folder itself refused: its own way out comes first.
        if (refused)
            boxes.expect(MsgBox::Exclamation,
                         QStringLiteral("Impossible d'enregistrer le fichier ") + QDir::toNativeSeparators(linkPath)
                             + QStringLiteral(".\rErreur n°. 70\rDescription: ") + causeOfTheFile
                             + (owner == LinkOwner::AnotherFolder
                                    ? QStringLiteral("\rChoisissez un autre répertoire de travail dans les Options.")
                                    : QString())
                             + QStringLiteral("\rEnregistrez le document sous un autre nom."));
        action(w, QStringLiteral("mnuItemEnregistrerSous"))->trigger();
        QVERIFY(boxes.allShown());
        QCOMPARE(w.TxtFichier->DataChanged(), refused);
    } else if (writer == QStringLiteral("sheet") || writer == QStringLiteral("sheets' lock")) {
        TestPreparationWindow& w = TestPreparationWindow::instance();
        QTest::mouseClick(w.cmdOpenFiche, Qt::LeftButton);
        QCOMPARE(w.SheetExercises, QStringList{QStringLiteral("2+2")});
        linkPut();
        w.txtExercise->setFocus();
        QTest::keyClicks(w.txtExercise, QStringLiteral("3+3"));
        w.txtResponse->setFocus();
        QTest::keyClicks(w.txtResponse, QStringLiteral("6"));
        QTest::mouseClick(w.cmdAddEx, Qt::LeftButton);
        if (refused)
            boxes.expect(MsgBox::Exclamation,
                         QStringLiteral("Impossible d'enregistrer la fiche.\rVérifiez qu'elle n'est pas éditée dans "
                                        "l'Éditeur.\rErreur n°. 70\rDescription: ")
                             + cause);
        QTest::mouseClick(w.cmdSaveExFile, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QCOMPARE(w.SheetSaved, !refused);
    } else if (writer == QStringLiteral("new sheet")) {
        // A sheets folder that is another user's link is not listed.
        if (owner == LinkOwner::AnotherFolder)
            boxes.expect(MsgBox::Exclamation,
                         QStringLiteral("Impossible de charger la liste des fiches d'exercices.\r") + cause);
        TestPreparationWindow& w = TestPreparationWindow::instance();
        QVERIFY(boxes.allShown());
        // Another user's link in the sheet's place is listed for its name
        // alone; a link leading nowhere that may be followed is no sheet.
        QCOMPARE(w.cboExFilesListe->count(),
                 owner == LinkOwner::Another || owner == LinkOwner::FolderOwner ? 1 : 0);
        w.txtExFileDate->setFocus();
        QTest::keyClicks(w.txtExFileDate, QStringLiteral("05 03 2013"));
        // Refused before anything is asked; made through a link that may be followed.
        if (refused)
            boxes.expect(MsgBox::Exclamation,
                         QStringLiteral("Impossible de créer une nouvelle fiche.\rErreur n°. 70\rDescription: ")
                             + cause);
        else
            boxes.expect(MsgBox::Question,
                         QStringLiteral("Une fiche d'exercices de la même date existe déjà.\rVoulez-vous la "
                                        "remplacer ?"),
                         MsgBox::Yes);
        QTest::mouseClick(w.cmdNewExFile, Qt::LeftButton);
        QVERIFY(boxes.allShown());
    } else if (writer == QStringLiteral("setting") || writer == QStringLiteral("settings' lock")) {
        if (refused)
            boxes.expect(MsgBox::Exclamation,
                         QStringLiteral("La clé de registre de la configuration n'a pas pu être écrite : ") + cause
                             + QStringLiteral("\rVérifiez avec votre administrateur."));
        QCOMPARE(SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), REG_SZ, QStringLiteral("OFF")),
                 !refused);
        QVERIFY(boxes.allShown());
    } else if (writer == QStringLiteral("options")) {
        MainWindow::instance().Show();
        OptionsWindow& w = OptionsWindow::instance();
        w.Show();
        linkPut();
        QTest::mouseClick(w.chk[2], Qt::LeftButton); // "les Tables."
        if (refused)
            boxes.expect(MsgBox::Exclamation,
                         QStringLiteral("La configuration de Calvorin n'a pas pu être enregistrée : ") + cause
                             + QStringLiteral("\rLes options choisies s'appliquent jusqu'à la fermeture de "
                                              "Calvorin, mais elles ne seront pas conservées."));
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QVERIFY(!OptionsWindow::isLoaded());
    } else if (writer == QStringLiteral("password") || writer == QStringLiteral("password's lock")) {
        PasswordCreationDialog& dialog = PasswordCreationDialog::instance();
        for (const char* box : {"MotDePasse(0)", "MotDePasse(1)"}) {
            QLineEdit* field = control<QLineEdit>(dialog, box);
            field->setFocus();
            QTest::keyClicks(field, QStringLiteral("prof2"));
        }
        if (refused)
            boxes.expect(MsgBox::Information,
                         QStringLiteral("Impossible de créer un mot de passe.\rUne erreur a été rencontrée: ")
                             + cause,
                         MsgBox::OK, QStringLiteral("Mot de passe"));
        dialog.cmdOK_Click();
        QVERIFY(boxes.allShown());
        QCOMPARE(PasswordExists(QStringLiteral("prof2")).found, !refused);
    } else if (writer == QStringLiteral("tables page")) {
        TablesWindow& w = TablesWindow::instance();
        control<PictureButton>(w, QStringLiteral("cmdMultip"))->click();
        if (refused)
            boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible d'écrire la page ")
                                                  + QDir::toNativeSeparators(page)
                                                  + QStringLiteral(".\rErreur n°. 70\rDescription: ")
                                                  + causeOfTheFile);
        QTest::mouseClick(w.cmdReportToHTML, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        // A page refused is not shown: the browser would show another. A page
        // written through a link is shown as the user's own copy of it: the
        // browser would read it through the link, whose way was not judged.
        const QString shown = copy.text("shown");
        QCOMPARE(calvorin::test::shell().opened, refused ? QStringList() : QStringList{shown});
        if (!refused)
            QCOMPARE(calvorin::test::fileBytes(shown), calvorin::test::fileBytes(page));
    } else {
        QCOMPARE(printedToPdf(pdf), refused ? QStringLiteral("Impossible d'imprimer dans le fichier %1 : ").arg(pdf)
                                                  + copy.text("printCause")
                                            : QString());
    }
}
CALVORIN_COPY_ACT(saveWhereALinkIs);

// In a folder every user may write, a user puts a symbolic link in the
// place of a file another is about to save (or of its folder, or of a lock
// file), leading to a file of the saver's elsewhere or to none: no writer
// follows it. The save is refused in the writer's words, which name the
// link; the link stays as it was, the file it leads to keeps its bytes (or
// is not made), and nothing is left in the folders. So is a colleague's link
// in a folder of his own (made in a folder every user may write), whose
// owner he is. A link of the user's own or of the administrator is written
// through.
void checkFollowsOnlyLinksItMay()
{
    QFETCH(QString, writer);
    QFETCH(LinkOwner, owner);
    QFETCH(bool, nowhere);
    QFETCH(int, folderMode);
    QFETCH(bool, asAdministrator);
    const bool root = ::geteuid() == 0;
    if (!root && (asAdministrator || owner != LinkOwner::Own))
        QSKIP("another user's link needs the right to act as another user (run the tests as root)");
    const uid_t user = !root ? ::geteuid() : asAdministrator ? 0 : kNobody;
    const gid_t group = !root ? ::getegid() : asAdministrator ? 0 : kNoGroup;
    const uid_t linkOwner = owner == LinkOwner::Own             ? user
                            : owner == LinkOwner::Administrator ? 0
                                                                : kColleague;
    const bool refused =
        owner == LinkOwner::Another || owner == LinkOwner::FolderOwner || owner == LinkOwner::AnotherFolder;

    WritersFiles files;
    makeWritersFiles(files);
    if (QTest::currentTestFailed())
        return;
    const QString& home = files.home;
    const QString& work = files.work;
    const QString& sheetFolder = files.sheetFolder;
    const QString& exercises = files.exercises;
    const QString& solutions = files.solutions;
    const QString& page = files.page;
    const QString& pdf = files.pdf;
    const QString& mine = files.mine;

    // Where the link is put, and what a file in its place held.
    QString linkPath;
    QByteArray oldBytes;
    if (writer == QStringLiteral("document") || writer == QStringLiteral("document saved as")) {
        linkPath = work + QStringLiteral("/devoir.txt");
        oldBytes = "ancien devoir\r\n";
    } else if (writer == QStringLiteral("sheet") || writer == QStringLiteral("new sheet")) {
        linkPath = exercises;
        oldBytes = fileBytes(exercises);
    } else if (writer == QStringLiteral("setting") || writer == QStringLiteral("options")) {
        linkPath = platform::RegistryFile();
        oldBytes = fileBytes(linkPath);
    } else if (writer == QStringLiteral("password")) {
        linkPath = PasswordFilePath();
        oldBytes = fileBytes(linkPath);
    } else if (writer == QStringLiteral("tables page")) {
        linkPath = page;
        oldBytes = "<html>ancienne page</html>";
    } else if (writer == QStringLiteral("printed file")) {
        linkPath = pdf;
        oldBytes = "%PDF-1.4 ancien\n%%EOF\n";
    } else {
        linkPath = writer == QStringLiteral("settings' lock")    ? platform::RegistryFile() + QStringLiteral(".lock")
                   : writer == QStringLiteral("password's lock") ? PasswordFilePath() + QStringLiteral(".lock")
                                                                 : sheetFolder + QStringLiteral("/.lock");
        oldBytes = "à garder";
    }
    // The saver's own file elsewhere, where the link leads (or would).
    const QString target = mine + QLatin1Char('/') + QFileInfo(linkPath).fileName();
    if (!nowhere)
        writeBytes(target, oldBytes);
    QFile::remove(linkPath);
    // The files the saver works with are his, as they would be.
    for (const QString& file : {exercises, solutions, platform::RegistryFile(), PasswordFilePath(), target}) {
        if (QFileInfo::exists(file))
            QCOMPARE(::chown(QFile::encodeName(file).constData(), user, group), 0);
    }
    QCOMPARE(::chown(QFile::encodeName(mine).constData(), user, group), 0);
    QCOMPARE(::chmod(QFile::encodeName(mine).constData(), 0755), 0);
    // The folder another user swaps for a link: the sheets', or the documents'.
    const QString swapped = writer.contains(QStringLiteral("sheet")) ? sheetFolder : work;
    const QString refusedLink = owner == LinkOwner::AnotherFolder ? swapped : linkPath;
    const QString linkFolder = QFileInfo(refusedLink).absolutePath();
    // A document, a sheet or the settings are open in their window when the
    // link takes the file's place; the other writers find it there.
    const bool opened = writer == QStringLiteral("document") || writer == QStringLiteral("sheet")
                     || writer == QStringLiteral("options");
    LinkState linkWas;
    const auto putTheLink = [&] {
        if (owner == LinkOwner::AnotherFolder) {
            // The folder itself is the link, to the saver's own folder.
            QVERIFY(QDir(swapped).removeRecursively());
            QVERIFY(QFile::link(mine, swapped));
            QCOMPARE(::lchown(QFile::encodeName(swapped).constData(), kColleague, kColleague), 0);
        } else {
            QFile::remove(linkPath);
            QVERIFY(QFile::link(target, linkPath));
            QCOMPARE(::lchown(QFile::encodeName(linkPath).constData(), linkOwner, linkOwner), 0);
        }
        linkWas = linkStateOf(refusedLink);
        QVERIFY(linkWas.link);
    };
    if (opened) {
        writeBytes(linkPath, oldBytes);
        QCOMPARE(::chown(QFile::encodeName(linkPath).constData(), user, group), 0);
    } else {
        putTheLink();
    }

    const QByteArray homeName = QFile::encodeName(home);
    struct stat homeWas {};
    QCOMPARE(::stat(homeName.constData(), &homeWas), 0);
    if (root) {
        for (const QString& folder : {home, work, sheetFolder}) {
            if (!QFileInfo(folder).isSymLink())
                QCOMPARE(::chmod(QFile::encodeName(folder).constData(), mode_t(folderMode)), 0);
        }
        if (owner == LinkOwner::FolderOwner)
            QCOMPARE(::chown(QFile::encodeName(linkFolder).constData(), kColleague, kColleague), 0);
    }
    const QStringList entries = filesIn(home);
    const QString link = QDir::toNativeSeparators(refusedLink);
    const QString cause = link + QStringLiteral(" est un lien symbolique d'un autre utilisateur");
    // A print names its file once: the link at its very name is "c'".
    const QString printCause = refusedLink == pdf ? QStringLiteral("c'est un lien symbolique d'un autre utilisateur")
                                                  : cause;

    runAs(user, group, {}, "saveWhereALinkIs",
          {{"writer", writer}, {"owner", int(owner)}, {"refused", refused}, {"linkPath", linkPath}, {"cause", cause},
           {"printCause", printCause}, {"page", page}, {"pdf", pdf}, {"nowhere", nowhere},
           {"shown", calvorin::test::userCacheFolder(user, group) + QStringLiteral("/calvorin/out.htm")}},
          putTheLink);

    if (root) {
        ::chown(QFile::encodeName(linkFolder).constData(), 0, 0);
        ::chmod(homeName.constData(), homeWas.st_mode & 07777);
    }
    // The link as it was, whoever saved.
    QCOMPARE(linkStateOf(refusedLink), linkWas);
    const bool lock = writer.endsWith(QStringLiteral("lock"));
    if (refused || lock) {
        // Nothing written where the link leads, nothing left anywhere (a
        // file swapped for a link leading nowhere is no file any more).
        QCOMPARE(fileBytes(target), nowhere ? QByteArray("<absent>") : oldBytes);
        QStringList expected = entries;
        if (opened && nowhere)
            expected.removeOne(QDir(home).relativeFilePath(linkPath));
        QCOMPARE(filesIn(home), expected);
    } else {
        // Written where the link leads; nothing else changed or left.
        QVERIFY(QFileInfo::exists(target));
        QVERIFY2(fileBytes(target) != oldBytes, qPrintable(target));
        QStringList expected = entries;
        if (nowhere) {
            // The file made, and the link that now leads to one.
            expected << QDir(home).relativeFilePath(target) << QDir(home).relativeFilePath(linkPath);
            expected.sort();
        }
        QStringList now = filesIn(home);
        now.sort();
        QCOMPARE(now, expected);
    }
}

} // namespace
