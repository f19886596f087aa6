/*
 * Builds and runs the "Session de travail" dialog: four work choices and five labelled boxes for
 * the pupil's details, with OK and Annuler. OK turns the checked choice's index and the box texts
 * into a session header and appends it to the operation log. Only when that append is accepted
 * does OK zero the session counters, unload the dialog and show the document's window marked not
 * saved. Annuler only unloads.
 */
#include "operation_calculator/work_session_dialog.h"

#include "editor/document.h"
#include "operation_calculator/operation_log.h"
#include "operation_calculator/logic/session_texts.h"
#include "platform/dialogs.h"
#include "core/vb.h"
#include "core/shared_procedures.h"
#include "platform/window_procedures.h"
#include "core/shared_state.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <new>

WorkSessionDialog::WorkSessionDialog() : Form<WorkSessionDialog>(QStringLiteral("Feuille12"), Kind::TopLevel)
{
    setCaption(QStringLiteral("Session de travail"));
    auto* outer = new QVBoxLayout(this);

    auto* work = new QGroupBox(QStringLiteral("Choisissez le travail"), this);
    work->setObjectName(QStringLiteral("Frame1"));
    auto* workLayout = new QHBoxLayout(work);
    const QStringList works = {QStringLiteral("Pratique"), QStringLiteral("Quiz"), QStringLiteral("Devoir"),
                               QStringLiteral("Examen")};
    for (int i = 0; i < works.size(); ++i) {
        auto* o = new QRadioButton(works[i], work);
        // The index in each object name is the button's position in optTravail, and that position
        // is the work number cmdOK_Click passes on (0 "Pratique" to 3 "Examen").
        o->setObjectName(QStringLiteral("optTravail(%1)").arg(i));
        workLayout->addWidget(o);
        optTravail.push_back(o);
    }
    // A choice checked from the start means OK normally sends 0 to 3 rather than -1.
    optTravail[0]->setChecked(true);
    outer->addWidget(work);

    auto* form = new QFormLayout;
    const QStringList captions = {QStringLiteral("Nom :"), QStringLiteral("Prénom :"), QStringLiteral("École :"),
                                  QStringLiteral("Niveau :"), QStringLiteral("Professeur :")};
    for (int i = 0; i < captions.size(); ++i) {
        auto* l = new QLabel(captions[i], this);
        l->setObjectName(QStringLiteral("lblGrpCoordonnees(%1)").arg(i));
        auto* t = new QLineEdit(this);
        t->setObjectName(QStringLiteral("txtGrpCoordonnees(%1)").arg(i));
        t->setMinimumWidth(260);
        l->setBuddy(t);
        form->addRow(l, t);
        lblGrpCoordonnees.push_back(l);
        txtGrpCoordonnees.push_back(t);
    }
    outer->addLayout(form);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdAnnuler = new QPushButton(QStringLiteral("Annuler"), this);
    cmdAnnuler->setObjectName(QStringLiteral("cmdAnnuler"));
    cmdAnnuler->setAutoDefault(false);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdAnnuler);
    outer->addLayout(buttons);
    setCancelButton(cmdAnnuler);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdAnnuler, &QPushButton::clicked, this, [this] { cmdAnnuler_Click(); });
}

void WorkSessionDialog::Form_Load()
{
    BusyCursor busy;
    CenterForm(*this);
}

void WorkSessionDialog::cmdOK_Click()
{
    BusyCursor busy;
    // A failing step is reported and the next one runs.
    auto failing = [](const std::function<void()>& action) {
        try {
            action();
            return;
        } catch (const std::bad_alloc&) {
        } catch (const vb::Error&) {
        }
        MsgBox(QStringLiteral("Dépassement de la capacité de la mémoire. L'Éditeur est trop chargé. Ne cliquez plus "
                              "sur la commande Calculer. Cliquez sur la commande Éditer et quittez l'Éditeur par la "
                              "suite."),
               MsgBox::Exclamation, QStringLiteral("Calculateur"));
        SharedState::CalculIndisponible = true;
    };

    // The last checked button wins; with none checked, -1 goes to WorkSessionHeader as is.
    int work = -1;
    for (int i = 0; i < int(optTravail.size()); ++i)
        if (optTravail[i]->isChecked())
            work = i;
    QStringList boxes;
    for (QLineEdit* t : txtGrpCoordonnees)
        boxes << t->text();
    const QString header = WorkSessionHeader(work, Today(), boxes);
    // The header heads the document the session's operations are logged in,
    // so the pupil's name and results are saved together: a file open in the
    // editor is closed first, with the editor's question. When the user keeps
    // it, the session does not start: nothing is written, the counters and the
    // boxes stay as they were, and the dialog stays open. The header goes in
    // whole or not at all.
    bool started = true;
    // started starts true: if the append throws, the failure is reported and the session still
    // goes on to reset the counters below.
    failing([&] { started = operation_log::AppendSessionHeader(header); });
    if (!started)
        return;
    // Reset only after the header is accepted, so a refused start keeps the previous session's
    // counts.
    SharedState::NbOperationsReussies = 0;
    SharedState::NbOperationsEffectuees = 0;
    // The dialog is unloaded before the document is touched: the remaining steps run with it
    // already closed.
    Unload(vbFormCode);
    Document& doc = Document::instance();
    // Saving is offered only when a document is open; closing and opening are never offered here.
    failing([&] { doc.offerCommands({.save = doc.isOpen(), .close = false, .open = false}); });
    // Marked not saved outside failing: a throw here is not caught by this handler.
    doc.markNotSaved();
    failing([&] { doc.window().Show(); });
}

void WorkSessionDialog::cmdAnnuler_Click()
{
    // Nothing is written and the counters are untouched.
    Unload(vbFormCode);
}
