#include "platform/program_locale.h"
#include "shell/application.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Qt reads the locale its dialogs write in while the application is made.
    platform::PrepareProgramLocale();
    QApplication app(argc, argv);
    platform::SettleProgramLocale();
    startCalvorin();
    return app.exec();
}
