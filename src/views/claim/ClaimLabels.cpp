/*
 * Helpers that create themed labels, size wrapping ones and empty layouts so that a card can be
 * rebuilt.
 */
#include "views/claim/ClaimLabels.h"

#include "hall/Symbols.h"
#include "views/settings/ThemedLabel.h"

#include <QLayout>

ThemedLabel* claimLabel(
    AdminThemed& look, const QString& text, const QFont& font, QColor AdminTheme::*role, bool wraps, QWidget* parent)
{
    auto* label = new ThemedLabel(look, text, font, role, parent);
    label->setWordWrap(wraps);
    return label;
}

void holdToWidth(QLabel& label, int maximum)
{
    int widest = 0;
    for (const QString& line : label.text().split(u'\n')) {
        // The extra pixel keeps rounding from wrapping a line that just fits. With a maximum of
        // 300, a longest line of 120 gives a width of 121 and one of 400 gives 300.
        widest = std::max(widest, label.fontMetrics().horizontalAdvance(line) + 1);
    }
    label.setWordWrap(true);
    label.setFixedWidth(std::min(widest, maximum));
}

QFont spacedFont(int pixelSize, AdminWeight weight, double spacing)
{
    QFont font = adminFont(pixelSize, weight);
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return font;
}

ThemedLabel* symbolLabel(AdminThemed& look, const QString& symbol, double pixelSize, QColor AdminTheme::*role)
{
    auto* label = new ThemedLabel(look, symbolGlyph(symbol).value_or(QString()), symbolFont(pixelSize), role);
    label->setAccessibleName(QString());
    return label;
}

void clearLayout(QLayout& layout)
{
    // takeAt() hands over ownership, so each item is deleted here; for a nested layout the item is
    // the layout itself.
    while (QLayoutItem* item = layout.takeAt(0)) {
        if (QLayout* inner = item->layout()) {
            clearLayout(*inner);
        }
        if (QWidget* widget = item->widget()) {
            // Hidden at once, because deleteLater() would leave it on screen until the event loop
            // runs.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}
