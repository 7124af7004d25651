/*
 * Small helpers that sheets use to build their labels, measure themselves and close. Labels take a
 * pointer to a theme colour instead of a colour value, which lets them look the colour up again
 * when the theme changes.
 */
#include "views/sheets/SheetParts.h"

#include "app/Interface.h"
#include "hall/Symbols.h"
#include "views/look/AdminThemed.h"
#include "views/settings/ThemedLabel.h"

#include <QDialog>
#include <QFontDatabase>
#include <QHBoxLayout>

QFont typedWordFont()
{
    // The font file is loaded once, at the first call. If it cannot be loaded the family list is
    // empty, and the name is left for Qt to resolve, with the monospace hint below.
    static const QString family = [] {
        const int id =
            QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QStringLiteral("DejaVu Sans Mono") : families.first();
    }();
    QFont font(family);
    font.setPixelSize(sheetTypedWordSize);
    font.setStyleHint(QFont::Monospace);
    return font;
}

QLabel* sheetLabel(
    AdminThemed& look, const QString& text, const QFont& font, QColor AdminTheme::*role, bool wraps, QWidget* parent)
{
    auto* label = new ThemedLabel(look, text, font, role, parent);
    label->setWordWrap(wraps);
    return label;
}

QWidget* symbolLine(AdminThemed& look,
                    const QString& symbolName,
                    const QString& text,
                    const QFont& font,
                    QColor AdminTheme::*role,
                    const QString& textName,
                    QWidget* parent)
{
    auto* line = new QWidget(parent);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // The font must have a pixel size, as the symbol is drawn two pixels larger: 24 for a 22 pixel
    // title. An unknown symbol gives an empty label.
    QLabel* symbol =
        sheetLabel(look, symbolGlyph(symbolName).value_or(QString()), symbolFont(font.pixelSize() + 2), role);
    symbol->setAlignment(Qt::AlignTop);
    QLabel* words = sheetLabel(look, text, font, role, true);
    words->setObjectName(textName);
    row->addWidget(symbol, 0, Qt::AlignTop);
    row->addWidget(words, 1);
    return line;
}

int layoutHeight(QLayout& layout, int width)
{
    // Negative when nothing in the layout depends on the width.
    const int height = layout.totalHeightForWidth(width);
    return height >= 0 ? height : layout.totalSizeHint().height();
}

void fitDialogToContent(QDialog& sheet)
{
    // Without a layout nothing happens, so install it first.
    if (QLayout* layout = sheet.layout()) {
        layout->setSizeConstraint(QLayout::SetFixedSize);
    }
}

void closeSheet(Interface& coordinator, AdminSheet sheet)
{
    if (coordinator.activeSheet() == sheet) {
        coordinator.setActiveSheet(std::nullopt);
    }
}
