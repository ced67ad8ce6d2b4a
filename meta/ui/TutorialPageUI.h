#pragma once
#include <memory>

#include "core/ComponentSetup.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace engine {
class Sprite;
}

namespace meta {

// One page of the paged help panels, made from a template; its rectangle's width is the page
// width. Placeholder: it shows its picture on the image of its own object (or `_image`); the help
// pages' own behaviour comes with their screens.
class TutorialPageUI : public core::ComponentSetup {
public:
    engine::Ref<engine::Image> _image;

    void Setup() override;
    void Cleanup() override;
    // Sets the page's picture.
    void ImageSet(std::shared_ptr<engine::Sprite> sprite);
    const std::shared_ptr<engine::Sprite>& Sprite() const { return _sprite; }

private:
    std::shared_ptr<engine::Sprite> _sprite;
};

}  // namespace meta
