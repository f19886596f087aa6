// The tables window ("Tables"): the tables of addition, subtraction and
// multiplication of 1 to 9 and the first ninety multiples of 2, 3, 5, 7, 10
// or 11, each in a grid of nine labels, one grid shown at a time. The main
// window's Tables commands press one of its buttons to choose the table shown;
// "Éditer" appends the table to the document, "HTML" writes it as a page.
#pragma once

#include "platform/form.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <vector>

// A label of a table grid. Its caption is the system's text, signs and line
// ends included (table_texts.h); it shows 0xB4 as "×", 0xB8 as "÷" and each
// line end as a line break.
class TableGridLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);

private:
    QString m_caption;
};

// A button whose face is a picture carrying its text; a table button shows a
// second picture while it is held down.
class PictureButton : public QPushButton {
    Q_OBJECT
public:
    PictureButton(QWidget* parent, const QString& name, const QPixmap& face, const QPixmap& pressedFace = {});
    const QPixmap& face() const { return m_face; }
    const QPixmap& pressedFace() const { return m_pressedFace; }

private:
    QPixmap m_face;
    QPixmap m_pressedFace;
};

// The system's window Feuille11.
class TablesWindow : public Form<TablesWindow> {
    Q_OBJECT
public:
    TablesWindow();

    // The table buttons, in their order.
    enum class Table { Addition, Subtraction, Multiplication, DivisionBy2, DivisionBy3, DivisionBy5, DivisionBy7,
                       DivisionBy10, DivisionBy11 };
    // Presses the button of a table: its handler chooses the table shown.
    void PressTableButton(Table table);

    // Creates the grid elements that are missing, lays the four grids out
    // from their element 0, empties them and fills them: the three tables of
    // the operations, and the multiples TypeDeTable names appended to the
    // division grid.
    void RemplirTables();

    QLabel* Etiquette1 = nullptr; // the title
    std::vector<TableGridLabel*> lblTableAddition;
    std::vector<TableGridLabel*> lblTableSoustraction;
    std::vector<TableGridLabel*> lblTableMultiplication;
    std::vector<TableGridLabel*> lblTableDivision;
    QWidget* Picture1 = nullptr; // the panel of the eleven buttons
    PictureButton* cmdMultip = nullptr;
    PictureButton* cmdAdd = nullptr;
    PictureButton* cmdSoustraction = nullptr;
    PictureButton* cmdDivPar2 = nullptr;
    PictureButton* cmdDivPar3 = nullptr;
    PictureButton* cmdDivPar5 = nullptr;
    PictureButton* cmdDivPar7 = nullptr;
    PictureButton* cmdDivPar10 = nullptr;
    PictureButton* cmdDivPar11 = nullptr;
    PictureButton* cmdReportToHTML = nullptr;
    PictureButton* cmdEditer = nullptr;
    PictureButton* cmdFermer = nullptr;

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    void operationButton(const QString& title, const QString& kind, std::vector<TableGridLabel*>& grid);
    void divisionButton(const QString& title, const QString& kind);
    void showGrid(std::vector<TableGridLabel*>& grid);
    void cmdEditer_Click();
    void cmdReportToHTML_Click();
    TableGridLabel* makeGridElement(const QColor& background);
    // The designed face of the grid elements.
    static QFont gridFont();
    // Gives the nine elements of a grid the face in which all they hold shows.
    static void fitGridFont(std::vector<TableGridLabel*>& grid);
};
