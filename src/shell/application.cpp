#include "shell/application.h"
#include "shell/main_window.h"

#include <QApplication>
#include <QLocale>
#include <QMdiArea>

void prepareApplication()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Calvorin"));
    QCoreApplication::setApplicationName(QStringLiteral("Calvorin"));
    QApplication::setApplicationDisplayName(QStringLiteral("CALVORIN"));
    // French is the program's language; numbers follow the system's locale
    // unless it has none (C/POSIX), in which case French is used.
    const QLocale system = QLocale::system();
    if (system.language() == QLocale::C || system.language() == QLocale::AnyLanguage)
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    FormBase::setMdiAreaProvider([] { return Feuille7::instance().mdiArea(); });
}

void startCalvorin()
{
    prepareApplication();
    Feuille7::instance().Show();
}
