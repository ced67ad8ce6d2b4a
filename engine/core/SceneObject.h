#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class Transform;
class Scene;
class Engine;

// An object in a scene: a name, a tag, a layer, an active flag, a transform and components.
// Made with `SceneObject::Create` (or by instantiating a template); owned by the engine.
class SceneObject final : public Object {
public:
    // Makes an active object at the root of the scene under construction, else the active scene.
    static SceneObject* Create(std::string name = "New Game Object");
    // Makes an object whose transform is a `T` (a RectTransform, say).
    template <class T>
    static SceneObject* CreateWith(std::string name);

    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform* GetTransform() const { return _transform; }
    Scene GetScene() const;
    int SceneHandle() const;

    template <class T, class... A>
    T* AddComponent(A&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // The live components, in the order they were added (the transform first).
    std::vector<Component*> Components() const;

    // Calls `HandleMessage(message)` on every component of this object (SendMessage) or of this
    // object and its descendants (BroadcastMessage). Nobody handling it is not an error.
    void SendMessage(std::string_view message, std::string_view argument = {});
    void BroadcastMessage(std::string_view message, std::string_view argument = {});

    // An active object by name, or by a path of names from a root ("Canvas/Panel/Button").
    static SceneObject* Find(std::string_view nameOrPath);
    static SceneObject* FindWithTag(std::string_view tag);
    static std::vector<SceneObject*> FindGameObjectsWithTag(std::string_view tag);

    // Whether the object was destroyed and awaits the end of the frame.
    bool IsPendingDestroy() const { return _pendingDestroy; }

    // Moves on (to a value never used before) whenever something an answer about this object and
    // its ancestors could depend on changes: the parent of the object or of an ancestor, the
    // components on them, their enabled flags, or the object's active state. Caches of such
    // answers (the body a collider belongs to, the canvas above a canvas) keep the stamp they were
    // made at; see LineageCache.
    uint64_t LineageStamp() const { return _lineage; }

private:
    friend class Engine;
    friend class Component;
    friend class Transform;
    friend class SceneManager;

    // `life`: the liveness block prepared for a clone's copy; null for a new object.
    SceneObject(std::string name, std::shared_ptr<detail::Liveness> life);
    static SceneObject* CreateInternal(std::string name, std::unique_ptr<Transform> transform,
                                       std::shared_ptr<detail::Liveness> life = nullptr);
    Component* Attach(std::unique_ptr<Component> component, Component* (*cloner)(const Component&));
    void ReplaceTransform(std::unique_ptr<Transform> transform);
    void RemoveComponent(Component* component);  // moves it to the engine's destroy queue
    // Re-evaluates active-in-hierarchy for this subtree and runs the enable/disable callbacks.
    void RefreshActive();
    void CollectSubtree(std::vector<SceneObject*>& out);
    // Gives this object and its descendants new lineage stamps.
    void LineageChanged();

    // Hierarchy access that does not need the transform's definition (see the include order below).
    int ChildObjectCount() const;
    SceneObject* ChildObjectAt(int index) const;
    SceneObject* ParentObject() const;

    template <class T>
    void FindInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _pendingDestroy = false;
    bool _unbuilt = false;  // made during a build whose callbacks have not run yet
    int _sceneHandle = 0;
    uint64_t _lineage = 0;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace engine

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

namespace detail {
template <class T>
Component* CloneComponent(const Component& c) {
    if constexpr (std::is_copy_constructible_v<T>) {
        return new T(static_cast<const T&>(c));
    } else {
        return nullptr;
    }
}
}  // namespace detail

// One answer about an object and its ancestors, kept while the object's lineage stamp stays.
// A copy starts empty: it belongs to another object.
template <class T>
class LineageCache {
public:
    LineageCache() = default;
    LineageCache(const LineageCache&) {}
    LineageCache& operator=(const LineageCache&) {
        _stamp = 0;
        return *this;
    }
    template <class Compute>
    T Get(const SceneObject& o, Compute&& compute) const {
        if (_stamp != o.LineageStamp()) {
            _value = compute();
            _stamp = o.LineageStamp();
        }
        return _value;
    }

private:
    mutable uint64_t _stamp = 0;  // no object has stamp 0
    mutable T _value{};
};

template <class T>
SceneObject* SceneObject::CreateWith(std::string name) {
    static_assert(std::is_base_of_v<Transform, T>);
    auto t = std::make_unique<T>();
    t->_cloner = &detail::CloneComponent<T>;
    t->_hooks = detail::OverriddenHooks<T>();
    return CreateInternal(std::move(name), std::move(t));
}

template <class T, class... A>
T* SceneObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    if constexpr (std::is_base_of_v<Transform, T>) {
        // An object has one transform: adding a kind of transform replaces the current one.
        auto t = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = t.get();
        raw->_cloner = &detail::CloneComponent<T>;
        raw->_hooks = detail::OverriddenHooks<T>();
        ReplaceTransform(std::move(t));
        return raw;
    } else {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        c->_hooks = detail::OverriddenHooks<T>();
        return static_cast<T*>(Attach(std::move(c), &detail::CloneComponent<T>));
    }
}

template <class T>
T* SceneObject::GetComponent() const {
    for (auto& c : _components) {
        if (!c->IsAlive()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : _components) {
        if (!c->IsAlive()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
void SceneObject::FindInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (auto& c : _components) {
        if (!c->IsAlive()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (int i = 0, n = ChildObjectCount(); i < n; ++i) {
        ChildObjectAt(i)->FindInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    FindInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    FindInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const SceneObject* o = this; o; o = o->ParentObject()) {
        if (!includeInactive && !o->ActiveInHierarchy()) continue;
        if (T* c = o->GetComponent<T>()) return c;
    }
    return nullptr;
}

}  // namespace engine
