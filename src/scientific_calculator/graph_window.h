// The graph window ("Graphe"): the rows of the calculator's data table drawn.
#pragma once

#include "platform/form.h"
#include "platform/graph_widget.h"

// The system's window frmGraph.
class GraphWindow : public Form<GraphWindow> {
    Q_OBJECT
public:
    GraphWindow();

    GraphWidget* Graph = nullptr;   // the plot

protected:
    void Form_Load() override;
};
