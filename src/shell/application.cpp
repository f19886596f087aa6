#include "shell/application.h"
#include "shell/activity_controller.h"
#include "editor/document.h"
#include "editor/editor_window.h"
#include "operation_calculator/operation_log.h"
#include "shell/main_window.h"
#include "shell/shell_pictures.h"
#include "shell/startup_window.h"
#include "platform/paths.h"
#include "platform/program_locale.h"

#include <QApplication>
#include <QLocale>
#include <QMdiArea>
#include <QSessionManager>

void prepareApplication()
{
    // The texts, help pages and pictures are built into the core library.
    Q_INIT_RESOURCE(calvorin);
    // Qt's dialogs keep their state where the program keeps its files.
    platform::PlaceQtState();
    QCoreApplication::setOrganizationName(QStringLiteral("Calvorin"));
    QCoreApplication::setApplicationName(QStringLiteral("Calvorin"));
    // No display name: the window system would append it to every caption
    // ("Mot de passe — CALVORIN"); each window shows its own caption alone.
    // French is the program's locale: the system's French when it speaks
    // French, else the French of France (see platform/program_locale.h).
    const QLocale system = QLocale::system();
    QLocale::setDefault(system.language() == QLocale::French ? system : QLocale(QLocale::French, QLocale::France));
    FormBase::setMdiAreaProvider([] { return MainWindow::instance().mdiArea(); });
    // The windows open one another and take their tools through the activity controller.
    ActivityController::install();
    // The one document is shown by the editor, loaded (hidden) by the first
    // window that writes into it.
    Document::setViewProvider([](bool load) -> DocumentView* {
        if (!load && !EditorWindow::isLoaded())
            return nullptr;
        return &EditorWindow::instance();
    });
    operation_log::ResetCountersWithTheDocument();
}

void startCalvorin()
{
    prepareApplication();
    QApplication::setWindowIcon(CalvorinIcon());
    platform::InstallQtTranslations();
    // The hidden start-up window stays loaded: the program ends when the main
    // window closes or the user leaves the user choice, not with the last window.
    QApplication::setQuitOnLastWindowClosed(false);
    // The end of the desktop session closes the main window like "Quitter":
    // a refused closing (the editor's document, a teacher's sheet) asks the
    // session to wait. Once a run, however often the program starts in it.
    static bool sessionWatched = false;
    if (!sessionWatched) {
        QObject::connect(qApp, &QGuiApplication::commitDataRequest, qApp, [](QSessionManager& manager) {
            if (MainWindow::isLoaded() && !MainWindow::instance().Unload(FormBase::vbAppWindows))
                manager.cancel();
        });
        sessionWatched = true;
    }
    StartupWindow::instance();
}
