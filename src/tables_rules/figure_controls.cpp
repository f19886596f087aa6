#include "tables_rules/figure_controls.h"
#include "platform/line_widget.h"
#include "platform/twips.h"

#include <QFontMetrics>
#include <algorithm>

namespace figure {

QLabel* Label(QWidget* parent, const QString& name, int left, int top, int width, int height, const QString& text,
              const Look& look)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(twips(left), twips(top), twips(width), twips(height));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(look.centred ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignTop));
    // A label of one line's height keeps its text on that line; a taller one
    // wraps its words, centred or not.
    label->setWordWrap(height >= 390);
    if (look.framed)
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(look.points);
    font.setBold(look.bold);
    font.setUnderline(look.underlined);
    // A one-line text wider than its label (our faces are wider than the
    // design's) is drawn a little smaller, and an unframed label grows for
    // the rest rather than cut it.
    const bool oneLine = !label->wordWrap() || !text.contains(QLatin1Char(' '));
    if (oneLine && !text.contains(QLatin1Char('\n'))) {
        const int room = twips(width) - 2 * label->frameWidth() - 1;
        const double smallest = std::max(6.0, look.points - 1);
        while (font.pointSizeF() > smallest && QFontMetrics(font).horizontalAdvance(text) > room)
            font.setPointSizeF(font.pointSizeF() - 0.25);
        const int needed = QFontMetrics(font).horizontalAdvance(text) + 2 * label->frameWidth() + 1;
        if (!look.framed && needed > twips(width))
            label->resize(needed, label->height());
    }
    label->setFont(font);
    if (look.color.isValid()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, look.color);
        label->setPalette(palette);
    }
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

QLabel* Cell(QWidget* parent, const QString& name, int left, int top, const QString& text, const QColor& color,
             int width, int height, double points)
{
    Look look;
    look.color = color;
    look.points = points;
    look.bold = true;
    look.centred = true;
    look.framed = true;
    QLabel* cell = Label(parent, name, left, top, width, height, text, look);
    cell->setMargin(0);
    return cell;
}

LineWidget* Line(QWidget* parent, const QString& name, int x1, int y1, int x2, int y2, const QColor& color, int width)
{
    auto* line = new LineWidget(parent, name, color.isValid() ? color : QColor(Qt::black), width);
    line->setTwips(x1, y1, x2, y2);
    return line;
}

} // namespace figure
