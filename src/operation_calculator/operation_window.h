// The operation calculator ("Calculateur"): the pupil picks an operation,
// answers, and "Calculer" marks the answer and logs it in the document.
#pragma once

#include "platform/form.h"

#include "operation_calculator/expression_evaluator.h"

#include <QPushButton>
#include <QStringList>
#include <memory>

class QLabel;
class QLineEdit;
class QToolBar;
class QAction;
class QGroupBox;
class QPlainTextEdit;
class Timer;

class Feuille1 : public Form<Feuille1> {
    Q_OBJECT
public:
    Feuille1();

    QLineEdit* Texte1 = nullptr;       // first operand
    QLineEdit* Texte2 = nullptr;       // second operand
    QLineEdit* Texte3 = nullptr;       // the pupil's answer
    QLabel* Etiquette9 = nullptr;      // the result of the last calculation
    QPushButton* Commande1 = nullptr;  // "Calculer"
    QPushButton* Commande2 = nullptr;  // "Editer"
    QPushButton* Commande4 = nullptr;  // "Visualiser"
    QPushButton* Commande5 = nullptr;  // "Calculatrice"
    QPushButton* cmdApprendre = nullptr;
    QPushButton* cmdExercice = nullptr;
    QPushButton* cmdTables = nullptr;
    QPushButton* cmdRegles = nullptr;
    QPushButton* cmdTest = nullptr;
    QToolBar* OpToolBar = nullptr;     // the eight operations, buttons 1 to 8
    std::vector<QAction*> OpButtons;   // OpToolBar(1) .. OpToolBar(8), index 0 unused

    // Window variables several parts of the window share.
    QString ReponseEleve;          // the answer text of the last calculation
    double Operande1 = 0;          // operands of the last accepted calculation
    double Operande2 = 0;
    qint64 ResteDivision = 0;      // remainder of the last division, integer division or modulo
    int OperationCalculee = 0;     // operation (1 to 8) of the last accepted calculation
    QString HandState;             // "HAND1", "HAND2", "HAND3" or "" (hand animation)

    // The expression pane (operation_window_pane.cpp).
    void AniPushButton1_Click();   // "Plus!" opens and closes the pane

    // The viewer's side of the window (operation_window_viewer.cpp).
    void Commande4_Click();        // "Visualiser"
    void PlacerNombres();          // lays the last operation out in the viewer

protected:
    void Form_Load() override;

public:
    // The expression pane (operation_window_pane.cpp): the pupil types an
    // expression and an answer, "Évaluer" writes the numbered steps of the
    // computation, and the result is shown beside the answer.
    QPushButton* AniPushButton1 = nullptr;      // "Plus!" / "Calculateur": opens and closes the pane
    QGroupBox* Frame3 = nullptr;                // "Zirezadazad Urod!"
    std::vector<QLineEdit*> txtExpression;      // (0) expression, (1) answer, (2) result
    QPushButton* cmdCalculer = nullptr;         // "Évaluer"
    QPushButton* cmdHelp = nullptr;             // "?"
    QPlainTextEdit* txtOperationDisplay = nullptr; // the steps, or the help text
    QLabel* lblMsg = nullptr;                   // messages of the pane and of the evaluator
    QLabel* lblAnswer = nullptr;                // the expression, " = " and the result

    qint16 PaneState = 0;                       // 0 closed, 1 open
    QStringList DemoExpressions;                // filled by GenereExp
    qint16 DemoIndex = 0;                       // the demonstration expression proposed last
    // The evaluator's state; shared so that an evaluation can unwind safely
    // when the window goes away during a pause.
    std::shared_ptr<ExpressionEvaluator> Evaluator = std::make_shared<ExpressionEvaluator>();
    bool EvaluationRunning = false;             // an evaluation is pausing between its steps

    Timer* Timer1 = nullptr;                    // hand animation, 600 ms
    QLabel* imgHand1 = nullptr;                 // points at the error
    QLabel* imgHand2 = nullptr;                 // the running evaluation
    QLabel* imgHand3 = nullptr;                 // points at the finished result

    void cmdCalculer_Click();
    void cmdHelp_Click();
    bool GenereExp(bool load);
    bool e_eval(const QString& expression, double& value);
    void TextSetFocus(int start, QWidget* box, const QString& token, int length);
    void txtExpression_KeyPress(int Index, int& KeyAscii);
    void txtExpression_GotFocus(int Index);

private:
    void CreateExpressionPane(QWidget* area);
    void SetEvaluationRunning(bool running);
};
