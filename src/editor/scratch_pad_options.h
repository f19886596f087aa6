// The scratch pad's options ("Options"): cells per row and the colours of
// the cells.
#pragma once

#include "platform/form.h"

class ColorPicker;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The system's window Feuille16.
class ScratchPadOptionsDialog : public Form<ScratchPadOptionsDialog> {
    Q_OBJECT
public:
    ScratchPadOptionsDialog();

    QGroupBox* Frame1 = nullptr;                    // "Choisissez parmi les options suivantes :"
    QLabel* Label2 = nullptr;                       // "Nombre de cellules par ligne :"
    QLineEdit* txtNombreDeCellulesParLigne = nullptr;
    QLabel* Label3 = nullptr;                       // "Couleur des cellules :"
    ColorPicker* ColorPickerCoulCellules = nullptr;
    QLabel* Label4 = nullptr;                       // "Couleur du texte :"
    ColorPicker* ColorPickerCoulTexte = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void ColorPickerCoulCellules_Change();
    void ColorPickerCoulTexte_Change();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void Form_Load() override;
};
