/*
 * Makes new object trees in two ways: by running a registered builder on a fresh object, or by
 * copying a live tree. Either way the work sits between BeginBuild and EndBuild, and the root is
 * put under its parent before EndBuild receives it. Copying walks the source twice, first to
 * prepare liveness blocks and then to make the copies, and both walks skip children pending
 * destruction. An unknown key or a dead original is logged and gives null.
 */
#include "engine/core/Templates.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

void Templates::Register(const std::string& key, TemplateBuilder builder) {
    // Registering a key again replaces its earlier builder.
    _builders[key] = std::move(builder);
}

bool Templates::Has(const std::string& key) const {
    return _builders.count(key) > 0;
}

std::vector<std::string> Templates::Keys() const {
    std::vector<std::string> keys;
    for (auto& [k, b] : _builders) keys.push_back(k);
    // The map has no defined order, so sorting makes the list repeatable.
    std::sort(keys.begin(), keys.end());
    return keys;
}

SceneObject* Templates::Build(const std::string& key, const std::function<void(SceneObject&)>& place) {
    auto it = _builders.find(key);
    if (it == _builders.end()) {
        Debug::LogError("The template '" + key + "' you want to instantiate is null.");
        return nullptr;
    }
    Engine& engine = Engine::Current();
    // Register assigns over the stored function, so running a copy keeps this one intact even if
    // the builder registers its own key again.
    TemplateBuilder builder = it->second;  // a builder may register templates
    engine.BeginBuild();
    SceneObject* root = SceneObject::Create(key);
    try {
        // A builder that throws a standard exception leaves the object partly filled; it is still
        // placed, handed to EndBuild and returned.
        builder(*root);
    } catch (const std::exception& e) {
        Debug::LogException("Building template '" + key + "' failed: " + e.what());
    }
    place(*root);
    engine.EndBuild({root});
    return root;
}

SceneObject* Templates::Instantiate(const std::string& key, Transform* parent, bool worldPositionStays) {
    return Build(key, [&](SceneObject& root) {
        if (parent) root.GetTransform()->SetParent(parent, worldPositionStays);
    });
}

SceneObject* Templates::Instantiate(const std::string& key, const Vector3& position,
                                    const Quaternion& rotation, Transform* parent) {
    return Build(key, [&](SceneObject& root) {
        // The parent comes first because the setters below convert a world pose through it. Under
        // an unrotated, unscaled parent at x = 10, a position of x = 12 is stored as local 2; set
        // before parenting, 12 would stay local and end up at 22.
        if (parent) root.GetTransform()->SetParent(parent, false);
        root.GetTransform()->SetPosition(position);
        root.GetTransform()->SetRotation(rotation);
    });
}

namespace {
// A child destroyed this frame is left out of a clone.
bool IsCloned(const Transform* child) {
    return !child->GetSceneObject()->IsPendingDestroy();
}

// Gives every object the clone will copy the liveness block of its copy, before copying starts.
void PrepareCopies(const SceneObject& src, detail::CloneContext& ctx) {
    ctx.Prepare(src);
    for (Component* c : src.Components()) ctx.Prepare(*c);
    for (Transform* child : src.GetTransform()->Children())
        if (IsCloned(child)) PrepareCopies(*child->GetSceneObject(), ctx);
}
}  // namespace

SceneObject* Engine::CloneTree(const SceneObject& src, detail::CloneContext& ctx) {
    Transform* srcT = src.GetTransform();
    SceneObject* dst = nullptr;
    {
        // The transform is copied ahead of the other components because the new object is created
        // around it. Without a cloner it falls back to the copy constructor.
        std::unique_ptr<Component> copy(srcT->_cloner ? srcT->_cloner(*srcT) : new Transform(*srcT));
        std::unique_ptr<Transform> t(static_cast<Transform*>(copy.release()));
        dst = SceneObject::CreateInternal(src.Name(), std::move(t), ctx.Adopt(src));
    }
    dst->SetTag(src.Tag());
    dst->_layer = src.Layer();
    dst->_activeSelf = src.ActiveSelf();
    for (Component* c : src.Components()) {
        if (c == srcT) continue;
        Component* copy = c->_cloner ? c->_cloner(*c) : nullptr;
        if (!copy) {
            Debug::LogError("Component " + c->TypeName() + " of '" + src.Name() +
                            "' cannot be copied; left out");
            continue;
        }
        dst->Attach(std::unique_ptr<Component>(copy), c->_cloner);
    }
    for (Transform* child : srcT->Children()) {
        if (!IsCloned(child)) continue;
        // Children are copied depth first and appended in order, which preserves sibling order;
        // passing false keeps the local pose each copy took from its source.
        SceneObject* childCopy = CloneTree(*child->GetSceneObject(), ctx);
        childCopy->GetTransform()->SetParent(dst->GetTransform(), false);
    }
    return dst;
}

SceneObject* Engine::CloneHierarchy(const SceneObject& original, Transform* parent, bool worldPositionStays) {
    if (!original.IsAlive()) {
        Debug::LogError("The object you want to instantiate is null.");
        return nullptr;
    }
    BeginBuild();
    SceneObject* root = nullptr;
    {
        detail::CloneContext ctx;
        // The whole tree is prepared before any copying, so a reference to an object further down
        // the tree already has its copy's liveness block to point at.
        PrepareCopies(original, ctx);
        root = CloneTree(original, ctx);
    }
    Transform* t = root->GetTransform();
    if (worldPositionStays) {
        // The copy has no parent yet, so its local pose is its world pose. An original at local x
        // = 2 under a plain parent at x = 10 gives 12 here, and SetParent then turns that into
        // local 7 under a plain parent at x = 5.
        t->SetLocalPosition(original.GetTransform()->Position());
        t->SetLocalRotation(original.GetTransform()->Rotation());
        t->SetLocalScale(original.GetTransform()->LossyScale());
    }
    if (parent) t->SetParent(parent, worldPositionStays);
    EndBuild({root});
    return root;
}

SceneObject* Instantiate(const SceneObject& original, Transform* parent, bool worldPositionStays) {
    return Engine::Current().CloneHierarchy(original, parent, worldPositionStays);
}

SceneObject* Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                         Transform* parent) {
    SceneObject* copy = Engine::Current().CloneHierarchy(original, parent, false);
    if (copy) {
        // The copy is already under its parent here, so these world values are converted to local
        // ones.
        copy->GetTransform()->SetPosition(position);
        copy->GetTransform()->SetRotation(rotation);
    }
    return copy;
}

SceneObject* InstantiateTemplate(const std::string& key, Transform* parent, bool worldPositionStays) {
    return Engine::Current().GetTemplates().Instantiate(key, parent, worldPositionStays);
}

namespace detail {
Component* CloneAndFind(const Component& component, Transform* parent, bool worldPositionStays) {
    SceneObject* src = component.GetSceneObject();
    if (!src || !component.IsAlive()) {
        Debug::LogError("The object you want to instantiate is null.");
        return nullptr;
    }
    // The copy's component at the same index of the copied object.
    auto components = src->Components();
    auto it = std::find(components.begin(), components.end(), &component);
    // If the component is not in the list, this equals the list's size, and the bounds check at
    // the end guards the lookup in the copy.
    size_t index = static_cast<size_t>(it - components.begin());
    SceneObject* copy = Instantiate(*src, parent, worldPositionStays);
    if (!copy) return nullptr;
    auto copied = copy->Components();
    return index < copied.size() ? copied[index] : nullptr;
}
}  // namespace detail

}  // namespace engine
