/*
 * Sets up the objects an admin view is measured with, wired in the header's declaration order, and
 * fills the engine with a repeatable loto on request.
 */
#include "AdminStand.h"

#include "model/InventoryProduct.h"

#include <QDateTime>

AdminStand::AdminStand(ObjectContext& context)
    : location(folder.filePath(QStringLiteral("data")))
    , engine(context, location, random, nullptr)
    , settings(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)
    , defaults(settings)
    , screens(scheduler)
    , ui(engine, screens, defaults, scheduler, prompts)
    , look(defaults)
{
    look.setAnimated(false);
}

GameNight* AdminStand::prepareCompleteLoto(int donors)
{
    GameNight* night =
        engine.createNight(QStringLiteral("Grand loto"), QStringLiteral("Salle des fêtes"), QDateTime(), false);
    engine.addCompleteLoto();
    // Quantities cycle through 1 to 4, 150 units in all, and prices through 2 to 14. With 3
    // donors, products 1 and 4 both get "Partenaire 1"; the test on donors also keeps the modulo
    // from dividing by zero.
    for (int i = 0; i < 60; ++i) {
        InventoryProduct* product = engine.addProduct();
        engine.setProductLabel(product, QStringLiteral("Produit %1").arg(i + 1));
        engine.setProductQuantity(product, 1 + i % 4);
        engine.setProductUnitPrice(product, 2.0 + i % 13);
        if (donors > 0) {
            engine.setProductDonor(product, QStringLiteral("Partenaire %1").arg(i % donors + 1));
        }
    }
    engine.placeProductsAutomatically();
    return night;
}
