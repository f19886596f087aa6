// The graph window ("Graphe"): the rows of the calculator's data table drawn.
#pragma once

#include "platform/form.h"

class frmGraph : public Form<frmGraph> {
    Q_OBJECT
public:
    frmGraph();

protected:
    void Form_Load() override;
};
