#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class Image;
class Material;
class ScrollRect;
}  // namespace engine

namespace core {

// Scrolls an image's texture with a scroll view: its own copy of the image's material gets the
// scroll content's anchored position x `_scrollScale` as main-texture offset each frame. The copy
// is destroyed with the component. A missing image, material or scroll view is logged.
class UIScrollUVs : public engine::Component {
public:
    UIScrollUVs() = default;
    // A copy (a clone) makes its own material copy when it starts.
    UIScrollUVs(const UIScrollUVs& other);

    // Layout.
    void SetParts(engine::Image* image, engine::ScrollRect* scroll, engine::Vector2 scrollScale);
    const std::shared_ptr<engine::Material>& GetMaterial() const { return _material; }

    void WhenStarted() override;
    void EachFrame() override;
    void WhenDestroyed() override;

private:
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::ScrollRect> _scroll;
    engine::Vector2 _scrollScale{1, 1};
    std::shared_ptr<engine::Material> _material;
};

}  // namespace core
