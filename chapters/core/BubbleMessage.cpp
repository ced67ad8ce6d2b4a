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
    if (cam) GetTransform()->LookAt(cam->GetTransform()->Position());
}

}  // namespace chapters
