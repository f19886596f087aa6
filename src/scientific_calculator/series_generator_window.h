// The series generator ("Générateur de séries"): fills the calculator's data
// table with x values from a start to an end by a step, and chooses how the
// series is drawn (the calculator's lCsssyf, set only when a generation
// succeeds). Shown modally from the data table.
#pragma once

#include "platform/form.h"

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The system's window frmGraphSettings.
class SeriesGeneratorWindow : public Form<SeriesGeneratorWindow> {
    Q_OBJECT
public:
    SeriesGeneratorWindow();

    std::vector<QLineEdit*> txtVal;        // 0 start, 1 end, 2 step
    std::vector<QLabel*> lbl;
    QLabel* lblCountVal = nullptr;
    std::vector<QRadioButton*> opGraphStyle; // 0 joined points, 1 segments only, 2 points only
    std::vector<QPushButton*> cmdOkCancel;   // 0 "OK", 1 "Annuler"

    void txtVal_Change(int index);
    // The typed character as the box takes it; a null character drops it.
    QChar txtVal_KeyPress(int index, QChar key);
    void cmdOkCancel_Click(int index);

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
