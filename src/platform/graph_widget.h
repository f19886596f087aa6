// The 2-D graph control: numbered elements (series of points drawn as one
// line with markers), a title and two axis titles, a grid, a frame, axis
// ranges and a mouse-action mode (positions, zoom, pans). The graph window
// plots the data table on it and the graph options dialog reads and changes
// it. Colours are red + 256 green + 65536 blue, as the rest of the program
// keeps them.
#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QPainter;

class GraphWidget : public QWidget {
    Q_OBJECT
public:
    // The line types and point types of an element, as the options dialog
    // lists them (index 0 first).
    enum LineType { Solid, Dash, Dot, DashDot, DashDotDot, NoLine, StepXY, StepYX, Bars, Sticks };
    enum PointType { NoPoint, Circle, Square, Diamond, Asterisk, DownTriangle, UpTriangle, LeftTriangle,
                     RightTriangle };
    // What the mouse does on the plot, as the graph window's list offers it.
    enum TrackMode { TrackNone, TrackCurrentPosition, TrackCursorPosition, TrackZoom, TrackPanXY, TrackPanX,
                     TrackPanY };

    struct Series {
        std::vector<QPointF> points;
        qint32 lineColor = 0;
        qint32 pointColor = 0;
        int lineType = Solid;
        int lineWidth = 0;
        int pointType = NoPoint;
        bool solidPoints = false;
    };

    explicit GraphWidget(QWidget* parent = nullptr);

    // Titles.
    QString Caption() const { return m_caption; }
    void setCaption(const QString& text);
    QString XLabel() const { return m_xLabel; }
    void setXLabel(const QString& text);
    QString YLabel() const { return m_yLabel; }
    void setYLabel(const QString& text);

    // Whole-graph colours and look.
    qint32 GridColor() const { return m_gridColor; }
    void setGridColor(qint32 colour);
    qint32 LabelColor() const { return m_labelColor; }   // titles
    void setLabelColor(qint32 colour);
    qint32 CursorColor() const { return m_cursorColor; }
    void setCursorColor(qint32 colour);
    qint32 FrameColor() const { return m_frameColor; }
    void setFrameColor(qint32 colour);
    qint32 PlotAreaColor() const { return m_plotAreaColor; }
    void setPlotAreaColor(qint32 colour);
    int FrameStyle() const { return m_frameStyle; }      // 0 flat, 1 2D, 2 3D
    void setFrameStyle(int style);

    // The grid.
    double XGridNumber() const { return m_xGridNumber; }
    void setXGridNumber(double divisions);
    double YGridNumber() const { return m_yGridNumber; }
    void setYGridNumber(double divisions);
    bool ShowGrid() const { return m_showGrid; }
    void setShowGrid(bool show);

    // The axis ranges. A range with an end that is not a finite number is
    // refused (the graph keeps its ranges). The mouse's zoom and pans change
    // the ranges shown; a double click in those modes returns to the ranges
    // the program set last.
    void SetRange(double xmin, double xmax, double ymin, double ymax);
    double XMin() const { return m_xMin; }
    double XMax() const { return m_xMax; }
    double YMin() const { return m_yMin; }
    double YMax() const { return m_yMax; }

    // The cursor, in graph coordinates (the last position the mouse reported).
    double CursorX() const { return m_cursorX; }
    double CursorY() const { return m_cursorY; }

    // Elements, numbered from 0 in order of addition. The element properties
    // below apply to the current element; an element number out of range
    // leaves everything unchanged and reads as 0 / false.
    int ElementCount() const { return int(m_elements.size()); }
    void AddElement();
    void ClearGraph();   // removes every element
    void PlotXY(double x, double y, int element);
    int Element() const { return m_current; }
    void setElement(int element);
    const GraphWidget::Series* element(int index) const;

    qint32 ElementLineColor() const;
    void setElementLineColor(qint32 colour);
    qint32 ElementPointColor() const;
    void setElementPointColor(qint32 colour);
    int ElementLinetype() const;
    void setElementLinetype(int type);
    int ElementWidth() const;
    void setElementWidth(int width);
    int ElementPointSymbol() const;
    void setElementPointSymbol(int type);
    bool ElementSolidPoint() const;
    void setElementSolidPoint(bool solid);

    // The mouse-action mode, 0 to 6; every change is told by TrackModeChanged,
    // also one made by the program.
    int TrackMode() const { return m_trackMode; }
    void setTrackMode(int mode);

    // The graph as a picture, on the clipboard or on the printer. Printing
    // fills the printable width of one page, keeping the graph's proportions,
    // in a job named by the window that prints it; a printer failure raises
    // vb::Error 482.
    void CopyToClipboard();
    void PrintGraph(const QString& jobName = QString());

    // Where the copied picture goes: the application's clipboard unless a
    // test put a receiver in its place. Returns the previous receiver.
    using ClipboardSink = std::function<void(const QImage&)>;
    static ClipboardSink setClipboardSink(ClipboardSink sink);

    // Draws the whole graph (frame, titles, grid, scales, elements) into an
    // area of any painter, sizes in the area's units; the screen, the
    // clipboard's picture and the printed page are drawn by it. The cursor
    // and a zoom's rectangle belong to the screen only.
    void render(QPainter& painter, const QRectF& area, bool withCursor = true) const;
    // The plotting area inside a drawing area, and the graph coordinates of a
    // point of the widget (pixels) and back.
    QRectF plotArea(const QRectF& area) const;
    QPointF toGraph(QPointF pixel) const;
    QPointF toPixel(QPointF graph) const;

signals:
    void CursorPosition(double x, double y);
    void TrackModeChanged(int mode);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Where the frame, the scales' values and the titles go in a drawing
    // area, the texts measured on the device that draws them (nullptr: the
    // screen's).
    struct Layout;
    Layout layout(const QRectF& area, const QPaintDevice* device) const;
    // How the painted texts name their place: "frmGraph › Graph › échelle des y".
    QString placeName(const QString& part) const;
    GraphWidget::Series* current();
    // The ranges shown, changed by the mouse without changing those the
    // program set.
    void showRange(double xmin, double xmax, double ymin, double ymax);
    void reportCursor(QPointF pixel);
    void updateMouseCursor();

    QString m_caption, m_xLabel, m_yLabel;
    qint32 m_gridColor = 0xC0C0C0;
    qint32 m_labelColor = 0;
    qint32 m_cursorColor = 0;
    qint32 m_frameColor = 0xC0C0C0;
    qint32 m_plotAreaColor = 0xFFFFFF;
    int m_frameStyle = 1;
    double m_xGridNumber = 5, m_yGridNumber = 5;
    bool m_showGrid = true;
    double m_xMin = 0, m_xMax = 1, m_yMin = 0, m_yMax = 1;
    double m_cursorX = 0, m_cursorY = 0;
    bool m_cursorShown = false;
    double m_homeXMin = 0, m_homeXMax = 1, m_homeYMin = 0, m_homeYMax = 1;
    // A drag of the mouse: where it started, the ranges then, where it is.
    bool m_dragging = false;
    QPointF m_dragStart, m_dragNow;
    double m_dragXMin = 0, m_dragXMax = 1, m_dragYMin = 0, m_dragYMax = 1;
    std::vector<GraphWidget::Series> m_elements;
    int m_current = -1;
    int m_trackMode = TrackNone;
};
