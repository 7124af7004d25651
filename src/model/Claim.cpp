#include "model/Claim.h"

#include "model/Clock.h"
#include "model/Draw.h"
#include "model/ObjectContext.h"
#include "model/Target.h"

Claim::Claim(ObjectContext& context)
    : Record(context)
{
}

Claim::Claim(ObjectContext& context, const Draw* trigger)
    : Record(context)
    , m_statusRaw(rawText(ClaimStatus::inProgress))
    , m_timestamp(context.clock().now())
{
    if (trigger) {
        m_triggerDrawID = trigger->id();
        m_triggerDrawValue = trigger->value();
    }
}

void Claim::forEachChild(const std::function<void(Record*)>&) const
{
}

void Claim::applyDeleteRules()
{
    if (m_target) {
        m_target->removeClaim(this);
    }
}
