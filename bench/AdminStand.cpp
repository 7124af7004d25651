#include "AdminStand.h"

AdminStand::AdminStand(ObjectContext& context)
    : location(folder.filePath(QStringLiteral("data")))
    , engine(context, location, random, nullptr)
    , settings(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)
    , defaults(settings)
    , screens(scheduler)
    , ui(engine, screens, defaults, scheduler, prompts)
    , look(defaults)
{
    look.setAnimated(false);
}
