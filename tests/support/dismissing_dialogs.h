// A dialog host for code run without anyone at the screen (a second copy of
// the program started by a test, a fuzz target, a sweep of every proposal):
// every message is answered OK, every choice by its Escape button (else its
// last), every input and dialog is cancelled, and the beep is silent. Each
// text shown is handed to told().
#pragma once

#include "platform/dialogs.h"

#include <QString>

namespace calvorin::test {

class DismissingDialogs : public platform::DialogHost {
public:
    int messageBox(const QString& text, int, const QString&) override
    {
        told(text);
        return MsgBox::OK;
    }
    int choiceBox(const ChoiceBoxRequest& request) override
    {
        told(request.text);
        return request.escapeButton >= 0 ? request.escapeButton : int(request.buttons.size()) - 1;
    }
    bool inputBox(const QString&, const QString&, const QString&, QString&) override { return false; }
    bool openFile(const FileDialogRequest&, QString&) override { return false; }
    bool saveFile(const FileDialogRequest&, QString&) override { return false; }
    bool color(const QColor&, QColor&) override { return false; }
    bool printer(QPrinter&, const PrinterDialogRequest&) override { return false; }
    bool folder(const QString&, const QString&, QString&) override { return false; }
    void beep() override {}

protected:
    virtual void told(const QString&) {}
};

} // namespace calvorin::test
