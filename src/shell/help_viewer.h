// The program's help viewer ("Aide de Calvorin"): the pages of the help book,
// opened on the default topic or on the index.
#pragma once

#include "platform/form.h"

class QTextBrowser;

// The system's window frmAide.
class HelpViewerWindow : public Form<HelpViewerWindow> {
    Q_OBJECT
public:
    HelpViewerWindow();

    QTextBrowser* txtAide = nullptr;

    // Shows the page (a path in the help book).
    void ShowPage(const QString& path);

protected:
    void Form_Load() override;
};
