/*
 * Manages a drawable's material slots, world bounds and visibility. WhenEnabled and WhenDisabled
 * keep a per-engine list, which EnabledRenderers hands to drawing code and UpdateVisibility walks
 * to test bounds against the cameras' views; changes go through SetVisible to the object's
 * components. `_materials` and `_owned` run in parallel, so code that resizes one must resize the
 * other. An `_owned` flag decides whether the next GetMaterial or Materials call clones the slot.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

// Renderers that are enabled on active objects, for the render pass.
struct RendererState {
    std::vector<Ref<Renderer>> enabled;
};

RendererState* State() {
    Engine* e = Engine::CurrentOrNull();
    return e ? &e->GetRegistry().Get<RendererState>() : nullptr;
}

}  // namespace

// A copy shares the material slots as they stand (instances included) and starts unseen.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      _materials(other._materials),
      _owned(other._owned),
      _localBounds(other._localBounds),
      _sortingOrder(other._sortingOrder),
      _sortingLayerName(other._sortingLayerName),
      _sortingLayerId(other._sortingLayerId),
      _receiveShadows(other._receiveShadows),
      _castShadows(other._castShadows) {}

// If two renderers share a material, the first call on one clones it into that renderer's slot and
// the other keeps the original. Later calls return the same clone, and from then on
// GetSharedMaterial returns it too.
std::shared_ptr<Material> Renderer::GetMaterial() {
    if (_materials.empty() || !_materials[0]) return nullptr;
    if (!_owned[0]) {
        _materials[0] = Material::Instantiate(*_materials[0]);
        _owned[0] = true;
    }
    return _materials[0];
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    if (_materials.empty()) {
        _materials.push_back(nullptr);
        _owned.push_back(false);
    }
    _materials[0] = std::move(material);
    // Marked as owned so that GetMaterial returns this very object instead of cloning it.
    _owned[0] = true;
}

std::shared_ptr<Material> Renderer::GetSharedMaterial() const {
    return _materials.empty() ? nullptr : _materials[0];
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (_materials.empty()) {
        _materials.push_back(nullptr);
        _owned.push_back(false);
    }
    _materials[0] = std::move(material);
    // Without clearing the flag, a slot that once held a clone would let GetMaterial hand out the
    // shared asset for editing.
    _owned[0] = false;
}

std::vector<std::shared_ptr<Material>> Renderer::Materials() {
    for (size_t i = 0; i < _materials.size(); ++i) {
        if (_materials[i] && !_owned[i]) {
            _materials[i] = Material::Instantiate(*_materials[i]);
            _owned[i] = true;
        }
    }
    return _materials;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _materials = std::move(materials);
    _owned.assign(_materials.size(), true);
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _materials = std::move(materials);
    _owned.assign(_materials.size(), false);
}

Bounds Renderer::GetBounds() const {
    return WorldBoundsOfBox(_localBounds);
}

// Each world coordinate is a sum of one x, one y and one z product plus the translation, and each
// local axis has just two values. Six scaled columns therefore cover the eight corners with 18
// multiplications instead of 72. The result is axis-aligned: a unit cube turned 45 degrees about y
// comes out about 1.414 x 1 x 1.414.
Bounds Renderer::WorldBoundsOfBox(const Bounds& local) const {
    Transform* t = GetTransform();
    if (!t) {
        Vector3 mn = local.Min(), mx = local.Max();
        std::array<Vector3, 8> corners;
        for (int i = 0; i < 8; ++i)
            corners[static_cast<size_t>(i)] = Vector3(i & 1 ? mx.x : mn.x, i & 2 ? mx.y : mn.y, i & 4 ? mx.z : mn.z);
        return WorldBoundsOfPoints(corners, false, 0.0f);
    }
    // The corners through the world matrix, as MultiplyPoint3x4 sums them, each product made once.
    const Matrix4x4 m = t->LocalToWorldMatrix();
    const Vector3 mn = local.Min(), mx = local.Max();
    const float xs[2] = {mn.x, mx.x}, ys[2] = {mn.y, mx.y}, zs[2] = {mn.z, mx.z};
    Vector3 px[2], py[2], pz[2];
    for (int k = 0; k < 2; ++k) {
        px[k] = {m.m00 * xs[k], m.m10 * xs[k], m.m20 * xs[k]};
        py[k] = {m.m01 * ys[k], m.m11 * ys[k], m.m21 * ys[k]};
        pz[k] = {m.m02 * zs[k], m.m12 * zs[k], m.m22 * zs[k]};
    }
    // Bits 0, 1 and 2 of `i` pick max over min for x, y and z: 5 is max x, min y, max z.
    auto corner = [&](int i) {
        const Vector3 &a = px[i & 1], &b = py[(i >> 1) & 1], &c = pz[(i >> 2) & 1];
        return Vector3(a.x + b.x + c.x + m.m03, a.y + b.y + c.y + m.m13, a.z + b.z + c.z + m.m23);
    };
    // Starting at a corner with zero size keeps the world origin out of the box.
    Bounds b(corner(0), Vector3(0, 0, 0));
    for (int i = 1; i < 8; ++i) b.Encapsulate(corner(i));
    return b;
}

Bounds Renderer::WorldBoundsOfPoints(std::span<const Vector3> points, bool pointsInWorldSpace,
                                     float padding) const {
    Transform* t = GetTransform();
    Vector3 origin = t ? t->Position() : Vector3(0, 0, 0);
    if (points.empty()) return Bounds(origin, Vector3(0, 0, 0));
    Matrix4x4 m = (t && !pointsInWorldSpace) ? t->LocalToWorldMatrix() : Matrix4x4::Identity();
    Vector3 first = m.MultiplyPoint3x4(points[0]);
    Bounds b(first, Vector3(0, 0, 0));
    for (size_t i = 1; i < points.size(); ++i) b.Encapsulate(m.MultiplyPoint3x4(points[i]));
    // Expand takes growth of the full size, hence the doubling: 0.5 of padding adds 1.0 overall.
    // Applied after the transform, it is in world units.
    if (padding > 0) b.Expand(padding * 2.0f);
    return b;
}

void Renderer::WhenEnabled() {
    if (RendererState* s = State()) s->enabled.push_back(this);
}

// Leaves the list before the callbacks run, so they no longer find it there.
void Renderer::WhenDisabled() {
    if (RendererState* s = State())
        std::erase_if(s->enabled, [this](const Ref<Renderer>& r) { return !r || r.Get() == this; });
    SetVisible(false);
}

bool Renderer::SetVisible(bool visible) {
    if (_visible == visible) return false;
    // Set before the callbacks, so IsVisible already gives the new value inside them and a nested
    // call with the same value stops at once.
    _visible = visible;
    SceneObject* o = GetSceneObject();
    if (!o) return false;
    for (Component* c : o->Components()) {
        if (!c->IsAlive()) continue;
        try {
            if (visible)
                c->WhenBecameVisible();
            else
                c->WhenBecameInvisible();
        } catch (const std::exception& e) {
            Debug::LogException(std::string(visible ? "WhenBecameVisible" : "WhenBecameInvisible") + ": " +
                                e.what());
        } catch (...) {
            Debug::LogException(visible ? "WhenBecameVisible: unknown exception"
                                        : "WhenBecameInvisible: unknown exception");
        }
    }
    return true;
}

void Renderer::UpdateVisibility(const std::vector<Camera*>& cameras) {
    RendererState* s = State();
    if (!s) return;
    std::erase_if(s->enabled, [](const Ref<Renderer>& r) { return !r; });
    // Visibility callbacks may enable, disable or destroy renderers: the walk goes over the list
    // itself until the first callback is due, then over a copy of what was left of it then.
    std::vector<Ref<Renderer>> rest;
    size_t restFrom = 0;
    bool copied = false;
    // Each camera's view, computed again only after callbacks ran (they may move a camera).
    std::vector<Matrix4x4> views(cameras.size());
    bool viewsStale = true;
    // `n` is fixed up front, so renderers newly enabled by a callback wait for the next pass.
    for (size_t at = 0, n = s->enabled.size(); at < n; ++at) {
        Renderer* r = (copied ? rest[at - restFrom] : s->enabled[at]).Get();
        if (!r || !r->IsActiveAndEnabled()) continue;
        if (viewsStale) {
            for (size_t i = 0; i < cameras.size(); ++i)
                if (Exists(cameras[i])) views[i] = cameras[i]->ProjectionMatrix() * cameras[i]->WorldToCameraMatrix();
            viewsStale = false;
        }
        Bounds b = r->GetBounds();
        // The mask keeps the shift within 0 to 31: layer 35 uses bit 3.
        int layerBit = 1 << (r->GetSceneObject()->Layer() & 31);
        bool seen = false;
        for (size_t i = 0; i < cameras.size(); ++i) {
            Camera* c = cameras[i];
            if (!Exists(c) || (c->CullingMask() & layerBit) == 0) continue;
            if (Camera::IsBoxInView(views[i], b.Min(), b.Max())) {
                seen = true;
                break;
            }
        }
        // Must happen before SetVisible, whose callbacks may alter the list. With five entries and
        // the first change at index 1, `rest` holds entries 2 to 4, and index 2 reads rest[0].
        if (r->IsVisible() != seen && !copied) {
            rest.assign(s->enabled.begin() + static_cast<std::ptrdiff_t>(at + 1), s->enabled.end());
            restFrom = at + 1;
            copied = true;
        }
        viewsStale = r->SetVisible(seen);
    }
}

}  // namespace engine

namespace engine {

// A snapshot of raw pointers; use it before anything can destroy a renderer.
std::vector<Renderer*> Renderer::EnabledRenderers() {
    std::vector<Renderer*> out;
    RendererState* s = State();
    if (!s) return out;
    std::erase_if(s->enabled, [](const Ref<Renderer>& r) { return !r; });
    for (auto& r : s->enabled)
        if (r->IsActiveAndEnabled()) out.push_back(r.Get());
    return out;
}

}  // namespace engine
