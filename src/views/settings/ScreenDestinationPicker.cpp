/*
 * Builds the list of places the hall screen can go and keeps a combo box in step with it. Display
 * changes and controller revisions both lead to refresh(), which rebuilds the options from the
 * connected displays and the open night's stored name. A pick by the user leads to choose(), which
 * hands the name to the interface and then refreshes. Entries of the box and elements of m_options
 * share their indexes, so both are replaced together.
 */
#include "views/settings/ScreenDestinationPicker.h"

#include "app/Interface.h"
#include "engine/GameNightController.h"
#include "hall/ScreenManager.h"
#include "model/GameNight.h"
#include "views/look/AdminFonts.h"

#include <algorithm>

std::vector<DestinationOption> destinationOptions(const std::vector<ScreenInfo>& screens,
                                                  const std::optional<QString>& stored)
{
    std::vector<DestinationOption> options{{QStringLiteral("Automatique"), std::nullopt}};
    for (const ScreenInfo& screen : screens) {
        options.push_back({screen.isPrimary ? screen.name + QStringLiteral(" (principal)") : screen.name, screen.name});
    }
    // With "B" stored and only "A" connected, the list becomes Automatique, A, B (débranché): the
    // stored choice stays visible and selectable while its display is away.
    const bool connected = stored && std::any_of(screens.begin(), screens.end(), [&stored](const ScreenInfo& screen) {
                               return screen.name == *stored;
                           });
    if (stored && !connected) {
        options.push_back({*stored + QStringLiteral(" (débranché)"), *stored});
    }
    return options;
}

ScreenDestinationPicker::ScreenDestinationPicker(Interface& interface, QWidget* parent)
    : QComboBox(parent)
    , m_interface(interface)
{
    setObjectName(QStringLiteral("destinationPicker"));
    setFont(adminFont(14));
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    refresh();
    connect(&m_interface.screens(), &ScreenManager::screensChanged, this, &ScreenDestinationPicker::refresh);
    connect(&m_interface.ctl(), &GameNightController::revisionChanged, this, &ScreenDestinationPicker::refresh);
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex(), so refresh()
    // can't call back into choose().
    connect(this, &QComboBox::activated, this, &ScreenDestinationPicker::choose);
}

void ScreenDestinationPicker::refresh()
{
    const GameNight* night = m_interface.ctl().night();
    const std::optional<QString> stored = night ? night->publicScreenName() : std::nullopt;
    std::vector<DestinationOption> options = destinationOptions(m_interface.screens().screens(), stored);
    // With nothing stored, the empty optional equals the name of the first option, which gives
    // index 0, automatic.
    const auto selected = std::find_if(
        options.begin(), options.end(), [&stored](const DestinationOption& option) { return option.name == stored; });
    const int index = selected == options.end() ? 0 : static_cast<int>(selected - options.begin());
    // The index is compared as well as the options: after a pick that did not change the stored
    // name, the list is the same but the box shows another entry and must return to the stored
    // one.
    if (options == m_options && currentIndex() == index) {
        return;
    }
    // Emptying and refilling the box changes its current index several times; listeners must not
    // see those passing states.
    const QSignalBlocker quiet(this);
    m_options = std::move(options);
    clear();
    for (const DestinationOption& option : m_options) {
        addItem(option.label);
    }
    setCurrentIndex(index);
}

void ScreenDestinationPicker::choose(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_options.size()) {
        return;
    }
    // A copy: storing the choice saves, and the save rebuilds the options.
    const std::optional<QString> name = m_options[static_cast<std::size_t>(index)].name;
    m_interface.setPublicScreenName(name);
    refresh();
}
