#pragma once
#include "engine/core/Ref.h"
#include "location/core/FactoryPool.h"

namespace chapters {

class MonkeySoldierFactory;

// The monkey soldiers of a wave, reused from one spawn to the next.
class MonkeySoldierFactoryPool : public location::FactoryPool {
public:
    engine::Ref<MonkeySoldierFactory> monkeySoldierFactory;

    // Adds objects named "MonkeySoldier" + their number until the pool holds `count`.
    void PoolObjects(engine::Transform* parent, int count) override;
};

}  // namespace chapters
