/*
 * Builds the widget tree for one pane of the settings, choosing by pane and by whether a night is
 * open. Sections are normally stacked in a fixed-width scrolling column, while a pane with nothing
 * to set gets a lone note in a padded holder. Each call creates new widgets without a parent, so
 * the caller has to take ownership of the result.
 */
#include "views/settings/SettingsPaneContent.h"

#include "views/look/AdminFonts.h"
#include "views/settings/AppSettingsSection.h"
#include "views/settings/AssociationSettingsSection.h"
#include "views/settings/DocumentsFolderSection.h"
#include "views/settings/DrawSettingsPane.h"
#include "views/settings/HallSettingsPane.h"
#include "views/settings/SettingsPaneServices.h"
#include "views/settings/ThemedLabel.h"
#include "views/settings/VoucherSettingsSection.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace
{
constexpr int paneColumnWidth = 560;

// The label has no parent yet; it gets one when paneColumn() or standalone() puts it in a layout.
QLabel* mutedText(AdminThemed& look, const QString& text)
{
    auto* label = new ThemedLabel(look, text, adminFont(14), &AdminTheme::inkMuted);
    label->setObjectName(QStringLiteral("paneNote"));
    label->setWordWrap(true);
    return label;
}

// A scroll view over a column of sections, 560 wide, at the left of the pane.
QWidget* paneColumn(const std::vector<QWidget*>& items)
{
    const QMargins padding(32, 24, 32, 24);
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("paneColumn"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(padding);
    layout->setSpacing(20);
    // Adding an item to the layout makes the column its parent, so the sections are destroyed with
    // the column.
    for (QWidget* item : items) {
        layout->addWidget(item);
    }
    // The stretch takes the spare height, so a few short sections stay at the top instead of
    // spreading out.
    layout->addStretch();
    // The padding lies outside the 560 left for the sections: 560 + 32 + 32 makes the column 624
    // wide.
    column->setFixedWidth(paneColumnWidth + padding.left() + padding.right());
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("paneScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Resizing lets the column grow to the viewport's height, while its fixed width still holds;
    // the alignment then places it at the left of a wider pane.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scroll->setWidget(column);
    // These come after setWidget(), which turns on the column's own background fill; both are
    // switched off so that what lies behind the pane shows through.
    scroll->viewport()->setAutoFillBackground(false);
    column->setAutoFillBackground(false);
    return scroll;
}

QWidget* standalone(QWidget* text)
{
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(32, 32, 32, 32);
    layout->addWidget(text);
    layout->addStretch();
    return holder;
}
} // namespace

QWidget* settingsPaneContent(SettingsPane pane, const GameNight* night, const SettingsPaneServices& services)
{
    AdminThemed& look = services.look;
    const QString noLoto =
        QStringLiteral("Créez ou reprenez un loto pour régler l’écran de la salle, le tirage et l’annonce.");
    // The hall and draw panes bind to fields of the open night, so they are not built without one.
    // The documents pane keeps its folder section and replaces only the vouchers by a note, and
    // the last two panes do not depend on a night.
    switch (pane) {
    case SettingsPane::hall:
        if (!night) {
            return standalone(mutedText(look, noLoto));
        }
        // This pane is returned as it is, without the scrolling column the others get.
        return new HallSettingsPane(services);
    case SettingsPane::draw:
        if (!night) {
            return standalone(mutedText(look, noLoto));
        }
        return paneColumn({new DrawSettingsPane(services)});
    case SettingsPane::documents:
        if (!night) {
            return paneColumn(
                {new DocumentsFolderSection(look, services.interface),
                 mutedText(look, QStringLiteral("Créez ou reprenez un loto pour régler les bons de lot."))});
        }
        return paneColumn({new DocumentsFolderSection(look, services.interface), new VoucherSettingsSection(services)});
    case SettingsPane::association:
        return paneColumn({new AssociationSettingsSection(look, services.defaults, services.interface)});
    case SettingsPane::app:
        return paneColumn({new AppSettingsSection(look, services.defaults, services.interface)});
    }
    return new QWidget;
}
