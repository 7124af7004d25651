/*
 * Lays out a strip of fixed height and keeps it in step with the night, the draft, the step, the
 * mode, the password and the theme. Signals from those sources schedule refresh(), which sets the
 * texts and shows or hides the notes; rebuildActions() then remakes the button rows if their
 * inputs changed, and chooseActionRow() picks the titled or the symbol-only row by the room left.
 * A resize takes only these last two steps. Clicks on the toggle and the row buttons write to
 * UserDefaults or Interface, not to the widgets.
 */
#include "views/frame/AdminTopBar.h"

#include "app/AdminSheet.h"
#include "app/GameNightStep.h"
#include "app/Interface.h"
#include "app/MenuShortcuts.h"
#include "app/StepNavigator.h"
#include "engine/GameNightController.h"
#include "hall/Symbols.h"
#include "model/FrenchDates.h"
#include "model/GameNight.h"
#include "model/Text.h"
#include "model/UserDefaults.h"
#include "views/frame/CompactLabel.h"
#include "views/frame/StepMainAction.h"
#include "views/look/AdminButton.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/look/CoalescedRefresh.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>

namespace
{
// AdminView reads the same key for the column itself, so the two strings must stay equal or the
// toggle would no longer move the column.
const QString stepsKey = QStringLiteral("stepsColumnVisible");
constexpr int calloutSize = 16;
// The layout in the constructor and the sum in chooseActionRow() both rest on these three; a gap
// changed in only one of the two places would make the fit test wrong.
constexpr int horizontalPadding = 20;
constexpr int itemSpacing = 14;
constexpr int minimumGap = 12;
constexpr int buttonTextSize = 13;

// Joins what is known: the venue alone, the date and time alone, both with a dot between, or an
// empty string when the venue is empty and the date invalid.
QString subtitleOf(const QString& venue, const QDateTime& date)
{
    QStringList parts;
    if (!venue.isEmpty()) {
        parts << venue;
    }
    if (date.isValid()) {
        parts << frenchLongDate(date) + QStringLiteral(" · ") + frenchTime(date);
    }
    return parts.join(QStringLiteral(" · "));
}

// One line that gives way with an ellipsis when the bar runs short.
class OneLineLabel final : public QLabel
{
public:
    using QLabel::QLabel;

    // Lets the layout squeeze the label down to the width of an ellipsis instead of the full text;
    // chooseActionRow() counts on this same width as the title's smallest.
    QSize minimumSizeHint() const override { return {fontMetrics().horizontalAdvance(QStringLiteral("…")), 0}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setFont(font());
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, width());
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    }
};

class StepsToggle final : public QAbstractButton
{
public:
    StepsToggle(AdminThemed& look, QWidget* parent)
        : QAbstractButton(parent)
        , m_look(look)
    {
        setFixedSize(30, 26);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
    }

    void setColumnVisible(bool visible)
    {
        m_visible = visible;
        const QString title = visible ? QStringLiteral("Masquer les étapes") : QStringLiteral("Afficher les étapes");
        setAccessibleName(title);
        setToolTip(title + QStringLiteral(" (") + shortcutText(stepsColumnShortcut()) + QStringLiteral(")"));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AdminTheme& theme = m_look.theme();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (m_visible) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(theme.primaryPale);
            painter.drawRoundedRect(QRectF(rect()), 6, 6);
        }
        drawSymbol(painter,
                   QStringLiteral("sidebar.left"),
                   QRectF(rect()),
                   15,
                   m_visible ? theme.primary : theme.inkSecondary);
    }

private:
    AdminThemed& m_look;
    bool m_visible = true;
};

// A coloured dot and the mode's word in small heavy capitals.
class ModeChip final : public QWidget
{
public:
    ModeChip(const QString& text, const QColor& colour, const QString& accessibleName, QWidget* parent)
        : QWidget(parent)
        , m_text(text)
        , m_colour(colour)
    {
        m_font = adminFont(11, AdminWeight::heavy);
        m_font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
        setAccessibleName(accessibleName);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        // An 8 px dot, a 6 px gap, the text and 1 px to spare. paintEvent() starts the text at 14,
        // which is 8 + 6, so the two must change together.
        const QFontMetrics metrics(m_font);
        return {8 + 6 + metrics.horizontalAdvance(m_text) + 1, std::max(8, metrics.height())};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_colour);
        painter.drawEllipse(QRectF(0, (height() - 8) / 2.0, 8, 8));
        painter.setPen(m_colour);
        painter.setFont(m_font);
        painter.drawText(QRect(14, 0, width() - 14, height()), Qt::AlignLeft | Qt::AlignVCenter, m_text);
    }

private:
    QString m_text;
    QColor m_colour;
    QFont m_font;
};

} // namespace

// Builds the widgets in their fixed order, connects the sources, then calls refresh() once. That
// first call has to happen here: it makes m_symbolRow, which chooseActionRow() needs at each
// resize.
AdminTopBar::AdminTopBar(AdminThemed& look,
                         GameNightController& ctl,
                         StepNavigator& navigator,
                         Interface& ui,
                         UserDefaults& defaults,
                         QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_ctl(ctl)
    , m_navigator(navigator)
    , m_ui(ui)
    , m_defaults(defaults)
    , m_toggle(new StepsToggle(look, this))
    , m_titles(new QWidget(this))
    , m_title(new OneLineLabel(m_titles))
    , m_subtitle(new OneLineLabel(m_titles))
    , m_actions(new QWidget(this))
    , m_lockLine(new CompactLabel(
          look, QStringLiteral("lock.fill"), QStringLiteral("loto clôturé · plus aucun tirage"), calloutSize, {}, this))
    , m_importedNote(new QLabel(QStringLiteral("Soirée importée · consultation"), this))
    , m_mainAction(new StepMainAction(look, ctl, navigator, ui, defaults, this))
    , m_refresh(new CoalescedRefresh([this] { refresh(); }, this))
{
    setFixedHeight(barHeight);
    // Tells Qt not to clear the background first, so paintEvent() must fill the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(horizontalPadding, 0, horizontalPadding, 0);
    row->setSpacing(itemSpacing);
    m_toggle->setObjectName(QStringLiteral("stepsToggle"));
    m_title->setFont(adminFont(calloutSize, AdminWeight::semibold));
    m_subtitle->setFont(adminFont(calloutSize));
    for (QLabel* label : {m_title, m_subtitle}) {
        label->setTextFormat(Qt::PlainText);
    }
    m_importedNote->setFont(adminFont(12));
    m_importedNote->setWordWrap(true);
    // The title pair takes what the other items leave; the subtitle gives way before the title.
    auto* titles = new QHBoxLayout(m_titles);
    titles->setContentsMargins(0, 0, 0, 0);
    titles->setSpacing(14);
    titles->addWidget(m_title);
    titles->addWidget(m_subtitle, 1);
    // Ignored drops the text's own width from the layout's demands, so a long venue cannot widen
    // the window; the subtitle takes what is left after the title.
    m_subtitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_titles->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* actions = new QHBoxLayout(m_actions);
    actions->setContentsMargins(0, 0, 0, 0);
    m_actions->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    row->addWidget(m_toggle);
    row->addWidget(m_titles, 1);
    row->addSpacing(minimumGap - row->spacing());
    row->addWidget(m_actions, 0);
    row->addWidget(m_lockLine, 0, Qt::AlignVCenter);
    row->addWidget(m_importedNote);
    row->addWidget(m_mainAction);

    // The click only writes the setting; the changed signal connected below brings the new state
    // back to the toggle, and AdminView moves the column on the same signal.
    connect(m_toggle, &QAbstractButton::clicked, this, [this] {
        m_defaults.setValue(stepsKey, !m_defaults.boolValue(stepsKey));
    });
    connect(&defaults, &UserDefaults::changed, this, [this](const QString& key) {
        if (key == stepsKey) {
            m_refresh->schedule();
        }
    });
    // These sources schedule a refresh instead of calling it, since refresh() can delete the
    // buttons of the action rows, perhaps the very one whose click raised the signal.
    const auto later = [this] {
        m_refresh->schedule();
    };
    connect(&ctl, &GameNightController::revisionChanged, this, later);
    connect(&ctl, &GameNightController::nightChanged, this, later);
    connect(&navigator, &StepNavigator::versionChanged, this, later);
    connect(&ui, &Interface::nightDraftChanged, this, later);
    connect(&ui, &Interface::presenterModeChanged, this, later);
    connect(&ui, &Interface::hasAdminPasswordChanged, this, later);
    connect(&look, &AdminThemed::themeChanged, this, later);
    refresh();
}

// A draft comes before the active night; with neither, nullopt makes refresh() hide both labels. A
// draft title of only spaces and tabs becomes "Nouveau loto"; any other keeps its outer spaces,
// because the trimmed copy serves only the test.
std::optional<std::pair<QString, QString>> AdminTopBar::titlePair() const
{
    if (const auto& draft = m_ui.nightDraft()) {
        const QString title = trimSpacesAndTabs(draft->title).isEmpty() ? QStringLiteral("Nouveau loto") : draft->title;
        return std::pair{title, subtitleOf(draft->venue, draft->date)};
    }
    if (const GameNight* night = m_ctl.activeNight()) {
        return std::pair{night->title(), subtitleOf(night->venue(), night->date())};
    }
    return std::nullopt;
}

// Follows the same order as the visibility set in refresh(): a closed night gives the lock text
// even when it is also imported, and one that is neither closed nor imported gives an empty
// string.
QString AdminTopBar::statusText() const
{
    const GameNight* night = m_ctl.activeNight();
    if (!night) {
        return {};
    }
    if (night->status() == GameNightStatus::closed) {
        return static_cast<CompactLabel*>(m_lockLine)->text();
    }
    return night->imported() ? m_importedNote->text() : QString();
}

// The notes must be shown or hidden before rebuildActions() runs, because chooseActionRow() leaves
// hidden items out of its sum and would otherwise measure the room of the previous state.
void AdminTopBar::refresh()
{
    const AdminTheme& theme = m_look.theme();
    static_cast<StepsToggle*>(m_toggle)->setColumnVisible(m_defaults.boolValue(stepsKey));

    const auto titles = titlePair();
    m_title->setVisible(titles.has_value());
    m_subtitle->setVisible(titles.has_value());
    if (titles) {
        m_title->setText(titles->first);
        m_subtitle->setText(titles->second);
        m_title->setToolTip(titles->first);
    }
    setForeground(*m_title, theme.ink);
    setForeground(*m_subtitle, theme.inkSecondary);

    const GameNight* night = m_ctl.activeNight();
    const bool closed = night && night->status() == GameNightStatus::closed;
    m_lockLine->setVisible(closed);
    static_cast<CompactLabel*>(m_lockLine)->setColour(theme.inkSecondary);
    m_importedNote->setVisible(night && !closed && night->imported());
    setForeground(*m_importedNote, theme.inkSecondary);
    rebuildActions();
    update();
}

// Gathers the conditions that makeActionRow() reads, so that an equal shape means equal rows. A
// new condition there needs a field here, or the buttons would stay as they were. The theme counts
// by its address because the mode chip copies its colour when made.
AdminTopBar::ActionRowsShape AdminTopBar::actionRowsShape() const
{
    return {offersLabels(m_barWidth),
            m_ctl.night() != nullptr,
            m_ui.presenterMode(),
            m_ui.hasAdminPassword(),
            m_navigator.step() == GameNightStep::play,
            &m_look.theme()};
}

// m_rowsShape starts empty, so the first call builds the rows; later calls with an equal shape
// only choose again between the existing ones.
void AdminTopBar::rebuildActions()
{
    // New buttons at every draw would have the whole window laid out again.
    const ActionRowsShape shape = actionRowsShape();
    if (shape == m_rowsShape) {
        chooseActionRow();
        return;
    }
    m_rowsShape = shape;
    QLayout* rows = m_actions->layout();
    while (QLayoutItem* item = rows->takeAt(0)) {
        // A layout item does not own its widget, so both are deleted; deleting the item alone
        // would leave the old row as a child of m_actions.
        delete item->widget();
        delete item;
    }
    m_labelledRow = nullptr;
    if (offersLabels(m_barWidth)) {
        m_labelledRow = makeActionRow(true);
        rows->addWidget(m_labelledRow);
    }
    m_symbolRow = makeActionRow(false);
    rows->addWidget(m_symbolRow);
    chooseActionRow();
}

// Works from m_barWidth and size hints, not from laid-out positions, so it gives an answer even
// before the window is first shown.
void AdminTopBar::chooseActionRow()
{
    // What the other items need at their natural width, the title at its shortest ("L…").
    const QList<QWidget*> fixed{m_toggle, m_lockLine, m_importedNote, m_mainAction};
    int taken = 2 * horizontalPadding + minimumGap + m_title->minimumSizeHint().width();
    int items = 2; // the title pair and the actions
    for (QWidget* item : fixed) {
        // isHidden() rather than isVisible(): before the window is shown no item is visible, and
        // their widths would all be missed.
        if (!item->isHidden()) {
            taken += item->sizeHint().width();
            ++items;
        }
    }
    // Of the gaps between the items one is the minimumGap already counted, and the other items - 2
    // are of itemSpacing. With just the toggle and the main action shown, items is 4 and this adds
    // 2 * 14 = 28.
    taken += (items - 2) * itemSpacing;
    const int room = static_cast<int>(m_barWidth) - taken;
    const bool labels = m_labelledRow && m_labelledRow->sizeHint().width() <= room;
    if (m_labelledRow) {
        m_labelledRow->setVisible(labels);
    }
    m_symbolRow->setVisible(!labels);
    m_actions->setFixedWidth((labels ? m_labelledRow : m_symbolRow)->sizeHint().width());
}

// The title goes to the accessible name and the tooltip in both rows, so a symbol-only button can
// still be told apart.
AdminButton* AdminTopBar::addRowButton(QHBoxLayout& row, bool labels, const QString& title, const QString& symbol)
{
    auto* button = new AdminButton(m_look, AdminButtonKind::secondary, labels ? title : QString());
    button->setSymbol(symbol);
    button->setFont(adminFont(buttonTextSize, AdminWeight::semibold));
    button->setAccessibleName(title);
    button->setToolTip(title);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row.addWidget(button);
    return button;
}

// The row has no parent until rebuildActions() adds it to the layout of m_actions. Both rows give
// their buttons the same object names, so a lookup by name should start from labelledRow() or
// symbolRow().
QWidget* AdminTopBar::makeActionRow(bool labels)
{
    const AdminTheme& theme = m_look.theme();
    auto* widget = new QWidget;
    auto* row = new QHBoxLayout(widget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    if (m_ctl.night()) {
        AdminButton* log =
            addRowButton(*row, labels, QStringLiteral("Journal"), QStringLiteral("list.bullet.rectangle"));
        log->setObjectName(QStringLiteral("journalButton"));
        connect(log, &QAbstractButton::clicked, this, [this] { m_ui.setActiveSheet(AdminSheet::log); });
    }
    AdminButton* settings = addRowButton(*row, labels, QStringLiteral("Réglages"), QStringLiteral("gearshape"));
    settings->setObjectName(QStringLiteral("settingsButton"));
    settings->setToolTip(QStringLiteral("Réglages (") + shortcutText(settingsShortcut()) + QStringLiteral(")"));
    connect(settings, &QAbstractButton::clicked, this, [this] { m_ui.setActiveSheet(AdminSheet::settings); });

    if (m_ui.presenterMode()) {
        row->addWidget(
            new ModeChip(QStringLiteral("PRÉSENTATEUR"), theme.ink, QStringLiteral("Mode présentateur"), widget));
        // Read here for the symbol and tooltip alone; the click below asks again, so it acts on
        // the password state of that moment.
        const bool password = m_ui.hasAdminPassword();
        AdminButton* admin = addRowButton(*row,
                                          labels,
                                          QStringLiteral("Mode admin"),
                                          password ? QStringLiteral("lock.fill") : QStringLiteral("lock.open"));
        admin->setObjectName(QStringLiteral("adminModeButton"));
        admin->setToolTip(password ? QStringLiteral("Revenir en mode admin (mot de passe demandé)")
                                   : QStringLiteral("Revenir en mode admin"));
        connect(admin, &QAbstractButton::clicked, this, [this] {
            if (m_ui.hasAdminPassword()) {
                m_ui.setActiveSheet(AdminSheet::adminUnlock);
            } else {
                m_ui.setPresenterMode(false);
            }
        });
    } else {
        row->addWidget(new ModeChip(QStringLiteral("ADMIN"), theme.alert, QStringLiteral("Mode admin"), widget));
        if (m_navigator.step() == GameNightStep::play) {
            AdminButton* presenter =
                addRowButton(*row, labels, QStringLiteral("Mode présentateur"), QStringLiteral("person.wave.2"));
            presenter->setObjectName(QStringLiteral("presenterModeButton"));
            presenter->setKind(AdminButtonKind::primary);
            presenter->setToolTip(
                QStringLiteral("Pour animer le loto : la préparation et certains réglages ne sont plus modifiables"));
            connect(presenter, &QAbstractButton::clicked, this, [this] { m_ui.requestPresenterMode(); });
        }
    }
    widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return widget;
}

// The old width must be tested before m_barWidth is replaced. From 1240 to 1260 the 1250 limit is
// crossed and the rows are remade; from 1260 to 1300 only the choice between them is repeated. At
// the first resize the assumed 1400 counts as the old width.
void AdminTopBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const double width = event->size().width();
    const bool labelsBefore = offersLabels(m_barWidth);
    m_barWidth = width;
    if (offersLabels(width) != labelsBefore) {
        rebuildActions();
    } else {
        chooseActionRow();
    }
}

void AdminTopBar::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), m_look.theme().surface);
}
