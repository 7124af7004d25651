/*
 * Builds a result view once, in the constructor, from a finished outcome: header, comment if there
 * is one, list of changes, hidden failure line and buttons, from top to bottom. Afterwards only
 * setFailure() changes what is shown, so another outcome needs a new screen. The builders return
 * widgets without a parent, and the layout they are added to takes them over. Clicks leave as
 * signals, for the owner to act on.
 */
#include "views/assistant/LotAssistantResultScreen.h"

#include "model/Text.h"
#include "views/assistant/LotAssistantTexts.h"
#include "views/assistant/LotChangeBlock.h"
#include "views/assistant/ThemedSymbolLine.h"
#include "views/look/AdminButton.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/settings/ThemedLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace
{
// A rounded panel in a fill of the theme, with an optional 1 px border; a hollow panel paints nothing.
class Panel final : public QWidget
{
public:
    // The fill is a pointer to a member of the theme, not a colour: each paint looks it up in the
    // theme of the moment, so a new theme needs only a repaint.
    Panel(AdminThemed& look, QColor AdminTheme::*fill, bool bordered, bool hollow)
        : m_look(look)
        , m_fill(fill)
        , m_bordered(bordered)
        , m_hollow(hollow)
    {
        connect(&m_look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Only the painting is skipped: a hollow panel keeps its size and its place in the layout.
        if (m_hollow) {
            return;
        }
        const AdminTheme& theme = m_look.theme();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // The 1 px pen is centred on the path, so the half pixel makes the stroke cover whole
        // pixels: a left edge at 0.5 covers 0 to 1.
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        painter.fillPath(path, theme.*m_fill);
        if (m_bordered) {
            painter.setPen(QPen(theme.border, 1.0));
            painter.drawPath(path);
        }
    }

private:
    AdminThemed& m_look;
    QColor AdminTheme::*m_fill;
    bool m_bordered;
    bool m_hollow;
};

class Separator final : public QWidget
{
public:
    explicit Separator(AdminThemed& look)
        : m_look(look)
    {
        setObjectName(QStringLiteral("changeSeparator"));
        setFixedHeight(1);
        // Grows in width only, so spare height in the list never thickens the line.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    // The unnamed painter ends with the statement, before the event handler returns, as Qt
    // requires.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), m_look.theme().separator); }

private:
    AdminThemed& m_look;
};

// Makes a button that nobody owns yet: the caller must add it to a layout. The larger font is set
// here, so the three buttons of the bar match.
AdminButton* footerButton(AdminThemed& look, AdminButtonKind kind, const QString& title, const QString& name)
{
    auto* button = new AdminButton(look, kind, title);
    button->setObjectName(name);
    button->setFont(adminFont(15, AdminWeight::bold));
    // Fixed both ways, so spare width goes to the note beside the buttons.
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}
} // namespace

LotAssistantResultScreen::LotAssistantResultScreen(AdminThemed& look,
                                                   const LotAssistantService::Outcome& outcome,
                                                   QWidget* parent)
    : QWidget(parent)
    , m_look(look)
{
    setObjectName(QStringLiteral("resultScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(18);
    column->addWidget(buildHeader(outcome));
    // With no comment to show, no box is made and m_comment stays null, so callers of comment()
    // must allow for null.
    if (const std::optional<QString> comment = shownComment(outcome.comment)) {
        auto* box = new Panel(look, &AdminTheme::primaryPale, false, false);
        box->setObjectName(QStringLiteral("commentBox"));
        auto* inset = new QVBoxLayout(box);
        inset->setContentsMargins(14, 14, 14, 14);
        m_comment = new ThemedSymbolLine(look, QStringLiteral("sparkles"), adminFont(14), &AdminTheme::primaryDark);
        m_comment->setObjectName(QStringLiteral("commentLine"));
        m_comment->setText(*comment);
        inset->addWidget(m_comment);
        column->addWidget(box);
    }
    // The stretch of 1 gives the list the spare height; the rows around it keep their own.
    column->addWidget(buildList(outcome), 1);
    m_failure =
        new ThemedSymbolLine(look, QStringLiteral("exclamationmark.triangle.fill"), adminFont(13), &AdminTheme::alert);
    m_failure->setObjectName(QStringLiteral("failureLine"));
    // A hidden widget takes no room in the layout, so the list gives up height only once a failure
    // is shown.
    m_failure->hide();
    column->addWidget(m_failure);
    // Takes just the one fact it needs from the outcome: whether there is anything to restore.
    column->addWidget(buildButtons(!outcome.changes.empty()));
}

std::optional<QString> LotAssistantResultScreen::shownComment(const std::optional<QString>& comment)
{
    // A missing comment becomes an empty string and so ends like a blank one. For example "  ok "
    // is shown as "ok".
    const QString trimmed = trimWhitespace(comment.value_or(QString()));
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    return trimmed;
}

void LotAssistantResultScreen::setFailure(const std::optional<QString>& failure)
{
    m_failure->setText(failure.value_or(QString()));
    // Visibility follows the presence of a value, not its text: an empty string would show the
    // line with its symbol alone.
    m_failure->setVisible(failure.has_value());
}

QWidget* LotAssistantResultScreen::buildHeader(const LotAssistantService::Outcome& outcome)
{
    auto* header = new QWidget;
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* title =
        new ThemedLabel(m_look, QStringLiteral("Lots finalisés"), adminFont(26, AdminWeight::heavy), &AdminTheme::ink);
    title->setObjectName(QStringLiteral("resultTitle"));
    title->setAccessibleDescription(QStringLiteral("heading"));
    column->addWidget(title);
    // Counts the same list that buildList() walks, so the number announced matches the blocks
    // shown.
    m_summary = new ThemedLabel(
        m_look, lotAssistantResultSummary(qsizetype(outcome.changes.size())), adminFont(14), &AdminTheme::inkSecondary);
    m_summary->setObjectName(QStringLiteral("resultSummary"));
    m_summary->setWordWrap(true);
    column->addWidget(m_summary);
    return header;
}

QWidget* LotAssistantResultScreen::buildList(const LotAssistantService::Outcome& outcome)
{
    // Without changes the panel is hollow and its scroll area hidden, yet it is still added with
    // its stretch, so the buttons stay at the bottom.
    const bool empty = outcome.changes.empty();
    auto* panel = new Panel(m_look, &AdminTheme::surface, true, empty);
    panel->setObjectName(QStringLiteral("changesList"));
    m_list = panel;
    auto* content = new QWidget;
    auto* blocks = new QVBoxLayout(content);
    blocks->setContentsMargins(0, 0, 0, 0);
    blocks->setSpacing(0);
    for (const LotChange& change : outcome.changes) {
        auto* block = new LotChangeBlock(m_look, change);
        blocks->addWidget(block);
        // m_blocks only points at the blocks; the widget tree owns and deletes them.
        m_blocks.push_back(block);
        // A separator follows each block but the last, which is told by its number: changes 2, 5
        // and 9 get one after 2 and one after 5. This needs distinct numbers, since a change
        // sharing the last one's number would get none. back() is valid here, as the loop body
        // runs only for a list with changes.
        if (change.number != outcome.changes.back().number) {
            blocks->addWidget(new Separator(m_look));
            ++m_separators;
        }
    }
    // Takes the height left over, so a few blocks stay together at the top.
    blocks->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // Ties the content to the width of the viewport. With the horizontal bar off, anything wider
    // would be out of reach.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    // The panel's own fill shows through (setWidget makes the content opaque).
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    scroll->setVisible(!empty);
    auto* inset = new QVBoxLayout(panel);
    // Inside the border and the rounded corners.
    inset->setContentsMargins(1, 4, 1, 4);
    inset->addWidget(scroll);
    return panel;
}

QWidget* LotAssistantResultScreen::buildButtons(bool hasChanges)
{
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto* note = new ThemedLabel(m_look,
                                 QStringLiteral("Les lots se modifient encore à la main, par glisser-déposer."),
                                 adminFont(12),
                                 &AdminTheme::inkMuted);
    note->setWordWrap(true);
    // The note gets the spare width and wraps within it, which pushes the buttons to the right.
    row->addWidget(note, 1);
    row->addSpacing(8);
    m_restore =
        footerButton(m_look, AdminButtonKind::secondary, QStringLiteral("Rétablir"), QStringLiteral("restoreButton"));
    m_restore->setToolTip(QStringLiteral("Remettre les lots comme avant la modification par l’IA"));
    // With nothing changed there is nothing to put back; the button stays in the bar, greyed.
    m_restore->setEnabled(hasChanges);
    m_edit = footerButton(
        m_look, AdminButtonKind::secondary, QStringLiteral("Modifier les consignes"), QStringLiteral("editButton"));
    m_edit->setToolTip(QStringLiteral("Revenir aux consignes pour relancer l’IA"));
    m_done = footerButton(m_look, AdminButtonKind::primary, QStringLiteral("Terminé"), QStringLiteral("doneButton"));
    row->addWidget(m_restore);
    row->addWidget(m_edit);
    row->addWidget(m_done);
    // Signal to signal: whoever listens runs inside the button's own click, so a listener must not
    // delete this screen on the spot.
    connect(m_restore, &QAbstractButton::clicked, this, &LotAssistantResultScreen::restoreRequested);
    connect(m_edit, &QAbstractButton::clicked, this, &LotAssistantResultScreen::editRequested);
    connect(m_done, &QAbstractButton::clicked, this, &LotAssistantResultScreen::doneRequested);
    return bar;
}
