/*
 * Draws a frame that follows the keyboard focus and the dictation. No highlight is stored: focus
 * events, state changes and theme changes only ask for a repaint, and paintEvent() works the
 * highlight out afresh.
 */
#include "views/assistant/DictationTextBox.h"

#include "services/SpeechDictation.h"
#include "views/look/AdminThemed.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace
{
constexpr qreal cornerRadius = 10;
} // namespace

DictationTextBox::DictationTextBox(
    AdminThemed& look, SpeechDictation& dictation, QWidget* content, QWidget* editor, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_dictation(dictation)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("dictationTextBox"));
    auto* layout = new QVBoxLayout(this);
    // Inside the thickest border.
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(content);
    // The focus belongs to the editor, so this box learns of it only by filtering the editor's
    // events.
    m_editor->installEventFilter(this);
    connect(&m_dictation, &SpeechDictation::stateChanged, this, qOverload<>(&QWidget::update));
    connect(&m_look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
}

bool DictationTextBox::isHighlighted() const
{
    return isHighlighted(m_editor->hasFocus(),
                         m_dictation.state().stateCase() == SpeechDictation::State::Case::listening);
}

bool DictationTextBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editor && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        update();
    }
    // The event is only watched; passing it on leaves the editor to handle its own focus change.
    return QWidget::eventFilter(watched, event);
}

void DictationTextBox::paintEvent(QPaintEvent*)
{
    const AdminTheme& theme = m_look.theme();
    const bool highlighted = isHighlighted();
    const qreal width = highlighted ? 2.0 : 1.0;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so half its width is taken off each side to keep the stroke
    // inside the widget. For a box 100 px wide, the 2 px border runs along 1 and 99, the 1 px
    // border along 0.5 and 99.5.
    const QRectF box = QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2);
    QPainterPath path;
    path.addRoundedRect(box, cornerRadius, cornerRadius);
    painter.fillPath(path, theme.field);
    painter.setPen(QPen(highlighted ? theme.primary : theme.borderStrong, width));
    painter.drawPath(path);
}
