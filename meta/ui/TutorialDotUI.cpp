/*
 * Finds the image on its own object during `Setup` and afterwards paints it with one of two stored
 * colours. The colour setters only store, so a new colour appears at the next `On` or `Off`.
 */
#include "meta/ui/TutorialDotUI.h"

#include "engine/core/SceneObject.h"

namespace meta {

void TutorialDotUI::Setup() {
    core::ComponentSetup::Setup();
    ImageSetup();
}

void TutorialDotUI::Cleanup() {
    core::ComponentSetup::Cleanup();
    ImageCleanup();
}

void TutorialDotUI::ImageSetup() {
    engine::SceneObject* o = GetSceneObject();
    _image = o ? o->GetComponent<engine::Image>() : nullptr;
    // Overwrites any colour given to `ColorOffSet` before `Setup`, so set-up must come first and
    // while the image is unlit.
    if (engine::Image* image = _image.Get()) _colorOff = image->GetColor();
}

void TutorialDotUI::ImageCleanup() { _image = nullptr; }

void TutorialDotUI::SpriteSet(std::shared_ptr<engine::Sprite> sprite) {
    if (engine::Image* image = _image.Get()) image->SetSprite(std::move(sprite));
}

void TutorialDotUI::ColorOnSet(engine::Color color) { _colorOn = color; }

void TutorialDotUI::ColorOffSet(engine::Color color) { _colorOff = color; }

void TutorialDotUI::On() {
    if (engine::Image* image = _image.Get()) image->SetColor(_colorOn);
}

void TutorialDotUI::Off() {
    if (engine::Image* image = _image.Get()) image->SetColor(_colorOff);
}

}  // namespace meta
