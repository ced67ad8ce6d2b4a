#pragma once
#include "legacymap/map/Label.h"

namespace engine {
class TextLabel3D;
}

namespace legacymap {

// The map view's label: it shows its name on `TextPro`, always starts visible, and turns with the
// map view's own camera (found a second after tracking starts), never fading with the view.
class ZarvoCoreLabel : public Label {
public:
    engine::Ref<engine::Camera> mapsCamera;
    engine::Ref<engine::TextLabel3D> TextPro;

    void TrySetup() override;

protected:
    engine::Routine TrackCamera() override;
    engine::Component* TextElement() const override;
    void ShowText(const std::string& text) override;
    engine::Camera* ViewCamera() const override { return mapsCamera.Get(); }
};

}  // namespace legacymap
