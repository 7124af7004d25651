/*
 * Builds one button per game format and, on a click, asks the engine through Interface to add a
 * game of that format to the current part. The constructor creates the buttons without a part;
 * setPart supplies it and words the tooltips and accessible names to match. Until setPart has run,
 * a click does nothing.
 */
#include "views/prepare/AddGameBar.h"

#include "app/Interface.h"
#include "engine/GameNightController.h"
#include "model/GamePart.h"
#include "model/Quoted.h"
#include "views/look/AdminButton.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/look/RowOrColumn.h"
#include "views/prepare/ProgramTexts.h"

#include <QHBoxLayout>
#include <QLabel>

namespace
{
// The order is shared: m_buttons is filled at the same indexes, and button(index) and setPart rely
// on it. The array in the header holds three buttons, so a fourth format needs a larger one there.
constexpr std::array<GameFormat, 3> formats{GameFormat::classic, GameFormat::fullCardOnly, GameFormat::unlucky};
}

AddGameBar::AddGameBar(AdminThemed& look, Interface& interface, QWidget* parent)
    : QWidget(parent)
    , m_interface(interface)
{
    setObjectName(QStringLiteral("addGameBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto* caption = new QLabel(QStringLiteral("AJOUTER UN JEU"), this);
    QFont font = adminFont(11, AdminWeight::bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.7);
    caption->setFont(font);
    caption->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setForeground(*caption, look.theme().inkMuted);
    row->addWidget(caption, 0, Qt::AlignVCenter);
    auto* choices = new QWidget(this);
    auto* choicesLayout = new RowOrColumn({8, 6, false}, choices);
    for (std::size_t i = 0; i < formats.size(); ++i) {
        auto* button = new AdminButton(look, AdminButtonKind::secondary, shortFormatLabel(formats[i]), choices);
        button->setSymbol(QStringLiteral("plus.circle.fill"));
        button->setFont(adminFont(13, AdminWeight::semibold));
        choicesLayout->addWidget(button);
        // The format is copied into the handler, since the loop index is gone by the time of a
        // click. The part, in contrast, is read from m_part at each click, so one connection
        // serves whichever part was set last.
        connect(button, &AdminButton::clicked, this, [this, format = formats[i]] {
            if (m_part != nullptr) {
                GamePart* part = m_part;
                m_interface.performReturning([this, part, format] { return m_interface.ctl().addGame(format, part); });
            }
        });
        m_buttons[i] = button;
    }
    row->addWidget(choices, 1);
}

void AddGameBar::setPart(GamePart& part)
{
    // Only the address is kept, so the part must stay alive until another call replaces it. Its
    // number is read just here: after a renumbering, the texts stay as they were until setPart
    // runs again.
    m_part = &part;
    for (std::size_t i = 0; i < formats.size(); ++i) {
        const QString format = shortFormatLabel(formats[i]);
        const QString number = QString::number(part.number());
        m_buttons[i]->setToolTip(QStringLiteral("Ajouter un jeu ") + quoted(format) + QStringLiteral(" à la partie ") +
                                 number);
        m_buttons[i]->setAccessibleName(QStringLiteral("Ajouter un jeu ") + format + QStringLiteral(" à la partie ") +
                                        number);
    }
}
