// The viewer ("Visualisateur"): the last calculation of the operation
// calculator written as on paper, with the pupil's answer, the right one, the
// session counts and a blinking face. "Visualiser" fills it; the window itself
// places itself, blinks while it is the active window, and closes.
#pragma once

#include "operation_calculator/logic/written_sum_layout.h"
#include "platform/form.h"

#include <QColor>
#include <QPixmap>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class Timer;

// A straight line of the window's design, from (X1, Y1) to (X2, Y2) in twips;
// the viewer's lines are horizontal or vertical.
class ViewerLine : public QWidget {
    Q_OBJECT
public:
    ViewerLine(QWidget* parent, const QString& name, QColor color, int borderWidth);
    void setPoints(int x1, int y1, int x2, int y2);
    int X1() const { return m_x1; }
    int X2() const { return m_x2; }
    QColor color() const { return m_color; }
protected:
    void paintEvent(QPaintEvent* event) override;
private:
    QColor m_color;
    int m_width;
    int m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
};

// The built-in icons of the viewer: 101 to 108 the operation symbols in the
// toolbar's order, 109 "=", 110 the smiling face, 111 the neutral face. A null
// picture when the resource is missing.
QPixmap ViewerIcon(int id);

// The system's window Feuille6.
class ViewerWindow : public Form<ViewerWindow> {
    Q_OBJECT
public:
    ViewerWindow();

    QLabel* Etiquette1 = nullptr;   // "VOTRE RÉPONSE :"
    QLabel* Etiquette2 = nullptr;   // "LA BONNE RÉPONSE :"
    QLabel* Etiquette3 = nullptr;   // "OPÉRATIONS EFFECTUÉES :"
    QLabel* Etiquette4 = nullptr;   // "OPÉRATIONS RÉUSSIES :"
    QLineEdit* Texte3 = nullptr;    // operations done (read-only)
    QLineEdit* Texte4 = nullptr;    // operations answered right (read-only)
    QLineEdit* Texte5 = nullptr;    // the pupil's row: first operand
    QLineEdit* Texte6 = nullptr;    // the right row: first operand
    QLineEdit* Texte7 = nullptr;    // second operands
    QLineEdit* Texte8 = nullptr;
    QLineEdit* Texte9 = nullptr;    // the pupil's answer
    QLineEdit* Texte10 = nullptr;   // the right result
    QLabel* Image1 = nullptr;       // operation icons
    QLabel* Image2 = nullptr;
    QLabel* Image3 = nullptr;       // "=" icons
    QLabel* Image4 = nullptr;
    QLabel* Image5 = nullptr;       // the face that blinks

    QLabel* lblOperationTitle = nullptr;
    QLabel* lblOperation = nullptr; // sign of the column figure
    QLabel* lblEgal = nullptr;      // "=" left of the result row
    QLabel* lblEgal1 = nullptr;     // "=" of the power figure
    QLabel* lblBase = nullptr;
    QLabel* lblExposant = nullptr;
    QLabel* lblExponentiation = nullptr;
    ViewerLine* Ligne = nullptr;    // bar above the result row
    ViewerLine* Ligne1 = nullptr;   // division bracket, vertical
    ViewerLine* Ligne2 = nullptr;   // division bracket, under the divisor
    std::vector<QLabel*> txtCellule;   // 0-3, 4-7 operands, 8-14 result
    std::vector<QLabel*> txtCellule1;  // dividend
    std::vector<QLabel*> txtCellule2;  // divisor
    std::vector<QLabel*> txtCellule3;  // quotient
    std::vector<QLabel*> txtCellule4;  // remainder
    QPushButton* Commande1 = nullptr;  // "Fermer"

    Timer* Minuterie2 = nullptr;    // 800 ms: the face blinks
    Timer* Minuterie3 = nullptr;    // 1000 ms: the figure's cells blink

    // Which cells the cell timer blinks, for the figure laid out last.
    written_sum::BlinkPlan Clignotement;

    void Commande1_Click();
    void Minuterie2_Timer();
    void Minuterie3_Timer();

    // Every cell caption emptied, the bar and the "=" back where they were designed.
    void ResetFigure();
    // Shows a laid-out figure in the cells and labels.
    void ShowLayout(const written_sum::Layout& layout);
    // Hides every cell, sign, line and power label: the viewer opened from the
    // menu starts empty.
    void HideResultElements();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
};
