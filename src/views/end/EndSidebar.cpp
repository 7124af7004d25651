/*
 * Builds the side column of the end step: the export card on top, a note on the saved documents,
 * and at the bottom either the closing of the loto or the end of a consultation. The loto is kept
 * by id and looked up at each use, so every path copes with its absence. Changes of the controller
 * or of the presenter mode queue one joint refresh of texts and card. The first real showing saves
 * the end documents, and the result in m_saved drives the note and the card's attestation mark.
 * Closing goes from askToClose() through a confirmation to closeLoto().
 */
#include "views/end/EndSidebar.h"

#include "app/ConfirmationRequest.h"
#include "app/GameNightStep.h"
#include "app/Interface.h"
#include "app/StepLabels.h"
#include "app/StepNavigator.h"
#include "documents/Attestation.h"
#include "engine/GameNightController.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/ObjectContext.h"
#include "model/Sponsors.h"
#include "views/documents/ExportCard.h"
#include "views/look/AdminButton.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/settings/ThemedLabel.h"
#include "views/settings/ThemedSymbol.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
// Loads the partners anew at each call and keeps nothing, so callers see the list as it stands.
std::vector<Sponsor> partnersOf(const GameNight& night, const GameNightController& ctl)
{
    return Sponsors(ctl.dataLocation(), ctl.context().clock()).load(night.id());
}

AdminButton* wideButton(AdminThemed& look, const QString& title, const QString& name)
{
    auto* button = new AdminButton(look, AdminButtonKind::secondary, title);
    button->setObjectName(name);
    // At least 30 px high, and taller when the font asks for it.
    button->setFont(adminFont(15));
    // The title at its full size, never cut.
    button->setMinimumSize(button->sizeHint().width(), std::max(30, button->sizeHint().height()));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

QString plural(qint64 count)
{
    // French takes the plural from 2 on: 0 and 1 stay singular.
    return count >= 2 ? QStringLiteral("s") : QString();
}
} // namespace

QString carryOverNote(const GameNight& night)
{
    const QString lead = QStringLiteral("Les lots gagnés sortent de l’inventaire. ");
    qint64 products = 0;
    qint64 units = 0;
    for (const InventoryProduct* product : night.products()) {
        const qint64 left = product->quantity() - product->wonQuantity();
        // Only what is left counts. With 5 units of which 2 are won, and 1 unit that is won, the
        // note says "1 produit restant (3 unités)". A product with nothing left is skipped, so a
        // negative rest could not lower the sum either.
        if (left > 0) {
            ++products;
            units += left;
        }
    }
    if (products == 0) {
        return lead + QStringLiteral("Aucun produit restant : la prochaine soirée démarre avec un inventaire vide.");
    }
    return lead + QString::number(products) + QStringLiteral(" produit") + plural(products) +
           QStringLiteral(" restant") + plural(products) + QStringLiteral(" (") + QString::number(units) +
           QStringLiteral(" unité") + plural(units) +
           QStringLiteral(") : la prochaine soirée les reprend automatiquement.");
}

std::vector<ExportKind> endExportKinds(const GameNight& night, const GameNightController& ctl)
{
    // The summary and the log are always offered; the attestations are added when at least one
    // partner is of the sponsor kind. The order is fixed because refreshExportCard() compares the
    // whole list with the previous one.
    std::vector<ExportKind> kinds{ExportKind::summary, ExportKind::log};
    const std::vector<Sponsor> partners = partnersOf(night, ctl);
    if (std::any_of(partners.begin(), partners.end(), [](const Sponsor& partner) {
            return partner.kind() == Sponsor::Kind::sponsor;
        })) {
        kinds.push_back(ExportKind::sponsorAttestations);
    }
    return kinds;
}

void closeLoto(Interface& interface, StepNavigator& navigator, const QUuid& nightId)
{
    GameNightController& ctl = interface.ctl();
    // The documents are written before the loto is finalized. If the loto is not found by its id,
    // the saving alone is skipped.
    if (GameNight* night = storedNight(ctl, nightId)) {
        // A failure shows its own message; the closing goes on.
        interface.saveEndDocuments(*night);
    }
    interface.perform([&ctl] { ctl.finalizeNight(); });
    navigator.show(GameNightStep::night);
}

EndSidebar::EndSidebar(const EndStepServices& services, const QUuid& nightId, bool consultation, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , m_nightId(nightId)
    , m_consultation(consultation)
{
    setObjectName(QStringLiteral("endSidebar"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(16);
    m_column->addWidget(buildSavedRow());
    m_column->addStretch(1);
    m_column->addWidget(buildBottom());
    // Both refreshes need the column and the widgets built above. The card is inserted at the top
    // of the column, over the saved row that was added first.
    refreshExportCard();
    refresh();
    auto queueRefresh = [this] {
        // Several signals in a row lead to one refresh: the first sets the flag and starts the
        // timer, the others find the flag up. The timer is bound to this sidebar and does not fire
        // once it is destroyed.
        if (!m_refreshQueued) {
            m_refreshQueued = true;
            QTimer::singleShot(0, this, [this] {
                m_refreshQueued = false;
                refresh();
                refreshExportCard();
            });
        }
    };
    connect(&services.ctl, &GameNightController::revisionChanged, this, queueRefresh);
    connect(&services.interface, &Interface::presenterModeChanged, this, queueRefresh);
}

QWidget* EndSidebar::buildSavedRow()
{
    AdminThemed& look = m_services.look;
    auto* savedRow = new QWidget;
    auto* row = new QHBoxLayout(savedRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    m_check = new ThemedSymbol(look, QStringLiteral("checkmark.circle.fill"), 18, 20, &AdminTheme::primary);
    m_check->setObjectName(QStringLiteral("savedCheckMark"));
    row->addWidget(m_check, 0, Qt::AlignTop);
    auto* stack = new QVBoxLayout;
    stack->setSpacing(6);
    m_savedNote = new ThemedLabel(look, QString(), adminFont(13), &AdminTheme::inkSecondary);
    m_savedNote->setObjectName(QStringLiteral("savedNoteLabel"));
    m_savedNote->setWordWrap(true);
    stack->addWidget(m_savedNote);
    m_openFolder = new AdminButton(look, AdminButtonKind::secondary, QStringLiteral("Ouvrir le dossier"));
    m_openFolder->setObjectName(QStringLiteral("openFolderButton"));
    m_openFolder->setFont(adminFont(13, AdminWeight::semibold));
    m_openFolder->setToolTip(QStringLiteral("Ouvrir le dossier des documents de ce loto (PDF)"));
    connect(m_openFolder, &QAbstractButton::clicked, this, [this] {
        // The loto may have gone since the button was made; the click then does nothing.
        if (const GameNight* shown = night()) {
            m_services.interface.openLotoFolder(*shown);
        }
    });
    stack->addWidget(m_openFolder, 0, Qt::AlignLeft);
    row->addLayout(stack, 1);
    return savedRow;
}

QWidget* EndSidebar::buildBottom()
{
    AdminThemed& look = m_services.look;
    auto* bottom = new QWidget;
    auto* column = new QVBoxLayout(bottom);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    // In a consultation the bottom holds this one button. m_carryOver, m_lockLine and m_closeLoto
    // are not made, and refresh() must return before it uses them.
    if (m_consultation) {
        m_endConsultation =
            wideButton(look, QStringLiteral("Fermer la consultation"), QStringLiteral("endConsultationButton"));
        connect(m_endConsultation, &QAbstractButton::clicked, this, [this] {
            // Nothing to end if the navigator no longer consults a loto.
            if (m_services.navigator.consulted()) {
                m_services.navigator.setConsulted(nullptr);
            }
        });
        column->addWidget(m_endConsultation);
        return bottom;
    }
    m_carryOver = new ThemedLabel(look, QString(), adminFont(13), &AdminTheme::inkSecondary);
    m_carryOver->setObjectName(QStringLiteral("carryOverLabel"));
    m_carryOver->setWordWrap(true);
    column->addWidget(m_carryOver);

    // Takes the place of the closing button in presenter mode; refresh() shows one or the other.
    m_lockLine = new QWidget;
    m_lockLine->setObjectName(QStringLiteral("lockLine"));
    auto* lock = new QHBoxLayout(m_lockLine);
    lock->setContentsMargins(0, 0, 0, 0);
    lock->setSpacing(6);
    lock->addStretch(1);
    lock->addWidget(new ThemedSymbol(look, QStringLiteral("lock.fill"), 14, 16, &AdminTheme::inkSecondary));
    lock->addWidget(new ThemedLabel(look,
                                    QStringLiteral("Seul l’admin peut clôturer ce loto."),
                                    adminFont(13, AdminWeight::semibold),
                                    &AdminTheme::inkSecondary));
    column->addWidget(m_lockLine);

    m_closeLoto = wideButton(look, QStringLiteral("Clôturer ce loto"), QStringLiteral("closeLotoButton"));
    m_closeLoto->setToolTip(QStringLiteral("Enregistre les documents de fin et clôture le loto pour de bon (plus de "
                                           "réouverture), puis revient à l’étape 1."));
    connect(m_closeLoto, &QAbstractButton::clicked, this, &EndSidebar::askToClose);
    column->addWidget(m_closeLoto);
    return bottom;
}

GameNight* EndSidebar::night() const
{
    // Null when the controller has no loto of this id, so each caller checks the result. Don't
    // keep the pointer beyond the call that asked for it.
    return storedNight(m_services.ctl, m_nightId);
}

void EndSidebar::refresh()
{
    const GameNight* shown = night();
    // With the loto gone, the texts stay as they were last set.
    if (!shown) {
        return;
    }
    // The check mark and the note appear only after saveWhenShown() has reported success; until
    // then the text below is set but hidden.
    m_check->setVisible(m_saved);
    m_savedNote->setVisible(m_saved);
    const bool attested = !Attestation::attestedSponsors(*shown, partnersOf(*shown, m_services.ctl)).empty();
    m_savedNote->setText(
        attested ? QStringLiteral("Récapitulatif, journal et attestations des sponsors enregistrés dans le dossier du "
                                  "loto.")
                 : QStringLiteral("Récapitulatif et journal enregistrés dans le dossier du loto."));
    // The widgets below exist only outside a consultation.
    if (m_consultation) {
        return;
    }
    m_carryOver->setText(carryOverNote(*shown));
    // An open loto shows the lock line in presenter mode and the button otherwise; a finalized one
    // shows neither.
    const bool closable = !shown->finalized();
    const bool presenter = m_services.interface.presenterMode();
    m_lockLine->setVisible(closable && presenter);
    m_closeLoto->setVisible(closable && !presenter);
    // The button stays visible but disabled for an imported loto and for one whose status is not
    // yet closed.
    m_closeLoto->setEnabled(!shown->imported() && shown->status() == GameNightStatus::closed);
}

void EndSidebar::refreshExportCard()
{
    GameNight* shown = night();
    if (!shown) {
        return;
    }
    const std::vector<ExportKind> kinds = endExportKinds(*shown, m_services.ctl);
    // The card is rebuilt only when the kinds of documents change, for instance when a first
    // sponsor is added; other revisions leave it in place. m_cardMade lets the first pass through
    // whatever m_kinds holds.
    if (m_cardMade && kinds == m_kinds) {
        return;
    }
    m_cardMade = true;
    m_kinds = kinds;
    if (!m_services.exportCard) {
        return;
    }
    if (m_exportCard) {
        m_column->removeWidget(m_exportCard);
        // deleteLater() destroys the old card once control is back in the event loop. It is hidden
        // at once so that it does not show beside its replacement until then.
        m_exportCard->hide();
        m_exportCard->deleteLater();
    }
    m_exportCard = m_services.exportCard(*shown, m_kinds);
    if (m_exportCard) {
        // Index 0 puts the card above the saved row, where the previous one stood.
        m_column->insertWidget(0, m_exportCard);
    }
    // A new card knows nothing of an earlier save, so it has to be told again.
    showAttestationsWritten();
}

void EndSidebar::showAttestationsWritten()
{
    const GameNight* shown = night();
    // The card comes from a factory that returns a general widget. The cast gives null for another
    // type or for no card, and nothing is marked.
    auto* card = qobject_cast<ExportCard*>(m_exportCard.data());
    if (card && shown) {
        // Written means both that the save succeeded and that at least one sponsor is attested,
        // since a save without one produces no attestation to mark.
        card->setAttestationsWritten(
            m_saved && !Attestation::attestedSponsors(*shown, partnersOf(*shown, m_services.ctl)).empty());
    }
}

void EndSidebar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window restored from the taskbar shows its widgets again: that is no new visit of the step.
    if (event->spontaneous() || m_shownOnce) {
        return;
    }
    // Set before the timer starts, so a second showing in the meantime does not bring a second
    // save.
    m_shownOnce = true;
    // Once the page has its size: a sidebar of the arrangement replaced meanwhile is no longer on screen.
    QTimer::singleShot(0, this, [this] {
        if (isVisible()) {
            saveWhenShown();
        }
    });
}

void EndSidebar::saveWhenShown()
{
    // Nothing is written for a consultation, for a loto without a start date, for an imported one
    // or for one no longer found.
    GameNight* shown = night();
    if (m_consultation || !shown || !lotoStartDate(*shown) || shown->imported()) {
        return;
    }
    // The result is kept first, because both calls below read m_saved: refresh() for the note,
    // showAttestationsWritten() for the card.
    m_saved = m_services.interface.saveEndDocuments(*shown);
    refresh();
    showAttestationsWritten();
}

void EndSidebar::askToClose()
{
    // Only puts the question. The closing itself lies in the request's action, which carries a
    // copy of the loto's id.
    ConfirmationRequest request;
    request.title = QStringLiteral("Clôturer ce loto ?");
    request.message =
        QStringLiteral("Le récapitulatif, le journal et les attestations sont enregistrés dans le dossier "
                       "du loto.");
    request.button = QStringLiteral("Clôturer ce loto");
    // The action outlives this sidebar, which the closing itself replaces: it holds only what outlives it.
    request.action = m_services.interface.guarded([&navigator = m_services.navigator, id = m_nightId](
                                                      Interface& interface) { closeLoto(interface, navigator, id); });
    m_services.interface.setConfirmation(request);
}
