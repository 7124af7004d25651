/*
 * Draws a switch and ties it to a bound value in both directions: a toggle by the user writes the
 * binding, and refresh() reads it back without emitting toggled. The caller has to call refresh()
 * when the value changes elsewhere.
 */
#include "views/settings/SwitchToggle.h"

#include "views/look/AdminThemed.h"

#include <QPainter>

SwitchToggle::SwitchToggle(AdminThemed& look, SettingsBinding<bool> value, QWidget* parent)
    : QAbstractButton(parent)
    , m_look(look)
    , m_value(std::move(value))
{
    setCheckable(true);
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    refresh();
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        // Writes only a real difference, so a setter that saves isn't run for nothing.
        if (m_value.get() != on) {
            m_value.set(on);
        }
    });
    connect(&m_look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
}

void SwitchToggle::refresh()
{
    // Without the blocker, setChecked() would emit toggled while the value is merely being read.
    const QSignalBlocker quiet(this);
    setChecked(m_value.get());
    update();
}

void SwitchToggle::checkStateSet()
{
    update();
}

void SwitchToggle::paintEvent(QPaintEvent*)
{
    const AdminTheme& theme = m_look.theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) {
        painter.setOpacity(0.5);
    }
    const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(isChecked() ? Qt::NoPen : QPen(theme.borderStrong, 1.0));
    painter.setBrush(isChecked() ? theme.primary : theme.inactive);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    // At 40 by 24 the knob is 20 wide and keeps a margin of 2: x is 2 when off and 40 - 2 - 20 =
    // 18 when on.
    const double knob = height() - 4;
    const double x = isChecked() ? width() - 2 - knob : 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.surface);
    painter.drawEllipse(QRectF(x, 2, knob, knob));
}
