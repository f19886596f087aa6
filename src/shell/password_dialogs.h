// The two password dialogs of the main window's "&Mot de passe" menu:
// "Créer un mot de passe" (Feuille23) and "Modifier le mot de passe"
// (Feuille22). Both keep only salted hashes in the password file.
#pragma once

#include "platform/form.h"
#include "shell/logic/password_hash.h"
#include "shell/password_wait.h"

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

// Checks a typed password against the password file and reports a failure of
// the file in a message; a failure counts as a refused password. `wait` runs
// between two hashes of older entries; Stopped when it stopped the check.
enum class PasswordFileAnswer { Refused, Accepted, Stopped };
PasswordFileAnswer PasswordFileAccepts(const QString& typed, const OlderSaltsWait& wait = {});

// The system's window Feuille23.
class PasswordCreationDialog : public Form<PasswordCreationDialog> {
    Q_OBJECT
public:
    PasswordCreationDialog();

    QLabel* Label1 = nullptr;               // "Tapez le mot de passe :"
    QLabel* Label2 = nullptr;               // "Retapez le mot de passe :"
    std::vector<QLineEdit*> MotDePasse;     // 0 the password, 1 typed again
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAnnuler = nullptr;

    void cmdOK_Click();
    void cmdAnnuler_Click();

protected:
    void Form_Load() override;
};

// The system's window Feuille22.
class PasswordChangeDialog : public Form<PasswordChangeDialog> {
    Q_OBJECT
public:
    PasswordChangeDialog();

    QLabel* Label1 = nullptr;               // "Tapez l'ancien mot de passe :"
    QLabel* Label2 = nullptr;               // "Tapez le nouveau mot de passe :"
    QLabel* Label3 = nullptr;               // "Retapez le nouveau mot de passe :"
    std::vector<QLineEdit*> MotDePasse;     // 0 old, 1 new, 2 new typed again
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAnnuler = nullptr;
    QLabel* lblVerification = nullptr;      // how far a long check of the old password has gone

    void cmdOK_Click();
    void cmdAnnuler_Click();

protected:
    void Form_Load() override;

private:
    // After a check the user stopped: closes as the way they stopped it does.
    void closeAsAsked(PasswordCheckWait::Stop how);
};
