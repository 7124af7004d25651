/*
 * Lays out one reserve line as two click targets side by side, a wide wrapping label and a small
 * cross, over a rounded field. A click changes nothing here: it leaves as a signal carrying the
 * line, and the row's look follows when setState is called with new flags. The field and cross
 * colours are read from the theme at paint time, so a theme change needs no more than a repaint.
 */
#include "views/assistant/LotReserveRow.h"

#include "hall/Symbols.h"
#include "model/Quoted.h"
#include "views/assistant/ThemedSymbolLine.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace
{
// A frameless button whose whole area takes clicks, around a label that wraps.
class LineButton final : public QAbstractButton
{
public:
    explicit LineButton(ThemedSymbolLine* label)
    {
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // The label covers the button, so mouse events are let through it and a press on the text
        // counts as a press on the button.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(label);
    }

protected:
    // Pure virtual in the base class; it stays empty because the label, a child widget, draws
    // itself.
    void paintEvent(QPaintEvent*) override {}
};

// The cross: the symbol in a square inset 4 px, the whole square a target.
class CrossButton final : public QAbstractButton
{
public:
    explicit CrossButton(AdminThemed& look)
        : m_look(look)
    {
        setCursor(Qt::PointingHandCursor);
        // 18 px a side: 10 px for the symbol and 4 px on either side of it.
        setFixedSize(10 + 2 * 4, 10 + 2 * 4);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        drawSymbol(painter, QStringLiteral("xmark"), QRectF(rect()), 12, m_look.theme().inkMuted);
    }

private:
    AdminThemed& m_look;
};
} // namespace

// The class declares m_label before m_add, so the label exists when LineButton takes it into its
// layout; swapping the two members would hand over an uninitialised pointer.
LotReserveRow::LotReserveRow(AdminThemed& look, const QString& line, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_line(line)
    , m_label(new ThemedSymbolLine(look, QStringLiteral("plus.circle"), adminFont(13), &AdminTheme::ink))
    , m_add(new LineButton(m_label))
    , m_remove(new CrossButton(look))
{
    setObjectName(QStringLiteral("reserveRow"));
    m_label->setText(line);
    m_add->setObjectName(QStringLiteral("reserveAddButton"));
    m_add->setAccessibleName(line);
    m_remove->setObjectName(QStringLiteral("reserveRemoveButton"));
    m_remove->setToolTip(QStringLiteral("Retirer cette consigne de la réserve"));
    m_remove->setAccessibleName(QStringLiteral("Retirer %1 de la réserve").arg(quoted(line)));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(6);
    row->addWidget(m_add, 1, Qt::AlignTop);
    row->addWidget(m_remove, 0, Qt::AlignTop);
    connect(m_add, &QAbstractButton::clicked, this, [this] { emit addRequested(m_line); });
    connect(m_remove, &QAbstractButton::clicked, this, [this] { emit removeRequested(m_line); });
    connect(&m_look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
    setState(false, false);
}

// busy decides just the enabled flags, while inText also picks symbol, colour and tooltip. With
// inText true and busy false the add button is off but the cross still works, so a line already in
// the text can leave the reserve.
void LotReserveRow::setState(bool inText, bool busy)
{
    m_inText = inText;
    if (inText) {
        m_label->setLook(QStringLiteral("checkmark.circle.fill"), &AdminTheme::inkMuted);
        m_add->setToolTip(QStringLiteral("Déjà dans le texte"));
    } else {
        m_label->setLook(QStringLiteral("plus.circle"), &AdminTheme::ink);
        m_add->setToolTip(QStringLiteral("Ajouter cette consigne au texte"));
    }
    m_add->setEnabled(!inText && !busy);
    m_remove->setEnabled(!busy);
}

void LotReserveRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 8, 8);
    painter.fillPath(path, m_look.theme().field);
}
