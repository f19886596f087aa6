#include "exercises_tests/normal_test_window.h"
#include "core/shared_procedures.h"
#include "platform/window_procedures.h"
#include "exercises_tests/test_help_window.h"
#include "core/shared_state.h"

#include <QPushButton>
#include <QVBoxLayout>

Feuille19::Feuille19() : Form<Feuille19>(QStringLiteral("Feuille19"), Kind::MdiChild)
{
    setCaption(QStringLiteral("Test normal"));
    auto* layout = new QVBoxLayout(this);
    cmdEditerResultats = new QPushButton(QStringLiteral("Editer les résultats"), this);
    cmdEditerResultats->setObjectName(QStringLiteral("cmdEditerResultats"));
    layout->addStretch();
    layout->addWidget(cmdEditerResultats, 0, Qt::AlignRight);
}

void Feuille19::Form_Load()
{
    Move(0, 0, 9600, 7200);
    CenterForm(*this);
}

void Feuille19::Form_Unload(int& cancel)
{
    (void)cancel;
    using S = SharedState;
    S::TestNormalEnCours = false;
    Feuille20::unload();
}
