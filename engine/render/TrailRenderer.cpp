/*
 * Ages and grows the trail once per frame and turns its points into world bounds, using the game
 * time stored with each point to decide when it goes.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) {
        Debug::LogError("TrailRenderer.GetPosition: index " + std::to_string(index) + " out of bounds");
        return {};
    }
    return _points[static_cast<size_t>(index)].position;
}

void TrailRenderer::AddPosition(const Vector3& position) {
    Engine* e = Engine::CurrentOrNull();
    _points.push_back({position, e ? e->GameTime() : 0.0});
    _last = position;
    _hasLast = true;
}

void TrailRenderer::EachFrame() {
    Engine& e = Engine::Current();
    double now = e.GameTime();
    // Runs before the emitting check, so a trail also drains while emission is off. With a time of
    // 5, a point laid at 10.0 survives at 15.0 and goes on the first later frame.
    std::erase_if(_points, [&](const Point& p) { return now - p.time > static_cast<double>(_time); });
    if (!_emitting || !GetTransform()) return;
    Vector3 here = GetTransform()->Position();
    // Measured from the last point laid, even once it expired: a still object's trail empties.
    if (!_hasLast || Vector3::Distance(_last, here) >= _minVertexDistance) {
        _points.push_back({here, now});
        _last = here;
        _hasLast = true;
    }
}

Bounds TrailRenderer::GetBounds() const {
    if (_points.empty()) return Renderer::GetBounds();
    std::vector<Vector3> positions;
    positions.reserve(_points.size());
    for (const auto& p : _points) positions.push_back(p.position);
    // The wider end covers the whole trail: widths 1 and 3 with multiplier 2 give 6, passed on as
    // a half width of 3.
    float widest = Mathf::Max(_startWidth, _endWidth) * _widthMultiplier;
    return WorldBoundsOfPoints(positions, true, Mathf::Abs(widest) * 0.5f);
}

}  // namespace engine
