// Finds the texts a shown window paints too close to their background to be
// read at a glance (on a projector, by a tired eye): the contrast of the text
// colour against the colour behind it, by the relative luminance of the two
// (the measure of the web's accessibility guidelines, from 1 : 1 to 21 : 1).
// The texts are those the clipped-text check shows whole, with the tabs'
// titles and the lines of lists and grids (findReadTexts); the background is
// read from the window as painted, whatever paints it (the control, a style
// sheet, a parent), and so is the text colour: the glyph pixel that stands
// out most from the ground.
#pragma once

#include <QColor>
#include <QList>
#include <QString>

class QWidget;

namespace calvorin::test {

struct PoorContrast {
    QString window;  // the window's objectName
    QString control; // the control's objectName (or its class in its named parent)
    QString text;
    QColor ink;      // the text colour
    QColor ground;   // the background under the text
    double ratio = 1;

    // One line: `Feuille11 › Etiquette1 "Table d'addition" #ffffff on #ff8000: 2.5 : 1`.
    QString toString() const;
};

// The contrast of two colours, from 1 (the same luminance) to 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);

// Every text of the shown window whose contrast is below `least` (3 : 1, the
// least for large or bold text and for figures). Disabled controls are left
// out: their grey says they cannot be used.
QList<PoorContrast> findPoorContrast(QWidget* window, double least = 3.0);

// The least contrast the accessibility guidelines ask (level AA) of the
// control's text: 3 : 1 for large text (bold of 18.66 px, 14 points, and
// more, or 24 px, 18 points, and more), 4.5 : 1 for any other.
double leastContrastFor(const QWidget* control);

// Every text of the shown window below the least its own size and weight
// ask (leastContrastFor): the reading a pupil needs of digits, advice,
// remarks and worked examples alike.
QList<PoorContrast> findBelowAA(QWidget* window);

// The findings one a line, for a failed test's message.
QString describe(const QList<PoorContrast>& findings);

} // namespace calvorin::test
