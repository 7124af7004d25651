/*
 * Draws a role as text on a coloured capsule, with an icon unless small and a chevron if asked.
 * sizeHint and paintEvent lay out the same pieces with the same gaps, so a change to one must be
 * made in the other, or the content is clipped or off balance. The kind drives text, icon and
 * colours; the colours are read from the theme at paint time, so a theme change needs only a
 * repaint.
 */
#include "views/partners/RoleChip.h"

#include "hall/Symbols.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/partners/PartnerTexts.h"

#include <QPainter>
#include <QPainterPath>

namespace
{
constexpr int gap = 6;
constexpr int chevronSize = 9;

struct KindColours
{
    QColor ink;
    QColor pale;
};

KindColours coloursOf(Sponsor::Kind kind, const AdminTheme& theme)
{
    // Without a default the compiler can warn when a new kind has no case; the return after the
    // switch covers a value outside the three.
    switch (kind) {
    case Sponsor::Kind::supplier:
        return {theme.inkSecondary, theme.separator};
    case Sponsor::Kind::donor:
        return {theme.donorInk, theme.donorPale};
    case Sponsor::Kind::sponsor:
        return {theme.sponsorInk, theme.sponsorPale};
    }
    return {theme.ink, theme.separator};
}
} // namespace

RoleChip::RoleChip(AdminThemed& look, Sponsor::Kind kind, bool chevron, bool small, QWidget* parent)
    : QAbstractButton(parent)
    , m_look(look)
    , m_kind(kind)
    , m_chevron(chevron)
    , m_small(small)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(kindLabel(kind));
    connect(&m_look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
}

void RoleChip::setKind(Sponsor::Kind kind)
{
    if (kind == m_kind) {
        return;
    }
    m_kind = kind;
    setAccessibleName(kindLabel(kind));
    // The label's width depends on the kind, so the layout has to ask for sizeHint again; a
    // repaint alone would keep the old width.
    updateGeometry();
    update();
}

void RoleChip::setChevron(bool chevron)
{
    if (chevron != m_chevron) {
        m_chevron = chevron;
        updateGeometry();
        update();
    }
}

QFont RoleChip::labelFont() const
{
    return adminFont(m_small ? 12 : 13, AdminWeight::semibold);
}

QSize RoleChip::sizeHint() const
{
    const QFontMetrics metrics(labelFont());
    // A 60 px label with icon and chevron: 60 + 21 + 19 = 100, plus 10 on each side gives 120.
    int width = metrics.horizontalAdvance(kindLabel(m_kind));
    if (!m_small) {
        width += iconSize() + 4 + gap;
    }
    if (m_chevron) {
        width += gap + chevronSize + 4;
    }
    const QSize inset = m_small ? QSize(8, 2) : QSize(10, 5);
    return {width + 2 * inset.width(), metrics.height() + 2 * inset.height()};
}

void RoleChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const KindColours colours = coloursOf(m_kind, m_look.theme());
    const QRectF box = QRectF(rect());
    QPainterPath capsule;
    capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.fillPath(capsule, colours.pale);
    // The capsule is already filled, so a press dims only the icon, text and chevron.
    if (isDown()) {
        painter.setOpacity(0.7);
    }
    const QSize inset = m_small ? QSize(8, 2) : QSize(10, 5);
    qreal x = inset.width();
    if (!m_small) {
        const QRectF icon(x, 0, iconSize() + 4, height());
        drawSymbol(painter, kindSymbol(m_kind), icon, iconSize(), colours.ink);
        x += icon.width() + gap;
    }
    painter.setFont(labelFont());
    painter.setPen(colours.ink);
    const int labelWidth = QFontMetrics(labelFont()).horizontalAdvance(kindLabel(m_kind));
    painter.drawText(QRectF(x, 0, labelWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, kindLabel(m_kind));
    x += labelWidth + gap;
    if (m_chevron) {
        drawSymbol(painter,
                   QStringLiteral("chevron.down"),
                   QRectF(x, 0, chevronSize + 4, height()),
                   chevronSize + 3,
                   colours.ink);
    }
}
