/*
 * Ties settings controls to entries of the user defaults: a binding reads its entry afresh on each
 * get and writes it on each set, and followDefault reports later changes of one entry. The
 * bindings copy the key but hold the defaults by reference, so the defaults must outlive them.
 */
#include "views/settings/SettingsDefaults.h"

#include "model/UserDefaults.h"

SettingsBinding<bool> boolDefault(UserDefaults& defaults, const QString& key)
{
    return {[&defaults, key] { return defaults.boolValue(key); },
            [&defaults, key](const bool& on) {
                defaults.setValue(key, on);
            }};
}

SettingsBinding<QString> textDefault(UserDefaults& defaults, const QString& key)
{
    return {[&defaults, key] { return defaults.textValue(key); },
            [&defaults, key](const QString& text) {
                defaults.setValue(key, text);
            }};
}

void followDefault(UserDefaults& defaults, const QString& key, QObject* control, std::function<void()> refresh)
{
    // With `control` as the context object, Qt drops the connection when it is destroyed, so
    // `refresh` may use the control without checking that it still exists.
    QObject::connect(
        &defaults, &UserDefaults::changed, control, [key, refresh = std::move(refresh)](const QString& changed) {
            if (changed == key) {
                refresh();
            }
        });
}
