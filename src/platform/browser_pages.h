// Pages handed to the browser (the help's pages, the tables' page). The
// browser reads a page by its path, later, as the user who asked for it:
// a page is handed only from where no other user may write it, nor put
// another page, or another folder, in its place. The data folder may be a
// class's, shared by the teacher with his pupils; there, the user is
// handed his own copy, in a folder of his own.
#pragma once

#include "platform/path_walk.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

namespace platform {

// How far a folder, and the way to it, is this user's alone.
enum class FolderTrust {
    // Another user may change it: he may write in it or in a folder on its
    // way, or one of them is his (he could give it to anyone to write).
    Others,
    // No other user may change the way to it nor put a name of his at a name
    // of this user's in it (a folder that keeps its files to their owners,
    // the sticky bit): a name that is this user's or the administrator's
    // stays so, but another user may add names of his own.
    OwnNames,
    // No other user may change it, nor anything on the way to it.
    Own,
};
// Judged from the top folder down, by handles, along the held folder's path
// (free of links): every folder on the way is this user's or root's, and
// lets no other user change the next one down (no write bit for its group
// or for others, or the sticky bit with the next one this user's or root's).
// The group's write bit counts as another user's: the group may hold other
// users. Others when the path no longer leads to the held folder.
FolderTrust TrustOf(const HeldFolder& folder);

// Pages handed together (the help's, which link to each other): each by its
// name in the folder, with its bytes.
using OwnPages = QList<std::pair<QString, QByteArray>>;
// The pages in the folder, a folder TrustOf judges Own or OwnNames: each that
// is not already its bytes, in an ordinary file of this user's or root's that
// no other user may write, is written so (SaveFileIn), then judged again. A
// link at a page's name (even the user's own: the folder it leads to was
// never judged), a folder, a pipe or a device is neither written through nor
// replaced, and then nothing is written in the folder at all. True when every
// page is then the one to hand.
bool ProvideOwnPages(const HeldFolder& folder, const OwnPages& pages);

// The user's own folder for the pages handed to the browser where the data
// folder would not do: "calvorin" in his cache folder ($XDG_CACHE_HOME, or
// ".cache" in his home), made when missing; where that is not his alone
// (or cannot be made), a folder made for this run in the system's temporary
// folder ($TMPDIR, or /tmp), only his. Reached with TrustOf Own, or not at all.
FolderWalk OwnPagesFolder();
// Forgets the run's folder in the temporary folder (tests change TMPDIR
// between cases).
void ForgetOwnPagesFolder();

// The page at `path`, just written with `bytes` by its writer (the tables'
// page in the data folder): the path to hand the browser, free of links,
// when no other user may change that page (TrustOf its folder, the file this
// user's and no other's to write); else the same bytes written as `name` in
// the user's own pages folder, and that path; empty when neither can be had.
QString PageToHand(const QString& path, const QString& name, const QByteArray& bytes);

} // namespace platform
