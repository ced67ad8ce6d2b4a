/*
 * Keeps two parts in front of the object as the main camera sees it. Both positions are rebuilt
 * from the object's own, so the offsets do not add up.
 */
#include "core/ui/effects/LanternController.h"

#include "engine/render/Camera.h"

namespace core {

void LanternController::EachFrame() {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    engine::Vector3 position = GetTransform()->Position();
    engine::Vector3 direction = (camera->GetTransform()->Position() - position).Normalized();
    // Either part may be unset without affecting the other. With the default offsets the disk sits
    // nearer to the camera than the front.
    if (engine::Transform* front = lanternFront.Get())
        front->SetPosition(position + direction * offsetLantern);
    if (engine::Transform* disk = lightDisk.Get()) disk->SetPosition(position + direction * offsetLight);
}

}  // namespace core
