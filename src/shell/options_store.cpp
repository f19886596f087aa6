/*
 * Builds, at each call, the list of settings the options window writes, reading every shared
 * variable as it stands then; a list taken before ReadControls and one taken after differ only
 * where the controls changed a value.
 */
#include "shell/options_store.h"
#include "shell/settings.h"
#include "core/shared_state.h"

std::vector<StoredOption> OptionsToStore()
{
    using S = SharedState;
    auto truth = [](bool b) { return StoredTruth(b); };
    // Booleans go through StoredTruth and integers become their decimal text, so a LongMaxNombres
    // of 7 is stored as "7".
    auto number = [](int n) { return QString::number(n); };
    // The first two entries go under SettingKey and the other eighteen under OptionsKey; Son and
    // TypeAxes are already text and are stored as they stand.
    return {
        {SettingKey, "WorkDirectory", S::WorkDirectory},
        {SettingKey, "TestDirectory", S::TestDirectory},
        {OptionsKey, "GenereNombres", truth(S::GenereNombres)},
        {OptionsKey, "LongMaxNombres", number(S::LongMaxNombres)},
        {OptionsKey, "GenerePositif", truth(S::GenerePositif)},
        {OptionsKey, "GenereEntier", truth(S::GenereEntier)},
        {OptionsKey, "GenereEntierQlq", truth(S::GenereEntierQlq)},
        {OptionsKey, "NbreChiffresApVirg", number(S::NbreChiffresApVirg)},
        {OptionsKey, "NbreChiffresApVirg1", number(S::NbreChiffresApVirg1)},
        {OptionsKey, "Son", S::Son},
        {OptionsKey, "TypeAxes", S::TypeAxes},
        {OptionsKey, "GenereExpression", truth(S::GenereExpression)},
        {OptionsKey, "Intervalle", number(S::Intervalle)},
        {OptionsKey, "Use_Calculator", truth(S::Use_Calculator)},
        {OptionsKey, "User_Editor", truth(S::User_Editor)},
        {OptionsKey, "User_Tables", truth(S::User_Tables)},
        {OptionsKey, "User_Exercises", truth(S::User_Exercises)},
        {OptionsKey, "User_Learn", truth(S::User_Learn)},
        {OptionsKey, "User_Rules", truth(S::User_Rules)},
        {OptionsKey, "User_Visual", truth(S::User_Visual)},
    };
}
