/*
 * Applies `radius` once, at creation; later changes to it do not rescale.
 */
#include "location/core/InteractableDetector.h"

#include "engine/core/Transform.h"

namespace location {

void InteractableDetector::WhenCreated() { GetTransform()->SetLocalScale(radius); }

}  // namespace location
