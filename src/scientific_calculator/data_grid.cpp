#include "scientific_calculator/data_grid.h"

#include "core/formula_lines.h"
#include "core/vb.h"
#include "platform/font_fit.h"
#include "platform/twips.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>

#include <QStyle>
#include <QStyledItemDelegate>

#include <cmath>

namespace {

// The characters a number is written with in the table.
const QString kNumberCharacters = QStringLiteral("0123456789,.-+E");
// The smallest face a data cell takes before its text goes on lines.
constexpr double kSmallestCellPoints = 6.5;

// A text laid on lines at most `room` pixels wide, broken between any two
// characters (a number has no words to break between): each line as long as
// fits, at least one character.
QStringList breakIntoLines(const QString& text, const QFont& face, double room)
{
    const QFontMetricsF m(face);
    if (m.horizontalAdvance(text) <= room)
        return {text};
    QStringList lines;
    QString line;
    for (const QChar c : text) {
        if (!line.isEmpty() && m.horizontalAdvance(line + c) > room) {
            lines << line;
            line.clear();
        }
        line += c;
    }
    lines << line;
    return lines;
}

// Paints a data cell's text on the lines the grid lays it on; the cell's
// text itself stays whole and as it was given.
class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(DataGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QStringList lines = m_grid->CellLines(index.row() + 1, index.column());
        if (lines.size() > 1)
            option->text = lines.join(QChar::LineSeparator);
    }

private:
    DataGrid* m_grid;
};

// The smallest face a header takes before its text no longer fits.
constexpr double kSmallestHeaderPoints = 6.5;
// Lines a header takes in a larger face before it takes a smaller one.
constexpr qsizetype kHeaderLines = 3;
} // namespace

DataGrid::DataGrid(QWidget* parent) : QTableWidget(1, 2, parent)
{
    setHorizontalHeaderItem(0, new QTableWidgetItem);
    setHorizontalHeaderItem(1, new QTableWidgetItem);
    verticalHeader()->hide();
    // Rows of one height: placing and appending stay cheap for long series.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setStretchLastSection(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setWordWrap(false);
    setItemDelegate(new CellDelegate(this));
    connect(horizontalHeader(), &QHeaderView::sectionPressed, this, [this](int col) {
        userMove(0, col);
        if (m_box)
            PlaceCellEditor();
    });
    // A header's lines and the cells' faces and lines follow their column's width.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col) {
        layOutHeader(col);
        layOutCells(col);
    });
}

void DataGrid::setRows(int rows)
{
    setRowCount(std::max(rows, 2) - 1);
    if (m_row >= Rows())
        m_row = Rows() - 1;
    if (m_boxRow >= Rows())
        m_boxRow = Rows() - 1;
    showCurrent();
}

void DataGrid::setRow(int row)
{
    m_row = std::clamp(row, 0, Rows() - 1);
    showCurrent();
}

void DataGrid::setCol(int col)
{
    m_col = std::clamp(col, 0, 1);
    showCurrent();
}

void DataGrid::setCurrent(int row, int col)
{
    m_row = std::clamp(row, 0, Rows() - 1);
    m_col = std::clamp(col, 0, 1);
    showCurrent();
}

void DataGrid::showCurrent()
{
    // Only the look: the grid's own current index follows ours silently.
    const QSignalBlocker block(selectionModel());
    if (m_row >= 1)
        selectionModel()->setCurrentIndex(model()->index(m_row - 1, m_col), QItemSelectionModel::NoUpdate);
    else
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    viewport()->update();
}

QString DataGrid::TextMatrix(int row, int col) const
{
    if (row == 0) {
        // The text as it was given, not as it is laid on lines.
        const QTableWidgetItem* h = horizontalHeaderItem(col);
        if (!h)
            return QString();
        const QVariant given = h->data(Qt::UserRole);
        return given.isValid() ? given.toString() : h->text();
    }
    const QTableWidgetItem* it = item(row - 1, col);
    return it ? it->text() : QString();
}

void DataGrid::setTextMatrix(int row, int col, const QString& text)
{
    if (row < 0 || row >= Rows() || col < 0 || col > 1)
        throw vb::Error(381, QStringLiteral("Indice de tableau de propriété non valide"));
    if (row == 0) {
        horizontalHeaderItem(col)->setData(Qt::UserRole, text);
        layOutHeader(col);
        return;
    }
    QTableWidgetItem* it = item(row - 1, col);
    if (!it) {
        if (text.isEmpty())
            return;
        setItem(row - 1, col, new QTableWidgetItem(text));
    } else {
        it->setText(text);
    }
    layOutCell(row, col);
}

double DataGrid::cellRoom(int col) const
{
    // The item's text stands inside a focus margin and one pixel each side.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return columnWidth(col) - 2 * margin - 1;
}

QFont DataGrid::CellFont(int row, int col) const
{
    const QTableWidgetItem* it = row >= 1 ? item(row - 1, col) : nullptr;
    if (it) {
        const QVariant own = it->data(Qt::FontRole);
        if (own.canConvert<QFont>())
            return qvariant_cast<QFont>(own);
    }
    return font();
}

QStringList DataGrid::CellLines(int row, int col) const
{
    const QString text = TextMatrix(row, col);
    if (row < 1 || text.isEmpty())
        return {text};
    return breakIntoLines(text, CellFont(row, col), cellRoom(col));
}

void DataGrid::layOutCell(int row, int col)
{
    QTableWidgetItem* it = item(row - 1, col);
    if (!it)
        return;
    const QString text = it->text();
    const double room = cellRoom(col);
    if (!m_metrics || m_metrics->font != font()) {
        const QFontMetricsF m(font());
        double widest = 0;
        for (const QChar c : kNumberCharacters)
            widest = std::max(widest, m.horizontalAdvance(c));
        m_metrics.emplace(CellMetrics{font(), m, widest});
    }
    // A number short enough for its widest characters needs no measuring.
    auto numberFits = [&] {
        if ((text.size() + 1) * m_metrics->widestNumberChar > room)
            return false;
        for (const QChar c : text)
            if (!kNumberCharacters.contains(c))
                return false;
        return true;
    };
    const bool fits = text.isEmpty() || numberFits() || m_metrics->metrics.horizontalAdvance(text) <= room;
    // The common case, measured once: a text in the grid's face, in a row
    // of the grid's height (long series stay quick to fill).
    if (fits && !it->data(Qt::FontRole).isValid() && rowHeight(row - 1) == verticalHeader()->defaultSectionSize())
        return;
    QFont face = font();
    if (!fits) {
        // One line in a smaller face; failing that, two lines in the largest
        // face that holds them; failing that, the smallest face on lines.
        auto within = [&](qsizetype lines) {
            return [&, lines](const QFont& f) { return breakIntoLines(text, f, room).size() <= lines; };
        };
        face = platform::FitFont(font(), within(1), kSmallestCellPoints, 0.5);
        if (!within(1)(face))
            face = platform::FitFont(font(), within(2), kSmallestCellPoints, 0.5);
    }
    if (face == font()) {
        if (it->data(Qt::FontRole).isValid())
            it->setData(Qt::FontRole, QVariant());
    } else if (it->font() != face) {
        it->setFont(face);
    }
    fitRowHeight(row);
}

void DataGrid::fitRowHeight(int row)
{
    int needed = verticalHeader()->defaultSectionSize();
    for (int col = 0; col < columnCount(); ++col) {
        const qsizetype lines = CellLines(row, col).size();
        if (lines > 1)
            needed = std::max(needed, int(lines) * QFontMetrics(CellFont(row, col)).lineSpacing() + 6);
    }
    if (rowHeight(row - 1) == needed)
        return;
    setRowHeight(row - 1, needed);
    if (m_box && m_boxRow >= 1) {
        // The rows in view move at once (the last page keeps its last row at
        // the bottom), and the box with its cell, to its new height.
        updateGeometries();
        PlaceCellEditor();
    }
}

void DataGrid::layOutCells(int col)
{
    for (int row = 1; row < Rows(); ++row)
        layOutCell(row, col);
}

QRect DataGrid::cellRect(int row, int col) const
{
    const QHeaderView* header = horizontalHeader();
    const int left = viewport()->x() + columnViewportPosition(col);
    const int width = columnWidth(col);
    if (row == 0)
        return QRect(left, header->y(), width, header->height());
    const int top = viewport()->y() + rowViewportPosition(row - 1);
    return QRect(left, top, width, rowHeight(row - 1));
}

int DataGrid::CellWidth() const { return toTwips(cellRect().width()); }
int DataGrid::CellHeight() const { return toTwips(cellRect().height()); }

DataGrid::HeaderLook DataGrid::headerLook(int col, const QString& text) const
{
    HeaderLook look;
    const QHeaderView* header = horizontalHeader();
    look.font = header->font();
    look.shown = text;
    if (text.isEmpty())
        return look;
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const double room = columnWidth(col) - 2 * margin - 2;
    if (QFontMetricsF(look.font).horizontalAdvance(text) <= room)
        return look;
    // The most room for the lines: the grid keeps two data rows in view.
    const QScrollBar* across = horizontalScrollBar();
    const int most = height() - 2 * frameWidth() - 2 * verticalHeader()->defaultSectionSize()
                     - (across->isVisibleTo(this) ? across->height() : 0) - 2 * margin;
    QStringList lines;
    auto layIn = [&](const QFont& face) {
        const QFontMetricsF m(face);
        lines = FormulaLines(text, room, [&m](const QString& s) { return m.horizontalAdvance(s); });
        return QFontMetrics(face).size(0, lines.join(QLatin1Char('\n'))).height();
    };
    auto within = [&](qsizetype mostLines) {
        return [&, mostLines](const QFont& face) { return layIn(face) <= most && lines.size() <= mostLines; };
    };
    look.wrapped = true;
    look.font = platform::FitFont(header->font(), within(kHeaderLines), kSmallestHeaderPoints, 0.5);
    if (!within(kHeaderLines)(look.font)) {
        look.font = platform::FitFont(header->font(), within(text.size()), kSmallestHeaderPoints, 0.5);
        look.holds = within(text.size())(look.font);
    }
    layIn(look.font);
    look.shown = lines.join(QLatin1Char('\n'));
    return look;
}

bool DataGrid::HeaderHolds(int col, const QString& text) const
{
    return headerLook(col, text).holds;
}

void DataGrid::layOutHeader(int col)
{
    QTableWidgetItem* h = horizontalHeaderItem(col);
    if (!h)
        return;
    const HeaderLook look = headerLook(col, TextMatrix(0, col));
    if (h->text() != look.shown)
        h->setText(look.shown);
    if (look.font == horizontalHeader()->font())
        h->setData(Qt::FontRole, QVariant());
    else if (h->font() != look.font)
        h->setFont(look.font);
    // Lines read from their start; one line keeps the header's centre.
    if (look.wrapped)
        h->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    else
        h->setData(Qt::TextAlignmentRole, QVariant());
    updateGeometries();
}

void DataGrid::layOutHeaders()
{
    for (int col = 0; col < columnCount(); ++col)
        layOutHeader(col);
}

void DataGrid::setColWidth(int col, int twipsWidth)
{
    setColumnWidth(col, std::max(twips(twipsWidth), 1));
}

int DataGrid::ColWidth(int col) const
{
    return toTwips(columnWidth(col));
}

bool DataGrid::RowIsVisible(int row) const
{
    if (row == 0)
        return true;
    if (row < 1 || row >= Rows())
        return false;
    const int top = rowViewportPosition(row - 1);
    return top + rowHeight(row - 1) > 0 && top < viewport()->height();
}

void DataGrid::AddItem()
{
    insertRow(rowCount());
}

void DataGrid::RemoveItem(int row)
{
    if (row < 1 || row >= Rows())
        throw vb::Error(381, QStringLiteral("Indice de tableau de propriété non valide"));
    if (rowCount() <= 1)
        throw vb::Error(ErrLastRow, QStringLiteral("Impossible de supprimer la dernière ligne non fixe"));
    removeRow(row - 1);
    if (m_row >= Rows())
        m_row = Rows() - 1;
    // The box's row keeps its place among the rows that stay.
    if (m_boxRow > row || m_boxRow >= Rows())
        --m_boxRow;
    if (m_leaving)
        m_removedWhileLeaving = row;
    showCurrent();
}

void DataGrid::swapRows(int a, int b)
{
    for (int col = 0; col < 2; ++col) {
        const QString first = TextMatrix(a, col);
        const QString second = TextMatrix(b, col);
        setTextMatrix(a, col, second);
        setTextMatrix(b, col, first);
    }
}

void DataGrid::userMove(int row, int col)
{
    if (row == m_row && col == m_col)
        return;
    // Leaving a cell may remove its row (a value refused when confirmed): the
    // cell the user chose is the same one after the rows below moved up.
    m_leaving = true;
    m_removedWhileLeaving = 0;
    emit LeaveCell();
    m_leaving = false;
    if (m_removedWhileLeaving >= 1 && row > m_removedWhileLeaving)
        --row;
    setCurrent(row, col);
    emit EnterCell();
}

void DataGrid::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && at.isValid())
        userMove(at.row() + 1, at.column());
    QTableWidget::mousePressEvent(event);
    showCurrent();
    if (event->button() == Qt::LeftButton && m_box)
        PlaceCellEditor();
}

int DataGrid::pageRows() const
{
    const int height = rowCount() > 0 ? rowHeight(0) : verticalHeader()->defaultSectionSize();
    return std::max(viewport()->height() / std::max(height, 1) - 1, 1);
}

void DataGrid::keyPressEvent(QKeyEvent* event)
{
    // Every key that moves goes from the grid's own current cell, as a
    // user's move: the cell left and the cell entered are told, and the box
    // follows. The view's own moves would shift its highlight alone.
    int row = m_row, col = m_col;
    const bool control = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Up: row = std::max(m_row - 1, 0); break;
    case Qt::Key_Down: row = std::min(m_row + 1, Rows() - 1); break;
    case Qt::Key_Left: col = 0; break;
    case Qt::Key_Right: col = 1; break;
    case Qt::Key_PageUp: row = m_row >= 1 ? std::max(m_row - pageRows(), 1) : 0; break;
    case Qt::Key_PageDown: row = std::min(m_row + pageRows(), Rows() - 1); break;
    case Qt::Key_Home:
        col = 0;
        if (control)
            row = 1;
        break;
    case Qt::Key_End:
        col = control ? 0 : 1;
        if (control)
            row = Rows() - 1;
        break;
    default: QTableWidget::keyPressEvent(event); return;
    }
    userMove(row, col);
    if (m_row >= 1)
        scrollTo(model()->index(m_row - 1, m_col));
    event->accept();
}

void DataGrid::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    if (event->size().height() != event->oldSize().height())
        layOutHeaders();
    if (m_box)
        PlaceCellEditor();
}

void DataGrid::changeEvent(QEvent* event)
{
    QTableWidget::changeEvent(event);
    // The header's face is the grid's: its lines are laid again in it.
    if (event->type() == QEvent::FontChange) {
        layOutHeaders();
        for (int col = 0; col < columnCount(); ++col)
            layOutCells(col);
    }
}

void DataGrid::scrollContentsBy(int dx, int dy)
{
    QTableWidget::scrollContentsBy(dx, dy);
    emit Scroll();
    if (!m_box)
        return;
    // Over the function's header the box keeps its column.
    if (dx != 0 && m_boxRow != 0)
        setCol(0);
    if (dx != 0 || dy != 0)
        PlaceCellEditor();
}

void DataGrid::keyboardSearch(const QString& search)
{
    (void)search;
}

void DataGrid::Hook(QLineEdit* box)
{
    if (m_box)
        return;
    m_box = box;
}

void DataGrid::Unhook()
{
    m_box = nullptr;
}

void DataGrid::followWithBox(int row, int col)
{
    m_boxRow = std::clamp(row, 0, Rows() - 1);
    m_boxCol = std::clamp(col, 0, 1);
    m_scrolledOut = false;
}

void DataGrid::PlaceCellEditor()
{
    if (!m_box)
        return;
    if (m_boxRow < 0) {
        m_box->hide();
        return;
    }
    if (m_boxRow >= 1 && !RowIsVisible(m_boxRow)) {
        if (!m_box->isHidden()) {
            m_scrolledOut = true;
            m_box->hide();
        }
        return;
    }
    const QRect cell = cellRect(m_boxRow, m_boxCol);
    m_box->move(x() + cell.x(), y() + cell.y());
    m_box->resize(cell.width(), m_boxRow >= 1 ? cell.height() : m_box->height());
    if (m_scrolledOut) {
        m_scrolledOut = false;
        m_box->show();
    }
}

bool DataGrid::bringBoxIntoView()
{
    if (!m_box || m_boxRow < 0 || m_boxRow >= Rows())
        return false;
    if (m_boxRow >= 1) {
        // Scrolling places the box again, shown once its row is back.
        layOutNewRows();
        scrollTo(model()->index(m_boxRow - 1, m_boxCol));
    }
    PlaceCellEditor();
    return !m_box->isHidden();
}
