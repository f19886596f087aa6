#include "operation_calculator/builtin_texts.h"

#include <QFile>

// The resources live in a static library: naming their initializer makes sure
// the linker keeps them.
static void initResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(calvorin);
        return true;
    }();
    (void)done;
}

bool ReadBuiltinText(const QString& name, QString& text)
{
    initResources();
    QFile file(QStringLiteral(":/texts/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    text = QString::fromUtf8(file.readAll());
    return true;
}
