// A pipe or a socket where a writer saves, shared by the tests of each family
// of writers: tst_pipe_writers (the user's documents, the tables' page, a
// printed file, the help page, the sheets and their lock) and
// tst_pipe_settings_writers (the settings, the options, the passwords and
// their locks). Each test names its writers; the rows, the act of the user's
// copy and the checks are these, read once in a batch.
#pragma once

#include "writers_files.h"

#include <QStringList>

#include <cerrno>
#include <cstring>

namespace {

// How a row of replacesNoPipe puts a pipe (or a socket) where the writer saves.
enum class PipePlace {
    AtTheName,  // a pipe at the file's own name
    OwnLinkTo,  // the saver's own link there, to a pipe of his elsewhere
};

} // namespace

Q_DECLARE_METATYPE(PipePlace)

namespace {

// The rows of replacesNoPipe for these writers.
void addReplacesNoPipeRows(const QStringList& writers)
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<NoFile>("kind");
    QTest::addColumn<PipePlace>("place");
    QTest::addColumn<bool>("asAdministrator");
    for (const NoFile kind : {NoFile::Pipe, NoFile::Socket}) {
        const char* what = nameOf(kind);
        for (const bool asAdministrator : {false, true}) {
            const char* saver = asAdministrator ? "the administrator" : "a user";
            for (const QString& writer : writers) {
                const QByteArray w = writer.toUtf8();
                QTest::addRow("%s, a %s of the saver's at its name, saved by %s", w.constData(), what, saver)
                    << writer << kind << PipePlace::AtTheName << asAdministrator;
                QTest::addRow("%s, the saver's own link to a %s of his, saved by %s", w.constData(), what, saver)
                    << writer << kind << PipePlace::OwnLinkTo << asAdministrator;
            }
        }
    }
}

// A user saving where a pipe is, as replacesNoPipe sets it up; the pipe
// takes the file's place at the pause when the file is open in its window.
void saveWhereAPipeIs(const calvorin::test::Copy& copy)
{
    const QString writer = copy.text("writer");
    const QString name = copy.text("name");
    const QString cause = copy.text("cause");
    const QString page = copy.text("page");
    const QString pdf = copy.text("pdf");
    // The writers whose message names the file say it of that file when the
    // pipe is at its very name.
    const QString causeOfTheFile =
        copy.flag("atTheName") ? QStringLiteral("ce n'est pas un fichier ordinaire") : cause;
    const auto pipePut = [&copy] { copy.pause(); };
    platform::ResetRegistry(); // the store as this user reads it
    ScriptedDialogs boxes;
    if (writer == QStringLiteral("document saved as")) {
        EditorWindow& w = EditorWindow::instance();
        action(w, QStringLiteral("mnuItemNouveau"))->trigger();
        w.TxtFichier->setFocus();
        QTest::keyClicks(w.TxtFichier, QStringLiteral("un nouveau devoir"));
        boxes.expectSaveFile(name);
        // The pipe is a file there for the dialog, which asks first.
        boxes.expect(MsgBox::Exclamation,
                     QFileInfo(name).fileName() + QStringLiteral(" existe déjà.\rVoulez-vous le remplacer ?"),
                     MsgBox::Yes);
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible d'enregistrer le fichier ")
                                              + QDir::toNativeSeparators(name)
                                              + QStringLiteral(".\rErreur n°. 75\rDescription: ") + causeOfTheFile
                                              + QStringLiteral("\rEnregistrez le document sous un autre nom."));
        action(w, QStringLiteral("mnuItemEnregistrerSous"))->trigger();
        QVERIFY(boxes.allShown());
        QVERIFY(w.TxtFichier->DataChanged()); // still to be saved
    } else if (writer == QStringLiteral("sheet") || writer == QStringLiteral("sheets' lock")) {
        TestPreparationWindow& w = TestPreparationWindow::instance();
        QTest::mouseClick(w.cmdOpenFiche, Qt::LeftButton);
        QCOMPARE(w.SheetExercises, QStringList{QStringLiteral("2+2")});
        pipePut();
        w.txtExercise->setFocus();
        QTest::keyClicks(w.txtExercise, QStringLiteral("3+3"));
        w.txtResponse->setFocus();
        QTest::keyClicks(w.txtResponse, QStringLiteral("6"));
        QTest::mouseClick(w.cmdAddEx, Qt::LeftButton);
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("Impossible d'enregistrer la fiche.\rVérifiez qu'elle n'est pas éditée dans "
                                    "l'Éditeur.\rErreur n°. 75\rDescription: ")
                         + cause);
        QTest::mouseClick(w.cmdSaveExFile, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QVERIFY(!w.SheetSaved);
    } else if (writer.startsWith(QStringLiteral("new sheet"))) {
        TestPreparationWindow& w = TestPreparationWindow::instance();
        w.txtExFileDate->setFocus();
        QTest::keyClicks(w.txtExFileDate, QStringLiteral("05 03 2013"));
        // Refused before anything is asked: no sheet stands there to replace.
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("Impossible de créer une nouvelle fiche.\rErreur n°. 75\rDescription: ") + cause);
        QTest::mouseClick(w.cmdNewExFile, Qt::LeftButton);
        QVERIFY(boxes.allShown());
    } else if (writer == QStringLiteral("setting") || writer == QStringLiteral("settings' lock")) {
        boxes.expect(MsgBox::Exclamation, QStringLiteral("La clé de registre de la configuration n'a pas pu être "
                                                         "écrite : ")
                                              + cause + QStringLiteral("\rVérifiez avec votre administrateur."));
        QVERIFY(!SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), REG_SZ, QStringLiteral("OFF")));
        QVERIFY(boxes.allShown());
    } else if (writer == QStringLiteral("options")) {
        MainWindow::instance().Show();
        OptionsWindow& w = OptionsWindow::instance();
        w.Show();
        pipePut();
        QTest::mouseClick(w.chk[2], Qt::LeftButton); // "les Tables."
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
        boxes.expect(MsgBox::Information,
                     QStringLiteral("Impossible de créer un mot de passe.\rUne erreur a été rencontrée: ") + cause,
                     MsgBox::OK, QStringLiteral("Mot de passe"));
        dialog.cmdOK_Click();
        QVERIFY(boxes.allShown());
    } else if (writer == QStringLiteral("tables page")) {
        TablesWindow& w = TablesWindow::instance();
        control<PictureButton>(w, QStringLiteral("cmdMultip"))->click();
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible d'écrire la page ")
                                              + QDir::toNativeSeparators(page)
                                              + QStringLiteral(".\rErreur n°. 75\rDescription: ") + causeOfTheFile);
        QTest::mouseClick(w.cmdReportToHTML, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        // A page refused is not shown.
        QCOMPARE(calvorin::test::shell().opened, QStringList());
    } else if (writer == QStringLiteral("help page")) {
        // The contents page is not written over the pipe, nor handed to the
        // browser: the user is handed the program's own pages in his own
        // folder for them.
        MainWindow::instance().mnuHelpOnNavigator->trigger();
        QVERIFY(boxes.allShown());
        const QString shown = copy.text("shown");
        QCOMPARE(calvorin::test::shell().opened, QStringList{shown});
        QFile builtIn(QStringLiteral(":/help/contents.htm"));
        QVERIFY(builtIn.open(QIODevice::ReadOnly));
        QCOMPARE(calvorin::test::fileBytes(shown), builtIn.readAll());
    } else {
        QCOMPARE(printedToPdf(pdf),
                 QStringLiteral("Impossible d'imprimer dans le fichier %1 : ").arg(pdf) + copy.text("printCause"));
    }
}
CALVORIN_COPY_ACT(saveWhereAPipeIs);

// A pipe or a socket (or the saver's own link to one) where a writer saves:
// whoever may write it, the administrator too, the save is refused in the
// writer's words, which name it as no ordinary file; it stays as it was, in
// its place, and nothing is left in the folders. A save would otherwise
// rename its file over it (or, for a lock file, lock it, write it and
// remove it). A socket, unlike a pipe, cannot even be opened: a writer that
// reads the file first (the settings, "passe") must not take that for a
// refusal of the system's ("Accès refusé", "Permission refusée").
void checkReplacesNoPipe()
{
    QFETCH(QString, writer);
    QFETCH(NoFile, kind);
    QFETCH(PipePlace, place);
    QFETCH(bool, asAdministrator);
    const bool root = ::geteuid() == 0;
    if (!root && asAdministrator)
        QSKIP("the administrator's save needs the tests run as root");
    const uid_t user = !root ? ::geteuid() : asAdministrator ? 0 : kNobody;
    const gid_t group = !root ? ::getegid() : asAdministrator ? 0 : kNoGroup;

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

    // The name the writer saves to.
    QString name;
    if (writer == QStringLiteral("document saved as"))
        name = work + QStringLiteral("/devoir.txt");
    else if (writer == QStringLiteral("sheet") || writer == QStringLiteral("new sheet"))
        name = exercises;
    else if (writer == QStringLiteral("new sheet's solutions"))
        name = solutions;
    else if (writer == QStringLiteral("setting") || writer == QStringLiteral("options"))
        name = platform::RegistryFile();
    else if (writer == QStringLiteral("password"))
        name = PasswordFilePath();
    else if (writer == QStringLiteral("tables page"))
        name = page;
    else if (writer == QStringLiteral("printed file"))
        name = pdf;
    else if (writer == QStringLiteral("settings' lock"))
        name = platform::RegistryFile() + QStringLiteral(".lock");
    else if (writer == QStringLiteral("password's lock"))
        name = PasswordFilePath() + QStringLiteral(".lock");
    else if (writer == QStringLiteral("help page"))
        name = platform::ProgramFolder() + QStringLiteral("/Docs/contents.htm");
    else
        name = sheetFolder + QStringLiteral("/.lock");
    QVERIFY(QDir().mkpath(QFileInfo(name).absolutePath()));
    // The pipe, and the link to it when the row has one.
    const QString pipe = place == PipePlace::AtTheName ? name
                                                       : mine + QLatin1Char('/') + QFileInfo(name).fileName();
    const QByteArray pipeName = QFile::encodeName(pipe);
    // The files the saver works with are his, as they would be.
    for (const QString& file : {exercises, solutions, platform::RegistryFile(), PasswordFilePath()})
        QCOMPARE(::chown(QFile::encodeName(file).constData(), user, group), 0);
    QCOMPARE(::chown(QFile::encodeName(mine).constData(), user, group), 0);
    const bool readOnlyExercises = writer == QStringLiteral("new sheet's solutions");
    if (readOnlyExercises)
        QCOMPARE(::chmod(QFile::encodeName(exercises).constData(), 0444), 0);
    // A sheet or the settings are open in their window when the pipe takes
    // the file's place; the other writers find it there.
    const bool opened = writer == QStringLiteral("sheet") || writer == QStringLiteral("options");
    PipeState pipeWas;
    LinkState linkWas;
    const auto putThePipe = [&] {
        if (pipeWas.pipe) // put before the window opened
            return;
        QFile::remove(name);
        QVERIFY2(calvorin::test::makeNoFile(kind, pipe, 0666), std::strerror(errno));
        QCOMPARE(::chown(pipeName.constData(), user, group), 0);
        if (place == PipePlace::OwnLinkTo) {
            QVERIFY(QFile::link(pipe, name));
            QCOMPARE(::lchown(QFile::encodeName(name).constData(), user, group), 0);
        }
        pipeWas = pipeStateOf(pipe);
        linkWas = linkStateOf(name);
        QVERIFY(pipeWas.pipe);
    };
    if (!opened)
        putThePipe();

    const QByteArray homeName = QFile::encodeName(home);
    struct stat homeWas {};
    QCOMPARE(::stat(homeName.constData(), &homeWas), 0);
    if (root) {
        for (const QString& folder : {home, work, sheetFolder})
            QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    }
    QStringList entries = everythingIn(home);
    if (opened) {
        // The pipe takes the file's name; the link, when there is one, the
        // pipe's elsewhere.
        if (place == PipePlace::OwnLinkTo)
            entries << QDir(home).relativeFilePath(pipe);
        entries.sort();
    }
    const QString cause = QDir::toNativeSeparators(pipe) + QStringLiteral(" n'est pas un fichier ordinaire");
    // A print names its file once: the pipe at its very name is "ce".
    const QString printCause = pipe == name ? QStringLiteral("ce n'est pas un fichier ordinaire") : cause;

    runAs(user, group, {}, "saveWhereAPipeIs",
          {{"writer", writer}, {"name", name}, {"cause", cause}, {"printCause", printCause}, {"page", page},
           {"pdf", pdf}, {"atTheName", place == PipePlace::AtTheName},
           {"shown", calvorin::test::userCacheFolder(user, group) + QStringLiteral("/calvorin/Docs/contents.htm")}},
          putThePipe);

    if (root)
        ::chmod(homeName.constData(), homeWas.st_mode & 07777);
    // The pipe as it was, in its place, and the link to it; nothing left
    // anywhere.
    QCOMPARE(pipeStateOf(pipe), pipeWas);
    QCOMPARE(linkStateOf(name), linkWas);
    QStringList now = everythingIn(home);
    now.sort();
    QCOMPARE(now, entries);
    if (readOnlyExercises)
        QCOMPARE(rightsOf(exercises), (Rights{user, group, 0444}));
}

} // namespace
