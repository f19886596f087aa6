// The test harness: a temporary CALVORIN_HOME, a fresh settings store, French
// locale, scripted dialogs, the manual clock, recording sound and shell hosts,
// and helpers to find controls by name.
#pragma once

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/media.h"
#include "platform/presses.h"
#include "platform/shell_open.h"

#include <QAction>
#include <QColor>
#include <QImage>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <QWidget>
#include <QtTest>
#include <functional>
#include <stdexcept>

#include <sys/types.h>

namespace calvorin::test {

// Sets up the environment before QApplication exists (offscreen, CALVORIN_HOME).
void prepareEnvironment();
// The same for a copy of the test program (support/other_user.h): the run's
// folders are the test's, `runHome` its data folder, which the copy leaves
// in place when it ends.
void prepareCopyEnvironment(const QString& runHome);
// Installs the test hosts once QApplication exists.
void installHosts();
// Removes the run's data folder and everything in it (after the last test;
// also run at exit).
void removeHome();
// The program's shared variables as a test starts with them (the
// editor's switch on, as a fresh settings store has it): freshProgram()
// sets them so, and a copy of the test program as it starts.
void resetProgramVariables();
// Back to the start of a run: every window unloaded, shared variables empty,
// an empty settings store and data folder, the generator state at 0, the
// recordings cleared. Call it from init().
void freshProgram();

platform::ManualClock& clock();
platform::RecordingMedia& media();
platform::RecordingShell& shell();

// The data folder of this run (CALVORIN_HOME).
QString home();
// The configuration folder of this run (XDG_CONFIG_HOME), where Qt keeps its
// own settings; the user's data, cache and state folders are the run's too.
QString userConfigFolder();
// The cache folder ($XDG_CACHE_HOME) of a user of this run, where the program
// keeps his own copy of the pages it hands the browser: this run's own for
// the user the test runs as; for another user (a copy of the test acting as
// him, support/other_user.h), a folder of his, only his, made when missing
// among the run's user folders, which his copies are given.
QString userCacheFolder(uid_t user, gid_t group);
// The teachers' sheets folder of this run, a file's path in it, and a file
// written there whole (made or replaced).
QString sheetsFolder();
QString sheetPath(const QString& name);
void writeSheetFile(const QString& name, const QByteArray& bytes);

// How many pixels of the image are exactly that colour.
int pixelsOfColour(const QImage& image, const QColor& colour);

// A file's bytes, "<absent>" when it cannot be read: what a test compares
// before and after a refused write.
QByteArray fileBytes(const QString& path);

// The number of a process that ran and is gone (a child that ended): what a
// copy killed part-way leaves in the names of its files.
qint64 goneProcess();

// Returns once the event loop has turned `turns` times (a timer of no
// interval fired that often): what the program put off to its next turns
// (a delayed layout, a drawing in steps) has run.
void waitForEventLoopTurns(int turns = 5);

} // namespace calvorin::test

// One box, input or dialog the program showed.
struct ShownDialog {
    QString kind;   // "msgbox", "input", "open", "save", "color", "printer", "folder"
    QString text;   // message or prompt (or the dialog's title)
    QString title;
    int style = 0;          // a choice box: its icon
    QStringList buttons;    // a choice box's buttons, left to right
    int defaultButton = -1; // the one Enter presses
    int escapeButton = -1;  // the one Escape presses
};

// Scripts the answers of boxes and dialogs, in order. Anything shown that was
// not expected fails the current test at once. Installed for its lifetime.
class ScriptedDialogs : public platform::DialogHost {
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;

    // A message box with this icon (MsgBox::Exclamation, ...; -1: any) and exact
    // text (null: any), answered with `answer`.
    ScriptedDialogs& expect(int icon, const QString& text, int answer = MsgBox::OK,
                            const QString& title = QString());
    // What another user does while the box or dialog expected last is open,
    // before it is answered (a folder made while a question waits for the
    // teacher, or while a file or printer dialog shows a folder).
    ScriptedDialogs& whileShown(std::function<void()> act);
    // A box of named buttons (ChoiceBox) with this exact text (null: any),
    // answered by pressing the button of that caption ("&Ajouter comme
    // exercice 8"); a caption the box does not have fails the test.
    ScriptedDialogs& expectChoice(const QString& text, const QString& button, const QString& title = QString());
    // An input box answered with `answer`; cancelled when `cancel`.
    ScriptedDialogs& expectInput(const QString& answer, bool cancel = false, const QString& prompt = QString());
    ScriptedDialogs& expectOpenFile(const QString& path);          // "" = cancelled
    // The save dialog answered with `path` ("" = cancelled), taken as Qt's
    // dialog takes a name typed: in the folder it shows (the request's, or
    // one an answer opened) unless whole, the request's default extension
    // added to a name without one, and a file there by that name asked about
    // first in the dialog's own words ("devoir.txt existe déjà.\rVoulez-vous
    // le remplacer ?", a box with the dialog's title, Oui and Non): a test
    // expects that box and answers it; after "Non" the next save answer is
    // taken. A folder answered ("classe", "../x", "~", a whole path) is
    // opened, judged by the program's own TypedFolder as the real dialog
    // judges a name typed (no extension added): the next save answer is
    // taken there.
    ScriptedDialogs& expectSaveFile(const QString& path);
    // Qt's save dialog itself, as the real host shows it (the program's
    // boxes stay scripted): `drive` acts on it once it is shown, as the user
    // would; a dialog it leaves open is then cancelled.
    ScriptedDialogs& expectSaveDialog(std::function<void(QFileDialog&)> drive);
    ScriptedDialogs& expectColor(const QColor& color);             // invalid = cancelled
    ScriptedDialogs& expectPrinter(bool accept, std::function<void(QPrinter&)> setup = {});
    // Qt's print dialog itself, as the real host shows it (the program's
    // boxes it leads to stay scripted): `drive` acts on it once it is shown,
    // as the user would; a dialog it leaves open is then cancelled.
    ScriptedDialogs& expectPrintDialog(std::function<void(QPrintDialog&)> drive);
    ScriptedDialogs& expectFolder(const QString& folder);          // "" = cancelled

    // Whether every expected dialog was shown.
    bool allShown() const { return m_expected.isEmpty(); }
    const QList<ShownDialog>& shown() const { return m_shown; }
    // The texts of the message boxes shown, in order.
    QStringList messages() const;
    int beeps() const { return m_beeps; }

    // platform::DialogHost
    int messageBox(const QString& text, int style, const QString& title) override;
    int choiceBox(const ChoiceBoxRequest& request) override;
    bool inputBox(const QString& prompt, const QString& title, const QString& defaultText, QString& answer) override;
    bool openFile(const FileDialogRequest& request, QString& path) override;
    bool saveFile(const FileDialogRequest& request, QString& path) override;
    bool color(const QColor& initial, QColor& chosen) override;
    bool printer(QPrinter& printer, const PrinterDialogRequest& request) override;
    bool folder(const QString& title, const QString& initial, QString& folder) override;
    void beep() override { ++m_beeps; }

    QList<FileDialogRequest> fileRequests; // what the file dialogs were asked
    QList<PrinterDialogRequest> printerRequests; // what the printer dialogs were asked

private:
    struct Expected {
        QString kind;
        int icon = -1;
        QString text;
        bool anyText = false;
        QString title;
        int answer = 0;
        QString textAnswer;
        bool cancel = false;
        QColor color;
        std::function<void(QPrinter&)> printerSetup;
        std::function<void(QPrintDialog&)> printDialogDrive;
        std::function<void(QFileDialog&)> saveDialogDrive;
        std::function<void()> whileShown;
        // A box shown when none was expected, or of another kind than the
        // one expected: no test chose its answer.
        bool unscripted = false;
    };
    Expected take(const QString& kind, const QString& what);
    QList<Expected> m_expected;
    QList<ShownDialog> m_shown;
    int m_beeps = 0;
    // Boxes shown when none was expected any more, in the test function and
    // row named by m_unexpectedIn: a program asking again and again, which
    // no answer of the harness ends, would otherwise never end, each box
    // failing the test once more.
    int m_unexpected = 0;
    QByteArray m_unexpectedIn;
    platform::DialogHost* m_previous = nullptr;
};

// Scripts what happens when a window is shown modally: the handler drives its
// controls (and presses OK or Cancel). Without one, a modal window fails the test.
class ModalScript {
public:
    explicit ModalScript(std::function<void(FormBase&)> handler);
    ~ModalScript();
    int count() const { return *m_count; }
private:
    std::shared_ptr<int> m_count;
    FormBase::ModalHandler m_previous;
};

// The child control of that name, or a failed test.
template <class T>
T* control(QWidget& window, const QString& name)
{
    T* found = window.findChild<T*>(name);
    if (!found) {
        QTest::qFail(qPrintable(QStringLiteral("no control %1 in %2").arg(name, window.objectName())), __FILE__,
                     __LINE__);
        throw std::runtime_error("control not found");
    }
    return found;
}
template <class T>
T* control(QWidget* window, const QString& name)
{
    return control<T>(*window, name);
}

// The menu entry or toolbar button of that name.
QAction* action(QWidget& window, const QString& name);

// A double click on a control as the window system delivers it: press,
// release, double-click, release (a button is clicked twice).
void doubleClick(QWidget* control);
// Moves the manual clock just past the desktop's double-click time: the next
// press of a button is a press of its own, not the one before made again.
void afterDoubleClickTime();

// Closes every menu left open (a popup, a box's own menu, a menu of a bar):
// an open menu takes every key and click, so what a test leaves open would
// change the next one. The harness runs it before each test (freshProgram);
// a test that opens menus runs it in its cleanup() too.
void closeOpenMenus();

// Opens a box's own menu as a right click does and chooses the first entry
// that `entry` accepts; false, with the menu closed, when no entry does.
bool chooseFromBoxMenu(QWidget* box, const std::function<bool(const QAction*)>& entry);
// The box menu's entry of a standard command, found by the key shown beside it.
std::function<bool(const QAction*)> entryOfKey(QKeySequence::StandardKey key);
// The box menu's entry in the line box's own words ("Coller"), which shows no
// key where the window's menu holds it.
std::function<bool(const QAction*)> entryOfLineBoxWord(const char* qtWord);
// The box menu's entry in its own words, with or without its key beside it,
// for a line box or a text area ("Coller", "Copier").
std::function<bool(const QAction*)> entryOfBoxWord(const char* qtWord);

// A test program's main; in a batch of tests compiled together, the function
// of that test's name that its own program's main calls (tests/CMakeLists.txt).
#ifndef CALVORIN_TEST_ENTRY
#define CALVORIN_TEST_ENTRY main
#endif

namespace calvorin::test {
// Whether this run is the starter of the copies of a test program that act
// as other users (support/other_user.h), and the starter's run, instead of
// the tests.
bool isCopyStarter(int argc, char** argv);
int runCopyStarter(char** argv);
} // namespace calvorin::test

#define CALVORIN_TEST_MAIN(TestObject)                                                                      \
    int CALVORIN_TEST_ENTRY(int argc, char** argv)                                                          \
    {                                                                                                       \
        if (calvorin::test::isCopyStarter(argc, argv))                                                      \
            return calvorin::test::runCopyStarter(argv);                                                    \
        calvorin::test::prepareEnvironment();                                                               \
        QApplication app(argc, argv);                                                                       \
        calvorin::test::installHosts();                                                                     \
        int result = 0;                                                                                     \
        {                                                                                                   \
            TestObject tc;                                                                                  \
            QTEST_SET_MAIN_SOURCE_PATH                                                                      \
            result = QTest::qExec(&tc, argc, argv);                                                         \
        }                                                                                                   \
        calvorin::test::removeHome();                                                                       \
        return result;                                                                                      \
    }
