/*
 * Moves a target by adding an offset driven by its difficulty to a random drift around its start
 * position, while its angles follow random turn legs of their own. Each frame steps the offset
 * first and then both legs, and a finished leg is replaced at once. A difficulty request is only
 * stored; StepDifficulty adopts it after the old offset has shrunk to zero. A smash runs beside
 * this as a routine that ends by exploding and disabling the component, unless Stun stops it
 * first.
 */
#include "chapters/training/MovingTarget.h"

#include <cmath>

#include "chapters/core/BreakableFXController.h"
#include "chapters/training/EarnedTokensFX.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/services/Random.h"

namespace chapters {

namespace {
double TargetClock() { return engine::Engine::Current().GameTime(); }

float EaseInQuad(float t) { return t * t; }
// Speeds up over the first half and slows down over the second: 0.25 gives 0.125, and 0.75 gives
// 0.875.
float EaseInOutQuad(float t) {
    if (t < 0.5f) return 2 * t * t;
    const float u = -2 * t + 2;
    return 1 - u * u / 2;
}

// Differences go the short way round on each axis, so 350 to 10 counts as 20 degrees and not 340.
// The leg's speed then fits the path that LerpAngle takes.
engine::Vector3 DeltaAngles(const engine::Vector3& from, const engine::Vector3& to) {
    return {engine::Mathf::DeltaAngle(from.x, to.x), engine::Mathf::DeltaAngle(from.y, to.y),
            engine::Mathf::DeltaAngle(from.z, to.z)};
}

// An extent of 0 keeps that axis still.
float RandomSpan(float extent) { return engine::Engine::Current().GetRandom().Range(-extent, extent); }

// A leg's speed is its phase per second; a leg of no length has none and completes at once.
float LegSpeed(float unitsPerSecond, float length) { return length > 0 ? unitsPerSecond / length : INFINITY; }
// An infinite speed is handled apart because in a frame with dt 0 the product of 0 and infinity
// would not be a number.
float StepLeg(float phase, float speed, float dt) {
    return std::isfinite(speed) ? engine::Mathf::Min(1.0f, phase + dt * speed) : 1.0f;
}
}  // namespace

bool MovingTarget::IsStunned() const { return _breakableFX && _breakableFX->IsElectrified(); }

// The start pose is stored before the first legs are made, because both kinds of leg choose their
// ends around it.
void MovingTarget::WhenStarted() {
    engine::Transform* transform = GetTransform();
    origPos = transform->LocalPosition();
    origEuler = transform->LocalEulerAngles();
    eCur = {};
    difficultyDrivenPosition = {};
    diffSpeedDir = 1;
    NewDriftLeg();
    NewTurnLeg();
    if (_breakableFX) {
        // Both events withdraw the requested difficulty, so a bursting target lets its offset
        // shrink back to zero.
        _breakableFX->OnPreDetonation += engine::Bind(this, &MovingTarget::OnExploded);
        _breakableFX->OnExplode += engine::Bind(this, &MovingTarget::OnExploded);
    }
}

// Undoes the two subscriptions of WhenStarted, so the effect does not call a target that is gone.
void MovingTarget::WhenDestroyed() {
    if (!_breakableFX) return;
    _breakableFX->OnPreDetonation -= engine::Bind(this, &MovingTarget::OnExploded);
    _breakableFX->OnExplode -= engine::Bind(this, &MovingTarget::OnExploded);
}

void MovingTarget::NewDriftLeg() {
    engine::Transform* transform = GetTransform();
    // The local position already contains the difficulty offset and EachFrame adds it again, so it
    // is taken off here. With y at 3 and an offset of 1 the leg starts at 2; without this the
    // target would jump.
    vFrom = transform->LocalPosition() - difficultyDrivenPosition;
    const engine::Vector3 r{RandomSpan(MaximumDrift.x), RandomSpan(MaximumDrift.y), RandomSpan(MaximumDrift.z)};
    // The end is measured from the start position and not from the current one, so successive legs
    // do not wander away.
    vTo = origPos + transform->TransformVector(r);
    phasePosition = 0;
    // At the default DriftSpeed of 0.1 a leg of 0.5 units gets a speed of 0.2 and takes 5 seconds.
    speedPosition = LegSpeed(DriftSpeed, (vTo - vFrom).Magnitude());
}

void MovingTarget::NewTurnLeg() {
    eFrom = GetTransform()->LocalEulerAngles();
    eTo = origEuler + engine::Vector3{RandomSpan(MaximumPitchYawRoll.x), RandomSpan(MaximumPitchYawRoll.y),
                                      RandomSpan(MaximumPitchYawRoll.z)};
    phaseRotation = 0;
    speedRotation = LegSpeed(DriftRotSpeed, DeltaAngles(eFrom, eTo).Magnitude());
}

void MovingTarget::EachFrame() {
    const float dt = engine::Engine::Current().DeltaTime();
    engine::Transform* transform = GetTransform();
    StepDifficulty(dt);

    phasePosition = StepLeg(phasePosition, speedPosition, dt);
    transform->SetLocalPosition(engine::Vector3::LerpUnclamped(vFrom, vTo, EaseInOutQuad(phasePosition)) +
                                difficultyDrivenPosition);
    // Must follow SetLocalPosition, as the new leg starts from the position just written and takes
    // off this frame's offset.
    if (phasePosition >= 1) NewDriftLeg();

    phaseRotation = StepLeg(phaseRotation, speedRotation, dt);
    const float turn = EaseInOutQuad(phaseRotation);
    eCur = {engine::Mathf::LerpAngle(eFrom.x, eTo.x, turn), engine::Mathf::LerpAngle(eFrom.y, eTo.y, turn),
            engine::Mathf::LerpAngle(eFrom.z, eTo.z, turn)};
    transform->SetLocalEulerAngles(eCur);
    if (phaseRotation >= 1) NewTurnLeg();
}

void MovingTarget::NextCorner() {
    // With Range's upper bound excluded the step is 1 to 3, so the same corner does not come up
    // twice running: from 2, a step of 3 leads to 1.
    level4ToIndex = (level4ToIndex + engine::Engine::Current().GetRandom().Range(1, 4)) % 4;
}

void MovingTarget::StepDifficulty(float dt) {
    if (_newDifficulty != _difficulty) {
        difficultyPhase = 0;
        diffSpeedDir = 1;
        const float length = difficultyDrivenPosition.Magnitude();
        if (length > 0) {
            // Shortens the offset by one unit per second without turning it: a length of 0.5
            // becomes 0.4 after 0.1 seconds.
            difficultyDrivenPosition = difficultyDrivenPosition.Normalized() * engine::Mathf::Max(0.0f, length - dt);
            // A length too small to normalise is reached.
            if (difficultyDrivenPosition.Magnitude() > 0) return;
            difficultyDrivenPosition = {};
            return;
        }
        // Reached only with an offset of zero. The frame that brings it to zero returns above, so
        // the switch comes one frame later.
        _difficulty = _newDifficulty;
        level4FromPos = difficultyDrivenPosition;
        NextCorner();
        return;
    }

    // At the default speed of 0.4 a full sweep takes 2.5 seconds. For difficulties 1 and 2
    // diffSpeedDir is the direction, 1 or -1; difficulty 3 uses it as a random speed factor.
    difficultyPhase = engine::Mathf::Clamp01(difficultyPhase + dt * DifficultyMovementSpeed * diffSpeedDir);
    const float eased = EaseInOutQuad(difficultyPhase);
    switch (_difficulty) {
        case 1:
        case 2: {
            // Clamping yields exactly 0 or 1 at the ends, so these equality tests catch the
            // turning points.
            if (difficultyPhase == 0 || difficultyPhase == 1) diffSpeedDir = -diffSpeedDir;
            // The range names run one ahead of the values: difficulty 1 moves y within
            // Level2Range, and difficulty 2 moves x within Level3Range.
            const engine::Vector2& range = _difficulty == 1 ? Level2Range : Level3Range;
            const float value = range.x + (range.y - range.x) * eased;
            (_difficulty == 1 ? difficultyDrivenPosition.y : difficultyDrivenPosition.x) = value;
            break;
        }
        case 3:
            difficultyDrivenPosition = engine::Vector3::LerpUnclamped(level4FromPos, level4ToPos, eased);
            if (difficultyPhase == 1) {
                difficultyPhase = 0;
                level4FromPos = difficultyDrivenPosition;
                NextCorner();
                diffSpeedDir = engine::Engine::Current().GetRandom().Range(0.75f, 1.333f);
                // The index encodes the corner: 0 is (x, z) of Level4Ranges, 1 is (x, w), 2 is (y,
                // z) and 3 is (y, w).
                const bool left = level4ToIndex < 2;
                const bool low = level4ToIndex % 2 == 0;
                level4ToPos.x = left ? Level4Ranges.x : Level4Ranges.y;
                level4ToPos.y = low ? Level4Ranges.z : Level4Ranges.w;
            }
            break;
        default:
            break;
    }
}

void MovingTarget::SmashIntoTarget(engine::Transform* target, engine::Vector3 positionOffset, SmashDone callback) {
    _newDifficulty = 0;
    // A second call replaces the running smash, whose callback is then not called.
    if (SmashCR) StopRoutine(SmashCR);
    SmashCR = {};
    SmashCR = StartRoutine(SmashRoutine(engine::Ref<engine::Transform>(target), positionOffset, std::move(callback)));
}

engine::Routine MovingTarget::SmashRoutine(engine::Ref<engine::Transform> target, engine::Vector3 positionOffset,
                                           SmashDone callback) {
    co_await engine::WaitForSeconds{SmashWait};
    if (_breakableFX) co_await _breakableFX->BuildUpIE(SmashBuildUp, 1.0f);

    engine::Transform* transform = GetTransform();
    const engine::Vector3 start = transform->Position();
    // A target that is gone leaves the rock to burst where it flies to last.
    engine::Vector3 destination = target ? target->Position() + positionOffset : start;
    const double startTime = TargetClock();
    // The flight time is fixed at take-off: 20 units at speed 10 take 2 seconds. If the target
    // moves later, the rock changes its pace and not its arrival time.
    const double endTime = startTime + (destination - start).Magnitude() / _smashSpeed;
    while (true) {
        if (target) destination = target->Position() + positionOffset;
        const double span = endTime - startTime;
        const float fraction =
            span > 0 ? engine::Mathf::Clamp01(static_cast<float>((TargetClock() - startTime) / span)) : 1.0f;
        transform->SetPosition(engine::Vector3::LerpUnclamped(start, destination, EaseInQuad(fraction)));
        if (TargetClock() >= endTime) break;
        co_await engine::NextFrame{};
    }
    Explode({});
    if (callback) callback(this);
    // Cleared after the callback, so IsSmashingIntoTarget is still true while the callback runs.
    SmashCR = {};
    SetEnabled(false);
}

// The difficulty remains at the 0 that SmashIntoTarget requested until it is set again.
bool MovingTarget::Stun(float) {
    if (!SmashCR) return false;
    StopRoutine(SmashCR);
    SmashCR = {};
    // It drifts on from where the smash left it.
    NewDriftLeg();
    NewTurnLeg();
    return true;
}

void MovingTarget::Explode(engine::Vector3 offset) {
    if (_breakableFX) _breakableFX->Explode(ExplosionForce, GetTransform()->Position() + offset, ExplosionRadius);
}

void MovingTarget::ShowTokenIcon(std::shared_ptr<engine::Texture> texture) {
    if (_tokenFX) _tokenFX->Show(std::move(texture));
}

}  // namespace chapters
