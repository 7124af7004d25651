/*
 * Reads the one error the variant holds: message() asks whichever type is there, while issues()
 * tests the types in turn.
 */
#include "services/LotAssistantFailure.h"

QString LotAssistantFailure::message() const
{
    return std::visit([](const auto& error) { return error.message(); }, m_error);
}

QStringList LotAssistantFailure::issues() const
{
    if (const auto* assistant = as<LotAssistantError>()) {
        if (assistant->errorCase() == LotAssistantError::Case::rejected) {
            return assistant->issues();
        }
        return {assistant->caseName()};
    }
    if (const auto* engine = as<LotoError>()) {
        return {engine->caseName()};
    }
    // The two tests above leave only this alternative, so std::get finds the type it asks for.
    const auto& remote = std::get<RemoteLotAssistantError>(m_error);
    return {QStringLiteral("RemoteLotAssistantError(code: %1, status: %2)").arg(remote.code).arg(remote.status)};
}
