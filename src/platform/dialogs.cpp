#include "platform/dialogs.h"
#include "platform/kept_folders.h"
#include "platform/form.h"
#include "platform/path_walk.h"
#include "platform/print_to_file.h"
#include "platform/qt_state.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPrintDialog>
#include <QPrinter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QTreeView>

namespace platform {

namespace {

// The window a box or dialog opened now belongs to: the desktop keeps the
// box above it, and it takes the front back when the box is answered.
QWidget* boxOwner()
{
    return FormBase::dialogOwner();
}

// A box opened while no window of the program is shown (a failure told
// before the start-up window shows) has no owner: it stands alone.
template <class D>
std::unique_ptr<D> placed(std::unique_ptr<D> dialog)
{
    if (!dialog->parentWidget())
        MakeStandAlone(*dialog);
    return dialog;
}

// A box or dialog of the real host, from its making to its answer. It is a
// child of the window it belongs to, so it goes with that window: when the
// window is unloaded while the box is open, the box is closed unanswered (as
// by its close box), and when the window is destroyed it takes the box along.
// Either way the caller hears "cancelled", and nothing reads or deletes the
// box after: it is deleted here only when it is still there. What Qt wrote
// of its state as the dialog went (the colour dialog writes its custom
// colours only once it is wholly gone) is kept before the caller goes on.
template <class D>
class Asked {
public:
    explicit Asked(std::unique_ptr<D> dialog) : m_dialog(dialog.release()) {}
    ~Asked()
    {
        delete m_dialog.data();
        KeepQtState();
    }
    Asked(const Asked&) = delete;
    Asked& operator=(const Asked&) = delete;

    // Shows it until it is answered (Accepted or Rejected); its window then
    // has the front again, unless the user went to another window of the
    // program meanwhile. Rejected when its window went away meanwhile.
    int exec();
    // Whether the box is still there, to be read.
    bool readable() const { return !m_dialog.isNull() && !m_ownerGone; }
    D* operator->() const { return m_dialog.data(); }

private:
    QPointer<D> m_dialog;
    bool m_ownerGone = false;
};

template <class D>
int Asked<D>::exec()
{
    if (!m_dialog)
        return QDialog::Rejected;
    const QPointer<QWidget> window = m_dialog->parentWidget() ? m_dialog->parentWidget()->window() : nullptr;
    const bool owned = window != nullptr;
    const QMetaObject::Connection unloaded =
        QObject::connect(&FormBase::events(), &FormEvents::formUnloaded, m_dialog.data(), [this, window](FormBase* form) {
            if (!window || !m_dialog || (form != window && form->frame() != window))
                return;
            m_ownerGone = true;
            m_dialog->reject();
        });
    const int result = m_dialog->exec();
    if (!m_dialog || (owned && !window)) {
        m_ownerGone = true;
        return QDialog::Rejected;
    }
    QObject::disconnect(unloaded);
    if (m_ownerGone)
        return QDialog::Rejected;
    QWidget* active = QApplication::activeWindow();
    if (window && window->isVisible() && (!active || active == m_dialog.data())) {
        window->raise();
        window->activateWindow();
    }
    return result;
}

// What a window manager puts beside a title: the window's icon and up to
// three buttons, 20 to 30 pixels each on the usual desktops, and margins.
constexpr int kTitleBarDecorations = 150;

// The width a window needs for its title bar to show its title whole. The bar
// is the window manager's; its font is taken as the application's, in bold.
int titleBarWidth(const QString& title)
{
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + kTitleBarDecorations;
}

// The kinds of the file dialog's list in French: Qt's French catalogue has no
// word for a folder ("Folder") or a drive; a file's kind is its type's own
// description, which the system gives in the user's language. A file's kind
// and icon come from its name alone ("Fichier" for a name that tells none):
// Qt would otherwise open and read every file listed whose name tells
// nothing, and in a folder every user may write, another user's link leads
// it to a file of the user's elsewhere, which no reader of the program reads
// through.
class FrenchKinds : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QString type(const QFileInfo& info) const override
    {
        if (info.isRoot())
            return QStringLiteral("Lecteur");
        if (info.isDir())
            return QStringLiteral("Dossier");
        if (info.isFile()) {
            const QMimeType kind = byName(info);
            return kind.isDefault() || kind.comment().isEmpty() ? QStringLiteral("Fichier") : kind.comment();
        }
        if (info.isSymLink())
            return QStringLiteral("Raccourci");
        return QStringLiteral("Inconnu");
    }
    QIcon icon(const QFileInfo& info) const override
    {
        if (info.isRoot())
            return icon(Drive);
        if (info.isDir())
            return icon(Folder);
        const QMimeType kind = byName(info);
        QIcon shown = QIcon::fromTheme(kind.iconName());
        if (shown.isNull())
            shown = QIcon::fromTheme(kind.genericIconName());
        return shown.isNull() ? icon(File) : shown;
    }

private:
    static QMimeType byName(const QFileInfo& info)
    {
        return QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    }
};

// The one set of kinds every file list of the program's dialogs shows.
FrenchKinds& frenchKinds()
{
    static FrenchKinds kinds;
    return kinds;
}

// The file dialog's list once a folder is read: every column as wide as its
// widest text, the names' included (the list scrolls sideways rather than cut
// a name in its middle).
void fitColumns(QFileDialog& dialog)
{
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view)
        return;
    QHeaderView* header = view->header();
    header->setStretchLastSection(true);
    for (int column = 0; column < header->count(); ++column)
        view->resizeColumnToContents(column);
}

class RealDialogs : public DialogHost {
public:
    int messageBox(const QString& text, int style, const QString& title) override
    {
        QList<MessageBoxAnswer> answers;
        Asked<QMessageBox> box(MakeMessageBox(text, style, title, answers));
        box.exec();
        if (box.readable())
            for (const MessageBoxAnswer& a : answers)
                if (box->clickedButton() == a.button)
                    return a.answer;
        // Closed with Escape or the close box, or with its window: Cancel
        // when there is one, else the last button.
        for (const MessageBoxAnswer& a : answers)
            if (a.answer == MsgBox::Cancel)
                return MsgBox::Cancel;
        return answers.last().answer;
    }

    int choiceBox(const ChoiceBoxRequest& request) override
    {
        QList<QPushButton*> made;
        Asked<QMessageBox> box(MakeChoiceBox(request, made));
        if (made.isEmpty())
            return -1;
        box.exec();
        if (box.readable())
            for (int i = 0; i < made.size(); ++i)
                if (box->clickedButton() == made[i])
                    return i;
        return request.escapeButton >= 0 ? request.escapeButton : int(made.size()) - 1;
    }

    bool inputBox(const QString& prompt, const QString& title, const QString& defaultText, QString& answer) override
    {
        Asked<QInputDialog> dialog(MakeInputBox(prompt, title, defaultText));
        if (dialog.exec() != QDialog::Accepted)
            return false;
        answer = dialog->textValue();
        return true;
    }

    bool openFile(const FileDialogRequest& r, QString& path) override
    {
        Asked<QFileDialog> dialog(MakeFileDialog(r, false));
        if (dialog.exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
            return false;
        path = dialog->selectedFiles().constFirst();
        return true;
    }

    bool saveFile(const FileDialogRequest& r, QString& path) override
    {
        Asked<QFileDialog> dialog(MakeFileDialog(r, true));
        if (dialog.exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
            return false;
        path = dialog->selectedFiles().constFirst();
        return true;
    }

    bool color(const QColor& initial, QColor& chosen) override
    {
        Asked<QColorDialog> dialog(MakeColorDialog(initial));
        if (dialog.exec() != QDialog::Accepted || !dialog->selectedColor().isValid())
            return false;
        chosen = dialog->selectedColor();
        return true;
    }

    bool printer(QPrinter& printer, const PrinterDialogRequest& request) override
    {
        Asked<QPrintDialog> dialog(MakePrintDialog(printer, request));
        return dialog.exec() == QDialog::Accepted;
    }

    bool folder(const QString& title, const QString& initial, QString& folder) override
    {
        Asked<QFileDialog> dialog(MakeFolderDialog(title, initial));
        if (dialog.exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
            return false;
        folder = dialog->selectedFiles().constFirst();
        return true;
    }

    void beep() override { QApplication::beep(); }
};

} // namespace

namespace {

// A box with its title, text and icon, as every message and choice box starts.
std::unique_ptr<QMessageBox> newBox(const QString& text, int icon, const QString& title)
{
    auto box = placed(std::make_unique<QMessageBox>(boxOwner()));
    box->setWindowTitle(title);
    // The system separates lines with a carriage return alone.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box->setText(shown);
    switch (icon) {
    case MsgBox::Critical: box->setIcon(QMessageBox::Critical); break;
    case MsgBox::Question: box->setIcon(QMessageBox::Question); break;
    case MsgBox::Exclamation: box->setIcon(QMessageBox::Warning); break;
    case MsgBox::Information: box->setIcon(QMessageBox::Information); break;
    default: box->setIcon(QMessageBox::NoIcon); break;
    }
    return box;
}

// The box sizes itself to its text: a short message would leave the window
// manager too little room for the title ("CAL…RIN"). A row as wide as the
// title needs keeps the box at least that wide.
void keepTitleWhole(QMessageBox& box, const QString& title)
{
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(titleBarWidth(title), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

std::unique_ptr<QMessageBox> MakeMessageBox(const QString& text, int style, const QString& title,
                                            QList<MessageBoxAnswer>& answers)
{
    auto box = newBox(text, MsgBox::icon(style), title);
    struct B { int answer; QString caption; QMessageBox::ButtonRole role; };
    QList<B> buttons;
    switch (MsgBox::buttons(style)) {
    case MsgBox::OKCancel:
        buttons = {{MsgBox::OK, "OK", QMessageBox::AcceptRole}, {MsgBox::Cancel, "Annuler", QMessageBox::RejectRole}};
        break;
    case MsgBox::AbortRetryIgnore:
        buttons = {{MsgBox::Abort, "Abandonner", QMessageBox::RejectRole},
                   {MsgBox::Retry, "Réessayer", QMessageBox::AcceptRole},
                   {MsgBox::Ignore, "Ignorer", QMessageBox::AcceptRole}};
        break;
    case MsgBox::YesNoCancel:
        buttons = {{MsgBox::Yes, "&Oui", QMessageBox::YesRole}, {MsgBox::No, "&Non", QMessageBox::NoRole},
                   {MsgBox::Cancel, "Annuler", QMessageBox::RejectRole}};
        break;
    case MsgBox::YesNo:
        buttons = {{MsgBox::Yes, "&Oui", QMessageBox::YesRole}, {MsgBox::No, "&Non", QMessageBox::NoRole}};
        break;
    case MsgBox::RetryCancel:
        buttons = {{MsgBox::Retry, "Réessayer", QMessageBox::AcceptRole},
                   {MsgBox::Cancel, "Annuler", QMessageBox::RejectRole}};
        break;
    default:
        buttons = {{MsgBox::OK, "OK", QMessageBox::AcceptRole}};
        break;
    }
    answers.clear();
    QList<QPushButton*> made;
    for (const B& b : buttons) {
        made << box->addButton(b.caption, b.role);
        answers << MessageBoxAnswer{made.last(), b.answer};
    }
    const int defaultIndex = (style & MsgBox::DefaultButton3) ? 2 : (style & MsgBox::DefaultButton2) ? 1 : 0;
    if (defaultIndex < made.size())
        box->setDefaultButton(made[defaultIndex]);
    if (buttons.size() == 1)
        box->setEscapeButton(made[0]);
    keepTitleWhole(*box, title);
    return box;
}

std::unique_ptr<QMessageBox> MakeChoiceBox(const ChoiceBoxRequest& request, QList<QPushButton*>& made)
{
    auto box = newBox(request.text, request.icon == 0 ? MsgBox::Question : request.icon, request.title);
    const int escape = request.escapeButton >= 0 ? request.escapeButton : int(request.buttons.size()) - 1;
    made.clear();
    for (int i = 0; i < request.buttons.size(); ++i)
        made << box->addButton(request.buttons.at(i), i == escape ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
    if (request.defaultButton >= 0 && request.defaultButton < made.size())
        box->setDefaultButton(made[request.defaultButton]);
    if (escape >= 0 && escape < made.size())
        box->setEscapeButton(made[escape]);
    keepTitleWhole(*box, request.title);
    return box;
}

std::unique_ptr<QInputDialog> MakeInputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    auto dialog = placed(std::make_unique<QInputDialog>(boxOwner()));
    dialog->setWindowTitle(title);
    dialog->setLabelText(prompt);
    dialog->setInputMode(QInputDialog::TextInput);
    dialog->setTextValue(defaultText);
    // The dialog fixes its size from its layout (made when its size is first
    // asked): a row as wide as the title needs keeps it at least that wide.
    (void)dialog->sizeHint();
    if (QLayout* layout = dialog->layout())
        layout->addItem(new QSpacerItem(titleBarWidth(title), 0, QSizePolicy::Minimum, QSizePolicy::Fixed));
    return dialog;
}

namespace {

// Qt's save dialog, whose question about a file that exists is the
// program's own: asked about the name the dialog gives back, its default
// extension added ("devoir" typed beside devoir.txt asks about devoir.txt),
// and "Non" leaves the dialog open on the name typed. Qt's own question is
// off: it would ask a second time.
class SaveDialog final : public QFileDialog {
public:
    SaveDialog(QWidget* owner, const QString& title, const QString& folder, const QString& filter, bool confirm)
        : QFileDialog(owner, title, folder, filter), m_confirm(confirm)
    {
        setOption(QFileDialog::DontConfirmOverwrite);
    }

    void accept() override
    {
        // A folder typed ("classe", "classe/", "../x", "~") is opened, as the
        // dialog opens it when it has no default extension: the extension
        // would make it the name of a file beside the folder ("classe.txt"),
        // since the dialog looks for the folder where the program runs rather
        // than in the folder it shows (and, while the name is typed, selects
        // the file of that name with the extension, when there is one).
        if (const QString folder = typedFolder(); !folder.isEmpty()) {
            setDirectory(folder);
            return;
        }
        const QStringList files = selectedFiles();
        if (m_confirm && !files.isEmpty()) {
            // A folder typed is opened by the dialog, not asked about.
            const QFileInfo file(files.constFirst());
            if (IsFileToReplace(file.filePath()) && !AskToReplaceFile(file.filePath(), windowTitle()))
                return;
        }
        QFileDialog::accept();
    }

private:
    // The folder the name typed in the file-name box stands for, in the
    // folder the dialog shows.
    QString typedFolder() const
    {
        const auto* box = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        return ::TypedFolder(box ? box->text() : QString(), directory().absolutePath());
    }

    bool m_confirm;
};

} // namespace

std::unique_ptr<QFileDialog> MakeFileDialog(const FileDialogRequest& r, bool save)
{
    std::unique_ptr<QFileDialog> made;
    if (save)
        made = std::make_unique<SaveDialog>(boxOwner(), r.title, r.folder, qtFilter(r.filter), r.confirmOverwrite);
    else
        made = std::make_unique<QFileDialog>(boxOwner(), r.title, r.folder, qtFilter(r.filter));
    auto dialog = placed(std::move(made));
    // Qt's own dialog: in the program's French, whatever the desktop's.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save || !r.mustExist ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save)
        dialog->setDefaultSuffix(r.defaultSuffix);
    dialog->setViewMode(QFileDialog::Detail);
    dialog->setIconProvider(&frenchKinds());
    if (!r.fileName.isEmpty())
        dialog->selectFile(r.fileName);
    // Room for the names, sizes and dates of a folder, within the screen.
    QSize size(820, 500);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize() * 9 / 10);
    dialog->resize(size.expandedTo(QSize(titleBarWidth(dialog->windowTitle()), 0)));
    QFileDialog* d = dialog.get();
    if (auto* model = dialog->findChild<QFileSystemModel*>())
        QObject::connect(model, &QFileSystemModel::directoryLoaded, d, [d] { fitColumns(*d); });
    fitColumns(*d);
    return dialog;
}

std::unique_ptr<QFileDialog> MakeFolderDialog(const QString& title, const QString& initial)
{
    FileDialogRequest request;
    request.title = title;
    request.folder = initial;
    std::unique_ptr<QFileDialog> dialog = MakeFileDialog(request, false);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    return dialog;
}

std::unique_ptr<QColorDialog> MakeColorDialog(const QColor& initial)
{
    auto dialog = placed(std::make_unique<QColorDialog>(initial, boxOwner()));
    dialog->setOption(QColorDialog::DontUseNativeDialog);
    return dialog;
}

std::unique_ptr<QPrintDialog> MakePrintDialog(QPrinter& printer, const PrinterDialogRequest& request)
{
    auto dialog = placed(std::make_unique<QPrintDialog>(&printer, boxOwner()));
    if (!request.title.isEmpty())
        dialog->setWindowTitle(request.title);
    // Left to itself the dialog proposes a file in the home or current
    // folder; the program proposes its own, unless the user named one.
    if (printer.outputFileName().isEmpty() && !request.pdfFileName.isEmpty())
        if (auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename")))
            file->setText(QDir::toNativeSeparators(request.pdfFileName));
    dialog->setMinimumWidth(titleBarWidth(dialog->windowTitle()));
    // The file name is the program's to judge, never the dialog's to open.
    GuardPrintFileName(*dialog);
    // The file-name box completes names from the folders typed in it: their
    // files' kinds are told by their names, as in the program's file dialogs.
    if (auto* names = dialog->findChild<QFileSystemModel*>())
        names->setIconProvider(&frenchKinds());
    return dialog;
}

namespace {

RealDialogs& realDialogs()
{
    static RealDialogs host;
    return host;
}

DialogHost* g_host = nullptr;

} // namespace

DialogHost* setDialogHost(DialogHost* host)
{
    DialogHost* previous = g_host;
    g_host = host;
    return previous;
}

DialogHost& dialogHost()
{
    return g_host ? *g_host : realDialogs();
}

DialogHost& realDialogHost()
{
    return realDialogs();
}

QString qtFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Patterns in capitals match lower-case names too on Linux. "*.*"
        // means every file, as where the filter comes from: names without a
        // dot ("notes", "passe") included, which "*.*" would leave out here.
        QStringList all;
        for (const QString& p : patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (p == QStringLiteral("*.*")) {
                all << QStringLiteral("*");
                continue;
            }
            all << p;
            if (p.toLower() != p)
                all << p.toLower();
        }
        const qsizetype open = description.indexOf(QLatin1Char('('));
        if (open >= 0)
            description = description.left(open).trimmed();
        out << description + QStringLiteral(" (") + all.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

} // namespace platform

MsgBox::MsgBox(const QString& text, int style, const QString& title)
    : m_answer(platform::dialogHost().messageBox(text, style, title.isEmpty() ? kApplicationTitle : title))
{
}

int ChoiceBox(const ChoiceBoxRequest& request)
{
    ChoiceBoxRequest asked = request;
    if (asked.title.isEmpty())
        asked.title = kApplicationTitle;
    return platform::dialogHost().choiceBox(asked);
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    QString answer;
    if (!platform::dialogHost().inputBox(prompt, title.isEmpty() ? kApplicationTitle : title, defaultText, answer))
        return QString();
    return answer;
}

bool GetOpenFileName(const FileDialogRequest& request, QString& path)
{
    return platform::dialogHost().openFile(request, path);
}

bool AskToReplaceFile(const QString& path, const QString& title)
{
    return MsgBox(QFileInfo(path).fileName() + QStringLiteral(" existe déjà.\rVoulez-vous le remplacer ?"),
                  MsgBox::YesNo | MsgBox::Exclamation | MsgBox::DefaultButton2, title)
        == MsgBox::Yes;
}

bool IsFileToReplace(const QString& path)
{
    // A file in the work folder is looked at as its save goes there: through
    // the teacher's own links to the folder he keeps, for a pupil too.
    const platform::FileFound found = platform::FindFileThroughKept(platform::KeptFolder::Work, path);
    return !found.refused() && (found.kind == platform::FileFound::File || found.kind == platform::FileFound::Other);
}

QString TypedFolder(const QString& typed, const QString& shownFolder)
{
    // Names in quotes are the dialog's list of several files, never a folder.
    if (typed.isEmpty() || typed.contains(QLatin1Char('"')))
        return {};
    QString path = QDir::isAbsolutePath(typed) ? typed : shownFolder + QLatin1Char('/') + typed;
    if ((typed == QStringLiteral("~") || typed.startsWith(QStringLiteral("~/"))) && !QFileInfo::exists(path))
        path = QDir::homePath() + typed.mid(1);
    const QFileInfo info(path);
    return info.isDir() ? QDir::cleanPath(info.absoluteFilePath()) : QString();
}

bool GetSaveFileName(const FileDialogRequest& request, QString& path)
{
    return platform::dialogHost().saveFile(request, path);
}

bool ChooseColor(const QColor& initial, QColor& chosen)
{
    return platform::dialogHost().color(initial, chosen);
}

bool ChoosePrinter(QPrinter& printer, const PrinterDialogRequest& request)
{
    return platform::dialogHost().printer(printer, request);
}

bool BrowseForFolder(const QString& title, const QString& initial, QString& folder)
{
    return platform::dialogHost().folder(title, initial, folder);
}

void Beep()
{
    platform::dialogHost().beep();
}

void BeepTwice()
{
    Beep();
    Beep();
}
