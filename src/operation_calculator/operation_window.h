// The operation calculator ("Calculateur"): the pupil picks an operation,
// answers, and "Calculer" marks the answer and logs it in the document.
// The marking itself is in operation_check.h, the texts in session_texts.h.
#pragma once

#include "core/activity.h"
#include "platform/form.h"

#include <QPushButton>
#include <QStringList>
#include <vector>

class ExpressionPane;
class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QToolBar;
class QGroupBox;
class QPlainTextEdit;
class Timer;

// The system's window Feuille1.
class OperationWindow : public Form<OperationWindow> {
    Q_OBJECT
public:
    OperationWindow();

    QToolBar* OpToolBar = nullptr;     // the eight operations, buttons 1 to 8
    std::vector<QAction*> OpButtons;   // OpToolBar(1) .. OpToolBar(8), index 0 unused
    QLabel* Etiquette2 = nullptr;      // caption of the first operand
    QLabel* Etiquette3 = nullptr;      // caption of the second operand
    QLabel* Etiquette4 = nullptr;      // "Votre réponse :"
    QLineEdit* Texte1 = nullptr;       // first operand
    QLineEdit* Texte2 = nullptr;       // second operand
    QLineEdit* Texte3 = nullptr;       // the pupil's answer
    QLabel* Etiquette8 = nullptr;      // "Résultat :"
    QLabel* Etiquette9 = nullptr;      // the result of the last calculation
    QLabel* Etiquette15 = nullptr;     // "Score :"
    QLabel* Etiquette16 = nullptr;     // the score, "67%"
    QFrame* frameOp = nullptr;         // repeats the operation: operand, sign, operand
    std::vector<QLabel*> lblOperand;   // lblOperand(0), lblOperand(1)
    QLabel* lblOperator = nullptr;     // the sign
    QPushButton* Commande1 = nullptr;  // "Calculer"
    QPushButton* Commande2 = nullptr;  // "Éditer"
    QPushButton* Commande3 = nullptr;  // "Fermer"
    QPushButton* Commande4 = nullptr;  // "Visualiser"
    QPushButton* Commande5 = nullptr;  // "Calculatrice"
    QPushButton* cmdApprendre = nullptr;
    QPushButton* cmdBrouillon = nullptr;
    QPushButton* cmdExercice = nullptr;
    QPushButton* cmdSession = nullptr; // "Commencer une session"
    QPushButton* cmdTables = nullptr;
    QPushButton* cmdRegles = nullptr;
    QPushButton* cmdTest = nullptr;
    QPushButton* AniPushButton1 = nullptr; // "Plus!"
    QCheckBox* chkDisplayView = nullptr;
    QCheckBox* chkDisplayEditor = nullptr;

    Timer* Timer1 = nullptr;           // the expression pane's hand animation, 600 ms
    Timer* Timer2 = nullptr;           // operation-frame flash, 500 ms

    // Window variables several parts of the window share.
    QString ReponseEleve;          // the answer text of the last calculation
    QString Operande1;             // operands of the last accepted calculation, blanks removed
                                   // (a concatenation's keep them: they are strings)
    QString Operande2;
    qint64 ResteDivision = 0;      // remainder of the last division, integer division or modulo
    int OperationCalculee = 0;     // operation (1 to 8) of the last accepted calculation
    qint16 ModeGeneration = 1;     // kind of operands proposed for the current operation
    qint16 Sound1Number = 0;       // next sound of the right-answer series (0 to 12)
    qint16 Sound2Number = 0;       // next sound of the wrong-answer series (0 to 14)

    // The pressed operation button, 1 to 8, or 0 when none is.
    int SelectedOperation() const;
    // Makes operation button i (1 to 8) the pressed one, as the rules menu does.
    void PressOperationButton(int i);
    // Enables or disables one of the buttons the tool switches and test locks rule.
    void SetTool(CalculatorTool tool, bool enabled);

    void Commande1_Click();        // "Calculer": marks the answer and logs it
    void Commande2_Click();        // "Éditer": the session report
    void Commande3_Click();        // "Fermer"
    void Commande5_Click();        // "Calculatrice"
    void cmdApprendre_Click();
    void cmdBrouillon_Click();
    void cmdExercice_Click();
    void cmdSession_Click();
    void cmdTables_Click();
    void cmdRegles_Click();
    void cmdTest_Click();
    void OpToolBar_ButtonClick(int index);
    void Texte1_Change();
    void Texte2_Change();

    // Selects `length` characters of a text box from the first occurrence of
    // `token` at or after the 1-based `start`, gives the box the focus and
    // starts the hand animation; does nothing for an empty or unsuitable box.
    void TextSetFocus(int start, QWidget* box, const QString& token, int length);

    // The file of sound `number` of a series: 1 right answers, 2 wrong ones.
    static QString VerdictSoundPath(int cycle, int number);
    void PlaySound_1();            // next sound of the right-answer series
    void PlaySound_2();            // next sound of the wrong-answer series
    void Timer1_Timer();           // one tick of the pane's hand animation
    void Timer2_Timer();           // flashes the operation frame once

    // The expression pane below the operation area.
    ExpressionPane& pane() { return *m_pane; }
    void AniPushButton1_Click();   // "Plus!" opens and closes the pane

    void Commande4_Click();        // "Visualiser": the viewer on the last calculation (viewer_side.h)

protected:
    void Form_Load() override;
    void Form_Deactivate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildLayout();
    // Gives the answer box the focus with its text selected: at once when the
    // window is shown, else once it is (the load chooses the addition before).
    void FocusAnswer();
    bool m_focusAnswerWhenShown = false;
    void GiveBackMenuEntryUnlessLocked();
    // The key filter of the operand boxes (answer = false) and of the answer
    // box: returns the character to insert, or a null character to discard it.
    QChar filterKey(QChar key, bool answer, const QString& current);
    void placeEditorBelowViewer();

    // The answer in Texte3 has had its turn: "Calculer" marked it
    // (m_answerMarked), or new operands were proposed after it
    // (m_operandsAfterAnswer), by "Calculer" or by the choice of an operation:
    // the answer was given for the ones before. Until the pupil edits the
    // answer or an operand, or chooses another operation for operands of his
    // own, "Calculer" marks nothing: no mark, no log line, no sound, no new
    // operands. The second press of a double click (Enter twice) passes in
    // silence; a later press says why (AnswerUsedMessage).
    bool m_answerMarked = false;
    bool m_operandsAfterAnswer = false;
    bool answerUsed() const { return m_answerMarked || m_operandsAfterAnswer; }
    void answerGetsATurn() { m_answerMarked = m_operandsAfterAnswer = false; }

    ExpressionPane* m_pane = nullptr;
};
