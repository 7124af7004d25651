#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

class QSettings;

// The application-wide preferences and the per-loto keys, over one QSettings file. Every key and its
// default is named in one table (UserDefaults.cpp), and a write that changes a value says so through
// `changed`, because QSettings itself tells nobody. Booleans are read back only through `boolValue`:
// an INI file gives a stored Boolean back as text after a restart.
class UserDefaults final : public QObject
{
    Q_OBJECT

public:
    explicit UserDefaults(QSettings& settings, QObject* parent = nullptr);
    Q_DISABLE_COPY_MOVE(UserDefaults)

    // The stored value, else the key's default from the table (an invalid QVariant for a key without one).
    QVariant value(const QString& key) const;
    bool boolValue(const QString& key) const;
    QString textValue(const QString& key) const;
    qint64 integerValue(const QString& key) const;
    double realValue(const QString& key) const;
    bool contains(const QString& key) const;

    // Writes and emits `changed(key)` only when the stored value differs.
    void setValue(const QString& key, const QVariant& value);
    void remove(const QString& key);

    // The keys that start with a prefix, such as the per-loto "printed." keys.
    QStringList keysWithPrefix(const QString& prefix) const;

    // For the document helpers that read the association fields and print records directly.
    QSettings& settings() const { return m_settings; }

    static QVariant defaultValue(const QString& key);

signals:
    void changed(const QString& key);

private:
    QSettings& m_settings;
};
