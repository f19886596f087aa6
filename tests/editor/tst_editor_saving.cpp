// The editor's "Enregistrer sous" as the user meets it: Qt's own save
// dialog, a name typed into its file-name box with the keys and Entrée
// pressed. A name typed without an extension takes ".txt" in the dialog,
// before the dialog asks about a file there: the file asked about is the
// file written, "Non" keeps it and the dialog open, "Oui" replaces it, and a
// name given with an extension of its own is written as typed. The tests'
// scripted dialog takes a name as the real one does. A save the system
// refuses names the file once, with the system's own cause.
#include "support/harness.h"

#include "core/shared_state.h"
#include "editor/document.h"
#include "editor/editor_text_box.h"
#include "editor/editor_window.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

using calvorin::test::fileBytes;

namespace {

// What a row's files hold before the save.
const QByteArray kOld = "ancien devoir\r\n";
// What the document holds, and the file it is written to.
const QString kTyped = QStringLiteral("nouveau devoir");
const QByteArray kWritten = "nouveau devoir\r\n";

// The work folder, where the dialog opens, and another folder.
QString workFolder()
{
    return calvorin::test::home() + QStringLiteral("/Travaux");
}
QString otherFolder()
{
    return calvorin::test::home() + QStringLiteral("/Ailleurs");
}
// A row's path: "%1" stands for the other folder; a name alone is in the work folder.
QString pathOf(const QString& name)
{
    const QString path = QString(name).replace(QStringLiteral("%1"), otherFolder());
    return QDir::isAbsolutePath(path) ? path : workFolder() + QLatin1Char('/') + path;
}

// A question one of Qt's own boxes asked, as the user read it.
struct QtQuestion {
    QString text;
    QString title;
    int icon = 0;            // MsgBox::Exclamation, ...
    QStringList buttons;     // their captions
    QString defaultButton;   // the one Entrée presses
    bool operator==(const QtQuestion&) const = default;
};
char* toString(const QtQuestion& q)
{
    return QTest::toString(QStringLiteral("«%1» title «%2» icon %3 buttons «%4» default «%5»")
                               .arg(q.text, q.title)
                               .arg(q.icon)
                               .arg(q.buttons.join(QStringLiteral("», «")), q.defaultButton));
}

// Answers the boxes Qt shows by itself from inside a dialog (its "already
// exists" question), one after the other, with the answers given, noting
// what each asked. Made before the dialog opens: its watch runs from the
// loops of the dialog and of its boxes.
class QtBoxAnswers {
public:
    explicit QtBoxAnswers(QList<QMessageBox::StandardButton> answers) : m_answers(std::move(answers))
    {
        m_watch.setInterval(0);
        QObject::connect(&m_watch, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || box == m_answered)
                return;
            m_answered = box;
            QtQuestion q;
            q.text = box->text();
            q.title = box->windowTitle();
            q.icon = box->icon() == QMessageBox::Warning ? int(MsgBox::Exclamation)
                   : box->icon() == QMessageBox::Question ? int(MsgBox::Question)
                                                           : int(box->icon());
            for (QAbstractButton* b : box->buttons())
                q.buttons << b->text();
            q.buttons.sort();
            if (box->defaultButton())
                q.defaultButton = box->defaultButton()->text();
            m_asked << q;
            // A box past the answers given is closed unanswered: the row fails on what it asked.
            QAbstractButton* b = m_answers.isEmpty() ? nullptr : box->button(m_answers.takeFirst());
            if (b)
                b->click();
            else
                box->reject();
        });
        m_watch.start();
    }
    const QList<QtQuestion>& asked() const { return m_asked; }

private:
    QTimer m_watch;
    QList<QMessageBox::StandardButton> m_answers;
    QList<QtQuestion> m_asked;
    QPointer<QMessageBox> m_answered;
};

// The dialog's file-name box.
QLineEdit* fileNameBox(QFileDialog& dialog)
{
    return dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

// Types the name into the dialog's file-name box, as the user does: over
// what it holds, one key at a time.
void typeFileName(QFileDialog& dialog, const QString& name)
{
    QLineEdit* box = fileNameBox(dialog);
    QVERIFY(box);
    // The dialog in front with the focus, as it opens for the user: the
    // window system gives it the front in a turn of the event loop of its own.
    dialog.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&dialog));
    box->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, name);
    QCOMPARE(box->text(), name);
}

// Presses Entrée in the file-name box. While the box shows the list of
// names it proposes, that list takes the keys, and hands Entrée to the box.
void pressEnter(QFileDialog& dialog)
{
    QLineEdit* box = fileNameBox(dialog);
    QVERIFY(box);
    QWidget* names = box->completer() ? box->completer()->popup() : nullptr;
    QTest::keyClick(names && names->isVisible() ? names : static_cast<QWidget*>(box), Qt::Key_Return);
    if (!names || !names->isVisible())
        return;
    // The list stays up without the platform's window manager to close it,
    // once the dialog took the name and went, or once the question about a
    // file there (a scripted box, no window of its own) took the key.
    names->hide();
}

// Makes the row's files, each holding kOld.
void makeFiles(const QStringList& names)
{
    for (const QString& name : names) {
        QFile file(pathOf(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(kOld), qint64(kOld.size()));
    }
}

// An untitled document holding kTyped, in the editor.
EditorWindow& untitledDocument()
{
    EditorWindow& w = EditorWindow::instance();
    w.Show();
    w.NewFile();
    w.TxtFichier->setFocus();
    QTest::keyClicks(w.TxtFichier, kTyped);
    return w;
}

// The home folder "~" stands for while a row runs: a folder of the run's
// own, so that nothing a row makes goes into the real home.
QByteArray g_realHome;
bool g_homeSet = false;
QString rowHome()
{
    return calvorin::test::home() + QStringLiteral("/Maison");
}
void setRowHome()
{
    QVERIFY(QDir().mkpath(rowHome()));
    if (!g_homeSet)
        g_realHome = qgetenv("HOME");
    g_homeSet = true;
    qputenv("HOME", QFile::encodeName(rowHome()));
    QCOMPARE(QDir::homePath(), rowHome());
}
void restoreHome()
{
    if (g_homeSet)
        qputenv("HOME", g_realHome);
    g_homeSet = false;
}
// A row's folder: "~" the row's home, "%1" the other folder, a relative
// path in the work folder.
QString folderOf(const QString& name)
{
    QString path = name;
    if (path == QStringLiteral("~") || path.startsWith(QStringLiteral("~/")))
        path = rowHome() + path.mid(1);
    return QDir::cleanPath(pathOf(path));
}

// The document went into the folder the typed name opened, as "devoir.txt",
// and nothing was written beside the folder, nor in it by another name.
void savedInTheFolderOpened(const QString& shown, bool besideTxt)
{
    const QString written = shown + QStringLiteral("/devoir.txt");
    QCOMPARE(Document::instance().fileName(), written);
    QCOMPARE(fileBytes(written), kWritten);
    if (besideTxt)
        QCOMPARE(fileBytes(shown + QStringLiteral(".txt")), kOld);
    else
        QVERIFY(!QFileInfo::exists(shown + QStringLiteral(".txt")));
    QCOMPARE(QDir(shown).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("devoir.txt")});
}

} // namespace

class tst_EditorSaving : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        calvorin::test::freshProgram();
        QVERIFY(QDir().mkpath(workFolder()));
        QVERIFY(QDir().mkpath(otherFolder()));
        SharedState::WorkDirectory = workFolder() + QLatin1Char('/');
    }
    void cleanup()
    {
        restoreHome();
        // A row that failed half-way may leave a folder without its rights.
        QFile::setPermissions(calvorin::test::home() + QStringLiteral("/Lecture"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    void typedNameIsTheFileAskedAbout_data();
    void typedNameIsTheFileAskedAbout();
    void everyWayToSaveAsAsksAboutTheFileWritten_data();
    void everyWayToSaveAsAsksAboutTheFileWritten();
    void scriptedDialogTakesANameAsTheRealOne_data();
    void scriptedDialogTakesANameAsTheRealOne();
    void typedFolderIsOpened_data();
    void typedFolderIsOpened();
    void scriptedDialogOpensAFolderAsTheRealOne_data();
    void scriptedDialogOpensAFolderAsTheRealOne();
    void refusedSaveNamesTheFileAndTheSystemsCause_data();
    void refusedSaveNamesTheFileAndTheSystemsCause();
};

void tst_EditorSaving::typedNameIsTheFileAskedAbout_data()
{
    QTest::addColumn<QStringList>("there"); // files there before, each holding kOld
    QTest::addColumn<QString>("typed");     // the keys typed in the file-name box ("%1": the other folder)
    QTest::addColumn<QString>("asked");     // the file the dialog asks about; none: it asks nothing
    QTest::addColumn<QString>("written");
    QTest::newRow("a name without extension beside its .txt")
        << QStringList{"devoir.txt"} << "devoir" << "devoir.txt" << "devoir.txt";
    QTest::newRow("a new name without extension takes .txt") << QStringList{"devoir.txt"} << "nouveau" << ""
                                                             << "nouveau.txt";
    QTest::newRow("a name with its own extension is kept") << QStringList{"devoir.txt"} << "devoir.md" << ""
                                                           << "devoir.md";
    QTest::newRow("a name with its own extension beside that file")
        << QStringList{"devoir.txt", "devoir.md"} << "devoir.md" << "devoir.md" << "devoir.md";
    QTest::newRow("a name ending with a dot is kept") << QStringList{"devoir.txt"} << "devoir." << "" << "devoir.";
    QTest::newRow("a whole path without extension beside its .txt")
        << QStringList{"%1/x.txt"} << "%1/x" << "x.txt" << "%1/x.txt";
    QTest::newRow("a whole path of a file without extension")
        << QStringList{"%1/x", "%1/x.txt"} << "%1/x" << "x.txt" << "%1/x.txt";
}

// Through Qt's own dialog: the name is typed into its box, Entrée pressed;
// the question about a file there, the program's own box asked from inside
// the dialog, is answered "Non" (the file stays as it was, the dialog stays
// open on the name), then "Oui" (the file written is the file asked about).
// Qt asks nothing of its own.
void tst_EditorSaving::typedNameIsTheFileAskedAbout()
{
    QFETCH(QStringList, there);
    QFETCH(QString, typed);
    QFETCH(QString, asked);
    QFETCH(QString, written);
    makeFiles(there);
    EditorWindow& w = untitledDocument();
    const QString name = QString(typed).replace(QStringLiteral("%1"), otherFolder());
    // Qt asks nothing of its own: the question is the program's, once.
    QtBoxAnswers qtBoxes({});
    bool stayedOpen = false;
    ScriptedDialogs boxes;
    boxes.expectSaveDialog([&](QFileDialog& dialog) {
        QCOMPARE(dialog.directory().absolutePath(), workFolder());
        typeFileName(dialog, name);
        if (!asked.isEmpty()) {
            pressEnter(dialog);
            // Nothing written, the dialog open on the name typed.
            for (const QString& file : there)
                QCOMPARE(fileBytes(pathOf(file)), kOld);
            QVERIFY(dialog.isVisible());
            QCOMPARE(fileNameBox(dialog)->text(), name);
            stayedOpen = true;
        }
        pressEnter(dialog);
        QVERIFY(!dialog.isVisible());
    });
    const QString question = asked + QStringLiteral(" existe déjà.\rVoulez-vous le remplacer ?");
    const QString title = QStringLiteral("Enregistrer sous");
    if (!asked.isEmpty()) {
        boxes.expect(MsgBox::Exclamation, question, MsgBox::No, title);
        boxes.expect(MsgBox::Exclamation, question, MsgBox::Yes, title);
    }
    action(w, QStringLiteral("mnuItemEnregistrerSous"))->trigger();
    QVERIFY(boxes.allShown());
    QCOMPARE(qtBoxes.asked(), QList<QtQuestion>());
    if (!asked.isEmpty()) {
        QVERIFY(stayedOpen);
        // Oui and Non, Non the default: Entrée pressed once more keeps the file.
        for (const ShownDialog& shown : boxes.shown())
            if (shown.kind == QStringLiteral("msgbox"))
                QCOMPARE(shown.style & (MsgBox::YesNo | MsgBox::DefaultButton2),
                         int(MsgBox::YesNo | MsgBox::DefaultButton2));
    }
    const QString path = pathOf(written);
    QCOMPARE(fileBytes(path), kWritten);
    QCOMPARE(Document::instance().fileName(), path);
    QCOMPARE(w.Caption(), QStringLiteral("Fichier- ") + path);
    QVERIFY(!w.TxtFichier->DataChanged());
    // Every other file stays as it was.
    for (const QString& file : there)
        if (pathOf(file) != path)
            QCOMPARE(fileBytes(pathOf(file)), kOld);
}

void tst_EditorSaving::everyWayToSaveAsAsksAboutTheFileWritten_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("Maj+F2") << "Maj+F2";
    QTest::newRow("Ctrl+S of an untitled document") << "Ctrl+S";
    QTest::newRow("the toolbar's Enregistrer") << "Toolbar1(3)";
    QTest::newRow("Fermer, Oui") << "Fermer";
    QTest::newRow("Quitter Éditeur, Oui") << "Quitter";
}

// Every command that asks for a name takes it as "Enregistrer sous" does:
// "devoir" typed beside devoir.txt is asked about as devoir.txt, and written there.
void tst_EditorSaving::everyWayToSaveAsAsksAboutTheFileWritten()
{
    QFETCH(QString, command);
    makeFiles({QStringLiteral("devoir.txt")});
    EditorWindow& w = untitledDocument();
    QtBoxAnswers qtBoxes({});
    ScriptedDialogs boxes;
    if (command == QStringLiteral("Fermer"))
        boxes.expect(0, QStringLiteral("Voulez-vous enregistrer le nouveau fichier avant de le fermer ?"), MsgBox::Yes);
    else if (command == QStringLiteral("Quitter"))
        boxes.expect(MsgBox::Question,
                     QStringLiteral("Voulez-vous enregistrer les modifications dans le fichier ouvert dans Éditeur "
                                    "avant de quitter?"),
                     MsgBox::Yes, QStringLiteral("Éditeur"));
    boxes.expectSaveDialog([](QFileDialog& dialog) {
        typeFileName(dialog, QStringLiteral("devoir"));
        pressEnter(dialog);
        QVERIFY(!dialog.isVisible());
    });
    boxes.expect(MsgBox::Exclamation, QStringLiteral("devoir.txt existe déjà.\rVoulez-vous le remplacer ?"),
                 MsgBox::Yes, QStringLiteral("Enregistrer sous"));
    if (command.contains(QLatin1Char('+'))) {
        // Typed in the document, the editor in front in the active window.
        QWidget* top = w.frame()->window();
        top->show();
        w.SetFocus();
        top->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(top));
        w.TxtFichier->setFocus();
        if (command == QStringLiteral("Maj+F2"))
            QTest::keyClick(w.TxtFichier, Qt::Key_F2, Qt::ShiftModifier);
        else
            QTest::keyClick(w.TxtFichier, Qt::Key_S, Qt::ControlModifier);
    } else if (command == QStringLiteral("Fermer")) {
        action(w, QStringLiteral("mnuItemFermer"))->trigger();
    } else if (command == QStringLiteral("Quitter")) {
        action(w, QStringLiteral("mnuItemQuitter"))->trigger();
    } else {
        action(w, command)->trigger();
    }
    QVERIFY(boxes.allShown());
    QCOMPARE(qtBoxes.asked(), QList<QtQuestion>());
    QCOMPARE(fileBytes(pathOf(QStringLiteral("devoir.txt"))), kWritten);
    QVERIFY(!QFileInfo::exists(pathOf(QStringLiteral("devoir"))));
}

void tst_EditorSaving::scriptedDialogTakesANameAsTheRealOne_data()
{
    typedNameIsTheFileAskedAbout_data();
}

// The tests' scripted save dialog, answered with the same name (as the
// whole path the real dialog makes of it), takes it as the real one: the
// same question, about the same file, in the same words, and the same file
// written. A test through the seam sees the rule the user meets.
void tst_EditorSaving::scriptedDialogTakesANameAsTheRealOne()
{
    QFETCH(QStringList, there);
    QFETCH(QString, typed);
    QFETCH(QString, asked);
    QFETCH(QString, written);
    // The boxes a run showed, as the user read them.
    const auto boxesShown = [](const ScriptedDialogs& boxes) {
        QList<QtQuestion> questions;
        for (const ShownDialog& shown : boxes.shown())
            if (shown.kind == QStringLiteral("msgbox"))
                questions << QtQuestion{shown.text, shown.title, shown.style, {}, {}};
        return questions;
    };
    // What the real dialog asks, and writes.
    makeFiles(there);
    QList<QtQuestion> real;
    {
        EditorWindow& w = untitledDocument();
        ScriptedDialogs boxes;
        boxes.expectSaveDialog([&](QFileDialog& dialog) {
            typeFileName(dialog, QString(typed).replace(QStringLiteral("%1"), otherFolder()));
            pressEnter(dialog);
        });
        if (!asked.isEmpty())
            boxes.expect(-1, QString(), MsgBox::Yes);
        action(w, QStringLiteral("mnuItemEnregistrerSous"))->trigger();
        QVERIFY(boxes.allShown());
        QCOMPARE(Document::instance().fileName(), pathOf(written));
        real = boxesShown(boxes);
    }
    QCOMPARE(real.size(), asked.isEmpty() ? 0 : 1);
    // The scripted one, on the same files as they were.
    init();
    makeFiles(there);
    EditorWindow& w = untitledDocument();
    ScriptedDialogs boxes;
    boxes.expectSaveFile(pathOf(typed));
    if (!asked.isEmpty())
        boxes.expect(-1, QString(), MsgBox::Yes);
    action(w, QStringLiteral("mnuItemEnregistrerSous"))->trigger();
    QVERIFY(boxes.allShown());
    QCOMPARE(boxesShown(boxes), real);
    QCOMPARE(Document::instance().fileName(), pathOf(written));
    QCOMPARE(fileBytes(pathOf(written)), kWritten);
}

void tst_EditorSaving::typedFolderIsOpened_data()
{
    QTest::addColumn<QStringList>("folders"); // folders made before ("~": the home folder, "%1": the other folder)
    QTest::addColumn<QString>("typed");       // the keys typed in the file-name box
    QTest::addColumn<QString>("opened");      // the folder the dialog then shows
    QTest::addColumn<bool>("besideTxt");      // a file classe.txt in the work folder
    QTest::newRow("a folder's name") << QStringList{"classe"} << "classe" << "classe" << false;
    QTest::newRow("a folder's name beside a file of that name with .txt")
        << QStringList{"classe"} << "classe" << "classe" << true;
    QTest::newRow("a folder's name ending with a slash") << QStringList{"classe"} << "classe/" << "classe" << false;
    QTest::newRow("a folder in a folder of the one shown")
        << QStringList{"classe/CM1"} << "classe/CM1" << "classe/CM1" << false;
    QTest::newRow("a folder beside the one shown") << QStringList{"%1/x"} << "../Ailleurs/x" << "%1/x" << false;
    QTest::newRow("the folder above, then another") << QStringList{} << "../Ailleurs" << "%1" << false;
    QTest::newRow("a whole path to a folder") << QStringList{"%1/classe"} << "%1/classe" << "%1/classe" << false;
    QTest::newRow("the home folder") << QStringList{} << "~" << "~" << false;
    QTest::newRow("the home folder with a slash") << QStringList{} << "~/" << "~" << false;
    QTest::newRow("a folder of the home folder") << QStringList{"~/classe"} << "~/classe" << "~/classe" << false;
}

// A folder's name typed and Entrée pressed opens the folder, as the dialog
// does for a name it takes no extension for: nothing is asked, nothing
// written, no "classe.txt" beside it; a name typed then is written there.
void tst_EditorSaving::typedFolderIsOpened()
{
    QFETCH(QStringList, folders);
    QFETCH(QString, typed);
    QFETCH(QString, opened);
    QFETCH(bool, besideTxt);
    setRowHome();
    for (const QString& folder : folders)
        QVERIFY(QDir().mkpath(folderOf(folder)));
    if (besideTxt)
        makeFiles({QStringLiteral("classe.txt")});
    const QString name = QString(typed).replace(QStringLiteral("%1"), otherFolder());
    const QString shown = folderOf(opened);
    EditorWindow& w = untitledDocument();
    QtBoxAnswers qtBoxes({});
    bool openedThere = false;
    ScriptedDialogs boxes;
    boxes.expectSaveDialog([&](QFileDialog& dialog) {
        QCOMPARE(dialog.directory().absolutePath(), workFolder());
        typeFileName(dialog, name);
        pressEnter(dialog);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.directory().absolutePath(), shown);
        openedThere = true;
        typeFileName(dialog, QStringLiteral("devoir"));
        pressEnter(dialog);
        QVERIFY(!dialog.isVisible());
    });
    action(w, QStringLiteral("mnuItemEnregistrerSous"))->trigger();
    QVERIFY(boxes.allShown());
    QCOMPARE(qtBoxes.asked(), QList<QtQuestion>());
    QVERIFY(openedThere);
    savedInTheFolderOpened(shown, besideTxt);
}

void tst_EditorSaving::scriptedDialogOpensAFolderAsTheRealOne_data()
{
    typedFolderIsOpened_data();
}

// The tests' scripted save dialog, answered with the same keys, opens the
// folder as the real one does, judged by the program's own reading of a
// name typed in the folder shown: it takes the next answer there, asks
// nothing and writes nothing beside the folder.
void tst_EditorSaving::scriptedDialogOpensAFolderAsTheRealOne()
{
    QFETCH(QStringList, folders);
    QFETCH(QString, typed);
    QFETCH(QString, opened);
    QFETCH(bool, besideTxt);
    setRowHome();
    for (const QString& folder : folders)
        QVERIFY(QDir().mkpath(folderOf(folder)));
    if (besideTxt)
        makeFiles({QStringLiteral("classe.txt")});
    const QString shown = folderOf(opened);
    EditorWindow& w = untitledDocument();
    ScriptedDialogs boxes;
    boxes.expectSaveFile(QString(typed).replace(QStringLiteral("%1"), otherFolder()));
    boxes.expectSaveFile(QStringLiteral("devoir"));
    action(w, QStringLiteral("mnuItemEnregistrerSous"))->trigger();
    QVERIFY(boxes.allShown());
    QCOMPARE(boxes.messages(), QStringList());
    savedInTheFolderOpened(shown, besideTxt);
}

void tst_EditorSaving::refusedSaveNamesTheFileAndTheSystemsCause_data()
{
    QTest::addColumn<QString>("command"); // "Enregistrer sous", or "Enregistrer" of a file there
    QTest::addColumn<QString>("path");    // "~": the run's data folder
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("cause");
    const QString refused = QStringLiteral("Permission refusée");
    QTest::newRow("a folder its owner may not write") << "Enregistrer sous" << "~/Lecture/devoir.txt" << 70 << refused;
    QTest::newRow("a file in a folder its owner may not write")
        << "Enregistrer" << "~/Lecture/devoir.txt" << 70 << refused;
    QTest::newRow("a missing folder") << "Enregistrer sous" << "~/absent/devoir.txt" << 76
                                      << "Chemin d'accès introuvable";
    QTest::newRow("a folder of the system's that refuses files") << "Enregistrer sous" << "/sys/kernel/devoir.txt"
                                                                 << 70 << refused;
    QTest::newRow("a folder of the system's where no name can be made")
        << "Enregistrer sous" << "/proc/self/devoir.txt" << 70 << refused;
}

// A save refused names the file the user chose, once, and says why in the
// system's own words (where the system refuses the folder as well, the
// cause it gives to making the file); the document stays unsaved.
void tst_EditorSaving::refusedSaveNamesTheFileAndTheSystemsCause()
{
    QFETCH(QString, command);
    QFETCH(QString, path);
    QFETCH(int, error);
    QFETCH(QString, cause);
    path.replace(QStringLiteral("~"), calvorin::test::home());
    const QString folder = QFileInfo(path).absolutePath();
    if (path.startsWith(QStringLiteral("/sys/")) || path.startsWith(QStringLiteral("/proc/"))) {
        if (!QFileInfo(folder).isDir())
            QSKIP("this system has no such folder");
        if (QFileInfo::exists(path))
            QSKIP("the file is there on this system");
    }
    if (path.startsWith(QStringLiteral("/sys/"))) {
        // Refused by the system to every user, the administrator too, at the
        // making of the file; where this user may make it, nothing is refused.
        QFile probe(path);
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QSKIP("this system lets this user make files in /sys/kernel");
        }
    }
    if (path.startsWith(QStringLiteral("/proc/"))
        && ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0)
        QSKIP("this system's access check lets this user write /proc/self: the program's rule of folders their "
              "owner may not write refuses it before the system is asked, in its own words");
    const bool lecture = path.contains(QStringLiteral("/Lecture/"));
    if (lecture) {
        QVERIFY(QDir().mkpath(folder));
        if (command == QStringLiteral("Enregistrer")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(kOld);
        }
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                                  | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                  | QFileDevice::ExeOther));
    }
    EditorWindow& w = EditorWindow::instance();
    w.Show();
    if (command == QStringLiteral("Enregistrer")) {
        {
            ScriptedDialogs boxes;
            boxes.expectOpenFile(path);
            action(w, QStringLiteral("mnuItemOuvrir"))->trigger();
            QVERIFY(boxes.allShown());
        }
        w.TxtFichier->setFocus();
        QTest::keyClicks(w.TxtFichier, kTyped);
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("Une erreur d'enregistrement a été rencontrée dans le fichier ")
                         + QDir::toNativeSeparators(path) + QStringLiteral(": ") + cause,
                     MsgBox::OK, QStringLiteral("Éditeur"));
        action(w, QStringLiteral("mnuItemEnregistrer"))->trigger();
        QVERIFY(boxes.allShown());
    } else {
        w.NewFile();
        w.TxtFichier->setFocus();
        QTest::keyClicks(w.TxtFichier, kTyped);
        ScriptedDialogs boxes;
        boxes.expectSaveFile(path);
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible d'enregistrer le fichier ")
                                              + QDir::toNativeSeparators(path) + QStringLiteral(".\rErreur n°. ")
                                              + QString::number(error) + QStringLiteral("\rDescription: ") + cause);
        action(w, QStringLiteral("mnuItemEnregistrerSous"))->trigger();
        QVERIFY(boxes.allShown());
        QCOMPARE(w.Caption(), QStringLiteral("Éditeur [Sans Titre]"));
    }
    QVERIFY(w.TxtFichier->DataChanged());
    QVERIFY(!SharedState::FichierEnregistre);
    if (lecture) {
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                  | QFileDevice::ExeOwner));
        QCOMPARE(fileBytes(path), command == QStringLiteral("Enregistrer") ? kOld : QByteArray("<absent>"));
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 command == QStringLiteral("Enregistrer") ? QStringList{QStringLiteral("devoir.txt")} : QStringList());
    } else {
        QVERIFY(!QFileInfo::exists(path));
    }
}

CALVORIN_TEST_MAIN(tst_EditorSaving)
#include "tst_editor_saving.moc"
