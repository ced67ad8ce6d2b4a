#pragma once
#include <string>

#include "engine/core/LayerMask.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

namespace pathfinding_test {

constexpr int kObstacleLayer = 9;
constexpr int kObstacleMask = 1 << kObstacleLayer;

// A quiet engine with the obstacle layer named, so the first free layer is 8.
struct World {
    engine::Engine engine{engine::test::QuietOptions()};
    World() { engine::LayerMask::SetLayerName(kObstacleLayer, "Obstacles"); }
    std::vector<std::string> Errors() { return engine::test::LoggedErrors(engine); }
};

inline engine::BoxCollider* Box(const std::string& name, const engine::Vector3& center,
                                const engine::Vector3& size, int layer = kObstacleLayer) {
    auto* o = engine::SceneObject::Create(name);
    o->SetLayer(layer);
    o->GetTransform()->SetPosition(center);
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    return box;
}

// The usual ground: a 10 x 10 slab whose top face is y = 0.
inline engine::BoxCollider* Ground(int layer = 0) {
    return Box("Ground", {0, -0.5f, 0}, {10, 1, 10}, layer);
}

}  // namespace pathfinding_test
