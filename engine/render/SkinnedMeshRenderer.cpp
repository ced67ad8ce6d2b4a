/*
 * Keeps blend shape names and their weights in two parallel lists, where one index addresses the
 * same shape in both. Setting the names resizes both, and the accessors check an index against the
 * name count before using it on either list.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

void SkinnedMeshRenderer::SetBlendShapeNames(std::vector<std::string> names) {
    _names = std::move(names);
    // Old weights are dropped even for names that stay, and indices found earlier may now mean
    // another shape.
    _weights.assign(_names.size(), 0.0f);
}

// The match is exact and case-sensitive; of duplicate names the first is found.
int SkinnedMeshRenderer::GetBlendShapeIndex(std::string_view name) const {
    for (size_t i = 0; i < _names.size(); ++i)
        if (_names[i] == name) return static_cast<int>(i);
    return -1;
}

std::string SkinnedMeshRenderer::GetBlendShapeName(int index) const {
    if (index < 0 || index >= BlendShapeCount()) {
        Debug::LogError("SkinnedMeshRenderer: blend shape index " + std::to_string(index) + " out of range");
        return {};
    }
    return _names[static_cast<size_t>(index)];
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || index >= BlendShapeCount()) {
        Debug::LogError("SkinnedMeshRenderer.GetBlendShapeWeight: index " + std::to_string(index) +
                        " out of range");
        return 0.0f;
    }
    return _weights[static_cast<size_t>(index)];
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= BlendShapeCount()) {
        Debug::LogError("SkinnedMeshRenderer.SetBlendShapeWeight: index " + std::to_string(index) +
                        " out of range");
        return;
    }
    _weights[static_cast<size_t>(index)] = weight;
}

}  // namespace engine
