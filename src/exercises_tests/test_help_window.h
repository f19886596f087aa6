// The test help window ("Aide (Test)"): the steps to follow in the test
// whose "Aide" was pressed last (TypeDeTest), each on its own line and all
// shown whole (the window is as large as they need, within the main
// window's work area). Its "Fermer" brings that test back to the front and
// closes the help.
#pragma once

#include "platform/form.h"

class QGroupBox;
class QPlainTextEdit;
class QPushButton;

// The system's window Feuille20.
class TestHelpWindow : public Form<TestHelpWindow> {
    Q_OBJECT
public:
    TestHelpWindow();

    void cmdFermer_Click();

    QGroupBox* Frame1 = nullptr;      // "ÉTAPES À SUIVRE:"
    QPlainTextEdit* txtHelp = nullptr;
    QPushButton* cmdFermer = nullptr;

protected:
    void Form_Load() override;

private:
    // Sizes the window's inside (twips) and places the frame, the text box
    // filling it and "Fermer" under it.
    void layOut(int width, int height);
};

// Places the help window above the test of TypeDeTest (or at the top when
// there is no room), centred across the screen's width, and writes its
// caption and text; any other TypeDeTest only empties the text.
void ShowTestHelp();
// A test's "Aide": TypeDeTest becomes that test's kind ("TEST_NORMAL",
// "TEST_AVANCE", "TEST_PROF") and the help window shows its steps.
void OpenTestHelp(const QString& typeDeTest);
