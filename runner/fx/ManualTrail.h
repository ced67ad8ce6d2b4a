#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class LineRenderer;
}

namespace runner {

// One trail drawn as a line of points that lag behind the object, each following the one before
// by critically damped smoothing. Drawn only while both its width and length scalar are above 0.
class ManualTrail : public engine::Component {
public:
    int _trailResolution = 20;
    float _lagTime = 0.05f;
    engine::Vector3 _offset;

    void Setup();
    void ResetPoints();
    float TrailWidth() const;
    void SetTrailWidth(float width);
    float LengthScalar() const { return _lengthScalar; }
    void SetLengthScalar(float scalar);
    const std::vector<engine::Vector3>& Points() const { return _lineSegmentPositions; }

    void EachFrame() override;

private:
    void ApplyVisibility(float width, float scalar);

    engine::Ref<engine::LineRenderer> _lineRenderer;
    std::vector<engine::Vector3> _lineSegmentPositions;
    std::vector<engine::Vector3> _lineSegmentVelocities;
    float _lengthScalar = 0;
};

}  // namespace runner
