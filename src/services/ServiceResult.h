#pragma once

#include <utility>
#include <variant>

// What an asynchronous service call hands to its caller: a value or an error with a code and a message.
template <class Value, class Error> class ServiceResult
{
public:
    ServiceResult(Value value)
        : m_result(std::in_place_index<0>, std::move(value))
    {}
    ServiceResult(Error error)
        : m_result(std::in_place_index<1>, std::move(error))
    {}

    bool ok() const { return m_result.index() == 0; }
    const Value& value() const { return std::get<0>(m_result); }
    const Error& error() const { return std::get<1>(m_result); }

private:
    std::variant<Value, Error> m_result;
};
