// The hidden files in which the program writes a file before it takes its
// target's name: every save (platform::SaveFile) and every print to a PDF
// file (platform::Printer). A copy killed part-way leaves one behind; the
// next save or print into that folder removes those that no copy of the
// program is writing any more, and so do the program's start (in its own
// folders) and the opening of the teachers' sheets (in theirs).
//
// Their name: "." + the target's name + "." + the number of the writing
// process + "@" + a mark of the machine's current start-up (eight hex
// digits) + "." + six digits + ".partiel", as ".FICHE.TXT.4242@3f2a9c1d.058213.partiel";
// where the system tells no mark, "." + the process number + "." + six
// digits + ".partiel", as ".FICHE.TXT.4242.058213.partiel".
// The writer holds the system's lock (flock) on it for as long as it writes.
#pragma once

#include <QString>

#include <sys/types.h>

namespace platform {

class HeldFolder;

// A hidden file made for a target, open for writing and locked.
struct PartialFile {
    QString path;   // empty when none could be made
    QString name;   // its name in the target's folder
    int fd = -1;    // its descriptor, holding its lock until closed; -1 when none
    int error = 0;  // the system's error number when none could be made
    bool made() const { return fd >= 0; }
};

// Makes a new hidden file beside the target `name` in the folder held (with
// `mode` less the umask) and takes its lock. A target's name too long to
// carry the hidden file's additions is shortened in it. The caller closes
// the descriptor.
PartialFile MakePartialFile(const HeldFolder& folder, const QString& name, mode_t mode);

// Removes from the folder the hidden files that no copy is writing any more.
// Only names of exactly the form MakePartialFile gives are looked at (with
// the machine's mark, or without it where the mark cannot be read), and the
// form in which earlier versions printed to a PDF file (".Graphe.pdf.4242.
// 58213.partiel": the process, then a number of up to six digits, not made
// up to six): any other name stays, whatever its age, hidden or not
// (".examen.2024.partiel" is a teacher's). A file whose lock another holds stays. One of this
// machine's current start-up goes once its process is gone, or once it is a
// minute unchanged (its process number went to another program). One that
// another machine sharing the folder may be writing (its lock may not reach
// here, its process number tells nothing here), one without a machine's
// mark (an earlier version's print among them), or one this user may not
// open (its lock cannot be looked at), goes only once unchanged for a day. The files of a save set aside on purpose
// (".unfinished") stay. Everything is looked at and removed in the folder
// held, whatever its path leads to meanwhile. The number removed.
int RemoveLeftPartialFiles(const HeldFolder& folder);
// The same for a folder named by its path, gone through by the rule of
// every writer (another user's link on the way: nothing is removed).
int RemoveLeftPartialFiles(const QString& folder);

// This machine's mark in the names (empty when the system does not tell one:
// the files made are then those of an unknown machine).
QString ThisMachineMark();

} // namespace platform
