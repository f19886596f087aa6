// The graph window ("Graphe"): the rows of the calculator's data table drawn
// as a line with markers between a red x axis and a red y axis. Below the
// graph the user chooses what the mouse does on it, reads the cursor's
// coordinates, copies or prints the graph, opens its options or closes.
#pragma once

#include "platform/form.h"
#include "platform/graph_widget.h"

#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

// The system's window frmGraph.
class GraphWindow : public Form<GraphWindow> {
    Q_OBJECT
public:
    GraphWindow();

    GraphWidget* Graph = nullptr;   // the plot
    QGroupBox* Frame1 = nullptr;    // "Action de la souris :"
    QComboBox* cboTrackAction = nullptr;
    QLabel* lblCurCoord = nullptr;
    QPushButton* cmdOptions = nullptr;
    QPushButton* cmdCopyToClipboard = nullptr;
    QPushButton* cmdPrintGraph = nullptr;
    QPushButton* cmdClose = nullptr;

    // Plots the rows of the calculator's data table under these titles, the
    // elements removed first when `clear`. False when the plot stopped on a
    // failure (no data, an f(x) that is not a number); a row refused for its
    // x is told and leaves the graph as it was, and gives true.
    bool PlotTheGraph(const QString& title, const QString& xTitle, const QString& yTitle, bool clear);

    // Puts x in increasing order, each y moving with its x; equal x keep
    // their order.
    static void Sort(std::vector<double>& x, std::vector<double>& y);

    void cboTrackAction_Click();
    void Graph_CursorPosition();
    void Graph_TrackModeChanged(int mode);
    void Form_Resize();
    void cmdOptions_Click();
    void cmdCopyToClipboard_Click();
    void cmdPrintGraph_Click();
    void cmdClose_Click();

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void resizeEvent(QResizeEvent* event) override;
};
