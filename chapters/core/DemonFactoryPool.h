#pragma once
#include "engine/core/Ref.h"
#include "location/core/FactoryPool.h"

namespace chapters {

class DemonFactory;

// The demons of a wave, reused from one spawn to the next. With a key filter (a level's roster)
// each new demon is made from a key of the filter drawn at random.
class DemonFactoryPool : public location::FactoryPool {
public:
    engine::Ref<DemonFactory> demonFactory;

    void Setup() override { location::FactoryPool::Setup(); }
    // Adds objects named "Demon" + their number until the pool holds `count`.
    void PoolObjects(engine::Transform* parent, int count) override;
};

}  // namespace chapters
