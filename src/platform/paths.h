// Where things are. Read-only things (texts, pictures, help, sounds) come
// with the program; writable things ("passe", "out.htm", "Travaux",
// "Fiches") live in the user's data folder. CALVORIN_HOME, when set, is both
// the data folder and the settings folder.
#pragma once

#include <QString>

namespace platform {

// The "program folder" of the system: the writable data folder, created on
// first use, without a final separator.
QString ProgramFolder();
// The folder of the settings store file.
QString SettingsFolder();
// The folder holding the spoken numbers and verdict sounds ("sons"), found
// beside the executable, in the build tree or in the installed share folder.
QString SoundsFolder();
// Tests point the sounds folder at a temporary "sons" of their own; an empty
// text goes back to the shipped folder.
void SetSoundsFolderForTest(const QString& folder);
// Forgets cached folders (tests change CALVORIN_HOME between cases).
void ResetPaths();

} // namespace platform
