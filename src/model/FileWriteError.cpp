/*
 * Joins path and reason into the message, keeping path and error code separately readable.
 */
#include "model/FileWriteError.h"

FileWriteError::FileWriteError(const QString& path, const QString& reason, QFileDevice::FileError error)
    : std::runtime_error((path + QStringLiteral(": ") + reason).toStdString())
    , m_path(path)
    , m_error(error)
{}
