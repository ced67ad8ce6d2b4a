#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace engine::content {

// A template (prefab) served as content. The bundle's file names a template registered with the
// engine's Templates, as JSON: {"template": "CollectibleBird"}; content code and templates stay
// apart, the bundle only says which one to build.
class TemplateAsset : public Object {
public:
    TemplateAsset() = default;
    TemplateAsset(std::string name, std::string templateKey);

    const std::string& Name() const { return _name; }
    const std::string& TemplateKey() const { return _templateKey; }

    // A new object from the template (null, with an error logged, when it is not registered).
    SceneObject* Instantiate(Transform* parent = nullptr, bool worldPositionStays = false) const;
    SceneObject* Instantiate(const Vector3& position, const Quaternion& rotation,
                             Transform* parent = nullptr) const;

private:
    std::string _name;
    std::string _templateKey;
};

}  // namespace engine::content
