#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class SceneObject;
class Transform;
class Component;

// Fills a fresh object (named after its template) with children and components.
using TemplateBuilder = std::function<void(SceneObject& root)>;

// Templates (prefabs) registered by key, and instantiation of templates and live hierarchies.
class Templates {
public:
    void Register(const std::string& key, TemplateBuilder builder);
    bool Has(const std::string& key) const;
    std::vector<std::string> Keys() const;

    // A new object named `key`, under `parent` (keeping its built local pose, or its built pose
    // as a world pose with `worldPositionStays`). Null, with an error logged, for an unknown key.
    SceneObject* Instantiate(const std::string& key, Transform* parent = nullptr,
                             bool worldPositionStays = false);
    SceneObject* Instantiate(const std::string& key, const Vector3& position, const Quaternion& rotation,
                             Transform* parent = nullptr);

private:
    SceneObject* Build(const std::string& key, const std::function<void(SceneObject&)>& place);
    std::unordered_map<std::string, TemplateBuilder> _builders;
};

// Copies a live hierarchy: every component is copied, and references that point inside the
// original hierarchy are re-pointed at their copies. The copy keeps the original's name.
SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr,
                         bool worldPositionStays = false);
SceneObject* Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                         Transform* parent = nullptr);
// Copies the component's object and returns the copy's matching component.
template <class T>
T* Instantiate(const T& component, Transform* parent = nullptr, bool worldPositionStays = false);

// A template of the current engine.
SceneObject* InstantiateTemplate(const std::string& key, Transform* parent = nullptr,
                                 bool worldPositionStays = false);

namespace detail {
Component* CloneAndFind(const Component& component, Transform* parent, bool worldPositionStays);
}

template <class T>
T* Instantiate(const T& component, Transform* parent, bool worldPositionStays) {
    return dynamic_cast<T*>(detail::CloneAndFind(component, parent, worldPositionStays));
}

}  // namespace engine
