/*
 * Draws a capsule button whose label is either painted here, as symbol or spinner plus title, or
 * supplied by the caller as a child widget. The painted label goes through an off-screen layer
 * with the capsule; a child paints itself, so syncLabelWidget() passes it the colour, geometry and
 * opacity. Sizes and painting share padding(), labelFont() and symbolSlotWidth(), which keeps the
 * measured label equal to the drawn one.
 */
#include "views/look/AdminButton.h"

#include "hall/Symbols.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/look/BusyAction.h"
#include "views/look/BusyIcon.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTimer>

#include <cmath>

namespace
{
// The padding of the regular size, then of the small size that the strips of the banners use.
constexpr QSize regularPadding(18, 9);
constexpr QSize smallPadding(10, 3);
constexpr int symbolGap = 6;
constexpr int spinnerSide = 16;

QColor faded(QColor colour, float alpha)
{
    colour.setAlphaF(alpha);
    return colour;
}

// The radius is half the shorter side, so a 100 by 34 box gets ends of radius 17. Fill, border and
// hit area all use this shape.
QPainterPath capsule(const QRectF& box)
{
    QPainterPath path;
    const qreal radius = std::min(box.height(), box.width()) / 2.0;
    path.addRoundedRect(box, radius, radius);
    return path;
}
} // namespace

ButtonColors buttonColors(AdminButtonKind kind, const AdminTheme& theme)
{
    switch (kind) {
    case AdminButtonKind::primary:
        return {theme.primary, theme.onAccent, std::nullopt};
    case AdminButtonKind::announce:
        return {theme.announce, theme.onAnnounce, std::nullopt};
    case AdminButtonKind::secondary:
        return {theme.surface, theme.ink, theme.borderStrong};
    case AdminButtonKind::dark:
        return {theme.ink, theme.onAccent, std::nullopt};
    case AdminButtonKind::help:
        return {theme.ball, theme.ink, std::nullopt};
    case AdminButtonKind::presenter:
        return {theme.presenter, theme.onAccent, std::nullopt};
    case AdminButtonKind::ai:
        return {theme.ai, theme.aiInk, faded(theme.aiInk, 0.25f)};
    case AdminButtonKind::danger:
        return {theme.danger, theme.onAccent, std::nullopt};
    }
    // Reached only by a value outside the enum. With no default in the switch, a compiler can warn
    // about a kind that was added without colours.
    return {theme.primary, theme.onAccent, std::nullopt};
}

AdminButton::AdminButton(AdminThemed& look, AdminButtonKind kind, const QString& title, QWidget* parent)
    : QAbstractButton(parent)
    , m_look(look)
    , m_kind(kind)
{
    setText(title);
    setFont(adminFont(13));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(&m_look, &AdminThemed::themeChanged, this, [this] {
        syncLabelWidget();
        update();
    });
    // A label widget of the caller's dims with the pressed button.
    connect(this, &QAbstractButton::pressed, this, &AdminButton::syncLabelWidget);
    connect(this, &QAbstractButton::released, this, &AdminButton::syncLabelWidget);
}

void AdminButton::setKind(AdminButtonKind kind)
{
    m_kind = kind;
    syncLabelWidget();
    update();
}

void AdminButton::setSymbol(const QString& symbolName)
{
    m_symbol = symbolName;
    updateGeometry();
    update();
}

void AdminButton::setWrapping(bool wraps)
{
    m_wraps = wraps;
    QSizePolicy policy = sizePolicy();
    // Kept equal to m_wraps, which hasHeightForWidth() returns, so that policy and widget agree.
    policy.setHeightForWidth(wraps);
    setSizePolicy(policy);
    updateGeometry();
}

// The button owns the label through the parent link and deletes the previous one first, so the
// label passed must not be the one already set. Null brings back the symbol and title.
void AdminButton::setLabelWidget(QWidget* label)
{
    delete m_labelWidget;
    m_labelWidget = label;
    if (label) {
        label->setParent(this);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The child isn't part of the layer painted by paintEvent(), so it needs its own effect to
        // dim with the button.
        label->setGraphicsEffect(new QGraphicsOpacityEffect(label));
        label->setFont(labelFont());
        setAccessibleName(label->accessibleName());
        // Changing the parent hides a widget, so it has to be shown again.
        label->show();
    }
    syncLabelWidget();
    updateGeometry();
}

void AdminButton::setBusyFlag(BusyFlag* flag)
{
    m_busy = flag;
    if (!m_spinTimer) {
        m_spinTimer = new QTimer(this);
        m_spinTimer->setInterval(80);
        connect(m_spinTimer, &QTimer::timeout, this, [this] {
            // Eight phases of 80 ms make one turn in 640 ms.
            m_spinPhase = (m_spinPhase + 1) % 8;
            update();
        });
    }
    auto follow = [this](bool up) {
        // With animation off, the spinner still replaces the symbol but stands still.
        if (up && m_look.animated()) {
            m_spinTimer->start();
        } else {
            m_spinTimer->stop();
        }
        update();
    };
    if (flag) {
        connect(flag, &BusyFlag::changed, this, follow);
        // The flag may already be up, and changed reports later changes only.
        follow(flag->isUp());
    }
}

QFont AdminButton::labelFont() const
{
    QFont semibold = font();
    semibold.setWeight(QFont::Bold);
    return semibold;
}

qreal AdminButton::opacity() const
{
    // Tested before the pressed state, so a disabled button has a single look.
    if (!isEnabled()) {
        return m_disabledOpacity;
    }
    return isDown() ? 0.8 : 1.0;
}

// m_busy is a QPointer, so a flag that has been destroyed counts as down.
bool AdminButton::showsSpinner() const
{
    return m_busy && m_busy->isUp();
}

// Zero without symbol or spinner. With a 13 px font the side is max(16, 15) = 16, and the gap
// before a title makes it 22; the spinner uses the same slot as the symbol.
int AdminButton::symbolSlotWidth() const
{
    if (m_symbol.isEmpty() && !showsSpinner()) {
        return 0;
    }
    const int symbolSide = std::max(spinnerSide, font().pixelSize() + 2);
    return symbolSide + (text().isEmpty() ? 0 : symbolGap);
}

QSize AdminButton::sizeHint() const
{
    if (m_labelWidget) {
        return m_labelWidget->sizeHint() + QSize(2 * padding().width(), 2 * padding().height());
    }
    const QFontMetrics metrics(labelFont());
    // Rounded up, so that the title at its natural width is never elided.
    const int titleWidth = static_cast<int>(std::ceil(QFontMetricsF(labelFont()).horizontalAdvance(text()))) + 1;
    const int width = symbolSlotWidth() + titleWidth;
    const int height = std::max(metrics.height(), m_symbol.isEmpty() ? 0 : spinnerSide);
    return {width + 2 * padding().width(), height + 2 * padding().height()};
}

// Room for an ellipsis is enough, as the title can be elided down to it. A label widget isn't
// elided here, so its full size is the minimum.
QSize AdminButton::minimumSizeHint() const
{
    if (m_labelWidget) {
        return sizeHint();
    }
    const QFontMetrics metrics(labelFont());
    return {2 * padding().width() + symbolSlotWidth() + metrics.horizontalAdvance(QStringLiteral("…")),
            sizeHint().height()};
}

// Wraps the title in what padding and symbol leave: a regular button 200 px wide with a slot of 22
// has 200 - 36 - 22 = 142 px. A title 32 px tall there gives 32 + 18 = 50, and the result isn't
// less than the one-line height.
int AdminButton::heightForWidth(int width) const
{
    const QFontMetrics metrics(labelFont());
    const int textWidth = std::max(1, width - 2 * padding().width() - symbolSlotWidth());
    const QRect wrapped = metrics.boundingRect(QRect(0, 0, textWidth, 10000), Qt::TextWordWrap, text());
    return std::max(sizeHint().height(), wrapped.height() + 2 * padding().height());
}

void AdminButton::paintEvent(QPaintEvent*)
{
    // The button is drawn whole, then laid down at its opacity, so a border over the fill dims as one.
    QPixmap layer(size() * devicePixelRatioF());
    // The pixmap holds device pixels, 200 by 68 for a 100 by 34 button at ratio 2; setting the
    // ratio lets paintButton() keep working in logical coordinates.
    layer.setDevicePixelRatio(devicePixelRatioF());
    layer.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the layer is drawn.
        QPainter painter(&layer);
        paintButton(painter);
    }
    QPainter painter(this);
    painter.setOpacity(opacity());
    painter.drawPixmap(0, 0, layer);
}

void AdminButton::setSmall(bool small)
{
    m_small = small;
    updateGeometry();
    update();
}

QSize AdminButton::padding() const
{
    return m_small ? smallPadding : regularPadding;
}

void AdminButton::setTextRole(QColor AdminTheme::*role)
{
    m_textRole = role;
    syncLabelWidget();
    update();
}

void AdminButton::setDisabledOpacity(qreal opacity)
{
    if (!qFuzzyCompare(m_disabledOpacity, opacity)) {
        m_disabledOpacity = opacity;
        syncLabelWidget();
        update();
    }
}

ButtonColors AdminButton::labelColours() const
{
    ButtonColors colours = buttonColors(m_kind, m_look.theme());
    if (m_textRole) {
        colours.text = m_look.theme().*m_textRole;
    }
    return colours;
}

void AdminButton::paintButton(QPainter& painter) const
{
    const ButtonColors colours = labelColours();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());
    painter.fillPath(capsule(box), colours.fill);
    if (colours.border) {
        painter.setPen(QPen(*colours.border, 1.0));
        // A 1 px pen is centred on its path, so the half-pixel inset keeps the whole border inside
        // the capsule.
        painter.drawPath(capsule(box.adjusted(0.5, 0.5, -0.5, -0.5)));
    }
    if (m_labelWidget) {
        return;
    }
    const QRect content =
        rect().adjusted(padding().width(), padding().height(), -padding().width(), -padding().height());
    const QFontMetrics metrics(labelFont());
    const int slot = symbolSlotWidth();
    const int textSpace = std::max(0, content.width() - slot);
    const int align = m_wraps ? Qt::AlignCenter | Qt::TextWordWrap : Qt::AlignCenter;
    const QString shown = m_wraps ? text() : metrics.elidedText(text(), Qt::ElideRight, textSpace);
    // A wrapping title takes all the space left, which puts the symbol at the left edge of the
    // content. On one line the pair is centred: in 100 px, a slot of 22 and a title of 50 start at
    // (100 - 22 - 50) / 2 = 14.
    const int textWidth = m_wraps ? textSpace : std::min(textSpace, metrics.horizontalAdvance(shown));
    // Symbol and title are centred together in the capsule.
    const int left = content.left() + (content.width() - slot - textWidth) / 2;
    if (slot > 0) {
        const QRectF symbolBox(left, content.top(), slot - (text().isEmpty() ? 0 : symbolGap), content.height());
        if (showsSpinner()) {
            const QRectF frame(0, 0, spinnerSide, spinnerSide);
            paintBusySpinner(painter, frame.translated(symbolBox.center() - frame.center()), colours.text, m_spinPhase);
        } else {
            drawSymbol(painter, m_symbol, symbolBox, font().pixelSize(), colours.text);
        }
    }
    painter.setFont(labelFont());
    painter.setPen(colours.text);
    painter.drawText(QRect(left + slot, content.top(), textWidth, content.height()), align, shown);
}

void AdminButton::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    syncLabelWidget();
}

void AdminButton::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    // Also arrives when a parent is enabled or disabled, which setting this button alone wouldn't
    // cover.
    if (event->type() == QEvent::EnabledChange) {
        syncLabelWidget();
    }
}

void AdminButton::syncLabelWidget()
{
    if (!m_labelWidget) {
        return;
    }
    QPalette colours = m_labelWidget->palette();
    colours.setColor(QPalette::ButtonText, labelColours().text);
    m_labelWidget->setPalette(colours);
    m_labelWidget->setGeometry(
        rect().adjusted(padding().width(), padding().height(), -padding().width(), -padding().height()));
    // Skipped if the label's effect has been removed or replaced by another type.
    if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(m_labelWidget->graphicsEffect())) {
        effect->setOpacity(opacity());
    }
}

// Leaves the corners outside the rounded ends unclickable.
bool AdminButton::hitButton(const QPoint& pos) const
{
    return capsule(QRectF(rect())).contains(pos);
}
