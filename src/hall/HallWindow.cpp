/*
 * Makes the hall's top-level window, filled to its edges by a single PublicView that the layout
 * resizes with it.
 */
#include "hall/HallWindow.h"

#include "hall/PublicView.h"

#include <QVBoxLayout>

// Qt::Window keeps this a window of its own even with a parent, which then owns it.
HallWindow::HallWindow(GameNightController& engine,
                       UserDefaults& defaults,
                       AutoDrawStatus* autoDraw,
                       ScreenManager& screens,
                       QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_view(new PublicView(engine, defaults, autoDraw, &screens, false, this))
{
    setObjectName(QStringLiteral("hallWindow"));
    setWindowTitle(QStringLiteral("Écran de la salle"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}
