// The exercise runner ("Exerciseur"): the built-in exercise sheets. Its
// closing gives back the main window's "E&xerciseur" entry (the activity
// controller hears it).
#pragma once

#include "platform/form.h"

class Feuille9 : public Form<Feuille9> {
    Q_OBJECT
public:
    Feuille9();

protected:
    void Form_Load() override;
};
