/*
 * Shows a row of round buttons, one per theme, and keeps the check on the one the binding names. A
 * click writes the binding and then re-reads it, and a change of theme re-reads it as well, so the
 * ring follows the bound value and not the click itself.
 */
#include "views/settings/ThemeSwatches.h"

#include "views/look/AdminThemed.h"

#include <QHBoxLayout>
#include <QPainter>

namespace
{
// The circle, its padding on both sides and 1 px more all round make 28 + 2 * 3 + 2 * 1 = 36, the
// size given by sizeHint(); the two change together.
constexpr double circle = 28;
constexpr double padding = 3;
constexpr double dot = 11;
} // namespace

ThemeSwatch::ThemeSwatch(AdminThemed& look, AdminThemeChoice choice, QWidget* parent)
    : QAbstractButton(parent)
    , m_look(look)
    , m_choice(choice)
{
    setCheckable(true);
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    setToolTip(adminThemeLabel(choice));
    setAccessibleName(QStringLiteral("Thème ") + adminThemeLabel(choice));
    setObjectName(QStringLiteral("swatch-") + adminThemeChoiceText(choice));
    connect(&m_look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
}

bool ThemeSwatch::hitButton(const QPoint& pos) const
{
    const QPointF centre = QRectF(rect()).center();
    const QPointF offset = QPointF(pos) - centre;
    // Compares squares, so no root is needed. From the centre (18, 18), a click at (27, 28) gives
    // 81 + 100 = 181, within 14 * 14 = 196; one at (28, 28) gives 200 and misses.
    return offset.x() * offset.x() + offset.y() * offset.y() <= (circle / 2) * (circle / 2);
}

void ThemeSwatch::paintEvent(QPaintEvent*)
{
    const AdminTheme& current = m_look.theme();
    const AdminTheme& own = adminTheme(m_choice);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF square(padding + 1, padding + 1, circle, circle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(own.primary);
    painter.drawEllipse(square);
    // Tucked into the lower right corner of the circle's square: from 21 to 32 on both axes.
    const QRectF dotBox(square.right() - dot, square.bottom() - dot, dot, dot);
    painter.setBrush(own.announce);
    painter.setPen(QPen(current.surface, 1.5));
    // Inset by half the 1.5 pen, so the outline stays within the dot's box.
    painter.drawEllipse(dotBox.adjusted(0.75, 0.75, -0.75, -0.75));
    if (isChecked()) {
        // A 2 px ring inside the padded square leaves a gap of 1 around the circle.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(current.ink, 2.0));
        painter.drawEllipse(QRectF(1, 1, circle + 2 * padding, circle + 2 * padding).adjusted(1, 1, -1, -1));
    }
}

ThemeSwatches::ThemeSwatches(AdminThemed& look, SettingsBinding<AdminThemeChoice> selection, QWidget* parent)
    : QWidget(parent)
    , m_selection(std::move(selection))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // Each swatch has 1 px of its own outside the padded square, so 6 between the widgets makes 8
    // between the squares.
    row->setSpacing(8 - 2);
    for (AdminThemeChoice choice : allAdminThemeChoices) {
        auto* swatch = new ThemeSwatch(look, choice);
        m_swatches.push_back(swatch);
        row->addWidget(swatch, 0, Qt::AlignVCenter);
        connect(swatch, &QAbstractButton::clicked, this, [this, choice] {
            m_selection.set(choice);
            // A click on the swatch already checked has just unchecked it; this checks it again
            // even when the choice stays the same and no themeChanged comes.
            refresh();
        });
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    refresh();
    // The bound choice is the admin window's theme: a new one, from here or elsewhere, moves the ring.
    connect(&look, &AdminThemed::themeChanged, this, &ThemeSwatches::refresh);
}

void ThemeSwatches::refresh()
{
    const AdminThemeChoice selected = m_selection.get();
    for (ThemeSwatch* swatch : m_swatches) {
        swatch->setChecked(swatch->choice() == selected);
    }
}
