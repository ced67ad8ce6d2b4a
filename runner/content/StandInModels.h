#pragma once
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Mesh;
class SceneObject;
class Transform;
}  // namespace engine

namespace runner {

// The runner's stand-in models: one-colour primitives, shaded, that show what each template is
// until authored models replace them. The colours tell the kinds apart on a screenshot.
namespace StandInModels {

inline const engine::Color Track{0.45f, 0.42f, 0.38f, 1};
inline const engine::Color LaneLine{0.9f, 0.9f, 0.85f, 1};
inline const engine::Color SegmentStart{0.3f, 0.28f, 0.26f, 1};
inline const engine::Color Player{0.25f, 0.3f, 0.85f, 1};
inline const engine::Color Obstacle{0.75f, 0.2f, 0.15f, 1};
inline const engine::Color Coin{1, 0.8f, 0.1f, 1};
inline const engine::Color Life{0.95f, 0.3f, 0.6f, 1};
inline const engine::Color PowerupSuperSpeed{1, 0.5f, 0.05f, 1};
inline const engine::Color PowerupCoinMagnet{0.6f, 0.3f, 0.95f, 1};
inline const engine::Color SpeedLane{0.3f, 0.9f, 0.4f, 1};
inline const engine::Color Villain{0.1f, 0.6f, 0.65f, 1};
inline const engine::Color Projectile{0.35f, 0.2f, 0.1f, 1};
inline const engine::Color House{0.85f, 0.7f, 0.5f, 1};
inline const engine::Color Tree{0.2f, 0.5f, 0.2f, 1};
inline const engine::Color MarketStall{0.85f, 0.35f, 0.3f, 1};
inline const engine::Color Lantern{1, 0.9f, 0.5f, 1};

enum class Shape { Box, Sphere, Capsule, Cylinder };

// A primitive of `shape` named `name` under `parent`, centred at `at`, `size` across on each of
// its own axes and turned by `turn`.
engine::SceneObject* Model(engine::Transform* parent, const std::string& name, Shape shape, engine::Vector3 at,
                           engine::Vector3 size, engine::Color color,
                           engine::Quaternion turn = engine::Quaternion::Identity());

}  // namespace StandInModels

}  // namespace runner
