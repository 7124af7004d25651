/*
 * Turns clicks into engine calls that fill or empty the program's prizes, then puts the engine's
 * returned figures into a notice. The free functions do the work: they take the interface, call
 * the controller, and either report an exception or build the text with a static function. place()
 * calls its function directly or puts it in a ConfirmationRequest, while askToClear() goes through
 * a request each time. Enabled states and tooltips come from refresh(), which the constructor runs
 * once; later changes to the placements show only when it is called again.
 */
#include "views/prepare/MakePrizesButton.h"

#include "app/Interface.h"
#include "app/StepLabels.h"
#include "engine/BoardQueries.h"
#include "engine/GameNightController.h"
#include "model/GameNight.h"
#include "model/Prize.h"
#include "services/LotAssistantService.h"
#include "views/look/AIButtonLabel.h"
#include "views/look/AdminButton.h"
#include "views/look/AdminFonts.h"

#include <QVBoxLayout>

namespace
{
// Writes the number with its word and adds the French plural "s" from 2 up, so 0 and 1 stay
// singular: "0 lot", "1 produit", "2 produits". It suits only words whose plural is a plain "s".
QString counted(qint64 count, const QString& word)
{
    return QString::number(count) + QLatin1Char(' ') + word + (count >= 2 ? QStringLiteral("s") : QString());
}

// Runs from the button or from the confirmation, which may outlive the button.
void placeAutomatically(Interface& interface)
{
    PrizeMaker::Result result;
    try {
        result = interface.ctl().placeProductsAutomatically();
    } catch (const std::exception& error) {
        // Leaving here keeps the default-made result from being announced as if placing had
        // succeeded.
        interface.reportError(error);
        return;
    }
    // A bundle without units is a prize that got nothing. With 5 bundles of which 2 have no units,
    // the notice receives 5 lots and 2 empty ones.
    qint64 empty = 0;
    for (const PrizeMaker::Bundle& bundle : result.bundles) {
        empty += bundle.units.empty() ? 1 : 0;
    }
    interface.notify(
        MakePrizesButton::placedNotice(static_cast<qint64>(result.bundles.size()), empty, result.leftoverUnits()));
}

// Like placeAutomatically(), it needs only the interface, so the confirmed action holds no pointer
// to the button. The count from the controller goes straight into the notice, and an exception is
// reported in its place.
void clearPrizes(Interface& interface)
{
    qint64 removed = 0;
    try {
        removed = interface.ctl().clearPrizes();
    } catch (const std::exception& error) {
        interface.reportError(error);
        return;
    }
    interface.notify(MakePrizesButton::clearedNotice(removed));
}
} // namespace

// The place and clear buttons always exist; the finish button is made only when the interface has
// a lot assistant and otherwise stays null, so code that touches it must test it first.
MakePrizesButton::MakePrizesButton(AdminThemed& look, Interface& interface, QWidget* parent)
    : QWidget(parent)
    , m_interface(interface)
    , m_place(new AdminButton(look, AdminButtonKind::primary, QStringLiteral("Placer automatiquement"), this))
    , m_clear(new AdminButton(look, AdminButtonKind::secondary, QStringLiteral("Effacer les lots…"), this))
{
    setObjectName(QStringLiteral("makePrizesButton"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    m_place->setObjectName(QStringLiteral("placeAutomaticallyButton"));
    m_place->setSymbol(QStringLiteral("wand.and.stars"));
    column->addWidget(m_place);
    connect(m_place, &AdminButton::clicked, this, &MakePrizesButton::place);
    if (interface.lotAssistant().hasAssistant()) {
        m_finish = new AdminButton(look, AdminButtonKind::ai, QStringLiteral("Finaliser les lots"), this);
        m_finish->setObjectName(QStringLiteral("finishLotsButton"));
        m_finish->setLabelWidget(
            new AIButtonLabel(look, QStringLiteral("Finaliser les lots"), QStringLiteral("sparkles"), true));
        column->addWidget(m_finish);
        // Opens the assistant's sheet and changes no prize itself.
        connect(
            m_finish, &AdminButton::clicked, this, [this] { m_interface.setActiveSheet(AdminSheet::lotAssistant); });
    }
    // The button was made in the initializer list but joins the column only now, which puts it
    // below the optional finish button.
    m_clear->setObjectName(QStringLiteral("clearLotsButton"));
    column->addWidget(m_clear);
    connect(m_clear, &AdminButton::clicked, this, &MakePrizesButton::askToClear);
    for (AdminButton* button : {m_place, m_finish, m_clear}) {
        if (button != nullptr) {
            button->setFont(adminFont(13, AdminWeight::semibold));
        }
    }
    // Runs last because it sets the state of all the buttons, the optional one included; without
    // it they would start without tooltips.
    refresh();
}

// Stops at the first prize with an item. Both refresh() and place() rely on it, so the enabled
// states and the question asked at the click follow the same rule.
bool MakePrizesButton::hasPlacedItems(const GameNight* night)
{
    if (night == nullptr) {
        return false;
    }
    for (const Prize* prize : programPrizes(night->sortedGames())) {
        if (!prize->items().empty()) {
            return true;
        }
    }
    return false;
}

// The missing games are named before the missing products, so with neither the user is told to
// create the games first. Those two cases match the ones in which refresh() disables the button,
// and the tooltip then tells why. `placed` only adds the closing warning that the current prizes
// are made again.
QString MakePrizesButton::placeToolTip(qint64 games, qint64 draws, qint64 units, bool placed)
{
    if (games == 0) {
        return QStringLiteral("Créez d’abord les parties du programme.");
    }
    if (units == 0) {
        return QStringLiteral("Saisissez d’abord les produits reçus.");
    }
    return counted(units, QStringLiteral("produit")) + QStringLiteral(" répartis dans les ") +
           counted(draws, QStringLiteral("lot")) +
           QStringLiteral(" du programme : 2 à 6 produits par lot, les plus beaux lots pour les tirages les plus "
                          "difficiles.") +
           (placed ? QStringLiteral(" Les lots actuels sont refaits.") : QString());
}

// Chooses one of three endings, and empty prizes win over leftover units. With 12 lots, 2 empty
// and 3 units left, only the empty ones are mentioned; with 12, 0 and 3 the text is "12 lots faits
// : 3 produits à placer à la main."; with 12, 0 and 0 all products are said to be placed.
QString MakePrizesButton::placedNotice(qint64 lots, qint64 emptyLots, qint64 leftoverUnits)
{
    const QString made = QString::number(lots) + QStringLiteral(" lots faits");
    if (emptyLots > 0) {
        return made + QStringLiteral(", dont ") + emptyLotsText(emptyLots) +
               QStringLiteral(" : pas assez de produits. Ajoutez des produits ou retirez des jeux pour passer au "
                              "jeu.");
    }
    if (leftoverUnits > 0) {
        return made + QStringLiteral(" : ") + counted(leftoverUnits, QStringLiteral("produit")) +
               QStringLiteral(" à placer à la main.");
    }
    return made + QStringLiteral(" : tous les produits sont placés.");
}

QString MakePrizesButton::clearedNotice(qint64 prizes)
{
    // The same ending serves the noun and the participle, which agree in French: "1 lot effacé"
    // but "3 lots effacés".
    const QString plural = prizes >= 2 ? QStringLiteral("s") : QString();
    return QString::number(prizes) + QStringLiteral(" lot") + plural + QStringLiteral(" effacé") + plural +
           QStringLiteral(" : tous les produits sont à placer.");
}

// Reads the counts and the placed state afresh from the controller and keeps no copy, so it can be
// called at any time and as often as needed.
void MakePrizesButton::refresh()
{
    GameNightController& ctl = m_interface.ctl();
    const GameNightController::PlacementCounts counts = ctl.placementCounts();
    const bool placed = hasPlacedItems(ctl.night());
    m_place->setEnabled(counts.games > 0 && counts.units > 0);
    m_place->setToolTip(placeToolTip(counts.games, counts.draws, counts.units, placed));
    if (m_finish != nullptr) {
        // Adjusting needs both something placed and products that may still be edited; clearing,
        // below, is tied to placed items alone.
        m_finish->setEnabled(placed && ctl.productsEditable());
        m_finish->setToolTip(placed
                                 ? QStringLiteral("Ajuster les lots placés en suivant vos consignes («\u00A0pas 2 "
                                                  "bouteilles ensemble\u00A0»…). Fonction en test : vérifiez les lots "
                                                  "proposés avant le loto.")
                                 : QStringLiteral("Placez d’abord les produits dans les lots."));
    }
    m_clear->setEnabled(placed);
    m_clear->setToolTip(placed ? QStringLiteral("Vide les lots : les produits retournent dans «\u00A0À placer\u00A0»")
                               : QStringLiteral("Aucun produit n’est encore placé dans les lots."));
}

void MakePrizesButton::place()
{
    // Read now: a drop since the last redraw may have filled or emptied the prizes.
    if (!hasPlacedItems(m_interface.ctl().night())) {
        placeAutomatically(m_interface);
        return;
    }
    ConfirmationRequest request;
    request.title = QStringLiteral("Refaire tous les lots ?");
    request.message = QStringLiteral("Les lots actuels, y compris vos ajustements à la main, sont remplacés par une "
                                     "nouvelle répartition automatique.");
    request.button = QStringLiteral("Refaire les lots");
    // The lambda captures nothing and is handed the interface when it runs, so confirming works
    // even if this widget has been destroyed since.
    request.action = m_interface.guarded([](Interface& interface) { placeAutomatically(interface); });
    m_interface.setConfirmation(request);
}

// Asks without checking for placed items, as refresh() disables the button when there are none.
void MakePrizesButton::askToClear()
{
    ConfirmationRequest request;
    request.title = QStringLiteral("Effacer tous les lots ?");
    request.message = QStringLiteral("Tous les lots sont vidés et leurs produits retournent dans «\u00A0Produits à "
                                     "placer\u00A0». Les produits saisis sont conservés. Vous pourrez ensuite cliquer "
                                     "sur «\u00A0Placer automatiquement\u00A0».");
    request.button = QStringLiteral("Effacer les lots");
    // Marks the request as destructive, which the one for placing again does not do.
    request.destructive = true;
    request.action = m_interface.guarded([](Interface& interface) { clearPrizes(interface); });
    m_interface.setConfirmation(request);
}
