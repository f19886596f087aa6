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

protected:
    void Form_Load() override;
};
