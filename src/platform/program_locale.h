// The program speaks French everywhere: in its own texts, in Qt's dialogs
// (Qt's French catalogues) and in what those dialogs write themselves (a file's
// size "12,5 Kio", its date "03/12/2024 10:05", not "12.5 KiB", "3 Dec 2024").
// Qt reads the system's locale from the environment once, while QApplication is
// made, so the program puts its own in place before and gives the user's back
// after, for the programs it starts.
#pragma once

namespace platform {

// Before QApplication exists. Unless the system already speaks French (then
// its French is kept, a Canadian or Belgian one as well), the program's
// locale is the French of France: messages, dates and numbers.
void PrepareProgramLocale();

// Once QApplication exists: the environment as the user set it again (a
// browser the program opens speaks the user's language), and the C library's
// locale the user's, but for its numbers, which keep the point: what the
// program writes with the C library is read back the same everywhere.
void SettleProgramLocale();

// Qt's own dialogs (input boxes, file, folder, colour, font and printer
// dialogs, their buttons) in French, from Qt's French catalogues (Debian's
// qt6-translations-l10n). Each catalogue is installed once, however often the
// program starts in a run; a start installs again one that is gone.
void InstallQtTranslations();

} // namespace platform
