/*
 * Covers its host with a dimmed layer and shows a card with a title, a message and answer buttons.
 * present() stores the content, builds the card and takes the focus; clicks and keys both end in
 * pressAnswer(), which withdraws the box before running the callbacks. Buttons are known by their
 * index in m_buttons, whatever order they are shown in. The box follows its host's size through an
 * event filter, which setHost() moves when the host changes.
 */
#include "views/frame/MessageBox.h"

#include "views/look/AdminButton.h"
#include "views/look/AdminCard.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace
{
constexpr int cardWidth = 380;
constexpr int cardMargin = 22;
// 380 - 2 * 22 = 336, the width left for texts and buttons.
constexpr int contentWidth = cardWidth - 2 * cardMargin;

AdminButtonKind kindOf(MessageBoxButton::Role role)
{
    switch (role) {
    case MessageBoxButton::Role::primary:
        return AdminButtonKind::primary;
    case MessageBoxButton::Role::danger:
        return AdminButtonKind::danger;
    case MessageBoxButton::Role::secondary:
    case MessageBoxButton::Role::cancel:
        return AdminButtonKind::secondary;
    }
    return AdminButtonKind::secondary;
}

// The roles that Return answers; a danger button counts as well as a primary one.
bool isMain(MessageBoxButton::Role role)
{
    return role == MessageBoxButton::Role::primary || role == MessageBoxButton::Role::danger;
}

// The ink is fixed when the label is made, so a theme change needs a new card. The label has no
// parent until the card's layout takes it.
QLabel* wrappingLabel(const QString& text, const QFont& font, const QColor& ink)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(font);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, ink);
    label->setPalette(colours);
    return label;
}
} // namespace

MessageBox::MessageBox(AdminThemed& look, QWidget* host)
    : QWidget(host)
    , m_look(look)
{
    setFocusPolicy(Qt::StrongFocus);
    hide();
    setHost(host);
    connect(&m_look, &AdminThemed::themeChanged, this, [this] {
        if (m_presented) {
            // Rebuilds the card in the new colours. The buttons and the callback are copied into
            // by-value parameters before present() moves them back into the members they came
            // from.
            present(m_title, m_message, m_buttons, m_dismiss);
        }
    });
}

// The host must not be null. The filter leaves the old parent first, so that its resizes no longer
// reach the box.
void MessageBox::setHost(QWidget* host)
{
    if (parentWidget()) {
        parentWidget()->removeEventFilter(this);
    }
    const bool shown = m_presented;
    setParent(host);
    host->installEventFilter(this);
    setGeometry(host->rect());
    // QWidget::setParent() hides the widget, so a presented box has to be shown, raised and
    // focused again.
    if (shown) {
        show();
        raise();
        setFocus();
    }
}

// Also replaces a box already presented, whose dismiss callback is then dropped without being run.
// The order matters: the card is centred in the geometry set here, and makeRoom() needs the card's
// final size.
void MessageBox::present(const QString& title,
                         const QString& message,
                         std::vector<MessageBoxButton> buttons,
                         std::function<void()> dismiss)
{
    m_presented = true;
    m_title = title;
    m_message = message;
    m_buttons = std::move(buttons);
    m_dismiss = std::move(dismiss);
    setGeometry(parentWidget()->rect());
    buildCard();
    makeRoom();
    show();
    raise();
    setFocus();
}

void MessageBox::withdraw()
{
    m_presented = false;
    hide();
}

void MessageBox::buildCard()
{
    // The card of the last answer pressed may still be on the stack: it goes once the press is over.
    if (m_card) {
        m_card->hide();
        m_card->deleteLater();
    }
    // These entries point to the buttons of the card being discarded.
    m_shown.clear();
    const AdminTheme& theme = m_look.theme();
    auto* card = new AdminCard(m_look, 18, this);
    m_card = card;
    card->setFixedWidth(cardWidth);
    card->setAccessibleName(m_title);
    auto* shadow = new QGraphicsDropShadowEffect(card);
    shadow->setColor(QColor(0, 0, 0, 46));
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 8);
    card->setGraphicsEffect(shadow);

    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(cardMargin, cardMargin, cardMargin, cardMargin);
    column->setSpacing(12);
    column->addWidget(wrappingLabel(m_title, adminFont(16, AdminWeight::bold), theme.ink));
    if (!m_message.isEmpty()) {
        column->addWidget(wrappingLabel(m_message, adminFont(14), theme.ink));
    }
    column->addSpacing(8);

    std::vector<AdminButton*> made;
    std::vector<qreal> naturalWidths;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        auto* button = new AdminButton(m_look, kindOf(m_buttons[i].role), m_buttons[i].title);
        button->setFont(adminFont(14));
        // Clicking a button must not take the focus from the box, whose keyPressEvent() handles
        // Return and Escape.
        button->setFocusPolicy(Qt::NoFocus);
        button->setObjectName(QStringLiteral("messageBoxButton"));
        connect(button, &QAbstractButton::clicked, this, [this, i] { pressAnswer(i); });
        made.push_back(button);
        // Measured after the font is set, since the size hint depends on it.
        naturalWidths.push_back(button->sizeHint().width());
    }
    const ArrangedButtons arranged = arrangeMessageBoxButtons(m_buttons, naturalWidths, contentWidth);
    m_arrangement = arranged.arrangement;
    QBoxLayout* area = nullptr;
    if (arranged.arrangement == MessageBoxArrangement::row) {
        area = new QHBoxLayout;
        area->setSpacing(10);
    } else {
        area = new QVBoxLayout;
        area->setSpacing(8);
    }
    for (size_t index : arranged.order) {
        AdminButton* button = made[index];
        if (arranged.arrangement == MessageBoxArrangement::row) {
            // The buttons share the row with equal stretch; this minimum keeps a long title from
            // being cut. Of 336, less a gap of 10, a button needing 200 leaves 126 for the other.
            button->setMinimumWidth(button->sizeHint().width());
        } else {
            button->setWrapping(true);
        }
        area->addWidget(button, 1);
        m_shown.emplace_back(index, button);
    }
    // Hands the buttons, which have had no parent so far, to the card.
    column->addLayout(area);
    // A child added to a widget that is already visible stays hidden until shown, which is the
    // case when a box is replaced or the theme changes.
    card->show();
    placeCard();
}

void MessageBox::placeCard()
{
    if (m_card) {
        const QLayout* column = m_card->layout();
        // The texts wrap, so the height is asked for at the fixed width. In a box of 1000 by 700,
        // a card 200 high lands at (310, 250).
        const int cardHeight =
            column->hasHeightForWidth() ? column->totalHeightForWidth(cardWidth) : column->totalSizeHint().height();
        m_card->resize(cardWidth, cardHeight);
        m_card->move((width() - m_card->width()) / 2, (height() - m_card->height()) / 2);
    }
}

void MessageBox::makeRoom()
{
    // A sheet smaller than the card grows, so that the box over it is whole.
    QWidget* host = parentWidget();
    // Only a host that is a window is resized, and it only grows. A card of 380 by 200 needs 424
    // by 244, so a host of 400 by 500 becomes 424 by 500; eventFilter() then centres the card
    // again.
    if (host->isWindow() && m_card) {
        const QSize needed = m_card->size() + QSize(2 * cardMargin, 2 * cardMargin);
        if (host->width() < needed.width() || host->height() < needed.height()) {
            host->resize(host->size().expandedTo(needed));
        }
    }
}

std::vector<AdminButton*> MessageBox::shownButtons() const
{
    std::vector<AdminButton*> buttons;
    for (const auto& [index, button] : m_shown) {
        buttons.push_back(button);
    }
    return buttons;
}

// Ignores a press once the box is withdrawn, so one box gives one answer.
void MessageBox::pressAnswer(size_t index)
{
    if (!m_presented || index >= m_buttons.size()) {
        return;
    }
    // Both are copied first: dismissing may present another box here and replace them.
    const std::function<void()> action = m_buttons[index].action;
    const std::function<void()> dismiss = m_dismiss;
    // Comes before the callbacks, so that a box presented by either of them is not hidden again
    // here.
    withdraw();
    if (dismiss) {
        dismiss();
    }
    if (action) {
        action();
    }
}

// Takes the first match in the order the buttons were given. With a cancel button then a danger
// button, Escape gives 0 and Return gives 1; without a cancel button Escape gives nothing.
std::optional<size_t> MessageBox::answerFor(const QKeyEvent& event) const
{
    const bool returnKey = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    const bool escapeKey = event.key() == Qt::Key_Escape;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const MessageBoxButton::Role role = m_buttons[i].role;
        if ((returnKey && isMain(role)) || (escapeKey && role == MessageBoxButton::Role::cancel)) {
            return i;
        }
    }
    return std::nullopt;
}

bool MessageBox::answerKey(const QKeyEvent& event)
{
    if (!m_presented) {
        return false;
    }
    if (const std::optional<size_t> answer = answerFor(event)) {
        pressAnswer(*answer);
    }
    // True means the key was taken, even when it matches no answer, so other keys stop at the box.
    return true;
}

bool MessageBox::event(QEvent* event)
{
    // While the box is shown no shortcut of the window beneath may act on a key.
    if (event->type() == QEvent::ShortcutOverride && m_presented) {
        // Accepting the override makes Qt deliver the key as an ordinary press instead of
        // triggering a shortcut.
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

bool MessageBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        placeCard();
    }
    return QWidget::eventFilter(watched, event);
}

void MessageBox::paintEvent(QPaintEvent*)
{
    QColor dim = m_look.theme().ink;
    dim.setAlphaF(0.28f);
    QPainter(this).fillRect(rect(), dim);
}

void MessageBox::mousePressEvent(QMouseEvent* event)
{
    // The dimmed layer takes the click and does nothing with it.
    event->accept();
}

void MessageBox::keyPressEvent(QKeyEvent* event)
{
    answerKey(*event);
    // Accepted whatever the key was, since an ignored key press would travel on to the host.
    event->accept();
}
