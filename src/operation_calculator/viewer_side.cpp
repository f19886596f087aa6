// The calculator's side of the viewer: "Visualiser" opens the viewer on the
// last accepted calculation and lays it out as a written sum.
#include "operation_calculator/viewer_side.h"

#include "operation_calculator/viewer_window.h"
#include "operation_calculator/logic/written_sum_layout.h"
#include "platform/dialogs.h"
#include "core/vb.h"
#include "platform/activities.h"
#include "core/shared_state.h"

#include <QLabel>
#include <QLineEdit>
#include <algorithm>

namespace {

QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

} // namespace

bool viewer_side::ShowCalculation(const ShownCalculation& c, int top, int height)
{
    const int k = c.operation;
    ViewerWindow& viewer = ViewerWindow::instance();

    // Under the calculator when the main window has room for it; otherwise as
    // high as it must be, never with its title bar above the main window.
    const int h7 = MainWindowHeight();
    const int h6 = viewer.Height();
    if (float(h7 - (top + height)) >= float(h6))
        viewer.setTop(top + height);
    else
        viewer.setTop(std::max(0, height - h6));

    viewer.Show();
    viewer.ResetFigure();

    SharedState::ClignoterResultat = QVariant(k >= Addition && k <= Multiplication);
    SharedState::ClignoterOperandes = QVariant(k >= Division && k <= Modulo);
    SharedState::ClignoterExposant = k == Power;

    PlacerNombres(viewer, c);

    if (!c.answer.isEmpty() && !SharedState::CalculIndisponible) {
        const QString& a = c.operand1;
        const QString& b = c.operand2;
        const bool concatenation = k == Concatenation;
        viewer.Texte5->setText(concatenation ? quoted(a) : a);
        viewer.Texte6->setText(concatenation ? quoted(a) : a);
        viewer.Texte7->setText(concatenation ? quoted(b) : b);
        viewer.Texte8->setText(concatenation ? quoted(b) : b);
        viewer.Texte9->setText(concatenation ? quoted(c.answer) : c.answer);
        viewer.Texte10->setText(c.result);
        viewer.Texte3->setText(QString::number(SharedState::NbOperationsEffectuees));
        viewer.Texte4->setText(QString::number(SharedState::NbOperationsReussies));

        const bool right = c.result == (concatenation ? quoted(c.answer) : c.answer);
        const QPixmap operation = ViewerIcon(100 + k);
        const QPixmap equal = ViewerIcon(109);
        const QPixmap face = ViewerIcon(right ? 110 : 111);
        if (operation.isNull() || equal.isNull() || face.isNull()) {
            MsgBox(QStringLiteral("Un fichier ressource nécessaire au Visualisateur est perdu. "
                                  "Assurez-vous que Calvorin est bien installé."),
                   MsgBox::Exclamation, QStringLiteral("Calculateur"));
            viewer.Unload();
            return false;
        }
        viewer.Image1->setPixmap(operation);
        viewer.Image2->setPixmap(operation);
        viewer.Image5->setPixmap(face);
        viewer.Image3->setPixmap(equal);
        viewer.Image4->setPixmap(equal);
    }
    return true;
}

void viewer_side::PlacerNombres(ViewerWindow& viewer, const ShownCalculation& c)
{
    written_sum::Input in;
    in.operation = c.operation;
    in.operande1 = c.operand1;
    in.operande2 = c.operand2;
    in.result = c.result;
    in.remainder = c.remainder;
    // The boxes are read with the locale's separator; the figure looks for the same one.
    in.separator = SharedState::SeparateurDecimal.isEmpty() ? vb::DecimalSeparator() : SharedState::SeparateurDecimal;

    const written_sum::Layout layout = written_sum::LayOut(in);
    SharedState::ClignotementActif = layout.blinkActive;
    viewer.Clignotement = written_sum::PlanBlink(in.operation, int(in.result.size()));
    viewer.ShowLayout(layout);
}
