#pragma once

#include "model/GameNight.h"
#include "model/LogEntry.h"
#include "model/UserDefaults.h"
#include "services/WebService.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestEnvironment.h"

#include <QTest>

#include <optional>

#include "EngineHarness.h"

// The real engine over a store file, a loto being prepared, and the web service pointed at a loopback
// server with short time-outs.
class ServiceHarness
{
public:
    ServiceHarness()
    {
        defaults.setValue(QStringLiteral("webServiceAddress"), server.url().toString());
        for (const WebEndpoint endpoint : {WebEndpoint::productDictation, WebEndpoint::logoSearch}) {
            web.setTimeout(endpoint, std::chrono::seconds(1));
        }
        engine.engine().setPreparationLocked(false);
        night = engine.makeNight(1);
    }

    // The last journal line of the loto, or none.
    std::optional<QString> lastJournalLine() const
    {
        const std::vector<LogEntry*> log = night->sortedLog();
        if (log.empty()) {
            return std::nullopt;
        }
        return log.back()->label();
    }
    qsizetype journalSize() const { return qsizetype(night->log().size()); }

    // Runs the event loop until a result is there.
    template <class Result> static bool waitFor(const std::optional<Result>& result)
    {
        return QTest::qWaitFor([&] { return result.has_value(); }, 10000);
    }

    EngineHarness engine{EngineHarness::StoreKind::file};
    LoopbackHttpServer server;
    TestSettings settings;
    UserDefaults defaults{settings.settings()};
    WebService web{defaults};
    GameNight* night = nullptr;
};
