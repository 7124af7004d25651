/*
 * Puts a caption beside a two-way Segmented. DrawModeSwitch stores no mode itself: one callback
 * reads manualDraw from Interface, the other hands the choice to the action. Call refresh when the
 * mode changes elsewhere. The Interface and the theme source are captured by reference and must
 * outlive the widget.
 */
#include "views/play/DrawModeSwitch.h"

#include "app/Interface.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/play/PlayActions.h"
#include "views/settings/Segmented.h"

#include <QHBoxLayout>
#include <QLabel>

DrawModeSwitch::DrawModeSwitch(AdminThemed& look, Interface& interface, const PlayActions& actions, QWidget* parent)
    : QWidget(parent)
    , m_segmented(new Segmented<bool>(look,
                                      {[&interface] { return interface.manualDraw(); },
                                       [setManualDraw = actions.setManualDraw](const bool& manual) {
                                           // The callback is a copy, so PlayActions may go after
                                           // construction; when it is empty, a choice is not
                                           // passed on.
                                           if (setManualDraw) {
                                               setManualDraw(manual);
                                           }
                                       }},
                                      {{false, QStringLiteral("Aléatoire")}, {true, QStringLiteral("Manuel")}},
                                      this))
{
    setObjectName(QStringLiteral("drawModeSwitch"));
    setAccessibleName(QStringLiteral("Mode de tirage"));
    setToolTip(QStringLiteral("Aléatoire : l’app tire les numéros. Manuel : les boules sont tirées dans la salle, "
                              "cliquez sur le numéro sorti dans la grille."));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    auto* caption = new QLabel(QStringLiteral("TIRAGE"), this);
    QFont font = adminFont(11, AdminWeight::bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.7);
    caption->setFont(font);
    auto paintCaption = [caption, &look] {
        QPalette palette = caption->palette();
        palette.setColor(QPalette::WindowText, look.theme().inkMuted);
        caption->setPalette(palette);
    };
    // themeChanged tells only of later changes, so the first colour is set by hand. With caption
    // as context, the connection ends when the label is destroyed.
    paintCaption();
    connect(&look, &AdminThemed::themeChanged, caption, paintCaption);
    layout->addWidget(caption);
    layout->addStretch(1);
    layout->addWidget(m_segmented);
    refresh();
}

void DrawModeSwitch::refresh()
{
    m_segmented->refresh();
}
