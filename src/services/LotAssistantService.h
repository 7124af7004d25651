#pragma once

#include "engine/LotChange.h"
#include "services/LotAssistantFailure.h"
#include "services/PreparedLotRequest.h"
#include "services/RemoteLotAssistant.h"

#include <QObject>

#include <functional>
#include <optional>

class Clock;
class GameNightController;

// Runs one pass of the lot assistant on the open loto: builds the request, asks the web service, journals
// the answer, checks and applies the proposal, counts the pass and hands one trace to the tracer. The pass
// belongs to the service: it goes on when the sheet that asked is closed (which is then not called), and a
// service destroyed mid-pass calls nobody and changes nothing.
class LotAssistantService final : public QObject
{
    Q_OBJECT

public:
    struct Outcome
    {
        // By lot number.
        std::vector<LotChange> changes{};
        // The assistant's remark exactly as received.
        std::optional<QString> comment{};

        bool operator==(const Outcome&) const = default;
    };
    using Result = ServiceResult<Outcome, LotAssistantFailure>;

    // Without an assistant every pass fails notConnected. The clock times the answer.
    LotAssistantService(GameNightController& engine,
                        const RemoteLotAssistant* assistant,
                        LotAssistantTracer& tracer,
                        Clock& clock,
                        QObject* parent = nullptr);
    Q_DISABLE_COPY_MOVE(LotAssistantService)

    // True from the moment the request is built until the pass ends.
    bool isRunning() const { return m_pass.has_value(); }
    // The application always gives one; the prize buttons offer the assistant only then.
    bool hasAssistant() const { return m_assistant != nullptr; }

    // `done` runs once, from the event loop, while `context` lives. A refusal before the call (no assistant,
    // a pass already running, no pass left, a request that cannot be built) journals and traces nothing.
    void run(QObject* context, std::function<void(const Result&)> done);

    // "Réponse de l’IA (m, 950 + 340 jetons, 42 s) : 2 lots proposés (L3, L7)".
    static QString responseSummary(const LotAssistantReply& reply, double seconds);

signals:
    void isRunningChanged(bool running);

private:
    struct Pass
    {
        PreparedLotRequest prepared;
        LotAssistantTrace trace;
        std::function<void(const Result&)> done;
    };

    void answered(const LotAssistantResult& result);
    void applyReply(const LotAssistantReply& reply);
    // The checks that the loto and its preparation are still those the request was built from.
    void requireSameLoto() const;
    bool askingLotoIsOpen() const;
    void end(LotAssistantTrace::Outcome outcome, const Result& result);

    GameNightController& m_engine;
    const RemoteLotAssistant* m_assistant;
    LotAssistantTracer& m_tracer;
    Clock& m_clock;
    std::optional<Pass> m_pass;
};
