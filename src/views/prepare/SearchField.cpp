/*
 * Draws a rounded search box around a frameless line edit and passes its text on. Every change of
 * the text, whether typed, set by setText() or made by the clear button, arrives through the
 * edit's textChanged, which first updates the count and the clear button and then emits the
 * field's own signal. The count's words come from the caller through setCount(); the field only
 * decides when they show.
 */
#include "views/prepare/SearchField.h"

#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/look/BusyIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace
{
constexpr int fieldHeight = 34;
constexpr qreal cornerRadius = 8;
} // namespace

SearchField::SearchField(AdminThemed& look, const QString& prompt, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_glass(new BusyIcon(look, QStringLiteral("magnifyingglass"), this))
    , m_edit(new QLineEdit(this))
    , m_count(new QLabel(this))
    , m_clear(new QToolButton(this))
{
    setObjectName(QStringLiteral("searchField"));
    setFixedHeight(fieldHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(8);
    m_glass->setFont(adminFont(14));
    row->addWidget(m_glass);
    m_edit->setObjectName(QStringLiteral("searchEdit"));
    m_edit->setPlaceholderText(prompt);
    m_edit->setFrame(false);
    m_edit->setFont(adminFont(14));
    row->addWidget(m_edit, 1);
    m_count->setObjectName(QStringLiteral("searchCount"));
    m_count->setTextFormat(Qt::PlainText);
    m_count->setFont(adminFont(12));
    row->addWidget(m_count);
    m_clear->setObjectName(QStringLiteral("searchClearButton"));
    m_clear->setFixedSize(24, 24);
    m_clear->setAutoRaise(true);
    m_clear->setCursor(Qt::ArrowCursor);
    m_clear->setToolTip(QStringLiteral("Effacer la recherche"));
    m_clear->setAccessibleName(QStringLiteral("Effacer la recherche"));
    auto* clearIcon = new BusyIcon(look, QStringLiteral("xmark.circle.fill"), m_clear);
    clearIcon->setFont(adminFont(14));
    // The icon lies on top of the button as its child and would otherwise take the mouse events
    // meant for it.
    clearIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* clearLayout = new QHBoxLayout(m_clear);
    clearLayout->setContentsMargins(0, 0, 0, 0);
    clearLayout->addWidget(clearIcon, 0, Qt::AlignCenter);
    row->addWidget(m_clear);

    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        showTextParts();
        emit textChanged(text);
    });
    // Clearing the edit fires its textChanged, so listeners hear of the empty text as they do of
    // typing.
    connect(m_clear, &QToolButton::clicked, this, [this] { m_edit->clear(); });
    colour();
    connect(&m_look, &AdminThemed::themeChanged, this, &SearchField::colour);
    showTextParts();
}

QString SearchField::text() const
{
    return m_edit->text();
}

void SearchField::setText(const QString& text)
{
    if (m_edit->text() != text) {
        m_edit->setText(text);
    }
}

void SearchField::setCount(const QString& count)
{
    m_count->setText(count);
}

void SearchField::showTextParts()
{
    // The text is not trimmed: a single space already shows the count and the clear button.
    const bool typed = !m_edit->text().isEmpty();
    m_count->setVisible(typed);
    m_clear->setVisible(typed);
}

void SearchField::colour()
{
    const AdminTheme& theme = m_look.theme();
    setForeground(*m_glass, theme.inkMuted);
    setForeground(*m_count, theme.inkMuted);
    // The clear icon is not kept as a member, so it is looked up among the button's children.
    for (BusyIcon* icon : m_clear->findChildren<BusyIcon*>()) {
        setForeground(*icon, theme.inkMuted);
    }
    QPalette palette = m_edit->palette();
    // The same colour as the box painted behind it, so the edit does not stand out as a rectangle.
    palette.setColor(QPalette::Base, theme.field);
    palette.setColor(QPalette::Text, theme.ink);
    palette.setColor(QPalette::PlaceholderText, theme.inkMuted);
    m_edit->setPalette(palette);
    update();
}

void SearchField::paintEvent(QPaintEvent*)
{
    const AdminTheme& theme = m_look.theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The 1 px pen is centred on the path, so half a pixel is left on each side: at a height of 34
    // the path runs from 0.5 to 33.5 and the stroke covers 0 to 34.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
    painter.fillPath(shape, theme.field);
    painter.setPen(QPen(theme.borderStrong, 1));
    painter.drawPath(shape);
}
