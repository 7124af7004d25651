#pragma once

#include <functional>

// Where a settings control reads and writes the value it shows: a user default or a field of the open loto.
// The controls keep no value of their own; each change goes through `set` at once.
template <typename T> struct SettingsBinding
{
    std::function<T()> get;
    std::function<void(const T&)> set;
};
