/*
 * Disables the layouts that are enabled and remembers just those, so one already disabled, by an
 * outer holder for instance, stays so when this object is destroyed.
 */
#include "views/prepare/HeldLayouts.h"

#include <QLayout>

HeldLayouts::HeldLayouts(const std::vector<QWidget*>& widgets)
{
    m_widgets.reserve(widgets.size());
    for (QWidget* widget : widgets) {
        if (QLayout* layout = widget->layout(); layout != nullptr && layout->isEnabled()) {
            layout->setEnabled(false);
            m_widgets.emplace_back(widget);
        }
    }
}

HeldLayouts::~HeldLayouts()
{
    for (const QPointer<QWidget>& widget : m_widgets) {
        if (widget.isNull()) {
            continue;
        }
        widget->layout()->setEnabled(true);
    }
}
