/*
 * Draws a partner's logo as a button: the image if there is one, else the initials, else a symbol.
 * setPartner works out what to show and keeps it, and paintEvent draws from that without loading
 * anything. Clicks get through only after setInteractive(true).
 */
#include "views/partners/PartnerLogo.h"

#include "engine/GameNightController.h"
#include "hall/Symbols.h"
#include "model/GameNight.h"
#include "model/Sponsors.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/partners/PartnerTexts.h"

#include <QPainter>
#include <QPainterPath>

namespace
{
constexpr int imageInset = 5;
}

PartnerLogo::PartnerLogo(AdminThemed& look, GameNightController& ctl, QSize size, int radius, QWidget* parent)
    : QAbstractButton(parent)
    , m_look(look)
    , m_ctl(ctl)
    , m_size(size)
    , m_radius(radius)
{
    setFixedSize(size);
    setFocusPolicy(Qt::NoFocus);
    setInteractive(false);
    connect(&m_look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
}

void PartnerLogo::setPartner(const Sponsor& partner)
{
    const GameNight* night = m_ctl.night();
    // Without an open night there is no path, so any image held before is dropped below.
    const std::optional<QString> path =
        night ? partner.logoURL(m_ctl.dataLocation(), night->id()) : std::optional<QString>();
    if (path != m_path) {
        m_path = path;
        // Logo file names are never reused, so the cache never hands back a stale image.
        m_image = path ? Sponsors::logoImage(*path) : std::nullopt;
    }
    m_initials = partnerInitials(partner.name);
    // Depends on the partner having a logo, not on the image loading, so initials standing in for
    // an unreadable image are on white too.
    m_onWhite = partner.logo.has_value();
    update();
}

void PartnerLogo::setInteractive(bool interactive)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, !interactive);
    setCursor(interactive ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void PartnerLogo::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const AdminTheme& theme = m_look.theme();
    // Half a pixel inwards, so the 1 px border falls on whole pixels and is not cut at the edge.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(frame, m_radius, m_radius);
    painter.fillPath(outline, m_onWhite ? QColor(Qt::white) : theme.field);
    // Set after the background and reset before the border, so a press fades only the content.
    if (isDown()) {
        painter.setOpacity(0.7);
    }
    if (m_image) {
        const QRectF room = QRectF(rect()).adjusted(imageInset, imageInset, -imageInset, -imageInset);
        // Small images are enlarged too. At 78 by 58 the room is 68 by 48, and an image of 200 by
        // 100 becomes 68 by 34.
        QSizeF fitted = QSizeF(m_image->size()).scaled(room.size(), Qt::KeepAspectRatio);
        QRectF target(QPointF(), fitted);
        target.moveCenter(room.center());
        painter.drawImage(target, *m_image);
    } else if (!m_initials.isEmpty()) {
        painter.setFont(adminFont(height() > 50 ? 17 : 13, AdminWeight::bold));
        painter.setPen(theme.inkMuted);
        painter.drawText(rect(), Qt::AlignCenter, m_initials);
    } else {
        drawSymbol(painter, QStringLiteral("photo.badge.plus"), rect(), 15, theme.inkMuted);
    }
    painter.setOpacity(1);
    painter.setPen(QPen(theme.border, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
}
