#include "model/FileWriteError.h"

FileWriteError::FileWriteError(const QString& path, const QString& reason)
    : std::runtime_error((path + QStringLiteral(": ") + reason).toStdString())
    , m_path(path)
{}
