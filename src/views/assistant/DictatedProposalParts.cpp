/*
 * Makes the widgets of a proposal screen and dresses them in the theme's colours. What is painted
 * here reads look.theme() at every paint, so a repaint is enough after a change of theme; line
 * edits carry a style sheet instead, which is rebuilt on themeChanged. The factory functions
 * return widgets without a parent, to be adopted by the layout they are put in. The AdminThemed is
 * held by reference and has to outlive the widgets that paint from it.
 */
#include "views/assistant/DictatedProposalParts.h"

#include "hall/Symbols.h"
#include "views/assistant/ThemedSymbolLine.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/settings/ThemedLabel.h"

#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace
{
constexpr qreal leftOutOpacity = 0.45;

// A rounded box in a fill of the theme, with an optional 1 px border inside it.
void paintBox(QWidget& widget, const QColor& fill, const std::optional<QColor>& border)
{
    QPainter painter(&widget);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half pixel keeps a 1 px stroke whole: in a box 100 px wide the path runs from 0.5 to
    // 99.5, so the stroke covers 0 to 100 and nothing is clipped at the edge.
    path.addRoundedRect(QRectF(widget.rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    // The fill comes first, so that the border is drawn over its edge.
    painter.fillPath(path, fill);
    if (border) {
        painter.setPen(QPen(*border, 1.0));
        painter.drawPath(path);
    }
}

// The comment's background, without a border. It declares no signals or slots and connects through
// function pointers, so it needs no Q_OBJECT.
class CommentBox final : public QWidget
{
public:
    explicit CommentBox(AdminThemed& look)
        : m_look(look)
    {
        connect(&m_look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent*) override { paintBox(*this, m_look.theme().primaryPale, std::nullopt); }

private:
    AdminThemed& m_look;
};

// Has no themeChanged connection of its own: it lies inside a DictatedListBox, whose update()
// repaints the children in its area as well.
class Separator final : public QWidget
{
public:
    explicit Separator(AdminThemed& look)
        : m_look(look)
    {
        setObjectName(QStringLiteral("lineSeparator"));
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), m_look.theme().separator); }

private:
    AdminThemed& m_look;
};
} // namespace

QWidget* dictatedHeader(AdminThemed& look, const QString& title, const QString& instruction)
{
    auto* header = new QWidget;
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* heading = new ThemedLabel(look, title, adminFont(26, AdminWeight::heavy), &AdminTheme::ink);
    heading->setObjectName(QStringLiteral("proposalTitle"));
    heading->setAccessibleDescription(QStringLiteral("heading"));
    column->addWidget(heading);
    auto* text = new ThemedLabel(look, instruction, adminFont(14), &AdminTheme::inkSecondary);
    text->setObjectName(QStringLiteral("proposalInstruction"));
    text->setWordWrap(true);
    column->addWidget(text);
    return header;
}

// Callers have to test the result before adding it to a layout.
QWidget* dictatedCommentBox(AdminThemed& look, const QString& comment)
{
    if (comment.isEmpty()) {
        return nullptr;
    }
    auto* box = new CommentBox(look);
    box->setObjectName(QStringLiteral("commentBox"));
    auto* inset = new QVBoxLayout(box);
    inset->setContentsMargins(14, 14, 14, 14);
    auto* line = new ThemedSymbolLine(look, QStringLiteral("sparkles"), adminFont(14), &AdminTheme::primaryDark);
    line->setObjectName(QStringLiteral("commentLine"));
    line->setText(comment);
    inset->addWidget(line);
    return box;
}

// Starts hidden and without text; the setFailure of each screen fills it and shows it.
ThemedSymbolLine* dictatedFailureLine(AdminThemed& look)
{
    auto* line =
        new ThemedSymbolLine(look, QStringLiteral("exclamationmark.triangle.fill"), adminFont(13), &AdminTheme::alert);
    line->setObjectName(QStringLiteral("failureLine"));
    line->hide();
    return line;
}

AdminButton* dictatedButton(AdminThemed& look, AdminButtonKind kind, const QString& title, const QString& name)
{
    auto* button = new AdminButton(look, kind, title);
    button->setObjectName(name);
    button->setFont(adminFont(15, AdminWeight::bold));
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

// Calls restyle once at the start, since themeChanged only reports later changes. The lambda holds
// references to both objects, and with the field as context the connection ends when either is
// destroyed, so it cannot run on a dead one.
void styleDictatedField(AdminThemed& look, QLineEdit& field)
{
    const auto restyle = [&look, &field] {
        const AdminTheme& theme = look.theme();
        // The focused border is 1 px thicker and the padding 1 px smaller, so the text does not
        // shift on focus: 1 + 3 = 2 + 2 vertically and 1 + 6 = 2 + 5 horizontally.
        field.setStyleSheet(
            QStringLiteral("QLineEdit { background: %1; color: %2; border: 1px solid %3; "
                           "border-radius: 6px; padding: 3px 6px; }"
                           "QLineEdit:focus { border: 2px solid %4; padding: 2px 5px; }")
                .arg(theme.field.name(), theme.ink.name(), theme.borderStrong.name(), theme.primary.name()));
    };
    restyle();
    QObject::connect(&look, &AdminThemed::themeChanged, &field, restyle);
}

// Takes over the given lines: the column layout makes them children of content, which setWidget
// hands to the scroll area.
DictatedListBox::DictatedListBox(AdminThemed& look, const std::vector<QWidget*>& lines, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_scroll(new QScrollArea)
{
    setObjectName(QStringLiteral("proposalList"));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (QWidget* line : lines) {
        // A rule goes before each line but the first, so three lines get two rules. An empty list
        // never enters the loop, so front() is not called on it.
        if (line != lines.front()) {
            column->addWidget(new Separator(look));
            ++m_separators;
        }
        column->addWidget(line);
    }
    // Takes up the spare height, so that a few lines stay packed at the top instead of spreading
    // over the box.
    column->addStretch(1);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, which lets the lines' label fields stretch.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->setWidget(content);
    // The box's own fill shows through (setWidget makes the content opaque).
    m_scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    auto* inset = new QVBoxLayout(this);
    // Inside the border and the rounded corners.
    inset->setContentsMargins(1, 4, 1, 4);
    inset->addWidget(m_scroll);
    connect(&m_look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
}

void DictatedListBox::paintEvent(QPaintEvent*)
{
    paintBox(*this, m_look.theme().surface, m_look.theme().border);
}

DictatedCheckBox::DictatedCheckBox(AdminThemed& look, bool kept, QWidget* parent)
    : QAbstractButton(parent)
    , m_look(look)
{
    setObjectName(QStringLiteral("keptCheckBox"));
    // Must come before setChecked, which has no effect on a button that is not checkable.
    setCheckable(true);
    setChecked(kept);
    setCursor(Qt::PointingHandCursor);
    setFixedWidth(22);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // m_subject is still empty here, so the accessible name lacks its label until the owning line
    // calls setSubject.
    describe();
    connect(&m_look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
}

void DictatedCheckBox::setSubject(const QString& label)
{
    m_subject = label;
    describe();
}

QString DictatedCheckBox::accessibleValue() const
{
    return isChecked() ? QStringLiteral("oui") : QStringLiteral("non");
}

// The height is only a preference, as the vertical policy allows more; the width is fixed in the
// constructor.
QSize DictatedCheckBox::sizeHint() const
{
    return {22, 22};
}

void DictatedCheckBox::paintEvent(QPaintEvent*)
{
    const AdminTheme& theme = m_look.theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    drawSymbol(painter,
               isChecked() ? QStringLiteral("checkmark.square.fill") : QStringLiteral("square"),
               QRectF(rect()),
               18,
               isChecked() ? theme.primary : theme.inkMuted);
}

void DictatedCheckBox::checkStateSet()
{
    QAbstractButton::checkStateSet();
    describe();
}

// Stores the name and the description as strings made from m_subject and the tick at the moment of
// the call, then asks for a repaint.
void DictatedCheckBox::describe()
{
    setAccessibleName(QStringLiteral("Ajouter ") + m_subject);
    setAccessibleDescription(accessibleValue());
    update();
}

// setGraphicsEffect gives the effect to the line, so this class deletes nothing. A widget holds
// one effect at a time and deletes the previous one, so a line can have only one
// DictatedLineOpacity.
DictatedLineOpacity::DictatedLineOpacity(QWidget& line)
    : m_effect(new QGraphicsOpacityEffect(&line))
{
    // Set once and left alone: show() only switches the effect on and off.
    m_effect->setOpacity(leftOutOpacity);
    m_effect->setEnabled(false);
    line.setGraphicsEffect(m_effect);
}

void DictatedLineOpacity::show(bool kept)
{
    // A kept line draws directly: the effect would only cost an offscreen pass.
    m_effect->setEnabled(!kept);
}

// A disabled effect still stores 0.45, so its own value would mislead: after show(true) this gives
// 1.0, after show(false) 0.45.
qreal DictatedLineOpacity::opacity() const
{
    return m_effect->isEnabled() ? m_effect->opacity() : 1.0;
}
