#pragma once

#include "model/Game.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/PrizeItem.h"
#include "model/Target.h"
#include "support/ProgramBuilder.h"

#include "ServiceHarness.h"

// The lot assistant's loto, saved in a store file: products Ail (quantity 0, never sent), then Beurre (P1),
// Cidre (P2), … Miel (P11); three classic games, a full-card game and an unlucky game whose draw goal holds
// two prizes: twelve prizes L1 to L12. L1 holds Beurre 1 and Cidre 3; L2 holds Ail 1, Lait (P10) 1 and
// Cidre 1, in that order; L3 holds two items of Dattes (P3); the other prizes are empty.
struct LotAssistantFixture
{
    LotAssistantFixture()
    {
        GameNightController& engine = h.engine.engine();
        night = h.night;
        engine.insertGame(2, GameFormat::classic, nullptr);
        engine.insertGame(3, GameFormat::classic, nullptr);
        engine.insertGame(4, GameFormat::fullCardOnly, nullptr);
        engine.insertGame(5, GameFormat::unlucky, nullptr);
        engine.save();
        night->setTitle(QStringLiteral("Loto d’hiver"));
        night->setLotInstructions(QStringLiteral("• Pas de vin\n"));

        ail = product(QStringLiteral("Ail"), 0);
        const QStringList labels{QStringLiteral(" Beurre\t"),
                                 QStringLiteral("Cidre"),
                                 QStringLiteral("Dattes"),
                                 QStringLiteral("Épices"),
                                 QStringLiteral("Farine"),
                                 QStringLiteral("Gâteau"),
                                 QStringLiteral("Huile"),
                                 QStringLiteral("Jus"),
                                 QStringLiteral("Kiwi"),
                                 QStringLiteral("Lait"),
                                 QStringLiteral("Miel")};
        for (const QString& label : labels) {
            products.push_back(product(label, label == QStringLiteral("Cidre") ? 5 : 3));
        }
        products[0]->setUnitPrice(2.5);
        products[0]->setDonor(QStringLiteral("  Ferme  "));

        for (Game* game : night->sortedGames()) {
            for (Target* target : game->sortedTargets()) {
                prizes.push_back(engine.addEmptyPrize(target));
            }
        }
        prizes.push_back(engine.addEmptyPrize(prizes.back()->target()));
        placeUnits(context(), prizes[0], p(1), 1);
        placeUnits(context(), prizes[0], p(2), 3);
        placeUnits(context(), prizes[1], ail, 1);
        placeUnits(context(), prizes[1], p(10), 1);
        placeUnits(context(), prizes[1], p(2), 1);
        placeUnits(context(), prizes[2], p(3), 1);
        placeUnits(context(), prizes[2], p(3), 1);
        engine.save();
    }

    ObjectContext& context() { return h.engine.context(); }
    GameNightController& engine() { return h.engine.engine(); }
    // The product sent as "P<n>".
    InventoryProduct* p(int n) const { return products[std::size_t(n - 1)]; }
    // The prize sent as "L<n>".
    Prize* lot(int n) const { return prizes[std::size_t(n - 1)]; }

    // Product label and quantity of each item, in stored order.
    static std::vector<std::pair<QString, qint64>> contents(const Prize* prize)
    {
        std::vector<std::pair<QString, qint64>> lines;
        for (const PrizeItem* item : prize->items()) {
            lines.emplace_back(item->product() ? item->product()->label() : QString(), item->quantity());
        }
        return lines;
    }

    ServiceHarness h;
    GameNight* night = nullptr;
    InventoryProduct* ail = nullptr;
    std::vector<InventoryProduct*> products;
    std::vector<Prize*> prizes;

private:
    InventoryProduct* product(const QString& label, qint64 quantity)
    {
        InventoryProduct* made = context().make<InventoryProduct>(label, quantity, 1.0, QString());
        night->appendProduct(made);
        return made;
    }
};
