// The advanced test's fifty word problems: each problem's text (a built-in
// text, resources/texts/advanced_test/) and its expected answer, written with
// the comma as decimal sign ("0,4", "1900,8").
#pragma once

#include <QString>

constexpr int AdvancedTestProblems = 50;

// The expected answer of problem k (1 to 50); "" outside.
QString AdvancedTestExpected(int k);

// The text of problem k (1 to 50), without a final line end; false when it
// can't be read.
bool ReadAdvancedTestProblem(int k, QString& text);
