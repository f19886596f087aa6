/*
 * Implements the manipulation page's controls and the helpers they share. Positions are given in
 * twips and stored on each widget as properties, while the widget itself gets pixel geometry
 * rounded from them. Left, Top, Width and Height return the stored twips, so moves and reparenting
 * reuse exact values instead of rounded pixels. RenderPicture turns a BuiltInPicture into a
 * pixmap, either from a few cached PNG icons or from SVG names drawn by platform::Picture.
 * TrainingBox, PressButton and PictureOption paint themselves or report mouse presses through
 * their own handlers.
 */
#include "learning/training_controls.h"

#include "platform/painted_text.h"
#include "platform/pictures.h"
#include "platform/twips.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>

// The pictures live in the program's resources, which a static library must
// register before the first use.
static void registerTrainingPictures()
{
    // The static's initializer runs only on the first call, so the resources are registered once
    // however often pictures are drawn.
    static const bool once = [] {
        Q_INIT_RESOURCE(calvorin);
        return true;
    }();
    (void)once;
}

namespace {

int px(int t)
{
    // Twips to pixels at 15 to one, rounded to the nearest: 22 twips gives 1.47 and so 1, while 23
    // gives 2.
    return qRound(t / 15.0);
}

QString svgName(const BuiltInPicture& picture)
{
    // An empty name means nothing is drawn. Icons 112 to 121 become digits 0 to 9, so icon 115
    // gives "training_digit_3"; bitmaps 103 to 185 keep their own number in the name.
    switch (picture.kind) {
    case BuiltInPicture::Icon:
        if (picture.number >= 112 && picture.number <= 121)
            return QStringLiteral("training_digit_%1").arg(picture.number - 112);
        if (picture.number == 122)
            return QStringLiteral("training_ball");
        if (picture.number == 123)
            return QStringLiteral("training_cross");
        return {};
    case BuiltInPicture::Bitmap:
        if (picture.number == 101)
            return QStringLiteral("training_verdict_right");
        if (picture.number == 102)
            return QStringLiteral("training_verdict_wrong");
        if (picture.number >= 103 && picture.number <= 185)
            return QStringLiteral("training_object_%1").arg(picture.number);
        return {};
    case BuiltInPicture::Named:
        return picture.name;
    case BuiltInPicture::None:
        break;
    }
    return {};
}

} // namespace

void SetTwips(QWidget* control, int left, int top, int width, int height)
{
    control->setProperty("twipsLeft", left);
    control->setProperty("twipsTop", top);
    control->setProperty("twipsWidth", width);
    control->setProperty("twipsHeight", height);
    // Sizes never go below one pixel: a width of 7 twips rounds to 0 but is shown as 1 pixel,
    // while the property keeps 7.
    control->setGeometry(px(left), px(top), std::max(1, px(width)), std::max(1, px(height)));
}

void MoveTwips(QWidget* control, int left, int top)
{
    // Reads the stored twips, not the pixel size, so repeated moves do not let the size drift by
    // rounding.
    SetTwips(control, left, top, Width(control), Height(control));
}

static int twipsOf(const QWidget* control, const char* name, int fallbackPx)
{
    const QVariant v = control->property(name);
    // A control never placed by SetTwips has no such property, and its pixel geometry is converted
    // instead.
    return v.isValid() ? v.toInt() : toTwips(fallbackPx);
}

int Left(const QWidget* control) { return twipsOf(control, "twipsLeft", control->x()); }
int Top(const QWidget* control) { return twipsOf(control, "twipsTop", control->y()); }
int Width(const QWidget* control) { return twipsOf(control, "twipsWidth", control->width()); }
int Height(const QWidget* control) { return twipsOf(control, "twipsHeight", control->height()); }

void FitTextToWidth(QLabel* label)
{
    QFont font = label->font();
    // Each call starts again from the application font's size, so shorter text can grow back; it
    // then shrinks by quarter points until the text fits or the size reaches 6.
    font.setPointSizeF(QApplication::font().pointSizeF());
    while (QFontMetricsF(font).horizontalAdvance(label->text()) > label->width() - 2 && font.pointSizeF() > 6.0)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    label->setFont(font);
}

void PutInto(QWidget* control, QWidget* container)
{
    if (!control || !container || control->parentWidget() == container)
        return;
    // Read before setParent, which leaves the widget hidden; only a control that was not hidden
    // itself is shown again.
    const bool hidden = control->isHidden();
    control->setParent(container);
    SetTwips(control, Left(control), Top(control), Width(control), Height(control));
    if (!hidden)
        control->show();
}

QPixmap RenderPicture(const BuiltInPicture& picture, QSize size)
{
    registerTrainingPictures();
    // Icons 101 to 108 load viewer_operation_1 to _8 and 109 the equal sign. Each file is loaded
    // once into a static cache, a failed load included, then scaled without keeping its
    // proportions.
    if (picture.kind == BuiltInPicture::Icon && ((picture.number >= 101 && picture.number <= 108)
                                                 || picture.number == 109)) {
        static QHash<int, QPixmap> kept;
        auto it = kept.find(picture.number);
        if (it == kept.end()) {
            const QString file = picture.number == 109
                                     ? QStringLiteral(":/pictures/viewer_equal.png")
                                     : QStringLiteral(":/pictures/viewer_operation_%1.png").arg(picture.number - 100);
            it = kept.insert(picture.number, QPixmap(file));
        }
        return it->isNull() ? QPixmap() : it->scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    const QString name = svgName(picture);
    // Icons 110 and 111 and numbers outside the known ranges give an empty name and so a null
    // pixmap.
    return name.isEmpty() ? QPixmap() : platform::Picture(name, size);
}

QString ElementName(const QString& name, int index)
{
    return index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(index);
}

TrainingBox::TrainingBox(Role role, QWidget* parent, const QString& name, int index)
    : QWidget(parent), m_role(role), m_index(index), m_arrayName(name)
{
    setObjectName(ElementName(name, index));
    if (role == Frame)
        m_border = 1;
}

void TrainingBox::setPicture(const BuiltInPicture& picture)
{
    m_picture = picture;
    update();
}

void TrainingBox::setBorderStyle(int style)
{
    m_border = style;
    update();
    emit borderStyleChanged(style);
}

void TrainingBox::setBackColor(const QColor& colour)
{
    m_back = colour;
    update();
    emit backColorChanged(colour);
}

TrainingBox* TrainingBox::copy(int index, QWidget* container) const
{
    // Without a container the element goes into the original's parent; it stays hidden until the
    // caller shows it, and its heading and Tag start empty.
    auto* element = new TrainingBox(m_role, container ? container : parentWidget(), m_arrayName, index);
    element->hide();
    element->m_picture = m_picture;
    element->m_stretch = m_stretch;
    element->m_border = m_border;
    element->m_back = m_back;
    element->setToolTip(toolTip());
    SetTwips(element, Left(this), Top(this), Width(this), Height(this));
    return element;
}

void TrainingBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_back.isValid())
        painter.fillRect(rect(), m_back);
    if (m_picture.kind != BuiltInPicture::None) {
        // A stretched picture fills the control; otherwise it is rendered at 64 by 64 pixels from
        // the top left corner.
        const QSize size = m_stretch ? this->size() : QSize(64, 64);
        const QPixmap pixmap = RenderPicture(m_picture, size);
        if (!pixmap.isNull())
            painter.drawPixmap(QPoint(0, 0), pixmap);
    }
    if (!m_heading.isEmpty()) {
        QFont font = painter.font();
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(QColor(0, 0, 128));
        platform::DrawTextInBox(painter, QRect(6, 1, width() - 12, 16), Qt::AlignLeft | Qt::AlignVCenter, m_heading,
                                QStringLiteral("frmApprendre › ") + objectName());
    }
    // Drawn last so it lies over the background and picture; the rectangle is shrunk by one pixel
    // so its right and bottom edges fall inside the widget.
    if (m_border == 1) {
        painter.setPen(m_role == Frame ? QColor(128, 128, 128) : QColor(0, 0, 0));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void TrainingBox::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit mousePressed(event->button(), event->position().toPoint());
}

void TrainingBox::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void TrainingBox::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
}

TextBox::TextBox(QWidget* parent, const QString& name) : QPlainTextEdit(parent)
{
    setObjectName(name);
    setReadOnly(true);
}

void TextBox::setText(const QString& text)
{
    m_text = text;
    // Only the shown copy has its CR LF turned into LF; Text() returns what was given.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    setPlainText(shown);
}

PressButton::PressButton(QWidget* parent, const QString& name, int index)
    : QPushButton(parent)
{
    setObjectName(ElementName(name, index));
    setFocusPolicy(Qt::NoFocus);
}

void PressButton::setIconNumber(int number)
{
    m_icon = number;
    const QPixmap pixmap = RenderPicture({BuiltInPicture::Icon, number, {}}, QSize(20, 20));
    setIcon(QIcon(pixmap));
    setIconSize(QSize(20, 20));
}

void PressButton::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    // The base handlers are never called: every mouse button presses it, setDown gives the pressed
    // look, and mousePressed reports the press.
    setDown(true);
    emit mousePressed(event->button(), event->position().toPoint());
}

void PressButton::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    setDown(false);
}

PictureOption::PictureOption(QWidget* parent, const QString& name, int index, const QString& caption)
    : QAbstractButton(parent), m_index(index)
{
    setObjectName(ElementName(name, index));
    setText(caption);
    setCheckable(true);
    setAutoExclusive(true);
    setToolTip(caption);
}

void PictureOption::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Element 2 when checked draws "training_option_2_selected"; without such a picture the
    // caption is drawn as text instead.
    const QString name = QStringLiteral("training_option_%1%2")
                             .arg(m_index)
                             .arg(isChecked() ? QStringLiteral("_selected") : QString());
    const QPixmap pixmap = RenderPicture({BuiltInPicture::Named, 0, name}, size());
    if (!pixmap.isNull())
        painter.drawPixmap(0, 0, pixmap);
    else
        platform::DrawTextInBox(painter, rect(), Qt::AlignCenter, text(), QStringLiteral("frmApprendre › ") + objectName());
    if (hasFocus()) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}
