// What the test windows make and wire alike: buttons that are never the
// default button, named labels, coloured ink, the moving buttons "<<",
// "< Précédent", "Suivant >" and ">>", the note under its caption with the
// clock in its frame, and the buttons every test has joined to its handlers.
#pragma once

#include <QColor>
#include <QObject>
#include <QPalette>
#include <QPushButton>
#include <QString>

#include <vector>

class QGroupBox;
class QLabel;
class QWidget;

QPushButton* MakeTestButton(QWidget* parent, const QString& name, const QString& caption);
QLabel* MakeTestLabel(QWidget* parent, const QString& name, const QString& caption = QString());
void SetInk(QWidget* control, const QColor& color, QPalette::ColorRole role);

// "<<" (cmdPremierDernier(0)), "< Précédent", "Suivant >" and ">>"
// (cmdPremierDernier(1)), made in that order (the tab order).
void MakeMoveButtons(QWidget* parent, std::vector<QPushButton*>& cmdPremierDernier, QPushButton*& cmdPrecedent,
                     QPushButton*& cmdSuivant);

// Where the note and the clock stand (twips): one column at `left`,
// `width` wide, the caption, the note and the clock's frame one under the
// other; the clock's label inside its frame.
struct NoteAndClockPlaces {
    int left = 0;
    int width = 0;
    int captionTop = 0;
    int noteTop = 0;
    int frameTop = 0;
    int frameHeight = 0;
    int timeLeft = 0;
    int timeTop = 0;
    int timeWidth = 0;
};
// The caption ("Label1"), the note ("lblNote", bold, 12 points), the clock's
// frame (named `frameName`) and the clock's label ("lblTime", centred).
void MakeNoteAndClock(QWidget* window, const QString& caption, const QString& frameName,
                      const NoteAndClockPlaces& places, QLabel*& Label1, QLabel*& lblNote, QGroupBox*& frame,
                      QLabel*& lblTime);

// Joins "<<", "< Précédent", "Suivant >", ">>", "Terminer", the report
// button, "Aide" and "Fermer" to the test's handlers of the same names.
template <class Test>
void ConnectTestButtons(Test* test)
{
    QObject::connect(test->cmdPremierDernier[0], &QPushButton::clicked, test, [test] { test->cmdPremierDernier_Click(0); });
    QObject::connect(test->cmdPremierDernier[1], &QPushButton::clicked, test, [test] { test->cmdPremierDernier_Click(1); });
    QObject::connect(test->cmdPrecedent, &QPushButton::clicked, test, [test] { test->cmdPrecedent_Click(); });
    QObject::connect(test->cmdSuivant, &QPushButton::clicked, test, [test] { test->cmdSuivant_Click(); });
    QObject::connect(test->cmdTerminer, &QPushButton::clicked, test, [test] { test->cmdTerminer_Click(); });
    QObject::connect(test->cmdEditerResultats, &QPushButton::clicked, test, [test] { test->cmdEditerResultats_Click(); });
    QObject::connect(test->cmdAide, &QPushButton::clicked, test, [test] { test->cmdAide_Click(); });
    QObject::connect(test->cmdFermer, &QPushButton::clicked, test, [test] { test->cmdFermer_Click(); });
}
