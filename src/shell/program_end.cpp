#include "shell/program_end.h"
#include "platform/qt_state.h"

#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace {
EndProgramHandler g_handler;
} // namespace

void EndProgram()
{
    if (g_handler) {
        g_handler();
        return;
    }
    // Under the tests an end that no test expected must fail loudly, never
    // pass for a finished run.
    if (qEnvironmentVariableIsSet("CALVORIN_TEST"))
        qFatal("Calvorin ended the program where no test expected it");
    // Every setting and file was written when it changed: nothing is pending
    // but Qt's own state, kept as its dialogs went, whose folder goes now.
    for (QWidget* w : QApplication::topLevelWidgets())
        w->hide();
    platform::EndQtState();
    std::fflush(nullptr);
    std::_Exit(0);
}

EndProgramHandler setEndProgramHandler(EndProgramHandler handler)
{
    auto previous = std::move(g_handler);
    g_handler = std::move(handler);
    return previous;
}
