// Another copy of the program working on the same files, for the tests of two
// copies at once: a process of its own on the CALVORIN_HOME it is started
// with. It says "ready", waits for a line on its input, then works:
//   store_copy settings <prefix> <count>  stores "<prefix><i>" = "<i>" under the options key
//   store_copy set <name> <text>          stores one value under the options key
//   store_copy passwords <prefix> <count> adds the passwords "<prefix><i>" to "passe"
//   store_copy change <old> <new>         changes the password <old> of "passe" to <new>
//   store_copy hold <lock file>           takes the lock, says "held" and waits to be killed
//   store_copy print <PDF file>           starts a PDF job into the file, draws a line,
//                                         says "printing" and waits to be killed
//   store_copy save <file>                saves 200 000 bytes in place of the file; once
//                                         the first 64 KiB are written, says "saving"
//                                         and waits to be killed
//   store_copy options <control>...       opens the work options window (it reads the
//                                         store) before "ready", then clicks each named
//                                         box or option button and "OK"; done when the
//                                         window closed
// It exits 0 when every change was reported done; a message box, or a change
// reported failed, makes it exit 3 after saying why on its error output.
#include "support/dismissing_dialogs.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/printer.h"
#include "platform/registry.h"
#include "platform/save_file.h"
#include "platform/shared_files.h"
#include "shell/options_window.h"
#include "shell/password_file.h"
#include "core/shared_state.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QPrinter>
#include <QCoreApplication>
#include <QTextStream>
#include <QThread>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

namespace {

int g_boxes = 0;

// The real save device, which stops for good after its first write: a save
// caught part-way, as when the copy is killed then.
class StoppingDevice : public platform::SaveDevice {
public:
    explicit StoppingDevice(const QString& path) : m_real(platform::FileSaveDevice(path)) {}
    bool open() override { return m_real->open(); }
    qint64 write(const char* data, qint64 size) override
    {
        if (m_writes++ == 1) {
            std::fprintf(stdout, "saving\n");
            std::fflush(stdout);
            for (;;)
                QThread::sleep(60);
        }
        return m_real->write(data, size);
    }
    bool flush() override { return m_real->flush(); }
    bool commit() override { return m_real->commit(); }
    void cancelWriting() override { m_real->cancelWriting(); }
    QString errorString() const override { return m_real->errorString(); }

private:
    std::unique_ptr<platform::SaveDevice> m_real;
    int m_writes = 0;
};

class FailingDialogs : public calvorin::test::DismissingDialogs {
    void told(const QString& text) override
    {
        ++g_boxes;
        std::fprintf(stderr, "box: %s\n", text.toUtf8().constData());
    }
};

void say(const char* word)
{
    std::fprintf(stdout, "%s\n", word);
    std::fflush(stdout);
}

void waitForGo()
{
    say("ready");
    std::string line;
    std::getline(std::cin, line);
}

} // namespace

int main(int argc, char** argv)
{
    // The options window is a window: that copy runs with widgets, off screen.
    // So does a printer (its fonts).
    const bool windows = argc > 1 && (std::strcmp(argv[1], "options") == 0 || std::strcmp(argv[1], "print") == 0);
    if (windows)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app;
    if (windows)
        app = std::make_unique<QApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    FailingDialogs dialogs;
    platform::setDialogHost(&dialogs);
    const QStringList args = app->arguments();
    if (args.size() < 3)
        return 2;
    const QString what = args[1];
    bool done = true;
    if (what == QStringLiteral("print")) {
        const QString pdf = args[2];
        platform::setPrinterSetup([pdf](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
        });
        platform::Printer printer;
        printer.StartDoc();
        printer.Print(QStringLiteral("Une page imprimée par une autre copie"));
        say("printing");
        for (;;)
            QThread::sleep(60);
    }
    if (what == QStringLiteral("save")) {
        platform::setSaveDeviceFactory([](const QString& path) { return std::make_unique<StoppingDevice>(path); });
        const platform::SaveResult result = platform::SaveFile(args[2], QByteArray(200000, 'n'));
        std::fprintf(stderr, "not stopped: %s\n", result.reason.toUtf8().constData());
        return 3;
    }
    if (windows) {
        OptionsWindow& options = OptionsWindow::instance();
        waitForGo();
        for (const QString& name : args.mid(2)) {
            auto* button = options.findChild<QAbstractButton*>(name);
            if (!button)
                return 2;
            button->click();
        }
        options.cmdOK->click();
        done = !OptionsWindow::isLoaded();
        return done && g_boxes == 0 ? 0 : 3;
    }
    if (what == QStringLiteral("hold")) {
        platform::SharedFileLock lock(args[2]);
        if (!lock.lock())
            return 3;
        say("held");
        for (;;)
            QThread::sleep(60);
    }
    if (args.size() < 4)
        return 2;
    waitForGo();
    if (what == QStringLiteral("settings")) {
        const int count = args[3].toInt();
        for (int i = 0; i < count; ++i)
            done = SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, args[2] + QString::number(i), REG_SZ,
                                QString::number(i))
                && done;
    } else if (what == QStringLiteral("set")) {
        done = SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, args[2], REG_SZ, args[3]);
    } else if (what == QStringLiteral("passwords")) {
        const int count = args[3].toInt();
        for (int i = 0; i < count; ++i) {
            const PasswordFileResult added = AddPassword(args[2] + QString::number(i));
            if (added.status != PasswordFileResult::Ok) {
                std::fprintf(stderr, "add: %s\n", added.description.toUtf8().constData());
                done = false;
            }
        }
    } else if (what == QStringLiteral("change")) {
        const PasswordFileResult changed = ChangePassword(args[2], args[3]);
        if (changed.status != PasswordFileResult::Ok || !changed.found) {
            std::fprintf(stderr, "change: %d %s\n", int(changed.status), changed.description.toUtf8().constData());
            done = false;
        }
    } else {
        return 2;
    }
    return done && g_boxes == 0 ? 0 : 3;
}
