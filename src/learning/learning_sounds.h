// The learning window's voice: numbers, signs and verdicts spoken from the
// "sons" folder. Every page of the window speaks through it.
#pragma once

#include <QString>

// Plays "<sons>/<name>.mp3" to its end when that file exists; a missing file
// says nothing. The learning window speaks whatever the "Son" setting says.
void PlaySon(const QString& name);
