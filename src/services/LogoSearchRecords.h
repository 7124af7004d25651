#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>
#include <vector>

// What the logo search sends: the partner's name and town, both trimmed.
struct LogoSearchRequest
{
    QString name{};
    QString town{};

    bool operator==(const LogoSearchRequest&) const = default;
    QJsonObject toJson() const;
    static LogoSearchRequest fromJson(const QJsonObject& object);
};

// One candidate logo as the service found it; `data` is the image in Base64.
struct FoundLogo
{
    QString domain{};
    QString label{};
    QString contentType{};
    QString data{};

    bool operator==(const FoundLogo&) const = default;
    QJsonObject toJson() const;
    // Every key is required: throws JsonShapeError otherwise.
    static FoundLogo fromJson(const QJsonObject& object);
};

// What a search returns to the partners panel.
struct LogoSearchAnswer
{
    std::vector<FoundLogo> logos{};
    // Empty when the service gave none.
    QString comment{};
    // "?" when the service named no model.
    QString model{};
};

// Standard Base64 as it is sent: the alphabet A–Z, a–z, 0–9, "+" and "/", padded with "=" to a multiple of
// four characters; nothing else, not even a line break. Absent for any other text.
std::optional<QByteArray> decodeStrictBase64(const QString& text);
