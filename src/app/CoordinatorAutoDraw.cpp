/*
 * Gives the hall a live view of the coordinator's automatic draw: both getters read Interface at
 * each call, and either of its two change signals is relayed as the one autoDrawChanged.
 */
#include "app/CoordinatorAutoDraw.h"

#include "app/Interface.h"

CoordinatorAutoDraw::CoordinatorAutoDraw(const Interface& interface, QObject* parent)
    : AutoDrawStatus(parent)
    , m_interface(interface)
{
    connect(&interface, &Interface::autoDrawOnChanged, this, &AutoDrawStatus::autoDrawChanged);
    connect(&interface, &Interface::nextAutoDrawAtChanged, this, &AutoDrawStatus::autoDrawChanged);
}

bool CoordinatorAutoDraw::autoDrawOn() const
{
    return m_interface.autoDrawOn();
}

std::optional<QDateTime> CoordinatorAutoDraw::nextAutoDrawAt() const
{
    return m_interface.nextAutoDrawAt();
}
