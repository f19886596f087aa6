// Reads the texts built into the program (resources/texts/), such as the
// demonstration expressions and the expression pane's help.
#pragma once

#include <QString>

// The UTF-8 text of the built-in file `name` ("expression_help.txt");
// false when it can't be read.
bool ReadBuiltinText(const QString& name, QString& text);
