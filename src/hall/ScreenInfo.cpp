/*
 * Joins the trimmed maker and model with a space, skipping blank ones, so a missing maker leaves
 * no stray space.
 */
#include "hall/ScreenInfo.h"

#include <QScreen>
#include <QStringList>

QString ScreenInfo::nameOf(const QScreen& screen)
{
    QStringList parts;
    for (const QString& part : {screen.manufacturer().trimmed(), screen.model().trimmed()}) {
        if (!part.isEmpty()) {
            parts << part;
        }
    }
    return parts.isEmpty() ? screen.name() : parts.join(u' ');
}
