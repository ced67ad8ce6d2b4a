/*
 * Holds the settings, hooks and state of a breakable prop. The public calls start routines that
 * share the stage, the piece list and the shake fields, and detonationStage decides which calls
 * still have an effect.
 */
#pragma once
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "location/core/Interactable.h"

namespace engine {
class Renderer;
class Rigidbody;
}  // namespace engine
namespace location {
class ElectrifiedFXController;
}

namespace chapters {

class FadingOneShotSFX;

// A breakable prop made of hidden pieces: it can be shocked, build up to an explosion (shaking
// harder and glowing), or burst at once, its pieces flying apart, shrinking away and being
// removed with it.
class BreakableFXController : public location::Interactable {
public:
    // BuildUpToExplosion acts only in the first stage, while Explode acts in the first two and may
    // skip BuildingUp.
    enum class DetonationStage { PreDetonation = 0, BuildingUp = 1, PostDetonation = 2 };

    // Seconds after the explosion during which the pieces remain triggers.
    static constexpr float PiecesSolidDelay = 0.3f;
    // Seconds of shrinking, counted after PiecesSolidDelay, so the prop is removed about 2.3
    // seconds after it explodes.
    static constexpr float PiecesLifetime = 2.0f;

    // Fires when a build-up is accepted; a direct Explode does not raise it.
    engine::Delegate<void()> OnPreDetonation;
    engine::Delegate<void()> OnExplode;
    engine::Delegate<void()> OnShocked;
    engine::Ref<location::ElectrifiedFXController> _electrifiedFX;
    // Largest offset on each axis in degrees, before buildup_Shake and the caller's scalar
    // multiply it.
    engine::Vector3 maxShakeAmount{};
    engine::AnimationCurve buildup_Shake;
    engine::AnimationCurve buildup_DiffuseScalar;
    // Degrees per second.
    float ShakeSpeed = 540.0f;
    engine::Ref<engine::Renderer> renderer_Main;
    engine::Ref<FadingOneShotSFX> sfxPieces;
    DetonationStage detonationStage = DetonationStage::PreDetonation;
    // Filled by WhenStarted and emptied once the shrunken pieces are destroyed.
    std::vector<engine::Ref<engine::Rigidbody>> pieces;

    float BuildupPhase() const { return _buildupPhase; }
    bool IsElectrified() const;

    void Shock(float duration);
    void BuildUpToExplosion(engine::Vector3 origin, float duration, float explosionForce, float explosionRadius,
                            float shakeScalar);
    // Only shakes and glows: the stage and the explosion are left to the caller.
    engine::Routine BuildUpIE(float duration, float shakeScalar);
    void ExplodeIfNotExplodingWithin(float explosionForce, engine::Vector3 origin, float explosionRadius, float delay);
    void KillInteractable(location::IInteractable* other) override;
    void Explode(float explosionForce, engine::Vector3 origin, float explosionRadius);

protected:
    void WhenStarted() override;

private:
    engine::Routine ShockRoutine(float duration);
    engine::Routine BuildUpAndExplode(engine::Vector3 origin, float duration, float explosionForce,
                                      float explosionRadius, float shakeScalar);
    engine::Routine ExplodeLater(float explosionForce, engine::Vector3 origin, float explosionRadius, float delay);
    engine::Routine PiecesLifetimeRoutine(double explosionTime);
    void NewShakeTarget(float phase, float shakeScalar);

    float _buildupPhase = 0;
    engine::Vector3 _startEuler{};
    engine::Vector3 _shakeStart{};
    engine::Vector3 _shakeTarget{};
    // Share of the current swing already covered, from 0 at _shakeStart to 1 at _shakeTarget.
    float _shakePhase = 0;
    // Phase per second, not degrees; infinite when start and target are equal.
    float _shakeSpeed = 0;
};

}  // namespace chapters
