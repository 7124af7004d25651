#pragma once

#include <QString>

class UserDefaults;

// The admin password in the user defaults, never in clear: under "adminPasswordSalt" a fresh upper-case UUID
// text made at every set, under "adminPasswordHash" the SHA-256 of the salt text followed by the password, in
// lower-case hexadecimal. Nothing is trimmed: the password is compared exactly as typed.
class AdminPassword final
{
public:
    explicit AdminPassword(UserDefaults& defaults);

    static QString hash(const QString& password, const QString& salt);

    // A password exists exactly when a hash text is stored.
    bool exists() const;
    // Writes a new salt, then the hash made with it. The callers check the password first.
    void set(const QString& password);
    // True when nothing is stored (admin mode is open); false for a hash without salt; otherwise the hash of
    // the password must match the stored one, compared in constant time.
    bool verify(const QString& password) const;

private:
    UserDefaults& m_defaults;
};
