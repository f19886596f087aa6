// The work options window ("Options de travail dans CALVORIN"): which tools
// are available, the work and sheets folders, the decimals of the two
// calculators, the generation of operands and expressions, the pause between
// explained steps, the sound and the plotter's grid. It shows what the store
// holds when it opens; "OK" stores, together, only the options changed in it
// (another copy's changes stay) and then applies the tool switches.
#pragma once

#include "core/settings_table.h"
#include "platform/form.h"

#include <vector>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The system's window Feuille17.
class OptionsWindow : public Form<OptionsWindow> {
    Q_OBJECT
public:
    OptionsWindow();

    QGroupBox* Frame1 = nullptr;
    std::vector<QCheckBox*> chk;                    // 0..6: a ticked box switches its tool off
    std::vector<QLabel*> Label1;                    // 0..3
    QLineEdit* txtRepTravail = nullptr;
    QLineEdit* txtRepFichesTests = nullptr;
    std::vector<QPushButton*> cmdBrowse;            // 0 work folder, 1 sheets folder
    std::vector<QLineEdit*> txtNbreChiffresApVirg;  // 0 the scientific calculator, 1 the operation calculator
    QGroupBox* Frame4 = nullptr;
    std::vector<QRadioButton*> optGenere;           // 0 "Oui", 1 "Non"
    QLabel* Label2 = nullptr;
    QLineEdit* txtLongMaxNombres = nullptr;
    QCheckBox* chkPositifs = nullptr;
    QCheckBox* chkEntier = nullptr;
    QGroupBox* Frame6 = nullptr;
    std::vector<QRadioButton*> optGenreExp;         // 0 "Oui", 1 "Non"
    QLabel* Label3 = nullptr;
    QLineEdit* txtIntervalle = nullptr;
    QLabel* Label4 = nullptr;
    QGroupBox* Frame2 = nullptr;
    std::vector<QRadioButton*> optSon;              // 0 "ON", 1 "OFF"
    QGroupBox* Frame3 = nullptr;
    std::vector<QRadioButton*> optGraph;            // 0 "Quadrillé", 1 "Non quadrillé"
    std::vector<QFrame*> Frame5;                    // separator lines
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdOK = nullptr;

    void ShowCurrentOptions();
    void optGenere_Click(int index);
    void optGenreExp_Click(int index);
    void optSon_Click(int index);
    void optGraph_Click(int index);
    void cmdBrowse_Click(int index);
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Puts what the controls say (folders, decimals, generation, axes,
    // interval, expressions, tool switches) into the shared variables; false,
    // after the folders and the boxes before it, at a decimals box that does
    // not hold a whole number.
    bool ReadControls();

    // The options as the controls gave them when the window showed the
    // store: at "OK" only those that differ were changed in the window.
    std::vector<StoredOption> m_shown;
    // The work folder (0) or the sheets folder (1) was chosen, with "..." or
    // by typing its name (also the one shown, chosen again): whose it is now
    // is kept with it at "OK".
    bool m_folderChosen[2] = {false, false};
    // The folder chosen with "..." (and made, when missing) and whose it was
    // as the walk that chose it held it: kept at "OK" while the box still
    // names it, never looked at again by its name (another user may have
    // put his own folder there since).
    QString m_browsedFolder[2];
    QString m_browsedOwner[2];
};
