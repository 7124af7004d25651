/*
 * Builds the card that lists the logos due at the intermission, or a message saying why there are
 * none. The constructor lays out the fixed parts once, then refresh() takes the partner list,
 * filters it for the open loto and rebuilds the rows through makeRow(). The message and the list
 * exclude each other: whether the message has text decides which of the two is visible. The loto
 * is read from the controller at each refresh, so the content is only as recent as the last call.
 */
#include "views/partners/IntermissionPanel.h"

#include "engine/GameNightController.h"
#include "model/GameNight.h"
#include "model/SponsorDisplay.h"
#include "model/Text.h"
#include "views/look/AdminCard.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/partners/PartnerLogo.h"
#include "views/partners/PartnerTexts.h"
#include "views/partners/RoleChip.h"
#include "views/settings/ThemedLabel.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace
{
constexpr qint64 minutesWithoutLoto = 5;
// The rows' width inside the card, whose column is 340 px wide with 20 px of padding.
constexpr int rowWidth = 340 - 2 * 20;

// A rounded strip in the theme's field colour behind one partner.
class RowStrip final : public QWidget
{
public:
    // A strip is created without a parent; adding it to the list's layout in refresh() gives it
    // one. The colour is read from the theme at each painting, so no copy of it can go stale.
    explicit RowStrip(AdminThemed& look)
        : m_look(look)
    {
        setObjectName(QStringLiteral("intermissionRow"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 12, 12);
        painter.fillPath(shape, m_look.theme().field);
    }

private:
    AdminThemed& m_look;
};

// A line 1 px high in the theme's border colour.
class Rule final : public QWidget
{
public:
    explicit Rule(AdminThemed& look)
        : m_look(look)
    {
        setFixedHeight(1);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), m_look.theme().border); }

private:
    AdminThemed& m_look;
};

// Only sponsors have a minimum time: the duration is that of the partner for this loto, or the
// constant above when no loto is open. Every other kind gets the text about the donors' loop and
// no number.
QString secondLine(const Sponsor& partner, const GameNight* night)
{
    if (partner.kind() != Sponsor::Kind::sponsor) {
        return QStringLiteral("Dans la boucle des donateurs");
    }
    const qint64 minutes = night ? partner.effectiveLogoMinutes(*night) : minutesWithoutLoto;
    return QString::number(minutes) + QStringLiteral(" min minimum");
}
} // namespace

// The message and the list are both created here and filled by refresh(), so until the first
// refresh both texts are empty and there are no rows.
IntermissionPanel::IntermissionPanel(AdminThemed& look, GameNightController& ctl, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_ctl(ctl)
{
    setObjectName(QStringLiteral("intermissionPanel"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new AdminCard(look, 16, this);
    outer->addWidget(card);
    outer->addStretch(1);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    auto* heading = new QVBoxLayout;
    heading->setSpacing(4);
    heading->addWidget(new ThemedLabel(
        look, QStringLiteral("À l’entracte"), adminFont(18, AdminWeight::bold), &AdminTheme::ink, card));
    auto* explanation = new ThemedLabel(
        look,
        QStringLiteral(
            "Calculé automatiquement : les sponsors, puis les donateurs qui ont accepté que leur logo passe."),
        adminFont(13),
        &AdminTheme::inkSecondary,
        card);
    explanation->setWordWrap(true);
    heading->addWidget(explanation);
    column->addLayout(heading);
    m_message = new ThemedLabel(look, QString(), adminFont(13), &AdminTheme::inkMuted, card);
    m_message->setObjectName(QStringLiteral("intermissionMessage"));
    m_message->setWordWrap(true);
    column->addWidget(m_message);
    // The rows, the rule and the summary share this one parent, so hiding it removes all three
    // together.
    m_list = new QWidget(card);
    auto* listColumn = new QVBoxLayout(m_list);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(10);
    // The rows have a layout of their own nested above the rule: refresh() can append to it and
    // the rule and summary still stay underneath.
    m_listLayout = new QVBoxLayout;
    m_listLayout->setSpacing(10);
    listColumn->addLayout(m_listLayout);
    listColumn->addWidget(new Rule(look));
    m_summary = new ThemedLabel(look, QString(), adminFont(13), &AdminTheme::inkSecondary, m_list);
    m_summary->setObjectName(QStringLiteral("intermissionSummary"));
    m_summary->setWordWrap(true);
    listColumn->addWidget(m_summary);
    column->addWidget(m_list);
}

// Rebuilds everything from the given list. Row pointers obtained earlier through row() are no
// longer valid after this call.
void IntermissionPanel::refresh(const std::vector<Sponsor>& partners)
{
    // Deleting a widget also takes it out of its layout and its parent, so no other removal is
    // needed. The vector must be emptied straight after, or it would keep pointers to deleted
    // rows.
    for (QWidget* row : m_rows) {
        delete row;
    }
    m_rows.clear();
    const GameNight* night = m_ctl.night();
    const std::vector<Sponsor> shown = night ? sponsorsForDisplay(*night, partners) : std::vector<Sponsor>();
    // The setting is tested before the empty list, so that an organiser who turned the logos off
    // reads that reason and not the advice to add a logo. Without a loto the list is empty and the
    // second message is used.
    if (night && !night->showSponsorsPublicly()) {
        m_message->setText(QStringLiteral("Désactivé dans les Réglages («\u00A0Afficher les sponsors pendant "
                                          "l’entracte\u00A0») : aucun logo ne passe."));
        m_message->setRole(&AdminTheme::alert);
    } else if (shown.empty()) {
        m_message->setText(QStringLiteral(
            "Aucun logo ne passera à l’entracte. Ajoutez le logo d’un sponsor, ou d’un donateur qui le souhaite."));
        m_message->setRole(&AdminTheme::inkMuted);
    } else {
        m_message->clear();
    }
    // From here on the message's text alone decides: text hides the list, no text shows it.
    m_message->setVisible(!m_message->text().isEmpty());
    m_list->setVisible(m_message->text().isEmpty());
    // isVisibleTo() tells whether the list would show if the panel did. isVisible() would be false
    // while the panel itself is hidden, and the rows would then not be built.
    if (!m_list->isVisibleTo(this)) {
        // Emptied so that summary() does not return the count of an earlier refresh.
        m_summary->clear();
        return;
    }
    for (const Sponsor& partner : shown) {
        m_rows.push_back(makeRow(partner));
        m_listLayout->addWidget(m_rows.back());
    }
    // Counted from the same filtered list as the rows, so the two agree.
    m_summary->setText(intermissionLogosSummary(shown));
}

// Returns a strip that has no parent yet; the caller must put it in a layout. The logo, name,
// detail and chip belong to the strip and are deleted with it.
QWidget* IntermissionPanel::makeRow(const Sponsor& partner)
{
    auto* strip = new RowStrip(m_look);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(12);
    auto* logo = new PartnerLogo(m_look, m_ctl, {50, 38}, 7, strip);
    logo->setPartner(partner);
    row->addWidget(logo);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // Created before the name because its width decides how much room the name has, though it is
    // placed last in the row.
    auto* chip = new RoleChip(m_look, partner.kind(), false, true, strip);
    // One line: what the row leaves beside the logo and the chip, the name elided to it.
    const QFont nameFont = adminFont(14, AdminWeight::semibold);
    // Takes from the 300 px of the row its two margins of 10, the logo's 50, two gaps of 12 and
    // the chip: 206 px less the chip, so a chip of 80 px leaves 126 px. A change to the margins,
    // the spacing or the logo size above must be repeated here.
    const int nameRoom = rowWidth - 2 * 10 - 50 - 2 * 12 - chip->sizeHint().width();
    auto* name =
        new ThemedLabel(m_look,
                        QFontMetrics(nameFont).elidedText(trimSpacesAndTabs(partner.name), Qt::ElideRight, nameRoom),
                        nameFont,
                        &AdminTheme::ink,
                        strip);
    // The tooltip has the full name, since the label may hold a shortened one.
    name->setToolTip(trimSpacesAndTabs(partner.name));
    name->setObjectName(QStringLiteral("rowName"));
    // Lets the layout narrow the label below its text's width, so that a name cannot widen the
    // row.
    name->setMinimumWidth(1);
    auto* detail =
        new ThemedLabel(m_look, secondLine(partner, m_ctl.night()), adminFont(12), &AdminTheme::inkMuted, strip);
    detail->setObjectName(QStringLiteral("rowDetail"));
    detail->setWordWrap(true);
    texts->addWidget(name);
    texts->addWidget(detail);
    row->addLayout(texts, 1);
    row->addWidget(chip, 0, Qt::AlignVCenter);
    return strip;
}

QString IntermissionPanel::message() const
{
    return m_message->text();
}

QString IntermissionPanel::summary() const
{
    return m_summary->text();
}
