// A pipe or a socket where a reader reads, shared by the tests of each family
// of readers: tst_file_readers (the settings, "passe" and a document opened)
// and tst_sheet_pipe_readers (a sheet's files, by every window that reads
// them). Each test names its readers; the rows, the act of the user's copy
// and the checks are these, read once in a batch.
#pragma once

#include "writers_files.h"

#include <QStringList>

namespace {

// The rows of readsNoPipe for these readers.
void addReadsNoPipeRows(const QStringList& readers)

{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<NoFile>("kind");
    QTest::addColumn<QString>("owner"); // "reader": his own, at the name; "own link": his link to his own
                                        // elsewhere; "colleague": another user's, that he may not read, at the name
    QTest::addColumn<bool>("asAdministrator");
    for (const NoFile kind : {NoFile::Pipe, NoFile::Socket}) {
        const char* what = nameOf(kind);
        for (const bool asAdministrator : {false, true}) {
            const char* who = asAdministrator ? "the administrator" : "a user";
            for (const QString& reader : readers) {
                const QByteArray r = reader.toUtf8();
                QTest::addRow("%s, a %s of the reader's at its name, read by %s", r.constData(), what, who)
                    << reader << kind << "reader" << asAdministrator;
                QTest::addRow("%s, the reader's own link to a %s of his, read by %s", r.constData(), what, who)
                    << reader << kind << "own link" << asAdministrator;
                QTest::addRow("%s, another user's %s he may not read at its name, read by %s", r.constData(), what,
                              who)
                    << reader << kind << "colleague" << asAdministrator;
            }
        }
    }
}

// A user reading a file of the program's where a pipe or a socket stands,
// as readsNoPipe sets it up.
void readWhereAPipeIs(const calvorin::test::Copy& copy)
{
    const QString reader = copy.text("reader");
    const QString name = copy.text("name");
    const QString cause = copy.text("cause");
    platform::ResetRegistry(); // the store as this user reads it
    ScriptedDialogs boxes;
    if (reader == QStringLiteral("options window")) {
        // The options show the defaults, and the program goes on.
        MainWindow::instance().Show();
        boxes.expect(MsgBox::Exclamation, QStringLiteral("La base de registre de la configuration n'a pas pu être "
                                                         "lue : ")
                                              + cause
                                              + QStringLiteral("\rVérifiez avec votre administrateur.\rCalvorin "
                                                               "continue avec les options par défaut."));
        OptionsWindow& w = OptionsWindow::instance();
        w.Show();
        QVERIFY(boxes.allShown());
        QCOMPARE(boxes.shown().size(), 1);
        QVERIFY(w.Visible());
        QCOMPARE(SharedState::LongMaxNombres, qint16(7));
    } else if (reader == QStringLiteral("password check")) {
        // Nothing is being changed at a log-in: the reading failed, the
        // password counts as refused, and the choice stays open.
        LoadSettings();
        SharedState::TypeUtilisateur = QStringLiteral("NONE");
        UserChoiceWindow& w = UserChoiceWindow::instance();
        w.Show();
        QTest::mouseClick(control<QRadioButton>(w, QStringLiteral("optUtilisateur(1)")), Qt::LeftButton, {},
                          QPoint(5, 5));
        QTest::mouseClick(control<QRadioButton>(w, QStringLiteral("OptProfEleve(0)")), Qt::LeftButton, {},
                          QPoint(5, 5));
        QTest::keyClicks(w.txtMotDePasse, QStringLiteral("prof1"));
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("Impossible de lire le fichier des mots de passe.\rUne erreur a été rencontrée: ")
                         + cause);
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("Le mot de passe que vous avez tapé est erroné.\rRépétez une autre fois."),
                     MsgBox::OK, QStringLiteral("Mot de passe"));
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QVERIFY(UserChoiceWindow::isLoaded());
        QVERIFY(!MainWindow::isLoaded());
    } else if (reader.startsWith(QStringLiteral("teacher's test"))) {
        // The sheet was listed; its file is swapped before it is picked.
        TeacherTestWindow& w = TeacherTestWindow::instance();
        QCOMPARE(w.cboExFilesListe->count(), 1);
        copy.pause();
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("Impossible d'ouvrir la fiche d'exercices.\rErreur n°. 75\rDescription: ") + cause);
        // The pupil picks the date with the keyboard.
        w.cboExFilesListe->setFocus();
        QTest::keyClick(w.cboExFilesListe, Qt::Key_Down);
        QVERIFY(boxes.allShown());
        QCOMPARE(w.txtExercice->toPlainText(), QString());
        QVERIFY(w.Exercises.isEmpty() && w.Solutions.isEmpty());
        QVERIFY(!w.Timer1->isEnabled());
    } else if (reader.startsWith(QStringLiteral("test preparation"))) {
        TestPreparationWindow& w = TestPreparationWindow::instance();
        QCOMPARE(w.cboExFilesListe->count(), 1);
        copy.pause();
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("Impossible d'ouvrir la fiche.\rErreur n°. 75\rDescription: ") + cause);
        QTest::mouseClick(w.cmdOpenFiche, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QVERIFY(w.SheetExercises.isEmpty() && w.SheetAnswers.isEmpty());
        QVERIFY(w.OpenExercisePath.isEmpty());
    } else if (reader == QStringLiteral("editing the exercises")) {
        // "Éditer la fiche…" of a sheet open, its file swapped meanwhile.
        TestPreparationWindow& w = TestPreparationWindow::instance();
        QTest::mouseClick(w.cmdOpenFiche, Qt::LeftButton);
        QCOMPARE(w.SheetExercises, QStringList{QStringLiteral("2+2")});
        copy.pause();
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible d'éditer le fichier : \r")
                                              + QFileInfo(name).fileName()
                                              + QStringLiteral("\rErreur n°. 75\rDescription: ") + cause);
        QTest::mouseClick(w.cmdEditExFile[0], Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QVERIFY(!EditorWindow::isLoaded() || EditorWindow::instance().TxtFichier->Text().isEmpty());
    } else {
        // The editor's "Ouvrir": the document stays as it was.
        EditorWindow& w = EditorWindow::instance();
        w.Show();
        boxes.expectOpenFile(name);
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible d'ouvrir le fichier : \r") + cause);
        action(w, QStringLiteral("mnuItemOuvrir"))->trigger();
        QVERIFY(boxes.allShown());
        QCOMPARE(w.TxtFichier->Text(), QString());
        QVERIFY(!SharedState::FichierOuvert);
        QVERIFY(!Document::instance().namesFile());
    }
}
CALVORIN_COPY_ACT(readWhereAPipeIs);

// A pipe or a socket where the program reads one of its files (the
// settings, "passe", a sheet's files) or where the editor opens a document:
// whoever reads, the administrator too, the reading is refused in the
// reader's words, which name it as no ordinary file. It is never taken for
// the system's refusal ("Accès refusé", "Permission refusée"), nor for no
// file at all; a socket, which the system refuses to open, and another
// user's pipe this user may not open included. It is not even opened (a
// device may act on its opening), and stays as it was.
void checkReadsNoPipe()
{
    QFETCH(QString, reader);
    QFETCH(NoFile, kind);
    QFETCH(QString, owner);
    QFETCH(bool, asAdministrator);
    const bool root = ::geteuid() == 0;
    if (!root && asAdministrator)
        QSKIP("the administrator's reading needs the tests run as root");
    if (!root && owner == QStringLiteral("colleague"))
        QSKIP("another user's pipe or socket needs the right to give it to another user (run the tests as root)");
    const uid_t user = !root ? ::geteuid() : asAdministrator ? 0 : kNobody;
    const gid_t group = !root ? ::getegid() : asAdministrator ? 0 : kNoGroup;

    WritersFiles files;
    makeWritersFiles(files);
    if (QTest::currentTestFailed())
        return;
    const QString& home = files.home;

    // The name the reader reads.
    QString name;
    if (reader == QStringLiteral("options window"))
        name = platform::RegistryFile();
    else if (reader == QStringLiteral("password check"))
        name = PasswordFilePath();
    else if (reader.endsWith(QStringLiteral("exercises")))
        name = files.exercises;
    else if (reader.endsWith(QStringLiteral("solutions")))
        name = files.solutions;
    else
        name = files.work + QStringLiteral("/devoir.txt");
    const bool ownLink = owner == QStringLiteral("own link");
    const QString pipe = ownLink ? files.mine + QLatin1Char('/') + QFileInfo(name).fileName() : name;
    const QByteArray pipeName = QFile::encodeName(pipe);
    for (const QString& file : {files.exercises, files.solutions, platform::RegistryFile(), PasswordFilePath()})
        QCOMPARE(::chown(QFile::encodeName(file).constData(), user, group), 0);
    QCOMPARE(::chown(QFile::encodeName(files.mine).constData(), user, group), 0);
    // Another user's is his alone; the reader's own, anyone's to read.
    const bool colleague = owner == QStringLiteral("colleague");
    PipeState pipeWas;
    LinkState linkWas;
    const auto putThePipe = [&] {
        QFile::remove(name);
        QVERIFY2(calvorin::test::makeNoFile(kind, pipe, colleague ? 0600 : 0666), std::strerror(errno));
        QCOMPARE(::chown(pipeName.constData(), colleague ? kColleague : user, colleague ? kTeachers : group), 0);
        if (ownLink) {
            QVERIFY(QFile::link(pipe, name));
            QCOMPARE(::lchown(QFile::encodeName(name).constData(), user, group), 0);
        }
        pipeWas = pipeStateOf(pipe);
        linkWas = linkStateOf(name);
        QVERIFY(pipeWas.pipe);
    };
    // A sheet is listed (and, to be edited, open) in its window when its
    // file is swapped, as a colleague would swap it; the other readers find
    // it there.
    const bool opened = reader.contains(QStringLiteral("exercises")) || reader.contains(QStringLiteral("solutions"));
    if (!opened)
        putThePipe();
    const QByteArray homeName = QFile::encodeName(home);
    struct stat homeWas {};
    QCOMPARE(::stat(homeName.constData(), &homeWas), 0);
    if (root) {
        for (const QString& folder : {home, files.work, files.sheetFolder})
            QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    }
    const QString cause = QDir::toNativeSeparators(pipe) + QStringLiteral(" n'est pas un fichier ordinaire");

    runAs(user, group, {}, "readWhereAPipeIs", {{"reader", reader}, {"name", name}, {"cause", cause}}, putThePipe);

    if (root)
        ::chmod(homeName.constData(), homeWas.st_mode & 07777);
    // As it was, in its place, and the link to it.
    QCOMPARE(pipeStateOf(pipe), pipeWas);
    QCOMPARE(linkStateOf(name), linkWas);
}

} // namespace
