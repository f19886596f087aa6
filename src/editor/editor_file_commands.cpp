// The editor's file menu and its closing: every save question of the editor.
// A question answered Cancel, a cancelled dialog or a failed save leaves the
// document, its file name and its flags exactly as they were.
#include "editor/editor_window.h"

#include "editor/editor_text_box.h"
#include "editor/find_dialog.h"
#include "editor/font_list_dialog.h"
#include "editor/go_to_line_dialog.h"
#include "editor/print_dialog.h"
#include "editor/replace_dialog.h"
#include "editor/text_document_file.h"
#include "platform/dialogs.h"
#include "platform/file_rights.h"
#include "platform/kept_folders.h"
#include "platform/path_walk.h"
#include "core/vb.h"
#include "core/shared_procedures.h"
#include "editor/editor_commands.h"
#include "core/shared_state.h"
#include "editor/document.h"
#include "platform/work_directory.h"
#include "platform/paths.h"
#include "exercises_tests/logic/sheet_files.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

namespace {

const QString kTextFilesAll = QStringLiteral("Fichiers Texte (*.TXT)|*.TXT|Tous les fichiers (*.*)|*.*");
const QString kTextFiles = QStringLiteral("Fichiers Texte (*.TXT)|*.TXT");

// Whether the document's file is there, asked by the walk its save takes
// (platform/path_walk.h): a folder on the way that another user swapped for
// a link is named by the save, not looked through, whether or not the
// folder it leads to holds a file of that name.
platform::FileFound documentFile(const QString& path)
{
    return path.isEmpty() ? platform::FileFound()
                          : platform::FindFileThroughKept(platform::KeptFolder::Work, path);
}

int ask(const QString& text, int style, const QString& title = QString())
{
    SharedState::MsgTexte = text;
    SharedState::MsgTitre = title;
    SharedState::MsgReponse = MsgBox(text, style, title);
    return SharedState::MsgReponse;
}

// Whether the file found at the document's name is no longer the one the
// editor opened or last saved there: another pupil saved that name over it
// (answering Oui to "… existe déjà"), another copy of the program saved it,
// or a program rewrote it in place. Its time of change alone counts too: a
// file rewritten in place with as many bytes tells nothing else, so a file
// merely touched is asked about as well. Unknown (a save that could not
// tell what it wrote), nothing is asked.
bool ChangedSinceOpenedOrSaved(const platform::FileFound& found)
{
    const platform::FileIdentity known = Document::instance().fileIdentity();
    return known.known && found.identity != known;
}

// The question before such a file is replaced; Non, the default, keeps it.
bool AskToReplaceChangedFile(const QString& path)
{
    return ask(QStringLiteral("Le fichier ") + QDir::toNativeSeparators(path)
                   + QStringLiteral(" a été modifié sur le disque depuis que vous l'avez ouvert ou enregistré.\r"
                                    "Voulez-vous le remplacer ?"),
               MsgBox::YesNo | MsgBox::Exclamation | MsgBox::DefaultButton2, QStringLiteral("Éditeur"))
        == MsgBox::Yes;
}

// A pupil never reads the teacher's solutions: the sheet folder's files whose
// names start with "SOL".
bool IsTeachersOnly(const QString& path)
{
    if (SharedState::TypeUtilisateur != QStringLiteral("ELEVE"))
        return false;
    const QFileInfo file(path);
    if (!sheets::IsSolutionFileName(file.fileName()))
        return false;
    const QFileInfo folder(sheets::SheetFolder(SharedState::TestDirectory, platform::ProgramFolder()));
    return QFileInfo(file.absolutePath()) == folder
        || file.absoluteDir().canonicalPath() == QDir(folder.absoluteFilePath()).canonicalPath();
}

} // namespace

void EditorWindow::mnuItemNouveau_Click()
{
    NewFile();
}

bool EditorWindow::NewFile()
{
    if (NeedsSaveQuestion()) {
        const int answer = ask(QStringLiteral("Voulez-vous enregistrer les changements dans le présent fichier avant "
                                              "d'en ouvrir un nouveau ?"),
                               MsgBox::YesNoCancel | MsgBox::Question, QStringLiteral("Fichier non sauvegardé"));
        if (answer == MsgBox::Cancel)
            return false;
        if (answer == MsgBox::Yes && !Save())
            return false;
    }
    TxtFichier->document().LoadText(QString());
    TxtFichier->setEnabled(true);
    mnuItemEnregistrerSous->setEnabled(true);
    mnuItemEnregistrer->setEnabled(false);
    for (int i = 3; i <= 5; ++i)
        Toolbar1Buttons[i]->setEnabled(true);
    mnuItemOuvrir->setEnabled(true);
    mnuItemFermer->setEnabled(true);
    mnuItemImprimer->setEnabled(true);
    mnuView->setEnabled(true);
    mnuItemBarreEtat->setEnabled(true);
    ShowEditorCommands();
    Document::instance().newDocumentStarted(); // untitled: the caption follows
    TxtFichier->setDataChanged(false);
    return true;
}

void EditorWindow::mnuItemOuvrir_Click()
{
    if (!AskBeforeClosing())
        return;
    FileDialogRequest request;
    request.folder = WorkDirectoryForDialogs();
    request.filter = kTextFilesAll;
    request.mustExist = true;
    QString path;
    if (!GetOpenFileName(request, path) || path.isEmpty())
        return;
    if (IsTeachersOnly(path)) {
        MsgBox(QStringLiteral("Ce fichier est réservé au professeur."), MsgBox::Exclamation);
        return;
    }
    QString text;
    platform::FileIdentity opened;
    {
        BusyCursor busy;
        QString refusal;
        if (const int error = ReadTextDocumentFile(path, text, &refusal, &opened)) {
            // Refused whole, before anything changed: the document stays as it was.
            if (IsTextFileRefusal(error))
                MsgBox(QStringLiteral("Impossible d'ouvrir le fichier : ") + QLatin1Char('\r')
                           + QFileInfo(path).fileName() + QLatin1Char('\r') + TextFileRefusalText(error),
                       MsgBox::Exclamation);
            else if (!refusal.isEmpty()) // a pipe, a device or a socket, named by its path
                MsgBox(QStringLiteral("Impossible d'ouvrir le fichier : ") + QLatin1Char('\r') + refusal,
                       MsgBox::Exclamation);
            else
                MsgBox(QStringLiteral("Erreur: ") + vb::ErrorDescription(error), MsgBox::OKOnly);
            return;
        }
    }
    // A line longer than the box shows would keep the program busy for
    // seconds at each key and each drawing: refused before anything changed.
    if (const LongestLine longest = LongestLineOf(text); longest.length > kMaxShownLineLength) {
        MsgBox(QStringLiteral("Impossible d'ouvrir le fichier : ") + QLatin1Char('\r') + QFileInfo(path).fileName()
                   + QLatin1Char('\r') + LineTooLongText(longest),
               MsgBox::Exclamation);
        return;
    }
    BusyCursor busy;
    ClearDocument();
    TxtFichier->document().LoadText(text);
    TxtFichier->setEnabled(true);
    mnuItemFermer->setEnabled(true);
    mnuItemEnregistrer->setEnabled(true);
    Toolbar1Buttons[3]->setEnabled(true);
    mnuItemEnregistrerSous->setEnabled(true);
    TxtFichier->setDataChanged(false);
    mnuItemImprimer->setEnabled(true);
    mnuView->setEnabled(true);
    mnuItemBarreEtat->setEnabled(true);
    ShowEditorCommands();
    // A file that holds text prints from the toolbar too.
    OfferCommandsWithText();
    Document::instance().fileOpened(path, TxtFichier->TextLength(), opened);
    // The file is read from its start: the caret at the top (a search from
    // the caret covers the whole text), the editor in front with the focus.
    // A text just loaded has it there already; moving it again would lay a
    // long first line out a second time.
    if (TxtFichier->textCursor().position() != 0 || TxtFichier->textCursor().hasSelection())
        TxtFichier->setSelStart(0);
    Show();
    TxtFichier->setFocus(Qt::OtherFocusReason);
}

void EditorWindow::mnuItemFermer_Click()
{
    CloseFile();
}

bool EditorWindow::CloseFile()
{
    if (!AskBeforeClosing())
        return false;
    ClearDocument();
    return true;
}

bool EditorWindow::AskBeforeClosing()
{
    if (!NeedsSaveQuestion())
        return true;
    const QString path = Document::instance().fileName();
    // A file another user's link keeps out of reach, or a pipe put in its
    // place, is still the document's file: its question, whose "Oui" says
    // why it cannot be saved there.
    if (const platform::FileFound file = documentFile(path);
        file.isFile() || file.refused() || file.keptFolderRefused || file.kind == platform::FileFound::Other) {
        const int answer = ask(QStringLiteral("Voulez-vous enregistrer les changements effectués dans le fichier: ")
                                   + QLatin1Char('\r') + path + QLatin1Char('\r') + QStringLiteral("avant de le fermer ?"),
                               MsgBox::YesNoCancel | MsgBox::Question, QStringLiteral("Éditeur: Fichier non enregistré"));
        if (answer == MsgBox::Cancel)
            return false;
        return answer == MsgBox::No || Save();
    }
    const int answer = ask(QStringLiteral("Voulez-vous enregistrer le nouveau fichier avant de le fermer ?"),
                           MsgBox::YesNoCancel);
    if (answer == MsgBox::Cancel)
        return false;
    return answer == MsgBox::No || SaveAs();
}

void EditorWindow::ClearDocument()
{
    // The text box is about to be disabled: its focus stays in this window,
    // or the main window would hand it, and the front, to another child.
    if (TxtFichier->hasFocus())
        setFocus(Qt::OtherFocusReason);
    TxtFichier->document().LoadText(QString());
    TxtFichier->setEnabled(false);
    mnuItemFermer->setEnabled(false);
    mnuItemOuvrir->setEnabled(true);
    mnuItemNouveau->setEnabled(true);
    for (QAction* a : {mnuItemEnregistrer, mnuItemEnregistrerSous, mnuItemImprimer, mnuView, mnuItemBarreEtat})
        a->setEnabled(false);
    ShowEditorCommands();
    TxtFichier->setDataChanged(false);
    Document::instance().fileClosed();
}

bool EditorWindow::Save()
{
    BusyCursor busy;
    // The file is made once, checked against the limits and written as it
    // was checked: a large document is not converted twice.
    TextFileToSave file = TxtFichier->document().FileToSave();
    if (RefusedAsTooLarge(file))
        return false;
    const Document& doc = Document::instance();
    const QString path = doc.fileName();
    // An untitled document (a report written after a file was open keeps the
    // file's name but not its caption) asks where to go, and so does one
    // whose file is no longer there.
    if (!doc.namesFile())
        return SaveAs(std::move(file));
    const platform::FileFound found = documentFile(path);
    // The work folder it lies in refused, or kept as another user's and
    // missing: nothing is known of the file there, and the save itself says
    // why, with the work folder's advice.
    if (!found.keptFolderRefused) {
        if (found.refused()) {
            // The file may be there or not beyond the link: the save would be
            // refused either way, and is refused now, in its own words.
            TellNotSaved(path, vb::ErrPermissionDenied, platform::LinkOfAnotherUserCause(found.refusedLink, path),
                         false);
            return false;
        }
        // A pipe or a device in the file's place is no file to save into, and
        // is not replaced: the save says so, and asks for no new name either.
        if (found.kind == platform::FileFound::Other) {
            TellNotSaved(path, vb::ErrPathFileAccess, platform::NotOrdinaryFileCause(path, path), false);
            return false;
        }
        if (!found.isFile())
            return SaveAs(std::move(file));
        // Another user's or another copy's save at that name since the editor
        // opened or last saved the file is not replaced without a word: Non
        // leaves it, and the document unsaved. The look and the save are two
        // steps, as in every editor; what the save wrote is then told by the
        // save itself.
        if (ChangedSinceOpenedOrSaved(found) && !AskToReplaceChangedFile(path))
            return false;
    }
    platform::FileIdentity written;
    if (!WriteDocument(path, file, false, &written))
        return false;
    mnuItemFermer->setEnabled(true);
    mnuItemEnregistrer->setEnabled(true);
    mnuItemEnregistrerSous->setEnabled(true);
    Document::instance().fileSaved(TxtFichier->TextLength(), written);
    TxtFichier->setDataChanged(false);
    return true;
}

bool EditorWindow::SaveAs()
{
    return SaveAs(TxtFichier->document().FileToSave());
}

bool EditorWindow::SaveAs(TextFileToSave file)
{
    // Refused before a name is asked for.
    if (RefusedAsTooLarge(file))
        return false;
    const quint64 made = TxtFichier->document().Changes();
    FileDialogRequest request;
    request.folder = WorkDirectoryForDialogs();
    request.filter = kTextFiles;
    request.mustExist = false;
    // A name typed without an extension takes ".txt" in the dialog, before
    // it asks about a file of that name: the file asked about is the file
    // written, and a name given with an extension of its own keeps it.
    request.defaultSuffix = QStringLiteral("txt");
    QString path;
    if (!GetSaveFileName(request, path) || path.isEmpty())
        return false;
    BusyCursor busy;
    // The text as it is once the name is given: a window that wrote into
    // the document meanwhile is saved too (and the limits looked at again).
    if (TxtFichier->document().Changes() != made)
        file = TxtFichier->document().FileToSave();
    platform::FileIdentity written;
    if (!WriteDocument(path, file, true, &written))
        return false;
    mnuItemFermer->setEnabled(true);
    mnuItemEnregistrer->setEnabled(true);
    mnuItemEnregistrerSous->setEnabled(true);
    Document::instance().fileSavedAs(path, TxtFichier->TextLength(), written);
    TxtFichier->setDataChanged(false);
    return true;
}

bool EditorWindow::RefusedAsTooLarge(const TextFileToSave& file)
{
    if (!file.fits()) {
        TellTooLargeToSave();
        return true;
    }
    // No edit makes a line longer than the box shows; should one be there
    // all the same, its file is not written, since the editor would refuse
    // to open it again.
    if (file.longest.length > kMaxShownLineLength) {
        TellLineTooLongToSave(file.longest);
        return true;
    }
    return false;
}

void EditorWindow::TellTooLargeToSave()
{
    // The document stays as it is, and unsaved: the user may cut it and save
    // the parts.
    Document::instance().markNotSaved();
    MsgBox(QStringLiteral("Impossible d'enregistrer le fichier.") + QLatin1Char('\r') + TextFileTooLargeText(),
           MsgBox::Exclamation);
}

void EditorWindow::TellLineTooLongToSave(const LongestLine& line)
{
    Document::instance().markNotSaved();
    MsgBox(QStringLiteral("Impossible d'enregistrer le fichier.") + QLatin1Char('\r') + LineTooLongText(line)
               + QLatin1Char('\r') + QStringLiteral("Coupez-la en lignes plus courtes avant d'enregistrer."),
           MsgBox::Exclamation);
}

bool EditorWindow::WriteDocument(const QString& path, const TextFileToSave& file, bool reportAsSaveAs,
                                 platform::FileIdentity* written)
{
    QString refusal;
    QString workFolderAdvice;
    const int error = WriteTextFile(path, file, &refusal, &workFolderAdvice, written);
    if (error == 0)
        return true;
    if (error == kTextFileTooLarge) {
        TellTooLargeToSave();
        return false;
    }
    TellNotSaved(path, error, refusal, reportAsSaveAs, workFolderAdvice);
    return false;
}

void EditorWindow::TellNotSaved(const QString& path, int error, const QString& refusal, bool reportAsSaveAs,
                                const QString& workFolderAdvice)
{
    // Another user's link, or a pipe, names its cause, and the way out: the
    // document saved under a name of the user's own. The work folder itself
    // refused adds its own way out (a pupil asks his teacher).
    const vb::Error failure = refusal.isEmpty() ? vb::Error(error) : vb::Error(error, refusal);
    const QString advice = refusal.isEmpty()
        ? QString()
        : (workFolderAdvice.isEmpty() ? QString() : QLatin1Char('\r') + workFolderAdvice) + QLatin1Char('\r')
              + QStringLiteral("Enregistrez le document sous un autre nom.");
    const QString file = QDir::toNativeSeparators(path);
    if (reportAsSaveAs)
        MsgBox(vb::ErrorReport(QStringLiteral("Impossible d'enregistrer le fichier ") + file + QLatin1Char('.'), failure)
                   + advice,
               MsgBox::Exclamation);
    else
        MsgBox(QStringLiteral("Une erreur d'enregistrement a été rencontrée dans le fichier ") + file
                   + QStringLiteral(": ") + failure.description() + advice,
               MsgBox::Exclamation, QStringLiteral("Éditeur"));
}

void EditorWindow::mnuItemImprimer_Click()
{
    if (TxtFichier->TextLength() == 0)
        return;
    BusyCursor busy;
    PrintDialog::instance().Show(vbModal);
}

void EditorWindow::mnuImprimer_Click()
{
    mnuItemImprimer_Click();
}

void EditorWindow::mnuView_Click()
{
    if (TxtFichier->TextLength() == 0)
        return;
    if (PreviewOpener)
        PreviewOpener(*this);
}

void EditorWindow::mnuShowText_Click()
{
    if (PreviewCloser)
        PreviewCloser(*this);
}

void EditorWindow::mnuItemQuitter_Click()
{
    Unload(vbFormCode);
}

void EditorWindow::Form_QueryUnload(int& cancel, int unloadMode)
{
    (void)unloadMode;
    if (AsksBeforeQuitting()) {
        const int answer = ask(QStringLiteral("Voulez-vous enregistrer les modifications dans le fichier ouvert dans "
                                              "Éditeur avant de quitter?"),
                               MsgBox::YesNoCancel | MsgBox::Question, QStringLiteral("Éditeur"));
        if (answer == MsgBox::Cancel || (answer == MsgBox::Yes && !Save())) {
            cancel = 1;
            SetFocus();
            return;
        }
    }
    // The document closes with the window: a new work session begins.
    Document::instance().viewClosing();
    FindDialog::unload();
    ReplaceDialog::unload();
    FontListDialog::unload();
    GoToLineDialog::unload();
}

void EditorWindow::Form_Unload(int& cancel)
{
    (void)cancel;
    Document::instance().viewUnloaded();
}
