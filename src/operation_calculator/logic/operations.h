// The eight operations, numbered in the order of the operation toolbar
// (buttons 1 to 8), as the check, the log and the viewer know them.
#pragma once

enum Operation {
    NoOperation = 0,
    Addition = 1,
    Subtraction = 2,
    Multiplication = 3,
    Division = 4,
    IntegerDivision = 5,
    Modulo = 6,
    Power = 7,
    Concatenation = 8,
};
