// The tools a running test takes away and gives back. A test start locks the
// calculators, the learning window and the options (LockToolsForTest); the
// last test window to close gives them back, as far as the user type and the
// tool switches allow. The activity controller does both.
#pragma once

// Enables again what a test start disabled: the operation calculator's
// "Apprendre", "Calculer", "Test" and (not for a pupil) "Calculatrice", the
// main window's entries and its toolbar buttons 3, 7 and 8.
void RestoreMenusAfterTest();
