#include "exercises_tests/teacher_test_window.h"
#include "core/shared_procedures.h"
#include "platform/window_procedures.h"
#include "exercises_tests/test_help_window.h"
#include "core/shared_state.h"

#include <QPushButton>
#include <QVBoxLayout>

TeacherTestWindow::TeacherTestWindow() : Form<TeacherTestWindow>(QStringLiteral("frmTestProf"), Kind::MdiChild)
{
    setCaption(QStringLiteral("Test du Prof."));
    auto* layout = new QVBoxLayout(this);
    cmdEditerResultats = new QPushButton(QStringLiteral("Editer"), this);
    cmdEditerResultats->setObjectName(QStringLiteral("cmdEditerResultats"));
    layout->addStretch();
    layout->addWidget(cmdEditerResultats, 0, Qt::AlignRight);
}

void TeacherTestWindow::Form_Load()
{
    Move(0, 0, 9600, 7200);
    CenterForm(*this);
}

void TeacherTestWindow::Form_Unload(int& cancel)
{
    (void)cancel;
    using S = SharedState;
    S::TestProfEnCours = false;
    TestHelpWindow::unload();
}
