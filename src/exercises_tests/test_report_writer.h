// Writes a test's results report into the document, step by step: refused
// while a file is open in the editor (an information box titled after the
// test window), each step the editor can't take told and skipped, the editor
// shown where the report says and given the focus at the end.
#pragma once

#include "exercises_tests/logic/test_reports.h"

// `title` is the test window's: "Test normal", "Test avancé", "Test du Prof.".
// True when the report was written (the caller then sets its note to "%"
// and disables its report button); false when refused or when the report
// has no step (a teacher's test without exercises: nothing happens at all).
bool WriteTestReport(const ReportSteps& report, const QString& title);
