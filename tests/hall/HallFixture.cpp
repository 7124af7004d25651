/*
 * Builds a started loto with prizes on its three goals and a game view over it, then lets tests
 * compare the painted picture with the computed layout. State and layout are worked out afresh at
 * each call, so they follow changes a test makes to the engine, the settings or the automatic
 * draw.
 */
#include "HallFixture.h"

#include "hall/PublicGrid.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/Prize.h"
#include "model/Target.h"
#include "support/TestImages.h"

#include "PlayHelpers.h"

// Both values are stored before the signal goes out, so a slot that reads them back sees the new
// pair.
void FakeAutoDraw::set(bool on, const std::optional<QDateTime>& next)
{
    m_on = on;
    m_next = next;
    emit autoDrawChanged();
}

HallFixture::HallFixture()
{
    night = startNight(h);
    night->setShowGridPublicly(true);
    night->setShowRecentNumbersPublicly(true);
    night->setVoiceEnabled(false);
    const std::vector<Target*> targets = night->sortedGames().front()->sortedTargets();
    h.engine().addPrize(targets[0], QStringLiteral("Bouteille de cidre\nPanier garni"), false);
    // A picture for the first prize, wider than high: it fills its square and is cut at the sides.
    const QString pictures = h.location().prizeImagesFolder(night->id());
    filledImage({300, 200}, Qt::darkCyan).save(pictures + QStringLiteral("/panier.png"), "PNG");
    targets[0]->sortedPrizes().front()->setImageName(QStringLiteral("panier.png"));
    h.engine().addPrize(targets[1], QStringLiteral("Bon d’achat de 30 €"), false);
    h.engine().addPrize(targets[2], QStringLiteral("Téléviseur"), false);
    view = std::make_unique<GameView>(h.engine(), defaults, &autoDraw);
    view->setAnimated(false);
    view->resize(1920, 1080);
}

GameViewState HallFixture::state() const
{
    return GameViewState::of(h.engine(), HallPreferences::of(defaults), &autoDraw);
}

GameViewLayout HallFixture::layout() const
{
    return layoutGameView(state(), QSizeF(view->size()));
}

QImage HallFixture::render() const
{
    return view->grab().toImage();
}

// The grid must be shown, or there is no rectangle to read. Cells are laid out from the origin and
// then moved to the grid's corner; number 1 is cell 0. A cell 100 wide starting at x = 200 is
// sampled at x = 215, half way down.
QColor HallFixture::gridCellColour(const QImage& image, int number) const
{
    const QRectF grid = *layout().grid;
    const PublicGridLayout cells = layoutPublicGrid({}, std::nullopt, grid.size());
    const QRectF cell = cells.cells[static_cast<std::size_t>(number - 1)].rect.translated(grid.topLeft());
    return image.pixelColor(QPointF(cell.left() + cell.width() * 0.15, cell.center().y()).toPoint());
}
