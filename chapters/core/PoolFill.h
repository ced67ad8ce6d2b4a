#pragma once
#include <functional>
#include <string>

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine
namespace location {
class FactoryPool;
}

namespace chapters {

// Fills `pool` under `parent` until it holds `count` objects, each made by `make` and named
// `prefix` followed by the pool's new size (numbering goes on from its current size). Stops with
// an error when `make` gives none.
void FillPool(location::FactoryPool& pool, engine::Transform* parent, int count, const std::string& prefix,
              const std::function<engine::SceneObject*(engine::Transform*)>& make);

}  // namespace chapters
