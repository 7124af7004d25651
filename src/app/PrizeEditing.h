#pragma once

#include <QUuid>

class Prize;
class Target;

// Asks the admin window to open the prize editor; the editor is open while the coordinator holds one.
struct PrizeEditing
{
    QUuid id = QUuid::createUuid();
    Prize* prize = nullptr; // none to create a new prize in the target
    Target* target = nullptr;
    bool force = false; // the target is closed and the user chose to edit anyway
};
