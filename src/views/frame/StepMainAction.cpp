/*
 * Reads the step, the loto and the modes into one offer and shows it on a single button. The state
 * signals schedule a refresh, which stores the offer in m_offer and copies its title, tooltip and
 * enabled state to the button. A click or the Return shortcut then reaches press(), which acts on
 * the stored offer's effect rather than working it out again. The offer functions change nothing,
 * and they rely on offer(), which checks that a draft or a loto exists before it calls the
 * function that dereferences it.
 */
#include "views/frame/StepMainAction.h"

#include "app/GameNightStep.h"
#include "app/Interface.h"
#include "app/NightDraft.h"
#include "app/NightPhase.h"
#include "app/StepLabels.h"
#include "app/StepNavigator.h"
#include "documents/PrintRecords.h"
#include "engine/GameNightController.h"
#include "model/GameNight.h"
#include "model/UserDefaults.h"
#include "views/look/AdminButton.h"
#include "views/look/AdminFonts.h"
#include "views/look/BusyAction.h"
#include "views/look/CoalescedRefresh.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QShortcut>

namespace
{
const QString prizeGivingTitle = QStringLiteral("Aller à la remise des lots");
const QString endLotoTip = QStringLiteral("Terminer le loto et passer à la remise des lots");

bool isClosed(const GameNight& night)
{
    return night.status() == GameNightStatus::closed;
}
} // namespace

StepMainAction::StepMainAction(AdminThemed& look,
                               GameNightController& ctl,
                               StepNavigator& navigator,
                               Interface& ui,
                               UserDefaults& defaults,
                               QWidget* parent)
    : QWidget(parent)
    , m_ctl(ctl)
    , m_navigator(navigator)
    , m_ui(ui)
    , m_defaults(defaults)
    , m_opening(new BusyFlag(this))
    , m_creating(new BusyFlag(this))
    , m_button(new AdminButton(look, AdminButtonKind::primary, {}, this))
    , m_refresh(new CoalescedRefresh([this] { refresh(); }, this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_button);
    m_button->setFont(adminFont(14, AdminWeight::bold));
    m_button->setSymbol(QStringLiteral("arrow.right"));
    m_button->setObjectName(QStringLiteral("stepMainAction"));
    connect(m_button, &QAbstractButton::clicked, this, &StepMainAction::press);
    // Return presses the create button from anywhere in the window, the new-loto form's fields included. It
    // is armed only while that button can be pressed, so that Return reaches the other controls otherwise.
    m_returnKey = new QShortcut(QKeySequence(Qt::Key_Return), this);
    m_returnKey->setContext(Qt::WindowShortcut);
    m_returnKey->setEnabled(false);
    connect(m_returnKey, &QShortcut::activated, this, &StepMainAction::press);

    // One change of state can raise several of these signals, so they go through the coalescing
    // refresh instead of each calling refresh().
    const auto later = [this] {
        m_refresh->schedule();
    };
    connect(&ctl, &GameNightController::revisionChanged, this, later);
    connect(&ctl, &GameNightController::nightChanged, this, later);
    connect(&navigator, &StepNavigator::versionChanged, this, later);
    connect(&navigator, &StepNavigator::consultedChanged, this, later);
    connect(&ui, &Interface::nightDraftChanged, this, later);
    connect(&ui, &Interface::creatingNightChanged, this, later);
    connect(&ui, &Interface::presenterModeChanged, this, later);
    connect(&ui, &Interface::informationChanged, this, later);
    connect(m_opening, &BusyFlag::changed, this, later);
    // Sets the button up at once, without waiting for a first signal.
    refresh();
}

AdminButton* StepMainAction::button() const
{
    // The button is only hidden while there is no offer, so callers get null then rather than a
    // hidden button.
    return m_offer ? m_button : nullptr;
}

std::optional<StepMainAction::Offer> StepMainAction::offer() const
{
    const GameNightStep step = m_navigator.step();
    // The draft goes first because it needs no loto in the engine, while the offers after the next
    // check read m_ctl.night() unguarded.
    if (step == GameNightStep::night && m_ui.nightDraft()) {
        return createOffer();
    }
    if (!m_ctl.night() || m_navigator.consulted()) {
        return std::nullopt;
    }
    switch (step) {
    case GameNightStep::prepare:
        return playOffer();
    case GameNightStep::play:
        return prizeGivingOffer();
    case GameNightStep::end:
        return std::nullopt;
    case GameNightStep::night:
        return nightOffer();
    }
    return std::nullopt;
}

std::optional<StepMainAction::Offer> StepMainAction::createOffer() const
{
    const auto& draft = *m_ui.nightDraft();
    const bool complete = NightDraft::isComplete(draft.title, draft.venue);
    Offer offer;
    offer.title = QStringLiteral("Créer et préparer les lots");
    offer.busy = m_ui.creatingNight();
    // A creation under way also blocks the button, so a second press cannot ask for another loto.
    offer.enabled = complete && !m_ui.creatingNight();
    offer.tooltip = complete ? QStringLiteral("Crée le loto et ouvre l’étape 2 «\u00A0Préparer\u00A0»")
                             : NightDraft::missingFieldMessage(draft.title, draft.venue);
    offer.effect = Effect::createNight;
    return offer;
}

StepMainAction::Offer StepMainAction::playOffer() const
{
    const bool editable = m_ctl.productsEditable();
    // Completeness counts only while the products can be edited; after that the button is a plain
    // way back to the loto, refused only while the step is opening.
    const bool ready = !editable || m_ctl.programComplete();
    Offer offer;
    offer.effect = Effect::openPlay;
    offer.title = editable ? QStringLiteral("Passer au jeu") : QStringLiteral("Retour au loto");
    offer.busy = m_opening->isUp();
    // While it opens, the disabled look dims it.
    offer.enabled = ready && !m_opening->isUp();
    // The reasons for a refusal are tried from the broadest: no games at all, then draws without a
    // lot, then lots without a product. An emptyPrizeCount() of 3 reaches the last text, 0 the one
    // before it.
    if (!editable) {
        offer.tooltip = QStringLiteral("Ouvre l’étape 3 «\u00A0Jouer\u00A0».");
    } else if (ready) {
        offer.tooltip = QStringLiteral("Ouvre l’étape 3 «\u00A0Jouer\u00A0». Au premier numéro tiré : le loto "
                                       "commence, lots et programme verrouillés.");
    } else if (m_ctl.night()->games().empty()) {
        offer.tooltip = QStringLiteral("Créez d’abord les parties du programme.");
    } else if (const qint64 empty = m_ctl.emptyPrizeCount(); empty < 1) {
        offer.tooltip = QStringLiteral("Chaque partie doit avoir ses lots : faites les lots, ou déposez des produits "
                                       "sur les tirages sans lot.");
    } else {
        offer.tooltip = emptyLotsText(empty) + QStringLiteral(" : pas assez de produits. Ajoutez des produits ou "
                                                              "retirez des jeux, ou déposez des produits sur les "
                                                              "lots vides.");
    }
    return offer;
}

std::optional<StepMainAction::Offer> StepMainAction::prizeGivingOffer() const
{
    // No button during a rehearsal, even once its program is over.
    if (m_ctl.rehearsalMode() || m_ctl.rehearsalRunning()) {
        return std::nullopt;
    }
    Offer offer;
    offer.title = prizeGivingTitle;
    // A closed loto only needs its end view shown. This returns before the modes are asked, so the
    // offer keeps its default of enabled.
    if (isClosed(*m_ctl.night())) {
        offer.effect = Effect::showEnd;
        return offer;
    }
    offer.effect = Effect::prizeGiving;
    const bool intermission = m_ui.inIntermission();
    const bool over = m_ctl.programOver();
    // Outside an intermission a finished program enables the button in either mode; an unfinished
    // one does so only out of presenter mode. With parts left to play, the same button is thus
    // live normally and refused to a presenter.
    offer.enabled = !intermission && (over || !m_ui.presenterMode());
    if (intermission) {
        offer.tooltip = QStringLiteral("Pendant l’entracte : reprenez le loto avant d’aller à la remise des lots.");
    } else if (!over && m_ui.presenterMode()) {
        offer.tooltip = QStringLiteral("La remise des lots s’ouvre une fois toutes les parties terminées.");
    } else {
        offer.tooltip = endLotoTip;
    }
    return offer;
}

std::optional<StepMainAction::Offer> StepMainAction::nightOffer() const
{
    const GameNight& night = *m_ctl.night();
    if (isClosed(night) || night.imported()) {
        return std::nullopt;
    }
    const bool playing = m_navigator.nightPhase(&night).phase == LotoPhase::playing;
    // A loto being played counts as complete whatever its title and venue, so a blank field cannot
    // bar the way back to the play step.
    const bool complete = playing || NightDraft::isComplete(night.title(), night.venue());
    Offer offer;
    offer.title = playing ? QStringLiteral("Retour au loto") : QStringLiteral("Continuer la préparation");
    offer.enabled = complete;
    if (!complete) {
        offer.tooltip = NightDraft::missingFieldMessage(night.title(), night.venue());
    }
    offer.effect = playing ? Effect::showPlay : Effect::showPrepare;
    return offer;
}

void StepMainAction::press()
{
    // Acts on the offer of the last refresh; without one, or with the button disabled, a press
    // does nothing.
    if (!m_offer || !m_button->isEnabled()) {
        return;
    }
    switch (m_offer->effect) {
    case Effect::createNight:
        // A counter rather than a flag: each press changes the value, so a repeated request still
        // shows as a change.
        m_ui.setCreateNightRequest(m_ui.createNightRequest() + 1);
        break;
    case Effect::openPlay:
        // The guard turns the callback into a no-op if this widget is destroyed before it runs.
        busyAction(*m_opening, [this, guard = QPointer<StepMainAction>(this)] {
            if (guard) {
                openPlay();
            }
        });
        break;
    case Effect::showPlay:
        m_navigator.show(GameNightStep::play);
        break;
    case Effect::showPrepare:
        m_navigator.show(GameNightStep::prepare);
        break;
    case Effect::showEnd:
        m_navigator.show(GameNightStep::end);
        break;
    case Effect::prizeGiving:
        m_ui.goToPrizeGiving();
        break;
    }
}

void StepMainAction::openPlay()
{
    GameNight* night = m_ctl.night();
    // While the products are editable, printables due for an offer open their sheet and the step
    // is left as it is. Once editing is over the check is skipped and the play step opens
    // directly.
    if (night && m_ctl.productsEditable() &&
        PrintRecords::shouldOfferPrintables(*night, m_ctl.sponsors(), m_defaults.settings())) {
        m_ui.setActiveSheet(AdminSheet::printables);
        return;
    }
    m_navigator.show(GameNightStep::play);
}

void StepMainAction::refresh()
{
    m_offer = offer();
    // Updated before the early return below, so that losing the offer disarms the key too.
    m_returnKey->setEnabled(m_offer && m_offer->effect == Effect::createNight && m_offer->enabled);
    m_button->setVisible(m_offer.has_value());
    if (!m_offer) {
        return;
    }
    m_button->setText(m_offer->title);
    m_button->setEnabled(m_offer->enabled);
    // Busy opening the next step, the button stays half visible rather than looking refused.
    m_button->setDisabledOpacity(m_offer->effect != Effect::createNight && m_opening->isUp() ? 0.6 : 0.45);
    m_button->setToolTip(m_offer->tooltip);
    m_creating->setUp(m_ui.creatingNight());
    // Two flags share one button: its spinner follows the creation for the create offer and the
    // opening of the play step for the others. The button is handed a flag only when it differs
    // from the one it has.
    BusyFlag* flag = m_offer->effect == Effect::createNight ? m_creating : m_opening;
    if (flag != m_shownFlag) {
        m_shownFlag = flag;
        m_button->setBusyFlag(flag);
    }
}
