/*
 * Tops up a pool with newly made, numbered objects, and adds nothing to one that is already full.
 */
#include "chapters/core/PoolFill.h"

#include "engine/core/SceneObject.h"
#include "host/log/DeveloperLog.h"
#include "location/core/FactoryPool.h"

namespace chapters {

void FillPool(location::FactoryPool& pool, engine::Transform* parent, int count, const std::string& prefix,
              const std::function<engine::SceneObject*(engine::Transform*)>& make) {
    // With 2 objects pooled and a count of 4, the new ones are numbered 3 and 4.
    for (int n = pool.PooledObjectsCount(); n < count;) {
        engine::SceneObject* object = make(parent);
        if (!object) {
            host::DeveloperLog::LogError("No template to fill the pool of " + prefix + ".");
            return;
        }
        ++n;
        object->SetName(prefix + std::to_string(n));
        pool.AddToPool(object);
    }
}

}  // namespace chapters
