// The colour picker control: a button showing its colour; pressing it asks
// for a colour through the platform's colour dialog (ChooseColor), and a new
// colour is told by Change.
#pragma once

#include <QColor>
#include <QPushButton>

class ColorPicker : public QPushButton {
    Q_OBJECT
public:
    explicit ColorPicker(QWidget* parent = nullptr);

    QColor Color() const { return m_color; }
    // Sets the colour; Change is told when it differs from the one shown.
    void setColor(const QColor& color);

signals:
    void Change();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void choose();
    QColor m_color = Qt::white;
};
