#include "shell/user_choice.h"
#include "shell/activity_controller.h"
#include "shell/main_window.h"
#include "shell/options_window.h"
#include "shell/password_dialogs.h"
#include "shell/password_file.h"
#include "shell/password_wait.h"
#include "shell/program_end.h"
#include "shell/shell_pictures.h"
#include "shell/logic/shell_rules.h"
#include "core/shared_procedures.h"
#include "platform/window_procedures.h"
#include "core/shared_state.h"
#include "shell/web_addresses.h"
#include "operation_calculator/operation_window.h"
#include "platform/dialogs.h"
#include "platform/shell_open.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>

UserChoiceWindow::UserChoiceWindow() : Form<UserChoiceWindow>(QStringLiteral("Feuille18"), Kind::TopLevel)
{
    setCaption(QStringLiteral("Calvorin - Utilisateur"));
    auto* main = new QHBoxLayout(this);
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(UserChoicePicture());
    Picture1->setAlignment(Qt::AlignTop);
    main->addWidget(Picture1);
    auto* column = new QVBoxLayout();
    main->addLayout(column);

    Frame1 = new QGroupBox(QStringLiteral("Type d'utilisation"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* f1 = new QVBoxLayout(Frame1);
    const QStringList uses = {QStringLiteral("Utilisation personnelle"),
                              QStringLiteral("Utilisation dans une institution")};
    for (int i = 0; i < 2; ++i) {
        auto* opt = new QRadioButton(uses[i], Frame1);
        opt->setObjectName(QStringLiteral("optUtilisateur(%1)").arg(i));
        f1->addWidget(opt);
        optUtilisateur.push_back(opt);
        connect(opt, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optUtilisateur_Click(i);
        });
    }
    column->addWidget(Frame1);

    Frame2 = new QGroupBox(QStringLiteral("Professeur/Élève"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* f2 = new QHBoxLayout(Frame2);
    const QStringList roles = {QStringLiteral("Professeur"), QStringLiteral("Élève")};
    for (int i = 0; i < 2; ++i) {
        auto* opt = new QRadioButton(roles[i], Frame2);
        opt->setObjectName(QStringLiteral("OptProfEleve(%1)").arg(i));
        f2->addWidget(opt);
        OptProfEleve.push_back(opt);
        connect(opt, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                OptProfEleve_Click(i);
        });
    }
    column->addWidget(Frame2);
    Frame2->hide();

    auto* passwordRow = new QHBoxLayout();
    lblMotDePasse = new QLabel(QStringLiteral("Entrez le mot de passe :"), this);
    lblMotDePasse->setObjectName(QStringLiteral("lblMotDePasse"));
    txtMotDePasse = new QLineEdit(this);
    txtMotDePasse->setObjectName(QStringLiteral("txtMotDePasse"));
    txtMotDePasse->setEchoMode(QLineEdit::Password);
    // A star for each typed character, whatever the style would draw.
    txtMotDePasse->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    passwordRow->addWidget(lblMotDePasse);
    passwordRow->addWidget(txtMotDePasse);
    column->addLayout(passwordRow);
    lblMotDePasse->hide();
    txtMotDePasse->hide();
    // The role and password rows keep their place while hidden: nothing moves
    // under the pointer when they appear.
    for (QWidget* row : {static_cast<QWidget*>(Frame2), static_cast<QWidget*>(lblMotDePasse),
                         static_cast<QWidget*>(txtMotDePasse)}) {
        QSizePolicy policy = row->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        row->setSizePolicy(policy);
    }

    Label1 = new QLabel(
        QStringLiteral("Pour connaître le mot de passe par défaut consultez le site de l'éditeur."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    column->addWidget(Label1);

    auto* buttons = new QHBoxLayout();
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdAnnuler = new QPushButton(QStringLiteral("Sortir"), this);
    cmdAnnuler->setObjectName(QStringLiteral("cmdAnnuler"));
    cmdDEMO = new QPushButton(QStringLiteral("DEMO"), this);
    cmdDEMO->setObjectName(QStringLiteral("cmdDEMO"));
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdAnnuler);
    buttons->addWidget(cmdDEMO);
    column->addLayout(buttons);
    // Shown while older entries of "passe" are checked: how far the check has
    // gone, under the buttons, so that nothing above them moves.
    lblVerification = new QLabel(this);
    lblVerification->setObjectName(QStringLiteral("lblVerification"));
    lblVerification->setWordWrap(true);
    lblVerification->hide();
    column->addWidget(lblVerification);
    column->addStretch();
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdAnnuler, &QPushButton::clicked, this, [this] { cmdAnnuler_Click(); });
    connect(cmdDEMO, &QPushButton::clicked, this, [this] { cmdDEMO_Click(); });
    setMinimumSize(560, 300);
}

void UserChoiceWindow::Form_Load()
{
    adjustSize();
    CenterForm(*this);
    for (auto* group : {&optUtilisateur, &OptProfEleve}) {
        for (QRadioButton* opt : *group) {
            // Auto-exclusive buttons cannot all be off unless exclusivity is lifted.
            opt->setAutoExclusive(false);
            opt->setChecked(false);
            opt->setAutoExclusive(true);
        }
    }
}

void UserChoiceWindow::optUtilisateur_Click(int index)
{
    lblMotDePasse->setVisible(true);
    txtMotDePasse->setVisible(true);
    optUtilisateur[1 - index]->setChecked(false);
    Frame2->setVisible(index == 1);
    SharedState::TypeUtilisateur = QStringLiteral("NONE");
    txtMotDePasse->setFocus();
}

void UserChoiceWindow::OptProfEleve_Click(int index)
{
    const bool pupil = index == 1;
    lblMotDePasse->setVisible(!pupil);
    txtMotDePasse->setVisible(!pupil);
    SharedState::TypeUtilisateur = pupil ? QStringLiteral("ELEVE") : QStringLiteral("NONE");
    OptProfEleve[1 - index]->setChecked(false);
    if (pupil)
        cmdOK->setFocus();
    else
        txtMotDePasse->setFocus();
}

void UserChoiceWindow::cmdOK_Click()
{
    const QString passwordTitle = QStringLiteral("Mot de passe");
    const UserRole role = ChosenRole(optUtilisateur[0]->isChecked(), optUtilisateur[1]->isChecked(),
                                     OptProfEleve[0]->isChecked() && OptProfEleve[0]->isVisibleTo(this),
                                     OptProfEleve[1]->isChecked() && OptProfEleve[1]->isVisibleTo(this));
    // The hourglass while the password is checked; every message shows the normal pointer.
    std::optional<BusyCursor> busy(std::in_place);
    if (role == UserRole::NotChosen) {
        busy.reset();
        MsgBox(QStringLiteral("Faites d'abord un choix (Utilisation personnelle/Utilisation dans une "
                              "institution) et (Prof./Élève)."),
               MsgBox::Information, QStringLiteral("Choix d'utilisateur"));
        return;
    }
    if (role == UserRole::Password) {
        const QString typed = txtMotDePasse->text();
        // An empty text, or one of blanks alone (which no password is ever
        // made of), opens nothing: it is refused at once, the file only
        // created when missing (PasswordExists checks no entry for it).
        bool accepted = !typed.isEmpty() && IsDefaultPassword(typed);
        if (typed.trimmed().isEmpty()) {
            PasswordExists(typed);
        } else if (!accepted) {
            // The window answers while an older file's entries are checked:
            // Escape stops the check and gives the window back as it was,
            // "Sortir" and the close box stop it and end the program as they
            // always do. A stopped check is no refusal: nothing is counted.
            PasswordCheckWait::Stop stopped = PasswordCheckWait::Stop::None;
            PasswordFileAnswer inFile = PasswordFileAnswer::Refused;
            {
                PasswordCheckWait wait(*this, cmdAnnuler, lblVerification);
                inFile = PasswordFileAccepts(typed, wait.between());
                stopped = wait.stoppedBy();
            }
            if (inFile == PasswordFileAnswer::Stopped) {
                busy.reset();
                if (stopped == PasswordCheckWait::Stop::Escape) {
                    SelectAllText(txtMotDePasse);
                    txtMotDePasse->setFocus();
                } else if (stopped == PasswordCheckWait::Stop::CloseBox) {
                    Unload(vbFormControlMenu);
                } else {
                    cmdAnnuler_Click();
                }
                return;
            }
            accepted = inFile == PasswordFileAnswer::Accepted;
        }
        if (!accepted) {
            busy.reset();
            if (typed.isEmpty()) {
                MsgBox(QStringLiteral("Mot de passe incorrect."), MsgBox::Critical, passwordTitle);
                txtMotDePasse->setFocus();
                return;
            }
            if (NbEssais == 2) {
                MsgBox(QStringLiteral("Désolé, vous ne pouvez pas utiliser Calvorin."), MsgBox::Critical,
                       passwordTitle);
                EndProgram();
                return;
            }
            MsgBox(QStringLiteral("Le mot de passe que vous avez tapé est erroné.\rRépétez une autre fois."),
                   MsgBox::Exclamation, passwordTitle);
            SelectAllText(txtMotDePasse);
            ++NbEssais;
            return;
        }
        SharedState::TypeUtilisateur = QStringLiteral("NONE");
    } else {
        SharedState::TypeUtilisateur = QStringLiteral("ELEVE");
        ApplyPupilToolSet();
    }
    OperationWindow::instance().Show();
    MainWindow& main = MainWindow::instance();
    main.Show();
    OperationWindow::instance().Show(); // in front once the frame is up
    ActivityController::instance().holdEntry(Activity::OperationCalculator);
    main.setCaption(SharedState::TypeUtilisateur == QStringLiteral("ELEVE") ? QStringLiteral("CALVORIN-Mode élève")
                                                                            : QStringLiteral("CALVORIN-Mode Professeur"));
    busy.reset();
    Unload();
}

void UserChoiceWindow::ApplyPupilToolSet()
{
    // The calculator is named first: it loads the main window, whose switches
    // are applied before the withdrawals.
    OperationWindow::instance();
    OptionsWindow::instance().chk[0]->hide();
    ActivityController::instance().WithdrawPupilTools();
}

void UserChoiceWindow::cmdAnnuler_Click()
{
    EndProgram();
}

void UserChoiceWindow::cmdDEMO_Click()
{
    BusyCursor busy;
    ShellOpen(DemoPageAddress, [] {
        MsgBox(QStringLiteral("Impossible de lancer la DEMO sur votre navigateur Internet."), MsgBox::Exclamation);
    });
}

void UserChoiceWindow::Form_QueryUnload(int& cancel, int unloadMode)
{
    (void)cancel;
    // Closed by the window system before a choice was accepted: as "Sortir",
    // so that the hidden start-up window does not keep the program alive.
    if (unloadMode == vbFormControlMenu)
        EndProgram();
}
