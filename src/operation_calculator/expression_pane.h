// The expression pane of the operation calculator, below its operation area:
// the pupil types an expression and an answer, "Évaluer" writes the numbered
// steps of the computation, the result is shown beside the answer, and the
// hands point at what to look at.
#pragma once

#include "operation_calculator/logic/expression_evaluator.h"

#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

class OperationWindow;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class ExpressionPane : public QWidget {
    Q_OBJECT
public:
    // Hidden until "Plus!" opens it; the window's height decides how much of
    // it shows (the frame alone, or the steps box below it as well).
    explicit ExpressionPane(OperationWindow* window);

    QGroupBox* Frame3 = nullptr;                // "Zirezadazad Urod!"
    std::vector<QLineEdit*> txtExpression;      // (0) expression, (1) answer, (2) result
    QPushButton* cmdCalculer = nullptr;         // "Évaluer"
    QPushButton* cmdHelp = nullptr;             // "?"
    QPlainTextEdit* txtOperationDisplay = nullptr; // the steps, or the help text
    QLabel* lblMsg = nullptr;                   // messages of the pane and of the evaluator
    QLabel* lblAnswer = nullptr;                // the expression, " = " and the result
    QLabel* imgHand1 = nullptr;                 // points at a faulty token
    QLabel* imgHand2 = nullptr;                 // the running evaluation
    QLabel* imgHand3 = nullptr;                 // points at the finished result

    qint16 PaneState = 0;                       // 0 closed, 1 open
    QString HandState;                          // "HAND1", "HAND2", "HAND3" or "" (hand animation)
    QStringList DemoExpressions;                // filled by GenereExp
    qint16 DemoIndex = 0;                       // the demonstration expression proposed last
    // The evaluator's state; shared so that an evaluation can unwind safely
    // when the window goes away during a pause.
    std::shared_ptr<ExpressionEvaluator> Evaluator = std::make_shared<ExpressionEvaluator>();
    bool EvaluationRunning = false;             // an evaluation is pausing between its steps

    void OpenOrClose();            // "Plus!" opens the pane, "Calculateur" closes it
    void cmdCalculer_Click();
    void cmdHelp_Click();
    bool GenereExp(bool load);
    bool e_eval(const QString& expression, vb::Number& value);
    void txtExpression_KeyPress(int Index, int& KeyAscii);
    void txtExpression_GotFocus(int Index);
    void AnimateHands();           // one tick of the hand animation
    // The column right of the pane where the hands point from, in pixels,
    // and where the result hand comes to rest.
    static int HandColumnWidth();
    int ResultHandLeft() const;

signals:
    // The pane was opened (true) or closed (false): "Plus!" changes its caption.
    void opened(bool open);
    // An evaluation started or ended its pauses: nothing may close the pane meanwhile.
    void evaluationRunning(bool running);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    OperationWindow* m_window;
    int m_heightAsked = 0;         // the window height last set, in twips, before the message's room
    void PlaceControls();          // follows the pane's size
    void SetWindowHeight(int height);
    // The message, or the expression and its result, under the boxes: each
    // shows whole, its lines wrapped; the frame and the window grow by the
    // lines beyond the first, below the boxes, which keep their place.
    void ShowMessage(const QString& text);
    void ShowAnswer(const QString& text);
    int MessageRoom() const;       // pixels beyond the frame's one line of message
    void FitMessage();
    void SetEvaluationRunning(bool running);
};
