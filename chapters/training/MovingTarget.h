#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {
class Texture;
class Transform;
}  // namespace engine

namespace chapters {

class BreakableFXController;
class EarnedTokensFX;

// A training target: a breakable rock that drifts and turns slowly around its start point and,
// by its difficulty, bobs up and down, slides side to side or runs from corner to corner. A
// difficulty change first brings the pattern's offset back to zero, then the new pattern starts.
// During a shield wave it is sent to smash into the heroine: it waits, shakes and glows, flies
// at her and bursts.
class MovingTarget : public engine::Component {
public:
    using SmashDone = engine::Delegate<void(MovingTarget*)>;

    static constexpr float SmashWait = 2.0f;
    static constexpr float SmashBuildUp = 1.5f;
    static constexpr float ExplosionForce = 150.0f;
    static constexpr float ExplosionRadius = 2.0f;

    engine::Vector3 MaximumDrift{};
    engine::Vector3 MaximumPitchYawRoll{};
    float DriftSpeed = 0.1f;
    float DriftRotSpeed = 10.0f;
    float _smashSpeed = 10.0f;
    float DifficultyMovementSpeed = 0.4f;
    engine::Vector2 Level2Range{};
    engine::Vector2 Level3Range{};
    engine::Vector4 Level4Ranges{};  // x1, x2, y1, y2
    engine::Ref<BreakableFXController> _breakableFX;
    engine::Ref<EarnedTokensFX> _tokenFX;

    // The requested difficulty; it comes into force once the pattern's offset is back at zero.
    int Difficulty() const { return _newDifficulty; }
    void SetDifficulty(int difficulty) { _newDifficulty = difficulty; }
    int DifficultyInForce() const { return _difficulty; }
    const engine::Vector3& DifficultyDrivenPosition() const { return difficultyDrivenPosition; }
    float DifficultyPhase() const { return difficultyPhase; }
    bool IsSmashingIntoTarget() const { return static_cast<bool>(SmashCR); }
    // The prop's electric effect is on.
    bool IsStunned() const;

    // Flies at `target` (plus the offset) after its build-up and bursts there; `callback` is then
    // called with this target.
    void SmashIntoTarget(engine::Transform* target, engine::Vector3 positionOffset, SmashDone callback);
    // Cancels a running smash (true); the duration is not used, the prop's effect times the stun.
    bool Stun(float duration);
    void Explode(engine::Vector3 offset);
    void ShowTokenIcon(std::shared_ptr<engine::Texture> texture);

protected:
    void WhenStarted() override;
    void EachFrame() override;
    void WhenDestroyed() override;

private:
    void NewDriftLeg();
    void NewTurnLeg();
    void StepDifficulty(float dt);
    void NextCorner();
    void OnExploded() { _newDifficulty = 0; }
    engine::Routine SmashRoutine(engine::Ref<engine::Transform> target, engine::Vector3 positionOffset,
                                 SmashDone callback);

    int _newDifficulty = 0;
    int _difficulty = 0;
    engine::Vector3 origPos{};
    engine::Vector3 origEuler{};
    engine::Vector3 vFrom{}, vTo{};
    float phasePosition = 0, speedPosition = 0;
    engine::Vector3 eFrom{}, eTo{}, eCur{};
    float phaseRotation = 0, speedRotation = 0;
    engine::Vector3 difficultyDrivenPosition{};
    float difficultyPhase = 0;
    float diffSpeedDir = 1;
    engine::Vector3 level4FromPos{}, level4ToPos{};
    int level4ToIndex = 0;
    engine::RoutineHandle SmashCR;
};

}  // namespace chapters
