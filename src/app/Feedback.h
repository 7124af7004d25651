#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class UserDefaults;
class WebService;

// The message of the feedback form, as the service receives it.
struct FeedbackMessage
{
    QString name;
    QString email;
    QString message;
    QString app;
    QString system;

    bool operator==(const FeedbackMessage& other) const = default;

    // The flat JSON object, keys in the order above.
    QByteArray toJson() const;
};

// Whether the address as typed may be sent: exactly two non-empty pieces around "@" once spaces and tabs are
// trimmed, a domain with an inner ".", and no space anywhere in what was typed.
bool isPlausibleEmail(const QString& typed);

// The maker's support address named when a message could not be sent: the setting "supportEmailAddress", or
// its default when it holds nothing but blanks, so the failure text always names one.
QString supportEmailAddress(const UserDefaults& defaults);

// Sends the feedback form to the maker's web service, once: nothing is queued or tried again.
class Feedback final : public QObject
{
    Q_OBJECT

public:
    enum class Result
    {
        sent,
        // The service answered outside 200–299.
        server,
        // No answer: no connection, the 20-second time-out… (the transport's own failure).
        transport
    };

    explicit Feedback(WebService& web, QObject* parent = nullptr);
    Q_DISABLE_COPY_MOVE(Feedback)

    // Trims the three fields of white space and line breaks and adds the version texts. `done` runs once,
    // from the event loop, unless this object is gone by then.
    void send(const QString& name, const QString& email, const QString& message, std::function<void(Result)> done);

private:
    WebService& m_web;
};
