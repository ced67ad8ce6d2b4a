/*
 * Simulates a trail as a chain of points and hands them to the object's line renderer each frame.
 * Point 0 sits on the object, and each later point is smoothed toward a spot offset from the one
 * before, with its own velocity kept between frames. Setup must run first, as it finds the
 * renderer and sizes both arrays; with no points the frame update returns at once.
 */
#include "runner/fx/ManualTrail.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/LineRenderer.h"

namespace runner {

void ManualTrail::Setup() {
    _lineRenderer = GetComponent<engine::LineRenderer>();
    const size_t n = static_cast<size_t>(_trailResolution > 0 ? _trailResolution : 0);
    if (engine::LineRenderer* line = _lineRenderer.Get()) line->SetPositionCount(static_cast<int>(n));
    _lineSegmentPositions.assign(n, engine::Vector3());
    _lineSegmentVelocities.assign(n, engine::Vector3());
    ResetPoints();
}

// Gathers the points on the object with zero velocity, so a trail shown again does not sweep in
// from where it was last drawn.
void ManualTrail::ResetPoints() {
    const engine::Vector3 here = GetTransform()->Position();
    for (auto& p : _lineSegmentPositions) p = here;
    for (auto& v : _lineSegmentVelocities) v = engine::Vector3();
    if (engine::LineRenderer* line = _lineRenderer.Get()) line->SetPositions(_lineSegmentPositions);
}

float ManualTrail::TrailWidth() const {
    const engine::LineRenderer* line = _lineRenderer.Get();
    return line ? line->WidthMultiplier() : 0.0f;
}

// Both setters come through here with the other value as it stands, so neither can show a trail
// that the other has brought to 0.
void ManualTrail::ApplyVisibility(float width, float scalar) {
    const bool on = width > 0 && scalar > 0;
    SetEnabled(on);
    if (engine::LineRenderer* line = _lineRenderer.Get()) line->SetEnabled(on);
}

void ManualTrail::SetTrailWidth(float width) {
    if (engine::LineRenderer* line = _lineRenderer.Get()) line->SetWidthMultiplier(width);
    ApplyVisibility(width, _lengthScalar);
}

void ManualTrail::SetLengthScalar(float scalar) {
    _lengthScalar = scalar;
    ApplyVisibility(TrailWidth(), scalar);
}

void ManualTrail::EachFrame() {
    if (_lineSegmentPositions.empty()) return;
    engine::Transform* t = GetTransform();
    const engine::Vector3 s = t->WorldToLocalMatrix().MultiplyVector(_offset);
    const engine::Vector3 d = s.Normalized();
    const float length = s.Magnitude();
    const float dt = engine::Engine::Current().DeltaTime();
    _lineSegmentPositions[0] = t->Position();
    for (size_t i = 1; i < _lineSegmentPositions.size(); ++i) {
        // Each target builds on the point already moved this frame, so the loop must run from head
        // to tail. At rest, with a step of 0.5 and a scalar of 1, point 3 settles 1.5 units from
        // the object.
        const engine::Vector3 target = _lineSegmentPositions[i - 1] + d * length * _lengthScalar;
        _lineSegmentPositions[i] =
            engine::Vector3::SmoothDamp(_lineSegmentPositions[i], target, _lineSegmentVelocities[i], _lagTime,
                                        std::numeric_limits<float>::infinity(), dt);
    }
    if (engine::LineRenderer* line = _lineRenderer.Get()) line->SetPositions(_lineSegmentPositions);
}

}  // namespace runner
