#pragma once

#include "hall/AutoDrawStatus.h"

class Interface;

// The coordinator's automatic draw as the hall reads it, for the countdown of the hall screen.
class CoordinatorAutoDraw final : public AutoDrawStatus
{
    Q_OBJECT

public:
    explicit CoordinatorAutoDraw(const Interface& interface, QObject* parent = nullptr);

    bool autoDrawOn() const override;
    std::optional<QDateTime> nextAutoDrawAt() const override;

private:
    const Interface& m_interface;
};
