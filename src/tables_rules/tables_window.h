// The tables window ("Tables"): tables of operations and lists of multiples.
// The main window's Tables commands press one of its buttons to choose the
// table shown.
#pragma once

#include "platform/form.h"

class QPushButton;

// The system's window Feuille11.
class TablesWindow : public Form<TablesWindow> {
    Q_OBJECT
public:
    TablesWindow();

    // The table buttons, in their order.
    enum class Table { Addition, Subtraction, Multiplication, DivisionBy2, DivisionBy3, DivisionBy5, DivisionBy7,
                       DivisionBy10, DivisionBy11 };
    // Presses the button of a table: its handler chooses the table shown.
    void PressTableButton(Table table);

    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdSoustraction = nullptr;
    QPushButton* cmdMultip = nullptr;
    QPushButton* cmdDivPar2 = nullptr;
    QPushButton* cmdDivPar3 = nullptr;
    QPushButton* cmdDivPar5 = nullptr;
    QPushButton* cmdDivPar7 = nullptr;
    QPushButton* cmdDivPar10 = nullptr;
    QPushButton* cmdDivPar11 = nullptr;

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
};
