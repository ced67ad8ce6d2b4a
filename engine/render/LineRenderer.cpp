/*
 * Stores the points of a polyline and derives its width and world bounds from them. A bad index or
 * count is logged and leaves the points unchanged. The bounds pad the points with the same width
 * evaluation that callers can use.
 */
#include "engine/render/LineRenderer.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) {
        Debug::LogError("LineRenderer.positionCount cannot be negative");
        return;
    }
    _positions.resize(static_cast<size_t>(count), Vector3(0, 0, 0));
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) {
        Debug::LogError("LineRenderer.GetPosition: index " + std::to_string(index) + " out of bounds");
        return {};
    }
    return _positions[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= PositionCount()) {
        Debug::LogError("LineRenderer.SetPosition: index " + std::to_string(index) + " out of bounds");
        return;
    }
    _positions[static_cast<size_t>(index)] = position;
}

void LineRenderer::SetPositions(std::vector<Vector3> positions) {
    _positions = std::move(positions);
}

float LineRenderer::WidthAt(float t) const {
    t = Mathf::Clamp01(t);
    // Without a curve, widths 1 and 3 at t = 0.25 give 1.5, and a multiplier of 2 makes that 3.
    float w = _hasWidthCurve ? _widthCurve.Evaluate(t) : Mathf::Lerp(_startWidth, _endWidth, t);
    return w * _widthMultiplier;
}

Bounds LineRenderer::GetBounds() const {
    if (_positions.empty()) return Renderer::GetBounds();
    float widest = Mathf::Max(WidthAt(0.0f), WidthAt(1.0f));
    // A curve can be wider in the middle than at its ends, so it gets a third sample; a straight
    // blend peaks at an end.
    if (_hasWidthCurve) widest = Mathf::Max(widest, WidthAt(0.5f));
    return WorldBoundsOfPoints(_positions, _useWorldSpace, Mathf::Abs(widest) * 0.5f);
}

}  // namespace engine
