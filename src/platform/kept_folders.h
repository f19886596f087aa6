// The folders the teacher chooses in the options, which the program makes
// when they are missing (the work folder "Travaux", the sheets folder
// "Fiches"), stay the ones he chose or the ones the program made. In a
// class folder every user may write, a colleague may remove or rename one
// of them and make his own at its name: the pupils' work, or the sheets and
// their answers, would then go into his folder, where he may read and change
// them. So a folder found at such a name is taken only when it is this
// user's, root's, or the one whose it was when the teacher chose it in the
// options or the program made it (the owner kept in the settings beside the
// folder's name: `WorkDirectoryOwner`, `TestDirectoryOwner`). Where no
// owner is kept yet (a settings store of an earlier version, which holds no
// such value), the owner found at the first use of a folder the teacher
// chose is kept; where the value is there but is no user number (changed by
// hand, a store cut short), only this user's or root's folder is taken, and
// then kept as his. The program's own folder (in its data folder) with no
// owner kept is taken only as this user's or root's. Any other folder at
// another name (one a window found before the options named another) is
// taken only as theirs.
//
// A folder kept as a user's is his whatever road of his leads to it: the
// teacher may put his own link at the name he chose for the pupils' work,
// or above it (his class folder kept in his own place and linked where the
// class works), leading to a folder of his elsewhere, and the pupils' runs,
// another user each, take it as he does (platform/path_walk.h,
// WalkToFolderKeptBy). His link leading anywhere but to a folder of his,
// and a link or a folder of anyone else on that road, stay refused. And
// when it is missing, only his own run makes it again.
#pragma once

#include "platform/path_walk.h"

#include <QString>

namespace platform {

enum class KeptFolder { Work, Sheets };

// Whether the folder `walk` reached (found there, or made by the walk),
// gone into at the path `named`, may be taken for the folder `which`. A
// folder the walk made is kept as this user's; the owner found at a first
// use is kept as said above.
bool MayTakeAsKept(KeptFolder which, const FolderWalk& walk, const QString& named);

// The walk to the folder `which` at `named`, not judged yet: where `named`
// is that folder's name as the settings keep it, with another user's
// number kept as its owner, his links on its road are followed as his
// (WalkToFolderKeptBy), and nothing is made, whatever `missing` says: a
// name kept as another user's is never made by someone else's run, nor its
// keeper changed. Missing, it is told as `keptMissing`, with the words
// that say who alone makes it again (KeptFolderMissingText, in `cause`).
// Elsewhere, by the rule of every writer (WalkToFolder): the keeper's own
// run makes it again, and where no owner is kept yet, the first user to use
// the folder makes it and keeps it.
FolderWalk WalkToFolderAsKept(KeptFolder which, const QString& named, MissingFolders missing = MissingFolders::Stop);

// The folder `which` at `named` gone into (made when missing, with `missing`
// Make) and judged by MayTakeAsKept: another user's folder at its name is
// not gone into, and is named in `othersFolder`.
FolderWalk WalkToKeptFolder(KeptFolder which, const QString& named, MissingFolders missing = MissingFolders::Stop);

// The same judgement of a walk already made to `named`: the walk as it was,
// or another user's folder named in `othersFolder` and nothing held.
FolderWalk JudgedAsKept(KeptFolder which, FolderWalk walk, const QString& named);

// Where a path lies in the folder `which`: a path at or below that folder's
// name (as the settings name it) goes through that folder as judged
// (WalkToKeptFolder, nothing made), and the rest of the path from the folder
// that walk holds, never by the whole path again: another user's folder put
// at its name meanwhile is then refused by name, not gone into. A path
// elsewhere is not looked at (`inKept` false, nothing else set).
struct PathInKept {
    bool inKept = false;
    FolderWalk folder; // the folder judged
    QString rest;      // the rest of the path in it, "" for the folder itself
};
PathInKept KeptFolderOfPath(KeptFolder which, const QString& path);

// The walk to the file at `path` by the rule of every writer (WalkToFile),
// through the folder `which` as judged when the path lies in it
// (KeptFolderOfPath): a folder not reached is told by that walk's own cause
// (missing, not a folder, another user's link, another user's folder in
// `othersFolder`).
FileWalk WalkToFileThroughKept(KeptFolder which, const QString& path);

// The same for the folder at `path` (WalkToFolder, nothing made).
FolderWalk WalkToFolderThroughKept(KeptFolder which, const QString& path);

// What stands at the file at `path` (FindFile), looked at through the folder
// `which` as judged when the path lies in it: a pupil's file in the work
// folder the teacher reaches by his own links is found there as his save
// will write it. Where that folder was refused, or is not there for a
// cause that has words, nothing is known of the file (`keptFolderRefused`).
FileFound FindFileThroughKept(KeptFolder which, const QString& path);

// Whose the folder at `folder` is now, which the options keep with it when
// the teacher chooses it: the owner's user number; this user's when no
// folder is there, since the program makes it (a folder another user makes
// there first is not the one chosen).
QString FolderOwnerNow(const QString& folder);

} // namespace platform
