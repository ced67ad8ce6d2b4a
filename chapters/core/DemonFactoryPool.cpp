/*
 * Tops up the demon pool: PoolObjects leaves early when the pool is full enough or has no factory,
 * then hands FillPool a callback that makes a demon. The key is chosen inside that callback, so a
 * filtered fill can mix several kinds.
 */
#include "chapters/core/DemonFactoryPool.h"

#include <string>

#include "chapters/core/DemonFactory.h"
#include "chapters/core/PoolFill.h"
#include "engine/core/Engine.h"
#include "engine/services/Random.h"
#include "host/log/DeveloperLog.h"

namespace chapters {

void DemonFactoryPool::PoolObjects(engine::Transform* parent, int count) {
    if (PooledObjectsCount() >= count) return;
    if (!demonFactory) {
        host::DeveloperLog::LogError("DemonFactoryPool: no demon factory.");
        return;
    }
    // A filter that is set but empty counts as none.
    const bool filtered = _factoryIdFilter && !_factoryIdFilter->empty();
    FillPool(*this, parent, count, "Demon", [this, filtered](engine::Transform* under) {
        std::string key = NiraConstants::FactoryTypes::Characters::Demon;
        if (filtered) {
            // The upper bound counts as exclusive: three keys give index 0, 1 or 2. The emptiness
            // test above keeps the range from being empty.
            const int index = engine::Engine::Current().GetRandom().Range(0, static_cast<int>(_factoryIdFilter->size()));
            key = (*_factoryIdFilter)[static_cast<size_t>(index)];
        }
        return demonFactory->NewObject(key, under);
    });
}

}  // namespace chapters
