// The calculator's side of the viewer: "Visualiser" opens the viewer on the
// last accepted calculation and lays it out as a written sum.
#include "operation_calculator/operation_window.h"

#include "operation_calculator/viewer_window.h"
#include "operation_calculator/logic/written_sum_layout.h"
#include "platform/dialogs.h"
#include "core/vb.h"
#include "platform/activities.h"
#include "core/shared_state.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

namespace {

// The operand as the pupil typed it.

QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

} // namespace

void OperationWindow::Commande4_Click()
{
    BusyCursor busy;

    // The figure shows the operation that was calculated, not the toolbar
    // button pressed since: its operands belong to that calculation.
    const int k = OperationCalculee;
    if (k < 1 || k > 8 || Texte1->text().isEmpty() || Texte2->text().isEmpty() || Etiquette9->text().isEmpty()) {
        MsgBox(QStringLiteral("Aucun calcul n'est disponible pour le visualiser."), MsgBox::Exclamation,
               QStringLiteral("Visualisateur"));
        Commande4->setEnabled(false);
        return;
    }

    ViewerWindow& viewer = ViewerWindow::instance();

    // Under the calculator when the main window has room for it; otherwise as
    // high as it must be, never with its title bar above the main window.
    const int h7 = MainWindowHeight();
    const int t1 = Top();
    const int h1 = Height();
    const int h6 = viewer.Height();
    if (float(h7 - (t1 + h1)) >= float(h6))
        viewer.setTop(t1 + h1);
    else
        viewer.setTop(std::max(0, h1 - h6));

    viewer.Show();
    viewer.ResetFigure();

    SharedState::ClignoterResultat = QVariant(k >= Addition && k <= Multiplication);
    SharedState::ClignoterOperandes = QVariant(k >= Division && k <= Modulo);
    SharedState::ClignoterExposant = k == Power;

    PlacerNombres();

    if (!ReponseEleve.isEmpty() && !SharedState::CalculIndisponible) {
        const QString a = Operande1;
        const QString b = Operande2;
        const bool concatenation = k == Concatenation;
        viewer.Texte5->setText(concatenation ? quoted(a) : a);
        viewer.Texte6->setText(concatenation ? quoted(a) : a);
        viewer.Texte7->setText(concatenation ? quoted(b) : b);
        viewer.Texte8->setText(concatenation ? quoted(b) : b);
        viewer.Texte9->setText(concatenation ? quoted(ReponseEleve) : ReponseEleve);
        viewer.Texte10->setText(Etiquette9->text());
        viewer.Texte3->setText(QString::number(SharedState::NbOperationsEffectuees));
        viewer.Texte4->setText(QString::number(SharedState::NbOperationsReussies));

        const bool right = Etiquette9->text() == (concatenation ? quoted(ReponseEleve) : ReponseEleve);
        const QPixmap operation = ViewerIcon(100 + k);
        const QPixmap equal = ViewerIcon(109);
        const QPixmap face = ViewerIcon(right ? 110 : 111);
        if (operation.isNull() || equal.isNull() || face.isNull()) {
            MsgBox(QStringLiteral("Un fichier ressource nécessaire au Visualisateur est perdu. "
                                  "Assurez-vous que Calvorin est bien installé."),
                   MsgBox::Exclamation, QStringLiteral("Calculateur"));
            viewer.Unload();
            return;
        }
        viewer.Image1->setPixmap(operation);
        viewer.Image2->setPixmap(operation);
        viewer.Image5->setPixmap(face);
        viewer.Image3->setPixmap(equal);
        viewer.Image4->setPixmap(equal);
    }

    Commande4->setEnabled(false);
    HoldActivityEntry(Activity::Viewer);
    viewer.SetFocus();
}

void OperationWindow::PlacerNombres()
{
    ViewerWindow& viewer = ViewerWindow::instance();
    written_sum::Input in;
    in.operation = OperationCalculee;
    in.operande1 = Operande1;
    in.operande2 = Operande2;
    in.result = Etiquette9->text();
    in.remainder = ResteDivision;
    // The boxes are read with the locale's separator; the figure looks for the same one.
    in.separator = SharedState::SeparateurDecimal.isEmpty() ? vb::DecimalSeparator() : SharedState::SeparateurDecimal;

    const written_sum::Layout layout = written_sum::LayOut(in);
    SharedState::ClignotementActif = layout.blinkActive;
    viewer.Clignotement = written_sum::PlanBlink(in.operation, int(in.result.size()));
    viewer.ShowLayout(layout);
}
