/*
 * Mirrors the dictation's failed state into a single symbol line: stateChanged runs refresh(),
 * which reads the state afresh, so no copy of it is kept here.
 */
#include "views/assistant/DictationFailedLine.h"

#include "services/SpeechDictation.h"
#include "views/assistant/ThemedSymbolLine.h"
#include "views/look/AdminFonts.h"

#include <QVBoxLayout>

DictationFailedLine::DictationFailedLine(AdminThemed& look, SpeechDictation& dictation, QWidget* parent)
    : QWidget(parent)
    , m_dictation(dictation)
    , m_line(new ThemedSymbolLine(look, QStringLiteral("mic.slash.fill"), adminFont(13), &AdminTheme::alert))
{
    setObjectName(QStringLiteral("dictationFailedLine"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_line);
    connect(&m_dictation, &SpeechDictation::stateChanged, this, &DictationFailedLine::refresh);
    // The signal reports later changes only, so the state already there is read once by hand.
    refresh();
}

QString DictationFailedLine::text() const
{
    return m_line->text();
}

void DictationFailedLine::refresh()
{
    const SpeechDictation::State& state = m_dictation.state();
    const bool failed = state.stateCase() == SpeechDictation::State::Case::failed;
    // Any other state empties the line, so text() gives no stale reason while it is hidden.
    m_line->setText(failed ? state.message() : QString());
    setVisible(failed);
}
