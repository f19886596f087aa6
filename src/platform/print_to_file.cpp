#include "platform/print_to_file.h"

#include "core/vb.h"
#include "platform/dialogs.h"
#include "platform/file_rights.h"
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

QString WhyNoPrintToFile(const FileWalk& walk)
{
    if (walk.refused())
        return LinkOfAnotherUserText(walk.refusedLink);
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
        return NotOrdinaryFileText(walk.path());
    if (!MayReplaceIn(walk.folder, walk.name)) {
        // Put there since the look above: named all the same.
        if (const QString other = NoOrdinaryFileIn(walk.folder, walk.name); !other.isEmpty())
            return NotOrdinaryFileText(other);
        return vb::ErrorDescription(vb::ErrPermissionDenied);
    }
    return {};
}

QString PrintFilePath(const QString& typed)
{
    const QString path = QDir::fromNativeSeparators(typed);
    if (QDir::isRelativePath(path))
        return QDir::homePath() + QLatin1Char('/') + path;
    return path;
}

bool MayPrintToFile(const QString& typed, const QString& title)
{
    const QString path = PrintFilePath(typed);
    // The path is gone through once, and the file looked at in the folder
    // reached: a link put on the way meanwhile changes nothing of what is
    // judged, and nothing is opened to judge it.
    const FileWalk walk = WalkToFile(path);
    if (const QString why = WhyNoPrintToFile(walk); !why.isEmpty()) {
        MsgBox(PrintFileRefusedText(path, why) + QStringLiteral(".\rChoisissez un autre nom de fichier."),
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
    QObject::connect(buttons, &QDialogButtonBox::accepted, d, [d, file] {
        // The box takes a name only while the dialog prints to a file.
        if (!file->isEnabled()) {
            QMetaObject::invokeMethod(d, "_q_checkFields");
            return;
        }
        if (!MayPrintToFile(file->text(), d->windowTitle())) {
            file->setFocus();
            return;
        }
        if (printFileJudgedHook())
            printFileJudgedHook()(PrintFilePath(file->text()));
        // The dialog checks the name only while its box is enabled: the name
        // judged goes to the printer as typed (the job writes it through the
        // folder it holds), and the dialog's check looks at the rest.
        const QPointer<QWidget> focus = QApplication::focusWidget();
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
        QObject::connect(browse, &QAbstractButton::clicked, d, [file, printers] {
            const QFileInfo current(PrintFilePath(file->text()));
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
            file->setText(QDir::toNativeSeparators(chosen));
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
