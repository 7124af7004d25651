/*
 * Carries a pass from request to callback, with m_pass as its one piece of state: run() fills it,
 * the web answer comes back through answered(), and end() empties it whether the pass failed, was
 * refused or was applied. A usable answer goes on to applyReply(), which rebuilds the request and
 * compares fingerprints before any lot is written. The loto can be edited, closed or swapped
 * during the wait, so the steps after it ask again which loto is open before they journal or
 * apply. Code that reads m_pass must run before end().
 */
#include "services/LotAssistantService.h"

#include "engine/GameNightController.h"
#include "model/Clock.h"
#include "model/GameNight.h"
#include "model/Text.h"
#include "services/AssistantJournal.h"
#include "services/LotAssistantFingerprint.h"
#include "services/LotAssistantPasses.h"
#include "services/LotProposalApply.h"
#include "services/ServiceCallback.h"
#include "services/UserText.h"

#include <cmath>

namespace
{
// French takes the plural from two, so 0 and 1 keep the singular.
QString plural(qsizetype count, const QString& word)
{
    return count >= 2 ? word + u's' : word;
}

// Used before the proposal is validated, so the references may be unknown ones; each goes through
// serverLine and the list through boundedList before reaching the journal.
QString proposedLots(const LotAssistantProposal& proposal)
{
    if (proposal.lots.empty()) {
        return QStringLiteral("aucun lot proposé");
    }
    QStringList refs;
    for (const LotAssistantProposal::Lot& lot : proposal.lots) {
        refs.append(serverLine(lot.lot));
    }
    const auto count = qsizetype(proposal.lots.size());
    return QStringLiteral("%1 %2 %3 (%4)")
        .arg(QString::number(count),
             plural(count, QStringLiteral("lot")),
             plural(count, QStringLiteral("proposé")),
             boundedList(refs, QStringLiteral(", ")));
}

// Gives C++ the intermediate step it needs: an error becomes a LotAssistantFailure on entry and a
// Result on return, two user-defined conversions that one implicit conversion could not chain.
LotAssistantService::Result failed(LotAssistantFailure failure)
{
    return failure;
}

QString journalIssues(const QStringList& issues)
{
    QStringList bounded;
    for (const QString& issue : issues) {
        bounded.append(serverLine(issue));
    }
    return boundedList(bounded, QStringLiteral(" ; "));
}
} // namespace

LotAssistantService::LotAssistantService(GameNightController& engine,
                                         const RemoteLotAssistant* assistant,
                                         LotAssistantTracer& tracer,
                                         Clock& clock,
                                         QObject* parent)
    : QObject(parent)
    , m_engine(engine)
    , m_assistant(assistant)
    , m_tracer(tracer)
    , m_clock(clock)
{}

QString LotAssistantService::responseSummary(const LotAssistantReply& reply, double seconds)
{
    QStringList parts{serverLine(reply.model)};
    if (reply.usage) {
        parts.append(QStringLiteral("%1 + %2 jetons").arg(reply.usage->input).arg(reply.usage->output));
    }
    // Whole seconds, halves rounded up: 41.5 shows as "42 s".
    parts.append(QStringLiteral("%1 s").arg(qint64(std::round(seconds))));
    QString text =
        QStringLiteral("Réponse de l’IA (%1) : %2").arg(parts.join(QStringLiteral(", ")), proposedLots(reply.proposal));
    const QString comment = trimWhitespace(reply.proposal.comment.value_or(QString()));
    if (!comment.isEmpty()) {
        text += QStringLiteral(" — « %1 »").arg(serverLine(comment));
    }
    return text;
}

void LotAssistantService::run(QObject* context, std::function<void(const Result&)> done)
{
    // A call made during a pass gets the same notConnected result as a missing assistant, and the
    // pass under way is left as it was.
    if (!m_assistant || isRunning()) {
        deliverSoon<Result>(context, std::move(done), failed(LotAssistantError(LotAssistantError::Case::notConnected)));
        return;
    }
    if (lotAssistantPassesLeft(m_engine) <= 0) {
        deliverSoon<Result>(context, std::move(done), failed(LotAssistantError(LotAssistantError::Case::noPassLeft)));
        return;
    }
    std::optional<PreparedLotRequest> prepared;
    // m_pass is still empty here, so a request that cannot be built leaves isRunning() false and
    // has nothing to undo.
    try {
        prepared = buildLotAssistantRequest(m_engine);
    } catch (const LotoError& error) {
        deliverSoon<Result>(context, std::move(done), failed(error));
        return;
    } catch (const LotAssistantError& error) {
        deliverSoon<Result>(context, std::move(done), failed(error));
        return;
    }
    // The trace has to read the request before the next statement moves it into m_pass.
    LotAssistantTrace trace = LotAssistantTrace::begin(prepared->request, m_clock.now());
    // Filled before the signal and the call, so that slots see isRunning() true and the answer
    // finds its pass. From here the request is read from m_pass, as `prepared` has been moved
    // from.
    m_pass = Pass{std::move(*prepared), std::move(trace), whileAlive(context, std::move(done))};
    emit isRunningChanged(true);
    m_assistant->propose(
        m_pass->prepared.request, this, [this](const LotAssistantResult& result) { answered(result); });
}

// Needs a pass in m_pass. Comparing ids means that a loto closed and opened again during the wait
// still counts as the one that asked.
bool LotAssistantService::askingLotoIsOpen() const
{
    return m_engine.night() && m_engine.night()->id() == m_pass->prepared.nightID;
}

void LotAssistantService::answered(const LotAssistantResult& result)
{
    // Stamped first because applyReply() works out the answer time from it.
    m_pass->trace.endedAt = m_clock.now();
    if (!result.ok()) {
        const LotAssistantFailure failure(result.error());
        m_pass->trace.issues = failure.issues();
        if (askingLotoIsOpen()) {
            journalAssistantLine(m_engine, QStringLiteral("L’IA n’a pas répondu : ") + serverLine(failure.message()));
        }
        end(LotAssistantTrace::Outcome::failed, failure);
        return;
    }
    applyReply(result.value());
}

void LotAssistantService::requireSameLoto() const
{
    // With no loto open, the engine's own guard speaks first; if it does not throw, the id check
    // below ends in lotoChanged.
    if (!m_engine.night()) {
        m_engine.requireEditableNight();
    }
    const LotAssistantError changed(LotAssistantError::Case::lotoChanged);
    if (!askingLotoIsOpen()) {
        throw changed;
    }
    m_engine.requireLotsEditable();
    const PreparedLotRequest& sent = m_pass->prepared;
    // A rebuild that fails with a LotAssistantError, for instance because the last item was
    // removed during the wait, also means that the loto changed. A LotoError is not caught here
    // and reaches applyReply() as it is.
    try {
        if (lotAssistantFingerprint(buildLotAssistantRequest(m_engine).request) !=
            lotAssistantFingerprint(sent.request)) {
            throw changed;
        }
    } catch (const LotAssistantError&) {
        throw changed;
    }
}

void LotAssistantService::applyReply(const LotAssistantReply& reply)
{
    // Filled before the checks so that the trace of a refused answer still holds what was
    // received. The reference points into m_pass and is dead once end() has run.
    LotAssistantTrace& trace = m_pass->trace;
    trace.prompt = reply.prompt;
    trace.output = reply.proposal;
    trace.rawOutput = reply.rawOutput;
    trace.model = reply.model;
    trace.usage = reply.usage;
    if (askingLotoIsOpen()) {
        const double seconds = double(trace.startedAt.msecsTo(trace.endedAt)) / 1000.0;
        journalAssistantLine(m_engine, responseSummary(reply, seconds));
    }
    std::optional<LotAssistantFailure> failure;
    std::vector<LotChange> changes;
    try {
        requireSameLoto();
        changes = applyLotAssistantProposal(m_engine, reply.proposal, m_pass->prepared);
    } catch (const LotAssistantError& error) {
        failure = error;
    } catch (const LotoError& error) {
        failure = error;
    }
    if (failure) {
        trace.issues = failure->issues();
        if (askingLotoIsOpen()) {
            journalAssistantLine(m_engine,
                                 QStringLiteral("Proposition de l’IA refusée, lots inchangés : ") +
                                     journalIssues(trace.issues));
        }
        end(LotAssistantTrace::Outcome::rejected, *failure);
        return;
    }
    // Reached after a successful apply, so a failed or refused answer is not recorded as a pass.
    // The fingerprint is that of the request sent, not of the rewritten lots.
    recordLotAssistantPass(m_engine, lotAssistantFingerprint(m_pass->prepared.request));
    end(LotAssistantTrace::Outcome::applied, Outcome{std::move(changes), reply.proposal.comment});
}

void LotAssistantService::end(LotAssistantTrace::Outcome outcome, const Result& result)
{
    // The pass is moved to a local and m_pass cleared before anyone is told, so slots and `done`
    // see isRunning() false and may start another pass without overwriting this one. The callback
    // runs last, from the local copy.
    Pass pass = std::move(*m_pass);
    m_pass.reset();
    pass.trace.outcome = outcome;
    m_tracer.record(pass.trace);
    emit isRunningChanged(false);
    pass.done(result);
}
