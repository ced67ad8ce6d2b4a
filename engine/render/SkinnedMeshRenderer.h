#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// A renderer of a deformable mesh; headless it keeps the mesh's blend shapes and their weights
// (0..100 by convention, not clamped).
class SkinnedMeshRenderer : public Renderer {
public:
    SkinnedMeshRenderer() = default;
    SkinnedMeshRenderer(const SkinnedMeshRenderer&) = default;

    // The blend shapes of the mesh, set by content; every weight starts at 0.
    void SetBlendShapeNames(std::vector<std::string> names);
    const std::vector<std::string>& BlendShapeNames() const { return _names; }
    int BlendShapeCount() const { return static_cast<int>(_names.size()); }
    // -1 for an unknown name.
    int GetBlendShapeIndex(std::string_view name) const;
    std::string GetBlendShapeName(int index) const;
    // Out-of-range indices log an error; the getter then reads 0.
    float GetBlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);

    // The deformed mesh (shared, as a mesh filter's is); none until content sets one.
    const std::shared_ptr<Mesh>& SharedMesh() const { return _sharedMesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { _sharedMesh = std::move(mesh); }

    bool UpdateWhenOffscreen() const { return _updateWhenOffscreen; }
    void SetUpdateWhenOffscreen(bool v) { _updateWhenOffscreen = v; }
    Transform* RootBone() const { return _rootBone.Get(); }
    void SetRootBone(Transform* bone) { _rootBone = bone; }

private:
    std::vector<std::string> _names;
    std::vector<float> _weights;
    std::shared_ptr<Mesh> _sharedMesh;
    bool _updateWhenOffscreen = false;
    Ref<Transform> _rootBone;
};

}  // namespace engine
