// The main window: a frame that fills the screen and holds the activity
// windows, with the menus and toolbar that open them.
#pragma once

#include "platform/form.h"

class QMdiArea;

class Feuille7 : public Form<Feuille7> {
    Q_OBJECT
public:
    Feuille7();
    QMdiArea* mdiArea() const { return m_area; }

protected:
    void Form_Load() override;

private:
    QMdiArea* m_area = nullptr;
};
