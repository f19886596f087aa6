// The work folder `WorkDirectory`, made when missing so that the file dialogs
// open in it.
#pragma once

#include <QString>

// Makes the work folder `WorkDirectory` (and the folders above it) when it is
// missing, so that the file dialogs open in it; true when it is there. It is
// made, or gone through, by the rule of every writer: another user's symbolic
// link on the way is neither gone through nor made through, and nothing is
// made where it leads; nor is a folder it makes and finds made by another
// user meanwhile gone into (platform/path_walk.h), nor another user's folder
// put at its name since the teacher chose it or the program made it
// (platform/kept_folders.h). When it can't be made and
// `tellFailure` is set, says so in an exclamation box, naming such a link or
// folder (the start of the run does, once, before the user chose to be a
// teacher or a pupil: WorkDirectoryReader::NotChosenYet; later callers stay
// silent).
bool MakeWorkDirectory(bool tellFailure);

// Tells, in the same box, why the work folder was not taken (`refusal`:
// FolderWalk::refusalText), unless the teacher was told that very refusal
// already in this run (at the start, or at an earlier printer set-up): the
// printer set-ups tell it before they propose the PDF file in the home
// folder. An empty refusal (the work folder taken) forgets what was told,
// so that a later refusal is told again.
void TellWorkDirectoryRefused(const QString& refusal);
// Forgets what was told (a new run, for tests).
void ForgetWorkDirectoryRefusalTold();

// The folder the editor's file dialogs open in: the work folder, made when
// missing; the user's home folder where another user's link or folder
// stands at its name, so that no pupil is shown into a colleague's folder as
// the class's, and where it is kept as another user's and missing (only he
// makes it again).
QString WorkDirectoryForDialogs();

// Who reads that box: the user in the role he chose (a pupil, who may not
// open the Options, or a teacher), or, at the start, before he chose, either.
enum class WorkDirectoryReader { ByRole, NotChosenYet };

// The advice that ends the box, on a line of its own, by who reads it (below).
QString WorkDirectoryAdvice(WorkDirectoryReader reader = WorkDirectoryReader::ByRole);

// The words of that box: "Impossible de créer le répertoire de travail
// <folder>", followed by " : <refusal>" when the cause has words
// (FolderWalk::causeText: "<link> est un lien symbolique d'un autre
// utilisateur", "<folder> est un dossier d'un autre utilisateur", "<folder>
// n'existe pas, et seul l'utilisateur « prof » peut le créer"…), then the
// advice on a line of its own: the teacher's, "Choisissez un autre
// répertoire de travail dans les Options."; the pupil's (TypeUtilisateur
// "ELEVE"), who may not open them, names who may: "Demandez à votre
// professeur de choisir un autre répertoire de travail dans les Options.";
// before the choice, both in one. The refusal ends its line without a stop,
// in every message that names it, as it does in an error's description. The
// print to a file says the same when its folder is refused.
QString WorkDirectoryNotMadeText(const QString& folder, const QString& refusal = QString(),
                                 WorkDirectoryReader reader = WorkDirectoryReader::ByRole);
