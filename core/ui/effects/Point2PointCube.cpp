/*
 * Turns a box into a bar joining two points that may move; nothing changes unless both are set.
 */
#include "core/ui/effects/Point2PointCube.h"

namespace core {

void Point2PointCube::WhenStarted() {
    _initialScale = GetTransform()->LocalScale();
}

void Point2PointCube::EachFrame() {
    engine::Transform* a = _ptA.Get();
    engine::Transform* b = _ptB.Get();
    if (!a || !b) return;
    engine::Transform* t = GetTransform();
    engine::Vector3 pa = a->Position(), pb = b->Position();
    engine::Vector3 along = pb - pa;
    t->SetPosition((pa + pb) * 0.5f);
    // Coinciding points give a zero vector, which has no direction to look along.
    if (along.SqrMagnitude() > 0) t->SetRotation(engine::Quaternion::LookRotation(along));
    // The distance serves directly as a scale, which suits a mesh one unit deep: points 3 units
    // apart give 3.
    t->SetLocalScale({_initialScale.x, _initialScale.y, along.Magnitude()});
}

}  // namespace core
