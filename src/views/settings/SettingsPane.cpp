/*
 * Gives each settings pane its storage text, its French title and the name of its symbol, and
 * turns a storage text back into a pane. The storage texts are kept apart from the titles, so a
 * title can be reworded without affecting what was stored.
 */
#include "views/settings/SettingsPane.h"

QString settingsPaneText(SettingsPane pane)
{
    // Changing one of these texts makes values stored under the old one read back as the hall
    // pane. The switch has no default, which lets a compiler warn when a new pane lacks its case.
    switch (pane) {
    case SettingsPane::hall:
        return QStringLiteral("hall");
    case SettingsPane::draw:
        return QStringLiteral("draw");
    case SettingsPane::documents:
        return QStringLiteral("documents");
    case SettingsPane::association:
        return QStringLiteral("association");
    case SettingsPane::app:
        return QStringLiteral("app");
    }
    return {};
}

SettingsPane settingsPaneFromText(const QString& text)
{
    // Searching through settingsPaneText() keeps both directions in agreement, provided a new pane
    // is also added to allSettingsPanes. The comparison is exact: "draw" gives the draw pane,
    // "Draw" falls through to the hall.
    for (SettingsPane pane : allSettingsPanes) {
        if (settingsPaneText(pane) == text) {
            return pane;
        }
    }
    return SettingsPane::hall;
}

QString settingsPaneTitle(SettingsPane pane)
{
    switch (pane) {
    case SettingsPane::hall:
        return QStringLiteral("Écran de la salle");
    case SettingsPane::draw:
        return QStringLiteral("Tirage et annonce");
    case SettingsPane::documents:
        return QStringLiteral("Documents imprimés");
    case SettingsPane::association:
        return QStringLiteral("Association");
    case SettingsPane::app:
        return QStringLiteral("Application");
    }
    return {};
}

QString settingsPaneSymbol(SettingsPane pane)
{
    switch (pane) {
    case SettingsPane::hall:
        return QStringLiteral("tv");
    case SettingsPane::draw:
        return QStringLiteral("circle.grid.3x3");
    case SettingsPane::documents:
        return QStringLiteral("printer");
    case SettingsPane::association:
        return QStringLiteral("person.3");
    case SettingsPane::app:
        return QStringLiteral("gearshape");
    }
    return {};
}
