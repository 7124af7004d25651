#pragma once

#include <QString>

struct LotAssistantRequest;

// 64 lower-case hexadecimal digits: SHA-256 of the request in a canonical JSON form of our own (sorted keys,
// no blanks, shortest round-trip doubles, fixed escaping), so that a fingerprint kept in the store still
// matches after an update of Qt. A request that cannot be written (a price that is not finite) hashes the
// empty text.
QString lotAssistantFingerprint(const LotAssistantRequest& request);

// The canonical JSON form itself; empty for a request that cannot be written.
QByteArray canonicalLotAssistantJson(const LotAssistantRequest& request);
