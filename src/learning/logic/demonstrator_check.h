// The operand checks of the written-operation demonstrator: what a press of
// "Commencer" makes of the two operand boxes before anything is posed, and how
// the operands are laid into the two operand rows of the figure.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace calvorin::demonstrator {

// The eight operations in the order of the option buttons; None when no option
// is set.
enum class Operation {
    None = -1,
    Addition = 0,
    Subtraction = 1,
    Multiplication = 2,
    DecimalDivision = 3,
    IntegerDivision = 4,
    Modulo = 5,
    Power = 6,
    Concatenation = 7,
};

// Number of cells of an operand row (element 0 is the units column).
inline constexpr int kOperandCells = 8;

// The two operand rows as the checks leave them, and what was read from them.
struct LaidOperands {
    QStringList top = QStringList(kOperandCells, QString());    // element 0 = rightmost
    QStringList bottom = QStringList(kOperandCells, QString());
    QString firstText;   // first operand, its characters other than blanks
    QString secondText;  // second operand
    int digit1Count = 0; // columns of the top row (alignment included)
    int digit2Count = 0;
    int commaColumn1 = 0; // number of decimals, 0 without a comma
    int commaColumn2 = 0;
    bool hasComma1 = false;
    bool hasComma2 = false;
    int maxCommaColumn = 0;
    bool aligned = false; // black on white and aligned on the commas
    QString firstBox;  // the two boxes' texts as read at the press
    QString secondBox;
};

enum class Icon { Information, Exclamation };
enum class Focus { Unchanged, FirstOperand };

struct CheckOutcome {
    enum class Kind {
        Refused,  // a message; maybe a correction and a new start
        Answered, // the result is told at once, no figure
        Accepted, // the operation may be posed
    };
    Kind kind = Kind::Accepted;
    QString message; // empty when accepted
    Icon icon = Icon::Information;
    QString title; // "Apprendre", or empty for the program's own title
    std::optional<QString> firstCorrection;  // new text of the first box
    std::optional<QString> secondCorrection; // new text of the second box
    bool startAgain = false; // press "Commencer" again once the box is closed
    Focus focus = Focus::Unchanged;
    bool disableStep = false;  // "Prochaine étape" disabled, "Commencer" enabled
    LaidOperands laid;         // the operand rows as the press leaves them
};

// Number of characters other than a blank.
int CountNonBlank(const QString& text);
// Whether the text holds a "." or a ",".
bool HasDecimalMark(const QString& text);
// The text written count times in a row; "" for a count of 0 or less.
QString RepeatText(const QString& text, int count);

// Lays both operands right-aligned into the rows and finds their commas.
LaidOperands LayOutOperands(const QString& first, const QString& second, int digit1Count, int digit2Count);
// Aligns the two rows on their commas (zeros fill a missing decimal part).
void AlignOnCommas(LaidOperands& laid);

// Checks the two box texts for the operation, in the order a pupil meets the
// refusals. The caller shows the message, applies the corrections and starts
// again only when startAgain is set (a correction that changed a box).
CheckOutcome CheckOperands(Operation operation, const QString& first, const QString& second);

} // namespace calvorin::demonstrator
