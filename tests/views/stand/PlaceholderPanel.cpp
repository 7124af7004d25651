#include "views/stand/PlaceholderPanel.h"

#include "support/ScreenRender.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"

#include <QPainter>

PlaceholderPanel::PlaceholderPanel(AdminThemed& look, const QString& name, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_name(name)
{
    setObjectName(QStringLiteral("placeholderPanel"));
    // A screen that shows one is no screen of the application: no render is written of it.
    setProperty(standInProperty, true);
    setAccessibleName(name);
    connect(&m_look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
}

void PlaceholderPanel::paintEvent(QPaintEvent*)
{
    const AdminTheme& theme = m_look.theme();
    QPainter painter(this);
    painter.fillRect(rect(), theme.surface);
    painter.setFont(adminFont(13, AdminWeight::semibold));
    painter.setPen(theme.inkMuted);
    // A bar reads its name in its middle, a column at its top.
    const bool tall = height() > 120;
    const int flags = Qt::AlignLeft | Qt::TextWordWrap | (tall ? Qt::AlignTop : Qt::AlignVCenter);
    painter.drawText(rect().adjusted(20, tall ? 20 : 0, -20, 0), flags, m_name);
}
