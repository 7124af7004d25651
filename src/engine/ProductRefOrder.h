#pragma once

#include <QCollator>
#include <QString>

#include <algorithm>
#include <functional>
#include <vector>

// The order of product references and product labels in the lot assistant: the French collation a file
// browser uses, case-insensitive, digits compared as numbers (P2 before P10). The collator is French
// whatever the process locale: under the C locale Qt's collator ignores numeric mode.
class ProductRefOrder final
{
public:
    ProductRefOrder();

    bool operator()(const QString& a, const QString& b) const { return m_collator.compare(a, b) < 0; }

    // Ascending and stable: equal texts keep their order. `text` gives the text of an element.
    template <class T, class Text> void sort(std::vector<T>& elements, Text text) const
    {
        std::stable_sort(elements.begin(), elements.end(), [this, &text](const T& a, const T& b) {
            return (*this)(std::invoke(text, a), std::invoke(text, b));
        });
    }

private:
    QCollator m_collator;
};
