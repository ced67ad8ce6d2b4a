#pragma once
#include <string>

#include "core/ComponentSetup.h"
#include "engine/core/Ref.h"

namespace engine {
class TextLabel3D;
class Transform;
}  // namespace engine

namespace legacymap {

// One road's floating name over the map, turned each frame with the face transform (its pitch
// and yaw, no roll). A label without text stays disabled.
class MapLabel : public core::ComponentSetup {
public:
    engine::Ref<engine::TextLabel3D> _text;
    engine::Ref<engine::Transform> FaceTransform;

    void Setup() override { ComponentSetup::Setup(); }
    void Cleanup() override { ComponentSetup::Cleanup(); }
    // Base enable, then `CheckLabelText`.
    void Enable() override;

    // The object's name becomes "Label - <text>"; an empty text disables the label.
    void SetText(const std::string& text);
    void CheckLabelText();
    void RotateToFace();
    std::string GetText() const;

    void EachFrame() override { RotateToFace(); }
};

}  // namespace legacymap
