/*
 * Runs the bow's cycle of drawing, releasing, vibrating and reloading. SetDrawBow merely sets a
 * flag; EachFrame compares it with the pulling state to grow PullPhase or to notice the release
 * and start SnapBackRoutine. That routine lowers the phase, shoots the arrow, shakes the string
 * through VibrationPhase and loads the next arrow. Both phases drive the bow's blend shapes, and
 * CanDrawBow refuses a new draw until both are exactly zero.
 */
#include "chapters/core/abilities/BowFXController.h"

#include <cmath>

#include "core/SceneObjectExtensionMethods.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace chapters {

namespace {
// Counted in seconds from the end of the vibration. Both phases are zero by then, so it is the
// absent arrow that keeps CanExecute false during the wait.
constexpr float kRespawnDelay = 0.5f;
}  // namespace

void BowFXController::WhenCreated() {
    TransformAttachable::WhenCreated();
    hittableLayerMask = core::SceneObjectExtensionMethods::GetPhysicsInteractableLayers(GetSceneObject());
    // A sound assigned beforehand wins; the bow's own audio source is the fallback.
    if (!sfx_ReleaseArrow) sfx_ReleaseArrow = GetComponent<engine::AudioSource>();
}

void BowFXController::WhenEnabled() {
    PullPhase = 0;
    VibrationPhase = 0;
    if (RespawnArrow) LoadArrow();
}

// Can be called repeatedly: an arrow already loaded is just activated again, and a new one is made
// only when there is none and a template is named.
void BowFXController::LoadArrow() {
    if (!transform_Arrow && !template_Arrow.empty()) {
        if (engine::SceneObject* arrow = engine::InstantiateTemplate(template_Arrow, GetTransform()))
            transform_Arrow = arrow->GetTransform();
    }
    if (transform_Arrow) transform_Arrow->GetSceneObject()->SetActive(true);
}

void BowFXController::EachFrame() {
    const float dt = engine::Engine::Current().DeltaTime();
    // Without a loaded arrow a draw request has no effect yet; if the flag is still set when an
    // arrow arrives, the pull begins then.
    if (engine::Transform* arrow = transform_Arrow.Get()) {
        if (drawBow) {
            pulling = true;
            if (!line_Trajectory && !template_Trajectory.empty()) {
                engine::SceneObject* line = engine::InstantiateTemplate(template_Trajectory, GetTransform());
                line_Trajectory = line ? line->GetComponent<engine::LineRenderer>() : nullptr;
                // The first line supplies the material and its starting scale and offset. Later
                // lines are given that same material, so UpdateTrajectory keeps writing to the one
                // in use.
                if (line_Trajectory && !material_Trajectory) {
                    material_Trajectory = line_Trajectory->GetMaterial();
                    if (material_Trajectory) {
                        matScale_Trajectory = material_Trajectory->GetTextureScale("_MainTex");
                        matOffset_Trajectory = material_Trajectory->GetTextureOffset("_MainTex");
                    }
                } else if (line_Trajectory && material_Trajectory) {
                    line_Trajectory->SetMaterial(material_Trajectory);
                }
            }
        }
        // The release is the frame in which the flag is down but pulling is still set. Pulling is
        // cleared here so that SnapBack starts once per draw.
        if (pulling && !drawBow) {
            if (line_Trajectory) engine::Destroy(line_Trajectory->GetSceneObject());
            line_Trajectory = nullptr;
            SnapBack();
            pulling = false;
            return;
        }
        if (pulling) {
            UpdateTrajectory();
            // With the default duration of 2 and a frame of 0.02 the phase grows by 0.01, so a
            // full draw takes about 100 frames. A duration of zero or less completes it in one
            // step.
            PullPhase = std::min(1.0f, PullPhase + (DrawDuration > 0 ? dt / DrawDuration : 1.0f));
        }
        // The same product moves the arrow and bends the bow, which keeps the two together: a
        // phase of 0.5 with a maximum of 0.8 gives a blend of 0.4 here and a weight of 40 below.
        const float b = engine::Mathf::Clamp01(MaxBowPullBlend * PullPhase);
        if (transform_ArrowPosRelaxed && transform_ArrowPosPulled) {
            arrow->SetLocalPosition(engine::Vector3::Lerp(transform_ArrowPosRelaxed->LocalPosition(),
                                                          transform_ArrowPosPulled->LocalPosition(), b));
            arrow->SetLocalRotation(engine::Quaternion::Lerp(transform_ArrowPosRelaxed->LocalRotation(),
                                                             transform_ArrowPosPulled->LocalRotation(), b));
        }
    }
    if (skin_Bow && skin_Bow->BlendShapeCount() > 1) {
        skin_Bow->SetBlendShapeWeight(0, PullPhase * MaxBowPullBlend * 100);
        // VibrationPhase changes sign from frame to frame, so this weight goes below zero too.
        skin_Bow->SetBlendShapeWeight(1, VibrationPhase * 100);
    }
}

void BowFXController::UpdateTrajectory() {
    engine::Transform* arrow = transform_Arrow.Get();
    if (!arrow || !line_Trajectory) return;
    const float h = engine::Engine::Current().FixedDeltaTime();
    // Number of points for up to a second: a step of 0.02 gives 50, the start plus 49 steps. A
    // raycast hit ends the line sooner.
    const int n = static_cast<int>(std::ceil(1.0f / h));
    const engine::Vector3 g = engine::Physics::Gravity() * h;
    // Uses the same interpolation as the shot in SnapBackRoutine; both must change together for
    // the line to show the real launch speed.
    engine::Vector3 v = arrow->Forward() * engine::Mathf::Lerp(MinShootStrength, MaxShootStrength, PullPhase);
    engine::Vector3 p = arrow->Position();
    std::vector<engine::Vector3> points{p};
    float total = 0;
    for (int k = 1; k < n; ++k) {
        v += g;
        const engine::Vector3 next = p + v * h;
        const float length = engine::Vector3::Distance(next, p);
        total += length;
        engine::RaycastHit hit;
        if (length > 0 && engine::Physics::Raycast(p, (next - p).Normalized(), hit, length, hittableLayerMask)) {
            points.push_back(p + (next - p).Normalized() * hit.distance);
            break;
        }
        points.push_back(next);
        p = next;
    }
    line_Trajectory->SetPositionCount(static_cast<int>(points.size()));
    line_Trajectory->SetPositions(std::move(points));
    // The texture repeats in proportion to the path, so a 12-unit path gets a scale of 12 and the
    // pattern is not stretched on longer shots.
    matScale_Trajectory.x = total;
    // Shifts the pattern by 2 per second of game time: at 3 seconds the offset is -6.
    matOffset_Trajectory.x = static_cast<float>(engine::Engine::Current().GameTime()) * -2;
    if (material_Trajectory) {
        material_Trajectory->SetTextureScale("_MainTex", matScale_Trajectory);
        material_Trajectory->SetTextureOffset("_MainTex", matOffset_Trajectory);
    }
}

void BowFXController::SnapBack() {
    // Two routines running at once would both write the phases, so the earlier one is stopped
    // first.
    if (SnapBackCR) StopRoutine(SnapBackCR);
    SnapBackCR = StartRoutine(SnapBackRoutine());
}

engine::Routine BowFXController::SnapBackRoutine() {
    // Kept before the loop lowers PullPhase, since the shot and the vibration both depend on how
    // far the bow was drawn.
    const float f = PullPhase;
    // With the default 0.05 and frames of 0.02 the phase goes through 1, 0.6 and 0.2 times its
    // start before it is zeroed. A zero duration skips the loop and its division.
    for (float t = 0; t < SnapBackDuration;) {
        PullPhase = engine::Mathf::Lerp(f, 0, t / SnapBackDuration);
        co_await engine::NextFrame();
        t += engine::Engine::Current().DeltaTime();
    }
    PullPhase = 0;
    if (engine::Transform* arrow = transform_Arrow.Get()) {
        if (auto* shot = arrow->GetSceneObject()->GetComponent<ArrowFXController>())
            shot->Shoot(engine::Mathf::Lerp(MinShootStrength, MaxShootStrength, f), OnTargetHit);
        // Lets go of the flying arrow: EachFrame would otherwise keep pulling it to the bow, and
        // LoadArrow would not make a new one.
        transform_Arrow = nullptr;
    }
    if (sfx_ReleaseArrow) sfx_ReleaseArrow->Play();
    const float wiggle = f * SnapBackWiggleDurationScale;
    float sign = 1;
    for (float t = 0; t < wiggle;) {
        // Flips sides on every frame while fading out: from a pull of 0.5, halfway through, it is
        // 0.25 to one side or the other. A pull of zero with no duration skips the loop.
        VibrationPhase = sign * (1 - t / wiggle) * f;
        sign = -sign;
        co_await engine::NextFrame();
        t += engine::Engine::Current().DeltaTime();
    }
    // Must be exactly zero, because CanDrawBow compares without a tolerance.
    VibrationPhase = 0;
    if (!transform_Arrow && RespawnArrow) {
        co_await engine::WaitForSeconds(kRespawnDelay);
        LoadArrow();
    }
}

}  // namespace chapters
