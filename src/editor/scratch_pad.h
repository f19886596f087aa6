// The scratch pad ("Brouillon"): a grid of one-character cells in which a
// pupil lays out a written calculation, a carry box, a writing direction, and
// commands to copy the whole pad, select, clear and close. Nothing is kept:
// every opening starts with one empty cell.
#pragma once

#include "platform/form.h"

#include <vector>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QScrollBar;

// The system's window Feuille15.
class ScratchPadWindow : public Form<ScratchPadWindow> {
    Q_OBJECT
public:
    ScratchPadWindow();

    std::vector<QLineEdit*> txtCellule;          // the cells, 0 to MaxCellIndex
    QLabel* Label1 = nullptr;                    // "Nombre de cellules:"
    QLineEdit* Text1 = nullptr;                  // MaxCellIndex + 1
    QScrollBar* HScroll1 = nullptr;              // value = MaxCellIndex
    QFrame* Frame1 = nullptr;                    // holds the cells
    QGroupBox* Frame2 = nullptr;                 // "Direction du curseur"
    std::vector<QRadioButton*> optCursorDirection; // (0) left to right, (1) right to left
    QLabel* Label2 = nullptr;                    // "Retenue:"
    QLineEdit* txtRetenu = nullptr;              // the carry
    QComboBox* cboDigits = nullptr;              // "1" to "9"
    QPushButton* cmdEffacerRet = nullptr;        // empties the carry
    QPushButton* cmdCopyAll = nullptr;           // "Copier tout"
    QPushButton* cmdSelectAll = nullptr;         // "Sélectionner tout"
    QPushButton* cmdOptions = nullptr;           // "Options"
    QPushButton* cmdEffacer = nullptr;           // "Effacer tout"
    QPushButton* cmdFermer = nullptr;            // "Fermer"

    // Index of the last cell.
    qint16 MaxCellIndex = 0;

    // Creates the cells MaxCellIndex + 1 to n after the last one.
    void AddCells(int n);

    void HScroll1_Change();
    void txtCellule_Change(int index);
    // Moves the focus by the navigation keys; true when the key was used.
    bool txtCellule_KeyDown(int index, int keyCode);
    void cmdCopyAll_Click();
    void cmdSelectAll_Click();
    void cmdEffacer_Click();
    void cmdOptions_Click();
    void cmdFermer_Click();
    void cboDigits_Click();
    void cmdEffacerRet_Click();

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void focusCell(int index);
    void watchCell(QLineEdit* cell, int index);
    static void holdOneCharacter(QLineEdit* box);
    QScrollArea* m_cellArea = nullptr;
};
