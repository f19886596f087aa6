// The exercise runner ("Exerciseur"): the built-in exercise sheets. Closing it
// gives back the main window's "E&xerciseur" entry.
#pragma once

#include "platform/form.h"

class Feuille9 : public Form<Feuille9> {
    Q_OBJECT
public:
    Feuille9();

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
};
