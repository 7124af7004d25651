#pragma once

#include "model/Sponsors.h"

#include <QColor>
#include <QSize>

#include <vector>

#include "EngineHarness.h"

class InventoryProduct;
class Prize;
class Target;

// A loto made by the engine over a private data folder, as the printable documents meet it: its program,
// prizes made of received products, and partners with logo files in its partner folder.
class PrintableLoto
{
public:
    PrintableLoto();

    GameNightController& engine() { return harness.engine(); }
    ObjectContext& context() { return harness.context(); }
    const DataLocation& location() const { return harness.location(); }

    // The ready-made program of 3 parts, 15 games and 31 draw goals, one prize per draw goal of 2 units of
    // `product` each (a product of its own when none is given). The prizes in program order.
    std::vector<Prize*> addCompleteProgram(InventoryProduct* product = nullptr);
    // The draw goal of a full-card game alone in a part of its own.
    Target* addLoneGame();
    InventoryProduct* addProduct(const QString& label, const QString& donor, double unitPrice = 2.0);
    Prize* addPrize(Target* target, qint64 order = 1);
    void addUnits(Prize* prize, InventoryProduct* product, qint64 quantity);

    // Writes a PNG of one colour into the partner folder and gives its file name.
    QString writeLogo(const QString& fileName, const QSize& size, const QColor& colour = Qt::red);
    void savePartners(const std::vector<Sponsor>& partners);
    // A picture file in the loto's prize picture folder.
    QString writePrizePicture(const QString& fileName, const QSize& size);

    EngineHarness harness;
    GameNight* night = nullptr;
    Sponsors sponsors;
};
