/*
 * Follows a lot assistant pass from run() to its end: the request is built from the open loto, the
 * server's reply is checked and applied to the prizes or refused, then the journal, the pass
 * count, the tracer and the callback show the outcome. Tests either set an answer and wait, or
 * hold it so that the loto, the caller or the service can change before it arrives. Time comes
 * from a FixedClock, so durations are exact. The prizes and products are those of
 * LotAssistantFixture, sent as L1 to L12 and P1 to P11.
 */
#include "services/LotAssistantService.h"

#include "model/LogEntry.h"
#include "services/LotAssistantPasses.h"
#include "support/FixedClock.h"

#include <QJsonDocument>
#include <QSignalSpy>

#include <gtest/gtest.h>
#include <limits>
#include <memory>

#include "LotAssistantFixture.h"

namespace
{
// Keeps the traces in the order the service records them, so that a test can check their number as
// well as their content.
class RecordingTracer final : public LotAssistantTracer
{
public:
    void record(const LotAssistantTrace& trace) override { traces.push_back(trace); }
    std::vector<LotAssistantTrace> traces;
};

// L8 is empty in the fixture and P4 is Épices with a stock of 3, so a quantity of 2 can be
// applied. The comment has blanks at both ends on purpose, to show that they are trimmed.
const QByteArray answerForL8 =
    R"({"ok":true,"model":"m","usage":{"input":950,"output":340},"rawOutput":"brut",)"
    R"("prompt":{"name":"lots","version":3},"traceId":"t1",)"
    R"("proposal":{"lots":[{"lot":"L8","items":[{"product":"P4","quantity":2}]}],"comment":" Bon appétit\n"}})";

// The lots go into the JSON as they are given. No usage is included, so the journal lines of these
// answers show no token counts.
QByteArray answerWithLots(const QString& lots)
{
    return QStringLiteral(R"({"ok":true,"model":"m","proposal":{"lots":[%1]}})").arg(lots).toUtf8();
}

// Builds a reply without any server. The lots have no items because the summary under test shows
// just their references.
LotAssistantReply
replyOf(std::vector<QString> refs, std::optional<LotAssistantUsage> usage, std::optional<QString> comment)
{
    LotAssistantReply reply;
    reply.model = QStringLiteral("m");
    reply.usage = usage;
    for (const QString& ref : refs) {
        reply.proposal.lots.push_back({ref, {}});
    }
    reply.proposal.comment = comment;
    return reply;
}

class LotAssistantServiceTest : public ::testing::Test
{
protected:
    // Starts a pass whose answer the server holds until release().
    void startHeld(QObject* caller = nullptr)
    {
        f.h.server.hold(200, answerForL8);
        // The outcome goes to the member "result", which finished() waits for. That lets the test
        // act between the request and the reply.
        service.run(caller ? caller : &context, [this](const LotAssistantService::Result& r) { result = r; });
        ASSERT_TRUE(f.h.server.waitForRequests(1));
    }
    // Uses a local variable instead of the member "result", so a second run started while a first
    // is held cannot be mistaken for the first one's outcome.
    LotAssistantService::Result runOnce(LotAssistantService& on)
    {
        std::optional<LotAssistantService::Result> got;
        on.run(&context, [&](const LotAssistantService::Result& r) { got = r; });
        EXPECT_TRUE(ServiceHarness::waitFor(got));
        // After a timeout the failure is already recorded; this error merely avoids reading an
        // empty optional.
        return got.value_or(LotAssistantService::Result(LotAssistantError(LotAssistantError::Case::notConnected)));
    }
    bool finished() { return ServiceHarness::waitFor(result); }
    // Counts from the newest line: 1 is the last, 2 the one before. The value must lie between 1
    // and the number of lines, or the index leaves the list.
    QString journalLine(qsizetype fromEnd) const
    {
        const std::vector<LogEntry*> log = f.night->sortedLog();
        return log[log.size() - std::size_t(fromEnd)]->label();
    }

    // The client is built from the fixture, and the service from the fixture, client, tracer and
    // clock, so these must be declared in this order. The service is then destroyed before them.
    LotAssistantFixture f;
    RemoteLotAssistant client{f.h.web};
    RecordingTracer tracer;
    FixedClock clock;
    LotAssistantService service{f.engine(), &client, tracer, clock};
    QObject context;
    std::optional<LotAssistantService::Result> result;
};
} // namespace

TEST_F(LotAssistantServiceTest, APassThatAppliesJournalsTheAnswerAndCountsOnePass)
{
    QSignalSpy running(&service, &LotAssistantService::isRunningChanged);
    startHeld();
    EXPECT_TRUE(service.isRunning());
    const QJsonObject sent = QJsonDocument::fromJson(f.h.server.requests().front().body).object();
    EXPECT_EQ(f.h.server.requests().front().path, QByteArray("/api/lot-assistant"));
    // The instructions are sent as typed, with their last line break.
    EXPECT_EQ(sent.value(QLatin1String("request")).toObject().value(QLatin1String("instructions")).toString(),
              QStringLiteral("• Pas de vin\n"));
    // The clock moves while the reply is held, so the pass appears to last 41.5 seconds. Advancing
    // it after release() could come too late for the end time.
    clock.advance(41500);
    f.h.server.release();
    ASSERT_TRUE(finished());

    ASSERT_TRUE(result->ok());
    ASSERT_EQ(result->value().changes.size(), 1U);
    EXPECT_EQ(result->value().changes.front().number, 8);
    EXPECT_EQ(result->value().comment, QStringLiteral("Bon appétit")) << "a paragraph without its blanks";
    // The journal receives two lines: first what the service answered, then what was done with it.
    // The 41.5 seconds are rounded to 42 here, while the trace below keeps 41,500 milliseconds.
    EXPECT_EQ(journalLine(2),
              QStringLiteral("Réponse de l’IA (m, 950 + 340 jetons, 42 s) : 1 lot proposé (L8) — « Bon appétit »"));
    EXPECT_EQ(journalLine(1), QStringLiteral("Lots finalisés par l’IA : 1 lot modifié ; lot 8 : ajouté : 2 × Épices"));
    EXPECT_FALSE(service.isRunning());
    EXPECT_EQ(running.count(), 2);
    // The state left by the pass is itself remembered as passed, so the loto as it now stands
    // counts as already handled.
    EXPECT_TRUE(isLotAssistantRequestPassed(f.engine()));

    ASSERT_EQ(tracer.traces.size(), 1U);
    const LotAssistantTrace& trace = tracer.traces.front();
    EXPECT_EQ(trace.outcome, LotAssistantTrace::Outcome::applied);
    EXPECT_EQ(trace.name, QStringLiteral("finaliser-les-lots"));
    EXPECT_EQ(trace.startedAt.msecsTo(trace.endedAt), 41500);
    EXPECT_EQ(trace.model, QStringLiteral("m"));
    EXPECT_EQ(trace.rawOutput, QStringLiteral("brut"));
    EXPECT_EQ(trace.prompt, (LotAssistantPrompt{QStringLiteral("lots"), 3}));
    // The request covers all twelve prizes, although the answer changes a single one.
    EXPECT_EQ(trace.input.lots.size(), 12U);
    EXPECT_TRUE(trace.issues.isEmpty());

    f.h.engine.restart();
    EXPECT_EQ(f.h.engine.engine().night()->lotAssistantPassCount(), 1) << "saved in the store file";
}

TEST_F(LotAssistantServiceTest, ARefusedProposalJournalsEveryIssueAndCostsNoPass)
{
    QStringList lots;
    QStringList issues;
    // The references run from L91 to L97, beyond the fixture's twelve prizes, so each lot gives
    // one issue.
    for (int n = 91; n <= 97; ++n) {
        lots.append(QStringLiteral(R"({"lot":"L%1","items":[]})").arg(n));
        issues.append(QStringLiteral("Lot inconnu : L%1.").arg(n));
    }
    f.h.server.respond(200, answerWithLots(lots.join(u',')));
    const LotAssistantService::Result got = runOnce(service);

    ASSERT_FALSE(got.ok());
    ASSERT_NE(got.error().as<LotAssistantError>(), nullptr);
    // The error and the journal keep all seven issues; the message alone stops at five, which
    // makes six lines with its header.
    EXPECT_EQ(*got.error().as<LotAssistantError>(), LotAssistantError::rejected(issues));
    EXPECT_EQ(got.error().message().split(u'\n').size(), 6) << "the header and five issues";
    EXPECT_EQ(journalLine(1), QStringLiteral("Proposition de l’IA refusée, lots inchangés : ") + issues.join(" ; "));
    EXPECT_TRUE(journalLine(2).startsWith(QStringLiteral("Réponse de l’IA (m, 0 s) : 7 lots proposés (L91, ")));
    // The service answered, but a refused proposal does not use up a pass.
    EXPECT_EQ(f.night->lotAssistantPassCount(), 0);
    ASSERT_EQ(tracer.traces.size(), 1U);
    EXPECT_EQ(tracer.traces.front().outcome, LotAssistantTrace::Outcome::rejected);
    EXPECT_EQ(tracer.traces.front().issues, issues);
}

// Quantities near the top of a 64-bit integer must never add up to a total that fits the stock: the
// proposal is refused whole, nothing is written into the prizes and no pass is used.
TEST_F(LotAssistantServiceTest, QuantitiesNearTheTopOfTheRangeAreRefusedAndNothingIsApplied)
{
    // 2^63 − 1, the largest quantity a qint64 can hold.
    const QString top = QString::number(std::numeric_limits<qint64>::max());
    const QString quarter = QString::number(qint64(1) << 62);
    const auto item = [](const QString& quantity) {
        return QStringLiteral(R"({"product":"P4","quantity":%1})").arg(quantity);
    };
    // In the second case, 2^63 − 1 plus 2 no longer fits in 64 bits. In the third, four times 2^62
    // is 2^64, which wraps round to 0 and would seem to fit the stock of 3. Spreading the
    // quantities over two lots makes the sum run across the whole proposal and not just within one
    // lot.
    const struct
    {
        const char* what;
        QString lots;
    } cases[] = {
        {"one quantity near 2^63", QStringLiteral(R"({"lot":"L8","items":[%1]})").arg(item(top))},
        {"two whose sum overflows",
         QStringLiteral(R"({"lot":"L8","items":[%1]},{"lot":"L9","items":[%2]})").arg(item(top), item("2"))},
        {"four that wrap round to 0",
         QStringLiteral(R"({"lot":"L8","items":[%1,%1]},{"lot":"L9","items":[%1,%1]})").arg(item(quarter))},
    };
    // Taken once for all the cases, since none of them may change a prize.
    std::vector<std::vector<std::pair<QString, qint64>>> before;
    for (const Prize* prize : f.prizes) {
        before.push_back(LotAssistantFixture::contents(prize));
    }
    for (const auto& c : cases) {
        f.h.server.respond(200, answerWithLots(c.lots));
        const LotAssistantService::Result got = runOnce(service);

        ASSERT_FALSE(got.ok()) << c.what;
        ASSERT_NE(got.error().as<LotAssistantError>(), nullptr) << c.what;
        // A total beyond the range is reported as the largest qint64, so the three cases give the
        // same issue text.
        EXPECT_EQ(got.error().as<LotAssistantError>()->issues(),
                  QStringList{QStringLiteral("P4 : %1 placés pour 3 disponibles.").arg(top)})
            << c.what;
        EXPECT_EQ(
            journalLine(1),
            QStringLiteral("Proposition de l’IA refusée, lots inchangés : P4 : %1 placés pour 3 disponibles.").arg(top))
            << c.what;
        for (std::size_t i = 0; i < f.prizes.size(); ++i) {
            EXPECT_EQ(LotAssistantFixture::contents(f.prizes[i]), before[i]) << c.what << ", L" << i + 1;
        }
        EXPECT_EQ(f.night->lotAssistantPassCount(), 0) << c.what;
    }
}

// A megabyte of text from the service reaches the journal and the messages bounded: references and codes cut
// to 200 characters, a list of thousands of issues shortened to its first ones.
TEST_F(LotAssistantServiceTest, AFloodOfServerTextIsBoundedInTheJournalAndTheMessage)
{
    QStringList lots;
    for (int n = 1; n <= 20000; ++n) {
        lots.append(QStringLiteral(R"({"lot":"X%1","items":[]})").arg(n));
    }
    const QString longRef = QString(1024 * 1024, u'R');
    // Put first, so that the megabyte reference is the one shown in the shortened lists and its
    // cut to 200 characters is visible.
    lots.prepend(QStringLiteral(R"({"lot":"%1","items":[]})").arg(longRef));
    f.h.server.respond(200, answerWithLots(lots.join(u',')));
    const LotAssistantService::Result refused = runOnce(service);

    ASSERT_FALSE(refused.ok());
    const QStringList issues = refused.error().as<LotAssistantError>()->issues();
    // The error still holds an issue for each of the 20,000 short references and the long one;
    // shortening applies to the texts made from them.
    ASSERT_EQ(issues.size(), 20001);
    EXPECT_EQ(issues.front(), QStringLiteral("Lot inconnu : %1.").arg(QString(200, u'R')));
    EXPECT_LT(refused.error().message().size(), 5 * 220);
    // Covers both lines of the refused pass: the refusal itself and the answer before it.
    for (const qsizetype fromEnd : {1, 2}) {
        EXPECT_LT(journalLine(fromEnd).size(), 1200) << fromEnd;
    }
    EXPECT_TRUE(journalLine(1).endsWith(QStringLiteral(" autres")));
    EXPECT_TRUE(journalLine(2).startsWith(QStringLiteral("Réponse de l’IA (m, 0 s) : 20001 lots proposés (RRR")));
    EXPECT_TRUE(journalLine(2).endsWith(QStringLiteral(" autres)")));

    // The same check for a failure: here the long text is the error code, cut to 200 characters in
    // the message.
    const QString code = QString(1024 * 1024, u'c');
    f.h.server.respond(500, QStringLiteral(R"({"ok":false,"error":"%1"})").arg(code).toUtf8());
    const LotAssistantService::Result failed = runOnce(service);
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().message(),
              QStringLiteral("L’assistant IA est indisponible pour le moment (%1).").arg(QString(200, u'c')));
    EXPECT_LT(journalLine(1).size(), 300);
}

TEST_F(LotAssistantServiceTest, AClosedConnectionFailsNetworkWithoutCountingAPass)
{
    f.h.server.closeUnanswered(3);
    const LotAssistantService::Result got = runOnce(service);

    ASSERT_FALSE(got.ok());
    ASSERT_NE(got.error().as<RemoteLotAssistantError>(), nullptr);
    // The code is "network" and the status 0, because no HTTP answer was received.
    EXPECT_EQ(*got.error().as<RemoteLotAssistantError>(), (RemoteLotAssistantError{QStringLiteral("network"), 0}));
    EXPECT_EQ(journalLine(1),
              QStringLiteral("L’IA n’a pas répondu : Pas de connexion avec le site ludora. Vérifiez Internet, puis "
                             "réessayez."));
    EXPECT_EQ(f.night->lotAssistantPassCount(), 0);
    // A pass that got no answer is still traced, with the failure as its single issue.
    ASSERT_EQ(tracer.traces.size(), 1U);
    EXPECT_EQ(tracer.traces.front().outcome, LotAssistantTrace::Outcome::failed);
    EXPECT_EQ(tracer.traces.front().issues.size(), 1);
    EXPECT_FALSE(service.isRunning());
}

TEST_F(LotAssistantServiceTest, AProposalOfTheLotsAsSentChangesNothingAndStillCountsAPass)
{
    // L1 already holds one P1 and three P2. The proposal lists them the other way round, and the
    // order of the items does not count as a change.
    f.h.server.respond(200,
                       answerWithLots(QStringLiteral(R"({"lot":"L1","items":[{"product":"P2","quantity":3},)"
                                                     R"({"product":"P1","quantity":1}]})")));
    const LotAssistantService::Result got = runOnce(service);
    ASSERT_TRUE(got.ok());
    // Equal to a default outcome: no changed lot and no comment.
    EXPECT_EQ(got.value(), LotAssistantService::Outcome{});
    EXPECT_EQ(journalLine(2), QStringLiteral("Réponse de l’IA (m, 0 s) : 1 lot proposé (L1)"));
    EXPECT_EQ(journalLine(1), QStringLiteral("Lots finalisés par l’IA : 0 lot modifié"));
    EXPECT_EQ(f.night->lotAssistantPassCount(), 1);
    // The state sent and the state after are both recorded as passed, and since they are equal a
    // single entry remains.
    EXPECT_EQ(f.night->lotAssistantPassed().size(), 1) << "sent and after are the same request";
}

TEST_F(LotAssistantServiceTest, ASecondRunWhileAReplyIsHeldIsRefusedAndLeavesTheFirstAlone)
{
    startHeld();
    const qsizetype journal = f.h.journalSize();
    // Refused at once, without waiting for the held reply, and with the same error as a service
    // that has no client.
    const LotAssistantService::Result second = runOnce(service);
    ASSERT_FALSE(second.ok());
    EXPECT_EQ(*second.error().as<LotAssistantError>(), LotAssistantError(LotAssistantError::Case::notConnected));
    EXPECT_EQ(f.h.journalSize(), journal);
    EXPECT_EQ(f.h.server.requests().size(), 1U);
    EXPECT_TRUE(service.isRunning());

    f.h.server.release();
    ASSERT_TRUE(finished());
    // The refused run disturbed nothing: the first one ends normally and leaves the single trace.
    EXPECT_TRUE(result->ok());
    EXPECT_EQ(tracer.traces.size(), 1U);
}

TEST_F(LotAssistantServiceTest, RefusalsBeforeTheCallSendJournalAndTraceNothing)
{
    const qsizetype journal = f.h.journalSize();
    QSignalSpy running(&service, &LotAssistantService::isRunningChanged);
    // A null client is how a service without a connection is built; run() then answers
    // notConnected.
    LotAssistantService unconnected{f.engine(), nullptr, tracer, clock};
    EXPECT_EQ(*runOnce(unconnected).error().as<LotAssistantError>(),
              LotAssistantError(LotAssistantError::Case::notConnected));

    // Twenty passes is the limit, so a count of 20 already refuses the next run.
    f.night->setLotAssistantPassCount(20);
    const LotAssistantService::Result noPass = runOnce(service);
    EXPECT_EQ(*noPass.error().as<LotAssistantError>(), LotAssistantError(LotAssistantError::Case::noPassLeft));
    EXPECT_EQ(noPass.error().message(),
              QStringLiteral("Vous avez utilisé les 20 passes de ce loto. Les lots se modifient encore à la main, par "
                             "glisser-déposer."));

    // The count goes back to 0 so that the next refusal can come from the lock and not from the
    // passes.
    f.night->setLotAssistantPassCount(0);
    f.engine().setPreparationLocked(true);
    // This refusal is a LotoError, not a LotAssistantError, so callers must be ready for either
    // type.
    EXPECT_EQ(runOnce(service).error().as<LotoError>()->errorCase(), LotoError::lotoAlreadyStarted);

    EXPECT_TRUE(f.h.server.requests().empty());
    EXPECT_EQ(f.h.journalSize(), journal);
    EXPECT_TRUE(tracer.traces.empty());
    // The running state did not change even for a moment, so a view bound to it does not flicker.
    EXPECT_EQ(running.count(), 0);
}

TEST_F(LotAssistantServiceTest, AnAnswerForALotoNoLongerOpenIsRefusedAndWrittenNowhere)
{
    startHeld();
    // The new loto becomes the open one while the first one's reply is still held.
    GameNight* other = f.engine().createNight(QStringLiteral("Autre loto"),
                                              QStringLiteral("Salle"),
                                              QDateTime(QDate(2027, 1, 9), QTime(20, 0), Qt::UTC),
                                              false);
    // Both journals are measured after the creation, so a line written by creating the loto is not
    // counted against the pass.
    const std::size_t otherJournal = other->log().size();
    const std::size_t askingJournal = f.night->log().size();
    f.h.server.release();
    ASSERT_TRUE(finished());

    ASSERT_FALSE(result->ok());
    EXPECT_EQ(*result->error().as<LotAssistantError>(), LotAssistantError(LotAssistantError::Case::lotoChanged));
    EXPECT_EQ(result->error().message(),
              QStringLiteral("Le loto a changé pendant que l’IA répondait : ses lots n’ont pas été modifiés."));
    EXPECT_EQ(other->log().size(), otherJournal);
    EXPECT_EQ(f.night->log().size(), askingJournal);
    EXPECT_EQ(other->lotAssistantPassCount(), 0);
    EXPECT_EQ(f.night->lotAssistantPassCount(), 0);
    EXPECT_TRUE(f.lot(8)->items().empty());
    ASSERT_EQ(tracer.traces.size(), 1U);
    // Neither journal mentions the answer, but the tracer still receives it as rejected.
    EXPECT_EQ(tracer.traces.front().outcome, LotAssistantTrace::Outcome::rejected);
}

TEST_F(LotAssistantServiceTest, AnAnswerAfterThePreparationChangedIsRefusedOnTheLotoThatAsked)
{
    startHeld();
    // The proposal concerns P4, not the renamed P3. A difference anywhere in what was sent is
    // enough to refuse the answer, because it was worked out for another state.
    f.engine().setProductLabel(f.p(3), QStringLiteral("Dattes bio"));
    f.h.server.release();
    ASSERT_TRUE(finished());

    ASSERT_FALSE(result->ok());
    EXPECT_EQ(*result->error().as<LotAssistantError>(), LotAssistantError(LotAssistantError::Case::lotoChanged));
    // The journal gives the name of the case, not the sentence shown to the user. The asking loto
    // is still open here, so it does receive both lines, unlike after a switch to another loto.
    EXPECT_EQ(journalLine(1), QStringLiteral("Proposition de l’IA refusée, lots inchangés : lotoChanged"));
    EXPECT_TRUE(journalLine(2).startsWith(QStringLiteral("Réponse de l’IA (m, 950 + 340 jetons")));
    EXPECT_TRUE(f.lot(8)->items().empty());
    EXPECT_EQ(f.night->lotAssistantPassCount(), 0);
}

TEST_F(LotAssistantServiceTest, WithNoLotoAtArrivalTheEngineRefusesAndNothingIsJournalled)
{
    startHeld();
    // The loto that asked is deleted during the wait, so the checks below use the result and the
    // trace and no longer touch f.night.
    f.engine().deleteNight(f.night, true);
    f.h.server.release();
    ASSERT_TRUE(finished());
    ASSERT_FALSE(result->ok());
    ASSERT_NE(result->error().as<LotoError>(), nullptr);
    // With no loto open, the error is the engine's noGameNight and not lotoChanged; the trace
    // carries that name as its issue.
    EXPECT_EQ(result->error().as<LotoError>()->errorCase(), LotoError::noGameNight);
    ASSERT_EQ(tracer.traces.size(), 1U);
    EXPECT_EQ(tracer.traces.front().issues, QStringList{QStringLiteral("noGameNight")});
}

TEST_F(LotAssistantServiceTest, ThePassBelongsToTheServiceWhenTheCallerGoesAway)
{
    // Held by a pointer so that it can be destroyed in the middle of the pass.
    auto caller = std::make_unique<QObject>();
    startHeld(caller.get());
    caller.reset();
    f.h.server.release();
    // The callback will not run, so finished() would wait in vain; the running state shows the end
    // instead.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !service.isRunning(); }, 10000));
    EXPECT_FALSE(result.has_value()) << "a closed sheet is not called";
    // The pass is applied and counted as usual: losing the caller stops the callback, not the
    // work.
    EXPECT_EQ(f.night->lotAssistantPassCount(), 1);
    EXPECT_EQ(f.lot(8)->items().size(), 1U);

    // A second service on the same loto, destroyed this time in place of its caller.
    auto owned = std::make_unique<LotAssistantService>(f.engine(), &client, tracer, clock);
    f.h.server.hold(200, answerForL8);
    owned->run(&context, [this](const LotAssistantService::Result& r) { result = r; });
    // Two, because the server also counts the request of the first pass.
    ASSERT_TRUE(f.h.server.waitForRequests(2));
    owned.reset();
    f.h.server.release();
    // Gives the released answer time to arrive, since nothing signals that it was ignored.
    QTest::qWait(200);
    EXPECT_FALSE(result.has_value()) << "a service destroyed mid-pass calls nobody";
    // Still the 1 from the first pass: once its service is gone, a reply is not applied.
    EXPECT_EQ(f.night->lotAssistantPassCount(), 1);
}

TEST(LotAssistantServiceSummary, TheSummaryRoundsHalvesAwayFromZeroAndLeavesOutWhatIsMissing)
{
    struct Case
    {
        LotAssistantReply reply;
        double seconds;
        QString summary;
    };
    const LotAssistantUsage usage{950, 340};
    // The telling case for rounding is 2.5, which gives 3, where rounding halves to the even
    // number would give 2; 41.5 gives 42 either way and 0.4 gives 0. Missing usage drops the token
    // counts, a comment made of blanks is left out with its dash, and a real one is trimmed.
    const std::vector<Case> cases{
        {replyOf({"L3", "L7"}, usage, std::nullopt),
         41.5,
         QStringLiteral("Réponse de l’IA (m, 950 + 340 jetons, 42 s) : 2 lots proposés (L3, L7)")},
        {replyOf({"L1"}, std::nullopt, std::nullopt),
         2.5,
         QStringLiteral("Réponse de l’IA (m, 3 s) : 1 lot proposé (L1)")},
        {replyOf({}, std::nullopt, QStringLiteral(" \n ")),
         0.4,
         QStringLiteral("Réponse de l’IA (m, 0 s) : aucun lot proposé")},
        {replyOf({}, usage, QStringLiteral("\n Trop de vin ")),
         0,
         QStringLiteral("Réponse de l’IA (m, 950 + 340 jetons, 0 s) : aucun lot proposé — « Trop de vin »")},
    };
    for (const Case& c : cases) {
        // A static call on a reply and a duration, so neither the server nor a loto is involved.
        EXPECT_EQ(LotAssistantService::responseSummary(c.reply, c.seconds), c.summary) << c.summary.toStdString();
    }
}
