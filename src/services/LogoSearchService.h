#pragma once

#include "services/RemoteLogoSearch.h"

#include <QObject>

class GameNightController;

// Runs one logo search for a partner: cleans the name and town, asks the web service, keeps the logos that
// are images of a sensible size, and journals one line into the open loto. The search belongs to the
// service: it journals even when the sheet that asked has gone, and a service destroyed mid-search calls
// nobody back.
class LogoSearchService final : public QObject
{
    Q_OBJECT

public:
    // A logo larger than this, once decoded, is no candidate: a partner's logo never comes near it.
    static constexpr qsizetype maxLogoBytes = 2 * 1024 * 1024;

    LogoSearchService(GameNightController& engine, RemoteLogoSearch& model, QObject* parent = nullptr);
    Q_DISABLE_COPY_MOVE(LogoSearchService)

    // True while a search waits for the web service.
    bool isRunning() const { return m_running; }

    // `done` runs once, from the event loop, while `context` lives. An empty name fails "fields" at once:
    // nothing is sent, nothing journalled, isRunning untouched. A second search while one runs is not
    // refused; the first to end sets isRunning back to false.
    WebCall search(const QString& name,
                   const QString& town,
                   QObject* context,
                   std::function<void(const LogoSearchResult&)> done);

signals:
    void isRunningChanged(bool running);

private:
    void setRunning(bool running);
    void finish(const QString& name,
                const LogoSearchResult& result,
                const std::function<void(const LogoSearchResult&)>& done);

    GameNightController& m_engine;
    RemoteLogoSearch& m_model;
    bool m_running = false;
};
