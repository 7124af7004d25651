#pragma once

#include "engine/LotoError.h"

#include <optional>

// The case of the LotoError that running `action` throws; none when it throws none.
template <class Action> std::optional<LotoError::Case> lotoErrorOf(Action&& action)
{
    try {
        action();
    } catch (const LotoError& error) {
        return error.errorCase();
    }
    return std::nullopt;
}
