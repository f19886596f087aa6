#include "exercises_tests/normal_test_window.h"
#include "core/shared_procedures.h"
#include "platform/window_procedures.h"
#include "exercises_tests/test_help_window.h"
#include "core/shared_state.h"

#include <QPushButton>
#include <QVBoxLayout>

NormalTestWindow::NormalTestWindow() : Form<NormalTestWindow>(QStringLiteral("Feuille19"), Kind::MdiChild)
{
    setCaption(QStringLiteral("Test normal"));
    auto* layout = new QVBoxLayout(this);
    cmdEditerResultats = new QPushButton(QStringLiteral("Editer les résultats"), this);
    cmdEditerResultats->setObjectName(QStringLiteral("cmdEditerResultats"));
    layout->addStretch();
    layout->addWidget(cmdEditerResultats, 0, Qt::AlignRight);
}

void NormalTestWindow::Form_Load()
{
    Move(0, 0, 9600, 7200);
    CenterForm(*this);
}

void NormalTestWindow::Form_Unload(int& cancel)
{
    (void)cancel;
    using S = SharedState;
    S::TestNormalEnCours = false;
    TestHelpWindow::unload();
}
