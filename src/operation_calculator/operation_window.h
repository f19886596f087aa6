// The operation calculator ("Calculateur"): the pupil picks an operation,
// answers, and "Calculer" marks the answer and logs it in the document.
#pragma once

#include "platform/form.h"

#include <QPushButton>

class QLabel;
class QLineEdit;
class QToolBar;
class QAction;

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
};
