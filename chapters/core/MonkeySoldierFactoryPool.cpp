#include "chapters/core/MonkeySoldierFactoryPool.h"

#include <string>

#include "chapters/core/MonkeySoldierFactory.h"
#include "engine/core/SceneObject.h"
#include "host/log/DeveloperLog.h"

namespace chapters {

void MonkeySoldierFactoryPool::PoolObjects(engine::Transform* parent, int count) {
    int n = PooledObjectsCount();
    if (n >= count) return;
    if (!monkeySoldierFactory) {
        host::DeveloperLog::LogError("MonkeySoldierFactoryPool: no monkey soldier factory.");
        return;
    }
    while (n < count) {
        engine::SceneObject* object =
            monkeySoldierFactory->NewObject(NiraConstants::FactoryTypes::Characters::MonkeySoldier, parent);
        if (!object) {
            host::DeveloperLog::LogError("MonkeySoldierFactoryPool: no template for \"MonkeySoldier\".");
            return;
        }
        ++n;
        object->SetName("MonkeySoldier" + std::to_string(n));
        AddToPool(object);
    }
}

}  // namespace chapters
