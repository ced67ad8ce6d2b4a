/*
 * Tops the pool up with monkey soldiers from the factory, using the shared FillPool helper.
 */
#include "chapters/core/MonkeySoldierFactoryPool.h"

#include "chapters/core/MonkeySoldierFactory.h"
#include "chapters/core/PoolFill.h"
#include "host/log/DeveloperLog.h"

namespace chapters {

void MonkeySoldierFactoryPool::PoolObjects(engine::Transform* parent, int count) {
    // The count is a total, not an addition: with 5 pooled, a request for 3 returns here and
    // removes nothing.
    if (PooledObjectsCount() >= count) return;
    if (!monkeySoldierFactory) {
        host::DeveloperLog::LogError("MonkeySoldierFactoryPool: no monkey soldier factory.");
        return;
    }
    FillPool(*this, parent, count, "MonkeySoldier", [this](engine::Transform* under) {
        return monkeySoldierFactory->NewObject(NiraConstants::FactoryTypes::Characters::MonkeySoldier, under);
    });
}

}  // namespace chapters
