#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class Clock;
class UrlOpener;
class UserDefaults;
class WebService;

// The latest build the maker's web service publishes ("/dmg.json").
struct PublishedVersion
{
    QString version;
    QString build;
    // Shown as it stands.
    QString date;
    QString url;

    bool operator==(const PublishedVersion& other) const = default;
};

// The four texts of the JSON object; none when one is missing or not a text. Other keys are ignored. The
// version, build and date are put on one line and cut to 32 characters, as the update question shows them.
std::optional<PublishedVersion> parsePublishedVersion(const QByteArray& json);

// Build numbers decide when both are whole numbers and differ; otherwise the version texts, compared with
// runs of digits as numbers (1.10 after 1.9).
bool isNewerVersion(const PublishedVersion& published, const QString& installedVersion, const QString& installedBuild);

QString updateAvailableMessage(const PublishedVersion& published,
                               const QString& installedVersion,
                               const QString& installedBuild);

// Looks for a newer published build: automatically when the admin window shows (at most once every 24 hours,
// never while a loto is running) or when the user asks. It stores "updateCheckLastDate" after each good read
// and opens pages only through the URL opener, and only over https.
class UpdateCheck final : public QObject
{
    Q_OBJECT

public:
    struct Outcome
    {
        enum class Kind
        {
            // The automatic check had nothing to do: checked less than 24 hours ago, or a loto is running.
            skipped,
            // The published version could not be read; a check asked for opened the download page.
            failed,
            newer,
            upToDate
        };
        Kind kind = Kind::skipped;
        std::optional<PublishedVersion> published{};
        // The confirmation's message for `newer`; the notice for `upToDate` when the user asked, else empty.
        QString text{};
    };

    UpdateCheck(WebService& web, UserDefaults& defaults, Clock& clock, UrlOpener& opener, QObject* parent = nullptr);
    Q_DISABLE_COPY_MOVE(UpdateCheck)

    // `done` runs once, from the event loop, unless the check object is gone by then.
    void check(bool askedByUser, bool lotoRunning, std::function<void(const Outcome&)> done);

    // Opens the published address when it is an https one, else the service's download page: an address
    // received from the network must not make the desktop open a file or a share.
    void openDownload(const PublishedVersion& published);
    void openDownloadPage();

    // Tests open addresses through one that records them.
    void setOpener(UrlOpener& opener) { m_opener = &opener; }
    // The version and build of this program; tests stand in for an older or newer one.
    void setInstalled(const QString& version, const QString& build);

private:
    bool checkedRecently() const;
    void read(bool askedByUser, const QByteArray& body, int status, std::function<void(const Outcome&)> done);

    WebService& m_web;
    UserDefaults& m_defaults;
    Clock& m_clock;
    UrlOpener* m_opener;
    QString m_installedVersion;
    QString m_installedBuild;
};
