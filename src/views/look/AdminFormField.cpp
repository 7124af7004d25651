/*
 * Lays a caption over a box that holds the caller's input, and paints the box from the field
 * itself, since the box widget serves for geometry alone. Two signals drive it: a theme change
 * restyles caption and input and repaints, and the application's focus change goes through
 * setFocused, which repaints when the flag really flips. paintEvent reads the flag and the theme
 * afresh, so the field stores no colours for its box.
 */
#include "views/look/AdminFormField.h"

#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace
{
// The column's margins reserve this width at the left, right and bottom; above the box the 6 px
// spacing under the caption already leaves room for it, hence the top margin of 0.
constexpr int halo = 4;
constexpr int boxRadius = 10;
constexpr int haloRadius = 13;
} // namespace

AdminFormField::AdminFormField(
    AdminThemed& look, const QString& label, int minimumHeight, int fontPixelSize, QWidget* content, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_label(new QLabel(label))
    , m_box(new QWidget)
    , m_content(content)
    , m_fontPixelSize(fontPixelSize)
{
    m_label->setTextFormat(Qt::PlainText);
    m_label->setFont(adminFont(13, AdminWeight::semibold));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(halo, 0, halo, halo);
    column->setSpacing(6);
    column->addWidget(m_label);
    column->addWidget(m_box);
    // At least the given height, taller only when the input needs it.
    m_box->setMinimumHeight(minimumHeight);
    m_box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* inside = new QHBoxLayout(m_box);
    inside->setContentsMargins(14, 0, 14, 0);
    // Aligned vertically, the input keeps its own height in the middle of a taller box and still
    // fills the width.
    inside->addWidget(m_content, 1, Qt::AlignVCenter);
    styleContent();
    connect(&m_look, &AdminThemed::themeChanged, this, [this] {
        styleContent();
        update();
    });
    // Watched on the application because the focus may land on a child of the input rather than on
    // the input itself. `now` is null when no widget takes the focus, which counts as unfocused.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        setFocused(now && (now == m_content || m_content->isAncestorOf(now)));
    });
}

AdminFormField::~AdminFormField()
{
    // The input loses the focus while the widgets beneath this one are destroyed: no longer ours to show.
    disconnect(m_focusWatch);
}

void AdminFormField::styleContent()
{
    const AdminTheme& theme = m_look.theme();
    QPalette labelColours = m_label->palette();
    labelColours.setColor(QPalette::WindowText, theme.inkSecondary);
    m_label->setPalette(labelColours);
    m_content->setFont(adminFont(m_fontPixelSize));
    QPalette colours = m_content->palette();
    colours.setColor(QPalette::Text, theme.ink);
    // A transparent base lets the box painted by the field show through the input.
    colours.setColor(QPalette::Base, Qt::transparent);
    colours.setColor(QPalette::PlaceholderText, theme.inkMuted);
    m_content->setPalette(colours);
    if (auto* edit = qobject_cast<QLineEdit*>(m_content)) {
        edit->setFrame(false);
    }
}

QRect AdminFormField::boxRect() const
{
    return m_box->geometry();
}

void AdminFormField::setFocusShown(bool shown)
{
    m_focusShown = shown;
    // Applies the new setting at once: an input that already holds the focus lights up or goes
    // plain without waiting for the next focus change.
    setFocused(shown && m_content->hasFocus());
}

void AdminFormField::setFocused(bool focused)
{
    // Masked here, so that while the focus look is off isFocused() stays false too.
    focused = focused && m_focusShown;
    if (m_focused != focused) {
        m_focused = focused;
        update();
    }
}

void AdminFormField::paintEvent(QPaintEvent*)
{
    const AdminTheme& theme = m_look.theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(boxRect());
    if (m_focused) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.primaryPale);
        // Drawn first: the box then covers its middle, and a ring 4 px wide is left.
        painter.drawRoundedRect(box.adjusted(-halo, -halo, halo, halo), haloRadius, haloRadius);
    }
    const qreal borderWidth = m_focused ? 2.0 : 1.0;
    painter.setBrush(m_focused ? theme.surface : theme.field);
    painter.setPen(QPen(m_focused ? theme.primary : theme.borderStrong, borderWidth));
    // A pen straddles its path, so the path moves in by half the width to keep the border inside
    // the box: a 2 px border gives an inset of 1 and a radius of 9, whose outer edge still curves
    // at 10.
    const qreal inset = borderWidth / 2.0;
    painter.drawRoundedRect(box.adjusted(inset, inset, -inset, -inset), boxRadius - inset, boxRadius - inset);
}
