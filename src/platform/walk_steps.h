// The steps by which a writer changes the folder its walk reached
// (platform/path_walk.h), each named just before it is made. For tests: a
// hook run at one of them may put another user's link in the place of the
// folder, or of a link on the way, at that very point, and the test then
// looks at where the step landed. Unset, as in the program, a step costs
// the test of an empty function.
#pragma once

#include <functional>

namespace platform {

enum class WalkStep {
    // A link met on the way was opened and judged by the rule of every
    // writer; what it leads to is read next, through that link's own handle.
    LinkToRead,
    // A missing folder is made next, in the folder held above it.
    FolderToMake,
    // A missing folder was made (or found made meanwhile) in the folder held
    // above it; what is at its name is opened and judged next.
    FolderMade,
    // What killed saves and prints left in the folder reached is swept next.
    Sweep,
    // A file is made next in the folder held: the hidden file of a save or a
    // print, a sheet save's mark.
    FileToMake,
    // Bytes go next into a save's hidden file.
    Write,
    // A file takes its name next in the folder held: a save's, a print's,
    // the settings' backup, a sheet's new files.
    Rename,
    // What stands at the name a file is to take was judged (no pipe, no
    // device there); the file takes that name next, in the folder held: a
    // save's, a print's, the settings' backup, a sheet's files.
    NameJudged,
    // A lock file is made or opened next in the folder held.
    LockFile,
    // What stands at a name is judged next: whether a writer may replace it
    // (platform/file_rights.h, MayReplaceIn).
    Judge,
    // A file of the program's own is opened next for reading in the folder
    // held (platform/path_walk.h, OpenToRead), once its name was looked at.
    FileToRead,
    // A name is removed next from the folder held: a lock file given back,
    // a sheet or a sheet save's mark removed, a hidden file dropped.
    Remove,
    // A folder the teacher chose (the sheets folder, the work folder) was
    // looked at and judged (platform/kept_folders.h): the folder held is
    // gone into next, or the look's own cause told.
    FolderJudged,
};

using WalkStepHook = std::function<void(WalkStep)>;
// Sets the hook run at every step (an empty one: none); returns the previous one.
WalkStepHook setWalkStepHook(WalkStepHook hook);
// Runs the hook, when one is set, before the step.
void AtWalkStep(WalkStep step);

} // namespace platform
