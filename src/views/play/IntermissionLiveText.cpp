/*
 * Keeps one line of text current while it is on screen. refresh decides the visibility and draws,
 * the show and hide events start and stop a timer, and tick redraws at each timeout. The
 * subclasses supply the words through redraw.
 */
#include "views/play/IntermissionLiveText.h"

#include "engine/GameNightController.h"
#include "views/play/SymbolLine.h"

#include <QTimer>
#include <QVBoxLayout>

namespace
{
constexpr int timelineMs = 1000;
} // namespace

// Subclass constructors call refresh themselves, because redraw is still pure virtual while this
// one runs.
IntermissionLiveText::IntermissionLiveText(GameNightController& ctl, Now now, const QFont& font, QWidget* parent)
    : QWidget(parent)
    , m_ctl(ctl)
    , m_now(std::move(now))
    , m_line(new SymbolLine(font, font.pixelSize(), this))
    , m_timeline(new QTimer(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_line);
    m_timeline->setInterval(timelineMs);
    connect(m_timeline, &QTimer::timeout, this, &IntermissionLiveText::tick);
}

IntermissionLiveText::~IntermissionLiveText() = default;

void IntermissionLiveText::refresh()
{
    // One reading of the time serves both showsAt and redraw, so the two cannot disagree.
    const QDateTime now = m_now();
    // Without a known start nothing is shown rather than a zero.
    const bool shows = m_ctl.intermissionStart().has_value() && showsAt(now);
    setVisible(shows);
    if (shows) {
        redraw(*m_line, now);
    }
}

void IntermissionLiveText::tick()
{
    // showsAt is not asked again, so a tick can change the words but not the visibility.
    if (m_ctl.intermissionStart()) {
        redraw(*m_line, m_now());
    }
}

QString IntermissionLiveText::text() const
{
    return m_line->text();
}

QString IntermissionLiveText::symbol() const
{
    return m_line->symbol();
}

bool IntermissionLiveText::showsAt(const QDateTime&) const
{
    return true;
}

void IntermissionLiveText::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The timeline counts its seconds from the moment the text comes on screen.
    tick();
    m_timeline->start();
}

void IntermissionLiveText::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_timeline->stop();
}
