// The program's start: what main() calls once the application object exists.
#pragma once

class QApplication;

// Prepares the application (French locale when the system has none, names,
// the MDI host) and shows the program's first window. Tests start the whole
// program in-process with it.
void startCalvorin();

// Application-wide settings that do not show anything (locale, names).
void prepareApplication();
