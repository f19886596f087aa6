// The work folder `WorkDirectory`, made when missing so that the file dialogs
// open in it.
#pragma once

// Makes the work folder `WorkDirectory` (and the folders above it) when it is
// missing, so that the file dialogs open in it; true when it exists. When it
// can't be made and `tellFailure` is set, says so in an exclamation box (the
// start of the run does, once; later callers stay silent).
bool MakeWorkDirectory(bool tellFailure);
