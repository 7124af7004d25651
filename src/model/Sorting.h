#pragma once

#include <algorithm>
#include <functional>
#include <vector>

// The records' lists keep no order: every reader sorts. These sorts are ascending and stable, so records
// with equal keys keep the order in which their list holds them. `key` is a getter (&Game::order) or any
// callable that takes the record.
template <class T, class Key> void sortBy(std::vector<T*>& records, Key key)
{
    std::stable_sort(records.begin(), records.end(), [&key](const T* a, const T* b) {
        return std::invoke(key, *a) < std::invoke(key, *b);
    });
}

template <class T, class Key> std::vector<T*> sortedBy(std::vector<T*> records, Key key)
{
    sortBy(records, key);
    return records;
}

// The records for which `keep` holds, in their order.
template <class T, class Predicate> std::vector<T*> filtered(std::vector<T*> records, Predicate keep)
{
    records.erase(std::remove_if(records.begin(), records.end(), [&keep](const T* r) { return !keep(*r); }),
                  records.end());
    return records;
}
