/*
 * Declares a herb that gains and loses focus, prompts for a tap and flies off. The gameplay that
 * spawns it fills in the camera and the cauldron position and subscribes to the two delegates;
 * SetFocus and FlyToCauldron then drive it. The routine handles double as state: a set handle
 * means that growth or flight is under way and bars a second start.
 */
#pragma once
#include <memory>

#include "chapters/core/abilities/ILensForest.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "location/core/ITapPrompt.h"

namespace core {
class AttachedSpeechBubble;
}
namespace engine {
class Camera;
class Material;
class ParticleSystem;
class Renderer;
class SceneObject;
class Transform;
}  // namespace engine

namespace chapters {

// A magic herb of the Forest: it grows while the Lens holds it in view, and once fully grown a
// tap sends its seed in an arc into the cauldron.
class ForestHerb : public engine::Component, public location::ITapPrompt, public ILensHerb {
public:
    static constexpr float FocusSpeed = 3;
    static constexpr float FocusedAlpha = 0.333f;
    // Added to the midpoint between the start and cauldron heights, not to the higher of them.
    static constexpr float ArcHeight = 1.5f;

    engine::Ref<engine::ParticleSystem> _emitterSeedGlow;
    engine::Ref<core::AttachedSpeechBubble> _promptTapBubble;
    engine::Vector3 _promptOffsetFocused{0, 1, 0};
    engine::Vector3 _promptOffsetUnfocused{0, 0.5f, 0};
    // Stays set after the first tap, which keeps later prompts away.
    bool _preemptBubble = false;
    engine::Ref<engine::Camera> cam;
    // Read when the arc starts; a later change does not bend a flight under way.
    engine::Vector3 CauldronWorldPos;

    engine::Delegate<void(engine::Transform* herb)> OnFlyToCauldronStarted;
    engine::Delegate<void()> OnFlyToCauldronDone;

    void ShowTapPrompt() override;
    void HideTapPrompt() override;
    void SetFocus(bool on) override;
    engine::Delegate<void()>& FlyToCauldronDone() override { return OnFlyToCauldronDone; }
    void FlyToCauldron();
    float CalcMaxWidth() const;

    float FocusPhase() const { return _phase; }
    bool IsFocusing() const { return static_cast<bool>(UpdateFocusCR); }
    bool IsFlying() const { return static_cast<bool>(FlyToCauldronCR); }
    engine::Transform* Seed() const { return transSeed.Get(); }

    void WhenStarted() override;

private:
    void FindParts();
    void SetPlantAlpha(float alpha);
    engine::Routine UpdateFocus();
    engine::Routine FlyToCauldronRoutine();

    // Positive grows and negative shrinks; it starts negative, so an unfocused herb rests at phase
    // 0.
    float fFocusSpeed = -FocusSpeed;
    // Kept within 0 to 1 by clamping; a tap counts at exactly 1.
    float _phase = 0;
    bool _partsFound = false;
    std::shared_ptr<engine::Material> mat;
    engine::Color cColor = engine::Color::White();
    // The bulb's local position at rest, which growth multiplies by its factor.
    engine::Vector3 vOrigPosBulb;
    engine::Ref<engine::Transform> transBulb;
    engine::Ref<engine::Renderer> plantRenderer;
    engine::Ref<engine::Transform> transSeed;
    engine::Ref<engine::SceneObject> goFXTrail;
    engine::RoutineHandle UpdateFocusCR;
    engine::RoutineHandle FlyToCauldronCR;
};

}  // namespace chapters
