#include "scientific_calculator/graph_options_window.h"

GraphOptionsWindow::GraphOptionsWindow() : Form<GraphOptionsWindow>(QStringLiteral("GraphOptions"), Kind::TopLevel)
{
    setCaption(QStringLiteral("Options du graphe"));
}

void GraphOptionsWindow::Form_Load() {}
