// The controls of the manipulation page: picture boxes, images and frames in
// one kind (a picture stretched to the control, a border, a background, a Tag),
// buttons that tell every mouse button pressed, the picture option buttons,
// control arrays, and positions kept in twips.
#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QColor>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <map>
#include <vector>

// The objectName of element `index` of the array `name`: "cmddrag(2)"; a
// control outside any array (index -1) keeps its name.
QString ElementName(const QString& name, int index);
// Positions and sizes in twips, kept on the control as it was given them
// (a pixel holds 15 twips, so 45 and 55 both fall on pixel 3).
void SetTwips(QWidget* control, int left, int top, int width, int height);
void MoveTwips(QWidget* control, int left, int top);
int Left(const QWidget* control);
int Top(const QWidget* control);
int Width(const QWidget* control);
int Height(const QWidget* control);
// Makes a one-line label's font small enough for its whole text to show.
void FitTextToWidth(QLabel* label);
// Puts a control into another container, keeping its place, size and own
// visibility.
void PutInto(QWidget* control, QWidget* container);

// Which built-in picture a control shows: an icon (101 to 123), a bitmap
// (101 to 185) or one of the page's own pictures by name.
struct BuiltInPicture {
    enum Kind { None, Icon, Bitmap, Named };
    Kind kind = None;
    int number = 0;
    QString name;
    bool operator==(const BuiltInPicture&) const = default;
};
// The rendering of a built-in picture at a size (null for None or unknown).
QPixmap RenderPicture(const BuiltInPicture& picture, QSize size);

// A picture box, an image or a frame: what it shows is kept as a number.
class TrainingBox : public QWidget {
    Q_OBJECT
public:
    enum Role { PictureBox, Image, Frame };
    TrainingBox(Role role, QWidget* parent, const QString& name, int index = -1);

    Role role() const { return m_role; }
    int index() const { return m_index; }
    // The name of its array (its own name when it belongs to none); the
    // objectName of an element adds its index: "picDigit(2)".
    const QString& arrayName() const { return m_arrayName; }

    const BuiltInPicture& picture() const { return m_picture; }
    void setPicture(const BuiltInPicture& picture);
    void setIcon(int number) { setPicture({BuiltInPicture::Icon, number, {}}); }
    void setBitmap(int number) { setPicture({BuiltInPicture::Bitmap, number, {}}); }
    void setNamedPicture(const QString& name) { setPicture({BuiltInPicture::Named, 0, name}); }
    void clearPicture() { setPicture({}); }
    int iconNumber() const { return m_picture.kind == BuiltInPicture::Icon ? m_picture.number : 0; }
    int bitmapNumber() const { return m_picture.kind == BuiltInPicture::Bitmap ? m_picture.number : 0; }
    // Images are drawn at their natural size unless stretched.
    void setStretch(bool on) { m_stretch = on; update(); }

    int BorderStyle() const { return m_border; }
    void setBorderStyle(int style);
    QColor BackColor() const { return m_back; }
    void setBackColor(const QColor& colour);
    // A heading drawn at the frame's top left.
    void setHeading(const QString& text) { m_heading = text; update(); }

    QString Tag;

    // A new element of the same array: same container, picture, size, border,
    // background and look, hidden.
    TrainingBox* copy(int index, QWidget* container = nullptr) const;

signals:
    void mousePressed(Qt::MouseButton button, QPoint point);
    void borderStyleChanged(int style);
    void backColorChanged(const QColor& colour);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    Role m_role;
    int m_index;
    QString m_arrayName;
    BuiltInPicture m_picture;
    bool m_stretch = true;
    int m_border = 0;
    QColor m_back;
    QString m_heading;
};

// A read-only text box of several lines that keeps its text as it was given,
// line ends (CR LF) included.
class TextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    TextBox(QWidget* parent, const QString& name);
    QString Text() const { return m_text; }
    void setText(const QString& text);
private:
    QString m_text;
};

// A command button that tells which mouse button was pressed on it (the
// drag handles and the take-away button act on any button or the left one).
class PressButton : public QPushButton {
    Q_OBJECT
public:
    PressButton(QWidget* parent, const QString& name, int index = -1);
    int iconNumber() const { return m_icon; }
    void setIconNumber(int number);
signals:
    void mousePressed(Qt::MouseButton button, QPoint point);
protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
private:
    int m_icon = 0;
};

// An option button drawn as a picture, with its own picture when selected.
class PictureOption : public QAbstractButton {
    Q_OBJECT
public:
    PictureOption(QWidget* parent, const QString& name, int index, const QString& caption);
    int index() const { return m_index; }
protected:
    void paintEvent(QPaintEvent*) override;
private:
    int m_index;
};

// A control array: element 0 comes from the layout, others are made at run
// time. Elements may be moved to any container; the array still removes
// them. Indexes may have gaps.
template <class T>
class ControlArray {
public:
    void setZero(T* zero) { m_elements[0] = zero; }
    // The element, or null when it does not exist.
    T* operator()(int index) const
    {
        auto it = m_elements.find(index);
        return it == m_elements.end() ? nullptr : it->second.data();
    }
    bool exists(int index) const { return (*this)(index) != nullptr; }
    // Makes element `index` by `make` unless it exists; returns the element
    // and whether it was made now.
    T* create(int index, const std::function<T*()>& make, bool* made = nullptr)
    {
        prune();
        if (T* existing = (*this)(index)) {
            if (made)
                *made = false;
            return existing;
        }
        T* element = make();
        m_elements[index] = element;
        if (made)
            *made = true;
        return element;
    }
    void remove(int index)
    {
        if (index == 0)
            return;
        if (T* element = (*this)(index))
            delete element;
        m_elements.erase(index);
    }
    void removeAllButZero()
    {
        prune();
        std::vector<int> others;
        for (const auto& [index, element] : m_elements)
            if (index != 0)
                others.push_back(index);
        for (int index : others)
            remove(index);
    }
    // The indexes of the existing elements, in order.
    std::vector<int> indexes() const
    {
        std::vector<int> out;
        for (const auto& [index, element] : m_elements)
            if (element)
                out.push_back(index);
        return out;
    }
    int count() const { return int(indexes().size()); }
    int highest() const
    {
        const auto all = indexes();
        return all.empty() ? -1 : all.back();
    }

private:
    void prune()
    {
        for (auto it = m_elements.begin(); it != m_elements.end();)
            it = it->second ? std::next(it) : m_elements.erase(it);
    }
    std::map<int, QPointer<T>> m_elements;
};
