/*
 * Lays out the instructions page from header to footer and shows the state it is given, leaving
 * decisions to its owner. Clicks leave as signals for closing, sending and the reserve; answers
 * come back through showState, showReserve and setFailure. The text itself is not kept here: the
 * dictation holds it, the editor edits it and the reserve is compared with it. The constructor's
 * build methods fill the members those setters use, so the setters rely on all of them having run.
 */
#include "views/assistant/LotInstructionsScreen.h"

#include "services/SpeechDictation.h"
#include "views/assistant/BusyTitleButton.h"
#include "views/assistant/DictationFailedLine.h"
#include "views/assistant/DictationTextBox.h"
#include "views/assistant/DictationTextEditor.h"
#include "views/assistant/LotInstructionsReserve.h"
#include "views/assistant/ThemedSymbolLine.h"
#include "views/look/AdminButton.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/look/BetaBadge.h"
#include "views/look/BusyIcon.h"
#include "views/settings/ThemedLabel.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace
{
constexpr qreal runningOpacity = 0.6;
// As many lines of a failure as the sheet holds above its footer.
constexpr int maxFailureLines = 3;

// Returns a label without a parent; it gets one when the layout it is added to belongs to a
// widget.
ThemedLabel* wrapped(AdminThemed& look, const QString& text, const QFont& font, QColor AdminTheme::*role)
{
    auto* label = new ThemedLabel(look, text, font, role);
    label->setWordWrap(true);
    return label;
}
} // namespace

LotInstructionsScreen::LotInstructionsScreen(AdminThemed& look,
                                             SpeechDictation& dictation,
                                             DictationPanel::ClearAction clear,
                                             QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_dictation(dictation)
    , m_panel(new DictationPanel(look, dictation, std::move(clear)))
{
    setObjectName(QStringLiteral("instructionsScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(18);
    column->addWidget(buildHeader());
    column->addWidget(m_panel);
    // The only row with a stretch factor, so spare height goes to the editor and the reserve.
    column->addWidget(buildEditorRow(dictation), 1);
    m_dictationFailed = new DictationFailedLine(look, dictation);
    column->addWidget(m_dictationFailed);
    m_failure =
        new ThemedSymbolLine(look, QStringLiteral("exclamationmark.triangle.fill"), adminFont(13), &AdminTheme::alert);
    m_failure->setObjectName(QStringLiteral("failureLine"));
    // The sheet keeps its size: a refusal of many lines must not squeeze the explanations or the editor. Its
    // first lines show, the whole text is in the tooltip.
    m_failure->setMaximumHeight(labelLinesHeight(m_failure->label()->font(), maxFailureLines));
    // Top alignment keeps the beginning of a failure visible when the height limit cuts it;
    // centred text would lose its first lines as well as its last.
    m_failure->label()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Hidden until setFailure gets a message, so the empty line takes no room or spacing in the
    // column.
    m_failure->hide();
    column->addWidget(m_failure);
    column->addWidget(buildFooter());
}

QString LotInstructionsScreen::explanationText()
{
    return QStringLiteral(
        "Dites ou écrivez vos consignes : l’IA ajuste les lots déjà placés. Parlez distinctement, en "
        "français. Parlez près de l’ordinateur. Dites «\u00A0stop\u00A0» pour arrêter l’écoute. Les consignes "
        "sont gardées pour ce loto et reprises au loto suivant ; celles déjà utilisées restent dans "
        "la réserve.");
}

QWidget* LotInstructionsScreen::buildHeader()
{
    auto* header = new QWidget;
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* title = new ThemedLabel(
        m_look, QStringLiteral("Finaliser les lots"), adminFont(26, AdminWeight::heavy), &AdminTheme::ink);
    title->setObjectName(QStringLiteral("sheetTitle"));
    title->setAccessibleDescription(QStringLiteral("heading"));
    column->addWidget(title);

    const QString betaText = QStringLiteral("Version bêta : l’IA peut se tromper. Relisez les lots proposés ; "
                                            "«\u00A0Rétablir\u00A0» remet les lots comme avant.");
    auto* beta = new QWidget;
    beta->setObjectName(QStringLiteral("betaLine"));
    // Gives the row one name holding both the badge and the warning, so the two can be read
    // together.
    beta->setAccessibleName(BetaBadge::text() + QStringLiteral(", ") + betaText);
    auto* betaRow = new QHBoxLayout(beta);
    betaRow->setContentsMargins(0, 4, 0, 4);
    betaRow->setSpacing(8);
    betaRow->addWidget(new BetaBadge(m_look), 0, Qt::AlignTop);
    betaRow->addWidget(wrapped(m_look, betaText, adminFont(13, AdminWeight::semibold), &AdminTheme::aiInk), 1);
    column->addWidget(beta);

    auto* explanation = wrapped(m_look, explanationText(), adminFont(14), &AdminTheme::inkSecondary);
    explanation->setObjectName(QStringLiteral("explanation"));
    column->addWidget(explanation);
    auto* example = wrapped(m_look,
                            QStringLiteral("Par exemple :\n• ne mets pas 2 bouteilles ensemble (vins, apéritifs…)\n"
                                           "• pas 2 produits identiques par lot\n"
                                           "• le tout dernier jeu vaut environ 2 fois le précédent"),
                            adminFont(14),
                            &AdminTheme::inkSecondary);
    // The margin adds to the column's spacing: 4 + 6 = 10 pixels separate the example from the
    // explanation, and likewise the tip below it.
    example->setContentsMargins(0, 6, 0, 0);
    column->addWidget(example);
    auto* tip = new ThemedSymbolLine(
        m_look, QStringLiteral("lightbulb"), adminFont(14, AdminWeight::semibold), &AdminTheme::primaryDark);
    tip->setText(
        QStringLiteral("Regroupez toutes vos consignes en une seule passe, plutôt que plusieurs petites passes."));
    tip->setContentsMargins(0, 6, 0, 0);
    column->addWidget(tip);
    return header;
}

// Creates m_editor and m_reserve, which showState and showReserve use without a null check.
QWidget* LotInstructionsScreen::buildEditorRow(SpeechDictation& dictation)
{
    auto* row = new QWidget;
    // A floor for the whole row, so the editor stays usable when the failure line appears and
    // takes height from it.
    row->setMinimumHeight(160);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    m_editor = new DictationTextEditor(m_look,
                                       dictation,
                                       QStringLiteral("Le texte dicté s’affiche ici, une consigne par ligne. Parlez "
                                                      "distinctement, en français. Parlez près de l’ordinateur. Vous "
                                                      "pouvez aussi corriger ou taper le texte."),
                                       QStringLiteral("instructions"));
    layout->addWidget(new DictationTextBox(m_look, dictation, m_editor, m_editor->editor()), 1);
    m_reserve = new LotInstructionsReserve(m_look);
    // Stays hidden until showReserve receives at least one entry; meanwhile the text box has the
    // full width.
    m_reserve->hide();
    layout->addWidget(m_reserve);
    // Both requests are forwarded as they are. The owner changes the text, and the row's mark
    // follows at the next showState.
    connect(m_reserve, &LotInstructionsReserve::addRequested, this, &LotInstructionsScreen::reserveAddRequested);
    connect(m_reserve, &LotInstructionsReserve::removeRequested, this, &LotInstructionsScreen::reserveRemoveRequested);
    return row;
}

QWidget* LotInstructionsScreen::buildFooter()
{
    auto* footer = new QWidget;
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    // Empty until the first showState supplies the advice. Its stretch factor gives it the width
    // the buttons leave, and it wraps within that.
    m_note = wrapped(m_look, QString(), adminFont(12), &AdminTheme::inkMuted);
    m_note->setObjectName(QStringLiteral("passesNote"));
    row->addWidget(m_note, 1);
    row->addSpacing(8);
    m_close = new AdminButton(m_look, AdminButtonKind::secondary, QStringLiteral("Fermer"));
    m_close->setObjectName(QStringLiteral("closeButton"));
    m_close->setFont(adminFont(15, AdminWeight::bold));
    m_close->setToolTip(QStringLiteral("Garder les consignes sans modifier les lots"));
    // Keeps the button at its preferred size, so a long note wraps instead of squeezing it.
    m_close->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(m_close);
    // The wand turns into the spinner while a pass runs.
    const BusyTitleButton send = makeBusyTitleButton(
        m_look, QStringLiteral("Finaliser les lots"), QStringLiteral("wand.and.stars"), QStringLiteral("sendIcon"));
    // The three parts are kept separately because showState drives each one: the button's enabling
    // and help, the icon's spinner and the opacity of the dimming effect.
    m_send = send.button;
    m_sendIcon = send.icon;
    m_sendDim = send.dim;
    m_send->setObjectName(QStringLiteral("sendButton"));
    row->addWidget(m_send);
    connect(m_close, &QAbstractButton::clicked, this, &LotInstructionsScreen::closeRequested);
    connect(m_send, &QAbstractButton::clicked, this, &LotInstructionsScreen::sendRequested);
    return footer;
}

// Applies one complete state and can be called again at any time, since each value is set outright
// instead of being toggled. canSend is taken as given and is not checked against running, so the
// caller has to keep the two consistent.
void LotInstructionsScreen::showState(const LotAssistantAdvice& advice, bool canSend, bool running)
{
    m_note->setText(advice.note);
    m_send->setToolTip(advice.help);
    m_send->setEnabled(canSend);
    m_sendIcon->setBusy(running);
    m_sendDim->setOpacity(running ? runningOpacity : 1.0);
    // Outside a pass the effect is switched off altogether, so the button is painted directly
    // instead of through an effect at full opacity.
    m_sendDim->setEnabled(running);
    m_panel->setBusy(running);
    // Wider than running: while the dictation is active with no pass, the editor and the reserve
    // are locked but the panel is told it is not busy. Locking the editor keeps typing from mixing
    // with the dictated text.
    const bool busy = running || m_dictation.state().isActive();
    m_editor->setBusy(busy);
    // Compares with the dictation's text, the same copy the editor is bound to. It also has to run
    // after showReserve has rebuilt the rows, because new rows have not been marked yet.
    m_reserve->refreshStates(m_dictation.text(), busy);
}

void LotInstructionsScreen::showReserve(const QStringList& entries)
{
    m_reserve->setEntries(entries);
    // An empty list hides the whole column, title and hint included, and the layout gives its
    // width back to the text box.
    m_reserve->setVisible(!entries.isEmpty());
}

void LotInstructionsScreen::setFailure(const std::optional<QString>& failure)
{
    m_failure->setText(failure.value_or(QString()));
    m_failure->setToolTip(failure.value_or(QString()));
    // Visibility depends on whether there is a value, not on its content: nullopt hides the line,
    // while an empty message would still show it with its symbol.
    m_failure->setVisible(failure.has_value());
}

qreal LotInstructionsScreen::sendOpacity() const
{
    // The effect keeps its opacity value even when disabled, so its enabled flag is checked first:
    // 0.6 during a pass, 1.0 otherwise.
    return m_sendDim->isEnabled() ? m_sendDim->opacity() : 1.0;
}
