// Proposes the operands of an exercise: random numbers by the generation
// settings (kind 1), positive integers (kind 2) or random strings (kind 3),
// written into the caller's boxes or variables. A generator state kept from
// call to call and shared by every caller makes successive proposals vary.
#pragma once

#include <QString>
#include <functional>

class QLineEdit;

struct GeneratorState {
    qint16 DrawCounter = 0; // counts calls; its parity gives the first operand's sign
    qint32 DrawScale = 0;   // the factor a random fraction is multiplied by
    qint16 DrawLength = 0;  // texts are cut to DrawLength + 1 characters
};

// The shared generator state (starts at 0 with every run).
GeneratorState& OperandGenerator();

// The random source: next() advances and gives a value in [0, 1); again()
// gives the last value without advancing; reseed() is called at each call.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void reseed() = 0;
    virtual double next() = 0;
    virtual double again() = 0;
};
// Installs a source (nullptr: the real one, reseeded from the clock); returns the previous.
RandomSource* setRandomSource(RandomSource* source);

// Writes fresh operands. `operation` is "-" (subtraction: the larger first when
// only positive numbers are proposed), "/" (division, integer division,
// modulo: a second operand of value 0 becomes "1"), "^" (power: the exponent
// is brought down so that the power stays below 10^15, which the calculator
// writes whole: 61 ^ 641 becomes 61 ^ 2) or "&" (concatenation: no string is
// left empty). Any output may be null.
void GenerateOperands(int maxDigits, int kind, QLineEdit* box1 = nullptr, QLineEdit* box2 = nullptr,
                      QString* value1 = nullptr, QString* value2 = nullptr,
                      const QString& operation = QString());

// A whole number from 0 to `largest` (0 when below), each as likely, from the
// shared random source: for numbers that must fit a given room whatever the
// digit setting.
int DrawWholeNumber(int largest);
