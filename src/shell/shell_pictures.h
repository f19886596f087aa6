// The shell's own pictures: the 15 toolbar pictures (normal, disabled and hot
// forms in one icon), the window icon, the picture at the right end of the
// toolbar, the main window's background and the user choice's picture. Each is
// an SVG file of resources/pictures/ rendered once at its size and kept (see
// platform/pictures.h); the disabled and hot forms are made from the normal one.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

// Picture k (1 to 15) of the main toolbar, 32 x 32.
QIcon MainToolbarIcon(int picture);
// The same picture in one form: 0 normal, 1 disabled, 2 hot (under the mouse).
QPixmap MainToolbarPicture(int picture, int form);
QIcon CalvorinIcon();
QPixmap CopyrightPicture();   // 256 x 32
// The main window's background picture (1440 x 900, on white, from the
// top-left corner) as much of it as an area of the size shown holds.
QImage BackgroundPicture(const QSize& shown);
QPixmap UserChoicePicture();
