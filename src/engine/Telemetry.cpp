#include "engine/Telemetry.h"

#include "engine/LotoError.h"
#include "model/StoreError.h"

QString errorTypeName(const std::exception& error)
{
    if (const auto* loto = dynamic_cast<const LotoError*>(&error)) {
        return QStringLiteral("LotoError.") + loto->caseName();
    }
    if (const auto* store = dynamic_cast<const StoreError*>(&error)) {
        return store->domain() + u'.' + QString::number(store->code());
    }
    return QStringLiteral("std.exception.0");
}
