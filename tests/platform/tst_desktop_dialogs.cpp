// The desktop's part of the program: Qt's own dialogs as the program shows
// them (French words, French sizes and dates, titles and columns whole) and
// the launcher that shows a page in the browser, failing where no browser is.
#include "support/harness.h"

#include "platform/program_locale.h"
#include "platform/shell_open.h"
#include "shell/help_viewer.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QListView>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QWindow>

#include <optional>

namespace {

// Writes a file of `bytes` bytes last changed at `when`.
void makeFile(const QString& path, qint64 bytes, const QDateTime& when)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(bytes, 'a'));
    QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
    file.close();
}

// The words Qt's dialogs say in English, which the French catalogue replaces
// (those that French writes the same, "Type", "Options", "Copies", left out).
const QStringList kEnglish = {
    "Cancel", "Open", "Save", "Choose", "Look in:", "File name:", "Files of type:", "Name", "Size", "Date Modified",
    "Folder", "Drive", "Shortcut", "Unknown", "Back", "Forward", "Parent Directory", "Create New Folder", "List View",
    "Detail View", "Basic colors", "Custom colors", "Pick Screen Color", "Add to Custom Colors", "Hue:", "Sat:",
    "Val:", "Red:", "Green:", "Blue:", "Alpha channel:", "Font", "Font style", "Effects", "Strikeout", "Underline",
    "Sample", "Writing System", "Print", "Printer", "Properties", "Print range", "Collate", "Yes", "No",
    "Close", "Directory:", "bytes", "KiB", "MiB"};

// Every text of a dialog the user reads: its title, labels, buttons, group
// titles, tabs, list headers and list items.
QStringList textsOf(QWidget* dialog)
{
    QStringList texts{dialog->windowTitle()};
    for (auto* l : dialog->findChildren<QLabel*>())
        texts << l->text();
    for (auto* b : dialog->findChildren<QAbstractButton*>())
        texts << b->text() << b->toolTip();
    for (auto* g : dialog->findChildren<QGroupBox*>())
        texts << g->title();
    for (auto* t : dialog->findChildren<QTabWidget*>())
        for (int i = 0; i < t->count(); ++i)
            texts << t->tabText(i);
    for (auto* h : dialog->findChildren<QHeaderView*>())
        if (h->model())
            for (int i = 0; i < h->count(); ++i)
                texts << h->model()->headerData(i, h->orientation()).toString();
    for (auto* v : dialog->findChildren<QAbstractItemView*>())
        if (v->model() && v->isVisible())
            for (int r = 0; r < std::min(v->model()->rowCount(v->rootIndex()), 50); ++r)
                for (int c = 0; c < v->model()->columnCount(v->rootIndex()); ++c)
                    texts << v->model()->index(r, c, v->rootIndex()).data().toString();
    QStringList cleaned;
    for (QString t : texts) {
        t.remove(QLatin1Char('&'));
        if (!t.trimmed().isEmpty())
            cleaned << t.trimmed();
    }
    return cleaned;
}

// The words of `texts` Qt left in English.
QStringList englishIn(const QStringList& texts)
{
    QStringList found;
    for (const QString& t : texts)
        for (const QString& word : kEnglish)
            if (t == word || t.endsWith(QLatin1Char(' ') + word) || t.startsWith(word + QLatin1Char(' ')))
                found << t;
    return found;
}

using Maker = std::function<QDialog*()>;

// A program the shell may start in the place of the desktop's launcher.
void writeLauncher(const QString& folder, const QByteArray& script)
{
    QFile launcher(folder + QStringLiteral("/xdg-open"));
    QVERIFY(launcher.open(QIODevice::WriteOnly));
    launcher.write("#!/bin/sh\n" + script);
    launcher.close();
    QVERIFY(launcher.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// The real shell host, found programs only in `folder`, for the object's life.
struct RealShellWithPath {
    explicit RealShellWithPath(const QString& folder)
        : recording(platform::setShellHost(nullptr)), path(qgetenv("PATH")), browser(qgetenv("BROWSER"))
    {
        qputenv("PATH", QFile::encodeName(folder));
        qunsetenv("BROWSER");
        qunsetenv("DEFAULT_BROWSER");
    }
    ~RealShellWithPath()
    {
        platform::setShellHost(recording);
        qputenv("PATH", path);
        if (!browser.isNull())
            qputenv("BROWSER", browser);
    }
    platform::ShellHost* recording;
    QByteArray path;
    QByteArray browser;
};

// Whether the file dialog's model told it has read `folder` to its end.
bool folderLoaded(const QSignalSpy& loaded, const QString& folder)
{
    const QString wanted = QFileInfo(folder).canonicalFilePath();
    for (const QList<QVariant>& signal : loaded)
        if (QFileInfo(signal.value(0).toString()).canonicalFilePath() == wanted)
            return true;
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Maker)
Q_DECLARE_METATYPE(std::function<bool()>)

namespace {
// A window of the program that boxes and dialogs are opened from.
class DialogsOwnerWindow : public Form<DialogsOwnerWindow> {
public:
    DialogsOwnerWindow() : Form<DialogsOwnerWindow>(QStringLiteral("DialogsOwner"), Kind::TopLevel)
    {
        resize(300, 200);
    }
};
} // namespace

class tst_DesktopDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { platform::InstallQtTranslations(); }
    void init() { calvorin::test::freshProgram(); }

    // A file's size and date in the open and save dialogs read as French
    // does: "120,56 Kio", "03/12/2024 10:05", not "120.56 KiB", "3 Dec 2024".
    void fileDialogWritesSizesAndDatesInFrench_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("open") << false;
        QTest::newRow("save") << true;
    }
    void fileDialogWritesSizesAndDatesInFrench()
    {
        QFETCH(bool, save);
        QTemporaryDir folder;
        const QDateTime when(QDate(2024, 12, 3), QTime(10, 5));
        makeFile(folder.filePath(QStringLiteral("notes de la semaine.txt")), 123456, when);
        makeFile(folder.filePath(QStringLiteral("court.txt")), 300, when);
        FileDialogRequest request;
        request.folder = folder.path();
        request.filter = QStringLiteral("Fichiers Texte (*.TXT)|*.TXT");
        const std::unique_ptr<QFileDialog> dialog = platform::MakeFileDialog(request, save);
        dialog->show();
        auto* model = dialog->findChild<QFileSystemModel*>();
        QVERIFY(model);
        const QModelIndex root = model->index(folder.path());
        QTRY_COMPARE(model->rowCount(root), 2);
        auto row = [&](const QString& name) { return model->index(folder.filePath(name)).row(); };
        const int big = row(QStringLiteral("notes de la semaine.txt"));
        const int small = row(QStringLiteral("court.txt"));
        QTRY_COMPARE(model->index(big, 1, root).data().toString(), QStringLiteral("120,56 Kio"));
        QCOMPARE(model->index(small, 1, root).data().toString(), QStringLiteral("300 octets"));
        QCOMPARE(model->index(big, 3, root).data().toString(), QStringLiteral("03/12/2024 10:05"));
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Taille"));
        QCOMPARE(model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Dernière modification"));
    }

    // "Tous les fichiers (*.*)" lists every file, those without a dot in
    // their name too ("notes", "passe"), as it does where the filter comes
    // from; the text files' filter lists names in capitals and in small
    // letters.
    void fileDialogFilterListsItsFiles_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("text files") << 0 << QStringList{"DEVOIR.TXT", "notes.txt"};
        QTest::newRow("every file") << 1 << QStringList{"DEVOIR.TXT", "image.png", "notes", "notes.txt"};
    }
    void fileDialogFilterListsItsFiles()
    {
        QFETCH(int, filter);
        QFETCH(QStringList, listed);
        QTemporaryDir folder;
        const QDateTime when(QDate(2024, 12, 3), QTime(10, 5));
        for (const char* name : {"DEVOIR.TXT", "notes.txt", "notes", "image.png"})
            makeFile(folder.filePath(QLatin1String(name)), 10, when);
        FileDialogRequest request;
        request.folder = folder.path();
        request.filter = QStringLiteral("Fichiers Texte (*.TXT)|*.TXT|Tous les fichiers (*.*)|*.*");
        const std::unique_ptr<QFileDialog> dialog = platform::MakeFileDialog(request, false);
        dialog->selectNameFilter(dialog->nameFilters().at(filter));
        dialog->show();
        auto* model = dialog->findChild<QFileSystemModel*>();
        QVERIFY(model);
        const QModelIndex root = model->index(folder.path());
        QTRY_VERIFY(model->rowCount(root) > 0);
        QStringList shown;
        auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
        QVERIFY(view);
        QTRY_COMPARE(view->model()->rowCount(view->rootIndex()), listed.size());
        for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
            shown << view->model()->index(row, 0, view->rootIndex()).data().toString();
        shown.sort();
        QCOMPARE(shown, listed);
    }

    // Every column of the file dialog's list shows its texts whole: a long
    // name is not cut in its middle ("doc…rut"), nor a size or a date.
    void fileDialogColumnsShowWhole()
    {
        QTemporaryDir folder;
        const QDateTime when(QDate(2024, 12, 23), QTime(18, 45));
        for (const QString& name : {QStringLiteral("documents de la classe de CM2 pour le trimestre.txt"),
                                    QStringLiteral("a.txt"), QStringLiteral("résultats du brouillon.txt")})
            makeFile(folder.filePath(name), 987654, when);
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Travaux de l'année précédente")));
        FileDialogRequest request;
        request.folder = folder.path();
        request.filter = QStringLiteral("Tous les fichiers (*.*)|*.*");
        const std::unique_ptr<QFileDialog> dialog = platform::MakeFileDialog(request, false);
        auto* model = dialog->findChild<QFileSystemModel*>();
        QVERIFY(model);
        // The dialog fits its columns once the folder is read: the look waits for that.
        QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
        dialog->show();
        auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        QVERIFY(view && view->isVisible());
        const QModelIndex root = view->rootIndex();
        QTRY_COMPARE(model->rowCount(root), 4);
        QTRY_VERIFY(!model->index(0, 1, root).data().toString().isEmpty() ||
                    !model->index(1, 1, root).data().toString().isEmpty());
        QTRY_VERIFY(folderLoaded(loaded, folder.path()));
        QCoreApplication::processEvents();
        QStyleOptionViewItem option;
        option.initFrom(view);
        for (int r = 0; r < model->rowCount(root); ++r)
            for (int c = 0; c < model->columnCount(root); ++c) {
                if (view->isColumnHidden(c))
                    continue;
                const QModelIndex index = model->index(r, c, root);
                const QString text = index.data().toString();
                if (text.isEmpty())
                    continue;
                const int needed = view->itemDelegateForIndex(index)->sizeHint(option, index).width()
                    + (c == 0 ? view->indentation() : 0);
                QVERIFY2(view->header()->sectionSize(c) >= needed,
                         qPrintable(QStringLiteral("\"%1\" needs %2 px, has %3").arg(text).arg(needed)
                                        .arg(view->header()->sectionSize(c))));
            }
    }

    // A box whose text is short is still as wide as its title needs beside
    // the window manager's buttons: "CALVORIN" whole, not "CAL…RIN".
    void messageBoxTitleShowsWhole_data()
    {
        QTest::addColumn<QString>("title");
        QTest::newRow("the program's title") << "CALVORIN";
        QTest::newRow("a window's title") << "Calculateur";
        QTest::newRow("a long title") << "Les règles du calcul et de la démonstration";
    }
    void messageBoxTitleShowsWhole()
    {
        QFETCH(QString, title);
        QList<platform::MessageBoxAnswer> answers;
        const std::unique_ptr<QMessageBox> box = platform::MakeMessageBox(QStringLiteral("Oui."), MsgBox::OKOnly,
                                                                          title, answers);
        const std::unique_ptr<QInputDialog> input = platform::MakeInputBox(QStringLiteral("Nom :"), title, QString());
        ChoiceBoxRequest request;
        request.text = QStringLiteral("Oui.");
        request.title = title;
        request.buttons = {QStringLiteral("&Ajouter"), QStringLiteral("Annuler")};
        QList<QPushButton*> made;
        const std::unique_ptr<QMessageBox> choice = platform::MakeChoiceBox(request, made);
        QCOMPARE(made.size(), 2);
        QFont bar = QApplication::font();
        bar.setBold(true);
        // The title, and an icon and three buttons of 30 pixels beside it.
        const int needed = QFontMetrics(bar).horizontalAdvance(title) + 4 * 30;
        for (QDialog* dialog : {static_cast<QDialog*>(box.get()), static_cast<QDialog*>(input.get()),
                                static_cast<QDialog*>(choice.get())}) {
            dialog->show();
            QCoreApplication::processEvents();
            QVERIFY2(dialog->width() >= needed,
                     qPrintable(QStringLiteral("%1: %2 < %3").arg(dialog->metaObject()->className())
                                    .arg(dialog->width()).arg(needed)));
        }
        QCOMPARE(answers.size(), 1);
        QCOMPARE(answers.first().answer, int(MsgBox::OK));
    }

    // Every kind of dialog the program shows speaks French.
    void everyDialogSpeaksFrench_data()
    {
        QTest::addColumn<Maker>("make");
        static QPrinter printer;
        QTest::newRow("message box") << Maker([] {
            static QList<platform::MessageBoxAnswer> answers;
            return platform::MakeMessageBox(QStringLiteral("Voulez-vous enregistrer ?"),
                                            MsgBox::YesNoCancel | MsgBox::Question, QStringLiteral("CALVORIN"),
                                            answers)
                .release();
        });
        QTest::newRow("input box") << Maker([] {
            return platform::MakeInputBox(QStringLiteral("Entrez votre nom:"), QStringLiteral("CALVORIN"),
                                          QStringLiteral("Nom de l'utilisateur"))
                .release();
        });
        QTest::newRow("open") << Maker([] {
            FileDialogRequest r;
            r.folder = calvorin::test::home();
            r.filter = QStringLiteral("Fichiers Texte (*.TXT)|*.TXT|Tous les fichiers (*.*)|*.*");
            return platform::MakeFileDialog(r, false).release();
        });
        QTest::newRow("save") << Maker([] {
            FileDialogRequest r;
            r.folder = calvorin::test::home();
            r.filter = QStringLiteral("Fichiers Texte (*.TXT)|*.TXT");
            return platform::MakeFileDialog(r, true).release();
        });
        QTest::newRow("folder") << Maker([] {
            return platform::MakeFolderDialog(QStringLiteral("Dossier de travail"), calvorin::test::home()).release();
        });
        QTest::newRow("colour") << Maker([] { return platform::MakeColorDialog(Qt::darkGreen).release(); });
        QTest::newRow("printer") << Maker([] { return platform::MakePrintDialog(printer, {}).release(); });
    }
    void everyDialogSpeaksFrench()
    {
        QFETCH(Maker, make);
        const QString home = calvorin::test::home();
        makeFile(home + QStringLiteral("/lettre.txt"), 5000, QDateTime(QDate(2024, 12, 3), QTime(10, 5)));
        QVERIFY(QDir(home).mkpath(QStringLiteral("Fiches")));
        const std::unique_ptr<QDialog> dialog(make());
        auto* model = dialog->findChild<QFileSystemModel*>();
        std::optional<QSignalSpy> loaded;
        if (model)
            loaded.emplace(model, &QFileSystemModel::directoryLoaded);
        dialog->show();
        // A file dialog's list is read apart: its two entries, kinds and sizes,
        // and the folder read to its end.
        if (auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView")); view && view->model()) {
            QTRY_VERIFY(view->model()->rowCount(view->rootIndex()) >= 1 &&
                        !view->model()->index(0, 2, view->rootIndex()).data().toString().isEmpty());
            if (loaded)
                QTRY_VERIFY(folderLoaded(*loaded, home));
        }
        QCoreApplication::processEvents();
        const QStringList english = englishIn(textsOf(dialog.get()));
        QVERIFY2(english.isEmpty(), qPrintable(english.join(QStringLiteral(" | "))));
        dialog->reject();
    }

    // Every kind of dialog belongs to the window it is opened from, so that
    // the desktop keeps it above that window: the active window of the
    // program, else the main window; none while no window is shown.
    void everyDialogBelongsToTheWindowItIsOpenedFrom_data() { everyDialogSpeaksFrench_data(); }
    void everyDialogBelongsToTheWindowItIsOpenedFrom()
    {
        QFETCH(Maker, make);
        QWidget main;
        main.resize(600, 400);
        FormBase::setMainWindow(&main);
        QDialog from;
        from.resize(300, 200);
        main.show();
        from.show();
        Qt::WindowType type = Qt::Widget;
        auto ownerOf = [&make, &type] {
            const std::unique_ptr<QDialog> dialog(make());
            dialog->show();
            type = dialog->windowType();
            QWindow* owner = dialog->windowHandle()->transientParent();
            dialog->reject();
            return owner;
        };
        from.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&from));
        QCOMPARE(ownerOf(), from.windowHandle());
        QCOMPARE(type, Qt::Dialog);
        // No window of the program active (another program has the front): the main window.
        QApplication::setActiveWindow(nullptr);
        QTRY_VERIFY(!QApplication::activeWindow());
        QCOMPARE(ownerOf(), main.windowHandle());
        QCOMPARE(type, Qt::Dialog);
        FormBase::setMainWindow(nullptr);
        from.hide();
        main.hide();
        // None: it stands alone, a plain window (as a dialog with no owner,
        // the window system would keep it above the program's hidden leader).
        QVERIFY(!ownerOf());
        QCOMPARE(type, Qt::Window);
    }

    // A box or dialog belongs to the window it is opened from and goes with
    // it: when that window is unloaded while the box is open, the box closes
    // at once; when the window is destroyed (the forced release of every
    // window), the box goes along. Either way the caller hears "cancelled"
    // and goes on, and nothing reads or deletes the box after.
    void boxClosesWithItsWindow_data()
    {
        // Asks through the real host; true when the answer is "cancelled".
        QTest::addColumn<std::function<bool()>>("ask");
        QTest::addColumn<QString>("how");
        const QList<std::pair<const char*, std::function<bool()>>> asks = {
            {"message", [] { return MsgBox(QStringLiteral("Le fichier est enregistré."), MsgBox::Exclamation) == MsgBox::OK; }},
            {"question Oui Non Annuler",
             [] {
                 return MsgBox(QStringLiteral("Voulez-vous enregistrer ?"), MsgBox::YesNoCancel | MsgBox::Question)
                        == MsgBox::Cancel;
             }},
            {"question Oui Non",
             [] { return MsgBox(QStringLiteral("Voulez-vous continuer ?"), MsgBox::YesNo | MsgBox::Question) == MsgBox::No; }},
            {"choice",
             [] {
                 ChoiceBoxRequest r;
                 r.text = QStringLiteral("Que faire de l'exercice ?");
                 r.buttons = {QStringLiteral("&Remplacer"), QStringLiteral("&Ajouter"), QStringLiteral("Annuler")};
                 return ChoiceBox(r) == 2;
             }},
            {"input", [] { return InputBox(QStringLiteral("Entrez votre nom:"), QString(), QStringLiteral("Nom")).isEmpty(); }},
            {"open",
             [] {
                 FileDialogRequest r;
                 r.folder = calvorin::test::home();
                 QString path;
                 return !GetOpenFileName(r, path) && path.isEmpty();
             }},
            {"folder",
             [] {
                 QString folder;
                 return !BrowseForFolder(QStringLiteral("Dossier"), calvorin::test::home(), folder) && folder.isEmpty();
             }},
            {"colour",
             [] {
                 QColor chosen;
                 return !ChooseColor(Qt::darkGreen, chosen);
             }},
            {"printer",
             [] {
                 QPrinter printer;
                 return !ChoosePrinter(printer);
             }},
        };
        for (const auto& [name, ask] : asks)
            for (const char* how : {"unloaded", "destroyed"})
                QTest::newRow(qPrintable(QStringLiteral("%1, window %2").arg(QLatin1String(name), QLatin1String(how))))
                    << ask << QString::fromLatin1(how);
    }
    void boxClosesWithItsWindow()
    {
        QFETCH(std::function<bool()>, ask);
        QFETCH(QString, how);
        DialogsOwnerWindow& owner = DialogsOwnerWindow::instance();
        owner.Show();
        QVERIFY(QTest::qWaitForWindowActive(&owner));
        QPointer<QDialog> box;
        bool closedAtOnce = false;
        QTimer watch;
        watch.setInterval(0);
        connect(&watch, &QTimer::timeout, this, [&] {
            auto* shown = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!shown || !shown->isVisible())
                return;
            watch.stop();
            box = shown;
            QVERIFY(box->parentWidget() && box->parentWidget()->window() == &owner);
            if (how == QStringLiteral("unloaded")) {
                QVERIFY(DialogsOwnerWindow::unload());
                closedAtOnce = !box || !box->isVisible();
                if (box && box->isVisible())
                    box->reject(); // left open: closed here, so that the test goes on
            } else {
                FormBase::unloadAll();
                closedAtOnce = !box;
            }
        });
        watch.start();
        platform::DialogHost* scripted = platform::setDialogHost(nullptr);
        const bool cancelled = ask();
        platform::setDialogHost(scripted);
        watch.stop();
        QVERIFY(cancelled);
        QVERIFY(closedAtOnce);
        QVERIFY(!DialogsOwnerWindow::isLoaded());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(box.isNull());
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(w))
                QVERIFY2(!w->isVisible(), qPrintable(w->metaObject()->className()));
    }

    // A box answered gives the front back to the window it was opened from.
    void answeredBoxGivesTheFrontBack()
    {
        QWidget main;
        main.resize(600, 400);
        FormBase::setMainWindow(&main);
        QDialog from;
        from.resize(300, 200);
        main.show();
        from.show();
        from.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&from));
        platform::DialogHost* scripted = platform::setDialogHost(nullptr);
        bool shown = false;
        QWidget* owner = nullptr;
        QTimer::singleShot(0, [&] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                shown = true;
                owner = box->parentWidget();
                QTest::keyClick(box, Qt::Key_Escape);
            }
        });
        MsgBox(QStringLiteral("Le fichier est enregistré."), MsgBox::Information);
        platform::setDialogHost(scripted);
        FormBase::setMainWindow(nullptr);
        QVERIFY(shown);
        QCOMPARE(owner, static_cast<QWidget*>(&from));
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&from));
    }

    // The page goes to the browser through the desktop's launcher; where
    // there is no launcher, or the launcher finds no browser, the caller hears
    // of it (at once, or when the launcher gives up).
    void launcherFailureIsTold_data()
    {
        QTest::addColumn<QByteArray>("launcher"); // empty: none installed
        QTest::addColumn<bool>("fails");
        QTest::newRow("no launcher, no browser") << QByteArray() << true;
        QTest::newRow("a launcher that finds no browser")
            << QByteArray("echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n") << true;
        QTest::newRow("a launcher that shows the page") << QByteArray("echo $$ > \"$SHOWN.pid\"\necho \"$1\" > \"$SHOWN\"\nexit 0\n")
            << false;
    }
    void launcherFailureIsTold()
    {
        QFETCH(QByteArray, launcher);
        QFETCH(bool, fails);
        QTemporaryDir programs;
        if (!launcher.isEmpty())
            writeLauncher(programs.path(), "SHOWN='" + QFile::encodeName(programs.filePath(QStringLiteral("shown"))) +
                                               "'\n" + launcher);
        const QString page = calvorin::test::home() + QStringLiteral("/out.htm");
        makeFile(page, 10, QDateTime::currentDateTime());
        RealShellWithPath real(programs.path());
        int failures = 0;
        ShellOpen(page, [&] { ++failures; });
        if (fails) {
            QTRY_COMPARE(failures, 1);
        } else {
            QTRY_VERIFY(QFile::exists(programs.filePath(QStringLiteral("shown"))));
            QFile shown(programs.filePath(QStringLiteral("shown")));
            QVERIFY(shown.open(QIODevice::ReadOnly));
            QCOMPARE(QString::fromUtf8(shown.readAll()).trimmed(), page);
            // Once the launcher's process is gone, the program has heard how it ended.
            QFile pid(programs.filePath(QStringLiteral("shown.pid")));
            QVERIFY(pid.open(QIODevice::ReadOnly));
            const QString process = QStringLiteral("/proc/") + QString::fromUtf8(pid.readAll()).trimmed();
            QVERIFY(process.size() > 6);
            QTRY_VERIFY(!QFileInfo::exists(process));
            QCOMPARE(failures, 0);
        }
    }

    // A link of the help book to another page stays in the help viewer; a web
    // address goes to the browser, and the user hears when none shows it.
    void helpViewerSendsWebLinksToTheBrowser()
    {
        HelpViewerWindow& viewer = HelpViewerWindow::instance();
        viewer.ShowPage(QStringLiteral(":/help/aide.htm"));
        const QUrl page = viewer.txtAide->source();
        emit viewer.txtAide->anchorClicked(page.resolved(QUrl(QStringLiteral("index.htm"))));
        QVERIFY(viewer.txtAide->source().toString().endsWith(QStringLiteral("index.htm")));
        QVERIFY(calvorin::test::shell().opened.isEmpty());
        const QString web = QStringLiteral("https://www.example.org/calvorin");
        emit viewer.txtAide->anchorClicked(QUrl(web));
        QCOMPARE(calvorin::test::shell().opened, QStringList{web});
        QVERIFY(viewer.txtAide->source().toString().endsWith(QStringLiteral("index.htm")));
        calvorin::test::shell().succeed = false;
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible de lancer votre navigateur par défaut"));
        emit viewer.txtAide->anchorClicked(QUrl(web));
        QVERIFY(boxes.allShown());
    }
};

CALVORIN_TEST_MAIN(tst_DesktopDialogs)
#include "tst_desktop_dialogs.moc"
