#pragma once

#include "model/TelemetryNamedError.h"

#include <QFileDevice>
#include <QString>

#include <stdexcept>

// A file that could not be written whole; its previous content, if any, is left as it was. code() is the
// file device's error (QFileDevice::FileError).
class FileWriteError final : public std::runtime_error, public TelemetryNamedError
{
public:
    FileWriteError(const QString& path, const QString& reason, QFileDevice::FileError error = QFileDevice::WriteError);

    const QString& path() const { return m_path; }
    QString domain() const override { return QStringLiteral("FileWriteError"); }
    int code() const override { return m_error; }

private:
    QString m_path;
    QFileDevice::FileError m_error;
};
