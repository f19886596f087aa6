// The learning window's pictures, drawn by us as SVG files: the numbers 0 to
// 100 in gold figures and the blue signs (the image list of the number
// buttons), their twins framed in orange (a pressed or pointed button), the
// level pencils, arrows, hand and star.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

// One of the window's pictures (":/pictures/<name>.svg") at that size, kept.
QPixmap LearningPicture(const QString& name, const QSize& size);

// The image list of the number buttons: picture k + 1 shows the number k
// (k = 0 to 100), 102 "+", 103 "x", 104 "=", 105 "-", 106 "÷"; 64 x 64.
constexpr int kNumberPictureCount = 106;
constexpr int kNumberPictureSide = 64;
// Picture `position` (1 to 106); a null pixmap outside.
QPixmap NumberPicture(int position);
// The same picture framed by an orange square.
QPixmap NumberPictureSel(int position);
// A button's icon: the plain picture, and the framed one when the button is
// pressed or under the pointer; drawn when first shown.
QIcon NumberIcon(int position);
