// While a typed password is checked against the older entries of "passe" (a
// hash each: some 30 ms, an hour for a hundred thousand of them), the window
// that asked keeps answering: its way out (its button, Escape, its close box)
// stops the check at once, a line of the window tells how far the check has
// gone, and the hourglass stays. Every other key and click is dropped
// meanwhile, so that nothing of the window changes under the check.
#pragma once

#include "shell/logic/password_hash.h"

#include <QObject>
#include <QPointer>
#include <QString>

class FormBase;
class QAbstractButton;
class QLabel;

class PasswordCheckWait : public QObject {
public:
    // How the user stopped the check.
    enum class Stop { None, Escape, WayOut, CloseBox };

    // `wayOut` is the window's button that leaves it ("Sortir", "Annuler"):
    // pressed during the check it stops the check, and its own command is
    // left to the caller once the check has returned. `progress` shows how
    // far the check has gone while older entries are checked.
    PasswordCheckWait(FormBase& window, QAbstractButton* wayOut, QLabel* progress);
    ~PasswordCheckWait() override;
    PasswordCheckWait(const PasswordCheckWait&) = delete;
    PasswordCheckWait& operator=(const PasswordCheckWait&) = delete;

    // What the check runs between two hashes: the window's events, then
    // whether to go on.
    OlderSaltsWait between();
    Stop stoppedBy() const { return m_stop; }

    // The progress line: "Vérification du mot de passe en cours... (1 250
    // anciennes entrées sur 100 000)" and how to stop it.
    static QString ProgressText(qsizetype hashed, qsizetype count);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool answer(qsizetype hashed, qsizetype count);
    void stop(Stop how);

    QPointer<FormBase> m_window;
    QPointer<QAbstractButton> m_wayOut;
    QPointer<QLabel> m_progress;
    Stop m_stop = Stop::None;
};
