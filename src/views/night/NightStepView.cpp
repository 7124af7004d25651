/*
 * Lays out the first step as one scrolling column and keeps its parts in line with the engine.
 * Button clicks, loto changes, revisions and presenter mode all lead to refresh, which compares
 * the wanted state with the existing widgets and creates or drops the form, the open loto's card
 * and the list of earlier ones. Creation mode is a plain flag, changed through setCreatingNew, and
 * it ends when the id of the current loto changes.
 */
#include "views/night/NightStepView.h"

#include "app/Interface.h"
#include "app/StepLabels.h"
#include "app/StepNavigator.h"
#include "engine/GameNightController.h"
#include "model/GameNight.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/night/CurrentNightCard.h"
#include "views/night/NewLotoButton.h"
#include "views/night/NewNightCard.h"

#include <QLabel>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>

namespace
{
std::optional<QUuid> idOf(const GameNight* night)
{
    return night ? std::optional<QUuid>(night->id()) : std::nullopt;
}

QLabel* label(const QString& text, int pixelSize, AdminWeight weight, const QColor& colour)
{
    auto* shown = new QLabel(text);
    shown->setFont(adminFont(pixelSize, weight));
    shown->setWordWrap(true);
    QPalette colours = shown->palette();
    colours.setColor(QPalette::WindowText, colour);
    shown->setPalette(colours);
    return shown;
}
} // namespace

NightStepView::NightStepView(const NightStepServices& services, QWidget* parent)
    : QScrollArea(parent)
    , m_services(services)
    , m_column(new QWidget)
    , m_main(new QVBoxLayout)
    , m_button(new NewLotoButton(services.look))
    , m_currentID(idOf(services.ctl.night()))
{
    setObjectName(QStringLiteral("nightStepView"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, services.look.theme().background);
    m_column->setAutoFillBackground(true);
    m_column->setPalette(colours);
    setPalette(colours);

    auto* column = new QVBoxLayout(m_column);
    column->setSpacing(28);
    // No size has been measured yet: the initial 1200 gives the wide padding until the first
    // resize.
    column->setContentsMargins(paddingFor(m_width));
    column->addWidget(makeHeader());
    m_main->setSpacing(24);
    m_main->addWidget(m_button);
    column->addLayout(m_main);
    column->addStretch(1);
    setWidget(m_column);

    connect(m_button, &NewLotoButton::pressed, this, [this] { setCreatingNew(true); });
    connect(&services.ctl, &GameNightController::nightChanged, this, &NightStepView::followCurrentNight);
    connect(&services.ctl, &GameNightController::revisionChanged, this, &NightStepView::refresh);
    connect(&services.interface, &Interface::presenterModeChanged, this, &NightStepView::refresh);
    refresh();
}

QWidget* NightStepView::makeHeader()
{
    const AdminTheme& theme = m_services.look.theme();
    auto* header = new QWidget;
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(label(QStringLiteral("Lotos"), 34, AdminWeight::heavy, theme.ink));
    column->addWidget(label(QStringLiteral("Tout reste sur cet ordinateur, sans compte et sans connexion pour la "
                                           "préparation et le jeu."),
                            15,
                            AdminWeight::regular,
                            theme.inkMuted));
    return header;
}

GameNight* NightStepView::openNight() const
{
    GameNight* night = m_services.ctl.night();
    return night && night->status() != GameNightStatus::closed && !night->imported() ? night : nullptr;
}

void NightStepView::setCreatingNew(bool on)
{
    if (m_creatingNew == on) {
        return;
    }
    m_creatingNew = on;
    refresh();
}

// The two directions have separate thresholds: 1200 gives 48 and 40, 900 gives 48 and 24, 800
// gives 24 and 24.
QMargins NightStepView::paddingFor(int width)
{
    const int horizontal = width >= 820 ? 48 : 24;
    const int vertical = width >= 960 ? 40 : 24;
    return {horizontal, vertical, horizontal, vertical};
}

QMargins NightStepView::padding() const
{
    return m_column->layout()->contentsMargins();
}

void NightStepView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // Measured on the viewport after the base class has handled the resize, so the width is the
    // one the column really gets, without a scroll bar that takes up room.
    m_width = viewport()->width();
    m_column->layout()->setContentsMargins(paddingFor(m_width));
}

// Compares ids because the signal may also come for the same loto, and a half-filled form must
// then stay open. The refresh at the end is needed even after a change: setCreatingNew returns
// early when the mode was already off.
void NightStepView::followCurrentNight()
{
    const std::optional<QUuid> id = idOf(m_services.ctl.night());
    if (id != m_currentID) {
        m_currentID = id;
        setCreatingNew(false);
    }
    refresh();
}

// May be called at any time and as often as needed: parts that already fit are left alone, so
// typed values survive a refresh.
void NightStepView::refresh()
{
    if (m_creatingNew && !m_form) {
        m_form = new NewNightCard(m_services, [this] { setCreatingNew(false); });
        m_main->insertWidget(0, m_form);
    } else if (!m_creatingNew && m_form) {
        m_form->hide();
        // Deletion waits for the event loop because the form's own cancel click can lead here.
        // Hiding it takes it off the screen at once, and the cleared pointer lets a later call
        // make a new form.
        m_form->deleteLater();
        m_form = nullptr;
    }

    GameNight* current = m_services.ctl.night();
    const bool playing = current && m_services.navigator.nightPhase(current).phase == LotoPhase::playing;
    m_button->setLocked(playing, playing ? lotoStartDate(*current) : std::nullopt);
    // The button is hidden, not removed, so it keeps its place in the layout, and the card's
    // position below is counted from it.
    m_button->setVisible(!m_creatingNew && !m_services.interface.presenterMode());

    GameNight* open = m_creatingNew ? nullptr : openNight();
    if (m_card && (!open || &m_card->night() != open)) {
        m_card->hide();
        m_card->deleteLater();
        m_card = nullptr;
    }
    if (open && !m_card) {
        m_card = new CurrentNightCard(m_services, *open);
        m_main->insertWidget(m_main->indexOf(m_button) + 1, m_card);
    }

    // The loto left out of the list is fixed for the card's life: another one makes another card.
    const std::optional<QUuid> openID = idOf(openNight());
    // The id comes from openNight() and not from the local open, which is null in creation mode:
    // showing the form therefore leaves the list alone. When the loto closes, the id becomes empty
    // and a new list is made that no longer leaves it out.
    if (m_previous && m_previous->currentID() != openID) {
        m_previous->hide();
        m_previous->deleteLater();
        m_previous = nullptr;
    }
    if (!m_previous) {
        m_previous = new PreviousLotosCard(m_services, openID);
        m_main->addWidget(m_previous);
    }
}
