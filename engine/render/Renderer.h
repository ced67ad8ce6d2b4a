#pragma once
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

class Camera;

// Base of everything drawn: material slots, bounds, visibility and sorting. Enabled is the
// component's own flag.
//
// `GetSharedMaterial` is the asset as assigned; `GetMaterial` (and `Materials`) replace each slot
// with a copy named "<source> (Instance)" the first time they are asked, so per-object changes
// never reach the shared asset. Assigning through `SetMaterial` counts as this renderer's own copy.
class Renderer : public Component {
public:
    Renderer() = default;
    Renderer(const Renderer& other);

    std::shared_ptr<Material> GetMaterial();
    void SetMaterial(std::shared_ptr<Material> material);
    std::shared_ptr<Material> GetSharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    std::vector<std::shared_ptr<Material>> Materials();
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials);
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return _materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    // World-space bounds: the local bounds carried through the transform (a box around the
    // transformed corners). Subclasses with their own geometry override.
    virtual Bounds GetBounds() const;
    const Bounds& LocalBounds() const { return _localBounds; }
    void SetLocalBounds(const Bounds& b) { _localBounds = b; }

    // Seen by any camera in the last render (set by the frame's render pass).
    bool IsVisible() const { return _visible; }

    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    const std::string& SortingLayerName() const { return _sortingLayerName; }
    void SetSortingLayerName(std::string name) { _sortingLayerName = std::move(name); }
    int SortingLayerID() const { return _sortingLayerId; }
    void SetSortingLayerID(int id) { _sortingLayerId = id; }
    bool ReceiveShadows() const { return _receiveShadows; }
    void SetReceiveShadows(bool v) { _receiveShadows = v; }
    bool CastShadows() const { return _castShadows; }
    void SetCastShadows(bool v) { _castShadows = v; }

    void WhenEnabled() override;
    void WhenDisabled() override;

    // The render pass: updates every enabled renderer's visibility against the cameras that just
    // rendered, sending WhenBecameVisible / WhenBecameInvisible to its object's components.
    static void UpdateVisibility(const std::vector<Camera*>& cameras);
    // Enabled renderers on active objects, in the order they were enabled.
    static std::vector<Renderer*> EnabledRenderers();

protected:
    // Bounds of local-space points carried to world space, grown by `padding` on each side.
    Bounds WorldBoundsOfPoints(std::span<const Vector3> points, bool pointsInWorldSpace,
                               float padding) const;
    // The world bounds of a local box.
    Bounds WorldBoundsOfBox(const Bounds& local) const;

private:
    // True when the components heard of a change (their callbacks may have changed anything).
    bool SetVisible(bool visible);

    std::vector<std::shared_ptr<Material>> _materials;
    std::vector<bool> _owned;  // slot holds this renderer's own copy
    Bounds _localBounds{Vector3(0, 0, 0), Vector3(1, 1, 1)};
    bool _visible = false;
    int _sortingOrder = 0;
    std::string _sortingLayerName = "Default";
    int _sortingLayerId = 0;
    bool _receiveShadows = true;
    bool _castShadows = true;
};

}  // namespace engine
