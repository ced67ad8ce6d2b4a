#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"

namespace core {

// An object that trails its first parent (the root) and springs back: when it starts it moves
// under `_animSpace` keeping its world placement; each frame after the updates its lag behind the
// root is held to at most `_maxAngle` degrees and `_maxDistance` units, and within those it
// returns towards the root at a speed given by its return curves (of the lag's share of the
// maximum) x their scalars, per second of game time.
class LooseAttachment : public engine::Component {
public:
    // Layout.
    void SetAnimSpace(engine::Transform* animSpace) { _animSpace = animSpace; }
    void SetRotation(float maxAngle, float rotCurveScalar, engine::AnimationCurve rotReturnCurve);
    void SetPosition(float maxDistance, float posCurveScalar, engine::AnimationCurve posReturnCurve);

    engine::Transform* Root() const { return _root.Get(); }

    void WhenStarted() override;
    void EachLateFrame() override;

private:
    engine::Ref<engine::Transform> _animSpace;
    float _maxAngle = 45;
    float _rotCurveScalar = 90;
    engine::AnimationCurve _rotReturnCurve;
    float _maxDistance = 1;
    float _posCurveScalar = 1;
    engine::AnimationCurve _posReturnCurve;
    engine::Ref<engine::Transform> _root;
};

}  // namespace core
