// The harness of the logic tests: no window and no platform, only QtCore; the
// numbers are read and written in French and the shared variables start empty.
#pragma once

#include "core/shared_state.h"

#include <QCoreApplication>
#include <QLocale>
#include <QtTest>

namespace calvorin::test {

// Back to the start of a run for the logic: the shared variables empty.
inline void freshLogic()
{
    SharedState::reset();
}

} // namespace calvorin::test

// A test program's main; in a batch of tests compiled together, the function
// of that test's name that its own program's main calls (tests/CMakeLists.txt).
#ifndef CALVORIN_TEST_ENTRY
#define CALVORIN_TEST_ENTRY main
#endif

#define CALVORIN_LOGIC_TEST_MAIN(TestObject)                                                                \
    int CALVORIN_TEST_ENTRY(int argc, char** argv)                                                          \
    {                                                                                                       \
        QCoreApplication app(argc, argv);                                                                   \
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));                                     \
        TestObject tc;                                                                                      \
        QTEST_SET_MAIN_SOURCE_PATH                                                                          \
        return QTest::qExec(&tc, argc, argv);                                                               \
    }
