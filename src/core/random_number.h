// The program's one pseudo-random generator, behind the "rnd" function of both
// expression evaluators: one sequence for the whole run, whichever evaluator
// draws from it.
#pragma once

// A number at least 0 and below 1. For x > 0 the next number of the sequence;
// for x = 0 the number drawn last (the next one when none was drawn yet); for
// x < 0 a number fixed by x alone, the sequence going on from it, so rnd(-3)
// twice in a row gives the same number both times.
double Rnd(double x);
