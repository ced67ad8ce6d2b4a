#pragma once
#include <memory>

#include "core/ComponentSetup.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "meta/ui/ITutorialDotUI.h"

namespace meta {

// One dot of the help pages: the image of its own object in its lit or its off colour. The off
// colour is the image's colour at set-up, as the template has it.
class TutorialDotUI : public core::ComponentSetup, public ITutorialDotUI {
public:
    void Setup() override;
    void Cleanup() override;

    void SpriteSet(std::shared_ptr<engine::Sprite> sprite) override;
    void ColorOnSet(engine::Color color) override;
    void ColorOffSet(engine::Color color) override;
    void On() override;
    void Off() override;

    engine::Image* GetImage() const { return _image.Get(); }
    engine::Color ColorOn() const { return _colorOn; }
    engine::Color ColorOff() const { return _colorOff; }

protected:
    virtual void ImageCleanup();
    virtual void ImageSetup();

private:
    engine::Ref<engine::Image> _image;
    engine::Color _colorOn = engine::Color::White();
    engine::Color _colorOff = engine::Color::White();
};

}  // namespace meta
