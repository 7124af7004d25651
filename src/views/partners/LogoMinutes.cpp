/*
 * Shows a sponsor's minimum logo time between a minus and a plus button, or alone when it is
 * read-only. setPartner() loads the partner's identifier and minutes and sets the buttons
 * accordingly; a click goes through step(), which checks the range and hands the new value to the
 * controller. The widget does not change its own number after a click: the display moves on at the
 * next setPartner() call, which must therefore follow a change.
 */
#include "views/partners/LogoMinutes.h"

#include "app/Interface.h"
#include "engine/GameNightController.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/partners/SymbolButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace
{
// Same value as the constant of the intermission panel and as the initial m_minutes, so all three
// must change together.
constexpr qint64 minutesWithoutLoto = 5;

// Both ends count as valid. The buttons' state and step() share this test, so they cannot disagree
// on the limits.
bool withinBounds(qint64 minutes)
{
    return minutes >= LogoMinutes::fewest && minutes <= LogoMinutes::most;
}
} // namespace

LogoMinutes::LogoMinutes(AdminThemed& look, GameNightController& ctl, Interface& interface, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_ctl(ctl)
    , m_interface(interface)
    , m_minus(new SymbolButton(look, QStringLiteral("minus"), 12, &AdminTheme::ink, {30, 36}, false, this))
    , m_value(new QLabel(this))
    , m_plus(new SymbolButton(look, QStringLiteral("plus"), 12, &AdminTheme::ink, {30, 36}, false, this))
{
    setObjectName(QStringLiteral("logoMinutes"));
    m_minus->setObjectName(QStringLiteral("minutesMinusButton"));
    m_plus->setObjectName(QStringLiteral("minutesPlusButton"));
    m_minus->setAccessibleName(QStringLiteral("Une minute de moins"));
    m_plus->setAccessibleName(QStringLiteral("Une minute de plus"));
    m_value->setObjectName(QStringLiteral("minutesValue"));
    m_value->setTextFormat(Qt::PlainText);
    m_value->setFont(adminFont(14, AdminWeight::semibold));
    m_value->setAlignment(Qt::AlignCenter);
    m_value->setMinimumWidth(62);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setToolTip(QStringLiteral("Durée minimum d’affichage du logo prévue au contrat, cumulée sur les entractes (de 1 "
                              "à 20 min). Un rappel l’indique pendant l’entracte ; elle figure sur l’attestation."));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(0);
    row->addWidget(m_minus);
    row->addWidget(m_value);
    row->addWidget(m_plus);
    connect(m_minus, &QAbstractButton::clicked, this, [this] { step(-1); });
    connect(m_plus, &QAbstractButton::clicked, this, [this] { step(+1); });
    // The label's colour is set on it directly, so it must be set again at each theme change;
    // update() repaints the band, which reads the theme as it paints.
    connect(&m_look, &AdminThemed::themeChanged, this, [this] {
        setForeground(*m_value, m_look.theme().ink);
        update();
    });
    // The handler above runs only when the theme changes, so the first colour is set here.
    setForeground(*m_value, m_look.theme().ink);
}

// Call it again whenever the partner, the loto or the right to edit changes: the number, the
// buttons and the accessible name are all derived here.
void LogoMinutes::setPartner(const Sponsor& partner, bool editable)
{
    m_partner = partner.id;
    const GameNight* night = m_ctl.night();
    m_minutes = night ? partner.effectiveLogoMinutes(*night) : minutesWithoutLoto;
    m_value->setText(QString::number(m_minutes) + QStringLiteral(" min"));
    // Hidden buttons no longer give the row its height, so the read-only value gets 8 px above and
    // below instead.
    m_value->setContentsMargins(0, editable ? 0 : 8, 0, editable ? 0 : 8);
    m_minus->setVisible(editable);
    m_plus->setVisible(editable);
    // Each button is enabled only if its result is in range: at 1 minute the minus would give 0
    // and is off, at 20 the plus would give 21 and is off.
    m_minus->setEnabled(withinBounds(m_minutes - 1));
    m_plus->setEnabled(withinBounds(m_minutes + 1));
    setAccessibleName(QStringLiteral("Durée minimum d’affichage du logo : %1 minutes").arg(m_minutes));
}

void LogoMinutes::step(qint64 delta)
{
    const qint64 wanted = m_minutes + delta;
    if (!withinBounds(wanted)) {
        return;
    }
    // The value is computed before the call and captured by copy, so the action does not depend on
    // what m_minutes becomes meanwhile.
    m_interface.perform([this, wanted] { m_ctl.setSponsorLogoMinutes(wanted, m_partner); });
}

void LogoMinutes::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // Moved in by half a pixel so that the 1 px border lies wholly inside the widget instead of
    // being cut at its edges.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    painter.fillPath(shape, m_look.theme().field);
    painter.setPen(QPen(m_look.theme().border, 1));
    painter.drawPath(shape);
}
