// Another user puts a pipe, a socket or a link where a writer saves while it
// saves: in the settings' place at one fixed step of their save, or at the
// name a writer judged, or looked at and found free, just before the file
// takes it. Every writer refuses it, named in its own words, and what was put
// stays. A pipe or a socket standing there before the save is
// tst_pipe_writers's and tst_pipe_settings_writers's.
#include "support/harness.h"
#include "writers_files.h"

#include <QFontDatabase>

#include <cerrno>
#include <cstring>
#include <optional>

class tst_PipeRaceWriters : public QObject {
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

    void settingsSaveNamesWhatRacedIntoItsPlace_data();
    void settingsSaveNamesWhatRacedIntoItsPlace();
    void saveNamesWhatCameOnceItsNameWasJudged_data();
    void saveNamesWhatCameOnceItsNameWasJudged();
    void saveNamesALinkPutOnceItsNameWasLookedAt_data();
    void saveNamesALinkPutOnceItsNameWasLookedAt();
};

void tst_PipeRaceWriters::settingsSaveNamesWhatRacedIntoItsPlace_data()
{
    QTest::addColumn<QString>("writer"); // "setting", or "options" (the options window's OK)
    QTest::addColumn<NoFile>("kind");
    QTest::addColumn<platform::WalkStep>("step");
    struct Race {
        const char* writer;
        platform::WalkStep step;
        const char* when;
    };
    // A setting stored first reads the store, then locks it; the options,
    // read as their window opened, lock it at their OK.
    const Race races[] = {
        {"setting", platform::WalkStep::FileToRead, "as the store is opened to be read"},
        {"setting", platform::WalkStep::Judge, "as the store read is judged before its lock"},
        {"setting", platform::WalkStep::LockFile, "as the store is locked"},
        {"setting", platform::WalkStep::Rename, "as the written store takes the name"},
        {"options", platform::WalkStep::Judge, "as the store read is judged before its lock"},
        {"options", platform::WalkStep::LockFile, "as the store is locked"},
        {"options", platform::WalkStep::Rename, "as the written store takes the name"},
    };
    for (const NoFile kind : {NoFile::Pipe, NoFile::Socket}) {
        for (const Race& race : races)
            QTest::addRow("%s, another user's %s put at the store's name %s", race.writer, nameOf(kind), race.when)
                << race.writer << kind << race.step;
    }
}

namespace {

// A user storing his settings in a settings folder every user may write,
// while another user puts his pipe (or socket) in the store's place at one
// fixed step of the save, as settingsSaveNamesWhatRacedIntoItsPlace sets it up.
void storeWhileAPipeIsPut(const calvorin::test::Copy& copy)
{
    const QString writer = copy.text("writer");
    const QString cause = copy.text("cause");
    const auto step = platform::WalkStep(copy.number("step"));
    platform::ResetRegistry(); // the store as this user reads it
    ScriptedDialogs boxes;
    if (writer == QStringLiteral("setting")) {
        boxes.expect(MsgBox::Exclamation, QStringLiteral("La clé de registre de la configuration n'a pas pu être "
                                                         "écrite : ")
                                              + cause + QStringLiteral("\rVérifiez avec votre administrateur."));
        const calvorin::test::ActAtStep race(step, 1, [&copy] { copy.pause(); });
        QVERIFY(!SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), REG_SZ, QStringLiteral("OFF")));
        QVERIFY(boxes.allShown());
        QCOMPARE(race.met(), 1);
        return;
    }
    MainWindow::instance().Show();
    OptionsWindow& w = OptionsWindow::instance();
    w.Show();
    QTest::mouseClick(w.chk[2], Qt::LeftButton); // "les Tables."
    boxes.expect(MsgBox::Exclamation,
                 QStringLiteral("La configuration de Calvorin n'a pas pu être enregistrée : ") + cause
                     + QStringLiteral("\rLes options choisies s'appliquent jusqu'à la fermeture de Calvorin, mais "
                                      "elles ne seront pas conservées."));
    const calvorin::test::ActAtStep race(step, 1, [&copy] { copy.pause(); });
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    QVERIFY(boxes.allShown());
    QCOMPARE(race.met(), 1);
    QVERIFY(!OptionsWindow::isLoaded());
}
CALVORIN_COPY_ACT(storeWhileAPipeIsPut);

} // namespace

// In a settings folder every user may write (shared by a class), another
// user puts his pipe or his socket, which the saver may not even open, in
// the place of the settings' file at one fixed step of a save: as the store
// is read, as the store read a moment before is judged, as it is locked, or
// as the written store takes the name. The save
// judges what stands there at each of these steps as every writer does: it
// is refused, and the box names it as no ordinary file; never "Accès
// refusé", "lecture seule" or a file that could not be written. What was
// put there stays, and nothing is left beside it.
void tst_PipeRaceWriters::settingsSaveNamesWhatRacedIntoItsPlace()
{
    QFETCH(QString, writer);
    QFETCH(NoFile, kind);
    QFETCH(platform::WalkStep, step);
    if (::geteuid() != 0)
        QSKIP("another user's pipe or socket needs the right to act as two users (run the tests as root)");
    const QString home = calvorin::test::home();
    const QString store = platform::RegistryFile();
    LoadSettings(); // the store's keys made
    QVERIFY(SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), REG_SZ, QStringLiteral("ON")));
    QCOMPARE(::chown(QFile::encodeName(store).constData(), kNobody, kNoGroup), 0);
    const QByteArray homeName = QFile::encodeName(home);
    struct stat homeWas {};
    QCOMPARE(::stat(homeName.constData(), &homeWas), 0);
    QCOMPARE(::chmod(homeName.constData(), 0777), 0);
    PipeState put;
    const auto putThePipe = [&] {
        QVERIFY(QFile::remove(store));
        QVERIFY2(calvorin::test::makeNoFile(kind, store, 0600), std::strerror(errno));
        QCOMPARE(::chown(QFile::encodeName(store).constData(), kColleague, kTeachers), 0);
        put = pipeStateOf(store);
        QVERIFY(put.pipe);
    };
    QStringList entries = everythingIn(home);
    entries.sort();
    const QString cause = QDir::toNativeSeparators(store) + QStringLiteral(" n'est pas un fichier ordinaire");

    runAs(kNobody, kNoGroup, {}, "storeWhileAPipeIsPut",
          {{"writer", writer}, {"cause", cause}, {"step", int(step)}}, putThePipe);

    ::chmod(homeName.constData(), homeWas.st_mode & 07777);
    QVERIFY(put.pipe);
    QCOMPARE(pipeStateOf(store), put);
    QStringList now = everythingIn(home);
    now.sort();
    QCOMPARE(now, entries);
}

void tst_PipeRaceWriters::saveNamesWhatCameOnceItsNameWasJudged_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<NoFile>("kind");
    // Which time the writer comes to the step (platform::WalkStep::NameJudged).
    QTest::addColumn<int>("occurrence");
    struct Race {
        const char* writer;
        int occurrence;
        const char* file;
    };
    // A new sheet's two files are written under names of their own first,
    // then take the sheet's names, the exercises' first.
    const Race races[] = {
        {"document saved as", 1, "the document's name"},
        {"printed file", 1, "the printed file's name"},
        {"new sheet's exercises", 3, "the exercises' name"},
        {"new sheet's solutions", 4, "the solutions' name"},
    };
    for (const NoFile kind : {NoFile::Pipe, NoFile::Socket}) {
        for (const Race& race : races)
            QTest::addRow("%s, another user's %s put at %s once it was judged", race.writer, nameOf(kind),
                          race.file)
                << race.writer << kind << race.occurrence;
    }
}

namespace {

// A user saving a document, printing into a PDF file or making a new sheet
// in a folder every user may write that keeps each file to its owner, while
// another user puts his pipe (or socket) at the name, as
// saveNamesWhatCameOnceItsNameWasJudged sets it up.
void saveAsAPipeComesOnceJudged(const calvorin::test::Copy& copy)
{
    const QString writer = copy.text("writer");
    const QString name = copy.text("name");
    const QString cause = QDir::toNativeSeparators(name) + QStringLiteral(" n'est pas un fichier ordinaire");
    const int occurrence = int(copy.number("occurrence"));
    platform::ResetRegistry(); // the store as this user reads it
    // The work folder is this user's, as the start found and kept it: its
    // first use (the save dialog's look at the name), which keeps whose it
    // is in the settings store, is no step of the save.
    SharedState::WorkDirectoryOwner = QString::number(::geteuid());
    ScriptedDialogs boxes;
    const calvorin::test::ActAtStep race(platform::WalkStep::NameJudged, occurrence, [&copy] { copy.pause(); });
    if (writer == QStringLiteral("document saved as")) {
        EditorWindow& w = EditorWindow::instance();
        action(w, QStringLiteral("mnuItemNouveau"))->trigger();
        w.TxtFichier->setFocus();
        QTest::keyClicks(w.TxtFichier, QStringLiteral("un nouveau devoir"));
        boxes.expectSaveFile(name);
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible d'enregistrer le fichier ")
                                              + QDir::toNativeSeparators(name)
                                              + QStringLiteral(".\rErreur n°. 75\rDescription: ce n'est pas un "
                                                               "fichier ordinaire\rEnregistrez le document sous un "
                                                               "autre nom."));
        action(w, QStringLiteral("mnuItemEnregistrerSous"))->trigger();
        QVERIFY(boxes.allShown());
        QVERIFY(w.TxtFichier->DataChanged()); // still to be saved
        QVERIFY(!SharedState::FichierEnregistre);
    } else if (writer == QStringLiteral("printed file")) {
        // Named once, by the print's own message.
        QCOMPARE(printedToPdf(name), QStringLiteral("Impossible d'imprimer dans le fichier %1 : ce n'est pas un "
                                                    "fichier ordinaire")
                                         .arg(name));
    } else {
        TestPreparationWindow& w = TestPreparationWindow::instance();
        w.txtExFileDate->setFocus();
        QTest::keyClicks(w.txtExFileDate, QStringLiteral("05 03 2013"));
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("Impossible de créer une nouvelle fiche.\rErreur n°. 75\rDescription: ") + cause);
        QTest::mouseClick(w.cmdNewExFile, Qt::LeftButton);
        QVERIFY(boxes.allShown());
    }
    QCOMPARE(race.met(), occurrence);
}
CALVORIN_COPY_ACT(saveAsAPipeComesOnceJudged);

} // namespace

// In a folder every user may write that keeps each file to its owner (the
// sticky bit: a class's shared work folder), another user puts his pipe or
// his socket at the name a user's document, printed file or new sheet's
// file is to take, once the writer judged what stood there, just before
// the file takes the name. The system refuses this user the name (the pipe
// is not his): the box names it as no ordinary file with its file, as it
// would have been named at the look, never a bare "Permission refusée" or
// "Erreur d'entrée/sortie de périphérique". The pipe stays as it was, the
// save leaves nothing of its own (a new sheet whose exercises' file was in
// place keeps it, its mark and the solutions' new file, for the next
// opening to finish), and the document stays to be saved.
void tst_PipeRaceWriters::saveNamesWhatCameOnceItsNameWasJudged()
{
    QFETCH(QString, writer);
    QFETCH(NoFile, kind);
    QFETCH(int, occurrence);
    if (::geteuid() != 0)
        QSKIP("another user's pipe or socket needs the right to act as two users (run the tests as root)");
    WritersFiles files;
    makeWritersFiles(files);
    if (QTest::currentTestFailed())
        return;
    const QString& home = files.home;
    // The new sheet's names are free.
    for (const QString& file : {files.exercises, files.solutions})
        QVERIFY(QFile::remove(file));
    QString name;
    if (writer == QStringLiteral("document saved as"))
        name = files.work + QStringLiteral("/devoir.txt");
    else if (writer == QStringLiteral("printed file"))
        name = files.pdf;
    else if (writer == QStringLiteral("new sheet's exercises"))
        name = files.exercises;
    else
        name = files.solutions;
    // The files the saver works with are his.
    for (const QString& file : {platform::RegistryFile(), PasswordFilePath()})
        QCOMPARE(::chown(QFile::encodeName(file).constData(), kNobody, kNoGroup), 0);
    const QByteArray homeName = QFile::encodeName(home);
    struct stat homeWas {};
    QCOMPARE(::stat(homeName.constData(), &homeWas), 0);
    QCOMPARE(::chmod(homeName.constData(), 0777), 0);
    for (const QString& folder : {files.work, files.sheetFolder})
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 01777), 0);
    QStringList entries = everythingIn(home);
    entries << QDir(home).relativeFilePath(name);
    if (writer == QStringLiteral("new sheet's solutions")) {
        const QString sheets = QDir(home).relativeFilePath(files.sheetFolder) + QLatin1Char('/');
        entries << sheets + QStringLiteral("FICHE05 03 2013.TXT")
                << sheets + QStringLiteral("FICHE05 03 2013.TXT.commit")
                << sheets + QStringLiteral("SOL05 03 2013.TXT.new");
    }
    entries.sort();
    PipeState put;
    const auto putThePipe = [&] {
        QVERIFY2(calvorin::test::makeNoFile(kind, name, 0666), std::strerror(errno));
        QCOMPARE(::lchown(QFile::encodeName(name).constData(), kColleague, kTeachers), 0);
        put = pipeStateOf(name);
        QVERIFY(put.pipe);
    };

    runAs(kNobody, kNoGroup, {}, "saveAsAPipeComesOnceJudged",
          {{"writer", writer}, {"name", name}, {"occurrence", occurrence}}, putThePipe);

    ::chmod(homeName.constData(), homeWas.st_mode & 07777);
    QVERIFY2(put.pipe, "the pipe was put at the name");
    QCOMPARE(pipeStateOf(name), put);
    QStringList now = everythingIn(home);
    now.sort();
    QCOMPARE(now, entries);
}

void tst_PipeRaceWriters::saveNamesALinkPutOnceItsNameWasLookedAt_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<platform::WalkStep>("step");
    // Which time the writer comes to the step.
    QTest::addColumn<int>("occurrence");
    // The saver's own file stands at the name, and the other user swaps it
    // for his link in a folder every user may write; else the name is free,
    // in a folder that keeps each file to its owner.
    QTest::addColumn<bool>("swapped");
    using platform::WalkStep;
    struct Race {
        const char* writer;
        WalkStep step;
        int occurrence;
        bool swapped;
    };
    // A new sheet judges both its names, then writes its two files under
    // names of their own, makes its mark, and renames the exercises' file,
    // then the solutions', to the sheet's names. "passe" missing is made
    // empty first, and read.
    const Race races[] = {
        {"document saved as", WalkStep::Judge, 1, false},
        {"document saved as", WalkStep::NameJudged, 1, false},
        {"printed file", WalkStep::Judge, 1, false},
        {"printed file", WalkStep::NameJudged, 1, false},
        {"tables page", WalkStep::Judge, 1, false},
        {"tables page", WalkStep::NameJudged, 1, false},
        {"new sheet's exercises", WalkStep::Judge, 1, false},
        {"new sheet's exercises", WalkStep::NameJudged, 3, false},
        {"new sheet's solutions", WalkStep::Judge, 2, false},
        {"new sheet's solutions", WalkStep::NameJudged, 4, false},
        {"new sheet's mark", WalkStep::FileToMake, 3, false},
        {"sheets' lock", WalkStep::LockFile, 1, false},
        {"settings' lock", WalkStep::LockFile, 1, false},
        {"options' lock", WalkStep::LockFile, 1, false},
        {"password", WalkStep::Judge, 1, false},
        {"password's lock", WalkStep::LockFile, 1, false},
        {"document", WalkStep::Judge, 1, true},
        {"sheet", WalkStep::Judge, 1, true},
        {"setting", WalkStep::Judge, 1, true},
        {"options", WalkStep::Judge, 1, true},
        {"password", WalkStep::Judge, 1, true},
    };
    const auto when = [](WalkStep step) {
        switch (step) {
        case WalkStep::Judge:
            return "as the name is judged";
        case WalkStep::NameJudged:
            return "as the written file takes the name";
        case WalkStep::LockFile:
            return "as the lock file is made";
        default:
            return "as the file is made";
        }
    };
    for (const Race& race : races) {
        if (race.swapped)
            QTest::addRow("%s, the saver's file swapped for another user's link %s, in a folder every user may write",
                          race.writer, when(race.step))
                << QString::fromLatin1(race.writer) << race.step << race.occurrence << race.swapped;
        else
            QTest::addRow("%s, another user's link put at the free name %s, in a folder keeping files to their "
                          "owners",
                          race.writer, when(race.step))
                << QString::fromLatin1(race.writer) << race.step << race.occurrence << race.swapped;
    }
}

namespace {

// A user saving, printing into a PDF file, making a new sheet, storing his
// settings or a password, while another user puts his link at the name at
// one fixed step, as saveNamesALinkPutOnceItsNameWasLookedAt sets it up.
void saveAsALinkComesOnceLooked(const calvorin::test::Copy& copy)
{
    const QString writer = copy.text("writer");
    const QString name = copy.text("name");
    const auto step = platform::WalkStep(copy.number("step"));
    const int occurrence = int(copy.number("occurrence"));
    // The link named by its path, or as "c'" by the messages that name the file.
    const QString cause = QDir::toNativeSeparators(name) + QStringLiteral(" est un lien symbolique d'un autre utilisateur");
    const QString causeOfTheFile = QStringLiteral("c'est un lien symbolique d'un autre utilisateur");
    platform::ResetRegistry(); // the store as this user reads it
    // The work folder is this user's, as the start found and kept it: its
    // first use, which keeps whose it is in the settings store, is no step
    // of the save.
    SharedState::WorkDirectoryOwner = QString::number(::geteuid());
    ScriptedDialogs boxes;
    // From the save on: what the window did on its opening is not counted.
    std::optional<calvorin::test::ActAtStep> race;
    const auto fromHere = [&] { race.emplace(step, occurrence, [&copy] { copy.pause(); }); };
    if (writer == QStringLiteral("document")) {
        EditorWindow& w = EditorWindow::instance();
        {
            ScriptedDialogs opening;
            opening.expectOpenFile(name);
            action(w, QStringLiteral("mnuItemOuvrir"))->trigger();
            QVERIFY(opening.allShown());
        }
        QCOMPARE(w.TxtFichier->Text(), QStringLiteral("ancien devoir"));
        w.TxtFichier->setFocus();
        QTest::keyClicks(w.TxtFichier, QStringLiteral("neuf "));
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("Une erreur d'enregistrement a été rencontrée dans le fichier ")
                         + QDir::toNativeSeparators(name) + QStringLiteral(": ") + causeOfTheFile
                         + QStringLiteral("\rEnregistrez le document sous un autre nom."),
                     MsgBox::OK, QStringLiteral("Éditeur"));
        fromHere();
        action(w, QStringLiteral("mnuItemEnregistrer"))->trigger();
        QVERIFY(boxes.allShown());
        QVERIFY(w.TxtFichier->DataChanged()); // still to be saved
    } else if (writer == QStringLiteral("document saved as")) {
        EditorWindow& w = EditorWindow::instance();
        action(w, QStringLiteral("mnuItemNouveau"))->trigger();
        w.TxtFichier->setFocus();
        QTest::keyClicks(w.TxtFichier, QStringLiteral("un nouveau devoir"));
        boxes.expectSaveFile(name);
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible d'enregistrer le fichier ")
                                              + QDir::toNativeSeparators(name)
                                              + QStringLiteral(".\rErreur n°. 70\rDescription: ") + causeOfTheFile
                                              + QStringLiteral("\rEnregistrez le document sous un autre nom."));
        fromHere();
        action(w, QStringLiteral("mnuItemEnregistrerSous"))->trigger();
        QVERIFY(boxes.allShown());
        QVERIFY(w.TxtFichier->DataChanged());
        QVERIFY(!SharedState::FichierEnregistre);
    } else if (writer == QStringLiteral("printed file")) {
        // Named once, by the print's own message.
        fromHere();
        QCOMPARE(printedToPdf(name),
                 QStringLiteral("Impossible d'imprimer dans le fichier %1 : ").arg(name) + causeOfTheFile);
    } else if (writer == QStringLiteral("tables page")) {
        TablesWindow& w = TablesWindow::instance();
        control<PictureButton>(w, QStringLiteral("cmdMultip"))->click();
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible d'écrire la page ")
                                              + QDir::toNativeSeparators(name)
                                              + QStringLiteral(".\rErreur n°. 70\rDescription: ") + causeOfTheFile);
        fromHere();
        QTest::mouseClick(w.cmdReportToHTML, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        // A page refused is not shown: the browser would show his.
        QCOMPARE(calvorin::test::shell().opened, QStringList());
    } else if (writer == QStringLiteral("sheet") || writer == QStringLiteral("sheets' lock")) {
        TestPreparationWindow& w = TestPreparationWindow::instance();
        QTest::mouseClick(w.cmdOpenFiche, Qt::LeftButton);
        QCOMPARE(w.SheetExercises, QStringList{QStringLiteral("2+2")});
        w.txtExercise->setFocus();
        QTest::keyClicks(w.txtExercise, QStringLiteral("3+3"));
        w.txtResponse->setFocus();
        QTest::keyClicks(w.txtResponse, QStringLiteral("6"));
        QTest::mouseClick(w.cmdAddEx, Qt::LeftButton);
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("Impossible d'enregistrer la fiche.\rVérifiez qu'elle n'est pas éditée dans "
                                    "l'Éditeur.\rErreur n°. 70\rDescription: ")
                         + cause);
        fromHere();
        QTest::mouseClick(w.cmdSaveExFile, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QVERIFY(!w.SheetSaved);
    } else if (writer.startsWith(QStringLiteral("new sheet"))) {
        TestPreparationWindow& w = TestPreparationWindow::instance();
        w.txtExFileDate->setFocus();
        QTest::keyClicks(w.txtExFileDate, QStringLiteral("05 03 2013"));
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("Impossible de créer une nouvelle fiche.\rErreur n°. 70\rDescription: ") + cause);
        fromHere();
        QTest::mouseClick(w.cmdNewExFile, Qt::LeftButton);
        QVERIFY(boxes.allShown());
    } else if (writer == QStringLiteral("setting") || writer == QStringLiteral("settings' lock")) {
        boxes.expect(MsgBox::Exclamation, QStringLiteral("La clé de registre de la configuration n'a pas pu être "
                                                         "écrite : ")
                                              + cause + QStringLiteral("\rVérifiez avec votre administrateur."));
        fromHere();
        QVERIFY(!SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), REG_SZ, QStringLiteral("OFF")));
        QVERIFY(boxes.allShown());
    } else if (writer == QStringLiteral("options") || writer == QStringLiteral("options' lock")) {
        MainWindow::instance().Show();
        OptionsWindow& w = OptionsWindow::instance();
        w.Show();
        QTest::mouseClick(w.chk[2], Qt::LeftButton); // "les Tables."
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("La configuration de Calvorin n'a pas pu être enregistrée : ") + cause
                         + QStringLiteral("\rLes options choisies s'appliquent jusqu'à la fermeture de Calvorin, "
                                          "mais elles ne seront pas conservées."));
        fromHere();
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QVERIFY(!OptionsWindow::isLoaded());
    } else {
        PasswordCreationDialog& dialog = PasswordCreationDialog::instance();
        for (const char* box : {"MotDePasse(0)", "MotDePasse(1)"}) {
            QLineEdit* field = control<QLineEdit>(dialog, box);
            field->setFocus();
            QTest::keyClicks(field, QStringLiteral("prof2"));
        }
        boxes.expect(MsgBox::Information,
                     QStringLiteral("Impossible de créer un mot de passe.\rUne erreur a été rencontrée: ") + cause,
                     MsgBox::OK, QStringLiteral("Mot de passe"));
        fromHere();
        dialog.cmdOK_Click();
        QVERIFY(boxes.allShown());
    }
    QVERIFY(race);
    QCOMPARE(race->met(), occurrence);
}
CALVORIN_COPY_ACT(saveAsALinkComesOnceLooked);

} // namespace

// In a class's shared folder, another user puts his link at the name a
// user's writer is about to take, once the writer looked at the name and
// found it free (in a folder that keeps each file to its owner), or swaps
// the user's own file for it (in a folder every user may write): as the
// name is judged, as the lock file or the sheet's mark is made, or as the
// written file takes the name. The access check or the system then refuses
// the name (the link is not this user's to follow nor to replace): the box
// names the link as it would have named it at the look, never a bare
// "Permission refusée" or a file "pas accessible en écriture". The link
// stays as it was, the file it leads to keeps its bytes, and the save
// leaves nothing of its own (a new sheet whose exercises' file was in place
// keeps it, its mark and the solutions' new file, for the next opening to
// finish).
void tst_PipeRaceWriters::saveNamesALinkPutOnceItsNameWasLookedAt()
{
    QFETCH(QString, writer);
    QFETCH(platform::WalkStep, step);
    QFETCH(int, occurrence);
    QFETCH(bool, swapped);
    if (::geteuid() != 0)
        QSKIP("another user's link needs the right to act as another user (run the tests as root)");
    WritersFiles files;
    makeWritersFiles(files);
    if (QTest::currentTestFailed())
        return;
    const QString& home = files.home;
    const QString document = files.work + QStringLiteral("/devoir.txt");
    QString name;
    if (writer.startsWith(QStringLiteral("document")))
        name = document;
    else if (writer == QStringLiteral("printed file"))
        name = files.pdf;
    else if (writer == QStringLiteral("tables page"))
        name = files.page;
    else if (writer == QStringLiteral("sheet") || writer == QStringLiteral("new sheet's exercises"))
        name = files.exercises;
    else if (writer == QStringLiteral("new sheet's solutions"))
        name = files.solutions;
    else if (writer == QStringLiteral("new sheet's mark"))
        name = files.exercises + QStringLiteral(".commit");
    else if (writer == QStringLiteral("sheets' lock"))
        name = files.sheetFolder + QStringLiteral("/.lock");
    else if (writer == QStringLiteral("setting") || writer == QStringLiteral("options"))
        name = platform::RegistryFile();
    else if (writer == QStringLiteral("settings' lock") || writer == QStringLiteral("options' lock"))
        name = platform::RegistryFile() + QStringLiteral(".lock");
    else if (writer == QStringLiteral("password"))
        name = PasswordFilePath();
    else
        name = PasswordFilePath() + QStringLiteral(".lock");
    // A new sheet's names are free, and so is "passe" before any password.
    if (writer.startsWith(QStringLiteral("new sheet"))) {
        for (const QString& file : {files.exercises, files.solutions})
            QVERIFY(QFile::remove(file));
    }
    if (writer == QStringLiteral("password") && !swapped)
        QVERIFY(QFile::remove(PasswordFilePath()));
    if (writer == QStringLiteral("document"))
        writeBytes(document, "ancien devoir\r\n");
    // The files the saver works with are his, and so is his own folder,
    // where the link leads: to his own file swapped away, or to one of his.
    const QString target = files.mine + QLatin1Char('/') + QFileInfo(name).fileName();
    if (!swapped)
        writeBytes(target, "à garder");
    for (const QString& file : {files.exercises, files.solutions, platform::RegistryFile(), PasswordFilePath(),
                                document, target}) {
        if (QFileInfo::exists(file))
            QCOMPARE(::chown(QFile::encodeName(file).constData(), kNobody, kNoGroup), 0);
    }
    QCOMPARE(::chown(QFile::encodeName(files.mine).constData(), kNobody, kNoGroup), 0);
    QCOMPARE(::chmod(QFile::encodeName(files.mine).constData(), 0755), 0);
    const QByteArray homeName = QFile::encodeName(home);
    struct stat homeWas {};
    QCOMPARE(::stat(homeName.constData(), &homeWas), 0);
    for (const QString& folder : {home, files.work, files.sheetFolder})
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), swapped ? 0777 : 01777), 0);
    QStringList entries = everythingIn(home);
    entries << QDir(home).relativeFilePath(name) << QDir(home).relativeFilePath(target);
    if (writer == QStringLiteral("new sheet's solutions") && step == platform::WalkStep::NameJudged) {
        const QString sheets = QDir(home).relativeFilePath(files.sheetFolder) + QLatin1Char('/');
        entries << sheets + QStringLiteral("FICHE05 03 2013.TXT")
                << sheets + QStringLiteral("FICHE05 03 2013.TXT.commit")
                << sheets + QStringLiteral("SOL05 03 2013.TXT.new");
    }
    entries.removeDuplicates();
    entries.sort();
    LinkState put;
    QByteArray leadsToBytes;
    const auto putTheLink = [&] {
        if (swapped)
            QCOMPARE(::rename(QFile::encodeName(name).constData(), QFile::encodeName(target).constData()), 0);
        leadsToBytes = fileBytes(target);
        QVERIFY(QFile::link(target, name));
        QCOMPARE(::lchown(QFile::encodeName(name).constData(), kColleague, kTeachers), 0);
        put = linkStateOf(name);
    };

    runAs(kNobody, kNoGroup, {}, "saveAsALinkComesOnceLooked",
          {{"writer", writer}, {"name", name}, {"step", int(step)}, {"occurrence", occurrence}}, putTheLink);

    ::chmod(homeName.constData(), homeWas.st_mode & 07777);
    QVERIFY2(put.link, "the link was put at the name");
    QCOMPARE(linkStateOf(name), put);
    QCOMPARE(fileBytes(target), leadsToBytes);
    QStringList now = everythingIn(home);
    now.sort();
    QCOMPARE(now, entries);
}

CALVORIN_TEST_MAIN(tst_PipeRaceWriters)
#include "tst_pipe_race_writers.moc"
