#pragma once

#include "model/Sponsor.h"

#include <QByteArray>

#include <optional>
#include <vector>

// "sponsors.json" of a partner folder: a JSON array of partner entries, written compact.

// Absent when the bytes are not such a list: text that is not JSON, an entry or a value of the wrong type, an
// "id" that is not a UUID or a "role" outside the three. An entry without "id" gets stableSponsorId() of its
// position, so it keeps its identity from one reading to the next.
std::optional<std::vector<Sponsor>> decodeSponsorList(const QByteArray& bytes, const QUuid& nightId);
QByteArray encodeSponsorList(const std::vector<Sponsor>& sponsors);

// The identity of a partner that has none stored, the same at every reading: derived from the loto and from
// what names the partner in its folder (its entry's position, or its orphan logo's file name).
QUuid stableSponsorIdOfEntry(const QUuid& nightId, qsizetype position);
QUuid stableSponsorIdOfLogo(const QUuid& nightId, const QString& logoFileName);
