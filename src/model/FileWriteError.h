#pragma once

#include <QString>

#include <stdexcept>

// A file that could not be written whole; its previous content, if any, is left as it was.
class FileWriteError final : public std::runtime_error
{
public:
    FileWriteError(const QString& path, const QString& reason);

    const QString& path() const { return m_path; }

private:
    QString m_path;
};
