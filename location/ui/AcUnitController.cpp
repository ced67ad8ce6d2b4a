/*
 * Gives the unit a random yaw once at start, then turns its fan about the local y axis every
 * frame.
 */
#include "location/ui/AcUnitController.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/services/Random.h"

namespace location {

void AcUnitController::WhenStarted() {
    const int yaw = engine::Engine::Current().GetRandom().Range(0, 180);
    GetTransform()->SetLocalEulerAngles({0, static_cast<float>(yaw), 0});
}

void AcUnitController::EachFrame() {
    engine::SceneObject* fan = FanObj.Get();
    if (!fan) return;
    engine::Transform* t = fan->GetTransform();
    const engine::Vector3 e = t->LocalEulerAngles();
    // Scaled by frame time, so a 0.02 s frame adds 4 degrees.
    t->SetLocalEulerAngles({e.x, e.y + 200 * engine::Engine::Current().DeltaTime(), e.z});
}

}  // namespace location
