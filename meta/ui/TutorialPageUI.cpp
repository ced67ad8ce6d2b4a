#include "meta/ui/TutorialPageUI.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"

namespace meta {

void TutorialPageUI::Setup() {
    core::ComponentSetup::Setup();
    if (!_image)
        if (engine::SceneObject* o = GetSceneObject()) _image = o->GetComponent<engine::Image>();
}

void TutorialPageUI::Cleanup() { core::ComponentSetup::Cleanup(); }

void TutorialPageUI::ImageSet(std::shared_ptr<engine::Sprite> sprite) {
    _sprite = std::move(sprite);
    engine::Image* image = _image.Get();
    if (!image)
        if (engine::SceneObject* o = GetSceneObject()) image = o->GetComponent<engine::Image>();
    if (image) image->SetSprite(_sprite);
}

}  // namespace meta
