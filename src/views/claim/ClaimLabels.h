#pragma once

#include "views/look/AdminFonts.h"
#include "views/look/AdminTheme.h"

#include <QString>

class AdminThemed;
class QLabel;
class QLayout;
class QWidget;
class ThemedLabel;

// The labels of the claim cards: plain text always (names come from the hall), in a theme colour.
ThemedLabel* claimLabel(AdminThemed& look,
                        const QString& text,
                        const QFont& font,
                        QColor AdminTheme::*role,
                        bool wraps = false,
                        QWidget* parent = nullptr);
// A wrapping label as wide as its longest line up to `maximum`, where it wraps: a layout would otherwise
// give a wrapping label a narrow width of its own choosing.
void holdToWidth(QLabel& label, int maximum);
// The admin font with letter spacing, for the small capital headings ("EN JEU", "ENSUITE").
QFont spacedFont(int pixelSize, AdminWeight weight, double spacing);
// A symbol glyph as a label of its own, in the symbol font.
ThemedLabel* symbolLabel(AdminThemed& look, const QString& symbol, double pixelSize, QColor AdminTheme::*role);
// Empties a layout and those within it; their widgets go once the current event is over, since one of
// them may be the button whose click is being handled.
void clearLayout(QLayout& layout);
