#pragma once

#include "model/Vocabularies.h"

#include <QStringList>
#include <QUuid>

// What the hall screen shows for a while after a validated win.
struct WinAnnouncement
{
    QUuid id; // new for each validation, so that two wins of the same goal and winner still differ
    TargetKind target = TargetKind::oneLine;
    QString winner;     // the short winner label
    QStringList prizes; // one text per prize of the goal, in prize order; empty without prizes

    bool operator==(const WinAnnouncement& other) const = default;
};
