#pragma once

#include "documents/ExportKind.h"

#include <QUuid>
#include <QWidget>

#include <functional>
#include <vector>

class AdminThemed;
class GameNight;
class GameNightController;
class Interface;
class StepNavigator;

// Makes the card "Imprimer et exporter" of a loto with one row per document kind, in the order given; the
// end sidebar places it at its top and owns it. Left empty, the sidebar shows no card.
using ExportCardFactory = std::function<QWidget*(GameNight& night, const std::vector<ExportKind>& kinds)>;

// What step 4 reads and calls; all outlive the page.
struct EndStepServices
{
    AdminThemed& look;
    GameNightController& ctl;
    Interface& interface;
    StepNavigator& navigator;
    ExportCardFactory exportCard;
};

// The loto of that identifier while the store holds it; none once it was deleted. The views of step 4 keep
// the identifier rather than the record, which the store frees after the save that deletes it.
GameNight* storedNight(const GameNightController& ctl, const QUuid& id);
