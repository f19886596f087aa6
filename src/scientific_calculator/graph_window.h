// The graph window ("Graphe"): the rows of the calculator's data table drawn.
#pragma once

#include "platform/form.h"

// The system's window frmGraph.
class GraphWindow : public Form<GraphWindow> {
    Q_OBJECT
public:
    GraphWindow();

protected:
    void Form_Load() override;
};
