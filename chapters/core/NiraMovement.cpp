/*
 * Passes a chosen target, as a point with a rotation or as a transform, to the matching delegate,
 * if one is bound.
 */
#include "chapters/core/NiraMovement.h"

namespace chapters {

void NiraMovement::TargetSelected(const engine::Vector3& localPosition, const engine::Quaternion& worldRotation) {
    if (OnTargetSelected) OnTargetSelected(localPosition, worldRotation);
}

void NiraMovement::TargetSelected(engine::Transform* target) {
    if (OnTargetTransformSelected) OnTargetTransformSelected(target);
}

}  // namespace chapters
