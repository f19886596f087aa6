#include "shell/test_locks.h"
#include "shell/main_window.h"
#include "core/shared_state.h"
#include "operation_calculator/operation_window.h"

#include <QAction>
#include <QPushButton>

void RestoreMenusAfterTest()
{
    using S = SharedState;
    Feuille7& main = Feuille7::instance();
    Feuille1& calc = Feuille1::instance();
    const bool calcShown = calc.Visible();
    if (calcShown) {
        calc.cmdApprendre->setEnabled(S::User_Learn);
        calc.Commande1->setEnabled(true);
        calc.cmdTest->setEnabled(true);
    }
    if (S::TypeUtilisateur == QStringLiteral("ELEVE")) {
        if (calcShown)
            calc.Commande5->setEnabled(false);
        main.mnuItemCalculatrice->setEnabled(false);
        main.Button(7)->setEnabled(true);
        main.Button(8)->setEnabled(false);
    } else {
        if (S::Use_Calculator) {
            main.mnuItemCalculatrice->setEnabled(true);
            calc.Commande5->setEnabled(true);
            main.Button(8)->setEnabled(true);
        }
        main.Button(7)->setEnabled(S::User_Learn);
    }
    main.mnuItemOptions->setEnabled(true);
    main.mnuItemTestAvance->setEnabled(true);
    main.mnuItemTestNormal->setEnabled(true);
    main.Button(3)->setEnabled(true);
    main.mnuFenetreCalculateur->setEnabled(true);
    main.mnuItemApprendre->setEnabled(S::User_Learn);
}
