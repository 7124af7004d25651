/*
 * A checkable row drawn entirely by hand: background, symbol, title and an optional warning badge.
 * The checked state and the badge flag decide what paintEvent() draws, and a change to either asks
 * for a repaint. badgeRect() is shared by the painting, the title's right limit and the tooltip
 * test, so the three follow the same place. Nothing here makes rows exclusive; that is left to
 * whatever holds them.
 */
#include "views/settings/SettingsPaneRow.h"

#include "hall/Symbols.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace
{
const QString badgeText = QStringLiteral("Champs obligatoires à remplir");
constexpr int padding = 12;
constexpr int symbolBox = 18;
constexpr int badgeBox = 18;
} // namespace

SettingsPaneRow::SettingsPaneRow(AdminThemed& look, SettingsPane pane, QWidget* parent)
    : QAbstractButton(parent)
    , m_look(look)
    , m_pane(pane)
{
    setCheckable(true);
    setText(settingsPaneTitle(pane));
    setObjectName(QStringLiteral("paneRow-") + settingsPaneText(pane));
    setMinimumHeight(36);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    connect(&m_look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
}

void SettingsPaneRow::setBadged(bool badged)
{
    if (badged == m_badged) {
        return;
    }
    m_badged = badged;
    // The badge is only painted, so assistive technology learns of it through this description,
    // which is emptied when the badge goes.
    setAccessibleDescription(badged ? badgeText : QString());
    update();
}

QRect SettingsPaneRow::badgeRect() const
{
    // Measured from the right edge and centred vertically: a row of 198 × 36 has its badge at x =
    // 198 - 12 - 18 = 168, y = 9.
    return {width() - padding - badgeBox, (height() - badgeBox) / 2, badgeBox, badgeBox};
}

void SettingsPaneRow::checkStateSet()
{
    // The fill, the ink and the title's weight all depend on the checked state.
    update();
}

bool SettingsPaneRow::event(QEvent* event)
{
    // The tooltip belongs to the badge alone, so the event is handled here rather than through
    // setToolTip(), which would cover the whole row.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (m_badged && badgeRect().contains(help->pos())) {
            QToolTip::showText(help->globalPos(), badgeText, this);
        } else {
            // Takes away a text still showing when the pointer has moved from the badge to the
            // rest of the row.
            QToolTip::hideText();
        }
        return true;
    }
    return QAbstractButton::event(event);
}

void SettingsPaneRow::paintEvent(QPaintEvent*)
{
    const AdminTheme& theme = m_look.theme();
    const bool selected = isChecked();
    const QColor ink = selected ? theme.onAccent : theme.ink;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.primary);
        painter.drawRoundedRect(QRectF(rect()), 9, 9);
    }
    const QRect symbol(padding, (height() - symbolBox) / 2, symbolBox, symbolBox);
    drawSymbol(painter, settingsPaneSymbol(m_pane), symbol, 17, ink);
    // QRect::right() is the last column inside the rectangle, hence the + 1: the title starts at
    // 12 + 18 + 6 = 36. In a row 198 wide it may run to 192, or to 164 with a badge.
    const int textLeft = symbol.right() + 1 + 6;
    // Without a badge the title may run into the right padding: the longest title needs it at this size.
    const int textRight = m_badged ? badgeRect().left() - 4 : width() - padding / 2;
    painter.setPen(ink);
    // 13 px of DejaVu Sans, wider than the system font of the list's design, fits the longest title in bold.
    painter.setFont(adminFont(13, selected ? AdminWeight::bold : AdminWeight::regular));
    painter.drawText(QRect(textLeft, 0, textRight - textLeft, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    if (m_badged) {
        drawSymbol(painter,
                   QStringLiteral("exclamationmark.circle.fill"),
                   badgeRect(),
                   17,
                   selected ? theme.onAccent : theme.alert);
    }
}
