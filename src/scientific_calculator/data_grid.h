// The data table's grid hFlexGrid: two columns, row 0 a fixed header that
// never scrolls (drawn by the horizontal header), data rows from 1 on. Its
// current cell is its own: moving it from code raises nothing, while a
// user's move (a click, an arrow key in the grid) raises LeaveCell on the old
// cell and then EnterCell on the new one. It keeps at least one data row:
// removing the last one is refused with its error 30015.
//
// A header shows its text whole: in the header's face on one line when it
// fits; else laid on lines between its terms (a function the pupil typed),
// in the largest face down to 6.5 points that keeps it within three lines,
// or failing that within the most room the header has (the grid keeping two
// data rows in view under it). The header grows to its lines.
//
// A data cell shows its text whole too, as it was given (an x as the pupil
// typed it): in the grid's face when it fits its column; else in the largest
// face down to 6.5 points that keeps it on one line; else on lines in the
// largest face that keeps it within two (in 6.5 points on as many as it
// needs), its row taller to hold them. The cell's text stays the one given.
//
// Hooked to an edit box, the grid keeps that box over the cell it was last
// placed on (followWithBox) after it has handled a resize, a left press, a
// horizontal scroll (which makes column 0 current) or a vertical scroll: the
// box is hidden while its row is out of view and shown again when the row
// comes back. Code that reads the cells may leave the current cell elsewhere;
// the box keeps its own. The connection ends with Unhook or with the grid.
#pragma once

#include <QFontMetricsF>
#include <QPointer>
#include <QRect>
#include <QTableWidget>

#include <QLineEdit>

#include <optional>

class DataGrid : public QTableWidget {
    Q_OBJECT
public:
    // The error the grid raises when asked to remove its only data row.
    static constexpr int ErrLastRow = 30015;

    explicit DataGrid(QWidget* parent = nullptr);

    // Rows counted with the header row.
    int Rows() const { return rowCount() + 1; }
    void setRows(int rows);
    int Row() const { return m_row; }
    int Col() const { return m_col; }
    void setRow(int row);
    void setCol(int col);
    void setCurrent(int row, int col);
    // The text of the current cell, and of any cell.
    QString Text() const { return TextMatrix(m_row, m_col); }
    void setText(const QString& text) { setTextMatrix(m_row, m_col, text); }
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // The current cell's place inside the grid, in pixels and in twips.
    QRect cellRect() const { return cellRect(m_row, m_col); }
    QRect cellRect(int row, int col) const;
    int CellWidth() const;
    int CellHeight() const;
    void setColWidth(int col, int twipsWidth);
    int ColWidth(int col) const;
    // Whether any part of the row shows; the header row always does.
    bool RowIsVisible(int row) const;
    // An empty row at the end.
    void AddItem();
    // Removes a data row; raises vb::Error 30015 for the only one.
    void RemoveItem(int row);
    // Whether the header of column `col` shows the text whole within its
    // most room (so a function longer than that is refused as it is typed).
    bool HeaderHolds(int col, const QString& text) const;
    // The longest text the box gives a data cell: an x beyond it is refused
    // as it is typed. Far beyond any number a double holds written out.
    static constexpr int LongestCellText = 40;
    static bool CellHolds(const QString& text) { return text.size() <= LongestCellText; }
    // The lines a data cell shows its text on, in the face it shows it in.
    QStringList CellLines(int row, int col) const;
    QFont CellFont(int row, int col) const;
    // Exchanges the two cells of two data rows.
    void swapRows(int a, int b);
    // Lays out the rows added since the last layout, so that scrolling knows
    // them all.
    void layOutNewRows() { executeDelayedItemsLayout(); }

    // The box that follows the current cell.
    void Hook(QLineEdit* box);
    void Unhook();
    bool isHooked() const { return m_box != nullptr; }
    // The cell the box now stands over (row 0 the header); the box follows it.
    void followWithBox(int row, int col);
    // The box put away (over no cell): it stays hidden until placed again.
    void putBoxAway() { m_boxRow = -1; m_scrolledOut = false; }
    // The box's cell; -1 when the box stands over none.
    int BoxRow() const { return m_boxRow; }
    int BoxCol() const { return m_boxCol; }
    // Moves the box over its cell (width too, and over a data row its height,
    // which grows with the lines of a long x; over the header its own): hidden while
    // the cell's row is out of view, shown again once the row is back.
    void PlaceCellEditor();
    // Scrolls the box's cell back into view when its row was scrolled away,
    // so that the box shows over it again. False when the box stands over no
    // cell, or is hidden for another reason: a key for the table then has
    // nowhere to go.
    bool bringBoxIntoView();

signals:
    void EnterCell();
    void LeaveCell();
    void Scroll();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    // Typing in the grid searches nothing: its cells are typed into the box.
    void keyboardSearch(const QString& search) override;

private:
    // A user's move to a cell: leave, move, enter.
    void userMove(int row, int col);
    // The rows one page of the grid shows, at least one.
    int pageRows() const;
    void showCurrent();
    // How a header shows a text: its lines, their face, whether they fit.
    struct HeaderLook {
        QString shown;     // the lines, joined by line breaks
        QFont font;
        bool wrapped = false;
        bool holds = true;
    };
    HeaderLook headerLook(int col, const QString& text) const;
    // Shows the header's text as its look says, and sizes the header.
    void layOutHeader(int col);
    void layOutHeaders();
    // The room a data cell of column `col` gives its text, in pixels.
    double cellRoom(int col) const;
    // Gives a data cell its face and its row the height its lines need.
    void layOutCell(int row, int col);
    void fitRowHeight(int row);
    void layOutCells(int col);

    // The grid's face measured once, for the common case of a text in it.
    struct CellMetrics {
        QFont font;
        QFontMetricsF metrics;
        double widestNumberChar = 0; // of the characters a number is written with
    };
    std::optional<CellMetrics> m_metrics;
    int m_row = 0;
    int m_col = 0;
    QPointer<QLineEdit> m_box;
    int m_boxRow = -1;
    int m_boxCol = 0;
    bool m_scrolledOut = false;   // the box hidden because its row left the view
    bool m_leaving = false;       // LeaveCell is being handled
    int m_removedWhileLeaving = 0; // the row that handling removed, 0 for none
};
