/*
 * Builds a loto for document tests through the engine and the object context of a harness, then
 * fills it with products, prizes, partners and picture files. The constructor creates the loto,
 * and the other methods add to it or write into the folders named after its id. Objects are made
 * in the context first and then appended to their parent.
 */
#include "PrintableLoto.h"

#include "model/DataLocation.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/GamePart.h"
#include "model/InventoryProduct.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/Target.h"
#include "support/ProgramBuilder.h"

#include <QImage>

// The partner store takes its folder and clock from the harness, so `harness` must stay declared
// before `sponsors`.
PrintableLoto::PrintableLoto()
    : sponsors(harness.location(), harness.clock())
{
    night = engine().createNight(QStringLiteral("Loto d’hiver"),
                                 QStringLiteral("Salle polyvalente"),
                                 QDateTime(QDate(2026, 12, 19), QTime(20, 0)),
                                 false);
}

std::vector<Prize*> PrintableLoto::addCompleteProgram(InventoryProduct* product)
{
    // Must come first: the loops below find their games and draw goals in what this call adds.
    engine().addCompleteLoto();
    if (!product) {
        product = addProduct(QStringLiteral("Bouteille de cidre"), QString());
    }
    std::vector<Prize*> prizes;
    for (const Game* game : night->sortedGames()) {
        for (Target* target : game->sortedTargets()) {
            Prize* prize = addPrize(target);
            // 31 draw goals at 2 units each take 62 units, well within the 1000 that addProduct()
            // gives a product.
            addUnits(prize, product, 2);
            prizes.push_back(prize);
        }
    }
    return prizes;
}

// The part is attached to the loto before the game is added, and the result is the game's draw
// goal of order 1.
Target* PrintableLoto::addLoneGame()
{
    GamePart* part = context().make<GamePart>(1, 1);
    night->appendPart(part);
    return targetOfOrder(::addGame(context(), night, part, 1, GameFormat::fullCardOnly, 1), 1);
}

InventoryProduct* PrintableLoto::addProduct(const QString& label, const QString& donor, double unitPrice)
{
    InventoryProduct* product = context().make<InventoryProduct>(label, 1000, unitPrice, donor);
    night->appendProduct(product);
    return product;
}

Prize* PrintableLoto::addPrize(Target* target, qint64 order)
{
    // The texts are left empty, so what a prize shows comes from the units placed on it.
    Prize* prize = context().make<Prize>(QString(), QString(), QString(), std::nullopt, order);
    target->appendPrize(prize);
    return prize;
}

void PrintableLoto::addUnits(Prize* prize, InventoryProduct* product, qint64 quantity)
{
    placeUnits(context(), prize, product, quantity);
}

QString PrintableLoto::writeLogo(const QString& fileName, const QSize& size, const QColor& colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    // The format is named outright, so the file is a PNG whatever extension the name has. Only the
    // name is returned, the form a partner's logo field takes.
    image.save(sponsors.folderURL(night->id()) + u'/' + fileName, "PNG");
    return fileName;
}

void PrintableLoto::savePartners(const std::vector<Sponsor>& partners)
{
    sponsors.save(partners, night->id());
}

QString PrintableLoto::writePrizePicture(const QString& fileName, const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    // One flat colour will do: callers choose just the name and the size.
    image.fill(Qt::darkGreen);
    image.save(location().prizeImagesFolder(night->id()) + u'/' + fileName, "PNG");
    return fileName;
}
