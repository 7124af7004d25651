/*
 * Paints one clickable row for a document to print and turns a click into a preview request. The
 * printed state is not stored: refresh() and paintEvent() both ask isPrinted() again, so a change
 * of revision needs no more than a new accessible name and a repaint. sizeHint() and paintEvent()
 * work from the same paddings and fonts, and a change to one must be made in the other or the
 * texts get cut.
 */
#include "views/documents/PrintableButton.h"

#include "app/Interface.h"
#include "documents/PrintRecords.h"
#include "hall/Symbols.h"
#include "model/UserDefaults.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"

#include <QPainter>

#include <algorithm>

namespace
{
constexpr int padX = 14;
constexpr int padY = 6;
constexpr int symbolSize = 13;
// The symbol's slot is 13 + 3 = 16 px wide, so the texts start at 14 + 16 + 8 = 38 px.
constexpr int symbolSlot = symbolSize + 3;
constexpr int gap = 8;

QFont titleFont()
{
    return adminFont(14, AdminWeight::semibold);
}

QFont subtitleFont()
{
    return adminFont(11);
}
} // namespace

PrintableButton::PrintableButton(AdminThemed& look,
                                 Interface& interface,
                                 UserDefaults& defaults,
                                 const Row& row,
                                 GameNight& night,
                                 std::function<void(const ExportPreview&)> open,
                                 QWidget* parent)
    : QAbstractButton(parent)
    , m_look(look)
    , m_defaults(defaults)
    , m_row(row)
    , m_night(night)
{
    setObjectName(QStringLiteral("printableButton-") + rawText(row.kind));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Each click makes a new id, so two clicks on the same row are two distinct requests. The
    // request carries the night's address, so the night must outlive the button.
    connect(this, &QAbstractButton::clicked, this, [this, open = std::move(open)] {
        open(ExportPreview{QUuid::createUuid(), &m_night, m_row.kind});
    });
    connect(&interface, &Interface::printablesRevisionChanged, this, &PrintableButton::refresh);
    connect(&look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
    refresh();
}

bool PrintableButton::isPrinted() const
{
    return PrintRecords::isPrinted(m_row.kind, m_night, m_defaults.settings());
}

void PrintableButton::refresh()
{
    // The texts are painted by hand, so this name is what a screen reader gets, for example
    // "Étiquettes, à coller sur chaque lot, à jour".
    setAccessibleName(m_row.title + QStringLiteral(", ") + m_row.subtitle +
                      (isPrinted() ? QStringLiteral(", à jour") : QString()));
    update();
}

QSize PrintableButton::sizeHint() const
{
    const QFontMetrics title(titleFont());
    const QFontMetrics subtitle(subtitleFont());
    // The wider of the two lines decides the width. At this size paintEvent() has textWidth + 1 px
    // for the texts, one to spare.
    const int textWidth = std::max(title.horizontalAdvance(m_row.title), subtitle.horizontalAdvance(m_row.subtitle));
    const int textHeight = title.height() + subtitle.height();
    return {2 * padX + symbolSlot + gap + textWidth + 1, 2 * padY + std::max(textHeight, symbolSlot)};
}

void PrintableButton::paintEvent(QPaintEvent*)
{
    const AdminTheme& theme = m_look.theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isDown() ? 0.8 : 1.0);
    // Half a pixel inwards, so that the 1 px outline falls on whole pixels instead of blurring
    // over two.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(theme.borderStrong, 1));
    painter.setBrush(theme.surface);
    painter.drawRoundedRect(box, 12, 12);

    const bool printed = isPrinted();
    const int left = padX;
    drawSymbol(painter,
               printed ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("printer"),
               QRectF(left, 0, symbolSlot, height()),
               symbolSize,
               printed ? theme.primary : theme.ink);

    const QFontMetrics title(titleFont());
    const QFontMetrics subtitle(subtitleFont());
    const int textLeft = left + symbolSlot + gap;
    const int textWidth = width() - textLeft - padX;
    const int textHeight = title.height() + subtitle.height();
    const int top = (height() - textHeight) / 2;
    painter.setPen(theme.ink);
    painter.setFont(titleFont());
    painter.drawText(QRect(textLeft, top, textWidth, title.height()), Qt::AlignLeft | Qt::AlignVCenter, m_row.title);
    painter.setPen(theme.inkMuted);
    painter.setFont(subtitleFont());
    painter.drawText(QRect(textLeft, top + title.height(), textWidth, subtitle.height()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     m_row.subtitle);
}
