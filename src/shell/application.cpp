#include "shell/application.h"
#include "shell/activity_controller.h"
#include "editor/document.h"
#include "editor/editor_window.h"
#include "operation_calculator/operation_log.h"
#include "shell/main_window.h"
#include "shell/shell_pictures.h"
#include "shell/startup_window.h"
#include "platform/partial_files.h"
#include "platform/paths.h"
#include "platform/program_locale.h"
#include "platform/qt_state.h"

#include <QApplication>
#include <QLocale>
#include <QPalette>
#include <QMdiArea>
#include <QSessionManager>

#include <algorithm>
#include <cmath>

namespace {

// The light a colour gives off, 0 for black to 1 for white.
double luminance(const QColor& c)
{
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A selected text (a display, an answer box, a grid's cell) is read in the
// style's highlighted-text colour on its highlight: a highlight too close to
// it (Fusion's blue gives white letters 3.7 : 1) is deepened, or lightened
// under dark letters, within its hue until they read at 5 : 1, a little over
// the 4.5 : 1 a text asks, for the anti-aliased edges of thin letters.
void readableSelection()
{
    QPalette palette = QApplication::palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QColor text = palette.color(group, QPalette::HighlightedText);
        QColor back = palette.color(group, QPalette::Highlight);
        const bool lightText = luminance(text) > luminance(back);
        for (int step = 0; step < 60 && contrast(text, back) < 5.0; ++step)
            back = lightText ? back.darker(104) : back.lighter(104);
        palette.setColor(group, QPalette::Highlight, back);
    }
    QApplication::setPalette(palette);
}

} // namespace

void prepareApplication()
{
    readableSelection();
    // The texts, help pages and pictures are built into the core library.
    Q_INIT_RESOURCE(calvorin);
    // Qt's dialogs keep their state where the program keeps its files, by
    // the program's rule for links (platform/qt_state.h).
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
    // What a copy killed as it saved the settings, "passe" or the tables' page
    // left in the program's own folders goes at once, by the rules of every
    // save (a file another running copy writes stays); the sheets' folder is
    // swept when a window lists it, a document's folder at its next save.
    platform::RemoveLeftPartialFiles(platform::SettingsFolder());
    if (platform::ProgramFolder() != platform::SettingsFolder())
        platform::RemoveLeftPartialFiles(platform::ProgramFolder());
    StartupWindow::instance();
}
