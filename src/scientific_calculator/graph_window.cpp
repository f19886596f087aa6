#include "scientific_calculator/graph_window.h"
#include "core/shared_procedures.h"
#include "platform/window_procedures.h"

GraphWindow::GraphWindow() : Form<GraphWindow>(QStringLiteral("frmGraph"), Kind::MdiChild)
{
    setCaption(QStringLiteral("Graphe"));
    Graph = new GraphWidget(this);
    Graph->setObjectName(QStringLiteral("Graph"));
}

void GraphWindow::Form_Load()
{
    Move(0, 0, 9600, 7200);
    CenterForm(*this);
}
