#include "core/builtin_texts.h"

#include <QFile>

// The texts are resources of the logic library, which a static library must
// register before the first use.
static void registerTexts()
{
    static const bool once = [] {
        Q_INIT_RESOURCE(texts);
        return true;
    }();
    (void)once;
}

bool ReadBuiltinText(const QString& name, QString& text)
{
    registerTexts();
    QFile file(QStringLiteral(":/texts/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    text = QString::fromUtf8(file.readAll());
    return true;
}
