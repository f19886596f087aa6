// The rules for decimal numbers and divisibility ("Règles plus!"): nine tabs,
// the first seven a built-in rule text beside a fixed worked example, the
// division by 10, 100 and 1000, and the criteria of divisibility.
#pragma once

#include "platform/form.h"

#include <QPlainTextEdit>
#include <vector>

class QPushButton;
class QTabWidget;

// The system's window Feuille24.
class DecimalRulesWindow : public Form<DecimalRulesWindow> {
    Q_OBJECT
public:
    DecimalRulesWindow();

    QTabWidget* SSTab1 = nullptr;
    std::vector<QPlainTextEdit*> txtRegle; // elements 0 to 6, tabs 1 to 7
    QPushButton* cmdClose = nullptr;

    // Puts the stored text back into txtRegle(index); a failed read tells
    // why and leaves the box as it was. Index 7 and beyond: nothing.
    void txtRegle_Change(int index);

protected:
    void Form_Load() override;

private:
    void buildExamples(const std::vector<QWidget*>& pages);
    void buildDivisionByTens(QWidget* page);
    void buildDivisibility(QWidget* page);
};
