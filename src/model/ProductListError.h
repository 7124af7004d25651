#pragma once

#include <QString>

#include <exception>

// The error of reading a product list file; both cases show the same French text.
class ProductListError final : public std::exception
{
public:
    enum Case
    {
        // Not JSON, a key missing, or a value of the wrong type.
        unreadable,
        // Readable, but its format tag names another kind of file.
        notAProductList
    };

    explicit ProductListError(Case kase)
        : m_case(kase)
    {}

    Case kase() const { return m_case; }
    QString message() const { return QString::fromUtf8(what()); }
    const char* what() const noexcept override;

private:
    Case m_case;
};
