#pragma once

#include "documents/ExportKind.h"

#include <QUuid>

class GameNight;

// Asks the admin window to preview one document of a loto; the preview sheet is shown while the coordinator
// holds one.
struct ExportPreview
{
    QUuid id = QUuid::createUuid();
    GameNight* night = nullptr;
    ExportKind kind = ExportKind::summary;
};
