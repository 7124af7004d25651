/*
 * Builds one window with the shared controls in their various kinds and states, then shows and
 * grabs it under two themes. The constructor fixes each state in code, so no mouse or timer is
 * needed; the test only adds the focus, once the window is active. The grab makes every visible
 * control paint itself.
 */
#include "views/LookFixture.h"
#include "views/look/AIButtonLabel.h"
#include "views/look/AdminButton.h"
#include "views/look/AdminCard.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminFormField.h"
#include "views/look/BetaBadge.h"
#include "views/look/BusyAction.h"
#include "views/look/BusyIcon.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace
{
// Every shared control once, as a settings sample would show them side by side.
class ControlsSample final : public QWidget
{
public:
    // The widgets are made without a parent and get one when their row joins the column, which is
    // already installed on this window. From then on Qt deletes them with the sample.
    explicit ControlsSample(AdminThemed& look)
        : m_busy(new BusyFlag(this))
    {
        look.applyTo(*this);
        setAutoFillBackground(true);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(24, 24, 24, 24);
        column->setSpacing(16);

        auto* kinds = new QHBoxLayout;
        kinds->setSpacing(10);
        const std::vector<std::pair<AdminButtonKind, const char*>> all = {
            {AdminButtonKind::primary, "Principal"},
            {AdminButtonKind::announce, "Quine !"},
            {AdminButtonKind::secondary, "Annuler"},
            {AdminButtonKind::dark, "Sombre"},
            {AdminButtonKind::help, "Aide"},
            {AdminButtonKind::presenter, "Présentateur"},
            {AdminButtonKind::ai, "Assistant"},
            {AdminButtonKind::danger, "Supprimer"},
        };
        for (const auto& [kind, title] : all) {
            kinds->addWidget(new AdminButton(look, kind, QString::fromUtf8(title)));
        }
        kinds->addStretch();
        column->addLayout(kinds);

        auto* states = new QHBoxLayout;
        states->setSpacing(10);
        auto* disabled = new AdminButton(look, AdminButtonKind::primary, QStringLiteral("Désactivé"));
        disabled->setEnabled(false);
        auto* pressed = new AdminButton(look, AdminButtonKind::secondary, QStringLiteral("Appuyé"));
        // Sets the pressed look directly, and it stays because no mouse release follows.
        pressed->setDown(true);
        auto* withSymbol = new AdminButton(look, AdminButtonKind::primary, QStringLiteral("Valider"));
        withSymbol->setSymbol(QStringLiteral("checkmark"));
        auto* busy = new AdminButton(look, AdminButtonKind::primary, QStringLiteral("Création…"));
        busy->setSymbol(QStringLiteral("checkmark"));
        busy->setBusyFlag(m_busy);
        // Raised by hand and not through busyAction(), which would lower it again after its work.
        // Here it stays up for as long as the sample lives, so the grab finds the button busy.
        m_busy->setUp(true);
        auto* elided = new AdminButton(
            look, AdminButtonKind::dark, QStringLiteral("Un titre bien trop long pour la place qui lui est laissée"));
        // Too narrow for the title on purpose. The button has to shorten it, since its height does
        // not grow to make room for a second line.
        elided->setFixedWidth(190);
        for (QWidget* w : std::initializer_list<QWidget*>{disabled, pressed, withSymbol, busy, elided}) {
            states->addWidget(w);
        }
        states->addStretch();
        column->addLayout(states);

        auto* ai = new QHBoxLayout;
        ai->setSpacing(10);
        // The title is empty because the label widget brings the text, the symbol and the
        // accessible name. The two AI buttons differ in the label's last argument, so both forms
        // are painted.
        auto* dictate = new AdminButton(look, AdminButtonKind::ai, QString());
        dictate->setLabelWidget(
            new AIButtonLabel(look, QStringLiteral("Dicter les produits"), QStringLiteral("mic.fill"), true));
        auto* search = new AdminButton(look, AdminButtonKind::ai, QString());
        search->setLabelWidget(
            new AIButtonLabel(look, QStringLiteral("Chercher le logo"), QStringLiteral("magnifyingglass"), false));
        ai->addWidget(dictate);
        ai->addWidget(search);
        ai->addWidget(new BetaBadge(look));
        auto* spinner = new BusyIcon(look, QStringLiteral("checkmark"));
        // This icon is switched by its own setBusy() and does not follow the flag above, so the
        // spinner and the plain symbol stand side by side.
        spinner->setBusy(true);
        ai->addWidget(spinner);
        auto* symbol = new BusyIcon(look, QStringLiteral("checkmark"));
        symbol->setFont(adminFont(16));
        ai->addWidget(symbol);
        ai->addStretch();
        column->addLayout(ai);

        auto* card = new AdminCard(look, 16);
        auto* form = new QVBoxLayout(card);
        form->setContentsMargins(20, 18, 20, 18);
        form->setSpacing(12);
        auto* heading = new QLabel(QStringLiteral("Nouveau loto"));
        heading->setFont(adminFont(17, AdminWeight::semibold));
        form->addWidget(heading);
        m_focused = new QLineEdit(QStringLiteral("Loto de printemps"));
        form->addWidget(new AdminFormField(look, QStringLiteral("Titre du loto"), 44, 16, m_focused));
        auto* venue = new QLineEdit;
        venue->setPlaceholderText(QStringLiteral("Salle des fêtes"));
        form->addWidget(new AdminFormField(look, QStringLiteral("Lieu"), 44, 16, venue));
        card->setFixedWidth(520);
        column->addWidget(card);
        column->addStretch();
        resize(1000, 560);
    }

    // Call it after the window has been shown and activated, or the field may be painted without
    // its focus look.
    void focusField() { m_focused->setFocus(); }

private:
    BusyFlag* m_busy;
    QLineEdit* m_focused = nullptr;
};
} // namespace

TEST(ControlsRenderTest, EveryControlUnderTwoThemes)
{
    for (const QString& choice : {QStringLiteral("classic"), QStringLiteral("villageFair")}) {
        // A new fixture for each theme keeps the first choice from reaching the second round. It
        // is declared before the sample, so the look outlives the controls that refer to it.
        LookFixture f;
        f.chooseTheme(choice);
        ControlsSample sample(f.look);
        sample.show();
        sample.activateWindow();
        sample.focusField();
        QApplication::processEvents();
        const QImage shot = sample.grab().toImage();
        // The layout leaves a margin of 24 pixels, so (4, 4) is clear of the controls and shows
        // the window's own fill. That needs both the palette from applyTo() and
        // setAutoFillBackground().
        EXPECT_EQ(shot.pixelColor(4, 4), f.look.theme().background);
    }
}
