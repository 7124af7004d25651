/*
 * Draws one step of the column as a numbered badge, a title, a status line and a chevron inside
 * one wide button, with an optional detail widget below it. The constructor builds the parts once;
 * show() then pushes each new state into them and picks colours, fonts and margins. A click
 * changes nothing here: it emits openRequested with the step, and the row looks different only
 * once show() gets a new state. Two flags steer the looks, displayed and dimmed; show() dims just
 * a row that is neither displayed nor able to open, so both are not true together.
 */
#include "views/frame/StepRow.h"

#include "hall/HallPaint.h"
#include "hall/Symbols.h"
#include "views/frame/CompactLabel.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace
{
constexpr double unavailableOpacity = 0.4;

// A row that can be neither shown nor opened shows its colours at 40 % over the column's surface: painted so
// rather than through an opacity effect, which would draw the whole row again off screen at every repaint.
QColor tone(const AdminTheme& theme, const QColor& colour, bool dimmed)
{
    // Black at 0.4 over a white surface, for example, gives an opaque grey of 153.
    return dimmed ? opaqueOver(colour, unavailableOpacity, theme.surface) : colour;
}

// Labels inside a button draw in its ButtonText role.
// The numbered circle: filled for the displayed step, ringed otherwise.
class Badge final : public QWidget
{
public:
    Badge(AdminThemed& look, int number, QWidget* parent)
        : QWidget(parent)
        , m_look(look)
        , m_number(number)
    {
        setFixedSize(32, 32);
    }

    void set(bool displayed, bool dimmed)
    {
        m_displayed = displayed;
        m_dimmed = dimmed;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AdminTheme& theme = m_look.theme();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor primary = tone(theme, theme.primary, m_dimmed);
        if (m_displayed) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(primary);
            painter.drawEllipse(QRectF(rect()));
        } else {
            painter.setPen(QPen(primary, 1.5));
            painter.setBrush(theme.surface);
            // The pen is centred on the outline, so half its 1.5 width is taken off each side: the
            // ellipse is 30.5 wide and the ring's outer edge meets the 32 pixel box without being
            // cut.
            painter.drawEllipse(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75));
        }
        // The number on a filled circle needs no dimming, as a displayed row is not dimmed; on a
        // ring it takes the ring's own colour.
        painter.setPen(m_displayed ? theme.onAccent : primary);
        painter.setFont(adminFont(15, AdminWeight::bold));
        painter.drawText(rect(), Qt::AlignCenter, QString::number(m_number));
    }

private:
    AdminThemed& m_look;
    int m_number;
    bool m_displayed = false;
    bool m_dimmed = false;
};

class Chevron final : public QWidget
{
public:
    Chevron(AdminThemed& look, QWidget* parent)
        : QWidget(parent)
        , m_look(look)
    {
        setFixedSize(14, 14);
    }

    void set(const QString& symbol, bool displayed, bool dimmed)
    {
        m_symbol = symbol;
        m_displayed = displayed;
        m_dimmed = dimmed;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // An empty symbol leaves the 14 pixel square blank but still in the layout, so the texts
        // keep their width whether or not a chevron shows.
        if (m_symbol.isEmpty()) {
            return;
        }
        QPainter painter(this);
        const AdminTheme& theme = m_look.theme();
        drawSymbol(
            painter, m_symbol, QRectF(rect()), 14, tone(theme, m_displayed ? theme.primary : theme.inkMuted, m_dimmed));
    }

private:
    AdminThemed& m_look;
    QString m_symbol;
    bool m_displayed = false;
    bool m_dimmed = false;
};

// The row's button: the whole label rectangle takes the click.
class RowButton final : public QAbstractButton
{
public:
    using QAbstractButton::QAbstractButton;

protected:
    // QAbstractButton leaves painting to its subclasses. Nothing is drawn here, as the child
    // widgets show the content and the row paints the frame behind them.
    void paintEvent(QPaintEvent*) override {}
};
} // namespace

StepRow::StepRow(AdminThemed& look, GameNightStep step, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_step(step)
    , m_button(new RowButton(this))
    , m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("stepRow%1").arg(stepRawValue(step)));
    m_button->setObjectName(QStringLiteral("stepRowButton"));
    m_button->setCursor(Qt::PointingHandCursor);
    // A button's own policy takes its size hint as its least width: the row must fit the column whatever
    // its texts asked for before they wrapped.
    m_button->setSizePolicy(QSizePolicy::Preferred, m_button->sizePolicy().verticalPolicy());
    auto* row = new QHBoxLayout(m_button);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    m_badge = new Badge(look, stepRawValue(step), m_button);
    row->addWidget(m_badge);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    m_title = new QLabel(stepTitle(step), m_button);
    m_subtitle = new QLabel(m_button);
    m_subtitle->setObjectName(QStringLiteral("subtitle"));
    m_subtitle->setTextFormat(Qt::PlainText);
    m_subtitle->setWordWrap(true);
    m_subtitle->setFont(adminFont(12));
    m_lock = new CompactLabel(look, QStringLiteral("lock.fill"), {}, 12, {}, m_button);
    m_lock->setObjectName(QStringLiteral("lockLine"));
    m_lock->setWrapping(true);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    texts->addWidget(m_lock);
    // The stretch gives the texts the spare width, which keeps the chevron at the right edge.
    row->addLayout(texts, 1);
    row->addSpacing(4);
    m_chevron = new Chevron(look, m_button);
    row->addWidget(m_chevron, 0, Qt::AlignVCenter);
    m_column->addWidget(m_button);
    connect(m_button, &QAbstractButton::clicked, this, [this] { emit openRequested(m_step); });
}

void StepRow::show(const StepsColumn::RowState& state, QWidget* detail)
{
    m_state = state;
    const AdminTheme& theme = m_look.theme();
    const int pad = state.displayed ? 14 : 12;
    // Sides come to 14 in both cases (14 + 0 displayed, 12 + 2 otherwise), so badge and texts do
    // not shift sideways when the displayed step changes; only the top and bottom go from 12 to
    // 14.
    m_column->setContentsMargins(pad + (state.displayed ? 0 : 2), pad, pad + (state.displayed ? 0 : 2), pad);
    m_column->setSpacing(state.step == GameNightStep::play ? 10 : 12);

    const bool dimmed = !state.displayed && !state.canOpen;
    // The cast holds because the constructor puts a Badge in this member; the same goes for the
    // Chevron below.
    static_cast<Badge*>(m_badge)->set(state.displayed, dimmed);
    m_title->setFont(adminFont(15, state.displayed ? AdminWeight::bold : AdminWeight::semibold));
    setForeground(*m_title, tone(theme, theme.ink, dimmed));
    QLabel* subtitle = m_subtitle;
    CompactLabel* lock = m_lock;
    // At most one of the two lines shows: the lock line carries the status when the state says so,
    // else the subtitle does, hidden when the status is empty.
    subtitle->setVisible(!state.statusIsLockLine && !state.status.isEmpty());
    lock->setVisible(state.statusIsLockLine);
    if (state.statusIsLockLine) {
        lock->setText(state.status);
        lock->setColour(tone(theme, theme.inkMuted, dimmed));
    } else {
        subtitle->setText(state.status);
        subtitle->setFont(adminFont(12, state.displayed ? AdminWeight::semibold : AdminWeight::regular));
        setForeground(*subtitle, state.displayed ? theme.primary : tone(theme, theme.inkMuted, dimmed));
    }
    static_cast<Chevron*>(m_chevron)->set(state.chevron, state.displayed, dimmed);
    m_button->setEnabled(state.displayed || state.canOpen);
    m_button->setAccessibleName(state.accessibleName);
    m_button->setAccessibleDescription(state.accessibleHint);

    // The row owns the detail it shows. Passing the same pointer again keeps the widget and its
    // state; another one, or null, deletes the former at once, so callers must not use that one
    // afterwards.
    if (detail != m_detail) {
        delete m_detail;
        m_detail = detail;
        if (detail) {
            detail->setParent(this);
            m_column->addWidget(detail);
            detail->show();
        }
    }
    // The frame painted below depends on m_state, and the child widgets' own updates may not
    // repaint it.
    update();
}

QString StepRow::statusText() const
{
    return m_state.status;
}

void StepRow::paintEvent(QPaintEvent*)
{
    // A row that is not displayed paints nothing of its own, so the column's surface shows
    // through.
    if (!m_state.displayed) {
        return;
    }
    const AdminTheme& theme = m_look.theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(theme.primary, 1.5));
    painter.setBrush(theme.primaryPale);
    // Inset by half the pen's width, as for the badge's ring, to keep the whole border inside the
    // widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 14, 14);
}
