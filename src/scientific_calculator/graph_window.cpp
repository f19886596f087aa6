#include "scientific_calculator/graph_window.h"

frmGraph::frmGraph() : Form<frmGraph>(QStringLiteral("frmGraph"), Kind::MdiChild)
{
    setCaption(QStringLiteral("Graphe"));
    resize(480, 320);
}

void frmGraph::Form_Load()
{
}
