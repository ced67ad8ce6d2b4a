/*
 * Implements the engine's scene object: creation, its component list, active state, messages, and
 * lookup by name or tag. Changes to components or the active flag give the object and its
 * descendants new lineage stamps, so cached answers about ancestors are recomputed. Creation,
 * component changes and activation report to the current engine, which owns the objects and takes
 * removed components into its destroy queue. Code that runs callbacks first copies handles to what
 * it will visit, because a callback may change the hierarchy. Tag searches try a per-thread index
 * first and walk the loaded scenes when that cannot settle the answer.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneEdits.h"
#include "engine/core/SceneManager.h"

namespace engine {

namespace {
// Lineage stamps are unique across engines, so no cache ever mistakes one object's for another's.
std::atomic<uint64_t> g_lastLineage{0};
// Adds 1 to the old counter value, so the first stamp is 1 and 0 stays free to mean an empty
// cache. Relaxed order is enough because the stamps need only be unique.
uint64_t NewLineage() {
    detail::SceneEdited();
    return g_lastLineage.fetch_add(1, std::memory_order_relaxed) + 1;
}

constexpr std::string_view kDefaultTag = "Untagged";

// The transparent marker, together with std::equal_to<>, lets the index be searched with a
// string_view without building a std::string.
struct TagHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
// The living objects of each tag but the default one (on this thread, of every engine), so a
// search by tag looks at the few objects that carry it instead of walking every scene.
using TagIndex = std::unordered_map<std::string, std::vector<SceneObject*>, TagHash, std::equal_to<>>;
thread_local TagIndex t_tagged;

// Needs the tag the object was indexed under, so callers run it before the tag changes. A list
// that becomes empty is dropped, so the map keeps no entry for a tag nobody carries.
void Unindex(const std::string& tag, SceneObject* o) {
    if (tag == kDefaultTag) return;
    auto it = t_tagged.find(tag);
    if (it == t_tagged.end()) return;
    std::erase(it->second, o);
    if (it->second.empty()) t_tagged.erase(it);
}
}  // namespace

SceneObject::SceneObject(std::string name, std::shared_ptr<detail::Liveness> life)
    : Object(std::move(life)), _name(std::move(name)), _lineage(NewLineage()) {}

void SceneObject::LineageChanged() {
    _lineage = NewLineage();
    for (Transform* child : _transform->Children()) child->GetSceneObject()->LineageChanged();
}

// The index holds raw pointers, so the object must leave it before its memory goes.
SceneObject::~SceneObject() {
    Unindex(_tag, this);
}

// The early return for an equal tag also keeps an object from being listed twice. Going back to
// the default tag just removes the entry.
void SceneObject::SetTag(std::string tag) {
    if (tag == _tag) return;
    Unindex(_tag, this);
    _tag = std::move(tag);
    if (_tag != kDefaultTag) t_tagged[_tag].push_back(this);
}

SceneObject* SceneObject::Create(std::string name) {
    auto t = std::make_unique<Transform>();
    t->_cloner = &detail::CloneComponent<Transform>;
    t->_hooks = detail::OverriddenHooks<Transform>();
    return CreateInternal(std::move(name), std::move(t));
}

// The order matters: the engine takes ownership first, then the transform is attached, because
// RefreshActive reads the parent through it. The unbuilt flag is also set before that call, which
// then returns early, so an object made during a build stays inactive and runs no callbacks here.
SceneObject* SceneObject::CreateInternal(std::string name, std::unique_ptr<Transform> transform,
                                         std::shared_ptr<detail::Liveness> life) {
    Engine& engine = Engine::Current();
    auto owned = std::unique_ptr<SceneObject>(new SceneObject(std::move(name), std::move(life)));
    SceneObject* o = owned.get();
    engine.RegisterObject(std::move(owned));
    o->_unbuilt = engine.IsBuilding();
    o->_transform = transform.get();
    transform->_sceneObject = o;
    o->_components.push_back(std::move(transform));
    engine.Scenes().AddRoot(o, engine.Scenes().TargetScene().Handle());
    o->RefreshActive();
    return o;
}

Component* SceneObject::Attach(std::unique_ptr<Component> component, Component* (*cloner)(const Component&)) {
    Component* c = component.get();
    c->_sceneObject = this;
    c->_cloner = cloner;
    _components.push_back(std::move(component));
    // New stamps come before the activation callback, so a cache read inside it already sees the
    // added component.
    LineageChanged();
    if (IsAlive() && !_unbuilt && _activeInHierarchy) Engine::Current().ComponentBecameActive(c);
    return c;
}

// Swaps the transform in place: the new one takes over the local pose, parent and children, and
// both the sibling list and the component list keep their order. Siblings [A, old, B] become [A,
// new, B], so sibling indices stay the same.
void SceneObject::ReplaceTransform(std::unique_ptr<Transform> transform) {
    Transform* old = _transform;
    Transform* t = transform.get();
    t->_sceneObject = this;
    t->_localPosition = old->_localPosition;
    t->_localRotation = old->_localRotation;
    t->_localScale = old->_localScale;
    t->_parent = old->_parent;
    t->_children = std::move(old->_children);
    // A moved-from vector has no guaranteed content; clearing it makes sure the old transform no
    // longer lists the children.
    old->_children.clear();
    for (Transform* child : t->_children) child->_parent = t;
    if (t->_parent) {
        auto& siblings = t->_parent->_children;
        std::replace(siblings.begin(), siblings.end(), old, t);
    }
    _transform = t;
    t->WorldChangedBelow();
    for (auto& c : _components) {
        if (c.get() == old) {
            // Releasing keeps the assignment below from deleting the old transform, which is
            // handed to the destroy queue further down.
            c.release();
            c = std::move(transform);
            break;
        }
    }
    LineageChanged();
    Engine& engine = Engine::Current();
    old->_sceneObject = this;
    engine.QueueComponentDestroy(std::unique_ptr<Component>(old));
    if (IsAlive() && !_unbuilt && _activeInHierarchy) engine.ComponentBecameActive(t);
}

// Ownership is moved out before the erase, so erasing destroys an empty pointer and the component
// survives until the queue takes it. A component that is not in the list is ignored.
void SceneObject::RemoveComponent(Component* component) {
    for (auto it = _components.begin(); it != _components.end(); ++it) {
        if (it->get() == component) {
            std::unique_ptr<Component> owned = std::move(*it);
            _components.erase(it);
            LineageChanged();
            Engine::Current().QueueComponentDestroy(std::move(owned));
            return;
        }
    }
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Debug::LogError(
            "A game object can only be in one layer. The layer needs to be in the range [0...31]");
        return;
    }
    // Setting the layer it already has does not count as a scene edit.
    if (_layer != layer) detail::SceneEdited();
    _layer = layer;
}

void SceneObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (Transform* child : _transform->Children()) child->GetSceneObject()->SetLayerRecursively(layer);
}

// The stamps change even when an inactive parent keeps the effective state as it was;
// RefreshActive then finds no difference and runs no callbacks.
void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    LineageChanged();
    RefreshActive();
}

void SceneObject::RefreshActive() {
    if (_unbuilt) return;
    SceneObject* parent = ParentObject();
    bool parentActive = parent ? parent->_activeInHierarchy : true;
    bool now = _activeSelf && parentActive && IsAlive() && !_pendingDestroy;
    // Children depend on this object through this value alone, so when it is unchanged the walk
    // stops here.
    if (now == _activeInHierarchy) return;
    // Stored before any callback runs, so callbacks read the new state and a nested call compares
    // against it.
    _activeInHierarchy = now;
    _lineage = NewLineage();  // the children's follow as they refresh
    Engine& engine = Engine::Current();
    // Callbacks may change anything: walk copies and re-check what they touch.
    std::vector<Ref<Component>> components;
    components.reserve(_components.size());
    for (auto& c : _components) components.emplace_back(c.get());
    for (auto& ref : components) {
        Component* c = ref.Get();
        if (!c || c->_sceneObject != this) continue;
        // If a callback flipped the state back, the remaining components are not told about the
        // outdated one, but their dispatch is still updated below.
        if (_activeInHierarchy == now) {
            if (now) {
                engine.ComponentBecameActive(c);
            } else {
                engine.Routines().StopAllOf(c);
                engine.ComponentBecameInactive(c);
            }
        }
        // After the callbacks, which may have changed anything: the walks follow where it ended.
        engine.UpdateDispatch(c);
    }
    if (_activeInHierarchy != now) return;  // a callback flipped us again and already recursed
    std::vector<Ref<SceneObject>> children;
    for (Transform* child : _transform->Children()) children.emplace_back(child->GetSceneObject());
    for (auto& ref : children) {
        SceneObject* child = ref.Get();
        // A child that a callback destroyed or moved to another parent is skipped.
        if (child && child->ParentObject() == this) child->RefreshActive();
    }
}

void SceneObject::CollectSubtree(std::vector<SceneObject*>& out) {
    out.push_back(this);
    for (Transform* child : _transform->Children()) child->GetSceneObject()->CollectSubtree(out);
}

Scene SceneObject::GetScene() const {
    return Scene(_sceneHandle);
}
int SceneObject::SceneHandle() const {
    return _sceneHandle;
}

int SceneObject::ChildObjectCount() const {
    return _transform->ChildCount();
}
SceneObject* SceneObject::ChildObjectAt(int index) const {
    return _transform->GetChild(index)->GetSceneObject();
}
SceneObject* SceneObject::ParentObject() const {
    Transform* p = _transform->Parent();
    return p ? p->GetSceneObject() : nullptr;
}

std::vector<Component*> SceneObject::Components() const {
    std::vector<Component*> out;
    for (auto& c : _components)
        if (c->IsAlive()) out.push_back(c.get());
    return out;
}

// Works from handles taken up front: a component added by a handler misses this message, and one
// destroyed by a handler is skipped. A standard exception is logged and the remaining components
// still get the message. Inactive objects receive it too.
void SceneObject::SendMessage(std::string_view message, std::string_view argument) {
    std::vector<Ref<Component>> components;
    for (auto& c : _components) components.emplace_back(c.get());
    for (auto& ref : components) {
        Component* c = ref.Get();
        if (!c) continue;
        try {
            c->HandleMessage(message, argument);
        } catch (const std::exception& e) {
            Debug::LogException(std::string(message) + " failed: " + e.what());
        }
    }
}

// The whole subtree is gathered before the first handler runs, parents before children, so objects
// added or moved meanwhile do not alter who is visited.
void SceneObject::BroadcastMessage(std::string_view message, std::string_view argument) {
    std::vector<SceneObject*> all;
    CollectSubtree(all);
    std::vector<Ref<SceneObject>> refs(all.begin(), all.end());
    for (auto& ref : refs)
        if (SceneObject* o = ref.Get()) o->SendMessage(message, argument);
}

namespace {
// Depth first, parent before children. An inactive object ends its branch, since nothing below it
// can be active.
SceneObject* FindByName(SceneObject* o, std::string_view name) {
    if (!o->ActiveInHierarchy()) return nullptr;
    if (o->Name() == name) return o;
    for (Transform* child : o->GetTransform()->Children())
        if (SceneObject* hit = FindByName(child->GetSceneObject(), name)) return hit;
    return nullptr;
}

template <class F>
void ForEachActive(SceneObject* o, F& f) {
    if (!o->ActiveInHierarchy()) return;
    f(o);
    for (Transform* child : o->GetTransform()->Children()) ForEachActive(child->GetSceneObject(), f);
}
}  // namespace

SceneObject* SceneObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    auto& scenes = Engine::Current().Scenes();
    bool rooted = nameOrPath.front() == '/';
    if (rooted) nameOrPath.remove_prefix(1);
    auto slash = nameOrPath.find('/');
    // A plain name matches at any depth, while a leading slash limits the search to roots:
    // "Button" may find a nested object, "/Button" only a root.
    if (slash == std::string_view::npos && !rooted) {
        for (Scene s : scenes.LoadedScenes())
            for (SceneObject* root : s.GetRootGameObjects())
                if (SceneObject* hit = FindByName(root, nameOrPath)) return hit;
        return nullptr;
    }
    // For "Canvas/Panel/Button" the slash is at 6, so first is "Canvas" and rest is
    // "Panel/Button", which the root's transform resolves.
    std::string_view first = nameOrPath.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
    for (Scene s : scenes.LoadedScenes()) {
        for (SceneObject* root : s.GetRootGameObjects()) {
            // Roots may share a name, so one that is inactive or lacks the rest of the path does
            // not end the search.
            if (root->Name() != first || !root->ActiveInHierarchy()) continue;
            if (rest.empty()) return root;
            Transform* t = root->GetTransform()->Find(rest);
            if (t && t->GetSceneObject()->ActiveInHierarchy()) return t->GetSceneObject();
        }
    }
    return nullptr;
}

namespace {
// The tagged objects a walk of the current engine's loaded scenes reaches: active, alive, in a
// searched scene. Counts up to two (`only` is the one when there is one); -1 for the default tag,
// which is not indexed. Several are left to the walk, which fixes their order.
int ReachableTagged(std::string_view tag, SceneObject*& only) {
    if (tag == kDefaultTag) return -1;
    only = nullptr;
    auto it = t_tagged.find(tag);
    if (it == t_tagged.end()) return 0;
    Engine& engine = Engine::Current();
    int n = 0;
    for (SceneObject* o : it->second) {
        // The index spans all engines on this thread, so objects of other engines and of
        // unsearched scenes are filtered out here.
        if (!o->IsAlive() || !o->ActiveInHierarchy() || !engine.Owns(o) ||
            !engine.Scenes().IsSearched(o->SceneHandle()))
            continue;
        if (++n > 1) return n;
        only = o;
    }
    return n;
}
}  // namespace

SceneObject* SceneObject::FindWithTag(std::string_view tag) {
    SceneObject* only = nullptr;
    int reachable = ReachableTagged(tag, only);
    // With none reachable the pointer is still null, so both counts return it directly. For -1 or
    // 2 the full walk decides which object comes first.
    if (reachable == 0 || reachable == 1) return only;
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<SceneObject*> SceneObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<SceneObject*> out;
    SceneObject* only = nullptr;
    int reachable = ReachableTagged(tag, only);
    if (reachable == 0) return out;
    if (reachable == 1) return {only};
    // Reached for the default tag or several matches; results follow scene load order, then
    // depth-first order within each root.
    auto collect = [&](SceneObject* o) {
        if (o->CompareTag(tag)) out.push_back(o);
    };
    for (Scene s : Engine::Current().Scenes().LoadedScenes())
        for (SceneObject* root : s.GetRootGameObjects()) ForEachActive(root, collect);
    return out;
}

}  // namespace engine
