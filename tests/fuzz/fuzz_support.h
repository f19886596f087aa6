// What every fuzz target shares: a Qt core application, a temporary
// CALVORIN_HOME and a dialog host that answers every box silently.
#pragma once

#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>
#include <string>

namespace calvorin::fuzz {

class SilentDialogs : public platform::DialogHost {
public:
    int messageBox(const QString&, int, const QString&) override { return MsgBox::OK; }
    int choiceBox(const ChoiceBoxRequest& request) override
    {
        return request.escapeButton >= 0 ? request.escapeButton : int(request.buttons.size()) - 1;
    }
    bool inputBox(const QString&, const QString&, const QString&, QString&) override { return false; }
    bool openFile(const FileDialogRequest&, QString&) override { return false; }
    bool saveFile(const FileDialogRequest&, QString&) override { return false; }
    bool color(const QColor&, QColor&) override { return false; }
    bool font(const QFont&, QFont&) override { return false; }
    bool printer(QPrinter&, const PrinterDialogRequest&) override { return false; }
    bool folder(const QString&, const QString&, QString&) override { return false; }
    void beep() override {}
};

// Call once from LLVMFuzzerInitialize.
inline void setUp()
{
    static int argc = 1;
    static char name[] = "calvorin_fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static QTemporaryDir home;
    qputenv("CALVORIN_HOME", home.path().toLocal8Bit());
    platform::ResetPaths();
    static SilentDialogs dialogs;
    platform::setDialogHost(&dialogs);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
}

inline QString text(const uint8_t* data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

} // namespace calvorin::fuzz
