/*
 * Runs the card on which the organiser checks one claim, from the claimant's details and the
 * numbers read aloud to the decision. The sheet remembers the claim's id and looks the claim up
 * again through the controller before using it, since it can be decided or deleted meanwhile.
 * Clicks go to the controller and typed details to the claim; nothing is redrawn on the spot. A
 * change of the controller or of the card check setting schedules a refresh, which rewrites the
 * parts from the live claim. The same widgets serve two arrangements, with and without the card
 * check.
 */
#include "views/claim/VerificationSheet.h"

#include "engine/GameNightController.h"
#include "hall/Symbols.h"
#include "hall/VerificationNumbers.h"
#include "model/Claim.h"
#include "model/Draw.h"
#include "model/Game.h"
#include "model/Target.h"
#include "model/UserDefaults.h"
#include "views/claim/CardCheckBoard.h"
#include "views/claim/ClaimButton.h"
#include "views/claim/ClaimErrorLine.h"
#include "views/claim/ClaimLabels.h"
#include "views/claim/ClaimPanel.h"
#include "views/claim/ClaimTexts.h"
#include "views/claim/NumberFlow.h"
#include "views/frame/MessageBox.h"
#include "views/look/AdminButton.h"
#include "views/look/AdminFormField.h"
#include "views/look/AdminThemed.h"
#include "views/look/CoalescedRefresh.h"
#include "views/night/TextCapitalisation.h"
#include "views/settings/ThemedLabel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <utility>

namespace
{
// Used both to read the setting and to recognise its change signal, so the two must stay on the
// same key.
const QString cardCheckKey = QStringLiteral("cardCheckOn");
constexpr int checkColumnWidth = 396;
constexpr int focusDelayMs = 150;

// A number out of the bowl in the plain layout; the latest one on the ball colour with a dark ring.
class NumberChip final : public QWidget
{
public:
    NumberChip(AdminThemed& look, qint64 number, bool latest)
        : m_look(look)
        , m_text(QString::number(number))
        , m_latest(latest)
    {
        // The font has to be set before the width is measured, because the metrics below are taken
        // from font().
        setFont(adminFont(18, AdminWeight::heavy));
        // The chip has 8 px on either side of its text but is at least 44 wide: a text of 20 px
        // gives 44, one of 30 px gives 46.
        const int width = std::max(44, QFontMetrics(font()).horizontalAdvance(m_text) + 16);
        setFixedSize(width, 40);
        setAccessibleName(m_text);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AdminTheme& theme = m_look.theme();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(m_latest ? QPen(theme.ink, 2) : QPen(Qt::NoPen));
        painter.setBrush(m_latest ? theme.ball : theme.primary);
        // The pen is centred on the outline, so a 2 px ring reaches 1 px beyond it. Drawing 1 px
        // inside the edge keeps the ring from being cut.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
        painter.setPen(m_latest ? theme.ink : theme.onAccent);
        painter.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    AdminThemed& m_look;
    QString m_text;
    bool m_latest;
};

QLineEdit* optionalEdit(const QString& name)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setPlaceholderText(QStringLiteral("facultatif"));
    return edit;
}

// Text set here does not emit textEdited, so filling a field from the claim does not write it back
// to the claim. A field skipped because of its focus catches up at a later refresh.
void setTextUnlessFocused(QLineEdit& edit, const QString& text)
{
    // A field being typed in keeps its text and its cursor.
    if (!edit.hasFocus() && edit.text() != text) {
        edit.setText(text);
    }
}

// Selects the reason the board wrote when the field takes the focus, so that typing replaces it; a reason the
// organiser typed keeps its cursor. The selection waits for the click that gave the focus to place its cursor.
class SelectPrefilledOnFocus final : public QObject
{
public:
    // The filter is a child of the field and goes away with it, so the caller need not keep a
    // pointer. The predicate is asked at the moment of focus, not when the filter is made.
    SelectPrefilledOnFocus(QLineEdit& field, std::function<bool()> prefilled)
        : QObject(&field)
        , m_field(field)
        , m_prefilled(std::move(prefilled))
    {
        field.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_field && event->type() == QEvent::FocusIn && m_prefilled()) {
            // The zero delay runs after the current event has been handled. The field is the
            // timer's context, so nothing runs once it is destroyed, and the focus is tested again
            // because it may have moved on.
            QTimer::singleShot(0, &m_field, [field = &m_field] {
                if (field->hasFocus()) {
                    field->selectAll();
                }
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit& m_field;
    std::function<bool()> m_prefilled;
};
} // namespace

// Seeding `m_declared` from the claim matters: the first refresh then sees no change in the
// declared numbers, and followDeclaredNumbers leaves the reason set in this constructor alone.
VerificationSheet::VerificationSheet(
    AdminThemed& look, GameNightController& ctl, UserDefaults& defaults, const Claim& claim, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_ctl(ctl)
    , m_defaults(defaults)
    , m_claimId(claim.id())
    , m_declared(claim.declaredNumbers())
    , m_refresh(new CoalescedRefresh([this] { refresh(); }, this))
{
    setObjectName(QStringLiteral("verificationSheet"));
    setFocusPolicy(Qt::StrongFocus);
    // The shared fields come first because arrangeBody places them further down. It also needs the
    // main column and the decision column, whose spacing it sets.
    makeFields();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(36, 28, 36, 28);
    column->addWidget(makeHeader());
    m_body = new QWidget;
    column->addWidget(m_body);
    // The hint stands 8 px closer to the decision row than the blocks stand to each other.
    m_decisionColumn = new QVBoxLayout;
    column->addLayout(m_decisionColumn);
    m_decisionColumn->addWidget(makeDecisionRow());
    m_decisionColumn->addWidget(
        claimLabel(look,
                   QStringLiteral("Échap ferme la vérification si rien n’est saisi. Aucun numéro "
                                  "n’est annulé en cas de rejet."),
                   adminFont(12),
                   &AdminTheme::inkMuted,
                   true));
    m_errorLine = new ClaimErrorLine(look);
    m_errorLine->setObjectName(QStringLiteral("verificationErrorLine"));
    column->addWidget(m_errorLine);
    m_closeBox = new MessageBox(look, this);
    m_closeBox->setObjectName(QStringLiteral("closeVerificationBox"));

    // The arrangement is recorded and built before the first refresh, which rebuilds the body only
    // when the check appears or disappears compared with `m_checkLayout`.
    m_checkLayout = checkOf(claim).has_value();
    arrangeBody(m_checkLayout);
    if (!enoughDraws(claim)) {
        // The text is not noted in `m_autoReason`, so followDeclaredNumbers treats it like a typed
        // one and keeps it when the declared numbers change.
        setReason(QStringLiteral("pas assez de numéros tirés"));
    }
    connect(&m_ctl, &GameNightController::revisionChanged, m_refresh, &CoalescedRefresh::schedule);
    // The signal reports the key that changed; other settings have no effect on this card.
    connect(&m_defaults, &UserDefaults::changed, this, [this](const QString& key) {
        if (key == cardCheckKey) {
            m_refresh->schedule();
        }
    });
    // Called directly so that the card has its contents without waiting for a signal.
    refresh();
}

const std::optional<QString>& VerificationSheet::errorMessage() const
{
    return m_errorLine->message();
}

// Follows the current game to its active goal and to the claim in progress there, and gives null
// if a step is missing. Comparing the id keeps the sheet from acting on another claim that has
// been opened on the same goal since. Callers have to test the result before use.
Claim* VerificationSheet::claim() const
{
    const Game* game = m_ctl.currentGame();
    const Target* goal = game ? game->activeTarget() : nullptr;
    Claim* open = goal ? goal->claimInProgress() : nullptr;
    return open && !open->isDeleted() && open->id() == m_claimId ? open : nullptr;
}

QString VerificationSheet::reason() const
{
    return m_reasonEdit->text();
}

// No value means either that the setting is off or that the controller has no check for this
// claim. Whether there is a value also selects the arrangement of the body.
std::optional<CardCheck> VerificationSheet::checkOf(const Claim& claim) const
{
    return m_defaults.boolValue(cardCheckKey) ? m_ctl.cardCheck(&claim) : std::nullopt;
}

// With a goal the controller says how many draws are still missing. Without one, the count of
// drawn numbers is held against the full card minimum, so 14 numbers are too few and 15 are
// enough.
bool VerificationSheet::enoughDraws(const Claim& claim) const
{
    if (const Target* target = claim.target()) {
        return m_ctl.remainingDraws(target) == 0;
    }
    return static_cast<qint64>(m_ctl.drawnNumbers().size()) >= minimumDrawsFor(nullptr);
}

// Makes the widgets that both arrangements share, once for the life of the sheet. They are only
// created and wired here; arrangeBody gives them their parent and their place.
void VerificationSheet::makeFields()
{
    m_nameEdit = optionalEdit(QStringLiteral("claimNameEdit"));
    m_tableEdit = optionalEdit(QStringLiteral("claimTableEdit"));
    m_cardEdit = optionalEdit(QStringLiteral("claimCardEdit"));
    m_nameField = new AdminFormField(m_look, QStringLiteral("Nom ou prénom"), 46, 17, m_nameEdit);
    m_tableField = new AdminFormField(m_look, QStringLiteral("Table"), 46, 17, m_tableEdit);
    m_cardField = new AdminFormField(m_look, QStringLiteral("N° de carton"), 46, 17, m_cardEdit);
    // textEdited reports the user's typing and not setText, so a refresh cannot start a save. The
    // capitals are put in first because storeClaimant reads the name back from the field.
    connect(m_nameEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        capitalizeWords(text, *m_nameEdit);
        storeClaimant();
    });
    connect(m_tableEdit, &QLineEdit::textEdited, this, &VerificationSheet::storeClaimant);
    connect(m_cardEdit, &QLineEdit::textEdited, this, &VerificationSheet::storeClaimant);

    // Style, symbol and text are starting values here; refreshRule replaces them together.
    m_rule = new ClaimPanel(m_look, {});
    auto* ruleRow = new QHBoxLayout(m_rule);
    ruleRow->setContentsMargins(16, 12, 16, 12);
    ruleRow->setSpacing(10);
    m_ruleSymbol = symbolLabel(m_look, QStringLiteral("checkmark"), 13, &AdminTheme::primaryDark);
    m_ruleText = claimLabel(m_look, QString(), adminFont(14, AdminWeight::semibold), &AdminTheme::primaryDark, true);
    m_ruleText->setObjectName(QStringLiteral("drawRuleText"));
    ruleRow->addWidget(m_ruleSymbol, 0, Qt::AlignTop);
    ruleRow->addWidget(m_ruleText, 1);

    m_winners = new ClaimPanel(m_look, [](const AdminTheme& theme) {
        return ClaimPanel::Look{Qt::transparent, theme.border, 1, 12};
    });
    auto* winners = new QVBoxLayout(m_winners);
    winners->setContentsMargins(16, 14, 16, 14);
    winners->setSpacing(8);
    auto* heading = new QHBoxLayout;
    heading->addWidget(claimLabel(
        m_look, QStringLiteral("Gagnants de ce tirage"), adminFont(13, AdminWeight::bold), &AdminTheme::inkSecondary));
    heading->addStretch(1);
    heading->addWidget(
        claimLabel(m_look, QStringLiteral("plusieurs gagnants possibles"), adminFont(13), &AdminTheme::inkMuted));
    winners->addLayout(heading);
    // The winners have a layout of their own, so refreshWinners can empty it and leave the heading
    // in place.
    m_winnerLines = new QVBoxLayout;
    m_winnerLines->setSpacing(8);
    winners->addLayout(m_winnerLines);

    m_checkColumn = makeCheckColumn();
    m_numbersPanel = makeNumbersPanel();
}

// Builds the fixed parts of the header and leaves the labels that depend on the claim empty for
// refreshHeader. The text column has the stretch, so it takes the width that the circle and the
// prizes leave.
QWidget* VerificationSheet::makeHeader()
{
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    auto* circle = new ClaimPanel(m_look, [](const AdminTheme& theme) {
        return ClaimPanel::Look{theme.announce, Qt::transparent, 0, 26};
    });
    // A side of 52 with the radius of 26 above is what makes the panel a circle; the two change
    // together.
    circle->setFixedSize(52, 52);
    auto* inCircle = new QHBoxLayout(circle);
    inCircle->setContentsMargins(0, 0, 0, 0);
    inCircle->addWidget(
        symbolLabel(m_look, QStringLiteral("hand.raised.fill"), 22, &AdminTheme::onAnnounce), 0, Qt::AlignCenter);
    row->addWidget(circle, 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(claimLabel(m_look,
                                QStringLiteral("VÉRIFICATION · TIRAGE GELÉ"),
                                spacedFont(12, AdminWeight::bold, 1),
                                &AdminTheme::alert));
    // A long game label beside a crowded prize column wraps rather than being cut.
    m_title = claimLabel(m_look, QString(), adminFont(26, AdminWeight::heavy), &AdminTheme::ink, true);
    m_title->setObjectName(QStringLiteral("verificationTitle"));
    m_callLine = claimLabel(m_look, QString(), adminFont(14), &AdminTheme::inkMuted, true);
    texts->addWidget(m_title);
    texts->addWidget(m_callLine);
    row->addLayout(texts, 1);
    row->addSpacing(12);

    auto* prizes = new QVBoxLayout;
    prizes->setSpacing(2);
    auto* stake =
        claimLabel(m_look, QStringLiteral("EN JEU"), spacedFont(11, AdminWeight::bold, 0.7), &AdminTheme::inkMuted);
    m_prizeNumbers = claimLabel(m_look, QString(), adminFont(20, AdminWeight::heavy), &AdminTheme::ink);
    m_prizeNumbers->setObjectName(QStringLiteral("verificationPrizeNumbers"));
    m_prizeContents = claimLabel(m_look, QString(), adminFont(13), &AdminTheme::inkSecondary, true);
    for (ThemedLabel* label : {stake, m_prizeNumbers, m_prizeContents}) {
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        prizes->addWidget(label, 0, Qt::AlignRight);
    }
    prizes->addStretch(1);
    row->addLayout(prizes);
    return header;
}

// Builds the board, the count above it and the row below it with the result and the clear button.
// The column has a fixed width, so in the wide arrangement the claimant's side takes the rest.
QWidget* VerificationSheet::makeCheckColumn()
{
    auto* column = new QWidget;
    column->setFixedWidth(checkColumnWidth);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(claimLabel(m_look,
                                   QStringLiteral("CONTRÔLE DU CARTON"),
                                   spacedFont(12, AdminWeight::bold, 0.7),
                                   &AdminTheme::inkMuted),
                        0,
                        Qt::AlignBottom);
    titleRow->addStretch(1);
    m_count = claimLabel(m_look, QString(), adminFont(22, AdminWeight::heavy), &AdminTheme::ink);
    m_count->setObjectName(QStringLiteral("cardCheckCount"));
    titleRow->addWidget(m_count, 0, Qt::AlignBottom);
    layout->addLayout(titleRow);
    layout->addWidget(claimLabel(m_look,
                                 QStringLiteral("Cliquez les numéros lus à la table : la salle les voit en vert "
                                                "(sorti) ou en rouge (pas sorti), un second clic retire un numéro. "
                                                "«\u00A0Valider le gain\u00A0» s’active quand ils sont tous sortis."),
                                 adminFont(12),
                                 &AdminTheme::inkMuted,
                                 true));
    // A click changes the claim through the controller and leaves the board as it is. The board
    // gets its new state from refreshCheck, so it shows what the claim holds and not what was
    // pressed.
    m_board = new CardCheckBoard(
        m_look, [this](qint64 number) { m_errorLine->run([this, number] { m_ctl.toggleDeclaredNumber(number); }); });
    layout->addWidget(m_board);

    auto* footer = new QHBoxLayout;
    footer->setSpacing(10);
    m_toRead = claimLabel(m_look, QString(), adminFont(13, AdminWeight::semibold), &AdminTheme::inkSecondary);
    m_toRead->setObjectName(QStringLiteral("numbersToRead"));
    m_verdict = new ClaimPanel(m_look, {});
    m_verdict->setObjectName(QStringLiteral("cardCheckVerdict"));
    // Half of this height is the radius of 18 that refreshCheck gives the panel, which makes it a
    // capsule.
    m_verdict->setFixedHeight(36);
    auto* badge = new QHBoxLayout(m_verdict);
    badge->setContentsMargins(14, 0, 14, 0);
    badge->setSpacing(6);
    m_verdictSymbol = symbolLabel(m_look, QStringLiteral("checkmark.seal.fill"), 16, &AdminTheme::onAccent);
    m_verdictText = claimLabel(m_look, QString(), adminFont(16, AdminWeight::heavy), &AdminTheme::onAccent);
    badge->addWidget(m_verdictSymbol);
    badge->addWidget(m_verdictText);
    m_clearButton = new AdminButton(m_look, AdminButtonKind::secondary, QStringLiteral("Effacer"));
    m_clearButton->setObjectName(QStringLiteral("clearDeclaredButton"));
    m_clearButton->setToolTip(QStringLiteral("Recommence le contrôle du carton"));
    connect(m_clearButton, &QAbstractButton::clicked, this, [this] {
        m_errorLine->run([this] { m_ctl.clearDeclaredNumbers(); });
    });
    // The remaining count and the verdict stand side by side in the row, but refreshCheck shows
    // one of them at a time.
    footer->addWidget(m_toRead);
    footer->addWidget(m_verdict);
    footer->addStretch(1);
    footer->addWidget(m_clearButton);
    layout->addLayout(footer);
    layout->addStretch(1);
    return column;
}

QWidget* VerificationSheet::makeNumbersPanel()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("numbersOutPanel"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(claimLabel(m_look,
                                 QStringLiteral("NUMÉROS SORTIS, À COMPARER AVEC LE CARTON"),
                                 spacedFont(12, AdminWeight::bold, 0.7),
                                 &AdminTheme::inkMuted));
    // The chips sit in a widget of their own, whose flow layout wraps them and can be emptied
    // without touching the heading.
    m_chips = new QWidget;
    m_chipFlow = new NumberFlow(6, m_chips);
    layout->addWidget(m_chips);
    return panel;
}

QWidget* VerificationSheet::makeDecisionRow()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    m_reasonEdit = new QLineEdit;
    m_reasonEdit->setObjectName(QStringLiteral("rejectionReasonEdit"));
    m_reasonEdit->setPlaceholderText(QStringLiteral("facultatif · ex. faux carton"));
    // The filter belongs to the field, so its pointer is not kept. The test for an empty text is
    // needed because field and automatic reason can both be empty, which would otherwise count as
    // a match.
    new SelectPrefilledOnFocus(
        *m_reasonEdit, [this] { return !m_reasonEdit->text().isEmpty() && m_reasonEdit->text() == m_autoReason; });
    layout->addWidget(new AdminFormField(m_look, QStringLiteral("Motif du rejet"), 44, 15, m_reasonEdit), 1);

    // This button is not kept as a member because its state does not change: a claim can be
    // rejected whatever the draws or the card say, unlike the validation beside it.
    auto* reject = new ClaimButton(m_look,
                                   QString(),
                                   QStringLiteral("Rejeter"),
                                   {52, 24, adminFont(16, AdminWeight::bold)},
                                   [](const AdminTheme& theme) {
                                       return ClaimButton::Look{theme.surface, theme.alert, theme.alert, 1.5};
                                   });
    reject->setObjectName(QStringLiteral("rejectClaimButton"));
    reject->setToolTip(QStringLiteral("Rejette la réclamation : le tirage reprend, aucun numéro n’est annulé."));
    connect(reject, &QAbstractButton::clicked, this, [this] {
        // The text is copied before the controller runs, so the rejection carries the reason that
        // stood in the field at the click, whatever happens to the field afterwards.
        const QString typed = m_reasonEdit->text();
        m_errorLine->run([this, typed] { m_ctl.rejectClaim(typed); });
    });
    m_validateButton = new ClaimButton(m_look,
                                       QStringLiteral("checkmark"),
                                       QStringLiteral("Valider le gain"),
                                       {52, 28, adminFont(16, AdminWeight::bold)},
                                       [](const AdminTheme& theme) {
                                           return ClaimButton::Look{theme.primary, theme.onAccent};
                                       });
    m_validateButton->setObjectName(QStringLiteral("validateWinButton"));
    // No claim is passed along; the rule that allows the win is applied beforehand by
    // refreshValidation, which enables or disables the button.
    connect(m_validateButton, &QAbstractButton::clicked, this, [this] {
        m_errorLine->run([this] { m_ctl.validateWin(); });
    });
    layout->addWidget(reject, 0, Qt::AlignBottom);
    layout->addWidget(m_validateButton, 0, Qt::AlignBottom);
    return row;
}

// Places the shared widgets for one of the two arrangements and sets the width and spacing that go
// with it. It can be called again at a switch, so it first undoes what the other arrangement left
// behind. Text typed in the fields survives, as the fields themselves are kept.
void VerificationSheet::arrangeBody(bool cardCheck)
{
    // The same fields move between the two layouts; the old arrangement goes, its widgets stay.
    for (QWidget* widget : std::initializer_list<QWidget*>{m_rule, m_winners, m_nameField, m_tableField, m_cardField}) {
        widget->setParent(m_body);
    }
    m_checkColumn->setParent(m_body);
    m_numbersPanel->setParent(m_body);
    // A widget accepts a new top layout only once the old one is gone. Deleting it takes its
    // nested layouts along but not the widgets, which belong to `m_body`. On the first call there
    // is none, and deleting null does nothing.
    delete m_body->layout();
    // The column left out of the new layout is still a child of the body, so it has to be hidden
    // or it would stay visible at its old place.
    m_checkColumn->setVisible(cardCheck);
    m_numbersPanel->setVisible(!cardCheck);
    // setFixedWidth in the plain arrangement sets both the minimum and the maximum. Both are
    // released here, otherwise the two fields would stay 160 wide and could not share the row
    // equally.
    m_tableField->setMinimumWidth(0);
    m_tableField->setMaximumWidth(QWIDGETSIZE_MAX);
    m_cardField->setMinimumWidth(0);
    m_cardField->setMaximumWidth(QWIDGETSIZE_MAX);
    if (cardCheck) {
        // The right column gets what remains of this width after the margins of 36 on both sides,
        // the check column of 396 and the gap of 24.
        setFixedWidth(checkWidth);
        auto* row = new QHBoxLayout(m_body);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(24);
        row->addWidget(m_checkColumn, 0, Qt::AlignTop);
        auto* right = new QVBoxLayout;
        right->setSpacing(14);
        right->addWidget(m_rule);
        right->addWidget(m_nameField);
        auto* pair = new QHBoxLayout;
        pair->setSpacing(14);
        pair->addWidget(m_tableField, 1);
        pair->addWidget(m_cardField, 1);
        right->addLayout(pair);
        right->addWidget(m_winners);
        right->addStretch(1);
        row->addLayout(right, 1);
    } else {
        setFixedWidth(plainWidth);
        auto* column = new QVBoxLayout(m_body);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(20);
        column->addWidget(m_rule);
        column->addWidget(m_numbersPanel);
        auto* claimant = new QHBoxLayout;
        claimant->setSpacing(14);
        claimant->addWidget(m_nameField, 1, Qt::AlignTop);
        // Table and card number keep a fixed width here, so the name field, which has the stretch,
        // takes the rest of the row.
        m_tableField->setFixedWidth(160);
        m_cardField->setFixedWidth(160);
        claimant->addWidget(m_tableField, 0, Qt::AlignTop);
        claimant->addWidget(m_cardField, 0, Qt::AlignTop);
        column->addLayout(claimant);
        column->addWidget(m_winners);
    }
    // The decision column follows the gap between the blocks: 18 gives 10 for the hint, 20 gives
    // 12.
    const int gap = cardCheck ? 18 : 20;
    layout()->setSpacing(gap);
    m_decisionColumn->setSpacing(gap - 8);
}

// Brings the whole card in line with the live claim. The check is read once and handed on, so the
// board, the reason and the button work from the same state.
void VerificationSheet::refresh()
{
    const Claim* live = claim();
    if (!live) {
        // Decided or deleted: the overlay replaces the card; nothing of the claim is read any more.
        return;
    }
    const std::optional<CardCheck> check = checkOf(*live);
    // Rebuilding the layouts is left for a real switch of arrangement. It comes before the parts
    // are filled, so they are written into the arrangement that will be seen.
    if (check.has_value() != m_checkLayout) {
        m_checkLayout = check.has_value();
        arrangeBody(m_checkLayout);
    }
    refreshHeader(*live);
    refreshRule(*live);
    refreshFields(*live);
    // Only the part that is visible is filled; the other catches up when a switch of arrangement
    // brings it back.
    if (check) {
        refreshCheck(*live, check);
    } else {
        refreshNumbers(*live);
    }
    refreshWinners(*live);
    followDeclaredNumbers(*live, check);
    refreshValidation(*live, check);
}

void VerificationSheet::refreshHeader(const Claim& claim)
{
    const Target* target = claim.target();
    m_title->setText(claimCardTitle(target));
    m_callLine->setText(claimCallLine(claim));
    m_prizeNumbers->setText(prizeNumbersText(target, QStringLiteral("Lot à préciser")));
    const QStringList contents = prizeContentTexts(target);
    // One line per prize, whereas the contents of a single prize are already joined by commas.
    m_prizeContents->setText(contents.join(u'\n'));
    holdToWidth(*m_prizeContents, 280);
    holdToWidth(*m_prizeNumbers, 280);
    m_prizeContents->setVisible(!contents.isEmpty());
}

void VerificationSheet::refreshRule(const Claim& claim)
{
    const Target* target = claim.target();
    const TargetKind kind = target ? target->kind() : TargetKind::fullCard;
    // With a goal, the draws counted for that goal are shown and not the total, in keeping with
    // enoughDraws, which also asks about the goal.
    const qint64 drawn = target ? m_ctl.targetDrawCount(target) : static_cast<qint64>(m_ctl.drawnNumbers().size());
    const DrawRule rule = drawRule(kind, drawn, minimumDrawsFor(target), enoughDraws(claim));
    m_ruleText->setText(rule.text);
    m_ruleText->setRole(rule.good ? &AdminTheme::primaryDark : &AdminTheme::alert);
    m_ruleSymbol->setText(symbolGlyph(rule.good ? QStringLiteral("checkmark") : QStringLiteral("xmark.octagon.fill"))
                              .value_or(QString()));
    m_ruleSymbol->setRole(rule.good ? &AdminTheme::primaryDark : &AdminTheme::alert);
    // The style is called later, when the panel paints, so it captures a copy of the flag and not
    // the local `rule`. The colours are taken from the theme passed in at that time.
    const bool good = rule.good;
    m_rule->setStyle([good](const AdminTheme& theme) {
        QColor bad = theme.alert;
        bad.setAlphaF(0.1f);
        return ClaimPanel::Look{good ? theme.primaryPale : bad, Qt::transparent, 0, 12};
    });
}

void VerificationSheet::refreshFields(const Claim& claim)
{
    setTextUnlessFocused(*m_nameEdit, claim.name());
    setTextUnlessFocused(*m_tableEdit, claim.table());
    setTextUnlessFocused(*m_cardEdit, claim.cardNumber());
}

// The check must hold a value, which refresh ensures by calling here only in that case.
void VerificationSheet::refreshCheck(const Claim&, const std::optional<CardCheck>& check)
{
    // Counts the numbers read, including those that are not out: 12 read of 15 shows "12/15" and
    // "Encore 3 numéros à lire".
    const auto declared = static_cast<qint64>(check->numbers.size());
    m_count->setText(QStringLiteral("%1/%2").arg(declared).arg(check->expected));
    m_count->setAccessibleName(QStringLiteral("%1 numéros lus sur %2").arg(declared).arg(check->expected));
    const Draw* latest = m_ctl.lastDraw();
    m_board->setCheck(*check, latest ? std::optional<qint64>(latest->value()) : std::nullopt);
    const std::optional<QString> verdict = check->verdict();
    m_toRead->setVisible(!verdict);
    m_verdict->setVisible(verdict.has_value());
    if (verdict) {
        // The colour and the symbol follow from the numbers that are not out, while the words come
        // from the verdict itself.
        const bool allOut = check->numbersNotDrawn().isEmpty();
        m_verdictText->setText(*verdict);
        m_verdictSymbol->setText(
            symbolGlyph(allOut ? QStringLiteral("checkmark.seal.fill") : QStringLiteral("xmark.octagon.fill"))
                .value_or(QString()));
        m_verdict->setStyle([allOut](const AdminTheme& theme) {
            return ClaimPanel::Look{allOut ? theme.added : theme.danger, Qt::transparent, 0, 18};
        });
    } else {
        m_toRead->setText(numbersToReadText(check->expected - declared));
    }
    // With nothing declared there is nothing to clear.
    m_clearButton->setEnabled(declared > 0);
}

// Lists the numbers to compare with the card by eye, with the latest draw at the end. The chips
// are rebuilt only when the list differs from the one shown.
void VerificationSheet::refreshNumbers(const Claim& claim)
{
    const Draw* last = m_ctl.lastDraw();
    const std::optional<qint64> latest = last ? std::optional<qint64>(last->value()) : std::nullopt;
    // The hall's list of the numbers that count for the goal.
    std::vector<qint64> values;
    if (const Target* target = claim.target()) {
        values = VerificationNumbersState::of(m_ctl, *target, latest).values;
    } else {
        for (const Draw* draw : m_ctl.drawsInPlay()) {
            values.push_back(draw->value());
        }
    }
    QList<qint64> numbers;
    for (const qint64 value : values) {
        // Without a latest draw this comparison is true for each value, so nothing is left out.
        // With values 5, 42, 17 and 42 as the latest, the list becomes 5, 17 and then 42.
        if (value != latest) {
            numbers << value;
        }
    }
    if (latest) {
        numbers << *latest;
    }
    if (numbers == m_chipNumbers) {
        return;
    }
    m_chipNumbers = numbers;
    clearLayout(*m_chipFlow);
    QStringList spoken;
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        // The last position holds the latest draw only if there is one; otherwise no chip gets the
        // ring.
        const bool isLatest = latest && i == numbers.size() - 1;
        m_chipFlow->addWidget(new NumberChip(m_look, numbers.at(i), isLatest));
        spoken << QString::number(numbers.at(i));
    }
    m_numbersPanel->setAccessibleName(QStringLiteral("Numéros sortis : ") + spoken.join(QStringLiteral(", ")));
}

void VerificationSheet::refreshWinners(const Claim& claim)
{
    QStringList labels;
    for (const Claim* winner : claim.target() ? claim.target()->validatedClaims() : std::vector<Claim*>{}) {
        labels << winner->winnerLabel();
    }
    // The second condition matters the first time: both lists are empty then, but the line saying
    // that there is no winner has yet to be made.
    if (labels == m_winnerLabels && m_winnerLines->count() > 0) {
        return;
    }
    m_winnerLabels = labels;
    clearLayout(*m_winnerLines);
    if (labels.isEmpty()) {
        m_winnerLines->addWidget(
            claimLabel(m_look,
                       QStringLiteral("Aucun pour l’instant. Après validation : «\u00A0Ajouter un "
                                      "autre gagnant\u00A0» ou «\u00A0clôturer ce tirage et passer à la "
                                      "suite\u00A0»."),
                       adminFont(14),
                       &AdminTheme::inkMuted,
                       true));
        return;
    }
    for (const QString& label : labels) {
        auto* line = new QHBoxLayout;
        line->setSpacing(8);
        line->addWidget(symbolLabel(m_look, QStringLiteral("checkmark"), 14, &AdminTheme::ink));
        auto* text = claimLabel(m_look, label, adminFont(14), &AdminTheme::ink, true);
        text->setObjectName(QStringLiteral("verificationWinnerLabel"));
        line->addWidget(text, 1);
        m_winnerLines->addLayout(line);
    }
}

// Keeps the rejection reason in step with the board. It acts only when the declared numbers
// change, so an automatic reason that the organiser has emptied does not come back at the next
// unrelated refresh.
void VerificationSheet::followDeclaredNumbers(const Claim& claim, const std::optional<CardCheck>& check)
{
    if (claim.declaredNumbers() == m_declared) {
        return;
    }
    // Noted before the test for a typed reason below, so a change that meets a typed reason is
    // dealt with and not tried again later.
    m_declared = claim.declaredNumbers();
    QList<qint64> notOut;
    // A reason is proposed once the card is read completely. With 15 of 15 read and 12 and 80 not
    // out it names both; taking one number back leaves 14, and the automatic reason is cleared
    // again.
    if (check && check->numbers.size() >= check->expected) {
        notOut = check->numbersNotDrawn();
    }
    const QString automatic = automaticReason(notOut);
    const QString typed = m_reasonEdit->text();
    // A reason the organiser typed stays, whatever the board says.
    if (!typed.isEmpty() && typed != m_autoReason) {
        return;
    }
    // The text is remembered as written, because comparing the field with it is how a typed reason
    // is told apart next time, here and in the focus filter.
    m_autoReason = automatic;
    setReason(automatic);
}

void VerificationSheet::refreshValidation(const Claim& claim, const std::optional<CardCheck>& check)
{
    // Without a check the three counts are passed as zero, since validationRule returns before it
    // reads them.
    const ValidationRule rule =
        check ? validationRule(
                    true, enoughDraws(claim), check->numbers.size(), check->expected, check->numbersNotDrawn().size())
              : validationRule(false, enoughDraws(claim), 0, 0, 0);
    m_validateButton->setEnabled(rule.canValidate);
    m_validateButton->setToolTip(rule.help);
}

// Writes the three fields to the live claim as they are edited. Once the claim is no longer in
// progress, the typing goes nowhere.
void VerificationSheet::storeClaimant()
{
    Claim* live = claim();
    if (!live) {
        return;
    }
    // Old and new values are both read from the claim and not from the fields, so a save takes
    // place only if what the claim holds has really changed.
    const QStringList before{live->name(), live->table(), live->cardNumber()};
    live->setName(m_nameEdit->text());
    live->setTable(m_tableEdit->text());
    live->setCardNumber(m_cardEdit->text());
    if (QStringList{live->name(), live->table(), live->cardNumber()} != before) {
        m_ctl.save();
    }
}

void VerificationSheet::setReason(const QString& text)
{
    // Setting an equal text again would still move the cursor and drop the selection.
    if (m_reasonEdit->text() != text) {
        m_reasonEdit->setText(text);
    }
}

// Leaves the verification without a decision. A claim with nothing entered is abandoned at once;
// otherwise the organiser is asked first, because the entered details would be logged as
// abandoned.
void VerificationSheet::closeVerification()
{
    const Claim* live = claim();
    if (!live) {
        return;
    }
    // The reason being typed plays no part: alone, it is dropped with the claim.
    if (live->isEmpty()) {
        m_errorLine->run([this] { m_ctl.abandonVerification(); });
        return;
    }
    // The cancel button carries no action, so the claim stays open. The last argument gives the
    // focus back to the sheet, where Escape is handled again.
    m_closeBox->present(
        QStringLiteral("Fermer la vérification ?"),
        QStringLiteral("Des informations ont été saisies. La réclamation sera journalisée comme "
                       "abandonnée et le tirage reprendra."),
        {{QUuid::createUuid(), QStringLiteral("Continuer la vérification"), MessageBoxButton::Role::cancel, {}},
         {QUuid::createUuid(),
          QStringLiteral("Abandonner sans décision"),
          MessageBoxButton::Role::danger,
          [this] {
              m_errorLine->run([this] { m_ctl.abandonVerification(); });
          }}},
        [this] { setFocus(); });
}

void VerificationSheet::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The focus is placed the first time the sheet is shown; a later show leaves it where it is.
    if (m_focusAsked) {
        return;
    }
    m_focusAsked = true;
    // Keys reach the sheet at once; the name field takes them a moment later, once the card has settled.
    // The sheet is the timer's context: a sheet gone before then changes no focus.
    setFocus();
    QTimer::singleShot(focusDelayMs, this, [this] {
        // Not from under the box, nor out of a field the organiser already went to.
        const QWidget* now = QApplication::focusWidget();
        // isAncestorOf also counts the widget itself, hence the separate test against `this`: the
        // sheet holding the focus is the normal case, and the name field may then take it.
        if (!m_closeBox->isPresented() && !(now && now != this && isAncestorOf(now))) {
            m_nameEdit->setFocus();
        }
    });
}

void VerificationSheet::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A mask is cut for one size, so it has to be made again whenever the card grows or shrinks,
    // for example at a switch of arrangement.
    m_closeBox->setMask(roundedRegion(rect()));
}

// Keys that a focused field leaves unhandled are passed up to the sheet as well, so Escape can
// work from within the fields.
void VerificationSheet::keyPressEvent(QKeyEvent* event)
{
    // While the box is up, Return and Escape are its answers alone.
    if (m_closeBox->isPresented()) {
        m_closeBox->answerKey(*event);
        // Accepted whatever the key was, so that nothing pressed while the box is up travels on to
        // the widgets behind the sheet.
        event->accept();
        return;
    }
    // Escape together with a modifier is left to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        closeVerification();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
