#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
class RectTransform;
}  // namespace engine

namespace core {

// Keeps a ring's line `RingWidth` pixels wide whatever the width of its element, through the
// "_InnerRadius" of its own copy of its image's material (0.5 is the outer edge). A ring width
// <= 0, an element without width or an image without a material (logged) changes nothing.
class UIRingHelper : public engine::Component {
public:
    float RingWidth = 20;

    UIRingHelper() = default;
    // A copy (a clone) makes its own material copy when it starts.
    UIRingHelper(const UIRingHelper& other) : engine::Component(other), RingWidth(other.RingWidth) {}

    const std::shared_ptr<engine::Material>& GetMaterial() const { return mat; }

    void WhenStarted() override;
    void EachFrame() override;

private:
    std::shared_ptr<engine::Material> mat;
    engine::Ref<engine::RectTransform> rectTrans;
};

}  // namespace core
