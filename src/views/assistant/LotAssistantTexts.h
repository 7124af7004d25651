#pragma once

#include "engine/LotChange.h"

#include <QString>

class LotAssistantFailure;

// The texts and rules of the lot assistant sheet that depend only on what the engine and the service say.

// The footer's note and the send button's help.
struct LotAssistantAdvice
{
    QString note;
    QString help;

    bool operator==(const LotAssistantAdvice&) const = default;
};

// No pass left comes first, then a running pass, then a request already passed.
LotAssistantAdvice lotAssistantAdvice(qint64 passesLeft, bool running, bool passed);

// What the send button is enabled from.
struct LotAssistantSendState
{
    bool running = false;
    QString text{};
    bool dictationActive = false;
    qint64 passesLeft = 0;
    bool passed = false;
};

// No pass running, a text with something besides spaces and line breaks, no dictation starting or listening,
// a pass left and a request that changed since the last pass.
bool canSendLotAssistantPass(const LotAssistantSendState& state);

// The failure line after a pass that did not apply: the assistant's and the engine's own messages as they
// stand, the web client's inside a sentence that points at the connection.
QString lotAssistantFailureText(const LotAssistantFailure& failure);

// "L’IA a modifié 3 lots : voici …", or "L’IA n’a modifié aucun lot.".
QString lotAssistantResultSummary(qsizetype changes);
// "Lot 4 · Partie 2 · jeu 1 · Carton plein".
QString lotChangeTitle(const LotChange& change);
// "Vin" for one unit, "3 × Vin" for more.
QString lotChangeLineText(const LotChange::Line& line);
// The failure line after a refused "Rétablir".
QString lotRestoreFailureText(const QString& message);
