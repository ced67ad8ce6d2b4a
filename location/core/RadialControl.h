#pragma once
#include "core/ui/panels/BaseUI.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace location {

// A ring image whose fill amount shows a fraction.
class RadialControl : public core::BaseUI {
public:
    RadialControl() = default;
    RadialControl(const RadialControl& other);

    // Takes the image of the same object.
    void Setup() override;
    // The image's fill amount; nothing without an image.
    void Fill(float fraction);

protected:
    engine::Ref<engine::Image> _image;
};

}  // namespace location
