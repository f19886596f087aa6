// The program's help viewer ("Aide de Calvorin"): the pages of the help book,
// opened on the default topic or on the index.
#pragma once

#include "platform/form.h"

class QTextBrowser;

class frmAide : public Form<frmAide> {
    Q_OBJECT
public:
    frmAide();

    QTextBrowser* txtAide = nullptr;

    // Shows the page (a path in the help book).
    void ShowPage(const QString& path);

protected:
    void Form_Load() override;
};
