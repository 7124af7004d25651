/*
 * Shows the running intermission: clocks, a field for the head count and the button that ends it.
 * refresh brings the clocks and the row's visibility up to date but leaves the field alone; the
 * field is filled from the night when the banner is shown, and each edit goes through typedCount
 * to the controller. A press on ResumeButton runs resume under a BusyFlag, whose signal dims and
 * disables the button. The make functions set the members that recolour and refresh use, so they
 * run first.
 */
#include "views/play/IntermissionBanner.h"

#include "app/Interface.h"
#include "engine/GameNightController.h"
#include "hall/Symbols.h"
#include "model/GameNight.h"
#include "model/Sponsor.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/look/BusyAction.h"
#include "views/look/BusyIcon.h"
#include "views/play/IntermissionClock.h"
#include "views/play/IntermissionMinimumNote.h"
#include "views/play/IntermissionTotalClock.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <limits>

namespace
{
constexpr double busyOpacity = 0.6;

QColor faded(QColor colour, double alpha)
{
    // Multiplies the alpha rather than replacing it: a colour already at 0.5 faded by 0.6 ends at
    // 0.3.
    colour.setAlphaF(static_cast<float>(alpha * colour.alphaF()));
    return colour;
}

QLabel* textLabel(const QString& text, const QFont& font, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    return label;
}

QLabel* symbolLabel(const QString& symbol, double size, QWidget* parent)
{
    auto* label = new QLabel(symbolGlyph(symbol).value_or(QString()), parent);
    label->setFont(symbolFont(size));
    return label;
}

// The typed head count: empty reads 0; a lone minus sign is no number yet; a number too long for an
// integer is as far as it goes in its direction, which the engine then keeps within its bounds.
std::optional<qint64> typedCount(const QString& text)
{
    if (text.isEmpty()) {
        return 0;
    }
    if (text == QStringLiteral("-")) {
        return std::nullopt;
    }
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (ok) {
        return value;
    }
    // The field's validator lets through only an optional minus and digits, so a failed conversion
    // here means a number out of range: twenty nines give the maximum, the same with a minus the
    // minimum.
    return text.startsWith(u'-') ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
}

// "Reprendre le loto": a dark capsule 52 px high, dimmed while its press is being carried out.
class ResumeButton final : public QAbstractButton
{
public:
    ResumeButton(AdminThemed& look, BusyFlag& busy, QWidget* parent)
        : QAbstractButton(parent)
        , m_look(look)
        , m_icon(new BusyIcon(look, QStringLiteral("play.fill"), this))
        , m_label(textLabel(QStringLiteral("Reprendre le loto"), adminFont(17, AdminWeight::bold), this))
    {
        setObjectName(QStringLiteral("resumeButton"));
        // The label child shows the text; the button's own copy is not painted.
        setText(m_label->text());
        setAccessibleName(m_label->text());
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(52);
        // Fixed in both directions: the width comes from sizeHint, that is from the layout of icon
        // and label.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        m_icon->setFont(adminFont(17, AdminWeight::bold));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(24, 0, 24, 0);
        row->setSpacing(8);
        row->addWidget(m_icon, 0, Qt::AlignVCenter);
        row->addWidget(m_label, 0, Qt::AlignVCenter);
        // The signal covers only later transitions, hence the direct call at the end for the state
        // at construction.
        connect(&busy, &BusyFlag::changed, this, [this](bool up) { showBusy(up); });
        // A theme change reapplies the stored busy state, so the colours of a press under way stay
        // dimmed.
        connect(&look, &AdminThemed::themeChanged, this, [this] { showBusy(m_busy); });
        showBusy(busy.isUp());
    }

    QSize sizeHint() const override { return {layout()->sizeHint().width(), 52}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(faded(m_look.theme().ink, m_busy ? busyOpacity : 1.0));
        // Radius 26 on a height of 52 makes the ends half circles; hitButton uses the same shape,
        // so clicks in the cut corners miss.
        painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    }

    bool hitButton(const QPoint& pos) const override
    {
        QPainterPath capsule;
        capsule.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        return capsule.contains(pos);
    }

private:
    void showBusy(bool up)
    {
        m_busy = up;
        // Disabled while the flag is up, so a second press cannot start resume again.
        setEnabled(!up);
        m_icon->setBusy(up);
        const QColor text = faded(m_look.theme().onAccent, up ? busyOpacity : 1.0);
        setForeground(*m_icon, text);
        setForeground(*m_label, text);
        update();
    }

    AdminThemed& m_look;
    BusyIcon* m_icon;
    QLabel* m_label;
    bool m_busy = false;
};
} // namespace

IntermissionBanner::IntermissionBanner(AdminThemed& look,
                                       GameNightController& ctl,
                                       Interface& interface,
                                       std::function<void()> resume,
                                       IntermissionLiveText::Now now,
                                       QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_ctl(ctl)
    , m_interface(interface)
    , m_resume(std::move(resume))
    , m_resuming(new BusyFlag(this))
{
    setObjectName(QStringLiteral("intermissionBanner"));
    setAccessibleName(QStringLiteral("Entracte en cours. Le tirage est suspendu."));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(24, 18, 24, 18);
    row->setSpacing(18);
    auto* cup = symbolLabel(QStringLiteral("cup.and.saucer.fill"), 30, this);
    cup->setAccessibleName(QString());
    row->addWidget(cup, 0, Qt::AlignVCenter);
    // now is spent after this line; makeTexts hands it on to the clocks and the note.
    row->addWidget(makeTexts(std::move(now)), 1);
    row->addSpacing(12);
    // The button needs the flag at once, which is why m_resuming is created in the initialiser
    // list.
    m_resumeButton = new ResumeButton(look, *m_resuming, this);
    connect(m_resumeButton, &QAbstractButton::clicked, this, &IntermissionBanner::resume);
    row->addWidget(m_resumeButton, 0, Qt::AlignVCenter);

    connect(&m_look, &AdminThemed::themeChanged, this, &IntermissionBanner::recolour);
    recolour();
    refresh();
}

QWidget* IntermissionBanner::makeTexts(IntermissionLiveText::Now now)
{
    auto* texts = new QWidget(this);
    auto* column = new QVBoxLayout(texts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(14);
    QFont titleFont = adminFont(26, AdminWeight::heavy);
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    // Aligning title and clock by baseline keeps them on one line of text even if their heights
    // differ.
    titleRow->addWidget(textLabel(QStringLiteral("ENTRACTE EN COURS"), titleFont, texts), 0, Qt::AlignBaseline);
    m_clock = new IntermissionClock(m_ctl, now, 26, texts);
    titleRow->addWidget(m_clock, 0, Qt::AlignBaseline);
    titleRow->addStretch(1);
    column->addLayout(titleRow);

    QLabel* sentence = textLabel(QStringLiteral("La salle voit l’écran d’entracte. Le tirage est suspendu ; le bol et "
                                                "la partie sont inchangés."),
                                 adminFont(14),
                                 texts);
    sentence->setWordWrap(true);
    column->addWidget(sentence);
    column->addSpacing(4);
    m_totalClock = new IntermissionTotalClock(m_ctl, now, 15, texts);
    column->addWidget(m_totalClock);
    m_minimumNote = new IntermissionMinimumNote(m_ctl, now, 15, texts);
    column->addWidget(m_minimumNote);
    // Built with the banner as parent, then taken over by texts when the layout adds it.
    m_participantsRow = makeParticipantsRow();
    column->addWidget(m_participantsRow);
    return texts;
}

QWidget* IntermissionBanner::makeParticipantsRow()
{
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("participantsRow"));
    box->setToolTip(QStringLiteral("Nombre de personnes présentes dans la salle : il figure sur l’attestation "
                                   "remise à chaque sponsor."));
    auto* outer = new QVBoxLayout(box);
    outer->setContentsMargins(0, 8, 0, 0);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    outer->addLayout(row);
    QLabel* people = symbolLabel(QStringLiteral("person.3.fill"), 14, box);
    people->setAccessibleName(QString());
    row->addWidget(people);
    row->addWidget(textLabel(QStringLiteral("Participants dans la salle"), adminFont(14, AdminWeight::semibold), box));

    m_participants = new QLineEdit(box);
    m_participants->setObjectName(QStringLiteral("participantsField"));
    m_participants->setPlaceholderText(QStringLiteral("nombre"));
    m_participants->setAccessibleName(QStringLiteral("Nombre de participants dans la salle"));
    m_participants->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_participants->setFont(adminFont(15, AdminWeight::bold));
    m_participants->setFixedSize(90, 32);
    // A minus sign and any number of digits, so that the engine's bounds apply to what is typed.
    m_participants->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*")), m_participants));
    // textEdited comes only from the user's typing, not from setText, unlike textChanged.
    connect(m_participants, &QLineEdit::textEdited, this, &IntermissionBanner::participantsEdited);
    row->addWidget(m_participants);
    row->addWidget(textLabel(QStringLiteral("indiqué sur l’attestation des sponsors"), adminFont(12), box));
    row->addStretch(1);
    return box;
}

bool IntermissionBanner::resuming() const
{
    return m_resuming->isUp();
}

bool IntermissionBanner::showsParticipants() const
{
    // isHidden tells what refresh decided, even while the banner itself is not shown.
    return !m_participantsRow->isHidden();
}

bool IntermissionBanner::hasSponsorOnShow() const
{
    const GameNight* night = m_ctl.night();
    if (night == nullptr) {
        return false;
    }
    // Only the sponsor kind counts: a list of donors and suppliers, like an empty one, hides the
    // row.
    const std::vector<Sponsor> shown = m_ctl.sponsorsForDisplay(*night);
    return std::any_of(
        shown.begin(), shown.end(), [](const Sponsor& partner) { return partner.kind() == Sponsor::Kind::sponsor; });
}

void IntermissionBanner::refresh()
{
    m_clock->refresh();
    m_totalClock->refresh();
    m_minimumNote->refresh();
    // The field is not refilled here: a refresh while someone is typing would overwrite the input.
    m_participantsRow->setVisible(hasSponsorOnShow());
}

void IntermissionBanner::showEvent(QShowEvent* event)
{
    // A show from the program is not spontaneous and refills the field from the stored count.
    QWidget::showEvent(event);
    // A window restored after being minimised is no new appearance: what was typed stays.
    if (!event->spontaneous()) {
        fillParticipants();
    }
}

void IntermissionBanner::fillParticipants()
{
    const GameNight* night = m_ctl.night();
    // No night counts as 0, and anything below 1 leaves the field blank with its placeholder,
    // while 85 reads 85.
    const qint64 stored = night != nullptr ? night->participantCount() : 0;
    // Filling the field is no edit: the engine hears only what the user types.
    const QSignalBlocker quiet(m_participants);
    m_participants->setText(stored >= 1 ? QString::number(stored) : QString());
}

// Runs at each keystroke: typing 120 passes 1, 12, then 120, and clearing the field passes 0. A
// lone minus passes nothing, so the stored count is left as it was.
void IntermissionBanner::participantsEdited(const QString& text)
{
    const std::optional<qint64> count = typedCount(text);
    if (!count) {
        return;
    }
    // The count is copied into the closure, so it does not depend on this local.
    m_interface.perform([this, value = *count] { m_ctl.setParticipantCount(value); });
}

// An empty callback still goes through busyAction, but nothing is called.
void IntermissionBanner::resume()
{
    // The banner leaves as soon as the intermission ends, 0.4 s before the flag comes down: the action holds
    // what it calls, and busyAction lets the flag go with the banner.
    busyAction(*m_resuming, [resume = m_resume] {
        if (resume) {
            resume();
        }
    });
}

void IntermissionBanner::recolour()
{
    const AdminTheme& theme = m_look.theme();
    setForeground(*this, theme.ink);
    QColor outline = theme.ink;
    // A style sheet holds colours as text, so it has to be written anew for each theme. The inner
    // string is filled first: an ink of 20, 30, 40 gives rgba(20, 30, 40, 128), about half opaque.
    m_participants->setStyleSheet(
        QStringLiteral("QLineEdit { background: %1; color: %2; border: 1px solid %3; border-radius: 8px; "
                       "padding: 0 8px; }")
            .arg(theme.field.name(),
                 theme.ink.name(),
                 QStringLiteral("rgba(%1, %2, %3, 128)").arg(outline.red()).arg(outline.green()).arg(outline.blue())));
    update();
}

void IntermissionBanner::paintEvent(QPaintEvent*)
{
    const AdminTheme& theme = m_look.theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(theme.ball);
    // The 2 px pen runs along a path 1 px inside the edge, so it covers the outermost 2 px;
    // without the inset half of it would be cut off. The radius of 17 is that of the path, which
    // makes 18 at the outer edge.
    painter.setPen(QPen(theme.ink, 2));
    // The outline lies inside the shape.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 17, 17);
}
