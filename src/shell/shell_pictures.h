// The shell's own pictures, drawn here: the 15 toolbar pictures (normal,
// disabled and hot forms in one icon), the window icon, the picture at the
// right end of the toolbar, the main window's background and the user
// choice's picture.
#pragma once

#include <QIcon>
#include <QPixmap>

// Picture k (1 to 15) of the main toolbar, 32 x 32.
QIcon MainToolbarIcon(int picture);
// The same picture in one form: 0 normal, 1 disabled, 2 hot (under the mouse).
QPixmap MainToolbarPicture(int picture, int form);
QIcon CalvorinIcon();
QPixmap CopyrightPicture();   // 256 x 32
// The main window's background at the size shown: white, with the 1440 x 900
// picture from the top-left corner; only what falls inside is drawn.
QPixmap BackgroundPicture(const QSize& shown);
QPixmap UserChoicePicture();
