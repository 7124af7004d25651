/*
 * Pairs a hold() on the context with at most one letGo() for the same store key; a move hands that
 * duty over and leaves the source empty.
 */
#include "model/NightHold.h"

#include "model/GameNight.h"
#include "model/ObjectContext.h"

#include <utility>

NightHold::NightHold(ObjectContext& context, const GameNight* night)
{
    if (night && night->storeKey() != 0) {
        m_context = &context;
        m_nightKey = night->storeKey();
        context.hold(m_nightKey);
    }
}

NightHold::~NightHold()
{
    release();
}

NightHold::NightHold(NightHold&& other) noexcept
    : m_context(std::exchange(other.m_context, nullptr))
    , m_nightKey(std::exchange(other.m_nightKey, 0))
{}

NightHold& NightHold::operator=(NightHold&& other) noexcept
{
    if (this != &other) {
        // Without this, the loto held so far would keep its count in the context and its records
        // would never be unloaded.
        release();
        m_context = std::exchange(other.m_context, nullptr);
        m_nightKey = std::exchange(other.m_nightKey, 0);
    }
    return *this;
}

void NightHold::release()
{
    if (m_context && m_nightKey != 0) {
        m_context->letGo(m_nightKey);
    }
    m_context = nullptr;
    m_nightKey = 0;
}
