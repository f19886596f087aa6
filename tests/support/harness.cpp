#include "support/harness.h"

#include "platform/paths.h"
#include "platform/program_locale.h"
#include "platform/qt_state.h"
#include "platform/registry.h"
#include "platform/settings_store.h"
#include "platform/work_directory.h"
#include "shell/application.h"
#include "platform/operand_generation.h"
#include "core/shared_state.h"
#include "tables_rules/rules_window.h"
#include "tables_rules/logic/rule_texts.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QMenu>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdlib>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace calvorin::test {

namespace {
QTemporaryDir* g_home = nullptr;
// A copy of the test program works in the test's data folder.
QString g_copyHome;
// The user's own folders as Qt and the libraries under it find them (Qt's
// own state goes under CALVORIN_HOME, but the libraries under Qt keep caches
// there): the run's own, so that a test writes nothing of the user running
// it, and a test can tell that nothing went there that belongs at home.
QTemporaryDir* g_userFolders = nullptr;
platform::ManualClock* g_clock = nullptr;
platform::RecordingMedia* g_media = nullptr;
platform::RecordingShell* g_shell = nullptr;
ScriptedDialogs* g_defaultDialogs = nullptr;

// Gives a file, or a folder and everything in it, back its owner's rights,
// so that a test that took them away leaves nothing that can't be removed.
void giveBackOwnerRights(const QFileInfo& entry)
{
    const QString path = entry.absoluteFilePath();
    if (entry.isDir() && !entry.isSymLink()) {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QDir dir(path);
        for (const QFileInfo& inside :
             dir.entryInfoList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System))
            giveBackOwnerRights(inside);
    } else if (!entry.isSymLink()) {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
}

} // namespace

void prepareEnvironment()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("CALVORIN_TEST", "1");
    g_home = new QTemporaryDir();
    qputenv("CALVORIN_HOME", g_home->path().toLocal8Bit());
    g_userFolders = new QTemporaryDir();
    for (const char* folder : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        const QString path = g_userFolders->filePath(QString::fromLatin1(folder).toLower());
        QDir().mkpath(path);
        qputenv(folder, QFile::encodeName(path));
    }
    // Qt's dialogs write sizes and dates as the program has them.
    platform::PrepareProgramLocale();
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // Also when the run ends some other way than through the end of main.
    std::atexit(removeHome);
}

void prepareCopyEnvironment(const QString& runHome)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("CALVORIN_TEST", "1");
    g_copyHome = runHome;
    platform::PrepareProgramLocale();
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
}

void removeHome()
{
    delete g_userFolders;
    g_userFolders = nullptr;
    if (!g_home)
        return;
    giveBackOwnerRights(QFileInfo(g_home->path()));
    delete g_home; // removes the folder and what is in it
    g_home = nullptr;
}

QString userConfigFolder()
{
    return g_userFolders ? g_userFolders->filePath(QStringLiteral("xdg_config_home"))
                         : qEnvironmentVariable("XDG_CONFIG_HOME");
}

void installHosts()
{
    platform::SettleProgramLocale();
    prepareApplication();
    // Whatever the machine's locale, tests read and write numbers in French.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // Qt's own words (its dialogs', and the boxes they show) in French, as
    // the program's start installs them.
    platform::InstallQtTranslations();
    g_clock = new platform::ManualClock();
    platform::setClockHost(g_clock);
    g_media = new platform::RecordingMedia();
    platform::setMediaHost(g_media);
    g_shell = new platform::RecordingShell();
    platform::setShellHost(g_shell);
    g_defaultDialogs = new ScriptedDialogs(); // expects nothing: every box fails
    FormBase::setModalHandler([](FormBase& form) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected modal window %1").arg(form.objectName())), __FILE__,
                     __LINE__);
        form.Hide();
    });
}

void resetProgramVariables()
{
    SharedState::reset();
    // The editor shows only while its switch is on, as a fresh settings store
    // has it; a test of the switch turns it off itself.
    SharedState::User_Editor = true;
    // The rules window's variables outlive the window, not the run.
    RulesWindow::ResetWindowVariables();
    RulesWindow::setExampleCheck({});
    rule_texts::setReader({});
}

void freshProgram()
{
    closeOpenMenus();
    FormBase::unloadAll();
    resetProgramVariables();
    // Qt's state as a run leaves it, then as a new run finds it in its
    // emptied home: nothing.
    platform::EndQtState();
    QDir dir(home());
    // A link leading nowhere goes too (only the system's entries list it).
    for (const QFileInfo& entry :
         dir.entryInfoList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System)) {
        giveBackOwnerRights(entry);
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(entry.absoluteFilePath());
    }
    platform::ResetRegistry();
    platform::ForgetThisRunsSettings();
    platform::ResetPaths();
    ForgetWorkDirectoryRefusalTold();
    platform::PlaceQtState();
    OperandGenerator() = GeneratorState{};
    setRandomSource(nullptr);
    g_media->played.clear();
    g_shell->opened.clear();
    g_shell->succeed = true;
}

platform::ManualClock& clock() { return *g_clock; }
platform::RecordingMedia& media() { return *g_media; }
platform::RecordingShell& shell() { return *g_shell; }
QString home() { return g_home ? g_home->path() : g_copyHome; }

QString userCacheFolder(uid_t user, gid_t group)
{
    const QString own = g_userFolders ? g_userFolders->filePath(QStringLiteral("xdg_cache_home"))
                                      : qEnvironmentVariable("XDG_CACHE_HOME");
    if (user == ::geteuid() || !g_userFolders)
        return own;
    // The other users go through the run's user folders to their own, and
    // read nothing else there.
    const QString users = g_userFolders->filePath(QStringLiteral("users"));
    const QString his = users + QLatin1Char('/') + QString::number(user);
    const QString cache = his + QStringLiteral("/xdg_cache_home");
    if (!QFileInfo(cache).isDir()) {
        QDir().mkpath(cache);
        for (const QString& folder : {g_userFolders->path(), users})
            ::chmod(QFile::encodeName(folder).constData(), 0711);
        for (const QString& folder : {his, cache}) {
            ::chown(QFile::encodeName(folder).constData(), user, group);
            ::chmod(QFile::encodeName(folder).constData(), 0700);
        }
    }
    return cache;
}

QString sheetsFolder()
{
    return home() + QStringLiteral("/Fiches");
}

QString sheetPath(const QString& name)
{
    return sheetsFolder() + QLatin1Char('/') + name;
}

void writeSheetFile(const QString& name, const QByteArray& bytes)
{
    QDir().mkpath(sheetsFolder());
    QFile file(sheetPath(name));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<absent>");
    return file.readAll();
}

qint64 goneProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

void waitForEventLoopTurns(int turns)
{
    int turned = 0;
    QTimer witness;
    witness.setInterval(0);
    QObject::connect(&witness, &QTimer::timeout, [&] { ++turned; });
    witness.start();
    QTRY_VERIFY(turned >= turns);
}

int pixelsOfColour(const QImage& image, const QColor& colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == colour;
    return n;
}

} // namespace calvorin::test

ScriptedDialogs::ScriptedDialogs()
{
    m_previous = platform::setDialogHost(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    platform::setDialogHost(m_previous);
}

ScriptedDialogs& ScriptedDialogs::expect(int icon, const QString& text, int answer, const QString& title)
{
    Expected e;
    e.kind = QStringLiteral("msgbox");
    e.icon = icon;
    e.text = text;
    e.anyText = text.isNull();
    e.answer = answer;
    e.title = title;
    m_expected << e;
    return *this;
}

ScriptedDialogs& ScriptedDialogs::whileShown(std::function<void()> act)
{
    if (m_expected.isEmpty())
        QTest::qFail("whileShown without a box expected before it", __FILE__, __LINE__);
    else
        m_expected.last().whileShown = std::move(act);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectChoice(const QString& text, const QString& button, const QString& title)
{
    Expected e;
    e.kind = QStringLiteral("choice");
    e.text = text;
    e.anyText = text.isNull();
    e.textAnswer = button;
    e.title = title;
    m_expected << e;
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectInput(const QString& answer, bool cancel, const QString& prompt)
{
    Expected e;
    e.kind = QStringLiteral("input");
    e.textAnswer = answer;
    e.cancel = cancel;
    e.text = prompt;
    e.anyText = prompt.isNull();
    m_expected << e;
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectOpenFile(const QString& path)
{
    Expected e;
    e.kind = QStringLiteral("open");
    e.textAnswer = path;
    e.cancel = path.isEmpty();
    e.anyText = true;
    m_expected << e;
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectSaveFile(const QString& path)
{
    Expected e;
    e.kind = QStringLiteral("save");
    e.textAnswer = path;
    e.cancel = path.isEmpty();
    e.anyText = true;
    m_expected << e;
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectSaveDialog(std::function<void(QFileDialog&)> drive)
{
    Expected e;
    e.kind = QStringLiteral("save");
    e.saveDialogDrive = std::move(drive);
    e.anyText = true;
    m_expected << e;
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectColor(const QColor& color)
{
    Expected e;
    e.kind = QStringLiteral("color");
    e.color = color;
    e.cancel = !color.isValid();
    e.anyText = true;
    m_expected << e;
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectPrinter(bool accept, std::function<void(QPrinter&)> setup)
{
    Expected e;
    e.kind = QStringLiteral("printer");
    e.cancel = !accept;
    e.printerSetup = std::move(setup);
    e.anyText = true;
    m_expected << e;
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectFolder(const QString& folder)
{
    Expected e;
    e.kind = QStringLiteral("folder");
    e.textAnswer = folder;
    e.cancel = folder.isEmpty();
    e.anyText = true;
    m_expected << e;
    return *this;
}

QStringList ScriptedDialogs::messages() const
{
    QStringList texts;
    for (const ShownDialog& d : m_shown)
        if (d.kind == QStringLiteral("msgbox"))
            texts << d.text;
    return texts;
}

ScriptedDialogs::Expected ScriptedDialogs::take(const QString& kind, const QString& what)
{
    // The boxes nobody expected are counted test by test (the default host
    // lives through the whole run).
    const QByteArray test = QByteArray(QTest::currentTestFunction()) + '/' + QTest::currentDataTag();
    if (test != m_unexpectedIn) {
        m_unexpectedIn = test;
        m_unexpected = 0;
    }
    if (m_expected.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected %1: «%2»").arg(kind, what)), __FILE__, __LINE__);
        // The test has failed already, and its box is answered so that the
        // program goes on (inputBox). Past this many, the program is asking
        // in a loop that no answer here ends, and the run stops.
        if (++m_unexpected > 200)
            qFatal("more than 200 boxes nobody expected: the program asks again and again");
        Expected none;
        none.kind = kind;
        none.cancel = true;
        none.answer = MsgBox::Cancel;
        none.unscripted = true;
        return none;
    }
    Expected e = m_expected.takeFirst();
    if (e.kind != kind) {
        QTest::qFail(qPrintable(QStringLiteral("expected a %1 but a %2 was shown: «%3»").arg(e.kind, kind, what)),
                     __FILE__, __LINE__);
        e.unscripted = true;
    } else if (!e.anyText && e.text != what) {
        QTest::qFail(qPrintable(QStringLiteral("%1 shown «%2», expected «%3»").arg(kind, what, e.text)), __FILE__,
                     __LINE__);
    }
    return e;
}

int ScriptedDialogs::messageBox(const QString& text, int style, const QString& title)
{
    m_shown << ShownDialog{QStringLiteral("msgbox"), text, title, style};
    Expected e = take(QStringLiteral("msgbox"), text);
    if (e.kind == QStringLiteral("msgbox") && e.icon >= 0 && MsgBox::icon(style) != e.icon)
        QTest::qFail(qPrintable(QStringLiteral("box «%1» had icon %2, expected %3")
                                    .arg(text).arg(MsgBox::icon(style)).arg(e.icon)),
                     __FILE__, __LINE__);
    if (!e.title.isEmpty() && e.title != title)
        QTest::qFail(qPrintable(QStringLiteral("box «%1» had title «%2», expected «%3»").arg(text, title, e.title)),
                     __FILE__, __LINE__);
    if (e.whileShown)
        e.whileShown();
    return e.answer;
}

int ScriptedDialogs::choiceBox(const ChoiceBoxRequest& request)
{
    const int escape = request.escapeButton >= 0 ? request.escapeButton : int(request.buttons.size()) - 1;
    m_shown << ShownDialog{QStringLiteral("choice"), request.text, request.title, request.icon, request.buttons,
                           request.defaultButton, escape};
    Expected e = take(QStringLiteral("choice"), request.text);
    if (e.kind != QStringLiteral("choice"))
        return escape;
    if (!e.title.isEmpty() && e.title != request.title)
        QTest::qFail(qPrintable(QStringLiteral("box «%1» had title «%2», expected «%3»").arg(request.text, request.title,
                                                                                            e.title)),
                     __FILE__, __LINE__);
    const int pressed = int(request.buttons.indexOf(e.textAnswer));
    if (pressed < 0) {
        QTest::qFail(qPrintable(QStringLiteral("box «%1» has no button «%2» (it has «%3»)")
                                    .arg(request.text, e.textAnswer, request.buttons.join(QStringLiteral("», «")))),
                     __FILE__, __LINE__);
        return escape;
    }
    return pressed;
}

bool ScriptedDialogs::inputBox(const QString& prompt, const QString& title, const QString&, QString& answer)
{
    m_shown << ShownDialog{QStringLiteral("input"), prompt, title, 0};
    Expected e = take(QStringLiteral("input"), prompt);
    // A box no test scripted, in a test that has failed for it: answered
    // with a text rather than cancelled, since a question the program asks
    // until it is answered (the names of a first run) would otherwise come
    // back for ever, and the rows after this one would never run. The test
    // then goes on to its own checks, and fails alone.
    if (e.unscripted) {
        answer = QStringLiteral("réponse d'un test en échec");
        return true;
    }
    if (e.cancel)
        return false;
    answer = e.textAnswer;
    return true;
}

bool ScriptedDialogs::openFile(const FileDialogRequest& request, QString& path)
{
    fileRequests << request;
    m_shown << ShownDialog{QStringLiteral("open"), request.title, request.title, 0};
    Expected e = take(QStringLiteral("open"), request.title);
    if (e.whileShown)
        e.whileShown();
    if (e.cancel)
        return false;
    path = e.textAnswer;
    return true;
}

namespace {

// The name Qt's save dialog gives back for a name typed: the default
// extension added to a name whose last part has no dot, a folder's excepted,
// a relative name looked for as a folder where the program runs
// (QFileDialog::selectedFiles).
QString withDefaultSuffix(const QString& typed, const QString& suffix)
{
    const QFileInfo info(typed);
    if (suffix.isEmpty() || info.isDir() || info.fileName().contains(QLatin1Char('.')))
        return typed;
    return typed + QLatin1Char('.') + suffix;
}

} // namespace

bool ScriptedDialogs::saveFile(const FileDialogRequest& request, QString& path)
{
    fileRequests << request;
    // As Qt's dialog takes a name: with its default extension, and a file
    // there by that name asked about in the dialog's own box before the
    // dialog takes it; "Non" leaves the dialog open for the next answer.
    // Where the dialog itself is expected, it is shown and driven.
    const QString title =
        request.title.isEmpty() ? QCoreApplication::translate("QFileDialog", "Save As") : request.title;
    // The folder the dialog shows, where a name answered is taken as typed:
    // the request's (Qt's dialog, given none, shows the one the program runs
    // in), then each folder an answer opened.
    QString shown = QDir(request.folder.isEmpty() ? QDir::currentPath() : request.folder).absolutePath();
    for (;;) {
        m_shown << ShownDialog{QStringLiteral("save"), request.title, request.title, 0};
        Expected e = take(QStringLiteral("save"), request.title);
        if (e.whileShown)
            e.whileShown();
        if (e.saveDialogDrive) {
            // Driven once it is shown, from the loop of its own exec.
            QTimer shown;
            shown.setInterval(0);
            QObject::connect(&shown, &QTimer::timeout, [&shown, &e] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                if (!dialog || !dialog->isVisible())
                    return;
                shown.stop();
                e.saveDialogDrive(*dialog);
                if (dialog->isVisible())
                    dialog->reject();
            });
            shown.start();
            return platform::realDialogHost().saveFile(request, path);
        }
        if (e.cancel || e.unscripted)
            return false;
        // A folder is opened, judged as the program's dialog judges a name
        // typed: the next answer is taken there.
        if (const QString folder = TypedFolder(e.textAnswer, shown); !folder.isEmpty()) {
            shown = folder;
            continue;
        }
        QString chosen = withDefaultSuffix(e.textAnswer, request.defaultSuffix);
        if (QDir::isRelativePath(chosen))
            chosen = shown + QLatin1Char('/') + chosen;
        const QFileInfo file(chosen);
        if (request.confirmOverwrite && IsFileToReplace(file.filePath()) && !AskToReplaceFile(file.filePath(), title))
            continue;
        path = chosen;
        return true;
    }
}

bool ScriptedDialogs::color(const QColor&, QColor& chosen)
{
    m_shown << ShownDialog{QStringLiteral("color"), QString(), QString(), 0};
    Expected e = take(QStringLiteral("color"), QString());
    if (e.cancel)
        return false;
    chosen = e.color;
    return true;
}

ScriptedDialogs& ScriptedDialogs::expectPrintDialog(std::function<void(QPrintDialog&)> drive)
{
    Expected e;
    e.kind = QStringLiteral("printer");
    e.printDialogDrive = std::move(drive);
    e.anyText = true;
    m_expected << e;
    return *this;
}

bool ScriptedDialogs::printer(QPrinter& printer, const PrinterDialogRequest& request)
{
    printerRequests << request;
    m_shown << ShownDialog{QStringLiteral("printer"), request.title, request.title, 0};
    Expected e = take(QStringLiteral("printer"), QString());
    if (e.printDialogDrive) {
        // Driven once it is shown, from the loop of its own exec.
        QTimer shown;
        shown.setInterval(0);
        QObject::connect(&shown, &QTimer::timeout, [&shown, &e] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            shown.stop();
            e.printDialogDrive(*dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        shown.start();
        return platform::realDialogHost().printer(printer, request);
    }
    if (e.whileShown)
        e.whileShown();
    if (e.cancel)
        return false;
    if (e.printerSetup)
        e.printerSetup(printer);
    return true;
}

bool ScriptedDialogs::folder(const QString& title, const QString&, QString& folder)
{
    m_shown << ShownDialog{QStringLiteral("folder"), title, title, 0};
    Expected e = take(QStringLiteral("folder"), title);
    if (e.cancel)
        return false;
    folder = e.textAnswer;
    return true;
}

namespace {

// A window of the program on the screen that a dialog may belong to.
bool shownWindow(const QWidget* w, const QWidget* dialog)
{
    if (!w || w == dialog || !w->isVisible())
        return false;
    const Qt::WindowType type = w->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen && type != Qt::Desktop;
}

// A modal window shown while another window of the program is on the screen
// belongs to one of them, so that the desktop keeps it above that window
// (one shown while none is, as on a first run, may belong to none).
void checkModalOwner(FormBase& form)
{
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    if (std::none_of(windows.begin(), windows.end(), [&](QWidget* w) { return shownWindow(w, &form); }))
        return;
    const QWindow* owner = form.windowHandle() ? form.windowHandle()->transientParent() : nullptr;
    if (std::none_of(windows.begin(), windows.end(),
                     [&](QWidget* w) { return shownWindow(w, &form) && owner && w->windowHandle() == owner; }))
        QTest::qFail(qPrintable(QStringLiteral("the modal window %1 belongs to no window on the screen")
                                    .arg(form.objectName())),
                     __FILE__, __LINE__);
}

} // namespace

ModalScript::ModalScript(std::function<void(FormBase&)> handler) : m_count(std::make_shared<int>(0))
{
    auto count = m_count;
    m_previous = FormBase::setModalHandler([handler, count](FormBase& form) {
        ++*count;
        checkModalOwner(form);
        handler(form);
    });
}

ModalScript::~ModalScript()
{
    FormBase::setModalHandler(m_previous);
}

void closeOpenMenus()
{
    // Each close gives the keys back to the popup under it, if any; a menu
    // that does not go (its close refused) is hidden.
    for (int left = 32; left > 0; --left) {
        QWidget* open = QApplication::activePopupWidget();
        if (!open)
            break;
        if (!open->close())
            open->hide();
    }
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<QMenu*>(top) && top->isVisible())
            top->hide();
}

bool chooseFromBoxMenu(QWidget* box, const std::function<bool(const QAction*)>& entry)
{
    // The right button's press gives the box the focus as any click does;
    // the menu then opens where it was made.
    if (!box->hasFocus() && (box->focusPolicy() & Qt::ClickFocus))
        box->setFocus(Qt::MouseFocusReason);
    // A text area hears the mouse through its viewport.
    QWidget* clicked = box;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(box))
        clicked = area->viewport();
    const QPoint at(10, clicked->height() / 2);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, clicked->mapToGlobal(at));
    QApplication::sendEvent(clicked, &menuEvent);
    QPointer<QMenu> menu;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(top); m && m->isVisible())
            menu = m;
    if (!menu)
        return false;
    QAction* chosen = nullptr;
    for (QAction* a : menu->actions())
        if (!chosen && entry(a))
            chosen = a;
    // The entry is clicked, as the user does: the menu closes and gives the
    // focus back to the box, then the entry acts (an entry triggered with
    // the menu still open would hide what the focus coming back does).
    if (chosen)
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
    if (menu && menu->isVisible())
        menu->close();
    return chosen != nullptr;
}

std::function<bool(const QAction*)> entryOfKey(QKeySequence::StandardKey key)
{
    const QString shown = QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText);
    return [shown](const QAction* a) { return a->text().endsWith(shown); };
}

std::function<bool(const QAction*)> entryOfBoxWord(const char* qtWord)
{
    const QStringList words{QCoreApplication::translate("QLineEdit", qtWord),
                            QCoreApplication::translate("QWidgetTextControl", qtWord)};
    return [words](const QAction* a) {
        for (const QString& word : words)
            if (a->text() == word || a->text().startsWith(word + QLatin1Char('\t')))
                return true;
        return false;
    };
}

std::function<bool(const QAction*)> entryOfLineBoxWord(const char* qtWord)
{
    const QString word = QCoreApplication::translate("QLineEdit", qtWord);
    return [word](const QAction* a) { return a->text() == word; };
}

void doubleClick(QWidget* control)
{
    const QPoint at = control->rect().center();
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(control, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(control, Qt::LeftButton, Qt::NoModifier, at);
}

void afterDoubleClickTime()
{
    calvorin::test::clock().advance(platform::DoubleClickTime() + 1);
}

QAction* action(QWidget& window, const QString& name)
{
    QAction* found = window.findChild<QAction*>(name);
    if (!found) {
        QTest::qFail(qPrintable(QStringLiteral("no action %1 in %2").arg(name, window.objectName())), __FILE__,
                     __LINE__);
        throw std::runtime_error("action not found");
    }
    return found;
}
