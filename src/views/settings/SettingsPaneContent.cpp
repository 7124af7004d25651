#include "views/settings/SettingsPaneContent.h"

#include "views/look/AdminFonts.h"
#include "views/settings/AssociationSettingsSection.h"
#include "views/settings/SettingsRow.h"
#include "views/settings/SettingsSection.h"
#include "views/settings/ThemedLabel.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace
{
constexpr int paneColumnWidth = 560;

QLabel* mutedText(AdminThemed& look, const QString& text)
{
    auto* label = new ThemedLabel(look, text, adminFont(14), &AdminTheme::inkMuted);
    label->setObjectName(QStringLiteral("paneNote"));
    label->setWordWrap(true);
    return label;
}

// A section whose rows come with a later version: its title, the card, one neutral line.
SettingsSection* comingSection(AdminThemed& look, const QString& title)
{
    auto* section = new SettingsSection(look, title);
    auto* nothing = new QWidget;
    nothing->setFixedSize(0, 0);
    section->addRow(new SettingsRow(look,
                                    QStringLiteral("Ces réglages arrivent dans une prochaine version."),
                                    {std::nullopt, true, false},
                                    nothing));
    return section;
}

// A scroll view over a column of sections, `width` wide, at the left of the pane.
QWidget* scrolledColumn(const std::vector<QWidget*>& items, int width, const QMargins& padding)
{
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("paneColumn"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(padding);
    layout->setSpacing(20);
    for (QWidget* item : items) {
        layout->addWidget(item);
    }
    layout->addStretch();
    column->setFixedWidth(width + padding.left() + padding.right());
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("paneScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scroll->setWidget(column);
    scroll->viewport()->setAutoFillBackground(false);
    column->setAutoFillBackground(false);
    return scroll;
}

QWidget* paneColumn(const std::vector<QWidget*>& items)
{
    return scrolledColumn(items, paneColumnWidth, QMargins(32, 24, 32, 24));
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

QWidget* settingsPaneContent(
    SettingsPane pane, const GameNight* night, AdminThemed& look, UserDefaults& defaults, Interface& interface)
{
    const QString noLoto =
        QStringLiteral("Créez ou reprenez un loto pour régler l’écran de la salle, le tirage et l’annonce.");
    switch (pane) {
    case SettingsPane::hall:
        if (!night) {
            return standalone(mutedText(look, noLoto));
        }
        return scrolledColumn(
            {comingSection(look, QStringLiteral("ÉCRAN DE LA SALLE"))}, 402, QMargins(32, 24, 16, 24));
    case SettingsPane::draw:
        if (!night) {
            return standalone(mutedText(look, noLoto));
        }
        return paneColumn({comingSection(look, QStringLiteral("TIRAGE")),
                           comingSection(look, QStringLiteral("ANNONCE DES NUMÉROS"))});
    case SettingsPane::documents:
        if (!night) {
            return paneColumn(
                {comingSection(look, QStringLiteral("DOSSIER DES DOCUMENTS")),
                 mutedText(look, QStringLiteral("Créez ou reprenez un loto pour régler les bons de lot."))});
        }
        return paneColumn({comingSection(look, QStringLiteral("DOSSIER DES DOCUMENTS")),
                           comingSection(look, QStringLiteral("BONS DE LOT"))});
    case SettingsPane::association:
        return paneColumn({new AssociationSettingsSection(look, defaults, interface)});
    case SettingsPane::app:
        return paneColumn({comingSection(look, QStringLiteral("APPLICATION"))});
    }
    return new QWidget;
}
