#include "shell/settings.h"
#include "core/shared_procedures.h"
#include "core/shared_state.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "core/vb.h"

#include <QDir>

QString StoredTruth(bool value)
{
    return vb::BoolText(value);
}

bool IsStoredTrue(const QString& text)
{
    return text == QStringLiteral("True") || text == QStringLiteral("Vrai");
}

std::vector<SettingRow> SettingRows()
{
    return [] {
        const QString program = platform::ProgramFolder();
        std::vector<SettingRow> r = {
            {"DefUserName", &SettingKey, ""},
            {"DefCompanyName", &SettingKey, ""},
            {"DefaultDirectory", &SettingKey, AddBackslash(program)},
            {"WorkDirectory", &SettingKey, AddBackslash(AddBackslash(program) + "Travaux")},
            {"TestDirectory", &SettingKey, AddBackslash(AddBackslash(program) + "Fiches")},
            {"GenereNombres", &OptionsKey, "True"},
            {"GenerePositif", &OptionsKey, "False"},
            {"GenereEntier", &OptionsKey, "False"},
            {"GenereEntierQlq", &OptionsKey, "False"},
            {"LongMaxNombres", &OptionsKey, "7"},
            {"NbreChiffresApVirg", &OptionsKey, "7"},
            {"NbreChiffresApVirg1", &OptionsKey, "7"},
            {"Son", &OptionsKey, "ON"},
            {"TypeAxes", &OptionsKey, "QUADRILLE"},
            {"GenereExpression", &OptionsKey, "True"},
            {"Intervalle", &OptionsKey, "5"},
            {"TextColor", &OptionsKey, "0"},
            {"BackColor", &OptionsKey, "16777215"},
            {"Use_Calculator", &OptionsKey, "True"},
            {"User_Editor", &OptionsKey, "True"},
            {"User_Tables", &OptionsKey, "True"},
            {"User_Exercises", &OptionsKey, "True"},
            {"User_Learn", &OptionsKey, "True"},
            {"User_Rules", &OptionsKey, "True"},
            {"User_Visual", &OptionsKey, "True"},
        };
        return r;
    }();
}

void LoadSettings()
{
    using S = SharedState;
    // One failure of the store (access denied) is shown once for the whole load.
    platform::RegErrorBatch batch;
    for (const SettingRow& row : SettingRows()) {
        // A value that can't be read takes its own default, never the previous row's.
        QString text = row.defaultText;
        GetRegValue(HKEY_LOCAL_MACHINE, *row.key, row.name, text, row.defaultText);
        const QString& n = row.name;
        auto truth = [&](bool& target) { target = IsStoredTrue(text); };
        auto integer = [&](qint16& target) { vb::TextToInt16(text, target); };
        if (n == "DefUserName") S::DefUserName = text;
        else if (n == "DefCompanyName") S::DefCompanyName = text;
        else if (n == "WorkDirectory") S::WorkDirectory = text;
        else if (n == "TestDirectory") S::TestDirectory = text;
        else if (n == "GenereNombres") truth(S::GenereNombres);
        else if (n == "GenerePositif") truth(S::GenerePositif);
        else if (n == "GenereEntier") truth(S::GenereEntier);
        else if (n == "GenereEntierQlq") truth(S::GenereEntierQlq);
        else if (n == "LongMaxNombres") integer(S::LongMaxNombres);
        else if (n == "NbreChiffresApVirg") integer(S::NbreChiffresApVirg);
        else if (n == "NbreChiffresApVirg1") integer(S::NbreChiffresApVirg1);
        else if (n == "Son") S::Son = text;
        else if (n == "TypeAxes") S::TypeAxes = text;
        else if (n == "GenereExpression") truth(S::GenereExpression);
        else if (n == "Intervalle") integer(S::Intervalle);
        else if (n == "Use_Calculator") truth(S::Use_Calculator);
        else if (n == "User_Editor") truth(S::User_Editor);
        else if (n == "User_Tables") truth(S::User_Tables);
        else if (n == "User_Exercises") truth(S::User_Exercises);
        else if (n == "User_Learn") truth(S::User_Learn);
        else if (n == "User_Rules") truth(S::User_Rules);
        else if (n == "User_Visual") truth(S::User_Visual);
        // DefaultDirectory, TextColor and BackColor are read and dropped: the
        // editor reads its colours itself.
    }
}
