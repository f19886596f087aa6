// The values a settings store may hold for whose a chosen folder is
// (`WorkDirectoryOwner`, `TestDirectoryOwner`): none at all, as a store of an
// earlier version has it, or one that is no user number, as a value changed
// by hand or a store cut short leaves it. A test writes the store's file as
// such a store is, and the program loads it.
#pragma once

#include "platform/registry.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtTest>

#include <vector>

namespace calvorin::test {

struct OwnerValue {
    const char* name;   // the row's name
    QByteArray text;    // the value's text; null: no value at all
    bool cut = false;   // the file ends right after its "="
};

// Every damaged form, then the absent value (the last).
inline const std::vector<OwnerValue>& ownerValues()
{
    static const std::vector<OwnerValue> values = {
        {"abc", "abc"},
        {"empty", ""},
        {"blank", "   "},
        {"-1", "-1"},
        {"1000abc", "1000abc"},
        {"0x3e8", "0x3e8"},
        // 2^32 + 4242: a number past the system's user numbers, which a
        // reading that wraps would take for user 4242's.
        {"past the user numbers", "4294971538"},
        {"cut after =", "", true},
        {"absent (an earlier version)", QByteArray()},
    };
    return values;
}

// Writes the settings store's file: the folder `folderSetting` named
// `folder` (with its final "/"), and `ownerSetting` as `value` has it.
inline void writeStoreWithOwner(const char* folderSetting, const QString& folder, const char* ownerSetting,
                                const OwnerValue& value)
{
    QByteArray text = QByteArray("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Calvorin\\Setting]\n") + folderSetting + '='
                    + QFile::encodeName(folder) + "/\n";
    if (!value.text.isNull())
        text += QByteArray(ownerSetting) + '=' + value.text + (value.cut ? "" : "\n");
    QFile file(platform::RegistryFile());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(text), text.size());
}

// The owner's value as the store holds it now ("<none>" when it holds none).
inline QString storedOwner(const char* ownerSetting)
{
    QString text;
    if (!GetRegValue(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Calvorin\\Setting"),
                     QString::fromLatin1(ownerSetting), text, QStringLiteral("<none>")))
        return QStringLiteral("<none>");
    return text;
}

} // namespace calvorin::test
