// The graph options dialog ("Options du graphe"): titles, colours, line and
// point settings, frame style and grid of the graph window's plot.
#pragma once

#include "platform/form.h"

// The system's window GraphOptions.
class GraphOptionsWindow : public Form<GraphOptionsWindow> {
    Q_OBJECT
public:
    GraphOptionsWindow();

protected:
    void Form_Load() override;
};
