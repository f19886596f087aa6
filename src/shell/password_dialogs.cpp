#include "shell/password_dialogs.h"
#include "shell/password_file.h"
#include "shell/password_wait.h"
#include "core/shared_procedures.h"
#include "platform/window_procedures.h"
#include "platform/dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kTitle = QStringLiteral("Mot de passe");

void warn(const QString& text)
{
    MsgBox(text, MsgBox::Exclamation, kTitle);
}

// Lays out the labelled password boxes and the two buttons of a dialog.
void build(FormBase* dialog, const QStringList& prompts, std::vector<QLabel*>& labels,
           std::vector<QLineEdit*>& boxes, QPushButton*& ok, QPushButton*& cancel)
{
    auto* grid = new QGridLayout(dialog);
    for (int i = 0; i < int(prompts.size()); ++i) {
        auto* label = new QLabel(prompts[i], dialog);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        auto* box = new QLineEdit(dialog);
        box->setObjectName(QStringLiteral("MotDePasse(%1)").arg(i));
        box->setEchoMode(QLineEdit::Password);
        // A star for each typed character, whatever the style would draw.
        box->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
        box->setMinimumWidth(180);
        grid->addWidget(label, i, 0);
        grid->addWidget(box, i, 1);
        labels.push_back(label);
        boxes.push_back(box);
    }
    auto* row = new QHBoxLayout();
    ok = new QPushButton(QStringLiteral("OK"), dialog);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    cancel = new QPushButton(QStringLiteral("Annuler"), dialog);
    cancel->setObjectName(QStringLiteral("cmdAnnuler"));
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    grid->addLayout(row, int(prompts.size()), 0, 1, 2);
    dialog->setCancelButton(cancel);
}

bool blank(const QLineEdit* box)
{
    return box->text().trimmed().isEmpty();
}

} // namespace

PasswordFileAnswer PasswordFileAccepts(const QString& typed, const OlderSaltsWait& wait)
{
    const PasswordFileResult result = PasswordExists(typed, wait);
    if (result.status == PasswordFileResult::Stopped)
        return PasswordFileAnswer::Stopped;
    if (result.status == PasswordFileResult::Ok)
        return result.found ? PasswordFileAnswer::Accepted : PasswordFileAnswer::Refused;
    // A file that is not there holds no password: a log-in writes nothing,
    // and the password typed is one of none.
    if (result.status == PasswordFileResult::NotMade)
        return PasswordFileAnswer::Refused;
    // Nothing is being changed at a log-in: the message says what failed, the reading of the file.
    MsgBox(result.status == PasswordFileResult::FileNotFound
               ? QStringLiteral("Impossible de trouver le fichier des mots de passe.")
               : QStringLiteral("Impossible de lire le fichier des mots de passe.\rUne erreur a été rencontrée: ")
                     + result.description,
           MsgBox::Exclamation);
    PasswordChangeDialog::unload();
    return PasswordFileAnswer::Refused;
}

PasswordCreationDialog::PasswordCreationDialog() : Form<PasswordCreationDialog>(QStringLiteral("Feuille23"), Kind::TopLevel)
{
    setCaption(QStringLiteral("Créer un mot de passe"));
    std::vector<QLabel*> labels;
    build(this, {QStringLiteral("Tapez le mot de passe :"), QStringLiteral("Retapez le mot de passe :")}, labels,
          MotDePasse, cmdOK, cmdAnnuler);
    Label1 = labels[0];
    Label2 = labels[1];
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdAnnuler, &QPushButton::clicked, this, [this] { cmdAnnuler_Click(); });
}

void PasswordCreationDialog::Form_Load()
{
    adjustSize();
    CenterForm(*this);
}

void PasswordCreationDialog::cmdOK_Click()
{
    if (blank(MotDePasse[0])) {
        warn(QStringLiteral("Tapez votre mot de passe."));
        return;
    }
    if (blank(MotDePasse[1])) {
        warn(QStringLiteral("Retapez votre nouveau mot de passe."));
        return;
    }
    if (MotDePasse[0]->text() != MotDePasse[1]->text()) {
        warn(QStringLiteral("Vous n'avez pas correctement retapé votre mot de passe."));
        return;
    }
    PasswordFileResult result;
    {
        BusyCursor busy;
        result = AddPassword(MotDePasse[0]->text());
    }
    if (result.status != PasswordFileResult::Ok) {
        // The dialog stays open with what was typed: the teacher may try again.
        MsgBox(QStringLiteral("Impossible de créer un mot de passe.\rUne erreur a été rencontrée: ")
                   + result.description,
               MsgBox::Information, QStringLiteral("Mot de passe"));
        return;
    }
    Unload();
}

void PasswordCreationDialog::cmdAnnuler_Click()
{
    Unload();
}

PasswordChangeDialog::PasswordChangeDialog() : Form<PasswordChangeDialog>(QStringLiteral("Feuille22"), Kind::TopLevel)
{
    setCaption(QStringLiteral("Modifier le mot de passe"));
    std::vector<QLabel*> labels;
    build(this,
          {QStringLiteral("Tapez l'ancien mot de passe :"), QStringLiteral("Tapez le nouveau mot de passe :"),
           QStringLiteral("Retapez le nouveau mot de passe :")},
          labels, MotDePasse, cmdOK, cmdAnnuler);
    Label1 = labels[0];
    Label2 = labels[1];
    Label3 = labels[2];
    lblVerification = new QLabel(this);
    lblVerification->setObjectName(QStringLiteral("lblVerification"));
    lblVerification->hide();
    static_cast<QGridLayout*>(layout())->addWidget(lblVerification, int(labels.size()) + 1, 0, 1, 2);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdAnnuler, &QPushButton::clicked, this, [this] { cmdAnnuler_Click(); });
}

void PasswordChangeDialog::Form_Load()
{
    adjustSize();
    CenterForm(*this);
}

void PasswordChangeDialog::cmdOK_Click()
{
    if (blank(MotDePasse[0])) {
        warn(QStringLiteral("Tapez votre ancien mot de passe."));
        return;
    }
    if (blank(MotDePasse[1])) {
        warn(QStringLiteral("Tapez votre nouveau mot de passe."));
        return;
    }
    if (blank(MotDePasse[2])) {
        warn(QStringLiteral("Retapez votre nouveau mot de passe."));
        return;
    }
    const QString oldPassword = MotDePasse[0]->text();
    // An older file's entries take a hash each: the dialog answers meanwhile,
    // and "Annuler", Escape or its close box stop the check and close it,
    // nothing changed. The change checks the old password itself, so the
    // entries are gone through once; only new passwords that differ need the
    // old one checked apart, its message coming first.
    const bool retyped = MotDePasse[1]->text() == MotDePasse[2]->text();
    PasswordCheckWait::Stop stopped = PasswordCheckWait::Stop::None;
    PasswordFileResult result;
    {
        BusyCursor busy;
        PasswordCheckWait wait(*this, cmdAnnuler, lblVerification);
        result = retyped ? ChangePassword(oldPassword, MotDePasse[1]->text(), wait.between())
                         : PasswordExists(oldPassword, wait.between());
        stopped = wait.stoppedBy();
    }
    if (result.status == PasswordFileResult::Stopped) {
        closeAsAsked(stopped);
        return;
    }
    if (result.status == PasswordFileResult::ChangedMeanwhile) {
        // The old password was right when the check began: the teacher is
        // told why it is no longer, and keeps what was typed.
        warn(QStringLiteral("L'ancien mot de passe vient d'être modifié par une autre copie de Calvorin.\r"
                            "Tapez l'ancien mot de passe tel qu'il est maintenant."));
        return;
    }
    if (result.status == PasswordFileResult::FileNotFound) {
        MsgBox(QStringLiteral("Impossible de trouver le fichier des mots de passe."), MsgBox::Exclamation);
        Unload();
        return;
    }
    // A file that can't be made, read or written is the cause, named with
    // the file, whatever the old password typed: no change could be made.
    if (result.status != PasswordFileResult::Ok) {
        if (retyped)
            MsgBox(QStringLiteral("Une erreur a été rencontrée : \r") + result.description, MsgBox::Exclamation,
                   QStringLiteral("Modification du mot de passe"));
        else
            MsgBox(QStringLiteral("Impossible de modifier le mot de passe.\rUne erreur a été rencontrée: ")
                       + result.description,
                   MsgBox::Exclamation);
        Unload();
        return;
    }
    if (!result.found) {
        warn(QStringLiteral("L'ancien mot de passe que vous avez tapé est erroné."));
        return;
    }
    if (!retyped) {
        warn(QStringLiteral("Vous n'avez pas correctement retapé votre nouveau mot de passe."));
        return;
    }
    Unload();
}

void PasswordChangeDialog::cmdAnnuler_Click()
{
    Unload();
}

void PasswordChangeDialog::closeAsAsked(PasswordCheckWait::Stop how)
{
    // Escape and "Annuler" are the same here; the close box closes as it does.
    if (how == PasswordCheckWait::Stop::CloseBox)
        Unload(vbFormControlMenu);
    else
        cmdAnnuler_Click();
}
