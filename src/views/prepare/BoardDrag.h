#pragma once

#include <QStringList>

class Interface;
class Prize;
class QMimeData;

// The prize board's drag and drop in one place, so that every row that is dragged and every target that
// takes a drop speak the same plain text and show a refusal the same way.

// The data of a drag that carries one payload (unitPayload, productPayload), as plain text.
QMimeData* payloadData(const QString& payload);
// The strings a drop delivers: its plain text, or none.
QStringList droppedStrings(const QMimeData& data);
// applyDrop onto `destination` (none: back to the products to place). A refusal of the engine shows in the
// "Action impossible" box and is reported as "erreur"; the drop then counts as refused (false).
bool dropOnBoard(Interface& interface, const QStringList& strings, Prize* destination);
