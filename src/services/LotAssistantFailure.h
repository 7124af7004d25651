#pragma once

#include "engine/LotoError.h"
#include "services/AiServiceErrors.h"
#include "services/LotAssistantError.h"

#include <QStringList>

#include <variant>

// What stopped a pass of the lot assistant: the assistant's own refusal, an engine refusal, or the web call.
class LotAssistantFailure final
{
public:
    LotAssistantFailure(LotAssistantError error)
        : m_error(std::move(error))
    {}
    LotAssistantFailure(LotoError error)
        : m_error(std::move(error))
    {}
    LotAssistantFailure(RemoteLotAssistantError error)
        : m_error(std::move(error))
    {}

    // The French text shown to the organiser.
    QString message() const;
    // How the trace and the journal name the failure: every issue of a rejection, else the error written out
    // (a case name, or the web error's code and status).
    QStringList issues() const;

    template <class Error> const Error* as() const { return std::get_if<Error>(&m_error); }

private:
    std::variant<LotAssistantError, LotoError, RemoteLotAssistantError> m_error;
};
