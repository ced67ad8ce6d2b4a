/*
 * Copies the image's material at start and shifts its texture each frame by the scroll content's
 * position. SetParts has to supply the image before WhenStarted, the one place where the copy is
 * made, while the scroll view and the scale are read anew each frame.
 */
#include "core/ui/widgets/UIScrollUVs.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace core {

UIScrollUVs::UIScrollUVs(const UIScrollUVs& other)
    : engine::Component(other),
      _image(other._image),
      _scroll(other._scroll),
      _scrollScale(other._scrollScale) {}

void UIScrollUVs::SetParts(engine::Image* image, engine::ScrollRect* scroll, engine::Vector2 scrollScale) {
    _image = image;
    _scroll = scroll;
    _scrollScale = scrollScale;
}

void UIScrollUVs::WhenStarted() {
    engine::Image* image = _image.Get();
    // This is logged without returning: the material is still prepared, and EachFrame does nothing
    // until there is a scroll view with content.
    if (!_scroll) engine::Debug::LogError("UIScrollUVs: \"" + Name() + "\" has no scroll view");
    if (!image || !image->GetMaterial()) {
        engine::Debug::LogError("UIScrollUVs: \"" + Name() + "\" has no image with a material");
        return;
    }
    _material = engine::Material::Instantiate(*image->GetMaterial());
    image->SetMaterial(_material);
}

void UIScrollUVs::EachFrame() {
    engine::ScrollRect* scroll = _scroll.Get();
    engine::RectTransform* content = scroll ? scroll->Content() : nullptr;
    if (!_material || !content) return;
    engine::Vector2 p = content->AnchoredPosition();
    // Each axis has its own factor: content at (10, -200) with scale (0.5, 0.01) gives the offset
    // (5, -2).
    _material->SetMainTextureOffset({p.x * _scrollScale.x, p.y * _scrollScale.y});
}

void UIScrollUVs::WhenDestroyed() {
    // During shutdown the engine may already be gone; the copy is then only released through the
    // pointer.
    if (_material && engine::Engine::CurrentOrNull()) engine::Destroy(_material.get());
    _material = nullptr;
}

}  // namespace core
