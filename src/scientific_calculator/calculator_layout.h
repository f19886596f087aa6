// How the calculator's controls are laid out: the designed twips of each
// control, the rows below the display drawn a little closer together, under
// the toolbar. Shared by the files of ScientificCalculatorWindow.
#pragma once

#include "platform/font_fit.h"
#include "platform/twips.h"

#include <QFont>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <algorithm>

namespace calculator_layout {

constexpr int kToolbarPixels = 24;
// The keypad is drawn a little lower than designed so that the standard
// height still shows its last row under our menu bar: rows keep their order
// and spacing, scaled by this factor below the display's top.
constexpr double kRowScale = 0.86;
constexpr int kDesignTop = 395;

inline int rowPixels(int top)
{
    return kToolbarPixels + 2 + int((std::max(top, kDesignTop) - kDesignTop) * kRowScale / 15.0 + 0.5);
}

inline int heightPixels(int height)
{
    return std::max(int(height * kRowScale / 15.0 + 0.5), 12);
}

inline void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(twips(left), rowPixels(top), twips(width), heightPixels(height));
}

// A key narrower than its caption in our fonts ("10^x", "Maj") takes a
// smaller face rather than cut it; the other keys keep theirs.
inline void FitKeyCaption(QPushButton* key)
{
    QStyleOptionButton option;
    option.initFrom(key);
    option.text = key->text();
    const int room = key->style()->subElementRect(QStyle::SE_PushButtonContents, &option, key).width();
    const QFont face = platform::FitTextsToWidth(key->font(), {QString(key->text()).remove(QLatin1Char('&'))}, room,
                                                 6.0, 0.5);
    if (face != key->font())
        key->setFont(face);
}

} // namespace calculator_layout
