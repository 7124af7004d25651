#pragma once

#include "engine/Announcer.h"

#include <functional>
#include <memory>

// Stands for the hall's announcer from start-up on, and becomes it once the slow speech engine is built
// after the admin window is shown; a number drawn before that is not announced.
class LateAnnouncer final : public Announcer
{
public:
    using Factory = std::function<std::unique_ptr<Announcer>()>;

    explicit LateAnnouncer(Factory factory);

    // Builds the real announcer, once; does nothing without a factory or when already built.
    void build();
    bool isBuilt() const { return m_announcer != nullptr; }

    void announce(qint64 number, const GameNight& night) override;
    bool isSpeaking() const override;

private:
    Factory m_factory;
    std::unique_ptr<Announcer> m_announcer;
};
