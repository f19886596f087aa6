#include "tables_rules/tables_window.h"
#include "core/shared_procedures.h"
#include "platform/window_procedures.h"
#include "core/shared_state.h"

#include <QAction>
#include <QGridLayout>
#include <QPushButton>

TablesWindow::TablesWindow() : Form<TablesWindow>(QStringLiteral("Feuille11"), Kind::MdiChild)
{
    setCaption(QStringLiteral("Tables"));
    auto* grid = new QGridLayout(this);
    int column = 0;
    auto make = [&](QPushButton*& b, const char* name, const QString& caption, const QString& table) {
        b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        grid->addWidget(b, 1, column++);
        connect(b, &QPushButton::clicked, this, [table] {
            // The division buttons show the list that TypeDeTable names.
            if (!table.isEmpty())
                SharedState::TypeDeTable = table;
        });
    };
    make(cmdAdd, "cmdAdd", QStringLiteral("+"), QStringLiteral("ADDITION"));
    make(cmdSoustraction, "cmdSoustraction", QStringLiteral("-"), QStringLiteral("SOUSTRACTION"));
    make(cmdMultip, "cmdMultip", QStringLiteral("x"), QStringLiteral("MULTIPLICATION"));
    make(cmdDivPar2, "cmdDivPar2", QStringLiteral(":2"), QString());
    make(cmdDivPar3, "cmdDivPar3", QStringLiteral(":3"), QString());
    make(cmdDivPar5, "cmdDivPar5", QStringLiteral(":5"), QString());
    make(cmdDivPar7, "cmdDivPar7", QStringLiteral(":7"), QString());
    make(cmdDivPar10, "cmdDivPar10", QStringLiteral(":10"), QString());
    make(cmdDivPar11, "cmdDivPar11", QStringLiteral(":11"), QString());
    grid->setRowStretch(0, 1);
}

void TablesWindow::PressTableButton(Table table)
{
    QPushButton* buttons[] = {cmdAdd,     cmdSoustraction, cmdMultip,   cmdDivPar2, cmdDivPar3,
                              cmdDivPar5, cmdDivPar7,      cmdDivPar10, cmdDivPar11};
    buttons[int(table)]->click();
}

void TablesWindow::Form_Load()
{
    Move(0, 0, 9600, 6000);
    CenterForm(*this);
}

void TablesWindow::Form_QueryUnload(int& cancel, int unloadMode)
{
    (void)cancel;
    (void)unloadMode;
    SharedState::TypeDeTable = QStringLiteral("NONE");
}
