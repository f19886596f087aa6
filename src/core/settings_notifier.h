// Tells whoever shows a setting that the settings were loaded from the store
// or written back by the work options window, so a window can follow them.
#pragma once

#include <QObject>

class SettingsNotifier : public QObject {
    Q_OBJECT
public:
    static SettingsNotifier& instance();

    // Emits settingsChanged; called once the shared variables hold the new values.
    void announce();

signals:
    void settingsChanged();

private:
    SettingsNotifier() = default;
};
