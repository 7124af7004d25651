/*
 * Pairs a button with a popup frame that is built once in the constructor and reused. A click goes
 * to showGuide(), which takes the frame's height from its layout, places it under the button and
 * shows it; Qt closes a popup at a click outside it, so no code here hides it. The title and the
 * frame get their colours from one lambda, run at construction and at each theme change.
 */
#include "views/look/HelpButton.h"

#include "views/look/AdminButton.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace
{
constexpr int guideWidth = 420;
constexpr int padding = 20;
} // namespace

HelpButton::HelpButton(
    AdminThemed& look, const QString& label, const QString& title, const QString& hint, QWidget* guide, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_button(new AdminButton(look, AdminButtonKind::help, label, this))
    , m_popover(new QFrame(this, Qt::Popup))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_button);
    m_button->setObjectName(QStringLiteral("helpButton"));
    m_button->setSymbol(QStringLiteral("questionmark.circle"));
    m_button->setFont(adminFont(14));
    m_button->setToolTip(hint);
    // Fixed both ways, so a surrounding layout leaves the widget at its size hint, which is the
    // button's.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    m_popover->setObjectName(QStringLiteral("helpPopover"));
    m_popover->setFixedWidth(guideWidth);
    m_popover->setFrameShape(QFrame::StyledPanel);
    m_popover->setAutoFillBackground(true);
    auto* stack = new QVBoxLayout(m_popover);
    stack->setContentsMargins(padding, padding, padding, padding);
    stack->setSpacing(14);
    auto* heading = new QLabel(title, m_popover);
    heading->setObjectName(QStringLiteral("helpTitle"));
    heading->setFont(adminFont(17, AdminWeight::bold));
    heading->setWordWrap(true);
    stack->addWidget(heading);
    // The frame becomes the guide's parent and deletes it with itself; with a null guide the
    // popover holds the title alone.
    if (guide != nullptr) {
        guide->setParent(m_popover);
        stack->addWidget(guide);
    }
    auto colour = [this, heading] {
        QPalette palette = m_popover->palette();
        palette.setColor(QPalette::Window, m_look.theme().surface);
        palette.setColor(QPalette::WindowText, m_look.theme().ink);
        m_popover->setPalette(palette);
        heading->setPalette(palette);
    };
    colour();
    connect(&m_look, &AdminThemed::themeChanged, this, colour);
    connect(m_button, &QAbstractButton::clicked, this, &HelpButton::showGuide);
}

bool HelpButton::showsGuide() const
{
    return m_popover->isVisible();
}

void HelpButton::showGuide()
{
    // The wrapped texts decide the height: adjustSize() would size them by their one-line hints and leave gaps.
    // The frame's own width comes off the texts' width, or their last lines are cut.
    m_popover->resize(guideWidth, m_popover->heightForWidth(guideWidth));
    // Global coordinates, since a popup is a top-level window; the 6 pixels are the gap under the
    // button.
    const QPoint below = m_button->mapToGlobal(QPoint(m_button->width(), m_button->height() + 6));
    // The right edges line up: a button ending at x = 900 puts the 420-wide frame at 480.
    m_popover->move(below.x() - m_popover->width(), below.y());
    m_popover->show();
}
