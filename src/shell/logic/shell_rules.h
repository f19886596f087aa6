// Small rules of the shell that need no window: the start-up marquee, the
// user role chosen in the user choice, and the order and decision of the
// shut-down.
#pragma once

#include <QString>
#include <QStringList>

// One tick of the start-up marquee: the next character of the notice (after
// its last comes its first again) is appended; from 56 characters on the
// first one is dropped, so 55 show. `position` is the 1-based position of the
// last character appended (0 before the first tick).
QString MarqueeStep(const QString& shown, int& position, const QString& notice);

// What the options selected when "OK" is pressed ask for. The role comes from
// the options themselves, so no order of clicks gives a pupil the teacher's
// role without a password.
enum class UserRole {
    NotChosen,   // personal use or institution not chosen, or neither teacher nor pupil
    Password,    // personal use, or institution and teacher: a password is needed
    Pupil,       // institution and pupil: no password, the reduced tool set
};
UserRole ChosenRole(bool personal, bool institution, bool teacher, bool pupil);

// The windows the main window closes when the program ends, in this order.
QStringList ShutdownOrder();

// What the main window does when it is asked to close.
enum class QuitStep {
    AskSaveQuestion, // a named document in the editor was changed: ask first
    EditorFirst,     // an unsaved, unchanged-flagged document: the editor asks its own question first
    CloseAll,        // nothing to protect: close every window and end
};
QuitStep QuitDecision(bool editorShown, bool fichierOuvert, bool dataChanged, bool lengthDiffers,
                      bool fichierEnregistre);
