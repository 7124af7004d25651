#pragma once

#include "documents/ExportKind.h"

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
