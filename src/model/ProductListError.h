#pragma once

#include "model/TelemetryNamedError.h"

#include <QString>

#include <exception>

// The error of a product list file: reading one (both cases show the same French text), or writing a list
// that no such file can hold.
class ProductListError final : public std::exception, public TelemetryNamedError
{
public:
    enum Case
    {
        // Not JSON, a key missing, or a value of the wrong type.
        unreadable,
        // Readable, but its format tag names another kind of file.
        notAProductList,
        // Writing: a unit price that is not a finite number, which JSON cannot carry.
        notFinite
    };

    explicit ProductListError(Case kase)
        : m_case(kase)
    {}

    Case kase() const { return m_case; }
    QString message() const { return QString::fromUtf8(what()); }
    const char* what() const noexcept override;
    QString domain() const override { return QStringLiteral("ProductListError"); }
    int code() const override { return m_case; }

private:
    Case m_case;
};
