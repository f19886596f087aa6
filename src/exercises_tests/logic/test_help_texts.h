// The steps the test help window shows for each test, chosen by TypeDeTest.
#pragma once

#include <QString>

// The caption of the help window for "TEST_NORMAL", "TEST_AVANCE" or
// "TEST_PROF"; "" for any other value.
QString TestHelpCaption(const QString& typeDeTest);

// The help text of the test, lines joined by CR LF, none after the last;
// "" for any other value.
QString TestHelpText(const QString& typeDeTest);
