// Ends the program at once, as "Sortir", the third refused password and the
// end of the shut-down do: no window's closing handler runs, nothing lingers.
#pragma once

#include <functional>

void EndProgram();

// Replaces what ending does (tests record it instead); returns the previous.
using EndProgramHandler = std::function<void()>;
EndProgramHandler setEndProgramHandler(EndProgramHandler handler);
