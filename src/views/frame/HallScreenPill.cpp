/*
 * Shows one of two children, the pill while the hall window is open or a warning row with an open
 * button while it is closed. ScreenManager holds the state; its signals and the theme's all lead
 * to refresh(), which rewrites every text, colour and menu entry from the current values. User
 * actions go the other way, to ScreenManager, Interface or the openHallWindow callback, and do not
 * touch the labels themselves. The panel has to be built before the first refresh(), which writes
 * into its button and menu.
 */
#include "views/frame/HallScreenPill.h"

#include "app/Interface.h"
#include "app/MenuShortcuts.h"
#include "hall/ScreenManager.h"
#include "hall/Symbols.h"
#include "views/look/AdminButton.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/look/BusyIcon.h"
#include "views/look/Popover.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
constexpr int pillRadius = 15;

// The pill itself: "tv" and the state, on the pale accent, the whole capsule taking the click.
class Pill final : public QPushButton
{
public:
    Pill(AdminThemed& look, QWidget* parent)
        : QPushButton(parent)
        , m_look(look)
    {
        setFont(adminFont(13, AdminWeight::semibold));
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    // Adds up what paintEvent() lays out: 12 of padding, 16 for the symbol, a gap of 6, the text
    // and 12 of padding. A text 100 wide gives 146. The height is the line plus 6 above and below,
    // but at least 30.
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        const int width = 12 + 16 + 6 + metrics.horizontalAdvance(text()) + 12;
        return {width, std::max(30, metrics.height() + 12)};
    }
    QSize minimumSizeHint() const override { return {0, std::max(30, fontMetrics().height() * 2 + 12)}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AdminTheme& theme = m_look.theme();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.primaryPale);
        painter.drawRoundedRect(QRectF(rect()), pillRadius, pillRadius);
        const QRectF inner = QRectF(rect()).adjusted(12, 6, -12, -6);
        drawSymbol(painter,
                   QStringLiteral("tv"),
                   QRectF(inner.left(), inner.top(), 16, inner.height()),
                   15,
                   theme.primaryDark);
        painter.setPen(theme.primaryDark);
        // The text starts 22 into the padded area, past the 16 of the symbol and the gap of 6;
        // these numbers must stay in step with sizeHint().
        painter.setFont(font());
        // At most two lines.
        painter.drawText(inner.adjusted(22, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, text());
    }

private:
    AdminThemed& m_look;
};

} // namespace

HallScreenPill::HallScreenPill(
    AdminThemed& look, ScreenManager& screens, Interface& ui, std::function<void()> openHallWindow, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_screens(screens)
    , m_ui(ui)
    , m_openHallWindow(std::move(openHallWindow))
    , m_pill(new Pill(look, this))
    , m_closedRow(new QWidget(this))
    , m_closedText(new QLabel(QStringLiteral("Écran de la salle fermé"), m_closedRow))
    , m_panel(new Popover(look, this))
{
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(m_pill);
    stack->addWidget(m_closedRow);
    m_pill->setObjectName(QStringLiteral("hallPill"));
    m_pill->setToolTip(QStringLiteral("Écran de la salle : afficher, plein écran (") +
                       shortcutText(hallFullScreenShortcut()) + QStringLiteral("), choisir l’écran"));
    connect(m_pill, &QPushButton::clicked, this, &HallScreenPill::showControls);

    auto* closed = new QHBoxLayout(m_closedRow);
    closed->setContentsMargins(0, 0, 0, 0);
    closed->setSpacing(8);
    auto* icon = new BusyIcon(look, QStringLiteral("tv.slash"), m_closedRow);
    icon->setFont(adminFont(13));
    m_closedText->setFont(adminFont(13, AdminWeight::semibold));
    // Under the narrow miniature the words wrap before the button shrinks.
    m_closedText->setWordWrap(true);
    closed->addWidget(icon);
    closed->addWidget(m_closedText, 1);
    auto* open = new AdminButton(look, AdminButtonKind::secondary, QStringLiteral("Ouvrir"), m_closedRow);
    open->setFont(adminFont(13));
    open->setObjectName(QStringLiteral("openHall"));
    open->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    closed->addWidget(open);
    // Calls the member at click time without a check, so the callback given to the constructor
    // must not be empty: calling an empty std::function throws.
    connect(open, &QAbstractButton::clicked, this, [this] { m_openHallWindow(); });

    // Creates m_fullScreen and m_destinations, which are null until here and which refresh() uses
    // without a check.
    buildPanel();
    connect(&screens, &ScreenManager::publicWindowOpenChanged, this, &HallScreenPill::refresh);
    connect(&screens, &ScreenManager::fullScreenChanged, this, &HallScreenPill::refresh);
    connect(&screens, &ScreenManager::currentPublicScreenNameChanged, this, &HallScreenPill::refresh);
    connect(&screens, &ScreenManager::screensChanged, this, &HallScreenPill::refresh);
    connect(&look, &AdminThemed::themeChanged, this, &HallScreenPill::refresh);
    refresh();
}

HallScreenPill::~HallScreenPill() = default;

// Runs once, from the constructor. It makes only the fixed parts; the full screen button's text
// and the menu's entries come from refresh().
void HallScreenPill::buildPanel()
{
    auto* column = new QVBoxLayout(m_panel);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(10);
    auto* title = new QLabel(QStringLiteral("Écran de la salle"), m_panel);
    title->setFont(adminFont(14, AdminWeight::semibold));
    column->addWidget(title);
    auto* show =
        new AdminButton(m_look, AdminButtonKind::secondary, QStringLiteral("Afficher l’écran de la salle"), m_panel);
    show->setFont(adminFont(13));
    connect(show, &QAbstractButton::clicked, this, &HallScreenPill::showHallWindow);
    column->addWidget(show, 0, Qt::AlignLeft);
    m_fullScreen = new AdminButton(m_look, AdminButtonKind::secondary, {}, m_panel);
    m_fullScreen->setFont(adminFont(13));
    connect(m_fullScreen, &QAbstractButton::clicked, this, &HallScreenPill::toggleFullScreen);
    column->addWidget(m_fullScreen, 0, Qt::AlignLeft);
    auto* destination = new QPushButton(QStringLiteral("Écran de destination"), m_panel);
    destination->setFont(adminFont(13));
    // QPushButton::setMenu() does not take ownership, so the button is made the menu's parent to
    // have it deleted along with it.
    m_destinations = new QMenu(destination);
    destination->setMenu(m_destinations);
    column->addWidget(destination, 0, Qt::AlignLeft);
}

// Rebuilds the whole menu at each refresh(). The entries belong to the menu, so clear() deletes
// the old ones and their connections before new ones are added.
void HallScreenPill::fillDestinations()
{
    m_destinations->clear();
    m_destinations->addAction(QStringLiteral("Automatique (premier écran externe)"), this, [this] {
        // No name stands for the automatic choice.
        m_ui.setPublicScreenName(std::nullopt);
    });
    m_destinations->addSeparator();
    for (const ScreenInfo& screen : m_screens.screens()) {
        // The name is copied because the action outlives the loop's reference. The primary mark
        // goes into the label only; the setting receives the bare name.
        const QString name = screen.name;
        m_destinations->addAction(name + (screen.isPrimary ? QStringLiteral(" (principal)") : QString()),
                                  this,
                                  [this, name] { m_ui.setPublicScreenName(name); });
    }
}

// Asks ScreenManager rather than the children's visibility, so the answer also holds while this
// widget itself is not on screen.
QString HallScreenPill::pillText() const
{
    return m_screens.publicWindowOpen() ? m_pill->text() : m_closedText->text();
}

QWidget* HallScreenPill::controls() const
{
    return m_panel;
}

bool HallScreenPill::controlsShown() const
{
    return m_panel->isVisible();
}

void HallScreenPill::showControls()
{
    // The pill is hidden while the hall window is closed, so the panel would have nothing visible
    // to stand by.
    if (!m_screens.publicWindowOpen()) {
        return;
    }
    m_panel->showBy(*m_pill);
}

// The callback runs first, since the window may exist only after it; publicWindow() is read
// afterwards, and a null result ends the work there.
void HallScreenPill::showHallWindow()
{
    m_openHallWindow();
    if (QWidget* window = m_screens.publicWindow()) {
        // Raising and activating do not bring a minimised window back, so it is restored first.
        if (window->isMinimized()) {
            window->showNormal();
        }
        window->raise();
        window->activateWindow();
    }
}

// Changes no label here: the button and the pill get their new words when fullScreenChanged leads
// to refresh().
void HallScreenPill::toggleFullScreen()
{
    if (!m_screens.publicWindowOpen()) {
        m_ui.notify(QStringLiteral("Ouvrez d’abord l’écran de la salle."));
        return;
    }
    m_screens.togglePublicFullScreen();
}

// Takes nothing from the signal that called it and reads everything anew, so it can be called at
// any time after buildPanel() and as often as needed.
void HallScreenPill::refresh()
{
    const AdminTheme& theme = m_look.theme();
    const bool open = m_screens.publicWindowOpen();
    m_pill->setVisible(open);
    m_closedRow->setVisible(!open);
    if (!open) {
        // Closes the panel along with the window it controls, as the pill it was opened from has
        // just been hidden.
        m_panel->hide();
    }
    // A display that gives no name is shown as the window's state alone.
    const QString name = m_screens.currentPublicScreenName().value_or(QString());
    // Without a display name, a windowed hall screen reads "Salle : ouverte · fenêtre".
    m_pill->setText(QStringLiteral("Salle : ") + (name.isEmpty() ? QStringLiteral("ouverte") : name) +
                    QStringLiteral(" · ") +
                    (m_screens.fullScreen() ? QStringLiteral("plein écran") : QStringLiteral("fenêtre")));
    m_pill->setAccessibleName(m_pill->text());
    m_pill->updateGeometry();
    setForeground(*m_closedText, theme.alert);
    // The icon is not kept as a member but looked up in the closed row. The result is dereferenced
    // at once, so the constructor must have put a BusyIcon there before the first refresh().
    setForeground(*m_closedRow->findChild<BusyIcon*>(), theme.alert);
    const QString keys = QStringLiteral(" (") + shortcutText(hallFullScreenShortcut()) + QStringLiteral(")");
    // The button names what a click will do, not the present state: in full screen it offers to
    // leave it.
    m_fullScreen->setText(
        (m_screens.fullScreen() ? QStringLiteral("Quitter le plein écran") : QStringLiteral("Plein écran")) + keys);
    m_panel->setPalette(adminPalette(theme));
    fillDestinations();
}
