/*
 * Holds the fixed table of stored settings and the routines that move values between the store's
 * text and the shared variables. Each row's member variant points at a shared variable of one
 * type. Every conversion goes through std::visit with one lambda per alternative, so a new member
 * type needs a case in each visit. OptionsToStore, SettingsAsStored, RestoreSettings and
 * ChangedSettings pair each row's key and name with its text for the options window.
 */
#include "core/settings_table.h"
#include "core/shared_procedures.h"
#include "core/shared_state.h"
#include "core/vb.h"

#include <algorithm>

namespace {

// Merges several lambdas into one callable, so std::visit picks the lambda that matches the
// variant's current type.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Spelled out for compilers without deduction for aggregates (clang 14).
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

} // namespace

const std::vector<SettingDescriptor>& SettingsTable()
{
    using S = SharedState;
    // The table is a function-local static built on the first call and never changed afterwards,
    // so the row pointers that FindSetting returns stay valid for the whole run. Rows that leave
    // out the last fields keep inProgramFolder false and optionsOrder 0.
    static const std::vector<SettingDescriptor> table = {
        // name, key, default, shared variable, in the program folder, options order
        {"DefUserName", SettingKey, "", &S::DefUserName},
        {"DefCompanyName", SettingKey, "", &S::DefCompanyName},
        {"DefaultDirectory", SettingKey, "", std::monostate(), true},
        {"WorkDirectory", SettingKey, "Travaux", &S::WorkDirectory, true, 1},
        {"TestDirectory", SettingKey, "Fiches", &S::TestDirectory, true, 2},
        {"GenereNombres", OptionsKey, "True", &S::GenereNombres, false, 3},
        {"GenerePositif", OptionsKey, "False", &S::GenerePositif, false, 5},
        {"GenereEntier", OptionsKey, "False", &S::GenereEntier, false, 6},
        {"GenereEntierQlq", OptionsKey, "False", &S::GenereEntierQlq, false, 7},
        {"LongMaxNombres", OptionsKey, "7", &S::LongMaxNombres, false, 4},
        {"NbreChiffresApVirg", OptionsKey, "7", &S::NbreChiffresApVirg, false, 8},
        {"NbreChiffresApVirg1", OptionsKey, "7", &S::NbreChiffresApVirg1, false, 9},
        {"Son", OptionsKey, "ON", &S::Son, false, 10},
        {"TypeAxes", OptionsKey, "QUADRILLE", &S::TypeAxes, false, 11},
        {"GenereExpression", OptionsKey, "True", &S::GenereExpression, false, 12},
        {"Intervalle", OptionsKey, "5", &S::Intervalle, false, 13},
        // The editor reads its colours itself; the load only passes over them.
        {"TextColor", OptionsKey, "0", std::monostate()},
        {"BackColor", OptionsKey, "16777215", std::monostate()},
        {"Use_Calculator", OptionsKey, "True", &S::Use_Calculator, false, 14},
        {"User_Editor", OptionsKey, "True", &S::User_Editor, false, 15},
        {"User_Tables", OptionsKey, "True", &S::User_Tables, false, 16},
        {"User_Exercises", OptionsKey, "True", &S::User_Exercises, false, 17},
        {"User_Learn", OptionsKey, "True", &S::User_Learn, false, 18},
        {"User_Rules", OptionsKey, "True", &S::User_Rules, false, 19},
        {"User_Visual", OptionsKey, "True", &S::User_Visual, false, 20},
        // Stored beside the folder each belongs to (platform/kept_folders.h).
        {"WorkDirectoryOwner", SettingKey, "", &S::WorkDirectoryOwner, false, 21},
        {"TestDirectoryOwner", SettingKey, "", &S::TestDirectoryOwner, false, 22},
    };
    return table;
}

// A linear search that compares names without regard to case; the first matching row wins, and an
// unknown name gives nullptr.
const SettingDescriptor* FindSetting(const QString& name)
{
    for (const SettingDescriptor& row : SettingsTable())
        if (row.name.compare(name, Qt::CaseInsensitive) == 0)
            return &row;
    return nullptr;
}

QString SettingDefaultText(const SettingDescriptor& row, const QString& programFolder)
{
    // An empty defaultText leaves just the program folder, because the outer AddBackslash finds
    // the separator already in place.
    if (!row.inProgramFolder)
        return row.defaultText;
    return AddBackslash(AddBackslash(programFolder) + row.defaultText);
}

void ApplyStoredText(const SettingDescriptor& row, const QString& text)
{
    // A bool row becomes false for any text except exactly "True" or "Vrai", so "true" also reads
    // as false.
    std::visit(Overloaded{
                   [](std::monostate) {},
                   [&](QString* target) { *target = text; },
                   [&](bool* target) { *target = IsStoredTrue(text); },
                   [&](qint16* target) { vb::TextToInt16(text, *target); },
               },
               row.member);
}

QString StoredText(const SettingDescriptor& row)
{
    // A dropped row gives an empty text; OptionsToStore never writes one, because every dropped
    // row has optionsOrder 0.
    return std::visit(Overloaded{
                          [](std::monostate) { return QString(); },
                          [](QString* value) { return *value; },
                          [](bool* value) { return StoredTruth(*value); },
                          [](qint16* value) { return QString::number(*value); },
                      },
                      row.member);
}

void ResetSettings()
{
    // Sets each variable straight to 0, false or empty without looking at defaultText; rows
    // without a variable are skipped.
    for (const SettingDescriptor& row : SettingsTable())
        std::visit(Overloaded{
                       [](std::monostate) {},
                       [](QString* value) { value->clear(); },
                       [](bool* value) { *value = false; },
                       [](qint16* value) { *value = 0; },
                   },
                   row.member);
}

QString StoredTruth(bool value)
{
    return vb::BoolText(value);
}

bool IsStoredTrue(const QString& text)
{
    // The comparison is exact and case-sensitive: "vrai" and "1" both read as false.
    return text == QStringLiteral("True") || text == QStringLiteral("Vrai");
}

std::vector<StoredOption> OptionsToStore()
{
    // Rows with optionsOrder 0 are left out and the rest are sorted by that order, so the written
    // sequence ignores table position: LongMaxNombres (4) is written before GenerePositif (5).
    std::vector<const SettingDescriptor*> rows;
    for (const SettingDescriptor& row : SettingsTable())
        if (row.optionsOrder > 0)
            rows.push_back(&row);
    std::sort(rows.begin(), rows.end(),
              [](const SettingDescriptor* a, const SettingDescriptor* b) { return a->optionsOrder < b->optionsOrder; });
    std::vector<StoredOption> options;
    for (const SettingDescriptor* row : rows)
        options.push_back({row->key, row->name, StoredText(*row)});
    return options;
}

std::vector<StoredOption> SettingsAsStored(const QStringList& names)
{
    std::vector<StoredOption> values;
    // Each name is looked up in the table, so the output carries the table's spelling of the name
    // even when the caller's case differs.
    for (const QString& name : names)
        if (const SettingDescriptor* row = FindSetting(name))
            values.push_back({row->key, row->name, StoredText(*row)});
    return values;
}

void RestoreSettings(const std::vector<StoredOption>& values)
{
    // Names the table lacks are ignored; each text is converted the same way a load converts it.
    for (const StoredOption& value : values)
        if (const SettingDescriptor* row = FindSetting(value.name))
            ApplyStoredText(*row, value.text);
}

std::vector<StoredOption> ChangedSettings(const std::vector<StoredOption>& shown,
                                          const std::vector<StoredOption>& now)
{
    std::vector<StoredOption> changed;
    for (const StoredOption& value : now) {
        // Names are matched without regard to case, but texts are compared exactly, so "Vrai"
        // against "vrai" counts as a change.
        const auto before = std::find_if(shown.begin(), shown.end(), [&](const StoredOption& s) {
            return s.name.compare(value.name, Qt::CaseInsensitive) == 0;
        });
        if (before == shown.end() || before->text != value.text)
            changed.push_back(value);
    }
    return changed;
}
