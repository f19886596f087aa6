#include "platform/program_locale.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QList>
#include <QLocale>
#include <QPointer>
#include <QString>
#include <QTranslator>

#include <clocale>
#include <utility>
#if __has_include(<langinfo.h>)
#include <langinfo.h>
#endif

namespace platform {

namespace {

const QByteArray kFrench = QByteArrayLiteral("fr_FR.UTF-8");

// Every category of the C library, each of which LC_ALL overrides.
const char* const kCategories[] = {"LC_CTYPE",   "LC_NUMERIC", "LC_TIME",      "LC_COLLATE",
                                   "LC_MONETARY", "LC_MESSAGES", "LC_PAPER",     "LC_NAME",
                                   "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"};

struct SavedVariable {
    QByteArray name;
    QByteArray value;
    bool wasSet = false;
};

QList<SavedVariable>& saved()
{
    static QList<SavedVariable> variables;
    return variables;
}

void remember(const char* name)
{
    for (const SavedVariable& s : saved())
        if (s.name == name)
            return;
    saved().append({QByteArray(name), qgetenv(name), qEnvironmentVariableIsSet(name)});
}

void setVariable(const char* name, const QByteArray& value)
{
    remember(name);
    qputenv(name, value);
}

void unsetVariable(const char* name)
{
    remember(name);
    qunsetenv(name);
}

// The locale a category takes: LC_ALL, else its own variable, else LANG.
QByteArray categoryLocale(const char* category)
{
    for (const QByteArray& value : {qgetenv("LC_ALL"), qgetenv(category), qgetenv("LANG")})
        if (!value.isEmpty())
            return value;
    return QByteArray();
}

bool isFrench(const QByteArray& localeName)
{
    return !localeName.isEmpty() && QLocale(QString::fromLatin1(localeName)).language() == QLocale::French;
}

} // namespace

void PrepareProgramLocale()
{
    // LANGUAGE, when given, decides the language of a system that has a locale.
    const QByteArray languages = qgetenv("LANGUAGE");
    const QByteArray firstLanguage = languages.split(':').constFirst();
    const bool frenchLanguages = languages.isEmpty() || isFrench(firstLanguage);
    if (isFrench(categoryLocale("LC_MESSAGES")) && isFrench(categoryLocale("LC_TIME")) && frenchLanguages)
        return;
    // LC_ALL would hide the categories set below: each category takes its value.
    const QByteArray all = qgetenv("LC_ALL");
    if (!all.isEmpty()) {
        for (const char* category : kCategories)
            setVariable(category, all);
        unsetVariable("LC_ALL");
    }
    // The program's numbers are French too: the operation calculator reads a
    // decimal with a comma only.
    for (const char* category : {"LC_MESSAGES", "LC_TIME", "LC_NUMERIC", "LC_MONETARY"})
        setVariable(category, kFrench);
    if (!frenchLanguages)
        setVariable("LANGUAGE", QByteArrayLiteral("fr_FR:fr"));
}

void SettleProgramLocale()
{
    // Qt has read the system's locale; reading it here makes sure of it.
    (void)QLocale::system().name();
    const QList<SavedVariable> variables = std::exchange(saved(), {});
    for (auto it = variables.crbegin(); it != variables.crend(); ++it) {
        if (it->wasSet)
            qputenv(it->name.constData(), it->value);
        else
            qunsetenv(it->name.constData());
    }
    // The C library takes the user's own locale again (QApplication took it
    // with the program's French in place), in UTF-8 as Qt needs it...
    std::setlocale(LC_ALL, "");
#if __has_include(<langinfo.h>)
    const QByteArray codeset = nl_langinfo(CODESET);
    if (codeset.compare("UTF-8", Qt::CaseInsensitive) != 0 && codeset.compare("utf8", Qt::CaseInsensitive) != 0)
        if (!std::setlocale(LC_CTYPE, "C.UTF-8"))
            std::setlocale(LC_CTYPE, "C.utf8");
#endif
    // ... but for its numbers: Qt writes and reads the program's numbers by the
    // program's locale; what goes through the C library keeps the point.
    std::setlocale(LC_NUMERIC, "C");
}

void InstallQtTranslations()
{
    // A catalogue is installed once and stays with the application. A start
    // installs again one that is gone (deleted, or with the application it
    // belonged to) rather than trusting that it was installed once.
    static QPointer<QTranslator> installed[2];
    const QString catalogs[2] = {QStringLiteral("qtbase"), QStringLiteral("qtmultimedia")};
    for (int i = 0; i < 2; ++i) {
        if (installed[i])
            continue;
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(QLocale(QLocale::French), catalogs[i], QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(translator);
            installed[i] = translator;
        } else {
            delete translator;
        }
    }
}

} // namespace platform
