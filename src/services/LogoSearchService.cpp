/*
 * Takes a logo search from the typed name to the delivered result. search() trims the texts,
 * raises the running flag and hands the request to the remote search. finish() filters the logos
 * of a successful answer, journals one line for success or failure, lowers the flag and only then
 * calls back.
 */
#include "services/LogoSearchService.h"

#include "model/LogoThumbnail.h"
#include "model/Text.h"
#include "services/AssistantJournal.h"
#include "services/ServiceCallback.h"
#include "services/UserText.h"

namespace
{
// The decoded size, known from the text alone, so that an oversized logo is never decoded.
qsizetype decodedSize(const QString& base64)
{
    // Four characters carry three bytes, less one for each "=": "TWE=" gives 4 / 4 * 3 - 1 = 2.
    // For malformed text the figure is only an estimate, and the strict decoder refuses that text
    // afterwards.
    const qsizetype padding = base64.endsWith(QLatin1String("==")) ? 2 : base64.endsWith(u'=') ? 1 : 0;
    return base64.size() / 4 * 3 - padding;
}

bool isReadableLogo(const FoundLogo& logo)
{
    if (decodedSize(logo.data) > LogoSearchService::maxLogoBytes) {
        return false;
    }
    const std::optional<QByteArray> bytes = decodeStrictBase64(logo.data);
    return bytes && LogoThumbnail::make(*bytes).has_value();
}

QString proposedText(qsizetype count)
{
    if (count == 0) {
        return QStringLiteral("aucun logo trouvé");
    }
    // The same plural fills both %2 marks: 1 gives "1 logo proposé", 3 gives "3 logos proposés".
    const QString plural = count == 1 ? QString() : QStringLiteral("s");
    return QStringLiteral("%1 logo%2 proposé%2").arg(count).arg(plural);
}
// The logos whose data is strict Base64 of at most maxLogoBytes that reads as an image, in their order,
// unchanged.
std::vector<FoundLogo> readableLogos(const std::vector<FoundLogo>& logos)
{
    std::vector<FoundLogo> kept;
    for (const FoundLogo& logo : logos) {
        if (isReadableLogo(logo)) {
            kept.push_back(logo);
        }
    }
    return kept;
}
} // namespace

LogoSearchService::LogoSearchService(GameNightController& engine, RemoteLogoSearch& model, QObject* parent)
    : QObject(parent)
    , m_engine(engine)
    , m_model(model)
{}

void LogoSearchService::setRunning(bool running)
{
    // A second search started while one runs changes nothing here and emits no signal.
    if (m_running == running) {
        return;
    }
    m_running = running;
    emit isRunningChanged(running);
}

WebCall LogoSearchService::search(const QString& name,
                                  const QString& town,
                                  QObject* context,
                                  std::function<void(const LogoSearchResult&)> done)
{
    const QString trimmedName = trimBlanks(name);
    if (trimmedName.isEmpty()) {
        deliverSoon<LogoSearchResult>(context, std::move(done), LogoSearchError{QStringLiteral("fields"), 0});
        return {};
    }
    // Raised before the remote call, so that finish() cannot lower the flag before it is up.
    setRunning(true);
    const LogoSearchRequest request{trimmedName, trimBlanks(town)};
    // The remote call is tied to this service and only the callback to the context, so finish()
    // can still journal once the context has gone. The name is captured by value because the
    // locals may be gone by then.
    return m_model.search(request,
                          this,
                          [this, trimmedName, done = whileAlive(context, std::move(done))](
                              const LogoSearchResult& result) { finish(trimmedName, result, done); });
}

void LogoSearchService::finish(const QString& name,
                               const LogoSearchResult& result,
                               const std::function<void(const LogoSearchResult&)>& done)
{
    const QString head = QStringLiteral("Recherche du logo de « %1 »").arg(name);
    if (!result.ok()) {
        journalAssistantLine(m_engine,
                             QStringLiteral("%1 : pas de réponse (%2)").arg(head, serverLine(result.error().code)));
        setRunning(false);
        done(result.error());
        return;
    }
    LogoSearchAnswer answer = result.value();
    answer.logos = readableLogos(answer.logos);
    // One arg() call fills all three places in a single pass, so a "%2" inside the partner's name
    // is not taken for a placeholder.
    journalAssistantLine(m_engine,
                         QStringLiteral("%1 (%2) : %3")
                             .arg(head, serverLine(answer.model), proposedText(qsizetype(answer.logos.size()))));
    // Lowered before the callback: a search started from within done() raises the flag again and
    // keeps it.
    setRunning(false);
    done(answer);
}
