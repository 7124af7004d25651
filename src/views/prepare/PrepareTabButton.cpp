/*
 * Draws a checkable tab by hand: title, optional dot and bar. sizeHint and paintEvent compute from
 * the same font, gap and dot size, so any change to the drawing must be made in both or the dot
 * gets clipped. The note decides whether the dot exists, and the checked state, set by the owner,
 * decides the title's colour and the bar.
 */
#include "views/prepare/PrepareTabButton.h"

#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace
{
constexpr double titleSize = 28;
constexpr int dotGap = 6;
// The bar is painted inside this margin: it takes the lowest 3 px of the 6, leaving 3 px between
// the text line and the bar.
constexpr int marginBelow = 6;
constexpr int barHeight = 3;

QString tabHelp(PrepareSection section)
{
    switch (section) {
    case PrepareSection::partners:
        return QStringLiteral("Les partenaires (fournisseurs, donateurs, sponsors) et leurs logos affichés pendant "
                              "l’entracte");
    case PrepareSection::products:
        return QStringLiteral("Les produits reçus : quantité, prix et provenance (don ou achat)");
    case PrepareSection::lots:
        return QStringLiteral("Le programme des parties et les produits à placer dans les lots");
    }
    return {};
}
} // namespace

PrepareTabButton::PrepareTabButton(AdminThemed& look, PrepareSection section, QWidget* parent)
    : QAbstractButton(parent)
    , m_look(look)
    , m_section(section)
{
    setText(sectionName(section));
    setToolTip(tabHelp(section));
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    // Fixed in both directions, so a layout gives the button exactly its sizeHint.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(&m_look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
}

void PrepareTabButton::setNote(const QString& note)
{
    // The header sets the notes at every refresh; an unchanged note must not trigger a new layout.
    if (note == m_note) {
        return;
    }
    m_note = note;
    setAccessibleDescription(note);
    // Gaining or losing the dot changes the width, so the layout has to ask for sizeHint again.
    updateGeometry();
    update();
}

QFont PrepareTabButton::titleFont() const
{
    return adminFont(titleSize, AdminWeight::heavy);
}

double PrepareTabButton::dotDiameter() const
{
    // With the title size of 28 this gives 8.4 px; the floor of 7 matters only for titles below
    // about 23.3.
    return std::max(0.3 * titleSize, 7.0);
}

QSize PrepareTabButton::sizeHint() const
{
    const QFontMetricsF metrics(titleFont());
    double width = metrics.horizontalAdvance(text());
    if (!m_note.isEmpty()) {
        // The dot adds 6 + 8.4 = 14.4 px to the width of the title.
        width += dotGap + dotDiameter();
    }
    // Rounded up, so that a fractional width never cuts the last letter or the dot.
    return QSize(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(metrics.height())) + marginBelow);
}

void PrepareTabButton::paintEvent(QPaintEvent*)
{
    const AdminTheme& theme = m_look.theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont font = titleFont();
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(isChecked() ? theme.ink : theme.inkMuted);
    // The point given to drawText is the baseline, so the ascent puts the top of the text line at
    // the widget's top edge.
    painter.drawText(QPointF(0, metrics.ascent()), text());
    if (!m_note.isEmpty()) {
        const double diameter = dotDiameter();
        // Starts right after the title and the gap, 0.12 × 28 = 3.36 px from the top.
        const QRectF dot(metrics.horizontalAdvance(text()) + dotGap, 0.12 * titleSize, diameter, diameter);
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.alert);
        painter.drawEllipse(dot);
    }
    if (isChecked()) {
        painter.fillRect(QRectF(0, height() - barHeight, width(), barHeight), theme.primary);
    }
}
