#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace runner {

class ManualTrail;

// The speed boost's look: a coloured shell and trails that fade in and out in 0.5 s, the shell
// blinking toward another colour while the boost is finishing.
class SpeedBoostFX : public engine::Component {
public:
    engine::Color _colorNormal = engine::Color::White();
    engine::Color _colorBlink = engine::Color::White();
    engine::Ref<engine::Renderer> _renderer;
    std::vector<engine::Ref<ManualTrail>> _trails;

    void Setup();
    bool IsVisible() const { return _isVisible; }
    void SetIsVisible(bool visible);
    bool IsBlinking() const { return _isBlinking; }
    void SetIsBlinking(bool blinking);
    float PhaseVisibility() const { return _phaseVisibility; }
    float PhaseBlink() const { return _phaseBlink; }
    const std::shared_ptr<engine::Material>& Material() const { return _mat; }

    void EachFrame() override;

private:
    std::shared_ptr<engine::Material> _mat;
    float _phaseVisibility = 0;
    float _phaseBlink = 0;
    float _directionBlink = -1;
    bool _isVisible = false;
    bool _isBlinking = false;
};

}  // namespace runner
