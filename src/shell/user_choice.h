// The user choice ("Calvorin - Utilisateur"): personal use, or use in an
// institution as teacher or pupil. Personal use and the teacher need a
// password; a pupil gets the reduced tool set. An accepted choice opens the
// operation calculator in the main window; the third refused password, like
// "Sortir" or closing the window, ends the program.
#pragma once

#include "platform/form.h"

#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The system's window Feuille18.
class UserChoiceWindow : public Form<UserChoiceWindow> {
    Q_OBJECT
public:
    UserChoiceWindow();

    QGroupBox* Frame1 = nullptr;                 // "Type d'utilisation"
    std::vector<QRadioButton*> optUtilisateur;   // 0 personal use, 1 institution
    QGroupBox* Frame2 = nullptr;                 // "Professeur/Élève"
    std::vector<QRadioButton*> OptProfEleve;     // 0 teacher, 1 pupil
    QLabel* lblMotDePasse = nullptr;
    QLineEdit* txtMotDePasse = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAnnuler = nullptr;           // "Sortir"
    QPushButton* cmdDEMO = nullptr;
    QLabel* Picture1 = nullptr;
    QLabel* lblVerification = nullptr;           // how far a long check of the password has gone

    qint16 NbEssais = 0; // non-empty passwords refused so far

    void optUtilisateur_Click(int index);
    void OptProfEleve_Click(int index);
    void cmdOK_Click();
    void cmdAnnuler_Click();
    void cmdDEMO_Click();

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    void ApplyPupilToolSet();
};
