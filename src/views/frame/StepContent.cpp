/*
 * Swaps the single child view of a layout when the chosen case changes, building the new one
 * through the caller's factories.
 */
#include "views/frame/StepContent.h"

#include <QVBoxLayout>

StepContent::StepContent(StepViewFactories factories, QWidget* parent)
    : QWidget(parent)
    , m_factories(std::move(factories))
{
    setObjectName(QStringLiteral("stepContent"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void StepContent::show(const StepContentCase& shown)
{
    // The night is compared by address: another loto, or the same one with the consultation flag
    // changed, makes a new view.
    if (m_made && shown == m_case) {
        return;
    }
    m_made = true;
    m_case = shown;
    if (m_view) {
        // A view may be the one whose button changed the step: it goes once this event is over.
        m_view->hide();
        m_view->deleteLater();
    }
    // Null when the case is empty, its factory is unset or the end case has no night; the area
    // then stays blank.
    m_view = make(shown);
    if (m_view) {
        layout()->addWidget(m_view);
        m_view->show();
    }
}

QWidget* StepContent::make(const StepContentCase& shown) const
{
    switch (shown.view) {
    case StepContentCase::View::night:
        return m_factories.night ? m_factories.night() : nullptr;
    case StepContentCase::View::prepare:
        return m_factories.prepare ? m_factories.prepare() : nullptr;
    case StepContentCase::View::play:
        return m_factories.play ? m_factories.play() : nullptr;
    case StepContentCase::View::end:
        return m_factories.end && shown.night ? m_factories.end(*shown.night, shown.consultation) : nullptr;
    case StepContentCase::View::empty:
        return nullptr;
    }
    return nullptr;
}
