/*
 * Shows, moves and orders the confirmation and error boxes over whichever surface is topmost. Both
 * boxes are created once and reused: a request moves them to the current surface, fills one and
 * puts it in front, and an empty request withdraws it.
 */
#include "views/frame/BoxStack.h"

#include "views/frame/MessageBox.h"
#include "views/frame/MessageBoxButton.h"

#include <QWidget>

// The boxes' initialisers already call m_topmostSurface, so it must be declared before them, and
// the callback must work while this constructor runs.
BoxStack::BoxStack(AdminThemed& look, std::function<QWidget*()> topmostSurface, QObject* parent)
    : QObject(parent)
    , m_look(look)
    , m_topmostSurface(std::move(topmostSurface))
    , m_confirmation(new MessageBox(look, m_topmostSurface()))
    , m_error(new MessageBox(look, m_topmostSurface()))
{
    m_confirmation->setObjectName(QStringLiteral("confirmationBox"));
    m_error->setObjectName(QStringLiteral("errorBox"));
}

BoxStack::~BoxStack()
{
    // The boxes belong to whichever surface holds them; a sheet may already have taken them along.
    delete m_confirmation;
    delete m_error;
}

void BoxStack::showConfirmation(const std::optional<ConfirmationRequest>& request, std::function<void()> clear)
{
    if (!request) {
        m_confirmation->withdraw();
        return;
    }
    // The move comes before present, so the box appears on the right surface. The restack inside
    // rehost can't count a box not yet presented, hence the second one below.
    rehost();
    m_confirmation->present(request->title, request->message, confirmationButtons(*request), std::move(clear));
    restack();
}

void BoxStack::showError(const std::optional<QString>& message, std::function<void()> clear)
{
    if (!message) {
        m_error->withdraw();
        return;
    }
    rehost();
    m_error->present(errorBoxTitle(), *message, errorBoxButtons(), std::move(clear));
    restack();
}

void BoxStack::rehost()
{
    QWidget* surface = m_topmostSurface();
    for (MessageBox* box : {m_confirmation.data(), m_error.data()}) {
        if (box && box->host() != surface) {
            box->setHost(surface);
        }
    }
    restack();
}

void BoxStack::restack()
{
    // The error stands in front of the confirmation, and takes the focus while it is shown.
    if (m_confirmation->isPresented()) {
        m_confirmation->raise();
        m_confirmation->setFocus();
    }
    if (m_error->isPresented()) {
        m_error->raise();
        m_error->setFocus();
    }
}

// Tests the error first, matching the order restack gives the boxes.
MessageBox* BoxStack::topmostBox() const
{
    if (m_error->isPresented()) {
        return m_error;
    }
    if (m_confirmation->isPresented()) {
        return m_confirmation;
    }
    return nullptr;
}
