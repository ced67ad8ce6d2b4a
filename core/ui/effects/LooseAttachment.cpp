/*
 * Makes a part hang loosely from its root. Once detached, it is no longer carried by the root, so
 * each late frame compares the two and corrects the lag. Rotation and position are handled one
 * after the other with the same choice: beyond the limit the lag is cut to it, within the limit
 * the part moves back by a timed step.
 */
#include "core/ui/effects/LooseAttachment.h"

#include "engine/core/Engine.h"

namespace core {

void LooseAttachment::SetRotation(float maxAngle, float rotCurveScalar,
                                  engine::AnimationCurve rotReturnCurve) {
    _maxAngle = maxAngle;
    _rotCurveScalar = rotCurveScalar;
    _rotReturnCurve = std::move(rotReturnCurve);
}

void LooseAttachment::SetPosition(float maxDistance, float posCurveScalar,
                                  engine::AnimationCurve posReturnCurve) {
    _maxDistance = maxDistance;
    _posCurveScalar = posCurveScalar;
    _posReturnCurve = std::move(posReturnCurve);
}

void LooseAttachment::WhenStarted() {
    // Recorded before the reparenting below, which replaces the parent.
    _root = GetTransform()->Parent();
    GetTransform()->SetParent(_animSpace.Get(), true);
}

void LooseAttachment::EachLateFrame() {
    engine::Transform* root = _root.Get();
    if (!root) return;
    engine::Transform* t = GetTransform();
    float dt = engine::Time::DeltaTime();

    engine::Quaternion rootRotation = root->Rotation();
    engine::Quaternion own = t->Rotation();
    float angle = engine::Quaternion::Angle(rootRotation, own);
    if (angle > _maxAngle) {
        // Turns from the root towards the part by the limit, which leaves the part on its own
        // side: a lag of 60 degrees with a limit of 45 becomes 45.
        t->SetRotation(engine::Quaternion::RotateTowards(rootRotation, own, _maxAngle));
    } else if (_maxAngle > 0) {
        // A lag of 22.5 with a limit of 45 reads the curve at 0.5; if the curve gives 1 there, a
        // scalar of 90 returns it at 90 degrees a second. The check above keeps a limit of 0 out
        // of the division.
        float step = _rotReturnCurve.Evaluate(angle / _maxAngle) * _rotCurveScalar * dt;
        t->SetRotation(engine::Quaternion::RotateTowards(own, rootRotation, step));
    }

    engine::Vector3 rootPosition = root->Position();
    engine::Vector3 d = t->Position() - rootPosition;
    float distance = d.Magnitude();
    // The part is already at the root, so there is nothing to cut or return.
    if (distance == 0) return;
    if (distance > _maxDistance) {
        // Measured from the root as well: a lag of 3 units with a limit of 1 ends 1 unit away on
        // the same line.
        t->SetPosition(engine::Vector3::MoveTowards(rootPosition, t->Position(), _maxDistance));
    } else if (_maxDistance > 0) {
        float step = _posReturnCurve.Evaluate(distance / _maxDistance) * _posCurveScalar * dt;
        t->SetPosition(engine::Vector3::MoveTowards(t->Position(), rootPosition, step));
    }
}

}  // namespace core
