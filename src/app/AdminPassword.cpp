/*
 * Keeps one password in the user defaults as a salt text and a salted SHA-256 digest, and checks a
 * candidate by computing that digest again. set() and verify() both go through hash(), so a change
 * there to the salt's position or the UTF-8 encoding would stop passwords already stored from
 * matching.
 */
#include "app/AdminPassword.h"

#include "model/UserDefaults.h"

#include <QCryptographicHash>
#include <QUuid>

namespace
{
const QString saltKey = QStringLiteral("adminPasswordSalt");
const QString hashKey = QStringLiteral("adminPasswordHash");

// Takes as long for a near miss as for a far one, so that timing tells nothing of the stored hash.
bool equalInConstantTime(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size()) {
        return false;
    }
    // Gathers the differing bits of the whole length with no early exit: one unequal byte anywhere
    // leaves it nonzero.
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return difference == 0;
}
} // namespace

AdminPassword::AdminPassword(UserDefaults& defaults)
    : m_defaults(defaults)
{}

QString AdminPassword::hash(const QString& password, const QString& salt)
{
    const QByteArray digest = QCryptographicHash::hash((salt + password).toUtf8(), QCryptographicHash::Sha256);
    // 32 digest bytes become 64 characters.
    return QString::fromLatin1(digest.toHex());
}

bool AdminPassword::exists() const
{
    return m_defaults.value(hashKey).typeId() == QMetaType::QString;
}

void AdminPassword::set(const QString& password)
{
    const QString salt = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    m_defaults.setValue(saltKey, salt);
    m_defaults.setValue(hashKey, hash(password, salt));
}

bool AdminPassword::verify(const QString& password) const
{
    if (!exists()) {
        return true;
    }
    const QVariant salt = m_defaults.value(saltKey);
    if (salt.typeId() != QMetaType::QString) {
        return false;
    }
    return equalInConstantTime(hash(password, salt.toString()).toUtf8(), m_defaults.textValue(hashKey).toUtf8());
}
