#include "support/text_contrast.h"

#include "support/clipped_text.h"

#include <QFontInfo>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace calvorin::test {

namespace {

// The light a colour gives off, 0 for black to 1 for white, its channels
// taken back from the screen's gamma.
double luminance(const QColor& c)
{
    auto linear = [](int channel) {
        const double v = channel / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

// Two colours the eye takes for one: anti-aliasing and a gradient's steps
// stay within this of the colour they come from.
bool near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 24 && std::abs(qGreen(a) - qGreen(b)) <= 24
        && std::abs(qBlue(a) - qBlue(b)) <= 24;
}

QRect scaled(const QRect& r, qreal ratio)
{
    return QRect(QPoint(int(r.left() * ratio), int(r.top() * ratio)),
                 QPoint(int((r.right() + 1) * ratio) - 1, int((r.bottom() + 1) * ratio) - 1));
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QString PoorContrast::toString() const
{
    QString shown = text;
    shown.replace(QLatin1Char('\n'), QStringLiteral("⏎"));
    if (shown.size() > 60)
        shown = shown.left(57) + QStringLiteral("...");
    return QStringLiteral("%1 › %2 \"%3\" %4 on %5: %6 : 1")
        .arg(window, control, shown, ink.name(), ground.name())
        .arg(ratio, 0, 'f', 2);
}

QList<PoorContrast> findPoorContrast(QWidget* window, double least)
{
    const QList<ShownText> texts = findReadTexts(window);
    if (texts.isEmpty())
        return {};
    const QPixmap grabbed = window->grab();
    const qreal ratio = grabbed.devicePixelRatio();
    const QImage image = grabbed.toImage().convertToFormat(QImage::Format_RGB32);
    QList<PoorContrast> findings;
    for (const ShownText& shown : texts) {
        QWidget* control = shown.control;
        if (!control->isEnabled())
            continue;
        const QRect glyphs = scaled(shown.glyphs, ratio).intersected(image.rect());
        if (glyphs.isEmpty())
            continue;
        const QRect inControl = scaled(control->rect().translated(control->mapTo(window, QPoint(0, 0))), ratio);
        const QRect around = glyphs.adjusted(-3, -3, 3, 3).intersected(inControl).intersected(image.rect());
        const QRgb own = control->palette().color(control->foregroundRole()).rgb();

        // The background: the shade most pixels around the glyphs have (the
        // rows of a gradient counted as one shade), and its commonest colour;
        // the text's own colour and its anti-aliased edges left aside.
        auto shadeOf = [](QRgb p) { return (qRed(p) >> 4) << 8 | (qGreen(p) >> 4) << 4 | (qBlue(p) >> 4); };
        QHash<int, int> shades;
        QHash<QRgb, int> colours;
        for (int y = around.top(); y <= around.bottom(); ++y)
            for (int x = around.left(); x <= around.right(); ++x) {
                const QRgb p = image.pixel(x, y) | 0xff000000u;
                if (near(p, own))
                    continue;
                ++shades[shadeOf(p)];
                ++colours[p];
            }
        if (shades.isEmpty())
            continue; // nothing but the text's colour: a block of ink, not a text on a ground
        int shade = shades.begin().key();
        for (auto it = shades.cbegin(); it != shades.cend(); ++it)
            if (it.value() > shades.value(shade))
                shade = it.key();
        QRgb ground = 0;
        int groundCount = 0;
        for (auto it = colours.cbegin(); it != colours.cend(); ++it)
            if (shadeOf(it.key()) == shade && it.value() > groundCount) {
                ground = it.key();
                groundCount = it.value();
            }

        // The text colour as painted: the glyph pixel that stands out most
        // from the ground. A thin face's anti-aliased stems never reach the
        // colour its palette names, and the eye reads what is painted. A
        // glyph as thin as "|" may stand a pixel or two off the place its
        // metrics give: when nothing stands out within them, the pixels
        // around are read too.
        auto strongestIn = [&](const QRect& area, QRgb& strongest) {
            double best = 1;
            strongest = ground;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x) {
                    const QRgb p = image.pixel(x, y) | 0xff000000u;
                    const double r = contrastRatio(QColor(p), QColor(ground));
                    if (r > best) {
                        best = r;
                        strongest = p;
                    }
                }
            return best;
        };
        QRgb strongest = ground;
        if (strongestIn(glyphs, strongest) < 1.5)
            strongestIn(around, strongest);
        const QColor ink(strongest);
        const double measured = contrastRatio(ink, QColor(ground));
        if (measured >= least)
            continue;
        PoorContrast found;
        found.window = window->objectName();
        found.control = controlName(control);
        found.text = shown.text;
        found.ink = ink;
        found.ground = QColor(ground);
        found.ratio = measured;
        findings.append(found);
    }
    return findings;
}

double leastContrastFor(const QWidget* control)
{
    const QFontInfo font(control->font());
    // large: 24 px and more, or bold of 18.66 px (14 points) and more
    const double pixels = font.pointSizeF() * control->logicalDpiY() / 72.0;
    const bool large = pixels >= 24 || (font.bold() && pixels >= 18.66);
    return large ? 3.0 : 4.5;
}

QList<PoorContrast> findBelowAA(QWidget* window)
{
    QList<PoorContrast> below;
    for (const PoorContrast& poor : findPoorContrast(window, 4.5)) {
        const QWidget* control = window->objectName() == poor.control ? window
                                                                     : window->findChild<QWidget*>(poor.control);
        // a control named by its class in its parent is measured at the strict least
        if (!control || poor.ratio < leastContrastFor(control))
            below.append(poor);
    }
    return below;
}

QString describe(const QList<PoorContrast>& findings)
{
    QStringList lines;
    for (const PoorContrast& found : findings)
        lines << found.toString();
    return lines.join(QLatin1Char('\n'));
}

} // namespace calvorin::test
