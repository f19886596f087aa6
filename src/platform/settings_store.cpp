#include "platform/settings_store.h"
#include "platform/file_rights.h"
#include "platform/paths.h"
#include "platform/registry.h"

#include <QHash>

#include <algorithm>

namespace platform {

namespace {
// By setting name, case as the table has it: the texts of this run only.
QHash<QString, QString>& thisRun()
{
    static QHash<QString, QString> texts;
    return texts;
}
} // namespace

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
        ApplyStoredText(*row, TextForThisRun(row->name, text));
    }
}

namespace {
// `values`, and every value kept for this run that they do not name, as it
// was kept: what the user chose in this run and the store does not hold yet.
std::vector<StoredOption> NotYetStored(const std::vector<StoredOption>& values)
{
    std::vector<StoredOption> all = values;
    const auto among = [&](const QString& name) {
        return std::any_of(values.begin(), values.end(), [&](const StoredOption& value) {
            return value.name.compare(name, Qt::CaseInsensitive) == 0;
        });
    };
    // In the table's order, so that one change of the store writes them in
    // the same order whichever window stores them.
    for (const SettingDescriptor& row : SettingsTable())
        if (const auto kept = thisRun().constFind(row.name); kept != thisRun().constEnd() && !among(row.name))
            all.push_back({row.key, row.name, kept.value()});
    return all;
}
} // namespace

SettingsStored StoreSettings(const std::vector<StoredOption>& values)
{
    const std::vector<StoredOption> all = NotYetStored(values);
    std::vector<RegValue> writes;
    writes.reserve(all.size());
    for (const StoredOption& value : all)
        writes.push_back(RegValue{HKEY_LOCAL_MACHINE, value.key, value.name, value.text});
    SettingsStored result;
    result.code = WriteRegValues(writes, &result.why);
    if (result.stored())
        for (const StoredOption& value : all)
            thisRun().remove(value.name);
    return result;
}

void KeepForThisRun(const std::vector<StoredOption>& values)
{
    for (const StoredOption& value : values)
        thisRun().insert(value.name, value.text);
}

QString TextForThisRun(const QString& name, const QString& stored)
{
    return thisRun().value(name, stored);
}

bool IsKeptForThisRun(const QString& name)
{
    return thisRun().contains(name);
}

void ForgetThisRunsSettings()
{
    thisRun().clear();
}

QString SettingsNotKeptText(const SettingsStored& result)
{
    QString reason;
    switch (result.why) {
    case StoreRefusal::MayNotWrite:
        reason = QStringLiteral("La configuration de Calvorin est en lecture seule : vos options ne peuvent pas "
                                "y être enregistrées.");
        break;
    case StoreRefusal::NoRoom:
        reason = QStringLiteral("La configuration de Calvorin n'a pas pu être enregistrée : disque plein.");
        break;
    case StoreRefusal::LinkNotFollowed:
        reason = QStringLiteral("La configuration de Calvorin n'a pas pu être enregistrée : ")
               + LinkOfAnotherUserText(RegistryRefusedLink());
        break;
    case StoreRefusal::NotOrdinaryFile:
        reason = QStringLiteral("La configuration de Calvorin n'a pas pu être enregistrée : ")
               + NotOrdinaryFileText(RegistryNotOrdinaryFile());
        break;
    default:
        reason = RegistryErrorMessage(result.code);
        if (reason.isEmpty())
            reason = QStringLiteral("La configuration de Calvorin n'a pas pu être enregistrée.");
        break;
    }
    return reason + QLatin1Char('\r')
        + QStringLiteral("Les options choisies s'appliquent jusqu'à la fermeture de Calvorin, mais elles ne "
                         "seront pas conservées.");
}

QString SettingsNotStoredText(qint32 code, const QString& advice)
{
    QString text = RegistryErrorMessage(code);
    if (!text.isEmpty())
        text += QLatin1Char('\r');
    return text + QStringLiteral("Aucune des options modifiées n'a été enregistrée.") + QLatin1Char('\r') + advice;
}

} // namespace platform
