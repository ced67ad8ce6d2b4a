#include "chapters/core/BubbleMessage.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace chapters {

void BubbleMessage::WhenCreated() {
    cam = engine::Camera::Main();
    if (auto* canvas = GetSceneObject()->GetComponent<engine::Canvas>()) canvas->SetWorldCamera(cam.Get());
}

void BubbleMessage::EachFrame() {
    if (!cam) return;
    // A canvas shows its face along its forward axis: turned with its forward towards the camera
    // (a look at it) the player would read the text mirrored from behind. It turns the other
    // way, so its face looks at the camera.
    engine::Transform* t = GetTransform();
    const engine::Vector3 away = t->Position() - cam->GetTransform()->Position();
    if (away.SqrMagnitude() > 1e-10f) t->SetRotation(engine::Quaternion::LookRotation(away));
}

}  // namespace chapters
