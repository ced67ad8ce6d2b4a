#include "chapters/core/DemonFactoryPool.h"

#include <string>

#include "chapters/core/DemonFactory.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Random.h"
#include "host/log/DeveloperLog.h"

namespace chapters {

void DemonFactoryPool::PoolObjects(engine::Transform* parent, int count) {
    int n = PooledObjectsCount();
    if (n >= count) return;
    if (!demonFactory) {
        host::DeveloperLog::LogError("DemonFactoryPool: no demon factory.");
        return;
    }
    // A filter that is set but empty counts as none.
    const bool filtered = _factoryIdFilter && !_factoryIdFilter->empty();
    while (n < count) {
        std::string key = NiraConstants::FactoryTypes::Characters::Demon;
        if (filtered) {
            const int index = engine::Engine::Current().GetRandom().Range(0, static_cast<int>(_factoryIdFilter->size()));
            key = (*_factoryIdFilter)[static_cast<size_t>(index)];
        }
        engine::SceneObject* object = demonFactory->NewObject(key, parent);
        if (!object) {
            host::DeveloperLog::LogError("DemonFactoryPool: no template for \"" + key + "\".");
            return;
        }
        ++n;
        object->SetName("Demon" + std::to_string(n));
        AddToPool(object);
    }
}

}  // namespace chapters
