/*
 * Runs an operation and shows its refusal, hiding the line again after a success.
 */
#include "views/claim/ClaimErrorLine.h"

#include "engine/LotoError.h"
#include "views/claim/ClaimLabels.h"
#include "views/settings/ThemedLabel.h"

#include <QVBoxLayout>

ClaimErrorLine::ClaimErrorLine(AdminThemed& look, QWidget* parent)
    : QWidget(parent)
    , m_label(claimLabel(look, QString(), adminFont(13, AdminWeight::semibold), &AdminTheme::alert, true))
{
    m_label->setObjectName(QStringLiteral("claimErrorText"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label);
    hide();
}

// Only a LotoError becomes a message. Any other exception passes through to the caller and leaves
// the line as it was, with its earlier message and visibility.
bool ClaimErrorLine::run(const std::function<void()>& operation)
{
    try {
        operation();
        m_message.reset();
    } catch (const LotoError& error) {
        m_message = error.message();
    }
    m_label->setText(m_message.value_or(QString()));
    setVisible(m_message.has_value());
    return !m_message;
}
