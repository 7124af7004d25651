/*
 * Lays out one warning strip as a row of icon, wrapped message and optional button, over a
 * background it paints itself. The build given at construction fixes the padding, the font weight
 * and which colours are used. Icon and text take their colours from palettes, filled at
 * construction and again at each theme change, while the background reads the current theme at
 * each paint. The layout's margins and the painting share one rule: the bottom pixel row belongs
 * to the hairline.
 */
#include "views/frame/BannerStrip.h"

#include "views/look/AdminButton.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/look/BusyIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace
{
constexpr double accentOpacity = 0.12;
constexpr int titleThreeSize = 20;
constexpr int calloutSize = 16;
} // namespace

BannerStrip::BannerStrip(
    AdminThemed& look, const QString& symbol, AccentOf accent, const QString& message, Build build, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_accent(accent)
    , m_build(build)
    , m_icon(new BusyIcon(look, symbol, this))
    , m_message(new QLabel(message, this))
{
    auto* row = new QHBoxLayout(this);
    // Loud gives 12 pixels above the row and 13 below, standard 8 and 9.
    const int padY = build == Build::loud ? 12 : 8;
    row->setContentsMargins(16, padY, 16, padY + 1); // the last pixel is the hairline
    row->setSpacing(12);
    m_icon->setFont(adminFont(titleThreeSize));
    m_message->setTextFormat(Qt::PlainText);
    // The policy first: setting one afterwards would drop the height-for-width that word wrap gives the label,
    // and the strip would take the height of a label some eighty characters wide.
    m_message->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_message->setWordWrap(true);
    m_message->setFont(adminFont(calloutSize, build == Build::loud ? AdminWeight::semibold : AdminWeight::regular));
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    row->addWidget(m_message, 1, Qt::AlignVCenter);
    setAccessibleName(message);
    applyColours();
    connect(&look, &AdminThemed::themeChanged, this, [this] {
        applyColours();
        update();
    });
}

AdminButton* BannerStrip::addAction(const QString& title)
{
    m_action = new AdminButton(m_look, AdminButtonKind::secondary, title, this);
    m_action->setObjectName(QStringLiteral("bannerAction"));
    m_action->setFont(adminFont(13));
    m_action->setSmall(true);
    m_action->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The message has stretch 1 and the button 0, so the button keeps its own size at the right
    // edge and the message wraps in what is left.
    static_cast<QHBoxLayout*>(layout())->addWidget(m_action, 0, Qt::AlignVCenter);
    return m_action;
}

void BannerStrip::setMessage(const QString& message)
{
    m_message->setText(message);
    setAccessibleName(message);
}

QString BannerStrip::message() const
{
    return m_message->text();
}

void BannerStrip::applyColours()
{
    const AdminTheme& theme = m_look.theme();
    const bool loud = m_build == Build::loud;
    // Each palette is copied, changed in one role and set back, which keeps its other roles.
    QPalette iconPalette = m_icon->palette();
    iconPalette.setColor(QPalette::WindowText, loud ? theme.onAccent : m_accent(theme));
    m_icon->setPalette(iconPalette);
    QPalette textPalette = m_message->palette();
    textPalette.setColor(QPalette::WindowText, loud ? theme.onAccent : theme.ink);
    m_message->setPalette(textPalette);
}

void BannerStrip::paintEvent(QPaintEvent*)
{
    const AdminTheme& theme = m_look.theme();
    QPainter painter(this);
    if (m_build == Build::loud) {
        painter.fillRect(rect(), theme.presenter);
    } else {
        QColor tint = m_accent(theme);
        tint.setAlphaF(accentOpacity);
        // The opaque background goes first: the tint has an alpha of 0.12 and would otherwise mix
        // with whatever lies beneath.
        painter.fillRect(rect(), theme.background);
        painter.fillRect(rect(), tint);
    }
    painter.fillRect(QRect(0, height() - 1, width(), 1), theme.border);
}
