/*
 * Arranges the title, the draw-goal trail and the help button, and decides from one stored width
 * whether the first two sit side by side or stacked. That width, m_width, starts at a default and
 * then follows resizeEvent(), or whatever a caller passes to setMeasuredWidth(). refresh() changes
 * the words first and then repeats the same decision, because the space needed depends on the text
 * as much as on the window.
 */
#include "views/play/PlayHeader.h"

#include "engine/GameNightController.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/look/GuideSteps.h"
#include "views/look/HelpButton.h"
#include "views/play/PlayTexts.h"
#include "views/play/TargetTrail.h"

#include <QBoxLayout>
#include <QLabel>

namespace
{
constexpr double horizontalFrom = 1000;
constexpr int partsGap = 16;
// Serves both as the layout's spacing and in the sum of trailFitsBesideTitle(): the two must
// agree, or the test would accept a trail that has no room.
constexpr int titleGap = 20;
} // namespace

PlayHeader::PlayHeader(AdminThemed& look, GameNightController& ctl, QWidget* parent)
    : QWidget(parent)
    , m_ctl(ctl)
    , m_left(new QBoxLayout(QBoxLayout::LeftToRight))
    , m_title(new QLabel(this))
    , m_trail(new TargetTrail(look, ctl, this))
    , m_help(new HelpButton(look,
                            QStringLiteral("Aide"),
                            QStringLiteral("Jouer le loto"),
                            QStringLiteral("Répéter en mode admin, puis jouer en mode présentateur"),
                            new GuideSteps(look, guideLines())))
{
    setObjectName(QStringLiteral("playHeader"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(partsGap);
    row->addLayout(m_left, 1);
    row->addWidget(m_help, 0, Qt::AlignTop);
    m_help->setParent(this);

    m_title->setObjectName(QStringLiteral("playTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setFont(adminFont(28, AdminWeight::heavy));
    // A fixed policy keeps the title at its size hint, the width the fit test subtracts; the
    // trail, with stretch 1, takes what is left.
    m_title->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_left->addWidget(m_title);
    m_left->addWidget(m_trail, 1);
    // Run once by hand and then at each theme change. The connection has this header as its
    // context, so it ends with the header.
    auto colour = [this, &look] {
        QPalette palette = m_title->palette();
        palette.setColor(QPalette::WindowText, look.theme().ink);
        m_title->setPalette(palette);
    };
    colour();
    connect(&look, &AdminThemed::themeChanged, this, colour);
    setMeasuredWidth(m_width);
    refresh();
}

// Static, so the constructor can call it while the members are still being set up. The no-break
// spaces keep the guillemets on the same line as the words they enclose.
QStringList PlayHeader::guideLines()
{
    return {
        QStringLiteral("1- En mode admin, cette étape sert de répétition : rien n’est conservé (numéros, gagnants, "
                       "entractes). Elle est limitée au premier jeu."),
        QStringLiteral(
            "2- Testez l’écran de la salle : son affichage est visible sous «\u00A0La salle voit\u00A0», dans la "
            "colonne des étapes («\u00A0Ouvrir\u00A0» s’il est fermé). Réglages › Écran de la salle pour l’adapter."),
        QStringLiteral(
            "3- Démarrez la partie, tirez des numéros (touche Espace ou «\u00A0Auto\u00A0»), essayez «\u00A0Quelqu’un "
            "annonce !\u00A0», validez un gagnant, puis l’entracte et «\u00A0Reprendre le loto\u00A0»."),
        QStringLiteral("4- Revenir aux étapes 1 ou 2 efface la répétition : la préparation peut alors être modifiée."),
        QStringLiteral(
            "5- Une fois tout bon, cliquez sur «\u00A0Mode présentateur\u00A0» : la répétition est effacée (retour à "
            "la partie 1, entracte à 0). Le premier numéro tiré par le présentateur démarre le vrai loto."),
    };
}

bool PlayHeader::isHorizontal() const
{
    return m_width >= horizontalFrom && trailFitsBesideTitle();
}

bool PlayHeader::trailFitsBesideTitle() const
{
    // Even in its compact words, a trail that does not fit beside the title would scroll with its last
    // pills cut off; below the title it has the whole width.
    const double beside = m_width - m_help->sizeHint().width() - partsGap - m_title->sizeHint().width() - titleGap;
    // With a width of 1200, a help button of 90 and a title of 300, beside is 1200 - 90 - 16 - 300
    // - 20 = 774. A trail of 774 fits, one of 775 goes below; the half pixel absorbs fractions in
    // the measured width.
    return m_trail->naturalWidth(true) <= beside + 0.5;
}

void PlayHeader::setMeasuredWidth(double width)
{
    // Stored first, since isHorizontal() reads it. The alignments below apply only to widgets
    // already in m_left, so the constructor adds both before calling this.
    m_width = width;
    if (isHorizontal()) {
        m_left->setDirection(QBoxLayout::LeftToRight);
        m_left->setSpacing(titleGap);
        m_left->setAlignment(m_title, Qt::AlignBottom);
        m_left->setAlignment(m_trail, Qt::AlignBottom);
    } else {
        m_left->setDirection(QBoxLayout::TopToBottom);
        m_left->setSpacing(10);
        m_left->setAlignment(m_title, Qt::AlignLeft);
        // Clears the bottom alignment that the side-by-side form may have left, so that the trail
        // fills the whole row.
        m_left->setAlignment(m_trail, Qt::Alignment());
    }
}

void PlayHeader::refresh()
{
    m_title->setText(playTitle(m_ctl.currentGame()));
    m_trail->refresh();
    // New words or a new title may no longer fit side by side, or fit again.
    setMeasuredWidth(m_width);
}

void PlayHeader::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Changing direction can change the height and bring another resize; at an unchanged width the
    // arrangement is left alone.
    if (width() != m_width) {
        setMeasuredWidth(width());
    }
}
