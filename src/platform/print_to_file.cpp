#include "platform/print_to_file.h"

#include "core/vb.h"
#include "platform/dialogs.h"
#include "platform/file_rights.h"
#include "platform/kept_folders.h"
#include "platform/path_walk.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>

#include <cerrno>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>

namespace platform {

namespace {

PrintFileJudgedHook& printFileJudgedHook()
{
    static PrintFileJudgedHook hook;
    return hook;
}

} // namespace

QString PrintFileRefusedText(const QString& path, const QString& why)
{
    return QStringLiteral("Impossible d'imprimer dans le fichier ") + QDir::toNativeSeparators(path)
         + QStringLiteral(" : ") + why;
}

namespace {

// Whether two paths name one place as written (a link on the way aside).
bool SamePath(const QString& a, const QString& b)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(a)) == QDir::cleanPath(QDir::fromNativeSeparators(b));
}

// The folder of the file a box shows ("" when it shows no full name).
QString FolderShownIn(const QString& shown)
{
    const QString path = QDir::fromNativeSeparators(shown);
    if (path.isEmpty() || QDir::isRelativePath(path))
        return {};
    if (path.endsWith(QLatin1Char('/')))
        return QDir::cleanPath(path);
    return QFileInfo(path).absolutePath();
}

// The name with ".pdf" when its last part has no extension, a folder's
// excepted (as in the program's file dialogs): a folder named is refused as
// such, not taken for a file beside it. A link there is no folder of its own.
QString WithPdfExtension(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString last = path.mid(slash + 1);
    if (last.isEmpty() || last.contains(QLatin1Char('.')))
        return path;
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode))
        return path;
    return path + QStringLiteral(".pdf");
}

// "~" before a slash is the home folder, as the program's file dialogs
// take it.
QString WithHomeFolder(const QString& path)
{
    if (path.startsWith(QStringLiteral("~/")))
        return QDir::homePath() + path.mid(1);
    return path;
}

} // namespace

QString NotOrdinaryPrintFileText(const QString& file, const QString& found)
{
    if (SamePath(file, found))
        return QStringLiteral("ce n'est pas un fichier ordinaire");
    return NotOrdinaryFileText(found);
}

QString NamedPrintFileText(const QString& file, const NamedRefusal& found)
{
    if (found.refusedLink.isEmpty())
        return NotOrdinaryPrintFileText(file, found.notOrdinaryFile);
    return SamePath(found.refusedLink, file) ? QStringLiteral("c'est un lien symbolique d'un autre utilisateur")
                                             : LinkOfAnotherUserText(found.refusedLink);
}

QString WhyNoPrintToFile(const FileWalk& walk, const QString& file)
{
    if (!walk.othersFolder.isEmpty())
        return FolderOfAnotherUserText(walk.othersFolder);
    if (walk.refused())
        return NamedPrintFileText(file, NamedRefusal{walk.refusedLink, QString()});
    // The folder kept as another user's missing, a loop of links, a folder
    // removed as it was made: said as such.
    if (!walk.reached() && !walk.cause.isEmpty())
        return walk.cause;
    if (!walk.reached())
        return vb::ErrorDescription(walk.error == ENOENT || walk.error == ENOTDIR ? vb::ErrPathNotFound
                                                                                  : vb::ErrPermissionDenied);
    struct stat st {};
    const bool exists =
        ::fstatat(walk.folder.fd(), QFile::encodeName(walk.name).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && S_ISDIR(st.st_mode))
        return QStringLiteral("c'est un répertoire");
    // A pipe or a device is no file to print a document into, even for the
    // administrator, whom the system lets write it.
    if (exists && IsNoOrdinaryFile(st.st_mode))
        return NotOrdinaryPrintFileText(file, walk.path());
    if (!MayReplaceIn(walk.folder, walk.name)) {
        // Another user's link or pipe put there since the look above: named
        // all the same.
        if (const NamedRefusal found = NamedRefusalIn(walk.folder, walk.name); found.found())
            return NamedPrintFileText(file, found);
        return vb::ErrorDescription(vb::ErrPermissionDenied);
    }
    return {};
}

QString PrintFileNameFor(const QString& typed, const QString& shownFolder)
{
    // Blanks a name ends with do not show in the box: they are not kept.
    QString path = QDir::fromNativeSeparators(typed);
    while (!path.isEmpty() && path.back().isSpace())
        path.chop(1);
    // The home folder itself is a folder however its path leads there: it
    // takes no extension, and is refused as a folder.
    if (path == QStringLiteral("~") || path == QStringLiteral("~/"))
        return QDir::homePath();
    path = WithHomeFolder(path);
    if (QDir::isRelativePath(path)) {
        // The box showed a file in that folder: a name typed over it, without
        // a folder of its own, goes beside it, not wherever the process runs.
        const QString folder = shownFolder.isEmpty() ? QDir::homePath() : QDir::fromNativeSeparators(shownFolder);
        path = folder + (folder.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + path;
    }
    return WithPdfExtension(path);
}

bool MayPrintToFile(const QString& path, const QString& title)
{
    // The path is gone through once, and the file looked at in the folder
    // reached: a link put on the way meanwhile changes nothing of what is
    // judged, and nothing is opened to judge it. A file in the work folder
    // is judged in the folder judged the work folder: a colleague's folder
    // put at its name since the file was proposed is named.
    const FileWalk walk = WalkToFileThroughKept(KeptFolder::Work, path);
    if (const QString why = WhyNoPrintToFile(walk, path); !why.isEmpty()) {
        MsgBox(PrintFileRefusedText(path, why) + QStringLiteral("\rChoisissez un autre nom de fichier."),
               MsgBox::Exclamation, title);
        return false;
    }
    struct stat st {};
    const bool exists =
        ::fstatat(walk.folder.fd(), QFile::encodeName(walk.name).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists)
        return MsgBox(QStringLiteral("Le fichier ") + QDir::toNativeSeparators(path)
                          + QStringLiteral(" existe déjà.\rVoulez-vous le remplacer ?"),
                      MsgBox::YesNo | MsgBox::Question | MsgBox::DefaultButton2, title)
            == MsgBox::Yes;
    return true;
}

void GuardPrintFileName(QPrintDialog& dialog)
{
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
    auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    // The print button runs the dialog's check of its fields, then accepts:
    // the program's check takes its place in front of it. A dialog made
    // otherwise than this one knows does not print to a file at all, rather
    // than let its own check open the name.
    if (!buttons || !file || !printers
        || !QObject::disconnect(buttons, SIGNAL(accepted()), &dialog, SLOT(_q_checkFields()))) {
        dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
        return;
    }
    QPrintDialog* d = &dialog;
    // The folder of the file the box shows now (the one proposed, or the
    // printer's own), and later of the file chosen with "…": a name typed
    // without a folder is taken there.
    auto shownFolder = std::make_shared<QString>(FolderShownIn(file->text()));
    QObject::connect(buttons, &QDialogButtonBox::accepted, d, [d, file, shownFolder] {
        // The box takes a name only while the dialog prints to a file.
        if (!file->isEnabled()) {
            QMetaObject::invokeMethod(d, "_q_checkFields");
            return;
        }
        // The file asked about is the file written: its folder and its
        // extension are given before any question.
        const QString path = PrintFileNameFor(file->text(), *shownFolder);
        if (!MayPrintToFile(path, d->windowTitle())) {
            file->setFocus();
            return;
        }
        if (printFileJudgedHook())
            printFileJudgedHook()(path);
        // The dialog checks the name only while its box is enabled: the file
        // judged goes to the printer as the box now shows it (the job writes
        // it through the folder it holds), and the dialog's check looks at
        // the rest.
        const QPointer<QWidget> focus = QApplication::focusWidget();
        file->setText(QDir::toNativeSeparators(path));
        file->setEnabled(false);
        QMetaObject::invokeMethod(d, "_q_checkFields");
        file->setEnabled(true);
        if (d->isVisible() && focus)
            focus->setFocus();
    });
    // The dialog's own "…" shows Qt's file dialog as it comes, which opens
    // every file it lists whose name tells no kind (through any link) and may
    // be the desktop's, in its language: the program's own save dialog takes
    // its place, and asks nothing itself (the print button asks).
    if (auto* browse = dialog.findChild<QAbstractButton*>(QStringLiteral("fileBrowser"))) {
        QObject::disconnect(browse, &QAbstractButton::clicked, nullptr, nullptr);
        QObject::connect(browse, &QAbstractButton::clicked, d, [file, printers, shownFolder] {
            const QFileInfo current(PrintFileNameFor(file->text(), *shownFolder));
            FileDialogRequest request;
            request.title = QStringLiteral("Imprimer dans un fichier");
            request.folder = current.absolutePath();
            request.fileName = current.fileName();
            request.filter = QStringLiteral("Fichiers PDF (*.PDF)|*.PDF|Tous les fichiers (*.*)|*.*");
            request.mustExist = false;
            request.confirmOverwrite = false;
            QString chosen;
            if (!GetSaveFileName(request, chosen) || chosen.isEmpty())
                return;
            // The box shows the file the print button will ask about.
            const QString path = PrintFileNameFor(chosen, request.folder);
            *shownFolder = FolderShownIn(path);
            file->setText(QDir::toNativeSeparators(path));
            // The file printer is the list's last entry.
            printers->setCurrentIndex(printers->count() - 1);
        });
    }
}

PrintFileJudgedHook setPrintFileJudgedHook(PrintFileJudgedHook hook)
{
    PrintFileJudgedHook previous = std::move(printFileJudgedHook());
    printFileJudgedHook() = std::move(hook);
    return previous;
}

} // namespace platform
