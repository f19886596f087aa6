// The work-session dialog ("Session de travail"): starts a new work session of
// the operation calculator and writes its header into the document.
#pragma once

#include "platform/form.h"

#include <QDate>
#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The system's window Feuille12.
class WorkSessionDialog : public Form<WorkSessionDialog> {
    Q_OBJECT
public:
    WorkSessionDialog();

    std::vector<QRadioButton*> optTravail;        // 0 "Pratique" .. 3 "Examen"
    std::vector<QLineEdit*> txtGrpCoordonnees;    // name, first name, school, class, teacher
    std::vector<QLabel*> lblGrpCoordonnees;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAnnuler = nullptr;

    // Today's date for the header (tests fix it).
    std::function<QDate()> Today = [] { return QDate::currentDate(); };

    void cmdOK_Click();
    void cmdAnnuler_Click();

protected:
    void Form_Load() override;
};
