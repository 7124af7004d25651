/*
 * Asks for a typed word before ending the current game and moving to the next. Engine signals and
 * each change in the field lead to refresh, which rereads the current and next games, rewrites the
 * texts, enables the button only if the word matches, and fits the sheet's height. confirm checks
 * the word again, asks the engine to advance, and closes on success; if that throws, the sheet
 * stays open with the message. Widgets, the buttons included, must be made before the first
 * refresh, which uses them without null checks.
 */
#include "views/sheets/NextGameSheet.h"

#include "app/Interface.h"
#include "engine/GameNightController.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "views/look/AdminButton.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/look/CoalescedRefresh.h"
#include "views/sheets/SheetParts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace
{
constexpr int sheetWidth = 520;
// The prompt and the field's accessible name spell this word out in their own literals; change all
// three together, or the sheet will ask for a word it does not accept.
const QString confirmingWord = QStringLiteral("NOUVELLE");

QString warningText(const Game& current)
{
    return QStringLiteral("La ") + current.labelInSentence() + QStringLiteral(" est en cours (") +
           QString::number(current.activeDraws().size()) + QStringLiteral(" numéros sortis) : elle sera arrêtée.");
}

// Null stands for a program with nothing left, and the text then announces that a classic game
// will be added.
QString explanationText(const Game* next)
{
    return next ? QStringLiteral("La partie suivante du programme démarre avec un bol plein (90 numéros) et ses lots "
                                 "déjà saisis.")
                : QStringLiteral("Aucune partie n’est prévue ensuite dans le programme : une partie classique sera "
                                 "ajoutée. Le bol repart plein.");
}
} // namespace

NextGameSheet::NextGameSheet(AdminThemed& look, Interface& coordinator, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_coordinator(coordinator)
    , m_ctl(coordinator.ctl())
    , m_refresh(new CoalescedRefresh([this] { refresh(); }, this))
{
    setObjectName(QStringLiteral("nextGameSheet"));
    setFixedWidth(sheetWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);

    m_title = sheetLabel(look, QString(), adminFont(sheetTitleSize, AdminWeight::bold), &AdminTheme::ink, true);
    m_title->setObjectName(QStringLiteral("titleLabel"));
    m_title->setAccessibleDescription(QStringLiteral("heading"));
    column->addWidget(m_title);

    m_warning = symbolLine(look,
                           QStringLiteral("exclamationmark.triangle.fill"),
                           QString(),
                           adminFont(sheetBodySize),
                           &AdminTheme::alert,
                           QStringLiteral("warningLabel"),
                           this);
    // symbolLine returns the whole row, and its text label is found again by the object name
    // passed above. The two strings must stay equal: refresh writes to m_warningText without
    // testing it.
    m_warningText = m_warning->findChild<QLabel*>(QStringLiteral("warningLabel"));
    column->addWidget(m_warning);

    m_explanation = sheetLabel(look, QString(), adminFont(sheetBodySize), &AdminTheme::ink, true);
    m_explanation->setObjectName(QStringLiteral("explanationLabel"));
    column->addWidget(m_explanation);
    column->addWidget(sheetLabel(look,
                                 QStringLiteral("L’historique de la partie arrêtée est conservé."),
                                 adminFont(sheetBodySize),
                                 &AdminTheme::inkMuted,
                                 true));

    auto* prompt = new QVBoxLayout;
    prompt->setSpacing(6);
    prompt->addWidget(sheetLabel(look,
                                 QStringLiteral("Pour confirmer, tapez NOUVELLE :"),
                                 adminFont(sheetHeadlineSize, AdminWeight::semibold),
                                 &AdminTheme::ink));
    m_confirmation = new QLineEdit(this);
    m_confirmation->setObjectName(QStringLiteral("confirmationEdit"));
    m_confirmation->setPlaceholderText(confirmingWord);
    m_confirmation->setAccessibleName(QStringLiteral("Pour confirmer, tapez NOUVELLE"));
    m_confirmation->setFont(typedWordFont());
    // The word is typed as shown: no correction, no prediction.
    m_confirmation->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    // Goes straight to refresh rather than through the coalesced one, so the button follows each
    // keystroke at once.
    connect(m_confirmation, &QLineEdit::textChanged, this, &NextGameSheet::refresh);
    prompt->addWidget(m_confirmation);
    column->addLayout(prompt);

    m_error = sheetLabel(look, QString(), adminFont(sheetBodySize, AdminWeight::semibold), &AdminTheme::alert, true);
    m_error->setObjectName(QStringLiteral("errorLabel"));
    m_error->hide();
    column->addWidget(m_error);
    column->addWidget(makeButtons());

    connect(&m_ctl, &GameNightController::revisionChanged, m_refresh, &CoalescedRefresh::schedule);
    connect(&m_ctl, &GameNightController::nightChanged, m_refresh, &CoalescedRefresh::schedule);
    refresh();
    // The field is ready for typing as soon as the sheet is built.
    m_confirmation->setFocus();
}

SheetPresenter::Content NextGameSheet::content(AdminThemed& look, Interface& coordinator)
{
    return fittedSheetContent<NextGameSheet>(look, coordinator);
}

bool NextGameSheet::confirms(const QString& typed)
{
    // An exact comparison: "nouvelle" in small letters or "NOUVELLE " with a trailing space does
    // not confirm.
    return typed == confirmingWord;
}

QWidget* NextGameSheet::makeButtons()
{
    auto* buttons = new QWidget(this);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto* cancelButton = new AdminButton(m_look, AdminButtonKind::secondary, QStringLiteral("Annuler"), buttons);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    // Made without text; refresh gives it the same wording as the heading, so the button names the
    // action it performs.
    m_confirm = new AdminButton(m_look, AdminButtonKind::primary, QString(), buttons);
    m_confirm->setObjectName(QStringLiteral("confirmButton"));
    connect(cancelButton, &AdminButton::clicked, this, &NextGameSheet::cancel);
    connect(m_confirm, &AdminButton::clicked, this, &NextGameSheet::confirm);
    row->addStretch();
    row->addWidget(cancelButton);
    row->addWidget(m_confirm);
    return buttons;
}

// Asks the engine each time, so the wording follows a program changed while the sheet is open.
QString NextGameSheet::title() const
{
    const Game* next = m_ctl.nextGame();
    return next ? QStringLiteral("Passer à la ") + next->labelInSentence() : QStringLiteral("Nouvelle partie");
}

void NextGameSheet::refresh()
{
    const QString heading = title();
    m_title->setText(heading);
    m_confirm->setText(heading);
    m_confirm->setAccessibleName(heading);
    const Game* current = m_ctl.currentGame();
    // Without a current game nothing will be stopped, so the row is hidden and its text emptied.
    m_warning->setVisible(current != nullptr);
    m_warningText->setText(current ? warningText(*current) : QString());
    m_explanation->setText(explanationText(m_ctl.nextGame()));
    // The message set by confirm stays visible through later refreshes, typing included; while it
    // is empty, the hidden label takes no room.
    m_error->setVisible(!m_error->text().isEmpty());
    m_confirm->setEnabled(confirms(m_confirmation->text()));
    // Last, because the texts and visible rows set above decide the height. Returning earlier
    // would leave the sheet at its old size.
    fitHeight();
}

void NextGameSheet::fitHeight()
{
    // Every explanation and message is shown whole: the sheet grows with its texts.
    setFixedHeight(layoutHeight(*layout(), sheetWidth));
}

void NextGameSheet::confirm()
{
    // The word is tested here as well as in refresh, so a direct call to this method cannot
    // advance the game without it.
    if (!confirms(m_confirmation->text())) {
        return;
    }
    try {
        // A failure arrives as an exception, which skips the close below and leaves the typed word
        // in the field for another attempt.
        m_ctl.advanceGame(true);
    } catch (const std::exception& error) {
        // Said here, under the field, rather than in the window's box: the organiser may try again.
        m_error->setText(userMessage(error));
        // Shows the label now that it has text and makes the sheet taller to hold it.
        refresh();
        return;
    }
    close();
}

void NextGameSheet::cancel()
{
    close();
}

void NextGameSheet::close()
{
    closeSheet(m_coordinator, AdminSheet::nextGame);
}

// Return is accepted and dropped, so it does not travel on to a parent widget that might act on
// it. Escape closes the sheet without calling the engine, and other keys get the default handling.
void NextGameSheet::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // No button of this sheet answers Return: stopping a game takes the button itself.
        event->accept();
        return;
    case Qt::Key_Escape:
        cancel();
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}
