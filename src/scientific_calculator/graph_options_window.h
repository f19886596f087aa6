// The graph options dialog ("Options du graphe"): titles, colours, line and
// point settings, frame style and grid of the graph window's plot. It opens
// modally over the graph window, reads the plot's settings into the fifteen
// graph option variables, and "Appliquer" or "OK" sends them back to the plot.
#pragma once

#include "platform/form.h"

class ColorPicker;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

// The system's window GraphOptions.
class GraphOptionsWindow : public Form<GraphOptionsWindow> {
    Q_OBJECT
public:
    GraphOptionsWindow();

    QGroupBox* Frame1 = nullptr;   // "Titres :"
    QGroupBox* Frame2 = nullptr;   // "Couleurs :"
    QGroupBox* Frame3 = nullptr;   // "Caractéristiques des lignes et des points :"
    QGroupBox* Frame4 = nullptr;   // "Autres :"

    QLineEdit* xTitle = nullptr;
    QLineEdit* yTitle = nullptr;
    QLineEdit* GraphCaption = nullptr;

    ColorPicker* ColorPickerTitles = nullptr;
    ColorPicker* ColorPickerBackground = nullptr;
    ColorPicker* ColorPickerLines = nullptr;
    ColorPicker* ColorPickerDOTS = nullptr;
    ColorPicker* ColorPickerGrid = nullptr;
    ColorPicker* ColorPickerFrame = nullptr;

    QComboBox* cboLineType = nullptr;
    QComboBox* cboDotsType = nullptr;
    QLineEdit* txtLineWidth = nullptr;
    QSlider* Slider1 = nullptr;    // 1 to 5
    QCheckBox* chkIsSolide = nullptr;

    QComboBox* cboGraphStyle = nullptr;
    QCheckBox* chkGridVisible = nullptr;

    QPushButton* cmdOK = nullptr;
    QPushButton* cmdApply = nullptr;   // "Appliquer"
    QPushButton* cmdClose = nullptr;   // "Fermer"

    // Fills the dialog and the variables from the graph window's plot; the
    // dialog then opens with "Appliquer" greyed.
    void LoadOptions();
    // Sends the fifteen variables to the plot (its data element and the
    // whole-graph settings) and greys "Appliquer".
    void cmdApply_Click();
    void cmdOK_Click();
    void cmdClose_Click();

    void Slider1_Change();
    // The typed character as the width box takes it; a null character drops it.
    QChar txtLineWidth_KeyPress(QChar key);

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A list item chosen: its index goes to `variable` only when the plot
    // holds an element.
    void listChosen(QComboBox* list, qint32& variable);
    void edited();
};
