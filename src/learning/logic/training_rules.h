// The rules of the manipulation page's five training activities, without
// widgets: the texts the pupil reads, how drawn numbers become counts of
// objects and balls, where each element goes (in twips), the digit slots and
// the formed number, and the copies of the multiplication frame.
#pragma once

#include <QPoint>
#include <QString>
#include <vector>

namespace training {

enum Activity { FormNumber = 0, CountObjects = 1, Addition = 2, Subtraction = 3, Multiplication = 4 };
constexpr int kActivityCount = 5;

// The lines of `lblQuestion` for an activity, joined by CR LF.
QString QuestionText(int activity);
// The start of `lblActivity` for an activity (" Former des nombres : " ...).
QString ActivityPrefix(int activity);
// The whole caption of `lblActivity`: the prefix and the common instruction.
QString ActivityTitle(int activity);

// The value of a drawn text: plain digits give their number (capped far above
// any count), anything else is no number and counts as 0.
qint64 DrawnValue(const QString& text);

// Objects: the copies besides element 0 (at most 146, so 147 objects).
int ObjectCopies(const QString& drawn);

// A ball frame of the addition (cap 23) or the subtraction (cap 26): the balls
// created besides element 0 (0 leaves the frame empty) and the operand shown.
struct BallFrame {
    int created = 0;   // elements 1..created are made; 0: element 0 hidden
    int operand = 0;   // 0 for an empty frame, else created + 1
};
BallFrame BallsFor(const QString& drawn, int cap);

// What the frames hold, as the number drawn for them: the copies of the
// object besides the first, the balls besides the first of an addition's or
// a subtraction's frame, the multiplicand and the multiplier.
constexpr int kObjectsDrawnMost = 146;
constexpr int kAdditionDrawnMost = 23;
constexpr int kSubtractionDrawnMost = 26;
constexpr int kMultiplicandDrawnMost = 11;
constexpr int kMultiplierDrawnMost = 5;

// The largest number an object activity draws: the most `digits` digits can
// write (0 for none), within the `holds` its frame can show.
int DrawLimit(int digits, int holds);

// The multiplication: the balls of the frame (0, 1 or 3 to 12) from the drawn
// multiplicand, and the multiplier (at most 5).
struct Multiplicand {
    int created = 0;   // elements 1..created are made
    bool empty = false; // element 0 hidden
    int balls = 0;     // N
};
Multiplicand MultiplicandFor(const QString& drawn);
int MultiplierFor(const QString& drawn);

// The subtraction asks the larger number first: true when the two drawn
// texts must change places.
bool SwapForSubtraction(const QString& first, const QString& second);

// Positions in twips inside their container.
QPoint ObjectPosition(int j, QPoint first, int width, int height); // rows of 21
QPoint AdditionBallPosition(int j, QPoint first, int width, int height);    // rows of 8
QPoint SubtractionBallPosition(int j, QPoint first, int width, int height); // rows of 9
QPoint MultiplyBallPosition(int p, QPoint first, int width, int height);    // rows of 4
int CopyLeft(int copy, int width);                              // copies 1, 2, ... in a row

// The digit a correct-digit element shows for a character of the answer
// (anything but a digit shows 0).
int CorrectDigit(QChar c);

// The pupil's digit slots: a mark ("0" after the layout, "2" once something
// was dropped) and a digit ("" or "0" to "9").
struct Slot {
    QString mark = QStringLiteral("0");
    QString digit;
};

class DigitSlots {
public:
    // One fresh slot per character; a count of 0 or less keeps the slots.
    bool layout(int count);
    void dropDigit(int slot, int digit);
    void dropSlot(int slot, int from);
    void empty(int slot); // the bin: the digit goes, the mark stays
    // Whether a drag passing over the slot draws its border.
    bool highlights(int slot) const;
    QString formed() const; // the digits joined, slot 0 first
    int count() const { return int(m_slots.size()); }
    const Slot& at(int i) const { return m_slots[size_t(i)]; }
private:
    std::vector<Slot> m_slots{Slot{}};
};

enum class Verdict { None, Right, Wrong };
// No question asked yet (no expected answer): no verdict at all.
Verdict Judge(const QString& formed, const QString& expected);

// One drop of the multiplication frame on its target.
struct CopyDrop {
    enum Kind { NoCopy, Limit, Copy };
    Kind kind = NoCopy;
    int copy = 0;  // the copy to lay (Copy)
    int balls = 0; // N, its balls (Copy)
};
// Advances `copyCount` as a drop does and says what the drop lays.
CopyDrop DropFrameCopy(qint16& copyCount, const QString& multiplicand, const QString& multiplier);

} // namespace training
