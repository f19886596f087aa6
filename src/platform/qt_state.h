// What Qt keeps of its own dialogs from one run to the next ("QtProject.conf":
// the file dialogs' last folder, history, sizes and view, the colour dialog's
// custom colours). Qt reads and writes that file itself, by its path, through
// any symbolic link put in its place: in CALVORIN_HOME, a folder other users
// may write, another user's link there would have Qt replace (or make) a file
// of the user's wherever it leads. So Qt is given a folder of its own, which
// no other user can put anything in, and the program carries the file
// between that folder and where it is kept by the rule of every reader and
// writer (platform/file_rights.h).
#pragma once

#include <QString>

namespace platform {

// Gives Qt a folder of its own, made anew for this run: only this user's,
// mode 0700, in his runtime folder (XDG_RUNTIME_DIR) or else in the
// temporary folder, which keeps its files to their owners. Fills it with the
// state kept, read by the rule: another user's link in the kept file's place
// (or one of its folders') is not read, nor is what is no file or is too
// large to be Qt's, and Qt's state then starts empty. Run once the
// application exists and before any dialog is made; run again, it keeps what
// Qt changed meanwhile and starts over from the state kept (a new folder).
// Where the state is kept: CALVORIN_HOME when it is set, as every file the
// program writes, else the user's configuration folder, where every Qt
// program of the user keeps it. That folder is the user's own, but
// XDG_CONFIG_HOME may name any folder, and one way of keeping the state is
// one way to judge: both go through here.
void PlaceQtState();

// Carries what Qt changed in its folder into the kept file: only the values
// Qt changed since they were last kept, written over what the file holds
// now, so that another copy's changes stay (as Qt itself did), under the
// lock "QtProject.conf.lock" beside it, which Qt's own lock respects, and
// through platform::SaveFile. When the kept file, its lock or a folder on
// the way is another user's link, when the file cannot be read (it would be
// lost) or the save fails, nothing is written: Qt's state then lives for
// the run alone, and nothing is said, since the user did not ask for it to
// be written; the next dialog tries again. Runs by itself once a dialog that
// was shown is gone, and at the end.
void KeepQtState();

// Keeps Qt's state, then removes Qt's folder and what Qt left in it: the
// program's end (also run as the application object goes).
void EndQtState();

// Qt's folder; empty when none could be made (Qt then keeps nothing at all).
QString QtStateFolder();
// The file the state is kept in between runs.
QString KeptQtStateFile();

} // namespace platform
