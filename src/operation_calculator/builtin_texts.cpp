/*
 * Reads a named text from the ":/texts/" resources as UTF-8; false when it cannot be opened.
 */
#include "operation_calculator/builtin_texts.h"

#include <QFile>

bool ReadBuiltinText(const QString& name, QString& text)
{
    QFile file(QStringLiteral(":/texts/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    text = QString::fromUtf8(file.readAll());
    return true;
}
