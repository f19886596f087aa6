// Marks one calculation of the operation calculator without any window: the
// refusals with their messages, the eight operations with their failures, the
// result text as "Calculer" shows it and the verdict. Numbers typed with
// decimals give their exact result (10 - 9,9 is 0,1), which is what is cut.
#pragma once

#include "operation_calculator/logic/operations.h"

#include <QString>
#include <optional>

// What "Calculer" makes of its input.
struct OperationCheck {
    enum class Outcome {
        Refused,  // a refusal box, the command ends
        Failed,   // an arithmetic failure: box, result emptied, nothing counted, the command goes on
        Computed, // counted, scored, sounded and logged
    };
    Outcome outcome = Outcome::Refused;

    // The box to show (refusal or failure); empty when none.
    QString message;
    int icon = 0;                  // MsgBoxStyle::Exclamation or MsgBoxStyle::Information
    bool refusalWithFocus = false; // the refused answer box gets the focus
    // A refusal or failure that leaves no calculation to show.
    bool unavailable = false;
    // The result label is emptied (R7 to R9 and failures).
    bool clearsResult = false;

    // The concatenation of two number texts first says that both are taken as
    // character strings, then goes on.
    bool numbersAsStrings = false;

    bool answerTaken = false;      // the answer passed its checks: answer is set
    QString answer;                // the answer as compared (ReponseEleve)
    QString operand1, operand2;    // the operands without their blanks (a concatenation's as typed)
    QString result;                // the text shown in the result label
    std::optional<qint64> remainder; // set by the three divisions when computed
    bool right = false;            // the answer equals the result text

    bool counted() const { return outcome == Outcome::Computed; }
};

// Checks and computes `operation` on the raw texts of the two operand boxes
// and of the answer box; decimals is the number of decimals a result keeps
// (cut, not rounded). Blanks (character 32 only) are removed from operands
// and answer, but the concatenation keeps every character of its operands
// and of the answer.
//   Addition 12 + 7, answer "19"  -> "19", right
//   Subtraction 10 - 9,9          -> "0,1" (the exact result, not the double's 0,0999999)
//   Division 10 / 3, 7 decimals   -> "3,3333333"
//   Integer division -7 \ 2       -> "-3", remainder -1
//   Power 10 ^ 400                -> overflow failure
OperationCheck CheckOperation(int operation, const QString& text1, const QString& text2,
                              const QString& answerText, int decimals);

// What "Calculer" says, in two lines joined by CR (problem, then advice), to
// a press on an answer that has had its turn: marked already (`marked`), or
// given before the operands shown were proposed (`newOperands`), or both.
//   marked, same operands  -> "Cette réponse est déjà notée." CR
//                             "Tapez une autre réponse ou d'autres nombres avant de cliquer sur Calculer."
//   marked, new operands   -> "Cette réponse est déjà notée." CR
//                             "Tapez votre réponse pour les nombres affichés avant de cliquer sur Calculer."
//   typed, new operands    -> "Cette réponse a été donnée pour les nombres précédents." CR
//                             "Tapez votre réponse pour les nombres affichés avant de cliquer sur Calculer."
QString AnswerUsedMessage(bool marked, bool newOperands);

// The sign a log line writes between the operands: " + ", " - ", " * ",
// " / ", " \ ", " mod ", " ^ ", " & ".
QString OperationSign(int operation);
