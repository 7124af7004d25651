#pragma once

#include "hall/ScreenInfo.h"

#include <QComboBox>
#include <QString>

#include <optional>
#include <vector>

class Interface;

// One choice of the hall screen's destination: what the list shows and the display name it stands for
// (none: automatic).
struct DestinationOption
{
    QString label;
    std::optional<QString> name;

    bool operator==(const DestinationOption&) const = default;
};

// "Automatique", then the connected displays in their order (the primary one marked " (principal)"), then the
// stored name marked " (débranché)" when no connected display has exactly that name.
std::vector<DestinationOption> destinationOptions(const std::vector<ScreenInfo>& screens,
                                                  const std::optional<QString>& stored);

// "Écran de destination": the displays the hall screen can go to, rebuilt whenever the displays or the open
// loto's choice change; a choice goes through the coordinator, which stores it and moves the hall window.
class ScreenDestinationPicker final : public QComboBox
{
    Q_OBJECT

public:
    explicit ScreenDestinationPicker(Interface& interface, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(ScreenDestinationPicker)

    const std::vector<DestinationOption>& options() const { return m_options; }
    // Re-reads the displays and the stored choice.
    void refresh();
    // As a click on the option at `index` does.
    void choose(int index);

private:
    Interface& m_interface;
    std::vector<DestinationOption> m_options;
};
