// The twenty values the work options window writes to the settings store on
// "OK", in the order it writes them, taken from the shared variables.
#pragma once

#include <QString>
#include <vector>

struct StoredOption {
    QString key;  // SettingKey or OptionsKey
    QString name; // value name
    QString text; // text written
};

std::vector<StoredOption> OptionsToStore();
