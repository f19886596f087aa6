// The file a print to a PDF file goes to, as the user types it in the printer
// set-up dialog's file-name box. Qt's own dialog checks that name itself when
// it is accepted, by its path: it opens it for appending through whatever
// link has the name, makes the file where a link leading nowhere points,
// removes the name again when nothing was there (another user's link with
// it) and asks in its own box whether to replace a file. In a folder every
// user may write, another user's link there would have the user make or open
// a file of his anywhere. So the program judges the name itself, by the rule
// of every writer (platform/file_rights.h), asks its own questions in its own
// boxes, and keeps the dialog's check away from the file.
#pragma once

#include <QString>

#include <functional>

class QPrintDialog;

namespace platform {

struct FileWalk;
struct NamedRefusal;

// "Impossible d'imprimer dans le fichier /classe/essai.pdf : <why>": the words
// of a print refused for its PDF file, in the set-up's box (with its advice)
// and in a job's failure, which names the file rather than the printer.
QString PrintFileRefusedText(const QString& path, const QString& why);

// Why no print may go to the file a walk reached ("" when it may): another
// user's link on the way, another user's folder at the work folder's name
// (platform/kept_folders.h, WalkToFileThroughKept), a folder missing on the way, a folder in its
// place ("c'est un répertoire"), something that is no ordinary file (a pipe,
// a device), a file the user may not write. The set-up and the job judge a
// file by these same words. `file` is the file the message names: what
// stands at that very name is called "ce" ("ce n'est pas un fichier
// ordinaire", "c'est un lien symbolique d'un autre utilisateur"), so that
// the message names it once; a link on the way, or the pipe a link of the
// user's there leads to, is named by its own path.
QString WhyNoPrintToFile(const FileWalk& walk, const QString& file);

// The words of the cause when what stands at `found` is no ordinary file,
// for a print into `file`: "ce n'est pas un fichier ordinaire" when it is
// that very file, else "<found> n'est pas un fichier ordinaire".
QString NotOrdinaryPrintFileText(const QString& file, const QString& found);

// The same for what a print refused at the file's name found there when it
// looked again (platform/file_rights.h, NamedRefusalIn): another user's link
// put at that very file's name is "c'est un lien symbolique d'un autre
// utilisateur", what is no ordinary file as above.
QString NamedPrintFileText(const QString& file, const NamedRefusal& found);

// The file a name typed in the dialog's file-name box stands for. The blanks
// it ends with are not kept ("bilan " is "bilan"), and "~" before a slash, or
// alone, is the home folder ("~/bilan" -> "<home>/bilan.pdf"). A name
// without a folder (or a path relative to one) is taken in `shownFolder`, the
// folder of the file the box showed; a name whose last part has no extension
// gets ".pdf" ("hist" -> ".../Travaux/hist.pdf", ".../Calculatrice" ->
// ".../Calculatrice.pdf"), unless it names a folder, which stays as typed
// (and is refused as one); a name with an extension of its own is kept as
// typed ("devoir.md"). With no folder shown, the home folder takes its
// place, as the dialog itself would take it.
QString PrintFileNameFor(const QString& typed, const QString& shownFolder);

// Whether the dialog may take the file `path` (the full path PrintFileNameFor
// gives for the name typed): judged by the rule of every writer, the path
// gone through once by handles and the file looked at in the folder reached,
// a file in the work folder through the work folder as judged (platform/
// kept_folders.h). Another user's link on the way, another user's folder at
// the work folder's name or in the name's place, a folder, what is no
// ordinary file (a pipe, a device), a file the user may not write and a
// folder missing on the way are refused with the program's message, which
// names the file once (and the link on the way, or the pipe a link leads
// to); a file that exists is replaced only when the user says so ("Oui").
// Nothing is opened, made or removed. `title` is the boxes' title (the
// dialog's own).
bool MayPrintToFile(const QString& path, const QString& title);

// Gives the print dialog the program's check of its file name. When the user
// presses the dialog's print button while printing to a file, the name typed
// becomes the file it stands for (PrintFileNameFor, in the folder of the file
// the box showed: the one proposed, or the one chosen with "…"), and
// MayPrintToFile judges that file and asks about it, before the dialog's own
// check: the file asked about is the file written. A name refused, or a file
// the user keeps ("Non"), leaves the dialog open on the name as typed; a name
// taken goes to the printer as the file judged, which the box then shows, and
// the dialog's own check looks at its other settings only, never at the file.
// The dialog's "…" button chooses the file in the program's own save dialog,
// which reads no file it lists, and a name chosen there without an extension
// gets ".pdf" too.
void GuardPrintFileName(QPrintDialog& dialog);

// For tests that change the folder at the moment the name has been judged and
// the dialog checks its other settings: run then with the file's path. An
// empty hook does nothing. Returns the previous hook.
using PrintFileJudgedHook = std::function<void(const QString& path)>;
PrintFileJudgedHook setPrintFileJudgedHook(PrintFileJudgedHook hook);

} // namespace platform
