#include "platform/settings_store.h"
#include "platform/paths.h"
#include "platform/registry.h"

namespace platform {

void ReadSettings(const QStringList& names)
{
    const QString program = ProgramFolder();
    RegErrorBatch batch; // one failure of the store is told once
    for (const QString& name : names) {
        const SettingDescriptor* row = FindSetting(name);
        if (!row)
            continue;
        const QString defaultText = SettingDefaultText(*row, program);
        QString text = defaultText;
        GetRegValue(HKEY_LOCAL_MACHINE, row->key, row->name, text, defaultText);
        ApplyStoredText(*row, text);
    }
}

qint32 StoreSettings(const std::vector<StoredOption>& values)
{
    std::vector<RegValue> writes;
    writes.reserve(values.size());
    for (const StoredOption& value : values)
        writes.push_back(RegValue{HKEY_LOCAL_MACHINE, value.key, value.name, value.text});
    return WriteRegValues(writes);
}

QString SettingsNotStoredText(qint32 code, const QString& advice)
{
    QString text = RegistryErrorMessage(code);
    if (!text.isEmpty())
        text += QLatin1Char('\r');
    return text + QStringLiteral("Aucune des options modifiées n'a été enregistrée.") + QLatin1Char('\r') + advice;
}

} // namespace platform
