/*
 * Wraps a drag's payload as plain text, reads it back at the drop, and turns an exception thrown
 * while applying the drop into a reported error and a false result.
 */
#include "views/prepare/BoardDrag.h"

#include "app/Interface.h"
#include "engine/PrizeDrop.h"

#include <QMimeData>

QMimeData* payloadData(const QString& payload)
{
    // Created without a parent, so the caller owns it until it hands it on, usually to a QDrag.
    auto* data = new QMimeData;
    data->setText(payload);
    return data;
}

QStringList droppedStrings(const QMimeData& data)
{
    return data.hasText() ? QStringList{data.text()} : QStringList();
}

bool dropOnBoard(Interface& interface, const QStringList& strings, Prize* destination)
{
    try {
        return applyDrop(strings, destination, interface.ctl());
    } catch (const std::exception& error) {
        interface.reportError(error);
        return false;
    }
}
