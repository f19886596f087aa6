/*
 * Builds the controls the test windows share, each a child of the given parent and given an object
 * name. The pieces are button and label makers, a palette tint for one colour role, and the four
 * moving buttons made in tab order. The last is the caption, note and clock block, laid out in
 * twips from the one column that NoteAndClockPlaces describes.
 */
#include "exercises_tests/test_window_controls.h"

#include "platform/twips.h"

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

QPushButton* MakeTestButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // With auto-default off, focusing the button does not make it the one Enter presses.
    button->setAutoDefault(false);
    return button;
}

QLabel* MakeTestLabel(QWidget* parent, const QString& name, const QString& caption)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    return label;
}

void SetInk(QWidget* control, const QColor& color, QPalette::ColorRole role)
{
    // Only the given role changes; the control's other palette colours stay as they were.
    QPalette palette = control->palette();
    palette.setColor(role, color);
    control->setPalette(palette);
}

void MakeMoveButtons(QWidget* parent, std::vector<QPushButton*>& cmdPremierDernier, QPushButton*& cmdPrecedent,
                     QPushButton*& cmdSuivant)
{
    // The vector is appended to, so "<<" and ">>" land at indices 0 and 1 only when it starts
    // empty, which ConnectTestButtons relies on.
    cmdPremierDernier.push_back(MakeTestButton(parent, QStringLiteral("cmdPremierDernier(0)"), QStringLiteral("<<")));
    cmdPrecedent = MakeTestButton(parent, QStringLiteral("cmdPrecedent"), QStringLiteral("< Précédent"));
    cmdSuivant = MakeTestButton(parent, QStringLiteral("cmdSuivant"), QStringLiteral("Suivant >"));
    cmdPremierDernier.push_back(MakeTestButton(parent, QStringLiteral("cmdPremierDernier(1)"), QStringLiteral(">>")));
}

void MakeNoteAndClock(QWidget* window, const QString& caption, const QString& frameName,
                      const NoteAndClockPlaces& places, QLabel*& Label1, QLabel*& lblNote, QGroupBox*& frame,
                      QLabel*& lblTime)
{
    Label1 = MakeTestLabel(window, QStringLiteral("Label1"), caption);
    // The heights are fixed here at 255, 375 and 330 twips for the caption, the note and the
    // clock; the frame's height comes from places.
    PlaceTwips(Label1, places.left, places.captionTop, places.width, 255);
    lblNote = MakeTestLabel(window, QStringLiteral("lblNote"));
    QFont noteFont = lblNote->font();
    noteFont.setPointSize(12);
    noteFont.setBold(true);
    lblNote->setFont(noteFont);
    PlaceTwips(lblNote, places.left, places.noteTop, places.width, 375);
    frame = new QGroupBox(window);
    frame->setObjectName(frameName);
    PlaceTwips(frame, places.left, places.frameTop, places.width, places.frameHeight);
    // The clock's label is made a child of the frame rather than of the window.
    lblTime = MakeTestLabel(frame, QStringLiteral("lblTime"));
    lblTime->setAlignment(Qt::AlignCenter);
    PlaceTwips(lblTime, places.timeLeft, places.timeTop, places.timeWidth, 330);
}
