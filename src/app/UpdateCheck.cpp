/*
 * Fetches the published version, compares it with the installed one and hands the result to a
 * callback. check() decides whether a request is made, and read() turns the reply into an outcome;
 * parsing, comparing and wording are free functions that need no network. The date of the last
 * readable answer is kept in the user defaults and holds back automatic checks only. Opening the
 * download of a newer version is a separate step, left to the caller through openDownload().
 */
#include "app/UpdateCheck.h"

#include "app/UrlOpener.h"
#include "model/Clock.h"
#include "model/UserDefaults.h"
#include "services/ClientIdentification.h"
#include "services/UserText.h"
#include "services/WebService.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace
{
const QString lastDateKey = QStringLiteral("updateCheckLastDate");
constexpr qint64 checkIntervalSeconds = 24 * 60 * 60;
// A version, a build number or a date in words is far shorter; 32 digits still fit a line of the box.
constexpr qsizetype publishedTextLimit = 32;

std::optional<qint64> wholeNumber(const QString& text)
{
    // "12" and "+12" pass; "1.2" and an empty text do not, which sends isNewerVersion to the
    // version texts.
    static const QRegularExpression pattern(QStringLiteral("^[+-]?[0-9]+$"));
    if (!pattern.match(text).hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    // Digits alone do not guarantee a fit: a number beyond qint64 gives none as well.
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

// Compares like a person reads version texts: runs of digits by their value (so 1.10 comes after 1.9), the
// rest character by character.
int compareNumerically(const QString& a, const QString& b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            const qsizetype startA = i;
            const qsizetype startB = j;
            while (i < a.size() && a[i].isDigit()) {
                ++i;
            }
            while (j < b.size() && b[j].isDigit()) {
                ++j;
            }
            QStringView runA = QStringView(a).mid(startA, i - startA);
            QStringView runB = QStringView(b).mid(startB, j - startB);
            // Leading zeros do not count, so 007 equals 7. The last digit stays, so that 0 and 000
            // both end up as "0".
            while (runA.size() > 1 && runA.front() == u'0') {
                runA = runA.mid(1);
            }
            while (runB.size() > 1 && runB.front() == u'0') {
                runB = runB.mid(1);
            }
            // With the zeros gone, the longer run is the larger number: 10 beats 9 by two digits
            // to one. Runs of equal length sort as text in the order of their values, so nothing
            // is converted and no length of run can overflow.
            if (runA.size() != runB.size()) {
                return runA.size() < runB.size() ? -1 : 1;
            }
            if (const int order = runA.compare(runB); order != 0) {
                return order;
            }
            // Both positions already stand after their runs; stepping further would skip a
            // character.
            continue;
        }
        if (a[i] != b[j]) {
            return a[i] < b[j] ? -1 : 1;
        }
        ++i;
        ++j;
    }
    // The text with something left comes later: 1.2 against 1.2.1 gives 0 - 1 = -1. When both are
    // used up the result is 0, so 1.02 and 1.2 count as equal.
    return (i < a.size()) - (j < b.size());
}

// A published text as the update question shows it: on one line and short, so that a broken answer cannot
// push the question's title and buttons out of the window.
QString shownText(const QString& published)
{
    return serverLine(published.simplified(), publishedTextLimit);
}

QString installSteps()
{
#ifdef Q_OS_MACOS
    return QStringLiteral("Téléchargez-la, ouvrez le fichier .dmg, puis glissez l’app sur le dossier Applications et "
                          "choisissez «\u00A0Remplacer\u00A0» (quittez d’abord l’app).");
#else
    return QStringLiteral("Téléchargez-la, puis installez-la à la place de celle de cet ordinateur (quittez d’abord "
                          "l’app).");
#endif
}
} // namespace

std::optional<PublishedVersion> parsePublishedVersion(const QByteArray& json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    // Unreadable JSON gives a null document, which is no object either, so this test covers both
    // cases.
    if (!document.isObject()) {
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    // The order matters: the texts are picked by position below.
    const QStringList keys{
        QStringLiteral("version"), QStringLiteral("build"), QStringLiteral("date"), QStringLiteral("url")};
    for (const QString& key : keys) {
        if (!object.value(key).isString()) {
            return std::nullopt;
        }
    }
    return PublishedVersion{shownText(object.value(keys[0]).toString()),
                            shownText(object.value(keys[1]).toString()),
                            shownText(object.value(keys[2]).toString()),
                            object.value(keys[3]).toString()};
}

bool isNewerVersion(const PublishedVersion& published, const QString& installedVersion, const QString& installedBuild)
{
    const auto publishedBuild = wholeNumber(published.build);
    const auto installed = wholeNumber(installedBuild);
    // Published build 120 against installed 118 answers true whatever the version texts say, and
    // 118 against 120 answers false. Equal builds leave the decision to the texts.
    if (publishedBuild && installed && *publishedBuild != *installed) {
        return *publishedBuild > *installed;
    }
    return compareNumerically(published.version, installedVersion) > 0;
}

QString updateAvailableMessage(const PublishedVersion& published,
                               const QString& installedVersion,
                               const QString& installedBuild)
{
    return QStringLiteral("La version ") + published.version + QStringLiteral(" (build ") + published.build +
           QStringLiteral(") du ") + published.date + QStringLiteral(" est disponible. ") +
           QStringLiteral("Vous avez la ") + installedVersion + QStringLiteral(" (build ") + installedBuild +
           QStringLiteral(").\n\n") + installSteps() + QStringLiteral(" Vos lotos et vos réglages sont conservés.");
}

// An unknown version or build becomes an empty text. An empty build is not a whole number, so the
// version texts then decide.
UpdateCheck::UpdateCheck(WebService& web, UserDefaults& defaults, Clock& clock, UrlOpener& opener, QObject* parent)
    : QObject(parent)
    , m_web(web)
    , m_defaults(defaults)
    , m_clock(clock)
    , m_opener(&opener)
    , m_installedVersion(BuildInfo::current().shortVersion.value_or(QString()))
    , m_installedBuild(BuildInfo::current().buildNumber.value_or(QString()))
{}

void UpdateCheck::setInstalled(const QString& version, const QString& build)
{
    m_installedVersion = version;
    m_installedBuild = build;
}

bool UpdateCheck::checkedRecently() const
{
    const QVariant stored = m_defaults.value(lastDateKey);
    // An entry of any other type counts as no date, and the check is due.
    if (stored.typeId() != QMetaType::QDateTime) {
        return false;
    }
    const qint64 elapsed = stored.toDateTime().secsTo(m_clock.now());
    // A date ahead of now (the clock was once set forward) would silence the check until then: it counts as
    // no date at all.
    return elapsed >= 0 && elapsed < checkIntervalSeconds;
}

void UpdateCheck::check(bool askedByUser, bool lotoRunning, std::function<void(const Outcome&)> done)
{
    // A check asked for by the user ignores both the interval and a running loto.
    if (!askedByUser && (checkedRecently() || lotoRunning)) {
        // Queued, so that a skipped check too answers after check() has returned. With this object
        // as the context, the call is dropped if the object is destroyed first.
        QMetaObject::invokeMethod(
            this, [done] { done(Outcome{}); }, Qt::QueuedConnection);
        return;
    }
    m_web.send(WebEndpoint::updateInfo, {}, this, [this, askedByUser, done](const WebReply& reply) {
        // Status 0 stands for "no answer", so read() handles a failed connection like any status
        // other than 200.
        read(askedByUser, reply.body, reply.outcome == WebReply::Outcome::answered ? reply.status : 0, done);
    });
}

void UpdateCheck::read(bool askedByUser, const QByteArray& body, int status, std::function<void(const Outcome&)> done)
{
    const auto published = status == 200 ? parsePublishedVersion(body) : std::nullopt;
    // The date is not stored on this path, so a failed check does not hold back the next automatic
    // one.
    if (!published) {
        if (askedByUser) {
            openDownloadPage();
        }
        done(Outcome{Outcome::Kind::failed});
        return;
    }
    // Stored whoever asked, so a check by the user also puts off the next automatic one by 24
    // hours.
    m_defaults.setValue(lastDateKey, m_clock.now());
    if (isNewerVersion(*published, m_installedVersion, m_installedBuild)) {
        done(Outcome{
            Outcome::Kind::newer, published, updateAvailableMessage(*published, m_installedVersion, m_installedBuild)});
        return;
    }
    const QString notice = askedByUser ? QStringLiteral("Vous avez la dernière version : ") + m_installedVersion +
                                             QStringLiteral(" (build ") + m_installedBuild + QStringLiteral(").")
                                       : QString();
    done(Outcome{Outcome::Kind::upToDate, published, notice});
}

void UpdateCheck::openDownload(const PublishedVersion& published)
{
    const QUrl url(published.url, QUrl::StrictMode);
    if (url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty()) {
        m_opener->open(url);
        return;
    }
    openDownloadPage();
}

void UpdateCheck::openDownloadPage()
{
    const QUrl page = m_web.url(WebEndpoint::downloadPage);
    // When the service has no address for the page, nothing is opened.
    if (!page.isEmpty()) {
        m_opener->open(page);
    }
}
